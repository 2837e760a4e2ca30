// Two writers of one data folder at once (two host windows, or the wizard
// while the registry window saves): each change is made under the store's
// lock, so neither loses the other's records; a lock whose holder is gone or
// too old is taken over, and one still held refuses the change with a text.

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "ApoioArquivosTeste.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The child processes find the shared folder and their part here (each
// test process otherwise gets a data folder of its own).
constexpr char kPastaComum[] = "ZELVAR_TESTE_PASTA_COMUM";
constexpr char kEscritor[] = "ZELVAR_TESTE_ESCRITOR";
constexpr int kPorEscritor = 100;

// This test binary again, running only the test named, in the shared folder.
QProcess* outroProcesso(const QString& teste, const QString& pasta, const QString& escritor)
{
    auto* p = new QProcess;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(kPastaComum, pasta);
    ambiente.insert(kEscritor, escritor);
    p->setProcessEnvironment(ambiente);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_also_run_disabled_tests", "--gtest_filter=TravasEmOutroProcesso.DISABLED_" + teste});
    return p;
}

using Travas = DadosNovos;

// --- What the child processes run ---------------------------------------------

TEST(TravasEmOutroProcesso, DISABLED_escritor)
{
    const QString quem = qEnvironmentVariable(kEscritor);
    PastaDoModulo modulo(qgetenv(kPastaComum));
    // What is tested is that no record is lost; on a loaded machine under the
    // sanitizers the other writer may hold the lock longer than a person waits.
    definirTemposDaTrava(120000, kTravaVelhaPadraoMs);
    for (int i = 0; i < kPorEscritor; ++i) {
        const QString nome = QStringLiteral("%1 %2").arg(quem).arg(i);
        QString erro;
        EXPECT_TRUE(alterarCadastro(
            [&](Cadastro& c) {
                registrarPessoa(c, {{"nome", nome}}, "manual", QDate::currentDate(), {});
                return true;
            },
            &erro))
            << erro.toStdString();
        EntradaBanco e;
        e.numero = QString::number(i);
        e.descricao = nome;
        EXPECT_FALSE(adicionarAoBanco(e, {}, &erro).isEmpty()) << erro.toStdString();
    }
}

TEST(TravasEmOutroProcesso, DISABLED_morreComATrava)
{
    PastaDoModulo modulo(qgetenv(kPastaComum));
    alterarCadastro([](Cadastro&) {
        ::kill(::getpid(), SIGKILL);
        return true;
    });
}

// --- The tests ------------------------------------------------------------------

TEST_F(Travas, doisProcessosRegistrandoCemCadaGuardamOsDuzentos)
{
    const std::unique_ptr<QProcess> a(outroProcesso("escritor", pasta(), "Ana"));
    const std::unique_ptr<QProcess> b(outroProcesso("escritor", pasta(), "Bia"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0); // every answer true
    }
    QSet<QString> esperados;
    for (const char* quem : {"Ana", "Bia"})
        for (int i = 0; i < kPorEscritor; ++i)
            esperados.insert(QStringLiteral("%1 %2").arg(quem).arg(i));
    QSet<QString> pessoas;
    for (const PessoaCad& p : cadastro().pessoas)
        pessoas.insert(p.nome());
    EXPECT_EQ(pessoas, esperados);
    EXPECT_EQ(cadastro().pessoas.size(), size_t(2 * kPorEscritor));
    QSet<QString> noBanco;
    for (const EntradaBanco& e : banco())
        noBanco.insert(e.descricao);
    EXPECT_EQ(noBanco, esperados);
    EXPECT_EQ(banco().size(), size_t(2 * kPorEscritor));
    EXPECT_FALSE(QFile::exists(arquivoDaTrava(arquivo("cadastro/cadastro.json"))));
    EXPECT_FALSE(QFile::exists(arquivoDaTrava(arquivo("banco/indice.json"))));
}

