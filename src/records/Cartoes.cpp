/*
 * Turns the JSON rows of a property's owners and boundary segments into cards with holders and
 * document slots. Owner rows fill one card; segments are first reduced to keys, namesakes are then
 * separated, and only after that do segments of equal key share a card. A holder keeps what its
 * row states in informados, apart from lidos, and the stated value wins when a name, spouse or
 * marital status is looked up. montarVagas runs last and can run again on the same card, carrying
 * slot state over by key. The closing functions choose and normalize marital property regimes.
 */
#include "records/DocumentosInterno.h"
#include "records/MesmaPessoa.h"
#include "records/Textos.h"
#include "records/Vagas.h"
#include "records/VagasInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <utility>

namespace Zelvar {

namespace {

// A value counts only when it holds more than blanks, and is kept trimmed.
void informar(Titular& titular, const QString& chave, const QString& valor)
{
    const QString texto = valor.trimmed();
    if (!texto.isEmpty())
        titular.informados.insert(chave, texto);
}

} // namespace

// The blank test is made on a trimmed copy, but the stated value is returned as stored. A key in
// neither map gives an empty string.
QString informadoOuLido(const Titular& titular, const QString& chave)
{
    const QString informado = titular.informados.value(chave);
    return informado.trimmed().isEmpty() ? titular.lidos.value(chave) : informado;
}

// Missing or mistyped objects and values read as empty, and informar drops them, so an incomplete
// row gives a holder with fewer entries and never a failure.
Titular titularDaLinha(const QJsonObject& linha)
{
    Titular t;
    const QJsonObject titular = linha.value("titular").toObject();
    for (const QString& k : kDoTitular)
        informar(t, k, titular.value(k).toString());
    for (const QString& k : kDaLinha)
        informar(t, k, linha.value(k).toString());
    const QJsonObject conjuge = linha.value("conjuge").toObject();
    for (const auto& [daLinha, doTitular] : kDoConjuge)
        informar(t, QString::fromLatin1(doTitular), conjuge.value(QLatin1String(daLinha)).toString());
    // The share goes to restoDaLinha, not informados, so a row that holds nothing but a share
    // still counts as empty in cartaoDosProprietarios. A JSON number 33.333 is kept as "33,33"; a
    // share that is zero, negative or not a JSON number is left out.
    if (const double percentual = linha.value("percentual").toDouble(0); percentual > 0)
        t.restoDaLinha.insert(QStringLiteral("percentual"),
                              QString::number(percentual, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    return t;
}

namespace {

// Entry i completes the last holder as its spouse: both entries married under
// the same regime (or none given for the second), and no spouse known yet.
bool ehConjugeDoAnterior(const QMap<QString, QStringList>& listas, int i, const std::vector<Titular>& titulares)
{
    if (i == 0 || titulares.empty())
        return false;
    // This closes a couple: of four married entries under one regime, the second completes the
    // first, the third finds the spouse already filled and becomes a new holder, and the fourth
    // completes the third.
    if (!titulares.back().informados.value("conjugeNome").isEmpty())
        return false;
    const QStringList estado = listas.value("estadoCivil");
    const QStringList regime = listas.value("regimeBens");
    if (!casado(estado.value(i)) || !casado(estado.value(i - 1)))
        return false;
    // An empty regime on entry i passes, but an entry that states one must match its predecessor
    // exactly, so a regime given only for the second of the two keeps them apart.
    if (!regime.value(i).isEmpty() && regime.value(i) != regime.value(i - 1))
        return false;
    // A spouse must have a name; a married entry that brings only a CPF or RG stays a holder of
    // its own.
    return !listas.value("nome").value(i).isEmpty();
}

void darConjuge(Titular& titular, const QMap<QString, QStringList>& listas, int i)
{
    for (const auto& [daLista, doTitular] : kDoConjuge)
        informar(titular, QString::fromLatin1(doTitular), listas.value(QString::fromLatin1(daLista)).value(i));
}

// A vertex code written as a string wins, even an empty one; otherwise the vertex number is used,
// with 0 as the fallback.
QString textoOuNumero(const QJsonObject& trecho, const char* codigo, const char* numero)
{
    const QJsonValue v = trecho.value(QLatin1String(codigo));
    return v.isString() ? v.toString() : QString::number(inteiroDe(trecho.value(QLatin1String(numero)), 0));
}

// What one segment row says about its neighbour.
struct LeituraTrecho
{
    // Stays -1 when the row gives no index.
    int indice = -1;
    int bruto = 0; // imovelTipo as written: it decides the key and the possession
    bool publico = false;
    QString chave;
    QString rotulo;
};

// The key decides which segments share a card, and its first letter tells its source: p for a
// public boundary, m for a deed, n for a name, t for the segment itself. The tests run from the
// strongest source to the weakest. With imovelTipo 1 and deed digits 12345 the key is "m1-12345";
// with imovelTipo 2 the deed is passed over and the name is tried.
LeituraTrecho lerTrecho(const QJsonObject& trecho)
{
    LeituraTrecho l;
    l.indice = inteiroDe(trecho.value("indice"), -1);
    l.bruto = inteiroDe(trecho.value("imovelTipo"), 0);
    l.publico = inteiroDe(trecho.value("divisaTipo"), 0) == 2;
    // Only the deed key uses the clamped value, and that branch takes nothing above 1, so the
    // clamp matters there for negatives: -1 is keyed as "m0-".
    const int tipo = std::clamp(l.bruto, 0, 2);
    const QString digitos = soDigitos(trecho.value("imovelNumero").toString());
    // Only the first name of the positional list enters the key; a spouse or co-holder listed
    // after it does not change the card.
    const QString nome = normalizarTexto(posicional(trecho.value("nome").toString()).value(0));
    l.rotulo =
        textoOuNumero(trecho, "deCodigo", "de") + QStringLiteral("–") + textoOuNumero(trecho, "ateCodigo", "ate");
    if (l.publico)
        l.chave = QStringLiteral("p%1").arg(l.indice);
    else if (l.bruto <= 1 && !digitos.isEmpty())
        l.chave = QStringLiteral("m%1-").arg(tipo) + digitos;
    else if (!nome.isEmpty())
        l.chave = QStringLiteral("n") + nome;
    else if (trecho.value("deCodigo").isString() || trecho.value("ateCodigo").isString())
        // A segment that names nobody is known by its boundary, its vertex
        // codes: the host renumbers its segments when one is inserted before
        // it, and what was dropped on it stays with its boundary.
        l.chave = QStringLiteral("t") + l.rotulo;
    else
        l.chave = QStringLiteral("t%1").arg(l.indice);
    return l;
}

// Called for the first segment of a key only. Later segments of the same key add their index and
// label to the card, while deed, CNS and holders stay as this first row gave them.
Cartao cartaoDoTrecho(const QJsonObject& trecho, const LeituraTrecho& l)
{
    Cartao c;
    c.chave = l.chave;
    c.trechos = {l.indice};
    c.publico = l.publico;
    c.imovelTipo = std::clamp(l.bruto, 0, 2);
    c.titulo = l.rotulo;
    c.matricula = trecho.value("imovelNumero").toString().trimmed();
    c.cns = trecho.value("cns").toString().trimmed();
    if (c.publico) {
        const QString via = trecho.value("viaNome").toString().trimmed();
        c.titulo += QStringLiteral(" · ") + (via.isEmpty() ? QStringLiteral("estrada / via pública") : via);
    }
    c.titulares = titularesDoTrecho(trecho);
    c.titularesConhecidos = !c.titulares.empty();
    // A public boundary asks for nobody, whatever names its row holds. A possession (imovelTipo
    // above 1) with no holder given still counts one, so that a holder can be made for it; a
    // deeded neighbour with none counts 0.
    if (c.publico)
        c.quantidade = 0;
    else
        c.quantidade = std::max(int(c.titulares.size()), l.bruto > 1 ? 1 : 0);
    return c;
}

// The slot with that key, carrying over the state of an old slot of the
// same key: files, fingerprint, read flag, exchanges and alerts survive.
void adicionarVaga(Cartao& cartao, const std::vector<Vaga>& antigas, Vaga nova)
{
    const auto antiga =
        std::find_if(antigas.cbegin(), antigas.cend(), [&](const Vaga& v) { return v.chave == nova.chave; });
    if (antiga != antigas.cend()) {
        // The old slot is the base and only the four descriptive fields below come from the new
        // one. A field added to Vaga therefore keeps its old value across rebuilds unless it is
        // copied here too.
        Vaga mantida = *antiga;
        mantida.rotulo = nova.rotulo;
        mantida.titular = nova.titular;
        mantida.conjuge = nova.conjuge;
        mantida.tipo = nova.tipo;
        nova = std::move(mantida);
    }
    cartao.vagas.push_back(std::move(nova));
}

Vaga vaga(const QString& chave, TipoVaga tipo, const QString& rotulo, int titular, bool conjuge)
{
    Vaga v;
    v.chave = chave;
    v.tipo = tipo;
    v.rotulo = rotulo;
    v.titular = titular;
    v.conjuge = conjuge;
    return v;
}

// The deed belongs to the card and not to a person, hence holder -1. The number appears in the
// label alone, so on the owners' card a changed number relabels the slot without losing its state.
Vaga vagaDaMatricula(const Cartao& cartao, const QString& prefixo)
{
    const QString numero = cartao.matricula.trimmed();
    const QString sufixo = numero.isEmpty() ? QString() : QStringLiteral(" ") + numero;
    const QString chave = prefixo + QStringLiteral(":mat");
    if (cartao.dosProprietarios)
        return vaga(chave, TipoVaga::Matricula,
                    QStringLiteral("Matrícula") + sufixo + QStringLiteral(" inteira (descrição + proprietários)"), -1,
                    false);
    return vaga(chave, TipoVaga::MatriculaFinal,
                QStringLiteral("Trecho final da matrícula") + sufixo
                    + QStringLiteral(" (até %1 páginas)").arg(paginasMaximas(TipoVaga::MatriculaFinal)),
                -1, false);
}

// Slot keys hold the holder's position, not the person: holder 0 of the owners gets "prop:0:id",
// "prop:0:conj" and "prop:0:cas". State kept by key thus stays with the position. The index must
// be within cartao.titulares.
void adicionarVagasDoTitular(Cartao& cartao, const std::vector<Vaga>& antigas, const QString& prefixo, int i)
{
    const Titular& t = cartao.titulares[size_t(i)];
    const QString base = prefixo + QStringLiteral(":%1").arg(i);
    const QString pessoa = quemNoCartao(cartao, i);
    adicionarVaga(cartao, antigas,
                  vaga(base + QStringLiteral(":id"), TipoVaga::Identidade,
                       QStringLiteral("RG, RG+CPF ou CNH de ") + pessoa, i, false));
    if (!t.temConjuge())
        return;
    const QString conjuge = nomeDoConjuge(t);
    // The spouse's slot carries the same holder index as the holder's own; the conjuge flag is
    // what tells the two identity slots apart.
    adicionarVaga(
        cartao, antigas,
        vaga(base + QStringLiteral(":conj"), TipoVaga::Identidade,
             conjuge.isEmpty() ? QStringLiteral("Cônjuge de ") + pessoa : QStringLiteral("Cônjuge: ") + conjuge, i,
             true));
    if (cartao.dosProprietarios)
        adicionarVaga(cartao, antigas,
                      vaga(base + QStringLiteral(":cas"), TipoVaga::Casamento,
                           QStringLiteral("Certidão de casamento de ") + pessoa
                               + (conjuge.isEmpty() ? QString() : QStringLiteral(" e ") + conjuge),
                           i, false));
}

} // namespace

// ------------------------------------------------------------ positional lists

QStringList posicional(const QString& texto)
{
    // Blank entries in the middle stay, because position i must mean the same person in each
    // parallel list; only the blank tail goes. "A; ;B;;" gives A, empty, B, and an empty text
    // gives an empty list.
    QStringList entradas = texto.split(QLatin1Char(';'));
    for (QString& e : entradas)
        e = e.trimmed();
    while (!entradas.isEmpty() && entradas.constLast().isEmpty())
        entradas.removeLast();
    return entradas;
}

// Writes a list back in the form posicional reads. A, empty, B, empty becomes "A; ; B": the inner
// gap keeps its place and the blank tail is dropped.
QString juntar(QStringList entradas)
{
    while (!entradas.isEmpty() && entradas.constLast().trimmed().isEmpty())
        entradas.removeLast();
    return entradas.join(QStringLiteral("; "));
}

// --------------------------------------------------------------------- holders

QString Titular::nome() const
{
    const QString informado = informados.value("nome").trimmed();
    return informado.isEmpty() ? lidos.value("nome").trimmed() : informado;
}

QString nomeDoConjuge(const Titular& titular)
{
    return informadoOuLido(titular, QStringLiteral("conjugeNome")).trimmed();
}

namespace {

// What a holder's row says that may tell it from a namesake, in the order
// a label names it: CPF, RG, share, address. The row's, not what was read:
// a box keeps its words while its documents are read.
QStringList distintivos(const Titular& t)
{
    const QString cpf = t.informados.value(QStringLiteral("cpf")).trimmed();
    const QString rg = t.informados.value(QStringLiteral("rg")).trimmed();
    const QString parte = t.restoDaLinha.value(QStringLiteral("percentual"));
    const QString endereco = t.informados.value(QStringLiteral("endereco")).trimmed();
    // The list has four places even when some are empty, since quemNoCartao compares the same
    // place across namesakes.
    return {cpf.isEmpty() ? QString() : QStringLiteral("CPF ") + cpf,
            rg.isEmpty() ? QString() : QStringLiteral("RG ") + rg,
            parte.isEmpty() ? QString() : parte + QStringLiteral(" %"), endereco};
}

} // namespace

// Gives a holder the words that slot labels use. A name nobody else on the card bears stands
// alone; a shared one gets the first detail that sets it apart, so two Anas without CPF but with
// different RGs become "Ana (RG 1)" and "Ana (RG 2)".
QString quemNoCartao(const Cartao& cartao, int i)
{
    const Titular& t = cartao.titulares[size_t(i)];
    const QString nome = t.nome();
    if (nome.isEmpty())
        return (cartao.imovelTipo == 2 ? QStringLiteral("posseiro %1") : QStringLiteral("titular %1")).arg(i + 1);
    const QStringList meus = distintivos(t);
    std::vector<QStringList> dosHomonimos;
    for (int k = 0; k < int(cartao.titulares.size()); ++k)
        if (k != i && mesmoNome(cartao.titulares[size_t(k)].nome(), nome))
            dosHomonimos.push_back(distintivos(cartao.titulares[size_t(k)]));
    if (dosHomonimos.empty())
        return nome;
    for (int d = 0; d < meus.size(); ++d) {
        // The detail must differ from that of all the namesakes, not just one. A namesake without
        // the detail counts as different, so a CPF given for only one of two still marks that one.
        const bool distingue = !meus[d].isEmpty()
                               && std::none_of(dosHomonimos.begin(), dosHomonimos.end(),
                                               [&](const QStringList& o) { return o[d] == meus[d]; });
        if (distingue)
            return QStringLiteral("%1 (%2)").arg(nome, meus[d]);
    }
    // Nothing tells them apart, so the position does, counted from 1 as a person would count it.
    const QString lugar = cartao.dosProprietarios ? QStringLiteral("linha %1") : QStringLiteral("titular %1");
    return QStringLiteral("%1 (%2)").arg(nome, lugar.arg(i + 1));
}

// Either sign is enough: a marital status that casado accepts, or a spouse's name even when the
// status is missing or says otherwise.
bool Titular::temConjuge() const
{
    return casado(informadoOuLido(*this, QStringLiteral("estadoCivil"))) || !nomeDoConjuge(*this).isEmpty();
}

std::vector<Titular> titularesDoTrecho(const QJsonObject& trecho)
{
    QMap<QString, QStringList> listas;
    for (const QString& k : kListasDoTrecho)
        listas.insert(k, posicional(trecho.value(k).toString()));
    // Only names, CPFs and RGs decide how many entries there are. A longer list of another kind,
    // such as marital status, adds no holder.
    const int n = int(std::max({listas.value("nome").size(), listas.value("cpf").size(), listas.value("rg").size()}));
    std::vector<Titular> titulares;
    for (int i = 0; i < n; ++i) {
        // Tested before a holder is made, and followed by continue, so a spouse is not counted as
        // a holder as well. "Ana; Bruno", both married under one regime, gives one holder.
        if (ehConjugeDoAnterior(listas, i, titulares)) {
            darConjuge(titulares.back(), listas, i);
            continue;
        }
        Titular t;
        for (const QString& k : kListasDoTrecho)
            informar(t, k, listas.value(k).value(i));
        // Entries blank in every list are skipped, so a holder's index can be lower than its
        // position in the lists.
        if (!t.informados.isEmpty())
            titulares.push_back(std::move(t));
    }
    return titulares;
}

// ----------------------------------------------------------------------- cards

int limiteDeTitulares(const Cartao& cartao)
{
    return cartao.dosProprietarios ? 20 : 10;
}

// quantidade may be set above the holders present before montarVagas adds the missing ones;
// clamping keeps loops over this count within the vector. With quantidade 3 and two holders it
// gives 2.
int titularesConsiderados(const Cartao& cartao)
{
    return std::clamp(cartao.quantidade, 0, int(cartao.titulares.size()));
}

Cartao cartaoDosProprietarios(const QJsonArray& linhas)
{
    Cartao c;
    c.chave = QStringLiteral("prop");
    c.titulo = QStringLiteral("Proprietários do imóvel");
    c.dosProprietarios = true;
    for (const QJsonValue& linha : linhas) {
        Titular t = titularDaLinha(linha.toObject());
        if (!t.informados.isEmpty())
            c.titulares.push_back(std::move(t));
    }
    c.titularesConhecidos = !c.titulares.empty();
    c.quantidade = int(c.titulares.size());
    // Must follow the lines above: the slots depend on dosProprietarios, quantidade and the
    // holders.
    montarVagas(c);
    return c;
}

namespace {

// Who a segment's first holder is, by what the row gives of him.
Pessoa pessoaDoTrecho(const QJsonObject& trecho)
{
    QMap<QString, QString> valores;
    for (const char* chave : {"nome", "cpf", "rg"})
        valores.insert(QLatin1String(chave), posicional(trecho.value(QLatin1String(chave)).toString()).value(0));
    return pessoaDosValores(valores);
}

// The segments of a card keyed by a name (no deed) are one person's only
// while the evidence says so: a segment goes to the one group of that name
// whose person it may be (nothing contradicting); to none of them when
// several may be his (a tie is nobody's to decide here) or none. Where the
// name holds more than one group, each is keyed by its person's CPF, else
// its RG, else its first segment, so that its kept state follows him
// whatever order the host's rows take.
void separarPessoasDoMesmoNome(std::vector<LeituraTrecho>& leituras, const QJsonArray& trechos)
{
    struct Grupo
    {
        QString chave;
        // Set from the segment that opened the group; segments that join later are compared with
        // it but do not add to it.
        Pessoa pessoa;
        std::vector<size_t> trechos;
    };
    std::vector<Grupo> grupos;
    for (size_t i = 0; i < leituras.size(); ++i) {
        if (!leituras[i].chave.startsWith(QLatin1Char('n')))
            continue;
        // leituras and trechos run in parallel, one reading per array entry, so the same index
        // serves both.
        const Pessoa p = pessoaDoTrecho(trechos.at(qsizetype(i)).toObject());
        std::vector<size_t> podem;
        for (size_t g = 0; g < grupos.size(); ++g)
            if (grupos[g].chave == leituras[i].chave && evidencia(grupos[g].pessoa, p) != Evidencia::Contraria)
                podem.push_back(g);
        if (podem.size() == 1)
            grupos[podem.front()].trechos.push_back(i);
        else
            grupos.push_back({leituras[i].chave, p, {i}});
    }
    for (const Grupo& g : grupos) {
        const auto doNome =
            std::count_if(grupos.begin(), grupos.end(), [&g](const Grupo& o) { return o.chave == g.chave; });
        // A name with a single group keeps its plain key, so a CPF later filled in for that
        // neighbour does not change it.
        if (doNome < 2)
            continue;
        // For the key "nANA" the results look like "nANA:111" by document, "nANA:rg222" by RG, or
        // "nANA:t4" by the index of the group's first segment.
        const QString quem = !g.pessoa.documentos.isEmpty() ? g.pessoa.documentos.front()
                             : !g.pessoa.rgs.isEmpty()      ? QStringLiteral("rg") + g.pessoa.rgs.front()
                                                       : QStringLiteral("t%1").arg(leituras[g.trechos.front()].indice);
        for (size_t i : g.trechos)
            leituras[i].chave = g.chave + QLatin1Char(':') + quem;
    }
}

} // namespace

std::vector<Cartao> cartoesDosConfrontantes(const QJsonArray& trechos)
{
    std::vector<LeituraTrecho> leituras;
    for (const QJsonValue& valor : trechos)
        leituras.push_back(lerTrecho(valor.toObject()));
    // Has to come before the grouping below, which joins segments on equal keys alone.
    separarPessoasDoMesmoNome(leituras, trechos);
    std::vector<Cartao> cartoes;
    for (size_t i = 0; i < leituras.size(); ++i) {
        const LeituraTrecho& l = leituras[i];
        // New cards go to the end, so they stand in the order their first segments appear, and the
        // letters follow that order.
        const auto existente =
            std::find_if(cartoes.begin(), cartoes.end(), [&](const Cartao& c) { return c.chave == l.chave; });
        if (existente != cartoes.end()) {
            existente->trechos.append(l.indice);
            existente->titulo += QStringLiteral(" e ") + l.rotulo;
        } else {
            cartoes.push_back(cartaoDoTrecho(trechos.at(qsizetype(i)).toObject(), l));
        }
    }
    for (size_t i = 0; i < cartoes.size(); ++i) {
        // Letters wrap after Z: the 27th card is A again. The key, not the letter, identifies a
        // card.
        cartoes[i].letra = QChar(char16_t(u'A' + i % 26));
        montarVagas(cartoes[i]);
    }
    return cartoes;
}

void montarVagas(Cartao& cartao)
{
    std::vector<Vaga> antigas;
    // Empties the card's slots before rebuilding. Old slots survive only if adicionarVaga is asked
    // for the same key again; the rest end with this local vector.
    antigas.swap(cartao.vagas);
    if (cartao.publico)
        return;
    const QString prefixo = cartao.dosProprietarios ? QStringLiteral("prop") : QStringLiteral("conf:") + cartao.chave;
    // A possession (imovelTipo 2) gets no deed slot.
    if (cartao.imovelTipo != 2)
        adicionarVaga(cartao, antigas, vagaDaMatricula(cartao, prefixo));
    // Clamped before the holders are padded, so no more than the limit are created. Lowering
    // quantidade removes slots but leaves the extra holders in the vector, where raising it finds
    // them again.
    cartao.quantidade = std::clamp(cartao.quantidade, 0, limiteDeTitulares(cartao));
    while (int(cartao.titulares.size()) < cartao.quantidade)
        cartao.titulares.emplace_back();
    // Until the card releases identities, only the deed slot, if there is one, is rebuilt;
    // identity slots from before are not carried over.
    if (!cartao.identidadesLiberadas())
        return;
    for (int i = 0; i < cartao.quantidade; ++i)
        adicionarVagasDoTitular(cartao, antigas, prefixo, i);
}

// --------------------------------------------------------------------- regimes

QStringList regimesDeBens()
{
    // The order is relied on: regimePadrao and normalizarRegime pick entries by index, so a change
    // here must be matched there.
    return {QStringLiteral("comunhão parcial de bens"), QStringLiteral("comunhão universal de bens"),
            QStringLiteral("separação total de bens"), QStringLiteral("separação obrigatória de bens"),
            QStringLiteral("participação final nos aquestos")};
}

QString regimePadrao(const QDate& data)
{
    if (!data.isValid())
        return QString();
    // The divorce law of 26 December 1977 made partial community the default.
    const QStringList regimes = regimesDeBens();
    // The day itself falls under the new rule: 25 December 1977 gives universal community, 26
    // December partial.
    return data < QDate(1977, 12, 26) ? regimes[1] : regimes[0];
}

// Reduces free wording to one of the regimesDeBens entries by looking for telling words. The words
// are in capitals without accents, so they match only text that normalizarTexto has put in that
// form.
QString normalizarRegime(const QString& texto)
{
    const QString n = normalizarTexto(texto);
    if (n.isEmpty())
        return QString();
    const QStringList regimes = regimesDeBens();
    if (n.contains(QLatin1String("AQUEST")))
        return regimes[4];
    // Must precede the plain separation test: "SEPARACAO OBRIGATORIA DE BENS" also contains
    // SEPARACAO and would otherwise be taken for total separation.
    if (n.contains(QLatin1String("OBRIGATORIA")) || n.contains(QLatin1String("LEGAL")))
        return regimes[3];
    if (n.contains(QLatin1String("SEPARACAO")))
        return regimes[2];
    if (n.contains(QLatin1String("UNIVERSAL")))
        return regimes[1];
    if (n.contains(QLatin1String("PARCIAL")))
        return regimes[0];
    // Wording that fits no regime gives an empty string, the same result as an empty text, so a
    // caller cannot tell the two apart.
    return QString();
}

} // namespace Zelvar
