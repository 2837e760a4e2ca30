#include "juiz/Julgamento.h"

#include <QList>
#include <iterator>

namespace Zelvar {

namespace {

// The judge's words, in the order of Veredito; the host's own have none.
constexpr const char* kPalavras[] = {"documento",  "danificado", "senha", "sem-paginas",
                                     "nao-imagem", "pequena",    "lisa"};

} // namespace

QByteArray linhaDoJulgamento(const Julgamento& julgamento)
{
    const auto i = std::size_t(julgamento.veredito);
    const QByteArray palavra = i < std::size(kPalavras) ? kPalavras[i] : "";
    return palavra + ' ' + QByteArray::number(julgamento.paginas) + '\n';
}

std::optional<Julgamento> julgamentoDaLinha(const QByteArray& linha)
{
    const QList<QByteArray> partes = linha.split(' ');
    if (partes.size() != 2)
        return std::nullopt;
    bool ok = false;
    const int paginas = partes.at(1).toInt(&ok);
    for (std::size_t i = 0; i < std::size(kPalavras); ++i) {
        const auto veredito = Veredito(i);
        // Pages only in a document, and a document has at least one.
        if (ok && partes.at(0) == kPalavras[i] && (veredito == Veredito::Documento) == (paginas > 0) && paginas >= 0)
            return Julgamento{veredito, paginas};
    }
    return std::nullopt;
}

} // namespace Zelvar
