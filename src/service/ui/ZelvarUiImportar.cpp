#include "service/ui/ZelvarUi.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "QuarvelHost.h"

namespace Zelvar {

namespace {

// The name and text the host gives the button the module registered in its
// owner and neighbour tables.
const char kNomeDoBotao[] = "botaoModulo";
const char kTextoDoBotao[] = "Importar documentos...";

using Janelas = QList<QPointer<QWidget>>;

Janelas janelasAbertas()
{
    Janelas janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << QPointer<QWidget>(w);
    return janelas;
}

// The module's import button in a visible dialog that came up after the
// tool started; a window destroyed meanwhile no longer counts as one seen
// before, so a new dialog at its address is searched.
QPushButton* botaoNovo(const Janelas& antes)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        if (!dialogo || !dialogo->isVisible())
            continue;
        if (std::any_of(antes.begin(), antes.end(), [w](const QPointer<QWidget>& p) { return p == w; }))
            continue;
        const auto botoes = dialogo->findChildren<QPushButton*>(QString::fromLatin1(kNomeDoBotao));
        for (QPushButton* b : botoes)
            if (b->isVisible() && b->text() == QString::fromUtf8(kTextoDoBotao))
                return b;
    }
    return nullptr;
}

} // namespace

void abrirGeoEImportar(QuarvelHost* host, const QString& caminho, const RitmoDaImportacao& ritmo)
{
    if (!host)
        return;
    if (!host->desenhoAtual()) {
        host->informar(host->janelaPrincipal(), QStringLiteral("Importar documentos"),
                       QStringLiteral("Abra o desenho do imóvel primeiro."));
        return;
    }
    const Janelas antes = janelasAbertas();
    if (!abrirMenuDoQuarvel(host, caminho))
        return;

    // The host opens its table when the menu entry fires, on a later pass of
    // the event loop, and may take its time; poll for it.
    auto* relogio = new QTimer(host->janelaPrincipal());
    relogio->setObjectName(QStringLiteral("zelEsperaDaTabela"));
    relogio->setInterval(ritmo.intervaloMs);
    auto buscas = std::make_shared<int>(0);
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, antes, buscas, ritmo] {
        if (++*buscas > ritmo.buscas) {
            relogio->stop();
            relogio->deleteLater();
            return;
        }
        QPushButton* botao = botaoNovo(antes);
        if (!botao)
            return;
        relogio->stop();
        relogio->deleteLater();
        // Give the dialog a moment to settle before pressing.
        QTimer::singleShot(ritmo.atrasoDoCliqueMs, botao, [botao] { botao->click(); });
    });
    relogio->start();
}

void abrirImportarProprietarios(QuarvelHost* host)
{
    abrirGeoEImportar(host, QStringLiteral("Georreferenciamento \u203A Inserir Proprietários"));
}

void abrirImportarConfrontantes(QuarvelHost* host)
{
    abrirGeoEImportar(host, QStringLiteral("Georreferenciamento \u203A Inserir Confrontantes"));
}

} // namespace Zelvar
