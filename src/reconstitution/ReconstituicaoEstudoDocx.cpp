#include "reconstitution/ReconstituicaoEstudoInterno.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include "budget/TextosBr.h"
#include "formats/DocxSimples.h"
#include "records/ValoresDigitados.h"

// The study as a Word document that the engineer can still edit: the
// sections of the PDF in the module's WordprocessingML vocabulary, on an A4
// page with 2 cm side margins (9,638 twips of text width, which every
// table's columns add up to), and the figure as the package's one PNG.

namespace Zelvar {

namespace {

namespace D = DocxSimples;

// 16.5 cm wide in English Metric Units, the height in the figure's 16:11.
constexpr qint64 kLarguraFiguraEmu = 5940000;
constexpr qint64 kAlturaFiguraEmu = kLarguraFiguraEmu * kAlturaFigura / kLarguraFigura;

const QString kCinza = QStringLiteral("666666");
const QString kCinzaResumo = QStringLiteral("555555");

QString run(const QString& texto, int tamanho, bool negrito, const QString& cor)
{
    D::FormatoTexto f;
    f.tamanho = tamanho;
    f.negrito = negrito;
    f.cor = cor;
    return D::run(texto, f);
}

QString par(const QString& conteudo, const QString& alinhamento, int depois)
{
    D::FormatoParagrafo f;
    f.depois = depois;
    f.alinhamento = alinhamento;
    return D::paragrafo(conteudo, f);
}

// A table of text rows, as wide as the text column, with its fixed columns;
// with cabecalho the first row is the heading, bold in cor on green-grey and
// repeated on every page, else the first cell of each row is shaded as a
// label. A row (a course with its neighbour's name over several lines) moves
// whole to the next page, never split. Short rows get empty cells; extra
// texts are dropped. No rows give no table: Word takes a table without rows
// for a damaged file.
QString tabelaW(const std::vector<QStringList>& linhas, const std::vector<int>& larguras, bool cabecalho,
                const QString& cor, int tamanho)
{
    if (linhas.empty())
        return QString();
    QString xml;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const bool titulo = cabecalho && i == 0;
        QString celulas;
        for (size_t c = 0; c < larguras.size(); ++c) {
            D::FormatoCelula fc;
            fc.largura = larguras[c];
            if (titulo)
                fc.fundo = QStringLiteral("E9EFEB");
            else if (!cabecalho && c == 0)
                fc.fundo = QStringLiteral("F3F6F4");
            const QString texto = linhas[i].value(qsizetype(c));
            celulas +=
                D::celula(par(run(texto, tamanho, titulo, titulo ? cor : QString()), QStringLiteral("left"), 0), fc);
        }
        D::FormatoLinha fl;
        fl.cabecalho = titulo;
        fl.naoDividir = true;
        xml += D::linhaTabela(celulas, fl);
    }
    D::FormatoTabela ft;
    ft.bordas = D::bordasIguais(D::bordaSimples(4, QStringLiteral("D0D0D0")));
    ft.larguraFixa = true;
    ft.margemHorizontal = 80;
    return D::tabelaLarguraTotal(xml, larguras, ft);
}

// The body as it is appended to, with the section counter.
class Corpo
{
public:
    explicit Corpo(const QString& cor) : cor(cor) {}

    QString xml;

    void secaoW(const QString& titulo)
    {
        D::FormatoParagrafo f;
        f.manterComOProximo = true;
        f.bordas.base = D::bordaSimples(6, cor, 1);
        f.antes = 220;
        f.depois = 80;
        xml += D::paragrafo(run(QStringLiteral("%1. %2").arg(QString::number(++secoes), titulo), 21, true, cor), f);
    }

    void tabelaParesW(const ParesEstudo& pares)
    {
        std::vector<QStringList> linhas;
        for (const auto& [rotulo, valor] : pares)
            if (!valor.trimmed().isEmpty())
                linhas.push_back({rotulo, valor});
        xml += tabelaW(linhas, {3600, 6038}, false, cor, 18);
    }

