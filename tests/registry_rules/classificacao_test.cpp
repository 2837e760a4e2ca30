/*
 * Checks the text rules for return notes: separarExigencias splits a note into its requirements,
 * classificar gives each one a category, a responsible party and a piece, and sugestaoLocal picks
 * a ready-made advice. The result of each step can feed the next, and one test chains the first
 * two on a realistic note. All three depend on precedence, so the tables hold many texts that
 * satisfy more than one rule and pin which rule wins. Most tests walk a table and print the case
 * on failure, so a new rule is covered by adding a row.
 */
#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A note as offices write them: letterhead, greeting, numbered items with
// their own punctuation, a wrapped line, a sub-item and a blank line.
const char kNotaItapetininga[] = "OFICIAL DE REGISTRO DE IMÓVEIS DA COMARCA DE ITAPETININGA - SP\n"
                                 "NOTA DEVOLUTIVA\n"
                                 "Prenotação nº 187.452 de 12/03/2024\n"
                                 "Prezado(a) Senhor(a),\n"
                                 "Examinado o título, formulamos as seguintes exigências:\n"
                                 "1) Apresentar CCIR 2023/2024 quitado,\n"
                                 "   acompanhado do comprovante de pagamento.\n"
                                 "2. Juntar anuência do confrontante José Pereira com firma reconhecida.\n"
                                 "3- Corrigir o memorial descritivo:\n"
                                 "1.1 o azimute do vértice V-05 diverge da planta;\n"
                                 "\n"
                                 "o perímetro não fecha.\n"
                                 "4º Recolher emolumentos complementares.\n"
                                 "\n"
                                 "Itapetininga, 12 de março de 2024.\n";

// One row of the splitting table: caso is printed on failure, texto is the raw UTF-8 note, and
// esperado lists the items in order, empty when the note yields none.
struct Separacao
{
    const char* caso;
    const char* texto;
    QStringList esperado;
};

// As soon as one marker is found, the text before it is dropped and each unmarked line joins the
// item above it. With no marker at all, blank lines separate the items and nothing is dropped, not
// even a greeting. Runs of blanks shrink to one in both modes.
TEST(SepararExigencias, itensDeNotasReais)
{
    // A marker needs a line start, one or two digits, a letter, a bullet or the word item, then a
    // blank and some text. That is why "1.1 o azimute" stays inside item 3 of the long note: after
    // "1." comes a digit, not a blank. The blank line that follows does not close the item either,
    // since blank lines separate items only when the note has no markers.
    const Separacao casos[] = {
        {"the heading and the greeting go, a continuation line joins its item",
         "NOTA DEVOLUTIVA\nPrezados,\n1) Apresentar CCIR\natualizado.\n2) Juntar anuência",
         {"Apresentar CCIR atualizado.", "Juntar anuência"}},
        {"numbered items of every punctuation, a sub-item and a blank line stay in their item",
         kNotaItapetininga,
         {"Apresentar CCIR 2023/2024 quitado, acompanhado do comprovante de pagamento.",
          "Juntar anuência do confrontante José Pereira com firma reconhecida.",
          "Corrigir o memorial descritivo: 1.1 o azimute do vértice V-05 diverge da planta; o perímetro não fecha.",
          // the closing line has no marker of its own: it joins the last item
          "Recolher emolumentos complementares. Itapetininga, 12 de março de 2024."}},
        {"letters, bullets and the word item",
         "Exigências:\n"
         "a) Apresentar certidão de casamento;\n"
         "B) Juntar procuração;\n"
         "• Corrigir a planta;\n"
         "* Apresentar ART;\n"
         "- Recolher custas;\n"
         "item 3: Retificar a área;\n"
         "Item 4 - Apresentar CND;\n"
         "ITEM 5 Juntar ITR.",
         {"Apresentar certidão de casamento;", "Juntar procuração;", "Corrigir a planta;", "Apresentar ART;",
          "Recolher custas;", "Retificar a área;", "Apresentar CND;", "Juntar ITR."}},
        {"en dash, ordinal marks, two digits and blanks before the punctuation",
         "1– Apresentar CCIR\n2ª Juntar ITR\n10 ) Corrigir a planta\n11 . Juntar RG",
         {"Apresentar CCIR", "Juntar ITR", "Corrigir a planta", "Juntar RG"}},
        {"three digits are no marker", "1) Apresentar CCIR\n123. Juntar ITR", {"Apresentar CCIR 123. Juntar ITR"}},
        {"Windows line ends", "1) Apresentar CCIR\r\n2) Juntar ITR\r\n", {"Apresentar CCIR", "Juntar ITR"}},
        {"a marker line with nothing after it is no marker",
         "1) Apresentar CCIR\n2)\nJuntar ITR",
         {"Apresentar CCIR 2) Juntar ITR"}},
        {"a marker inside a line is no marker",
         "1) Apresentar CCIR e 2) Juntar ITR",
         {"Apresentar CCIR e 2) Juntar ITR"}},
        {"without a blank after the marker there are no markers: the paragraphs are the items",
         "1)Apresentar CCIR\n2)Juntar ITR\n\n3)Corrigir   a planta",
         {"1)Apresentar CCIR 2)Juntar ITR", "3)Corrigir a planta"}},
        {"unnumbered paragraphs, blank lines of spaces between them",
         "Senhor requerente,\n\nFalta a anuência do confrontante\nao norte.\n   \t\n   A área do memorial difere da "
         "matrícula.\n\n\n",
         {"Senhor requerente,", "Falta a anuência do confrontante ao norte.",
          "A área do memorial difere da matrícula."}},
        {"one paragraph", "Apresentar o CCIR atualizado.", {"Apresentar o CCIR atualizado."}},
        {"empty", "", {}},
        {"only blanks", "  \n\t\n   ", {}},
    };
    for (const Separacao& c : casos)
        EXPECT_EQ(separarExigencias(QString::fromUtf8(c.texto)), c.esperado) << c.caso;
}

