#pragma once

#include <QByteArray>

#include <functional>

// Decoder of raw DEFLATE streams (RFC 1951, without a zlib or gzip wrapper),
// the module's own, used by the ZIP reader. It never words a failure: the
// caller knows what was being read and says so.
//
// Two inputs need its speed: a client's KMZ outline (a KML of tens of
// megabytes, deflated) read into a budget, and a backup that another ZIP
// tool compressed (the module's own backups are stored) brought in whole.
// Most of the time goes to the fast loop of compressed blocks; the rest is
// the careful loop near the ends, stored blocks and the tables. The code:
//   Inflate.cpp         the block loop, stored blocks, the careful loop of
//                       compressed blocks, the in-memory and streaming output
//   InflateRapido.cpp   the fast loop and the variant this processor runs
//   InflateTabelas.cpp  the fixed codes and the codes of a dynamic block
//   InflateInterno.h    what the three share: bit reader, table entries,
//                       the match copy
namespace Inflate {

// The decoded bytes of comprimido. An empty array means failure, or a stream
// that decodes to nothing. tamanhoEsperado is only a hint for the first
// reservation (never more than the input could yield); more than
// tamanhoMaximo bytes of output is a failure. Bytes after the final block are
// ignored.
QByteArray rawDeflate(const QByteArray& comprimido, int tamanhoEsperado, int tamanhoMaximo);

// Decodes comprimido handing the output to destino in consecutive chunks
// (pointer, length); destino answers false to stop. True when the whole
// stream was decoded and every chunk accepted. Keeps at most about 4 MiB plus
// the 32 KiB window in memory; chunks flushed before a failure stay handed.
bool rawDeflateToSink(const QByteArray& comprimido, const std::function<bool(const char*, long long)>& destino,
                      long long tamanhoMaximo);

} // namespace Inflate
