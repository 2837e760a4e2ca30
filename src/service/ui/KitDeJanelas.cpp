#include "service/ui/KitDeJanelas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>

#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/FormatosLidos.h"
#include "records/Documentos.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"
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

// The width a drop-down needs to show each of its choices whole: the
// widest by its font's advance, within its style's frame and arrow, and no
// less than its size hint (which measures the glyphs' ink, a pixel short).
int larguraDasEscolhas(const QComboBox* lista)
{
    int texto = 0;
    for (int i = 0; i < lista->count(); ++i)
        texto = std::max(texto, lista->fontMetrics().horizontalAdvance(lista->itemText(i)));
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    const QSize medida(texto, lista->fontMetrics().height());
    return std::max(lista->sizeHint().width(),
                    lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, medida, lista).width());
}

// The widgets in vista's cells, ready to be measured: dressed by the
// style they will show under (a widget put in a cell before it is shown has
// not been, and measures another font and frame), a drop-down as wide as its
// longest choice.
void aprontarCelulas(QTableView* vista)
{
    // A cell's widget is a child of the viewport: no walk over a large model's rows.
    for (QWidget* celula : vista->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        celula->ensurePolished();
        if (auto* lista = qobject_cast<QComboBox*>(celula))
            lista->setMinimumWidth(larguraDasEscolhas(lista));
    }
}

// Whether column c of the view stretches to the view's edge.
bool estica(const QHeaderView* cabecalho, int c)
{
    if (cabecalho->sectionResizeMode(c) == QHeaderView::Stretch)
        return true;
    if (!cabecalho->stretchLastSection())
        return false;
    for (int visual = cabecalho->count() - 1; visual >= 0; --visual) {
        const int logica = cabecalho->logicalIndex(visual);
        if (!cabecalho->isSectionHidden(logica))
            return logica == c;
    }
    return false;
}

// The width vista's columns take shown whole, as alargarJanelaAsColunas
// counts them.
int larguraDasColunas(const QTableView* vista)
{
    const QHeaderView* cabecalho = vista->horizontalHeader();
    // Public in the item view, protected in the table view.
    const auto* itens = static_cast<const QAbstractItemView*>(vista);
    int largura = 0;
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        largura += estica(cabecalho, c) ? std::max(itens->sizeHintForColumn(c), cabecalho->sectionSizeHint(c))
                                        : cabecalho->sectionSize(c);
    }
    return largura;
}

// The width vista gives its columns: its own less its frame and headers
// (maximumViewportSize) and the vertical scroll bar its rows call for.
// Reckoned from the geometry a layout gives, which a hidden view's viewport
// has not taken yet.
int larguraParaAsColunas(const QTableView* vista)
{
    int largura = vista->maximumViewportSize().width();
    const bool rola = vista->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                      || (vista->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          && vista->verticalHeader()->length() > vista->maximumViewportSize().height());
    if (rola)
        largura -= vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista->verticalScrollBar());
    return largura;
}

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
    aprontarCelulas(vista);
    QHeaderView* cabecalho = vista->horizontalHeader();
    // A stretched column is measured like the others first: its share is
    // what is left once they have theirs.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setStretchLastSection(false);
    vista->resizeColumnsToContents();
    for (int coluna : cedem)
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Stretch);
}

