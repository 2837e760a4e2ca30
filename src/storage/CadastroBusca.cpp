#include "storage/Cadastro.h"

#include "records/Textos.h"
#include "storage/CadastroIndice.h"

#include <algorithm>

// The searches of the registry go over the digit and normal forms its index
// keeps with the registry copy (CadastroIndice.h): made once per record, not
// at every call.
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

// The points of a hit. People and properties never score alike, so the order
// of the points alone, people before properties and each in registry order
// within one score, is the order of the hits.
enum Pontos : int {
    ImovelNumeroIgual = 130,
    PessoaCpfIgual = 120,
    PessoaCpfComeca = 90,
    PessoaNomeComeca = 90,
    ImovelNumeroComeca = 80,
    ImovelDenominacao = 75,
    PessoaNome = 70,
    PessoaCpfContem = 50,
    ImovelMunicipio = 40,
};

using Acerto = AcertoNoCadastro;

// The hits of each score in registry order, best score first, each list
// holding at most the limit: the hits shown are the first ones of the lists
// in turn. A search stops as soon as nothing it could still find would be
// shown.
class Baldes
{
public:
    explicit Baldes(size_t limite) : limite(limite) {}

    void por(bool imovel, size_t k, int pontos)
    {
        std::vector<Acerto>& b = baldes[ordem(pontos)];
        if (b.size() < limite)
            b.push_back({imovel, k, pontos});
    }
    // Whether a hit of that score, or of any below it, could still be shown.
    bool cabe(int pontos) const
    {
        size_t antes = 0;
        for (int i = 0; i <= ordem(pontos); ++i)
            antes += baldes[size_t(i)].size();
        return antes < limite;
    }
    std::vector<Acerto> acertos() const
    {
        std::vector<Acerto> todos;
        for (const std::vector<Acerto>& b : baldes)
            for (const Acerto& a : b)
                if (todos.size() < limite)
                    todos.push_back(a);
        return todos;
    }

private:
    static int ordem(int pontos)
    {
        static constexpr int kPontos[] = {ImovelNumeroIgual, PessoaCpfIgual, PessoaCpfComeca, ImovelNumeroComeca,
                                          ImovelDenominacao, PessoaNome,     PessoaCpfContem, ImovelMunicipio};
        return int(std::find(std::begin(kPontos), std::end(kPontos), pontos) - std::begin(kPontos));
    }

    size_t limite;
    std::vector<Acerto> baldes[8];
};

// The words of a query as needles of the columns, made once per search.
std::vector<ColunaDeFormas::Agulha> agulhasDe(const QStringList& palavras)
{
    std::vector<ColunaDeFormas::Agulha> agulhas;
    agulhas.reserve(size_t(palavras.size()));
    for (const QString& p : palavras)
        agulhas.push_back(ColunaDeFormas::agulha(p));
    return agulhas;
}

// The records whose form holds every word, in order: the longest word is
// sought through the whole column, the others in the forms it found.
// encontrado returns whether to go on.
template <class F>
void comTodas(const ColunaDeFormas& coluna, const std::vector<ColunaDeFormas::Agulha>& palavras, F&& encontrado)
{
    if (palavras.empty())
        return;
    size_t maior = 0;
    for (size_t i = 1; i < palavras.size(); ++i)
        if (palavras[i].texto.size() > palavras[maior].texto.size())
            maior = i;
    coluna.comAgulha(palavras[maior], false, [&](size_t k) {
        for (size_t i = 0; i < palavras.size(); ++i)
            if (i != maior && !coluna.contem(k, palavras[i]))
                return true;
        return encontrado(k);
    });
}

