/*
 * Applies the answers of module buttons to the drawing's owner and neighbour tables, and shows
 * those tables, the checklist and the identification block in one dialog class. The dialog keeps
 * no rows of its own: each refresh reads them from the open drawing and formats them through a
 * list of columns, each a title paired with a function from row object to cell text. A click
 * passes the current rows to the module's action, applies the answer to rows read again
 * afterwards, stores the result in the drawing and refreshes the table.
 */
#include "TabelasDoHost.h"

#include "DesenhoSimulado.h"
#include "HostSimulado.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QJsonArray proprietariosAposResposta(const QJsonArray& atuais, const QJsonObject& resposta)
{
    // A missing or non-array value keeps the current rows, but an empty array is still an array
    // and clears the table.
    const QJsonValue linhas = resposta.value("detentores");
    return linhas.isArray() ? linhas.toArray() : atuais;
}

QJsonArray confrontantesAposResposta(const QJsonArray& atuais, const QJsonObject& resposta, int* ignorados)
{
    QJsonArray linhas = atuais;
    int semTrecho = 0;
    // A missing or non-array "trechos" converts to an empty array, so the rows come back unchanged
    // and the count is 0.
    for (const QJsonValue& v : resposta.value("trechos").toArray()) {
        const QJsonObject dados = v.toObject();
        const QJsonValue indice = dados.value("indice");
        // The type test comes first, so an object without a numeric "indice" is counted without
        // trying a merge. A fractional number such as 1.5 has no integer value and is passed as
        // -1.
        if (!indice.isDouble() || !mesclarNoTrecho(linhas, indice.toInt(-1), dados))
            ++semTrecho;
    }
    if (ignorados)
        *ignorados = semTrecho;
    return linhas;
}

// ---------------------------------------------------------------------------
// The dialogs.

