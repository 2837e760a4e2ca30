#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

#include "ApoioArquivosTeste.h"
#include "ApoioCadastroAleatorio.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Texts that try the writer's edges: escapes, control characters, the
// byte-order mark, surrogates paired and alone, blanks only, every width
// of UTF-8.
QString textoDificil(std::mt19937& g)
{
    static const QStringList pedacos = {"",
                                        "Silva",
                                        "aspas \" e barra \\ /",
                                        "\b\f\n\r\t",
                                        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
                                        QString(QChar(0xfeff)) + "Nome",
                                        "ção",
                                        "東京",
                                        "😀",
                                        QString(QChar(0xd800)),
                                        QString(QChar(0xdc00)) + "x",
                                        QString(QChar(0xdbff)) + QChar(0xdfff),
                                        QString(QChar(0xffff)),
                                        "   ",
                                        "\u00A0",
                                        "\u2028"};
    QString t;
    for (int k = Gerador::ate(g, 3); k > 0; --k)
        t += umDe(g, pedacos);
    return t;
}

QDate dataQualquer(std::mt19937& g)
{
    switch (Gerador::ate(g, 3)) {
    case 0:
        return {};
    case 1:
        return QDate(12000, 1, 1);
    default:
        return QDate(1990 + Gerador::ate(g, 40), 1 + Gerador::ate(g, 11), 1 + Gerador::ate(g, 27));
    }
}

QMap<QString, QString> dadosQuaisquer(std::mt19937& g)
{
    static const QStringList chaves = {"nome", "cpf", "numero", "Nome", "ção", "😀", "a\"b", "", "z", "Z", "é"};
    QMap<QString, QString> dados;
    for (int k = Gerador::ate(g, 5); k > 0; --k)
        dados.insert(umDe(g, chaves), textoDificil(g));
    return dados;
}

QStringList textosQuaisquer(std::mt19937& g)
{
    QStringList l;
    for (int k = Gerador::ate(g, 3); k > 0; --k)
        l << textoDificil(g);
    return l;
}

std::vector<UsoCadastro> usosQuaisquer(std::mt19937& g)
{
    std::vector<UsoCadastro> usos(size_t(Gerador::ate(g, 2)));
    for (UsoCadastro& u : usos) {
        u.projeto = textoDificil(g);
        u.nome = textoDificil(g);
        u.papel = textoDificil(g);
        u.trecho = textoDificil(g);
        u.data = dataQualquer(g);
    }
    return usos;
}

Cadastro cadastroQualquer(std::mt19937& g)
{
    Cadastro c;
    for (int k = Gerador::ate(g, 6); k > 0; --k) {
        PessoaCad p;
        p.id = textoDificil(g);
        p.dados = dadosQuaisquer(g);
        p.conjuge = textoDificil(g);
        p.origem = textoDificil(g);
        p.conferido = dataQualquer(g);
        p.documentos = textosQuaisquer(g);
        p.usos = usosQuaisquer(g);
        c.pessoas.push_back(p);
    }
    for (int k = Gerador::ate(g, 4); k > 0; --k) {
        ImovelCad i;
        i.id = textoDificil(g);
        i.tipo = Gerador::ate(g, 4) - 1;
        i.dados = dadosQuaisquer(g);
        i.titulares = textosQuaisquer(g);
        i.certidao = dataQualquer(g);
        i.origem = textoDificil(g);
        i.conferido = dataQualquer(g);
        i.documentos = textosQuaisquer(g);
        i.usos = usosQuaisquer(g);
        c.imoveis.push_back(i);
    }
    return c;
}

Cadastro pelaArvore(const QByteArray& texto)
{
    return Cadastro::deJson(QJsonDocument::fromJson(texto).object());
}

void esperarIguais(const Cadastro& a, const Cadastro& b, const QByteArray& texto)
{
    EXPECT_TRUE(a.pessoas == b.pessoas && a.imoveis == b.imoveis) << texto.left(2000).toStdString();
}

