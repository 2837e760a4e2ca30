/*
 * Runs the budget editor window: it fills the form from its own copy of the budget, reads the form
 * back, prices it and stores it. carregar moves the budget into the widgets once, and coletar
 * moves the widgets back before each pricing, save and check for changes. Edits call mudou, which
 * queues one recalcular; that collects, calculates and writes the results into every tab. The flag
 * pronto holds all of this back until the form is filled, and guardado, the budget's JSON as last
 * stored, decides whether closing must ask. The openers at the end create the window and hand it
 * to the host.
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/Edicao.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

// The order matters: the tabs and labels must exist before carregar fills them, and pronto must be
// set before recalcular, which otherwise returns at once.
OrcamentoJanela::OrcamentoJanela(QuarvelHost* host, const Orcamento& o)
    : QDialog(host ? host->janelaPrincipal() : nullptr),
      host(host),
      orcamento(o),
      tipoProprio(o.tipo),
      perfilProprio(o.perfil)
{
    // The window is created with new and nothing here keeps a pointer to it, so closing it is what
    // frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelOrcamentoDialog"));
    setWindowTitle(QStringLiteral("Orçamento — Quarvel Zelvar"));
    setMinimumSize(940, 660);
    auto* layout = new QVBoxLayout(this);
    if (primeiroUsoOrcamento())
        montarPrimeiroUso(layout);

    abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("zelOrcAbas"));
    layout->addWidget(abas, 1);
    // Tabs are appended, so these calls follow the numbers in the tab titles.
    montarCliente();
    montarDivisas();
    montarDificuldade();
    montarEquipe();
    montarPreco();
    montarProposta();

    rotuloResumo = new QLabel;
    rotuloResumo->setObjectName(QStringLiteral("zelOrcResumo"));
    rotuloResumo->setTextFormat(Qt::RichText);
    layout->addWidget(rotuloResumo);
    auto* rodape = new QHBoxLayout;
    rotuloEstado = new QLabel;
    rotuloEstado->setObjectName(QStringLiteral("zelOrcEstado"));
    rotuloEstado->setWordWrap(true);
    rotuloEstado->setTextFormat(Qt::RichText);
    rodape->addWidget(rotuloEstado, 1);
    auto* botaoSalvar = botao(QStringLiteral("Salvar"), QStringLiteral("zelOrcSalvar"));
    rodape->addWidget(botaoSalvar);
    auto* botaoFechar = botao(QStringLiteral("Fechar"));
    rodape->addWidget(botaoFechar);
    layout->addLayout(rodape);
    connect(botaoSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    // QDialog's close event calls reject, so this button meets the same question as Escape.
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::close);

    carregar();
    pronto = true;
    recalcular();
    // Taken after recalcular has collected the form, so that what coletar normalizes does not look
    // like an edit: a state opened as "pr" is already "PR" here.
    guardado = orcamento.paraJson();
    // Passing this as context ends the connection when the window is destroyed.
    connect(&avisoDasListas(), &AvisoDasListas::perfisGravados, this,
            [this](const std::vector<TrocaDePerfil>& trocas) { seguirPerfis(trocas); });
}

OrcamentoJanela::~OrcamentoJanela() = default;

void OrcamentoJanela::montarPrimeiroUso(QVBoxLayout* layout)
{
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("zelOrcPrimeiroUso"));
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    auto* texto = new QLabel(QStringLiteral("Primeiro orçamento: configure o escritório e confira o perfil de região "
                                            "(diárias, combustível, tempos de campo)."));
    texto->setWordWrap(true);
    linha->addWidget(texto, 1);
    auto* escritorio = botao(QStringLiteral("Escritório..."));
    auto* perfis = botao(QStringLiteral("Perfis de região..."));
    linha->addWidget(escritorio);
    linha->addWidget(perfis);
    connect(escritorio, &QPushButton::clicked, this, [this] { abrirEscritorio(host); });
    connect(perfis, &QPushButton::clicked, this, [this] { abrirPerfisRegiao(host); });
    layout->addWidget(faixa);
}

// Matching respects case, so "Rural" does not select "rural" but adds a second item. Selecting may
// fire the selector's change signal.
void selecionarNome(QComboBox* escolha, const QString& nome)
{
    int i = escolha->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        escolha->addItem(nome);
        i = escolha->count() - 1;
    }
    escolha->setCurrentIndex(i);
}

// Meant for one call, from the constructor with pronto false: half-filled widgets must not be
// collected over the budget, and adicionarLinha adds to the rows already there.
void OrcamentoJanela::carregar()
{
    const Orcamento& o = orcamento;
    campoCliente->setText(o.cliente);
    campoTelefone->setText(o.telefone);
    campoImovel->setText(o.imovel);
    campoMunicipio->setText(o.municipio);
    campoUf->setText(o.uf);
    selecionarNome(escolhaTipo, o.tipo.nome);
    selecionarNome(escolhaPerfil, o.perfil.nome);
    valorDistancia->setValue(o.distanciaKm);
    valorArea->setValue(o.areaHa);
    valorProprietarios->setValue(o.proprietariosAprox);
    valorConfrontantes->setValue(o.confrontantesAprox);
    textoObservacoesAnalise->setPlainText(o.observacoesAnalise);
    // The loop runs over a copy, so it stays valid even if the budget's own list changes while
    // rows are added.
    const std::vector<Trecho> trechos = o.trechos;
    for (const Trecho& t : trechos)
        adicionarLinha(t);
    for (int i = 0; i < kCriterios; ++i)
        valoresCriterios[size_t(i)]->setValue(o.criterios[size_t(i)]);
    carregarEquipe();
    valorFatorCliente->setValue(o.fatorCliente);
    valorPrecoCombinado->setValue(o.precoCombinado);
    campoNumero->setText(o.numero);
    campoData->setDate(o.data);
    valorValidade->setValue(o.validadeDias);
    mostrarTextosDaProposta();
}

// Set as plain text, so characters that look like markup stay as typed.
void OrcamentoJanela::mostrarTextosDaProposta()
{
    textoObjeto->setPlainText(orcamento.objeto);
    textoEscopo->setPlainText(orcamento.escopo);
    textoPrazo->setPlainText(orcamento.prazo);
    textoPagamento->setPlainText(orcamento.pagamento);
    textoNaoIncluso->setPlainText(orcamento.naoIncluso);
    textoObservacoes->setPlainText(orcamento.observacoes);
}

namespace {

QString texto(const QLineEdit* campo)
{
    return campo->text().trimmed();
}

// Only the ends are trimmed; line breaks inside the text stay.
QString texto(const QPlainTextEdit* campo)
{
    return campo->toPlainText().trimmed();
}

// Null when the cell has no widget or one of another class; coletar then uses a default.
template <typename T> T* widgetNaCelula(const QTableWidget* tabela, int linha, int coluna)
{
    return qobject_cast<T*>(tabela->cellWidget(linha, coluna));
}

} // namespace

// Reads the form into the budget, the reverse of carregar. The service type, the cost lines and
// the profile apart from its three price values are not read here: they keep what the budget
// already holds.
void OrcamentoJanela::coletar()
{
    Orcamento& o = orcamento;
    o.cliente = texto(campoCliente);
    o.telefone = texto(campoTelefone);
    o.imovel = texto(campoImovel);
    o.municipio = texto(campoMunicipio);
    o.uf = texto(campoUf).toUpper();
    o.distanciaKm = valorDistancia->value();
    o.areaHa = valorArea->value();
    o.proprietariosAprox = valorProprietarios->value();
    o.confrontantesAprox = valorConfrontantes->value();
    o.observacoesAnalise = texto(textoObservacoesAnalise);

    // The sections are rebuilt from the rows, so whatever a section must keep has to be in its row
    // or in the lists that run parallel to the rows.
    o.trechos.clear();
    for (int r = 0; r < tabelaTrechos->rowCount(); ++r) {
        Trecho t;
        const auto* tipo = widgetNaCelula<QComboBox>(tabelaTrechos, r, 0);
        const auto* comprimento = widgetNaCelula<QDoubleSpinBox>(tabelaTrechos, r, 1);
        const auto* marcos = widgetNaCelula<QSpinBox>(tabelaTrechos, r, 2);
        const auto* vizinho = widgetNaCelula<QComboBox>(tabelaTrechos, r, 3);
        // The selector's index is cast straight to the enum, so its items must stand in the enum's
        // order; the neighbour selector below works the same way.
        t.tipo = tipo ? TipoTrecho(tipo->currentIndex()) : TipoTrecho::Cerca;
        t.comprimento = comprimento ? comprimento->value() : 0;
        t.marcos = marcos ? marcos->value() : 0;
        t.vizinho = vizinho ? TipoVizinho(vizinho->currentIndex()) : TipoVizinho::NaoCertificado;
        const QTableWidgetItem* nome = tabelaTrechos->item(r, 4);
        t.nomeVizinho = nome ? nome->text().trimmed() : QString();
        t.confianca = marcado(tabelaTrechos, r, 5);
        // Origin and geometry are taken together, and only if both lists reach this row; otherwise
        // the section goes without them.
        if (size_t(r) < geometriasDosTrechos.size() && r < origensDosTrechos.size()) {
            t.origem = origensDosTrechos.at(r);
            t.geometria = geometriasDosTrechos[size_t(r)];
        }
        if (size_t(r) < vizinhosDosTrechos.size())
            t.vizinhosDoDesenho = vizinhosDosTrechos[size_t(r)];
        o.trechos.push_back(t);
    }

    for (int i = 0; i < kCriterios; ++i)
        o.criterios[size_t(i)] = valoresCriterios[size_t(i)]->value();
    // An empty selector has index -1, which equals count() - 1, so the count is tested first. With
    // a named team selected, composicao keeps the value it had.
    if (escolhaComposicao->count() > 0 && escolhaComposicao->currentIndex() == escolhaComposicao->count() - 1)
        o.composicao = QStringLiteral("Personalizada");
    o.fatorTempo = valorFatorTempo->value();
    o.equipe.clear();
    for (int r = 0; r < tabelaEquipe->rowCount(); ++r) {
        const QString funcao = txtItem(tabelaEquipe, r);
        // A row without a function name is left out of the budget's team, though it stays in the
        // table.
        if (funcao.isEmpty())
            continue;
        o.equipe.push_back(
            {funcao, numItem(tabelaEquipe, r, 1), numItem(tabelaEquipe, r, 2), marcado(tabelaEquipe, r, 3)});
    }

    // These go into the budget's own copy of the profile, not into the stored region.
    o.perfil.impostosPct = valorImpostos->value();
    o.perfil.lucroPct = valorLucro->value();
    o.perfil.fatorMercado = valorMercado->value();
    o.fatorCliente = valorFatorCliente->value();
    o.precoCombinado = valorPrecoCombinado->value();

    o.numero = texto(campoNumero);
    o.data = campoData->date();
    o.validadeDias = valorValidade->value();
    o.objeto = texto(textoObjeto);
    o.escopo = texto(textoEscopo);
    o.prazo = texto(textoPrazo);
    o.pagamento = texto(textoPagamento);
    o.naoIncluso = texto(textoNaoIncluso);
    o.observacoes = texto(textoObservacoes);
}

// Several changes in one pass of the event loop (one keystroke firing
// several signals, a handler setting several fields) price the budget once,
// after every handler has run: the recalculation collects every widget.
void OrcamentoJanela::mudou()
{
    if (!pronto || recalculoPendente)
        return;
    recalculoPendente = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before pricing, so that a change signalled during the recalculation can queue
        // another one. The timer is tied to this and does not fire after the window is gone.
        recalculoPendente = false;
        recalcular();
    });
}

// Prices at once, where mudou waits. coletar comes first because calcular sees only the budget,
// and the texts need both the budget and its result.
void OrcamentoJanela::recalcular()
{
    if (!pronto)
        return;
    coletar();
    const Resultado r = calcular(orcamento);
    const TextosDoOrcamento t = textosDoOrcamento(orcamento, r);
    rotuloFatorDificuldade->setText(t.fatorDificuldade);
    rotuloTempo->setText(t.tempo);
    preencherCustos(r);
    rotuloPrecoSugerido->setText(t.precoSugerido);
    rotuloLucro->setText(t.lucro);
    rotuloIncra->setText(t.incra);
    rotuloTotalTrechos->setText(t.totalTrechos);
    // Sections without length are named before the price they would change.
    const QString semComprimento = recusaDosTrechos(orcamento).motivo;
    rotuloResumo->setText(semComprimento.isEmpty() ? t.resumo
                                                   : erroHtml(semComprimento) + QStringLiteral(" · ") + t.resumo);
}

// Checks the budget as it stands, so the caller must have collected the form.
bool OrcamentoJanela::conferido()
{
    const Recusa recusa = recusaDoOrcamento(orcamento);
    if (recusa.vazia())
        return true;
    // The keys are the member names a refusal carries, each matched to the field that gets the
    // cursor.
    mostrarRecusa(rotuloEstado, recusa,
                  {{QStringLiteral("cliente"), campoCliente},
                   {QStringLiteral("telefone"), campoTelefone},
                   {QStringLiteral("uf"), campoUf}});
    return false;
}

bool OrcamentoJanela::gravar()
{
    if (!conferido())
        return false;
    // Done before the write, so that whatever it changes in the budget reaches both the store and
    // guardado.
    manterReaisDoGuardado(orcamento, orcamentos());
    QString erro;
    if (gravarOrcamento(orcamento, &erro)) {
        // Updated only after a successful write; after a failure the changes still count as
        // pending and closing asks again.
        guardado = orcamento.paraJson();
        return true;
    }
    // The store may fail without a message; the text then names the base folder.
    rotuloEstado->setText(erroHtml(
        erro.isEmpty() ? QStringLiteral("Não foi possível salvar em %1.").arg(QDir::toNativeSeparators(pastaBase()))
                       : erro));
    return false;
}

// On failure the message gravar left in the status line stays, since the success text is set only
// afterwards.
bool OrcamentoJanela::salvar()
{
    coletar();
    if (!gravar())
        return false;
    estado(QStringLiteral("Orçamento salvo."));
    return true;
}

// Compares content, not editing history: a value changed and then typed back counts as no change.
// It collects first, so it also updates the budget.
bool OrcamentoJanela::temAlteracoes()
{
    coletar();
    return orcamento.paraJson() != guardado;
}

bool OrcamentoJanela::podeDeixar()
{
    if (!temAlteracoes())
        return true;
    const QString oQue = orcamento.cliente.isEmpty() ? QStringLiteral("orçamento novo")
                                                     : QStringLiteral("orçamento de %1").arg(orcamento.cliente);
    // Saving is passed as a callback whose result tells whether the budget was really stored.
    return podeDeixarAlteracoes(host, this, oQue, [this] { return salvar(); });
}

// Returning without the base call keeps the window open with everything typed.
void OrcamentoJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

void OrcamentoJanela::estado(const QString& texto)
{
    rotuloEstado->setText(texto.toHtmlEscaped());
}

// Returns null once the notice is shown, so callers must test the result before using it.
QuarvelDesenho* OrcamentoJanela::desenhoOuAviso()
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        rotuloEstado->setText(
            erroHtml(QStringLiteral("Abra ou crie um desenho para usar o mapa (Arquivo › Novo ou Abrir).")));
    return desenho;
}

// With no stored region or service type, a default-constructed one stands in; with no open
// drawing, the property block is empty and no people are added. Nothing is stored here.
void abrirNovoOrcamento(QuarvelHost* host)
{
    const std::vector<PerfilRegiao> listaPerfis = perfis();
    const std::vector<TipoServico> listaTipos = tiposServico();
    QuarvelDesenho* desenho = host->desenhoAtual();
    Orcamento o = orcamentoNovo(listaPerfis.empty() ? PerfilRegiao() : listaPerfis.front(),
                                listaTipos.empty() ? TipoServico() : listaTipos.front(),
                                desenho ? desenho->lerBlocoDeIdentificacao() : QJsonObject());
    if (desenho)
        pessoasDoDesenho(o, desenho->lerProprietarios(), desenho->lerConfrontantes());
    abrirOrcamento(host, o);
}

// The constructor copies the budget, so the reference need only last for this call;
// abrirNovoOrcamento passes a local variable.
void abrirOrcamento(QuarvelHost* host, const Orcamento& orcamento)
{
    auto* janela = new OrcamentoJanela(host, orcamento);
    aprontarJanela(janela, {1040, 740});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
