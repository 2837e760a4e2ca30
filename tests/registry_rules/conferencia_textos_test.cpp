/*
 * Runs two groups of checks, the texts of the pieces and the earlier requirements, and compares
 * the complete list of items each one yields. The first sets the identification block against what
 * was read from the deed and against the checklist. The second counts requirements in stored notes
 * that match the block's office, comarca or state. Both go through linhasDoGrupo with an input
 * filled only as far as the case needs, so no unrelated item appears. Small builders supply the
 * fields that stay the same in each expected item.
 */
#include <gtest/gtest.h>

#include "ApoioConferencia.h"
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kTextos = QStringLiteral("Textos das peças");

// Items about the block share the group, the button and the menu path; state, text and detail are
// what a case has to spell out.
ItemConferencia doBloco(EstadoDaConferencia estado, const QString& texto, const QString& detalhe)
{
    return {kTextos, estado, texto, detalhe, QStringLiteral("Bloco..."), kBloco};
}

// A pending piece is an Alerta whose detail does not depend on the piece, and it leads to the
// checklist instead of the block.
ItemConferencia pendente(const QString& peca)
{
    return {kTextos, EstadoDaConferencia::Alerta, peca, "pendente no Checklist", "Checklist...", kCheck};
}

// What the wizard read from the deed.
struct Lido
{
    // Cases may leave the braces empty; every pointer is then null, which stands for a deed that
    // was not read.
    const char* denominacao;
    const char* matricula;
    const char* cns;
    const char* municipio;
};

struct CasoTextos
{
    const char* caso;
    const char* bloco;
    Lido lido;
    // The items expected, in the order the check emits them; an empty list means the check stays
    // silent.
    std::vector<ItemConferencia> linhas;
};

// Completeness is tested first. The CNS is not among the required fields: the second case lacks it
// and its detail does not list it. A deed fact that is empty is not compared. Agreement on the
// name gives an Ok item, while agreement on number, CNS or municipality gives none. A different
// matrícula number is a Falta, the other differences are an Alerta.
TEST(ConferenciaTextos, blocoContraAMatriculaLida)
{
    const char* completo =
        R"({"imovel": "Fazenda Boa Vista", "matricula": "1.234", "cns": "02.547-8", "municipioComarca": "Campo Alegre/GO"})";
    // Comparison ignores the way of writing: "1.234" equals "Nº 1234", "02.547-8" equals "025478",
    // and the name ignores case. The %1 and %2 case matters because successive QString::arg calls
    // scan text already inserted: once "Sítio %2" is in place, the next value would replace its %2
    // too. Messages must take all their values in one step.
    const CasoTextos casos[] = {
        {"block missing the property and the municipality",
         R"({"matricula": "1.234", "imovel": "  ", "cns": "025478"})",
         {},
         {doBloco(EstadoDaConferencia::Falta, "Bloco de Identificação completo", "falta: imóvel, município/comarca")}},
        {"no block at all; a number is no text",
         R"({"matricula": 1234})",
         {},
         {doBloco(EstadoDaConferencia::Falta, "Bloco de Identificação completo",
                  "falta: imóvel, matrícula, município/comarca")}},
        {"deed not read yet: nothing to compare", completo, {}, {}},
        {"the same facts written otherwise",
         completo,
         {"FAZENDA BOA VISTA", "Nº 1234", "025478", "Campo Alegre"},
         {doBloco(EstadoDaConferencia::Ok, "Denominação igual à da matrícula", "Fazenda Boa Vista")}},
        {"a municipality contained in the block's is enough", completo, {"", "", "", "Alegre"}, {}},
        {"every fact differs",
         completo,
         {"Fazenda Boa Vista II", "1235", "025479", "Goiânia"},
         {doBloco(EstadoDaConferencia::Alerta, "Denominação igual à da matrícula",
                  "\"Fazenda Boa Vista\" no bloco × \"Fazenda Boa Vista II\" na matrícula"),
          doBloco(EstadoDaConferencia::Falta, "Nº da matrícula igual em todas as peças",
                  "bloco 1.234 × matrícula lida 1235"),
          doBloco(EstadoDaConferencia::Alerta, "CNS do cartório", "bloco 02.547-8 × matrícula 025479"),
          doBloco(EstadoDaConferencia::Alerta, "Município igual ao da matrícula",
                  "\"Campo Alegre/GO\" no bloco × \"Goiânia\" na matrícula")}},
        {"values holding %1 and %2 come out as written",
         R"({"imovel": "Sítio %2", "matricula": "12", "municipioComarca": "Itu %1"})",
         {"Sítio %1", "13 %1", "", "Salto %2"},
         {doBloco(EstadoDaConferencia::Alerta, "Denominação igual à da matrícula",
                  "\"Sítio %2\" no bloco × \"Sítio %1\" na matrícula"),
          doBloco(EstadoDaConferencia::Falta, "Nº da matrícula igual em todas as peças",
                  "bloco 12 × matrícula lida 13 %1"),
          doBloco(EstadoDaConferencia::Alerta, "Município igual ao da matrícula",
                  "\"Itu %1\" no bloco × \"Salto %2\" na matrícula")}},
    };
    for (const CasoTextos& c : casos) {
        // A new input for each case keeps the checklist empty, so no pending pieces mix into the
        // expected list.
        EntradaConferencia entrada;
        entrada.bloco = objetoJson(c.bloco);
        Cartao cartao;
        // A null pointer becomes empty text, the same value as "" in the cases that give only some
        // of the facts.
        cartao.denominacao = QString::fromUtf8(c.lido.denominacao ? c.lido.denominacao : "");
        cartao.matricula = QString::fromUtf8(c.lido.matricula ? c.lido.matricula : "");
        cartao.cns = QString::fromUtf8(c.lido.cns ? c.lido.cns : "");
        cartao.municipio = QString::fromUtf8(c.lido.municipio ? c.lido.municipio : "");
        EXPECT_EQ(linhasDoGrupo(conferirTextosDasPecas, entrada, cartao), c.linhas) << c.caso;
    }
}

