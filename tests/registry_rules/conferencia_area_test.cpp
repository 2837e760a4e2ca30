/*
 * Pins the exact output lines of three parts of the check: the block's area against the deed and
 * the stamps, the neighbours along the segments, and the vertex codes of the SIGEF sheet. Small
 * builders fill in the fields that a group's lines share. The table loops turn a row into an
 * EntradaConferencia, run one group function through linhasDoGrupo and compare whole vectors, so a
 * missing, extra or reordered line fails too. Two tests look at single details instead.
 */
#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kArea = QStringLiteral("Área e perímetro");
const QString kTextoMatricula = QStringLiteral("Área da matrícula × área medida");
const QString kTextoCarimbos = QStringLiteral("Área igual no Bloco e nos carimbos");
// Follows the percentage on the Alerta lines of the deed comparison; the Ok lines end at the
// percentage.
const QString kExplicar = QStringLiteral(" — explicar no requerimento (retificação com anuência dos confrontantes)");

struct CasoArea
{
    const char* caso;
    // Null leaves the key out of the block, which is a different input from a text without a
    // number; both must come out as the same Falta line.
    const char* areaTotal;
    const char* areaMatricula;
    QStringList carimbos;
    std::vector<ItemConferencia> linhas;
};

// Builds a line of the deed comparison, which points to kRecon; the stamp line and the
// missing-area line point to kBloco.
ItemConferencia daMatricula(EstadoDaConferencia estado, const QString& detalhe)
{
    return {kArea, estado, kTextoMatricula, detalhe, QStringLiteral("Reconstituição..."), kRecon};
}

ItemConferencia dosCarimbos(EstadoDaConferencia estado, const QString& detalhe)
{
    return {kArea, estado, kTextoCarimbos, detalhe, QStringLiteral("Bloco..."), kBloco};
}

