/*
 * Runs the last step of the wizard. inserir turns cards and choices into the host's rows, then
 * starts the copies to the document bank; concluirInsercao, called at once or when the copies are
 * done, writes the record cards, the registry and the saved state, and accepts the dialog. The
 * choices travel through every step as one map, card key to field key to true, where a missing
 * entry means the typed value stays. The rows are fixed before the copies start, and the drawing
 * is checked again after them.
 */
#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisFichas.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/CadastroTela.h"

// The end of the wizard: where a reading disagrees with what was typed the
// engineer chooses, the rows go back to the host's table, and the readings
// reach the record cards, the document bank and the registry.
namespace Zelvar {

namespace {

// One disagreement between a value given and the value read.
struct Linha
{
    // Key of the card, not a pointer: cartaoDe finds the card by it, and it is the outer key of
    // the choices map.
    QString cartao;
    // Index of the person within the card; with chave it makes the inner key of the choices map,
    // through chaveEscolha.
    int titular = 0;
    QString chave;
    QString rotulo;
    QString valorInformado;
    QString valorLido;
    bool usarLido = false;
};

// Rows follow the order of the cards, then of each card's conflicts. The position in this vector
// is the row number in the dialog, so the list must not be reordered between building the table
// and reading the choices.
std::vector<Linha> linhasDeConflito(const std::vector<Cartao>& cartoes)
{
    std::vector<Linha> linhas;
    for (const Cartao& c : cartoes)
        for (const Conflito& k : conflitos(c))
            linhas.push_back({c.chave, k.titular, k.chave, k.rotulo, k.valorInformado, k.valorLido, k.usarLido});
    return linhas;
}

// The pointer looks into the vector given, so it holds only while that vector is unchanged; an
// unknown key gives null.
const Cartao* cartaoDe(const std::vector<Cartao>& cartoes, const QString& chave)
{
    for (const Cartao& c : cartoes)
        if (c.chave == chave)
            return &c;
    return nullptr;
}

// The conflicts dialog, one row per disagreement; each row's combo starts on
// "Manter o digitado".
class DialogoDeConflitos : public QDialog
{
public:
    DialogoDeConflitos(QWidget* pai, const std::vector<Linha>& linhas, const std::vector<Cartao>& cartoes,
                       bool proprietarios)
        : QDialog(pai)
    {
        setObjectName(QStringLiteral("zelMaisConflitos"));
        setWindowTitle(QStringLiteral("Zelvar + · dados diferentes do digitado"));
        setMinimumSize(760, 360);
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(nota(QStringLiteral("A leitura achou valores diferentes do que já estava digitado. O "
                                              "digitado fica, a menos que você escolha o lido.")));
        tabela = new QTableWidget;
        tabela->setObjectName(QStringLiteral("zelMaisConflitosTabela"));
        prepararTabela(tabela, {QStringLiteral("Pessoa"), QStringLiteral("Dado"), QStringLiteral("Digitado"),
                                QStringLiteral("Lido"), QStringLiteral("Usar")});
        tabela->setRowCount(int(linhas.size()));
        for (int r = 0; r < int(linhas.size()); ++r)
            preencher(r, linhas[size_t(r)], cartoes, proprietarios);
        ajustarColunas(tabela);
        coluna->addWidget(tabela, 1);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        auto* continuar = botao(QStringLiteral("Continuar"), QStringLiteral("zelMaisConflitosOk"));
        auto* voltar = botao(QStringLiteral("Voltar"));
        connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
        connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
        botoes->addWidget(continuar);
        botoes->addWidget(voltar);
        coluna->addLayout(botoes);
        // As wide as every value typed and read, and the choice beside them, as far as the screen allows.
        aprontarJanela(this, minimumSize());
        alargarJanelaAsColunas(tabela);
    }

