#include "reconstitution/ReconstituicaoEstudoInterno.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "budget/TextosBr.h"
#include "formats/Falha.h"
#include "formats/GravacaoAoLado.h"
#include "formats/Paginacao.h"
#include "formats/Pdf.h"
#include "records/ValoresDigitados.h"

// The study as HTML for Qt's rich-text engine, which lays it out on A4 pages
// of a PDF. The engine knows a small subset of CSS: the styles below stay
// within it (colours, borders of table cells, margins, font sizes).

namespace Zelvar {

namespace {

const QString kCorPadrao = QStringLiteral("#1f4e3d");
const QString kUrlFigura = QStringLiteral("figura://reconstituicao");
const QString kTabela8pt = QStringLiteral(
    "<table width='100%' cellspacing='0' cellpadding='3' style='border-collapse:collapse; font-size:8pt;'>");

QString esc(const QString& texto)
{
    return texto.toHtmlEscaped();
}

// Fixed colours: the study is printed on white paper whatever the theme.
QString corImpressaDaSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Coincide:
        return QStringLiteral("#2e7d32");
    case Situacao::Atencao:
        return QStringLiteral("#b26a00");
    case Situacao::Diverge:
        return QStringLiteral("#c62828");
    default:
        return QStringLiteral("#777777");
    }
}

// The document as it is appended to, with the section counter: a section
// left out takes no number.
class Html
{
public:
    explicit Html(const QString& cor) : cor(cor) {}

    QString& texto() { return html; }

    void secao(const QString& titulo)
    {
        html += QStringLiteral("<p style='margin-top:12px; margin-bottom:4px; font-size:10.5pt; font-weight:bold; "
                               "color:%1; border-bottom:1px solid %1;'>%2. %3</p>")
                    .arg(cor, QString::number(++secoes), esc(titulo));
    }

    void tabelaPares(const ParesEstudo& pares)
    {
        html +=
            QStringLiteral("<table width='100%' cellspacing='0' cellpadding='3' style='border-collapse:collapse;'>");
        for (const auto& [rotulo, valor] : pares)
            if (!valor.trimmed().isEmpty())
                html += QStringLiteral("<tr><td width='38%' style='background-color:#f3f6f4; border:1px solid "
                                       "#d0d0d0;'>%1</td><td style='border:1px solid #d0d0d0;'>%2</td></tr>")
                            .arg(esc(rotulo), esc(valor));
        html += QStringLiteral("</table>");
    }

    void celula(const QString& texto, const QString& estilo = QString())
    {
        html += QStringLiteral("<td style='border:1px solid #d0d0d0;%2'>%1</td>").arg(esc(texto), estilo);
    }

    void linhaTitulos(const QStringList& titulos)
    {
        html += QStringLiteral("<tr>");
        for (const QString& t : titulos)
            html += QStringLiteral("<th align='left' style='background-color:#e9efeb; color:%1; border:1px solid "
                                   "#d0d0d0;'>%2</th>")
                        .arg(cor, esc(t));
        html += QStringLiteral("</tr>");
    }

private:
    QString cor;
    QString html;
    int secoes = 0;
};

void faixaDoEscritorio(Html& h, const Escritorio& e, const QString& cor)
{
    const QString empresa = e.empresa.isEmpty() ? QStringLiteral("Estudo técnico") : e.empresa;
    const QString responsavel =
        e.responsavel.isEmpty()
            ? QString()
            : QStringLiteral("<br><span style='font-size:8pt;'>%1</span>").arg(esc(responsavelComCrea(e)));
    h.texto() += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='8' style='background-color:%1;'><tr>"
                                "<td style='color:#ffffff;'><span style='font-size:11pt; font-weight:bold;'>%2</span>"
                                "%3</td></tr></table>")
                     .arg(cor, esc(empresa), responsavel);
}

void lancesDaMatricula(Html& h, const EstudoReconstituicao& estudo)
{
    h.secao(QStringLiteral("Descrição da matrícula, lance a lance"));
    h.texto() += kTabela8pt;
    h.linhaTitulos({QStringLiteral("Lance"), QStringLiteral("Rumo na matrícula"), QStringLiteral("Azimute adotado"),
                    QStringLiteral("Medida e conversão"), QStringLiteral("Confrontante")});
    for (size_t j = 0; j < estudo.lances.size(); ++j) {
        const Lance& l = estudo.lances[j];
        const ResultadoLance r = linhaDoResultado(estudo.resultado, j);
        h.texto() += QStringLiteral("<tr>");
        h.celula(QStringLiteral("L") + QString::number(j + 1));
        h.celula(l.semMedida ? QStringLiteral("sem medida") : l.rumo);
        h.celula(r.tracado ? formatarAzimute(r.azimute) : QStringLiteral("—"));
        h.celula(r.tracado ? r.conversao : r.observacao.isEmpty() ? QStringLiteral("—") : r.observacao);
        h.celula(l.confrontante);
        h.texto() += QStringLiteral("</tr>");
    }
    h.texto() += QStringLiteral("</table>");
}

