/*
 * Prices a land survey budget, and holds the JSON form of its records, the reading of coordinates
 * and KML outlines, plane geometry and Brazilian number texts. calcular fills one Resultado in a
 * fixed order: field hours, days and travel, cost lines, then the price, so each helper depends on
 * fields written by earlier ones. calibrar and ajustarRendimentos run that same calculation to
 * compare it with agreed prices and real hours. A budget owns copies of its profile, type and
 * team, so it prices from its own data alone.
 */
#include "budget/Orcamento.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelvar {

namespace {

// Every number, amount and duration the module shows goes through this one
// locale: comma as decimal mark, dot between groups of thousands.
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

// The result indexes the per-type tables, so a stray type becomes the nearest valid index instead
// of reading past their end.
int tipoDentro(int t)
{
    return std::clamp(t, 0, kTiposTrecho - 1);
}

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

MembroEquipe novoMembro(const QString& funcao, double diaria, bool proprietario = false)
{
    // quantidade keeps the record's default. A member marked proprietario gets no daily-rate line
    // and counts at most for food, see linhasDaEquipe.
    MembroEquipe m;
    m.funcao = funcao;
    m.diaria = diaria;
    m.proprietario = proprietario;
    return m;
}

Composicao novaComposicao(const QString& nome, double fatorTempo, std::vector<MembroEquipe> membros)
{
    Composicao c;
    c.nome = nome;
    c.fatorTempo = fatorTempo;
    c.membros = std::move(membros);
    return c;
}

Equipamento novoEquipamento(const QString& nome, double valorDia, bool ativo)
{
    Equipamento e;
    e.nome = nome;
    e.valorDia = valorDia;
    e.ativo = ativo;
    return e;
}

} // namespace

// ---- Records and defaults ----

PerfilRegiao::PerfilRegiao()
    : nome(QStringLiteral("Padrão")),
      horasPorKm{{1.5, 1.0, 0.5, 0.5, 1.0}},
      minutosPorMarco(12),
      marcosPorKmCerca(4),
      jornadaHoras(8),
      velocidadeKmH(40),
      kmParaPernoite(150),
      composicoes{
          novaComposicao(QStringLiteral("Topógrafo + zelvar"), 1.0,
                         {novoMembro(QStringLiteral("Topógrafo"), 350), novoMembro(QStringLiteral("Zelvar"), 150)}),
          novaComposicao(QStringLiteral("Engenheiro + zelvar"), 1.0,
                         {novoMembro(QStringLiteral("Engenheiro"), 600), novoMembro(QStringLiteral("Zelvar"), 150)}),
          novaComposicao(QStringLiteral("Só o engenheiro (ajudante do proprietário)"), 1.15,
                         {novoMembro(QStringLiteral("Engenheiro"), 600),
                          novoMembro(QStringLiteral("Ajudante do proprietário"), 0, true)}),
      },
      consumoKmL(10),
      combustivelL(6.2),
      depreciacaoKm(0.6),
      equipamentos{
          novoEquipamento(QStringLiteral("RTK (aluguel ou depreciação)"), 250, true),
          novoEquipamento(QStringLiteral("Drone"), 0, false),
      },
      hospedagem(120),
      alimentacao(60),
      alimentaAjudante(true),
      valorMarco(45),
      impostosPct(6),
      lucroPct(20),
      fatorMercado(1.0)
{
}

void Orcamento::aplicarTipo(const TipoServico& t)
{
    // The texts are copied into the budget's own fields so they can be edited there; applying a
    // type again overwrites those edits.
    tipo = t;
    objeto = t.objeto;
    escopo = t.escopo;
    prazo = t.prazo;
    naoIncluso = t.naoIncluso;
    pagamento = t.pagamento;
    observacoes = t.observacoes;
}

void Orcamento::aplicarComposicao(const Composicao& c)
{
    // Pricing reads equipe and fatorTempo from the budget, not from the profile's composition, so
    // this copy is what makes a composition take effect.
    composicao = c.nome;
    equipe = c.membros;
    fatorTempo = c.fatorTempo;
}

void Orcamento::aplicarPerfil(const PerfilRegiao& p)
{
    perfil = p;
    // A profile without compositions leaves the team the budget already had.
    if (!perfil.composicoes.empty())
        aplicarComposicao(perfil.composicoes.front());
}

double Orcamento::perimetro() const
{
    // Adds the lengths held by the sections, not the polygon's sides, so sections typed by hand
    // count as well.
    double soma = 0;
    for (const Trecho& t : trechos)
        soma += t.comprimento;
    return soma;
}

std::vector<TipoServico> tiposPadrao()
{
    // Phrases shared by several service types are written once here. Items of a list are joined
    // with line breaks, one item per line.
    const QString campo = QStringLiteral("Levantamento de campo com GNSS RTK dos vértices das divisas");
    const QString marcos = QStringLiteral("Implantação de marcos nos vértices de divisa seca");
    const QString sigef = QStringLiteral("Processamento, planilha ODS e certificação no SIGEF");
    const QString planta = QStringLiteral("Planta e memorial descritivo georreferenciados");
    const QString art = QStringLiteral("Anotação de Responsabilidade Técnica (ART)");
    const QString escopoCartorio = QStringList{campo,
                                               marcos,
                                               sigef,
                                               planta,
                                               QStringLiteral("Cartas de anuência dos confrontantes"),
                                               QStringLiteral("Requerimento ao Cartório de Registro de Imóveis"),
                                               art}
                                       .join('\n');
    const QString prazoBase = QStringLiteral("Levantamento de campo em até 15 dias após a assinatura do contrato. "
                                             "Entrega das peças em até 45 dias após o levantamento.");
    const QString prazoCartorio =
        prazoBase + QStringLiteral(" A certificação depende da análise do SIGEF e o registro, do cartório.");
    const QString picadas = QStringLiteral("Abertura de picadas e serviços de terceiros");
    const QString certidoes = QStringLiteral("Certidões e documentos a cargo do contratante");
    const QString naoInclusoCartorio = QStringList{QStringLiteral("Custas e emolumentos do cartório"), certidoes,
                                                   QStringLiteral("Retificação judicial"), picadas}
                                           .join('\n');
    const QString pagamento = QStringLiteral("50% na assinatura do contrato\n50% na entrega das peças técnicas");

    // Sets only what differs between the types; the ART fee and the neighbour costs are not
    // parameters and keep the TipoServico defaults.
    auto tipo = [&](const QString& nome, double escritorio, const QString& subtitulo, const QString& objeto,
                    const QString& escopo, const QString& prazo, const QString& naoIncluso) {
        TipoServico t;
        t.nome = nome;
        t.escritorioFixo = escritorio;
        t.subtitulo = subtitulo;
        t.objeto = objeto;
        t.escopo = escopo;
        t.prazo = prazo;
        t.naoIncluso = naoIncluso;
        t.pagamento = pagamento;
        return t;
    };

    std::vector<TipoServico> tipos;
    tipos.push_back(tipo(QStringLiteral("Georreferenciamento com certificação SIGEF"), 2500,
                         QStringLiteral("Georreferenciamento de imóvel rural com certificação no SIGEF"),
                         QStringLiteral("Georreferenciamento do imóvel, certificação no SIGEF e elaboração das "
                                        "peças técnicas para averbação no Cartório de Registro de Imóveis."),
                         escopoCartorio, prazoCartorio, naoInclusoCartorio));
    tipos.push_back(tipo(
        QStringLiteral("Usucapião (certificação inclusa)"), 3650,
        QStringLiteral("Georreferenciamento para ação de usucapião, com certificação no SIGEF"),
        QStringLiteral("Levantamento georreferenciado do imóvel, certificação no SIGEF e "
                       "elaboração das peças técnicas para instrução da ação de usucapião."),
        QStringList{campo, marcos, sigef, planta, QStringLiteral("Qualificação dos confrontantes para o memorial"), art}
            .join('\n'),
        prazoBase + QStringLiteral(" A certificação depende da análise do SIGEF."),
        QStringList{QStringLiteral("Custas judiciais, honorários advocatícios e emolumentos"), certidoes, picadas}.join(
            '\n')));
    tipos.push_back(tipo(QStringLiteral("Desmembramento / unificação"), 2800,
                         QStringLiteral("Desmembramento ou unificação de imóvel rural"),
                         QStringLiteral("Levantamento georreferenciado, projeto de desmembramento ou unificação, "
                                        "certificação no SIGEF das parcelas resultantes e peças técnicas para o "
                                        "cartório."),
                         escopoCartorio, prazoCartorio, naoInclusoCartorio));
    tipos.push_back(tipo(QStringLiteral("Retificação de área"), 3000,
                         QStringLiteral("Retificação de área de imóvel rural"),
                         QStringLiteral("Levantamento georreferenciado, certificação no SIGEF e peças técnicas "
                                        "para a retificação de área (Lei 6.015/73, art. 213)."),
                         escopoCartorio, prazoCartorio, naoInclusoCartorio));
    TipoServico topografia = tipo(
        QStringLiteral("Levantamento topográfico"), 600, QStringLiteral("Levantamento topográfico"),
        QStringLiteral("Levantamento topográfico georreferenciado e planta."),
        QStringList{QStringLiteral("Levantamento de campo com GNSS RTK"), QStringLiteral("Processamento dos dados"),
                    QStringLiteral("Planta em formato digital e impresso"), art}
            .join('\n'),
        prazoBase,
        QStringList{QStringLiteral("Certificação no SIGEF"), QStringLiteral("Serviços de cartório"), picadas}.join(
            '\n'));
    // With these four at zero the neighbour lines total nothing, and linha leaves them out of the
    // budget unless the user overrides them.
    topografia.custoMatricula = 0;
    topografia.custoVizNaoCert = 0;
    topografia.custoVizCert = 0;
    topografia.custoVizPublico = 0;
    tipos.push_back(topografia);
    return tipos;
}

