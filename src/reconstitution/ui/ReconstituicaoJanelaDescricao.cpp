/*
 * Builds the first tab and moves courses between the table and the rest of the window. The table
 * is the working copy: rows are added from courses, edited in place, and read back whole whenever
 * the courses are needed. A shared flag marks the code's own writes to the cells, so that they do
 * not set off the recalculation meant for the user's edits. A reading by the service starts from a
 * checked file, pasted text or both, reuses a reply already paid for when there is one, and ends
 * by replacing the table's rows.
 */
#include "reconstitution/ui/ReconstituicaoJanelaInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/TextosBr.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/FormatosLidos.h"
#include "records/FichasDesenho.h"
#include "records/Numeros.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"

// Tab 1: the deed's courses in a table the engineer corrects, the study
// parameters, and the reading of the deed by the online service.

namespace Zelvar {

namespace {

// The values are column positions: the header titles and the widths in montarDescricao() follow
// this same order, so a new column has to be placed in all three.
enum Coluna : int { Numero = 0, Rumo, Distancia, Unidade, Metros, Confrontante, SemMedida };

// Range and decimals go in before the value. A new spin box holds 0 to 99.99 with two decimals, so
// a value set first would be clamped to 0 if negative, and 2.205 would lose its third decimal.
QDoubleSpinBox* caixa(double minimo, double maximo, int casas, double valor, const QString& sufixo, const char* nome)
{
    auto* c = new QDoubleSpinBox;
    c->setRange(minimo, maximo);
    c->setDecimals(casas);
    c->setValue(valor);
    c->setSuffix(sufixo);
    c->setObjectName(QLatin1String(nome));
    c->setLocale(localeBr());
    return c;
}

} // namespace

void ReconstituicaoJanela::montarDescricao()
{
    auto* aba = new QWidget;
    auto* layout = new QVBoxLayout(aba);

    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Matrícula:")));
    rotuloArquivo = new QLabel;
    rotuloArquivo->setObjectName(QStringLiteral("zelRecArquivo"));
    rotuloArquivo->setTextFormat(Qt::PlainText);
    linhaArquivo->addWidget(rotuloArquivo, 1);
    QPushButton* escolher = botao(QStringLiteral("Outro arquivo..."), "zelRecEscolher");
    QPushButton* ler = botao(QStringLiteral("Ler os lances (IA)"), "zelRecLer");
    linhaArquivo->addWidget(escolher);
    linhaArquivo->addWidget(ler);
    layout->addLayout(linhaArquivo);

    textoDescricao = new QPlainTextEdit;
    textoDescricao->setObjectName(QStringLiteral("zelRecTexto"));
    textoDescricao->setMaximumHeight(64);
    textoDescricao->setPlaceholderText(QStringLiteral("Ou cole aqui a descrição do imóvel (vai junto na leitura)"));
    layout->addWidget(textoDescricao);

    tabelaLances = new QTableWidget;
    tabelaLances->setObjectName(QStringLiteral("zelRecLances"));
    prepararTabela(tabelaLances, {QStringLiteral("Lance"), QStringLiteral("Rumo ou azimute"),
                                  QStringLiteral("Distância"), QStringLiteral("Unidade"), QStringLiteral("Metros"),
                                  QStringLiteral("Confrontante"), QStringLiteral("Sem medida")});
    tabelaLances->setLocale(localeBr());
    tabelaLances->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* cabecalho = tabelaLances->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    // The 0 belongs to Confrontante, which gets no fixed width and takes the room the other
    // columns leave.
    const int larguras[] = {50, 150, 90, 90, 110, 0, 85};
    for (int c = 0; c < 7; ++c)
        if (larguras[c] > 0) // never narrower than the title
            tabelaLances->setColumnWidth(c, std::max(larguras[c], cabecalho->sectionSizeHint(c)));
    cabecalho->setSectionResizeMode(Confrontante, QHeaderView::Stretch);
    layout->addWidget(tabelaLances, 1);

    auto* botoes = new QHBoxLayout;
    QPushButton* adicionar = botao(QStringLiteral("Adicionar"), "zelRecAdd");
    QPushButton* remover = botao(QStringLiteral("Remover"), "zelRecRem");
    QPushButton* subir = botao(QStringLiteral("Subir"), "zelRecSobe");
    QPushButton* descer = botao(QStringLiteral("Descer"), "zelRecDesce");
    for (QPushButton* b : {adicionar, remover, subir, descer})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);

