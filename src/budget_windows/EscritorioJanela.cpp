/*
 * Edits the office profile that proposals are printed from: office data, responsible professional,
 * logo, colour and proposal options. The constructor fills the fields from the stored profile and
 * then takes a snapshot of the form, against which later states are compared to tell whether
 * something is unsaved. Logo and colour live in members, because their widgets only preview them.
 * Saving runs in a fixed order: check the typed values, copy the logo, write the profile, bring
 * the form in line with what was written, renew the snapshot. The proposal counter gets special
 * care, since it can advance in the store while the window is open.
 */
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"

namespace Zelvar {

namespace {

QCheckBox* opcao(const QString& texto, const char* nomeObjeto, bool marcada)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(QString::fromLatin1(nomeObjeto));
    c->setChecked(marcada);
    return c;
}

// The office profile printed on every proposal. Nothing is written before
// "Salvar", and then only once the typed values pass their checks; the logo
// is copied into the data folder only then. Closing with changes not saved
// asks first.
class EscritorioJanela : public QObject
{
public:
    EscritorioJanela(QuarvelHost* host, JanelaDoModulo* janela);

private:
    QGroupBox* montarEscritorio();
    QGroupBox* montarResponsavel();
    QGroupBox* montarProposta();
    void mostrarLogo();
    void pintarCor();
    void mostrarExemplo();
    void escolherLogo();
    void escolherCor();
    Escritorio doFormulario() const;
    // The form as it stands, the logo and the counter shown included.
    QJsonObject comoEsta() const;
    bool temAlteracoes() const;
    bool podeDeixar();
    bool salvar();

    QuarvelHost* host;
    QDialog* janela;
    // The profile as read at opening, used to fill the form. It stays as it was after a save;
    // logoGuardado, numeroLido and mostrado carry the newer state. It must be declared before the
    // members below that are initialised from it.
    const Escritorio guardado = escritorio();
    QString logoGuardado = guardado.logo; // the logo of the stored profile
    QString logo = guardado.logo;         // the one chosen here, copied on "Salvar"
    // The colour as text. The button shows it only through its style sheet, so doFormulario reads
    // it from here.
    QString cor = guardado.cor;
    // The counter as this window last read it: unless "Próximo número:" was
    // changed here, "Salvar" keeps the stored counter, which a proposal
    // exported meanwhile may have advanced.
    int numeroLido = guardado.proximoNumero;
    QJsonObject mostrado; // comoEsta() when opened or last saved

    QLineEdit *empresa, *documento, *cidade, *endereco, *telefone, *email, *site;
    QLineEdit *responsavel, *titulo, *crea, *credenciamento, *prefixo;
    QLabel* previa = nullptr;
    QPushButton* botaoCor = nullptr;
    QSpinBox* proximo = nullptr;
    QLabel* exemplo = nullptr;
    QCheckBox *divisas, *extenso, *aceite, *rodape;
    QLabel* estado = nullptr;
};

EscritorioJanela::EscritorioJanela(QuarvelHost* host, JanelaDoModulo* janela)
    : QObject(janela), host(host), janela(janela)
{
    auto* coluna = new QVBoxLayout(janela);
    // These three calls create the widgets that the connections and the first previews below use,
    // so they come first.
    coluna->addWidget(montarEscritorio());
    coluna->addWidget(montarResponsavel());
    coluna->addWidget(montarProposta());
    coluna->addStretch();

    auto* rodapeJanela = new QHBoxLayout;
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelEscEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);
    auto* salvarBotao = botao(QStringLiteral("Salvar"), QStringLiteral("zelEscSalvar"));
    auto* fechar = botao(QStringLiteral("Fechar"));
    rodapeJanela->addWidget(estado, 1);
    rodapeJanela->addWidget(salvarBotao);
    rodapeJanela->addWidget(fechar);
    coluna->addLayout(rodapeJanela);

    // Connected after the fields were filled, so filling them does not call mostrarExemplo before
    // its label exists; the first example is drawn explicitly below.
    connect(prefixo, &QLineEdit::textChanged, this, [this] { mostrarExemplo(); });
    connect(proximo, &QSpinBox::valueChanged, this, [this] { mostrarExemplo(); });
    connect(salvarBotao, &QPushButton::clicked, this, [this] { salvar(); });
    connect(fechar, &QPushButton::clicked, janela, &QDialog::close);

    mostrarLogo();
    pintarCor();
    mostrarExemplo();
    // Taken from the filled form and not from the stored profile, so that trimming and
    // upper-casing count on both sides. A stored "abc" in the accreditation field reads as "ABC"
    // here and again on closing, and no change is seen.
    mostrado = comoEsta();
    janela->podeDeixar = [this] { return podeDeixar(); };
}

