#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "QuarvelHost.h"
#include "formats/DocxSimples.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "records/FichasDesenho.h"
#include "records/Vagas.h"
#include "registry_rules/Acompanhamento.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/PedidosDeNota.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Contribuicoes.h"
#include "storage/Escritorio.h"
#include "storage/LeiturasDasNotas.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

ProfissionalResp signatarioDaResposta()
{
    const Profissional p = responsavelTecnico();
    return {p.nome, p.crea, p.credenciamento};
}

QString corpoDaResposta(const QString& minuta)
{
    QString corpo;
    for (const QString& linha : minuta.split(QLatin1Char('\n')))
        corpo += DocxSimples::par(linha, QStringLiteral("both"), false, 22, 160);
    return corpo;
}

// ------------------------------------------------------------ reading

void DevolutivasJanela::lerIa(QPushButton* botao)
{
    coletar();
    const QString impressao = impressaoDoTextoDaNota(nota.texto);
    if (!impressao.isEmpty())
        return lerNota(botao, {}, impressao);
    // A file that holds no document is neither kept as the note's nor paid
    // for. While it is checked the window takes input, but this button
    // waits for the answer.
    botao->setEnabled(false);
    const int pedida = sessao;
    escolherDocumento(
        host, this, QStringLiteral("Nota devolutiva (PDF ou foto)"), estado,
        [this, pedida, guardado = QPointer<QPushButton>(botao)](const std::optional<ArquivoRecebido>& recebido) {
            if (!guardado)
                return;
            guardado->setEnabled(true);
            if (!recebido || pedida != sessao) // another note was opened meanwhile
                return;
            coletar();
            nota.arquivo = recebido->caminho;
            lerNota(guardado, {*recebido}, recebido->impressao);
        });
}

void DevolutivasJanela::lerNota(QPushButton* botao, const QList<ArquivoRecebido>& arquivos, const QString& impressao)
{
    // The same file or text read before, for this note or another, is paid
    // once, and so is the text a paid reading brought; a kept reading that
    // brought no requirement is none. Kept by its content before anything
    // else, whatever becomes of the window. The file's fingerprint is the
    // one its door took of the bytes it judged.
    const CofreDasPagas cofre = cofreDasNotas();
    const QString deste = arquivos.isEmpty() ? QStringLiteral("deste texto") : QStringLiteral("deste arquivo");
    if (!enviarOuUsarPaga(
            host, this, arquivos.isEmpty() ? QStringLiteral("o texto desta nota") : QStringLiteral("este arquivo"),
            cofre.paga(impressao), [&](const RespostaPaga& paga) {
                aplicarLeitura(
                    paga.resultado,
                    QStringLiteral("Leitura já paga %1: nada foi cobrado de novo. %2").arg(deste, textoCreditos()));
            }))
        return;
    lendo = true;
    estado->setText(QStringLiteral("Lendo a nota no servidor do Zelvar..."));
    const QPointer<DevolutivasJanela> janela(this);
    const int pedida = sessao;
    pedidos->pedirEGuardar(host, Acao::Devolutiva, imovelDoDesenho(host->desenhoAtual()), dadosDaLeituraDaNota(nota),
                           arquivos, cofre, {impressao},
                           [janela, pedida, temImpressao = !impressao.isEmpty(),
                            guarda = ocupadoAteAResposta(botao)](const Resposta& resposta, const QString& naoGuardou) {
                               guarda(resposta);
                               if (janela)
                                   janela->leituraChegou(resposta, pedida, temImpressao, naoGuardou);
                           });
}

