#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioDemo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

const QString kParede = QStringLiteral(QUARVEL_AMOSTRAS "/sitio-recanto-parede.json");
const QSize kSemLimite(100000, 100000);

// The demo, run as a person runs it without a screen, pictures the window a
// typed command opens (after the clicks asked for), in either theme of the
// host, each run in a data folder of its own: the picture is never smaller
// than the window's least size, nor larger than its greatest.
TEST(DemoCapturas, cadaComandoDaAImagemDaJanelaQueAbriu)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        QStringList argumentos;
        QSize minimo;
        QSize maximo;
    } casos[] = {
        {{"--tema", "claro", "--comando", "ZELCONFIG"}, QSize(620, 300), kSemLimite},
        {{"--tema", "escuro", "--comando", "PENDENTES"}, QSize(820, 480), QSize(820, 480)},
        {{"--tema", "claro", "--comando", "EXPLICARSIGEF"}, QSize(860, 720), QSize(860, 720)},
        {{"--tema", "escuro", "--comando", "DOCPROP"}, QSize(1100, 720), QSize(1100, 720)},
        {{"--tema", "claro", "--comando", "DOCCONF"}, QSize(1100, 720), QSize(1100, 720)},
        {{"--tema", "escuro", "--comando", "CADASTRO"}, QSize(1040, 640), kSemLimite},
        {{"--tema", "claro", "--comando", "DOCUMENTOS"}, QSize(980, 600), kSemLimite},
        {{"--comando", "CONFERIR"}, QSize(1180, 760), kSemLimite},
        {{"--comando", "EXIGENCIAS"}, QSize(860, 520), kSemLimite},
        {{"--comando", "DEVOLUTIVA"}, QSize(1300, 780), QSize(1300, 780)},
        // A tab clicked by its title.
        {{"--comando", "DEVOLUTIVA", "--clicar", "2 · Exigências e providências"}, QSize(1300, 780), QSize(1300, 780)},
        // The wizard the host's table opens, not the table.
        {{"--comando", "IMPPROP"}, QSize(860, 640), QSize(860, 640)},
        {{"--comando", "RECONSTITUIR"}, QSize(1020, 700), QSize(1020, 700)},
        // The region profiles at their own size, which their contents fit.
        {{"--comando", "PERFILREGIAO"}, QSize(860, 560), QSize(860, 560)},
        // No command: the host's main window.
        {{}, QSize(1280, 800), QSize(1280, 800)},
        // The boundary check's sample wall: the command and two clicks.
        {{"--desenho", kParede, "--comando", "CONFPAREDE", "--clicar", "zelParedeConferir", "--clicar",
          "zelParedeDestacar"},
         QSize(1060, 720),
         QSize(1060, 720)},
        // Rows clicked by NOME:LINHA, then a button that opens a question
        // (the first owner's address): the picture is of the question, taken
        // inside its own event loop, as wide as the address and not the
        // 1100 x 720 window.
        {{"--comando", "DOCPROP", "--clicar", "zelDocFichas:1", "--clicar", "zelDocDados:14", "--clicar",
          "zelDocDigitar"},
         QSize(301, 1),
         QSize(100000, 199)},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const QString imagem = pasta.filePath(QString("captura%1.png").arg(n));
        const SaidaDaDemo s =
            rodarDemo(c.argumentos + QStringList{"--captura", imagem}, pasta.filePath(QString("dados%1").arg(n++)));
        EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
        const QSize tamanho = tamanhoDaImagem(imagem);
        ASSERT_TRUE(tamanho.isValid());
        EXPECT_GE(tamanho.width(), c.minimo.width());
        EXPECT_GE(tamanho.height(), c.minimo.height());
        EXPECT_LE(tamanho.width(), c.maximo.width());
        EXPECT_LE(tamanho.height(), c.maximo.height());
    }
}

// A theme, command, row or button the demo does not have ends it with its
// name, and no picture.
TEST(DemoCapturas, oQueNaoHaEncerraComSeuNome)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        QStringList argumentos;
        const char* nome;
    } casos[] = {
        {{"--tema", "azul"}, "azul"},
        {{"--comando", "NAOEXISTE"}, "NAOEXISTE"},
        {{"--comando", "DOCPROP", "--clicar", "zelDocFichas:40"}, "zelDocFichas:40"},
        {{"--desenho", kParede, "--comando", "CONFPAREDE", "--clicar", "naoExiste"}, "naoExiste"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString imagem = pasta.filePath("captura.png");
        const SaidaDaDemo s = rodarDemo(c.argumentos + QStringList{"--captura", imagem}, pasta.filePath("dados"));
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.erros.contains(c.nome)) << s.erros.toStdString();
        EXPECT_FALSE(QFile::exists(imagem));
    }
}

// Run as the README runs it (QT_QPA_PLATFORM=offscreen and nothing more),
// the demo opens on a laptop's screen, 1366 × 728 once its task bar is
// taken: the host's window is cut to it. ZELVAR_TELA names another screen.
TEST(DemoCapturas, semTelaAbreNaTelaDoNotebook)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char* tela;
        QSize janela; // the host's main window
    } casos[] = {{"", QSize(1280, 728)}, {"1920x1080", QSize(1280, 800)}, {"1024x600", QSize(1024, 600)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        const QString imagem = pasta.filePath(QString("principal-%1.png").arg(c.tela));
        const SaidaDaDemo s = rodarDemo({"--captura", imagem}, pasta.filePath("dados"),
                                        {{"QT_QPA_PLATFORM", "offscreen"}, {"ZELVAR_TELA", c.tela}});
        EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
        EXPECT_EQ(tamanhoDaImagem(imagem), c.janela);
    }
}

// Started as a person starts it on a machine with no display and nothing
// set, the demo does not abort for want of a screen: it opens offscreen on
// the laptop's screen, and saves the picture asked, or, with none asked,
// demo.png in the folder it runs in.
TEST(DemoCapturas, semTelaNemPlataformaAbreForaDaTela)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QMap<QString, QString> semTela{
        {"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"ZELVAR_TELA", ""}};
    const QString pedida = pasta.filePath("pedida.png");
    const SaidaDaDemo comCaptura = rodarDemo({"--captura", pedida}, pasta.filePath("dados"), semTela);
    EXPECT_EQ(comCaptura.codigo, 0) << comCaptura.erros.toStdString();
    EXPECT_EQ(tamanhoDaImagem(pedida), QSize(1280, 728));

    const SaidaDaDemo semCaptura = rodarDemo({}, pasta.filePath("dados"), semTela, pasta.path());
    EXPECT_EQ(semCaptura.codigo, 0) << semCaptura.erros.toStdString();
    EXPECT_EQ(tamanhoDaImagem(pasta.filePath("demo.png")), QSize(1280, 728));
}

// The stand-in service keeps the account the data folder's settings last
// heard of: a query of the balance reports what the settings say, not a
// fresh allowance, so the wizard's balance before a reading and after it
// belong to one account.
TEST(DemoCapturas, servicoSimuladoSegueOSaldoGuardado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile config(pasta.filePath("config.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"creditosRestantes": 2500, "creditosPlano": 5000})");
    config.close();
    const SaidaDaDemo s = rodarDemo(
        {"--comando", "ZELCONFIG", "--clicar", "Consultar QuarvelTokens", "--captura", pasta.filePath("config.png")},
        pasta.path());
    EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QJsonObject lida = QJsonDocument::fromJson(config.readAll()).object();
    EXPECT_EQ(lida.value("creditosRestantes").toInt(), 2500);
    EXPECT_EQ(lida.value("creditosPlano").toInt(), 5000);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
