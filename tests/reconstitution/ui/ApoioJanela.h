#pragma once

// What the reconstitution window's tests share: a stand-in host with a
// drawing, the window opened as the tool opens it, its widgets by object
// name, and the drawing block it keeps.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "HostSimulado.h"
#include "reconstitution/Reconstituicao.h"
#include "reconstitution/ui/ReconstituicaoJanela.h"

inline const QString kChaveRec = QStringLiteral("zelvarReconstituicao");

inline std::vector<QPointF> quadradoDe(double lado, const QPointF& origem = QPointF())
{
    return {origem, origem + QPointF(0, lado), origem + QPointF(lado, lado), origem + QPointF(lado, 0)};
}

inline QJsonObject lanceJson(const QString& rumo, double distancia, const QString& unidade = QStringLiteral("metros"),
                             const QString& confrontante = QString())
{
    Zelvar::Lance l;
    l.rumo = rumo;
    l.distancia = distancia;
    l.unidade = unidade;
    l.confrontante = confrontante;
    return l.paraJson();
}

// The four courses of a square of lado metres from its south-west corner.
inline QJsonArray lancesDoQuadrado(double lado)
{
    return {lanceJson(QStringLiteral("N"), lado), lanceJson(QStringLiteral("E"), lado),
            lanceJson(QStringLiteral("S"), lado), lanceJson(QStringLiteral("W"), lado)};
}

inline QJsonArray pontosJson(const std::vector<QPointF>& pontos)
{
    QJsonArray a;
    for (const QPointF& p : pontos)
        a.append(QJsonArray{p.x(), p.y()});
    return a;
}

class ComJanela : public ::testing::Test
{
protected:
    HostSimulado host;
    QPointer<QDialog> janela;

    void SetUp() override { host.definirDesenho(std::make_unique<DesenhoSimulado>()); }

    void TearDown() override
    {
        for (const QPointer<QWidget>& w : host.janelasMostradas())
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    DesenhoSimulado* desenho() const { return host.desenho(); }

    // Opens the window and waits while the deed it names is checked at its door.
    QDialog* abrir()
    {
        Zelvar::abrirReconstituicao(&host);
        janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
        const auto estado = [this] { return janela->findChild<QLabel*>(QStringLiteral("zelRecEstado"))->text(); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !estado().startsWith(QStringLiteral("Verificando")); }, 20000));
        return janela;
    }

    template <class T> T* filho(const char* nome) const
    {
        T* w = janela ? janela->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    void clicar(const char* nome) { Gestos::clicarNoBotao(janela, nome); }

    QString estado() const { return filho<QLabel>("zelRecEstado")->text(); }
    // Clicks "Outro arquivo..." and waits until the file chosen was checked
    // at its door.
    void escolherEEsperar()
    {
        clicar("zelRecEscolher");
        EXPECT_TRUE(esperarAte([this] { return !estado().startsWith(QStringLiteral("Verificando")); }));
    }
    QTableWidget* lances() const { return filho<QTableWidget>("zelRecLances"); }
    QJsonObject bloco() const { return desenho()->lerDados(kChaveRec); }

    // Closes and lets the window be deleted.
    void fechar()
    {
        if (janela)
            janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A drawing with the block and, when given, the project identifier.
    void guardar(const QJsonObject& blocoRec, const QString& projeto = QString())
    {
        desenho()->definirDados(kChaveRec, blocoRec);
        if (!projeto.isEmpty())
            desenho()->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", projeto}});
    }

    // A pick's answer arrives on a later turn of the event loop: runs the
    // loop until every answer given has reached the window.
    void esperarResposta()
    {
        ASSERT_TRUE(esperarAte([this] { return !desenho()->respostaACaminho(); }))
            << "a resposta do desenho não chegou à janela";
    }

    // The perimeter and the start picked through the drawing's picks.
    void escolher(const std::vector<QPointF>& anel, const QPointF& clique)
    {
        desenho()->roteirizarPoligono(anel);
        clicar("zelRecPerimetro");
        esperarResposta();
        desenho()->roteirizarPonto({clique});
        clicar("zelRecPartida");
        esperarResposta();
    }
};
