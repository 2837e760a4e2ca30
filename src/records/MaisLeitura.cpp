// Rules of the wizard's reading and cards: wizard/ZelvarMaisLeitura.cpp,
// wizard/ZelvarMaisCartoes.cpp and wizard/ZelvarMaisIdentificacao.cpp. They
// live here, apart from the widgets, so that they are tested without a screen.

#include <QJsonArray>

#include "records/MaisRegras.h"

namespace Zelvar {

std::vector<QPair<QString, QString>> filaDeLeitura(const std::vector<Cartao>& cartoes, const Impressao& impressao)
{
    // Slots never read go first: a changed reading may spend the slot's one exchange.
    std::vector<QPair<QString, QString>> fila;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (!v.arquivos.isEmpty() && !v.lida)
                fila.push_back({c.chave, v.chave});
    // The two passes split on lida, so no slot is queued twice. The fingerprint is compared last
    // because it may mean reading the files; empty and unread slots never ask for it.
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (!v.arquivos.isEmpty() && v.lida && impressao(v.arquivos) != v.hash)
                fila.push_back({c.chave, v.chave});
    return fila;
}

QString pessoaDaVaga(const Cartao& cartao, const Vaga& vaga)
{
    // The deed slot has a negative holder, and a slot may point past the holders the card has now;
    // both name nobody.
    if (vaga.titular < 0 || vaga.titular >= int(cartao.titulares.size()))
        return {};
    const Titular& t = cartao.titulares[size_t(vaga.titular)];
    if (!vaga.conjuge)
        return t.nome();
    // A spouse name given by the host or the engineer wins over one read from a document.
    const QString dado = t.informados.value(QStringLiteral("conjugeNome")).trimmed();
    return dado.isEmpty() ? t.lidos.value(QStringLiteral("conjugeNome")).trimmed() : dado;
}

QJsonObject dadosDaLeitura(const Cartao& cartao, const Vaga& vaga, bool proprietarios)
{
    return {{"tipo", chaveTipoVaga(vaga.tipo)},
            {"vaga", vaga.chave},
            {"papel", proprietarios ? QStringLiteral("proprietario") : QStringLiteral("confrontante")},
            {"pessoa", pessoaDaVaga(cartao, vaga)},
            {"conjuge", vaga.conjuge},
            {"paginasMax", paginasMaximas(vaga.tipo)}};
}

bool simulacaoVale(const QStringList& arquivos, const QStringList& precificados)
{
    // Sorted copies make the order irrelevant while repeated files still count. Two empty lists do
    // not match, so an empty slot never takes a simulated price.
    QStringList a = arquivos;
    QStringList b = precificados;
    a.sort();
    b.sort();
    return !a.isEmpty() && a == b;
}

int custoDaLeitura(const std::vector<Cartao>& cartoes, const Simulacao& simulacao, const QString& tipo,
                   const QStringList& arquivos, const EstimativaDaLeitura& estimativa)
{
    // The files asked about must be both those the slot holds now and those the service priced.
    // Checking only one would let a price outlive a change of the slot's files.
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (chaveTipoVaga(v.tipo) == tipo && simulacao.tokens.contains(v.chave)
                && simulacaoVale(v.arquivos, arquivos) && simulacaoVale(arquivos, simulacao.arquivos.value(v.chave)))
                return simulacao.tokens.value(v.chave);
    return estimativa(tipo, arquivos);
}

// No slot or person is sent, unlike in dadosDaLeitura: the document has no place yet.
QJsonObject dadosDaIdentificacao(bool proprietarios)
{
    return {{"tipo", "auto"},
            {"papel", proprietarios ? QStringLiteral("proprietario") : QStringLiteral("confrontante")},
            {"paginasMax", 4}};
}

QString tipoIdentificado(const QString& tipoLido, bool proprietarios, int paginas)
{
    const QString tipo = tipoDaLeitura(tipoLido);
    // A kind the service made up stays unidentified; the document counts as read all the same.
    if (!tiposTriagem().contains(tipo))
        return QStringLiteral("auto");
    // A neighbour's deed is usually its last pages only.
    if (!proprietarios && tipo == QLatin1String("matricula") && paginas <= paginasMaximas(TipoVaga::MatriculaFinal))
        return QStringLiteral("matricula_final");
    return tipo;
}

DocLido docLidoDaVaga(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga, const QJsonObject& leitura,
                      const QStringList& arquivos)
{
    DocLido d = docLidoDaLeitura(cartao, titular, conjuge, tipoVaga, leitura, arquivos);
    // The holders stand in a list beside "campos", while a DocLido keeps one text per key, so
    // their names are flattened into a single field. A reading for a holder's slot is returned
    // untouched.
    const QJsonArray titulares = leitura.value("titulares").toArray();
    if (titular >= 0 || titulares.isEmpty())
        return d;
    QStringList nomes;
    for (const QJsonValue& t : titulares)
        nomes << t.toObject().value("nome").toString();
    d.campos.insert(QStringLiteral("proprietarios"), nomes.join(QStringLiteral("; ")));
    return d;
}

} // namespace Zelvar
