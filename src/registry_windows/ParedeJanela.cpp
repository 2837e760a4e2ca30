/*
 * Compares field points with a neighbour's certified vertices in a window, and lets the user
 * highlight the outcome or insert it as a table in the drawing. The constructor builds the widgets
 * first and then fills the layer lists from the drawing's points. A check reads the ticked layers
 * and the tolerances, keeps its outcome in resultado, shows it and writes a block to the drawing.
 * Highlighting and the inserted table work from that kept outcome, so they depend on an earlier
 * check. Actions that touch the drawing get it through desenhoDaJanela, not from a stored pointer.
 */
#include "registry_windows/SigefCartorioJanelas.h"

#include <QDate>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/TextosBr.h"
#include "records/FichasDesenho.h"
#include "registry_rules/ParedeNoDesenho.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

const QString kTitulo = QStringLiteral("Conferência da Parede");

// For the rich text summary label: the message is escaped, so only the span acts as markup. Both
// values go in through one arg call, so a "%1" inside the message stays as it is.
QString alertaHtml(const QString& texto)
{
    return QStringLiteral("<span style='color:%1'>%2</span>").arg(PluginTema::alerta(), texto.toHtmlEscaped());
}

// The range keeps tolerances and the search radius from being zero or negative. It is set before
// the value because setValue clamps to the limits in force at that moment.
QDoubleSpinBox* caixaDeMetros(const char* nome, double valor)
{
    auto* caixa = new QDoubleSpinBox;
    caixa->setObjectName(QLatin1String(nome));
    caixa->setRange(0.01, 100.0);
    caixa->setDecimals(2);
    caixa->setSuffix(QStringLiteral(" m"));
    caixa->setLocale(localeBr()); // a decimal comma, as in the tables
    caixa->setValue(valor);
    return caixa;
}

QListWidget* listaDeCamadas(const char* nome)
{
    auto* lista = new QListWidget;
    lista->setObjectName(QLatin1String(nome));
    lista->setMaximumHeight(120);
    return lista;
}

QTableWidget* tabelaSomenteLeitura(const char* nome, const QStringList& cabecalhos)
{
    auto* tabela = new QTableWidget;
    tabela->setObjectName(QLatin1String(nome));
    prepararTabela(tabela, cabecalhos);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tabela;
}

// The constructor puts the item in the list, which then owns it. The shown label may differ from
// the layer's name, so the plain name is kept under UserRole, where marcadas reads it.
void acrescentarCamada(QListWidget* lista, const QString& texto, const QString& camada, bool marcada)
{
    auto* item = new QListWidgetItem(texto, lista);
    item->setData(Qt::UserRole, camada);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Fills the table's rows at once; cells listed in direita sit right.
void preencher(QTableWidget* tabela, const std::vector<QStringList>& linhas, const QSet<int>& direita,
               const std::vector<Cor>& cores = {})
{
    // Painting is held back while the rows are rebuilt and turned on again at the end, so each
    // exit added in between must restore it.
    tabela->setUpdatesEnabled(false);
    tabela->clearContents();
    tabela->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        for (int c = 0; c < int(linhas[r].size()); ++c) {
            QTableWidgetItem* item = fixo(linhas[r][c], direita.contains(c));
            // Colours are either absent or given one for each row; a shorter list would be read
            // past its end.
            if (!cores.empty()) {
                item->setBackground(corFundo(cores[r]));
                item->setForeground(corTexto(cores[r]));
            }
            tabela->setItem(r, c, item);
        }
    }
    tabela->resizeColumnsToContents();
    // Sizing to the contents fixed the last column too; stretching it anew
    // gives it the rest of the width again.
    tabela->horizontalHeader()->setStretchLastSection(false);
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->setUpdatesEnabled(true);
}

// The check window. It remembers which drawing it was opened on only to
// tell it apart later: the host may close that drawing or open another
// while the window stays, so every action asks the host again.
class ParedeJanela : public QDialog
{
public:
    ParedeJanela(QuarvelHost* host, QuarvelDesenho* desenho);

    QSet<QString> marcadas(QListWidget* lista) const;
    void conferir();
    void destacar();
    void inserirQuadro();

protected:
    // The trusted professionals' window opened from here goes with this
    // one: rows typed there and not stored are asked about first, and
    // "Cancelar" keeps both windows.
    void reject() override;

private:
    void montar();
    QWidget* montarCamadas();
    QLayout* montarBotoes();
    void preencherCamadas(const std::vector<QuarvelPonto>& pontos, const QSet<QString>& doImovel);
    void mostrarResultado();
    void fechar();
    QuarvelDesenho* desenhoDaJanela();

