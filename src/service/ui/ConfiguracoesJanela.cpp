#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "service/IaCliente.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

constexpr char kNaoGravou[] = "Não foi possível gravar as configurações.";

// The window keeps no copy of the settings: "Salvar" and "Consultar
// QuarvelTokens" each read the stored settings afresh, change their own
// fields and write them back, so a balance cached meanwhile survives.
class ConfiguracoesJanela : public QDialog
{
public:
    ConfiguracoesJanela(QuarvelHost* host, const OutrasJanelas& outras);

private:
    QGroupBox* grupoDoOrcamento(const OutrasJanelas& outras);
    QGroupBox* grupoDosDocumentos(const ConfigZelvar& cfg);
    QGroupBox* grupoDoServidor(const ConfigZelvar& cfg);
    QPushButton* botaoQueAbre(const QString& texto, const QString& nome, const OutrasJanelas::Abridor& abrir);
    void salvar();
    void consultar(QPushButton* botao);
    // The failure beside "Consultar QuarvelTokens", its lines wrapped.
    void mostrarErro(const QString& texto);

    QuarvelHost* host;
    QSpinBox* validade = nullptr;
    QLineEdit* servidor = nullptr;
    QCheckBox* coletivo = nullptr;
    QLabel* creditos = nullptr;
};

ConfiguracoesJanela::ConfiguracoesJanela(QuarvelHost* host, const OutrasJanelas& outras)
    : QDialog(host->janelaPrincipal()), host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("zelConfigDialog"));
    setWindowTitle(QStringLiteral("Configurações — Quarvel Zelvar"));
    setMinimumWidth(620);

    const ConfigZelvar cfg = config();
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(grupoDoOrcamento(outras));
    coluna->addWidget(grupoDosDocumentos(cfg));
    coluna->addWidget(grupoDoServidor(cfg));

    auto* caixa = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QPushButton* salvar = caixa->button(QDialogButtonBox::Save);
    salvar->setText(QStringLiteral("Salvar"));
    salvar->setObjectName(QStringLiteral("zelCfgSalvar"));
    caixa->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    semAutoDefault(caixa);
    connect(caixa, &QDialogButtonBox::accepted, this, &ConfiguracoesJanela::salvar);
    connect(caixa, &QDialogButtonBox::rejected, this, &QDialog::reject);
    coluna->addWidget(caixa);
}

QPushButton* ConfiguracoesJanela::botaoQueAbre(const QString& texto, const QString& nome,
                                               const OutrasJanelas::Abridor& abrir)
{
    auto* botao = Zelvar::botao(texto, nome);
    // Its window lives in a library the shell wires in; until then the
    // button says so by staying disabled.
    botao->setEnabled(bool(abrir));
    if (abrir)
        connect(botao, &QPushButton::clicked, this, [host = host, abrir] { abrir(host); });
    return botao;
}

QGroupBox* ConfiguracoesJanela::grupoDoOrcamento(const OutrasJanelas& outras)
{
    auto* grupo = new QGroupBox(QStringLiteral("Orçamento e proposta"));
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(botaoQueAbre(QStringLiteral("Escritório e responsável técnico..."),
                                  QStringLiteral("zelCfgEscritorio"), outras.escritorio));
    linha->addWidget(
        botaoQueAbre(QStringLiteral("Tipos de serviço..."), QStringLiteral("zelCfgTipos"), outras.tiposServico));
    linha->addWidget(
        botaoQueAbre(QStringLiteral("Perfis de região..."), QStringLiteral("zelCfgPerfis"), outras.perfisRegiao));
    linha->addStretch();
    return grupo;
}

QGroupBox* ConfiguracoesJanela::grupoDosDocumentos(const ConfigZelvar& cfg)
{
    auto* grupo = new QGroupBox(QStringLiteral("Documentos"));
    auto* formulario = new QFormLayout(grupo);
    validade = new QSpinBox;
    validade->setObjectName(QStringLiteral("zelCfgValidade"));
    validade->setRange(1, 3650);
    validade->setSuffix(QStringLiteral(" dias"));
    validade->setValue(cfg.validadeMatriculaDias); // clamped to the range
    formulario->addRow(QStringLiteral("Validade da certidão de matrícula:"), validade);
    QLabel* pasta = nota(pastaBase());
    pasta->setTextFormat(Qt::PlainText); // a folder's name is never markup
    formulario->addRow(QStringLiteral("Pasta do banco local:"), pasta);
    return grupo;
}