// One row of the classification table. An empty peca means that no piece is expected, not that the
// field goes unchecked.
struct Classe
{
    const char* texto;
    CategoriaExig categoria;
    Responsavel responsavel;
    const char* peca;
};

// The keyword lists are tried in a fixed order and the first match sets the category. Keywords may
// match inside a longer word, so adding one to an early list, or moving a list, can take over
// texts that now reach a later one. Fees are looked at separately and change the responsible party
// without changing the category.
TEST(ClassificarExigencia, palavrasChaveNaOrdemDasListas)
{
    using C = CategoriaExig;
    using R = Responsavel;
    // Two rows show how fees combine with the rest. "Corrigir a planta e pagar as custas" keeps
    // CorrecaoPeca and "Planta" but passes to the owner; "Recolher emolumentos" matches no
    // category, so it is Outra, and its empty piece becomes "Pagamento". In the last row the
    // neighbour would be responsible for the consent, yet the fee makes it the owner.
    const Classe casos[] = {
        // consent: the neighbour's when a neighbour word is there
        {"Apresentar anuência do confrontante", C::Anuencia, R::Confrontante, "Carta de anuência"},
        {"Apresentar anuência do proprietário", C::Anuencia, R::Proprietario, "Carta de anuência"},
        {"Colher assinatura do lindeiro ao sul", C::Anuencia, R::Confrontante, "Carta de anuência"},
        {"Carta do vizinho sem reconhecimento de firma", C::Anuencia, R::Confrontante, "Carta de anuência"},
        {"Anuência com a área de 12 ha", C::Anuencia, R::Proprietario, "Carta de anuência"},
        // certificates; "CIB" inside "RECIBO" is found before "JUNTAR"
        {"Juntar recibo", C::CertidoesImovel, R::Proprietario, "Documentos do imóvel"},
        {"Apresentar CCIR 2023/2024 quitado", C::CertidoesImovel, R::Proprietario, "Documentos do imóvel"},
        {"Certidão de ônus reais", C::CertidoesImovel, R::Proprietario, "Documentos do imóvel"},
        // rectification before area
        {"Retificar a área nos termos do art. 213", C::Retificacao, R::ResponsavelTecnico, "Requerimento ao cartório"},
        {"Conforme o Art. 213 da Lei 6.015", C::Retificacao, R::ResponsavelTecnico, "Requerimento ao cartório"},
        // "ART. 213" never matches (the dot is gone) and "art.213" is not "ART 213"
        {"Conforme art.213", C::Outra, R::ResponsavelTecnico, ""},
        {"Diferença de área entre memorial e matrícula", C::DivergenciaArea, R::ResponsavelTecnico,
         "Memorial descritivo e requerimento"},
        {"Excesso de 2 ha no total", C::DivergenciaArea, R::ResponsavelTecnico, "Memorial descritivo e requerimento"},
        // " HA " at the very end never matches: the comparison form is trimmed
        {"Excesso de 2 ha", C::Outra, R::ResponsavelTecnico, ""},
        {"Nome do confrontante ao norte está errado", C::DivergenciaConfrontante, R::ResponsavelTecnico,
         "Memorial descritivo e planta"},
        {"Corrigir a planta", C::CorrecaoPeca, R::ResponsavelTecnico, "Planta"},
        {"Juntar a ART do responsável", C::CorrecaoPeca, R::ResponsavelTecnico, "Memorial descritivo"},
        {"Apresentar a Anotação de Responsabilidade Técnica", C::CorrecaoPeca, R::ResponsavelTecnico, "ART"},
        {"Azimute do vértice V-03 incorreto", C::CorrecaoPeca, R::ResponsavelTecnico, "Memorial descritivo"},
        {"Apresentar cópia do RG e do CPF", C::DocumentoFaltando, R::Proprietario, "Documentos pessoais"},
        {"Juntar formal de partilha", C::DocumentoFaltando, R::Proprietario, "Documentos pessoais"},
        {"Aguardar a análise do oficial", C::Outra, R::ResponsavelTecnico, ""},
        // fees are the owner's; the piece is "Pagamento" only when none was found
        {"Recolher emolumentos", C::Outra, R::Proprietario, "Pagamento"},
        {"Efetuar depósito prévio", C::Outra, R::Proprietario, "Pagamento"},
        {"Corrigir a planta e pagar as custas", C::CorrecaoPeca, R::Proprietario, "Planta"},
        {"Apresentar anuência do confrontante e recolher emolumentos", C::Anuencia, R::Proprietario,
         "Carta de anuência"},
    };
    for (const Classe& c : casos) {
        // The three fields are compared separately, so a failure shows whether the category, the
        // responsible party or the piece went wrong for that text.
        const Exigencia e = classificar(QString::fromUtf8(c.texto));
        EXPECT_EQ(e.categoria, c.categoria) << c.texto;
        EXPECT_EQ(e.responsavel, c.responsavel) << c.texto;
        EXPECT_EQ(e.peca, QString::fromUtf8(c.peca)) << c.texto;
    }
}

