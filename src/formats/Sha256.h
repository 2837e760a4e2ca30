#pragma once

#include <QByteArray>
#include <QtGlobal>

// SHA-256, taken from OpenSSL's libcrypto: the wizard fingerprints every
// dropped document with it, tens of megabytes at a time, and libcrypto runs
// the processor's SHA instructions where it has them and vector code
// elsewhere. Code in formats/Sha256.cpp.
struct evp_md_ctx_st;

namespace Zelvar {

class Sha256
{
public:
    Sha256();
    // The state so far, to be finished two ways from one reading.
    Sha256(const Sha256& outro);
    Sha256& operator=(const Sha256&) = delete;
    ~Sha256();

    void adicionar(const char* dados, qint64 n);
    // The 32-byte digest; the object is spent after it.
    QByteArray resultado();

private:
    ::evp_md_ctx_st* contexto;
};

} // namespace Zelvar
