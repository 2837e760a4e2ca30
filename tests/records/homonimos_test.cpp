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

const char* const kAna = "Ana Beatriz Ribeiro Costa";

// An owner row: the holder's name, then optionally CPF and RG.
QJsonObject dono(const char* nome, const char* cpf = "", const char* rg = "")
{
    QJsonObject titular{{"nome", QString::fromUtf8(nome)}};
    if (*cpf)
        titular.insert("cpf", cpf);
    if (*rg)
        titular.insert("rg", rg);
    return {{"titular", titular}};
}

// A segment row: its number, the holder's name, then optionally CPF and deed.
QJsonObject trecho(int indice, const char* nome, const char* cpf = "", const char* matricula = "")
{
    QJsonObject t{{"indice", indice}, {"nome", QString::fromUtf8(nome)}};
    if (*cpf)
        t.insert("cpf", cpf);
    if (*matricula)
        t.insert("imovelNumero", matricula);
    return t;
}

std::vector<Ficha>& lista(FichasDoDesenho& f, Papel papel)
{
    return papel == Papel::Detentor ? f.proprietarios : f.confrontantes;
}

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
    DesenhoSimulado desenho;
    definir(desenho, papel, antes);
    FichasDoDesenho f = fichasAtualizadas(&desenho);
    for (size_t i = 0; i < lista(f, papel).size() && i < size_t(ids.size()); ++i) {
        Ficha& ficha = lista(f, papel)[i];
        if (ids[qsizetype(i)] == QLatin1String("=")) {
            ficha.aceitos.insert("nome");
            continue;
        }
        for (const QString& id : ids[qsizetype(i)].split(',', Qt::SkipEmptyParts)) {
            Documento d = doc(TipoDoc::Cnh, {{"nome", ficha.titulo}});
            d.id = id;
            ficha.documentos.push_back(d);
        }
    }
    gravarFichas(&desenho, f);
    gravarFichas(&desenho, fichasAtualizadas(&desenho)); // reopened once before the edit

    definir(desenho, papel, depois);
    FichasDoDesenho editadas = fichasAtualizadas(&desenho);
    gravarFichas(&desenho, editadas);
    EXPECT_TRUE(mesmasFichas(fichasAtualizadas(&desenho), editadas)) << "reaberto de novo, nada muda";
    QStringList fica;
    for (const Ficha& ficha : lista(editadas, papel)) {
        QStringList docs;
        for (const Documento& d : ficha.documentos)
            docs << d.id;
        fica << QStringLiteral("%1@%2:%3%4%5")
                    .arg(ficha.titulo)
                    .arg(ficha.indiceGeo)
                    .arg(docs.join(","), ficha.aceitos.isEmpty() ? QString() : QStringLiteral(" aceito"),
                         ficha.foraDaTabela ? QStringLiteral(" fora") : QString());
    }
    return fica;
}

struct Edicao
{
    const char* protege;
    QJsonArray antes;
    QStringList ids;
    QJsonArray depois;
    QStringList fica;
};

void conferir(Papel papel, const std::vector<Edicao>& edicoes)
{
    for (const Edicao& e : edicoes) {
        SCOPED_TRACE(e.protege);
        EXPECT_EQ(depoisDaEdicao(papel, e.antes, e.ids, e.depois), e.fica);
    }
}

} // namespace

TEST(DoisDoMesmoNome, cadaProprietarioSoComOQueEhSeu)
{
    const QJsonObject jose = dono("José Lima", "111.444.777-35");
    const QJsonObject ana = dono(kAna, "529.982.247-25", "1.111.111");
    const QJsonObject carlos = dono("Carlos Dias", "222.333.444-05");
    const QJsonObject outraAna = dono(kAna, "", "2.222.222");
    const QJsonObject anaSoONome = dono(kAna);
    const QString a = QString::fromUtf8(kAna);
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

TEST(DoisDoMesmoNome, cadaConfrontanteSoComOQueEhSeu)
{
    const char* const raimundo = "Raimundo Nonato Ferreira";
    const char* const sebastiao = "Sebastião Prado";
    const QString r = QString::fromUtf8(raimundo);
    const QString s = QString::fromUtf8(sebastiao);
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
             });
}

} // namespace ZELVAR_ARQUIVO
} // namespace
