/*
 * Checks how a NotaDevolutiva and its Exigencia items are labelled, written to JSON, read back,
 * counted and examined before saving. notaCompleta supplies a filled note that several tests
 * change in one place, and idaEVolta sends a note through JSON text. Other tests hand deJson
 * objects with wrong types, odd dates or numbers out of range, to fix what each falls back to. The
 * count of open requirements is taken both from the note and from raw JSON, and the two must
 * agree.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

#include "ApoioImprimirCartorio.h"
#include "ApoioImprimirRecusa.h"
#include "registry_rules/Cartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A note with every field set, as the return-notes window would save it.
NotaDevolutiva notaCompleta()
{
    NotaDevolutiva n;
    n.id = "20240312-101500-1a2b";
    n.uf = "SP";
    n.comarca = "Itapetininga";
    n.cartorio = "Oficial de Registro de Imóveis de Itapetininga";
    n.cns = "12.345-6";
    n.prenotacao = "187.452";
    n.imovel = "Fazenda Boa Esperança";
    n.matricula = "23.910";
    n.dataNota = QDate(2024, 3, 12);
    n.vencimento = QDate(2024, 4, 11);
    // The line feeds here and in minuta have to survive the trip through JSON text.
    n.texto = "NOTA DEVOLUTIVA\n1) Apresentar CCIR.\n2) Juntar anuência.";
    n.arquivo = "/home/eng/notas/nota 187452.pdf";
    n.desenho = "20240301-080000-ffee";
    // None of the three requirements sets noBanco, so paraJson writes exactly seven keys for each;
    // the test of that record fills it in by itself.
    Exigencia a;
    a.texto = "Apresentar CCIR.";
    a.categoria = CategoriaExig::CertidoesImovel;
    a.responsavel = Responsavel::Proprietario;
    a.peca = "Documentos do imóvel";
    a.solucao = "CCIR 2024 anexado.";
    a.oQueFazer = "Pedir o CCIR.";
    a.resolvida = true;
    Exigencia b;
    b.texto = "Juntar anuência do confrontante.";
    b.categoria = CategoriaExig::Anuencia;
    b.responsavel = Responsavel::Confrontante;
    b.peca = "Carta de anuência";
    // Leaves category, peca, solucao and oQueFazer at their defaults, so the round trip also
    // carries a sparse requirement. Only a is resolved, which is why the note counts two as
    // pending.
    Exigencia c;
    c.texto = "Informar o código do cartório.";
    c.responsavel = Responsavel::Cartorio;
    n.exigencias = {a, b, c};
    n.minuta = "Ao Oficial de Registro de Imóveis,\nem resposta à nota devolutiva...";
    return n;
}

// Through the bytes a store would write and read.
NotaDevolutiva idaEVolta(const NotaDevolutiva& n)
{
    // Going through text instead of passing the object along also exercises escapes, accents and
    // the way numbers are written.
    const QByteArray bytes = QJsonDocument(n.paraJson()).toJson();
    return NotaDevolutiva::deJson(QJsonDocument::fromJson(bytes).object());
}

TEST(RotulosDaNota, categoriasEResponsaveisForaDaFaixaNaoTemNome)
{
    // The position in the list is the value of the enumerator, and the JSON stores that same
    // number. Reordering the enum would therefore change the meaning of notes already saved.
    const char* categorias[] = {"Documento faltando",
                                "Divergência de área",
                                "Divergência de confrontante",
                                "Correção no memorial ou na planta",
                                "Anuência ou assinatura",
                                "CCIR, ITR e certidões",
                                "Retificação",
                                "Outra"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(nomeCategoria(CategoriaExig(i)), QString::fromUtf8(categorias[i])) << i;
    const char* responsaveis[] = {"Responsável técnico", "Proprietário", "Confrontante", "Cartório"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nomeResponsavel(Responsavel(i)), QString::fromUtf8(responsaveis[i])) << i;
    // 8 and 4 are the first values past each range and -1 the last one before it. They give an
    // empty name, not a neighbour's; the reply letter prints that empty name for an unknown
    // responsible.
    EXPECT_EQ(nomeCategoria(CategoriaExig(8)), QString());
    EXPECT_EQ(nomeCategoria(CategoriaExig(-1)), QString());
    EXPECT_EQ(nomeResponsavel(Responsavel(4)), QString());
    EXPECT_EQ(nomeResponsavel(Responsavel(-1)), QString());
}

TEST(JsonDaNota, escreveAsDezesseisChavesEAsSeteDeCadaExigencia)
{
    const QJsonObject o = notaCompleta().paraJson();
    // QJsonObject keeps its keys sorted, so this list is alphabetical whatever order paraJson
    // inserts them in.
    const QStringList chaves{"arquivo",    "cartorio", "cns", "comarca",   "dataNota",  "desenho",
                             "exigencias", "formato",  "id",  "imovel",    "matricula", "minuta",
                             "prenotacao", "texto",    "uf",  "vencimento"};
    EXPECT_EQ(o.keys(), chaves);
    EXPECT_EQ(o.value("formato"), "QuarvelZelvarDevolutiva");
    EXPECT_EQ(o.value("dataNota"), "2024-03-12");
    EXPECT_EQ(o.value("vencimento"), "2024-04-11");
    EXPECT_EQ(o.value("prenotacao"), "187.452");
    const QJsonObject primeira = o.value("exigencias").toArray().at(0).toObject();
    // The enums go out as numbers: 5 for CertidoesImovel and 1 for Proprietario. Comparing the
    // whole object also proves that no eighth key is written.
    EXPECT_EQ(primeira, (QJsonObject{{"texto", "Apresentar CCIR."},
                                     {"categoria", 5},
                                     {"responsavel", 1},
                                     {"peca", "Documentos do imóvel"},
                                     {"solucao", "CCIR 2024 anexado."},
                                     {"resolvida", true},
                                     {"oQueFazer", "Pedir o CCIR."}}));
    // The defaults are written too: every key, every time.
    EXPECT_EQ(Exigencia().paraJson(), (QJsonObject{{"texto", ""},
                                                   {"categoria", 7},
                                                   {"responsavel", 0},
                                                   {"peca", ""},
                                                   {"solucao", ""},
                                                   {"resolvida", false},
                                                   {"oQueFazer", ""}}));
}

TEST(JsonDaNota, aNotaVoltaIgualComDatasValidasOuNao)
{
    const NotaDevolutiva completa = notaCompleta();
    EXPECT_EQ(idaEVolta(completa), completa);

    // An invalid date is written as empty text, so it must come back invalid and not as some
    // default day.
    NotaDevolutiva semDatas = completa;
    semDatas.dataNota = QDate();
    semDatas.vencimento = QDate();
    const NotaDevolutiva lida = idaEVolta(semDatas);
    EXPECT_EQ(lida, semDatas);
    EXPECT_FALSE(lida.dataNota.isValid());
    // Shows that equality looks at the dates; without that, the round trips above could pass while
    // losing them.
    EXPECT_NE(lida, completa);
}

// What the collective bank was given of a requirement goes with it and
// comes back; a requirement never put writes no "noBanco", and one stored
// before the key existed, or with a record of another shape, reads as never
// put.
TEST(JsonDaExigencia, oQueFoiAoBancoVoltaEAntigaLeComoNuncaPosta)
{
    NotaDevolutiva n = notaCompleta();
    // The inner braces are the registry office, given as uf, comarca and cns. In the JSON these
    // three lie flat beside the other keys, with no object of their own.
    n.exigencias[0].noBanco = {
        "5d1e", "Apresentar CCIR [nº].", "CCIR anexado.", true, {"SP", "Itapetininga", "12.345-6"}, "c0ffee"};
    // A record with a key and nothing else still counts as put. Its null strings are read back as
    // empty ones, which QString treats as equal.
    n.exigencias[1].noBanco = {"77aa", QString(), QString(), false, {}, {}};
    EXPECT_EQ(idaEVolta(n), n);
    EXPECT_EQ(n.exigencias[0].paraJson().value("noBanco").toObject(), (QJsonObject{{"chave", "5d1e"},
                                                                                   {"texto", "Apresentar CCIR [nº]."},
                                                                                   {"solucao", "CCIR anexado."},
                                                                                   {"encerrada", true},
                                                                                   {"uf", "SP"},
                                                                                   {"comarca", "Itapetininga"},
                                                                                   {"cns", "12.345-6"},
                                                                                   {"decidida", "c0ffee"}}));
    // Changes one character deep inside the record, to show that comparing notes reaches the
    // nested registry office. Starting again from n before the next change leaves decidida as the
    // only difference there.
    NotaDevolutiva outra = n;
    outra.exigencias[0].noBanco.cartorio.cns = "12.345-7";
    EXPECT_NE(outra, n);
    outra = n;
    outra.exigencias[0].noBanco.decidida = "c0ffef";
    EXPECT_NE(outra, n);
    EXPECT_FALSE(n.exigencias[2].paraJson().contains("noBanco"));
    const struct
    {
        const char* caso;
        // Undefined marks the row in which the key is left out altogether.
        QJsonValue noBanco;
    } casos[] = {
        {"sem a chave", QJsonValue::Undefined},
        {"não é objeto", QJsonValue("5d1e")},
        {"chave que não é texto", QJsonObject{{"chave", 7}, {"texto", "Apresentar."}, {"encerrada", true}}},
        {"chave vazia", QJsonObject{{"chave", ""}, {"encerrada", true}}},
    };
    for (const auto& c : casos) {
        // Starts from a requirement whose record is good, so that only the replaced value can
        // explain the result.
        QJsonObject o = n.exigencias[0].paraJson();
        o.remove("noBanco");
        if (!c.noBanco.isUndefined())
            o.insert("noBanco", c.noBanco);
        // A record without a usable chave is dropped whole: the "texto" and "encerrada" sent along
        // with the numeric key do not survive by themselves.
        EXPECT_EQ(Exigencia::deJson(o).noBanco, ExigenciaNoBanco()) << c.caso;
    }
}

TEST(JsonDaNota, objetoVazioDaANotaPadraoQueSeEscreveComDatasVazias)
{
    const NotaDevolutiva n = NotaDevolutiva::deJson(QJsonObject());
    EXPECT_EQ(n, NotaDevolutiva());
    EXPECT_TRUE(n.id.isEmpty());
    EXPECT_FALSE(n.dataNota.isValid());
    EXPECT_FALSE(n.vencimento.isValid());
    EXPECT_TRUE(n.exigencias.empty());
    // Even the default note writes its keys: empty text for the dates and an empty array for the
    // requirements, not null and not a missing key.
    const QJsonObject o = n.paraJson();
    EXPECT_EQ(o.value("dataNota"), "");
    EXPECT_EQ(o.value("vencimento"), "");
    EXPECT_EQ(o.value("exigencias"), QJsonArray());
}

TEST(JsonDaNota, datasQueNaoSaoAnoMesDiaFicamInvalidas)
{
    // Only the exact form yyyy-MM-dd is accepted: no missing zero as in "2024-3-12", no time after
    // it, no space before it, and no number. "2024-02-30" has the right form but is not a day of
    // the calendar.
    const QJsonValue datas[] = {"2024-02-30",  "12/03/2024", "2024/03/12", "2024-3-12",     "2024-03-12T10:00",
                                " 2024-03-12", "",           20240312,     QJsonValue::Null};
    for (const QJsonValue& d : datas) {
        const NotaDevolutiva n = NotaDevolutiva::deJson({{"dataNota", d}, {"vencimento", d}});
        // A JSON document takes only an array or an object at its root, so the value is wrapped in
        // an array to be printed.
        EXPECT_FALSE(n.dataNota.isValid()) << QJsonDocument(QJsonArray{d}).toJson().constData();
        EXPECT_FALSE(n.vencimento.isValid());
    }
    // 2024 is a leap year, so the 29th is valid; together with the refused 30th it shows that the
    // real calendar is consulted.
    EXPECT_EQ(NotaDevolutiva::deJson({{"dataNota", "2024-02-29"}}).dataNota, QDate(2024, 2, 29));
}

TEST(JsonDaNota, textosDeOutroTipoFicamVaziosEChavesEstranhasSaoIgnoradas)
{
    // A value of another type is not converted: the number 12 does not become the text "12". An
    // unexpected "formato" does not stop the reading either, since "cartorio" still arrives. A
    // text in place of the list gives no requirements, not one.
    const QJsonObject o{{"formato", "outro"},     {"id", 12},
                        {"uf", QJsonValue::Null}, {"cns", QJsonArray{}},
                        {"texto", true},          {"minuta", QJsonObject{}},
                        {"desconhecida", "x"},    {"cartorio", "Tatuí"},
                        {"exigencias", "nenhuma"}};
    const NotaDevolutiva n = NotaDevolutiva::deJson(o);
    EXPECT_EQ(n.id, "");
    EXPECT_EQ(n.uf, "");
    EXPECT_EQ(n.cns, "");
    EXPECT_EQ(n.texto, "");
    EXPECT_EQ(n.minuta, "");
    EXPECT_EQ(n.cartorio, "Tatuí");
    EXPECT_TRUE(n.exigencias.empty());
}

TEST(JsonDaExigencia, categoriaEResponsavelSaoInteirosPresosNaFaixa)
{
    // The same value goes into both keys, whose ranges differ: 0 to 7 for the category and 0 to 3
    // for the responsible.
    struct Caso
    {
        QJsonValue valor;
        int categoria;
        int responsavel;
    };
    // Whole numbers out of range are clamped: 5 stays 5 as a category but becomes 3 as a
    // responsible, 9 becomes 7 and 3, and -1 becomes 0 in both. Whatever is not a whole number
    // that fits an int takes the defaults, 7 and 0.
    const Caso casos[] = {
        {3, 3, 3},     {0, 0, 0},
        {7, 7, 3},     {9, 7, 3},
        {5, 5, 3},     {-1, 0, 0},
        {-2, 0, 0},    {3.0, 3, 3},
        {2.5, 7, 0}, // not whole: the default
        {"3", 7, 0}, // a text is not a number
        {true, 7, 0},  {QJsonValue::Null, 7, 0},
        {1e10, 7, 0},                                 // beyond int: the default, not the clamp
        {-1e10, 7, 0}, {QJsonValue::Undefined, 7, 0}, // absent
    };
    for (const Caso& c : casos) {
        QJsonObject o{{"texto", "x"}};
        if (!c.valor.isUndefined()) {
            o.insert("categoria", c.valor);
            o.insert("responsavel", c.valor);
        }
        const Exigencia e = Exigencia::deJson(o);
        // The object itself serves as the failure message, so a failing row shows the exact input.
        const QByteArray caso = QJsonDocument(o).toJson(QJsonDocument::Compact);
        EXPECT_EQ(int(e.categoria), c.categoria) << caso.constData();
        EXPECT_EQ(int(e.responsavel), c.responsavel) << caso.constData();
    }
}

TEST(JsonDaExigencia, valoresDeOutroTipoDaoOPadrao)
{
    const Exigencia e = Exigencia::deJson({{"texto", 12},
                                           {"peca", QJsonValue::Null},
                                           {"solucao", QJsonArray{"a"}},
                                           {"oQueFazer", false},
                                           {"resolvida", "true"}});
    // Each key is present with a wrong type, and the result equals a requirement read from
    // nothing.
    EXPECT_EQ(e, Exigencia());
    // Neither 1 nor the text "true" resolves a requirement, so a doubtful value leaves it open and
    // still in the pending count.
    EXPECT_FALSE(Exigencia::deJson({{"resolvida", 1}}).resolvida);
    EXPECT_TRUE(Exigencia::deJson({{"resolvida", true}}).resolvida);
}

TEST(JsonDaNota, cadaElementoDaListaEhUmaExigencia)
{
    // An element that is not an object is not skipped: it becomes a default requirement in its own
    // place. Five elements give five requirements, and the good one stays at index 2.
    const QJsonArray lista{5, QJsonObject{}, QJsonObject{{"texto", "Juntar ITR"}}, "Apresentar CCIR", QJsonValue::Null};
    const NotaDevolutiva n = NotaDevolutiva::deJson({{"exigencias", lista}});
    // Stops the test here, because the lines below index the vector without checking its size.
    ASSERT_EQ(n.exigencias.size(), 5u);
    EXPECT_EQ(n.exigencias[0], Exigencia());
    EXPECT_EQ(n.exigencias[1], Exigencia());
    EXPECT_EQ(n.exigencias[2].texto, "Juntar ITR");
    EXPECT_EQ(n.exigencias[2].categoria, CategoriaExig::Outra);
    EXPECT_EQ(n.exigencias[3], Exigencia()); // a bare text is not an object
    EXPECT_EQ(n.exigencias[4], Exigencia());
}

TEST(PendenciasDaNota, contaAsExigenciasNaoResolvidas)
{
    EXPECT_EQ(NotaDevolutiva().pendentes(), 0);
    NotaDevolutiva n = notaCompleta(); // three, the first resolved
    EXPECT_EQ(n.pendentes(), 2);
    // The flags are changed straight on the list, so the count has to be taken from it at each
    // call and cannot be a number kept since reading.
    for (Exigencia& e : n.exigencias)
        e.resolvida = true;
    EXPECT_EQ(n.pendentes(), 0);
}

} // namespace

namespace {

// The menu counts open requirements straight from the stored JSON; it must
// count what the note read from the same JSON would say, whatever the file holds.
TEST(NotaDevolutivaPendentesDoJson, contaOQueANotaLidaContaria)
{
    // In the fourth case the false one and the empty object are open, giving 2. In the fifth the
    // four elements that are not objects count as open, giving 4. In the last, "true" as text and
    // 1 do not resolve, while a wrong "texto" does not undo a real true, giving 2.
    const char* casos[] = {
        R"({})",
        R"({"exigencias": "nenhuma"})",
        R"({"exigencias": []})",
        R"({"exigencias": [{"resolvida": true}, {"resolvida": false}, {}]})",
        R"({"exigencias": [1, "x", null, [], {"resolvida": true}]})",
        R"({"exigencias": [{"resolvida": "true"}, {"resolvida": 1}, {"resolvida": true, "texto": 3}]})",
    };
    const int esperados[] = {0, 0, 0, 2, 4, 2};
    int i = 0;
    for (const char* json : casos) {
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        EXPECT_EQ(NotaDevolutiva::pendentesDoJson(o), NotaDevolutiva::deJson(o).pendentes()) << json;
        // The fixed number keeps both counts from being wrong in the same way. i moves forward
        // here, so esperados must follow the order and length of casos.
        EXPECT_EQ(NotaDevolutiva::pendentesDoJson(o), esperados[i++]) << json;
    }
    const NotaDevolutiva n = notaCompleta();
    EXPECT_EQ(NotaDevolutiva::pendentesDoJson(n.paraJson()), n.pendentes());
}

// What a note needs before it is saved, field by field in the form's order:
// each bad value refused by its label, the first one winning.
TEST(ConferenciaDaNota, oCartorioUmaExigenciaECadaValorDigitadoNaOrdemDoFormulario)
{
    // Each row starts from a fresh complete note and receives its own change, so nothing leaks
    // from one row to the next.
    const auto com = [](const std::function<void(NotaDevolutiva&)>& mudar) {
        NotaDevolutiva n = notaCompleta();
        mudar(n);
        return n;
    };
    const struct
    {
        const char* oQue;
        NotaDevolutiva nota;
        // Holds the field, an index and the message; an empty one means the note is accepted. The
        // index is -1 unless one requirement is to blame. It counts from 0 and the message from 1:
        // the blank one added after the three of notaCompleta is index 3 and reads "Exigência 4".
        Recusa recusa;
    } casos[] = {
        {"completa", notaCompleta(), {}},
        {"opcionais vazios", com([](NotaDevolutiva& n) { n.cns = n.uf = n.prenotacao = n.matricula = "  "; }), {}},
        {"sem cartório nem texto",
         com([](NotaDevolutiva& n) {
             // A single space counts as empty. The requirements are cleared as well, yet the
             // refusal names the registry office, which comes earlier in the form.
             n.cartorio = " ";
             n.texto.clear();
             n.exigencias.clear();
         }),
         {"cartorio", -1, "Cartório: informe o cartório que emitiu a nota."}},
        {"CNS com letras",
         com([](NotaDevolutiva& n) { n.cns = "abc"; }),
         {"cns", -1, "CNS: o CNS do cartório tem 6 dígitos."}},
        {"CNS pontuado", com([](NotaDevolutiva& n) { n.cns = "02.547-8"; }), {}},
        {"UF que não existe",
         com([](NotaDevolutiva& n) { n.uf = "ZZ"; }),
         {"uf", -1, "UF: \"ZZ\" não é uma UF do Brasil."}},
        {"prenotação com letra",
         com([](NotaDevolutiva& n) { n.prenotacao = "12a45"; }),
         {"prenotacao", -1, "Prenotação: escreva só algarismos (\"12a45\" não é um número)."}},
        {"matrícula com letra",
         com([](NotaDevolutiva& n) { n.matricula = "x1"; }),
         {"matricula", -1, "Matrícula: escreva só algarismos (\"x1\" não é um número)."}},
        {"o primeiro campo do formulário vence",
         com([](NotaDevolutiva& n) {
             // Three things are wrong and the CNS wins, although the protocol number is changed
             // first here: the order is that of the form.
             n.prenotacao = "12a45";
             n.cns = "abc";
             n.exigencias.clear();
         }),
         {"cns", -1, "CNS: o CNS do cartório tem 6 dígitos."}},
        {"sem exigências",
         com([](NotaDevolutiva& n) { n.exigencias.clear(); }),
         {"exigencias", -1,
          "Exigências: a nota precisa de ao menos uma exigência — separe o texto, leia com IA ou adicione uma."}},
        {"exigência em branco",
         com([](NotaDevolutiva& n) { n.exigencias.push_back(Exigencia()); }),
         {"exigencias", 3, "Exigência 4: escreva o que o cartório exigiu, ou remova a linha."}},
    };
    for (const auto& c : casos) {
        // Compares the whole refusal, wording included, so a changed message has to be changed
        // here too.
        EXPECT_EQ(recusaDaNota(c.nota), c.recusa) << c.oQue;
        // The field by the key the note is stored under.
        if (!c.recusa.vazia()) {
            // paraJson writes the key even for a list that was cleared, so contains asks only
            // whether the name of the field is right.
            EXPECT_TRUE(c.nota.paraJson().contains(c.recusa.campo)) << c.oQue;
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