// The hits shown, best first; ties people before properties, each in
// registry order.
std::vector<Acerto> pontuar(const IndiceDoCadastro::Colunas& colunas, const Consulta& q, size_t limite)
{
    Baldes baldes(limite);
    if (limite == 0)
        return {};
    const ColunaDeFormas::Agulha digitos = ColunaDeFormas::agulha(q.digitos);
    const std::vector<ColunaDeFormas::Agulha> palavras = agulhasDe(q.palavras);
    if (q.numerica) {
        // Properties: the number equal, or beginning with two digits or more.
        colunas.numeros.comAgulha(digitos, true, [&](size_t k) {
            if (colunas.numeros.igual(k, digitos))
                baldes.por(true, k, ImovelNumeroIgual);
            else if (q.digitos.size() >= 2)
                baldes.por(true, k, ImovelNumeroComeca);
            return baldes.cabe(ImovelNumeroIgual);
        });
    }
    if (q.numerica && q.digitos.size() >= 3) {
        if (baldes.cabe(PessoaCpfIgual))
            colunas.cpfs.comAgulha(digitos, false, [&](size_t k) {
                baldes.por(false, k,
                           colunas.cpfs.igual(k, digitos)    ? PessoaCpfIgual
                           : colunas.cpfs.comeca(k, digitos) ? PessoaCpfComeca
                                                             : PessoaCpfContem);
                return baldes.cabe(PessoaCpfIgual);
            });
    } else {
        comTodas(colunas.nomes, palavras, [&](size_t k) {
            const bool comeca = colunas.nomes.comeca(k, palavras.front());
            baldes.por(false, k, comeca ? PessoaNomeComeca : PessoaNome);
            return baldes.cabe(PessoaNomeComeca);
        });
    }
    if (!q.numerica && baldes.cabe(ImovelDenominacao)) {
        // A property by its name, else by its municipality. The municipality
        // counts only for a property whose name was looked at in full: past
        // where that search stopped, nothing by the municipality is shown.
        std::vector<char> pelaDenominacao(colunas.denominacoes.tamanho(), 0);
        bool inteira = true;
        comTodas(colunas.denominacoes, palavras, [&](size_t k) {
            pelaDenominacao[k] = 1;
            baldes.por(true, k, ImovelDenominacao);
            inteira = baldes.cabe(ImovelDenominacao);
            return inteira;
        });
        if (inteira && baldes.cabe(ImovelMunicipio))
            comTodas(colunas.municipios, palavras, [&](size_t k) {
                if (!pelaDenominacao[k])
                    baldes.por(true, k, ImovelMunicipio);
                return baldes.cabe(ImovelMunicipio);
            });
    }
    return baldes.acertos();
}

// The first person of an identifier, through the index; an empty link names
// nobody, even when some record lacks an identifier.
class Pessoas
{
public:
    Pessoas(const Cadastro& cadastro, const IndiceDoCadastro& indice) : cadastro(cadastro), indice(indice) {}

    const PessoaCad* value(const QString& id) const
    {
        const std::ptrdiff_t k = id.isEmpty() ? -1 : indice.pessoaDeId(id);
        return k < 0 ? nullptr : &cadastro.pessoas[size_t(k)];
    }

private:
    const Cadastro& cadastro;
    const IndiceDoCadastro& indice;
};

QString detalheDaPessoa(const PessoaCad& p, const Pessoas& pessoas)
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

QString detalheDoImovel(const ImovelCad& i, const Pessoas& pessoas)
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

} // namespace

std::vector<AcertoNoCadastro> acertosNoCadastro(const IndiceDoCadastro& indice, const QString& texto, int limite)
{
    const Consulta q = analisar(texto);
    if (q.palavras.isEmpty() && q.digitos.size() <= 2)
        return {};
    return pontuar(indice.colunas(), q, size_t(std::max(limite, 0)));
}

std::vector<ResultadoCadastro> buscarNoCadastro(const Cadastro& cadastro, const QString& texto, int limite)
{
    const IndiceDoCadastro& indice = cadastro.indice();
    const std::vector<Acerto> acertos = acertosNoCadastro(indice, texto, limite);

    // Titles and details only for the hits that are shown.
    const Pessoas pessoas(cadastro, indice);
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

PessoaCad* acharPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores)
{
    const std::ptrdiff_t k = cadastro.indiceDasPessoas().pessoaAchada(valores);
    return k < 0 ? nullptr : &cadastro.pessoas[size_t(k)];
}

ImovelCad* acharImovel(Cadastro& cadastro, int tipo, const QString& numero, const QString& cns)
{
    const std::ptrdiff_t k = cadastro.indice().imovelAchado(tipo, numero, cns);
    return k < 0 ? nullptr : &cadastro.imoveis[size_t(k)];
}

Evidencia evidenciaEntre(const PessoaCad& a, const PessoaCad& b)
{
    return evidencia(pessoaDosValores(a.dados), pessoaDosValores(b.dados));
}

std::vector<std::pair<QString, QString>> duplicados(const Cadastro& cadastro)
{
    return cadastro.indiceDasPessoas().paresDuplicados();
}

} // namespace Zelvar
