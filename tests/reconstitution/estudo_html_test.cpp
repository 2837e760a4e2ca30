/*
 * Checks the HTML of a reconstitution study by searching the text that estudoHtml returns, without
 * rendering it. Most tests start from estudoDeAmostra, change a few fields on their own copy and
 * look for exact fragments, inline styles included, so a change of style in the writer breaks them
 * as surely as a change of wording. Two helpers cut the page down first: secoes lists the numbered
 * headings and tabelaApos isolates the table under one heading. The colour, fit and precision
 * texts are also tested directly, through corDe, encaixeTexto and precisaoTexto.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ApoioEstudoDeAmostra.h"
#include "ApoioRegistrosDoCrea.h"
#include "reconstitution/ReconstituicaoEstudo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The section headings in the order written, as "N. Título".
QStringList secoes(const QString& html)
{
    // The heading is recognised by its bottom border, whose colour must be six lowercase hex
    // digits, as corDe yields. The capture stops at the next tag, so a title holding markup would
    // not match.
    static const QRegularExpression titulo(
        QStringLiteral("border-bottom:1px solid #[0-9a-f]{6};'>(\\d+\\. [^<]+)</p>"));
    QStringList lista;
    for (auto it = titulo.globalMatch(html); it.hasNext();)
        lista << it.next().captured(1);
    return lista;
}

// The rows of the first table that follows the heading, cells as text.
QString tabelaApos(const QString& html, const QString& secao)
{
    // The closing bracket before and the end tag after make the whole heading match, number
    // included; the same words inside a sentence are passed over.
    const qsizetype inicio = html.indexOf(QStringLiteral(">") + secao + QStringLiteral("</p>"));
    // A missing heading gives a null string, so a row count is 0 and a contains is false, and the
    // caller's expectations fail instead of reading another section's table.
    if (inicio < 0)
        return {};
    const qsizetype fim = html.indexOf(QStringLiteral("</table>"), inicio);
    // The slice keeps its tags and starts at the heading itself, which is what lets callers count
    // "<tr>" as rows.
    return html.mid(inicio, fim - inicio);
}

} // namespace

TEST(EstudoTextos, corDoEscritorioEmMinusculasOuOVerdePadrao)
{
    // A word Qt doesn't know as a colour falls back to the green, while a known name becomes its
    // hex. Eight digits are read alpha first, so #80FF0000 loses the 80 and leaves #ff0000; three
    // digits are doubled, #abc to #aabbcc.
    const struct
    {
        const char* cor;
        const char* esperada;
    } casos[] = {{"#1F4E3D", "#1f4e3d"}, {"vermelho", "#1f4e3d"},  {"red", "#ff0000"},
                 {"", "#1f4e3d"},        {"#80FF0000", "#ff0000"}, {"#abc", "#aabbcc"}};
    for (const auto& c : casos) {
        Escritorio e;
        e.cor = QString::fromUtf8(c.cor);
        EXPECT_EQ(corDe(e), QString::fromUtf8(c.esperada)) << c.cor;
    }
}

TEST(EstudoTextos, encaixeEPrecisaoNasPalavrasDoEstudo)
{
    // The scale shows in the words for fit 2 alone: 0 and 1 are given with it on and don't mention
    // it. A value outside the known ones, 7, reads like 2.
    const struct
    {
        int encaixe;
        bool escala;
        const char* texto;
    } casos[] = {{0, true, "só a declinação, a partir do ponto de partida"},
                 {1, true, "giro em torno do ponto de partida"},
                 {2, false, "giro e deslocamento"},
                 {2, true, "giro e deslocamento, com escala"},
                 {7, false, "giro e deslocamento"}};
    for (const auto& c : casos) {
        ParametrosReconstituicao p;
        p.encaixe = c.encaixe;
        p.escala = c.escala;
        EXPECT_EQ(encaixeTexto(p), QString::fromUtf8(c.texto)) << c.encaixe;
    }
    // The ratio takes a dot for thousands; zero stands for a traverse with no error, which has no
    // ratio to print.
    EXPECT_EQ(precisaoTexto(12500), QStringLiteral("1:12.500"));
    EXPECT_EQ(precisaoTexto(0), QStringLiteral("fecha"));
}

// The study signs with the registration as the proposal and the letter do:
// once, as typed, at its head and at its signature.
TEST(EstudoHtml, registroDoCreaSaiComoDigitadoNoTopoENaAssinatura)
{
    Escritorio e = escritorioDoEstudo();
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        e.crea = QString::fromUtf8(r.digitado);
        const QString html = estudoHtml(estudoDeAmostra(), e);
        // The expected text is escaped too, because the page carries the registration as HTML.
        const QString impresso = QString::fromUtf8(r.impresso).toHtmlEscaped();
        EXPECT_TRUE(html.contains(QStringLiteral("Ana Paula Ribeiro · ") + impresso + QStringLiteral("</span>")))
            << r.digitado;
        EXPECT_TRUE(html.contains(QStringLiteral("<br>Ana Paula Ribeiro<br>") + impresso + QStringLiteral("</p>")))
            << r.digitado;
        // The count runs over the whole page in either case, so a prefix printed on top of a typed
        // one is caught. It holds only while the sample's own data is free of those four letters.
        EXPECT_EQ(html.count(QStringLiteral("crea"), Qt::CaseInsensitive), 2 * creaNoImpresso(r)) << r.digitado;
    }
}

TEST(EstudoHtml, amostraNumeraAsSecoesSemSaltoEEscapaOsDados)
{
    const QString html = estudoHtml(estudoDeAmostra(), escritorioDoEstudo());
    // Comparing the full list fails on a section missing, added, repeated or out of order.
    EXPECT_EQ(secoes(html),
              (QStringList{"1. Identificação", "2. Descrição da matrícula, lance a lance", "3. Parâmetros",
                           "4. Levantamento × matrícula reconstituída", "5. Fechamento e áreas", "6. Desvios por lance",
                           "7. Confrontantes", "8. Observações da leitura", "9. Conclusão"}));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html><body style='font-family:Arial; font-size:9pt;")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Terra Firme &amp; Agrimensura")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<span style='font-size:8pt;'>Ana Paula Ribeiro · CREA 123456/D-GO</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Córrego Fundo &amp; Filhos</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Maria &lt;Ltda&gt;</td>")));
    // The escaped name may appear in one place and the raw one in another, so its absence is
    // checked apart.
    EXPECT_FALSE(html.contains(QStringLiteral("<Ltda>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src='figura://reconstituicao' width='540'>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("______________________________<br>Ana Paula Ribeiro<br>CREA 123456/D-GO</p>")));
    // The course without measure: its words, a dash for the azimuth and why.
    EXPECT_TRUE(html.contains(QStringLiteral(">L3</td><td style='border:1px solid #d0d0d0;'>sem medida</td>"
                                             "<td style='border:1px solid #d0d0d0;'>—</td>"
                                             "<td style='border:1px solid #d0d0d0;'>sem medida na descrição</td>")));
    // 454,55 × 2,20 would be 1.000,01: the metres can't come from the rounded braças printed
    // beside them.
    EXPECT_TRUE(html.contains(QStringLiteral(">454,55 braças × 2,20 m = 1.000,00 m</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Coincide</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(" color:#777777; font-weight:bold;'>Sem medida</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li>Ponto inicial na matrícula: marco da porteira</li>")));
}

TEST(EstudoHtml, escritorioVazioSemAssinaturaEOpcionaisFora)
{
    EstudoReconstituicao e = estudoDeAmostra();
    e.alertas.clear();
    e.confrontantes.clear();
    // The neighbours section goes away when both sources are empty, so the names in the courses
    // must be cleared along with the survey's list.
    for (Lance& l : e.lances)
        l.confrontante.clear();
    e.parametros.declinacao = 0;
    // Covers three things at once: outer blanks trimmed, the line break splitting paragraphs, and
    // the sign escaped.
    e.conclusao = QStringLiteral("  a<b\nc  ");
    Escritorio vazio;
    vazio.cor = QStringLiteral("vermelho");
    const QString html = estudoHtml(e, vazio);
    // With neighbours and reading notes gone, the sample's nine sections become seven and the
    // conclusion is renumbered from 9 to 7.
    EXPECT_EQ(secoes(html).last(), QStringLiteral("7. Conclusão"));
    // The title is followed at once by the end of the table, which proves no empty line is left
    // for the missing name.
    EXPECT_TRUE(html.contains(QStringLiteral("<span style='font-size:11pt; font-weight:bold;'>Estudo técnico</span>"
                                             "</td></tr></table>")));
    EXPECT_FALSE(html.contains(QStringLiteral("______")));
    // Each line typed a paragraph of its own, so the pages know the last one.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<p style='text-align:justify;'>a&lt;b</p><p style='text-align:justify;'>c</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">não aplicada</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#1f4e3d;")));
}

TEST(EstudoHtml, parametrosComOuSemEscala)
{
    EstudoReconstituicao e = estudoDeAmostra();
    e.parametros.declinacao = 0.5;
    const QString sem = tabelaApos(estudoHtml(e, Escritorio()), QStringLiteral("3. Parâmetros"));
    EXPECT_EQ(sem.count(QStringLiteral("<tr>")), 5);
    EXPECT_TRUE(sem.contains(QStringLiteral(">0,50°</td>")));
    EXPECT_TRUE(sem.contains(QStringLiteral(">2,20 m (vara = ½ braça, corda = 15 braças, légua = 3.000 braças)</td>")));
    EXPECT_TRUE(sem.contains(QStringLiteral(">10,0 m (até 2× = atenção)</td>")));
    // Turning the scale on adds one row, from five to six, and its factor is printed with five
    // decimals.
    e.parametros.escala = true;
    const QString com = tabelaApos(estudoHtml(e, Escritorio()), QStringLiteral("3. Parâmetros"));
    EXPECT_EQ(com.count(QStringLiteral("<tr>")), 6);
    EXPECT_TRUE(com.contains(QStringLiteral(">Escala</td><td style='border:1px solid #d0d0d0;'>1,00000</td>")));
}

// The deed's neighbours, each once as typed (only blanks around a name
// make no second one), and the survey's: two lists, one under the other,
// a list without names saying so.
TEST(EstudoHtml, confrontantesEmDuasListasSemRepeticao)
{
    EstudoReconstituicao e = estudoDeAmostra();
    // The first two names differ by blanks and merge into one; the third differs by case and
    // stays. The list follows the order of the courses.
    e.lances = {lance("N", 10, "metros", QStringLiteral(" João ")), lance("E", 10, "metros", QStringLiteral("João")),
                lance("S", 10, "metros", QStringLiteral("joão")), lance("W", 10, "metros", QStringLiteral("Pedro"))};
    e.confrontantes = {QStringLiteral("Ana")};
    const QString html = estudoHtml(e, Escritorio());
    const qsizetype inicio = html.indexOf(QStringLiteral("7. Confrontantes</p>"));
    ASSERT_GE(inicio, 0);
    // The section ends where the next number begins, so this needs a section 8 after it and no "8.
    // " within the names.
    const QString secao = html.mid(inicio, html.indexOf(QStringLiteral("8. "), inicio) - inicio);
    EXPECT_FALSE(secao.contains(QStringLiteral("<table")));
    const QString titulo = QStringLiteral("<p style='margin-top:4px; margin-bottom:2px; font-weight:bold;'>%1</p>");
    const QString lista = QStringLiteral("<ul style='margin-top:0; margin-bottom:4px;'>%1</ul>");
    // Joined into one string, the pieces must be adjacent, which checks the order of the lists and
    // that nothing comes between them.
    EXPECT_TRUE(secao.contains(titulo.arg(QStringLiteral("Na matrícula"))
                               + lista.arg(QStringLiteral("<li>João</li><li>joão</li><li>Pedro</li>"))
                               + titulo.arg(QStringLiteral("No levantamento (Inserir Confrontantes)"))
                               + lista.arg(QStringLiteral("<li>Ana</li>"))))
        << secao.toStdString();

    // One empty source is not enough to drop the section: a sentence takes the place of the
    // survey's list.
    e.confrontantes.clear();
    const QString soMatricula = estudoHtml(e, Escritorio());
    EXPECT_TRUE(
        soMatricula.contains(titulo.arg(QStringLiteral("No levantamento (Inserir Confrontantes)"))
                             + QStringLiteral("<p style='margin-top:0; color:#555555;'>nenhum confrontante</p>")));
}

TEST(EstudoHtml, resultadoSemLinhasAindaTemTabelaEResumoComZeros)
{
    EstudoReconstituicao e;
    // One course and no computed result, so what follows shows how the page fills in for values it
    // lacks.
    e.lances = {lance("N 10 E", 10, "metros", QString())};
    const QString html = estudoHtml(e, Escritorio());
    const QString desvios = tabelaApos(html, QStringLiteral("6. Desvios por lance"));
    // The single row left is the header.
    EXPECT_EQ(desvios.count(QStringLiteral("<tr>")), 1);
    EXPECT_TRUE(html.contains(
        QStringLiteral("Desvio médio 0,00 m · máximo 0,00 m · 0 coincidem, 0 atenção, 0 divergem, 0 sem medida.")));
    // The course with no row in the result: dashes.
    EXPECT_TRUE(html.contains(QStringLiteral(">N 10 E</td><td style='border:1px solid #d0d0d0;'>—</td>"
                                             "<td style='border:1px solid #d0d0d0;'>—</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">não informada</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">fecha</td>")));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
