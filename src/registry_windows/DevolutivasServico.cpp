#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "QuarvelHost.h"
#include "formats/DocxSimples.h"
#include "records/FichasDesenho.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/PedidosDeNota.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Contribuicoes.h"
#include "storage/Escritorio.h"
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
    QStringList arquivos;
    if (nota.texto.trimmed().isEmpty()) {
        const QString caminho =
            host->escolherArquivoParaAbrir(this, QStringLiteral("Nota devolutiva (PDF ou foto)"),
                                           QStringLiteral("PDF ou imagem (*.pdf *.jpg *.jpeg *.png)"));
        if (caminho.isEmpty())
            return;
        arquivos << caminho;
        nota.arquivo = caminho;
    }
    botao->setEnabled(false);
    estado->setText(QStringLiteral("Lendo a nota no servidor do Zelvar..."));
    const QPointer<DevolutivasJanela> janela(this);
    const QPointer<QPushButton> ler(botao);
    const int pedida = sessao;
    pedirAoServidor(host, Acao::Devolutiva, imovelDoDesenho(host->desenhoAtual()), dadosDaLeituraDaNota(nota), arquivos,
                    this, [janela, ler, pedida](const Resposta& resposta) {
                        if (!janela)
                            return;
                        if (ler)
                            ler->setEnabled(true);
                        janela->leituraChegou(resposta, pedida);
                    });
}

void DevolutivasJanela::leituraChegou(const Resposta& resposta, int sessaoPedida)
{
    // The reading belongs to the note it was asked for: applied to another
    // one it would mix two offices' requirements.
    if (sessaoPedida != sessao) {
        estado->setText(QStringLiteral("A leitura chegou depois da troca de nota; leia de novo."));
        return;
    }
    if (!resposta.ok) {
        estado->setText(erroHtml(resposta.erro));
        return;
    }
    coletar();
    NotaDevolutiva lida = nota;
    aplicarDevolutiva(resposta.resultado, lida);
    const QString textoNota = resposta.resultado.value(QLatin1String("textoNota")).toString();
    if (lida.texto.trimmed().isEmpty() && !textoNota.isEmpty())
        lida.texto = textoNota;
    carregar(lida);
    abas->setCurrentIndex(1);
    estado->setText(QStringLiteral("%1 exigência(s) lida(s) — confira e marque as resolvidas. %2")
                        .arg(QString::number(nota.exigencias.size()), textoCreditos()));
}

// ------------------------------------------------------------ reply letter

void DevolutivasJanela::salvarWord()
{
    coletar();
    if (nota.minuta.trimmed().isEmpty()) {
        nota.minuta = minutaResposta(nota, signatarioDaResposta());
        minuta->setPlainText(nota.minuta);
    }
    const QString caminho = host->escolherArquivoParaSalvar(
        this, QStringLiteral("Resposta ao cartório"),
        nomeArquivo(QStringLiteral("Resposta - prenotação %1.docx").arg(nota.prenotacao)),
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
    const RecusaDaNota recusa = recusaDaNota(nota);
    if (!recusa.motivo.isEmpty()) {
        mostrarRecusa(recusa);
        return false;
    }
    if (QuarvelDesenho* desenho = host->desenhoAtual())
        nota.desenho = imovelDoDesenho(desenho);
    if (!gravarNota(nota)) {
        estado->setText(erroHtml(QStringLiteral("Não foi possível salvar.")));
        return false;
    }
    const QString sufixo = contribuir();
    recarregarLista(nota.id);
    estado->setText(QStringLiteral("Nota salva (%1 pendente(s)).%2").arg(QString::number(nota.pendentes()), sufixo));
    return true;
}

// Sends the saved note's requirements, anonymised, to the collective bank
// when the user takes part in it and this version has not gone yet; the
// status suffix that says so.
QString DevolutivasJanela::contribuir()
{
    if (!config().bancoColetivo || nota.exigencias.empty())
        return {};
    const QJsonObject dados = dadosDaContribuicao(nota, nomesDoImovel(host));
    if (contribuicaoJaEnviada(nota.id, dados))
        return {};
    registrarContribuicao(nota.id, dados); // unrecorded, it goes again next time
    const QString id = nota.id;
    pedirAoServidor(host, Acao::Contribuir, QString(), dados, {}, this, [id, dados](const Resposta& resposta) {
        if (!resposta.ok)
            esquecerContribuicao(id, dados);
    });
    return QStringLiteral(" Exigências anônimas enviadas ao banco coletivo.");
}

} // namespace Zelvar