    // Not owned. The button handlers use it for as long as the window lives.
    QuarvelHost* host;
    DesenhoDaJanela origem; // the drawing the window was opened on
    // Empty until a check succeeds. A check that stops early leaves the previous outcome here, in
    // step with the tables still on screen.
    ResultadoParede resultado;
    QListWidget* listaCertificadas = nullptr;
    QListWidget* listaDeCampo = nullptr;
    QDoubleSpinBox* tolMarco = nullptr;
    QDoubleSpinBox* tolPonto = nullptr;
    QDoubleSpinBox* tolVirtual = nullptr;
    QDoubleSpinBox* raio = nullptr;
    QLabel* resumo = nullptr;
    QTableWidget* tabela = nullptr;
    QTableWidget* tabelaResumo = nullptr;
};

// The drawing pointer must not be null, as it is read here to fill the lists. It is used directly
// only during construction; later actions ask the host again.
ParedeJanela::ParedeJanela(QuarvelHost* host, QuarvelDesenho* desenho)
    : QDialog(host->janelaPrincipal()), host(host), origem(desenho)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelParedeDialog"));
    setWindowTitle(QStringLiteral("Conferência da Parede — Quarvel Zelvar"));
    setMinimumSize(980, 640);
    // Must come before preencherCamadas, which writes to the lists and the summary label created
    // here.
    montar();
    preencherCamadas(desenho->lerPontos(), verticesDoImovel(desenho->lerConfrontantes()));
    // A check already shown is run again with the trusted list as saved, so
    // its counts are never those of a list that is gone.
    connect(&avisoDasListas(), &AvisoDasListas::confiaveisGravados, this, [this] {
        // With no vertices nothing has been checked yet, so saving the list starts no check by
        // itself. The new run takes the layers and tolerances as they stand now, not as they were
        // at the earlier check.
        if (!resultado.vertices.empty())
            conferir();
    });
}

void ParedeJanela::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(nota(QStringLiteral(
        "Compara os pontos de campo da divisa com os vértices certificados do vizinho (importados com Importar "
        "SIGEF / Carregar SIGEF). Confere = desvio dentro da precisão; Atenção = até o dobro; Fora = acima. "
        "Vértices de profissional de confiança entram direto.")));
    raiz->addWidget(montarCamadas());

    auto* linhaConferir = new QHBoxLayout;
    auto* conferir = botao(QStringLiteral("Conferir"), QStringLiteral("zelParedeConferir"));
    auto* confiaveis = botao(QStringLiteral("Profissionais de Confiança..."), QStringLiteral("zelParedeConfiaveis"));
    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("zelParedeResumoTexto"));
    // Lets the summary show coloured text and the status dot. Plain text put into this label has
    // to be escaped first.
    resumo->setTextFormat(Qt::RichText);
    linhaConferir->addWidget(conferir);
    linhaConferir->addWidget(confiaveis);
    linhaConferir->addWidget(resumo, 1);
    raiz->addLayout(linhaConferir);
    // The local button named conferir hides the method of that name, hence the explicit this.
    connect(conferir, &QPushButton::clicked, this, [this] { this->conferir(); });
    // The professionals are taken from resultado at the moment of the click, so they match the
    // latest check. Passing this window as parent is what lets reject find the other one among its
    // children.
    connect(confiaveis, &QPushButton::clicked, this,
            [this] { abrirConfiaveis(this->host, this, credenciadosDaParede(resultado)); });

    tabela = tabelaSomenteLeitura(
        "zelParedeTabela", {"Vértice", "Credenciado", "Ponto de campo", "Desvio (m)", "Precisão (m)", "Situação"});
    tabelaResumo = tabelaSomenteLeitura(
        "zelParedeResumo", {"Credenciado", "Vértices", "Conferidos", "Confere", "Atenção", "Fora", "Maior desvio (m)"});
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->addWidget(tabela);
    divisor->addWidget(tabelaResumo);
    divisor->setSizes({380, 150});
    raiz->addWidget(divisor, 1);
    raiz->addLayout(montarBotoes());
}

// Builds the two layer lists side by side, with the tolerances and the search radius in a row
// beneath both. It creates the input widgets that conferir later reads.
QWidget* ParedeJanela::montarCamadas()
{
    auto* bloco = new QWidget;
    auto* grade = new QGridLayout(bloco);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Vértices certificados (camadas):")), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Pontos de campo (camadas):")), 0, 1);
    listaCertificadas = listaDeCamadas("zelParedeCert");
    listaDeCampo = listaDeCamadas("zelParedeCampo");
    grade->addWidget(listaCertificadas, 1, 0);
    grade->addWidget(listaDeCampo, 1, 1);

    // Going by the note at the top of the window, with these starting values a deviation of 0.8 m
    // is Atenção for an M vertex (over 0.5, up to 1.0) but Confere for a V one (within 3.0).
    tolMarco = caixaDeMetros("zelParedeTolMarco", 0.5);
    tolPonto = caixaDeMetros("zelParedeTolPonto", 0.5);
    tolVirtual = caixaDeMetros("zelParedeTolVirtual", 3.0);
    raio = caixaDeMetros("zelParedeRaio", 15.0);
    auto* precisoes = new QHBoxLayout;
    precisoes->addWidget(new QLabel(QStringLiteral("Precisão — marco (M):")));
    precisoes->addWidget(tolMarco);
    precisoes->addWidget(new QLabel(QStringLiteral("ponto (P):")));
    precisoes->addWidget(tolPonto);
    precisoes->addWidget(new QLabel(QStringLiteral("virtual (V):")));
    precisoes->addWidget(tolVirtual);
    precisoes->addWidget(new QLabel(QStringLiteral("raio de busca:")));
    precisoes->addWidget(raio);
    precisoes->addStretch();
    grade->addLayout(precisoes, 2, 0, 1, 2);
    return bloco;
}