    caixaBraca = caixa(1, 3, 3, 2.2, QStringLiteral(" m"), "zelRecBraca");
    caixaDeclinacao = caixa(-60, 60, 2, 0, QStringLiteral("°"), "zelRecDeclinacao");
    // The box starts at 0, which the rest of the window takes as no area typed and free to be
    // filled from the deed.
    caixaAreaMatricula = caixa(0, 10000000, 4, 0, QStringLiteral(" ha"), "zelRecAreaMatricula");
    caixaTolerancia = caixa(0.1, 1000, 1, 10, QStringLiteral(" m"), "zelRecTolerancia");
    comboEncaixe = new QComboBox;
    comboEncaixe->setObjectName(QStringLiteral("zelRecEncaixe"));
    // The position in this list is what the state stores as the fit, so reordering the items would
    // change the meaning of drawings already saved.
    comboEncaixe->addItems({QStringLiteral("Só a declinação"), QStringLiteral("Giro no ponto de partida"),
                            QStringLiteral("Giro e deslocamento")});
    marcaEscala = new QCheckBox(QStringLiteral("Ajustar escala"));
    marcaEscala->setObjectName(QStringLiteral("zelRecEscala"));
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Braça:")), 0, 0);
    grade->addWidget(caixaBraca, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Declinação (W negativa):")), 0, 2);
    grade->addWidget(caixaDeclinacao, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Área na matrícula:")), 0, 4);
    grade->addWidget(caixaAreaMatricula, 0, 5);
    grade->addWidget(new QLabel(QStringLiteral("Encaixe:")), 1, 0);
    grade->addWidget(comboEncaixe, 1, 1);
    grade->addWidget(marcaEscala, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Tolerância:")), 1, 4);
    grade->addWidget(caixaTolerancia, 1, 5);
    layout->addLayout(grade);

    connect(adicionar, &QPushButton::clicked, this, [this] {
        adicionarLance(Lance());
        atualizarMetros();
    });
    connect(remover, &QPushButton::clicked, this, [this] { removerLance(); });
    connect(subir, &QPushButton::clicked, this, [this] { moverLance(-1); });
    connect(descer, &QPushButton::clicked, this, [this] { moverLance(1); });
    // The signal also comes when code writes a cell, not just when the user does; without the
    // flag, filling in the metres would call the update again from inside itself.
    connect(tabelaLances, &QTableWidget::itemChanged, this, [this] {
        if (!preenchendoTabela)
            atualizarMetros();
    });
    // Connected after the box got its default value, so building the tab sets off no update.
    connect(caixaBraca, &QDoubleSpinBox::valueChanged, this, [this] { atualizarMetros(); });
    connect(escolher, &QPushButton::clicked, this, [this, ler] { escolherArquivo(ler); });
    connect(ler, &QPushButton::clicked, this, [this, ler] { lerComIa(ler); });

    abas->addTab(aba, QStringLiteral("1 · Descrição"));
}

// Gives exactly one course per row, in row order, even for an empty row; atualizarMetros() and
// moverLance() use the index of a course as its row number.
std::vector<Lance> ReconstituicaoJanela::lancesDaTabela() const
{
    std::vector<Lance> lances;
    for (int r = 0; r < tabelaLances->rowCount(); ++r) {
        Lance l;
        l.rumo = textoDaCelula(tabelaLances, r, Rumo);
        if (const QTableWidgetItem* d = tabelaLances->item(r, Distancia)) {
            bool ok = false;
            // The cell normally holds a number, as adicionarLance() stores it. Text that does not
            // convert, such as "12,5", is read as a Brazilian number instead.
            l.distancia = d->data(Qt::EditRole).toDouble(&ok);
            if (!ok)
                l.distancia = numeroBrasileiro(d->text());
        }
        // The unit lives in a combo box laid over the cell, not in a table item, so it has to be
        // fetched from the widget.
        if (const auto* unidade = qobject_cast<const QComboBox*>(tabelaLances->cellWidget(r, Unidade)))
            l.unidade = unidade->currentText();
        if (const QTableWidgetItem* c = tabelaLances->item(r, Confrontante)) {
            l.confrontante = c->text().trimmed();
            // The marker and the deed's own wording have no column; they ride as hidden data on
            // the neighbour's cell and so stay with their row.
            const QJsonObject extra = c->data(Qt::UserRole).toJsonObject();
            l.marco = extra.value(QStringLiteral("marco")).toString();
            l.texto = extra.value(QStringLiteral("texto")).toString();
        }
        const QTableWidgetItem* s = tabelaLances->item(r, SemMedida);
        l.semMedida = s && s->checkState() == Qt::Checked;
        lances.push_back(l);
    }
    return lances;
}

// Appends one row and leaves its Metros cell blank; the caller runs atualizarMetros() once after
// its last row.
void ReconstituicaoJanela::adicionarLance(const Lance& lance)
{
    // Each setItem below may signal a change, and an update at that point would read a row only
    // half built.
    preenchendoTabela = true;
    const int r = tabelaLances->rowCount();
    tabelaLances->insertRow(r);
    tabelaLances->setItem(r, Numero, fixo(QString()));
    tabelaLances->setItem(r, Rumo, new QTableWidgetItem(lance.rumo));
    auto* distancia = new QTableWidgetItem;
    distancia->setData(Qt::EditRole, lance.distancia);
    tabelaLances->setItem(r, Distancia, distancia);

    auto* unidade = new QComboBox;
    unidade->setEditable(true);
    // Just the names are taken here, so the 2.2 has no effect on the metres, which follow the
    // value in the braça box.
    for (const UnidadeLinear& u : unidadesLineares(2.2))
        unidade->addItem(u.nome);
    // The combo box is editable, so a unit outside the list is kept as the deed wrote it. An empty
    // unit becomes metres.
    unidade->setCurrentText(lance.unidade.isEmpty() ? QStringLiteral("metros") : lance.unidade);
    // A change in a cell widget does not raise the table's itemChanged, so each combo box needs
    // its own connection. It is made after the text is set, so filling the row does not trigger
    // it.
    connect(unidade, &QComboBox::currentTextChanged, this, [this] { atualizarMetros(); });
    tabelaLances->setCellWidget(r, Unidade, unidade);

    tabelaLances->setItem(r, Metros, fixo(QString(), true));
    auto* confrontante = new QTableWidgetItem(lance.confrontante);
    confrontante->setData(Qt::UserRole,
                          QJsonObject{{QStringLiteral("marco"), lance.marco}, {QStringLiteral("texto"), lance.texto}});
    if (!lance.texto.isEmpty())
        confrontante->setToolTip(lance.texto);
    tabelaLances->setItem(r, Confrontante, confrontante);
    auto* semMedida = new QTableWidgetItem;
    // Leaving out the editable flag lets the user tick the cell but not type in it.
    semMedida->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    semMedida->setCheckState(lance.semMedida ? Qt::Checked : Qt::Unchecked);
    tabelaLances->setItem(r, SemMedida, semMedida);
    renumerar();
    preenchendoTabela = false;
}

void ReconstituicaoJanela::renumerar()
{
    // Puts back the value it found instead of false: adicionarLance() calls this with the flag
    // already set and still needs it afterwards, while removerLance() calls it with the flag
    // clear.
    const bool antes = std::exchange(preenchendoTabela, true);
    for (int r = 0; r < tabelaLances->rowCount(); ++r)
        if (QTableWidgetItem* item = tabelaLances->item(r, Numero))
            item->setText(QStringLiteral("L%1").arg(r + 1));
    preenchendoTabela = antes;
}

// Works out the metres of every row again and marks in red the bearings that cannot be read. It
// runs after edits to cells, units or the braça, and after rows are added or moved.
void ReconstituicaoJanela::atualizarMetros()
{
    // Setting the text, colour or tooltip of a cell signals a change, which would bring control
    // straight back here.
    preenchendoTabela = true;
    const std::vector<Lance> lances = lancesDaTabela();
    const QBrush normal = tabelaLances->palette().brush(QPalette::Text);
    const QBrush vermelho(corTexto(Cor::Vermelho));
    const double braca = caixaBraca->value();
    for (size_t i = 0; i < lances.size(); ++i) {
        const int r = int(i);
        const MetrosDaLinha m = metrosDaLinha(lances[i], braca);
        QTableWidgetItem* metros = tabelaLances->item(r, Metros);
        if (metros)
            metros->setText(m.metros);
        if (m.semMedida)
            continue;
        if (QTableWidgetItem* rumo = tabelaLances->item(r, Rumo)) {
            // The normal colour is set explicitly so that a bearing loses its red once it is
            // corrected.
            rumo->setForeground(m.rumoIlegivel ? vermelho : normal);
            rumo->setToolTip(m.dica);
        }
    }
    preenchendoTabela = false;
}

void ReconstituicaoJanela::removerLance()
{
    const int r = tabelaLances->currentRow();
    // The current row is -1 when nothing is selected.
    if (r < 0)
        return;
    tabelaLances->removeRow(r);
    // With L1, L2 and L3, removing the second leaves L1 and L3, which become L1 and L2.
    renumerar();
}

// Up (-1) or down (+1): the courses swap and the table is built again, the
// moved course current.
void ReconstituicaoJanela::moverLance(int passo)
{
    const int r = tabelaLances->currentRow();
    const int destino = r + passo;
    // The test on r is needed by itself: with no current row, r is -1, and a step down gives a
    // target of 0, which looks valid.
    if (r < 0 || destino < 0 || destino >= tabelaLances->rowCount())
        return;
    std::vector<Lance> lances = lancesDaTabela();
    // The swap is made on the courses, not the cells, because the units are widgets and cannot be
    // moved like table items.
    std::swap(lances[size_t(r)], lances[size_t(destino)]);
    tabelaLances->setRowCount(0);
    for (const Lance& l : lances)
        adicionarLance(l);
    // Keeps the moved course current, so repeated clicks carry the same course further.
    tabelaLances->setCurrentCell(destino, Rumo);
    atualizarMetros();
}

void ReconstituicaoJanela::escolherArquivo(QPushButton* ler)
{
    // The host's question runs an event loop of its own: the window may go meanwhile.
    const QPointer<ReconstituicaoJanela> aberta(this);
    const QString caminho = host->escolherArquivoParaAbrir(this, QStringLiteral("Matrícula"),
                                                           filtroDosFormatosLidos(QStringLiteral("PDF ou imagem")));
    // An empty path means the question was cancelled; the file named before stays.
    if (!aberta || caminho.isEmpty())
        return;
    // By its name only: what the file is now (a pipe, a device, gone) the
    // door's look says next, with the reason.
    if (!extensaoAceita(caminho)) {
        rotuloEstado->setText(erroHtml(QStringLiteral("A matrícula precisa ser um arquivo PDF ou uma imagem.")));
        return;
    }
    // A file that holds no document is not kept, so never read nor paid for.
    // While it is checked the window takes input, but reads nothing.
    ler->setEnabled(false);
    receberDocumento(this, caminho, rotuloEstado,
                     [this, ler = QPointer<QPushButton>(ler)](const std::optional<ArquivoRecebido>& recebido) {
                         // Enabled again whatever the outcome, before the result is looked at, so
                         // a refused file does not leave the button dead.
                         if (ler)
                             ler->setEnabled(true);
                         // When the file is refused, the earlier one remains the window's deed.
                         if (!recebido)
                             return;
                         arquivo = recebido->caminho;
                         mostrarArquivo();
                     });
}

// Checks that there is a drawing and something to read, then has the file looked at; the sending
// itself is left to lerRecebida(), which text alone reaches directly.
void ReconstituicaoJanela::lerComIa(QPushButton* botao)
{
    bool outro = false;
    if (!desenhoDaJanela(&outro)) {
        semDesenho(outro);
        return;
    }
    // Trimmed, so a box holding nothing but blanks counts as no description.
    const QString texto = textoDescricao->toPlainText().trimmed();
    if (arquivo.isEmpty() && texto.isEmpty()) {
        rotuloEstado->setText(erroHtml(QStringLiteral("Escolha o arquivo da matrícula ou cole a descrição.")));
        return;
    }
    // What is priced and sent is what the file's door reads now (a file
    // known unchanged is not read again): never its path on the host's thread.
    if (arquivo.isEmpty())
        return lerRecebida(botao, texto, {});
    // Stays disabled while the file is checked, so a second click cannot start another reading of
    // the same deed.
    botao->setEnabled(false);
    receberDocumento(this, arquivo, rotuloEstado, [this, botao, texto](const std::optional<ArquivoRecebido>& recebido) {
        botao->setEnabled(true);
        // Another file named meanwhile is read at its own click.
        if (recebido && recebido->caminho == arquivo)
            lerRecebida(botao, texto, {*recebido});
    });
}

void ReconstituicaoJanela::lerRecebida(QPushButton* botao, const QString& texto, const QList<ArquivoRecebido>& arquivos)
{
    // The drawing is asked for again because the file check ended later than the click, and the
    // drawing may have changed in between.
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    if (!desenho) { // closed while the file was checked
        semDesenho(outro);
        return;
    }
    const QJsonObject dados{{QStringLiteral("texto"), texto}};
    // The fingerprint is made from the action, the text and the files, and is used both to look
    // for a paid reply and to file the new one. The two uses have to agree, or a repeated reading
    // would not find the first.
    const QString impressao = impressaoDoPedido(Acao::LancesMatricula, dados, arquivos);
    // A false return ends the matter here, with no new request; when the stored reply is used, it
    // goes through aplicarLances() just as a fresh one does.
    if (!enviarOuUsarPaga(host, this, QStringLiteral("esta matrícula"),
                          cofreDoDesenho(host, origem, TipoDaResposta::LancesDaMatricula).paga(impressao),
                          [this](const RespostaPaga& paga) {
                              aplicarLances(paga.resultado, QString::fromUtf8(kJaLidoNesteDesenho).toHtmlEscaped());
                          }))
        return;
    rotuloEstado->setText(QStringLiteral("Lendo a descrição da matrícula..."));
    const QString imovel = imovelDoDesenho(desenho);
    origem.projeto = imovel; // made now, when the drawing had none
    pedirPago(botao, Acao::LancesMatricula, imovel, dados, arquivos, impressao,
              QStringLiteral("a leitura paga da matrícula"), TipoDaResposta::LancesDaMatricula,
              &ReconstituicaoJanela::aplicarLeitura);
}

void ReconstituicaoJanela::aplicarLeitura(const Resposta& resposta)
{
    // A failed reply changes nothing but the status line, so the courses already in the table
    // stay.
    if (!resposta.ok) {
        rotuloEstado->setText(erroHtml(resposta.erro));
        return;
    }
    aplicarLances(resposta.resultado, textoCreditos().toHtmlEscaped());
}

// Both a fresh reply and a stored one end here. The suffix goes into a rich text label as it is,
// so callers pass it already escaped.
void ReconstituicaoJanela::aplicarLances(const QJsonObject& resultado, const QString& sufixo)
{
    QString inicio;
    double area = 0;
    QStringList lidos;
    const std::vector<Lance> lances = lancesDaLeitura(resultado, &inicio, &area, &lidos);
    // Tested before the table is cleared, so a reading that finds nothing does not wipe out
    // courses the engineer has corrected.
    if (lances.empty()) {
        rotuloEstado->setText(erroHtml(QStringLiteral("A leitura não encontrou lances na descrição.")));
        return;
    }
    tabelaLances->setRowCount(0);
    for (const Lance& l : lances)
        adicionarLance(l);
    atualizarMetros();
    // An area typed by the engineer, or brought from the property card, wins over the one read.
    if (area > 0 && caixaAreaMatricula->value() == 0)
        caixaAreaMatricula->setValue(area);
    alertas = lidos;
    // Taken back from the table instead of from the reply, so that a later comparison sees the
    // engineer's edits and not differences in how the table writes a course.
    lancesLidos = lancesDaTabela();
    pontoInicial = inicio;
    // The starting point is text from the deed, so it is escaped before it joins the rich text of
    // the status line.
    const QString comInicio = inicio.isEmpty() ? QString() : QStringLiteral(" · início: ") + inicio.toHtmlEscaped();
    // The three values go in through a single arg() call, so a "%1" or "%3" inside the deed's text
    // is not taken for a placeholder.
    rotuloEstado->setText(QStringLiteral("%1 lance(s) lidos%2. Confira a tabela antes de reconstituir. %3")
                              .arg(QString::number(lances.size()), comInicio, sufixo));
}

} // namespace Zelvar
