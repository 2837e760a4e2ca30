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
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

namespace {

enum ColunaDoEnvio : int {
    kVai = 0,
    kCategoriaDoEnvio = 1,
    kTextoDoEnvio = 2,
    kSolucaoDoEnvio = 3,
    kDuvidosos = 4 // the words masked on weak evidence, as the note wrote them; they never go
};

// The dialog's result for "Não enviar": a choice, unlike Escape or the close
// box, which reject it.
constexpr int kNaoEnviar = 2;

// The requirements as they would go, and the office that goes with them;
// the window is what goes. Those with words masked on weak evidence
// (duvidosasDaPrevia) are yellow, the words in a column of their own, named
// in a line above the table, and the first is the current row as the window
// opens. An edited text is cleaned again at once and
// shown cleaned, so that "Enviar" sends the very texts on the screen; a
// text still being typed when "Enviar" is pressed is cleaned and shown
// first, and goes at the next press.
class EnvioAoBancoJanela : public QDialog
{
public:
    EnvioAoBancoJanela(QWidget* pai, const NotaDevolutiva& devolutiva, std::vector<ExigenciaParaOBanco> propostas,
                       const QStringList& nomes);

    // What "Enviar" sends.
    std::vector<ExigenciaParaOBanco> aEnviar() const { return oQueVaiAoBanco(revistas); }

private:
    void encher();
    void aoMudar(QTableWidgetItem* item);
    void aoEnviar();
    void resumir();

    std::vector<ExigenciaParaOBanco> revistas;
    const QStringList nomes;
    QTableWidget* tabela = nullptr;
    QLabel* resumo = nullptr;
    QLabel* limpo = nullptr;
    QPushButton* enviar = nullptr;
    // The last edit was cleaned into another text.
    bool limpouAgora = false;
    // A text cleaned into another as "Enviar" was pressed: the engineer has
    // not seen it yet.
    bool limpoSemVer = false;
};

// What the row tells of the requirement's past in the bank, as its text's
// tip: why it is put again.
QString dicaDoQueHouve(AntesNoBanco antes)
{
    switch (antes) {
    case AntesNoBanco::Recusada:
        return QStringLiteral("Recusada antes como estava: mudou desde então e volta à prévia.");
    case AntesNoBanco::SemAtendimento:
        return QStringLiteral("Já enviada sem atendimento: vai de novo, agora com ele, e toma o lugar da que foi.");
    case AntesNoBanco::OutroCartorio:
        return QStringLiteral("Já enviada com outro cartório: vai de novo com o de agora e toma o lugar da que foi.");
    case AntesNoBanco::Nada:
        break;
    }
    return {};
}

// "(vazio)" for a field the note does not fill: the engineer sees that it
// goes empty.
QString ouVazio(const QString& valor)
{
    return valor.trimmed().isEmpty() ? QStringLiteral("(vazio)") : valor;
}

EnvioAoBancoJanela::EnvioAoBancoJanela(QWidget* pai, const NotaDevolutiva& devolutiva,
                                       std::vector<ExigenciaParaOBanco> propostas, const QStringList& nomesDoImovel)
    : QDialog(pai), revistas(std::move(propostas)), nomes(nomesDoImovel)
{
    setObjectName(QStringLiteral("zelDevEnvio"));
    setWindowTitle(QStringLiteral("Enviar ao banco coletivo — Quarvel Zelvar"));
    auto* v = new QVBoxLayout(this);
    // The words around the date stay out of its format, whose letters
    // ("d" in "de") are the date's own.
    QLabel* qual =
        nota(QStringLiteral("Nota de %1%2.")
                 .arg(ouVazio(devolutiva.cartorio),
                      devolutiva.dataNota.isValid()
                          ? QStringLiteral(" de ") + devolutiva.dataNota.toString(QStringLiteral("dd/MM/yyyy"))
                          : QString()));
    qual->setObjectName(QStringLiteral("zelDevEnvioNota"));
    v->addWidget(qual);
    QLabel* aviso = nota(QStringLiteral(
        "Vai ao banco coletivo exatamente isto: o cartório (UF, comarca e CNS, abaixo) e, de cada exigência marcada, "
        "o tipo, o texto e o atendimento como estão na tabela, com uma chave que nada revela da nota (com ela o banco "
        "conta cada exigência uma vez e junta a ela o atendimento que vier depois); o que foi mascarado aparece como "
        "[nome], [CPF], [nº]… Nada mais da nota nem deste computador vai (nem o nome do cartório, o imóvel, a "
        "matrícula ou a prenotação). Corrija um texto que ainda mostre algo pessoal (o texto corrigido passa de novo "
        "pela limpeza) ou desmarque a exigência que não deve ir."));
    aviso->setObjectName(QStringLiteral("zelDevEnvioAviso"));
    v->addWidget(aviso);
    const CartorioParaOBanco cartorio = cartorioParaOBanco(devolutiva);
    QLabel* doCartorio = new QLabel(QStringLiteral("UF: %1 · Comarca: %2 · CNS: %3")
                                        .arg(ouVazio(cartorio.uf), ouVazio(cartorio.comarca), ouVazio(cartorio.cns)));
    doCartorio->setObjectName(QStringLiteral("zelDevEnvioCartorio"));
    doCartorio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(doCartorio);
    const std::vector<size_t> duvidosas = duvidosasDaPrevia(revistas);
    if (!duvidosas.empty()) {
        QStringList linhas;
        for (const size_t i : duvidosas)
            linhas << QString::number(i + 1);
        QLabel* duvidas =
            nota(QStringLiteral("Confira primeiro a(s) linha(s) %1, em amarelo: têm palavras mascaradas com pouca "
                                "evidência de serem de uma pessoa (só um prenome ou sobrenome comum, ou a repetição "
                                "de um nome); a última coluna mostra as palavras como a nota as escreveu.")
                     .arg(linhas.join(QStringLiteral(", "))));
        duvidas->setObjectName(QStringLiteral("zelDevEnvioDuvidas"));
        v->addWidget(duvidas);
    }
    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelDevEnvioTabela"));
    prepararTabela(tabela, {QStringLiteral("Enviar"), QStringLiteral("Categoria"), QStringLiteral("Exigência"),
                            QStringLiteral("Atendimento"), QStringLiteral("Pouca evidência")});
    v->addWidget(tabela, 1);
    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("zelDevEnvioResumo"));
    v->addWidget(resumo);
    limpo = new QLabel;
    limpo->setObjectName(QStringLiteral("zelDevEnvioLimpo"));
    limpo->setWordWrap(true);
    v->addWidget(limpo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* naoEnviar = botao(botoes, QStringLiteral("Não enviar"), QStringLiteral("zelDevEnvioNaoEnviar"));
    enviar = botao(botoes, QStringLiteral("Enviar"), QStringLiteral("zelDevEnvioEnviar"));
    v->addLayout(botoes);

    connect(naoEnviar, &QPushButton::clicked, this, [this] { done(kNaoEnviar); });
    connect(enviar, &QPushButton::clicked, this, [this] { aoEnviar(); });
    connect(tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { aoMudar(item); });
    encher();
    if (!duvidosas.empty())
        tabela->setCurrentCell(int(duvidosas.front()), kTextoDoEnvio);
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
        auto* texto = new QTableWidgetItem(e.texto);
        texto->setToolTip(dicaDoQueHouve(e.antes));
        QTableWidgetItem* duvidosos = fixo(e.duvidosos.join(QStringLiteral(", ")));
        if (!e.duvidosos.isEmpty()) {
            texto->setBackground(corFundo(Cor::Amarelo));
            duvidosos->setBackground(corFundo(Cor::Amarelo));
            duvidosos->setToolTip(QStringLiteral("Mascaradas com pouca evidência de serem de uma pessoa; ficam neste "
                                                 "computador. Se não forem de ninguém, corrija o texto."));
        }
        tabela->setItem(i, kTextoDoEnvio, texto);
        tabela->setItem(i, kDuvidosos, duvidosos);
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
        limpouAgora = texto != item->text();
        // The editor closes as the focus leaves it: for "Enviar", the
        // press comes next, before the engineer could see the cleaning.
        limpoSemVer = limpoSemVer || (limpouAgora && enviar->hasFocus());
        const QSignalBlocker bloqueio(tabela);
        item->setText(texto);
    }
    resumir();
}

