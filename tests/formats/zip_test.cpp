/*
 * Checks the ZIP writer, the two readers and the extractor against each other, against the zip,
 * unzip and Python tools, and against archives damaged on purpose. Good archives come from the
 * writer, from those tools or from montarZip, which also builds entries whose headers lie about
 * method, size or CRC. A damaged archive goes through the in-memory reader and, in the two tables
 * of structural faults, also through the entry-by-entry reader, and the exact message is compared.
 * Tests work in temporary folders of their own, so they share no files and can run in whatever
 * order. A change to the wording of an error message breaks these tests as surely as a change in
 * behaviour.
 */
#include "ApoioFerramentas.h"
#include "formats/OdsWriter.h"
#include "formats/Zip.h"

#include "ApoioFormatos.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <tuple>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace ApoioFormatos;
using OdsWriter::Entradas;

namespace {

// The script takes its mode as first argument: "conferir" describes an archive as JSON, "fazer"
// builds archives from a folder, and "muitas" writes one with a given number of entries.
const QString kScriptPython = QStringLiteral(ZELVAR_RAIZ "/tests/formats/zips_do_python.py");

// Returns what is on disk after the write, not what the writer was handed. EXPECT is used because
// ASSERT cannot appear in a function that returns a value, so after a failed write the caller
// still gets whatever lies at that path.
QByteArray escrever(const QString& caminho, const Entradas& entradas)
{
    QString erro;
    EXPECT_TRUE(OdsWriter::writeZip(caminho, entradas, &erro)) << erro.toStdString();
    return lerBytes(caminho);
}

// The files of a small project folder, as a ZIP tool would find them.
Entradas arquivosDeExemplo()
{
    // The set mixes an empty file, accented names and a nested folder. No entry is called
    // mimetype, so the writer keeps this order and tests may compare by position.
    return {
        {QStringLiteral("doc.kml"), xml(30000)},
        {QStringLiteral("leia-me.txt"), texto(20000)},
        {QStringLiteral("ruído.bin"), aleatorio(50000)},
        {QStringLiteral("vazio.txt"), QByteArray()},
        {QStringLiteral("sub/pasta/confrontações.txt"), texto(5000, 9)},
    };
}

// The archive read entry by entry from a file, as the backup reads it: the
// entries, or the first failure's message.
Entradas lerDoArquivo(const QByteArray& zip, QString* erro)
{
    // Declared before the reader, so the reader is destroyed first and the folder is removed only
    // afterwards.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("a.zip");
    QFile f(caminho);
    // A failed write here leaves erro as it was, so a caller expecting a particular message fails
    // instead of taking the empty result for a refusal.
    if (!f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size())
        return {};
    // Closing flushes QFile's buffer; without it the reader could open a file still missing its
    // tail, which is where the central directory lies.
    f.close();
    Zip::LeitorZip leitor;
    if (!leitor.abrir(caminho, erro))
        return {};
    Entradas entradas;
    for (int i = 0; i < leitor.quantidade(); ++i) {
        QByteArray bytes;
        // Pieces are appended, so the entry comes out the same whether it is handed over in one
        // call or in several.
        const auto juntar = [&](const char* pedaco, qint64 n) {
            bytes.append(pedaco, n);
            return true;
        };
        // Entries already read are thrown away on a failure, which makes the result comparable
        // with readZip: empty plus a message.
        if (!leitor.ler(i, juntar, erro))
            return {};
        entradas.emplace_back(leitor.nome(i), bytes);
    }
    return entradas;
}

} // namespace

// The end record is 22 bytes: a 4-byte signature and 18 bytes of counts, sizes and offsets, here
// zero. An empty result is therefore not an error by itself; callers must look at erro, which
// stays untouched on success.
TEST(Zip, listaVaziaDaSoORegistroFinal)
{
    QTemporaryDir pasta;
    const QByteArray zip = escrever(pasta.filePath("vazio.zip"), {});
    EXPECT_EQ(zip, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    QString erro = QStringLiteral("intacto");
    EXPECT_TRUE(OdsWriter::readZip(zip, &erro).empty());
    EXPECT_EQ(erro, QStringLiteral("intacto"));
}

TEST(Zip, mimetypeVemPrimeiroEODemaisNaOrdemDada)
{
    QTemporaryDir pasta;
    // mimetype is given second on purpose. OpenDocument wants it as the first entry, so indexes 0
    // and 1 swap on reading back while the third entry stays in its place.
    const Entradas entradas = {
        {QStringLiteral("word/document.xml"), "<w:document/>"},
        {QStringLiteral("mimetype"), "application/x"},
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
    };
    const QByteArray zip = escrever(pasta.filePath("ordem.zip"), entradas);
    EXPECT_EQ(OdsWriter::zipEntryNames(zip), QStringList({"mimetype", "word/document.xml", "[Content_Types].xml"}));
    const Entradas lidas = OdsWriter::readZip(zip);
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas[0], entradas[1]);
    EXPECT_EQ(lidas[1], entradas[0]);
    EXPECT_EQ(lidas[2], entradas[2]);
}