void desvios(Html& h, const ResultadoReconstituicao& resultado)
{
    h.secao(QStringLiteral("Desvios por lance"));
    h.texto() += kTabela8pt;
    h.linhaTitulos({QStringLiteral("Lance"), QStringLiteral("Desvio no início"), QStringLiteral("Desvio no fim"),
                    QStringLiteral("Situação")});
    for (const ResultadoLance& r : resultado.lances) {
        h.texto() += QStringLiteral("<tr>");
        h.celula(QStringLiteral("L") + QString::number(r.numero));
        h.celula(numero(r.desvioInicio, 2) + QStringLiteral(" m"));
        h.celula(numero(r.desvioFim, 2) + QStringLiteral(" m"));
        h.celula(nomeSituacao(r.situacao),
                 QStringLiteral(" color:%1; font-weight:bold;").arg(corImpressaDaSituacao(r.situacao)));
        h.texto() += QStringLiteral("</tr>");
    }
    h.texto() += QStringLiteral("</table><p style='color:#555555;'>") + esc(resumoDosDesvios(resultado))
                 + QStringLiteral("</p>");
}

void confrontantesEmHtml(Html& h, const EstudoReconstituicao& estudo)
{
    const std::vector<ListaDeConfrontantes> listas = listasDeConfrontantes(estudo);
    if (listas.empty())
        return;
    h.secao(QStringLiteral("Confrontantes"));
    for (const ListaDeConfrontantes& lista : listas) {
        h.texto() += QStringLiteral("<p style='margin-top:4px; margin-bottom:2px; font-weight:bold;'>%1</p>")
                         .arg(esc(lista.titulo));
        if (lista.nomes.isEmpty()) {
            h.texto() += QStringLiteral("<p style='margin-top:0; color:#555555;'>%1</p>")
                             .arg(QString::fromUtf8(kNenhumConfrontante));
            continue;
        }
        h.texto() += QStringLiteral("<ul style='margin-top:0; margin-bottom:4px;'>");
        for (const QString& nome : lista.nomes)
            h.texto() += QStringLiteral("<li>") + esc(nome) + QStringLiteral("</li>");
        h.texto() += QStringLiteral("</ul>");
    }
}

void assinatura(Html& h, const Escritorio& e)
{
    if (e.responsavel.isEmpty())
        return;
    const QString crea = e.crea.isEmpty() ? QString() : QStringLiteral("<br>") + esc(creaImpresso(e.crea));
    h.texto() += QStringLiteral("<p align='center' style='margin-top:36px;'>______________________________<br>%1%2</p>")
                     .arg(esc(e.responsavel), crea);
}

} // namespace

// ---- Shared with the Word study ----

ParesEstudo paresIdentificacao(const EstudoReconstituicao& estudo)
{
    return {{QStringLiteral("Imóvel"), estudo.imovel},
            {QStringLiteral("Matrícula"), estudo.matricula},
            {QStringLiteral("Município"), estudo.municipio},
            {QStringLiteral("Data"), estudo.data}};
}

ParesEstudo paresParametros(const EstudoReconstituicao& estudo, bool explicado)
{
    const ParametrosReconstituicao& p = estudo.parametros;
    const ResultadoReconstituicao& r = estudo.resultado;
    return {
        {QStringLiteral("Braça adotada"),
         numero(p.braca, 2)
             + (explicado ? QStringLiteral(" m (vara = ½ braça, corda = 15 braças, légua = 3.000 braças)")
                          : QStringLiteral(" m"))},
        {QStringLiteral("Declinação magnética"),
         p.declinacao == 0 ? QStringLiteral("não aplicada") : numero(p.declinacao, 2) + QStringLiteral("°")},
        {QStringLiteral("Encaixe no levantamento"), encaixeTexto(p)},
        {QStringLiteral("Giro total aplicado"), numero(r.giroTotal, 3) + QStringLiteral("°")},
        {QStringLiteral("Escala"), p.escala ? numero(r.escala, 5) : QString()},
        {QStringLiteral("Tolerância"),
         numero(p.tolerancia, 1) + (explicado ? QStringLiteral(" m (até 2× = atenção)") : QStringLiteral(" m"))},
    };
}

