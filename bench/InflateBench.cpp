// Our DEFLATE decoder against zlib's raw inflate and, when its development
// package is installed, libdeflate's (the goal: within 1.2 times its time),
// on the same inputs in the same run: a large KML text, a mixed text corpus,
// a binary file, short repeating runs and 100 KB of random bytes (which
// deflate writes as stored blocks: there the goal is libdeflate's time, a
// length check and one copy), each compressed by zlib at levels 1, 6 and 9. Every
// decoder writes into a freshly allocated buffer of the known size on every
// iteration, as the ZIP reader does. At the end a table gives the ratios of
// times ours / theirs (below 1: ours is faster).

#include "formats/Inflate.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <zlib.h>
#ifdef ZELVAR_COM_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Several MB of KML: placemarks of a boundary survey with their coordinates.
QByteArray kml()
{
    std::mt19937 gerador(42);
    std::uniform_real_distribution<double> passo(-0.0005, 0.0005);
    double lon = -47.8, lat = -15.7;
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>Levantamento</name>\n";
    for (int i = 0; s.size() < medida(8 * 1024 * 1024, 64 * 1024); ++i) {
        lon += passo(gerador);
        lat += passo(gerador);
        s += "<Placemark><name>M-" + QByteArray::number(1000 + i) + "</name><description>Marco tipo "
             + (i % 3 ? "M" : "P") + ", vértice " + QByteArray::number(i) + "</description><Point><coordinates>"
             + QByteArray::number(lon, 'f', 9) + "," + QByteArray::number(lat, 'f', 9) + ","
             + QByteArray::number(800 + 40 * passo(gerador) * 1000, 'f', 3) + "</coordinates></Point></Placemark>\n";
    }
    return s + "</Document></kml>\n";
}

// Prose and code: the licences and the Qt Core headers of this machine.
QByteArray textos()
{
    QByteArray s;
    for (const QString& pasta :
         {QStringLiteral("/usr/share/common-licenses"), QStringLiteral("/usr/include/x86_64-linux-gnu/qt6/QtCore")}) {
        QDir d(pasta);
        for (const QString& nome : d.entryList(QDir::Files, QDir::Name))
            s += lerArquivo(d.filePath(nome));
    }
    return s;
}

// A binary: the Qt Core library, or random bytes and text when it is absent.
QByteArray binario()
{
    QByteArray s = lerArquivo(QStringLiteral("/usr/lib/x86_64-linux-gnu/libQt6Core.so.6"));
    if (s.isEmpty()) {
        std::mt19937 gerador(7);
        for (int i = 0; i < 4 * 1024 * 1024; ++i)
            s += char(i % 3 ? gerador() & 0x0F : gerador());
    }
    return s;
}

QByteArray comprimir(const QByteArray& dados, int nivel)
{
    z_stream z{};
    deflateInit2(&z, nivel, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

struct Entrada
{
    QByteArray original;
    QByteArray comprimido;
};

std::map<std::string, Entrada>& entradas()
{
    static std::map<std::string, Entrada> e;
    return e;
}

void nosso(benchmark::State& estado, const std::string& chave)
{
    const Entrada& e = entradas().at(chave);
    for (auto _ : estado) {
        QByteArray saida = Inflate::rawDeflate(e.comprimido, int(e.original.size()), 256 * 1024 * 1024);
        benchmark::DoNotOptimize(saida.data());
        if (saida.size() != e.original.size()) {
            estado.SkipWithError("saída errada");
            break;
        }
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * e.original.size());
}

void zlib(benchmark::State& estado, const std::string& chave)
{
    const Entrada& e = entradas().at(chave);
    z_stream z{};
    inflateInit2(&z, -15);
    for (auto _ : estado) {
        QByteArray saida(e.original.size(), Qt::Uninitialized);
        inflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.comprimido.constData()));
        z.avail_in = uInt(e.comprimido.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) {
            estado.SkipWithError("zlib falhou");
            break;
        }
        benchmark::DoNotOptimize(saida.data());
    }
    inflateEnd(&z);
    estado.SetBytesProcessed(int64_t(estado.iterations()) * e.original.size());
}

