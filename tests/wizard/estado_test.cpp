/*
 * Exercises what the wizard's two windows, owners' and neighbours', leave in the drawing's
 * "zelvarMais" block when cancelled, and what a window opened later takes back from it. Each
 * window keeps its cards and documents under keys of its own, and the shared "pendentes" list
 * carries a document from the window that received it to the one it belongs to. Most tests add
 * files, wait for their check, cancel, then look at the block or open another window on the same
 * drawing. The wait comes first because destinations are looked at only once the check is done.
 */
#include <QJsonDocument>
#include <QListWidget>

#include "ApoioAssistente.h"
#include "QuarvelDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Leaves through the button, as a user would; cancelling still writes the window's state to the
// block, so the tests use it as their way to save and close.
void cancelar(ZelvarMaisJanela* j)
{
    achar<QPushButton>(j, "zelMaisCancelar")->click();
}

TEST_F(Assistente, cancelarGravaSoAsChavesDaJanela)
{
    // What the neighbours' window would have left: the owners' window must hand both keys back
    // unchanged.
    const QJsonObject daOutra{{"confrontantes", QJsonObject{{"m0-1", QJsonObject{{"quantidade", 2}}}}},
                              {"docsConfrontantes", QJsonArray{QJsonObject{{"arquivo", "/v/t.pdf"}}}}};
    host.desenho()->gravarDados("zelvarMais", daOutra);
    auto j = donos();
    j->adicionarDocs({pasta.png("rg jose antonio ribeiro.png")});
    esperarVerificacao(j);
    cancelar(j.get());
    EXPECT_EQ(j->result(), QDialog::Rejected);
    const QJsonObject b = bloco();
    EXPECT_EQ(b.value("confrontantes"), daOutra.value("confrontantes"));
    EXPECT_EQ(b.value("docsConfrontantes"), daOutra.value("docsConfrontantes"));
    EXPECT_TRUE(b.value("proprietarios").toObject().contains("prop"));
    ASSERT_EQ(b.value("docsProprietarios").toArray().size(), 1);
    // The test names no box when adding the file, so this key is the window's own choice, stored
    // as text.
    EXPECT_EQ(b.value("docsProprietarios").toArray()[0].toObject().value("destino").toString(), "prop:0:id");
}

TEST_F(Assistente, semDesenhoNadaSeGuardaNemVolta)
{
    // Stored before the drawing is taken away, so a document coming back from it would show in the
    // new window's list.
    host.desenho()->gravarDados(
        "zelvarMais", QJsonObject{{"docsProprietarios", QJsonArray{QJsonObject{{"arquivo", pasta.png("rg.png")}}}}});
    host.definirDesenho(nullptr);
    auto j = janela(true, {});
    EXPECT_TRUE(j->vista().docs.empty());
    j->adicionarDocs({pasta.png("outro.png")});
    esperarVerificacao(j);
    cancelar(j.get()); // no crash, nothing to write to
    EXPECT_EQ(host.desenhoAtual(), nullptr);
}

// A document is in one place at a time: "pendentes" until the other window opens and is cancelled,
// then that window's own list.
TEST_F(Assistente, documentoDeUmaJanelaChegaNaOutraENaoVolta)
{
    const QString trecho = pasta.pdf("matricula trecho final sebastiao.pdf", 2);
    {
        auto j = donos();
        j->adicionarDocs({trecho});
        esperarVerificacao(j);
        EXPECT_EQ(j->documentoListado(trecho)->destino, Destino(Marca::Confrontantes));
        cancelar(j.get());
    }
    // "para" names the window that should receive the document; the sender keeps no copy in its
    // own list.
    QJsonArray pendentes = bloco().value("pendentes").toArray();
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes[0].toObject().value("para").toString(), "confrontantes");
    EXPECT_TRUE(bloco().value("docsProprietarios").toArray().isEmpty());

    {
        auto v = vizinhos();
        ASSERT_NE(v->documentoListado(trecho), nullptr);
        EXPECT_EQ(v->vista().recebidos, 1);
        EXPECT_EQ(achar<QLabel>(v.get(), "zelMaisEstado")->text(),
                  "1 documento(s) guardado(s) pela janela dos proprietários entraram na lista.");
        cancelar(v.get());
    }
    EXPECT_TRUE(bloco().value("pendentes").toArray().isEmpty());
    ASSERT_EQ(bloco().value("docsConfrontantes").toArray().size(), 1);

    // With "pendentes" emptied, the owners' window receives nothing, and its list shows one
    // placeholder row instead of none.
    auto j = donos();
    EXPECT_EQ(j->vista().recebidos, 0);
    EXPECT_EQ(j->documentoListado(trecho), nullptr);
    EXPECT_EQ(achar<QListWidget>(j.get(), "zelMaisPendentes")->item(0)->text(), "Nada guardado para a outra janela.");
}

