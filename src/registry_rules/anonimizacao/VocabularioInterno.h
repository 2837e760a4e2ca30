#pragma once

#include <QString>

#include <memory>

// The anonymiser's Portuguese vocabulary, read by its rules: Vocabulario.cpp.
namespace Zelvar {

// What Debian's pt_BR dictionary makes of a word, read by Hunspell: a form
// of a word it lists in small letters (a plural, a feminine, an adverb, a
// noun or adjective it derives), or a verb's form only (its infinitive, a
// conjugation, a participle), with or without a prefix; unknown when it is
// none, or when one of its stems is a proper noun (listed with a capital).
enum class ClasseDaPalavra { Desconhecida, Comum, Verbal };

// A Hunspell dictionary read from its two files, once. The word is taken
// in any case ("DEVERÃO", "Solicitamos"), with or without its accents: one
// written without any ("CERTIDOES") is the word its accents would make it.
// A dictionary whose files are missing or unreadable knows no word. Safe to
// call from any thread.
class Dicionario
{
public:
    Dicionario(const QString& aff, const QString& dic);
    ~Dicionario();
    ClasseDaPalavra classe(const QString& palavra) const;

private:
    struct Estado;
    std::unique_ptr<Estado> estado;
};

// The pt_BR dictionary compiled into this library, read on the first call.
const Dicionario& dicionarioPortugues();

// The word in that dictionary, save that the anonymiser's first names and
// nicknames ("MARIA", "DITO"), which it lists as words too, are none.
ClasseDaPalavra classeDaPalavra(const QString& palavra);

// Whether the words, in comparison form, are the whole name of one of the
// country's municipalities, as IBGE lists them ("SILVANIA", "SAO PAULO",
// "SANTA RITA D'OESTE", "EMBU-GUACU"); and whether they begin one that goes
// on after a blank or a hyphen ("SAO", "APARECIDA DE", "EMBU"). The list is
// read once, on the first call.
bool nomeDeMunicipio(const QString& forma);
bool comecoDeMunicipio(const QString& forma);

} // namespace Zelvar
