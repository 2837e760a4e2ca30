/*
 * Shows the record cards of the owners or the neighbours of one drawing, with the data and
 * documents of the selected card, and sends them to Quarvel. The window works on fichas, its own
 * copy of the cards; list and table rows are plain indexes into that copy, so the widgets are
 * refilled whenever it is replaced. A change to an existing card made through alterar first checks
 * that the drawing is still the window's own, then reads the cards afresh, changes them, writes
 * them and shows the result. Activating the window also reads the cards again, so that changes
 * made elsewhere appear.
 */
#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "record_windows/DocumentosJanelas.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/FichasDesenho.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

namespace {

// For relerFicha, when the card is no longer found among the cards just read. Being a plain char
// array with accents, it must go through fromUtf8 before display.
const char kFichaSumiu[] =
    "Esta ficha mudou em outra janela ou no Quarvel: a lista foi atualizada; confira e faça de novo.";

// Background and text colour come from the same Cor, so they always change together. The item has
// no owner until the caller puts it in a table with setItem.
QTableWidgetItem* celula(const QString& texto, Cor cor)
{
    QTableWidgetItem* item = fixo(texto);
    item->setBackground(corFundo(cor));
    item->setForeground(corTexto(cor));
    item->setToolTip(texto); // whole, where the column elides it
    return item;
}

} // namespace

// The order matters: ligar looks for buttons that montar made, and encherLista needs both the
// widgets and the cards. As the window deletes itself on close, it must be created with new, and
// code that waits on a question must check that the window still exists before touching it again.
FichasJanela::FichasJanela(QuarvelHost* host, QuarvelDesenho* desenho, Papel papel, QWidget* pai)
    : QDialog(pai), host(host), origem(desenho), papel(papel)
{
    setObjectName(QStringLiteral("zelDocumentosDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle((papel == Papel::Confrontante ? QStringLiteral("Documentos dos Confrontantes")
                                                 : QStringLiteral("Documentos dos Proprietários"))
                   + QStringLiteral(" — Quarvel Zelvar"));
    setMinimumSize(1000, 640);
    fichas = fichasAtualizadas(desenho);
    montar();
    ligar();
    encherLista(0);
}

