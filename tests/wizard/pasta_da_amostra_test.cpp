// The sample farm's whole document folder dropped on the card face of each
// window, as the wizard's own text asks ("Solte tudo na área de cima"),
// against the stand-in service and its readings: every document lands on
// its own person's slot or is kept for the other window, and each window
// pays for its own documents only, each once.

#include <QDir>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

#include "ApoioAssistente.h"
#include "ApoioServicoSimulado.h"
#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kPasta = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos");

class PastaDaAmostra : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(servico.ligar()); // the samples folder of platform/samples/servico
    }

    // The whole folder on the general zone, then "Ler com IA" until the run ends.
    static void soltarELer(ZelvarMaisJanela* j)
    {
        ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j, "zelMaisZonaGeral"), {kPasta}));
        assentar();
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->lendo; }, 30000));
        assentar();
    }

    // Each listed file and where it went: the person of its slot (the deed
    // slot as "matrícula" and the card's deed number), or the other window's marker.
    static QMap<QString, QString> ondeFicou(const ZelvarMaisJanela* j)
    {
        QMap<QString, QString> onde;
        for (const DocTriagem& d : j->docs) {
            QString pessoa = d.destino;
            for (const Cartao& c : j->cartoes)
                for (const Vaga& v : c.vagas)
                    if (v.chave == d.destino)
                        pessoa = v.titular < 0 ? QStringLiteral("matrícula ") + c.matricula : pessoaDaVaga(c, v);
            onde.insert(QFileInfo(d.arquivo).fileName(), pessoa);
        }
        return onde;
    }

    int identificacoes() const
    {
        int n = 0;
        for (const auto& p : servico.pedidos())
            n += p.dados().value("tipo").toString() == "auto" ? 1 : 0;
        return n;
    }

    ServicoLigado servico;
};

