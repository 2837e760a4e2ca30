/*
 * Checks what a property card says about its holders and what it writes back: conflicts between
 * typed and read values, analysis items, owner rows and land segment rows. Each holder carries two
 * maps, typed values (informados) and values read from documents (lidos), and a map of choices
 * keyed by holder position and datum can switch a datum to the read value. Small helpers build the
 * card, one function turns it into a result, and most tests compare that result whole, so order,
 * wording and absent keys count as much as values. The card's quantidade decides how many holders
 * take part, even when its vector holds more. Tests share no mutable state; the fixed date kHoje
 * stands in for today.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include "ApoioDocumentos.h"
#include "records/Documentos.h"
#include "records/Vagas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;
using Escolhas = QMap<QString, bool>;

// The first map is what was typed, the second what was read. The default empty second map lets a
// case describe a holder with no document read in one argument.
Titular titular(const Mapa& informados, const Mapa& lidos = {})
{
    Titular t;
    t.informados = informados;
    t.lidos = lidos;
    return t;
}

// Starts from a card built from an empty list of owner rows, so fields not set here have the
// values that builder gives them. The count matches the vector; a test that wants extra holders
// beyond the count lowers quantidade afterwards.
Cartao cartaoCom(std::vector<Titular> titulares)
{
    Cartao c = cartaoDosProprietarios(QJsonArray());
    // Take the count before the move on the next line: a moved-from vector has no guaranteed size.
    c.quantidade = int(titulares.size());
    c.titulares = std::move(titulares);
    return c;
}

// Flattens each conflict to "holder|key|label|typed|read|choice", so one list comparison covers
// the order and all six fields. The six texts go through a single arg call, which replaces the
// markers in one pass; chained calls would expand a "%1" found inside a value. That overload takes
// strings, hence the number conversion.
QStringList textos(const std::vector<Conflito>& lista)
{
    QStringList t;
    for (const Conflito& c : lista)
        t << QStringLiteral("%1|%2|%3|%4|%5|%6")
                 .arg(QString::number(c.titular), c.chave, c.rotulo, c.valorInformado, c.valorLido,
                      c.usarLido ? QStringLiteral("lido") : QStringLiteral("informado"));
    return t;
}

// A fixed reference keeps ages in days independent of the clock: from 2025-03-10 to this date is
// 21 + 9 = 30 days, the last age that is still ok.
const QDate kHoje(2025, 4, 9);

// ------------------------------------------------------------------ conflicts

TEST(Conflitos, soOndeInformadoELidoDiferem)
{
    // Only the names conflict. The first holder's CPF has the same digits with other punctuation,
    // "casada" differs from the read value by case alone, the typed rg is empty, and profissao and
    // nomeMatricula were not typed at all. The second holder's CPF is just spaces, which counts as
    // not typed. " Bia " is reported with its spaces, as typed.
    Cartao c = cartaoCom({titular({{"nome", "Ana"}, {"cpf", "529.982.247-25"}, {"rg", ""}, {"estadoCivil", "casada"}},
                                  {{"cpf", "52998224725"},
                                   {"nome", "ANA MARIA"},
                                   {"rg", "123"},
                                   {"estadoCivil", "CASADA"},
                                   {"profissao", "agricultora"},
                                   {"nomeMatricula", "Ana M"}}),
                          titular({{"nome", " Bia "}, {"cpf", "  "}}, {{"nome", "Beatriz"}, {"cpf", "418.237.650-17"}}),
                          titular({{"nome", "Caio"}}, {{"nome", "Cássio"}})});
    c.quantidade = 2; // the third holder is kept but not handed back
    const QString nome = nomeDado("nome");
    EXPECT_EQ(textos(conflitos(c)), QStringList({"0|nome|" + nome + "|Ana|ANA MARIA|informado",
                                                 "1|nome|" + nome + "| Bia |Beatriz|informado"}));
}

// Of a typed and a read CPF that disagree, the one that fails its check
// digits says so: the engineer sees which number cannot be right. The row
// names the datum by what it is: a company's number (typed, else read, of
// 14 digits) is its CNPJ.
TEST(Conflitos, numeroQueNaoFechaODigitoVerificadorDizIsso)
{
    const QString aviso = QStringLiteral(" (dígito verificador inválido)");
    // The check digits follow from the first nine. For 529982247 the sum weighted 10 to 2 is 295,
    // and 2950 mod 11 is 2; with that digit included, weights 11 to 2 give 347, and 3470 mod 11 is
    // 5. So the ending 25 passes and 26 gets the mark. When both numbers pass, neither is marked.
    // The last row's rg has eleven digits that would fail as a CPF, yet stays unmarked because the
    // key is rg.
    const struct
    {
        const char* chave;
        QString informado;
        QString lido;
        QString informadoMostrado;
        QString lidoMostrado;
        QString rotulo;
    } casos[] = {
        {"cpf", "529.982.247-25", "529.982.247-26", "529.982.247-25", "529.982.247-26" + aviso, "CPF"},
        {"cpf", "529.982.247-26", "529.982.247-25", "529.982.247-26" + aviso, "529.982.247-25", "CPF"},
        {"cpf", "529.982.247-25", "418.237.650-17", "529.982.247-25", "418.237.650-17", "CPF"},
        {"cpf", "529.982.247-25", "529.982.247", "529.982.247-25", "529.982.247", "CPF"}, // short: no check to make
        {"conjugeCpf", "418.237.650-17", "418.237.650-18", "418.237.650-17", "418.237.650-18" + aviso,
         nomeDado("conjugeCpf")},
        {"cpf", "34.567.890/0001-30", "34.567.890/0001-31", "34.567.890/0001-30", "34.567.890/0001-31" + aviso, "CNPJ"},
        {"cpf", "34.567.890/0001-30", "529.982.247-25", "34.567.890/0001-30", "529.982.247-25", "CNPJ"},
        {"rg", "52998224726", "4.321.098 SSP/GO", "52998224726", "4.321.098 SSP/GO", nomeDado("rg")}, // no CPF
    };
    for (const auto& c : casos) {
        // The name is typed but not read, so it adds no conflict and the tested datum is the only
        // possible row.
        const Cartao cartao = cartaoCom({titular({{"nome", "Ana"}, {c.chave, c.informado}}, {{c.chave, c.lido}})});
        const std::vector<Conflito> lista = conflitos(cartao);
        // Stops the test here if the list is empty, since the checks below index its first
        // element.
        ASSERT_EQ(lista.size(), 1u) << c.chave << c.lido.toStdString();
        EXPECT_EQ(lista[0].valorInformado, c.informadoMostrado) << c.chave << c.lido.toStdString();
        EXPECT_EQ(lista[0].valorLido, c.lidoMostrado) << c.chave << c.lido.toStdString();
        EXPECT_EQ(lista[0].rotulo, c.rotulo) << c.chave << c.lido.toStdString();
    }
}

// Without a choice the typed value wins unless it is blank: rg is typed as a space, so the read
// "123" fills it, and profissao exists only as read. A choice of true takes the read value for a
// conflicting datum, and false equals no choice at all.
TEST(Conflitos, escolhasDecidemOValorFinal)
{
    const Titular t = titular({{"nome", " Ana "}, {"cpf", "529.982.247-25"}, {"rg", " "}, {"endereco", "Sítio"}},
                              {{"nome", "ANA MARIA"}, {"cpf", "52998224725"}, {"rg", "123"}, {"profissao", "x"}});
    // The expected values apart from the name, which is the one datum the cases change. The CPF
    // keeps its typed punctuation even when "t0:cpf" is chosen, because equal digits are no
    // conflict to decide.
    const Mapa base = {{"cpf", "529.982.247-25"}, {"rg", "123"}, {"endereco", "Sítio"}, {"profissao", "x"}};
    struct Caso
    {
        const char* nome;
        // The position handed to valoresFinais along with the same holder. It must match the
        // number in the choice key: a choice made for t0 has no effect when the holder is
        // evaluated at position 1.
        int indice;
        Escolhas escolhas;
        QString nomeFinal;
    } casos[] = {
        {"sem escolha fica o informado", 0, {}, " Ana "},
        {"t0:nome no titular 0 usa o lido", 0, {{chaveEscolha(0, "nome"), true}}, "ANA MARIA"},
        {"t0:nome no titular 1 não vale", 1, {{chaveEscolha(0, "nome"), true}}, " Ana "},
        {"t1:nome falso", 1, {{"t1:nome", false}}, " Ana "},
        {"escolha do CPF igual não muda nada", 0, {{"t0:cpf", true}}, " Ana "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Mapa esperado = base;
        esperado.insert("nome", caso.nomeFinal);
        // Comparing whole maps also catches a key that should not be there, not just a wrong name.
        EXPECT_EQ(valoresFinais(t, caso.indice, caso.escolhas), esperado);
    }
    // Pins the key format, "t", zero-based holder position, colon, datum key. Several cases in
    // these tests write such keys as literals and would silently stop selecting anything if the
    // format changed.
    EXPECT_EQ(chaveEscolha(0, "cpf"), "t0:cpf");
    EXPECT_EQ(chaveEscolha(12, "conjugeNome"), "t12:conjugeNome");
}

// ------------------------------------------------------------------- analysis

TEST(AnaliseDoCartao, idadeDaCertidao)
{
    // An age item needs four things: the deed marked as read, a date in year-month-day form, a
    // valid reference date, and a reference not earlier than the date. If one fails there is no
    // item, not even an alert. Day 0 counts as ok, 30 is still ok and 31 turns into an alert.
    struct Caso
    {
        const char* nome;
        QString data;
        QDate referencia;
        bool lida;
        QString item; // empty: no item
    } casos[] = {
        {"30 dias", "2025-03-10", kHoje, true, "ok: Certidão emitida em 10/03/2025 (30 dias)"},
        {"31 dias", "2025-03-10", kHoje.addDays(1), true,
         "alerta: Certidão emitida em 10/03/2025 (31 dias) — o cartório costuma pedir até 30 dias"},
        {"no dia", "2025-03-10", QDate(2025, 3, 10), true, "ok: Certidão emitida em 10/03/2025 (0 dias)"},
        {"depois da referência", "2025-03-10", QDate(2025, 3, 9), true, ""},
        {"matrícula nunca lida", "2025-03-10", kHoje, false, ""},
        {"data ilegível", "10/03/2025", kHoje, true, ""},
        {"sem data", "", kHoje, true, ""},
        {"referência inválida", "2025-03-10", QDate(), true, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // No holders, so the certificate's age is the only thing that can produce an item.
        Cartao c = cartaoCom({});
        c.dataCertidao = caso.data;
        if (caso.lida)
            marcarMatriculaLida(c);
        const QStringList itens = textosDaAnalise(analiseDoCartao(c, caso.referencia));
        EXPECT_EQ(itens, caso.item.isEmpty() ? QStringList() : QStringList{caso.item});
        // Each text reads "level: message". Taking the section from index 1 to the end drops the
        // level and keeps later colons, so the prefix is compared with the start of the message
        // itself.
        for (const QString& i : itens)
            EXPECT_TRUE(i.section(": ", 1).startsWith(kPrefixoIdadeCertidao));
    }
}

// A number failing its check digits gets that alert alone, without a comparison to the deed. A
// passing one is compared with cpfMatricula if present; lacking that, a CPF gets an ok item only
// once the deed was read, and a 14-digit number gets none. Names on deed and document are compared
// ignoring case and accents. Marriage items appear for a holder with a spouse and regime even
// without a civil status, but not for one marked single.
TEST(AnaliseDoCartao, conferenciasDoTitularEDoConjuge)
{
    struct Caso
    {
        // Names the case in the failure trace. Several cases carry a regime so that the
        // missing-regime alert does not join the expected list.
        const char* nome;
        std::vector<Titular> titulares;
        bool matriculaLida;
        // The exact items in order; an empty list requires silence. A holder without a name
        // appears as "Titular 3", its position counted from one, and a nameless spouse as
        // "cônjuge". Names holding "%1" or "%2" must come out literally.
        QStringList itens;
    } casos[] = {
        {"sem CPF nenhum item", {titular({{"nome", "Ana"}})}, true, {}},
        {"CPF inválido; quem não tem CPF nada compara",
         {titular({{"nome", "Ana"}, {"cpf", "529.982.247-24"}}),
          titular({{"nome", "Bia"}}, {{"cpfMatricula", "529.982.247-24"}})},
         true,
         {"alerta: CPF de Ana (529.982.247-24) com dígito verificador inválido"}},
        {"CPF inválido com o mesmo da matrícula",
         {titular({{"nome", "Ana"}, {"cpf", "529.982.247-24"}}, {{"cpfMatricula", "529.982.247-24"}})},
         false,
         {"alerta: CPF de Ana (529.982.247-24) com dígito verificador inválido"}},
        {"matrícula diverge",
         {titular({{"nome", "Ana"}, {"cpf", " 529.982.247-25 "}}, {{"cpfMatricula", "418.237.650-17"}})},
         false,
         {"alerta: CPF de Ana: matrícula 418.237.650-17 × documento 529.982.247-25 — confira"}},
        {"válido sem matrícula para comparar, matrícula lida",
         {titular({{"nome", "Ana"}}, {{"cpf", "52998224725"}})},
         true,
         {"ok: CPF de Ana válido (dígito verificador)"}},
        {"válido e matrícula não lida", {titular({{"nome", "Ana"}, {"cpf", "52998224725"}})}, false, {}},
        {"CNPJ diverge da matrícula",
         {titular({{"nome", "Agro Ltda"}, {"cpf", "11.222.333/0001-81"}}, {{"cpfMatricula", "34.567.890/0001-30"}})},
         false,
         {"alerta: CNPJ de Agro Ltda: matrícula 34.567.890/0001-30 × documento 11.222.333/0001-81 — confira"}},
        {"número de outro tamanho", {titular({{"nome", "Ana"}, {"cpf", "11.222.333/0001-81"}})}, true, {}},
        {"cônjuge sem nome",
         {titular({{"nome", "Ana"}, {"conjugeCpf", "418.237.650-17"}, {"regimeBens", "comunhão parcial de bens"}})},
         true,
         {"ok: CPF de cônjuge válido (dígito verificador)"}},
        {"cônjuge pelo nome lido",
         {titular({{"nome", "Ana"}, {"conjugeNome", " "}, {"regimeBens", "comunhão parcial de bens"}},
                  {{"conjugeNome", "Rui"}, {"conjugeCpf", "418.237.650-10"}})},
         true,
         {"alerta: CPF de Rui (418.237.650-10) com dígito verificador inválido"}},
        {"nome mudou depois da matrícula",
         {titular({}, {{"nomeMatricula", "Maria das Dores Silva"}, {"nome", "Maria das Dores Silva Costa"}})},
         false,
         {"alerta: Nome na matrícula \"Maria das Dores Silva\" × documento \"Maria das Dores Silva Costa\" — confira "
          "averbação de alteração de nome"}},
        {"mesmo nome escrito de outro jeito",
         {titular({}, {{"nomeMatricula", "JOÃO da Silva"}, {"nome", "joao da silva"}})},
         false,
         {}},
        {"terceiro titular casado sem nome nem regime",
         {titular({{"nome", "Ana"}}), titular({{"nome", "Bia"}}), titular({{"estadoCivil", "casada"}})},
         false,
         {"alerta: Titular 3 é casado(a): falta o regime de bens"}},
        {"regime pela data",
         {titular({{"nome", "Ana"}, {"estadoCivil", "casada"}},
                  {{"regimeBens", "comunhão parcial de bens"}, {"regimeOrigem", "data"}})},
         false,
         {"alerta: Regime de Ana pela data do casamento (não consta na certidão): comunhão parcial de bens — confira"}},
        {"regime informado vence",
         {titular({{"nome", "Ana"}, {"estadoCivil", "casada"}, {"regimeBens", "separação total de bens"}},
                  {{"regimeBens", "comunhão parcial de bens"}, {"regimeOrigem", "certidão"}})},
         false,
         {}},
        {"averbação e pacto; textos com %1 saem como escritos",
         {titular({{"nome", "Ana %2"}, {"conjugeNome", "Rui %1"}, {"regimeBens", "separação total de bens"}},
                  {{"averbacoesCasamento", " divórcio em %1 "}, {"pactoAntenupcial", "sim"}})},
         false,
         {"alerta: Certidão de casamento de Ana %2: divórcio em %1",
          "info: Ana %2: há pacto antenupcial — peça a certidão do registro do pacto"}},
        {"pacto e averbação só de casados",
         {titular({{"nome", "Ana"}, {"estadoCivil", "solteira"}},
                  {{"averbacoesCasamento", "x"}, {"pactoAntenupcial", "sim"}})},
         false,
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao c = cartaoCom(caso.titulares);
        if (caso.matriculaLida)
            marcarMatriculaLida(c);
        EXPECT_EQ(textosDaAnalise(analiseDoCartao(c, kHoje)), caso.itens);
    }
}

TEST(AnaliseDoCartao, itensDaLeituraETitularesAlemDaQuantidade)
{
    Cartao c = cartaoCom(
        {titular({{"nome", "Ana"}, {"estadoCivil", "casada"}}), titular({{"nome", "Bia"}, {"estadoCivil", "casada"}})});
    // Bia stays in the vector but outside the count, so her missing regime raises no alert.
    c.quantidade = 1;
    // Items kept on the card come before those worked out from the holders. Entries that are not
    // objects (the loose text and the 3) are dropped, while an object whose level is not text
    // stays, as info.
    c.analise = QJsonArray{QJsonObject{{"nivel", "alerta"}, {"texto", "Ônus %1"}}, "solto", 3,
                           QJsonObject{{"nivel", 1}, {"texto", "sem nível"}}};
    EXPECT_EQ(textosDaAnalise(analiseDoCartao(c, kHoje)),
              QStringList({"alerta: Ônus %1", "info: sem nível", "alerta: Ana é casado(a): falta o regime de bens"}));
}

// The words a card's "analise" items keep for a level: each level writes its
// own word and reads back from it; a kept word is read as written, so any
// other word, the check's "falta" and a level the service wrote in capitals
// included, is Info, as the wizard and the check always showed it.
TEST(AnaliseDoCartao, palavrasGuardadasDoNivel)
{
    // Matching is exact, so a leading space or capitals are enough to lose the level. Such a word
    // does not survive a round trip either: "ALERTA" reads as Info and is written back as "info".
    const struct
    {
        const char* palavra;
        NivelDaAnalise nivel;
        const char* guardada; // the word written back
    } casos[] = {
        {"ok", NivelDaAnalise::Ok, "ok"},       {"alerta", NivelDaAnalise::Alerta, "alerta"},
        {"info", NivelDaAnalise::Info, "info"}, {"ALERTA", NivelDaAnalise::Info, "info"},
        {" ok", NivelDaAnalise::Info, "info"},  {"falta", NivelDaAnalise::Info, "info"},
        {"nota", NivelDaAnalise::Info, "info"}, {"", NivelDaAnalise::Info, "info"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nivelDaAnaliseDaChave(QString::fromUtf8(c.palavra)), c.nivel) << '"' << c.palavra << '"';
        EXPECT_EQ(chaveDoNivel(c.nivel), QString::fromUtf8(c.guardada)) << '"' << c.palavra << '"';

        // A default card has no holders and no deed read, so the kept item is the only one
        // analiseDoCartao can return.
        Cartao cartao;
        cartao.analise = QJsonArray{QJsonObject{{"nivel", c.palavra}, {"texto", "t"}}};
        const std::vector<ItemAnalise> itens = analiseDoCartao(cartao, kHoje);
        ASSERT_EQ(itens.size(), 1u) << c.palavra;
        EXPECT_EQ(itens[0].nivel, c.nivel) << '"' << c.palavra << '"';
    }
}

// ----------------------------------------------------------------- owner rows

QJsonObject pessoa(const QString& nome, const QString& cpf = QString())
{
    QJsonObject t{{"nome", nome}};
    // Leaves the key out when no number is given: comparing JSON objects tells a missing key from
    // an empty text.
    if (!cpf.isEmpty())
        t.insert("cpf", cpf);
    return QJsonObject{{"titular", t}};
}

// The row as the writer leaves it: spouse object present, "tipo" set, share given.
QJsonObject escrita(QJsonObject linha, const QJsonValue& percentual = QJsonValue::Undefined, int tipo = 0)
{
    // Adds an empty spouse only where there is none, so a spouse already in the row is kept.
    if (!linha.contains("conjuge"))
        linha.insert("conjuge", QJsonObject());
    linha.insert("tipo", tipo);
    // Inserting an undefined value into a QJsonObject removes the key. Without this test,
    // escrita(comPercentual(a, 60)) would lose its 60.
    if (!percentual.isUndefined())
        linha.insert("percentual", percentual);
    return linha;
}

// Sets the share and nothing else. It serves for input rows and for expected rows that match no
// counted holder, which come back without the added spouse and "tipo".
QJsonObject comPercentual(QJsonObject linha, const QJsonValue& p)
{
    linha.insert("percentual", p);
    return linha;
}

// Rows with a counted, identifiable holder come first, in order; rows whose holder has neither
// name nor CPF, or lies beyond quantidade, follow with only a share added. A holder beyond the
// rows gets a new one. Shares are split only if no row has a positive numeric percentage: 0 and
// the text "50" don't count, but a single 60 leaves the others without a share. A 14-digit number
// forces tipo 1; otherwise an integer tipo stays and 2.5 or "x" becomes 0.
TEST(LinhasDeDetentores, cadaLinhaUmaVezCadaTitularNaSua)
{
    const QJsonObject a = pessoa("Ana"), b = pessoa("Bia"), c = pessoa("Caio");
    const QJsonObject endereco{{"endereco", "Sítio"}};
    // The row made for a holder that had none: just the holder's values and condicao 0, before
    // escrita adds the spouse, tipo and share.
    const QJsonObject novaB{{"titular", QJsonObject{{"nome", "Bia"}}}, {"condicao", 0}};
    // Returns a change to apply to the card later. It captures by value because the map passed in
    // is a temporary that is gone by the time the change runs.
    const auto lido = [](int i, const Mapa& lidos) {
        return [=](Cartao& k) {
            // Grows the holder list until position i exists, so a case can add a holder beyond its
            // rows.
            while (int(k.titulares.size()) <= i)
                k.titulares.emplace_back();
            k.titulares[size_t(i)].lidos = lidos;
            // Raises the count to include the new holder but does not lower it when i is an
            // earlier one.
            k.quantidade = std::max(k.quantidade, i + 1);
        };
    };
    // The split cuts to two decimals and gives the last row the remainder: 100 / 7 is 14.2857, so
    // six rows get 14.28, which makes 85.68, and the seventh gets 14.32. Rounding would have given
    // 14.29.
    QJsonArray sete, seteEscritas;
    for (int i = 0; i < 7; ++i) {
        sete.append(pessoa(QString(QChar(u'A' + i))));
        seteEscritas.append(escrita(pessoa(QString(QChar(u'A' + i))), i < 6 ? 14.28 : 14.32));
    }
    struct Caso
    {
        const char* nome;
        QJsonArray linhas;
        // Changes the card between building it and writing the rows; nullptr means no change.
        std::function<void(Cartao&)> mudar;
        Escolhas escolhas;
        QJsonArray esperado;
    } casos[] = {
        {"três linhas sem percentual",
         {a, b, c},
         nullptr,
         {},
         {escrita(a, 33.33), escrita(b, 33.33), escrita(c, 33.34)}},
        {"linha vazia antes",
         {QJsonObject(), a, b},
         nullptr,
         {},
         {escrita(a, 33.33), escrita(b, 33.33), QJsonObject{{"percentual", 33.34}}}},
        {"titular sem nome nem CPF no meio",
         {a, endereco, b},
         nullptr,
         {},
         {escrita(a, 33.33), escrita(b, 33.33), comPercentual(endereco, 33.34)}},
        {"titular sem nome que a matrícula nomeou",
         {a, endereco},
         lido(1, {{"nome", "Bia"}}),
         {},
         {escrita(a, 50), escrita(QJsonObject{{"endereco", "Sítio"}, {"titular", QJsonObject{{"nome", "Bia"}}}}, 50)}},
        {"titular além das linhas", {a}, lido(1, {{"nome", "Bia"}}), {}, {escrita(a, 50), escrita(novaB, 50)}},
        {"quantidade 1 com duas linhas",
         {a, b},
         [](Cartao& k) { k.quantidade = 1; },
         {},
         {escrita(a, 50), comPercentual(b, 50)}},
        {"sete linhas", sete, nullptr, {}, seteEscritas},
        {"um percentual positivo deixa todos",
         {comPercentual(a, 60), b},
         lido(2, {{"nome", "Bia"}}),
         {},
         {escrita(comPercentual(a, 60)), escrita(b), escrita(novaB)}},
        {"zero e texto não contam",
         {comPercentual(a, 0), comPercentual(b, "50")},
         nullptr,
         {},
         {escrita(a, 50), escrita(b, 50)}},
        {"CNPJ faz tipo 1",
         {pessoa("Agro", "11.222.333/0001-81")},
         nullptr,
         {},
         {escrita(pessoa("Agro", "11.222.333/0001-81"), 100, 1)}},
        {"tipo da linha fica, ou 0 quando não é inteiro",
         {QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}, {"tipo", 3}},
          QJsonObject{{"titular", QJsonObject{{"nome", "Bia"}}}, {"tipo", 3}},
          QJsonObject{{"titular", QJsonObject{{"nome", "Caio"}}}, {"tipo", 2.5}},
          QJsonObject{{"titular", QJsonObject{{"nome", "Davi"}}}, {"tipo", "x"}}},
         lido(1, {{"cpf", "11222333000181"}}),
         {},
         {escrita(a, 25, 3), escrita(pessoa("Bia", "11222333000181"), 25, 1), escrita(c, 25),
          escrita(pessoa("Davi"), 25)}},
        {"escolha do nome lido",
         {a},
         lido(0, {{"nome", "Ana Maria"}}),
         {{"t0:nome", true}},
         {escrita(pessoa("Ana Maria"), 100)}},
        {"sem escolha fica o nome dado", {a}, lido(0, {{"nome", "Ana Maria"}}), {}, {escrita(a, 100)}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The same rows build the card and are passed again when writing, because holder i belongs
        // to row i.
        Cartao k = cartaoDosProprietarios(caso.linhas);
        // Calling an empty std::function throws, so cases with nullptr must skip this step.
        if (caso.mudar)
            caso.mudar(k);
        EXPECT_EQ(detentoresDoCartao(k, caso.linhas, caso.escolhas), caso.esperado);
    }
}

// Each final value has its own place: cpf inside "titular", regimeBens and endereco directly on
// the row, conjugeFiliacao as "filiacao" inside "conjuge". Keys the card does not know, such as
// "outro" and "extra", survive, and so does the spouse's "?" that nothing replaced.
TEST(LinhasDeDetentores, valoresFinaisEntramSemApagarOQueALinhaTinha)
{
    const QJsonObject linha{{"titular", QJsonObject{{"nome", "Ana"}, {"rg", "1"}, {"outro", "y"}}},
                            {"estadoCivil", "casada"},
                            {"condicao", 2},
                            {"extra", "x"},
                            {"conjuge", QJsonObject{{"nome", "Rui"}, {"cpf", "?"}}}};
    Cartao c = cartaoDosProprietarios(QJsonArray{linha});
    // The address loses its outer spaces when written. The read nascimento and percentual do not
    // reach the row: the share of 100 comes from the split over one row, not from the read "50".
    c.titulares[0].lidos = {
        {"cpf", "529.982.247-25"}, {"conjugeFiliacao", "Pais de Rui"}, {"regimeBens", "comunhão parcial de bens"},
        {"endereco", " Rua A "},   {"nascimento", "1950-01-01"},       {"percentual", "50"}};
    const QJsonObject esperada{
        {"titular", QJsonObject{{"nome", "Ana"}, {"rg", "1"}, {"outro", "y"}, {"cpf", "529.982.247-25"}}},
        {"estadoCivil", "casada"},
        {"regimeBens", "comunhão parcial de bens"},
        {"endereco", "Rua A"},
        {"condicao", 2},
        {"extra", "x"},
        {"conjuge", QJsonObject{{"nome", "Rui"}, {"cpf", "?"}, {"filiacao", "Pais de Rui"}}},
        {"tipo", 0},
        {"percentual", 100}};
    EXPECT_EQ(detentoresDoCartao(c, QJsonArray{linha}, {}), QJsonArray{esperada});
}

TEST(LinhasDeDetentores, entradaMalFormada)
{
    // Ana sits between two entries that are not objects. She moves to the front and takes the
    // whole 100, since the other two do not count in the split.
    const QJsonArray linhas = {"texto", pessoa("Ana"), 7};
    const Cartao c = cartaoDosProprietarios(linhas);
    // What is no row goes back as it came, without share.
    EXPECT_EQ(detentoresDoCartao(c, linhas, {}), (QJsonArray{escrita(pessoa("Ana"), 100), "texto", 7}));
    // With neither holders nor rows there is nothing to share out, and the result is an empty
    // array.
    EXPECT_EQ(detentoresDoCartao(cartaoCom({}), QJsonArray(), {}), QJsonArray());
}

// --------------------------------------------------------------- segment rows

Cartao vizinho(std::vector<Titular> titulares)
{
    // Unlike cartaoCom, this starts from a default card, with the deed data that segment rows
    // need.
    Cartao c;
    c.chave = QStringLiteral("m0-812");
    // One output row is expected for each of these three segment indices.
    c.trechos = {4, 5, 7};
    // The spaces around this number and the registry code below are deliberate: rows must carry
    // them trimmed.
    c.matricula = QStringLiteral(" 812 ");
    c.cns = QStringLiteral(" 02.618-4 ");
    c.quantidade = int(titulares.size());
    c.titulares = std::move(titulares);
    return c;
}

// People are listed as holder, spouse, next holder, joined with "; ", and every column keeps that
// order so position n is the same person throughout. The spouse repeats the holder's address and
// regime and gets the matching civil status, "Casado" giving "casada". Empty entries at the end
// are cut: the rg column is just "1", and Pedro's "nenhum" leaves nothing in the regime column.
TEST(LinhasDeTrechos, titularConjugeEProximoNaMesmaPosicao)
{
    const Cartao c = vizinho(
        {titular({{"nome", "João"},
                  {"cpf", "529.982.247-25"},
                  {"estadoCivil", "Casado"},
                  {"regimeBens", "comunhão parcial de bens"},
                  {"endereco", "Sítio A"},
                  {"conjugeNome", "Maria"}},
                 {{"conjugeCpf", "418.237.650-17"}, {"rg", "1"}}),
         titular({{"nome", "Pedro"}, {"estadoCivil", "solteiro"}, {"regimeBens", "nenhum"}, {"endereco", "Sítio B"}})});
    const QJsonObject pessoas{{"nome", "João; Maria; Pedro"},
                              {"cpf", "529.982.247-25; 418.237.650-17"},
                              {"rg", "1"},
                              {"nacionalidade", ""},
                              {"profissao", ""},
                              {"estadoCivil", "Casado; casada; solteiro"},
                              {"regimeBens", "comunhão parcial de bens; comunhão parcial de bens"},
                              {"endereco", "Sítio A; Sítio A; Sítio B"},
                              {"tipoPessoa", 0},
                              {"imovelNumero", "812"},
                              {"cns", "02.618-4"}};
    QJsonArray esperado;
    // The three rows differ only in indice; the people and deed data repeat on each segment.
    for (int indice : {4, 5, 7}) {
        QJsonObject linha = pessoas;
        linha.insert("indice", indice);
        esperado.append(linha);
    }
    EXPECT_EQ(trechosDoCartao(c, {}), esperado);
}

// Empty entries before a filled one stay as placeholders, as in "; r" or "; 7", since dropping
// them would shift values to the wrong person. A holder with only an rg is no person and is
// skipped in every column, so its "9" does not appear. A spouse whose holder has no civil status
// is given "casada". Public land and imovelTipo 2 omit both deed keys, while a blank deed number
// omits only its own.
TEST(LinhasDeTrechos, colunasPorCaso)
{
    struct Caso
    {
        const char* nome;
        std::vector<Titular> titulares;
        std::function<void(Cartao&)> mudar;
        QJsonObject parte; // keys the row must hold
        // Keys that must be missing altogether, not merely empty. The default lets cases with
        // nothing to exclude leave it out.
        QStringList ausentes = {};
    } casos[] = {
        {"cônjuge de casada",
         {titular({{"nome", "Ana"}, {"estadoCivil", " CASADA "}, {"conjugeNome", "Rui"}})},
         nullptr,
         {{"estadoCivil", " CASADA ; casado"}}}, // the holder's entry as given
        {"cônjuge sem estado civil do titular",
         {titular({{"nome", "Ana"}, {"conjugeNome", "Rui"}, {"regimeBens", "r"}})},
         nullptr,
         {{"estadoCivil", "; casada"}, {"regimeBens", "; r"}}},
        {"outro estado repetido",
         {titular({{"nome", "Ana"}, {"estadoCivil", "união estável"}, {"conjugeNome", "Rui"}})},
         nullptr,
         {{"estadoCivil", "união estável; união estável"}}},
        {"titular vazio no meio não desalinha",
         {titular({{"nome", "Ana"}, {"cpf", "1"}}), titular({{"rg", "9"}}), titular({{"cpf", "3"}, {"rg", "7"}})},
         nullptr,
         {{"nome", "Ana"}, {"cpf", "1; 3"}, {"rg", "; 7"}}},
        {"sem escolha fica o nome dado",
         {titular({{"nome", "Ana"}}, {{"nome", "Ana Maria"}})},
         nullptr,
         {{"nome", "Ana"}}},
        {"CNPJ primeiro",
         {titular({{"nome", "Agro"}, {"cpf", "11.222.333/0001-81"}}), titular({{"nome", "Bia"}})},
         nullptr,
         {{"tipoPessoa", 1}}},
        {"via pública sem matrícula",
         {titular({{"nome", "DNIT"}})},
         [](Cartao& c) { c.publico = true; },
         {{"nome", "DNIT"}},
         {"imovelNumero", "cns"}},
        {"posse sem matrícula",
         {titular({{"nome", "Zé"}})},
         [](Cartao& c) { c.imovelTipo = 2; },
         {{"nome", "Zé"}},
         {"imovelNumero", "cns"}},
        {"matrícula em branco não vai",
         {titular({{"nome", "Zé"}})},
         [](Cartao& c) { c.matricula = "  "; },
         {{"cns", "02.618-4"}},
         {"imovelNumero"}},
        {"titular além da quantidade",
         {titular({{"nome", "Ana"}}), titular({{"nome", "Bia"}})},
         [](Cartao& c) { c.quantidade = 1; },
         {{"nome", "Ana"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cartao c = vizinho(caso.titulares);
        if (caso.mudar)
            caso.mudar(c);
        const QJsonArray linhas = trechosDoCartao(c, {});
        // vizinho sets three segments, so three rows are due; the check also guards the access to
        // the first one. Only that row is examined below.
        ASSERT_EQ(linhas.size(), 3);
        const QJsonObject linha = linhas[0].toObject();
        // Compares just the listed keys, so each case states the columns it is about and ignores
        // the rest.
        for (auto it = caso.parte.begin(); it != caso.parte.end(); ++it)
            EXPECT_EQ(linha.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& chave : caso.ausentes)
            EXPECT_FALSE(linha.contains(chave)) << chave.toStdString();
    }
}

TEST(LinhasDeTrechos, semPessoaNenhumaLinha)
{
    // An rg alone does not identify a person. With nobody to list, no row is written even though
    // the card has three segments.
    EXPECT_EQ(trechosDoCartao(vizinho({titular({{"rg", "1"}}), titular({})}), {}), QJsonArray());
    EXPECT_EQ(trechosDoCartao(vizinho({}), {}), QJsonArray());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
