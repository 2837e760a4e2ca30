/*
 * Holds the fixed vocabulary of the record cards (storage keys, labels, the fields of each role
 * and of each kind of document) and converts documents and cards to JSON and back. A card's
 * conversion nests that of its documents, and both go through the same private helpers for maps
 * and sets. Kinds are stored by text key and roles by number, so changing a key or the numbering
 * of Papel changes how stored cards are read. The functions share only constant tables, so they
 * need no order of calls.
 */
#include "records/Documentos.h"
#include "records/DocumentosInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Zelvar {

namespace {

// Storage keys of the kinds, in value order.
constexpr const char* kChaves[] = {"rg",   "cpf",       "cnh",         "matricula", "car",  "itr",
                                   "ccir", "devolucao", "comprovante", "casamento", "outro"};
// Counted from the array, so the range check and the search follow it when a kind is added. The
// new key must sit at the index equal to its TipoDoc value, and the label table in nomeTipoDoc
// must grow with it.
constexpr int kTotalTipos = int(sizeof(kChaves) / sizeof(kChaves[0]));

// An enum with int beneath can hold numbers that name no kind; this check comes before every
// indexing of the two tables by kind.
bool tipoValido(TipoDoc tipo)
{
    return int(tipo) >= 0 && int(tipo) < kTotalTipos;
}

// Any whole number, clamped to the three roles; anything else is an owner's.
Papel papelDe(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d))
        return Papel::Detentor;
    return Papel(int(std::clamp(d, 0.0, 2.0)));
}

QJsonObject mapaParaJson(const QMap<QString, QString>& mapa)
{
    QJsonObject o;
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// A value that is not an object gives an empty map, so an absent key needs no test by the caller.
// An entry whose value is not a string keeps its key with an empty value.
QMap<QString, QString> mapaDeJson(const QJsonValue& v)
{
    QMap<QString, QString> mapa;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        mapa.insert(it.key(), it.value().toString());
    return mapa;
}

// Sets have no order of their own; sorted, the stored block does not change
// from one save to the next when the cards did not.
QJsonArray conjuntoParaJson(const QSet<QString>& conjunto)
{
    QStringList lista(conjunto.cbegin(), conjunto.cend());
    lista.sort();
    return QJsonArray::fromStringList(lista);
}

// Repeated entries collapse into one, and an entry that is not a string becomes the empty key. An
// absent array gives an empty set.
QSet<QString> conjuntoDeJson(const QJsonValue& v)
{
    QSet<QString> conjunto;
    for (const QJsonValue& e : v.toArray())
        conjunto.insert(e.toString());
    return conjunto;
}

} // namespace

// ---------------------------------------------------------------- vocabulary

QString nomeTipoDoc(TipoDoc tipo)
{
    // Indexed by the value of TipoDoc, so the order must match the enum and kChaves. The accented
    // labels are why this table is read as UTF-8 while the plain keys are read as Latin-1.
    static const char* const nomes[] = {"RG",
                                        "CPF",
                                        "CNH",
                                        "Matrícula",
                                        "CAR",
                                        "ITR",
                                        "CCIR",
                                        "Devolução do CRI",
                                        "Comprovante de endereço",
                                        "Certidão de casamento",
                                        "Outro"};
    return tipoValido(tipo) ? QString::fromUtf8(nomes[int(tipo)]) : QString();
}

// The empty key given for a number outside the table is read back by tipoDocDeChave as Outro.
QString chaveTipoDoc(TipoDoc tipo)
{
    return tipoValido(tipo) ? QString::fromLatin1(kChaves[int(tipo)]) : QString();
}

TipoDoc tipoDocDeChave(const QString& chave)
{
    // " RG " becomes "rg" and matches index 0, TipoDoc::Rg. The keys in kChaves must stay lower
    // case, or this comparison would never find them.
    const QString procurada = chave.trimmed().toLower();
    for (int i = 0; i < kTotalTipos; ++i) {
        if (procurada == QLatin1String(kChaves[i]))
            return TipoDoc(i);
    }
    return TipoDoc::Outro;
}

QString nomeCor(Cor cor)
{
    if (cor == Cor::Verde)
        return QStringLiteral("verde");
    if (cor == Cor::Amarelo)
        return QStringLiteral("amarelo");
    // Any value other than the two tested above is named as the worst state.
    return QStringLiteral("vermelho");
}

Cor pior(Cor a, Cor b)
{
    // Rests on the numbering of Cor: Verde (0) against Amarelo (1) gives Amarelo. Renumbering the
    // enum would change the verdict here.
    return std::max(a, b);
}

// ------------------------------------------------------ documents and cards

