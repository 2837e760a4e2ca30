#include <gtest/gtest.h>

#include "records/Textos.h"
#include "records/assistente/Triagem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// The two ways a name is held against another: a record is keyed by the
// name written alike (mesmoNome), a document may be a person's on a looser
// match (podeSerAPessoa). A family's names tell the two apart: one word or
// two shared surnames make a relative a possible owner of a document, never
// the same card or holder.
TEST(MesmoNome, soONomeEscritoIgualEMaisEstritoQuePodeSerAPessoa)
{
    const struct
    {
        const char* a;
        const char* b;
        bool mesmo;
        bool podeSer;
    } casos[] = {
        {"Ana Beatriz Ribeiro Costa", "ANA BEATRIZ RIBEIRO COSTA", true, true},
        {"José Antônio Ribeiro", "Jose  Antonio Ribeiro.", true, true},
        {"Ana Costa", "Ana Beatriz Ribeiro Costa", false, true},
        {"João Souza Lima", "Maria Souza Lima", false, true},
        {"Carlos Eduardo Ribeiro", "Ana Beatriz Ribeiro Costa", false, false},
        {"", "", false, false},
        {" . ", ",", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " × " + c.b);
        EXPECT_EQ(mesmoNome(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.mesmo);
        EXPECT_EQ(mesmoNome(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.mesmo);
        EXPECT_EQ(podeSerAPessoa(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.podeSer);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