// Stamps are held to a tighter rule than the deed: against a block of 12,3456 ha, a stamp of
// 12,3460 ha is about 0.003% off, which the deed comparison would let pass, yet it gives Falta.
// Square metres are converted, 123.456,00 m² / 10000 = 12,3456 ha, but 123.456 m² is read as
// 123.456 square metres and listed as different. A stamp without a number is no mismatch and still
// counts among the 3.
TEST(ConferenciaArea, blocoContraMatriculaECarimbos)
{
    // The percentage is (measured - deed) / deed, with the deed printed first: (101 - 100) / 100 =
    // +1,00%. The limit is 0.005%: 100,004 ha is 0.004% off and Ok, while 100,006 ha is 0.006%
    // off, prints as +0,01% and gives Alerta. An unreadable deed area gives Info and still shows
    // the measured one. With an empty stamp list no stamp line is expected at all, not an Ok one.
    const CasoArea casos[] = {
        {"equal areas",
         "12,3456 ha",
         "12,3456 ha",
         {},
         {daMatricula(EstadoDaConferencia::Ok, "12,3456 ha × 12,3456 ha = +0,00%")}},
        {"measured 1% larger",
         "101 ha",
         "100 ha",
         {},
         {daMatricula(EstadoDaConferencia::Alerta, "100,0000 ha × 101,0000 ha = +1,00%" + kExplicar)}},
        {"measured 1% smaller: the minus comes with the number",
         "99 ha",
         "100 ha",
         {},
         {daMatricula(EstadoDaConferencia::Alerta, "100,0000 ha × 99,0000 ha = -1,00%" + kExplicar)}},
        {"below the tolerance of 0.005%",
         "100,004 ha",
         "100 ha",
         {},
         {daMatricula(EstadoDaConferencia::Ok, "100,0000 ha × 100,0040 ha = +0,00%")}},
        {"a hair smaller keeps the sign of the number",
         "99,999 ha",
         "100 ha",
         {},
         {daMatricula(EstadoDaConferencia::Ok, "100,0000 ha × 99,9990 ha = -0,00%")}},
        {"just above it",
         "100,006 ha",
         "100 ha",
         {},
         {daMatricula(EstadoDaConferencia::Alerta, "100,0000 ha × 100,0060 ha = +0,01%" + kExplicar)}},
        {"a deed in square metres",
         "12,3456 ha",
         "123.456,00 m²",
         {},
         {daMatricula(EstadoDaConferencia::Ok, "12,3456 ha × 12,3456 ha = +0,00%")}},
        {"deed not read",
         "12,3456 ha",
         "",
         {},
         {daMatricula(EstadoDaConferencia::Info, "área da matrícula não lida (Zelvar +) — medida: 12,3456 ha")}},
        {"deed area without a number",
         "12,3456 ha",
         "não consta",
         {},
         {daMatricula(EstadoDaConferencia::Info, "área da matrícula não lida (Zelvar +) — medida: 12,3456 ha")}},
        {"no block area: nothing else is looked at",
         nullptr,
         "100 ha",
         {"13 ha"},
         {{kArea, EstadoDaConferencia::Falta, "Área no Bloco de Identificação", "vazia", "Bloco...", kBloco}}},
        {"a block area without a number",
         "a definir",
         "",
         {},
         {{kArea, EstadoDaConferencia::Falta, "Área no Bloco de Identificação", "vazia", "Bloco...", kBloco}}},
        {"stamps equal, in hectares and square metres; one without number still counted",
         "12,3456 ha",
         "",
         {"ÁREA: 12,3456 ha", "ÁREA: 123.456,00 m²", "ESCALA GRÁFICA"},
         {daMatricula(EstadoDaConferencia::Info, "área da matrícula não lida (Zelvar +) — medida: 12,3456 ha"),
          dosCarimbos(EstadoDaConferencia::Ok, "12,3456 ha em 3 carimbo(s)")}},
        {"a stamp 4 square metres off, and one whose single point is the decimal point",
         "12,3456 ha",
         "",
         {"12,3460 ha", "12,3456 ha", "123.456 m²"},
         {daMatricula(EstadoDaConferencia::Info, "área da matrícula não lida (Zelvar +) — medida: 12,3456 ha"),
          dosCarimbos(EstadoDaConferencia::Falta, "carimbo com 12,3460 ha, 123.456 m² (bloco: 12,3456 ha)")}},
        {"a stamp holding %1 comes out as written",
         "12,3456 ha",
         "",
         {"ÁREA %1: 13 ha"},
         {daMatricula(EstadoDaConferencia::Info, "área da matrícula não lida (Zelvar +) — medida: 12,3456 ha"),
          dosCarimbos(EstadoDaConferencia::Falta, "carimbo com ÁREA %1: 13 ha (bloco: 12,3456 ha)")}},
    };
    for (const CasoArea& c : casos) {
        EntradaConferencia entrada;
        if (c.areaTotal)
            entrada.bloco.insert(QStringLiteral("areaTotal"), QString::fromUtf8(c.areaTotal));
        entrada.carimbos = c.carimbos;
        Cartao cartao;
        cartao.areaMatricula = QString::fromUtf8(c.areaMatricula);
        EXPECT_EQ(linhasDoGrupo(conferirArea, entrada, cartao), c.linhas) << c.caso;
    }
}

// A JSON number in areaTotal counts as no area, even though 12.5 matches the deed's 12,5 ha. The
// single line also shows that the deed is not compared once the block area is missing.
TEST(ConferenciaArea, areaDoBlocoQueNaoETextoEstaVazia)
{
    EntradaConferencia entrada;
    entrada.bloco = objetoJson(R"({"areaTotal": 12.5})");
    Cartao cartao;
    cartao.areaMatricula = QStringLiteral("12,5 ha");
    const std::vector<ItemConferencia> linhas = linhasDoGrupo(conferirArea, entrada, cartao);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].detalhe, QStringLiteral("vazia"));
}

// ------------------------------------------------------------ neighbours

const QString kConfr = QStringLiteral("Confrontantes");

ItemConferencia deConfrontantes(EstadoDaConferencia estado, const QString& texto, const QString& detalhe)
{
    return {kConfr, estado, texto, detalhe, QStringLiteral("Confrontantes..."), kConf};
}

// One text serves both outcomes: Ok carries the counts of segments and people, Falta the labels of
// the segments without a name.
ItemConferencia nomes(EstadoDaConferencia estado, const QString& detalhe)
{
    return deConfrontantes(estado, QStringLiteral("Nome do confrontante em cada trecho"), detalhe);
}

