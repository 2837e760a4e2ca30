/*
 * Works through a queue of price requests: simularTudo() fills one queue with slots and one with
 * documents to identify, and passoSimulacao() takes items until one has a request under way. Each
 * reply reaches precoSimulado(), which files the price, adds it to the shared total and returns to
 * passoSimulacao() through seguir(). lendo is true from the start until both queues are empty,
 * when the total or the failures are shown.
 */
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "QuarvelHost.h"
#include "service/IaProtocolo.h"
#include "shell/tema/PluginTema.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

// The cost simulation: the service prices each request a reading run would
// send (planoDaRodada)
// without reading them, one request at a time, so that its total is what the
// header counts and what the reading then spends.
namespace Zelvar {

void ZelvarMaisJanela::simularTudo()
{
    const PlanoDaRodada plano = planoDaRodada(cartoes, docs, impressao());
    filaSimulacao.clear();
    // Only keys are queued, not pointers: cards and slots may change between two replies, so each
    // step looks its item up again.
    for (const PassoDaLeitura& p : plano.vagas)
        filaSimulacao.emplace_back(p.cartao, p.vaga);
    filaSimulacaoAuto.assign(plano.identificar.begin(), plano.identificar.end());
    if (filaSimulacao.empty() && filaSimulacaoAuto.empty()) {
        estado->setText(QStringLiteral("Solte os documentos nas caixas para simular."));
        return;
    }
    botaoLer->setEnabled(false);
    botaoSimular->setEnabled(false);
    lendo = true;
    alertas.clear();
    totalSimulado = 0;
    passoSimulacao();
}

// An item that returns false has nothing to wait for, so the loop takes the next; true leaves the
// rest to the reply.
void ZelvarMaisJanela::passoSimulacao()
{
    while (!filaSimulacao.empty()) {
        const auto [chaveCartao, chaveVaga] = filaSimulacao.front();
        filaSimulacao.pop_front();
        if (enviarSimulacao(chaveCartao, chaveVaga))
            return;
    }
    while (!filaSimulacaoAuto.empty()) {
        const QString caminho = filaSimulacaoAuto.front();
        filaSimulacaoAuto.pop_front();
        if (simularIdentificacao(caminho))
            return;
    }
    // Cleared before montar(), so that the rebuild sees no run under way.
    lendo = false;
    montar();
    // One failure is enough to show the failures in place of the total, which would lack the items
    // that failed.
    if (!alertas.isEmpty()) {
        estado->setText(QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(PluginTema::erro(), alertas.join(QStringLiteral("<br>"))));
        return;
    }
    estado->setText(
        QStringLiteral("Simulação (não gastou nada): ~<b>%1 QuarvelTokens</b> para ler o que está nas caixas.")
            .arg(textoQuarvelTokens(totalSimulado)));
}

bool ZelvarMaisJanela::enviarSimulacao(const QString& chaveCartao, const QString& chaveVaga)
{
    const Vaga* v = cartaoEVaga(chaveCartao, chaveVaga).second;
    if (!v)
        return false;
    estado->setText(QStringLiteral("Simulando “%1”...").arg(v->rotulo.toHtmlEscaped()));
    const QStringList arquivos = v->arquivos;
    return enviar(
        Acao::Simular, dadosDaSimulacao(chaveTipoVaga(v->tipo), proprietarios), arquivos,
        [chaveVaga, arquivos](ZelvarMaisJanela* j, const Resposta& r) { j->precoSimulado(chaveVaga, arquivos, r); });
}

bool ZelvarMaisJanela::simularIdentificacao(const QString& caminho)
{
    const DocTriagem* d = doc(caminho);
    // The document may have left the list or been read since the queue was filled.
    if (!d || d->situacao != SituacaoDoDoc::Nova)
        return false;
    estado->setText(QStringLiteral("Simulando “%1”...").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    return enviar(Acao::Simular, dadosDaSimulacao(kTipoDaIdentificacao, proprietarios), {caminho},
                  [caminho](ZelvarMaisJanela* j, const Resposta& r) {
                      j->precoSimulado(chaveDaIdentificacao(caminho), {caminho}, r);
                  });
}

void ZelvarMaisJanela::precoSimulado(const QString& chave, const QStringList& arquivos, const Resposta& resposta)
{
    if (resposta.ok) {
        const int n = resposta.resultado.value(QStringLiteral("quarvelTokens")).toInt();
        simulado.insert(chave, n);
        // The files are kept beside the price, as the slot may hold others later.
        arquivosSimulados.insert(chave, arquivos);
        totalSimulado += n;
    } else {
        alertas << resposta.erro.toHtmlEscaped();
    }
    seguir(&ZelvarMaisJanela::passoSimulacao);
}

} // namespace Zelvar
