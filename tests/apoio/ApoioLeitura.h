#pragma once

// What the tests of the wizard's runs share: the stand-in service the window
// talks to, the replies scripted on it, and the click on "Ler com IA".

#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioEsperar.h"
#include "ApoioRespostasDaLeitura.h"
#include "ApoioServicoSimulado.h"

class Leitura : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(servico.ligar());
        j = donos();
    }
    void TearDown() override { j.reset(); }

    QLabel* estado() { return achar<QLabel>(j.get(), "zelMaisEstado"); }
    const Zelvar::Vaga* vaga(const QString& chave) { return Zelvar::vagaPorChave(j->vista().cartoes, chave); }
    // The slot of that key changed by mudar in the window's records.
    template <typename Mudar> void mudarVaga(const QString& chave, Mudar mudar)
    {
        mudarRegistros(j.get(),
                       [&](Zelvar::RegistrosDoAssistente& r) { mudar(*Zelvar::vagaPorChave(r.cartoes, chave)); });
    }

    // Waits until the window just opened takes input: the listed files it
    // had to receive at their door first were received.
    void esperarAAbertura()
    {
        QPushButton* cancelar = achar<QPushButton>(j.get(), "zelMaisCancelar");
        ASSERT_TRUE(QTest::qWaitFor([&] { return cancelar->isEnabled(); }, 20000));
        assentar();
    }

    // Clicks "Ler com IA" and waits for the run to end.
    void lerEsperando()
    {
        QPushButton* ler = achar<QPushButton>(j.get(), "zelMaisLer");
        ASSERT_TRUE(ler->isEnabled());
        QTest::mouseClick(ler, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 20000));
        assentar();
    }

    // Drops the files on the window, clicks "Ler com IA" and waits until the
    // service holds the request, unanswered.
    void lerComOPedidoRetido(const QStringList& arquivos)
    {
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        ASSERT_TRUE(arrastarPara(achar<Zelvar::ZonaGeral>(j.get(), "zelMaisZonaGeral"), arquivos));
        esperarVerificacao(j);
        assentar();
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    }

    ServicoLigado servico;
    std::unique_ptr<Zelvar::ZelvarMaisJanela> j;
};
