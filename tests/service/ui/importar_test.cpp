#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ApoioEsperar.h"
#include "HostSimulado.h"
#include "service/ui/ZelvarUi.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

const QString kProprietarios = "Georreferenciamento \u203A Inserir Proprietários";

// The stand-in host's tables with two module buttons each: the import button
// and, before it, one whose text lacks the final dots, which must never be
// pressed. Every press is noted with its dialog and moment.
class ImportarNaTabela : public ::testing::Test
{
protected:
    struct Clique
    {
        QPointer<QWidget> dialogo;
        QString ferramenta;
        QString texto;
        int buscasAntes = 0; // the searches counted when it came
    };

    HostSimulado host;
    std::vector<Clique> cliques;
    int buscas = 0; // ticks of the search timer, for a test that counts them

    void SetUp() override
    {
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        for (const QString ferramenta : {"inserirProprietarios", "inserirConfrontantes"})
            for (const QString texto : {"Importar documentos", "Importar documentos..."})
                host.registrarBotaoNaFerramenta(ferramenta, texto, "",
                                                [this, ferramenta, texto](QWidget* dialogo, const QJsonObject&) {
                                                    cliques.push_back({dialogo, ferramenta, texto, buscas});
                                                    return QJsonObject();
                                                });
    }

    QTimer* espera() { return host.janelaPrincipal()->findChild<QTimer*>("zelEsperaDaTabela"); }

    static int dialogosVisiveis()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QDialog*>(w) && w->isVisible();
        return n;
    }
};

TEST_F(ImportarNaTabela, cadaFerramentaAbreSuaTabelaEApertaOBotaoUmaVez)
{
    const struct
    {
        std::function<void(QuarvelHost*)> abrir;
        const char* ferramenta;
    } casos[] = {{abrirImportarProprietarios, "inserirProprietarios"},
                 {abrirImportarConfrontantes, "inserirConfrontantes"}};
    for (const auto& c : casos) {
        cliques.clear();
        c.abrir(&host);
        QPointer<QTimer> timer = espera();
        ASSERT_TRUE(timer) << c.ferramenta;
        buscas = 0;
        QObject::connect(timer, &QTimer::timeout, timer, [this] { ++buscas; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cliques.empty(); }, 5000)) << c.ferramenta;
        EXPECT_EQ(cliques[0].ferramenta, c.ferramenta);
        EXPECT_EQ(cliques[0].texto, "Importar documentos...");
        ASSERT_TRUE(cliques[0].dialogo);
        EXPECT_EQ(cliques[0].dialogo->objectName(), c.ferramenta);
        // Found by a search of the timer, not at the start, and pressed
        // after that search was over (its slot runs before this counter's).
        EXPECT_GE(cliques[0].buscasAntes, 1);
        EXPECT_EQ(cliques[0].buscasAntes, buscas);
        // The search is over once its timer is gone: no later search, no
        // second press.
        ASSERT_TRUE(esperarAte([&] { return timer.isNull(); }, 5000)) << c.ferramenta;
        ASSERT_TRUE(esperarOQueFoiPostado());
        EXPECT_EQ(cliques.size(), 1u) << c.ferramenta;
        EXPECT_EQ(espera(), nullptr);
        cliques[0].dialogo->close();
    }
    EXPECT_EQ(host.chamadasDe("menu").size(), 2);
}

TEST_F(ImportarNaTabela, ritmoPadraoBuscaACada250msPorTresMinutos)
{
    const RitmoDaImportacao ritmo;
    EXPECT_EQ(ritmo.intervaloMs, 250);
    EXPECT_EQ(ritmo.buscas, 720);
    EXPECT_EQ(ritmo.atrasoDoCliqueMs, 150);
}

