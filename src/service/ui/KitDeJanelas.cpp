#include "service/ui/KitDeJanelas.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>

#include "records/Documentos.h"
#include "shell/tema/PluginTema.h"

namespace Zelvar {

namespace {

// One row of the traffic light: the soft background and the strong text the
// theme adapts, and the bullet, which stays the same in both themes.
struct CoresDoEstado
{
    const char* fundo;
    const char* texto;
    const char* bolinha;
};

const CoresDoEstado& coresDe(Cor cor)
{
    static const CoresDoEstado verde{"#e3f4e5", "#1b5e20", "#2e8b50"};
    static const CoresDoEstado amarelo{"#fff4cc", "#7a5800", "#e2aa1e"};
    static const CoresDoEstado vermelho{"#fde2df", "#a01c12", "#d23c32"};
    switch (cor) {
    case Cor::Verde:
        return verde;
    case Cor::Amarelo:
        return amarelo;
    default:
        return vermelho;
    }
}

// What the window manager adds around a window before the window is shown
// and its frame known: a title bar and thin borders.
constexpr int kMolduraLargura = 8;
constexpr int kMolduraAltura = 34;

} // namespace

QTableWidgetItem* fixo(const QString& texto, bool direita)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QColor corFundo(Cor cor)
{
    return PluginTema::fundoSuave(QColor(QString::fromLatin1(coresDe(cor).fundo)));
}

QColor corTexto(Cor cor)
{
    return PluginTema::textoForte(QColor(QString::fromLatin1(coresDe(cor).texto)));
}

QString bolinha(Cor cor)
{
    return QStringLiteral("<span style='color:%1'>\u25CF</span>").arg(QString::fromLatin1(coresDe(cor).bolinha));
}

void prepararTabela(QTableWidget* tabela, const QStringList& cabecalhos)
{
    if (!tabela)
        return;
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    prepararVista(tabela);
    // Until it is filled, every column as wide as its title.
    tabela->resizeColumnsToContents();
}

void prepararVista(QTableView* vista)
{
    if (!vista)
        return;
    vista->verticalHeader()->setVisible(false);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setStyleSheet(PluginTema::estiloTabela());
    vista->horizontalHeader()->setStretchLastSection(true);
    vista->setAlternatingRowColors(false);
}

void colunasAoConteudo(QTableView* vista, const QList<int>& cedem)
{
    QHeaderView* cabecalho = vista->horizontalHeader();
    // A stretched column is measured like the others first: its share is
    // what is left once they have theirs.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setStretchLastSection(false);
    vista->resizeColumnsToContents();
    for (int coluna : cedem)
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Stretch);
}

void linhasQueQuebram(QListView* lista)
{
    lista->setWordWrap(true);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setResizeMode(QListView::Adjust); // laid out again when the pane is resized
}

QLabel* nota(const QString& texto)
{
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    rotulo->setStyleSheet(QStringLiteral("color:") + PluginTema::nota() + QStringLiteral(";"));
    return rotulo;
}

QString erroHtml(const QString& texto)
{
    return QStringLiteral("<span style='color:%1'>%2</span>").arg(PluginTema::erro(), texto.toHtmlEscaped());
}

QPushButton* botao(const QString& texto, const QString& nome, const QString& dica)
{
    auto* b = new QPushButton(texto);
    if (!nome.isEmpty())
        b->setObjectName(nome);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

QPushButton* botao(QHBoxLayout* linha, const QString& texto, const QString& nome)
{
    QPushButton* b = botao(texto, nome);
    linha->addWidget(b);
    return b;
}

void semAutoDefault(QDialogButtonBox* caixa)
{
    for (QAbstractButton* b : caixa->buttons())
        if (auto* empurrar = qobject_cast<QPushButton*>(b))
            empurrar->setAutoDefault(false);
}

QLineEdit* campo(const char* nome, const QString& dica)
{
    auto* c = new QLineEdit;
    c->setObjectName(QLatin1String(nome));
    c->setPlaceholderText(dica);
    return c;
}

void ajustarColunas(QTableWidget* tabela, int larguraMaxima)
{
    tabela->resizeColumnsToContents();
    if (larguraMaxima > 0) {
        for (int c = 0; c + 1 < tabela->columnCount(); ++c)
            tabela->setColumnWidth(c, std::min(tabela->columnWidth(c), larguraMaxima));
    }
    // Sizing every column to its contents sized the last one too; turning
    // the stretch off and on makes it reach the table's edge again.
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    cabecalho->setStretchLastSection(true);
}

QString textoDaCelula(const QTableWidget* tabela, int linha, int coluna)
{
    const QTableWidgetItem* item = tabela->item(linha, coluna);
    return item ? item->text().trimmed() : QString();
}

void aprontarJanela(QWidget* janela, const QSize& tamanho)
{
    janela->setStyleSheet(janela->styleSheet() + PluginTema::estiloMarcas());
    // A window given no size keeps the one it was resized to, else takes the
    // size the toolkit would give it when shown (a minimum size alone is no
    // resize: the toolkit's hint may be larger).
    if (!tamanho.isValid() && !janela->testAttribute(Qt::WA_Resized))
        janela->adjustSize();
    const QSize pedido = tamanho.isValid() ? tamanho : janela->size();
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) {
        janela->resize(pedido);
        return;
    }
    const QSize area = tela->availableGeometry().size() - QSize(kMolduraLargura, kMolduraAltura);
    janela->setMinimumSize(janela->minimumSize().boundedTo(area));
    janela->resize(pedido.boundedTo(area));
}

} // namespace Zelvar
