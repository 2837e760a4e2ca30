#include "record_windows/CadastroJanela.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

#include "QuarvelHost.h"
#include "record_windows/CadastroJanelaInterno.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/CadastroIndice.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

constexpr char kEstiloSalvar[] = "QPushButton{background:#1f7a3f;color:#fff;border:1px solid "
                                 "#2ea35a;border-radius:3px;padding:5px 12px;font-weight:600;}";

// The people tab's "Projetos" column, the one count among texts.
constexpr int kColunaProjetos = 4;

// The spouse choice: every person of the registry but the one shown, over
// the options made once per read of the file, so that picking a person in a
// registry of hundreds of thousands makes no item per person.
class ModeloDeConjuges : public QAbstractListModel
{
public:
    ModeloDeConjuges(std::shared_ptr<const std::vector<OpcaoDeConjuge>> opcoes, int oculta, QObject* dono)
        : QAbstractListModel(dono), opcoes(std::move(opcoes)), oculta(oculta)
    {
    }
    int rowCount(const QModelIndex& pai) const override
    {
        return pai.isValid() ? 0 : int(opcoes->size()) - (oculta >= 0 ? 1 : 0);
    }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount({}))
            return {};
        const OpcaoDeConjuge& o = (*opcoes)[size_t(linhaDasOpcoes(indice.row()))];
        if (papel == Qt::DisplayRole)
            return o.texto;
        return papel == Qt::UserRole ? QVariant(o.id) : QVariant();
    }
    // The row that shows the option at posicao (never the hidden one).
    int linhaDaOpcao(int posicao) const { return oculta >= 0 && posicao > oculta ? posicao - 1 : posicao; }

private:
    int linhaDasOpcoes(int linha) const { return oculta >= 0 && linha >= oculta ? linha + 1 : linha; }

    std::shared_ptr<const std::vector<OpcaoDeConjuge>> opcoes;
    int oculta;
};

// The spouse row of the form, without its people yet: joining the window
// restyles it, and a list that already held everyone would be laid out
// person by person then.
QComboBox* escolhaDeConjuge(QFormLayout* formulario)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("zelCadConjuge"));
    // Its width does not depend on the longest name.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    // One line of text per person: the list that drops down places everyone
    // by the first one's height instead of measuring each.
    if (auto* lista = qobject_cast<QListView*>(combo->view()))
        lista->setUniformItemSizes(true);
    formulario->addRow(QStringLiteral("Cônjuge:"), combo);
    return combo;
}

// Everyone but the person picked, at its spouse: a model over the shared
// options, which takes the place (and the life) of the one before it.
void mostrarConjuges(QComboBox* combo, const std::shared_ptr<const std::vector<OpcaoDeConjuge>>& opcoes,
                     const PessoaEscolhida& escolhida)
{
    auto* modelo = new ModeloDeConjuges(opcoes, escolhida.propria, combo);
    combo->setModel(modelo);
    combo->setCurrentIndex(modelo->linhaDaOpcao(escolhida.conjuge));
}

} // namespace

CadastroJanela::CadastroJanela(QuarvelHost* host) : QDialog(host->janelaPrincipal()), host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelCadastroDialog"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas e Imóveis — Quarvel Zelvar"));
    setMinimumSize(1040, 640);

    busca = new QLineEdit;
    busca->setObjectName(QStringLiteral("zelCadBusca"));
    busca->setClearButtonEnabled(true);
    busca->setPlaceholderText(QStringLiteral("nome, CPF, matrícula, denominação ou município"));
    auto* procurar = new QHBoxLayout;
    procurar->addWidget(new QLabel(QStringLiteral("Procurar:")));
    procurar->addWidget(busca, 1);

    abas = new QTabBar;
    abas->setObjectName(QStringLiteral("zelCadAbas"));
    for (int i = 0; i < 3; ++i)
        abas->addTab(QString());

    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->addWidget(montarLista());
    divisor->addWidget(montarFormulario());
    // The list has six columns to show, the form's fields are short: two
    // thirds to the list.
    divisor->setSizes({680, 340});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        nota(QStringLiteral("Pessoas e imóveis já conferidos nos seus serviços (lidos com IA ou digitados). Busque "
                            "aqui ou no Zelvar + de cada janela: usar do cadastro não gasta QuarvelTokens. Fica só "
                            "neste computador; use Exportar antes de formatar.")));
    layout->addLayout(procurar);
    layout->addWidget(abas);
    layout->addWidget(divisor, 1);
    layout->addLayout(montarBotoes());

    // A search changes neither the registry nor the entry shown: the form,
    // and whatever the user typed in it, stays as it is.
    connect(busca, &QLineEdit::textChanged, this, [this] { atualizarLista(false); });
    connect(abas, &QTabBar::currentChanged, this, &CadastroJanela::aoTrocarAba);
    connect(tabela->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CadastroJanela::aoSelecionar);

    lerDoArquivo();
    atualizarLista();
}