TEST(ConferenciaTextos, pecasSigefPendentesNoChecklist)
{
    EntradaConferencia entrada;
    // The block has all its required fields and no deed is passed, so any item that comes out is
    // due to the checklist.
    entrada.bloco = objetoJson(R"({"imovel": "Sítio", "matricula": "1", "municipioComarca": "Itu"})");
    entrada.checklist = arrayJson(R"([{"nome": "Requerimento", "estado": 1}, {"nome": "Mapa SIGEF", "estado": 0},
                                      {"nome": "Memorial SIGEF", "estado": 2}])");
    // Only state 0 counts as pending; 1 and 2 yield nothing. ART/TRT is not in this checklist at
    // all, and a missing piece is not reported either.
    EXPECT_EQ(linhasDoGrupo(conferirTextosDasPecas, entrada), (std::vector<ItemConferencia>{pendente("Mapa SIGEF")}));

    // Each piece pending, found by the beginning of its name, in the fixed order.
    entrada.checklist = arrayJson(R"([{"nome": "ART/TRT do responsável", "estado": 0},
                                      {"nome": "memorial sigef", "estado": 0},
                                      {"nome": "Mapa SIGEF", "estado": 0}, {"nome": "Requerimento", "estado": 0}])");
    // The checklist has the pieces in another order and writes "memorial sigef" in lower case and
    // ART/TRT with a longer name. The result uses the check's own order and its own names.
    EXPECT_EQ(linhasDoGrupo(conferirTextosDasPecas, entrada),
              (std::vector<ItemConferencia>{pendente("Requerimento"), pendente("Mapa SIGEF"),
                                            pendente("Memorial SIGEF"), pendente("ART/TRT")}));
}

} // namespace

// --------------------------------------------------- earlier requirements

