#include "record_windows/DocumentosJanelas.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "QuarvelHost.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/RegrasDasFichas.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/BancoTela.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

// The add dialog of the bank window: what the user typed and the file
// chosen, once the dialog was accepted.
class NovoNoBanco : public QDialog
{
public:
    NovoNoBanco(QuarvelHost* host, QWidget* pai);

    FormularioDoBanco formulario() const;
    QString arquivo() const { return arquivo_->text().trimmed(); }

private:
    QuarvelHost* host_;
    QComboBox* tipo_;
    QLineEdit* numero_ = campo("zelBancoNumero");
    QLineEdit* uf_ = campo("zelBancoUf");
    QLineEdit* comarca_ = campo("zelBancoComarca");
    QLineEdit* cartorio_ = campo("zelBancoCartorio");
    QLineEdit* cns_ = campo("zelBancoCns");
    QDateEdit* data_;
    QLineEdit* proprietarios_ = campo("zelBancoProprietarios");
    QLineEdit* descricao_ = campo("zelBancoDescricao");
    QLineEdit* arquivo_ = campo("zelBancoArquivo");
};

NovoNoBanco::NovoNoBanco(QuarvelHost* host, QWidget* pai)
    : QDialog(pai), host_(host), tipo_(new QComboBox), data_(new QDateEdit(QDate::currentDate()))
{
    setObjectName(QStringLiteral("zelBancoNovoDialog"));
    setWindowTitle(QStringLiteral("Adicionar ao banco de documentos"));
    tipo_->setObjectName(QStringLiteral("zelBancoTipo"));
    for (TipoDoc tipo : tiposDoBanco())
        tipo_->addItem(nomeTipoDoc(tipo), int(tipo));
    data_->setObjectName(QStringLiteral("zelBancoData"));
    data_->setCalendarPopup(true);
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    auto* escolher = botao(QStringLiteral("Escolher..."), "zelBancoEscolher");
    auto* linhaDoArquivo = new QHBoxLayout;
    linhaDoArquivo->addWidget(arquivo_, 1);
    linhaDoArquivo->addWidget(escolher);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Adicionar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    semAutoDefault(botoes);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tipo:"), tipo_);
    form->addRow(QStringLiteral("Número:"), numero_);
    form->addRow(QStringLiteral("UF:"), uf_);
    form->addRow(QStringLiteral("Comarca:"), comarca_);
    form->addRow(QStringLiteral("Cartório:"), cartorio_);
    form->addRow(QStringLiteral("CNS:"), cns_);
    form->addRow(QStringLiteral("Data da certidão:"), data_);
    form->addRow(QStringLiteral("Proprietários citados:"), proprietarios_);
    form->addRow(QStringLiteral("Descrição:"), descricao_);
    form->addRow(QStringLiteral("Arquivo:"), linhaDoArquivo);
    form->addRow(botoes);

    connect(escolher, &QPushButton::clicked, this, [this] {
        const QString escolhido = host_->escolherArquivoParaAbrir(
            this, QStringLiteral("Arquivo"), QStringLiteral("PDF ou imagem (*.pdf *.jpg *.jpeg *.png)"));
        if (!escolhido.isEmpty())
            arquivo_->setText(escolhido);
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

FormularioDoBanco NovoNoBanco::formulario() const
{
    FormularioDoBanco f;
    f.tipo = TipoDoc(tipo_->currentData().toInt());
    f.numero = numero_->text();
    f.uf = uf_->text();
    f.comarca = comarca_->text();
    f.cartorio = cartorio_->text();
    f.cns = cns_->text();
    f.data = data_->date();
    f.proprietarios = proprietarios_->text();
    f.descricao = descricao_->text();
    return f;
}

// The bank's tree as the view reads it: the rows of the tree the filter
// gave, one flat list the view asks only for the rows it shows, replaced
// whole at each fill. Column 0 holds a version's id under Qt::UserRole and
// every row's depth and open state under the bank's roles; the date of a
// deed certificate past its validity is yellow.
class ModeloDoBanco : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the bank again when its index changed, and shows the versions
    // that pass the filter, every group open, coloured as on hoje; returns
    // their count.
    int preencher(const QString& filtro, const QDate& hoje, int validadeDias);
    // Collapses or opens the group at that row; nothing for a version.
    void recolher(int linha, bool recolhido);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    BancoDaTela banco_; // kept while the bank's index is unchanged
    ArvoreDoBanco arvore_;
    std::vector<char> passamDaArvore_; // the filter's flags the rows were made of
    int versoes_ = 0;                  // how many passed
    QDate hoje_;
    int validadeDias_ = 0;
    QBrush vencida_;
};

int ModeloDoBanco::preencher(const QString& filtro, const QDate& hoje, int validadeDias)
{
    const bool lido = banco_.acompanhar();
    const std::vector<char>& passam = banco_.filtrar(filtro);
    // A letter that turns no version leaves the rows as they are, unless a
    // group was collapsed: the view then neither lays out nor paints again.
    if (!lido && passam == passamDaArvore_ && hoje == hoje_ && validadeDias == validadeDias_
        && std::find(arvore_.recolhidos.begin(), arvore_.recolhidos.end(), 1) == arvore_.recolhidos.end())
        return versoes_;
    beginResetModel();
    banco_.montar(filtro, &arvore_);
    passamDaArvore_ = passam;
    versoes_ = int(std::count(passam.begin(), passam.end(), 1));
    hoje_ = hoje;
    validadeDias_ = validadeDias;
    vencida_ = QBrush(corTexto(Cor::Amarelo));
    endResetModel();
    return versoes_;
}

void ModeloDoBanco::recolher(int linha, bool recolhido)
{
    // Changed on a copy: the view hears of the rows before they go or come.
    ArvoreDoBanco depois = arvore_;
    const int quantas = Zelvar::recolher(&depois, linha, recolhido);
    if (quantas == 0)
        return;
    if (recolhido)
        beginRemoveRows({}, linha + 1, linha + quantas);
    else
        beginInsertRows({}, linha + 1, linha + quantas);
    arvore_ = std::move(depois);
    if (recolhido)
        endRemoveRows();
    else
        endInsertRows();
    emit dataChanged(index(linha, 0), index(linha, 0), {kPapelAberto});
}

int ModeloDoBanco::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(arvore_.linhas.size());
}

int ModeloDoBanco::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 3;
}

