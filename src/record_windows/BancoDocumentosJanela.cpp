#include "record_windows/DocumentosJanelas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "QuarvelHost.h"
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

// An item of the bank's tree, group or version, that knows its node and
// stands among its siblings by the rank the window gives it: a filter that
// reorders the shown groups sorts their siblings in place, where taking the
// items out and back would lose what the view keeps of them, hidden or
// expanded.
class ItemDoBanco : public QTreeWidgetItem
{
public:
    ItemDoBanco(const QStringList& textos, int n) : QTreeWidgetItem(textos), no(n) {}
    bool operator<(const QTreeWidgetItem& outro) const override
    {
        return ordem < static_cast<const ItemDoBanco&>(outro).ordem;
    }
    // A group's whole label, which the tree may elide, is its tool tip,
    // whatever label it takes when the bank changes.
    QVariant data(int coluna, int papel) const override
    {
        if (papel == Qt::ToolTipRole && coluna == 0 && !(flags() & Qt::ItemNeverHasChildren))
            return text(0);
        return QTreeWidgetItem::data(coluna, papel);
    }

    const int no;
    size_t ordem = 0;
};

// Every item of the bank's tree is one.
ItemDoBanco* itemDe(QTreeWidgetItem* item)
{
    return static_cast<ItemDoBanco*>(item);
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
    // Builds the tree of every entry, the groups of those that pass first:
    // they then stand in the order of their first passing version, as in a
    // tree of the passing versions alone.
    void construir(const std::vector<char>& passam);
    // Keeps on each item the size each column asks, measured once per text
    // and column: the layout at each keystroke then measures no text again
    // (every version reads "versão"), nor does fitting the date and the
    // description columns to their contents, which measured a thousand rows
    // of both at every keystroke.
    void medir();
    QModelIndex indice(int n, int coluna = 0) const;
    // The size the text of node n's column asks, measured once per text.
    QSize medida(int n, int coluna = 0);
    // Marks the items the passing versions show, with their groups' labels;
    // the nodes whose shown children would not stand in their order go to
    // desordenados_.
    void marcar(const std::vector<char>& passam);
    // Sorts the children of each node of desordenados_: the shown ones in
    // the order of their first passing version, the hidden ones after them
    // in the order they stood.
    void ordenar();
    // A group shows the label of its first passing version: one number
    // written with and without dots is one group under either writing.
    void rotular(int n, size_t k, size_t nivel);
    // Hides the items not marked, shows the marked ones.
    void ocultar();
    void mostrarDetalhes();
    // The version of the current tree item, read from the bank now; none for
    // a group, an item whose id is gone, or an empty id.
    std::optional<EntradaBanco> selecionada() const;
    void abrirArquivo();
    void remover();
    void adicionar();
    void informar(const QString& texto) { estado_->setText(texto.toHtmlEscaped()); }
    void falhar(const QString& texto) { estado_->setText(erroHtml(texto)); }

    QuarvelHost* host_;
    BancoDaTela banco_; // what the tree shows, kept while the bank's index is unchanged
    // One item of the tree of every entry, group or version. A keystroke
    // hides and shows these items: making and laying out thousands of new
    // ones was what made it slow.
    struct No
    {
        QTreeWidgetItem* item = nullptr; // the root's: the tree's invisible root item
        int pai = 0;                     // the parent's node; node 0 is the root
        int posicao = 0;                 // row among its siblings
        int filhos = 0;                  // rows made under it
        unsigned marca = 0;              // the fill that shows it
        int ultimoFilho = -1;            // in that fill, the row of its last shown child
        bool desordenado = false;        // in that fill, a shown child stands before an earlier one
        size_t rotuloDe = 0;             // the entry whose group label the item shows
        bool oculto = false;
    };
    std::vector<No> nos_;
    std::vector<int> desordenados_;            // by the last marcar
    std::vector<std::array<int, 5>> caminhos_; // per entry: its four groups' nodes and its leaf's
    unsigned preenchimento_ = 0;
    QDate hojeDaArvore_; // the day and validity the leaves were coloured with
    int validadeDaArvore_ = 0;
    bool recolhido_ = false;                       // the user collapsed a group: a fill expands all again
    std::array<QHash<QString, QSize>, 3> medidas_; // per column
    QLineEdit* filtro_ = campo("zelBancoFiltro");
    QTreeWidget* arvore_ = new QTreeWidget;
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
    arvore_->setHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Descrição")});
    // The date and the description as wide as they are; the document's path
    // (state › county › office › number) takes the rest, elided when long,
    // so the description never shrinks to its first letters.
    arvore_->header()->setStretchLastSection(false);
    arvore_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    arvore_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    arvore_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // A long office name keeps its start and its town; the whole of it is
    // the group's tool tip (ItemDoBanco::data).
    arvore_->setTextElideMode(Qt::ElideMiddle);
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

    connect(arvore_, &QTreeWidget::currentItemChanged, this, &BancoJanela::mostrarDetalhes);
    connect(arvore_, &QTreeWidget::itemCollapsed, this, [this] { recolhido_ = true; });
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
    const QString filtro = filtroDoBanco(filtro_->text());
    // The bank's index is read again only when it changed; its entries come
    // with their filter texts, groups and columns made at that read.
    const bool lido = banco_.acompanhar();
    const std::vector<char>& passam = banco_.filtrar(filtro);
    const auto versoes = std::count(passam.begin(), passam.end(), char(1));
    // The leaves' colours hang on the day and the validity setting too.
    const int validade = config().validadeMatriculaDias;
    const QDate hoje = QDate::currentDate();
    {
        // Updates are left on: the rows laid out again repaint the view, and
        // its header and scroll bars repaint only when they change.
        const QSignalBlocker quieto(arvore_);
        if (lido || nos_.empty() || hoje != hojeDaArvore_ || validade != validadeDaArvore_) {
            hojeDaArvore_ = hoje;
            validadeDaArvore_ = validade;
            construir(passam);
            marcar(passam);
        } else {
            marcar(passam);
            ordenar();
            if (recolhido_)
                for (size_t n = 1; n < nos_.size(); ++n)
                    if (nos_[n].filhos > 0)
                        nos_[n].item->setExpanded(true);
        }
        recolhido_ = false;
        ocultar();
        arvore_->setCurrentItem(nullptr);
        arvore_->clearSelection();
        arvore_->scrollToTop();
    }
    detalhe_->setRowCount(0);
    const QString contagem = QStringLiteral("%1 documento(s)").arg(versoes);
    informar(contagem);
    return contagem;
}

