// The sample farm's documents end to end, as the demo shows them: the host's
// "Zelvar +" and "Importar documentos..." buttons in its owners' and
// neighbours' tables, the documents of platform/samples/documentos dropped
// on the face, the stand-in service reading each from its own samples, the
// conflicts the planted readings raise, and the rows the host writes back.

#include <QDir>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "ApoioAssistente.h"
#include "ApoioContraste.h"
#include "ApoioGestos.h"
#include "ApoioNomesCortados.h"
#include "ApoioSemAperto.h"
#include "ApoioServicoSimulado.h"
#include "ApoioTela.h"
#include "ApoioTemaDoHost.h"
#include "QuarvelDesenho.h"
#include "records/assistente/MaisFichas.h"
#include "shell/ZelvarModule.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDocumentos = QStringLiteral(QUARVEL_AMOSTRAS "/documentos");

// The neighbours' own files, for the fit of their window's faces on the
// laptop's screen as the neighbours' seven documents fill it.
QStringList documentosDosVizinhos()
{
    QStringList caminhos;
    for (const char* nome :
         {"matricula-12.345-trecho-final.pdf", "rg-sebastiao-pereira-de-almeida.png", "rg-raimundo-nonato-ferreira.png",
          "matricula-8.910-trecho-final.pdf", "IMG_20240611_093512.png", "rg-lucia-helena-mendes.pdf",
          "matricula-15.872-trecho-final.pdf"})
        caminhos << kDocumentos + '/' + QLatin1String(nome);
    return caminhos;
}

// One run of a face, the whole sample folder dropped on it: which table,
// which button, the one planted disagreement as "person | datum | typed |
// read", the requests the readings take (the nameless photo is identified
// and read in one) and what they cost: that window's own documents only.
struct Face
{
    const char* caso;
    bool proprietarios;
    bool automatica;
    QString conflito;
    size_t pedidos;
    int gasto = 0;
};

class AmostrasDaFazenda : public AssistenteComServico
{
protected:
    void SetUp() override
    {
        AssistenteComServico::SetUp();
        instalar(&host, ligacoesDoModulo());
        // Values the documents are to bring, left blank in the table.
        QJsonArray donos = host.desenho()->lerProprietarios();
        QJsonObject jose = donos[0].toObject();
        jose["conjuge"] = semChave(jose["conjuge"].toObject(), "cpf");
        donos[0] = jose;
        QJsonObject carlos = donos[2].toObject();
        carlos["titular"] = semChave(carlos["titular"].toObject(), "rg");
        donos[2] = carlos;
        host.desenho()->gravarProprietarios(donos);
        deixarEmBrancoOQueOsVizinhosTrazem();
    }
    static QString linha(const QString& pessoa, const QString& dado, const QString& digitado, const QString& lido)
    {
        return QStringList{pessoa, dado, digitado, lido}.join(" | ");
    }

    // The card face: the documents dropped on its general zone and "Ler com IA".
    static void lerPelosCartoes(ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        EXPECT_TRUE(arrastarPara(achar<ZonaGeral>(j, "zelMaisZonaGeral"), arquivos));
        esperarVerificacao(j);
        assentar();
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
    }

    // The documents read on the card face, then "Inserir", the conflicts
    // dialog read and passed with "Continuar".
    void pelosCartoes(ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        lerPelosCartoes(j, arquivos);
        host.conduzirPorNome["zelMaisConflitos"] = [this](QDialog* d) {
            auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
            for (int r = 0; tabela && r < tabela->rowCount(); ++r)
                conflitos << linha(tabela->item(r, 0)->text(), tabela->item(r, 1)->text(), tabela->item(r, 2)->text(),
                                   tabela->item(r, 3)->text());
            Gestos::clicarNoBotao<QPushButton>(d, "zelMaisConflitosOk");
            return d->result();
        };
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisInserir"), Qt::LeftButton);
        esperarInsercao(j);
    }

    // The automatic face: the documents dropped, the runs over, the
    // disagreements it keeps (it never asks), then "Abrir Inserir …".
    void pelaFaceAutomatica(ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        EXPECT_TRUE(lerNaFaceAutomatica(j, arquivos));
        for (const Cartao& c : j->vista().cartoes)
            for (const Conflito& k : Zelvar::conflitos(c))
                conflitos << linha(pessoaDoConflito(c, k.titular, j->vista().proprietarios), k.rotulo, k.valorInformado,
                                   k.valorLido);
        EXPECT_TRUE(achar<QLabel>(j, "zelImportarConferir")->text().contains("1 dado(s) diferente(s)"));
        QPushButton* abrir = achar<QPushButton>(j, "zelImportarAbrir");
        EXPECT_TRUE(abrir->isEnabled());
        QTest::mouseClick(abrir, Qt::LeftButton);
        esperarInsercao(j);
    }

