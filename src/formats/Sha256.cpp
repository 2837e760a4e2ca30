/*
 * Feeds bytes, in as many pieces as they come, to a libcrypto digest context that each object owns
 * until destroyed.
 */
#include "formats/Sha256.h"

#include <openssl/evp.h>

namespace Zelvar {

Sha256::Sha256() : contexto(EVP_MD_CTX_new())
{
    EVP_DigestInit_ex(contexto, EVP_sha256(), nullptr);
}

Sha256::Sha256(const Sha256& outro) : contexto(EVP_MD_CTX_new())
{
    EVP_MD_CTX_copy_ex(contexto, outro.contexto);
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(contexto);
}

void Sha256::adicionar(const char* dados, qint64 n)
{
    EVP_DigestUpdate(contexto, dados, size_t(n));
}

QByteArray Sha256::resultado()
{
    QByteArray r(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int n = 0;
    EVP_DigestFinal_ex(contexto, reinterpret_cast<unsigned char*>(r.data()), &n);
    // The buffer was sized for libcrypto's longest digest; n, 32 for SHA-256, cuts the unwritten
    // tail.
    r.truncate(int(n));
    return r;
}

} // namespace Zelvar
