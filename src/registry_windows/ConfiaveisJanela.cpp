#include "registry_windows/SigefCartorioJanelas.h"

#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

enum ColunaDoConfiavel { Codigo = 0, Nome = 1, Desde = 2, Observacao = 3 };

// The table is the working copy of the list until "Salvar"; each row's
// stored uses ride unseen on its code cell, so a save keeps them.
class ConfiaveisJanela : public QDialog
{
public:
    ConfiaveisJanela(QuarvelHost* host, QWidget* pai, const QStringList& sugeridos);

protected:
    // Escape, the close box, "Fechar" and the check window's closing come
    // here: rows typed and not stored go only after the question.
    void reject() override;

private:
    QLayout* montarBotoes();
    int acrescentarLinha(const LinhaConfiavel& linha);
    int acrescentarCodigo(const QString& codigo);
    QString texto(int linha, int coluna) const;
    std::vector<LinhaConfiavel> linhas() const;
    void adicionar();
    void adicionarSugeridos();
    void remover();
    // Stores the rows; false, with the reason in the window, when a code
    // fails its check or the file cannot be written.
    bool gravar();
    // The rows differ from those loaded or last stored.
    bool temAlteracoes() const;
    // Nothing pending, or the user's answer to the question (storing first
    // when asked to).
    bool podeDeixar();
    // Code, name and date as wide as they are, the note taking the rest.
    void encaixarColunas();

    QuarvelHost* host;
    const QStringList sugeridos;
    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
    std::vector<Confiavel> guardados; // as loaded or last stored
};

ConfiaveisJanela::ConfiaveisJanela(QuarvelHost* host, QWidget* pai, const QStringList& sugeridos)
    : QDialog(pai ? pai : host->janelaPrincipal()), host(host), sugeridos(sugeridos)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelConfiaveisDialog"));
    setWindowTitle(QStringLiteral("Profissionais de Confiança — Quarvel Zelvar"));
    setMinimumSize(720, 420);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(nota(QStringLiteral(
        "Credenciados cujo trabalho no SIGEF você aceita sem conferir no campo: a parede de um código desta lista "
        "entra direto (verde) na Conferência da Parede e no Orçamento. Use o código do credenciado que aparece nos "
        "vértices (ex.: ABCD em ABCD-M-0001).")));
    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelConfiaveisTabela"));
    prepararTabela(tabela, {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Desde"),
                            QStringLiteral("Observação")});
    raiz->addWidget(tabela, 1);
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelConfiaveisEstado"));
    estado->setWordWrap(true);
    estado->setTextFormat(Qt::RichText); // failures come as erroHtml
    raiz->addWidget(estado);
    raiz->addLayout(montarBotoes());

    for (const Confiavel& c : confiaveis())
        acrescentarLinha(linhaDoConfiavel(c));
    encaixarColunas();
    connect(tabela, &QTableWidget::itemChanged, this, [this] { encaixarColunas(); });
    // As the table reads them back, so that a stored row the table shows
    // otherwise is no change.
    guardados = confiaveisDasLinhas(linhas());
}

