#pragma once

// What the tests of the registry window share: an empty data folder per
// test, the stand-in host (no drawing unless a test opens one), the window
// opened through its tool function and its widgets by object name.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include <stdexcept>

#include "ApoioArquivosTeste.h"
#include "ApoioGestos.h"
#include "HostSimulado.h"
#include "record_windows/CadastroJanela.h"
#include "storage/Cadastro.h"

class JanelaDoCadastro : public DadosNovos
{
protected:
    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    QDialog* abrir()
    {
        Zelvar::abrirCadastro(&host);
        janela = host.janelaPrincipal()->findChild<QDialog*>(QStringLiteral("zelCadastroDialog"));
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // The window's widget of that name. One missing ends the test there with
    // its name: the caller would go on through a null pointer and take the
    // whole test program down.
    template <typename T> T* em(const QString& nome)
    {
        T* w = janela ? janela->findChild<T*>(nome) : nullptr;
        if (!w)
            throw std::runtime_error("a janela do cadastro não tem " + nome.toStdString());
        return w;
    }

    QTableView* tabela() { return em<QTableView>("zelCadTabela"); }
    int linhas() { return tabela()->model()->rowCount(); }
    int linhaAtual() { return tabela()->currentIndex().row(); }
    // What the list's cell holds under the role.
    QVariant celula(int r, int c, int papel = Qt::DisplayRole) { return tabela()->model()->index(r, c).data(papel); }
    QTabBar* abas() { return em<QTabBar>("zelCadAbas"); }
    QLineEdit* campo(const QString& chave) { return em<QLineEdit>("zelCadCampo_" + chave); }
    QComboBox* conjuge() { return em<QComboBox>("zelCadConjuge"); }
    void clicar(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, QLatin1String(nome)); }
    void procurar(const QString& termo) { em<QLineEdit>("zelCadBusca")->setText(termo); }
    // The row of the list, clicked as the user clicks it.
    void selecionar(int linha) { tabela()->selectRow(linha); }

    // The status line as the user reads it.
    QString estado() { return QTextDocumentFragment::fromHtml(em<QLabel>("zelCadEstado")->text()).toPlainText(); }
    bool estadoEmErro() { return em<QLabel>("zelCadEstado")->text().contains("color:"); }

    QStringList coluna(int c)
    {
        QStringList textos;
        for (int r = 0; r < linhas(); ++r)
            textos << celula(r, c).toString();
        return textos;
    }

    QStringList cabecalhos()
    {
        QStringList textos;
        for (int c = 0; c < tabela()->model()->columnCount(); ++c)
            textos << tabela()->model()->headerData(c, Qt::Horizontal).toString();
        return textos;
    }

    // The window comes to the front again, as after the user used another one.
    void ativar()
    {
        QApplication::setActiveWindow(host.janelaPrincipal());
        QApplication::setActiveWindow(janela);
    }

    static void guardar(const Zelvar::Cadastro& c) { ASSERT_TRUE(Zelvar::gravarCadastro(c)); }

    HostSimulado host;
    QPointer<QDialog> janela;
};

inline Zelvar::PessoaCad pessoaCad(const QString& id, const QString& nome, const QString& cpf = QString(),
                                   const QDate& conferido = QDate::currentDate())
{
    Zelvar::PessoaCad p;
    p.id = id;
    p.dados.insert("nome", nome);
    if (!cpf.isEmpty())
        p.dados.insert("cpf", cpf);
    p.conferido = conferido;
    return p;
}

inline Zelvar::ImovelCad imovelCad(const QString& id, const QString& numero, const QStringList& titulares = {})
{
    Zelvar::ImovelCad i;
    i.id = id;
    i.dados.insert("numero", numero);
    i.titulares = titulares;
    return i;
}