// Builds the widgets without parents; the layouts and the splitter adopt them, and only then can
// findChildren reach the buttons. The captions given to botao double as the keys by which ligar
// connects them, so a caption changed here must be changed there too.
void FichasJanela::montar()
{
    // Any role other than Confrontante gets the owners' texts.
    const bool donos = papel != Papel::Confrontante;
    lista = new QListWidget;
    lista->setObjectName(QStringLiteral("zelDocFichas"));
    linhasQueQuebram(lista);
    auto* esquerda = new QWidget;
    auto* colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    colunaEsquerda->addWidget(lista, 1);
    colunaEsquerda->addWidget(
        botao(donos ? QStringLiteral("Novo proprietário") : QStringLiteral("Novo confrontante"), "zelDocNova"));

    cabecalho = new QLabel;
    cabecalho->setObjectName(QStringLiteral("zelDocCabecalho"));
    // Rich text, here and in the two labels at the bottom: names and messages must be escaped
    // before they are set, or a "<" in them would be read as markup.
    cabecalho->setTextFormat(Qt::RichText);
    dados = new QTableWidget;
    dados->setObjectName(QStringLiteral("zelDocDados"));
    prepararTabela(dados, {QStringLiteral("Dado"), QStringLiteral("Valor"), QStringLiteral("Situação")});
    dados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    documentos = new QTableWidget;
    documentos->setObjectName(QStringLiteral("zelDocLista"));
    prepararTabela(documentos, {QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Origem"),
                                QStringLiteral("Arquivo")});
    documentos->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* linhaDados = new QHBoxLayout;
    linhaDados->addWidget(botao(QStringLiteral("Conferido (fica verde)"), "zelDocConfirmar"));
    linhaDados->addWidget(botao(QStringLiteral("Digitar valor..."), "zelDocDigitar"));
    linhaDados->addStretch();
    auto* linhaDocumentos = new QHBoxLayout;
    linhaDocumentos->addWidget(botao(QStringLiteral("Adicionar documento..."), "zelDocAdicionar"));
    linhaDocumentos->addWidget(botao(QStringLiteral("Editar / ler com IA..."), "zelDocEditar"));
    linhaDocumentos->addWidget(botao(QStringLiteral("Do banco de documentos..."), "zelDocDoBanco"));
    linhaDocumentos->addWidget(botao(QStringLiteral("Remover"), "zelDocRemover"));
    linhaDocumentos->addWidget(botao(QStringLiteral("Abrir arquivo")));
    linhaDocumentos->addStretch();

    auto* direita = new QWidget;
    auto* colunaDireita = new QVBoxLayout(direita);
    colunaDireita->setContentsMargins(0, 0, 0, 0);
    colunaDireita->addWidget(cabecalho);
    colunaDireita->addWidget(dados, 3);
    colunaDireita->addLayout(linhaDados);
    colunaDireita->addWidget(new QLabel(QStringLiteral("Documentos desta ficha:")));
    colunaDireita->addWidget(documentos, 2);
    colunaDireita->addLayout(linhaDocumentos);

    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(esquerda);
    divisor->addWidget(direita);
    // Only the right pane gets a stretch factor, so a wider window gives its extra room to the
    // tables rather than to the list. The sizes below add up to the minimum width of 1000 and act
    // as proportions at other widths.
    divisor->setStretchFactor(1, 3);
    divisor->setSizes({260, 740});

    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("zelDocResumo"));
    resumo->setTextFormat(Qt::RichText);
    resumo->setWordWrap(true);
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelDocEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(estado, 1);
    rodape->addWidget(botao(QStringLiteral("Enviar para o Quarvel"), "zelDocEnviar"));
    rodape->addWidget(botao(QStringLiteral("Fechar")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nota(
        donos ? QStringLiteral("Proprietários: RG, CPF ou CNH · Matrícula, CAR, ITR, CCIR e devolução do CRI · "
                               "Comprovante de endereço. Cada dado fica verde quando as fontes concordam, amarelo "
                               "quando precisa de atenção e vermelho quando falta.")
              : QStringLiteral("Confrontantes: RG, CPF ou CNH · Matrícula, CAR, ITR, CCIR · Comprovante de endereço. "
                               "A matrícula diz se o confrontante é o dono registral ou posseiro (quem assina a "
                               "anuência).")));
    layout->addWidget(divisor, 1);
    layout->addWidget(resumo);
    layout->addLayout(rodape);
}

void FichasJanela::ligar()
{
    // Connects each button whose caption equals the text. A text that matches no button connects
    // nothing and gives no warning.
    auto clique = [this](const QString& texto, auto acao) {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            if (b->text() == texto)
                connect(b, &QPushButton::clicked, this, acao);
        }
    };
    // Fires when the user moves to another row; encherLista blocks it and calls mostrar itself.
    connect(lista, &QListWidget::currentRowChanged, this, [this] { mostrar(); });
    clique(papel == Papel::Confrontante ? QStringLiteral("Novo confrontante") : QStringLiteral("Novo proprietário"),
           [this] { novaFicha(); });
    clique(QStringLiteral("Conferido (fica verde)"), [this] { confirmar(); });
    clique(QStringLiteral("Digitar valor..."), [this] { digitar(); });
    connect(dados, &QTableWidget::cellDoubleClicked, this, [this] { digitar(); });
    // A new document is asked for with -1, an existing one with its row. currentRow is also -1
    // while no document row is current.
    clique(QStringLiteral("Adicionar documento..."), [this] { editarDocumento(-1); });
    clique(QStringLiteral("Editar / ler com IA..."), [this] { editarDocumento(documentos->currentRow()); });
    connect(documentos, &QTableWidget::cellDoubleClicked, this, [this](int linha) { editarDocumento(linha); });
    clique(QStringLiteral("Do banco de documentos..."), [this] { doBanco(); });
    clique(QStringLiteral("Remover"), [this] { remover(); });
    clique(QStringLiteral("Abrir arquivo"), [this] { abrirArquivo(); });
    clique(QStringLiteral("Enviar para o Quarvel"), [this] { enviar(); });
    clique(QStringLiteral("Fechar"), [this] { close(); });
}

