/*
 * Reads and writes the engineer's lists as arrays of JSON objects, through two templates that lean
 * on each record type's deJson and paraJson. No list is cached, so a lookup by name or code reads
 * its file again, and a save replaces the whole array. Table rows take a longer path:
 * linhaDoConfiavel makes them, recusaDasLinhas judges their codes, and confiaveisDasLinhas turns
 * them back into records for gravarConfiaveis. The judging has to come first, because the
 * conversion drops rows without a code but does not check the others.
 */
#include "storage/Listas.h"

#include "records/ValoresDigitados.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace Zelvar {

namespace {

// The records of the array chave of the file nome, each element read by
// Registro::deJson (an element that is not an object as the empty object).
template <class Registro> std::vector<Registro> lerLista(const char* nome, const char* chave)
{
    std::vector<Registro> lista;
    for (const QJsonValue& elemento : lerArray(arquivoDaPasta(nome), QLatin1String(chave)))
        lista.push_back(Registro::deJson(elemento.toObject()));
    return lista;
}

template <class Registro>
bool gravarLista(const char* nome, const char* chave, const std::vector<Registro>& lista, QString* erro)
{
    QJsonArray elementos;
    for (const Registro& registro : lista)
        elementos.append(registro.paraJson());
    return gravarArray(arquivoDaPasta(nome), QLatin1String(chave), elementos, erro);
}

// The first record whose nome has the same UTF-16 code units as nome, else
// the first record; lista is never empty.
template <class Registro> Registro chamado(const std::vector<Registro>& lista, const QString& nome)
{
    const auto achado = std::find_if(lista.begin(), lista.end(), [&](const Registro& r) { return r.nome == nome; });
    return achado != lista.end() ? *achado : lista.front();
}

// The one form in which codes are stored and compared: " abcd " becomes "ABCD". Reading, writing,
// the table and the suggestions go through it, so a change here reaches them together.
QString codigoLimpo(const QString& codigo)
{
    return codigo.trimmed().toUpper();
}

} // namespace

std::vector<PerfilRegiao> perfis()
{
    std::vector<PerfilRegiao> lista = lerLista<PerfilRegiao>("perfis.json", "perfis");
    // chamado falls back on lista.front(), so at least one profile must be in the list when it
    // leaves here.
    if (lista.empty())
        lista.emplace_back();
    return lista;
}

PerfilRegiao perfilChamado(const QString& nome)
{
    return chamado(perfis(), nome);
}

bool gravarPerfis(const std::vector<PerfilRegiao>& lista, QString* erro)
{
    return gravarLista("perfis.json", "perfis", lista, erro);
}

std::vector<TipoServico> tiposServico()
{
    std::vector<TipoServico> lista = lerLista<TipoServico>("tipos.json", "tipos");
    // The built-in types stand in for an empty list in the result alone; nothing is written to the
    // file. They also give tipoChamado its first element to fall back on.
    return lista.empty() ? tiposPadrao() : lista;
}

TipoServico tipoChamado(const QString& nome)
{
    return chamado(tiposServico(), nome);
}

bool gravarTiposServico(const std::vector<TipoServico>& lista, QString* erro)
{
    return gravarLista("tipos.json", "tipos", lista, erro);
}

Confiavel Confiavel::deJson(const QJsonObject& o)
{
    Confiavel c;
    textoSeHouver(o, "codigo", &c.codigo);
    // Cleaned on reading too, so a code typed by hand into the file in lower case still matches.
    c.codigo = codigoLimpo(c.codigo);
    textoSeHouver(o, "nome", &c.nome);
    textoSeHouver(o, "observacao", &c.observacao);
    c.desde = QDate::fromString(o.value(QStringLiteral("desde")).toString(), Qt::ISODate);
    c.usos = inteiroDe(o.value(QStringLiteral("usos")), 0);
    return c;
}

QJsonObject Confiavel::paraJson() const
{
    // The code is cleaned again because the field is public and may have been set since deJson
    // ran.
    return QJsonObject{
        {QStringLiteral("codigo"), codigoLimpo(codigo)},
        {QStringLiteral("nome"), nome},
        {QStringLiteral("observacao"), observacao},
        {QStringLiteral("desde"), desde.isValid() ? desde.toString(Qt::ISODate) : QString()},
        {QStringLiteral("usos"), usos},
    };
}