// Takes no state because the line appears just when some number is missing, and then as Alerta;
// otherwise the group leaves it out.
ItemConferencia numeros(const QString& detalhe)
{
    return deConfrontantes(EstadoDaConferencia::Alerta, QStringLiteral("Matrícula ou transcrição do confrontante"),
                           detalhe);
}

// The checklist entry Anuências decides: state 1 gives Ok, state 0 or no entry gives Falta, and
// state 2 gives no line.
ItemConferencia cartas(EstadoDaConferencia estado, const QString& detalhe)
{
    return {kConfr, estado, QStringLiteral("Cartas de anuência assinadas"), detalhe, QStringLiteral("Cartas..."), kAnu};
}

struct CasoConfrontantes
{
    const char* caso;
    const char* trechos;
    const char* checklist;
    std::vector<ItemConferencia> linhas;
};

// A segment without a name is listed by its two ends joined with a dash. A code wins over the
// vertex number, even an empty one: deCodigo "" with de 7 leaves nothing before the dash. An
// ateCodigo of 9 is not text, and without an ate nothing follows the dash either. With no codes,
// de 3 and ate 4 give 3–4.
TEST(ConferenciaConfrontantes, nomeENumeroDeCadaTrecho)
{
    const ItemConferencia pendentes = cartas(EstadoDaConferencia::Falta, "pendentes no Checklist");
    // Public ways count as segments but not as neighbours, and need no number. In the row of nine
    // segments, six are ways by name and Maria by divisaTipo 2, which leaves Rua and Rio: 9
    // segments, 2 neighbours. Case, accents, a trailing blank and a final full stop do not
    // separate names, so João da Silva stays one neighbour. imovelTipo 2 also frees a neighbour
    // from the number; type 1 does not.
    const CasoConfrontantes casos[] = {
        {"no segments, letters ready",
         "[]",
         R"([{"nome": "Anuências", "estado": 1}])",
         {deConfrontantes(EstadoDaConferencia::Falta, "Confrontantes cadastrados",
                          "nenhum trecho no Inserir Confrontantes"),
          cartas(EstadoDaConferencia::Ok, "prontas no Checklist")}},
        {"one neighbour on three segments, after a road",
         R"([{"nome": "Estrada Municipal", "deCodigo": "AAAA-M-1", "ateCodigo": "AAAA-M-2"},
             {"nome": "João da Silva", "imovelNumero": "123"},
             {"nome": "JOAO DA SILVA ", "imovelNumero": "123"},
             {"nome": "João da Silva.", "imovelNumero": "123"}])",
         R"([{"nome": "Anuências", "estado": 0}])",
         {nomes(EstadoDaConferencia::Ok, "4 trecho(s), 1 confrontante(s)"), pendentes}},
        {"public ways by kind or by name; the single words Rua and Rio are people",
         R"([{"nome": "Rodovia GO-010"}, {"nome": "Córrego Fundo"}, {"nome": "Ribeirão"},
             {"nome": "Avenida Brasil"}, {"nome": "Rua 7"}, {"nome": "Rio Vermelho"},
             {"nome": "Maria", "divisaTipo": 2},
             {"nome": "Rua"}, {"nome": "Rio"}])",
         "[]",
         {nomes(EstadoDaConferencia::Ok, "9 trecho(s), 2 confrontante(s)"), numeros("sem número: Rua, Rio"),
          pendentes}},
        {"a segment without name nor number is listed by its label twice",
         R"([{"nome": "", "deCodigo": "ABCD-M-0001", "ateCodigo": "ABCD-P-0002", "de": 1, "ate": 2},
             {"nome": "  ", "de": 3, "ate": 4, "imovelNumero": "55"}])",
         "[]",
         {nomes(EstadoDaConferencia::Falta, "sem nome: ABCD-M-0001–ABCD-P-0002, 3–4"),
          numeros("sem número: ABCD-M-0001–ABCD-P-0002"), pendentes}},
        {"an empty code is the code; a missing one gives the vertex number or nothing",
         R"([{"deCodigo": "", "de": 7, "ateCodigo": 9}])",
         "[]",
         {nomes(EstadoDaConferencia::Falta, "sem nome: –"), numeros("sem número: –"), pendentes}},
        {"a possession needs no number; a blank number is none",
         R"([{"nome": "Raimundo", "imovelTipo": 2}, {"nome": "Sebastião", "imovelNumero": "  "},
             {"nome": "Transcrição", "imovelTipo": 1}])",
         R"([{"nome": "Anuências", "estado": 2}])",
         {nomes(EstadoDaConferencia::Ok, "3 trecho(s), 3 confrontante(s)"),
          numeros("sem número: Sebastião, Transcrição")}},
        {"rows that are not objects are segments without anything",
         R"([5, "texto", {"nome": "Ana", "imovelNumero": "1"}])",
         "[]",
         {nomes(EstadoDaConferencia::Falta, "sem nome: –, –"), numeros("sem número: –, –"), pendentes}},
        {"a name holding %1",
         R"([{"nome": "%1 Souza", "de": 1, "ate": 2}])",
         "[]",
         {nomes(EstadoDaConferencia::Ok, "1 trecho(s), 1 confrontante(s)"), numeros("sem número: %1 Souza"),
          pendentes}},
    };
    for (const CasoConfrontantes& c : casos) {
        EntradaConferencia entrada;
        entrada.confrontantes = arrayJson(c.trechos);
        entrada.checklist = arrayJson(c.checklist);
        EXPECT_EQ(linhasDoGrupo(conferirConfrontantes, entrada), c.linhas) << c.caso;
    }
}

