#pragma once

#include <QByteArray>
#include <QtGlobal>

// SHA-256 (FIPS 180-4), the module's own: the wizard fingerprints every
// dropped document with it, tens of megabytes at a time, so on a processor
// with the SHA instructions (SHA-NI) it uses them and elsewhere a portable
// round function. Both give the digests of any other SHA-256.
namespace Zelvar {

class Sha256
{
public:
    // With portavel, the portable rounds whatever the processor: the
    // reference the fast ones are checked against.
    explicit Sha256(bool portavel = false);

    void adicionar(const char* dados, qint64 n);
    // The 32-byte digest; the object is spent after it.
    QByteArray resultado();

    // Whether this processor runs the SHA instructions.
    static bool acelerado();

private:
    void blocos(const uchar* p, qint64 quantos);

    quint32 estado[8];
    uchar pendente[64];
    int usados = 0;      // bytes waiting in pendente
    quint64 total = 0;   // bytes added
    bool rapido = false; // SHA instructions
};

} // namespace Zelvar
