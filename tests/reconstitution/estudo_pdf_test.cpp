#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <utility>

#include "ApoioArquivosTeste.h"
#include "ApoioEstudoDeAmostra.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioPdf.h"
#include "ApoioRegistrosDoCrea.h"
#include "reconstitution/ReconstituicaoEstudo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using ApoioFormatos::campoPdfinfo;
using namespace ApoioPdf;

// With ZELVAR_ESTUDO_SAIDA set the sample study is written into that folder,
// to be looked at page by page.
TEST(EstudoPdf, amostraPassaNosLeitoresDePdf)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = qEnvironmentVariable("ZELVAR_ESTUDO_SAIDA", pasta.path()) + QStringLiteral("/estudo.pdf");
    QString erro = QStringLiteral("intacto");
    ASSERT_TRUE(gerarEstudoPdf(pdf, estudoDeAmostra(), escritorioDoEstudo(), &erro));
    EXPECT_EQ(erro, QStringLiteral("intacto"));

    conferirPdf(pdf, QStringLiteral("Reconstituição da matrícula 23.456"), QStringLiteral("Quarvel Zelvar"));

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
    EXPECT_EQ(imagensDoPdf(pdf, 1600, 1100), 1);
}

// Where a page breaks, the heading or line carried to the next page is
// printed there alone: a reader finds each once, none hidden at the foot of
// the page before. Two studies break in two ways: the figure fills the first
// page and a heading goes over; a long list of notes runs over pages.
TEST(EstudoPdf, cadaTituloECadaLinhaUmaVezOndeAPaginaVira)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EstudoReconstituicao figura = estudoDeAmostra();
    figura.alertas.clear();
    for (int i = 1; i <= 4; ++i)
        figura.lances.push_back(
            lance(QStringLiteral("N 10 E"), 10, QStringLiteral("metros"), QStringLiteral("Vizinho %1").arg(i)));
    figura.resultado = reconstituir(figura.lances, figura.parametros, figura.levantamento, QPointF(0, 0));
    EstudoReconstituicao notas = estudoDeAmostra();
    notas.alertas.clear();
    for (int i = 1; i <= 150; ++i)
        notas.alertas << QStringLiteral("Observação %1 da leitura.").arg(i, 3, 10, QLatin1Char('0'));

    for (const EstudoReconstituicao& e : {figura, notas}) {
        const QString pdf = pasta.filePath(QStringLiteral("paginas.pdf"));
        ASSERT_TRUE(gerarEstudoPdf(pdf, e, escritorioDoEstudo()));
        const QString texto = textoDoPdf(pdf);
        QStringList linhas = {"1. Identificação",
                              "2. Descrição da matrícula, lance a lance",
                              "3. Parâmetros",
                              "4. Levantamento × matrícula reconstituída",
                              "5. Fechamento e áreas",
                              "6. Desvios por lance",
                              "7. Confrontantes",
                              "Na matrícula",
                              "No levantamento (Inserir Confrontantes)",
                              e.alertas.isEmpty() ? "8. Conclusão" : "9. Conclusão"};
        if (!e.alertas.isEmpty())
            linhas << QStringLiteral("8. Observações da leitura") << e.alertas;
        for (const QString& linha : linhas)
            EXPECT_EQ(texto.count(linha), 1) << e.alertas.size() << ": " << linha.toStdString();
    }
}

// However many courses, each page breaks where an office breaks it: every
// line on one page only (a course's row, a note, the conclusion), no
// heading at a page's foot with what it heads on the next, and a table
// that runs over a page opening the next with its header row.
TEST(EstudoPdf, paginasViramSemRepetirLinhaNemDeixarTituloSozinho)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // 49 courses break a note of the reading; 61, a course's row and the
    // conclusion.
    for (const int lances : {49, 61}) {
        SCOPED_TRACE(lances);
        const EstudoLongo longo = estudoLongo(lances);
        const QString pdf = pasta.filePath(QStringLiteral("estudo-%1.pdf").arg(lances));
        ASSERT_TRUE(gerarEstudoPdf(pdf, longo.estudo, escritorioDoEstudo()));
        const QStringList paginas = textoDasPaginas(pdf);
        EXPECT_EQ(palavrasForaDaConta(paginas, longo.vizinhos, 2), QStringList());
        EXPECT_EQ(palavrasForaDaConta(paginas, longo.demais, 1), QStringList());
        for (qsizetype p = 0; p < paginas.size(); ++p) {
            const QStringList linhas = linhasDaPagina(paginas[p]);
            ASSERT_FALSE(linhas.isEmpty()) << p + 1;
            EXPECT_FALSE(p + 1 < paginas.size() && ehTituloNumerado(linhas.last()))
                << p + 1 << ": " << linhas.last().toStdString();
            // A page that opens amid a table's rows opens with its header.
            EXPECT_FALSE(p > 0 && QRegularExpression(QStringLiteral("^L\\d+$")).match(linhas.first()).hasMatch())
                << p + 1 << ": " << linhas.first().toStdString();
        }
    }
}

