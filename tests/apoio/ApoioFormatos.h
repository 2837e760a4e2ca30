#pragma once

// What the tests of the files we write share: zlib as the reference
// compressor, small generated inputs, a ZIP builder that can lie in any
// field, and a runner for the outside programs that judge our files
// (Python with python-docx, poppler).

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <zlib.h>

#include <optional>
#include <random>
#include <vector>

#include "ApoioArquivosTeste.h"

namespace ApoioFormatos {

// Raw DEFLATE (no zlib wrapper) made by zlib.
inline QByteArray deflateZlib(const QByteArray& dados, int nivel = Z_DEFAULT_COMPRESSION,
                              int estrategia = Z_DEFAULT_STRATEGY)
{
    z_stream z{};
    if (deflateInit2(&z, nivel, Z_DEFLATED, -15, 8, estrategia) != Z_OK)
        return {};
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END ? saida : QByteArray();
}

inline quint32 crcZlib(const QByteArray& dados)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(dados.constData()), uInt(dados.size())));
}

// Text that compresses like prose: words drawn with a skewed frequency.
inline QByteArray texto(qsizetype tamanho, unsigned semente = 1)
{
    static const char* palavras[] = {
        "de",           "a",           "o",        "que",          "e",         "do",
        "da",           "em",          "um",       "para",         "imóvel",    "matrícula",
        "confrontante", "vértice",     "azimute",  "distância",    "cartório",  "georreferenciamento",
        "proprietário", "coordenadas", "certidão", "levantamento", "perímetro", "área",
        "hectares",     "Fazenda",     "Santa",    "Rita",         "São",       "João",
        "limite",       "cerca",       "córrego"};
    std::mt19937 gerador(semente);
    std::geometric_distribution<int> escolha(0.15);
    QByteArray s;
    s.reserve(tamanho + 32);
    while (s.size() < tamanho) {
        s += palavras[size_t(escolha(gerador)) % (sizeof palavras / sizeof *palavras)];
        const unsigned r = gerador() % 20;
        s += r == 0 ? ".\n" : r == 1 ? ", " : " ";
    }
    s.truncate(tamanho);
    return s;
}

// KML-like XML: repetitive tags around numbers that are not.
inline QByteArray xml(qsizetype tamanho, unsigned semente = 2)
{
    std::mt19937 gerador(semente);
    std::uniform_real_distribution<double> lon(-48.0, -47.0), lat(-16.0, -15.0);
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document>\n";
    int n = 0;
    while (s.size() < tamanho) {
        s += "<Placemark><name>V" + QByteArray::number(++n) + "</name><Point><coordinates>"
             + QByteArray::number(lon(gerador), 'f', 9) + "," + QByteArray::number(lat(gerador), 'f', 9)
             + ",0</coordinates></Point></Placemark>\n";
    }
    s.truncate(tamanho);
    return s;
}

inline QByteArray aleatorio(qsizetype tamanho, unsigned semente = 3)
{
    std::mt19937 gerador(semente);
    QByteArray s(tamanho, Qt::Uninitialized);
    for (char& c : s)
        c = char(gerador());
    return s;
}

// One entry of a hand-made archive; every optional field overrides what
// an honest writer would put there.
struct EntradaZip
{
    EntradaZip(const QByteArray& n, const QByteArray& d, quint16 m = 0) : nome(n), dados(d), metodo(m) {}

    QByteArray nome;
    QByteArray dados;
    quint16 metodo = 0; // 0 stored, 8 deflated by zlib
    std::optional<QByteArray> comprimido;
    std::optional<quint32> crc;
    std::optional<quint32> tamanho; // declared uncompressed size
    std::optional<quint16> metodoDeclarado;
};

