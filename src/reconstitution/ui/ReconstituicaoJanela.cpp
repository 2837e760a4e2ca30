/*
 * Builds the deed reconstitution dialog and carries its state between the widgets and the data
 * kept in a drawing. The constructor builds the tabs, restores the stored state into them, looks
 * for the deed file and then recalculates from what it restored. Saving goes the other way: the
 * widgets and members are gathered into one state object and written to the drawing the window is
 * bound to, which is not always the one now open. Both ways of closing pass through one gate,
 * which asks about replies still pending and then saves once. Paid requests are counted here so
 * that the gate knows of them.
 */
#include "reconstitution/ui/ReconstituicaoJanela.h"
#include "reconstitution/ui/ReconstituicaoJanelaInterno.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "records/Numeros.h"
#include "service/IaCliente.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Banco.h"

namespace Zelvar {

namespace {

// The state is read and written under this same key; changing it would leave the state already
// stored in drawings unread.
const QString kChave = QStringLiteral("zelvarReconstituicao");
const QString kProjeto = QStringLiteral("zelvarProjeto");
const QString kSemArquivo =
    QStringLiteral("(nenhuma matrícula na ficha do imóvel — escolha o arquivo ou cole a descrição)");

// The documents of the bank under the deed number of the drawing's
// identification block, of any office; asked only when the property card
// has no deed. arquivoDaMatricula keeps the deeds among them.
std::vector<DocumentoCandidato> matriculasNoBanco(QuarvelDesenho* desenho)
{
    // A drawing with no deed number yields no candidates, so the bank is never searched with a
    // blank number.
    const QString numero = desenho->lerBlocoDeIdentificacao().value(QStringLiteral("matricula")).toString();
    std::vector<DocumentoCandidato> candidatos;
    if (numero.isEmpty())
        return candidatos;
    for (const EntradaBanco& e : procurarNoBanco(numero, QString()))
        candidatos.push_back({e.tipo, e.arquivo});
    return candidatos;
}

} // namespace

ReconstituicaoJanela::ReconstituicaoJanela(QuarvelHost* host)
    : QDialog(host->janelaPrincipal()), host(host), pedidos(new PedidosPagos(this, host->janelaPrincipal()))
{
    // The window deletes itself when closed, so code that runs after an event loop or a reply must
    // hold it by QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelReconstituicaoDialog"));
    setWindowTitle(QStringLiteral("Reconstituição da Matrícula — Quarvel Zelvar"));
    setMinimumSize(960, 660);

    auto* layout = new QVBoxLayout(this);
    abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("zelRecAbas"));
    layout->addWidget(abas, 1);
    // The tabs create the table, boxes and text fields that restaurar() writes into, so they must
    // be built first.
    montarDescricao();
    montarReconstituicao();
    montarEstudo();

