#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "shell/tema/PluginTema.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

// The reading run: the steps of planoDaRodada, one request at a time, each
// reply applied to its card before the next request leaves.
namespace Zelvar {

bool ZelvarMaisJanela::lerTudo()
{
    const PlanoDaRodada plano = planoDaRodada(cartoes, docs, impressao());
    filaVagas.assign(plano.vagas.begin(), plano.vagas.end());
    filaAuto.assign(plano.identificar.begin(), plano.identificar.end());
    if (filaVagas.empty() && filaAuto.empty()) {
        estado->setText(QStringLiteral("Nada para ler: solte os documentos na área de cima ou nas caixas."));
        return false;
    }
    lendo = true;
    // Until the rebuild at the run's end no header rule runs: neither button
    // may start a second request meanwhile.
    botaoSimular->setEnabled(false);
    alertas.clear();
    gastoRodada = 0;
    enviadosNaRodada.clear();
    proximo();
    return true;
}

void ZelvarMaisJanela::proximo()
{
    // A loop, not recursion: a request refused before it leaves answers at
    // once, and the next item is then taken here.
    for (;;) {
        if (!filaVagas.empty()) {
            const PassoDaLeitura planejado = filaVagas.front();
            filaVagas.pop_front();
            if (enviarVaga(planejado))
                return;
            continue;
        }
        if (!filaAuto.empty()) {
            const QString caminho = filaAuto.front();
            filaAuto.pop_front();
            if (lerAuto(caminho))
                return;
            continue;
        }
        // A box that read another's document in this run and was then given
        // a file still unread reads it in the same run.
        const std::vector<PassoDaLeitura> deNovo = vagasDeNovoNaRodada(cartoes, impressao(), enviadosNaRodada);
        filaVagas.assign(deNovo.begin(), deNovo.end());
        if (!filaVagas.empty())
            continue;
        terminarRodada();
        return;
    }
}

bool ZelvarMaisJanela::enviarVaga(const PassoDaLeitura& planejado)
{
    const auto [cartao, v] = cartaoEVaga(planejado.cartao, planejado.vaga);
    if (!v)
        return false;
    const std::optional<PassoDaLeitura> passo = passoDaVaga(*cartao, *v, impressao(), enviadosNaRodada);
    if (!passo)
        return false;
    enviadosNaRodada.push_back(*passo);
    const QString chaveCartao = passo->cartao;
    const QString chaveVaga = passo->vaga;
    const QString impressaoEnviada = passo->impressao;
    const QStringList arquivos = passo->arquivos;
    if (const auto paga = pagas.constFind(impressaoEnviada); paga != pagas.constEnd()) {
        // These files were read before, here or in the other window: the
        // reading is applied as if it had just arrived, and costs nothing.
        Resposta lida;
        lida.ok = true;
        lida.gasto = 0;
        lida.resultado = paga.value();
        enviando = true;
        responderVaga(chaveCartao, chaveVaga, impressaoEnviada, arquivos, lida);
        enviando = false;
        return false;
    }
    estado->setText(QStringLiteral("Lendo “%1” no servidor do Zelvar...").arg(v->rotulo.toHtmlEscaped()));
    botaoLer->setEnabled(false);
    const QJsonObject dadosDoPedido = dadosDaLeitura(*cartao, *v, proprietarios);
    return enviar(Acao::Ler, dadosDoPedido, arquivos, [=](ZelvarMaisJanela* j, const Resposta& r) {
        j->responderVaga(chaveCartao, chaveVaga, impressaoEnviada, arquivos, r);
    });
}

bool ZelvarMaisJanela::enviar(const QString& acao, const QJsonObject& dadosDoPedido, const QStringList& arquivos,
                              const std::function<void(ZelvarMaisJanela*, const Resposta&)>& aoResponder)
{
    QPointer<ZelvarMaisJanela> janela(this);
    enviando = true;
    respondeuAoEnviar = false;
    pedirAoServidor(host, acao, imovelDoDesenho(host ? host->desenhoAtual() : nullptr), dadosDoPedido, arquivos, this,
                    [janela, aoResponder](const Resposta& r) {
                        if (janela && !janela->encerrada)
                            aoResponder(janela.data(), r);
                    });
    enviando = false;
    // Answered before the call returned: the caller's loop takes the next item.
    return !respondeuAoEnviar;
}

void ZelvarMaisJanela::seguir(void (ZelvarMaisJanela::*passo)())
{
    if (enviando)
        respondeuAoEnviar = true;
    else
        (this->*passo)();
}

void ZelvarMaisJanela::responderVaga(const QString& chaveCartao, const QString& chaveVaga,
                                     const QString& impressaoEnviada, const QStringList& arquivos, const Resposta& r)
{
    // Paid for even when its slot has gone meanwhile.
    if (r.ok && r.gasto > 0)
        gastoRodada += r.gasto;
    const auto [cartao, v] = cartaoEVaga(chaveCartao, chaveVaga);
    if (!v) {
        seguir(&ZelvarMaisJanela::proximo);
        return;
    }
    if (!r.ok) {
        alertas << QStringLiteral("%1: %2").arg(v->rotulo, r.erro).toHtmlEscaped();
        seguir(&ZelvarMaisJanela::proximo);
        return;
    }
    std::optional<DocLido> lido =
        aplicarLeituraDaVaga(*cartao, *v, docs, pagas, arquivos, impressaoEnviada, r.resultado, impressao());
    redistribuir();
    // Another person's document is never kept as this card's.
    if (lido)
        leituras.push_back(std::move(*lido));
    montar();
    seguir(&ZelvarMaisJanela::proximo);
}

void ZelvarMaisJanela::identificarGrande(const QString& caminho, int paginas)
{
    DocTriagem* d = doc(caminho);
    if (!d)
        return;
    if (importar && proprietarios) {
        d->tipo = TipoDeDocumento::Matricula;
        d->destino = Destino();
        d->manual = false;
        redistribuir();
        montar();
        return;
    }
    d->situacao = SituacaoDoDoc::Grande;
    alertas << QStringLiteral("%1: %2 páginas — escolha o tipo (matrícula?) antes de ler")
                   .arg(QFileInfo(caminho).fileName())
                   .arg(paginas)
                   .toHtmlEscaped();
}

void ZelvarMaisJanela::terminarRodada()
{
    lendo = false;
    salvarEstado();
    montar();
    if (importar) {
        gastoTotal += gastoRodada;
        alertasTotais << alertas;
        QMetaObject::invokeMethod(this, &ZelvarMaisJanela::passoAuto, Qt::QueuedConnection);
        return;
    }
    if (!alertas.isEmpty()) {
        estado->setText(QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(PluginTema::erro(), alertas.join(QStringLiteral("<br>"))));
        return;
    }
    estado->setText(QStringLiteral("Leitura pronta (gastou %1 QuarvelTokens). Confira e clique em %2.")
                        .arg(textoQuarvelTokens(gastoRodada), proprietarios ? QStringLiteral("Inserir na tabela")
                                                                            : QStringLiteral("Inserir nos trechos")));
}

} // namespace Zelvar
