/*
 * Tests how a reconstitution study's state travels to JSON and back, and how that state and a
 * computed result become what is shown: the survey ring and its start, the rows of the courses
 * table, the drawing, the summary, the deed's file, and the study's data and notes. Many tests
 * walk a table of labelled cases, so a failure names its row. estadoCheio() and the shared helpers
 * lance(), quadrado() and estudoDeAmostra() supply the data, and a change to them moves expected
 * values in several tests at once. No test depends on another having run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>

#include "ApoioEstudoDeAmostra.h"
#include "reconstitution/EstadoReconstituicao.h"
#include "records/Numeros.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// fromJson() gives a null document on a syntax error, and object() then an empty object. A
// mistyped case below would therefore be read as "{}" instead of stopping here.
QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Builds a state whose fields are filled in, several against what an empty block gives: encaixe 1
// instead of 2, conclusaoAutomatica false instead of true, estudoGerado and temPartida true
// instead of false. A field lost on the way to JSON and back then shows as a difference.
EstadoReconstituicao estadoCheio()
{
    EstadoReconstituicao e;
    e.lances = {lance(QStringLiteral("N 45° E"), 10, QStringLiteral("braças"), QStringLiteral("João")),
                lance(QString(), 0, QStringLiteral("metros"), QString())};
    e.lances[0].marco = QStringLiteral("M1");
    e.lances[0].texto = QStringLiteral("daí segue");
    e.lances[1].semMedida = true;
    e.parametros.braca = 2.0;
    e.parametros.declinacao = -21.25;
    e.parametros.encaixe = 1;
    e.parametros.escala = true;
    e.parametros.tolerancia = 5;
    e.parametros.areaMatriculaHa = 12.5;
    e.levantamento = quadrado(100);
    // With the start at the origin, the flag alone tells "start at (0, 0)" from "no start". Code
    // that judged by the coordinates would fail the round trip.
    e.temPartida = true;
    e.partida = QPointF(0, 0);
    // The blanks in front and the line break at the end show whether reading the block back trims
    // the text.
    e.texto = QStringLiteral("  Começa no marco...\n");
    e.conclusao = QStringLiteral("Escrita à mão.");
    e.conclusaoAutomatica = false;
    e.alertas = {QStringLiteral("a"), QStringLiteral("b")};
    // Set after the edits to both courses above, so that the courses read equal the present ones.
    // Taken earlier, the copy would lack the marker, the text and the flag.
    e.lancesLidos = e.lances;
    e.pontoInicial = QStringLiteral("marco da porteira");
    e.arquivo = QStringLiteral("/tmp/matricula.pdf");
    e.estudoGerado = true;
    return e;
}

} // namespace

// The trip is compared block against block, which needs no equality on the state itself. A field
// that paraJson() never writes would be absent from both sides and pass, so the list of keys is
// checked as well.
TEST(EstadoReconstituicao, blocoVaiEVoltaIgual)
{
    const EstadoReconstituicao e = estadoCheio();
    const QJsonObject bloco = e.paraJson();
    // keys() comes back in alphabetical order, so a new key goes into its sorted place here, not
    // at the end.
    EXPECT_EQ(bloco.keys(),
              (QStringList{"alertas", "arquivo", "conclusao", "conclusaoAutomatica", "estudoGerado", "lances",
                           "lancesLidos", "levantamento", "parametros", "partida", "pontoInicial", "texto"}));
    EXPECT_EQ(bloco.value("partida").toArray(), QJsonArray({0.0, 0.0}));
    EXPECT_EQ(bloco.value("levantamento").toArray().at(2).toArray(), QJsonArray({100.0, 100.0}));
    const EstadoReconstituicao volta = EstadoReconstituicao::deJson(bloco);
    EXPECT_EQ(volta.paraJson(), bloco);
    // (0, 0) is a start like any other.
    EXPECT_TRUE(volta.temPartida);

    // A state without a start reads as an empty array, not [0, 0], which would come back as a real
    // start.
    EstadoReconstituicao semPartida;
    EXPECT_EQ(semPartida.paraJson().value("partida").toArray(), QJsonArray());
}

// Feeds deJson() blocks with missing, short or wrongly typed values. It still has to return a
// usable state, so the checks are about which pieces are dropped, which are kept with a default,
// and which defaults those are.
TEST(EstadoReconstituicao, blocoEstranhoDaOsPadroesSemQuebrar)
{
    const struct
    {
        const char* caso;
        const char* json;
        // Goes by the shape of the array: two entries make a start even if one is text, while
        // three entries, none, or the text "1,2" do not.
        bool temPartida;
        // Expected sizes after reading. Points are kept by shape: of [1, 2, 3], [1, 2], 7 and
        // ["a", 4] the second and the last remain, so 2. Courses are not filtered: [3, {"rumo":
        // "N"}] gives 2, the number turning into a default course.
        int pontos;
        int lances;
    } casos[] = {
        {"vazio", "{}", false, 0, 0},
        {"partida vazia", "{\"partida\": []}", false, 0, 0},
        {"partida de três números", "{\"partida\": [1, 2, 3]}", false, 0, 0},
        {"partida em texto", "{\"partida\": \"1,2\"}", false, 0, 0},
        {"partida com texto lê 0", "{\"partida\": [\"x\", 2]}", true, 0, 0},
        {"pontos de três e de dois", "{\"levantamento\": [[1, 2, 3], [1, 2], 7, [\"a\", 4]]}", false, 2, 0},
        {"lance que não é objeto", "{\"lances\": [3, {\"rumo\": \"N\"}]}", false, 0, 2},
        {"tipos trocados",
         "{\"lances\": {}, \"levantamento\": 5, \"conclusaoAutomatica\": 1, \"estudoGerado\": \"sim\"}", false, 0, 0},
    };
    for (const auto& c : casos) {
        const EstadoReconstituicao e = EstadoReconstituicao::deJson(objeto(c.json));
        EXPECT_EQ(e.temPartida, c.temPartida) << c.caso;
        EXPECT_EQ(int(e.levantamento.size()), c.pontos) << c.caso;
        EXPECT_EQ(int(e.lances.size()), c.lances) << c.caso;
        // The same answer is expected from each case. In the last one the flags hold the number 1
        // and the text "sim", which are not JSON booleans, so the defaults true and false stand.
        EXPECT_TRUE(e.conclusaoAutomatica) << c.caso;
        EXPECT_FALSE(e.estudoGerado) << c.caso;
        // None of the blocks has a "parametros" key, so this is the default the parameters start
        // with.
        EXPECT_EQ(e.parametros.encaixe, 2) << c.caso;
    }
    // The table above checks how many entries survive; this block checks their values, with the
    // odd entries mixed among good ones.
    const EstadoReconstituicao e = EstadoReconstituicao::deJson(
        objeto("{\"levantamento\": [[1, 2, 3], [1, 2], [\"a\", 4]], \"partida\": [\"x\", 2], "
               "\"lances\": [3], \"alertas\": [\"um\", 2, \"três\"], \"texto\": 9}"));
    // A coordinate that is not a number reads as 0, so ["a", 4] becomes (0, 4) while the triple
    // before it is left out.
    EXPECT_EQ(e.levantamento, (std::vector<QPointF>{QPointF(1, 2), QPointF(0, 4)}));
    EXPECT_EQ(e.partida, QPointF(0, 2));
    EXPECT_EQ(e.lances[0].unidade, QStringLiteral("metros"));
    // The number among the alerts is dropped, not turned into "2", and the two texts keep their
    // order.
    EXPECT_EQ(e.alertas, (QStringList{"um", "três"}));
    EXPECT_EQ(e.texto, QString());
    // Written before the courses read were kept: its courses are the ones read.
    EXPECT_TRUE(mesmosLances(e.lancesLidos, e.lances));
    // Two empty lists would also be the same courses, so the size shows that the one course was
    // really carried over.
    EXPECT_EQ(e.lancesLidos.size(), 1u);
}

// A survey drawn as a closed line repeats its first vertex at the end. The repeat is taken off
// just when more than three points came in, so {a, b, a} stays at three instead of falling to two,
// and fewer than three points give an empty ring.
TEST(Levantamento, anelEscolhidoPerdeORepetidoSoComMaisDeTresVertices)
{
    const QPointF a(754412.318, 8157183.905), b(755236.742, 8157402.117), c(755871.205, 8157018.664),
        d(754215.093, 8156670.287);
    // QPointF's equality: a relative 1e-12 per coordinate.
    const QPointF quaseA(a.x() * (1 + 1e-13), a.y());
    // At this x the tolerance is about 754412 × 1e-12 = 0.00000075. The offset of 0.000001 lies
    // outside it and the point is kept, while quaseA, some 0.000000075 away, counts as the same
    // point.
    const QPointF longeDeA(a.x() + 1e-6, a.y());
    const struct
    {
        const char* caso;
        std::vector<QPointF> pontos;
        std::vector<QPointF> anel;
    } casos[] = {
        {"quatro cantos e o repetido", {a, b, c, d, a}, {a, b, c, d}},
        {"três e o repetido", {a, b, c, a}, {a, b, c}},
        {"só três, o último igual ao primeiro", {a, b, a}, {a, b, a}},
        {"repetido a menos de 1e-12", {a, b, c, quaseA}, {a, b, c}},
        {"um micrômetro fora fica", {a, b, c, longeDeA}, {a, b, c, longeDeA}},
        {"dois vértices", {a, b}, {}},
        {"nenhum", {}, {}},
    };
    // The vectors are compared with that same tolerant equality. A repeat left in the ring is
    // therefore caught by the size, not by its coordinates.
    for (const auto& c : casos)
        EXPECT_EQ(anelDoLevantamento(c.pontos), c.anel) << c.caso;
}

// verticeMaisProximo() answers with an index, the lowest one on a tie, and partidaNoAnel() with a
// point: the vertex nearest to the known start, or the ring's first vertex when there is no start.
TEST(Levantamento, partidaCaiNoVerticeMaisProximo)
{
    const std::vector<QPointF> anel = quadrado(100);
    EXPECT_EQ(verticeMaisProximo(anel, QPointF(2, 97.8)), 1); // 3 m from (0, 100)
    EXPECT_EQ(verticeMaisProximo(anel, QPointF(50, 50)), 0);  // all equally near: the first
    // An empty ring gives -1, so a caller has to test the index before using it.
    EXPECT_EQ(verticeMaisProximo({}, QPointF(1, 1)), -1);

    const std::vector<QPointF> deslocado = {QPointF(1, 1), QPointF(1, 101), QPointF(101, 101), QPointF(101, 1)};
    const struct
    {
        const char* caso;
        QPointF partida;
        // When false, the coordinates are ignored: the first case passes (100, 100), nearest to
        // (101, 101), and still expects the first vertex (1, 1).
        bool temPartida;
        QPointF esperada;
    } casos[] = {
        {"sem partida: o primeiro vértice", QPointF(100, 100), false, QPointF(1, 1)},
        {"partida que é vértice do novo anel fica", QPointF(101, 101), true, QPointF(101, 101)},
        {"partida de outro anel vai ao vértice mais próximo", QPointF(100, 0), true, QPointF(101, 1)},
        {"(0, 0) conhecida é um ponto como outro", QPointF(0, 0), true, QPointF(1, 1)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(partidaNoAnel(deslocado, c.partida, c.temPartida), c.esperada) << c.caso;
    // In the ring above, (0, 0) leads to (1, 1) with or without a known start, since that vertex
    // is both the nearest and the first. Here the nearest, (0, 10), comes last, so the two calls
    // have to give different points.
    const std::vector<QPointF> longe = {QPointF(500, 500), QPointF(500, 600), QPointF(600, 600), QPointF(0, 10)};
    EXPECT_EQ(partidaNoAnel(longe, QPointF(0, 0), true), QPointF(0, 10));
    EXPECT_EQ(partidaNoAnel(longe, QPointF(0, 0), false), QPointF(500, 500));
}

TEST(Levantamento, textoDoPerimetro)
{
    // Two points make no ring, so the text says that no perimeter is chosen and leaves the start
    // out.
    EXPECT_EQ(textoDoLevantamento({QPointF(0, 0), QPointF(1, 1)}, QPointF()),
              QStringLiteral("perímetro não escolhido"));
    // A square of 1000 m by 1000 m is 1,000,000 m², or 100 ha. The start is printed as passed in,
    // though (1234.5, 0) is not a vertex, with a point for thousands and a comma for decimals.
    EXPECT_EQ(textoDoLevantamento(quadrado(1000), QPointF(1234.5, 0)),
              QStringLiteral("perímetro: 4 vértices, 100,0000 ha · partida E 1.234,50 N 0,00"));
}

TEST(TabelaDeLances, metrosCoresEDicasDeCadaLinha)
{
    const struct
    {
        const char* caso;
        Lance lance;
        // Metres in one braça. It applies to courses measured in that unit, so 10 braças give
        // 22,00 with 2.2 and 20,00 with 2.0, while a length in metres is printed unchanged.
        double braca;
        bool semMedida;
        // An unknown unit puts "unidade?" in place of a number. The bearing is judged apart from
        // it: "S" with "km" still gets its azimuth of 180°.
        const char* metros;
        // True for a bearing that was typed but cannot be read. An empty one is false, though the
        // hint is the same "rumo não reconhecido" for both.
        bool ilegivel;
        const char* dica;
    } casos[] = {
        {"rumo lido", lance("N 45° E", 10, "braças", ""), 2.2, false, "22,00", false, "azimute 45°00'00\""},
        {"braça de 2,0", lance("N 45° E", 10, "braças", ""), 2.0, false, "20,00", false, "azimute 45°00'00\""},
        {"rumo ilegível em vermelho", lance("xyz", 1234.5, "metros", ""), 2.2, false, "1.234,50", true,
         "rumo não reconhecido"},
        {"rumo vazio sem vermelho", lance("", 5, "metros", ""), 2.2, false, "5,00", false, "rumo não reconhecido"},
        {"unidade desconhecida", lance("S", 5, "km", ""), 2.2, false, "unidade?", false, "azimute 180°00'00\""},
    };
    for (const auto& c : casos) {
        const MetrosDaLinha m = metrosDaLinha(c.lance, c.braca);
        EXPECT_EQ(m.semMedida, c.semMedida) << c.caso;
        EXPECT_EQ(m.metros, QString::fromUtf8(c.metros)) << c.caso;
        EXPECT_EQ(m.rumoIlegivel, c.ilegivel) << c.caso;
        EXPECT_EQ(m.dica, QString::fromUtf8(c.dica)) << c.caso;
    }
    // The flag outweighs the values: this course holds 100 metres and still shows no metres.
    Lance semMedida = lance("xyz", 100, "metros", "");
    semMedida.semMedida = true;
    const MetrosDaLinha m = metrosDaLinha(semMedida, 2.2);
    EXPECT_TRUE(m.semMedida);
    EXPECT_EQ(m.metros, QString());
}

TEST(DesenhoDaReconstituicao, linhasTracejadasRotulosEFechamento)
{
    // The sample has five courses, the third without measure. That gives four lines but five
    // labels, so from the third course on the two lists no longer share an index.
    EstudoReconstituicao amostra = estudoDeAmostra();
    const ResultadoReconstituicao& r = amostra.resultado;
    ASSERT_TRUE(r.ok);
    const DesenhoDaReconstituicao d =
        desenhoDaReconstituicao(r, QStringLiteral("REC"), QColor(216, 90, 48), QStringLiteral("FECH"), Qt::red);
    // Four courses traced, the third not: no closing line for a closed traverse.
    ASSERT_EQ(d.linhas.size(), 4u);
    for (const QuarvelLinha& l : d.linhas) {
        EXPECT_EQ(l.camada, QStringLiteral("REC"));
        EXPECT_EQ(l.traco, 2);
        EXPECT_EQ(l.cor, QColor(216, 90, 48));
        EXPECT_EQ(l.pontos.size(), 2u);
    }
    // The third line belongs to the fourth course, because the one without measure adds no line.
    EXPECT_EQ(d.linhas[2].pontos.front(), r.lances[3].inicio);
    ASSERT_EQ(d.textos.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.textos[i].texto, QStringLiteral("L%1").arg(i + 1));
        // The polygon holds the start followed by the end of each course, so course i ends at i +
        // 1. A course without measure repeats the point before it, which keeps polygon and courses
        // in step.
        EXPECT_EQ(d.textos[i].posicao, r.poligono[i + 1]);
        EXPECT_EQ(d.textos[i].camada, QStringLiteral("REC"));
        EXPECT_EQ(d.textos[i].altura, 1.0);
        EXPECT_TRUE(d.textos[i].visivel);
        EXPECT_FALSE(d.textos[i].negrito);
    }
    // The course without measure: its label on the previous one's end.
    EXPECT_EQ(d.textos[2].posicao, d.textos[1].posicao);

    // The closing error alone is changed on this copy, not the polygon, which shows that
    // erroFechamento decides whether a closing line is drawn.
    ResultadoReconstituicao aberto = r;
    aberto.erroFechamento = 0.011;
    const DesenhoDaReconstituicao comFecho =
        desenhoDaReconstituicao(aberto, QStringLiteral("REC"), Qt::red, QStringLiteral("FECH"), Qt::blue);
    ASSERT_EQ(comFecho.linhas.size(), 5u);
    EXPECT_EQ(comFecho.linhas.back().camada, QStringLiteral("FECH"));
    // The closing line comes last, on its own layer and with its own traco, 3 against the courses'
    // 2.
    EXPECT_EQ(comFecho.linhas.back().traco, 3);
    EXPECT_EQ(comFecho.linhas.back().pontos, (std::vector<QPointF>{r.poligono.back(), r.poligono.front()}));
    // The limit is exclusive: 0.01 still counts as closed, 0.011 does not.
    aberto.erroFechamento = 0.01;
    EXPECT_EQ(desenhoDaReconstituicao(aberto, "REC", Qt::red, "FECH", Qt::blue).linhas.size(), 4u);
}

TEST(DesenhoDaReconstituicao, resumoECelulasDosDesvios)
{
    EstudoReconstituicao amostra = estudoDeAmostra();
    // A copy, since the precision and the area are altered below while the cells at the end are
    // read from the untouched sample.
    ResultadoReconstituicao r = amostra.resultado;
    // Positional: the colours for courses that coincide, need attention and diverge, in the order
    // in which the summary prints them.
    const CoresDasSituacoes cores{QStringLiteral("#1b5e20"), QStringLiteral("#7a5800"), QStringLiteral("#a01c12")};
    EXPECT_EQ(resumoDaReconstituicao(r, false, cores),
              QStringLiteral("Fechamento <b>0,00 m</b> (precisão fecha) · perímetro 4.000,00 m · giro total -0,500° "
                             "(encaixe 0,000°)<br>Área: matrícula 98,5000 ha · descrição <b>100,0000 ha</b> · "
                             "levantamento <b>100,0000 ha</b><br>Desvio médio 0,00 m, máximo 0,00 m · "
                             "<span style='color:#1b5e20'>4 coincidem</span> · <span style='color:#7a5800'>0 "
                             "atenção</span> · <span style='color:#a01c12'>0 divergem</span> · 1 sem medida"));
    r.precisao = 12500;
    // Zero stands for an unknown deed area and is printed as a dash, not as 0,0000 ha.
    r.areaMatriculaHa = 0;
    // The second argument adds the scale after the fit angle; the first summary, made with false,
    // has no such part.
    const QString comEscala = resumoDaReconstituicao(r, true, cores);
    EXPECT_TRUE(comEscala.contains(QStringLiteral("(precisão 1:12.500)")));
    EXPECT_TRUE(comEscala.contains(QStringLiteral("(encaixe 0,000°) · escala 1,00000<br>")));
    EXPECT_TRUE(comEscala.contains(QStringLiteral("Área: matrícula — · ")));

    EXPECT_EQ(celulasDoDesvio(amostra.resultado.lances[0]),
              (QStringList{"L1", "0°00'00\"", "1.000,00", "0,00", "0,00", "Coincide"}));
    // A course without measure says so in the second cell and leaves the metres blank, but its two
    // deviation cells are still filled.
    EXPECT_EQ(celulasDoDesvio(amostra.resultado.lances[2]),
              (QStringList{"L3", "sem medida na descrição", "", "0,00", "0,00", "Sem medida"}));
}

// The deed's file comes from the first source that has a usable one: the path kept, then the
// documents of the ficha in order, then those of the banco. Usable means present on disk and of an
// accepted kind.
TEST(ArquivoDaMatricula, guardadoFichaEBancoNessaOrdem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Writes a real file, because the choice depends on what exists on disk. EXPECT is used
    // because gtest's ASSERT macros return without a value and cannot stand in a function that
    // returns a path.
    auto arquivo = [&](const char* nome) {
        const QString c = pasta.filePath(QLatin1String(nome));
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        return c;
    };
    const QString guardado = arquivo("guardado.pdf");
    // The extension in capitals must be accepted too.
    const QString daFicha = arquivo("ficha.PNG");
    const QString texto = arquivo("ficha.txt");
    const QString doBanco = arquivo("banco.jpg");
    // Only a path: no file is created for it, which makes it the missing one in the cases below.
    const QString sumiu = pasta.filePath(QStringLiteral("sumiu.pdf"));
    auto doc = [](TipoDoc tipo, const QString& caminho, const QString& area = QString()) {
        Documento d;
        d.tipo = tipo;
        d.arquivo = caminho;
        if (!area.isEmpty())
            d.campos.insert(QStringLiteral("area"), area);
        return d;
    };
    // Each entry before daFicha is unfit for one reason: another type of document, a missing file,
    // an extension not accepted. The last entry would fit, but the first fit one wins.
    const std::vector<Documento> ficha = {
        doc(TipoDoc::Ccir, guardado), doc(TipoDoc::Matricula, sumiu), doc(TipoDoc::Matricula, texto, "1,0 ha"),
        doc(TipoDoc::Matricula, daFicha, "12,3456 ha"), doc(TipoDoc::Matricula, guardado, "9 ha")};
    // Counts the calls, to prove that the banco is asked just when neither the kept path nor the
    // ficha gives a file.
    int perguntasAoBanco = 0;
    const auto banco = [&]() {
        ++perguntasAoBanco;
        return std::vector<DocumentoCandidato>{
            {TipoDoc::Ccir, guardado}, {TipoDoc::Matricula, sumiu}, {TipoDoc::Matricula, doBanco}};
    };

    ArquivoDaMatricula a = arquivoDaMatricula(guardado, ficha, banco);
    EXPECT_EQ(a.arquivo, guardado);
    // The area comes with a file picked from the ficha. Here the kept path wins, and its area is
    // empty although the ficha lists the same file with "9 ha".
    EXPECT_EQ(a.area, QString());
    a = arquivoDaMatricula(sumiu, ficha, banco);
    EXPECT_EQ(a.arquivo, daFicha);
    EXPECT_EQ(a.area, QStringLiteral("12,3456 ha"));
    EXPECT_EQ(perguntasAoBanco, 0);
    // A stored file the module cannot send is dropped like a missing one.
    a = arquivoDaMatricula(texto, {}, banco);
    EXPECT_EQ(a.arquivo, doBanco);
    EXPECT_EQ(a.area, QString());
    EXPECT_EQ(perguntasAoBanco, 1);
    a = arquivoDaMatricula(QString(), {}, [] { return std::vector<DocumentoCandidato>{}; });
    EXPECT_EQ(a.arquivo, QString());
    // A null function is accepted as the last source and counts as having no candidates.
    EXPECT_EQ(arquivoDaMatricula(QString(), {}, nullptr).arquivo, QString());
    EXPECT_FALSE(arquivoDeMatriculaAceito(pasta.path() + QStringLiteral("/"))); // a folder
}

// The number is read from the first non-blank up to the next blank, so "  7 ha" gives 7 and the
// unit is never looked at. Zero is the answer for text that is no number, hence the same for an
// empty text and for "abc".
TEST(ArquivoDaMatricula, areaDaFichaNaFormaBrasileira)
{
    const struct
    {
        const char* texto;
        double ha;
    } casos[] = {{"12,3456 ha", 12.3456},
                 {"1.234,5 ha", 1234.5},
                 {"  7 ha", 7},
                 {"abc ha", 0},
                 {"", 0},
                 {"12.3456", 0}, // a point out of its place: no number, not 123456
                 {"inf ha", 0},
                 {"nan", 0},
                 {"-inf", 0}}; // the locale reads these; no area is
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(numeroBrasileiroAteOBranco(QString::fromUtf8(c.texto)), c.ha) << c.texto;
}

TEST(EstudoDaJanela, dadosDoDesenhoAlertasENomeSugerido)
{
    EstadoReconstituicao estado = estadoCheio();
    estado.pontoInicial = QStringLiteral("marco 1");
    const ResultadoReconstituicao r = estudoDeAmostra().resultado;
    // The block's "municipioComarca" becomes the study's municipio; the other two keys keep their
    // names.
    const QJsonObject bloco = objeto("{\"imovel\": \"Fazenda Boa Vista\", \"matricula\": \"12.345/2\", "
                                     "\"municipioComarca\": \"Silvânia/GO\"}");
    // Names are trimmed and empty or absent ones dropped, but repeats stay: five entries give Ana
    // three times.
    const QJsonArray confrontantes =
        QJsonDocument::fromJson(
            "[{\"nome\": \" Ana \"}, {\"nome\": \"Ana\"}, {\"nome\": \"\"}, {}, {\"nome\": \"Ana\"}]")
            .array();
    // The date is an argument, so the printed day, 04/03/2025 with the day first, does not depend
    // on when the test runs.
    const EstudoReconstituicao e = estudoDaJanela(estado, r, bloco, confrontantes, QDate(2025, 3, 4));
    EXPECT_EQ(e.imovel, QStringLiteral("Fazenda Boa Vista"));
    EXPECT_EQ(e.matricula, QStringLiteral("12.345/2"));
    EXPECT_EQ(e.municipio, QStringLiteral("Silvânia/GO"));
    EXPECT_EQ(e.data, QStringLiteral("04/03/2025"));
    EXPECT_EQ(e.confrontantes, (QStringList{"Ana", "Ana", "Ana"}));
    // The starting point goes ahead of the reading's alerts. Those appear as they are because
    // estadoCheio() has the courses read equal to the present ones.
    EXPECT_EQ(e.alertas, (QStringList{"Ponto inicial na matrícula: marco 1", "a", "b"}));
    EXPECT_EQ(e.conclusao, estado.conclusao);
    EXPECT_EQ(e.levantamento, estado.levantamento);
    EXPECT_EQ(e.lances.size(), estado.lances.size());
    EXPECT_EQ(e.resultado.perimetro, r.perimetro);

    // The slash in 12.345/2 would separate folders in a path, so it turns into a hyphen.
    EXPECT_EQ(nomeDoEstudo(e, false), QStringLiteral("Reconstituição da matrícula 12.345-2.pdf"));
    EXPECT_EQ(nomeDoEstudo(e, true), QStringLiteral("Reconstituição da matrícula 12.345-2.docx"));
    EstudoReconstituicao semNumero = e;
    semNumero.matricula.clear();
    EXPECT_EQ(nomeDoEstudo(semNumero, false), QStringLiteral("Reconstituição da matrícula Fazenda Boa Vista.pdf"));
    // Each character unfit for a file name becomes one hyphen, without merging neighbours: the
    // quote and colon after A give two, and so do the > and ? at the end.
    semNumero.imovel = QStringLiteral("Sítio \"A\": lote 3/4 <norte>?");
    EXPECT_EQ(nomeDoEstudo(semNumero, false),
              QStringLiteral("Reconstituição da matrícula Sítio -A-- lote 3-4 -norte--.pdf"));
    semNumero.imovel.clear();
    EXPECT_EQ(nomeDoEstudo(semNumero, false), QStringLiteral("Reconstituição da matrícula .pdf"));

    // Without a drawing.
    const EstudoReconstituicao semDesenho = estudoDaJanela(EstadoReconstituicao(), r, {}, {}, QDate(2025, 3, 4));
    EXPECT_EQ(semDesenho.imovel, QString());
    EXPECT_TRUE(semDesenho.confrontantes.isEmpty());
    EXPECT_TRUE(semDesenho.alertas.isEmpty());
}

// The notes under "Observações da leitura" hold for the courses the study
// prints: the reading's own while the courses are those read, else the
// courses' own.
TEST(EstudoDaJanela, observacoesDaLeituraDosLancesComoEstao)
{
    EstadoReconstituicao lida;
    lida.lances = {lance(QStringLiteral("N"), 100, QStringLiteral("metros"), QString()),
                   lance(QStringLiteral("E"), 100, QStringLiteral("metros"), QString()),
                   lance(QString(), 0, QStringLiteral("metros"), QString())};
    lida.lances[2].semMedida = true;
    // The blanks at both ends must not reach the note, which quotes this text trimmed.
    lida.lances[2].texto = QStringLiteral(" até o marco inicial ");
    lida.lancesLidos = lida.lances;
    lida.alertas = {QStringLiteral("Rumos magnéticos de 1968."), QStringLiteral("O último lance fica sem medida.")};
    lida.pontoInicial = QStringLiteral("marco 1");
    const QString inicio = QStringLiteral("Ponto inicial na matrícula: marco 1");
    // The 3 is the number of courses read, not of those present: the case that removes one still
    // expects 3.
    const QString alterados = QStringLiteral("Lances alterados à mão depois da leitura da matrícula: as observações "
                                             "da leitura, feitas sobre os 3 lance(s) lidos, não constam deste estudo.");
    // The L number is the course's present position counted from 1, so it follows a course that is
    // moved. The empty Lance() added in one case gets no note, as its flag is not set.
    const auto semMedida = [](int n) {
        return QStringLiteral("O lance L%1 fica sem medida: a descrição não lhe dá rumo e distância (\"até o marco "
                              "inicial\").")
            .arg(n);
    };
    const struct
    {
        const char* caso;
        std::function<void(EstadoReconstituicao&)> editar;
        QStringList notas;
    } casos[] = {
        {"as read: the reading's alerts", [](EstadoReconstituicao&) {}, {inicio, lida.alertas[0], lida.alertas[1]}},
        {"the course without measure removed",
         [](EstadoReconstituicao& e) { e.lances.pop_back(); },
         {inicio, alterados}},
        {"a measure typed into it",
         [](EstadoReconstituicao& e) {
             e.lances[2].rumo = QStringLiteral("W");
             e.lances[2].distancia = 100;
             e.lances[2].semMedida = false;
         },
         {inicio, alterados}},
        {"a course added after it",
         [](EstadoReconstituicao& e) { e.lances.push_back(Lance()); },
         {inicio, alterados, semMedida(3)}},
        {"a course moved: the one without measure now second",
         [](EstadoReconstituicao& e) { std::swap(e.lances[1], e.lances[2]); },
         {inicio, alterados, semMedida(2)}},
        {"edited, without alerts to leave out",
         [](EstadoReconstituicao& e) {
             // With no alerts from the reading nothing is left out of the study, so the note about
             // altered courses does not appear even though one was removed.
             e.alertas.clear();
             e.lances.pop_back();
         },
         {inicio}},
    };
    for (const auto& c : casos) {
        // Each case edits a fresh copy, so the edits do not add up from one case to the next.
        EstadoReconstituicao e = lida;
        c.editar(e);
        EXPECT_EQ(observacoesDaLeitura(e), c.notas) << c.caso;
        // The notes must reach the study unchanged, and an empty result and block show that they
        // depend on the state alone.
        EXPECT_EQ(estudoDaJanela(e, {}, {}, {}, QDate(2025, 3, 4)).alertas, c.notas) << c.caso;
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
