#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "records/Textos.h"

// The vocabulary of the record cards: kinds of documents, the traffic light
// of a datum, the documents and cards themselves, the field dictionary, the
// evaluation of a card and the conversion between cards and the host's owner
// rows, neighbour segments and identification block. Each section names the
// source that implements it.
namespace Zelvar {

// ---- Kinds, colours, documents, cards and the field dictionary: records/Documentos.cpp ----

// Kinds of document; the value is also the index of the storage key.
enum class TipoDoc : int {
    Rg = 0,
    Cpf = 1,
    Cnh = 2,
    Matricula = 3, // deed certificate of the land registry office
    Car = 4,
    Itr = 5,
    Ccir = 6,
    Devolucao = 7,   // the registry office's return note
    Comprovante = 8, // proof of address
    Casamento = 9,
    Outro = 10,
};

// State of a datum. Of two states the worse is the greater value.
enum class Cor : int { Verde = 0, Amarelo = 1, Vermelho = 2 };

// Role of a record card.
enum class Papel : int { Imovel = 0, Detentor = 1, Confrontante = 2 };

QString nomeTipoDoc(TipoDoc tipo);
QString chaveTipoDoc(TipoDoc tipo);
// Trimmed and lower-cased before the lookup; an unknown key is Outro.
TipoDoc tipoDocDeChave(const QString& chave);
QString nomeCor(Cor cor);
Cor pior(Cor a, Cor b);

// One document of a record card.
struct Documento
{
    QString id;
    TipoDoc tipo = TipoDoc::Outro;
    bool conjuge = false; // the spouse's document: it feeds the spouse fields
    QString arquivo;
    // The name of the file the user gave, when arquivo is a copy stored under
    // another name (the document bank's); empty: arquivo's own name.
    QString nomeOriginal;
    // The fingerprint (impressaoDoConteudo) of the bytes arquivo held when
    // its door received them; empty when not known (typed, or recorded
    // before fingerprints were kept). The document is compared and its paid
    // reading found by it, without reading the file again.
    QString impressao;
    // The file's identity when its door read those bytes, so the card tells
    // the path now holding another file (renamed over, rewritten, gone)
    // without reading it. For a deed the wizard pointed at the bank's own
    // copy, that copy's identity as the bank left it. Unknown (existe false)
    // for a typed document, one the card's window pointed at the bank's
    // copy, and cards recorded before it was kept. Kept as "arquivoComo",
    // which readers before it skip.
    IdentidadeDeArquivo arquivoComo;
    QDate data;
    QMap<QString, QString> campos;               // field key -> value typed or read
    QSet<QString> duvidosos;                     // keys whose reading came back doubtful
    QString origem = QStringLiteral("digitado"); // "digitado", "leitura" or "banco"

    QJsonObject paraJson() const;
    static Documento deJson(const QJsonObject& o);
};

// The record card of the property, of one owner or of one neighbour.
struct Ficha
{
    Papel papel = Papel::Detentor;
    QString titulo;
    int indiceGeo = -1; // row of the host's owner table or segment; -1 for none
    std::vector<Documento> documentos;
    QMap<QString, QString> confirmados; // field key -> value the engineer confirmed
    QSet<QString> aceitos;              // confirmed values accepted as verified
    bool publico = false;               // a neighbour that is a public way: no personal documents
    // What the host's row, segment or block held when the card last met it,
    // by field key, in the host's form: a value the engineer accepted
    // against one the host still holds so waits for the send, while the host
    // holding another means the host was changed since (juntar).
    QMap<QString, QString> noQuarvel;
    // The values the engineer had accepted when the host came with others,
    // by field key: the card holds the host's value, never green until the
    // engineer confirms a value of that field again.
    QMap<QString, QString> alteradosNoQuarvel;
    // The card met a row of the host's table once and its person is in none
    // now: kept with its documents, never sent, until its person comes back.
    bool foraDaTabela = false;

