/*
 * Shows the check before protocol as a table of grouped findings and writes the same findings to a
 * Word report. conferir() gathers the drawing, the stored notes and the settings into one input,
 * keeps the resulting items and heading in the window, and has mostrarItens() rebuild the table
 * from them. The report is built from those kept results and not from the drawing, so a later
 * change to the drawing reaches it only through a new check. Shortcut buttons lead from an item to
 * a host menu. The constructor runs the first check, so the window opens filled.
 */
#include "registry_windows/SigefCartorioJanelas.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "formats/DocxSimples.h"
#include "registry_rules/ConferenciaExibicao.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "shell/tema/PluginTema.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

// The check before protocol over what the host holds now; "Conferir de novo"
// reads it all again. The report writes the items of the last check.
class ConferirJanela : public QDialog
{
public:
    explicit ConferirJanela(QuarvelHost* host);

    void conferir();
    void salvarWord();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarItens();
    void linhaDeGrupo(int linha, const QString& grupo);
    void linhaDeItem(int linha, const ItemConferencia& item);
    QPushButton* atalho(const ItemConferencia& item);

    QuarvelHost* host;
    // Result of the last check. Table rows point into this vector by position, so the table has to
    // be rebuilt whenever it is replaced.
    std::vector<ItemConferencia> itens;
    CabecalhoDaConferencia cabecalho;
    QLabel* rotuloCabecalho;
    QLabel* rotuloPlacar;
    QLabel* rotuloEstado;
    QTableWidget* tabela;
};

ConferirJanela::ConferirJanela(QuarvelHost* host)
    : QDialog(host->janelaPrincipal()),
      host(host),
      rotuloCabecalho(new QLabel),
      rotuloPlacar(new QLabel),
      rotuloEstado(new QLabel),
      tabela(new QTableWidget)
{
    // The opener keeps no pointer, so closing is what frees the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelConferirDialog"));
    setWindowTitle(QStringLiteral("Conferir antes do Protocolo — Quarvel Zelvar"));
    setMinimumSize(900, 560);

    rotuloCabecalho->setObjectName(QStringLiteral("zelConferirCabecalho"));
    rotuloCabecalho->setTextFormat(Qt::RichText);
    rotuloPlacar->setObjectName(QStringLiteral("zelConferirPlacar"));
    rotuloPlacar->setTextFormat(Qt::RichText);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloCabecalho, 1);
    topo->addWidget(rotuloPlacar);

    tabela->setObjectName(QStringLiteral("zelConferirTabela"));
    prepararTabela(tabela,
                   {QString(), QStringLiteral("Item"), QStringLiteral("Encontrado"), QStringLiteral("Ir para")});

    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    rotuloEstado->setObjectName(QStringLiteral("zelConferirEstado"));
    rotuloEstado->setTextFormat(Qt::RichText);
    rotuloEstado->setWordWrap(true);
    auto* botaoWord = botao(QStringLiteral("Relatório em Word..."), QStringLiteral("zelConferirWord"));
    auto* botaoDeNovo = botao(QStringLiteral("Conferir de novo"), QStringLiteral("zelConferirDeNovo"));
    auto* botaoFechar = botao(QStringLiteral("Fechar"));
    auto* base = new QHBoxLayout;
    base->addWidget(rotuloEstado, 1);
    base->addWidget(botaoWord);
    base->addWidget(botaoDeNovo);
    base->addWidget(botaoFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(nota(QStringLiteral(
        "Cruza o desenho (Bloco de Identificação, Proprietários, Confrontantes, Checklist, pontos e carimbos), as "
        "leituras do Zelvar + e as notas devolutivas do mesmo cartório. Sem IA e sem crédito.")));
    layout->addWidget(tabela, 1);
    layout->addLayout(base);

    connect(botaoWord, &QPushButton::clicked, this, &ConferirJanela::salvarWord);
    connect(botaoDeNovo, &QPushButton::clicked, this, [this] {
        conferir();
        // Written after conferir(), which sets the status line itself and would wipe the time.
        rotuloEstado->setText(
            QStringLiteral("Conferido de novo às %1.").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    });
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::close);
    // Wrapped texts take the height of the width their column has, which the
    // stretched column gets only once the table is laid out, and again at
    // every resize of the window.
    tabela->viewport()->installEventFilter(this);

    conferir();
}

// Only watches; the event still goes on to the table. The heights are recomputed from a zero
// timer, once the resize is over and the stretched column has its new width. With the table as the
// timer's context, a call still pending when the table is destroyed is dropped.
bool ConferirJanela::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == tabela->viewport() && evento->type() == QEvent::Resize)
        QTimer::singleShot(0, tabela, [vista = tabela] { vista->resizeRowsToContents(); });
    return QDialog::eventFilter(objeto, evento);
}

// Reads everything anew and replaces items, heading and score together, so that what is shown
// belongs to one check. Without a drawing it still runs, with a null drawing, and the status line
// then asks for one.
void ConferirJanela::conferir()
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    EntradaConferencia entrada = entradaDoDesenho(desenho);
    entrada.notas = notas();
    entrada.validadeDias = config().validadeMatriculaDias;
    entrada.hoje = QDate::currentDate();
    itens = conferirAntesDoProtocolo(entrada);

    cabecalho = cabecalhoDaConferencia(entrada.bloco);
    rotuloCabecalho->setText(cabecalhoHtml(cabecalho, PluginTema::nota()));
    rotuloPlacar->setText(placarHtml(placarDaConferencia(itens)));
    mostrarItens();
    rotuloEstado->setText(desenho ? QString() : QStringLiteral("Abra o desenho do imóvel para conferir."));
}