    // Whether row r is left on "Usar o lido".
    bool usarLido(int r) const
    {
        // The cast gives null when the cell holds no combo, and the row then counts as keeping
        // what was typed. Index 1 is the second item added in preencher, so the order of the two
        // items matters here.
        const auto* combo = qobject_cast<const QComboBox*>(tabela->cellWidget(r, 4));
        return combo && combo->currentIndex() == 1;
    }

private:
    void preencher(int r, const Linha& l, const std::vector<Cartao>& cartoes, bool proprietarios)
    {
        // A row whose card is not found still appears, with the person's cell empty.
        const Cartao* cartao = cartaoDe(cartoes, l.cartao);
        tabela->setItem(r, 0, fixo(cartao ? pessoaDoConflito(*cartao, l.titular, proprietarios) : QString()));
        tabela->setItem(r, 1, fixo(l.rotulo));
        tabela->setItem(r, 2, fixo(l.valorInformado));
        tabela->setItem(r, 3, fixo(l.valorLido));
        auto* usar = new QComboBox;
        usar->addItems({QStringLiteral("Manter o digitado"), QStringLiteral("Usar o lido")});
        usar->setCurrentIndex(0);
        // The table takes ownership of the combo, which is why nothing here deletes it.
        tabela->setCellWidget(r, 4, usar);
    }

    QTableWidget* tabela = nullptr;
};

} // namespace

// False means the engineer went back and the insertion must stop; true with an empty map means
// there was nothing to choose or every typed value stays.
bool ZelvarMaisJanela::escolherConflitos(QMap<QString, QMap<QString, bool>>& escolhas)
{
    const std::vector<Linha> linhas = linhasDeConflito(assistente.cartoes);
    if (linhas.empty())
        return true;
    DialogoDeConflitos dialogo(this, linhas, assistente.cartoes, proprietarios);
    // 1 is QDialog::Accepted; closing the dialog counts the same as "Voltar".
    if (host->executarDialogo(&dialogo) != 1)
        return false;
    // Only the rows set to the read value are written. With three conflicts and the second one
    // switched, the map ends with a single entry.
    for (int r = 0; r < int(linhas.size()); ++r)
        if (dialogo.usarLido(r))
            escolhas[linhas[size_t(r)].cartao][chaveEscolha(linhas[size_t(r)].titular, linhas[size_t(r)].chave)] = true;
    return true;
}

QJsonObject ZelvarMaisJanela::linhasParaOHost(const QMap<QString, QMap<QString, bool>>& escolhas) const
{
    // With no owner card there is nothing to merge, so the host gets back the same rows it gave;
    // front() below would be invalid on an empty list.
    if (proprietarios && assistente.cartoes.empty())
        return {{QStringLiteral("detentores"), dados.value(QStringLiteral("detentores")).toArray()}};
    if (proprietarios) {
        const Cartao& dono = assistente.cartoes.front();
        return {
            {QStringLiteral("detentores"), detentoresDoCartao(dono, dados.value(QStringLiteral("detentores")).toArray(),
                                                              escolhas.value(dono.chave))}};
    }
    // Each card gets the whole original list of stretches and gives back its own lines, which are
    // joined in card order.
    QJsonArray trechos;
    for (const Cartao& c : assistente.cartoes)
        for (const QJsonValue& linha :
             trechosParaOHost(c, escolhas.value(c.chave), dados.value(QStringLiteral("trechos")).toArray()))
            trechos.append(linha);
    return {{QStringLiteral("trechos"), trechos}};
}

// An empty answer means no failure to report, and so also covers the case of no open drawing; any
// other text is shown to the engineer by concluirInsercao.
QString ZelvarMaisJanela::registrarNoCadastro(const QMap<QString, QMap<QString, bool>>& escolhas)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        return QString();
    const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
    const QDate hoje = QDate::currentDate();
    UsoCadastro uso;
    uso.projeto = imovelDoDesenho(desenho);
    uso.nome = bloco.value(QStringLiteral("imovel")).toString();
    uso.data = hoje;
    QMap<QString, QString> origens;
    for (const Cartao& c : assistente.cartoes)
        origens.insert(c.chave, origemNoCadastro(c));
    // The file as it is now, under its lock: what another window or host
    // saves meanwhile stays.
    QString erro;
    const bool gravou = alterarCadastro(
        [&](Cadastro& atual) {
            registrarCartoes(atual, assistente.cartoes, escolhas, uso, hoje, datasMatricula, docsNoBanco, origens,
                             valoresDoBloco(bloco));
            return true;
        },
        &erro);
    // The caller reads an empty text as success, so a failure without a message must be given one
    // here.
    if (!gravou)
        return erro.isEmpty() ? QStringLiteral("O cadastro de pessoas e imóveis não foi gravado.") : erro;
    return QString();
}