std::vector<Confiavel> confiaveis()
{
    return lerLista<Confiavel>("confiaveis.json", "confiaveis");
}

QStringList codigosConfiaveis()
{
    QStringList codigos;
    for (const Confiavel& c : confiaveis())
        if (!c.codigo.isEmpty())
            codigos.append(c.codigo);
    return codigos;
}

bool gravarConfiaveis(const std::vector<Confiavel>& lista, QString* erro)
{
    if (!gravarLista("confiaveis.json", "confiaveis", lista, erro))
        return false;
    // Emitted after the file is in place, so a slot that calls confiaveis() gets the new list; a
    // failed write returns earlier and announces nothing.
    emit avisoDasListas().confiaveisGravados();
    return true;
}

AvisoDasListas& avisoDasListas()
{
    // Built at the first call, and as a QObject it belongs to the thread that makes that call.
    static AvisoDasListas aviso;
    return aviso;
}

namespace {

// How the table shows the day a professional entered the list.
const QString kFormatoDesde = QStringLiteral("dd/MM/yyyy");

} // namespace

LinhaConfiavel linhaDoConfiavel(const Confiavel& c)
{
    // The values follow the field order of LinhaConfiavel, where the date comes before the note,
    // unlike in Confiavel. Both are texts there, so a swap would still compile.
    return {c.codigo, c.nome, c.desde.isValid() ? c.desde.toString(kFormatoDesde) : QString(), c.observacao, c.usos};
}

std::vector<Confiavel> confiaveisDasLinhas(const std::vector<LinhaConfiavel>& linhas)
{
    std::vector<Confiavel> lista;
    for (const LinhaConfiavel& l : linhas) {
        Confiavel c;
        c.codigo = codigoLimpo(l.codigo);
        // Tested after cleaning, so a code made of spaces leaves the row out as well.
        if (c.codigo.isEmpty())
            continue;
        c.nome = l.nome.trimmed();
        c.observacao = l.observacao.trimmed();
        // Must be the format linhaDoConfiavel writes: 2024-03-05 is shown as "05/03/2024" and read
        // back as the same day.
        c.desde = QDate::fromString(l.desde, kFormatoDesde);
        c.usos = l.usos;
        lista.push_back(c);
    }
    return lista;
}

Recusa recusaDasLinhas(const std::vector<LinhaConfiavel>& linhas)
{
    for (size_t i = 0; i < linhas.size(); ++i) {
        // The text counts rows from 1 and the Recusa from 0: a bad code in the third row says
        // "linha 3" and carries index 2. Rows without a code count too, so the index fits the
        // table and not the list confiaveisDasLinhas returns.
        const QString motivo = recusaDoCredenciado(QStringLiteral("Código (linha %1)").arg(i + 1), linhas[i].codigo);
        if (!motivo.isEmpty())
            return {QStringLiteral("codigo"), int(i), motivo};
    }
    return {};
}

bool operator==(const Confiavel& a, const Confiavel& b)
{
    // Codes are compared as they stand, so "abc" and "ABC" differ here, and a different use count
    // alone makes two records unequal.
    return a.codigo == b.codigo && a.nome == b.nome && a.observacao == b.observacao && a.desde == b.desde
           && a.usos == b.usos;
}

bool operator!=(const Confiavel& a, const Confiavel& b)
{
    return !(a == b);
}

QStringList codigosAAcrescentar(const QStringList& naTabela, const QStringList& sugeridos)
{
    QSet<QString> presentes;
    for (const QString& c : naTabela)
        presentes.insert(codigoLimpo(c));
    QStringList novos;
    // With " abc" in the table, the suggestions "ABC" and "xyz" give "xyz"; a new code is passed
    // on as received, not cleaned.
    for (const QString& c : sugeridos)
        if (!presentes.contains(codigoLimpo(c)))
            novos << c;
    return novos;
}

} // namespace Zelvar
