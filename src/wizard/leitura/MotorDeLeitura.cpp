#include "wizard/leitura/MotorDeLeitura.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisDistribuir.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"

// The reading run: the steps of planoDaRodada, one request at a time, each
// reply applied to its card before the next request leaves; then the
// documents nobody labelled, each sent alone to be identified and read, and
// placed afresh by its new kind.
namespace Zelvar {

namespace {

// An unlabelled document longer than this is no single identity or certificate.
constexpr int kPaginasParaIdentificar = 4;

// Why a document was not read, naming its file once: the client's refusal
// of a file names it already ("rg.jpg: arquivo vazio"), the service's or
// the connection's failure does not.
QString falhaDoArquivo(const QString& caminho, const QString& erro)
{
    const QString nome = QFileInfo(caminho).fileName();
    return erro.contains(nome) ? erro : QStringLiteral("%1: %2").arg(nome, erro);
}

// The files' names, joined as a sentence lists them.
QString nomesDosArquivos(const QStringList& caminhos)
{
    QStringList nomes;
    for (const QString& c : caminhos)
        nomes << QFileInfo(c).fileName();
    return nomes.join(QStringLiteral(", "));
}

} // namespace

MotorDeLeitura::MotorDeLeitura(RegistrosDoAssistente& registros, ContextoDaLeitura contexto, QObject* pai)
    : QObject(pai),
      registros(registros),
      contexto(std::move(contexto)),
      pagos(new PedidosPagos(this, this->contexto.anfitriao))
{
}

void MotorDeLeitura::redistribuir()
{
    // Only a document not read yet takes a paid reading: the drawing's are
    // decoded only then. One paid on this computer and kept in its data
    // folder counts too, so that the price shown before the reading leaves
    // out what would be paid again.
    QStringList novas;
    for (const DocTriagem& d : registros.docs)
        if (d.situacao == SituacaoDoDoc::Nova && tipoComIa(d.tipo))
            novas << contexto.impressao({d.arquivo});
    if (!novas.isEmpty()) {
        QuarvelHost* host = contexto.host;
        const LeiturasPagas pagas =
            leiturasPagasDosConteudos(host, DesenhoDaJanela(host ? host->desenhoAtual() : nullptr), novas);
        usarLeiturasPagas(registros.docs, pagas, contexto.impressao, contexto.proprietarios);
    }
    distribuirDocumentos(registros.docs, registros.cartoes, contexto.proprietarios, contexto.daOutraJanela,
                         registros.leituras, contexto.impressao);
}

bool MotorDeLeitura::usarLeituraGuardada(const QString& chaveCartao, const QString& chaveVaga)
{
    const auto [cartao, v] = cartaoEVaga(chaveCartao, chaveVaga);
    if (!v || registros.lendo)
        return false;
    const std::optional<PassoDaLeitura> passo = passoDaVaga(*cartao, *v, contexto.impressao, {});
    if (!passo)
        return false;
    const RespostaPaga paga = cofre().paga(passo->impressao);
    if (paga.vazia())
        return false;
    aplicarNaVaga(*passo, *cartao, *v, leituraDoDocumento(paga.resultado, paga.gasto));
    return true;
}

CofreDasPagas MotorDeLeitura::cofre() const
{
    QuarvelHost* host = contexto.host;
    return cofreDasLeituras(host, DesenhoDaJanela(host ? host->desenhoAtual() : nullptr));
}

LeiturasPagas MotorDeLeitura::pagasAgora() const
{
    QuarvelHost* host = contexto.host;
    return leiturasPagasDoDesenho(host, DesenhoDaJanela(host ? host->desenhoAtual() : nullptr));
}

void MotorDeLeitura::encerrar()
{
    encerrado = true;
}

bool MotorDeLeitura::pagoACaminho() const
{
    return recebendoParaPagar > 0 || pagos->aCaminho() > 0;
}

void MotorDeLeitura::soltarPedidos()
{
    pagos->soltar();
}

std::pair<Cartao*, Vaga*> MotorDeLeitura::cartaoEVaga(const QString& chaveCartao, const QString& chaveVaga)
{
    for (Cartao& cartao : registros.cartoes)
        if (cartao.chave == chaveCartao)
            for (Vaga& v : cartao.vagas)
                if (v.chave == chaveVaga)
                    return {&cartao, &v};
    return {nullptr, nullptr};
}

DocTriagem* MotorDeLeitura::doc(const QString& caminho)
{
    const int i = indiceDoDocumento(registros.docs, caminho);
    return i < 0 ? nullptr : &registros.docs[size_t(i)];
}

bool MotorDeLeitura::ler()
{
    const PlanoDaRodada plano = planoDaRodada(registros.cartoes, registros.docs, contexto.impressao);
    filaVagas.assign(plano.vagas.begin(), plano.vagas.end());
    filaAuto.assign(plano.identificar.begin(), plano.identificar.end());
    if (filaVagas.empty() && filaAuto.empty())
        return false;
    comecarRodada();
    notarGemeas(plano);
    proximo();
    return true;
}

bool MotorDeLeitura::lerDeNovo(const QString& chaveCartao, const QString& chaveVaga)
{
    const auto [cartao, v] = cartaoEVaga(chaveCartao, chaveVaga);
    if (!v || registros.lendo || v->arquivos.isEmpty())
        return false;
    filaVagas.clear();
    filaAuto.clear();
    comecarRodada();
    const PassoDaLeitura passo{chaveCartao, chaveVaga, v->arquivos, contexto.impressao(v->arquivos)};
    enviadosNaRodada.push_back(passo);
    if (!enviarPasso(*cartao, *v, passo))
        proximo();
    return true;
}

void MotorDeLeitura::comecarRodada()
{
    registros.lendo = true;
    alertasDaRodada.clear();
    gastoDaRodada = 0;
    lidasComDados = 0;
    lidasSemNada = 0;
    enviadosNaRodada.clear();
    gemeas.clear();
    emit rodadaComecou();
}

void MotorDeLeitura::proximo()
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
        const std::vector<PassoDaLeitura> deNovo =
            vagasDeNovoNaRodada(registros.cartoes, contexto.impressao, enviadosNaRodada);
        filaVagas.assign(deNovo.begin(), deNovo.end());
        if (!filaVagas.empty())
            continue;
        resolverGemeas();
        terminarRodada();
        return;
    }
}