QWidget* CadastroJanela::montarLista()
{
    tabela = new QTableView;
    tabela->setObjectName(QStringLiteral("zelCadTabela"));
    lista = new ListaDoCadastro(tabela);
    tabela->setModel(lista);
    prepararVista(tabela);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths from the first rows: a list of thousands is not measured whole
    // at every keystroke.
    tabela->horizontalHeader()->setResizeContentsPrecision(200);
    return tabela;
}

QWidget* CadastroJanela::montarFormulario()
{
    auto* campos = new QWidget;
    formulario = new QFormLayout(campos);
    formulario->setContentsMargins(0, 0, 0, 0); // aligned with the information below it
    info = new QLabel;
    info->setObjectName(QStringLiteral("zelCadInfo"));
    info->setTextFormat(Qt::RichText);
    info->setWordWrap(true);
    auto* painel = new QWidget;
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(campos);
    coluna->addWidget(info);
    coluna->addStretch();
    return painel;
}

QLayout* CadastroJanela::montarBotoes()
{
    QPushButton* novo = botao(QStringLiteral("Novo"), "zelCadNovo");
    QPushButton* salvar = botao(QStringLiteral("Salvar"), "zelCadSalvar");
    salvar->setStyleSheet(QString::fromLatin1(kEstiloSalvar));
    botaoExcluir = botao(QStringLiteral("Excluir (LGPD)"), "zelCadExcluir");
    botaoJuntar = botao(QStringLiteral("Juntar duplicados"), "zelCadJuntar");
    QPushButton* desenho = botao(QStringLiteral("Trazer do desenho aberto"), "zelCadDoDesenho");
    QPushButton* exportar = botao(QStringLiteral("Exportar..."), "zelCadExportar");
    QPushButton* importar = botao(QStringLiteral("Importar..."), "zelCadImportar");
    QPushButton* fechar = botao(QStringLiteral("Fechar"), "zelCadFechar");
    // Rich text: failures come through erroHtml; every other text put here
    // is escaped first.
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelCadEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);

    // The state on a line of its own, as wide as the window: the row of
    // buttons would leave it a narrow column, and an export's or import's
    // result runs to several lines.
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : {novo, salvar, botaoExcluir, botaoJuntar, desenho, exportar, importar})
        linha->addWidget(b);
    linha->addStretch();
    linha->addWidget(fechar);
    auto* rodape = new QVBoxLayout;
    rodape->addWidget(estado);
    rodape->addLayout(linha);

    connect(novo, &QPushButton::clicked, this, &CadastroJanela::novo);
    connect(salvar, &QPushButton::clicked, this, &CadastroJanela::salvar);
    connect(botaoExcluir, &QPushButton::clicked, this, &CadastroJanela::excluir);
    connect(botaoJuntar, &QPushButton::clicked, this, &CadastroJanela::juntar);
    connect(desenho, &QPushButton::clicked, this, &CadastroJanela::trazerDoDesenhoAberto);
    connect(exportar, &QPushButton::clicked, this, &CadastroJanela::exportar);
    connect(importar, &QPushButton::clicked, this, &CadastroJanela::importar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    return rodape;
}

int CadastroJanela::aba() const
{
    return abas->currentIndex();
}

const ParesDuplicados& CadastroJanela::pares()
{
    if (!paresListados) {
        paresListados = duplicados(copia);
        quantosPares = paresListados->size();
    }
    return *paresListados;
}

