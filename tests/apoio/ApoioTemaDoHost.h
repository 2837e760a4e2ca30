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
        : host(host),
          estilo(QApplication::style()->name()),
          paleta(QApplication::palette()),
          contorno(host.corDoContorno())
    {
        host.definirAparencia(escuro ? HostSimulado::Aparencia::Escura : HostSimulado::Aparencia::Clara);
    }
    ~TemaDoHost()
    {
        QApplication::setStyle(estilo);
        QApplication::setPalette(paleta);
        qApp->setProperty("quarvelEscuro", QVariant());
        host.definirCorDoContorno(contorno);
    }
    TemaDoHost(const TemaDoHost&) = delete;
    TemaDoHost& operator=(const TemaDoHost&) = delete;

private:
    HostSimulado& host;
    QString estilo;
    QPalette paleta;
    QColor contorno;
};
