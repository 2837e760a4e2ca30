#pragma once

// The answers to QInputDialog::getText and getItem, on ApoioResponderDialogo.h.

#include "ApoioResponderDialogo.h"

// What the answer saw: whether it ran, and the dialog's title, label and
// first text (the initial text of getText, the current item of getItem).
struct EntradaVista
{
    bool respondida = false;
    QString titulo, rotulo, texto;
    QStringList itens;
};

inline std::shared_ptr<EntradaVista> responderEntrada(std::function<void(QInputDialog*)> responder, int ms = 10000)
{
    return responderDialogo<QInputDialog, EntradaVista>(
        [responder](QInputDialog* dialogo, EntradaVista& vista) {
            vista.respondida = true;
            vista.titulo = dialogo->windowTitle();
            vista.rotulo = dialogo->labelText();
            vista.texto = dialogo->textValue();
            vista.itens = dialogo->comboBoxItems();
            responder(dialogo);
        },
        ms);
}

// The next input dialog gets this text (or this item), then OK.
inline std::shared_ptr<EntradaVista> responderTexto(const QString& texto)
{
    return responderEntrada([texto](QInputDialog* d) {
        d->setTextValue(texto);
        d->accept();
    });
}

// The next input dialog is cancelled.
inline std::shared_ptr<EntradaVista> cancelarEntrada()
{
    return responderEntrada([](QInputDialog* d) { d->reject(); });
}
