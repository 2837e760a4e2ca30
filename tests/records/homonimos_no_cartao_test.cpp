// Two holders of one name on the wizard's card are two boxes and two list
// items that read apart: each says what tells its holder from the other.

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "records/Vagas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// An owner row: name, CPF, RG, address and share (0 for none).
QJsonObject dono(const char* nome, const char* cpf, const char* rg, const char* endereco, double percentual)
{
    QJsonObject titular{{"nome", QString::fromUtf8(nome)}};
    if (*cpf)
        titular.insert("cpf", cpf);
    if (*rg)
        titular.insert("rg", rg);
    QJsonObject linha{{"titular", titular}};
    if (*endereco)
        linha.insert("endereco", QString::fromUtf8(endereco));
    if (percentual > 0)
        linha.insert("percentual", percentual);
    return linha;
}

const char* const kBenedito = "Benedito Alves Prado";

} // namespace

TEST(HomonimosNoCartao, cadaUmDizOQueODistingue)
{
    const struct
    {
        const char* protege;
        QJsonArray linhas;
        QStringList nomes; // quemNoCartao of each holder
    } casos[] = {
        {"sem homônimo, só o nome",
         {dono(kBenedito, "", "", "Rua do Cedro, 14", 60), dono("Ana Costa", "", "", "", 0)},
         {"Benedito Alves Prado", "Ana Costa"}},
        {"pelo CPF",
         {dono(kBenedito, "529.982.247-25", "", "", 0), dono(kBenedito, "418.237.650-17", "", "", 0)},
         {"Benedito Alves Prado (CPF 529.982.247-25)", "Benedito Alves Prado (CPF 418.237.650-17)"}},
        {"um sem CPF: o RG do outro, o CPF do um",
         {dono(kBenedito, "529.982.247-25", "", "", 0), dono(kBenedito, "", "1.234.567", "", 0)},
         {"Benedito Alves Prado (CPF 529.982.247-25)", "Benedito Alves Prado (RG 1.234.567)"}},
        {"sem números, pela parte",
         {dono(kBenedito, "", "", "Rua do Cedro, 14", 60), dono(kBenedito, "", "", "Avenida Goiás, 230", 40)},
         {"Benedito Alves Prado (60,00 %)", "Benedito Alves Prado (40,00 %)"}},
        {"a mesma parte, pelo endereço",
         {dono(kBenedito, "", "", "Rua do Cedro, 14", 50), dono(kBenedito, "", "", "Avenida Goiás, 230", 50)},
         {"Benedito Alves Prado (Rua do Cedro, 14)", "Benedito Alves Prado (Avenida Goiás, 230)"}},
        {"linhas iguais, pelo lugar",
         {dono(kBenedito, "", "", "", 0), dono(kBenedito, "", "", "", 0)},
         {"Benedito Alves Prado (linha 1)", "Benedito Alves Prado (linha 2)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const Cartao cartao = cartaoDosProprietarios(c.linhas);
        QStringList nomes;
        QStringList caixas;
        for (int i = 0; i < int(cartao.titulares.size()); ++i) {
            nomes << quemNoCartao(cartao, i);
            for (const Vaga& v : cartao.vagas)
                if (v.titular == i && v.tipo == TipoVaga::Identidade && !v.conjuge)
                    caixas << v.rotulo;
        }
        EXPECT_EQ(nomes, c.nomes);
        // The identity box of each says it too.
        QStringList esperadas;
        for (const QString& n : c.nomes)
            esperadas << "RG, RG+CPF ou CNH de " + n;
        EXPECT_EQ(caixas, esperadas);
    }
}

// Neighbour cards without a deed are one per person, never one per name:
// segments of one name go to one card only while nothing tells two people,
// and each person's card keeps its key whatever the order of the rows.
TEST(HomonimosNoCartao, posseirosDoMesmoNomeUmCartaoPorPessoa)
{
    const auto posse = [](int indice, const char* cpf, const char* rg = "") {
        QJsonObject t{{"indice", indice}, {"nome", "Benedito Alves Prado"}, {"imovelTipo", 2}};
        if (*cpf)
            t.insert("cpf", cpf);
        if (*rg)
            t.insert("rg", rg);
        return t;
    };
    const char* const cpf1 = "529.982.247-25";
    const char* const cpf2 = "418.237.650-17";
    const struct
    {
        const char* protege;
        QJsonArray trechos;
        QStringList cartoes; // each card's key and segments
    } casos[] = {
        {"um só em dois trechos", {posse(0, cpf1), posse(1, cpf1)}, {"nBENEDITO ALVES PRADO 0,1"}},
        {"um só, um trecho sem o CPF", {posse(0, cpf1), posse(1, "")}, {"nBENEDITO ALVES PRADO 0,1"}},
        {"dois, cada um com seu CPF",
         {posse(0, cpf1), posse(1, cpf2)},
         {"nBENEDITO ALVES PRADO:52998224725 0", "nBENEDITO ALVES PRADO:41823765017 1"}},
        {"os dois trocados: cada um com a sua chave",
         {posse(0, cpf2), posse(1, cpf1)},
         {"nBENEDITO ALVES PRADO:41823765017 0", "nBENEDITO ALVES PRADO:52998224725 1"}},
        {"dois pelo RG",
         {posse(0, "", "1.111"), posse(1, "", "2.222")},
         {"nBENEDITO ALVES PRADO:rg1111 0", "nBENEDITO ALVES PRADO:rg2222 1"}},
        {"um terceiro sem número pode ser qualquer dos dois: o seu",
         {posse(0, cpf1), posse(1, cpf2), posse(2, "")},
         {"nBENEDITO ALVES PRADO:52998224725 0", "nBENEDITO ALVES PRADO:41823765017 1", "nBENEDITO ALVES PRADO:t2 2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        QStringList cartoes;
        for (const Cartao& cartao : cartoesDosConfrontantes(c.trechos)) {
            QStringList trechos;
            for (int t : cartao.trechos)
                trechos << QString::number(t);
            cartoes << cartao.chave + " " + trechos.join(',');
        }
        EXPECT_EQ(cartoes, c.cartoes);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