// The courses whose row a page break cuts: a neighbour's words (words of
// its own, read first in the table, again in the list of neighbours) not
// first read on one page, as "L12: c12x1 p2, c12x9 p3".
QStringList lancesPartidos(const QStringList& paginas, const EstudoReconstituicao& estudo)
{
    QHash<QString, int> primeiraPagina;
    for (qsizetype p = paginas.size() - 1; p >= 0; --p)
        for (const QString& palavra : paginas[p].split(QRegularExpression(QStringLiteral("\\s+"))))
            primeiraPagina[palavra] = int(p + 1);
    QStringList partidos;
    for (size_t i = 0; i < estudo.lances.size(); ++i) {
        const QStringList palavras = estudo.lances[i].confrontante.split(QLatin1Char(' '));
        if (primeiraPagina.value(palavras.first()) == primeiraPagina.value(palavras.last()))
            continue;
        QStringList onde;
        for (const QString& palavra : palavras)
            onde << QStringLiteral("%1 p%2").arg(palavra).arg(primeiraPagina.value(palavra));
        partidos << QStringLiteral("L%1: ").arg(i + 1) + onde.join(QStringLiteral(", "));
    }
    return partidos;
}

// The sample study with as many courses as asked, course i bordering
// confrontante(i).
EstudoReconstituicao estudoDeLances(int lances, const std::function<QString(int)>& confrontante)
{
    EstudoReconstituicao e = estudoDeAmostra();
    e.lances.clear();
    for (int i = 1; i <= lances; ++i)
        e.lances.push_back(
            lance(QStringLiteral("N %1°30' E").arg(i % 90), 100 + i, QStringLiteral("metros"), confrontante(i)));
    e.resultado = reconstituir(e.lances, e.parametros, e.levantamento, QPointF(0, 0));
    return e;
}

// A study of as many courses as asked, each neighbour's name two lines of
// words of its own in the table.
EstudoReconstituicao estudoDeNomesLongos(int lances)
{
    return estudoDeLances(lances, [](int i) { return palavrasProprias(QStringLiteral("c%1x").arg(i), 12 + i % 5); });
}

// However many courses, a page break never cuts a course's row: a row the
// page's end would cut starts the next page whole, under the table's
// header, and the page before ends with the row before it.
TEST(EstudoPdf, linhaDoLanceNuncaPartidaEntrePaginas)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const int lances : {30, 60, 120}) {
        SCOPED_TRACE(lances);
        const EstudoReconstituicao estudo = estudoDeNomesLongos(lances);
        const QString pdf = pasta.filePath(QStringLiteral("estudo-%1.pdf").arg(lances));
        ASSERT_TRUE(gerarEstudoPdf(pdf, estudo, escritorioDoEstudo()));
        EXPECT_EQ(lancesPartidos(textoDasPaginas(pdf), estudo), QStringList());
        // A page that goes on with the courses (at every length the table
        // runs over a page) opens with the header and then a course's
        // number, not with the last lines of a name.
        const QStringList comColunas = textoDasPaginas(pdf, true);
        int continuacoes = 0;
        for (qsizetype p = 1; p < comColunas.size(); ++p) {
            const QStringList linhas = linhasDaPagina(comColunas[p]);
            if (linhas.size() < 2 || !linhas[0].startsWith(QStringLiteral("Lance Rumo na matrícula")))
                continue;
            ++continuacoes;
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^L\\d+ ")).match(linhas[1]).hasMatch())
                << p + 1 << ": " << linhas[1].toStdString();
        }
        EXPECT_GE(continuacoes, 1);
    }
}

