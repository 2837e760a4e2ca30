#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "formats/DocxSimples.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "records/FichasDesenho.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/PedidoIa.h"
#include "service/PedidosPagos.h"
#include "shell/tema/PluginTema.h"

namespace Zelvar {

namespace {

// The window holds its own copy of the request. An answer is paid for
// whatever becomes of the window: it is kept in the drawing it was asked
// for as it arrives, even after the window closed, and the same text and
// files sent again take it for nothing unless the engineer reads again.
class PedidoIaJanela : public QDialog
{
public:
    PedidoIaJanela(QuarvelHost* host, const PedidoIa& pedido);
    ~PedidoIaJanela() override;

protected:
    // Escape, "Fechar" and the close box: a paid request on its way goes
    // only after the question.
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // Nothing on its way, or the engineer's answer: "Fechar agora" closes
    // (the answer still arrives and is kept when there is a drawing),
    // "Esperar" keeps the window open to receive it.
    bool podeDeixar();
    void mostrarRespostaPaga(const RespostaPaga& paga);
    void montar();
    QHBoxLayout* linhaDosArquivos();
    QHBoxLayout* linhaDoEnvio();
    QHBoxLayout* linhaDoResultado();
    void adicionar();
    void enviar(QPushButton* botao);
    // The files as their doors received them: what is priced, sent and paid.
    void enviarRecebidos(QPushButton* botao, const QString& texto, const QList<ArquivoRecebido>& arquivos);
    void responder(const Resposta& resposta);
    void salvarEmWord();

