#pragma once

// What the tests of the module's windows that talk to the online service
// share: an empty data folder per test, the stand-in host, the stand-in
// online service on 127.0.0.1 with the module pointed at it, and every
// window the host was handed deleted at the end; then finding a window's
// widgets and reading its tables. For tests linked with the stand-in
// service's library.

#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "HostSimulado.h"
#include "ServicoSimulado.h"

// The stand-in online service on 127.0.0.1, with the module pointed at it
// (QUARVEL_ZELVAR_SERVIDOR) from ligar() until this ends; a test that
// stops early thus leaves no address behind for the next one.
class ServicoLigado : public ServicoSimulado
{
public:
    ServicoLigado() = default;
    ~ServicoLigado() override { qunsetenv("QUARVEL_ZELVAR_SERVIDOR"); }

    [[nodiscard]] bool ligar()
    {
        if (!iniciar())
            return false;
        qputenv("QUARVEL_ZELVAR_SERVIDOR", endereco().toUtf8());
        return true;
    }
};

class ComServicoSimulado : public DadosNovos
{
protected:
    void SetUp() override { ASSERT_TRUE(servico.ligar()); }

    void TearDown() override
    {
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    ServicoLigado servico;
    HostSimulado host;
};

// How many requests sent for janela wait for their reply to be handled, the
// callback run: the client keeps a request's network objects as the
// window's children until then (pedirAoServidor). A request counts here from
// the moment it is sent until after the stand-in service has counted it in
// its pedidos(): the two together account, at any moment, for every request
// the window has sent.
inline int pedidosSemResposta(const QObject* janela)
{
    return janela ? int(janela->findChildren<QNetworkAccessManager*>().size()) : 0;
}

// Whether every request sent for janela has had its reply handled.
inline bool respostasTratadas(const QObject* janela)
{
    return janela && pedidosSemResposta(janela) == 0;
}

// A button whose request the service may charge for, clicked twice as a
// person does, the second click while the first request waits for its reply
// (held by the service): one request leaves, the button is disabled while
// it waits and enabled again once its reply was handled. A request sent
// counts from its click, as a network manager of the window
// (pedidosSemResposta), so a second one shows at once.
inline testing::AssertionResult umPedidoPorClique(ServicoSimulado& servico, QWidget* janela, const char* nome)
{
    QPushButton* botao = janela ? janela->findChild<QPushButton*>(QLatin1String(nome)) : nullptr;
    if (!botao)
        return testing::AssertionFailure() << "sem o botão " << nome;
    const size_t antes = servico.pedidos().size();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QTest::mouseClick(botao, Qt::LeftButton);
    if (!esperarAte([&] { return servico.retidos() == 1; }))
        return testing::AssertionFailure() << "o pedido não chegou ao serviço";
    const bool ativoNaEspera = botao->isEnabled();
    QTest::mouseClick(botao, Qt::LeftButton);
    const int aCaminho = pedidosSemResposta(janela);
    servico.liberarRetidos();
    if (!esperarAte([&] { return respostasTratadas(janela) && botao->isEnabled(); }))
        return testing::AssertionFailure() << "o botão não voltou depois da resposta";
    const size_t recebidos = servico.pedidos().size() - antes;
    if (ativoNaEspera || aCaminho != 1 || recebidos != 1)
        return testing::AssertionFailure() << "ativo na espera: " << ativoNaEspera << "; pedidos a caminho depois do "
                                           << "segundo clique: " << aCaminho << "; recebidos: " << recebidos;
    return testing::AssertionSuccess();
}

// The widget of that object name below janela; a failure of the test when
// there is none.
template <typename T> T* em(QWidget* janela, const char* nome)
{
    T* w = janela ? janela->findChild<T*>(QLatin1String(nome)) : nullptr;
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Answers the question about a paid request still on its way with that
// button ("Sair" or "Esperar"); the text of its question, each time it came,
// goes to *perguntas when given.
inline void responderPedidoACaminho(HostSimulado& host, const QString& resposta, QStringList* perguntas = nullptr)
{
    host.conduzirPorNome["zelPedidoACaminho"] = [resposta, perguntas](QDialog* d) {
        if (perguntas)
            *perguntas << qobject_cast<QMessageBox*>(d)->text();
        QTest::mouseClick(em<QPushButton>(d, ("zelPedidoACaminho" + resposta).toLatin1().constData()), Qt::LeftButton);
        return 0;
    };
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

// Answers the question about a reading already paid for with that button
// ("Usar", "LerDeNovo" or "Cancelar"); the texts of its question and of its
// read-again button, each time it came, go to *perguntas when given.
inline void responderLeituraPaga(HostSimulado& host, const QString& resposta, QStringList* perguntas = nullptr)
{
    host.conduzirPorNome["zelLeituraPaga"] = [resposta, perguntas](QDialog* d) {
        if (perguntas) {
            auto* caixa = qobject_cast<QMessageBox*>(d);
            QPushButton* deNovo = em<QPushButton>(d, "zelLeituraPagaLerDeNovo");
            *perguntas << (caixa ? caixa->text() : QString()) + " | " + (deNovo ? deNovo->text() : QString());
        }
        QTest::mouseClick(em<QPushButton>(d, ("zelLeituraPaga" + resposta).toLatin1().constData()), Qt::LeftButton);
        return 0;
    };
}
