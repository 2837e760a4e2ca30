#include "records/assistente/MaisAplicar.h"
#include "records/Textos.h"
#include "records/assistente/ProvasDaPessoa.h"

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

// The read values of one holder of the deed, under the holder's keys.
QMap<QString, QString> valoresDoTitularLido(const PessoaLida& lido)
{
    static const QStringList extras = {QStringLiteral("condicao"), QStringLiteral("percentual")};
    QMap<QString, QString> valores;
    for (const QStringList* chaves : {&kCamposPessoa, &kCamposConjuge, &extras}) {
        for (const QString& chave : *chaves) {
            const QString v = lido.valores.value(chave);
            if (!v.isEmpty())
                valores.insert(chave, v);
        }
    }
    return valores;
}

// The card's holder a deed holder goes to, by its index: the one the CPF,
// RG, parents or birth date the deed gives prove him to be (two such
// holders are a tie: neither); else the first namesake they do not tell
// apart that no other holder of the same deed took; else one such that was
// taken (a deed that lists one person twice); else the first without a
// name; else a new one while the card has room. -1 when none.
int titularDaMatricula(Cartao& cartao, const PessoaLida& lido, const QList<int>& tomados)
{
    const QString nome = lido.nome();
    const Pessoa daMatricula = pessoaDosValores(lido.valores);
    QList<int> certos;
    int doNome = -1;
    int tomadoDoNome = -1;
    for (int i = 0; i < int(cartao.titulares.size()); ++i) {
        const Titular& t = cartao.titulares[size_t(i)];
        if (!mesmoNome(t.nome(), nome))
            continue;
        const Evidencia e = evidencia(daMatricula, pessoaDoTitular(t, false));
        if (e == Evidencia::Certa)
            certos << i;
        else if (e != Evidencia::Contraria && !tomados.contains(i) && doNome < 0)
            doNome = i;
        else if (e != Evidencia::Contraria && tomados.contains(i) && tomadoDoNome < 0)
            tomadoDoNome = i;
    }
    if (!certos.isEmpty())
        return certos.size() == 1 ? certos.front() : -1;
    if (doNome >= 0 || tomadoDoNome >= 0)
        return doNome >= 0 ? doNome : tomadoDoNome;
    for (int i = 0; i < int(cartao.titulares.size()); ++i)
        if (!tomados.contains(i) && cartao.titulares[size_t(i)].nome().isEmpty())
            return i;
    if (int(cartao.titulares.size()) >= limiteDeTitulares(cartao))
        return -1;
    cartao.titulares.emplace_back();
    return int(cartao.titulares.size()) - 1;
}

// The deed holder's values into the card's holder that is him; that
// holder's index, -1 when none is.
int aplicarTitularLido(Cartao& cartao, const PessoaLida& lido, const QList<int>& tomados)
{
    const QMap<QString, QString> valores = valoresDoTitularLido(lido);
    const QString nome = lido.nome();
    const int i = titularDaMatricula(cartao, lido, tomados);
    if (i < 0)
        return -1;
    Titular* titular = &cartao.titulares[size_t(i)];
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        titular->lidos.insert(it.key(), it.value());
    titular->lidos.insert(QStringLiteral("nomeMatricula"), nome);
    if (valores.contains(QStringLiteral("cpf")))
        titular->lidos.insert(QStringLiteral("cpfMatricula"), valores.value(QStringLiteral("cpf")));
    if (valores.contains(QStringLiteral("conjugeCpf")))
        titular->lidos.insert(QStringLiteral("conjugeCpfMatricula"), valores.value(QStringLiteral("conjugeCpf")));
    return i;
}

