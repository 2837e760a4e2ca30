#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "service/IaProtocolo.h"
#include "shell/tema/PluginTema.h"

// The cards panel: one frame per card with its registry search, its holder
// count and a drop box per slot. The frames are rebuilt with the window;
// their handlers find the card again by its key.
namespace Zelvar {

namespace {

// What a registry hit carries: its id, and whether it is a property.
constexpr int kId = Qt::UserRole;
constexpr int kEhImovel = Qt::UserRole + 1;
// The hit list shows at most this many rows without scrolling.
constexpr int kLinhasVisiveis = 5;

ZonaDocumento* caixaFechada(QuarvelHost* host, const QString& chave, const QString& texto, QWidget* pai)
{
    auto* caixa = new ZonaDocumento(host, chave, pai);
    caixa->definir(texto, 3);
    return caixa;
}

} // namespace

QWidget* ZelvarMaisJanela::montarCartao(Cartao& cartao)
{
    const QString chave = cartao.chave;
    auto* quadro = new QGroupBox(tituloDoCartao(cartao, proprietarios));
    quadro->setObjectName(QStringLiteral("zelMaisCartao_") + chave);
    auto* coluna = new QVBoxLayout(quadro);
    if (cartao.publico) {
        coluna->addWidget(caixaFechada(host, chave + QStringLiteral(":pub"),
                                       QStringLiteral("Estrada, via ou órgão público: sem documentos pessoais"),
                                       quadro));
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
    connect(achados, &QListWidget::itemClicked, this, [this, chave](QListWidgetItem* item) {
        usarDoCadastro(chave, item->data(kId).toString(), item->data(kEhImovel).toBool());
    });
    coluna->addWidget(busca);
    coluna->addWidget(achados);

    if (!proprietarios) {
        auto* publico = new QCheckBox(QStringLiteral("Público (órgão, rio, via) — sem documentos pessoais"));
        publico->setObjectName(QStringLiteral("zelMaisPublico_") + chave);
        connect(publico, &QCheckBox::toggled, this, [this, chave](bool marcado) { tornarPublico(chave, marcado); });
        coluna->addWidget(publico);
    }

    completarTitulares(cartao);
    if (mostraQuantidade(cartao)) {
        const int minimo = minimoDeTitulares(cartao);
        auto* linha = new QHBoxLayout;
        auto* pergunta = new QLabel(perguntaDaQuantidade(cartao));
        pergunta->setWordWrap(true);
        linha->addWidget(pergunta);
        auto* quantos = new QSpinBox;
        quantos->setObjectName(QStringLiteral("zelMaisQtd_") + chave);
        quantos->setRange(minimo, cartao.dosProprietarios ? 20 : 10);
        quantos->setValue(std::max(minimo, cartao.quantidade));
        connect(quantos, &QSpinBox::valueChanged, this, [this, chave](int valor) { mudarQuantidade(chave, valor); });
        linha->addWidget(quantos);
        auto* dica =
            new QLabel(QStringLiteral("<span style='color:%1'>o cônjuge de quem é casado ganha a sua caixa</span>")
                           .arg(PluginTema::nota()));
        dica->setWordWrap(true);
        linha->addWidget(dica, 1);
        coluna->addLayout(linha);
    }

    const CoresDoAssistente c = cores();
    for (const Vaga& v : cartao.vagas) {
        QString custo;
        if (!v.lida && !v.arquivos.isEmpty())
            custo =
                simulado.contains(v.chave) && simulacaoVale(v.arquivos, arquivosSimulados.value(v.chave))
                    ? QStringLiteral(" · simulado: %1 QuarvelTokens").arg(textoQuarvelTokens(simulado.value(v.chave)))
                    : QStringLiteral(" (~%1 QuarvelTokens)")
                          .arg(textoQuarvelTokens(estimativa(chaveTipoVaga(v.tipo), v.arquivos)));
        auto* caixa = new ZonaDocumento(host, v.chave, quadro);
        caixa->definir(textoDaVaga(cartao, v, c, custo), aparenciaDaVaga(v));
        const QString vaga = v.chave;
        caixa->aoReceber = [this, chave, vaga](const QStringList& arquivos) { soltar(chave, vaga, arquivos); };
        coluna->addWidget(caixa);
    }

    if (cartao.identidadesLiberadas()) {
        const int titulares = std::min(int(cartao.titulares.size()), cartao.quantidade);
        for (int i = 0; i < titulares; ++i)
            if (cartao.titulares[size_t(i)].temConjuge())
                coluna->addWidget(linhaRegime(cartao, i));
    }

    if (identidadesTravadas(cartao))
        coluna->addWidget(caixaFechada(
            host, chave + QStringLiteral(":travado"),
            QStringLiteral("🔒 As identidades abrem depois da matrícula (ela diz quantos são os donos)"), quadro));
    return quadro;
}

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
    if (achados->count() > 0)
        achados->setFixedHeight(std::min(achados->count(), kLinhasVisiveis) * (achados->sizeHintForRow(0) + 2) + 6);
    achados->setVisible(achados->count() > 0);
}

void ZelvarMaisJanela::usarDoCadastro(const QString& chave, const QString& id, bool imovel)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (lendo) {
        pedirMontagem();
        return;
    }
    Cartao* c = cartaoPorChave(chave);
    if (!c)
        return;
    // Values from the registry are read values of the holders: nothing is sent, nothing spent.
    const bool coube = imovel ? usarImovelDoCadastro(*c, cadastro, id) : usarPessoaDoCadastro(*c, cadastro, id);
    if (!coube) {
        estado->setText(QStringLiteral("Não coube neste cartão (limite de pessoas)."));
    } else {
        QString quem;
        if (imovel) {
            const ImovelCad* i = cadastro.imovel(id);
            quem = QStringLiteral("matrícula ") + (i ? i->numero() : QString());
        } else if (const PessoaCad* p = cadastro.pessoa(id)) {
            quem = p->nome();
        }
        estado->setText(
            QStringLiteral("Do cadastro: %1 (0 QuarvelTokens). Confira e clique em %2.")
                .arg(quem, proprietarios ? QStringLiteral("Inserir na tabela") : QStringLiteral("Inserir nos trechos"))
                .toHtmlEscaped());
    }
    pedirMontagem();
}

void ZelvarMaisJanela::mudarQuantidade(const QString& chave, int quantidade)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (lendo) {
        pedirMontagem();
        return;
    }
    if (Cartao* c = cartaoPorChave(chave)) {
        c->quantidade = quantidade;
        montarVagas(*c);
    }
    pedirMontagem();
}

void ZelvarMaisJanela::tornarPublico(const QString& chave, bool publico)
{
    // A request in flight names its slot by key: the slots stay as they are until it answers.
    if (lendo) {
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
