#pragma once

#include <QStringList>

class QWidget;
class QuarvelHost;

// The registry office's and SIGEF's windows. Each opener builds its window
// with the host's main window as parent (unless it says otherwise), hands it
// to QuarvelHost::mostrarJanela and returns at once; the window deletes
// itself when closed. Each window is in the file named after it:
// registry_windows/ExplicarConferenciaJanela.cpp, ExigenciasJanela.cpp,
// ConferirJanela.cpp, ParedeJanela.cpp, ConfiaveisJanela.cpp and
// DevolutivasJanela.cpp.
namespace Zelvar {

// EXPLICARSIGEF: SIGEF's error messages, pasted or attached as a picture or
// PDF, explained by the online service in the shared AI request window. It
// needs no open drawing. Returns at once.
void abrirExplicarConferencia(QuarvelHost* host);

// What this registry office, its comarca and its state already required:
// the engineer's own return notes and, when taking part, the collective bank.
// The first query runs as the window opens.
void abrirExigenciasCartorio(QuarvelHost* host);

// The check before the project is filed at the registry office, over the
// open drawing (or none) and the stored notes, with its Word report.
void abrirConferirProtocolo(QuarvelHost* host);

// The SIGEF boundary check: a neighbour's certified vertices against the
// field points of the open drawing. Without a drawing, the host's warning
// and no window.
void abrirConferenciaParede(QuarvelHost* host);

// The trusted professionals. The window is pai's child (the host's main
// window's when pai is null); sugeridos are the professionals' codes that
// "Adicionar os credenciados desta parede" offers, none hides that button.
void abrirConfiaveis(QuarvelHost* host, QWidget* pai, const QStringList& sugeridos);

// The return notes of the registry office: requirements, deadline, reading
// by the service and the reply letter (1300 × 780).
void abrirNotasDevolutivas(QuarvelHost* host);

} // namespace Zelvar
