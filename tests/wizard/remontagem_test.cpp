// The rebuild that keeps the cards' frames and sets only what changed shows
// exactly what a rebuild making every frame anew shows, after any sequence
// of the engineer's changes: holders, documents, readings, choices.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <random>

#include "ApoioAssistente.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// One line per widget, its children after it: class, name, shown, enabled,
// and what it shows or holds.
void descrever(const QWidget* w, QStringList& linhas, const QString& recuo)
{
    // isHidden() reports a widget's own hidden flag, not whether its window is on screen, so the
    // line is the same for a window that was never shown. isEnabled() does follow the parents, so
    // a disabled group marks its children too.
    QString l = recuo + w->metaObject()->className() + ' ' + w->objectName() + (w->isHidden() ? " oculto" : "")
                + (w->isEnabled() ? "" : " inativo");
    if (const auto* f = qobject_cast<const QFrame*>(w))
        l += " estilo=" + f->styleSheet();
    if (const auto* z = dynamic_cast<const ZonaDocumento*>(w))
        l += QString(" soltar=%1 cursor=%2").arg(z->acceptDrops()).arg(int(z->cursor().shape()));
    // Leaves end the walk: a spin box or a combo holds inner widgets of Qt's own, which would only
    // add noise to the portrait.
    bool folha = true;
    if (const auto* r = qobject_cast<const QLabel*>(w)) {
        l += " texto=" + r->text();
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        l += " texto=" + e->text() + " dica=" + e->placeholderText();
    } else if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
        l += QString(" marcado=%1 ").arg(c->isChecked()) + c->text();
    } else if (const auto* s = qobject_cast<const QSpinBox*>(w)) {
        l += QString(" %1..%2=%3").arg(s->minimum()).arg(s->maximum()).arg(s->value());
    } else if (const auto* b = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < b->count(); ++i)
            l += " [" + b->itemText(i) + '|' + b->itemData(i).toString() + ']';
        // The index is -1 when nothing is selected, so an empty choice differs from the first
        // item.
        l += QString(" atual=%1").arg(b->currentIndex());
    } else if (const auto* lista = qobject_cast<const QListWidget*>(w)) {
        // Only the count and the height limits enter the line, not the texts of the items.
        l += QString(" itens=%1 altura=%2..%3")
                 .arg(lista->count())
                 .arg(lista->minimumHeight())
                 .arg(lista->maximumHeight());
    } else {
        folha = false;
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            l += " título=" + g->title();
    }
    linhas << l;
    if (folha)
        return;
    // Children come in the order of the parent's child list, so the same widgets in another order
    // count as a difference.
    for (const QObject* filho : w->children())
        if (filho->isWidgetType())
            descrever(static_cast<const QWidget*>(filho), linhas, recuo + "  ");
}

// The cards panel in its rows' order, its width, and the header and tabs
// the rebuild fills.
QStringList retrato(ZelvarMaisJanela& j)
{
    QStringList linhas;
    auto* area = j.findChild<QScrollArea*>("zelMaisCartoes");
    QWidget* conteudo = area->widget();
    auto* grade = qobject_cast<QGridLayout*>(conteudo->layout());
    // Cards are read by grid row because the child list follows creation, and a kept frame is
    // older than its neighbours. An empty row gives no item and no line, so spare rows at the end
    // of the grid, which never shrinks, do not matter. Each item found must hold a widget, as
    // descrever reads it unchecked.
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        if (QLayoutItem* item = grade->itemAtPosition(linha, 0)) {
            linhas << QString("linha %1 alinhamento %2").arg(linha).arg(int(item->alignment()));
            descrever(item->widget(), linhas, "  ");
        }
    // Counts every child widget of the panel, in the grid or not, so a frame dropped from the
    // layout but still alive shows up as a difference.
    int quadros = 0;
    for (const QObject* filho : conteudo->children())
        quadros += filho->isWidgetType();
    linhas << QString("quadros %1 largura %2").arg(quadros).arg(area->minimumWidth());
    linhas << "cabeçalho " + j.findChild<QLabel*>("zelMaisCabecalho")->text();
    const auto* abas = j.findChild<QTabWidget*>("zelMaisAbas");
    for (int i = 0; i < abas->count(); ++i)
        linhas << "aba " + abas->tabText(i);
    return linhas;
}

