#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "QuarvelHost.h"
#include "service/ZelvarUi.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

// The stored profiles, loaded once, edited in memory and written whole by
// "Salvar". The profile shown goes back into the list whenever the selection
// moves, a profile is added or duplicated, or the list is saved. It lives as
// a child of its dialog.
class PerfisRegiao : public QObject
{
public:
    PerfisRegiao(QuarvelHost* host, QDialog* janela);

private:
    bool valido(int i) const { return i >= 0 && i < static_cast<int>(lista.size()); }
    void guardar();
    void mostrar(int i);
    void reconstruir(int linha);
    void acrescentar(const PerfilRegiao& perfil);
    void novo();
    void duplicar();
    void excluir();
    void salvar();

    QuarvelHost* host;
    std::vector<PerfilRegiao> lista = perfis();
    int atual = -1;
    QListWidget* nomes = nullptr;
    QLineEdit* nome = nullptr;
    PerfilEditor* editor = nullptr;
    QLabel* estado = nullptr;
};

QPushButton* botao(const QString& texto, const char* nomeObjeto = "")
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nomeObjeto));
    return b;
}

PerfisRegiao::PerfisRegiao(QuarvelHost* host_, QDialog* janela) : QObject(janela), host(host_)
{
    auto* corpo = new QHBoxLayout(janela);

    auto* esquerda = new QVBoxLayout;
    nomes = new QListWidget;
    nomes->setObjectName(QStringLiteral("zelPerfisLista"));
    nomes->setMaximumWidth(220);
    esquerda->addWidget(nomes, 1);
    QPushButton* botaoNovo = botao(QStringLiteral("Novo"), "zelPerfisNovo");
    QPushButton* botaoDuplicar = botao(QStringLiteral("Duplicar"));
    QPushButton* botaoExcluir = botao(QStringLiteral("Excluir"));
    QPushButton* botaoCalibrar = botao(QStringLiteral("Calibrar..."), "zelPerfisCalibrar");
    for (QPushButton* b : {botaoNovo, botaoDuplicar, botaoExcluir, botaoCalibrar})
        esquerda->addWidget(b);
    corpo->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* linhaNome = new QHBoxLayout;
    nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("zelPerfilNome"));
    linhaNome->addWidget(new QLabel(QStringLiteral("Região:")));
    linhaNome->addWidget(nome, 1);
    direita->addLayout(linhaNome);
    editor = new PerfilEditor;
    direita->addWidget(editor, 1);
    auto* rodape = new QHBoxLayout;
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelPerfisEstado"));
    estado->setWordWrap(true);
    estado->setTextFormat(Qt::RichText);
    QPushButton* botaoSalvar = botao(QStringLiteral("Salvar"), "zelPerfisSalvar");
    QPushButton* botaoFechar = botao(QStringLiteral("Fechar"));
    rodape->addWidget(estado, 1);
    rodape->addWidget(botaoSalvar);
    rodape->addWidget(botaoFechar);
    direita->addLayout(rodape);
    corpo->addLayout(direita, 1);

    connect(nomes, &QListWidget::currentRowChanged, this, [this](int linha) {
        guardar();
        mostrar(linha);
    });
    connect(botaoNovo, &QPushButton::clicked, this, [this] { novo(); });
    connect(botaoDuplicar, &QPushButton::clicked, this, [this] { duplicar(); });
    connect(botaoExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(botaoCalibrar, &QPushButton::clicked, this, [this] { abrirCalibracao(host); });
    connect(botaoSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(botaoFechar, &QPushButton::clicked, janela, &QDialog::close);

    reconstruir(0);
    mostrar(0);
}

// The form back into the list; an emptied name keeps the profile's old one.
void PerfisRegiao::guardar()
{
    if (!valido(atual))
        return;
    PerfilRegiao perfil = editor->valor();
    const QString digitado = nome->text().trimmed();
    perfil.nome = digitado.isEmpty() ? lista[atual].nome : digitado;
    lista[atual] = perfil;
    nomes->item(atual)->setText(perfil.nome);
}

void PerfisRegiao::mostrar(int i)
{
    atual = i;
    if (!valido(i))
        return;
    nome->setText(lista[i].nome);
    editor->definir(lista[i]);
}

// Refilled without the selection handling, which then runs once for linha.
void PerfisRegiao::reconstruir(int linha)
{
    nomes->blockSignals(true);
    nomes->clear();
    for (const PerfilRegiao& p : lista)
        nomes->addItem(p.nome);
    nomes->blockSignals(false);
    nomes->setCurrentRow(linha);
}

void PerfisRegiao::acrescentar(const PerfilRegiao& perfil)
{
    lista.push_back(perfil);
    const int ultimo = static_cast<int>(lista.size()) - 1;
    reconstruir(ultimo);
    mostrar(ultimo);
}

void PerfisRegiao::novo()
{
    guardar();
    PerfilRegiao perfil;
    perfil.nome = QStringLiteral("Região %1").arg(lista.size() + 1);
    acrescentar(perfil);
}

void PerfisRegiao::duplicar()
{
    guardar();
    if (!valido(atual))
        return;
    PerfilRegiao copia = lista[atual];
    copia.nome += QStringLiteral(" (cópia)");
    acrescentar(copia);
}

// The profile shown goes with its unsaved edits; nothing is asked, and
// closing without saving brings it back.
void PerfisRegiao::excluir()
{
    if (!valido(atual) || lista.size() < 2) {
        estado->setText(QStringLiteral("É preciso ter pelo menos uma região."));
        return;
    }
    lista.erase(lista.begin() + atual);
    atual = -1;
    reconstruir(0);
    mostrar(0);
}

void PerfisRegiao::salvar()
{
    guardar();
    QString erro;
    if (!gravarPerfis(lista, &erro)) {
        estado->setText(erroHtml(erro));
        return;
    }
    // A damaged file kept aside is worth saying even when the save went well.
    estado->setText(erro.isEmpty() ? QStringLiteral("Salvo.") : QStringLiteral("Salvo. ") + erro.toHtmlEscaped());
}

} // namespace

void abrirPerfisRegiao(QuarvelHost* host)
{
    QDialog* janela = novaJanela(host, "zelPerfisDialog", QStringLiteral("Perfis de Região"), 860, 560);
    new PerfisRegiao(host, janela);
    host->mostrarJanela(janela);
}

} // namespace Zelvar