QString nomeTipoTrecho(TipoTrecho t)
{
    switch (t) {
    case TipoTrecho::Corrego:
        return QStringLiteral("Córrego");
    case TipoTrecho::Cerca:
        return QStringLiteral("Cerca");
    case TipoTrecho::Estrada:
        return QStringLiteral("Estrada");
    case TipoTrecho::ParedeSigef:
        return QStringLiteral("Parede SIGEF");
    case TipoTrecho::Outro:
        return QStringLiteral("Outro");
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new type has no name here.
    return QString();
}

QString nomeTipoVizinho(TipoVizinho v)
{
    switch (v) {
    case TipoVizinho::NaoCertificado:
        return QStringLiteral("Não certificado");
    case TipoVizinho::Certificado:
        return QStringLiteral("Certificado");
    case TipoVizinho::Publico:
        return QStringLiteral("Público");
    }
    return QString();
}

QStringList nomesCriterios()
{
    return {QStringLiteral("Vegetação"), QStringLiteral("Relevo"), QStringLiteral("Insalubridade"),
            QStringLiteral("Acesso"),    QStringLiteral("Clima"),  QStringLiteral("Tamanho")};
}

QStringList dicasCriterios()
{
    // In the order of nomesCriterios: a hint belongs to the name at the same position.
    return {
        QStringLiteral("1 campo limpo · 10 mata fechada"),      QStringLiteral("1 plano · 10 serra"),
        QStringLiteral("1 sem riscos · 10 brejo, peçonhentos"), QStringLiteral("1 asfalto · 10 só a pé ou de barco"),
        QStringLiteral("1 seco · 10 chuvas ou cheias"),         QStringLiteral("1 compacto · 10 grande e recortado")};
}

// ---- JSON ----
//
// Writers put down every field whatever its value; readers start from the
// record's defaults and take only what is there with a usable type, so an
// old or hand-edited file never fails to load.

namespace {

QJsonArray equipeJson(const std::vector<MembroEquipe>& equipe)
{
    QJsonArray a;
    for (const MembroEquipe& m : equipe)
        a.append(QJsonObject{{"funcao", m.funcao},
                             {"quantidade", m.quantidade},
                             {"diaria", m.diaria},
                             {"proprietario", m.proprietario}});
    return a;
}

std::vector<MembroEquipe> equipeDe(const QJsonArray& a)
{
    std::vector<MembroEquipe> equipe;
    for (const QJsonValue& v : a) {
        // An entry that is not an object reads as an empty one and still adds a member, with
        // quantity 1 and rate 0.
        const QJsonObject o = v.toObject();
        MembroEquipe m;
        m.funcao = o.value("funcao").toString();
        m.quantidade = o.value("quantidade").toDouble(1);
        m.diaria = o.value("diaria").toDouble(0);
        m.proprietario = o.value("proprietario").toBool(false);
        equipe.push_back(m);
    }
    return equipe;
}

QJsonArray pontosJson(const std::vector<QPointF>& pontos)
{
    // Points are stored as bare [x, y] pairs, the form lerPontos reads back.
    QJsonArray a;
    for (const QPointF& p : pontos)
        a.append(QJsonArray{p.x(), p.y()});
    return a;
}

// Only [x, y] pairs become points; anything else in the list is skipped.
void lerPontos(const QJsonValue& v, std::vector<QPointF>* pontos)
{
    // Points are appended, so the target is expected to be empty. Inside a pair, a coordinate that
    // is not a number becomes 0.
    for (const QJsonValue& e : v.toArray()) {
        const QJsonArray par = e.toArray();
        if (e.isArray() && par.size() == 2)
            pontos->emplace_back(par.at(0).toDouble(0), par.at(1).toDouble(0));
    }
}

// A key looked at only when present; a wrong type keeps the value held.
void numeroSeHouver(const QJsonObject& o, const char* chave, double* alvo)
{
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toDouble(*alvo);
}

void textoSeHouver(const QJsonObject& o, const char* chave, QString* alvo)
{
    // Unlike numeroSeHouver, a present key replaces the value even when it holds no text: another
    // type reads as an empty string.
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toString();
}

} // namespace

QJsonObject TipoServico::paraJson() const
{
    return QJsonObject{{"nome", nome},
                       {"escritorioFixo", escritorioFixo},
                       {"art", art},
                       {"custoMatricula", custoMatricula},
                       {"custoVizNaoCert", custoVizNaoCert},
                       {"custoVizCert", custoVizCert},
                       {"custoVizPublico", custoVizPublico},
                       {"subtitulo", subtitulo},
                       {"objeto", objeto},
                       {"escopo", escopo},
                       {"prazo", prazo},
                       {"naoIncluso", naoIncluso},
                       {"pagamento", pagamento},
                       {"observacoes", observacoes}};
}

TipoServico TipoServico::deJson(const QJsonObject& o)
{
    // A key absent from the file keeps the value this default record was built with.
    TipoServico t;
    textoSeHouver(o, "nome", &t.nome);
    numeroSeHouver(o, "escritorioFixo", &t.escritorioFixo);
    numeroSeHouver(o, "art", &t.art);
    numeroSeHouver(o, "custoMatricula", &t.custoMatricula);
    numeroSeHouver(o, "custoVizNaoCert", &t.custoVizNaoCert);
    numeroSeHouver(o, "custoVizCert", &t.custoVizCert);
    numeroSeHouver(o, "custoVizPublico", &t.custoVizPublico);
    textoSeHouver(o, "subtitulo", &t.subtitulo);
    textoSeHouver(o, "objeto", &t.objeto);
    textoSeHouver(o, "escopo", &t.escopo);
    textoSeHouver(o, "prazo", &t.prazo);
    textoSeHouver(o, "naoIncluso", &t.naoIncluso);
    textoSeHouver(o, "pagamento", &t.pagamento);
    textoSeHouver(o, "observacoes", &t.observacoes);
    return t;
}

QJsonObject PerfilRegiao::paraJson() const
{
    // The position in this list is the number of the boundary type, and deJson reads it back the
    // same way.
    QJsonArray horas;
    for (double h : horasPorKm)
        horas.append(h);
    QJsonArray comps;
    for (const Composicao& c : composicoes)
        comps.append(QJsonObject{{"nome", c.nome}, {"fatorTempo", c.fatorTempo}, {"membros", equipeJson(c.membros)}});
    QJsonArray equips;
    for (const Equipamento& e : equipamentos)
        equips.append(QJsonObject{{"nome", e.nome}, {"valorDia", e.valorDia}, {"ativo", e.ativo}});
    return QJsonObject{{"nome", nome},
                       {"horasPorKm", horas},
                       {"minutosPorMarco", minutosPorMarco},
                       {"marcosPorKmCerca", marcosPorKmCerca},
                       {"jornadaHoras", jornadaHoras},
                       {"velocidadeKmH", velocidadeKmH},
                       {"kmParaPernoite", kmParaPernoite},
                       {"composicoes", comps},
                       {"consumoKmL", consumoKmL},
                       {"combustivelL", combustivelL},
                       {"depreciacaoKm", depreciacaoKm},
                       {"equipamentos", equips},
                       {"hospedagem", hospedagem},
                       {"alimentacao", alimentacao},
                       {"alimentaAjudante", alimentaAjudante},
                       {"valorMarco", valorMarco},
                       {"impostosPct", impostosPct},
                       {"lucroPct", lucroPct},
                       {"fatorMercado", fatorMercado}};
}

PerfilRegiao PerfilRegiao::deJson(const QJsonObject& o)
{
    PerfilRegiao p;
    // A missing name, or one that is not text, keeps the default name.
    p.nome = o.value("nome").toString(p.nome);

    // A yield of zero or less would make a boundary type free: keep the default.
    const QJsonArray horas = o.value("horasPorKm").toArray();
    // A shorter list leaves the remaining types at their defaults, and entries beyond the known
    // types are ignored.
    for (int i = 0; i < kTiposTrecho && i < horas.size(); ++i) {
        const QJsonValue h = horas.at(i);
        if (h.isDouble() && h.toDouble() > 0)
            p.horasPorKm[i] = h.toDouble();
    }

    // These figures are taken without a range check. The calculation guards the divisions that use
    // them, with a floor on the speed and a test on the fuel yield.
    numeroSeHouver(o, "minutosPorMarco", &p.minutosPorMarco);
    numeroSeHouver(o, "marcosPorKmCerca", &p.marcosPorKmCerca);
    numeroSeHouver(o, "jornadaHoras", &p.jornadaHoras);
    numeroSeHouver(o, "velocidadeKmH", &p.velocidadeKmH);
    numeroSeHouver(o, "kmParaPernoite", &p.kmParaPernoite);
    numeroSeHouver(o, "consumoKmL", &p.consumoKmL);
    numeroSeHouver(o, "combustivelL", &p.combustivelL);
    numeroSeHouver(o, "depreciacaoKm", &p.depreciacaoKm);
    numeroSeHouver(o, "hospedagem", &p.hospedagem);
    numeroSeHouver(o, "alimentacao", &p.alimentacao);
    numeroSeHouver(o, "valorMarco", &p.valorMarco);
    numeroSeHouver(o, "impostosPct", &p.impostosPct);
    numeroSeHouver(o, "lucroPct", &p.lucroPct);
    numeroSeHouver(o, "fatorMercado", &p.fatorMercado);
    // Absent keeps the default of true, while a present value that is not a boolean reads as
    // false.
    if (o.contains("alimentaAjudante"))
        p.alimentaAjudante = o.value("alimentaAjudante").toBool(false);

    // A region always offers a team: an empty list keeps the default ones.
    const QJsonValue comps = o.value("composicoes");
    if (comps.isArray() && !comps.toArray().isEmpty()) {
        // The defaults have to go first, or the stored teams would be appended after them.
        p.composicoes.clear();
        for (const QJsonValue& v : comps.toArray()) {
            const QJsonObject c = v.toObject();
            p.composicoes.push_back(novaComposicao(c.value("nome").toString(), c.value("fatorTempo").toDouble(1),
                                                   equipeDe(c.value("membros").toArray())));
        }
    }

    // Equipment, on the other hand, may well be none at all.
    const QJsonValue equips = o.value("equipamentos");
    // An empty list is respected here and removes the default equipment; a missing key or another
    // type keeps it.
    if (equips.isArray()) {
        p.equipamentos.clear();
        for (const QJsonValue& v : equips.toArray()) {
            const QJsonObject e = v.toObject();
            // An item without the "ativo" key counts as in use.
            p.equipamentos.push_back(novoEquipamento(e.value("nome").toString(), e.value("valorDia").toDouble(0),
                                                     e.value("ativo").toBool(true)));
        }
    }
    return p;
}

QJsonObject Orcamento::paraJson() const
{
    QJsonArray listaTrechos;
    // Type and neighbour are saved as the numbers of their enum values, so reordering either enum
    // would change the meaning of saved budgets. vizinhosDoDesenho is not written, so a budget
    // read back does not have it.
    for (const Trecho& t : trechos)
        listaTrechos.append(QJsonObject{{"tipo", static_cast<int>(t.tipo)},
                                        {"comprimento", t.comprimento},
                                        {"marcos", t.marcos},
                                        {"vizinho", static_cast<int>(t.vizinho)},
                                        {"nomeVizinho", t.nomeVizinho},
                                        {"confianca", t.confianca},
                                        {"origem", t.origem},
                                        {"geometria", pontosJson(t.geometria)}});
    QJsonArray listaCriterios;
    for (int c : criterios)
        listaCriterios.append(c);
    // Keyed by the cost line's id, the same key aplicarAjuste looks up.
    QJsonObject listaAjustes;
    for (auto it = ajustes.cbegin(); it != ajustes.cend(); ++it)
        listaAjustes.insert(it.key(), QJsonObject{{"q", it.value().q}, {"u", it.value().u}});
    QJsonArray extras;
    for (const LinhaCusto& l : linhasExtras)
        extras.append(QJsonObject{{"id", l.id}, {"item", l.item}, {"q", l.q}, {"un", l.un}, {"u", l.u}});

    // The profile and the type are embedded whole, so a saved budget can be priced again from its
    // own data even after the stored ones change. A date that was never set is written as empty
    // text.
    return QJsonObject{{"formato", "QuarvelZelvarOrcamento"},
                       {"versao", 2},
                       {"id", id},
                       {"numero", numero},
                       {"data", data.toString(Qt::ISODate)},
                       {"cliente", cliente},
                       {"telefone", telefone},
                       {"imovel", imovel},
                       {"municipio", municipio},
                       {"uf", uf},
                       {"perfil", perfil.paraJson()},
                       {"tipo", tipo.paraJson()},
                       {"distanciaKm", distanciaKm},
                       {"areaHa", areaHa},
                       {"proprietariosAprox", proprietariosAprox},
                       {"confrontantesAprox", confrontantesAprox},
                       {"observacoesAnalise", observacoesAnalise},
                       {"trechos", listaTrechos},
                       {"poligono", pontosJson(poligono)},
                       {"criterios", listaCriterios},
                       {"composicao", composicao},
                       {"equipe", equipeJson(equipe)},
                       {"fatorTempo", fatorTempo},
                       {"ajustes", listaAjustes},
                       {"linhasExtras", extras},
                       {"fatorCliente", fatorCliente},
                       {"precoCombinado", precoCombinado},
                       {"validadeDias", validadeDias},
                       {"objeto", objeto},
                       {"escopo", escopo},
                       {"prazo", prazo},
                       {"naoIncluso", naoIncluso},
                       {"pagamento", pagamento},
                       {"observacoes", observacoes},
                       {"fechado", fechado},
                       {"dataFechamento", dataFechamento.toString(Qt::ISODate)},
                       {"horasRastreioReal", horasRastreioReal},
                       {"diasCampoReal", diasCampoReal}};
}

Orcamento Orcamento::deJson(const QJsonObject& o)
{
    Orcamento r;
    textoSeHouver(o, "id", &r.id);
    textoSeHouver(o, "numero", &r.numero);
    textoSeHouver(o, "cliente", &r.cliente);
    textoSeHouver(o, "telefone", &r.telefone);
    textoSeHouver(o, "imovel", &r.imovel);
    textoSeHouver(o, "municipio", &r.municipio);
    textoSeHouver(o, "uf", &r.uf);

    // A missing or unreadable date becomes today, so the budget has a valid one.
    const QDate data = QDate::fromString(o.value("data").toString(), Qt::ISODate);
    r.data = data.isValid() ? data : QDate::currentDate();

    // Anything but an object leaves the default profile in place, and the type below is handled
    // alike.
    if (o.value("perfil").isObject())
        r.perfil = PerfilRegiao::deJson(o.value("perfil").toObject());
    if (o.value("tipo").isObject())
        r.tipo = TipoServico::deJson(o.value("tipo").toObject());

    // From here on a missing key takes the fallback in the call, so a file without a distance is
    // priced at 30 km and one without an owner count at 1.
    r.distanciaKm = o.value("distanciaKm").toDouble(30);
    r.areaHa = o.value("areaHa").toDouble(0);
    r.proprietariosAprox = o.value("proprietariosAprox").toInt(1);
    r.confrontantesAprox = o.value("confrontantesAprox").toInt(0);
    textoSeHouver(o, "observacoesAnalise", &r.observacoesAnalise);

    for (const QJsonValue& v : o.value("trechos").toArray()) {
        const QJsonObject j = v.toObject();
        Trecho t;
        // A missing type reads as 1. The number is clamped before the cast, so the enum holds a
        // value the switches and tables know.
        t.tipo = static_cast<TipoTrecho>(tipoDentro(j.value("tipo").toInt(1)));
        t.comprimento = j.value("comprimento").toDouble(0);
        t.marcos = j.value("marcos").toInt(0);
        // Clamped to the three neighbour kinds for the same reason.
        t.vizinho = static_cast<TipoVizinho>(std::clamp(j.value("vizinho").toInt(0), 0, 2));
        t.nomeVizinho = j.value("nomeVizinho").toString();
        t.confianca = j.value("confianca").toBool(false);
        t.origem = j.value("origem").toString(QStringLiteral("digitado"));
        lerPontos(j.value("geometria"), &t.geometria);
        r.trechos.push_back(t);
    }
    lerPontos(o.value("poligono"), &r.poligono);

    const QJsonArray criterios = o.value("criterios").toArray();
    // A criterion of 12 becomes 10, 0 becomes 1, and one that is not a number becomes 5. Criteria
    // missing from a short list keep the record's default.
    for (int i = 0; i < kCriterios && i < criterios.size(); ++i)
        r.criterios[i] = std::clamp(criterios.at(i).toInt(5), 1, 10);

    textoSeHouver(o, "composicao", &r.composicao);
    // The profile must already be read at this point, because the fallback below takes its first
    // composition. That fallback also replaces the composition name and time factor just read.
    r.equipe = equipeDe(o.value("equipe").toArray());
    r.fatorTempo = o.value("fatorTempo").toDouble(1);
    // A budget saved without a team prices with its region's first team.
    if (r.equipe.empty() && !r.perfil.composicoes.empty())
        r.aplicarComposicao(r.perfil.composicoes.front());

    const QJsonObject ajustes = o.value("ajustes").toObject();
    for (auto it = ajustes.constBegin(); it != ajustes.constEnd(); ++it) {
        const QJsonObject a = it.value().toObject();
        AjusteLinha& ajuste = r.ajustes[it.key()];
        // -1 stands for no override, since aplicarAjuste accepts only figures from 0 up; 0 would
        // force the line to zero.
        ajuste.q = a.value("q").toDouble(-1);
        ajuste.u = a.value("u").toDouble(-1);
    }

    for (const QJsonValue& v : o.value("linhasExtras").toArray()) {
        const QJsonObject j = v.toObject();
        LinhaCusto l;
        l.id = j.value("id").toString();
        l.item = j.value("item").toString();
        l.q = j.value("q").toDouble(0);
        l.un = j.value("un").toString();
        l.u = j.value("u").toDouble(0);
        // A line of the user's own counts as adjusted by nature; calcular sets the flag again on
        // its copy.
        l.ajustado = true;
        r.linhasExtras.push_back(l);
    }

    r.fatorCliente = o.value("fatorCliente").toDouble(1);
    r.precoCombinado = o.value("precoCombinado").toDouble(0);
    r.validadeDias = o.value("validadeDias").toInt(15);
    textoSeHouver(o, "objeto", &r.objeto);
    textoSeHouver(o, "escopo", &r.escopo);
    textoSeHouver(o, "prazo", &r.prazo);
    textoSeHouver(o, "naoIncluso", &r.naoIncluso);
    textoSeHouver(o, "pagamento", &r.pagamento);
    textoSeHouver(o, "observacoes", &r.observacoes);
    r.fechado = o.value("fechado").toBool(false);
    // Left invalid when missing, unlike the budget's own date, so a closing date is not made up.
    r.dataFechamento = QDate::fromString(o.value("dataFechamento").toString(), Qt::ISODate);
    r.horasRastreioReal = o.value("horasRastreioReal").toDouble(0);
    r.diasCampoReal = o.value("diasCampoReal").toDouble(0);
    return r;
}

// ---- Price calculation ----

namespace {

int pontosDe(const Orcamento& o)
{
    int soma = 0;
    // Clamped here too, because a budget built in memory has not passed through deJson. Six
    // criteria at 5 make 30 points.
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
    // Quantity and price are overridden independently. Zero is a real override, and the line is
    // marked even when the typed figure equals the calculated one.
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
void linha(const Orcamento& o, Resultado* r, const QString& id, const QString& item, double q, const QString& un,
           double u)
{
    // The trailing 0 and false are the total and the adjusted flag. The total has to wait until an
    // override has had its chance to change q or u.
    LinhaCusto l{id, item, q, un, u, 0, false};
    aplicarAjuste(o, &l);
    l.total = l.q * l.u;
    // With no monuments the line vanishes, but one whose quantity was set to 0 by hand stays and
    // can be restored.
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
    // 30 points give a factor of 1; 42 points give 1 + 0.06 × (7 − 5) = 1.12, and 6 points give
    // 0.76.
    r->fator = 1 + 0.06 * (r->pontos / 6.0 - 5);

    double horasTrechos = 0;
    long long marcos = 0; // a hand-edited file must not overflow the count
    for (const Trecho& t : o.trechos) {
        // A type out of range is priced as the nearest known one rather
        // than read past the per-type tables.
        const int i = tipoDentro(static_cast<int>(t.tipo));
        // Metres are added before the skip below, so a wall that needs no survey still counts in
        // the length per type, and its monuments still count.
        r->metrosTipo[i] += t.comprimento;
        if (t.marcos > 0)
            marcos += t.marcos;
        if (i == static_cast<int>(TipoTrecho::ParedeSigef) && t.confianca)
            continue; // a trusted SIGEF wall is not surveyed again
        // Hours per kilometre: 2,500 m at 1.5 h/km take 3.75 h.
        const double h = t.comprimento / 1000 * p.horasPorKm[i];
        r->horasTipo[i] += h;
        horasTrechos += h;
    }

    // Limited before the cast, since a larger value would not fit in an int. The multiplication
    // below uses this limited count.
    r->marcos = static_cast<int>(std::min<long long>(marcos, std::numeric_limits<int>::max()));
    r->horasMarcos = r->marcos * p.minutosPorMarco / 60;
    // Difficulty and team factor scale sections and monuments together: 3 h + 1 h at 1.12 and 1.15
    // make 5.152 h. The floor of 0.1 keeps a zero or negative team factor from wiping out the
    // work.
    r->horasCampo = (r->horasMarcos + horasTrechos) * r->fator * std::max(o.fatorTempo, 0.1);
    // Travel there and back: 100 km at 40 km/h take 5 h. The floor of 5 km/h prevents a division
    // by zero.
    r->horasDeslocamento = 2 * o.distanciaKm / std::max(p.velocidadeKmH, 5.0);
    // What a day leaves for work after travel: 8 h − 5 h = 3 h. It may be negative; diasEViagem
    // then chooses an overnight stay.
    r->horasUteis = p.jornadaHoras - r->horasDeslocamento;
}

// Field days, nights away and kilometres; returns the whole field days.
double diasEViagem(const Orcamento& o, Resultado* r)
{
    const PerfilRegiao& p = o.perfil;
    // Travel alone can force a stay: 145 km at 40 km/h take 7.25 h and leave 0.75 h of an 8 h day,
    // although the distance is under a 150 km limit. This test also guarantees a divisor of at
    // least 1 in the daily branch below.
    r->pernoite = o.distanciaKm > p.kmParaPernoite || r->horasUteis < 1;
    // No field work means no days, kilometres or nights, even if pernoite was set above.
    if (r->horasCampo <= 0)
        return 0;

    if (!r->pernoite) {
        // Out and back every day: each day's travel eats into its work.
        r->dias = tetoGuardado(2 * r->horasCampo / r->horasUteis) / 2;
        // Days are counted in halves but driven whole. At 30 km and 40 km/h a day leaves 6.5 h, so
        // 9 h need 18 / 6.5 = 2.77, rounded up to 3 halves or 1.5 days. That is two trips and 120
        // km.
        const double n = tetoGuardado(r->dias);
        r->km = 2 * o.distanciaKm * n;
        return n;
    }

    // One trip out and back, counted as working time; the team sleeps near
    // the property in between.
    const double jornada = p.jornadaHoras;
    const double total = r->horasCampo + r->horasDeslocamento;
    // Replaces the reduced figure from tempoDeCampo: travel is now part of the total, so
    // subtracting it from each day as well would count it twice.
    r->horasUteis = jornada;
    // 16 h of field and 10 h of travel make 26 h; at 8 h a day that is 6.5 halves, rounded up to
    // 7, or 3.5 days. The floor of 1 h avoids dividing by a zero working day.
    r->dias = tetoGuardado(2 * total / std::max(jornada, 1.0)) / 2;
    const double n = tetoGuardado(r->dias);
    // One round trip whatever the number of days, in contrast with the daily branch.
    r->km = 2 * o.distanciaKm;
    // Four days take three nights. A single day takes none, unless the total still exceeds the
    // working day, which counts as one night.
    r->pernoites = (n == 1 && total > jornada) ? 1 : std::max(n - 1, 0.0);
    return n;
}

// One line per paid member; returns the paid people.
double linhasDaEquipe(const Orcamento& o, Resultado* r)
{
    // Two counts are kept: paid people, returned here for lodging, and r->pessoas, everyone who is
    // fed.
    double pagas = 0;
    for (const MembroEquipe& m : o.equipe) {
        // A negative quantity counts as nobody.
        const double q = m.quantidade > 0 ? m.quantidade : 0;
        // The owner's helper is not paid, so no line is made; he adds to the meals only when the
        // profile feeds him.
        if (m.proprietario) {
            if (o.perfil.alimentaAjudante)
                r->pessoas += q;
            continue;
        }
        r->pessoas += q;
        pagas += q;
        // The quantity is shown when it is not 1, as in "Zelvar (2)".
        const QString item = q == 1 ? m.funcao : QStringLiteral("%1 (%2)").arg(m.funcao, numero(q, 0));
        // The id is built from the function's name, so an override follows that name, and members
        // with the same function share it. The quantity is days times people.
        linha(o, r, QStringLiteral("diaria:") + m.funcao, item, r->dias * q, QStringLiteral("dia"), m.diaria);
    }
    return pagas;
}

void precos(const Orcamento& o, Resultado* r)
{
    const PerfilRegiao& p = o.perfil;
    // Sums the finished lines, overrides and extras included, so it has to run after the last line
    // is added.
    for (const LinhaCusto& l : r->linhas)
        r->custo += l.total;
    // Taxes and profit are shares of the price, not of the cost, so the cost is divided: 6% and
    // 20% leave 0.74, and a cost of 7,400 asks for 10,000. The floor of 0.05 prevents a zero or
    // negative divisor when the shares reach 100%.
    const double divisor = std::max(1 - (p.impostosPct + p.lucroPct) / 100, 0.05);
    r->precoBase = r->custo / divisor;
    // Rounded up to the next ten, so 9,431.20 becomes 9,440, while a price already on a ten stays.
    r->precoSugerido = 10 * tetoGuardado(p.fatorMercado * r->precoBase * o.fatorCliente / 10);
    // An agreed price above zero wins over the suggestion; zero or less means none was agreed.
    r->precoFinal = o.precoCombinado > 0 ? o.precoCombinado : r->precoSugerido;
    // Taxes fall on the final price: 10,000 − 600 − 7,400 leaves 2,000, a margin of 20%. The
    // profit is negative when the agreed price does not cover cost and taxes.
    r->lucro = r->precoFinal - p.impostosPct * r->precoFinal / 100 - r->custo;
    r->margem = r->precoFinal > 0 ? r->lucro * 100 / r->precoFinal : 0;
}

} // namespace

Resultado calcular(const Orcamento& o)
{
    const PerfilRegiao& p = o.perfil;
    const TipoServico& t = o.tipo;
    Resultado r;
    // The order of these three calls matters: days need the field hours, and the daily rates need
    // the days. linhasDaEquipe also fills r.pessoas, which the food line uses.
    tempoDeCampo(o, &r);
    const double n = diasEViagem(o, &r);
    const double pagas = linhasDaEquipe(o, &r);

    // Fuel per kilometre is the litre price over the yield: 6.20 / 10 = 0.62. A yield of zero or
    // less gives price 0 instead of a division by zero.
    linha(o, &r, QStringLiteral("combustivel"), QStringLiteral("Combustível"), r.km, QStringLiteral("km"),
          p.consumoKmL > 0 ? p.combustivelL / p.consumoKmL : 0);
    linha(o, &r, QStringLiteral("depreciacao"), QStringLiteral("Depreciação do veículo"), r.km, QStringLiteral("km"),
          p.depreciacaoKm);
    // Equipment is charged by r.dias, half days included.
    for (const Equipamento& e : p.equipamentos)
        if (e.ativo)
            linha(o, &r, QStringLiteral("equip:") + e.nome, e.nome, r.dias, QStringLiteral("dia"), e.valorDia);
    // Meals are charged for whole days and everyone fed, so 1.5 days count as 2.
    linha(o, &r, QStringLiteral("alimentacao"), QStringLiteral("Alimentação"), n * r.pessoas,
          QStringLiteral("pessoa·dia"), p.alimentacao);
    // Beds are charged for the paid members only; the owner's helper is left out. Without nights
    // the quantity is 0 and the line drops out.
    linha(o, &r, QStringLiteral("hospedagem"), QStringLiteral("Hospedagem"), pagas * r.pernoites,
          QStringLiteral("pessoa·noite"), p.hospedagem);
    linha(o, &r, QStringLiteral("marcos"), QStringLiteral("Marcos"), r.marcos, QStringLiteral("un"), p.valorMarco);

    // Neighbours are counted per section, not per person.
    for (const Trecho& tr : o.trechos) {
        // Anything that is neither of the two named kinds falls to the public count, so every
        // section is counted exactly once.
        if (tr.vizinho == TipoVizinho::NaoCertificado)
            ++r.vizNaoCert;
        else if (tr.vizinho == TipoVizinho::Certificado)
            ++r.vizCert;
        else
            ++r.vizPublico;
    }
    // An uncertified neighbour costs the registry record as well as the work on him; the other two
    // kinds do not include custoMatricula.
    linha(o, &r, QStringLiteral("vizNaoCert"), QStringLiteral("Confrontantes não certificados"), r.vizNaoCert,
          QStringLiteral("un"), t.custoMatricula + t.custoVizNaoCert);
    linha(o, &r, QStringLiteral("vizCert"), QStringLiteral("Confrontantes certificados"), r.vizCert,
          QStringLiteral("un"), t.custoVizCert);
    linha(o, &r, QStringLiteral("vizPublico"), QStringLiteral("Confrontantes públicos"), r.vizPublico,
          QStringLiteral("un"), t.custoVizPublico);
    linhaEscritorio(o, &r);
    linha(o, &r, QStringLiteral("art"), QStringLiteral("ART"), 1, QStringLiteral("un"), t.art);

    for (const LinhaCusto& extra : o.linhasExtras) {
        // Copied because the budget is read-only here. The total is worked out afresh, and the
        // line is added directly, so an extra costing nothing is still listed.
        LinhaCusto l = extra;
        l.total = l.q * l.u;
        l.ajustado = true;
        r.linhas.push_back(l);
    }

    // Must come last, as it sums all the lines gathered above.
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
        // Both ends of a band belong to it, so 15 points fall in the first band and 16 in the
        // second. Outside 6 to 60 nothing matches and achou stays as it started.
        if (f.pontosMin <= r.pontos && r.pontos <= f.pontosMax) {
            r.achou = true;
            r.faixa = f;
            // The perimeter is in metres: 12,500 m count 12.5 times the price per kilometre.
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
        // The budget arrives by value, so the caller's own is untouched. Removing the override
        // matters because aplicarAjuste would otherwise put it back over the fee being tried.
        o.tipo.escritorioFixo = taxa;
        o.ajustes.remove(QStringLiteral("escritorio"));
        return o;
    };

    Calibracao c;
    std::vector<const Orcamento*> usados;
    double somaTaxas = 0;
    for (const Orcamento& o : orcamentos) {
        // Without an agreed price a budget says nothing about the fee, so it is left out of the
        // average and of the error.
        if (o.precoCombinado <= 0)
            continue;
        // With the fee at 0 this is the cost of everything else, which is subtracted below.
        const double custo = calcular(semEscritorio(o, 0)).custo;
        // The same divisor as in precos, and the two must stay equal for the inversion to hold. An
        // agreed 10,000 with divisor 0.74 and factors of 1 allows a cost of 7,400; if the other
        // costs are 4,900, the fee is 2,500.
        const double divisor = std::max(1 - (o.perfil.impostosPct + o.perfil.lucroPct) / 100, 0.05);
        // The floor keeps a zero market or client factor from dividing by zero.
        const double fatores = std::max(o.perfil.fatorMercado * o.fatorCliente, 0.01);
        // The fee that makes the price before rounding equal the agreed one.
        somaTaxas += divisor * o.precoCombinado / fatores - custo;
        // Points into the caller's list, which outlives this call, so the second pass needs no
        // copies.
        usados.push_back(&o);
    }
    if (usados.empty())
        return c;

    c.usados = static_cast<int>(usados.size());
    // The average fee to the nearest ten: 2,514 becomes 2,510.
    c.escritorioSugerido = 10 * arredondar(somaTaxas / c.usados / 10);
    double somaErros = 0;
    for (const Orcamento* o : usados) {
        // Second pass: each budget is priced with the common fee. precoSugerido is used because
        // precoFinal would simply return the agreed price and show no error.
        const double preco = calcular(semEscritorio(*o, c.escritorioSugerido)).precoSugerido;
        c.linhas.push_back(LinhaCalibracao{o->imovel.isEmpty() ? o->cliente : o->imovel, preco});
        somaErros += std::abs(preco - o->precoCombinado) / o->precoCombinado;
    }
    // The mean of the relative errors, as a percentage: errors of 0.04 and 0.06 give 5.
    c.erroMedio = somaErros * 100 / c.usados;
    c.ok = true;
    return c;
}

AjusteRendimentos ajustarRendimentos(const Orcamento& o)
{
    AjusteRendimentos a;
    // Suggestions start equal to the current figures, so whatever is not adjusted below is
    // returned unchanged. The budget itself is not modified.
    a.horasAtuais = a.horasSugeridas = o.perfil.horasPorKm;
    a.minutosAtual = a.minutosSugerido = o.perfil.minutosPorMarco;

    const Resultado r = calcular(o);
    // Both figures must be positive: without real hours there is nothing to learn, and without
    // planned ones the ratio has no divisor.
    if (o.horasRastreioReal <= 0 || r.horasCampo <= 0) {
        a.mensagem = QStringLiteral("Lance as horas reais de rastreio.");
        return a;
    }
    // Above 1 the work took longer than planned: 12 h against 10 h give 1.2.
    a.razao = o.horasRastreioReal / r.horasCampo;
    for (int t = 0; t < kTiposTrecho; ++t) {
        // A type that contributed no hours has nothing to correct, which includes a SIGEF wall not
        // surveyed again.
        if (r.horasTipo[t] > 0) {
            // Moves halfway to what the ratio asks for, so one unusual job does not swing the
            // profile: 1.5 h/km at 1.2 would be 1.8, and 1.65 is suggested.
            const double h = a.horasAtuais[t];
            a.horasSugeridas[t] = arredondar((h * a.razao + h) * 0.5 * 100) / 100;
        }
    }
    if (r.marcos > 0) {
        // The same halfway step, to whole minutes: 12 at 1.2 gives 13.2 and suggests 13.
        const double m = a.minutosAtual;
        a.minutosSugerido = arredondar((m * a.razao + m) * 0.5);
    }
    a.ok = true;
    a.mensagem = QStringLiteral("Previsto %1 de rastreio, real %2 (%3% do previsto).")
                     .arg(horas(r.horasCampo), horas(o.horasRastreioReal), numero(100 * a.razao, 0));
    return a;
}

// ---- Outline input and plane geometry ----

namespace {

double numeroDigitado(const QString& texto)
{
    QString t = texto;
    // Accepts either decimal mark. Text that is not a number gives 0, which lerCoordenada relies
    // on for minutes and seconds left out.
    return t.replace(',', '.').toDouble();
}

// Latitude first; a pair typed the other way round is turned when only
// that reading fits the ranges.
bool aceitarPar(double a, double b, double* latitude, double* longitude)
{
    // A first number up to 90 is taken as the latitude even if the other order would fit too, so
    // -47.9 and -15.8 stay as typed.
    if (std::abs(a) <= 90) {
        if (std::abs(b) > 180)
            return false;
        *latitude = a;
        *longitude = b;
        return true;
    }
    // Reached only when the first number cannot be a latitude: 120.5 and -20 become latitude -20
    // and longitude 120.5.
    if (std::abs(b) <= 90 && std::abs(a) <= 180) {
        *latitude = b;
        *longitude = a;
        return true;
    }
    return false;
}

} // namespace

bool lerCoordenada(const QString& texto, double* latitude, double* longitude)
{
    // A comma may be the decimal mark or the separator, and the pattern prefers the decimal:
    // "10,5,20,3" reads as 10.5 and 20.3, while "10,20" can only be 10 and 20.
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*[;,\\s]\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*$"));
    // Degrees and the hemisphere letter are required, minutes and seconds optional. The letters
    // cover both languages: W or O for west, E or L for east.
    static const QRegularExpression grupo(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*\u00B0\\s*(?:(\\d+(?:[.,]\\d+)?)\\s*'"
                                                         "\\s*)?(?:(\\d+(?:[.,]\\d+)?)\\s*\"\\s*)?([NSEWLO])"));

    // Typographic quotes, as word processors and phones type them.
    QString t = texto.trimmed().toUpper();
    // The order counts: curly apostrophes become straight first, so that two in a row are then
    // recognised as the seconds mark.
    t.replace(QChar(0x2019), '\'').replace(QChar(0x201D), '"').replace(QStringLiteral("''"), QStringLiteral("\""));

    const QRegularExpressionMatch par = decimal.match(t);
    // A text that fits the decimal form is settled here, and a pair out of range is refused
    // without trying the other form. The outputs are written only on success.
    if (par.hasMatch())
        return aceitarPar(numeroDigitado(par.captured(1)), numeroDigitado(par.captured(2)), latitude, longitude);

    double lat = 0;
    double lon = 0;
    int grupos = 0;
    for (auto it = grupo.globalMatch(t); it.hasNext(); ++grupos) {
        const QRegularExpressionMatch g = it.next();
        // 15°30'36" gives 15 + 0.5 + 0.01 = 15.51.
        const double valor =
            numeroDigitado(g.captured(1)) + numeroDigitado(g.captured(2)) / 60 + numeroDigitado(g.captured(3)) / 3600;
        const QChar hemisferio = g.captured(4).at(0);
        // The letter decides the axis and the sign, so longitude may be typed first. South and
        // west come out negative.
        if (hemisferio == 'N' || hemisferio == 'S')
            lat = hemisferio == 'N' ? valor : -valor;
        else
            lon = (hemisferio == 'E' || hemisferio == 'L') ? valor : -valor;
    }
    // A coordinate needs two readings; a single one or a third leaves the text ambiguous and it is
    // refused.
    if (grupos != 2)
        return false;
    // The ranges are still checked, so 10°N 200°W is refused.
    return aceitarPar(lat, lon, latitude, longitude);
}

namespace {

// "lon,lat[,alt]" tuples separated by whitespace. A number that is not
// finite is no coordinate.
std::vector<QPointF> tuplasKml(const QString& texto)
{
    // Static, so the expression is compiled once and reused by later calls.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    std::vector<QPointF> pontos;
    for (const QString& tupla : texto.split(brancos, Qt::SkipEmptyParts)) {
        const QStringList partes = tupla.split(',');
        // A tuple without a comma is no position. A third part, the altitude, is ignored.
        if (partes.size() < 2)
            continue;
        bool okX = false;
        bool okY = false;
        // Longitude goes to x and latitude to y, both in degrees; lengths and areas need them
        // converted to metres first.
        const double x = partes.at(0).toDouble(&okX);
        const double y = partes.at(1).toDouble(&okY);
        if (okX && okY && std::isfinite(x) && std::isfinite(y))
            pontos.emplace_back(x, y);
    }
    return pontos;
}

// Map viewers close a ring by repeating its first point; we keep it open.
void abrirAnel(std::vector<QPointF>* anel)
{
    // From 4 points up, so that an opened ring still has 3 corners.
    if (anel->size() >= 4 && anel->back() == anel->front())
        anel->pop_back();
}

} // namespace

ConteudoKml lerKml(const QByteArray& kml)
{
    ConteudoKml c;
    QXmlStreamReader xml(kml);
    // Used as a stack that follows the nesting, which tells where a coordinates element belongs
    // without building a tree.
    QStringList abertos; // local names of the open elements
    QString nomePlacemark;
    bool poligonoLido = false; // the current Polygon already gave its outline

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Balances the append made at the start tag. Elements read with readElementText do not
            // pass here, because that call consumes their end tag.
            if (!abertos.isEmpty())
                abertos.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;

        const QString nome = xml.name().toString();
        const QString pai = abertos.isEmpty() ? QString() : abertos.last();
        abertos.append(nome);
        if (nome == QLatin1String("Placemark")) {
            // Cleared so that a Placemark without a name does not inherit the one before it.
            nomePlacemark.clear();
        } else if (nome == QLatin1String("Polygon")) {
            // A new Polygon may give its outline again; a Placemark can hold several of them.
            poligonoLido = false;
        } else if (nome == QLatin1String("name") && pai == QLatin1String("Placemark")) {
            // The parent is checked because folders and documents have names too. readElementText
            // moves past the end tag, so the stack is popped by hand on the next line.
            nomePlacemark = xml.readElementText().trimmed();
            abertos.removeLast();
        } else if (nome == QLatin1String("coordinates")) {
            std::vector<QPointF> pontos = tuplasKml(xml.readElementText());
            abertos.removeLast();
            // Tested right after the read, before the points are used. Outlines completed earlier
            // in the file are still returned.
            if (xml.hasError())
                break; // a cut-off list is not a ring
            // Polygon is tested before LinearRing because its rings are LinearRing elements too,
            // and holes have to be filtered out here.
            if (abertos.contains(QLatin1String("Polygon"))) {
                // Only the outer boundary: holes do not change what is surveyed.
                if (poligonoLido || abertos.contains(QLatin1String("innerBoundaryIs")) || pontos.size() < 3)
                    continue;
                // Done after the size test above, on a ring known to have at least 3 points.
                abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
                poligonoLido = true;
            } else if (abertos.contains(QLatin1String("LineString"))) {
                // Lines and names grow together, so the same index finds both; the name is empty
                // when none was read before the line.
                if (pontos.size() >= 2) {
                    c.linhas.push_back(pontos);
                    c.nomes.append(nomePlacemark);
                }
            } else if (abertos.contains(QLatin1String("LinearRing")) && pontos.size() >= 3) {
                // A ring standing outside any Polygon is taken as an outline of its own.
                abrirAnel(&pontos);
                c.poligonos.push_back(pontos);
            }
        }
    }
    return c;
}

std::vector<std::vector<QPointF>> dividirAnel(const std::vector<QPointF>& anel, std::vector<int> cortes)
{
    std::vector<std::vector<QPointF>> pecas;
    const int n = static_cast<int>(anel.size());
    // Two points or fewer enclose nothing and give no piece.
    if (n <= 2)
        return pecas;

    std::vector<int> validos;
    // Cuts out of range are dropped, and so are repeated ones, which would otherwise give a piece
    // of a single point.
    for (int c : cortes)
        if (c >= 0 && c < n && std::find(validos.begin(), validos.end(), c) == validos.end())
            validos.push_back(c);
    std::sort(validos.begin(), validos.end());
    // Without a usable cut the whole ring becomes one piece, starting and ending at vertex 0.
    if (validos.empty())
        validos.push_back(0);

    for (size_t i = 0; i < validos.size(); ++i) {
        const int inicio = validos[i];
        // The last piece runs past the end to the first cut. With 5 vertices and cuts 3 and 1,
        // sorted to 1 and 3, the pieces are 1-2-3 and 3-4-0-1.
        const int fim = i + 1 < validos.size() ? validos[i + 1] : validos.front() + n;
        std::vector<QPointF> peca;
        // Both ends are included, so neighbouring pieces share their cut vertex and their lengths
        // add up to the closed perimeter.
        for (int k = inicio; k <= fim; ++k)
            peca.push_back(anel[k % n]);
        pecas.push_back(peca);
    }
    return pecas;
}

double comprimentoDe(const std::vector<QPointF>& pontos)
{
    double soma = 0;
    // Starts at the second point, so an empty list or a single point gives 0. The side back to the
    // first point is not included.
    for (size_t i = 1; i < pontos.size(); ++i)
        soma += std::hypot(pontos[i].x() - pontos[i - 1].x(), pontos[i].y() - pontos[i - 1].y());
    return soma;
}

double areaDe(const std::vector<QPointF>& anel)
{
    // Shoelace formula: half the sum of the cross products of consecutive vertices. The modulo
    // closes the ring, so it may come open; a repeated closing point adds nothing.
    double soma = 0;
    for (size_t i = 0; i < anel.size(); ++i) {
        const QPointF& a = anel[i];
        const QPointF& b = anel[(i + 1) % anel.size()];
        soma += a.x() * b.y() - b.x() * a.y();
    }
    // The sign depends only on the direction of the ring, so it is dropped.
    return std::abs(soma) / 2;
}

// ---- Brazilian number, money and duration texts ----

QString numero(double valor, int casas)
{
    // 1234.5 with 2 decimals gives "1.234,50".
    QString texto = kBr.toString(valor, 'f', casas);
    // A tiny negative left by floating-point error (a profit of -0.0000001)
    // must not print as "-0,00".
    static const QRegularExpression zeroComSinal(QStringLiteral("^-[0.,]+$"));
    // Matches only when no digit but zero is left, so "-0,00" loses its sign and "-0,01" keeps it.
    if (zeroComSinal.match(texto).hasMatch())
        texto.remove(0, 1);
    return texto;
}

QString moeda(double valor)
{
    return QStringLiteral("R$ ") + numero(valor, 2);
}

QString horas(double horasDecimais)
{
    // Not a number, no time at all or more minutes than a double holds:
    // nothing to show.
    const double h = horasDecimais > 0 && std::isfinite(horasDecimais * 60) ? horasDecimais : 0;
    // Counted in doubles: an absurd duration read from a hand-edited file
    // would overflow a whole count of minutes and print as nonsense.
    const double minutos = std::round(h * 60);
    // Rounding to whole minutes comes before the split, so 2.999 h becomes 180 minutes and prints
    // "3:00", not "2:60".
    const double resto = std::fmod(minutos, 60);
    // Hours are printed unpadded and minutes with two digits: 5 h gives "5:00".
    return QStringLiteral("%1:%2")
        .arg(QString::number((minutos - resto) / 60, 'f', 0))
        .arg(static_cast<int>(resto), 2, 10, QLatin1Char('0'));
}

namespace {

QString ate999(int n)
{
    // Indexed by digit. The entry for 1 is "cento", used from 101 to 199; exactly 100 is handled
    // apart as "cem".
    static const char* const ct[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                     "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    static const char* const dz[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                     "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char* const un[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                     "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                     "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    if (n == 100)
        return QStringLiteral("cem");
    // Joined with "e": 345 gives "trezentos e quarenta e cinco". Zero gives empty text, so callers
    // leave out groups that are zero.
    QStringList partes;
    if (n >= 100)
        partes.append(QString::fromUtf8(ct[n / 100]));
    const int r = n % 100;
    // From 20 up, tens and units are separate words, while 1 to 19 come whole from the last table.
    // The empty entries of the tens table are therefore not reached.
    if (r >= 20) {
        partes.append(QString::fromUtf8(dz[r / 10]));
        if (r % 10 != 0)
            partes.append(QString::fromUtf8(un[r % 10]));
    } else if (r >= 1) {
        partes.append(QString::fromUtf8(un[r]));
    }
    return partes.join(QStringLiteral(" e "));
}

} // namespace

QString porExtenso(double valor)
{
    // Groups of thousands from the largest; amounts from a trillion up are
    // no price anyone writes out, and are not written.
    const double absoluto = std::abs(valor);
    // The sign has been dropped, so a negative amount is written like its positive one. An empty
    // result means the amount cannot be written out.
    if (!std::isfinite(absoluto) || absoluto >= 1e12)
        return QString();
    // Rounded to whole cents before splitting, so that 1.999 carries over to "dois reais" instead
    // of leaving 100 cents.
    const long long centavosTotal = std::llround(absoluto * 100);
    const long long reais = centavosTotal / 100;
    const int centavos = static_cast<int>(centavosTotal % 100);

    struct Grupo
    {
        int valor;
        QString texto;
    };
    const int bi = static_cast<int>(reais / 1000000000);
    // 1,250,300 splits into 1 million, 250 thousand and 300, and reads "um milhão duzentos e
    // cinquenta mil e trezentos reais".
    const int mi = static_cast<int>(reais / 1000000 % 1000);
    const int mil = static_cast<int>(reais / 1000 % 1000);
    const int u = static_cast<int>(reais % 1000);
    std::vector<Grupo> grupos;
    if (bi)
        grupos.push_back({bi, ate999(bi) + (bi == 1 ? QStringLiteral(" bilhão") : QStringLiteral(" bilhões"))});
    if (mi)
        grupos.push_back({mi, ate999(mi) + (mi == 1 ? QStringLiteral(" milhão") : QStringLiteral(" milhões"))});
    // One thousand is "mil" alone, without "um".
    if (mil)
        grupos.push_back({mil, mil == 1 ? QStringLiteral("mil") : ate999(mil) + QStringLiteral(" mil")});
    if (u)
        grupos.push_back({u, ate999(u)});

    // "e" joins the last group when it reads as one word or a round
    // hundred ("mil e duzentos", "um milhão e quinhentos mil"), not before
    // a compound one ("mil duzentos e cinquenta").
    QString texto;
    for (size_t i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            // For 1,200 the last group is 200, a round hundred, and takes "e"; for 1,250 it is
            // compound and takes a space.
            const int v = grupos[i].valor;
            const bool ultimo = i + 1 == grupos.size();
            texto += ultimo && (v < 100 || v % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        texto += grupos[i].texto;
    }

    // With no whole reais the text starts from nothing, so the word for zero is supplied: 0.50
    // reads "zero reais e cinquenta centavos". "de reais" follows when only millions or billions
    // were written.
    if (reais == 0)
        texto = QStringLiteral("zero reais");
    else if (reais == 1)
        texto += QStringLiteral(" real");
    else if (mil == 0 && u == 0)
        texto += QStringLiteral(" de reais"); // "um milhão de reais"
    else
        texto += QStringLiteral(" reais");

    // The singular is used for exactly one cent, and no cents leaves the text as it stands.
    if (centavos != 0)
        texto += QStringLiteral(" e ") + ate999(centavos)
                 + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    return texto;
}

// ---- Office profile ----

QJsonObject Escritorio::paraJson() const
{
    // deJson looks for these exact keys; one renamed on a single side would fall back to its
    // default when read.
    return QJsonObject{{"empresa", empresa},
                       {"documento", documento},
                       {"endereco", endereco},
                       {"cidadeUf", cidadeUf},
                       {"telefone", telefone},
                       {"email", email},
                       {"site", site},
                       {"logo", logo},
                       {"cor", cor},
                       {"prefixo", prefixo},
                       {"proximoNumero", proximoNumero},
                       {"responsavel", responsavel},
                       {"titulo", titulo},
                       {"crea", crea},
                       {"credenciamento", credenciamento},
                       {"rodapeQuarvel", rodapeQuarvel},
                       {"mostrarDivisas", mostrarDivisas},
                       {"mostrarAceite", mostrarAceite},
                       {"valorExtenso", valorExtenso}};
}

namespace {

void flagSeHouver(const QJsonObject& o, const char* chave, bool* alvo)
{
    // An absent key keeps the flag's default, but a present value that is not a boolean turns it
    // off.
    if (o.contains(QLatin1String(chave)))
        *alvo = o.value(QLatin1String(chave)).toBool(false);
}

} // namespace

Escritorio Escritorio::deJson(const QJsonObject& o)
{
    // Built with the defaults, which remain for every key the file does not have.
    Escritorio e;
    textoSeHouver(o, "empresa", &e.empresa);
    textoSeHouver(o, "documento", &e.documento);
    textoSeHouver(o, "endereco", &e.endereco);
    textoSeHouver(o, "cidadeUf", &e.cidadeUf);
    textoSeHouver(o, "telefone", &e.telefone);
    textoSeHouver(o, "email", &e.email);
    textoSeHouver(o, "site", &e.site);
    textoSeHouver(o, "logo", &e.logo);
    textoSeHouver(o, "cor", &e.cor);
    textoSeHouver(o, "prefixo", &e.prefixo);
    // Proposal numbers count from 1: a missing value, zero and a negative one all read as 1.
    e.proximoNumero = std::max(o.value("proximoNumero").toInt(1), 1);
    textoSeHouver(o, "responsavel", &e.responsavel);
    textoSeHouver(o, "titulo", &e.titulo);
    textoSeHouver(o, "crea", &e.crea);
    textoSeHouver(o, "credenciamento", &e.credenciamento);
    flagSeHouver(o, "rodapeQuarvel", &e.rodapeQuarvel);
    flagSeHouver(o, "mostrarDivisas", &e.mostrarDivisas);
    flagSeHouver(o, "mostrarAceite", &e.mostrarAceite);
    flagSeHouver(o, "valorExtenso", &e.valorExtenso);
    // The proposal paints with this colour: an unusable one falls back.
    if (!QColor::isValidColorName(e.cor))
        e.cor = Escritorio().cor;
    return e;
}

bool Escritorio::completo(QString* falta) const
{
    QStringList faltando;
    // Trimmed for the test only; the stored name is not changed.
    if (empresa.trimmed().isEmpty())
        faltando.append(QStringLiteral("nome do escritório"));
    if (responsavel.trimmed().isEmpty())
        faltando.append(QStringLiteral("responsável técnico"));
    // A caller that needs only the verdict may pass null. Otherwise the text is set even when
    // nothing is lacking, and is then empty.
    if (falta)
        *falta = faltando.join(QStringLiteral(" e "));
    return faltando.isEmpty();
}

QString numeroProposta(const Escritorio& e, int ano, int sequencia)
{
    // At least three digits for the sequence, so 42 in 2025 prints "2025/042"; longer ones are
    // printed whole.
    const QString base = QStringLiteral("%1/%2").arg(ano).arg(sequencia, 3, 10, QLatin1Char('0'));
    const QString prefixo = e.prefixo.trimmed();
    // The hyphen belongs to the prefix, so a number without one starts directly with the year.
    return prefixo.isEmpty() ? base : prefixo.toUpper() + QLatin1Char('-') + base;
}

QString contato(const Escritorio& e)
{
    QStringList partes;
    // Blank entries are skipped and the others trimmed, so the separator stands only between
    // visible texts.
    for (const QString& s : {e.telefone, e.email, e.site})
        if (!s.trimmed().isEmpty())
            partes.append(s.trimmed());
    return partes.join(QStringLiteral(" · "));
}

QString responsavelLinha(const Escritorio& e)
{
    QStringList partes;
    if (!e.responsavel.isEmpty())
        partes.append(e.responsavel);
    if (!e.titulo.isEmpty())
        partes.append(e.titulo);
    // The stored value holds the registration without its label, which is added here for printing.
    if (!e.crea.isEmpty())
        partes.append(QStringLiteral("CREA ") + e.crea);
    if (!e.credenciamento.isEmpty())
        partes.append(QStringLiteral("Credenciado INCRA ") + e.credenciamento);
    return partes.join(QStringLiteral(" · "));
}

} // namespace Zelvar
