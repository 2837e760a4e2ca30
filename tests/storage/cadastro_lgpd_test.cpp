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
// then on she is someone the registry holds, though a backup from before
// her erasure still brings nothing of her.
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
    EXPECT_EQ(r.pessoasExcluidas, 1);
    EXPECT_EQ(nomes(c), (QStringList{"Antônio Carlos Mendes", "Lúcia Helena Mendes"}));
    EXPECT_EQ(c.pessoa(id)->dados, dela);
}

// Registered again under a new identifier, she takes from a backup only a
// record of hers written after the erasure: one from before it, or from its
// very day, brings back neither her values, nor the spouse links, nor her
// place among the deed's holders; and the import says she was left out.
TEST(ExclusaoLgpd, backupDeAntesNaoVoltaParaQuemFoiCadastradaDeNovo)
{
    const QDate kDepois = kHoje.addDays(3);
    const Valores digitado{{"nome", "Lúcia Helena Mendes"}, {"cpf", kCpfLucia}};
    const struct
    {
        const char* caso;
        QDate conferido; // her check in the backup
        QDate uso;       // the day of her one use in it; null: no use
        bool vem;        // her record comes into the new one
    } casos[] = {
        {"um backup de antes da exclusão", kAntes, {}, false},
        {"um backup do mesmo dia da exclusão", kHoje, {}, false},
        {"um backup sem data de conferência", {}, {}, false},
        {"um backup em que ela foi conferida depois", kDepois, {}, true},
        {"um backup em que ela foi usada num projeto depois", kAntes, kDepois, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Cadastro c = comLuciaExcluida();
        AceiteDoNovo aceite;
        aceite.excluida = true;
        const QString id = salvarPessoa(c, "", digitado, std::nullopt, kHoje.addDays(1), aceite).id;
        ASSERT_FALSE(id.isEmpty());
        ASSERT_NE(id, "lucia");

        Cadastro backup = doCasal();
        PessoaCad& ela = backup.pessoas[1];
        ela.dados.insert({{"rg", "12.345.678-9 SSP/SP"},
                          {"filiacao", "Pedro e Ana Mendes"},
                          {"endereco", "Rua das Flores, 10"},
                          {"profissao", "professora"},
                          {"regimeBens", "comunhão parcial"}});
        ela.conferido = k.conferido;
        if (k.uso.isValid())
            ela.usos = {UsoCadastro{"projeto-1", "Fazenda Boa Vista", "proprietário", "", k.uso}};
        backup.imoveis[0].conferido = kAntes; // newer than here: its holders would replace the deed's

        ResumoImportacao r;
        juntarCadastroDoBackup(c, backup, r);
        const PessoaCad& agora = *c.pessoa(id);
        EXPECT_EQ(r.pessoasNovas, 0);
        EXPECT_EQ(r.pessoasExcluidas, k.vem ? 0 : 1);
        EXPECT_EQ(agora.dados.value("rg").isEmpty(), !k.vem);
        EXPECT_EQ(agora.conjuge.isEmpty(), !k.vem);
        EXPECT_EQ(c.pessoa("antonio")->conjuge.isEmpty(), !k.vem);
        EXPECT_EQ(c.imovel("fazenda")->titulares.contains(id), k.vem);
        if (!k.vem) {
            EXPECT_EQ(agora.dados, digitado);
            EXPECT_TRUE(agora.usos.empty());
            EXPECT_TRUE(textoDaImportacao(r).endsWith(
                "Nada do que já existia foi apagado. 1 pessoa excluída pela LGPD não foi trazida de volta."));
        }
        EXPECT_EQ(nomes(c), (QStringList{"Antônio Carlos Mendes", "Lúcia Helena Mendes"}));
    }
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
