#include "record_windows/CadastroJanela.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "record_windows/CadastroJanelaInterno.h"
#include "service/ZelvarUi.h"
#include "shell/PluginTema.h"
#include "storage/Armazem.h"

namespace Zelvar {

namespace {

constexpr char kEstiloSalvar[] = "QPushButton{background:#1f7a3f;color:#fff;border:1px solid "
                                 "#2ea35a;border-radius:3px;padding:5px 12px;font-weight:600;}";

// The people tab's "Projetos" column, the one count among texts.
constexpr int kColunaProjetos = 4;

QPushButton* botao(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// The spouse choice. A registry of thousands of people fills it as one
// model, and its width does not depend on the longest name.
QComboBox* escolhaDeConjuge(const std::vector<OpcaoDeConjuge>& opcoes)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("zelCadConjuge"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    auto* modelo = new QStandardItemModel(combo);
    QList<QStandardItem*> itens;
    itens.reserve(qsizetype(opcoes.size()));
    for (const OpcaoDeConjuge& o : opcoes) {
        auto* item = new QStandardItem(o.texto);
        item->setData(o.id, Qt::UserRole);
        itens << item;
    }
    modelo->appendColumn(itens);
    combo->setModel(modelo);
    return combo;
}

} // namespace

CadastroJanela::CadastroJanela(QuarvelHost* host) : QDialog(host->janelaPrincipal()), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelCadastroDialog"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas e Imóveis — Quarvel Zelvar"));
    setMinimumSize(1040, 640);

    busca_ = new QLineEdit;
    busca_->setObjectName(QStringLiteral("zelCadBusca"));
    busca_->setClearButtonEnabled(true);
    busca_->setPlaceholderText(QStringLiteral("nome, CPF, matrícula, denominação ou município"));
    auto* procurar = new QHBoxLayout;
    procurar->addWidget(new QLabel(QStringLiteral("Procurar:")));
    procurar->addWidget(busca_, 1);

    abas_ = new QTabBar;
    abas_->setObjectName(QStringLiteral("zelCadAbas"));
    for (int i = 0; i < 3; ++i)
        abas_->addTab(QString());

    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(montarLista());
    divisor->addWidget(montarFormulario());
    divisor->setSizes({600, 420});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        nota(QStringLiteral("Pessoas e imóveis já conferidos nos seus serviços (lidos com IA ou digitados). Busque "
                            "aqui ou no Zelvar + de cada janela: usar do cadastro não gasta QuarvelTokens. Fica só "
                            "neste computador; use Exportar antes de formatar.")));
    layout->addLayout(procurar);
    layout->addWidget(abas_);
    layout->addWidget(divisor, 1);
    layout->addLayout(montarBotoes());

    // A search changes neither the registry nor the entry shown: the form,
    // and whatever the user typed in it, stays as it is.
    connect(busca_, &QLineEdit::textChanged, this, [this] { atualizarLista(false); });
    connect(abas_, &QTabBar::currentChanged, this, &CadastroJanela::aoTrocarAba);
    connect(tabela_, &QTableWidget::itemSelectionChanged, this, &CadastroJanela::aoSelecionar);

    usar(cadastro());
    atualizarLista();
}

QWidget* CadastroJanela::montarLista()
{
    tabela_ = new QTableWidget;
    tabela_->setObjectName(QStringLiteral("zelCadTabela"));
    tabela_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tabela_;
}

QWidget* CadastroJanela::montarFormulario()
{
    auto* campos = new QWidget;
    formulario_ = new QFormLayout(campos);
    info_ = new QLabel;
    info_->setObjectName(QStringLiteral("zelCadInfo"));
    info_->setTextFormat(Qt::RichText);
    info_->setWordWrap(true);
    auto* painel = new QWidget;
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(campos);
    coluna->addWidget(info_);
    coluna->addStretch();
    return painel;
}

QLayout* CadastroJanela::montarBotoes()
{
    QPushButton* novo = botao(QStringLiteral("Novo"), "zelCadNovo");
    QPushButton* salvar = botao(QStringLiteral("Salvar"), "zelCadSalvar");
    salvar->setStyleSheet(QString::fromLatin1(kEstiloSalvar));
    excluir_ = botao(QStringLiteral("Excluir (LGPD)"), "zelCadExcluir");
    juntar_ = botao(QStringLiteral("Juntar duplicados"), "zelCadJuntar");
    QPushButton* desenho = botao(QStringLiteral("Trazer do desenho aberto"), "zelCadDoDesenho");
    QPushButton* exportar = botao(QStringLiteral("Exportar..."), "zelCadExportar");
    QPushButton* importar = botao(QStringLiteral("Importar..."), "zelCadImportar");
    QPushButton* fechar = botao(QStringLiteral("Fechar"), "zelCadFechar");
    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    estado_ = new QLabel;
    estado_->setObjectName(QStringLiteral("zelCadEstado"));
    estado_->setTextFormat(Qt::RichText);
    estado_->setWordWrap(true);

    auto* linha = new QHBoxLayout;
    for (QPushButton* b : {novo, salvar, excluir_, juntar_, desenho, exportar, importar})
        linha->addWidget(b);
    linha->addWidget(estado_, 1);
    linha->addWidget(fechar);

    connect(novo, &QPushButton::clicked, this, &CadastroJanela::novo);
    connect(salvar, &QPushButton::clicked, this, &CadastroJanela::salvar);
    connect(excluir_, &QPushButton::clicked, this, &CadastroJanela::excluir);
    connect(juntar_, &QPushButton::clicked, this, &CadastroJanela::juntar);
    connect(desenho, &QPushButton::clicked, this, &CadastroJanela::trazerDoDesenhoAberto);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    return linha;
}