QJsonObject Documento::paraJson() const
{
    QJsonObject o;
    o.insert("id", id);
    o.insert("tipo", chaveTipoDoc(tipo));
    o.insert("conjuge", conjuge);
    o.insert("arquivo", arquivo);
    // The optional keys are written only when they hold something. For the two texts an absent key
    // reads back as empty, so nothing is lost.
    if (!nomeOriginal.isEmpty())
        o.insert("nomeOriginal", nomeOriginal);
    if (!impressao.isEmpty())
        o.insert("impressao", impressao);
    if (arquivoComo.existe)
        o.insert("arquivoComo", identidadeParaJson(arquivoComo));
    // An invalid date is stored as an empty string, which fromString turns back into an invalid
    // date, so "no date" survives the round trip.
    o.insert("data", data.isValid() ? data.toString(Qt::ISODate) : QString());
    o.insert("campos", mapaParaJson(campos));
    o.insert("duvidosos", conjuntoParaJson(duvidosos));
    o.insert("origem", origem);
    return o;
}

Documento Documento::deJson(const QJsonObject& o)
{
    Documento d;
    d.id = o.value("id").toString();
    d.tipo = tipoDocDeChave(o.value("tipo").toString());
    d.conjuge = o.value("conjuge").isBool() && o.value("conjuge").toBool();
    d.arquivo = o.value("arquivo").toString();
    d.nomeOriginal = o.value("nomeOriginal").toString();
    d.impressao = o.value("impressao").toString(); // absent from cards recorded before it was kept
    d.arquivoComo = identidadeDeJson(o.value("arquivoComo").toObject());
    d.data = QDate::fromString(o.value("data").toString(), Qt::ISODate);
    d.campos = mapaDeJson(o.value("campos"));
    d.duvidosos = conjuntoDeJson(o.value("duvidosos"));
    // Read only when it is a string, so a document without the key keeps the member's default,
    // "digitado", instead of an empty origin.
    if (o.value("origem").isString())
        d.origem = o.value("origem").toString();
    return d;
}

QJsonObject Ficha::paraJson() const
{
    QJsonArray docs;
    for (const Documento& d : documentos)
        docs.append(d.paraJson());
    QJsonObject o;
    // Stored as the enum's number, unlike a document's kind; papelDe checks it on the way back.
    o.insert("papel", int(papel));
    o.insert("titulo", titulo);
    o.insert("indiceGeo", indiceGeo);
    o.insert("documentos", docs);
    o.insert("confirmados", mapaParaJson(confirmados));
    o.insert("aceitos", conjuntoParaJson(aceitos));
    // This flag, the two host maps and foraDaTabela are written only when set or filled. Their
    // absence reads back as false or as an empty map, the defaults of a new card.
    if (publico)
        o.insert("publico", true);
    if (!noQuarvel.isEmpty())
        o.insert("noQuarvel", mapaParaJson(noQuarvel));
    if (!alteradosNoQuarvel.isEmpty())
        o.insert("alteradosNoQuarvel", mapaParaJson(alteradosNoQuarvel));
    if (foraDaTabela)
        o.insert("foraDaTabela", true);
    return o;
}

Ficha Ficha::deJson(const QJsonObject& o)
{
    Ficha f;
    f.papel = papelDe(o.value("papel"));
    f.titulo = o.value("titulo").toString();
    // The fallback is -1 because 0 would tie the card to the host's first row.
    f.indiceGeo = inteiroDe(o.value("indiceGeo"), -1);
    // Order is kept. An element that is not an object is not skipped: it becomes a document of
    // kind Outro with no fields and no date.
    for (const QJsonValue& d : o.value("documentos").toArray())
        f.documentos.push_back(Documento::deJson(d.toObject()));
    f.confirmados = mapaDeJson(o.value("confirmados"));
    f.aceitos = conjuntoDeJson(o.value("aceitos"));
    f.publico = o.value("publico").toBool();
    f.noQuarvel = mapaDeJson(o.value("noQuarvel"));
    f.alteradosNoQuarvel = mapaDeJson(o.value("alteradosNoQuarvel"));
    f.foraDaTabela = o.value("foraDaTabela").toBool();
    return f;
}

// -------------------------------------------------------- field dictionary

