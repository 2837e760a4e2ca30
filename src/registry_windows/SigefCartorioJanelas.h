#pragma once

class QuarvelHost;

// The registry office's and SIGEF's windows, as the shell opens them.
namespace Zelvar {

// EXPLICARSIGEF: SIGEF's error messages, pasted or attached as a picture or
// PDF, explained by the online service in the shared AI request window. It
// needs no open drawing. Returns at once.
void abrirExplicarConferencia(QuarvelHost* host);

} // namespace Zelvar
