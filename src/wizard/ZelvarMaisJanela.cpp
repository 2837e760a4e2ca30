/*
 * Builds and runs the wizard's window, in its card face or its automatic face, and hands the rows
 * back to the host. The openers create the window modally; its constructor makes the cards from
 * the host's rows, restores what the drawing kept, starts the reading engine and then builds the
 * faces. The records in assistente are the state that the engine, the insertion and the drawing of
 * the screen work on. Changes reach the screen through montar, called directly or through
 * pedirMontagem, which gathers requests into one later call. The card face exists even under the
 * automatic one, hidden.
 */
#include "wizard/ZelvarMaisJanela.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/CadastroTela.h"

// The wizard window: its openers, its two faces, the rebuild cycle, the tabs
// and the header. The steps and panels live in files of their own.
namespace Zelvar {

namespace {

// Shared by the insert buttons of both faces; the automatic face adds the disabled look to it.
const char kEstiloInserir[] = "QPushButton{background:#1f7a3f;color:#fff;border:1px solid #2ea35a;border-radius:3px;"
                              "padding:6px 14px;font-weight:600;}QPushButton:hover{background:#26904b;}";

QString instrucoes(bool proprietarios)
{
    if (proprietarios)
        return QStringLiteral("Solte tudo na área de cima (ou em cada caixa): a matrícula inteira do imóvel, o RG, "
                              "RG+CPF ou CNH de cada proprietário e a certidão de casamento de quem é casado. A "
                              "matrícula diz quantos são e quem é casado.");
    return QStringLiteral("Solte tudo na área de cima (ou em cada caixa). O mesmo vizinho em vários trechos conta uma "
                          "vez; estrada ou via não tem documentos. Para cada um: o trecho final da matrícula (até 3 "
                          "páginas) e, depois, o RG, RG+CPF ou CNH de cada dono.")
           + QStringLiteral(" CCIR, ITR, CAR e comprovante de endereço são digitados, sem IA.");
}

// A scrolled panel as tall as the text it holds, up to kLinhas lines: the
// deed analysis takes what it says and leaves the rest to the documents.
class RolagemDoTexto : public QScrollArea
{
public:
    // The height follows the text wrapped at the present width. With lines of 15 pixels and a
    // frame of 1, a text of 100 gives 102, and one of 400 stops at 12 × 15 + 2 = 182 and scrolls.
    // Before the first layout the viewport may have no width, and the base hint's width stands in.
    QSize sizeHint() const override
    {
        constexpr int kLinhas = 12;
        const int largura = viewport()->width() > 0 ? viewport()->width() : QScrollArea::sizeHint().width();
        const int texto = widget() ? widget()->heightForWidth(largura) : 0;
        const int altura = std::min(texto, fontMetrics().height() * kLinhas) + 2 * frameWidth();
        return {QScrollArea::sizeHint().width(), altura};
    }
};

QString notaDosGuardados(bool proprietarios)
{
    if (proprietarios)
        return QStringLiteral("Documentos dos confrontantes soltos aqui (trecho final da matrícula do vizinho...) "
                              "ficam guardados no desenho e aparecem quando você abrir o Zelvar + no Inserir "
                              "Confrontantes.");
    return QStringLiteral("Documentos do imóvel e dos proprietários soltos aqui (matrícula inteira, certidão de "
                          "casamento...) ficam guardados no desenho e aparecem quando você abrir o Zelvar + no Inserir "
                          "Proprietários.");
}

// The background name is asked for with its alpha (HexArgb), since the plain colour name would
// drop it and paint a translucent colour opaque.
QLabel* caixaDeResultado(const char* nome, const char* borda, Cor cor)
{
    auto* rotulo = new QLabel;
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setWordWrap(true);
    rotulo->setTextFormat(Qt::RichText);
    rotulo->setStyleSheet(QStringLiteral("QLabel{background:%1;border:1px solid %2;border-radius:4px;padding:6px 9px;}")
                              .arg(corFundo(cor).name(QColor::HexArgb), QString::fromLatin1(borda)));
    return rotulo;
}

// The line that names the files still being checked at their door, shown
// only meanwhile: plain text, as it holds file names.
QLabel* linhaDaVerificacao(const char* nome)
{
    auto* linha = new QLabel;
    linha->setObjectName(QString::fromLatin1(nome));
    linha->setTextFormat(Qt::PlainText);
    linha->setWordWrap(true);
    linha->hide();
    return linha;
}

// Answers the rows only when the window was accepted; cancelled, closed or destroyed along with
// its parent, it answers an empty object, which the caller must take as "change nothing".
QJsonObject abrirJanela(QuarvelHost* host, QWidget* dialogoHost, const QJsonObject& dados, bool proprietarios,
                        bool importar)
{
    // The host's table dialog is the window's parent: when the host closes
    // it during the run, the window goes with it and nothing is answered.
    QPointer<ZelvarMaisJanela> janela = new ZelvarMaisJanela(host, dialogoHost, dados, proprietarios, importar);
    const int aceito = host->executarDialogo(janela);
    // The QPointer turns null by itself when the parent takes the window down; touching or
    // deleting the window after that would use freed memory.
    if (!janela)
        return QJsonObject();
    // The rows are copied out before the window that holds them is deleted.
    const QJsonObject resposta = aceito == 1 ? janela->vista().resultado : QJsonObject();
    delete janela.data();
    return resposta;
}

// A missing key, a value that is not a list and an empty list all count as having no stretches.
bool temTrechos(const QJsonObject& dados)
{
    const QJsonValue trechos = dados.value(QStringLiteral("trechos"));
    return trechos.isArray() && !trechos.toArray().isEmpty();
}

} // namespace

QJsonObject abrirZelvarMais(QuarvelHost* host, QWidget* dialogoHost, const QJsonObject& dados, bool proprietarios)
{
    if (!host)
        return QJsonObject();
    // Neighbours' cards are made from the marked stretches, so without any there would be no card
    // to fill. Owners may start with an empty table.
    if (!proprietarios && !temTrechos(dados)) {
        host->informar(dialogoHost, QStringLiteral("Zelvar +"),
                       QStringLiteral("Marque os trechos primeiro: o Zelvar abre um cartão para cada confrontante."));
        return QJsonObject();
    }
    // The last argument picks the face: false for the cards, true for the automatic import.
    return abrirJanela(host, dialogoHost, dados, proprietarios, false);
}

QJsonObject abrirImportarDocumentos(QuarvelHost* host, QWidget* dialogoHost, const QJsonObject& dados,
                                    bool proprietarios)
{
    if (!host)
        return QJsonObject();
    if (!proprietarios && !temTrechos(dados)) {
        host->informar(dialogoHost, QStringLiteral("Importar Confrontantes"),
                       QStringLiteral("Marque os trechos primeiro: cada documento é ligado ao trecho da divisa do "
                                      "confrontante."));
        return QJsonObject();
    }
    return abrirJanela(host, dialogoHost, dados, proprietarios, true);
}

// ------------------------------------------------------------------ window

ZelvarMaisJanela::ZelvarMaisJanela(QuarvelHost* host, QWidget* pai, const QJsonObject& dados, bool proprietarios,
                                   bool importar)
    : QDialog(pai),
      host(host),
      proprietarios(proprietarios),
      importar(importar),
      dados(dados),
      cadastro(Zelvar::cadastro())
{
    setObjectName(QStringLiteral("zelMaisDialog"));
    setMinimumSize(980, 640);
    // The size is set before aprontarJanela, which receives it on the next line.
    ajustarAoTamanhoDaTela(1320, 860, 92, 90);
    aprontarJanela(this, size());

    // Owners share one card, made from all the holders; neighbours get their cards from the
    // stretches. The cards must exist before the drawing's block is read, as the steps below fill
    // them in.
    if (proprietarios)
        assistente.cartoes.push_back(cartaoDosProprietarios(dados.value(QStringLiteral("detentores")).toArray()));
    else
        assistente.cartoes = cartoesDosConfrontantes(dados.value(QStringLiteral("trechos")).toArray());
    ContextoDaLeitura contexto;
    contexto.host = host;
    // The host may be null, and each use of it in this constructor is guarded for that.
    contexto.anfitriao = host ? host->janelaPrincipal() : nullptr;
    contexto.proprietarios = proprietarios;
    contexto.automatica = importar;
    contexto.impressao = impressao();
    // This function and the fingerprint above capture the window, so they must not be called once
    // it is gone.
    contexto.paginas = [this](const QString& caminho) { return paginasDoArquivo(caminho); };
    // Without a host or an open drawing nothing is restored, and the cards hold only what the
    // host's rows gave.
    if (QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr) {
        const QJsonArray donos = desenho->lerProprietarios();
        const QJsonArray trechos = trechosComIndice(desenho->lerConfrontantes());
        // Rows inserted, deleted or moved since the last opening: what was
        // kept of each person goes to that person's place first, so that
        // every later step reads the block as it is now.
        QJsonObject bloco = desenho->lerDados(QStringLiteral("zelvarMais"));
        // The block is written back only when moving people to their places changed it, so an
        // opening with nothing moved leaves the drawing untouched.
        if (const QJsonObject noLugar =
                blocoComAsPessoasNoLugar(bloco, assistente.cartoes, donos, trechos, proprietarios);
            noLugar != bloco) {
            desenho->gravarDados(QStringLiteral("zelvarMais"), noLugar);
            bloco = noLugar;
        }
        // Needs the block already put in order above; with the old order, one person's data could
        // land on another's card.
        restaurarCartoes(assistente.cartoes, bloco, proprietarios);
        // Cards of the other kind of window, built only to recognise its documents: they are not
        // added to this window's own cards.
        std::vector<Cartao> outros = cartoesDaOutraJanela(donos, trechos, bloco, proprietarios);
        const QString doDesenho = valoresDoBloco(desenho->lerBlocoDeIdentificacao()).value(QStringLiteral("numero"));
        // The deed number written in the drawing goes to both sets of cards, and to the other
        // window's before they are handed to the context just below.
        matriculaDoDesenho(assistente.cartoes, doDesenho);
        matriculaDoDesenho(outros, doDesenho);
        // A document naming one of the other window's people or deeds is handed over.
        contexto.daOutraJanela = outraJanelaDosCartoes(outros);
        // Readings paid for and not yet in the record cards reach them at the next insertion.
        assistente.leituras = leiturasGuardadas(bloco, proprietarios);
    }
    // The context is moved into the engine, so everything in it must be set above this line.
    motor = new MotorDeLeitura(assistente, std::move(contexto), this);
    ligarMotor();
    // The files returned here are only received at the end of the constructor, once the lists and
    // labels of both faces exist.
    const QStringList aReceber = carregarDocs();

    setWindowTitle(proprietarios ? QStringLiteral("Zelvar + · documentos dos proprietários")
                                 : QStringLiteral("Zelvar + · %1 confrontante(s)").arg(int(assistente.cartoes.size())));
    // A reply that arrives after the window was closed is kept, not applied.
    connect(this, &QDialog::finished, motor, &MotorDeLeitura::encerrar);
    // Both faces add themselves to this layout through a cast to QVBoxLayout, so it must come
    // first and keep that type.
    new QVBoxLayout(this);
    montarFaceDosCartoes();
    // The automatic face comes second because it replaces the window's name, title, minimum size
    // and the verificacao label set until then.
    if (importar)
        montarFaceAutomatica();
    montar();
    if (recebidos > 0)
        estado->setText(
            QStringLiteral("%1 documento(s) guardado(s) pela janela %2 entraram na lista.")
                .arg(recebidos)
                .arg(proprietarios ? QStringLiteral("dos confrontantes") : QStringLiteral("dos proprietários")));
    if (!aReceber.isEmpty())
        receberOsDeAntes(aReceber);
}

ZelvarMaisJanela::~ZelvarMaisJanela()
{
    // The engine is a child object, deleted only by the base class's destructor, when this
    // window's own members, such as assistente and memoria, are already gone. Its requests are
    // released here, while those still exist.
    motor->soltarPedidos();
}

// Takes the wanted size, cut to a share of the free screen area. For 1320 × 860 at 92% and 90% on
// an area of 1366 × 728, the limits are 1256 and 655 and both apply; on a large screen the wanted
// size stays.
void ZelvarMaisJanela::ajustarAoTamanhoDaTela(int largura, int altura, int porcentoLargura, int porcentoAltura)
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    resize(std::min(largura, area.width() * porcentoLargura / 100),
           std::min(altura, area.height() * porcentoAltura / 100));
    // Read back rather than taken from the numbers above, since resize never goes below the
    // window's minimum size.
    larguraDada = width();
}

