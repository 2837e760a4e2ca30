/*
 * Checks how the settings in config.json under pastaBase() are read and saved: defaults without a
 * file, a type check per key, the exact keys a save writes, and a broken file set aside. The
 * fixture clears the folder of that file and its dotted siblings before each test, so no test sees
 * another's leftovers. The type table parses text in memory through deJson; the other tests go
 * through the disk with config() and gravarConfig().
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

QString arquivoConfig()
{
    return pastaBase() + "/config.json";
}

// Writes raw bytes past gravarConfig, so a test can plant an unknown key or broken JSON. The file
// closes on return, before config() reads it.
void escreverConfig(const QByteArray& bytes)
{
    QFile f(arquivoConfig());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Configuracoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(arquivoConfig());
        // The pattern needs a dot after json, so it finds the set-aside copies but not config.json
        // itself, removed above. The damaged-file test counts on starting with none.
        for (const QString& nome : QDir(pastaBase()).entryList({"config.json.*"}, QDir::Files))
            QFile::remove(pastaBase() + "/" + nome);
    }
};

TEST_F(Configuracoes, semArquivoValemOsPadroes)
{
    const ConfigZelvar cfg = config();
    EXPECT_EQ(cfg.servidor, QString(kServidorPadrao));
    EXPECT_TRUE(cfg.servidor.startsWith("https://"));
    EXPECT_FALSE(cfg.bancoColetivo);
    EXPECT_EQ(cfg.validadeMatriculaDias, 30);
    EXPECT_EQ(cfg.creditosRestantes, -1);
    EXPECT_EQ(cfg.creditosPlano, -1);
    EXPECT_FALSE(QFile::exists(arquivoConfig()));
}

TEST_F(Configuracoes, cadaChaveSoValeComOTipoCerto)
{
    // An empty servidor is still a string and replaces the default, and 0 days is kept as a value.
    // 45.5 has a fraction and 3000000000 exceeds the int maximum of 2147483647, so both leave 30.
    const struct
    {
        const char* json;
        QString servidor;
        bool banco;
        int validade, restantes;
    } casos[] = {
        {R"({"servidor": ""})", "", false, 30, -1},
        {R"({"servidor": 42})", kServidorPadrao, false, 30, -1},
        {R"({"validadeMatriculaDias": 45.5})", kServidorPadrao, false, 30, -1},
        {R"({"validadeMatriculaDias": "45"})", kServidorPadrao, false, 30, -1},
        {R"({"validadeMatriculaDias": 45})", kServidorPadrao, false, 45, -1},
        {R"({"validadeMatriculaDias": 0})", kServidorPadrao, false, 0, -1},
        {R"({"validadeMatriculaDias": 3000000000})", kServidorPadrao, false, 30, -1},
        {R"({"bancoColetivo": "true"})", kServidorPadrao, false, 30, -1},
        {R"({"bancoColetivo": true, "creditosRestantes": 2500})", kServidorPadrao, true, 30, 2500},
        {R"({"creditosRestantes": 12.5, "servidor": "http://localhost:8080"})", "http://localhost:8080", false, 30, -1},
    };
    for (const auto& c : casos) {
        const ConfigZelvar cfg = ConfigZelvar::deJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(cfg.servidor, c.servidor) << c.json;
        EXPECT_EQ(cfg.bancoColetivo, c.banco) << c.json;
        EXPECT_EQ(cfg.validadeMatriculaDias, c.validade) << c.json;
        EXPECT_EQ(cfg.creditosRestantes, c.restantes) << c.json;
    }
}

TEST_F(Configuracoes, gravarEscreveAsCincoChavesEDescartaAsOutras)
{
    escreverConfig(R"({"validadeMatriculaDias": 60, "tema": "escuro"})");
    ConfigZelvar cfg = config();
    ASSERT_EQ(cfg.validadeMatriculaDias, 60);
    ASSERT_TRUE(gravarConfig(cfg));
    const QJsonObject json = lerJson(arquivoConfig());
    // keys() comes back sorted, so the expected list is alphabetical; equality catches a missing
    // key as well as a surviving "tema".
    EXPECT_EQ(json.keys(), (QStringList{"bancoColetivo", "creditosPlano", "creditosRestantes", "servidor",
                                        "validadeMatriculaDias"}));
    EXPECT_EQ(json.value("validadeMatriculaDias").toInt(), 60);
}

TEST_F(Configuracoes, guardarOsCreditosMantemAsOutrasEscolhas)
{
    ConfigZelvar antes;
    antes.servidor = "https://outro.exemplo/zelvar";
    antes.bancoColetivo = true;
    antes.validadeMatriculaDias = 90;
    ASSERT_TRUE(gravarConfig(antes));

    // A save writes every key, so the change starts from what is stored; a fresh ConfigZelvar
    // would put defaults over servidor and the 90 days.
    ConfigZelvar cfg = config();
    cfg.creditosRestantes = 0;
    cfg.creditosPlano = 500;
    ASSERT_TRUE(gravarConfig(cfg));

    const ConfigZelvar depois = config();
    EXPECT_EQ(depois.servidor, antes.servidor);
    EXPECT_TRUE(depois.bancoColetivo);
    EXPECT_EQ(depois.validadeMatriculaDias, 90);
    EXPECT_EQ(depois.creditosRestantes, 0);
    EXPECT_EQ(depois.creditosPlano, 500);
}

TEST_F(Configuracoes, arquivoDanificadoEGuardadoComAviso)
{
    // Cut inside the second key, so the whole text fails to parse.
    const QByteArray quebrado = "{\"servidor\": \"https://meu.servidor\", \"validade";
    escreverConfig(quebrado);
    EXPECT_EQ(config().validadeMatriculaDias, 30);

    ConfigZelvar cfg = config();
    cfg.creditosRestantes = 10;
    QString mensagem;
    // The save succeeds and still fills mensagem: here the text is a warning, not an error.
    ASSERT_TRUE(gravarConfig(cfg, &mensagem));
    EXPECT_TRUE(mensagem.contains("config.json estava danificado")) << mensagem.toStdString();

    const QStringList aParte = QDir(pastaBase()).entryList({"config.json.danificado-*"}, QDir::Files);
    ASSERT_EQ(aParte.size(), 1);
    QFile guardado(pastaBase() + "/" + aParte.first());
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), quebrado);
    EXPECT_EQ(config().creditosRestantes, 10);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
