// The end of the wizard: the conflicts dialog, the rows handed to the host,
// and the readings kept in the record cards, the document bank and the
// registry.

#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <sys/stat.h>

#include "ApoioAssistente.h"
#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisFichas.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Escolhas = QMap<QString, QMap<QString, bool>>;

const QString kCpfAna = QStringLiteral("529.982.247-25");
const QString kCpfLido = QStringLiteral("418.237.650-17");

QJsonObject dono(const QString& nome, const QString& cpf = QString())
{
    QJsonObject titular{{"nome", nome}};
    if (!cpf.isEmpty())
        titular.insert("cpf", cpf);
    return {{"titular", titular}, {"condicao", 0}, {"tipo", 0}};
}

QJsonObject trecho(int indice, const QJsonObject& resto)
{
    QJsonObject t = resto;
    t.insert("indice", indice);
    t.insert("divisaTipo", t.value("divisaTipo").toInt(0));
    return t;
}

DocLido lida(const QString& cartao, TipoVaga tipo, int titular, const QStringList& arquivos = {},
             const QMap<QString, QString>& campos = {}, const QDate& data = {})
{
    DocLido d;
    d.cartao = cartao;
    d.tipoVaga = tipo;
    d.titular = titular;
    d.tipo = tipo == TipoVaga::Identidade ? QStringLiteral("rg") : chaveTipoVaga(tipo);
    d.arquivos = arquivos;
    d.campos = campos;
    d.data = data;
    return d;
}

// What the conflicts dialog showed, and the choice the test made in it.
struct VistaDosConflitos
{
    int vezes = 0;
    QString titulo;
    QSize minimo;
    QStringList colunas;
    QStringList linhas; // "Pessoa | Dado | Digitado | Lido | first item, second item, current"
};

class Insercao : public Assistente
{
protected:
    // The next conflicts dialogs: seen, then every row whose "Lido" is in
    // usarLido switched to "Usar o lido", then "Continuar" (or "Voltar").
    void responderConflitos(const QStringList& usarLido, bool continuar = true)
    {
        host.conduzirPorNome["zelMaisConflitos"] = [this, usarLido, continuar](QDialog* d) {
            ++vista.vezes;
            vista.titulo = d->windowTitle();
            vista.minimo = d->minimumSize();
            auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
            EXPECT_NE(tabela, nullptr);
            if (!tabela)
                return 0;
            vista.colunas.clear();
            for (int c = 0; c < tabela->columnCount(); ++c)
                vista.colunas << tabela->horizontalHeaderItem(c)->text();
            vista.linhas.clear();
            for (int r = 0; r < tabela->rowCount(); ++r) {
                auto* combo = qobject_cast<QComboBox*>(tabela->cellWidget(r, 4));
                EXPECT_NE(combo, nullptr);
                if (!combo)
                    continue;
                vista.linhas << QStringList{tabela->item(r, 0)->text(), tabela->item(r, 1)->text(),
                                            tabela->item(r, 2)->text(), tabela->item(r, 3)->text(),
                                            combo->itemText(0) + ", " + combo->itemText(1) + ", "
                                                + combo->currentText()}
                                    .join(" | ");
                if (usarLido.contains(tabela->item(r, 3)->text()))
                    combo->setCurrentIndex(1);
            }
            QPushButton* botao = continuar ? d->findChild<QPushButton*>("zelMaisConflitosOk") : nullptr;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (!continuar && b->text() == "Voltar")
                    botao = b;
            EXPECT_NE(botao, nullptr);
            if (botao)
                QTest::mouseClick(botao, Qt::LeftButton);
            return d->result();
        };
    }
    void semDialogo()
    {
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) {
            ADD_FAILURE() << "o diálogo de conflitos não deveria abrir";
            return 0;
        };
    }

    // The module's data folder (the fixture's pasta holds the documents).
    QString pastaDeDados() const { return DadosNovos::pasta(); }
    FichasDoDesenho fichas() const { return lerFichas(host.desenho()); }
    static QStringList titulos(const std::vector<Ficha>& lista)
    {
        QStringList t;
        for (const Ficha& f : lista)
            t << f.titulo + ": " + QString::number(int(f.documentos.size()));
        return t;
    }

    VistaDosConflitos vista;
};

// ---------------------------------------------------------------- host rows

