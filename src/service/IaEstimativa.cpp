#include "service/IaProtocolo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "records/assistente/Triagem.h"

namespace Zelvar {

namespace {

// Of a PDF larger than any request carries only its two ends are searched:
// the page tree sits near the start of a linearised file and near the end of
// an incrementally saved one, and a scan of hundreds of megabytes must not
// be read whole into memory (and twice again as text) on every estimate.
constexpr qint64 kPontaDoPdf = 4 * 1024 * 1024;

// Costs in thousandths of a QuarvelToken.
constexpr qint64 kCustoFixo = 2500;
constexpr qint64 kCustoPorPagina = 4600;
constexpr qint64 kCustoPorImagem = 1600;
constexpr qint64 kBaseLeituraSimples = 6000;
constexpr qint64 kBaseOutraLeitura = 15000;
// A PDF whose pages cannot be counted is priced as one page per this many bytes.
constexpr qint64 kBytesPorPagina = 150000;
constexpr qint64 kMenorPdfDeVariasPaginas = 300000;
constexpr int kArquivosContados = 4;

bool ehPdf(const QString& caminho)
{
    return QFileInfo(caminho).suffix().toLower() == QLatin1String("pdf");
}

// A page-tree node's /Count, whichever of /Type /Pages and /Count comes
// first inside one dictionary.
const QRegularExpression& contagemDaArvore()
{
    static const QRegularExpression re(
        QStringLiteral(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+)|/Count\s+(\d+)[^>]*?/Type\s*/Pages\b)"));
    return re;
}

// A page object: /Type /Page not followed by "s" or another word character.
const QRegularExpression& objetoDePagina()
{
    static const QRegularExpression re(QStringLiteral(R"(/Type\s*/Page(?![s\w]))"));
    return re;
}

// The largest page-tree /Count in texto, 0 when none.
int maiorContagem(const QString& texto)
{
    int maior = 0;
    auto it = contagemDaArvore().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString numero = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        bool ok = false;
        const int n = numero.toInt(&ok);
        maior = std::max(maior, ok ? n : 0);
    }
    return maior;
}

int objetosDePagina(const QString& texto)
{
    int n = 0;
    auto it = objetoDePagina().globalMatch(texto);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The parts of the file searched, each taken as Latin-1 text so that the
// ASCII keywords are found whatever the compressed streams hold.
QStringList trechosDoPdf(QFile& arquivo)
{
    if (arquivo.size() <= kTamanhoMaximoDoArquivo)
        return {QString::fromLatin1(arquivo.readAll())};
    const QString inicio = QString::fromLatin1(arquivo.read(kPontaDoPdf));
    if (!arquivo.seek(arquivo.size() - kPontaDoPdf))
        return {inicio};
    return {inicio, QString::fromLatin1(arquivo.read(kPontaDoPdf))};
}

qint64 custoDoArquivo(const QString& caminho, const std::function<int(const QString&)>& contarPaginas)
{
    if (!ehPdf(caminho))
        return kCustoPorImagem;
    const qint64 paginas = contarPaginas(caminho);
    if (paginas != 0)
        return paginas * kCustoPorPagina;
    const qint64 bytes = QFileInfo(caminho).size();
    if (bytes < kMenorPdfDeVariasPaginas)
        return kCustoPorPagina;
    return bytes / kBytesPorPagina * kCustoPorPagina;
}

// The page tree's largest /Count in any of the parts, else the page
// objects of them all.
int paginasDosTrechos(const QStringList& trechos)
{
    int paginas = 0;
    for (const QString& t : trechos)
        paginas = std::max(paginas, maiorContagem(t));
    if (paginas > 0)
        return paginas;
    for (const QString& t : trechos)
        paginas += objetosDePagina(t);
    return paginas;
}

} // namespace

int paginasDoPdf(const QString& caminho)
{
    if (!ehPdf(caminho))
        return 1;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    return paginasDosTrechos(trechosDoPdf(arquivo));
}

int paginasNosBytes(const QByteArray& conteudo)
{
    return paginasDosTrechos({QString::fromLatin1(conteudo)});
}

int estimarQuarvelTokens(const QString& tipo, const QStringList& arquivos)
{
    return estimarQuarvelTokens(tipo, arquivos, paginasDoPdf);
}

int estimarQuarvelTokens(const QString& tipo, const QStringList& arquivos,
                         const std::function<int(const QString&)>& contarPaginas)
{
    // In 64 bits: a /Count near the int limit, or a huge file, times the
    // price of a page would overflow an int.
    qint64 milesimos = kCustoFixo;
    for (const QString& caminho : arquivos.mid(0, kArquivosContados))
        milesimos += custoDoArquivo(caminho, contarPaginas);
    const TipoDeDocumento pedido = tipoDeDocumentoDaChave(tipo);
    const bool simples = tipo.isEmpty() || tipoDeMatricula(pedido) || pedido == TipoDeDocumento::Identidade;
    milesimos += simples ? kBaseLeituraSimples : kBaseOutraLeitura;
    const qint64 tokens = (milesimos + 999) / 1000;
    return int(std::min<qint64>(tokens, std::numeric_limits<int>::max()));
}

} // namespace Zelvar
