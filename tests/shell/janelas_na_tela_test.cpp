// Every window a typed command opens, as the installed module opens it on
// the common laptop's screen (in a child process of this program), in the
// host's light and dark appearance: it fits the screen, nothing in it is cut
// or hidden, and every text and box frame stands out of its background.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioContraste.h"
#include "ApoioSemAperto.h"
#include "ApoioTela.h"
#include "ApoioTemaDoHost.h"
#include "HostSimulado.h"
#include "registry_rules/Cartorio.h"
#include "shell/ZelvarModule.h"
#include "storage/Banco.h"
#include "storage/Notas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The commands whose windows open on the sample drawing; IMPPROP and IMPCONF
// open the host's tables and the wizard, whose faces the wizard's tests
// check on this screen.
const char* const kComandos[] = {"ORCAMENTO",  "ORCAMENTOS",    "PERFILREGIAO", "REALPREVISTO",
                                 "DOCUMENTOS", "CADASTRO",      "DOCPROP",      "DOCCONF",
                                 "CONFPAREDE", "EXPLICARSIGEF", "RECONSTITUIR", "CONFERIR",
                                 "DEVOLUTIVA", "EXIGENCIAS",    "PENDENTES",    "ZELCONFIG"};

class JanelasNaTela : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        host.definirDesenho(DesenhoSimulado::amostra());
        // A registry office's whole name, as the notes' list and the
        // documents bank's tree show it.
        const QString cartorio = "Cartório de Registro de Imóveis de Silvânia";
        NotaDevolutiva nota;
        nota.cartorio = cartorio;
        nota.dataNota = QDate(2024, 3, 15);
        for (const char* texto : {"Apresentar a anuência do confrontante.", "Juntar o CCIR quitado."})
            nota.exigencias.push_back(classificar(texto));
        ASSERT_TRUE(gravarNota(nota));
        EntradaBanco certidao;
        certidao.uf = "GO";
        certidao.comarca = "Silvânia";
        certidao.cartorio = cartorio;
        certidao.cns = "02.547-8";
        certidao.numero = "23.456";
        certidao.descricao = "inteiro teor";
        certidao.data = QDate(2024, 3, 1);
        ASSERT_TRUE(gravarBanco({certidao}));
        ZelvarModule().install(&host);
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& j : host.janelasMostradas())
            delete j.data();
    }

    // The window the command opened, shown and laid out.
    QWidget* abrir(const char* comando)
    {
        const int antes = int(host.janelasMostradas().size());
        EXPECT_TRUE(host.executarComando(comando)) << comando;
        if (int(host.janelasMostradas().size()) != antes + 1)
            return nullptr;
        QWidget* janela = host.janelasMostradas().last();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela));
        QTest::qWait(50);
        return janela;
    }

    QTemporaryDir pasta;
    PastaDoModulo modulo{pasta.filePath("zelvar").toUtf8()};
    HostSimulado host;
};

TEST_P(JanelasNaTela, DISABLED_cadaJanelaCabeSemApertoELegivel)
{
    if (!naTelaDoNotebook())
        GTEST_SKIP() << "só no processo filho, na tela do notebook";
    const bool escuro = GetParam();
    const TemaDoHost tema(host, escuro);
    for (const char* comando : kComandos) {
        SCOPED_TRACE(comando);
        QWidget* janela = abrir(comando);
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(apertosDaJanela(janela), QStringList());
        EXPECT_EQ(contrastesDaJanela(janela, escuro), QStringList());
        delete janela;
    }
}

INSTANTIATE_TEST_SUITE_P(Aparencias, JanelasNaTela, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "escura" : "clara"; });

TEST(JanelasNoNotebook, cabemSemApertoELegiveisNasDuasAparencias)
{
    if (naTelaDoNotebook())
        GTEST_SKIP();
    QString saida;
    EXPECT_TRUE(rodarNaTelaDoNotebook("Aparencias/JanelasNaTela.*", 2, &saida)) << saida.toStdString();
}

// A filter that names no test (a renamed suite) runs nothing in the child,
// which then says it passed zero tests: that is no pass.
TEST(JanelasNoNotebook, filtroQueNaoAchaTesteNaoPassa)
{
    if (naTelaDoNotebook())
        GTEST_SKIP();
    QString saida;
    EXPECT_FALSE(rodarNaTelaDoNotebook("Aparencias/NenhumaJanela.*", 1, &saida)) << saida.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
