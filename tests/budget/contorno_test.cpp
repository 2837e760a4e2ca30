#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>
#include <functional>
#include <iostream>

#include "ApoioArquivosTeste.h"
#include "ApoioDados.h"
#include "ApoioKmlSimples.h"
#include "budget/Contorno.h"
#include "budget/Orcamento.h"
#include "formats/OdsWriter.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Pontos = std::vector<QPointF>;

TEST(CoordenadaDigitada, formasQueOAgrimensorDigita)
{
    const struct
    {
        const char* texto;
        double latitude;
        double longitude;
    } casos[] = {
        {"-24.1234, -48.5678", -24.1234, -48.5678},
        {"-48,5678; -24,1234", -48.5678, -24.1234}, // both fit as latitude: taken as typed
        {"-23.5 -46.6", -23.5, -46.6},
        {"-23,5;-46,6", -23.5, -46.6},
        {"  +12   34.5  ", 12, 34.5},
        {"95, 10", 10, 95},
        {"24°06'12\"S 48°52'10\"W", -(24 + 6 / 60.0 + 12 / 3600.0), -(48 + 52 / 60.0 + 10 / 3600.0)},
        {"24°06’12”S 48°52’10”W", -(24 + 6 / 60.0 + 12 / 3600.0), -(48 + 52 / 60.0 + 10 / 3600.0)},
        {"24°06'12''S 48°52'10''W", -(24 + 6 / 60.0 + 12 / 3600.0), -(48 + 52 / 60.0 + 10 / 3600.0)},
        {"24° 6' 12,5\" s, 48° 52' 10\" o", -(24 + 6 / 60.0 + 12.5 / 3600.0), -(48 + 52 / 60.0 + 10 / 3600.0)},
        {"-24°06'S -48°52'W", -(24 + 6 / 60.0), -(48 + 52 / 60.0)}, // the letter alone gives the sign
        {"23°S 46°W", -23, -46},
        {"10°N 20°L", 10, 20},
        {"5°N 7°N", 7, 0}, // the later latitude wins, the longitude stays 0
    };
    for (const auto& c : casos) {
        double lat = 99;
        double lon = 99;
        ASSERT_TRUE(lerCoordenada(QString::fromUtf8(c.texto), &lat, &lon)) << c.texto;
        EXPECT_NEAR(lat, c.latitude, 1e-12) << c.texto;
        EXPECT_NEAR(lon, c.longitude, 1e-12) << c.texto;
    }
}

TEST(CoordenadaDigitada, textosRecusadosNaoTocamNasSaidas)
{
    const char* casos[] = {
        "95, 95",
        "10, 200",
        "",
        "abc",
        "-24.1",
        "24°06'12\"S",
        "24°06'12\" 48°52'10\"W",
        "24°06‘12“S 48°52‘10“W", // left quotation marks are not minutes and seconds
        "24°S 48°W 12°N",
    };
    for (const char* texto : casos) {
        double lat = 7;
        double lon = 8;
        EXPECT_FALSE(lerCoordenada(QString::fromUtf8(texto), &lat, &lon)) << texto;
        EXPECT_EQ(lat, 7);
        EXPECT_EQ(lon, 8);
    }
}

TEST(ContornoKml, arquivoDoGoogleEarthDaOsAneisEALinhas)
{
    const ConteudoKml c = lerKml(dados("fazenda.kml"));
    ASSERT_EQ(c.poligonos.size(), 4u);
    // the outline without its repeated closing point; the hole is not read
    EXPECT_EQ(c.poligonos[0],
              (Pontos{{-49.2601, -16.6801}, {-49.2501, -16.6801}, {-49.2501, -16.6701}, {-49.2601, -16.6701}}));
    EXPECT_EQ(c.poligonos[1], (Pontos{{0, 0}, {1, 0}, {1, 1}})); // every polygon of a MultiGeometry
    EXPECT_EQ(c.poligonos[2], (Pontos{{5, 5}, {6, 5}, {6, 6}, {5, 6}}));
    EXPECT_EQ(c.poligonos[3], (Pontos{{10, 10}, {11, 10}, {11, 11}})); // a ring standing alone

    ASSERT_EQ(c.linhas.size(), 2u);
    EXPECT_EQ(c.linhas[0], (Pontos{{-49.2601, -16.6801}, {-49.2551, -16.6801}, {-49.2501, -16.6801}}));
    EXPECT_EQ(c.linhas[1], (Pontos{{-49.25, -16.67}, {-49.24, -16.66}}));
    EXPECT_EQ(c.nomes, (QStringList{QString::fromUtf8("Cerca do Sr. José"), QString()}));
}