QVariant ModeloDoBanco::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const auto no = size_t(arvore_.linhas[size_t(indice.row())]);
    const ArvoreDoBanco::No& n = arvore_.nos[no];
    const int coluna = indice.column();
    if (coluna == 0 && papel == kPapelNivel)
        return n.nivel;
    if (coluna == 0 && papel == kPapelAberto)
        return n.nivel < 4 ? QVariant(!arvore_.recolhidos[no]) : QVariant();
    if (n.nivel < 4) // a group shows its label alone
        return papel == Qt::DisplayRole && coluna == 0 ? QVariant(banco_.grupos(n.entrada)[size_t(n.nivel)].rotulo)
                                                       : QVariant();
    if (papel == Qt::DisplayRole)
        return banco_.colunas(n.entrada).value(coluna);
    if (papel == Qt::ForegroundRole && coluna == 1
        && certidaoVencida(banco_.entrada(n.entrada), hoje_, validadeDias_))
        return vencida_;
    if (papel == Qt::UserRole && coluna == 0)
        return banco_.entrada(n.entrada).id;
    return {};
}

QVariant ModeloDoBanco::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const QStringList kColunas{QStringLiteral("Documento"), QStringLiteral("Data"),
                                      QStringLiteral("Descrição")};
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    return kColunas.value(secao);
}

