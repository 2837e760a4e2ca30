#pragma once

class QuarvelHost;

// The registry of people and properties (CADASTRO): the people and
// properties already checked in earlier jobs, their duplicates, and the
// buttons that edit, merge, delete, bring them from the open drawing and
// back the data folder up. Built with the host's main window as parent,
// handed to QuarvelHost::mostrarJanela; returns at once and the window
// deletes itself when closed.
namespace Zelvar {

void abrirCadastro(QuarvelHost* host);

} // namespace Zelvar