TEST(ContornoKml, elementosComPrefixoEOContornoDepoisDoFuro)
{
    const ConteudoKml c = lerKml(dados("prefixado.kml"));
    ASSERT_EQ(c.poligonos.size(), 1u); // a second outline of the same polygon is ignored
    EXPECT_EQ(c.poligonos[0], (Pontos{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    ASSERT_EQ(c.linhas.size(), 1u);
    EXPECT_EQ(c.linhas[0], (Pontos{{0, 0}, {0, 10}}));
    EXPECT_EQ(c.nomes, QStringList{"Estrada"});
}

TEST(ContornoKml, arquivoCortadoOuQuebradoDaOQueVeioAntesDoDefeito)
{
    const ConteudoKml cortado = lerKml(dados("cortado.kml"));
    ASSERT_EQ(cortado.poligonos.size(), 1u);
    EXPECT_EQ(cortado.poligonos[0].size(), 4u);
    EXPECT_TRUE(cortado.linhas.empty()); // the line cut in the middle is not a line

    const ConteudoKml quebrado = lerKml(dados("malformado.kml"));
    EXPECT_TRUE(quebrado.poligonos.empty());
    EXPECT_EQ(quebrado.nomes, QStringList{"Primeira"});

    for (const QByteArray& lixo : {QByteArray(), QByteArray("PK\x03\x04\x00\xff", 6), QByteArray("<kml><Polygon>"),
                                   QByteArray("<coordinates>1,2 3,4</coordinates>"),
                                   QByteArray("<kml><LineString><coordinates>nan,1 inf,2 3,4</coordinates>"
                                              "</LineString></kml>")}) {
        const ConteudoKml c = lerKml(lixo);
        EXPECT_TRUE(c.poligonos.empty());
        EXPECT_TRUE(c.linhas.empty());
    }
}

// The tuples of the coordinates as tools write them, and what is no tuple:
// only a pair (or more) of plain finite numbers is a point.
TEST(ContornoKml, tuplasDasCoordenadas)
{
    const struct
    {
        const char* tuplas;
        Pontos pontos;
    } casos[] = {
        {"-48.5,-16.25,0 -48.4,-16.2", {{-48.5, -16.25}, {-48.4, -16.2}}},
        {"+1.5,-2e1\t\n 1.,.5,7,8\r\n", {{1.5, -20}, {1, 0.5}}},
        {"1,2 3;4 5,x 0x10,1 1e999,1 +-1,2 1, 2 7", {{1, 2}}},
        {"1,2 \u0661,\u0662 3,4 \u00a05,6", {{1, 2}, {3, 4}, {5, 6}}}, // Arabic digits are no number
    };
    for (const auto& c : casos) {
        const QString kml = QStringLiteral("<kml><LineString><coordinates>%1 9,9</coordinates></LineString></kml>")
                                .arg(QString::fromUtf8(c.tuplas));
        Pontos esperados = c.pontos;
        esperados.push_back({9, 9});
        const ConteudoKml lido = lerKml(kml.toUtf8());
        ASSERT_EQ(lido.linhas.size(), 1u) << c.tuplas;
        EXPECT_EQ(lido.linhas[0], esperados) << c.tuplas;
    }
}

// What the XML reader gives of a <coordinates> text is what is read, however
// the file writes it (markup inside the numbers, entities, another encoding,
// a document type, characters the reader marks its runs with), however few
// bytes the file gives at each read and wherever the reader's blocks end.
TEST(ContornoKml, textoDasCoordenadasComoOXmlODa)
{
    const struct
    {
        const char* caso;
        QByteArray kml;
        Pontos pontos;
        qint64 bloco = 7; // what the reader reads at a time
    } casos[] = {
        {"a comment inside a tuple joins its halves",
         "<kml><LineString><coordinates>1,2 3,<!-- meio -->4 5,6</coordinates></LineString></kml>",
         {{1, 2}, {3, 4}, {5, 6}}},
        {"a CDATA section and a character reference",
         "<kml><LineString><coordinates>1,2<![CDATA[ 3,4 ]]>5,6&#32;7,8</coordinates></LineString></kml>",
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"text before the numbers",
         "<kml><LineString><coordinates>x1,2 3,4 5,6</coordinates></LineString></kml>",
         {{3, 4}, {5, 6}}},
        {"a start tag with quotes and a prefix",
         "<kml xmlns:k='k'><LineString><k:coordinates a='>1,2' b=\"/\">3,4 5,6</k:coordinates></LineString></kml>",
         {{3, 4}, {5, 6}}},
        {"Latin-1 declared",
         "<?xml version='1.0' encoding='ISO-8859-1'?><kml><LineString><name>\xe9</name>"
         "<coordinates>1,2 3,4</coordinates></LineString></kml>",
         {{1, 2}, {3, 4}}},
        {"an entity of a document type",
         "<!DOCTYPE kml [<!ENTITY p \"3,4 5,6\">]><kml><LineString><coordinates>1,2 &p; 7,8</coordinates>"
         "</LineString></kml>",
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"the reader's own mark in the file",
         "<kml><LineString><coordinates>\xee\x80\x80"
         "0\xee\x80\x81 1,2 3,4</coordinates></LineString></kml>",
         {{1, 2}, {3, 4}}},
        {"a tuple whose third number runs on",
         "<kml><LineString><coordinates>1,2," + QByteArray(1 << 20, '7') + " 3,4</coordinates></LineString></kml>",
         {{1, 2}, {3, 4}}},
        {"Latin-1 declared, read two bytes at a time",
         "<?xml version='1.0' encoding='ISO-8859-1'?><kml><LineString><coordinates>1,2 3,4</coordinates>"
         "</LineString></kml>",
         {{1, 2}, {3, 4}},
         2},
        {"character references that write the reader's mark, with a list past the document's end",
         "<kml><LineString><coordinates>&#xE000;0&#xE001; 9,9 8,8</coordinates></LineString></kml>"
         "<LineString><coordinates>1,2 3,4</coordinates></LineString>",
         {{9, 9}, {8, 8}}},
    };
    for (const auto& c : casos) {
        // A file that gives one byte at each read, however many are asked.
        Simples::ArquivoAosPedacos aosPedacos(c.kml, 1);
        for (const ConteudoKml& lido : {lerKml(c.kml), lerKml(&aosPedacos, c.bloco)}) {
            ASSERT_EQ(lido.linhas.size(), 1u) << c.caso;
            EXPECT_EQ(lido.linhas[0], c.pontos) << c.caso;
        }
    }
}

// A line of 40,000 tuples (about 1 MB) read from a file: the reader takes it
// in blocks, and tuples that straddle two are read whole.
TEST(ContornoKml, linhaLongaLidaDoArquivoEmBlocos)
{
    QByteArray kml = "<kml><Placemark><name>Cerca</name><LineString><coordinates>\n";
    Pontos esperados;
    for (int i = 0; i < 40000; ++i) {
        const QPointF p(-48.5 + i * 1e-6, -16.25 - i * 1e-7);
        kml += QByteArray::number(p.x(), 'g', 17) + ',' + QByteArray::number(p.y(), 'g', 17)
               + (i % 7 ? ",0 " : ",0\r\n\t");
        esperados.push_back(p);
    }
    kml += "</coordinates></LineString></Placemark></kml>";
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("cerca.kml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(kml);
    arquivo.close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QString erro;
    const ConteudoKml lido = contornoDoArquivo(&arquivo, arquivo.fileName(), &erro);
    EXPECT_EQ(erro, QString());
    ASSERT_EQ(lido.linhas.size(), 1u);
    EXPECT_EQ(lido.linhas[0], esperados);
    EXPECT_EQ(lido.nomes, QStringList{"Cerca"});
}

// A file of n nested elements, each holding one <coordinates>.
QByteArray aninhado(const QByteArray& dentroDe, int n)
{
    QByteArray kml = "<kml><" + dentroDe + ">";
    kml.reserve(n * 41 + 64);
    for (int i = 0; i < n; ++i)
        kml += "<a><coordinates>1,2 3,4 5,6</coordinates>";
    for (int i = 0; i < n; ++i)
        kml += "</a>";
    return kml + "</" + dentroDe + "></kml>";
}

// The processor time this thread spends in ler, the least of three runs. The
// machine's other work only makes the thread wait, which this does not count;
// the tests compare two sizes read in one run, never a time against a bound.
double trabalhoDe(const std::function<void()>& ler)
{
    const auto agora = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    };
    double menor = HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        const double antes = agora();
        ler();
        menor = std::min(menor, agora() - antes);
    }
    return menor;
}

// Each <coordinates> is placed in constant time however deep the file
// nests: when each looked through every open element for a geometry it was
// not in, 120,000 nested elements (5 MB) took minutes. Eight times the
// nesting is at most 24 times the work (linear reading measures 3 to 12);
// looking through the open elements makes it sixty-four.
TEST(ContornoKml, aninhamentoProfundoLidoEmTrabalhoLinear)
{
    constexpr int n = 5000;
    for (const QByteArray dentroDe : {"Document", "Polygon"}) {
        SCOPED_TRACE(dentroDe.constData());
        const QByteArray pequeno = aninhado(dentroDe, n);
        const QByteArray grande = aninhado(dentroDe, 8 * n);
        ConteudoKml lido;
        const double umaVez = trabalhoDe([&] { lido = lerKml(pequeno); });
        const double oitoVezes = trabalhoDe([&] { lido = lerKml(grande); });
        // Coordinates of no geometry, or a polygon's first ring only.
        EXPECT_EQ(lido.poligonos.size(), dentroDe == "Polygon" ? 1u : 0u);
        EXPECT_TRUE(lido.linhas.empty());
        EXPECT_LE(oitoVezes, 24 * umaVez);
        std::cout << "[ medida ] " << dentroDe.constData() << ": 8 vezes o aninhamento, " << oitoVezes / umaVez
                  << " vezes o trabalho\n";
    }
}

// Lines nested deep: refused with the message once one past the limit is
// read, the rest of the file not read: ten times the file is far less than
// ten times the work (its bytes are still taken in whole).
TEST(ContornoKml, excessoDeLinhasRecusadoSemLerOResto)
{
    const QByteArray pequeno = aninhado("LineString", 16000);
    const QByteArray grande = aninhado("LineString", 160000);
    QString erro;
    const double umaVez = trabalhoDe([&] { contornoDoArquivo(pequeno, QStringLiteral("a.kml"), &erro); });
    const double dezVezes =
        trabalhoDe([&] { EXPECT_TRUE(contornoDoArquivo(grande, QStringLiteral("a.kml"), &erro).linhas.empty()); });
    EXPECT_EQ(erro, QStringLiteral("Arquivo grande demais para importar (até 64 MB e 5.000 linhas)."));
    EXPECT_LE(dezVezes, 5 * umaVez);
    std::cout << "[ medida ] 10 vezes o arquivo, " << dezVezes / umaVez << " vezes o trabalho\n";
}

TEST(ContornoKml, kmzPassaPeloLeitorDeZip)
{
    // A KMZ is a ZIP holding the KML, often beside pictures and notes.
    QString erro;
    const OdsWriter::Entradas entradas = OdsWriter::readZip(dados("fazenda.kmz"), &erro);
    ASSERT_FALSE(entradas.empty()) << erro.toStdString();
    QByteArray kml;
    for (const auto& [nome, bytes] : entradas)
        if (nome.endsWith(".kml", Qt::CaseInsensitive))
            kml = bytes;
    const ConteudoKml doKmz = lerKml(kml);
    const ConteudoKml doKml = lerKml(dados("fazenda.kml"));
    EXPECT_EQ(doKmz.poligonos, doKml.poligonos);
    EXPECT_EQ(doKmz.linhas, doKml.linhas);
    EXPECT_EQ(doKmz.nomes, doKml.nomes);
    EXPECT_EQ(doKmz.poligonos.size(), 4u);
}

TEST(GeometriaPlana, cortarAnelNosVertices)
{
    const Pontos anel{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    EXPECT_EQ(dividirAnel(anel, {3, 1, 3, 9, -1}),
              (std::vector<Pontos>{{anel[1], anel[2], anel[3]}, {anel[3], anel[4], anel[0], anel[1]}}));
    EXPECT_EQ(dividirAnel(anel, {2}), (std::vector<Pontos>{{anel[2], anel[3], anel[4], anel[0], anel[1], anel[2]}}));

    const Pontos quadrado{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Pontos> inteiro{{quadrado[0], quadrado[1], quadrado[2], quadrado[3], quadrado[0]}};
    EXPECT_EQ(dividirAnel(quadrado, {}), inteiro);
    EXPECT_EQ(dividirAnel(quadrado, {7, -3}), inteiro);
    EXPECT_TRUE(dividirAnel(Pontos{{0, 0}, {1, 1}}, {0}).empty());
    EXPECT_TRUE(dividirAnel(Pontos{}, {}).empty());
}

TEST(GeometriaPlana, comprimentoAreaEPerimetro)
{
    EXPECT_DOUBLE_EQ(comprimentoDe({}), 0);
    EXPECT_DOUBLE_EQ(comprimentoDe({{3, 4}}), 0);
    EXPECT_DOUBLE_EQ(comprimentoDe({{0, 0}, {3, 4}, {3, 10}}), 11); // the chain is not closed

    const Pontos quadrado{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_DOUBLE_EQ(areaDe(quadrado), 100);
    EXPECT_DOUBLE_EQ(areaDe(Pontos(quadrado.rbegin(), quadrado.rend())), 100);
    EXPECT_DOUBLE_EQ(areaDe({}), 0);
    EXPECT_DOUBLE_EQ(areaDe({{5, 5}}), 0);
    EXPECT_DOUBLE_EQ(areaDe({{5, 5}, {9, 1}}), 0);

    Orcamento o;
    EXPECT_DOUBLE_EQ(o.perimetro(), 0);
    Trecho a;
    a.comprimento = 1234.5;
    Trecho b;
    b.comprimento = 765.5;
    o.trechos = {a, b};
    EXPECT_DOUBLE_EQ(o.perimetro(), 2000);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
