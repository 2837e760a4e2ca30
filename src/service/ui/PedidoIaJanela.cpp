#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

#include <QClipboard>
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
#include "records/FichasDesenho.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/PedidoIa.h"
#include "shell/tema/PluginTema.h"

namespace Zelvar {

namespace {

// The window holds its own copy of the request; a request still waiting
// when it closes belongs to it and is dropped with it.
class PedidoIaJanela : public QDialog
{
public:
    PedidoIaJanela(QuarvelHost* host, const PedidoIa& pedido);
    ~PedidoIaJanela() override = default;

private:
    void montar();
    QHBoxLayout* linhaDosArquivos();
    QHBoxLayout* linhaDoEnvio();
    QHBoxLayout* linhaDoResultado();
    void adicionar();
    void enviar(QPushButton* botao);
    void responder(const Resposta& resposta);
    void salvarEmWord();

    QuarvelHost* host_;
    PedidoIa pedido_;
    QPlainTextEdit* texto_ = nullptr;
    QListWidget* arquivos_ = nullptr;
    QLabel* estado_ = nullptr;
    QTextEdit* resultado_ = nullptr;
    QPointer<QPushButton> enviar_;
};

PedidoIaJanela::PedidoIaJanela(QuarvelHost* host, const PedidoIa& pedido)
    : QDialog(host->janelaPrincipal()), host_(host), pedido_(pedido)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(pedido_.nomeObjeto);
    setWindowTitle(pedido_.titulo + QStringLiteral(" — Quarvel Zelvar"));
    setMinimumSize(760, 600);
    montar();
}

void PedidoIaJanela::montar()
{
    auto* coluna = new QVBoxLayout(this);
    if (!pedido_.explicacao.isEmpty())
        coluna->addWidget(nota(pedido_.explicacao));
    if (!pedido_.contexto.isEmpty()) {
        auto* grupo = new QGroupBox(QStringLiteral("Dados do Quarvel que vão junto"));
        auto* caixa = new QPlainTextEdit(pedido_.contexto);
        caixa->setObjectName(QStringLiteral("zelIaContexto"));
        caixa->setReadOnly(true);
        caixa->setMaximumHeight(110);
        (new QVBoxLayout(grupo))->addWidget(caixa);
        coluna->addWidget(grupo);
    }
    coluna->addWidget(
        new QLabel(pedido_.rotuloTexto.isEmpty() ? QStringLiteral("Texto (opcional):") : pedido_.rotuloTexto));
    texto_ = new QPlainTextEdit;
    texto_->setObjectName(QStringLiteral("zelIaTexto"));
    texto_->setMaximumHeight(120);
    coluna->addWidget(texto_);
    coluna->addLayout(linhaDosArquivos());
    coluna->addLayout(linhaDoEnvio());
    coluna->addWidget(new QLabel(QStringLiteral("Resultado (sugestão — confira antes de usar):")));
    resultado_ = new QTextEdit;
    resultado_->setObjectName(QStringLiteral("zelIaResultado"));
    resultado_->setAcceptRichText(false);
    coluna->addWidget(resultado_, 1);
    coluna->addLayout(linhaDoResultado());
}

QHBoxLayout* PedidoIaJanela::linhaDosArquivos()
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Arquivos (PDF ou foto):")));
    arquivos_ = new QListWidget;
    arquivos_->setObjectName(QStringLiteral("zelIaArquivos"));
    arquivos_->setMaximumHeight(70);
    arquivos_->addItems(pedido_.arquivos);
    linha->addWidget(arquivos_, 1);
    auto* botoes = new QVBoxLayout;
    auto* adicionar = botao(QStringLiteral("Adicionar..."), QStringLiteral("zelIaAdicionar"));
    connect(adicionar, &QPushButton::clicked, this, &PedidoIaJanela::adicionar);
    auto* remover = botao(QStringLiteral("Remover"));
    connect(remover, &QPushButton::clicked, this, [this] { delete arquivos_->currentItem(); });
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    linha->addLayout(botoes);
    return linha;
}

QHBoxLayout* PedidoIaJanela::linhaDoEnvio()
{
    auto* linha = new QHBoxLayout;
    auto* enviar = botao(QStringLiteral("Enviar ao Zelvar (usa IA)"), QStringLiteral("zelIaEnviar"));
    connect(enviar, &QPushButton::clicked, this, [this, enviar] { this->enviar(enviar); });
    enviar_ = enviar;
    estado_ = new QLabel;
    estado_->setObjectName(QStringLiteral("zelIaEstado"));
    estado_->setWordWrap(true);
    // Rich text always, so a file name or a reply can never be taken for markup.
    estado_->setTextFormat(Qt::RichText);
    linha->addWidget(enviar);
    linha->addWidget(estado_, 1);
    return linha;
}

QHBoxLayout* PedidoIaJanela::linhaDoResultado()
{
    auto* linha = new QHBoxLayout;
    auto* copiar = botao(QStringLiteral("Copiar"), QStringLiteral("zelIaCopiar"));
    connect(copiar, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(resultado_->toPlainText(), QClipboard::Clipboard); });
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
    const QString caminho =
        host_->escolherArquivoParaAbrir(this, QStringLiteral("Arquivo para o Zelvar"),
                                        QStringLiteral("PDF ou imagem (*.pdf *.jpg *.jpeg *.png *.webp)"));
    if (!caminho.isEmpty())
        arquivos_->addItem(caminho);
}

void PedidoIaJanela::enviar(QPushButton* botao)
{
    QStringList arquivos;
    for (int i = 0; i < arquivos_->count(); ++i)
        arquivos << arquivos_->item(i)->text();
    const QString texto = texto_->toPlainText();
    if (!temOQueEnviar(pedido_, texto, arquivos)) {
        estado_->setText(QStringLiteral("<span style='color:%1'>Cole o texto ou adicione um arquivo.</span>")
                             .arg(PluginTema::alerta()));
        return;
    }
    botao->setEnabled(false);
    estado_->setText(QStringLiteral("Enviando ao servidor do Zelvar..."));
    const QString imovel = imovelDoDesenho(host_->desenhoAtual());
    // The window is the parent of the request: closed, it takes the
    // request with it and this callback never runs.
    pedirAoServidor(host_, pedido_.acao, imovel, dadosDoPedido(pedido_, texto), arquivos, this,
                    [janela = QPointer<PedidoIaJanela>(this)](const Resposta& resposta) {
                        if (janela)
                            janela->responder(resposta);
                    });
}

void PedidoIaJanela::responder(const Resposta& resposta)
{
    if (enviar_)
        enviar_->setEnabled(true);
    if (!resposta.ok) {
        estado_->setText(erroHtml(resposta.erro));
        return;
    }
    resultado_->setPlainText(textoDoResultado(resposta.resultado));
    estado_->setText(textoDePronto(resposta).toHtmlEscaped());
}

void PedidoIaJanela::salvarEmWord()
{
    const QString caminho =
        host_->escolherArquivoParaSalvar(this, QStringLiteral("Salvar texto"), pedido_.titulo + QStringLiteral(".docx"),
                                         QStringLiteral("Word (*.docx)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!DocxSimples::escrever(caminho, corpoWordDoTexto(resultado_->toPlainText()), false, &erro)) {
        estado_->setText(erroHtml(erro));
        return;
    }
    estado_->setText(QStringLiteral("Salvo em %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host_->abrirArquivo(caminho);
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
