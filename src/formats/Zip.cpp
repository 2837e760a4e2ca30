#include "formats/Zip.h"
#include "formats/ZipInterno.h"

#include "formats/Crc32.h"
#include "formats/Falha.h"
#include "formats/GravacaoAoLado.h"
#include "formats/Inflate.h"
#include "formats/MotivoDoSistema.h"
#include "recebidos/porta/ArquivoNaPorta.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Zip {

using Zelvar::falhar;

namespace {

// The ZIP64 end locator, which sits right before the classic end record.
constexpr char kAssinaturaLocalizador64[] = "PK\x06\x07";
constexpr qint64 kTamLocalizador64 = 20;
// What a 32-bit field holds when the true value is in a ZIP64 extra field.
constexpr qint64 kMarca64 = 0xFFFFFFFFLL;

constexpr quint16 kVersao = 20;       // 2.0: stored entries and folders
constexpr quint16 kFlagUtf8 = 0x0800; // general-purpose bit 11: the name is UTF-8

QString mensagemGrandeDemais(const QString& nome)
{
    return QStringLiteral("arquivo zip grande demais: passa de 1 GiB descomprimido (em %1)").arg(nome);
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

} // namespace

// ---------------------------------------------------------------------------
// Reading.

quint32 crc32(const QByteArray& dados)
{
    return Crc32::continuar(0, dados.constData(), dados.size());
}

quint16 le16(const QByteArray& a, qint64 pos)
{
    return qFromLittleEndian<quint16>(a.constData() + pos);
}
quint32 le32(const QByteArray& a, qint64 pos)
{
    return qFromLittleEndian<quint32>(a.constData() + pos);
}

bool temAssinatura(const QByteArray& a, qint64 pos, const char* assinatura)
{
    return std::memcmp(a.constData() + pos, assinatura, 4) == 0;
}

qint64 acharFim(const QByteArray& a)
{
    const qint64 menor = std::max<qint64>(0, a.size() - kTamFim - kMaxComentario);
    for (qint64 pos = a.size() - kTamFim; pos >= menor; --pos)
        if (temAssinatura(a, pos, kAssinaturaFim))
            return pos;
    return -1;
}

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

bool metodoConhecido(const EntradaCentral& e, QString* erro)
{
    if (e.metodo == 0 || e.metodo == 8)
        return true;
    return falhar(erro, QStringLiteral("método de compressão não suportado em ") + e.nome);
}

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

namespace {

// The longest entry name and the most folder levels it may have: Linux's
// longest path (PATH_MAX, 4,096 bytes, never fewer characters) and a tree
// deeper than any office keeps. A crafted name of 65,535 bytes and 32,768
// levels would otherwise go on to cost its caller each of its folders as a
// path of its own: some 2 GB.
constexpr qsizetype kMaxNomeDeEntrada = 4096;
constexpr int kMaxNiveisDeEntrada = 64;

// A segment that Windows would read as "..": two dots or more, and nothing
// but dots and blanks (it drops those at a segment's end).
bool sobeUmNivel(QStringView segmento)
{
    return segmento.count(QLatin1Char('.')) >= 2 && std::all_of(segmento.begin(), segmento.end(), [](QChar c) {
               return c == QLatin1Char('.') || c == QLatin1Char(' ');
           });
}

} // namespace

bool nomeDeEntradaSeguro(const QString& nome)
{
    if (nome.isEmpty() || nome.size() > kMaxNomeDeEntrada || nome.startsWith(QLatin1Char('/'))
        || nome.startsWith(QLatin1Char('\\')))
        return false;
    int niveis = 1;
    for (QChar c : nome) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
        if ((c == QLatin1Char('/') || c == QLatin1Char('\\')) && ++niveis > kMaxNiveisDeEntrada)
            return false;
    }
    QString caminho = nome;
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (QStringView segmento : QStringView(caminho).split(QLatin1Char('/')))
        if (sobeUmNivel(segmento))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Writing and reading from files, entry by entry.

// What the central directory needs of an entry already written. Outside the
// unnamed namespace: the writer's state, declared in the header, holds a
// list of them.
struct EntradaEscrita
{
    QByteArray nome; // UTF-8
    quint32 crc = 0;
    quint32 tamanho = 0;
    quint32 deslocamento = 0; // of the local header, from the archive's start
};

namespace {

// The piece moved at a time: large enough that the calls cost nothing,
// small enough to stay in the processor's cache between the CRC and the copy.
constexpr qint64 kPedaco = 1 << 20;
// The central directory read when a file is opened: 65,535 entries with
// names of some hundred bytes take a few megabytes.
constexpr qint64 kMaxDiretorio = 64LL * 1024 * 1024;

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

} // namespace

struct EscritorZip::Estado
{
    Zelvar::GravacaoAoLado arquivo;
    std::vector<EntradaEscrita> entradas;
    qint64 posicao = 0;
    qint64 central = 0; // the central headers of the entries written
    quint16 hora = 0;
    quint16 data = 0;
    bool ok = true;