// The stored text has its outer blanks removed and its line break, tab and repeated spaces reduced
// to single spaces, but keeps its letter case: the form used for keyword matching is not what gets
// stored. Empty input gives an exigencia equal to a default one.
TEST(ClassificarExigencia, textoSimplificadoEDemaisCamposPadrao)
{
    const Exigencia e = classificar("  Juntar\n   recibo\tdo ITR  ");
    EXPECT_EQ(e.texto, "Juntar recibo do ITR");
    EXPECT_TRUE(e.solucao.isEmpty());
    EXPECT_TRUE(e.oQueFazer.isEmpty());
    EXPECT_FALSE(e.resolvida);
    const Exigencia vazia = classificar("");
    EXPECT_EQ(vazia, Exigencia());
}

// Chains the splitting and the classification. The note has four items, so four categories are
// expected in note order. The last is Outra although the closing line with place and date was
// joined to it, and the third stays CorrecaoPeca with its sub-item and the perimeter line
// included.
TEST(ClassificarExigencia, osItensDeUmaNotaReal)
{
    QList<CategoriaExig> categorias;
    for (const QString& item : separarExigencias(QString::fromUtf8(kNotaItapetininga)))
        categorias.append(classificar(item).categoria);
    EXPECT_EQ(categorias, (QList<CategoriaExig>{CategoriaExig::CertidoesImovel, CategoriaExig::Anuencia,
                                                CategoriaExig::CorrecaoPeca, CategoriaExig::Outra}));
}