#ifdef ZELVAR_COM_LIBDEFLATE
void libdeflate(benchmark::State& estado, const std::string& chave)
{
    const Entrada& e = entradas().at(chave);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : estado) {
        QByteArray saida(e.original.size(), Qt::Uninitialized);
        size_t n = 0;
        if (libdeflate_deflate_decompress(d, e.comprimido.constData(), size_t(e.comprimido.size()), saida.data(),
                                          size_t(saida.size()), &n)
            != LIBDEFLATE_SUCCESS) {
            estado.SkipWithError("libdeflate falhou");
            break;
        }
        benchmark::DoNotOptimize(saida.data());
    }
    libdeflate_free_decompressor(d);
    estado.SetBytesProcessed(int64_t(estado.iterations()) * e.original.size());
}
#endif

} // namespace

// Runs of short repeating patterns (periods of 2 to 7 bytes), whose matches
// reach back less than a word: the copies the other inputs seldom make.
QByteArray periodicos()
{
    std::mt19937 gerador(3);
    QByteArray s;
    while (s.size() < medida(4 * 1024 * 1024, 64 * 1024)) {
        const int periodo = 2 + int(gerador() % 6);
        QByteArray padrao;
        for (int i = 0; i < periodo; ++i)
            padrao += char('a' + gerador() % 26);
        const int repeticoes = 10 + int(gerador() % 60);
        for (int i = 0; i < repeticoes; ++i)
            s += padrao[i % periodo];
    }
    return s;
}

// Bytes no compressor can shorten: every block comes out stored.
QByteArray aleatorios()
{
    std::mt19937 gerador(11);
    QByteArray s(100 * 1000, Qt::Uninitialized);
    for (char& c : s)
        c = char(gerador());
    return s;
}

// The ratios of our times to zlib's and libdeflate's, one line an input.
void tabela(const Relator& relator, const std::vector<std::string>& chaves)
{
    std::printf("\n%-20s %12s %12s %10s %16s\n", "entrada", "original", "comprimido", "nosso/zlib", "nosso/libdeflate");
    for (const std::string& chave : chaves) {
        const auto a = relator.tempos.find("zelvar/" + chave), b = relator.tempos.find("zlib/" + chave);
        if (a == relator.tempos.end() || b == relator.tempos.end())
            continue;
        const auto c = relator.tempos.find("libdeflate/" + chave);
        const Entrada& e = entradas().at(chave);
        std::printf("%-20s %12lld %12lld %10.2f", chave.c_str(), static_cast<long long>(e.original.size()),
                    static_cast<long long>(e.comprimido.size()), a->second / b->second);
        // Stored blocks are a copy: there the goal is libdeflate's own time.
        const double limite = chave.rfind("aleatorios", 0) == 0 ? 1.0 : 1.2;
        if (c != relator.tempos.end())
            std::printf(" %11.2f (%s)", a->second / c->second, a->second / c->second <= limite ? "dentro" : "fora");
        std::printf("\n");
    }
}

int main(int argc, char** argv)
{
    const std::vector<std::pair<std::string, QByteArray>> fontes = {{"kml", kml()},
                                                                    {"textos", textos()},
                                                                    {"binario", binario()},
                                                                    {"periodicos", periodicos()},
                                                                    {"aleatorios", aleatorios()}};
    std::vector<std::string> chaves;
    for (const auto& [nome, fonte] : fontes)
        for (int nivel : {1, 6, 9}) {
            const std::string chave = nome + "/nivel" + std::to_string(nivel);
            const QByteArray dados = fonte.left(medida(fonte.size(), qsizetype(64 * 1024)));
            entradas()[chave] = {dados, comprimir(dados, nivel)};
            chaves.push_back(chave);
            benchmark::RegisterBenchmark(("zelvar/" + chave).c_str(), nosso, chave)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("zlib/" + chave).c_str(), zlib, chave)->Unit(benchmark::kMillisecond);
#ifdef ZELVAR_COM_LIBDEFLATE
            benchmark::RegisterBenchmark(("libdeflate/" + chave).c_str(), libdeflate, chave)
                ->Unit(benchmark::kMillisecond);
#endif
        }
    return rodarBenchmarks(argc, argv, [&chaves](const Relator& relator) { tabela(relator, chaves); });
}
