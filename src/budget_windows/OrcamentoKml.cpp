#include "budget_windows/OrcamentoEditorInterno.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/Contorno.h"
#include "budget/Divisas.h"
#include "recebidos/porta/ArquivoNaPorta.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

// The client's outline: the largest polygon becomes the budget's, every
// line a section. Which entry of a KMZ, which ring and what a line becomes
// are budget/Contorno.h's; here the file, the zone and the drawing.
void OrcamentoJanela::importarKml()
{
    if (!desenhoOuAviso())
        return;
    const QString caminho = host->escolherArquivoParaAbrir(this, QStringLiteral("Importar KML/KMZ"),
                                                           QStringLiteral("Google Earth (*.kml *.kmz)"));
    if (caminho.isEmpty())
        return;
    // Opened without blocking and only as a regular file: a pipe chosen by
    // mistake would hold the host for good. Its reader reads to its own cap.
    QFile arquivo;
    if (const FalhaNaPorta falha = abrirNaPorta(arquivo, caminho, -1); falha != FalhaNaPorta::Nenhuma) {
        rotuloEstado->setText(erroHtml(
            QStringLiteral("Não foi possível abrir %1: %2.").arg(QFileInfo(caminho).fileName(), motivoNaPorta(falha))));
        return;
    }
    QString erro;
    ConteudoKml conteudo = contornoDoArquivo(&arquivo, caminho, &erro);
    arquivo.close();
    if (!erro.isEmpty()) {
        rotuloEstado->setText(erroHtml(erro));
        return;
    }
    const int fuso = fusoOuPergunta(fusoSugerido(conteudo));
    if (fuso == 0)
        return;
    const ImportacaoKml importacao =
        importacaoDoKml(std::move(conteudo), [&](QPointF p) { return host->geograficasParaUtm(p, fuso); });
    if (!importacao.erro.isEmpty()) {
        rotuloEstado->setText(erroHtml(importacao.erro));
        return;
    }
    for (const Trecho& t : importacao.trechos)
        adicionarLinha(t);
    desenharLinhasDoKml(importacao.trechos);
    if (!importacao.anel.empty())
        definirPoligono(importacao.anel, true);
    else
        estado(QStringLiteral("%1 linha(s) importada(s) do KML.").arg(importacao.trechos.size()));
    mudou();
}

// The imported lines on the budget's layer, when a drawing is open.
void OrcamentoJanela::desenharLinhasDoKml(const std::vector<Trecho>& trechos)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho || trechos.empty())
        return;
    std::vector<std::vector<QPointF>> linhas;
    for (const Trecho& t : trechos)
        linhas.push_back(t.geometria);
    desenho->garantirCamada(kCamadaOrcamento, corDoOrcamento());
    desenho->adicionarGeometrias({}, kCamadaOrcamento, linhas, kCamadaOrcamento);
    host->redesenhar();
}

} // namespace Zelvar
