#include "records/assistente/ProvasDaPessoa.h"

#include <algorithm>

#include "records/Textos.h"
#include "records/assistente/Triagem.h"

namespace Zelvar {

namespace {

// A spouse's values under the person keys pessoaDosValores reads.
QMap<QString, QString> doConjuge(const QMap<QString, QString>& valores)
{
    static const std::pair<const char*, const char*> chaves[] = {
        {"conjugeNome", "nome"},
        {"conjugeCpf", "cpf"},
        {"conjugeRg", "rg"},
        {"conjugeFiliacao", "filiacao"},
        {"conjugeNascimento", "nascimento"},
    };
    QMap<QString, QString> dele;
    for (const auto& [doTitular, daPessoa] : chaves)
        if (const QString v = valores.value(QLatin1String(doTitular)); !v.trimmed().isEmpty())
            dele.insert(QLatin1String(daPessoa), v);
    return dele;
}

void juntar(QStringList& em, const QStringList& de)
{
    for (const QString& v : de)
        if (!em.contains(v))
            em.append(v);
}

void juntar(Pessoa& em, const Pessoa& de)
{
    juntar(em.documentos, de.documentos);
    juntar(em.nomes, de.nomes);
    juntar(em.rgs, de.rgs);
    juntar(em.matriculas, de.matriculas);
    juntar(em.filiacoes, de.filiacoes);
    juntar(em.nascimentos, de.nascimentos);
}

// The people besides the slot's a document read on it may be: the card's
// other holders and spouses, then everyone else of the drawing.
std::vector<Pessoa> outrasDaVaga(const Cartao& cartao, const Vaga& vaga)
{
    std::vector<Pessoa> outras;
    for (int i = 0; i < int(cartao.titulares.size()); ++i)
        for (const bool conjuge : {false, true}) {
            const Titular& t = cartao.titulares[size_t(i)];
            if ((i != vaga.titular || conjuge != vaga.conjuge) && !(conjuge ? nomeDoConjuge(t) : t.nome()).isEmpty())
                outras.push_back(pessoaDoTitular(t, conjuge));
        }
    if (cartao.outrasPessoas)
        outras.insert(outras.end(), cartao.outrasPessoas->cbegin(), cartao.outrasPessoas->cend());
    return outras;
}

// Another of the drawing's people is proved by the reading (a CPF in
// common, or the name with the RG, parents or birth date), the evidence
// every pairing of people rests on (evidencia); never the name alone. One
// who is the slot's person for certain (a neighbour along two segments) is
// no other.
bool provadaOutraPessoa(const Pessoa& lida, const Pessoa& daVaga, const std::vector<Pessoa>& outras)
{
    return std::any_of(outras.cbegin(), outras.cend(), [&](const Pessoa& p) {
        return evidencia(lida, p) == Evidencia::Certa && evidencia(p, daVaga) != Evidencia::Certa;
    });
}

} // namespace

Pessoa pessoaDoTitular(const Titular& titular, bool conjuge)
{
    // What the host or the engineer gave and what the holder's own
    // documents read: either tells who the holder is.
    Pessoa p;
    for (const QMap<QString, QString>* valores : {&titular.informados, &titular.lidos})
        juntar(p, pessoaDosValores(conjuge ? doConjuge(*valores) : *valores));
    return p;
}

Pessoa pessoaDaVagaPorProvas(const Cartao& cartao, const Vaga& vaga)
{
    if (vaga.titular < 0 || vaga.titular >= int(cartao.titulares.size()))
        return {};
    return pessoaDoTitular(cartao.titulares[size_t(vaga.titular)], vaga.conjuge);
}

Pessoa pessoaDaLeitura(const LeituraDoDocumento& leitura)
{
    return pessoaDosValores(leitura.pessoa.valores);
}

std::vector<Pessoa> provasDosCartoes(const std::vector<Cartao>& cartoes)
{
    std::vector<Pessoa> provas;
    for (const Cartao& c : cartoes)
        for (const Titular& t : c.titulares) {
            if (!t.nome().isEmpty())
                provas.push_back(pessoaDoTitular(t, false));
            if (!nomeDoConjuge(t).isEmpty())
                provas.push_back(pessoaDoTitular(t, true));
        }
    return provas;
}

std::vector<std::vector<Pessoa>> outrasPessoasDosCartoes(const std::vector<Cartao>& cartoes, const OutraJanela& outra)
{
    std::vector<Pessoa> daOutraJanela = provasDosCartoes(outra.cartoes);
    if (outra.cartoes.empty())
        for (const QString& nome : outra.pessoas)
            daOutraJanela.push_back(pessoaDosValores({{QStringLiteral("nome"), nome}}));
    std::vector<std::vector<Pessoa>> outras(cartoes.size(), daOutraJanela);
    for (size_t i = 0; i < cartoes.size(); ++i)
        for (size_t j = 0; j < cartoes.size(); ++j)
            if (j != i) {
                const std::vector<Pessoa> deste = provasDosCartoes({cartoes[j]});
                outras[i].insert(outras[i].end(), deste.cbegin(), deste.cend());
            }
    return outras;
}

bool leituraDeOutraPessoa(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    if (vaga.titular < 0 || vaga.tipo != TipoVaga::Identidade)
        return false;
    const Pessoa lida = pessoaDaLeitura(leitura);
    const Pessoa daVaga = pessoaDaVagaPorProvas(cartao, vaga);
    const Evidencia prova = evidencia(lida, daVaga);
    if (prova == Evidencia::Certa)
        return false;
    const std::vector<Pessoa> outras = outrasDaVaga(cartao, vaga);
    // Proved someone else's, anywhere in the drawing: a namesake's box
    // that holds nothing to contradict it takes it no more than the first
    // box of that name would.
    if (provadaOutraPessoa(lida, daVaga, outras))
        return true;
    if (prova != Evidencia::Contraria)
        return false;
    // Without a namesake in the drawing the document may well be the slot's
    // person's with a mistyped number: the read value is offered against
    // the typed one instead.
    return std::any_of(outras.cbegin(), outras.cend(), [&](const Pessoa& p) {
        return !p.nomes.isEmpty() && podeSerAPessoa(leitura.nome(), p.nomes.constFirst())
               && evidencia(lida, p) != Evidencia::Contraria;
    });
}

QString pessoaLidaComDocumento(const LeituraDoDocumento& leitura)
{
    const QString nome = leitura.nome().trimmed();
    const QString cpf = leitura.pessoa.valores.value(QStringLiteral("cpf")).trimmed();
    if (cpfValido(soDigitos(cpf)))
        return QStringLiteral("%1 (CPF %2)").arg(nome, cpf);
    const QString rg = leitura.pessoa.valores.value(QStringLiteral("rg")).trimmed();
    if (!rg.isEmpty())
        return QStringLiteral("%1 (RG %2)").arg(nome, rg);
    return nome;
}

} // namespace Zelvar
