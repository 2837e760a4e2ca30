#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <vector>

#include "QuarvelHost.h"
#include "service/ZelvarUi.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

// The amounts of a type, in the order of the form's grid.
struct Valor
{
    const char* nomeObjeto;
    const char* rotulo;
    double TipoServico::*campo;
};
const std::array<Valor, 6> kValores = {{
    {"zelTipoEscritorio", "Escritório fixo:", &TipoServico::escritorioFixo},
    {"zelTipoArt", "ART:", &TipoServico::art},
    {"zelTipoMatricula", "Matrícula por confrontante:", &TipoServico::custoMatricula},
    {"zelTipoVizNaoCert", "Confrontante não certificado:", &TipoServico::custoVizNaoCert},
    {"zelTipoVizCert", "Confrontante certificado:", &TipoServico::custoVizCert},
    {"zelTipoVizPublico", "Confrontante público:", &TipoServico::custoVizPublico},
}};

// The proposal texts of a type, one tab each.
struct Texto
{
    const char* nomeObjeto;
    const char* aba;
    QString TipoServico::*campo;
};
const std::array<Texto, 6> kTextos = {{
    {"zelTipoObjeto", "Objeto", &TipoServico::objeto},
    {"zelTipoEscopo", "Escopo", &TipoServico::escopo},
    {"zelTipoPrazo", "Prazo", &TipoServico::prazo},
    {"zelTipoPagamento", "Pagamento", &TipoServico::pagamento},
    {"zelTipoNaoIncluso", "Não incluso", &TipoServico::naoIncluso},
    {"zelTipoObservacoes", "Observações", &TipoServico::observacoes},
}};

// The stored service types, loaded once, edited in memory and written whole
// by "Salvar". The type shown goes back into the list whenever the selection
// moves, a type is added or duplicated, or the list is saved.
class TiposServico : public QObject
{
public:
    TiposServico(QuarvelHost* host, QDialog* janela);

private:
    bool valido(int i) const { return i >= 0 && i < static_cast<int>(lista.size()); }
    QWidget* montarFormulario();
    void guardar();
    void mostrar(int i);
    void reconstruir(int linha);
    void acrescentar(const TipoServico& tipo);
    void novo();
    void duplicar();
    void excluir();
    void restaurar();
    void salvar();

    QuarvelHost* host;
    QDialog* janela;
    std::vector<TipoServico> lista = tiposServico();
    int atual = -1;
    QListWidget* nomes = nullptr;
    QLineEdit* nome = nullptr;
    QLineEdit* subtitulo = nullptr;
    std::array<QDoubleSpinBox*, kValores.size()> valores{};
    std::array<QPlainTextEdit*, kTextos.size()> textos{};
    QLabel* estado = nullptr;
};

QPushButton* comNome(QPushButton* b, const char* nomeObjeto)
{
    b->setObjectName(QString::fromLatin1(nomeObjeto));
    return b;
}

