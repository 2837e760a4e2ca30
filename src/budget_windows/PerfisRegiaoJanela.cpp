/*
 * Opens the window in which the stored region profiles are edited, as an EditorDeLista wrapped
 * around one PerfilEditor form. The constructor gives the base the stored list and the function
 * that writes it, then builds the form and hands it to montar. The overrides carry a profile
 * between list and form in both directions, and gravou passes the pairs it is given on through
 * avisoDasListas, so that other windows can follow.
 */
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include "budget_windows/EditorDeListaInterno.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

// The stored profiles, one region each, with the calibration beside them.
class PerfisRegiao : public EditorDeLista<PerfilRegiao>
{
public:
    PerfisRegiao(QuarvelHost* host, JanelaDoModulo* janela);

private:
    void lerFormulario(PerfilRegiao& perfil) override { perfil = editor->valor(); }
    void mostrarFormulario(const PerfilRegiao& perfil) override { editor->definir(perfil); }
    PerfilRegiao novoItem() const override;
    // The extra action leaves this list alone and opens the calibration window.
    void acaoExtra() override { abrirCalibracao(host); }
    void gravou(const std::vector<Troca>& trocas) override;

    // Set in the constructor before montar runs, since both form overrides rely on it.
    PerfilEditor* editor = nullptr;
};

PerfisRegiao::PerfisRegiao(QuarvelHost* host, JanelaDoModulo* janela)
    : EditorDeLista(host, janela, perfis(), gravarPerfis)
{
    auto* direita = new QVBoxLayout;
    auto* linhaNome = new QHBoxLayout;
    auto* nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("zelPerfilNome"));
    linhaNome->addWidget(new QLabel(QStringLiteral("Região:")));
    linhaNome->addWidget(nome, 1);
    direita->addLayout(linhaNome);
    editor = new PerfilEditor;
    direita->addWidget(editor, 1);

    montar({"zelPerfisLista", 220, "zelPerfisNovo", QStringLiteral("Calibrar..."), "zelPerfisCalibrar",
            "zelPerfisEstado", "zelPerfisSalvar", QStringLiteral("É preciso ter pelo menos uma região."),
            QStringLiteral("perfis de região"), QStringLiteral("Região")},
           nome, direita);
}

PerfilRegiao PerfisRegiao::novoItem() const
{
    // With three profiles in the list the new one is "Região 4"; its other fields keep the
    // defaults of PerfilRegiao.
    PerfilRegiao perfil;
    perfil.nome = QStringLiteral("Região %1").arg(lista.size() + 1);
    return perfil;
}

// Open budgets follow the profiles they are priced with.
void PerfisRegiao::gravou(const std::vector<Troca>& trocas)
{
    std::vector<TrocaDePerfil> dePerfis;
    for (const Troca& t : trocas)
        dePerfis.push_back({t.first, t.second});
    emit avisoDasListas().perfisGravados(dePerfis);
}

} // namespace

void abrirPerfisRegiao(QuarvelHost* host)
{
    JanelaDoModulo* janela = novaJanela(host, "zelPerfisDialog", QStringLiteral("Perfis de Região"), 860, 560);
    new PerfisRegiao(host, janela);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