QGroupBox* EscritorioJanela::montarEscritorio()
{
    auto* grupo = new QGroupBox(QStringLiteral("Escritório"));
    auto* grade = new QGridLayout(grupo);
    empresa = campo("zelEscEmpresa");
    documento = campo("zelEscDocumento", QStringLiteral("CNPJ ou CPF"));
    cidade = campo("zelEscCidade", QStringLiteral("Cidade/UF"));
    endereco = campo("zelEscEndereco");
    telefone = campo("zelEscTelefone");
    email = campo("zelEscEmail");
    site = campo("zelEscSite");
    empresa->setText(guardado.empresa);
    documento->setText(guardado.documento);
    cidade->setText(guardado.cidadeUf);
    endereco->setText(guardado.endereco);
    telefone->setText(guardado.telefone);
    email->setText(guardado.email);
    site->setText(guardado.site);
    grade->addWidget(rotulo("Nome:"), 0, 0);
    grade->addWidget(empresa, 0, 1, 1, 3);
    grade->addWidget(rotulo("Documento:"), 1, 0);
    grade->addWidget(documento, 1, 1);
    grade->addWidget(rotulo("Cidade/UF:"), 1, 2);
    grade->addWidget(cidade, 1, 3);
    grade->addWidget(rotulo("Endereço:"), 2, 0);
    grade->addWidget(endereco, 2, 1, 1, 3);
    grade->addWidget(rotulo("Telefone:"), 3, 0);
    grade->addWidget(telefone, 3, 1);
    grade->addWidget(rotulo("E-mail:"), 3, 2);
    grade->addWidget(email, 3, 3);
    grade->addWidget(rotulo("Site:"), 4, 0);
    grade->addWidget(site, 4, 1, 1, 3);

    auto* linhaLogo = new QHBoxLayout;
    previa = new QLabel;
    previa->setObjectName(QStringLiteral("zelEscLogo"));
    previa->setFixedHeight(48);
    previa->setMinimumWidth(120);
    auto* escolher = botao(QStringLiteral("Logotipo..."), QStringLiteral("zelEscLogoEscolher"));
    auto* semLogo = botao(QStringLiteral("Sem logotipo"));
    botaoCor = botao(QStringLiteral("Cor..."), QStringLiteral("zelEscCor"));
    linhaLogo->addWidget(previa);
    linhaLogo->addWidget(escolher);
    linhaLogo->addWidget(semLogo);
    linhaLogo->addStretch();
    linhaLogo->addWidget(botaoCor);
    grade->addLayout(linhaLogo, 5, 0, 1, 4);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    connect(escolher, &QPushButton::clicked, this, [this] { escolherLogo(); });
    // Clears only the choice made in this window; the stored profile keeps its logo until "Salvar"
    // writes the empty path.
    connect(semLogo, &QPushButton::clicked, this, [this] {
        logo.clear();
        mostrarLogo();
    });
    connect(botaoCor, &QPushButton::clicked, this, [this] { escolherCor(); });
    return grupo;
}

