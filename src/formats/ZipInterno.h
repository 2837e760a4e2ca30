#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// The ZIP records as both the file classes (formats/Zip.h) and the
// in-memory functions (formats/OdsWriter.h) read and write them; declared
// here so that the two share one reading of the format. Code in Zip.cpp.
//
// A ZIP archive is read from its end: the end-of-central-directory record
// (the last 22 bytes, unless a comment of up to 65,535 bytes follows it)
// gives the number of entries and where the central directory starts; the
// directory holds one header per entry with its sizes, method, CRC-32 and
// the offset of its local header, which sits just before the entry's data.
// Every number is little-endian. Nothing in a header is trusted: every
// offset and size is checked against the buffer in 64-bit arithmetic before
// a byte is read.
namespace Zip {

constexpr qint64 kTamFim = 22;
constexpr qint64 kTamCentral = 46;
constexpr qint64 kTamLocal = 30;
constexpr qint64 kMaxComentario = 65535;

constexpr char kAssinaturaLocal[] = "PK\x03\x04";
constexpr char kAssinaturaCentral[] = "PK\x01\x02";
constexpr char kAssinaturaFim[] = "PK\x05\x06";

// What the deflated entries of one readZip call may produce: an entry, and
// all of them together. A few hundred bytes of DEFLATE can claim gigabytes;
// a stored entry yields only the bytes already in the archive, so it is not
// counted.
constexpr qint64 kMaxEntrada = 256LL * 1024 * 1024;
constexpr qint64 kMaxTotal = 1024LL * 1024 * 1024;

quint32 crc32(const QByteArray& dados);

quint16 le16(const QByteArray& a, qint64 pos);
quint32 le32(const QByteArray& a, qint64 pos);
// Whether four bytes at pos, which must lie inside a, are the signature.
bool temAssinatura(const QByteArray& a, qint64 pos, const char* assinatura);

// The end record's position, searched from the end and no farther back
// than a full-length comment allows; -1 when there is none.
qint64 acharFim(const QByteArray& a);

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
bool lerCentral(const QByteArray& a, qint64& pos, EntradaCentral& e);

// The whole central directory, checked before any entry's data are read, so
// that an archive is refused whole or read whole, never in part. It must
// hold exactly the number of entries the end record gives and end where the
// end record starts. ZIP64 archives (more than 65,535 entries, or 4 GiB) are
// refused: their classic end record holds only a clipped count, and reading
// by it would quietly drop the entries beyond it. a holds the archive from
// the offset base to its end.
bool lerDiretorio(const QByteArray& a, qint64 base, std::vector<EntradaCentral>& diretorio, const QString& semFim,
                  QString* erro);

// Stored (0) and deflated (8) entries; any other method fails with erro.
bool metodoConhecido(const EntradaCentral& e, QString* erro);

// Why an entry did not inflate: an honest header that declares more than
// may come out says so; anything else is damage.
QString mensagemAcimaDoLimite(const EntradaCentral& e, qint64 maximo);
QString mensagemFalhaAoDescomprimir(const EntradaCentral& e, qint64 maximo);

// Why an archive is not written.
QString mensagemMuitasEntradas();
QString mensagemQuatroGiB();
QString mensagemNomeLongo(const QString& nome);

} // namespace Zip
