/*
 * Checks how answers of the reading service, which come as JSON, end up in the records. A document
 * reading is first parsed by leituraDoDocumento and then applied to a document or a card, where
 * the document's type, its spouse flag and the role of the card decide which keys are taken. A
 * return-note reading is applied straight onto a note that may already be filled. The rule shared
 * by both is that a missing, blank or wrongly typed value leaves the stored one as it was, so most
 * tests start from old values and look at what survives. The last test turns a free-form answer
 * into text to show.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "records/Numeros.h"
#include "records/assistente/MaisAplicar.h"
#include "records/assistente/MaisRegras.h"
#include "service/Aplicadores.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

Documento documento(TipoDoc tipo, bool conjuge = false)
{
    Documento d;
    d.tipo = tipo;
    d.conjuge = conjuge;
    return d;
}

// Wraps the fields as the service sends them, under "campos".
QJsonObject leitura(const QJsonObject& campos)
{
    return QJsonObject{{"campos", campos}};
}

// A return-note reading of the stand-in service's samples.
QJsonObject amostra(const char* nome)
{
    QFile arquivo(QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/%1").arg(QLatin1String(nome)));
    // ASSERT_TRUE would need a function that returns void, so a file that does not open is only
    // recorded here and the function goes on. The parse then fails as well, and the caller gets an
    // empty object.
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << nome;
    return doc.object();
}

// ---------------------------------------------------------- document readings

TEST(AplicarLeitura, soAsChavesDoTipoEDoPapel)
{
    struct Caso
    {
        const char* caso;
        TipoDoc tipo;
        Papel papel;
        bool conjuge;
        QMap<QString, QString> esperado;
    };
    // Offers more keys than any one case below takes, so each expected map also shows what was
    // left out. The name has blanks to trim, and "Nome" shows that keys are matched by exact case.
    const QJsonObject campos{{"nome", "  Maria Aparecida da Silva  "},
                             {"cpf", "529.982.247-25"},
                             {"rg", "12.345.678-9"},
                             {"nascimento", "1961-04-02"},
                             {"filiacao", "Ana da Silva"},
                             {"endereco", "Rua Sete, 10"},
                             {"categoria", "AB"},
                             {"regimeBens", "comunhão parcial"},
                             {"area", "48,32"},
                             {"matricula", "23.910"},
                             {"Nome", "maiúscula não é a chave"}};
    // The identity keys. An RG takes these, and so does either spouse document below, whatever
    // else its type would add for the holder.
    const QMap<QString, QString> cinco{{"nome", "Maria Aparecida da Silva"},
                                       {"cpf", "529.982.247-25"},
                                       {"rg", "12.345.678-9"},
                                       {"nascimento", "1961-04-02"},
                                       {"filiacao", "Ana da Silva"}};
    // The same deed gives different keys by role: on the property card its area and number, on an
    // owner's card the personal data and no area. The spouse flag changes the set too: a marriage
    // certificate gives the holder a name and a regime, but gives the spouse the five identity
    // keys.
    const Caso casos[] = {
        {"an RG takes no address", TipoDoc::Rg, Papel::Detentor, false, cinco},
        {"a CPF",
         TipoDoc::Cpf,
         Papel::Detentor,
         false,
         {{"nome", "Maria Aparecida da Silva"}, {"cpf", "529.982.247-25"}}},
        {"a spouse's CNH: the five keys, no category", TipoDoc::Cnh, Papel::Detentor, true, cinco},
        {"a spouse's marriage certificate: the five keys, no regime", TipoDoc::Casamento, Papel::Detentor, true, cinco},
        {"the holder's marriage certificate",
         TipoDoc::Casamento,
         Papel::Detentor,
         false,
         {{"nome", "Maria Aparecida da Silva"}, {"regimeBens", "comunhão parcial"}}},
        {"a deed on the property card",
         TipoDoc::Matricula,
         Papel::Imovel,
         false,
         {{"area", "48,32"}, {"matricula", "23.910"}}},
        {"a deed on an owner's card has no area",
         TipoDoc::Matricula,
         Papel::Detentor,
         false,
         {{"nome", "Maria Aparecida da Silva"},
          {"cpf", "529.982.247-25"},
          {"rg", "12.345.678-9"},
          {"endereco", "Rua Sete, 10"},
          {"regimeBens", "comunhão parcial"}}},
        {"Outro takes nothing", TipoDoc::Outro, Papel::Detentor, false, {}},
    };
    for (const Caso& c : casos) {
        Documento d = documento(c.tipo, c.conjuge);
        aplicarLeitura(leituraDoDocumento(leitura(campos)), d, c.papel);
        // The maps are compared whole, so a key that should have been dropped fails the case just
        // as a missing one does.
        EXPECT_EQ(d.campos, c.esperado) << c.caso;
        // Set even for Outro, which takes no field at all.
        EXPECT_EQ(d.origem, "leitura") << c.caso;
    }
}

TEST(AplicarLeitura, valoresViramOTextoGuardado)
{
    struct Caso
    {
        QJsonValue valor;
        const char* guardado; // nullptr: skipped, the old value stays
    };
    // Numbers are written with a comma, at most four decimals and no trailing zeros, so 0.00001
    // rounds to nothing and reads "0". A text is only trimmed, which is why "48,3217 ha" keeps its
    // unit. Only the lower-case word null counts as no value; "NULL" is stored like any other
    // text.
    const Caso casos[] = {
        {12.5, "12,5"},
        {7.0, "7"},
        {0.12345, "0,1235"}, // four decimals
        {-2.25, "-2,25"},
        {3, "3"},
        {100, "100"},
        {1234567.5, "1234567,5"}, // no thousands separator
        {0.00001, "0"},
        {"  48,3217 ha ", "48,3217 ha"},
        {"NULL", "NULL"},
        {"null", nullptr},
        {" null ", nullptr}, // trimmed first
        {"", nullptr},
        {"   ", nullptr},
        {QJsonValue::Null, nullptr},
        {true, nullptr},
        {QJsonArray{"12,5"}, nullptr},
        {QJsonObject{{"valor", 12.5}}, nullptr},
    };
    for (const Caso& c : casos) {
        Documento d = documento(TipoDoc::Matricula);
        // An old value tells a skipped reading, which leaves "antiga", from one that stored an
        // empty text.
        d.campos.insert("area", "antiga");
        aplicarLeitura(leituraDoDocumento(leitura({{"area", c.valor}})), d, Papel::Imovel);
        // A JSON document holds an array or an object at its top, so the bare value is wrapped in
        // an array to be printed.
        const QByteArray caso = QJsonDocument(QJsonArray{c.valor}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(d.campos.value("area"), QString::fromUtf8(c.guardado ? c.guardado : "antiga")) << caso.constData();
    }
}

// One rule writes a number the service read, whatever door the reading
// comes in by: the record card's document, the wizard's card and the reading
// the wizard keeps for the record cards; a deed holder's share as its area.
TEST(NumeroLido, umaRegraParaONumero)
{
    // A tiny negative number must round to "0" without keeping its minus sign, and 33.333 shows
    // that fewer than four decimals are not padded.
    const struct
    {
        double numero;
        const char* texto;
    } regra[] = {
        {182.4, "182,4"},       {12, "12"},       {7.0, "7"},     {100, "100"},    {0.12345, "0,1235"},
        {33.333, "33,333"},     {-2.25, "-2,25"}, {0.00001, "0"}, {-0.00001, "0"}, {1234567.5, "1234567,5"},
        {217.8471, "217,8471"},
    };
    for (const auto& r : regra) {
        SCOPED_TRACE(r.numero);
        EXPECT_EQ(textoDoNumeroLido(r.numero), r.texto);
        // The number goes in twice, as the area of the deed and as the share of its one holder.
        const QJsonObject resultado{{"tipo", "matricula"},
                                    {"campos", QJsonObject{{"area", r.numero}}},
                                    {"titulares", QJsonArray{QJsonObject{{"nome", "Ana"}, {"percentual", r.numero}}}}};
        const LeituraDoDocumento lida = leituraDoDocumento(resultado);
        EXPECT_EQ(lida.campos.value("area"), r.texto);
        ASSERT_EQ(lida.titulares.size(), 1u);
        EXPECT_EQ(lida.titulares[0].valores.value("percentual"), r.texto);
        Documento ficha = documento(TipoDoc::Matricula);
        aplicarLeitura(lida, ficha, Papel::Imovel);
        EXPECT_EQ(ficha.campos.value("area"), r.texto);
        // Starts from a card with no owners, so the single holder found afterwards comes from the
        // reading.
        Cartao cartao = cartaoDosProprietarios({});
        aplicarMatricula(cartao, lida);
        EXPECT_EQ(cartao.areaMatricula, r.texto);
        ASSERT_EQ(cartao.titulares.size(), 1u);
        EXPECT_EQ(cartao.titulares[0].lidos.value("percentual"), r.texto);
        EXPECT_EQ(docLidoDaLeitura("prop", -1, false, TipoVaga::Matricula, lida, {}).campos.value("area"), r.texto);
    }
}

TEST(AplicarLeitura, camposQueALeituraNaoTrazFicam)
{
    Documento d = documento(TipoDoc::Rg);
    d.campos = {{"nome", "Digitado"}, {"rg", "1.234"}, {"nascimento", "1970-01-01"}};
    // One case of each kind: "nome" is replaced although it was typed, "rg" is kept because the
    // word null is no value, and "nascimento" is kept because the reading does not mention it.
    aplicarLeitura(leituraDoDocumento(leitura({{"nome", "Lido"}, {"rg", "null"}})), d, Papel::Detentor);
    EXPECT_EQ(d.campos, (QMap<QString, QString>{{"nome", "Lido"}, {"rg", "1.234"}, {"nascimento", "1970-01-01"}}));
}

TEST(AplicarLeitura, duvidososSoDasChavesPermitidasENuncaRetirados)
{
    Documento d = documento(TipoDoc::Rg);
    // Only "cpf" gets through. "endereco" is not a key of an RG, 5 and null are not texts, and "
    // rg" keeps its blank and so matches no key: these names are not trimmed, unlike the values.
    aplicarLeitura(leituraDoDocumento({{"duvidosos", QJsonArray{"cpf", "endereco", 5, " rg", QJsonValue::Null}}}), d,
                   Papel::Detentor);
    EXPECT_EQ(d.duvidosos, QSet<QString>{"cpf"});
    // Neither an empty list nor a wrong type withdraws an earlier doubt; readings only add to the
    // set.
    aplicarLeitura(leituraDoDocumento({{"duvidosos", QJsonArray{}}}), d, Papel::Detentor);
    aplicarLeitura(leituraDoDocumento({{"duvidosos", "nome"}}), d, Papel::Detentor); // not an array
    EXPECT_EQ(d.duvidosos, QSet<QString>{"cpf"});
    aplicarLeitura(leituraDoDocumento({{"duvidosos", QJsonArray{"nome"}}}), d, Papel::Detentor);
    EXPECT_EQ(d.duvidosos, (QSet<QString>{"cpf", "nome"}));

    Documento outro = documento(TipoDoc::Outro);
    aplicarLeitura(leituraDoDocumento({{"duvidosos", QJsonArray{"nome", "cpf"}}}), outro, Papel::Detentor);
    EXPECT_TRUE(outro.duvidosos.isEmpty());

    // The spouse rule limits doubts as it limits values: "categoria" is refused because a spouse's
    // CNH does not take that field.
    Documento doConjuge = documento(TipoDoc::Cnh, true);
    aplicarLeitura(leituraDoDocumento({{"duvidosos", QJsonArray{"filiacao", "categoria"}}}), doConjuge,
                   Papel::Detentor);
    EXPECT_EQ(doConjuge.duvidosos, QSet<QString>{"filiacao"});
}

TEST(AplicarLeitura, soUmaDataValidaAnoMesDiaSubstitui)
{
    const QDate antes(2020, 1, 2);
    // Each one fails in its own way: a day that does not exist, two other notations, a time after
    // the date, an empty text, a number and a null. Only a real date written as year-month-day may
    // replace the stored one.
    const QJsonValue invalidas[] = {"2024-02-30", "15/03/2024", "2024/03/15",    "2024-03-15T00:00",
                                    "",           20240315,     QJsonValue::Null};
    for (const QJsonValue& data : invalidas) {
        Documento d = documento(TipoDoc::Rg);
        d.data = antes;
        aplicarLeitura(leituraDoDocumento({{"data", data}}), d, Papel::Detentor);
        EXPECT_EQ(d.data, antes) << QJsonDocument(QJsonArray{data}).toJson().constData();
    }
    Documento d = documento(TipoDoc::Rg);
    d.data = antes;
    aplicarLeitura(leituraDoDocumento({{"data", "2024-03-15"}}), d, Papel::Detentor);
    EXPECT_EQ(d.data, QDate(2024, 3, 15));
}

TEST(AplicarLeitura, semCamposAOrigemAindaEhLeituraEORestoFica)
{
    Documento d = documento(TipoDoc::Cnh);
    d.id = "doc-1";
    d.arquivo = "/tmp/cnh.pdf";
    d.campos.insert("nome", "José");
    const Documento antes = d;
    // No fields at all, then "campos" as an array and as a plain text. Only an object is read for
    // fields; the other two count as having none.
    for (const QJsonObject& resultado :
         {QJsonObject{}, QJsonObject{{"campos", QJsonArray{"nome"}}}, QJsonObject{{"campos", "José"}}}) {
        // A fresh copy for each result, so one round cannot hide what another changed.
        Documento lido = antes;
        aplicarLeitura(leituraDoDocumento(resultado), lido, Papel::Detentor);
        EXPECT_EQ(lido.origem, "leitura");
        EXPECT_EQ(lido.campos, antes.campos);
        EXPECT_EQ(lido.id, antes.id);
        EXPECT_EQ(lido.arquivo, antes.arquivo);
        EXPECT_EQ(lido.tipo, antes.tipo);
        EXPECT_FALSE(lido.conjuge);
    }
}

TEST(AlertasDaLeitura, aparadosSemVaziosNemNaoTextos)
{
    // Seven elements, of which two survive: those that are texts and not blank, trimmed and in
    // their order.
    const QJsonObject r{{"alertas", QJsonArray{"  Foto com reflexo no CPF  ", "", 5, "   ", QJsonValue::Null,
                                               QJsonObject{{"texto", "x"}}, "Data de emissão ilegível"}}};
    EXPECT_EQ(alertasDaLeitura(r), (QStringList{"Foto com reflexo no CPF", "Data de emissão ilegível"}));
    EXPECT_TRUE(alertasDaLeitura({}).isEmpty());
    // A lone text is not taken as a list of one.
    EXPECT_TRUE(alertasDaLeitura({{"alertas", "Foto escura"}}).isEmpty());
}

// ------------------------------------------------------- return-note readings

NotaDevolutiva notaComCinco()
{
    // Fills the note so that a value wrongly overwritten or emptied shows. It gives an equal note
    // on each call, which lets a test compare an untouched note with a new one.
    NotaDevolutiva n;
    n.uf = "SP";
    n.comarca = "Tatuí";
    n.cartorio = "Registro de Imóveis de Tatuí";
    n.cns = "11.111-1";
    n.prenotacao = "1";
    n.matricula = "100";
    n.dataNota = QDate(2024, 1, 10);
    n.vencimento = QDate(2024, 2, 9);
    for (int i = 1; i <= 5; ++i) {
        Exigencia e = classificar(QStringLiteral("Exigência %1").arg(i));
        // classificar alone leaves this empty, as a later test shows, so the mark tells a
        // requirement that was kept from one that was classified again.
        e.solucao = "respondida";
        n.exigencias.push_back(e);
    }
    return n;
}

TEST(AplicarDevolutiva, dadosDoCartorioSoQuandoVemTexto)
{
    NotaDevolutiva n = notaComCinco();
    // Only three values are usable: the CNS after trimming, the protocol number and the due date.
    // The blank, the number, the null, the array and the date written day first leave the old data
    // in place.
    aplicarDevolutiva({{"uf", "   "},
                       {"cns", "  12.345-6 "},
                       {"cartorio", 42},
                       {"comarca", QJsonValue::Null},
                       {"prenotacao", "187.452"},
                       {"matricula", QJsonArray{"23.910"}},
                       {"data", "12/03/2024"},
                       {"vencimento", "2024-04-11"}},
                      n);
    EXPECT_EQ(n.uf, "SP");
    EXPECT_EQ(n.cns, "12.345-6");
    EXPECT_EQ(n.cartorio, "Registro de Imóveis de Tatuí");
    EXPECT_EQ(n.comarca, "Tatuí");
    EXPECT_EQ(n.prenotacao, "187.452");
    EXPECT_EQ(n.matricula, "100");
    EXPECT_EQ(n.dataNota, QDate(2024, 1, 10));
    EXPECT_EQ(n.vencimento, QDate(2024, 4, 11));
    // With no "exigencias" key the five requirements stay.
    EXPECT_EQ(n.exigencias.size(), 5u);
}

TEST(AplicarDevolutiva, ufLidaViraSiglaOuNaoMudaANota)
{
    // A state name or a code becomes the two-letter code, with blanks and lower case put right.
    // The start of a name is not enough, so "Sa" does not become SC, and a code that is no state,
    // such as "XX", leaves the SP of the note.
    const struct
    {
        QJsonValue lida;
        const char* uf;
    } casos[] = {
        {"Santa Catarina", "SC"},
        {" sc ", "SC"},
        {"MG", "MG"},
        {"São Paulo", "SP"},
        {"Sa", "SP"},
        {"XX", "SP"},
        {"   ", "SP"},
        {QJsonValue(35), "SP"},
        {QJsonValue(), "SP"},
    };
    for (const auto& c : casos) {
        NotaDevolutiva n = notaComCinco();
        aplicarDevolutiva({{"uf", c.lida}}, n);
        EXPECT_EQ(n.uf, QString::fromLatin1(c.uf)) << c.lida.toString().toStdString();
    }
}

TEST(AplicarDevolutiva, exigenciasSubstituidasSoQuandoALeituraTrazAlguma)
{
    const QJsonArray duas{QJsonObject{{"texto", "Apresentar CCIR"}}, QJsonObject{{"texto", "Corrigir a planta"}}};
    NotaDevolutiva n = notaComCinco();
    aplicarDevolutiva({{"exigencias", duas}}, n);
    ASSERT_EQ(n.exigencias.size(), 2u);
    // Equal to a requirement just classified from the text, so nothing of the old answers is
    // carried over by position.
    EXPECT_EQ(n.exigencias[0], classificar("Apresentar CCIR"));
    EXPECT_EQ(n.exigencias[1], classificar("Corrigir a planta"));

    // No key, an empty list, and an object where the list should be: each leaves the whole note
    // equal to the one before, answers included.
    for (const QJsonObject& semNovas : {QJsonObject{}, QJsonObject{{"exigencias", QJsonArray{}}},
                                        QJsonObject{{"exigencias", QJsonObject{{"texto", "Apresentar CCIR"}}}}}) {
        NotaDevolutiva mantida = notaComCinco();
        aplicarDevolutiva(semNovas, mantida);
        EXPECT_EQ(mantida, notaComCinco());
    }

    // A list whose every element lacks a text still replaces: the note ends
    // with no requirement.
    NotaDevolutiva esvaziada = notaComCinco();
    aplicarDevolutiva({{"exigencias", QJsonArray{QJsonObject{{"texto", "  "}}, 7}}}, esvaziada);
    EXPECT_TRUE(esvaziada.exigencias.empty());
}

TEST(AplicarDevolutiva, classificacaoLocalCorrigidaPelaLeitura)
{
    struct Caso
    {
        QJsonObject elemento;
        CategoriaExig categoria;
        Responsavel responsavel;
        const char* peca;
        const char* oQueFazer;
    };
    using C = CategoriaExig;
    using R = Responsavel;
    // Locally "Juntar anuência do confrontante" is consent, the neighbour's,
    // "Carta de anuência".
    const QString texto = QString::fromUtf8("Juntar anuência do confrontante");
    // Each case changes one thing in the reading and expects the rest from the local
    // classification. A whole number out of range is pulled to the nearer end, so category 12
    // gives Outra and -3 gives DocumentoFaltando. A number sent as text, a fraction or a null is
    // ignored. Blank texts do not replace the local piece.
    const Caso casos[] = {
        {{}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"categoria", 12}}, C::Outra, R::Confrontante, "Carta de anuência", ""},
        {{{"categoria", -3}}, C::DocumentoFaltando, R::Confrontante, "Carta de anuência", ""},
        {{{"categoria", "2"}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"categoria", 2.5}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"categoria", 1}}, C::DivergenciaArea, R::Confrontante, "Carta de anuência", ""},
        {{{"responsavel", 9}}, C::Anuencia, R::Cartorio, "Carta de anuência", ""},
        {{{"responsavel", -1}}, C::Anuencia, R::ResponsavelTecnico, "Carta de anuência", ""},
        {{{"responsavel", QJsonValue::Null}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"peca", "  Anuência do lindeiro  "}}, C::Anuencia, R::Confrontante, "Anuência do lindeiro", ""},
        {{{"peca", "   "}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"peca", 3}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"sugestao", "  Colher a assinatura.  "}},
         C::Anuencia,
         R::Confrontante,
         "Carta de anuência",
         "Colher a assinatura."},
        {{{"sugestao", " "}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
        {{{"solucao", "já feita"}, {"resolvida", true}}, C::Anuencia, R::Confrontante, "Carta de anuência", ""},
    };
    for (const Caso& c : casos) {
        QJsonObject elemento = c.elemento;
        // The line break and the blanks inside have to shrink to a single space, so that the
        // stored text matches and the local classification recognises it.
        elemento.insert("texto", "  Juntar anuência\n do confrontante ");
        NotaDevolutiva n = notaComCinco();
        aplicarDevolutiva({{"exigencias", QJsonArray{elemento}}}, n);
        const QByteArray caso = QJsonDocument(elemento).toJson(QJsonDocument::Compact);
        ASSERT_EQ(n.exigencias.size(), 1u) << caso.constData();
        const Exigencia& e = n.exigencias[0];
        EXPECT_EQ(e.texto, texto) << caso.constData();
        EXPECT_EQ(e.categoria, c.categoria) << caso.constData();
        EXPECT_EQ(e.responsavel, c.responsavel) << caso.constData();
        EXPECT_EQ(e.peca, QString::fromUtf8(c.peca)) << caso.constData();
        EXPECT_EQ(e.oQueFazer, QString::fromUtf8(c.oQueFazer)) << caso.constData();
        // Whether a requirement was answered or solved is never taken from the reading: the last
        // case sends both and both are ignored.
        EXPECT_TRUE(e.solucao.isEmpty()) << caso.constData();
        EXPECT_FALSE(e.resolvida) << caso.constData();
    }
}

TEST(AplicarDevolutiva, elementosSemTextoSaoDescartados)
{
    NotaDevolutiva n;
    // Five of the six elements go: an empty text, one of white space only, a number, an object
    // without a text, and a bare string, which is not read as if it were the text. A category or a
    // suggestion does not save an element that has no text.
    aplicarDevolutiva({{"exigencias", QJsonArray{QJsonObject{{"texto", ""}, {"categoria", 4}, {"sugestao", "x"}},
                                                 QJsonObject{{"texto", " \n\t "}, {"categoria", 4}},
                                                 QJsonObject{{"texto", 17}}, QJsonObject{{"categoria", 1}},
                                                 "Juntar procuração", QJsonObject{{"texto", "Juntar procuração"}}}}},
                      n);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(n.exigencias.size(), 1u);
    EXPECT_EQ(n.exigencias[0].texto, QString::fromUtf8("Juntar procuração"));
}

TEST(AplicarDevolutiva, leiturasDeAmostraDoServico)
{
    NotaDevolutiva completa;
    aplicarDevolutiva(amostra("devolutiva-completa.json"), completa);
    EXPECT_EQ(completa.cartorio, QString::fromUtf8("Oficial de Registro de Imóveis de Itapetininga"));
    EXPECT_EQ(completa.cns, "12.345-6");
    EXPECT_EQ(completa.dataNota, QDate(2024, 3, 12));
    EXPECT_EQ(completa.vencimento, QDate(2024, 4, 11));
    EXPECT_TRUE(completa.texto.isEmpty()); // "textoNota" is the window's to take
    ASSERT_EQ(completa.exigencias.size(), 4u);
    EXPECT_EQ(completa.exigencias[1].responsavel, Responsavel::Confrontante);
    EXPECT_EQ(completa.exigencias[2].categoria, CategoriaExig::DivergenciaArea);
    EXPECT_TRUE(completa.exigencias[2].oQueFazer.isEmpty());
    EXPECT_EQ(completa.exigencias[3].peca, "Pagamento");

    NotaDevolutiva soTextos;
    aplicarDevolutiva(amostra("devolutiva-so-textos.json"), soTextos);
    ASSERT_EQ(soTextos.exigencias.size(), 3u);
    EXPECT_EQ(soTextos.exigencias[0].categoria, CategoriaExig::DocumentoFaltando);
    EXPECT_EQ(soTextos.exigencias[1].peca, "Planta");
    EXPECT_EQ(soTextos.exigencias[2].categoria, CategoriaExig::Retificacao);

    // Starts from the filled note to show both halves of the rule at once: the registry data is
    // replaced while the five requirements stay.
    NotaDevolutiva semExigencias = notaComCinco();
    aplicarDevolutiva(amostra("devolutiva-sem-exigencias.json"), semExigencias);
    EXPECT_EQ(semExigencias.comarca, "Botucatu");
    EXPECT_EQ(semExigencias.exigencias.size(), 5u);

    // Also starts filled, so each refused value shows the old one. Of the note's own fields
    // checked here only the CNS changes, yet the two requirements still replace the five.
    NotaDevolutiva malformada = notaComCinco();
    aplicarDevolutiva(amostra("devolutiva-malformada.json"), malformada);
    EXPECT_EQ(malformada.cartorio, QString::fromUtf8("Registro de Imóveis de Tatuí"));
    EXPECT_EQ(malformada.uf, "SP");
    EXPECT_EQ(malformada.cns, "11.223-4");
    EXPECT_EQ(malformada.prenotacao, "1");
    EXPECT_EQ(malformada.dataNota, QDate(2024, 1, 10));
    EXPECT_EQ(malformada.vencimento, QDate(2024, 2, 9));
    ASSERT_EQ(malformada.exigencias.size(), 2u);
    EXPECT_EQ(malformada.exigencias[0].categoria, CategoriaExig::CertidoesImovel); // "2" is no number
    EXPECT_EQ(malformada.exigencias[0].responsavel, Responsavel::Cartorio);
    EXPECT_EQ(malformada.exigencias[1].categoria, CategoriaExig::Outra);
    EXPECT_EQ(malformada.exigencias[1].responsavel, Responsavel::ResponsavelTecnico);
    EXPECT_EQ(malformada.exigencias[1].peca, "Memorial descritivo");
    EXPECT_TRUE(malformada.exigencias[1].oQueFazer.isEmpty());
}

// ------------------------------------------------------------- text answers

TEST(TextoDoResultado, textoPrimeiroDepoisListasDepoisJson)
{
    struct Caso
    {
        const char* caso;
        QJsonObject resultado;
        // Null stands for the fallback, where the whole result is shown as JSON.
        const char* esperado;
    };
    // Its keys are read in order: diferenca, obs, vertice. The blank obs is dropped together with
    // its separator, which gives "1.25 — V-03". The number keeps its point here, unlike the ones
    // stored in the records.
    const QJsonObject divergencia{{"vertice", "V-03"}, {"diferenca", 1.25}, {"obs", "  "}};
    // The lists come out as explicacao, divergencias, confrontantes, whatever the order in the
    // result, with an empty line between two of them. Inside a list only texts and objects have
    // something to say, so a bare 7 or a null leaves an empty bullet, while a 12 inside an object
    // is printed. The trim applies to text built from lists and not to "texto", which is passed on
    // as it came.
    const Caso casos[] = {
        {"the text wins and is not trimmed",
         {{"texto", "  O erro E12 indica sobreposição.\n"}, {"explicacao", QJsonArray{"x"}}},
         "  O erro E12 indica sobreposição.\n"},
        {"an empty text is an answer", {{"texto", ""}, {"explicacao", QJsonArray{"x"}}}, ""},
        {"a text that is a number is not",
         {{"texto", 5}, {"explicacao", QJsonArray{"Primeira", "Segunda"}}},
         "• Primeira\n• Segunda"},
        {"two lists with an empty line between them",
         {{"explicacao", QJsonArray{"Primeira", "Segunda"}}, {"divergencias", QJsonArray{divergencia}}},
         "• Primeira\n• Segunda\n\n• 1.25 — V-03"},
        {"the lists in their fixed order",
         {{"confrontantes", QJsonArray{"José Pereira"}}, {"explicacao", QJsonArray{"Primeira"}}},
         "• Primeira\n\n• José Pereira"},
        {"values of an object in key order, words for flags, nothing for null, arrays and objects",
         {{"divergencias", QJsonArray{QJsonObject{{"b", true},
                                                  {"a", 12},
                                                  {"c", QJsonValue::Null},
                                                  {"d", QJsonArray{1}},
                                                  {"e", QJsonObject{{"x", 1}}},
                                                  {"f", false}}}}},
         "• 12 — true — false"},
        {"an element with nothing to say is a bare bullet",
         {{"confrontantes", QJsonArray{QJsonObject{{"nome", ""}}, 7, "Maria"}},
          {"divergencias", QJsonArray{QJsonValue::Null}}},
         "• \n\n• \n• \n• Maria"},
        {"the trim takes the blank of a bare bullet at the end", {{"explicacao", QJsonArray{QJsonObject{}}}}, "•"},
        {"empty lists say nothing", {{"explicacao", QJsonArray{}}, {"texto", QJsonValue::Null}}, nullptr},
        {"no known key", {{"outro", 1}}, nullptr},
    };
    for (const Caso& c : casos) {
        // The fallback is compared with Qt's own indented output for the same object, so the test
        // does not depend on how that layout looks.
        const QString esperado =
            c.esperado ? QString::fromUtf8(c.esperado) : QString::fromUtf8(QJsonDocument(c.resultado).toJson());
        EXPECT_EQ(textoDoResultado(c.resultado), esperado) << c.caso;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
