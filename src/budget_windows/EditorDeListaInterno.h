#pragma once

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>

#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "budget_windows/OrcamentoJanelasInterno.h"
#include "records/ValoresDigitados.h"
#include "service/ui/KitDeJanelas.h"

class QVBoxLayout;
class QuarvelHost;

// The settings windows that edit a stored list of named items (the region
// profiles, the service types) work alike: the names on the left, with
// "Novo", "Duplicar", "Excluir" and one button of the window's own under
// them; the form of the item shown on the right, above the status line,
// "Salvar" and "Fechar". The list is loaded once, edited in memory and
// written whole by "Salvar", never with the name shown emptied; another
// item, "Novo" and "Duplicar" refuse to leave an item whose name was
// emptied; closing the window while the list differs from the one stored,
// or with the name emptied, asks first.
namespace Zelvar {

// What tells one such window from another: object names, the width of the
// list, the text of the window's own button, what the status line says
// when the last item cannot go (empty: nothing is said), what the question
// before unsaved changes are let go calls the list, and the label of the
// name's field, which names it when it is refused.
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
    QString oQue;
    QString rotuloDoNome;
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
// moves, an item is added or duplicated, or the list is saved; an item only
// looked at stays as stored, even where the form rounds its figures. A
// derived window builds its form, then calls montar. Items have paraJson.
template <typename Item> class EditorDeLista : public QObject
{
protected:
    using Gravar = bool (*)(const std::vector<Item>&, QString*);
    // A stored item as it was before a save and what the save made of it:
    // nothing when it was deleted.
    using Troca = std::pair<Item, std::optional<Item>>;

    // guardados: the list as stored, which the window starts with.
    EditorDeLista(QuarvelHost* host, JanelaDoModulo* janela, std::vector<Item> guardados, Gravar gravar)
        : QObject(janela),
          host(host),
          janela(janela),
          lista(guardados),
          guardada(json(guardados)),
          guardados(std::move(guardados)),
          origens(lista.size()),
          gravar(gravar)
    {
        std::iota(origens.begin(), origens.end(), 0);
        janela->podeDeixar = [this] { return podeDeixar(); };
    }

    // The form's fields other than the name, into the item and from it.
    virtual void lerFormulario(Item& item) = 0;
    virtual void mostrarFormulario(const Item& item) = 0;
    // The item "Novo" adds.
    virtual Item novoItem() const = 0;
    // What the window's own button does.
    virtual void acaoExtra() = 0;
    // After a save: each stored item, in stored order, with what it became.
    virtual void gravou(const std::vector<Troca>& trocas) { (void)trocas; }

    void montar(const NomesDaLista& daJanela, QLineEdit* campoNome, QVBoxLayout* formulario)
    {
        nome = campoNome;
        avisoDoUltimo = daJanela.avisoDoUltimo;
        oQue = daJanela.oQue;
        rotuloDoNome = daJanela.rotuloDoNome;
        const PecasDaLista pecas = montarJanelaDeLista(janela, daJanela, formulario);
        nomes = pecas.nomes;
        estado = pecas.estado;
        connect(nomes, &QListWidget::currentRowChanged, this, [this](int linha) {
            if (linha != atual && !podeSairDoItem()) {
                const QSignalBlocker quieta(nomes);
                nomes->setCurrentRow(atual);
                return;
            }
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
        origens.assign(lista.size(), -1);
        mostrarPrimeiro();
    }

    QuarvelHost* host;
    QDialog* janela;
    std::vector<Item> lista;

private:
    bool valido(int i) const { return i >= 0 && i < static_cast<int>(lista.size()); }

    static QJsonArray json(const std::vector<Item>& itens)
    {
        QJsonArray a;
        for (const Item& item : itens)
            a.append(item.paraJson());
        return a;
    }

    // The item shown as the form holds it now.
    QJsonObject lido()
    {
        Item item = lista[atual];
        lerFormulario(item);
        item.nome = nome->text().trimmed();
        return item.paraJson();
    }

    // The form back into the list, unless it holds the item as shown; an
    // emptied name keeps the item's old one.
    void guardar()
    {
        if (!valido(atual) || lido() == comoMostrado)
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
        comoMostrado = lido();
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
        origens.push_back(-1);
        const int ultimo = static_cast<int>(lista.size()) - 1;
        reconstruir(ultimo);
        mostrar(ultimo);
    }

    void novo()
    {
        if (!podeSairDoItem())
            return;
        guardar();
        acrescentar(novoItem());
    }

    void duplicar()
    {
        if (!podeSairDoItem())
            return;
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
        origens.erase(origens.begin() + atual);
        mostrarPrimeiro();
    }

    // Why the name shown cannot be stored; empty when it can.
    QString recusaDoNomeMostrado() const
    {
        return valido(atual) ? recusaDoNome(rotuloDoNome, nome->text().trimmed()) : QString();
    }

    // The item shown with its name refused stays shown, the reason in the
    // status line and the cursor in the field: it would otherwise go back
    // into the list quietly with its old name.
    bool podeSairDoItem()
    {
        const QString recusa = recusaDoNomeMostrado();
        if (recusa.isEmpty())
            return true;
        estado->setText(erroHtml(recusa));
        nome->setFocus();
        return false;
    }

    // A refused name stores nothing.
    bool salvar()
    {
        if (!podeSairDoItem())
            return false;
        guardar();
        QString erro;
        const bool ok = gravar(lista, &erro);
        estado->setText(textoDoSalvar(ok, erro));
        if (!ok)
            return false;
        guardada = json(lista);
        gravou(trocasDoSalvar());
        guardados = lista;
        std::iota(origens.begin(), origens.end(), 0);
        return true;
    }

    std::vector<Troca> trocasDoSalvar() const
    {
        std::vector<Troca> trocas;
        for (const Item& antes : guardados)
            trocas.push_back({antes, std::nullopt});
        for (size_t i = 0; i < lista.size(); ++i)
            if (origens[i] >= 0)
                trocas[size_t(origens[i])].second = lista[i];
        return trocas;
    }

    // The list differs from the one stored (the form goes back into it
    // first), or the name shown was emptied.
    bool temAlteracoes()
    {
        const bool nomeRecusado = !recusaDoNomeMostrado().isEmpty();
        guardar();
        return json(lista) != guardada || nomeRecusado;
    }

    bool podeDeixar()
    {
        return !temAlteracoes() || podeDeixarAlteracoes(host, janela, oQue, [this] { return salvar(); });
    }

    QJsonArray guardada;         // the list as stored
    std::vector<Item> guardados; // the same, item by item
    std::vector<int> origens;    // for each item of lista, its index in guardados; -1 when added
    QJsonObject comoMostrado;    // the item shown, as the form first held it
    Gravar gravar;
    QString avisoDoUltimo;
    QString oQue;
    QString rotuloDoNome;
    int atual = -1;
    QListWidget* nomes = nullptr;
    QLineEdit* nome = nullptr;
    QLabel* estado = nullptr;
};

} // namespace Zelvar
