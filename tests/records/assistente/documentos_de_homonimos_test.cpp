// Two documents that name one name are pages of one document only while
// nothing read of them tells two people: father and son of one name, each
// his own RG, are two documents, each for his own box.

#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/LeituraDoDocumento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

DocTriagem lido(const char* arquivo, const QJsonObject& campos)
{
    DocTriagem d = documento(QString::fromLatin1(arquivo), TipoDeDocumento::Identidade);
    if (!campos.isEmpty())
        d.leitura = leituraDoDocumento({{"tipo", "rg"}, {"campos", campos}});
    return d;
}

} // namespace

TEST(DocumentosDeHomonimos, paginasDeUmSoQuandoNadaDizDuasPessoas)
{
    const QJsonObject pai{{"nome", "João Prado"}, {"cpf", "529.982.247-25"}, {"rg", "1.111.111"}};
    const QJsonObject filho{{"nome", "João Prado"}, {"cpf", "418.237.650-17"}, {"rg", "2.222.222"}};
    const struct
    {
        const char* protege;
        DocTriagem a;
        DocTriagem b;
        bool mesmo;
    } casos[] = {
        {"pai e filho, cada um com seu CPF", lido("a.png", pai), lido("b.png", filho), false},
        {"frente e verso: o RG numa, o CPF na outra", lido("frente.png", {{"nome", "João Prado"}, {"rg", "1.111.111"}}),
         lido("verso.png", {{"nome", "João Prado"}, {"cpf", "529.982.247-25"}}), true},
        {"dois nascimentos", lido("a.png", {{"nome", "João Prado"}, {"nascimento", "01/02/1950"}}),
         lido("b.png", {{"nome", "João Prado"}, {"nascimento", "03/04/1980"}}), false},
        {"ainda não lidos: o nome do arquivo", lido("rg joao prado 1.png", {}), lido("rg joao prado 2.png", {}), true},
        {"outro nome", lido("a.png", pai), lido("b.png", {{"nome", "Ana Prado"}}), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        EXPECT_EQ(mesmoDocumento(c.a, c.b), c.mesmo);
        EXPECT_EQ(mesmoDocumento(c.b, c.a), c.mesmo);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
