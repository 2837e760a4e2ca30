// Two people of one name in the host's tables are two people: a card, its
// documents and its values reach a row only on evidence, never by the name.

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "DesenhoSimulado.h"
#include "records/FichasDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The one name that owner cases give to two or three rows at once, so that a number, another
// column or the row's place has to tell them apart.
const char* const kAna = "Ana Beatriz Ribeiro Costa";

// An owner row: the holder's name, then optionally CPF and RG.
QJsonObject dono(const char* nome, const char* cpf = "", const char* rg = "")
{
    // Names go through fromUtf8 because they carry accents, as in "José Lima"; the CPF and RG
    // texts are plain ASCII and go in as they are.
    QJsonObject titular{{"nome", QString::fromUtf8(nome)}};
    // An empty argument leaves the key out instead of storing an empty string, so the row reads as
    // one whose column was not filled in. The test looks at the first character, so the pointer
    // must not be null; the "" defaults keep to that.
    if (*cpf)
        titular.insert("cpf", cpf);
    if (*rg)
        titular.insert("rg", rg);
    // The holder's own data is nested under "titular". The columns that dona adds belong to the
    // row and sit beside that object, not inside it.
    return {{"titular", titular}};
}

// An owner row known by more than the name: marital status, share and
// address, and optionally a CPF.
QJsonObject dona(const char* nome, const char* estadoCivil, double percentual, const char* endereco,
                 const char* cpf = "")
{
    // No RG is passed on, so a row built here is told from its homonyms by its CPF, if it has one,
    // or by the three columns below.
    QJsonObject linha = dono(nome, cpf);
    // These three columns stand in for missing numbers: "casada", 60 and "Rua das Flores, 10"
    // against "solteira", 40 and "Rua do Sol, 5" give a pairing something to weigh when the names
    // are equal.
    linha.insert("estadoCivil", estadoCivil);
    linha.insert("percentual", percentual);
    linha.insert("endereco", QString::fromUtf8(endereco));
    return linha;
}

// A segment row: its number, the holder's name, then optionally CPF and deed.
QJsonObject trecho(int indice, const char* nome, const char* cpf = "", const char* matricula = "")
{
    // A segment carries its own number, and the expected "title@row" uses it rather than the
    // position in the array. With segment 0 deleted, trecho(1, ...) comes first in the table and
    // is still expected as "@1". Name and CPF lie at the top level here, with no "titular" around
    // them.
    QJsonObject t{{"indice", indice}, {"nome", QString::fromUtf8(nome)}};
    if (*cpf)
        t.insert("cpf", cpf);
    // Without a deed the key is absent, not empty. The cases write one deed both as "8.910" and as
    // "8910" and expect the two to be taken for the same.
    if (*matricula)
        t.insert("imovelNumero", matricula);
    return t;
}

// Returns a reference into f, so that a caller can change the cards in place before saving them; f
// must outlive it. Any role other than Detentor gives the neighbours' list.
std::vector<Ficha>& lista(FichasDoDesenho& f, Papel papel)
{
    return papel == Papel::Detentor ? f.proprietarios : f.confrontantes;
}

// Chooses the table by the same test on papel as lista does for the cards. The two must stay in
// step, or a case would edit one table and read the cards of the other.
void definir(DesenhoSimulado& desenho, Papel papel, const QJsonArray& linhas)
{
    if (papel == Papel::Detentor)
        desenho.definirProprietarios(linhas);
    else
        desenho.definirConfrontantes(linhas);
}