// unzip and Python check every CRC; Python also shows that accented names
// carry the UTF-8 flag (without it they come out in code page 437) and that
// the DOS date and time are the writing time.
TEST(Zip, arquivoEscritoPassaNoUnzipENoPython)
{
    if (!temPrograma("unzip") || !temPrograma(kPython))
        FALTA_FERRAMENTA("unzip ou /usr/bin/python3 ausente");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("escrito.zip");
    Entradas entradas = arquivosDeExemplo();
    entradas.push_back({QStringLiteral("grande.xml"), xml(3 * 1024 * 1024)});
    // DOS times keep even seconds, rounded down.
    QDateTime antes = QDateTime::currentDateTime();
    // A write begun at 10:15:37 is stored as 10:15:36, so the lower bound is brought down the same
    // way: 37 / 2 * 2 = 36. The QTime built here also drops the milliseconds.
    antes.setTime(QTime(antes.time().hour(), antes.time().minute(), antes.time().second() / 2 * 2));
    escrever(caminho, entradas);
    // The upper bound needs no rounding, since a stored time rounded down cannot pass the moment
    // of writing.
    const QDateTime depois = QDateTime::currentDateTime();
    // Our own reader gives back every name (accented ones included) and byte.
    EXPECT_TRUE(OdsWriter::readZip(lerBytes(caminho)) == entradas);

    const Execucao unzip = rodar("unzip", {"-t", caminho});
    EXPECT_EQ(unzip.codigo, 0) << unzip.saida.toStdString();
    EXPECT_TRUE(unzip.saida.contains("No errors detected")) << unzip.saida.toStdString();

    const Execucao python = rodar(kPython, {kScriptPython, "conferir", caminho});
    ASSERT_EQ(python.codigo, 0) << python.saida.toStdString();
    const QJsonArray lidas = QJsonDocument::fromJson(python.saida.toUtf8()).array();
    // Must stop the test on a mismatch, because the loop indexes entradas by the position in
    // Python's list.
    ASSERT_EQ(lidas.size(), qsizetype(entradas.size()));
    for (qsizetype i = 0; i < lidas.size(); ++i) {
        const QJsonObject e = lidas[i].toObject();
        const QString nome = entradas[size_t(i)].first;
        EXPECT_EQ(e["nome"].toString(), nome);
        // The two encodings differ only when a name leaves ASCII: the í of "ruído.bin" is two
        // bytes in UTF-8 and one in Latin-1, so the flag is expected there and must be absent on
        // "doc.kml".
        EXPECT_EQ(e["utf8"].toBool(), nome.toUtf8() != nome.toLatin1()) << nome.toStdString();
        // Method 0 is stored: the writer copies the bytes without compressing them.
        EXPECT_EQ(e["metodo"].toInt(), 0);
        const QJsonArray d = e["data"].toArray();
        const QDateTime escrito(QDate(d[0].toInt(), d[1].toInt(), d[2].toInt()),
                                QTime(d[3].toInt(), d[4].toInt(), d[5].toInt()));
        ASSERT_TRUE(escrito.isValid()) << QJsonDocument(d).toJson().toStdString();
        EXPECT_GE(escrito, antes) << escrito.toString(Qt::ISODate).toStdString();
        EXPECT_LE(escrito, depois) << escrito.toString(Qt::ISODate).toStdString();
    }
}