// The written text against the toolkit's writer on the records' JSON, on
// random registries and on the generator of the index's tests; and what is
// read back from it is what the tree reads.
TEST(CadastroTexto, IgualAoDaArvoreJson)
{
    std::mt19937 g(41);
    for (int rodada = 0; rodada < 400; ++rodada) {
        const Cadastro c = rodada % 4 == 0 ? Gerador::cadastro(g, Gerador::ate(g, 30)) : cadastroQualquer(g);
        const QByteArray esperado = textoJson(c.paraJson());
        const QByteArray texto = textoDoCadastro(c);
        ASSERT_EQ(texto, esperado) << "rodada " << rodada;
        esperarIguais(cadastroDeTexto(texto), pelaArvore(texto), texto);
    }
}

// Hand edits and damage: mistyped and repeated keys, other numbers, escapes
// the writer never makes, broken UTF-8, trailing commas, cut texts. Each
// read as the tree reads it.
TEST(CadastroTexto, LeComoAArvore)
{
    const QByteArray casos[] = {
        R"({"pessoas": [{"id": 1, "dados": {"nome": true, "cpf": "1", "cpf": "2"}, "usos": [3, {"data": "2024-02-30"}]}]})",
        R"({"pessoas": [{"id": "a", "id": "b"}], "pessoas": [{"id": "c", "documentos": "x"}]})",
        R"({"imoveis": [{"tipo": 1.9}, {"tipo": -3}, {"tipo": "2"}, {"tipo": 1e400}, {"tipo": 7}, {"tipo": null}]})",
        R"({"imoveis": [{"tipo": 01}]})",
        R"({"imoveis": [{"titulares": ["a", null, 2, ["b"]], "dados": []}], "outra": {"x": [1, {"y": false}]}})",
        R"({"pessoas": [{"id": "\u00e7\u0000\/\ud83d\ude00\ud800x\"\\"}]})",
        R"({"pessoas": [{"id": "a",}]})",
        R"({"pessoas": [{"id": "a"},]})",
        R"({"pessoas": [{"id": "a"}]} x)",
        R"({"pessoas": [{"id": "a"}]}   )",
        "{\"pessoas\": [{\"id\": \"\xC3\x28\"}]}",
        "{\"pessoas\": [{\"id\": \"\xED\xA0\x80\"}]}",
        "{\"pessoas\": [{\"id\": \"\xEF\xBF\xBF\xC0\xAF\"}]}",
        "{\"pessoas\": [{\"id\": \"a\tb\"}]}",
        "\xEF\xBB\xBF{\"pessoas\": [{\"id\": \"a\"}]}",
        R"([{"pessoas": [{"id": "a"}]}])",
        R"({"pessoas": [{"id": "a"}])",
        "",
        "{}",
        R"({"pessoas": 5, "imoveis": {"a": 1}})",
        R"({"pessoas": [{"conferido": "2024-01-05", "usos": [{"nome": "n", "data": 20240105}]}]})",
        // A raw U+FEFF: the tree drops one that opens a string or a key and
        // keeps the others, after an escape too.
        "{\"pessoas\": [{\"id\": \"\\n\xEF\xBB\xBF"
        "Ana\", \"conjuge\": \"\xEF\xBB\xBF"
        "Bia\"}]}",
        "{\"\xEF\xBB\xBF"
        "pessoas\": [{\"id\": \"a\"}], \"imoveis\": [{\"dados\": {\"\\u0061\xEF\xBB\xBF"
        "b\": \"x\"}}]}",
        "{\"pessoas\": [{\"dados\": {\"\xEF\xBB\xBF"
        "nome\": \"\xC3\xA1\xEF\xBB\xBF\"}}]}",
        // Blanks of every kind and length between the tokens (runs of eight
        // and more, cut short by the text's end or by another blank), and
        // kept inside strings.
        "{\n\t\"pessoas\"        :\r\n[ {\"id\":\"a        b\",\t\t\t\t\t\t\t\t\"origem\"    \t    :  \"x\"}\n"
        "                ,{\"dados\":{\"nome\":\"         \"}}   \r           ]}                         ",
        "{\"pessoas\": []}       ",
        "{\"pessoas\": []}        \n       x",
        // Dates as the writer never puts them: escaped, beyond ASCII, of
        // another kind; each is no date, or the date the tree decodes.
        R"({"pessoas": [{"conferido": "2024\u002d01\u002d05", "usos": [{"data": "2024-01-05 "}, {"data": ["2024-01-05"]}]}]})",
        "{\"imoveis\": [{\"certidao\": \"2024-01-0\xC3\xA1\", \"conferido\": \"2024-02-30\"}]}",
        // Whole numbers past 18 digits, and at 18.
        R"({"imoveis": [{"tipo": 12345678901234567890}, {"tipo": -99999999999999999999}]})",
        R"({"imoveis": [{"tipo": 123456789012345678}, {"tipo": -123456789012345678}, {"tipo": 1}]})",
    };
    for (const QByteArray& texto : casos)
        esperarIguais(cadastroDeTexto(texto), pelaArvore(texto), texto);

    // Written registries cut and with a byte changed.
    std::mt19937 g(7);
    for (int rodada = 0; rodada < 300; ++rodada) {
        QByteArray texto = textoDoCadastro(cadastroQualquer(g));
        if (rodada % 3 == 0)
            texto.truncate(Gerador::ate(g, int(texto.size())));
        else if (rodada % 3 == 1 && !texto.isEmpty())
            texto[Gerador::ate(g, int(texto.size()) - 1)] = "{}[],:\\\"0a \x80"[Gerador::ate(g, 11)];
        esperarIguais(cadastroDeTexto(texto), pelaArvore(texto), texto);
    }
}