TEST_F(Travas, travaDeProcessoMortoETomada)
{
    const std::unique_ptr<QProcess> morto(outroProcesso("morreComATrava", pasta(), ""));
    ASSERT_TRUE(morto->waitForFinished(60000));
    EXPECT_EQ(morto->exitStatus(), QProcess::CrashExit);
    const QString trava = arquivoDaTrava(arquivo("cadastro/cadastro.json"));
    ASSERT_TRUE(QFile::exists(trava));
    QString erro;
    EXPECT_TRUE(alterarCadastro(
        [](Cadastro& c) {
            registrarPessoa(c, {{"nome", "Caio"}}, "manual", QDate::currentDate(), {});
            return true;
        },
        &erro))
        << erro.toStdString();
    EXPECT_EQ(cadastro().pessoas.size(), 1u);
    EXPECT_FALSE(QFile::exists(trava));
}

// A lock of a process on another computer sharing the folder: only its age
// tells it is abandoned. Until then the change waits, then fails with the
// reason and writes nothing; past the stale time it is taken over.
TEST_F(Travas, travaAlheiaEsperaEDepoisDoTempoDeVelhaETomada)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    const QString caminho = arquivo("cadastro/cadastro.json");
    escreverBytes(caminho, "{\"pessoas\": [], \"imoveis\": [], \"versao\": 1}");
    const QByteArray antes = lerBytes(caminho);
    const auto registrar = [](QString* erro) {
        return alterarCadastro(
            [](Cadastro& c) {
                registrarPessoa(c, {{"nome", "Dora"}}, "manual", QDate::currentDate(), {});
                return true;
            },
            erro);
    };
    escreverBytes(arquivoDaTrava(caminho), "4242\nquarvel\noutro-computador\n");

    definirTemposDaTrava(300, 60000);
    QString erro;
    EXPECT_FALSE(registrar(&erro));
    EXPECT_EQ(erro, "O arquivo " + caminho
                        + " está sendo gravado por outra janela ou outro programa do Zelvar; nada foi gravado. "
                          "Tente de novo em instantes.");
    EXPECT_EQ(lerBytes(caminho), antes);

    // Waited for: a change that did not wait would fail here, one that took
    // a fresh lock failed above.
    definirTemposDaTrava(5000, 1000);
    EXPECT_TRUE(registrar(&erro)) << erro.toStdString();
    EXPECT_EQ(cadastro().pessoas.size(), 1u);
    EXPECT_FALSE(QFile::exists(arquivoDaTrava(caminho)));
}

// A lock file that names no process (garbage, empty) may be a writer's on
// another computer or a wreck: the change fails saying the lock is
// damaged and when it will be taken over, and writes nothing.
TEST_F(Travas, travaDanificadaDizQueEstaDanificadaEQuandoSeraTomada)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(100, kTravaVelhaPadraoMs);
    const QString caminho = arquivo("config.json");
    const QString trava = arquivoDaTrava(caminho);
    for (const QByteArray& conteudo : {QByteArray("lixo \x01\x02"), QByteArray()}) {
        escreverBytes(trava, conteudo);
        const QString quando = QFileInfo(trava).lastModified().addSecs(30).toString("HH:mm");
        QString erro;
        EXPECT_FALSE(alterarConfig([](ConfigZelvar&) { return true; }, &erro));
        EXPECT_EQ(erro, "A trava " + trava + " está danificada (vazia ou ilegível) e impede a gravação de " + caminho
                            + "; nada foi gravado. Ela será assumida às " + quando
                            + ": tente de novo a partir desse horário.");
        EXPECT_FALSE(QFile::exists(caminho));
    }
}

// The settings and the bank's index have locks of their own; a change that
// declines writes nothing and says nothing.
TEST_F(Travas, mudancaRecusadaNaoGravaNada)
{
    QString erro = "x";
    EXPECT_FALSE(alterarConfig([](ConfigZelvar&) { return false; }, &erro));
    EXPECT_EQ(erro, QString());
    EXPECT_FALSE(QFile::exists(arquivo("config.json")));
    EXPECT_FALSE(alterarBanco([](std::vector<EntradaBanco>&) { return false; }, &erro));
    EXPECT_EQ(erro, QString());
    EXPECT_FALSE(QFile::exists(arquivo("banco/indice.json")));
    EXPECT_TRUE(alterarConfig(
        [](ConfigZelvar& c) {
            c.creditosRestantes = 7;
            return true;
        },
        &erro));
    EXPECT_EQ(config().creditosRestantes, 7);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
