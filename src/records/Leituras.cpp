#include "records/Numeros.h"
#include "records/Textos.h"
#include "records/Vagas.h"
#include "records/VagasInterno.h"

#include <QJsonValue>

#include <algorithm>

// What the online service read from a deed, an identity document or a
// marriage certificate, folded into a wizard card. Read values go to the
// holders' read maps and never replace what the host, the registry or the
// engineer gave; which of the two is used is decided later, field by field.
namespace Zelvar {

namespace {

// The deed's analysis is shown beside the card: a long reply must not flood it.
constexpr int kItensDaAnalise = 30;
constexpr int kTamanhoDoItem = 300;

// A value of the reading as text: strings trimmed, numbers as every reader
// of a reading writes them (textoDoNumeroLido), anything else empty.
QString valor(const QJsonValue& v)
{
    if (v.isString())
        return v.toString().trimmed();
    return v.isDouble() ? textoDoNumeroLido(v.toDouble()) : QString();
}

// The service writes null as a word when it found nothing.
bool vazio(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("null");
}

// The read values of one holder of the deed, under the holder's keys.
QMap<QString, QString> valoresDoTitularLido(const QJsonObject& lido)
{
    static const QStringList extras = {QStringLiteral("condicao"), QStringLiteral("percentual")};
    QMap<QString, QString> valores;
    for (const QStringList* chaves : {&kCamposPessoa, &kCamposConjuge, &extras}) {
        for (const QString& chave : *chaves) {
            const QString v = valor(lido.value(chave));
            if (!vazio(v))
                valores.insert(chave, v);
        }
    }
    return valores;
}

// The card's holder a deed holder of that name goes to: the one of the same
// name, else the first without a name, else a new one while the card has room.
// Null when the card is full.
Titular* titularDoMesmoNome(Cartao& cartao, const QString& nome)
{
    for (Titular& t : cartao.titulares) {
        if (mesmoNome(t.nome(), nome))
            return &t;
    }
    for (Titular& t : cartao.titulares) {
        if (t.nome().isEmpty())
            return &t;
    }
    if (int(cartao.titulares.size()) >= limiteDeTitulares(cartao))
        return nullptr;
    cartao.titulares.emplace_back();
    return &cartao.titulares.back();
}

void aplicarTitularLido(Cartao& cartao, const QJsonObject& lido)
{
    const QMap<QString, QString> valores = valoresDoTitularLido(lido);
    const QString nome = valores.value(QStringLiteral("nome"));
    if (nome.isEmpty())
        return;
    Titular* titular = titularDoMesmoNome(cartao, nome);
    if (!titular)
        return;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        titular->lidos.insert(it.key(), it.value());
    titular->lidos.insert(QStringLiteral("nomeMatricula"), nome);
    if (valores.contains(QStringLiteral("cpf")))
        titular->lidos.insert(QStringLiteral("cpfMatricula"), valores.value(QStringLiteral("cpf")));
    if (valores.contains(QStringLiteral("conjugeCpf")))
        titular->lidos.insert(QStringLiteral("conjugeCpfMatricula"), valores.value(QStringLiteral("conjugeCpf")));
}

// The first characters of a remark, never half of a character outside the
// basic plane.
QString cortado(const QString& texto, int tamanho)
{
    if (texto.size() <= tamanho)
        return texto;
    const int fim = texto.at(tamanho - 1).isHighSurrogate() ? tamanho - 1 : tamanho;
    return texto.left(fim);
}

// The service's word for a level, blanks around and case aside, kept as the
// card keeps it.
QString nivelDoItem(const QJsonValue& nivel)
{
    return chaveDoNivel(nivelDaAnaliseDaChave(nivel.toString().trimmed().toLower()));
}

// An absent or empty list keeps the card's analysis; any other replaces it.
void aplicarAnalise(Cartao& cartao, const QJsonValue& analise)
{
    const QJsonArray itens = analise.toArray();
    if (itens.isEmpty())
        return;
    QJsonArray nova;
    for (const QJsonValue& v : itens) {
        const QJsonObject item = v.toObject();
        const QString texto = item.value(QStringLiteral("texto")).toString().trimmed();
        if (texto.isEmpty())
            continue;
        nova.append(QJsonObject{{QStringLiteral("nivel"), nivelDoItem(item.value(QStringLiteral("nivel")))},
                                {QStringLiteral("texto"), cortado(texto, kTamanhoDoItem)}});
        if (nova.size() == kItensDaAnalise)
            break;
    }
    cartao.analise = nova;
}

void preencherComLido(QString& doCartao, const QString& lido)
{
    if (!lido.isEmpty() && doCartao.trimmed().isEmpty())
        doCartao = lido;
}

void substituirSeLido(QString& doCartao, const QString& lido)
{
    if (!lido.isEmpty())
        doCartao = lido;
}

// The holder a document of the holder at that position goes to, appended when
// missing. Null for a position no slot can have (below 0, or past the card's
// limit of holders when the card does not hold it yet).
Titular* titularNaPosicao(Cartao& cartao, int indice)
{
    if (indice < 0)
        return nullptr;
    if (indice >= int(cartao.titulares.size()) && indice >= limiteDeTitulares(cartao))
        return nullptr;
    while (int(cartao.titulares.size()) <= indice)
        cartao.titulares.emplace_back();
    return &cartao.titulares[size_t(indice)];
}

QJsonObject camposDe(const QJsonObject& leitura)
{
    return leitura.value(QStringLiteral("campos")).toObject();
}

// "sim" or "não" for what a certificate says of a prenuptial pact; the words
// that deny one are tried first, so "SEM PACTO" is no pact.
QString haPacto(const QString& pacto)
{
    static const QStringList nega = {QStringLiteral("SEM"), QStringLiteral("NAO"), QStringLiteral("INEXIST")};
    static const QStringList afirma = {QStringLiteral("SIM"), QStringLiteral("HA"), QStringLiteral("COM")};
    const auto comeca = [&](const QStringList& palavras) {
        return std::any_of(palavras.cbegin(), palavras.cend(), [&](const QString& p) { return pacto.startsWith(p); });
    };
    if (comeca(nega))
        return QStringLiteral("não");
    if (comeca(afirma) || pacto.startsWith(QLatin1Char('S')))
        return QStringLiteral("sim");
    return QStringLiteral("não");
}

void aplicarRegime(Titular& titular, const QJsonObject& campos, const QString& casamento)
{
    const QString regime = normalizarRegime(valor(campos.value(QStringLiteral("regimeBens"))));
    if (!regime.isEmpty()) {
        titular.lidos.insert(QStringLiteral("regimeBens"), regime);
        titular.lidos.insert(QStringLiteral("regimeOrigem"), QStringLiteral("certidão"));
        return;
    }
    const QString padrao = regimePadrao(QDate::fromString(casamento, QStringLiteral("yyyy-MM-dd")));
    if (padrao.isEmpty() || !titular.informados.value(QStringLiteral("regimeBens")).trimmed().isEmpty())
        return;
    titular.lidos.insert(QStringLiteral("regimeBens"), padrao);
    titular.lidos.insert(QStringLiteral("regimeOrigem"), QStringLiteral("data"));
}

// Which of the couple a marriage certificate names is the holder: the same
// name, or the same first name followed by more (the certificate may carry
// a longer name). The first name decides, not podeSerAPessoa: a couple often
// shares its surnames, which would make the spouse the holder.
bool ehOTitularDoCasal(const QString& nomeDoTitular, const QString& nomeLido)
{
    if (nomeDoTitular.isEmpty())
        return false;
    const QString lido = normalizarTexto(nomeLido);
    const QString primeiro = nomeDoTitular.section(QLatin1Char(' '), 0, 0);
    return lido == nomeDoTitular || lido.startsWith(primeiro + QLatin1Char(' '));
}

void aplicarConjuges(Titular& titular, const QJsonValue& conjuges)
{
    const QString nomeDoTitular = normalizarTexto(titular.nome());
    for (const QJsonValue& v : conjuges.toArray()) {
        const QJsonObject pessoa = v.toObject();
        const QString nome = valor(pessoa.value(QStringLiteral("nome")));
        if (nome.isEmpty())
            continue;
        const QString filiacao = valor(pessoa.value(QStringLiteral("filiacao")));
        if (ehOTitularDoCasal(nomeDoTitular, nome)) {
            if (!filiacao.isEmpty())
                titular.lidos.insert(QStringLiteral("filiacao"), filiacao);
            continue;
        }
        if (titular.lidos.value(QStringLiteral("conjugeNome")).isEmpty()
            && titular.informados.value(QStringLiteral("conjugeNome")).isEmpty())
            titular.lidos.insert(QStringLiteral("conjugeNome"), nome);
        if (!filiacao.isEmpty())
            titular.lidos.insert(QStringLiteral("conjugeFiliacao"), filiacao);
    }
}

} // namespace

void aplicarMatricula(Cartao& cartao, const QJsonObject& leitura)
{
    const QJsonObject campos = camposDe(leitura);
    QString numero = valor(campos.value(QStringLiteral("imovelNumero")));
    if (numero.isEmpty())
        numero = valor(campos.value(QStringLiteral("matricula")));
    preencherComLido(cartao.matricula, numero);
    preencherComLido(cartao.cns, valor(campos.value(QStringLiteral("cns"))));
    for (const QJsonValue& v : leitura.value(QStringLiteral("titulares")).toArray())
        aplicarTitularLido(cartao, v.toObject());
    substituirSeLido(cartao.areaMatricula, valor(campos.value(QStringLiteral("area"))));
    substituirSeLido(cartao.denominacao, valor(campos.value(QStringLiteral("denominacao"))));
    substituirSeLido(cartao.municipio, valor(campos.value(QStringLiteral("municipio"))));
    substituirSeLido(cartao.dataCertidao, leitura.value(QStringLiteral("data")).toString().trimmed());
    aplicarAnalise(cartao, leitura.value(QStringLiteral("analise")));
    const int titulares = int(cartao.titulares.size());
    cartao.quantidade = std::min(limiteDeTitulares(cartao), std::max({cartao.quantidade, 0, titulares}));
}

void aplicarIdentidade(Cartao& cartao, int titular, bool conjuge, const QJsonObject& leitura)
{
    static const QStringList kIdent = {QStringLiteral("nome"), QStringLiteral("cpf"), QStringLiteral("rg"),
                                       QStringLiteral("nascimento"), QStringLiteral("filiacao")};
    Titular* t = titularNaPosicao(cartao, titular);
    if (!t)
        return;
    const QJsonObject campos = camposDe(leitura);
    for (const QString& chave : kIdent) {
        const QString v = valor(campos.value(chave));
        if (vazio(v))
            continue;
        const QString guardada = conjuge ? QStringLiteral("conjuge") + chave.at(0).toUpper() + chave.mid(1) : chave;
        t->lidos.insert(guardada, v);
    }
}

void aplicarCasamento(Cartao& cartao, int titular, const QJsonObject& leitura)
{
    Titular* t = titularNaPosicao(cartao, titular);
    if (!t)
        return;
    const QJsonObject campos = camposDe(leitura);
    const QString casamento = valor(campos.value(QStringLiteral("dataCasamento")));
    if (!casamento.isEmpty())
        t->lidos.insert(QStringLiteral("dataCasamento"), casamento);
    aplicarRegime(*t, campos, casamento);
    const QString pacto = normalizarTexto(valor(campos.value(QStringLiteral("pactoAntenupcial"))));
    if (!pacto.isEmpty())
        t->lidos.insert(QStringLiteral("pactoAntenupcial"), haPacto(pacto));
    aplicarConjuges(*t, campos.value(QStringLiteral("conjuges")));
    if (t->lidos.value(QStringLiteral("estadoCivil")).isEmpty()
        && t->informados.value(QStringLiteral("estadoCivil")).isEmpty())
        t->lidos.insert(QStringLiteral("estadoCivil"), QStringLiteral("casado"));
    const QString averbacoes = valor(campos.value(QStringLiteral("averbacoes")));
    if (!averbacoes.isEmpty())
        t->lidos.insert(QStringLiteral("averbacoesCasamento"), averbacoes);
}

} // namespace Zelvar
