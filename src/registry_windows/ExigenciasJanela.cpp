/*
 * Builds the dialog that lists what a registry office has demanded before, joining rows from the
 * stored notes with rows from the collective bank. Opening it fills the office fields from the
 * current drawing, shows the window and presses the query button once. A query clears the table,
 * adds the local rows at once and, if the setting allows, sends a request whose reply is appended
 * later. One shared Consulta carries the widgets and the running query number from the button to
 * that reply. Names gathered from the drawing and the people register are handed to both row
 * builders.
 */
#include "registry_windows/SigefCartorioJanelas.h"
#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/Documentos.h"
#include "records/FichasDesenho.h"
#include "registry_rules/ExigenciasPorCartorio.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Cadastro.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

// The widgets a query reads and fills, and the number of the last query:
// a bank reply that belongs to an earlier one is dropped, so two presses, or
// a changed office, never mix their rows or their status texts.
struct Consulta
{
    // Turns null once the dialog is destroyed. The raw pointers below are widgets inside that
    // dialog, so code that may run late must test this one before touching them.
    QPointer<QDialog> dialogo;
    QLineEdit* uf = nullptr;
    QLineEdit* comarca = nullptr;
    QLineEdit* cns = nullptr;
    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
    // Starts at 0 and goes up with each press, so the first query is number 1.
    int numero = 0;
};

// Adds below the rows already there, which lets the bank's rows follow the local ones; clearing
// the table is left to consultar.
void acrescentar(QTableWidget* tabela, const std::vector<LinhaExigencias>& linhas)
{
    for (const LinhaExigencias& l : linhas) {
        const int r = tabela->rowCount();
        tabela->insertRow(r);
        tabela->setItem(r, 0, fixo(l.categoria));
        tabela->setItem(r, 1, fixo(QString::number(l.vezes), true));
        tabela->setItem(r, 2, fixo(l.onde));
        tabela->setItem(r, 3, fixo(l.fonte));
        tabela->setItem(r, 4, fixo(l.exemplo));
    }
    // Done again for each batch, since rows that arrive later may be wider than those the columns
    // were sized for.
    tabela->resizeColumnsToContents();
    tabela->horizontalHeader()->setStretchLastSection(true);
}

// Runs when the reply arrives, perhaps after the dialog has closed or another query has begun.
// With two quick presses the counter stands at 2, so the reply carrying 1 is dropped and only the
// one carrying 2 is shown.
void receberDoBanco(const std::shared_ptr<Consulta>& c, int numero, const Resposta& r, const QStringList& nomes)
{
    if (!c->dialogo || numero != c->numero)
        return;
    if (!r.ok) {
        // The error is added after the local count instead of replacing it, because the rows from
        // the notes are still valid.
        c->estado->setText(c->estado->text() + QStringLiteral(" Banco coletivo: ") + r.erro);
        return;
    }
    // A reply without this key gives an empty array: no row is added and the status reports 0
    // categories.
    const QJsonArray lista = r.resultado.value(QLatin1String("exigencias")).toArray();
    acrescentar(c->tabela, linhasDoBanco(lista, nomes));
    c->estado->setText(c->estado->text() + QStringLiteral(" Banco coletivo: %1 categoria(s).").arg(lista.size()));
}

