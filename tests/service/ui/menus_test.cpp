#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioEsperar.h"
#include "HostSimulado.h"
#include "service/ui/ZelvarUi.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

QMenu* menuDoHost(HostSimulado& host, const QString& titulo)
{
    for (QAction* a : host.janelaPrincipal()->menuBar()->actions())
        if (a->text() == titulo)
            return a->menu();
    return nullptr;
}

// The stand-in host's menus, with the odd entries a real host or the module
// itself shows next to its own.
class MenusDoHost : public ::testing::Test
{
protected:
    HostSimulado host;
    int disparos = 0;
    QString ultimo; // object name of the last entry triggered

    void SetUp() override
    {
        QMenu* ferramentas = menuDoHost(host, "Ferramentas");
        ASSERT_NE(ferramentas, nullptr);
        entrada(ferramentas, "Gerar Tabela", "gerarTabela");

        QMenu* testes = host.janelaPrincipal()->menuBar()->addMenu("&Testes");
        entrada(testes, "&Relatório de Áreas...", "relatorio");
        entrada(testes, "Exportar Memorial\u2026", "exportar");
        testes->addSeparator();
        entrada(testes, "Inserir2", "inserir2");
        QMenu* sub = testes->addMenu("Submenu");
        entrada(sub, "Item do Submenu", "itemDoSubmenu");
        entrada(testes, "Oculta", "oculta")->setVisible(false);
        entrada(testes, "Desativada", "desativada")->setEnabled(false);

        QMenu* zelvar = host.criarMenu("Zelvar");
        entrada(zelvar, "Pendentes de Conferir (3)", "pendentes");
    }

    QAction* entrada(QMenu* menu, const QString& texto, const QString& nome)
    {
        QAction* a = menu->addAction(texto);
        a->setObjectName(nome);
        QObject::connect(a, &QAction::triggered, a, [this, nome] {
            ++disparos;
            ultimo = nome;
        });
        return a;
    }

    // The entry the path leads to, told by the one it triggers: one of the
    // test's own, or one of the host's, which the host notes as "menu".
    QString disparada(const QString& caminho)
    {
        const int antes = disparos + int(host.chamadasDe("menu").size());
        ultimo.clear();
        if (!abrirMenuDoQuarvel(&host, caminho))
            return "nenhuma";
        const auto feitos = [&] { return disparos + int(host.chamadasDe("menu").size()); };
        EXPECT_EQ(feitos(), antes) << "o disparo espera a volta ao laço de eventos";
        if (!QTest::qWaitFor([&] { return feitos() > antes; }, 1000))
            return "nada disparado";
        return ultimo.isEmpty() ? "do host" : ultimo;
    }
};

