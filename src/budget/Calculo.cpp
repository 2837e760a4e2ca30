#include "budget/Orcamento.h"
#include "budget/OrcamentoInterno.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelvar {

namespace {

// The next whole number at or above x, forgiving a hair of floating-point
// error above a whole number so that 2.0000000001 days stays 2.
double tetoGuardado(double x)
{
    return std::ceil(x - 1e-9);
}

// Nearest whole number, halves away from zero.
double arredondar(double x)
{
    return std::round(x);
}

} // namespace

// ---- Price calculation ----

namespace {

int pontosDe(const Orcamento& o)
{
    int soma = 0;
    for (int c : o.criterios)
        soma += std::clamp(c, 1, 10);
    return soma;
}

// The user's override of a calculated line's quantity or unit price, when
// there is one under its id.
void aplicarAjuste(const Orcamento& o, LinhaCusto* l)
{
    const auto a = o.ajustes.constFind(l->id);
    if (a == o.ajustes.constEnd())
        return;
    if (a->q >= 0) {
        l->q = a->q;
        l->ajustado = true;
    }
    if (a->u >= 0) {
        l->u = a->u;
        l->ajustado = true;
    }
}

// Appends a calculated line. One that costs nothing is left out unless the
// user touched it: an override to zero must stay visible.
void lancarLinha(const Orcamento& o, Resultado* r, const QString& id, const QString& item, double q, const QString& un,
                 double u)
{
    LinhaCusto l{id, item, q, un, u, 0, false};
    aplicarAjuste(o, &l);
    l.total = l.q * l.u;
    if (l.total != 0 || l.ajustado)
        r->linhas.push_back(l);
}

// The office fee is always shown, even at zero.
void linhaEscritorio(const Orcamento& o, Resultado* r)
{
    LinhaCusto l{QStringLiteral("escritorio"),
                 QStringLiteral("Escritório (processamento e peças)"),
                 1,
                 QStringLiteral("vb"),
                 o.tipo.escritorioFixo,
                 0,
                 false};
    aplicarAjuste(o, &l);
    l.total = l.q * l.u;
    r->linhas.push_back(l);
}

// Field hours of the sections, the monuments and the difficulty.
void tempoDeCampo(const Orcamento& o, Resultado* r)
{
    const PerfilRegiao& p = o.perfil;
    r->pontos = pontosDe(o);
    r->fator = 1 + 0.06 * (r->pontos / 6.0 - 5);

    double horasTrechos = 0;
    long long marcos = 0; // a hand-edited file must not overflow the count
    for (const Trecho& t : o.trechos) {
        // A type out of range is priced as the nearest known one rather
        // than read past the per-type tables.
        const int i = tipoDentro(static_cast<int>(t.tipo));
        r->metrosTipo[i] += t.comprimento;
        if (t.marcos > 0)
            marcos += t.marcos;
        if (i == static_cast<int>(TipoTrecho::ParedeSigef) && t.confianca)
            continue; // a trusted SIGEF wall is not surveyed again
        const double h = t.comprimento / 1000 * p.horasPorKm[i];
        r->horasTipo[i] += h;
        horasTrechos += h;
    }

    r->marcos = static_cast<int>(std::min<long long>(marcos, std::numeric_limits<int>::max()));
    r->horasMarcos = r->marcos * p.minutosPorMarco / 60;
    r->horasCampo = (r->horasMarcos + horasTrechos) * r->fator * std::max(o.fatorTempo, 0.1);
    r->horasDeslocamento = 2 * o.distanciaKm / std::max(p.velocidadeKmH, 5.0);
    r->horasUteis = p.jornadaHoras - r->horasDeslocamento;
}

// Field days, nights away and kilometres; returns the whole field days.
double diasEViagem(const Orcamento& o, Resultado* r)
{
    const PerfilRegiao& p = o.perfil;
    r->pernoite = o.distanciaKm > p.kmParaPernoite || r->horasUteis < 1;
    if (r->horasCampo <= 0)
        return 0;

    if (!r->pernoite) {
        // Out and back every day: each day's travel eats into its work.
        r->dias = tetoGuardado(2 * r->horasCampo / r->horasUteis) / 2;
        const double n = tetoGuardado(r->dias);
        r->km = 2 * o.distanciaKm * n;
        return n;
    }

    // One trip out and back, counted as working time; the team sleeps near
    // the property in between.
    const double jornada = p.jornadaHoras;
    const double total = r->horasCampo + r->horasDeslocamento;
    r->horasUteis = jornada;
    r->dias = tetoGuardado(2 * total / std::max(jornada, 1.0)) / 2;
    const double n = tetoGuardado(r->dias);
    r->km = 2 * o.distanciaKm;
    r->pernoites = (n == 1 && total > jornada) ? 1 : std::max(n - 1, 0.0);
    return n;
}

// One line per paid member; returns the paid people.
double linhasDaEquipe(const Orcamento& o, Resultado* r)
{
    double pagas = 0;
    for (const MembroEquipe& m : o.equipe) {
        const double q = m.quantidade > 0 ? m.quantidade : 0;
        if (m.proprietario) {
            if (o.perfil.alimentaAjudante)
                r->pessoas += q;
            continue;
        }
        r->pessoas += q;
        pagas += q;
        const QString item = q == 1 ? m.funcao : QStringLiteral("%1 (%2)").arg(m.funcao, numero(q, 0));
        lancarLinha(o, r, QStringLiteral("diaria:") + m.funcao, item, r->dias * q, QStringLiteral("dia"), m.diaria);
    }
    return pagas;
}

void precos(const Orcamento& o, Resultado* r)
{
    const PerfilRegiao& p = o.perfil;
    for (const LinhaCusto& l : r->linhas)
        r->custo += l.total;
    const double divisor = std::max(1 - (p.impostosPct + p.lucroPct) / 100, 0.05);
    r->precoBase = r->custo / divisor;
    r->precoSugerido = 10 * tetoGuardado(p.fatorMercado * r->precoBase * o.fatorCliente / 10);
    r->precoFinal = o.precoCombinado > 0 ? o.precoCombinado : r->precoSugerido;
    r->lucro = r->precoFinal - p.impostosPct * r->precoFinal / 100 - r->custo;
    r->margem = r->precoFinal > 0 ? r->lucro * 100 / r->precoFinal : 0;
}

} // namespace

