/*
 * Pins down the default values, built-in lists and JSON form of the budget records, so a change to
 * a default, a key or a reading rule fails here first. The first group builds records in memory
 * and applies profiles, teams and service types to them. The second sends budgets through paraJson
 * and deJson, checking the exact keys written, what the reader substitutes for bad input, and that
 * a budget written and read back is priced the same by calcular. Several expectations rest on
 * others: the values that replace bad JSON are the same defaults that the first group fixes.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "ApoioExemplos.h"
#include "budget/Orcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Text that fails to parse, or whose root is not an object, comes back as an empty object with no
// error. A typing slip in a test's JSON would therefore show up as a budget full of defaults.
QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// QJsonObject::keys() returns its keys sorted, so the expected names are sorted too and can be
// listed in any order. They must be parted by exactly one blank, because two in a row would add an
// empty name to the list.
QStringList chavesOrdenadas(const char* lista)
{
    QStringList chaves = QString::fromUtf8(lista).split(' ');
    chaves.sort();
    return chaves;
}

// ---- Records and defaults ----

TEST(RegistrosDoOrcamento, orcamentoNovoUsaOTipoBaseNaoOPrimeiroEmbutido)
{
    const Orcamento o;
    EXPECT_EQ(o.data, QDate::currentDate());
    // The base type shares its name with the first built-in type, so the name cannot tell them
    // apart. The office fee does: 1500 here against 2500 in the list of tiposPadrao().
    EXPECT_EQ(o.tipo.nome, QString::fromUtf8("Georreferenciamento com certificação SIGEF"));
    EXPECT_DOUBLE_EQ(o.tipo.escritorioFixo, 1500);
    EXPECT_DOUBLE_EQ(o.tipo.art, 99.64);
    EXPECT_DOUBLE_EQ(o.tipo.custoMatricula + o.tipo.custoVizNaoCert, 173);
    EXPECT_TRUE(o.tipo.objeto.isEmpty());
    EXPECT_DOUBLE_EQ(o.distanciaKm, 30);
    EXPECT_EQ(o.criterios, (std::array<int, 6>{5, 5, 5, 5, 5, 5}));
    EXPECT_TRUE(o.equipe.empty());
    EXPECT_EQ(o.perfil.nome, QString::fromUtf8("Padrão"));
    EXPECT_EQ(o.proprietariosAprox, 1);
    EXPECT_EQ(o.validadeDias, 15);
    EXPECT_TRUE(o.dataFechamento.isNull());
    // The same word is what the reader falls back to when a stored origin is not text, as
    // leitorTolerante checks.
    EXPECT_EQ(Trecho().origem, "digitado");
    EXPECT_EQ(Trecho().tipo, TipoTrecho::Cerca);
}

TEST(RegistrosDoOrcamento, perfilPadraoTemTresEquipesEDoisEquipamentos)
{
    const PerfilRegiao p;
    // The hours are indexed by TipoTrecho, one figure for each of its five values, so reordering
    // that enum would silently move them to other kinds of section.
    EXPECT_EQ(p.horasPorKm, (HorasPorTipo{1.5, 1.0, 0.5, 0.5, 1.0}));
    EXPECT_DOUBLE_EQ(p.combustivelL, 6.2);
    EXPECT_DOUBLE_EQ(p.kmParaPernoite, 150);
    EXPECT_TRUE(p.alimentaAjudante);
    ASSERT_EQ(p.composicoes.size(), 3u);
    // Tests below also pick this team by its index 2. Its factor of 1.15 differs from the 1.0 of
    // the first team, which lets them tell which of the two is in force.
    const Composicao& so = p.composicoes[2];
    EXPECT_EQ(so.nome, QString::fromUtf8("Só o engenheiro (ajudante do proprietário)"));
    EXPECT_DOUBLE_EQ(so.fatorTempo, 1.15);
    ASSERT_EQ(so.membros.size(), 2u);
    EXPECT_TRUE(so.membros[1].proprietario);
    EXPECT_FALSE(so.membros[0].proprietario);
    EXPECT_DOUBLE_EQ(p.composicoes[1].membros[0].diaria, 600);
    ASSERT_EQ(p.equipamentos.size(), 2u);
    EXPECT_EQ(p.equipamentos[0].nome, QString::fromUtf8("RTK (aluguel ou depreciação)"));
    EXPECT_TRUE(p.equipamentos[0].ativo);
    EXPECT_FALSE(p.equipamentos[1].ativo);
}

TEST(RegistrosDoOrcamento, cincoTiposEmbutidosComSuasTaxas)
{
    const std::vector<TipoServico> tipos = tiposPadrao();
    ASSERT_EQ(tipos.size(), 5u);
    // The order of the rows matters, since the loop below pairs them with tiposPadrao() by index.
    // The neighbour costs are held as one sum, 150 + 40 + 15 = 205, and the last type charges
    // neither these nor the registry cost.
    const struct
    {
        const char* nome;
        double escritorio;
        double matricula;
        double vizinhos; // non-certified, certified, public
    } taxas[] = {
        {"Georreferenciamento com certificação SIGEF", 2500, 23, 150 + 40 + 15},
        {"Usucapião (certificação inclusa)", 3650, 23, 150 + 40 + 15},
        {"Desmembramento / unificação", 2800, 23, 150 + 40 + 15},
        {"Retificação de área", 3000, 23, 150 + 40 + 15},
        {"Levantamento topográfico", 600, 0, 0},
    };
    for (size_t i = 0; i < tipos.size(); ++i) {
        const TipoServico& t = tipos[i];
        EXPECT_EQ(t.nome, QString::fromUtf8(taxas[i].nome));
        EXPECT_DOUBLE_EQ(t.escritorioFixo, taxas[i].escritorio);
        EXPECT_DOUBLE_EQ(t.art, 99.64);
        EXPECT_DOUBLE_EQ(t.custoMatricula, taxas[i].matricula);
        EXPECT_DOUBLE_EQ(t.custoVizNaoCert + t.custoVizCert + t.custoVizPublico, taxas[i].vizinhos);
        EXPECT_TRUE(t.observacoes.isEmpty());
    }
}

// What the proposal needs of the built-in types' texts, which it prints to
// the client as they are: every type has the five texts and the payment
// terms (its observations start empty), one item a line with no blank item,
// no stray blanks and no item twice; every scope ends with the ART the fee
// includes; a type that charges the neighbours' SIGEF costs lists the
// certification in its scope, one that charges none lists it as not
// included; and the texts come back whole from the type's JSON.
TEST(RegistrosDoOrcamento, textosDosTiposEmbutidosProntosParaAProposta)
{
    const QString art = QStringLiteral("Anotação de Responsabilidade Técnica (ART)");
    const std::vector<TipoServico> tipos = tiposPadrao();
    ASSERT_EQ(tipos.size(), 5u);
    QStringList subtitulos;
    for (const TipoServico& t : tipos) {
        // The checks below run once for each type, so the trace adds the type's name to a failure
        // message that would otherwise show only the text.
        SCOPED_TRACE(t.nome.toStdString());
        subtitulos << t.subtitulo;
        for (const QString& texto : {t.subtitulo, t.objeto, t.escopo, t.prazo, t.naoIncluso, t.pagamento}) {
            // An empty text ends the whole test here, so the types after it are not looked at
            // until it is filled in.
            ASSERT_FALSE(texto.isEmpty());
            const QStringList itens = texto.split('\n');
            for (const QString& item : itens) {
                EXPECT_FALSE(item.trimmed().isEmpty()) << texto.toStdString();
                // simplified() trims both ends and reduces inner runs of white space to one blank.
                // An item equal to its simplified form therefore has no blank at either end and no
                // double blank inside.
                EXPECT_EQ(item, item.simplified()) << item.toStdString();
            }
            // A set keeps one copy of equal items, so its size falls below that of the list as
            // soon as an item repeats.
            EXPECT_EQ(QSet<QString>(itens.begin(), itens.end()).size(), itens.size()) << texto.toStdString();
        }
        // These three must stay on a single line. The scope, the exclusions and the payment terms
        // may hold several items.
        for (const QString& texto : {t.subtitulo, t.objeto, t.prazo})
            EXPECT_FALSE(texto.contains('\n')) << texto.toStdString();
        EXPECT_TRUE(t.escopo.endsWith(art));
        const bool cobraSigef = t.custoVizCert > 0;
        // The two phrases differ on purpose. In the scope the words may stand inside a longer item
        // and start in lower case, while the exclusions need a whole line equal to the capitalised
        // phrase. Both searches are case-sensitive, so rewording either text means changing it
        // here as well.
        EXPECT_EQ(t.escopo.contains(QStringLiteral("certificação no SIGEF")), cobraSigef);
        EXPECT_EQ(t.naoIncluso.split('\n').contains(QStringLiteral("Certificação no SIGEF")), !cobraSigef);

        const TipoServico lido = TipoServico::deJson(t.paraJson());
        EXPECT_EQ(lido.subtitulo, t.subtitulo);
        EXPECT_EQ(lido.objeto, t.objeto);
        EXPECT_EQ(lido.escopo, t.escopo);
        EXPECT_EQ(lido.prazo, t.prazo);
        EXPECT_EQ(lido.naoIncluso, t.naoIncluso);
        EXPECT_EQ(lido.pagamento, t.pagamento);
        EXPECT_EQ(lido.observacoes, t.observacoes);
    }
    // Subtitles must also differ from one type to another. Two equal ones would leave fewer than
    // five after this call.
    subtitulos.removeDuplicates();
    EXPECT_EQ(subtitulos.size(), qsizetype(tipos.size()));
}

TEST(RegistrosDoOrcamento, aplicarPerfilTipoEComposicao)
{
    Orcamento o;
    // Applying a profile also puts its first composition in force, which fills the team, its name
    // and the time factor of a budget that had no team.
    o.aplicarPerfil(PerfilRegiao());
    EXPECT_EQ(o.composicao, QString::fromUtf8("Topógrafo + zelvar"));
    ASSERT_EQ(o.equipe.size(), 2u);
    EXPECT_DOUBLE_EQ(o.equipe[0].diaria, 350);
    EXPECT_DOUBLE_EQ(o.equipe[1].diaria, 150);
    EXPECT_DOUBLE_EQ(o.fatorTempo, 1.0);

    // A team other than the first is chosen before the next profile is applied. If that call fell
    // back to the default first team, the factor would return to 1.0 instead of staying at 1.15.
    o.aplicarComposicao(PerfilRegiao().composicoes[2]);
    PerfilRegiao semEquipes;
    semEquipes.nome = "Litoral";
    semEquipes.composicoes.clear();
    o.aplicarPerfil(semEquipes); // the team stays
    EXPECT_EQ(o.perfil.nome, "Litoral");
    EXPECT_EQ(o.composicao, QString::fromUtf8("Só o engenheiro (ajudante do proprietário)"));
    EXPECT_DOUBLE_EQ(o.fatorTempo, 1.15);

    // The old note is needed for the check below: on a budget whose notes were already empty, a
    // type that failed to clear them would pass unseen.
    o.observacoes = "antiga";
    o.aplicarTipo(tiposPadrao()[1]);
    EXPECT_EQ(o.tipo.subtitulo, tiposPadrao()[1].subtitulo);
    EXPECT_EQ(o.escopo, tiposPadrao()[1].escopo);
    EXPECT_TRUE(o.observacoes.isEmpty()); // an empty text of the type clears the budget's
}

TEST(RegistrosDoOrcamento, nomesDosTiposECriterios)
{
    EXPECT_EQ(nomeTipoTrecho(TipoTrecho::Corrego), QString::fromUtf8("Córrego"));
    EXPECT_EQ(nomeTipoTrecho(TipoTrecho::ParedeSigef), "Parede SIGEF");
    // The casts go one past each end of the enum: sections run from 0 to 4 and neighbours from 0
    // to 2. A number outside gives an empty name instead of reading beyond the names.
    EXPECT_EQ(nomeTipoTrecho(static_cast<TipoTrecho>(5)), QString());
    EXPECT_EQ(nomeTipoTrecho(static_cast<TipoTrecho>(-1)), QString());
    EXPECT_EQ(nomeTipoVizinho(TipoVizinho::Publico), QString::fromUtf8("Público"));
    EXPECT_EQ(nomeTipoVizinho(TipoVizinho::NaoCertificado), QString::fromUtf8("Não certificado"));
    EXPECT_EQ(nomeTipoVizinho(static_cast<TipoVizinho>(3)), QString());
    // Names and hints are parallel lists of six in the order of Orcamento::criterios, so a change
    // of order must be made in each of them. The hints are split at the bar because they contain
    // blanks themselves.
    EXPECT_EQ(nomesCriterios(), QString::fromUtf8("Vegetação Relevo Insalubridade Acesso Clima Tamanho").split(' '));
    EXPECT_EQ(dicasCriterios(), QString::fromUtf8("1 campo limpo · 10 mata fechada|1 plano · 10 serra|"
                                                  "1 sem riscos · 10 brejo, peçonhentos|"
                                                  "1 asfalto · 10 só a pé ou de barco|1 seco · 10 chuvas ou cheias|"
                                                  "1 compacto · 10 grande e recortado")
                                    .split('|'));
}

// ---- JSON ----

TEST(JsonDoOrcamento, escritoresEmitemExatamenteAsChaves)
{
    Orcamento o = orcamentoDeExemplo();
    // The point, the adjustment and the extra line are added so that each of these collections has
    // an entry whose written form can be examined below.
    o.trechos[0].geometria = {QPointF(1, 2)};
    o.ajustes.insert("art", AjusteLinha{});
    o.linhasExtras.push_back(LinhaCusto{"extra:1", "Picada", 1, "vb", 100, 100, true});
    const QJsonObject j = o.paraJson();

    // The lists must match exactly, so a new field in the writer fails here until its key is
    // added, and a renamed key shows up before it makes older saved budgets lose that value.
    EXPECT_EQ(
        j.keys(),
        chavesOrdenadas("formato versao id numero data cliente telefone imovel municipio uf perfil tipo distanciaKm "
                        "areaHa proprietariosAprox confrontantesAprox observacoesAnalise trechos poligono criterios "
                        "composicao equipe fatorTempo ajustes linhasExtras fatorCliente precoCombinado validadeDias "
                        "objeto escopo prazo naoIncluso pagamento observacoes fechado dataFechamento "
                        "horasRastreioReal diasCampoReal"));
    EXPECT_EQ(j.value("formato").toString(), "QuarvelZelvarOrcamento");
    EXPECT_EQ(j.value("versao").toInt(), 2);
    // A date that is not set is written as empty text and its key stays, so the set of keys is the
    // same for open and closed budgets.
    EXPECT_EQ(j.value("dataFechamento").toString(), "");
    EXPECT_EQ(j.value("data").toString(), QDate::currentDate().toString("yyyy-MM-dd"));

    const QJsonObject trecho = j.value("trechos").toArray().at(0).toObject();
    EXPECT_EQ(trecho.keys(), chavesOrdenadas("tipo comprimento marcos vizinho nomeVizinho confianca origem geometria"));
    EXPECT_EQ(trecho.value("tipo").toInt(), 1);
    EXPECT_EQ(trecho.value("geometria").toArray().at(0).toArray(), (QJsonArray{1.0, 2.0}));
    // An extra line has seven values but only five are stored. The total and the adjusted mark
    // stay out of the JSON, and the reader sets the mark again by itself.
    EXPECT_EQ(j.value("linhasExtras").toArray().at(0).toObject().keys(), chavesOrdenadas("id item q un u"));
    EXPECT_EQ(j.value("equipe").toArray().at(0).toObject().keys(),
              chavesOrdenadas("funcao quantidade diaria proprietario"));
    // On both figures -1 means that nothing was adjusted. Zero cannot play that part because it is
    // a valid adjustment, such as an ART charged at nothing.
    EXPECT_EQ(j.value("ajustes").toObject().value("art").toObject(), (QJsonObject{{"q", -1}, {"u", -1}}));
    EXPECT_EQ(j.value("criterios").toArray(), (QJsonArray{5, 5, 5, 5, 5, 5}));

    const QJsonObject perfil = j.value("perfil").toObject();
    EXPECT_EQ(perfil.keys(), chavesOrdenadas("nome horasPorKm minutosPorMarco marcosPorKmCerca jornadaHoras "
                                             "velocidadeKmH kmParaPernoite composicoes consumoKmL combustivelL "
                                             "depreciacaoKm equipamentos hospedagem alimentacao alimentaAjudante "
                                             "valorMarco impostosPct lucroPct fatorMercado"));
    EXPECT_EQ(perfil.value("horasPorKm").toArray().size(), 5);
    EXPECT_EQ(perfil.value("composicoes").toArray().at(0).toObject().keys(),
              chavesOrdenadas("nome fatorTempo membros"));
    EXPECT_EQ(perfil.value("equipamentos").toArray().at(0).toObject().keys(), chavesOrdenadas("nome valorDia ativo"));
    EXPECT_EQ(j.value("tipo").toObject().keys(),
              chavesOrdenadas("nome escritorioFixo art custoMatricula custoVizNaoCert custoVizCert custoVizPublico "
                              "subtitulo objeto escopo prazo naoIncluso pagamento observacoes"));
}

TEST(JsonDoOrcamento, objetoVazioDaOrcamentoPadraoComAPrimeiraEquipe)
{
    const Orcamento o = Orcamento::deJson(QJsonObject());
    EXPECT_EQ(o.data, QDate::currentDate());
    // Comparing the JSON forms covers each field the writer emits in one check, including those
    // added later.
    EXPECT_EQ(o.perfil.paraJson(), PerfilRegiao().paraJson());
    EXPECT_EQ(o.tipo.paraJson(), TipoServico().paraJson());
    // A new Orcamento has no team, but one read from JSON without a team gets the first
    // composition of its profile.
    EXPECT_EQ(o.composicao, QString::fromUtf8("Topógrafo + zelvar"));
    EXPECT_EQ(o.equipe.size(), 2u);
    EXPECT_DOUBLE_EQ(o.fatorTempo, 1.0);
    EXPECT_DOUBLE_EQ(o.distanciaKm, 30);
    EXPECT_EQ(o.validadeDias, 15);
    EXPECT_TRUE(o.trechos.empty());
}

TEST(JsonDoOrcamento, leitorTolerante)
{
    // Each value here breaks one rule, and the reader must still return a usable budget. Month 13
    // gives today's date, the text "45" is not taken as a number and leaves 30, and 2.5 owners
    // give the default of 1, not a rounded 2.
    const Orcamento o = Orcamento::deJson(objeto(R"({
        "data": "2025-13-40", "dataFechamento": "ontem", "distanciaKm": "45", "proprietariosAprox": 2.5,
        "criterios": [7, 0, 12], "cliente": 12, "observacoes": "ok",
        "trechos": [{"tipo": 9, "vizinho": 5, "origem": 3,
                     "geometria": [[1, 2], [3], "x", [4, 5, 6], [7, 8]]},
                    {"tipo": -2, "marcos": "3"}, "lixo"],
        "poligono": [[0, 0], ["a", 1], [2, 2]],
        "ajustes": {"art": {"u": 0}, "marcos": 7},
        "linhasExtras": [{"id": "extra:1", "q": 2, "u": 10}],
        "equipe": [{"funcao": "Topógrafo", "diaria": 400}], "composicao": "Inventada", "fatorTempo": 1.3,
        "fechado": "sim", "versao": 99, "desconhecida": true
    })"));
    EXPECT_EQ(o.data, QDate::currentDate());
    EXPECT_TRUE(o.dataFechamento.isNull());
    EXPECT_DOUBLE_EQ(o.distanciaKm, 30);
    EXPECT_EQ(o.proprietariosAprox, 1);
    // Criteria are held between 1 and 10: 7 stays, 0 rises to 1 and 12 drops to 10. The three
    // missing from the array keep their default of 5.
    EXPECT_EQ(o.criterios, (std::array<int, 6>{7, 1, 10, 5, 5, 5}));
    EXPECT_EQ(o.cliente, "");
    EXPECT_EQ(o.observacoes, "ok");
    EXPECT_FALSE(o.fechado);

    ASSERT_EQ(o.trechos.size(), 3u);
    // Enum numbers out of range go to the nearest end: 9 becomes the last kind of section and the
    // -2 of the second section becomes the first. A neighbour of 5 likewise becomes the last kind.
    EXPECT_EQ(o.trechos[0].tipo, TipoTrecho::Outro);
    EXPECT_EQ(o.trechos[0].vizinho, TipoVizinho::Publico);
    EXPECT_EQ(o.trechos[0].origem, "digitado");
    // An entry counts as a point only if it is an array of exactly two values. Of the five given,
    // [3], "x" and [4, 5, 6] are dropped, which leaves two.
    EXPECT_EQ(o.trechos[0].geometria, (std::vector<QPointF>{QPointF(1, 2), QPointF(7, 8)}));
    EXPECT_EQ(o.trechos[1].tipo, TipoTrecho::Corrego);
    EXPECT_EQ(o.trechos[1].marcos, 0);
    EXPECT_EQ(o.trechos[2].tipo, TipoTrecho::Cerca); // not an object: a section of defaults
    // The pair with the letter has the right length and is kept, its unreadable coordinate
    // becoming 0. The polygon thus keeps three corners, one of them at (0, 1).
    EXPECT_EQ(o.poligono, (std::vector<QPointF>{QPointF(0, 0), QPointF(0, 1), QPointF(2, 2)}));

    ASSERT_EQ(o.ajustes.size(), 2);
    EXPECT_DOUBLE_EQ(o.ajustes.value("art").q, -1);
    EXPECT_DOUBLE_EQ(o.ajustes.value("art").u, 0);
    // An adjustment that is not an object still takes its place in the map, with both figures at
    // -1, so it changes nothing in the price.
    EXPECT_DOUBLE_EQ(o.ajustes.value("marcos").q, -1);
    EXPECT_DOUBLE_EQ(o.ajustes.value("marcos").u, -1);
    const Resultado r = calcular(o);
    const LinhaCusto* art = linhaDe(r, "art");
    ASSERT_TRUE(art); // the ART stays on the list at zero
    EXPECT_DOUBLE_EQ(art->total, 0);
    EXPECT_TRUE(art->ajustado);

    ASSERT_EQ(o.linhasExtras.size(), 1u);
    // The JSON has no such key; a line typed by the user counts as adjusted as soon as it is read.
    EXPECT_TRUE(o.linhasExtras[0].ajustado);
    EXPECT_EQ(o.linhasExtras[0].un, "");

    // a stored team is kept even when its composition is no longer offered
    EXPECT_EQ(o.composicao, "Inventada");
    ASSERT_EQ(o.equipe.size(), 1u);
    EXPECT_DOUBLE_EQ(o.equipe[0].quantidade, 1);
    EXPECT_DOUBLE_EQ(o.fatorTempo, 1.3);

    EXPECT_EQ(Orcamento::deJson(objeto(R"({"criterios": [5.5]})")).criterios[0], 5);
}

TEST(JsonDoOrcamento, leitorDePerfilETipo)
{
    // Hours must be above zero, and each bad one is replaced by the default of its own position:
    // [2, 0, -1] becomes 2, 1.0, 0.5, followed by the defaults 0.5 and 1.0 for the two missing.
    const PerfilRegiao p = PerfilRegiao::deJson(objeto(R"({
        "nome": 7, "horasPorKm": [2, 0, -1], "composicoes": [], "equipamentos": [],
        "alimentaAjudante": "sim", "valorMarco": "50", "lucroPct": 30
    })"));
    EXPECT_EQ(p.nome, QString::fromUtf8("Padrão"));
    EXPECT_EQ(p.horasPorKm, (HorasPorTipo{2, 1.0, 0.5, 0.5, 1.0}));
    // The two empty lists are treated differently. Without compositions there would be no team to
    // offer, so the three defaults return, while a profile with no equipment is a valid choice and
    // stays empty.
    EXPECT_EQ(p.composicoes.size(), 3u);
    EXPECT_TRUE(p.equipamentos.empty());
    // A value that is present but not a boolean reads as false, even though the default is true.
    // Only a missing key gives true, as the second profile below shows.
    EXPECT_FALSE(p.alimentaAjudante);
    EXPECT_DOUBLE_EQ(p.valorMarco, 45);
    EXPECT_DOUBLE_EQ(p.lucroPct, 30);

    const PerfilRegiao q = PerfilRegiao::deJson(objeto(R"({
        "composicoes": [{"nome": "Solo", "membros": [{"funcao": "Eng", "quantidade": 2}]}, 3],
        "equipamentos": [{"nome": "Drone", "valorDia": 90}, "x"]
    })"));
    // The stray 3 and "x" are not skipped. Each becomes an entry of defaults, so the positions of
    // the entries after it do not shift.
    ASSERT_EQ(q.composicoes.size(), 2u);
    EXPECT_DOUBLE_EQ(q.composicoes[0].fatorTempo, 1);
    EXPECT_DOUBLE_EQ(q.composicoes[0].membros[0].quantidade, 2);
    EXPECT_TRUE(q.composicoes[1].membros.empty());
    ASSERT_EQ(q.equipamentos.size(), 2u);
    EXPECT_TRUE(q.equipamentos[0].ativo);
    EXPECT_TRUE(q.alimentaAjudante);

    const TipoServico t = TipoServico::deJson(objeto(R"({"nome": 3, "art": "100", "custoVizCert": 55})"));
    // A bad name becomes empty and does not take the name of the base type, whereas the bad ART
    // fee does go back to the base value.
    EXPECT_EQ(t.nome, "");
    EXPECT_DOUBLE_EQ(t.escritorioFixo, 1500);
    EXPECT_DOUBLE_EQ(t.art, 99.64);
    EXPECT_DOUBLE_EQ(t.custoVizCert, 55);
}

TEST(JsonDoOrcamento, orcamentoGravadoELidoDeVoltaDaOMesmoPreco)
{
    Orcamento o = orcamentoDeExemplo(200);
    o.id = "abc";
    o.numero = "GEO-2025/007";
    o.data = QDate(2025, 3, 9);
    o.cliente = QString::fromUtf8("João da Silva");
    o.uf = "PR";
    o.areaHa = 123.4567;
    o.poligono = {QPointF(0.5, 1.25), QPointF(10, 0), QPointF(10, 10)};
    o.trechos[0].geometria = {QPointF(1, 2), QPointF(3, 4)};
    o.trechos[1].confianca = true;
    o.trechos[1].nomeVizinho = "Rio Azul";
    o.criterios = {1, 2, 3, 8, 9, 10};
    // With the third team stored, a reader that ignored it and took the first composition would
    // give another factor and another price.
    o.aplicarComposicao(o.perfil.composicoes[2]);
    o.ajustes.insert("combustivel", AjusteLinha{-1, 0.7});
    o.ajustes.insert(QString::fromUtf8("diaria:Engenheiro"), AjusteLinha{3, -1});
    // The total is left at 0 although 2 x 300 is 600. It is not written to the JSON, so it cannot
    // make the two budgets differ there.
    o.linhasExtras.push_back(LinhaCusto{"extra:1", "Picada", 2, "dia", 300, 0, true});
    o.fatorCliente = 1.07;
    // Zero means that no price was agreed, so the final price compared below comes from the whole
    // calculation and not from a fixed figure.
    o.precoCombinado = 0;
    o.fechado = true;
    o.dataFechamento = QDate(2025, 4, 1);
    o.horasRastreioReal = 20.5;
    o.perfil.equipamentos[1].ativo = true;
    o.perfil.equipamentos[1].valorDia = 80;

    // Going through bytes, and not just through the QJsonObject, also proves that fractions such
    // as 123.4567 survive being written as text.
    const QByteArray gravado = QJsonDocument(o.paraJson()).toJson();
    const Orcamento lido = Orcamento::deJson(QJsonDocument::fromJson(gravado).object());
    EXPECT_EQ(lido.paraJson(), o.paraJson());

    const Resultado antes = calcular(o);
    const Resultado depois = calcular(lido);
    EXPECT_DOUBLE_EQ(depois.precoFinal, antes.precoFinal);
    EXPECT_DOUBLE_EQ(depois.custo, antes.custo);
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(depois.linhas.size(), antes.linhas.size());
    for (size_t i = 0; i < antes.linhas.size(); ++i) {
        EXPECT_EQ(depois.linhas[i].id, antes.linhas[i].id);
        EXPECT_DOUBLE_EQ(depois.linhas[i].total, antes.linhas[i].total);
        EXPECT_EQ(depois.linhas[i].ajustado, antes.linhas[i].ajustado);
    }
}

TEST(JsonDoOrcamento, leitorMudaSoOQueSuasRegrasMandam)
{
    // These values can be set in memory but do not survive a round trip: a null date becomes
    // today, 0 hours becomes the default 0.5, kind 7 becomes Outro and criterion 11 becomes 10.
    // Code that compares a budget with its saved copy has to expect these changes.
    Orcamento o;
    o.data = QDate();
    o.equipe.clear();
    o.perfil.composicoes.clear();
    o.perfil.horasPorKm[2] = 0;
    Trecho fora;
    fora.tipo = static_cast<TipoTrecho>(7);
    o.trechos = {fora};
    o.criterios[0] = 11;

    const Orcamento lido = Orcamento::deJson(o.paraJson());
    EXPECT_EQ(lido.data, QDate::currentDate());
    EXPECT_EQ(lido.perfil.composicoes.size(), 3u);
    // The profile has to be restored before the team is chosen: its list was emptied, so this name
    // can only come from the default compositions put back in it.
    EXPECT_EQ(lido.composicao, QString::fromUtf8("Topógrafo + zelvar"));
    EXPECT_DOUBLE_EQ(lido.perfil.horasPorKm[2], 0.5);
    EXPECT_EQ(lido.trechos[0].tipo, TipoTrecho::Outro);
    EXPECT_EQ(lido.criterios[0], 10);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