// The automatic run asks nothing: the choices stay empty and every typed value is kept.
void ZelvarMaisJanela::inserir(bool automatico)
{
    // A reading under way, files still being checked or an insertion waiting for its copies would
    // change the cards under this one, so the call is ignored.
    if (assistente.lendo || inserindo || !host || !verificando.isEmpty())
        return;
    QMap<QString, QMap<QString, bool>> escolhas;
    if (!automatico && !escolherConflitos(escolhas))
        return;
    resultado = linhasParaOHost(escolhas);
    // Remembered before the copies start, as concluirInsercao compares it with the drawing open by
    // then.
    desenhoDaInsercao = DesenhoDaJanela(host->desenhoAtual());
    // A false answer means there is nothing to wait for and the insertion ends here; otherwise
    // concluirInsercao is left for when the copies are done.
    if (!copiarParaOBanco(escolhas))
        concluirInsercao(escolhas);
}

void ZelvarMaisJanela::concluirInsercao(const QMap<QString, QMap<QString, bool>>& escolhas)
{
    // The flag falls before the controls are released, because travarDuranteACopia refreshes the
    // header, and the header keeps the reading buttons off while inserindo is true.
    if (inserindo) {
        inserindo = false;
        travarDuranteACopia(false);
    }
    // The copies let the host act meanwhile: its drawing may be another by now.
    if (desenhoDaInsercao.endereco && !desenhoDaInsercao.aindaAberto(host->desenhoAtual())) {
        host->avisar(this, windowTitle(),
                     QStringLiteral("O desenho foi fechado ou trocado enquanto a matrícula era copiada para o banco "
                                    "de documentos: nada foi gravado nas fichas nem no cadastro. As leituras "
                                    "ficaram guardadas no desenho e entram nas fichas na próxima inserção."));
        // Ends with a result other than 1, so abrirJanela drops the rows already computed and the
        // host's table stays as it was.
        QDialog::reject();
        return;
    }
    QStringList falhas = gravarNasFichas(escolhas);
    copiasNoBanco.clear();
    const QString doCadastro = registrarNoCadastro(escolhas);
    if (!doCadastro.isEmpty())
        falhas << doCadastro;
    salvarEstado();
    // The rows still go to the table: only the copies kept by the module failed.
    if (!falhas.isEmpty())
        host->avisar(this, windowTitle(), falhas.join(QLatin1Char('\n')));
    // Accepting gives the result 1 that abrirJanela waits for before handing the rows to the host,
    // even when a failure was shown just above.
    accept();
}

void ZelvarMaisJanela::travarDuranteACopia(bool travar)
{
    // The insert buttons of both faces are found by object name, so a renamed button would escape
    // the lock.
    for (auto* botao : findChildren<QPushButton*>())
        if (const QString nome = botao->objectName();
            nome == QLatin1String("zelMaisInserir") || nome == QLatin1String("zelImportarAbrir"))
            botao->setEnabled(!travar);
    // A drop could start a reading whose result the insertion would miss.
    for (auto* quadro : findChildren<QFrame*>())
        if (dynamic_cast<ZonaGeral*>(quadro) || dynamic_cast<ZonaDocumento*>(quadro))
            quadro->setEnabled(!travar);
    // The simulate and read buttons are not in the loop above: the header sets them from
    // inserindo, which must already hold its new value here.
    atualizarCabecalho();
}

} // namespace Zelvar
