/*
 * Drives the budget editor's boundary tab through a simulated host and drawing, and checks the
 * rows, highlights, status texts and stored budgets that come out. A test scripts the answer the
 * user would give, clicks a button by object name and, where the answer comes back through the
 * event loop, calls passar() before looking. The fixture's helpers wrap that sequence for picking
 * a polygon and cutting it into sections. Zone and file questions are answered by lambdas set on
 * the host, mostly capturing test locals by reference. The last tests cover imports, including
 * files that must leave table and drawing as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

#include "ApoioOrcamento.h"
#include "budget/Divisas.h"
#include "budget/Proposta.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Pontos = std::vector<QPointF>;

// A 500 m square: open chain 1,500 m, markers of half side 5.0 m.
const Pontos kGrande{{1000, 2000}, {1500, 2000}, {1500, 2500}, {1000, 2500}};
// A 150 m square: open chain 450 m, markers of half side 2.0 m (the least).
const Pontos kPequeno{{0, 0}, {150, 0}, {150, 150}, {0, 150}};

// Column 6 tells where a row came from. A row without that item gives an empty string, so a
// comparison fails instead of crashing.
QString origem(QTableWidget* t, int r)
{
    return t->item(r, 6) ? t->item(r, 6)->text() : QString();
}

// The cell widget is dereferenced unchecked, so the row must exist. Tests assert rowCount() before
// calling this or comprimento().
int marcos(QTableWidget* t, int r)
{
    return qobject_cast<QSpinBox*>(t->cellWidget(r, 2))->value();
}

double comprimento(QTableWidget* t, int r)
{
    return qobject_cast<QDoubleSpinBox*>(t->cellWidget(r, 1))->value();
}

// The corners start at the lowest x and y and go through the highest x first. Contours are
// compared as vectors, so this order has to match the one the editor sends, not just the shape.
Pontos quadrado(QPointF c, double s)
{
    return {{c.x() - s, c.y() - s}, {c.x() + s, c.y() - s}, {c.x() + s, c.y() + s}, {c.x() - s, c.y() + s}};
}

// The macro has to expand to a string literal, because it is joined to "/budget/" at compile time.
QString fixture(const char* nome)
{
    return QStringLiteral(ZELVAR_DADOS_TESTE "/budget/") + QLatin1String(nome);
}

} // namespace

// Adds the boundary gestures to the editor fixture. They are protected because gtest derives a
// class from the fixture for each TEST_F, and the test bodies call them from there.
class DivisasDoEditor : public EditorDoOrcamento
{
protected:
    void escolherPoligono(Pontos vertices)
    {
        // The vertices are scripted before the click, so the pick the button starts finds its
        // answer when passar() lets events run.
        desenho()->roteirizarPoligono(std::move(vertices));
        clicarEm("zelOrcPoligono");
        passar();
    }

    // One division: the clicks, then Esc.
    void dividir(const Pontos& cliques)
    {
        desenho()->roteirizarPonto(cliques);
        clicarEm("zelOrcDividir");
        passar();
    }

    // Reads sections back from storage rather than from the window, so calling it saves the budget
    // as a side effect. at(0) throws if the save stored nothing, which fails the test instead of
    // reading past the end.
    std::vector<Pontos> geometriasGuardadas()
    {
        clicarEm("zelOrcSalvar");
        std::vector<Pontos> g;
        // The vector needs a name: looping directly over orcamentos().at(0).trechos would destroy
        // the temporary before the first iteration in C++ before C++23.
        const std::vector<Orcamento> guardados = orcamentos();
        for (const Trecho& t : guardados.at(0).trechos)
            g.push_back(t.geometria);
        return g;
    }
};

TEST_F(DivisasDoEditor, poligonoEscolhidoSemOPontoQueFecha)
{
    abrir();
    // Five points, the last equal to the first, as a closed polygon may arrive. The highlight
    // below must hold the four distinct ones.
    Pontos fechado = kGrande;
    fechado.push_back(kGrande.front());
    escolherPoligono(fechado);
    EXPECT_TRUE(
        host.mensagens().contains(QStringLiteral("ORÇAMENTO — clique dentro do polígono do imóvel (Esc cancela)")));
    // 500 m by 500 m is 250,000 m², which is 25 ha; the perimeter in the status is 4 × 500 m.
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcArea")->value(), 25);
    EXPECT_EQ(estado(), QStringLiteral("Imóvel: 25,00 ha, perímetro 2.000 m. Use &quot;Dividir em trechos&quot; para "
                                       "separar as divisas."));
    EXPECT_EQ(desenho()->destaque().contornos, std::vector<Pontos>{kGrande});
    EXPECT_EQ(desenho()->destaque().cor, QColor(200, 60, 160));
    EXPECT_TRUE(desenho()->destaque().enquadrar);
    EXPECT_TRUE(host.chamadasDe(QStringLiteral("redesenhar")).isEmpty()); // a picked polygon is already drawn

    escolherPoligono({{0, 0}, {1, 0}}); // too few points: ignored
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcArea")->value(), 25);
}

TEST_F(DivisasDoEditor, cortesEmQualquerOrdemEOsMarcadores)
{
    abrir();
    // No passar() here: without a polygon the request is refused during the click itself.
    clicarEm("zelOrcDividir");
    EXPECT_TRUE(
        estado().contains(QStringLiteral("Importe um KML ou use &quot;Polígono do desenho&quot; antes de dividir.")));
    escolherPoligono(kGrande);

    // Cuts at 3 then 1, the second click exactly between vertices 1 and 2
    // taking vertex 1, the first of the two.
    dividir({{1001, 2499}, {1500, 2250}, {1502, 2001}});
    // Three clicks make two cuts. (1001, 2499) snaps to vertex 3, (1500, 2250) is 250 m from both
    // vertices 1 and 2 and takes 1, and (1502, 2001) lands on vertex 1 again, which adds nothing.
    QTableWidget* t = trechos();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(estado(), QStringLiteral("2 trecho(s). Escolha o tipo de cada divisa e o confrontante."));
    const auto& destaques = desenho()->destaques();
    ASSERT_GE(destaques.size(), 3u);
    const DesenhoSimulado::Destaque& ultimo = destaques[destaques.size() - 1];
    // The last highlight holds the polygon and then one marker per cut in click order, 3 before 1,
    // although the sections themselves are ordered along the boundary.
    EXPECT_EQ(ultimo.contornos, (std::vector<Pontos>{kGrande, quadrado(kGrande[3], 5.0), quadrado(kGrande[1], 5.0)}));
    EXPECT_FALSE(ultimo.enquadrar);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(origem(t, r), QStringLiteral("polígono"));
        // Each section covers two 500 m sides.
        EXPECT_EQ(comprimento(t, r), 1000);
        EXPECT_EQ(marcos(t, r), 4); // 1 km of fence at 4 per km
    }
    // Sections follow the vertex order starting from the lowest cut: 1-2-3, then 3-0-1, which
    // wraps past the polygon's first vertex. Neighbouring sections share their cut vertex, so no
    // side is lost between them.
    const std::vector<Pontos> primeira = geometriasGuardadas();
    EXPECT_EQ(primeira,
              (std::vector<Pontos>{{kGrande[1], kGrande[2], kGrande[3]}, {kGrande[3], kGrande[0], kGrande[1]}}));

    // Again, 1 then 3, answering yes to replacing the table: the same sections.
    QString pergunta;
    // The question appears only now because the table already has rows; the text is captured to
    // check that it was asked.
    host.responderSimNao = [&](const QString&, const QString& p) {
        pergunta = p;
        return true;
    };
    dividir({kGrande[1], kGrande[3]});
    EXPECT_EQ(pergunta, QStringLiteral("Substituir os trechos da tabela?"));
    // The clicks came in the opposite order, so equality shows that the result depends on the set
    // of cuts and not on the order of the clicks.
    EXPECT_EQ(geometriasGuardadas(), primeira);

    // Answering no, or ending without a cut, leaves the table.
    host.responderSimNao = [](const QString&, const QString&) { return false; };
    dividir({kGrande[2]});
    EXPECT_EQ(trechos()->rowCount(), 2);
    // An empty list stands for pressing Esc before any click.
    dividir({});
    EXPECT_EQ(estado(), QStringLiteral("Nenhum corte."));
    EXPECT_EQ(trechos()->rowCount(), 2);

    // A small ring: half side 2.0, the least.
    escolherPoligono(kPequeno);
    host.responderSimNao = [](const QString&, const QString&) { return false; };
    dividir({{149, 1}});
    // (149, 1) snaps to vertex 1 at (150, 0). The marker is checked although the answer was no,
    // since refusing to replace the table does not take back the highlight.
    EXPECT_EQ(desenho()->destaques().back().contornos.back(), quadrado(kPequeno[1], 2.0));
}

// The sample farm cut where its boundary changes type: the first section
// runs along the municipal road and Sebastião's land, so the proposal
// counts four private neighbours and a public one, not four sections.
TEST_F(DivisasDoEditor, cortesNaAmostraConhecemSeusConfrontantes)
{
    abrir();
    // Vertices are looked up by name so that the test does not repeat the sample's coordinates.
    QMap<QString, QPointF> vertices;
    for (const QuarvelPonto& p : desenho()->lerPontos())
        vertices.insert(p.nome, QPointF(p.x, p.y));
    // Hides the fixture's em<>() inside this test. QMap::value() gives (0, 0) for a name it lacks,
    // so a misspelt vertex would quietly become the origin.
    const auto em = [&](std::initializer_list<const char*> nomes) {
        Pontos pontos;
        for (const char* nome : nomes)
            pontos.push_back(vertices.value(QLatin1String(nome)));
        return pontos;
    };
    escolherPoligono(em({"ABCD-M-0001", "ABCD-M-0002", "ABCD-P-0003", "ABCD-P-0004", "ABCD-V-0005", "ABCD-M-0006",
                         "ABCD-P-0007", "ABCD-V-0008"}));
    // The cuts fall on positions 0, 2, 4 and 6 of the eight vertices, giving four sections of two
    // sides each.
    dividir(em({"ABCD-M-0001", "ABCD-P-0003", "ABCD-V-0005", "ABCD-P-0007"}));
    ASSERT_EQ(trechos()->rowCount(), 4);
    EXPECT_EQ(trechos()->item(0, 4)->toolTip(),
              QStringLiteral("No desenho: Estrada Municipal SLV-040; Sebastião Pereira de Almeida"));

    clicarEm("zelOrcSalvar");
    const std::vector<Orcamento> guardados = orcamentos();
    ASSERT_EQ(guardados.size(), 1u);
    QStringList nomes;
    for (const Trecho& t : guardados[0].trechos) {
        // Neighbours found in the drawing are kept beside the row's own neighbour type, which
        // stays at NaoCertificado even for the section along the road.
        EXPECT_EQ(t.vizinho, TipoVizinho::NaoCertificado);
        QStringList doTrecho;
        // Joined with commas because one neighbour's name in the third section itself contains a
        // semicolon.
        for (const VizinhoDoTrecho& v : t.vizinhosDoDesenho)
            doTrecho << v.nome + (v.publico ? QStringLiteral(" (público)") : QString());
        nomes << doTrecho.join(QStringLiteral(", "));
    }
    EXPECT_EQ(nomes, (QStringList{"Estrada Municipal SLV-040 (público), Sebastião Pereira de Almeida",
                                  "Sebastião Pereira de Almeida, Raimundo Nonato Ferreira",
                                  "Antônio Carlos Mendes; Lúcia Helena Mendes, Agropecuária Vale do Corumbá Ltda.",
                                  "Agropecuária Vale do Corumbá Ltda."}));
    // Neighbours that appear in two sections count once. The four sections list six private
    // entries, two of them repeats, which leaves four; the road is reported apart as the public
    // area.
    const std::vector<QStringList> linhas = divisasDaProposta(guardados[0]);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].value(2), QStringLiteral("4 imóveis particulares · área pública"));
}

TEST_F(DivisasDoEditor, trechosMedidosEDesenhadosEOsMarcos)
{
    abrir();
    // Lengths chosen around the rounding point at 4 markers per km: 0.350 km × 4 = 1.4 gives 1,
    // and 0.375 km × 4 = 1.5 gives 2.
    desenho()->roteirizarPolilinha({{0, 0}, {350, 0}});
    clicarEm("zelOrcMedir");
    passar();
    desenho()->roteirizarPolilinha({{0, 0}, {375, 0}});
    clicarEm("zelOrcDesenharTrecho");
    passar();
    QTableWidget* t = trechos();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(marcos(t, 0), 1); // 1.4
    EXPECT_EQ(marcos(t, 1), 2); // 1.5, away from zero
    EXPECT_EQ(origem(t, 0), QStringLiteral("desenho"));
    EXPECT_EQ(origem(t, 1), QStringLiteral("desenho"));

    // The rubber band and the drawn section, as the drawing received them.
    ASSERT_EQ(desenho()->tracados().size(), 1u);
    const DesenhoSimulado::Tracado& tracado = desenho()->tracados()[0];
    EXPECT_EQ(tracado.cor, QColor(160, 100, 40));
    EXPECT_EQ(tracado.instrucao, QStringLiteral("ORÇAMENTO — desenhe o trecho da divisa; Enter termina, Esc cancela"));
    EXPECT_EQ(tracado.reservadoA, 0);
    EXPECT_EQ(tracado.reservadoB, 0);
    EXPECT_EQ(tracado.reservadoC, 0);
    ASSERT_FALSE(desenho()->linhas().empty());
    const QuarvelLinha& linha = desenho()->linhas().back();
    EXPECT_EQ(linha.pontos, (Pontos{{0, 0}, {375, 0}}));
    EXPECT_EQ(linha.camada, QStringLiteral("ZELVAR - ORÇAMENTO"));
    EXPECT_EQ(linha.cor, QColor(160, 100, 40));
    EXPECT_EQ(linha.traco, 1);
    // The layer has its own colour, the one used for the polygon highlight, while the line on it
    // carries the brown of the rubber band.
    EXPECT_EQ(desenho()->camadas().value(QStringLiteral("ZELVAR - ORÇAMENTO")), QColor(200, 60, 160));
}

TEST_F(DivisasDoEditor, destaqueDaLinhaDepoisDeRemover)
{
    abrir();
    // Each line has a different length, so the highlighted contour tells which row it came from.
    const std::vector<Pontos> linhas{{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}, {{0, 0}, {3, 0}}, {{0, 0}, {4, 0}}};
    for (const Pontos& l : linhas) {
        desenho()->roteirizarPolilinha(l);
        clicarEm("zelOrcMedir");
        passar();
    }
    QTableWidget* t = trechos();
    ASSERT_EQ(t->rowCount(), 4);
    // Relies on the combo box listing the types in the order of the enum's values.
    qobject_cast<QComboBox*>(t->cellWidget(2, 0))->setCurrentIndex(int(TipoTrecho::Corrego));
    t->setCurrentCell(1, 4);
    clicarEm("zelOrcRemTrecho");
    ASSERT_EQ(t->rowCount(), 3);
    // Going through row 0 first makes the next call a real change of row. After the removal row 1
    // may already be current, and setting the same cell again emits no signal.
    t->setCurrentCell(0, 4);
    t->setCurrentCell(1, 4); // the old third row, with its own geometry and colour
    EXPECT_EQ(desenho()->destaque().contornos, std::vector<Pontos>{linhas[2]});
    EXPECT_EQ(desenho()->destaque().cor, QColor(42, 120, 214));
    // Selecting a row recolours the highlight without moving the view, unlike picking a polygon.
    EXPECT_FALSE(desenho()->destaque().enquadrar);

    // A typed row has no geometry: the highlight stays.
    clicarEm("zelOrcAddTrecho");
    // The typed row was appended after the three that remained, so its index is 3.
    t->setCurrentCell(3, 4);
    EXPECT_EQ(desenho()->destaque().contornos, std::vector<Pontos>{linhas[2]});
    EXPECT_EQ(origem(t, 3), QStringLiteral("digitado"));
}

// Clicks the question's button as the user does; its result after it, which
// is what running it returns once it closed (0 while it stays open).
int responder(QDialog* d, QDialogButtonBox::StandardButton qual)
{
    // ASSERT_* needs a function returning void, so a missing button box is recorded with EXPECT_NE
    // and then guarded by the if below.
    auto* botoes = d->findChild<QDialogButtonBox*>();
    EXPECT_NE(botoes, nullptr);
    if (botoes && botoes->button(qual))
        QTest::mouseClick(botoes->button(qual), Qt::LeftButton);
    return d->result();
}

TEST_F(DivisasDoEditor, coordenadaComESemFuso)
{
    abrir();
    // Captured by reference in the dialog lambda, so changing it later alters what the second
    // question receives.
    QString digitado = QStringLiteral("-16.66, -48.62");
    host.conduzirDialogo = [&](QDialog* d) {
        auto* pergunta = qobject_cast<QInputDialog*>(d);
        EXPECT_NE(pergunta, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Coordenada"));
        pergunta->setTextValue(digitado);
        return responder(pergunta, QDialogButtonBox::Ok);
    };
    int perguntasDeFuso = 0;
    int proposto = 0;
    host.responderInteiro = [&](const QString&, const QString&, int inicial) {
        ++perguntasDeFuso;
        proposto = inicial;
        // Differs from the zone proposed below, so the status can only show 23 if the answer was
        // used and not the proposal.
        return 23;
    };
    clicarEm("zelOrcCoordenada");
    EXPECT_EQ(perguntasDeFuso, 0); // the drawing's zone is known
    // The text is typed latitude first, but the point takes longitude as x and latitude as y.
    const QPointF utm = host.geograficasParaUtm({-48.62, -16.66}, 22);
    // The place is marked by a square of half side 60, 120 m across, centred on the converted
    // point.
    EXPECT_EQ(desenho()->destaque().contornos, std::vector<Pontos>{quadrado(utm, 60)});
    EXPECT_TRUE(desenho()->destaque().enquadrar);
    EXPECT_EQ(estado(), QStringLiteral("UTM %1 E, %2 N (fuso 22). Use o fundo de satélite e desenhe as divisas.")
                            .arg(numero(utm.x(), 0), numero(utm.y(), 0)));

    // Zone 0 means the drawing's zone is not known, which is what makes the editor ask.
    desenho()->definirFuso(0);
    digitado = QStringLiteral("-24.1234, -48.5678");
    clicarEm("zelOrcCoordenada");
    EXPECT_EQ(perguntasDeFuso, 1);
    // Longitude -48.5678 lies in zone 22: (180 - 48.5678) / 6 = 21.9, rounded down and plus one.
    EXPECT_EQ(proposto, 22);
    EXPECT_TRUE(estado().endsWith(QStringLiteral("(fuso 23). Use o fundo de satélite e desenhe as divisas.")));
}

// "OK" with a text that is no coordinate: the question stays open with the
// text as typed and says why under it; corrected, it goes where it says.
TEST_F(DivisasDoEditor, coordenadaNaoReconhecidaFicaNaPerguntaComOTexto)
{
    abrir();
    const QString antes = estado();
    host.conduzirDialogo = [&](QDialog* d) {
        auto* pergunta = qobject_cast<QInputDialog*>(d);
        EXPECT_NE(pergunta, nullptr);
        // The lambda returns the dialog's result, so it cannot use ASSERT_NE; it leaves with 0
        // instead.
        if (!pergunta)
            return 0;
        pergunta->setTextValue(QStringLiteral("-16.66 perto do rio"));
        // A result of 0 with the dialog still visible shows that OK was refused rather than taken
        // as a cancel.
        EXPECT_EQ(responder(pergunta, QDialogButtonBox::Ok), 0);
        EXPECT_TRUE(pergunta->isVisible());
        EXPECT_EQ(pergunta->textValue(), QStringLiteral("-16.66 perto do rio"));
        // The label is HTML, so it is turned into plain text first and the checks do not depend on
        // its markup.
        const QString aviso = QTextDocumentFragment::fromHtml(pergunta->labelText()).toPlainText();
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Latitude e longitude (decimal ou graus):")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Coordenada não reconhecida. Ex.: -24.1234, -48.5678")))
            << aviso.toStdString();
        // The refused text must not have moved the highlight before the corrected one is accepted.
        EXPECT_TRUE(desenho()->destaque().contornos.empty());
        pergunta->setTextValue(QStringLiteral("-16.66, -48.62"));
        return responder(pergunta, QDialogButtonBox::Ok);
    };
    clicarEm("zelOrcCoordenada");
    const QPointF utm = host.geograficasParaUtm({-48.62, -16.66}, 22);
    EXPECT_EQ(desenho()->destaque().contornos, std::vector<Pontos>{quadrado(utm, 60)});
    EXPECT_NE(estado(), antes);
    // The complaint belongs inside the question, so the window's status must not carry it
    // afterwards.
    EXPECT_FALSE(estado().contains(QStringLiteral("não reconhecida")));
}

TEST_F(DivisasDoEditor, respostasDepoisDeFecharNaoFazemNada)
{
    abrir();
    // Three picks are started one after another without an answer, which leaves the section
    // drawing as the pending one when the window closes.
    clicarEm("zelOrcPoligono");
    clicarEm("zelOrcMedir"); // the polygon pick is cancelled by the new one
    clicarEm("zelOrcDesenharTrecho");
    const size_t antes = desenho()->linhas().size();
    janela->close();
    // The window deletes itself on close through a deferred event. It has to be delivered here so
    // that the answer below arrives when the editor is really gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(janela.isNull());
    desenho()->roteirizarPolilinha({{0, 0}, {10, 0}});
    passar();
    // The late answer must neither add a line to the drawing nor leave a pick waiting for an owner
    // that no longer exists.
    EXPECT_EQ(desenho()->linhas().size(), antes);
    EXPECT_EQ(desenho()->escolhaPendente(), DesenhoSimulado::Escolha::Nenhuma);
}

TEST_F(DivisasDoEditor, kmlDoClienteComFusoConhecido)
{
    abrir();
    host.responderArquivoParaAbrir = [](const QString& titulo, const QString& filtro) {
        EXPECT_EQ(titulo, QStringLiteral("Importar KML/KMZ"));
        EXPECT_EQ(filtro, QStringLiteral("Google Earth (*.kml *.kmz)"));
        return fixture("fazenda.kmz");
    };
    int perguntas = 0;
    // Counts calls instead of failing inside the lambda; with the drawing's zone known the count
    // must stay at 0.
    host.responderInteiro = [&](const QString&, const QString&, int) { return ++perguntas; };
    clicarEm("zelOrcKml");
    passar();
    EXPECT_EQ(perguntas, 0);
    QTableWidget* t = trechos();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->item(0, 4)->text(), QStringLiteral("Cerca do Sr. José"));
    EXPECT_EQ(origem(t, 0), QStringLiteral("KML"));
    EXPECT_EQ(marcos(t, 0), 0);
    EXPECT_TRUE(estado().startsWith(QStringLiteral("Imóvel: "))) << estado().toStdString();
    int poligonos = 0;
    int linhas = 0;
    // The sample drawing has geometries of its own, so only those on the budget layer are counted,
    // split into closed and open ones.
    for (const DesenhoSimulado::Geometria& g : desenho()->geometrias()) {
        if (g.camada == QStringLiteral("ZELVAR - ORÇAMENTO"))
            (g.fechada ? poligonos : linhas)++;
    }
    EXPECT_EQ(poligonos, 1); // only the largest
    EXPECT_EQ(linhas, 2);
}

TEST_F(DivisasDoEditor, kmlSoDeLinhasEFusoPerguntado)
{
    abrir();
    desenho()->definirFuso(0);
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/linhas.kml");
    // Two lines and no polygon, the second without a name: both must still become rows.
    escreverBytes(caminho, "<kml><Placemark><name>A</name><LineString><coordinates>-51.0,-16 -50.99,-16"
                           "</coordinates></LineString></Placemark><Placemark><LineString><coordinates>"
                           "-50.99,-16 -50.99,-15.99</coordinates></LineString></Placemark></kml>");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return caminho; };
    int proposto = 0;
    host.responderInteiro = [&](const QString& titulo, const QString& rotulo, int inicial) {
        EXPECT_EQ(titulo, QStringLiteral("Fuso UTM"));
        EXPECT_EQ(rotulo, QStringLiteral("Fuso do desenho:"));
        proposto = inicial;
        return 0; // cancelled: nothing imported
    };
    clicarEm("zelOrcKml");
    // Longitude -51 gives zone 22: (180 - 51) / 6 = 21.5, rounded down and plus one.
    EXPECT_EQ(proposto, 22);
    EXPECT_EQ(trechos()->rowCount(), 0);

    host.responderInteiro = [&](const QString&, const QString&, int inicial) { return inicial; };
    clicarEm("zelOrcKml");
    EXPECT_EQ(estado(), QStringLiteral("2 linha(s) importada(s) do KML."));
    clicarEm("zelOrcKml"); // twice: appended twice
    EXPECT_EQ(trechos()->rowCount(), 4);
    // With no polygon in the file there is nothing to take an area from, so the field keeps its 0.
    EXPECT_EQ(em<QDoubleSpinBox>("zelOrcArea")->value(), 0);
}

TEST_F(DivisasDoEditor, kmlRecusadoNaoMudaNada)
{
    abrir();
    QTemporaryDir pasta;
    const QString vazio = pasta.path() + QStringLiteral("/vazio.kml");
    escreverBytes(vazio, "<kml><Document><name>nada</name></Document></kml>");
    // A sync tool's placeholder: opened, it would hold the host until
    // someone wrote to it.
    const QString fila = pasta.path() + QStringLiteral("/cliente.kml");
    // Asserted because, without the pipe, this case would meet a missing file and test something
    // else.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const size_t geometrias = desenho()->geometrias().size();
    // Each case pairs a file with the message it must give. The last message is only the start of
    // the text, which the contains() check allows.
    const struct
    {
        QString caminho;
        QString mensagem;
    } casos[] = {
        {fixture("bomba.kmz"), "Arquivo grande demais para importar (até 64 MB e 5.000 linhas)."},
        {fixture("nao-existe.kml"), "Não foi possível abrir nao-existe.kml: o arquivo não existe mais."},
        {fixture("fazenda.kml") + QStringLiteral(".zip"),
         "Não foi possível abrir fazenda.kml.zip: o arquivo não existe mais."},
        {fila, "Não foi possível abrir cliente.kml: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)."},
        {vazio, "Nenhum polígono ou linha no arquivo."},
        {fixture("fora-do-alcance.kml"), "Nada importado: as coordenadas do arquivo estão fora do alcance"},
    };
    for (const auto& c : casos) {
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return c.caminho; };
        clicarEm("zelOrcKml");
        // The status is rich text, so the expected message is escaped the same way before it is
        // searched for.
        EXPECT_TRUE(estado().contains(c.mensagem.toHtmlEscaped())) << estado().toStdString();
        // The window stays open across the cases, so a row or geometry left by one refusal would
        // also fail the ones after it.
        EXPECT_EQ(trechos()->rowCount(), 0);
        EXPECT_EQ(desenho()->geometrias().size(), geometrias);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