Resultado calcular(const Orcamento& o)
{
    const PerfilRegiao& p = o.perfil;
    const TipoServico& t = o.tipo;
    Resultado r;
    tempoDeCampo(o, &r);
    const double n = diasEViagem(o, &r);
    const double pagas = linhasDaEquipe(o, &r);

    lancarLinha(o, &r, QStringLiteral("combustivel"), QStringLiteral("Combustível"), r.km, QStringLiteral("km"),
                p.consumoKmL > 0 ? p.combustivelL / p.consumoKmL : 0);
    lancarLinha(o, &r, QStringLiteral("depreciacao"), QStringLiteral("Depreciação do veículo"), r.km,
                QStringLiteral("km"), p.depreciacaoKm);
    for (const Equipamento& e : p.equipamentos)
        if (e.ativo)
            lancarLinha(o, &r, QStringLiteral("equip:") + e.nome, e.nome, r.dias, QStringLiteral("dia"), e.valorDia);
    lancarLinha(o, &r, QStringLiteral("alimentacao"), QStringLiteral("Alimentação"), n * r.pessoas,
                QStringLiteral("pessoa·dia"), p.alimentacao);
    lancarLinha(o, &r, QStringLiteral("hospedagem"), QStringLiteral("Hospedagem"), pagas * r.pernoites,
                QStringLiteral("pessoa·noite"), p.hospedagem);
    lancarLinha(o, &r, QStringLiteral("marcos"), QStringLiteral("Marcos"), r.marcos, QStringLiteral("un"),
                p.valorMarco);

    // Neighbours are counted per section, not per person; a section not
    // measured yet has none.
    for (const Trecho& tr : o.trechos) {
        if (!trechoMedido(tr))
            continue;
        if (tr.vizinho == TipoVizinho::NaoCertificado)
            ++r.vizNaoCert;
        else if (tr.vizinho == TipoVizinho::Certificado)
            ++r.vizCert;
        else
            ++r.vizPublico;
    }
    lancarLinha(o, &r, QStringLiteral("vizNaoCert"), QStringLiteral("Confrontantes não certificados"), r.vizNaoCert,
                QStringLiteral("un"), t.custoMatricula + t.custoVizNaoCert);
    lancarLinha(o, &r, QStringLiteral("vizCert"), QStringLiteral("Confrontantes certificados"), r.vizCert,
                QStringLiteral("un"), t.custoVizCert);
    lancarLinha(o, &r, QStringLiteral("vizPublico"), QStringLiteral("Confrontantes públicos"), r.vizPublico,
                QStringLiteral("un"), t.custoVizPublico);
    linhaEscritorio(o, &r);
    lancarLinha(o, &r, QStringLiteral("art"), QStringLiteral("ART"), 1, QStringLiteral("un"), t.art);

    for (const LinhaCusto& extra : o.linhasExtras) {
        LinhaCusto l = extra;
        l.total = l.q * l.u;
        l.ajustado = true;
        r.linhas.push_back(l);
    }

    precos(o, &r);
    return r;
}

// ---- INCRA reference, calibration, planned versus actual ----

