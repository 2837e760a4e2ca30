/*
 * Checks the follow-up of a registry office's note: its deadline, the reply and its file name, the
 * summary of pending items, the label in the list, and the shortcuts offered for an item. The
 * tests fill a NotaDevolutiva or an Exigencia by hand and compare the exact text and colour
 * derived from it. Whether a menu or a vertex exists is asked through callbacks, so the shortcut
 * rules run here without a window or a drawing.
 */
#include <gtest/gtest.h>

#include "ApoioImprimirRecusa.h"
#include "registry_rules/Acompanhamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

Exigencia exigencia(const char* texto, CategoriaExig categoria, Responsavel responsavel, bool resolvida)
{
    Exigencia e;
    e.texto = QString::fromUtf8(texto);
    e.categoria = categoria;
    e.responsavel = responsavel;
    e.resolvida = resolvida;
    return e;
}

TEST(Acompanhamento, prazoDaPrenotacaoPelosDiasQueFaltam)
{
    // Colour follows the days left: below 0 is red, 0 to 7 is yellow, 8 or more is green. The due
    // day itself still counts as in time. An invalid date needs a case of its own, because
    // QDate::daysTo returns 0 for it and the text would otherwise claim that 0 days are left.
    const QDate hoje(2025, 3, 31);
    const struct
    {
        const char* protege;
        QDate vencimento;
        const char* texto;
        Cor cor;
    } casos[] = {
        {"vencida ontem é vermelha", hoje.addDays(-1), "vencida há 1 dia(s)", Cor::Vermelho},
        {"vencida há um ano conta os dias", hoje.addDays(-366), "vencida há 366 dia(s)", Cor::Vermelho},
        {"vence hoje ainda falta, em amarelo", hoje, "faltam 0 dia(s)", Cor::Amarelo},
        {"uma semana ainda é amarela", hoje.addDays(7), "faltam 7 dia(s)", Cor::Amarelo},
        {"oito dias é verde", hoje.addDays(8), "faltam 8 dia(s)", Cor::Verde},
        {"os trinta dias da prenotação, virando o mês", hoje.addDays(30), "faltam 30 dia(s)", Cor::Verde},
        {"data inválida não diz nada", QDate(), "", Cor::Verde},
    };
    for (const auto& c : casos) {
        const PrazoDaNota p = prazoDaPrenotacao(hoje, c.vencimento);
        EXPECT_EQ(p.texto, QString::fromUtf8(c.texto)) << c.protege;
        EXPECT_EQ(p.cor, c.cor) << c.protege;
    }
}

// The reply answers the note of a day: without the note's date there is no
// letter, and the deadline waits for the date too.
TEST(Acompanhamento, respostaEPrazoPelaDataDaNota)
{
    NotaDevolutiva nota;
    // The extra parentheses around Recusa are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would split the macro's arguments.
    EXPECT_EQ(
        recusaDaResposta(nota),
        (Recusa{"dataNota", -1, "Data da nota: informe a data da nota devolutiva antes de escrever a resposta."}));
    EXPECT_FALSE(vencimentoSugerido(nota.dataNota).isValid());
    nota.dataNota = QDate(2025, 3, 4);
    EXPECT_EQ(recusaDaResposta(nota), Recusa{});
    // The suggestion is 30 days after the note: 27 days lead from 4 March to the 31st, and 3 more
    // to 3 April.
    EXPECT_EQ(vencimentoSugerido(nota.dataNota), QDate(2025, 4, 3));
}

// The reply's file is named by the prenotation, else by the note's date;
// never by a blank where the number should be.
TEST(Acompanhamento, nomeDoArquivoDaResposta)
{
    // The prenotation is trimmed first, so one made of spaces counts as missing and the date takes
    // over. The date is written with hyphens because a slash would separate directories in a path.
    const struct
    {
        const char* prenotacao;
        QDate data;
        const char* nome;
    } casos[] = {
        {"45.871", QDate(2025, 3, 4), "Resposta - prenotação 45.871.docx"},
        {" 45.871 ", QDate(), "Resposta - prenotação 45.871.docx"},
        {"", QDate(2025, 3, 4), "Resposta - nota de 04-03-2025.docx"},
        {"  ", QDate(2025, 3, 4), "Resposta - nota de 04-03-2025.docx"},
        {"", QDate(), "Resposta.docx"},
    };
    for (const auto& c : casos) {
        NotaDevolutiva nota;
        nota.prenotacao = QString::fromUtf8(c.prenotacao);
        nota.dataNota = c.data;
        EXPECT_EQ(nomeDaResposta(nota), QString::fromUtf8(c.nome)) << c.prenotacao;
    }
}

