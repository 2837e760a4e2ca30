/*
 * Edits one return note at a time: a list on the left picks it, a form and three tabs show it.
 * guardadas holds the stored notes in the list's order, nota is the working copy, and carregada is
 * what the form showed right after loading. doFormulario() reads the widgets back over a copy of
 * nota, and comparing that with carregada is how unsaved edits are found. Picking another note,
 * starting a new one or closing passes through podeDeixar() first; trocarPara() then loads the
 * next note. The deadline follows the note's date until another is typed.
 */
#include "registry_windows/SigefCartorioJanelas.h"
#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/Documentos.h"
#include "registry_rules/Acompanhamento.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Notas.h"

namespace Zelvar {

namespace {

// A date box's first day stands for no date at all: the box shows "sem
// data" there, and reads it as an invalid date. A note's date is the note's
// own, never today's in its place.
const QDate kSemData(1900, 1, 1);

QDate dataDe(const QDateEdit* edit)
{
    return edit->date() == kSemData ? QDate() : edit->date();
}

// The reverse of dataDe(): an invalid date, or one on or before 01/01/1900, shows as no date. A
// stored 31/12/1899 would be read back as invalid.
void mostrarData(QDateEdit* edit, const QDate& data)
{
    edit->setDate(data.isValid() && data > kSemData ? data : kSemData);
}

// A box without a date is typed into as a box that shows one: the first
// digit starts from today's date, into the day, and the rest of the typing
// makes the date; its calendar opens on the current month, not on the day
// that stands for none. Nothing is put in the box until the engineer types
// or picks.
class DataVazia : public QObject
{
public:
    // Child of the box it serves, so it is destroyed with it. calendarWidget() gives a calendar
    // only when the pop-up is enabled, so the box must have that set beforehand.
    explicit DataVazia(QDateEdit* edit) : QObject(edit), edit(edit)
    {
        edit->installEventFilter(this);
        edit->calendarWidget()->installEventFilter(this);
    }

protected:
    // Returns false in every case, so the box or the calendar still handles the event after this.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (dataDe(edit).isValid())
            return false;
        const QDate hoje = QDate::currentDate();
        if (alvo == edit && evento->type() == QEvent::KeyPress) {
            const QString tecla = static_cast<QKeyEvent*>(evento)->text();
            if (tecla.size() == 1 && tecla.at(0).isDigit()) {
                // The date goes in first, since the special text has no day section to select. The
                // same key press then reaches the box and types over the selected day, while month
                // and year stay today's.
                edit->setDate(hoje);
                edit->setSelectedSection(QDateTimeEdit::DaySection);
            }
        } else if (alvo != edit && evento->type() == QEvent::Show) {
            // Only the box and its calendar carry this filter, so the other target is the
            // calendar. Turning the page selects no day, and the box stays without a date.
            static_cast<QCalendarWidget*>(alvo)->setCurrentPage(hoje.year(), hoje.month());
        }
        return false;
    }

private:
    QDateEdit* edit;
};

QDateEdit* dataEdit(const char* nome)
{
    auto* edit = new QDateEdit;
    edit->setObjectName(QLatin1String(nome));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // QDateEdit shows the special text only at its minimum date, so the minimum has to be the very
    // day that stands for none.
    edit->setMinimumDate(kSemData);
    edit->setSpecialValueText(QStringLiteral("sem data"));
    edit->setDate(kSemData);
    new DataVazia(edit);
    return edit;
}

} // namespace

