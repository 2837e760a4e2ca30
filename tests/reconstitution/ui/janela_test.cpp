/*
 * Drives the deed reconstruction window through its widgets against a simulated host and drawing,
 * and checks what it shows, what it asks of the drawing and which state block it leaves there. A
 * typical test puts a block in the drawing with guardar, opens the window with abrir, acts on
 * controls found by object name, closes with fechar and reads the block back with bloco. Host
 * dialogs and drawing picks are scripted before the click that uses them, and esperarResposta lets
 * a pick's answer reach the window before anything is checked. Block writes are counted under
 * kChaveRec, so a test can tell one store from two or none.
 */
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QMainWindow>
#include <QTemporaryDir>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "ApoioJanela.h"
#include "reconstitution/EstadoReconstituicao.h"
#include "records/FichasDesenho.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The status text, once wrapped by erroHtml, that a window must give when its drawing is no longer
// the one it was opened on. estadoNuncaVaiParaOutroDesenho expects it from three different
// buttons, so the wording is shared here.
const QString kOutroDesenho = "O desenho desta janela foi fechado ou trocado: feche e abra a janela de novo.";

// Needs a header item set in every column: horizontalHeaderItem returns null for a column without
// one, and the result is dereferenced unchecked.
QStringList cabecalhos(QTableWidget* t)
{
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c)
        l << t->horizontalHeaderItem(c)->text();
    return l;
}

// Gives one text per row from top to bottom. A cell without an item counts as an empty text, so
// the list keeps the length of the table and its indexes stay row numbers.
QStringList coluna(QTableWidget* t, int c)
{
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}

// What the window asked of the drawing, leaving out what it only read.
QStringList escritas(const DesenhoSimulado* d)
{
    QStringList l;
    // Operations whose name starts with "ler" are dropped. The rest keep their order and become
    // one string each, the name, a space and the arguments joined by ";", so a whole run can be
    // compared with a single list.
    for (const DesenhoSimulado::Operacao& o : d->operacoes())
        if (!o.nome.startsWith(QLatin1String("ler")))
            l << o.nome + QLatin1Char(' ') + o.argumentos.join(QLatin1Char(';'));
    return l;
}

// A file in the folder holding a one-page PDF, whatever its name says.
QString arquivoEm(const QTemporaryDir& pasta, const char* nome)
{
    const QString caminho = pasta.filePath(QString::fromUtf8(nome));
    // The QFile is local, so it is flushed and closed on return and the caller gets a path whose
    // bytes are already on disk.
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(pdfDePaginas(1, nome));
    return caminho;
}

} // namespace

// Adds nothing to ComJanela; it gives the tests below a suite name of their own.
class Janela : public ComJanela
{
};

TEST_F(Janela, abertaComAbasEControles)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela->objectName(), QStringLiteral("zelReconstituicaoDialog"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Reconstituição da Matrícula — Quarvel Zelvar"));
    EXPECT_EQ(janela->size(), QSize(1020, 700));
    EXPECT_EQ(janela->minimumSize(), QSize(960, 660));
    EXPECT_FALSE(janela->isModal());
    // Closing therefore destroys the window, by a deferred delete. Tests rely on this when they
    // expect janela to be null after a close.
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));

    QTabWidget* abas = filho<QTabWidget>("zelRecAbas");
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("1 · Descrição"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("2 · Reconstituição"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("3 · Estudo"));
    EXPECT_EQ(cabecalhos(lances()), (QStringList{"Lance", "Rumo ou azimute", "Distância", "Unidade", "Metros",
                                                 "Confrontante", "Sem medida"}));
    // Column 5 is "Confrontante", the free text, and it takes the width the other columns leave.
    EXPECT_EQ(lances()->horizontalHeader()->sectionResizeMode(5), QHeaderView::Stretch);
    EXPECT_EQ(cabecalhos(filho<QTableWidget>("zelRecDesvios")),
              (QStringList{"Lance", "Azimute adotado", "Metros", "Desvio no início", "Desvio no fim", "Situação"}));
    // The widgets found here are not used: the lookup by type and object name is the whole point,
    // since the other tests reach the controls by these names.
    for (const char* nome : {"zelRecArquivo", "zelRecInfoLev", "zelRecResultado", "zelRecEstado"})
        filho<QLabel>(nome);
    for (const char* nome :
         {"zelRecEscolher", "zelRecLer", "zelRecAdd", "zelRecRem", "zelRecSobe", "zelRecDesce", "zelRecPerimetro",
          "zelRecPartida", "zelRecReconstituir", "zelRecModelo", "zelRecConclusaoIa", "zelRecPdf", "zelRecDocx"})
        filho<QAbstractButton>(nome);
    filho<QPlainTextEdit>("zelRecTexto");
    filho<QPlainTextEdit>("zelRecConclusao");
    // One row per numeric box: range, value on an empty drawing, decimals and suffix. The ranges
    // matter beyond typing, since blocoEstranhoAbreComOsPadroes relies on them to bring stored
    // values back within bounds.
    const struct
    {
        const char* nome;
        double minimo, maximo, valor;
        int casas;
        const char* sufixo;
    } caixas[] = {{"zelRecBraca", 1, 3, 2.2, 3, " m"},
                  {"zelRecDeclinacao", -60, 60, 0, 2, "°"},
                  {"zelRecAreaMatricula", 0, 10000000, 0, 4, " ha"},
                  {"zelRecTolerancia", 0.1, 1000, 10, 1, " m"}};
    for (const auto& c : caixas) {
        QDoubleSpinBox* caixa = filho<QDoubleSpinBox>(c.nome);
        EXPECT_EQ(caixa->minimum(), c.minimo) << c.nome;
        EXPECT_EQ(caixa->maximum(), c.maximo) << c.nome;
        EXPECT_EQ(caixa->value(), c.valor) << c.nome;
        EXPECT_EQ(caixa->decimals(), c.casas) << c.nome;
        EXPECT_EQ(caixa->suffix(), QString::fromUtf8(c.sufixo)) << c.nome;
        EXPECT_EQ(caixa->locale().decimalPoint(), QStringLiteral(",")) << c.nome;
    }
    // An empty drawing: the defaults of the block, encaixe 2.
    EXPECT_EQ(filho<QComboBox>("zelRecEncaixe")->currentIndex(), 2);
    EXPECT_EQ(filho<QComboBox>("zelRecEncaixe")->itemText(0), QStringLiteral("Só a declinação"));
    EXPECT_EQ(filho<QCheckBox>("zelRecEscala")->text(), QStringLiteral("Ajustar escala"));
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(),
              QStringLiteral("(nenhuma matrícula na ficha do imóvel — escolha o arquivo ou cole a descrição)"));
    EXPECT_EQ(filho<QLabel>("zelRecInfoLev")->text(), QStringLiteral("perímetro não escolhido"));
    EXPECT_EQ(estado(), QString());
}