// Turns the list row into a card through the same sequence that encherLista used to fill the list.
// The pointer refers to the window's copy, so it must not be kept once fichas is replaced: take
// the identity from it first. Null when no row is selected.
Ficha* FichasJanela::atual()
{
    const std::vector<Ficha*> sequencia = sequenciaDeFichas(fichas, papel);
    const int linha = lista->currentRow();
    return linha >= 0 && linha < int(sequencia.size()) ? sequencia[size_t(linha)] : nullptr;
}

// Rebuilds the list, the details and the colour totals from fichas, then selects the given row as
// far as it exists.
void FichasJanela::encherLista(int linha)
{
    // Without this, clearing the list and setting the row would call mostrar while the list is
    // half built. mostrar is called once below instead, which also covers the case where the row
    // number stays the same.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    const Regras r = regras();
    const QDate hoje = QDate::currentDate();
    // One colour per card, in the order of sequencia, as contarCoresPorPessoa receives the two
    // side by side.
    QList<Cor> cores;
    const std::vector<const Ficha*> sequencia = sequenciaDeFichas(std::as_const(fichas), papel);
    const QStringList nomes = nomesNaLista(sequencia);
    for (size_t i = 0; i < sequencia.size(); ++i) {
        const Cor cor = avaliar(*sequencia[i], r, hoje).cor;
        cores << cor;
        const QString& nome = nomes[qsizetype(i)];
        auto* item = new QListWidgetItem(QStringLiteral("● ") + nome);
        item->setToolTip(nome); // the pane may be narrower than a neighbour's names
        if (sequencia[i]->foraDaTabela) {
            // Apart from the table's people: greyed.
            item->setForeground(lista->palette().color(QPalette::Disabled, QPalette::Text));
            QFont fonte = item->font();
            fonte.setItalic(true);
            item->setFont(fonte);
        } else {
            item->setForeground(corTexto(cor));
            item->setBackground(corFundo(cor));
        }
        lista->addItem(item);
    }
    // A row past the end falls back to the last one: with 4 cards, row 6 becomes 3. A negative row
    // or an empty list leaves nothing selected.
    lista->setCurrentRow(linha < 0 || lista->count() == 0 ? -1 : std::min(linha, lista->count() - 1));
    mostrar();
    const ContagemDeCores c = contarCoresPorPessoa(sequencia, cores); // a neighbour along two segments once
    resumo->setText(QStringLiteral("%1 %2 ficha(s) verde(s) · %3 %4 amarela(s) · %5 %6 vermelha(s)")
                        .arg(bolinha(Cor::Verde))
                        .arg(c.verdes)
                        .arg(bolinha(Cor::Amarelo))
                        .arg(c.amarelas)
                        .arg(bolinha(Cor::Vermelho))
                        .arg(c.vermelhas)
                    + linhasDeUmaPessoa(sequencia).toHtmlEscaped());
}

// Empties both tables before looking for a card, so with none selected no rows of the previous
// card remain. Refilling also drops the current row of each table.
void FichasJanela::mostrar()
{
    dados->setRowCount(0);
    documentos->setRowCount(0);
    const Ficha* ficha = atual();
    if (!ficha) {
        cabecalho->setText(papel == Papel::Confrontante
                               ? QStringLiteral("Nenhum confrontante: crie os trechos no Inserir Confrontantes ou "
                                                "adicione um novo.")
                               : QString());
        return;
    }
    const Avaliacao a = avaliar(*ficha, regras(), QDate::currentDate());
    // This text and the next bring their own line break, so when empty they leave no blank line in
    // the header.
    const QString faltam = a.faltam.isEmpty()
                               ? QString()
                               : QStringLiteral("<br>Faltam: ") + a.faltam.join(QStringLiteral(" · ")).toHtmlEscaped();
    const QString fora = ficha->foraDaTabela ? QStringLiteral("<br>Pessoa fora da tabela do Quarvel: esta ficha não é "
                                                              "enviada; os documentos ficam guardados.")
                                             : QString();
    cabecalho->setText(QStringLiteral("%1 <b>%2</b> — %3 verde(s), %4 amarelo(s), %5 vermelho(s)%6%7")
                           .arg(bolinha(a.cor), ficha->titulo.toHtmlEscaped())
                           .arg(a.verdes)
                           .arg(a.amarelos)
                           .arg(a.vermelhos)
                           .arg(faltam, fora));
    mostrarDados(*ficha, a);
    mostrarDocumentos(*ficha);
}

