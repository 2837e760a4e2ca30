#pragma once

// What the wizard's window tests share: an empty data folder, the stand-in
// host with the sample drawing, document files, and the window built as its
// opener builds it.

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

#include "ArquivosDeDocumento.h"
#include "ArquivosTeste.h"
#include "HostSimulado.h"
#include "SoltarArquivos.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

class Assistente : public DadosNovos
{
protected:
    void SetUp() override { host.definirDesenho(DesenhoSimulado::amostra()); }

    // The table JSON the host hands to its buttons.
    QJsonObject tabelaDosDonos() const { return {{"detentores", host.desenho()->lerProprietarios()}}; }
    QJsonObject tabelaDosVizinhos() const { return {{"trechos", host.desenho()->lerConfrontantes()}}; }

    std::unique_ptr<Zelvar::ZelvarMaisJanela> janela(bool proprietarios, const QJsonObject& dados,
                                                     bool importar = false)
    {
        return std::make_unique<Zelvar::ZelvarMaisJanela>(&host, nullptr, dados, proprietarios, importar);
    }
    std::unique_ptr<Zelvar::ZelvarMaisJanela> donos() { return janela(true, tabelaDosDonos()); }
    std::unique_ptr<Zelvar::ZelvarMaisJanela> vizinhos() { return janela(false, tabelaDosVizinhos()); }

    // Lets the queued rebuild run and the widgets it replaced go, as the
    // window's own event loop would.
    static void assentar()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QJsonObject bloco() const { return host.desenho()->lerDados("zelvarMais"); }

    HostSimulado host;
    PastaDeDocumentos pasta;
};

template <typename T> T* achar(QWidget* janela, const QString& nome)
{
    T* w = janela ? janela->findChild<T*>(nome) : nullptr;
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
}

// The button with this text among the host table's own, as the shell
// registered it; null when there is none.
inline QPushButton* botaoDaTabela(QWidget* tabela, const QString& texto)
{
    for (QPushButton* b : tabela->findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// The texts of one column of the documents table.
inline QStringList coluna(const QTableWidget* tabela, int c)
{
    QStringList textos;
    for (int r = 0; r < tabela->rowCount(); ++r)
        textos << (tabela->item(r, c) ? tabela->item(r, c)->text() : QString());
    return textos;
}