// The host's table as antes, its cards stored as the window stores them,
// each given the documents of ids (ids[i] for row i, "," between them; "="
// for none and the engineer's word on the host's name instead); then the
// table edited to depois. Each card as "title@row:documents", " aceito"
// when the engineer's word stayed, " fora" when detached.
QStringList depoisDaEdicao(Papel papel, const QJsonArray& antes, const QStringList& ids, const QJsonArray& depois)
{
    // One drawing serves the whole sequence: it holds the stored cards while its table is
    // replaced, so what reaches the edited rows can come only from what was saved.
    DesenhoSimulado desenho;
    definir(desenho, papel, antes);
    FichasDoDesenho f = fichasAtualizadas(&desenho);
    // Card i is taken to be the card of row i, which holds because the table is fresh and no card
    // has been detached yet. The loop ends with the shorter list, so a row beyond ids would keep a
    // card without documents.
    for (size_t i = 0; i < lista(f, papel).size() && i < size_t(ids.size()); ++i) {
        Ficha& ficha = lista(f, papel)[i];
        // An accepted value gives the card something of its own without any document. That matters
        // once its row is deleted: such a card stays in the list as detached, while one marked ""
        // that owns nothing is dropped.
        if (ids[qsizetype(i)] == QLatin1String("=")) {
            ficha.aceitos.insert("nome");
            continue;
        }
        // Skipping empty parts makes "" mean no document rather than one document with an empty
        // id. "seb,s0" gives two documents, and one id may be given to several cards to stand for
        // the same document held twice.
        for (const QString& id : ids[qsizetype(i)].split(',', Qt::SkipEmptyParts)) {
            // The document bears the card's own title as its name, so it never disagrees with the
            // card that holds it; the id is what the result traces after the edit.
            Documento d = doc(TipoDoc::Cnh, {{"nome", ficha.titulo}});
            d.id = id;
            ficha.documentos.push_back(d);
        }
    }
    // Saved while the old table is still in place, so that the cards are stored with the rows they
    // belong to. Saving after the edit would leave nothing by which to recognise the old rows.
    gravarFichas(&desenho, f);
    gravarFichas(&desenho, fichasAtualizadas(&desenho)); // reopened once before the edit

    // Only the table changes here. The pairing of stored cards with the new rows happens in the
    // fichasAtualizadas call that follows.
    definir(desenho, papel, depois);
    FichasDoDesenho editadas = fichasAtualizadas(&desenho);
    gravarFichas(&desenho, editadas);
    // The pairing must settle in one pass: once saved, the same table has to give the same cards
    // again, detached ones included. It is an EXPECT, so a failure here still lets the list below
    // be built and compared.
    EXPECT_TRUE(mesmasFichas(fichasAtualizadas(&desenho), editadas)) << "reaberto de novo, nada muda";
    QStringList fica;
    // The order of the cards is part of the result, since the caller compares whole lists: cards
    // with a row come in table order and the detached ones after them.
    for (const Ficha& ficha : lista(editadas, papel)) {
        QStringList docs;
        for (const Documento& d : ficha.documentos)
            docs << d.id;
        // A card on row 1 with one document reads "José Lima@1:jose"; a detached one has row -1
        // and reads "Pedro Reis@-1: aceito fora" when it holds an accepted value and no document.
        fica << QStringLiteral("%1@%2:%3%4%5")
                    .arg(ficha.titulo)
                    .arg(ficha.indiceGeo)
                    .arg(docs.join(","), ficha.aceitos.isEmpty() ? QString() : QStringLiteral(" aceito"),
                         ficha.foraDaTabela ? QStringLiteral(" fora") : QString());
    }
    return fica;
}

// One table edit and the cards expected after it. ids runs parallel to antes, one entry per row,
// whereas fica follows the cards after the edit and can be longer than depois when a card is left
// without a row.
struct Edicao
{
    const char* protege;
    QJsonArray antes;
    QStringList ids;
    QJsonArray depois;
    QStringList fica;
};

// Each case goes through depoisDaEdicao with a drawing of its own, so no card passes from one case
// to the next and their order does not matter.
void conferir(Papel papel, const std::vector<Edicao>& edicoes)
{
    for (const Edicao& e : edicoes) {
        // The trace puts the case's description into every failure, including the one raised
        // inside depoisDaEdicao, which could not otherwise be told from that of another case.
        SCOPED_TRACE(e.protege);
        EXPECT_EQ(depoisDaEdicao(papel, e.antes, e.ids, e.depois), e.fica);
    }
}

} // namespace