TEST(Zip, arquivosDoZipEDoPythonVoltamIdenticos)
{
    if (!temPrograma("zip") || !temPrograma(kPython))
        FALTA_FERRAMENTA("zip ou /usr/bin/python3 ausente");
    QTemporaryDir pasta;
    const QString origem = pasta.filePath("origem");
    const Entradas arquivos = arquivosDeExemplo();
    for (const auto& [nome, dados] : arquivos) {
        QDir().mkpath(QFileInfo(origem + "/" + nome).path());
        escreverBytes(origem + "/" + nome, dados);
    }
    // Running inside origem with "." keeps the entry names relative to it. With -r the tool also
    // records folders such as "sub/", which the reading loop has to skip.
    ASSERT_EQ(rodar("zip", {"-q", "-r", "-9", pasta.filePath("zip-deflacionado.zip"), "."}, origem).codigo, 0);
    ASSERT_EQ(rodar("zip", {"-q", "-r", "-0", pasta.filePath("zip-armazenado.zip"), "."}, origem).codigo, 0);
    // -z takes the archive comment from standard input; with none it is empty.
    ASSERT_EQ(rodar("sh",
                    {"-c", "echo 'Levantamento 2024' | zip -q -r -z " + pasta.filePath("zip-comentado.zip") + " ."},
                    origem)
                  .codigo,
              0);
    // The script supplies the archives in the list below that zip did not make, writing them into
    // the same folder.
    ASSERT_EQ(rodar(kPython, {kScriptPython, "fazer", origem, pasta.path()}).codigo, 0);

    for (const char* nome : {"zip-deflacionado.zip", "zip-armazenado.zip", "zip-comentado.zip", "armazenado.zip",
                             "deflacionado.zip", "em_fluxo.zip", "mapa.kmz"}) {
        SCOPED_TRACE(nome);
        QString erro;
        const Entradas lidas = OdsWriter::readZip(lerBytes(pasta.filePath(nome)), &erro);
        ASSERT_FALSE(lidas.empty()) << erro.toStdString();
        int arquivosLidos = 0;
        for (const auto& [entrada, dados] : lidas) {
            // Folder entries carry no bytes and have no counterpart to compare, so they are left
            // out of the count.
            if (entrada.endsWith('/')) {
                EXPECT_TRUE(dados.isEmpty()) << entrada.toStdString();
                continue;
            }
            QString relativo = entrada;
            // An entry kept under "files/" is compared with the source of the same path without
            // that prefix: "files/leia-me.txt" against "leia-me.txt".
            relativo.remove(QRegularExpression("^files/"));
            EXPECT_TRUE(dados == lerBytes(origem + "/" + relativo)) << entrada.toStdString();
            ++arquivosLidos;
        }
        // The byte comparison covers only entries that came back; the count of five catches a file
        // that was dropped.
        EXPECT_EQ(arquivosLidos, int(arquivos.size()));
    }
    EXPECT_EQ(OdsWriter::readZip(lerBytes(pasta.filePath("mapa.kmz"))).front().first, QStringLiteral("doc.kml"));
}

