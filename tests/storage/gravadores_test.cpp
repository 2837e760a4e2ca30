/*
 * Puts the writers of the stores through the same trials: a read-only folder, a damaged file
 * already in place, and the mode of new and replaced files. gravadores() gives functions with
 * different arguments one shape, so each test loops over the list and names the writer that
 * failed. A writer added to that list enters all three tests.
 */
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ApoioArquivosTeste.h"
#include "ApoioGravacaoAoLado.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Every writer of the stores, called with the message out-parameter.
struct Gravador
{
    const char* nome;
    // Must match what gravar really writes: the damage test plants broken bytes at this path and
    // looks for the set-aside copy next to it.
    const char* arquivo; // the file it writes, relative to the data folder
    std::function<bool(QString*)> gravar;
};

std::vector<Gravador> gravadores()
{
    return {
        {"perfis", "perfis.json", [](QString* e) { return gravarPerfis({PerfilRegiao()}, e); }},
        {"tipos", "tipos.json", [](QString* e) { return gravarTiposServico(tiposPadrao(), e); }},
        {"confiaveis", "confiaveis.json", [](QString* e) { return gravarConfiaveis({Confiavel()}, e); }},
        {"profissional", "profissional.json", [](QString* e) { return gravarProfissional(Profissional(), e); }},
        {"escritorio", "escritorio.json", [](QString* e) { return gravarEscritorio(Escritorio(), e); }},
        {"orcamento", "orcamentos/20240101-000000-1000.json",
         [](QString* e) {
             // The file is named after the id, so this one has to agree with the path above and
             // with the id that the read-only test tries to delete.
             Orcamento o;
             o.id = "20240101-000000-1000";
             return gravarOrcamento(o, e);
         }},
        {"banco", "banco/indice.json", [](QString* e) { return gravarBanco({EntradaBanco()}, e); }},
    };
}

using Gravadores = DadosNovos;

TEST_F(Gravadores, pastaSomenteLeituraRecusaTudoSemMudarNadaNemReservarNumero)
{
    // Everything on disk first, as the user would have it; readable by all,
    // since the test reads it back as another user.
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    // Each store has to exist before the lock, so that the failures below are refused changes to
    // existing files and the subfolders are there to be locked.
    for (const Gravador& g : gravadores())
        ASSERT_TRUE(g.gravar(nullptr)) << g.nome;
    escreverBytes(raiz.filePath("marca.png"), "png");
    ASSERT_EQ(copiarLogo(raiz.filePath("marca.png")), arquivo("logo.png"));
    escreverBytes(raiz.filePath("imagens/nova.png"), "outra");
    const QString numero = proximoNumeroProposta(false);
    const QMap<QString, QByteArray> antes = conteudo(pasta());

    {
        // The subfolders are listed apart because the mode of a folder does not stop writes inside
        // the folders below it.
        SomenteLeitura trava({pasta(), arquivo("orcamentos"), arquivo("banco")});
        // Permission bits do not stop root, so the test goes on only when the lock is in force;
        // otherwise the writes would succeed.
        ASSERT_TRUE(trava.valendo());
        for (const Gravador& g : gravadores()) {
            QString erro;
            EXPECT_FALSE(g.gravar(&erro)) << g.nome;
            EXPECT_TRUE(erro.startsWith("Não foi possível")) << g.nome << ": " << erro.toStdString();
        }
        QString erro;
        EXPECT_TRUE(proximoNumeroProposta(true, &erro).isEmpty());
        EXPECT_TRUE(erro.startsWith("Não foi possível")) << erro.toStdString();
        // Cleared before each call, so that a message left by the previous failure cannot pass for
        // this one's.
        erro.clear();
        EXPECT_TRUE(copiarLogo(raiz.filePath("imagens/nova.png"), &erro).isEmpty());
        EXPECT_TRUE(erro.startsWith("Não foi possível")) << erro.toStdString();
        erro.clear();
        EXPECT_FALSE(apagarOrcamento("20240101-000000-1000", &erro));
        EXPECT_TRUE(erro.startsWith("Não foi possível")) << erro.toStdString();
        // Reading still works.
        EXPECT_EQ(orcamentos().size(), 1u);
        EXPECT_EQ(proximoNumeroProposta(false), numero);
    }
    // Compared with the snapshot once the lock is gone: the failed saves, the failed logo copy and
    // the failed deletion must leave the same files with the same bytes.
    EXPECT_EQ(conteudo(pasta()), antes);
    EXPECT_EQ(proximoNumeroProposta(false), numero);
}

TEST_F(Gravadores, arquivoDanificadoGuardadoAParteEAvisadoPorCadaUm)
{
    for (const Gravador& g : gravadores()) {
        const QByteArray quebrado = R"({"quebrado": )";
        escreverBytes(arquivo(g.arquivo), quebrado);
        QString erro;
        ASSERT_TRUE(g.gravar(&erro)) << g.nome;
        // The save returned true and still set a message, so text in erro is not by itself a sign
        // of failure; the return value decides.
        EXPECT_TRUE(erro.contains("danificado")) << g.nome << ": " << erro.toStdString();
        const QFileInfo info(arquivo(g.arquivo));
        // The broken bytes survive under the file's own name plus ".danificado-" and an ending the
        // pattern leaves open. Exactly one such copy is expected.
        const QStringList aParte = info.dir().entryList({info.fileName() + ".danificado-*"}, QDir::Files);
        ASSERT_EQ(aParte.size(), 1) << g.nome;
        EXPECT_EQ(lerBytes(info.dir().filePath(aParte[0])), quebrado) << g.nome;
    }
}

// A store made new takes what the umask leaves (0600 under 077: the
// registry's people for the user alone), as a file the user makes; one
// replaced keeps its own mode.
TEST_F(Gravadores, arquivoNovoTomaAMascaraEOSubstituidoGuardaSeuModo)
{
    // The path handed to the callback is ignored, as each writer already knows its own file.
    for (const Gravador& g : gravadores())
        conferirModosDoArquivo({g.nome, g.arquivo, [&g](const QString&, QString* erro) { return g.gravar(erro); }, {}},
                               arquivo(g.arquivo));
    // The registry is not in gravadores(), so it is checked apart here and does not go through the
    // two tests above.
    conferirModosDoArquivo({"cadastro",
                            "cadastro.json",
                            [](const QString&, QString* erro) { return gravarCadastro(Cadastro(), erro); },
                            {}},
                           arquivoDoCadastro());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