// The rows are the record functions' rows of the window's own cards under the
// choices made in the dialog.
TEST_F(Insercao, linhasDoHostSaoAsDosCartoesComAsEscolhas)
{
    struct Caso
    {
        const char* nome;
        bool proprietarios;
        QJsonObject dados;
        std::function<void(std::vector<Cartao>&)> ler; // what the readings left on the cards
        QStringList usarLido;
        Escolhas escolhas; // what the dialog choices amount to
        std::function<void(const QJsonArray&)> conferir;
    };
    const QJsonArray doisDonos{dono("Ana", kCpfAna), dono("Bia")};
    const QJsonArray vizinhoEmDoisTrechos{
        trecho(3, {{"nome", "Caio Prado"}, {"estadoCivil", "casado"}, {"imovelNumero", " 812 "}, {"cns", "026"}}),
        trecho(4, {{"nome", "Caio Prado"}, {"estadoCivil", "casado"}, {"imovelNumero", " 812 "}, {"cns", "026"}})};
    const QJsonArray viaEPosse{
        trecho(0, {{"divisaTipo", 2},
                   {"viaNome", "Estrada Municipal"},
                   {"nome", "Estrada Municipal"},
                   {"imovelNumero", "1"},
                   {"cns", "2"}}),
        trecho(1, {{"imovelTipo", 2}, {"nome", "Raimundo"}, {"imovelNumero", "55"}, {"cns", "77"}})};
    const std::vector<Caso> casos{
        {"duas linhas e três titulares, o CPF lido escolhido",
         true,
         {{"detentores", doisDonos}},
         [](std::vector<Cartao>& c) {
             c[0].quantidade = 3;
             c[0].titulares[0].lidos = {{"cpf", kCpfLido}};
             Titular terceiro;
             terceiro.lidos = {{"nome", "Caio"}, {"cpf", "111.444.777-35"}};
             c[0].titulares.push_back(terceiro);
         },
         {kCpfLido},
         {{"prop", {{"t0:cpf", true}}}},
         [](const QJsonArray& linhas) {
             ASSERT_EQ(linhas.size(), 3);
             EXPECT_EQ(linhas[0]["titular"]["cpf"].toString(), kCpfLido);
             EXPECT_EQ(linhas[2]["titular"]["nome"].toString(), "Caio");
             EXPECT_EQ(linhas[2]["condicao"].toInt(-1), 0);
             EXPECT_EQ(linhas[2]["percentual"].toDouble(), 33.34);
         }},
        {"vizinho nos trechos 3 e 4 com cônjuge",
         false,
         {{"trechos", vizinhoEmDoisTrechos}},
         [](std::vector<Cartao>& c) {
             c[0].titulares[0].lidos = {{"conjugeNome", "Dora Prado"}};
         },
         {},
         {},
         [](const QJsonArray& linhas) {
             ASSERT_EQ(linhas.size(), 2);
             EXPECT_EQ(linhas[0]["indice"].toInt(), 3);
             EXPECT_EQ(linhas[1]["indice"].toInt(), 4);
             for (const QJsonValue& l : linhas) {
                 EXPECT_EQ(l["nome"].toString(), "Caio Prado; Dora Prado");
                 EXPECT_EQ(l["estadoCivil"].toString(), "casado; casada");
                 EXPECT_EQ(l["imovelNumero"].toString(), "812");
             }
         }},
        {"via pública e posse sem número nem CNS",
         false,
         {{"trechos", viaEPosse}},
         nullptr,
         {},
         {},
         [](const QJsonArray& linhas) {
             ASSERT_FALSE(linhas.isEmpty());
             for (const QJsonValue& l : linhas) {
                 EXPECT_FALSE(l.toObject().contains("imovelNumero"));
                 EXPECT_FALSE(l.toObject().contains("cns"));
             }
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto j = janela(caso.proprietarios, caso.dados);
        if (caso.ler)
            mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) { caso.ler(r.cartoes); });
        responderConflitos(caso.usarLido);
        j->inserir(false);
        EXPECT_EQ(j->result(), QDialog::Accepted);
        QJsonArray esperadas;
        if (caso.proprietarios) {
            esperadas = detentoresDoCartao(j->vista().cartoes[0], caso.dados["detentores"].toArray(),
                                           caso.escolhas.value("prop"));
        } else {
            for (const Cartao& c : j->vista().cartoes)
                for (const QJsonValue& l : trechosDoCartao(c, caso.escolhas.value(c.chave)))
                    esperadas.append(l);
        }
        const QString chave = caso.proprietarios ? "detentores" : "trechos";
        EXPECT_EQ(j->vista().resultado, (QJsonObject{{chave, esperadas}}));
        caso.conferir(j->vista().resultado[chave].toArray());
    }
}

// ------------------------------------------------------------ the dialog

// A company's number is named by what it is: its row says CNPJ.
TEST_F(Insercao, dialogoDeConflitosMostraEManterODigitadoVemPrimeiro)
{
    const QString cnpj = QStringLiteral("34.567.890/0001-30");
    const QString cnpjLido = QStringLiteral("11.222.333/0001-81");
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna), dono("Agro Vale Ltda.", cnpj)}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}, {"nome", "ANA LIDA"}};
        r.cartoes[0].titulares[1].lidos = {{"cpf", cnpjLido}};
    });
    responderConflitos({});
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_EQ(vista.titulo, "Zelvar + · dados diferentes do digitado");
    EXPECT_EQ(vista.minimo, QSize(760, 360));
    EXPECT_EQ(vista.colunas, (QStringList{"Pessoa", "Dado", "Digitado", "Lido", "Usar"}));
    EXPECT_EQ(vista.linhas,
              (QStringList{"Ana | CPF | " + kCpfAna + " | " + kCpfLido
                               + " | Manter o digitado, Usar o lido, Manter o digitado",
                           "Ana | Nome | Ana | ANA LIDA | Manter o digitado, Usar o lido, Manter o digitado",
                           "Agro Vale Ltda. | CNPJ | " + cnpj + " | " + cnpjLido
                               + " | Manter o digitado, Usar o lido, Manter o digitado"}));
    // Left as shown: what was typed stays.
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfAna);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
}

