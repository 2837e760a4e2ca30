#include "record_windows/DocumentosJanelas.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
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
    bool temAlteracoes() const;
    // Nothing typed, or the user's answer to the question. "Salvar" is
    // "Adicionar": accept closes the dialog with the entry, or keeps it open
    // on a refused value; either way it is not to be rejected after that.
    bool podeDeixar();

    QuarvelHost* host;
    EntradaBanco entrada_;
    QLabel* estado = new QLabel;
    QComboBox* tipo;
    QLineEdit* numero = campo("zelBancoNumero");
    QLineEdit* uf = campo("zelBancoUf");
    QLineEdit* comarca = campo("zelBancoComarca");
    QLineEdit* cartorio = campo("zelBancoCartorio");
    QLineEdit* cns = campo("zelBancoCns");
    QLineEdit* data = campo("zelBancoData"); // empty until the date is given
    QLineEdit* proprietarios = campo("zelBancoProprietarios");
    QLineEdit* descricao = campo("zelBancoDescricao");
    QLineEdit* arquivo_ = campo("zelBancoArquivo");
    QStringList inicial; // preenchido() as the dialog opened
};

NovoNoBanco::NovoNoBanco(QuarvelHost* hostDaJanela, QWidget* pai)
    : QDialog(pai), host(hostDaJanela), tipo(new QComboBox)
{
    setObjectName(QStringLiteral("zelBancoNovoDialog"));
    setWindowTitle(QStringLiteral("Adicionar ao banco de documentos"));
    tipo->setObjectName(QStringLiteral("zelBancoTipo"));
    for (TipoDoc doBanco : tiposDoBanco())
        tipo->addItem(nomeTipoDoc(doBanco), int(doBanco));
    // Never today by default: an old certificate left so would pass for a
    // fresh one.
    data->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));

    auto* escolher = botao(QStringLiteral("Escolher..."), "zelBancoEscolher");
    auto* linhaDoArquivo = new QHBoxLayout;
    linhaDoArquivo->addWidget(arquivo_, 1);
    linhaDoArquivo->addWidget(escolher);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Adicionar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    semAutoDefault(botoes);
    estado->setObjectName(QStringLiteral("zelBancoNovoEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tipo:"), tipo);
    form->addRow(QStringLiteral("Número:"), numero);
    form->addRow(QStringLiteral("UF:"), uf);
    form->addRow(QStringLiteral("Comarca:"), comarca);
    form->addRow(QStringLiteral("Cartório:"), cartorio);
    form->addRow(QStringLiteral("CNS:"), cns);
    form->addRow(QStringLiteral("Data da certidão:"), data);
    form->addRow(QStringLiteral("Proprietários citados:"), proprietarios);
    form->addRow(QStringLiteral("Descrição:"), descricao);
    form->addRow(QStringLiteral("Arquivo:"), linhaDoArquivo);
    form->addRow(estado);
    form->addRow(botoes);

    connect(escolher, &QPushButton::clicked, this, [this] {
        const QString escolhido =
            host->escolherArquivoParaAbrir(this, QStringLiteral("Arquivo"), filtroDoArquivoDoBanco());
        if (!escolhido.isEmpty())
            arquivo_->setText(escolhido);
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    inicial = preenchido();
}

void NovoNoBanco::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

bool NovoNoBanco::temAlteracoes() const
{
    return preenchido() != inicial;
}

bool NovoNoBanco::podeDeixar()
{
    return !temAlteracoes() || podeDeixarAlteracoes(host, this, QStringLiteral("documento novo do banco"), [this] {
        accept();
        return false;
    });
}

QStringList NovoNoBanco::preenchido() const
{
    QStringList textos{tipo->currentText()};
    for (const QLineEdit* editor : {numero, uf, comarca, cartorio, cns, data, proprietarios, descricao, arquivo_})
        textos << editor->text().trimmed();
    return textos;
}

void NovoNoBanco::accept()
{
    const EntradaDigitada digitada = entradaDoFormulario(formulario(), QDate::currentDate());
    if (!digitada.recusa.vazia()) {
        estado->setText(erroHtml(digitada.recusa.motivo));
        crescerParaOTexto(this); // a reason of two lines takes the room it needs
        const std::pair<const char*, QLineEdit*> campos[] = {
            {"numero", numero}, {"uf", uf}, {"cns", cns}, {"data", data}, {"arquivo", arquivo_}};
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
    f.tipo = TipoDoc(tipo->currentData().toInt());
    f.numero = numero->text();
    f.uf = uf->text();
    f.comarca = comarca->text();
    f.cartorio = cartorio->text();
    f.cns = cns->text();
    f.data = data->text();
    f.proprietarios = proprietarios->text();
    f.descricao = descricao->text();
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
    void informar(const QString& texto) { estado->setText(texto.toHtmlEscaped()); }
    void falhar(const QString& texto) { estado->setText(erroHtml(texto)); }

    QuarvelHost* host;
    ModeloDoBanco* modelo = new ModeloDoBanco(this);
    QLineEdit* filtro = campo("zelBancoFiltro");
    QTreeView* arvore = new VistaDoBanco(modelo);
    QTableWidget* detalhe = new QTableWidget;
    QLabel* estado = new QLabel;
    QPushButton* botaoAdicionar = botao(QStringLiteral("Adicionar..."), "zelBancoAdicionar");
};

BancoJanela::BancoJanela(QuarvelHost* host) : QDialog(host->janelaPrincipal()), host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelBancoDialog"));
    setWindowTitle(QStringLiteral("Banco de Documentos — Quarvel Zelvar"));
    setMinimumSize(980, 600);

    filtro->setPlaceholderText(QStringLiteral("procurar número, nome, comarca..."));
    auto* procurar = new QHBoxLayout;
    procurar->addWidget(new QLabel(QStringLiteral("Procurar:")));
    procurar->addWidget(filtro, 1);

    arvore->setObjectName(QStringLiteral("zelBancoArvore"));
    arvore->setUniformRowHeights(true); // one line each: thousands of rows laid out at once
    // The date and the description as wide as they are; the document's path
    // (state › county › office › number) takes the rest, elided when long,
    // so the description never shrinks to its first letters.
    arvore->header()->setStretchLastSection(false);
    arvore->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    arvore->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    arvore->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // A long office name keeps its start and its town; the whole of it is
    // the group's tool tip (ModeloDoBanco::data).
    arvore->setTextElideMode(Qt::ElideMiddle);
    detalhe->setObjectName(QStringLiteral("zelBancoDetalhe"));
    prepararTabela(detalhe, {QStringLiteral("Dado"), QStringLiteral("Valor")});
    detalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree takes the room the window gets, so an office's name reads
    // whole; the details of a version, empty until one is chosen, keep
    // their own width.
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(arvore);
    divisor->addWidget(detalhe);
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

    connect(arvore->selectionModel(), &QItemSelectionModel::currentChanged, this, &BancoJanela::mostrarDetalhes);
    connect(filtro, &QLineEdit::textChanged, this, [this] { preencher(); });
    preencher();
}

QLayout* BancoJanela::montarBotoes()
{
    QPushButton* abrir = botao(QStringLiteral("Abrir arquivo"), "zelBancoAbrir");
    QPushButton* remover = botao(QStringLiteral("Remover"), "zelBancoRemover");
    QPushButton* fechar = botao(QStringLiteral("Fechar"), "zelBancoFechar");
    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    estado->setObjectName(QStringLiteral("zelBancoEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(botaoAdicionar);
    linha->addWidget(abrir);
    linha->addWidget(remover);
    linha->addWidget(estado, 1);
    linha->addWidget(fechar);
    connect(botaoAdicionar, &QPushButton::clicked, this, &BancoJanela::adicionar);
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
        modelo->preencher(filtroDoBanco(filtro->text()), QDate::currentDate(), config().validadeMatriculaDias);
    arvore->setCurrentIndex({});
    arvore->clearSelection();
    arvore->scrollToTop();
    detalhe->setRowCount(0);
    const QString contagem = QStringLiteral("%1 documento(s)").arg(versoes);
    informar(contagem);
    return contagem;
}

std::optional<EntradaBanco> BancoJanela::selecionada() const
{
    const QString id = arvore->currentIndex().siblingAtColumn(0).data(Qt::UserRole).toString();
    if (id.isEmpty())
        return std::nullopt;
    for (const EntradaBanco& e : banco())
        if (e.id == id)
            return e;
    return std::nullopt;
}

void BancoJanela::mostrarDetalhes()
{
    detalhe->setRowCount(0);
    const std::optional<EntradaBanco> entrada = selecionada();
    if (!entrada)
        return;
    const auto linhas = detalhesDaEntrada(*entrada);
    detalhe->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        detalhe->setItem(r, 0, fixo(linhas[size_t(r)].first));
        detalhe->setItem(r, 1, fixo(linhas[size_t(r)].second));
    }
    detalhe->resizeColumnToContents(0);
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
    host->abrirArquivo(caminho);
}

void BancoJanela::remover()
{
    const std::optional<EntradaBanco> entrada = selecionada();
    if (!entrada
        || !host->perguntarSimNao(this, QStringLiteral("Remover do banco"),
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
    NovoNoBanco dialogo(host, this);
    if (host->executarDialogo(&dialogo) != 1)
        return;
    const EntradaBanco& entrada = dialogo.entrada();
    const std::vector<EntradaBanco> anteriores = versoes(entrada.cns, entrada.numero, entrada.tipo);
    // The copy runs off the host's thread; one at a time from this window.
    botaoAdicionar->setEnabled(false);
    if (!dialogo.arquivo().isEmpty())
        informar(QStringLiteral("Copiando %1 para o banco...").arg(QDir::toNativeSeparators(dialogo.arquivo())));
    adicionarAoBanco(entrada, dialogo.arquivo(), this, [this, anteriores](const QString& id, const QString& erro) {
        botaoAdicionar->setEnabled(true);
        preencher();
        if (id.isEmpty())
            falhar(erro);
        else
            informar(erro.isEmpty() ? textoDoAdicionado(anteriores)
                                    : textoDoAdicionado(anteriores) + QLatin1Char(' ') + erro);
    });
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
