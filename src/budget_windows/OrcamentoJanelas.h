#pragma once

class QuarvelHost;

// The budget windows: each opener builds its window with the host main
// window as parent, hands it to the host and returns at once. Each window is
// in the file named after it: budget_windows/PerfisRegiaoJanela.cpp,
// CalibracaoJanela.cpp, EscritorioJanela.cpp, TiposServicoJanela.cpp,
// OrcamentosSalvosJanela.cpp and RealPrevistoJanela.cpp.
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

// "Tipos de Serviço": the stored service types, edited in memory and
// written only by "Salvar".
void abrirTiposServico(QuarvelHost* host);

// "Orçamentos Salvos": every stored budget, to open in the editor, duplicate
// as a fresh open budget or delete.
void abrirOrcamentosSalvos(QuarvelHost* host);

// "Real × Previsto": the real field time of a saved budget against its
// region's yields, and the region adjusted from it.
void abrirRealPrevisto(QuarvelHost* host);

// "Orçamento": a new budget with the first region and service type and the
// open drawing's property, in the budget editor.
void abrirNovoOrcamento(QuarvelHost* host);
// The budget editor on its own copy of the budget.
void abrirOrcamento(QuarvelHost* host, const Orcamento& orcamento);

} // namespace Zelvar