    void tabelaComTitulos(const QStringList& titulos, std::vector<QStringList> linhas, const std::vector<int>& larguras,
                          int tamanho)
    {
        linhas.insert(linhas.begin(), titulos);
        xml += tabelaW(linhas, larguras, true, cor, tamanho);
    }

private:
    QString cor;
    int secoes = 0;
};

QString cabecalho(const Escritorio& e, const QString& cor)
{
    QString conteudo = run(e.empresa.isEmpty() ? QStringLiteral("Estudo técnico") : e.empresa, 22, true, cor);
    if (!e.responsavel.isEmpty())
        conteudo += QLatin1String(D::kQuebraLinha) + run(responsavelComCrea(e), 16, false, kCinza);
    return par(conteudo, QStringLiteral("left"), 160)
           + par(run(QStringLiteral("Reconstituição da poligonal da matrícula"), 32, false, cor),
                 QStringLiteral("left"), 0)
           + par(run(QStringLiteral("Estudo da descrição registral comparada com o levantamento georreferenciado"), 19,
                     false, kCinza),
                 QStringLiteral("left"), 120);
}

std::vector<QStringList> linhasDosLances(const EstudoReconstituicao& estudo)
{
    std::vector<QStringList> linhas;
    for (size_t j = 0; j < estudo.lances.size(); ++j) {
        const Lance& l = estudo.lances[j];
        const ResultadoLance r = linhaDoResultado(estudo.resultado, j);
        linhas.push_back({QStringLiteral("L") + QString::number(j + 1),
                          l.semMedida ? QStringLiteral("sem medida") : l.rumo,
                          r.tracado ? formatarAzimute(r.azimute) : QStringLiteral("—"),
                          r.tracado ? r.conversao : r.observacao, l.confrontante});
    }
    return linhas;
}

std::vector<QStringList> linhasDosDesvios(const ResultadoReconstituicao& resultado)
{
    std::vector<QStringList> linhas;
    for (const ResultadoLance& r : resultado.lances)
        linhas.push_back({QStringLiteral("L") + QString::number(r.numero),
                          numero(r.desvioInicio, 2) + QStringLiteral(" m"),
                          numero(r.desvioFim, 2) + QStringLiteral(" m"), nomeSituacao(r.situacao)});
    return linhas;
}

void confrontantesNoDocx(Corpo& corpo, const EstudoReconstituicao& estudo)
{
    const std::vector<ListaDeConfrontantes> listas = listasDeConfrontantes(estudo);
    if (listas.empty())
        return;
    corpo.secaoW(QStringLiteral("Confrontantes"));
    D::FormatoParagrafo titulo;
    titulo.manterComOProximo = true;
    titulo.antes = 80;
    titulo.depois = 40;
    for (const ListaDeConfrontantes& lista : listas) {
        corpo.xml += D::paragrafo(run(lista.titulo, 18, true, QString()), titulo);
        if (lista.nomes.isEmpty())
            corpo.xml +=
                par(run(QString::fromUtf8(kNenhumConfrontante), 18, false, kCinzaResumo), QStringLiteral("left"), 80);
        for (const QString& nome : lista.nomes)
            corpo.xml += par(run(QStringLiteral("•  ") + nome, 18, false, QString()), QStringLiteral("left"), 40);
    }
}

// A4 with 1.8 cm at top and bottom and 2 cm at the sides; header and footer
// 1 cm from the edge.
D::Pagina paginaDoEstudo()
{
    D::Pagina pagina;
    pagina.topo = pagina.base = 1021;
    pagina.direita = pagina.esquerda = 1134;
    pagina.cabecalho = pagina.rodape = 567;
    return pagina;
}

// The figure centred in a borderless table of one cell whose row is never
// split. LibreOffice keeps a heading with the table after it, but leaves it
// alone at a page's foot above a paragraph that holds only a picture.
QString tabelaDaFigura(const D::Logo& figura)
{
    D::FormatoParagrafo centro;
    centro.alinhamento = QStringLiteral("center");
    centro.depois = 0;
    const int largura = D::larguraUtil(paginaDoEstudo());
    D::FormatoCelula celula;
    celula.largura = largura;
    D::FormatoLinha linha;
    linha.naoDividir = true;
    D::FormatoTabela tabela;
    tabela.bordas = D::bordasIguais(D::semBorda());
    tabela.larguraFixa = true;
    tabela.margemHorizontal = 0;
    return D::tabelaLarguraTotal(D::linhaTabela(D::celula(D::paragrafo(D::runLogo(figura), centro), celula), linha),
                                 {largura}, tabela);
}

D::Logo figuraPng(const EstudoReconstituicao& estudo)
{
    D::Logo figura;
    QBuffer buffer(&figura.png);
    buffer.open(QIODevice::WriteOnly);
    figuraReconstituicao(estudo.levantamento, estudo.resultado, kLarguraFigura, kAlturaFigura).save(&buffer, "PNG");
    figura.largura = kLarguraFiguraEmu;
    figura.altura = kAlturaFiguraEmu;
    figura.parte = QStringLiteral("figura");
    figura.id = QStringLiteral("rIdFig");
    figura.titulo = QStringLiteral("Figura");
    return figura;
}

// The style's line spacing, in 240ths of a line, and the A4 page's height
// in twentieths of a point.
constexpr int kEntrelinhas = 259;
constexpr int kAlturaA4 = 16838;

// Where the last kLinhasComAAssinatura lines of paragrafo start, set as a
// word processor sets the conclusion (Arial 9.5 pt across the text column,
// at 1200 dpi, where widths follow the letters' outlines as an office
// suite's do); -1 when the paragraph is no taller than half a page.
constexpr int kLinhasComAAssinatura = 2;

qsizetype inicioDasUltimasLinhas(const QString& paragrafo)
{
    constexpr double kDpi = 1200;
    QImage dispositivo(1, 1, QImage::Format_Mono);
    dispositivo.setDotsPerMeterX(qRound(kDpi / 0.0254));
    dispositivo.setDotsPerMeterY(qRound(kDpi / 0.0254));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9.5);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    const D::Pagina pagina = paginaDoEstudo();
    const double pontosPorTwip = kDpi / 72 / 20;
    QTextLayout layout(paragrafo, fonte, &dispositivo);
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine())
        linha.setLineWidth(D::larguraUtil(pagina) * pontosPorTwip);
    layout.endLayout();
    const double altura = layout.lineCount() * QFontMetricsF(fonte, &dispositivo).lineSpacing() * kEntrelinhas / 240;
    const double metadeDaPagina = (kAlturaA4 - pagina.topo - pagina.base) * pontosPorTwip / 2;
    if (altura <= metadeDaPagina)
        return -1;
    return layout.lineAt(layout.lineCount() - kLinhasComAAssinatura).textStart();
}

