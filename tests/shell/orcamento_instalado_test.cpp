/*
 * Exercises the budget feature through the installed module, first by clicks in the settings
 * window on a simulated host, then by a scripted run of the demo. The demo run is judged by its
 * exit code, the picture and PDF it leaves, and the budget read back from storage. The office
 * record has to be stored before the demo starts, because its prefix appears in the expected
 * budget number and file name.
 */
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioDemo.h"
#include "ApoioDialogosAbertos.h"
#include "ApoioTela.h"
#include "HostSimulado.h"
#include "shell/ZelvarModule.h"
#include "storage/Escritorio.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// The settings window's buttons into the budget settings.
TEST(OrcamentoInstalado, configuracoesAbremEscritorioEPerfis)
{
    HostSimulado host;
    ZelvarModule().install(&host);
    ASSERT_TRUE(host.executarComando("ZELCONFIG"));
    QDialog* configuracoes = janelaAberta(QStringLiteral("zelConfigDialog"));
    ASSERT_NE(configuracoes, nullptr);
    const struct
    {
        const char* botao;
        const char* janela;
    } casos[] = {{"zelCfgEscritorio", "zelEscritorioDialog"}, {"zelCfgPerfis", "zelPerfisDialog"}};
    // The settings window stays open through both rounds, since its second button is looked up
    // after the first dialog has opened. The click is delivered synchronously, so a dialog running
    // its own event loop there would hold the test before the check.
    for (const auto& c : casos) {
        auto* botao = configuracoes->findChild<QPushButton*>(c.botao);
        ASSERT_NE(botao, nullptr) << c.botao;
        EXPECT_TRUE(botao->isEnabled()) << c.botao;
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_NE(janelaAberta(QString::fromLatin1(c.janela)), nullptr) << c.botao;
    }
    fecharJanelas();
}

// The budget's road in the demo as scripts/demo_orcamento.sh plays it: a
// new budget on the sample, its polygon picked in the drawing and cut at four
// vertices, the proposal written where the script asked, the editor pictured.
TEST(OrcamentoInstalado, demoDoOrcamentoNaAmostra)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A data folder of its own makes this the first budget, hence the 001 in its number and the
    // single stored entry.
    PastaDoModulo modulo(pasta.filePath("zelvar").toUtf8());
    Zelvar::Escritorio e;
    e.empresa = QStringLiteral("Terra Firme Agrimensura");
    e.responsavel = QStringLiteral("Maria Souza");
    e.prefixo = QStringLiteral("TF");
    ASSERT_TRUE(Zelvar::gravarEscritorio(e));

    const QString imagem = pasta.filePath("orcamento.png");
    // Each list of picks comes before the click that uses it: eight vertices for the polygon, then
    // four of them for the cuts. Cutting a closed outline at vertices 1, 3, 5 and 7 of 8 leaves
    // four stretches of two sides each, the sizes checked at the end.
    const SaidaDaDemo s = rodarDemo(
        {"--comando", "ORCAMENTO", "--escolher",
         "ABCD-M-0001,ABCD-M-0002,ABCD-P-0003,ABCD-P-0004,ABCD-V-0005,ABCD-M-0006,ABCD-P-0007,ABCD-V-0008", "--clicar",
         "zelOrcPoligono", "--escolher", "ABCD-M-0001,ABCD-P-0003,ABCD-V-0005,ABCD-P-0007", "--clicar", "zelOrcDividir",
         "--clicar", "zelOrcPdf", "--salvar-em", pasta.path(), "--captura", imagem});
    EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
    EXPECT_EQ(tamanhoDaImagem(imagem), QSize(1040, 740));

    const int ano = QDate::currentDate().year();
    // The number's slash cannot stand in a file name, so TF-2024/001 is expected as TF-2024-001
    // here and with its slash in the stored budget.
    const QString pdf = pasta.filePath(QStringLiteral("Proposta TF-%1-001 - Fazenda Boa Esperança.pdf").arg(ano));
    EXPECT_TRUE(lerBytes(pdf).startsWith("%PDF-")) << pdf.toStdString();
    const std::vector<Zelvar::Orcamento> guardados = Zelvar::orcamentos();
    // Stops the test here when the count is wrong, since the lines below index the first entry.
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].numero, QStringLiteral("TF-%1/001").arg(ano));
    EXPECT_EQ(guardados[0].municipio, QStringLiteral("Silvânia"));
    EXPECT_EQ(guardados[0].poligono.size(), 8u);
    ASSERT_EQ(guardados[0].trechos.size(), 4u);
    for (const Zelvar::Trecho& t : guardados[0].trechos)
        EXPECT_EQ(t.origem, QStringLiteral("polígono"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
