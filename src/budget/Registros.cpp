/*
 * Builds the budget records with their defaults and moves them to and from JSON. A constructed
 * region profile and the standard service types supply the starting values, and the aplicar
 * methods copy a chosen type, team or region into a budget, which then owns those values. On
 * saving, the budget nests its profile and type as whole objects and puts the proposal texts
 * beside its own keys. On loading, each deJson starts from a default record and overwrites it key
 * by key. The budget's profile has to be read before its team, because the team may be taken from
 * it.
 */
#include "budget/Orcamento.h"
#include "budget/OrcamentoInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace Zelvar {

// Forces a stored number into the range of the boundary types, so that the cast to TipoTrecho in
// Orcamento::deJson stays within the bounds of a per-type array such as horasPorKm. With the five
// types, 9 becomes 4 and -3 becomes 0.
int tipoDentro(int t)
{
    return std::clamp(t, 0, kTiposTrecho - 1);
}

namespace {

// quantidade is not a parameter and stays at the record's own default. The owner's helper is
// marked by the flag and not by his rate, so a diaria of 0 alone does not make a member the
// owner's.
MembroEquipe novoMembro(const QString& funcao, double diaria, bool proprietario = false)
{
    MembroEquipe m;
    m.funcao = funcao;
    m.diaria = diaria;
    m.proprietario = proprietario;
    return m;
}

// membros comes by value and is moved into the record, so the temporary lists that the constructor
// and PerfilRegiao::deJson pass end up there without a second copy of their members.
Composicao novaComposicao(const QString& nome, double fatorTempo, std::vector<MembroEquipe> membros)
{
    Composicao c;
    c.nome = nome;
    c.fatorTempo = fatorTempo;
    c.membros = std::move(membros);
    return c;
}

// ativo has no default here because the callers differ: the constructor starts the drone switched
// off, while PerfilRegiao::deJson takes an entry without the key as active.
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

// Keeps the whole type in tipo and also copies its proposal texts into the budget itself. The two
// copies are independent from then on: editing the budget's texts leaves tipo as it was, and
// applying a type again overwrites those edits.
void Orcamento::aplicarTipo(const TipoServico& t)
{
    tipo = t;
    // The cast picks out the shared base part, so this assignment copies just the text fields and
    // leaves the rest of the budget alone.
    static_cast<TextosDaProposta&>(*this) = t;
}

// composicao holds just the team's name; the members and the time factor are copied beside it. The
// budget therefore keeps its team when the region's list changes later, and the three have to be
// set together to agree.
void Orcamento::aplicarComposicao(const Composicao& c)
{
    composicao = c.nome;
    equipe = c.membros;
    fatorTempo = c.fatorTempo;
}

// Changing the region also replaces the team, and with it fatorTempo, by the first team of the new
// region. A region without teams leaves the current team in place.
void Orcamento::aplicarPerfil(const PerfilRegiao& p)
{
    perfil = p;
    if (!perfil.composicoes.empty())
        aplicarComposicao(perfil.composicoes.front());
}

// Adds the lengths of all sections whatever their type, without asking trechoMedido first. A
// budget without sections gives 0.
double Orcamento::perimetro() const
{
    double soma = 0;
    for (const Trecho& t : trechos)
        soma += t.comprimento;
    return soma;
}

// Texts shared by several types are built once and passed to the tipo helper, which fills one
// record per call. Scope, exclusions and payment are lists held in one string with an item per
// line, so a new item has to be joined with a line break and must not contain one itself.
std::vector<TipoServico> tiposPadrao()
{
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
    // Ends without a trailing blank, so the sentences appended to it for the certified services
    // begin with one.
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

    // pagamento is captured instead of passed, because it is the same for all the types built
    // here. Fields that the helper does not set, such as art, the matrícula and neighbour costs
    // and observacoes, keep the defaults of TipoServico.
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
    // This service includes neither certification nor registry work, so the four costs tied to the
    // matrícula and the neighbours are set to 0 after the helper has run. art is left alone, in
    // line with the ART item in the scope above.
    topografia.custoMatricula = 0;
    topografia.custoVizNaoCert = 0;
    topografia.custoVizCert = 0;
    topografia.custoVizPublico = 0;
    tipos.push_back(topografia);
    return tipos;
}

bool trechoMedido(const Trecho& t)
{
    return t.comprimento > 0; // false for NaN too
}

// Counts whatever trechoMedido refuses: zero, negative and NaN lengths. Sections of 120, 0 and NaN
// give 2.
int trechosSemComprimento(const Orcamento& o)
{
    return int(std::count_if(o.trechos.begin(), o.trechos.end(), [](const Trecho& t) { return !trechoMedido(t); }));
}

// The switch has no default branch, so a compiler that checks enum switches can point out a new
// type that lacks a name. A value that matches no case ends at the null string below.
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
    return QString();
}

