#include "storage/Cadastro.h"

#include "records/Textos.h"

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

// The holder that takes the person named nome, or -1 when the card has no
// room for it.
int titularEscolhido(const Cartao& cartao, const QString& nome)
{
    const std::vector<Titular>& titulares = cartao.titulares;
    const int existentes = int(titulares.size());
    const QString forma = normalizarTexto(nome);
    for (int i = 0; !forma.isEmpty() && i < existentes; ++i) {
        const QString dele = titulares[size_t(i)].nome();
        if (!dele.isEmpty() && normalizarTexto(dele) == forma)
            return i;
    }
    const int limite = limiteDeTitulares(cartao);
    const int quantidade = std::clamp(cartao.quantidade, 0, limite);
    for (int i = 0; i < std::min(quantidade, existentes); ++i)
        if (titulares[size_t(i)].nome().isEmpty())
            return i;
    if (quantidade >= limite)
        return -1;
    // A holder beyond the expected ones may already carry another person's
    // name and readings; the registry's values would be mixed into them.
    if (quantidade < existentes && !titulares[size_t(quantidade)].nome().isEmpty())
        return -1;
    return quantidade;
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

bool usarPessoaDoCadastro(Cartao& cartao, const Cadastro& cadastro, const QString& id)
{
    const QMap<QString, QString> valores = titularDoCadastro(cadastro, id);
    if (valores.isEmpty() || cartao.publico)
        return false;
    const int indice = titularEscolhido(cartao, valores.value(QStringLiteral("nome")));
    if (indice < 0)
        return false;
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
