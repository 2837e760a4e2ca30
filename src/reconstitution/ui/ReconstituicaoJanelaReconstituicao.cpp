/*
 * Takes the surveyed ring and its start vertex from the drawing, runs the reconstitution on the
 * courses of tab 1 and shows the outcome as lines, a summary and a table of deviations. Picks
 * arrive through callbacks, which store levantamento, partida and temPartida for the run to read.
 * The ring comes before the start vertex, because the vertex is looked up on it. The run leaves
 * its outcome in resultado, which the drawing, the table and the conclusion tab all read.
 */
#include "reconstitution/ui/ReconstituicaoJanelaInterno.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"

// Tab 2: the surveyed perimeter and the start vertex picked in the drawing,
// and the run, which draws the traverse on layers of its own: the survey
// itself never changes.

namespace Zelvar {

namespace {

const QString kCamada = QStringLiteral("MATRÍCULA - RECONSTITUÍDA");
const QString kCamadaFech = QStringLiteral("MATRÍCULA - FECHAMENTO");
const QColor kCorCamada(216, 90, 48);
const QColor kCorCamadaFech(226, 75, 74);

// The theme's traffic-light text colours, as the window is shown on screen.
QColor corDaSituacaoNoTema(Situacao s)
{
    switch (s) {
    case Situacao::Coincide:
        return corTexto(Cor::Verde);
    case Situacao::Atencao:
        return corTexto(Cor::Amarelo);
    case Situacao::Diverge:
        return corTexto(Cor::Vermelho);
    // Any other situation gets a neutral grey, outside the three theme colours.
    default:
        return QColor(130, 130, 130);
    }
}

} // namespace

void ReconstituicaoJanela::montarReconstituicao()
{
    auto* aba = new QWidget;
    auto* layout = new QVBoxLayout(aba);
    auto* linha = new QHBoxLayout;
    auto* perimetro = botao(QStringLiteral("Perímetro levantado"), QStringLiteral("zelRecPerimetro"));
    auto* ponto = botao(QStringLiteral("Ponto de partida"), QStringLiteral("zelRecPartida"));
    auto* reconstituirBotao = botao(QStringLiteral("Reconstituir"), QStringLiteral("zelRecReconstituir"));
    rotuloLevantamento = new QLabel;
    rotuloLevantamento->setObjectName(QStringLiteral("zelRecInfoLev"));
    for (QPushButton* b : {perimetro, ponto, reconstituirBotao})
        linha->addWidget(b);
    linha->addWidget(rotuloLevantamento, 1);
    layout->addLayout(linha);

    rotuloResultado = new QLabel;
    rotuloResultado->setObjectName(QStringLiteral("zelRecResultado"));
    rotuloResultado->setTextFormat(Qt::RichText);
    rotuloResultado->setWordWrap(true);
    layout->addWidget(rotuloResultado);

    tabelaDesvios = new QTableWidget;
    tabelaDesvios->setObjectName(QStringLiteral("zelRecDesvios"));
    prepararTabela(tabelaDesvios,
                   {QStringLiteral("Lance"), QStringLiteral("Azimute adotado"), QStringLiteral("Metros"),
                    QStringLiteral("Desvio no início"), QStringLiteral("Desvio no fim"), QStringLiteral("Situação")});
    // The table only shows resultado: nothing reads its cells back, so an edit there would have no
    // effect.
    tabelaDesvios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tabelaDesvios, 1);

    connect(perimetro, &QPushButton::clicked, this, [this] { escolherPerimetro(); });
    connect(ponto, &QPushButton::clicked, this, [this] { escolherPartida(); });
    connect(reconstituirBotao, &QPushButton::clicked, this, [this] { reconstituirAgora(); });
    // reconstituirAgora selects this page by index 1, so it has to be the second tab added.
    abas->addTab(aba, QStringLiteral("2 · Reconstituição"));
}

void ReconstituicaoJanela::escolherPerimetro()
{
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    if (!desenho) {
        semDesenho(outro);
        return;
    }
    host->mostrarMensagem(QStringLiteral("RECONSTITUIÇÃO — clique dentro do perímetro levantado (Esc cancela)"));
    // The window may be gone by the time the pick ends. QPointer turns null when it is destroyed,
    // so the callback then does nothing; capturing this would leave a dangling pointer. Cancelling
    // runs the empty callback and keeps the earlier ring.
    const QPointer<ReconstituicaoJanela> janela(this);
    desenho->escolherPoligono(
        [janela](std::vector<QPointF> pontos) {
            if (janela)
                janela->receberPerimetro(pontos);
        },
        [] {});
}

void ReconstituicaoJanela::receberPerimetro(const std::vector<QPointF>& pontos)
{
    const std::vector<QPointF> anel = anelDoLevantamento(pontos);
    // A pick that yields no ring leaves the previous ring and start vertex untouched.
    if (anel.empty())
        return;
    // partidaNoAnel needs the old start together with whether it was ever set, so temPartida may
    // be raised only after this call. From here on a picked ring comes with a start, even before
    // the engineer chooses one.
    partida = partidaNoAnel(anel, partida, temPartida);
    temPartida = true;
    levantamento = anel;
    mostrarLevantamento();
    rotuloEstado->setText(
        QStringLiteral("Perímetro levantado escolhido. Escolha o ponto de partida da descrição (o 1º marco)."));
}

