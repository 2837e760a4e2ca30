// Every file queued when "Ler com IA" is pressed ends read, or named with
// why on its row and in the run's alerts: one renamed over, emptied, gone,
// or a pipe or a folder since it was listed never stays waiting, sent never
// and named never.

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

#include "ApoioAmostrasDoServico.h"
#include "ApoioMotor.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Runs ten rounds: five ways of changing a file on disk, each with the photo dropped on its
// owner's box and again left for the service to identify. A round opens the wizard, queues a deed
// and an RG, changes only the RG, then starts the reading and waits for its end. The row text, the
// document's state and the run's alerts are then checked against each other, with the untouched
// deed as the control.
TEST_F(Motor, cadaArquivoNaFilaTerminaLidoOuNomeado)
{
    const struct
    {
        const char* nome;
        std::function<void(PastaDeDocumentos&, const QString&)> mudar;
        const char* linha; // its row once the run ended
    } casos[] = {
        {"trocado por outro documento",
         [](PastaDeDocumentos& p, const QString& a) {
             // The last part of the folder's path puts the new image beside the old one: for
             // ".../trocado por outro documento 0/rg.png" it is "trocado por outro documento
             // 0/outro.png".
             const QString outro = p.imagem(QFileInfo(a).path().section('/', -1) + "/outro.png");
             // std::rename replaces an existing target in one step, where QFile::rename would
             // refuse it.
             ASSERT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(a).constData()), 0);
         },
         "✓ lido"},
        {"esvaziado", [](PastaDeDocumentos&, const QString& a) { escreverBytes(a, {}); },
         "mudou desde a leitura: solte de novo"},
        {"apagado", [](PastaDeDocumentos&, const QString& a) { ASSERT_TRUE(QFile::remove(a)); },
         "sumiu do disco desde a leitura"},
        {"trocado por um pipe",
         [](PastaDeDocumentos&, const QString& a) {
             // mkfifo fails on a path that exists, so the file goes first.
             ASSERT_TRUE(QFile::remove(a));
             ASSERT_EQ(::mkfifo(QFile::encodeName(a).constData(), 0600), 0);
         },
         "virou pasta, pipe ou dispositivo: não é lido"},
        {"trocado por uma pasta",
         [](PastaDeDocumentos&, const QString& a) {
             ASSERT_TRUE(QFile::remove(a));
             ASSERT_TRUE(QDir().mkdir(a));
         },
         "virou pasta, pipe ou dispositivo: não é lido"},
    };
    for (const bool identificar : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(
                QStringLiteral("%1, %2").arg(c.nome, identificar ? "a identificar" : "na caixa").toStdString());
            abrir(true);
            servico.limparPedidos();
            QTemporaryDir amostras;
            servico.definirPastaDeAmostras(amostras.path());
            const QJsonObject rgLido{
                {"tipo", "rg"},
                {"campos", QJsonObject{{"nome", registros.cartoes[0].titulares[0].nome()}, {"cpf", "529.982.247-25"}}}};
            gravarLeituraDeAmostra(amostras.path(), "identidade", "rg.png", rgLido);
            // The same reading is stored under both kinds, since an RG still to be identified is
            // not asked for as "identidade".
            gravarLeituraDeAmostra(amostras.path(), "auto", "rg.png", rgLido);
            gravarLeituraDeAmostra(amostras.path(), "matricula", "matricula.pdf", matriculaDeAnaECaio());
            // The flag prints as 0 or 1, as in "apagado 0" and "apagado 1", so no round meets the
            // pipe or folder left by another.
            const QString pastaDoCaso = QStringLiteral("%1 %2").arg(c.nome).arg(identificar);
            const QString mat = pasta.pdf(pastaDoCaso + "/matricula.pdf", 2);
            const QString rg = pasta.imagem(pastaDoCaso + "/rg.png");
            // Received at their doors, as the wizard's drop does, and queued.
            ASSERT_EQ(receberArquivos(QStringList{mat, rg}).size(), 2);
            soltar("prop:mat", {mat});
            if (identificar) {
                listar({rg});
                deixarAIaIdentificar(rg);
            } else {
                soltar("prop:0:id", {rg});
            }
            // The change must fall between queueing and ler(): earlier, the drop itself would see
            // it.
            c.mudar(pasta, rg);

            ASSERT_TRUE(motor->ler());
            ASSERT_TRUE(esperarOFim());
            ASSERT_NE(doc(rg), nullptr);
            const auto estimativa = [](const QString&, const QStringList&) { return QStringLiteral("1"); };
            const QString linha = situacaoDoDocumento(*doc(rg), registros.cartoes, true, impressao(), estimativa).texto;
            const bool lido = doc(rg)->situacao == SituacaoDoDoc::Lida;
            const bool nomeado = std::any_of(alertasDoFim.begin(), alertasDoFim.end(),
                                             [](const QString& a) { return a.contains("rg.png"); });
            // Exactly one must hold: neither means the file was silently left behind, both that a
            // read file was also reported.
            EXPECT_NE(lido, nomeado) << alertasDoFim.join(" | ").toStdString();
            // Only a photo both identified and read skips the exact row text.
            if (!identificar || !lido) {
                EXPECT_EQ(linha, QString::fromUtf8(c.linha));
            }
            // One bad file must not cost the deed its reading.
            EXPECT_EQ(doc(mat)->situacao, SituacaoDoDoc::Lida);
        }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