// As with the section types, a value that matches no case gives a null string. Orcamento::deJson
// clamps the stored number to 0..2 before it casts, which keeps loaded sections within the three
// cases.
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

// The order is a contract: dicasCriterios gives its hints in this same order, one per name, so an
// entry added, moved or removed here needs the same change there.
QStringList nomesCriterios()
{
    return {QStringLiteral("Vegetação"), QStringLiteral("Relevo"), QStringLiteral("Insalubridade"),
            QStringLiteral("Acesso"),    QStringLiteral("Clima"),  QStringLiteral("Tamanho")};
}

// Each hint describes the two ends of the scale from 1 to 10, the range into which
// Orcamento::deJson clamps a stored score.
QStringList dicasCriterios()
{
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

// Serves both the teams of a region and the budget's own team, so the two are stored in one shape
// that equipeDe can read back.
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

// Keeps one member per entry, in order. An entry that is not an object reads as an empty one and
// becomes a member without funcao, with quantidade 1 and diaria 0, instead of being skipped.
// quantidade is read as a double, so a stored 0.5 survives.
std::vector<MembroEquipe> equipeDe(const QJsonArray& a)
{
    std::vector<MembroEquipe> equipe;
    for (const QJsonValue& v : a) {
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

// Each point becomes an array of two numbers, the one form that lerPontos accepts, so the two
// functions have to change together.
QJsonArray pontosJson(const std::vector<QPointF>& pontos)
{
    QJsonArray a;
    for (const QPointF& p : pontos)
        a.append(QJsonArray{p.x(), p.y()});
    return a;
}

// Only [x, y] pairs become points; anything else in the list is skipped.
void lerPontos(const QJsonValue& v, std::vector<QPointF>* pontos)
{
    // Points are appended, not replaced, so a caller that wants just the stored ones passes a list
    // that is still empty. A value that is no array reads as an empty one and adds nothing.
    for (const QJsonValue& e : v.toArray()) {
        const QJsonArray par = e.toArray();
        // A coordinate that is not a number becomes 0: ["a", 5] gives the point (0, 5), while [1,
        // 2, 3] is dropped for its size.
        if (e.isArray() && par.size() == 2)
            pontos->emplace_back(par.at(0).toDouble(0), par.at(1).toDouble(0));
    }
}

} // namespace

// Adds the texts to an object that the caller has already begun, so TipoServico and Orcamento
// store them flat beside their other keys. insert replaces an equal key, hence neither record may
// use one of these names for something else.
void TextosDaProposta::escreverEm(QJsonObject& o) const
{
    o.insert(QStringLiteral("objeto"), objeto);
    o.insert(QStringLiteral("escopo"), escopo);
    o.insert(QStringLiteral("prazo"), prazo);
    o.insert(QStringLiteral("naoIncluso"), naoIncluso);
    o.insert(QStringLiteral("pagamento"), pagamento);
    o.insert(QStringLiteral("observacoes"), observacoes);
}

// Reads from the level that escreverEm writes to: the caller passes its whole object, not a nested
// one.
void TextosDaProposta::lerDe(const QJsonObject& o)
{
    textoSeHouver(o, "objeto", &objeto);
    textoSeHouver(o, "escopo", &escopo);
    textoSeHouver(o, "prazo", &prazo);
    textoSeHouver(o, "naoIncluso", &naoIncluso);
    textoSeHouver(o, "pagamento", &pagamento);
    textoSeHouver(o, "observacoes", &observacoes);
}

QJsonObject TipoServico::paraJson() const
{
    QJsonObject o{{"nome", nome},
                  {"escritorioFixo", escritorioFixo},
                  {"art", art},
                  {"custoMatricula", custoMatricula},
                  {"custoVizNaoCert", custoVizNaoCert},
                  {"custoVizCert", custoVizCert},
                  {"custoVizPublico", custoVizPublico},
                  {"subtitulo", subtitulo}};
    // subtitulo belongs to the type alone and is written above; the texts it shares with the
    // budget are added here.
    escreverEm(o);
    return o;
}

// The zeros that tiposPadrao gives the topographic survey survive because paraJson writes them
// out. Were custoMatricula absent, it would read back as whatever TipoServico starts with.
TipoServico TipoServico::deJson(const QJsonObject& o)
{
    TipoServico t;
    textoSeHouver(o, "nome", &t.nome);
    numeroSeHouver(o, "escritorioFixo", &t.escritorioFixo);
    numeroSeHouver(o, "art", &t.art);
    numeroSeHouver(o, "custoMatricula", &t.custoMatricula);
    numeroSeHouver(o, "custoVizNaoCert", &t.custoVizNaoCert);
    numeroSeHouver(o, "custoVizCert", &t.custoVizCert);
    numeroSeHouver(o, "custoVizPublico", &t.custoVizPublico);
    textoSeHouver(o, "subtitulo", &t.subtitulo);
    t.lerDe(o);
    return t;
}

// horasPorKm is stored as a bare list in which the position is the number of the boundary type, so
// reordering TipoTrecho would change the meaning of files already saved.
QJsonObject PerfilRegiao::paraJson() const
{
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

// The lists fall back in different ways: the yields entry by entry, the teams when the stored list
// is missing or empty, and the equipment just when the key holds no array.
PerfilRegiao PerfilRegiao::deJson(const QJsonObject& o)
{
    PerfilRegiao p;
    p.nome = o.value("nome").toString(p.nome);

    // A yield of zero or less would make a boundary type free: keep the default.
    const QJsonArray horas = o.value("horasPorKm").toArray();
    // Both bounds are needed: a shorter list fills just its first types and a longer one is cut
    // off. For example, [2, 0, "x"] gives 2, 1.0, 0.5, 0.5 and 1.0, where the last four are the
    // constructor's defaults.
    for (int i = 0; i < kTiposTrecho && i < horas.size(); ++i) {
        const QJsonValue h = horas.at(i);
        if (h.isDouble() && h.toDouble() > 0)
            p.horasPorKm[i] = h.toDouble();
    }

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
    flagSeHouver(o, "alimentaAjudante", &p.alimentaAjudante);

    // A region always offers a team: an empty list keeps the default ones.
    const QJsonValue comps = o.value("composicoes");
    if (comps.isArray() && !comps.toArray().isEmpty()) {
        // The constructor has already put its three teams here. Without the clear, the stored ones
        // would be added behind them and the list would grow with each save and load.
        p.composicoes.clear();
        for (const QJsonValue& v : comps.toArray()) {
            const QJsonObject c = v.toObject();
            p.composicoes.push_back(novaComposicao(c.value("nome").toString(), c.value("fatorTempo").toDouble(1),
                                                   equipeDe(c.value("membros").toArray())));
        }
    }

    // Equipment, on the other hand, may well be none at all.
    const QJsonValue equips = o.value("equipamentos");
    // An empty array therefore removes the default items, while a missing key keeps them. An entry
    // without valorDia costs 0.
    if (equips.isArray()) {
        p.equipamentos.clear();
        for (const QJsonValue& v : equips.toArray()) {
            const QJsonObject e = v.toObject();
            p.equipamentos.push_back(novoEquipamento(e.value("nome").toString(), e.value("valorDia").toDouble(0),
                                                     e.value("ativo").toBool(true)));
        }
    }
    return p;
}

// Stores the profile and the type in full rather than by name, so a saved budget loads with the
// rates it was made with even if the region or the type has been changed since.
QJsonObject Orcamento::paraJson() const
{
    QJsonArray listaTrechos;
    for (const Trecho& t : trechos) {
        QJsonObject trecho{{"tipo", static_cast<int>(t.tipo)},
                           {"comprimento", t.comprimento},
                           {"marcos", t.marcos},
                           {"vizinho", static_cast<int>(t.vizinho)},
                           {"nomeVizinho", t.nomeVizinho},
                           {"confianca", t.confianca},
                           {"origem", t.origem},
                           {"geometria", pontosJson(t.geometria)}};
        // Written only when there is something to list. The reader takes a missing key as no
        // neighbours, so leaving it out loses nothing.
        if (!t.vizinhosDoDesenho.empty()) {
            QJsonArray vizinhos;
            for (const VizinhoDoTrecho& v : t.vizinhosDoDesenho)
                vizinhos.append(QJsonObject{
                    {"nome", v.nome}, {"publico", v.publico}, {"documento", v.documento}, {"posse", v.posse}});
            trecho.insert(QStringLiteral("vizinhosDoDesenho"), vizinhos);
        }
        listaTrechos.append(trecho);
    }
    QJsonArray listaCriterios;
    for (int c : criterios)
        listaCriterios.append(c);
    QJsonObject listaAjustes;
    for (auto it = ajustes.cbegin(); it != ajustes.cend(); ++it)
        listaAjustes.insert(it.key(), QJsonObject{{"q", it.value().q}, {"u", it.value().u}});
    QJsonArray extras;
    // ajustado is left out of these objects because the reader sets it on each extra line.
    for (const LinhaCusto& l : linhasExtras)
        extras.append(QJsonObject{{"id", l.id}, {"item", l.item}, {"q", l.q}, {"un", l.un}, {"u", l.u}});

    // Orcamento::deJson does not consult formato or versao but judges each key by itself, so a key
    // renamed here would load as its default. A null dataFechamento is written as an empty string.
    QJsonObject o{{"formato", "QuarvelZelvarOrcamento"},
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
                  {"fechado", fechado},
                  {"dataFechamento", dataFechamento.toString(Qt::ISODate)},
                  {"horasRastreioReal", horasRastreioReal},
                  {"diasCampoReal", diasCampoReal}};
    // The budget's own texts go to the root, while the type's copy sits inside the tipo object, so
    // their equal key names do not collide.
    escreverEm(o);
    return o;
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

    const QDate data = QDate::fromString(o.value("data").toString(), Qt::ISODate);
    // A missing or unreadable date becomes today, and the validity that situacaoOrcamento counts
    // from it then starts on the day of loading.
    r.data = data.isValid() ? data : QDate::currentDate();

    // The profile has to be in place before the team is read, since the fallback further down
    // takes a team from r.perfil.
    if (o.value("perfil").isObject())
        r.perfil = PerfilRegiao::deJson(o.value("perfil").toObject());
    if (o.value("tipo").isObject())
        r.tipo = TipoServico::deJson(o.value("tipo").toObject());

    // Without these keys the budget counts as 30 km away with one owner. toInt also returns its
    // fallback for a number with a fraction, so a proprietariosAprox of 2.5 reads as 1.
    r.distanciaKm = o.value("distanciaKm").toDouble(30);
    r.areaHa = o.value("areaHa").toDouble(0);
    r.proprietariosAprox = o.value("proprietariosAprox").toInt(1);
    r.confrontantesAprox = o.value("confrontantesAprox").toInt(0);
    textoSeHouver(o, "observacoesAnalise", &r.observacoesAnalise);

    for (const QJsonValue& v : o.value("trechos").toArray()) {
        const QJsonObject j = v.toObject();
        Trecho t;
        // An absent type reads as 1, and a number out of range is pulled to the nearest end before
        // the cast, so the section is kept instead of dropped.
        t.tipo = static_cast<TipoTrecho>(tipoDentro(j.value("tipo").toInt(1)));
        t.comprimento = j.value("comprimento").toDouble(0);
        t.marcos = j.value("marcos").toInt(0);
        t.vizinho = static_cast<TipoVizinho>(std::clamp(j.value("vizinho").toInt(0), 0, 2));
        t.nomeVizinho = j.value("nomeVizinho").toString();
        t.confianca = j.value("confianca").toBool(false);
        t.origem = j.value("origem").toString(QStringLiteral("digitado"));
        lerPontos(j.value("geometria"), &t.geometria);
        for (const QJsonValue& vizinho : j.value("vizinhosDoDesenho").toArray()) {
            const QJsonObject v = vizinho.toObject();
            // Filled by position: nome, publico, documento, posse. Reordering the members of
            // VizinhoDoTrecho could swap the two strings or the two flags and still compile.
            t.vizinhosDoDesenho.push_back({v.value("nome").toString(), v.value("publico").toBool(false),
                                           v.value("documento").toString(), v.value("posse").toBool(false)});
        }
        r.trechos.push_back(t);
    }
    lerPontos(o.value("poligono"), &r.poligono);

    const QJsonArray criterios = o.value("criterios").toArray();
    // Criteria beyond the end of the stored list keep their defaults. An entry that is not a
    // number reads as 5, a 0 becomes 1 and a 14 becomes 10.
    for (int i = 0; i < kCriterios && i < criterios.size(); ++i)
        r.criterios[i] = std::clamp(criterios.at(i).toInt(5), 1, 10);

    textoSeHouver(o, "composicao", &r.composicao);
    // A missing list leaves equipe empty, and the fallback below then replaces the name and
    // fatorTempo read here as well: a stored factor of 1.3 without members gives way to that of
    // the region's first team.
    r.equipe = equipeDe(o.value("equipe").toArray());
    r.fatorTempo = o.value("fatorTempo").toDouble(1);
    // A budget saved without a team prices with its region's first team.
    if (r.equipe.empty() && !r.perfil.composicoes.empty())
        r.aplicarComposicao(r.perfil.composicoes.front());

    const QJsonObject ajustes = o.value("ajustes").toObject();
    for (auto it = ajustes.constBegin(); it != ajustes.constEnd(); ++it) {
        const QJsonObject a = it.value().toObject();
        // The lookup creates the entry, so each stored key ends up in the map even if its object
        // is empty. A missing q or u becomes -1, which keeps it apart from a stored 0.
        AjusteLinha& ajuste = r.ajustes[it.key()];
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
        // Not in the file: a line from this list carries the mark by definition.
        l.ajustado = true;
        r.linhasExtras.push_back(l);
    }

    r.fatorCliente = o.value("fatorCliente").toDouble(1);
    r.precoCombinado = o.value("precoCombinado").toDouble(0);
    r.validadeDias = o.value("validadeDias").toInt(15);
    // Takes the texts from the root, where paraJson put them. Those nested in tipo were read with
    // the type and do not replace the budget's own.
    r.lerDe(o);
    r.fechado = o.value("fechado").toBool(false);
    // An empty or unreadable text gives an invalid date and, unlike data, is not replaced by
    // today. situacaoOrcamento prints it just for a closed budget.
    r.dataFechamento = QDate::fromString(o.value("dataFechamento").toString(), Qt::ISODate);
    r.horasRastreioReal = o.value("horasRastreioReal").toDouble(0);
    r.diasCampoReal = o.value("diasCampoReal").toDouble(0);
    return r;
}

} // namespace Zelvar