TEST_F(Janela, semDesenhoAvisaEFecharNaoGravaNada)
{
    // The drawing is taken away before abrir, so the window opens with none. The message at
    // opening speaks of the final survey; the one after a click is shorter.
    host.definirDesenho(nullptr);
    abrir();
    EXPECT_EQ(estado(), erroHtml("Abra o desenho do levantamento final para reconstituir."));
    clicar("zelRecPerimetro");
    EXPECT_EQ(estado(), erroHtml("Abra o desenho do levantamento."));
    clicar("zelRecPartida");
    EXPECT_EQ(estado(), erroHtml("Abra o desenho do levantamento."));
    clicar("zelRecReconstituir");
    EXPECT_EQ(estado(), erroHtml("Abra o desenho do levantamento."));
    clicar("zelRecLer");
    EXPECT_EQ(estado(), erroHtml("Abra o desenho do levantamento."));
    // The study button looks for a finished run first, so its message is about the run and not
    // about the drawing.
    clicar("zelRecPdf");
    EXPECT_EQ(estado(), erroHtml("Reconstitua primeiro (aba 2)."));
    fechar();
    EXPECT_FALSE(janela);
}

// A full round trip: a block with nearly every field away from its default is opened, shown, and
// written back on closing without a difference. It guards against a control that alters a value
// merely by displaying it.
TEST_F(Janela, blocoVoltaComoFoiGuardadoEFecharGuardaOMesmo)
{
    EstadoReconstituicao e;
    for (const QJsonValue& v : lancesDoQuadrado(100))
        e.lances.push_back(Lance::deJson(v.toObject()));
    e.lances[1].unidade = QStringLiteral("braças");
    e.lances[1].marco = QStringLiteral("M-2");
    e.lances[1].texto = QStringLiteral("daí segue pela cerca");
    e.lances[1].confrontante = QStringLiteral("João");
    e.lances[3].semMedida = true;
    // The values fit the decimals of their boxes: -21.25 has two, 7.5 one and 12.3456 four.
    // QDoubleSpinBox rounds to its decimals, so a finer value would come back changed and break
    // the final comparison.
    e.parametros.braca = 2.0;
    e.parametros.declinacao = -21.25;
    e.parametros.encaixe = 1;
    e.parametros.escala = true;
    e.parametros.tolerancia = 7.5;
    e.parametros.areaMatriculaHa = 12.3456;
    e.levantamento = quadradoDe(100);
    e.temPartida = true;
    // The leading spaces and the final line break are deliberate: the stored description must come
    // back untrimmed.
    e.texto = QStringLiteral("  Começa no marco\n");
    e.conclusao = QStringLiteral("Minha conclusão.");
    e.conclusaoAutomatica = false;
    e.alertas = {QStringLiteral("a"), QStringLiteral("b")};
    e.pontoInicial = QStringLiteral("marco");
    e.estudoGerado = true;
    guardar(e.paraJson());
    abrir();
    EXPECT_EQ(coluna(lances(), 0), (QStringList{"L1", "L2", "L3", "L4"}));
    EXPECT_EQ(coluna(lances(), 1), (QStringList{"N", "E", "S", "W"}));
    // L2 is 100 braças at 2.0 m each, hence 200,00. L4 is marked as without measure, so its metres
    // stay blank although it still has a distance.
    EXPECT_EQ(coluna(lances(), 4), (QStringList{"100,00", "200,00", "100,00", ""}));
    EXPECT_EQ(lances()->item(1, 5)->toolTip(), QStringLiteral("daí segue pela cerca"));
    EXPECT_EQ(lances()->item(3, 6)->checkState(), Qt::Checked);
    EXPECT_EQ(qobject_cast<QComboBox*>(lances()->cellWidget(1, 3))->currentText(), QStringLiteral("braças"));
    EXPECT_EQ(filho<QComboBox>("zelRecEncaixe")->currentIndex(), 1);
    EXPECT_TRUE(filho<QCheckBox>("zelRecEscala")->isChecked());
    EXPECT_EQ(filho<QPlainTextEdit>("zelRecConclusao")->toPlainText(), QStringLiteral("Minha conclusão."));
    // The square has sides of 100 m: 10 000 m², which is 1,0000 ha.
    EXPECT_EQ(filho<QLabel>("zelRecInfoLev")->text(),
              QStringLiteral("perímetro: 4 vértices, 1,0000 ha · partida E 0,00 N 0,00"));
    // Opened quietly: nothing drawn, written or said.
    EXPECT_EQ(escritas(desenho()), QStringList());
    EXPECT_EQ(filho<QLabel>("zelRecResultado")->text(), QString());
    EXPECT_EQ(estado(), QString());
    fechar();
    // The single write is the one made on closing; the block placed by guardar is not in this
    // count.
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 1);
    EXPECT_EQ(bloco(), e.paraJson());
}

