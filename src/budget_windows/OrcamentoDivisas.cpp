/*
 * Runs the boundary tab: a table of stretches, filled by hand or from the drawing. What a row
 * cannot show in its cells, namely its geometry, origin and neighbours in the drawing, lives in
 * three lists parallel to the table, so code that adds or removes a row must change all of them at
 * the same index. Picks in the drawing answer later through callbacks, which hold the window by
 * QPointer and do nothing if it has gone. Division runs from dividir() through proximoCorte(),
 * which collects vertices, to aplicarCortes(), which replaces the rows. adicionarLinha() is
 * silent, so its callers report the change with mudou().
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/Contorno.h"
#include "budget/Divisas.h"
#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"

#include <algorithm>

namespace Zelvar {

namespace {

// atual is a position in nomes, so an enum value passed here needs its names listed in the order
// of the enum. The index is set before any caller connects to the box, so it triggers nothing.
QComboBox* escolhaDeNomes(const QStringList& nomes, int atual)
{
    auto* c = new QComboBox;
    c->addItems(nomes);
    c->setCurrentIndex(atual);
    return c;
}

// The coordinate question. "OK" with a text that reads as no coordinate
// keeps it open with the text as typed and says why under the question; an
// empty text closes it as a cancel does.
class PerguntaDeCoordenada : public QInputDialog
{
public:
    explicit PerguntaDeCoordenada(QWidget* pai) : QInputDialog(pai)
    {
        setObjectName(QStringLiteral("zelOrcCoordenadaDialog"));
        setWindowTitle(QStringLiteral("Coordenada"));
        setLabelText(textoDaPergunta());
        setTextEchoMode(QLineEdit::Normal);
        setTextValue(QString());
    }

    // accept() and reject() both end in done(), which makes this the one place that can refuse to
    // close. Returning without the base call leaves the dialog open.
    void done(int resultado) override
    {
        const QString texto = textValue().trimmed();
        // The check also does the reading: when lerCoordenada() succeeds, latitude and longitude
        // are filled for the caller. A cancel stops at the first test and reads nothing.
        if (resultado == Accepted && !texto.isEmpty() && !lerCoordenada(texto, &latitude, &longitude)) {
            // Rebuilt from the bare question each time, so a second bad text replaces the error
            // line instead of adding another.
            setLabelText(textoDaPergunta() + QStringLiteral("<br>")
                         + erroHtml(QStringLiteral(
                             "Coordenada não reconhecida. Ex.: -24.1234, -48.5678 ou 24°06'12\"S 48°52'10\"W")));
            return;
        }
        QInputDialog::done(resultado);
    }

    // These hold a coordinate only after the dialog was accepted with a text that is not empty.
    // After an empty "OK" they may still be 0, which is a valid position, so the caller must test
    // the text and not the numbers.
    double latitude = 0;
    double longitude = 0;

private:
    static QString textoDaPergunta() { return QStringLiteral("Latitude e longitude (decimal ou graus):"); }
};

} // namespace

void OrcamentoJanela::montarDivisas()
{
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* acima = new QHBoxLayout;
    QPushButton* kml = botao(acima, "Importar KML/KMZ...", "zelOrcKml");
    QPushButton* coordenada = botao(acima, "Coordenada...", "zelOrcCoordenada");
    QPushButton* satelite = botao(acima, "Fundo de satélite...", "zelOrcSatelite");
    QPushButton* poligono = botao(acima, "Polígono do desenho", "zelOrcPoligono");
    QPushButton* dividirEm = botao(acima, "Dividir em trechos", "zelOrcDividir");
    acima->addStretch();
    layout->addLayout(acima);

    tabelaTrechos = new QTableWidget;
    tabelaTrechos->setObjectName(QStringLiteral("zelOrcTrechos"));
    prepararTabela(tabelaTrechos, {QStringLiteral("Divisa"), QStringLiteral("Comprimento (m)"),
                                   QStringLiteral("Marcos"), QStringLiteral("Confrontante"), QStringLiteral("Nome"),
                                   QStringLiteral("Prof. confiança"), QStringLiteral("Origem")});
    tabelaTrechos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 4, the neighbour's name, is absent because it stretches over the width that the
    // others leave.
    const std::pair<int, int> larguras[] = {{0, 130}, {1, 120}, {2, 70}, {3, 130}, {5, 105}, {6, 80}};
    for (const auto& [coluna, largura] : larguras)
        tabelaTrechos->setColumnWidth(coluna, largura);
    tabelaTrechos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    layout->addWidget(tabelaTrechos, 1);

    auto* abaixo = new QHBoxLayout;
    QPushButton* adicionar = botao(abaixo, "Adicionar", "zelOrcAddTrecho");
    QPushButton* desenhar = botao(abaixo, "Desenhar trecho", "zelOrcDesenharTrecho");
    QPushButton* medir = botao(abaixo, "Medir polilinha", "zelOrcMedir");
    QPushButton* remover = botao(abaixo, "Remover", "zelOrcRemTrecho");
    abaixo->addStretch();
    rotuloTotalTrechos = new QLabel;
    rotuloTotalTrechos->setObjectName(QStringLiteral("zelOrcTotalTrechos"));
    abaixo->addWidget(rotuloTotalTrechos);
    layout->addLayout(abaixo);
    abas->addTab(pagina, QStringLiteral("2 · Divisas"));

    // adicionarLinha() blocks the table's signals, so the edit has to be reported here.
    connect(adicionar, &QPushButton::clicked, this, [this] {
        adicionarLinha(Trecho());
        mudou();
    });
    connect(remover, &QPushButton::clicked, this, [this] { removerTrecho(); });
    // itemChanged covers the name and confidence cells. The first four columns hold widgets, which
    // do not raise it; adicionarLinha() connects those one by one.
    connect(tabelaTrechos, &QTableWidget::itemChanged, this, [this] { mudou(); });
    // The signal carries four numbers and the lambda takes the first, the new current row. It is
    // -1 when no cell is current, which destacarLinha() ignores.
    connect(tabelaTrechos, &QTableWidget::currentCellChanged, this, [this](int linha) { destacarLinha(linha); });
    connect(kml, &QPushButton::clicked, this, [this] { importarKml(); });
    connect(coordenada, &QPushButton::clicked, this, [this] { irParaCoordenada(); });
    // desenhoOuAviso() serves as the guard: with no drawing, the host is not asked for the
    // background.
    connect(satelite, &QPushButton::clicked, this, [this] {
        if (desenhoOuAviso())
            host->abrirFundoDeSatelite();
    });
    connect(poligono, &QPushButton::clicked, this, [this] { usarPoligonoDoDesenho(); });
    connect(dividirEm, &QPushButton::clicked, this, [this] { dividir(); });
    connect(medir, &QPushButton::clicked, this, [this] { medirPolilinha(); });
    connect(desenhar, &QPushButton::clicked, this, [this] { desenharTrecho(); });
}

void OrcamentoJanela::adicionarLinha(const Trecho& t)
{
    // Otherwise each setItem() would raise itemChanged and run mudou() on a half-built row, while
    // the three lists are still one entry shorter than the table.
    const bool bloqueado = tabelaTrechos->blockSignals(true);
    const int r = tabelaTrechos->rowCount();
    tabelaTrechos->insertRow(r);
    // Listed by enum value, so the box's index is the type itself; destacarLinha() casts it
    // straight back to TipoTrecho.
    QStringList tipos;
    for (int i = 0; i < kTiposTrecho; ++i)
        tipos << nomeTipoTrecho(TipoTrecho(i));
    QComboBox* tipo = escolhaDeNomes(tipos, int(t.tipo));
    // The box keeps one decimal, so a length of 123.46 is held as 123.5 while the stored geometry
    // stays exact.
    QDoubleSpinBox* comprimento = numeroBox(0, 10000000, 1, t.comprimento, QString(), "zelOrcComprimento");
    auto* marcos = new QSpinBox;
    marcos->setRange(0, 9999);
    marcos->setValue(t.marcos);
    marcos->setObjectName(QStringLiteral("zelOrcMarcos"));
    // int(t.vizinho) picks a name by position, so this list has to follow the values of
    // TipoVizinho. A value inserted in the middle of the enum needs its name at the same place
    // here.
    QComboBox* vizinho =
        escolhaDeNomes({nomeTipoVizinho(TipoVizinho::NaoCertificado), nomeTipoVizinho(TipoVizinho::Certificado),
                        nomeTipoVizinho(TipoVizinho::Publico)},
                       int(t.vizinho));
    tabelaTrechos->setCellWidget(r, 0, tipo);
    tabelaTrechos->setCellWidget(r, 1, comprimento);
    tabelaTrechos->setCellWidget(r, 2, marcos);
    tabelaTrechos->setCellWidget(r, 3, vizinho);
    auto* nome = new QTableWidgetItem(t.nomeVizinho);
    // The neighbours found in the drawing appear as a hint on the name cell, joined by semicolons,
    // and leave the editable name as it is.
    QStringList doDesenho;
    for (const VizinhoDoTrecho& v : t.vizinhosDoDesenho)
        doDesenho << v.nome;
    if (!doDesenho.isEmpty())
        nome->setToolTip(QStringLiteral("No desenho: ") + doDesenho.join(QStringLiteral("; ")));
    tabelaTrechos->setItem(r, 4, nome);
    tabelaTrechos->setItem(r, 5, marcavel(t.confianca));
    tabelaTrechos->setItem(r, 6, fixo(t.origem));
    // An entry goes in even when it is empty: skipping one would shift the geometry, origin and
    // neighbours of the rows added later.
    geometriasDosTrechos.push_back(t.geometria);
    origensDosTrechos.append(t.origem);
    vizinhosDosTrechos.push_back(t.vizinhosDoDesenho);
    // Puts back the earlier state instead of plain false, so a caller that had already blocked the
    // table keeps it blocked.
    tabelaTrechos->blockSignals(bloqueado);

    // Connected after the starting values are in place, so building the row raises no edit.
    for (QComboBox* c : {tipo, vizinho})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { mudou(); });
    connect(comprimento, &QDoubleSpinBox::valueChanged, this, [this] { mudou(); });
    connect(marcos, &QSpinBox::valueChanged, this, [this] { mudou(); });
}

void OrcamentoJanela::removerTrecho()
{
    const int r = tabelaTrechos->currentRow();
    if (r < 0)
        return;
    // The same index leaves the table and the three lists. With rows 0, 1 and 2, removing row 1
    // makes the old row 2 the new row 1, and its geometry must move down with it. Each list is
    // checked against its own size before the erase.
    tabelaTrechos->removeRow(r);
    if (size_t(r) < geometriasDosTrechos.size())
        geometriasDosTrechos.erase(geometriasDosTrechos.begin() + r);
    if (r < origensDosTrechos.size())
        origensDosTrechos.removeAt(r);
    if (size_t(r) < vizinhosDosTrechos.size())
        vizinhosDosTrechos.erase(vizinhosDosTrechos.begin() + r);
    mudou();
}

void OrcamentoJanela::usarPoligonoDoDesenho()
{
    QuarvelDesenho* desenho = desenhoOuAviso();
    if (!desenho)
        return;
    host->mostrarMensagem(QStringLiteral("ORÇAMENTO — clique dentro do polígono do imóvel (Esc cancela)"));
    // The pick outlives this call and the window may be closed before the click. The QPointer then
    // turns null, where a captured this would dangle.
    QPointer<OrcamentoJanela> janela(this);
    desenho->escolherPoligono(
        [janela](std::vector<QPointF> pontos) {
            if (!janela)
                return;
            // An empty ring means that the click gave no usable polygon; the budget keeps the one
            // it had.
            const std::vector<QPointF> anel = anelEscolhido(pontos);
            if (anel.empty())
                return;
            // The polygon is already in the drawing, so false has it highlighted without drawing a
            // second copy.
            janela->definirPoligono(anel, false);
            janela->mudou();
        },
        [] {});
}

void OrcamentoJanela::definirPoligono(const std::vector<QPointF>& anel, bool desenhar)
{
    // Stored before the area is set: a changed area raises valueChanged, which runs mudou() at
    // once, and that has to find the new polygon.
    orcamento.poligono = anel;
    // Square metres to hectares: 250000 becomes 25. The box keeps two decimals, so 123456 shows as
    // 12.35.
    valorArea->setValue(areaDe(anel) / 10000);
    // With no drawing open, the polygon and the area are still kept; just the layer and the
    // highlight are skipped.
    if (QuarvelDesenho* desenho = host->desenhoAtual()) {
        if (desenhar) {
            desenho->garantirCamada(kCamadaOrcamento, corDoOrcamento());
            desenho->adicionarGeometrias({anel}, kCamadaOrcamento, {}, kCamadaOrcamento);
            host->redesenhar();
        }
        desenho->destacar({anel}, corDoOrcamento(), true);
    }
    estado(textoDoImovel(anel));
}

void OrcamentoJanela::dividir()
{
    if (!desenhoOuAviso())
        return;
    // Fewer than three points enclose no area, so there is no outline to cut.
    if (orcamento.poligono.size() < 3) {
        rotuloEstado->setText(
            erroHtml(QStringLiteral("Importe um KML ou use \"Polígono do desenho\" antes de dividir.")));
        return;
    }
    host->mostrarMensagem(QStringLiteral("ORÇAMENTO — clique nos vértices onde a divisa muda de tipo; Esc termina"));
    // The list is shared because this call returns before the first click: the click callback adds
    // to it and the ending callback reads the same list.
    proximoCorte(std::make_shared<std::vector<int>>());
}

// The host's point pick runs click after click until Esc: one pick is the
// whole chain of cuts. Each click marks the nearest vertex; Esc applies.
void OrcamentoJanela::proximoCorte(const std::shared_ptr<std::vector<int>>& cortes)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        return;
    QPointer<OrcamentoJanela> janela(this);
    desenho->escolherPonto(
        [janela, cortes](QPointF p) {
            if (!janela)
                return;
            // Read from the window on each click, not copied at the start, so the indices in
            // cortes refer to the polygon the budget holds at that moment.
            const std::vector<QPointF>& anel = janela->orcamento.poligono;
            const int vertice = verticeMaisProximo(anel, p);
            // A vertex counts once, and a negative index is no vertex. Clicks nearest to vertices
            // 4, 9 and 4 leave 4 and 9, and the status says 2 cuts. The list keeps the order of
            // the clicks, not that of the outline.
            if (vertice >= 0 && std::find(cortes->begin(), cortes->end(), vertice) == cortes->end())
                cortes->push_back(vertice);
            // The drawing is asked for again because it may have changed since the pick began. The
            // whole division so far is highlighted, not just the newest cut.
            if (QuarvelDesenho* d = janela->host->desenhoAtual())
                d->destacar(contornosDaDivisao(anel, *cortes), corDoOrcamento(), false);
            janela->estado(
                QStringLiteral("%1 corte(s). Clique no próximo vértice ou Esc para terminar.").arg(cortes->size()));
        },
        [janela, cortes] {
            if (janela)
                janela->aplicarCortes(*cortes);
        });
}

void OrcamentoJanela::aplicarCortes(const std::vector<int>& cortes)
{
    // Esc before the first click ends here, with the table untouched.
    if (cortes.empty()) {
        estado(QStringLiteral("Nenhum corte."));
        return;
    }
    // The question comes only when there are rows to lose, and a "no" drops the cuts and keeps
    // those rows.
    if (tabelaTrechos->rowCount() > 0
        && !host->perguntarSimNao(this, QStringLiteral("Dividir em trechos"),
                                  QStringLiteral("Substituir os trechos da tabela?")))
        return;
    // The rows and the three lists are emptied together, so that the first stretch added gets
    // index 0 in all of them.
    tabelaTrechos->setRowCount(0);
    geometriasDosTrechos.clear();
    origensDosTrechos.clear();
    vizinhosDosTrechos.clear();
    // Stays empty without a drawing; the stretches are then still cut, but with no neighbours
    // taken from it.
    std::vector<DivisaDoDesenho> divisas;
    if (QuarvelDesenho* desenho = host->desenhoAtual())
        divisas = divisasDoDesenho(desenho->lerConfrontantes(), desenho->lerPontos());
    for (const Trecho& t : trechosDosCortes(orcamento.poligono, cortes, orcamento.perfil.marcosPorKmCerca, divisas))
        adicionarLinha(t);
    estado(
        QStringLiteral("%1 trecho(s). Escolha o tipo de cada divisa e o confrontante.").arg(tabelaTrechos->rowCount()));
    // One report for the whole replacement, since adicionarLinha() makes none.
    mudou();
}

void OrcamentoJanela::medirPolilinha()
{
    QuarvelDesenho* desenho = desenhoOuAviso();
    if (!desenho)
        return;
    host->mostrarMensagem(QStringLiteral("ORÇAMENTO — clique na polilinha do trecho (Esc cancela)"));
    QPointer<OrcamentoJanela> janela(this);
    desenho->escolherPolilinha(
        [janela](std::vector<QPointF> pontos) {
            if (!janela)
                return;
            // The markers per kilometre are read when the click arrives, so a region changed
            // during the pick already counts.
            janela->adicionarLinha(trechoDoDesenho(pontos, janela->orcamento.perfil.marcosPorKmCerca));
            janela->mudou();
        },
        [] {});
}

void OrcamentoJanela::desenharTrecho()
{
    QuarvelDesenho* desenho = desenhoOuAviso();
    if (!desenho)
        return;
    QPointer<OrcamentoJanela> janela(this);
    desenho->desenharPolilinha(
        [janela](std::vector<QPointF> pontos) {
            // A single point makes no stretch, so neither a row nor a line is added.
            if (!janela || pontos.size() < 2)
                return;
            // The row comes before the drawing step, so the measured stretch is kept even if no
            // drawing is current by then.
            janela->adicionarLinha(trechoDoDesenho(pontos, janela->orcamento.perfil.marcosPorKmCerca));
            janela->mudou();
            QuarvelDesenho* d = janela->host->desenhoAtual();
            if (!d)
                return;
            d->garantirCamada(kCamadaOrcamento, corDoOrcamento());
            // Drawn in the colour of TipoTrecho::Cerca, the same one used while the user draws. A
            // type chosen later in the row shows through destacarLinha(), which reads the row's
            // own box.
            d->adicionarLinhas({{pontos, kCamadaOrcamento, corDoTrecho(TipoTrecho::Cerca), 1}});
            janela->host->redesenhar();
        },
        corDoTrecho(TipoTrecho::Cerca),
        QStringLiteral("ORÇAMENTO — desenhe o trecho da divisa; Enter termina, Esc cancela"), 0, 0, 0);
}

void OrcamentoJanela::destacarLinha(int linha)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    // The row is also checked against the list, since the table and the geometries are separate
    // stores.
    if (!desenho || linha < 0 || size_t(linha) >= geometriasDosTrechos.size())
        return;
    const std::vector<QPointF>& geometria = geometriasDosTrechos[size_t(linha)];
    if (geometria.size() < 2)
        return;
    const auto* tipo = qobject_cast<QComboBox*>(tabelaTrechos->cellWidget(linha, 0));
    // A row without a type box falls back to the colour of TipoTrecho::Cerca.
    desenho->destacar({geometria}, corDoTrecho(tipo ? TipoTrecho(tipo->currentIndex()) : TipoTrecho::Cerca), false);
}

// The drawing's zone, else the one the user gives; 0 when the user cancels.
int OrcamentoJanela::fusoOuPergunta(int sugerido)
{
    // The drawing's zone wins over sugerido, which just fills the question. Longitude -48.5678
    // lies in zone 22, but in a drawing set to zone 23 it is converted to 23, so that the point
    // fits the rest of that drawing.
    const int fuso = host->fusoUtm();
    if (fuso != 0)
        return fuso;
    return host->pedirInteiro(this, QStringLiteral("Fuso UTM"), QStringLiteral("Fuso do desenho:"), sugerido);
}

void OrcamentoJanela::irParaCoordenada()
{
    if (!desenhoOuAviso())
        return;
    // Through the host, as every modal question of the module.
    PerguntaDeCoordenada pergunta(this);
    // 1 is QDialog::Accepted. The text is tested as well because the dialog also accepts an empty
    // one, and its coordinates would then be no answer.
    if (host->executarDialogo(&pergunta) != 1 || pergunta.textValue().trimmed().isEmpty())
        return;
    const int fuso = fusoOuPergunta(fusoDaLongitude(pergunta.longitude));
    if (fuso == 0)
        return;
    // A point is x then y, so the longitude goes first, the reverse of the order in which the
    // question asks for them.
    const QPointF utm = host->geograficasParaUtm(QPointF(pergunta.longitude, pergunta.latitude), fuso);
    if (QuarvelDesenho* desenho = host->desenhoAtual())
        desenho->destacar({quadradoDaCoordenada(utm)}, corDoOrcamento(), true);
    // Rounding to whole metres is for the message alone; the highlighted square uses the full
    // position.
    estado(QStringLiteral("UTM %1 E, %2 N (fuso %3). Use o fundo de satélite e desenhe as divisas.")
               .arg(numero(utm.x(), 0), numero(utm.y(), 0), QString::number(fuso)));
}

} // namespace Zelvar
