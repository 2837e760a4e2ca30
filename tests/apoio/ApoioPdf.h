#pragma once

// What the tests of the PDFs the module writes share: poppler's readers and
// qpdf judge the file, as a person's viewer and a registry office's system
// read it.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "ApoioFormatos.h"

namespace ApoioPdf {

// Whether poppler's readers and qpdf are all here; a test without them
// goes through FALTA_FERRAMENTA.
inline bool temLeitoresDePdf()
{
    for (const char* programa : {"pdfinfo", "pdftotext", "pdffonts", "pdfimages", "qpdf"})
        if (!ApoioFormatos::temPrograma(QLatin1String(programa)))
            return false;
    return true;
}

// The text pdftotext reads; with layout, the columns as they stand side by side.
inline QString textoDoPdf(const QString& caminho, bool layout = false)
{
    QStringList argumentos{caminho, QStringLiteral("-")};
    if (layout)
        argumentos.prepend(QStringLiteral("-layout"));
    return ApoioFormatos::rodar(QStringLiteral("pdftotext"), argumentos).saida;
}

// pdfinfo's report of the file.
inline QString infoDoPdf(const QString& caminho)
{
    return ApoioFormatos::rodar(QStringLiteral("pdfinfo"), {caminho}).saida;
}

// The text of each page, in order.
inline QStringList textoDasPaginas(const QString& caminho)
{
    QStringList paginas;
    const int total = ApoioFormatos::campoPdfinfo(infoDoPdf(caminho), QStringLiteral("Pages")).toInt();
    for (int p = 1; p <= total; ++p)
        paginas << ApoioFormatos::rodar(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                         QString::number(p), caminho, QStringLiteral("-")})
                       .saida;
    return paginas;
}

// What every PDF the module writes is: A4 pages, the title and creator it
// was given, every font carried in the file, and a structure qpdf finds
// sound.
inline void conferirPdf(const QString& caminho, const QString& titulo, const QString& criador)
{
    using ApoioFormatos::campoPdfinfo;
    const QString info = infoDoPdf(caminho);
    EXPECT_TRUE(campoPdfinfo(info, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Title")), titulo);
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Creator")), criador);

    const ApoioFormatos::Execucao qpdf =
        ApoioFormatos::rodar(QStringLiteral("qpdf"), {QStringLiteral("--check"), caminho});
    EXPECT_EQ(qpdf.codigo, 0) << qpdf.saida.toStdString();

    const QStringList fontes = ApoioFormatos::rodar(QStringLiteral("pdffonts"), {caminho})
                                   .saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    EXPECT_FALSE(fontes.isEmpty());
    for (const QString& fonte : fontes)
        EXPECT_TRUE(fonte.contains(QStringLiteral(" yes "))) << fonte.toStdString();
}

// How many images of largura × altura pixels pdfimages lists on the page
// (any page when 0); a mask is listed apart, as an "smask".
inline int imagensDoPdf(const QString& caminho, int largura, int altura, int pagina = 0)
{
    const QString lista = ApoioFormatos::rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), caminho}).saida;
    const QString numero = pagina > 0 ? QString::number(pagina) : QStringLiteral("\\d+");
    return int(lista.count(
        QRegularExpression(QStringLiteral("\\n +%1 +\\d+ +image +%2 +%3 ").arg(numero).arg(largura).arg(altura))));
}

} // namespace ApoioPdf