void CadastroJanela::usar(Cadastro novo, const IdentidadeDeArquivo& lido)
{
    const bool outrasPessoas = novo.pessoas != copia.pessoas;
    copia = std::move(novo);
    identidadeLida = lido;
    linhasDosPares.reset();
    conjuges.reset();
    semBusca.reset();
    // A window on screen counts the pairs now and completes the new copy
    // right away; one not shown yet does both once it has been painted.
    completo = isVisible();
    if (outrasPessoas) {
        quantosPares.reset();
        paresListados.reset();
        if (completo)
            quantosPares = copia.indiceDasPessoas().quantosDuplicados();
    }
    if (completo)
        QMetaObject::invokeMethod(this, &CadastroJanela::completarDepoisDePintar, Qt::QueuedConnection);
    // Rows made as they are shown read the registry copy, which was just
    // replaced: they read the new one from now on.
    if (lista->leOCadastro())
        preencherTabela();
}

void CadastroJanela::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        relerAoAtivar();
}

void CadastroJanela::paintEvent(QPaintEvent* evento)
{
    QDialog::paintEvent(evento);
    if (completo)
        return;
    completo = true;
    // Queued: after the rest of the window is painted.
    QMetaObject::invokeMethod(this, &CadastroJanela::completarDepoisDePintar, Qt::QueuedConnection);
}

void CadastroJanela::completarDepoisDePintar()
{
    completo = true;
    if (!quantosPares) {
        quantosPares = copia.indiceDasPessoas().quantosDuplicados();
        escreverAbas();
    }
    // Made now, so that no keystroke or pick pays for them: the search's
    // columns and the people found by identifier, which the list's rows then
    // go by instead of the table made with them at the open.
    copia.indice().colunas();
    copia.indiceDasPessoas().pessoaDeId(QString());
    if (semBusca && !semBusca->porIndice()) {
        semBusca.emplace(copia, semBusca->aba(), semBusca->hoje());
        if (lista->leOCadastro())
            lista->lerPor(*semBusca);
    }
    opcoesDeConjuges();
    if (conjugesAdiados && caixaDoConjuge)
        mostrarConjuges(caixaDoConjuge, conjuges, pessoaEscolhida(copia, atual));
    conjugesAdiados = false;
}

const std::shared_ptr<const std::vector<OpcaoDeConjuge>>& CadastroJanela::opcoesDeConjuges()
{
    if (!conjuges)
        conjuges = std::make_shared<const std::vector<OpcaoDeConjuge>>(opcoesDeConjuge(copia, QString()));
    return conjuges;
}

void CadastroJanela::lerDoArquivo()
{
    const IdentidadeDeArquivo lido = identidadeDe(arquivoDoCadastro());
    usar(cadastro(), lido);
}

void CadastroJanela::relerAoAtivar()
{
    // Not while an export or import runs: the events processed between its
    // files must not change the window under it.
    if (emBackup)
        return;
    // The same file as read: nothing to read again (tens of thousands of
    // people take a second to read).
    if (identidadeLida.existe && identidadeDe(arquivoDoCadastro()) == identidadeLida)
        return;
    const IdentidadeDeArquivo lido = identidadeDe(arquivoDoCadastro());
    Cadastro novo = cadastro();
    if (novo.pessoas == copia.pessoas && novo.imoveis == copia.imoveis) {
        identidadeLida = lido;
        return;
    }
    usar(std::move(novo), lido);
    atualizarLista(!temAlteracoes());
}

void CadastroJanela::atualizarLista(bool comDetalhes)
{
    escreverAbas();
    preencherTabela();
    botaoJuntar->setEnabled(aba() == AbaDuplicados && lista->rowCount() > 0);
    botaoExcluir->setEnabled(aba() != AbaDuplicados);
    if (comDetalhes)
        atualizarDetalhes();
}

void CadastroJanela::escreverAbas()
{
    const QStringList textos = textosDasAbas(copia, quantosPares);
    const QSignalBlocker quieto(abas);
    for (int i = 0; i < textos.size(); ++i)
        abas->setTabText(i, textos[i]);
}

const LinhasSemBusca& CadastroJanela::linhasSemBusca(int aba)
{
    const QDate hoje = QDate::currentDate();
    if (!semBusca || semBusca->aba() != aba || semBusca->hoje() != hoje)
        semBusca.emplace(copia, aba, hoje, completo);
    return *semBusca;
}

void CadastroJanela::preencherTabela()
{
    const int aba = this->aba();
    preenchendo = true;
    const QString termo = busca->text();
    const int direita = aba == AbaPessoas ? kColunaProjetos : -1;
    if (aba != AbaDuplicados && listaInteira(aba, termo))
        lista->definir(colunasDaAba(aba), linhasSemBusca(aba), direita);
    else
        lista->definir(colunasDaAba(aba), linhasDaTela(aba, termo), direita);
    marcarAtual();
    // People: the name gives way, so "Projetos" and "Conferido" never hide
    // behind a scroll bar.
    colunasAoConteudo(tabela, aba == AbaPessoas ? QList<int>{0} : QList<int>());
    tabela->horizontalHeader()->setStretchLastSection(aba != AbaPessoas);
    preenchendo = false;
}