void BancoJanela::construir(const std::vector<char>& passam)
{
    const QBrush vencida(corTexto(Cor::Amarelo));
    nos_.assign(1, No{});
    nos_[0].item = arvore_->invisibleRootItem();
    nos_.reserve(banco_.tamanho() * 2);
    caminhos_.assign(banco_.tamanho(), {});
    // Built apart from the tree and handed over at once: thousands of
    // versions then cost one layout, not one per item. In bank order most
    // versions fall in the groups of the one before: those are taken again
    // without hashing their long keys.
    std::array<QHash<QString, int>, 4> porChave;
    for (auto& n : porChave)
        n.reserve(qsizetype(banco_.tamanho()));
    std::array<QString, 4> chavesAnteriores;
    std::array<int, 4> anteriores{};
    QList<QTreeWidgetItem*> estados;
    const auto criar = [&](const QStringList& textos, int pai, size_t k) {
        auto* item = new ItemDoBanco(textos, int(nos_.size()));
        No no;
        no.item = item;
        no.pai = pai;
        no.rotuloDe = k;
        no.posicao = nos_[size_t(pai)].filhos++;
        if (pai == 0)
            estados << item;
        else
            nos_[size_t(pai)].item->addChild(item);
        nos_.push_back(no);
        return item;
    };
    const auto agrupar = [&](size_t k) {
        int pai = 0;
        const std::array<GrupoDoBanco, 4>& grupos = banco_.grupos(k);
        for (size_t nivel = 0; nivel < grupos.size(); ++nivel) {
            if (anteriores[nivel] == 0 || grupos[nivel].chave != chavesAnteriores[nivel]) {
                int& no = porChave[nivel][grupos[nivel].chave];
                if (no == 0)
                    no = criar(QStringList{grupos[nivel].rotulo}, pai, k)->no;
                chavesAnteriores[nivel] = grupos[nivel].chave;
                anteriores[nivel] = no;
            }
            pai = anteriores[nivel];
            caminhos_[k][nivel] = pai;
        }
    };
    for (size_t k = 0; k < passam.size(); ++k)
        if (passam[k])
            agrupar(k);
    for (size_t k = 0; k < passam.size(); ++k)
        if (!passam[k])
            agrupar(k);
    // The versions in bank order, whatever the filter: only the groups'
    // order hangs on it.
    for (size_t k = 0; k < passam.size(); ++k) {
        ItemDoBanco* folha = criar(banco_.colunas(k), caminhos_[k][3], k);
        folha->setData(0, Qt::UserRole, banco_.entrada(k).id);
        // The view then neither keeps a version as expanded nor asks whether
        // it is, at each of the thousands of rows it lays out.
        folha->setFlags(folha->flags() | Qt::ItemNeverHasChildren);
        if (certidaoVencida(banco_.entrada(k), hojeDaArvore_, validadeDaArvore_))
            folha->setForeground(1, vencida);
        caminhos_[k][4] = folha->no;
    }
    arvore_->clear();
    arvore_->addTopLevelItems(estados);
    medir();
    arvore_->expandAll();
}