QLayout* ParedeJanela::montarBotoes()
{
    auto* linha = new QHBoxLayout;
    auto* destacar = botao(QStringLiteral("Destacar no desenho"), QStringLiteral("zelParedeDestacar"));
    auto* quadro = botao(QStringLiteral("Inserir quadro no desenho"), QStringLiteral("zelParedeQuadro"));
    auto* explicar = botao(QStringLiteral("Explicar a Conferência (IA)..."));
    auto* fechar = botao(QStringLiteral("Fechar"));
    linha->addWidget(destacar);
    linha->addWidget(quadro);
    linha->addWidget(explicar);
    linha->addStretch();
    linha->addWidget(fechar);
    connect(destacar, &QPushButton::clicked, this, [this] { this->destacar(); });
    connect(quadro, &QPushButton::clicked, this, [this] { inserirQuadro(); });
    connect(explicar, &QPushButton::clicked, this, [this] { abrirExplicarConferencia(host); });
    // Goes through the window's own fechar instead of QDialog::close, because the highlight is
    // removed there.
    connect(fechar, &QPushButton::clicked, this, [this] { this->fechar(); });
    return linha;
}

// Offers each layer in both lists, with a label and a starting tick suited to each role. The lists
// are filled only at construction, so layers added to the drawing later do not appear in them.
void ParedeJanela::preencherCamadas(const std::vector<QuarvelPonto>& pontos, const QSet<QString>& doImovel)
{
    if (pontos.empty()) {
        resumo->setText(
            alertaHtml(QStringLiteral("O desenho não tem pontos. Importe os vértices do SIGEF e os pontos de campo.")));
        return;
    }
    for (const CamadaDePontos& c : camadasDosPontos(pontos, doImovel)) {
        acrescentarCamada(listaCertificadas, rotuloCertificada(c), c.nome, comecaCertificada(c));
        acrescentarCamada(listaDeCampo, rotuloDeCampo(c), c.nome, comecaDeCampo(c));
    }
}

// Returns the stored layer names, not the labels on screen. With nothing ticked the set is empty.
QSet<QString> ParedeJanela::marcadas(QListWidget* lista) const
{
    QSet<QString> camadas;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            camadas.insert(lista->item(i)->data(Qt::UserRole).toString());
    return camadas;
}

// The drawing the window was opened on, when it is still the open one: the
// same object, with the same project identifier. A drawing gets its
// identifier once, the first time a request or a note needs it (the
// explanation sent from this very window may do it), and keeps it; so an
// identifier that appeared since is taken as the window's own. Otherwise
// null, and the summary line says why nothing was done.
QuarvelDesenho* ParedeJanela::desenhoDaJanela()
{
    QuarvelDesenho* atual = host->desenhoAtual();
    if (origem.aindaAberto(atual))
        return atual;
    // The message takes the place of the last summary, while the tables keep showing the last
    // outcome.
    resumo->setText(erroHtml(QString::fromUtf8(kDesenhoTrocado)));
    return nullptr;
}

// Runs the whole check: finds the drawing, sorts its points into the two roles by ticked layer,
// compares, shows and stores. An early return leaves both resultado and the drawing's block
// untouched.
void ParedeJanela::conferir()
{
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    // The points are read afresh, so those moved or added on a listed layer since the window
    // opened are taken into account.
    const PontosDaParede pontos =
        papeisDosPontos(desenho->lerPontos(), marcadas(listaCertificadas), marcadas(listaDeCampo));
    // Only missing certified vertices stop the check; with no field points it still goes on to
    // conferirParede.
    if (pontos.certificados.empty()) {
        resumo->setText(
            alertaHtml(QStringLiteral("Nenhum vértice com código SIGEF (ex.: ABCD-M-0001) nas camadas marcadas.")));
        return;
    }
    // Filled by position: marker, point, virtual, radius. All four are plain numbers, so swapping
    // two would compile without complaint and judge vertices by the wrong limit.
    const ToleranciasParede tol{tolMarco->value(), tolPonto->value(), tolVirtual->value(), raio->value()};
    // The trusted codes are fetched on each run, which is why running again after the list is
    // saved is enough to update the counts.
    resultado = conferirParede(pontos.certificados, pontos.campo, codigosConfiaveis(), tol);
    mostrarResultado();
    // Each completed check writes its outcome with the current date, including a run set off by
    // saving the trusted list.
    desenho->gravarDados(QLatin1String(kBlocoParede), blocoDaParede(resultado, QDate::currentDate()));
}

