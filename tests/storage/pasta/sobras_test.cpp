// A process killed in the middle of a write leaves its save file,
// "<store file>.XXXXXX", beside the store. The next write of the store (or,
// for a store with a lock, the next change under the lock) removes exactly
// such names, and nothing else beside it.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/pasta/Armazem.h"

namespace {

using namespace Zelvar;

struct Nome
{
    const char* nome;
    bool sai;
};

const Nome kNomes[] = {
    {"loja.json.WfNaqN", true},
    {"loja.json.abc123", true},
    {"loja.json.ABCDEF", true},
    {"loja.json.000000", true},
    {"loja.json.abc12", false},   // five
    {"loja.json.abc1234", false}, // seven
    {"loja.json.abc-12", false},
    {"loja.json.ab_123", false},
    {"loja.json.abç123", false}, // only ASCII letters are the save file's
    {"loja.json.danificado-20250101-101010", false},
    {"loja.json.danificado-20250101-101010-2", false},
    {"loja.json.trava.rmlock", false},
    {"loja.json", false},
    {"outra.json.WfNaqN", false},
    {"loja.jsonxWfNaqN", false},
    {"xloja.json.WfNaqN", false},
    {".loja.json.WfNaqN", false},
};

// Writes every name of the table beside pasta/loja.json, and a folder of
// the save file's shape, which is no file and stays.
void semear(const QString& pasta)
{
    for (const Nome& n : kNomes)
        escreverBytes(pasta + "/" + QString::fromUtf8(n.nome), "{}");
    ASSERT_TRUE(QDir().mkpath(pasta + "/loja.json.Pasta1"));
}

void conferir(const QString& pasta, const char* como)
{
    for (const Nome& n : kNomes)
        EXPECT_EQ(QFile::exists(pasta + "/" + QString::fromUtf8(n.nome)), !n.sai) << como << ": " << n.nome;
    EXPECT_TRUE(QDir(pasta + "/loja.json.Pasta1").exists()) << como;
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

} // namespace