QString nomeDado(const QString& chave)
{
    // Built once, on the first call. The keys are the ones stored in the cards' maps, so a label
    // can be reworded freely but a changed key would no longer match stored values.
    static const QMap<QString, QString> rotulos = {
        {"nome", "Nome"},
        {"cpf", "CPF"},
        {"rg", "RG e órgão emissor"},
        {"nascimento", "Nascimento"},
        {"filiacao", "Filiação"},
        {"nacionalidade", "Nacionalidade"},
        {"profissao", "Profissão"},
        {"estadoCivil", "Estado civil"},
        {"regimeBens", "Regime de bens"},
        {"conjugeNome", "Cônjuge"},
        {"conjugeCpf", "CPF do cônjuge"},
        {"conjugeRg", "RG do cônjuge"},
        {"conjugeNacionalidade", "Nacionalidade do cônjuge"},
        {"conjugeProfissao", "Profissão do cônjuge"},
        {"uf", "UF"},
        {"endereco", "Endereço"},
        {"condicao", "Condição"},
        {"percentual", "Participação (%)"},
        {"denominacao", "Denominação"},
        {"matricula", "Matrícula"},
        {"cns", "CNS do cartório"},
        {"municipio", "Município"},
        {"area", "Área (ha)"},
        {"codigoIncra", "Código do imóvel (CCIR)"},
        {"nirf", "NIRF / CIB (ITR)"},
        {"car", "Código do CAR"},
        {"imovelNumero", "Matrícula do imóvel"},
        {"donoOuPosseiro", "Dono registral ou posseiro"},
        {"proprietarios", "Proprietários citados"},
        {"prenotacao", "Prenotação"},
        {"dataCasamento", "Data do casamento"},
        {"representante", "Representante legal"},
    };
    return rotulos.value(chave, chave);
}

namespace {

// The owner's fields a deed gives, in the order of the owner's card; the
// card adds the birth date and the parents after the RG, which only an
// identity document gives.
const QStringList& camposDoDonoNaMatricula()
{
    // The first three entries must stay name, CPF and RG: dadosDoPapel cuts exactly three off the
    // front to put its own five there.
    static const QStringList campos{"nome",
                                    "cpf",
                                    "rg",
                                    "nacionalidade",
                                    "profissao",
                                    "estadoCivil",
                                    "regimeBens",
                                    "conjugeNome",
                                    "conjugeCpf",
                                    "conjugeRg",
                                    "conjugeNacionalidade",
                                    "conjugeProfissao",
                                    "endereco",
                                    "condicao",
                                    "percentual"};
    return campos;
}

} // namespace

std::vector<Dado> dadosDoPapel(Papel papel)
{
    // For an owner, mid(3) drops "nome", "cpf" and "rg" from the fifteen deed fields, and the
    // twelve left, from "nacionalidade" on, follow the five written here: seventeen fields, none
    // repeated. A field added to the end of the deed list thus appears on the owner's card too.
    QStringList chaves;
    if (papel == Papel::Imovel)
        chaves = {"denominacao", "matricula", "cns", "municipio", "uf", "area", "codigoIncra", "nirf", "car"};
    else if (papel == Papel::Detentor)
        chaves = QStringList{"nome", "cpf", "rg", "nascimento", "filiacao"} + camposDoDonoNaMatricula().mid(3);
    else
        chaves = {"nome",       "cpf",         "rg",       "nacionalidade", "profissao", "estadoCivil",
                  "regimeBens", "conjugeNome", "endereco", "imovelNumero",  "cns",       "donoOuPosseiro"};
    std::vector<Dado> dados;
    for (const QString& c : chaves)
        dados.push_back({c, nomeDado(c)});
    return dados;
}

// The role matters only for a deed; every other kind gives the same fields on any card. The list
// may hold keys dadosDoPapel does not ask for, such as "proprietarios", "prenotacao" and
// "dataCasamento".
QList<QString> camposDoTipo(TipoDoc tipo, Papel papel)
{
    switch (tipo) {
    case TipoDoc::Rg:
        return {"nome", "rg", "cpf", "nascimento", "filiacao"};
    case TipoDoc::Cnh:
        return {"nome", "cpf", "rg", "nascimento", "filiacao"};
    case TipoDoc::Cpf:
        return {"nome", "cpf"};
    case TipoDoc::Matricula:
        if (papel == Papel::Imovel)
            return {"matricula", "cns", "denominacao", "municipio", "uf", "area", "proprietarios"};
        // On a neighbour's card the deed's number goes under "imovelNumero", the key dadosDoPapel
        // uses for that role, while the property's card keeps it under "matricula".
        if (papel == Papel::Confrontante)
            return {"imovelNumero",  "cns",       "proprietarios", "nome",       "cpf",         "rg",
                    "nacionalidade", "profissao", "estadoCivil",   "regimeBens", "conjugeNome", "endereco"};
        // Reached for an owner, whose fields from a deed carry neither the deed's number nor its
        // office.
        return camposDoDonoNaMatricula();
    case TipoDoc::Car:
        return {"car", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Itr:
        return {"nirf", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Ccir:
        return {"codigoIncra", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Devolucao:
        return {"prenotacao"};
    case TipoDoc::Comprovante:
        return {"nome", "endereco"};
    case TipoDoc::Casamento:
        return {"nome",          "estadoCivil", "regimeBens",           "conjugeNome",     "dataCasamento",
                "nacionalidade", "profissao",   "conjugeNacionalidade", "conjugeProfissao"};
    // Outro, and any number outside the enum, carries no fields.
    default:
        return {};
    }
}

} // namespace Zelvar