void FichasJanela::mostrarDados(const Ficha&, const Avaliacao& avaliacao)
{
    for (const AvaliacaoDado& d : avaliacao.dados) {
        const int r = dados->rowCount();
        dados->insertRow(r);
        QTableWidgetItem* rotulo = celula(rotuloNaTabela(d), d.cor);
        // The key travels with the label cell because the label is display text; dadoSelecionado
        // reads it back from here.
        rotulo->setData(Qt::UserRole, d.chave);
        dados->setItem(r, 0, rotulo);
        dados->setItem(r, 1, celula(d.valor, d.cor));
        dados->setItem(r, 2, celula(d.motivo, d.cor));
    }
    // The value and the situation share what the label leaves, so the
    // situation never hides behind a sideways scroll bar.
    colunasAoConteudo(dados, {1, 2});
}

// Rows follow the order of ficha.documentos, and documentoSelecionado relies on that: sorting the
// table would pick the wrong document. When the file has changed, the last cell is set a second
// time, and setItem deletes the item it replaces.
void FichasJanela::mostrarDocumentos(const Ficha& ficha)
{
    for (const Documento& d : ficha.documentos) {
        const int r = documentos->rowCount();
        documentos->insertRow(r);
        const QStringList celulas = linhaDoDocumento(d);
        for (int c = 0; c < celulas.size(); ++c)
            documentos->setItem(r, c, fixo(celulas.at(c)));
        // The path holds another file than the one read for the document.
        if (const QString mudanca = mudancaDoDocumento(d); !mudanca.isEmpty())
            documentos->setItem(r, int(celulas.size()) - 1,
                                celula(QStringLiteral("%1 — %2").arg(celulas.constLast(), mudanca), Cor::Vermelho));
    }
    ajustarColunas(documentos);
}

// Coming back from another window, or from a question of this one, activates it and reads the
// cards again. So fichas may be replaced while an action waits for an answer.
bool FichasJanela::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        recarregar();
    return QDialog::event(evento);
}

// Stays quiet when another drawing is current, as merely activating the window should raise no
// error. Equal cards leave the widgets alone, which keeps the rows selected in the tables.
void FichasJanela::recarregar()
{
    QuarvelDesenho* desenho = desenhoDaJanela(false);
    if (!desenho)
        return;
    FichasDoDesenho novas = fichasAtualizadas(desenho);
    if (mesmasFichas(novas, fichas))
        return;
    // The identity is copied before fichas is replaced, since antes points into it. If the card is
    // gone the old row number is kept: on row 3 of 4 cards, with 3 left, encherLista selects row
    // 2.
    const Ficha* antes = atual();
    const int linhaAntes = lista->currentRow();
    const IdentidadeDaFicha identidade = antes ? identidadeDe(*antes) : IdentidadeDaFicha{};
    fichas = std::move(novas);
    const int linha = antes ? linhaDaFicha(fichas, papel, identidade) : -1;
    encherLista(linha >= 0 ? linha : linhaAntes);
}

// Gives the current drawing only while it is the one this window was opened for, otherwise null,
// and the caller must then stop. Ask again after every question, since the drawing may change
// while it is open.
QuarvelDesenho* FichasJanela::desenhoDaJanela(bool avisar)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (origem.aindaAberto(desenho))
        return desenho;
    if (avisar)
        avisarErro(QString::fromUtf8(kDesenhoTrocado));
    return nullptr;
}

// Also stores the property read in origem.projeto. When another drawing is current it returns an
// empty text and leaves the stored one as it was.
QString FichasJanela::imovelDaJanela()
{
    QuarvelDesenho* desenho = desenhoDaJanela(false);
    if (!desenho)
        return {};
    origem.projeto = imovelDoDesenho(desenho);
    return origem.projeto;
}

// Fills novas with the cards as they are now and returns a pointer into it, so novas must outlive
// the pointer and not be reassigned meanwhile. If the card is gone, the window shows the fresh
// cards with the reason, and null tells the caller to write nothing.
Ficha* FichasJanela::relerFicha(QuarvelDesenho* desenho, FichasDoDesenho& novas, const IdentidadeDaFicha& identidade)
{
    novas = fichasAtualizadas(desenho);
    if (Ficha* ficha = acharFicha(novas, identidade))
        return ficha;
    fichas = novas;
    encherLista(lista->currentRow());
    avisarErro(QString::fromUtf8(kFichaSumiu));
    return nullptr;
}