std::shared_ptr<const std::vector<LinhaCadastro>> CadastroJanela::linhasDaTela(int aba, const QString& termo)
{
    const auto feitas = [&] {
        static const ParesDuplicados kNenhum; // the other tabs list no pair
        const ParesDuplicados& pares = aba == AbaDuplicados ? this->pares() : kNenhum;
        return std::make_shared<const std::vector<LinhaCadastro>>(
            linhasDaAba(copia, aba, termo, pares, QDate::currentDate()));
    };
    if (aba != AbaDuplicados)
        return feitas();
    if (!linhasDosPares)
        linhasDosPares = feitas();
    return linhasDosPares;
}

QString CadastroJanela::idDaLinha(int linha, int papel) const
{
    return lista->index(linha, 0).data(papel).toString();
}

void CadastroJanela::atualizarDetalhes()
{
    const bool deImoveis = aba() == AbaImoveis;
    const QList<CampoDaTela>& campos = deImoveis ? kCamposImovelTela : kCamposPessoaTela;
    // A pick keeps the form of its tab and changes what it shows.
    if (&campos != camposDoFormulario)
        montarCampos(campos);
    else
        for (QLineEdit* editor : std::as_const(editores))
            editor->clear();
    const PessoaEscolhida escolhida = deImoveis ? PessoaEscolhida() : pessoaEscolhida(copia, atual);
    if (caixaDoConjuge) {
        // No one shown and the window not completed yet: "(sem cônjuge)"
        // until it is.
        static const auto kNinguem =
            std::make_shared<const std::vector<OpcaoDeConjuge>>(opcoesDeConjuge(Cadastro(), QString()));
        conjugesAdiados = !conjuges && !completo && !escolhida.pessoa;
        mostrarConjuges(caixaDoConjuge, conjugesAdiados ? kNinguem : opcoesDeConjuges(), escolhida);
    }
    info->clear();
    if (escolhida.pessoa)
        mostrarPessoa(*escolhida.pessoa);
    else if (const ImovelCad* i = deImoveis && !atual.isEmpty() ? copia.imovel(atual) : nullptr)
        mostrarImovel(*i);
    mostrados = valoresDoFormulario();
    conjugeMostrado = conjugeDoFormulario();
}

void CadastroJanela::montarCampos(const QList<CampoDaTela>& campos)
{
    while (formulario->rowCount() > 0)
        formulario->removeRow(0);
    editores.clear();
    caixaDoConjuge = nullptr;
    for (const CampoDaTela& campo : campos) {
        auto* editor = new QLineEdit;
        editor->setObjectName(QStringLiteral("zelCadCampo_") + campo.chave);
        formulario->addRow(campo.rotulo + QLatin1Char(':'), editor);
        editores.insert(campo.chave, editor);
    }
    if (&campos == &kCamposPessoaTela)
        caixaDoConjuge = escolhaDeConjuge(formulario);
    camposDoFormulario = &campos;
}

void CadastroJanela::mostrarPessoa(const PessoaCad& pessoa)
{
    for (auto it = editores.cbegin(); it != editores.cend(); ++it)
        it.value()->setText(pessoa.dados.value(it.key()));
    info->setText(infoDaPessoa(pessoa, QDate::currentDate(), PluginTema::alerta()));
}

void CadastroJanela::mostrarImovel(const ImovelCad& imovel)
{
    for (auto it = editores.cbegin(); it != editores.cend(); ++it)
        it.value()->setText(imovel.dados.value(it.key()));
    info->setText(
        infoDoImovel(copia, imovel, QDate::currentDate(), config().validadeMatriculaDias, PluginTema::alerta()));
}

void CadastroJanela::aoTrocarAba(int nova)
{
    // The question is asked over the tab the form belongs to: a save made
    // from it saves what that tab shows.
    if (temAlteracoes()) {
        const QSignalBlocker quieto(abas);
        abas->setCurrentIndex(abaMostrada);
        if (!podeDeixar())
            return;
        abas->setCurrentIndex(nova);
    }
    abaMostrada = nova;
    atual.clear();
    atualizarLista();
}

