#pragma once

// What the budget editor's tests share: the editor opened on the sample
// drawing through its tool, its widgets by object name, and a count of its
// recalculations (each one rebuilds the costs table whole).

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget/Orcamento.h"
#include "budget_windows/OrcamentoJanelas.h"

class EditorDoOrcamento : public JanelaDoOrcamento
{
protected:
    // The editor of a new budget on the sample drawing (Fazenda Boa
    // Esperança, Silvânia/GO, zone 22), or on none.
    void abrir(bool comDesenho = true)
    {
        if (comDesenho)
            host.definirDesenho(DesenhoSimulado::amostra());
        Zelvar::abrirNovoOrcamento(&host);
        pegarJanela();
    }

    void abrirCom(const Zelvar::Orcamento& o)
    {
        host.definirDesenho(DesenhoSimulado::amostra());
        Zelvar::abrirOrcamento(&host, o);
        pegarJanela();
    }

    void pegarJanela()
    {
        janela = janelaAberta(QStringLiteral("zelOrcamentoDialog"));
        ASSERT_NE(janela, nullptr);
        QObject::connect(em<QTableWidget>("zelOrcCustos")->model(), &QAbstractItemModel::rowsRemoved, janela,
                         [this] { ++recalculos; });
    }

    template <typename T> T* em(const char* nome)
    {
        T* w = janela ? janela->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    void clicarEm(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, QLatin1String(nome)); }

    // The drawing's answers to the picks delivered, then what they and the
    // changes posted run, the window's recalculation among it: the test
    // fails here when either never comes.
    void passar()
    {
        ASSERT_TRUE(esperarAte([this] { return !desenho() || !desenho()->respostaACaminho(); }))
            << "a resposta do desenho não chegou";
        ASSERT_TRUE(esperarOQueFoiPostado()) << "o laço de eventos não chegou ao fim do que foi postado";
    }

    QString estado() { return em<QLabel>("zelOrcEstado")->text(); }

    // The field list saved as the user saves it: caminho chosen in the
    // dialog, the button clicked. erro receives the status line.
    bool gravarListaDeCampo(const QString& caminho, QString* erro)
    {
        host.responderArquivoParaSalvar = [=](const QString&, const QString&, const QString&) { return caminho; };
        clicarEm("zelOrcListaCampo");
        *erro = estado();
        return QFile::exists(caminho);
    }
    QString resumo() { return em<QLabel>("zelOrcResumo")->text(); }
    DesenhoSimulado* desenho() { return host.desenho(); }
    QTableWidget* trechos() { return em<QTableWidget>("zelOrcTrechos"); }

    QPointer<QDialog> janela;
    int recalculos = 0;
};
