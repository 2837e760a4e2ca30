/*
 * Checks how trazerDoDesenho fills a Cadastro from a simulated drawing, together with the helpers
 * trechosComIndice and valoresDoBloco. The fixture gives the host a new drawing with an
 * identification block before each test; a test then sets up owners or neighbours as JSON, runs
 * the import and compares the returned count, the names and the property numbers in order. The
 * import writes to both sides: records land in the Cadastro and the drawing gains a project id, so
 * a check on the untouched drawing has to come before the first call.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "HostSimulado.h"
#include "storage/CadastroTela.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Without a spouse the conjuge object is still written, with an empty nome, so single owners also
// check that an empty name adds no person. The first character of conjuge is read directly, so it
// must not be null.
QJsonObject dono(const char* nome, const char* cpf, const char* conjuge = "")
{
    return {{"titular", QJsonObject{{"nome", nome}, {"cpf", cpf}, {"rg", "1.234 SSP/GO"}}},
            {"estadoCivil", *conjuge ? "casado" : "solteiro"},
            {"conjuge", QJsonObject{{"nome", conjuge}}}};
}

QJsonObject vizinho(const QJsonObject& campos)
{
    QJsonObject t{{"divisaTipo", 0}, {"imovelTipo", 0}, {"de", 1}, {"ate", 2}};
    // Inserting under an existing key replaces its value, so campos wins over the defaults: {"de",
    // 2} turns the 1 into 2. There is no default indice, which lets a test leave it out.
    for (auto it = campos.begin(); it != campos.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

QStringList nomes(const Cadastro& c)
{
    QStringList n;
    for (const PessoaCad& p : c.pessoas)
        n << p.nome();
    return n;
}

QStringList numeros(const Cadastro& c)
{
    QStringList n;
    // Type and number are joined so that one list checks both, as in "0:23.456" for type 0.
    for (const ImovelCad& i : c.imoveis)
        n << QString::number(i.tipo) + ':' + i.numero();
    return n;
}

class DoDesenho : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        desenho()->definirBloco({{"imovel", "Fazenda Ipê"},
                                 {"matricula", "23.456"},
                                 {"cns", "02.547-8"},
                                 {"municipioComarca", "Silvânia/GO"},
                                 {"estado", "GO"},
                                 {"ccir", 950041},
                                 {"areaTotal", "217,8 ha"}});
    }

    // Asks the host on each call instead of keeping a pointer, because some tests replace the
    // drawing that SetUp installed.
    DesenhoSimulado* desenho() { return host.desenho(); }

    HostSimulado host;
    Cadastro cadastro;
};

TEST_F(DoDesenho, semDesenhoNadaMuda)
{
    host.definirDesenho(nullptr);
    // A person already present shows that a failed import leaves the Cadastro as it was; -1 keeps
    // "no drawing" apart from a count of zero.
    cadastro.pessoas.push_back(PessoaCad{});
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), -1);
    EXPECT_EQ(cadastro.pessoas.size(), 1u);
    EXPECT_EQ(trazerDoDesenho(nullptr, cadastro), -1);
}

TEST_F(DoDesenho, doisDonosUmComConjugeSemTrechosContamTres)
{
    desenho()->definirProprietarios(
        {dono("Ana Ribeiro", "111.444.777-35", "Paulo Ribeiro"), dono("Bruno Lima", "529.982.247-25")});
    // Must run before the import, otherwise the id found afterwards would not prove that the
    // import created it.
    ASSERT_TRUE(desenho()->lerDados("zelvarProjeto").isEmpty());

    // Counts people, not properties: Ana, her spouse Paulo and Bruno make 3, although one property
    // is added as well.
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 3);

    const QString projeto = desenho()->lerDados("zelvarProjeto").value("imovel").toString();
    EXPECT_FALSE(projeto.isEmpty()) << "o desenho ganha o seu id de projeto";
    EXPECT_EQ(nomes(cadastro), (QStringList{"Ana Ribeiro", "Paulo Ribeiro", "Bruno Lima"}));
    EXPECT_EQ(cadastro.pessoas[0].conjuge, cadastro.pessoas[1].id);
    EXPECT_EQ(cadastro.pessoas[0].origem, "desenho");
    EXPECT_EQ(cadastro.pessoas[0].conferido, QDate::currentDate());
    ASSERT_EQ(cadastro.pessoas[1].usos.size(), 1u);
    const UsoCadastro& u = cadastro.pessoas[1].usos[0];
    EXPECT_EQ(u.projeto, projeto);
    EXPECT_EQ(u.nome, "Fazenda Ipê");
    EXPECT_EQ(u.papel, "proprietário (cônjuge)");
    EXPECT_EQ(u.data, QDate::currentDate());

    ASSERT_EQ(cadastro.imoveis.size(), 1u);
    const ImovelCad& i = cadastro.imoveis[0];
    EXPECT_EQ(i.tipo, 0);
    EXPECT_EQ(i.numero(), "23.456");
    EXPECT_EQ(i.dados.value("cns"), "02.547-8");
    EXPECT_EQ(i.dados.value("denominacao"), "Fazenda Ipê");
    EXPECT_EQ(i.dados.value("municipio"), "Silvânia/GO");
    EXPECT_EQ(i.dados.value("uf"), "GO");
    EXPECT_EQ(i.dados.value("area"), "217,8 ha");
    EXPECT_FALSE(i.dados.contains("ccir")) << "um número no lugar de texto vale como vazio";
    // The holders are the owners at positions 0 and 2. The spouse at position 1 is tied in through
    // conjuge and is not listed as a holder.
    EXPECT_EQ(i.titulares, (QStringList{cadastro.pessoas[0].id, cadastro.pessoas[2].id}));
}

TEST_F(DoDesenho, viaPublicaNaoEntraEPosseSoComOsDonos)
{
    // The road with divisaTipo 2 gives no person even though it has a nome. The segment with
    // imovelTipo 2 gives its person but not number 99. The last one splits nome and cpf at the
    // semicolon into two people, so the count is 0 + 1 + 2 = 3.
    desenho()->definirConfrontantes({
        vizinho({{"indice", 0}, {"divisaTipo", 2}, {"viaNome", "Estrada SLV-040"}, {"nome", "Estrada SLV-040"}}),
        vizinho({{"indice", 1},
                 {"imovelTipo", 2},
                 {"nome", "Raimundo Nonato"},
                 {"cpf", "932.640.518-42"},
                 {"imovelNumero", "99"}}),
        vizinho({{"indice", 2},
                 {"nome", "Antônio Mendes; Lúcia Mendes"},
                 {"cpf", "701.583.629-77; 356.902.184-05"},
                 {"imovelNumero", "8.910"},
                 {"cns", "025478"}}),
    });
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 3);
    EXPECT_EQ(nomes(cadastro), (QStringList{"Raimundo Nonato", "Antônio Mendes", "Lúcia Mendes"}));
    EXPECT_EQ(numeros(cadastro), (QStringList{"0:23.456", "0:8.910"}))
        << "a matrícula do bloco sem donos, a do vizinho; nenhuma da posse nem da estrada";
    EXPECT_EQ(cadastro.pessoas[0].usos.at(0).papel, "confrontante");
    // Built from the default de 1 and ate 2, joined by an en dash and not a hyphen.
    EXPECT_EQ(cadastro.pessoas[0].usos.at(0).trecho, "1\u20132");
    EXPECT_FALSE(cadastro.imoveis[1].dados.contains("denominacao")) << "o bloco é só do imóvel dos donos";
}

TEST_F(DoDesenho, trechoSemIndiceUsaASuaPosicao)
{
    const QJsonArray trechos{QJsonObject{{"indice", 7}}, QJsonObject{}, "não é objeto"};
    // A missing indice would read back as 0 through toInt, so the expected 1 and 2 prove that the
    // position was written, even for the entry that is no object. The 7 already given stays.
    const QJsonArray com = trechosComIndice(trechos);
    ASSERT_EQ(com.size(), 3);
    EXPECT_EQ(com[0].toObject().value("indice").toInt(), 7);
    EXPECT_EQ(com[1].toObject().value("indice").toInt(), 1);
    EXPECT_EQ(com[2].toObject().value("indice").toInt(), 2);

    // Two neighbours known only by their CPF: each segment is a card of its own.
    desenho()->definirConfrontantes(
        {vizinho({{"cpf", "932.640.518-42"}}), vizinho({{"cpf", "701.583.629-77"}, {"de", 2}, {"ate", 3}})});
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 2);
}

TEST_F(DoDesenho, duasVezesAtualizaOsMesmos)
{
    desenho()->definirProprietarios({dono("Ana Ribeiro", "111.444.777-35", "Paulo Ribeiro")});
    desenho()->definirConfrontantes({vizinho({{"nome", "Carla"}, {"imovelNumero", "5"}})});
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 3);
    const Cadastro primeira = cadastro;
    // Updated people count again, so the result is 3 both times. Names, property numbers and the
    // single use per record show that nothing was appended.
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 3);
    EXPECT_EQ(nomes(cadastro), nomes(primeira));
    EXPECT_EQ(numeros(cadastro), numeros(primeira));
    for (const PessoaCad& p : cadastro.pessoas)
        EXPECT_EQ(p.usos.size(), 1u) << p.nome().toStdString();
    EXPECT_EQ(cadastro.imoveis[0].usos.size(), 1u);
}

TEST_F(DoDesenho, amostraListaDonosEVizinhos)
{
    // Replaces the drawing from SetUp, so the lists below follow the data in amostra and have to
    // change with it.
    host.definirDesenho(DesenhoSimulado::amostra());
    EXPECT_EQ(trazerDoDesenho(&host, cadastro), 9);
    EXPECT_EQ(nomes(cadastro),
              (QStringList{"José Antônio Ribeiro", "Maria Aparecida Ribeiro", "Ana Beatriz Ribeiro Costa",
                           "Carlos Eduardo Ribeiro", "Sebastião Pereira de Almeida", "Raimundo Nonato Ferreira",
                           "Antônio Carlos Mendes", "Lúcia Helena Mendes", "Agropecuária Vale do Corumbá Ltda."}));
    EXPECT_EQ(numeros(cadastro), (QStringList{"0:23.456", "0:12.345", "0:8.910", "0:15.872"}));
}

} // namespace

namespace {

// What the owners' property takes from the identification block; a value that
// is no text counts as empty.
TEST(ValoresDoBloco, imovelDosDonosPeloBloco)
{
    const QJsonObject bloco{{"imovel", "Fazenda Ipê"},           {"matricula", "23.456"}, {"cns", "02.547-8"},
                            {"municipioComarca", "Silvânia/GO"}, {"estado", "GO"},        {"ccir", 950041},
                            {"areaTotal", "217,8 ha"},           {"outro", "x"}};
    // The whole map is compared, so the unknown key "outro" must be dropped. The number in ccir
    // becomes an empty string here, while the import leaves that key out of the property.
    EXPECT_EQ(valoresDoBloco(bloco), (QMap<QString, QString>{{"numero", "23.456"},
                                                             {"cns", "02.547-8"},
                                                             {"denominacao", "Fazenda Ipê"},
                                                             {"municipio", "Silvânia/GO"},
                                                             {"uf", "GO"},
                                                             {"ccir", ""},
                                                             {"area", "217,8 ha"}}));
    // An empty block still yields the full set of seven keys.
    EXPECT_EQ(valoresDoBloco({}).size(), 7);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