TEST_F(MenusDoHost, caminhoEncontraAEntradaComoOHostAMostra)
{
    const struct
    {
        const char* caminho;
        const char* entrada;
    } casos[] = {
        // "&", "...", "…" and a trailing count are not part of the title.
        {"Testes › Relatório de Áreas", "relatorio"},
        {"Testes \u203A Exportar Memorial", "exportar"},
        {"Zelvar › Pendentes de Conferir", "pendentes"},
        {"testes›RELATORIO DE AREAS", "relatorio"},
        // The exact title wins over an earlier one that starts with it ...
        {"Ferramentas › Gerar Tabela", "gerarTabela"},
        // ... and a prefix needs a blank after it.
        {"Ferramentas › Gerar", "do host"},
        {"Testes › Inserir", "nenhuma"},
        {"Testes › Submenu › Item do Submenu", "itemDoSubmenu"},
        {"Testes › Submenu › Item", "itemDoSubmenu"},
        // A submenu is no tool, and a tool leads nowhere further.
        {"Testes › Submenu", "nenhuma"},
        {"Testes › Relatório de Áreas › Outra", "nenhuma"},
        {"Testes", "nenhuma"},
        // Empty parts go; a part of blanks does not.
        {"Testes ›› Relatório de Áreas ›", "relatorio"},
        {"Testes › › Relatório de Áreas", "nenhuma"},
        {"", "nenhuma"},
        {"›", "nenhuma"},
        {"Nada › Relatório de Áreas", "nenhuma"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(disparada(QString::fromUtf8(c.caminho)), c.entrada) << c.caminho;
}

TEST_F(MenusDoHost, semAEntradaExataOPrefixoAchaAPrimeira)
{
    QMenu* ferramentas = menuDoHost(host, "Ferramentas");
    for (QAction* a : ferramentas->actions())
        if (a->objectName() == "gerarTabela")
            ferramentas->removeAction(a);
    EXPECT_EQ(disparada("Ferramentas › Gerar Tabela"), "do host");
    EXPECT_EQ(host.chamadasDe("menu").last().argumentos, QStringList{"Ferramentas \u203A Gerar Tabela de Coordenadas"});
}

TEST_F(MenusDoHost, existeSoParaEntradaVisivelAbrirSoParaHabilitada)
{
    const struct
    {
        const char* caminho;
        bool existe;
        bool abre;
    } casos[] = {
        {"Testes › Relatório de Áreas", true, true},
        // Qt disables an action while it is hidden, so a hidden entry is
        // never triggered either.
        {"Testes › Oculta", false, false},
        {"Testes › Desativada", true, false},
        {"Testes › Submenu", false, false},
        {"Georreferenciamento › Inserir Proprietários", true, true},
    };
    for (const auto& c : casos) {
        const QString caminho = QString::fromUtf8(c.caminho);
        EXPECT_EQ(existeMenuDoQuarvel(&host, caminho), c.existe) << c.caminho;
        EXPECT_EQ(disparada(caminho) != "nenhuma", c.abre) << c.caminho;
    }
}

TEST_F(MenusDoHost, indisponivelAvisaComOCaminhoComoFoiEscrito)
{
    const QStringList caminhos = {"Testes ›Desativada ", "testes › submenu", "Georreferenciamento › Relatório"};
    for (const QString& caminho : caminhos)
        EXPECT_FALSE(abrirMenuDoQuarvel(&host, caminho));
    QStringList esperadas;
    for (const QString& caminho : caminhos)
        esperadas << "Zelvar \u2014 \"" + caminho + "\" não está disponível agora.";
    EXPECT_EQ(host.mensagens(), esperadas);
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(disparos, 0);
}

TEST_F(MenusDoHost, entradaApagadaAntesDaVezNaoDisparaNada)
{
    QMenu* testes = menuDoHost(host, "&Testes");
    QAction* relatorio = testes->findChild<QAction*>("relatorio");
    ASSERT_TRUE(abrirMenuDoQuarvel(&host, "Testes › Relatório de Áreas"));
    delete relatorio;
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(disparos, 0);
}

TEST_F(MenusDoHost, entradaDoHostAbreSuaFerramenta)
{
    ASSERT_TRUE(abrirMenuDoQuarvel(&host, "Georreferenciamento › Inserir Confrontantes"));
    EXPECT_TRUE(host.chamadasDe("menu").isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.chamadasDe("menu").isEmpty(); }, 1000));
    EXPECT_EQ(host.chamadasDe("menu").value(0).argumentos,
              QStringList{"Georreferenciamento \u203A Inserir Confrontantes"});
}

// A host whose main window is missing or has no menu bar.
class HostSemMenus : public HostSimulado
{
public:
    QMainWindow* janela = nullptr;
    QMainWindow* janelaPrincipal() const override { return janela; }
};

TEST(MenusSemBarra, semHostJanelaOuBarraNenhumCaminhoExiste)
{
    const QString caminho = "Georreferenciamento › Inserir Proprietários";
    EXPECT_FALSE(existeMenuDoQuarvel(nullptr, caminho));
    EXPECT_FALSE(abrirMenuDoQuarvel(nullptr, caminho));

    HostSemMenus host;
    EXPECT_FALSE(existeMenuDoQuarvel(&host, caminho));
    EXPECT_FALSE(abrirMenuDoQuarvel(&host, caminho));

    QMainWindow semBarra;
    host.janela = &semBarra;
    EXPECT_FALSE(existeMenuDoQuarvel(&host, caminho));
    EXPECT_FALSE(abrirMenuDoQuarvel(&host, caminho));
    EXPECT_EQ(semBarra.menuWidget(), nullptr) << "a busca não cria barra de menus";
    EXPECT_EQ(host.mensagens().size(), 2);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
