// A person erased under the LGPD stays erased: neither an older backup, nor
// its merge, nor a reading of the wizard or of the drawing brings the person
// back unasked, and each says so; what the registry keeps of the erasure
// reads as nobody.

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "storage/Backup.h"
#include "storage/Cadastro.h"
#include "storage/CadastroTela.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using Valores = QMap<QString, QString>;

const QDate kHoje(2025, 6, 10);
const QDate kAntes(2025, 1, 20);

const QString kCpfAntonio = "987.654.321-00";
const QString kCpfLucia = "246.813.579-28";

PessoaCad pessoa(const QString& id, const QString& nome, const QString& cpf, const QString& conjuge = {})
{
    PessoaCad p;
    p.id = id;
    p.dados = {{"nome", nome}, {"cpf", cpf}, {"estadoCivil", "casado"}};
    p.conjuge = conjuge;
    p.conferido = kAntes;
    return p;
}

// The couple and their deed, as an older backup holds them.
Cadastro doCasal()
{
    Cadastro c;
    c.pessoas = {pessoa("antonio", "Antônio Carlos Mendes", kCpfAntonio, "lucia"),
                 pessoa("lucia", "Lúcia Helena Mendes", kCpfLucia, "antonio")};
    ImovelCad i;
    i.id = "fazenda";
    i.dados = {{"numero", "4.321"}};
    i.titulares = {"antonio", "lucia"};
    c.imoveis = {i};
    return c;
}

// The same registry after Lúcia's erasure.
Cadastro comLuciaExcluida()
{
    Cadastro c = doCasal();
    excluirPessoa(c, "lucia", kHoje);
    return c;
}

QStringList nomes(const Cadastro& c)
{
    QStringList l;
    for (const PessoaCad& p : c.pessoas)
        l << p.nome();
    return l;
}

TEST(ExclusaoLgpd, oQueFicaDaPessoaNaoALeNemAMostra)
{
    const Cadastro c = comLuciaExcluida();
    ASSERT_EQ(c.excluidas.size(), 1u);
    EXPECT_EQ(c.excluidas[0].data, kHoje);
    EXPECT_EQ(nomes(c), QStringList{"Antônio Carlos Mendes"});
    EXPECT_TRUE(c.pessoa("antonio")->conjuge.isEmpty());
    EXPECT_EQ(c.imovel("fazenda")->titulares, QStringList{"antonio"});
    // The file holds nothing that reads as her: neither her name in any form
    // nor her CPF, with or without its punctuation.
    const QByteArray texto = textoDoCadastro(c);
    for (const char* dela : {"Lúcia", "LUCIA", "Lucia", "Helena", "246.813.579-28", "24681357928", "lucia"})
        EXPECT_FALSE(texto.contains(dela)) << dela;
    // Written and read back the same way whichever writer and reader.
    EXPECT_EQ(texto, textoJson(c.paraJson()));
    EXPECT_EQ(cadastroDeTexto(texto).excluidas, c.excluidas);
    EXPECT_EQ(Cadastro::deJson(QJsonDocument::fromJson(texto).object()).excluidas, c.excluidas);
    // Two erasures of one name are told apart: each mark has its own salt.
    Cadastro outra = doCasal();
    excluirPessoa(outra, "lucia", kHoje);
    EXPECT_NE(outra.excluidas[0].nome, c.excluidas[0].nome);
}

