/*
 * Takes a sample drawing from disk through the whole wall check in one run: open, check,
 * highlight, insert the table. The later steps use the result of the check, so the clicks must
 * keep this order and their numbers must agree with its counts.
 */
#include "ApoioParede.h"
#include "registry_windows/SigefCartorioJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

const QString kAmostra = QStringLiteral(QUARVEL_AMOSTRAS "/sitio-recanto-parede.json");

// The sample wall, as the engineer opens it: the layers pre-ticked as they
// come, the default precisions, no trusted professional.
TEST_F(JanelaParede, amostraDaDivisaTemTodasAsSituacoes)
{
    QString erro;
    std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::carregar(kAmostra, &erro);
    ASSERT_TRUE(desenho) << erro.toStdString();
    host.definirDesenho(std::move(desenho));
    Zelvar::abrirConferenciaParede(&host);
    QDialog* j = janela();
    clicar(j, "zelParedeConferir");
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("confere"), 5);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("atencao"), 2);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("fora"), 2);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("semCampo"), 1);
    EXPECT_EQ(em<QTableWidget>(j, "zelParedeResumo")->rowCount(), 2);

    clicar(j, "zelParedeDestacar");
    // The 2 vertices in attention plus the 2 out of precision give 4 outlines.
    EXPECT_EQ(host.desenho()->destaque().contornos.size(), 4u);
    // Queued before the click that asks for the insertion point.
    host.desenho()->roteirizarPonto({QPointF(755600, 8155900)});
    clicar(j, "zelParedeQuadro");
    ASSERT_TRUE(esperarAte([&] { return host.desenho()->quadros().size() == 1; }));
    // 5 + 2 + 2 + 1 = 10: one row per vertex, whatever its situation.
    EXPECT_EQ(host.desenho()->quadros()[0].linhas.size(), 10u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