// Fixture whose helpers draw from the generator the caller passes in, so one seed fixes both the
// starting data and the whole series of changes.
class Remontagem : public Assistente
{
protected:
    // Owners of random number and marriages.
    QJsonObject donosAoAcaso(std::mt19937& sorte)
    {
        QJsonArray linhas;
        // The remainder is 0 to 5, so there are 1 to 6 owners and the table is never empty.
        const int quantos = int(sorte() % 6) + 1;
        for (int i = 0; i < quantos; ++i) {
            QJsonObject linha{{"titular", QJsonObject{{"nome", QString("Titular Número %1").arg(i)}}}};
            // An odd draw marries the owner; the spouse is set only together with the civil
            // status.
            if (sorte() % 2) {
                linha["estadoCivil"] = "casado";
                linha["conjuge"] = QJsonObject{{"nome", QString("Cônjuge Número %1").arg(i)}};
            }
            linhas.append(linha);
        }
        return {{"detentores", linhas}};
    }

    // One change the engineer or a reply could make, picked by chance.
    void mudar(ZelvarMaisJanela& j, std::mt19937& sorte, int passo)
    {
        // The card and the slot by position, and what the changes need of
        // them: a change may rebuild the records.
        const size_t c = sorte() % j.vista().cartoes.size();
        // This reference is good only until the first change below, so the key, the slot's key and
        // its files are copied out of it first.
        const Cartao& cartao = j.vista().cartoes[c];
        const QString chave = cartao.chave;
        // A card without slots must not reach the remainder by size, which would divide by zero;
        // the cases that need a slot then do nothing.
        const bool comVaga = !cartao.vagas.empty();
        const size_t v = comVaga ? sorte() % cartao.vagas.size() : 0;
        const QString chaveDaVaga = comVaga ? cartao.vagas[v].chave : QString();
        const QStringList arquivosDaVaga = comVaga ? cartao.vagas[v].arquivos : QStringList();
        switch (sorte() % 8) {
        case 0: // files dropped on a box
            if (comVaga)
                j.soltar(chave, chaveDaVaga, {pasta.png(QString("foto %1.png").arg(passo))});
            esperarVerificacao(j);
            break;
        case 1: // the holder count
            // The control is looked up by the card's key, and a card without one leaves the step
            // without a change. The new value is the minimum plus 0 to 3, and the spin box clamps
            // it to its maximum.
            if (auto* quantos = j.findChild<QSpinBox*>("zelMaisQtd_" + chave))
                quantos->setValue(quantos->minimum() + int(sorte() % 4));
            break;
        case 2: // a reading
            if (comVaga)
                mudarRegistros(&j, [&](RegistrosDoAssistente& r) {
                    // The indexes were drawn from vista(), so this relies on the records keeping
                    // cards and slots in the same order.
                    preencherDoCadastro(r.cartoes[c].vagas[v]);
                    if (!r.cartoes[c].titulares.empty())
                        r.cartoes[c].titulares[0].lidos.insert("regimeBens", "separação total de bens");
                });
            break;
        case 3: // a regime or a pact picked
            if (auto* combo = j.findChild<QComboBox*>(sorte() % 2 ? "zelMaisRegime_" + chave + "_0"
                                                                  : "zelMaisPacto_" + chave + "_0"))
                combo->setCurrentIndex(int(sorte() % combo->count()));
            // The draw may hit the index already selected, and the combo then signals no change.
            break;
        case 4: // a search typed, then a change refused while reading
            if (auto* busca = j.findChild<QLineEdit*>("zelMaisBusca_" + chave))
                busca->setText("Tit");
            // The widgets below change on screen while the records refuse it. The rebuild must
            // therefore put the old tick and number back, even though the card's records look
            // unchanged.
            mudarRegistros(&j, [](RegistrosDoAssistente& r) { r.lendo = true; });
            if (auto* publico = j.findChild<QCheckBox*>("zelMaisPublico_" + chave))
                publico->setChecked(true);
            if (auto* quantos = j.findChild<QSpinBox*>("zelMaisQtd_" + chave))
                quantos->setValue(quantos->maximum());
            // Put back before the step ends, so that later steps are not refused as well.
            mudarRegistros(&j, [](RegistrosDoAssistente& r) { r.lendo = false; });
            break;
        case 5: // a simulated cost
            if (!arquivosDaVaga.isEmpty()) {
                const int preco = int(sorte() % 5000);
                mudarRegistros(&j, [&](RegistrosDoAssistente& r) {
                    // The price, 0 to 4999, is stored with the files the slot held when this step
                    // began.
                    r.simulado[chaveDaVaga] = preco;
                    r.arquivosSimulados[chaveDaVaga] = arquivosDaVaga;
                });
            }
            break;
        case 6: // a public neighbour
            if (auto* publico = j.findChild<QCheckBox*>("zelMaisPublico_" + chave))
                publico->setChecked(true);
            break;
        default: // documents added to the list
            j.adicionarDocs({pasta.png(QString("rg titular numero %1.png").arg(passo))});
            esperarVerificacao(j);
            break;
        }
        // Asked for even when the step changed nothing, so a rebuild with no difference is
        // compared too.
        j.pedirMontagem();
        assentar();
    }
};

