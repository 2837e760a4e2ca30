#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioPdf.h"
#include "ApoioPropostaDeAmostra.h"
#include "ApoioRegistrosDoCrea.h"
#include "budget/Proposta.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using ApoioFormatos::campoPdfinfo;
using namespace ApoioPdf;

// The sample proposal is also where the reference pages come from: with
// ZELVAR_PROPOSTA_SAIDA set, it is written into that folder
// (tests/budget/renderizar_proposta.sh).
TEST(PropostaPdf, amostraComLogoPassaNosLeitoresDePdf)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    const QString saida = qEnvironmentVariable("ZELVAR_PROPOSTA_SAIDA", temporaria.path());
    // A folder name that HTML and URLs both have to get right.
    const QString pastaLogo = temporaria.path() + QStringLiteral("/d'Ávila & Filhos");
    ASSERT_TRUE(QDir().mkpath(pastaLogo));
    Escritorio e = escritorioDeAmostra();
    e.logo = pastaLogo + QStringLiteral("/logo.png");
    ASSERT_TRUE(gravarLogoDeAmostra(e.logo));
    const Orcamento o = orcamentoDeAmostra();
    const Resultado r = calcular(o);

    const QString pdf = saida + QStringLiteral("/proposta.pdf");
    QString erro = QStringLiteral("intacto");
    ASSERT_TRUE(gerarPropostaPdf(pdf, o, r, e, &erro));
    EXPECT_EQ(erro, QStringLiteral("intacto"));

    conferirPdf(pdf, QStringLiteral("Proposta TF-2025/007"), QStringLiteral("Terra Firme Agrimensura"));
    EXPECT_EQ(campoPdfinfo(infoDoPdf(pdf), QStringLiteral("Pages")), QStringLiteral("2"));

    const QString texto = textoDoPdf(pdf, true);
    for (const QString& trecho :
         {QStringLiteral("Proposta Técnica e Comercial"), QStringLiteral("1. Identificação"),
          QStringLiteral("4. Características das divisas"), QStringLiteral("Cerca com marcos"),
          QStringLiteral("6. Investimento"), moeda(r.precoFinal), QStringLiteral("11. Aceite"),
          QStringLiteral("Contratante · Data: ____/____/______"), QStringLiteral("Terra Firme Agrimensura · contato@"),
          QStringLiteral("1/2"), QStringLiteral("2/2")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString();
    EXPECT_TRUE(moeda(r.precoFinal).startsWith(QStringLiteral("R$ ")));

    // The logo itself on the first page, at its own 240 x 240 pixels: a logo
    // that fails to load leaves Qt's small "missing image" icon instead.
    EXPECT_EQ(imagensDoPdf(pdf, 240, 240, 1), 1);
}

// The registration as a PDF reader reads it: once, on the responsible's
// line, as the engineer wrote it.
TEST(PropostaPdf, registroDoCreaSaiUmaVezComoDigitado)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const Orcamento o = orcamentoDeAmostra();
    const Resultado r = calcular(o);
    Escritorio e = escritorioDeAmostra();
    e.credenciamento = QStringLiteral("QZ7K");
    for (const RegistroDoCrea& c : kRegistrosDoCrea) {
        e.crea = QString::fromUtf8(c.digitado);
        const QString pdf = pasta.filePath(QStringLiteral("crea.pdf"));
        QString erro;
        ASSERT_TRUE(gerarPropostaPdf(pdf, o, r, e, &erro)) << erro.toStdString();
        const QString texto = textoDoPdf(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Ana Paula Ribeiro · Engenheira Agrimensora · %1 · Credenciado "
                                                  "INCRA QZ7K")
                                       .arg(QString::fromUtf8(c.impresso))))
            << c.digitado << "\n"
            << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("crea"), Qt::CaseInsensitive), creaNoImpresso(c)) << c.digitado;
    }
}

TEST(PropostaPdf, semNumeroNemEmpresaEComTresPaginas)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Orcamento o = orcamentoDeAmostra();
    o.numero.clear();
    QStringList linhas;
    for (int i = 1; i <= 110; ++i)
        linhas << QStringLiteral("Vértice M-%1 a implantar na divisa").arg(i);
    o.escopo = linhas.join(QLatin1Char('\n'));
    Escritorio e;
    e.rodapeQuarvel = true;

    const QString pdf = pasta.path() + QStringLiteral("/longa.pdf");
    ASSERT_TRUE(gerarPropostaPdf(pdf, o, calcular(o), e));
    const QString info = infoDoPdf(pdf);
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Title")).trimmed(), QStringLiteral("Proposta"));
    EXPECT_EQ(campoPdfinfo(info, QStringLiteral("Creator")), QStringLiteral("Quarvel"));
    const QString texto = textoDoPdf(pdf, true);
    EXPECT_TRUE(texto.contains(QStringLiteral("Proposta nº orc-amostra")));
    EXPECT_EQ(texto.count(QStringLiteral("Orçamento elaborado com Quarvel")), 3);
    for (const char* pagina : {"1/3", "2/3", "3/3"})
        EXPECT_TRUE(texto.contains(QLatin1String(pagina))) << pagina;
    EXPECT_TRUE(texto.contains(QStringLiteral("Vértice M-110")));
}