// Numbers come first: a card goes where its CPF, CNPJ or RG went, whatever the row. A row with
// only the name gets back the card it had, and a newcomer gets an empty one. With the Ana of the
// CPF deleted, the other moves from row 3 to row 2 and takes "ana2" along, while "ana" goes to -1
// instead of passing to the remaining homonym.
TEST(DoisDoMesmoNome, cadaProprietarioSoComOQueEhSeu)
{
    // Three degrees of evidence for one name follow: ana has a CPF and an RG, outraAna only an RG,
    // and anaSoONome nothing but the name.
    const QJsonObject jose = dono("José Lima", "111.444.777-35");
    const QJsonObject ana = dono(kAna, "529.982.247-25", "1.111.111");
    const QJsonObject carlos = dono("Carlos Dias", "222.333.444-05");
    // Having no CPF, this row can be told from ana by the RG alone: 2.222.222 against 1.111.111.
    const QJsonObject outraAna = dono(kAna, "", "2.222.222");
    // This row neither confirms nor contradicts anything beyond the name, so a pairing that
    // trusted names would hand it the first Ana's documents.
    const QJsonObject anaSoONome = dono(kAna);
    const QString a = QString::fromUtf8(kAna);
    // Two cases go beyond swapped rows. The company matches because 11.222.333/0001-81 and
    // 11222333000181 are the same digits, and its card takes the new name as title. Where two rows
    // have only the name and Carlos is written over the first, place decides: row 2 keeps "ana2",
    // and "ana" is detached rather than moved down.
    conferir(Papel::Detentor, {
                                  {"a homônima chega, sem CPF e com outro RG",
                                   {jose, ana, carlos},
                                   {"jose", "ana", "carlos"},
                                   {jose, ana, carlos, outraAna},
                                   {"José Lima@0:jose", a + "@1:ana", "Carlos Dias@2:carlos", a + "@3:"}},
                                  {"a homônima chega só com o nome",
                                   {jose, ana, carlos},
                                   {"jose", "ana", "carlos"},
                                   {jose, ana, carlos, anaSoONome},
                                   {"José Lima@0:jose", a + "@1:ana", "Carlos Dias@2:carlos", a + "@3:"}},
                                  {"a homônima chega acima dela",
                                   {jose, ana, carlos},
                                   {"jose", "ana", "carlos"},
                                   {jose, anaSoONome, ana, carlos},
                                   {"José Lima@0:jose", a + "@1:", a + "@2:ana", "Carlos Dias@3:carlos"}},
                                  {"a Ana do CPF apagada, a outra com seu RG",
                                   {jose, ana, carlos, outraAna},
                                   {"jose", "ana", "carlos", "ana2"},
                                   {jose, carlos, outraAna},
                                   {"José Lima@0:jose", "Carlos Dias@1:carlos", a + "@2:ana2", a + "@-1:ana fora"}},
                                  {"a Ana do CPF apagada, a outra só com o nome: a ficha dela segue sua linha",
                                   {jose, ana, carlos, anaSoONome},
                                   {"jose", "ana", "carlos", "ana2"},
                                   {jose, carlos, anaSoONome},
                                   {"José Lima@0:jose", "Carlos Dias@1:carlos", a + "@2:ana2", a + "@-1:ana fora"}},
                                  {"a Ana do CPF apagada, a outra só com o nome sobe para a linha dela",
                                   {jose, ana, anaSoONome},
                                   {"jose", "ana", "ana2"},
                                   {jose, anaSoONome},
                                   {"José Lima@0:jose", a + "@1:ana2", a + "@-1:ana fora"}},
                                  {"duas só com o nome, a outra linha dada a outro: cada ficha na linha que tinha",
                                   {jose, anaSoONome, anaSoONome},
                                   {"jose", "ana", "ana2"},
                                   {jose, carlos, anaSoONome},
                                   {"José Lima@0:jose", "Carlos Dias@1:", a + "@2:ana2", a + "@-1:ana fora"}},
                                  {"as duas Anas trocadas",
                                   {jose, ana, outraAna},
                                   {"jose", "ana", "ana2"},
                                   {jose, outraAna, ana},
                                   {"José Lima@0:jose", a + "@1:ana2", a + "@2:ana"}},
                                  {"a sem CPF posta acima da outra",
                                   {jose, ana, carlos, anaSoONome},
                                   {"jose", "ana", "carlos", "ana2"},
                                   {jose, anaSoONome, ana, carlos},
                                   {"José Lima@0:jose", a + "@1:ana2", a + "@2:ana", "Carlos Dias@3:carlos"}},
                                  {"a empresa movida e renomeada segue pelo CNPJ",
                                   {jose, dono("Agro Lima Ltda", "11.222.333/0001-81")},
                                   {"jose", "agro"},
                                   {dono("Agropecuária Lima Ltda", "11222333000181"), jose},
                                   {"Agropecuária Lima Ltda@0:agro", "José Lima@1:jose"}},
                                  {"quem saiu guarda o valor que o engenheiro conferiu",
                                   {jose, dono("Pedro Reis")},
                                   {"jose", "="},
                                   {jose},
                                   {"José Lima@0:jose", "Pedro Reis@-1: aceito fora"}},
                              });
}

