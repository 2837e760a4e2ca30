// Files whose content is not known (changed since their doors read them,
// gone, or replaced by a pipe: their fingerprint is empty, or that of a
// file that cannot be read) are never taken for copies of one another.

#include <QStringList>
#include <gtest/gtest.h>

#include "recebidos/Impressao.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisLeitura.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// The fingerprints a wizard sees of files it cannot read now.
const struct
{
    const char* nome;
    QString impressao;
} kSemConteudo[] = {
    {"mudou depois de lido", QString()},
    {"sumiu ou virou pipe", impressaoDosArquivos({QStringLiteral("/nao/existe/arquivo.pdf")})},
};

TEST(ImpressaoVazia, doisArquivosSemConteudoConhecidoNaoSaoCopiasUmDoOutro)
{
    for (const auto& c : kSemConteudo) {
        SCOPED_TRACE(c.nome);
        const Impressao impressao = [&](const QStringList&) { return c.impressao; };
        const QStringList soltos = {"/tmp/a/matricula.pdf", "/tmp/a/rg.pdf"};

        const SemCopias queda = semCopias(soltos, impressao);
        EXPECT_EQ(queda.arquivos, soltos);
        EXPECT_TRUE(queda.copias.empty());

        std::vector<DocTriagem> docs;
        const ResumoDaAdicao r = adicionarDocumentos(
            docs, soltos, impressao, [](const QString&) { return 1; }, qint64(1) << 30,
            [](const QString&) { return QString(); });
        EXPECT_EQ(r.adicionados, 2);
        EXPECT_EQ(r.repetidos, 0);
        EXPECT_TRUE(r.copias.empty());
    }
}

// At "Ler com IA" each slot of such files is sent, its door to read them
// again or name why not: none is skipped as the copy of another.
TEST(ImpressaoVazia, cadaCaixaDeArquivosSemConteudoEEnviada)
{
    for (const auto& c : kSemConteudo) {
        SCOPED_TRACE(c.nome);
        const Impressao impressao = [&](const QStringList&) { return c.impressao; };
        Cartao cartao;
        cartao.chave = "c";
        for (const char* chave : {"rg", "matricula"}) {
            Vaga v;
            v.chave = chave;
            v.arquivos = {QStringLiteral("/tmp/a/%1.pdf").arg(chave)};
            cartao.vagas.push_back(v);
        }
        const PlanoDaRodada plano = planoDaRodada({cartao}, {}, impressao);
        ASSERT_EQ(plano.vagas.size(), 2u);
        // Sent once in a run: not again.
        EXPECT_FALSE(passoDaVaga(cartao, cartao.vagas[0], impressao, {plano.vagas[0]}).has_value());
        EXPECT_TRUE(passoDaVaga(cartao, cartao.vagas[1], impressao, {plano.vagas[0]}).has_value());
    }
}

TEST(ImpressaoVazia, soUmConteudoLidoEIgualASiMesmo)
{
    const QString lida = impressaoDosBytes("um documento");
    EXPECT_TRUE(mesmoConteudo(lida, lida));
    EXPECT_FALSE(mesmoConteudo(lida, impressaoDosBytes("outro documento")));
    for (const auto& c : kSemConteudo)
        EXPECT_FALSE(mesmoConteudo(c.impressao, c.impressao)) << c.nome;
}

} // namespace ZELVAR_ARQUIVO
} // namespace