TEST_F(Insercao, voltarNaoGravaNadaEOAssistenteFica)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}};
        r.leituras.push_back(lida("prop", TipoVaga::Identidade, 0, {pasta.png("rg.png")}, {{"cpf", kCpfLido}}));
    });
    const QMap<QString, QByteArray> antes = conteudo(pastaDeDados());
    responderConflitos({kCpfLido}, false);
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_NE(j->result(), QDialog::Accepted);
    EXPECT_TRUE(j->vista().resultado.isEmpty());
    EXPECT_EQ(j->vista().leituras.size(), 1u);
    EXPECT_TRUE(host.desenho()->lerDados("zelvarDocumentos").isEmpty());
    EXPECT_TRUE(bloco().isEmpty());
    EXPECT_EQ(conteudo(pastaDeDados()), antes);
    // Pressed again, it asks again.
    responderConflitos({kCpfLido});
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 2);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfLido);
}

TEST_F(Insercao, faceAutomaticaELeituraEmCursoNuncaMostramODialogo)
{
    semDialogo();
    const QJsonObject dados{{"detentores", QJsonArray{dono("Ana", kCpfAna)}}};
    {
        auto j = janela(true, dados);
        mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
            r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}};
        });
        // A reading under way: its request held by the service.
        ServicoLigado servico;
        ASSERT_TRUE(servico.ligar());
        j->soltar("prop", "prop:0:id", {pasta.png("rg.png")});
        esperarVerificacao(j);
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        ASSERT_TRUE(j->lerTudo());
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
        j->inserir(false);
        j->inserir(true);
        EXPECT_NE(j->result(), QDialog::Accepted);
        EXPECT_TRUE(j->vista().resultado.isEmpty());
        EXPECT_TRUE(bloco().isEmpty());
        servico.liberarRetidos();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    }
    // The next window opens on a drawing without the first one's state.
    host.desenho()->gravarDados("zelvarMais", {});
    auto j = janela(true, dados, true);
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) { r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}}; });
    j->inserir(true);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfAna);
    EXPECT_TRUE(host.chamadasDe("executarDialogo").isEmpty());
}

// ------------------------------------------- record cards, bank, registry