TEST_F(Assistente, documentoDosVizinhosGuardadoParaOsProprietarios)
{
    const QString casamento = pasta.pdf("certidao de casamento.pdf", 2);
    {
        auto v = vizinhos();
        v->adicionarDocs({casamento});
        esperarVerificacao(v);
        // The sending window marks only the side it belongs to; the exact box, "prop:0:cas", is
        // settled when the owners' window takes it in.
        EXPECT_EQ(v->documentoListado(casamento)->destino, Destino(Marca::Proprietarios));
        assentar();
        EXPECT_EQ(achar<QListWidget>(v.get(), "zelMaisPendentes")->item(0)->text(),
                  "Certidão de casamento — certidao de casamento.pdf");
        cancelar(v.get());
    }
    auto j = donos();
    ASSERT_NE(j->documentoListado(casamento), nullptr);
    EXPECT_EQ(j->documentoListado(casamento)->destino, Destino::vaga("prop:0:cas"));
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisEstado")->text(),
              "1 documento(s) guardado(s) pela janela dos confrontantes entraram na lista.");
}

TEST_F(Assistente, reabrirMostraACaixaLidaSemLerDeNovo)
{
    const QString mat = pasta.pdf("matricula.pdf", 9);
    {
        auto j = donos();
        j->adicionarDocs({mat});
        esperarVerificacao(j);
        ASSERT_EQ(vagaPorChave(j->vista().cartoes, "prop:mat")->arquivos, QStringList{mat});
        // The reading is put straight into the records, so no service is needed. Box, document and
        // pending reading each hold their own part of it, and all three must come back.
        mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
            registrarLeitura(*vagaPorChave(r.cartoes, "prop:mat"), impressaoDosArquivos({mat}), {"certidão antiga"});
            r.cartoes[0].areaMatricula = "48,5 ha";
            r.docs[size_t(indiceDoDocumento(r.docs, mat))].situacao = SituacaoDoDoc::Lida;
            DocLido lido;
            lido.cartao = "prop";
            lido.arquivos = {mat};
            lido.campos = {{"matricula", "4.321"}};
            r.leituras.push_back(lido);
        });
        cancelar(j.get());
    }
    auto j = donos();
    const Vaga* v = vagaPorChave(j->vista().cartoes, "prop:mat");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->lida);
    EXPECT_EQ(v->arquivos, QStringList{mat});
    EXPECT_EQ(v->alertas, QStringList{"certidão antiga"});
    EXPECT_EQ(j->vista().cartoes[0].areaMatricula, "48,5 ha");
    // One box of the total was read; the total is counted from the cards, so the check holds if
    // their boxes change.
    EXPECT_TRUE(
        achar<QLabel>(j.get(), "zelMaisCabecalho")
            ->text()
            .startsWith(QStringLiteral("<b>Leituras: 1 de %1</b> &nbsp;").arg(vagasTotais(j->vista().cartoes))));
    // The reading not yet in the record cards survives the opening.
    ASSERT_EQ(j->vista().leituras.size(), 1u);
    EXPECT_EQ(j->vista().leituras[0].campos.value("matricula"), "4.321");
    EXPECT_EQ(j->vista().leituras[0].arquivos, QStringList{mat});
    EXPECT_EQ(j->situacaoDoc(*j->documentoListado(mat)), (SituacaoNaLista{NivelDaSituacao::Ok, "✓ lido"}));
}

TEST_F(Assistente, blocoDeTiposErradosAbreComoNovo)
{
    // The first block gives each key the wrong type; the second has the right containers with bad
    // items inside, such as a numeric "chave" and a file name that is an array.
    for (const char* json : {R"({"proprietarios": [], "docsProprietarios": {}, "pendentes": "x",
                                 "leiturasProprietarios": 3})",
                             R"({"proprietarios": {"prop": {"vagas": [1, "x", {"chave": 5}], "lidos": [7],
                                 "quantidade": -4}}, "docsProprietarios": [null, 1, {"arquivo": ["a"]}]})"}) {
        SCOPED_TRACE(json);
        host.desenho()->gravarDados("zelvarMais", QJsonDocument::fromJson(json).object());
        auto j = donos();
        // Neither the missing quantity of the first block nor the -4 of the second gets through:
        // both open with 3.
        EXPECT_EQ(j->vista().cartoes[0].quantidade, 3);
        EXPECT_TRUE(j->vista().docs.empty());
        EXPECT_TRUE(j->vista().leituras.empty());
        cancelar(j.get());
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
