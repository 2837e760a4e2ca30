#pragma once

// Document files for the tests of the windows that take documents (the
// import wizard, the record cards, the registry): PDFs of a known number of
// pages and one whose pages cannot be counted, PNG and JPEG photos, sparse
// files around the 12 MB limit of a request, identical copies under other
// names, and files that hold no document. Every document's content carries
// its name, so no two made documents share a fingerprint unless one is a
// copy.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "PdfDeObjetos.h"

// The largest file a request carries: 12,582,912 bytes.
inline constexpr qint64 kDozeMegabytes = 12LL * 1024 * 1024;

// A well-formed PDF of that many empty pages (a catalogue, one page tree
// whose /Count is paginas, the pages, a cross-reference table); poppler's
// pdfinfo reads it. The comment line makes each file's bytes its own.
inline QByteArray pdfDePaginas(int paginas, const QByteArray& marca)
{
    QList<QByteArray> objetos = {"<< /Type /Catalog /Pages 2 0 R >>"};
    QByteArray filhos;
    for (int i = 0; i < paginas; ++i)
        filhos += QByteArray::number(3 + i) + " 0 R ";
    objetos.append("<< /Type /Pages /Kids [ " + filhos + "] /Count " + QByteArray::number(paginas) + " >>");
    for (int i = 0; i < paginas; ++i)
        objetos.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>");
    return pdfDeObjetos(objetos, marca);
}

// A folder of document files that goes away with the test.
class PastaDeDocumentos
{
public:
    PastaDeDocumentos() { EXPECT_TRUE(pasta.isValid()); }

    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QString raiz() const { return pasta.path(); }

    // A PDF of that many pages (0 gives a PDF whose pages cannot be counted:
    // no page tree and no page object).
    QString pdf(const QString& nome, int paginas)
    {
        const QByteArray marca = nome.toUtf8();
        return gravar(nome,
                      paginas > 0 ? pdfDePaginas(paginas, marca) : QByteArray("%PDF-1.4\n% ") + marca + "\n%%EOF\n");
    }

    // A small photo; its colour and its text come from the name.
    QString imagem(const QString& nome, const char* formato = "PNG")
    {
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        QImage foto(24, 16, QImage::Format_RGB32);
        foto.fill(QColor::fromRgb(qHash(nome) & 0xffffff));
        foto.setText(QStringLiteral("Description"), nome);
        EXPECT_TRUE(foto.save(c, formato)) << c.toStdString();
        return c;
    }
    QString png(const QString& nome) { return imagem(nome, "PNG"); }
    QString jpg(const QString& nome) { return imagem(nome, "JPG"); }

    // A file of that size that takes no room on disk (its bytes are zeros
    // but for the name written at the start, so two of them differ).
    QString esparso(const QString& nome, qint64 bytes)
    {
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << c.toStdString();
        f.write(nome.toUtf8().left(int(bytes)));
        EXPECT_TRUE(f.resize(bytes));
        return c;
    }

    // A copy of the file, byte for byte, under another name.
    QString copia(const QString& origem, const QString& nome)
    {
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        EXPECT_TRUE(QFile::copy(origem, c)) << c.toStdString();
        return c;
    }

    // A file that holds no document, and why every door that takes files
    // refuses it.
    struct SemDocumento
    {
        QString caminho;
        QString motivo;
    };
    // An empty PDF, 3,000 bytes at random named as a PDF, a PDF without a
    // page, a PNG cut short, a JPEG photo cut in its scan (the toolkit
    // decodes it, rows missing, and reports success) and 4,000 bytes at
    // random named as a WEBP, in this order.
    std::vector<SemDocumento> semDocumento()
    {
        const QByteArray acaso = bytesAoAcaso(4000);
        const QByteArray png = fotoSalva("PNG");
        const QByteArray jpg = fotoSalva("JPG");
        return {{gravar("vazio.pdf", {}), "vazio.pdf: arquivo vazio"},
                {gravar("documento.pdf", acaso.left(3000)), "documento.pdf não é um PDF que se possa abrir"},
                {pdf("sem folhas.pdf", 0), "sem folhas.pdf: PDF sem nenhuma página"},
                {gravar("cortada.png", png.left(png.size() / 2)), "cortada.png não é uma imagem que se possa abrir"},
                {gravar("meio baixada.jpg", jpg.left(jpg.size() * 2 / 3)),
                 "meio baixada.jpg não é uma imagem que se possa abrir"},
                {gravar("foto.webp", acaso), "foto.webp não é uma imagem que se possa abrir"}};
    }

    // Bytes that no reader takes, the same in every run.
    static QByteArray bytesAoAcaso(int n)
    {
        QRandomGenerator sorte(1789);
        QByteArray acaso(n, '\0');
        for (char& c : acaso)
            c = char(sorte.bounded(256));
        return acaso;
    }

    // A photo's bytes in that format, its pixels varied so that its scan is
    // long enough to be cut.
    static QByteArray fotoSalva(const char* formato)
    {
        QImage imagem(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                imagem.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xff));
        QByteArray bytes;
        QBuffer saida(&bytes);
        saida.open(QIODevice::WriteOnly);
        EXPECT_TRUE(imagem.save(&saida, formato)) << formato;
        return bytes;
    }

    QString gravar(const QString& nome, const QByteArray& bytes)
    {
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << c.toStdString();
        EXPECT_EQ(f.write(bytes), bytes.size());
        return c;
    }

private:
    QTemporaryDir pasta;
};
