// A judge's failure is never the file's: only a judge that worked on the
// file to the end (spent its bound's processor time on it, or crashed by a
// fault of its own) condemns it. A judge ended from outside by any other
// signal, one that exits without an answer, one only slow on the clock, or
// one that never says it started is the reader's failure: said as such,
// kept nowhere, and the next drop judges the file again.

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <signal.h>
#include <string>
#include <unistd.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioImprimirJuiz.h"
#include "ApoioJuizSubstituto.h"
#include "ApoioRecepcaoEsperada.h"
#include "recebidos/JuizDeArquivos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

const QString kFalhaDoLeitor = "%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar "
                               "(zelvar_juiz) falhou; solte o arquivo de novo";

// A stand-in judge that says it started and then fails on every file as
// roteiro says; the file's verdict, and the one the real judge gives next.
struct FalhaDoLeitor
{
    const char* nome;
    QByteArray roteiro;
};

void PrintTo(const FalhaDoLeitor& f, std::ostream* saida)
{
    *saida << f.nome;
}

class JuizQueFalha : public testing::TestWithParam<FalhaDoLeitor>
{
};

TEST_P(JuizQueFalha, eDoLeitorNaoDoArquivoENadaFicaGuardado)
{
    PastaDeDocumentos pasta;
    const QString nome = QString::fromUtf8(GetParam().nome) + ".pdf";
    const QString caminho = pasta.gravar(nome, pdfDePaginas(2, GetParam().nome));
    {
        const JuizSubstituto juiz(kContar + "echo pronto\n" + GetParam().roteiro, 400);
        EXPECT_EQ(julgarArquivos({caminho}).constFirst().veredito, Veredito::LeitorFalhou);
        EXPECT_EQ(semDocumento(caminho), kFalhaDoLeitor.arg(nome));
        EXPECT_EQ(juiz.iniciados(), 4); // each drop judged it again, each time on a second judge
    }
    const JuizSubstituto real(contarEJulgar());
    const Julgamento j = julgarArquivos({caminho}).constFirst();
    EXPECT_EQ(j.veredito, Veredito::Documento);
    EXPECT_EQ(j.paginas, 2);
    EXPECT_EQ(real.iniciados(), 1);
}

INSTANTIATE_TEST_SUITE_P(CadaFalha, JuizQueFalha,
                         testing::Values(FalhaDoLeitor{"SIGTERM de fora, como no fim da sessao", "kill -TERM $$\n"},
                                         FalhaDoLeitor{"SIGINT de fora", "kill -INT $$\n"},
                                         FalhaDoLeitor{"SIGHUP de fora", "kill -HUP $$\n"},
                                         FalhaDoLeitor{"SIGKILL do sistema sem memoria", "kill -KILL $$\n"},
                                         FalhaDoLeitor{"SIGPIPE", "kill -PIPE $$\n"},
                                         FalhaDoLeitor{"SIGUSR1", "kill -USR1 $$\n"},
                                         FalhaDoLeitor{"sai sem resposta", "exit 0\n"},
                                         FalhaDoLeitor{"sai com erro sem resposta", "exit 3\n"},
                                         FalhaDoLeitor{"dorme sem gastar o limite", "exec sleep 60\n"}),
                         [](const testing::TestParamInfo<FalhaDoLeitor>& i) {
                             std::string nome;
                             for (const char c : std::string(i.param.nome))
                                 nome += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return nome;
                         });