// The host's rows inserted, deleted and moved while two or three people of
// one name hold rows: each card follows its row, never the row number nor
// the first row of its name.
TEST(DoisDoMesmoNome, cadaFichaSegueSuaLinhaPelaTabela)
{
    const QJsonObject jose = dono("José Lima", "111.444.777-35");
    const QJsonObject pedro = dono("Pedro Reis");
    // These two rows have no number, yet differ in marital status, share and address, so a swap or
    // an insertion above them can be followed through the columns alone.
    const QJsonObject casada = dona(kAna, "casada", 60, "Rua das Flores, 10");
    const QJsonObject solteira = dona(kAna, "solteira", 40, "Rua do Sol, 5");
    // Equal to casada in every other column, so that the CPF is the one thing added. The solteira
    // beside it has no CPF, and deleting either must not hand its documents to the other.
    const QJsonObject casadaComCpf = dona(kAna, "casada", 60, "Rua das Flores, 10", "529.982.247-25");
    const QJsonObject comRg = dono(kAna, "", "2.222.222");
    const QJsonObject soONome = dono(kAna);
    const QString a = QString::fromUtf8(kAna);
    // Likeness and order settle the harder cases. The merged row "casada", 40, "Rua do Sol, 5"
    // shares two columns with solteira and one with casada, so "solteira" stays and "casada" is
    // detached. A row whose address went from 10 to 12 keeps its card while it stays after José,
    // even with a homonym arriving above it. Once it has also moved from before José to after him,
    // below a homonym, neither row gets the card.
    conferir(
        Papel::Detentor,
        {
            {"uma linha inserida acima das duas",
             {casada, solteira},
             {"casada", "solteira"},
             {pedro, casada, solteira},
             {"Pedro Reis@0:", a + "@1:casada", a + "@2:solteira"}},
            {"a do CPF apagada: a outra fica com a sua",
             {jose, casadaComCpf, solteira},
             {"jose", "casada", "solteira"},
             {jose, solteira},
             {"José Lima@0:jose", a + "@1:solteira", a + "@-1:casada fora"}},
            {"a sem CPF apagada: a do CPF fica com a sua",
             {jose, casadaComCpf, solteira},
             {"jose", "casada", "solteira"},
             {jose, casadaComCpf},
             {"José Lima@0:jose", a + "@1:casada", a + "@-1:solteira fora"}},
            {"as duas trocadas de lugar",
             {casada, solteira, jose},
             {"casada", "solteira", "jose"},
             {solteira, casada, jose},
             {a + "@0:solteira", a + "@1:casada", "José Lima@2:jose"}},
            {"três do mesmo nome, uma acima e a do RG movida para o fim",
             {casadaComCpf, comRg, soONome},
             {"cpf", "rg", "so"},
             {pedro, casadaComCpf, soONome, comRg},
             {"Pedro Reis@0:", a + "@1:cpf", a + "@2:so", a + "@3:rg"}},
            {"três do mesmo nome, a do meio apagada",
             {casadaComCpf, comRg, soONome},
             {"cpf", "rg", "so"},
             {casadaComCpf, soONome},
             {a + "@0:cpf", a + "@1:so", a + "@-1:rg fora"}},
            {"duas só com o nome, uma linha inserida entre elas",
             {soONome, soONome},
             {"a1", "a2"},
             {soONome, pedro, soONome},
             {a + "@0:a1", "Pedro Reis@1:", a + "@2:a2"}},
            {"uma igual a ela chega abaixo: ela fica na sua",
             {jose, soONome},
             {"jose", "ana"},
             {jose, soONome, soONome},
             {"José Lima@0:jose", a + "@1:ana", a + "@2:"}},
            {"uma homônima chega acima, a dela mudada no lugar",
             {jose, casada},
             {"jose", "ana"},
             {jose, solteira, dona(kAna, "casada", 60, "Rua das Flores, 12")},
             {"José Lima@0:jose", a + "@1:", a + "@2:ana"}},
            {"uma homônima chega abaixo, a dela mudada no lugar",
             {jose, casada},
             {"jose", "ana"},
             {jose, dona(kAna, "casada", 60, "Rua das Flores, 12"), solteira},
             {"José Lima@0:jose", a + "@1:ana", a + "@2:"}},
            {"o CPF dela escrito no lugar, uma homônima chega abaixo",
             {jose, casada},
             {"jose", "ana"},
             {jose, dona(kAna, "casada", 60, "Rua das Flores, 10", "529.982.247-25"), soONome},
             {"José Lima@0:jose", a + "@1:ana", a + "@2:"}},
            {"as duas com CPF trocadas e mudadas: cada uma pelo seu CPF",
             {casadaComCpf, dona(kAna, "solteira", 40, "Rua do Sol, 5", "390.533.447-05")},
             {"casada", "solteira"},
             {dona(kAna, "solteira", 40, "Rua do Sol, 7", "390.533.447-05"),
              dona(kAna, "casada", 60, "Rua das Flores, 12", "529.982.247-25")},
             {a + "@0:solteira", a + "@1:casada"}},
            {"a dela mudada e movida para baixo de uma homônima: nenhuma das duas pelo nome",
             {casada, jose},
             {"ana", "jose"},
             {jose, solteira, dona(kAna, "casada", 60, "Rua das Flores, 12")},
             {"José Lima@0:jose", a + "@1:", a + "@2:", a + "@-1:ana fora"}},
            {"duas homônimas no lugar de uma mudada: a mais parecida fica, a outra sai com o seu",
             {jose, casada, solteira, pedro},
             {"jose", "casada", "solteira", "pedro"},
             {jose, dona(kAna, "casada", 40, "Rua do Sol, 5"), pedro},
             {"José Lima@0:jose", a + "@1:solteira", "Pedro Reis@2:pedro", a + "@-1:casada fora"}},
            {"quem saiu sem nada seu não fica na lista", {jose, pedro}, {"jose", ""}, {jose}, {"José Lima@0:jose"}},
        });
}