void DevolutivasJanela::leituraChegou(const Resposta& resposta, int sessaoPedida, bool temImpressao,
                                      const QString& naoGuardou)
{
    lendo = false;
    const bool trouxe = resposta.ok && exigenciasLidas(resposta.resultado) > 0;
    const bool guardada = trouxe && temImpressao && naoGuardou.isEmpty();
    // The reading belongs to the note it was asked for: applied to another
    // one it would mix two offices' requirements.
    if (sessaoPedida != sessao) {
        estado->setText(guardada ? QStringLiteral("A leitura chegou depois da troca de nota; leia de novo (a "
                                                  "leitura ficou guardada e não é cobrada de novo).")
                                 : QStringLiteral("A leitura chegou depois da troca de nota; leia de novo."));
        return;
    }
    if (!resposta.ok) {
        estado->setText(erroHtml(resposta.erro));
        return;
    }
    if (!trouxe) {
        // What it read of the office and dates is shown; without a
        // requirement it is no reading of the note, kept nowhere.
        aplicarLeitura(resposta.resultado, QString());
        estado->setText(erroHtml(QStringLiteral("Nenhuma exigência lida: a IA não encontrou exigências na nota, e "
                                                "esta leitura não foi guardada. Confira o arquivo ou cole o texto "
                                                "da nota."))
                        + QLatin1Char(' ') + textoCreditos().toHtmlEscaped());
        return;
    }
    QString sufixo = textoCreditos();
    if (!guardada && temImpressao)
        sufixo += QStringLiteral(" A leitura não pôde ser guardada (%1): salve a nota para não pagá-la de novo.")
                      .arg(naoGuardou.toHtmlEscaped());
    aplicarLeitura(resposta.resultado, sufixo);
    leituraSoNoFormulario = !guardada;
}

void DevolutivasJanela::aplicarLeitura(const QJsonObject& resultado, const QString& sufixo)
{
    coletar();
    NotaDevolutiva lida = nota;
    aplicarDevolutiva(resultado, lida);
    const QString textoNota = resultado.value(QLatin1String("textoNota")).toString();
    if (lida.texto.trimmed().isEmpty() && !textoNota.isEmpty())
        lida.texto = textoNota;
    carregar(lida);
    abas->setCurrentIndex(1);
    estado->setText(QStringLiteral("%1 exigência(s) lida(s) — confira e marque as resolvidas. %2")
                        .arg(QString::number(nota.exigencias.size()), sufixo));
}

// ------------------------------------------------------------ reply letter

