#pragma once

// Names a person must be able to read on a window: the files its tables
// list, and the titles of its tabs. Each check returns what is cut,
// described for the failure message; an empty list is a window whose names
// read.

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTextLayout>

#include <algorithm>

#include "ApoioSemAperto.h"

// How much of a file's name must show for a person to tell it from the
// others beside it: the start of its name, this many characters (the whole
// name when shorter), and its extension.
constexpr int kInicioDoNome = 16;

// The text a view draws in a cell, as its style lays it out: within the
// cell less the style's text margins, on one line, or, in a view that wraps,
// at its words on as many lines as the row's height holds; what does not
// fit is elided on the last line with the view's elide mode.
inline QString textoDesenhado(const QAbstractItemView* vista, const QModelIndex& indice)
{
    const QString texto = indice.data().toString();
    const QRect celula = vista->visualRect(indice);
    const int margem = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    const int largura = celula.width() - 2 * margem;
    const QFontMetrics metrica = vista->fontMetrics();
    // Tables, lists and trees each have the property, no common accessor.
    const bool quebra = vista->property("wordWrap").toBool();
    const int linhas = quebra ? std::max(1, celula.height() / metrica.lineSpacing()) : 1;
    QTextLayout layout(texto, vista->font());
    QTextOption opcao;
    opcao.setWrapMode(quebra ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QList<int> inicios;
    bool cabe = true;
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        inicios << linha.textStart();
        cabe = cabe && linha.naturalTextWidth() <= largura;
    }
    layout.endLayout();
    if (cabe && inicios.size() <= linhas)
        return texto;
    const int ultima = inicios.value(std::min(linhas, int(inicios.size())) - 1);
    return texto.left(ultima) + metrica.elidedText(texto.mid(ultima), vista->textElideMode(), largura);
}

// The cells of the tables in view that show a file's name (a name with the
// extension of a document or picture) so shortened that its start or its
// extension is gone: "cert…ág.)" for "certidao-casamento-jose….pdf (1 pág.)".
inline QStringList nomesDeArquivoCortados(QWidget* janela)
{
    static const QRegularExpression nomeDeArquivo(QStringLiteral(R"(([^\s/\\]+)\.(pdf|png|jpe?g)\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList cortados;
    for (QAbstractItemView* vista : janela->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* modelo = vista->model();
        if (!aparece(vista) || !modelo)
            continue;
        for (int linha = 0; linha < modelo->rowCount(vista->rootIndex()); ++linha) {
            for (int coluna = 0; coluna < modelo->columnCount(vista->rootIndex()); ++coluna) {
                const QModelIndex indice = modelo->index(linha, coluna, vista->rootIndex());
                const QRegularExpressionMatch nome = nomeDeArquivo.match(indice.data().toString());
                const QRect celula = vista->visualRect(indice).intersected(vista->viewport()->rect());
                if (!nome.hasMatch() || celula.height() < vista->fontMetrics().height())
                    continue;
                const QString mostra = textoDesenhado(vista, indice);
                if (!mostra.contains(nome.captured(1).left(kInicioDoNome)) || !mostra.contains('.' + nome.captured(2)))
                    cortados << QStringLiteral("%1 [%2, %3] “%4” mostra “%5”")
                                    .arg(quem(vista))
                                    .arg(linha)
                                    .arg(coluna)
                                    .arg(indice.data().toString(), mostra);
            }
        }
    }
    return cortados;
}

// The tab bars in view narrower than their tabs' whole titles: a title
// elided, or tabs scrolled behind the bar's arrows.
inline QStringList abasCortadas(QWidget* janela)
{
    QStringList cortadas;
    for (QTabBar* barra : janela->findChildren<QTabBar*>()) {
        if (!aparece(barra) || barra->width() >= barra->sizeHint().width())
            continue;
        QStringList titulos;
        for (int i = 0; i < barra->count(); ++i)
            titulos << barra->tabText(i);
        cortadas << QStringLiteral("%1 “%2”: %3 < %4")
                        .arg(quem(barra->parentWidget()), titulos.join(QStringLiteral("”, “")))
                        .arg(barra->width())
                        .arg(barra->sizeHint().width());
    }
    return cortadas;
}
