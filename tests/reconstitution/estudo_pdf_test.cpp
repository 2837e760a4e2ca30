#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ApoioArquivosTeste.h"
#include "ApoioEstudoDeAmostra.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "reconstitution/ReconstituicaoEstudo.h"

using namespace Zelvar;
using ApoioFormatos::campoPdfinfo;
using ApoioFormatos::rodar;
using ApoioFormatos::temPrograma;

namespace {

bool temPoppler()
{
    for (const char* p : {"pdfinfo", "pdftotext", "pdfimages", "qpdf"})
        if (!temPrograma(QLatin1String(p)))
            return false;
    return true;
}

QString textoDoPdf(const QString& caminho)
{
    return rodar(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")}).saida;
}

QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// With ZELVAR_ESTUDO_SAIDA set the sample study is written into that folder,
// to be looked at page by page.
TEST(EstudoPdf, amostraPassaNosLeitoresDePdf)
{
    if (!temPoppler())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = qEnvironmentVariable("ZELVAR_ESTUDO_SAIDA", pasta.path()) + QStringLiteral("/estudo.pdf");
    QString erro = QStringLiteral("intacto");
    ASSERT_TRUE(gerarEstudoPdf(pdf, estudoDeAmostra(), escritorioDoEstudo(), &erro));
    EXPECT_EQ(erro, QStringLiteral("intacto"));

    const QString info = rodar(QStringLiteral("pdfinfo"), {pdf}).saida;
    EXPECT_TRUE(campoPdfinfo(info, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Title")), QStringLiteral("Reconstituição da matrícula 23.456"));
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Creator")), QStringLiteral("Quarvel Zelvar"));

    const ApoioFormatos::Execucao qpdf = rodar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(qpdf.codigo, 0) << qpdf.saida.toStdString();

    // Every heading, numbered one after the other, in this order.
    const QString texto = textoDoPdf(pdf);
    const QStringList titulos = {"1. Identificação",      "2. Descrição da matrícula, lance a lance",
                                 "3. Parâmetros",         "4. Levantamento × matrícula reconstituída",
                                 "5. Fechamento e áreas", "6. Desvios por lance",
                                 "7. Confrontantes",      "8. Observações da leitura",
                                 "9. Conclusão"};
    qsizetype anterior = -1;
    for (const QString& t : titulos) {
        const qsizetype aqui = texto.indexOf(t);
        EXPECT_GT(aqui, anterior) << t.toStdString();
        anterior = aqui;
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("10. ")));
    // Brazilian numbers, and the names as typed, "&" and "<" literal.
    for (const QString& trecho :
         {QStringLiteral("4.000,00 m"), QStringLiteral("100,0000 ha"), QStringLiteral("98,5000 ha"),
          QStringLiteral("454,55 braças × 2,20 m = 1.000,00 m"), QStringLiteral("-0,50°"),
          QStringLiteral("Córrego Fundo & Filhos"), QStringLiteral("Maria <Ltda>"),
          QStringLiteral("Terra Firme & Agrimensura"), QStringLiteral("Sítio Três Irmãos"),
          QStringLiteral("Ponto inicial na matrícula: marco da porteira")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("&amp;")));
    EXPECT_FALSE(texto.contains(QStringLiteral("&lt;")));

    // The figure made it in: one image (with its mask, or not), 1600 x 1100.
    const QString imagens = rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).saida;
    EXPECT_EQ(imagens.count(QRegularExpression(QStringLiteral("\\n +\\d+ +\\d+ +image +1600 +1100 "))), 1)
        << imagens.toStdString();
}

TEST(EstudoPdf, matriculaVaziaDeixaOTituloTerminadoEmBranco)
{
    if (!temPoppler())
        FALTA_FERRAMENTA("poppler-utils ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EstudoReconstituicao e = estudoDeAmostra();
    e.matricula.clear();
    const QString pdf = pasta.filePath(QStringLiteral("sem.pdf"));
    ASSERT_TRUE(gerarEstudoPdf(pdf, e, Escritorio()));
    const QString info = rodar(QStringLiteral("pdfinfo"), {pdf}).saida;
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Title")), QStringLiteral("Reconstituição da matrícula "));
    EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("Estudo técnico")));
}

// A file already at the path is no proof of a study written: when the new
// one cannot be written the writer says so and the old file stays whole.
TEST(EstudoPdf, arquivoAntigoNaoContaComoGravado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath(QStringLiteral("estudo.pdf"));
    ASSERT_TRUE(gerarEstudoPdf(pdf, estudoDeAmostra(), Escritorio()));
    const QByteArray antigo = bytesDe(pdf);
    ASSERT_TRUE(antigo.startsWith("%PDF-"));

    // The disk is full: no new file can grow past a few bytes.
    QString erro;
    {
        LimiteDeArquivo limite(512);
        EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), escritorioDoEstudo(), &erro));
    }
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF"));
    EXPECT_EQ(bytesDe(pdf), antigo);
}

TEST(EstudoPdf, pastaInexistenteFalhaComAMensagem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath(QStringLiteral("nao/existe/estudo.pdf"));
    QString erro;
    EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), Escritorio(), &erro));
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), Escritorio())); // no error text asked for
}
