#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <optional>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "records/FichasDesenho.h"
#include "records/RegrasDasFichas.h"
#include "records/assistente/MaisFichas.h"
#include "storage/Banco.h"
#include "storage/BancoDasFichas.h"
#include "storage/pasta/Armazem.h"

// The readings of the wizard become documents of the drawing's record
// cards, each on the card of the row or segment whose box was read (never
// picked by a name two people may share) unless that card holds it already; deeds also become versions in the office's
// document bank, copied there off the host's thread before the cards are written.
namespace Zelvar {

namespace {

// The bank's entry with that id, when it has one.
std::optional<EntradaBanco> entradaNoBanco(const QString& id)
{
    for (const EntradaBanco& e : banco())
        if (e.id == id)
            return e;
    return std::nullopt;
}

// The bank's answer to a deed's copy: the entry kept by the card's key and
// the document pointed at the bank's copy, or why the bank did not take it.
// The card then holds the bank's file, the bytes the door read: it keeps
// that file's identity as the bank left it, so the engineer's path changed
// since marks nothing, while the bank's copy removed or replaced does.
QString guardadoNoBanco(const CopiaNoBanco& copia, const QString& cartao, QMap<QString, QStringList>& docsNoBanco,
                        Documento& documento)
{
    if (copia.id.isEmpty())
        return copia.erro.isEmpty() ? QStringLiteral("A matrícula não entrou no banco de documentos.") : copia.erro;
    docsNoBanco[cartao].append(copia.id);
    if (const std::optional<EntradaBanco> guardada = entradaNoBanco(copia.id);
        guardada && !guardada->arquivo.isEmpty()) {
        documento.arquivo = guardada->arquivo;
        documento.arquivoComo = identidadeDe(guardada->arquivo);
    }
    return QString();
}

} // namespace

bool ZelvarMaisJanela::copiarParaOBanco(const QMap<QString, QMap<QString, bool>>& escolhas)
{
    copiasNoBanco.assign(assistente.leituras.size(), CopiaNoBanco{});
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return false;
    QString imovel;
    bool alguma = false;
    for (size_t i = 0; i < assistente.leituras.size(); ++i) {
        DocLido& leitura = assistente.leituras[i];
        const Cartao* cartao = cartaoPorChave(leitura.cartao);
        if (!cartao || !leituraDeMatricula(leitura))
            continue;
        if (imovel.isEmpty())
            imovel = imovelDoDesenho(desenho);
        // Named before the copy and kept with the reading in the drawing: a
        // window the host takes away during the copy leaves the entry for
        // the next insertion, which adds no second one.
        if (leitura.noBanco.isEmpty())
            leitura.noBanco = novoId();
        CopiaNoBanco& copia = copiasNoBanco[i];
        copia.aFazer = true;
        copia.entrada = entradaDaLeitura(leitura, *cartao, imovel);
        copia.entrada.id = leitura.noBanco;
        localDoCartorioDoBloco(copia.entrada, desenho->lerBlocoDeIdentificacao());
        copia.arquivo = documentoDaLeitura(leitura, QString(), assistente.docs).arquivo;
        alguma = true;
    }
    if (!alguma)
        return false;
    // The readings stay in the drawing until the cards hold them: a window
    // taken away by the host during the copies loses none of them.
    salvarEstado();
    inserindo = true;
    travarDuranteACopia(true);
    copiarProxima(0, escolhas);
    return true;
}

void ZelvarMaisJanela::copiarProxima(size_t indice, const QMap<QString, QMap<QString, bool>>& escolhas)
{
    while (indice < copiasNoBanco.size() && !copiasNoBanco[indice].aFazer)
        ++indice;
    if (indice >= copiasNoBanco.size()) {
        concluirInsercao(escolhas);
        return;
    }
    const CopiaNoBanco& copia = copiasNoBanco[indice];
    if (entradaNoBanco(copia.entrada.id)) { // copied by an insertion whose window went
        copiasNoBanco[indice].id = copia.entrada.id;
        copiarProxima(indice + 1, escolhas);
        return;
    }
    // One after the other, in the readings' order: the bank's versions and
    // the registry's entries come out as they did when the copy held the host.
    // A window gone meanwhile is not told, but the copy begun ends, holding
    // the bytes read until they are in the bank.
    const QPointer<ZelvarMaisJanela> janela(this);
    const auto adicionar = [janela, indice, escolhas, entrada = copia.entrada, arquivo = copia.arquivo](
                               const QString& origem, const QString& motivo, std::shared_ptr<const void> seguro) {
        adicionarAoBanco(entrada, OrigemNoBanco(origem, arquivo, motivo), janela.data(),
                         [janela, indice, escolhas, seguro](const QString& id, const QString& erro) {
                             janela->copiasNoBanco[indice].id = id;
                             janela->copiasNoBanco[indice].erro = erro;
                             janela->copiarProxima(indice + 1, escolhas);
                         });
    };
    if (copia.arquivo.isEmpty())
        return adicionar(QString(), QString(), nullptr);
    (importar ? progressoAuto : estado)
        ->setText(
            QStringLiteral("Copiando %1 para o banco...").arg(QDir::toNativeSeparators(copia.arquivo)).toHtmlEscaped());
    // The bytes read, from their copy or from the file while it still holds them.
    const DocTriagem* lido = documentoListado(copia.arquivo);
    copiaDoQueFoiLido(copia.arquivo, lido ? lido->conteudo.impressao : QString(), adicionar);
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
    QStringList falhas;
    for (size_t i = 0; i < assistente.leituras.size(); ++i) {
        const DocLido& leitura = assistente.leituras[i];
        const Cartao* cartao = cartaoPorChave(leitura.cartao);
        if (!cartao)
            continue;
        Documento documento = documentoDaLeitura(leitura, novoId(), assistente.docs);
        if (i < copiasNoBanco.size() && copiasNoBanco[i].aFazer) {
            const QString falha = guardadoNoBanco(copiasNoBanco[i], cartao->chave, docsNoBanco, documento);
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