void ReconstituicaoJanela::escolherPartida()
{
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    if (!desenho) {
        semDesenho(outro);
        return;
    }
    // The click is matched to a vertex of the ring, and fewer than three points make no ring.
    if (levantamento.size() < 3) {
        rotuloEstado->setText(erroHtml(QStringLiteral("Escolha primeiro o perímetro levantado.")));
        return;
    }
    host->mostrarMensagem(
        QStringLiteral("RECONSTITUIÇÃO — clique no vértice onde começa a descrição da matrícula (Esc cancela)"));
    const QPointer<ReconstituicaoJanela> janela(this);
    desenho->escolherPonto(
        [janela](QPointF ponto) {
            if (janela)
                janela->receberPartida(ponto);
        },
        [] {});
}

// Stores the ring's own vertex rather than the spot clicked, so the start lies exactly on the
// survey. With index 1, partida becomes levantamento[1]; a negative index means no vertex was
// found, and the clicked point itself is kept.
void ReconstituicaoJanela::receberPartida(const QPointF& ponto)
{
    const int vertice = verticeMaisProximo(levantamento, ponto);
    partida = vertice < 0 ? ponto : levantamento[size_t(vertice)];
    temPartida = true;
    mostrarLevantamento();
}

void ReconstituicaoJanela::mostrarLevantamento()
{
    rotuloLevantamento->setText(textoDoLevantamento(levantamento, partida));
}

// Runs the whole chain in order: check the picks, compute, draw, fill the summary and the table,
// refresh the conclusion, store the state. A survey of fewer than three points passes the check
// below, so the run is still tried without a ring.
void ReconstituicaoJanela::reconstituirAgora()
{
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    if (!desenho) {
        semDesenho(outro);
        return;
    }
    const std::vector<Lance> lances = lancesDaTabela();
    const ParametrosReconstituicao p = parametros();
    // A ring restored without its start: the traverse has nowhere to begin.
    if (levantamento.size() >= 3 && !temPartida) {
        rotuloEstado->setText(erroHtml(QStringLiteral("Escolha o ponto de partida da descrição (o 1º marco).")));
        return;
    }
    // A failed run replaces the earlier resultado as well, so the actions of tab 3 refuse until a
    // run succeeds again.
    resultado = reconstituir(lances, p, levantamento, partida);
    if (!resultado.ok) {
        rotuloEstado->setText(erroHtml(resultado.erro));
        return;
    }
    desenharResultado(desenho);
    // The summary is rich text, so the theme colours go in as names of the form #rrggbb.
    const CoresDasSituacoes cores{corTexto(Cor::Verde).name(), corTexto(Cor::Amarelo).name(),
                                  corTexto(Cor::Vermelho).name()};
    rotuloResultado->setText(resumoDaReconstituicao(resultado, marcaEscala->isChecked(), cores));
    mostrarDesvios();
    // Text typed by hand or drafted by the service has cleared conclusaoAutomatica and is kept. A
    // blank editor is filled even so, and the flag must then be raised again, since deleting the
    // text by hand had cleared it.
    if (textoConclusao->toPlainText().trimmed().isEmpty() || conclusaoAutomatica) {
        escreverConclusao(conclusaoModelo(p, resultado));
        conclusaoAutomatica = true;
    }
    abas->setCurrentIndex(1);
    rotuloEstado->setText(
        QStringLiteral("Reconstituída na camada \"%1\". A poligonal é um estudo; o perímetro levantado não muda.")
            .arg(kCamada));
    host->mostrarMensagem(QStringLiteral("Reconstituição da matrícula: fechamento %1 m, %2 de %3 lances coincidem")
                              .arg(numero(resultado.erroFechamento, 2), QString::number(resultado.coincidem),
                                   QString::number(lances.size())));
    // Stored last, once the result and the conclusion are both settled.
    gravar();
}

// Replaces the previous run instead of adding to it. Both layers are emptied first, so anything
// else placed on them is lost at the next run; they are then ensured with their colours before the
// lines and texts that use them are added.
void ReconstituicaoJanela::desenharResultado(QuarvelDesenho* desenho)
{
    const DesenhoDaReconstituicao d =
        desenhoDaReconstituicao(resultado, kCamada, kCorCamada, kCamadaFech, kCorCamadaFech);
    desenho->limparCamada(kCamada);
    desenho->limparCamada(kCamadaFech);
    desenho->garantirCamada(kCamada, kCorCamada);
    desenho->garantirCamada(kCamadaFech, kCorCamadaFech);
    desenho->adicionarLinhas(d.linhas);
    desenho->adicionarTextos(d.textos);
    host->redesenhar();
}

void ReconstituicaoJanela::mostrarDesvios()
{
    // Dropping the old rows first keeps a run with fewer courses from leaving rows of the last one
    // behind.
    tabelaDesvios->setRowCount(0);
    for (const ResultadoLance& l : resultado.lances) {
        const int r = tabelaDesvios->rowCount();
        tabelaDesvios->insertRow(r);
        const QStringList celulas = celulasDoDesvio(l);
        for (int c = 0; c < celulas.size(); ++c) {
            // The column numbers follow the headers set in montarReconstituicao: 2 to 4 are the
            // metres and the two deviations, 5 is the situation, which takes its colour.
            // Reordering the headers means changing them here too.
            QTableWidgetItem* item = fixo(celulas[c], c >= 2 && c <= 4);
            if (c == 5)
                item->setForeground(corDaSituacaoNoTema(l.situacao));
            tabelaDesvios->setItem(r, c, item);
        }
    }
    // Widths are measured from the cells, so this comes after the rows are filled; the last column
    // then takes the space left over.
    tabelaDesvios->resizeColumnsToContents();
    tabelaDesvios->horizontalHeader()->setStretchLastSection(true);
}

} // namespace Zelvar
