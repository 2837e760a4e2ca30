#include <gtest/gtest.h>

#include <QLabel>

#include "JanelasTeste.h"
#include "budget_windows/OrcamentoJanelas.h"

TEST_F(JanelaDoOrcamento, abreONovoOrcamento)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    Zelvar::abrirNovoOrcamento(&host);
    QDialog* janela = janelaAberta(QStringLiteral("zelOrcamentoDialog"));
    ASSERT_NE(janela, nullptr);
}
