#include <gtest/gtest.h>

#include "registry_rules/CartorioInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

struct Caso
{
    const char* forma;
    ClasseDaPalavra classe;
    const char* porque;
};

// What the dictionary makes of a word decides whether a run in capitals is a
// sentence or a name: a plural or a participle read as a verb, or a name
// read as an ordinary word, changes what leaves the office.
TEST(Vocabulario, classeDaPalavraDasFormasSimplesFlexionadasEDesconhecidas)
{
    const std::vector<Caso> casos = {
        {"COPIA", ClasseDaPalavra::Comum, "forma simples de um substantivo"},
        {"PRAZO", ClasseDaPalavra::Comum, "forma simples"},
        {"PRAZOS", ClasseDaPalavra::Comum, "plural"},
        {"COPIAS", ClasseDaPalavra::Comum, "plural: a regra que só acrescenta, sem tirar nada"},
        {"CERTIDOES", ClasseDaPalavra::Comum, "plural que troca o fim da palavra"},
        {"AUTENTICADA", ClasseDaPalavra::Verbal, "particípio: uma forma do verbo"},
        {"APRESENTADAS", ClasseDaPalavra::Verbal, "particípio no feminino plural"},
        {"RECONHECIDA", ClasseDaPalavra::Verbal, "particípio com prefixo"},
        {"APRESENTAR", ClasseDaPalavra::Verbal, "infinitivo"},
        {"COPIAR", ClasseDaPalavra::Verbal, "infinitivo de um verbo cujo substantivo é comum"},
        {"APRESENTOU", ClasseDaPalavra::Verbal, "verbo conjugado"},
        {"DEVERA", ClasseDaPalavra::Verbal, "futuro, escrito sem acento"},
        {"SOROCABA", ClasseDaPalavra::Desconhecida, "nome próprio do dicionário"},
        {"ZULEIDE", ClasseDaPalavra::Desconhecida, "palavra que o dicionário não tem"},
        {"DESPRAZOS", ClasseDaPalavra::Comum, "prefixo e plural"},
        {"COPIA ", ClasseDaPalavra::Desconhecida, "só letras maiúsculas sem acento são lidas"},
        {"cópia", ClasseDaPalavra::Desconhecida, "fora da forma de comparação"},
        {"", ClasseDaPalavra::Desconhecida, "vazio"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(classeDaPalavra(QString::fromUtf8(c.forma)), c.classe) << c.forma << ": " << c.porque;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