DevolutivasJanela::DevolutivasJanela(QuarvelHost* hostDaJanela)
    : QDialog(hostDaJanela->janelaPrincipal()),
      host(hostDaJanela),
      pedidos(new PedidosPagos(this, hostDaJanela->janelaPrincipal()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelDevolutivasDialog"));
    setWindowTitle(QStringLiteral("Notas Devolutivas — Quarvel Zelvar"));
    setMinimumSize(1080, 700);

    auto* linha = new QHBoxLayout(this);
    auto* esquerda = new QWidget;
    esquerda->setMaximumWidth(280);
    montarLista(esquerda);
    linha->addWidget(esquerda, 0);

    auto* direita = new QVBoxLayout;
    direita->addWidget(montarFormulario());
    recorrentes = new QLabel;
    recorrentes->setObjectName(QStringLiteral("zelDevRecorrentes"));
    recorrentes->setTextFormat(Qt::RichText);
    recorrentes->setWordWrap(true);
    recorrentes->setStyleSheet(QStringLiteral("QLabel{background:#fff8dc;color:#3b3000;border:1px solid "
                                              "#e0c35a;border-radius:4px;padding:6px 9px;}"));
    recorrentes->hide();
    direita->addWidget(recorrentes);
    abas = new QTabWidget;
    abas->addTab(montarAbaTexto(), QStringLiteral("1 · Texto da nota"));
    abas->addTab(montarAbaExigencias(), QStringLiteral("2 · Exigências e providências"));
    abas->addTab(montarAbaResposta(), QStringLiteral("3 · Resposta ao cartório"));
    direita->addWidget(abas, 1);

    auto* rodape = new QHBoxLayout;
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelDevEstado"));
    estado->setWordWrap(true);
    estado->setTextFormat(Qt::RichText); // failures come as erroHtml; outside text is escaped
    rodape->addWidget(estado, 1);
    QPushButton* salvar = botao(QStringLiteral("Salvar"), "zelDevSalvar");
    QPushButton* fechar = botao(QStringLiteral("Fechar"));
    rodape->addWidget(salvar);
    rodape->addWidget(fechar);
    direita->addLayout(rodape);
    linha->addLayout(direita, 1);

    connect(salvar, &QPushButton::clicked, this, [this] { salvarNota(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    // Needs the widgets above, for it loads the first stored note into them. With none stored it
    // loads nothing, and a new note filled from the drawing is shown instead.
    recarregarLista();
    if (guardadas.empty()) {
        NotaDevolutiva nova;
        preencherDoDesenho(nova);
        trocarPara(nova);
    }
}

void DevolutivasJanela::montarLista(QWidget* coluna)
{
    auto* v = new QVBoxLayout(coluna);
    v->setContentsMargins(0, 0, 0, 0);
    lista = new QListWidget;
    lista->setObjectName(QStringLiteral("zelDevLista"));
    linhasQueQuebram(lista);
    v->addWidget(lista, 1);
    QPushButton* nova = botao(QStringLiteral("Nova nota"), "zelDevNova");
    QPushButton* apagarNota = botao(QStringLiteral("Apagar"));
    v->addWidget(nova);
    v->addWidget(apagarNota);
    connect(lista, &QListWidget::currentRowChanged, this, [this](int linha) { escolherNaLista(linha); });
    connect(nova, &QPushButton::clicked, this, [this] { novaNota(); });
    connect(apagarNota, &QPushButton::clicked, this, [this] { apagar(); });
}

QWidget* DevolutivasJanela::montarFormulario()
{
    cartorio = campo("zelDevCartorio");
    cns = campo("zelDevCns");
    comarca = campo("zelDevComarca");
    uf = campo("zelDevUf");
    uf->setMaxLength(2);
    prenotacao = campo("zelDevPrenotacao");
    imovel = campo("zelDevImovel");
    matricula = campo("zelDevMatricula");
    data = dataEdit("zelDevData");
    vencimento = dataEdit("zelDevVencimento");
    prazo = new QLabel;
    prazo->setObjectName(QStringLiteral("zelDevPrazo"));

    auto* formulario = new QWidget;
    auto* g = new QGridLayout(formulario);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Cartório:")), 0, 0);
    g->addWidget(cartorio, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("CNS:")), 0, 4);
    g->addWidget(cns, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Comarca:")), 1, 0);
    g->addWidget(comarca, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("UF:")), 1, 2);
    g->addWidget(uf, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Prenotação:")), 1, 4);
    g->addWidget(prenotacao, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Imóvel:")), 2, 0);
    g->addWidget(imovel, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Matrícula:")), 2, 4);
    g->addWidget(matricula, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("Data da nota:")), 3, 0);
    g->addWidget(data, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Prenotação vence em:")), 3, 2, 1, 2);
    g->addWidget(vencimento, 3, 4);
    g->addWidget(prazo, 3, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(5, 1);

    // A new note date may move the deadline, whose own signal then refreshes the days left.
    // Setting a box to the date it already shows emits nothing, which is why carregar() also calls
    // both steps itself.
    connect(data, &QDateEdit::dateChanged, this, [this] { seguirDataDaNota(); });
    connect(vencimento, &QDateEdit::dateChanged, this, [this] { atualizarPrazo(); });
    // The fields atualizarRecorrentes() takes from the form. editingFinished comes on Enter or on
    // leaving the field, so the notes are not searched at each letter.
    for (QLineEdit* escritorio : {cns, comarca, uf})
        connect(escritorio, &QLineEdit::editingFinished, this, [this] { atualizarRecorrentes(); });
    return formulario;
}

DevolutivasJanela::~DevolutivasJanela()
{
    // The line edits are destroyed by the base class after this window's own members are gone, and
    // one that has the focus may emit editingFinished on its way out. Cutting the connections here
    // keeps atualizarRecorrentes() from running on a half-destroyed window.
    for (QLineEdit* escritorio : {cns, comarca, uf})
        disconnect(escritorio, &QLineEdit::editingFinished, this, nullptr);
    pedidos->soltar();
}

QWidget* DevolutivasJanela::montarAbaTexto()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    texto = new QPlainTextEdit;
    texto->setObjectName(QStringLiteral("zelDevTexto"));
    texto->setPlaceholderText(QStringLiteral("Cole aqui o texto da nota devolutiva (ou leia o PDF com IA)."));
    v->addWidget(texto, 1);
    auto* botoes = new QHBoxLayout;
    QPushButton* separar = botao(QStringLiteral("Separar e classificar (sem IA)"), "zelDevSeparar");
    QPushButton* ler = botao(QStringLiteral("Ler a nota com IA (PDF ou texto)..."), "zelDevLerIa");
    botoes->addWidget(separar);
    botoes->addWidget(ler);
    botoes->addStretch();
    v->addLayout(botoes);
    connect(separar, &QPushButton::clicked, this, [this] { separarLocal(); });
    connect(ler, &QPushButton::clicked, this, [this, ler] { lerIa(ler); });
    return aba;
}

QWidget* DevolutivasJanela::montarAbaResposta()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    minuta = new QPlainTextEdit;
    minuta->setObjectName(QStringLiteral("zelDevMinutaTexto"));
    v->addWidget(minuta, 1);
    auto* botoes = new QHBoxLayout;
    QPushButton* gerar = botao(QStringLiteral("Gerar minuta da resposta"), "zelDevMinuta");
    QPushButton* word = botao(QStringLiteral("Salvar em Word..."), "zelDevWord");
    botoes->addWidget(gerar);
    botoes->addWidget(word);
    botoes->addStretch();
    v->addLayout(botoes);
    connect(gerar, &QPushButton::clicked, this, [this] { gerarMinuta(); });
    connect(word, &QPushButton::clicked, this, [this] { salvarWord(); });
    return aba;
}

// ------------------------------------------------------------ the note

void DevolutivasJanela::coletar()
{
    // Handlers that add or remove requirements call this first, because encherExig() rebuilds the
    // table from nota and would drop what was typed since.
    nota = doFormulario();
}

// Starts from a copy of nota, so the id and whatever else has no widget survive the round trip. It
// leaves nota itself alone, which lets temAlteracoes() ask without committing anything.
NotaDevolutiva DevolutivasJanela::doFormulario() const
{
    NotaDevolutiva n = nota;
    n.cartorio = cartorio->text().trimmed();
    n.comarca = comarca->text().trimmed();
    n.cns = cns->text().trimmed();
    n.prenotacao = prenotacao->text().trimmed();
    n.matricula = matricula->text().trimmed();
    n.imovel = imovel->text().trimmed();
    n.uf = uf->text().trimmed().toUpper();
    n.dataNota = dataDe(data);
    n.vencimento = dataDe(vencimento);
    n.texto = texto->toPlainText();
    n.minuta = minuta->toPlainText();
    exigenciasDoFormulario(n);
    return n;
}

bool DevolutivasJanela::temAlteracoes() const
{
    return doFormulario() != carregada;
}

// Asks first about a paid reading still on its way, then about unsaved edits; a refusal at either
// keeps the note. trocarDeNota only changes the wording of the first question. The second may end
// in salvarNota(), which can rebuild guardadas, so callers must not carry row numbers or
// references across this call.
bool DevolutivasJanela::podeDeixar(bool trocarDeNota)
{
    // A reading is kept by its content, even one that comes after the
    // window closed or the note changed, and costs nothing again.
    if (lendo
        && !podeDeixarPedidoACaminho(host, this, QStringLiteral("a leitura paga com IA"), true,
                                     trocarDeNota ? QStringLiteral("Trocar de nota agora")
                                                  : QStringLiteral("Fechar agora")))
        return false;
    return !temAlteracoes() || podeDeixarAlteracoes(host, this, oQueSePerde(), [this] { return salvarNota(); });
}

QString DevolutivasJanela::oQueSePerde() const
{
    // What is kept nowhere else is said before it goes.
    if (leituraSoNoFormulario)
        return QStringLiteral("Notas Devolutivas; a leitura paga com IA só fica guardada se a nota for salva (lida "
                              "de novo, será paga de novo)");
    return QStringLiteral("Notas Devolutivas");
}

// QDialog turns Escape and the closing of a visible window into reject(), so this one override
// guards both. When it refuses, the window stays visible and the close is ignored.
void DevolutivasJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

// The deadline goes in before the date: filling the date box can fire seguirDataDaNota(), which
// must find this note's deadline and suggestion, not those of the note shown before. If the date
// suggests 10/05 and 10/05 is stored, the deadline will follow later changes of date; a stored
// 12/05 will not.
void DevolutivasJanela::carregar(const NotaDevolutiva& outra)
{
    nota = outra;
    cartorio->setText(nota.cartorio);
    comarca->setText(nota.comarca);
    uf->setText(nota.uf);
    cns->setText(nota.cns);
    prenotacao->setText(nota.prenotacao);
    matricula->setText(nota.matricula);
    imovel->setText(nota.imovel);
    // A deadline the note's date gave follows the date; one typed stays.
    vencimentoDaData = vencimentoSugerido(nota.dataNota);
    mostrarData(vencimento, nota.vencimento);
    mostrarData(data, nota.dataNota);
    seguirDataDaNota(); // also when the date shown was already this one
    texto->setPlainText(nota.texto);
    minuta->setPlainText(nota.minuta);
    encherExig();
    atualizarPrazo();
    atualizarRecorrentes();
}

// The ids must be compared before carregar() overwrites nota. Reloading the same saved note leaves
// sessao and the two reading flags alone; a different one moves sessao on and clears them. Nothing
// is asked here, so podeDeixar() comes first wherever edits may be lost.
void DevolutivasJanela::trocarPara(const NotaDevolutiva& outra)
{
    // A saved note is the same note again when its id is the same; an
    // unsaved one is always another.
    if (outra.id.isEmpty() || outra.id != nota.id) {
        ++sessao;
        // The question about it was answered on the way out.
        lendo = false;
        leituraSoNoFormulario = false;
    }
    carregar(outra);
    // Compared as the form shows it: a stored note without dates or advice
    // shows today's and the local suggestion, which are no edit.
    carregada = doFormulario();
}

// An empty id belongs to a note not yet saved. Like an id no longer stored it gives -1, which
// marcarNaLista() takes as no selection.
int DevolutivasJanela::linhaDaNota(const QString& id) const
{
    for (size_t i = 0; !id.isEmpty() && i < guardadas.size(); ++i) {
        if (guardadas[i].id == id)
            return int(i);
    }
    return -1;
}

void DevolutivasJanela::marcarNaLista(int linha)
{
    // Only the mark moves: with its signals let through, the list would call escolherNaLista() and
    // load a note.
    const QSignalBlocker bloqueio(lista);
    if (linha < 0)
        lista->setCurrentRow(-1, QItemSelectionModel::Clear);
    else
        lista->setCurrentRow(linha);
}

// Row i of the list is guardadas[i], so both are rebuilt together. The note whose id is manter is
// chosen, or the first when manter is empty or not found: among A, B and C, asking for C loads row
// 2, asking for nothing loads row 0. The form is replaced without a question.
void DevolutivasJanela::recarregarLista(const QString& manter)
{
    guardadas = notas();
    int escolhida = 0;
    {
        const QSignalBlocker bloqueio(lista);
        lista->clear();
        for (size_t i = 0; i < guardadas.size(); ++i) {
            const NotaDevolutiva& n = guardadas[i];
            auto* item = new QListWidgetItem(rotuloDaNota(n));
            item->setForeground(corTexto(corDaNota(n)));
            lista->addItem(item);
            if (!manter.isEmpty() && n.id == manter)
                escolhida = int(i);
        }
        if (!guardadas.empty())
            lista->setCurrentRow(escolhida);
    }
    if (!guardadas.empty())
        trocarPara(guardadas[size_t(escolhida)]);
}

void DevolutivasJanela::escolherNaLista(int linha)
{
    if (linha < 0 || linha >= int(guardadas.size()))
        return;
    // Taken before the question because a save can shift the rows. If a new note is saved to the
    // top, the one picked in row 2 is then in row 3, and its id still finds it.
    const QString escolhida = guardadas[size_t(linha)].id;
    if (!podeDeixar(true)) {
        // The list has already moved, so the mark goes back to the note still in the form, or to
        // none if that one was never saved.
        marcarNaLista(linhaDaNota(nota.id));
        return;
    }
    // A save on the way rebuilt the list, newest first: the chosen note is
    // found again by its id.
    const int agora = linhaDaNota(escolhida);
    marcarNaLista(agora);
    if (agora >= 0)
        trocarPara(guardadas[size_t(agora)]);
}

// Moves the deadline only while it is empty or still the last one suggested. With 10/05 suggested
// and shown, a date that suggests 17/05 puts 17/05 in the box; had 12/05 been typed, it would
// stay.
void DevolutivasJanela::seguirDataDaNota()
{
    const QDate atual = dataDe(vencimento);
    if (atual.isValid() && atual != vencimentoDaData)
        return;
    vencimentoDaData = vencimentoSugerido(dataDe(data));
    mostrarData(vencimento, vencimentoDaData);
}

void DevolutivasJanela::atualizarPrazo()
{
    // Counted from the note, never from today in place of its date.
    const PrazoDaNota p = dataDe(vencimento).isValid()
                              ? prazoDaPrenotacao(QDate::currentDate(), dataDe(vencimento))
                              : PrazoDaNota{QStringLiteral("informe a data da nota"), Cor::Amarelo};
    prazo->setText(QStringLiteral("<span style='color:%1'>%2</span>").arg(corTexto(p.cor).name(), p.texto));
}

void DevolutivasJanela::atualizarRecorrentes()
{
    // A copy, so that an office still being typed is looked up without entering nota.
    NotaDevolutiva copia = nota;
    copia.cns = cns->text().trimmed();
    copia.comarca = comarca->text().trimmed();
    copia.uf = uf->text().trimmed().toUpper();
    const QString resumo = resumoRecorrentes(guardadas, copia, 4);
    recorrentes->setVisible(!resumo.isEmpty());
    recorrentes->setText(QStringLiteral("<b>Este cartório já pediu antes</b> — %1. <span style='color:#7a6a20'>"
                                        "Conferir antes do próximo protocolo.</span>")
                             .arg(resumo.toHtmlEscaped()));
}

// Fills the imóvel, matrícula, CNS and comarca and leaves the other fields as they came. A key
// missing from the block gives an empty text.
void DevolutivasJanela::preencherDoDesenho(NotaDevolutiva& nova)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        return;
    const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
    nova.imovel = bloco.value(QLatin1String("imovel")).toString();
    nova.matricula = bloco.value(QLatin1String("matricula")).toString();
    nova.cns = bloco.value(QLatin1String("cns")).toString();
    // The comarca alone, as the notes of the office are queried by it.
    nova.comarca = comarcaDoBloco(bloco);
}

void DevolutivasJanela::novaNota()
{
    if (!podeDeixar(true))
        return;
    // Made after the question, whose answer may save and reload the form. What the drawing fills
    // in becomes part of carregada through trocarPara(), so an untouched new note can be left
    // without being asked about.
    NotaDevolutiva nova;
    preencherDoDesenho(nova);
    trocarPara(nova);
    lista->clearSelection();
    marcarNaLista(-1);
    estado->setText(QStringLiteral("Nova nota — cole o texto ou leia o PDF."));
}

// The reason in the status line and the cursor where the value was typed;
// everything typed stays.
void DevolutivasJanela::mostrarRecusa(const Recusa& recusa)
{
    estado->setText(erroHtml(recusa.motivo));
    if (recusa.campo == QLatin1String("exigencias")) {
        if (recusa.linha < 0) { // none: where the text is split or read
            abas->setCurrentIndex(0);
            texto->setFocus();
            return;
        }
        abas->setCurrentIndex(1);
        exig->setCurrentCell(recusa.linha, 0); // the requirement's own text
        exig->setFocus();
        return;
    }
    // The keys must match the names Recusa carries in campo. A name without an entry still has its
    // reason shown, but the focus does not move.
    const std::map<QString, QWidget*> campos = {{QStringLiteral("cartorio"), cartorio},
                                                {QStringLiteral("cns"), cns},
                                                {QStringLiteral("uf"), uf},
                                                {QStringLiteral("prenotacao"), prenotacao},
                                                {QStringLiteral("matricula"), matricula},
                                                {QStringLiteral("dataNota"), data}};
    if (const auto achado = campos.find(recusa.campo); achado != campos.end())
        achado->second->setFocus();
}

void DevolutivasJanela::apagar()
{
    if (nota.id.isEmpty())
        return;
    if (!host->perguntarSimNao(this, QStringLiteral("Apagar nota"), QStringLiteral("Apagar esta nota devolutiva?")))
        return;
    apagarNota(nota.id);
    // With no id to keep, the first remaining note, if there is one, goes into the form.
    recarregarLista();
}

// ------------------------------------------------------------ the opener

void abrirNotasDevolutivas(QuarvelHost* host)
{
    // The constructor has already loaded a stored note or a new one, so the window comes up
    // filled.
    auto* janela = new DevolutivasJanela(host);
    aprontarJanela(janela, {1300, 780});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