inline void poe(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

inline QByteArray montarZip(const std::vector<EntradaZip>& entradas, const QByteArray& comentario = {})
{
    QByteArray zip, central;
    for (const EntradaZip& e : entradas) {
        const QByteArray bytes = e.comprimido ? *e.comprimido : e.metodo == 8 ? deflateZlib(e.dados) : e.dados;
        const quint32 crc = e.crc ? *e.crc : crcZlib(e.dados);
        const quint32 tamanho = e.tamanho ? *e.tamanho : quint32(e.dados.size());
        const quint16 metodo = e.metodoDeclarado ? *e.metodoDeclarado : e.metodo;
        const quint32 local = quint32(zip.size());
        zip += QByteArray("PK\x03\x04", 4);
        poe(zip, 20, 2);
        poe(zip, 0, 2);
        poe(zip, metodo, 2);
        poe(zip, 0, 4);
        poe(zip, crc, 4);
        poe(zip, quint32(bytes.size()), 4);
        poe(zip, tamanho, 4);
        poe(zip, quint32(e.nome.size()), 2);
        poe(zip, 0, 2);
        zip += e.nome + bytes;

        central += QByteArray("PK\x01\x02", 4);
        poe(central, 20, 2);
        poe(central, 20, 2);
        poe(central, 0, 2);
        poe(central, metodo, 2);
        poe(central, 0, 4);
        poe(central, crc, 4);
        poe(central, quint32(bytes.size()), 4);
        poe(central, tamanho, 4);
        poe(central, quint32(e.nome.size()), 2);
        poe(central, 0, 4);
        poe(central, 0, 4);
        poe(central, 0, 4);
        poe(central, local, 4);
        central += e.nome;
    }
    const quint32 inicio = quint32(zip.size());
    zip += central;
    zip += QByteArray("PK\x05\x06", 4);
    poe(zip, 0, 4);
    poe(zip, quint32(entradas.size()), 2);
    poe(zip, quint32(entradas.size()), 2);
    poe(zip, quint32(central.size()), 4);
    poe(zip, inicio, 4);
    poe(zip, quint32(comentario.size()), 2);
    return zip + comentario;
}

// The archive of montarZip (without comment) with the central header of its
// last entry, named "a00.bin", there n times, the copies named "a01.bin",
// "a02.bin"...: n names over one entry's bytes.
inline QByteArray comCentralRepetido(const QByteArray& zip, int n)
{
    const qsizetype fim = zip.size() - 22;
    const quint32 inicio = qFromLittleEndian<quint32>(zip.constData() + fim + 16);
    const quint32 antes = qFromLittleEndian<quint16>(zip.constData() + fim + 10) - 1;
    const qsizetype ultima = zip.lastIndexOf(QByteArray("PK\x01\x02", 4), fim);
    QByteArray saida = zip.left(ultima);
    for (int i = 0; i < n; ++i)
        saida += zip.mid(ultima, fim - ultima).replace("a00.bin", QString::asprintf("a%02d.bin", i).toLatin1());
    const quint32 tamanho = quint32(saida.size() - inicio);
    saida += QByteArray("PK\x05\x06", 4);
    poe(saida, 0, 4);
    poe(saida, antes + quint32(n), 2);
    poe(saida, antes + quint32(n), 2);
    poe(saida, tamanho, 4);
    poe(saida, inicio, 4);
    poe(saida, 0, 2);
    return saida;
}

// Raw DEFLATE undone by zlib; nothing when the stream is broken or does not
// give exactly tamanho bytes.
inline std::optional<QByteArray> inflateZlib(const QByteArray& comprimido, qsizetype tamanho)
{
    QByteArray saida(tamanho, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.constData()));
    z.avail_in = uInt(comprimido.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    const bool inteiro = r == Z_STREAM_END && z.total_out == uLong(tamanho);
    inflateEnd(&z);
    return inteiro ? std::optional<QByteArray>(saida) : std::nullopt;
}

// A plain reader of an archive held whole, independent of the module's: the
// central directory walked from the end record (no ZIP64, no comment
// searched for), each entry stored or deflated, its CRC-32 checked by zlib.
// Nothing when any part does not hold.
inline std::optional<std::vector<std::pair<QString, QByteArray>>> lerZipSimples(const QByteArray& zip)
{
    const auto u = [&](qsizetype onde, int bytes) -> quint32 {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | quint8(zip.at(onde + i));
        return v;
    };
    const qsizetype fim = zip.size() - 22;
    if (fim < 0 || zip.mid(fim, 4) != QByteArray("PK\x05\x06", 4))
        return std::nullopt;
    std::vector<std::pair<QString, QByteArray>> entradas;
    qsizetype c = u(fim + 16, 4);
    for (quint32 i = 0, total = u(fim + 10, 2); i < total; ++i) {
        if (c + 46 > fim || zip.mid(c, 4) != QByteArray("PK\x01\x02", 4))
            return std::nullopt;
        const quint32 metodo = u(c + 10, 2), crc = u(c + 16, 4), comprimido = u(c + 20, 4), tamanho = u(c + 24, 4);
        const quint32 nome = u(c + 28, 2), local = u(c + 42, 4);
        if (local + 30 > quint32(zip.size()) || zip.mid(local, 4) != QByteArray("PK\x03\x04", 4))
            return std::nullopt;
        const qsizetype dados = local + 30 + u(local + 26, 2) + u(local + 28, 2);
        if (dados + comprimido > zip.size())
            return std::nullopt;
        const QByteArray bytes = zip.mid(dados, comprimido);
        const std::optional<QByteArray> conteudo = metodo == 0 && comprimido == tamanho
                                                       ? std::optional<QByteArray>(bytes)
                                                   : metodo == 8 ? inflateZlib(bytes, tamanho)
                                                                 : std::nullopt;
        if (!conteudo || crcZlib(*conteudo) != crc)
            return std::nullopt;
        entradas.emplace_back(QString::fromUtf8(zip.mid(c + 46, nome)), *conteudo);
        c += 46 + nome + u(c + 30, 2) + u(c + 32, 2);
    }
    return entradas;
}

// The archive of montarZip (without comment) as a ZIP64 writer lays it out
// for more than 65,535 entries: a ZIP64 end record and its locator before
// the classic end record, whose counts hold 0xFFFF.
inline QByteArray comoZip64(const QByteArray& zip, quint64 total)
{
    const qsizetype fim = zip.size() - 22;
    const quint32 tamanhoCentral = qFromLittleEndian<quint32>(zip.constData() + fim + 12);
    const quint32 inicioCentral = qFromLittleEndian<quint32>(zip.constData() + fim + 16);
    auto poe64 = [](QByteArray& b, quint64 v) {
        poe(b, quint32(v), 4);
        poe(b, quint32(v >> 32), 4);
    };
    QByteArray registro64("PK\x06\x06", 4);
    poe64(registro64, 44);
    poe(registro64, 45, 2);
    poe(registro64, 45, 2);
    poe(registro64, 0, 4);
    poe(registro64, 0, 4);
    poe64(registro64, total);
    poe64(registro64, total);
    poe64(registro64, tamanhoCentral);
    poe64(registro64, inicioCentral);
    QByteArray localizador("PK\x06\x07", 4);
    poe(localizador, 0, 4);
    poe64(localizador, quint64(fim));
    poe(localizador, 1, 4);
    QByteArray fimClassico = zip.mid(fim);
    fimClassico.replace(8, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    return zip.left(fim) + registro64 + localizador + fimClassico;
}

struct Execucao
{
    int codigo = -1; // -1: did not start or did not end in time
    QString saida;   // standard output and error together
};

inline Execucao rodar(const QString& programa, const QStringList& argumentos, const QString& pasta = {},
                      int tempoMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    Execucao r;
    if (!p.waitForStarted() || !p.waitForFinished(tempoMs))
        return r;
    r.saida = QString::fromUtf8(p.readAll());
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

inline bool temPrograma(const QString& programa)
{
    return programa.startsWith(QLatin1Char('/')) ? QFile::exists(programa)
                                                 : !QStandardPaths::findExecutable(programa).isEmpty();
}

// Debian's own Python, where python3-docx is installed.
inline const QString kPython = QStringLiteral("/usr/bin/python3");

// Whether python-docx can judge a Word file here; a test without it skips.
inline bool temPythonDocx()
{
    return QFile::exists(kPython) && rodar(kPython, {QStringLiteral("-c"), QStringLiteral("import docx")}).codigo == 0;
}

// The value of one "Campo: valor" line of pdfinfo's output.
inline QString campoPdfinfo(const QString& saida, const QString& campo)
{
    const QRegularExpression linha(QStringLiteral("^") + campo + QStringLiteral(":[ ]*(.*)$"),
                                   QRegularExpression::MultilineOption);
    return linha.match(saida).captured(1);
}

// A DOCX the module wrote, read back as a package by the plain reader above
// (not the module's own): its parts in order and their bytes. ok and erro
// are the writer's answer; no parts when it failed or the package does not
// read whole.
struct DocxLido
{
    bool ok = false;
    QString erro;
    QStringList nomes;
    QMap<QString, QByteArray> partes;
    QString parte(const char* nome) const { return QString::fromUtf8(partes.value(QLatin1String(nome))); }
    QString documento() const { return parte("word/document.xml"); }
};

inline DocxLido docxEscrito(const QString& caminho, bool ok, const QString& erro)
{
    DocxLido d;
    d.ok = ok;
    d.erro = erro;
    QFile f(caminho);
    if (!ok || !f.open(QIODevice::ReadOnly))
        return d;
    const auto entradas = lerZipSimples(f.readAll());
    if (!entradas) {
        d.ok = false;
        d.erro = QStringLiteral("o pacote escrito não se lê como ZIP");
        return d;
    }
    for (const auto& [nome, bytes] : *entradas) {
        d.nomes << nome;
        d.partes.insert(nome, bytes);
    }
    return d;
}

} // namespace ApoioFormatos
