#include "storage/Cadastro.h"

#include "records/MesmaPessoa.h"
#include "records/Textos.h"
#include "records/assistente/ProvasDaPessoa.h"

#include <algorithm>

// A registry record picked on a wizard card: its values enter the card as
// read values, and the slots they make unnecessary count as read from the
// registry (preencherDoCadastro), which a later reading of real documents may
// replace without spending the slot's one exchange.
namespace Zelvar {

namespace {

// Rebuilds the slots and marks as read each holder slot whose CPF or CNPJ
// the holder's read values carry (the spouse's for the spouse's slot).
void resolverVagas(Cartao& cartao)
{
    montarVagas(cartao);
    for (Vaga& vaga : cartao.vagas) {
        if (vaga.lida || vaga.titular < 0 || vaga.titular >= int(cartao.titulares.size()))
            continue;
        const Titular& titular = cartao.titulares[size_t(vaga.titular)];
        const qsizetype digitos =
            soDigitos(titular.lidos.value(vaga.conjuge ? QStringLiteral("conjugeCpf") : QStringLiteral("cpf"))).size();
        if (digitos == 11 || digitos == 14) {
            preencherDoCadastro(vaga);
        }
    }
}

// Where a registry person goes on a card: a holder's index, or why none.
struct Lugar
{
    int titular = -1;
    QString motivo; // with no holder: what the engineer is told
};

// The holder that takes the registry person valores describes, by the one
// matcher of people: the holder it ties to the person (by the CPF, or by
// the name with the RG, parents or birth date). Else the one holder of its
// name that nothing sets apart from it: the engineer put the person on this
// card, where no other could be meant; of two such namesakes which one it
// is is the engineer's to say, not the order's. A namesake of another CPF,
// RG or birth date is another person, never given this one's values: the
// person then goes, like one named nowhere on the card, to the first
// expected holder without a name (and nothing against it), else to a new
// holder after them.
Lugar titularEscolhido(const Cartao& cartao, const QMap<QString, QString>& valores)
{
    const Pessoa doCadastro = pessoaDosValores(valores);
    const std::vector<Titular>& titulares = cartao.titulares;
    const int existentes = int(titulares.size());
    const auto evidenciaCom = [&](int i) {
        return evidencia(doCadastro, pessoaDoTitular(titulares[size_t(i)], false));
    };
    std::vector<int> homonimos;
    for (int i = 0; i < existentes; ++i) {
        const Evidencia e = evidenciaCom(i);
        if (e == Evidencia::Certa)
            return {i, {}};
        if (e == Evidencia::SoONome)
            homonimos.push_back(i);
    }
    if (homonimos.size() == 1)
        return {homonimos.front(), {}};
    if (homonimos.size() > 1)
        return {-1, QStringLiteral("Há %1 titulares de nome %2 neste cartão e nada diz qual deles é a pessoa do "
                                   "cadastro: digite o CPF ou o RG no titular certo e use o cadastro de novo.")
                        .arg(homonimos.size())
                        .arg(valores.value(QStringLiteral("nome")))};
    const auto livre = [&](int i) {
        return titulares[size_t(i)].nome().isEmpty() && evidenciaCom(i) != Evidencia::Contraria;
    };
    const int limite = limiteDeTitulares(cartao);
    const int quantidade = std::clamp(cartao.quantidade, 0, limite);
    for (int i = 0; i < std::min(quantidade, existentes); ++i)
        if (livre(i))
            return {i, {}};
    if (quantidade >= limite)
        return {-1, QStringLiteral("Não coube neste cartão (limite de pessoas).")};
    // A holder beyond the expected ones may already carry another person's
    // name and readings; the registry's values would be mixed into them.
    if (quantidade < existentes && !livre(quantidade))
        return {-1, QStringLiteral("O titular seguinte deste cartão já é outra pessoa: aumente a quantidade de "
                                   "titulares e use o cadastro de novo.")};
    return {quantidade, {}};
}

} // namespace

QMap<QString, QString> titularDoCadastro(const Cadastro& cadastro, const QString& id)
{
    const PessoaCad* pessoa = id.isEmpty() ? nullptr : cadastro.pessoa(id);
    if (!pessoa)
        return {};
    QMap<QString, QString> valores;
    const auto guardar = [&](const QString& chave, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            valores.insert(chave, valor);
    };
    for (const QString& chave : kCamposPessoa)
        guardar(chave, pessoa->dados.value(chave));
    // An empty link names nobody, and a record linked to itself has no spouse.
    const bool temConjuge = !pessoa->conjuge.isEmpty() && pessoa->conjuge != id;
    if (const PessoaCad* conjuge = temConjuge ? cadastro.pessoa(pessoa->conjuge) : nullptr) {
        guardar(QStringLiteral("conjugeNome"), conjuge->nome());
        guardar(QStringLiteral("conjugeCpf"), conjuge->cpf());
        guardar(QStringLiteral("conjugeRg"), conjuge->dados.value(QStringLiteral("rg")));
        guardar(QStringLiteral("conjugeNacionalidade"), conjuge->dados.value(QStringLiteral("nacionalidade")));
        guardar(QStringLiteral("conjugeProfissao"), conjuge->dados.value(QStringLiteral("profissao")));
    }
    return valores;
}

bool usarPessoaDoCadastro(Cartao& cartao, const Cadastro& cadastro, const QString& id, QString* motivo)
{
    if (motivo)
        motivo->clear();
    const QMap<QString, QString> valores = titularDoCadastro(cadastro, id);
    if (valores.isEmpty() || cartao.publico)
        return false;
    const Lugar lugar = titularEscolhido(cartao, valores);
    if (motivo)
        *motivo = lugar.motivo;
    if (lugar.titular < 0)
        return false;
    const int indice = lugar.titular;
    if (int(cartao.titulares.size()) <= indice)
        cartao.titulares.resize(size_t(indice) + 1);
    Titular& titular = cartao.titulares[size_t(indice)];
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        titular.lidos.insert(it.key(), it.value());
    cartao.titularesConhecidos = true;
    cartao.quantidade = std::max(cartao.quantidade, indice + 1);
    resolverVagas(cartao);
    return true;
}

bool usarImovelDoCadastro(Cartao& cartao, const Cadastro& cadastro, const QString& id)
{
    const ImovelCad* imovel = id.isEmpty() ? nullptr : cadastro.imovel(id);
    if (!imovel || cartao.publico)
        return false;
    cartao.matricula = imovel->numero();
    cartao.cns = imovel->dados.value(QStringLiteral("cns"));
    // A possession in the registry never turns a card into one.
    if (!cartao.dosProprietarios && (imovel->tipo == 0 || imovel->tipo == 1))
        cartao.imovelTipo = imovel->tipo;
    for (const QString& titular : imovel->titulares)
        usarPessoaDoCadastro(cartao, cadastro, titular);
    montarVagas(cartao);
    for (Vaga& vaga : cartao.vagas) {
        if (vaga.titular < 0 && !vaga.lida) {
            preencherDoCadastro(vaga);
        }
    }
    resolverVagas(cartao);
    return true;
}

} // namespace Zelvar
