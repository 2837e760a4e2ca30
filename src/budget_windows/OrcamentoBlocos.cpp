/*
 * Builds the widgets and table cells that the budget windows share, and reads those cells back.
 * The boxes come without a parent, so the layout or table that receives one becomes its owner.
 * Cells keep amounts as numbers under the edit role, which numItem() reads, so the rounding of the
 * shown text does not reach the value. The readers take a missing table or cell as zero, unticked
 * or empty.
 */
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "QuarvelHost.h"
#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

// QDialog sends both Esc and the title bar's close button through reject(), so podeDeixar can hold
// the window open by returning false. With no podeDeixar set, nothing is asked.
void JanelaDoModulo::reject()
{
    if (!podeDeixar || podeDeixar())
        QDialog::reject();
}

JanelaDoModulo* novaJanela(QuarvelHost* host, const char* nomeObjeto, const QString& titulo, int largura, int altura)
{
    auto* janela = new JanelaDoModulo(host ? host->janelaPrincipal() : nullptr);
    // The window deletes itself once closed, so a pointer the caller keeps dangles from then on.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setObjectName(QString::fromLatin1(nomeObjeto));
    janela->setWindowTitle(titulo + QStringLiteral(" \u2014 Quarvel Zelvar"));
    janela->setMinimumSize(largura, altura);
    // Opened at this size: a minimum alone lets the window grow to what its
    // widest field would like when shown.
    janela->resize(largura, altura);
    return janela;
}

void mostrarRecusa(QLabel* estado, const Recusa& recusa, const std::map<QString, QWidget*>& campos)
{
    estado->setText(erroHtml(recusa.motivo));
    const auto achado = campos.find(recusa.campo);
    if (achado == campos.end())
        return;
    // A tab page's parent is the tab widget's inner stack, hence the test on the grandparent. The
    // climb goes to the top, so nested tab widgets all turn to the page that holds the field
    // before it takes the focus.
    for (QWidget* w = achado->second; w->parentWidget(); w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    achado->second->setFocus();
}

QDoubleSpinBox* numeroBox(double minimo, double maximo, int casas, double valor, const QString& sufixo,
                          const char* nomeObjeto)
{
    auto* caixa = new QDoubleSpinBox;
    // The range goes in before the value: a new box ends at 99.99 and would cut 30000 to that.
    caixa->setRange(minimo, maximo);
    caixa->setDecimals(casas);
    caixa->setValue(valor); // after the decimals: rounded to them, then kept in the range
    caixa->setSuffix(sufixo);
    caixa->setObjectName(QString::fromLatin1(nomeObjeto));
    caixa->setLocale(localeBr());
    caixa->setGroupSeparatorShown(true);
    return caixa;
}

QDoubleSpinBox* reaisBox(double valor, const char* nomeObjeto, const QString& sufixo)
{
    QDoubleSpinBox* caixa = numeroBox(0, 1e8, 2, valor, sufixo, nomeObjeto);
    caixa->setPrefix(QStringLiteral("R$ "));
    return caixa;
}

QSpinBox* inteiroBox(int minimo, int maximo, int valor, const char* nomeObjeto, const QString& sufixo)
{
    auto* caixa = new QSpinBox;
    caixa->setRange(minimo, maximo);
    caixa->setValue(valor);
    caixa->setObjectName(QString::fromLatin1(nomeObjeto));
    caixa->setSuffix(sufixo);
    return caixa;
}

QPlainTextEdit* textoBox(const char* nomeObjeto)
{
    auto* caixa = new QPlainTextEdit;
    caixa->setObjectName(QString::fromLatin1(nomeObjeto));
    return caixa;
}

QLabel* rotulo(const char* texto)
{
    return new QLabel(QString::fromUtf8(texto));
}

QTableWidgetItem* numeroItem(double valor)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, valor);
    return item;
}

namespace {

// The cell keeps the amount as a number, which the table's number editor
// edits; only the text it shows is the amount's.
class ItemDeReais : public QTableWidgetItem
{
public:
    QVariant data(int papel) const override
    {
        const QVariant valor = QTableWidgetItem::data(papel);
        bool ok = false;
        const double reais = valor.toDouble(&ok);
        if (papel != Qt::DisplayRole || valor.typeId() == QMetaType::QString || !ok)
            return valor;
        return numero(reais, 2);
    }
    // Without this, a cloned cell would be a plain item and lose the money format.
    QTableWidgetItem* clone() const override { return new ItemDeReais(*this); }
};

} // namespace

QTableWidgetItem* reaisItem(double valor)
{
    auto* item = new ItemDeReais;
    item->setData(Qt::EditRole, valor);
    return item;
}

QTableWidgetItem* marcavel(bool marcadoAgora)
{
    auto* item = new QTableWidgetItem;
    // Leaving out ItemIsEditable lets the user tick the cell but not type in it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(marcadoAgora ? Qt::Checked : Qt::Unchecked);
    return item;
}

bool marcado(const QTableWidget* tabela, int linha, int coluna)
{
    const QTableWidgetItem* item = tabela ? tabela->item(linha, coluna) : nullptr;
    return item && item->checkState() == Qt::Checked;
}

double numItem(const QTableWidget* tabela, int linha, int coluna)
{
    const QTableWidgetItem* item = tabela ? tabela->item(linha, coluna) : nullptr;
    if (!item)
        return 0;
    const QVariant valor = item->data(Qt::EditRole);
    // A text goes by the typed reading below: the C reading would take the
    // Brazilian thousands point of "1.500" for a decimal point.
    if (valor.typeId() != QMetaType::QString) {
        // A value that is no number, such as that of a cell never filled, falls through to the
        // text reading.
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        if (ok)
            return numero;
    }
    return numeroBrasileiroOuComPonto(item->text());
}

QString txtItem(const QTableWidget* tabela, int linha)
{
    const QTableWidgetItem* item = tabela ? tabela->item(linha, 0) : nullptr;
    return item ? item->text().trimmed() : QString();
}

} // namespace Zelvar