bool MotorDeLeitura::enviarVaga(const PassoDaLeitura& planejado)
{
    const auto [cartao, v] = cartaoEVaga(planejado.cartao, planejado.vaga);
    if (!v)
        return false;
    const std::optional<PassoDaLeitura> passo = passoDaVaga(*cartao, *v, contexto.impressao, enviadosNaRodada);
    if (!passo)
        return false;
    enviadosNaRodada.push_back(*passo);
    // These files were read before, here, in the other window or in a record
    // card's dialog, even while this window was open: the reading is applied
    // as if it had just arrived, and costs nothing.
    if (const RespostaPaga paga = cofre().paga(passo->impressao); !paga.vazia()) {
        aplicarNaVaga(*passo, *cartao, *v, leituraDoDocumento(paga.resultado, paga.gasto));
        return false;
    }
    return enviarPasso(*cartao, *v, *passo);
}

bool MotorDeLeitura::enviarPasso(const Cartao& cartao, const Vaga& vaga, const PassoDaLeitura& passo)
{
    emit pedidoEnviado(QStringLiteral("Lendo “%1” no servidor do Zelvar...").arg(vaga.rotulo.toHtmlEscaped()));
    return enviar(Acao::Ler, dadosDaLeitura(cartao, vaga, contexto.proprietarios), passo.arquivos,
                  [passo](MotorDeLeitura* m, const Resposta& r, const QList<ArquivoRecebido>& enviados) {
                      m->responderVaga(passo, r, enviados);
                  });
}