// Built in both modes: code shared with the automatic run writes to widgets made here, such as
// estado and botaoLer in lerAuto, and would meet null pointers without them.
void ZelvarMaisJanela::montarFaceDosCartoes()
{
    auto* completo = new QWidget;
    completo->setObjectName(QStringLiteral("zelMaisCompleto"));
    auto* coluna = new QVBoxLayout(completo);
    coluna->setContentsMargins(0, 0, 0, 0);

    cabecalho = new QLabel;
    cabecalho->setObjectName(QStringLiteral("zelMaisCabecalho"));
    cabecalho->setTextFormat(Qt::RichText);
    cabecalho->setWordWrap(true);
    coluna->addWidget(cabecalho);
    coluna->addWidget(nota(instrucoes(proprietarios)));

    auto* zona = new ZonaGeral(host, completo);
    // Documents dropped on the general area come in with no slot chosen. The captured zone is a
    // child of this window and owns this function, so the pointer lives as long as the call can
    // happen.
    zona->aoReceber = [this, zona](const QStringList& caminhos) { adicionarDocs(caminhos, {}, zona->deixadosDaPasta); };
    coluna->addWidget(zona);

    divisao = new QSplitter(Qt::Horizontal);
    divisao->setObjectName(QStringLiteral("zelMaisDivisao"));
    divisao->setChildrenCollapsible(false);
    divisao->addWidget(montarListaDeDocumentos());
    divisao->addWidget(montarAbasDosCartoes());
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);
    // The documents table has five columns to show, two of them drop-downs
    // whose choices name a person in full; the cards wrap their texts: three
    // quarters to the documents, and the cards never narrower than their
    // widest (alargarCartoes), whatever the split.
    divisao->setSizes({width() * 3 / 4, width() - width() * 3 / 4});
    coluna->addWidget(divisao, 1);

    verificacao = linhaDaVerificacao("zelMaisVerificando");
    coluna->addWidget(verificacao);
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelMaisEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);
    coluna->addWidget(estado);
    coluna->addWidget(montarLinhaDeBotoes());

    static_cast<QVBoxLayout*>(layout())->addWidget(completo, 1);
    // Hidden and not skipped, so its widgets stay valid for the rest of the class.
    if (importar)
        completo->hide();
}

