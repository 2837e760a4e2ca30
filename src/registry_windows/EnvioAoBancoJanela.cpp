#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSize>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

namespace {

enum ColunaDoEnvio : int { kVai = 0, kCategoriaDoEnvio = 1, kTextoDoEnvio = 2, kSolucaoDoEnvio = 3 };

// The requirements as they would go; the table is what goes. An edited
// text is cleaned again at once and shown cleaned, so that "Enviar" sends
// the very texts on the screen.
class EnvioAoBancoJanela : public QDialog
{
public:
    EnvioAoBancoJanela(QWidget* pai, std::vector<ExigenciaParaOBanco> propostas, const QStringList& nomes);

    // What "Enviar" sends.
    std::vector<ExigenciaParaOBanco> aEnviar() const { return oQueVaiAoBanco(revistas); }

private:
    void encher();
    void aoMudar(QTableWidgetItem* item);
    void resumir();

    std::vector<ExigenciaParaOBanco> revistas;
    const QStringList nomes;
    QTableWidget* tabela = nullptr;
    QLabel* resumo = nullptr;
};

EnvioAoBancoJanela::EnvioAoBancoJanela(QWidget* pai, std::vector<ExigenciaParaOBanco> propostas,
                                       const QStringList& nomesDoImovel)
    : QDialog(pai), revistas(std::move(propostas)), nomes(nomesDoImovel)
{
    setObjectName(QStringLiteral("zelDevEnvio"));
    setWindowTitle(QStringLiteral("Enviar ao banco coletivo — Quarvel Zelvar"));
    auto* v = new QVBoxLayout(this);
    QLabel* aviso = nota(QStringLiteral(
        "Isto é o que vai ao banco coletivo, exatamente como está abaixo; o que foi mascarado aparece como "
        "[nome], [CPF], [nº]… Corrija um texto que ainda mostre algo pessoal (o texto corrigido passa de novo "
        "pela limpeza) ou desmarque a exigência que não deve ir."));
    aviso->setObjectName(QStringLiteral("zelDevEnvioAviso"));
    v->addWidget(aviso);
    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelDevEnvioTabela"));
    prepararTabela(tabela, {QStringLiteral("Enviar"), QStringLiteral("Categoria"), QStringLiteral("Exigência"),
                            QStringLiteral("Atendimento")});
    v->addWidget(tabela, 1);
    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("zelDevEnvioResumo"));
    v->addWidget(resumo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* naoEnviar = botao(botoes, QStringLiteral("Não enviar"), QStringLiteral("zelDevEnvioNaoEnviar"));
    QPushButton* enviar = botao(botoes, QStringLiteral("Enviar"), QStringLiteral("zelDevEnvioEnviar"));
    v->addLayout(botoes);

    connect(naoEnviar, &QPushButton::clicked, this, &QDialog::reject);
    connect(enviar, &QPushButton::clicked, this, &QDialog::accept);
    connect(tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { aoMudar(item); });
    encher();
}

void EnvioAoBancoJanela::encher()
{
    const QSignalBlocker bloqueio(tabela);
    tabela->setRowCount(int(revistas.size()));
    for (int i = 0; i < tabela->rowCount(); ++i) {
        const ExigenciaParaOBanco& e = revistas[size_t(i)];
        auto* vai = new QTableWidgetItem;
        vai->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        vai->setCheckState(e.vai ? Qt::Checked : Qt::Unchecked);
        tabela->setItem(i, kVai, vai);
        tabela->setItem(i, kCategoriaDoEnvio, fixo(nomeCategoria(e.categoria)));
        tabela->setItem(i, kTextoDoEnvio, new QTableWidgetItem(e.texto));
        if (e.resolvida) {
            tabela->setItem(i, kSolucaoDoEnvio, new QTableWidgetItem(e.solucao));
        } else {
            QTableWidgetItem* sem = fixo(QString());
            sem->setToolTip(QStringLiteral("Só o atendimento de uma exigência resolvida vai ao banco."));
            tabela->setItem(i, kSolucaoDoEnvio, sem);
        }
    }
    colunasAoConteudo(tabela, {kTextoDoEnvio, kSolucaoDoEnvio});
    tabela->setWordWrap(true);
    tabela->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resumir();
}

void EnvioAoBancoJanela::aoMudar(QTableWidgetItem* item)
{
    const int linha = item->row();
    if (linha < 0 || linha >= int(revistas.size()))
        return;
    ExigenciaParaOBanco& e = revistas[size_t(linha)];
    if (item->column() == kVai) {
        e.vai = item->checkState() == Qt::Checked;
    } else if (item->column() == kTextoDoEnvio || item->column() == kSolucaoDoEnvio) {
        QString& texto = item->column() == kTextoDoEnvio ? e.texto : e.solucao;
        texto = editadoParaOBanco(item->text(), nomes);
        const QSignalBlocker bloqueio(tabela);
        item->setText(texto);
    }
    resumir();
}

void EnvioAoBancoJanela::resumir()
{
    resumo->setText(QStringLiteral("%1 de %2 exigência(s) vão ao banco coletivo.")
                        .arg(oQueVaiAoBanco(revistas).size())
                        .arg(revistas.size()));
}

} // namespace

std::vector<ExigenciaParaOBanco> conferirEnvioAoBanco(QuarvelHost* host, QWidget* pai,
                                                      const std::vector<ExigenciaParaOBanco>& propostas,
                                                      const QStringList& nomes)
{
    EnvioAoBancoJanela janela(pai, propostas, nomes);
    aprontarJanela(&janela, {960, 520});
    if (host->executarDialogo(&janela) != QDialog::Accepted)
        return {};
    return janela.aEnviar();
}

} // namespace Zelvar