// Only what the judge does to itself on the file condemns it: spending the
// bound's processor time (the host's bound, or the one it sets on itself),
// or a crash of its own.
TEST(JuizQueFalha, soQuemTrabalhouNoArquivoAteOFimOCondena)
{
    PastaDeDocumentos pasta;
    const struct
    {
        const char* nome;
        QByteArray roteiro;
        Veredito veredito;
    } casos[] = {
        {"gira.pdf", "while :; do :; done\n", Veredito::Travou},
        {"segmentacao.pdf", "kill -SEGV $$\n", Veredito::Caiu},
        {"aborta.pdf", "kill -ABRT $$\n", Veredito::Caiu},
        {"limite do proprio processo.pdf", "kill -XCPU $$\n", Veredito::Travou},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.gravar(c.nome, pdfDePaginas(1, c.nome));
        {
            const JuizSubstituto juiz(kContar + "echo pronto\n" + c.roteiro, 400);
            EXPECT_EQ(julgarArquivos({caminho}).constFirst().veredito, c.veredito);
            EXPECT_EQ(juiz.iniciados(), 2);
        }
        // Kept: the real judge is not asked again.
        const JuizSubstituto real(contarEJulgar());
        EXPECT_EQ(julgarArquivos({caminho}).constFirst().veredito, c.veredito);
        EXPECT_EQ(real.iniciados(), 0);
    }
}

// A judge only slow on the clock (a busy machine: it sleeps, spending no
// processor time) answers past its bound, and its answer is the file's.
TEST(JuizQueFalha, umJuizQueRespondeDepoisDoLimiteNoRelogioEOuvido)
{
    PastaDeDocumentos pasta;
    const QString caminho = pasta.gravar("devagar.pdf", pdfDePaginas(1, "resposta tardia"));
    const JuizSubstituto juiz(kContar + "echo pronto\nsleep 1\necho 'documento 3'\nexec sleep 60\n", 400);
    const Julgamento j = julgarArquivos({caminho}).constFirst();
    EXPECT_EQ(j.veredito, Veredito::Documento);
    EXPECT_EQ(j.paginas, 3);
    EXPECT_EQ(juiz.iniciados(), 1);
}

// A judge that never says it started costs a drop its start bound once:
// every file of the drop is the reader's failure, with no second judge
// started for any of them.
TEST(JuizQueFalha, umJuizQueNuncaComecaCustaAPartidaUmaVezPorQueda)
{
    PastaDeDocumentos pasta;
    QStringList caminhos;
    QStringList recusas;
    const int arquivos = QThread::idealThreadCount() + 3;
    for (int i = 1; i <= arquivos; ++i) {
        const QString nome = QStringLiteral("nunca pronto %1.pdf").arg(i);
        caminhos << pasta.gravar(nome, pdfDePaginas(1, nome.toUtf8()));
        recusas << kFalhaDoLeitor.arg(nome);
    }
    const JuizSubstituto juiz(kContar + "exec sleep 60\n", 0, 500);
    EXPECT_EQ(semDocumentos(caminhos), recusas);
    EXPECT_EQ(juiz.iniciados(), QThread::idealThreadCount());
}

// A judge kept ready that died while it waited is not given the next file:
// the file keeps its one second judge for a failure of its own. The stand-in
// crashes the first time it is started after "falhou" is removed, and is
// the real judge after that.
TEST(JuizQueFalha, umJuizGuardadoQueMorreuNaoGastaASegundaChanceDoArquivo)
{
    PastaDeDocumentos pasta;
    const JuizSubstituto juiz("echo $$ >> \"$(dirname \"$0\")/pids\"\n" + falharUmaVez("echo pronto\nkill -SEGV $$\n"));
    const QString falhou = QFileInfo(juiz.programa()).absolutePath() + "/falhou";
    ASSERT_EQ(julgarArquivos({pasta.png("primeira.png")}).constFirst().veredito, Veredito::Documento);
    ASSERT_EQ(juiz.iniciados(), 2);

    // The judge kept ready, killed; its end not yet seen by the host, as no
    // event loop ran since.
    const qint64 guardado = juiz.linhas("pids").constLast().toLongLong();
    ::kill(pid_t(guardado), SIGKILL);
    for (int i = 0; i < 1000 && !acabou(guardado); ++i)
        ::usleep(10000);
    ASSERT_TRUE(acabou(guardado));
    ASSERT_TRUE(QFile::remove(falhou));

    EXPECT_EQ(julgarArquivos({pasta.png("segunda.png")}).constFirst().veredito, Veredito::Documento);
    EXPECT_EQ(juiz.iniciados(), 4);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
