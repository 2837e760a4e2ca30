#pragma once

// Document files made on the spot for the windows that take documents: a PDF
// with a page tree of N pages, one whose pages cannot be counted, PNG and
// JPEG pictures, sparse files of any size (the 12 MB limit of a request and
// one byte more) and byte-for-byte copies under another name. The files live
// in a temporary folder that goes away with the object.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DocumentosGerados
{
public:
    // The largest file one request carries, and one byte more.
    static constexpr qint64 kLimite = 12582912;
    static constexpr qint64 kAcimaDoLimite = 12582913;

    DocumentosGerados() { EXPECT_TRUE(pasta_.isValid()); }

    QString caminho(const QString& nome) const { return pasta_.filePath(nome); }

    // A PDF whose page tree counts that many pages; a comment with the name
    // makes each file's bytes its own.
    QString pdf(const QString& nome, int paginas)
    {
        QByteArray corpo = "%PDF-1.4\n% " + nome.toUtf8() + "\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
        QByteArray filhos;
        for (int i = 0; i < paginas; ++i)
            filhos += QByteArray::number(3 + i) + " 0 R ";
        corpo +=
            "2 0 obj\n<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(paginas) + " >>\nendobj\n";
        for (int i = 0; i < paginas; ++i)
            corpo += QByteArray::number(3 + i) + " 0 obj\n<< /Type /Page /Parent 2 0 R >>\nendobj\n";
        return gravar(nome, corpo + "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
    }

    // A PDF header and nothing that tells its pages.
    QString pdfSemPaginas(const QString& nome) { return gravar(nome, "%PDF-1.4\n% " + nome.toUtf8() + "\n%%EOF\n"); }

    // A small picture in the format ("PNG", "JPG"), coloured by the name.
    QString imagem(const QString& nome, const char* formato)
    {
        QImage foto(32, 20, QImage::Format_RGB32);
        foto.fill(QColor::fromRgb(qHash(nome) & 0xffffff));
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        EXPECT_TRUE(foto.save(c, formato)) << c.toStdString();
        return c;
    }

    // A file of that many bytes that takes no room on disk: the name, then zeros.
    QString esparso(const QString& nome, qint64 bytes)
    {
        const QString c = caminho(nome);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << c.toStdString();
        f.write(nome.toUtf8().left(int(qMin<qint64>(bytes, 256))));
        EXPECT_TRUE(f.resize(bytes));
        return c;
    }

    QString copia(const QString& origem, const QString& nome)
    {
        const QString c = caminho(nome);
        EXPECT_TRUE(QFile::copy(origem, c)) << c.toStdString();
        return c;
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
    QTemporaryDir pasta_;
};
