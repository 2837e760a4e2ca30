#include "storage/Cadastro.h"

#include "records/MesmaPessoa.h"
#include "records/Textos.h"
#include "records/Vagas.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <algorithm>

// Registering people and properties into a registry held in memory. Each
// registration may append a record, which moves every record of its vector:
// after one, records are found again by identifier, never through a pointer
// taken before it.
namespace Zelvar {

namespace {

// A fresh identifier with its suffix; drawn again in the unlikely case that
// it is already taken (a record removed in the same second leaves its
// number free for the next one).
template <class Registro> QString novoIdentificador(const std::vector<Registro>& registros, const char* sufixo)
{
    const QString fim = QLatin1String(sufixo) + QString::number(registros.size());
    for (;;) {
        const QString id = novoId() + fim;
        if (std::none_of(registros.begin(), registros.end(), [&](const Registro& r) { return r.id == id; }))
            return id;
    }
}

void aplicarOrigem(QString& atual, const QString& nova)
{
    if (!nova.isEmpty() && (atual.isEmpty() || nova == QLatin1String("ia")))
        atual = nova;
}

// The end of every registration: origin, check date and use.
template <class Registro>
void marcar(Registro& registro, const QString& origem, const QDate& conferido, const UsoCadastro& uso)
{
    aplicarOrigem(registro.origem, origem);
    registro.conferido = conferido;
    if (!uso.projeto.isEmpty())
        juntarUso(registro.usos, uso);
}

// The spouse's marital status from the holder's: "casado" and "casada"
// turn into each other, anything else is shared as written.
QString estadoDoConjuge(const QString& estadoCivil)
{
    if (estadoCivil.compare(QLatin1String("casado"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("casada");
    if (estadoCivil.compare(QLatin1String("casada"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("casado");
    return estadoCivil;
}

QMap<QString, QString> valoresDoConjuge(const QMap<QString, QString>& titular)
{
    QMap<QString, QString> conjuge{
        {QStringLiteral("nome"), titular.value(QStringLiteral("conjugeNome")).trimmed()},
        {QStringLiteral("cpf"), titular.value(QStringLiteral("conjugeCpf")).trimmed()},
        {QStringLiteral("rg"), titular.value(QStringLiteral("conjugeRg"))},
        {QStringLiteral("nacionalidade"), titular.value(QStringLiteral("conjugeNacionalidade"))},
        {QStringLiteral("profissao"), titular.value(QStringLiteral("conjugeProfissao"))},
        {QStringLiteral("regimeBens"), titular.value(QStringLiteral("regimeBens"))},
        {QStringLiteral("endereco"), titular.value(QStringLiteral("endereco"))},
    };
    const QString estadoCivil = titular.value(QStringLiteral("estadoCivil")).trimmed();
    if (!estadoCivil.isEmpty())
        conjuge.insert(QStringLiteral("estadoCivil"), estadoDoConjuge(estadoCivil));
    return conjuge;
}

} // namespace

PessoaCad& pessoaNova(Cadastro& cadastro)
{
    PessoaCad nova;
    nova.id = novoIdentificador(cadastro.pessoas, "-p");
    cadastro.pessoas.push_back(std::move(nova));
    return cadastro.pessoas.back();
}

void juntarLista(QStringList& alvo, const QStringList& fonte)
{
    for (const QString& texto : fonte)
        if (!texto.isEmpty() && !alvo.contains(texto))
            alvo.append(texto);
}

void juntarUso(std::vector<UsoCadastro>& usos, const UsoCadastro& uso)
{
    const auto mesmo = std::find_if(usos.begin(), usos.end(), [&](const UsoCadastro& u) {
        return u.projeto == uso.projeto && u.papel == uso.papel;
    });
    if (mesmo == usos.end()) {
        usos.push_back(uso);
        return;
    }
    if (!uso.trecho.isEmpty())
        mesmo->trecho = uso.trecho;
    if (!uso.nome.isEmpty())
        mesmo->nome = uso.nome;
    mesmo->data = uso.data;
}

namespace {

// A value as two records are compared for "the same values": the digits of
// the numbers, the normal form of the rest.
QString formaDoValor(const QString& chave, const QString& valor)
{
    const bool numero = chave == QLatin1String("cpf") || chave == QLatin1String("rg");
    return numero ? soDigitos(valor) : normalizarTexto(valor);
}

// Whether the record holds the values' person as they are, and nothing
// more: every key of kCamposPessoa (the name left to the matcher) empty on
// both sides or the same on both.
bool mesmosValores(const QMap<QString, QString>& guardados, const QMap<QString, QString>& valores)
{
    return std::all_of(kCamposPessoa.begin(), kCamposPessoa.end(), [&](const QString& chave) {
        return chave == QLatin1String("nome")
               || formaDoValor(chave, valores.value(chave)) == formaDoValor(chave, guardados.value(chave));
    });
}

} // namespace

PessoaCad* homonimaDeMesmosValores(Cadastro& cadastro, const std::vector<size_t>& homonimas,
                                   const QMap<QString, QString>& valores, const QStringList& tomadas)
{
    for (size_t k : homonimas) {
        PessoaCad& p = cadastro.pessoas[k];
        if (!tomadas.contains(p.id) && mesmosValores(p.dados, valores))
            return &p;
    }
    return nullptr;
}

namespace {

// The stored person the values are about, by the one matcher of people:
// the first record it ties to them (Certa). Else a namesake it neither ties
// nor sets apart (SoONome), but only one whose record holds the same values
// and nothing more: the same row brought again, to which nothing is written
// but its use. A name alone never writes one person's values into
// another's record, nor gives a row another's record that knows more of
// its person. A record an earlier row of the same registration took
// (tomadas) is taken again only when tied: two rows of one name are two
// people unless evidence says otherwise. Null: someone the registry does
// not hold yet.
PessoaCad* pessoaDosValoresGuardada(Cadastro& cadastro, const QMap<QString, QString>& valores,
                                    const QStringList& tomadas)
{
    std::vector<size_t> homonimas;
    if (const std::ptrdiff_t k = cadastro.indiceDasPessoas().pessoaAchada(valores, &homonimas); k >= 0)
        return &cadastro.pessoas[size_t(k)];
    return homonimaDeMesmosValores(cadastro, homonimas, valores, tomadas);
}

// registrarPessoa, saying in excluida whether the values were left out for
// describing someone erased under the LGPD.
QString registrar(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                  const QDate& conferido, const UsoCadastro& uso, const QStringList& tomadas, bool* excluida)
{
    *excluida = false;
    const QString nome = valores.value(QStringLiteral("nome")).trimmed();
    const QString cpf = valores.value(QStringLiteral("cpf")).trimmed();
    if (nome.isEmpty() && soDigitos(cpf).isEmpty())
        return QString();
    PessoaCad* pessoa = pessoaDosValoresGuardada(cadastro, valores, tomadas);
    // Someone the engineer registered again by hand is found above; only a
    // person the registry no longer holds stays erased.
    if (!pessoa && cadastro.exclusaoDe(cpf, nome)) {
        *excluida = true;
        return QString();
    }
    if (!pessoa)
        pessoa = &pessoaNova(cadastro);
    for (const QString& chave : kCamposPessoa) {
        const QString valor = valores.value(chave).trimmed();
        if (!valor.isEmpty())
            pessoa->dados.insert(chave, valor);
    }
    marcar(*pessoa, origem, conferido, uso);
    return pessoa->id;
}

} // namespace

QString registrarPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                        const QDate& conferido, const UsoCadastro& uso)
{
    bool excluida = false;
    return registrar(cadastro, valores, origem, conferido, uso, {}, &excluida);
}

QString registrarImovel(Cadastro& cadastro, int tipo, const QMap<QString, QString>& valores,
                        const QStringList& titulares, const QDate& certidao, const QString& origem,
                        const QDate& conferido, const UsoCadastro& uso)
{
    const QString numero = valores.value(QStringLiteral("numero"));
    if (soDigitos(numero).isEmpty())
        return QString();
    // A kind out of range would never be found again, and each registration
    // would add the same property once more.
    tipo = std::clamp(tipo, 0, 2);
    ImovelCad* imovel = acharImovel(cadastro, tipo, numero, valores.value(QStringLiteral("cns")));
    if (!imovel) {
        ImovelCad novo;
        novo.id = novoIdentificador(cadastro.imoveis, "-i");
        novo.tipo = tipo;
        cadastro.imoveis.push_back(novo);
        imovel = &cadastro.imoveis.back();
    }
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QString valor = it.value().trimmed();
        if (!valor.isEmpty())
            imovel->dados.insert(it.key(), valor);
    }
    if (!titulares.isEmpty())
        imovel->titulares = titulares;
    if (certidao.isValid() && (!imovel->certidao.isValid() || imovel->certidao < certidao))
        imovel->certidao = certidao;
    marcar(*imovel, origem, conferido, uso);
    return imovel->id;
}

namespace {

struct Casal
{
    QString titular;   // empty: nothing registered
    QString conjuge;   // empty: no spouse registered
    int excluidas = 0; // of the two, those left out as erased under the LGPD
};

Casal registrarCasal(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                     const QDate& conferido, const UsoCadastro& uso, const QStringList& tomadas = {})
{
    bool excluida = false;
    const QString titular = registrar(cadastro, valores, origem, conferido, uso, tomadas, &excluida);
    if (titular.isEmpty())
        return {QString(), QString(), excluida ? 1 : 0};
    const QMap<QString, QString> valoresConjuge = valoresDoConjuge(valores);
    const QString nome = valoresConjuge.value(QStringLiteral("nome"));
    const QString cpf = valoresConjuge.value(QStringLiteral("cpf"));
    if (nome.isEmpty() && soDigitos(cpf).isEmpty())
        return {titular, QString()};
    // A spouse the matcher does not tell from the holder (a number or a
    // name typed twice) would write the spouse's values over the holder's
    // and link the holder to itself: such a spouse is left out.
    if (const Evidencia e =
            evidencia(pessoaDosValores(cadastro.pessoa(titular)->dados), pessoaDosValores(valoresConjuge));
        e == Evidencia::Certa || e == Evidencia::SoONome)
        return {titular, QString()};

    UsoCadastro usoConjuge = uso;
    if (!usoConjuge.papel.isEmpty())
        usoConjuge.papel += QStringLiteral(" (cônjuge)");
    const QString conjuge =
        registrar(cadastro, valoresConjuge, origem, conferido, usoConjuge, tomadas + QStringList{titular}, &excluida);
    // An erased spouse is not linked again: the holder keeps what it had.
    if (conjuge.isEmpty())
        return {titular, QString(), excluida ? 1 : 0};
    if (PessoaCad* p = cadastro.pessoa(titular))
        p->conjuge = conjuge;
    if (PessoaCad* p = cadastro.pessoa(conjuge))
        p->conjuge = titular;
    return {titular, conjuge};
}

// The card's property values: the extra ones on the owners card, and the
// card's own deed number and CNS over them.
QMap<QString, QString> valoresDoImovel(const Cartao& cartao, const QMap<QString, QString>& extras)
{
    QMap<QString, QString> valores = cartao.dosProprietarios ? extras : QMap<QString, QString>();
    if (!cartao.matricula.trimmed().isEmpty())
        valores.insert(QStringLiteral("numero"), cartao.matricula.trimmed());
    if (!cartao.cns.trimmed().isEmpty())
        valores.insert(QStringLiteral("cns"), cartao.cns.trimmed());
    return valores;
}

} // namespace

QString registrarTitular(Cadastro& cadastro, const QMap<QString, QString>& valores, const QString& origem,
                         const QDate& conferido, const UsoCadastro& uso)
{
    return registrarCasal(cadastro, valores, origem, conferido, uso).titular;
}

int registrarCartoes(Cadastro& cadastro, const std::vector<Cartao>& cartoes,
                     const QMap<QString, QMap<QString, bool>>& escolhas, const UsoCadastro& uso, const QDate& hoje,
                     const QMap<QString, QDate>& certidoes, const QMap<QString, QStringList>& documentos,
                     const QMap<QString, QString>& origens, const QMap<QString, QString>& extrasImovel, int* excluidas)
{
    int gravadas = 0;
    int deixadas = 0;
    QStringList tomadas; // the records the rows before took
    for (const Cartao& cartao : cartoes) {
        if (cartao.publico)
            continue;
        UsoCadastro usoDoCartao = uso;
        usoDoCartao.papel = cartao.dosProprietarios ? QStringLiteral("proprietário") : QStringLiteral("confrontante");
        usoDoCartao.trecho = cartao.dosProprietarios ? QString() : cartao.titulo;
        const QString origem = origens.value(cartao.chave, QStringLiteral("desenho"));

        QStringList titulares;
        const int n = std::min(cartao.quantidade, int(cartao.titulares.size()));
        for (int i = 0; i < n; ++i) {
            const QMap<QString, QString> finais =
                valoresFinais(cartao.titulares[size_t(i)], i, escolhas.value(cartao.chave));
            const Casal casal = registrarCasal(cadastro, finais, origem, hoje, usoDoCartao, tomadas);
            deixadas += casal.excluidas;
            if (casal.titular.isEmpty())
                continue;
            tomadas << casal.titular;
            if (!casal.conjuge.isEmpty())
                tomadas << casal.conjuge;
            titulares.append(casal.titular);
            gravadas += casal.conjuge.isEmpty() ? 1 : 2;
        }
        // Two holders of one card that are one person in the registry hold it once.
        titulares.removeDuplicates();

        if (!cartao.dosProprietarios && cartao.imovelTipo == 2)
            continue; // a possession: people, no property
        const QString imovel = registrarImovel(cadastro, cartao.dosProprietarios ? 0 : cartao.imovelTipo,
                                               valoresDoImovel(cartao, extrasImovel), titulares,
                                               certidoes.value(cartao.chave), origem, hoje, usoDoCartao);
        if (ImovelCad* i = imovel.isEmpty() ? nullptr : cadastro.imovel(imovel))
            juntarLista(i->documentos, documentos.value(cartao.chave));
    }
    if (excluidas)
        *excluidas = deixadas;
    return gravadas;
}

} // namespace Zelvar
