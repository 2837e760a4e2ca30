// The bank window kept open while the filter and the bank change shows the
// same tree as a window opened afresh on the same filter: the open window
// hides and shows the items it made once, the fresh one makes only what
// passes.

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBancoAleatorio.h"
#include "HostSimulado.h"
#include "record_windows/DocumentosJanelas.h"
#include "storage/Banco.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace Zelvar;

namespace {

// What the user sees of the tree: each shown item with its depth, the text,
// colour and tool tip of every column, and whether it is expanded, current
// or selected; and the first column's width.
QStringList vistaDaArvore(const QTreeWidget* arvore)
{
    QStringList linhas{arvore->objectName() + QStringLiteral(" largura %1").arg(arvore->columnWidth(0))};
    std::function<void(const QTreeWidgetItem*, int)> descer = [&](const QTreeWidgetItem* item, int nivel) {
        if (item->isHidden())
            return;
        QString l = QString(nivel * 2, ' ');
        for (int c = 0; c < arvore->columnCount(); ++c) {
            const QBrush cor = item->foreground(c);
            l += QStringLiteral("%1 [%2 %3] «%4» | ")
                     .arg(item->text(c))
                     .arg(int(cor.style()))
                     .arg(cor.color().name())
                     .arg(item->toolTip(c));
        }
        l += item->data(0, Qt::UserRole).toString();
        if (item->childCount() > 0)
            l += item->isExpanded() ? " aberto" : " fechado";
        if (item == arvore->currentItem())
            l += " atual";
        if (item->isSelected())
            l += " escolhido";
        linhas << l;
        for (int i = 0; i < item->childCount(); ++i)
            descer(item->child(i), nivel + 1);
    };
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        descer(arvore->topLevelItem(i), 0);
    return linhas;
}

// The first line where the two views part, with its number; empty when equal.
QString primeiraDiferenca(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("linha %1: «%2» ≠ «%3»").arg(i).arg(a.value(i), b.value(i));
    return QString();
}

// The items of the tree, groups and versions: the shown ones or all.
std::vector<QTreeWidgetItem*> itensDa(QTreeWidget* arvore,
                                      QTreeWidgetItemIterator::IteratorFlags quais = QTreeWidgetItemIterator::All)
{
    std::vector<QTreeWidgetItem*> itens;
    for (QTreeWidgetItemIterator it(arvore, quais); *it; ++it)
        itens.push_back(*it);
    return itens;
}

std::vector<QTreeWidgetItem*> mostrados(QTreeWidget* arvore)
{
    return itensDa(arvore, QTreeWidgetItemIterator::NotHidden);
}

class BancoNaJanelaAberta : public DadosNovos
{
protected:
    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    // Opens a bank window with the filter typed; its tree.
    QTreeWidget* abrir(const QString& filtro)
    {
        abrirBancoDocumentos(&host);
        auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
        EXPECT_NE(janela, nullptr);
        if (!janela)
            return nullptr;
        janela->findChild<QLineEdit*>("zelBancoFiltro")->setText(filtro);
        return janela->findChild<QTreeWidget*>("zelBancoArvore");
    }

    HostSimulado host;
};

// An office's bank: each CNS with one cartório name, each number of one
// kind, so that its groups follow one another in bank order; the random
// bank's groups interleave (one CNS under two names, a matrícula and a CCIR
// of one number). In both a filter can set the shown groups in another
// order than the tree's (a tree built under a filter puts the groups that
// pass first), and the window sorts the items it made: while the bank is
// unchanged, a keystroke keeps the items the tree has.
EntradaBanco doEscritorio(std::mt19937& g, int k)
{
    EntradaBanco e = entradaAleatoria(g, k);
    e.cartorio = e.cns.isEmpty() ? QString() : QStringLiteral("Cartório ") + e.cns.left(1);
    e.tipo = e.numero.startsWith('1') ? TipoDoc::Matricula : TipoDoc::Ccir;
    return e;
}

class BancoDiferencialNaJanela : public BancoNaJanelaAberta, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BancoDiferencialNaJanela, janelaAbertaMostraOQueUmaNovaMostra)
{
    const auto entrada = GetParam() ? doEscritorio : entradaAleatoria;
    std::mt19937 g(7);
    std::vector<EntradaBanco> entradas;
    for (int k = 0; k < 120; ++k)
        entradas.push_back(entrada(g, k));
    ASSERT_TRUE(gravarBanco(entradas));
    QTreeWidget* aberta = abrir(QString());
    ASSERT_NE(aberta, nullptr);
    auto* filtro = aberta->window()->findChild<QLineEdit*>("zelBancoFiltro");
    const QStringList palavras{"12.345", "silvania", "sao m", "maria", "cri", "9", "٣", "teor", "itu", "jose"};
    int comparadas = 0;
    for (int passo = 0; passo < 150; ++passo) {
        const int sorte = std::uniform_int_distribution<int>(0, 9)(g);
        const bool mudou = sorte == 0;
        if (mudou) { // the bank changes under the open window
            for (int n = 0; n < 15; ++n)
                entradas.push_back(entrada(g, int(entradas.size()) + 1000));
            entradas.erase(entradas.begin() + std::uniform_int_distribution<int>(0, 30)(g));
            ASSERT_TRUE(gravarBanco(entradas));
        } else if (sorte <= 3) { // the user collapses a group or picks an item
            const std::vector<QTreeWidgetItem*> itens = mostrados(aberta);
            if (!itens.empty()) {
                QTreeWidgetItem* item = itens[std::uniform_int_distribution<size_t>(0, itens.size() - 1)(g)];
                if (sorte == 3)
                    aberta->setCurrentItem(item);
                else
                    item->setExpanded(false);
            }
        }
        // A keystroke: a letter more or less, or another word.
        QString texto = filtro->text();
        const QString palavra = umDe(g, palavras);
        if (palavra.startsWith(texto) && texto.size() < palavra.size())
            texto = palavra.left(texto.size() + 1);
        else if (!texto.isEmpty() && sorte % 2 == 0)
            texto.chop(1);
        else
            texto = palavra.left(std::uniform_int_distribution<qsizetype>(0, palavra.size())(g));
        if (texto == filtro->text())
            continue;
        std::vector<QTreeWidgetItem*> antes = itensDa(aberta);
        filtro->setText(texto);
        if (!mudou) {
            std::vector<QTreeWidgetItem*> depois = itensDa(aberta);
            std::sort(antes.begin(), antes.end());
            std::sort(depois.begin(), depois.end());
            ASSERT_TRUE(antes == depois) << passo << " «" << texto.toStdString() << "»: a árvore foi refeita";
        }
        QTreeWidget* nova = abrir(texto);
        ASSERT_NE(nova, nullptr);
        ASSERT_EQ(primeiraDiferenca(vistaDaArvore(aberta), vistaDaArvore(nova)), QString())
            << passo << " «" << texto.toStdString() << "»";
        delete nova->window();
        ++comparadas;
    }
    EXPECT_GT(comparadas, 100);
}

INSTANTIATE_TEST_SUITE_P(BancosDoEscritorioEAleatorio, BancoDiferencialNaJanela, ::testing::Bool());

} // namespace
