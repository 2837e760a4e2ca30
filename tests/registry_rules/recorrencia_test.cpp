/*
 * Checks how demands from stored return notes are gathered for a new note: which notes count by
 * registry office, district or state, how the categories are ranked, and how the examples are
 * shortened into one banner line. The helpers build notes in memory and pass them to
 * exigenciasRecorrentes, whose rows conferir compares in order, or to resumoRecorrentes, whose
 * finished text is compared whole. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using C = CategoriaExig;

Exigencia exigencia(C categoria, const QString& texto, bool resolvida = false)
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = texto;
    e.resolvida = resolvida;
    return e;
}

NotaDevolutiva nota(const char* id, const char* cns, const char* comarca, const char* uf,
                    std::vector<Exigencia> exigencias)
{
    NotaDevolutiva n;
    n.id = id;
    n.cns = cns;
    n.comarca = QString::fromUtf8(comarca);
    n.uf = uf;
    n.exigencias = std::move(exigencias);
    return n;
}

// One expected row. Position matters too, because conferir compares row by row and so also checks
// the ranking.
struct Contagem
{
    C categoria;
    int vezes;
    const char* onde;
};

void conferir(const std::vector<ExigenciaRecorrente>& r, std::vector<Contagem> esperado, const char* caso)
{
    // A fatal assertion leaves only this helper, so a wrong size skips the loop before it can
    // index past either vector, and the calling test goes on to its next case.
    ASSERT_EQ(r.size(), esperado.size()) << caso;
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].categoria, esperado[i].categoria) << caso << " #" << i;
        EXPECT_EQ(r[i].vezes, esperado[i].vezes) << caso << " #" << i;
        EXPECT_EQ(r[i].onde, QString::fromUtf8(esperado[i].onde)) << caso << " #" << i;
    }
}

// Notes of São José (SC), CNS 123456, and of its neighbours.
std::vector<NotaDevolutiva> notasDaRegiao()
{
    // Note a differs in district and state, so only its CNS can match. Note b writes the same CNS
    // with punctuation, and its demand is already resolved but still counts.
    return {
        nota("a", "123456", "Outra", "RS", {exigencia(C::DocumentoFaltando, "RG")}),
        nota("b", "12.345-6", "", "", {exigencia(C::DocumentoFaltando, "CPF", true)}),
        nota("c", "999", "SAO JOSE", "sc", {exigencia(C::DocumentoFaltando, "x"), exigencia(C::DivergenciaArea, "y")}),
        nota("d", "", "Florianópolis", "SC",
             {exigencia(C::DocumentoFaltando, "x"), exigencia(C::DivergenciaArea, "y"),
              exigencia(C::CertidoesImovel, "z")}),
        nota("e", "", "São José", "PR", {exigencia(C::Retificacao, "outra UF")}),
        nota("f", "", "São José", "", {exigencia(C::Anuencia, "sem UF")}),
        nota("g", "", "", "", {exigencia(C::Outra, "nada")}),
    };
}

TEST(ExigenciasRecorrentes, nivelDaNotaMaisProxima)
{
    const std::vector<NotaDevolutiva> notas = notasDaRegiao();
    // DocumentoFaltando is found in a and b by CNS, in c by district and in d by state: 4 times,
    // labelled with the nearest level. DivergenciaArea has only c and d, so it is labelled with
    // the district. Note f stays out because its empty state does not match SC.
    conferir(
        exigenciasRecorrentes(notas, "123.456", "São José", "SC"),
        {{C::DocumentoFaltando, 4, "cartório"}, {C::DivergenciaArea, 2, "comarca"}, {C::CertidoesImovel, 1, "estado"}},
        "CNS com e sem pontuação, comarca com UF, só a UF; outra UF da mesma comarca fica fora");
    // With no state given, only f matches: c and e name the same district but carry a state.
    conferir(exigenciasRecorrentes(notas, "", "Sao José", ""), {{C::Anuencia, 1, "comarca"}},
             "comarca com as duas UFs vazias");
    conferir(
        exigenciasRecorrentes(notas, "", "", "sc"),
        {{C::DocumentoFaltando, 2, "estado"}, {C::DivergenciaArea, 2, "estado"}, {C::CertidoesImovel, 1, "estado"}},
        "só a UF");
    // Without its non-digits this CNS is empty, as it is in notes d to g. Two empty values must
    // not count as the same office.
    conferir(exigenciasRecorrentes(notas, "CNS", "", ""), {}, "CNS sem dígitos não casa com notas sem CNS");
    conferir(exigenciasRecorrentes(notas, "", "", ""), {}, "sem nada para comparar");
    conferir(exigenciasRecorrentes({}, "123456", "São José", "SC"), {}, "sem notas");
}

TEST(ExigenciasRecorrentes, maisFrequentesPrimeiroEmpateNaOrdemDaCategoria)
{
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "", {exigencia(C::CertidoesImovel, "a"), exigencia(C::CorrecaoPeca, "b")}),
        nota("b", "1", "", "",
             {exigencia(C::DocumentoFaltando, "c"), exigencia(C::CorrecaoPeca, "d"), exigencia(C::Outra, "e")}),
        nota("c", "1", "", "",
             {exigencia(C::CertidoesImovel, "f"), exigencia(C::DocumentoFaltando, "g"),
              exigencia(C::CorrecaoPeca, "h")}),
    };
    // CertidoesImovel and DocumentoFaltando both reach 2. CertidoesImovel appears first in the
    // notes but is listed second, so the tie follows the category order and not the order of
    // appearance.
    conferir(exigenciasRecorrentes(notas, "1", "", ""),
             {{C::CorrecaoPeca, 3, "cartório"},
              {C::DocumentoFaltando, 2, "cartório"},
              {C::CertidoesImovel, 2, "cartório"},
              {C::Outra, 1, "cartório"}},
             "ordem");
}

TEST(ExigenciasRecorrentes, exemplosAnonimosCortadosEDistintos)
{
    // Cutting at 160 before anonymising would end inside the name, at "JOSÉ SILV", and could leave
    // a piece of it unrecognised.
    const QString longo =
        QString(150, QLatin1Char('a')) + QStringLiteral(" JOSÉ SILVA ") + QString(40, QLatin1Char('b'));
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "",
             {exigencia(C::DocumentoFaltando, "CPF 111.111.111-11"),
              exigencia(C::DocumentoFaltando, "CPF 222.222.222-22"), exigencia(C::DocumentoFaltando, "CPF 33333333333"),
              exigencia(C::DocumentoFaltando, "CPF [CPF]")}),
        nota("b", "1", "", "",
             {exigencia(C::Anuencia, "um"), exigencia(C::Anuencia, "dois"), exigencia(C::Anuencia, "um"),
              exigencia(C::Anuencia, "três"), exigencia(C::Anuencia, "quatro")}),
        nota("c", "1", "", "", {exigencia(C::Retificacao, longo), exigencia(C::Retificacao, longo + "c")}),
    };
    const std::vector<ExigenciaRecorrente> r = exigenciasRecorrentes(notas, "1", "", "");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].categoria, C::DocumentoFaltando);
    EXPECT_EQ(r[1].vezes, 4);
    // The three numbers become the same placeholder, which the fourth text already holds, so four
    // occurrences leave one example.
    EXPECT_EQ(r[1].exemplos, QStringList{"CPF [CPF]"});
    EXPECT_EQ(r[0].categoria, C::Anuencia);
    EXPECT_EQ(r[0].vezes, 5);
    // Five occurrences hold four distinct texts. The repeated "um" is dropped and the list stops
    // at three, in order of appearance.
    EXPECT_EQ(r[0].exemplos, (QStringList{"um", "dois", "três"}));
    // Anonymised first (the name becomes "[nome]"), then cut: two texts
    // that differ only past 160 characters are one example.
    EXPECT_EQ(r[2].exemplos, QStringList{(QString(150, QLatin1Char('a')) + QStringLiteral(" [nome] bb"))});
    // 150 letters, a space, the 6 characters of "[nome]", a space and 2 letters make 160.
    EXPECT_EQ(r[2].exemplos[0].size(), 160);
}

TEST(ResumoRecorrentes, linhaDoBanner)
{
    const QString cem = QString(100, QLatin1Char('x'));
    const QString setenta = QString(70, QLatin1Char('y'));
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "Tatuí", "SP",
             {exigencia(C::DocumentoFaltando, "  Apresentar   a planta.;. "), exigencia(C::DocumentoFaltando, "outro"),
              exigencia(C::CertidoesImovel, cem)}),
        nota("b", "2", "Tatuí", "SP", {exigencia(C::Anuencia, setenta + "...;")}),
        nota("c", "3", "Sorocaba", "SP", {exigencia(C::Retificacao, setenta + "z")}),
        nota("d", "4", "Itu", "SP", {exigencia(C::Outra, "")}),
    };
    NotaDevolutiva nova = nota("", "1", "Tatuí", "SP", {});
    // Spaces are collapsed and final dots and semicolons dropped before the length is measured: 70
    // letters plus "...;" stay whole, while 71 become 69 and an ellipsis. Only the first example
    // is quoted, an empty one leaves out the colon and quotes, and the office level goes unnamed.
    const QString esperado =
        QStringLiteral("Documento faltando (2×): \"Apresentar a planta\" · Anuência ou assinatura (1×, na comarca): \"")
        + setenta + QStringLiteral("\" · CCIR, ITR e certidões (1×): \"") + QString(69, QLatin1Char('x'))
        + QStringLiteral("…\" · Retificação (1×, no estado): \"") + QString(69, QLatin1Char('y'))
        + QStringLiteral("…\" · Outra (1×, no estado)");
    EXPECT_EQ(resumoRecorrentes(notas, nova, 10), esperado);
    EXPECT_EQ(resumoRecorrentes(notas, nova, 4), esperado.section(QStringLiteral(" · "), 0, 3));
    EXPECT_EQ(resumoRecorrentes(notas, nova, 2), esperado.section(QStringLiteral(" · "), 0, 1));
    EXPECT_EQ(resumoRecorrentes(notas, nova, 1), "Documento faltando (2×): \"Apresentar a planta\"");
    // A limit of zero or below still yields one category.
    EXPECT_EQ(resumoRecorrentes(notas, nova, 0), "Documento faltando (2×): \"Apresentar a planta\"");
    EXPECT_EQ(resumoRecorrentes(notas, nova, -3), "Documento faltando (2×): \"Apresentar a planta\"");
}

TEST(ResumoRecorrentes, aPropriaNotaNuncaConta)
{
    const std::vector<NotaDevolutiva> notas = {
        nota("a", "1", "", "", {exigencia(C::Anuencia, "Anuência")}),
        nota("b", "1", "", "", {exigencia(C::DocumentoFaltando, "RG"), exigencia(C::DocumentoFaltando, "CPF")}),
        nota("", "1", "", "", {exigencia(C::CertidoesImovel, "CCIR")}),
    };
    // Note b is skipped by its id, which removes DocumentoFaltando although it would have ranked
    // first.
    EXPECT_EQ(resumoRecorrentes(notas, notas[1], 4), "Anuência ou assinatura (1×): \"Anuência\" · CCIR, ITR e "
                                                     "certidões (1×): \"CCIR\"");
    // Unsaved: every stored note is another one, even one without an id.
    NotaDevolutiva nova = notas[1];
    nova.id.clear();
    EXPECT_EQ(resumoRecorrentes(notas, nova, 4), "Documento faltando (2×): \"RG\" · Anuência ou assinatura (1×): "
                                                 "\"Anuência\" · CCIR, ITR e certidões (1×): \"CCIR\"");
    EXPECT_EQ(resumoRecorrentes({notas[0]}, notas[0], 4), "");
    // The note has no CNS, district or state, so nothing matches and the line is empty.
    EXPECT_EQ(resumoRecorrentes(notas, nota("x", "", "", "", {}), 4), "");
}

TEST(ResumoRecorrentes, exemploComPorCentoComoEscrito)
{
    // Chained QString::arg calls would take the %1 or %2 inside an inserted example for a
    // placeholder of their own, so the text must come through unchanged.
    const std::vector<NotaDevolutiva> notas = {nota("a", "1", "", "", {exigencia(C::Outra, "Juros de 2%1 e %2")})};
    EXPECT_EQ(resumoRecorrentes(notas, nota("b", "1", "", "", {}), 4), "Outra (1×): \"Juros de 2%1 e %2\"");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
