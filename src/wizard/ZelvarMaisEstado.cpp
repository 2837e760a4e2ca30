#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QApplication>
#include <QPointer>
#include <QThreadPool>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisAuto.h"

// The wizard's state kept in the drawing's block "zelvarMais": saved at the
// window's save points, loaded when it opens. Without a drawing nothing is
// read or written.
namespace Zelvar {

namespace {

const QString kBloco = QStringLiteral("zelvarMais");

} // namespace

void ZelvarMaisJanela::salvarEstado()
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return;
    // The paid readings in the block stay as the keeper of paid requests wrote them.
    desenho->gravarDados(kBloco, blocoComEstado(desenho->lerDados(kBloco), assistente.cartoes, assistente.docs,
                                                pendentesDaOutra, assistente.leituras, proprietarios));
}

QStringList ZelvarMaisJanela::carregarDocs()
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return {};
    DocumentosGuardados guardados = documentosGuardados(desenho->lerDados(kBloco), assistente.cartoes, proprietarios);
    assistente.docs = std::move(guardados.docs);
    // Before any reading kept is applied or priced: a file changed on disk
    // keeps none, an unchanged one is known by the content kept with it.
    QStringList aReceber = marcarArquivosMudados(assistente.docs, assistente.cartoes, assistente.leituras);
    aReceber += entreguesAReceber(guardados.pendentesDaOutra);
    // Looked for without reading those: a slot of the older form needs its files' bytes too.
    memoria.aguardar(aReceber);
    for (const QStringList& lista : listasDeAntes(assistente.cartoes, assistente.docs, impressao()))
        aReceber += lista;
    aReceber.removeDuplicates();
    memoria.aguardar(aReceber);
    pendentesDaOutra = guardados.pendentesDaOutra;
    if (guardados.recebidos != 0)
        recebidos = guardados.recebidos;
    // Placed once their content is known: a slot's files without a
    // fingerprint would look changed and lose what was read of them.
    if (aReceber.isEmpty())
        motor->redistribuir();
    return aReceber;
}

void ZelvarMaisJanela::receberOsDeAntes(const QStringList& caminhos)
{
    (importar ? progressoAuto : estado)->setText(textoDaVerificacao(caminhos));
    // Only the parts enabled now are enabled again once it is done.
    QList<QWidget*> partes;
    for (QWidget* parte : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (parte->isEnabled()) {
            parte->setEnabled(false);
            partes.append(parte);
        }
    receberArquivos(caminhos, this, [this, partes](const QList<ArquivoRecebido>& chegados) {
        QHash<QString, QString> copias;
        for (const ArquivoRecebido& r : chegados)
            if (!r.copia.isEmpty())
                copias.insert(r.caminho, r.copia);
        // The older form of a slot's list comes from the copies read at
        // their doors, read again off the host's thread.
        const std::vector<QStringList> listas = listasDeAntes(assistente.cartoes, assistente.docs, impressao());
        const QPointer<ZelvarMaisJanela> janela(this);
        QThreadPool::globalInstance()->start([janela, partes, listas, copias] {
            QHash<QString, QString> deAntes;
            for (const QStringList& lista : listas) {
                QStringList dasCopias;
                for (const QString& a : lista)
                    dasCopias.append(copias.value(a));
                if (!dasCopias.contains(QString()))
                    deAntes.insert(lista.join(QChar::LineFeed), impressaoDosArquivosDeAntes(dasCopias));
            }
            QMetaObject::invokeMethod(
                qApp,
                [janela, partes, deAntes] {
                    if (janela)
                        janela->aoReceberOsDeAntes(deAntes, partes);
                },
                Qt::QueuedConnection);
        });
    });
}

void ZelvarMaisJanela::aoReceberOsDeAntes(const QHash<QString, QString>& deAntes, const QList<QWidget*>& partes)
{
    memoria.aguardar({});
    // A file replaced while it was received is no longer the one listed.
    marcarArquivosMudados(assistente.docs, assistente.cartoes, assistente.leituras);
    if (QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr) {
        // The drawing is the one store of paid readings: those kept under a
        // list's older fingerprint are kept there under the current one too.
        const QJsonObject bloco = desenho->lerDados(kBloco);
        const Impressao antes = [&deAntes](const QStringList& a) { return deAntes.value(a.join(QChar::LineFeed)); };
        const LeiturasPagas pagas =
            leiturasPagasAoAbrir(bloco, assistente.cartoes, assistente.docs, antes, impressao());
        if (pagas.size() != leiturasPagas(bloco).size())
            desenho->gravarDados(kBloco, blocoComLeiturasPagas(bloco, pagas));
    }
    for (QWidget* parte : partes)
        parte->setEnabled(true);
    (importar ? progressoAuto : estado)->clear();
    motor->redistribuir();
    // The automatic face is ready as an opening finds it, now that the files are known.
    if (importar)
        assistente.pronto = !assistente.docs.empty()
                            && pendentesDaFaceAutomatica(assistente.cartoes, assistente.docs, impressao()) == 0;
    montar();
}

} // namespace Zelvar
