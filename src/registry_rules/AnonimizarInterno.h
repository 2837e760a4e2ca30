#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// The building blocks of anonimizar, shared by its files: Anonimizar.cpp
// holds the order of the passes, AnonimizarPalavras.cpp the word lists
// (read once from the resource anonimizar-palavras.txt) and the patterns
// made of them, AnonimizarNumeros.cpp the numbers, dates, places and
// addresses, AnonimizarNomes.cpp people's names.
namespace Zelvar::anonimizacao {

// ---- one form: Anonimizar.cpp

// The text in Unicode NFC (accents copied from a PDF as separate marks are
// letters again), its typographic apostrophes ("’") folded to "'".
QString formaComum(const QString& texto);

// ---- words and patterns: AnonimizarPalavras.cpp

// The words of one list of anonimizar-palavras.txt ("papeis", "prenomes"…),
// in comparison form; a compound's words joined by a blank ("de la").
const QStringList& palavrasDe(const char* lista);

// Whether the word, in comparison form (normalizarTexto), is in the list.
bool naLista(const char* lista, const QString& forma);

// A word in comparison form as a pattern that meets it with or without its
// accents; the case is the caller's option.
QString padraoDaPalavra(const QString& forma);

// The words as an alternation that meets each in any case, with or without
// its accents, any blanks inside a compound; longest first.
QString alternativa(QStringList palavras);

// A pattern written with the places of the lists, compiled with Unicode
// properties: "{nº}" ("nº", "n.º", "n°", "no", "n.", "número"), "{UF}",
// "{tratamento}", "{titulo}", "{papel}" (a role or kinship, its "de" and colon), "{ato}"
// (with its "de"), "{com}" (with its "com"), "{lugar}" (a word that places
// a town, a river or a street), "{rua}" (a street's kind).
QString montar(QString molde);
QRegularExpression compilar(const QString& molde, QRegularExpression::PatternOptions opcoes = {});

// Comparison form, word by word: capitalised words that are no one's name
// (the terms: roles, acts, documents, institutions, acronyms, street kinds,
// titles, numbers in words, Roman numerals…); a particle of a name; the
// first word of a place's name; a title before a person's name that may
// begin a town's too ("Senador", "Padre"); a kind of document; a street's
// kind.
bool termo(const QString& forma);
bool particula(const QString& palavra); // any case
bool comecoDeLugar(const QString& forma);
bool titulo(const QString& forma);
bool tipoDeDocumento(const QString& forma);
bool tipoDeLogradouro(const QString& forma);

// What a word says of a person, in comparison form: a first name (or a
// nickname) that is no word of the language; one that is ("rosa"); a
// surname or a word that ends a name ("silva", "filho").
bool prenome(const QString& forma);
bool prenomeQueEPalavra(const QString& forma);
bool sobrenome(const QString& forma);

// ---- numbers, dates, places: AnonimizarNumeros.cpp

// Every match of padrao replaced by por; with vale, only the matches it
// accepts, and then por is taken as it is (no "\\1").
struct Troca
{
    QRegularExpression padrao;
    QString por;
    bool (*vale)(const QRegularExpressionMatch&) = nullptr;
};
QString trocar(const QString& texto, const Troca& troca);

// A person's professional registrations and the credential inside a vertex
// code, the word kept.
const std::vector<Troca>& registrosProfissionais();
// The numbers named by their word, a person's dates, numbers of a fixed
// shape, phones.
const std::vector<Troca>& numerosEDatas();
// What locates the property or a person: coordinates, addresses in town, in
// Brasília's form and in the country, post-office boxes, CEPs.
const std::vector<Troca>& lugares();
// Any date left, in doubt a person's, save a citation's and the note's own
// (its prenotação, a deadline, its heading).
const Troca& dataQueSobrou();
// Any number of three digits or more left, in doubt a person's, save a
// citation's, a measure, a count and a year.
const Troca& numeroQueSobrou();
// A person's date written after the tag of what named it: "casamento de
// [nome] celebrado em 14 de fevereiro de 1987".
const std::vector<Troca>& datasDepoisDasEtiquetas();

// ---- people's names: AnonimizarNomes.cpp

// The names the drawing knows, masked in any spelling an office writes
// them, one letter or one accent away too: a person's as "[nome]" (and the
// first name alone where capitalised), a property's ("Fazenda Boa
// Esperança") as "[imóvel]".
QString semConhecidos(QString texto, const QStringList& nomes);

// Every person's name the rules see, as "[nome]", from its first word to its
// last.
QString semNomes(const QString& texto);

} // namespace Zelvar::anonimizacao
