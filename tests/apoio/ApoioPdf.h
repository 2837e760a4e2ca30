#pragma once

// What the tests of the PDFs the module writes share: poppler's readers and
// qpdf judge the file, as a person's viewer and a registry office's system
// read it.

#include <QHash>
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

// The text of each page, in order; with layout, each line as it stands
// across the page, the columns side by side, so a page's last line is the
// one printed lowest. One reading of the whole file: pdftotext ends each
// page with a form feed.
inline QStringList textoDasPaginas(const QString& caminho, bool layout = false)
{
    QStringList paginas = textoDoPdf(caminho, layout).split(QLatin1Char('\f'));
    paginas.removeLast(); // what follows the last page's form feed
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

// A text of words of its own, "<prefixo>1 <prefixo>2 …": in a document
// of such texts, a word read twice is a line printed twice.
inline QString palavrasProprias(const QString& prefixo, int quantas)
{
    QStringList palavras;
    for (int i = 1; i <= quantas; ++i)
        palavras << prefixo + QString::number(i);
    return palavras.join(QLatin1Char(' '));
}

// The words of texto that the pages do not hold exactly vezes times, each
// with how many times they hold it.
inline QStringList palavrasForaDaConta(const QStringList& paginas, const QString& texto, int vezes)
{
    QHash<QString, int> contagem;
    for (const QString& palavra : paginas.join(QLatin1Char('\n')).split(QRegularExpression(QStringLiteral("\\s+"))))
        ++contagem[palavra];
    QStringList fora;
    for (const QString& palavra : texto.split(QLatin1Char(' ')))
        if (contagem.value(palavra) != vezes)
            fora << QStringLiteral("%1 ×%2").arg(palavra).arg(contagem.value(palavra));
    return fora;
}

// The lines of a page as pdftotext reads it, blank ones dropped.
inline QStringList linhasDaPagina(const QString& pagina)
{
    QStringList linhas;
    for (const QString& linha : pagina.split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.trimmed();
    return linhas;
}

// Whether a line is a numbered section heading, "4. Características das divisas".
inline bool ehTituloNumerado(const QString& linha)
{
    static const QRegularExpression titulo(QStringLiteral("^\\d+\\. \\p{Lu}"));
    return titulo.match(linha).hasMatch();
}

} // namespace ApoioPdf