    // Clicks the button of the host's table and lets conduzir drive the
    // wizard it opens with the face's files; the wizard's answer is conduzir's.
    void abrirPelaTabela(const Face& f, const std::function<int(ZelvarMaisJanela*, const QStringList&)>& conduzir)
    {
        QPointer<QDialog> tabela =
            host.abrirFerramenta(f.proprietarios ? "inserirProprietarios" : "inserirConfrontantes");
        ASSERT_TRUE(tabela);
        QPushButton* botao =
            Gestos::botaoComTexto<QPushButton>(tabela, f.automatica ? "Importar documentos..." : "Zelvar +");
        ASSERT_NE(botao, nullptr);
        const QStringList arquivos = f.proprietarios ? QStringList{kDocumentos} : arquivosDosVizinhos;
        host.conduzirDialogo = [&](QDialog* d) {
            auto* j = qobject_cast<ZelvarMaisJanela*>(d);
            EXPECT_NE(j, nullptr);
            return j ? conduzir(j, arquivos) : 0;
        };
        botao->click();
        delete tabela.data();
    }

    // Clicks the button of the host's table and drives the wizard it opens.
    void rodar(const Face& f)
    {
        abrirPelaTabela(f, [&](ZelvarMaisJanela* j, const QStringList& arquivos) {
            if (f.automatica)
                pelaFaceAutomatica(j, arquivos);
            else
                pelosCartoes(j, arquivos);
            return j->result();
        });
    }

    QStringList conflitos;
    QStringList arquivosDosVizinhos{kDocumentos}; // what the neighbours' window is given: the whole folder
};

TEST_F(AmostrasDaFazenda, cadaFaceLeOsDocumentosEPreencheATabela)
{
    const QString cpf =
        linha("Ana Beatriz Ribeiro Costa", "CPF", "639.402.715-43", "639.402.718-43 (dígito verificador inválido)");
    const QString estadoCivil = linha("B · Sebastião Pereira de Almeida", "Estado civil", "viúvo", "casado");
    const Face faces[] = {
        {"proprietários, cartões", true, false, cpf, 6, 93},
        {"proprietários, automática", true, true, cpf, 6, 93},
        {"confrontantes, cartões", false, false, estadoCivil, 7, 98},
        {"confrontantes, automática", false, true, estadoCivil, 7, 98},
    };
    const QJsonArray donosAntes = host.desenho()->lerProprietarios();
    const QJsonArray trechosAntes = host.desenho()->lerConfrontantes();
    for (const Face& f : faces) {
        SCOPED_TRACE(f.caso);
        host.desenho()->gravarProprietarios(donosAntes);
        host.desenho()->definirConfrontantes(trechosAntes);
        host.desenho()->gravarDados("zelvarMais", {});
        servico.limparPedidos();
        // Each face on a computer that never paid for the sample's contents.
        ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively());
        conflitos.clear();
        const int saldo = servico.saldo();
        rodar(f);
        EXPECT_EQ(servico.saldo(), saldo - f.gasto);

        // Only the planted disagreement: the typed value stays.
        EXPECT_EQ(conflitos, QStringList{f.conflito});
        EXPECT_EQ(servico.pedidos().size(), f.pedidos);
        int identificacoes = 0;
        for (const auto& p : servico.pedidos())
            identificacoes += p.dados().value("tipo").toString() == "auto" ? 1 : 0;
        EXPECT_EQ(identificacoes, 1);

        if (f.proprietarios) {
            const QJsonArray donos = host.desenho()->lerProprietarios();
            ASSERT_EQ(donos.size(), 3);
            EXPECT_EQ(donos[0]["conjuge"]["cpf"].toString(), "527.318.946-28");
            EXPECT_EQ(donos[0]["conjuge"]["filiacao"].toString(), "João Batista Moreira e Terezinha de Jesus Moreira");
            EXPECT_EQ(donos[0]["regimeBens"].toString(), "comunhão parcial de bens");
            EXPECT_EQ(donos[1]["titular"]["cpf"].toString(), "639.402.715-43");
            EXPECT_EQ(donos[2]["titular"]["rg"].toString(), "5.912.334 SSP/GO");
            EXPECT_EQ(donos[2]["estadoCivil"].toString(), "divorciado");
        } else {
            for (int i : {1, 2}) {
                EXPECT_EQ(trechoDe(i)["rg"].toString(), "1.987.654 SSP/GO") << i;
                EXPECT_EQ(trechoDe(i)["estadoCivil"].toString(), "viúvo") << i;
            }
            EXPECT_EQ(trechoDe(3)["cpf"].toString(), "932.640.518-42");
            EXPECT_EQ(trechoDe(4)["cpf"].toString(), "701.583.629-77; 356.902.184-05");
            EXPECT_EQ(trechoDe(5)["cpf"].toString(), "34.567.890/0001-30");
        }
    }
}

