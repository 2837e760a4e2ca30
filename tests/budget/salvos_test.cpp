/*
 * Checks what is derived from saved budgets: their status, the copy made from one, their label,
 * and the table that sets current yields beside those suggested by real hours. The last test
 * carries such suggestions back into the region profiles. Status and copy receive today's date as
 * an argument, so the results do not depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include "budget/Salvos.h"
#include "budget/TextosBr.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// An empty fechamento stands for a budget that was never closed. The expected text is UTF-8 and
// has to be converted before it is compared.
struct CasoSituacao
{
    const char* nome;
    QDate data;
    int validade;
    bool fechado;
    QDate fechamento;
    const char* esperado;
};

TEST(SituacaoDoOrcamento, validadeContaAteOUltimoDiaEFechadoVenceTudo)
{
    const QDate hoje(2024, 3, 17);
    // The last valid day is the date plus the validity, and that day still counts. With today at
    // 17 March, 2 March + 15 days is 17 March and still open, while 1 March + 15 gives 16 March
    // and has expired. A closed budget shows its closing date however old it is.
    const CasoSituacao casos[] = {
        {"dentro da validade", QDate(2024, 3, 10), 15, false, {}, "Em aberto"},
        {"último dia da validade", QDate(2024, 3, 2), 15, false, {}, "Em aberto"},
        {"um dia depois", QDate(2024, 3, 1), 15, false, {}, "Vencido"},
        {"validade zero, de hoje", hoje, 0, false, {}, "Em aberto"},
        {"validade zero, de ontem", hoje.addDays(-1), 0, false, {}, "Vencido"},
        {"fechado e vencido", QDate(2023, 1, 1), 15, true, QDate(2023, 1, 20), "Fechado em 20/01/2023"},
        {"fechado em aberto", hoje, 30, true, hoje, "Fechado em 17/03/2024"},
    };
    for (const CasoSituacao& c : casos) {
        Orcamento o;
        o.data = c.data;
        o.validadeDias = c.validade;
        o.fechado = c.fechado;
        o.dataFechamento = c.fechamento;
        EXPECT_EQ(situacaoOrcamento(o, hoje), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TEST(DuplicarOrcamento, comecaAbertoSemNumeroEGuardaOTrabalho)
{
    Orcamento o;
    o.id = QStringLiteral("20240101-000000-1000");
    o.numero = QStringLiteral("2024/007");
    o.data = QDate(2024, 1, 1);
    o.fechado = true;
    o.dataFechamento = QDate(2024, 1, 9);
    o.horasRastreioReal = 12;
    o.diasCampoReal = 3;
    o.precoCombinado = 9000;
    o.cliente = QStringLiteral("Ana Souza");
    o.imovel = QStringLiteral("Fazenda Boa Vista");
    o.validadeDias = 20;
    Trecho cerca;
    cerca.comprimento = 1500;
    o.trechos = {cerca};

    const QDate hoje(2024, 6, 5);
    // The copy must come without id and number, or it would pass for the original. The closing
    // data, the real hours and days and the agreed price belong to the finished job, while client,
    // property, validity and sections are the work worth keeping.
    const Orcamento c = duplicarOrcamento(o, hoje);
    EXPECT_TRUE(c.id.isEmpty());
    EXPECT_TRUE(c.numero.isEmpty());
    EXPECT_EQ(c.data, hoje);
    EXPECT_FALSE(c.fechado);
    EXPECT_FALSE(c.dataFechamento.isValid());
    EXPECT_EQ(c.horasRastreioReal, 0);
    EXPECT_EQ(c.diasCampoReal, 0);
    EXPECT_EQ(c.precoCombinado, 0);
    EXPECT_EQ(c.cliente, o.cliente);
    EXPECT_EQ(c.imovel, o.imovel);
    EXPECT_EQ(c.validadeDias, 20);
    ASSERT_EQ(c.trechos.size(), 1u);
    EXPECT_EQ(c.trechos[0].comprimento, 1500);
    // With the agreed price back at 0 the final price follows the suggestion again. Had the 9000
    // been carried over, the two would differ.
    EXPECT_EQ(calcular(c).precoFinal, calcular(c).precoSugerido);
}

struct CasoRotulo
{
    const char* numero;
    const char* imovel;
    const char* cliente;
    bool fechado;
    const char* esperado;
};

TEST(RotuloRealPrevisto, numeroImovelOuClienteEFechado)
{
    // The client appears only when the property has no name. The blank after the number is written
    // even when the number is empty, which is why two of the expected labels begin with one.
    const CasoRotulo casos[] = {
        {"2024/001", "Fazenda Boa Vista", "Ana", false, "2024/001 05/03/2024 \u2014 Fazenda Boa Vista"},
        {"", "Fazenda Boa Vista", "Ana", false, " 05/03/2024 \u2014 Fazenda Boa Vista"},
        {"", "", "Ana", true, " 05/03/2024 \u2014 Ana · fechado"},
        {"7", "Sítio", "", true, "7 05/03/2024 \u2014 Sítio · fechado"},
    };
    for (const CasoRotulo& c : casos) {
        Orcamento o;
        o.numero = QString::fromUtf8(c.numero);
        o.imovel = QString::fromUtf8(c.imovel);
        o.cliente = QString::fromUtf8(c.cliente);
        o.fechado = c.fechado;
        o.data = QDate(2024, 3, 5);
        EXPECT_EQ(rotuloRealPrevisto(o), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}

TEST(LinhasRealPrevisto, cincoTiposEMarcoSoDestacaOQueMudou)
{
    AjusteRendimentos a;
    // Only positions 1 (1.5 to 2) and 4 (0.25 to 0.3) differ between the two lists, and the marker
    // goes from 40 to 55 minutes. These are the three rows expected to stand out.
    a.horasAtuais = {1, 1.5, 2, 0.5, 0.25};
    a.horasSugeridas = {1, 2, 2, 0.5, 0.3};
    a.minutosAtual = 40;
    a.minutosSugerido = 55;
    a.ok = true;
    const std::vector<LinhaRealPrevisto> linhas = linhasRealPrevisto(a);
    ASSERT_EQ(linhas.size(), 6u);
    // The rows follow the order of TipoTrecho and the marker comes last, at index 5. Its figures
    // are plain minutes, not hours and minutes.
    for (int i = 0; i < kTiposTrecho; ++i) {
        EXPECT_EQ(linhas[i].item, nomeTipoTrecho(static_cast<TipoTrecho>(i)) + " (por km)");
        EXPECT_EQ(linhas[i].hoje, horas(a.horasAtuais[i]));
        EXPECT_EQ(linhas[i].proposto, horas(a.horasSugeridas[i]));
    }
    EXPECT_EQ(linhas[1].proposto, "2:00");
    const bool destaques[] = {false, true, false, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linhas[i].destacar, destaques[i]) << i;
    EXPECT_EQ(linhas[5].item, "Marco (min)");
    EXPECT_EQ(linhas[5].hoje, "40");
    EXPECT_EQ(linhas[5].proposto, "55");

    a.ok = false; // without real hours nothing stands out
    for (const LinhaRealPrevisto& l : linhasRealPrevisto(a))
        EXPECT_FALSE(l.destacar) << l.item.toStdString();
}

TEST(AjustarPerfisDaRegiao, todosOsDeMesmoNomeENenhumOutro)
{
    AjusteRendimentos a;
    a.horasSugeridas = {3, 3, 3, 3, 3};
    a.minutosSugerido = 77;
    PerfilRegiao sul, norte;
    sul.nome = "Sul";
    norte.nome = "Norte";
    PerfilRegiao sulMinusculo = sul;
    sulMinusculo.nome = "sul";
    // The name must match exactly, including case: "Sul" is found at 0 and 2, and "sul" at 3 is
    // left alone. The vector is changed in place and the result is the number of profiles changed.
    std::vector<PerfilRegiao> perfis = {sul, norte, sul, sulMinusculo};
    EXPECT_EQ(ajustarPerfisDaRegiao(perfis, "Sul", a), 2);
    for (int i : {0, 2}) {
        EXPECT_EQ(perfis[i].horasPorKm, a.horasSugeridas) << i;
        EXPECT_EQ(perfis[i].minutosPorMarco, 77) << i;
    }
    for (int i : {1, 3}) {
        EXPECT_EQ(perfis[i].horasPorKm, PerfilRegiao().horasPorKm) << i;
        EXPECT_EQ(perfis[i].minutosPorMarco, PerfilRegiao().minutosPorMarco) << i;
    }
    // A region without a profile is not an error; the count of 0 is how the caller learns that
    // nothing was updated.
    EXPECT_EQ(ajustarPerfisDaRegiao(perfis, "Leste", a), 0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
