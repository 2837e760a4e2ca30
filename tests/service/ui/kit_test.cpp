#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

#include "service/ui/ZelvarUi.h"

namespace {

using namespace Zelvar;

TEST(BotoesDoKit, nomeDicaETextoComoOChamadorPede)
{
    std::unique_ptr<QPushButton> semNome(botao(QStringLiteral("Duplicar")));
    EXPECT_EQ(semNome->text(), "Duplicar");
    EXPECT_TRUE(semNome->objectName().isEmpty());
    EXPECT_TRUE(semNome->toolTip().isEmpty());
    std::unique_ptr<QPushButton> completo(
        botao(QStringLiteral("Simular custo (não gasta)"), "zelMaisSimular", QStringLiteral("Não gasta créditos")));
    EXPECT_EQ(completo->objectName(), "zelMaisSimular");
    EXPECT_EQ(completo->toolTip(), "Não gasta créditos");
    for (const QPushButton* b : {semNome.get(), completo.get()})
        EXPECT_FALSE(b->autoDefault());

    std::unique_ptr<QLineEdit> linha(campo("zelCampo"));
    EXPECT_EQ(linha->objectName(), "zelCampo");
    EXPECT_TRUE(linha->text().isEmpty());
    EXPECT_TRUE(linha->placeholderText().isEmpty());
}

TEST(TabelasDoKit, celulaLidaSemBrancosEColunasLimitadasComAUltimaEsticada)
{
    QTableWidget tabela(2, 3);
    tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("  N 45°30' E  ")));
    tabela.setItem(1, 0, new QTableWidgetItem(QString(60, QLatin1Char('x'))));
    tabela.setItem(1, 2, new QTableWidgetItem(QString(60, QLatin1Char('y'))));
    EXPECT_EQ(textoDaCelula(&tabela, 0, 0), "N 45°30' E");
    EXPECT_EQ(textoDaCelula(&tabela, 0, 1), "");

    ajustarColunas(&tabela, 80);
    EXPECT_EQ(tabela.columnWidth(0), 80);
    EXPECT_TRUE(tabela.horizontalHeader()->stretchLastSection());
    ajustarColunas(&tabela);
    EXPECT_GT(tabela.columnWidth(0), 80);
}

} // namespace