TEST(Zip, cadaDefeitoDoArquivoTemSuaMensagem)
{
    // This local name hides the helper function texto for the rest of the test.
    const QByteArray texto = "conteúdo da entrada, repetido, repetido, repetido";
    const EntradaZip boa{"a.txt", texto};
    const EntradaZip deflacionada{"d.txt", texto, 8};
    // One stored and one deflated entry, so that a fault can be aimed at either way of reading.
    const QByteArray valido = montarZip({boa, deflacionada});
    const qsizetype central = valido.indexOf(QByteArray("PK\x01\x02", 4));
    const qsizetype fim = valido.indexOf(QByteArray("PK\x05\x06", 4));

    // Overwrites as many bytes as it is given, so the archive keeps its length and the other
    // offsets stay right. It works on a copy; valido remains good for the next case.
    auto trocado = [&](qsizetype pos, const QByteArray& bytes) {
        return QByteArray(valido).replace(pos, bytes.size(), bytes);
    };
    auto com32 = [](quint32 v) {
        QByteArray b;
        poe(b, v, 4);
        return b;
    };
    EntradaZip metodo12 = boa;
    metodo12.metodoDeclarado = 12;
    EntradaZip naoInfla = deflacionada;
    // The low three bits of 0xFF announce a final block of type 3, which DEFLATE reserves, so
    // inflation fails at the very first block.
    naoInfla.comprimido = QByteArray("\xFF\xFF\xFF\xFF", 4);
    EntradaZip crcErrado = deflacionada;
    // A single flipped bit is enough to disagree. The stored entry below gets a wrong CRC too,
    // because stored bytes bypass inflation and need the check just as much.
    crcErrado.crc = crcZlib(texto) ^ 1;
    EntradaZip armazenadaCrcErrado = boa;
    armazenadaCrcErrado.crc = 0;

    // Offsets count from each signature. In the end record, 10 is the total number of entries and
    // 16 the start of the directory; in a central header, 20 is the compressed size and 42 the
    // offset of the local header. Messages about one entry must name it, which shows that the
    // reader got as far as that entry.
    const std::vector<std::pair<QByteArray, QString>> casos = {
        {"isto não é um zip", "arquivo .ods/.zip inválido (sem diretório central)"},
        {QByteArray(), "arquivo .ods/.zip inválido (sem diretório central)"},
        {trocado(central, "XX"), "diretório central corrompido"},
        // Three entries announced, two present.
        {trocado(fim + 10, QByteArray("\x03\x00", 2)), "diretório central corrompido"},
        // Directory said to start beyond the end of the file.
        {trocado(fim + 16, com32(0xFFFFFFF0)), "diretório central corrompido"},
        {trocado(0, "XX"), "entrada do zip corrompida: a.txt"},
        // Local header offset of the first entry beyond the file.
        {trocado(central + 42, com32(0xFFFFFF00)), "entrada do zip corrompida: a.txt"},
        // Compressed size far larger than what follows.
        {trocado(central + 20, com32(0x7FFFFFFF)), "entrada do zip truncada: a.txt"},
        {montarZip({metodo12}), "método de compressão não suportado em a.txt"},
        {montarZip({boa, naoInfla}), "falha ao descomprimir: d.txt"},
        {montarZip({boa, crcErrado}), "CRC-32 não confere na entrada do zip: d.txt"},
        {montarZip({armazenadaCrcErrado}), "CRC-32 não confere na entrada do zip: a.txt"},
    };
    // The control case: since the untouched archive reads whole, each refusal below comes from its
    // one alteration.
    ASSERT_EQ(OdsWriter::readZip(valido).size(), 2u);
    QString erro;
    EXPECT_EQ(lerDoArquivo(valido, &erro), OdsWriter::readZip(valido)) << erro.toStdString();
    // The reader from a file, entry by entry, finds the same faults; a file
    // without its end is named as the ZIP the user chose, a backup cut short
    // most often, not as a spreadsheet.
    const QString semFimNoArquivo =
        "arquivo ZIP cortado ou inválido (sem o diretório central, que fica no fim do arquivo)";
    for (const auto& [zip, mensagem] : casos) {
        // Cleared before each call so that a message left by the previous reader cannot pass for
        // this one's.
        erro.clear();
        EXPECT_TRUE(OdsWriter::readZip(zip, &erro).empty()) << mensagem.toStdString();
        EXPECT_EQ(erro, mensagem);
        erro.clear();
        EXPECT_TRUE(lerDoArquivo(zip, &erro).empty()) << mensagem.toStdString();
        // The two readers differ in wording only when the end record is not found.
        EXPECT_EQ(erro, mensagem.contains(".ods/.zip") ? semFimNoArquivo : mensagem);
    }
}

TEST(Zip, comentarioDeAte65535BytesNaoEscondeOFim)
{
    // The comment's length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
    // bytes before the end of the file. This archive sits exactly on that limit.
    const QByteArray comComentario = montarZip({{"a.txt", "abc"}}, QByteArray(65535, 'c'));
    ASSERT_EQ(OdsWriter::readZip(comComentario).size(), 1u);
    // One byte more and the end record is out of reach.
    QString erro;
    EXPECT_TRUE(OdsWriter::readZip(comComentario + 'x', &erro).empty());
    EXPECT_EQ(erro, QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)"));
    EXPECT_TRUE(OdsWriter::zipEntryNames(comComentario + 'x').isEmpty());
}

// Sizes come from the central directory and only the right ones matter: a
// deflated entry of size 0 is not inflated at all, a stored entry is its
// compressed bytes whatever its uncompressed size claims.
TEST(Zip, tamanhosDeclaradosNaoMandamNosBytes)
{
    // The compressed bytes are not valid DEFLATE, so an attempt to inflate them would fail the
    // whole read instead of giving an empty entry.
    EntradaZip vazia{"vazia.txt", QByteArray(), 8};
    vazia.comprimido = QByteArray("nada disso é DEFLATE");
    EntradaZip armazenada{"armazenada.txt", "doze bytes!!"};
    // The text has 12 bytes; a reader that trusted this size would run past them into the records
    // that follow.
    armazenada.tamanho = 99999;
    const Entradas lidas = OdsWriter::readZip(montarZip({vazia, armazenada}));
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_TRUE(lidas[0].second.isEmpty());
    EXPECT_EQ(lidas[1].second, QByteArray("doze bytes!!"));
}