// A name corrected in the host where the row stands, every other column as
// it was, is the same row; a name replaced, or corrected while the row
// changed more, is not.
TEST(DoisDoMesmoNome, nomeCorrigidoNoLugarFicaComAFicha)
{
    const QJsonObject jose = dono("José Lima", "111.444.777-35");
    const QJsonObject pedro = dono("Pedro Reis");
    // The typo drops two letters, "Btriz" for "Beatriz". certa repeats the other three columns
    // exactly, so the name is the sole difference between the two rows.
    const QJsonObject errada = dona("Ana Btriz Ribeiro Costa", "casada", 60, "Rua das Flores, 10");
    const QJsonObject certa = dona(kAna, "casada", 60, "Rua das Flores, 10");
    const QString a = QString::fromUtf8(kAna);
    // "In place" is judged against the rows around, not by row number: with Pedro inserted on top,
    // the corrected row goes from 1 to 2 but still follows José and keeps "ana". Changing the
    // share from 60 to 50 along with the name breaks the link, and so does moving from before José
    // to after him. A card detached this way keeps the misspelt title it had.
    conferir(Papel::Detentor, {
                                  {"só com o nome, corrigido no lugar",
                                   {jose, dono("Ana Btriz Ribeiro Costa"), pedro},
                                   {"jose", "ana", "pedro"},
                                   {jose, dono(kAna), pedro},
                                   {"José Lima@0:jose", a + "@1:ana", "Pedro Reis@2:pedro"}},
                                  {"corrigido com uma linha inserida acima",
                                   {jose, errada},
                                   {"jose", "ana"},
                                   {pedro, jose, certa},
                                   {"Pedro Reis@0:", "José Lima@1:jose", a + "@2:ana"}},
                                  {"corrigido com uma linha inserida logo depois",
                                   {jose, errada},
                                   {"jose", "ana"},
                                   {jose, certa, pedro},
                                   {"José Lima@0:jose", a + "@1:ana", "Pedro Reis@2:"}},
                                  {"corrigido numa das duas homônimas",
                                   {dono("Ana Btriz Ribeiro Costa"), dono("Ana Btriz Ribeiro Costa")},
                                   {"a1", "a2"},
                                   {dono(kAna), dono("Ana Btriz Ribeiro Costa")},
                                   {a + "@0:a1", "Ana Btriz Ribeiro Costa@1:a2"}},
                                  {"corrigido e a participação mudada: outra linha",
                                   {jose, errada},
                                   {"jose", "ana"},
                                   {jose, dona(kAna, "casada", 50, "Rua das Flores, 10")},
                                   {"José Lima@0:jose", a + "@1:", "Ana Btriz Ribeiro Costa@-1:ana fora"}},
                                  {"outra pessoa escrita no lugar",
                                   {jose, dono("Ana Souza"), pedro},
                                   {"jose", "ana", "pedro"},
                                   {jose, dono("Rosa Lima"), pedro},
                                   {"José Lima@0:jose", "Rosa Lima@1:", "Pedro Reis@2:pedro", "Ana Souza@-1:ana fora"}},
                                  {"corrigido e movido: outra linha",
                                   {dono("Ana Btriz Ribeiro Costa"), jose},
                                   {"ana", "jose"},
                                   {jose, dono(kAna)},
                                   {"José Lima@0:jose", a + "@1:", "Ana Btriz Ribeiro Costa@-1:ana fora"}},
                              });
}