// Neighbours are counted as people, not names: the one matcher of people
// tells two men of one name apart by their CPF, RG or birth date, and keeps
// one man along several segments one. Possessions, so that no deed number
// is asked for.
TEST(ConferenciaConfrontantes, contaPessoasNaoNomes)
{
    // CPF and RG match by their digits, so 529.982.247-25 equals 52998224725 and 11.111 equals
    // 11111. Differing values split a name: two Beneditos plus Ana, Carla and Davi make 5. A
    // record with the name alone joins an existing namesake, so José with one CPF, José with none
    // and José with another make 2. From the list "Ana Lima; Rui Lima" the first holder is taken
    // and matches the plain Ana Lima.
    const struct
    {
        const char* caso;
        const char* trechos;
        int pessoas;
    } casos[] = {
        {"five neighbours, two of one name each with his CPF",
         R"([{"nome": "Benedito Alves Prado", "cpf": "529.982.247-25"}, {"nome": "Ana Lima"},
             {"nome": "BENEDITO ALVES PRADO", "cpf": "39053344705"}, {"nome": "Carla Dias"}, {"nome": "Davi Reis"}])",
         5},
        {"father and son of one name, each his RG",
         R"([{"nome": "José Prado", "rg": "11.111"}, {"nome": "José Prado", "rg": "22.222"}])", 2},
        {"two birth dates are two people",
         R"([{"nome": "José Prado", "nascimento": "01/02/1960"}, {"nome": "José Prado", "nascimento": "1990-05-06"}])",
         2},
        {"one man along three segments, written alike, no number",
         R"([{"nome": "José Prado"}, {"nome": "JOSE PRADO"}, {"nome": "José  Prado."}])", 1},
        {"one man by his CPF, his name written two ways",
         R"([{"nome": "Benedito Alves Prado", "cpf": "529.982.247-25"},
             {"nome": "Benedito A. Prado", "cpf": "52998224725"}])",
         1},
        {"one man by name and RG, the second segment without his CPF",
         R"([{"nome": "José Prado", "rg": "11.111", "cpf": "529.982.247-25"}, {"nome": "José Prado", "rg": "11111"}])",
         1},
        {"a namesake with nothing to tell is one of the two, not a third",
         R"([{"nome": "José Prado", "cpf": "529.982.247-25"}, {"nome": "José Prado"},
             {"nome": "José Prado", "cpf": "39053344705"}])",
         2},
        {"one holder's list: its first holder",
         R"([{"nome": "Ana Lima; Rui Lima", "cpf": "529.982.247-25; 39053344705"}, {"nome": "Ana Lima"}])", 1},
    };
    for (const auto& c : casos) {
        QJsonArray trechos = arrayJson(c.trechos);
        for (qsizetype i = 0; i < trechos.size(); ++i) {
            // toObject returns a copy, so the changed segment has to be stored back below, or the
            // added type would be lost.
            QJsonObject t = trechos[i].toObject();
            t.insert("imovelTipo", 2);
            trechos[i] = t;
        }
        EntradaConferencia entrada;
        entrada.confrontantes = trechos;
        const std::vector<ItemConferencia> linhas = linhasDoGrupo(conferirConfrontantes, entrada);
        ASSERT_FALSE(linhas.empty()) << c.caso;
        // Looks at the name line alone, which comes first. The segment count is taken from the
        // array, so a row states just the people.
        EXPECT_EQ(linhas[0].detalhe,
                  QStringLiteral("%1 trecho(s), %2 confrontante(s)").arg(trechos.size()).arg(c.pessoas))
            << c.caso;
    }
}