TEST(ExclusaoLgpd, quemAMarcaDescreve)
{
    const ExclusaoLgpd marca = comLuciaExcluida().excluidas.at(0);
    const struct
    {
        const char* caso;
        const char* cpf;
        const char* nome;
        bool ela;
    } casos[] = {
        {"o mesmo CPF, escrito sem pontos", "24681357928", "", true},
        {"o mesmo CPF com outro nome", "246.813.579-28", "Lúcia H. Mendes", true},
        {"o nome sem CPF, sem acento e em maiúsculas", "", "LUCIA HELENA MENDES", true},
        {"o nome com um CPF incompleto, que não conta", "2468", "Lúcia Helena Mendes", true},
        {"uma homônima de outro CPF é outra pessoa", "123.456.789-09", "Lúcia Helena Mendes", false},
        {"outra pessoa", "", "Lúcia Mendes", false},
        {"nada", "", "", false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(marca.descreve(QString::fromUtf8(k.cpf), QString::fromUtf8(k.nome)), k.ela) << k.caso;
}

// Every road by which the registry takes people in: none brings her back,
// and each counts her as left out.
TEST(ExclusaoLgpd, nenhumCaminhoATrazDeVolta)
{
    const struct
    {
        const char* caso;
        std::function<int(Cadastro&)> trazer; // the people left out as erased
    } casos[] = {
        {"o cadastro de um backup de antes da exclusão",
         [](Cadastro& c) {
             ResumoImportacao r;
             juntarCadastroDoBackup(c, doCasal(), r);
             EXPECT_EQ(r.pessoasNovas, 0);
             return r.pessoasExcluidas;
         }},
        {"um backup em que ela está só pelo nome",
         [](Cadastro& c) {
             Cadastro backup = doCasal();
             backup.pessoas[1].dados.remove("cpf");
             ResumoImportacao r;
             juntarCadastroDoBackup(c, backup, r);
             return r.pessoasExcluidas;
         }},
        {"a leitura do assistente, em que ela é a cônjuge do titular",
         [](Cadastro& c) {
             Cartao cartao;
             cartao.chave = "proprietarios";
             cartao.dosProprietarios = true;
             cartao.quantidade = 1;
             cartao.matricula = "4.321";
             Titular t;
             t.lidos = {{"nome", "Antônio Carlos Mendes"},
                        {"cpf", kCpfAntonio},
                        {"conjugeNome", "Lúcia Helena Mendes"},
                        {"conjugeCpf", kCpfLucia}};
             cartao.titulares = {t};
             int excluidas = -1;
             EXPECT_EQ(registrarCartoes(c, {cartao}, {}, UsoCadastro(), kHoje, {}, {}, {}, {}, &excluidas), 1);
             return excluidas;
         }},
        {"a leitura em que ela é a titular",
         [](Cadastro& c) {
             EXPECT_TRUE(
                 registrarPessoa(c, {{"nome", "Lúcia Helena Mendes"}, {"cpf", kCpfLucia}}, "ia", kHoje, {}).isEmpty());
             return 1;
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Cadastro c = comLuciaExcluida();
        EXPECT_EQ(k.trazer(c), 1);
        EXPECT_EQ(nomes(c), QStringList{"Antônio Carlos Mendes"});
        EXPECT_TRUE(c.pessoa("antonio")->conjuge.isEmpty()) << "o vínculo com ela não volta";
        EXPECT_EQ(c.imovel("fazenda")->titulares, QStringList{"antonio"});
        EXPECT_EQ(c.excluidas.size(), 1u);
    }
}

// The engineer may register her again, when asked and answering so; from
// then on she is someone the registry holds, and a backup merges into her.
TEST(ExclusaoLgpd, cadastradaDeNovoPeloEngenheiroVoltaAReceber)
{
    Cadastro c = comLuciaExcluida();
    const Valores dela{{"nome", "Lúcia Helena Mendes"}, {"cpf", kCpfLucia}};
    const EncontroDoNovo encontro = encontroDoNovo(c, dela);
    EXPECT_TRUE(encontro.excluida);
    EXPECT_EQ(encontro.excluidaEm, kHoje);
    EXPECT_EQ(perguntaDaExclusao(encontro.excluidaEm),
              "Uma pessoa com este CPF/CNPJ ou este nome foi excluída do cadastro pela LGPD em 10/06/2025. "
              "Cadastrar de novo?");
    const CadastroSalvo recusado = salvarPessoa(c, "", dela, std::nullopt, kHoje);
    EXPECT_TRUE(recusado.id.isEmpty());
    EXPECT_EQ(recusado.recusa.motivo,
              "Uma pessoa com este CPF/CNPJ ou este nome foi excluída pela LGPD; nada foi gravado.");
    AceiteDoNovo aceite;
    aceite.excluida = true;
    const QString id = salvarPessoa(c, "", dela, std::nullopt, kHoje, aceite).id;
    ASSERT_FALSE(id.isEmpty());

    ResumoImportacao r;
    juntarCadastroDoBackup(c, doCasal(), r);
    EXPECT_EQ(r.pessoasExcluidas, 0);
    EXPECT_EQ(nomes(c), (QStringList{"Antônio Carlos Mendes", "Lúcia Helena Mendes"}));
}

// An erasure made on another computer comes over with its backup, once,
// and keeps the person away here too.
TEST(ExclusaoLgpd, exclusaoDeOutroComputadorVemComOBackup)
{
    const Cadastro backup = comLuciaExcluida();
    Cadastro aqui;
    ResumoImportacao r;
    juntarCadastroDoBackup(aqui, backup, r);
    juntarCadastroDoBackup(aqui, backup, r);
    EXPECT_EQ(aqui.excluidas, backup.excluidas);
    EXPECT_TRUE(registrarPessoa(aqui, {{"cpf", kCpfLucia}}, "ia", kHoje, {}).isEmpty());
}

TEST(ExclusaoLgpd, textoDasExcluidas)
{
    EXPECT_EQ(textoDasExcluidas(0), "");
    EXPECT_EQ(textoDasExcluidas(1), " 1 pessoa excluída pela LGPD não foi trazida de volta.");
    EXPECT_EQ(textoDasExcluidas(3), " 3 pessoas excluídas pela LGPD não foram trazidas de volta.");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
