#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/Pendentes.h"
#include "storage/Notas.h"

namespace Zelvar {

namespace {

// Columns fit their contents, but a long address or a couple's names never
// push "Situação" out of sight: the first three stop at this width, and the
// cell's tool tip holds the whole text.
constexpr int kLarguraMaximaDaColuna = 220;

// Filled once, when it opens; it does not follow later changes of the cards
// or the notes.
class PendentesJanela : public QDialog
{
public:
    PendentesJanela(QuarvelHost* host, const OutrasJanelas& outras);

private:
    void preencher(QTableWidget* tabela);
    void linha(QTableWidget* tabela, const QStringList& textos, Cor cor);
    QHBoxLayout* botoes(const OutrasJanelas& outras);
    QPushButton* botaoQueAbre(const QString& texto, const OutrasJanelas::Abridor& abrir);

    QuarvelHost* host;
};

PendentesJanela::PendentesJanela(QuarvelHost* host, const OutrasJanelas& outras)
    : QDialog(host->janelaPrincipal()), host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelPendentesDialog"));
    setWindowTitle(QStringLiteral("Pendentes de Conferir — Quarvel Zelvar"));
    setMinimumSize(820, 480);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(nota(QStringLiteral("Dados em amarelo ou vermelho nas fichas deste desenho e exigências das "
                                          "notas devolutivas ainda abertas.")));
    auto* tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelPendentesTabela"));
    prepararTabela(
        tabela, {QStringLiteral("Onde"), QStringLiteral("Dado"), QStringLiteral("Valor"), QStringLiteral("Situação")});
    preencher(tabela);
    ajustarColunas(tabela, kLarguraMaximaDaColuna);
    coluna->addWidget(tabela, 1);
    coluna->addLayout(botoes(outras));
}

void PendentesJanela::linha(QTableWidget* tabela, const QStringList& textos, Cor cor)
{
    const int n = tabela->rowCount();
    tabela->insertRow(n);
    for (int c = 0; c < textos.size(); ++c) {
        QTableWidgetItem* celula = fixo(textos[c]);
        celula->setToolTip(textos[c]);
        celula->setBackground(corFundo(cor));
        celula->setForeground(corTexto(cor));
        tabela->setItem(n, c, celula);
    }
}

void PendentesJanela::preencher(QTableWidget* tabela)
{
    for (const DadoPendente& p : pendentesDoDesenho(host))
        linha(tabela, {p.onde, p.dado.rotulo, p.dado.valor, p.dado.motivo}, p.dado.cor);
    for (const ExigenciaPendente& p : exigenciasPendentes(notas()))
        linha(
            tabela,
            {p.onde, nomeCategoria(p.exigencia.categoria), p.exigencia.texto, nomeResponsavel(p.exigencia.responsavel)},
            Cor::Vermelho);
}

QPushButton* PendentesJanela::botaoQueAbre(const QString& texto, const OutrasJanelas::Abridor& abrir)
{
    auto* botao = Zelvar::botao(texto);
    // Its window lives in a library the shell wires in; until then the
    // button stays disabled.
    botao->setEnabled(bool(abrir));
    if (abrir)
        connect(botao, &QPushButton::clicked, this, [this, abrir] {
            // Closing schedules this window's deletion; only copies are used after it.
            QuarvelHost* hostAgora = host;
            const OutrasJanelas::Abridor abrirAgora = abrir;
            close();
            abrirAgora(hostAgora);
        });
    return botao;
}

QHBoxLayout* PendentesJanela::botoes(const OutrasJanelas& outras)
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(botaoQueAbre(QStringLiteral("Documentos dos Proprietários..."), outras.documentosProprietarios));
    linha->addWidget(botaoQueAbre(QStringLiteral("Documentos dos Confrontantes..."), outras.documentosConfrontantes));
    linha->addWidget(botaoQueAbre(QStringLiteral("Notas Devolutivas..."), outras.notasDevolutivas));
    linha->addStretch();
    auto* fechar = botao(QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    linha->addWidget(fechar);
    return linha;
}

} // namespace

void abrirPendentes(QuarvelHost* host)
{
    if (!host)
        return;
    auto* janela = new PendentesJanela(host, outrasJanelas());
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
