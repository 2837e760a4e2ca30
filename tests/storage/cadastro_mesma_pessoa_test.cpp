#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApoioPessoaDoCadastro.h"
#include "HostSimulado.h"
#include "storage/Backup.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroTela.h"

// Who is this person, asked of the registry: its duplicates, the question
// before a merge, and the record a row brought in goes to. Every answer is
// the one matcher's; a name shared by two people never makes them one.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioCadastro;

// What the duplicates tab makes of a pair.
enum class Par { Nenhum, Certo, Possivel, NaoCerto };

const char* const kBenedito = "Benedito Alves Prado";

TEST(DuplicadosPelaEvidencia, umNomeEmComumNaoFazDeDuasPessoasUma)
{
    const struct
    {
        const char* caso;
        Valores a;
        Valores b;
        Par par;
    } casos[] = {
        {"dois RGs, um sem CPF: duas pessoas",
         {{"nome", kBenedito}, {"cpf", "529.982.247-25"}, {"rg", "11.111"}},
         {{"nome", kBenedito}, {"rg", "22.222"}, {"filiacao", "Ana Prado"}, {"nascimento", "01/02/1960"}},
         Par::Nenhum},
        {"duas datas de nascimento: duas pessoas",
         {{"nome", kBenedito}, {"nascimento", "01/02/1960"}},
         {{"nome", "BENEDITO ALVES PRADO"}, {"nascimento", "1985-07-30"}},
         Par::Nenhum},
        {"dois CPFs: duas pessoas",
         {{"nome", kBenedito}, {"cpf", "52998224725"}},
         {{"nome", kBenedito}, {"cpf", "39053344705"}},
         Par::Nenhum},
        {"o mesmo RG, um sem CPF: a mesma pessoa",
         {{"nome", kBenedito}, {"cpf", "52998224725"}, {"rg", "11.111 SSP/GO"}},
         {{"nome", kBenedito}, {"rg", "11111"}},
         Par::Certo},
        {"a mesma data escrita de dois jeitos",
         {{"nome", kBenedito}, {"nascimento", "01/02/1960"}},
         {{"nome", kBenedito}, {"nascimento", "1960-02-01"}},
         Par::Certo},
        {"o mesmo CPF, o nome corrigido",
         {{"nome", "Benedito Alvez Prado"}, {"cpf", "529.982.247-25"}},
         {{"nome", kBenedito}, {"cpf", "52998224725"}},
         Par::Certo},
        {"só o nome: possível, para o engenheiro conferir",
         {{"nome", kBenedito}, {"cpf", "52998224725"}},
         {{"nome", kBenedito}, {"endereco", "Avenida Goiás, 230"}},
         Par::Possivel},
        {"filiações escritas diferentes nunca confirmam",
         {{"nome", kBenedito}, {"filiacao", "Ana Prado"}},
         {{"nome", kBenedito}, {"filiacao", "José Prado e Rosa Alves"}},
         Par::NaoCerto},
    };
    for (const auto& k : casos) {
        Cadastro c;
        c.pessoas = {pessoa("a", k.a), pessoa("b", k.b)};
        const auto pares = duplicados(c);
        EXPECT_EQ(c.indiceDasPessoas().quantosDuplicados(), pares.size()) << k.caso;
        const std::vector<LinhaCadastro> linhas = linhasDaAba(c, AbaDuplicados, QString(), pares, kHoje);
        const QString recusa = recusaDaJuncao(c.pessoas[0], c.pessoas[1]);
        if (k.par == Par::Nenhum) {
            EXPECT_TRUE(pares.empty()) << k.caso;
            EXPECT_FALSE(recusa.isEmpty()) << k.caso << ": nem juntando à mão";
            continue;
        }
        ASSERT_EQ(pares, (std::vector<std::pair<QString, QString>>{{"a", "b"}})) << k.caso;
        ASSERT_EQ(linhas.size(), 1u) << k.caso;
        EXPECT_TRUE(recusa.isEmpty()) << k.caso;
        const QString evidencia = linhas[0].celulas.value(3);
        if (k.par == Par::Certo)
            EXPECT_EQ(evidencia, "CPF, RG, filiação ou nascimento em comum") << k.caso;
        else if (k.par == Par::Possivel)
            EXPECT_EQ(evidencia, "só o nome: confira") << k.caso;
        else
            EXPECT_NE(evidencia, "CPF, RG, filiação ou nascimento em comum") << k.caso;
    }
    EXPECT_EQ(colunasDaAba(AbaDuplicados).value(3), "Evidência");
}

