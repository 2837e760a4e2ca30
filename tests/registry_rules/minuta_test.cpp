/*
 * Checks the reply letter that minutaResposta builds from a NotaDevolutiva and a ProfissionalResp,
 * down to its blank lines and closing line feed. One test compares an empty letter line by line
 * and another a full one as a single string. The others cut the letter with linhas and look at the
 * header, the reference, the requirements or the signature by position, so one line more or less
 * in the layout shifts what they read.
 */
#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

#include "ApoioRegistrosDoCrea.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The comparisons are exact, so a signature rule of any length but 38 fails them.
const QString kTraco = QString(38, QLatin1Char('_'));

// The defaults describe an unanswered requirement that falls to the technical professional; the
// "%" test relies on them for its pending label.
Exigencia exigencia(const char* texto, bool resolvida, const char* solucao = "",
                    Responsavel responsavel = Responsavel::ResponsavelTecnico)
{
    Exigencia e;
    e.texto = QString::fromUtf8(texto);
    e.resolvida = resolvida;
    e.solucao = QString::fromUtf8(solucao);
    e.responsavel = responsavel;
    return e;
}

// split keeps empty parts, so blank lines count: the header is entry 0, the reference 2, the
// introduction 4 and the first requirement 6. The closing line feed adds one last empty string.
QStringList linhas(const QString& minuta)
{
    return minuta.split(QLatin1Char('\n'));
}

TEST(Minuta, notaVaziaLinhaALinha)
{
    // With nothing filled in, the place and the date vanish from their sentences, while the
    // protocol number leaves "____" to be written by hand. The signature falls back to
    // "Responsável técnico", and the empty registration and credential add no line.
    const QString minuta = minutaResposta(NotaDevolutiva(), ProfissionalResp());
    EXPECT_EQ(linhas(minuta), (QStringList{
                                  "Ao Oficial de Registro de Imóveis", "", "Ref.: Prenotação nº ____", "",
                                  "Em atenção à nota devolutiva, apresentamos o atendimento às exigências formuladas:",
                                  "", "Requeremos o prosseguimento do registro.", "", "Termos em que pede deferimento.",
                                  "", kTraco, "Responsável técnico",
                                  "", // the letter ends with a line feed
                              }));
}

TEST(Minuta, notaCompletaComCadaFormaDeAtendimento)
{
    NotaDevolutiva n;
    n.comarca = "Itapetininga";
    n.uf = "SP";
    n.prenotacao = "187.452";
    n.matricula = "23.910";
    n.imovel = "Fazenda Boa Esperança";
    n.dataNota = QDate(2025, 3, 5);
    // Each entry takes another path to its answer: a solution is trimmed, a blank one gives way to
    // the stock sentence, and an unresolved requirement names who owes it, even when a solution
    // such as "Carta enviada" is there. Responsavel(7) has no name, so the brackets close on
    // nothing.
    n.exigencias = {
        exigencia("Apresentar CCIR.", true, "  CCIR 2024 anexado.  "),
        exigencia("Juntar a ART.", true, " \t "),
        exigencia("Juntar anuência do confrontante.", false, "Carta enviada", Responsavel::Confrontante),
        exigencia("Recolher custas.", false, "", Responsavel::Proprietario),
        exigencia("Outra coisa.", false, "", Responsavel(7)),
    };
    ProfissionalResp resp{"Ana Souza", "SP-123456/D", "A1B2"};

    EXPECT_EQ(minutaResposta(n, resp),
              "Ao Oficial de Registro de Imóveis de Itapetininga/SP\n\n"
              "Ref.: Prenotação nº 187.452 — Matrícula nº 23.910 — Fazenda Boa Esperança\n\n"
              "Em atenção à nota devolutiva de 05/03/2025, apresentamos o atendimento às exigências formuladas:\n\n"
              "1. Apresentar CCIR.\n"
              "   Atendimento: CCIR 2024 anexado.\n\n"
              "2. Juntar a ART.\n"
              "   Atendimento: exigência atendida conforme documentação anexa.\n\n"
              "3. Juntar anuência do confrontante.\n"
              "   Atendimento: [pendente — Confrontante]\n\n"
              "4. Recolher custas.\n"
              "   Atendimento: [pendente — Proprietário]\n\n"
              "5. Outra coisa.\n"
              "   Atendimento: [pendente — ]\n\n"
              "Requeremos o prosseguimento do registro.\n\n"
              "Termos em que pede deferimento.\n\n"
                  + kTraco
                  + "\nAna Souza\n"
                    "CREA SP-123456/D\n"
                    "Credenciado INCRA A1B2\n");
}

