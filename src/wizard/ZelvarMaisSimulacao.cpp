#include <QLabel>
#include <QPushButton>

#include "QuarvelHost.h"
#include "service/IaProtocolo.h"
#include "shell/tema/PluginTema.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

// The cost simulation: the service prices each unread box's files without
// reading them, one request at a time.
namespace Zelvar {

void ZelvarMaisJanela::simularTudo()
{
    filaSimulacao.clear();
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (!v.arquivos.isEmpty() && !v.lida)
                filaSimulacao.emplace_back(c.chave, v.chave);
    if (filaSimulacao.empty()) {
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

void ZelvarMaisJanela::passoSimulacao()
{
    while (!filaSimulacao.empty()) {
        const auto [chaveCartao, chaveVaga] = filaSimulacao.front();
        filaSimulacao.pop_front();
        if (enviarSimulacao(chaveCartao, chaveVaga))
            return;
    }
    lendo = false;
    montar();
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
    const QJsonObject dadosDoPedido{
        {"tipo", chaveTipoVaga(v->tipo)},
        {"papel", proprietarios ? QStringLiteral("proprietario") : QStringLiteral("confrontante")}};
    const QStringList arquivos = v->arquivos;
    return enviar(Acao::Simular, dadosDoPedido, arquivos,
                  [chaveVaga, arquivos](ZelvarMaisJanela* j, const Resposta& r) {
                      if (r.ok) {
                          const int n = r.resultado.value(QStringLiteral("quarvelTokens")).toInt();
                          j->simulado.insert(chaveVaga, n);
                          j->arquivosSimulados.insert(chaveVaga, arquivos);
                          j->totalSimulado += n;
                      } else {
                          j->alertas << r.erro.toHtmlEscaped();
                      }
                      j->seguir(&ZelvarMaisJanela::passoSimulacao);
                  });
}

} // namespace Zelvar