    QJsonObject paraJson() const;
    static Ficha deJson(const QJsonObject& o);
};

// Every record card of one drawing.
struct FichasDoDesenho
{
    Ficha imovel;
    std::vector<Ficha> proprietarios;
    std::vector<Ficha> confrontantes;
};

// One field of a card role, with its label.
struct Dado
{
    QString chave;
    QString rotulo;
};

// The label of a field key; the key itself when it has none.
QString nomeDado(const QString& chave);
std::vector<Dado> dadosDoPapel(Papel papel);
// The field keys a document of that kind carries on a card of that role.
QList<QString> camposDoTipo(TipoDoc tipo, Papel papel);

// ---- The evaluation of a card: records/Avaliacao.cpp ----

// The only setting of the evaluation.
struct Regras
{
    int validadeMatriculaDias = 30; // days a deed certificate stays current
};

// The rules from the module settings, read again on every call.
Regras regras();

// The verdict on one field of a card.
struct AvaliacaoDado
{
    QString chave;
    QString rotulo;
    QString valor;
    Cor cor = Cor::Vermelho;
    QString motivo;
    QStringList fontes; // documents that gave a reading, each name once
    bool conta = true;  // false for an optional field
};

struct Avaliacao
{
    Cor cor = Cor::Verde;
    std::vector<AvaliacaoDado> dados; // in the order of dadosDaFicha
    int verdes = 0;
    int amarelos = 0;
    int vermelhos = 0;
    QStringList faltam; // missing document kinds, each kind named once, sorted
};

// The data a card asks for, in the order of dadosDoPapel, only those its
// holder can have: a public way (publico) only its name, which needs no
// document; a possession ("donoOuPosseiro" confirmed as "Posseiro") no deed
// number and no office; a company (the first holder's number, confirmed or
// else read, has 14 digits) a "CNPJ" and its "Representante legal", no
// identity, birth, parents, nationality, profession, marriage or spouse.
//
// avaliar asks of a datum only the documents that can exist for its holder
// (no deed for a possession, no personal document for a company, no
// marriage certificate for a single person): a typed value is yellow
// "digitado, sem documento → <kinds>" while one can back it, and green, the
// reason saying why, when none can. A company's card is yellow "falta o
// representante legal → contrato social ou identidade do representante"
// until the engineer names who signs for it. A marital status the
// documents disagree on names, after the divergence, the document that
// settles it: the spouse's death certificate for a widowhood, else the
// marriage certificate brought up to date; the deed's annotation for both.
std::vector<Dado> dadosDaFicha(const Ficha& ficha);

Avaliacao avaliar(const Ficha& ficha, const Regras& regras, const QDate& hoje);
Cor corDoConjunto(const std::vector<Ficha>& fichas, const Regras& regras, const QDate& hoje);

// ---- Cards from and to the host's tables: records/LinhasHost.cpp ----

// Cards built from what the host holds: every value becomes a confirmed one.
Ficha fichaDoDetentor(const QJsonObject& linha, int indice);
Ficha fichaDoConfrontante(const QJsonObject& trecho);
Ficha fichaDoBloco(const QJsonObject& bloco);
// The two-letter code of a state, from the code itself or the state's full
// name in any case or accent ("sc", "Santa Catarina"); empty for anything else.
QString siglaDaUf(const QString& valor);
// The comarca named by the block's "municipioComarca" ("Silvânia/GO",
// "Silvânia - GO", "Embu-Guaçu - SP"): the text before the first "/", then
// before the hyphen that brings the state (a blank beside it, or two letters
// after it at the end), trimmed; a hyphen inside the name stays.
QString comarcaDoBloco(const QJsonObject& bloco);

// What goes back to the host: green values only, as avaliar judges them
// under regras on hoje (the window passes the rules and the day it shows, so
// only what the engineer sees green is sent). detentorDaFicha keeps every
// key of the current row; an empty result of the other two means "write nothing".
QJsonObject detentorDaFicha(const Ficha& ficha, const QJsonObject& linhaAtual, const Regras& regras, const QDate& hoje);
QJsonObject confrontanteDaFicha(const Ficha& ficha, const Regras& regras, const QDate& hoje);
QJsonObject blocoDaFicha(const Ficha& ficha, const Regras& regras, const QDate& hoje);

} // namespace Zelvar
