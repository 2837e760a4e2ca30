#include <gtest/gtest.h>

#include "storage/pasta/LeitorJson.h"

#include <type_traits>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Each text skipped as one value: read whole when it is plain JSON, else
// left to the toolkit's parser.
TEST(LeitorJson, deixaParaOParserOQueNaoEJsonSimples)
{
    const struct
    {
        QByteArray texto;
        bool lido;
    } casos[] = {
        {R"({"a": [true, false, null, -0, 123456789012345678, -5, "x\u00e9\n\/"], "b": {}, "c": []})", true},
        {" \"á😀\xEF\xBF\xBF\" ", true},
        {QByteArray(64, '[') + QByteArray(64, ']'), true},
        {QByteArray(65, '[') + QByteArray(65, ']'), false},
        {"\"\xEF\xBB\xBF\"", false}, // a raw U+FEFF, alone or after an escape
        {"\"a\\n\xEF\xBB\xBF\"", false},
        {"\"\xC0\xAF\"", false},         // overlong
        {"\"\xED\xA0\x80\"", false},     // a surrogate
        {"\"\xF4\x90\x80\x80\"", false}, // above U+10FFFF
        {"\"\xE2\x82\"", false},         // cut
        {"\"a\tb\"", false},
        {R"("\ud83d\ude00")", false},
        {R"("\x")", false},
        {R"("\u00g1")", false},
        {"1234567890123456789", false},
        {"123456789012345678901234567890", false},
        {"-99999999999999999999", false},
        {"1.5", false},
        {"1e2", false},
        {"01", false},
        {"-", false},
        {"tru", false},
        {"[1,]", false},
        {R"({"a" 1})", false},
        {R"({"a": 1 "b": 2})", false},
        {"\"a", false},
        {"", false},
        // Blanks: runs of eight and more, mixed, up to the end; only blanks
        // is no value.
        {" \t\r\n        [ \"a        b\" ,\n                1\t]                 ", true},
        {"[        \t        \r\n]       ", true},
        {"[1]        x", false},
        {"[1,         ", false},
        {"         ", false},
    };
    for (const auto& c : casos) {
        LeitorJson l(c.texto);
        l.pular();
        EXPECT_EQ(l.terminou(), c.lido) << c.texto.constData();
    }
}

// Keys compared as the parser decodes them; a value of another kind read
// as QJsonValue's accessors read it.
TEST(LeitorJson, chavesDecodificadasEValoresDeOutroTipoComoOPadrao)
{
    const QByteArray texto =
        R"({"n\u00famero": 12, "nome": 7, "lista": ["a", 1, null], "vazia": "x", "outro": {"k": [1]}})";
    LeitorJson l(texto);
    qint64 numero = 0, vazia = 0;
    QString nome = QStringLiteral("?");
    QStringList lista, chaves;
    l.objeto([&](const ChaveJson& chave) {
        chaves << chave.texto();
        if (chave.texto() == QStringLiteral("número"))
            numero = l.inteiro(-1);
        else if (chave == QLatin1String("nome"))
            nome = l.texto();
        else if (chave == QLatin1String("lista"))
            lista = l.textos();
        else if (chave == QLatin1String("vazia"))
            vazia = l.inteiro(-1);
        else
            l.pular();
    });
    EXPECT_TRUE(l.terminou());
    EXPECT_EQ(chaves, QStringList({QStringLiteral("número"), "nome", "lista", "vazia", "outro"}));
    EXPECT_EQ(numero, 12);
    EXPECT_EQ(nome, QString());
    EXPECT_EQ(lista, QStringList({"a", "", ""}));
    EXPECT_EQ(vazia, -1);
}

// A string read for what it says: its bytes when plain ASCII, else the text
// as texto() decodes it; the reading goes on after the value either way.
TEST(LeitorJson, textoComoBytesSoQuandoASCIISemEscape)
{
    const struct
    {
        QByteArray valor;
        QString texto;
        bool bytes;
    } casos[] = {
        {R"("2024-01-05")", QStringLiteral("2024-01-05"), true},
        {R"("")", QString(), true},
        {R"("2024\u002d01-05")", QStringLiteral("2024-01-05"), false},
        {R"("a\"b")", QStringLiteral("a\"b"), false},
        {"\"Jos\xC3\xA9\"", QStringLiteral("José"), false},
        {"12", QString(), false},
        {R"(["a"])", QString(), false},
    };
    for (const auto& c : casos) {
        const QByteArray texto = "[" + c.valor + ", 7]";
        LeitorJson l(texto);
        QString lido;
        bool comoBytes = false;
        qint64 seguinte = 0;
        int elemento = 0;
        l.lista([&] {
            if (elemento++ > 0)
                return void(seguinte = l.inteiro(-1));
            l.comTexto([&](const auto& t) {
                comoBytes = std::is_same_v<std::decay_t<decltype(t)>, QLatin1String>;
                lido = QString(t);
            });
        });
        EXPECT_TRUE(l.terminou()) << texto.constData();
        EXPECT_EQ(lido, c.texto) << texto.constData();
        EXPECT_EQ(comoBytes, c.bytes) << texto.constData();
        EXPECT_EQ(seguinte, 7) << texto.constData();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