namespace {

struct Coluna
{
    QString titulo;
    std::function<QString(const QJsonObject&)> valor;
};

QString texto(const QJsonObject& o, const QString& chave)
{
    // QString::number keeps six significant digits by default, so 33.3333333 shows as 33.3333. A
    // missing key, or a value that is neither number nor string, gives an empty cell.
    const QJsonValue v = o.value(chave);
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

std::vector<Coluna> colunasDeProprietarios()
{
    return {{"Nome", [](const QJsonObject& l) { return texto(l.value("titular").toObject(), "nome"); }},
            {"CPF/CNPJ", [](const QJsonObject& l) { return texto(l.value("titular").toObject(), "cpf"); }},
            {"Estado civil", [](const QJsonObject& l) { return texto(l, "estadoCivil"); }},
            {"Regime de bens", [](const QJsonObject& l) { return texto(l, "regimeBens"); }},
            {"Cônjuge", [](const QJsonObject& l) { return texto(l.value("conjuge").toObject(), "nome"); }},
            {"%", [](const QJsonObject& l) { return texto(l, "percentual"); }}};
}

std::vector<Coluna> colunasDeConfrontantes()
{
    // A vertex shows its code when the row has one as a string, even an empty one, and otherwise
    // its number.
    auto vertice = [](const QJsonObject& l, const QString& codigo, const QString& numero) {
        return l.value(codigo).isString() ? l.value(codigo).toString() : texto(l, numero);
    };
    auto numero = [](const QJsonObject& l) {
        const QJsonValue indice = l.value("indice");
        // "indice" counts from 0 but is shown from 1, so 0 reads "1". A row without it gets a
        // blank cell rather than a made-up number.
        return indice.isDouble() ? QString::number(indice.toInt() + 1) : QString();
    };
    return {{"Trecho", numero},
            {"De", [vertice](const QJsonObject& l) { return vertice(l, "deCodigo", "de"); }},
            {"Até", [vertice](const QJsonObject& l) { return vertice(l, "ateCodigo", "ate"); }},
            {"Confrontante",
             [](const QJsonObject& l) {
                 // Type 2 takes the name from "viaNome". A row without "divisaTipo" converts to 0
                 // and so uses "nome".
                 return l.value("divisaTipo").toInt() == 2 ? texto(l, "viaNome") : texto(l, "nome");
             }},
            {"CPF/CNPJ", [](const QJsonObject& l) { return texto(l, "cpf"); }},
            {"Matrícula", [](const QJsonObject& l) { return texto(l, "imovelNumero"); }},
            {"CNS", [](const QJsonObject& l) { return texto(l, "cns"); }}};
}

std::vector<Coluna> colunasDoChecklist()
{
    return {{"Grupo", [](const QJsonObject& i) { return texto(i, "grupo"); }},
            {"Item", [](const QJsonObject& i) { return texto(i, "nome"); }},
            {"Situação", [](const QJsonObject& i) {
                 // A missing state converts to 0 and therefore reads "pendente"; values other than
                 // 0 and 1 are shown as the bare number.
                 const int estado = i.value("estado").toInt();
                 return estado == 1 ? QString("pronto") : estado == 0 ? QString("pendente") : QString::number(estado);
             }}};
}

class DialogoDoHost : public QDialog
{
public:
    DialogoDoHost(HostSimulado* host, const QString& ferramenta)
        : QDialog(host->janelaPrincipal(), Qt::Window), m_host(host), m_ferramenta(ferramenta)
    {
        // Closing destroys the dialog, so code that keeps a pointer to it across a close needs a
        // QPointer, as aoClicar uses.
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(ferramenta);
        auto* layout = new QVBoxLayout(this);
        m_tabela = new QTableWidget;
        m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_tabela->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(m_tabela);
        m_situacao = new QLabel;
        layout->addWidget(m_situacao);

        auto* botoes = new QHBoxLayout;
        // The buttons are read once, here: one registered while the dialog is open appears only
        // when the tool is opened again.
        for (const HostSimulado::Botao& b : host->botoes()) {
            if (b.ferramenta != ferramenta)
                continue;
            auto* botao = new QPushButton(b.texto);
            botao->setObjectName("botaoModulo");
            botao->setToolTip(b.dica);
            // Copied because the click comes long after this loop, when the reference into the
            // host's list may no longer be valid.
            const auto acao = b.acao;
            connect(botao, &QPushButton::clicked, this, [this, acao] { aoClicar(acao); });
            botoes->addWidget(botao);
        }
        botoes->addStretch();
        auto* fechar = new QPushButton("Fechar");
        connect(fechar, &QPushButton::clicked, this, &QDialog::close);
        botoes->addWidget(fechar);
        layout->addLayout(botoes);

        if (ferramenta == "inserirProprietarios") {
            setWindowTitle("Inserir Proprietários");
            m_colunas = colunasDeProprietarios();
        } else if (ferramenta == "inserirConfrontantes") {
            setWindowTitle("Inserir Confrontantes");
            m_colunas = colunasDeConfrontantes();
        } else if (ferramenta == "checklist") {
            setWindowTitle("Checklist Peças Técnicas");
            m_colunas = colunasDoChecklist();
        } else {
            setWindowTitle("Bloco de Identificação");
            m_colunas = {{"Campo", [](const QJsonObject& o) { return texto(o, "chave"); }},
                         {"Valor", [](const QJsonObject& o) { return texto(o, "valor"); }}};
        }
        resize(1000, 420);
        // Must come after the branches above, since the refresh takes its column count, titles and
        // cell functions from m_colunas.
        atualizar();
    }

private:
    QJsonArray linhas() const
    {
        // Asked again on each call instead of being stored, because the host can replace or close
        // its drawing while the dialog is open.
        DesenhoSimulado* d = m_host->desenho();
        if (!d)
            return {};
        if (m_ferramenta == "inserirProprietarios")
            return d->lerProprietarios();
        if (m_ferramenta == "inserirConfrontantes")
            return d->lerConfrontantes();
        if (m_ferramenta == "checklist")
            return d->lerChecklist();
        QJsonArray campos;
        // The block is a single object, so each of its keys is turned into a row of its own to fit
        // the same column scheme as the other tools.
        const QJsonObject bloco = d->lerBlocoDeIdentificacao();
        for (auto it = bloco.begin(); it != bloco.end(); ++it)
            campos.append(QJsonObject{{"chave", it.key()}, {"valor", it.value()}});
        return campos;
    }

    void atualizar()
    {
        const QJsonArray rows = linhas();
        // This drops the header items along with the cells, which is why the titles are set again
        // on every refresh.
        m_tabela->clear();
        m_tabela->setColumnCount(static_cast<int>(m_colunas.size()));
        m_tabela->setRowCount(rows.size());
        QStringList titulos;
        for (const Coluna& c : m_colunas)
            titulos << c.titulo;
        m_tabela->setHorizontalHeaderLabels(titulos);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < static_cast<int>(m_colunas.size()); ++c)
                m_tabela->setItem(r, c, new QTableWidgetItem(m_colunas[c].valor(rows.at(r).toObject())));
        m_tabela->resizeColumnsToContents();
        // The label is touched only when no drawing is open, so the message aoClicar sets just
        // before refreshing stays visible.
        if (!m_host->desenho())
            m_situacao->setText("Nenhum desenho aberto.");
    }

    void aoClicar(const std::function<QJsonObject(QWidget*, const QJsonObject&)>& acao)
    {
        const bool proprietarios = m_ferramenta == "inserirProprietarios";
        const QJsonObject estado{{proprietarios ? "detentores" : "trechos", linhas()}};
        // The action may open dialogs of its own, and this window can be closed and deleted while
        // they run. No member may be used after the action until this pointer has been checked.
        QPointer<DialogoDoHost> vivo(this);
        const QJsonObject resposta = acao ? acao(this, estado) : QJsonObject();
        if (!vivo || resposta.isEmpty())
            return;
        // The drawing is fetched and its rows are read after the action, not taken from estado, so
        // that changes made while the action ran are kept and a drawing closed meanwhile is not
        // written to.
        DesenhoSimulado* d = m_host->desenho();
        if (!d)
            return;
        if (proprietarios) {
            d->gravarProprietarios(proprietariosAposResposta(d->lerProprietarios(), resposta));
            m_situacao->setText("Tabela atualizada pelo módulo.");
        } else {
            int ignorados = 0;
            d->definirConfrontantes(confrontantesAposResposta(d->lerConfrontantes(), resposta, &ignorados));
            m_situacao->setText(ignorados == 0
                                    ? QString("Trechos atualizados pelo módulo.")
                                    : QString("Trechos atualizados; %1 resposta(s) sem trecho correspondente "
                                              "foram ignoradas.")
                                          .arg(ignorados));
        }
        atualizar();
    }

    // Not owned; it is used on every refresh and click, so it must outlive the dialog.
    HostSimulado* m_host;
    QString m_ferramenta;
    std::vector<Coluna> m_colunas;
    QTableWidget* m_tabela = nullptr;
    QLabel* m_situacao = nullptr;
};

} // namespace

QDialog* criarDialogoDoHost(HostSimulado* host, const QString& ferramenta)
{
    // The constructor treats every name it does not recognise as the identification block, so
    // unknown tools have to be turned away here.
    static const QStringList conhecidas{"inserirProprietarios", "inserirConfrontantes", "checklist", "bloco"};
    if (!conhecidas.contains(ferramenta))
        return nullptr;
    return new DialogoDoHost(host, ferramenta);
}