QByteArray vazios(int n)
{
    QByteArray lista;
    for (int i = 0; i < n; ++i)
        lista += i ? ",{}" : "{}";
    return lista;
}

// A text from outside (a backup's registry) read with a bound: a list of
// people or of properties one past it stops the reading with no more than
// the bound held, read directly or by the tree (a raw U+FEFF before the
// list makes the direct reader give way); up to the bound, and with a long
// list of uses, which the bound does not count, the text is read whole. The
// store's own reading keeps every record.
TEST(CadastroTexto, LeituraLimitadaParaNoLimite)
{
    constexpr qsizetype kLimite = 3;
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct
    {
        QByteArray texto;
        bool passa;
    } casos[] = {
        {"{\"pessoas\": [" + vazios(3) + "], \"imoveis\": [" + vazios(3) + "]}", false},
        {"{\"pessoas\": [" + vazios(4) + "]}", true},
        {"{\"pessoas\": [" + vazios(2) + "], \"imoveis\": [" + vazios(4) + "]}", true},
        {"{\"imoveis\": [1, \"a\", [], null]}", true},
        {"{\"pessoas\": [" + vazios(100000) + "]}", true},
        {"{\"x\": \"" + bom + "\", \"pessoas\": [" + vazios(4) + "]}", true},
        {"{\"x\": \"" + bom + "\", \"pessoas\": [" + vazios(3) + "]}", false},
        {"{\"x\": \"" + bom + "\", \"pessoas\": [" + vazios(3) + "], \"imoveis\": [" + vazios(4) + "]}", true},
        {"{\"pessoas\": [{\"usos\": [" + vazios(10) + "]}]}", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.left(80).toStdString());
        const CadastroLimitado lido = cadastroDeTextoLimitado(c.texto, kLimite);
        EXPECT_EQ(lido.passou, c.passa);
        EXPECT_LE(qsizetype(lido.cadastro.pessoas.size()), kLimite);
        EXPECT_LE(qsizetype(lido.cadastro.imoveis.size()), kLimite);
        const Cadastro todo = cadastroDeTexto(c.texto);
        if (c.passa)
            EXPECT_GT(qsizetype(std::max(todo.pessoas.size(), todo.imoveis.size())), kLimite);
        else
            esperarIguais(lido.cadastro, todo, c.texto);
    }
}

TEST(CadastroTexto, GravarCadastroGravaEsseTexto)
{
    QTemporaryDir dir;
    const PastaDoModulo pasta(dir.path().toUtf8());
    std::mt19937 g(7);
    const Cadastro c = cadastroQualquer(g);
    ASSERT_TRUE(gravarCadastro(c));
    QFile f(arquivoDoCadastro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), textoJson(c.paraJson()));
    esperarIguais(cadastro(), pelaArvore(textoJson(c.paraJson())), {});
}

} // namespace ZELVAR_ARQUIVO
} // namespace
