/*
 * Draws every record and search text from one generator passed by reference, so each draw shifts
 * all the later ones and an added draw changes the data a seed gives. The small drawing helpers
 * feed the name, CPF and identifier makers, which feed the makers of people and properties. The
 * registry maker creates all the records first and only then links spouses and holders, since a
 * link copies the identifier of a person already drawn. The search maker comes last, because it
 * cuts pieces out of the finished registry.
 */
#pragma once

// Random registries and searches for the differential tests of the
// registry's index: names with accents, punctuation, odd blanks, other
// scripts, surrogates (paired and alone) and empty ones; CPF/CNPJ in every
// format, shared by several people or missing; namesakes by the dozen;
// repeated and empty identifiers; property numbers and CNS alike.

#include "ApoioSorteio.h"
#include "storage/Cadastro.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace Zelvar::Gerador {

// Draws 0 to 99 and compares, so 0 is never true, 100 is always true, and 4 is true for the draws
// 0, 1, 2 and 3.
inline bool chance(std::mt19937& g, int porCento)
{
    return std::uniform_int_distribution<int>(0, 99)(g) < porCento;
}

// Both ends are included, and n must not be negative: callers that pass a size less one first
// check that the list is not empty.
inline int ate(std::mt19937& g, int n)
{
    return std::uniform_int_distribution<int>(0, n)(g);
}

inline const QStringList& palavrasDeNome()
{
    static const QStringList p = {
        "José",    "JOSE",     "jose",  "Maria", "maría", "João",   "Joao",   "Ana",       "Antônio", "Conceição",
        "da",      "de",       "dos",   "Silva", "SILVA", "Sá",     "Simões", "Gonçalves", "Ávila",   "Ñandú",
        "D'Ávila", "Lote 12",  "Ltda.", "S.A.",  "A.B.C", "M;N",    "x:y",    "Ωμέγα",     "東京",    "😀",
        "ǅuro",    "İstanbul", "ß",     "ﬁnal",  "Ⅻ",     "Ａｂｃ", "١٢٣",    "٥٢٩",       "e\u0301", "\u00A0"};
    return p;
}

inline QString nome(std::mt19937& g)
{
    // Four names in a hundred hold no ordinary word: blanks, punctuation, or half a surrogate
    // pair, alone or before a letter.
    if (chance(g, 4))
        return umDe(g, {"", "   ", ".,;:", " . ", "\t", QString(QChar(0xD800)), QString(QChar(0xDC00)) + "a"});
    // The plain space is listed three times among the nine separators to give it more weight.
    const QStringList blancos = {" ", " ", " ", "  ", "\t", " .", ", ", "\u2003", "\n"};
    QString n;
    const int palavras = 1 + ate(g, 3);
    for (int i = 0; i < palavras; ++i) {
        if (i > 0)
            n += umDe(g, blancos);
        n += umDe(g, palavrasDeNome());
    }
    if (chance(g, 10))
        n = " " + n + " ";
    return n;
}

// Leading zeros can occur, and n = 0 gives an empty string.
inline QString digitos(std::mt19937& g, int n)
{
    QString d;
    for (int i = 0; i < n; ++i)
        d += QChar('0' + ate(g, 9));
    return d;
}

// A few numbers drawn again and again, so that many people share them.
inline QString cpf(std::mt19937& g)
{
    // The first three entries and the one in Arabic-Indic digits write the same eleven digits;
    // "456" and "4.56" also share theirs, while "abc" and the empty text have none.
    static const QStringList fixos = {"529.982.247-25",
                                      "52998224725",
                                      " 529 982 247 25",
                                      "111.444.777-35",
                                      "11144477735",
                                      "11.222.333/0001-81",
                                      "11222333000181",
                                      "456",
                                      "4.56",
                                      "٥٢٩٩٨٢٢٤٧٢٥",
                                      "12345678901234567",
                                      "abc",
                                      ""};
    if (chance(g, 50))
        return umDe(g, fixos);
    // A length of 0 leaves the value empty although the key is present in the record.
    const int n = umDe(g, {"11", "11", "14", "3", "8", "0"}).toInt();
    QString d = digitos(g, n);
    // Cuts after digits 3, 6 and 9: 12345678901 becomes 123.456.789-01.
    if (n == 11 && chance(g, 50))
        d = d.left(3) + "." + d.mid(3, 3) + "." + d.mid(6, 3) + "-" + d.mid(9);
    return d;
}

// The suffix and k keep ordinary identifiers apart within a registry, as in 20240101-101010-2-p7
// for person 7; the repeated one is the same text for every record of its kind.
inline QString id(std::mt19937& g, const char* sufixo, int k)
{
    if (chance(g, 3))
        return QString();
    if (chance(g, 5))
        return QStringLiteral("repetido%1").arg(sufixo);
    return QStringLiteral("20240101-101010-%1%2%3").arg(ate(g, 3)).arg(QLatin1String(sufixo)).arg(k);
}