// Where a page breaks, the line carried to the next page is printed there
// alone: a reader finds each line once, none hidden at the foot of the page
// before.
TEST(PropostaPdf, cadaLinhaUmaVezOndeAPaginaVira)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Orcamento o = orcamentoDeAmostra();
    QStringList linhas;
    for (int i = 1; i <= 110; ++i)
        linhas << QStringLiteral("Vértice M-%1 a implantar na divisa.").arg(i, 3, 10, QLatin1Char('0'));
    o.escopo = linhas.join(QLatin1Char('\n'));
    const QString pdf = pasta.filePath(QStringLiteral("longa.pdf"));
    ASSERT_TRUE(gerarPropostaPdf(pdf, o, calcular(o), Escritorio()));
    EXPECT_EQ(campoPdfinfo(infoDoPdf(pdf), QStringLiteral("Pages")), QStringLiteral("3"));
    const QString texto = textoDoPdf(pdf);
    for (const QString& linha : linhas)
        EXPECT_EQ(texto.count(linha), 1) << linha.toStdString();
    for (const QString& titulo :
         {QStringLiteral("Identificação"), QStringLiteral("Escopo"), QStringLiteral("Investimento")})
        EXPECT_EQ(texto.count(titulo), 1) << titulo.toStdString();
}

// However long the scope, each page breaks where an office breaks it:
// every line on one page only (the object's paragraph, a scope item, the
// notes), no heading at a page's foot with what it heads on the next, and
// the price box, its amount and the amount in words, on one page.
TEST(PropostaPdf, paginasViramSemRepetirLinhaNemPartirOValor)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const Escritorio e = escritorioDeAmostra();
    // The footer, which every page ends with.
    const QRegularExpression rodape(QStringLiteral("^\\d+/\\d+$|^Terra Firme Agrimensura · contato@"));
    // One scope item breaks the notes' paragraph; nine leave a heading at
    // a page's foot; thirty break the price box.
    for (const int itens : {1, 9, 30}) {
        SCOPED_TRACE(itens);
        Orcamento o = orcamentoDeAmostra();
        o.objeto = palavrasProprias(QStringLiteral("o"), 80);
        QStringList escopo;
        for (int i = 1; i <= itens; ++i)
            escopo << palavrasProprias(QStringLiteral("e%1x").arg(i), 30);
        o.escopo = escopo.join(QLatin1Char('\n'));
        o.observacoes = palavrasProprias(QStringLiteral("n"), 120);
        const Resultado r = calcular(o);
        const QString pdf = pasta.filePath(QStringLiteral("proposta-%1.pdf").arg(itens));
        ASSERT_TRUE(gerarPropostaPdf(pdf, o, r, e));
        const QStringList paginas = textoDasPaginas(pdf);
        const QString textos =
            QStringList{o.objeto, escopo.join(QLatin1Char(' ')), o.observacoes}.join(QLatin1Char(' '));
        EXPECT_EQ(palavrasForaDaConta(paginas, textos, 1), QStringList());
        for (qsizetype p = 0; p + 1 < paginas.size(); ++p) {
            QStringList corpo;
            for (const QString& linha : linhasDaPagina(paginas[p]))
                if (!rodape.match(linha).hasMatch())
                    corpo << linha;
            ASSERT_FALSE(corpo.isEmpty()) << p + 1;
            EXPECT_FALSE(ehTituloNumerado(corpo.last())) << p + 1 << ": " << corpo.last().toStdString();
        }
        const QStringList comValor = paginas.filter(QStringLiteral("Valor total dos serviços"));
        ASSERT_EQ(comValor.size(), 1);
        EXPECT_TRUE(comValor[0].contains(moeda(r.precoFinal)));
        EXPECT_TRUE(comValor[0].simplified().contains(QStringLiteral("(%1)").arg(porExtenso(r.precoFinal))));
    }
}

// The rows of the proposal's tables, each as the texts of its cells: the
// identification, the boundaries, the price box and the signatures.
std::vector<QStringList> linhasDasTabelas(const Orcamento& o, const Resultado& r, const Escritorio& e)
{
    std::vector<QStringList> linhas = {{QStringLiteral("Cliente"), o.cliente},
                                       {QStringLiteral("Imóvel"), o.imovel},
                                       {QStringLiteral("Município / UF"), o.municipio + QStringLiteral(" / ") + o.uf},
                                       {QStringLiteral("Valor total dos serviços"),
                                        QStringLiteral("(%1)").arg(porExtenso(r.precoFinal)), moeda(r.precoFinal)},
                                       {e.responsavel, QStringLiteral("Responsável técnico"), o.cliente,
                                        QStringLiteral("Contratante · Data: ____/____/______")}};
    for (const QStringList& divisa : divisasDaProposta(o))
        linhas.push_back(divisa);
    return linhas;
}