TEST_F(ImportarNaTabela, dialogoJaAbertoAntesNuncaEApertado)
{
    QPointer<QDialog> velho = host.abrirFerramenta("inserirProprietarios");
    ASSERT_TRUE(velho && velho->isVisible());

    abrirGeoEImportar(&host, kProprietarios, {5, 720, 150});
    QPointer<QTimer> timer = espera();
    ASSERT_TRUE(timer);
    QObject::connect(timer, &QTimer::timeout, timer, [this] { ++buscas; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return !cliques.empty(); }, 3000));
    const int buscasAteAchar = buscas;
    // Found, the search ends: its timer goes, and with it every later search.
    ASSERT_TRUE(esperarAte([&] { return timer.isNull(); }, 5000));
    ASSERT_TRUE(esperarOQueFoiPostado());
    ASSERT_EQ(cliques.size(), 1u);
    EXPECT_NE(cliques[0].dialogo, velho.data());
    EXPECT_EQ(cliques[0].texto, "Importar documentos...");
    EXPECT_EQ(cliques[0].buscasAntes, buscas) << "o clique vem depois da busca que achou o botão, não dentro dela";
    EXPECT_EQ(buscas, buscasAteAchar) << "achado o botão, a busca para";
    EXPECT_FALSE(timer);
    EXPECT_TRUE(velho && velho->isVisible());
}

// The host's entry opens no table; the test itself opens one after the search
// of tick abrirNaBusca (0: never). Returns the number of ticks and presses.
struct FimDaBusca
{
    int ticks = 0;
    int cliques = 0;
    bool timerApagado = false;
};

FimDaBusca buscarAte(int abrirNaBusca)
{
    HostSimulado host;
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    FimDaBusca fim;
    host.registrarBotaoNaFerramenta("inserirProprietarios", "Importar documentos...", "",
                                    [&fim](QWidget*, const QJsonObject&) {
                                        ++fim.cliques;
                                        return QJsonObject();
                                    });
    abrirGeoEImportar(&host, "Georreferenciamento › Memorial Descritivo", {0, 720, 10});
    QPointer<QTimer> timer = host.janelaPrincipal()->findChild<QTimer*>("zelEsperaDaTabela");
    if (!timer)
        return fim;
    // Connected after the tool's own handler: runs after that tick's search.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (++fim.ticks == abrirNaBusca)
            host.abrirFerramenta("inserirProprietarios");
    });
    // A plain event loop: qWaitFor would sleep between passes.
    QEventLoop laco;
    QObject::connect(timer, &QObject::destroyed, &laco, &QEventLoop::quit);
    QTimer::singleShot(60000, &laco, &QEventLoop::quit);
    laco.exec();
    fim.timerApagado = timer.isNull();
    QTest::qWait(50);
    EXPECT_TRUE(host.mensagens().isEmpty()) << "a busca termina em silêncio";
    return fim;
}

TEST(ImportarNaTabelaSemBotao, buscaDesisteDepoisDe720Buscas)
{
    const FimDaBusca nunca = buscarAte(0);
    EXPECT_TRUE(nunca.timerApagado);
    EXPECT_EQ(nunca.ticks, 721);
    EXPECT_EQ(nunca.cliques, 0);

    const FimDaBusca naUltima = buscarAte(719);
    EXPECT_EQ(naUltima.ticks, 720);
    EXPECT_EQ(naUltima.cliques, 1);

    const FimDaBusca tarde = buscarAte(720);
    EXPECT_EQ(tarde.ticks, 721);
    EXPECT_EQ(tarde.cliques, 0);
}

TEST_F(ImportarNaTabela, semDesenhoAvisaENaoAbreNada)
{
    host.definirDesenho(nullptr);
    const int antes = dialogosVisiveis();
    abrirImportarProprietarios(&host);
    abrirImportarConfrontantes(&host);
    const auto avisos = host.chamadasDe("informar");
    ASSERT_EQ(avisos.size(), 2);
    for (const auto& aviso : avisos)
        EXPECT_EQ(aviso.argumentos, (QStringList{"Importar documentos", "Abra o desenho do imóvel primeiro."}));
    EXPECT_EQ(espera(), nullptr);
    // A menu entry fires after the call returns, on a later pass of the loop.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(host.chamadasDe("menu").isEmpty());
    EXPECT_EQ(dialogosVisiveis(), antes);
}

TEST_F(ImportarNaTabela, caminhoAusenteAvisaENaoEspera)
{
    abrirGeoEImportar(&host, "Georreferenciamento › Inserir Vizinhos");
    EXPECT_EQ(host.mensagens(),
              QStringList{"Zelvar \u2014 \"Georreferenciamento \u203A Inserir Vizinhos\" não está disponível agora."});
    EXPECT_EQ(espera(), nullptr);
    abrirGeoEImportar(nullptr, kProprietarios);
    EXPECT_EQ(espera(), nullptr);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