TEST_F(Insercao, leiturasNasFichasENoBanco)
{
    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QString mat2 = pasta.pdf("matricula nova.pdf", 2);
    const QString rg = pasta.png("rg.png");
    const QString rg2 = pasta.png("rg2.png");
    struct Caso
    {
        const char* nome;
        QJsonArray donos;
        std::function<void(RegistrosDoAssistente&)> preparar; // the records before the insertion
        QStringList fichas;                                   // "title: documents", in order
        int versoesNoBanco;                                   // bank entries
        std::function<void(const FichasDoDesenho&, ZelvarMaisJanela&)> conferir;
    };
    const std::vector<Caso> casos{
        {"matrícula só para os primeiros da quantidade",
         {dono("Ana"), dono("Bia"), dono("Caio")},
         [&](RegistrosDoAssistente& r) {
             r.cartoes[0].quantidade = 2;
             r.cartoes[0].matricula = QStringLiteral("23.456");
             r.cartoes[0].cns = QStringLiteral("025478");
             r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {{"matricula", "23.456"}}, QDate(2025, 3, 1))};
         },
         {"Ana: 1", "Bia: 1", "Caio: 0"},
         1,
         [&](const FichasDoDesenho& f, ZelvarMaisJanela& j) {
             const std::vector<EntradaBanco> b = banco();
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].tipo, TipoDoc::Matricula);
             EXPECT_EQ(b[0].descricao, "Imóvel · Zelvar +");
             EXPECT_EQ(b[0].numero, "23.456");
             EXPECT_EQ(b[0].cns, "025478");
             EXPECT_EQ(b[0].data, QDate(2025, 3, 1));
             EXPECT_EQ(b[0].campos, (QJsonObject{{"matricula", "23.456"}}));
             EXPECT_EQ(b[0].projetos, QStringList{imovelDoDesenho(host.desenho())});
             EXPECT_TRUE(b[0].arquivo.startsWith(arquivo("banco/arquivos/")));
             EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(mat));
             const Documento& d = f.proprietarios[0].documentos[0];
             EXPECT_EQ(d.tipo, TipoDoc::Matricula);
             EXPECT_EQ(d.origem, "leitura");
             EXPECT_EQ(d.arquivo, b[0].arquivo);
             EXPECT_EQ(f.proprietarios[1].documentos[0].id, d.id);
             EXPECT_EQ(j.vista().docsNoBanco, (QMap<QString, QStringList>{{"prop", {b[0].id}}}));
             EXPECT_EQ(j.vista().datasMatricula, (QMap<QString, QDate>{{"prop", QDate(2025, 3, 1)}}));
         }},
        {"nomes iguais nos acentos: duas linhas, duas pessoas, cada leitura na sua",
         {dono("José Antônio"), dono("jose antonio.")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Identidade, 0, {rg}), lida("prop", TipoVaga::Identidade, 1, {rg2})};
         },
         {"José Antônio: 1", "jose antonio.: 1"},
         0,
         nullptr},
        {"nome confirmado de uma ficha que já existe",
         {dono("Ana Lima")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Identidade, 0, {rg})};
             host.desenho()->definirProprietarios({}); // not in the host's table yet
             FichasDoDesenho f;
             Ficha antiga;
             antiga.titulo = QStringLiteral("Proprietário 1");
             antiga.confirmados.insert("nome", "ANA LIMA");
             f.proprietarios.push_back(antiga);
             gravarFichas(host.desenho(), f);
         },
         {"Proprietário 1: 1"},
         0,
         nullptr},
        {"documento do cônjuge na ficha do titular",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             DocLido l = lida("prop", TipoVaga::Identidade, 0, {rg}, {{"nome", "Rui"}});
             l.conjuge = true;
             r.leituras = {l};
         },
         {"Ana: 1"},
         0,
         [](const FichasDoDesenho& f, ZelvarMaisJanela&) {
             EXPECT_TRUE(f.proprietarios[0].documentos[0].conjuge);
             EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo.isEmpty(), false);
         }},
        {"troca da matrícula: dois documentos e duas versões",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {}, QDate(2024, 1, 1)),
                           lida("prop", TipoVaga::Matricula, -1, {mat2}, {}, QDate(2025, 1, 1))};
         },
         {"Ana: 2"},
         2,
         [](const FichasDoDesenho&, ZelvarMaisJanela& j) {
             EXPECT_EQ(j.vista().docsNoBanco.value("prop").size(), 2);
             EXPECT_EQ(j.vista().datasMatricula.value("prop"), QDate(2025, 1, 1));
         }},
        {"leitura de um cartão que não existe e titular fora do cartão",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("m0-1", TipoVaga::Identidade, 0, {rg}), lida("prop", TipoVaga::Casamento, 4, {rg})};
         },
         {"Ana: 0"},
         0,
         nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        host.desenho()->definirProprietarios(caso.donos); // the host's table the wizard opened on
        host.desenho()->definirConfrontantes({});
        QDir(pastaDeDados()).removeRecursively();
        auto j = janela(true, {{"detentores", caso.donos}});
        mudarRegistros(j.get(), caso.preparar);
        semDialogo();
        j->inserir(false);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_TRUE(j->vista().leituras.empty());
        const FichasDoDesenho f = fichas();
        EXPECT_EQ(titulos(f.proprietarios), caso.fichas);
        EXPECT_TRUE(f.confrontantes.empty());
        EXPECT_EQ(int(banco().size()), caso.versoesNoBanco);
        for (const Ficha& ficha : f.proprietarios)
            for (const Documento& d : ficha.documentos)
                EXPECT_EQ(d.origem, "leitura");
        if (caso.conferir && !f.proprietarios.empty())
            caso.conferir(f, *j);
        // Saved without the readings: the next opening does not write them again.
        EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
    }
}

TEST_F(Insercao, semDesenhoAsLinhasVoltamENadaSeGrava)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida("prop", TipoVaga::Matricula, -1, {pasta.pdf("m.pdf", 2)}, {}, QDate(2025, 1, 1))};
    });
    host.definirDesenho(nullptr);
    const QMap<QString, QByteArray> antes = conteudo(pastaDeDados());
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    ASSERT_EQ(j->vista().resultado["detentores"].toArray().size(), 1);
    EXPECT_EQ(j->vista().leituras.size(), 1u);
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
    EXPECT_TRUE(j->vista().datasMatricula.isEmpty());
    EXPECT_EQ(conteudo(pastaDeDados()), antes);
}

