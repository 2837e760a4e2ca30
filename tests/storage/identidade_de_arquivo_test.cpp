#include <QFile>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioImprimirIdentidade.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using IdentidadeDeArquivos = DadosNovos;

// A window reads a file again only when its identity changed: every way the
// file can change must change it, even to the same bytes within one second.
TEST_F(IdentidadeDeArquivos, todaMudancaDoArquivoMudaAIdentidade)
{
    EXPECT_FALSE(identidadeDe(arquivoDoCadastro()).existe);
    Cadastro c;
    c.pessoas.resize(1);
    c.pessoas[0].id = "p";
    ASSERT_TRUE(gravarCadastro(c));
    const IdentidadeDeArquivo antes = identidadeDe(arquivoDoCadastro());
    EXPECT_TRUE(antes.existe);
    EXPECT_EQ(identidadeDe(arquivoDoCadastro()), antes);

    // The same registry written again: another file renamed over it.
    ASSERT_TRUE(gravarCadastro(c));
    const IdentidadeDeArquivo regravado = identidadeDe(arquivoDoCadastro());
    EXPECT_NE(regravado, antes);

    // The same bytes written in place.
    const QByteArray bytes = lerBytes(arquivoDoCadastro());
    escreverBytes(arquivoDoCadastro(), bytes);
    EXPECT_NE(identidadeDe(arquivoDoCadastro()), regravado);

    QFile::remove(arquivoDoCadastro());
    EXPECT_FALSE(identidadeDe(arquivoDoCadastro()).existe);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
