/*
 * Turns a registry office's return note and its requirements into JSON and back, counts the
 * requirements still open, finds the first reason to refuse a note and compares notes field by
 * field. A note hands each requirement to Exigencia, which nests its noBanco data one level
 * deeper, and reading walks the same path. Missing or mistyped texts and flags fall back to
 * defaults while reading, and enum numbers are clamped to the label tables below. Keys are spelled
 * out separately for writing and reading, so a new field needs its key in paraJson and deJson and
 * its term in operator==.
 */
#include "registry_rules/Cartorio.h"

#include <QJsonArray>

#include "records/ValoresDigitados.h"
#include "storage/pasta/ValoresJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Zelvar {

namespace {

// The position of a label is the number of its CategoriaExig value, and that number is what the
// JSON stores. Reordering the labels or inserting one in the middle would change the meaning of
// notes already saved.
constexpr const char* kCategorias[] = {"Documento faltando",
                                       "Divergência de área",
                                       "Divergência de confrontante",
                                       "Correção no memorial ou na planta",
                                       "Anuência ou assinatura",
                                       "CCIR, ITR e certidões",
                                       "Retificação",
                                       "Outra"};
// Counted from the table, so the range checks follow when a label is added. An enum value beyond
// the last label has no name, and categoriaDe would read it back as the last category.
constexpr int kTotalCategorias = int(sizeof(kCategorias) / sizeof(kCategorias[0]));

// Indexed by the Responsavel number under the same rule: 0 is "Responsável técnico" and 3 is
// "Cartório".
constexpr const char* kResponsaveis[] = {"Responsável técnico", "Proprietário", "Confrontante", "Cartório"};
constexpr int kTotalResponsaveis = int(sizeof(kResponsaveis) / sizeof(kResponsaveis[0]));

// A date that is not set becomes an empty text, so the note's JSON carries the key either way.
QString dataIso(const QDate& data)
{
    return data.isValid() ? data.toString(Qt::ISODate) : QString();
}

// How a stored requirement says it is resolved; anything but true is open.
bool resolvidaDe(const QJsonObject& exigencia)
{
    // Exigencia::deJson and pendentesDoJson both decide through this function, which keeps the
    // count taken from raw JSON equal to the count of the loaded note. A stored 1 or "true" is not
    // a JSON boolean and counts as open.
    return exigencia.value("resolvida").toBool(false);
}

} // namespace

QString nomeCategoria(CategoriaExig categoria)
{
    // An enum variable can hold a number outside the table, so the index is checked before it is
    // used, and such a value gets an empty name.
    const int i = int(categoria);
    return i >= 0 && i < kTotalCategorias ? QString::fromUtf8(kCategorias[i]) : QString();
}

QString nomeResponsavel(Responsavel responsavel)
{
    const int i = int(responsavel);
    return i >= 0 && i < kTotalResponsaveis ? QString::fromUtf8(kResponsaveis[i]) : QString();
}

CategoriaExig categoriaDe(const QJsonValue& valor, CategoriaExig padrao)
{
    // The clamp keeps a number from a damaged or foreign JSON inside the label table: 12 becomes
    // 7, "Outra", and -1 becomes 0, "Documento faltando".
    return CategoriaExig(std::clamp(inteiroDe(valor, int(padrao)), 0, kTotalCategorias - 1));
}

Responsavel responsavelDe(const QJsonValue& valor, Responsavel padrao)
{
    // Clamped like the category, so 9 ends as 3, "Cartório".
    return Responsavel(std::clamp(inteiroDe(valor, int(padrao)), 0, kTotalResponsaveis - 1));
}

QJsonObject Exigencia::paraJson() const
{
    QJsonObject o{{"texto", texto},        {"categoria", int(categoria)}, {"responsavel", int(responsavel)},
                  {"peca", peca},          {"solucao", solucao},          {"resolvida", resolvida},
                  {"oQueFazer", oQueFazer}};
    // The key decides whether the block exists at all. With an empty chave the other noBanco
    // fields are not written, so they do not survive a save and reload.
    if (!noBanco.chave.isEmpty())
        o.insert("noBanco", QJsonObject{{"chave", noBanco.chave},
                                        {"texto", noBanco.texto},
                                        {"solucao", noBanco.solucao},
                                        {"encerrada", noBanco.encerrada},
                                        {"uf", noBanco.cartorio.uf},
                                        {"comarca", noBanco.cartorio.comarca},
                                        {"cns", noBanco.cartorio.cns},
                                        {"decidida", noBanco.decidida}});
    return o;
}