// The merge is asked before it is made, with both people's values side by
// side and what the record kept will hold.
TEST(DuplicadosPelaEvidencia, aPerguntaDaJuncaoMostraOsDoisEOQueFica)
{
    const PessoaCad comCpf = pessoa(
        "a",
        {{"nome", kBenedito}, {"cpf", "529.982.247-25"}, {"endereco", "Rua do Cedro, 14"}, {"profissao", "lavrador"}},
        QDate(2024, 1, 1));
    const PessoaCad semCpf = pessoa(
        "b", {{"nome", kBenedito}, {"endereco", "Avenida Goiás, 230"}, {"estadoCivil", "casado"}}, QDate(2025, 1, 1));
    const QStringList linhas = perguntaDaJuncao(comCpf, semCpf).split('\n');
    EXPECT_EQ(linhas.value(0), "Juntar os dois cadastros num só? Não dá para desfazer.");
    EXPECT_TRUE(linhas.value(1).startsWith("Só o nome é igual")) << linhas.value(1).toStdString();
    EXPECT_TRUE(linhas.contains("Nome: Benedito Alves Prado | Benedito Alves Prado"));
    EXPECT_TRUE(linhas.contains("CPF/CNPJ: 529.982.247-25 | \u2014 \u2192 fica 529.982.247-25"));
    // The one checked later gives its values: the address the kept record
    // will hold is the second's.
    EXPECT_TRUE(linhas.contains("Endereço: Rua do Cedro, 14 | Avenida Goiás, 230 \u2192 fica Avenida Goiás, 230"));
    EXPECT_TRUE(linhas.contains("Profissão: lavrador | \u2014 \u2192 fica lavrador"));
    EXPECT_TRUE(linhas.contains("Estado civil: \u2014 | casado \u2192 fica casado"));
    EXPECT_FALSE(linhas.join('\n').contains("RG")) << "um campo vazio dos dois lados não aparece";

    const PessoaCad mesmoRg = pessoa("c", {{"nome", kBenedito}, {"rg", "11.111"}});
    const PessoaCad outroComRg = pessoa("d", {{"nome", kBenedito}, {"rg", "11111"}, {"cpf", "52998224725"}});
    EXPECT_FALSE(perguntaDaJuncao(mesmoRg, outroComRg).contains("Só o nome")) << "o RG confirma";
}

// ------------------------------------------------------------------ a row brought in

struct CasoDeRegistro
{
    const char* caso;
    std::vector<PessoaCad> antes;
    Valores trazidos;
    const char* vaiPara; // the id written, or "nova" for a new record
    // A backup's record brought in under this identifier, when it goes
    // elsewhere than a row brought from a drawing: the record an earlier
    // import of the same backup brought.
    const char* idNoBackup = "trazido";
    const char* vaiParaNoBackup = nullptr;
    // Brought from a backup, appended beside a namesake it may be.
    bool aoLadoDeHomonima = false;
};

