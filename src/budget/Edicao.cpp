/*
 * Holds the decisions behind the budget editor as plain functions on an Orcamento: starting one,
 * wording its results, overriding cost lines, and exchanging the region profile with the stored
 * ones. A budget carries its own copy of profile, type and team, so stored profiles reach it
 * through seguirPerfisGravados and its changes go back through perfisComOrcamento. Hand edits land
 * in ajustes or linhasExtras, and the price changes when the budget is calculated again.
 * textosDoOrcamento therefore needs a Resultado calculated from the same budget.
 */
#include "budget/Edicao.h"

#include "budget/TextosBr.h"
#include "records/Documentos.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

#include <algorithm>
#include <cmath>

namespace Zelvar {

Orcamento orcamentoNovo(const PerfilRegiao& perfil, const TipoServico& tipo, const QJsonObject& bloco)
{
    Orcamento o;
    // Copies the profile and takes its first composition as the team; the type then brings its
    // texts, and the two calls set different fields.
    o.aplicarPerfil(perfil);
    o.aplicarTipo(tipo);
    o.imovel = bloco.value(QLatin1String("imovel")).toString();
    o.municipio = comarcaDoBloco(bloco);
    o.uf = siglaDaUf(bloco.value(QLatin1String("estado")).toString());
    return o;
}

void pessoasDoDesenho(Orcamento& o, const QJsonArray& donos, const QJsonArray& trechos)
{
    if (!donos.isEmpty())
        o.proprietariosAprox = int(donos.size());
    QStringList vizinhos;
    for (const QJsonValue& v : trechos) {
        const QJsonObject trecho = v.toObject();
        if (inteiroDe(trecho.value(QLatin1String("divisaTipo")), 0) == 2)
            continue;
        // Rows "A; B" and "B" count two holders: the list is split at semicolons and each
        // normalised form is kept once.
        for (const QString& nome : trecho.value(QLatin1String("nome")).toString().split(QLatin1Char(';'))) {
            const QString forma = normalizarTexto(nome);
            if (!forma.isEmpty() && !vizinhos.contains(forma))
                vizinhos.append(forma);
        }
    }
    // Tests the table and not the names found, so a table with only public rows sets the count to
    // 0.
    if (!trechos.isEmpty())
        o.confrontantesAprox = int(vizinhos.size());
}

namespace {

QString linhaIncra(const Orcamento& o)
{
    const ReferenciaIncra ref = referenciaIncra(o);
    // No band matched, so there is no figure to quote and the line stays blank.
    if (!ref.achou)
        return {};
    // Stands in where the perimeter or the area is still zero, since the reference would come out
    // as R$ 0,00 and look like a real value.
    const QString travessao = QStringLiteral("—");
    return QStringLiteral("Referência INCRA 2025 · %1 pontos (faixa %2–%3): %4 por km · %5 por ha")
        .arg(QString::number(ref.pontos), QString::number(ref.faixa.pontosMin), QString::number(ref.faixa.pontosMax),
             o.perimetro() > 0 ? moeda(ref.valorKm) : travessao, o.areaHa > 0 ? moeda(ref.valorHa) : travessao);
}

} // namespace

TextosDoOrcamento textosDoOrcamento(const Orcamento& o, const Resultado& r)
{
    TextosDoOrcamento t;
    t.fatorDificuldade =
        QStringLiteral("Soma %1 pontos · tempo de campo × %2").arg(QString::number(r.pontos), numero(r.fator, 2));
    const QString noites = r.pernoite ? QStringLiteral(" · %1 noite(s)").arg(numero(r.pernoites, 0)) : QString();
    // Without a kilometre driven no trip is priced: no travel time either.
    const QString viagem =
        r.km > 0 ? QStringLiteral(" · viagem %1 (ida e volta)").arg(horas(r.horasDeslocamento)) : QString();
    t.tempo = QStringLiteral("Rastreio <b>%1</b>%2 · <b>%3 dia(s)</b> de campo%4 · %5 km")
                  .arg(horas(r.horasCampo), viagem, numero(r.dias, 1), noites, numero(r.km, 0));
    t.precoSugerido = QStringLiteral("Preço sugerido: <b>%1</b>").arg(moeda(r.precoSugerido));
    t.lucro = QStringLiteral("Preço %1 · custo %2 · lucro %3 (%4%)")
                  .arg(moeda(r.precoFinal), moeda(r.custo), moeda(r.lucro), numero(r.margem, 1));
    t.incra = linhaIncra(o);
    t.totalTrechos = QStringLiteral("%1 m · %2 marcos · %3 de campo")
                         .arg(numero(o.perimetro(), 0), QString::number(r.marcos), horas(r.horasCampo));
    // This line is rich text, so the type's name is escaped or a "<" in it would be read as
    // markup. Passing all values in one arg call also keeps a "%1" inside the name from being
    // filled.
    t.resumo = QStringLiteral("<b>%1</b> · %2 · %3 dia(s) de campo · %4 km de divisa%5")
                   .arg(moeda(r.precoFinal), o.tipo.nome.toHtmlEscaped(), numero(r.dias, 1),
                        numero(o.perimetro() / 1000, 2), o.fechado ? QStringLiteral(" · <b>fechado</b>") : QString());
    return t;
}

bool ehLinhaExtra(const QString& id)
{
    return id.startsWith(QLatin1String("extra:"));
}

LinhaCusto novaLinhaExtra()
{
    LinhaCusto l;
    // The prefix is what ehLinhaExtra looks for; without it the line would be treated as a
    // calculated one.
    l.id = QStringLiteral("extra:") + novoId();
    l.item = QStringLiteral("Outro custo");
    l.q = 1;
    l.un = QStringLiteral("vb");
    return l;
}

void editarLinhaDeCusto(Orcamento& o, const QString& id, int coluna, const QString& item, double q, const QString& un,
                        double u)
{
    if (id.isEmpty())
        return;
    // Kept as the table shows them, so that the total shown, saved and
    // printed is the product of the two figures on screen.
    q = std::round(q * 100) / 100;
    // A quantity of 1.234 at 45.678 is kept as 1.23 at 45.68.
    u = std::round(u * 100) / 100;
    if (ehLinhaExtra(id)) {
        // Extra lines are changed in place and the function returns, so no entry for them is made
        // in ajustes.
        for (LinhaCusto& l : o.linhasExtras) {
            if (l.id != id)
                continue;
            l.item = item;
            l.q = q;
            l.un = un;
            l.u = u;
        }
        return;
    }
    // The entry is created if missing, and quantity and price are overridden separately.
    // aplicarAjuste ignores a negative figure, which is how one of the two can stay calculated.
    AjusteLinha& ajuste = o.ajustes[id];
    if (coluna == 1)
        ajuste.q = q;
    else if (coluna == 3)
        ajuste.u = u;
}

void removerLinhaDeCusto(Orcamento& o, const QString& id)
{
    if (id.isEmpty())
        return;
    if (ehLinhaExtra(id)) {
        // Extra lines belong to the budget and can really be erased.
        auto l =
            std::find_if(o.linhasExtras.begin(), o.linhasExtras.end(), [&](const LinhaCusto& x) { return x.id == id; });
        if (l != o.linhasExtras.end())
            o.linhasExtras.erase(l);
        return;
    }
    // A calculated line is rebuilt on every calculation, so it cannot be deleted. A zero override
    // brings its total to 0 while linha still lists it as adjusted.
    o.ajustes[id].q = 0;
}

void voltarAoCalculado(Orcamento& o, const QString& id)
{
    if (id.isEmpty())
        o.ajustes.clear();
    else
        o.ajustes.remove(id);
}

void aplicarParametros(Orcamento& o, PerfilRegiao editado)
{
    // The name has to be taken before the assignment below replaces the profile that holds it.
    editado.nome = o.perfil.nome;
    o.perfil = std::move(editado);
}

std::vector<PerfilRegiao> perfisComOrcamento(std::vector<PerfilRegiao> lista, const Orcamento& o)
{
    // Works on a copy, so writing the team into its composition leaves the budget's own profile as
    // it was.
    PerfilRegiao copia = o.perfil;
    for (Composicao& c : copia.composicoes) {
        if (c.nome == o.composicao) {
            c.membros = o.equipe;
            c.fatorTempo = o.fatorTempo;
        }
    }
    bool achou = false;
    for (PerfilRegiao& p : lista) {
        if (p.nome == copia.nome) {
            p = copia;
            achou = true;
        }
    }
    if (!achou)
        lista.push_back(copia);
    return lista;
}

namespace {

template <typename T> T doSeletor(const QString& nome, const std::vector<T>& guardados, const T& proprio)
{
    // The stored entry comes first, so a type or region edited since the budget was made wins over
    // the budget's older copy.
    for (const T& t : guardados)
        if (t.nome == nome)
            return t;
    // The empty test also protects front() below, which needs at least one element.
    if (nome == proprio.nome || guardados.empty())
        return proprio;
    return guardados.front();
}

} // namespace

TipoServico tipoDoSeletor(const QString& nome, const std::vector<TipoServico>& guardados, const TipoServico& proprio)
{
    return doSeletor(nome, guardados, proprio);
}

PerfilRegiao perfilDoSeletor(const QString& nome, const std::vector<PerfilRegiao>& guardados,
                             const PerfilRegiao& proprio)
{
    return doSeletor(nome, guardados, proprio);
}

namespace {

// A team as the profile's JSON writes it, so two are compared as stored.
QJsonValue equipeComoGuardada(const QString& nome, const std::vector<MembroEquipe>& membros, double fatorTempo)
{
    // A profile built only to reach paraJson, so that both sides of a comparison pass through the
    // same writer.
    PerfilRegiao p;
    p.composicoes = {Composicao{nome, membros, fatorTempo}};
    return p.paraJson().value(QLatin1String("composicoes"));
}

const Composicao* composicaoChamada(const PerfilRegiao& p, const QString& nome)
{
    for (const Composicao& c : p.composicoes)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Key by key: what the budget held as stored takes the saved value; what it
// had changed stays its own.
PerfilRegiao mesclarPerfil(const PerfilRegiao& doOrcamento, const PerfilRegiao& antes, const PerfilRegiao& depois)
{
    // With stored taxes of 6, the budget's at 8, and a save that sets taxes to 7 and profit to 25,
    // the result has taxes 8 and profit 25. Lists such as horasPorKm or composicoes are a single
    // key, so one changed element keeps the budget's whole list.
    const QJsonObject proprio = doOrcamento.paraJson();
    const QJsonObject velho = antes.paraJson();
    QJsonObject novo = depois.paraJson();
    for (auto k = proprio.begin(); k != proprio.end(); ++k)
        if (k.key() != QLatin1String("nome") && k.value() != velho.value(k.key()))
            novo.insert(k.key(), k.value());
    return PerfilRegiao::deJson(novo);
}

} // namespace

std::vector<TrocaDePerfil> trocasNoLugar(const std::vector<PerfilRegiao>& antes,
                                         const std::vector<PerfilRegiao>& depois)
{
    std::vector<TrocaDePerfil> trocas;
    // Pairs by position, so it holds only for saves that keep the order; an entry past the end of
    // depois counts as deleted.
    for (size_t i = 0; i < antes.size(); ++i)
        trocas.push_back({antes[i], i < depois.size() ? std::optional(depois[i]) : std::nullopt});
    return trocas;
}

PerfilSeguido seguirPerfisGravados(Orcamento& o, const std::vector<TrocaDePerfil>& trocas)
{
    const auto troca = std::find_if(trocas.begin(), trocas.end(),
                                    [&o](const TrocaDePerfil& t) { return t.antes.nome == o.perfil.nome; });
    if (troca == trocas.end())
        return PerfilSeguido::Igual;
    if (!troca->depois)
        return PerfilSeguido::Excluido;
    // Snapshot taken before any change, compared at the end to tell Atualizado from Igual.
    const QJsonObject antes = o.paraJson();
    const Composicao* usada = composicaoChamada(troca->antes, o.composicao);
    // A team edited by hand differs from the stored composition and must not be overwritten, so
    // this is settled before the merge and before aplicarComposicao replaces the team.
    const bool seguiaAComposicao = usada
                                   && equipeComoGuardada(usada->nome, usada->membros, usada->fatorTempo)
                                          == equipeComoGuardada(o.composicao, o.equipe, o.fatorTempo);
    o.perfil = mesclarPerfil(o.perfil, troca->antes, *troca->depois);
    // Looked up in the merged profile, so a composition list the budget had changed itself is the
    // one that counts.
    if (const Composicao* nova = composicaoChamada(o.perfil, o.composicao); nova && seguiaAComposicao)
        o.aplicarComposicao(*nova);
    return o.paraJson() == antes ? PerfilSeguido::Igual : PerfilSeguido::Atualizado;
}

void manterReaisDoGuardado(Orcamento& o, const std::vector<Orcamento>& guardados)
{
    if (o.id.isEmpty())
        return;
    for (const Orcamento& g : guardados) {
        // Only the two measured figures are copied; everything else in the edited budget stays.
        if (g.id == o.id) {
            o.horasRastreioReal = g.horasRastreioReal;
            o.diasCampoReal = g.diasCampoReal;
            return;
        }
    }
}

QString nomeDaProposta(const Orcamento& o, bool docx)
{
    // The client's name stands in when the budget has no property name.
    return nomeArquivo(QStringLiteral("Proposta %1 - %2.%3")
                           .arg(o.numero, o.imovel.isEmpty() ? o.cliente : o.imovel,
                                docx ? QStringLiteral("docx") : QStringLiteral("pdf")));
}

QString nomeDaListaDeCampo(const Orcamento& o)
{
    return nomeArquivo(QStringLiteral("Confrontantes - %1.csv").arg(o.imovel));
}

} // namespace Zelvar
