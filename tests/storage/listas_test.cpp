/*
 * Puts the JSON lists of profiles, service types and trusted entries through reading, lookup by
 * name and writing. Tests either write raw bytes, to see how a reader treats odd input, or save
 * records and read them back. For profiles and types, a missing, empty or misshapen list gives the
 * built-in defaults, while a missing trusted list simply gives nothing. The small builders fill
 * just the fields under comparison, and nomes reduces a list to its names so that content and
 * order are checked in one step.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Listas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Keeps order and repeats, so comparing two results also compares the order of the records. Works
// for any record whose nome can be appended to a QStringList.
template <class Registro> QStringList nomes(const std::vector<Registro>& lista)
{
    QStringList n;
    for (const Registro& r : lista)
        n.append(r.nome);
    return n;
}

PerfilRegiao perfil(const QString& nome)
{
    PerfilRegiao p;
    p.nome = nome;
    return p;
}

TipoServico tipo(const QString& nome, double escritorioFixo)
{
    TipoServico t;
    t.nome = nome;
    t.escritorioFixo = escritorioFixo;
    return t;
}

// Stores the code exactly as given, blanks and case included, so that a test can watch the
// cleaning happen later. The default date is null.
Confiavel confiavel(const QString& codigo, const QString& nome = QString(), QDate desde = QDate())
{
    Confiavel c;
    c.codigo = codigo;
    c.nome = nome;
    c.desde = desde;
    return c;
}

using Listas = DadosNovos;

TEST_F(Listas, semArquivosPerfisETiposTemPadroesEConfiaveisNada)
{
    EXPECT_EQ(nomes(perfis()), QStringList{"Padrão"});
    // An unknown name is answered with the first entry of the list, which here is the only default
    // profile.
    EXPECT_EQ(perfilChamado("Serra").nome, "Padrão");
    EXPECT_EQ(nomes(tiposServico()), nomes(tiposPadrao()));
    EXPECT_EQ(tiposPadrao().size(), 5u);
    EXPECT_EQ(tipoChamado("Não existe").nome, tiposPadrao().front().nome);
    EXPECT_TRUE(confiaveis().empty());
    EXPECT_TRUE(codigosConfiaveis().isEmpty());
    // Reading writes no defaults back.
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(Listas, listasVaziasOuEstragadasVoltamAosPadroes)
{
    // Each row damages both files in its own way: an empty array, a value of the wrong type under
    // the right key, then a text cut short beside an array where the root object should be.
    const struct
    {
        const char* perfis;
        const char* tipos;
    } casos[] = {
        {R"({"perfis": []})", R"({"tipos": []})"},
        {R"({"perfis": {"nome": "Serra"}})", R"({"tipos": "Usucapião"})"},
        {R"({"perfis": [)", R"([{"nome": "Usucapião"}])"},
    };
    for (const auto& c : casos) {
        escreverBytes(arquivo("perfis.json"), c.perfis);
        escreverBytes(arquivo("tipos.json"), c.tipos);
        EXPECT_EQ(nomes(perfis()), QStringList{"Padrão"}) << c.perfis;
        EXPECT_EQ(nomes(tiposServico()), nomes(tiposPadrao())) << c.tipos;
    }
}

// One bad element does not spoil the list or shift its neighbours: the 3 becomes a default profile
// in first place and the null a default type in second, so positions still match the file.
TEST_F(Listas, elementoQueNaoEObjetoViraORegistroBase)
{
    escreverBytes(arquivo("perfis.json"), R"({"perfis": [3, {"nome": "Serra"}]})");
    escreverBytes(arquivo("tipos.json"), R"({"tipos": [{"nome": "Usucapião", "escritorioFixo": 900}, null]})");
    EXPECT_EQ(nomes(perfis()), (QStringList{"Padrão", "Serra"}));
    const std::vector<TipoServico> tipos = tiposServico();
    ASSERT_EQ(nomes(tipos), (QStringList{"Usucapião", TipoServico().nome}));
    EXPECT_EQ(tipos[0].escritorioFixo, 900);
    EXPECT_EQ(tipos[1].paraJson(), TipoServico().paraJson());
}

TEST_F(Listas, buscaPorNomeExataSenaoOPrimeiro)
{
    // "Serra" comes first so that the fallback to the first entry can be told from a real match on
    // "Padrão". The match is exact: a change of case, a missing accent or one trailing space is
    // enough to miss.
    ASSERT_TRUE(gravarPerfis({perfil("Serra"), perfil("Padrão"), perfil("Padrão")}));
    ASSERT_TRUE(gravarTiposServico({tipo("Desmembramento", 800), tipo("Usucapião", 1200)}));
    const struct
    {
        QString pedido, perfil, tipo;
    } casos[] = {
        {"Padrão", "Padrão", "Desmembramento"},   {"padrão", "Serra", "Desmembramento"},
        {"Padrão ", "Serra", "Desmembramento"},   {"Usucapião", "Serra", "Usucapião"},
        {"usucapiao", "Serra", "Desmembramento"}, {"", "Serra", "Desmembramento"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(perfilChamado(c.pedido).nome, c.perfil) << c.pedido.toStdString();
        EXPECT_EQ(tipoChamado(c.pedido).nome, c.tipo) << c.pedido.toStdString();
    }
    EXPECT_EQ(tipoChamado("Usucapião").escritorioFixo, 1200);
}

TEST_F(Listas, gravadasVoltamNaOrdemComUmaChavePorArquivo)
{
    // Starts non-empty so that the check below proves a successful write clears the message.
    QString erro = "x";
    ASSERT_TRUE(gravarPerfis({perfil("Serra"), perfil("Litoral")}, &erro));
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(nomes(perfis()), (QStringList{"Serra", "Litoral"}));
    EXPECT_EQ(lerJson(arquivo("perfis.json")).keys(), QStringList{"perfis"});

    ASSERT_TRUE(gravarTiposServico({tipo("Usucapião", 1), tipo("Retificação", 2)}));
    EXPECT_EQ(nomes(tiposServico()), (QStringList{"Usucapião", "Retificação"}));
    EXPECT_EQ(lerJson(arquivo("tipos.json")).keys(), QStringList{"tipos"});

    ASSERT_TRUE(gravarConfiaveis({confiavel("XY12", "Ana"), confiavel("AB34", "Bruno")}));
    EXPECT_EQ(nomes(confiaveis()), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(lerJson(arquivo("confiaveis.json")).keys(), QStringList{"confiaveis"});

    // An empty list is stored as an empty array but reads back as the default profile, so "no
    // profiles" cannot be kept as a state of its own.
    ASSERT_TRUE(gravarPerfis({}));
    EXPECT_EQ(lerArray(arquivo("perfis.json"), "perfis"), QJsonArray{});
    EXPECT_EQ(nomes(perfis()), QStringList{"Padrão"});
}

// Values of the wrong kind are dropped, not converted: the number 12 gives an empty code, "4" and
// 2.5 both give 0 uses. A date must be ISO and exist in the calendar, so 2024-02-30 ends up null.
TEST_F(Listas, confiavelLidoComCodigoLimpoEDataSoIso)
{
    const struct
    {
        const char* json;
        QString codigo;
        QDate desde;
        int usos;
    } casos[] = {
        {R"({"codigo": "  abc1 ", "desde": "2024-03-05", "usos": 3})", "ABC1", QDate(2024, 3, 5), 3},
        {R"({"codigo": "XY", "desde": "05/03/2024"})", "XY", QDate(), 0},
        {R"({"desde": ""})", "", QDate(), 0},
        {R"({"desde": "2024-02-30"})", "", QDate(), 0},
        {R"({"codigo": 12, "desde": 20240305, "usos": 2.5})", "", QDate(), 0},
        {R"({"usos": "4"})", "", QDate(), 0},
    };
    for (const auto& c : casos) {
        const Confiavel lido = Confiavel::deJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(lido.codigo, c.codigo) << c.json;
        EXPECT_EQ(lido.desde, c.desde) << c.json;
        EXPECT_EQ(lido.usos, c.usos) << c.json;
    }

    // The bare string is not taken for a code; it becomes a blank record that still counts in the
    // list.
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": ["ABCD", {"nome": "Ana", "observacao": "ok"}]})");
    const std::vector<Confiavel> lista = confiaveis();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_TRUE(lista[0].codigo.isEmpty() && lista[0].nome.isEmpty() && lista[0].desde.isNull());
    EXPECT_EQ(lista[1].observacao, "ok");
}

// Trimming and upper-casing happen when the record is turned into JSON: " ab1c " is written as
// "AB1C". A null date is written as an empty string, which reads back as null.
TEST_F(Listas, confiavelGravadoComCodigoEmMaiusculasEDataNulaVazia)
{
    Confiavel c = confiavel(" ab1c ", "José", QDate());
    c.observacao = "vizinho da Fazenda Boa Vista";
    c.usos = 7;
    EXPECT_EQ(c.paraJson(), (QJsonObject{{"codigo", "AB1C"},
                                         {"nome", "José"},
                                         {"observacao", "vizinho da Fazenda Boa Vista"},
                                         {"desde", ""},
                                         {"usos", 7}}));
    c.desde = QDate(2023, 11, 2);
    ASSERT_TRUE(gravarConfiaveis({c}));
    EXPECT_EQ(lerArray(arquivo("confiaveis.json"), "confiaveis").at(0).toObject().value("desde"), "2023-11-02");
    const Confiavel lido = confiaveis().at(0);
    // Compared through JSON because c still holds the raw " ab1c " while the record read back
    // holds "AB1C".
    EXPECT_EQ(lido.paraJson(), c.paraJson());
    EXPECT_EQ(lido.codigo, "AB1C");
}

// Blank codes are filtered from the list of codes, not from the store: all five records are kept,
// and three codes come out. "abcd" and " abcd" both become "ABCD" and both stay, in stored order.
TEST_F(Listas, codigosDeixamOsVaziosDeForaEMantemRepetidos)
{
    ASSERT_TRUE(gravarConfiaveis({confiavel("abcd", "Ana"), confiavel("", "Sem código"), confiavel("   ", "Brancos"),
                                  confiavel("XY12"), confiavel(" abcd")}));
    EXPECT_EQ(confiaveis().size(), 5u);
    EXPECT_EQ(codigosConfiaveis(), (QStringList{"ABCD", "XY12", "ABCD"}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