QWidget* ZelvarMaisJanela::montarListaDeDocumentos()
{
    auto* esquerda = new QWidget;
    auto* coluna = new QVBoxLayout(esquerda);
    coluna->setContentsMargins(0, 0, 0, 0);
    tituloDocs = new QLabel;
    tituloDocs->setObjectName(QStringLiteral("zelMaisDocsTitulo"));
    tituloDocs->setTextFormat(Qt::RichText);
    coluna->addWidget(tituloDocs);

    tabelaDocs = new QTableWidget;
    tabelaDocs->setObjectName(QStringLiteral("zelMaisDocs"));
    prepararTabela(tabelaDocs, {QStringLiteral("Arquivo"), QStringLiteral("Tipo"), QStringLiteral("Pessoa / imóvel"),
                                QStringLiteral("Situação"), QString()});
    tabelaDocs->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tabelaDocs->horizontalHeader()->setStretchLastSection(false);
    // Two lines a row, for the person's choice in full (EscolhaEmDuasLinhas):
    // the file's name wraps onto them too, and only a name longer than both
    // is shortened in the middle of its last line (its path in the tool tip).
    tabelaDocs->setTextElideMode(Qt::ElideMiddle);
    tabelaDocs->setWordWrap(true);
    // The row holds the drop-down, a little air and the grid line under it.
    tabelaDocs->verticalHeader()->setDefaultSectionSize(EscolhaEmDuasLinhas().sizeHint().height() + 4);
    arquivoQueCede = new ColunaQueCede(tabelaDocs, 0);
    coluna->addWidget(tabelaDocs, 1);

    auto* tituloAnalise = new QLabel(QStringLiteral("<b>ANÁLISE DA MATRÍCULA</b>"));
    tituloAnalise->setObjectName(QStringLiteral("zelMaisAnaliseTitulo"));
    coluna->addWidget(tituloAnalise);
    analise = new QLabel;
    analise->setObjectName(QStringLiteral("zelMaisAnalise"));
    analise->setWordWrap(true);
    analise->setTextFormat(Qt::RichText);
    analise->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    analise->setMargin(6);
    rolagemAnalise = new RolagemDoTexto;
    // The label must take the viewport's width to wrap; RolagemDoTexto then computes the height
    // from that same width.
    rolagemAnalise->setWidgetResizable(true);
    rolagemAnalise->setStyleSheet(PluginTema::estiloRolagemTransparente());
    rolagemAnalise->setWidget(analise);
    coluna->addWidget(rolagemAnalise);
    return esquerda;
}