void consultar(QuarvelHost* host, const std::shared_ptr<Consulta>& c)
{
    // Raised before the refusal test, so that a refused press also disowns a request still on its
    // way. Otherwise the old reply would put its rows into the table emptied on the next line.
    const int numero = ++c->numero;
    c->tabela->setRowCount(0);
    // A value no office has asks nothing, here or of the bank: the reason
    // shows and the cursor goes where it was typed.
    const Recusa recusa = recusaDaConsulta(c->uf->text(), c->cns->text());
    if (!recusa.vazia()) {
        c->estado->setText(recusa.motivo);
        (recusa.campo == QLatin1String("uf") ? c->uf : c->cns)->setFocus();
        return;
    }
    // Read once and captured by the reply's lambda too, so both sources work with the same names
    // even if the drawing changes while the request is pending.
    const QStringList nomes = nomesDoImovel(host);
    const std::vector<LinhaExigencias> locais =
        linhasDasNotas(exigenciasRecorrentes(notas(), c->cns->text(), c->comarca->text(), c->uf->text()), nomes);
    acrescentar(c->tabela, locais);
    // Replaces the whole status, dropping an earlier refusal or bank text; what follows is
    // appended to this.
    c->estado->setText(QStringLiteral("%1 categoria(s) nas suas notas.").arg(locais.size()));
    if (!config().bancoColetivo) {
        c->estado->setText(c->estado->text()
                           + QStringLiteral(" Banco coletivo: ative em Configurações para consultar."));
        return;
    }
    // The lambda's shared pointer keeps the Consulta alive until the reply, but not the widgets it
    // points to; receberDoBanco checks for those.
    pedirAoServidor(host, Acao::Exigencias, QString(),
                    dadosDaConsultaDeExigencias(c->uf->text(), c->comarca->text(), c->cns->text()), {}, c->dialogo,
                    [c, numero, nomes](const Resposta& r) { receberDoBanco(c, numero, r, nomes); });
}

// The office of the open drawing with its state; where the drawing names
// no state, the state of the newest stored note.
void preencherInicio(QuarvelHost* host, Consulta& c)
{
    // Stays empty without a drawing or when siglaDaUf gives nothing, and that is what lets the
    // stored notes decide below.
    QString uf;
    if (QuarvelDesenho* desenho = host->desenhoAtual()) {
        const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
        c.cns->setText(bloco.value(QLatin1String("cns")).toString());
        c.comarca->setText(comarcaDoBloco(bloco));
        uf = siglaDaUf(bloco.value(QLatin1String("estado")).toString());
    }
    const std::vector<NotaDevolutiva> guardadas = notas();
    if (uf.isEmpty() && !guardadas.empty())
        uf = guardadas.front().uf;
    c.uf->setText(uf);
}

// Splits a field holding several names at the semicolons and skips blank pieces: "A; ;B " adds "A"
// and "B". Repeated names are left for the caller to remove.
void acrescentarNomes(const QString& lista, QStringList& nomes)
{
    for (const QString& nome : lista.split(QLatin1Char(';'))) {
        if (!nome.trimmed().isEmpty())
            nomes << nome.trimmed();
    }
}

} // namespace

// Gathers names from the owners, the neighbours, the property's name and the registered people
// tied to this project. A null host or no open drawing gives an empty list.
QStringList nomesDoImovel(QuarvelHost* host)
{
    QStringList nomes;
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return nomes;
    for (const QJsonValue& v : desenho->lerProprietarios()) {
        const QJsonObject linha = v.toObject();
        acrescentarNomes(linha.value(QLatin1String("titular")).toObject().value(QLatin1String("nome")).toString(),
                         nomes);
        acrescentarNomes(linha.value(QLatin1String("conjuge")).toObject().value(QLatin1String("nome")).toString(),
                         nomes);
    }
    for (const QJsonValue& v : desenho->lerConfrontantes()) {
        const QJsonObject trecho = v.toObject();
        // These stretches add neither the neighbour's name nor the spouse's.
        if (inteiroDe(trecho.value(QLatin1String("divisaTipo")), 0) == 2)
            continue;
        acrescentarNomes(trecho.value(QLatin1String("nome")).toString(), nomes);
        acrescentarNomes(trecho.value(QLatin1String("conjugeNome")).toString(), nomes);
    }
    // The property's name, as the identification block holds it, locates
    // it and so its owner.
    acrescentarNomes(desenho->lerBlocoDeIdentificacao().value(QLatin1String("imovel")).toString(), nomes);
    const QString projeto = imovelGuardado(desenho);
    for (const PessoaCad& p : cadastro().pessoas) {
        // Without the empty test, a drawing with no stored project would match uses whose project
        // is blank too, and bring in people unrelated to it.
        const bool doProjeto = std::any_of(p.usos.begin(), p.usos.end(), [&](const UsoCadastro& u) {
            return !projeto.isEmpty() && u.projeto == projeto;
        });
        if (doProjeto)
            acrescentarNomes(p.nome(), nomes);
    }
    // The sources overlap, as an owner may also be a registered person. Only exactly equal strings
    // are merged.
    nomes.removeDuplicates();
    return nomes;
}

