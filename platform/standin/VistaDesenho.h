#pragma once

#include <QWidget>

#include <functional>

class DesenhoSimulado;

// The host's drawing area: a plain QPainter view of the open drawing's
// layers, polylines, geometries, texts, tables, named points and highlight,
// framed on everything (or on the highlight when it asks to be framed).
class VistaDesenho : public QWidget
{
public:
    // desenhoAtual gives the open drawing at each paint (null: none).
    explicit VistaDesenho(std::function<const DesenhoSimulado*()> desenhoAtual, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::function<const DesenhoSimulado*()> m_desenhoAtual;
};