QWidget* ZelvarMaisJanela::montarAbasDosCartoes()
{
    abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("zelMaisAbas"));
    // Both titles whole: the split never gives this side less than its tabs.
    abas->tabBar()->setUsesScrollButtons(false);
    abas->tabBar()->setElideMode(Qt::ElideNone);
    areaCartoes = new QScrollArea;
    areaCartoes->setObjectName(QStringLiteral("zelMaisCartoes"));
    areaCartoes->setWidgetResizable(true);
    areaCartoes->setStyleSheet(PluginTema::estiloRolagemTransparente());

    auto* guardados = new QWidget;
    auto* coluna = new QVBoxLayout(guardados);
    coluna->addWidget(nota(notaDosGuardados(proprietarios)));
    listaPendentes = new QListWidget;
    listaPendentes->setObjectName(QStringLiteral("zelMaisPendentes"));
    coluna->addWidget(listaPendentes);

    // The cards sit in the first tab for owners and in the second for neighbours, where the second
    // is also made current so that the window opens on the cards. montarAbas counts on this same
    // order when it writes the titles, left empty here.
    if (proprietarios) {
        abas->addTab(areaCartoes, QString());
        abas->addTab(guardados, QString());
    } else {
        abas->addTab(guardados, QString());
        abas->addTab(areaCartoes, QString());
        abas->setCurrentIndex(1);
    }
    return abas;
}

