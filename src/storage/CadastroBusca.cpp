#include "storage/Cadastro.h"

#include "records/Textos.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// The searches of the registry read it and compute the digit and normal
// forms as they go: the registry is the caller's copy, so nothing is kept
// from one call to the next.
namespace Zelvar {

namespace {

const QString kSeparador = QStringLiteral(" · ");

// What the user typed, in the forms the records are compared in.
struct Consulta
{
    QString digitos;
    bool numerica = false; // digits with only points, hyphens, slashes and blanks among them
    QStringList palavras;  // of the normal form, in order
};

// The characters a number may be written with besides its digits: ASCII
// digits, ".", "-", "/" and the ASCII blanks (tab, line feed, vertical tab,
// form feed, carriage return, space).
bool deNumero(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '/' || u == ' ' || (u >= '\t' && u <= '\r');
}

Consulta analisar(const QString& texto)
{
    Consulta q;
    q.digitos = soDigitos(texto);
    q.numerica = !q.digitos.isEmpty() && std::all_of(texto.begin(), texto.end(), deNumero);
    q.palavras = normalizarTexto(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return q;
}

// The stored value without copying it; empty when the key is absent.
const QString& valorDe(const QMap<QString, QString>& dados, const QString& chave)
{
    static const QString vazio;
    const auto it = dados.constFind(chave);
    return it == dados.cend() ? vazio : it.value();
}

bool temTodas(const QString& forma, const QStringList& palavras)
{
    return !palavras.isEmpty()
           && std::all_of(palavras.begin(), palavras.end(), [&](const QString& p) { return forma.contains(p); });
}

// forma: storage for the normal forms, used again from record to record.
int pontosDaPessoa(const PessoaCad& p, const Consulta& q, QString& forma)
{
    if (q.numerica && q.digitos.size() >= 3) {
        const QString d = soDigitos(valorDe(p.dados, QStringLiteral("cpf")));
        if (d.isEmpty())
            return 0;
        if (d == q.digitos)
            return 120;
        if (d.startsWith(q.digitos))
            return 90;
        return d.contains(q.digitos) ? 50 : 0;
    }
    if (q.palavras.isEmpty())
        return 0;
    normalizarTextoEm(valorDe(p.dados, QStringLiteral("nome")), &forma);
    if (!temTodas(forma, q.palavras))
        return 0;
    return forma.startsWith(q.palavras.front()) ? 90 : 70;
}

int pontosDoImovel(const ImovelCad& i, const Consulta& q, QString& forma)
{
    if (q.numerica) {
        const QString d = soDigitos(valorDe(i.dados, QStringLiteral("numero")));
        if (d == q.digitos)
            return 130;
        return q.digitos.size() >= 2 && d.startsWith(q.digitos) ? 80 : 0;
    }
    normalizarTextoEm(valorDe(i.dados, QStringLiteral("denominacao")), &forma);
    if (temTodas(forma, q.palavras))
        return 75;
    normalizarTextoEm(valorDe(i.dados, QStringLiteral("municipio")), &forma);
    return temTodas(forma, q.palavras) ? 40 : 0;
}

struct Acerto
{
    bool imovel;
    size_t indice;
    int pontos;
};

// The hits of every person, then of every property, in registry order.
std::vector<Acerto> pontuar(const Cadastro& cadastro, const Consulta& q)
{
    std::vector<Acerto> acertos;
    QString forma;
    for (size_t k = 0; k < cadastro.pessoas.size(); ++k) {
        if (const int pontos = pontosDaPessoa(cadastro.pessoas[k], q, forma))
            acertos.push_back({false, k, pontos});
    }
    for (size_t k = 0; k < cadastro.imoveis.size(); ++k) {
        if (const int pontos = pontosDoImovel(cadastro.imoveis[k], q, forma))
            acertos.push_back({true, k, pontos});
    }
    return acertos;
}

// The first person of each of the given identifiers; the hits shown may name
// hundreds of spouses and holders in a large registry.
QHash<QString, const PessoaCad*> pessoasDe(const Cadastro& cadastro, const QSet<QString>& ids)
{
    QHash<QString, const PessoaCad*> achadas;
    if (ids.isEmpty())
        return achadas;
    for (const PessoaCad& p : cadastro.pessoas) {
        if (ids.contains(p.id) && !achadas.contains(p.id)) {
            achadas.insert(p.id, &p);
            if (achadas.size() == ids.size())
                break; // every one found: the rest of the registry would add nothing
        }
    }
    return achadas;
}

QString detalheDaPessoa(const PessoaCad& p, const QHash<QString, const PessoaCad*>& pessoas)
{
    QStringList partes;
    partes.append(soDigitos(p.cpf()).isEmpty() ? QStringLiteral("sem CPF") : p.cpf());
    const QString estadoCivil = p.dados.value(QStringLiteral("estadoCivil"));
    if (!estadoCivil.isEmpty())
        partes.append(estadoCivil);
    if (const PessoaCad* conjuge = pessoas.value(p.conjuge))
        partes.append(QStringLiteral("cônjuge ") + conjuge->nome());
    if (!p.usos.empty())
        partes.append(QStringLiteral("%1 projeto(s)").arg(p.usos.size()));
    return partes.join(kSeparador);
}

QString tituloDoImovel(const ImovelCad& i)
{
    const QString tipo = i.tipo == 1   ? QStringLiteral("Transcrição")
                         : i.tipo == 2 ? QStringLiteral("Posse")
                                       : QStringLiteral("Matrícula");
    QString titulo = tipo + QLatin1Char(' ') + i.numero();
    const QString denominacao = i.dados.value(QStringLiteral("denominacao"));
    if (!denominacao.isEmpty())
        titulo += kSeparador + denominacao;
    return titulo;
}

QString detalheDoImovel(const ImovelCad& i, const QHash<QString, const PessoaCad*>& pessoas)
{
    QStringList partes;
    const QString cartorio = i.dados.value(QStringLiteral("cartorio"));
    const QString cns = i.dados.value(QStringLiteral("cns"));
    if (!cartorio.isEmpty())
        partes.append(cartorio);
    else if (!cns.isEmpty())
        partes.append(QStringLiteral("CNS ") + cns);
    QStringList nomes;
    for (const QString& id : i.titulares)
        if (const PessoaCad* titular = pessoas.value(id))
            nomes.append(titular->nome());
    if (!nomes.isEmpty())
        partes.append(nomes.join(QStringLiteral(" e ")));
    if (i.certidao.isValid())
        partes.append(QStringLiteral("certidão ") + i.certidao.toString(QStringLiteral("dd/MM/yyyy")));
    return partes.join(kSeparador);
}

// The spouses and holders that the kept hits show. An empty link names
// nobody, even when some record lacks an identifier.
QSet<QString> idsMostrados(const Cadastro& cadastro, const std::vector<Acerto>& acertos)
{
    QSet<QString> ids;
    for (const Acerto& a : acertos) {
        if (!a.imovel)
            ids.insert(cadastro.pessoas[a.indice].conjuge);
        else
            for (const QString& id : cadastro.imoveis[a.indice].titulares)
                ids.insert(id);
    }
    ids.remove(QString());
    return ids;
}

} // namespace

std::vector<ResultadoCadastro> buscarNoCadastro(const Cadastro& cadastro, const QString& texto, int limite)
{
    const Consulta q = analisar(texto);
    if (q.palavras.isEmpty() && q.digitos.size() <= 2)
        return {};

    std::vector<Acerto> acertos = pontuar(cadastro, q);
    std::stable_sort(acertos.begin(), acertos.end(),
                     [](const Acerto& a, const Acerto& b) { return a.pontos > b.pontos; });
    acertos.resize(std::min(acertos.size(), size_t(std::max(limite, 0))));

    // Titles and details only for the hits that are shown.
    const QHash<QString, const PessoaCad*> pessoas = pessoasDe(cadastro, idsMostrados(cadastro, acertos));
    std::vector<ResultadoCadastro> resultado;
    resultado.reserve(acertos.size());
    for (const Acerto& a : acertos) {
        ResultadoCadastro r;
        r.tipo = a.imovel;
        r.pontos = a.pontos;
        if (a.imovel) {
            const ImovelCad& i = cadastro.imoveis[a.indice];
            r.id = i.id;
            r.titulo = tituloDoImovel(i);
            r.detalhe = detalheDoImovel(i, pessoas);
        } else {
            const PessoaCad& p = cadastro.pessoas[a.indice];
            r.id = p.id;
            r.titulo = p.nome();
            r.detalhe = detalheDaPessoa(p, pessoas);
        }
        resultado.push_back(r);
    }
    return resultado;
}

PessoaCad* acharPessoa(Cadastro& cadastro, const QString& cpf, const QString& nome)
{
    std::vector<PessoaCad>& pessoas = cadastro.pessoas;
    const QString digitos = soDigitos(cpf);
    if (digitos.size() == 11 || digitos.size() == 14) {
        const auto it = std::find_if(pessoas.begin(), pessoas.end(),
                                     [&](const PessoaCad& p) { return soDigitos(p.cpf()) == digitos; });
        return it == pessoas.end() ? nullptr : &*it;
    }
    const QString forma = normalizarTexto(nome);
    if (forma.isEmpty())
        return nullptr;
    PessoaCad* unico = nullptr;
    int homonimos = 0;
    for (PessoaCad& p : pessoas) {
        if (normalizarTexto(p.nome()) != forma)
            continue;
        if (soDigitos(p.cpf()).isEmpty())
            return &p;
        if (++homonimos == 1)
            unico = &p;
    }
    // Only namesakes with a number are left: one of them is taken only when
    // it is the only person of that name.
    return homonimos == 1 ? unico : nullptr;
}

ImovelCad* acharImovel(Cadastro& cadastro, int tipo, const QString& numero, const QString& cns)
{
    const QString digitos = soDigitos(numero);
    if (digitos.isEmpty())
        return nullptr;
    const QString cnsDigitos = soDigitos(cns);
    for (ImovelCad& i : cadastro.imoveis) {
        if (i.tipo != tipo || soDigitos(i.numero()) != digitos)
            continue;
        const QString outro = soDigitos(i.dados.value(QStringLiteral("cns")));
        if (cnsDigitos.isEmpty() || outro.isEmpty() || outro == cnsDigitos)
            return &i;
    }
    return nullptr;
}

std::vector<std::pair<QString, QString>> duplicados(const Cadastro& cadastro)
{
    const std::vector<PessoaCad>& pessoas = cadastro.pessoas;
    std::vector<QString> digitos;
    std::vector<QString> nomes;
    digitos.reserve(pessoas.size());
    nomes.reserve(pessoas.size());
    for (const PessoaCad& p : pessoas) {
        digitos.push_back(soDigitos(p.cpf()));
        nomes.push_back(normalizarTexto(p.nome()));
    }
    std::vector<std::pair<QString, QString>> pares;
    for (size_t a = 0; a < pessoas.size(); ++a) {
        for (size_t b = a + 1; b < pessoas.size(); ++b) {
            const bool ambosComNumero = !digitos[a].isEmpty() && !digitos[b].isEmpty();
            // A name of blanks or punctuation names nobody: it pairs with no one.
            const bool mesmo = ambosComNumero ? digitos[a] == digitos[b] : !nomes[a].isEmpty() && nomes[a] == nomes[b];
            if (mesmo)
                pares.emplace_back(pessoas[a].id, pessoas[b].id);
        }
    }
    return pares;
}

} // namespace Zelvar