const QMap<QString, QString> kNaJanelaDosDonos = {
    {"rg-jose-antonio-ribeiro.png", "José Antônio Ribeiro"},
    {"rg-cpf-maria-aparecida-ribeiro.pdf", "Maria Aparecida Ribeiro"},
    {"certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "José Antônio Ribeiro"},
    {"cnh-ana-beatriz-ribeiro-costa.png", "Ana Beatriz Ribeiro Costa"},
    {"rg-carlos-eduardo-ribeiro.pdf", "Carlos Eduardo Ribeiro"},
    {"matricula-12.345-trecho-final.pdf", "@confrontantes"},
    {"matricula-8.910-trecho-final.pdf", "@confrontantes"},
    {"matricula-15.872-trecho-final.pdf", "@confrontantes"},
    {"rg-sebastiao-pereira-de-almeida.png", "@confrontantes"},
    {"rg-raimundo-nonato-ferreira.png", "@confrontantes"},
    {"rg-lucia-helena-mendes.pdf", "@confrontantes"},
    {"IMG_20240611_093512.png", "@confrontantes"}, // identified here: Antônio Carlos Mendes's RG
};

const QMap<QString, QString> kNaJanelaDosVizinhos = {
    {"rg-jose-antonio-ribeiro.png", "@proprietarios"},
    {"rg-cpf-maria-aparecida-ribeiro.pdf", "@proprietarios"},
    {"certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "@proprietarios"},
    {"cnh-ana-beatriz-ribeiro-costa.png", "@proprietarios"},
    {"rg-carlos-eduardo-ribeiro.pdf", "@proprietarios"},
    {"matricula-12.345-trecho-final.pdf", "matrícula 12.345"},
    {"matricula-8.910-trecho-final.pdf", "matrícula 8.910"},
    {"matricula-15.872-trecho-final.pdf", "matrícula 15.872"},
    {"rg-sebastiao-pereira-de-almeida.png", "Sebastião Pereira de Almeida"},
    {"rg-raimundo-nonato-ferreira.png", "Raimundo Nonato Ferreira"},
    {"rg-lucia-helena-mendes.pdf", "Lúcia Helena Mendes"},
    {"IMG_20240611_093512.png", "Antônio Carlos Mendes"},
};

// Each window alone on a fresh drawing: the folder is sorted, every slot
// read is its person's, and the reading costs that window's documents
// only: the owners' five and the photo's identification, the neighbours'
// seven (their photo identified and read in one request).
TEST_F(PastaDaAmostra, cadaDocumentoNoCartaoDaSuaPessoaOuNaOutraJanela)
{
    const struct
    {
        const char* caso;
        bool proprietarios;
        const QMap<QString, QString>& esperado;
        size_t pedidos;
        int gasto;
    } casos[] = {
        {"proprietários", true, kNaJanelaDosDonos, 6, 93},
        {"confrontantes", false, kNaJanelaDosVizinhos, 7, 98},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.desenho()->gravarDados("zelvarMais", {});
        servico.limparPedidos();
        const int saldo = servico.saldo();
        auto j = c.proprietarios ? donos() : vizinhos();
        soltarELer(j.get());

        EXPECT_EQ(ondeFicou(j.get()), c.esperado);
        for (const Cartao& cartao : j->cartoes)
            for (const Vaga& v : cartao.vagas)
                EXPECT_EQ(v.outraPessoa, "") << v.chave.toStdString();
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(identificacoes(), 1);
        EXPECT_EQ(j->gastoRodada, c.gasto);
        EXPECT_EQ(servico.saldo(), saldo - c.gasto);
    }
}

// The owners' window identified the phone's photo and handed it over with
// the neighbours' files; the neighbours' window, given the whole folder
// again, reads its own six and puts the photo's reading on Antônio Carlos's
// slot without identifying or paying for it again.
TEST_F(PastaDaAmostra, fotoIdentificadaNosDonosNaoEhPagaDeNovoNosVizinhos)
{
    auto d = donos();
    soltarELer(d.get());
    ASSERT_EQ(identificacoes(), 1);
    d.reset();

    servico.limparPedidos();
    const int saldo = servico.saldo();
    auto j = vizinhos();
    EXPECT_EQ(j->recebidos, 7);
    soltarELer(j.get());
    EXPECT_EQ(ondeFicou(j.get()), kNaJanelaDosVizinhos);
    EXPECT_EQ(identificacoes(), 0);
    EXPECT_EQ(servico.pedidos().size(), 6u);
    // The neighbours' 98 less the photo's identification (20), paid once, in the owners' window.
    EXPECT_EQ(j->gastoRodada, 98 - 20);
    EXPECT_EQ(servico.saldo(), saldo - j->gastoRodada);
    const Vaga* antonio = nullptr;
    for (const Cartao& c : j->cartoes)
        for (const Vaga& v : c.vagas)
            if (pessoaDaVaga(c, v) == "Antônio Carlos Mendes" && !v.conjuge)
                antonio = &v;
    ASSERT_NE(antonio, nullptr);
    EXPECT_TRUE(antonio->lida);
    EXPECT_EQ(aparenciaDaVaga(*antonio), 2);
    // The reading travels to the record cards with his card.
    const auto leitura = std::find_if(j->leituras.cbegin(), j->leituras.cend(), [](const DocLido& l) {
        return l.arquivos.size() == 1 && l.arquivos[0].endsWith("IMG_20240611_093512.png");
    });
    ASSERT_NE(leitura, j->leituras.cend());
    EXPECT_EQ(leitura->campos.value("cpf"), "701.583.629-77");
}

// Ana's CNH dropped by hand on Sebastião's identity box (his deed excerpt
// on his deed box), his CPF and RG blank in the drawing: the reading is
// paid for, but his box is not green and says whose the document is; no
// datum of Ana's is offered for his segments, neither in the conflicts nor
// silently into the blank ones; his record card lists his excerpt, never
// her CNH.
TEST_F(PastaDaAmostra, documentoDeOutraPessoaPostoAMaoNaCaixa)
{
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    for (int i : {1, 2})
        trechos[i] = semChave(semChave(trechos[i].toObject(), "cpf"), "rg");
    host.desenho()->definirConfrontantes(trechos);
    auto j = vizinhos();
    const auto sebastiao =
        std::find_if(j->cartoes.cbegin(), j->cartoes.cend(), [](const Cartao& c) { return c.matricula == "12.345"; });
    ASSERT_NE(sebastiao, j->cartoes.cend());
    const QString cartao = sebastiao->chave;
    QString identidade;
    QString matricula;
    for (const Vaga& v : sebastiao->vagas) {
        if (v.titular < 0)
            matricula = v.chave;
        else if (!v.conjuge && v.tipo == TipoVaga::Identidade)
            identidade = v.chave;
    }
    ASSERT_FALSE(identidade.isEmpty());
    ASSERT_FALSE(matricula.isEmpty());
    j->soltar(cartao, matricula, {kPasta + "/matricula-12.345-trecho-final.pdf"});
    j->soltar(cartao, identidade, {kPasta + "/cnh-ana-beatriz-ribeiro-costa.png"});
    assentar();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->lendo; }, 30000));
    assentar();
    ASSERT_EQ(servico.pedidos().size(), 2u);

    const Vaga* lida = vagaPorChave(j->cartoes, identidade);
    ASSERT_NE(lida, nullptr);
    EXPECT_TRUE(lida->lida);
    EXPECT_NE(aparenciaDaVaga(*lida), 2);
    EXPECT_TRUE(achar<ZonaDocumento>(j.get(), "zelMaisZona_" + identidade)
                    ->legenda->text()
                    .contains("O documento lido é de Ana Beatriz Ribeiro Costa, não de Sebastião Pereira de Almeida"));

    // Only the planted marital state is in the conflicts; "Continuar" keeps the typed.
    QStringList conflitos;
    host.conduzirPorNome["zelMaisConflitos"] = [&](QDialog* d) {
        auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
        for (int r = 0; tabela && r < tabela->rowCount(); ++r)
            conflitos << tabela->item(r, 1)->text() + " | " + tabela->item(r, 3)->text();
        QTest::mouseClick(d->findChild<QPushButton*>("zelMaisConflitosOk"), Qt::LeftButton);
        return d->result();
    };
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
    EXPECT_EQ(conflitos, QStringList{"Estado civil | casado"});
    const QByteArray linhas = QJsonDocument(j->resultado).toJson();
    EXPECT_FALSE(linhas.isEmpty());
    for (const char* deAna : {"639.402.718-43", "5.678.901", "Ana Beatriz"})
        EXPECT_FALSE(linhas.contains(deAna)) << deAna;
    const FichasDoDesenho fichas = lerFichas(host.desenho());
    int documentos = 0;
    for (const Ficha& f : fichas.confrontantes)
        for (const Documento& d : f.documentos) {
            ++documentos;
            EXPECT_FALSE(d.arquivo.contains("cnh-ana") || d.nomeOriginal.contains("cnh-ana")) << f.titulo.toStdString();
        }
    EXPECT_GT(documentos, 0); // the excerpt
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
