/*
 * Exercises the small text rules the checks rest on: reading an area from free text, finding a
 * document's state in the checklist, writing numbers with Brazilian separators, and laying out the
 * report's lines. A last test pins the menu paths that items point to. The tests share no state,
 * and most run a table of cases through one function. The helper linha builds report items whose
 * button and path are fixed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The text as someone would type it, and the area expected from it in hectares.
struct Area
{
    const char* texto;
    double hectares;
};

// The unit and the separators are settled independently. When point and comma both occur, the last
// one is the decimal mark, so "1,234.5" and "1.234,5" both give 1234.5. Several points are
// thousands: "1.234.567 m2" is 1234567 / 10000 = 123.4567. The number taken is the first one in
// the text, so "217,8471 ha (2.178.471,06 m²)" gives 217.8471 / 10000 = 0.02178471. Text without a
// readable number gives 0, the same as a true zero area.
TEST(HectaresDoTexto, leAreasComoOsEngenheirosEscrevem)
{
    const Area casos[] = {
        {"12,3456 ha", 12.3456},
        {"123.456,78 m²", 12.345678},
        {"Área: 5 ha", 5},
        {"1.234", 1.234}, // a single point is the decimal point
        {"1.234.567 m2", 123.4567},
        {"1,234.5", 1234.5},
        {"1.234,5", 1234.5},
        {"0,5", 0.5},
        {"  5 METROS QUADRADOS ", 0.0005},
        {"2.500 M²", 0.00025}, // "M²" in capitals is square metres too, the single point decimal
        {"Área: 217,8471 ha (2.178.471,06 m²)", 0.02178471}, // square metres named anywhere win
        {"12,5 ha (125.000 m²)", 0.00125},
        {"", 0},
        {"   ", 0},
        {"sem área", 0},
        {"ha", 0},
        {"1,234,567 m²", 0}, // several commas without a point no longer convert
    };
    // Converting from square metres divides, and the result may differ from the literal in its
    // last bits. The tolerance lets that through and is still far below the smallest non-zero area
    // in the table, 0.00025.
    for (const Area& c : casos)
        EXPECT_NEAR(hectaresDoTexto(QString::fromUtf8(c.texto)), c.hectares, 1e-12) << c.texto;
}

struct Checklist
{
    const char* caso;
    const char* itens;
    QStringList nomes;
    // The state as stored in the checklist, or -1 when no item matches. The two must stay distinct
    // because 0 is itself a state.
    int estado;
};

// The search goes through the items first and tries the names on each, so the list's order
// decides. The match is one-sided: the item's name must begin with the wanted name, which lets
// "CCIR 2024" answer for "CCIR" but not "CCI". Both names are simplified before comparing. A
// matching item with an unreadable state still ends the search, with 0.
TEST(EstadoNoChecklist, oPrimeiroItemQueCasaDecide)
{
    const Checklist casos[] = {
        {"a name begins with the wanted one", R"([{"nome": "CCIR 2024", "estado": 1}])", {"CCIR"}, 1},
        {"a shorter name does not match", R"([{"nome": "CCI", "estado": 1}])", {"CCIR"}, -1},
        {"empty checklist", "[]", {"CCIR"}, -1},
        {"no item matches", R"([{"nome": "CAR", "estado": 1}])", {"CCIR", "ITR"}, -1},
        {"the first of two matching items",
         R"([{"nome": "CCIR", "estado": 2}, {"nome": "CCIR 2024", "estado": 1}])",
         {"CCIR"},
         2},
        {"the checklist's order, not the names'",
         R"([{"nome": "ITR", "estado": 0}, {"nome": "CCIR", "estado": 1}])",
         {"CCIR", "ITR"},
         0},
        {"accents, case and punctuation do not matter", R"([{"nome": "anuencias.", "estado": 1}])", {"Anuências"}, 1},
        {"the other way round too", R"([{"nome": "MATRÍCULA", "estado": 1}])", {"Matricula"}, 1},
        {"a state that is no number reads 0", R"([{"nome": "CAR", "estado": "1"}])", {"CAR"}, 0},
        {"a missing state reads 0", R"([{"nome": "CAR"}])", {"CAR"}, 0},
        {"the host's own states come back as they are", R"([{"nome": "CAR", "estado": 7}])", {"CAR"}, 7},
        {"items that are not objects are passed over", R"([3, "CAR", {"nome": "CAR", "estado": 1}])", {"CAR"}, 1},
    };
    for (const Checklist& c : casos)
        EXPECT_EQ(estadoNoChecklist(arrayJson(c.itens), c.nomes), c.estado) << c.caso;
}

// A value, the number of decimals asked for, and the text expected.
struct Numero
{
    double valor;
    int casas;
    const char* texto;
};

// The value is rounded, not cut: -0.456 with two decimals is "-0,46". Missing decimals are filled
// with zeros, and with none asked for there is no comma at all, as in "100".
TEST(Br, numerosEscritosComoNoBrasil)
{
    const Numero casos[] = {
        {1234.5, 4, "1.234,5000"}, {-0.456, 2, "-0,46"}, {0, 2, "0,00"},   {1234567.891, 2, "1.234.567,89"},
        {12.3456, 4, "12,3456"},   {100, 0, "100"},      {-1, 2, "-1,00"},
    };
    for (const Numero& c : casos)
        EXPECT_EQ(br(c.valor, c.casas), QString::fromUtf8(c.texto)) << c.valor;
}

// Button and path hold fixed values because the report does not print them; only group, state,
// text and detail reach its lines.
ItemConferencia linha(const char* grupo, EstadoDaConferencia estado, const char* texto, const char* detalhe = "")
{
    return {QString::fromUtf8(grupo),   estado, QString::fromUtf8(texto), QString::fromUtf8(detalhe),
            QStringLiteral("Botão..."), kCheck};
}

// An empty line comes before every header, even the first, and the header is the group in
// capitals. The second item has the same group, so it adds neither.
TEST(LinhasDoRelatorio, exemploDoRelatorio)
{
    const std::vector<ItemConferencia> itens{
        {QStringLiteral("Documentos"), EstadoDaConferencia::Falta, QStringLiteral("CCIR do exercício atual"),
         QStringLiteral("pendente no Checklist"), QStringLiteral("Checklist..."), kCheck},
        {QStringLiteral("Documentos"), EstadoDaConferencia::Ok, QStringLiteral("Recibo do CAR"),
         QStringLiteral("pronto no Checklist"), QStringLiteral("Checklist..."), kCheck},
    };
    const QStringList esperado{QString(), QStringLiteral("DOCUMENTOS"),
                               QStringLiteral("[FALTA] CCIR do exercício atual — pendente no Checklist"),
                               QStringLiteral("[OK] Recibo do CAR — pronto no Checklist")};
    EXPECT_EQ(linhasDoRelatorio(itens), esperado);
}

TEST(LinhasDoRelatorio, cabecalhoACadaTrocaDeGrupo)
{
    // No items means no lines at all, not a lone blank or header.
    EXPECT_TRUE(linhasDoRelatorio({}).isEmpty());

    // The first group returns after another one and gets its blank line and header again, because
    // items are kept in their order and not gathered by group. An empty detail also drops the
    // dash. The tag is not always the state's name: Alerta prints as [CONFERIR].
    const QStringList tresGrupos = linhasDoRelatorio({linha("Área e perímetro", EstadoDaConferencia::Alerta, "A1", "d"),
                                                      linha("Área e perímetro", EstadoDaConferencia::Info, "A2"),
                                                      linha("Confrontantes", EstadoDaConferencia::Info, "B1", "d"),
                                                      linha("Área e perímetro", EstadoDaConferencia::Ok, "A3")});
    const QStringList esperado{QString(),
                               QStringLiteral("ÁREA E PERÍMETRO"),
                               QStringLiteral("[CONFERIR] A1 — d"),
                               QStringLiteral("[INFO] A2"),
                               QString(),
                               QStringLiteral("CONFRONTANTES"),
                               QStringLiteral("[INFO] B1 — d"),
                               QString(),
                               QStringLiteral("ÁREA E PERÍMETRO"),
                               QStringLiteral("[OK] A3")};
    EXPECT_EQ(tresGrupos, esperado);
}

// Groups are compared as stored, before the capitals are applied for printing. Comparing the
// printed form would merge these two items under one header.
TEST(LinhasDoRelatorio, grupoComparadoExatamente)
{
    // "documentos" is another group than "Documentos", though both print the same header.
    const QStringList relatorio = linhasDoRelatorio(
        {linha("Documentos", EstadoDaConferencia::Ok, "a"), linha("documentos", EstadoDaConferencia::Ok, "b")});
    EXPECT_EQ(relatorio, (QStringList{QString(), "DOCUMENTOS", "[OK] a", QString(), "DOCUMENTOS", "[OK] b"}));
}

TEST(CaminhosDoMenu, caminhosDoHostEDoModulo)
{
    // The constants are compared by position with the literals below, so a path added here needs
    // its text at the same place there.
    const QStringList caminhos{kProp, kConf, kBloco, kCheck, kBanco, kRecon, kAnu, kCtrl, kBases, kNotas};
    const QStringList esperados{
        QStringLiteral("Georreferenciamento › Inserir Proprietários"),
        QStringLiteral("Georreferenciamento › Inserir Confrontantes"),
        QStringLiteral("Ferramentas › Bloco de Identificação"),
        QStringLiteral("Georreferenciamento › Checklist Peças Técnicas"),
        QStringLiteral("Zelvar › Banco de Documentos"),
        QStringLiteral("Zelvar › Reconstituição da Matrícula"),
        QStringLiteral("Georreferenciamento › Gerar Anuências"),
        QStringLiteral("Georreferenciamento › Controle de Pontuação"),
        QStringLiteral("Importar/Exportar › Importar Bases"),
        QStringLiteral("Zelvar › Exigências por Cartório"),
    };
    // The literals are repeated on purpose: a constant edited by accident, even by one accent,
    // fails here.
    EXPECT_EQ(caminhos, esperados);
    // The separator is a blank, U+203A and a blank: the form the menu bridge resolves.
    for (const QString& c : caminhos)
        EXPECT_TRUE(c.contains(QString::fromUtf16(u" \u203A "))) << c.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