// A card that never met a row (made in the window before the host had its
// person) meets a row by its name only when no other row holds that name.
TEST(DoisDoMesmoNome, fichaSemLinhaNaoEscolheUmaDasHomonimas)
{
    // The same card meets two tables that differ in one row, so the second Ana is the only thing
    // that can change the outcome.
    for (const bool duas : {false, true}) {
        SCOPED_TRACE(duas ? "duas linhas do nome" : "uma linha do nome");
        DesenhoSimulado desenho;
        QJsonArray linhas{dono("José Lima", "111.444.777-35"), dono(kAna)};
        if (duas)
            linhas.append(dono(kAna));
        desenho.definirProprietarios(linhas);
        // Nothing has been saved in this drawing yet. The new card is added to what lerFichas
        // gives, and meeting the rows is left to the fichasAtualizadas call after the save.
        FichasDoDesenho f = lerFichas(&desenho);
        // The card is given no row. Its name stands both as the title and as a confirmed value,
        // and its RG is known only from the document; as no row here has an RG, the number can't
        // help to choose between them.
        Ficha nova;
        nova.titulo = QString::fromUtf8(kAna);
        nova.confirmados.insert("nome", nova.titulo);
        Documento rg = doc(TipoDoc::Rg, {{"nome", nova.titulo}, {"rg", "1.111.111"}});
        rg.id = "rg-ana";
        nova.documentos.push_back(rg);
        f.proprietarios.push_back(nova);
        gravarFichas(&desenho, f);

        // Each card becomes "row:document", with the first document's id, or nothing after the
        // colon when it has none; the emptiness test has to come before the index.
        QStringList onde;
        for (const Ficha& ficha : fichasAtualizadas(&desenho).proprietarios)
            onde << QStringLiteral("%1:%2%3")
                        .arg(ficha.indiceGeo)
                        .arg(ficha.documentos.empty() ? QString() : ficha.documentos[0].id,
                             ficha.foraDaTabela ? QStringLiteral(" fora") : QString());
        // With one Ana the card takes row 1. With two, both rows get empty cards and the new one
        // stays at -1 with its RG. It is not marked " fora": that mark is for a card that lost its
        // row, and this one never had any.
        EXPECT_EQ(onde, duas ? QStringList({"0:", "1:", "2:", "-1:rg-ana"}) : QStringList({"0:", "1:rg-ana"}));
    }
}

