/*
 * Turns a list of checked items into what is displayed, and compares each result with literal
 * text: the mark of a state, the table's rows, the score, the property's header and the report's
 * paragraphs. The last test covers the other end, where a drawing is read into the input of the
 * checks. Expected HTML is written out in full, so a change of colour, spacing or separator shows
 * up here. The helpers build small items and flatten rows into strings that are easy to compare.
 */
#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "ApoioImprimirCartorio.h"
#include "DesenhoSimulado.h"
#include "registry_rules/ConferenciaExibicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Group and state are what these tests vary, so the text is fixed and the last three fields stay
// empty. A report line made from such an item therefore has no detail unless the test sets one.
ItemConferencia item(const char* grupo, EstadoDaConferencia estado = EstadoDaConferencia::Ok)
{
    return {QString::fromUtf8(grupo), estado, QStringLiteral("texto"), {}, {}, {}};
}

// Symbol and colour come from marcaDoEstado, while the emphasis of the shortcut is asked
// separately through atalhoEmDestaque. Only Alerta and Falta expect emphasis. A new state needs
// its own row here, since the loop visits just the listed ones.
TEST(MarcaDoEstado, simboloECorDeCadaEstado)
{
    const struct
    {
        EstadoDaConferencia estado;
        const char* simbolo;
        QColor cor;
        bool destaque;
    } casos[] = {
        {EstadoDaConferencia::Ok, "\u2713", QColor(46, 125, 50), false},
        {EstadoDaConferencia::Alerta, "\u26A0", QColor(183, 121, 31), true},
        {EstadoDaConferencia::Falta, "\u2716", QColor(198, 40, 40), true},
        {EstadoDaConferencia::Info, "\u2139", QColor(110, 120, 130), false},
    };
    for (const auto& c : casos) {
        const MarcaDoEstado marca = marcaDoEstado(c.estado);
        // The cases carry no description, so the state itself is printed to tell which row failed.
        EXPECT_EQ(marca.simbolo, QString::fromUtf8(c.simbolo)) << testing::PrintToString(c.estado);
        EXPECT_EQ(marca.cor, c.cor) << testing::PrintToString(c.estado);
        EXPECT_EQ(atalhoEmDestaque(c.estado), c.destaque) << testing::PrintToString(c.estado);
    }
}

// Rows as the table shows them: "[grupo]" for a group row, the item's index
// otherwise.
QStringList leitura(const std::vector<LinhaDaConferencia>& linhas)
{
    QStringList l;
    // A negative index marks a group row. The brackets keep a group whose name is a digit apart
    // from an item's index.
    for (const LinhaDaConferencia& linha : linhas)
        l << (linha.item < 0 ? QLatin1Char('[') + linha.grupo + QLatin1Char(']') : QString::number(linha.item));
    return l;
}

