// The file-by-file ZIP reader and writer against archives that lie about
// where their bytes are and how many they hold, and the writer at the
// format's 4 GiB edge.

#include "formats/Zip.h"

#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace ApoioFormatos;

namespace {

// The archive read entry by entry from a file: the entries' sizes, or the
// first failure's message. depoisDeAbrir (if given) acts on the file once the
// reader holds it open, as another program would.
QString lerDoArquivo(const QByteArray& zip, qint64* lidos = nullptr,
                     const std::function<QString(const QString&)>& depoisDeAbrir = {})
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("a.zip");
    escreverBytes(caminho, zip);
    Zip::LeitorZip leitor;
    QString erro;
    if (!leitor.abrir(caminho, &erro))
        return erro;
    if (depoisDeAbrir && !(erro = depoisDeAbrir(caminho)).isEmpty())
        return erro;
    for (int i = 0; i < leitor.quantidade(); ++i)
        if (!leitor.ler(
                i,
                [&](const char*, qint64 n) {
                    if (lidos)
                        *lidos += n;
                    return true;
                },
                &erro))
            return erro;
    return {};
}

// Fifty names over one 64 KiB stored entry would give its bytes fifty
// times; an entry whose bytes run into the central directory or into the
// next entry's header shares them too. Each is refused when the file is
// opened, before any entry is read.
TEST(ZipHostil, entradasQueDividemBytesSaoRecusadas)
{
    const QByteArray dados = aleatorio(64 * 1024);
    const QByteArray uma = montarZip({{"a00.bin", dados}});
    qint64 lidos = 0;
    EXPECT_EQ(lerDoArquivo(comCentralRepetido(uma, 1), &lidos), QString());
    EXPECT_EQ(lidos, dados.size());

    // a00.bin's compressed size grown by mais: its bytes run that far into
    // what follows it, b.txt's local header (30 bytes and its 5-byte name)
    // and then b.txt's bytes.
    const auto crescida = [&](qint64 mais) {
        QByteArray zip = montarZip({{"a00.bin", dados}, {"b.txt", "depois"}});
        QByteArray maior;
        poe(maior, quint32(dados.size() + mais), 4);
        zip.replace(zip.indexOf(QByteArray("PK\x01\x02", 4)) + 20, 4, maior);
        return zip;
    };
    QByteArray maior;
    poe(maior, quint32(dados.size() + 40), 4);
    QByteArray invadeCentral = montarZip({{"a00.bin", dados}});
    invadeCentral.replace(invadeCentral.indexOf(QByteArray("PK\x01\x02", 4)) + 20, 4, maior);
    const struct
    {
        const char* caso;
        QByteArray zip;
        QString erro;
    } casos[] = {
        {"50 sobre uma", comCentralRepetido(uma, 50),
         "arquivo zip inválido: as entradas a00.bin e a01.bin ocupam os mesmos bytes"},
        {"sobre a seguinte", crescida(40), "arquivo zip inválido: as entradas a00.bin e b.txt ocupam os mesmos bytes"},
        // An entry's span starts at its local header: counted from its
        // bytes, this one would pass at open and hand its 64 KiB and 20
        // bytes of the next header on before its CRC-32 failed.
        {"só sobre o cabeçalho da seguinte", crescida(20),
         "arquivo zip inválido: as entradas a00.bin e b.txt ocupam os mesmos bytes"},
        {"sobre o diretório", invadeCentral, "arquivo zip inválido: a entrada a00.bin invade o diretório central"},
    };
    for (const auto& c : casos) {
        lidos = 0;
        EXPECT_EQ(lerDoArquivo(c.zip, &lidos), c.erro) << c.caso;
        EXPECT_EQ(lidos, 0) << c.caso;
    }
}

// An entry is what its central header declares, or it is damaged: 450
// bytes that declare none are not an empty file.
TEST(ZipHostil, tamanhoDeclaradoQueNaoConfereEDano)
{
    EntradaZip semTamanho("vazia.txt", QByteArray(450, 'x'), 8);
    semTamanho.tamanho = 0;
    semTamanho.crc = 0;
    EntradaZip armazenada("curta.txt", "doze bytes!!");
    armazenada.tamanho = 13;
    EntradaZip vaziaDeVerdade("nada.txt", QByteArray(), 8);
    const QString dano = "entrada do zip danificada (o tamanho declarado não confere): ";
    EXPECT_EQ(lerDoArquivo(montarZip({semTamanho})), dano + "vazia.txt");
    EXPECT_EQ(lerDoArquivo(montarZip({armazenada})), dano + "curta.txt");
    EXPECT_EQ(lerDoArquivo(montarZip({vaziaDeVerdade})), QString());
}

// The archive opened, then its file shortened in place (the same file, as a
// copy over it, a sync client or `truncate` leave it) before its entry is
// read: the entry is damaged, and the process lives on. In a child process,
// because a reader that maps the entry's bytes dies there of SIGBUS at the
// first page past the new end.
TEST(ZipHostil, arquivoEncurtadoDepoisDeAbertoEDanoSemQueda)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray dados = aleatorio(1024 * 1024);
    for (const quint16 metodo : {quint16(8), quint16(0)}) {
        const QByteArray zip = montarZip({EntradaZip("a.bin", dados, metodo), EntradaZip("b.txt", "depois")});
        // Past the entry's header, well before the end of its bytes.
        const auto encurtar = [](const QString& caminho) {
            return QFile::resize(caminho, 64 * 1024) ? QString() : QStringLiteral("o arquivo não foi encurtado");
        };
        EXPECT_EXIT(
            {
                const QString erro = lerDoArquivo(zip, nullptr, encurtar);
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                std::fflush(stderr);
                std::_Exit(erro == "entrada do zip truncada: a.bin" ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "método " << metodo;
    }
}

// Writes an entry named "a" of n bytes to a device that keeps nothing, the
// bytes made as they are asked for, never held or stored: what the source
// still had when the writer stopped, and why it stopped. The device takes
// every byte but cannot go back to the entry's header, so an entry the
// format holds ends there, after its last byte.
qint64 escreverEntrada(qint64 n, QString* erro)
{
    Zip::EscritorZip zip;
    if (!zip.abrir("/dev/null", erro))
        return -1;
    qint64 falta = n;
    zip.adicionarDe(
        "a",
        [&](char* pedaco, qint64 maximo) {
            const qint64 k = std::min(falta, maximo);
            std::memset(pedaco, 'z', size_t(k));
            falta -= k;
            return k;
        },
        erro);
    return falta;
}

// Each byte of an entry counts once against the 4 GiB of an archive without
// ZIP64: the local header (30 bytes and the name), the bytes, the central
// header (46 and the name) and the end record (22) fill it exactly.
TEST(ZipHostil, escritorContaCadaByteUmaVezAte4GiB)
{
    if (!QFileInfo::exists("/dev/null"))
        FALTA_NESTA_MAQUINA("/dev/null", "/dev/null ausente");
    const QString quatroGiB = "O arquivo ZIP passaria de 4 GiB, o limite do formato; nada foi gravado.";
    const qint64 maior = 0xFFFFFFFFLL - 30 - 1 - 46 - 1 - 22;
    QString erro;
    EXPECT_EQ(escreverEntrada(maior, &erro), 0);
    EXPECT_EQ(erro, "Falha ao gravar o conteúdo do arquivo."); // the header, on /dev/null
    erro.clear();
    escreverEntrada(maior + 1, &erro);
    EXPECT_EQ(erro, quatroGiB);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