TEST_F(Janela, blocoEstranhoAbreComOsPadroes)
{
    // Each odd value has its own outcome. The course 5 is no object and becomes an empty row; the
    // text "12,5" is read as 12.5; the encaixe "1", being a text, gives way to the default. In the
    // ring, [1, 2, 3] and "x" are no pairs and are dropped, which leaves three vertices.
    guardar(QJsonDocument::fromJson(R"({"lances": [5, {"rumo": "N", "distancia": "12,5"}],
        "parametros": {"braca": 9, "encaixe": "1", "tolerancia": -3},
        "levantamento": [[1, 2, 3], [0, 0], [0, 10], "x", [10, 10]], "partida": [1, 2, 3],
        "conclusao": 4, "alertas": "um"})")
                .object());
    abrir();
    EXPECT_EQ(coluna(lances(), 1), (QStringList{"", "N"}));
    EXPECT_EQ(coluna(lances(), 4), (QStringList{"0,00", "12,50"}));
    // The controls bring the values into their ranges.
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecBraca")->value(), 3.0);
    // The stored -3 rises to the minimum of the box, 0.1, just as the braça of 9 falls to its
    // maximum, 3.
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecTolerancia")->value(), 0.1);
    EXPECT_EQ(filho<QComboBox>("zelRecEncaixe")->currentIndex(), 2);
    // The triangle (0,0), (0,10), (10,10) covers 10 × 10 / 2 = 50 m², or 0,0050 ha. The start [1,
    // 2, 3] is no pair and is refused, yet the label still prints 0,00 for both coordinates; the
    // run below shows that no start is set.
    EXPECT_EQ(filho<QLabel>("zelRecInfoLev")->text(),
              QStringLiteral("perímetro: 3 vértices, 0,0050 ha · partida E 0,00 N 0,00"));
    // A ring without a start: no silent run; the study waits for one.
    clicar("zelRecPdf");
    EXPECT_EQ(estado(), erroHtml("Reconstitua primeiro (aba 2)."));
    clicar("zelRecReconstituir");
    // Just one course here has both bearing and distance, too few for a run, but the start is
    // asked for first.
    EXPECT_EQ(estado(), erroHtml("Escolha o ponto de partida da descrição (o 1º marco)."));
}

// With courses, a ring of three vertices and a start in the block, opening makes a silent run. The
// study can then be written at once, while the result label and the deviations table stay empty
// until the user asks for a run.
TEST_F(Janela, reabertaComResultadoOEstudoJaEstaDisponivel)
{
    QJsonObject b{{"lances", QJsonArray{lanceJson("N", 10), lanceJson("E", 10), lanceJson("S", 10)}},
                  {"levantamento", pontosJson({QPointF(0, 0), QPointF(0, 10), QPointF(10, 10)})},
                  {"partida", QJsonArray{0, 0}}};
    guardar(b);
    QTemporaryDir pasta;
    // Stands in for the save dialog: it accepts the name the window proposes and places it in the
    // temporary folder.
    host.responderArquivoParaSalvar = [&](const QString&, const QString& nome, const QString&) {
        return pasta.filePath(nome);
    };
    abrir();
    clicar("zelRecPdf");
    EXPECT_EQ(estado(), QStringLiteral("Estudo gravado: Reconstituição da matrícula .pdf"));
    EXPECT_EQ(filho<QLabel>("zelRecResultado")->text(), QString());
    EXPECT_EQ(filho<QTableWidget>("zelRecDesvios")->rowCount(), 0);

    // With a ring of two points there is nothing to offer.
    fechar();
    // Two points enclose no area, so the silent run is not made and both conclusion buttons report
    // that a run is needed.
    b.insert("levantamento", pontosJson({QPointF(0, 0), QPointF(0, 10)}));
    b.insert("estudoGerado", false);
    guardar(b);
    abrir();
    clicar("zelRecModelo");
    EXPECT_EQ(estado(), erroHtml("Reconstitua primeiro (aba 2)."));
    clicar("zelRecConclusaoIa");
    EXPECT_EQ(estado(), erroHtml("Reconstitua primeiro (aba 2)."));
}