bool MotorDeLeitura::lerAuto(const QString& caminho)
{
    DocTriagem* d = doc(caminho);
    if (!d || d->situacao != SituacaoDoDoc::Nova)
        return false;
    // Identified before, even in another window while this one was open.
    const QString impressao = impressoesDaLeitura({caminho}, contexto.impressao).value(0);
    if (const RespostaPaga paga = cofre().paga(impressao); !paga.vazia()) {
        aplicarNoDocumento(*d, leituraDoDocumento(paga.resultado, paga.gasto));
        return false;
    }
    const int paginas = contexto.paginas(caminho);
    if (paginas > kPaginasParaIdentificar) {
        identificarGrande(caminho, paginas);
        return false;
    }
    emit pedidoEnviado(
        QStringLiteral("Identificando e lendo “%1”...").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    return enviar(Acao::Ler, dadosDaIdentificacao(contexto.proprietarios), {caminho},
                  [caminho](MotorDeLeitura* m, const Resposta& r, const QList<ArquivoRecebido>& enviados) {
                      m->responderAuto(caminho, r, enviados);
                  });
}

bool MotorDeLeitura::enviar(const QString& acao, const QJsonObject& dadosDoPedido, const QStringList& arquivos,
                            const AoResponder& aoResponder)
{
    QPointer<MotorDeLeitura> motor(this);
    enviando = true;
    respondeuAoEnviar = false;
    QuarvelHost* host = contexto.host;
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    const QString imovel = imovelDoDesenho(desenho);
    if (acao == Acao::Simular) {
        pedirAoServidor(host, acao, imovel, dadosDoPedido, arquivos, this, [motor, aoResponder](const Resposta& r) {
            if (motor && !motor->encerrado)
                aoResponder(motor.data(), r, {});
        });
    } else {
        // Kept first, in the drawing that asked: the next run, here or in a
        // later opening, takes it and sends nothing. What is paid for is
        // what the files' doors read; their answer always comes from the
        // event loop, so the request leaves from there.
        const CofreDasPagas cofre = cofreDasLeituras(host, DesenhoDaJanela(desenho));
        ++recebendoParaPagar;
        receberArquivos(arquivos, this,
                        [this, host, acao, imovel, dadosDoPedido, cofre, motor,
                         aoResponder](const QList<ArquivoRecebido>& recebidos) {
                            --recebendoParaPagar;
                            // Kept under what their doors read and the request sends, whatever
                            // their paths hold by now.
                            pagos->pedirEGuardar(host, acao, imovel, dadosDoPedido, recebidos, cofre,
                                                 impressoesDosRecebidos(recebidos),
                                                 [motor, aoResponder, recebidos](const Resposta& r, const QString&) {
                                                     if (motor && !motor->encerrado)
                                                         aoResponder(motor.data(), r, recebidos);
                                                 });
                        });
    }
    enviando = false;
    // A simulation refused before it left answered before the call
    // returned: the caller's loop takes the next item.
    return !respondeuAoEnviar;
}

void MotorDeLeitura::notarGemeas(const PlanoDaRodada& plano)
{
    for (const auto& [chaveCartao, chaveVaga] : filaDeLeitura(registros.cartoes, contexto.impressao)) {
        const auto planejada = [&](const PassoDaLeitura& p) { return p.vaga == chaveVaga; };
        if (std::any_of(plano.vagas.begin(), plano.vagas.end(), planejada))
            continue;
        const auto [cartao, v] = cartaoEVaga(chaveCartao, chaveVaga);
        const std::optional<PassoDaLeitura> passo = v ? passoDaVaga(*cartao, *v, contexto.impressao, {}) : std::nullopt;
        if (!passo)
            continue;
        const auto enviada = std::find_if(plano.vagas.begin(), plano.vagas.end(), [&](const PassoDaLeitura& p) {
            return mesmoConteudo(p.impressao, passo->impressao);
        });
        if (enviada != plano.vagas.end())
            gemeas.emplace_back(*passo, *enviada);
    }
}

void MotorDeLeitura::resolverGemeas()
{
    // Taken out whole: each is resolved once, and none is left for the next run.
    const auto aResolver = std::exchange(gemeas, {});
    for (const auto& [gemea, enviada] : aResolver)
        resolverGemea(gemea, enviada);
}

void MotorDeLeitura::resolverGemea(const PassoDaLeitura& gemea, const PassoDaLeitura& enviada)
{
    const QString mesmo = QStringLiteral("%1 tem o mesmo conteúdo que %2")
                              .arg(nomesDosArquivos(gemea.arquivos), nomesDosArquivos(enviada.arquivos));
    auto [cartao, v] = cartaoEVaga(gemea.cartao, gemea.vaga);
    if (!v)
        return;
    const QString rotulo = v->rotulo;
    // Still waiting with those very files: the reading of that content, paid
    // once, is this box's too, as a reading paid before the run would be.
    if (v->arquivos == gemea.arquivos && vaiSerLida(*v, contexto.impressao)
        && mesmoConteudo(contexto.impressao(v->arquivos), gemea.impressao)) {
        const RespostaPaga paga = cofre().paga(gemea.impressao);
        if (paga.vazia()) {
            alertasDaRodada << QStringLiteral("“%1”: não foi lida: %2, cuja leitura não veio; fica na fila.")
                                   .arg(rotulo, mesmo)
                                   .toHtmlEscaped();
            return;
        }
        aplicarNaVaga(gemea, *cartao, *v, leituraDoDocumento(paga.resultado, paga.gasto));
        std::tie(cartao, v) = cartaoEVaga(gemea.cartao, gemea.vaga);
    }
    if (v && v->lida && !v->deOutro() && v->arquivos == gemea.arquivos)
        return;
    // The reading is not this box's: said as its rows say it.
    QStringList porques;
    for (const QString& arquivo : gemea.arquivos) {
        const DocTriagem* d = doc(arquivo);
        if (!d)
            continue;
        const Vaga* onde = vagaPorChave(registros.cartoes, d->destino.chaveDaVaga());
        if (onde && onde->chave != gemea.vaga)
            porques << QStringLiteral("foi para “%1”").arg(onde->rotulo);
        else
            porques << situacaoDoDocumento(*d, registros.cartoes, contexto.proprietarios, contexto.impressao,
                                           [](const QString&, const QStringList&) { return QString(); })
                           .texto;
    }
    porques.removeDuplicates();
    alertasDaRodada << QStringLiteral("“%1”: %2; não entrou nesta caixa: %3.")
                           .arg(rotulo, mesmo, porques.join(QStringLiteral(", ")))
                           .toHtmlEscaped();
}

void MotorDeLeitura::seguir(void (MotorDeLeitura::*passo)())
{
    if (enviando)
        respondeuAoEnviar = true;
    else
        (this->*passo)();
}

void MotorDeLeitura::responderVaga(const PassoDaLeitura& passo, const Resposta& r,
                                   const QList<ArquivoRecebido>& enviados)
{
    // Paid for even when its slot has gone meanwhile.
    if (r.ok && r.gasto > 0)
        gastoDaRodada += r.gasto;
    const QStringList mudados = marcarOsMudados(enviados);
    const auto [cartao, v] = cartaoEVaga(passo.cartao, passo.vaga);
    // The keeper kept it in the drawing, where the next reading of these files looks.
    if (!v) {
        seguir(&MotorDeLeitura::proximo);
        return;
    }
    if (!r.ok) {
        alertasDaRodada << QStringLiteral("%1: %2").arg(v->rotulo, r.erro).toHtmlEscaped();
        seguir(&MotorDeLeitura::proximo);
        return;
    }
    // Kept by what was sent, and applied to nothing: a file sent holds other bytes by now.
    if (!mudados.isEmpty()) {
        alertasDaRodada << mudados;
        seguir(&MotorDeLeitura::proximo);
        return;
    }
    // The slot's reading is of what was sent, whatever was planned.
    PassoDaLeitura lido = passo;
    QList<ConteudoDoArquivo> conteudos;
    for (const ArquivoRecebido& a : enviados)
        conteudos << a.conteudo();
    lido.impressao = impressaoDosConteudos(conteudos);
    aplicarNaVaga(lido, *cartao, *v, leituraDoDocumento(r.resultado, r.gasto));
    seguir(&MotorDeLeitura::proximo);
}

void MotorDeLeitura::aplicarNaVaga(const PassoDaLeitura& passo, Cartao& cartao, Vaga& vaga,
                                   const LeituraDoDocumento& leitura)
{
    contar(leitura);
    std::optional<DocLido> lido = aplicarLeituraDaVaga(cartao, vaga, registros.docs, passo.arquivos, passo.impressao,
                                                       leitura, contexto.impressao);
    redistribuir();
    // Another person's document is never kept as this card's.
    if (lido)
        registros.leituras.push_back(std::move(*lido));
    aplicado();
}

void MotorDeLeitura::contar(const LeituraDoDocumento& leitura)
{
    // A kind named without a value read brings no data.
    if (leitura.trouxeValor())
        ++lidasComDados;
    else
        ++lidasSemNada;
}

void MotorDeLeitura::responderAuto(const QString& caminho, const Resposta& r, const QList<ArquivoRecebido>& enviados)
{
    // Paid for even when the document left the list meanwhile.
    if (r.ok && r.gasto > 0)
        gastoDaRodada += r.gasto;
    const QStringList mudados = marcarOsMudados(enviados);
    DocTriagem* d = doc(caminho);
    if (!d) {
        seguir(&MotorDeLeitura::proximo);
        return;
    }
    if (!r.ok) {
        // Left unread: the next run sends it again.
        alertasDaRodada << falhaDoArquivo(caminho, r.erro).toHtmlEscaped();
        seguir(&MotorDeLeitura::proximo);
        return;
    }
    if (mudados.isEmpty())
        aplicarNoDocumento(*d, leituraDoDocumento(r.resultado, r.gasto));
    alertasDaRodada << mudados;
    seguir(&MotorDeLeitura::proximo);
}

QStringList MotorDeLeitura::marcarOsMudados(const QList<ArquivoRecebido>& enviados)
{
    std::vector<DocTriagem> lidos;
    std::vector<size_t> onde;
    for (size_t i = 0; i < registros.docs.size(); ++i) {
        DocTriagem& d = registros.docs[i];
        const auto enviado = std::find_if(enviados.begin(), enviados.end(),
                                          [&d](const ArquivoRecebido& a) { return a.caminho == d.arquivo; });
        if (enviado == enviados.end() || d.situacao == SituacaoDoDoc::Mudou)
            continue;
        // Still what its door read: listed as it is now, so that no later
        // look takes the bytes read for another file's.
        const IdentidadeDeArquivo agora = identidadeDe(d.arquivo);
        if (enviado->recusa.isEmpty() && mesmoConteudo(conteudoConhecido(agora).impressao, enviado->impressao)) {
            d.listadoComo = agora;
            d.conteudo = enviado->conteudo();
        }
        lidos.push_back(d);
        onde.push_back(i);
    }
    marcarArquivosMudados(lidos, registros.cartoes, registros.leituras);
    QStringList mudados;
    for (size_t k = 0; k < lidos.size(); ++k) {
        const DocTriagem& d = lidos[k];
        if (d.situacao == SituacaoDoDoc::Mudou)
            mudados
                << falhaDoArquivo(d.arquivo, mudancaDoArquivo(d.listadoComo, identidadeDe(d.arquivo))).toHtmlEscaped();
        registros.docs[onde[k]] = d;
    }
    if (!mudados.isEmpty()) {
        redistribuir();
        aplicado();
    }
    return mudados;
}

void MotorDeLeitura::aplicarNoDocumento(DocTriagem& d, const LeituraDoDocumento& leitura)
{
    contar(leitura);
    // Placed afresh by its new kind.
    aplicarIdentificacao(d, leitura, contexto.paginas(d.arquivo), contexto.proprietarios);
    redistribuir();
    for (Cartao& c : registros.cartoes)
        montarVagas(c);
    aplicado();
}

void MotorDeLeitura::identificarGrande(const QString& caminho, int paginas)
{
    DocTriagem* d = doc(caminho);
    if (!d)
        return;
    if (contexto.automatica && contexto.proprietarios) {
        d->tipo = TipoDeDocumento::Matricula;
        d->destino = Destino();
        d->manual = false;
        redistribuir();
        aplicado();
        return;
    }
    d->situacao = SituacaoDoDoc::Grande;
    alertasDaRodada << QStringLiteral("%1: %2 páginas — escolha o tipo (matrícula?) antes de ler")
                           .arg(QFileInfo(caminho).fileName())
                           .arg(paginas)
                           .toHtmlEscaped();
}

void MotorDeLeitura::aplicado()
{
    // A card completes its holders as its drawing does (a deed read may name
    // more than were counted), so the run's next steps see the slots the
    // wizard shows.
    for (Cartao& c : registros.cartoes)
        if (!c.publico)
            completarTitulares(c);
    emit registrosMudaram();
}

void MotorDeLeitura::terminarRodada()
{
    registros.lendo = false;
    if (contexto.automatica) {
        gastoDasRodadas += gastoDaRodada;
        todosOsAlertas << alertasDaRodada;
    }
    emit leituraTerminada(gastoDaRodada, alertasDaRodada);
    if (contexto.automatica)
        QMetaObject::invokeMethod(this, &MotorDeLeitura::passoAutomatico, Qt::QueuedConnection);
}

} // namespace Zelvar