// A cell still open is closed and its text cleaned; a text that the
// cleaning changed is shown and goes at the next press.
void EnvioAoBancoJanela::aoEnviar()
{
    limpouAgora = false;
    tabela->setCurrentIndex({}); // an editor still open gives its text to its cell, through aoMudar
    limpoSemVer = limpoSemVer || limpouAgora;
    if (limpoSemVer) {
        limpoSemVer = false;
        limpo->setText(QStringLiteral("O texto editado foi limpo antes de ir; confira-o na tabela e clique em "
                                      "Enviar de novo."));
        return;
    }
    accept();
}

void EnvioAoBancoJanela::resumir()
{
    resumo->setText(QStringLiteral("%1 de %2 exigência(s) vão ao banco coletivo.")
                        .arg(oQueVaiAoBanco(revistas).size())
                        .arg(revistas.size()));
}

} // namespace

DecisaoDoEnvio conferirEnvioAoBanco(QuarvelHost* host, QWidget* pai, const NotaDevolutiva& nota,
                                    const std::vector<ExigenciaParaOBanco>& propostas, const QStringList& nomes)
{
    EnvioAoBancoJanela janela(pai, nota, propostas, conhecidosDaNota(nota, nomes));
    aprontarJanela(&janela, {960, 520});
    switch (host->executarDialogo(&janela)) {
    case QDialog::Accepted:
        return {true, janela.aEnviar()};
    case kNaoEnviar:
        return {true, {}};
    default:
        return {};
    }
}

} // namespace Zelvar