QWidget* ZelvarMaisJanela::montarLinhaDeBotoes()
{
    auto* linha = new QWidget;
    auto* fila = new QHBoxLayout(linha);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(
        new QLabel(
            QStringLiteral("<span style='color:%1'>Amarelo = falta ler · verde = lido</span>").arg(PluginTema::nota())),
        1);
    botaoSimular = botao(QStringLiteral("Simular custo (não gasta)"), "zelMaisSimular",
                         QStringLiteral("Conta os QuarvelTokens de cada documento solto nas caixas, sem ler e sem "
                                        "gastar nada"));
    botaoLer = botao(QStringLiteral("Ler com IA"), "zelMaisLer");
    auto* inserir = botao(proprietarios ? QStringLiteral("Inserir na tabela") : QStringLiteral("Inserir nos trechos"),
                          "zelMaisInserir");
    inserir->setStyleSheet(QString::fromLatin1(kEstiloInserir));
    // The local button named inserir hides the method of the same name inside this function, which
    // is why the call goes through this. False asks for the conflicts dialog first.
    connect(inserir, &QPushButton::clicked, this, [this] { this->inserir(false); });
    connect(botaoSimular, &QPushButton::clicked, this, [this] {
        // Checked at the click as well, as the button is only switched off when the header is next
        // refreshed.
        if (!assistente.lendo)
            simularTudo();
    });
    connect(botaoLer, &QPushButton::clicked, this, [this] {
        if (!assistente.lendo)
            lerTudo();
    });
    auto* cancelar = botao(QStringLiteral("Cancelar"), "zelMaisCancelar");
    // The state is saved before the window is rejected: the host's table gets nothing, but what
    // was done here is there at the next opening.
    connect(cancelar, &QPushButton::clicked, this, [this] {
        salvarEstado();
        reject();
    });
    for (QPushButton* b : {botaoSimular, botaoLer, inserir, cancelar})
        fila->addWidget(b);
    return linha;
}