Exigencia Exigencia::deJson(const QJsonObject& o)
{
    // The freshly built requirement supplies the defaults: its own categoria and responsavel are
    // passed as the fallback values below.
    Exigencia e;
    e.texto = o.value("texto").toString();
    e.categoria = categoriaDe(o.value("categoria"), e.categoria);
    e.responsavel = responsavelDe(o.value("responsavel"), e.responsavel);
    e.peca = o.value("peca").toString();
    e.solucao = o.value("solucao").toString();
    e.resolvida = resolvidaDe(o);
    e.oQueFazer = o.value("oQueFazer").toString();
    const QJsonObject banco = o.value("noBanco").toObject();
    e.noBanco.chave = banco.value("chave").toString();
    // An absent or malformed block reads as an empty object and therefore an empty key, which
    // leaves the rest of noBanco at its initial values. This mirrors the condition in paraJson.
    if (!e.noBanco.chave.isEmpty()) {
        e.noBanco.texto = banco.value("texto").toString();
        e.noBanco.solucao = banco.value("solucao").toString();
        e.noBanco.encerrada = banco.value("encerrada").toBool(false);
        // The three texts are assigned by position, so their order must stay uf, comarca, cns.
        e.noBanco.cartorio = {banco.value("uf").toString(), banco.value("comarca").toString(),
                              banco.value("cns").toString()};
        e.noBanco.decidida = banco.value("decidida").toString();
    }
    return e;
}

int NotaDevolutiva::pendentes() const
{
    return int(std::count_if(exigencias.cbegin(), exigencias.cend(), [](const Exigencia& e) { return !e.resolvida; }));
}

// Counts from the stored object directly, without building the note and its texts. It must agree
// with pendentes() on the same note after deJson.
int NotaDevolutiva::pendentesDoJson(const QJsonObject& o)
{
    const QJsonArray lista = o.value("exigencias").toArray();
    // A non-object element reads as a requirement with all defaults: open.
    return int(
        std::count_if(lista.begin(), lista.end(), [](const QJsonValue& e) { return !resolvidaDe(e.toObject()); }));
}

QJsonObject NotaDevolutiva::paraJson() const
{
    QJsonArray lista;
    for (const Exigencia& e : exigencias)
        lista.append(e.paraJson());
    // The format mark is written here, but deJson does not look at it, so a caller that needs to
    // tell document kinds apart must test it before reading.
    return QJsonObject{{"formato", QLatin1String(kFormatoDevolutiva)},
                       {"id", id},
                       {"uf", uf},
                       {"comarca", comarca},
                       {"cartorio", cartorio},
                       {"cns", cns},
                       {"prenotacao", prenotacao},
                       {"imovel", imovel},
                       {"matricula", matricula},
                       {"dataNota", dataIso(dataNota)},
                       {"vencimento", dataIso(vencimento)},
                       {"texto", texto},
                       {"arquivo", arquivo},
                       {"desenho", desenho},
                       {"exigencias", lista},
                       {"minuta", minuta}};
}

NotaDevolutiva NotaDevolutiva::deJson(const QJsonObject& o)
{
    NotaDevolutiva n;
    n.id = o.value("id").toString();
    n.uf = o.value("uf").toString();
    n.comarca = o.value("comarca").toString();
    n.cartorio = o.value("cartorio").toString();
    n.cns = o.value("cns").toString();
    n.prenotacao = o.value("prenotacao").toString();
    n.imovel = o.value("imovel").toString();
    n.matricula = o.value("matricula").toString();
    n.dataNota = dataIsoDe(o.value("dataNota"));
    n.vencimento = dataIsoDe(o.value("vencimento"));
    n.texto = o.value("texto").toString();
    n.arquivo = o.value("arquivo").toString();
    n.desenho = o.value("desenho").toString();
    // An element that is not an object still adds a requirement, with defaults and open, so
    // positions and the number of open items match the stored list.
    for (const QJsonValue& e : o.value("exigencias").toArray())
        n.exigencias.push_back(Exigencia::deJson(e.toObject()));
    n.minuta = o.value("minuta").toString();
    return n;
}