// A group row depends on the previous item's group, not on whether the group was seen before.
// Área, Área, Confrontantes, Área gives three group rows, while the indexes run on from 0 to 3
// because they point into the original list. An empty group at the start equals the initial state,
// so item 0 comes first with no row above it.
TEST(LinhasDaTabela, umaLinhaDeGrupoACadaTrocaDeGrupo)
{
    const struct
    {
        const char* protege;
        std::vector<ItemConferencia> itens;
        QStringList linhas;
    } casos[] = {
        {"nada a mostrar", {}, {}},
        {"três seguidos de um grupo, uma linha de grupo",
         {item("Documentos"), item("Documentos", EstadoDaConferencia::Falta),
          item("Documentos", EstadoDaConferencia::Info)},
         {"[Documentos]", "0", "1", "2"}},
        {"grupo que volta depois de outro ganha outra linha",
         {item("Área"), item("Área"), item("Confrontantes"), item("Área")},
         {"[Área]", "0", "1", "[Confrontantes]", "2", "[Área]", "3"}},
        {"grupo vazio no começo não abre linha", {item(""), item("A")}, {"0", "[A]", "1"}},
        {"grupos comparados exatamente", {item("Área"), item("área")}, {"[Área]", "0", "[área]", "1"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(leitura(linhasDaTabela(c.itens)), c.linhas) << c.protege;
}

// The eight items hold two Ok, one Alerta, three Falta and two Info. The three counts add up to 6,
// which shows that the Info items are left out.
TEST(Placar, contaOkAlertaEFaltaSemInfo)
{
    const std::vector<ItemConferencia> itens = {
        item("A", EstadoDaConferencia::Ok),     item("A", EstadoDaConferencia::Falta),
        item("B", EstadoDaConferencia::Alerta), item("B", EstadoDaConferencia::Info),
        item("B", EstadoDaConferencia::Ok),     item("C", EstadoDaConferencia::Falta),
        item("C", EstadoDaConferencia::Info),   item("C", EstadoDaConferencia::Falta)};
    const PlacarDaConferencia placar = placarDaConferencia(itens);
    EXPECT_EQ(placar.conferem, 2);
    EXPECT_EQ(placar.conferir, 1);
    EXPECT_EQ(placar.faltam, 3);
    // The colours are those of the marks in hexadecimal: QColor(46, 125, 50) is #2e7d32. A colour
    // changed in one place has to change in the other.
    EXPECT_EQ(placarHtml(placar),
              "<b style='color:#2e7d32'>\u2713 2 conferem</b> &nbsp; <b style='color:#b7791f'>\u26A0 1 conferir</b> "
              "&nbsp; <b style='color:#c62828'>\u2716 3 faltam</b>");
    // With nothing to count, all three parts are still written with a zero, and the wording does
    // not change with the number.
    EXPECT_EQ(placarHtml(placarDaConferencia({item("A", EstadoDaConferencia::Info)})),
              "<b style='color:#2e7d32'>\u2713 0 conferem</b> &nbsp; <b style='color:#b7791f'>\u26A0 0 conferir</b> "
              "&nbsp; <b style='color:#c62828'>\u2716 0 faltam</b>");
}

// One block is read once into a name and a list of parts, then rendered twice, as HTML and as
// plain text. The name is trimmed, and a blank, missing or non-text name gives the fixed
// replacement. Fields outside the four that are read, such as ccir, do not reach the header.
TEST(Cabecalho, nomeEPartesDoBloco)
{
    const struct
    {
        const char* protege;
        const char* bloco;
        const char* imovel;
        // The order is fixed as matrícula, CNS, municipality, whatever the order in the JSON. The
        // first two get a label and the municipality stands bare; an empty value adds no part, so
        // no stray separator appears.
        QStringList partes;
        const char* html;
        const char* texto;
    } casos[] = {
        {"bloco completo",
         R"({"imovel": " Fazenda Boa Esperança ", "matricula": "23.456", "cns": "025478",
             "municipioComarca": "Silvânia/GO", "ccir": "950"})",
         "Fazenda Boa Esperança", QStringList{"matrícula 23.456", "CNS 025478", "Silvânia/GO"},
         "<b style='font-size:15px'>Fazenda Boa Esperança</b> <span style='color:#4f5a63'>matrícula 23.456 \u00B7 "
         "CNS 025478 \u00B7 Silvânia/GO</span>",
         "Fazenda Boa Esperança matrícula 23.456 \u00B7 CNS 025478 \u00B7 Silvânia/GO"},
        {"sem matrícula, CNS e comarca: parte cinza vazia", R"({"imovel": "Sítio"})", "Sítio", QStringList{},
         "<b style='font-size:15px'>Sítio</b> <span style='color:#4f5a63'></span>", "Sítio "},
        {"sem nome", R"({"cns": "12", "imovel": "  "})", "Imóvel sem nome no Bloco", QStringList{"CNS 12"},
         "<b style='font-size:15px'>Imóvel sem nome no Bloco</b> <span style='color:#4f5a63'>CNS 12</span>",
         "Imóvel sem nome no Bloco CNS 12"},
        {"sem bloco", "{}", "Imóvel sem nome no Bloco", QStringList{},
         "<b style='font-size:15px'>Imóvel sem nome no Bloco</b> <span style='color:#4f5a63'></span>",
         "Imóvel sem nome no Bloco "},
        {"valores que não são texto contam como vazios", R"({"imovel": 7, "matricula": 23456, "cns": null})",
         "Imóvel sem nome no Bloco", QStringList{},
         "<b style='font-size:15px'>Imóvel sem nome no Bloco</b> <span style='color:#4f5a63'></span>",
         "Imóvel sem nome no Bloco "},
        {"marcação escapada no HTML, literal no texto",
         R"({"imovel": "Sítio <b>\"Santo\" & 'Cia'</b>", "municipioComarca": "<i>Itu</i> & Salto"})",
         "Sítio <b>\"Santo\" & 'Cia'</b>", QStringList{"<i>Itu</i> & Salto"},
         "<b style='font-size:15px'>Sítio &lt;b&gt;&quot;Santo&quot; &amp; 'Cia'&lt;/b&gt;</b> <span "
         "style='color:#4f5a63'>&lt;i&gt;Itu&lt;/i&gt; &amp; Salto</span>",
         "Sítio <b>\"Santo\" & 'Cia'</b> <i>Itu</i> & Salto"},
    };
    for (const auto& c : casos) {
        const CabecalhoDaConferencia cab = cabecalhoDaConferencia(objetoJson(c.bloco));
        // The stored name keeps its markup characters as typed. Escaping belongs to cabecalhoHtml
        // alone; doing it earlier would put &amp; into the plain text and escape it twice in the
        // HTML.
        EXPECT_EQ(cab.imovel, QString::fromUtf8(c.imovel)) << c.protege;
        EXPECT_EQ(cab.partes, c.partes) << c.protege;
        // The grey is an argument, so it has to reappear unchanged in the span's style.
        EXPECT_EQ(cabecalhoHtml(cab, "#4f5a63"), QString::fromUtf8(c.html)) << c.protege;
        // The blank after the name is written even when there are no parts, hence the expected
        // "Sítio " with a trailing space.
        EXPECT_EQ(cabecalhoTexto(cab), QString::fromUtf8(c.texto)) << c.protege;
    }
}

