#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "recebidos/porta/Limites.h"

class QFile;

// A file from outside (one the user dropped or chose, or one a drawing
// lists) opened once, at its door: never a pipe, a socket or a device, not
// even through a link, since opening or reading one may never end; and read
// no further than its cap, since it may grow after its size was looked at.
// Every open of a user's file goes through here; what is read is the one
// copy later steps use. Its caps are recebidos/porta/Limites.h. Code in
// recebidos/porta/ArquivoNaPorta.cpp.
namespace Zelvar {

// Why a file could not be taken at its door.
enum class FalhaNaPorta {
    Nenhuma,
    Sumiu,      // nothing under that name now (or a link to nothing)
    NaoRegular, // a folder, a pipe, a socket or a device
    SemLeitura, // the user may not read it
    Grande,     // more bytes than the door takes
    Leitura,    // the system failed while reading it
};

// Why, as a lower-case clause that follows the file's name: "o arquivo não
// existe mais", "não é um arquivo comum (é uma pasta, um pipe ou um
// dispositivo)"; empty for Nenhuma. Grande names no size: the caller says
// its own cap.
QString motivoNaPorta(FalhaNaPorta falha);

// What the file system says of caminho, a link followed, reading nothing
// and opening nothing: a regular file of at most limite bytes (no cap when
// limite is negative) that the user may read. For a look on the host's
// thread; only abrirNaPorta's own look counts for a read.
FalhaNaPorta olharNaPorta(const QString& caminho, qint64 limite);

// Opens caminho into arquivo to be read: looked at first (a link followed),
// then opened without blocking and asked again, by the open descriptor, what
// it is (the name may have changed in between): a regular file of at most
// limite bytes (no cap when limite is negative). On failure arquivo stays
// closed.
FalhaNaPorta abrirNaPorta(QFile& arquivo, const QString& caminho, qint64 limite);

// abrirNaPorta's second half: caminho opened without blocking and asked, by
// the open descriptor, what it is, whatever a look by its name said before
// (the name may have been given to a pipe or a larger file since). On
// failure arquivo stays closed.
FalhaNaPorta abrirDepoisDeOlhar(QFile& arquivo, const QString& caminho, qint64 limite);

// Hands the open file's bytes to receber in pieces, in order, and reads at
// most limite + 1 of them: a file with more (one that grew after it was
// opened) is Grande. Leitura when the system fails or receber returns false.
FalhaNaPorta lerAteOLimite(QFile& arquivo, qint64 limite, const std::function<bool(const char*, qint64)>& receber);

// Both at once, into memory: the whole file of at most limite bytes; empty,
// with *falha set, when it cannot be taken.
QByteArray lerNaPorta(const QString& caminho, qint64 limite, FalhaNaPorta* falha);

} // namespace Zelvar