void CadastroJanela::aoSelecionar()
{
    const int linha = tabela->currentIndex().row();
    if (preenchendo || linha < 0)
        return;
    const QString escolhido = idDaLinha(linha);
    if (escolhido == atual)
        return;
    if (!podeDeixar()) {
        marcarAtual();
        return;
    }
    atual = escolhido;
    marcarAtual(); // a save made first refilled the list
    atualizarDetalhes();
}

void CadastroJanela::marcarAtual()
{
    const bool antes = std::exchange(preenchendo, true);
    const int linha = atual.isEmpty() ? -1 : lista->linhaDe(atual);
    if (linha >= 0)
        tabela->selectRow(linha);
    else
        tabela->selectionModel()->clear();
    preenchendo = antes;
}

bool CadastroJanela::temAlteracoes() const
{
    return valoresDoFormulario() != mostrados || conjugeDoFormulario() != conjugeMostrado;
}

bool CadastroJanela::podeDeixar()
{
    return !temAlteracoes()
           || podeDeixarAlteracoes(host, this,
                                   oQueOFormularioMostra(copia, camposDoFormulario == &kCamposImovelTela, atual),
                                   [this] { return salvar(); });
}

void CadastroJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

void CadastroJanela::informar(const QString& texto)
{
    estado->setText(texto.toHtmlEscaped());
}

void CadastroJanela::falhar(const QString& texto)
{
    estado->setText(erroHtml(texto));
}

void ListaDoCadastro::definir(const QStringList& colunas, std::shared_ptr<const std::vector<LinhaCadastro>> linhas,
                              int colunaDireita)
{
    trocar(colunas, std::move(linhas), nullptr, colunaDireita);
}

void ListaDoCadastro::definir(const QStringList& colunas, const LinhasSemBusca& linhas, int colunaDireita)
{
    trocar(colunas, std::make_shared<std::vector<LinhaCadastro>>(), &linhas, colunaDireita);
}

void ListaDoCadastro::trocar(const QStringList& colunas, std::shared_ptr<const std::vector<LinhaCadastro>> linhas,
                             const LinhasSemBusca* aoMostrar, int colunaDireita)
{
    beginResetModel();
    titulos = colunas;
    linhasDadas = std::move(linhas);
    semBusca.reset();
    if (aoMostrar)
        semBusca.emplace(*aoMostrar);
    posicoesGuardadas.fill(-1);
    colunaADireita = colunaDireita;
    amarelo = QBrush(corFundo(Cor::Amarelo));
    endResetModel();
}

const LinhaCadastro& ListaDoCadastro::linha(int r) const
{
    if (!semBusca)
        return (*linhasDadas)[size_t(r)];
    const size_t k = size_t(r) % kGuardadas;
    if (posicoesGuardadas[k] != r) {
        guardadas[k] = semBusca->linha(size_t(r));
        posicoesGuardadas[k] = r;
    }
    return guardadas[k];
}

int ListaDoCadastro::linhaDe(const QString& id) const
{
    if (semBusca)
        return int(semBusca->posicaoDe(id));
    for (size_t r = 0; r < linhasDadas->size(); ++r)
        if ((*linhasDadas)[r].id == id)
            return int(r);
    return -1;
}

int ListaDoCadastro::rowCount(const QModelIndex& pai) const
{
    if (pai.isValid())
        return 0;
    return int(semBusca ? semBusca->quantas() : linhasDadas->size());
}

int ListaDoCadastro::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(titulos.size());
}

QVariant ListaDoCadastro::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const LinhaCadastro& l = linha(indice.row());
    const int c = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return l.celulas.value(c);
    case Qt::UserRole:
        return c == 0 ? QVariant(l.id) : QVariant();
    case Qt::UserRole + 1:
        return c == 0 && !l.segundo.isEmpty() ? QVariant(l.segundo) : QVariant();
    case Qt::BackgroundRole:
        return l.amarelo && c == int(l.celulas.size()) - 1 ? QVariant(amarelo) : QVariant();
    case Qt::TextAlignmentRole:
        return c == colunaADireita ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant ListaDoCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return titulos.value(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ListaDoCadastro::flags(const QModelIndex& indice) const
{
    return indice.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void abrirCadastro(QuarvelHost* host)
{
    if (!host)
        return;
    auto* janela = new CadastroJanela(host);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
