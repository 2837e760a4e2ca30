#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QLabel>
#include <QPointer>

#include "recebidos/DocumentoNoArquivo.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"

// A drop on a slot box: the files checked, put on the slot and its
// documents listed.
namespace Zelvar {

void ZelvarMaisJanela::soltar(const QString& cartao, const QString& vaga, const QStringList& soltos)
{
    receber(soltos,
            [this, cartao, vaga](const QList<ArquivoRecebido>& recebidos) { porNaVaga(cartao, vaga, recebidos); });
}

void ZelvarMaisJanela::porNaVaga(const QString& cartao, const QString& vaga, const QList<ArquivoRecebido>& recebidos)
{
    // A file that holds no document is never put on the box, read or paid.
    QStringList soltos;
    QStringList recusas;
    for (const ArquivoRecebido& a : recebidos) {
        soltos.append(a.caminho);
        if (!a.recusa.isEmpty())
            recusas.append(a.recusa);
    }
    Cartao* c = cartaoPorChave(cartao);
    if (!c)
        return;
    const auto v = std::find_if(c->vagas.begin(), c->vagas.end(), [&](const Vaga& x) { return x.chave == vaga; });
    if (v == c->vagas.end())
        return;
    if (!recusas.isEmpty()) {
        estado->setText(textoSemDocumento(recusas, cores()));
        return;
    }
    // Two copies of one document are one reading: the box sends and pays it once.
    const SemCopias queda = semCopias(soltos, impressao());
    const QStringList& arquivos = queda.arquivos;
    // Each file's pages as its door's judge counted them.
    QList<int> paginas;
    for (const QString& a : arquivos)
        paginas.append(recebidos.at(soltos.indexOf(a)).julgamento.paginas);
    const QString impressaoDaQueda = memoria.impressao(arquivos);
    const LeiturasPagas pagas = motor->pagasAgora();
    const QString recusa = recusaDaVaga(*v, arquivos, paginas, impressaoDaQueda, pagas, cores());
    if (!recusa.isEmpty()) {
        estado->setText(recusa);
        return;
    }
    if (const LeituraDoDocumento paga = leituraPagaDaQueda(*v, impressaoDaQueda, pagas); !paga.vazia()) {
        lerDeNovoOuUsarPaga(cartao, *v, paga, arquivos.size());
        return;
    }
    v->arquivos = arquivos;
    // Its reading brought nothing: the box is read as new, with no exchange spent.
    if (v->nadaLido)
        esquecerLeitura(*v);
    const Vaga colocada = *v;
    colocarNaVaga(assistente.docs, colocada, arquivos,
                  [&](const QString& a) { return paginas.value(arquivos.indexOf(a)); });
    // A content paid before, on this computer or in this drawing, is read
    // already, as for a drop into the list: the price shown leaves it out,
    // and the reading is kept as a run's end keeps it.
    const bool jaPaga = motor->usarLeituraGuardada(cartao, vaga);
    QString texto = jaPaga ? QStringLiteral("“%1” fica com a leitura já paga destes arquivos (não gastou nada).")
                                 .arg(colocada.rotulo.toHtmlEscaped())
                           : QStringLiteral("%1 arquivo(s) em “%2”. Clique em Ler com IA.")
                                 .arg(arquivos.size())
                                 .arg(colocada.rotulo.toHtmlEscaped());
    if (jaPaga)
        salvarEstado();
    if (!queda.copias.empty())
        texto += QLatin1Char(' ') + textosDasCopias(queda.copias).join(QLatin1Char(' '));
    estado->setText(texto);
    pedirMontagem();
}

void ZelvarMaisJanela::lerDeNovoOuUsarPaga(const QString& cartao, const Vaga& vaga, const LeituraDoDocumento& paga,
                                           int arquivos)
{
    // The slot may move while the question is open: its keys and label are kept.
    const QString chave = vaga.chave;
    const QString rotulo = vaga.rotulo.toHtmlEscaped();
    const QPointer<ZelvarMaisJanela> aberta(this);
    const bool deNovo = enviarOuUsarPaga(
        host, this, arquivos > 1 ? QStringLiteral("estes arquivos") : QStringLiteral("este arquivo"),
        {paga.json, paga.gasto}, [&](const RespostaPaga&) {
            if (aberta)
                estado->setText(QStringLiteral("“%1” fica com a leitura paga (não gastou nada).").arg(rotulo));
        });
    if (!aberta || !deNovo)
        return;
    if (!motor->lerDeNovo(cartao, chave))
        estado->setText(QStringLiteral("Aguarde a leitura em andamento; depois solte o arquivo de novo."));
}

} // namespace Zelvar
