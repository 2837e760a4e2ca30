/*
 * Turns the reading plan into two queues, boxes first and then documents to identify, and works
 * through them with one request outstanding at a time. passoSimulacao sends the next item, and its
 * reply reaches precoSimulado, which records the price or the error and asks for the next step.
 * lendo stays set from the start until both queues are empty, when the total and the alerts go out
 * together.
 */
#include "wizard/leitura/MotorDeLeitura.h"

#include <QFileInfo>

#include "service/IaProtocolo.h"

// The cost simulation: the service prices each request a reading run would
// send (planoDaRodada) without reading them, one request at a time, so that
// its total is what the header counts and what the reading then spends.
namespace Zelvar {

bool MotorDeLeitura::simular()
{
    const PlanoDaRodada plano = planoDaRodada(registros.cartoes, registros.docs, contexto.impressao);
    filaSimulacao.clear();
    // Only the keys are queued: each box is looked up again at its turn, and one no longer found
    // is skipped.
    for (const PassoDaLeitura& p : plano.vagas)
        filaSimulacao.emplace_back(p.cartao, p.vaga);
    filaSimulacaoAuto.assign(plano.identificar.begin(), plano.identificar.end());
    if (filaSimulacao.empty() && filaSimulacaoAuto.empty())
        return false;
    registros.lendo = true;
    alertasDaRodada.clear();
    simuladoNaRodada = 0;
    emit rodadaComecou();
    // If no item leads to a request, simulacaoTerminada is emitted before this call returns.
    passoSimulacao();
    return true;
}

void MotorDeLeitura::passoSimulacao()
{
    while (!filaSimulacao.empty()) {
        const auto [chaveCartao, chaveVaga] = filaSimulacao.front();
        filaSimulacao.pop_front();
        // True means a reply is awaited, so the loop stops here and precoSimulado resumes it;
        // false moves on to the next item.
        if (enviarSimulacao(chaveCartao, chaveVaga))
            return;
    }
    while (!filaSimulacaoAuto.empty()) {
        const QString caminho = filaSimulacaoAuto.front();
        filaSimulacaoAuto.pop_front();
        if (simularIdentificacao(caminho))
            return;
    }
    registros.lendo = false;
    emit simulacaoTerminada(simuladoNaRodada, alertasDaRodada);
}

bool MotorDeLeitura::enviarSimulacao(const QString& chaveCartao, const QString& chaveVaga)
{
    const Vaga* v = cartaoEVaga(chaveCartao, chaveVaga).second;
    if (!v)
        return false;
    emit pedidoEnviado(QStringLiteral("Simulando “%1”...").arg(v->rotulo.toHtmlEscaped()));
    // Copied so that the price is stored with the files it was asked for, even if the box changes
    // before the reply.
    const QStringList arquivos = v->arquivos;
    return enviar(Acao::Simular, dadosDaSimulacao(chaveTipoVaga(v->tipo), contexto.proprietarios), arquivos,
                  [chaveVaga, arquivos](MotorDeLeitura* m, const Resposta& r, const QList<ArquivoRecebido>&) {
                      m->precoSimulado(chaveVaga, arquivos, r);
                  });
}

bool MotorDeLeitura::simularIdentificacao(const QString& caminho)
{
    const DocTriagem* d = doc(caminho);
    if (!d || d->situacao != SituacaoDoDoc::Nova)
        return false;
    emit pedidoEnviado(QStringLiteral("Simulando “%1”...").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    return enviar(Acao::Simular, dadosDaSimulacao(kTipoDaIdentificacao, contexto.proprietarios), {caminho},
                  [caminho](MotorDeLeitura* m, const Resposta& r, const QList<ArquivoRecebido>&) {
                      m->precoSimulado(chaveDaIdentificacao(caminho), {caminho}, r);
                  });
}

void MotorDeLeitura::precoSimulado(const QString& chave, const QStringList& arquivos, const Resposta& resposta)
{
    // Replies of 30 and 45 make a total of 75; a refused request adds only its alert, and a price
    // already stored under that key stays.
    if (resposta.ok) {
        const int n = resposta.resultado.value(QStringLiteral("quarvelTokens")).toInt();
        registros.simulado.insert(chave, n);
        registros.arquivosSimulados.insert(chave, arquivos);
        simuladoNaRodada += n;
    } else {
        alertasDaRodada << resposta.erro.toHtmlEscaped();
    }
    seguir(&MotorDeLeitura::passoSimulacao);
}

} // namespace Zelvar