inline PessoaCad pessoa(std::mt19937& g, int k)
{
    PessoaCad p;
    p.id = id(g, "-p", k);
    // Here the key itself is missing, which is a different case from a name that is present but
    // empty.
    if (!chance(g, 5))
        p.dados.insert("nome", nome(g));
    if (chance(g, 70))
        p.dados.insert("cpf", cpf(g));
    if (chance(g, 50))
        p.dados.insert("estadoCivil", umDe(g, {"casado", "solteira", ""}));
    // Few RGs and birth dates, so that namesakes meet the matcher's evidence
    // both ways: the same RG, another one, none.
    if (chance(g, 30))
        p.dados.insert("rg", umDe(g, {"12.345", "12345-SSP", "67.890"}));
    if (chance(g, 20))
        p.dados.insert("nascimento", umDe(g, {"01/02/1960", "1960-02-01", "03/04/1971"}));
    p.usos.resize(size_t(ate(g, 2)));
    return p;
}

inline ImovelCad imovel(std::mt19937& g, int k)
{
    ImovelCad i;
    i.id = id(g, "-i", k);
    // Five in a hundred get a type outside 0 to 2, to reach the fallback branches.
    i.tipo = chance(g, 5) ? umDe(g, {"-1", "3", "7"}).toInt() : ate(g, 2);
    // The extra digits make numbers that extend one another: "12" with "0" added equals the listed
    // "120".
    if (!chance(g, 5))
        i.dados.insert("numero", umDe(g, {"12", "120", "1.234", "12-3", "", "abc", "٣٤", "1", "15", "4.56", "9"})
                                     + (chance(g, 30) ? digitos(g, ate(g, 3)) : QString()));
    if (chance(g, 60))
        i.dados.insert("cns", umDe(g, {"12.345-6", "123456", "11.111-1", "", "x"}));
    if (chance(g, 70))
        i.dados.insert("denominacao", umDe(g, {"Fazenda", "Sítio", "Chácara", "Estância"}) + " " + nome(g));
    // Some towns contain words that names also use, so one search can reach a property by its
    // denomination or by its town.
    if (chance(g, 70))
        i.dados.insert("municipio",
                       umDe(g, {"Itu", "São Manuel", "Santa Maria da Silva", "Silva Jardim", "Avaré", "", "   "}));
    if (chance(g, 50))
        i.dados.insert("cartorio", "1º CRI");
    // Days stop at 28, so the date is valid in every month.
    if (chance(g, 30))
        i.certidao = QDate(2024, 1 + ate(g, 11), 1 + ate(g, 27));
    return i;
}

// A registry of about n people and n/2 properties, spouses and holders
// among them (some naming nobody).
inline Cadastro cadastro(std::mt19937& g, int n)
{
    Cadastro c;
    for (int k = 0; k < n; ++k)
        c.pessoas.push_back(pessoa(g, k));
    for (int k = 0; k < n / 2; ++k)
        c.imoveis.push_back(imovel(g, k));
    // With no people the draw of a person is skipped, as its range would be negative. The
    // identifier returned may still be empty, because the person drawn may have none.
    const auto algumId = [&]() -> QString {
        if (c.pessoas.empty() || chance(g, 10))
            return chance(g, 50) ? QStringLiteral("ninguém") : QString();
        return c.pessoas[size_t(ate(g, int(c.pessoas.size()) - 1))].id;
    };
    // Links go one way, and a person may be drawn as their own spouse.
    for (PessoaCad& p : c.pessoas)
        if (chance(g, 40))
            p.conjuge = algumId();
    // The number of holders, 0 to 3, is drawn once when the loop starts; the same holder may
    // appear twice.
    for (ImovelCad& i : c.imoveis)
        for (int t = ate(g, 3); t > 0; --t)
            i.titulares << algumId();
    return c;
}

// What a user may type: words of the names (whole, cut, in other case),
// digits and CPFs in parts, punctuation, blanks.
inline QString consulta(std::mt19937& g, const Cadastro& c)
{
    // Ten equal draws: 3 and 4 share the piece of a person's name, and 8 and 9 fall to the
    // default, a fresh random name.
    switch (ate(g, 9)) {
    case 0:
        return digitos(g, 1 + ate(g, 13));
    case 1: {
        const QString d = cpf(g);
        return d.left(ate(g, int(d.size())));
    }
    case 2:
        return umDe(g, {"", " ", ".,;", "7", "12", "1 2", "12.3", "4.5", "456", "٥٢٩", "a", "A", "silva", "S"});
    case 3:
    case 4: {
        if (c.pessoas.empty())
            return nome(g);
        const QString n = c.pessoas[size_t(ate(g, int(c.pessoas.size()) - 1))].nome();
        const int de = ate(g, int(n.size()));
        // The length is drawn from what remains after the start, so the cut stays inside the name;
        // it may be empty or split a surrogate pair.
        return n.mid(de, ate(g, int(n.size()) - de));
    }
    case 5:
        return umDe(g, palavrasDeNome()) + umDe(g, {" ", "  ", "\t", ", "}) + umDe(g, palavrasDeNome());
    case 6: {
        if (c.imoveis.empty())
            return "12";
        const ImovelCad& i = c.imoveis[size_t(ate(g, int(c.imoveis.size()) - 1))];
        // A missing key gives an empty text, and the cut below then draws from 0 to 0.
        const QString t = i.dados.value(umDe(g, {"numero", "denominacao", "municipio"}));
        return t.left(ate(g, int(t.size())));
    }
    case 7:
        return umDe(g, palavrasDeNome()).toLower();
    default:
        return nome(g);
    }
}

} // namespace Zelvar::Gerador