// Shows resultado as it stands, without computing it again. Rows and colours are pushed in the
// same loop because preencher pairs them by index.
void ParedeJanela::mostrarResultado()
{
    std::vector<QStringList> linhas;
    std::vector<Cor> cores;
    linhas.reserve(resultado.vertices.size());
    cores.reserve(resultado.vertices.size());
    for (const ResultadoVertice& v : resultado.vertices) {
        linhas.push_back(celulasDoVertice(v));
        cores.push_back(corDaSituacaoDoVertice(v.situacao));
    }
    // Columns count from 0, so 3 and 4 are the deviation and the precision; both sit right as
    // numbers.
    preencher(tabela, linhas, {3, 4}, cores);

    linhas.clear();
    for (const ResumoCredenciado& r : resultado.resumos)
        linhas.push_back(celulasDoCredenciado(r));
    // No colours are passed, so these cells keep the default look. All columns but the
    // professional's are numbers and sit right.
    preencher(tabelaResumo, linhas, {1, 2, 3, 4, 5, 6});

    // The dot is markup and goes in as it is; the summary's words are escaped, since the label
    // reads rich text.
    resumo->setText(bolinha(corDaParede(resultado)) + QLatin1Char(' ') + resumoDaParede(resultado).toHtmlEscaped());
}

void ParedeJanela::destacar()
{
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    // Combines the outcome of the last check with the points the drawing holds now, which may have
    // changed in the meantime.
    const DestaqueDaParede destaque = destaqueDaParede(resultado, desenho->lerPontos());
    if (!destaque.contornos.empty())
        desenho->destacar(destaque.contornos, QColor(210, 60, 50), true);
    // The notice is added after the summary, not in its place, so the counts stay readable.
    const QString aviso = avisoDoDestaque(destaque);
    if (!aviso.isEmpty())
        resumo->setText(resumo->text() + aviso.toHtmlEscaped());
}

void ParedeJanela::inserirQuadro()
{
    // Without a checked vertex there is nothing to insert. Leaving before desenhoDaJanela also
    // keeps the summary from being overwritten.
    if (resultado.vertices.empty())
        return;
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    const std::vector<QStringList> linhas = linhasDoQuadro(resultado);
    // Tells the user to click for the table's position, so it goes out before the insertion
    // starts.
    host->mostrarMensagem(QStringLiteral("CONFERÊNCIA DA PAREDE — clique onde o quadro vai ficar"));
    desenho->inserirQuadro(tituloDoQuadro(), cabecalhoDoQuadro(), linhas, 2.0);
}

// Only this button takes the highlight away; a window closed otherwise
// leaves it for the engineer to go on looking.
void ParedeJanela::fechar()
{
    // QDialog::close calls reject and returns false if the window is still visible afterwards. A
    // "Cancelar" in the professionals' window therefore ends here, with the highlight kept.
    if (!close())
        return;
    // The members can still be used after closing, because delete-on-close waits for the event
    // loop. If another drawing is open by now, the result is null and that drawing's highlight is
    // left alone.
    if (QuarvelDesenho* desenho = desenhoDaJanela())
        desenho->limparDestaque();
}

// Escape and the window's close button also come through here, so the question about unsaved rows
// is not tied to the "Fechar" button.
void ParedeJanela::reject()
{
    for (QDialog* confiaveis :
         findChildren<QDialog*>(QStringLiteral("zelConfiaveisDialog"), Qt::FindDirectChildrenOnly)) {
        // A hidden window is skipped. A visible one that refuses to close stops the whole thing
        // before QDialog::reject hides this window.
        if (confiaveis->isVisible() && !confiaveis->close())
            return;
    }
    QDialog::reject();
}

} // namespace

// Without an open drawing it only warns and creates no window, which keeps the constructor's need
// for a drawing met.
void abrirConferenciaParede(QuarvelHost* host)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho) {
        host->avisar(nullptr, kTitulo, QStringLiteral("Abra o desenho com os vértices do SIGEF e os pontos de campo."));
        return;
    }
    // No pointer is kept: the main window is its parent, and it deletes itself when closed.
    auto* janela = new ParedeJanela(host, desenho);
    aprontarJanela(janela, {1060, 720});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