// The conclusion's last paragraph and the signature under it, one block
// the page never splits nor leaves the signature of alone. The signature
// is kept whole and with the paragraph, and no page holds one line of the
// paragraph alone. A word processor keeps a paragraph with the next by
// moving it whole, which it cannot do with one as tall as a page: a
// paragraph taller than half a page ends in a paragraph of its own, of
// its last lines, kept whole with the signature.
QString fimDaConclusaoComAAssinatura(const QString& ultimo, const Escritorio& e)
{
    D::FormatoParagrafo conclusao;
    conclusao.semLinhaSozinha = true;
    conclusao.alinhamento = QStringLiteral("both");
    QString xml;
    QString fim = ultimo;
    if (const qsizetype inicio = inicioDasUltimasLinhas(ultimo); inicio > 0) {
        conclusao.depois = 0;
        xml += D::paragrafo(run(ultimo.left(inicio).trimmed(), 19, false, QString()), conclusao);
        fim = ultimo.mid(inicio);
        conclusao.manterLinhas = true;
    }
    conclusao.depois = 80;
    conclusao.manterComOProximo = true;
    xml += D::paragrafo(run(fim, 19, false, QString()), conclusao);
    const QString crea = e.crea.isEmpty() ? QString() : QLatin1Char('\n') + creaImpresso(e.crea);
    D::FormatoParagrafo assinatura;
    assinatura.manterLinhas = true;
    assinatura.depois = 80;
    assinatura.alinhamento = QStringLiteral("center");
    return xml
           + D::paragrafo(
               run(QStringLiteral("\n\n______________________________\n") + e.responsavel + crea, 18, false, QString()),
               assinatura);
}

