/*
 * Checks the layer beneath the stores: where the data folder is, how ids and file names are
 * formed, and how JSON and raw bytes are read and written. Reading is lenient, so whatever is not
 * a single JSON object comes back empty without an error. Writing is strict: the file is replaced
 * whole, or the call returns false with a reason and the old content stays. When the old file is
 * damaged, the write succeeds but first keeps that text aside and names the copy in its message.
 * The file tests pass full paths inside a QTemporaryDir of their own, so they do not depend on the
 * data folder.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioArquivosTeste.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The values alone come to 200 times 36 characters, about 7200, well past the limits of 512 and
// 1024 bytes used with it.
QJsonObject objetoGrande()
{
    QJsonObject o;
    for (int i = 0; i < 200; ++i)
        o.insert(QStringLiteral("campo%1").arg(i), QStringLiteral("um valor qualquer para ocupar espaço"));
    return o;
}

TEST(PastaDeDados, variavelVaziaUsaOLocalPadrao)
{
    // An empty value counts as no value at all, not as a relative path.
    PastaDoModulo vazia("");
    EXPECT_EQ(pastaBase(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quarvel/Zelvar");
    EXPECT_TRUE(QDir(pastaBase()).exists());
}

TEST(PastaDeDados, pastaNovaDaVariavelECriadaNaPrimeiraChamada)
{
    QTemporaryDir raiz;
    // Two levels are missing, so the first call has to create the parent as well. The same holds
    // for sub below, which returns the path and creates it.
    const QString pasta = raiz.path() + "/a/b";
    PastaDoModulo nova(pasta.toUtf8());
    EXPECT_EQ(pastaBase(), pasta);
    EXPECT_TRUE(QDir(pasta).exists());
    EXPECT_EQ(sub("banco/arquivos"), pasta + "/banco/arquivos");
    EXPECT_TRUE(QDir(pasta + "/banco/arquivos").exists());
}

TEST(Identificadores, novoIdTemDataHoraEQuatroDigitosHexMinusculos)
{
    static const QRegularExpression forma("^\\d{8}-\\d{6}-[1-9a-f][0-9a-f]{3}$");
    // The last digits vary from call to call. If a leading zero were possible, about one id in
    // sixteen would have it, so this many rounds would show it.
    for (int i = 0; i < 3000; ++i) {
        // The clock may pass to the next second during the call, so the id's time is checked
        // against a reading on each side. The 15 characters of date and time have fixed width, so
        // comparing them as text compares them as times.
        const QString antes = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        const QString id = novoId();
        const QString depois = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        ASSERT_TRUE(forma.match(id).hasMatch()) << id.toStdString();
        ASSERT_NE(id.right(4), "ffff");
        ASSERT_TRUE(id.left(15) >= antes && id.left(15) <= depois) << id.toStdString();
    }
}

// Each character outside the simple set becomes one underscore, so the length stays the same:
// "São" gives "S_o", and the six characters of "../../" give six underscores. Different ids can
// therefore meet in one name, as "a/b" and "a b" would.
TEST(Identificadores, nomeSeguroTrocaTudoQueNaoEAsciiSimples)
{
    const struct
    {
        QString id, seguro;
    } casos[] = {
        {"2024/001 Fazenda São João", "2024_001_Fazenda_S_o_Jo_o"},
        {"", ""},
        {"../../etc/passwd", "______etc_passwd"},
        {"20240501-101010-a1f3", "20240501-101010-a1f3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeSeguro(c.id), c.seguro) << c.id.toStdString();
    // Ids made by novoId pass through unchanged, so their file names can be read as ids.
    const QString id = novoId();
    EXPECT_EQ(nomeSeguro(id), id);
}

// Gentler than nomeSeguro: accents, inner spaces and dots stay, while path separators, control
// characters and the like each become a hyphen. Spaces and dots are stripped from the end even
// when mixed, as in "João. . ", but leading dots remain. A name made of nothing else comes out
// empty, which a caller has to be ready for.
TEST(Identificadores, nomeArquivoSoTiraOQueOSistemaDeArquivosRecusa)
{
    const struct
    {
        const char* nome;
        const char* arquivo;
    } casos[] = {
        {"Resposta - prenotação 187.452.docx", "Resposta - prenotação 187.452.docx"},
        {"Resposta - prenotação .docx", "Resposta - prenotação .docx"},
        {"Resposta - prenotação 12/2024.docx", "Resposta - prenotação 12-2024.docx"},
        {"../../etc/passwd", "..-..-etc-passwd"},
        {"C:\\Users\\nota.docx", "C--Users-nota.docx"},
        {"a*b?c\"d<e>f|g", "a-b-c-d-e-f-g"},
        {"linha\nquebrada\t.docx", "linha-quebrada-.docx"},
        {"  Fazenda São João. . ", "Fazenda São João"},
        {"Reconstituição da matrícula 12.345/2.pdf", "Reconstituição da matrícula 12.345-2.pdf"},
        {" Proposta 12/2025: Sítio*A ", "Proposta 12-2025- Sítio-A"},
        {"//", "--"}, // nothing collapsed
        {"Confrontantes - Fazenda São José.csv", "Confrontantes - Fazenda São José.csv"},
        {"   ", ""},
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeArquivo(QString::fromUtf8(c.nome)), QString::fromUtf8(c.arquivo)) << c.nome;
}

TEST(ArquivosJson, leituraToleranteDaVazioSemCriarNada)
{
    QTemporaryDir pasta;
    // A valid array, a cut text, an empty file and plain words all read as an empty object, so the
    // result alone does not tell a caller whether the file was missing, damaged or really empty.
    const struct
    {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"lista.json", "[1, 2, 3]"},
        {"cortado.json", "{\"a\": [1, 2"},
        {"vazio.json", ""},
        {"texto.json", "olá"},
    };
    for (const auto& c : casos) {
        escreverBytes(pasta.filePath(c.nome), c.bytes);
        EXPECT_TRUE(lerJson(pasta.filePath(c.nome)).isEmpty()) << c.nome;
    }
    EXPECT_TRUE(lerJson(pasta.filePath("sub/falta.json")).isEmpty());
    // Reading below a folder that does not exist must not create it.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("sub")));

    // The key is there but holds an object, and lerArray does not wrap it into a list of one.
    escreverBytes(pasta.filePath("perfis.json"), R"({"perfis": {"nome": "Padrão"}})");
    EXPECT_TRUE(lerArray(pasta.filePath("perfis.json"), "perfis").isEmpty());
}

TEST(ArquivosJson, marcaDeOrdemUtf8NoInicioNaoEDano)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("tipos.json");
    // The three bytes of the mark stand before the opening brace, where a strict JSON parser would
    // stop.
    escreverBytes(caminho, QByteArray("\xEF\xBB\xBF") + R"({"tipos": [{"nome": "Usucapião"}]})");
    EXPECT_EQ(lerArray(caminho, "tipos").at(0).toObject().value("nome").toString(), "Usucapião");

    QString mensagem = "x";
    ASSERT_TRUE(gravarArray(caminho, "tipos", QJsonArray{}, &mensagem));
    EXPECT_TRUE(mensagem.isEmpty());
    // A single file and an empty message show that the write did not take the marked file for a
    // damaged one and keep a copy.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"tipos.json"});
}

TEST(ArquivosJson, gravarELerDeVoltaDaOMesmoObjetoEmPastasNovas)
{
    QTemporaryDir pasta;
    // Neither x nor y exists yet; the write creates both.
    const QString caminho = pasta.filePath("x/y/dados.json");
    const QJsonObject objeto{
        {"nome", "Fazenda Boa Vista"}, {"area", 12.5}, {"vertices", QJsonArray{"M-001", "M-002"}}, {"ok", true}};
    QString mensagem;
    ASSERT_TRUE(gravarJson(caminho, objeto, &mensagem)) << mensagem.toStdString();
    EXPECT_EQ(lerJson(caminho), objeto);
    // Indented, keys sorted, as Qt writes it.
    EXPECT_EQ(lerBytes(caminho), QJsonDocument(objeto).toJson(QJsonDocument::Indented));
}

// A name pasted from a file with a byte-order mark begins with U+FEFF; the
// toolkit's reader drops it raw at the start of a string, so every writer
// escapes it, in keys and values, wherever it stands.
TEST(ArquivosJson, marcaDeOrdemDentroDosTextosSobreviveAGravarELer)
{
    QTemporaryDir pasta;
    const QString bom(QChar(0xFEFF));
    // The mark stands first in a key, alone, doubled, in mid-text and at the end. One value has a
    // literal backslash and n before it, so the escaping must not upset a backslash that is
    // already there.
    const QJsonObject objeto{{bom + "chave", bom + "Ana"},
                             {"meio", "a" + bom + "b" + bom},
                             {"lista", QJsonArray{bom, bom + bom + "x", QJsonObject{{bom, "\\n" + bom}}}}};
    const QString caminho = pasta.filePath("a.json");
    ASSERT_TRUE(gravarJson(caminho, objeto));
    EXPECT_EQ(lerJson(caminho), objeto);
    EXPECT_FALSE(lerBytes(caminho).contains("\xEF\xBB\xBF"));
    // The raw string makes this a search for the six ASCII characters of the escape, not for the
    // mark itself.
    EXPECT_TRUE(lerBytes(caminho).contains(R"("\ufeffAna")"));
    EXPECT_EQ(lerBytes(caminho), textoJson(objeto));

    const QString lista = pasta.filePath("b.json");
    ASSERT_TRUE(gravarArray(lista, "tipos", QJsonArray{bom + "Usucapião"}));
    EXPECT_EQ(lerArray(lista, "tipos"), QJsonArray{bom + "Usucapião"});
}

TEST(ArquivosJson, gravacaoRecusadaDizPorQueEDeixaOArquivoAntigo)
{
    QTemporaryDir pasta;
    // A file where the folder should be: the folder cannot be created.
    escreverBytes(pasta.filePath("ocupado"), "não é pasta");
    QString mensagem;
    EXPECT_FALSE(gravarJson(pasta.filePath("ocupado/config.json"), {{"a", 1}}, &mensagem));
    EXPECT_TRUE(mensagem.startsWith("Não foi possível gravar")) << mensagem.toStdString();

    // A folder where the file should be: the new file cannot take its place.
    QDir(pasta.path()).mkdir("perfis.json");
    // Emptied so that the next check cannot pass on the text left by the first failure.
    mensagem.clear();
    EXPECT_FALSE(gravarJson(pasta.filePath("perfis.json"), {{"a", 1}}, &mensagem));
    EXPECT_TRUE(mensagem.startsWith("Não foi possível gravar")) << mensagem.toStdString();
    EXPECT_TRUE(QFileInfo(pasta.filePath("perfis.json")).isDir());
}

// The system's reason in Portuguese, its English text after it.
TEST(ArquivosJson, motivoDoSistemaEmPortugues)
{
    QTemporaryDir pasta;
    QString motivo;
    // copiarInteiro hands back the bare reason, while gravarJson below sets it in a full sentence
    // with the path.
    EXPECT_FALSE(copiarInteiro(pasta.filePath("nenhum.pdf"), pasta.filePath("d1.pdf"), &motivo));
    EXPECT_EQ(motivo, "o arquivo não existe mais");
    // 305 characters in a single name, above the 255 that common file systems allow.
    const QString longo = pasta.filePath(QString(300, 'a') + ".json");
    EXPECT_FALSE(gravarJson(longo, {{"a", 1}}, &motivo));
    EXPECT_EQ(motivo, "Não foi possível gravar " + longo + ": nome de arquivo longo demais (File name too long).");
}

// A write the disk cuts short (no file may grow past the limit) fails with
// its reason and leaves the old file whole, with nothing beside it: the
// JSON store, the whole bytes and the copy alike.
TEST(ArquivosJson, gravacaoInterrompidaDeixaOArquivoAntigoInteiro)
{
    QTemporaryDir pasta;
    const QString origem = pasta.filePath("scan.pdf");
    escreverBytes(origem, QByteArray(3 << 20, 'x')); // more than one piece of the copy
    const struct
    {
        const char* caso;
        const char* arquivo;
        QByteArray antigo;
        // Each limit lies below the new content: 1024 bytes against some 7200 characters, 512
        // against 2048 bytes, 1 MiB against 3 MiB. In the second case the old file, at 600 bytes,
        // is itself over the limit and must still survive.
        qint64 limite;
        std::function<bool(const QString& caminho, QString* motivo)> gravar;
        QString motivo; // empty: any reason
    } casos[] = {
        {"gravarJson",
         "escritorio.json",
         R"({"empresa": "Agrimensura Silva"})",
         1024,
         [](const QString& caminho, QString* motivo) { return gravarJson(caminho, objetoGrande(), motivo); },
         {}},
        {"gravarInteiro", "copia.bin", QByteArray(600, 'a'), 512,
         [](const QString& caminho, QString* motivo) { return gravarInteiro(caminho, QByteArray(2048, 'b'), motivo); },
         "o disco não aceitou todos os dados (disco cheio?)"},
        {"copiarInteiro", "d1.pdf", "antiga", 1 << 20,
         [&](const QString& caminho, QString* motivo) { return copiarInteiro(origem, caminho, motivo); },
         "a leitura ou a gravação parou no meio (disco cheio?)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A folder for each case, apart from scan.pdf, so that the listing at the end can demand
        // exactly one file.
        const QString dir = pasta.filePath(QLatin1String(c.caso));
        const QString caminho = dir + QLatin1Char('/') + QLatin1String(c.arquivo);
        escreverBytes(caminho, c.antigo);
        QString motivo;
        bool gravou = true;
        {
            // The inner block confines the limit to the call under test; the checks and the next
            // case's set-up need to write and read freely.
            LimiteDeArquivo disco(c.limite);
            gravou = c.gravar(caminho, &motivo);
        }
        EXPECT_FALSE(gravou);
        if (c.motivo.isEmpty())
            EXPECT_FALSE(motivo.isEmpty());
        else
            EXPECT_EQ(motivo, c.motivo);
        EXPECT_EQ(lerBytes(caminho), c.antigo);
        // Hidden files are included so that a temporary file left behind under a dotted name would
        // be noticed.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(c.arquivo)});
    }
}

TEST(ArquivosJson, bytesGravadosInteiros)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("copia.bin");
    escreverBytes(caminho, "antigo");

    QString motivo;
    ASSERT_TRUE(gravarInteiro(caminho, QByteArray(600, 'a'), &motivo));
    EXPECT_EQ(lerBytes(caminho), QByteArray(600, 'a'));
    EXPECT_TRUE(motivo.isEmpty());
}

TEST(ArquivosJson, copiaInteira)
{
    QTemporaryDir pasta;
    const QString origem = pasta.filePath("scan.pdf"), destino = pasta.filePath("copias/d1.pdf");
    const QByteArray grande(3 << 20, 'x'); // more than one piece of the copy
    escreverBytes(origem, grande);
    escreverBytes(destino, "antiga");

    QString motivo;
    ASSERT_TRUE(copiarInteiro(origem, destino, &motivo));
    EXPECT_EQ(lerBytes(destino), grande);
    // Onto itself: read whole before it is replaced.
    ASSERT_TRUE(copiarInteiro(destino, destino, &motivo));
    EXPECT_EQ(lerBytes(destino), grande);

    // A missing source gives a reason and leaves the destination with the full earlier copy.
    EXPECT_FALSE(copiarInteiro(pasta.filePath("nenhum.pdf"), destino, &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_EQ(lerBytes(destino), grande);
}

// A store that does not read as one JSON object is kept aside before it is
// replaced: a text cut short, and well-formed JSON of another kind (an
// array or a bare value, from a hand edit or another program), which a
// reader would take for an empty store all the same.
TEST(ArquivosJson, arquivoDanificadoEGuardadoAParteAntesDeSerSubstituido)
{
    // What counts is the form, not whether anything would be lost: even "[]" and "null" are kept
    // aside, because neither is an object.
    const std::pair<const char*, QByteArray> casos[] = {
        {"texto cortado", R"({"confiaveis": [{"nome": "José")"},
        {"lista", R"([{"nome": "José"}])"},
        {"lista vazia", "[]"},
        {"texto solto", R"("confiaveis")"},
        {"número", "42"},
        {"null", "null"},
    };
    for (const auto& [caso, conteudo] : casos) {
        SCOPED_TRACE(caso);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("confiaveis.json");
        escreverBytes(caminho, conteudo);
        // The damaged store looks empty to a reader, so a caller that reads, adds an entry and
        // saves would wipe out the old text if no copy were kept.
        ASSERT_TRUE(lerJson(caminho).isEmpty());

        QString mensagem;
        ASSERT_TRUE(gravarArray(caminho, "confiaveis", QJsonArray{QJsonObject{{"nome", "Ana"}}}, &mensagem));
        const QStringList aParte = QDir(pasta.path()).entryList({"confiaveis.json.danificado-*"}, QDir::Files);
        ASSERT_EQ(aParte.size(), 1);
        EXPECT_EQ(lerBytes(pasta.filePath(aParte.first())), conteudo);
        // The write returned true, so this message is a notice telling the user where the old text
        // went.
        EXPECT_TRUE(mensagem.contains(aParte.first())) << mensagem.toStdString();
        EXPECT_EQ(lerArray(caminho, "confiaveis").size(), 1);

        // The next write finds a sound file and keeps nothing more aside.
        ASSERT_TRUE(gravarArray(caminho, "confiaveis", QJsonArray{}, &mensagem));
        // The variable still held the notice from the first write, so this also shows that an
        // uneventful write clears it.
        EXPECT_TRUE(mensagem.isEmpty());
        EXPECT_EQ(QDir(pasta.path()).entryList({"confiaveis.json.danificado-*"}, QDir::Files).size(), 1);
    }
}

// Keeping a damaged file aside must not outlast a failed write. The old bytes stay under their own
// name and no copy appears beside them; otherwise the store would vanish with nothing in its
// place.
TEST(ArquivosJson, arquivoDanificadoFicaNoLugarQuandoAGravacaoFalha)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("lista.json");
    const QByteArray lista = "[\"não é objeto\"]";
    escreverBytes(caminho, lista);

    QString mensagem;
    bool gravou = true;
    {
        LimiteDeArquivo disco(512);
        gravou = gravarJson(caminho, objetoGrande(), &mensagem);
    }
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(mensagem.startsWith("Não foi possível gravar")) << mensagem.toStdString();
    EXPECT_EQ(lerBytes(caminho), lista);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"lista.json"});
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
