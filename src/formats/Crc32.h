#pragma once

#include <QtGlobal>

// CRC-32 as ZIP uses it (reflected polynomial 0xEDB88320, starting from all
// ones, inverted at the end), the module's own. A backup runs every byte of
// the data folder through it, so on a processor with carry-less
// multiplication (PCLMULQDQ) it folds 64 bytes a step with it; elsewhere it
// takes the portable table-driven path. Both give the same sums.
namespace Crc32 {

// Continues a CRC-32 (0 to start) over n more bytes.
quint32 continuar(quint32 crc, const char* dados, qint64 n);

// The same with the portable path only, whatever the processor: the
// reference the fast path is checked against.
quint32 continuarPortavel(quint32 crc, const char* dados, qint64 n);

// Whether continuar uses carry-less multiplication on this processor.
bool acelerado();

} // namespace Crc32