// Each face as the engineer meets it on the laptop's screen (in a child
// process of this program), in the host's light or dark appearance: just
// opened, and with the sample farm's documents read, before "Inserir", its
// cards seen from the top and from the end.
// Nothing is cut or crowded (every file's name tells which file it is,
// every tab its whole title), every text and box frame stands out.
class FacesNaTela : public AmostrasDaFazenda, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FacesNaTela, DISABLED_vaziaELidaCabemSemApertoELegiveis)
{
    if (!naTelaDoNotebook())
        GTEST_SKIP() << "só no processo filho, na tela do notebook";
    const bool escuro = GetParam();
    const TemaDoHost tema(host, escuro);
    arquivosDosVizinhos = documentosDosVizinhos();
    const QJsonArray donosAntes = host.desenho()->lerProprietarios();
    const QJsonArray trechosAntes = host.desenho()->lerConfrontantes();
    const Face faces[] = {{"proprietários, cartões", true, false, {}, 0},
                          {"proprietários, automática", true, true, {}, 0},
                          {"confrontantes, cartões", false, false, {}, 0},
                          {"confrontantes, automática", false, true, {}, 0}};
    for (const Face& f : faces) {
        SCOPED_TRACE(f.caso);
        host.desenho()->gravarProprietarios(donosAntes);
        host.desenho()->definirConfrontantes(trechosAntes);
        host.desenho()->gravarDados("zelvarMais", {});
        abrirPelaTabela(f, [&](ZelvarMaisJanela* j, const QStringList& arquivos) {
            const auto conferir = [&](const char* momento) {
                SCOPED_TRACE(momento);
                assentar();
                QTest::qWait(50);
                EXPECT_EQ(apertosDaJanela(j), QStringList());
                EXPECT_EQ(nomesDeArquivoCortados(j), QStringList());
                EXPECT_EQ(abasCortadas(j), QStringList());
                EXPECT_EQ(contrastesDaJanela(j, escuro), QStringList());
            };
            EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
            conferir("vazia");
            if (f.automatica)
                EXPECT_TRUE(lerNaFaceAutomatica(j, arquivos));
            else
                lerPelosCartoes(j, arquivos);
            conferir("lida");
            // The cards' last rows too (the owners' marriage row), scrolled into view.
            if (!f.automatica) {
                QScrollBar* barra = achar<QScrollArea>(j, "zelMaisCartoes")->verticalScrollBar();
                barra->setValue(barra->maximum());
                conferir("lida, cartões rolados até o fim");
            }
            return 0;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Aparencias, FacesNaTela, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "escura" : "clara"; });

TEST(FacesNoNotebook, vaziasELidasCabemSemApertoELegiveisNasDuasAparencias)
{
    if (naTelaDoNotebook())
        GTEST_SKIP();
    QString saida;
    EXPECT_TRUE(rodarNaTelaDoNotebook("Aparencias/FacesNaTela.*", 2, &saida)) << saida.toStdString();
}

} // namespace

namespace {

// The company's representative, whom no document of its card names: the
// row says what brings the name.
const QString kSemRepresentante = QStringLiteral(
    "Representante legal |  | falta o representante legal → contrato social ou identidade do representante");

// One neighbour card as the record-card window shows it: its documents and
// each datum as "Dado | Valor | Situação".
struct CartaoNaTela
{
    QString titulo;
    int documentos = 0;
    QStringList dados;
};

// After every neighbour's document is read, inserted and DOCCONF opened, the
// cards are one per segment and none is red: each datum is green, or yellow
// for a reason the engineer can act on (the document to add, the company's
// representative to name, the one planted disagreement); never yellow for a
// document that cannot exist. Each card asks only what its holder can have,
// and the footer counts Sebastião, along two segments, once.
TEST_F(AmostrasDaFazenda, fichasDosConfrontantesVerdesOuAmarelasDepoisDaLeitura)
{
    rodar({"confrontantes, cartões", false, false, {}, 7});
    ASSERT_TRUE(host.executarComando("DOCCONF"));
    QDialog* janela = nullptr;
    for (const auto& w : host.janelasMostradas())
        if (w && w->objectName() == "zelDocumentosDialog")
            janela = qobject_cast<QDialog*>(w.data());
    ASSERT_NE(janela, nullptr);
    auto* lista = achar<QListWidget>(janela, "zelDocFichas");
    auto* dados = achar<QTableWidget>(janela, "zelDocDados");
    auto* documentos = achar<QTableWidget>(janela, "zelDocLista");
    std::vector<CartaoNaTela> cartoes;
    for (int i = 0; i < lista->count(); ++i) {
        lista->setCurrentRow(i);
        CartaoNaTela c{lista->item(i)->text(), documentos->rowCount(), {}};
        for (int r = 0; r < dados->rowCount(); ++r)
            c.dados << QStringList{dados->item(r, 0)->text(), dados->item(r, 1)->text(), dados->item(r, 2)->text()}
                           .join(" | ");
        cartoes.push_back(c);
    }
    const QString tudo = [&] {
        QStringList t;
        for (const CartaoNaTela& c : cartoes)
            t << c.titulo + ":\n  " + c.dados.join("\n  ");
        return t.join("\n");
    }();
    SCOPED_TRACE(tudo.toStdString());

    ASSERT_EQ(cartoes.size(), 6u); // one per segment, none left without a segment
    EXPECT_TRUE(achar<QLabel>(janela, "zelDocResumo")
                    ->text()
                    .endsWith(" 0 vermelha(s) · 6 linhas para 5 confrontantes (Sebastião Pereira de Almeida nos "
                              "trechos 2 e 3)"));
    // Five neighbours: the road and the Mendes couple green; Sebastião (once,
    // for the planted disagreement), Raimundo's address and the company's
    // representative yellow.
    const QString resumo = achar<QLabel>(janela, "zelDocResumo")->text();
    EXPECT_TRUE(resumo.contains(" 2 ficha(s) verde(s) · ") && resumo.contains(" 3 amarela(s) · "))
        << resumo.toStdString();
    const QString planted =
        "Estado civil | viúvo | diverge: viúvo (Quarvel) × casado (Matrícula) → certidão de óbito do cônjuge";
    for (const CartaoNaTela& c : cartoes) {
        for (const QString& d : c.dados) {
            const QString situacao = d.section(" | ", 2);
            // Only the company's representative may be missing: no document names them.
            const bool representante = d == kSemRepresentante;
            EXPECT_FALSE((situacao.startsWith("falta") && !representante) || situacao.contains("inválido"))
                << d.toStdString();
            EXPECT_TRUE(!situacao.startsWith("diverge") || d == planted) << d.toStdString();
            EXPECT_NE(situacao, "digitado, sem documento") << d.toStdString();
        }
    }
    const auto cartao = [&](const QString& nome, int vez = 0) -> const CartaoNaTela& {
        for (const CartaoNaTela& c : cartoes)
            if (c.titulo.contains(nome) && vez-- == 0)
                return c;
        ADD_FAILURE() << nome.toStdString();
        return cartoes.front();
    };
    const auto rotulos = [](const CartaoNaTela& c) {
        QStringList r;
        for (const QString& d : c.dados)
            r << d.section(" | ", 0, 0);
        return r;
    };
    // The road: its name alone, typed in the drawing, which needs no document.
    EXPECT_EQ(cartao("Estrada Municipal SLV-040").dados,
              QStringList{"Nome | Estrada Municipal SLV-040 | via pública: o nome não pede documento"});
    // The possession: its holding needs no deed.
    EXPECT_TRUE(
        cartao("Raimundo")
            .dados.contains("Dono registral ou posseiro | Posseiro | não há documento a pedir (posse, sem matrícula)"));
    // The possession: no deed number, no office.
    EXPECT_FALSE(rotulos(cartao("Raimundo")).contains("Matrícula do imóvel"));
    EXPECT_FALSE(rotulos(cartao("Raimundo")).contains("CNS do cartório"));
    // The company: a CNPJ and a representative to name, no identity or marriage.
    const QStringList empresa = rotulos(cartao("Agropecuária"));
    EXPECT_TRUE(empresa.contains("CNPJ") && empresa.contains("Representante legal"));
    EXPECT_TRUE(cartao("Agropecuária").dados.contains(kSemRepresentante));
    EXPECT_FALSE(empresa.contains("CPF") || empresa.contains("RG e órgão emissor") || empresa.contains("Estado civil"));
    // Sebastião along two segments: both cards show what was read for him.
    EXPECT_GT(cartao("Sebastião").documentos, 0);
    EXPECT_EQ(cartao("Sebastião", 1).documentos, cartao("Sebastião").documentos);
    EXPECT_EQ(cartao("Sebastião", 1).dados, cartao("Sebastião").dados);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
