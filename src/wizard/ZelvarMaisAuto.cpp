#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "records/assistente/MaisAuto.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"

// The automatic face as the engineer sees it: one row per dropped file with
// what it was identified as, whose it is and a symbol; the progress of the
// runs; once they are over, the summary, the list to check and the insert
// button. Everything is rebuilt from the window's records.
namespace Zelvar {

namespace {

enum class ColunaAuto { Arquivo = 0, Identificado, Pessoa, Simbolo };

// The property of a row's choice list that names its document's file.
const char kCaminhoDaEscolha[] = "zelCaminho";

// Each item's data is the destination's word (Destino::texto).
void encherEscolha(QComboBox* combo, const std::vector<QPair<QString, Destino>>& itens)
{
    const QSignalBlocker quieto(combo);
    combo->clear();
    for (const auto& [rotulo, destino] : itens)
        combo->addItem(rotulo, destino.texto());
    combo->setCurrentIndex(0);
}

} // namespace

void ZelvarMaisJanela::montarAuto()
{
    if (!tabelaAuto)
        return;
    const int documentos = int(assistente.docs.size());
    QStringList notas;
    int feitos = 0;
    int prontos = 0;
    tabelaAuto->setRowCount(documentos);
    for (int linha = 0; linha < documentos; ++linha)
        montarLinhaAuto(linha, notas, feitos, prontos);
    // The file name, elided in the middle, gives way to what was found.
    colunasAoConteudo(tabelaAuto, {int(ColunaAuto::Arquivo)});
    tabelaAuto->setVisible(documentos > 0);

    barraAuto->setRange(0, std::max(1, documentos));
    barraAuto->setValue(feitos);
    barraAuto->setVisible(documentos > 0 && !assistente.pronto);
    progressoAuto->setVisible(documentos > 0);
    progressoAuto->setText(textoDoProgresso(documentos, feitos, assistente.pronto,
                                            !assistente.pronto && !assistente.lendo && motor->rodadas() == 0));
    if (documentos == 0) {
        zonaAuto->setMinimumHeight(200);
        zonaAuto->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        zonaAuto->setMinimumHeight(90);
        zonaAuto->setMaximumHeight(110);
    }

    const bool resumir = assistente.pronto && prontos > 0;
    if (resumir) {
        const ResumoAutomatico resumo =
            resumoAutomatico(assistente.cartoes, assistente.docs, proprietarios, assistente.quantidadePelasIdentidades,
                             QDate::currentDate(), cores());
        resultadoAuto->setText(resumo.texto);
        notas << resumo.notas;
    }
    resultadoAuto->setVisible(resumir);
    const QStringList lista = listaParaConferir(deixadosAuto + notas, motor->alertasTotais());
    conferirAuto->setText(textoParaConferir(lista, PluginTema::alerta()));
    conferirAuto->setVisible(assistente.pronto && !lista.isEmpty());
    gastoAuto->setText(textoDoGasto(motor->gastoTotal(), textoQuarvelTokens(motor->gastoTotal()), textoCreditos(),
                                    PluginTema::nota()));
    // A file still being checked is not in the list yet: nothing is
    // inserted without it.
    botaoAbrirAuto->setEnabled(assistente.pronto && !assistente.lendo && prontos > 0 && verificando.isEmpty());
    // Where the screen has room, the window widens to show the file names
    // whole (unless the user sized it): measured once the boxes under the
    // table are shown or hidden, which decide whether its rows scroll.
    if (documentos > 0 && width() == larguraDada) {
        alargarJanelaAsColunas(tabelaAuto);
        larguraDada = width();
    }
}

void ZelvarMaisJanela::montarLinhaAuto(int linha, QStringList& notas, int& feitos, int& prontos)
{
    const DocTriagem& d = assistente.docs[size_t(linha)];
    QTableWidgetItem* arquivo = fixo(QFileInfo(d.arquivo).fileName());
    arquivo->setToolTip(QDir::toNativeSeparators(d.arquivo));
    tabelaAuto->setItem(linha, int(ColunaAuto::Arquivo), arquivo);
    const QString comoFoi = identificado(d);
    tabelaAuto->setItem(linha, int(ColunaAuto::Identificado), fixo(comoFoi));

    const NivelDaSituacao nivel = situacaoDoc(d).nivel;
    const bool escolha = pedeEscolha(d, assistente.cartoes, proprietarios, assistente.pronto);
    auto* combo = qobject_cast<QComboBox*>(tabelaAuto->cellWidget(linha, int(ColunaAuto::Pessoa)));
    if (escolha) {
        if (!combo) {
            combo = new EscolhaSemPassos;
            combo->setObjectName(QStringLiteral("zelImportarEscolher_%1").arg(linha));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int i) {
                escolherNaFaceAutomatica(combo->property(kCaminhoDaEscolha).toString(), combo->itemData(i).toString());
            });
            tabelaAuto->setCellWidget(linha, int(ColunaAuto::Pessoa), combo);
        }
        combo->setProperty(kCaminhoDaEscolha, d.arquivo);
        encherEscolha(combo, itensDaEscolha(d.tipo, assistente.cartoes));
        tabelaAuto->setItem(linha, int(ColunaAuto::Pessoa), fixo(QString()));
        notas << notaDaEscolha(d, comoFoi, proprietarios);
    } else {
        if (combo)
            tabelaAuto->removeCellWidget(linha, int(ColunaAuto::Pessoa));
        tabelaAuto->setItem(linha, int(ColunaAuto::Pessoa),
                            fixo(pessoaDoDocumento(d, assistente.cartoes, proprietarios)));
    }

    const SimboloDaLinha simbolo = simboloDaLinha(d, nivel, escolha, assistente.lendo, proprietarios, cores());
    QTableWidgetItem* item = fixo(simbolo.simbolo);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(QColor(simbolo.cor));
    tabelaAuto->setItem(linha, int(ColunaAuto::Simbolo), item);
    feitos += simbolo.feito ? 1 : 0;
    prontos += simbolo.pronto ? 1 : 0;
    notas << notasDaLinha(d);
}

} // namespace Zelvar