// The rows no page holds whole, every cell's text read on it.
QStringList linhasPartidas(const QStringList& paginas, const std::vector<QStringList>& linhas)
{
    QStringList lidas;
    for (const QString& pagina : paginas)
        lidas << pagina.simplified();
    QStringList partidas;
    for (const QStringList& linha : linhas) {
        const bool inteira = std::any_of(lidas.begin(), lidas.end(), [&](const QString& pagina) {
            return std::all_of(linha.begin(), linha.end(),
                               [&](const QString& texto) { return pagina.contains(texto.simplified()); });
        });
        if (!inteira)
            partidas << linha.join(QStringLiteral(" | "));
    }
    return partidas;
}

// However long the scope and the client's name, no page break cuts a row of
// the proposal's tables: each row, and the price box and the signatures
// whole, is read on one page.
TEST(PropostaPdf, nenhumaLinhaDeTabelaPartidaDeUmASetentaItens)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const Escritorio e = escritorioDeAmostra();
    for (int itens = 1; itens <= 70; ++itens) {
        SCOPED_TRACE(itens);
        Orcamento o = orcamentoDeAmostra();
        if (itens % 2 == 0)
            o.cliente = QStringLiteral("Espólio de Sebastião Ferreira de Souza Neto e herdeiros de Maria Aparecida "
                                       "da Conceição e outros");
        QStringList escopo;
        for (int i = 1; i <= itens; ++i)
            escopo << (i % 4 == 0 ? QStringLiteral("Implantação de marcos de concreto nos vértices da divisa %1, "
                                                   "com a anuência dos confrontantes e o registro fotográfico")
                                        .arg(i)
                                  : QStringLiteral("Levantamento da divisa %1 com receptor GNSS").arg(i));
        o.escopo = escopo.join(QLatin1Char('\n'));
        const Resultado r = calcular(o);
        const QString pdf = pasta.filePath(QStringLiteral("proposta-%1.pdf").arg(itens));
        ASSERT_TRUE(gerarPropostaPdf(pdf, o, r, e));
        EXPECT_EQ(linhasPartidas(textoDasPaginas(pdf), linhasDasTabelas(o, r, e)), QStringList());
    }
}

TEST(PropostaPdf, pastaInexistenteFalhaSemDeixarArquivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.path() + QStringLiteral("/nao/existe/proposta.pdf");
    const Orcamento o = orcamentoDeAmostra();
    QString erro;
    EXPECT_FALSE(gerarPropostaPdf(caminho, o, calcular(o), escritorioDeAmostra(), &erro));
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF: arquivo ou pasta inexistente (No such file or "
                                   "directory)"));
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(gerarPropostaPdf(caminho, o, calcular(o), escritorioDeAmostra())); // no error text wanted
}

// A file that opens but takes no bytes, as on a full disk: the file is
// there, the PDF is not.
TEST(PropostaPdf, arquivoCriadoMasIncompletoEhFalha)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        FALTA_FERRAMENTA("/dev/full ausente");
    const Orcamento o = orcamentoDeAmostra();
    QString erro;
    EXPECT_FALSE(gerarPropostaPdf(QStringLiteral("/dev/full"), o, calcular(o), escritorioDeAmostra(), &erro));
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF: o disco não aceitou todos os dados (disco cheio?)"));
}

// However long the text before it, the acceptance keeps its signatures: the
// page with the signature lines holds the acceptance's title and paragraph,
// so no page holds the signature lines alone.
TEST(PropostaPdf, assinaturasNuncaSozinhasNumaPagina)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    const Escritorio e = escritorioDeAmostra();
    // From the sample as it is to a page's worth of observations more.
    for (int linhas = 0; linhas <= 60; ++linhas) {
        SCOPED_TRACE(linhas);
        Orcamento o = orcamentoDeAmostra();
        for (int i = 0; i < linhas; ++i)
            o.observacoes += QStringLiteral("\nObservação %1.").arg(i + 1);
        const QString pdf = temporaria.filePath(QStringLiteral("proposta-%1.pdf").arg(linhas));
        QString erro;
        ASSERT_TRUE(gerarPropostaPdf(pdf, o, calcular(o), e, &erro)) << erro.toStdString();
        const QStringList paginas = textoDasPaginas(pdf);
        const QStringList comAssinaturas = paginas.filter(QStringLiteral("Contratante · Data"));
        ASSERT_EQ(comAssinaturas.size(), 1);
        EXPECT_TRUE(comAssinaturas[0].contains(QStringLiteral("Aceite")));
        EXPECT_TRUE(comAssinaturas[0].contains(QStringLiteral("De acordo com as condições desta proposta.")));
        EXPECT_TRUE(comAssinaturas[0].contains(e.responsavel));
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
