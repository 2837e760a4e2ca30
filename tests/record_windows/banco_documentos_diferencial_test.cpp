// The bank window kept open while the filter and the bank change, and while
// the user picks rows and collapses groups, shows the same tree as a window
// opened afresh on the same filter: the open window keeps its rows when a
// keystroke turns no version, the fresh one lays out what passes.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBancoAleatorio.h"
#include "HostSimulado.h"
#include "record_windows/DocumentosJanelas.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "storage/Banco.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// What the user sees of the tree: each row with its depth, the text,
// colour and tool tip of every column, and whether it is open, current or
// selected; and the first column's width.
QStringList vistaDaArvore(const QTreeView* arvore)
{
    const QAbstractItemModel* modelo = arvore->model();
    QStringList linhas{arvore->objectName() + QStringLiteral(" largura %1").arg(arvore->columnWidth(0))};
    for (int r = 0; r < modelo->rowCount(); ++r) {
        const QModelIndex linha = modelo->index(r, 0);
        QString l = QString(linha.data(kPapelNivel).toInt() * 2, ' ');
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QModelIndex celula = linha.siblingAtColumn(c);
            const QBrush cor = celula.data(Qt::ForegroundRole).value<QBrush>();
            l += QStringLiteral("%1 [%2 %3] «%4» | ")
                     .arg(celula.data().toString())
                     .arg(int(cor.style()))
                     .arg(cor.color().name())
                     .arg(celula.data(Qt::ToolTipRole).toString());
        }
        l += linha.data(Qt::UserRole).toString();
        const QVariant aberto = linha.data(kPapelAberto);
        if (aberto.isValid())
            l += aberto.toBool() ? " aberto" : " fechado";
        if (linha == arvore->currentIndex())
            l += " atual";
        if (arvore->selectionModel()->isSelected(linha))
            l += " escolhido";
        linhas << l;
    }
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

class BancoNaJanelaAberta : public DadosNovos
{
protected:
    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    // Opens a bank window with the filter typed; its tree.
    QTreeView* abrir(const QString& filtro)
    {
        abrirBancoDocumentos(&host);
        auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
        EXPECT_NE(janela, nullptr);
        if (!janela)
            return nullptr;
        janela->findChild<QLineEdit*>("zelBancoFiltro")->setText(filtro);
        return janela->findChild<QTreeView*>("zelBancoArvore");
    }

    HostSimulado host;
};

// An office's bank: each CNS with one cartório name, each number of one
// kind, so that its groups follow one another in bank order; the random
// bank's groups interleave (one CNS under two names, a matrícula and a CCIR
// of one number). In both a filter can set the shown groups in another
// order than the whole bank's: a tree built under a filter puts the groups
// that pass first, in the order of their first passing version.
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
    QTreeView* aberta = abrir(QString());
    ASSERT_NE(aberta, nullptr);
    auto* filtro = aberta->window()->findChild<QLineEdit*>("zelBancoFiltro");
    const QStringList palavras{"12.345", "silvania", "sao m", "maria", "cri", "9", "٣", "teor", "itu", "jose"};
    int comparadas = 0;
    for (int passo = 0; passo < 150; ++passo) {
        const int sorte = std::uniform_int_distribution<int>(0, 9)(g);
        if (sorte == 0) { // the bank changes under the open window
            for (int n = 0; n < 15; ++n)
                entradas.push_back(entrada(g, int(entradas.size()) + 1000));
            entradas.erase(entradas.begin() + std::uniform_int_distribution<int>(0, 30)(g));
            ASSERT_TRUE(gravarBanco(entradas));
        } else if (sorte <= 3 && aberta->model()->rowCount() > 0) {
            // The user picks a row, or collapses or opens one with the keys.
            const int linha = std::uniform_int_distribution<int>(0, aberta->model()->rowCount() - 1)(g);
            aberta->setCurrentIndex(aberta->model()->index(linha, 0));
            if (sorte < 3)
                QTest::keyClick(aberta, sorte == 1 ? Qt::Key_Left : Qt::Key_Right);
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
        filtro->setText(texto);
        QTreeView* nova = abrir(texto);
        ASSERT_NE(nova, nullptr);
        // As the user sees them: laid out, the scroll bars shown or hidden
        // and the columns fitted to what is left.
        for (int vez = 0; vez < 3; ++vez)
            QApplication::processEvents();
        ASSERT_EQ(primeiraDiferenca(vistaDaArvore(aberta), vistaDaArvore(nova)), QString())
            << passo << " «" << texto.toStdString() << "»";
        delete nova->window();
        ++comparadas;
    }
    EXPECT_GT(comparadas, 100);
}

INSTANTIATE_TEST_SUITE_P(BancosDoEscritorioEAleatorio, BancoDiferencialNaJanela, ::testing::Bool());

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
