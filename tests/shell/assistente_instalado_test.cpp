// The wizard as the installed module offers it: the host's table buttons,
// the close box of the window they open, and the tools that reach the
// automatic face.

#include <QDialog>
#include <QPointer>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioGestos.h"
#include "QuarvelDesenho.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Runs the installation against host versions 13, 14 and 15, so both sides of the boundary are
// checked: 13 must get no button at all, while 14 and 15 must get the same four.
TEST_F(Assistente, botaoZelvarMaisNasDuasTabelasDaVersaoQuatorzeEmDiante)
{
    for (int versao : {13, 14, 15}) {
        SCOPED_TRACE(versao);
        // A new host for each version keeps the buttons of one pass out of the list compared in
        // the next.
        HostSimulado h;
        // The version has to be set before the module is installed, because the expected buttons
        // depend on it.
        h.definirVersaoApi(versao);
        instalar(&h, ligacoesDoModulo());
        QStringList botoes;
        for (const HostSimulado::Botao& b : h.botoes())
            botoes << b.ferramenta + "/" + b.texto;
        if (versao < 14) {
            EXPECT_TRUE(botoes.isEmpty());
            continue;
        }
        // The order matters as well as the content: the tips below are looked up by position, 0
        // and 1 for "Zelvar +", 2 and 3 for the import buttons, owners first in each pair. The
        // assertion ends the test on a mismatch, so those indexes are never out of range.
        ASSERT_EQ(botoes, (QStringList{"inserirProprietarios/Zelvar +", "inserirConfrontantes/Zelvar +",
                                       "inserirProprietarios/Importar documentos...",
                                       "inserirConfrontantes/Importar documentos..."}));
        EXPECT_EQ(h.botoes()[0].dica, "Quarvel Zelvar — arraste a matrícula e o RG, RG+CPF ou CNH de cada "
                                      "proprietário; a IA lê e preenche a tabela");
        EXPECT_EQ(h.botoes()[1].dica, "Quarvel Zelvar — um cartão por confrontante: trecho final da matrícula e o RG, "
                                      "RG+CPF ou CNH de cada dono; a IA lê e preenche os trechos");
        EXPECT_EQ(h.botoes()[2].dica, "Quarvel Zelvar — arraste os documentos dos proprietários; o Quarvel identifica "
                                      "cada um, lê e preenche a tabela");
        EXPECT_EQ(h.botoes()[3].dica, "Quarvel Zelvar — arraste os documentos dos vizinhos; o Quarvel identifica, liga "
                                      "cada um ao trecho e preenche");
    }
}

TEST_F(Assistente, fecharATabelaDoHostNaoMudaNada)
{
    instalar(&host, ligacoesDoModulo());
    QPointer<QDialog> tabela = host.abrirFerramenta("inserirProprietarios");
    ASSERT_TRUE(tabela);
    QPushButton* zelvarMais = Gestos::botaoComTexto<QPushButton>(tabela, "Zelvar +");
    ASSERT_NE(zelvarMais, nullptr);
    const QJsonArray antes = host.desenho()->lerProprietarios();
    QString titulo;
    QObject* pai = nullptr;
    // Stands in for the modal run: it notes the title and parent while the window exists, then
    // rejects it. The checks after the click rely on this having run before click() returns.
    host.conduzirDialogo = [&](QDialog* d) {
        titulo = d->windowTitle();
        pai = d->parent();
        d->reject(); // the close box
        return 0;
    };
    zelvarMais->click();
    EXPECT_EQ(titulo, "Zelvar + · documentos dos proprietários");
    EXPECT_EQ(pai, tabela.data());
    // The arrays compare by value, so a change to any field of any owner row would fail here.
    EXPECT_EQ(host.desenho()->lerProprietarios(), antes);
    // The close box keeps what the last save point wrote: nothing yet.
    EXPECT_TRUE(bloco().isEmpty());
    // The window is gone with the run.
    EXPECT_TRUE(tabela->findChildren<ZelvarMaisJanela*>().isEmpty());
    delete tabela.data();
}

// The tools IMPPROP and IMPCONF open the host's table and press its
// "Importar documentos..." button: the automatic face comes up.
TEST_F(Assistente, ferramentasDoMenuChegamAFaceAutomatica)
{
    const struct
    {
        const char* comando;
        const char* titulo;
    } casos[] = {{"IMPPROP", "Importar Proprietários — Quarvel Zelvar"},
                 {"IMPCONF", "Importar Confrontantes — Quarvel Zelvar"}};
    for (const auto& c : casos) {
        HostSimulado h;
        h.definirDesenho(DesenhoSimulado::amostra());
        QString nome;
        // Returns at once without pressing anything, so only the name of the window that came up
        // is recorded.
        h.conduzirDialogo = [&nome](QDialog* d) {
            nome = d->objectName();
            return 0;
        };
        instalar(&h, ligacoesDoModulo());
        ASSERT_TRUE(h.executarComando(c.comando));
        // The command may return before the window is run, so events are processed for up to 5
        // seconds until the host logs the call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !h.chamadasDe("executarDialogo").isEmpty(); }, 5000)) << c.comando;
        EXPECT_EQ(h.chamadasDe("executarDialogo")[0].argumentos, QStringList{QString::fromUtf8(c.titulo)});
        EXPECT_EQ(nome, "zelImportarDialog");
        // Dialogs still open at the top level are closed before this pass's host goes out of
        // scope, so the next command starts without them.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                w->close();
        assentar();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
