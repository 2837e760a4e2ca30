#include "service/ui/ZelvarUi.h"

#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>

#include "QuarvelHost.h"
#include "records/Textos.h"

namespace Zelvar {

namespace {

// The comparison form of a menu title: a path written by hand ("Inserir
// Proprietários") must find the entry as the host shows it ("&Inserir
// Proprietários..."), and a path to the module's own pending entry must find
// it whatever count it shows ("Pendentes de Conferir (3)").
QString textoMenuZel(const QString& texto)
{
    static const QRegularExpression contagemNoFim(QStringLiteral("\\s*\\(\\d+\\)\\s*$"));
    static const QRegularExpression foraDoAlfabeto(QStringLiteral("[^A-Z0-9 ]"));
    QString t = texto;
    t.remove(QLatin1Char('&'));
    t.remove(QStringLiteral("..."));
    t.remove(QChar(0x2026));
    t.remove(contagemNoFim);
    t = normalizarTexto(t);
    t.replace(foraDoAlfabeto, QStringLiteral(" "));
    return t.simplified();
}

// The first entry of the list titled exactly as the part, else the first
// whose title starts with the part and a blank ("Gerar Tabela" finds "Gerar
// Tabela de Coordenadas" but "Inserir" never finds "Inserir2").
QAction* entradaDaLista(const QList<QAction*>& acoes, const QString& alvo)
{
    for (QAction* a : acoes)
        if (!a->isSeparator() && textoMenuZel(a->text()) == alvo)
            return a;
    const QString prefixo = alvo + QLatin1Char(' ');
    for (QAction* a : acoes)
        if (!a->isSeparator() && textoMenuZel(a->text()).startsWith(prefixo))
            return a;
    return nullptr;
}

// The entry at the path, walking submenus from the main menu bar; null when
// a part is missing, a middle part is no submenu or the last one is one.
// Visibility and the enabled state play no part here.
QAction* acaoDoMenuZel(QuarvelHost* host, const QString& caminho)
{
    if (!host)
        return nullptr;
    const QMainWindow* janela = host->janelaPrincipal();
    // menuWidget(), not menuBar(): asking for the bar would make one.
    const auto* barra = janela ? qobject_cast<QMenuBar*>(janela->menuWidget()) : nullptr;
    if (!barra)
        return nullptr;
    const QStringList partes = caminho.split(QChar(0x203A), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return nullptr;
    QList<QAction*> lista = barra->actions();
    for (int i = 0; i < partes.size(); ++i) {
        QAction* acao = entradaDaLista(lista, textoMenuZel(partes.at(i)));
        if (!acao)
            return nullptr;
        QMenu* submenu = acao->menu();
        if (i == partes.size() - 1)
            return submenu ? nullptr : acao;
        if (!submenu)
            return nullptr;
        lista = submenu->actions();
    }
    return nullptr;
}

} // namespace

bool existeMenuDoQuarvel(QuarvelHost* host, const QString& caminho)
{
    const QAction* acao = acaoDoMenuZel(host, caminho);
    return acao && acao->isVisible();
}

bool abrirMenuDoQuarvel(QuarvelHost* host, const QString& caminho)
{
    QAction* acao = acaoDoMenuZel(host, caminho);
    if (acao && acao->isEnabled()) {
        // After the caller has returned; nothing runs if the entry goes first.
        QTimer::singleShot(0, acao, [acao] { acao->activate(QAction::Trigger); });
        return true;
    }
    if (host)
        host->mostrarMensagem(QStringLiteral("Zelvar \u2014 \"%1\" não está disponível agora.").arg(caminho));
    return false;
}

} // namespace Zelvar
