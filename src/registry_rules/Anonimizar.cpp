#include "registry_rules/Cartorio.h"

#include <algorithm>
#include <array>

#include "registry_rules/AnonimizarInterno.h"

namespace Zelvar {

namespace anonimizacao {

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

} // namespace anonimizacao

// How a text loses its personal data, pass by pass, each on the result of
// the one before. The word lists the passes read are data
// (anonimizar-palavras.txt); the passes themselves live in
// AnonimizarNomes.cpp (names) and AnonimizarNumeros.cpp (numbers, dates,
// places).
QString anonimizar(const QString& texto, const QStringList& nomes)
{
    using namespace anonimizacao;
    const auto aplicar = [](QString t, const std::vector<Troca>& trocas) {
        for (const Troca& troca : trocas)
            t = trocar(t, troca);
        return t;
    };
    // 1. One form of accents and apostrophes.
    QString t = formaComum(texto);
    // 2. The names the drawing knows, in any spelling: its people, its
    //    property.
    t = semConhecidos(t, nomes);
    // 3. A person's professional registrations, before any rule may read
    //    their digits as a phone or a CPF.
    t = aplicar(t, registrosProfissionais());
    // 4. E-mails, the numbers named by their word, a person's dates, the
    //    numbers of a fixed shape, phones.
    t = aplicar(t, numerosEDatas());
    // 5. What locates the property or a person: coordinates, addresses,
    //    CEPs.
    t = aplicar(t, lugares());
    // 6. Any date and any number left, in doubt a person's: the note keeps
    //    only its citations, its own terms, measures, counts and years.
    t = trocar(t, dataQueSobrou());
    t = trocar(t, numeroQueSobrou());
    // 7. People's names, from their first word to their last.
    t = semNomes(t);
    // 8. The dates that belong to a name masked in 7.
    return aplicar(t, datasDepoisDasEtiquetas());
}

} // namespace Zelvar