TEST_F(Janela, metrosCoresEDicasDaTabela)
{
    guardar({{"lances", QJsonArray{lanceJson("N 45° E", 10, "braças"), lanceJson("xyz", 5), lanceJson("", 5),
                                   lanceJson("S", 3, "km")}}});
    abrir();
    QTableWidget* t = lances();
    const QColor normal = t->palette().color(QPalette::Text);
    // With the default braça, 10 × 2.2 = 22,00. An unreadable bearing does not affect the metres,
    // while a unit the table does not know, here "km", shows "unidade?" in place of a number.
    EXPECT_EQ(coluna(t, 4), (QStringList{"22,00", "5,00", "5,00", "unidade?"}));
    EXPECT_EQ(t->item(0, 1)->foreground().color(), normal);
    EXPECT_EQ(t->item(0, 1)->toolTip(), QStringLiteral("azimute 45°00'00\""));
    EXPECT_EQ(t->item(1, 1)->foreground().color(), corTexto(Cor::Vermelho));
    EXPECT_EQ(t->item(1, 1)->toolTip(), QStringLiteral("rumo não reconhecido"));
    // An empty bearing gets the same tooltip as an unreadable one but not the red: red is for
    // something typed that could not be understood.
    EXPECT_EQ(t->item(2, 1)->foreground().color(), normal);
    EXPECT_EQ(t->item(2, 1)->toolTip(), QStringLiteral("rumo não reconhecido"));

    // The braça changes every course in braças at once.
    filho<QDoubleSpinBox>("zelRecBraca")->setValue(2.0);
    // 10 braças at 2.0 m. The metres column is derived, so changing the braça must refresh rows
    // already shown.
    EXPECT_EQ(t->item(0, 4)->text(), QStringLiteral("20,00"));
    // Typing a bearing, a distance as text, a unit, ticking "Sem medida".
    t->item(1, 1)->setText(QStringLiteral("S 10° W"));
    EXPECT_EQ(t->item(1, 1)->foreground().color(), normal);
    t->item(1, 2)->setText(QStringLiteral("12,5"));
    // The decimal comma is accepted in a distance typed as text: "12,5" gives 12,50.
    EXPECT_EQ(t->item(1, 4)->text(), QStringLiteral("12,50"));
    qobject_cast<QComboBox*>(t->cellWidget(3, 3))->setCurrentText(QStringLiteral("varas"));
    EXPECT_EQ(t->item(3, 4)->text(), QStringLiteral("3,00"));
    t->item(0, 6)->setCheckState(Qt::Checked);
    // Ticking "Sem medida" blanks the metres of the row even though its distance is still filled
    // in.
    EXPECT_EQ(t->item(0, 4)->text(), QString());
}