ParesEstudo paresFechamento(const EstudoReconstituicao& estudo)
{
    const ResultadoReconstituicao& r = estudo.resultado;
    return {
        {QStringLiteral("Perímetro da descrição"), numero(r.perimetro, 2) + QStringLiteral(" m")},
        {QStringLiteral("Erro de fechamento"), numero(r.erroFechamento, 2) + QStringLiteral(" m (azimute ")
                                                   + formatarAzimute(r.azimuteFechamento) + QStringLiteral(")")},
        {QStringLiteral("Precisão"), precisaoTexto(r.precisao)},
        {QStringLiteral("Área declarada na matrícula"), r.areaMatriculaHa > 0
                                                            ? numero(r.areaMatriculaHa, 4) + QStringLiteral(" ha")
                                                            : QStringLiteral("não informada")},
        {QStringLiteral("Área formada pela descrição"), numero(r.areaDescricaoHa, 4) + QStringLiteral(" ha")},
        {QStringLiteral("Área do levantamento"), numero(r.areaLevantamentoHa, 4) + QStringLiteral(" ha")},
    };
}

ResultadoLance linhaDoResultado(const ResultadoReconstituicao& resultado, size_t j)
{
    return j < resultado.lances.size() ? resultado.lances[j] : ResultadoLance();
}

std::vector<ListaDeConfrontantes> listasDeConfrontantes(const EstudoReconstituicao& estudo)
{
    QStringList matricula;
    for (const Lance& l : estudo.lances) {
        const QString nome = l.confrontante.trimmed();
        if (!nome.isEmpty() && !matricula.contains(nome))
            matricula.append(nome);
    }
    if (matricula.isEmpty() && estudo.confrontantes.isEmpty())
        return {};
    return {{QStringLiteral("Na matrícula"), matricula},
            {QStringLiteral("No levantamento (Inserir Confrontantes)"), estudo.confrontantes}};
}

