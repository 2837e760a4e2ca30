/*
 * Checks the office profile: reading and writing it as JSON, deciding whether it is complete, and
 * building the proposal number and the contact lines from it. The reader never rejects a file; an
 * unusable value becomes a default or an empty value, field by field. Refusing data is the job of
 * a separate check, recusaDoEscritorio, which the last test runs on the office data written by two
 * shell scripts, so those scripts must be present in the source tree.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include "budget/Orcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(PerfilDoEscritorio, jsonComTodasAsChavesEPadroes)
{
    Escritorio e;
    e.empresa = "Geo Campo";
    e.proximoNumero = 42;
    e.mostrarAceite = false;
    const QJsonObject j = e.paraJson();
    QStringList esperadas = QString("empresa documento endereco cidadeUf telefone email site logo cor prefixo "
                                    "proximoNumero responsavel titulo crea credenciamento rodapeQuarvel "
                                    "mostrarDivisas mostrarAceite valorExtenso")
                                .split(' ');
    // QJsonObject returns its keys sorted, so the expected list is sorted before the comparison. A
    // field added to the profile's JSON must be added to the list too.
    esperadas.sort();
    EXPECT_EQ(j.keys(), esperadas);
    EXPECT_TRUE(j.value("proximoNumero").isDouble());
    EXPECT_TRUE(j.value("valorExtenso").isBool());
    EXPECT_EQ(Escritorio::deJson(j).paraJson(), j);

    const Escritorio padrao = Escritorio::deJson(QJsonObject());
    EXPECT_EQ(padrao.paraJson(), Escritorio().paraJson());
    EXPECT_EQ(padrao.cor, "#1F4E3D");
    EXPECT_EQ(padrao.proximoNumero, 1);
    EXPECT_TRUE(padrao.rodapeQuarvel && padrao.mostrarDivisas && padrao.mostrarAceite && padrao.valorExtenso);
}

TEST(PerfilDoEscritorio, leitorTolerante)
{
    // The next number must be a whole number of at least 1; zero, a negative, a fraction or a
    // number written as text all restart at 1.
    const struct
    {
        const char* json;
        int numero;
    } numeros[] = {{R"({"proximoNumero": 0})", 1},
                   {R"({"proximoNumero": -5})", 1},
                   {R"({"proximoNumero": 2.5})", 1},
                   {R"({"proximoNumero": 42})", 42},
                   {R"({"proximoNumero": "9"})", 1}};
    for (const auto& c : numeros)
        EXPECT_EQ(Escritorio::deJson(objeto(c.json)).proximoNumero, c.numero) << c.json;

    // A colour that cannot be read gives the default green. A readable one is kept as written, so
    // "red" is not turned into its hexadecimal form.
    const struct
    {
        const char* json;
        const char* cor;
    } cores[] = {{R"({"cor": "azulado"})", "#1F4E3D"},
                 {R"({"cor": ""})", "#1F4E3D"},
                 {R"({"cor": 5})", "#1F4E3D"},
                 {R"({"cor": "#AA3300"})", "#AA3300"},
                 {R"({"cor": "red"})", "red"}};
    for (const auto& c : cores)
        EXPECT_EQ(Escritorio::deJson(objeto(c.json)).cor, c.cor) << c.json;

    // A flag of the wrong type reads as false, although its default is true; only a missing flag,
    // like valorExtenso here, takes the default. A number in a text field gives an empty text.
    const Escritorio e = Escritorio::deJson(objeto(R"({"mostrarAceite": "sim", "empresa": 3, "crea": "PR-1"})"));
    EXPECT_FALSE(e.mostrarAceite);
    EXPECT_TRUE(e.valorExtenso);
    EXPECT_EQ(e.empresa, "");
    EXPECT_EQ(e.crea, "PR-1");
}

TEST(PerfilDoEscritorio, completoPedeNomeEResponsavel)
{
    Escritorio e;
    e.empresa = "   ";
    // The text is filled beforehand to show that completo overwrites it, and clears it when
    // nothing is missing. The pointer may also be left out.
    QString falta = "lixo";
    EXPECT_FALSE(e.completo(&falta));
    EXPECT_EQ(falta, QString::fromUtf8("nome do escritório e responsável técnico"));
    EXPECT_FALSE(e.completo());

    e.empresa = "Geo Campo";
    EXPECT_FALSE(e.completo(&falta));
    EXPECT_EQ(falta, QString::fromUtf8("responsável técnico"));

    e.responsavel = "Ana Souza";
    EXPECT_TRUE(e.completo(&falta));
    EXPECT_EQ(falta, "");
}

TEST(PerfilDoEscritorio, numeroDaProposta)
{
    Escritorio e;
    // The number is padded to three digits and grows beyond them, so 7 gives 007 and 1000 stays
    // whole. A prefix is trimmed, put in capitals and joined by a hyphen.
    EXPECT_EQ(numeroProposta(e, 2025, 7), "2025/007");
    EXPECT_EQ(numeroProposta(e, 2025, 1000), "2025/1000");
    e.prefixo = "  geo ";
    EXPECT_EQ(numeroProposta(e, 2025, 1234), "GEO-2025/1234");
    e.prefixo = "abc";
    EXPECT_EQ(numeroProposta(e, 2025, 7), "ABC-2025/007");
}

TEST(PerfilDoEscritorio, linhasDeContatoEDoResponsavel)
{
    Escritorio e;
    EXPECT_EQ(contato(e), "");
    EXPECT_EQ(responsavelLinha(e), "");
    e.crea = "PR-12345/D";
    EXPECT_EQ(responsavelLinha(e), "CREA PR-12345/D");

    // Contact parts are trimmed and blank ones skipped, so the e-mail of two blanks leaves no
    // empty place between separators.
    e.telefone = " (41) 3333-0000 ";
    e.site = "geocampo.com.br";
    e.email = "  ";
    EXPECT_EQ(contato(e), QString::fromUtf8("(41) 3333-0000 · geocampo.com.br"));

    e.responsavel = "Ana Souza";
    e.titulo = " "; // blanks still count here
    e.credenciamento = "ABC1";
    EXPECT_EQ(responsavelLinha(e), QString::fromUtf8("Ana Souza ·   · CREA PR-12345/D · Credenciado INCRA ABC1"));
}

} // namespace

// The office data the demonstration scripts write pass the office form's own
// check: the form would otherwise refuse every later change, and the
// proposal print a document that fails it.
TEST(PerfilDoEscritorio, dadosDosScriptsPassamNaConferenciaDoFormulario)
{
    for (const char* script : {"scripts/demo_orcamento.sh", "scripts/capturas.sh"}) {
        SCOPED_TRACE(script);
        QFile arquivo(QStringLiteral(ZELVAR_RAIZ "/") + QLatin1String(script));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // The here-document after `escritorio.json" <<'FIM'`, up to its own FIM line.
        const QString texto = QString::fromUtf8(arquivo.readAll());
        // The lazy group stops at the first line that repeats the opening word, and the dot has to
        // match line breaks because the JSON spans several lines.
        static const QRegularExpression documento(QStringLiteral("escritorio\\.json\" <<'(\\w+)'\\n(.*?)\\n\\1\\n"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch achado = documento.match(texto);
        ASSERT_TRUE(achado.hasMatch());
        QJsonParseError erro;
        const QJsonDocument json = QJsonDocument::fromJson(achado.captured(2).toUtf8(), &erro);
        // Without this stop, text that failed to parse would be read as an empty object and give a
        // profile made of defaults.
        ASSERT_TRUE(json.isObject()) << erro.errorString().toStdString();
        const Escritorio e = Escritorio::deJson(json.object());
        EXPECT_FALSE(e.documento.isEmpty());
        const Recusa recusa = recusaDoEscritorio(e);
        // An empty reason means the data was accepted; otherwise campo names the refused field in
        // the failure message.
        EXPECT_EQ(recusa.motivo, QString()) << recusa.campo.toStdString();
        EXPECT_TRUE(e.completo());
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