    bool gravar(const char* bytes, qint64 n)
    {
        ok = ok && arquivo.gravar(bytes, n);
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

    // Whether mais bytes more still leave room, within 4 GiB, for the
    // central headers of the entries written and the end record; mais holds
    // the entry's own central header.
    bool cabe(qint64 mais) const { return posicao + central + mais <= 0xFFFFFFFFLL - kTamFim; }
};

EscritorZip::EscritorZip() : d(std::make_unique<Estado>()) {}

EscritorZip::~EscritorZip() = default;

bool EscritorZip::abrir(const QString& caminho, QString* erro)
{
    // Every piece goes straight to the save file, and a short write (a full
    // disk) is seen at the write.
    QString motivo;
    if (!d->arquivo.abrir(caminho, &motivo))
        return falhar(erro, QStringLiteral("Não foi possível criar o arquivo: %1").arg(motivo));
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
    d->central += kTamCentral + e.nome.size();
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
        if (!d->cabe(n + kTamCentral + e.nome.size())) { // the bytes so far are in posicao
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
    QFile& arquivo = d->arquivo.arquivo();
    if (!arquivo.seek(e.deslocamento + 14) || !d->gravar(campos) || !arquivo.seek(d->posicao))
        return d->falhaDeGravacao(erro);
    d->central += kTamCentral + e.nome.size();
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
    if (!d->gravar(diretorio))
        return d->falhaDeGravacao(erro);
    QString motivo;
    if (!d->arquivo.concluir(&motivo)) {
        d->ok = false;
        return falhar(erro, QStringLiteral("Não foi possível gravar o arquivo: %1").arg(motivo));
    }
    return true;
}

struct LeitorZip::Estado
{
    QFile arquivo;
    std::vector<EntradaCentral> diretorio;
    std::vector<qint64> dados; // where each entry's bytes start, after its local header
    qint64 entregue = 0;       // what the entries read so far gave, stored and deflated
    qint64 limite = 0;         // what they may give in all

    // n bytes from pos on; fewer at the end of the file.
    QByteArray trecho(qint64 pos, qint64 n)
    {
        if (!arquivo.seek(pos))
            return {};
        return arquivo.read(n);
    }

    // Where every entry's bytes start, read from its local header (whose
    // own name and extra lengths count, not the central ones), and whether
    // each entry, header and bytes, lies in the file apart from every other
    // and before the central directory at inicioDoDiretorio. Entries that
    // share their bytes would make a small archive give its bytes again and
    // again: 200 names over one 1 MiB entry write 200 MiB.
    bool acharDados(qint64 inicioDoDiretorio, QString* erro)
    {
        struct Trecho
        {
            qint64 inicio, fim;
            size_t indice;
        };
        std::vector<Trecho> trechos;
        trechos.reserve(diretorio.size());
        dados.clear();
        for (size_t i = 0; i < diretorio.size(); ++i) {
            const EntradaCentral& e = diretorio[i];
            const QByteArray local = trecho(e.local, kTamLocal);
            if (local.size() < kTamLocal || !temAssinatura(local, 0, kAssinaturaLocal))
                return falhar(erro, QStringLiteral("entrada do zip corrompida: ") + e.nome);
            dados.push_back(e.local + kTamLocal + le16(local, 26) + le16(local, 28));
            if (e.comprimido > arquivo.size() - dados.back())
                return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
            trechos.push_back({e.local, dados.back() + e.comprimido, i});
        }
        std::sort(trechos.begin(), trechos.end(), [](const Trecho& a, const Trecho& b) {
            return a.inicio < b.inicio || (a.inicio == b.inicio && a.indice < b.indice);
        });
        for (size_t k = 0; k < trechos.size(); ++k) {
            const qint64 seguinte = k + 1 < trechos.size() ? trechos[k + 1].inicio : inicioDoDiretorio;
            if (trechos[k].fim <= seguinte)
                continue;
            const QString nome = diretorio[trechos[k].indice].nome;
            if (k + 1 < trechos.size())
                return falhar(erro, QStringLiteral("arquivo zip inválido: as entradas %1 e %2 ocupam os mesmos bytes")
                                        .arg(nome, diretorio[trechos[k + 1].indice].nome));
            return falhar(erro,
                          QStringLiteral("arquivo zip inválido: a entrada %1 invade o diretório central").arg(nome));
        }
        return true;
    }
};

LeitorZip::LeitorZip() : d(std::make_unique<Estado>()) {}

LeitorZip::~LeitorZip() = default;

bool LeitorZip::abrir(const QString& caminho, QString* erro)
{
    // A file the user chose: a pipe or a device under a .zip name is never opened.
    if (const Zelvar::FalhaNaPorta falha = Zelvar::abrirNaPorta(d->arquivo, caminho, -1);
        falha != Zelvar::FalhaNaPorta::Nenhuma)
        return falhar(erro, QStringLiteral("não foi possível abrir o arquivo: %1").arg(Zelvar::motivoNaPorta(falha)));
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
    // Read from a file the user chose, most often a backup cut short by a
    // copy or a download: the directory is what is missing at its end.
    if (!lerDiretorio(cauda, inicio, d->diretorio,
                      QStringLiteral("arquivo ZIP cortado ou inválido (sem o diretório central, que fica no fim do "
                                     "arquivo)"),
                      erro))
        return false;
    d->entregue = 0;
    d->limite = kMaxTotal + tamanho;
    return d->acharDados(le32(cauda, acharFim(cauda) + 16), erro);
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
    const qint64 inicio = d->dados.at(size_t(indice));
    // Stored and deflated entries count toward one total: the archive's own
    // size and 1 GiB more.
    const qint64 restante = d->limite - d->entregue;

    quint32 crc = 0;
    bool aceito = true;
    qint64 saida = 0;
    auto entregar = [&](const char* pedaco, qint64 n) {
        crc = Crc32::continuar(crc, pedaco, n);
        saida += n;
        aceito = destino(pedaco, n);
        return aceito;
    };
    if (e.metodo == 0) {
        if (e.comprimido > restante)
            return falhar(erro, mensagemGrandeDemais(e.nome));
        if (!d->arquivo.seek(inicio))
            return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
        QByteArray pedaco(std::min(kPedaco, std::max<qint64>(e.comprimido, 1)), Qt::Uninitialized);
        for (qint64 falta = e.comprimido; falta > 0;) {
            const qint64 n = d->arquivo.read(pedaco.data(), std::min(falta, kPedaco));
            if (n <= 0)
                return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
            d->entregue += n;
            if (!entregar(pedaco.constData(), n))
                return false;
            falta -= n;
        }
    } else {
        // Every symbol of a compressed block takes at least a bit and the
        // longest code, with its extra bits, under two bytes: what inflates
        // to the limit is never much longer than it, so the entry's bytes
        // are read whole within that bound. Read, never mapped: another
        // program may shorten the file while it is read (a copy over it, a
        // sync client), and a mapped page past the new end kills the
        // process; a read only comes back short. An entry that declares no
        // bytes is inflated too: what it gives must be nothing.
        const qint64 maximo = std::min(kMaxEntrada, restante);
        if (e.comprimido > maximo + maximo / 8 + 1024 * 1024)
            return falhar(erro, mensagemAcimaDoLimite(e, maximo));
        const QByteArray comprimido = d->trecho(inicio, e.comprimido);
        if (comprimido.size() < e.comprimido)
            return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
        const bool ok = Inflate::rawDeflateToSink(
            comprimido, [&](const char* pedaco, long long n) { return entregar(pedaco, n); }, maximo);
        d->entregue += saida;
        if (!aceito)
            return false;
        if (!ok || (saida == 0 && e.tamanho > 0))
            return falhar(erro, mensagemFalhaAoDescomprimir(e, maximo));
    }
    if (saida != e.tamanho)
        return falhar(erro, QStringLiteral("entrada do zip danificada (o tamanho declarado não confere): ") + e.nome);
    if (crc != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

} // namespace Zip