Qt::ItemFlags ModeloDoBanco::flags(const QModelIndex& indice) const
{
    // A list for the view: it then neither keeps a row as expanded nor asks
    // whether it is, at each of the thousands of rows it lays out.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

// Draws the bank's rows as a tree: each row indented by its depth, a group
// with its branch arrow, as the toolkit draws a tree's own rows; and
// measures each text of a column once: the header fits the date and the
// description columns to their contents at every fill, which measured a
// thousand rows of both each time, while every version reads "versão" and
// most dates and descriptions repeat. The bank's rows carry no font, icon
// or check of their own: a text's size is the same in every row.
class DesenhoDoBanco : public QStyledItemDelegate
{
public:
    DesenhoDoBanco(QTreeView* vista) : QStyledItemDelegate(vista), vista_(vista) {}

    // Where the text of a row of that depth begins in column 0.
    int recuo(int nivel) const { return (nivel + 1) * vista_->indentation(); }
    // The arrow of a group of that depth within its cell.
    QRect seta(const QRect& celula, int nivel) const
    {
        return {celula.left() + recuo(nivel - 1), celula.top(), vista_->indentation(), celula.height()};
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    QTreeView* vista_;
    mutable std::array<QHash<QString, QSize>, 3> medidas_; // per column of ModeloDoBanco
};

void DesenhoDoBanco::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    if (indice.column() != 0)
        return QStyledItemDelegate::paint(pintor, opcao, indice);
    QStyle* estilo = vista_->style();
    const int nivel = indice.data(kPapelNivel).toInt();
    // The row's background under the indentation too, as the text's.
    QStyleOptionViewItem fundo = opcao;
    initStyleOption(&fundo, indice);
    fundo.text.clear();
    estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &fundo, pintor, vista_);
    const QVariant aberto = indice.data(kPapelAberto);
    if (aberto.isValid()) {
        QStyleOption ramo;
        ramo.initFrom(vista_);
        ramo.rect = seta(opcao.rect, nivel);
        ramo.state = QStyle::State_Item | QStyle::State_Children | (opcao.state & QStyle::State_Enabled);
        if (aberto.toBool())
            ramo.state |= QStyle::State_Open;
        estilo->drawPrimitive(QStyle::PE_IndicatorBranch, &ramo, pintor, vista_);
    }
    QStyleOptionViewItem texto = opcao;
    texto.rect.setLeft(opcao.rect.left() + recuo(nivel));
    QStyledItemDelegate::paint(pintor, texto, indice);
}

QSize DesenhoDoBanco::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QHash<QString, QSize>& medidas = medidas_[size_t(indice.column())];
    const QString texto = indice.data().toString();
    auto medida = medidas.constFind(texto);
    if (medida == medidas.cend())
        medida = medidas.insert(texto, QStyledItemDelegate::sizeHint(opcao, indice));
    return indice.column() == 0 ? *medida + QSize(recuo(indice.data(kPapelNivel).toInt()), 0) : *medida;
}

// The bank's rows as a tree the user opens and collapses: a click on a
// group's arrow or a double click on it, and the arrow keys, as in the
// toolkit's own tree.
class VistaDoBanco : public QTreeView
{
public:
    VistaDoBanco(ModeloDoBanco* modelo);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Whether the group at that index is open; none for a version.
    std::optional<bool> aberto(const QModelIndex& indice) const;
    int nivel(int linha) const { return modelo_->index(linha, 0).data(kPapelNivel).toInt(); }

    ModeloDoBanco* modelo_;
    DesenhoDoBanco* desenho_ = new DesenhoDoBanco(this);
};

VistaDoBanco::VistaDoBanco(ModeloDoBanco* modelo) : modelo_(modelo)
{
    setModel(modelo_);
    setItemDelegate(desenho_);
    setRootIsDecorated(false); // the delegate draws the branches
}

std::optional<bool> VistaDoBanco::aberto(const QModelIndex& indice) const
{
    const QVariant aberto = indice.siblingAtColumn(0).data(kPapelAberto);
    return aberto.isValid() ? std::optional<bool>(aberto.toBool()) : std::nullopt;
}

void VistaDoBanco::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (indice.column() == 0 && aberto(indice)
        && desenho_->seta(visualRect(indice), nivel(indice.row())).contains(evento->position().toPoint()))
        return modelo_->recolher(indice.row(), *aberto(indice));
    QTreeView::mousePressEvent(evento);
}

void VistaDoBanco::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (aberto(indice))
        modelo_->recolher(indice.row(), *aberto(indice));
    QTreeView::mouseDoubleClickEvent(evento);
}

