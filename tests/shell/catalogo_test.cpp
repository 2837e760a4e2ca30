/*
 * Checks the tool catalogue and the two texts derived from it, the cleaned name and the tooltip.
 * The catalogue has to hold 17 finished tools, grouped in the order grupos() gives, with no key,
 * code or icon repeated. Some checks take tools by position, so reordering the catalogue breaks
 * them even when no text changes.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "shell/ZelvarCatalogo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Full stops are dropped from the end first and outer spaces trimmed afterwards: "  Início..."
// loses its three stops, then its two leading spaces.
TEST(NomeLimpo, tiraSoOsPontosFinaisEOsEspacosDasPontas)
{
    const struct
    {
        QString titulo, nome;
    } casos[] = {
        {"Importar Proprietários...", "Importar Proprietários"},
        {"Real \u00D7 Previsto...", "Real \u00D7 Previsto"},
        {"Explicar a Conferência", "Explicar a Conferência"},
        {"Fim. ", "Fim."},                          // the space hides the full stop from the loop
        {"  Início...", "Início"},                  // leading spaces go too
        {"Reticências\u2026", "Reticências\u2026"}, // the ellipsis character is not a full stop
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeLimpo(c.titulo), c.nome) << c.titulo.toStdString();
}

// The parts come in a fixed order: cleaned name, dash, description, code, then the notices that
// apply. The tool at position 2 has no AI notice, so its tooltip ends at the code.
TEST(Dica, nomeTravessaoDescricaoCodigoEAvisos)
{
    const std::vector<Ferramenta> ferramentas = catalogo();
    EXPECT_EQ(dica(ferramentas.at(0)),
              "Importar Proprietários \u2014 arraste a matrícula, RG, CPF, CNH e certidão de casamento: o Quarvel "
              "identifica cada documento, lê e preenche o Inserir Proprietários \u00B7 IMPPROP \u00B7 leitura ou "
              "redação com IA");
    EXPECT_EQ(dica(ferramentas.at(2)),
              "Novo Orçamento \u2014 divisas por tipo (KML, desenho ou digitadas), tempo de campo, equipe, custos "
              "editáveis e proposta em PDF ou Word \u00B7 ORCAMENTO");

    // A copy is altered to reach the unfinished state, which no catalogue tool has. The
    // development notice follows whatever comes last: the AI notice at first, then the code
    // IMPPROP once usaIa is off.
    Ferramenta emObra = ferramentas.at(0);
    emObra.pronta = false;
    EXPECT_TRUE(dica(emObra).endsWith(" \u00B7 leitura ou redação com IA (em desenvolvimento)"));
    emObra.usaIa = false;
    EXPECT_TRUE(dica(emObra).endsWith(" \u00B7 IMPPROP (em desenvolvimento)"));
}

TEST(Catalogo, dezesseteFerramentasProntasNaOrdemDosGrupos)
{
    const std::vector<Ferramenta> ferramentas = catalogo();
    ASSERT_EQ(ferramentas.size(), 17u);

    QStringList gruposNaOrdem;
    QSet<QString> chaves, codigos, icones;
    QStringList comIa;
    for (const Ferramenta& f : ferramentas) {
        // A group is added only when it differs from the previous tool's, so a group split in two
        // shows up twice: A, A, B, A gives A, B, A and fails the comparison with grupos(). A new
        // tool therefore belongs beside the others of its group.
        if (gruposNaOrdem.isEmpty() || gruposNaOrdem.last() != f.grupo)
            gruposNaOrdem << f.grupo;
        chaves << f.chave;
        codigos << f.codigo;
        icones << f.icone;
        EXPECT_TRUE(f.pronta) << f.chave.toStdString();
        EXPECT_TRUE(f.chave.startsWith("zel") && f.icone.startsWith("zel")) << f.chave.toStdString();
        EXPECT_EQ(f.codigo, f.codigo.toUpper());
        if (f.usaIa)
            comIa << f.chave;
    }
    EXPECT_EQ(gruposNaOrdem, grupos());
    // Sets drop duplicates, so two tools sharing a key would leave 16 here.
    EXPECT_EQ(chaves.size(), 17);
    EXPECT_EQ(codigos.size(), 17);
    EXPECT_EQ(icones.size(), 17);
    // Compared as a list, so the order of the AI tools counts as well as which they are.
    EXPECT_EQ(comIa, (QStringList{"zelImportarProprietarios", "zelImportarConfrontantes", "zelDocsProprietarios",
                                  "zelDocsConfrontantes", "zelExplicarConferencia", "zelReconstituicao",
                                  "zelNotasDevolutivas"}));
}

TEST(Catalogo, simbolosDasDescricoes)
{
    QHash<QString, QString> descricao;
    for (const Ferramenta& f : catalogo())
        descricao.insert(f.codigo, f.descricao);
    // A code absent from the hash yields an empty description, which fails these checks instead of
    // crashing.
    EXPECT_TRUE(descricao["CONFERIR"].endsWith(
        "textos das peças: \u2713 confere, \u26A0 conferir, \u2716 falta (sem crédito)"));
    EXPECT_TRUE(descricao["DOCUMENTOS"].contains("por estado \u203A comarca \u203A cartório"));
    EXPECT_TRUE(descricao["CONFPAREDE"].startsWith(
        "pontos de campo da divisa \u00D7 vértices certificados do vizinho, desvio \u00D7 precisão"));
}

TEST(Catalogo, cadaChamadaDaUmaListaNova)
{
    std::vector<Ferramenta> primeira = catalogo();
    primeira.at(0).titulo = "alterado";
    primeira.pop_back();
    // Asked for after the first list lost a tool and had a title changed; 17 entries and the
    // original title, its dots still on, show that neither change carried over.
    const std::vector<Ferramenta> segunda = catalogo();
    EXPECT_EQ(segunda.size(), 17u);
    EXPECT_EQ(segunda.at(0).titulo, "Importar Proprietários...");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
