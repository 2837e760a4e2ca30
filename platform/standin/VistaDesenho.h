#pragma once

#include <QWidget>

class HostSimulado;

// The host's drawing area: a plain QPainter view of the open drawing's
// layers, polylines, geometries, texts, tables, named points and highlight,
// framed on everything (or on the highlight when it asks to be framed).
class VistaDesenho : public QWidget
{
public:
    explicit VistaDesenho(HostSimulado* host, QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    HostSimulado* m_host;
};