void ConferirJanela::mostrarItens()
{
    // Emptied first so that old cells and buttons go with their rows. A row without a shortcut
    // sets no widget in its last column, and would otherwise keep the button of the item that
    // stood there before.
    tabela->setRowCount(0);
    const std::vector<LinhaDaConferencia> linhas = linhasDaTabela(itens);
    tabela->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const LinhaDaConferencia& linha = linhas[size_t(r)];
        // A negative index marks a heading row; any other is a position in itens. One group of two
        // items can thus take three rows: heading, item 0, item 1.
        if (linha.item < 0)
            linhaDeGrupo(r, linha.grupo);
        else
            linhaDeItem(r, itens[size_t(linha.item)]);
    }
    QHeaderView* colunas = tabela->horizontalHeader();
    // The last column follows its buttons and column 2 takes the rest, so the last section must
    // not stretch as well. The widths are set again at each check: a column 1 dragged by the user
    // returns to 330.
    colunas->setStretchLastSection(false);
    colunas->setSectionResizeMode(0, QHeaderView::Fixed);
    tabela->setColumnWidth(0, 30);
    colunas->setSectionResizeMode(1, QHeaderView::Interactive);
    tabela->setColumnWidth(1, 330);
    colunas->setSectionResizeMode(2, QHeaderView::Stretch);
    colunas->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    tabela->setWordWrap(true);
    tabela->resizeRowsToContents();
}

void ConferirJanela::linhaDeGrupo(int linha, const QString& grupo)
{
    QTableWidgetItem* celula = fixo(grupo);
    QFont negrito = celula->font();
    negrito.setBold(true);
    celula->setFont(negrito);
    celula->setBackground(PluginTema::fundoSuave(QColor::fromRgb(kFundoDoGrupo)));
    celula->setForeground(PluginTema::textoForte(QColor::fromRgb(kTextoDoGrupo)));
    tabela->setItem(linha, 0, celula);
    // The title sits in the 30-pixel symbol column and has room only because its cell spans all
    // four.
    tabela->setSpan(linha, 0, 1, 4);
}

void ConferirJanela::linhaDeItem(int linha, const ItemConferencia& item)
{
    const MarcaDoEstado marca = marcaDoEstado(item.estado);
    QTableWidgetItem* simbolo = fixo(marca.simbolo);
    simbolo->setTextAlignment(Qt::AlignCenter);
    simbolo->setForeground(PluginTema::textoForte(marca.cor));
    tabela->setItem(linha, 0, simbolo);
    tabela->setItem(linha, 1, fixo(item.texto));
    tabela->setItem(linha, 2, fixo(item.detalhe));
    // Without a shortcut the cell stays empty. The table owns the button and deletes it with the
    // row.
    if (QPushButton* botao = atalho(item))
        tabela->setCellWidget(linha, 3, botao);
}

// A way into the host tool that fixes the item, only where the host holds it.
QPushButton* ConferirJanela::atalho(const ItemConferencia& item)
{
    if (item.caminho.isEmpty() || !existeMenuDoQuarvel(host, item.caminho))
        return nullptr;
    // Qualified because the variable being declared already hides the function of the same name in
    // its own initializer.
    auto* botao = Zelvar::botao(item.botao, QStringLiteral("zelConferirIrPara"), item.caminho);
    if (atalhoEmDestaque(item.estado))
        botao->setStyleSheet(PluginTema::estiloBotaoDestacado());
    // Copied, since item refers into itens, which the next check replaces before the button is
    // gone.
    const QString caminho = item.caminho;
    connect(botao, &QPushButton::clicked, this, [host = host, caminho] { abrirMenuDoQuarvel(host, caminho); });
    return botao;
}

void ConferirJanela::salvarWord()
{
    const QString caminho = host->escolherArquivoParaSalvar(this, QStringLiteral("Conferência antes do protocolo"),
                                                            QStringLiteral("Conferência antes do protocolo.docx"),
                                                            QStringLiteral("Word (*.docx)"));
    if (caminho.isEmpty())
        return;
    // The paragraphs are joined into one body and written in one go. The date is that of the
    // writing, the items are those of the last check.
    QString corpo;
    for (const QString& paragrafo : paragrafosDoRelatorio(cabecalho, itens, QDate::currentDate()))
        corpo += DocxSimples::par(paragrafo, QStringLiteral("left"), false, 22, 160);
    QString erro;
    if (!DocxSimples::escrever(caminho, corpo, false, &erro)) {
        rotuloEstado->setText(erroHtml(erro));
        return;
    }
    rotuloEstado->setText(QStringLiteral("Relatório gravado: %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host->abrirArquivo(caminho);
}

} // namespace

void abrirConferirProtocolo(QuarvelHost* host)
{
    auto* janela = new ConferirJanela(host);
    aprontarJanela(janela, {1180, 760});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
