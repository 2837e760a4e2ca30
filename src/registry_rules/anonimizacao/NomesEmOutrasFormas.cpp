#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <QSet>

#include <algorithm>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// The letters a scan reads as digits, and back: "R0BERT0" is "ROBERTO",
// "V1DAL" "VIDAL".
QString semTrocasDoScanner(QString palavra)
{
    static const QList<std::pair<QChar, QChar>> trocas = {{u'0', u'O'}, {u'1', u'I'}, {u'3', u'E'}, {u'4', u'A'},
                                                          {u'5', u'S'}, {u'7', u'T'}, {u'8', u'B'}};
    for (const auto& [digito, letra] : trocas)
        palavra.replace(digito, letra);
    return palavra;
}

// A word with letters and, among them, digits a scan put in their place
// ("R0BERT0", "V1DAL"): two letters at least, and no other digit.
bool trocadaPeloScanner(const QString& palavra)
{
    static const QRegularExpression forma(QStringLiteral("^(?=(?:\\d*\\p{L}){2})(?=\\p{L}*\\d)[\\p{L}0134578]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return forma.match(palavra).hasMatch();
}

// A word in capitals, of three letters or more, a vowel among them, that no
// list makes a term: a surname as a clerk writes it first ("QUEVEDO").
bool sobrenomeEmMaiusculas(const QString& palavra)
{
    static const QRegularExpression vogal(QStringLiteral("[AEIOUY]"));
    const QString forma = normalizarTexto(palavra);
    return palavra == palavra.toUpper() && forma.size() >= 3 && forma.contains(vogal) && !termo(forma);
}

} // namespace

// A name written surnames first, in capitals, before a comma and the given
// names ("QUEVEDO, Joana Marinho", "DA SILVA COSTA, Pedro"), as a list or
// an e-mail's sender writes it: one name, from its first surname; the given
// names begin capitalised, with a first name or a word the dictionary does
// not know ("GOIÂNIA, Março de 2025" is a town and a date).
void sobrenomesPrimeiro(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression sobrenomes(
        QStringLiteral(
            "(?<![\\w\\[])((?:D[AEO]S?\\s+)?\\p{Lu}[\\p{Lu}'-]+(?:\\s+(?:D[AEO]S?\\s+|E\\s+)?\\p{Lu}[\\p{Lu}'-]+)*)"
            "\\s*,\\s*(\\p{Lu}\\p{Ll}+)(?![\\w'])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression palavra(QStringLiteral("\\S+"));
    for (auto it = sobrenomes.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!deGente(m.captured(2)) && classeDaPalavra(m.captured(2)) != ClasseDaPalavra::Desconhecida)
            continue;
        bool todos = true;
        int quantas = 0;
        for (auto p = palavra.globalMatch(m.captured(1)); p.hasNext(); ++quantas) {
            const QString w = p.next().captured();
            todos = todos && (particula(w) || sobrenomeEmMaiusculas(w));
        }
        // A town ("GOIÂNIA, Março de 2025") or a verb alone ("ANEXAR,
        // Certidão") before the comma is no surname.
        const QString forma = normalizarTexto(m.captured(1));
        const bool verbo =
            quantas == 1 && classeDaPalavra(m.captured(1)) == ClasseDaPalavra::Verbal && !deGente(m.captured(1));
        if (todos && !verbo && !nomeDeMunicipio(forma))
            nomes->push_back({m.capturedStart(1), m.capturedEnd(2)});
    }
}

// A name misread by a scan, its letters as digits ("R0BERT0 V1DAL"): a
// word that, read back (semTrocasDoScanner), is a first name or a surname,
// with the misread or capitalised words after it.
void nomesTrocadosPeloScanner(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(QStringLiteral("(?<![\\w-])[\\p{L}\\d]+(?![\\w-])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression seguinte(QStringLiteral("\\G\\s+([\\p{L}\\d]+)(?![\\w-])"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!trocadaPeloScanner(m.captured()) || !deGente(semTrocasDoScanner(m.captured())))
            continue;
        qsizetype fim = m.capturedEnd();
        for (auto s = seguinte.match(texto, fim); s.hasMatch(); s = seguinte.match(texto, fim)) {
            const QString w = s.captured(1);
            if (!trocadaPeloScanner(w) && !(w.front().isUpper() && !termo(normalizarTexto(w))))
                break;
            fim = s.capturedEnd();
        }
        nomes->push_back({m.capturedStart(), fim});
    }
}

// Once a word is a person's name in a text, it is the person wherever it
// stands in it, in any case ("o meeiro tobias pediu prazo; ouvir tobias"):
// each word of the names read so far (none of a name that stays), save a
// particle, a term and a word of two letters, is read again in the whole
// text, save where it stands in a place's name ("Procurador: Jamil Haddad,
// residente em Professor Jamil").
void repeticoes(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(QStringLiteral("(?<![\\w\\['])\\p{L}[\\p{L}']*\\p{L}(?![\\w\\]])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> lidos = *nomes;
    std::sort(lidos.begin(), lidos.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
    std::vector<Trecho> semSobrepor;
    for (const Trecho& n : lidos) {
        if (semSobrepor.empty() || n.inicio >= semSobrepor.back().fim)
            semSobrepor.push_back(n);
    }
    QSet<QString> formas;
    for (const Trecho& n : foraDosNomesQueFicam(texto, semSobrepor)) {
        for (auto it = palavra.globalMatch(texto.left(n.fim), n.inicio); it.hasNext();) {
            const QString w = it.next().captured();
            const QString forma = normalizarTexto(w);
            if (forma.size() > 2 && !particula(w) && !termo(forma))
                formas.insert(forma);
        }
    }
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Weak evidence alone: where the name was read, another reading
        // says so too and the two are joined.
        if (formas.contains(normalizarTexto(m.captured())) && !nomeDeLugar(texto, m.capturedStart(), m.capturedEnd()))
            nomes->push_back({m.capturedStart(), m.capturedEnd(), true});
    }
}

} // namespace Zelvar::anonimizacao