namespace {

const QString kExig = QStringLiteral("Exigências do cartório");

// Earlier requirements are only information, so the state is Info in every case. The detail holds
// one example of what was asked.
ItemConferencia jaPedido(const QString& texto, const QString& exemplo)
{
    return {kExig, EstadoDaConferencia::Info, texto, exemplo, "Exigências...", kNotas};
}

// Builds a note from the three fields that decide whether it applies to a block, plus its
// requirements as pairs of category and text.
NotaDevolutiva nota(const char* cns, const char* comarca, const char* uf,
                    std::initializer_list<std::pair<CategoriaExig, QString>> exigencias)
{
    NotaDevolutiva n;
    n.cns = QString::fromUtf8(cns);
    n.comarca = QString::fromUtf8(comarca);
    n.uf = QString::fromUtf8(uf);
    for (const auto& [categoria, texto] : exigencias) {
        Exigencia e;
        e.categoria = categoria;
        e.texto = texto;
        n.exigencias.push_back(e);
    }
    return n;
}

// Passes only the block and the notes, leaving the deed and the checklist empty.
std::vector<ItemConferencia> exigenciasDoBloco(const char* bloco, const std::vector<NotaDevolutiva>& notas)
{
    EntradaConferencia entrada;
    entrada.bloco = objetoJson(bloco);
    entrada.notas = notas;
    return linhasDoGrupo(conferirExigencias, entrada);
}

TEST(ConferenciaExigencias, asQuatroMaisPedidas)
{
    using C = CategoriaExig;
    // Six categories, asked 6, 5, 4, 3, 2 and 1 times by this office.
    NotaDevolutiva muitas = nota("02.547-8", "", "", {});
    // Listed out of order, so that the expected order can only come from the counts. The
    // categories asked twice and once fall outside the four that are shown.
    const std::pair<C, int> vezes[] = {{C::Outra, 1},        {C::Anuencia, 6},        {C::Retificacao, 2},
                                       {C::CorrecaoPeca, 5}, {C::CertidoesImovel, 4}, {C::DocumentoFaltando, 3}};
    for (const auto& [categoria, n] : vezes) {
        for (int i = 0; i < n; ++i) {
            Exigencia e;
            e.categoria = categoria;
            // The text carries the category's number and a running index, which makes visible
            // whose example is shown and that it is the first: "pedido 4 de 0" is the first of the
            // six for Anuencia.
            e.texto = QStringLiteral("pedido %1 de %2").arg(int(categoria)).arg(i);
            muitas.exigencias.push_back(e);
        }
    }
    // The block has only a CNS, written without the punctuation used in the note, and that is
    // enough to find the office's notes.
    EXPECT_EQ(exigenciasDoBloco(R"({"cns": "025478"})", {muitas}),
              (std::vector<ItemConferencia>{
                  jaPedido("Já pedido por este cartório: Anuência ou assinatura (6×)", "pedido 4 de 0"),
                  jaPedido("Já pedido por este cartório: Correção no memorial ou na planta (5×)", "pedido 3 de 0"),
                  jaPedido("Já pedido por este cartório: CCIR, ITR e certidões (4×)", "pedido 5 de 0"),
                  jaPedido("Já pedido por este cartório: Documento faltando (3×)", "pedido 0 de 0"),
              }));
}

TEST(ConferenciaExigencias, ondeFoiPedidoEExemploCurto)
{
    using C = CategoriaExig;
    const QString exemplo95 = QStringLiteral(
        "apresentar a certidão de inteiro teor da matrícula do imóvel rural, com a descrição atualizada.");
    // The cut examples below depend on this length, so the test stops here if the sentence is ever
    // edited.
    ASSERT_EQ(exemplo95.size(), 95);
    const QString exemplo90 = exemplo95.left(90);
    // For a block in Itu, SP, the first note matches by comarca and the second, without a comarca,
    // by state. The third has the right comarca name in another state and the fourth matches
    // nothing. The two long texts lie on either side of the limit: 95 characters are cut, exactly
    // 90 are not.
    const std::vector<NotaDevolutiva> notas{
        nota("111", "Itu", "SP", {{C::Anuencia, "juntar   anuência\n do vizinho %1"}}),
        nota("222", "", "SP", {{C::DivergenciaArea, exemplo95}, {C::Retificacao, exemplo90}}),
        nota("333", "Itu", "MG", {{C::Outra, "outra comarca de mesmo nome"}}),
        nota("444", "Salto", "RJ", {{C::Outra, "outro estado"}}),
    };
    // The ellipsis counts towards the limit: 89 characters plus one make 90.
    const QString cortado = exemplo95.left(89) + QStringLiteral("…");
    // "Itu - SP" reaches the notes kept for the comarca "Itu"; equal counts
    // come in category order.
    EXPECT_EQ(exigenciasDoBloco(R"({"cns": "025478", "municipioComarca": "Itu - SP", "estado": "SP"})", notas),
              (std::vector<ItemConferencia>{
                  jaPedido("Já pedido no estado: Divergência de área (1×)", cortado),
                  jaPedido("Já pedido na comarca: Anuência ou assinatura (1×)", "juntar anuência do vizinho %1"),
                  jaPedido("Já pedido no estado: Retificação (1×)", exemplo90),
              }));
    // The same three items are found without a CNS, with a slash as separator, extra blanks and
    // the state in lower case.
    EXPECT_EQ(exigenciasDoBloco(R"({"municipioComarca": " Itu / SP", "estado": "sp"})", notas).size(), 3u);
    // The state comes from the "estado" field, not from the end of the municipality's text: the SP
    // notes do not apply although the text says "Salto/SP". The note for Salto is from RJ, so the
    // comarca's name alone does not match either. The MG note is left out because it would match
    // by state.
    EXPECT_TRUE(exigenciasDoBloco(R"({"cns": "025478", "municipioComarca": "Salto/SP", "estado": "MG"})",
                                  {notas[0], notas[1], notas[3]})
                    .empty());
    // Empty fields match nothing, not even the note whose comarca is empty too.
    EXPECT_TRUE(exigenciasDoBloco("{}", notas).empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