// Each reading takes its own card's choices: the read name chosen on card B
// does not rename card A's holder.
TEST_F(Insercao, escolhasDeCadaCartaoSoNoSeuCartao)
{
    const QJsonArray trechos{trecho(1, {{"nome", "Antônio"}, {"imovelNumero", "10"}}),
                             trecho(2, {{"nome", "Bento"}, {"imovelNumero", "20"}})};
    host.desenho()->definirConfrontantes(trechos);
    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 2u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos = {{"nome", "Antonio Lido"}};
        r.cartoes[1].titulares[0].lidos = {{"nome", "Bento Lido"}};
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("a.png")}),
                      lida(r.cartoes[1].chave, TipoVaga::Identidade, 0, {pasta.png("b.png")})};
    });
    responderConflitos({"Bento Lido"});
    j->inserir(false);
    EXPECT_EQ(vista.linhas.size(), 2);
    EXPECT_TRUE(vista.linhas[0].startsWith("A · Antônio | Nome"));
    // Each reading on the card of its box's segment, whatever name it bears.
    EXPECT_EQ(titulos(fichas().confrontantes), (QStringList{"Antônio: 1", "Bento: 1"}));
    EXPECT_EQ(j->vista().resultado["trechos"][0]["nome"].toString(), "Antônio");
    EXPECT_EQ(j->vista().resultado["trechos"][1]["nome"].toString(), "Bento Lido");
    // Once the host holds the rows, segment 2's card bears the name chosen,
    // its reading still on it.
    for (const QJsonValue& t : j->vista().resultado["trechos"].toArray())
        host.desenho()->gravarConfrontante(t["indice"].toInt(), t.toObject());
    EXPECT_EQ(titulos(fichasAtualizadas(host.desenho()).confrontantes), (QStringList{"Antônio: 1", "Bento Lido: 1"}));
}

