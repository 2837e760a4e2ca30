#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, in Portuguese. The toolkit's
// texts are the system's English ones ("No such file or directory", "File
// name too long") or its own ("Existing file ... is not writable"); the
// engineer reads Portuguese. The cause comes from the system's error number
// when the toolkit's text is that number's own, else from the kind of
// failure; the English text follows in parentheses, for whoever helps.
namespace Zelvar {

// The cause of the system's error number (errno), in Portuguese; empty for
// a number outside the table.
QString motivoDoSistema(int numero);

// Why the last operation on arquivo failed, as a lower-case clause:
// "arquivo ou pasta inexistente (No such file or directory)".
QString motivoDoArquivo(const QFileDevice& arquivo);

// Why the system refused, by its error number (errno), as motivoDoArquivo
// says it: "a cota de disco acabou (Disk quota exceeded)".
QString motivoDoNumero(int numero);

} // namespace Zelvar
