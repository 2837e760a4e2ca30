/*
 * Shows and edits the property regime and the prenuptial pact of a married holder, and fills the
 * analysis text. linhaRegime builds the row, and mostrarCasamento later refreshes its two combos,
 * found by names made of the card's key and the holder's index. A choice goes to the Titular
 * through titularPorChave and is saved at once; a regime then asks for a rebuild of the window, a
 * pact only for a new analysis.
 */
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>

#include "wizard/ZelvarMaisJanelaInterno.h"

// The marriage row of each married holder, where a missing regime is settled
// without a document, and the deed analysis panel beside the documents.
namespace Zelvar {

namespace {

// The format is set rather than left for Qt to guess, so texto is always read as markup, and a
// literal "<" in it must come already escaped.
QLabel* rotulo(const QString& texto)
{
    auto* r = new QLabel(texto);
    r->setTextFormat(Qt::RichText);
    return r;
}

// Card key "a" and holder 0 give "a_0". linhaRegime and mostrarCasamento both use it, which keeps
// the names set and the names sought alike.
QString sufixoDoCasamento(const QString& chave, int titular)
{
    return QStringLiteral("%1_%2").arg(chave).arg(titular);
}

// The blockers matter on a refresh, when the combos are already connected: without them, showing
// the record would call mudarRegime or mudarPacto, save again and ask for more rebuilding.
void mostrarRegimeEPacto(QComboBox* regime, QComboBox* pacto, const DesenhoDoCartao::Casamento& casamento)
{
    const QSignalBlocker quietoRegime(regime);
    const QSignalBlocker quietoPacto(pacto);
    const int escolhido = regime->findData(casamento.regime);
    // findData gives -1 for a regime not in the list; row 0, the "choose" row, is shown instead of
    // a blank combo. The pact has no such row, so an unknown value leaves it with nothing
    // selected.
    regime->setCurrentIndex(escolhido > 0 ? escolhido : 0);
    pacto->setCurrentIndex(pacto->findData(casamento.pacto));
}

} // namespace

QFrame* ZelvarMaisJanela::linhaRegime(const QString& chave, const DesenhoDoCartao::Casamento& casamento)
{
    const int titular = casamento.titular;
    const QString sufixo = sufixoDoCasamento(chave, titular);
    auto* linha = new QFrame;
    linha->setObjectName(QStringLiteral("zelMaisCasamento_") + sufixo);
    // The leading dot limits the style to objects whose class is exactly QFrame. QLabel derives
    // from QFrame, and without the dot the labels inside would get the border too.
    linha->setStyleSheet(
        QStringLiteral(".QFrame{border:1px solid #c99a2e;border-radius:5px;background:%1;}").arg(casamento.fundo));
    auto* grade = new QGridLayout(linha);
    grade->setContentsMargins(8, 6, 8, 6);
    QLabel* cabecalho = rotulo(casamento.cabecalho);
    cabecalho->setWordWrap(true);
    grade->addWidget(cabecalho, 0, 0, 1, 2);

    auto* regime = new EscolhaEmDuasLinhas;
    regime->setObjectName(QStringLiteral("zelMaisRegime_") + sufixo);
    regime->addItem(QStringLiteral("— escolha —"), QString());
    for (const QString& r : regimesDeBens())
        regime->addItem(r, r);
    auto* pacto = new QComboBox;
    pacto->setObjectName(QStringLiteral("zelMaisPacto_") + sufixo);
    pacto->addItem(QStringLiteral("não"), QStringLiteral("não"));
    pacto->addItem(QStringLiteral("sim"), QStringLiteral("sim"));
    mostrarRegimeEPacto(regime, pacto, casamento);
    // Room for a short word with its accent, past the ink Qt sizes it by.
    pacto->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pacto->setMinimumContentsLength(4);
    grade->addWidget(new QLabel(QStringLiteral("Regime de bens")), 1, 0);
    grade->addWidget(regime, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Pacto antenupcial")), 2, 0);
    grade->addWidget(pacto, 2, 1, Qt::AlignLeft);

    auto* origem = rotulo(casamento.origem);
    origem->setWordWrap(true);
    grade->addWidget(origem, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);

    // Connected once the combos show the record, so building the row changes nothing.
    connect(regime, &QComboBox::currentIndexChanged, this,
            [this, chave, titular, regime] { mudarRegime(chave, titular, regime->currentData().toString()); });
    connect(pacto, &QComboBox::currentIndexChanged, this,
            [this, chave, titular, pacto] { mudarPacto(chave, titular, pacto->currentData().toString()); });
    return linha;
}

void ZelvarMaisJanela::mostrarCasamento(QWidget* quadro, const QString& chave,
                                        const DesenhoDoCartao::Casamento& casamento)
{
    const QString sufixo = sufixoDoCasamento(chave, casamento.titular);
    auto* regime = quadro->findChild<QComboBox*>(QStringLiteral("zelMaisRegime_") + sufixo);
    auto* pacto = quadro->findChild<QComboBox*>(QStringLiteral("zelMaisPacto_") + sufixo);
    mostrarRegimeEPacto(regime, pacto, casamento);
}

// The pointer goes into the card's own titulares, so use it at once and do not keep it past a
// change to that list. An unknown card or an index beyond the list gives null, as when a row
// outlives its holder.
Titular* ZelvarMaisJanela::titularPorChave(const QString& chave, int titular)
{
    Cartao* c = cartaoPorChave(chave);
    if (!c || titular < 0 || titular >= int(c->titulares.size()))
        return nullptr;
    return &c->titulares[size_t(titular)];
}

void ZelvarMaisJanela::mudarRegime(const QString& chave, int titular, const QString& regime)
{
    // Empty data comes from the "choose" row: picking it does not erase the regime on record.
    if (regime.isEmpty())
        return;
    Titular* t = titularPorChave(chave, titular);
    if (!t)
        return;
    escolherRegime(*t, regime);
    salvarEstado();
    pedirMontagem();
}

// The combo already shows the choice, so no card is rebuilt. The analysis is queued and runs from
// the event loop, after the combo's signal has been dealt with.
void ZelvarMaisJanela::mudarPacto(const QString& chave, int titular, const QString& pacto)
{
    Titular* t = titularPorChave(chave, titular);
    if (!t)
        return;
    t->lidos.insert(QStringLiteral("pactoAntenupcial"), pacto);
    salvarEstado();
    // Only the analysis tells of the pact: the cards stay as they are.
    QMetaObject::invokeMethod(this, &ZelvarMaisJanela::montarAnalise, Qt::QueuedConnection);
}

void ZelvarMaisJanela::montarAnalise()
{
    analise->setText(textoDaAnalise(assistente.cartoes, proprietarios, QDate::currentDate(), cores()));
    // The new text can change the size the panel wants; this makes the layout around the scroll
    // area ask for it again.
    rolagemAnalise->updateGeometry();
}

} // namespace Zelvar
