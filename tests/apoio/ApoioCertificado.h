/*
 * Runs the openssl program to write a fresh key and certificate as PEM files, then loads both into
 * Qt objects.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A self-signed certificate for 127.0.0.1 made now with openssl, its files
// in pasta; false when openssl cannot make it.
inline bool criarCertificado(const QString& pasta, QSslCertificate* certificado, QSslKey* chave)
{
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", pasta + "/chave.pem", "-out", pasta + "/certificado.pem"});
    // waitForFinished is also false when the program never started, so a missing openssl ends here
    // too.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile c(pasta + "/certificado.pem"), k(pasta + "/chave.pem");
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    *certificado = QSslCertificate(c.readAll(), QSsl::Pem);
    *chave = QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
    // Qt reports unparsable PEM only through null objects, checked here.
    return !certificado->isNull() && !chave->isNull();
}
