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

    QuarvelHost* host_;
    std::vector<ItemConferencia> itens_;
    CabecalhoDaConferencia cabecalho_;
    QLabel* rotuloCabecalho_;
    QLabel* rotuloPlacar_;
    QLabel* rotuloEstado_;
    QTableWidget* tabela_;
};

ConferirJanela::ConferirJanela(QuarvelHost* host)
    : QDialog(host->janelaPrincipal()),
      host_(host),
      rotuloCabecalho_(new QLabel),
      rotuloPlacar_(new QLabel),
      rotuloEstado_(new QLabel),
      tabela_(new QTableWidget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelConferirDialog"));
    setWindowTitle(QStringLiteral("Conferir antes do Protocolo — Quarvel Zelvar"));
    setMinimumSize(900, 560);

    rotuloCabecalho_->setObjectName(QStringLiteral("zelConferirCabecalho"));
    rotuloCabecalho_->setTextFormat(Qt::RichText);
    rotuloPlacar_->setObjectName(QStringLiteral("zelConferirPlacar"));
    rotuloPlacar_->setTextFormat(Qt::RichText);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloCabecalho_, 1);
    topo->addWidget(rotuloPlacar_);

    tabela_->setObjectName(QStringLiteral("zelConferirTabela"));
    prepararTabela(tabela_,
                   {QString(), QStringLiteral("Item"), QStringLiteral("Encontrado"), QStringLiteral("Ir para")});

    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    rotuloEstado_->setObjectName(QStringLiteral("zelConferirEstado"));
    rotuloEstado_->setTextFormat(Qt::RichText);
    rotuloEstado_->setWordWrap(true);
    auto* botaoWord = botao(QStringLiteral("Relatório em Word..."), QStringLiteral("zelConferirWord"));
    auto* botaoDeNovo = botao(QStringLiteral("Conferir de novo"), QStringLiteral("zelConferirDeNovo"));
    auto* botaoFechar = botao(QStringLiteral("Fechar"));
    auto* base = new QHBoxLayout;
    base->addWidget(rotuloEstado_, 1);
    base->addWidget(botaoWord);
    base->addWidget(botaoDeNovo);
    base->addWidget(botaoFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(nota(QStringLiteral(
        "Cruza o desenho (Bloco de Identificação, Proprietários, Confrontantes, Checklist, pontos e carimbos), as "
        "leituras do Zelvar + e as notas devolutivas do mesmo cartório. Sem IA e sem crédito.")));
    layout->addWidget(tabela_, 1);
    layout->addLayout(base);

    connect(botaoWord, &QPushButton::clicked, this, &ConferirJanela::salvarWord);
    connect(botaoDeNovo, &QPushButton::clicked, this, [this] {
        conferir();
        rotuloEstado_->setText(
            QStringLiteral("Conferido de novo às %1.").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    });
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::close);
    // Wrapped texts take the height of the width their column has, which the
    // stretched column gets only once the table is laid out, and again at
    // every resize of the window.
    tabela_->viewport()->installEventFilter(this);

    conferir();
}

bool ConferirJanela::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == tabela_->viewport() && evento->type() == QEvent::Resize)
        QTimer::singleShot(0, tabela_, [tabela = tabela_] { tabela->resizeRowsToContents(); });
    return QDialog::eventFilter(objeto, evento);
}

void ConferirJanela::conferir()
{
    QuarvelDesenho* desenho = host_->desenhoAtual();
    EntradaConferencia entrada = entradaDoDesenho(desenho);
    entrada.notas = notas();
    entrada.validadeDias = config().validadeMatriculaDias;
    entrada.hoje = QDate::currentDate();
    itens_ = conferirAntesDoProtocolo(entrada);

    cabecalho_ = cabecalhoDaConferencia(entrada.bloco);
    rotuloCabecalho_->setText(cabecalhoHtml(cabecalho_, PluginTema::nota()));
    rotuloPlacar_->setText(placarHtml(placarDaConferencia(itens_)));
    mostrarItens();
    rotuloEstado_->setText(desenho ? QString() : QStringLiteral("Abra o desenho do imóvel para conferir."));
}