void VistaDoBanco::keyPressEvent(QKeyEvent* evento)
{
    const QModelIndex atual = currentIndex();
    const bool esquerda = evento->key() == Qt::Key_Left;
    if (!atual.isValid() || (!esquerda && evento->key() != Qt::Key_Right))
        return QTreeView::keyPressEvent(evento);
    const std::optional<bool> grupo = aberto(atual);
    // Left collapses an open group, right opens a collapsed one.
    if (grupo && *grupo == esquerda)
        return modelo_->recolher(atual.row(), esquerda);
    if (!esquerda) { // on an open group its first row, on a version nothing
        if (grupo)
            setCurrentIndex(modelo_->index(atual.row() + 1, atual.column()));
        return;
    }
    // Left on a version or a collapsed group: the group that holds it.
    int linha = atual.row() - 1;
    while (linha >= 0 && nivel(linha) >= nivel(atual.row()))
        --linha;
    if (linha >= 0)
        setCurrentIndex(modelo_->index(linha, atual.column()));
}

// The bank as a tree UF › comarca › cartório › number › versions. The
// window holds no entry: every fill, selection and action reads the bank
// again, so what the document dialog or the wizard stored meanwhile shows at
// the next keystroke in the filter.
class BancoJanela : public QDialog
{
public:
    explicit BancoJanela(QuarvelHost* host);

private:
    QLayout* montarBotoes();
    // Shows the versions that pass the filter and their count; returns the
    // count's text.
    QString preencher();
    void mostrarDetalhes();
    // The version of the current row, read from the bank now; none for a
    // group, a row whose id is gone, or an empty id.
    std::optional<EntradaBanco> selecionada() const;
    void abrirArquivo();
    void remover();
    void adicionar();
    void informar(const QString& texto) { estado_->setText(texto.toHtmlEscaped()); }
    void falhar(const QString& texto) { estado_->setText(erroHtml(texto)); }

    QuarvelHost* host_;
    ModeloDoBanco* modelo_ = new ModeloDoBanco(this);
    QLineEdit* filtro_ = campo("zelBancoFiltro");
    QTreeView* arvore_ = new VistaDoBanco(modelo_);
    QTableWidget* detalhe_ = new QTableWidget;
    QLabel* estado_ = new QLabel;
};

BancoJanela::BancoJanela(QuarvelHost* host) : QDialog(host->janelaPrincipal()), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelBancoDialog"));
    setWindowTitle(QStringLiteral("Banco de Documentos — Quarvel Zelvar"));
    setMinimumSize(980, 600);

    filtro_->setPlaceholderText(QStringLiteral("procurar número, nome, comarca..."));
    auto* procurar = new QHBoxLayout;
    procurar->addWidget(new QLabel(QStringLiteral("Procurar:")));
    procurar->addWidget(filtro_, 1);

    arvore_->setObjectName(QStringLiteral("zelBancoArvore"));
    arvore_->setUniformRowHeights(true); // one line each: thousands of rows laid out at once
    // The date and the description as wide as they are; the document's path
    // (state › county › office › number) takes the rest, elided when long,
    // so the description never shrinks to its first letters.
    arvore_->header()->setStretchLastSection(false);
    arvore_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    arvore_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    arvore_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    detalhe_->setObjectName(QStringLiteral("zelBancoDetalhe"));
    prepararTabela(detalhe_, {QStringLiteral("Dado"), QStringLiteral("Valor")});
    detalhe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(arvore_);
    divisor->addWidget(detalhe_);
    divisor->setSizes({560, 400});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nota(QStringLiteral(
        "Matrículas, CCIR, ITR e CAR do escritório, por estado \u203A comarca \u203A cartório (CNS) \u203A número, com "
        "cada certidão comprada como uma versão. Fica só neste computador. Antes de comprar a matrícula de um "
        "vizinho, procure aqui.")));
    layout->addLayout(procurar);
    layout->addWidget(divisor, 1);
    layout->addLayout(montarBotoes());

    connect(arvore_->selectionModel(), &QItemSelectionModel::currentChanged, this, &BancoJanela::mostrarDetalhes);
    connect(filtro_, &QLineEdit::textChanged, this, [this] { preencher(); });
    preencher();
}