int CadastroJanela::aba() const
{
    return abas_->currentIndex();
}

void CadastroJanela::usar(Cadastro novo)
{
    const bool outrasPessoas = novo.pessoas != cadastro_.pessoas;
    cadastro_ = std::move(novo);
    if (outrasPessoas)
        pares_ = duplicados(cadastro_);
}

void CadastroJanela::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        relerAoAtivar();
}

void CadastroJanela::relerAoAtivar()
{
    Cadastro novo = cadastro();
    if (novo.pessoas == cadastro_.pessoas && novo.imoveis == cadastro_.imoveis)
        return;
    usar(std::move(novo));
    atualizarLista(!digitado_);
}

void CadastroJanela::atualizarLista(bool comDetalhes)
{
    const QStringList textos = textosDasAbas(cadastro_, pares_);
    {
        const QSignalBlocker quieto(abas_);
        for (int i = 0; i < textos.size(); ++i)
            abas_->setTabText(i, textos[i]);
    }
    preencherTabela();
    juntar_->setEnabled(aba() == AbaDuplicados && tabela_->rowCount() > 0);
    excluir_->setEnabled(aba() != AbaDuplicados);
    if (comDetalhes)
        atualizarDetalhes();
}

void CadastroJanela::preencherTabela()
{
    const QSignalBlocker quieto(tabela_);
    const int aba = this->aba();
    const std::vector<LinhaCadastro> linhas = linhasDaAba(cadastro_, aba, busca_->text(), pares_, QDate::currentDate());
    tabela_->setUpdatesEnabled(false);
    tabela_->clearContents();
    tabela_->setRowCount(0);
    prepararTabela(tabela_, colunasDaAba(aba));
    tabela_->setRowCount(int(linhas.size()));
    const QBrush amarelo(corFundo(Cor::Amarelo));
    int linhaAtual = -1;
    for (int r = 0; r < int(linhas.size()); ++r) {
        const LinhaCadastro& l = linhas[size_t(r)];
        for (int c = 0; c < l.celulas.size(); ++c)
            tabela_->setItem(r, c, fixo(l.celulas[c], aba == AbaPessoas && c == kColunaProjetos));
        QTableWidgetItem* primeiro = tabela_->item(r, 0);
        primeiro->setData(Qt::UserRole, l.id);
        if (aba == AbaDuplicados)
            primeiro->setData(Qt::UserRole + 1, l.segundo);
        if (l.amarelo)
            tabela_->item(r, int(l.celulas.size()) - 1)->setBackground(amarelo);
        if (linhaAtual < 0 && !atual_.isEmpty() && l.id == atual_)
            linhaAtual = r;
    }
    if (linhaAtual >= 0)
        tabela_->setCurrentCell(linhaAtual, 0);
    tabela_->resizeColumnsToContents();
    tabela_->setUpdatesEnabled(true);
}

void CadastroJanela::atualizarDetalhes()
{
    digitado_ = false;
    while (formulario_->rowCount() > 0)
        formulario_->removeRow(0);
    campos_.clear();
    conjuge_ = nullptr;
    const bool deImoveis = aba() == AbaImoveis;
    for (const CampoDaTela& campo : deImoveis ? kCamposImovelTela : kCamposPessoaTela) {
        auto* editor = new QLineEdit;
        editor->setObjectName(QStringLiteral("zelCadCampo_") + campo.chave);
        connect(editor, &QLineEdit::textEdited, this, [this] { digitado_ = true; });
        formulario_->addRow(campo.rotulo + QLatin1Char(':'), editor);
        campos_.insert(campo.chave, editor);
    }
    if (!deImoveis) {
        conjuge_ = escolhaDeConjuge(opcoesDeConjuge(cadastro_, atual_));
        connect(conjuge_, &QComboBox::activated, this, [this] { digitado_ = true; });
        formulario_->addRow(QStringLiteral("Cônjuge:"), conjuge_);
    }
    info_->clear();
    if (atual_.isEmpty())
        return;
    if (const PessoaCad* p = deImoveis ? nullptr : cadastro_.pessoa(atual_))
        mostrarPessoa(*p);
    else if (const ImovelCad* i = deImoveis ? cadastro_.imovel(atual_) : nullptr)
        mostrarImovel(*i);
}

void CadastroJanela::mostrarPessoa(const PessoaCad& pessoa)
{
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        it.value()->setText(pessoa.dados.value(it.key()));
    conjuge_->setCurrentIndex(std::max(0, conjuge_->findData(pessoa.conjuge)));
    info_->setText(infoDaPessoa(pessoa, QDate::currentDate(), PluginTema::alerta()));
}

void CadastroJanela::mostrarImovel(const ImovelCad& imovel)
{
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        it.value()->setText(imovel.dados.value(it.key()));
    info_->setText(
        infoDoImovel(cadastro_, imovel, QDate::currentDate(), config().validadeMatriculaDias, PluginTema::alerta()));
}

void CadastroJanela::aoTrocarAba()
{
    atual_.clear();
    atualizarLista();
}

void CadastroJanela::aoSelecionar()
{
    const int linha = tabela_->currentRow();
    const QTableWidgetItem* item = linha >= 0 ? tabela_->item(linha, 0) : nullptr;
    if (!item)
        return;
    atual_ = item->data(Qt::UserRole).toString();
    atualizarDetalhes();
}

void CadastroJanela::informar(const QString& texto)
{
    estado_->setText(texto.toHtmlEscaped());
}

void CadastroJanela::falhar(const QString& texto)
{
    estado_->setText(erroHtml(texto));
}

void abrirCadastro(QuarvelHost* host)
{
    if (!host)
        return;
    host->mostrarJanela(new CadastroJanela(host));
}

} // namespace Zelvar
