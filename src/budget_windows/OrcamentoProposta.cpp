/*
 * Builds the proposal tab and carries out its actions: the proposal in PDF or Word, the standard
 * texts of the service type, the field list and the conversion into a project. The actions that
 * work on the budget call coletar() before they read orcamento, the state they share. Export and
 * conversion must also get through gravar() before they write a document or touch the drawing.
 * Failures are shown in rotuloEstado and end the action there.
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "budget/Conversao.h"
#include "budget/Divisas.h"
#include "budget/Edicao.h"
#include "budget/Proposta.h"
#include "formats/GravacaoAoLado.h"
#include "records/FichasDesenho.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"

namespace Zelvar {

void OrcamentoJanela::montarProposta()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    campoNumero = new QLineEdit;
    campoNumero->setObjectName(QStringLiteral("zelOrcNumero"));
    campoNumero->setPlaceholderText(QStringLiteral("automático"));
    campoData = new QDateEdit;
    campoData->setObjectName(QStringLiteral("zelOrcData"));
    campoData->setCalendarPopup(true);
    campoData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    valorValidade = inteiroBox(1, 365, 15, "zelOrcValidade", QStringLiteral(" dias"));
    grade->addWidget(new QLabel(QStringLiteral("Número:")), 0, 0);
    grade->addWidget(campoNumero, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data:")), 0, 2);
    grade->addWidget(campoData, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Validade:")), 0, 4);
    grade->addWidget(valorValidade, 0, 5);

    auto* textos = new QTabWidget;
    textos->setObjectName(QStringLiteral("zelOrcTextos"));
    // The table holds the addresses of the members because the editors do not exist yet: the loop
    // below creates each one and stores it through its pointer. The order here is the order of the
    // tabs.
    const std::pair<QPlainTextEdit**, std::pair<const char*, const char*>> editores[] = {
        {&textoObjeto, {"Objeto", "zelOrcObjeto"}},
        {&textoEscopo, {"Escopo", "zelOrcEscopo"}},
        {&textoPrazo, {"Prazo", "zelOrcPrazo"}},
        {&textoPagamento, {"Pagamento", "zelOrcPagamento"}},
        {&textoNaoIncluso, {"Não incluso", "zelOrcNaoIncluso"}},
        {&textoObservacoes, {"Observações", "zelOrcObservacoes"}},
    };
    for (const auto& [membro, nomes] : editores) {
        *membro = textoBox(nomes.second);
        // Some titles carry accents ("Não incluso", "Observações"), so they are decoded as UTF-8;
        // the object names are plain ASCII.
        textos->addTab(*membro, QString::fromUtf8(nomes.first));
    }
    grade->addWidget(textos, 1, 0, 1, 6);
    grade->addWidget(nota(QStringLiteral("Escopo, pagamento e não incluso: um item por linha.")), 2, 0, 1, 6);

    auto* botoes = new QHBoxLayout;
    QPushButton* pdf = botao(botoes, QStringLiteral("Proposta em PDF..."), "zelOrcPdf");
    QPushButton* docx = botao(botoes, QStringLiteral("Proposta em Word..."), "zelOrcDocx");
    QPushButton* padrao = botao(botoes, QStringLiteral("Textos do tipo de serviço"), "zelOrcTextosPadrao");
    QPushButton* escritorio = botao(botoes, QStringLiteral("Escritório..."), "zelOrcEscritorio");
    botoes->addStretch();
    QPushButton* lista = botao(botoes, QStringLiteral("Lista de campo (CSV)..."), "zelOrcListaCampo");
    QPushButton* converterEm = botao(botoes, QStringLiteral("Fechado: converter em projeto"), "zelOrcConverter");
    grade->addLayout(botoes, 3, 0, 1, 6);
    grade->setRowStretch(1, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    abas->addTab(pagina, QStringLiteral("6 · Proposta"));

    connect(pdf, &QPushButton::clicked, this, [this] { exportar(false); });
    connect(docx, &QPushButton::clicked, this, [this] { exportar(true); });
    connect(padrao, &QPushButton::clicked, this, [this] { textosDoTipo(); });
    connect(escritorio, &QPushButton::clicked, this, [this] { abrirEscritorio(host); });
    connect(lista, &QPushButton::clicked, this, [this] { listaCampo(); });
    connect(converterEm, &QPushButton::clicked, this, [this] { converter(); });
}

// A refused value stops the export before a proposal number is handed out.
void OrcamentoJanela::exportar(bool docx)
{
    coletar();
    if (!conferido())
        return;
    if (const Recusa trechos = recusaDosTrechos(orcamento); !trechos.vazia()) {
        // The refusal names its field by the key "trechos", and the list ties that key to the
        // table on screen that stands for it.
        mostrarRecusa(rotuloEstado, trechos, {{QStringLiteral("trechos"), tabelaTrechos}});
        return;
    }
    // One copy of the office's data serves both the check and the document, so what was checked is
    // what gets printed.
    const Escritorio e = escritorio();
    // The office's fields are in its own window, which opens.
    if (const Recusa recusa = recusaDoEscritorioNaProposta(e); !recusa.vazia()) {
        mostrarRecusa(rotuloEstado, recusa, {});
        abrirEscritorio(host);
        return;
    }
    // Only a budget without a number takes a new one, so exporting the same budget again, or in
    // the other format, keeps its number. An empty answer means that none could be given, and the
    // reason is in erro.
    if (orcamento.numero.isEmpty()) {
        QString erro;
        const QString numero = proximoNumeroProposta(true, &erro);
        if (numero.isEmpty()) {
            rotuloEstado->setText(erroHtml(erro));
            return;
        }
        orcamento.numero = numero;
        campoNumero->setText(numero);
    }
    // Stored before the file is chosen: if the user cancels the dialog, the budget already has its
    // number and the next export uses it again.
    if (!gravar())
        return;
    const QString caminho = host->escolherArquivoParaSalvar(
        this, docx ? QStringLiteral("Proposta em Word") : QStringLiteral("Proposta em PDF"),
        nomeDaProposta(orcamento, docx), docx ? QStringLiteral("Word (*.docx)") : QStringLiteral("PDF (*.pdf)"));
    if (caminho.isEmpty())
        return;
    // Calculated once, from the budget just stored, and handed to whichever generator runs.
    const Resultado r = calcular(orcamento);
    QString erro;
    const bool ok =
        docx ? gerarPropostaDocx(caminho, orcamento, r, e, &erro) : gerarPropostaPdf(caminho, orcamento, r, e, &erro);
    if (!ok) {
        rotuloEstado->setText(erroHtml(erro));
        return;
    }
    estado(QStringLiteral("Proposta %1 gravada: %2").arg(orcamento.numero, QFileInfo(caminho).fileName()));
    host->abrirArquivo(caminho);
}

void OrcamentoJanela::textosDoTipo()
{
    coletar();
    // The type is looked up again by its name and applied to the budget; only then are the texts
    // shown, since they are read from the budget.
    orcamento.aplicarTipo(tipoChamado(orcamento.tipo.nome));
    mostrarTextosDaProposta();
}

void OrcamentoJanela::listaCampo()
{
    coletar();
    // The list needs less than a proposal: no number is taken and the budget is not stored, so it
    // can be made while the budget is still a draft.
    const QString caminho =
        host->escolherArquivoParaSalvar(this, QStringLiteral("Lista de campo dos confrontantes"),
                                        nomeDaListaDeCampo(orcamento), QStringLiteral("CSV (*.csv)"));
    if (caminho.isEmpty())
        return;
    QString motivo;
    // On failure the reason comes back in motivo and the success message below is not reached.
    if (!gravarInteiro(caminho, listaDeCampoCsv(orcamento), &motivo)) {
        rotuloEstado->setText(erroHtml(QStringLiteral("Não foi possível gravar a lista de campo: %1.").arg(motivo)));
        return;
    }
    estado(QStringLiteral("Lista de campo gravada: %1").arg(QFileInfo(caminho).fileName()));
}

void OrcamentoJanela::converter()
{
    // The drawing is required before anything changes, because the project data, the guide lines
    // and the records all go into it. Without one the budget is not marked as closed.
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho) {
        rotuloEstado->setText(erroHtml(QStringLiteral("Abra ou crie o desenho do projeto antes de converter.")));
        return;
    }
    coletar();
    // Taken after coletar(), so a failed gravar() undoes only the closing and its date; what the
    // user typed stays in the budget.
    const Orcamento antes = orcamento;
    orcamento.fechado = true;
    orcamento.dataFechamento = QDate::currentDate();
    if (!gravar()) {
        orcamento.fechado = antes.fechado; // not closed while not stored
        orcamento.dataFechamento = antes.dataFechamento;
        return;
    }
    // The result is worked out in full from the budget and from what the drawing already holds,
    // its project data and its records. The drawing is changed only by the steps that follow.
    const ConversaoEmProjeto c =
        conversaoEmProjeto(orcamento, desenho->lerDados(QStringLiteral("zelvarProjeto")), lerFichas(desenho));
    desenho->gravarDados(QStringLiteral("zelvarProjeto"), c.projeto);
    // Without guide lines neither the layer nor a redraw is needed; the project data and the
    // records are written all the same.
    if (!c.guias.empty()) {
        desenho->garantirCamada(kCamadaPrevista, corDoOrcamento());
        desenho->adicionarLinhas(c.guias);
        host->redesenhar();
    }
    gravarFichas(desenho, c.fichas);
    estado(QStringLiteral("Convertido em projeto: %1 trecho(s) na camada guia, %2 ficha(s) de confrontante.")
               .arg(c.guias.size())
               .arg(c.fichasNovas));
    // Converting hands out no number, so a budget that was never exported may have none and is
    // named by its id.
    host->mostrarMensagem(QStringLiteral("Quarvel Zelvar — orçamento %1 convertido em projeto")
                              .arg(orcamento.numero.isEmpty() ? orcamento.id : orcamento.numero));
    recalcular();
}

} // namespace Zelvar