// However many courses bring the study's end to a page's end, the
// signature stands whole on the page of the conclusion it signs: the line,
// the name and the registration under it, with the conclusion's last
// paragraph, never the line at a page's foot with the name on the next, nor
// the signature alone on a page.
TEST(EstudoPdf, assinaturaInteiraNaPaginaDoFimDaConclusao)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto curto = [](int i) { return QStringLiteral("Vizinho %1").arg(i); };
    // Left to break, 29 courses end a page with the signature line, 30 end it
    // with the conclusion, the signature alone on the next, as 60 do two
    // pages on; 84 carry the registration alone to the next page. The
    // conclusion is the model's paragraph, or one the engineer wrote in two.
    const std::pair<EstudoReconstituicao, QString> estudos[] = {
        {estudoDeLances(29, curto), QString()},
        {estudoDeLances(30, curto), QString()},
        {estudoDeLances(60, curto), QString()},
        {estudoDeLances(84, curto), QString()},
        {estudoDeNomesLongos(90),
         QStringLiteral("Primeiro parágrafo da conclusão.\nÚltimo parágrafo, o que se assina.")},
    };
    const QString assinatura = QStringLiteral("______________________________ Ana Paula Ribeiro CREA 123456/D-GO");
    for (const auto& [modelo, conclusao] : estudos) {
        EstudoReconstituicao estudo = modelo;
        estudo.conclusao = conclusao;
        SCOPED_TRACE(estudo.lances.size());
        const QString pdf = pasta.filePath(QStringLiteral("estudo.pdf"));
        ASSERT_TRUE(gerarEstudoPdf(pdf, estudo, escritorioDoEstudo()));
        QStringList paginas = textoDasPaginas(pdf);
        for (QString& pagina : paginas)
            pagina = pagina.simplified();
        const QStringList comOTraco = paginas.filter(QStringLiteral("______"));
        ASSERT_EQ(comOTraco.size(), 1);
        EXPECT_TRUE(comOTraco[0].contains(assinatura)) << comOTraco[0].right(300).toStdString();
        const QString impressa = conclusao.isEmpty() ? conclusaoModelo(estudo.parametros, estudo.resultado) : conclusao;
        const QString ultimoParagrafo = impressa.split(QLatin1Char('\n')).last();
        EXPECT_TRUE(comOTraco[0].contains(ultimoParagrafo + QLatin1Char(' ') + assinatura))
            << comOTraco[0].right(300).toStdString();
    }
}

// A conclusion of the sample study, as long as a case asks, and what its
// end does when left to break.
struct ConclusaoLonga
{
    int palavras;
    int porParagrafo;
    const char* soltaNaQuebra; // what the page's break did to the signature, the rule loosened
};

void PrintTo(const ConclusaoLonga& caso, std::ostream* saida)
{
    *saida << caso.palavras << " palavras, " << caso.porParagrafo << " por parágrafo";
}

class AssinaturaNaQuebra : public ::testing::TestWithParam<ConclusaoLonga>
{
};

// However long the conclusion, taller than a page and over one, two or
// three of its page breaks, the signature stands whole on the page of the
// conclusion's end: with the last paragraph when it is short, else with
// its last two lines.
TEST_P(AssinaturaNaQuebra, assinaturaInteiraComAsUltimasLinhasDaConclusao)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EstudoReconstituicao estudo = estudoDeAmostra();
    estudo.conclusao = conclusaoDePalavras(GetParam().palavras, GetParam().porParagrafo);
    const QString pdf = pasta.filePath(QStringLiteral("estudo.pdf"));
    ASSERT_TRUE(gerarEstudoPdf(pdf, estudo, escritorioDoEstudo()));
    EXPECT_EQ(fimSemAAssinatura(textoDasPaginas(pdf, true), estudo.conclusao), QString()) << GetParam().soltaNaQuebra;
}

// The lengths that bring the signature to the page's end that follows the
// conclusion's first, second and third (one line a paragraph, the
// conclusion starting on the second page) or second, third and fourth
// (paragraphs of about thirteen lines) page breaks.
const ConclusaoLonga kConclusoesLongas[] = {
    {456, 8, "o traço na página 3, o nome e o CREA na 4"},    {768, 8, "a assinatura sozinha na página 5"},
    {1072, 8, "o traço na página 5, o nome e o CREA na 6"},   {1530, 200, "a assinatura sozinha na página 4"},
    {2440, 200, "o traço na página 4, o nome e o CREA na 5"}, {3360, 200, "a assinatura sozinha na página 6"},
};

INSTANTIATE_TEST_SUITE_P(Comprimentos, AssinaturaNaQuebra, ::testing::ValuesIn(kConclusoesLongas),
                         [](const ::testing::TestParamInfo<ConclusaoLonga>& info) {
                             return QStringLiteral("palavras%1porParagrafo%2")
                                 .arg(info.param.palavras)
                                 .arg(info.param.porParagrafo)
                                 .toStdString();
                         });

