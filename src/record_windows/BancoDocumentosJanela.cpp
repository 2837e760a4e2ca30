#include "record_windows/DocumentosJanelas.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "QuarvelHost.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/RegrasDasFichas.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

// The widths the window opens with: the tree wide enough for an office's
// full name three levels in, beside a version's details.
constexpr int kLarguraDaArvore = 760;
constexpr int kLarguraDosDetalhes = 380;

// The add dialog of the bank window: the entry typed and the file chosen.
// "Adicionar" with a field missing or failing its check keeps the dialog
// open, says which field in its own status line, puts the cursor there and
// loses nothing typed; only an entry that can be stored closes it. What was
// typed is not let go without a question ("Cancelar", the close box, Escape).
class NovoNoBanco : public QDialog
{
public:
    NovoNoBanco(QuarvelHost* host, QWidget* pai);

    // The entry of the accepted dialog.
    const EntradaBanco& entrada() const { return entrada_; }
    QString arquivo() const { return arquivo_->text().trimmed(); }

    void accept() override;
    void reject() override;

private:
    FormularioDoBanco formulario() const;
    // Everything the dialog holds, to tell whether anything was typed.
    QStringList preenchido() const;

    QuarvelHost* host_;
    EntradaBanco entrada_;
    QLabel* estado_ = new QLabel;
    QComboBox* tipo_;
    QLineEdit* numero_ = campo("zelBancoNumero");
    QLineEdit* uf_ = campo("zelBancoUf");
    QLineEdit* comarca_ = campo("zelBancoComarca");
    QLineEdit* cartorio_ = campo("zelBancoCartorio");
    QLineEdit* cns_ = campo("zelBancoCns");
    QLineEdit* data_ = campo("zelBancoData"); // empty until the date is given
    QLineEdit* proprietarios_ = campo("zelBancoProprietarios");
    QLineEdit* descricao_ = campo("zelBancoDescricao");
    QLineEdit* arquivo_ = campo("zelBancoArquivo");
    QStringList inicial_; // preenchido() as the dialog opened
};

NovoNoBanco::NovoNoBanco(QuarvelHost* host, QWidget* pai) : QDialog(pai), host_(host), tipo_(new QComboBox)
{
    setObjectName(QStringLiteral("zelBancoNovoDialog"));
    setWindowTitle(QStringLiteral("Adicionar ao banco de documentos"));
    tipo_->setObjectName(QStringLiteral("zelBancoTipo"));
    for (TipoDoc tipo : tiposDoBanco())
        tipo_->addItem(nomeTipoDoc(tipo), int(tipo));
    // Never today by default: an old certificate left so would pass for a
    // fresh one.
    data_->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));

    auto* escolher = botao(QStringLiteral("Escolher..."), "zelBancoEscolher");
    auto* linhaDoArquivo = new QHBoxLayout;
    linhaDoArquivo->addWidget(arquivo_, 1);
    linhaDoArquivo->addWidget(escolher);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Adicionar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    semAutoDefault(botoes);
    estado_->setObjectName(QStringLiteral("zelBancoNovoEstado"));
    estado_->setTextFormat(Qt::RichText);
    estado_->setWordWrap(true);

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
    form->addRow(estado_);
    form->addRow(botoes);

    connect(escolher, &QPushButton::clicked, this, [this] {
        const QString escolhido =
            host_->escolherArquivoParaAbrir(this, QStringLiteral("Arquivo"), filtroDoArquivoDoBanco());
        if (!escolhido.isEmpty())
            arquivo_->setText(escolhido);
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    inicial_ = preenchido();
}

void NovoNoBanco::reject()
{
    bool adicionar = false;
    if (preenchido() != inicial_ && !podeDeixarAlteracoes(host_, this, QStringLiteral("documento novo do banco"), [&] {
            adicionar = true;
            return true;
        }))
        return;
    if (adicionar)
        accept(); // stays open when a value fails its check
    else
        QDialog::reject();
}

QStringList NovoNoBanco::preenchido() const
{
    QStringList textos{tipo_->currentText()};
    for (const QLineEdit* editor :
         {numero_, uf_, comarca_, cartorio_, cns_, data_, proprietarios_, descricao_, arquivo_})
        textos << editor->text().trimmed();
    return textos;
}

void NovoNoBanco::accept()
{
    const EntradaDigitada digitada = entradaDoFormulario(formulario(), QDate::currentDate());
    if (!digitada.recusa.vazia()) {
        estado_->setText(erroHtml(digitada.recusa.motivo));
        crescerParaOTexto(this); // a reason of two lines takes the room it needs
        const std::pair<const char*, QLineEdit*> campos[] = {
            {"numero", numero_}, {"uf", uf_}, {"cns", cns_}, {"data", data_}, {"arquivo", arquivo_}};
        for (const auto& [nome, editor] : campos)
            if (digitada.recusa.campo == QLatin1String(nome))
                editor->setFocus();
        return;
    }
    entrada_ = digitada.entrada;
    QDialog::accept();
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
    f.data = data_->text();
    f.proprietarios = proprietarios_->text();
    f.descricao = descricao_->text();
    f.arquivo = arquivo_->text();
    return f;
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
    // A long office name keeps its start and its town; the whole of it is
    // the group's tool tip (ModeloDoBanco::data).
    arvore_->setTextElideMode(Qt::ElideMiddle);
    detalhe_->setObjectName(QStringLiteral("zelBancoDetalhe"));
    prepararTabela(detalhe_, {QStringLiteral("Dado"), QStringLiteral("Valor")});
    detalhe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree takes the room the window gets, so an office's name reads
    // whole; the details of a version, empty until one is chosen, keep
    // their own width.
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(arvore_);
    divisor->addWidget(detalhe_);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 0);
    divisor->setSizes({kLarguraDaArvore, kLarguraDosDetalhes});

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
    const int versoes =
        modelo_->preencher(filtroDoBanco(filtro_->text()), QDate::currentDate(), config().validadeMatriculaDias);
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
    const EntradaBanco& entrada = dialogo.entrada();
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
    aprontarJanela(janela, {kLarguraDaArvore + kLarguraDosDetalhes + 40, 680});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