TiposServico::TiposServico(QuarvelHost* host_, QDialog* janela_) : QObject(janela_), host(host_), janela(janela_)
{
    auto* corpo = new QHBoxLayout(janela);

    auto* esquerda = new QVBoxLayout;
    nomes = new QListWidget;
    nomes->setObjectName(QStringLiteral("zelTiposLista"));
    nomes->setMaximumWidth(260);
    esquerda->addWidget(nomes, 1);
    QPushButton* botaoNovo = comNome(new QPushButton(QStringLiteral("Novo")), "zelTiposNovo");
    auto* botaoDuplicar = new QPushButton(QStringLiteral("Duplicar"));
    auto* botaoExcluir = new QPushButton(QStringLiteral("Excluir"));
    QPushButton* botaoPadrao = comNome(new QPushButton(QStringLiteral("Restaurar padrões")), "zelTiposPadrao");
    for (QPushButton* b : {botaoNovo, botaoDuplicar, botaoExcluir, botaoPadrao})
        esquerda->addWidget(b);
    corpo->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    direita->addWidget(montarFormulario());
    auto* abas = new QTabWidget;
    for (size_t i = 0; i < kTextos.size(); ++i) {
        textos[i] = textoBox(kTextos[i].nomeObjeto);
        abas->addTab(textos[i], QString::fromUtf8(kTextos[i].aba));
    }
    direita->addWidget(abas, 1);
    auto* rodape = new QHBoxLayout;
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelTiposEstado"));
    estado->setWordWrap(true);
    estado->setTextFormat(Qt::RichText);
    QPushButton* botaoSalvar = comNome(new QPushButton(QStringLiteral("Salvar")), "zelTiposSalvar");
    auto* botaoFechar = new QPushButton(QStringLiteral("Fechar"));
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
    connect(botaoPadrao, &QPushButton::clicked, this, [this] { restaurar(); });
    connect(botaoSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(botaoFechar, &QPushButton::clicked, janela, &QDialog::close);

    reconstruir(0);
    mostrar(0);
}

// Name and subtitle across the grid, then the amounts two by two.
QWidget* TiposServico::montarFormulario()
{
    auto* caixa = new QWidget;
    auto* grade = new QGridLayout(caixa);
    grade->setContentsMargins(0, 0, 0, 0);
    nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("zelTipoNome"));
    subtitulo = new QLineEdit;
    subtitulo->setObjectName(QStringLiteral("zelTipoSubtitulo"));
    grade->addWidget(new QLabel(QStringLiteral("Nome:")), 0, 0);
    grade->addWidget(nome, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Subtítulo na proposta:")), 1, 0);
    grade->addWidget(subtitulo, 1, 1, 1, 3);
    for (size_t i = 0; i < kValores.size(); ++i) {
        valores[i] = reaisBox(0, kValores[i].nomeObjeto);
        const int linha = 2 + static_cast<int>(i) / 2;
        const int coluna = 2 * (static_cast<int>(i) % 2);
        grade->addWidget(new QLabel(QString::fromUtf8(kValores[i].rotulo)), linha, coluna);
        grade->addWidget(valores[i], linha, coluna + 1);
    }
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    return caixa;
}

// The form back into the list; an emptied name keeps the type's old one,
// an emptied subtitle is kept empty.
void TiposServico::guardar()
{
    if (!valido(atual))
        return;
    TipoServico& tipo = lista[atual];
    const QString digitado = nome->text().trimmed();
    if (!digitado.isEmpty())
        tipo.nome = digitado;
    tipo.subtitulo = subtitulo->text().trimmed();
    for (size_t i = 0; i < kValores.size(); ++i)
        tipo.*kValores[i].campo = valores[i]->value();
    for (size_t i = 0; i < kTextos.size(); ++i)
        tipo.*kTextos[i].campo = textos[i]->toPlainText().trimmed();
    nomes->item(atual)->setText(tipo.nome);
}

void TiposServico::mostrar(int i)
{
    atual = i;
    if (!valido(i))
        return;
    const TipoServico& tipo = lista[i];
    nome->setText(tipo.nome);
    subtitulo->setText(tipo.subtitulo);
    for (size_t k = 0; k < kValores.size(); ++k)
        valores[k]->setValue(tipo.*kValores[k].campo);
    for (size_t k = 0; k < kTextos.size(); ++k)
        textos[k]->setPlainText(tipo.*kTextos[k].campo);
}

// Refilled without the selection handling, which then runs once for linha.
void TiposServico::reconstruir(int linha)
{
    nomes->blockSignals(true);
    nomes->clear();
    for (const TipoServico& t : lista)
        nomes->addItem(t.nome);
    nomes->blockSignals(false);
    nomes->setCurrentRow(linha);
}

void TiposServico::acrescentar(const TipoServico& tipo)
{
    lista.push_back(tipo);
    const int ultimo = static_cast<int>(lista.size()) - 1;
    reconstruir(ultimo);
    mostrar(ultimo);
}

void TiposServico::novo()
{
    guardar();
    TipoServico tipo;
    tipo.nome = QStringLiteral("Novo serviço");
    acrescentar(tipo);
}

void TiposServico::duplicar()
{
    guardar();
    if (!valido(atual))
        return;
    TipoServico copia = lista[atual];
    copia.nome += QStringLiteral(" (cópia)");
    acrescentar(copia);
}

// The last type stays, without a word; the one shown goes with its unsaved
// edits, and closing without saving brings it back.
void TiposServico::excluir()
{
    if (!valido(atual) || lista.size() < 2)
        return;
    lista.erase(lista.begin() + atual);
    atual = -1;
    reconstruir(0);
    mostrar(0);
}

// Only the list changes: the file waits for "Salvar".
void TiposServico::restaurar()
{
    if (!host->perguntarSimNao(janela, QStringLiteral("Tipos de serviço"),
                               QStringLiteral("Trocar todos os tipos pelos padrões do Quarvel?")))
        return;
    lista = tiposPadrao();
    atual = -1;
    reconstruir(0);
    mostrar(0);
}

void TiposServico::salvar()
{
    guardar();
    QString erro;
    if (!gravarTiposServico(lista, &erro)) {
        estado->setText(erroHtml(erro));
        return;
    }
    // A damaged file kept aside is worth saying even when the save went well.
    estado->setText(erro.isEmpty() ? QStringLiteral("Salvo.") : QStringLiteral("Salvo. ") + erro.toHtmlEscaped());
}

} // namespace

void abrirTiposServico(QuarvelHost* host)
{
    QDialog* janela = novaJanela(host, "zelTiposDialog", QStringLiteral("Tipos de Serviço"), 880, 560);
    new TiposServico(host, janela);
    host->mostrarJanela(janela);
}

} // namespace Zelvar
