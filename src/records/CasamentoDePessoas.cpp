#include "records/CasamentoDePessoas.h"

#include <algorithm>

#include "records/AlinhamentoDeLinhas.h"

namespace Zelvar {

namespace {

// How many of the holder's name, CPF and RG the present row holds other
// than the earlier one: replaced or emptied. One filled in where the row
// held none (the wizard writing what it read) changes nobody.
int identificacoesMudadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& agora)
{
    int mudadas = 0;
    for (const char* chave : {"nome", "cpf", "rg"}) {
        const QString k = QString::fromLatin1(chave);
        const auto forma = [&k](const QString& valor) {
            const QString primeiro = valor.section(QLatin1Char(';'), 0, 0);
            return k == QLatin1String("nome") ? normalizarTexto(primeiro) : soDigitos(primeiro);
        };
        const QString deAntes = forma(antes.value(k));
        if (!deAntes.isEmpty() && deAntes != forma(agora.value(k)))
            ++mudadas;
    }
    return mudadas;
}

// Of the columns either row holds, how many hold the same value in both.
int colunasIguais(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    int iguais = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        iguais += b.contains(it.key()) && b.value(it.key()) == it.value() ? 1 : 0;
    return iguais;
}

// Only the name changed, as a typo corrected: every other column as the
// row held it.
bool soONomeCorrigido(const QMap<QString, QString>& antes, const QMap<QString, QString>& agora)
{
    QMap<QString, QString> restoAntes = antes;
    QMap<QString, QString> restoAgora = agora;
    const QString nome = QStringLiteral("nome");
    return nomeCorrigido(restoAntes.take(nome), restoAgora.take(nome)) && restoAntes == restoAgora;
}

// The state of one matching: what is paired so far, and the alignment of
// the rows the first pass left.
struct Casador
{
    Casador(const std::vector<LinhaDePessoa>& antes, const std::vector<LinhaDePessoa>& agora)
        : antes(antes),
          agora(agora),
          tomada(antes.size(), false),
          ondeEstava(antes.size(), -1),
          ondeEsta(agora.size(), -1)
    {
        r.deAgora.assign(agora.size(), -1);
        r.peloPasso.assign(agora.size(), nullptr);
    }

    void tomar(size_t a, size_t l, const char* passo)
    {
        r.deAgora[l] = int(a);
        r.peloPasso[l] = passo;
        tomada[a] = true;
    }
    bool livre(size_t l) const { return r.deAgora[l] < 0; }

    Evidencia ev(size_t a, size_t l) const { return evidencia(antes[a].pessoa, agora[l].pessoa); }

    bool mesmoNumero(size_t a, size_t l) const { return agora[l].numero >= 0 && antes[a].numero == agora[l].numero; }

    // An earlier row that never met the host's has only its number for a
    // place.
    bool noMesmoLugar(size_t a, size_t l) const
    {
        if (ondeEstava[a] >= 0)
            return ondeEsta[l] >= 0 && alinhamento.noMesmoLugar(ondeEstava[a], ondeEsta[l]);
        return antes[a].valores.isEmpty() && mesmoNumero(a, l);
    }

    // The row that stood in the earlier row's place still holds its
    // person: the name, CPF, RG or deed in common, and of the name, CPF
    // and RG at most one replaced or emptied since (corrected in the host;
    // two at once is another person put in the row); or only the name
    // changed, as a typo corrected, every other column as it was. The one
    // identifier replaced may be a CPF: the engineer correcting it where
    // the row stands, its name and every other column kept.
    bool mudouNoLugar(size_t a, size_t l) const
    {
        if (ondeEstava[a] < 0 || !noMesmoLugar(a, l))
            return false;
        const Pessoa& x = antes[a].pessoa;
        const Pessoa& y = agora[l].pessoa;
        const bool algoEmComum = algumEmComum(x.nomes, y.nomes) || algumEmComum(x.documentos, y.documentos)
                                 || algumEmComum(x.rgs, y.rgs) || algumEmComum(x.matriculas, y.matriculas);
        return (algoEmComum && identificacoesMudadas(antes[a].valores, agora[l].valores) <= 1)
               || soONomeCorrigido(antes[a].valores, agora[l].valores);
    }

