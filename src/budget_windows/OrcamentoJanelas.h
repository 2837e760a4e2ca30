#pragma once

class QuarvelHost;

// The budget windows: each opener builds its window with the host main
// window as parent, hands it to the host and returns at once.
namespace Zelvar {

struct Orcamento;

// "Perfis de Região": the stored region profiles, edited in memory and
// written only by "Salvar".
void abrirPerfisRegiao(QuarvelHost* host);

// "Calibrar com Serviços Já Feitos": the office fee of a service type learnt
// from the jobs closed at an agreed price.
void abrirCalibracao(QuarvelHost* host);

// "Escritório e Proposta": the office, its technical lead and the proposal
// numbering printed on every proposal.
void abrirEscritorio(QuarvelHost* host);

// "Orçamento": a new budget with the first region and service type and the
// open drawing's property, in the budget editor.
void abrirNovoOrcamento(QuarvelHost* host);
// The budget editor on its own copy of the budget.
void abrirOrcamento(QuarvelHost* host, const Orcamento& orcamento);

} // namespace Zelvar
