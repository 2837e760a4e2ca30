#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QString>

#include <utility>
#include <vector>

class QVBoxLayout;

// The settings windows that edit a stored list of named items (the region
// profiles, the service types) work alike: the names on the left, with
// "Novo", "Duplicar", "Excluir" and one button of the window's own under
// them; the form of the item shown on the right, above the status line,
// "Salvar" and "Fechar". The list is loaded once, edited in memory and
// written whole by "Salvar".
namespace Zelvar {

// What tells one such window from another: object names, the width of the
// list, the text of the window's own button, and what the status line says
// when the last item cannot go (empty: nothing is said).
struct NomesDaLista
{
    const char* lista;
    int larguraDaLista;
    const char* novo;
    QString textoExtra;
    const char* extra;
    const char* estado;
    const char* salvar;
    QString avisoDoUltimo;
};

// The widgets of such a window that its editor drives.
struct PecasDaLista
{
    QListWidget* nomes = nullptr;
    QPushButton* novo = nullptr;
    QPushButton* duplicar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* extra = nullptr;
    QLabel* estado = nullptr;
    QPushButton* salvar = nullptr;
};

// Lays janela out: the list and its buttons, then formulario (the right
// column, given without a parent) with the status line and the buttons
// appended; "Fechar" closes janela.
PecasDaLista montarJanelaDeLista(QDialog* janela, const NomesDaLista& nomes, QVBoxLayout* formulario);

// The status line after a save: the failure, or "Salvo." with what the
// store had to say (a damaged file kept aside is worth saying even when the
// save went well).
QString textoDoSalvar(bool gravou, const QString& erro);

// The editing of a list of items that have a nome, as a child of its
// window. The item shown goes back into the list whenever the selection
// moves, an item is added or duplicated, or the list is saved. A derived
// window builds its form, then calls montar.
template <typename Item> class EditorDeLista : public QObject
{
protected:
    using Gravar = bool (*)(const std::vector<Item>&, QString*);

    EditorDeLista(QDialog* janela_, std::vector<Item> lista_, Gravar gravar_)
        : QObject(janela_), janela(janela_), lista(std::move(lista_)), gravar(gravar_)
    {
    }

    // The form's fields other than the name, into the item and from it.
    virtual void lerFormulario(Item& item) = 0;
    virtual void mostrarFormulario(const Item& item) = 0;
    // The item "Novo" adds.
    virtual Item novoItem() const = 0;
    // What the window's own button does.
    virtual void acaoExtra() = 0;

    void montar(const NomesDaLista& nomes_, QLineEdit* campoNome, QVBoxLayout* formulario)
    {
        nome = campoNome;
        avisoDoUltimo = nomes_.avisoDoUltimo;
        const PecasDaLista pecas = montarJanelaDeLista(janela, nomes_, formulario);
        nomes = pecas.nomes;
        estado = pecas.estado;
        connect(nomes, &QListWidget::currentRowChanged, this, [this](int linha) {
            guardar();
            mostrar(linha);
        });
        connect(pecas.novo, &QPushButton::clicked, this, [this] { novo(); });
        connect(pecas.duplicar, &QPushButton::clicked, this, [this] { duplicar(); });
        connect(pecas.excluir, &QPushButton::clicked, this, [this] { excluir(); });
        connect(pecas.extra, &QPushButton::clicked, this, [this] { acaoExtra(); });
        connect(pecas.salvar, &QPushButton::clicked, this, [this] { salvar(); });
        reconstruir(0);
        mostrar(0);
    }

    // The whole list replaced, the first item shown; the file waits for
    // "Salvar".
    void trocarLista(std::vector<Item> nova)
    {
        lista = std::move(nova);
        mostrarPrimeiro();
    }

    QDialog* janela;
    std::vector<Item> lista;

private:
    bool valido(int i) const { return i >= 0 && i < static_cast<int>(lista.size()); }

    // The form back into the list; an emptied name keeps the item's old one.
    void guardar()
    {
        if (!valido(atual))
            return;
        Item& item = lista[atual];
        const QString anterior = item.nome;
        lerFormulario(item);
        const QString digitado = nome->text().trimmed();
        item.nome = digitado.isEmpty() ? anterior : digitado;
        nomes->item(atual)->setText(item.nome);
    }

    void mostrar(int i)
    {
        atual = i;
        if (!valido(i))
            return;
        nome->setText(lista[i].nome);
        mostrarFormulario(lista[i]);
    }

    // Refilled without the selection handling, which then runs once for linha.
    void reconstruir(int linha)
    {
        nomes->blockSignals(true);
        nomes->clear();
        for (const Item& item : lista)
            nomes->addItem(item.nome);
        nomes->blockSignals(false);
        nomes->setCurrentRow(linha);
    }

    void mostrarPrimeiro()
    {
        atual = -1;
        reconstruir(0);
        mostrar(0);
    }

    void acrescentar(const Item& item)
    {
        lista.push_back(item);
        const int ultimo = static_cast<int>(lista.size()) - 1;
        reconstruir(ultimo);
        mostrar(ultimo);
    }

    void novo()
    {
        guardar();
        acrescentar(novoItem());
    }

    void duplicar()
    {
        guardar();
        if (!valido(atual))
            return;
        Item copia = lista[atual];
        copia.nome += QStringLiteral(" (cópia)");
        acrescentar(copia);
    }

    // The last item stays; the one shown goes with its unsaved edits, and
    // closing without saving brings it back.
    void excluir()
    {
        if (!valido(atual) || lista.size() < 2) {
            if (!avisoDoUltimo.isEmpty())
                estado->setText(avisoDoUltimo);
            return;
        }
        lista.erase(lista.begin() + atual);
        mostrarPrimeiro();
    }

    void salvar()
    {
        guardar();
        QString erro;
        const bool gravou = gravar(lista, &erro);
        estado->setText(textoDoSalvar(gravou, erro));
    }

    Gravar gravar;
    QString avisoDoUltimo;
    int atual = -1;
    QListWidget* nomes = nullptr;
    QLineEdit* nome = nullptr;
    QLabel* estado = nullptr;
};

} // namespace Zelvar
