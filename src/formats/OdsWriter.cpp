#include "formats/OdsWriter.h"

#include "formats/DocxSimples.h"
#include "formats/Falha.h"
#include "formats/Inflate.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

// A ZIP archive is read from its end: the end-of-central-directory record
// (the last 22 bytes, unless a comment of up to 65,535 bytes follows it)
// gives the number of entries and where the central directory starts; the
// directory holds one header per entry with its sizes, method, CRC-32 and
// the offset of its local header, which sits just before the entry's data.
// Every number is little-endian. Nothing in a header is trusted: every
// offset and size is checked against the buffer in 64-bit arithmetic before
// a byte is read.
namespace OdsWriter {
namespace {

constexpr qint64 kTamFim = 22;
constexpr qint64 kTamCentral = 46;
constexpr qint64 kTamLocal = 30;
constexpr qint64 kMaxComentario = 65535;

constexpr char kAssinaturaLocal[] = "PK\x03\x04";
constexpr char kAssinaturaCentral[] = "PK\x01\x02";
constexpr char kAssinaturaFim[] = "PK\x05\x06";
// The ZIP64 end locator, which sits right before the classic end record.
constexpr char kAssinaturaLocalizador64[] = "PK\x06\x07";
constexpr qint64 kTamLocalizador64 = 20;
// What a 32-bit field holds when the true value is in a ZIP64 extra field.
constexpr qint64 kMarca64 = 0xFFFFFFFFLL;

// What the deflated entries of one readZip call may produce: an entry, and
// all of them together. A few hundred bytes of DEFLATE can claim gigabytes;
// a stored entry yields only the bytes already in the archive, so it is not
// counted.
constexpr qint64 kMaxEntrada = 256LL * 1024 * 1024;
constexpr qint64 kMaxTotal = 1024LL * 1024 * 1024;
// What one extracted entry may produce on disk.
constexpr long long kMaxExtraido = 8LL * 1024 * 1024 * 1024;

constexpr quint16 kVersao = 20;       // 2.0: stored entries and folders
constexpr quint16 kFlagUtf8 = 0x0800; // general-purpose bit 11: the name is UTF-8

// ---------------------------------------------------------------------------
// CRC-32 as ZIP uses it: reflected polynomial 0xEDB88320, starting from all
// ones and inverted at the end. Eight bytes a step ("slicing by 8"): table k
// gives the CRC of a byte followed by k zero bytes, so the eight lookups of
// one step are independent. A backup of a gigabyte is summed in well under
// a second.

// Plain arrays and plain shifts: the sum runs over every byte of a backup,
// and even an unoptimised build should not pay a call per lookup.
struct TabelaCrc
{
    quint32 t[8][256];
};

const TabelaCrc& crc32Tables()
{
    static const TabelaCrc tabelas = [] {
        TabelaCrc c{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 v = i;
            for (int k = 0; k < 8; ++k)
                v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            c.t[0][i] = v;
        }
        for (int k = 1; k < 8; ++k)
            for (quint32 i = 0; i < 256; ++i)
                c.t[k][i] = (c.t[k - 1][i] >> 8) ^ c.t[0][c.t[k - 1][i] & 0xFF];
        return c;
    }();
    return tabelas;
}

// Continues a CRC-32 (0 to start) over n more bytes.
quint32 crc32(quint32 crc, const char* dados, qint64 n)
{
    const quint32(*t)[256] = crc32Tables().t;
    const uchar* p = reinterpret_cast<const uchar*>(dados);
    crc = ~crc;
    for (; n >= 8; n -= 8, p += 8) {
        const quint32 um = (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24) ^ crc;
        const quint32 dois = quint32(p[4]) | quint32(p[5]) << 8 | quint32(p[6]) << 16 | quint32(p[7]) << 24;
        crc = t[7][um & 0xFF] ^ t[6][(um >> 8) & 0xFF] ^ t[5][(um >> 16) & 0xFF] ^ t[4][um >> 24] ^ t[3][dois & 0xFF]
              ^ t[2][(dois >> 8) & 0xFF] ^ t[1][(dois >> 16) & 0xFF] ^ t[0][dois >> 24];
    }
    for (; n > 0; --n, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

quint32 crc32(const QByteArray& dados)
{
    return crc32(0, dados.constData(), dados.size());
}

// ---------------------------------------------------------------------------
// Reading.

quint16 le16(const QByteArray& a, qint64 pos)
{
    return qFromLittleEndian<quint16>(a.constData() + pos);
}
quint32 le32(const QByteArray& a, qint64 pos)
{
    return qFromLittleEndian<quint32>(a.constData() + pos);
}

// Whether four bytes at pos, which must lie inside a, are the signature.
bool temAssinatura(const QByteArray& a, qint64 pos, const char* assinatura)
{
    return std::memcmp(a.constData() + pos, assinatura, 4) == 0;
}

using Zelvar::falhar;

// The end record's position, searched from the end and no farther back
// than a full-length comment allows; -1 when there is none.
qint64 acharFim(const QByteArray& a)
{
    const qint64 menor = std::max<qint64>(0, a.size() - kTamFim - kMaxComentario);
    for (qint64 pos = a.size() - kTamFim; pos >= menor; --pos)
        if (temAssinatura(a, pos, kAssinaturaFim))
            return pos;
    return -1;
}

struct EntradaCentral
{
    QString nome;
    quint16 metodo = 0;
    quint32 crc = 0;
    qint64 comprimido = 0;
    qint64 tamanho = 0;
    qint64 local = 0;
};

// The central header at pos, moving pos past it; false when the header or
// its name does not lie inside the archive, or the signature is wrong.
bool lerCentral(const QByteArray& a, qint64& pos, EntradaCentral& e)
{
    if (pos > a.size() - kTamCentral || !temAssinatura(a, pos, kAssinaturaCentral))
        return false;
    const qint64 tamNome = le16(a, pos + 28);
    if (tamNome > a.size() - pos - kTamCentral)
        return false;
    e.metodo = le16(a, pos + 10);
    e.crc = le32(a, pos + 16);
    e.comprimido = le32(a, pos + 20);
    e.tamanho = le32(a, pos + 24);
    e.local = le32(a, pos + 42);
    e.nome = QString::fromUtf8(a.constData() + pos + kTamCentral, tamNome);
    pos += kTamCentral + tamNome + le16(a, pos + 30) + le16(a, pos + 32);
    return true;
}

QString mensagemZip64()
{
    return QStringLiteral("arquivo ZIP64 não é suportado");
}

// Whether a central header leaves a size or the offset to a ZIP64 extra field.
bool usaZip64(const EntradaCentral& e)
{
    return e.comprimido == kMarca64 || e.tamanho == kMarca64 || e.local == kMarca64;
}

// The whole central directory, checked before any entry's data are read, so
// that an archive is refused whole or read whole, never in part. It must
// hold exactly the number of entries the end record gives and end where the
// end record starts. ZIP64 archives (more than 65,535 entries, or 4 GiB) are
// refused: their classic end record holds only a clipped count, and reading
// by it would quietly drop the entries beyond it.
bool lerDiretorio(const QByteArray& a, std::vector<EntradaCentral>& diretorio, const QString& semFim, QString* erro)
{
    const qint64 fim = acharFim(a);
    if (fim < 0)
        return falhar(erro, semFim);
    if (fim >= kTamLocalizador64 && temAssinatura(a, fim - kTamLocalizador64, kAssinaturaLocalizador64))
        return falhar(erro, mensagemZip64());
    const int total = le16(a, fim + 10);
    qint64 pos = le32(a, fim + 16);
    diretorio.reserve(size_t(total));
    for (int i = 0; i < total; ++i) {
        EntradaCentral e;
        if (!lerCentral(a, pos, e))
            return falhar(erro, QStringLiteral("diretório central corrompido"));
        if (usaZip64(e))
            return falhar(erro, mensagemZip64());
        diretorio.push_back(std::move(e));
    }
    const bool sobraEntrada = pos >= 0 && pos <= fim - 4 && temAssinatura(a, pos, kAssinaturaCentral);
    if (pos != fim && !sobraEntrada)
        return falhar(erro, QStringLiteral("diretório central corrompido"));
    if (sobraEntrada || le16(a, fim + 8) != total)
        return falhar(erro, QStringLiteral("o número de entradas do zip não confere com o diretório central"));
    return true;
}

// Where the entry's data start, after its local header (whose own name and
// extra lengths count, not the central ones); false with the message when
// the header or the data do not lie inside the archive.
bool acharDados(const QByteArray& a, const EntradaCentral& e, qint64& inicio, QString* erro)
{
    if (e.local > a.size() - kTamLocal || !temAssinatura(a, e.local, kAssinaturaLocal))
        return falhar(erro, QStringLiteral("entrada do zip corrompida: ") + e.nome);
    inicio = e.local + kTamLocal + le16(a, e.local + 26) + le16(a, e.local + 28);
    if (e.comprimido > a.size() - inicio)
        return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
    return true;
}

bool metodoConhecido(const EntradaCentral& e, QString* erro)
{
    if (e.metodo == 0 || e.metodo == 8)
        return true;
    return falhar(erro, QStringLiteral("método de compressão não suportado em ") + e.nome);
}

QString mensagemGrandeDemais(const QString& nome)
{
    return QStringLiteral("arquivo zip grande demais: passa de 1 GiB descomprimido (em %1)").arg(nome);
}

// Why an entry did not inflate: an honest header that declares more than
// may come out says so; anything else is damage.
QString mensagemFalhaAoDescomprimir(const EntradaCentral& e, qint64 maximo)
{
    if (e.tamanho <= maximo)
        return QStringLiteral("falha ao descomprimir: ") + e.nome;
    if (maximo < kMaxEntrada)
        return mensagemGrandeDemais(e.nome);
    return QStringLiteral("entrada do zip grande demais (mais de 256 MiB descomprimida): ") + e.nome;
}

// The bytes of one entry, decompressed and checked, when at most restante
// bytes may still come out of this archive's deflated entries.
bool lerDados(const QByteArray& a, const EntradaCentral& e, qint64 restante, QByteArray& dados, QString* erro)
{
    qint64 inicio = 0;
    if (!acharDados(a, e, inicio, erro) || !metodoConhecido(e, erro))
        return false;
    if (e.metodo == 0) {
        dados = a.mid(inicio, e.comprimido);
    } else if (e.tamanho > 0) {
        // The declared size only sizes the first reservation, and Inflate
        // caps even that by what the compressed bytes can yield.
        const qint64 maximo = std::min(kMaxEntrada, restante);
        const QByteArray comprimido = QByteArray::fromRawData(a.constData() + inicio, e.comprimido);
        dados = Inflate::rawDeflate(comprimido, int(std::min(e.tamanho, maximo)), int(maximo));
        if (dados.isEmpty())
            return falhar(erro, mensagemFalhaAoDescomprimir(e, maximo));
    }
    if (crc32(dados) != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

// Writes one entry to its file, decompressing a deflated one on the way,
// and checks its CRC-32. The file stays, whole or partial.
bool extrairEntrada(const QByteArray& a, const EntradaCentral& e, qint64 inicio, const QString& destino, QString* erro)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falhar(erro, QStringLiteral("não foi possível gravar ") + destino);
    const QByteArray comprimido = QByteArray::fromRawData(a.constData() + inicio, e.comprimido);
    quint32 crc = 0;
    bool ok;
    if (e.metodo == 0) {
        ok = arquivo.write(comprimido) == comprimido.size();
        crc = crc32(comprimido);
    } else {
        ok = Inflate::rawDeflateToSink(
            comprimido,
            [&](const char* pedaco, long long n) {
                crc = crc32(crc, pedaco, n);
                return arquivo.write(pedaco, n) == n;
            },
            kMaxExtraido);
    }
    ok = arquivo.flush() && ok;
    arquivo.close();
    if (!ok)
        return falhar(erro, QStringLiteral("falha ao descomprimir: ") + e.nome);
    if (crc != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

// ---------------------------------------------------------------------------
// Writing.

struct ZipEntry
{
    QString nome;
    QByteArray dados;
    quint32 crc = 0;
    quint32 deslocamento = 0; // of the local header, from the archive's start
};

void poe16(QByteArray& b, quint16 v)
{
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    b.append(bytes, 2);
}

void poe32(QByteArray& b, quint32 v)
{
    poe16(b, quint16(v & 0xFFFF));
    poe16(b, quint16(v >> 16));
}

// DOS time and date: two-second resolution, years 1980 to 2107.
quint16 horaDos(const QTime& t)
{
    return quint16(t.hour() * 2048 + t.minute() * 32 + t.second() / 2);
}

quint16 dataDos(const QDate& d)
{
    const int ano = std::clamp(d.year(), 1980, 2107);
    return quint16((ano - 1980) * 512 + d.month() * 32 + d.day());
}

bool soAscii(const QByteArray& nome)
{
    return std::all_of(nome.begin(), nome.end(), [](char c) { return quint8(c) < 0x80; });
}

// The local header of an entry, or with central its central header; the
// name follows in both.
QByteArray cabecalho(const ZipEntry& e, const QByteArray& nome, quint16 hora, quint16 data, bool central)
{
    QByteArray b;
    b.reserve(int(kTamCentral) + nome.size());
    b.append(central ? kAssinaturaCentral : kAssinaturaLocal, 4);
    if (central)
        poe16(b, kVersao); // made by: MS-DOS attributes, version 2.0
    poe16(b, kVersao);
    poe16(b, soAscii(nome) ? 0 : kFlagUtf8);
    poe16(b, 0); // stored
    poe16(b, hora);
    poe16(b, data);
    poe32(b, e.crc);
    poe32(b, quint32(e.dados.size()));
    poe32(b, quint32(e.dados.size()));
    poe16(b, quint16(nome.size()));
    poe16(b, 0); // no extra field
    if (central) {
        poe16(b, 0); // comment
        poe16(b, 0); // disk number
        poe16(b, 0); // internal attributes
        poe32(b, 0); // external attributes
        poe32(b, e.deslocamento);
    }
    b.append(nome);
    return b;
}

// The body of writeZip: the entries in the order given, all stored. What
// the format's 16- and 32-bit fields cannot hold is refused before the file
// is opened. Each entry's bytes go straight to the file after its header,
// never copied into a second buffer: a backup of the data folder would
// otherwise need twice its size in memory.
bool writeEntries(const QString& caminho, std::vector<ZipEntry>& entradas, QString* erro)
{
    if (entradas.size() > 65535)
        return falhar(erro, QStringLiteral(
                                "O arquivo ZIP teria mais de 65.535 entradas, o limite do formato; nada foi gravado."));
    std::vector<QByteArray> nomes;
    nomes.reserve(entradas.size());
    qint64 total = kTamFim;
    for (const ZipEntry& e : entradas) {
        nomes.push_back(e.nome.toUtf8());
        if (nomes.back().size() > 65535)
            return falhar(erro, QStringLiteral("Nome de entrada longo demais para o ZIP: %1").arg(e.nome.left(80)));
        total += kTamLocal + kTamCentral + 2 * nomes.back().size() + e.dados.size();
    }
    if (total > 0xFFFFFFFFLL)
        return falhar(erro, QStringLiteral("O arquivo ZIP passaria de 4 GiB, o limite do formato; nada foi gravado."));

    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falhar(erro, QStringLiteral("Não foi possível criar o arquivo: %1").arg(arquivo.errorString()));

    const QDateTime agora = QDateTime::currentDateTime();
    const quint16 hora = horaDos(agora.time());
    const quint16 data = dataDos(agora.date());

    bool ok = true;
    auto gravar = [&](const QByteArray& bytes) { ok = ok && arquivo.write(bytes) == bytes.size(); };
    qint64 posicao = 0;
    for (size_t i = 0; i < entradas.size() && ok; ++i) {
        ZipEntry& e = entradas[i];
        e.deslocamento = quint32(posicao);
        e.crc = crc32(e.dados);
        const QByteArray local = cabecalho(e, nomes[i], hora, data, false);
        gravar(local);
        gravar(e.dados);
        posicao += local.size() + e.dados.size();
    }
    QByteArray diretorio;
    for (size_t i = 0; i < entradas.size(); ++i)
        diretorio.append(cabecalho(entradas[i], nomes[i], hora, data, true));
    const quint32 tamanhoDiretorio = quint32(diretorio.size());
    diretorio.append(kAssinaturaFim, 4);
    poe16(diretorio, 0);
    poe16(diretorio, 0);
    poe16(diretorio, quint16(entradas.size()));
    poe16(diretorio, quint16(entradas.size()));
    poe32(diretorio, tamanhoDiretorio);
    poe32(diretorio, quint32(posicao));
    poe16(diretorio, 0); // no comment
    gravar(diretorio);

    // A full disk may only show when the buffered tail is flushed.
    ok = ok && arquivo.flush();
    arquivo.close();
    if (!ok)
        return falhar(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo."));
    return true;
}

// XML text escaping for the spreadsheet's content and sheet names; the
// apostrophe too, which the document writer's escape leaves alone.
QString xmlEscape(const QString& texto)
{
    return DocxSimples::escapar(texto).replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// A segment that Windows would read as "..": two dots or more, and nothing
// but dots and blanks (it drops those at a segment's end).
bool sobeUmNivel(QStringView segmento)
{
    return segmento.count(QLatin1Char('.')) >= 2 && std::all_of(segmento.begin(), segmento.end(), [](QChar c) {
               return c == QLatin1Char('.') || c == QLatin1Char(' ');
           });
}

} // namespace

// ---------------------------------------------------------------------------

Entradas readZip(const QByteArray& arquivo, QString* erro)
{
    std::vector<EntradaCentral> diretorio;
    if (!lerDiretorio(arquivo, diretorio, QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)"), erro))
        return {};
    Entradas entradas;
    entradas.reserve(diretorio.size());
    qint64 inflado = 0;
    for (const EntradaCentral& e : diretorio) {
        QByteArray dados;
        if (!lerDados(arquivo, e, kMaxTotal - inflado, dados, erro))
            return {};
        if (e.metodo != 0)
            inflado += dados.size();
        entradas.emplace_back(e.nome, std::move(dados));
    }
    return entradas;
}

bool writeZip(const QString& caminho, const Entradas& entradas, QString* erro)
{
    const QString mimetype = QStringLiteral("mimetype");
    std::vector<ZipEntry> ordem;
    ordem.reserve(entradas.size());
    for (const auto& [nome, dados] : entradas)
        if (nome == mimetype)
            ordem.push_back({nome, dados});
    for (const auto& [nome, dados] : entradas)
        if (nome != mimetype)
            ordem.push_back({nome, dados});
    return writeEntries(caminho, ordem, erro);
}

QStringList zipEntryNames(const QByteArray& arquivo)
{
    QStringList nomes;
    const qint64 fim = acharFim(arquivo);
    if (fim < 0)
        return nomes;
    const int total = le16(arquivo, fim + 10);
    qint64 pos = le32(arquivo, fim + 16);
    EntradaCentral e;
    for (int i = 0; i < total && lerCentral(arquivo, pos, e); ++i)
        nomes << e.nome;
    return nomes;
}

bool extractZipToDir(const QByteArray& arquivo, const QString& pasta, const std::function<bool(const QString&)>& filtro,
                     QStringList* gravados, QString* erro)
{
    std::vector<EntradaCentral> diretorio;
    if (!lerDiretorio(arquivo, diretorio, QStringLiteral("arquivo .zip inválido (sem diretório central)"), erro))
        return false;
    for (const EntradaCentral& e : diretorio) {
        const QString nomeArquivo = e.nome.mid(e.nome.lastIndexOf(QLatin1Char('/')) + 1);
        if (nomeArquivo.isEmpty() || (filtro && !filtro(e.nome)))
            continue;
        // Flattening drops the folders, but a name can still climb or
        // point elsewhere with backslashes or a drive on Windows.
        if (!nomeDeEntradaSeguro(nomeArquivo))
            return falhar(erro, QStringLiteral("nome de arquivo inseguro no zip: ") + e.nome);
        qint64 inicio = 0;
        if (!acharDados(arquivo, e, inicio, erro) || !metodoConhecido(e, erro))
            return false;
        const QString destino = pasta + QLatin1Char('/') + nomeArquivo;
        if (!extrairEntrada(arquivo, e, inicio, destino, erro))
            return false;
        if (gravados)
            gravados->append(destino);
    }
    return true;
}

bool writeSpreadsheet(const QString& caminho, const std::vector<Sheet>& planilhas, QString* erro)
{
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString tipo = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

    QString conteudo = declaracao
                       + QStringLiteral("<office:document-content"
                                        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                                        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                                        " office:version=\"1.2\">\n"
                                        "<office:body><office:spreadsheet>\n");
    for (const Sheet& folha : planilhas) {
        conteudo += QStringLiteral("<table:table table:name=\"%1\">\n").arg(xmlEscape(folha.name));
        for (const QStringList& linha : folha.rows) {
            conteudo += QStringLiteral("<table:table-row>");
            for (const QString& celula : linha)
                conteudo += celula.isEmpty() ? QStringLiteral("<table:table-cell/>")
                                             : QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>")
                                                   + xmlEscape(celula) + QStringLiteral("</text:p></table:table-cell>");
            conteudo += QStringLiteral("</table:table-row>\n");
        }
        conteudo += QStringLiteral("</table:table>\n");
    }
    conteudo += QStringLiteral("</office:spreadsheet></office:body></office:document-content>\n");

    const QString manifesto =
        declaracao
        + QStringLiteral(
              "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
              " manifest:version=\"1.2\">\n"
              "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"%1\"/>\n"
              "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
              "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
              "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
              "</manifest:manifest>\n")
              .arg(tipo);
    const QString meta = declaracao
                         + QStringLiteral("<office:document-meta"
                                          " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                          " office:version=\"1.2\"><office:meta/></office:document-meta>\n");
    const QString estilos = declaracao
                            + QStringLiteral("<office:document-styles"
                                             " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                             " office:version=\"1.2\"><office:styles/></office:document-styles>\n");

    std::vector<ZipEntry> entradas = {
        {QStringLiteral("mimetype"), tipo.toUtf8()},
        {QStringLiteral("META-INF/manifest.xml"), manifesto.toUtf8()},
        {QStringLiteral("content.xml"), conteudo.toUtf8()},
        {QStringLiteral("meta.xml"), meta.toUtf8()},
        {QStringLiteral("styles.xml"), estilos.toUtf8()},
    };
    return writeEntries(caminho, entradas, erro);
}

bool nomeDeEntradaSeguro(const QString& nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
    QString caminho = nome;
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (QStringView segmento : QStringView(caminho).split(QLatin1Char('/')))
        if (sobeUmNivel(segmento))
            return false;
    return true;
}

} // namespace OdsWriter
