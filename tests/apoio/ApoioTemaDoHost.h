#pragma once

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QVariant>

#include "HostSimulado.h"

// The host's light or dark appearance while this lives, as the host sets
// it; then the application's style, palette and theme property as before.
class TemaDoHost
{
public:
    TemaDoHost(HostSimulado& host, bool escuro)
        : host_(host),
          estilo_(QApplication::style()->name()),
          paleta_(QApplication::palette()),
          contorno_(host.corDoContorno())
    {
        host.definirAparencia(escuro ? HostSimulado::Aparencia::Escura : HostSimulado::Aparencia::Clara);
    }
    ~TemaDoHost()
    {
        QApplication::setStyle(estilo_);
        QApplication::setPalette(paleta_);
        qApp->setProperty("quarvelEscuro", QVariant());
        host_.definirCorDoContorno(contorno_);
    }
    TemaDoHost(const TemaDoHost&) = delete;
    TemaDoHost& operator=(const TemaDoHost&) = delete;

private:
    HostSimulado& host_;
    QString estilo_;
    QPalette paleta_;
    QColor contorno_;
};
