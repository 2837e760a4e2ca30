#pragma once

// What the tests of the service's windows share: the stand-in host, the
// stand-in online service on 127.0.0.1 with the module pointed at it, and a
// data folder of their own.

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioServicoSimulado.h"

class JanelaComServico : public ComServicoSimulado
{
protected:
    // The last window handed to the host.
    QDialog* janela() const
    {
        const auto janelas = host.janelasMostradas();
        return janelas.isEmpty() ? nullptr : qobject_cast<QDialog*>(janelas.last().data());
    }

    template <typename T> T* filho(const char* nome) const
    {
        QDialog* j = janela();
        return j ? j->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    }

    void clicar(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela(), nome); }

    // The push button of the window with exactly that text.
    QPushButton* botaoComTexto(const QString& texto) const
    {
        return Gestos::botaoComTexto<QPushButton>(janela(), texto);
    }

    // Runs the event loop until the service has received n requests in all.
    bool esperarPedidos(size_t n)
    {
        return esperarAte([&] { return servico.pedidos().size() >= n; });
    }
};