TEST(Minuta, cabecalhoReferenciaEAssinaturaPorPartes)
{
    // The parts are independent: a UF shows only behind a comarca, an empty protocol number keeps
    // its "____", and an empty matrícula or imóvel goes away together with its dash.
    const struct
    {
        const char* protege;
        const char* comarca;
        const char* uf;
        const char* prenotacao;
        const char* matricula;
        const char* imovel;
        const char* cabecalho;
        const char* referencia;
    } casos[] = {
        {"comarca sem UF", "Tatuí", "", "", "", "", "Ao Oficial de Registro de Imóveis de Tatuí",
         "Ref.: Prenotação nº ____"},
        {"UF sem comarca não aparece", "", "SP", "", "", "", "Ao Oficial de Registro de Imóveis",
         "Ref.: Prenotação nº ____"},
        {"só a matrícula", "", "", "", "7.001", "", "Ao Oficial de Registro de Imóveis",
         "Ref.: Prenotação nº ____ — Matrícula nº 7.001"},
        {"só o imóvel", "", "", "99", "", "Sítio", "Ao Oficial de Registro de Imóveis",
         "Ref.: Prenotação nº 99 — Sítio"},
    };
    for (const auto& c : casos) {
        NotaDevolutiva n;
        n.comarca = QString::fromUtf8(c.comarca);
        n.uf = QString::fromUtf8(c.uf);
        n.prenotacao = QString::fromUtf8(c.prenotacao);
        n.matricula = QString::fromUtf8(c.matricula);
        n.imovel = QString::fromUtf8(c.imovel);
        const QStringList l = linhas(minutaResposta(n, {}));
        // value() returns an empty string past the end, so a letter that is too short fails here
        // instead of aborting the run.
        EXPECT_EQ(l.value(0), QString::fromUtf8(c.cabecalho)) << c.protege;
        EXPECT_EQ(l.value(2), QString::fromUtf8(c.referencia)) << c.protege;
    }

    // Counting from the end keeps the check free of the body's length: rule, name, the one line
    // that was filled in, and the empty entry after the last line feed.
    const QStringList soCrea = linhas(minutaResposta(NotaDevolutiva(), {"", "MG-1", ""}));
    EXPECT_EQ(soCrea.mid(soCrea.size() - 4), (QStringList{kTraco, "Responsável técnico", "CREA MG-1", ""}));
    const QStringList soCredenciado = linhas(minutaResposta(NotaDevolutiva(), {"Ana", "", "XYZ"}));
    EXPECT_EQ(soCredenciado.mid(soCredenciado.size() - 4), (QStringList{kTraco, "Ana", "Credenciado INCRA XYZ", ""}));
}

// The registration signs the letter once, as the engineer wrote it.
TEST(Minuta, registroDoCreaAssinaUmaVezComoDigitado)
{
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        const QString minuta = minutaResposta(NotaDevolutiva(), {"Ana", QString::fromUtf8(r.digitado), "QZ7K"});
        const QStringList l = linhas(minuta);
        EXPECT_EQ(l.mid(l.size() - 4),
                  (QStringList{"Ana", QString::fromUtf8(r.impresso), "Credenciado INCRA QZ7K", ""}))
            << r.digitado;
        // Counts over the whole letter, so a second "CREA" in some other line is caught too.
        // "Credenciado INCRA" does not contain the sequence and adds nothing.
        EXPECT_EQ(minuta.count(QStringLiteral("crea"), Qt::CaseInsensitive), creaNoImpresso(r)) << r.digitado;
    }
}

// Texts copied from the note or typed by the engineer may hold "%": each
// value goes in as written.
TEST(Minuta, valoresComPorCentoSaemComoEscritos)
{
    // QString::arg replaces markers in text that already holds earlier values, so chained calls
    // would rewrite a "%1" that came in with a value. Such markers are put in every text field the
    // letter prints.
    NotaDevolutiva n;
    n.comarca = "Comarca %1";
    n.uf = "%2";
    n.prenotacao = "%1";
    n.matricula = "%2";
    n.imovel = "%3 %1";
    n.exigencias = {exigencia("Taxa de 10%1 e %2", true, "Pago %2 e %1"), exigencia("%1", false)};
    const QStringList l = linhas(minutaResposta(n, {"%1 Silva", "%2", "%1"}));
    EXPECT_EQ(l[0], "Ao Oficial de Registro de Imóveis de Comarca %1/%2");
    EXPECT_EQ(l[2], "Ref.: Prenotação nº %1 — Matrícula nº %2 — %3 %1");
    // A requirement takes two lines and a blank one, so the first is at 6 and 7 and the second at
    // 9 and 10.
    EXPECT_EQ(l[6], "1. Taxa de 10%1 e %2");
    EXPECT_EQ(l[7], "   Atendimento: Pago %2 e %1");
    EXPECT_EQ(l[9], "2. %1");
    EXPECT_EQ(l[10], "   Atendimento: [pendente — Responsável técnico]");
    EXPECT_EQ(l.mid(l.size() - 5), (QStringList{kTraco, "%1 Silva", "CREA %2", "Credenciado INCRA %1", ""}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
