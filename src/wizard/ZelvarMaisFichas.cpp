#include "wizard/ZelvarMaisJanelaInterno.h"

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "records/RegrasDasFichas.h"
#include "records/assistente/MaisFichas.h"
#include "service/DocumentoNoArquivo.h"
#include "storage/Banco.h"
#include "storage/BancoDasFichas.h"
#include "storage/pasta/Armazem.h"

// The readings of the wizard become documents of the drawing's record
// cards, each on the card of the row or segment whose box was read (never
// picked by a name two people may share) unless that card holds it already; deeds also become versions in the office's
// document bank.
namespace Zelvar {

namespace {

// The stored copy of the bank entry with that id; empty when it has none.
QString copiaNoBanco(const QString& id)
{
    for (const EntradaBanco& e : banco())
        if (e.id == id)
            return e.arquivo;
    return QString();
}

} // namespace

QString ZelvarMaisJanela::guardarNoBanco(const DocLido& leitura, const Cartao& cartao, const QString& imovel,
                                         Documento& documento)
{
    QString erro;
    EntradaBanco entrada = entradaDaLeitura(leitura, cartao, imovel);
    if (QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr)
        localDoCartorioDoBloco(entrada, desenho->lerBlocoDeIdentificacao());
    const QString origem = arquivoParaGuardar(documento.arquivo);
    const QString id = adicionarAoBanco(entrada, origem, &erro);
    if (id.isEmpty())
        return erro.isEmpty() ? QStringLiteral("A matrícula não entrou no banco de documentos.") : erro;
    docsNoBanco[cartao.chave].append(id);
    const QString copia = copiaNoBanco(id);
    if (!copia.isEmpty())
        documento.arquivo = copia;
    return QString();
}

QStringList ZelvarMaisJanela::gravarNasFichas(const QMap<QString, QMap<QString, bool>>& escolhas)
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho || assistente.leituras.empty())
        return {};
    datasDasCertidoes(assistente.leituras, datasMatricula);
    // The cards as the record-card window has them, met with the host's rows
    // as they are now, so that a reading lands on the card of its person.
    FichasDoDesenho fichas = fichasAtualizadas(desenho);
    std::vector<Ficha>& lista = proprietarios ? fichas.proprietarios : fichas.confrontantes;
    // The owner rows the wizard was opened on: its holders' boxes stand for them.
    const QJsonArray linhas = dados.value(QStringLiteral("detentores")).toArray();
    QString imovel;
    QStringList falhas;
    for (const DocLido& leitura : assistente.leituras) {
        const Cartao* cartao = cartaoPorChave(leitura.cartao);
        if (!cartao)
            continue;
        Documento documento = documentoDaLeitura(leitura, novoId());
        if (leituraDeMatricula(leitura)) {
            if (imovel.isEmpty())
                imovel = imovelDoDesenho(desenho);
            const QString falha = guardarNoBanco(leitura, *cartao, imovel, documento);
            if (!falha.isEmpty() && !falhas.contains(falha))
                falhas << falha;
        }
        for (const int titular : titularesDaLeitura(*cartao, leitura))
            if (Ficha* ficha = fichaDoTitular(lista, *cartao, titular, linhas, escolhas.value(cartao->chave)))
                mudarComAsIrmas(fichas, *ficha, [&documento](Ficha& f) { acrescentarNaFicha(f, documento); });
    }
    gravarFichas(desenho, fichas);
    assistente.leituras.clear();
    return falhas;
}

} // namespace Zelvar
