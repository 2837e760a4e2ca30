/*
 * Follows a property outline from the bytes of a KML or KMZ to the ring and sections of a budget.
 * contornoDoArquivo turns the file into polygons, lines and names in degrees, fusoSugerido
 * proposes a UTM zone from them, and importacaoDoKml applies the caller's conversion, keeps the
 * largest ring and makes a section of each line it can measure. The tests take these steps one by
 * one and then together, where areas and lengths are compared with external tools. Small KML and
 * KMZ files are built in memory, and the others come from the data folder.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

#include "ApoioArquivosTeste.h"
#include "ApoioDados.h"
#include "ApoioFerramentas.h"
#include "Utm.h"
#include "budget/Contorno.h"
#include "formats/OdsWriter.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Pontos = std::vector<QPointF>;

// Writes each point as longitude, latitude and a height of 0, with 12 significant digits. The
// rings are written as given, without repeating the first point at the end.
QByteArray kmlDePoligonos(const std::vector<Pontos>& poligonos)
{
    QByteArray kml = "<kml><Document>";
    for (const Pontos& p : poligonos) {
        kml += "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>";
        for (const QPointF& q : p)
            kml += QByteArray::number(q.x(), 'g', 12) + ',' + QByteArray::number(q.y(), 'g', 12) + ",0 ";
        kml += "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>";
    }
    return kml + "</Document></kml>";
}

// Each line ends one unit further than the one before, so none has zero length. Latitudes soon
// pass 90, which reading accepts: the range matters only to importacaoDoKml.
QByteArray kmlDeLinhas(int quantas)
{
    QByteArray kml = "<kml><Document>";
    for (int i = 0; i < quantas; ++i)
        kml += "<Placemark><name>L" + QByteArray::number(i) + "</name><LineString><coordinates>0,0 0,"
               + QByteArray::number(i + 1) + "</coordinates></LineString></Placemark>";
    return kml + "</Document></kml>";
}

// A KMZ made of the entries, stored, through the module's own ZIP writer.
QByteArray kmz(const OdsWriter::Entradas& entradas)
{
    // The folder is deleted on return, so the archive is read back into memory before that.
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/a.kmz");
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(OdsWriter::writeZip(caminho, entradas));
    return lerBytes(caminho);
}

// The areas are 0.5 and 9, so which ring is the larger is not in doubt.
const Pontos kPequeno{{0, 0}, {1, 0}, {1, 1}};
const Pontos kGrande{{0, 0}, {3, 0}, {3, 3}, {0, 3}};

} // namespace

// The file's name decides how its bytes are read: .kmz in either case is opened as an archive, and
// other names are read as KML. That is why the same archive named .zip gives no outline instead of
// being unwrapped. The limit of 5,000 lines is inclusive.
TEST(ContornoDoArquivo, escolheODocumentoEOsLimites)
{
    const QString semKml = QStringLiteral("O KMZ não tem um arquivo KML.");
    const QString danificado = QStringLiteral("O KMZ está danificado; o KML dentro dele não pôde ser lido.");
    // One byte of the document changed after its CRC-32 was written: its
    // bytes start after the 30-byte local header and the name "doc.kml".
    QByteArray kmlDanificado = kmz({{"doc.kml", kmlDePoligonos({kGrande})}});
    // The document starts at byte 37, so byte 40 is the "l" of "<kml>", and flipping that bit
    // makes it "L". The archive's structure stays whole and only the checksum tells that the
    // content changed.
    kmlDanificado[40] = char(kmlDanificado[40] ^ 0x20);
    const QString nada = QStringLiteral("Nenhum polígono ou linha no arquivo.");
    const QString grande = QStringLiteral("Arquivo grande demais para importar (até 64 MB e 5.000 linhas).");
    const struct
    {
        const char* caso;
        QByteArray bytes;
        QString caminho;
        QString erro; // empty: imported
        size_t poligonos;
        size_t linhas;
        QPointF primeiro; // first point of the first polygon, when there is one
    } casos[] = {
        {"the client's KML", dados("fazenda.kml"), "/x/fazenda.kml", {}, 4, 2, {-49.2601, -16.6801}},
        {"the same in a KMZ", dados("fazenda.kmz"), "/x/fazenda.kmz", {}, 4, 2, {-49.2601, -16.6801}},
        {"a KMZ named in capitals", dados("fazenda.kmz"), "/x/FAZENDA.KMZ", {}, 4, 2, {-49.2601, -16.6801}},
        {"a KMZ whose document is DOC.KML",
         kmz({{"imagens/foto.png", "png"}, {"DOC.KML", kmlDePoligonos({kGrande})}}),
         "a.kmz",
         {},
         1,
         0,
         {0, 0}},
        {"two KML documents: the first in the archive",
         kmz({{"b.kml", kmlDePoligonos({kPequeno})}, {"a.kml", kmlDePoligonos({kGrande})}}),
         "a.kmz",
         {},
         1,
         0,
         {0, 0}},
        {"a KMZ without a KML", kmz({{"leia.txt", "oi"}}), "a.kmz", semKml, 0, 0, {}},
        {"a KMZ whose KML is empty", kmz({{"doc.kml", QByteArray()}}), "a.kmz", semKml, 0, 0, {}},
        {"a damaged KMZ", QByteArray("PK\x03\x04 quebrado"), "a.kmz", danificado, 0, 0, {}},
        {"a KMZ whose KML is damaged", kmlDanificado, "a.kmz", danificado, 0, 0, {}},
        {"a .zip is not unwrapped", dados("fazenda.kmz"), "a.zip", nada, 0, 0, {}},
        {"a KML without outlines", "<kml><Document/></kml>", "a.kml", nada, 0, 0, {}},
        {"a KMZ bomb", dados("bomba.kmz"), "a.kmz", grande, 0, 0, {}},
        {"a file past 64 MB", QByteArray(kMaxBytesContorno + 1, ' '), "a.kml", grande, 0, 0, {}},
        {"5,000 lines", kmlDeLinhas(5000), "a.kml", {}, 0, 5000, {}},
        {"5,001 lines", kmlDeLinhas(5001), "a.kml", grande, 0, 0, {}},
    };
    for (const auto& c : casos) {
        QString erro;
        const ConteudoKml conteudo = contornoDoArquivo(c.bytes, c.caminho, &erro);
        // The refusal is compared for each case, and so is an empty one: an import that works must
        // leave the message empty.
        EXPECT_EQ(erro, c.erro) << c.caso;
        // The same bytes as an open file: a KML streamed, a KMZ read whole.
        QBuffer arquivo;
        arquivo.setData(c.bytes);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QString erroDoArquivo;
        const ConteudoKml doArquivo = contornoDoArquivo(&arquivo, c.caminho, &erroDoArquivo);
        EXPECT_EQ(erroDoArquivo, c.erro) << c.caso;
        // Compared for refused files too, so both ways of reading must hand back the same content
        // along with the same message.
        EXPECT_EQ(doArquivo.poligonos, conteudo.poligonos) << c.caso;
        EXPECT_EQ(doArquivo.linhas, conteudo.linhas) << c.caso;
        EXPECT_EQ(doArquivo.nomes, conteudo.nomes) << c.caso;
        if (!c.erro.isEmpty())
            continue;
        EXPECT_EQ(conteudo.poligonos.size(), c.poligonos) << c.caso;
        EXPECT_EQ(conteudo.linhas.size(), c.linhas) << c.caso;
        if (!conteudo.poligonos.empty()) {
            EXPECT_EQ(conteudo.poligonos[0].front(), c.primeiro) << c.caso;
        }
    }
}

// Of several polygons only the one with the largest area becomes the ring, and the first wins a
// tie. Lines do not depend on it: each becomes a section even when there is no polygon.
TEST(ImportacaoDoKml, oMaiorAnelEUmTrechoPorLinha)
{
    // Doubling stands for the host's conversion, and makes it visible in the results whether ring,
    // geometry and length were taken after it.
    const auto dobro = [](QPointF p) { return p * 2; };
    const struct
    {
        const char* caso;
        ConteudoKml conteudo;
        Pontos anel;
    } casos[] = {
        {"three polygons keep the largest", {{kPequeno, kGrande, kPequeno}, {}, {}}, {{0, 0}, {6, 0}, {6, 6}, {0, 6}}},
        {"two of equal area keep the first",
         {{{{0, 0}, {2, 0}, {2, 2}}, {{{5, 5}, {7, 5}, {7, 7}}}}, {}, {}},
         {{0, 0}, {4, 0}, {4, 4}}},
        {"lines only leave the polygon alone", {{}, {{{0, 0}, {3, 4}}}, {"Sr. José"}}, {}},
    };
    for (const auto& c : casos) {
        const ImportacaoKml i = importacaoDoKml(c.conteudo, dobro);
        EXPECT_EQ(i.anel, c.anel) << c.caso;
        EXPECT_EQ(i.trechos.size(), c.conteudo.linhas.size()) << c.caso;
    }

    ConteudoKml duas;
    duas.linhas = {{{0, 0}, {3, 4}}, {{0, 0}, {0, 1}, {1, 1}}};
    // Names are matched to lines by position, and the list may be shorter than the lines.
    duas.nomes = {QStringLiteral("Cerca do Sr. José")}; // the second line has no name
    const ImportacaoKml i = importacaoDoKml(duas, dobro);
    ASSERT_EQ(i.trechos.size(), 2u);
    // The line from (0, 0) to (3, 4) measures 5, and 10 once doubled; the second measures 1 + 1 =
    // 2, and 4 once doubled.
    EXPECT_EQ(i.trechos[0].comprimento, 10);
    EXPECT_EQ(i.trechos[0].nomeVizinho, QStringLiteral("Cerca do Sr. José"));
    EXPECT_EQ(i.trechos[0].geometria, (Pontos{{0, 0}, {6, 8}}));
    EXPECT_EQ(i.trechos[1].comprimento, 4);
    EXPECT_EQ(i.trechos[1].nomeVizinho, QString());
    for (const Trecho& t : i.trechos) {
        EXPECT_EQ(t.tipo, TipoTrecho::Cerca);
        EXPECT_EQ(t.marcos, 0); // a KML line gets no monument rule
        EXPECT_EQ(t.vizinho, TipoVizinho::NaoCertificado);
        EXPECT_FALSE(t.confianca);
        EXPECT_EQ(t.origem, QStringLiteral("KML"));
    }
}

// Zones are 6 degrees wide and numbered eastward from -180: -45 is 135 degrees along, 135 / 6 =
// 22.5, so it falls in zone 23. Zero means that there is no zone to propose.
TEST(ImportacaoDoKml, fusoPropostoPelaPrimeiraLongitude)
{
    ConteudoKml c;
    EXPECT_EQ(fusoSugerido(c), 0);
    c.linhas = {{{-48.5678, -24.1}, {0, 0}}};
    EXPECT_EQ(fusoSugerido(c), 22);
    c.poligonos = {{{-51.0, -16}, {-50.9, -16}, {-50.9, -15.9}}};
    EXPECT_EQ(fusoSugerido(c), 22); // the polygon's point comes first
    c.poligonos = {{{-54.0, -16}, {-50.9, -16}, {-50.9, -15.9}}};
    EXPECT_EQ(fusoSugerido(c), 22); // a zone's western edge belongs to it
    EXPECT_EQ(fusoDaLongitude(-180), 1);
    EXPECT_EQ(fusoDaLongitude(-45), 23);
    EXPECT_EQ(fusoDaLongitude(-42), 24); // an edge belongs to the zone east of it
    EXPECT_EQ(fusoDaLongitude(3), 31);
}

// The area kept and the lengths of the sections, in the host's UTM plane,
// against PROJ's cs2cs and shapely on the same coordinates: within 1 mm per
// km of the figure.
TEST(ImportacaoDoKml, areaEComprimentosConferemComProjEShapely)
{
    // execute gives the exit code, or a negative number when the program cannot be started, so a
    // missing interpreter is treated like a missing module.
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v cs2cs >/dev/null")})
            != 0
        || QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import shapely")})
               != 0)
        FALTA_FERRAMENTA("cs2cs (proj-bin) ou shapely ausente");
    // A property near Silvânia (GO), a smaller ring beside it and two fences.
    ConteudoKml conteudo;
    // The largest ring is in the middle, so keeping just the first or the last one would not pass.
    conteudo.poligonos = {
        {{-48.6612, -16.6590}, {-48.6571, -16.6594}, {-48.6569, -16.6633}, {-48.6610, -16.6631}},
        {{-48.6523, -16.6498}, {-48.6311, -16.6487}, {-48.6297, -16.6702}, {-48.6405, -16.6791}, {-48.6540, -16.6722}},
        {{-48.6200, -16.6400}, {-48.6180, -16.6400}, {-48.6190, -16.6420}},
    };
    conteudo.linhas = {{{-48.6523, -16.6498}, {-48.6311, -16.6487}, {-48.6297, -16.6702}},
                       {{-48.6405, -16.6791}, {-48.6540, -16.6722}}};
    conteudo.nomes = {QStringLiteral("Norte"), QStringLiteral("Sul")};
    // The same zone goes into the conversion and into the cs2cs command; with different zones the
    // figures could not be compared.
    const int fuso = fusoSugerido(conteudo);
    const ImportacaoKml i =
        importacaoDoKml(conteudo, [&](QPointF p) { return QuarvelUtm::geograficasParaUtm(p, fuso); });

    // The largest ring in degrees, converted by cs2cs, measured by shapely.
    QString script = QStringLiteral(
        "import subprocess, sys\n"
        "from shapely.geometry import Polygon, LineString\n"
        "def utm(pts):\n"
        "    txt = ''.join('%r %r\\n' % p for p in pts)\n"
        "    out = subprocess.run(['cs2cs', '-f', '%.6f', '+proj=longlat', '+datum=WGS84', '+to', '+proj=utm',"
        " '+zone=%1', '+south', '+datum=WGS84'], input=txt, capture_output=True, text=True, check=True).stdout\n"
        "    return [tuple(map(float, l.split()[:2])) for l in out.splitlines() if l.strip()]\n");
    // Only %1 is a place marker for arg; the %r and %.6f meant for Python are left as they are.
    script = script.arg(fuso);
    // 17 significant digits are enough to rebuild a double exactly, so both sides start from the
    // same coordinates.
    auto lista = [](const Pontos& pontos) {
        QStringList p;
        for (const QPointF& q : pontos)
            p << QStringLiteral("(%1, %2)").arg(q.x(), 0, 'g', 17).arg(q.y(), 0, 'g', 17);
        return QStringLiteral("[") + p.join(QLatin1Char(',')) + QStringLiteral("]");
    };
    // Chooses the ring by its converted area but keeps a pointer to the points in degrees, which
    // are what the script needs. The comparison is strict, so a tie keeps the first, as the import
    // does.
    const Pontos* maior = nullptr;
    double melhor = -1;
    for (const Pontos& p : conteudo.poligonos) {
        Pontos convertido;
        for (const QPointF& q : p)
            convertido.push_back(QuarvelUtm::geograficasParaUtm(q, fuso));
        if (areaDe(convertido) > melhor) {
            melhor = areaDe(convertido);
            maior = &p;
        }
    }
    ASSERT_NE(maior, nullptr);
    // The script prints the area first and then one length for each line, in order, which is how
    // the output is read below.
    script += QStringLiteral("print(Polygon(utm(%1)).area)\n").arg(lista(*maior));
    for (const Pontos& l : conteudo.linhas)
        script += QStringLiteral("print(LineString(utm(%1)).length)\n").arg(lista(l));

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList medidas = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Stops before indexing if the script printed fewer figures, or if the import left out a line.
    ASSERT_EQ(medidas.size(), 1 + int(i.trechos.size()));

    // Area: 1 mm per km of side is a relative 1e-6 of each side, 2e-6 of the area.
    const double area = medidas[0].toDouble();
    EXPECT_NEAR(areaDe(i.anel), area, area * 2e-6);
    for (size_t k = 0; k < i.trechos.size(); ++k) {
        const double comprimento = medidas[int(k) + 1].toDouble();
        // For 2 km the tolerance is 2 mm. Below 1 m it stays at a millionth of a metre, so it does
        // not shrink to nothing with the length.
        EXPECT_NEAR(i.trechos[k].comprimento, comprimento, std::max(comprimento, 1.0) * 1e-6) << k;
    }
}

// A longitude past ±180° proposes no zone (it reached an int conversion of
// 1e11 before), and rings and lines that cannot be measured once converted
// are left out, saying why when nothing is left.
TEST(ImportacaoDoKml, coordenadasForaDoAlcanceNaoDaoFusoNemContorno)
{
    // The eastern limit itself would come out as zone 61 and is counted in the last one, 60. Past
    // it, and for NaN, the answer is 0.
    EXPECT_EQ(fusoDaLongitude(180), 60);
    EXPECT_EQ(fusoDaLongitude(180.0001), 0);
    EXPECT_EQ(fusoDaLongitude(-180.0001), 0);
    EXPECT_EQ(fusoDaLongitude(1e11), 0);
    EXPECT_EQ(fusoDaLongitude(std::nan("")), 0);

    QString erro;
    const ConteudoKml conteudo =
        contornoDoArquivo(dados("fora-do-alcance.kml"), QStringLiteral("fora-do-alcance.kml"), &erro);
    // Reading the file raises no error: the coordinates are well formed, and their range is judged
    // only on import.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(conteudo.poligonos.size(), 2u);
    ASSERT_EQ(conteudo.linhas.size(), 1u);
    EXPECT_EQ(fusoSugerido(conteudo), 0);

    const QString motivo = QStringLiteral("Nada importado: as coordenadas do arquivo estão fora do alcance "
                                          "(longitude entre -180° e 180°, latitude entre -90° e 90°).");
    // No zone was proposed, so the conversion uses a fixed one; the result must be empty whatever
    // the zone, with the reason filled in.
    const ImportacaoKml i = importacaoDoKml(conteudo, [](QPointF p) { return QuarvelUtm::geograficasParaUtm(p, 22); });
    EXPECT_TRUE(i.anel.empty());
    EXPECT_TRUE(i.trechos.empty());
    EXPECT_EQ(i.erro, motivo);

    // Within the globe but not in the plane the host converts to: a ring
    // whose area and a line whose length overflow.
    ConteudoKml noPlano;
    noPlano.poligonos = {{{0, 0}, {1, 0}, {1, 1}}};
    noPlano.linhas = {{{0, 0}, {2, 2}}, {{0, 0}, {3, 3}}};
    noPlano.nomes = {QStringLiteral("A"), QStringLiteral("B")};
    // A double ends near 1.8e308. The ring's corners at 1e308 still fit but their products in the
    // area do not, and the lines' ends at 2e308 and 3e308 are already infinite.
    const auto paraLonge = [](QPointF p) { return p.x() == 0 ? p : p * 1e308; };
    const ImportacaoKml longe = importacaoDoKml(noPlano, paraLonge);
    EXPECT_TRUE(longe.anel.empty());
    EXPECT_TRUE(longe.trechos.empty());
    EXPECT_EQ(longe.erro, motivo);
    // Both points have x = 0, so they are not moved and the line measures 1. One usable section is
    // enough to leave the message empty, although the ring and the other lines were dropped.
    noPlano.linhas.push_back({{0, 0}, {0, 1}});
    const ImportacaoKml umaLinha = importacaoDoKml(noPlano, paraLonge);
    ASSERT_EQ(umaLinha.trechos.size(), 1u);
    EXPECT_EQ(umaLinha.trechos[0].comprimento, 1);
    EXPECT_EQ(umaLinha.erro, QString());
    // Content that was empty from the start is not an error here, since nothing had to be left
    // out.
    EXPECT_EQ(importacaoDoKml(ConteudoKml{}, paraLonge).erro, QString());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
