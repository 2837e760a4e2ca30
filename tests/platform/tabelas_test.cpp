/*
 * Checks that a module's button in a host tool window can change the owners and boundary stretches
 * of the drawing. A click hands the dialog and the current rows, as JSON, to the registered
 * callback; the object it returns is applied to the drawing, and the tests read the result back
 * from there. Owners are replaced as a whole list, while stretches are merged one by one through
 * their index. Two tests also call the functions that apply an answer directly, with no window
 * involved.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "HostSimulado.h"
#include "TabelasDoHost.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// Matches both the shared object name and the visible text, and gives nullptr when no button fits,
// so tests can also use it to prove that a button is absent.
QPushButton* botaoDoModulo(QDialog* dialogo, const QString& texto)
{
    for (QPushButton* b : dialogo->findChildren<QPushButton*>("botaoModulo"))
        if (b->text() == texto)
            return b;
    return nullptr;
}

// The registered callback captures this, so the fixture has to stay at the address where it was
// built for as long as the host may call it.
struct Fixture
{
    HostSimulado host;
    QWidget* dialogoRecebido = nullptr;
    QJsonObject estadoRecebido;
    // Read at the moment of the click, so a test may set it after construction. Left alone it is
    // an empty object, an answer that carries no key.
    QJsonObject resposta;

    Fixture()
    {
        auto d = std::make_unique<DesenhoSimulado>();
        // One owner and two stretches: the row counts of 1 and 2 expected from the tables come
        // from here.
        d->definirProprietarios(QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "Antigo"}}}}});
        d->definirConfrontantes(QJsonArray{QJsonObject{{"indice", 0}, {"de", 1}, {"ate", 2}, {"nome", "A"}},
                                           QJsonObject{{"indice", 1}, {"de", 2}, {"ate", 3}, {"divisaTipo", 2}}});
        host.definirDesenho(std::move(d));
        auto acao = [this](QWidget* dialogo, const QJsonObject& estado) {
            dialogoRecebido = dialogo;
            estadoRecebido = estado;
            return resposta;
        };
        host.registrarBotaoNaFerramenta("inserirProprietarios", "Zelvar +", "dica dos proprietários", acao);
        host.registrarBotaoNaFerramenta("inserirConfrontantes", "Importar documentos...", "dica dos vizinhos", acao);
    }
};

TEST(TabelasDoHost, botoesDoModuloSoNaFerramentaDeles)
{
    Fixture f;
    QDialog* proprietarios = f.host.abrirFerramenta("inserirProprietarios");
    ASSERT_TRUE(proprietarios);
    EXPECT_TRUE(proprietarios->isVisible());
    EXPECT_TRUE(proprietarios->isWindow());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(proprietarios));
    QPushButton* botao = botaoDoModulo(proprietarios, "Zelvar +");
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isVisible());
    EXPECT_EQ(botao->toolTip(), "dica dos proprietários");
    EXPECT_FALSE(botaoDoModulo(proprietarios, "Importar documentos..."));
    EXPECT_EQ(proprietarios->findChild<QTableWidget*>()->rowCount(), 1);

    QDialog* confrontantes = f.host.abrirFerramenta("inserirConfrontantes");
    ASSERT_TRUE(confrontantes);
    EXPECT_TRUE(botaoDoModulo(confrontantes, "Importar documentos..."));
    EXPECT_FALSE(botaoDoModulo(confrontantes, "Zelvar +"));
    EXPECT_EQ(confrontantes->findChild<QTableWidget*>()->rowCount(), 2);

    EXPECT_EQ(f.host.abrirFerramenta("desconhecida"), nullptr);
}

TEST(TabelasDoHost, menuDoHostAbreAFerramenta)
{
    Fixture f;
    QAction* entrada = nullptr;
    // Texts are compared exactly, and menu() is followed only on the entry whose title matched.
    for (QAction* m : f.host.janelaPrincipal()->menuBar()->actions())
        if (m->text() == "Georreferenciamento")
            for (QAction* a : m->menu()->actions())
                if (a->text() == "Inserir Confrontantes")
                    entrada = a;
    ASSERT_TRUE(entrada);
    // Triggering the entry returns no dialog, so the new one is found as the visible top-level
    // dialog missing from this earlier list.
    const QWidgetList antes = QApplication::topLevelWidgets();
    entrada->trigger();
    QDialog* aberto = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && qobject_cast<QDialog*>(w) && w->isVisible())
            aberto = qobject_cast<QDialog*>(w);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(aberto->objectName(), "inserirConfrontantes");
    EXPECT_TRUE(botaoDoModulo(aberto, "Importar documentos..."));
}

TEST(TabelasDoHost, respostaDoModuloSubstituiOsProprietarios)
{
    Fixture f;
    const QJsonArray novos{QJsonObject{{"titular", QJsonObject{{"nome", "Novo 1"}}}, {"percentual", 50}},
                           QJsonObject{{"titular", QJsonObject{{"nome", "Novo 2"}}}, {"percentual", 50}}};
    f.resposta = QJsonObject{{"detentores", novos}};
    QDialog* dialogo = f.host.abrirFerramenta("inserirProprietarios");
    // click() runs the callback before it returns, so the checks below need no event loop.
    botaoDoModulo(dialogo, "Zelvar +")->click();
    EXPECT_EQ(f.dialogoRecebido, dialogo);
    // The callback sees the rows as they were before its own answer was applied, hence still the
    // old owner.
    EXPECT_EQ(f.estadoRecebido,
              (QJsonObject{{"detentores", QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "Antigo"}}}}}}}));
    EXPECT_EQ(f.host.desenho()->lerProprietarios(), novos);
    EXPECT_EQ(dialogo->findChild<QTableWidget*>()->rowCount(), 2);
}

TEST(TabelasDoHost, respostaDoModuloMescladaNosTrechosPeloIndice)
{
    Fixture f;
    // Out of order on purpose: index 1 comes first, so matching by position would swap the names.
    // Index 7 matches no stretch and adds none, so the drawing keeps two.
    f.resposta = QJsonObject{{"trechos", QJsonArray{QJsonObject{{"indice", 1}, {"nome", "Estrada"}},
                                                    QJsonObject{{"indice", 0}, {"cpf", "1; 2"}, {"nome", "A; B"}},
                                                    QJsonObject{{"indice", 7}, {"nome", "sem trecho"}}}}};
    QDialog* dialogo = f.host.abrirFerramenta("inserirConfrontantes");
    botaoDoModulo(dialogo, "Importar documentos...")->click();
    EXPECT_EQ(f.estadoRecebido.value("trechos").toArray().size(), 2);
    const QJsonArray trechos = f.host.desenho()->lerConfrontantes();
    ASSERT_EQ(trechos.size(), 2);
    // Fields in the answer overwrite or extend the stretch, and those it leaves out survive: "A"
    // becomes "A; B", cpf is added, de and ate stay.
    EXPECT_EQ(trechos.at(0).toObject(),
              (QJsonObject{{"indice", 0}, {"de", 1}, {"ate", 2}, {"nome", "A; B"}, {"cpf", "1; 2"}}));
    EXPECT_EQ(trechos.at(1).toObject(),
              (QJsonObject{{"indice", 1}, {"de", 2}, {"ate", 3}, {"divisaTipo", 2}, {"nome", "Estrada"}}));
}

TEST(TabelasDoHost, respostaVaziaOuSemALinhaNaoMudaNada)
{
    const QJsonArray donos{QJsonObject{{"titular", QJsonObject{{"nome", "A"}}}}};
    const QJsonArray trechos{QJsonObject{{"indice", 0}, {"nome", "A"}}};
    struct Caso
    {
        const char* oQue;
        QJsonObject resposta;
    };
    // Each case goes through both functions. In the second, the empty stretch list has nothing to
    // merge, so unlike an empty owners list it removes no row.
    const Caso casos[] = {
        {"vazia", QJsonObject()},
        {"só com a chave da outra tabela", QJsonObject{{"trechos", QJsonArray()}, {"x", 1}}},
        {"com a chave de tipo errado", QJsonObject{{"detentores", "A"}, {"trechos", "B"}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(proprietariosAposResposta(donos, c.resposta), donos) << c.oQue;
        EXPECT_EQ(confrontantesAposResposta(trechos, c.resposta), trechos) << c.oQue;
    }
    // An empty owners list is an answer: the module removed every owner.
    EXPECT_TRUE(proprietariosAposResposta(donos, QJsonObject{{"detentores", QJsonArray()}}).isEmpty());

    // The same rule through the window: the fixture's untouched answer is empty, so the click
    // leaves the owners as they were.
    Fixture f;
    QDialog* dialogo = f.host.abrirFerramenta("inserirProprietarios");
    const QJsonArray antes = f.host.desenho()->lerProprietarios();
    botaoDoModulo(dialogo, "Zelvar +")->click();
    EXPECT_EQ(f.host.desenho()->lerProprietarios(), antes);
}

TEST(TabelasDoHost, trechosSemIndiceRecebemPelaPosicao)
{
    const QJsonArray trechos{QJsonObject{{"nome", "A"}}, QJsonObject{{"nome", "B"}}};
    // Starts at a value no count can have, so the final check proves that the function wrote to
    // it.
    int ignorados = -1;
    const QJsonArray depois =
        confrontantesAposResposta(trechos,
                                  QJsonObject{{"trechos", QJsonArray{QJsonObject{{"indice", 1}, {"cns", "025478"}},
                                                                     QJsonObject{{"nome", "sem indice"}}}}},
                                  &ignorados);
    // The answer item without an index is not taken as index 0, which would have renamed this
    // stretch; nor does an unmatched stretch gain an index.
    EXPECT_EQ(depois.at(0).toObject(), (QJsonObject{{"nome", "A"}}));
    // This stretch has no index of its own, so its position, 1, is what matched; the index then
    // arrives with the merged fields.
    EXPECT_EQ(depois.at(1).toObject(), (QJsonObject{{"nome", "B"}, {"indice", 1}, {"cns", "025478"}}));
    EXPECT_EQ(ignorados, 1);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
