/*
 * Keeps the budgets through one PastaDeRegistros, which supplies identifiers, sorting and file
 * checks.
 */
#include "storage/Orcamentos.h"

#include "storage/PastaDeRegistros.h"

namespace Zelvar {

namespace {

const PastaDeRegistros<Orcamento> kOrcamentos{QStringLiteral("orcamentos"), QStringLiteral("QuarvelZelvarOrcamento")};

} // namespace

std::vector<Orcamento> orcamentos()
{
    return kOrcamentos.listar();
}

Orcamento orcamentoGuardado(const QString& id)
{
    Orcamento orcamento;
    // The result needs no test: ler leaves orcamento untouched when nothing is found, so the
    // default budget is returned.
    kOrcamentos.ler(id, orcamento);
    return orcamento;
}

bool gravarOrcamento(Orcamento& orcamento, QString* erro)
{
    return kOrcamentos.gravar(orcamento, erro);
}

bool apagarOrcamento(const QString& id, QString* erro)
{
    return kOrcamentos.apagar(id, erro);
}

} // namespace Zelvar