void ZelvarMaisJanela::montarFaceAutomatica()
{
    setObjectName(QStringLiteral("zelImportarDialog"));
    setWindowTitle(proprietarios ? QStringLiteral("Importar Proprietários — Quarvel Zelvar")
                                 : QStringLiteral("Importar Confrontantes — Quarvel Zelvar"));
    // Lowered before the resize below: under the 980 set by the constructor, the wanted width of
    // 860 would be pushed back up to 980.
    setMinimumSize(640, 480);
    ajustarAoTamanhoDaTela(860, 640, 80, 85);
    auto* coluna = static_cast<QVBoxLayout*>(layout());

    zonaAuto = new ZonaGeral(host, this);
    zonaAuto->setObjectName(QStringLiteral("zelImportarZona"));
    zonaAuto->setMinimumHeight(200);
    const QString quem = proprietarios ? QStringLiteral("dos proprietários") : QStringLiteral("dos confrontantes");
    const QString quais = proprietarios
                              ? QStringLiteral("Matrícula, RG, CPF, CNH, certidão de casamento")
                              : QStringLiteral("Matrícula (ou o trecho final) e RG, CPF ou CNH de cada vizinho");
    // The zone's own label, known by its object name, gets the invitation with its two links;
    // every other label in the zone gets the line on accepted documents, and so would a new one
    // added there.
    for (QLabel* rotulo : zonaAuto->findChildren<QLabel*>()) {
        if (rotulo->objectName() == QLatin1String("zelMaisZonaGeralTexto"))
            rotulo->setText(QStringLiteral("<span style='font-size:28px'>⇩</span><br><b>Arraste aqui os documentos "
                                           "%1</b><br>ou clique para escolher um <a href='arquivo'>arquivo</a> ou uma "
                                           "<a href='pasta'>pasta</a> · %2")
                                .arg(quem, QString::fromUtf8(kFormatosLidos)));
        else
            rotulo->setText(QStringLiteral("<span style='color:%1'>%2 — não precisa dizer qual é qual.</span>")
                                .arg(PluginTema::nota(), quais));
    }
    // The leading dot matches QFrame but not its subclasses; labels are QFrames too and would
    // otherwise each get the dashed border.
    zonaAuto->setStyleSheet(QStringLiteral(".QFrame{border:2px dashed #7a9cc6;border-radius:6px;}"));
    coluna->addWidget(zonaAuto, 2);

    auto* progresso = new QHBoxLayout;
    progressoAuto = new QLabel;
    progressoAuto->setObjectName(QStringLiteral("zelImportarProgresso"));
    progressoAuto->setTextFormat(Qt::RichText);
    barraAuto = new QProgressBar;
    barraAuto->setObjectName(QStringLiteral("zelImportarBarra"));
    barraAuto->setTextVisible(false);
    barraAuto->setMaximumHeight(10);
    progresso->addWidget(progressoAuto);
    progresso->addWidget(barraAuto, 1);
    coluna->addLayout(progresso);
    // Takes the place of the label made by the card face, which is hidden in this mode: from here
    // on, the names of files being checked appear on the visible face.
    verificacao = linhaDaVerificacao("zelImportarVerificando");
    coluna->addWidget(verificacao);

    tabelaAuto = new QTableWidget;
    tabelaAuto->setObjectName(QStringLiteral("zelImportarTabela"));
    prepararTabela(tabelaAuto,
                   {QStringLiteral("Arquivo"), QStringLiteral("Identificado como"),
                    proprietarios ? QStringLiteral("Pessoa") : QStringLiteral("Trecho da divisa"), QString()});
    tabelaAuto->setTextElideMode(Qt::ElideMiddle);
    tabelaAuto->setWordWrap(false);
    coluna->addWidget(tabelaAuto, 3);
    resultadoAuto = caixaDeResultado("zelImportarResultado", "#2ea35a", Cor::Verde);
    conferirAuto = caixaDeResultado("zelImportarConferir", "#c99a2e", Cor::Amarelo);
    coluna->addWidget(resultadoAuto);
    coluna->addWidget(conferirAuto);

    auto* fila = new QHBoxLayout;
    gastoAuto = new QLabel;
    gastoAuto->setObjectName(QStringLiteral("zelImportarGasto"));
    fila->addWidget(gastoAuto, 1);
    fila->addWidget(botao(QStringLiteral("Arrastar mais..."), "zelImportarMais",
                          QStringLiteral("Escolher mais arquivos (ou arraste na área de cima)")));
    botaoAbrirAuto = botao(
        proprietarios ? QStringLiteral("Abrir Inserir Proprietários") : QStringLiteral("Abrir Inserir Confrontantes"),
        "zelImportarAbrir",
        QStringLiteral("Preenche a tabela com o que foi lido e mostra a janela para conferir e gravar"));
    botaoAbrirAuto->setStyleSheet(QString::fromLatin1(kEstiloInserir) + PluginTema::estiloVerdeDesativado());
    // Starts off, as there is nothing to insert yet.
    botaoAbrirAuto->setEnabled(false);
    fila->addWidget(botaoAbrirAuto);
    auto* fechar = botao(QStringLiteral("Fechar"), "zelImportarFechar",
                         QStringLiteral("Fecha sem preencher a tabela (o que já foi lido fica guardado no desenho e "
                                        "não paga de novo)"));
    // Like the cancel button of the card face: save first, then leave without an answer for the
    // host.
    connect(fechar, &QPushButton::clicked, this, [this] {
        salvarEstado();
        reject();
    });
    fila->addWidget(fechar);
    coluna->addLayout(fila);
    // Comes last because the controls it connects must all exist.
    ligarFaceAutomatica();
}

// ----------------------------------------------------------------- rebuild

void ZelvarMaisJanela::pedirMontagem()
{
    // One rebuild serves all requests made before the event loop runs again: three calls in a row
    // queue a single montar. Queuing also lets the signal that asked for it finish before its
    // widget is touched.
    if (montagemPedida)
        return;
    montagemPedida = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct call to montar in between has already cleared the flag and drawn the
            // present state, so the queued one has nothing left to do.
            if (montagemPedida)
                montar();
        },
        Qt::QueuedConnection);
}

void ZelvarMaisJanela::montar()
{
    // Cleared before the work, so that a change requested during the rebuild queues a new one
    // instead of being lost.
    montagemPedida = false;
    // Under the automatic face the card face stays hidden for the whole run
    // (the faces never swap): refilling its cards, documents table and
    // analysis would cost most of a rebuild and show nothing. The cards
    // still get what drawing them would give them.
    if (importar) {
        // Completing the holders is part of the state and not of the picture, so it is done even
        // though no card is drawn.
        for (Cartao& c : assistente.cartoes)
            completarTitulares(c);
        montarAuto();
        return;
    }
    // All the cards are described first, and only then compared with what is on screen; the
    // widgets are touched after every description is ready.
    std::vector<DesenhoDoCartao> desenhos;
    desenhos.reserve(assistente.cartoes.size());
    for (Cartao& c : assistente.cartoes)
        desenhos.push_back(desenhoDoCartao(c));
    // First tries to refresh the frames in place; only when that cannot be done is the whole panel
    // replaced.
    if (!renovarCartoes(desenhos))
        trocarCartoes(desenhos);
    // Follows the cards because it measures the content they make.
    alargarCartoes();
    montarDocs();
    montarAnalise();
    montarAbas();
    atualizarCabecalho();
}

