#include "registry_rules/Cartorio.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

#include "records/Textos.h"

namespace Zelvar {

namespace {

// ----------------------------------------------------------- anonymisation

struct Troca
{
    QRegularExpression padrao;
    QString por;
};

// In the order they are applied, each to the result of the one before: the
// numbers with a fixed shape first, so that the looser phone rule does not
// take a CNPJ or a CPF apart, and the capitals last, after the tags.
const std::vector<Troca>& trocas()
{
    const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    const auto semCaixa = unicode | QRegularExpression::CaseInsensitiveOption;
    static const std::vector<Troca> lista = {
        {QRegularExpression(QStringLiteral("[\\w.+-]+@[\\w-]+\\.[\\w.]+"), unicode), QStringLiteral("[e-mail]")},
        {QRegularExpression(QStringLiteral("\\b\\d{2}\\.?\\d{3}\\.?\\d{3}/?\\d{4}-?\\d{2}\\b"), unicode),
         QStringLiteral("[CNPJ]")},
        {QRegularExpression(QStringLiteral("\\b\\d{3}\\.?\\d{3}\\.?\\d{3}-?\\d{2}\\b"), unicode),
         QStringLiteral("[CPF]")},
        {QRegularExpression(QStringLiteral("\\(?\\d{2}\\)?\\s?9?\\d{4}-?\\d{4}\\b"), unicode),
         QStringLiteral("[telefone]")},
        // The issuer ("SSP/SP") goes with the number.
        {QRegularExpression(
             QStringLiteral("\\b(?:RG|R\\.G\\.)\\s*(?:n[ºo°.]*\\s*)?[\\d.\\-xX]+(?:\\s*[A-Z]{2,4}/[A-Z]{2})?"),
             semCaixa),
         QStringLiteral("[RG]")},
        // The word stays: the office's wording is what the bank learns from.
        {QRegularExpression(QStringLiteral("\\b(matr[ií]cula|prenota[cç][aã]o|transcri[cç][aã]o|protocolo)\\s*"
                                           "(?:n[ºo°.]*\\s*)?[\\d.\\-/]+"),
                            semCaixa),
         QStringLiteral("\\1 [nº]")},
        // Two or more words in capitals, with the particles of Brazilian
        // names between them; letter case is what tells a name here.
        {QRegularExpression(QStringLiteral("\\b[A-ZÁÉÍÓÚÂÊÔÃÕÇ]{2,}(?:\\s+(?:D[AEO]S?|E)\\s+|\\s+)[A-ZÁÉÍÓÚÂÊÔÃÕÇ]{2,}"
                                           "(?:\\s+(?:(?:D[AEO]S?|E)\\s+)?[A-ZÁÉÍÓÚÂÊÔÃÕÇ]{2,})*\\b"),
                            unicode),
         QStringLiteral("[nome]")},
    };
    return lista;
}

// A known name of two words or more in any case, with or without its
// accents and with any blanks between its words, as whole words; empty for
// a shorter name.
QRegularExpression padraoDoNome(const QString& nome)
{
    static const std::pair<QChar, const char*> letras[] = {
        {QLatin1Char('A'), "[aáàâãä]"}, {QLatin1Char('E'), "[eéèêë]"}, {QLatin1Char('I'), "[iíìîï]"},
        {QLatin1Char('O'), "[oóòôõö]"}, {QLatin1Char('U'), "[uúùûü]"}, {QLatin1Char('C'), "[cç]"},
        {QLatin1Char('N'), "[nñ]"}};
    QStringList palavras;
    for (const QString& palavra : normalizarTexto(nome).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString p;
        for (const QChar c : palavra) {
            const auto* troca =
                std::find_if(std::begin(letras), std::end(letras), [c](const auto& l) { return l.first == c; });
            p += troca != std::end(letras) ? QString::fromUtf8(troca->second) : QRegularExpression::escape(QString(c));
        }
        palavras << p;
    }
    if (palavras.size() < 2) // one word alone ("Rio", "Maria") is no name to be sure of
        return {};
    return QRegularExpression(
        QStringLiteral("(?<!\\w)") + palavras.join(QStringLiteral("\\s+")) + QStringLiteral("(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// --------------------------------------------------------------- recurrence

constexpr int kMaxExemplos = 3;
constexpr int kMaxExemplo = 160;

// How close a note is to the office asked about: 0 the same office, 1 the
// same comarca and UF, 2 the same UF; -1 not counted.
struct Consulta
{
    QString cns;     // digits only
    QString comarca; // comparison form
    QString uf;      // comparison form

    int nivel(const NotaDevolutiva& nota) const
    {
        if (!cns.isEmpty() && soDigitos(nota.cns) == cns)
            return 0;
        const QString ufNota = normalizarTexto(nota.uf);
        if (!comarca.isEmpty() && normalizarTexto(nota.comarca) == comarca && ufNota == uf)
            return 1;
        if (!uf.isEmpty() && ufNota == uf)
            return 2;
        return -1;
    }
};

struct Grupo
{
    int vezes = 0;
    int nivel = 3;
    QStringList exemplos;
};

void contar(Grupo& g, const Exigencia& e, int nivel)
{
    ++g.vezes;
    g.nivel = std::min(g.nivel, nivel);
    const QString exemplo = anonimizar(e.texto).left(kMaxExemplo);
    if (g.exemplos.size() < kMaxExemplos && !g.exemplos.contains(exemplo))
        g.exemplos.append(exemplo);
}

QString ondeDoNivel(int nivel)
{
    switch (nivel) {
    case 0:
        return QStringLiteral("cartório");
    case 1:
        return QStringLiteral("comarca");
    default:
        return QStringLiteral("estado");
    }
}

// --------------------------------------------------------------- summary

constexpr int kMaxNoResumo = 70;

// The first example as one short line: blanks simplified, the closing "."
// and ";" dropped, and past 70 characters cut to 69 and an ellipsis.
QString exemploCurto(const ExigenciaRecorrente& r)
{
    QString e = r.exemplos.value(0).simplified();
    while (e.endsWith(QLatin1Char('.')) || e.endsWith(QLatin1Char(';')))
        e.chop(1);
    if (e.size() > kMaxNoResumo)
        e = e.left(kMaxNoResumo - 1) + QStringLiteral("…");
    return e;
}

QString itemDoResumo(const ExigenciaRecorrente& r)
{
    QString longe;
    if (r.onde == QLatin1String("comarca"))
        longe = QStringLiteral(", na comarca");
    else if (r.onde == QLatin1String("estado"))
        longe = QStringLiteral(", no estado");
    const QString exemplo = exemploCurto(r);
    const QString citado = exemplo.isEmpty() ? QString() : QStringLiteral(": \"%1\"").arg(exemplo);
    return QStringLiteral("%1 (%2×%3)%4").arg(nomeCategoria(r.categoria), QString::number(r.vezes), longe, citado);
}

} // namespace

QString anonimizar(const QString& texto, const QStringList& nomes)
{
    QString t = texto;
    for (const QString& nome : nomes) {
        const QRegularExpression padrao = padraoDoNome(nome);
        if (padrao.isValid() && !padrao.pattern().isEmpty())
            t.replace(padrao, QStringLiteral("[nome]"));
    }
    for (const Troca& troca : trocas())
        t.replace(troca.padrao, troca.por);
    return t;
}

std::vector<ExigenciaRecorrente> exigenciasRecorrentes(const std::vector<NotaDevolutiva>& notas, const QString& cns,
                                                       const QString& comarca, const QString& uf)
{
    const Consulta consulta{soDigitos(cns), normalizarTexto(comarca), normalizarTexto(uf)};
    std::map<int, Grupo> grupos; // by category
    for (const NotaDevolutiva& nota : notas) {
        const int nivel = consulta.nivel(nota);
        if (nivel < 0)
            continue;
        for (const Exigencia& e : nota.exigencias)
            contar(grupos[int(e.categoria)], e, nivel);
    }
    std::vector<ExigenciaRecorrente> recorrentes;
    for (const auto& [categoria, g] : grupos)
        recorrentes.push_back({CategoriaExig(categoria), g.vezes, g.exemplos, ondeDoNivel(g.nivel)});
    std::stable_sort(recorrentes.begin(), recorrentes.end(),
                     [](const ExigenciaRecorrente& a, const ExigenciaRecorrente& b) { return a.vezes > b.vezes; });
    return recorrentes;
}

QString resumoRecorrentes(const std::vector<NotaDevolutiva>& notas, const NotaDevolutiva& nota, int limite)
{
    std::vector<NotaDevolutiva> outras;
    for (const NotaDevolutiva& n : notas) {
        if (nota.id.isEmpty() || n.id != nota.id)
            outras.push_back(n);
    }
    QStringList itens;
    for (const ExigenciaRecorrente& r : exigenciasRecorrentes(outras, nota.cns, nota.comarca, nota.uf)) {
        itens.append(itemDoResumo(r));
        if (itens.size() >= limite)
            break;
    }
    return itens.join(QStringLiteral(" · "));
}

} // namespace Zelvar
