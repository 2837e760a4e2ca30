#include "formats/OdsWriter.h"

#include "formats/Crc32.h"
#include "formats/DocxSimples.h"
#include "formats/Falha.h"
#include "formats/Inflate.h"
#include "formats/MotivoDoSistema.h"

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

quint32 crc32(const QByteArray& dados)
{
    return Crc32::continuar(0, dados.constData(), dados.size());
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
    if (pos < 0 || pos > a.size() - kTamCentral || !temAssinatura(a, pos, kAssinaturaCentral))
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
// by it would quietly drop the entries beyond it. a holds the archive from
// the offset base to its end.
bool lerDiretorio(const QByteArray& a, qint64 base, std::vector<EntradaCentral>& diretorio, const QString& semFim,
                  QString* erro)
{
    const qint64 fim = acharFim(a);
    if (fim < 0)
        return falhar(erro, semFim);
    if (fim >= kTamLocalizador64 && temAssinatura(a, fim - kTamLocalizador64, kAssinaturaLocalizador64))
        return falhar(erro, mensagemZip64());
    const int total = le16(a, fim + 10);
    qint64 pos = le32(a, fim + 16) - base;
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
QString mensagemAcimaDoLimite(const EntradaCentral& e, qint64 maximo)
{
    if (maximo < kMaxEntrada)
        return mensagemGrandeDemais(e.nome);
    return QStringLiteral("entrada do zip grande demais (mais de 256 MiB descomprimida): ") + e.nome;
}

QString mensagemFalhaAoDescomprimir(const EntradaCentral& e, qint64 maximo)
{
    if (e.tamanho <= maximo)
        return QStringLiteral("falha ao descomprimir: ") + e.nome;
    return mensagemAcimaDoLimite(e, maximo);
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
                crc = Crc32::continuar(crc, pedaco, n);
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

// What the central directory needs of an entry already written.
struct EntradaEscrita
{
    QByteArray nome; // UTF-8
    quint32 crc = 0;
    quint32 tamanho = 0;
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
QByteArray cabecalho(const EntradaEscrita& e, quint16 hora, quint16 data, bool central)
{
    QByteArray b;
    b.reserve(int(kTamCentral) + e.nome.size());
    b.append(central ? kAssinaturaCentral : kAssinaturaLocal, 4);
    if (central)
        poe16(b, kVersao); // made by: MS-DOS attributes, version 2.0
    poe16(b, kVersao);
    poe16(b, soAscii(e.nome) ? 0 : kFlagUtf8);
    poe16(b, 0); // stored
    poe16(b, hora);
    poe16(b, data);
    poe32(b, e.crc);
    poe32(b, e.tamanho);
    poe32(b, e.tamanho);
    poe16(b, quint16(e.nome.size()));
    poe16(b, 0); // no extra field
    if (central) {
        poe16(b, 0); // comment
        poe16(b, 0); // disk number
        poe16(b, 0); // internal attributes
        poe32(b, 0); // external attributes
        poe32(b, e.deslocamento);
    }
    b.append(e.nome);
    return b;
}

QString mensagemMuitasEntradas()
{
    return QStringLiteral("O arquivo ZIP teria mais de 65.535 entradas, o limite do formato; nada foi gravado.");
}

QString mensagemQuatroGiB()
{
    return QStringLiteral("O arquivo ZIP passaria de 4 GiB, o limite do formato; nada foi gravado.");
}

QString mensagemNomeLongo(const QString& nome)
{
    return QStringLiteral("Nome de entrada longo demais para o ZIP: %1").arg(nome.left(80));
}

// The entries in the order given, all stored. What the format's 16- and
// 32-bit fields cannot hold is refused before the file is opened.
bool writeEntries(const QString& caminho, const Entradas& entradas, QString* erro)
{
    if (entradas.size() > 65535)
        return falhar(erro, mensagemMuitasEntradas());
    qint64 total = kTamFim;
    for (const auto& [nome, dados] : entradas) {
        const qint64 tamNome = nome.toUtf8().size();
        if (tamNome > 65535)
            return falhar(erro, mensagemNomeLongo(nome));
        total += kTamLocal + kTamCentral + 2 * tamNome + dados.size();
    }
    if (total > 0xFFFFFFFFLL)
        return falhar(erro, mensagemQuatroGiB());
    EscritorZip zip;
    if (!zip.abrir(caminho, erro))
        return false;
    for (const auto& [nome, dados] : entradas)
        if (!zip.adicionar(nome, dados, erro))
            return false;
    return zip.concluir(erro);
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

// ---------------------------------------------------------------------------
// Writing and reading from files, entry by entry.

namespace {

// The piece moved at a time: large enough that the calls cost nothing,
// small enough to stay in the processor's cache between the CRC and the copy.
constexpr qint64 kPedaco = 1 << 20;
// The central directory read when a file is opened: 65,535 entries with
// names of some hundred bytes take a few megabytes.
constexpr qint64 kMaxDiretorio = 64LL * 1024 * 1024;

} // namespace

struct EscritorZip::Estado
{
    QFile arquivo;
    std::vector<EntradaEscrita> entradas;
    qint64 posicao = 0;
    quint16 hora = 0;
    quint16 data = 0;
    bool ok = true;

    bool gravar(const char* bytes, qint64 n)
    {
        ok = ok && arquivo.write(bytes, n) == n;
        return ok;
    }
    bool gravar(const QByteArray& bytes) { return gravar(bytes.constData(), bytes.size()); }
    bool falhaDeGravacao(QString* erro)
    {
        ok = false;
        return falhar(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo."));
    }

    // The entry's local header, checked against the format's limits; its
    // sizes and CRC-32 are filled in later by adicionarDe.
    bool comecar(const QString& nome, EntradaEscrita& e, QString* erro)
    {
        if (!ok)
            return falhaDeGravacao(erro);
        if (entradas.size() >= 65535)
            return falhar(erro, mensagemMuitasEntradas());
        e.nome = nome.toUtf8();
        if (e.nome.size() > 65535)
            return falhar(erro, mensagemNomeLongo(nome));
        e.deslocamento = quint32(posicao);
        return true;
    }

    bool cabe(qint64 mais) const { return posicao + mais <= 0xFFFFFFFFLL - kTamFim; }
};

EscritorZip::EscritorZip() : d(std::make_unique<Estado>()) {}

EscritorZip::~EscritorZip() = default;

bool EscritorZip::abrir(const QString& caminho, QString* erro)
{
    d->arquivo.setFileName(caminho);
    // Unbuffered: every piece goes straight to the file, and a short write
    // (a full disk) is seen at the write.
    if (!d->arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return falhar(erro,
                      QStringLiteral("Não foi possível criar o arquivo: %1").arg(Zelvar::motivoDoArquivo(d->arquivo)));
    const QDateTime agora = QDateTime::currentDateTime();
    d->hora = horaDos(agora.time());
    d->data = dataDos(agora.date());
    return true;
}

bool EscritorZip::adicionar(const QString& nome, const QByteArray& dados, QString* erro)
{
    EntradaEscrita e;
    if (!d->comecar(nome, e, erro))
        return false;
    e.crc = crc32(dados);
    e.tamanho = quint32(dados.size());
    const QByteArray local = cabecalho(e, d->hora, d->data, false);
    if (!d->cabe(local.size() + dados.size() + kTamCentral + e.nome.size()))
        return falhar(erro, mensagemQuatroGiB());
    if (!d->gravar(local) || !d->gravar(dados))
        return d->falhaDeGravacao(erro);
    d->posicao += local.size() + dados.size();
    d->entradas.push_back(std::move(e));
    return true;
}

bool EscritorZip::adicionarDe(const QString& nome, const std::function<qint64(char*, qint64)>& ler, QString* erro)
{
    EntradaEscrita e;
    if (!d->comecar(nome, e, erro))
        return false;
    const QByteArray local = cabecalho(e, d->hora, d->data, false);
    if (!d->gravar(local))
        return d->falhaDeGravacao(erro);
    d->posicao += local.size();
    QByteArray pedaco(kPedaco, Qt::Uninitialized);
    qint64 tamanho = 0;
    quint32 crc = 0;
    for (qint64 n; (n = ler(pedaco.data(), kPedaco)) != 0;) {
        if (n < 0) {
            d->ok = false;
            return false;
        }
        if (!d->cabe(tamanho + n + kTamCentral + e.nome.size())) {
            d->ok = false;
            return falhar(erro, mensagemQuatroGiB());
        }
        crc = Crc32::continuar(crc, pedaco.constData(), n);
        if (!d->gravar(pedaco.constData(), n))
            return d->falhaDeGravacao(erro);
        d->posicao += n;
        tamanho += n;
    }
    // The CRC-32 and the two sizes sit together, 14 bytes into the header.
    e.crc = crc;
    e.tamanho = quint32(tamanho);
    const QByteArray campos = cabecalho(e, d->hora, d->data, false).mid(14, 12);
    if (!d->arquivo.seek(e.deslocamento + 14) || !d->gravar(campos) || !d->arquivo.seek(d->posicao))
        return d->falhaDeGravacao(erro);
    d->entradas.push_back(std::move(e));
    return true;
}

bool EscritorZip::concluir(QString* erro)
{
    if (!d->ok)
        return d->falhaDeGravacao(erro);
    QByteArray diretorio;
    for (const EntradaEscrita& e : d->entradas)
        diretorio.append(cabecalho(e, d->hora, d->data, true));
    const quint32 tamanhoDiretorio = quint32(diretorio.size());
    diretorio.append(kAssinaturaFim, 4);
    poe16(diretorio, 0);
    poe16(diretorio, 0);
    poe16(diretorio, quint16(d->entradas.size()));
    poe16(diretorio, quint16(d->entradas.size()));
    poe32(diretorio, tamanhoDiretorio);
    poe32(diretorio, quint32(d->posicao));
    poe16(diretorio, 0); // no comment
    const bool ok = d->gravar(diretorio);
    d->arquivo.close();
    if (!ok)
        return d->falhaDeGravacao(erro);
    return true;
}

struct LeitorZip::Estado
{
    QFile arquivo;
    std::vector<EntradaCentral> diretorio;
    qint64 inflado = 0; // what the deflated entries read so far gave

    // n bytes from pos on; fewer at the end of the file.
    QByteArray trecho(qint64 pos, qint64 n)
    {
        if (!arquivo.seek(pos))
            return {};
        return arquivo.read(n);
    }
};

LeitorZip::LeitorZip() : d(std::make_unique<Estado>()) {}

LeitorZip::~LeitorZip() = default;

bool LeitorZip::abrir(const QString& caminho, QString* erro)
{
    d->arquivo.setFileName(caminho);
    if (!d->arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return falhar(erro, QStringLiteral("não foi possível abrir o arquivo"));
    // The end record lies in the last bytes; the central directory before it.
    const qint64 tamanho = d->arquivo.size();
    qint64 inicio = std::max<qint64>(0, tamanho - kTamFim - kMaxComentario - kTamLocalizador64);
    QByteArray cauda = d->trecho(inicio, tamanho - inicio);
    const qint64 fim = acharFim(cauda);
    if (fim >= 0 && le32(cauda, fim + 16) < inicio) {
        const qint64 diretorio = le32(cauda, fim + 16);
        if (tamanho - diretorio > kMaxDiretorio)
            return falhar(erro, QStringLiteral("diretório central grande demais (mais de 64 MiB)"));
        inicio = diretorio;
        cauda = d->trecho(inicio, tamanho - inicio);
    }
    d->diretorio.clear();
    return lerDiretorio(cauda, inicio, d->diretorio,
                        QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)"), erro);
}

int LeitorZip::quantidade() const
{
    return int(d->diretorio.size());
}

QString LeitorZip::nome(int indice) const
{
    return d->diretorio.at(size_t(indice)).nome;
}

bool LeitorZip::ler(int indice, const std::function<bool(const char*, qint64)>& destino, QString* erro)
{
    const EntradaCentral& e = d->diretorio.at(size_t(indice));
    if (!metodoConhecido(e, erro))
        return false;
    const QByteArray local = d->trecho(e.local, kTamLocal);
    if (local.size() < kTamLocal || !temAssinatura(local, 0, kAssinaturaLocal))
        return falhar(erro, QStringLiteral("entrada do zip corrompida: ") + e.nome);
    const qint64 inicio = e.local + kTamLocal + le16(local, 26) + le16(local, 28);
    if (e.comprimido > d->arquivo.size() - inicio)
        return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);

    quint32 crc = 0;
    bool aceito = true;
    auto entregar = [&](const char* pedaco, qint64 n) {
        crc = Crc32::continuar(crc, pedaco, n);
        aceito = destino(pedaco, n);
        return aceito;
    };
    if (e.metodo == 0) {
        if (!d->arquivo.seek(inicio))
            return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
        QByteArray pedaco(std::min(kPedaco, std::max<qint64>(e.comprimido, 1)), Qt::Uninitialized);
        for (qint64 falta = e.comprimido; falta > 0;) {
            const qint64 n = d->arquivo.read(pedaco.data(), std::min(falta, kPedaco));
            if (n <= 0)
                return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
            if (!entregar(pedaco.constData(), n))
                return false;
            falta -= n;
        }
    } else if (e.tamanho > 0) {
        // Every symbol of a compressed block takes at least a bit and the
        // longest code, with its extra bits, under two bytes: what inflates
        // to the limit is never much longer than it, and the entry's bytes
        // are mapped, not read, so that they cost no copy.
        const qint64 maximo = std::min(kMaxEntrada, kMaxTotal - d->inflado);
        if (e.comprimido > maximo + maximo / 8 + 1024 * 1024)
            return falhar(erro, mensagemAcimaDoLimite(e, maximo));
        uchar* mapa = e.comprimido > 0 ? d->arquivo.map(inicio, e.comprimido) : nullptr;
        if (e.comprimido > 0 && !mapa)
            return falhar(erro, QStringLiteral("falha ao descomprimir: ") + e.nome);
        qint64 saida = 0;
        const bool ok = Inflate::rawDeflateToSink(
            QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), e.comprimido),
            [&](const char* pedaco, long long n) {
                saida += n;
                return entregar(pedaco, n);
            },
            maximo);
        if (mapa)
            d->arquivo.unmap(mapa);
        d->inflado += saida;
        if (!aceito)
            return false;
        if (!ok || saida == 0)
            return falhar(erro, mensagemFalhaAoDescomprimir(e, maximo));
    }
    if (crc != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

// ---------------------------------------------------------------------------

Entradas readZip(const QByteArray& arquivo, QString* erro)
{
    std::vector<EntradaCentral> diretorio;
    if (!lerDiretorio(arquivo, 0, diretorio, QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)"),
                      erro))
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
    Entradas ordem;
    ordem.reserve(entradas.size());
    for (const auto& entrada : entradas)
        if (entrada.first == mimetype)
            ordem.push_back(entrada);
    for (const auto& entrada : entradas)
        if (entrada.first != mimetype)
            ordem.push_back(entrada);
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
    if (!lerDiretorio(arquivo, 0, diretorio, QStringLiteral("arquivo .zip inválido (sem diretório central)"), erro))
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

    const Entradas entradas = {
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
