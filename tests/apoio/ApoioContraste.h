#pragma once

// What a person sees of a window's colours, measured on its picture as the
// screen shows it: every text, and the frame of every unchecked box, at
// least 3:1 against its background (WCAG's least contrast for large text
// and for the parts of a control), and, in the dark appearance, no light
// bar or button. Each check returns what fails, described for the failure
// message; an empty list is a window that reads.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ApoioSemAperto.h"

constexpr double kContrasteMinimo = 3.0;
// The relative luminance above which a background is a light patch on a
// dark window (#dfe9f5 is 0.80; the dark host's buttons are 0.05).
constexpr double kFundoClaroNoEscuro = 0.30;

// WCAG 2 relative luminance of a colour, 0 (black) to 1 (white).
inline double luminancia(const QColor& cor)
{
    const auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

inline double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background of a part of the picture (its most frequent colour) and the
// strongest contrast any pixel of it makes against that background: for a
// text, its glyphs' strokes; for an empty box, its frame.
struct Medida
{
    QColor fundo;
    double contraste = 1;
};

inline Medida medir(const QImage& imagem, const QRect& parte)
{
    const QRect r = parte.intersected(imagem.rect());
    QHash<QRgb, int> vezes;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++vezes[imagem.pixel(x, y) | 0xff000000u];
    Medida m;
    int mais = 0;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > mais) {
            mais = it.value();
            m.fundo = QColor::fromRgb(it.key());
        }
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        m.contraste = std::max(m.contraste, contraste(QColor::fromRgb(it.key()), m.fundo));
    return m;
}

inline QString falhaDeContraste(const QString& oQue, const Medida& m)
{
    return QStringLiteral("%1: %2 sobre %3").arg(oQue).arg(m.contraste, 0, 'f', 2).arg(m.fundo.name());
}

// The window as the screen shows it, its children painted in.
inline QImage retrato(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a widget lies on its window's picture.
inline QRect naJanela(QWidget* janela, QWidget* w)
{
    return QRect(w->mapTo(janela, QPoint(0, 0)), w->size());
}

// The part of a widget in view on its window's picture: a row's button
// scrolled half out of its table is measured on what shows of it, and not
// at all while less than a line of its text shows.
inline QRect aVista(QWidget* janela, QWidget* w)
{
    const QRect visivel = w->visibleRegion().boundingRect();
    if (visivel.height() < w->fontMetrics().height())
        return {};
    return visivel.translated(w->mapTo(janela, QPoint(0, 0)));
}

// The strongest contrast of the pixels of a part of the picture against a
// background measured around it.
inline Medida contrasteEm(const QImage& imagem, const QRect& parte, const QColor& fundo)
{
    Medida m{fundo, 1};
    const QRect r = parte.intersected(imagem.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            m.contraste = std::max(m.contraste, contraste(imagem.pixelColor(x, y), fundo));
    return m;
}

// Where a list's or table's cell draws its check box.
inline QRect caixaDaCelula(QAbstractItemView* vista, const QModelIndex& indice)
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(vista);
    opcao.rect = vista->visualRect(indice);
    opcao.features = QStyleOptionViewItem::HasCheckIndicator;
    opcao.text = indice.data().toString();
    if (!opcao.text.isEmpty())
        opcao.features |= QStyleOptionViewItem::HasDisplay;
    return vista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, vista);
}

