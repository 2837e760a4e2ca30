/*
 * Turns each card record into a DesenhoDoCartao, a plain description of what its frame shows, and
 * that description into widgets. desenhoDoCartao reads the card, and mesmaForma tells whether two
 * descriptions need the same widgets, which is the condition for renovarCartao to update a frame
 * in place; montarCartao builds one from nothing. Control comes back through signals: the handlers
 * here that change a card look it up by key, change the record and ask for pedirMontagem instead
 * of editing the frame. They first check assistente.lendo and leave the record alone while a
 * request runs.
 */
#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"

// The cards panel: one frame per card with its registry search, its holder
// count and a drop box per slot. A rebuild keeps a frame while its card
// keeps its form, and makes it anew otherwise; the handlers find the card
// again by its key.
namespace Zelvar {

namespace {

// What a registry hit carries: its id, and whether it is a property.
constexpr int kId = Qt::UserRole;
constexpr int kEhImovel = Qt::UserRole + 1;
// The hit list shows at most this many rows without scrolling.
constexpr int kLinhasVisiveis = 5;

// No aoReceber is set here, unlike on the slot boxes of montarCartao. It serves both the public
// card and the locked identities.
ZonaDocumento* caixaFechada(QuarvelHost* host, const QString& chave, const QString& texto, QWidget* pai)
{
    auto* caixa = new ZonaDocumento(host, chave, pai);
    caixa->definir(texto, AparenciaDaCaixa::Fechada);
    return caixa;
}

} // namespace

// Makes no widget, but is not a pure read: completarTitulares runs on the record itself, and must
// do so before the count and the marriages are taken from it.
DesenhoDoCartao ZelvarMaisJanela::desenhoDoCartao(Cartao& cartao)
{
    DesenhoDoCartao d;
    d.chave = cartao.chave;
    d.titulo = tituloDoCartao(cartao, proprietarios);
    d.publico = cartao.publico;
    // A public card ends here with exactly one box, which montarCartao relies on when it takes
    // caixas.front().
    if (cartao.publico) {
        d.caixas.push_back({cartao.chave + QStringLiteral(":pub"),
                            QStringLiteral("Estrada, via ou órgão público: sem documentos pessoais"),
                            AparenciaDaCaixa::Fechada});
        return d;
    }
    d.comBusca = true;
    d.comPublico = !proprietarios;

    completarTitulares(cartao);
    d.comQuantidade = mostraQuantidade(cartao);
    if (d.comQuantidade) {
        d.pergunta = perguntaDaQuantidade(cartao);
        d.minimo = minimoDeTitulares(cartao);
        d.maximo = cartao.dosProprietarios ? 20 : 10;
        // A quantidade below the minimum is raised for display only: with a minimum of 2 and a
        // quantidade of 1 the spin box shows 2, and the record is not written here.
        d.valor = std::max(d.minimo, cartao.quantidade);
        d.dica = QStringLiteral("<span style='color:%1'>o cônjuge de quem é casado ganha a sua caixa</span>")
                     .arg(PluginTema::nota());
    }

    const CoresDoAssistente c = cores();
    for (const Vaga& v : cartao.vagas) {
        QString custo;
        // Only a slot with files still to be read shows a cost. The simulated figure counts only
        // while simulacaoVale accepts the slot's present files against the simulated ones;
        // otherwise the text falls back to the estimate, marked with "~". An empty or already read
        // slot keeps custo empty.
        if (!v.lida && !v.arquivos.isEmpty())
            custo = assistente.simulado.contains(v.chave)
                            && simulacaoVale(v.arquivos, assistente.arquivosSimulados.value(v.chave))
                        ? QStringLiteral(" · simulado: %1 QuarvelTokens")
                              .arg(textoQuarvelTokens(assistente.simulado.value(v.chave)))
                        : QStringLiteral(" (~%1 QuarvelTokens)")
                              .arg(textoQuarvelTokens(estimativa(chaveTipoVaga(v.tipo), v.arquivos)));
        d.caixas.push_back({v.chave, textoDaVaga(cartao, v, c, custo), aparenciaDaVaga(v)});
    }

    if (cartao.identidadesLiberadas()) {
        // The card can hold more holders than the count asks for, or fewer, so the smaller number
        // bounds the loop: with 3 holders and a quantidade of 2, the holder at index 2 gets no
        // marriage row. The index i is kept in the row, as the handlers find the holder by it.
        const int titulares = std::min(int(cartao.titulares.size()), cartao.quantidade);
        for (int i = 0; i < titulares; ++i) {
            const Titular& t = cartao.titulares[size_t(i)];
            if (t.temConjuge())
                d.casamentos.push_back({i, cabecalhoDoCasamento(t), regimeMostrado(t), pactoMostrado(t),
                                        linhaDaOrigem(t, c), corFundo(Cor::Amarelo).name(QColor::HexArgb)});
        }
    }
    d.travado = identidadesTravadas(cartao);
    return d;
}

// Builds the whole frame from the description alone. The object names end in the card's key
// because renovarCartao finds the widgets again by them, so a name changed here must change there
// too. The lambdas capture the key by value, never a pointer to the Cartao, so they hold no
// reference to a record that may have moved.
QWidget* ZelvarMaisJanela::montarCartao(const DesenhoDoCartao& desenho)
{
    const QString chave = desenho.chave;
    auto* quadro = new QGroupBox(desenho.titulo);
    quadro->setObjectName(QStringLiteral("zelMaisCartao_") + chave);
    auto* coluna = new QVBoxLayout(quadro);
    if (desenho.publico) {
        const DesenhoDoCartao::Caixa& fechada = desenho.caixas.front();
        coluna->addWidget(caixaFechada(host, fechada.chave, fechada.texto, quadro));
        return quadro;
    }

    auto* busca = new QLineEdit;
    busca->setObjectName(QStringLiteral("zelMaisBusca_") + chave);
    busca->setClearButtonEnabled(true);
    busca->setPlaceholderText(QStringLiteral("Buscar no cadastro: nome, CPF ou matrícula (não gasta QuarvelTokens)"));
    auto* achados = new QListWidget;
    achados->setObjectName(QStringLiteral("zelMaisBuscaLista_") + chave);
    achados->setMaximumHeight(130);
    achados->hide();
    connect(busca, &QLineEdit::textChanged, this, [this, achados](const QString& texto) { buscar(achados, texto); });
    // The id and the flag are copied out of the item before the call, so nothing depends on the
    // item once the list is cleared.
    connect(achados, &QListWidget::itemClicked, this, [this, chave](QListWidgetItem* item) {
        usarDoCadastro(chave, item->data(kId).toString(), item->data(kEhImovel).toBool());
    });
    coluna->addWidget(busca);
    coluna->addWidget(achados);

    // The check box starts unmarked without reading the record: a public card has already returned
    // above, so only a card that is not public gets one.
    if (desenho.comPublico) {
        auto* publico = new QCheckBox(QStringLiteral("Público (órgão, rio, via) — sem documentos pessoais"));
        publico->setObjectName(QStringLiteral("zelMaisPublico_") + chave);
        connect(publico, &QCheckBox::toggled, this, [this, chave](bool marcado) { tornarPublico(chave, marcado); });
        coluna->addWidget(publico);
    }

    if (desenho.comQuantidade) {
        auto* linha = new QHBoxLayout;
        auto* pergunta = new QLabel(desenho.pergunta);
        pergunta->setWordWrap(true);
        linha->addWidget(pergunta);
        auto* quantos = new QSpinBox;
        quantos->setObjectName(QStringLiteral("zelMaisQtd_") + chave);
        quantos->setRange(desenho.minimo, desenho.maximo);
        quantos->setValue(desenho.valor);
        // Connected after setRange and setValue, which would otherwise emit valueChanged and
        // change the card while its frame is still being built.
        connect(quantos, &QSpinBox::valueChanged, this, [this, chave](int valor) { mudarQuantidade(chave, valor); });
        linha->addWidget(quantos);
        auto* dica = new QLabel(desenho.dica);
        dica->setWordWrap(true);
        linha->addWidget(dica, 1);
        coluna->addLayout(linha);
    }

    for (const DesenhoDoCartao::Caixa& v : desenho.caixas) {
        auto* caixa = new ZonaDocumento(host, v.chave, quadro);
        caixa->definir(v.texto, v.aparencia);
        const QString vaga = v.chave;
        // The handler carries both keys, the card's and the slot's, so a drop reaches its slot
        // without relying on the box's position in the frame.
        caixa->aoReceber = [this, chave, vaga](const QStringList& arquivos) { soltar(chave, vaga, arquivos); };
        coluna->addWidget(caixa);
    }

    for (const DesenhoDoCartao::Casamento& casamento : desenho.casamentos)
        coluna->addWidget(linhaRegime(chave, casamento));

    // This box is not among desenho.caixas, so renovarCartao never updates it. It comes and goes
    // only because mesmaForma compares travado.
    if (desenho.travado)
        coluna->addWidget(caixaFechada(
            host, chave + QStringLiteral(":travado"),
            QStringLiteral("🔒 As identidades abrem depois da matrícula (ela diz quantos são os donos)"), quadro));
    return quadro;
}

// Compares just what renovarCartao cannot change in place. The title, the boxes' text and look,
// the spin box's range and value, and the chosen regime and pact are left out because it refreshes
// them; the question, the hint and a marriage's heading, origin and background are compared
// because it does not. A new field in the description must go to one side or the other, or a kept
// frame would show an old value.
bool DesenhoDoCartao::mesmaForma(const DesenhoDoCartao& outro) const
{
    const auto mesmasCaixas = [](const Caixa& a, const Caixa& b) { return a.chave == b.chave; };
    const auto mesmosCasamentos = [](const Casamento& a, const Casamento& b) {
        return a.titular == b.titular && a.cabecalho == b.cabecalho && a.origem == b.origem && a.fundo == b.fundo;
    };
    // The four-iterator std::equal also compares lengths, so a slot added or removed gives false.
    // Order counts too: the same keys in another order are another form.
    return chave == outro.chave && publico == outro.publico && comBusca == outro.comBusca
           && comPublico == outro.comPublico && comQuantidade == outro.comQuantidade && pergunta == outro.pergunta
           && dica == outro.dica && travado == outro.travado
           && std::equal(caixas.begin(), caixas.end(), outro.caixas.begin(), outro.caixas.end(), mesmasCaixas)
           && std::equal(casamentos.begin(), casamentos.end(), outro.casamentos.begin(), outro.casamentos.end(),
                         mesmosCasamentos);
}

// Requires antes.mesmaForma(novo): the boxes are paired by index, so antes.caixas[i] is in range
// and has the same key only then.
void ZelvarMaisJanela::renovarCartao(QWidget* quadro, const DesenhoDoCartao& antes, const DesenhoDoCartao& novo)
{
    if (antes.titulo != novo.titulo)
        static_cast<QGroupBox*>(quadro)->setTitle(novo.titulo);
    for (size_t i = 0; i < novo.caixas.size(); ++i) {
        const DesenhoDoCartao::Caixa& caixa = novo.caixas[i];
        if (caixa.texto != antes.caixas[i].texto || caixa.aparencia != antes.caixas[i].aparencia)
            quadro->findChild<ZonaDocumento*>(QStringLiteral("zelMaisZona_") + caixa.chave)
                ->definir(caixa.texto, caixa.aparencia);
    }
    if (novo.publico)
        return;
    const QString chave = novo.chave;
    auto* busca = quadro->findChild<QLineEdit*>(QStringLiteral("zelMaisBusca_") + chave);
    auto* achados = quadro->findChild<QListWidget*>(QStringLiteral("zelMaisBuscaLista_") + chave);
    {
        // With the signal blocked, buscar does not run for the emptied text, so the hit list is
        // cleared and hidden by hand below.
        const QSignalBlocker quieto(busca);
        busca->clear();
    }
    achados->clear();
    // buscar fixes the list's height, which sets both the minimum and the maximum; these two lines
    // bring back the limits montarCartao gave it.
    achados->setMinimumHeight(0);
    achados->setMaximumHeight(130);
    achados->hide();
    if (auto* publico = quadro->findChild<QCheckBox*>(QStringLiteral("zelMaisPublico_") + chave)) {
        const QSignalBlocker quieto(publico);
        // A kept frame that reaches this point belongs to a card that is not public. This also
        // takes back a mark made while a request was running, which tornarPublico did not record.
        publico->setChecked(false);
    }
    if (auto* quantos = quadro->findChild<QSpinBox*>(QStringLiteral("zelMaisQtd_") + chave)) {
        const QSignalBlocker quieto(quantos);
        // The range goes first because setValue clamps to the range in force: going from a minimum
        // of 3 to 1 with a value of 1, the other order would leave 3 showing.
        quantos->setRange(novo.minimo, novo.maximo);
        quantos->setValue(novo.valor);
    }
    for (const DesenhoDoCartao::Casamento& casamento : novo.casamentos)
        mostrarCasamento(quadro, chave, casamento);
}

// Runs at each change of the search text and asks for at most 8 hits. No hit hides the list.
void ZelvarMaisJanela::buscar(QListWidget* achados, const QString& texto)
{
    achados->clear();
    for (const ResultadoCadastro& r : buscarNoCadastro(cadastro, texto, 8)) {
        QString linha = (r.tipo ? QStringLiteral("Imóvel · ") : QStringLiteral("Pessoa · ")) + r.titulo;
        if (!r.detalhe.isEmpty())
            linha += QStringLiteral(" — ") + r.detalhe;
        auto* item = new QListWidgetItem(linha, achados);
        item->setData(kId, r.id);
        item->setData(kEhImovel, r.tipo);
        item->setToolTip(QStringLiteral("Clique para usar"));
    }
    // Two pixels are added per row and six for the whole list. With rows of 18 pixels, 2 hits give
    // 2 * 20 + 6 = 46, and 8 hits give 5 * 20 + 6 = 106 and scroll.
    if (achados->count() > 0)
        achados->setFixedHeight(std::min(achados->count(), kLinhasVisiveis) * (achados->sizeHintForRow(0) + 2) + 6);
    achados->setVisible(achados->count() > 0);
}

void ZelvarMaisJanela::usarDoCadastro(const QString& chave, const QString& id, bool imovel)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (assistente.lendo) {
        pedirMontagem();
        return;
    }
    Cartao* c = cartaoPorChave(chave);
    if (!c)
        return;
    // Values from the registry are read values of the holders: nothing is sent, nothing spent.
    QString motivo;
    // Only the person's path fills motivo, so a property that does not fit shows the general
    // message below.
    const bool coube =
        imovel ? usarImovelDoCadastro(*c, cadastro, id) : usarPessoaDoCadastro(*c, cadastro, id, &motivo);
    if (!coube) {
        estado->setText(motivo.isEmpty() ? QStringLiteral("Não coube neste cartão (limite de pessoas).")
                                         : motivo.toHtmlEscaped());
    } else {
        QString quem;
        if (imovel) {
            const ImovelCad* i = cadastro.imovel(id);
            quem = QStringLiteral("matrícula ") + (i ? i->numero() : QString());
        } else if (const PessoaCad* p = cadastro.pessoa(id)) {
            quem = p->nome();
        }
        // The two-argument arg fills both places in one pass, so a "%2" inside a name stays as
        // text. Escaping comes last and covers the name too, keeping a "<" in it from being read
        // as markup.
        estado->setText(
            QStringLiteral("Do cadastro: %1 (0 QuarvelTokens). Confira e clique em %2.")
                .arg(quem, proprietarios ? QStringLiteral("Inserir na tabela") : QStringLiteral("Inserir nos trechos"))
                .toHtmlEscaped());
    }
    // Asked for after a refusal too; the rebuild also empties the search box and its hits.
    pedirMontagem();
}

void ZelvarMaisJanela::mudarQuantidade(const QString& chave, int quantidade)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (assistente.lendo) {
        // The spin box already shows the number the user chose, but the record keeps the old one.
        // The rebuild puts the box back: 2 changed to 3 during a request returns to 2.
        pedirMontagem();
        return;
    }
    if (Cartao* c = cartaoPorChave(chave)) {
        // The number is stored before montarVagas, which receives nothing but the card.
        c->quantidade = quantidade;
        montarVagas(*c);
    }
    pedirMontagem();
}

// A change of publico changes the form, so the card gets a new frame rather than a refreshed one.
void ZelvarMaisJanela::tornarPublico(const QString& chave, bool publico)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (assistente.lendo) {
        pedirMontagem();
        return;
    }
    if (Cartao* c = cartaoPorChave(chave)) {
        c->publico = publico;
        montarVagas(*c);
    }
    pedirMontagem();
}

} // namespace Zelvar
