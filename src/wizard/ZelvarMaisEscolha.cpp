#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>

// The drop-downs of the wizard's choices: the one that chooses only when
// the user does, and the one that shows its choice on two lines, for the
// documents' person column and the marriage row's regime.
namespace Zelvar {

namespace {

constexpr int kLinhasDaEscolha = 2;

// Whether a text wrapped at its words fits a width in so many lines, as a
// painter draws it with Qt::TextWordWrap: a word wider than the width does not.
bool cabeEmLinhas(const QFont& fonte, const QString& texto, int largura, int linhas)
{
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    int usadas = 0;
    bool cabe = true;
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        cabe = cabe && linha.naturalTextWidth() <= largura;
        ++usadas;
    }
    layout.endLayout();
    return cabe && usadas <= linhas;
}

// The least width a text takes wrapped into so many lines.
int larguraEmLinhas(const QFont& fonte, const QString& texto, int linhas)
{
    int menor = 0;
    int maior = QFontMetrics(fonte).horizontalAdvance(texto) + 1;
    while (menor < maior) {
        const int meio = (menor + maior) / 2;
        if (cabeEmLinhas(fonte, texto, meio, linhas))
            maior = meio;
        else
            menor = meio + 1;
    }
    return maior;
}

} // namespace

EscolhaEmDuasLinhas::EscolhaEmDuasLinhas()
{
    setProperty("linhasDoTexto", kLinhasDaEscolha);
}

QSize EscolhaEmDuasLinhas::paraOTexto(int larguraDoTexto) const
{
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    const QSize texto(larguraDoTexto, kLinhasDaEscolha * fontMetrics().lineSpacing());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, texto, this);
}

// Wide enough for every choice on two lines, so picking another one never cuts it.
QSize EscolhaEmDuasLinhas::sizeHint() const
{
    QStringList textos;
    for (int i = 0; i < count(); ++i)
        textos << itemText(i);
    if (textos != textosMedidos) {
        textosMedidos = textos;
        larguraMedida = 0;
        for (const QString& texto : textos)
            larguraMedida = std::max(larguraMedida, larguraEmLinhas(font(), texto, kLinhasDaEscolha));
    }
    return paraOTexto(larguraMedida);
}

// Never narrower either: a card keeps its width whatever regime is picked.
QSize EscolhaEmDuasLinhas::minimumSizeHint() const
{
    return sizeHint();
}

void EscolhaEmDuasLinhas::showPopup()
{
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth()
                            + view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void EscolhaSemPassos::keyPressEvent(QKeyEvent* evento)
{
    static const int passos[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (evento->modifiers() == Qt::NoModifier
        && std::find(std::begin(passos), std::end(passos), evento->key()) != std::end(passos)) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

// The frame and arrow as the style draws them, the choice wrapped in the
// field where the style puts it on one line.
void EscolhaEmDuasLinhas::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    const QString texto = opcao.currentText;
    opcao.currentText.clear();
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
    const QRect campo =
        style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
    pintor.drawText(campo, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
}

} // namespace Zelvar
