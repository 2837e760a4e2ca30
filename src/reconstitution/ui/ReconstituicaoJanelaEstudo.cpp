/*
 * Builds the tab where the study's conclusion is written and exported as a PDF or Word file. The
 * text comes from typing, from conclusaoModelo or from a paid draft, and the last two enter the
 * editor through escreverConclusao. The flag conclusaoAutomatica records whether that text may
 * still be replaced by the next run of the reconstitution tab. Each button here works from
 * resultado, so it refuses until a run has succeeded.
 */
#include "reconstitution/ui/ReconstituicaoJanelaInterno.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "reconstitution/ReconstituicaoEstudo.h"
#include "records/FichasDesenho.h"
#include "service/Aplicadores.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"

// Tab 3: the study's conclusion, as the model writes it, as the engineer
// edits it or as the online service drafts it, and the study itself as PDF
// or Word.

namespace Zelvar {

namespace {

const QString kReconstituaPrimeiro = QStringLiteral("Reconstitua primeiro (aba 2).");

} // namespace

void ReconstituicaoJanela::montarEstudo()
{
    auto* aba = new QWidget;
    auto* layout = new QVBoxLayout(aba);
    layout->addWidget(new QLabel(QStringLiteral("Conclusão (vai no estudo; edite à vontade):")));
    textoConclusao = new QPlainTextEdit;
    textoConclusao->setObjectName(QStringLiteral("zelRecConclusao"));
    layout->addWidget(textoConclusao, 1);

    auto* botoes = new QHBoxLayout;
    auto* modelo = botao(QStringLiteral("Conclusão do modelo"), QStringLiteral("zelRecModelo"));
    auto* ia = botao(QStringLiteral("Redigir com IA"), QStringLiteral("zelRecConclusaoIa"));
    auto* pdf = botao(QStringLiteral("Estudo em PDF..."), QStringLiteral("zelRecPdf"));
    auto* docx = botao(QStringLiteral("Estudo em Word..."), QStringLiteral("zelRecDocx"));
    botoes->addWidget(modelo);
    botoes->addWidget(ia);
    botoes->addStretch();
    botoes->addWidget(pdf);
    botoes->addWidget(docx);
    layout->addLayout(botoes);

    // setPlainText emits textChanged just as typing does, so escrevendoConclusao tells the two
    // apart. One typed letter clears conclusaoAutomatica, and later runs then leave the text alone
    // unless it is blank.
    connect(textoConclusao, &QPlainTextEdit::textChanged, this, [this] {
        if (!escrevendoConclusao)
            conclusaoAutomatica = false;
    });
    connect(modelo, &QPushButton::clicked, this, [this] { conclusaoDoModelo(); });
    connect(ia, &QPushButton::clicked, this, [this, ia] { redigirComIa(ia); });
    connect(pdf, &QPushButton::clicked, this, [this] { exportar(false); });
    connect(docx, &QPushButton::clicked, this, [this] { exportar(true); });
    abas->addTab(aba, QStringLiteral("3 · Estudo"));
}

// The signal is delivered inside setPlainText, which is why the flag is raised only around that
// call. This method leaves conclusaoAutomatica alone: each caller sets it afterwards to say whose
// text this is.
void ReconstituicaoJanela::escreverConclusao(const QString& texto)
{
    escrevendoConclusao = true;
    textoConclusao->setPlainText(texto);
    escrevendoConclusao = false;
}

// Replaces whatever the editor holds, hand edits included, and marks the text automatic again, so
// the next successful run rewrites it.
void ReconstituicaoJanela::conclusaoDoModelo()
{
    if (!resultado.ok) {
        rotuloEstado->setText(erroHtml(kReconstituaPrimeiro));
        return;
    }
    escreverConclusao(conclusaoModelo(parametros(), resultado));
    conclusaoAutomatica = true;
}

// Looks for a draft already paid for before sending a request. The same impressao serves the
// lookup and the new request, so a draft kept now is found when the same data is asked again.
void ReconstituicaoJanela::redigirComIa(QPushButton* botao)
{
    if (!resultado.ok) {
        rotuloEstado->setText(erroHtml(kReconstituaPrimeiro));
        return;
    }
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    const QJsonObject dados = resumoDoEstudo(lancesDaTabela(), parametros(), resultado);
    const QString impressao = impressaoDoPedido(Acao::EstudoReconstituicao, dados, {});
    // A false return ends the work here and no request goes out. A kept draft reaches the editor
    // through the callback, by the same mostrarRedacao a fresh reply uses.
    if (!enviarOuUsarPaga(host, this, QStringLiteral("a conclusão deste estudo"),
                          cofreDoDesenho(host, origem, TipoDaResposta::Texto).paga(impressao),
                          [this](const RespostaPaga& paga) {
                              mostrarRedacao(paga.resultado, QString::fromUtf8(kJaLidoNesteDesenho));
                          }))
        return;
    rotuloEstado->setText(QStringLiteral("Redigindo a conclusão..."));
    const QString imovel = desenho ? imovelDoDesenho(desenho) : QString();
    // Without a drawing the request still goes out, with an empty imovel, and the name already in
    // origem is not overwritten by that blank.
    if (desenho)
        origem.projeto = imovel;
    // Any text is a draft to keep: a reply without one keeps nothing.
    pedirPago(botao, Acao::EstudoReconstituicao, imovel, dados, {}, impressao,
              QStringLiteral("a redação paga da conclusão"), TipoDaResposta::Texto,
              &ReconstituicaoJanela::aplicarRedacao);
}

// A failed reply changes only the status line: the conclusion and its flag stay as they were.
void ReconstituicaoJanela::aplicarRedacao(const Resposta& resposta)
{
    if (!resposta.ok) {
        rotuloEstado->setText(erroHtml(resposta.erro));
        return;
    }
    mostrarRedacao(resposta.resultado, QString());
}

// Takes both kept and fresh drafts; a fresh one comes with an empty sufixo. Clearing
// conclusaoAutomatica keeps the next run from overwriting a draft that was paid for.
void ReconstituicaoJanela::mostrarRedacao(const QJsonObject& redacao, const QString& sufixo)
{
    escreverConclusao(textoDoResultado(redacao));
    conclusaoAutomatica = false;
    const QString redigida = QStringLiteral("Conclusão redigida — revise antes de gerar o estudo.");
    rotuloEstado->setText((sufixo.isEmpty() ? redigida : redigida + QLatin1Char(' ') + sufixo).toHtmlEscaped());
}

void ReconstituicaoJanela::exportar(bool docx)
{
    if (!resultado.ok) {
        rotuloEstado->setText(erroHtml(kReconstituaPrimeiro));
        return;
    }
    // Without a drawing the study goes out without the property's data;
    // with another drawing it would carry that drawing's.
    bool outro = false;
    QuarvelDesenho* desenho = desenhoDaJanela(&outro);
    // A null drawing alone does not stop the export: the identification block and the neighbours
    // then go in empty. Only another current drawing does.
    if (outro) {
        semDesenho(true);
        return;
    }
    const EstudoReconstituicao estudo =
        estudoDaJanela(estadoAtual(), resultado, desenho ? desenho->lerBlocoDeIdentificacao() : QJsonObject(),
                       desenho ? desenho->lerConfrontantes() : QJsonArray(), QDate::currentDate());
    const QString caminho = host->escolherArquivoParaSalvar(
        this, docx ? QStringLiteral("Estudo em Word") : QStringLiteral("Estudo em PDF"), nomeDoEstudo(estudo, docx),
        docx ? QStringLiteral("Word (*.docx)") : QStringLiteral("PDF (*.pdf)"));
    // An empty path means no file was chosen, so nothing is written and the status stays as it
    // was.
    if (caminho.isEmpty())
        return;
    const Escritorio e = escritorio();
    QString erro;
    const bool gravou = docx ? gerarEstudoDocx(caminho, estudo, e, &erro) : gerarEstudoPdf(caminho, estudo, e, &erro);
    if (!gravou) {
        rotuloEstado->setText(erroHtml(erro));
        return;
    }
    // Reached only once the file is written: a cancelled dialog or a failed write has returned
    // before the flag is raised and the state stored.
    estudoGerado = true;
    gravar();
    rotuloEstado->setText(QStringLiteral("Estudo gravado: %1").arg(QFileInfo(caminho).fileName().toHtmlEscaped()));
    host->abrirArquivo(caminho);
}

} // namespace Zelvar
