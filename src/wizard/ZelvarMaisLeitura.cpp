#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QLabel>
#include <QPushButton>

#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"

// The runs as the window shows them: MotorDeLeitura sends and applies; the
// window says what is under way, keeps its buttons from starting a second
// run, redraws after each step and says at the end what was spent.
namespace Zelvar {

void ZelvarMaisJanela::ligarMotor()
{
    // Until the rebuild at the run's end no header rule runs: neither button
    // may start a second request meanwhile.
    connect(motor, &MotorDeLeitura::rodadaComecou, this, [this] { botaoSimular->setEnabled(false); });
    connect(motor, &MotorDeLeitura::pedidoEnviado, this, [this](const QString& andamento) {
        estado->setText(andamento);
        botaoLer->setEnabled(false);
    });
    connect(motor, &MotorDeLeitura::registrosMudaram, this, &ZelvarMaisJanela::montar);
    connect(motor, &MotorDeLeitura::leituraTerminada, this, &ZelvarMaisJanela::terminarLeitura);
    connect(motor, &MotorDeLeitura::simulacaoTerminada, this, &ZelvarMaisJanela::terminarSimulacao);
}

bool ZelvarMaisJanela::lerTudo()
{
    if (motor->ler())
        return true;
    estado->setText(QStringLiteral("Nada para ler: solte os documentos na área de cima ou nas caixas."));
    return false;
}

void ZelvarMaisJanela::simularTudo()
{
    if (!motor->simular())
        estado->setText(QStringLiteral("Solte os documentos nas caixas para simular."));
}

void ZelvarMaisJanela::reject()
{
    // The engineer asked for the insertion: it ends, then the window closes.
    if (inserindo) {
        (importar ? progressoAuto : estado)
            ->setText(QStringLiteral("Aguarde a cópia para o banco de documentos: a janela fecha quando a inserção "
                                     "terminar."));
        return;
    }
    if (podeDeixar())
        QDialog::reject();
}

bool ZelvarMaisJanela::podeDeixar()
{
    if (!motor->pagoACaminho() || podeDeixarPedidoACaminho(host, this, QStringLiteral("a leitura paga com IA"), true))
        return true;
    (importar ? progressoAuto : estado)
        ->setText(QStringLiteral("Aguarde a resposta do serviço: ela entra nesta janela."));
    return false;
}

void ZelvarMaisJanela::terminarLeitura(int gasto, const QStringList& alertas)
{
    salvarEstado();
    montar();
    // The automatic face shows what its runs spent and set aside in its own boxes.
    if (importar)
        return;
    if (!alertas.isEmpty()) {
        estado->setText(QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(PluginTema::erro(), alertas.join(QStringLiteral("<br>"))));
        return;
    }
    estado->setText(textoDoFimDaLeitura(textoQuarvelTokens(gasto), motor->comDados(), motor->semNada(), proprietarios));
}

void ZelvarMaisJanela::terminarSimulacao(int total, const QStringList& alertas)
{
    montar();
    if (!alertas.isEmpty()) {
        estado->setText(QStringLiteral("<span style='color:%1'>%2</span>")
                            .arg(PluginTema::erro(), alertas.join(QStringLiteral("<br>"))));
        return;
    }
    estado->setText(
        QStringLiteral("Simulação (não gastou nada): ~<b>%1 QuarvelTokens</b> para ler o que está nas caixas.")
            .arg(textoQuarvelTokens(total)));
}

} // namespace Zelvar
