#include "budget/Proposta.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <map>

#include "formats/DocxSimples.h"
#include "formats/Falha.h"
#include "formats/GravacaoAoLado.h"
#include "formats/Paginacao.h"
#include "formats/Pdf.h"
#include "records/Textos.h"

namespace Zelvar {
namespace {

const QString kCorPadrao = QStringLiteral("#1f4e3d");
const QString kPonto = QStringLiteral(" · ");

// Outside text for the HTML: the characters XML forbids dropped, then "&",
// "<", ">" and the double quote as entities.
QString esc(const QString& texto)
{
    return DocxSimples::removerProibidosXml(texto).toHtmlEscaped();
}

// "#rrggbb" in lower case; any text Qt cannot read as a colour gives the
// office green.
QString corDaProposta(const Escritorio& e)
{
    const QColor cor = QColor::fromString(e.cor);
    return cor.isValid() ? cor.name().toLower() : kCorPadrao;
}

// The lines of a multi-line field, trimmed, blank ones dropped.
QStringList itens(const QString& texto)
{
    QStringList resultado;
    for (const QString& parte : texto.split(QLatin1Char('\n'))) {
        const QString linha = parte.trimmed();
        if (!linha.isEmpty())
            resultado.append(linha);
    }
    return resultado;
}

// Under the office's name in the header band: document number, address and
// contacts, each only when it says something.
QStringList linhasDoCabecalho(const Escritorio& e)
{
    QStringList linhas;
    for (const QString& candidata : {e.documento, juntarPreenchidos({e.endereco, e.cidadeUf}, kPonto), contato(e)}) {
        const QString linha = candidata.trimmed();
        if (!linha.isEmpty())
            linhas.append(linha);
    }
    return linhas;
}

QString subtitulo(const Orcamento& o)
{
    return o.tipo.subtitulo.isEmpty() ? o.tipo.nome : o.tipo.subtitulo;
}

QString numeroDaProposta(const Orcamento& o)
{
    return o.numero.isEmpty() ? o.id : o.numero;
}

QString emitidaEm(const Orcamento& o)
{
    return o.data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString validaAte(const Orcamento& o)
{
    return o.data.addDays(o.validadeDias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The rows of the identification table that have a value: label, value.
std::vector<std::pair<QString, QString>> identificacao(const Orcamento& o)
{
    const double perimetro = o.perimetro();
    const std::pair<QString, QString> candidatas[] = {
        {QStringLiteral("Cliente"), o.cliente},
        {QStringLiteral("Imóvel"), o.imovel},
        {QStringLiteral("Município / UF"), o.uf.isEmpty() ? o.municipio : o.municipio + QStringLiteral(" / ") + o.uf},
        {QStringLiteral("Área aproximada"), o.areaHa > 0 ? numero(o.areaHa, 2) + QStringLiteral(" ha") : QString()},
        {QStringLiteral("Perímetro aproximado"),
         perimetro > 0 ? numero(perimetro / 1000, 2) + QStringLiteral(" km") : QString()},
    };
    std::vector<std::pair<QString, QString>> linhas;
    for (const auto& c : candidatas)
        if (!c.second.trimmed().isEmpty())
            linhas.push_back(c);
    return linhas;
}

QString textoRodape(const Escritorio& e)
{
    if (e.rodapeQuarvel)
        return QStringLiteral("Orçamento elaborado com Quarvel");
    return juntarPreenchidos({e.empresa, e.email}, kPonto);
}

const QString kAceite = QStringLiteral("De acordo com as condições desta proposta.");
const QString kContratante = QStringLiteral("Contratante · Data: ____/____/______");

// The sections both writers follow, in their order; each is written only
// when it has something to say, and numbered as it is written.
enum class Secao {
    Identificacao,
    Objeto,
    Escopo,
    Divisas,
    Prazo,
    Investimento,
    Pagamento,
    NaoIncluso,
    Observacoes,
    Responsavel,
    Aceite
};

std::vector<std::pair<Secao, QString>> secoes(const Orcamento& o, const Escritorio& e)
{
    std::vector<std::pair<Secao, QString>> lista;
    auto se = [&lista](bool condicao, Secao s, const char* titulo) {
        if (condicao)
            lista.emplace_back(s, QString::fromUtf8(titulo));
    };
    se(true, Secao::Identificacao, "Identificação");
    se(!o.objeto.trimmed().isEmpty(), Secao::Objeto, "Objeto");
    se(!itens(o.escopo).isEmpty(), Secao::Escopo, "Escopo");
    se(e.mostrarDivisas && !o.trechos.empty(), Secao::Divisas, "Características das divisas");
    se(!o.prazo.trimmed().isEmpty(), Secao::Prazo, "Prazo");
    se(true, Secao::Investimento, "Investimento");
    se(!itens(o.pagamento).isEmpty(), Secao::Pagamento, "Condições de pagamento");
    se(!itens(o.naoIncluso).isEmpty(), Secao::NaoIncluso, "Não incluso");
    se(!o.observacoes.trimmed().isEmpty(), Secao::Observacoes, "Observações");
    se(!responsavelLinha(e).isEmpty(), Secao::Responsavel, "Responsável técnico");
    se(e.mostrarAceite, Secao::Aceite, "Aceite");
    return lista;
}

// ---- HTML ----

QString paragrafoHtml(const QString& texto)
{
    return QStringLiteral("<p style='margin-top:0;'>") + esc(texto).replace(QLatin1Char('\n'), QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

QString listaHtml(const QString& texto)
{
    QString html = QStringLiteral("<ul style='margin-top:0; margin-bottom:0;'>");
    for (const QString& item : itens(texto))
        html += QStringLiteral("<li>") + esc(item) + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

// A local file as a file:/// URL inside a single-quoted attribute. The URL
// form encodes blanks and accents but leaves the apostrophe, which would end
// the attribute, and the ampersand, which Qt's rich text keeps as "&amp;"
// inside the URL; both are percent-encoded, so the URL needs no entity.
QString urlDoLogo(const QString& caminho)
{
    QString url = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toEncoded());
    url.replace(QLatin1Char('\''), QStringLiteral("%27"));
    url.replace(QLatin1Char('&'), QStringLiteral("%26"));
    return esc(url);
}

QString cabecalhoHtml(const Escritorio& e, const QString& cor)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='10' style='background-color:%1;'><tr>")
            .arg(cor);
    if (!e.logo.isEmpty() && QFile::exists(e.logo))
        html += QStringLiteral("<td width='70' valign='middle'><img src='%1' height='56'></td>").arg(urlDoLogo(e.logo));
    html += QStringLiteral("<td align='right' valign='middle' style='color:#ffffff; font-size:8.5pt;'>"
                           "<span style='font-size:11pt; font-weight:bold;'>%1</span>")
                .arg(esc(e.empresa));
    for (const QString& linha : linhasDoCabecalho(e))
        html += QStringLiteral("<br>") + esc(linha);
    return html + QStringLiteral("</td></tr></table>");
}

QString identificacaoHtml(const Orcamento& o)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse:collapse;'>");
    for (const auto& [rotulo, valor] : identificacao(o))
        html += QStringLiteral("<tr><td width='32%' style='background-color:#f3f6f4; border:1px solid #d0d0d0;'>%1</td>"
                               "<td style='border:1px solid #d0d0d0;'>%2</td></tr>")
                    .arg(esc(rotulo), esc(valor));
    return html + QStringLiteral("</table>");
}

QString divisasHtml(const Orcamento& o, const QString& cor)
{
    QString html =
        QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-collapse:collapse;'><tr>");
    for (const char* titulo : {"Divisa", "Extensão", "Confrontação"})
        html += QStringLiteral(
                    "<th align='left' style='background-color:#e9efeb; color:%1; border:1px solid #d0d0d0;'>%2</th>")
                    .arg(cor, QString::fromUtf8(titulo));
    html += QStringLiteral("</tr>");
    for (const QStringList& linha : divisasDaProposta(o))
        html += QStringLiteral("<tr><td style='border:1px solid #d0d0d0;'>%1</td>"
                               "<td align='right' style='border:1px solid #d0d0d0;'>%2</td>"
                               "<td style='border:1px solid #d0d0d0;'>%3</td></tr>")
                    .arg(esc(linha[0]), esc(linha[1]), esc(linha[2]));
    return html + QStringLiteral("</table>");
}

QString investimentoHtml(const Resultado& r, const Escritorio& e, const QString& cor)
{
    const QString extenso = e.valorExtenso
                                ? QStringLiteral("<br><span style='font-size:8.5pt; color:#555555;'>(%1)</span>")
                                      .arg(esc(porExtenso(r.precoFinal)))
                                : QString();
    return QStringLiteral("<table width='100%' border='1.5' cellspacing='0' cellpadding='0' "
                          "style='border-color:%1; border-style:solid;'><tr><td>"
                          "<table width='100%' cellspacing='0' cellpadding='10' style='background-color:#f3f6f4;'>"
                          "<tr><td>Valor total dos serviços%2</td>"
                          "<td align='right' style='font-size:16pt; font-weight:bold; color:%1;'>%3</td></tr>"
                          "</table></td></tr></table>")
        .arg(cor, extenso, esc(moeda(r.precoFinal)));
}

QString assinaturasHtml(const Orcamento& o, const Escritorio& e)
{
    return QStringLiteral(
               "<table width='100%' cellspacing='18' cellpadding='4' style='margin-top:26px; font-size:8.5pt;'>"
               "<tr><td width='50%' align='center' style='border-top:1px solid #444444;'>%1<br>"
               "Responsável técnico</td>"
               "<td width='50%' align='center' style='border-top:1px solid #444444;'>%2<br>%3</td>"
               "</tr></table>")
        .arg(esc(e.responsavel), esc(o.cliente), kContratante);
}

QString conteudoHtml(Secao s, const Orcamento& o, const Resultado& r, const Escritorio& e, const QString& cor)
{
    switch (s) {
    case Secao::Identificacao:
        return identificacaoHtml(o);
    case Secao::Objeto:
        return paragrafoHtml(o.objeto.trimmed());
    case Secao::Escopo:
        return listaHtml(o.escopo);
    case Secao::Divisas:
        return divisasHtml(o, cor);
    case Secao::Prazo:
        return paragrafoHtml(o.prazo.trimmed());
    case Secao::Investimento:
        return investimentoHtml(r, e, cor);
    case Secao::Pagamento:
        return listaHtml(o.pagamento);
    case Secao::NaoIncluso:
        return listaHtml(o.naoIncluso);
    case Secao::Observacoes:
        return paragrafoHtml(o.observacoes.trimmed());
    case Secao::Responsavel:
        return paragrafoHtml(responsavelLinha(e));
    case Secao::Aceite:
        return paragrafoHtml(kAceite) + assinaturasHtml(o, e);
    }
    return QString();
}

// ---- PDF ----

// Paints the pages of the laid-out proposal and the footer of each. False
// when the painter could not start, a page could not be added or the
// painting did not end cleanly.
bool pintarPaginas(QPdfWriter& pdf, QTextDocument& doc, const Escritorio& e)
{
    const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double largura = area.right() - area.left() + 1;
    const double altura = area.bottom() - area.top() + 1;
    const double rodape = 0.3 * pdf.resolution();
    const double alturaUtil = altura - rodape;
    doc.setPageSize(QSizeF(largura, alturaUtil));
    // The acceptance is the last section, kept whole on one page when a page
    // can hold it, so that the signatures never stand alone under a page break.
    paginarComoImpresso(doc, tituloNumerado(doc, QStringLiteral("Aceite")));
    const int paginas = doc.pageCount();

    QPainter pintor;
    if (!pintor.begin(&pdf))
        return false;
    bool ok = true;
    QFont fonteRodape(QStringLiteral("Arial"));
    fonteRodape.setPointSizeF(7);
    for (int i = 0; i < paginas && ok; ++i) {
        if (i > 0)
            ok = pdf.newPage();
        pintarPaginaDoDocumento(pintor, doc, i);

        pintor.save();
        pintor.setFont(fonteRodape);
        const double y0 = altura - 0.55 * rodape;
        pintor.setPen(QPen(QColor(210, 210, 210), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pintor.drawLine(QPointF(0, y0 - 0.25 * rodape), QPointF(largura, y0 - 0.25 * rodape));
        pintor.setPen(QColor(136, 136, 136));
        pintor.drawText(QRectF(0, y0, 0.8 * largura, 0.5 * rodape), Qt::AlignLeft | Qt::AlignVCenter, textoRodape(e));
        pintor.drawText(QRectF(0, y0, largura, 0.5 * rodape), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("%1/%2").arg(i + 1).arg(paginas));
        pintor.restore();
    }
    return pintor.end() && ok;
}

// ---- DOCX ----
//
// The proposal's layout in DocxSimples' vocabulary. Every run sets its size
// for complex scripts too, and every table is as wide as the text column and
// keeps the column widths it is given (they add up to 9,354, the column of
// the page below).

// A4 with 1.8 cm at the top and 2 cm at the other margins; header and footer
// 1 cm from the edge.
DocxSimples::Pagina paginaDaProposta()
{
    DocxSimples::Pagina pagina;
    pagina.topo = 1021;
    pagina.direita = pagina.base = pagina.esquerda = 1134;
    pagina.cabecalho = pagina.rodape = 567;
    return pagina;
}

QString run(const QString& texto, int tamanho, bool negrito, const QString& cor)
{
    DocxSimples::FormatoTexto formato;
    formato.tamanho = tamanho;
    formato.negrito = negrito;
    formato.cor = cor;
    formato.tamanhoComplexo = true;
    return DocxSimples::run(texto, formato);
}

// With comOProximo the paragraph stays on the page of the one after it.
QString p(const QString& conteudo, const QString& alinhamento, int depois, bool comOProximo = false)
{
    DocxSimples::FormatoParagrafo formato;
    formato.antes = 0;
    formato.depois = depois;
    formato.alinhamento = alinhamento;
    formato.manterComOProximo = comOProximo;
    return DocxSimples::paragrafo(conteudo, formato);
}

QString cel(const QString& conteudo, int largura, const QString& fundo, const QString& vertical,
            const DocxSimples::Bordas& bordas = {})
{
    DocxSimples::FormatoCelula formato;
    formato.largura = largura;
    formato.bordas = bordas;
    formato.fundo = fundo;
    formato.alinhamentoVertical = vertical;
    return DocxSimples::celula(conteudo, formato);
}

// Every row of the proposal is a few lines that read as one thing (a label
// and its value, a boundary, the price, the two signatures): a row moves
// whole to the next page rather than leave half of itself behind. A
// heading row is repeated on every page its table reaches.
QString linhaDeTabela(const QString& celulas, int altura = -1, bool cabecalho = false)
{
    DocxSimples::FormatoLinha formato;
    formato.altura = altura;
    formato.naoDividir = true;
    formato.cabecalho = cabecalho;
    return DocxSimples::linhaTabela(celulas, formato);
}

QString tabela(const QString& linhas, const std::vector<int>& larguras, const DocxSimples::Bordas& bordas)
{
    DocxSimples::FormatoTabela formato;
    formato.bordas = bordas;
    formato.larguraFixa = true;
    formato.margemVertical = 60;
    formato.margemHorizontal = 100;
    return DocxSimples::tabelaLarguraTotal(linhas, larguras, formato);
}

DocxSimples::Bordas semBordas()
{
    return DocxSimples::bordasIguais(DocxSimples::semBorda());
}

DocxSimples::Bordas bordasTodas(const QString& cor)
{
    return DocxSimples::bordasIguais(DocxSimples::bordaSimples(4, cor));
}

// The body of document.xml, section by section.
class CorpoDocx
{
public:
    CorpoDocx(const Orcamento& o, const Resultado& r, const Escritorio& e, const DocxSimples::Logo& logo)
        : orcamento(o), resultado(r), escritorio(e), cor(corDaProposta(e).mid(1).toUpper())
    {
        cabecalho(logo);
        xml_ += p(QString(), QStringLiteral("left"), 120);
        DocxSimples::FormatoParagrafo formatoTitulo;
        formatoTitulo.estilo = QStringLiteral("Title");
        formatoTitulo.antes = 120;
        formatoTitulo.depois = 0;
        xml_ +=
            DocxSimples::paragrafo(run(QStringLiteral("Proposta Técnica e Comercial"), 32, false, cor), formatoTitulo);
        xml_ += p(run(subtitulo(o), 20, false, QStringLiteral("666666")), QStringLiteral("left"), 160);
        faixaInformativa();
        int numero = 0;
        for (const auto& [tipo, titulo] : secoes(o, e)) {
            secao(++numero, titulo);
            conteudo(tipo);
        }
    }

    const QString& xml() const { return xml_; }

private:
    void cabecalho(const DocxSimples::Logo& logo)
    {
        const QString celulaLogo =
            cel(p(logo.png.isEmpty() ? QString() : DocxSimples::runLogo(logo), QStringLiteral("left"), 0), 2400, cor,
                QStringLiteral("center"));
        QString linhas = run(escritorio.empresa, 24, true, QStringLiteral("FFFFFF"));
        for (const QString& l : linhasDoCabecalho(escritorio))
            linhas += QLatin1String(DocxSimples::kQuebraLinha) + run(l, 17, false, QStringLiteral("FFFFFF"));
        const QString celulaEmpresa = cel(p(linhas, QStringLiteral("right"), 0), 6954, cor, QStringLiteral("center"));
        xml_ += tabela(linhaDeTabela(celulaLogo + celulaEmpresa, 1250), {2400, 6954}, semBordas());
    }

    void faixaInformativa()
    {
        auto celula = [](const QString& texto, const char* alinhamento) {
            return cel(p(run(texto, 17, false, QStringLiteral("444444")), QLatin1String(alinhamento), 0), 3118,
                       QString(), QStringLiteral("center"));
        };
        const QString celulas = celula(QStringLiteral("Proposta nº ") + numeroDaProposta(orcamento), "left")
                                + celula(QStringLiteral("Emitida em ") + emitidaEm(orcamento), "center")
                                + celula(QStringLiteral("Válida até ") + validaAte(orcamento), "right");
        // Rules above and below only.
        const DocxSimples::Borda regra = DocxSimples::bordaSimples(4, QStringLiteral("CCCCCC"));
        const DocxSimples::Borda nada = DocxSimples::semBorda();
        xml_ += tabela(linhaDeTabela(celulas), {3118, 3118, 3118},
                       DocxSimples::Bordas{regra, nada, regra, nada, nada, nada});
    }

    void secao(int numero, const QString& titulo)
    {
        DocxSimples::FormatoParagrafo formato;
        formato.estilo = QStringLiteral("Heading2");
        formato.manterComOProximo = true;
        formato.bordas.base = DocxSimples::bordaSimples(6, cor, 1);
        formato.antes = 240;
        formato.depois = 80;
        xml_ += DocxSimples::paragrafo(
            run(QStringLiteral("%1. %2").arg(QString::number(numero), titulo), 21, true, cor), formato);
    }

    // Word processors stretch a justified line that ends in a line break
    // across the whole column; text the user broke into lines is set flush
    // left instead, as the PDF sets it.
    void justificado(const QString& texto, bool comOProximo = false)
    {
        const QString alinhamento = texto.contains(QLatin1Char('\n')) ? QStringLiteral("left") : QStringLiteral("both");
        xml_ += p(run(texto, 19, false, QString()), alinhamento, 80, comOProximo);
    }

    void lista(const QString& texto)
    {
        DocxSimples::FormatoParagrafo formato;
        formato.antes = 0;
        formato.depois = 40;
        formato.recuoEsquerdo = 360;
        formato.deslocamento = 220;
        for (const QString& item : itens(texto))
            xml_ += DocxSimples::paragrafo(run(QStringLiteral("•  ") + item, 19, false, QString()), formato);
    }

    static QString celulaTexto(const QString& texto, int largura, const char* alinhamento, const QString& fundo = {})
    {
        return cel(p(run(texto, 19, false, QString()), QLatin1String(alinhamento), 0), largura, fundo,
                   QStringLiteral("center"));
    }

    // Word takes a table without rows for a damaged file: with nothing to
    // identify, the section keeps its heading and has no table.
    void tabelaIdentificacao()
    {
        QString linhas;
        for (const auto& [rotulo, valor] : identificacao(orcamento))
            linhas += linhaDeTabela(celulaTexto(rotulo, 3000, "left", QStringLiteral("F3F6F4"))
                                    + celulaTexto(valor, 6354, "left"));
        if (!linhas.isEmpty())
            xml_ += tabela(linhas, {3000, 6354}, bordasTodas(QStringLiteral("D0D0D0")));
    }

    void divisas()
    {
        const int larguras[] = {3200, 1800, 4354};
        const char* const alinhamentos[] = {"left", "right", "left"};
        const char* const titulos[] = {"Divisa", "Extensão", "Confrontação"};
        QString titulosDasColunas;
        for (int c = 0; c < 3; ++c)
            titulosDasColunas +=
                cel(p(run(QString::fromUtf8(titulos[c]), 18, true, cor), QLatin1String(alinhamentos[c]), 0),
                    larguras[c], QStringLiteral("E9EFEB"), QStringLiteral("center"));
        QString linhas = linhaDeTabela(titulosDasColunas, -1, true);
        for (const QStringList& divisa : divisasDaProposta(orcamento)) {
            QString celulas;
            for (int c = 0; c < 3; ++c)
                celulas += celulaTexto(divisa[c], larguras[c], alinhamentos[c]);
            linhas += linhaDeTabela(celulas);
        }
        xml_ += tabela(linhas, {3200, 1800, 4354}, bordasTodas(QStringLiteral("D0D0D0")));
    }

    void investimento()
    {
        QString rotulo = run(QStringLiteral("Valor total dos serviços"), 19, false, QString());
        if (escritorio.valorExtenso)
            rotulo += QLatin1String(DocxSimples::kQuebraLinha)
                      + run(QStringLiteral("(") + porExtenso(resultado.precoFinal) + QStringLiteral(")"), 16, false,
                            QStringLiteral("555555"));
        const QString celulas =
            cel(p(rotulo, QStringLiteral("left"), 0), 5954, QStringLiteral("F3F6F4"), QStringLiteral("center"))
            + cel(p(run(moeda(resultado.precoFinal), 32, true, cor), QStringLiteral("right"), 0), 3400,
                  QStringLiteral("F3F6F4"), QStringLiteral("center"));
        // A frame in the office's colour, nothing between the two cells.
        const DocxSimples::Borda moldura = DocxSimples::bordaSimples(12, cor);
        const DocxSimples::Borda nada = DocxSimples::semBorda();
        xml_ += tabela(linhaDeTabela(celulas, 700), {5954, 3400},
                       DocxSimples::Bordas{moldura, moldura, moldura, moldura, nada, nada});
    }

    void aceite()
    {
        // The heading, this text and the room to sign are kept with the
        // signatures, so that no page holds the signatures alone.
        justificado(kAceite, true);
        xml_ += p(QString(), QStringLiteral("left"), 600, true);
        DocxSimples::Bordas traco;
        traco.topo = DocxSimples::bordaSimples(6, QStringLiteral("444444"));
        auto assinatura = [&traco](const QString& texto) {
            return cel(p(run(texto, 17, false, QString()), QStringLiteral("center"), 0), 4277, QString(),
                       QStringLiteral("top"), traco);
        };
        const QString celulas = assinatura(escritorio.responsavel + QStringLiteral("\nResponsável técnico"))
                                + cel(p(QString(), QStringLiteral("left"), 0), 800, QString(), QStringLiteral("center"))
                                + assinatura(orcamento.cliente + QLatin1Char('\n') + kContratante);
        xml_ += tabela(linhaDeTabela(celulas), {4277, 800, 4277}, semBordas());
    }

    void conteudo(Secao s)
    {
        switch (s) {
        case Secao::Identificacao:
            tabelaIdentificacao();
            break;
        case Secao::Objeto:
            justificado(orcamento.objeto.trimmed());
            break;
        case Secao::Escopo:
            lista(orcamento.escopo);
            break;
        case Secao::Divisas:
            divisas();
            break;
        case Secao::Prazo:
            justificado(orcamento.prazo.trimmed());
            break;
        case Secao::Investimento:
            investimento();
            break;
        case Secao::Pagamento:
            lista(orcamento.pagamento);
            break;
        case Secao::NaoIncluso:
            lista(orcamento.naoIncluso);
            break;
        case Secao::Observacoes:
            justificado(orcamento.observacoes.trimmed());
            break;
        case Secao::Responsavel:
            justificado(responsavelLinha(escritorio));
            break;
        case Secao::Aceite:
            aceite();
            break;
        }
    }

    const Orcamento& orcamento;
    const Resultado& resultado;
    const Escritorio& escritorio;
    const QString cor; // RRGGBB
    QString xml_;
};

// Arial 9.5 pt in dark grey, with the title and the section headings as
// styles of their own, so readers list them as the document's outline.
QString estilosDocx()
{
    DocxSimples::FormatoTexto texto;
    texto.fonte = QStringLiteral("Arial");
    texto.cor = QStringLiteral("222222");
    texto.tamanho = 19;
    texto.tamanhoComplexo = true;
    texto.idioma = QStringLiteral("pt-BR");
    DocxSimples::FormatoParagrafo paragrafo;
    paragrafo.depois = 80;
    paragrafo.entrelinhas = 264;
    return DocxSimples::estilos(
        texto, paragrafo,
        DocxSimples::estiloParagrafo(QStringLiteral("Title"), QStringLiteral("Title"))
            + DocxSimples::estiloParagrafo(QStringLiteral("Heading2"), QStringLiteral("heading 2"), 1));
}

// The footer in small grey type under a thin rule, with the page number on
// the right margin.
QString rodapeDocx(const Escritorio& e)
{
    DocxSimples::FormatoTexto cinza;
    cinza.cor = QStringLiteral("888888");
    cinza.tamanho = 15;
    return DocxSimples::rodape(textoRodape(e), cinza, DocxSimples::bordaSimples(4, QStringLiteral("D0D0D0"), 4),
                               DocxSimples::larguraUtil(paginaDaProposta()));
}

} // namespace

namespace {

// What one row of the proposal's boundaries sums over its sections.
struct TotaisDaDivisa
{
    double metros = 0;
    long long marcos = 0;     // summed from stored counts, which may be absurd
    QStringList particulares; // the named private neighbours, in normal form
    int particularesSemNome = 0;
    int certificados = 0;
    bool publico = false;
};

void contarParticular(const QString& nome, TotaisDaDivisa& x)
{
    const QString forma = normalizarTexto(nome);
    if (forma.isEmpty())
        ++x.particularesSemNome;
    else if (!x.particulares.contains(forma))
        x.particulares.append(forma);
}

// A non-certified section counts the private neighbours the drawing puts
// along it (a way, river or body there is public), else its own
// neighbour: one private property, the same name on several sections once.
void contarVizinhos(const Trecho& t, TotaisDaDivisa& x)
{
    if (t.vizinho == TipoVizinho::Certificado) {
        ++x.certificados;
    } else if (t.vizinho == TipoVizinho::Publico) {
        x.publico = true;
    } else if (t.vizinhosDoDesenho.empty()) {
        contarParticular(t.nomeVizinho, x);
    } else {
        for (const VizinhoDoTrecho& v : t.vizinhosDoDesenho) {
            if (v.publico)
                x.publico = true;
            else
                contarParticular(v.nome, x);
        }
    }
}

} // namespace

std::vector<QStringList> divisasDaProposta(const Orcamento& o)
{
    std::map<int, TotaisDaDivisa> porTipo;
    for (const Trecho& t : o.trechos) {
        if (!trechoMedido(t))
            continue;
        TotaisDaDivisa& x = porTipo[int(t.tipo)];
        x.metros += t.comprimento;
        x.marcos += t.marcos;
        contarVizinhos(t, x);
    }

    std::vector<QStringList> linhas;
    for (const auto& [valor, x] : porTipo) {
        const TipoTrecho tipo = TipoTrecho(valor);
        const QString rotulo =
            tipo == TipoTrecho::Cerca && x.marcos > 0 ? QStringLiteral("Cerca com marcos") : nomeTipoTrecho(tipo);
        QStringList vizinhos;
        const int particulares = int(x.particulares.size()) + x.particularesSemNome;
        if (particulares != 0) {
            const bool um = particulares == 1;
            vizinhos.append(QStringLiteral("%1 imóve%2 particular%3")
                                .arg(QString::number(particulares), um ? QStringLiteral("l") : QStringLiteral("is"),
                                     um ? QString() : QStringLiteral("es")));
        }
        if (x.certificados != 0)
            vizinhos.append(
                QStringLiteral("%1 certificado%2 no SIGEF")
                    .arg(QString::number(x.certificados), x.certificados == 1 ? QString() : QStringLiteral("s")));
        if (x.publico)
            vizinhos.append(tipo == TipoTrecho::Corrego   ? QStringLiteral("curso d'água")
                            : tipo == TipoTrecho::Estrada ? QStringLiteral("via pública")
                                                          : QStringLiteral("área pública"));
        linhas.push_back({rotulo, numero(x.metros, 0) + QStringLiteral(" m"), vizinhos.join(kPonto)});
    }
    return linhas;
}

QString propostaHtml(const Orcamento& o, const Resultado& r, const Escritorio& e)
{
    const QString cor = corDaProposta(e);
    QString html = QStringLiteral("<html><body style='font-family:Arial; font-size:9.5pt; color:#222222;'>");
    html += cabecalhoHtml(e, cor);
    html += QStringLiteral("<p style='margin-top:14px; margin-bottom:0; font-size:15pt; color:%1;'>"
                           "Proposta Técnica e Comercial</p>")
                .arg(cor);
    html += QStringLiteral("<p style='margin-top:2px; color:#666666; font-size:10pt;'>%1</p>").arg(esc(subtitulo(o)));
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='4' style='border-top:1px solid #cccccc; "
                           "border-bottom:1px solid #cccccc; font-size:8.5pt; color:#444444;'><tr>"
                           "<td>Proposta nº %1</td><td align='center'>Emitida em %2</td>"
                           "<td align='right'>Válida até %3</td></tr></table>")
                .arg(esc(numeroDaProposta(o)), emitidaEm(o), validaAte(o));
    int numero = 0;
    for (const auto& [secao, titulo] : secoes(o, e)) {
        html += QStringLiteral("<p style='margin-top:14px; margin-bottom:4px; font-size:10.5pt; font-weight:bold; "
                               "color:%1; border-bottom:1px solid %1;'>%2. %3</p>")
                    .arg(cor, QString::number(++numero), esc(titulo));
        html += conteudoHtml(secao, o, r, e, cor);
    }
    return html + QStringLiteral("</body></html>");
}

namespace {

// The proposal printed into memory; empty when the painting failed.
QByteArray pdfDaProposta(const Orcamento& o, const Resultado& r, const Escritorio& e)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    bool pintou = false;
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(16, 14, 16, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Proposta ") + o.numero);
        pdf.setCreator(e.empresa.isEmpty() ? QStringLiteral("Quarvel") : e.empresa);

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&pdf);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPointSizeF(9.5);
        doc.setDefaultFont(fonte);
        doc.setDocumentMargin(0);
        doc.setHtml(propostaHtml(o, r, e));
        pintou = pintarPaginas(pdf, doc, e);
    } // the writer ends the PDF here
    return pintou ? bytes : QByteArray();
}

} // namespace

bool gerarPropostaPdf(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                      QString* erro)
{
    // Written whole or not at all: a proposal already at the path, perhaps
    // the one the client holds, stays until a whole new one takes its place.
    const QByteArray bytes = pdfDaProposta(o, r, e);
    QString motivo;
    if (pdfCompleto(bytes) && gravarInteiro(caminho, bytes, &motivo))
        return true;
    return falhar(erro, pdfNaoGravado(motivo));
}

bool gerarPropostaDocx(const QString& caminho, const Orcamento& o, const Resultado& r, const Escritorio& e,
                       QString* erro)
{
    DocxSimples::Documento documento;
    // 1.6 cm high, at most 4 cm wide; a file that is no image leaves the band without a logo.
    documento.logo = DocxSimples::carregarLogo(e.logo, 1.6, 4.0);
    documento.corpo = CorpoDocx(o, r, e, documento.logo).xml();
    documento.pagina = paginaDaProposta();
    documento.estilos = estilosDocx();
    documento.rodape = rodapeDocx(e);
    return DocxSimples::escreverPacote(caminho, documento, erro);
}

} // namespace Zelvar
