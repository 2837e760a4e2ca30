// A deed that names two holders of one name: each goes to the card's holder
// that is him, never both to the first of that name; one that no holder is
// for certain, or that two holders may be, is said on the card, never
// dropped unseen.

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/MaisAplicar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const char* const kCpf1 = "529.982.247-25";
const char* const kCpf2 = "418.237.650-17";

QJsonObject pessoa(const char* nome, const char* cpf = "", const char* rg = "")
{
    QJsonObject p{{"nome", nome}};
    if (*cpf)
        p.insert("cpf", cpf);
    if (*rg)
        p.insert("rg", rg);
    return p;
}

QJsonObject linha(const QJsonObject& titular)
{
    return {{"titular", titular}};
}

} // namespace

TEST(MatriculaDeHomonimos, cadaTitularDaMatriculaNoSeu)
{
    const struct
    {
        const char* protege;
        QJsonArray linhas;
        QJsonArray daMatricula;
        QStringList cpfs; // per holder of the card: the deed's CPF it took, "+" without one, "-" none
        int avisos;       // the deed holders the card's analysis says were left out
    } casos[] = {
        {"dois só com o nome nas linhas",
         {linha(pessoa("Benedito Alves Prado")), linha(pessoa("Benedito Alves Prado"))},
         {pessoa("Benedito Alves Prado", kCpf1), pessoa("Benedito Alves Prado", kCpf2)},
         {kCpf1, kCpf2},
         0},
        {"a matrícula sem números: um em cada linha",
         {linha(pessoa("Benedito Alves Prado")), linha(pessoa("Benedito Alves Prado"))},
         {pessoa("Benedito Alves Prado", "", ""), pessoa("Benedito Alves Prado", "", "")},
         {"+", "+"},
         0},
        {"as linhas trocadas: cada um pelo seu CPF",
         {linha(pessoa("Benedito Alves Prado", kCpf2)), linha(pessoa("Benedito Alves Prado", kCpf1))},
         {pessoa("Benedito Alves Prado", kCpf1), pessoa("Benedito Alves Prado", kCpf2)},
         {kCpf2, kCpf1},
         0},
        {"dois titulares certos para um da matrícula: nenhum, e o cartão diz",
         {linha(pessoa("Benedito Alves Prado", kCpf1)), linha(pessoa("Benedito Alves Prado", "", "1.111"))},
         {pessoa("Benedito Alves Prado", kCpf1, "1.111")},
         {"-", "-"},
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        Cartao cartao = cartaoDosProprietarios(c.linhas);
        aplicarMatricula(cartao, leituraDoDocumento({{"tipo", "matricula"},
                                                     {"campos", QJsonObject{{"imovelNumero", "23.456"}}},
                                                     {"titulares", c.daMatricula}}));
        QStringList cpfs;
        for (const Titular& t : cartao.titulares)
            cpfs << (!t.lidos.contains("nomeMatricula") ? "-"
                     : t.lidos.contains("cpfMatricula") ? t.lidos.value("cpfMatricula")
                                                        : "+");
        EXPECT_EQ(cpfs, c.cpfs);
        int avisos = 0;
        for (const QJsonValue& item : cartao.analise)
            avisos += item["texto"].toString().contains("não entrou em nenhum titular") ? 1 : 0;
        EXPECT_EQ(avisos, c.avisos);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