QGroupBox* EscritorioJanela::montarResponsavel()
{
    auto* grupo = new QGroupBox(QStringLiteral("Responsável técnico"));
    auto* grade = new QGridLayout(grupo);
    responsavel = campo("zelEscResponsavel");
    titulo = campo("zelEscTitulo", QStringLiteral("Engenheiro Agrimensor, Florestal..."));
    crea = campo("zelEscCrea");
    credenciamento = campo("zelEscCredenciamento");
    responsavel->setText(guardado.responsavel);
    titulo->setText(guardado.titulo);
    crea->setText(guardado.crea);
    credenciamento->setText(guardado.credenciamento);
    grade->addWidget(rotulo("Nome:"), 0, 0);
    grade->addWidget(responsavel, 0, 1);
    grade->addWidget(rotulo("Título:"), 0, 2);
    grade->addWidget(titulo, 0, 3);
    grade->addWidget(rotulo("CREA:"), 1, 0);
    grade->addWidget(crea, 1, 1);
    grade->addWidget(rotulo("Credenciamento INCRA:"), 1, 2);
    grade->addWidget(credenciamento, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    return grupo;
}

QGroupBox* EscritorioJanela::montarProposta()
{
    auto* grupo = new QGroupBox(QStringLiteral("Proposta"));
    auto* grade = new QGridLayout(grupo);
    prefixo = campo("zelEscPrefixo");
    prefixo->setMaximumWidth(100);
    prefixo->setText(guardado.prefixo);
    // Starts from the same number as numeroLido, so that a box left alone compares equal to it in
    // doFormulario.
    proximo = inteiroBox(1, 99999, guardado.proximoNumero, "zelEscProximo");
    exemplo = new QLabel;
    exemplo->setObjectName(QStringLiteral("zelEscExemplo"));
    divisas = opcao(QStringLiteral("Características das divisas"), "zelEscDivisas", guardado.mostrarDivisas);
    extenso = opcao(QStringLiteral("Valor por extenso"), "zelEscExtenso", guardado.valorExtenso);
    aceite = opcao(QStringLiteral("Campo de aceite"), "zelEscAceite", guardado.mostrarAceite);
    rodape =
        opcao(QStringLiteral("Rodapé \"Orçamento elaborado com Quarvel\""), "zelEscRodape", guardado.rodapeQuarvel);
    grade->addWidget(rotulo("Prefixo:"), 0, 0);
    grade->addWidget(prefixo, 0, 1);
    grade->addWidget(rotulo("Próximo número:"), 0, 2);
    grade->addWidget(proximo, 0, 3);
    grade->addWidget(exemplo, 0, 4);
    grade->addWidget(divisas, 1, 0, 1, 2);
    grade->addWidget(extenso, 1, 2, 1, 3);
    grade->addWidget(aceite, 2, 0, 1, 2);
    grade->addWidget(rodape, 2, 2, 1, 3);
    grade->setColumnStretch(4, 1);
    return grupo;
}

void EscritorioJanela::mostrarLogo()
{
    // An empty path and a file that cannot be read as an image both give a null pixmap and the
    // same text. Only the preview changes: the path in logo stays.
    const QPixmap imagem(logo);
    if (imagem.isNull()) {
        previa->setPixmap(QPixmap());
        previa->setText(QStringLiteral("(sem logotipo)"));
        return;
    }
    // The width follows the height, so proportions are kept: an image of 200 by 100 is shown as 88
    // by 44, inside the label's fixed 48.
    previa->setPixmap(imagem.scaledToHeight(44, Qt::SmoothTransformation));
}

void EscritorioJanela::pintarCor()
{
    botaoCor->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }").arg(cor));
}

// Shows the number a proposal would get with the prefix and counter typed now, before anything is
// saved. The model profile carries nothing but the prefix; the year is the current one.
void EscritorioJanela::mostrarExemplo()
{
    Escritorio modelo;
    modelo.prefixo = prefixo->text();
    exemplo->setText(QStringLiteral("ex.: ") + numeroProposta(modelo, QDate::currentDate().year(), proximo->value()));
}

void EscritorioJanela::escolherLogo()
{
    const QString caminho = host->escolherArquivoParaAbrir(janela, QStringLiteral("Logotipo"),
                                                           QStringLiteral("Imagem (*.png *.jpg *.jpeg *.bmp)"));
    // An empty path means no file was chosen, and the logo stays as it was.
    if (caminho.isEmpty())
        return;
    // Only the path is kept for now; salvar makes the copy, so closing without saving leaves no
    // file behind.
    logo = caminho;
    mostrarLogo();
}

// Run through the host, as every modal dialog of the module is, so that the
// host decides how it is shown.
void EscritorioJanela::escolherCor()
{
    // Opens on the present colour, and any result but Accepted leaves that colour untouched.
    QColorDialog dialogo(QColor(cor), janela);
    dialogo.setWindowTitle(QStringLiteral("Cor da proposta"));
    if (host->executarDialogo(&dialogo) != QDialog::Accepted)
        return;
    const QColor escolhida = dialogo.currentColor();
    if (!escolhida.isValid())
        return;
    cor = escolhida.name(); // "#rrggbb", lower case
    pintarCor();
}

// Every member but the logo from the form; the counter as the stored
// profile holds it now unless it was changed here.
Escritorio EscritorioJanela::doFormulario() const
{
    // The logo is left unset because the two callers need different ones: comoEsta puts in the
    // path chosen here, salvar the path of the copy.
    Escritorio e;
    e.empresa = empresa->text().trimmed();
    e.documento = documento->text().trimmed();
    e.cidadeUf = cidade->text().trimmed();
    e.endereco = endereco->text().trimmed();
    e.telefone = telefone->text().trimmed();
    e.email = email->text().trimmed();
    e.site = site->text().trimmed();
    e.cor = cor;
    e.responsavel = responsavel->text().trimmed();
    e.titulo = titulo->text().trimmed();
    e.crea = crea->text().trimmed();
    e.credenciamento = credenciamento->text().trimmed().toUpper();
    e.prefixo = prefixo->text().trimmed();
    // Say the window read 12 and an export has since moved the stored counter to 13. A box still
    // at 12 gives 13, so the number already used is not handed out again; a box changed to 20
    // gives 20.
    e.proximoNumero = proximo->value() == numeroLido ? escritorio().proximoNumero : proximo->value();
    e.mostrarDivisas = divisas->isChecked();
    e.valorExtenso = extenso->isChecked();
    e.mostrarAceite = aceite->isChecked();
    e.rodapeQuarvel = rodape->isChecked();
    return e;
}