    auto* baixo = new QHBoxLayout;
    rotuloEstado = new QLabel;
    rotuloEstado->setObjectName(QStringLiteral("zelRecEstado"));
    rotuloEstado->setWordWrap(true);
    rotuloEstado->setTextFormat(Qt::RichText);
    baixo->addWidget(rotuloEstado, 1);
    auto* fechar = botao(QStringLiteral("Fechar"), QStringLiteral("zelRecFechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    baixo->addWidget(fechar);
    layout->addLayout(baixo);

    QuarvelDesenho* desenho = host->desenhoAtual();
    if (desenho)
        origem = DesenhoDaJanela(desenho);
    // With no drawing open, the state comes from an empty JSON object, so the steps below run the
    // same way in both cases.
    const EstadoReconstituicao estado =
        EstadoReconstituicao::deJson(desenho ? desenho->lerDados(kChave) : QJsonObject());
    // The order matters: restaurar() brings back the stored path and area, procurarArquivo()
    // starts from both, and mostrarArquivo() shows the path that results.
    restaurar(estado);
    procurarArquivo(desenho);
    mostrarArquivo();
    mostrarLevantamento();
    atualizarMetros();
    if (!desenho)
        rotuloEstado->setText(erroHtml(QStringLiteral("Abra o desenho do levantamento final para reconstituir.")));
    else
        recalcularEmSilencio(!estado.lances.empty());
    // The deed the window names is received at its door now, off the
    // host's thread, so that reading it waits for nothing; the status line
    // names it meanwhile, and why when it holds no document.
    if (desenho && !arquivo.isEmpty())
        receberDocumento(this, arquivo, rotuloEstado, [](const std::optional<ArquivoRecebido>&) {});
}

ReconstituicaoJanela::~ReconstituicaoJanela()
{
    pedidos->soltar();
}

// The reverse of estadoAtual(): a field added to the state has to be handled in both, or it is
// lost when the window is reopened.
void ReconstituicaoJanela::restaurar(const EstadoReconstituicao& e)
{
    // adicionarLance() only appends, so old rows have to go first.
    tabelaLances->setRowCount(0);
    for (const Lance& l : e.lances)
        adicionarLance(l);
    // A spin box clamps what it is given: a stored braça of 0 would show as 1, the lowest value
    // its box accepts.
    caixaBraca->setValue(e.parametros.braca);
    caixaDeclinacao->setValue(e.parametros.declinacao);
    comboEncaixe->setCurrentIndex(e.parametros.encaixe);
    marcaEscala->setChecked(e.parametros.escala);
    caixaTolerancia->setValue(e.parametros.tolerancia);
    caixaAreaMatricula->setValue(e.parametros.areaMatriculaHa);
    levantamento = e.levantamento;
    partida = e.partida;
    temPartida = e.temPartida;
    textoDescricao->setPlainText(e.texto);
    escreverConclusao(e.conclusao);
    // Set after the conclusion is written, so that the stored flag is the one that stands.
    conclusaoAutomatica = e.conclusaoAutomatica;
    alertas = e.alertas;
    // Courses still as read are the table's: one the table writes otherwise
    // (a bearing with blanks around it) is no edit.
    lancesLidos = mesmosLances(e.lancesLidos, e.lances) ? lancesDaTabela() : e.lancesLidos;
    pontoInicial = e.pontoInicial;
    arquivo = e.arquivo;
    estudoGerado = e.estudoGerado;
}

// The stored deed file while it is still there, else the property card's,
// else the document bank's; the card's deed also brings its area when the
// engineer has typed none.
void ReconstituicaoJanela::procurarArquivo(QuarvelDesenho* desenho)
{
    std::vector<Documento> documentos;
    if (desenho)
        documentos = lerFichas(desenho).imovel.documentos;
    const ArquivoDaMatricula achado =
        arquivoDaMatricula(arquivo, documentos, [desenho]() -> std::vector<DocumentoCandidato> {
            return desenho ? matriculasNoBanco(desenho) : std::vector<DocumentoCandidato>();
        });
    arquivo = achado.arquivo;
    const double area = numeroBrasileiroAteOBranco(achado.area); // hectares, as in "12,3456 ha"
    // An area of 0 in the box means none was typed. A box holding 10.5 keeps it even when the card
    // says 12.3456.
    if (area > 0 && caixaAreaMatricula->value() == 0)
        caixaAreaMatricula->setValue(area);
}

void ReconstituicaoJanela::mostrarArquivo()
{
    rotuloArquivo->setText(arquivo.isEmpty() ? kSemArquivo : QFileInfo(arquivo).fileName());
    rotuloArquivo->setToolTip(arquivo);
}

// A reopened window offers the study at once, from the stored courses,
// perimeter and start; nothing is drawn or shown.
void ReconstituicaoJanela::recalcularEmSilencio(bool haviaLances)
{
    // A perimeter needs three vertices, and the run needs a start; short of either, the result is
    // left as it was.
    if (haviaLances && levantamento.size() >= 3 && temPartida)
        resultado = reconstituir(lancesDaTabela(), parametros(), levantamento, partida);
}

ParametrosReconstituicao ReconstituicaoJanela::parametros() const
{
    ParametrosReconstituicao p;
    p.braca = caixaBraca->value();
    p.declinacao = caixaDeclinacao->value();
    p.encaixe = comboEncaixe->currentIndex();
    p.escala = marcaEscala->isChecked();
    p.tolerancia = caixaTolerancia->value();
    p.areaMatriculaHa = caixaAreaMatricula->value();
    return p;
}

// The calculated result is not part of the state; recalcularEmSilencio() makes it again from the
// courses, the perimeter and the start.
EstadoReconstituicao ReconstituicaoJanela::estadoAtual() const
{
    EstadoReconstituicao e;
    e.lances = lancesDaTabela();
    e.parametros = parametros();
    e.levantamento = levantamento;
    e.temPartida = temPartida;
    e.partida = partida;
    e.texto = textoDescricao->toPlainText();
    e.conclusao = textoConclusao->toPlainText();
    e.conclusaoAutomatica = conclusaoAutomatica;
    e.alertas = alertas;
    e.lancesLidos = lancesLidos;
    e.pontoInicial = pontoInicial;
    e.arquivo = arquivo;
    e.estudoGerado = estudoGerado;
    return e;
}

// Returns the drawing this window may write to. A null return has two meanings, told apart by the
// flag: false when no drawing is open, true when the open one is not the window's.
QuarvelDesenho* ReconstituicaoJanela::desenhoDaJanela(bool* outro)
{
    *outro = false;
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        return nullptr;
    // A window opened with no drawing is bound here to the first one it meets, and later calls
    // compare against that one.
    if (!origem.endereco) {
        origem = DesenhoDaJanela(desenho);
        return desenho;
    }
    if (origem.aindaAberto(desenho))
        return desenho;
    *outro = true;
    return nullptr;
}

void ReconstituicaoJanela::semDesenho(bool outro)
{
    rotuloEstado->setText(
        erroHtml(outro ? QString::fromUtf8(kDesenhoTrocado) : QStringLiteral("Abra o desenho do levantamento.")));
}

void ReconstituicaoJanela::gravar()
{
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    if (outro)
        rotuloEstado->setText(erroHtml(QString::fromUtf8(kDesenhoTrocado)));
    // With another drawing open nothing is written, so one deed's courses never land in the
    // drawing of another.
    if (desenho)
        desenho->gravarDados(kChave, estadoAtual().paraJson());
}

void ReconstituicaoJanela::gravarAoFechar()
{
    if (fechado)
        return;
    // A visible dialog's closeEvent calls reject(), which comes through deixar() again; with the
    // flag set, that second pass neither asks nor saves.
    fechado = true;
    gravar();
}

bool ReconstituicaoJanela::deixar()
{
    if (!fechado && !podeDeixar())
        return false;
    gravarAoFechar();
    return true;
}

bool ReconstituicaoJanela::podeDeixar()
{
    if (pedidosACaminho.isEmpty())
        return true;
    QStringList oQue;
    bool guardados = true;
    for (const auto& [nome, guardado] : pedidosACaminho) {
        // Requests of the same kind are named once: two readings and one study give two names
        // joined by " e ".
        if (!oQue.contains(nome))
            oQue << nome;
        // One pending request with nowhere to keep its reply is enough to make the whole answer
        // false.
        guardados = guardados && guardado;
    }
    if (podeDeixarPedidoACaminho(host, this, oQue.join(QStringLiteral(" e ")), guardados))
        return true;
    rotuloEstado->setText(
        QStringLiteral("Aguarde a resposta do serviço: ela entra na janela, que a grava no desenho ao fechar."));
    return false;
}

void ReconstituicaoJanela::pedirPago(QPushButton* botao, const QString& acao, const QString& imovel,
                                     const QJsonObject& dados, const QList<ArquivoRecebido>& arquivos,
                                     const QString& impressao, const QString& oQue, TipoDaResposta tipo,
                                     void (ReconstituicaoJanela::*aplicar)(const Resposta&))
{
    // A copy, so the request stays tied to the drawing it was made for even if the window's own
    // record changes while it is pending.
    DesenhoDaJanela pedidoPara = origem;
    // Without the window's drawing open there is nowhere to keep the reply.
    const std::pair<QString, bool> pergunta{oQue, desenhoDoPedido(host, pedidoPara) != nullptr};
    // Entered before the request goes out, so the reply always finds its entry to remove.
    pedidosACaminho.append(pergunta);
    const QPointer<ReconstituicaoJanela> janela(this);
    pedidos->pedirEGuardar(
        host, acao, imovel, dados, arquivos, cofreDoDesenho(host, pedidoPara, tipo), {impressao},
        [janela, pergunta, aplicar, pronto = ocupadoAteAResposta(botao)](const Resposta& r, const QString&) {
            // Runs before the window is checked, since it has to see the reply even when the
            // window is gone.
            pronto(r);
            if (!janela)
                return;
            // Removes a single matching entry, so two equal requests still count as one pending
            // after the first reply.
            janela->pedidosACaminho.removeOne(pergunta);
            (janela->*aplicar)(r);
        });
}

void ReconstituicaoJanela::closeEvent(QCloseEvent* evento)
{
    if (!deixar()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

// Esc reaches the dialog here without a close event, so the same gate is needed in both places.
void ReconstituicaoJanela::reject()
{
    if (deixar())
        QDialog::reject();
}

void abrirReconstituicao(QuarvelHost* host)
{
    auto* janela = new ReconstituicaoJanela(host);
    aprontarJanela(janela, {1020, 700});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
