/*
 * Checks the operations that change an open budget and the texts shown for it, without a window. A
 * budget is created from a region profile, a service type and the drawing's identification block,
 * then edited in place: people counts, cost lines, parameters, real figures. Calculated cost lines
 * are never edited directly; changes to them are kept by line id in ajustes, apart from the extra
 * lines the budget owns. The profile tests cover both directions, a budget written into the stored
 * regions and a stored region's change carried into the budget. The texts need a Resultado
 * calculated from the budget in its present state.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include "ApoioExemplos.h"
#include "budget/Edicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(OrcamentoNovo, dadosDoBlocoDeIdentificacao)
{
    // The municipality loses its state suffix, but uf comes from the estado field alone: "Itu-SP"
    // with "Goiás" gives GO. A state may be a code or a full name, in either case and without
    // accents; a text that is neither gives an empty uf.
    const struct
    {
        const char* municipioComarca;
        const char* estado;
        const char* municipio;
        const char* uf;
    } casos[] = {
        {"Silvânia/GO", "GO", "Silvânia", "GO"},
        {"Campinas/SP", "sp", "Campinas", "SP"},
        {"São José do Rio Preto - SP", "São Paulo", "São José do Rio Preto", "SP"},
        {"Embu-Guaçu - SP", "SAO PAULO", "Embu-Guaçu", "SP"}, // the hyphen of the name stays
        {"Itu-SP", "Goiás", "Itu", "GO"},
        {"", "Paulista", "", ""}, // not a state: no cut to "PA"
        {"  Anápolis  ", "XX", "Anápolis", ""},
    };
    PerfilRegiao perfil;
    perfil.nome = QStringLiteral("Centro-Oeste");
    const TipoServico tipo = tiposPadrao().at(1);
    for (const auto& c : casos) {
        // The property name starts with a blank on purpose: it is kept as written, while the
        // municipality is trimmed.
        const QJsonObject bloco{{"imovel", " Fazenda Boa Esperança"},
                                {"municipioComarca", QString::fromUtf8(c.municipioComarca)},
                                {"estado", QString::fromUtf8(c.estado)}};
        const Orcamento o = orcamentoNovo(perfil, tipo, bloco);
        EXPECT_EQ(o.municipio, QString::fromUtf8(c.municipio)) << c.municipioComarca;
        EXPECT_EQ(o.uf, QString::fromUtf8(c.uf)) << c.estado;
        EXPECT_EQ(o.imovel, QStringLiteral(" Fazenda Boa Esperança")); // as written
        EXPECT_EQ(o.perfil.nome, perfil.nome);
        EXPECT_EQ(o.tipo.nome, tipo.nome);
        EXPECT_EQ(o.objeto, tipo.objeto);
    }
    // Without a drawing the texts stay empty, but the distance, the validity and the date still
    // get their starting values.
    const Orcamento semDesenho = orcamentoNovo(perfil, tipo, {});
    EXPECT_TRUE(semDesenho.imovel.isEmpty());
    EXPECT_TRUE(semDesenho.municipio.isEmpty());
    EXPECT_TRUE(semDesenho.uf.isEmpty());
    EXPECT_EQ(semDesenho.distanciaKm, 30);
    EXPECT_EQ(semDesenho.validadeDias, 15);
    EXPECT_EQ(semDesenho.data, QDate::currentDate());
}

// The sample farm: three owner rows; six segments, the road left out,
// Sebastião on two and a couple on one: five neighbours.
TEST(Edicao, pessoasContadasDoDesenho)
{
    // Owners are counted by rows, so even empty objects count.
    const QJsonArray donos{QJsonObject{}, QJsonObject{}, QJsonObject{}};
    // The public row is left out by its divisaTipo, not by its name. Names are compared without
    // case or accents and a semicolon separates two people, so the rest add up as 1 + 1 + 2 + 1 =
    // 5. The blank name adds nobody, and imovelTipo 2 does not exclude a row.
    const QJsonArray trechos{
        QJsonObject{{"divisaTipo", 2}, {"nome", "Estrada Municipal SLV-040"}},
        QJsonObject{{"nome", "Sebastião Pereira de Almeida"}},
        QJsonObject{{"nome", "SEBASTIAO PEREIRA DE ALMEIDA"}},
        QJsonObject{{"imovelTipo", 2}, {"nome", "Raimundo Nonato Ferreira"}},
        QJsonObject{{"nome", "Antônio Carlos Mendes; Lúcia Helena Mendes"}},
        QJsonObject{{"nome", "Agropecuária Vale do Corumbá Ltda."}},
        QJsonObject{{"nome", " "}},
    };
    Orcamento o;
    pessoasDoDesenho(o, donos, trechos);
    EXPECT_EQ(o.proprietariosAprox, 3);
    EXPECT_EQ(o.confrontantesAprox, 5);

    // Empty lists mean the drawing says nothing about people, so counts already in the budget are
    // kept rather than reset to zero.
    Orcamento vazio;
    vazio.proprietariosAprox = 2;
    vazio.confrontantesAprox = 4;
    pessoasDoDesenho(vazio, {}, {});
    EXPECT_EQ(vazio.proprietariosAprox, 2);
    EXPECT_EQ(vazio.confrontantesAprox, 4);
}

TEST(TextosDoOrcamento, linhasDoResultado)
{
    // The texts are built from both the budget and its result. After every change to o the test
    // runs calcular again before textosDoOrcamento; otherwise new data would be shown beside old
    // figures.
    Orcamento o = orcamentoDeExemplo();
    Resultado r = calcular(o);
    TextosDoOrcamento t = textosDoOrcamento(o, r);
    EXPECT_EQ(t.fatorDificuldade, QStringLiteral("Soma 30 pontos · tempo de campo × 1,00"));
    EXPECT_EQ(t.precoSugerido, QStringLiteral("Preço sugerido: <b>%1</b>").arg(moeda(r.precoSugerido)));
    EXPECT_EQ(t.totalTrechos,
              QStringLiteral("3.000 m · %1 marcos · %2 de campo").arg(r.marcos).arg(horas(r.horasCampo)));
    EXPECT_TRUE(t.tempo.startsWith(QStringLiteral("Rastreio <b>%1</b> · viagem ").arg(horas(r.horasCampo))));
    EXPECT_TRUE(t.tempo.endsWith(QStringLiteral(" · 60 km"))) << t.tempo.toStdString();
    EXPECT_FALSE(t.tempo.contains(QStringLiteral("noite")));
    EXPECT_EQ(t.resumo, QStringLiteral("<b>%1</b> · %2 · %3 dia(s) de campo · 3,00 km de divisa")
                            .arg(moeda(r.precoFinal), o.tipo.nome.toHtmlEscaped(), numero(r.dias, 1)));
    // No area: the INCRA line has a dash for the value per ha.
    EXPECT_TRUE(t.incra.startsWith(QStringLiteral("Referência INCRA 2025 · 30 pontos (faixa ")))
        << t.incra.toStdString();
    EXPECT_TRUE(t.incra.endsWith(QStringLiteral(" por km · — por ha"))) << t.incra.toStdString();

    // This is the reverse of the first case: with no sections there is no length to divide by, so
    // the dash moves to the value per km, while 100 ha now gives a value per ha.
    o.trechos.clear();
    o.areaHa = 100;
    o.fechado = true;
    o.distanciaKm = 400;
    // The summary is rich text with its own bold tags, so the type's name has to be escaped or its
    // angle brackets would be read as markup.
    o.tipo.nome = QStringLiteral("Georreferenciamento <rápido> & cia");
    r = calcular(o);
    t = textosDoOrcamento(o, r);
    EXPECT_TRUE(t.incra.contains(QStringLiteral(": — por km · R$ "))) << t.incra.toStdString();
    EXPECT_TRUE(t.resumo.endsWith(QStringLiteral(" · <b>fechado</b>")));
    EXPECT_TRUE(t.resumo.contains(QStringLiteral("Georreferenciamento &lt;rápido&gt; &amp; cia")));
    // The text about nights is expected only when the result has an overnight stay, so that is
    // settled first; 400 km is far enough for it.
    ASSERT_TRUE(r.pernoite);
    EXPECT_TRUE(t.tempo.contains(QStringLiteral(" · %1 noite(s) · ").arg(numero(r.pernoites, 0))))
        << t.tempo.toStdString();

    // Once a price is agreed, the profit line starts from it instead of the suggested price.
    o.precoCombinado = 2500;
    r = calcular(o);
    t = textosDoOrcamento(o, r);
    EXPECT_TRUE(t.lucro.startsWith(QStringLiteral("Preço R$ 2.500,00 · custo "))) << t.lucro.toStdString();
}

TEST(LinhasDeCusto, ajusteRemocaoEVoltaPeloId)
{
    Orcamento o = orcamentoDeExemplo();
    // A new extra line is 1 × 0, so it adds no cost until it is edited. Each call gives a new id,
    // which is how two extra lines with the same text are told apart, and the id's prefix is
    // matched with its case.
    const LinhaCusto extra = novaLinhaExtra();
    EXPECT_TRUE(ehLinhaExtra(extra.id));
    EXPECT_EQ(extra.item, QStringLiteral("Outro custo"));
    EXPECT_EQ(extra.q, 1);
    EXPECT_EQ(extra.un, QStringLiteral("vb"));
    EXPECT_EQ(extra.u, 0);
    EXPECT_NE(novaLinhaExtra().id, extra.id);
    EXPECT_FALSE(ehLinhaExtra(QStringLiteral("Extra:x")));
    o.linhasExtras = {extra, novaLinhaExtra()};

    // The number after the id is the edited column: 1 is the quantity and 3 the unit price. For a
    // calculated line only that column is stored, so the name, the unit and the 99 passed here are
    // ignored, and u = -1 marks a price left to the calculation.
    editarLinhaDeCusto(o, QStringLiteral("marcos"), 1, QStringLiteral("ignorado"), 12, QStringLiteral("x"), 99);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("marcos")).q, 12);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("marcos")).u, -1); // the price stays calculated
    // The second edit adds the price to the same adjustment and leaves the earlier quantity of 12
    // alone, although 7 is passed along with it.
    editarLinhaDeCusto(o, QStringLiteral("marcos"), 3, {}, 7, {}, 35.004);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("marcos")).q, 12);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("marcos")).u, 35); // as the table shows it
    // Quantities are rounded to two decimals too: 12.345 becomes 12.35.
    editarLinhaDeCusto(o, QStringLiteral("art"), 1, {}, 12.345, {}, 0);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("art")).q, 12.35);
    removerLinhaDeCusto(o, QStringLiteral("art"));

    // An extra line has no calculated values behind it, so the whole row is stored whatever the
    // column: column 3 is given, yet the name and the quantity change as well. 2 × 350 = 700.
    editarLinhaDeCusto(o, extra.id, 3, QStringLiteral("Balsa"), 2, QStringLiteral("un"), 350);
    EXPECT_EQ(o.linhasExtras[0].item, QStringLiteral("Balsa"));
    EXPECT_EQ(o.linhasExtras[0].q * o.linhasExtras[0].u, 700);
    EXPECT_EQ(o.linhasExtras[1].u, 0); // the other extra line is untouched

    // Removing a calculated line stores an adjustment with quantity 0, replacing the 12.35, so the
    // removal can be undone later. An extra line is instead erased from its list.
    EXPECT_EQ(o.ajustes.value(QStringLiteral("art")).q, 0);
    EXPECT_EQ(o.ajustes.value(QStringLiteral("art")).u, -1);
    removerLinhaDeCusto(o, extra.id);
    ASSERT_EQ(o.linhasExtras.size(), 1u);
    EXPECT_NE(o.linhasExtras[0].id, extra.id);
    // An empty id matches no line, so nothing is removed and the two adjustments, marcos and art,
    // remain.
    removerLinhaDeCusto(o, QString());
    EXPECT_EQ(o.ajustes.size(), 2);

    // Going back to the calculated value means dropping the adjustment of that id; the other lines
    // keep theirs.
    voltarAoCalculado(o, QStringLiteral("marcos"));
    EXPECT_FALSE(o.ajustes.contains(QStringLiteral("marcos")));
    EXPECT_TRUE(o.ajustes.contains(QStringLiteral("art")));
    voltarAoCalculado(o, QString()); // the total row: every line
    EXPECT_TRUE(o.ajustes.isEmpty());
}

TEST(PerfisComOrcamento, regiaoAtualizadaOuAcrescentada)
{
    Orcamento o = orcamentoDeExemplo();
    o.perfil.nome = QStringLiteral("Sul");
    // Both compositions start without members, so any member found later must have come from the
    // budget's team.
    o.perfil.composicoes = {{QStringLiteral("Dupla"), {}, 1}, {QStringLiteral("Trio"), {}, 1}};
    o.composicao = QStringLiteral("Trio");
    o.equipe = {{QStringLiteral("Técnico"), 2, 300, false}};
    o.fatorTempo = 1.3;
    o.perfil.impostosPct = 9;

    PerfilRegiao sul;
    sul.nome = QStringLiteral("Sul");
    PerfilRegiao norte;
    norte.nome = QStringLiteral("Norte");
    // Regions are matched by name and every match is updated, so the two entries named Sul both
    // change, while Norte stays as it was and nothing is appended.
    std::vector<PerfilRegiao> lista = perfisComOrcamento({norte, sul, sul}, o);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].impostosPct, norte.impostosPct);
    // The budget's team and time factor go into the composition it names, Trio at index 1; Dupla
    // stays empty.
    for (int i : {1, 2}) {
        EXPECT_EQ(lista[size_t(i)].impostosPct, 9);
        ASSERT_EQ(lista[size_t(i)].composicoes.size(), 2u);
        EXPECT_TRUE(lista[size_t(i)].composicoes[0].membros.empty());
        ASSERT_EQ(lista[size_t(i)].composicoes[1].membros.size(), 1u);
        EXPECT_EQ(lista[size_t(i)].composicoes[1].fatorTempo, 1.3);
    }
    // No stored region has this name, so the budget's profile is appended. "Personalizada" is not
    // among its compositions, so the team is written into none of them and Trio remains empty.
    o.perfil.nome = QStringLiteral("Região apagada");
    o.composicao = QStringLiteral("Personalizada");
    lista = perfisComOrcamento({norte}, o);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].nome, QStringLiteral("Região apagada"));
    EXPECT_TRUE(lista[1].composicoes[1].membros.empty());

    // Applying parameters replaces the values but keeps the budget's region name, by which the
    // region is found again, and leaves the team untouched.
    PerfilRegiao editado;
    editado.nome = QStringLiteral("Outro nome");
    editado.hospedagem = 321;
    aplicarParametros(o, editado);
    EXPECT_EQ(o.perfil.nome, QStringLiteral("Região apagada"));
    EXPECT_EQ(o.perfil.hospedagem, 321);
    EXPECT_EQ(o.equipe.size(), 1u);
}

TEST(SeletoresDoOrcamento, itemQueNaoEstaMaisGuardadoDevolveACopiaDoOrcamento)
{
    std::vector<TipoServico> tipos = tiposPadrao();
    TipoServico proprio;
    proprio.nome = QStringLiteral("Tipo apagado");
    // An odd figure that marks the budget's own copy, so the test can tell which object came back.
    proprio.escritorioFixo = 4321;
    EXPECT_EQ(tipoDoSeletor(proprio.nome, tipos, proprio).escritorioFixo, 4321);
    EXPECT_EQ(tipoDoSeletor(tipos[2].nome, tipos, proprio).nome, tipos[2].nome);
    // A name found neither in the list nor in the budget's copy gives the first stored type.
    EXPECT_EQ(tipoDoSeletor(QStringLiteral("?"), tipos, proprio).nome, tipos[0].nome);

    PerfilRegiao guardado;
    guardado.nome = QStringLiteral("Sul");
    guardado.hospedagem = 10;
    PerfilRegiao proprioP = guardado;
    proprioP.hospedagem = 99; // the budget's copy of a stored region: the stored one wins
    EXPECT_EQ(perfilDoSeletor(QStringLiteral("Sul"), {guardado}, proprioP).hospedagem, 10);
    proprioP.nome = QStringLiteral("Norte");
    EXPECT_EQ(perfilDoSeletor(QStringLiteral("Norte"), {guardado}, proprioP).hospedagem, 99);
}

TEST(GravacaoDoOrcamento, realPrevistoFicaComoGuardado)
{
    Orcamento guardado = orcamentoDeExemplo();
    guardado.id = QStringLiteral("20250101-101010-1a2b");
    guardado.horasRastreioReal = 11.5;
    guardado.diasCampoReal = 3;
    // Same data under another id, placed first in the list below: taking the first entry instead
    // of matching the id would give 1 hour instead of 11.5.
    Orcamento outro = guardado;
    outro.id = QStringLiteral("x");
    outro.horasRastreioReal = 1;

    Orcamento janela = guardado;
    janela.horasRastreioReal = 0; // the window's copy was opened before the real figures came
    janela.diasCampoReal = 0;
    manterReaisDoGuardado(janela, {outro, guardado});
    EXPECT_EQ(janela.horasRastreioReal, 11.5);
    EXPECT_EQ(janela.diasCampoReal, 3);

    // This budget is not among the stored ones, so there is nothing to restore and its own figure
    // stays.
    Orcamento novo = orcamentoDeExemplo();
    novo.horasRastreioReal = 2;
    manterReaisDoGuardado(novo, {guardado});
    EXPECT_EQ(novo.horasRastreioReal, 2);
}

// An open budget after the region profiles were saved elsewhere: each case
// is the budget as it stood, what the save did, and what the budget holds
// then.
TEST(PerfisGravados, oOrcamentoSegueSuaRegiaoRenomeadaOuEditadaEGuardaAExcluida)
{
    // The starting profile is the common base of the cases: named "Padrão", with 12 minutes per
    // marker and 6% tax, as the unchanged rows below expect.
    const PerfilRegiao padrao;
    PerfilRegiao goiania = padrao;
    goiania.nome = QStringLiteral("Goiania Norte");
    goiania.minutosPorMarco = 20;
    goiania.composicoes[0].membros[0].diaria = 999;
    PerfilRegiao serra = padrao;
    serra.nome = QStringLiteral("Serra");
    PerfilRegiao serraMais = serra;
    serraMais.lucroPct = 35;
    PerfilRegiao semComposicoes = goiania;
    semComposicoes.composicoes.clear();

    const Orcamento comoAberto = orcamentoNovo(padrao, TipoServico(), QJsonObject());
    // The budget's 11% differs from the profile it was opened with, and so counts as its own
    // choice. In the second case the minutes, still equal to the old profile's 12, follow to 20
    // while the tax stays at 11.
    Orcamento impostoProprio = comoAberto;
    impostoProprio.perfil.impostosPct = 11; // typed in the price tab
    // The team is followed or kept as a whole: with 3 people set in the budget, the new daily rate
    // of 999 is not taken either.
    Orcamento equipePropria = comoAberto;
    equipePropria.equipe[0].quantidade = 3;

    const struct
    {
        const char* oQue;
        Orcamento orcamento;
        // Each entry pairs a profile before the save with the same one after it; std::nullopt as
        // the second means it was deleted. The budget's own region need not be the first entry.
        std::vector<TrocaDePerfil> trocas;
        PerfilSeguido seguido;
        const char* nome;
        double minutos;
        double impostos;
        double diariaDaEquipe;
        double quantidadeDaEquipe;
    } casos[] = {
        {"renomeada e editada",
         comoAberto,
         {{padrao, goiania}},
         PerfilSeguido::Atualizado,
         "Goiania Norte",
         20,
         6,
         999,
         1},
        {"o que o orçamento mudou fica dele",
         impostoProprio,
         {{padrao, goiania}},
         PerfilSeguido::Atualizado,
         "Goiania Norte",
         20,
         11,
         999,
         1},
        {"equipe mudada no orçamento fica",
         equipePropria,
         {{padrao, goiania}},
         PerfilSeguido::Atualizado,
         "Goiania Norte",
         20,
         6,
         comoAberto.equipe[0].diaria,
         3},
        {"a composição sumiu: a equipe fica",
         comoAberto,
         {{padrao, semComposicoes}},
         PerfilSeguido::Atualizado,
         "Goiania Norte",
         20,
         6,
         comoAberto.equipe[0].diaria,
         1},
        {"excluída: fica com o que tinha",
         impostoProprio,
         {{serra, serraMais}, {padrao, std::nullopt}},
         PerfilSeguido::Excluido,
         "Padrão",
         12,
         11,
         comoAberto.equipe[0].diaria,
         1},
        {"outra região mudou",
         comoAberto,
         {{serra, serraMais}},
         PerfilSeguido::Igual,
         "Padrão",
         12,
         6,
         comoAberto.equipe[0].diaria,
         1},
        {"salva sem mudança",
         comoAberto,
         {{padrao, padrao}},
         PerfilSeguido::Igual,
         "Padrão",
         12,
         6,
         comoAberto.equipe[0].diaria,
         1},
    };
    for (const auto& c : casos) {
        // seguirPerfisGravados changes the budget it is given, so it works on a copy and the
        // original stays available for comparison.
        Orcamento o = c.orcamento;
        EXPECT_EQ(seguirPerfisGravados(o, c.trocas), c.seguido) << c.oQue;
        EXPECT_EQ(o.perfil.nome, QString::fromUtf8(c.nome)) << c.oQue;
        EXPECT_EQ(o.perfil.minutosPorMarco, c.minutos) << c.oQue;
        EXPECT_EQ(o.perfil.impostosPct, c.impostos) << c.oQue;
        ASSERT_FALSE(o.equipe.empty()) << c.oQue;
        EXPECT_EQ(o.equipe[0].diaria, c.diariaDaEquipe) << c.oQue;
        EXPECT_EQ(o.equipe[0].quantidade, c.quantidadeDaEquipe) << c.oQue;
        EXPECT_EQ(o.composicao, c.orcamento.composicao) << c.oQue;
        // Nothing but the profile and the team moves.
        Orcamento semPerfil = o;
        // Putting the old profile and team back must restore the same JSON, so any other field
        // that moved shows up here without being listed.
        semPerfil.perfil = c.orcamento.perfil;
        semPerfil.equipe = c.orcamento.equipe;
        EXPECT_EQ(semPerfil.paraJson(), c.orcamento.paraJson()) << c.oQue;
    }
}

// A save in place ("Salvar como padrão da região", a region adjusted from
// real hours) pairs each stored profile with the one at its place; one
// appended was stored before by no one.
TEST(PerfisGravados, trocasNoLugarPelaPosicao)
{
    PerfilRegiao a;
    PerfilRegiao b;
    b.nome = QStringLiteral("Serra");
    PerfilRegiao b2 = b;
    b2.lucroPct = 40;
    PerfilRegiao c;
    c.nome = QStringLiteral("Litoral");
    // Unchanged profiles are paired as well, so a has its entry and b2 sits at index 1; c has no
    // earlier counterpart and gets none.
    const std::vector<TrocaDePerfil> trocas = trocasNoLugar({a, b}, {a, b2, c});
    ASSERT_EQ(trocas.size(), 2u);
    EXPECT_EQ(trocas[1].antes.paraJson(), b.paraJson());
    ASSERT_TRUE(trocas[1].depois.has_value());
    EXPECT_EQ(trocas[1].depois->lucroPct, 40);
    // A position missing from the new list reads as a deletion. Pairing goes by index, so a save
    // that reorders the list must not use this function.
    EXPECT_FALSE(trocasNoLugar({a, b}, {a}).back().depois.has_value());
}

TEST(NomesDeArquivo, propostaEListaDeCampo)
{
    Orcamento o;
    // Characters that file names cannot hold, here the slash, colon, quotes and asterisk, each
    // become a hyphen, while blanks and accents stay.
    o.numero = QStringLiteral("TF-2025/007");
    o.cliente = QStringLiteral("José: \"Zé\"");
    EXPECT_EQ(nomeDaProposta(o, false), QStringLiteral("Proposta TF-2025-007 - José- -Zé-.pdf"));
    // The property name takes precedence over the client's, which served only while there was
    // none. The flag chooses between .docx and .pdf.
    o.imovel = QStringLiteral("Sítio*A");
    EXPECT_EQ(nomeDaProposta(o, true), QStringLiteral("Proposta TF-2025-007 - Sítio-A.docx"));
    EXPECT_EQ(nomeDaListaDeCampo(o), QStringLiteral("Confrontantes - Sítio-A.csv"));
    // The field list has no such fallback: with the property empty, its name stays blank even
    // though the client is set.
    o.imovel.clear();
    EXPECT_EQ(nomeDaListaDeCampo(o), QStringLiteral("Confrontantes - .csv"));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
