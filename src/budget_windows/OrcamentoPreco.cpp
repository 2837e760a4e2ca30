/*
 * Lays out the price tab of the budget window and wires its inputs. Percentages, factors and an
 * agreed price are typed into fields kept as members, and the three labels under them are created
 * empty. Every edit of a field goes to mudou(), so no price is worked out here.
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace Zelvar {

void OrcamentoJanela::montarPreco()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    valorImpostos = numeroBox(0, 60, 2, 6, QStringLiteral(" %"), "zelOrcImpostos");
    valorLucro = numeroBox(0, 80, 2, 20, QStringLiteral(" %"), "zelOrcLucroPct");
    valorMercado = numeroBox(0.1, 10, 2, 1, QString(), "zelOrcMercado");
    valorFatorCliente = numeroBox(0.1, 10, 2, 1, QString(), "zelOrcFatorCliente");
    // One click takes a factor from 1.00 to 1.05; finer values can still be typed.
    for (QDoubleSpinBox* fator : {valorMercado, valorFatorCliente})
        fator->setSingleStep(0.05);
    valorPrecoCombinado = reaisBox(0, "zelOrcPrecoCombinado");
    valorPrecoCombinado->setMaximum(1e9);
    // Qt shows this text in place of the number while the box stands at its minimum, so the lowest
    // value reads as no agreed price.
    valorPrecoCombinado->setSpecialValueText(QStringLiteral("usar o sugerido"));

    grade->addWidget(new QLabel(QStringLiteral("Impostos:")), 0, 0);
    grade->addWidget(valorImpostos, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Lucro:")), 0, 2);
    grade->addWidget(valorLucro, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Fator de mercado:")), 1, 0);
    grade->addWidget(valorMercado, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Fator do cliente:")), 1, 2);
    grade->addWidget(valorFatorCliente, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Preço combinado:")), 2, 0);
    grade->addWidget(valorPrecoCombinado, 2, 1);

    auto rotulo = [&](const char* nome, int linha, bool rico) {
        auto* r = new QLabel;
        r->setObjectName(QString::fromLatin1(nome));
        if (rico)
            r->setTextFormat(Qt::RichText);
        grade->addWidget(r, linha, 0, 1, 4);
        return r;
    };
    rotuloPrecoSugerido = rotulo("zelOrcPrecoSugerido", 3, true);
    rotuloLucro = rotulo("zelOrcLucro", 4, false);
    rotuloIncra = rotulo("zelOrcIncra", 5, true);
    rotuloIncra->setWordWrap(true);
    grade->setRowStretch(6, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    abas->addTab(pagina, QStringLiteral("5 · Preço"));

    // Connected last, so that nothing set while the tab is being built calls mudou() before the
    // labels exist.
    for (QDoubleSpinBox* v : {valorImpostos, valorLucro, valorMercado, valorFatorCliente, valorPrecoCombinado})
        connect(v, &QDoubleSpinBox::valueChanged, this, [this] { mudou(); });
}

} // namespace Zelvar