// Here one person may hold several segments, so a card's documents can rightly appear on more than
// one row, provided a CPF or a deed links them. A homonym with neither, or with another deed, gets
// nothing.
TEST(DoisDoMesmoNome, cadaConfrontanteSoComOQueEhSeu)
{
    const char* const raimundo = "Raimundo Nonato Ferreira";
    const char* const sebastiao = "Sebastião Prado";
    const QString r = QString::fromUtf8(raimundo);
    const QString s = QString::fromUtf8(sebastiao);
    // Segment 2 gets "raimundo" since its deed "8910" is the "8.910" of segment 0. When Sebastião
    // loses one of two segments, his documents join on the one left: "seb,s0" and "seb" become
    // "seb,s0", with the shared one kept once. In the last case a segment is put in front of two
    // Raimundos known by name alone, and "r1" and "r2" each move down by one instead of staying
    // with the old segment numbers.
    conferir(Papel::Confrontante,
             {
                 {"o homônimo chega noutro trecho, sem CPF",
                  {trecho(0, raimundo, "111.444.777-35", "8.910"), trecho(1, "Bento Alves")},
                  {"raimundo", "bento"},
                  {trecho(0, raimundo, "111.444.777-35", "8.910"), trecho(1, "Bento Alves"), trecho(2, raimundo)},
                  {r + "@0:raimundo", "Bento Alves@1:bento", r + "@2:"}},
                 {"ele mesmo noutro trecho, na mesma matrícula",
                  {trecho(0, raimundo, "111.444.777-35", "8.910"), trecho(1, "Bento Alves")},
                  {"raimundo", "bento"},
                  {trecho(0, raimundo, "111.444.777-35", "8.910"), trecho(1, "Bento Alves"),
                   trecho(2, raimundo, "", "8910")},
                  {r + "@0:raimundo", "Bento Alves@1:bento", r + "@2:raimundo"}},
                 {"o homônimo noutra matrícula",
                  {trecho(0, raimundo, "", "8.910")},
                  {"raimundo"},
                  {trecho(0, raimundo, "", "8.910"), trecho(1, raimundo, "", "999")},
                  {r + "@0:raimundo", r + "@1:"}},
                 {"o primeiro apagado: o homônimo não herda",
                  {trecho(0, raimundo, "111.444.777-35"), trecho(1, raimundo, "", "999")},
                  {"raimundo", "outro"},
                  {trecho(1, raimundo, "", "999")},
                  {r + "@1:outro", r + "@-1:raimundo fora"}},
                 {"um trecho dele dado a outro: a ficha fica com o outro trecho dele",
                  {trecho(0, sebastiao, "390.533.447-05"), trecho(1, sebastiao, "390.533.447-05"), trecho(2, "Rosa")},
                  {"seb,s0", "seb", "rosa"},
                  {trecho(0, "Maria Alves"), trecho(1, sebastiao, "390.533.447-05"), trecho(2, "Rosa")},
                  {"Maria Alves@0:", s + "@1:seb,s0", "Rosa@2:rosa"}},
                 {"um trecho dele apagado",
                  {trecho(0, sebastiao, "", "12.345"), trecho(1, sebastiao, "", "12.345")},
                  {"seb", "seb,s1"},
                  {trecho(0, sebastiao, "", "12.345")},
                  {s + "@0:seb,s1"}},
                 {"dois homônimos só com o nome, um trecho novo no começo",
                  {trecho(0, raimundo), trecho(1, raimundo), trecho(2, "Bento Alves")},
                  {"r1", "r2", "bento"},
                  {trecho(0, "Rosa Prado"), trecho(1, raimundo), trecho(2, raimundo), trecho(3, "Bento Alves")},
                  {"Rosa Prado@0:", r + "@1:r1", r + "@2:r2", "Bento Alves@3:bento"}},
             });
}

} // namespace ZELVAR_ARQUIVO
} // namespace