void BancoJanela::medir()
{
    arvore_->ensurePolished();
    // Set quietly: nothing is laid out yet.
    const QSignalBlocker quieto(arvore_->model());
    for (size_t n = 1; n < nos_.size(); ++n)
        for (int coluna = 0; coluna < int(medidas_.size()); ++coluna)
            nos_[n].item->setData(coluna, Qt::SizeHintRole, medida(int(n), coluna));
}

QModelIndex BancoJanela::indice(int n, int coluna) const
{
    const No& no = nos_[size_t(n)];
    return n == 0 ? QModelIndex() : arvore_->model()->index(no.posicao, coluna, indice(no.pai));
}

QSize BancoJanela::medida(int n, int coluna)
{
    QTreeWidgetItem* item = nos_[size_t(n)].item;
    QHash<QString, QSize>& medidas = medidas_[size_t(coluna)];
    auto m = medidas.constFind(item->text(coluna));
    if (m == medidas.cend()) {
        item->setData(coluna, Qt::SizeHintRole, QVariant()); // else the kept size is what is measured
        m = medidas.insert(item->text(coluna), arvore_->sizeHintForIndex(indice(n, coluna)));
    }
    return *m;
}

void BancoJanela::marcar(const std::vector<char>& passam)
{
    ++preenchimento_;
    nos_[0].marca = preenchimento_;
    nos_[0].ultimoFilho = -1;
    nos_[0].desordenado = false;
    desordenados_.clear();
    for (size_t k = 0; k < passam.size(); ++k) {
        if (!passam[k])
            continue;
        for (size_t nivel = 0; nivel < caminhos_[k].size(); ++nivel) {
            const int n = caminhos_[k][nivel];
            No& no = nos_[size_t(n)];
            if (no.marca == preenchimento_)
                continue;
            no.marca = preenchimento_;
            no.ultimoFilho = -1;
            no.desordenado = false;
            No& pai = nos_[size_t(no.pai)];
            if (no.posicao < pai.ultimoFilho && !pai.desordenado) {
                pai.desordenado = true;
                desordenados_.push_back(no.pai);
            }
            pai.ultimoFilho = no.posicao;
            if (nivel < 4 && no.rotuloDe != k)
                rotular(n, k, nivel);
        }
    }
}

void BancoJanela::ordenar()
{
    for (const int n : desordenados_) {
        QTreeWidgetItem* pai = nos_[size_t(n)].item;
        for (int i = 0; i < pai->childCount(); ++i) {
            ItemDoBanco* filho = itemDe(pai->child(i));
            const No& no = nos_[size_t(filho->no)];
            filho->ordem = no.marca == preenchimento_ ? no.rotuloDe : banco_.tamanho() + size_t(i);
        }
        pai->sortChildren(0, Qt::AscendingOrder);
        for (int i = 0; i < pai->childCount(); ++i)
            nos_[size_t(itemDe(pai->child(i))->no)].posicao = i;
    }
}

void BancoJanela::rotular(int n, size_t k, size_t nivel)
{
    No& no = nos_[size_t(n)];
    no.rotuloDe = k;
    const QString& rotulo = banco_.grupos(k)[nivel].rotulo;
    if (no.item->text(0) == rotulo)
        return;
    no.item->setText(0, rotulo);
    no.item->setData(0, Qt::SizeHintRole, medida(n));
}

void BancoJanela::ocultar()
{
    // Parents come before their children. Under a hidden group nothing
    // needs to change: its items are set when it shows again.
    for (size_t n = 1; n < nos_.size(); ++n) {
        No& no = nos_[n];
        if (nos_[size_t(no.pai)].marca != preenchimento_)
            continue;
        const bool oculto = no.marca != preenchimento_;
        if (oculto != no.oculto) {
            no.item->setHidden(oculto);
            no.oculto = oculto;
        }
    }
}

std::optional<EntradaBanco> BancoJanela::selecionada() const
{
    const QTreeWidgetItem* item = arvore_->currentItem();
    const QString id = item ? item->data(0, Qt::UserRole).toString() : QString();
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