// A neighbour along two segments, on one deed, has one card per segment once
// the record-card window stored them: the document read for him is on both
// cards, under one id, and on no other neighbour's card.
// The cards the insertion writes are those the record-card window shows:
// met with the host's rows as they are now. An owner renamed in the host's
// table since the cards were kept, and one who left it, are found by whom
// they are: the reading lands on the renamed owner's own card, and no card
// is made twice for her, which would send her row twice.
TEST_F(Insercao, leituraNaFichaDaPessoaComoOQuarvelAsTemAgora)
{
    host.desenho()->definirProprietarios(
        {dono("Ana Lima", "529.982.247-25"), dono("Bia Reis", "111.444.777-35"), dono("Caio Dias")});
    FichasDoDesenho antes = fichasAtualizadas(host.desenho());
    antes.proprietarios[1].documentos.push_back(documentoDaLeitura(lida("prop", TipoVaga::Identidade, 1), "bia"));
    gravarFichas(host.desenho(), antes);
    const QJsonArray agora{dono("Caio Dias"), dono("Ana Lima Prado", "529.982.247-25")};
    host.desenho()->definirProprietarios(agora);

    auto j = janela(true, {{"detentores", agora}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida("prop", TipoVaga::Identidade, 1, {pasta.png("rg ana.png")}, {{"rg", "1.234.567 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichasAtualizadas(host.desenho());
    EXPECT_EQ(titulos(f.proprietarios), (QStringList{"Caio Dias: 0", "Ana Lima Prado: 1", "Bia Reis: 1"}));
    EXPECT_TRUE(f.proprietarios[2].foraDaTabela);
    EXPECT_EQ(f.proprietarios[1].documentos.at(0).campos.value("rg"), "1.234.567 SSP/GO");
    // Stored as met: each card at its person's row.
    QStringList guardadas;
    for (const Ficha& c : fichas().proprietarios)
        guardadas << c.titulo + "@" + QString::number(c.indiceGeo);
    EXPECT_EQ(guardadas, (QStringList{"Caio Dias@0", "Ana Lima Prado@1", "Bia Reis@-1"}));
}

TEST_F(Insercao, leituraDoVizinhoEmDoisTrechosVaiAsDuasFichas)
{
    const QJsonObject caio{{"nome", "Caio Prado"}, {"imovelNumero", "812"}, {"cns", "026"}};
    const QJsonArray trechos{trecho(0, caio), trecho(1, {{"nome", "Bento"}, {"imovelNumero", "20"}}), trecho(2, caio)};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    ASSERT_EQ(titulos(fichas().confrontantes), (QStringList{"Caio Prado: 0", "Bento: 0", "Caio Prado: 0"}));

    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 2u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("rg caio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Caio Prado: 1", "Bento: 0", "Caio Prado: 1"}));
    EXPECT_EQ(f.confrontantes[0].documentos.at(0).campos.value("rg"), "5.432.109 SSP/GO");
    EXPECT_EQ(f.confrontantes[2].documentos.at(0).id, f.confrontantes[0].documentos.at(0).id);
}

// Two holders of one name, on the owners' face and on the neighbours': the
// reading of a box lands on the card of the row or segment that box stands
// for, never on the other's card because it bears the same name.
TEST_F(Insercao, leituraNaFichaDaCaixaLidaComDoisDoMesmoNome)
{
    const QJsonArray donos{dono("Ana Lima", kCpfAna), dono("Ana Lima")};
    host.desenho()->definirProprietarios(donos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    auto j = janela(true, {{"detentores", donos}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {
            lida("prop", TipoVaga::Identidade, 1, {pasta.png("rg da segunda.png")}, {{"rg", "7.777.777 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.proprietarios), (QStringList{"Ana Lima: 0", "Ana Lima: 1"}));
    EXPECT_EQ(f.proprietarios[1].indiceGeo, 1);
    EXPECT_EQ(f.proprietarios[1].documentos.at(0).campos.value("rg"), "7.777.777 SSP/GO");

    const QJsonObject caio{{"nome", "Caio Prado"}, {"cns", "026"}};
    QJsonObject doOutro = caio;
    doOutro.insert("imovelNumero", "999");
    QJsonObject deCaio = caio;
    deCaio.insert("imovelNumero", "812");
    const QJsonArray trechos{trecho(0, deCaio), trecho(1, doOutro)};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    auto v = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(v->vista().cartoes.size(), 2u);
    mudarRegistros(v.get(), [&](RegistrosDoAssistente& r) {
        const auto daMatricula = std::find_if(r.cartoes.begin(), r.cartoes.end(),
                                              [](const Cartao& c) { return c.matricula == QLatin1String("999"); });
        ASSERT_NE(daMatricula, r.cartoes.end());
        r.leituras = {lida(daMatricula->chave, TipoVaga::Identidade, 0, {pasta.png("rg do outro caio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    v->inserir(false);
    EXPECT_EQ(v->result(), QDialog::Accepted);
    f = fichas();
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Caio Prado: 0", "Caio Prado: 1"}));
    EXPECT_EQ(f.confrontantes[1].indiceGeo, 1);
    EXPECT_EQ(f.confrontantes[1].documentos.at(0).campos.value("rg"), "5.432.109 SSP/GO");
}

// A couple's segment has one card, titled with both: a reading of either
// lands on it, and no card of one of them alone is left without a segment.
TEST_F(Insercao, leituraDoCasalNaFichaDoSeuTrecho)
{
    const QJsonArray trechos{trecho(0, {{"nome", "Antônio Mendes; Lúcia Mendes"}, {"imovelNumero", "30"}})};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));

    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 1u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("rg antonio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichasAtualizadas(host.desenho());
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Antônio Mendes; Lúcia Mendes: 1"}));
    EXPECT_EQ(f.confrontantes[0].indiceGeo, 0);
}

TEST_F(Insercao, falhaNoBancoOuNoCadastroAvisaEAsLinhasVoltam)
{
    struct Caso
    {
        const char* nome;
        const char* bloqueado; // a file where the store's folder should be
    };
    for (const Caso& caso : {Caso{"banco", "banco"}, Caso{"cadastro", "cadastro"}}) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(pastaDeDados()).removeRecursively();
        escreverBytes(arquivo(caso.bloqueado), "não é uma pasta");
        const QString mat = pasta.pdf("matricula.pdf", 2);
        host.desenho()->definirProprietarios({dono("Ana")});
        auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        mudarRegistros(j.get(),
                       [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
        const size_t avisosAntes = host.chamadasDe("avisar").size();
        j->inserir(false);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
        const auto avisos = host.chamadasDe("avisar");
        ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
        EXPECT_EQ(avisos.back().argumentos.value(0), j->windowTitle());
        EXPECT_TRUE(avisos.back().argumentos.value(1).contains(caso.bloqueado));
        EXPECT_EQ(avisos.back().pai, j.get());
        // The record cards are written all the same.
        const FichasDoDesenho f = fichas();
        ASSERT_EQ(f.proprietarios.size(), 1u);
        if (QString(caso.bloqueado) == "banco") {
            // No empty id for the registry; the document keeps the file read.
            EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
            EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, mat);
        } else {
            EXPECT_EQ(j->vista().docsNoBanco.value("prop").size(), 1);
        }
    }
}

// No room for the deed's copy: the insertion says why the bank did not take
// it, the bank holds nothing, and the card keeps the file read.
TEST_F(Insercao, copiaDaMatriculaQueFalhaAvisaENadaEntraNoBanco)
{
    const QString mat = pasta.caminho("matricula grande.pdf");
    DiscoSemEspacoParaDocumentos::escreverDocumento(mat);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(),
                   [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    {
        DiscoSemEspacoParaDocumentos disco;
        j->inserir(false);
        esperarInsercao(j.get());
    }
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains("Não foi possível copiar"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
    EXPECT_EQ(fichas().proprietarios.at(0).documentos.at(0).arquivo, mat);
}

// The deed read, then replaced by a named pipe of its name before
// "Inserir": the bank's copy refuses it by name and why, never opening it
// (its open would hold the host for good); the bank holds nothing.
TEST_F(Insercao, matriculaTrocadaPorPipeNaoEntraNoBancoENaoTrava)
{
    const QString mat = pasta.caminho("matricula.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(mat).constData(), 0600), 0);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(),
                   [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    j->inserir(false);
    esperarInsercao(j.get());
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains(
        "matricula.pdf para o banco de documentos: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
}

// The bank's index held by another process while "Inserir" copies the
// deed: the click returns at once with the window saying what it copies,
// and meanwhile a second click and a close change nothing. Once the bank
// is free the one insertion ends: one version, the card on its copy, the
// window accepted.
TEST_F(Insercao, insercaoEsperaACopiaSemPrenderOHost)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(60000, 600000);
    const QString mat = pasta.pdf("matricula.pdf", 2);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {{"matricula", "23.456"}})};
    });
    assentar();
    semDialogo();
    const QString trava = arquivoDaTrava(arquivoDoBanco());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(trava).path()));
    escreverBytes(trava, "4242\nquarvel\noutro-computador\n");

    auto* inserir = achar<QPushButton>(j.get(), "zelMaisInserir");
    QTest::mouseClick(inserir, Qt::LeftButton);
    assentar();
    EXPECT_TRUE(j->vista().inserindo);
    EXPECT_EQ(j->result(), 0);
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")->text().contains("Copiando " + mat + " para o banco..."))
        << achar<QLabel>(j.get(), "zelMaisEstado")->text().toStdString();
    EXPECT_FALSE(inserir->isEnabled());
    j->inserir(false);
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    assentar();
    EXPECT_TRUE(j->vista().inserindo);
    EXPECT_EQ(j->result(), 0);
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")->text().contains("a janela fecha quando a inserção terminar"));
    EXPECT_TRUE(fichas().proprietarios.empty());
    // Kept in the drawing until the cards hold them.
    EXPECT_EQ(bloco().value("leiturasProprietarios").toArray().size(), 1);

    ASSERT_TRUE(QFile::remove(trava));
    esperarInsercao(j.get());
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const std::vector<EntradaBanco> b = banco();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(mat));
    EXPECT_EQ(j->vista().docsNoBanco, (QMap<QString, QStringList>{{"prop", {b[0].id}}}));
    const FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.proprietarios), QStringList{"Ana: 1"});
    EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, b[0].arquivo);
    EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
}

// What the copy left when its window or its drawing went before it ended:
// the host taking the window away leaves the readings in the drawing for
// the next insertion, which finds the deed in the bank and copies it no
// more; a drawing closed meanwhile gets nothing of another's, and the window
// closes saying where the readings are.
TEST_F(Insercao, janelaOuDesenhoFechadoDuranteACopia)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(60000, 600000);
    for (const bool fecharODesenho : {false, true}) {
        SCOPED_TRACE(fecharODesenho ? "desenho fechado" : "janela destruída");
        host.definirDesenho(DesenhoSimulado::amostra());
        host.desenho()->definirProprietarios({dono("Ana")});
        QDir(pastaDeDados()).removeRecursively();
        const QString mat = pasta.pdf("matricula.pdf", 2);
        auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        mudarRegistros(j.get(),
                       [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
        assentar();
        semDialogo();
        const QString trava = arquivoDaTrava(arquivoDoBanco());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(trava).path()));
        escreverBytes(trava, "4242\nquarvel\noutro-computador\n");
        j->inserir(false);
        ASSERT_TRUE(j->vista().inserindo);
        const QJsonObject blocoAntes = bloco();
        const size_t avisosAntes = host.chamadasDe("avisar").size();
        if (fecharODesenho)
            host.definirDesenho(DesenhoSimulado::amostra());
        else
            j.reset();
        ASSERT_TRUE(QFile::remove(trava));
        ASSERT_TRUE(QTest::qWaitFor([&] { return banco().size() == 1; }, 30000));
        if (j) {
            esperarInsercao(j.get());
            EXPECT_EQ(j->result(), QDialog::Rejected);
            const auto avisos = host.chamadasDe("avisar");
            ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
            EXPECT_TRUE(avisos.back().argumentos.value(1).contains("O desenho foi fechado ou trocado"));
        }
        assentar();
        // Neither the open drawing nor the one the insertion began on holds
        // a card; the readings wait in the latter's block.
        EXPECT_TRUE(fichas().proprietarios.empty());
        if (!fecharODesenho)
            EXPECT_EQ(bloco().value("leiturasProprietarios").toArray().size(), 1);
        else
            EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
        EXPECT_EQ(blocoAntes.value("leiturasProprietarios").toArray().size(), 1);
        if (fecharODesenho)
            continue;
        // The next insertion finds the deed in the bank where the first put
        // it, and adds no second entry.
        auto outra = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        assentar();
        semDialogo();
        outra->inserir(false);
        esperarInsercao(outra.get());
        EXPECT_EQ(outra->result(), QDialog::Accepted);
        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        const FichasDoDesenho f = fichas();
        ASSERT_EQ(titulos(f.proprietarios), QStringList{"Ana: 1"});
        EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, b[0].arquivo);
    }
}

// The registry's lock held by another process (one on another computer
// sharing the folder): the insertion says so, writes nothing into the
// registry, and the rows still go to the table.
TEST_F(Insercao, cadastroTravadoPorOutroAvisaENadaGrava)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(200, 60000);
    const QString registro = arquivo("cadastro/cadastro.json");
    escreverBytes(arquivoDaTrava(registro), "4242\nquarvel\noutro-computador\n");
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains("está sendo gravado por outra janela"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_FALSE(QFile::exists(registro));
}

// Another window saved a person while the wizard was open: the insertion
// reads the registry again and keeps that person.
TEST_F(Insercao, cadastroRelidoGuardaQuemOutraJanelaSalvou)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    {
        Cadastro outro = cadastro();
        registrarPessoa(outro, {{"nome", "Zeca Outro"}}, "manual", QDate::currentDate(), {});
        ASSERT_TRUE(gravarCadastro(outro));
    }
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        vagaPorChave(r.cartoes, "prop:0:id")->lida = true;
        vagaPorChave(r.cartoes, "prop:0:id")->impressao = QStringLiteral("abc");
    });
    j->inserir(false);
    const Cadastro c = cadastro();
    QStringList pessoas;
    for (const PessoaCad& p : c.pessoas)
        pessoas << p.nome() + " " + p.origem;
    EXPECT_EQ(pessoas, (QStringList{"Zeca Outro manual", "Ana ia"}));
    ASSERT_EQ(c.imoveis.size(), 1u);
    EXPECT_EQ(c.imoveis[0].dados.value("numero"), "23.456");
    EXPECT_EQ(c.imoveis[0].dados.value("denominacao"), "Fazenda Boa Esperança");
}

// The wizard's insertion with the stand-in service reading the sample's
// documents.
class InsercaoDaAmostra : public AssistenteComServico
{
protected:
    // Opens the owners' window, takes the first listed document out of its
    // list when asked, drops the file, reads it and clicks "Inserir na
    // tabela", keeping what was typed in the conflicts dialog.
    void lerEInserir(const QString& arquivo, bool tirarOPrimeiro)
    {
        auto j = donos();
        if (tirarOPrimeiro) {
            achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
            assentar();
        }
        soltarELer(j.get(), {arquivo});
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("zelMaisConflitosOk"), Qt::LeftButton);
            return d->result();
        };
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
        EXPECT_EQ(j->result(), QDialog::Accepted);
    }

    // The owner card titled with that name, in the drawing's cards.
    static Ficha* fichaDe(FichasDoDesenho& fichas, const QString& titulo)
    {
        for (Ficha& f : fichas.proprietarios)
            if (f.titulo == titulo)
                return &f;
        return nullptr;
    }

    // The documents of the drawing's owner card titled with that name.
    std::vector<QJsonObject> documentosDe(const QString& titulo) const
    {
        FichasDoDesenho fichas = lerFichas(host.desenho());
        const Ficha* ficha = fichaDe(fichas, titulo);
        EXPECT_NE(ficha, nullptr) << titulo.toStdString();
        std::vector<QJsonObject> documentos;
        for (const Documento& d : ficha ? ficha->documentos : std::vector<Documento>())
            documentos.push_back(d.paraJson());
        return documentos;
    }
};

// A document the card holds already does not enter it a second time from
// the wizard: neither one kept by the record cards' window with the same
// file, nor one an earlier run inserted, read again (free) after the
// engineer took it out of the list and dropped it back.
TEST_F(InsercaoDaAmostra, documentoQueAFichaJaTemNaoEntraDeNovo)
{
    const QString rg = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png");
    const QString jose = QStringLiteral("José Antônio Ribeiro");
    const struct
    {
        const char* caso;
        std::function<void()> antes;
        bool tirarDaLista;
    } casos[] = {
        {"guardado pela janela das fichas",
         [&] {
             FichasDoDesenho fichas = fichasAtualizadas(host.desenho());
             Ficha* ficha = fichaDe(fichas, jose);
             ASSERT_NE(ficha, nullptr);
             Documento rgNaFicha;
             rgNaFicha.id = QStringLiteral("das-fichas");
             rgNaFicha.tipo = TipoDoc::Rg;
             rgNaFicha.arquivo = rg;
             rgNaFicha.campos = {{"rg", "2.345.678"}};
             ficha->documentos = {rgNaFicha};
             gravarFichas(host.desenho(), fichas);
         },
         false},
        {"inserido numa rodada anterior", [&] { lerEInserir(rg, false); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(DadosNovos::pasta()).removeRecursively();
        c.antes();
        const std::vector<QJsonObject> antes = documentosDe(jose);
        ASSERT_EQ(antes.size(), 1u);
        const size_t pedidos = servico.pedidos().size();

        lerEInserir(rg, c.tirarDaLista);
        EXPECT_EQ(servico.pedidos().size(), pedidos + (c.tirarDaLista ? 0 : 1)); // read again free
        EXPECT_EQ(documentosDe(jose), antes);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
