#include "records/MesmaPessoa.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace Zelvar {

namespace {

// The first holder's part of a value of the host's ";" lists.
QString doPrimeiro(const QString& valor)
{
    return valor.section(QLatin1Char(';'), 0, 0);
}

void acrescentarForma(QStringList& lista, const QString& forma)
{
    if (!forma.isEmpty() && !lista.contains(forma))
        lista.append(forma);
}

// What one set of values (confirmed, as the host held them, or a
// document's) says of the person.
void acrescentarValores(Pessoa& p, const QMap<QString, QString>& valores)
{
    const QString digitos = soDigitos(doPrimeiro(valores.value(QStringLiteral("cpf"))));
    if (cpfValido(digitos) || cnpjValido(digitos))
        acrescentarForma(p.documentos, digitos);
    acrescentarForma(p.nomes, normalizarTexto(doPrimeiro(valores.value(QStringLiteral("nome")))));
    acrescentarForma(p.rgs, soDigitos(doPrimeiro(valores.value(QStringLiteral("rg")))));
    acrescentarForma(p.matriculas, soDigitos(doPrimeiro(valores.value(QStringLiteral("imovelNumero")))));
    acrescentarForma(p.filiacoes, normalizarTexto(doPrimeiro(valores.value(QStringLiteral("filiacao")))));
}

// A birth date as the documents write it, in one form; empty when unreadable.
QString dataDeNascimento(const QString& valor)
{
    const QString texto = valor.trimmed();
    for (const char* forma : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "dd-MM-yyyy"}) {
        const QDate data = QDate::fromString(texto, QLatin1String(forma));
        if (data.isValid())
            return data.toString(Qt::ISODate);
    }
    return QString();
}

bool contrarios(const QStringList& a, const QStringList& b)
{
    return !a.isEmpty() && !b.isEmpty() && !algumEmComum(a, b);
}

// The parents a filiation names, each as the words of its name: "JOSE
// COSTA E MARIA RIBEIRO" and "PAI: JOSE; MAE: MARIA" name two each, the
// words that say which parent aside.
QList<QStringList> paisDaFiliacao(const QString& filiacao)
{
    static const QRegularExpression entrePais(QStringLiteral("\\s+E\\s+|[;/,]"));
    static const QRegularExpression foraDeLetras(QStringLiteral("[^A-Z]+"));
    QList<QStringList> pais;
    for (const QString& parte : filiacao.split(entrePais)) {
        QStringList palavras = parte.split(foraDeLetras, Qt::SkipEmptyParts);
        palavras.removeAll(QStringLiteral("PAI"));
        palavras.removeAll(QStringLiteral("MAE"));
        if (!palavras.isEmpty())
            pais.append(palavras);
    }
    return pais;
}

// Every word of menor is one of maior.
bool palavrasDentro(const QStringList& maior, const QStringList& menor)
{
    return std::all_of(menor.cbegin(), menor.cend(), [&maior](const QString& p) { return maior.contains(p); });
}

// One parent written two ways: the same name, a typo of it, or one the
// other shortened ("MARIA" for "MARIA RIBEIRO", a surname left out).
bool mesmoPaiOuMae(const QStringList& a, const QStringList& b)
{
    return palavrasDentro(a, b) || palavrasDentro(b, a)
           || nomeCorrigido(a.join(QLatin1Char(' ')), b.join(QLatin1Char(' ')));
}

// Each filiation names both parents, and neither parent of one may be one
// of the other's: father and son of one name. A filiation naming one
// parent, or written so that a parent may be the other's, tells nothing.
bool filiacoesContrarias(const QString& a, const QString& b)
{
    const QList<QStringList> deA = paisDaFiliacao(a);
    const QList<QStringList> deB = paisDaFiliacao(b);
    if (deA.size() < 2 || deB.size() < 2)
        return false;
    return std::none_of(deA.cbegin(), deA.cend(), [&deB](const QStringList& x) {
        return std::any_of(deB.cbegin(), deB.cend(), [&x](const QStringList& y) { return mesmoPaiOuMae(x, y); });
    });
}