// Forgetting the mounted cards makes the counts differ in renovarCartoes, so montar falls back to
// new frames for every card, even those whose description did not change.
void ZelvarMaisJanela::montarTudoDeNovo()
{
    cartoesMontados.clear();
    montar();
}

// Gathers values from the window, its records and its engine, so it can only be built after the
// constructor has created the engine.
VistaDoAssistente::VistaDoAssistente(const ZelvarMaisJanela& janela)
    : proprietarios(janela.proprietarios),
      cartoes(janela.assistente.cartoes),
      docs(janela.assistente.docs),
      leituras(janela.assistente.leituras),
      resultado(janela.resultado),
      alertas(janela.motor->alertas()),
      alertasTotais(janela.motor->alertasTotais()),
      lendo(janela.assistente.lendo),
      pronto(janela.assistente.pronto),
      quantidadePelasIdentidades(janela.assistente.quantidadePelasIdentidades),
      gastoRodada(janela.motor->gastoRodada()),
      rodadas(janela.motor->rodadas()),
      recebidos(janela.recebidos),
      simulado(janela.assistente.simulado),
      arquivosSimulados(janela.assistente.arquivosSimulados),
      docsNoBanco(janela.docsNoBanco),
      datasMatricula(janela.datasMatricula),
      inserindo(janela.inserindo),
      verificando(janela.verificando)
{
}

VistaDoAssistente ZelvarMaisJanela::vista() const
{
    return VistaDoAssistente(*this);
}

const RegistrosDoAssistente& ZelvarMaisJanela::registros() const
{
    return assistente;
}

// Replaces all the records at once. Pointers to cards or documents taken earlier stop being valid
// here, while the screen shows the old state until the queued rebuild runs.
void ZelvarMaisJanela::trocarRegistros(RegistrosDoAssistente registros)
{
    assistente = std::move(registros);
    pedirMontagem();
}

void ZelvarMaisJanela::trocarCartoes(const std::vector<DesenhoDoCartao>& desenhos)
{
    auto* conteudo = new QWidget;
    auto* grade = new QGridLayout(conteudo);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(10);
    // The old frames are about to leave; the list must not keep pointers to them.
    cartoesMontados.clear();
    for (size_t i = 0; i < desenhos.size(); ++i) {
        QWidget* quadro = montarCartao(desenhos[i]);
        grade->addWidget(quadro, int(i), 0, Qt::AlignTop);
        // Each frame is kept with the description it was drawn from, which the next renovarCartoes
        // compares with the new one.
        cartoesMontados.emplace_back(quadro, desenhos[i]);
    }
    // An empty row below the last card takes the spare height, so few cards stay together at the
    // top: with three cards in rows 0 to 2, the stretch is on row 4.
    grade->setRowStretch(int(desenhos.size()) + 1, 1);
    // The old cards may hold the widget whose signal asked for this rebuild:
    // they go once control is back in the event loop, and with the window.
    if (QWidget* antigo = areaCartoes->takeWidget()) {
        antigo->hide();
        antigo->setParent(this);
        antigo->deleteLater();
    }
    // setWidget deletes at once any content still in place, so the old one has to be taken out
    // before this call.
    areaCartoes->setWidget(conteudo);
}

// Refreshes card by card, keeping the panel and its scroll position. Answers false before touching
// anything when there is no grid yet or the number of cards changed, and the caller then swaps the
// whole content.
bool ZelvarMaisJanela::renovarCartoes(const std::vector<DesenhoDoCartao>& desenhos)
{
    auto* grade = areaCartoes->widget() ? qobject_cast<QGridLayout*>(areaCartoes->widget()->layout()) : nullptr;
    if (!grade || cartoesMontados.size() != desenhos.size())
        return false;
    for (size_t i = 0; i < desenhos.size(); ++i) {
        // Bound by reference: the assignments to quadro and desenho below update cartoesMontados
        // itself.
        auto& [quadro, desenho] = cartoesMontados[i];
        // A description of the same form keeps its frame and only has its contents renewed;
        // another form needs a new frame in the same grid row.
        if (desenho.mesmaForma(desenhos[i])) {
            renovarCartao(quadro, desenho, desenhos[i]);
        } else {
            // The old frame may hold the widget whose signal asked for this
            // rebuild: it goes once control is back in the event loop.
            QWidget* novo = montarCartao(desenhos[i]);
            grade->removeWidget(quadro);
            quadro->hide();
            quadro->deleteLater();
            grade->addWidget(novo, int(i), 0, Qt::AlignTop);
            novo->show();
            quadro = novo;
        }
        // Stored after the branch above, since renovarCartao still needs the old description
        // beside the new one.
        desenho = desenhos[i];
    }
    return true;
}