QJsonObject EscritorioJanela::comoEsta() const
{
    Escritorio e = doFormulario();
    e.logo = logo;
    // Takes the number shown in place of doFormulario's, which follows the store. Otherwise an
    // export made meanwhile would turn 12 into 13 here, and an untouched form would seem changed.
    e.proximoNumero = proximo->value();
    return e.paraJson();
}

bool EscritorioJanela::temAlteracoes() const
{
    // Compares values and not keystrokes, so a text typed and then put back counts as no change.
    return comoEsta() != mostrado;
}

// Without changes the answer is true and no question is asked. Otherwise the question gets salvar
// as its way to save, which returns false when the values are refused or the write fails.
bool EscritorioJanela::podeDeixar()
{
    return !temAlteracoes()
           || podeDeixarAlteracoes(host, janela, QStringLiteral("perfil do escritório"), [this] { return salvar(); });
}

// True once the profile is written, even when something is still missing
// for a proposal or the logo stayed as it was.
bool EscritorioJanela::salvar()
{
    Escritorio e = doFormulario();
    // Checked before the logo is copied, so a refused form neither copies a file nor touches the
    // stored profile.
    const Recusa recusa = recusaDoEscritorio(e);
    if (!recusa.vazia()) {
        // The list pairs the field names a refusal can carry with the widgets that hold them.
        mostrarRecusa(estado, recusa,
                      {{QStringLiteral("empresa"), empresa},
                       {QStringLiteral("documento"), documento},
                       {QStringLiteral("cidadeUf"), cidade},
                       {QStringLiteral("telefone"), telefone},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("crea"), crea},
                       {QStringLiteral("credenciamento"), credenciamento}});
        return false;
    }
    // A logo that could not be copied leaves the stored one in place.
    QString falhaLogo;
    // No logo chosen means an empty path and no copy. Any other path goes through copiarLogo, even
    // one unchanged since the last save.
    e.logo = logo.isEmpty() ? QString() : copiarLogo(logo, &falhaLogo);
    // An empty result counts as a failure only when a logo was chosen; after "Sem logotipo" it is
    // the wanted value and must not bring the old logo back.
    if (!logo.isEmpty() && e.logo.isEmpty()) {
        e.logo = logoGuardado;
        // The message doubles as the failure flag in the status text below, so it must not stay
        // empty when the copy failed.
        if (falhaLogo.isEmpty())
            falhaLogo = QStringLiteral("A imagem não pôde ser copiada.");
    }
    QString erro;
    // The call can succeed and still leave a message in erro, so the result decides about failure
    // and the message is shown with the status later.
    if (!gravarEscritorio(e, &erro)) {
        estado->setText(erroHtml(erro));
        return false;
    }
    // From here on the window works with the stored path. After a failed copy that is the earlier
    // logo, so the image that could not be copied is dropped from the preview too.
    logo = logoGuardado = e.logo;
    mostrarLogo();
    // The written counter may be newer than the one shown. With 12 in the box and 13 written, both
    // become 13, so the next save with an untouched box follows the store again.
    numeroLido = e.proximoNumero;
    proximo->setValue(e.proximoNumero);

    QString falta;
    // An incomplete profile is still saved; completo fills falta with what is missing, and the
    // condition is evaluated before the text that uses it.
    QStringList partes{e.completo(&falta) ? QStringLiteral("Salvo.") : QStringLiteral("Salvo. Falta: %1.").arg(falta)};
    if (!falhaLogo.isEmpty())
        partes << QStringLiteral("O logotipo não foi copiado: %1 %2")
                      .arg(falhaLogo, logoGuardado.isEmpty() ? QStringLiteral("A proposta fica sem logotipo.")
                                                             : QStringLiteral("Fica o logotipo anterior."));
    if (!erro.isEmpty())
        partes << erro;
    const QString texto = partes.join(QLatin1Char(' '));
    // One remark is enough to show the whole text in the error style, though the profile has been
    // written.
    const bool tudoCerto = falta.isEmpty() && falhaLogo.isEmpty() && erro.isEmpty();
    estado->setText(tudoCerto ? texto : erroHtml(texto));
    // Taken after the logo and the counter were brought in line with the store; an earlier
    // snapshot would differ from the form, and closing right after a save would ask about changes.
    mostrado = comoEsta();
    return true;
}

} // namespace

// The editor is a child of janela, which deletes it, so no pointer is kept. It is created before
// the window is shown, because its constructor fills the form and sets the check made on closing.
void abrirEscritorio(QuarvelHost* host)
{
    JanelaDoModulo* janela = novaJanela(host, "zelEscritorioDialog", QStringLiteral("Escritório e Proposta"), 640, 560);
    new EscritorioJanela(host, janela);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