QString corpoDoEstudo(const EstudoReconstituicao& estudo, const Escritorio& e, const D::Logo& figura)
{
    const QString cor = corDe(e).mid(1).toUpper();
    Corpo corpo(cor);
    corpo.xml = cabecalho(e, cor);
    corpo.secaoW(QStringLiteral("Identificação"));
    corpo.tabelaParesW(paresIdentificacao(estudo));
    corpo.secaoW(QStringLiteral("Descrição da matrícula, lance a lance"));
    corpo.tabelaComTitulos({QStringLiteral("Lance"), QStringLiteral("Rumo na matrícula"),
                            QStringLiteral("Azimute adotado"), QStringLiteral("Medida e conversão"),
                            QStringLiteral("Confrontante")},
                           linhasDosLances(estudo), {800, 2000, 1500, 3000, 2338}, 16);
    corpo.secaoW(QStringLiteral("Parâmetros"));
    corpo.tabelaParesW(paresParametros(estudo, false));
    corpo.secaoW(QStringLiteral("Levantamento × matrícula reconstituída"));
    corpo.xml += tabelaDaFigura(figura);
    corpo.secaoW(QStringLiteral("Fechamento e áreas"));
    corpo.tabelaParesW(paresFechamento(estudo));
    corpo.secaoW(QStringLiteral("Desvios por lance"));
    corpo.tabelaComTitulos({QStringLiteral("Lance"), QStringLiteral("Desvio no início"),
                            QStringLiteral("Desvio no fim"), QStringLiteral("Situação")},
                           linhasDosDesvios(estudo.resultado), {1200, 2600, 2600, 3238}, 16);
    corpo.xml += par(run(resumoDosDesvios(estudo.resultado), 16, false, kCinzaResumo), QStringLiteral("left"), 80);
    confrontantesNoDocx(corpo, estudo);
    if (!estudo.alertas.isEmpty()) {
        corpo.secaoW(QStringLiteral("Observações da leitura"));
        for (const QString& alerta : estudo.alertas)
            corpo.xml += par(run(QStringLiteral("•  ") + alerta, 18, false, QString()), QStringLiteral("left"), 80);
    }
    corpo.secaoW(QStringLiteral("Conclusão"));
    const bool assinado = !e.responsavel.isEmpty();
    D::FormatoParagrafo conclusao;
    conclusao.semLinhaSozinha = true;
    conclusao.depois = 80;
    conclusao.alinhamento = QStringLiteral("both");
    QStringList paragrafos = paragrafosDaConclusao(estudo);
    const QString ultimo = paragrafos.takeLast();
    for (const QString& paragrafo : paragrafos)
        corpo.xml += D::paragrafo(run(paragrafo, 19, false, QString()), conclusao);
    if (assinado)
        corpo.xml += fimDaConclusaoComAAssinatura(ultimo, e);
    else
        corpo.xml += D::paragrafo(run(ultimo, 19, false, QString()), conclusao);
    return corpo.xml;
}

// Arial 9.5 pt in the office's dark grey, Brazilian Portuguese, 4 pt after
// each paragraph.
QString estilosDoEstudo()
{
    D::FormatoTexto texto;
    texto.fonte = QStringLiteral("Arial");
    texto.cor = QStringLiteral("222222");
    texto.tamanho = 19;
    texto.idioma = QStringLiteral("pt-BR");
    D::FormatoParagrafo paragrafo;
    paragrafo.depois = 80;
    paragrafo.entrelinhas = kEntrelinhas;
    return D::estilos(texto, paragrafo);
}

} // namespace

bool gerarEstudoDocx(const QString& caminho, const EstudoReconstituicao& estudo, const Escritorio& escritorio,
                     QString* erro)
{
    D::Documento documento;
    documento.logo = figuraPng(estudo);
    documento.corpo = corpoDoEstudo(estudo, escritorio, documento.logo);
    documento.pagina = paginaDoEstudo();
    documento.estilos = estilosDoEstudo();
    return D::escreverPacote(caminho, documento, erro);
}

} // namespace Zelvar
