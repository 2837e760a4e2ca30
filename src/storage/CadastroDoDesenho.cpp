#include "storage/CadastroTela.h"

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "records/Vagas.h"

// A job already typed into the host's own tables enters the registry as the
// import wizard would record it: the same cards, built from the same rows,
// handed to the same recorder, with the drawing as their origin.
namespace Zelvar {

namespace {

// The identification block's value under chave; a value that is no text
// counts as empty.
QString doBloco(const QJsonObject& bloco, const char* chave)
{
    return bloco.value(QLatin1String(chave)).toString();
}

} // namespace

QMap<QString, QString> valoresDoBloco(const QJsonObject& bloco)
{
    return {{QStringLiteral("numero"), doBloco(bloco, "matricula")},
            {QStringLiteral("cns"), doBloco(bloco, "cns")},
            {QStringLiteral("denominacao"), doBloco(bloco, "imovel")},
            {QStringLiteral("municipio"), doBloco(bloco, "municipioComarca")},
            {QStringLiteral("uf"), doBloco(bloco, "estado")},
            {QStringLiteral("ccir"), doBloco(bloco, "ccir")},
            {QStringLiteral("area"), doBloco(bloco, "areaTotal")}};
}

QJsonArray trechosComIndice(const QJsonArray& trechos)
{
    QJsonArray comIndice;
    for (qsizetype i = 0; i < trechos.size(); ++i) {
        QJsonObject trecho = trechos.at(i).toObject();
        if (!trecho.contains(QLatin1String("indice")))
            trecho.insert(QStringLiteral("indice"), int(i));
        comIndice.append(trecho);
    }
    return comIndice;
}

int trazerDoDesenho(QuarvelHost* host, Cadastro& cadastro, int* excluidas)
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return -1;
    std::vector<Cartao> cartoes{cartaoDosProprietarios(desenho->lerProprietarios())};
    for (Cartao& c : cartoesDosConfrontantes(trechosComIndice(desenho->lerConfrontantes())))
        cartoes.push_back(std::move(c));

    const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
    Cartao& proprietarios = cartoes.front();
    if (proprietarios.matricula.trimmed().isEmpty())
        proprietarios.matricula = doBloco(bloco, "matricula");
    if (proprietarios.cns.trimmed().isEmpty())
        proprietarios.cns = doBloco(bloco, "cns");

    const QDate hoje = QDate::currentDate();
    UsoCadastro uso;
    uso.projeto = imovelDoDesenho(desenho);
    uso.nome = doBloco(bloco, "imovel");
    uso.data = hoje;
    return registrarCartoes(cadastro, cartoes, {}, uso, hoje, {}, {}, {}, valoresDoBloco(bloco), excluidas);
}

} // namespace Zelvar