    // The name is left on this pair only: every other present row still
    // unpaired, and every other earlier row still unpaired, that holds it
    // is another person's, or may be (the same person for certain is no
    // rival: one neighbour along two segments).
    bool soEstesComONome(size_t a, size_t l) const
    {
        for (size_t k = 0; k < agora.size(); ++k)
            if (k != l && livre(k) && algumEmComum(agora[k].pessoa.nomes, agora[l].pessoa.nomes)
                && evidencia(agora[k].pessoa, agora[l].pessoa) != Evidencia::Certa)
                return false;
        for (size_t k = 0; k < antes.size(); ++k)
            if (k != a && !tomada[k] && algumEmComum(antes[k].pessoa.nomes, antes[a].pessoa.nomes)
                && evidencia(antes[k].pessoa, antes[a].pessoa) != Evidencia::Certa)
                return false;
        return true;
    }

    const std::vector<LinhaDePessoa>& antes;
    const std::vector<LinhaDePessoa>& agora;
    Casamento r;
    std::vector<bool> tomada;
    Alinhamento alinhamento;     // of what the first pass left
    std::vector<int> ondeEstava; // per earlier row: its place in the alignment's earlier table, or -1
    std::vector<int> ondeEsta;   // per present row: its place in the alignment's present table, or -1
};

using Casa = bool (*)(const Casador& c, size_t antes, size_t agora);

// How a pass takes its pairs.
enum class Modo {
    Primeira,     // each present row in order takes the first earlier row left that it meets
    SemEmpate,    // as Primeira, but a pair either of whose rows the pass may pair with another
                  // person (not the same one for certain) stays unpaired: a tie goes to the engineer
    Alinhamento,  // the unchanged rows, aligned (alinharLinhas)
    MaisParecida, // the pair whose rows hold most columns alike, when no other is as alike
};

struct Passo
{
    PassoDoCasamento descricao;
    Modo modo;
    Casa casa;
};

// The passes, in their order. The order matters: a pass of certain
// evidence runs before one that guesses from the place or the name, so
// that a guess never takes a row its person holds elsewhere.
const std::vector<Passo>& tabela()
{
    static const std::vector<Passo> passos = {
        {{"mesmo-numero", "a linha e a de antes do mesmo número, da mesma pessoa com certeza",
          "um vizinho em vários trechos guarda uma ficha em cada um, cada trecho com a sua",
          "um vizinho em dois trechos"},
         Modo::SemEmpate,
         [](const Casador& c, size_t a, size_t l) { return c.mesmoNumero(a, l) && c.ev(a, l) == Evidencia::Certa; }},
        {{"alinhamento", "a linha sem mudança, no lugar ou movida, alinhada como o diff --patience alinha duas versões",
          "uma linha com todas as colunas como eram é a linha que era, onde quer que esteja; homônimos de linhas "
          "iguais guardam a ordem",
          "homônimos sem números trocados"},
         Modo::Alinhamento,
         nullptr},
        {{"certa-no-lugar", "a linha mudada e a de antes do seu lugar, da mesma pessoa com certeza",
          "de duas linhas de antes da mesma pessoa, a que estava ali",
          "o endereço do dono de CPF mudado no lugar, outro inserido acima"},
         Modo::SemEmpate,
         [](const Casador& c, size_t a, size_t l) { return c.noMesmoLugar(a, l) && c.ev(a, l) == Evidencia::Certa; }},
        {{"certa", "a linha mudada e uma de antes da mesma pessoa com certeza, onde quer que estivesse",
          "um CPF em comum, ou o nome com o RG, a filiação, a matrícula ou o nascimento, movida e mudada",
          "dono movido e mudado com o mesmo CPF"},
         Modo::SemEmpate,
         [](const Casador& c, size_t a, size_t l) { return c.ev(a, l) == Evidencia::Certa; }},
        {{"numero-sem-linha-vista",
          "a de antes que nunca viu a linha do Quarvel e a linha do seu número, quando o nome é tudo o que as duas têm",
          "uma ficha guardada antes de as fichas guardarem a linha só tem o número por lugar",
          "ficha antiga pelo número"},
         Modo::Primeira,
         [](const Casador& c, size_t a, size_t l) {
             return c.antes[a].valores.isEmpty() && c.mesmoNumero(a, l) && c.ev(a, l) == Evidencia::SoONome;
         }},
        {{"mais-parecida-no-lugar",
          "a linha mudada e a de antes do seu lugar cuja pessoa ela ainda tem, a mais parecida onde várias poderiam, "
          "cada uma a melhor da outra",
          "um valor corrigido no Quarvel deixa a pessoa na linha; dois de uma vez são outra pessoa",
          "nome corrigido no lugar"},
         Modo::MaisParecida,
         [](const Casador& c, size_t a, size_t l) { return c.mudouNoLugar(a, l); }},
        {{"so-o-nome", "a linha e uma de antes só pelo nome",
          "só quando nenhuma outra linha, de antes ou de agora, pode ser outra pessoa desse nome: um nome em comum "
          "nunca decide sozinho",
          "nome só, sem rival"},
         Modo::Primeira,
         [](const Casador& c, size_t a, size_t l) {
             return c.ev(a, l) == Evidencia::SoONome && c.soEstesComONome(a, l);
         }},
        {{"ninguem-no-lugar", "a linha e a de antes do seu lugar quando uma delas não nomeia ninguém",
          "um trecho ainda sem nome, cuja ficha tomou o nome de um documento, ou uma linha que o engenheiro esvaziou",
          "trecho sem nome com nome lido"},
         Modo::Primeira,
         [](const Casador& c, size_t a, size_t l) {
             return c.noMesmoLugar(a, l) && (c.antes[a].pessoa.ninguem() || c.agora[l].pessoa.ninguem());
         }},
        {{"titulo-do-trecho", "a linha e uma de antes que não nomeiam ninguém, pelo título do próprio trecho",
          "um trecho a que o Quarvel não deu número é conhecido pelo título", "trechos sem nome nem número"},
         Modo::Primeira,
         [](const Casador& c, size_t a, size_t l) {
             return c.antes[a].pessoa.ninguem() && c.agora[l].pessoa.ninguem()
                    && mesmoNome(c.antes[a].titulo, c.agora[l].titulo);
         }},
    };
    return passos;
}

// Another row left that the pass would pair with one of the two, and
// that is not the same person as the one it would replace for certain.
bool empate(const Casador& c, const Passo& p, size_t a, size_t l)
{
    for (size_t k = 0; k < c.antes.size(); ++k)
        if (k != a && !c.tomada[k] && p.casa(c, k, l)
            && evidencia(c.antes[k].pessoa, c.antes[a].pessoa) != Evidencia::Certa)
            return true;
    for (size_t k = 0; k < c.agora.size(); ++k)
        if (k != l && c.livre(k) && p.casa(c, a, k)
            && evidencia(c.agora[k].pessoa, c.agora[l].pessoa) != Evidencia::Certa)
            return true;
    return false;
}

void primeira(Casador& c, const Passo& p)
{
    for (size_t l = 0; l < c.agora.size(); ++l)
        for (size_t a = 0; c.livre(l) && a < c.antes.size(); ++a)
            if (!c.tomada[a] && p.casa(c, a, l) && (p.modo != Modo::SemEmpate || !empate(c, p, a, l)))
                c.tomar(a, l, p.descricao.nome);
}

// The earlier rows left that met a row, in the order of their numbers
// with what each row held then, against the present rows left: the
// unchanged ones pair.
void alinhar(Casador& c, const Passo& p)
{
    std::vector<size_t> vistas;
    for (size_t a = 0; a < c.antes.size(); ++a)
        if (!c.tomada[a] && c.antes[a].numero >= 0 && !c.antes[a].valores.isEmpty())
            vistas.push_back(a);
    std::stable_sort(vistas.begin(), vistas.end(),
                     [&c](size_t x, size_t y) { return c.antes[x].numero < c.antes[y].numero; });
    QStringList antes;
    for (size_t a : vistas)
        antes << conteudoDaLinha(c.antes[a].valores);
    std::vector<size_t> livres;
    QStringList agora;
    for (size_t l = 0; l < c.agora.size(); ++l)
        if (c.livre(l)) {
            c.ondeEsta[l] = int(livres.size());
            livres.push_back(l);
            agora << conteudoDaLinha(c.agora[l].valores);
        }
    c.alinhamento = alinharLinhas(antes, agora);
    for (size_t k = 0; k < vistas.size(); ++k) {
        c.ondeEstava[vistas[k]] = int(k);
        if (const int j = c.alinhamento.depoisDe[k]; j >= 0)
            c.tomar(vistas[k], livres[size_t(j)], p.descricao.nome);
    }
}

// Where more than one row could be an earlier row's, or more than one
// earlier row a row's, the pair whose rows hold most columns alike, each
// the other's best with no other as alike; otherwise neither.
void maisParecida(Casador& c, const Passo& p)
{
    for (bool achou = true; achou;) {
        achou = false;
        std::vector<int> melhorAgora(c.antes.size(), -1);
        std::vector<int> melhorAntes(c.agora.size(), -1);
        std::vector<int> notaDeAntes(c.antes.size(), -1);
        std::vector<int> notaDeAgora(c.agora.size(), -1);
        const auto melhor = [](int nota, int& notaAtual, int& escolha, int candidata) {
            escolha = nota > notaAtual ? candidata : nota == notaAtual ? -1 : escolha;
            notaAtual = std::max(notaAtual, nota);
        };
        for (size_t a = 0; a < c.antes.size(); ++a)
            for (size_t l = 0; !c.tomada[a] && l < c.agora.size(); ++l) {
                if (!c.livre(l) || !p.casa(c, a, l))
                    continue;
                const int nota = colunasIguais(c.antes[a].valores, c.agora[l].valores);
                melhor(nota, notaDeAntes[a], melhorAgora[a], int(l));
                melhor(nota, notaDeAgora[l], melhorAntes[l], int(a));
            }
        for (size_t a = 0; a < c.antes.size(); ++a) {
            const int l = melhorAgora[a];
            if (l >= 0 && melhorAntes[size_t(l)] == int(a)) {
                c.tomar(a, size_t(l), p.descricao.nome);
                achou = true;
            }
        }
    }
}

} // namespace

const std::vector<PassoDoCasamento>& passosDoCasamento()
{
    static const std::vector<PassoDoCasamento> descricoes = [] {
        std::vector<PassoDoCasamento> d;
        for (const Passo& p : tabela())
            d.push_back(p.descricao);
        return d;
    }();
    return descricoes;
}

Casamento casarPessoas(const std::vector<LinhaDePessoa>& antes, const std::vector<LinhaDePessoa>& agora)
{
    Casador c(antes, agora);
    for (const Passo& p : tabela()) {
        switch (p.modo) {
        case Modo::Primeira:
        case Modo::SemEmpate:
            primeira(c, p);
            break;
        case Modo::Alinhamento:
            alinhar(c, p);
            break;
        case Modo::MaisParecida:
            maisParecida(c, p);
            break;
        }
    }
    return c.r;
}

} // namespace Zelvar