QGroupBox* ConfiguracoesJanela::grupoDoServidor(const ConfigZelvar& cfg)
{
    auto* grupo = new QGroupBox(QStringLiteral("Servidor do Zelvar (leitura com IA e QuarvelTokens)"));
    auto* formulario = new QFormLayout(grupo);
    // The stored address, even when the environment overrides it.
    servidor = new QLineEdit(cfg.servidor);
    servidor->setObjectName(QStringLiteral("zelCfgServidor"));
    formulario->addRow(QStringLiteral("Endereço:"), servidor);
    const QString sobreposto = avisoDoServidorDoAmbiente();
    if (!sobreposto.isEmpty()) {
        QLabel* aviso = nota(sobreposto);
        aviso->setObjectName(QStringLiteral("zelCfgServidorAmbiente"));
        aviso->setTextFormat(Qt::PlainText); // an address is never markup
        formulario->addRow(QString(), aviso);
    }
    // Says exactly what goes: the note's office with each requirement, what
    // is personal masked (the preview shows it all before anything leaves).
    coletivo = new QCheckBox(QStringLiteral("Participar do banco coletivo de exigências (vão UF, comarca e CNS do "
                                            "cartório e tipo, texto e atendimento mascarados)"));
    coletivo->setObjectName(QStringLiteral("zelCfgColetivo"));
    coletivo->setChecked(cfg.bancoColetivo);
    formulario->addRow(coletivo);

    auto* linha = new QHBoxLayout;
    auto* consultar = botao(QStringLiteral("Consultar QuarvelTokens"), QStringLiteral("zelCfgCreditos"));
    connect(consultar, &QPushButton::clicked, this, [this, consultar] { this->consultar(consultar); });
    creditos = new QLabel(textoCreditos().toHtmlEscaped());
    creditos->setObjectName(QStringLiteral("zelCfgCreditosTexto"));
    creditos->setTextFormat(Qt::RichText);
    creditos->setWordWrap(true); // a refused address or the network's reason can be long
    linha->addWidget(consultar);
    linha->addWidget(creditos, 1);
    formulario->addRow(linha);
    formulario->addRow(nota(QStringLiteral(
        "Os documentos não ficam guardados no servidor. Só a leitura e a redação com IA gastam QuarvelTokens, pelo "
        "tamanho do que é lido: a franquia renova todo mês e o que sobra vale até o fim do mês seguinte. Leitura "
        "ilegível não desconta.")));
    return grupo;
}

void ConfiguracoesJanela::mostrarErro(const QString& texto)
{
    creditos->setText(erroHtml(texto));
    crescerParaOTexto(this);
}

// An address documents may not go to is not stored: it would be refused
// only later, when a document is sent. The window stays with what was typed.
void ConfiguracoesJanela::salvar()
{
    const Recusa recusa = recusaDoServidor(servidor->text());
    if (!recusa.vazia()) {
        host->avisar(this, QStringLiteral("Configurações"), recusa.motivo);
        servidor->setFocus(); // the window's only field a refusal names
        return;
    }
    QString mensagem;
    const bool gravou = alterarConfig(
        [this](ConfigZelvar& cfg) {
            cfg.validadeMatriculaDias = validade->value();
            cfg.servidor = servidor->text().trimmed();
            cfg.bancoColetivo = coletivo->isChecked();
            return true;
        },
        &mensagem);
    if (!gravou && mensagem.isEmpty())
        mensagem = QString::fromUtf8(kNaoGravou);
    // A damaged file set aside is said even when the new one is in place.
    if (!mensagem.isEmpty())
        host->avisar(this, QStringLiteral("Configurações"), mensagem);
    // Not stored: the window stays open with what the engineer typed.
    if (gravou)
        accept();
}

void ConfiguracoesJanela::consultar(QPushButton* botao)
{
    const Recusa recusa = recusaDoServidor(servidor->text());
    if (!recusa.vazia()) {
        mostrarErro(recusa.motivo);
        servidor->setFocus();
        return;
    }
    QString mensagem;
    const QString endereco = servidor->text().trimmed();
    if (!alterarConfig(
            [&endereco](ConfigZelvar& cfg) {
                cfg.servidor = endereco;
                return true;
            },
            &mensagem)) {
        // The query would go to the old address: nothing is sent.
        mostrarErro(mensagem.isEmpty() ? QString::fromUtf8(kNaoGravou) : mensagem);
        return;
    }
    if (!mensagem.isEmpty())
        host->avisar(this, QStringLiteral("Configurações"), mensagem);
    creditos->setText(QStringLiteral("Consultando..."));
    pedirAoServidor(
        host, Acao::Creditos, QString(), QJsonObject(), QStringList(), this,
        ocupadoAteAResposta(botao, [janela = QPointer<ConfiguracoesJanela>(this)](const Resposta& resposta) {
            if (!janela)
                return;
            // The client has cached any balance the answer carried.
            if (resposta.ok || resposta.temCreditos)
                janela->creditos->setText(textoCreditos().toHtmlEscaped());
            else
                janela->mostrarErro(resposta.erro);
        }));
}

} // namespace

void abrirConfiguracoes(QuarvelHost* host)
{
    if (!host)
        return;
    auto* janela = new ConfiguracoesJanela(host, outrasJanelas());
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
