#include "PassosDaDemo.h"

#include "SoltarArquivos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTabBar>

namespace {

// The button of that object name in the window, else the one whose text,
// without the "&" of its shortcut, is nome ("Sim" in the toolkit's own
// questions); null when there is none.
QAbstractButton* botaoChamado(QWidget* janela, const QString& nome)
{
    if (!janela)
        return nullptr;
    if (auto* botao = janela->findChild<QAbstractButton*>(nome))
        return botao;
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>())
        if (botao->isVisible() && QString(botao->text()).remove('&') == nome)
            return botao;
    return nullptr;
}

// The first child of that type and object name in those windows; null when none has one.
template <typename T> T* filhoChamado(const QList<QWidget*>& janelas, const QString& nome)
{
    for (QWidget* janela : janelas)
        if (T* filho = janela->findChild<T*>(nome))
            return filho;
    return nullptr;
}

void tecla(QWidget* campo, const QChar c)
{
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &tecla);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &solta);
}

// A date box is typed as a user types into it: its first part chosen, then
// only the digits, each part moving on to the next once full (a "/" typed
// there would skip one). The text is read day first, as the box shows it
// or with the day and month in one digit; empty when the box holds another
// day than the one typed, erro then saying why.
void digitarNaData(QDateTimeEdit* caixa, const QString& texto, QString* erro)
{
    QDate dia = QDate::fromString(texto.trimmed(), caixa->displayFormat());
    if (!dia.isValid())
        dia = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!dia.isValid()) {
        *erro = QString("O campo %1 é de data; \"%2\" não é uma data dd/mm/aaaa.").arg(caixa->objectName(), texto);
        return;
    }
    caixa->setSelectedSection(caixa->sectionAt(0));
    for (const QChar c : dia.toString(caixa->displayFormat()))
        if (c.isDigit())
            tecla(caixa, c);
    if (caixa->date() != dia)
        *erro = QString("O campo %1 não aceitou a data %2.").arg(caixa->objectName(), texto);
}

// Where a drag from the file manager lands when no box is named: the
// largest widget of the window that takes drops.
QWidget* zonaGeral(QWidget* janela)
{
    QWidget* maior = janela->acceptDrops() ? janela : nullptr;
    const auto area = [](const QWidget* w) { return w->width() * w->height(); };
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->acceptDrops() && w->isVisible() && (!maior || area(w) > area(maior)))
            maior = w;
    return maior;
}

} // namespace

QList<QWidget*> janelasDoPasso(QWidget* alvo, const QList<QPointer<QWidget>>& antes)
{
    QList<QWidget*> janelas;
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), alvo})
        if (w && w->isVisible() && !janelas.contains(w))
            janelas << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w) && !janelas.contains(w))
            janelas << w;
    return janelas;
}

std::optional<Acao> clicarLinha(const QList<QWidget*>& janelas, QWidget* alvo, const QString& passo, QString* erro)
{
    const int doisPontos = passo.lastIndexOf(':');
    bool ehLinha = false;
    const int linha = doisPontos > 0 ? passo.mid(doisPontos + 1).toInt(&ehLinha) : -1;
    if (!ehLinha)
        return std::nullopt;
    QPointer<QAbstractItemView> vista = filhoChamado<QAbstractItemView>(janelas, passo.left(doisPontos));
    const QModelIndex indice = vista && vista->model() ? vista->model()->index(linha, 0) : QModelIndex();
    if (!indice.isValid()) {
        *erro = QString("A janela %1 não tem a linha %2.").arg(alvo ? alvo->windowTitle() : QString(), passo);
        return Acao();
    }
    return Acao([vista, indice] {
        if (vista)
            vista->setCurrentIndex(indice);
    });
}

bool digitarNoCampo(const QList<QWidget*>& janelas, QWidget* alvo, const QString& passo, QString* erro)
{
    const int igual = passo.indexOf('=');
    if (igual <= 0)
        return false;
    QWidget* campo = filhoChamado<QWidget>(janelas, passo.left(igual));
    if (!campo) {
        *erro =
            QString("A janela %1 não tem o campo %2.").arg(alvo ? alvo->windowTitle() : QString(), passo.left(igual));
        return true;
    }
    campo->setFocus(Qt::OtherFocusReason);
    if (auto* caixa = qobject_cast<QDateTimeEdit*>(campo)) {
        digitarNaData(caixa, passo.mid(igual + 1), erro);
        return true;
    }
    QKeyEvent tudo(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(campo, &tudo);
    for (const QChar c : passo.mid(igual + 1))
        tecla(campo, c);
    return true;
}

std::optional<Acao> clicarAba(const QList<QWidget*>& janelas, const QString& titulo)
{
    for (QWidget* janela : janelas)
        for (QTabBar* abas : janela->findChildren<QTabBar*>())
            for (int i = 0; abas->isVisible() && i < abas->count(); ++i)
                if (QString(abas->tabText(i)).remove('&') == titulo)
                    return Acao([abas = QPointer<QTabBar>(abas), i] {
                        if (abas)
                            abas->setCurrentIndex(i);
                    });
    return std::nullopt;
}

QAbstractButton* acharBotao(const QString& nome, const QList<QWidget*>& janelas)
{
    for (QWidget* janela : janelas)
        if (QAbstractButton* botao = botaoChamado(janela, nome))
            return botao;
    return nullptr;
}

bool passosDeSoltar(const QStringList& valores, std::vector<Passo>* passos, QString* erro)
{
    for (const QString& valor : valores) {
        const int igual = valor.indexOf('=');
        const bool comAlvo = igual > 0 && !valor.left(igual).contains('/') && !QFileInfo::exists(valor);
        const QString alvo = comAlvo ? valor.left(igual) : QString();
        const QFileInfo caminho(comAlvo ? valor.mid(igual + 1) : valor);
        if (!caminho.exists()) {
            *erro = QString("O arquivo ou pasta %1 não existe.").arg(caminho.filePath());
            return false;
        }
        if (passos->empty() || passos->back().alvo != alvo || !passos->back().botao.isEmpty())
            passos->push_back({alvo, {}, {}});
        passos->back().arquivos << caminho.absoluteFilePath();
    }
    return true;
}

bool soltar(QWidget* janela, const Passo& passo, QString* erro)
{
    QWidget* zona = passo.alvo.isEmpty() ? zonaGeral(janela) : janela->findChild<QWidget*>(passo.alvo);
    if (!zona) {
        *erro = passo.alvo.isEmpty()
                    ? QString("A janela %1 não recebe arquivos.").arg(janela->windowTitle())
                    : QString("A janela %1 não tem a caixa %2.").arg(janela->windowTitle(), passo.alvo);
        return false;
    }
    if (!arrastarPara(zona, passo.arquivos)) {
        *erro = QString("A janela %1 recusou os arquivos soltos em %2.")
                    .arg(janela->windowTitle(), passo.alvo.isEmpty() ? QString("sua área") : passo.alvo);
        return false;
    }
    return true;
}
