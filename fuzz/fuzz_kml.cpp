// The KML reader against the plain one it replaced (tests/apoio/
// ApoioKmlSimples.h): for any bytes, the rings, lines and names read as the
// file streams by through the coordinates' filter are those the XML reader
// gives of the whole document, and the import fails or succeeds alike. The
// first byte is the size of the filter's blocks in a second read (0: none),
// so that small inputs put a tag, a character or a tuple across their edges.
//
// One difference is accepted: on bytes that are not UTF-8 the plain reader,
// which decodes the whole document first, gives nothing; the new one gives
// what precedes them, as lerKml promises, and that is checked instead.

#include "ApoioKmlSimples.h"
#include "Fuzz.h"
#include "budget/Contorno.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

using namespace Zelvar;

namespace {

// Point by point, to the bit: QPointF's own comparison is fuzzy.
bool iguais(const std::vector<QPointF>& a, const std::vector<QPointF>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QPointF p, QPointF q) { return std::memcmp(&p, &q, sizeof p) == 0; });
}

// The lists of `lido` are those of `esperado`, or with `inicio` their first
// items.
template <typename Lista, typename Igual>
bool comeca(const Lista& lido, const Lista& esperado, bool inicio, Igual igual)
{
    if (lido.size() > esperado.size() || (!inicio && lido.size() != esperado.size()))
        return false;
    return std::equal(lido.begin(), lido.end(), esperado.begin(), igual);
}

void comparar(const ConteudoKml& lido, const ConteudoKml& esperado, const char* como, const QByteArray& bytes,
              bool inicio = false)
{
    const auto mesmo = [](const QString& a, const QString& b) { return a == b; };
    fuzz::exigir(comeca(lido.poligonos, esperado.poligonos, inicio, iguais), como, bytes);
    fuzz::exigir(comeca(lido.linhas, esperado.linhas, inicio, iguais), como, bytes);
    fuzz::exigir(comeca(lido.nomes, esperado.nomes, inicio, mesmo), como, bytes);
}

// The bytes before the first that is not UTF-8.
QByteArray antesDoMalCodificado(const QByteArray& bytes)
{
    QStringDecoder decodificador(QStringDecoder::Utf8);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString lido = decodificador.decode(QByteArrayView(bytes).sliced(i, 1));
        if (decodificador.hasError()) {
            qsizetype fim = i;
            while (fim > 0 && !QByteArrayView(bytes).first(fim).isValidUtf8())
                --fim;
            return bytes.first(fim);
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const fuzz::Entrada e = fuzz::entrada(dados, tamanho);
    bool malCodificado = false;
    ConteudoKml esperado = Simples::lerKml(e.bytes, &malCodificado);
    if (malCodificado)
        esperado = Simples::lerKml(antesDoMalCodificado(e.bytes));
    comparar(lerKml(e.bytes), esperado, "leitor do KML difere do simples", e.bytes, malCodificado);

    // Blocks of 1 to 255 bytes, from a file that gives 1 to 4 at each read.
    if (e.leitor > 0) {
        Simples::ArquivoAosPedacos aosPedacos(e.bytes, 1 + e.leitor % 4);
        comparar(lerKml(&aosPedacos, e.leitor), esperado, "leitor do KML em blocos pequenos difere do simples", e.bytes,
                 malCodificado);
    }

    Simples::ArquivoAosPedacos arquivo(e.bytes, 0);
    QString erro;
    const ConteudoKml lido = contornoDoArquivo(&arquivo, QStringLiteral("contorno.kml"), &erro);
    if (malCodificado)
        return 0;
    const bool demais = esperado.linhas.size() > size_t(kMaxLinhasContorno);
    const bool vazio = esperado.poligonos.empty() && esperado.linhas.empty();
    fuzz::exigir(erro.isEmpty() == !(demais || vazio), "importação falha onde a simples não, ou o contrário", e.bytes);
    comparar(lido, demais ? ConteudoKml{} : esperado, "importação do KML difere da simples", e.bytes);
    return 0;
}