// Each entry claims 256 MiB; none may hold more memory than it yields.
TEST(Zip, entradasQueMentemOTamanhoNaoPrendemMemoria)
{
    std::vector<EntradaZip> entradas;
    for (int i = 0; i < 2000; ++i) {
        EntradaZip e{"e" + QByteArray::number(i), "pequena", 8};
        // Exactly the per-entry cap, which refuses only more than 256 MiB, so the claim alone is
        // no ground for refusal. Together the claims reach 500 GiB while the real contents are
        // 2000 x 7 = 14,000 bytes.
        e.tamanho = 256u * 1024 * 1024;
        entradas.push_back(e);
    }
    const Entradas lidas = OdsWriter::readZip(montarZip(entradas));
    ASSERT_EQ(lidas.size(), 2000u);
    for (const auto& [nome, dados] : lidas) {
        ASSERT_EQ(dados, QByteArray("pequena"));
        // Capacity is measured because size would hide it: a buffer reserved for the claim and
        // then shrunk to 7 bytes still reports size 7.
        ASSERT_LT(dados.capacity(), 64 * 1024) << nome.toStdString();
    }
}

TEST(Zip, nomesQueSobemOuSaoAbsolutosSaoRecusados)
{
    // Dots matter only when a whole component is made of them, so "a..b" passes and "a/.." does
    // not, even though it stays within the root. Backslashes count as separators and drive letters
    // as absolute on every platform. For depth, 63 times "a/" plus "x" makes 64 components, the
    // most accepted; one more is refused. The explicit length 11 keeps the text after the NUL,
    // which would otherwise be cut off.
    const std::vector<std::pair<QString, bool>> casos = {
        {"doc.kml", true},
        {"banco/arquivos/matrícula.pdf", true},
        {"pasta/", true},
        {"a//b", true},
        {"./a", true},
        {"a..b/c...txt", true},
        {"", false},
        {"..", false},
        {"../fora.txt", false},
        {"a/../../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"\\Windows\\win.ini", false},
        {"a\\..\\..\\b", false},
        {"C:", false},
        {"C:/Users/x", false},
        {"c:arquivo", false},
        {"//servidor/compartilhado/x", false},
        {"a/... /b", false}, // Windows drops trailing dots and blanks
        {"a/. ./b", false},
        {QString::fromLatin1("nome\0oculto", 11), false},
        {"linha\nquebrada", false},
        // Longer than any path a file system holds, or deeper than any
        // folder tree, the name is refused before it is split.
        {QString(4096, 'a'), true},
        {QString(4097, 'a'), false},
        {QString("a/").repeated(63) + "x", true},
        {QString("a/").repeated(64) + "x", false},
        {QString("a\\").repeated(64) + "x", false},
        {QString("a/").repeated(32767) + "x", false},
    };
    for (const auto& [nome, seguro] : casos)
        EXPECT_EQ(Zip::nomeDeEntradaSeguro(nome), seguro) << nome.toStdString();
}

TEST(Zip, escritorRecusaOQueOFormatoNaoComportaSemTocarNoArquivo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("antigo.zip");
    escreverBytes(caminho, "conteúdo anterior");

    // One more than the 65535 that the end record's 16-bit count can hold. The names are distinct
    // numbers, so nothing but the count is wrong.
    Entradas muitas(65536, {QString(), QByteArray()});
    for (size_t i = 0; i < muitas.size(); ++i)
        muitas[i].first = QString::number(i);
    QString erro;
    EXPECT_FALSE(OdsWriter::writeZip(caminho, muitas, &erro));
    EXPECT_TRUE(erro.contains("65.535")) << erro.toStdString();

    erro.clear();
    // A name's length is also a 16-bit field, and 70000 does not fit in it.
    EXPECT_FALSE(OdsWriter::writeZip(caminho, {{QString(70000, 'n'), "x"}}, &erro));
    EXPECT_FALSE(erro.isEmpty());

    // Two entries of 2.2 GB over address space that is reserved, not
    // usable: the refusal must come before a single byte is read.
    const size_t enorme = 2200u * 1024 * 1024;
    // PROT_NONE makes a read of these pages crash the test, which is how an early read would show.
    // Each view has 2,306,867,200 bytes and fits in 32 bits; the two add up to 4,613,734,400, past
    // 4,294,967,296, so it is the sum that must be checked.
    void* reservado = mmap(nullptr, enorme, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reservado, MAP_FAILED);
    // fromRawData does not copy, so making the view touches none of the reserved pages. The view
    // must not be read after munmap.
    const QByteArray vista = QByteArray::fromRawData(static_cast<const char*>(reservado), qsizetype(enorme));
    erro.clear();
    EXPECT_FALSE(OdsWriter::writeZip(caminho, {{"a", vista}, {"b", vista}}, &erro));
    EXPECT_TRUE(erro.contains("4 GiB")) << erro.toStdString();
    munmap(reservado, enorme);

    // Checked after the three refusals, so none of them may have truncated or replaced the earlier
    // file.
    EXPECT_EQ(lerBytes(caminho), QByteArray("conteúdo anterior"));

    // Down to 65535 entries, the largest count the format holds, which must be written and read
    // back.
    muitas.pop_back();
    ASSERT_TRUE(OdsWriter::writeZip(caminho, muitas, &erro)) << erro.toStdString();
    EXPECT_EQ(OdsWriter::readZip(lerBytes(caminho)).size(), 65535u);
}

TEST(Zip, falhaAoCriarOuGravarNaoPassaPorSucesso)
{
    QString erro;
    EXPECT_FALSE(OdsWriter::writeZip("/pasta/que/nao/existe/a.zip", {{"a", "b"}}, &erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível criar o arquivo: ")) << erro.toStdString();
    // The first half needs no device and has already run by this point.
    if (!QFile::exists("/dev/full"))
        FALTA_FERRAMENTA("/dev/full ausente");
    // A disk that is full: the small archive only fails when flushed.
    erro.clear();
    EXPECT_FALSE(OdsWriter::writeZip("/dev/full", {{"a", "b"}}, &erro));
    EXPECT_EQ(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo."));
}

TEST(Zip, extracaoAchataAsPastasEFiltra)
{
    QTemporaryDir pasta;
    const QByteArray grande = xml(6 * 1024 * 1024); // streamed in more than one chunk
    // Two entries end in marco.txt. With the folders flattened they share one path, so the later
    // one wins and the list of written files holds that path twice. The folder entry writes
    // nothing.
    const QByteArray zip = montarZip({
        {"kml/doc.kml", grande, 8},
        {"fotos/", QByteArray()},
        {"fotos/marco.txt", "M-01", 0},
        {"outra/marco.txt", "M-02", 8},
        {"ignorar.tmp", "x", 0},
    });
    QStringList gravados;
    QString erro;
    ASSERT_TRUE(OdsWriter::extractZipToDir(
        zip, pasta.path(), [](const QString& nome) { return !nome.endsWith(".tmp"); }, &gravados, &erro))
        << erro.toStdString();
    EXPECT_EQ(gravados,
              QStringList({pasta.filePath("doc.kml"), pasta.filePath("marco.txt"), pasta.filePath("marco.txt")}));
    EXPECT_TRUE(lerBytes(pasta.filePath("doc.kml")) == grande);
    EXPECT_EQ(lerBytes(pasta.filePath("marco.txt")), QByteArray("M-02"));
    EXPECT_FALSE(QFile::exists(pasta.filePath("ignorar.tmp")));

    // Flattening drops "../", but a backslash name could still climb on Windows.
    EXPECT_FALSE(OdsWriter::extractZipToDir(montarZip({{"..\\..\\fora.txt", "x"}}), pasta.path(), {}, nullptr, &erro));
    EXPECT_EQ(erro, QStringLiteral("nome de arquivo inseguro no zip: ..\\..\\fora.txt"));

    EntradaZip crcErrado{"c.txt", "abc", 8};
    crcErrado.crc = 1;
    EntradaZip naoInfla{"d.txt", "abc", 8};
    naoInfla.comprimido = QByteArray("\xFF\xFF", 2);
    // A missing end record is reported here as ".zip", not ".ods/.zip" as readZip words it. The
    // message is not cleared between cases, which is harmless only because each expected text
    // differs from the one before it.
    const std::vector<std::tuple<QByteArray, QString, QString>> falhas = {
        {"nada", pasta.path(), "arquivo .zip inválido (sem diretório central)"},
        {montarZip({{"a.txt", "abc"}}), pasta.filePath("nao-existe"),
         "não foi possível gravar " + pasta.filePath("nao-existe/a.txt")},
        {montarZip({naoInfla}), pasta.path(), "falha ao descomprimir: d.txt"},
        {montarZip({crcErrado}), pasta.path(), "CRC-32 não confere na entrada do zip: c.txt"},
    };
    for (const auto& [zip, destino, mensagem] : falhas) {
        EXPECT_FALSE(OdsWriter::extractZipToDir(zip, destino, {}, nullptr, &erro)) << mensagem.toStdString();
        EXPECT_EQ(erro, mensagem);
    }
}

TEST(Zip, planilhaEscritaTemXmlValidoComOsTextos)
{
    if (!temPrograma(kPython))
        FALTA_FERRAMENTA("/usr/bin/python3 ausente");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("planilha.ods");
    // Holds the characters XML must escape plus U+0001, which XML 1.0 cannot carry even escaped.
    // The expected output has "'a'fim", with that character dropped.
    const QString estranho = QStringLiteral("R&D <\"1\"> 'a'") + QChar(0x01) + QStringLiteral("fim");
    QString erro;
    ASSERT_TRUE(
        OdsWriter::writeSpreadsheet(caminho, {{"Vértices & marcos", {{"nome", "", estranho}, {"M-01"}}}}, &erro))
        << erro.toStdString();
    // The Python text stays unindented because -c runs it as written. A failed assert or malformed
    // XML ends it with a non-zero code, and under -c the path arrives as argv[1].
    const Execucao r = rodar(kPython, {"-c", R"(
import sys, zipfile, xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
assert z.namelist()[0] == "mimetype" and z.read("mimetype") == b"application/vnd.oasis.opendocument.spreadsheet"
for parte in ("META-INF/manifest.xml", "meta.xml", "styles.xml"):
    ET.fromstring(z.read(parte))
t = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
raiz = ET.fromstring(z.read("content.xml"))
for tabela in raiz.iter(t + "table"):
    print(tabela.get(t + "name"))
    for linha in tabela.iter(t + "table-row"):
        print("|".join("".join(c.itertext()) for c in linha))
)",
                                       caminho});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    // "nome||" shows that the empty middle cell keeps its place, and "M-01" alone that a short row
    // is not padded.
    EXPECT_EQ(r.saida, QStringLiteral("Vértices & marcos\nnome||R&D <\"1\"> 'a'fim\nM-01\n"));
}

// A ZIP64 archive keeps a clipped count in its classic end record: read by
// it, 70,000 entries came back as 65,535 and no error. Such an archive, and
// any whose count disagrees with its central directory, is refused whole.
TEST(Zip, arquivoQueNaoSeLeInteiroERecusadoInteiro)
{
    std::vector<EntradaZip> setentaMil;
    setentaMil.reserve(70000);
    for (int i = 0; i < 70000; ++i)
        setentaMil.emplace_back("e" + QByteArray::number(i), QByteArray::number(i));
    // Clipping leaves 70000 - 65536 = 4464 in the count, far fewer than the directory holds.
    const QByteArray semZip64 = montarZip(setentaMil); // count 70,000 clipped to 16 bits
    QByteArray tresDitosDois = montarZip({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // With no comment the end record is the last 22 bytes, so size - 14 is its offset 8, where the
    // two 16-bit entry counts lie side by side. Both now say 2 for three entries.
    tresDitosDois.replace(tresDitosDois.size() - 14, 4, QByteArray("\x02\x00\x02\x00", 4));
    QByteArray contagensDiferentes = montarZip({{"a", "1"}, {"b", "2"}});
    // Only the first count, at offset 8, becomes 1; the total at offset 10 still says 2 and agrees
    // with the directory.
    contagensDiferentes.replace(contagensDiferentes.size() - 14, 2, QByteArray("\x01\x00", 2));

    const QString zip64 = QStringLiteral("arquivo ZIP64 não é suportado");
    const QString naoConfere = QStringLiteral("o número de entradas do zip não confere com o diretório central");
    const std::vector<std::tuple<const char*, QByteArray, QString>> casos = {
        {"ZIP64 de 70.000", comoZip64(semZip64, 70000), zip64},
        {"70.000 sem ZIP64", semZip64, naoConfere},
        {"três entradas, duas declaradas", tresDitosDois, naoConfere},
        {"contagens do fim diferentes", contagensDiferentes, naoConfere},
    };
    QTemporaryDir pasta;
    for (const auto& [caso, zip, mensagem] : casos) {
        QString erro;
        EXPECT_TRUE(OdsWriter::readZip(zip, &erro).empty()) << caso;
        EXPECT_EQ(erro, mensagem) << caso;
        erro.clear();
        EXPECT_TRUE(lerDoArquivo(zip, &erro).empty()) << caso;
        EXPECT_EQ(erro, mensagem) << caso;
        erro.clear();
        QStringList gravados;
        // Extraction has to refuse before it writes the first file, hence the empty list here and
        // the empty folder checked after the loop.
        EXPECT_FALSE(OdsWriter::extractZipToDir(zip, pasta.path(), {}, &gravados, &erro)) << caso;
        EXPECT_EQ(erro, mensagem) << caso;
        EXPECT_TRUE(gravados.isEmpty()) << caso;
    }
    // Has to come before the Python step, which puts its own archive in this folder.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    if (!temPrograma(kPython))
        FALTA_FERRAMENTA("/usr/bin/python3 ausente");
    const QString caminho = pasta.filePath("python.zip");
    // An archive from an independent writer, which switches to ZIP64 beyond 65535 entries,
    // confirms that the refusal does not depend on how comoZip64 lays out its records.
    const Execucao python = rodar(kPython, {kScriptPython, "muitas", caminho, "70000"});
    ASSERT_EQ(python.codigo, 0) << python.saida.toStdString();
    QString erro;
    EXPECT_TRUE(OdsWriter::readZip(lerBytes(caminho), &erro).empty());
    EXPECT_EQ(erro, zip64);
}

// Stored bytes are already in the archive and cost no inflation: only the
// deflated entries count against the caps (256 MiB each, 1 GiB together),
// so an honest backup of a larger folder reads back.
TEST(Zip, entradasArmazenadasFicamForaDosLimites)
{
    // Each block is 520 MiB, twice the per-entry cap and more, and the two make 1040 MiB, past the
    // 1 GiB total. The small deflated entry comes last, so it would be refused if stored bytes had
    // been counted. Building the archive alone takes over 1.5 GiB of memory.
    const QByteArray quinhentosMiB(520 * 1024 * 1024, 'z');
    const QByteArray pequena = texto(1000);
    const Entradas lidas = OdsWriter::readZip(
        montarZip({{"um.bin", quinhentosMiB}, {"dois.bin", quinhentosMiB}, {"depois.txt", pequena, 8}}));
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas[1].second.size(), quinhentosMiB.size());
    EXPECT_EQ(lidas[2].second, pequena);
}

TEST(Zip, entradasDeflacionadasGuardamOsLimites)
{
    // Holds 250 MiB, a little under the 256 MiB cap, so no single entry is at fault. Four of them
    // make 1000 MiB and the fifth adds 30, giving 1030 against a limit of 1024, which is why the
    // message names "quinta".
    const QByteArray umQuartoDeGiB(250 * 1024 * 1024, '\0');
    std::vector<EntradaZip> bomba;
    for (int i = 0; i < 4; ++i)
        bomba.emplace_back("b" + QByteArray::number(i), umQuartoDeGiB, 8);
    bomba.emplace_back("quinta", QByteArray(30 * 1024 * 1024, '\0'), 8);
    const std::vector<std::pair<QByteArray, QString>> casos = {
        {montarZip({{"grande", QByteArray(257 * 1024 * 1024, '\0'), 8}}),
         "entrada do zip grande demais (mais de 256 MiB descomprimida): grande"},
        {montarZip(bomba), "arquivo zip grande demais: passa de 1 GiB descomprimido (em quinta)"},
    };
    for (const auto& [zip, mensagem] : casos) {
        QString erro;
        // The four entries that fitted are not handed back either: passing the total refuses the
        // archive whole.
        EXPECT_TRUE(OdsWriter::readZip(zip, &erro).empty());
        EXPECT_EQ(erro, mensagem);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