QLayout* BancoJanela::montarBotoes()
{
    QPushButton* adicionar = botao(QStringLiteral("Adicionar..."), "zelBancoAdicionar");
    QPushButton* abrir = botao(QStringLiteral("Abrir arquivo"), "zelBancoAbrir");
    QPushButton* remover = botao(QStringLiteral("Remover"), "zelBancoRemover");
    QPushButton* fechar = botao(QStringLiteral("Fechar"), "zelBancoFechar");
    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    estado_->setObjectName(QStringLiteral("zelBancoEstado"));
    estado_->setTextFormat(Qt::RichText);
    estado_->setWordWrap(true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(adicionar);
    linha->addWidget(abrir);
    linha->addWidget(remover);
    linha->addWidget(estado_, 1);
    linha->addWidget(fechar);
    connect(adicionar, &QPushButton::clicked, this, &BancoJanela::adicionar);
    connect(abrir, &QPushButton::clicked, this, &BancoJanela::abrirArquivo);
    connect(remover, &QPushButton::clicked, this, &BancoJanela::remover);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    return linha;
}

QString BancoJanela::preencher()
{
    // The bank's index is read again only when it changed. The leaves'
    // colours hang on the day and the validity setting too. A fill shows
    // every group open, no row current or selected.
    const int versoes = modelo_->preencher(filtroDoBanco(filtro_->text()), QDate::currentDate(),
                                           config().validadeMatriculaDias);
    arvore_->setCurrentIndex({});
    arvore_->clearSelection();
    arvore_->scrollToTop();
    detalhe_->setRowCount(0);
    const QString contagem = QStringLiteral("%1 documento(s)").arg(versoes);
    informar(contagem);
    return contagem;
}

std::optional<EntradaBanco> BancoJanela::selecionada() const
{
    const QString id = arvore_->currentIndex().siblingAtColumn(0).data(Qt::UserRole).toString();
    if (id.isEmpty())
        return std::nullopt;
    for (const EntradaBanco& e : banco())
        if (e.id == id)
            return e;
    return std::nullopt;
}

void BancoJanela::mostrarDetalhes()
{
    detalhe_->setRowCount(0);
    const std::optional<EntradaBanco> entrada = selecionada();
    if (!entrada)
        return;
    const auto linhas = detalhesDaEntrada(*entrada);
    detalhe_->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        detalhe_->setItem(r, 0, fixo(linhas[size_t(r)].first));
        detalhe_->setItem(r, 1, fixo(linhas[size_t(r)].second));
    }
    detalhe_->resizeColumnToContents(0);
}

// The same files the record-card window opens: a backup brings copies
// under any name, and the system would run a program as readily as show a
// PDF.
void BancoJanela::abrirArquivo()
{
    const std::optional<EntradaBanco> entrada = selecionada();
    if (!entrada || entrada->arquivo.isEmpty())
        return;
    const QString caminho = arquivoQueAbre(entrada->arquivo);
    if (caminho.isEmpty()) {
        falhar(QStringLiteral("Arquivo não aberto: só PDF ou imagem que exista neste computador."));
        return;
    }
    host_->abrirArquivo(caminho);
}

void BancoJanela::remover()
{
    const std::optional<EntradaBanco> entrada = selecionada();
    if (!entrada
        || !host_->perguntarSimNao(this, QStringLiteral("Remover do banco"),
                                   QStringLiteral("Remover esta versão e o arquivo dela do banco?")))
        return;
    QString erro;
    const bool removeu = removerDoBanco(entrada->id, &erro);
    const QString contagem = preencher();
    if (!removeu)
        falhar(erro);
    else if (!erro.isEmpty()) // a damaged index kept aside
        informar(contagem + QLatin1Char(' ') + erro);
}

void BancoJanela::adicionar()
{
    NovoNoBanco dialogo(host_, this);
    if (host_->executarDialogo(&dialogo) != 1)
        return;
    EntradaBanco entrada;
    QString recusa;
    if (!entradaDoFormulario(dialogo.formulario(), &entrada, &recusa)) {
        informar(recusa);
        return;
    }
    const std::vector<EntradaBanco> anteriores = versoes(entrada.cns, entrada.numero, entrada.tipo);
    QString erro;
    const bool adicionou = !adicionarAoBanco(entrada, dialogo.arquivo(), &erro).isEmpty();
    preencher();
    if (!adicionou)
        falhar(erro);
    else
        informar(erro.isEmpty() ? textoDoAdicionado(anteriores)
                                : textoDoAdicionado(anteriores) + QLatin1Char(' ') + erro);
}

} // namespace

void abrirBancoDocumentos(QuarvelHost* host)
{
    if (!host)
        return;
    auto* janela = new BancoJanela(host);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