TEST(Acompanhamento, pendenciasPorResponsavelNaOrdemDosResponsaveis)
{
    using C = CategoriaExig;
    using R = Responsavel;
    // An item's number is its position in the note, counted from 1 with resolved items included,
    // so it matches the paper. In the second row item 1 is resolved and the others remain 2 and 3.
    // The order of the groups is fixed by the responsible party, which is why item 3 is printed
    // before item 2 there. A note without items gives empty text, distinct from one whose items
    // are all resolved.
    const struct
    {
        const char* protege;
        std::vector<Exigencia> exigencias;
        const char* resumo;
    } casos[] = {
        {"itens do proprietário antes dos do cartório, numerados na ordem da nota",
         {exigencia("Um", C::Outra, R::Proprietario, false), exigencia("Dois", C::Outra, R::Cartorio, false),
          exigencia("Três", C::Outra, R::Proprietario, false)},
         "Providências pendentes — Proprietário: itens 1, 3 · Cartório: itens 2"},
        {"as resolvidas saem, a numeração fica",
         {exigencia("Um", C::Outra, R::Confrontante, true), exigencia("Dois", C::Outra, R::Confrontante, false),
          exigencia("Três", C::Outra, R::ResponsavelTecnico, false)},
         "Providências pendentes — Responsável técnico: itens 3 · Confrontante: itens 2"},
        {"todas resolvidas", {exigencia("Um", C::Outra, R::Cartorio, true)}, "Todas as exigências atendidas."},
        {"nota sem exigências", {}, ""},
    };
    for (const auto& c : casos) {
        NotaDevolutiva n;
        n.exigencias = c.exigencias;
        EXPECT_EQ(providenciasPendentes(n), QString::fromUtf8(c.resumo)) << c.protege;
    }
}

TEST(Acompanhamento, notaNaListaPeloImovelOuPeloCartorio)
{
    NotaDevolutiva n;
    n.cartorio = "Registro de Imóveis de Tatuí";
    n.prenotacao = "90.311";
    EXPECT_EQ(rotuloDaNota(n), "Registro de Imóveis de Tatuí\nprenotação 90.311 — 0 pendente(s)");
    EXPECT_EQ(corDaNota(n), Cor::Verde);
    // The "%1" inside the name must survive: if the label were built with chained arg() calls, a
    // later value would land in the name. The property also takes the place of the registry office
    // in the label.
    n.imovel = "Sítio %1 Três Marias";
    n.dataNota = QDate(2025, 3, 4);
    n.exigencias = {exigencia("Um", CategoriaExig::Outra, Responsavel::Cartorio, false),
                    exigencia("Dois", CategoriaExig::Outra, Responsavel::Cartorio, true)};
    EXPECT_EQ(rotuloDaNota(n), "04/03/2025 · Sítio %1 Três Marias\nprenotação 90.311 — 1 pendente(s)");
    EXPECT_EQ(corDaNota(n), Cor::Vermelho);
}

TEST(Acompanhamento, atalhosDisponiveisNaOrdemAteOLimiteSemOlharOResto)
{
    // Memorial, stamp, table, SIGEF spreadsheet, application, then two vertices.
    Exigencia e = exigencia("Corrigir na planta a tabela de coordenadas conforme a planilha SIGEF e o requerimento; "
                            "vértices ABCD-M-0002 e P-3.",
                            CategoriaExig::CorrecaoPeca, Responsavel::ResponsavelTecnico, false);
    // The counts of questions below rely on these seven candidates, so the test stops here if the
    // text yields another number.
    ASSERT_EQ(irParaDaExigencia(e).size(), 7u);
    QStringList perguntados;
    const auto menus = [&](const QStringList& ausentes) {
        // The returned lambda outlives this call, so it keeps its own copy of the list, while
        // perguntados is shared by reference to record the questions in order. The menus callback
        // is given what is absent, the vertices one what is present.
        return [&perguntados, ausentes](const QString& caminho) {
            perguntados << caminho;
            return !ausentes.contains(caminho);
        };
    };
    const auto vertices = [&](const QStringList& presentes) {
        return [&perguntados, presentes](const QString& codigo) {
            perguntados << codigo;
            return presentes.contains(codigo);
        };
    };
    const auto rotulos = [](const std::vector<IrPara>& atalhos) {
        QStringList l;
        for (const IrPara& a : atalhos)
            l << a.rotulo;
        return l;
    };

    EXPECT_EQ(rotulos(atalhosDisponiveis(e, menus({}), vertices({"P-3"}))),
              (QStringList{"Memorial...", "Carimbo...", "Tabela..."}));
    EXPECT_EQ(perguntados.size(), 3); // nothing after the third button is looked at

    // Without this the three questions of the first call would be counted again, giving 10 instead
    // of 7.
    perguntados.clear();
    const QStringList ausentes = {"Georreferenciamento › Memorial Descritivo", "Inserir › Inserir Carimbo",
                                  "Ferramentas › Gerar Tabela", "Georreferenciamento › Planilha SIGEF"};
    // Four menus and the vertex ABCD-M-0002 are absent, so just two shortcuts are left. That is
    // below the limit of three, so the search goes through all seven candidates.
    EXPECT_EQ(rotulos(atalhosDisponiveis(e, menus(ausentes), vertices({"P-3"}))),
              (QStringList{"Requerimento...", "Mostrar P-3"}));
    EXPECT_EQ(perguntados.size(), 7);

    EXPECT_TRUE(atalhosDisponiveis(e, menus({}), vertices({}), 0).empty());
}

// The normalised form is for comparing codes. Leading zeros are kept, so P-3 and P-03 remain
// different vertices.
TEST(Acompanhamento, formaDoVerticeIgnoraEspacosCaixaETracos)
{
    EXPECT_EQ(formaDoVertice(" abcd-m-0002 "), "ABCDM0002");
    EXPECT_EQ(formaDoVertice("ABCDM0002"), formaDoVertice("ABCD-M-0002"));
    EXPECT_EQ(formaDoVertice("p-3"), "P3");
    EXPECT_NE(formaDoVertice("P-3"), formaDoVertice("P-03"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
