/*
 * These tests compare the proposal's HTML, character by character, with fragments written out
 * here, so a change to a style or to the order of attributes shows up as a failure. Most of them
 * start from an almost empty budget, a bare price and a default office, and fill in only the
 * fields under test. Small helpers build the expected identification rows and pull the numbered
 * headings out of the page. The boundary summary is also checked by itself, before its place in
 * the page is.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <limits>

#include "ApoioPropostaDeAmostra.h"
#include "budget/Proposta.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The section headings in order, as "n. Título", joined by " | " so that a
// failure prints readable text.
std::string titulosDasSecoes(const QString& html)
{
    // A heading is recognised by its bottom border, in whatever colour, followed by a number and a
    // dot. If that style changes, the list comes out empty and the numbering tests fail even
    // though the headings are there.
    static const QRegularExpression titulo(
        QStringLiteral("border-bottom:1px solid #[0-9a-f]{6};'>(\\d+\\. [^<]+)</p>"));
    QStringList titulos;
    for (auto it = titulo.globalMatch(html); it.hasNext();)
        titulos << it.next().captured(1);
    return titulos.join(QStringLiteral(" | ")).toStdString();
}

// This only serves failure messages: cells are joined by commas and rows by semicolons.
std::string emTexto(const std::vector<QStringList>& linhas)
{
    QStringList textos;
    for (const QStringList& l : linhas)
        textos << l.join(QStringLiteral(", "));
    return textos.join(QStringLiteral("; ")).toStdString();
}

// Nothing but the final price is set, so these tests do not depend on how a price is calculated.
Resultado precoDe(double valor)
{
    Resultado r;
    r.precoFinal = valor;
    return r;
}

// The identifier stands in for the proposal's number while that is blank, and the fixed date makes
// the issue and expiry dates predictable.
Orcamento orcamentoVazio()
{
    Orcamento o;
    o.id = QStringLiteral("orc-1");
    o.data = QDate(2025, 3, 10);
    return o;
}

// This is followed directly by rows or by the closing tag in the expectations, so anything placed
// between them is noticed.
const QString kTabelaAberta =
    QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse:collapse;'>");

// The texts go in as they are, without escaping, so a value with special characters has to be
// passed already escaped.
QString linhaIdentificacao(const QString& rotulo, const QString& valor)
{
    return QStringLiteral("<tr><td width='32%' style='background-color:#f3f6f4; border:1px solid #d0d0d0;'>") + rotulo
           + QStringLiteral("</td><td style='border:1px solid #d0d0d0;'>") + valor + QStringLiteral("</td></tr>");
}

} // namespace

// An empty or unknown colour gives the default green, while the short form and a colour name are
// accepted: "#c00" becomes #cc0000 and "red" becomes #ff0000. The output is in lower case whatever
// the input. The four checks cover the places that take the colour: band, title, section headings
// and price box.
TEST(PropostaHtml, umaCorQueNaoEhCorCaiNoVerdeDoEscritorio)
{
    const struct
    {
        const char* cor;
        const char* proposta;
    } casos[] = {
        {"#1F4E3D", "#1f4e3d"}, {"", "#1f4e3d"}, {"azulado", "#1f4e3d"}, {"#c00", "#cc0000"}, {"red", "#ff0000"}};
    for (const auto& c : casos) {
        Escritorio e;
        e.cor = QString::fromUtf8(c.cor);
        const QString html = propostaHtml(orcamentoVazio(), precoDe(100), e);
        const QString cor = QString::fromUtf8(c.proposta);
        EXPECT_TRUE(html.startsWith(
            QStringLiteral("<html><body style='font-family:Arial; font-size:9.5pt; color:#222222;'>"
                           "<table width='100%' cellspacing='0' cellpadding='10' style='background-color:")
            + cor + QStringLiteral(";'><tr>")))
            << c.cor;
        EXPECT_TRUE(html.contains(QStringLiteral("font-size:15pt; color:") + cor + QStringLiteral(";'>Proposta")))
            << c.cor;
        // QString::arg replaces every occurrence of the marker, so one call fills in both the text
        // colour and the border.
        EXPECT_TRUE(html.contains(QStringLiteral("color:%1; border-bottom:1px solid %1;'>1. Identificação").arg(cor)))
            << c.cor;
        EXPECT_TRUE(html.contains(QStringLiteral("style='border-color:%1; border-style:solid;'>").arg(cor))) << c.cor;
    }
}

// The numbers are given to the sections that appear, not fixed per section, so removing one moves
// up all that come after it.
TEST(PropostaHtml, secoesAusentesNaoDeixamLacunaNaNumeracao)
{
    const Orcamento amostra = orcamentoDeAmostra();
    EXPECT_EQ(titulosDasSecoes(propostaHtml(amostra, precoDe(100), escritorioDeAmostra())),
              "1. Identificação | 2. Objeto | 3. Escopo | 4. Características das divisas | 5. Prazo | "
              "6. Investimento | 7. Condições de pagamento | 8. Não incluso | 9. Observações | "
              "10. Responsável técnico | 11. Aceite");

    Orcamento o = amostra;
    // A text made only of spaces and line breaks counts as absent, just like the empty remarks on
    // the next line.
    o.objeto = QStringLiteral("   \n  ");
    o.observacoes.clear();
    o.trechos.clear();
    Escritorio e = escritorioDeAmostra();
    // The fields that feed the responsible's section are cleared together. With the object,
    // boundaries, remarks and acceptance also gone, the eleven sections become six.
    e.responsavel.clear();
    e.titulo.clear();
    e.crea.clear();
    e.credenciamento.clear();
    e.mostrarAceite = false;
    EXPECT_EQ(titulosDasSecoes(propostaHtml(o, precoDe(100), e)),
              "1. Identificação | 2. Escopo | 3. Prazo | 4. Investimento | 5. Condições de pagamento | "
              "6. Não incluso");

    // The boundaries switched off in the office profile go the same way.
    e = escritorioDeAmostra();
    e.mostrarDivisas = false;
    EXPECT_EQ(titulosDasSecoes(propostaHtml(amostra, precoDe(100), e)),
              "1. Identificação | 2. Objeto | 3. Escopo | 4. Prazo | 5. Investimento | "
              "6. Condições de pagamento | 7. Não incluso | 8. Observações | 9. Responsável técnico | 10. Aceite");

    // Only what no budget can lack is left.
    EXPECT_EQ(titulosDasSecoes(propostaHtml(orcamentoVazio(), precoDe(0), Escritorio())),
              "1. Identificação | 2. Investimento | 3. Aceite");
}

// Stretches of the same type are added up into one row with their neighbours counted by kind. In
// the first case 300 + 200 gives 500 m, and a single stretch with monuments is enough to name the
// row "Cerca com marcos".
TEST(PropostaHtml, divisasResumidasPorTipoComSeusConfrontantes)
{
    using T = TipoTrecho;
    using V = TipoVizinho;
    // The rows do not follow the input: the first case lists the stream last and expects it first.
    // Lengths come out in whole metres, so 1234.4 becomes 1.234 m and 99.5 + 0.4 becomes 100 m. A
    // public neighbour is named after the type of boundary: a watercourse for a stream, a public
    // road for a road, a public area otherwise.
    const struct
    {
        std::vector<Trecho> trechos;
        std::vector<QStringList> linhas;
    } casos[] = {
        {{trechoDeAmostra(T::Cerca, 300, 2, V::NaoCertificado), trechoDeAmostra(T::Cerca, 200, 0, V::NaoCertificado),
          trechoDeAmostra(T::Corrego, 150, 0, V::Publico)},
         {{"Córrego", "150 m", "curso d'água"}, {"Cerca com marcos", "500 m", "2 imóveis particulares"}}},
        {{trechoDeAmostra(T::ParedeSigef, 1234.4, 0, V::Certificado), trechoDeAmostra(T::Outro, 80, 0, V::Publico)},
         {{"Parede SIGEF", "1.234 m", "1 certificado no SIGEF"}, {"Outro", "80 m", "área pública"}}},
        {{trechoDeAmostra(T::Cerca, 10, 0, V::NaoCertificado), trechoDeAmostra(T::Cerca, 10, 0, V::Certificado),
          trechoDeAmostra(T::Cerca, 10, 0, V::Certificado), trechoDeAmostra(T::Estrada, 99.5, 0, V::Publico),
          trechoDeAmostra(T::Estrada, 0.4, 0, V::Publico)},
         {{"Cerca", "30 m", "1 imóvel particular · 2 certificados no SIGEF"}, {"Estrada", "100 m", "via pública"}}},
        // monuments summed past what an int holds still make a fence "with monuments"
        {{trechoDeAmostra(T::Cerca, 10, std::numeric_limits<int>::max(), V::NaoCertificado),
          trechoDeAmostra(T::Cerca, 10, std::numeric_limits<int>::max(), V::NaoCertificado)},
         {{"Cerca com marcos", "20 m", "2 imóveis particulares"}}},
        {{}, {}},
    };
    // The rows are compared in order, and an empty budget must give an empty list, not a row of
    // zeros.
    for (const auto& c : casos) {
        Orcamento o;
        o.trechos = c.trechos;
        EXPECT_EQ(divisasDaProposta(o), c.linhas) << emTexto(divisasDaProposta(o));
    }

    Orcamento o;
    // The first case goes through the whole page to show that the table takes its rows from the
    // same summary, in the same order and directly after the heading row.
    o.trechos = casos[0].trechos;
    EXPECT_TRUE(propostaHtml(o, precoDe(0), Escritorio())
                    .contains(QStringLiteral(
                        "<th align='left' style='background-color:#e9efeb; color:#1f4e3d; border:1px solid #d0d0d0;'>"
                        "Confrontação</th></tr>"
                        "<tr><td style='border:1px solid #d0d0d0;'>Córrego</td>"
                        "<td align='right' style='border:1px solid #d0d0d0;'>150 m</td>"
                        "<td style='border:1px solid #d0d0d0;'>curso d'água</td></tr>"
                        "<tr><td style='border:1px solid #d0d0d0;'>Cerca com marcos</td>")));
}

// Blank lines are dropped and the others trimmed: a document of two spaces leaves nothing, and "
// (11) 5555 " loses its outer spaces. Address and city share one line with a dot between them, and
// the city stands alone when there is no address.
TEST(PropostaHtml, cabecalhoMostraSoAsLinhasPreenchidas)
{
    const QString abre = QStringLiteral("<span style='font-size:11pt; font-weight:bold;'>");
    const struct
    {
        const char* documento;
        const char* endereco;
        const char* cidadeUf;
        const char* telefone;
        const char* linhas;
    } casos[] = {
        {"CNPJ 1", "", "Silvânia/GO", " (11) 5555 ", "<br>CNPJ 1<br>Silvânia/GO<br>(11) 5555</td>"},
        {"", "Rua A, 1", "", "", "<br>Rua A, 1</td>"},
        {"  ", "", "", "", "</td>"},
        {"", "Rua A", "Itu - SP", "", "<br>Rua A · Itu - SP</td>"},
    };
    for (const auto& c : casos) {
        Escritorio e;
        e.empresa = QStringLiteral("Geo");
        e.documento = QString::fromUtf8(c.documento);
        e.endereco = QString::fromUtf8(c.endereco);
        e.cidadeUf = QString::fromUtf8(c.cidadeUf);
        e.telefone = QString::fromUtf8(c.telefone);
        const QString html = propostaHtml(orcamentoVazio(), precoDe(0), e);
        // The match runs from the office's name to the end of the table, so a stray line break
        // from a blank field is caught as well.
        EXPECT_TRUE(html.contains(abre + QStringLiteral("Geo</span>") + QString::fromUtf8(c.linhas) + "</tr></table>"))
            << c.linhas;
    }
    // No logo file, no logo cell; an empty office name still gets its span.
    Escritorio e;
    // A path that leads to no file is treated as no logo: the band then starts directly with the
    // text cell.
    e.logo = QStringLiteral("/nao/existe/logo.png");
    const QString html = propostaHtml(orcamentoVazio(), precoDe(0), e);
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_TRUE(html.contains(QStringLiteral(";'><tr><td align='right' valign='middle' style='color:#ffffff; "
                                             "font-size:8.5pt;'>")
                              + abre + QStringLiteral("</span></td>")));
}

// With nothing identified, the table is still opened and closed, so the section stays in place.
// The strip falls back to the identifier as number and to 15 days of validity: 10 March gives 25
// March.
TEST(PropostaHtml, identificacaoEFaixaInformativa)
{
    Orcamento o = orcamentoVazio();
    QString html = propostaHtml(o, precoDe(0), Escritorio());
    EXPECT_TRUE(html.contains(QStringLiteral("1. Identificação</p>") + kTabelaAberta + QStringLiteral("</table>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Proposta nº orc-1</td><td align='center'>Emitida em 10/03/2025</td>"
                                             "<td align='right'>Válida até 25/03/2025</td>")));

    o.numero = QStringLiteral("GEO-2025/007");
    // Thirty days from 10 March end on 9 April, since March has 31 days.
    o.validadeDias = 30;
    o.cliente = QStringLiteral("Maria");
    o.municipio = QStringLiteral("Itu");
    o.uf = QStringLiteral("SP");
    // Two decimals are kept with Brazilian separators, so 1234.567 prints as 1.234,57 ha. The
    // perimeter comes from the stretches in metres and is shown in kilometres: 1500 becomes 1,50
    // km.
    o.areaHa = 1234.567;
    o.trechos = {trechoDeAmostra(TipoTrecho::Cerca, 1500, 0, TipoVizinho::NaoCertificado)};
    html = propostaHtml(o, precoDe(0), Escritorio());
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Proposta nº GEO-2025/007</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Válida até 09/04/2025")));
    // The whole table is matched from opening to closing tag, so a row for a field left blank,
    // such as the property, would break the match.
    EXPECT_TRUE(html.contains(kTabelaAberta + linhaIdentificacao("Cliente", "Maria")
                              + linhaIdentificacao("Município / UF", "Itu / SP")
                              + linhaIdentificacao("Área aproximada", "1.234,57 ha")
                              + linhaIdentificacao("Perímetro aproximado", "1,50 km") + QStringLiteral("</table>")));

    // Without the state the separator goes too, leaving "Itu" and not "Itu / ".
    o.uf.clear();
    EXPECT_TRUE(propostaHtml(o, precoDe(0), Escritorio()).contains(linhaIdentificacao("Município / UF", "Itu")));
}

TEST(PropostaHtml, listasParagrafosEInvestimento)
{
    Orcamento o = orcamentoVazio();
    // In a list each line is trimmed and blank ones are skipped, so four lines give two items. The
    // remarks on the next line are one paragraph instead: only the outer spaces go, and the inner
    // line break becomes <br>.
    o.escopo = QStringLiteral("Levantamento\n\n   \n  Memorial  ");
    o.observacoes = QStringLiteral("  Primeira linha\nsegunda  ");
    Escritorio e;
    QString html = propostaHtml(o, precoDe(1250), e);
    EXPECT_TRUE(html.contains(QStringLiteral("<ul style='margin-top:0; margin-bottom:0;'><li>Levantamento</li>"
                                             "<li>Memorial</li></ul>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p style='margin-top:0;'>Primeira linha<br>segunda</p>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><td>Valor total dos serviços<br><span style='font-size:8.5pt; color:#555555;'>"
                       "(mil duzentos e cinquenta reais)</span></td>"
                       "<td align='right' style='font-size:16pt; font-weight:bold; color:#1f4e3d;'>R$ 1.250,00</td>")));

    // With the words switched off the whole span goes, along with the line break before it, and
    // the label's cell closes at once.
    e.valorExtenso = false;
    html = propostaHtml(o, precoDe(1250), e);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Valor total dos serviços</td><td align='right'")));
    EXPECT_FALSE(html.contains(QStringLiteral("reais")));
}

// Matching the end of the page covers the last two sections in one piece, with nothing allowed
// between them or after the signatures. The bare "123" gains its CREA label, and the responsible's
// name appears twice: in its own section and under the left signature.
TEST(PropostaHtml, responsavelEAceiteComAsDuasAssinaturas)
{
    Orcamento o = orcamentoVazio();
    o.cliente = QStringLiteral("Maria");
    Escritorio e;
    e.responsavel = QStringLiteral("Ana");
    e.crea = QStringLiteral("123");
    EXPECT_TRUE(
        propostaHtml(o, precoDe(0), e)
            .endsWith(QStringLiteral(
                "3. Responsável técnico</p><p style='margin-top:0;'>Ana · CREA 123</p>"
                "<p style='margin-top:14px; margin-bottom:4px; font-size:10.5pt; font-weight:bold; "
                "color:#1f4e3d; border-bottom:1px solid #1f4e3d;'>4. Aceite</p>"
                "<p style='margin-top:0;'>De acordo com as condições desta proposta.</p>"
                "<table width='100%' cellspacing='18' cellpadding='4' style='margin-top:26px; font-size:8.5pt;'>"
                "<tr><td width='50%' align='center' style='border-top:1px solid #444444;'>Ana<br>"
                "Responsável técnico</td><td width='50%' align='center' style='border-top:1px solid #444444;'>"
                "Maria<br>Contratante · Data: ____/____/______</td></tr></table></body></html>")));
}

TEST(PropostaHtml, textosDeForaSaoEscapadosInclusiveOCaminhoDoLogo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The folder is really created, because a logo that does not exist is left out of the page.
    // Its name joins the characters that could end an attribute or a tag: an apostrophe, an
    // ampersand and angle brackets.
    const QString sub = pasta.path() + QStringLiteral("/d'Ávila & <Filhos>");
    ASSERT_TRUE(QDir().mkpath(sub));
    Escritorio e;
    e.empresa = QStringLiteral("Silva & Filhos <Agrimensura>");
    e.responsavel = QStringLiteral("Ana \"Tuca\" Lima");
    e.logo = sub + QStringLiteral("/logo'1.png");
    ASSERT_TRUE(gravarLogoDeAmostra(e.logo));
    Orcamento o = orcamentoVazio();
    o.cliente = QStringLiteral("<script>x</script>");
    o.observacoes = QStringLiteral("a < b & c > d");

    const QString html = propostaHtml(o, precoDe(0), e);
    EXPECT_TRUE(html.contains(QStringLiteral(">Silva &amp; Filhos &lt;Agrimensura&gt;</span>")));
    // The client's text has to appear in escaped form, and the next check makes sure it is not
    // also present as a real tag.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("a &lt; b &amp; c &gt; d")));
    EXPECT_TRUE(html.contains(QStringLiteral("Ana &quot;Tuca&quot; Lima<br>Responsável técnico")));

    // The logo's URL stays inside its single-quoted attribute and still
    // names the file.
    static const QRegularExpression img(QStringLiteral("<img src='([^']*)' height='56'>"));
    // The pattern reads up to the first apostrophe and then requires the height attribute, so a
    // raw apostrophe from the path would end the value early and there would be no match.
    const QRegularExpressionMatch m = img.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.left(400).toStdString();
    const QString url = m.captured(1);
    EXPECT_TRUE(url.startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(url.contains(QLatin1Char('<')));
    // The path is recovered in the order a browser would use: first the HTML entity is undone,
    // then QUrl undoes the percent encoding. Equality with the original path shows that neither
    // layer lost or doubled a character.
    EXPECT_EQ(QUrl(QString(url).replace(QStringLiteral("&amp;"), QStringLiteral("&"))).toLocalFile(), e.logo);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