TEST_F(Janela, adicionarRemoverSubirEDescer)
{
    guardar({{"lances", QJsonArray{lanceJson("N", 1), lanceJson("E", 2, "braças"), lanceJson("S", 3)}}});
    abrir();
    QTableWidget* t = lances();
    // Column 2 is chosen on purpose: after the move the current cell is expected in column 1 of
    // the row's new place, whatever column was current before.
    t->setCurrentCell(1, 2);
    clicar("zelRecSobe");
    EXPECT_EQ(coluna(t, 0), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(coluna(t, 1), (QStringList{"E", "N", "S"}));
    // The 4,40 is 2 braças × 2.2 and it went up with its row. Units live in cell widgets, not
    // items, so a move that carried the items alone would leave the unit behind and show 2,00. The
    // labels L1 to L3, by contrast, follow the position.
    EXPECT_EQ(coluna(t, 4), (QStringList{"4,40", "1,00", "3,00"}));
    EXPECT_EQ(t->currentRow(), 0);
    EXPECT_EQ(t->currentColumn(), 1);
    clicar("zelRecSobe"); // the first row: nothing
    EXPECT_EQ(coluna(t, 1), (QStringList{"E", "N", "S"}));
    clicar("zelRecDesce");
    EXPECT_EQ(coluna(t, 1), (QStringList{"N", "E", "S"}));
    EXPECT_EQ(t->currentRow(), 1);
    t->setCurrentCell(2, 1);
    clicar("zelRecDesce"); // the last row: nothing
    EXPECT_EQ(coluna(t, 1), (QStringList{"N", "E", "S"}));
    // The current row is still the last one, "S", since the refused move left the selection where
    // it was.
    clicar("zelRecRem");
    EXPECT_EQ(coluna(t, 1), (QStringList{"N", "E"}));
    clicar("zelRecAdd");
    EXPECT_EQ(coluna(t, 0), (QStringList{"L1", "L2", "L3"}));
    // The new course goes to the end, in metres and with distance zero, so it shows 0,00 and not a
    // blank.
    EXPECT_EQ(coluna(t, 4), (QStringList{"1,00", "4,40", "0,00"}));
    EXPECT_EQ(qobject_cast<QComboBox*>(t->cellWidget(2, 3))->currentText(), QStringLiteral("metros"));
    // With no current cell there is no row to remove, and the button must do nothing.
    t->setCurrentCell(-1, -1);
    clicar("zelRecRem");
    EXPECT_EQ(t->rowCount(), 3);
}

TEST_F(Janela, perimetroEscolhidoFechaOAnelEAPartidaCaiNumVertice)
{
    abrir();
    clicar("zelRecPartida");
    EXPECT_EQ(estado(), erroHtml("Escolha primeiro o perímetro levantado."));
    // A ring closed by repeating its first vertex keeps one copy of it.
    const std::vector<QPointF> anel = quadradoDe(100, QPointF(500, 800));
    // Five points go in, the last equal to the first; the label must count four.
    std::vector<QPointF> fechado = anel;
    fechado.push_back(anel.front());
    desenho()->roteirizarPoligono(fechado);
    clicar("zelRecPerimetro");
    EXPECT_EQ(host.mensagens().last(),
              QStringLiteral("RECONSTITUIÇÃO — clique dentro do perímetro levantado (Esc cancela)"));
    esperarResposta();
    EXPECT_EQ(filho<QLabel>("zelRecInfoLev")->text(),
              QStringLiteral("perímetro: 4 vértices, 1,0000 ha · partida E 500,00 N 800,00"));
    // The label already shows the first vertex as the start, but the message still asks the user
    // to choose the one where the description begins.
    EXPECT_EQ(estado(),
              QStringLiteral("Perímetro levantado escolhido. Escolha o ponto de partida da descrição (o 1º marco)."));

    // A click 3 m from a corner takes that corner exactly.
    desenho()->roteirizarPonto({QPointF(602, 902.2)});
    clicar("zelRecPartida");
    EXPECT_EQ(host.mensagens().last(),
              QStringLiteral("RECONSTITUIÇÃO — clique no vértice onde começa a descrição da matrícula (Esc cancela)"));
    esperarResposta();
    EXPECT_EQ(filho<QLabel>("zelRecInfoLev")->text(),
              QStringLiteral("perímetro: 4 vértices, 1,0000 ha · partida E 600,00 N 900,00"));

    // A new perimeter: the start, a vertex of it, stays; off it, it moves to
    // the nearest vertex.
    desenho()->roteirizarPoligono({QPointF(600, 900), QPointF(700, 900), QPointF(700, 1000)});
    clicar("zelRecPerimetro");
    esperarResposta();
    EXPECT_TRUE(filho<QLabel>("zelRecInfoLev")->text().endsWith(QStringLiteral("partida E 600,00 N 900,00")));
    // The old start (600, 900) is not in this ring. Its nearest vertex is (650, 950), about 71 m
    // away; the other two lie more than 600 m off.
    desenho()->roteirizarPoligono({QPointF(0, 0), QPointF(650, 950), QPointF(0, 950)});
    clicar("zelRecPerimetro");
    esperarResposta();
    EXPECT_TRUE(filho<QLabel>("zelRecInfoLev")->text().endsWith(QStringLiteral("partida E 650,00 N 950,00")));
    // Fewer than 3 vertices, or a cancelled pick: nothing changes.
    desenho()->roteirizarPoligono({QPointF(1, 1), QPointF(2, 2)});
    clicar("zelRecPerimetro");
    desenho()->roteirizarCancelamento();
    clicar("zelRecPerimetro");
    esperarResposta();
    // The last accepted ring had three vertices. Had the pick of two points been taken, the label
    // would say 2.
    EXPECT_TRUE(filho<QLabel>("zelRecInfoLev")->text().startsWith(QStringLiteral("perímetro: 3 vértices")));
}

TEST_F(Janela, reconstituirDesenhaNaOrdemMostraEGuarda)
{
    desenho()->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", "P-1"}});
    // The square's four courses with an unmeasured one inserted at index 2, so the rows are N, E,
    // no measure, S, W and the table numbers them L1 to L5.
    QJsonArray cursos = lancesDoQuadrado(100);
    QJsonObject semMedida = lanceJson(QString(), 0);
    semMedida.insert("semMedida", true);
    cursos.insert(2, semMedida);
    guardar({{"lances", cursos}, {"parametros", QJsonObject{{"declinacao", 0}, {"encaixe", 0}}}});
    abrir();
    escolher(quadradoDe(100), QPointF(1, 1));
    // Forgets what opening and picking did, so that the list below holds the operations of the run
    // alone.
    desenho()->limparOperacoes();
    clicar("zelRecReconstituir");

    // The order is part of the contract: both layers are emptied and ensured before anything is
    // added, and the block is stored last, when the run is complete. Five courses give four lines,
    // because L3 has no measure, but five labels. The figure closes, so no line goes to the
    // closing layer.
    EXPECT_EQ(escritas(desenho()),
              (QStringList{
                  "limparCamada MATRÍCULA - RECONSTITUÍDA", "limparCamada MATRÍCULA - FECHAMENTO",
                  "garantirCamada MATRÍCULA - RECONSTITUÍDA;#d85a30", "garantirCamada MATRÍCULA - FECHAMENTO;#e24b4a",
                  "adicionarLinhas 4;MATRÍCULA - RECONSTITUÍDA|#d85a30|2|2;MATRÍCULA - RECONSTITUÍDA|#d85a30|2|2;"
                  "MATRÍCULA - RECONSTITUÍDA|#d85a30|2|2;MATRÍCULA - RECONSTITUÍDA|#d85a30|2|2",
                  "adicionarTextos 5;L1;L2;L3;L4;L5",
                  "gravarDados " + kChaveRec + ";"
                      + QString::fromUtf8(QJsonDocument(bloco()).toJson(QJsonDocument::Compact))}));
    // L3 has no length of its own to carry a label, so its label falls on the same point as that
    // of L2.
    EXPECT_EQ(desenho()->textos()[2].posicao, desenho()->textos()[1].posicao);
    EXPECT_EQ(host.chamadasDe(QStringLiteral("redesenhar")).size(), 1);
    EXPECT_EQ(host.mensagens().last(),
              QStringLiteral("Reconstituição da matrícula: fechamento 0,00 m, 4 de 5 lances coincidem"));
    EXPECT_EQ(estado(),
              QStringLiteral("Reconstituída na camada \"MATRÍCULA - RECONSTITUÍDA\". A poligonal é um estudo; o "
                             "perímetro levantado não muda."));
    EXPECT_EQ(filho<QTabWidget>("zelRecAbas")->currentIndex(), 1);
    const QString resumo = filho<QLabel>("zelRecResultado")->text();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Fechamento <b>0,00 m</b> (precisão fecha) · perímetro 400,00 m")));
    // No area was given for the deed, so a dash takes its place; the described area is that of the
    // 100 m square.
    EXPECT_TRUE(resumo.contains(QStringLiteral("Área: matrícula — · descrição <b>1,0000 ha</b>")));
    EXPECT_TRUE(
        resumo.contains(QStringLiteral("<span style='color:%1'>4 coincidem</span>").arg(corTexto(Cor::Verde).name())));
    EXPECT_TRUE(resumo.endsWith(QStringLiteral(" · 1 sem medida")));

    QTableWidget* desvios = filho<QTableWidget>("zelRecDesvios");
    ASSERT_EQ(desvios->rowCount(), 5);
    EXPECT_EQ(coluna(desvios, 0), (QStringList{"L1", "L2", "L3", "L4", "L5"}));
    EXPECT_EQ(coluna(desvios, 1)[2], QStringLiteral("sem medida na descrição"));
    EXPECT_EQ(coluna(desvios, 2)[2], QString());
    EXPECT_EQ(coluna(desvios, 5), (QStringList{"Coincide", "Coincide", "Sem medida", "Coincide", "Coincide"}));
    EXPECT_EQ(desvios->item(0, 5)->foreground().color(), corTexto(Cor::Verde));
    EXPECT_EQ(desvios->item(2, 5)->foreground().color(), QColor(130, 130, 130));
    EXPECT_EQ(desvios->item(0, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(desvios->item(0, 0)->flags() & Qt::ItemIsEditable);

    // The model conclusion went in, and the state with the run.
    QPlainTextEdit* conclusao = filho<QPlainTextEdit>("zelRecConclusao");
    EXPECT_TRUE(conclusao->toPlainText().startsWith(QStringLiteral("A descrição da matrícula foi reconstituída")));
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 1);
    EXPECT_TRUE(bloco().value("conclusaoAutomatica").toBool());
    // The start was picked at (1, 1) and is stored as the vertex (0, 0).
    EXPECT_EQ(bloco().value("partida").toArray(), QJsonArray({0.0, 0.0}));

    // Typed by the engineer: it survives a new run. Emptied: replaced.
    conclusao->setPlainText(QStringLiteral("Minha conclusão."));
    clicar("zelRecReconstituir");
    EXPECT_EQ(conclusao->toPlainText(), QStringLiteral("Minha conclusão."));
    // Text put in by hand clears the flag, and the flag is what lets a later run know whether it
    // may replace the conclusion.
    EXPECT_FALSE(bloco().value("conclusaoAutomatica").toBool());
    conclusao->clear();
    clicar("zelRecReconstituir");
    EXPECT_TRUE(conclusao->toPlainText().startsWith(QStringLiteral("A descrição da matrícula")));
    // "Conclusão do modelo" after an edit.
    conclusao->setPlainText(QStringLiteral("outra"));
    clicar("zelRecModelo");
    EXPECT_TRUE(conclusao->toPlainText().startsWith(QStringLiteral("A descrição da matrícula")));
}

// The courses go N 100, E 100, S 90 and end at (100, 10), some 100.5 m from the start. Three
// course lines plus the closing one make four, with the closing line last on its own layer.
TEST_F(Janela, fechamentoAbertoDesenhaALinhaPontilhadaEFalhaNaoMexeNoDesenho)
{
    guardar({{"lances", QJsonArray{lanceJson("N", 100), lanceJson("E", 100), lanceJson("S", 90)}},
             {"parametros", QJsonObject{{"encaixe", 0}}}});
    abrir();
    escolher(quadradoDe(100), QPointF(0, 0));
    clicar("zelRecReconstituir");
    ASSERT_EQ(desenho()->linhas().size(), 4u);
    EXPECT_EQ(desenho()->linhas().back().camada, QStringLiteral("MATRÍCULA - FECHAMENTO"));
    EXPECT_EQ(desenho()->linhas().back().traco, 3);
    EXPECT_EQ(desenho()->camadas().value(QStringLiteral("MATRÍCULA - FECHAMENTO")), QColor(226, 75, 74));

    // A run that fails leaves the drawing and the labels as they were.
    const QString resumo = filho<QLabel>("zelRecResultado")->text();
    // Two of the three courses lose their measure, which leaves one, below the minimum of two.
    lances()->item(1, 6)->setCheckState(Qt::Checked);
    lances()->item(2, 6)->setCheckState(Qt::Checked);
    desenho()->limparOperacoes();
    clicar("zelRecReconstituir");
    EXPECT_EQ(estado(), erroHtml("São precisos pelo menos 2 lances com rumo e distância."));
    // The check comes before the layers are emptied, so the earlier drawing survives a run that
    // cannot be made.
    EXPECT_EQ(escritas(desenho()), QStringList());
    EXPECT_EQ(filho<QLabel>("zelRecResultado")->text(), resumo);
    clicar("zelRecPdf");
    // The earlier summary is still on screen, but the study is no longer offered after the failed
    // run.
    EXPECT_EQ(estado(), erroHtml("Reconstitua primeiro (aba 2)."));
}

TEST_F(Janela, arquivoDaMatriculaGuardadoDaFichaOuNenhum)
{
    QTemporaryDir pasta;
    const QString guardado = arquivoEm(pasta, "guardada.pdf");
    const QString daFicha = arquivoEm(pasta, "Matrícula da ficha.jpeg");
    const QString texto = arquivoEm(pasta, "matricula.txt");
    FichasDoDesenho fichas = lerFichas(desenho());
    // The text file comes first on the card and must be passed over for the image. The extension
    // decides: both files hold the same kind of PDF bytes.
    for (const QString& arquivo : {texto, daFicha}) {
        Documento d;
        d.tipo = TipoDoc::Matricula;
        d.arquivo = arquivo;
        d.campos.insert(QStringLiteral("area"), QStringLiteral("12,3456 ha"));
        fichas.imovel.documentos.push_back(d);
    }
    gravarFichas(desenho(), fichas);

    guardar({{"arquivo", guardado}});
    abrir();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("guardada.pdf"));
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->toolTip(), guardado);
    // The stored file still exists, so the card's deed is not consulted and its area does not
    // enter the box.
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 0.0);
    fechar();

    // The stored file is gone: the card's deed, with its area.
    QFile::remove(guardado);
    abrir();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("Matrícula da ficha.jpeg"));
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 12.3456);
    fechar();
    EXPECT_EQ(bloco().value("arquivo").toString(), daFicha);

    // An area already typed stays.
    QJsonObject b = bloco();
    // An empty path makes the window search the card again. The area of 5 is already set, so the
    // card's 12.3456 must not replace it.
    b.insert("arquivo", QString());
    b.insert("parametros", QJsonObject{{"areaMatriculaHa", 5}});
    guardar(b);
    abrir();
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 5.0);

    // "Outro arquivo...": cancelled, refused, chosen.
    host.responderArquivoParaAbrir = [](const QString&, const QString&) { return QString(); };
    escolherEEsperar();
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaAbrir").last().argumentos,
              (QStringList{"Matrícula", "PDF ou imagem (*.pdf *.jpg *.jpeg *.png *.webp)"}));
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("Matrícula da ficha.jpeg"));
    // Refused by its name although its content is a PDF; the file chosen earlier stays.
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return texto; };
    escolherEEsperar();
    EXPECT_EQ(estado(), erroHtml("A matrícula precisa ser um arquivo PDF ou uma imagem."));
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("Matrícula da ficha.jpeg"));
    const QString outro = arquivoEm(pasta, "<b>outra.pdf");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return outro; };
    escolherEEsperar();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("<b>outra.pdf"));
    // File names may contain markup. Plain text makes the label show "<b>" literally instead of
    // reading it as a tag.
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->textFormat(), Qt::PlainText);
    fechar();
    EXPECT_EQ(bloco().value("arquivo").toString(), outro);
}