QStringList paragrafosDaConclusao(const EstudoReconstituicao& estudo)
{
    const QString conclusao = estudo.conclusao.trimmed();
    QStringList paragrafos;
    for (const QString& linha : (conclusao.isEmpty() ? conclusaoModelo(estudo.parametros, estudo.resultado) : conclusao)
                                    .split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            paragrafos << linha.trimmed();
    return paragrafos;
}

QString resumoDosDesvios(const ResultadoReconstituicao& r)
{
    return QStringLiteral("Desvio médio %1 m · máximo %2 m · %3 coincidem, %4 atenção, %5 divergem, %6 sem medida.")
        .arg(numero(r.desvioMedio, 2), numero(r.desvioMaximo, 2), QString::number(r.coincidem),
             QString::number(r.atencao), QString::number(r.divergem), QString::number(r.semMedida));
}

QString responsavelComCrea(const Escritorio& e)
{
    return e.crea.isEmpty() ? e.responsavel : e.responsavel + QStringLiteral(" · ") + creaImpresso(e.crea);
}

// ---- Texts ----

QString corDe(const Escritorio& escritorio)
{
    const QColor cor = QColor::fromString(escritorio.cor);
    return cor.isValid() ? cor.name(QColor::HexRgb).toLower() : kCorPadrao;
}

QString encaixeTexto(const ParametrosReconstituicao& p)
{
    switch (p.encaixe) {
    case 0:
        return QStringLiteral("só a declinação, a partir do ponto de partida");
    case 1:
        return QStringLiteral("giro em torno do ponto de partida");
    default:
        return p.escala ? QStringLiteral("giro e deslocamento, com escala") : QStringLiteral("giro e deslocamento");
    }
}

// ---- HTML ----

QString estudoHtml(const EstudoReconstituicao& estudo, const Escritorio& escritorio)
{
    const QString cor = corDe(escritorio);
    Html h(cor);
    h.texto() = QStringLiteral("<html><body style='font-family:Arial; font-size:9pt; color:#222222;'>");
    faixaDoEscritorio(h, escritorio, cor);
    h.texto() += QStringLiteral("<p style='margin-top:12px; margin-bottom:0; font-size:15pt; color:%1;'>Reconstituição "
                                "da poligonal da matrícula</p>")
                     .arg(cor);
    h.texto() += QStringLiteral("<p style='margin-top:2px; color:#666666;'>Estudo da descrição registral comparada com "
                                "o levantamento georreferenciado</p>");

    h.secao(QStringLiteral("Identificação"));
    h.tabelaPares(paresIdentificacao(estudo));
    lancesDaMatricula(h, estudo);
    h.secao(QStringLiteral("Parâmetros"));
    h.tabelaPares(paresParametros(estudo, true));
    h.secao(QStringLiteral("Levantamento × matrícula reconstituída"));
    h.texto() += QStringLiteral("<p align='center'><img src='%1' width='540'></p>").arg(kUrlFigura);
    h.secao(QStringLiteral("Fechamento e áreas"));
    h.tabelaPares(paresFechamento(estudo));
    desvios(h, estudo.resultado);
    confrontantesEmHtml(h, estudo);
    if (!estudo.alertas.isEmpty()) {
        h.secao(QStringLiteral("Observações da leitura"));
        h.texto() += QStringLiteral("<ul>");
        for (const QString& alerta : estudo.alertas)
            h.texto() += QStringLiteral("<li>") + esc(alerta) + QStringLiteral("</li>");
        h.texto() += QStringLiteral("</ul>");
    }
    h.secao(QStringLiteral("Conclusão"));
    for (const QString& paragrafo : paragrafosDaConclusao(estudo))
        h.texto() += QStringLiteral("<p style='text-align:justify;'>") + esc(paragrafo) + QStringLiteral("</p>");
    assinatura(h, escritorio);
    h.texto() += QStringLiteral("</body></html>");
    return h.texto();
}

// ---- PDF ----

namespace {

// The study printed into memory: the rich-text engine's own pages, laid
// out for the writer's resolution, with no header or footer; empty when the
// painting failed.
QByteArray pdfDoEstudo(const EstudoReconstituicao& estudo, const Escritorio& escritorio)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(16, 14, 16, 16), QPageLayout::Millimeter);
        pdf.setResolution(150);
        pdf.setTitle(QStringLiteral("Reconstituição da matrícula %1").arg(estudo.matricula));
        pdf.setCreator(QStringLiteral("Quarvel Zelvar"));

        QTextDocument doc;
        // Laid out for the writer itself, one page the size of its printable
        // area: each page is then painted as the document paginated itself,
        // at scale 1.
        doc.documentLayout()->setPaintDevice(&pdf);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPointSizeF(9);
        doc.setDefaultFont(fonte);
        doc.setDocumentMargin(0);
        doc.addResource(QTextDocument::ImageResource, QUrl(kUrlFigura),
                        figuraReconstituicao(estudo.levantamento, estudo.resultado, kLarguraFigura, kAlturaFigura));
        doc.setHtml(estudoHtml(estudo, escritorio));
        doc.setPageSize(QSizeF(pdf.width(), pdf.height()));
        // A signed study ends with its conclusion and the signature kept on
        // one page when a page holds them, the section's heading with them:
        // no page ends on the signature line with the name on the next, nor
        // holds the signature without the conclusion it signs.
        const bool assinado = !escritorio.responsavel.isEmpty();
        paginarComoImpresso(doc, assinado ? tituloNumerado(doc, QStringLiteral("Conclusão")) : QTextBlock());
        QPainter pintor;
        if (!pintor.begin(&pdf))
            return {};
        for (int pagina = 0; pagina < doc.pageCount(); ++pagina) {
            if (pagina > 0 && !pdf.newPage())
                return {};
            pintarPaginaDoDocumento(pintor, doc, pagina);
        }
        if (!pintor.end())
            return {};
    } // the writer ends the file here
    return bytes;
}

} // namespace

bool gerarEstudoPdf(const QString& caminho, const EstudoReconstituicao& estudo, const Escritorio& escritorio,
                    QString* erro)
{
    const QByteArray bytes = pdfDoEstudo(estudo, escritorio);
    // Written whole or not at all: a file already at the path is replaced
    // only by a whole new one, and never taken for this study.
    QString motivo;
    const bool gravou = pdfCompleto(bytes) && gravarInteiro(caminho, bytes, &motivo);
    if (gravou && pdfCompleto(caminho))
        return true;
    return falhar(erro, pdfNaoGravado(motivo));
}

} // namespace Zelvar
