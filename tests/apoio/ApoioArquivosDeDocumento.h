#pragma once

// Document files for the tests of the windows that take documents (the
// import wizard, the record cards, the registry): PDFs of a known number of
// pages, without pages, guarded by passwords or written by an office's
// program, PNG and JPEG photos, sparse files around the 12 MB limit of a
// request, identical copies under other names, and files that hold no
// document. Every document's content carries its name, so no two made
// documents share a fingerprint unless one is a copy.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "ApoioFotosSemPixels.h"
#include "PdfDeObjetos.h"

// The largest file a request carries: 12,582,912 bytes.
inline constexpr qint64 kDozeMegabytes = 12LL * 1024 * 1024;

// A well-formed PDF's objects for that many empty pages: a catalogue, one
// page tree whose /Count is paginas, the pages.
inline QList<QByteArray> objetosDePaginas(int paginas)
{
    QList<QByteArray> objetos = {"<< /Type /Catalog /Pages 2 0 R >>"};
    QByteArray filhos;
    for (int i = 0; i < paginas; ++i)
        filhos += QByteArray::number(3 + i) + " 0 R ";
    objetos.append("<< /Type /Pages /Kids [ " + filhos + "] /Count " + QByteArray::number(paginas) + " >>");
    for (int i = 0; i < paginas; ++i)
        objetos.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>");
    return objetos;
}

// A well-formed PDF of that many empty pages (objetosDePaginas and a
// cross-reference table); poppler's pdfinfo reads it. The comment line makes
// each file's bytes its own. With 0 pages its tree holds none.
inline QByteArray pdfDePaginas(int paginas, const QByteArray& marca)
{
    return pdfDeObjetos(objetosDePaginas(paginas), marca);
}

// A page tree that holds itself, in a PDF otherwise well formed: its /Kids
// array written as an object of its own ("/Kids 4 0 R", "4 0 obj [2 0 R]")
// or its name spelt with an escaped letter ("/K#69ds [2 0 R]"), two legal
// ways a textual look misses. Qt 6.4's PDF library never returns from
// either; poppler opens both with the warning "Loop in Pages tree".
inline QByteArray pdfComKidsAParte(const QByteArray& marca)
{
    return pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 4 0 R /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>", "[2 0 R]"},
                        marca);
}
inline QByteArray pdfComKidsEscapado(const QByteArray& marca)
{
    return pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /K#69ds [2 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"},
                        marca);
}

// The JPEG with a comment segment right after its start marker that holds
// the bytes of the end marker, FF D9, as an embedded thumbnail does: an end
// before the scan, which proves nothing of the scan's.
inline QByteArray jpegComFimAntesDaImagem(const QByteArray& jpg)
{
    return jpg.left(2)
           + QByteArray("\xff\xfe\x00\x06"
                        "ab\xff\xd9",
                        8)
           + jpg.mid(2);
}