    QuarvelHost* host;
    PedidoIa pedido;
    PedidosPagos* pedidos;
    bool deixada = false;         // the question was answered: the window goes
    bool guardaNoDesenho = false; // the last request was sent with a drawing, which keeps its answer
    QPlainTextEdit* editorDoTexto = nullptr;
    QListWidget* listaDeArquivos = nullptr;
    QLabel* estado = nullptr;
    QTextEdit* resultado = nullptr;
    QPushButton* botaoEnviar = nullptr;
    int verificando = 0; // files chosen and still being checked at their door
};

PedidoIaJanela::PedidoIaJanela(QuarvelHost* host, const PedidoIa& pedido)
    : QDialog(host->janelaPrincipal()),
      host(host),
      pedido(pedido),
      pedidos(new PedidosPagos(this, host->janelaPrincipal()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(pedido.nomeObjeto);
    setWindowTitle(pedido.titulo + QStringLiteral(" — Quarvel Zelvar"));
    setMinimumSize(760, 600);
    montar();
}

PedidoIaJanela::~PedidoIaJanela()
{
    pedidos->soltar();
}

void PedidoIaJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

void PedidoIaJanela::closeEvent(QCloseEvent* evento)
{
    if (!podeDeixar()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

bool PedidoIaJanela::podeDeixar()
{
    if (deixada || pedidos->aCaminho() == 0)
        return true;
    deixada = podeDeixarPedidoACaminho(host, this, QStringLiteral("a resposta paga"), guardaNoDesenho);
    if (!deixada)
        estado->setText(QStringLiteral("Aguarde a resposta do serviço: ela aparece nesta janela."));
    return deixada;
}

void PedidoIaJanela::montar()
{
    auto* coluna = new QVBoxLayout(this);
    if (!pedido.explicacao.isEmpty())
        coluna->addWidget(nota(pedido.explicacao));
    if (!pedido.contexto.isEmpty()) {
        auto* grupo = new QGroupBox(QStringLiteral("Dados do Quarvel que vão junto"));
        auto* caixa = new QPlainTextEdit(pedido.contexto);
        caixa->setObjectName(QStringLiteral("zelIaContexto"));
        caixa->setReadOnly(true);
        caixa->setMaximumHeight(110);
        (new QVBoxLayout(grupo))->addWidget(caixa);
        coluna->addWidget(grupo);
    }
    coluna->addWidget(
        new QLabel(pedido.rotuloTexto.isEmpty() ? QStringLiteral("Texto (opcional):") : pedido.rotuloTexto));
    editorDoTexto = new QPlainTextEdit;
    editorDoTexto->setObjectName(QStringLiteral("zelIaTexto"));
    editorDoTexto->setMaximumHeight(120);
    coluna->addWidget(editorDoTexto);
    coluna->addLayout(linhaDosArquivos());
    coluna->addLayout(linhaDoEnvio());
    coluna->addWidget(new QLabel(QStringLiteral("Resultado (sugestão — confira antes de usar):")));
    resultado = new QTextEdit;
    resultado->setObjectName(QStringLiteral("zelIaResultado"));
    resultado->setAcceptRichText(false);
    coluna->addWidget(resultado, 1);
    coluna->addLayout(linhaDoResultado());
}

QHBoxLayout* PedidoIaJanela::linhaDosArquivos()
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Arquivos (PDF ou foto):")));
    listaDeArquivos = new QListWidget;
    listaDeArquivos->setObjectName(QStringLiteral("zelIaArquivos"));
    listaDeArquivos->setMaximumHeight(70);
    listaDeArquivos->addItems(pedido.arquivos);
    linha->addWidget(listaDeArquivos, 1);
    auto* botoes = new QVBoxLayout;
    auto* adicionar = botao(QStringLiteral("Adicionar..."), QStringLiteral("zelIaAdicionar"));
    connect(adicionar, &QPushButton::clicked, this, &PedidoIaJanela::adicionar);
    auto* remover = botao(QStringLiteral("Remover"));
    connect(remover, &QPushButton::clicked, this, [this] { delete listaDeArquivos->currentItem(); });
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    linha->addLayout(botoes);
    return linha;
}

QHBoxLayout* PedidoIaJanela::linhaDoEnvio()
{
    auto* linha = new QHBoxLayout;
    botaoEnviar = botao(QStringLiteral("Enviar ao Zelvar (usa IA)"), QStringLiteral("zelIaEnviar"));
    connect(botaoEnviar, &QPushButton::clicked, this, [this] { enviar(botaoEnviar); });
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelIaEstado"));
    estado->setWordWrap(true);
    // Rich text always, so a file name or a reply can never be taken for markup.
    estado->setTextFormat(Qt::RichText);
    linha->addWidget(botaoEnviar);
    linha->addWidget(estado, 1);
    return linha;
}

QHBoxLayout* PedidoIaJanela::linhaDoResultado()
{
    auto* linha = new QHBoxLayout;
    auto* copiar = botao(QStringLiteral("Copiar"), QStringLiteral("zelIaCopiar"));
    connect(copiar, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(resultado->toPlainText(), QClipboard::Clipboard); });
    auto* salvar = botao(QStringLiteral("Salvar em Word..."), QStringLiteral("zelIaSalvar"));
    connect(salvar, &QPushButton::clicked, this, &PedidoIaJanela::salvarEmWord);
    auto* fechar = botao(QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    linha->addWidget(copiar);
    linha->addWidget(salvar);
    linha->addStretch();
    linha->addWidget(fechar);
    return linha;
}

void PedidoIaJanela::adicionar()
{
    // A file that holds no document is not listed, so never sent nor paid
    // for; while it is checked the window takes input but sends nothing.
    ++verificando;
    botaoEnviar->setEnabled(false);
    escolherDocumento(host, this, QStringLiteral("Arquivo para o Zelvar"), estado,
                      [this](const std::optional<ArquivoRecebido>& recebido) {
                          if (--verificando == 0 && pedidos->aCaminho() == 0)
                              botaoEnviar->setEnabled(true);
                          if (recebido)
                              listaDeArquivos->addItem(recebido->caminho);
                      });
}

void PedidoIaJanela::enviar(QPushButton* botao)
{
    if (verificando > 0) // a reply's end enabled the button again meanwhile
        return;
    QStringList arquivos;
    for (int i = 0; i < listaDeArquivos->count(); ++i)
        arquivos << listaDeArquivos->item(i)->text();
    const QString texto = editorDoTexto->toPlainText();
    if (!temOQueEnviar(pedido, texto, arquivos)) {
        estado->setText(QStringLiteral("<span style='color:%1'>Cole o texto ou adicione um arquivo.</span>")
                            .arg(PluginTema::alerta()));
        return;
    }
    // What is priced and sent is what the files' doors read now: each file
    // is received again, off the host's thread (unread when it is known
    // unchanged), and the window goes on taking input meanwhile.
    ++verificando;
    botaoEnviar->setEnabled(false);
    receberDocumentos(this, arquivos, estado,
                      [this, botao, texto](const std::optional<QList<ArquivoRecebido>>& recebidos) {
                          if (--verificando == 0 && pedidos->aCaminho() == 0)
                              botaoEnviar->setEnabled(true);
                          if (recebidos)
                              enviarRecebidos(botao, texto, *recebidos);
                      });
}

void PedidoIaJanela::enviarRecebidos(QPushButton* botao, const QString& texto, const QList<ArquivoRecebido>& arquivos)
{
    const QJsonObject dados = dadosDoPedido(pedido, texto);
    const QString impressao = impressaoDoPedido(pedido.acao, dados, arquivos);
    QuarvelDesenho* desenho = host->desenhoAtual();
    // Kept in the drawing it was asked for, the answer is paid once.
    const CofreDasPagas cofre = cofreDoDesenho(host, DesenhoDaJanela(desenho), TipoDaResposta::Texto);
    if (!enviarOuUsarPaga(
            host, this, QStringLiteral("o mesmo texto e os mesmos arquivos"), cofre.paga(impressao),
            [this](const RespostaPaga& paga) { mostrarRespostaPaga(paga); }, true))
        return;
    estado->setText(QStringLiteral("Enviando ao servidor do Zelvar..."));
    const QString imovel = imovelDoDesenho(desenho);
    guardaNoDesenho = desenho != nullptr;
    // Kept first, in the drawing it was asked for: the answer is paid even
    // when the window has gone meanwhile.
    pedidos->pedirEGuardar(host, pedido.acao, imovel, dados, arquivos, cofre, {impressao},
                           [janela = QPointer<PedidoIaJanela>(this),
                            pronto = ocupadoAteAResposta(botao)](const Resposta& resposta, const QString&) {
                               pronto(resposta);
                               if (janela)
                                   janela->responder(resposta);
                           });
}

void PedidoIaJanela::mostrarRespostaPaga(const RespostaPaga& paga)
{
    resultado->setPlainText(textoDoResultado(paga.resultado));
    // The service wrote an answer here, it read no document.
    estado->setText(QStringLiteral("Já respondido neste desenho: nada gasto."));
}

void PedidoIaJanela::responder(const Resposta& resposta)
{
    if (!resposta.ok) {
        estado->setText(erroHtml(resposta.erro));
        return;
    }
    resultado->setPlainText(textoDoResultado(resposta.resultado));
    estado->setText(textoDePronto(resposta).toHtmlEscaped());
}

void PedidoIaJanela::salvarEmWord()
{
    const QString caminho = host->escolherArquivoParaSalvar(
        this, QStringLiteral("Salvar texto"), pedido.titulo + QStringLiteral(".docx"), QStringLiteral("Word (*.docx)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!DocxSimples::escrever(caminho, corpoWordDoTexto(resultado->toPlainText()), false, &erro)) {
        estado->setText(erroHtml(erro));
        return;
    }
    estado->setText(QStringLiteral("Salvo em %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host->abrirArquivo(caminho);
}

} // namespace

void abrirPedidoIa(QuarvelHost* host, const PedidoIa& pedido)
{
    if (!host)
        return;
    auto* janela = new PedidoIaJanela(host, pedido);
    aprontarJanela(janela, {860, 720});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