void DevolutivasJanela::salvarWord()
{
    coletar();
    if (nota.minuta.trimmed().isEmpty()) {
        // Composed here, it needs what composing needs; a letter already
        // written is the engineer's as it stands.
        if (const Recusa recusa = recusaDaResposta(nota); !recusa.vazia()) {
            mostrarRecusa(recusa);
            return;
        }
        nota.minuta = minutaResposta(nota, signatarioDaResposta());
        minuta->setPlainText(nota.minuta);
    }
    const QString caminho =
        host->escolherArquivoParaSalvar(this, QStringLiteral("Resposta ao cartório"), nomeArquivo(nomeDaResposta(nota)),
                                        QStringLiteral("Word (*.docx)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!DocxSimples::escrever(caminho, corpoDaResposta(nota.minuta), false, &erro)) {
        estado->setText(erroHtml(erro));
        return;
    }
    estado->setText(QStringLiteral("Resposta gravada: %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host->abrirArquivo(caminho);
}

// ------------------------------------------------------------ saving

bool DevolutivasJanela::salvarNota()
{
    coletar();
    const Recusa recusa = recusaDaNota(nota);
    if (!recusa.vazia()) {
        mostrarRecusa(recusa);
        return false;
    }
    if (QuarvelDesenho* desenho = host->desenhoAtual())
        nota.desenho = imovelDoDesenho(desenho);
    QString erro;
    if (!gravarNota(nota, &erro)) {
        // Why and where, in the store's words; the folder when it gave none.
        estado->setText(erroHtml(erro.isEmpty() ? QStringLiteral("Não foi possível salvar em %1.")
                                                      .arg(QDir::toNativeSeparators(sub(QStringLiteral("devolutivas"))))
                                                : erro));
        return false;
    }
    leituraSoNoFormulario = false;
    recarregarLista(nota.id);
    // A damaged file kept aside is said after the success.
    QString salva = QStringLiteral("Nota salva (%1 pendente(s)).").arg(QString::number(nota.pendentes()));
    if (!erro.isEmpty())
        salva += QLatin1Char(' ') + erro;
    estado->setText(salva.toHtmlEscaped());
    contribuir(salva);
    return true;
}

// When the user takes part in the collective bank, shows what of the saved
// note has not gone yet and was not declined as it stands (each requirement
// of which nothing went, the answer of one that went without it, and what
// went with an office since corrected) as it would go, and sends what the
// engineer lets go; the status says what went. A choice is recorded in the
// note at once: what was declined, as it stood, is not put again until it
// changes. What goes is recorded only once the service has accepted it, so
// that nothing refused, lost or cut short by the window closing counts as
// gone: it is put again at the next save, under the same key, and the bank
// replaces rather than counts again what it may have received.
void DevolutivasJanela::contribuir(const QString& salva)
{
    if (!config().bancoColetivo)
        return;
    QString erro;
    const QString sal = salDoBancoColetivo(&erro);
    if (sal.isEmpty()) {
        nadaEnviado(salva, erro);
        return;
    }
    const NotaDevolutiva comoSalva = nota;
    // Answered before requirements had keys: what went then has no key to
    // be replaced under, and what was left out is not known; none of it is
    // put again as it stands.
    if (respondidaSemChaves(nota.id))
        encerrarNoBanco(nota, sal);
    const QStringList nomes = nomesDoImovel(host);
    const std::vector<ExigenciaParaOBanco> propostas = exigenciasParaOBanco(nota, nomes, sal);
    DecisaoDoEnvio decisao;
    if (!propostas.empty()) {
        decisao = conferirEnvioAoBanco(host, this, nota, propostas, nomes);
        if (decisao.decidiu)
            recusarNoBanco(nota, propostas, decisao.vao, sal);
    }
    if (nota != comoSalva) {
        // A choice that cannot be kept is asked again; what would go with it
        // waits for it.
        if (!gravarNota(nota, &erro)) {
            nota = comoSalva;
            nadaEnviado(salva, erro.isEmpty() ? QStringLiteral("a nota não pôde registrar a escolha") : erro);
            return;
        }
        carregada = doFormulario();
        guardadaDeNovo(nota);
    }
    if (propostas.empty())
        return;
    if (!decisao.decidiu) {
        estado->setText(
            salva.toHtmlEscaped()
            + QStringLiteral(
                " Nada enviado ao banco coletivo por ora: o que a prévia mostrou volta ao salvar de novo."));
        return;
    }
    if (decisao.vao.empty()) {
        estado->setText(salva.toHtmlEscaped() + QStringLiteral(" Nada enviado ao banco coletivo."));
        return;
    }
    estado->setText(salva.toHtmlEscaped()
                    + QStringLiteral(" Enviando %1 exigência(s) ao banco coletivo...").arg(decisao.vao.size()));
    const QString id = nota.id;
    const CartorioParaOBanco cartorio = cartorioParaOBanco(nota);
    const std::vector<ExigenciaParaOBanco> vao = decisao.vao;
    const QPointer<DevolutivasJanela> janela(this);
    pedirAoServidor(host, Acao::Contribuir, QString(), dadosDaContribuicao(nota, vao), {}, this,
                    [janela, id, cartorio, vao, sal, salva](const Resposta& resposta) {
                        if (janela)
                            janela->envioRespondido(resposta, id, cartorio, vao, sal, salva);
                    });
}

void DevolutivasJanela::envioRespondido(const Resposta& resposta, const QString& id, const CartorioParaOBanco& cartorio,
                                        const std::vector<ExigenciaParaOBanco>& aceitas, const QString& sal,
                                        const QString& salva)
{
    if (!resposta.ok) {
        nadaEnviado(salva, resposta.erro);
        return;
    }
    // The stored note first: the one being edited may hold changes not
    // saved, which stay as they are.
    bool gravada = true;
    for (NotaDevolutiva guardada : notas()) {
        if (guardada.id != id || !registrarNoBanco(guardada, cartorio, aceitas, sal))
            continue;
        gravada = gravarNota(guardada);
        if (gravada)
            guardadaDeNovo(guardada);
    }
    if (nota.id == id) {
        registrarNoBanco(nota, cartorio, aceitas, sal);
        // Not kept on disk: the window holds it as a change to save.
        if (gravada)
            registrarNoBanco(carregada, cartorio, aceitas, sal);
    }
    estado->setText(salva.toHtmlEscaped()
                    + QStringLiteral(" %1 exigência(s) enviada(s) ao banco coletivo.").arg(aceitas.size()));
}

void DevolutivasJanela::guardadaDeNovo(const NotaDevolutiva& gravada)
{
    for (NotaDevolutiva& n : guardadas) {
        if (n.id == gravada.id)
            n = gravada;
    }
}

void DevolutivasJanela::nadaEnviado(const QString& salva, const QString& porque)
{
    estado->setText(salva.toHtmlEscaped() + QLatin1Char(' ')
                    + erroHtml(QStringLiteral("Nada enviado ao banco coletivo: %1").arg(porque)));
}

} // namespace Zelvar