// RC4, the cipher of the PDF standard security handler's first revisions.
inline QByteArray rc4(const QByteArray& chave, const QByteArray& dados)
{
    uchar s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = uchar(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + uchar(chave[i % chave.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray saida(dados.size(), '\0');
    for (int n = 0, i = 0, j = 0; n < dados.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        saida[n] = char(uchar(dados[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
    return saida;
}

// pdfDePaginas guarded by the standard security handler, revision 2 (RC4 of
// 40 bits), its owner password "dono". With a user password no reader opens
// it without that password; with an empty one any reader opens it, the
// owner's guarding only editing and printing (permissions /P -64), as a
// registry office's certificate is often saved. Its objects hold no string
// or stream, so nothing in them is enciphered: the key is only checked.
inline QByteArray pdfProtegido(int paginas, const QByteArray& marca, const QByteArray& senhaDoUsuario)
{
    static const QByteArray enchimento =
        QByteArray::fromHex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a");
    const auto completar = [](const QByteArray& senha) { return (senha + enchimento).left(32); };
    const auto md5 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); };
    const QByteArray id = md5(marca);
    const QByteArray dono = rc4(md5(completar("dono")).left(5), completar(senhaDoUsuario));
    const qint32 permissoes = -64;
    QByteArray p; // its four bytes, the lowest first, as the key takes them
    for (int i = 0; i < 4; ++i)
        p += char((quint32(permissoes) >> (8 * i)) & 0xff);
    const QByteArray chave = md5(completar(senhaDoUsuario) + dono + p + id).left(5);
    QList<QByteArray> objetos = objetosDePaginas(paginas);
    objetos.append("<< /Filter /Standard /V 1 /R 2 /O <" + dono.toHex() + "> /U <" + rc4(chave, enchimento).toHex()
                   + "> /P " + QByteArray::number(permissoes) + " >>");
    const QByteArray numero = QByteArray::number(objetos.size());
    return pdfDeObjetos(objetos, marca, "/Encrypt " + numero + " 0 R /ID [<" + id.toHex() + "> <" + id.toHex() + ">] ");
}

// A PDF as an office's program leaves it: written by Qt's PDF writer, a
// line of text on each A4 page, its content compressed and its font
// embedded.
inline QByteArray pdfEscrito(int paginas, const QString& marca)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter pintor(&pdf);
    for (int i = 1; i <= paginas; ++i) {
        if (i > 1)
            pdf.newPage();
        pintor.drawText(QPointF(200, 400), QStringLiteral("%1 — página %2 de %3").arg(marca).arg(i).arg(paginas));
    }
    pintor.end();
    return bytes;
}

// A folder of document files that goes away with the test.
class PastaDeDocumentos
{
public:
    PastaDeDocumentos() { EXPECT_TRUE(pasta.isValid()); }

    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QString raiz() const { return pasta.path(); }

    // A PDF of that many pages (0: a page tree that holds none).
    QString pdf(const QString& nome, int paginas) { return gravar(nome, pdfDePaginas(paginas, nome.toUtf8())); }

    // A small scan of a page: its colour and its text come from the name,
    // its lines of words in black or white, whichever stands out on it
    // (a picture with no text in it, or one too small for a page, holds no
    // document).
    QString imagem(const QString& nome, const char* formato = "PNG")
    {
        const QString c = caminho(nome);
        QDir().mkpath(QFileInfo(c).absolutePath());
        QImage foto(320, 240, QImage::Format_RGB32);
        const QColor fundo = QColor::fromRgb(qHash(nome) & 0xffffff);
        foto.fill(fundo);
        {
            QPainter pintor(&foto);
            QFont fonte(QStringLiteral("DejaVu Sans"));
            fonte.setPixelSize(12);
            pintor.setFont(fonte);
            pintor.setPen(qGray(fundo.rgb()) > 127 ? Qt::black : Qt::white);
            for (int y = 32; y < 220; y += 16)
                pintor.drawText(20, y, QStringLiteral("Matrícula 12.345, Livro 2, folha %1").arg(y));
        }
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
    // In this order: an empty PDF; 3,000 bytes at random named as a PDF; a
    // PDF without a page; a PDF of three pages cut at half its bytes (a
    // download broken off); one that asks a password to be opened; the
    // words of a PDF that no PDF reader opens: "%PDF-1.4", bytes at random
    // and "/Type /Page", a page tree that claims 40 pages, a trailer that
    // points at encryption; two PDFs whose page tree holds itself, on which
    // the PDF library hangs (pdfComKidsAParte, pdfComKidsEscapado): the
    // judge is ended at its bound, which the tests keep short; a PNG cut
    // short; a JPEG photo cut in its scan (the toolkit decodes it, rows
    // missing, and reports success); 4,000 bytes at random named as a WEBP;
    // photos whose header promises pixels they do not hold (ApoioFotosSemPixels.h):
    // a PNG of 66 bytes that says 65535 x 65535, a PNG bomb of 40000 x
    // 40000 in 194 kB, a JPEG of 12 megapixels with no scan data, a JPEG
    // bomb of 16400 x 16400 in 1 MB.
    std::vector<SemDocumento> semDocumento()
    {
        const QByteArray acaso = bytesAoAcaso(4000);
        const QByteArray escrito = pdfEscrito(3, QStringLiteral("baixado pela metade"));
        const QByteArray png = fotoSalva("PNG");
        const QByteArray jpg = fotoSalva("JPG");
        const QString danificado = QStringLiteral("%1: arquivo incompleto ou danificado");
        const QString travou = QStringLiteral("%1: não foi possível abrir: o arquivo travou o leitor de documentos");
        static const QByteArray bombaPng = pngBomba(40000, 40000); // 200 MB deflated once per test program
        static const QByteArray bombaJpeg = jpegDeCabecalho(16400, 16400, bytesDaBombaJpeg(16400, 16400));
        return {{gravar("vazio.pdf", {}), "vazio.pdf: arquivo vazio"},
                {gravar("documento.pdf", acaso.left(3000)), danificado.arg("documento.pdf")},
                {pdf("sem folhas.pdf", 0), "sem folhas.pdf: PDF sem nenhuma página"},
                {gravar("baixado pela metade.pdf", escrito.left(escrito.size() / 2)),
                 danificado.arg("baixado pela metade.pdf")},
                {gravar("com senha.pdf", pdfProtegido(2, "com senha", "1234")),
                 "com senha.pdf: protegido por senha: abra-o e salve uma cópia sem senha"},
                {gravar("palavras de pagina.pdf", "%PDF-1.4\n" + acaso.left(2000) + "\n/Type /Page\n"),
                 danificado.arg("palavras de pagina.pdf")},
                {gravar("quarenta paginas.pdf", "%PDF-1.4\n<< /Type /Pages /Count 40 >>\n%%EOF\n"),
                 danificado.arg("quarenta paginas.pdf")},
                {gravar("cifrado.pdf", "%PDF-1.4\ntrailer << /Encrypt 5 0 R /Root 1 0 R >>\n%%EOF\n"),
                 danificado.arg("cifrado.pdf")},
                {gravar("arvore em ciclo.pdf", pdfComKidsAParte("arvore em ciclo")), travou.arg("arvore em ciclo.pdf")},
                {gravar("nome escapado.pdf", pdfComKidsEscapado("nome escapado")), travou.arg("nome escapado.pdf")},
                {gravar("cortada.png", png.left(png.size() / 2)), "cortada.png não é uma imagem que se possa abrir"},
                {gravar("meio baixada.jpg", jpg.left(jpg.size() * 2 / 3)),
                 "meio baixada.jpg não é uma imagem que se possa abrir"},
                {gravar("foto.webp", acaso), "foto.webp não é uma imagem que se possa abrir"},
                {gravar("so cabecalho.png", pngSoCabecalho()), "so cabecalho.png não é uma imagem que se possa abrir"},
                {gravar("bomba.png", bombaPng), "bomba.png não é uma imagem que se possa abrir"},
                {gravar("so cabecalho.jpg", jpegDeCabecalho(4000, 3000, 0)),
                 "so cabecalho.jpg não é uma imagem que se possa abrir"},
                {gravar("bomba.jpg", bombaJpeg), "bomba.jpg não é uma imagem que se possa abrir"}};
    }

    // Files every door refuses by what the file system says, reading no
    // byte of them: zz.pdf, a link to /dev/zero (read, it would never end),
    // and grande.pdf, a sparse file of 3 GB (read, it would hold the host
    // for seconds). In a subfolder when given.
    std::vector<SemDocumento> recusadosSemLer(const QString& subpasta = QString())
    {
        const QString prefixo = subpasta.isEmpty() ? QString() : subpasta + QLatin1Char('/');
        const QString zz = caminho(prefixo + "zz.pdf");
        QDir().mkpath(QFileInfo(zz).absolutePath());
        QFile::remove(zz); // a second call links it anew
        EXPECT_TRUE(QFile::link("/dev/zero", zz));
        return {{zz, "zz.pdf não pôde ser aberto: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"},
                {esparso(prefixo + "grande.pdf", qint64(3) << 30),
                 "grande.pdf tem mais de 12 MB — reduza a resolução ou separe as páginas"}};
    }

    // Every file a door refuses: those that hold no document, then those
    // refused by their metadata alone.
    std::vector<SemDocumento> recusados()
    {
        std::vector<SemDocumento> todos = semDocumento();
        for (SemDocumento& s : recusadosSemLer())
            todos.push_back(std::move(s));
        return todos;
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
    // long enough to be cut, with lines of a document's text on it.
    static QByteArray fotoSalva(const char* formato)
    {
        QImage imagem(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                imagem.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xff));
        {
            QPainter pintor(&imagem);
            QFont fonte(QStringLiteral("DejaVu Sans"));
            fonte.setPixelSize(11);
            pintor.setFont(fonte);
            pintor.setPen(Qt::black);
            for (int y = 16; y < 116; y += 14)
                pintor.drawText(6, y, QStringLiteral("RG 12.345.678 SSP/GO José"));
        }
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