void ZelvarMaisJanela::alargarCartoes()
{
    // What the panel adds around its cards: its frame and the vertical
    // scroll bar the cards may need.
    const int volta = 2 * areaCartoes->frameWidth() + areaCartoes->verticalScrollBar()->sizeHint().width();
    // Cards whose minimum is 300, with a frame of 1 and a bar of 17, give 319. The content is used
    // without a null check, so the cards must have been mounted before.
    areaCartoes->setMinimumWidth(areaCartoes->widget()->minimumSizeHint().width() + volta);
}

void ZelvarMaisJanela::montarAbas()
{
    listaPendentes->clear();
    const QStringList itens = itensGuardados(pendentesDaOutra, assistente.docs, proprietarios);
    // The line saying that nothing is kept is only shown, not counted: the title below takes its
    // number from itens, which is still empty.
    listaPendentes->addItems(itens.isEmpty() ? QStringList{QStringLiteral("Nada guardado para a outra janela.")}
                                             : itens);
    // Mirrors the tab order set in montarAbasDosCartoes; with two tabs, 1 minus this index is the
    // other one.
    const int cartoesNa = proprietarios ? 0 : 1;
    abas->setTabText(cartoesNa, tituloDosCartoes(assistente.cartoes, proprietarios));
    abas->setTabText(1 - cartoesNa, tituloDosGuardados(int(itens.size()), proprietarios));
}

// Computed from the cards and documents at each call and not stored, so the count and the tokens
// in the header follow the latest state.
Espera ZelvarMaisJanela::esperando()
{
    return leiturasEsperando(assistente.cartoes, assistente.docs, impressao(),
                             [this](const QString& t, const QStringList& a) { return custo(t, a); });
}

void ZelvarMaisJanela::atualizarCabecalho()
{
    const Espera espera = esperando();
    cabecalho->setText(textoDoCabecalho(vagasLidas(assistente.cartoes), vagasTotais(assistente.cartoes),
                                        espera.leituras, textoQuarvelTokens(espera.tokens), textoCreditos()));
    // Simulating and reading need something waiting, no reading under way and no insertion waiting
    // for its copies. Whoever changes one of these must have the header refreshed, or the buttons
    // keep their old state.
    const bool liberar = espera.leituras > 0 && !assistente.lendo && !inserindo;
    botaoSimular->setEnabled(liberar);
    botaoLer->setEnabled(liberar);
}

// ----------------------------------------------------------------- helpers

int ZelvarMaisJanela::estimativa(const QString& tipo, const QStringList& arquivos)
{
    // The calculation is handed to memoria as a function together with the type and the files, so
    // it is memoria that runs it when it needs the value.
    return memoria.valor(tipo, arquivos, [this, &tipo](const QStringList& a) {
        return estimarQuarvelTokens(tipo, a, [this](const QString& c) { return paginasDoArquivo(c); });
    });
}

int ZelvarMaisJanela::custo(const QString& tipo, const QStringList& arquivos)
{
    // Passes the simulated figures along with the plain estimate, given as a function for
    // custoDaLeitura to call.
    return custoDaLeitura(assistente.cartoes, {assistente.simulado, assistente.arquivosSimulados}, tipo, arquivos,
                          [this](const QString& t, const QStringList& a) { return estimativa(t, a); });
}

int ZelvarMaisJanela::paginasDoArquivo(const QString& caminho)
{
    // A listed document's pages were counted by the judge when it was
    // received at its door; the judge is never asked again in the middle of
    // a redraw or a run. A PDF whose count is not known is priced by its
    // size (estimarQuarvelTokens); a picture is one page.
    if (const DocTriagem* d = doc(caminho); d && d->paginas > 0)
        return d->paginas;
    // An uncounted PDF gives 0, meaning unknown and not empty. In lerAuto, 0 is not above the
    // limit of 4, so such a document goes the way of the short ones; any other type counts as 1.
    return mimeDoArquivo(caminho) == QLatin1String("application/pdf") ? 0 : 1;
}

Impressao ZelvarMaisJanela::impressao()
{
    // Goes through this window's memoria, so the function returned must not be kept longer than
    // the window.
    return [this](const QStringList& arquivos) { return memoria.impressao(arquivos); };
}

CoresDoAssistente ZelvarMaisJanela::cores() const
{
    // Filled by position: note, warning, error and green must stay in the order in which the
    // structure declares them.
    return {PluginTema::nota(), PluginTema::alerta(), PluginTema::erro(), corTexto(Cor::Verde).name()};
}

// The pointer looks into the cards' vector: use it at once, as adding cards or replacing the
// records leaves it dangling. An unknown key gives null.
Cartao* ZelvarMaisJanela::cartaoPorChave(const QString& chave)
{
    for (Cartao& c : assistente.cartoes)
        if (c.chave == chave)
            return &c;
    return nullptr;
}

} // namespace Zelvar
