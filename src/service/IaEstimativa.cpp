#include "service/IaProtocolo.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "records/assistente/Triagem.h"

namespace Zelvar {

namespace {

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

} // namespace

int estimarQuarvelTokens(const QString& tipo, const QStringList& arquivos,
                         const std::function<int(const QString&)>& contarPaginas)
{
    // In 64 bits: half a million pages, or a huge file, times the price of
    // a page would overflow an int.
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