// ------------------------------------------------------------ SIGEF sheet

const QString kSigef = QStringLiteral("Planilha SIGEF");

ItemConferencia deCodigos(EstadoDaConferencia estado, const QString& texto, const QString& detalhe)
{
    return {kSigef, estado, texto, detalhe, QStringLiteral("Controle de Pontuação..."), kCtrl};
}

// Expected after the code line whatever the points are, even with none: a reminder with fixed
// text, not a result computed from the input.
const ItemConferencia kSobreposicao{kSigef,
                                    EstadoDaConferencia::Info,
                                    QStringLiteral("Sobreposição com SIGEF e SNCI"),
                                    QStringLiteral("confira as bases em volta do imóvel antes de enviar"),
                                    QStringLiteral("Importar Bases..."),
                                    kBases};

struct CasoSigef
{
    const char* caso;
    QStringList pontos;
    ItemConferencia primeira;
};

TEST(ConferenciaPlanilhaSigef, codigosDeVerticeSemRepeticao)
{
    const QString semRepeticao = QStringLiteral("Códigos de vértice sem repetição");
    const ItemConferencia nenhum = deCodigos(EstadoDaConferencia::Alerta, "Vértices com código SIGEF",
                                             "nenhum ponto com código (XXXX-M-123) — rode a Pontuação Automática");
    // A code is four characters, a dash, M, P or V, a dash and digits up to the end; other names
    // are ignored. Codes are compared trimmed and without regard to case, so abcd-m-0001 repeats
    // ABCD-M-0001. ZZZZ-V-1 occurs three times but is listed once, after AAAA-M-2, although it
    // comes first in the input. Without repetition the codes are counted: four points with BASE-01
    // among them give 3.
    const CasoSigef casos[] = {
        {"no points", {}, nenhum},
        {"names that are no codes", {"ABCD-X-1", "ABC-M-1", "BASE-01", "ABCD-M-", "ABCDE-M-1", "ABCD-M-1a"}, nenhum},
        {"codes with blanks and lower case are the same code",
         {"abcd-m-0001", " ABCD-M-0001 ", "ABCD-P-0002"},
         deCodigos(EstadoDaConferencia::Falta, semRepeticao, "repetidos: ABCD-M-0001")},
        {"repeated codes each once, in text order",
         {"ZZZZ-V-1", "AAAA-M-2", "ZZZZ-V-1", "AAAA-M-2", "ZZZZ-V-1", "9ABC-P-3"},
         deCodigos(EstadoDaConferencia::Falta, semRepeticao, "repetidos: AAAA-M-2, ZZZZ-V-1")},
        {"distinct codes among other points",
         {"ABCD-M-0001", "ABCD-P-0002", "BASE-01", "abcd-v-3"},
         deCodigos(EstadoDaConferencia::Ok, semRepeticao, "3 vértice(s) com código")},
    };
    for (const CasoSigef& c : casos) {
        EntradaConferencia entrada;
        entrada.nomesPontos = c.pontos;
        // The parentheses around the vector are needed: the preprocessor would take the comma
        // inside the braces for a separator of macro arguments.
        EXPECT_EQ(linhasDoGrupo(conferirPlanilhaSigef, entrada),
                  (std::vector<ItemConferencia>{c.primeira, kSobreposicao}))
            << c.caso;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
