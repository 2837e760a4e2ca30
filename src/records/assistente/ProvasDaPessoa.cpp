#include "records/assistente/ProvasDaPessoa.h"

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

bool leituraDeOutraPessoa(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    if (vaga.titular < 0 || vaga.tipo != TipoVaga::Identidade)
        return false;
    const Pessoa lida = pessoaDaLeitura(leitura);
    if (evidencia(lida, pessoaDaVagaPorProvas(cartao, vaga)) != Evidencia::Contraria)
        return false;
    // Without a namesake on the card the document may well be the slot's
    // person's with a mistyped number: the read value is offered against
    // the typed one instead.
    for (int i = 0; i < int(cartao.titulares.size()); ++i)
        for (const bool conjuge : {false, true}) {
            if (i == vaga.titular && conjuge == vaga.conjuge)
                continue;
            const Titular& t = cartao.titulares[size_t(i)];
            const QString nome = conjuge ? nomeDoConjuge(t) : t.nome();
            if (!nome.isEmpty() && podeSerAPessoa(leitura.nome(), nome)
                && evidencia(lida, pessoaDoTitular(t, conjuge)) != Evidencia::Contraria)
                return true;
        }
    return false;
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