// One row of the advice table. The category is a plain int so that rows can also hold values that
// are not a named category, such as 8 and -1.
struct Conselho
{
    const char* texto;
    int categoria;
    const char* esperado;
};

// Texts expected by several rows get a name. Each must equal the advice character for character,
// including the accents and the superscript in m².
const char kMetros[] = "Gerar de novo memorial e planta com a área em hectares e em m² (mesmos valores no carimbo, no "
                       "memorial e na planilha).";
const char kFirma[] = "Pedir nova carta com firma reconhecida (ou assinatura digital ICP-Brasil) e anexar.";
const char kVersoes[] = "Memorial, tabela e planta saíram de versões diferentes do desenho: gerar os três de novo a "
                        "partir do desenho atual.";
const char kResponder[] = "Responder ponto a ponto, com o documento ou a peça corrigida.";

// The text is examined before the category: first area together with square metres, then
// signature, then divergence between pieces. Only when none of these applies does the category
// choose the advice, and an unknown category gets the same general answer as 7.
TEST(SugestaoLocal, regrasDoTextoAntesDaCategoria)
{
    // "Area de 20.000 m2 sem firma" meets both the first and the second rule and gets the square
    // metres advice; its category 4 is never consulted. "Divergência no nome do confrontante"
    // speaks of a divergence but names no piece, so it falls through to category 2. The "x" rows
    // match no text rule and so isolate the category.
    const Conselho casos[] = {
        // rule 1: square metres and area
        {"Área em m² diverge do memorial", 1, kMetros}, // before the rule of versions
        {"Area de 20.000 m2 sem firma", 4, kMetros},    // before the rule of signatures
        {"Informar a área em metros quadrados", 7, kMetros},
        {"Informar os m² do lote", 7, kResponder}, // no area word
        {"Área de 20 ha", 7, kResponder},          // no square metres
        // rule 2: signature
        {"Carta sem firma reconhecida", 5, kFirma},
        {"Firma divergente no memorial", 3, kFirma},
        // rule 3: pieces from different versions
        {"Divergência entre memorial e planta", 3, kVersoes},
        {"Tabela de coordenadas divergente", 3, kVersoes},
        {"O perímetro diverge da planta", 1, kVersoes},
        {"Divergência no nome do confrontante", 2,
         "Corrigir o confrontante no Inserir Confrontantes (nome, matrícula ou posse) e gerar de novo tabela, memorial "
         "e anuências."},
        // by category
        {"x", 0, "Pedir o documento ao responsável e anexar (Banco de Documentos / ficha da pessoa)."},
        {"x", 1,
         "Conferir a área no carimbo, no memorial e na planilha; diferente da matrícula, explicar no requerimento "
         "(retificação com anuência dos confrontantes)."},
        {"x", 2,
         "Corrigir o confrontante no Inserir Confrontantes (nome, matrícula ou posse) e gerar de novo tabela, memorial "
         "e anuências."},
        {"x", 3, "Corrigir no desenho e gerar de novo o memorial e a planta."},
        {"x", 4, "Gerar de novo a carta de anuência e colher a assinatura (firma reconhecida ou ICP-Brasil)."},
        {"x", 5, "Pedir a certidão, o CCIR ou o ITR atualizado e anexar."},
        {"x", 6,
         "Conferir a reconstituição da matrícula e as anuências de todos os confrontantes; ajustar o requerimento."},
        {"x", 7, kResponder},
        {"x", 8, kResponder},
        {"x", -1, kResponder},
    };
    for (const Conselho& c : casos) {
        // Built by hand instead of through classificar, so that a row can pair a text with a
        // category that classificar might not give it.
        Exigencia e;
        e.texto = QString::fromUtf8(c.texto);
        // The rows use the numeric values of CategoriaExig. Reordering its enumerators would
        // silently change which category each row tests.
        e.categoria = CategoriaExig(c.categoria);
        EXPECT_EQ(sugestaoLocal(e), QString::fromUtf8(c.esperado)) << c.texto << " / " << c.categoria;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