TEST_F(Janela, semMatriculaNaFichaProcuraADoBanco)
{
    QTemporaryDir pasta;
    PastaDoModulo modulo(pasta.filePath(QStringLiteral("zelvar")).toUtf8());
    const QString ccir = arquivoEm(pasta, "ccir-23456.pdf");
    const QString doBanco = arquivoEm(pasta, "matricula-23456.png");
    // Takes the file name after the last slash as the id, which is enough to keep the entries here
    // distinct.
    auto entrada = [](TipoDoc tipo, const QString& numero, const QString& arquivo) {
        EntradaBanco e;
        e.id = arquivo.section(QLatin1Char('/'), -1);
        e.tipo = tipo;
        e.numero = numero;
        e.arquivo = arquivo;
        return e;
    };
    // In bank order (numbers as texts) a deed whose copy is gone and the
    // CCIR of the same number come before the deed with its file.
    ASSERT_TRUE(gravarBanco({entrada(TipoDoc::Ccir, "23456", ccir),
                             entrada(TipoDoc::Matricula, "23.456", pasta.filePath(QStringLiteral("sumiu.pdf"))),
                             entrada(TipoDoc::Matricula, "nº 23.456", doBanco),
                             entrada(TipoDoc::Matricula, "23.457", arquivoEm(pasta, "vizinha.pdf"))}));
    // The numbers match by their digits: "23.456" finds "nº 23.456", and "23.457" does not match.
    // Type and an existing file are also required, which rules out the CCIR and the deed whose
    // copy is gone.
    desenho()->definirBloco({{"matricula", "23.456"}});
    abrir();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("matricula-23456.png"));
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 0.0);
    fechar();

    // A deed on the property card comes before the bank's.
    const QString daFicha = arquivoEm(pasta, "da-ficha.pdf");
    FichasDoDesenho fichas = lerFichas(desenho());
    Documento d;
    d.tipo = TipoDoc::Matricula;
    d.arquivo = daFicha;
    fichas.imovel.documentos.push_back(d);
    gravarFichas(desenho(), fichas);
    // Closing stored the path of the bank's file, and an existing stored path wins over the card.
    // Emptying the block makes the search start afresh.
    guardar(QJsonObject());
    abrir();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("da-ficha.pdf"));
}

