#include "registry_rules/anonimizacao/Anonimizar.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "registry_rules/anonimizacao/AnonimizarInterno.h"

namespace Zelvar {

namespace anonimizacao {

namespace {

// The text with each stretch (in order, none over another) replaced by por.
QString emLugarDe(const QString& texto, const std::vector<Trecho>& trechos, const QString& por)
{
    QString t;
    qsizetype copiado = 0;
    for (const Trecho& trecho : trechos) {
        t += QStringView(texto).mid(copiado, trecho.inicio - copiado);
        t += por;
        copiado = trecho.fim;
    }
    t += QStringView(texto).mid(copiado);
    return t;
}

} // namespace

// Text copied from a PDF carries its accents as marks of their own and its
// apostrophes in typographic forms: the rules, and the known names, meet
// one form of each.
QString formaComum(const QString& texto)
{
    static constexpr std::array<char16_t, 7> apostrofos = {u'\u2019', u'\u2018', u'\u02BC', u'\u00B4',
                                                           u'`',      u'\u2032', u'\uFF07'};
    QString t = texto.normalized(QString::NormalizationForm_C);
    for (QChar& c : t) {
        if (std::find(apostrofos.begin(), apostrofos.end(), c.unicode()) != apostrofos.end())
            c = QLatin1Char('\'');
    }
    return t;
}

const QStringList& conhecidosDosExemplos()
{
    static const QStringList nomes = {QStringLiteral("Sebastião Pereira de Almeida"),
                                      QStringLiteral("Fazenda Boa Esperança")};
    return nomes;
}

QString aplicar(const QString& texto, const Regra& regra, const QStringList& nomes, QStringList* duvidosos)
{
    const Tomada& toma = regra.toma;
    if (toma.reescrita)
        return toma.reescrita(texto, nomes);
    if (toma.doConhecido) {
        QString t = texto;
        for (const QString& nome : nomes)
            t = emLugarDe(t, toma.doConhecido(t, nome), regra.deixa);
        return t;
    }
    if (toma.leitura) {
        const std::vector<Trecho> trechos = toma.leitura(texto);
        for (const Trecho& t : trechos) {
            if (t.fraco && duvidosos)
                *duvidosos << texto.mid(t.inicio, t.fim - t.inicio);
        }
        return emLugarDe(texto, trechos, regra.deixa);
    }
    if (!toma.vale)
        return QString(texto).replace(toma.padrao, regra.deixa);
    std::vector<Trecho> aceitos;
    for (auto it = toma.padrao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (toma.vale(m))
            aceitos.push_back({m.capturedStart(), m.capturedEnd()});
    }
    return emLugarDe(texto, aceitos, regra.deixa);
}

// How a text loses its personal data, table by table, each rule on the
// result of the one before:
// 0. links and e-mails, each read whole by a parser, before any rule reads
//    a piece of one as a name or a number;
// 1. the names the drawing knows, in any spelling: its people, its
//    property;
// 2. a person's professional registrations, before any rule may read their
//    digits as a phone or a CPF;
// 3. the numbers named by their word, a person's dates, the
//    numbers of a fixed shape, phones;
// 4. what locates the property or a person: coordinates, addresses, CEPs, a
//    property's name;
// 5. any date and any number left, in doubt a person's: the note keeps only
//    its citations, its own terms, measures, counts and years;
// 6. people's names, from their first word to their last;
// 7. the dates that belong to a name masked in 6.
const std::vector<Regra>& regras()
{
    static const std::vector<Regra> todas = [] {
        std::vector<Regra> r;
        for (const std::vector<Regra>* tabela :
             {&emailsELinks(), &nomesConhecidos(), &registros(), &documentosPorPalavra(), &datasDePessoas(),
              &documentosPorForma(), &telefones(), &coordenadas(), &ruas(), &moradiasNoCampo(), &correio(), &imoveis(),
              &sobras(), &nomes(), &datasDepoisDasEtiquetas()})
            r.insert(r.end(), tabela->begin(), tabela->end());
        return r;
    }();
    return todas;
}

QString semConhecidos(QString texto, const QStringList& nomes)
{
    for (const Regra& regra : nomesConhecidos())
        texto = aplicar(texto, regra, nomes);
    return texto;
}

} // namespace anonimizacao

QString anonimizar(const QString& texto, const QStringList& nomes)
{
    return anonimizarComDuvidas(texto, nomes).texto;
}

TextoAnonimizado anonimizarComDuvidas(const QString& texto, const QStringList& nomes)
{
    using namespace anonimizacao;
    // One form of accents and apostrophes first, which every rule reads.
    TextoAnonimizado a{formaComum(texto), {}};
    for (const Regra& regra : regras())
        a.texto = aplicar(a.texto, regra, nomes, &a.duvidosos);
    return a;
}

} // namespace Zelvar
