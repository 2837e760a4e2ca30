/*
 * Drives the settings window through its real widgets and checks what reaches the screen, the
 * config file, the host's notices and a simulated service. A typical test stores a config, opens
 * the window, edits fields and clicks, then reads the config back. Saving and the balance query
 * share the address field: both store the address, and both refuse it by the same rule. Answers
 * and window deletion arrive through the event loop, so tests wait for them before checking, and
 * use a QPointer where the dialog may delete itself.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "service/IaCliente.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using Roteiro = ServicoSimulado::Roteiro;

class ConfiguracoesJanela : public JanelaComServico
{
protected:
    void TearDown() override
    {
        // The registered openers outlive a test, and one test's openers capture its local
        // variables by reference. Clearing them here keeps a later window from calling into a dead
        // stack frame.
        definirOutrasJanelas({});
        JanelaComServico::TearDown();
    }

    // A failed ASSERT leaves this helper only: the test is marked as failed but goes on running
    // with the config unwritten.
    void guardar(const ConfigZelvar& cfg) { ASSERT_TRUE(gravarConfig(cfg)); }

    QSpinBox* validade() const { return filho<QSpinBox>("zelCfgValidade"); }
    QLineEdit* servidor() const { return filho<QLineEdit>("zelCfgServidor"); }
    QCheckBox* coletivo() const { return filho<QCheckBox>("zelCfgColetivo"); }
    QString creditos() const { return filho<QLabel>("zelCfgCreditosTexto")->text(); }
    void cancelar() { Gestos::clicarNoTexto<QPushButton>(janela(), "Cancelar"); }

    // Clicks "Consultar QuarvelTokens" and waits until the label shows the outcome.
    void consultarEEsperar()
    {
        clicar("zelCfgCreditos");
        // The click puts "Consultando..." in the label, so a different text means the outcome is
        // in. That holds for a balance and for an error alike.
        ASSERT_TRUE(esperarAte([&] { return creditos() != "Consultando..."; }));
    }
};

TEST_F(ConfiguracoesJanela, abreComTituloNomesTextosEOsValoresGuardados)
{
    ConfigZelvar cfg;
    cfg.validadeMatriculaDias = 45;
    cfg.servidor = "http://127.0.0.1:1/zelvar";
    cfg.bancoColetivo = true;
    cfg.creditosRestantes = 2500;
    guardar(cfg);
    abrirConfiguracoes(&host);
    QDialog* j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->objectName(), "zelConfigDialog");
    EXPECT_EQ(j->windowTitle(), "Configurações \u2014 Quarvel Zelvar");
    EXPECT_EQ(j->minimumWidth(), 620);
    EXPECT_GE(j->width(), 620);
    EXPECT_EQ(j->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));

    QStringList grupos;
    // Compared as an ordered list below, so the titles and their order of creation both count, and
    // an extra group would fail.
    for (QGroupBox* g : j->findChildren<QGroupBox*>())
        grupos << g->title();
    EXPECT_EQ(grupos, (QStringList{"Orçamento e proposta", "Documentos",
                                   "Servidor do Zelvar (leitura com IA e QuarvelTokens)"}));
    EXPECT_EQ(filho<QPushButton>("zelCfgEscritorio")->text(), "Escritório e responsável técnico...");
    EXPECT_EQ(filho<QPushButton>("zelCfgTipos")->text(), "Tipos de serviço...");
    EXPECT_EQ(filho<QPushButton>("zelCfgPerfis")->text(), "Perfis de região...");
    EXPECT_EQ(validade()->minimum(), 1);
    EXPECT_EQ(validade()->maximum(), 3650);
    EXPECT_EQ(validade()->suffix(), " dias");
    EXPECT_EQ(validade()->value(), 45);
    EXPECT_EQ(servidor()->text(), "http://127.0.0.1:1/zelvar");
    EXPECT_TRUE(coletivo()->isChecked());
    EXPECT_EQ(coletivo()->text(), "Participar do banco coletivo de exigências (vão UF, comarca e CNS do cartório e "
                                  "tipo, texto e atendimento mascarados)");
    EXPECT_EQ(filho<QPushButton>("zelCfgCreditos")->text(), "Consultar QuarvelTokens");
    EXPECT_EQ(creditos(), "QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)");
    EXPECT_EQ(filho<QPushButton>("zelCfgSalvar")->text(), "Salvar");
    EXPECT_NE(botaoComTexto("Cancelar"), nullptr);

    QStringList rotulos;
    for (QLabel* l : j->findChildren<QLabel*>())
        rotulos << l->text();
    // Each text has to equal a whole label, not a part of one; the order of the labels does not
    // matter here.
    for (const QString& texto :
         {QString("Validade da certidão de matrícula:"), QString("Pasta do banco local:"), pastaBase(),
          QString("Endereço:"),
          QString("Os documentos não ficam guardados no servidor. Só a leitura e a redação com IA gastam "
                  "QuarvelTokens, pelo tamanho do que é lido: a franquia renova todo mês e o que sobra vale até o "
                  "fim do mês seguinte. Leitura ilegível não desconta.")})
        EXPECT_TRUE(rotulos.contains(texto)) << texto.toStdString();
}

TEST_F(ConfiguracoesJanela, validadeForaDaFaixaApareceEFicaNoLimite)
{
    ConfigZelvar cfg;
    // 9999 lies above the spin box's 1 to 3650, so the field shows 3650. Saving then writes the
    // shown value, and the file ends up with 3650 although nobody touched the field.
    cfg.validadeMatriculaDias = 9999;
    guardar(cfg);
    abrirConfiguracoes(&host);
    EXPECT_EQ(validade()->value(), 3650);
    // The dialog deletes itself on closing; a QPointer turns null then, which is how the test sees
    // that saving closed the window.
    QPointer<QDialog> j = janela();
    clicar("zelCfgSalvar");
    EXPECT_EQ(config().validadeMatriculaDias, 3650);
    EXPECT_TRUE(esperarAte([&] { return j.isNull(); }));
}

TEST_F(ConfiguracoesJanela, salvarGravaOsTresCamposSemPerderOSaldoGuardadoDepois)
{
    abrirConfiguracoes(&host);
    validade()->setValue(90);
    servidor()->setText("  http://127.0.0.1:9/v1 \t");
    coletivo()->setChecked(true);
    // A balance cached by another window while this one was open survives.
    ConfigZelvar depois = config();
    // Written after the window read its own values. If saving wrote back the copy taken at
    // opening, 777 would be lost to the unset balance, -1.
    depois.creditosRestantes = 777;
    depois.creditosPlano = 1000;
    guardar(depois);

    clicar("zelCfgSalvar");
    const ConfigZelvar cfg = config();
    EXPECT_EQ(cfg.validadeMatriculaDias, 90);
    EXPECT_EQ(cfg.servidor, "http://127.0.0.1:9/v1");
    EXPECT_TRUE(cfg.bancoColetivo);
    EXPECT_EQ(cfg.creditosRestantes, 777);
    EXPECT_EQ(cfg.creditosPlano, 1000);
    EXPECT_TRUE(host.chamadasDe("avisar").isEmpty());
}

// What the settings keep is what a request can use: an address without
// https:// or http://, without a server or with a port that is none, and a
// plain address of another computer (documents go over plain HTTP only to
// this one) are refused where typed, by the client's own rule and in its
// words, with the field named; the window stays with what was typed, and
// the query is not sent there.
TEST_F(ConfiguracoesJanela, enderecoQueUmPedidoNaoUsaRecusadoNoCampo)
{
    // The refused addresses have to come before the accepted ones. The checks that no request was
    // sent and that config.json does not exist look at the whole test so far, so one accepted
    // address placed earlier would make every later refusal fail.
    const struct
    {
        const char* endereco;
        const char* motivo; // a piece of the refusal; empty: kept
    } casos[] = {
        {"http://servidor.exemplo/v1", "não usa https://"},
        {" HTTP://192.168.0.10:8080/zelvar ", "não usa https://"},
        {"10.0.0.5:8080/v1", "não começa com https://"},
        {"servico.exemplo.com.br/v1", "não começa com https://"},
        {"ftp://10.0.0.5/v1", "não começa com https://"},
        {"https:///v1", "não traz um nome de servidor válido"},
        {"https://servidor.exemplo.com.br:99999/v1", "não é um número de 1 a 65535"},
        {"   ", "informe o endereço do servidor"},
        {"http://localhost:9/v1", ""},
        {"http://127.0.0.1:9/v1", ""},
        {"http://[::1]:9/v1", ""},
        {"https://zelvar.exemplo.com.br/v1", ""},
        {"https://10.0.0.5:8443/v1", ""},
    };
    for (const auto& c : casos) {
        const QString digitado = QString::fromLatin1(c.endereco);
        // For an accepted address this comes to just "Endereço: ." and is not used; the refusal
        // branches are the ones that compare it.
        const QString recusa = QStringLiteral("Endereço: ") + recusaDoEndereco(digitado.trimmed()) + '.';
        const bool guardado = !*c.motivo;
        // Asks the client's rule directly first, so a disagreement between the table and the rule
        // stops the test here rather than showing up as a window failure.
        ASSERT_EQ(recusaDoEndereco(digitado.trimmed()).isEmpty(), guardado) << c.endereco;
        // The host keeps the notices of earlier passes. Remembering the count lets mid() below
        // pick out those of this address alone.
        const qsizetype avisosAntes = host.chamadasDe("avisar").size();
        abrirConfiguracoes(&host);
        QPointer<QDialog> j = janela();
        servidor()->setText(digitado);

        clicar("zelCfgCreditos");
        if (!guardado) {
            // Checked without waiting: the refusal has to be in the label as soon as the click
            // returns, with no request in between.
            EXPECT_EQ(creditos(), erroHtml(recusa)) << c.endereco;
            // Lets queued events run first, because an empty request list right after the click
            // could merely mean that the request had not gone out yet.
            ASSERT_TRUE(esperarOQueFoiPostado());
            EXPECT_TRUE(servico.pedidos().empty()) << c.endereco;
        } else {
            ASSERT_TRUE(esperarAte([&] { return creditos() != "Consultando..."; }));
        }

        clicar("zelCfgSalvar");
        ASSERT_TRUE(esperarOQueFoiPostado());
        // One comparison covers both outcomes: the stored address equals the trimmed input exactly
        // when the rule accepts it.
        EXPECT_EQ(config().servidor == digitado.trimmed(), guardado) << c.endereco;
        const auto avisos = host.chamadasDe("avisar").mid(avisosAntes);
        if (guardado) {
            EXPECT_TRUE(avisos.isEmpty()) << c.endereco;
            EXPECT_TRUE(esperarAte([&] { return j.isNull(); })) << c.endereco;
            continue;
        }
        ASSERT_EQ(avisos.size(), 1) << c.endereco;
        EXPECT_EQ(avisos[0].argumentos, (QStringList{"Configurações", recusa})) << c.endereco;
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.motivo))) << recusa.toStdString();
        ASSERT_FALSE(j.isNull()) << c.endereco;
        // Still the untrimmed input: a refusal must not tidy up what the user typed.
        EXPECT_EQ(servidor()->text(), digitado);
        // focusWidget() gives the child that would hold the focus inside the window, so this works
        // even when the window is not the active one.
        EXPECT_EQ(j->focusWidget(), servidor()) << c.endereco;
        EXPECT_FALSE(QFile::exists(pastaBase() + "/config.json")) << c.endereco;
        cancelar();
        // Waits for the refused window to be gone, so that the next pass finds the one it opens
        // and not this one.
        ASSERT_TRUE(esperarAte([&] { return j.isNull(); }));
    }
}

// A long reason wraps inside the window: the window keeps its width on the
// screen and the label is as tall as its lines.
TEST_F(ConfiguracoesJanela, mensagemLongaQuebraDentroDaJanela)
{
    abrirConfiguracoes(&host);
    const QString longa =
        QStringLiteral("instalação bloqueada pelo administrador do plano do escritório; ").repeated(6);
    servico.roteirizar(Roteiro::json(403, {{"ok", false}, {"erro", longa}}));
    consultarEEsperar();
    QDialog* j = janela();
    ASSERT_TRUE(esperarOQueFoiPostado());
    // Applies a pending layout at once; the sizes measured below could otherwise still be those
    // from before the long text arrived.
    j->layout()->activate();
    auto* rotulo = filho<QLabel>("zelCfgCreditosTexto");
    EXPECT_EQ(rotulo->text(), erroHtml(longa));
    EXPECT_LE(j->width(), j->screen()->availableGeometry().width());
    // Maps the label's right edge into window coordinates, which catches a label that is wide
    // enough for its text but runs out past the window.
    EXPECT_LE(rotulo->mapTo(j, QPoint(rotulo->width(), 0)).x(), j->width());
    // A height for the current width greater than one line of the font means the text really
    // wraps; the next check then makes sure those lines are not cut off.
    EXPECT_GT(rotulo->heightForWidth(rotulo->width()), rotulo->fontMetrics().height()) << "não quebrou a linha";
    EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));
}

TEST_F(ConfiguracoesJanela, cancelarNaoGrava)
{
    abrirConfiguracoes(&host);
    validade()->setValue(90);
    servidor()->setText("http://outro");
    QPointer<QDialog> j = janela();
    cancelar();
    EXPECT_TRUE(esperarAte([&] { return j.isNull(); }));
    // Back at the defaults: 30 days and the built-in address, with no file created, so cancelling
    // wrote nothing at all.
    EXPECT_EQ(config().validadeMatriculaDias, 30);
    EXPECT_EQ(config().servidor, QString::fromLatin1(kServidorPadrao));
    EXPECT_FALSE(QFile::exists(pastaBase() + "/config.json"));
}

// The query goes to the address typed, which it stores first (trimmed); the
// validity and the check box wait for "Salvar", so Cancelar keeps only the address.
TEST_F(ConfiguracoesJanela, consultarGuardaSoOEnderecoEMostraOSaldo)
{
    // The variable would take precedence over the field, and the query would reach the service
    // whatever was typed. Without it, an arriving request proves that the typed address was used.
    qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    servico.definirSaldo(460, 5000);
    abrirConfiguracoes(&host);
    EXPECT_EQ(creditos(), "QuarvelTokens: \u2014");
    validade()->setValue(90);
    coletivo()->setChecked(true);
    servidor()->setText("  " + servico.endereco() + "  ");
    consultarEEsperar();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos().front().acao(), "creditos");
    // The key must be present and hold an empty string; a missing key would not compare equal to
    // it.
    EXPECT_EQ(servico.pedidos().front().json["imovel"], QJsonValue(""));
    EXPECT_EQ(creditos(), "QuarvelTokens: 460 disponíveis (\u2248 2 áreas pequenas)");

    cancelar();
    const ConfigZelvar cfg = config();
    // The address is there without the padding typed around it, and the balance of 460 was stored
    // by the answer itself, although the window was cancelled.
    EXPECT_EQ(cfg.servidor, servico.endereco());
    EXPECT_EQ(cfg.validadeMatriculaDias, 30);
    EXPECT_FALSE(cfg.bancoColetivo);
    EXPECT_EQ(cfg.creditosRestantes, 460);
}

TEST_F(ConfiguracoesJanela, recusaComCreditosAtualizaORotuloESemCreditosMostraOErro)
{
    abrirConfiguracoes(&host);
    // A refusal that carries a balance counts as a balance: the label shows the 0 and the "erro"
    // text is not displayed.
    servico.roteirizar(
        Roteiro::json(402, {{"ok", false}, {"erro", "plano <vencido>"}, {"creditos", QJsonObject{{"restantes", 0}}}}));
    consultarEEsperar();
    EXPECT_EQ(creditos(), "QuarvelTokens: 0 disponíveis (\u2248 0 áreas pequenas)");

    // Without a balance the error text is what remains to show, escaped, so that "<bloqueada>"
    // appears as text and is not taken for a tag.
    servico.roteirizar(Roteiro::json(403, {{"ok", false}, {"erro", "instalação <bloqueada>"}}));
    consultarEEsperar();
    EXPECT_EQ(creditos(), erroHtml("instalação <bloqueada>"));
    EXPECT_EQ(config().creditosRestantes, 0); // the balance cached before stays
}

TEST_F(ConfiguracoesJanela, comAVariavelDeAmbienteOCampoMostraOEnderecoDoArquivo)
{
    ConfigZelvar cfg;
    cfg.servidor = "https://endereco.do.arquivo/v1";
    guardar(cfg);
    abrirConfiguracoes(&host); // QUARVEL_ZELVAR_SERVIDOR names the stand-in service
    // The field must show the stored address and not the one in use. Otherwise the save further
    // down would copy the environment's address into the file.
    EXPECT_EQ(servidor()->text(), "https://endereco.do.arquivo/v1");
    // Beside the field, the address in use and why.
    EXPECT_EQ(filho<QLabel>("zelCfgServidorAmbiente")->text(),
              "Em uso: " + servico.endereco()
                  + " (variável QUARVEL_ZELVAR_SERVIDOR); o endereço acima vale quando ela não estiver definida.");
    clicar("zelCfgSalvar");
    EXPECT_EQ(config().servidor, "https://endereco.do.arquivo/v1");

    // The query itself goes where the environment says.
    abrirConfiguracoes(&host);
    consultarEEsperar();
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

TEST_F(ConfiguracoesJanela, semAVariavelDeAmbienteNenhumAvisoAoLadoDoEndereco)
{
    const QByteArray antes = qgetenv("QUARVEL_ZELVAR_SERVIDOR");
    qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    abrirConfiguracoes(&host);
    const bool temAviso = janela()->findChild<QLabel*>("zelCfgServidorAmbiente") != nullptr;
    // Restored before the expectation, so that the tests that follow find the variable as it was
    // whatever the result here.
    qputenv("QUARVEL_ZELVAR_SERVIDOR", antes);
    EXPECT_FALSE(temAviso);
}

TEST_F(ConfiguracoesJanela, consultaPendenteAoFecharNaoGuardaNada)
{
    abrirConfiguracoes(&host);
    // The service takes the request but withholds its answer, which keeps the query pending for as
    // long as the test needs.
    servico.roteirizar(Roteiro::reter());
    clicar("zelCfgCreditos");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_EQ(creditos(), "Consultando...");
    QPointer<QDialog> j = janela();
    cancelar();
    ASSERT_TRUE(esperarAte([&] { return j.isNull(); }));
    // The query went with the window: its connection closed, so the balance
    // released now reaches no one.
    ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; })) << "a consulta ficou viva sem a janela";
    servico.liberarRetidos();
    EXPECT_EQ(servico.retidos(), 0);
    // -1 is the balance before any answer has been stored; the 0 of an exhausted plan is a
    // different value.
    EXPECT_EQ(config().creditosRestantes, -1);
}

// Where the settings cannot be written, nothing pretends they were: Salvar
// keeps the window open with what was typed and tells why; the query is not
// sent to an address that was not stored.
TEST_F(ConfiguracoesJanela, pastaSemEscritaSalvarAvisaEFicaAberta)
{
    // A regular file stands where a folder would be needed, so "arquivo/zelvar" cannot be created
    // and every write to the module's folder fails.
    escreverBytes(raiz.filePath("arquivo"), "não é uma pasta");
    PastaDoModulo impossivel(raiz.filePath("arquivo/zelvar").toUtf8());
    abrirConfiguracoes(&host);
    QPointer<QDialog> j = janela();
    validade()->setValue(120);
    servidor()->setText(" https://novo/v1 ");
    coletivo()->setChecked(true);
    clicar("zelCfgSalvar");

    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].argumentos.value(0), "Configurações");
    // Just not empty, since the reason for a failed write can vary; its exact wording is compared
    // with the query's message further down.
    EXPECT_FALSE(avisos[0].argumentos.value(1).isEmpty());
    // A closed dialog is deleted through the event loop. Running that loop first makes the next
    // check show that the window really stayed open.
    ASSERT_TRUE(esperarOQueFoiPostado());
    ASSERT_FALSE(j.isNull());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(validade()->value(), 120);
    EXPECT_EQ(servidor()->text(), " https://novo/v1 ");
    EXPECT_TRUE(coletivo()->isChecked());

    clicar("zelCfgCreditos");
    // Storing the address is the first step of a query, so the same failure appears here with the
    // same reason, this time in the label.
    EXPECT_EQ(creditos(), erroHtml(avisos[0].argumentos.value(1)));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(j)) << "a consulta não sai para um endereço que não foi guardado";
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(ConfiguracoesJanela, botoesDoOrcamentoSoComAbridorEAJanelaFicaAberta)
{
    abrirConfiguracoes(&host);
    for (const char* nome : {"zelCfgEscritorio", "zelCfgTipos", "zelCfgPerfis"})
        EXPECT_FALSE(filho<QPushButton>(nome)->isEnabled()) << nome;
    // Whether the buttons are enabled is compared between two windows, so this one is closed
    // before the openers are registered and the next one is opened.
    janela()->close();

    QStringList abertas;
    // The opener for "Tipos" is left empty on purpose: each button depends on its own opener, and
    // that one must stay disabled while the other two work.
    OutrasJanelas outras;
    outras.escritorio = [&](QuarvelHost* h) { abertas << QString("escritorio:%1").arg(h == &host); };
    outras.perfisRegiao = [&](QuarvelHost* h) { abertas << QString("perfis:%1").arg(h == &host); };
    definirOutrasJanelas(outras);
    abrirConfiguracoes(&host);
    EXPECT_TRUE(filho<QPushButton>("zelCfgEscritorio")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>("zelCfgTipos")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>("zelCfgPerfis")->isEnabled());
    clicar("zelCfgPerfis");
    clicar("zelCfgEscritorio");
    // The order is that of the clicks, and the 1 shows that each opener received this very host.
    EXPECT_EQ(abertas, (QStringList{"perfis:1", "escritorio:1"}));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(janela()->isVisible());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