TEST_F(Remontagem, igualAoQuadroFeitoDeNovo)
{
    for (unsigned semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE(semente);
        std::mt19937 sorte(semente);
        // Seeds 3, 6, 9 and 12 start from the neighbours' table, the other eight from random
        // owners.
        const bool proprietarios = semente % 3 != 0;
        const QJsonObject dados = proprietarios ? donosAoAcaso(sorte) : tabelaDosVizinhos();
        auto rapida = janela(proprietarios, dados);
        for (int passo = 0; passo < 10; ++passo) {
            SCOPED_TRACE(passo);
            // The number is different for each step, such as 304 for seed 3 and step 4, so no two
            // steps make files of the same name.
            mudar(*rapida, sorte, int(semente) * 100 + passo);
            auto nova = janela(proprietarios, dados);
            // The new window gets the same data and the long-lived window's records, nothing else.
            // Anything shown that lives only in the old widgets will therefore differ. The records
            // must go in before the full rebuild that reads them.
            nova->trocarRegistros(rapida->registros());
            nova->montarTudoDeNovo();
            assentar();
            // Stops at the first difference, since later steps would start from a window already
            // astray; the traces give the seed and the step.
            ASSERT_EQ(retrato(*rapida), retrato(*nova));
        }
    }
}

// A change to one box sets that box and keeps every other widget of the card.
TEST_F(Remontagem, umaCaixaMudaSoEla)
{
    auto j = donos();
    // A QPointer turns null when its widget is destroyed, so a new widget at the same address
    // cannot pass for the old one.
    QPointer<QWidget> quadro = achar<QWidget>(j.get(), "zelMaisCartao_prop");
    QPointer<QWidget> busca = achar<QWidget>(j.get(), "zelMaisBusca_prop");
    auto* caixa = achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:0:id");
    // Copied before the drop, because the same label is read again at the end.
    const QString antes = caixa->legenda->text();
    j->soltar("prop", "prop:0:id", {pasta.png("rg.png")});
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(quadro.data(), j->findChild<QWidget*>("zelMaisCartao_prop"));
    EXPECT_EQ(busca.data(), j->findChild<QWidget*>("zelMaisBusca_prop"));
    EXPECT_EQ(caixa, j->findChild<ZonaDocumento*>("zelMaisZona_prop:0:id"));
    // Shows that the drop did reach the box; without it the test would also pass if nothing had
    // been rebuilt.
    EXPECT_NE(caixa->legenda->text(), antes);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