// The deed's neighbours and the survey's are two lists, one after the other:
// no line of the page sets a name of one beside a name of the other, as a
// table's row would pair them.
TEST(EstudoPdf, confrontantesDaMatriculaEDoLevantamentoEmDuasListas)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EstudoReconstituicao e = estudoDeAmostra();
    const QString metros = QStringLiteral("metros");
    e.lances = {lance(QStringLiteral("N"), 1000, metros, QStringLiteral("Raimundo Nonato Ferreira")),
                lance(QStringLiteral("E"), 1000, metros, QStringLiteral("herdeiros de João Mendes")),
                lance(QStringLiteral("S"), 1000, metros, QStringLiteral("Raimundo Nonato Ferreira")),
                lance(QStringLiteral("W"), 1000, metros, QString())};
    e.resultado = reconstituir(e.lances, e.parametros, e.levantamento, QPointF(0, 0));
    e.confrontantes = {QStringLiteral("Sebastião Pereira de Almeida"), QStringLiteral("Raimundo Nonato Ferreira")};
    const QString pdf = pasta.filePath(QStringLiteral("confrontantes.pdf"));
    ASSERT_TRUE(gerarEstudoPdf(pdf, e, escritorioDoEstudo()));

    const QString texto = textoDoPdf(pdf, true);
    const qsizetype inicio = texto.indexOf(QStringLiteral("7. Confrontantes"));
    const qsizetype fim = texto.indexOf(QStringLiteral("8. Observações da leitura"));
    ASSERT_GE(inicio, 0);
    ASSERT_GT(fim, inicio);
    QStringList linhas;
    for (const QString& linha : texto.mid(inicio, fim - inicio).split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.simplified().remove(QStringLiteral("• "));
    EXPECT_EQ(linhas, (QStringList{"7. Confrontantes", "Na matrícula", "Raimundo Nonato Ferreira",
                                   "herdeiros de João Mendes", "No levantamento (Inserir Confrontantes)",
                                   "Sebastião Pereira de Almeida", "Raimundo Nonato Ferreira"}));
}

// The study signs with the registration as typed, at its head and under the
// signature line: a council the text names gets no "CREA" before it.
TEST(EstudoPdf, registroSaiComoDigitadoNoTopoENaAssinatura)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Escritorio escritorio = escritorioDoEstudo();
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        escritorio.crea = QString::fromUtf8(r.digitado);
        const QString pdf = pasta.filePath(QStringLiteral("crea.pdf"));
        ASSERT_TRUE(gerarEstudoPdf(pdf, estudoDeAmostra(), escritorio)) << r.digitado;
        const QString texto = textoDoPdf(pdf).simplified();
        const QString impresso = QString::fromUtf8(r.impresso);
        EXPECT_TRUE(texto.contains(QStringLiteral("Ana Paula Ribeiro · ") + impresso)) << r.digitado;
        EXPECT_TRUE(texto.contains(QStringLiteral("______________________________ Ana Paula Ribeiro ") + impresso))
            << r.digitado;
        EXPECT_EQ(texto.count(QStringLiteral("crea"), Qt::CaseInsensitive), 2 * creaNoImpresso(r)) << r.digitado;
    }
}

TEST(EstudoPdf, matriculaVaziaDeixaOTituloTerminadoEmBranco)
{
    if (!temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ausente");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    EstudoReconstituicao e = estudoDeAmostra();
    e.matricula.clear();
    const QString pdf = pasta.filePath(QStringLiteral("sem.pdf"));
    ASSERT_TRUE(gerarEstudoPdf(pdf, e, Escritorio()));
    EXPECT_EQ(campoPdfinfo(infoDoPdf(pdf), QStringLiteral("Title")), QStringLiteral("Reconstituição da matrícula "));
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
    const QByteArray antigo = lerBytes(pdf);
    ASSERT_TRUE(antigo.startsWith("%PDF-"));

    // The disk is full: no new file can grow past a few bytes.
    QString erro;
    {
        LimiteDeArquivo limite(512);
        EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), escritorioDoEstudo(), &erro));
    }
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF: o disco não aceitou todos os dados (disco cheio?)"));
    EXPECT_EQ(lerBytes(pdf), antigo);
}

TEST(EstudoPdf, pastaInexistenteFalhaComAMensagem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath(QStringLiteral("nao/existe/estudo.pdf"));
    QString erro;
    EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), Escritorio(), &erro));
    EXPECT_EQ(erro, QStringLiteral("não foi possível gravar o PDF: arquivo ou pasta inexistente (No such file or "
                                   "directory)"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(gerarEstudoPdf(pdf, estudoDeAmostra(), Escritorio())); // no error text asked for
}

} // namespace ZELVAR_ARQUIVO
} // namespace