// A deed holder no holder of the card took is said, never dropped unseen:
// an alert of the card's analysis, once.
void avisarDeFora(Cartao& cartao, const PessoaLida& lido)
{
    const QString cpf = lido.valores.value(QStringLiteral("cpf")).trimmed();
    const QString texto =
        QStringLiteral("A matrícula nomeia %1%2, que não entrou em nenhum titular: confira os titulares do cartão.")
            .arg(lido.nome(), cpf.isEmpty() ? QString() : QStringLiteral(" (CPF %1)").arg(cpf));
    const QJsonObject item{{QStringLiteral("nivel"), chaveDoNivel(NivelDaAnalise::Alerta)},
                           {QStringLiteral("texto"), texto}};
    if (!cartao.analise.contains(item))
        cartao.analise.append(item);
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

// A reading without remarks keeps the card's analysis; one with remarks
// replaces it, even when none of them has a text.
void aplicarAnalise(Cartao& cartao, const std::vector<ItemAnalise>& itens)
{
    if (itens.empty())
        return;
    QJsonArray nova;
    for (const ItemAnalise& item : itens) {
        if (item.texto.isEmpty())
            continue;
        nova.append(QJsonObject{{QStringLiteral("nivel"), chaveDoNivel(item.nivel)},
                                {QStringLiteral("texto"), cortado(item.texto, kTamanhoDoItem)}});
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

void aplicarRegime(Titular& titular, const QMap<QString, QString>& campos, const QString& casamento)
{
    const QString regime = normalizarRegime(campos.value(QStringLiteral("regimeBens")));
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

void aplicarConjuges(Titular& titular, const std::vector<PessoaLida>& conjuges)
{
    const QString nomeDoTitular = normalizarTexto(titular.nome());
    for (const PessoaLida& pessoa : conjuges) {
        const QString filiacao = pessoa.valores.value(QStringLiteral("filiacao"));
        if (ehOTitularDoCasal(nomeDoTitular, pessoa.nome())) {
            if (!filiacao.isEmpty())
                titular.lidos.insert(QStringLiteral("filiacao"), filiacao);
            continue;
        }
        if (titular.lidos.value(QStringLiteral("conjugeNome")).isEmpty()
            && titular.informados.value(QStringLiteral("conjugeNome")).isEmpty())
            titular.lidos.insert(QStringLiteral("conjugeNome"), pessoa.nome());
        if (!filiacao.isEmpty())
            titular.lidos.insert(QStringLiteral("conjugeFiliacao"), filiacao);
    }
}

} // namespace

void aplicarMatricula(Cartao& cartao, const LeituraDoDocumento& leitura)
{
    const QMap<QString, QString>& campos = leitura.campos;
    QString numero = campos.value(QStringLiteral("imovelNumero"));
    if (numero.isEmpty())
        numero = campos.value(QStringLiteral("matricula"));
    preencherComLido(cartao.matricula, numero);
    preencherComLido(cartao.cns, campos.value(QStringLiteral("cns")));
    QList<int> tomados;
    std::vector<const PessoaLida*> deFora;
    for (const PessoaLida& titular : leitura.titulares) {
        if (const int i = aplicarTitularLido(cartao, titular, tomados); i >= 0)
            tomados << i;
        else if (!titular.nome().isEmpty())
            deFora.push_back(&titular);
    }
    substituirSeLido(cartao.areaMatricula, campos.value(QStringLiteral("area")));
    substituirSeLido(cartao.denominacao, campos.value(QStringLiteral("denominacao")));
    substituirSeLido(cartao.municipio, campos.value(QStringLiteral("municipio")));
    if (leitura.data.isValid())
        cartao.dataCertidao = leitura.data.toString(Qt::ISODate);
    aplicarAnalise(cartao, leitura.analise);
    for (const PessoaLida* lido : deFora)
        avisarDeFora(cartao, *lido);
    const int titulares = int(cartao.titulares.size());
    cartao.quantidade = std::min(limiteDeTitulares(cartao), std::max({cartao.quantidade, 0, titulares}));
}

namespace {

// The values an identity reading gives, under the keys the holder keeps
// them (the spouse's under its own).
QMap<QString, QString> valoresDaIdentidade(bool conjuge, const LeituraDoDocumento& leitura)
{
    static const QStringList kIdent = {QStringLiteral("nome"), QStringLiteral("cpf"), QStringLiteral("rg"),
                                       QStringLiteral("nascimento"), QStringLiteral("filiacao")};
    QMap<QString, QString> valores;
    for (const QString& chave : kIdent) {
        const QString v = leitura.pessoa.valores.value(chave);
        if (!v.isEmpty())
            valores.insert(conjuge ? QStringLiteral("conjuge") + chave.at(0).toUpper() + chave.mid(1) : chave, v);
    }
    return valores;
}

} // namespace

void aplicarIdentidade(Cartao& cartao, int titular, bool conjuge, const LeituraDoDocumento& leitura)
{
    Titular* t = titularNaPosicao(cartao, titular);
    if (!t)
        return;
    const QMap<QString, QString> valores = valoresDaIdentidade(conjuge, leitura);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        t->lidos.insert(it.key(), it.value());
}

void retirarIdentidade(Cartao& cartao, int titular, bool conjuge, const LeituraDoDocumento& leitura)
{
    if (titular < 0 || titular >= int(cartao.titulares.size()))
        return;
    Titular& t = cartao.titulares[size_t(titular)];
    const QMap<QString, QString> valores = valoresDaIdentidade(conjuge, leitura);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (t.lidos.value(it.key()) == it.value())
            t.lidos.remove(it.key());
}

void aplicarCasamento(Cartao& cartao, int titular, const LeituraDoDocumento& leitura)
{
    Titular* t = titularNaPosicao(cartao, titular);
    if (!t)
        return;
    const QMap<QString, QString>& campos = leitura.campos;
    const QString casamento = campos.value(QStringLiteral("dataCasamento"));
    if (!casamento.isEmpty())
        t->lidos.insert(QStringLiteral("dataCasamento"), casamento);
    aplicarRegime(*t, campos, casamento);
    const QString pacto = normalizarTexto(campos.value(QStringLiteral("pactoAntenupcial")));
    if (!pacto.isEmpty())
        t->lidos.insert(QStringLiteral("pactoAntenupcial"), haPacto(pacto));
    aplicarConjuges(*t, leitura.conjuges);
    if (t->lidos.value(QStringLiteral("estadoCivil")).isEmpty()
        && t->informados.value(QStringLiteral("estadoCivil")).isEmpty())
        t->lidos.insert(QStringLiteral("estadoCivil"), QStringLiteral("casado"));
    const QString averbacoes = campos.value(QStringLiteral("averbacoes"));
    if (!averbacoes.isEmpty())
        t->lidos.insert(QStringLiteral("averbacoesCasamento"), averbacoes);
}

} // namespace Zelvar