namespace {

// INCRA's 2025 reference costs of georeferencing, by difficulty points.
constexpr FaixaIncra kFaixasIncra[] = {
    {6, 15, 5.0, 747.52, 49.83},     {16, 25, 4.25, 897.03, 59.80},   {26, 35, 3.5, 1571.64, 104.78},
    {36, 45, 2.15, 2023.23, 134.88}, {46, 55, 1.25, 2474.20, 164.95}, {56, 60, 0.8, 3043.12, 202.87},
};

} // namespace

std::vector<FaixaIncra> tabelaIncra()
{
    return std::vector<FaixaIncra>(std::begin(kFaixasIncra), std::end(kFaixasIncra));
}

ReferenciaIncra referenciaIncra(const Orcamento& o)
{
    ReferenciaIncra r;
    r.pontos = pontosDe(o);
    for (const FaixaIncra& f : kFaixasIncra) {
        if (f.pontosMin <= r.pontos && r.pontos <= f.pontosMax) {
            r.achou = true;
            r.faixa = f;
            r.valorKm = f.porKm * o.perimetro() / 1000;
            r.valorHa = f.porHa * o.areaHa;
            break;
        }
    }
    return r;
}

Calibracao calibrar(const std::vector<Orcamento>& orcamentos)
{
    // The office line is what is being learnt: any hand override of it
    // would hide the fee the agreed prices imply.
    auto semEscritorio = [](Orcamento o, double taxa) {
        o.tipo.escritorioFixo = taxa;
        o.ajustes.remove(QStringLiteral("escritorio"));
        return o;
    };

    Calibracao c;
    std::vector<const Orcamento*> usados;
    double somaTaxas = 0;
    for (const Orcamento& o : orcamentos) {
        if (o.precoCombinado <= 0)
            continue;
        const double custo = calcular(semEscritorio(o, 0)).custo;
        const double divisor = std::max(1 - (o.perfil.impostosPct + o.perfil.lucroPct) / 100, 0.05);
        const double fatores = std::max(o.perfil.fatorMercado * o.fatorCliente, 0.01);
        // The fee that makes the price before rounding equal the agreed one.
        somaTaxas += divisor * o.precoCombinado / fatores - custo;
        usados.push_back(&o);
    }
    if (usados.empty())
        return c;

    c.usados = static_cast<int>(usados.size());
    c.escritorioSugerido = 10 * arredondar(somaTaxas / c.usados / 10);
    double somaErros = 0;
    for (const Orcamento* o : usados) {
        const double preco = calcular(semEscritorio(*o, c.escritorioSugerido)).precoSugerido;
        c.linhas.push_back(LinhaCalibracao{o->imovel.isEmpty() ? o->cliente : o->imovel, preco});
        somaErros += std::abs(preco - o->precoCombinado) / o->precoCombinado;
    }
    c.erroMedio = somaErros * 100 / c.usados;
    c.ok = true;
    return c;
}

std::vector<Orcamento> orcamentosParaCalibrar(const std::vector<Orcamento>& orcamentos, const QString& tipo)
{
    std::vector<Orcamento> usados;
    for (const Orcamento& o : orcamentos)
        if (o.fechado && o.precoCombinado > 0 && o.tipo.nome == tipo)
            usados.push_back(o);
    return usados;
}

AjusteRendimentos ajustarRendimentos(const Orcamento& o)
{
    AjusteRendimentos a;
    a.horasAtuais = a.horasSugeridas = o.perfil.horasPorKm;
    a.minutosAtual = a.minutosSugerido = o.perfil.minutosPorMarco;

    const Resultado r = calcular(o);
    if (o.horasRastreioReal <= 0) {
        a.mensagem = QStringLiteral("Lance as horas reais de rastreio.");
        return a;
    }
    // Real hours against no plan give no ratio: asking for them again would
    // send the engineer looking for a mistake of theirs.
    if (r.horasCampo <= 0) {
        a.mensagem = QStringLiteral("Este orçamento não tem horas de rastreio previstas (nenhuma divisa nem marco): "
                                    "não há previsto para comparar com as horas reais.");
        return a;
    }
    a.razao = o.horasRastreioReal / r.horasCampo;
    for (int t = 0; t < kTiposTrecho; ++t) {
        if (r.horasTipo[t] > 0) {
            const double h = a.horasAtuais[t];
            a.horasSugeridas[t] = arredondar((h * a.razao + h) * 0.5 * 100) / 100;
        }
    }
    if (r.marcos > 0) {
        const double m = a.minutosAtual;
        a.minutosSugerido = arredondar((m * a.razao + m) * 0.5);
    }
    a.ok = true;
    a.mensagem = QStringLiteral("Previsto %1 de rastreio, real %2 (%3% do previsto).")
                     .arg(horas(r.horasCampo), horas(o.horasRastreioReal), numero(100 * a.razao, 0));
    return a;
}

} // namespace Zelvar