const CasoDeRegistro kCasosDeRegistro[] = {
    {"outro RG: outra pessoa",
     {pessoa("a", {{"nome", kBenedito}, {"rg", "11.111"}})},
     {{"nome", kBenedito}, {"rg", "22.222"}},
     "nova"},
    {"o guardado tem CPF e nada contradiz, mas o nome não basta",
     {pessoa("a", {{"nome", kBenedito}, {"cpf", "52998224725"}})},
     {{"nome", kBenedito}, {"rg", "22.222"}, {"filiacao", "Ana Prado"}, {"nascimento", "01/02/1960"}},
     "nova",
     "trazido",
     nullptr,
     true},
    {"o mesmo RG confirma",
     {pessoa("a", {{"nome", kBenedito}, {"rg", "22.222"}})},
     {{"nome", kBenedito}, {"rg", "22222"}, {"profissao", "lavrador"}},
     "a"},
    {"o mesmo CPF, o nome corrigido",
     {pessoa("a", {{"nome", "Benedito Alvez Prado"}, {"cpf", "52998224725"}})},
     {{"nome", kBenedito}, {"cpf", "529.982.247-25"}},
     "a"},
    {"a mesma linha trazida de novo, sem números",
     {pessoa("a", {{"nome", kBenedito}, {"endereco", "Rua do Cedro, 14"}})},
     {{"nome", "benedito alves prado"}, {"endereco", "Rua do Cedro, 14"}},
     "a"},
    {"só o nome, o guardado sabe mais da sua pessoa",
     {pessoa("a", {{"nome", kBenedito}, {"filiacao", "Ana Prado"}})},
     {{"nome", kBenedito}},
     "nova",
     "trazido",
     nullptr,
     true},
    {"só o nome, outro endereço",
     {pessoa("a", {{"nome", kBenedito}, {"endereco", "Rua do Cedro, 14"}})},
     {{"nome", kBenedito}, {"endereco", "Avenida Goiás, 230"}},
     "nova",
     "a",
     "a"},
    {"de dois homônimos, o que tem os mesmos valores",
     {pessoa("a", {{"nome", kBenedito}, {"endereco", "Rua do Cedro, 14"}}),
      pessoa("b", {{"nome", kBenedito}, {"endereco", "Avenida Goiás, 230"}})},
     {{"nome", kBenedito}, {"endereco", "Avenida Goiás, 230"}},
     "b"},
    {"o mesmo identificador, outro RG",
     {pessoa("a", {{"nome", kBenedito}, {"rg", "11.111"}})},
     {{"nome", kBenedito}, {"rg", "22.222"}},
     "nova",
     "a"},
};

// Nothing of the people there before changed but, in the one the values
// went to, what they brought: a new record is a new person.
void conferirDestino(const CasoDeRegistro& k, const Cadastro& c, const QString& id, const char* vaiPara)
{
    SCOPED_TRACE(k.caso);
    if (QString(vaiPara) == "nova") {
        EXPECT_EQ(c.pessoas.size(), k.antes.size() + 1);
        for (size_t i = 0; i < k.antes.size(); ++i)
            EXPECT_EQ(c.pessoas[i].dados, k.antes[i].dados) << "nada escrito em " << i;
        EXPECT_EQ(c.pessoas.back().id, id);
        return;
    }
    EXPECT_EQ(id, vaiPara);
    EXPECT_EQ(c.pessoas.size(), k.antes.size());
}

TEST(RegistroPelaEvidencia, umHomonimoSoPeloNomeNaoRecebeOsValoresDeOutro)
{
    for (const CasoDeRegistro& k : kCasosDeRegistro) {
        Cadastro c;
        c.pessoas = k.antes;
        const QString id = registrarPessoa(c, k.trazidos, "desenho", kHoje, UsoCadastro());
        conferirDestino(k, c, id, k.vaiPara);
    }
}