void alargarJanelaAsColunas(QTableView* vista)
{
    QWidget* janela = vista->window();
    if (janela->layout())
        janela->layout()->activate();
    const int falta = larguraDasColunas(vista) - larguraParaAsColunas(vista);
    if (falta <= 0)
        return;
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    const int maxima = tela ? area.width() - kMolduraLargura : janela->width() + falta;
    janela->resize(std::max(janela->width(), std::min(janela->width() + falta, maxima)), janela->height());
    if (!tela || !janela->isVisible())
        return;
    const int passa = janela->frameGeometry().right() - area.right();
    if (passa > 0)
        janela->move(std::max(area.left(), janela->x() - passa), janela->y());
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

void receberDocumentos(QWidget* pai, const QStringList& caminhos, QLabel* estado,
                       std::function<void(const std::optional<QList<ArquivoRecebido>>&)> aoReceber)
{
    if (!caminhos.isEmpty())
        estado->setText(textoDaVerificacao(caminhos).toHtmlEscaped());
    receberArquivos(caminhos, pai,
                    [mostrador = QPointer<QLabel>(estado),
                     aoReceber = std::move(aoReceber)](const QList<ArquivoRecebido>& recebidos) {
                        const auto recusado =
                            std::find_if(recebidos.begin(), recebidos.end(),
                                         [](const ArquivoRecebido& r) { return !r.recusa.isEmpty(); });
                        const QString recusa = recusado == recebidos.end() ? QString() : recusado->recusa;
                        // With none named, what the window says meanwhile stays.
                        if (mostrador && !recebidos.isEmpty())
                            mostrador->setText(recusa.isEmpty() ? QString() : erroHtml(recusa + QLatin1Char('.')));
                        if (!recusa.isEmpty())
                            return aoReceber(std::nullopt);
                        aoReceber(recebidos);
                    });
}

void receberDocumento(QWidget* pai, const QString& caminho, QLabel* estado,
                      std::function<void(const std::optional<ArquivoRecebido>&)> aoReceber)
{
    receberDocumentos(pai, {caminho}, estado,
                      [aoReceber = std::move(aoReceber)](const std::optional<QList<ArquivoRecebido>>& recebidos) {
                          aoReceber(recebidos ? std::optional<ArquivoRecebido>(recebidos->constFirst()) : std::nullopt);
                      });
}

void escolherDocumento(QuarvelHost* host, QWidget* pai, const QString& titulo, QLabel* estado,
                       std::function<void(const std::optional<ArquivoRecebido>&)> aoEscolher)
{
    // The host's question runs an event loop of its own: the window may go meanwhile.
    const QPointer<QWidget> janela(pai);
    const QPointer<QLabel> mostrador(estado);
    const QString caminho =
        host->escolherArquivoParaAbrir(pai, titulo, filtroDosFormatosLidos(QStringLiteral("PDF ou imagem")));
    if (!janela || !mostrador)
        return;
    if (caminho.isEmpty())
        return aoEscolher(std::nullopt);
    receberDocumento(pai, caminho, estado, std::move(aoEscolher));
}

std::function<void(const Resposta&)> ocupadoAteAResposta(QPushButton* botao,
                                                         std::function<void(const Resposta&)> aoResponder)
{
    botao->setEnabled(false);
    return [guardado = QPointer<QPushButton>(botao), aoResponder = std::move(aoResponder)](const Resposta& resposta) {
        if (guardado)
            guardado->setEnabled(true);
        if (aoResponder)
            aoResponder(resposta);
    };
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
    aprontarCelulas(tabela);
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

void crescerParaOTexto(QWidget* janela)
{
    QLayout* layout = janela->layout();
    if (!layout)
        return;
    // A label inside a group box reaches the window's layout only once the
    // box has taken its own layout's request.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout->activate();
    if (layout->hasHeightForWidth())
        janela->resize(janela->width(), std::max(janela->height(), layout->totalHeightForWidth(janela->width())));
}

bool podeDeixarAlteracoes(QuarvelHost* host, QWidget* pai, const QString& oQue, const std::function<bool()>& salvar)
{
    QMessageBox caixa(pai);
    caixa.setObjectName(QStringLiteral("zelSalvarAlteracoes"));
    caixa.setIcon(QMessageBox::Question);
    caixa.setWindowTitle(QStringLiteral("Alterações não salvas"));
    caixa.setText(QStringLiteral("Há alterações não salvas: %1.").arg(oQue));
    caixa.setInformativeText(QStringLiteral("Deseja salvar antes de continuar?"));
    QPushButton* sim = caixa.addButton(QStringLiteral("Salvar"), QMessageBox::AcceptRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    QPushButton* voltar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    sim->setObjectName(QStringLiteral("zelSalvarAlteracoesSalvar"));
    nao->setObjectName(QStringLiteral("zelSalvarAlteracoesDescartar"));
    voltar->setObjectName(QStringLiteral("zelSalvarAlteracoesCancelar"));
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(voltar);
    host->executarDialogo(&caixa);
    if (caixa.clickedButton() == nao)
        return true;
    if (caixa.clickedButton() == sim)
        return salvar();
    return false;
}

bool podeDeixarPedidoACaminho(QuarvelHost* host, QWidget* pai, const QString& aCaminho, bool guardada,
                              const QString& sair)
{
    QMessageBox caixa(pai);
    caixa.setObjectName(QStringLiteral("zelPedidoACaminho"));
    caixa.setIcon(QMessageBox::Question);
    caixa.setWindowTitle(QStringLiteral("Pedido pago a caminho"));
    caixa.setText(QStringLiteral("Ainda a caminho: %1.").arg(aCaminho));
    caixa.setInformativeText(
        guardada ? QStringLiteral("O que o serviço responder fica guardado quando chegar e não é cobrado de novo. "
                                  "Esperar mantém a janela aberta para mostrar a resposta.")
                 : QStringLiteral("Sem o desenho aberto, o que o serviço responder se perde ao chegar, e pode ser "
                                  "cobrado assim mesmo. Esperar mantém a janela aberta para mostrar a resposta."));
    QPushButton* deixar = caixa.addButton(sair, QMessageBox::DestructiveRole);
    QPushButton* esperar = caixa.addButton(QStringLiteral("Esperar"), QMessageBox::RejectRole);
    deixar->setObjectName(QStringLiteral("zelPedidoACaminhoSair"));
    esperar->setObjectName(QStringLiteral("zelPedidoACaminhoEsperar"));
    caixa.setDefaultButton(esperar);
    caixa.setEscapeButton(esperar);
    host->executarDialogo(&caixa);
    return caixa.clickedButton() == deixar;
}

LeituraJaPaga usarOuLerDeNovo(QuarvelHost* host, QWidget* pai, const QString& oQue, int gasto, bool resposta)
{
    const QString pago = resposta ? QStringLiteral("resposta") : QStringLiteral("leitura");
    QMessageBox caixa(pai);
    caixa.setObjectName(QStringLiteral("zelLeituraPaga"));
    caixa.setIcon(QMessageBox::Question);
    caixa.setWindowTitle(resposta ? QStringLiteral("Resposta já paga") : QStringLiteral("Leitura já paga"));
    caixa.setText(QStringLiteral("Já há uma %1 paga para %2.").arg(pago, oQue));
    caixa.setInformativeText(QStringLiteral("Usar a %1 paga não gasta nada; %2 de novo cobra outra %1.")
                                 .arg(pago, resposta ? QStringLiteral("perguntar") : QStringLiteral("ler")));
    const QString preco = gasto >= 0 ? QStringLiteral("~%1 QuarvelTokens").arg(textoQuarvelTokens(gasto))
                                     : QStringLiteral("cobra outra vez");
    QPushButton* usar = caixa.addButton(QStringLiteral("Usar a %1 paga").arg(pago), QMessageBox::AcceptRole);
    QPushButton* deNovo = caixa.addButton(
        QStringLiteral("%1 de novo (%2)").arg(resposta ? QStringLiteral("Perguntar") : QStringLiteral("Ler"), preco),
        QMessageBox::DestructiveRole);
    QPushButton* voltar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    usar->setObjectName(QStringLiteral("zelLeituraPagaUsar"));
    deNovo->setObjectName(QStringLiteral("zelLeituraPagaLerDeNovo"));
    voltar->setObjectName(QStringLiteral("zelLeituraPagaCancelar"));
    caixa.setDefaultButton(usar);
    caixa.setEscapeButton(voltar);
    host->executarDialogo(&caixa);
    if (caixa.clickedButton() == usar)
        return LeituraJaPaga::Usar;
    if (caixa.clickedButton() == deNovo)
        return LeituraJaPaga::LerDeNovo;
    return LeituraJaPaga::Cancelar;
}

bool enviarOuUsarPaga(QuarvelHost* host, QWidget* pai, const QString& oQue, const RespostaPaga& paga,
                      const std::function<void(const RespostaPaga&)>& usar, bool resposta)
{
    if (paga.vazia())
        return true;
    const LeituraJaPaga escolha = usarOuLerDeNovo(host, pai, oQue, paga.gasto, resposta);
    if (escolha == LeituraJaPaga::Usar && usar)
        usar(paga);
    return escolha == LeituraJaPaga::LerDeNovo;
}

} // namespace Zelvar
