// A process killed in the middle of a write leaves its save file,
// ".<store file>.zelvar-XXXXXX", beside the store. The next write of the
// store (or, for a store with a lock, the next change under the lock)
// removes exactly such names, and nothing else beside it: not the copies a
// person keeps there, whose names may well be the store's, a dot and six
// letters or digits.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "ApoioArquivosTeste.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

struct Nome
{
    const char* nome;
    bool sai;
};

const Nome kNomes[] = {
    {".loja.json.zelvar-WfNaqN", true},
    {".loja.json.zelvar-abc123", true},
    {".loja.json.zelvar-ABCDEF", true},
    {".loja.json.zelvar-000000", true},
    {".loja.json.zelvar-abc12", false},   // five
    {".loja.json.zelvar-abc1234", false}, // seven
    {".loja.json.zelvar-abc-12", false},
    {".loja.json.zelvar-abç123", false}, // only ASCII letters are the save file's
    {"loja.json.zelvar-WfNaqN", false},
    {".outra.json.zelvar-WfNaqN", false},
    {".xloja.json.zelvar-WfNaqN", false},
    // The copies a person keeps beside it, and the older versions' form.
    {"loja.json.backup", false},
    {"loja.json.antigo", false},
    {"loja.json.copia1", false},
    {"loja.json.WfNaqN", false},
    {"loja.json.danificado-20250101-101010", false},
    {"loja.json.danificado-20250101-101010-2", false},
    {"loja.json.trava.rmlock", false},
    {"loja.json", false},
};

// Writes every name of the table beside pasta/loja.json, and a folder of
// the save file's shape, which is no file and stays.
void semear(const QString& pasta)
{
    for (const Nome& n : kNomes)
        escreverBytes(pasta + "/" + QString::fromUtf8(n.nome), "{}");
    ASSERT_TRUE(QDir().mkpath(pasta + "/.loja.json.zelvar-Pasta1"));
}

void conferir(const QString& pasta, const char* como)
{
    for (const Nome& n : kNomes)
        EXPECT_EQ(QFile::exists(pasta + "/" + QString::fromUtf8(n.nome)), !n.sai) << como << ": " << n.nome;
    EXPECT_TRUE(QDir(pasta + "/.loja.json.zelvar-Pasta1").exists()) << como;
}

TEST(SobrasDeGravacao, gravarJsonTiraSoAsSobrasDaPropriaLoja)
{
    QTemporaryDir raiz;
    semear(raiz.path());
    ASSERT_TRUE(gravarJson(raiz.filePath("loja.json"), QJsonObject{{"a", 1}}));
    conferir(raiz.path(), "gravarJson");
}

TEST(SobrasDeGravacao, mudancaSobATravaTiraAsSobrasEANaoATrava)
{
    QTemporaryDir raiz;
    semear(raiz.path());
    const QString loja = raiz.filePath("loja.json");
    bool travada = false;
    EXPECT_TRUE(comTrava(
        loja,
        [&] {
            travada = QFile::exists(arquivoDaTrava(loja));
            return true;
        },
        nullptr));
    EXPECT_TRUE(travada);
    conferir(raiz.path(), "comTrava");
}

// Someone else holds the store's lock: its save file may be in the middle
// of being written, so a plain write leaves every name alone.
TEST(SobrasDeGravacao, lojaTravadaPorOutroNaoPerdeOQueEleGrava)
{
    QTemporaryDir raiz;
    semear(raiz.path());
    const QString loja = raiz.filePath("loja.json");
    escreverBytes(arquivoDaTrava(loja), "4242\nquarvel\noutro-computador\n");
    ASSERT_TRUE(gravarJson(loja, QJsonObject{{"a", 1}}));
    for (const Nome& n : kNomes)
        EXPECT_TRUE(QFile::exists(raiz.filePath(QString::fromUtf8(n.nome)))) << n.nome;
}

// A write leaves no file of its own beside the store, and keeps the
// store's permissions.
TEST(SobrasDeGravacao, gravacaoNaoDeixaNadaEMantemAsPermissoes)
{
    QTemporaryDir raiz;
    const QString loja = raiz.filePath("loja.json");
    escreverBytes(loja, "{}");
    ASSERT_TRUE(QFile::setPermissions(loja, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(gravarJson(loja, QJsonObject{{"a", 1}}));
    ASSERT_TRUE(gravarInteiro(raiz.filePath("nova.bin"), "nova"));
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"loja.json", "nova.bin"}));
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    EXPECT_EQ(QFile::permissions(loja) & (dono | QFileDevice::ReadOther | QFileDevice::WriteGroup), dono);
    EXPECT_EQ(lerJson(loja), QJsonObject({{"a", 1}}));
}

// The older versions' save file is told from a person's copy by what only
// a killed write leaves: older than the store, never renamed since its last
// write, and not one whole JSON object.
TEST(SobrasDeGravacao, formaAntigaSoESobraQuandoNuncaFoiALoja)
{
    QTemporaryDir raiz;
    const auto caminho = [&](const char* nome) { return raiz.filePath(QString::fromUtf8(nome)); };
    escreverBytes(caminho("loja.json.Ab12Cd"), "{\"pessoas\": [");   // killed midway
    escreverBytes(caminho("loja.json.backup"), "{\"pessoas\": []}"); // a copy
    escreverBytes(caminho("loja.json.antigo"), "{\"pessoas\": [");   // moved aside by hand
    mudarHora(caminho("loja.json.antigo"), -3600);
    escreverBytes(caminho("outra.json.Ab12Cd"), "{"); // no store beside it
    escreverBytes(caminho("loja.json"), "{}");
    mudarHora(caminho("loja.json"), 60);
    escreverBytes(caminho("loja.json.depois"), "{"); // newer than the store
    mudarHora(caminho("loja.json.depois"), 120);
    EXPECT_TRUE(sobraDeGravacaoAntiga(caminho("loja.json.Ab12Cd")));
    for (const char* nome : {"loja.json.backup", "loja.json.antigo", "outra.json.Ab12Cd", "loja.json.depois",
                             "loja.json", "loja.json.zelvar"})
        EXPECT_FALSE(sobraDeGravacaoAntiga(caminho(nome))) << nome;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
