#pragma once

class QuarvelHost;

// The budget settings windows: each opener builds its window with the host
// main window as parent, hands it to the host and returns at once.
namespace Zelvar {

// "Perfis de Região": the stored region profiles, edited in memory and
// written only by "Salvar".
void abrirPerfisRegiao(QuarvelHost* host);

// "Calibrar com Serviços Já Feitos": the office fee of a service type learnt
// from the jobs closed at an agreed price.
void abrirCalibracao(QuarvelHost* host);

// "Escritório e Proposta": the office, its technical lead and the proposal
// numbering printed on every proposal.
void abrirEscritorio(QuarvelHost* host);

} // namespace Zelvar