void abrirExigenciasCartorio(QuarvelHost* host)
{
    auto* dialogo = new QDialog(host->janelaPrincipal());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setObjectName(QStringLiteral("zelExigenciasDialog"));
    dialogo->setWindowTitle(QStringLiteral("Exigências por Cartório — Quarvel Zelvar"));
    dialogo->setMinimumSize(860, 520);

    // Shared because the button's connection and a pending reply both hold it, and the reply may
    // outlast the dialog.
    auto c = std::make_shared<Consulta>();
    c->dialogo = dialogo;
    c->uf = campo("zelExigUf");
    c->uf->setMaximumWidth(60);
    c->comarca = campo("zelExigComarca");
    c->cns = campo("zelExigCns");
    c->cns->setMaximumWidth(120);
    auto* botaoConsultar = botao(QStringLiteral("Consultar"), QStringLiteral("zelExigConsultar"));

    c->tabela = new QTableWidget;
    c->tabela->setObjectName(QStringLiteral("zelExigTabela"));
    prepararTabela(c->tabela, {QStringLiteral("Categoria"), QStringLiteral("Vezes"), QStringLiteral("Onde"),
                               QStringLiteral("Fonte"), QStringLiteral("Exemplo (sem dados pessoais)")});
    c->tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The service's error text is shown as written, never read as markup.
    c->estado = new QLabel;
    c->estado->setObjectName(QStringLiteral("zelExigEstado"));
    c->estado->setTextFormat(Qt::PlainText);
    c->estado->setWordWrap(true);

    auto* linhaCartorio = new QHBoxLayout;
    linhaCartorio->addWidget(new QLabel(QStringLiteral("UF:")));
    linhaCartorio->addWidget(c->uf);
    linhaCartorio->addWidget(new QLabel(QStringLiteral("Comarca:")));
    linhaCartorio->addWidget(c->comarca, 1);
    linhaCartorio->addWidget(new QLabel(QStringLiteral("CNS:")));
    linhaCartorio->addWidget(c->cns);
    linhaCartorio->addWidget(botaoConsultar);

    auto* botaoFechar = botao(QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(botaoFechar);

    // Widgets created above without a parent become the dialog's children through this layout, so
    // they are deleted with it.
    auto* layout = new QVBoxLayout(dialogo);
    layout->addWidget(nota(QStringLiteral(
        "O que já foi exigido por este cartório, pela comarca e pelo estado: suas notas devolutivas (neste computador) "
        "e, se você participa, o banco coletivo anônimo. Consulta sem crédito.")));
    layout->addLayout(linhaCartorio);
    layout->addWidget(c->tabela, 1);
    layout->addWidget(c->estado);
    layout->addLayout(rodape);

    QObject::connect(botaoConsultar, &QPushButton::clicked, dialogo, [host, c] { consultar(host, c); });
    QObject::connect(botaoFechar, &QPushButton::clicked, dialogo, &QDialog::close);

    // The fields must be filled, and the button connected, before the click below, since that
    // click runs consultar on what they hold.
    preencherInicio(host, *c);
    aprontarJanela(dialogo, {});
    host->mostrarJanela(dialogo);
    botaoConsultar->click();
}

} // namespace Zelvar
