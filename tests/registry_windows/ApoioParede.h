#pragma once

// The boundary check window driven as the user drives it: a drawing of
// points in the stand-in host, the window opened as its command opens it,
// buttons clicked by name or text.

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "registry_windows/SigefCartorioJanelas.h"

inline QuarvelPonto pontoEm(const QString& nome, double x, double y, const QString& camada)
{
    QuarvelPonto p;
    p.nome = nome;
    p.x = x;
    p.y = y;
    p.camada = camada;
    return p;
}

// A wall of two professionals, ABCD and EFGH, with one vertex of each
// situation and the trusted XY9, at UTM coordinates (differences carry
// rounding). Precisions at their defaults: M 0.5, P 0.5, V 3.0, radius 15.
inline std::vector<QuarvelPonto> paredeDeExemplo()
{
    const double x = 512345.678, y = 7456789.123;
    return {
        pontoEm("ABCD-M-0001", x, y, "SIGEF"),        // a point exactly 0.5 away: Confere
        pontoEm("ABCD-P-0002", x + 100, y, "SIGEF"),  // exactly 1.0: Atenção
        pontoEm("ABCD-V-0003", x + 200, y, "SIGEF"),  // 7.0 > 6.0: Fora
        pontoEm("EFGH-M-0004", x + 300, y, "SIGEF"),  // nothing within 15 m
        pontoEm("XY9-M-0005", x + 400, y, "SIGEF"),   // trusted, 2.0 away
        pontoEm("EFGH-P-0006", x + 500, y, "SIGEF"),  // right on a field point
        pontoEm("QRST-M-0007", x + 1000, y, "SIGEF"), // alone: no field point at all
        pontoEm("C1", x + 0.5, y, "CAMPO"),
        pontoEm("C2", x + 100, y + 1.0, "CAMPO"),
        pontoEm("C3", x + 200, y - 7.0, "CAMPO"),
        pontoEm("C4", x + 400, y + 2.0, "CAMPO"),
        pontoEm("C5", x + 500, y, "CAMPO"),
        pontoEm("C9", x + 300 + 15.5, y, "CAMPO"), // just outside the radius
    };
}

class JanelaParede : public JanelaDoCartorio
{
protected:
    DesenhoSimulado* desenhoCom(std::vector<QuarvelPonto> pontos)
    {
        auto desenho = std::make_unique<DesenhoSimulado>();
        desenho->definirPontos(std::move(pontos));
        host.definirDesenho(std::move(desenho));
        return host.desenho();
    }

    // CONFPAREDE on a drawing of these points; the window it opened.
    QDialog* abrir(std::vector<QuarvelPonto> pontos)
    {
        desenhoCom(std::move(pontos));
        Zelvar::abrirConferenciaParede(&host);
        return janela();
    }

    QDialog* janela() { return dialogo("zelParedeDialog"); }

    void clicar(QPushButton* botao) { Gestos::clicar(botao); }

    void clicar(QWidget* pai, const char* nome) { Gestos::clicarNoBotao<QPushButton>(pai, nome); }

    QString resumo(QWidget* j) { return em<QLabel>(j, "zelParedeResumoTexto")->text(); }

    static QStringList linha(QTableWidget* tabela, int r) { return celulas(tabela).at(r); }

    static void marcar(QListWidget* lista, const QString& camada, bool marcada)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toString() == camada)
                lista->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
};
