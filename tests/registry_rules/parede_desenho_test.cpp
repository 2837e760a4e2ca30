/*
 * Checks what surrounds the comparison of certified vertices with field points in a drawing:
 * grouping points by layer, splitting them by role, and showing the outcome as colours, texts,
 * table cells, a JSON block and highlight squares. The comparison itself is not run here. Its
 * outcome is written by hand in ResultadoParede values, through vertice where a vertex is needed,
 * so a test fills only the counters or lists that it reads. ponto and acrescentar build the
 * drawing's points.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "registry_rules/ParedeNoDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using S = SituacaoVertice;

QuarvelPonto ponto(const char* nome, double x, double y, const char* camada)
{
    QuarvelPonto p;
    p.nome = QString::fromUtf8(nome);
    p.x = x;
    p.y = y;
    p.camada = QString::fromUtf8(camada);
    return p;
}

// count points named nome0, nome1, … on the layer.
void acrescentar(std::vector<QuarvelPonto>& pontos, const char* camada, int codificados, int outros)
{
    // Coded names run ABCD-M-1, ABCD-M-2 and so on, the others P1, P2; numbering starts again at
    // each call. qPrintable points into a temporary that lasts until the end of the statement,
    // which is enough because ponto makes its own QString from it.
    for (int i = 0; i < codificados; ++i)
        pontos.push_back(ponto(qPrintable(QStringLiteral("ABCD-M-%1").arg(i + 1)), i, 0, camada));
    for (int i = 0; i < outros; ++i)
        pontos.push_back(ponto(qPrintable(QStringLiteral("P%1").arg(i + 1)), i, 1, camada));
}

// The credential is taken from the code by credenciadoDoCodigo, so the table tests cover that step
// too. A vertex with no field point is given a deviation of -1.
ResultadoVertice vertice(const char* codigo, S situacao, double desvio, double precisao)
{
    ResultadoVertice v;
    v.codigo = QString::fromUtf8(codigo);
    v.credenciado = credenciadoDoCodigo(v.codigo);
    v.situacao = situacao;
    v.desvio = desvio;
    v.tolerancia = precisao;
    return v;
}

TEST(CamadasDaParede, cadaCamadaComecaMarcadaEmUmaSoLista)
{
    // A layer starts as certified when it has codes and they are at least as many as the other
    // points: 3 against 3 is certified, 2 against 3 is field. The two labels count differently:
    // for EMPATE the certified one shows the 3 codes and the field one all 6 points.
    const struct
    {
        const char* camada;
        int codificados;
        int outros;
        bool certificada;
        bool deCampo;
        const char* rotuloCert;
        const char* rotuloCampo;
    } casos[] = {
        {"EMPATE", 3, 3, true, false, "EMPATE (3 vértice(s) SIGEF)", "EMPATE (6 ponto(s))"},
        {"MAIS CAMPO", 2, 3, false, true, "MAIS CAMPO (2 vértice(s) SIGEF)", "MAIS CAMPO (5 ponto(s))"},
        {"SEM CODIGO", 0, 4, false, true, "SEM CODIGO (0 vértice(s) SIGEF)", "SEM CODIGO (4 ponto(s))"},
        {"SIGEF", 5, 0, true, false, "SIGEF (5 vértice(s) SIGEF)", "SIGEF (5 ponto(s))"},
        {"SO UM", 1, 1, true, false, "SO UM (1 vértice(s) SIGEF)", "SO UM (2 ponto(s))"},
    };
    for (const auto& c : casos) {
        std::vector<QuarvelPonto> pontos;
        acrescentar(pontos, c.camada, c.codificados, c.outros);
        const std::vector<CamadaDePontos> camadas = camadasDosPontos(pontos);
        ASSERT_EQ(camadas.size(), 1u) << c.camada;
        EXPECT_EQ(camadas[0].codificados, c.codificados) << c.camada;
        EXPECT_EQ(camadas[0].outros, c.outros) << c.camada;
        EXPECT_EQ(comecaCertificada(camadas[0]), c.certificada) << c.camada;
        EXPECT_EQ(comecaDeCampo(camadas[0]), c.deCampo) << c.camada;
        EXPECT_EQ(rotuloCertificada(camadas[0]), QString::fromUtf8(c.rotuloCert));
        EXPECT_EQ(rotuloDeCampo(camadas[0]), QString::fromUtf8(c.rotuloCampo));
    }
}

// The farm's own drawing: its VERTICES layer holds the codes of its own
// perimeter (those its neighbour segments name), so it is no neighbour's
// SIGEF import and starts as a field layer; a neighbour's layer that shares
// a vertex with the property still starts as certified.
TEST(CamadasDaParede, osVerticesDoProprioImovelNaoComecamComoSigef)
{
    // The four ends name three vertices: "abcd-m-0002" and "ABCD-M-0002" are the same one once
    // case is set aside, hence a set of 3.
    const QJsonArray trechos{QJsonObject{{"deCodigo", "ABCD-M-0001"}, {"ateCodigo", "abcd-m-0002"}},
                             QJsonObject{{"deCodigo", "ABCD-M-0002"}, {"ateCodigo", "ABCD-P-0003"}}};
    const QSet<QString> doImovel = verticesDoImovel(trechos);
    EXPECT_EQ(doImovel.size(), 3);
    std::vector<QuarvelPonto> pontos;
    for (const char* codigo : {"ABCD-M-0001", "ABCD-M-0002", "ABCD-P-0003"})
        pontos.push_back({QString::fromUtf8(codigo), 0, 0, 0, QStringLiteral("VERTICES")});
    for (const char* codigo : {"ABCD-M-0002", "QZ7K-M-0201"})
        pontos.push_back({QString::fromUtf8(codigo), 0, 0, 0, QStringLiteral("SIGEF - VIZINHO")});
    const std::vector<CamadaDePontos> camadas = camadasDosPontos(pontos, doImovel);
    ASSERT_EQ(camadas.size(), 2u);
    EXPECT_EQ(camadas[0].nome, "SIGEF - VIZINHO");
    // One of the neighbour's two codes belongs to the property, which is not enough to turn the
    // layer into a field one. In VERTICES all three do, and there the start changes.
    EXPECT_EQ(camadas[0].doImovel, 1);
    EXPECT_TRUE(comecaCertificada(camadas[0]));
    EXPECT_EQ(camadas[1].nome, "VERTICES");
    EXPECT_EQ(camadas[1].doImovel, 3);
    EXPECT_FALSE(comecaCertificada(camadas[1]));
    EXPECT_TRUE(comecaDeCampo(camadas[1]));
    // Without the property's segments every coded layer is as before.
    EXPECT_TRUE(comecaCertificada(camadasDosPontos(pontos)[1]));
}

TEST(CamadasDaParede, ordemDosNomesPorCodigoDeCaractereComMaiusculasAntes)
{
    // "campo" is filled in two separate calls and must still come out as one layer.
    std::vector<QuarvelPonto> pontos;
    acrescentar(pontos, "campo", 0, 1);
    acrescentar(pontos, "VÉRTICES", 1, 0);
    acrescentar(pontos, "Campo", 0, 1);
    acrescentar(pontos, "VERTICES", 1, 0);
    acrescentar(pontos, "campo", 1, 0);
    QStringList nomes;
    for (const CamadaDePontos& c : camadasDosPontos(pontos))
        nomes << c.nome;
    // The order follows character codes: capitals come before small letters, and E before É. A
    // sort by language rules would put "Campo" beside "campo".
    EXPECT_EQ(nomes, (QStringList{"Campo", "VERTICES", "VÉRTICES", "campo"}));
    EXPECT_TRUE(camadasDosPontos({}).empty());
}

TEST(PapeisDosPontos, codigoNaCamadaCertificadaEhVerticeEOResto)
{
    const std::vector<QuarvelPonto> pontos = {
        ponto("ABCD-M-0001", 1, 1, "AMBAS"), // ticked in both lists: certified only
        ponto("P1", 2, 2, "AMBAS"),          // no code, ticked in both: field
        ponto(" abcd-p-2 ", 3, 3, "SIGEF"),  // certified, its whole name kept
        ponto("P2", 4, 4, "SIGEF"),          // no code on a certified-only layer: ignored
        ponto("EFGH-V-0003", 5, 5, "CAMPO"), // a code on a field-only layer: field
        ponto("P3", 6, 6, "CAMPO"),          // field
        ponto("ABCD-M-0009", 7, 7, "OUTRA"), // ticked nowhere: ignored
        ponto("ABCD-M-0004", 8, 8, "sigef"), // layers compare with case
    };
    // Both lists name AMBAS, and its two points still part ways: the code decides the role there.
    // " abcd-p-2 " counts as a code in spite of its spaces and small letters.
    const PontosDaParede r = papeisDosPontos(pontos, {"AMBAS", "SIGEF"}, {"AMBAS", "CAMPO"});
    QStringList certificados, campo;
    // In the drawing above x equals y and differs from point to point, so name@coordinate tells
    // which point arrived; x is checked for the certified ones and y for the field ones.
    for (const VerticeCert& v : r.certificados)
        certificados << QStringLiteral("%1@%2").arg(v.codigo).arg(v.x);
    for (const PontoCampo& p : r.campo)
        campo << QStringLiteral("%1@%2").arg(p.nome).arg(p.y);
    EXPECT_EQ(certificados, (QStringList{"ABCD-M-0001@1", " abcd-p-2 @3"}));
    EXPECT_EQ(campo, (QStringList{"P1@2", "EFGH-V-0003@5", "P3@6"}));
}

TEST(CoresDaParede, linhaDoVerticeEBolinhaDoResumo)
{
    EXPECT_EQ(corDaSituacaoDoVertice(S::Confere), Cor::Verde);
    EXPECT_EQ(corDaSituacaoDoVertice(S::Confianca), Cor::Verde);
    EXPECT_EQ(corDaSituacaoDoVertice(S::Atencao), Cor::Amarelo);
    EXPECT_EQ(corDaSituacaoDoVertice(S::SemCampo), Cor::Amarelo);
    EXPECT_EQ(corDaSituacaoDoVertice(S::Fora), Cor::Vermelho);

    // The worst finding sets the colour: any vertex out of precision gives red, otherwise any in
    // attention or without a field point gives yellow, otherwise green. Trusted vertices do not
    // darken it, even when they are the only ones.
    const struct
    {
        int confere, atencao, fora, semCampo, confianca;
        Cor cor;
    } casos[] = {
        {3, 0, 0, 0, 2, Cor::Verde},    {0, 0, 0, 0, 1, Cor::Verde},    {3, 1, 0, 0, 0, Cor::Amarelo},
        {3, 0, 0, 1, 0, Cor::Amarelo},  {0, 2, 1, 0, 0, Cor::Vermelho}, // one Fora outweighs the Atenção
        {0, 0, 1, 4, 0, Cor::Vermelho},
    };
    for (const auto& c : casos) {
        ResultadoParede r;
        r.confere = c.confere;
        r.atencao = c.atencao;
        r.fora = c.fora;
        r.semCampo = c.semCampo;
        r.confianca = c.confianca;
        EXPECT_EQ(corDaParede(r), c.cor) << c.confere << c.atencao << c.fora << c.semCampo << c.confianca;
    }
}

TEST(TextosDaParede, linhaDoResumoEBlocoDoDesenho)
{
    // The five counts all differ, so two swapped ones would show in the text, and they add up to
    // the 15 vertices.
    ResultadoParede r;
    r.vertices.resize(15);
    r.confere = 5;
    r.confianca = 4;
    r.atencao = 3;
    r.fora = 2;
    r.semCampo = 1;
    EXPECT_EQ(resumoDaParede(r), "15 vértice(s): 5 confere(m), 4 de confiança, 3 em atenção, 2 fora da precisão, 1 "
                                 "sem ponto de campo");
    // QJsonObject sorts its keys, which makes the compact text stable enough to compare. The total
    // is not stored in the block.
    const QJsonObject bloco = blocoDaParede(r, QDate(2024, 3, 9));
    EXPECT_EQ(QJsonDocument(bloco).toJson(QJsonDocument::Compact),
              R"({"atencao":3,"confere":5,"confianca":4,"data":"2024-03-09","fora":2,"semCampo":1})");
}

TEST(TextosDaParede, celulasDasTabelas)
{
    // Deviations take three decimals and precisions two, with a decimal comma and a dot for
    // thousands: 1234.5678 becomes "1.234,568". The -1 turns into a dash. 2.0004 is shown as
    // "2,000", and "MARCO 7" yields no credential, so that cell is empty.
    const struct
    {
        ResultadoVertice v;
        QStringList celulas;
    } casos[] = {
        {vertice("ABCD-M-0001", S::Confere, 0.0, 0.5), {"ABCD-M-0001", "ABCD", "", "0,000", "0,50", "Confere"}},
        {vertice("EFG-V-12", S::SemCampo, -1, 3.0), {"EFG-V-12", "EFG", "", "\u2014", "3,00", "Sem ponto de campo"}},
        {vertice("ABCD-P-0002", S::Atencao, 1234.5678, 0.25),
         {"ABCD-P-0002", "ABCD", "", "1.234,568", "0,25", "Atenção"}},
        {vertice("MARCO 7", S::Fora, 2.0004, 0.5), {"MARCO 7", "", "", "2,000", "0,50", "Fora da precisão"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(celulasDoVertice(c.v), c.celulas);

    // The deviation of 0.8 is above the precision of 0.5, yet the cell names the trusted
    // professional: the text follows the situation given and does not judge the numbers again.
    ResultadoVertice comPonto = vertice("XY12-M-1", S::Confianca, 0.8, 0.5);
    comPonto.ponto = "P7";
    EXPECT_EQ(celulasDoVertice(comPonto),
              (QStringList{"XY12-M-1", "XY12", "P7", "0,800", "0,50", "Profissional de confiança"}));

    ResumoCredenciado confiavel{"XY12", 4, 3, 0, 0, 0, 0.8, true};
    EXPECT_EQ(celulasDoCredenciado(confiavel), (QStringList{"XY12 (confiança)", "4", "3", "0", "0", "0", "0,800"}));
    // A deviation of 0 can mean two things. Here the counts after the total are zero, so the cell
    // is a dash; in noPonto a point was found, and the same 0 reads "0,000".
    ResumoCredenciado semCampo{"\u2014", 2, 0, 0, 0, 0, 0, false};
    EXPECT_EQ(celulasDoCredenciado(semCampo), (QStringList{"\u2014", "2", "0", "0", "0", "0", "\u2014"}));
    ResumoCredenciado noPonto{"ABCD", 1, 1, 1, 0, 0, 0, false}; // a field point right on the vertex
    EXPECT_EQ(celulasDoCredenciado(noPonto).last(), "0,000");
}

TEST(QuadroDaParede, todasAsSituacoesSemOCredenciado)
{
    ResultadoParede r;
    r.vertices = {vertice("ABCD-M-1", S::Confere, 0.1, 0.5), vertice("ABCD-V-2", S::SemCampo, -1, 3),
                  vertice("EFGH-P-3", S::Confianca, 7, 0.5)};
    r.vertices[0].ponto = "P1";
    EXPECT_EQ(tituloDoQuadro(), "CONFERÊNCIA DA PAREDE SIGEF");
    EXPECT_EQ(cabecalhoDoQuadro(),
              (QStringList{"Vértice", "Ponto de campo", "Desvio (m)", "Precisão (m)", "Situação"}));
    // The rows keep the order of the vertices and have five cells to match the heading, without
    // the credential column of the vertex table.
    const std::vector<QStringList> esperado = {
        {"ABCD-M-1", "P1", "0,100", "0,50", "Confere"},
        {"ABCD-V-2", "", "\u2014", "3,00", "Sem ponto de campo"},
        {"EFGH-P-3", "", "7,000", "0,50", "Profissional de confiança"},
    };
    EXPECT_EQ(linhasDoQuadro(r), esperado);
    EXPECT_TRUE(linhasDoQuadro(ResultadoParede()).empty());
}

// l is half the side. The first corner is repeated at the end to close the outline, and since the
// comparison goes point by point, the corners must come in this same order.
std::vector<QPointF> quadrado(double x, double y, double l)
{
    return {{x - l, y - l}, {x + l, y - l}, {x + l, y + l}, {x - l, y + l}, {x - l, y - l}};
}

TEST(DestaqueDaParede, quadradosDosVerticesEmAtencaoOuFora)
{
    ResultadoParede r;
    // The half side is four times the precision, but never below 1.0.
    r.vertices = {
        vertice("A-1", S::Confere, 0.1, 0.5),      // not highlighted
        vertice("ABCD-M-1", S::Atencao, 0.3, 0.2), // 4 × 0.2 < 1: half side 1.0
        vertice("ABCD-M-2", S::Fora, 1.2, 0.5),    // half side 2.0
        vertice("ABCD-V-3", S::SemCampo, -1, 3),   // not highlighted
        vertice("ABCD-M-4", S::Fora, 9, 0.5),      // gone from the drawing
        vertice("ABCD-M-5", S::Confianca, 9, 0.5), // trusted: not highlighted
        vertice("ABCD-V-6", S::Atencao, 4, 3.0),   // half side 12
    };
    // ABCD-M-2 appears twice and the later point, at 300, 400, gets the square. "abcd-m-4" does
    // not stand for ABCD-M-4, because names are matched with case, so that vertex counts as out of
    // the drawing.
    const std::vector<QuarvelPonto> pontos = {
        ponto("ABCD-M-1", 100, 200, "S"), ponto("ABCD-M-2", 10, 10, "S"), ponto("ABCD-M-2", 300, 400, "S"),
        ponto("abcd-m-4", 5, 5, "S"),     ponto("ABCD-V-6", 50, 60, "S"), ponto("A-1", 1, 1, "S"),
    };
    const DestaqueDaParede d = destaqueDaParede(r, pontos);
    const std::vector<std::vector<QPointF>> esperado = {quadrado(100, 200, 1.0), quadrado(300, 400, 2.0),
                                                        quadrado(50, 60, 12.0)};
    EXPECT_EQ(d.contornos, esperado);
    // ABCD-V-3 and ABCD-M-5 have no point either, but only vertices that would be highlighted are
    // counted as missing.
    EXPECT_EQ(d.foraDoDesenho, 1);
    EXPECT_EQ(avisoDoDestaque(d), " \u2014 1 vértice(s) fora do desenho");
}

TEST(DestaqueDaParede, avisosDaLinhaDoResumo)
{
    // The two remarks are independent: one depends on there being no outline, the other on the
    // number of missing vertices. With outlines and nothing missing, the notice is empty.
    DestaqueDaParede nada;
    EXPECT_EQ(avisoDoDestaque(nada), " \u2014 nada a destacar");
    DestaqueDaParede soFora;
    soFora.foraDoDesenho = 2;
    EXPECT_EQ(avisoDoDestaque(soFora), " \u2014 nada a destacar \u2014 2 vértice(s) fora do desenho");
    DestaqueDaParede tudoNoDesenho;
    tudoNoDesenho.contornos = {quadrado(0, 0, 1)};
    EXPECT_EQ(avisoDoDestaque(tudoNoDesenho), "");

    // Points alone ask for nothing: without vertices in the result there is no outline and none is
    // counted as missing.
    const DestaqueDaParede semResultado = destaqueDaParede(ResultadoParede(), {ponto("ABCD-M-1", 1, 1, "S")});
    EXPECT_TRUE(semResultado.contornos.empty());
    EXPECT_EQ(semResultado.foraDoDesenho, 0);
}

TEST(CredenciadosDaParede, codigosDoResumoSemOTraco)
{
    // The dash entry names no credential and must not reach the list. The others keep the order of
    // the summaries, whether trusted or not.
    ResultadoParede r;
    r.resumos = {
        {"ABCD", 1, 1, 1, 0, 0, 0, false}, {"XY9", 2, 0, 0, 0, 0, 0, true}, {"\u2014", 1, 0, 0, 0, 0, 0, false}};
    EXPECT_EQ(credenciadosDaParede(r), (QStringList{"ABCD", "XY9"}));
    EXPECT_TRUE(credenciadosDaParede(ResultadoParede()).isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