TEST(ParagrafosDoRelatorio, tituloComADataCabecalhoELinhas)
{
    std::vector<ItemConferencia> itens = {item("Documentos", EstadoDaConferencia::Falta),
                                          item("Área", EstadoDaConferencia::Info)};
    // Only the first item gets a detail, so the report shows both forms of a line, with and
    // without the dash.
    itens[0].detalhe = "vencida";
    CabecalhoDaConferencia cab;
    cab.imovel = "Sítio & \"Sol\"";
    cab.partes = QStringList{"CNS 1"};
    // The date is written day first: QDate(2025, 3, 5) becomes 05/03/2025. The header follows in
    // its plain form, with & and the quotes left as they are.
    QStringList esperado = {"Conferência antes do protocolo — 05/03/2025", "Sítio & \"Sol\" CNS 1"};
    // The body is taken from linhasDoRelatorio to prove that the paragraphs reuse it. The last
    // check then drops the title and the header with mid(2) and compares the body with literal
    // text, so that both sides cannot change together unnoticed.
    esperado += linhasDoRelatorio(itens);
    EXPECT_EQ(paragrafosDoRelatorio(cab, itens, QDate(2025, 3, 5)), esperado);
    EXPECT_EQ(esperado.mid(2), (QStringList{"", "DOCUMENTOS", "[FALTA] texto — vencida", "", "ÁREA", "[INFO] texto"}));
}

TEST(EntradaDoDesenho, oQueODesenhoGuarda)
{
    // A null drawing is a valid argument: it yields empty collections and the default of 30 days.
    const EntradaConferencia vazia = entradaDoDesenho(nullptr);
    EXPECT_TRUE(vazia.bloco.isEmpty());
    EXPECT_TRUE(vazia.proprietarios.isEmpty());
    EXPECT_TRUE(vazia.nomesPontos.isEmpty());
    EXPECT_EQ(vazia.validadeDias, 30);

    std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::amostra();
    desenho->definirDados("zelvarMais", QJsonObject{{"proprietarios", QJsonArray{1}}});
    // The points are neither sorted nor filtered: the nameless one keeps its place, and the one
    // with another last field is read as well.
    desenho->definirPontos({{"P-2", 1, 2, 0, "campo"}, {"", 0, 0, 0, "campo"}, {"P-1", 3, 4, 0, "outra"}});
    desenho->definirTextosDosCarimbos({"CARIMBO 1", "Área: 10 ha"});
    const EntradaConferencia e = entradaDoDesenho(desenho.get());
    EXPECT_EQ(e.bloco, desenho->lerBlocoDeIdentificacao());
    // Without this, the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(e.bloco.isEmpty());
    EXPECT_EQ(e.proprietarios, desenho->lerProprietarios());
    EXPECT_EQ(e.confrontantes, desenho->lerConfrontantes());
    EXPECT_EQ(e.checklist, desenho->lerChecklist());
    // The whole object stored under "zelvarMais" is carried over, not just selected keys.
    EXPECT_EQ(e.mais, (QJsonObject{{"proprietarios", QJsonArray{1}}}));
    EXPECT_EQ(e.carimbos, (QStringList{"CARIMBO 1", "Área: 10 ha"}));
    EXPECT_EQ(e.nomesPontos, (QStringList{"P-2", "", "P-1"}));
    EXPECT_TRUE(e.notas.empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