// The unchecked check boxes' frames, measured inside their indicator against
// the box's own background around it, and every labelled control's text;
// disabled controls, which WCAG leaves out, are not measured.
inline QStringList contrastesDosControles(QWidget* janela, const QImage& tela, bool escuro)
{
    QStringList baixos;
    for (QCheckBox* caixa : janela->findChildren<QCheckBox*>()) {
        if (!aparece(caixa) || !caixa->isEnabled() || caixa->isChecked())
            continue;
        QStyleOptionButton opcao;
        opcao.initFrom(caixa);
        const QRect indicador = caixa->style()
                                    ->subElementRect(QStyle::SE_CheckBoxIndicator, &opcao, caixa)
                                    .translated(caixa->mapTo(janela, QPoint(0, 0)));
        const Medida dentro = contrasteEm(tela, indicador, medir(tela, naJanela(janela, caixa)).fundo);
        if (dentro.contraste < kContrasteMinimo)
            baixos << falhaDeContraste(quem(caixa, caixa->text()) + QStringLiteral(", moldura"), dentro);
    }
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
        const QRect parte = aVista(janela, botao);
        if (!aparece(botao) || !botao->isEnabled() || botao->text().isEmpty() || parte.isEmpty())
            continue;
        const Medida m = medir(tela, parte);
        if (m.contraste < kContrasteMinimo)
            baixos << falhaDeContraste(quem(botao, botao->text()), m);
        if (escuro && !qobject_cast<QCheckBox*>(botao) && luminancia(m.fundo) > kFundoClaroNoEscuro)
            baixos << QStringLiteral("%1: fundo claro %2 na aparência escura")
                          .arg(quem(botao, botao->text()), m.fundo.name());
    }
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        if (!aparece(rotulo) || rotulo->text().trimmed().isEmpty())
            continue;
        const Medida m = medir(tela, rotulo->contentsRect().translated(rotulo->mapTo(janela, QPoint(0, 0))));
        if (m.contraste < kContrasteMinimo)
            baixos << falhaDeContraste(quem(rotulo, rotulo->text()), m);
    }
    return baixos;
}

// The cells of the lists and tables in view: each one's text or box against
// the cell's own background; in the dark appearance, no light cell.
inline QStringList contrastesDasListas(QWidget* janela, const QImage& tela, bool escuro)
{
    QStringList baixos;
    for (QAbstractItemView* vista : janela->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* modelo = vista->model();
        if (!aparece(vista) || !modelo)
            continue;
        const QImage imagem = tela.copy(naJanela(janela, vista->viewport()));
        for (int linha = 0; linha < modelo->rowCount(vista->rootIndex()); ++linha) {
            for (int coluna = 0; coluna < modelo->columnCount(vista->rootIndex()); ++coluna) {
                const QModelIndex indice = modelo->index(linha, coluna, vista->rootIndex());
                const QRect celula = vista->visualRect(indice).intersected(vista->viewport()->rect());
                const bool marcavel = indice.data(Qt::CheckStateRole).isValid();
                // A row scrolled nearly out of view shows no line of its text.
                if (celula.height() < vista->fontMetrics().height() || celula.width() < 4
                    || (indice.data().toString().trimmed().isEmpty() && !marcavel)
                    || vista->selectionModel()->isSelected(indice))
                    continue;
                const Medida m = medir(imagem, celula.adjusted(1, 1, -1, -1));
                const QString oQue = QStringLiteral("%1 [%2, %3] “%4”")
                                         .arg(quem(vista))
                                         .arg(linha)
                                         .arg(coluna)
                                         .arg(indice.data().toString().left(30));
                if (m.contraste < kContrasteMinimo)
                    baixos << falhaDeContraste(oQue, m);
                if (escuro && luminancia(m.fundo) > kFundoClaroNoEscuro)
                    baixos << QStringLiteral("%1: fundo claro %2 na aparência escura").arg(oQue, m.fundo.name());
                if (marcavel && indice.data(Qt::CheckStateRole).toInt() == Qt::Unchecked) {
                    const Medida moldura = contrasteEm(imagem, caixaDaCelula(vista, indice), m.fundo);
                    if (moldura.contraste < kContrasteMinimo)
                        baixos << falhaDeContraste(oQue + QStringLiteral(", moldura"), moldura);
                }
            }
        }
    }
    return baixos;
}

inline QStringList contrastesDaJanela(QWidget* janela, bool escuro)
{
    const QImage tela = retrato(janela);
    return contrastesDosControles(janela, tela, escuro) + contrastesDasListas(janela, tela, escuro);
}