// Every filiation one knows against every one the other knows contradicts.
bool paisContrarios(const QStringList& a, const QStringList& b)
{
    return !a.isEmpty() && !b.isEmpty() && std::all_of(a.cbegin(), a.cend(), [&b](const QString& x) {
        return std::all_of(b.cbegin(), b.cend(), [&x](const QString& y) { return filiacoesContrarias(x, y); });
    });
}

// Both hold an RG, or both a deed, a birth date or both parents, and none
// in common: two people, however alike their names.
bool sinaisContrarios(const Pessoa& a, const Pessoa& b)
{
    return contrarios(a.rgs, b.rgs) || contrarios(a.matriculas, b.matriculas)
           || contrarios(a.nascimentos, b.nascimentos) || paisContrarios(a.filiacoes, b.filiacoes);
}

// Letters added, dropped, changed or swapped with the next that turn a
// into b (the optimal string alignment distance).
int edicoes(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    std::vector<std::vector<int>> d(size_t(n) + 1, std::vector<int>(size_t(m) + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int troca = a[i - 1] == b[j - 1] ? 0 : 1;
            int& c = d[size_t(i)][size_t(j)];
            c = std::min({d[size_t(i) - 1][size_t(j)] + 1, d[size_t(i)][size_t(j) - 1] + 1,
                          d[size_t(i) - 1][size_t(j) - 1] + troca});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                c = std::min(c, d[size_t(i) - 2][size_t(j) - 2] + 1);
        }
    }
    return d[size_t(n)][size_t(m)];
}

} // namespace

bool nomeCorrigido(const QString& antes, const QString& depois)
{
    const QString a = normalizarTexto(antes);
    const QString b = normalizarTexto(depois);
    if (a.isEmpty() || b.isEmpty() || a == b)
        return false;
    const int limite = std::clamp(int(std::max(a.size(), b.size()) / 10), 1, 3);
    return edicoes(a, b) <= limite;
}

bool semNomeProprio(const QString& titulo)
{
    return titulo.isEmpty() || titulo.startsWith(QLatin1String("Trecho "));
}

bool algumEmComum(const QStringList& a, const QStringList& b)
{
    return std::any_of(a.begin(), a.end(), [&b](const QString& x) { return b.contains(x); });
}

Pessoa pessoaDaFicha(const Ficha& ficha)
{
    Pessoa p;
    acrescentarValores(p, ficha.confirmados);
    acrescentarValores(p, ficha.noQuarvel);
    if (!semNomeProprio(ficha.titulo))
        acrescentarForma(p.nomes, normalizarTexto(doPrimeiro(ficha.titulo)));
    // The documents say who the card is about, not its name: a document is
    // on its card by the engineer's or the wizard's choice, its name read.
    for (const Documento& d : ficha.documentos) {
        if (d.conjuge)
            continue;
        acrescentarForma(p.rgs, soDigitos(doPrimeiro(d.campos.value(QStringLiteral("rg")))));
        acrescentarForma(p.matriculas, soDigitos(doPrimeiro(d.campos.value(QStringLiteral("imovelNumero")))));
        acrescentarForma(p.filiacoes, normalizarTexto(doPrimeiro(d.campos.value(QStringLiteral("filiacao")))));
    }
    return p;
}

Pessoa pessoaDosValores(const QMap<QString, QString>& valores)
{
    Pessoa p;
    acrescentarValores(p, valores);
    acrescentarForma(p.nascimentos, dataDeNascimento(valores.value(QStringLiteral("nascimento"))));
    return p;
}

Evidencia evidencia(const Pessoa& a, const Pessoa& b)
{
    if (!a.documentos.isEmpty() && !b.documentos.isEmpty())
        return algumEmComum(a.documentos, b.documentos) ? Evidencia::Certa : Evidencia::Contraria;
    if (!algumEmComum(a.nomes, b.nomes))
        return Evidencia::Nenhuma;
    if (sinaisContrarios(a, b))
        return Evidencia::Contraria;
    const bool confirma = algumEmComum(a.rgs, b.rgs) || algumEmComum(a.matriculas, b.matriculas)
                          || algumEmComum(a.filiacoes, b.filiacoes) || algumEmComum(a.nascimentos, b.nascimentos);
    return confirma ? Evidencia::Certa : Evidencia::SoONome;
}

} // namespace Zelvar