TEST_F(Janela, fecharEscEOXGuardamUmaVez)
{
    guardar({{"texto", "a"}});
    // Button, Esc and the window's own close reach the end by different routes; each must store
    // exactly once. The text differs in every pass, so a block left by the previous pass cannot
    // satisfy the check.
    for (int modo = 0; modo < 3; ++modo) {
        const int antes = desenho()->gravacoesDe(kChaveRec);
        abrir();
        filho<QPlainTextEdit>("zelRecTexto")->setPlainText(QStringLiteral("texto %1").arg(modo));
        if (modo == 0)
            clicar("zelRecFechar");
        else if (modo == 1)
            QTest::keyClick(janela, Qt::Key_Escape);
        else
            janela->close();
        // Deferred deletes wait for the event loop. Without this call the window would still exist
        // at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(janela) << modo;
        EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), antes + 1) << modo;
        EXPECT_EQ(bloco().value("texto").toString(), QStringLiteral("texto %1").arg(modo));
    }
}

// The state belongs to the drawing and project the window was opened on. If either changes, the
// buttons refuse and closing discards the state instead of writing it into a stranger's block.
TEST_F(Janela, estadoNuncaVaiParaOutroDesenho)
{
    desenho()->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", "A"}});
    abrir();
    // Another drawing open in its place.
    auto outro = std::make_unique<DesenhoSimulado>();
    outro->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", "B"}});
    host.definirDesenho(std::move(outro));
    for (const char* botao : {"zelRecPerimetro", "zelRecReconstituir", "zelRecLer"}) {
        clicar(botao);
        EXPECT_EQ(estado(), erroHtml(kOutroDesenho)) << botao;
    }
    fechar();
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 0);
    EXPECT_EQ(escritas(desenho()), QStringList());

    // The same drawing object now holding another project.
    abrir();
    // The drawing object is the same and only its project changes, so comparing pointers would not
    // be enough to notice it.
    desenho()->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", "C"}});
    fechar();
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 0);
}