// The import of a backup asks the same matcher: a namesake only the name
// ties to the backup's record stays another person (the pair then waits in
// "Duplicados" for the engineer), whatever their identifiers.
TEST(ImportacaoPelaEvidencia, umHomonimoSoPeloNomeNaoRecebeOsValoresDoBackup)
{
    for (const CasoDeRegistro& k : kCasosDeRegistro) {
        Cadastro c;
        c.pessoas = k.antes;
        Cadastro doBackup;
        doBackup.pessoas = {pessoa(k.idNoBackup, k.trazidos, kHoje)};
        doBackup.pessoas[0].documentos = QStringList{"doc-do-backup"};
        ResumoImportacao resumo;
        juntarCadastroDoBackup(c, doBackup, resumo);
        const auto comDocumento = std::find_if(c.pessoas.begin(), c.pessoas.end(), [](const PessoaCad& p) {
            return p.documentos.contains("doc-do-backup");
        });
        ASSERT_NE(comDocumento, c.pessoas.end()) << k.caso;
        const char* vaiPara = k.vaiParaNoBackup ? k.vaiParaNoBackup : k.vaiPara;
        conferirDestino(k, c, comDocumento->id, vaiPara);
        EXPECT_EQ(resumo.pessoasNovas, QString(vaiPara) == "nova" ? 1 : 0) << k.caso;
        EXPECT_EQ(resumo.pessoasAoLadoDeHomonimas, k.aoLadoDeHomonima ? 1 : 0) << k.caso;
        EXPECT_EQ(textoDaImportacao(resumo).contains("confira na aba \"Duplicados\""), k.aoLadoDeHomonima) << k.caso;
    }
}

QJsonObject dono(const char* cpf, const char* rg, const char* filiacao = "")
{
    return {{"titular", QJsonObject{{"nome", kBenedito}, {"cpf", cpf}, {"rg", rg}, {"filiacao", filiacao}}}};
}

// "Trazer do desenho aberto" with two men of one name, each his own RG, one
// without a CPF: two records, each with his own values, however often and
// in whatever order they are brought, and no duplicate to merge.
TEST(RegistroPelaEvidencia, doisHomonimosDoDesenhoFicamDuasPessoas)
{
    for (bool invertidos : {false, true}) {
        HostSimulado host;
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        DesenhoSimulado* desenho = host.desenho();
        QJsonArray donos{dono("529.982.247-25", "11.111 SSP/GO"), dono("", "22.222 SSP/GO", "Ana Prado")};
        if (invertidos)
            donos = QJsonArray{donos[1], donos[0]};
        desenho->definirProprietarios(donos);
        Cadastro c;
        EXPECT_EQ(trazerDoDesenho(&host, c), 2);
        EXPECT_EQ(trazerDoDesenho(&host, c), 2);
        ASSERT_EQ(c.pessoas.size(), 2u) << "invertidos " << invertidos;
        for (const PessoaCad& p : c.pessoas) {
            const bool comCpf = !p.cpf().isEmpty();
            EXPECT_EQ(p.dados.value("rg"), comCpf ? "11.111 SSP/GO" : "22.222 SSP/GO");
            EXPECT_EQ(p.dados.value("filiacao"), comCpf ? "" : "Ana Prado");
            EXPECT_EQ(p.usos.size(), 1u);
        }
        EXPECT_TRUE(duplicados(c).empty());
    }
}

// Two rows of one name and nothing else are two people in one drawing, and
// stay the same two when brought again.
TEST(RegistroPelaEvidencia, doisHomonimosSemNadaNoMesmoDesenho)
{
    HostSimulado host;
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    DesenhoSimulado* desenho = host.desenho();
    desenho->definirProprietarios(QJsonArray{dono("", ""), dono("", "")});
    Cadastro c;
    EXPECT_EQ(trazerDoDesenho(&host, c), 2);
    EXPECT_EQ(trazerDoDesenho(&host, c), 2);
    EXPECT_EQ(c.pessoas.size(), 2u);
    ASSERT_EQ(duplicados(c).size(), 1u);
    EXPECT_EQ(evidenciaEntre(c.pessoas[0], c.pessoas[1]), Evidencia::SoONome) << "possível, perguntado ao juntar";
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
