// The lock of a shared store, at the level that holds it: a change runs
// only while its lock is held, and a lock another writer holds, in this
// process or on another computer sharing the folder, refuses the change
// with a text and runs none of it.

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioArquivosTeste.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using TravaDaLoja = DadosNovos;

struct TemposCurtos
{
    TemposCurtos() { definirTemposDaTrava(200, 60000); }
    ~TemposCurtos() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
};

TEST_F(TravaDaLoja, mudancaSoCorreComATravaEEsperaPelaDeOutro)
{
    const TemposCurtos tempos;
    const QString loja = arquivo("config.json");
    const QString trava = arquivoDaTrava(loja);
    QDir().mkpath(pasta());
    const struct
    {
        const char* caso;
        std::function<std::unique_ptr<QLockFile>()> segurar; // the other writer's lock, held while it lives
    } casos[] = {
        {"outra janela deste computador",
         [&] {
             auto outra = std::make_unique<QLockFile>(trava);
             EXPECT_TRUE(outra->tryLock(0));
             return outra;
         }},
        {"um programa de outro computador que usa a mesma pasta",
         [&] {
             escreverBytes(trava, "4242\nquarvel\noutro-computador\n");
             return std::unique_ptr<QLockFile>();
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        {
            const std::unique_ptr<QLockFile> outra = k.segurar();
            bool correu = false;
            QString erro;
            EXPECT_FALSE(comTrava(
                loja,
                [&] {
                    correu = true;
                    return true;
                },
                &erro));
            EXPECT_FALSE(correu);
            EXPECT_EQ(erro, "O arquivo " + loja
                                + " está sendo gravado por outra janela ou outro programa do Zelvar; nada foi gravado. "
                                  "Tente de novo em instantes.");
        }
        QFile::remove(trava);

        // Free again: the change runs holding the lock, which goes after it.
        bool comATrava = false;
        QString erro;
        EXPECT_TRUE(alterarConfig(
            [&](ConfigZelvar& c) {
                comATrava = QFile::exists(trava);
                c.creditosRestantes = 7;
                return true;
            },
            &erro))
            << erro.toStdString();
        EXPECT_TRUE(comATrava);
        EXPECT_FALSE(QFile::exists(trava));
        EXPECT_EQ(config().creditosRestantes, 7);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