// Expects the identity the card has after the change, to find its row again; failing that, the
// current row number stays.
void FichasJanela::gravarEMostrar(QuarvelDesenho* desenho, const FichasDoDesenho& novas,
                                  const IdentidadeDaFicha& identidade)
{
    gravarFichas(desenho, novas);
    fichas = novas;
    const int linha = linhaDaFicha(fichas, papel, identidade);
    encherLista(linha >= 0 ? linha : lista->currentRow());
}

// The common path for changing one card. The change runs on freshly read cards, not on those
// shown, so what another window wrote is not overwritten with old data. For that reason mudanca
// must work on the card it is given and find things in it anew, as remover does with its document.
// False means nothing was written and the reason is already on screen.
bool FichasJanela::alterar(const IdentidadeDaFicha& identidade, const std::function<void(Ficha&)>& mudanca)
{
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return false;
    FichasDoDesenho novas;
    Ficha* ficha = relerFicha(desenho, novas, identidade);
    if (!ficha)
        return false;
    mudarComAsIrmas(novas, *ficha, mudanca);
    // The identity is taken again from the changed card, so the row is looked up by what the card
    // is now.
    gravarEMostrar(desenho, novas, identidadeDe(*ficha));
    return true;
}

// Returns the key of the selected datum and puts its displayed text in valor, which must not be
// null. With no row selected both come out empty, and callers test the key.
QString FichasJanela::dadoSelecionado(QString* valor) const
{
    const int linha = dados->currentRow();
    const QTableWidgetItem* rotulo = linha >= 0 ? dados->item(linha, 0) : nullptr;
    const QTableWidgetItem* celulaValor = linha >= 0 ? dados->item(linha, 1) : nullptr;
    *valor = celulaValor ? celulaValor->text() : QString();
    return rotulo ? rotulo->data(Qt::UserRole).toString() : QString();
}

// The pointer refers to the window's copy of the cards. Copy the document before calling alterar,
// which replaces that copy; remover does so.
const Documento* FichasJanela::documentoSelecionado()
{
    const Ficha* ficha = atual();
    const int linha = documentos->currentRow();
    if (!ficha || linha < 0 || linha >= int(ficha->documentos.size()))
        return nullptr;
    return &ficha->documentos[size_t(linha)];
}

void FichasJanela::mostrarEstado(const QString& texto)
{
    estado->setText(texto.toHtmlEscaped());
}

// Uses the same label as mostrarEstado, so the later message replaces the earlier one.
void FichasJanela::avisarErro(const QString& texto)
{
    estado->setText(erroHtml(texto));
}

// Sends the cards as just read, not the window's copy.
void FichasJanela::enviar()
{
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    // What other windows confirmed meanwhile is sent too, and kept.
    const QString relato = enviarFichas(desenho, fichasAtualizadas(desenho), papel, regras(), QDate::currentDate());
    // Read again after sending, so that what is stored and shown is the state the sending left,
    // not the set that was handed to it.
    fichas = fichasAtualizadas(desenho);
    gravarFichas(desenho, fichas);
    encherLista(lista->currentRow());
    mostrarEstado(relato);
}

// ------------------------------------------------------------------ openers

void abrirFichas(QuarvelHost* host, Papel papel)
{
    // Without a host there is no way to warn either, as the message below goes through it.
    if (!host)
        return;
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho) {
        host->avisar(nullptr, QStringLiteral("Quarvel Zelvar"), QStringLiteral("Abra o desenho do imóvel primeiro."));
        return;
    }
    // No pointer is kept: the window deletes itself on close, or goes with the main window, its
    // parent. Each call makes another window, so several may show the same cards.
    auto* janela = new FichasJanela(host, desenho, papel, host->janelaPrincipal());
    aprontarJanela(janela, {1100, 720});
    host->mostrarJanela(janela);
}

void abrirDocumentosProprietarios(QuarvelHost* host)
{
    abrirFichas(host, Papel::Detentor);
}

void abrirDocumentosConfrontantes(QuarvelHost* host)
{
    abrirFichas(host, Papel::Confrontante);
}

} // namespace Zelvar
