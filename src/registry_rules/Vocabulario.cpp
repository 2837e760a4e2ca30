#include "registry_rules/CartorioInterno.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvar {

// Written at build time by cmake/vocabulario.py, from the dictionary: lines
// "RADICAL/FLAGS" sorted by the stem, "FLAG TIRA POE" ("0" for nothing),
// the proper nouns and the prefixes sorted; from IBGE's list
// (municipios.tsv): the municipalities' whole names, a tab and their states
// ("SAO PAULO\tSP", "BOM JESUS\tPB PI RN RS SC"), sorted.
extern const char* const kVocabularioRadicais;
extern const char* const kVocabularioRegras;
extern const char* const kVocabularioProprios;
extern const char* const kVocabularioPrefixos;
extern const char* const kVocabularioMunicipios;

namespace {

std::vector<std::string_view> linhasDe(const char* texto)
{
    std::vector<std::string_view> linhas;
    std::string_view resto(texto);
    for (auto fim = resto.find('\n'); fim != std::string_view::npos; fim = resto.find('\n')) {
        linhas.push_back(resto.substr(0, fim));
        resto.remove_prefix(fim + 1);
    }
    return linhas;
}

// The dictionary's verbs carry their conjugations as flags in lower case;
// nouns and adjectives, their inflections in capitals.
bool flagDeVerbo(char flag)
{
    return flag >= 'a' && flag <= 'z';
}

std::string_view radicalDaLinha(std::string_view linha)
{
    return linha.substr(0, linha.find('/'));
}

// A suffix rule: a stem with the flag, less tira, plus poe, is a word.
struct Sufixo
{
    char flag;
    std::string tira;
};

struct Vocabulario
{
    std::vector<std::string_view> radicais;
    std::vector<std::string_view> proprios;
    std::vector<std::string_view> prefixos;
    std::vector<std::string_view> municipios;
    QHash<QByteArray, QList<Sufixo>> porSufixo; // the rules by what they add

    // The flags of the stem; null when the dictionary has no such stem.
    const std::string_view* flagsDe(std::string_view radical) const
    {
        const auto it = std::lower_bound(radicais.begin(), radicais.end(), radical,
                                         [](std::string_view l, std::string_view r) { return radicalDaLinha(l) < r; });
        return it != radicais.end() && radicalDaLinha(*it) == radical ? &*it : nullptr;
    }
};

const Vocabulario& vocabulario()
{
    static const Vocabulario v = [] {
        Vocabulario novo;
        novo.radicais = linhasDe(kVocabularioRadicais);
        novo.proprios = linhasDe(kVocabularioProprios);
        novo.prefixos = linhasDe(kVocabularioPrefixos);
        novo.municipios = linhasDe(kVocabularioMunicipios);
        for (std::string_view regra : linhasDe(kVocabularioRegras)) {
            const auto a = regra.find(' ');
            const auto b = regra.find(' ', a + 1);
            const std::string_view tira = regra.substr(a + 1, b - a - 1);
            const std::string_view poe = regra.substr(b + 1);
            novo.porSufixo[poe == "0" ? QByteArray() : QByteArray(poe.data(), qsizetype(poe.size()))].append(
                {regra.front(), tira == "0" ? std::string() : std::string(tira)});
        }
        return novo;
    }();
    return v;
}

} // namespace

namespace {

// The word as a stem of the dictionary or one of its inflections: a noun's
// or an adjective's form is Comum even when the same letters are a verb's
// too ("ribeiro", of "ribeirar"); an infinitive or a conjugation only, Verbal.
ClasseDaPalavra classeSemPrefixo(const Vocabulario& v, std::string_view palavra)
{
    if (const std::string_view* linha = v.flagsDe(palavra)) {
        const bool infinitivo = palavra.back() == 'R' && std::any_of(linha->begin(), linha->end(), flagDeVerbo);
        return infinitivo ? ClasseDaPalavra::Verbal : ClasseDaPalavra::Comum;
    }
    ClasseDaPalavra classe = ClasseDaPalavra::Desconhecida;
    for (size_t n = 0; n < palavra.size(); ++n) {
        const auto regras = v.porSufixo.constFind(QByteArray(palavra.data() + palavra.size() - n, qsizetype(n)));
        if (regras == v.porSufixo.cend())
            continue;
        for (const Sufixo& s : *regras) {
            const std::string radical = std::string(palavra.substr(0, palavra.size() - n)) + s.tira;
            const std::string_view* linha = v.flagsDe(radical);
            if (!linha || linha->find(s.flag, linha->find('/')) == std::string_view::npos)
                continue;
            if (!flagDeVerbo(s.flag))
                return ClasseDaPalavra::Comum;
            classe = ClasseDaPalavra::Verbal;
        }
    }
    return classe;
}

} // namespace

ClasseDaPalavra classeDaPalavra(const QString& forma)
{
    const QByteArray latina = forma.toLatin1();
    if (latina.isEmpty() || !std::all_of(latina.begin(), latina.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return ClasseDaPalavra::Desconhecida;
    const Vocabulario& v = vocabulario();
    const std::string_view palavra(latina.constData(), size_t(latina.size()));
    if (std::binary_search(v.proprios.begin(), v.proprios.end(), palavra))
        return ClasseDaPalavra::Desconhecida;
    const ClasseDaPalavra classe = classeSemPrefixo(v, palavra);
    if (classe != ClasseDaPalavra::Desconhecida)
        return classe;
    // A prefix joined to a word of four letters or more: "reconhecida". A
    // shorter rest would let names through ("Irene" is no "ir" + "ene").
    for (std::string_view prefixo : v.prefixos) {
        if (palavra.size() >= prefixo.size() + 4 && palavra.substr(0, prefixo.size()) == prefixo) {
            const ClasseDaPalavra resto = classeSemPrefixo(v, palavra.substr(prefixo.size()));
            if (resto != ClasseDaPalavra::Desconhecida)
                return resto;
        }
    }
    return ClasseDaPalavra::Desconhecida;
}

namespace {

std::string_view nomeDaLinha(std::string_view linha)
{
    return linha.substr(0, linha.find('\t'));
}

// The first municipality whose name is not before the form's.
std::vector<std::string_view>::const_iterator primeiroMunicipioDesde(const QByteArray& forma)
{
    const std::vector<std::string_view>& municipios = vocabulario().municipios;
    return std::lower_bound(
        municipios.begin(), municipios.end(), std::string_view(forma.constData(), size_t(forma.size())),
        [](std::string_view linha, std::string_view procurado) { return nomeDaLinha(linha) < procurado; });
}

} // namespace

bool nomeDeMunicipio(const QString& forma)
{
    const QByteArray latina = forma.toLatin1();
    const auto it = primeiroMunicipioDesde(latina);
    return !latina.isEmpty() && it != vocabulario().municipios.end()
           && nomeDaLinha(*it) == std::string_view(latina.constData(), size_t(latina.size()));
}

bool comecoDeMunicipio(const QString& forma)
{
    // The names that go on past the form after a blank, or after a hyphen,
    // come right after it in their order.
    const auto seguidoDe = [&](char depois) {
        const QByteArray comeco = forma.toLatin1() + depois;
        const std::string_view procurado(comeco.constData(), size_t(comeco.size()));
        const auto it = primeiroMunicipioDesde(comeco);
        return it != vocabulario().municipios.end() && nomeDaLinha(*it).substr(0, procurado.size()) == procurado;
    };
    return !forma.isEmpty() && (seguidoDe(' ') || seguidoDe('-'));
}

} // namespace Zelvar