// A window opened with no drawing is bound to none yet. It takes the one present when it first
// needs it, here on closing, and stores there, unlike a window whose drawing was swapped.
TEST_F(Janela, abertaSemDesenhoGuardaNoPrimeiroQueUsa)
{
    host.definirDesenho(nullptr);
    abrir();
    filho<QPlainTextEdit>("zelRecTexto")->setPlainText(QStringLiteral("descrição"));
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    fechar();
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 1);
    EXPECT_EQ(bloco().value("texto").toString(), QStringLiteral("descrição"));
}

// The window gone, a late pick or reply finds nobody: nothing happens (the
// sanitizers watch).
TEST_F(Janela, escolhasRespondidasDepoisDeFecharNaoMudamNada)
{
    abrir();
    clicar("zelRecPerimetro");
    // Makes sure that a pick is really pending; otherwise the late answer below would test
    // nothing.
    ASSERT_EQ(desenho()->escolhaPendente(), DesenhoSimulado::Escolha::Poligono);
    fechar();
    ASSERT_FALSE(janela);
    // Counted after the close, so the first window's own store is already included.
    const int gravacoes = desenho()->gravacoesDe(kChaveRec);
    desenho()->roteirizarPoligono(quadradoDe(10));
    esperarResposta();

    guardar({{"levantamento", pontosJson(quadradoDe(10))}});
    abrir();
    clicar("zelRecPartida");
    ASSERT_EQ(desenho()->escolhaPendente(), DesenhoSimulado::Escolha::Ponto);
    fechar();
    desenho()->roteirizarPonto({QPointF(1, 1), QPointF(2, 2)});
    esperarResposta();
    // The one additional write is the second window's own store on closing; neither late answer
    // adds another.
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), gravacoes + 1);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
