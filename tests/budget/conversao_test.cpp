/*
 * Feeds hand-built budgets to the field-list CSV writer and to the conversion of a budget into a
 * project, and checks the exact output. The budgets come from one section builder, either set over
 * the shared example budget or put in an empty one. The CSV is checked as raw bytes, as split
 * text, after a JSON round trip of the budget, and as parsed by Python, so that encoding, quoting
 * and row selection are each pinned. The conversion test runs in two steps that depend on each
 * other: the second call takes the project and cards returned by the first, to show that
 * converting again adds no card and keeps the project id.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "ApoioExemplos.h"
#include "budget/Conversao.h"
#include "budget/Divisas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Sets only what these tests vary. vizinhosDoDesenho keeps its default, so the CSV takes the
// neighbour's name from nomeVizinho unless a test fills that list afterwards.
Trecho trecho(TipoTrecho tipo, double comprimento, int marcos, TipoVizinho vizinho, const QString& nome,
              std::vector<QPointF> geometria = {})
{
    Trecho t;
    t.tipo = tipo;
    t.comprimento = comprimento;
    t.marcos = marcos;
    t.vizinho = vizinho;
    t.nomeVizinho = nome;
    t.geometria = std::move(geometria);
    return t;
}

// Five sections, the 2nd and 4th certified, a name that holds ";" and one
// that a spreadsheet would run as a formula.
Orcamento comCincoTrechos()
{
    // Starts from the shared example and replaces its sections alone, so the rest of the budget is
    // whatever that example holds.
    Orcamento o = orcamentoDeExemplo();
    o.trechos = {
        trecho(TipoTrecho::Cerca, 1234.5, 4, TipoVizinho::NaoCertificado, QStringLiteral("João da Silva")),
        trecho(TipoTrecho::ParedeSigef, 200, 0, TipoVizinho::Certificado, QStringLiteral("Certificado")),
        trecho(TipoTrecho::Corrego, 1500000, 12, TipoVizinho::NaoCertificado, QStringLiteral("Silva; Souza \"Ltda\"")),
        trecho(TipoTrecho::Estrada, 300, 0, TipoVizinho::Certificado, QString()),
        trecho(TipoTrecho::Outro, 10, 0, TipoVizinho::NaoCertificado, QStringLiteral("=HYPERLINK(\"x\")")),
    };
    return o;
}

// UTF-8 bytes: they join a QByteArray directly but must go through QString::fromUtf8 for text. The
// accented letters take two bytes each, so the byte count and the character count differ.
const char kDados[] = "nome, CPF, RG, estado civil, cônjuge, endereço, matrícula ou posse";

} // namespace

TEST(ListaDeCampo, bytesDoArquivo)
{
    const QByteArray csv = listaDeCampoCsv(comCincoTrechos());
    // Certified sections 2 and 4 give no row, yet the others keep their position in the budget as
    // number: 1, 3, 5. Numbers are written the Brazilian way, 1234.5 as 1.234,5 and 1500000 as
    // 1.500.000,0. The last name shows both protections together: the apostrophe goes before the
    // equals sign, then the field is quoted and its inner quotes doubled. Every row, the last
    // included, ends in CRLF.
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF")
                                + "Trecho;Divisa;Comprimento (m);Marcos;Confrontante;Nome;Dados a coletar\r\n"
                                  "1;Cerca;1.234,5;4;Não certificado;João da Silva;"
                                + kDados
                                + "\r\n"
                                  "3;Córrego;1.500.000,0;12;Não certificado;\"Silva; Souza \"\"Ltda\"\"\";"
                                + kDados
                                + "\r\n"
                                  "5;Outro;10,0;0;Não certificado;\"'=HYPERLINK(\"\"x\"\")\";"
                                + kDados + "\r\n";
    EXPECT_EQ(csv, esperado);
}

TEST(ListaDeCampo, camposQueAPlanilhaNaoExecuta)
{
    // The apostrophe depends on the first character only: "-x" gets one, the hyphen inside
    // "Maria-José" does not. A lone LF or a lone CR is enough to have the field quoted.
    const struct
    {
        const char* nome;
        const char* campo;
    } casos[] = {
        {"=1+1", "'=1+1"},
        {"+55 62", "'+55 62"},
        {"-x", "'-x"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"Maria-José", "Maria-José"},
        {"", ""},
    };
    for (const auto& c : casos) {
        Orcamento o;
        o.trechos = {trecho(TipoTrecho::Cerca, 1, 0, TipoVizinho::NaoCertificado, QString::fromUtf8(c.nome))};
        const QString texto = QString::fromUtf8(listaDeCampoCsv(o));
        // Part 0 is the header, part 1 the only data row. Splitting on the CRLF pair leaves a name
        // with a lone LF or CR in one piece.
        const QString linha = texto.section(QStringLiteral("\r\n"), 1, 1);
        // Takes everything from the sixth field on, then cuts the known last column and its
        // separator from the end: "'=1+1;nome, CPF, ..." leaves "'=1+1". The cut counts characters
        // of the decoded text; the byte length of kDados would remove part of the name.
        EXPECT_EQ(linha.section(';', 5, -1).chopped(QString::fromUtf8(kDados).size() + 1), QString::fromUtf8(c.campo))
            << c.nome;
    }
}

// A section cut from the drawing's perimeter lists the neighbours the
// drawing puts along it, each on its line: a person is asked the personal
// data, a municipal road only its name, as its record card asks.
TEST(ListaDeCampo, cadaVizinhoDoDesenhoComOQueElePodeTer)
{
    const QString pessoa = QString::fromUtf8(kDados);
    const QString via = QStringLiteral("só o nome (área pública, sem documentos pessoais)");
    const struct
    {
        const char* caso;
        std::vector<VizinhoDoTrecho> doDesenho;
        QString nomeDigitado;
        QStringList linhas; // Confrontante;Nome;Dados a coletar of each line
    } casos[] = {
        {"a estrada e um vizinho no mesmo trecho",
         {{"Estrada Municipal SLV-040", true, {}, false}, {"Sebastião Pereira de Almeida", false, {}, false}},
         QString(),
         {"Público;Estrada Municipal SLV-040;" + via, "Não certificado;Sebastião Pereira de Almeida;" + pessoa}},
        {"dois vizinhos",
         {{"Ana", false, {}, false}, {"Rui", false, {}, false}},
         "digitado",
         {"Não certificado;Ana;" + pessoa, "Não certificado;Rui;" + pessoa}},
        {"sem vizinhos no desenho: o nome do trecho", {}, "João", {"Não certificado;João;" + pessoa}},
    };
    for (const auto& c : casos) {
        Orcamento o;
        // The section must not be certified, or it would give no row at all. The "digitado" case
        // shows that the typed name is left out once the drawing supplies neighbours.
        o.trechos = {trecho(TipoTrecho::Estrada, 100, 2, TipoVizinho::NaoCertificado, c.nomeDigitado)};
        o.trechos[0].vizinhosDoDesenho = c.doDesenho;
        QStringList linhas = QString::fromUtf8(listaDeCampoCsv(o)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Drops the header. The empty part after the final CRLF is already gone through
        // SkipEmptyParts.
        linhas.removeFirst();
        for (QString& l : linhas) {
            // Rows of the same section repeat its number, type, length and marker count, so two
            // neighbours give two rows that both start with 1;Estrada;100,0;2;.
            EXPECT_TRUE(l.startsWith(QStringLiteral("1;Estrada;100,0;2;"))) << c.caso << l.toStdString();
            l = l.section(';', 4);
        }
        EXPECT_EQ(linhas, c.linhas) << c.caso;
    }
}

// Each neighbour the drawing's table puts along a section is asked what its
// kind has, as its record card asks it: a company (a CNPJ in the table) its
// CNPJ, articles of association and representative, no personal document;
// a possession no deed; a public body its name alone. The kind survives the
// budget's file.
TEST(ListaDeCampo, cadaTipoDeVizinhoSoOQueOSeuTipoTem)
{
    const std::vector<QuarvelPonto> pontos{{QStringLiteral("V1"), 0, 0, 0, {}}, {QStringLiteral("V2"), 100, 0, 0, {}}};
    const QString pessoa = QString::fromUtf8(kDados);
    const QString empresa = QStringLiteral("nome, CNPJ, contrato social, representante legal, endereço");
    // The table row alone decides the wording. Fourteen digits in cpf, punctuated or not, give the
    // company list, and with two holders the first one decides. An imovelTipo of 2 removes
    // "matrícula ou posse" for a person and a company alike. With a divisaTipo of 2 the row turns
    // "Público" and shows viaNome in place of nome.
    const struct
    {
        const char* caso;
        QJsonObject linha;
        QString esperada; // Confrontante;Nome;Dados a coletar
    } casos[] = {
        {"uma pessoa",
         {{"nome", "Sebastião Pereira de Almeida"}, {"cpf", "529.982.247-25"}},
         "Não certificado;Sebastião Pereira de Almeida;" + pessoa},
        {"uma pessoa sem número no desenho", {{"nome", "Ana"}}, "Não certificado;Ana;" + pessoa},
        {"uma empresa",
         {{"nome", "Agropecuária Vale do Corumbá Ltda."}, {"cpf", "34.567.890/0001-30"}},
         "Não certificado;Agropecuária Vale do Corumbá Ltda.;" + empresa + ", matrícula ou posse"},
        {"um casal cujo primeiro titular é uma empresa",
         {{"nome", "Agro Ltda.; Rui"}, {"cpf", "34567890000130; 529.982.247-25"}},
         "Não certificado;Agro Ltda.; Rui;" + empresa + ", matrícula ou posse"},
        {"uma posse",
         {{"nome", "Raimundo Nonato Ferreira"}, {"cpf", "529.982.247-25"}, {"imovelTipo", 2}},
         "Não certificado;Raimundo Nonato Ferreira;nome, CPF, RG, estado civil, cônjuge, endereço"},
        {"uma empresa na posse",
         {{"nome", "Agro Ltda."}, {"cpf", "34.567.890/0001-30"}, {"imovelTipo", 2}},
         "Não certificado;Agro Ltda.;" + empresa},
        {"um órgão público",
         {{"nome", "Prefeitura de Silvânia"},
          {"cpf", "01.234.567/0001-89"},
          {"divisaTipo", 2},
          {"viaNome", "Estrada Municipal SLV-040"}},
         "Público;Estrada Municipal SLV-040;só o nome (área pública, sem documentos pessoais)"},
    };
    for (const auto& c : casos) {
        QJsonObject linha = c.linha;
        // The codes tie the row to the two points above; each case gets the same pair, so only the
        // neighbour's data varies.
        linha.insert("deCodigo", "V1");
        linha.insert("ateCodigo", "V2");
        const std::vector<DivisaDoDesenho> divisas = divisasDoDesenho(QJsonArray{linha}, pontos);
        ASSERT_EQ(divisas.size(), 1u) << c.caso;
        Orcamento o;
        // The typed name is empty, so a name in the output can only have come from the drawing's
        // neighbour.
        o.trechos = {trecho(TipoTrecho::Cerca, 100, 1, TipoVizinho::NaoCertificado, QString())};
        o.trechos[0].vizinhosDoDesenho = {divisas[0].vizinho};
        // Writes and rereads the budget as JSON before listing, so a neighbour kind lost in saving
        // would show as the wrong list of data.
        const QStringList linhas = QString::fromUtf8(listaDeCampoCsv(Orcamento::deJson(o.paraJson())))
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Header and one row: two holders in one nome, as in "Agro Ltda.; Rui", stay a single
        // neighbour.
        ASSERT_EQ(linhas.size(), 2) << c.caso;
        const QString doVizinho = linhas[1].section(';', 4);
        // A name holding ";" is quoted; compare it unquoted.
        EXPECT_EQ(QString(doVizinho).remove('"'), c.esperada) << c.caso;
    }
}

// Python's csv reads the file as a spreadsheet user will, field by field.
TEST(ListaDeCampo, lidaDeVoltaPeloCsvDoPython)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/lista.csv");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(listaDeCampoCsv(comCincoTrechos()));
    // Closing flushes the buffered bytes, which Python needs on disk before it opens the file.
    f.close();
    QProcess python;
    // utf-8-sig strips the byte order mark, which would otherwise stick to the first header, and
    // newline='' leaves line ends to the csv module.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  caminho});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray linhas = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // The header plus sections 1, 3 and 5.
    ASSERT_EQ(linhas.size(), 4);
    for (const QJsonValue& l : linhas)
        EXPECT_EQ(l.toArray().size(), 7);
    EXPECT_EQ(linhas[1].toArray()[2].toString(), QStringLiteral("1.234,5"));
    EXPECT_EQ(linhas[2].toArray()[0].toString(), QStringLiteral("3"));
    EXPECT_EQ(linhas[2].toArray()[5].toString(), QStringLiteral("Silva; Souza \"Ltda\""));
    EXPECT_EQ(linhas[3].toArray()[0].toString(), QStringLiteral("5"));
    EXPECT_EQ(linhas[3].toArray()[5].toString(), QStringLiteral("'=HYPERLINK(\"x\")"));
    EXPECT_EQ(linhas[3].toArray()[6].toString(), QString::fromUtf8(kDados));
}

TEST(ConversaoEmProjeto, blocoLinhasGuiaEFichas)
{
    Orcamento o = orcamentoDeExemplo();
    o.id = QStringLiteral("20250301-080000-abcd");
    o.imovel = QStringLiteral("Fazenda Boa Esperança");
    o.municipio = QStringLiteral("Silvânia");
    // Points per section are 2, 3, 1, 0 and 2, so the first, second and fifth can draw a line. The
    // first and third names differ only in case, accent and spacing.
    o.trechos = {
        trecho(TipoTrecho::Cerca, 10, 0, TipoVizinho::NaoCertificado, QStringLiteral("JOSÉ  da silva"),
               {{0, 0}, {10, 0}}),
        trecho(TipoTrecho::Corrego, 10, 0, TipoVizinho::Publico, QStringLiteral("Rio Vermelho"),
               {{10, 0}, {10, 10}, {0, 10}}),
        trecho(TipoTrecho::Estrada, 10, 0, TipoVizinho::Certificado, QStringLiteral("Jose da Silva"), {{0, 10}}),
        trecho(TipoTrecho::Outro, 10, 0, TipoVizinho::NaoCertificado, QStringLiteral("  "), {}),
        trecho(TipoTrecho::ParedeSigef, 10, 0, TipoVizinho::Certificado, QStringLiteral("Ana Prado"),
               {{0, 10}, {0, 0}}),
    };
    FichasDoDesenho fichas;
    fichas.imovel.papel = Papel::Imovel;
    // Differs from the budget's property name on purpose, to show that a confirmed value wins;
    // municipio is left unset so that the conversion has something to fill.
    fichas.imovel.confirmados.insert(QStringLiteral("denominacao"), QStringLiteral("Sítio Antigo"));
    Ficha ana;
    ana.papel = Papel::Confrontante;
    ana.titulo = QStringLiteral("ana prado");
    fichas.confrontantes = {ana};

    const QJsonObject projeto{{"outra", 1}};
    ConversaoEmProjeto c = conversaoEmProjeto(o, projeto, fichas);
    EXPECT_EQ(c.projeto.value("outra").toInt(), 1);
    EXPECT_EQ(c.projeto.value("imovel").toString(), o.id);
    EXPECT_EQ(c.projeto.value("orcamento").toObject(), o.paraJson());

    ASSERT_EQ(c.guias.size(), 3u); // the section of one point draws nothing
    EXPECT_EQ(c.guias[0].cor, QColor(160, 100, 40));
    EXPECT_EQ(c.guias[1].cor, QColor(42, 120, 214));
    EXPECT_EQ(c.guias[2].cor, QColor(46, 140, 80));
    for (const QuarvelLinha& l : c.guias) {
        EXPECT_EQ(l.camada, QStringLiteral("ZELVAR - PERÍMETRO PREVISTO"));
        EXPECT_EQ(l.traco, 2);
    }

    // One card: the public neighbour, the empty name, the same person written
    // another way and the neighbour already carded get none.
    EXPECT_EQ(c.fichasNovas, 1);
    // Ana's existing card stays first and the new one follows it.
    ASSERT_EQ(c.fichas.confrontantes.size(), 2u);
    const Ficha& jose = c.fichas.confrontantes[1];
    // The title keeps the name exactly as typed, double space included; differences in writing are
    // ignored only when names are compared.
    EXPECT_EQ(jose.titulo, QStringLiteral("JOSÉ  da silva"));
    EXPECT_EQ(jose.papel, Papel::Confrontante);
    EXPECT_EQ(jose.indiceGeo, -1);
    EXPECT_TRUE(jose.documentos.empty());
    EXPECT_EQ(jose.confirmados, (QMap<QString, QString>{{"nome", "JOSÉ  da silva"}}));
    EXPECT_TRUE(jose.aceitos.isEmpty());
    EXPECT_EQ(c.fichas.imovel.confirmados.value("denominacao"), QStringLiteral("Sítio Antigo")); // never replaced
    EXPECT_EQ(c.fichas.imovel.confirmados.value("municipio"), QStringLiteral("Silvânia"));

    // Again, on what the first conversion wrote: the project id stays, no new card.
    o.id = QStringLiteral("outro-id");
    const ConversaoEmProjeto segunda = conversaoEmProjeto(o, c.projeto, c.fichas);
    EXPECT_EQ(segunda.projeto.value("imovel").toString(), QStringLiteral("20250301-080000-abcd"));
    EXPECT_EQ(segunda.fichasNovas, 0);
    // Three again, not six: the result holds the guides of this conversion alone.
    EXPECT_EQ(segunda.guias.size(), 3u);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
