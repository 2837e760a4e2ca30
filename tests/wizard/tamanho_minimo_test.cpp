// Both faces at their smallest size, full of what an engineer drops: every
// column of the documents shows, every card fits its panel.

#include <QScrollArea>

#include "ApoioAssistente.h"
#include "ApoioSemAperto.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class TamanhoMinimo : public Assistente
{
protected:
    // The owners' documents as they arrive, the deed already read, so that
    // its box tells how to swap it; the sample's first owner is married,
    // so the card has its marriage row.
    std::unique_ptr<ZelvarMaisJanela> cheia(bool importar)
    {
        const QStringList arquivos = documentos();
        auto j = janela(true, tabelaDosDonos(), importar);
        mostrarNoMinimo(j.get());
        j->adicionarDocs(arquivos);
        esperarVerificacao(j);
        assentar();
        return j;
    }

    // Every column but the file name as wide as it needs, nothing to
    // scroll sideways, the file name elided with its path in the tool tip.
    static void semColunasEscondidas(ZelvarMaisJanela* j, QTableWidget* tabela, const QMap<int, int>& tetos = {})
    {
        ASSERT_EQ(tabela->rowCount(), 5);
        EXPECT_FALSE(rolaNaHorizontal(tabela));
        EXPECT_EQ(colunasApertadas(tabela, {0}, tetos), QStringList());
        EXPECT_EQ(tabela->textElideMode(), Qt::ElideMiddle);
        EXPECT_EQ(tabela->item(0, 0)->toolTip(), QDir::toNativeSeparators(j->vista().docs[0].arquivo));
    }

private:
    QStringList documentos()
    {
        const QString mat = pasta.pdf("documentos do cliente/matricula inteira 23456 - cartorio de registro.pdf", 7);
        host.desenho()->gravarDados(
            "zelvarMais",
            QJsonObject{
                {"proprietarios",
                 QJsonObject{{"prop", QJsonObject{{"quantidade", 3},
                                                  {"vagas", QJsonArray{QJsonObject{{"chave", "prop:mat"},
                                                                                   {"tipo", 0},
                                                                                   {"arquivos", QJsonArray{mat}},
                                                                                   {"hash", "h"},
                                                                                   {"lida", true},
                                                                                   {"trocas", 0}}}}}}}}});
        return {pasta.png("documentos do cliente/rg jose antonio ribeiro.png"),
                pasta.pdf("documentos do cliente/certidao de casamento jose e maria.pdf", 2),
                pasta.jpg("documentos do cliente/cnh ana beatriz ribeiro costa.jpg"),
                pasta.jpg("documentos do cliente/WhatsApp Image 2024-03-18 at 10.42.17.jpg"),
                pasta.pdf("documentos do cliente/ccir 2024.pdf", 1)};
    }
};

TEST_F(TamanhoMinimo, faceDosCartoesMostraTodasAsColunasECartoes)
{
    auto j = cheia(false);
    ASSERT_EQ(j->size(), QSize(980, 640));
    // The kind and the destination keep their caps.
    semColunasEscondidas(j.get(), achar<QTableWidget>(j.get(), "zelMaisDocs"), {{1, 150}, {2, 190}});
    auto* cartoes = achar<QScrollArea>(j.get(), "zelMaisCartoes");
    EXPECT_FALSE(rolaNaHorizontal(cartoes));
    EXPECT_EQ(foraDaVista(cartoes), QStringList());
    EXPECT_TRUE(achar<QWidget>(j.get(), "zelMaisCasamento_prop_0")->isVisible());
}

TEST_F(TamanhoMinimo, faceAutomaticaMostraTodasAsColunas)
{
    auto j = cheia(true);
    ASSERT_EQ(j->size(), QSize(640, 480));
    semColunasEscondidas(j.get(), achar<QTableWidget>(j.get(), "zelImportarTabela"));
}

// The neighbours' cards, one with a check box that does not wrap, fit too.
TEST_F(TamanhoMinimo, cartoesDosConfrontantesCabem)
{
    auto j = vizinhos();
    mostrarNoMinimo(j.get());
    auto* cartoes = achar<QScrollArea>(j.get(), "zelMaisCartoes");
    EXPECT_FALSE(rolaNaHorizontal(cartoes));
    EXPECT_EQ(foraDaVista(cartoes), QStringList());
    EXPECT_FALSE(rolaNaHorizontal(achar<QTableWidget>(j.get(), "zelMaisDocs")));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
