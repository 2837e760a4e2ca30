#pragma once

class QuarvelHost;

// The registry office's and SIGEF's windows. Each opener builds its window
// with the host's main window as parent, shows it and returns at once.
namespace Zelvar {

// The return notes of the registry office: requirements, deadline, reading
// by the service and the reply letter (1300 × 780).
void abrirNotasDevolutivas(QuarvelHost* host);

} // namespace Zelvar