void ConferirJanela::mostrarItens()
{
    tabela_->setRowCount(0);
    const std::vector<LinhaDaConferencia> linhas = linhasDaTabela(itens_);
    tabela_->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const LinhaDaConferencia& linha = linhas[size_t(r)];
        if (linha.item < 0)
            linhaDeGrupo(r, linha.grupo);
        else
            linhaDeItem(r, itens_[size_t(linha.item)]);
    }
    QHeaderView* colunas = tabela_->horizontalHeader();
    colunas->setStretchLastSection(false);
    colunas->setSectionResizeMode(0, QHeaderView::Fixed);
    tabela_->setColumnWidth(0, 30);
    colunas->setSectionResizeMode(1, QHeaderView::Interactive);
    tabela_->setColumnWidth(1, 330);
    colunas->setSectionResizeMode(2, QHeaderView::Stretch);
    colunas->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    tabela_->setWordWrap(true);
    tabela_->resizeRowsToContents();
}

void ConferirJanela::linhaDeGrupo(int linha, const QString& grupo)
{
    QTableWidgetItem* celula = fixo(grupo);
    QFont negrito = celula->font();
    negrito.setBold(true);
    celula->setFont(negrito);
    celula->setBackground(PluginTema::fundoSuave(QColor::fromRgb(kFundoDoGrupo)));
    celula->setForeground(PluginTema::textoForte(QColor::fromRgb(kTextoDoGrupo)));
    tabela_->setItem(linha, 0, celula);
    tabela_->setSpan(linha, 0, 1, 4);
}

void ConferirJanela::linhaDeItem(int linha, const ItemConferencia& item)
{
    const MarcaDoEstado marca = marcaDoEstado(item.estado);
    QTableWidgetItem* simbolo = fixo(marca.simbolo);
    simbolo->setTextAlignment(Qt::AlignCenter);
    simbolo->setForeground(PluginTema::textoForte(marca.cor));
    tabela_->setItem(linha, 0, simbolo);
    tabela_->setItem(linha, 1, fixo(item.texto));
    tabela_->setItem(linha, 2, fixo(item.detalhe));
    if (QPushButton* botao = atalho(item))
        tabela_->setCellWidget(linha, 3, botao);
}

// A way into the host tool that fixes the item, only where the host holds it.
QPushButton* ConferirJanela::atalho(const ItemConferencia& item)
{
    if (item.caminho.isEmpty() || !existeMenuDoQuarvel(host_, item.caminho))
        return nullptr;
    auto* botao = Zelvar::botao(item.botao, QStringLiteral("zelConferirIrPara"), item.caminho);
    if (atalhoEmDestaque(item.estado))
        botao->setStyleSheet(PluginTema::estiloBotaoDestacado());
    QuarvelHost* host = host_;
    const QString caminho = item.caminho;
    connect(botao, &QPushButton::clicked, this, [host, caminho] { abrirMenuDoQuarvel(host, caminho); });
    return botao;
}

void ConferirJanela::salvarWord()
{
    const QString caminho = host_->escolherArquivoParaSalvar(this, QStringLiteral("Conferência antes do protocolo"),
                                                             QStringLiteral("Conferência antes do protocolo.docx"),
                                                             QStringLiteral("Word (*.docx)"));
    if (caminho.isEmpty())
        return;
    QString corpo;
    for (const QString& paragrafo : paragrafosDoRelatorio(cabecalho_, itens_, QDate::currentDate()))
        corpo += DocxSimples::par(paragrafo, QStringLiteral("left"), false, 22, 160);
    QString erro;
    if (!DocxSimples::escrever(caminho, corpo, false, &erro)) {
        rotuloEstado_->setText(erroHtml(erro));
        return;
    }
    rotuloEstado_->setText(QStringLiteral("Relatório gravado: %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host_->abrirArquivo(caminho);
}

} // namespace

void abrirConferirProtocolo(QuarvelHost* host)
{
    auto* janela = new ConferirJanela(host);
    aprontarJanela(janela, {1180, 760});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