QLayout* ConfiaveisJanela::montarBotoes()
{
    auto* linha = new QHBoxLayout;
    auto* adicionar = botao(QStringLiteral("Adicionar"), QStringLiteral("zelConfiaveisAdicionar"));
    auto* sugeridos =
        botao(QStringLiteral("Adicionar os credenciados desta parede"), QStringLiteral("zelConfiaveisSugeridos"));
    sugeridos->setVisible(!this->sugeridos.isEmpty());
    auto* remover = botao(QStringLiteral("Remover"));
    auto* salvar = botao(QStringLiteral("Salvar"), QStringLiteral("zelConfiaveisSalvar"));
    auto* fechar = botao(QStringLiteral("Fechar"));
    linha->addWidget(adicionar);
    linha->addWidget(sugeridos);
    linha->addWidget(remover);
    linha->addStretch();
    linha->addWidget(salvar);
    linha->addWidget(fechar);
    connect(adicionar, &QPushButton::clicked, this, [this] { this->adicionar(); });
    connect(sugeridos, &QPushButton::clicked, this, [this] { adicionarSugeridos(); });
    connect(remover, &QPushButton::clicked, this, [this] { this->remover(); });
    connect(salvar, &QPushButton::clicked, this, [this] {
        if (gravar())
            close();
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    return linha;
}

int ConfiaveisJanela::acrescentarLinha(const LinhaConfiavel& l)
{
    const int r = tabela->rowCount();
    tabela->insertRow(r);
    auto* codigo = new QTableWidgetItem(l.codigo);
    codigo->setData(Qt::UserRole, l.usos);
    tabela->setItem(r, Codigo, codigo);
    tabela->setItem(r, Nome, new QTableWidgetItem(l.nome));
    tabela->setItem(r, Desde, fixo(l.desde));
    tabela->setItem(r, Observacao, new QTableWidgetItem(l.observacao));
    return r;
}

// A new professional enters the list today, with no uses yet.
int ConfiaveisJanela::acrescentarCodigo(const QString& codigo)
{
    Confiavel novo;
    novo.codigo = codigo;
    novo.desde = QDate::currentDate();
    const int r = acrescentarLinha(linhaDoConfiavel(novo));
    encaixarColunas();
    tabela->setCurrentCell(r, Codigo);
    return r;
}

void ConfiaveisJanela::encaixarColunas()
{
    colunasAoConteudo(tabela, {Observacao});
}

QString ConfiaveisJanela::texto(int linha, int coluna) const
{
    const QTableWidgetItem* item = tabela->item(linha, coluna);
    return item ? item->text() : QString();
}

std::vector<LinhaConfiavel> ConfiaveisJanela::linhas() const
{
    std::vector<LinhaConfiavel> lista;
    for (int r = 0; r < tabela->rowCount(); ++r) {
        const QTableWidgetItem* codigo = tabela->item(r, Codigo);
        lista.push_back({texto(r, Codigo), texto(r, Nome), texto(r, Desde), texto(r, Observacao),
                         codigo ? codigo->data(Qt::UserRole).toInt() : 0});
    }
    return lista;
}

void ConfiaveisJanela::adicionar()
{
    const int r = acrescentarCodigo(QString());
    tabela->editItem(tabela->item(r, Codigo));
}

void ConfiaveisJanela::adicionarSugeridos()
{
    QStringList naTabela;
    for (int r = 0; r < tabela->rowCount(); ++r)
        naTabela << texto(r, Codigo);
    for (const QString& codigo : codigosAAcrescentar(naTabela, sugeridos))
        acrescentarCodigo(codigo);
}

void ConfiaveisJanela::remover()
{
    const int r = tabela->currentRow();
    if (r >= 0)
        tabela->removeRow(r);
}

// A refused code or a failed write keeps the window and its edits, so
// nothing typed is lost.
bool ConfiaveisJanela::gravar()
{
    const std::vector<LinhaConfiavel> tabelada = linhas();
    const Recusa recusa = recusaDasLinhas(tabelada);
    if (!recusa.vazia()) {
        estado->setText(erroHtml(recusa.motivo));
        tabela->setCurrentCell(recusa.linha, Codigo); // the only column refused
        tabela->setFocus();
        return false;
    }
    QString erro;
    const std::vector<Confiavel> lista = confiaveisDasLinhas(tabelada);
    const bool gravou = gravarConfiaveis(lista, &erro);
    if (!erro.isEmpty())
        host->avisar(this, QStringLiteral("Profissionais de Confiança"), erro);
    if (gravou)
        guardados = lista;
    return gravou;
}

bool ConfiaveisJanela::temAlteracoes() const
{
    return confiaveisDasLinhas(linhas()) != guardados;
}

bool ConfiaveisJanela::podeDeixar()
{
    return !temAlteracoes() || podeDeixarAlteracoes(host, this, QStringLiteral("Profissionais de Confiança"), [this] {
        return gravar();
    });
}

void ConfiaveisJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

} // namespace

void abrirConfiaveis(QuarvelHost* host, QWidget* pai, const QStringList& sugeridos)
{
    auto* janela = new ConfiaveisJanela(host, pai, sugeridos);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
