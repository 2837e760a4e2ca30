#pragma once

// What the tests of the registry office's windows share: an empty data folder
// per test, the stand-in host with the sample drawing, the stand-in online
// service on 127.0.0.1 with the module pointed at it, and the stored notes.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "ArquivosTeste.h"
#include "HostSimulado.h"
#include "ServicoSimulado.h"
#include "registry_rules/Cartorio.h"
#include "storage/Armazem.h"
#include "storage/Notas.h"

class JanelaDoCartorio : public DadosNovos
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(servico.iniciar());
        qputenv("QUARVEL_ZELVAR_SERVIDOR", servico.endereco().toUtf8());
        host.definirDesenho(DesenhoSimulado::amostra());
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
        qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    }

    // The module's dialog of that name, shown over the host's main window.
    QDialog* dialogo(const char* nome) { return host.janelaPrincipal()->findChild<QDialog*>(QLatin1String(nome)); }

    template <typename T> T* em(QWidget* janela, const char* nome)
    {
        T* w = janela ? janela->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    static void bancoColetivo(bool ligado)
    {
        Zelvar::ConfigZelvar cfg = Zelvar::config();
        cfg.bancoColetivo = ligado;
        ASSERT_TRUE(Zelvar::gravarConfig(cfg));
    }

    static void guardar(Zelvar::NotaDevolutiva nota) { ASSERT_TRUE(Zelvar::gravarNota(nota)); }

    ServicoSimulado servico;
    HostSimulado host;
};

inline Zelvar::NotaDevolutiva notaDe(const char* id, const char* cns, const char* comarca, const char* uf,
                                     std::initializer_list<std::pair<Zelvar::CategoriaExig, const char*>> exigencias)
{
    Zelvar::NotaDevolutiva n;
    n.id = QString::fromUtf8(id);
    n.cns = QString::fromUtf8(cns);
    n.comarca = QString::fromUtf8(comarca);
    n.uf = QString::fromUtf8(uf);
    for (const auto& [categoria, texto] : exigencias) {
        Zelvar::Exigencia e;
        e.categoria = categoria;
        e.texto = QString::fromUtf8(texto);
        n.exigencias.push_back(e);
    }
    return n;
}

// The push button of the window with that text.
inline QPushButton* botaoChamado(QWidget* janela, const QString& texto)
{
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    ADD_FAILURE() << "sem o botão " << texto.toStdString();
    return nullptr;
}

// The table's cells row by row, the widgets of a cell left out.
inline std::vector<QStringList> celulas(const QTableWidget* tabela)
{
    std::vector<QStringList> linhas;
    for (int r = 0; r < tabela->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < tabela->columnCount(); ++c)
            linha << (tabela->item(r, c) ? tabela->item(r, c)->text() : QString());
        linhas.push_back(linha);
    }
    return linhas;
}