Recusa recusaDaNota(const NotaDevolutiva& nota)
{
    const QString exigencias = QStringLiteral("exigencias");
    // The header fields are judged before the requirements. An empty message means no objection to
    // that field, and the index -1 says that the refusal concerns no particular row.
    const Recusa tipada = primeiraRecusa({
        {QStringLiteral("cartorio"), -1,
         nota.cartorio.trimmed().isEmpty() ? QStringLiteral("Cartório: informe o cartório que emitiu a nota.")
                                           : QString()},
        {QStringLiteral("cns"), -1, recusaDoCns(QStringLiteral("CNS"), nota.cns)},
        {QStringLiteral("uf"), -1, recusaDaUf(QStringLiteral("UF"), nota.uf)},
        {QStringLiteral("prenotacao"), -1, recusaDoNumero(QStringLiteral("Prenotação"), nota.prenotacao)},
        {QStringLiteral("matricula"), -1, recusaDoNumero(QStringLiteral("Matrícula"), nota.matricula)},
    });
    if (!tipada.vazia())
        return tipada;
    // An empty list has no row to point at, so the refusal names the list as a whole with -1.
    if (nota.exigencias.empty())
        return {exigencias, -1,
                QStringLiteral("Exigências: a nota precisa de ao menos uma exigência — separe o texto, leia com IA ou "
                               "adicione uma.")};
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        // The index returned counts from 0, while the message counts from 1: a blank second row
        // gives index 1 and "Exigência 2". Text made only of spaces counts as blank.
        if (nota.exigencias[i].texto.trimmed().isEmpty())
            return {exigencias, int(i),
                    QStringLiteral("Exigência %1: escreva o que o cartório exigiu, ou remova a linha.").arg(i + 1)};
    }
    // A default Recusa means the note is accepted; callers can tell by vazia().
    return {};
}

bool operator==(const CartorioParaOBanco& a, const CartorioParaOBanco& b)
{
    return a.uf == b.uf && a.comarca == b.comarca && a.cns == b.cns;
}

bool operator!=(const CartorioParaOBanco& a, const CartorioParaOBanco& b)
{
    return !(a == b);
}

bool operator==(const ExigenciaNoBanco& a, const ExigenciaNoBanco& b)
{
    // Qt treats a null and an empty QString as equal, so texts that were never set compare equal
    // to texts read back as empty.
    return a.chave == b.chave && a.texto == b.texto && a.solucao == b.solucao && a.encerrada == b.encerrada
           && a.cartorio == b.cartorio && a.decidida == b.decidida;
}

bool operator!=(const ExigenciaNoBanco& a, const ExigenciaNoBanco& b)
{
    return !(a == b);
}

bool operator==(const Exigencia& a, const Exigencia& b)
{
    // Includes the noBanco data, so two requirements that look alike on the note still differ when
    // only their noBanco state does.
    return a.texto == b.texto && a.categoria == b.categoria && a.responsavel == b.responsavel && a.peca == b.peca
           && a.solucao == b.solucao && a.oQueFazer == b.oQueFazer && a.resolvida == b.resolvida
           && a.noBanco == b.noBanco;
}

bool operator!=(const Exigencia& a, const Exigencia& b)
{
    return !(a == b);
}

bool operator==(const NotaDevolutiva& a, const NotaDevolutiva& b)
{
    // The requirements are compared as a sequence: the same items in another order make a
    // different note. Two dates that are both unset count as equal.
    return a.id == b.id && a.uf == b.uf && a.comarca == b.comarca && a.cartorio == b.cartorio && a.cns == b.cns
           && a.prenotacao == b.prenotacao && a.imovel == b.imovel && a.matricula == b.matricula
           && a.dataNota == b.dataNota && a.vencimento == b.vencimento && a.texto == b.texto && a.arquivo == b.arquivo
           && a.desenho == b.desenho && a.exigencias == b.exigencias && a.minuta == b.minuta;
}

bool operator!=(const NotaDevolutiva& a, const NotaDevolutiva& b)
{
    return !(a == b);
}

} // namespace Zelvar
