/*
 * Drives the office profile dialog through its named widgets and checks each result twice: on
 * screen, and in the profile and files on disk. A test stores a profile first, or leaves none,
 * then opens the window, edits or clicks, and saves or leaves. The profile has to be stored before
 * the window opens, because the fields are filled from it. The host's hooks answer the file
 * picker, the colour dialog and the question about unsaved changes, so a hook must be set before
 * the click that needs it.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Keeps the open window in one pointer that the other helpers search by object name. They all
// dereference it, so abrir() has to succeed first; imagem() is the exception and works without a
// window.
class JanelaDoEscritorio : public JanelaDoOrcamento
{
protected:
    // Returns the window as well as storing it, so that a test can stop with ASSERT_NE when
    // nothing opened. Calling it again points the helpers at the newly opened window.
    QDialog* abrir()
    {
        abrirEscritorio(&host);
        janela = janelaAberta(QStringLiteral("zelEscritorioDialog"));
        return janela;
    }
    // Null when no line edit has that object name.
    QLineEdit* campo(const char* nome) { return janela->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    QSpinBox* proximo() { return janela->findChild<QSpinBox*>("zelEscProximo"); }
    // The text is read straight from the lookup result, so the label must exist under exactly this
    // name; the same holds for estado().
    QString exemplo() { return janela->findChild<QLabel*>("zelEscExemplo")->text(); }
    QString estado() { return janela->findChild<QLabel*>("zelEscEstado")->text(); }
    // Returns the label and not its text, because it shows either the words "(sem logotipo)" or a
    // picture, and tests look at both.
    QLabel* previa() { return janela->findChild<QLabel*>("zelEscLogo"); }
    void clicarEm(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, nome); }
    void salvar() { clicarEm("zelEscSalvar"); }
    // A small image outside the data folder, as the engineer would pick it.
    QString imagem(const QString& nome, const QColor& cor = Qt::darkGreen)
    {
        // QImage::save picks the format from the extension in nome, so the name decides what kind
        // of file is written. The size, 60 by 30, matters to the preview height checked further
        // down.
        QImage figura(60, 30, QImage::Format_RGB32);
        figura.fill(cor);
        const QString caminho = raiz.filePath(nome);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning QString does not allow.
        EXPECT_TRUE(figura.save(caminho));
        return caminho;
    }

    // Not owned here. After the window is closed and deleted the pointer is stale until the next
    // abrir().
    QDialog* janela = nullptr;
};

TEST_F(JanelaDoEscritorio, camposMostramOPerfilGuardado)
{
    // The logo, the colour and two of the four options are left unset on purpose: the checks at
    // the end expect their defaults, no logo, #1F4E3D and both boxes ticked.
    Escritorio e;
    e.empresa = "Agrimensura Serra";
    e.documento = "12.345.678/0001-90";
    e.cidadeUf = "Lages/SC";
    e.endereco = "Rua A, 1";
    e.telefone = "(49) 3222-0000";
    e.email = "contato@serra.com.br";
    e.site = "serra.com.br";
    e.responsavel = "Ana Souza";
    e.titulo = "Engenheira Agrimensora";
    e.crea = "SC-123456/D";
    e.credenciamento = "ABC1";
    e.prefixo = "AS";
    e.proximoNumero = 42;
    e.mostrarAceite = false;
    e.rodapeQuarvel = false;
    ASSERT_TRUE(gravarEscritorio(e));
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Escritório e Proposta \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(640, 560));
    // The cast gives both sides the same pointer type, which EXPECT_EQ needs to compare them.
    EXPECT_EQ(janela->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));

    const struct
    {
        const char* nome;
        QString valor;
        // Placeholder of the field; an empty string here means that none is expected.
        const char* dica;
    } campos[] = {
        {"zelEscEmpresa", e.empresa, ""},
        {"zelEscDocumento", e.documento, "CNPJ ou CPF"},
        {"zelEscCidade", e.cidadeUf, "Cidade/UF"},
        {"zelEscEndereco", e.endereco, ""},
        {"zelEscTelefone", e.telefone, ""},
        {"zelEscEmail", e.email, ""},
        {"zelEscSite", e.site, ""},
        {"zelEscResponsavel", e.responsavel, ""},
        {"zelEscTitulo", e.titulo, "Engenheiro Agrimensor, Florestal..."},
        {"zelEscCrea", e.crea, ""},
        {"zelEscCredenciamento", e.credenciamento, ""},
        {"zelEscPrefixo", e.prefixo, ""},
    };
    for (const auto& c : campos) {
        // Stops at a missing field before the next lines would dereference it; the name in the
        // message tells which row failed.
        ASSERT_NE(campo(c.nome), nullptr) << c.nome;
        EXPECT_EQ(campo(c.nome)->text(), c.valor) << c.nome;
        EXPECT_EQ(campo(c.nome)->placeholderText(), QString::fromUtf8(c.dica)) << c.nome;
    }
    EXPECT_EQ(campo("zelEscPrefixo")->maximumWidth(), 100);
    EXPECT_EQ(proximo()->value(), 42);
    EXPECT_EQ(proximo()->minimum(), 1);
    EXPECT_EQ(proximo()->maximum(), 99999);
    const struct
    {
        const char* nome;
        const char* texto;
        bool marcada;
    } opcoes[] = {
        {"zelEscDivisas", "Características das divisas", true},
        {"zelEscExtenso", "Valor por extenso", true},
        {"zelEscAceite", "Campo de aceite", false},
        {"zelEscRodape", "Rodapé \"Orçamento elaborado com Quarvel\"", false},
    };
    for (const auto& o : opcoes) {
        auto* caixa = janela->findChild<QCheckBox*>(QString::fromLatin1(o.nome));
        ASSERT_NE(caixa, nullptr) << o.nome;
        EXPECT_EQ(caixa->text(), QString::fromUtf8(o.texto));
        EXPECT_EQ(caixa->isChecked(), o.marcada) << o.nome;
    }
    EXPECT_EQ(previa()->text(), QStringLiteral("(sem logotipo)"));
    EXPECT_EQ(janela->findChild<QPushButton*>("zelEscCor")->styleSheet(),
              QStringLiteral("QPushButton { background-color: #1F4E3D; color: white; }"));
}

TEST_F(JanelaDoEscritorio, exemploDoNumeroEPrefixoGuardadoComoDigitado)
{
    ASSERT_NE(abrir(), nullptr);
    const int ano = QDate::currentDate().year();
    // With no profile stored there is no prefix, and the dash goes with it; the number starts at 1
    // and is padded to three digits.
    EXPECT_EQ(exemplo(), QStringLiteral("ex.: %1/001").arg(ano));
    campo("zelEscPrefixo")->setText(QStringLiteral(" abc "));
    proximo()->setValue(7);
    // The example follows the fields before anything is saved. " abc " with 7 reads ABC, a dash,
    // the year and /007: trimmed, upper-cased and padded.
    EXPECT_EQ(exemplo(), QStringLiteral("ex.: ABC-%1/007").arg(ano));

    campo("zelEscCredenciamento")->setText(QStringLiteral(" abc1 "));
    campo("zelEscCrea")->setText(QStringLiteral("  sc-123456/d "));
    campo("zelEscEmpresa")->setText(QStringLiteral(" Agrimensura Serra "));
    salvar();
    const Escritorio e = escritorio();
    // The prefix is stored trimmed but in the case it was typed; the upper case appears only when
    // a number is built, as the last check shows. The accreditation code is different: " abc1 " is
    // stored as "ABC1". The CREA is only trimmed and keeps its small letters.
    EXPECT_EQ(e.prefixo, QStringLiteral("abc"));
    EXPECT_EQ(e.proximoNumero, 7);
    EXPECT_EQ(e.credenciamento, QStringLiteral("ABC1"));
    EXPECT_EQ(e.crea, QStringLiteral("sc-123456/d"));
    EXPECT_EQ(e.empresa, QStringLiteral("Agrimensura Serra"));
    EXPECT_EQ(numeroProposta(e, ano, e.proximoNumero), QStringLiteral("ABC-%1/007").arg(ano));
}

TEST_F(JanelaDoEscritorio, salvoDizOQueAindaFaltaParaAProposta)
{
    // The first row has only spaces as the responsible person, which counts as missing just like
    // an empty field. When both are missing they are joined by "e" in one message.
    const struct
    {
        const char* empresa;
        const char* responsavel;
        const char* falta; // empty: complete
    } casos[] = {
        {"", "  ", "nome do escritório e responsável técnico"},
        {"Agrimensura Serra", "", "responsável técnico"},
        {"", "Ana Souza", "nome do escritório"},
        {"Agrimensura Serra", "Ana Souza", ""},
    };
    ASSERT_NE(abrir(), nullptr);
    // One window is saved four times in a row, so each message has to replace the one before; the
    // last row shows that the error markup goes away once nothing is missing.
    for (const auto& c : casos) {
        campo("zelEscEmpresa")->setText(QString::fromUtf8(c.empresa));
        campo("zelEscResponsavel")->setText(QString::fromUtf8(c.responsavel));
        salvar();
        const QString falta = QString::fromUtf8(c.falta);
        EXPECT_EQ(estado(),
                  falta.isEmpty() ? QStringLiteral("Salvo.") : erroHtml(QStringLiteral("Salvo. Falta: %1.").arg(falta)))
            << c.falta;
        EXPECT_EQ(escritorio().empresa, QString::fromUtf8(c.empresa)); // saved all the same
    }
}

TEST_F(JanelaDoEscritorio, logotipoCopiadoSoNoSalvarETiradoComSemLogotipo)
{
    // The extension is in capitals, yet the copy is expected under the small-letter name logo.png.
    const QString escolhido = imagem(QStringLiteral("marca.PNG"));
    // Answers the file picker with this path whatever title and filter it is given; the host
    // records those, and they are checked below.
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return escolhido; };
    ASSERT_NE(abrir(), nullptr);
    clicarEm("zelEscLogoEscolher");
    const auto pedidos = host.chamadasDe("escolherArquivoParaAbrir");
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].argumentos, (QStringList{"Logotipo", "Imagem (*.png *.jpg *.jpeg *.bmp)"}));
    ASSERT_FALSE(previa()->pixmap().isNull());
    // The image is 30 pixels high, so 44 shows that the preview also scales a small logo up.
    EXPECT_EQ(previa()->pixmap().height(), 44);
    EXPECT_FALSE(QFileInfo::exists(arquivo("logo.png"))); // nothing copied before "Salvar"

    salvar();
    EXPECT_EQ(escritorio().logo, arquivo("logo.png"));
    // Compared byte for byte: the file is copied as it is, not decoded and written again.
    EXPECT_EQ(lerBytes(arquivo("logo.png")), lerBytes(escolhido));

    clicar(janela, QStringLiteral("Sem logotipo"));
    // The preview changes at once, while the stored profile loses its logo only with the save that
    // follows.
    EXPECT_EQ(previa()->text(), QStringLiteral("(sem logotipo)"));
    salvar();
    EXPECT_EQ(escritorio().logo, QString());
    EXPECT_TRUE(QFileInfo::exists(arquivo("logo.png"))); // the old copy is left where it is
}

// A logo that cannot be copied must not cost the office the one it has.
TEST_F(JanelaDoEscritorio, logotipoQueNaoSeCopiaDeixaOGuardado)
{
    const QString primeiro = imagem(QStringLiteral("marca.png"));
    // copiarLogo returns an empty string on failure. This first copy puts a real logo.png in the
    // data folder for the profile to point to.
    ASSERT_FALSE(copiarLogo(primeiro).isEmpty());
    Escritorio e;
    e.empresa = "Agrimensura Serra";
    e.responsavel = "Ana Souza";
    e.logo = arquivo("logo.png");
    ASSERT_TRUE(gravarEscritorio(e));
    ASSERT_TRUE(QDir().mkpath(arquivo("logo.jpg"))); // where the new copy would go: a folder
    const QString outro = imagem(QStringLiteral("nova.jpg"), Qt::red);
    // This file is never created, so the second pass fails at the source, while the first fails at
    // the destination: nova.jpg would be copied to logo.jpg, where a folder stands.
    const QString sumido = raiz.filePath(QStringLiteral("apagada.png"));
    for (const QString& escolhido : {outro, sumido}) {
        // Set again in each pass because the lambda holds a reference to the loop variable, which
        // ends with the pass.
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return escolhido; };
        ASSERT_NE(abrir(), nullptr);
        clicarEm("zelEscLogoEscolher");
        salvar();
        EXPECT_EQ(escritorio().logo, arquivo("logo.png")) << escolhido.toStdString();
        // Only the start, the fixed words and the end are compared. The colour value and the
        // reason for the failure lie between them and are left open.
        EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << estado().toStdString();
        EXPECT_TRUE(estado().contains(QStringLiteral("Salvo. O logotipo não foi copiado: "))) << estado().toStdString();
        EXPECT_TRUE(estado().endsWith(QStringLiteral("Fica o logotipo anterior.</span>"))) << estado().toStdString();
        EXPECT_FALSE(previa()->pixmap().isNull()); // the stored logo, shown again
        janela->close();
    }
}

TEST_F(JanelaDoEscritorio, corEscolhidaNoDialogoDoHost)
{
    QString titulo;
    QColor inicial;
    // Runs in place of the user when a dialog is shown, and its return value is the dialog's
    // result: 1 accepts, 0 cancels. Any other kind of dialog is cancelled, which leaves titulo
    // empty and fails the check on it.
    host.conduzirDialogo = [&](QDialog* d) {
        auto* cores = qobject_cast<QColorDialog*>(d);
        if (!cores)
            return 0;
        titulo = cores->windowTitle();
        inicial = cores->currentColor();
        cores->setCurrentColor(QColor(255, 0, 0));
        return 1;
    };
    ASSERT_NE(abrir(), nullptr);
    clicarEm("zelEscCor");
    EXPECT_EQ(titulo, QStringLiteral("Cor da proposta"));
    EXPECT_EQ(inicial, QColor(QStringLiteral("#1F4E3D")));
    // The default colour is written in capitals and the picked one in small letters. These are
    // string comparisons, so the case counts here and in the stored value.
    EXPECT_EQ(janela->findChild<QPushButton*>("zelEscCor")->styleSheet(),
              QStringLiteral("QPushButton { background-color: #ff0000; color: white; }"));
    salvar();
    EXPECT_EQ(escritorio().cor, QStringLiteral("#ff0000"));

    // Cancelled: nothing changes.
    host.conduzirDialogo = [](QDialog* d) {
        // Blue is set before cancelling, so the dialog does hold another colour when it closes;
        // only the result 0 keeps it from being used.
        qobject_cast<QColorDialog*>(d)->setCurrentColor(Qt::blue);
        return 0;
    };
    clicarEm("zelEscCor");
    salvar();
    EXPECT_EQ(escritorio().cor, QStringLiteral("#ff0000"));
}

// A proposal exported while the window stood open advanced the counter:
// saving the window must not hand the same number out again.
TEST_F(JanelaDoEscritorio, contadorNaoVoltaAtras)
{
    Escritorio e;
    e.proximoNumero = 7;
    ASSERT_TRUE(gravarEscritorio(e));
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(proximo()->value(), 7);
    // Passing true uses the number up: the stored counter moves to 8 while the open window still
    // shows 7.
    ASSERT_FALSE(proximoNumeroProposta(true).isEmpty()); // number 7 handed out
    salvar();
    // The field was not touched since opening, so the stored 8 wins over the 7 on screen, and the
    // field is brought up to 8 as well.
    EXPECT_EQ(escritorio().proximoNumero, 8);
    EXPECT_EQ(proximo()->value(), 8);

    // Changed here on purpose: that number is stored.
    proximo()->setValue(20);
    // This hands out 8 and moves the stored counter to 9. The field was changed by hand to 20, so
    // this time the save stores the field's value.
    ASSERT_FALSE(proximoNumeroProposta(true).isEmpty());
    salvar();
    EXPECT_EQ(escritorio().proximoNumero, 20);
}

TEST_F(JanelaDoEscritorio, pastaSomenteLeituraMostraAFalha)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    // Stored beforehand so that there is a file whose bytes can be compared after the failed save.
    ASSERT_TRUE(gravarEscritorio(Escritorio()));
    const QByteArray antes = lerBytes(arquivo("escritorio.json"));
    ASSERT_NE(abrir(), nullptr);
    campo("zelEscEmpresa")->setText(QStringLiteral("Agrimensura Serra"));
    {
        SomenteLeitura trava({pasta()});
        // Permissions do not bind every user, root for one. Where the lock has no effect the save
        // would succeed, so the test stops here.
        ASSERT_TRUE(trava.valendo());
        salvar();
    }
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << estado().toStdString();
    // "Salvo" also begins the messages for a partial success, so its absence shows that the save
    // is reported as failed altogether.
    EXPECT_FALSE(estado().contains(QStringLiteral("Salvo"))) << estado().toStdString();
    EXPECT_EQ(lerBytes(arquivo("escritorio.json")), antes);
}

TEST_F(JanelaDoEscritorio, fecharSemSalvarNaoGravaNada)
{
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return imagem("marca.png"); };
    ASSERT_NE(abrir(), nullptr);
    campo("zelEscEmpresa")->setText(QStringLiteral("Agrimensura Serra"));
    clicarEm("zelEscLogoEscolher");
    int perguntas = 0;
    // Has to be in place before Escape, because the question is asked and answered while the key
    // press is handled. It presses the discard button and counts the questions.
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
    QTest::keyClick(janela, Qt::Key_Escape);
    // No event loop runs here, so a deletion asked for with deleteLater has to be carried out by
    // hand, before the search for the window below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(janelaAberta(QStringLiteral("zelEscritorioDialog")), nullptr);
    // No profile was stored at the start, so neither file may exist after leaving.
    EXPECT_FALSE(QFileInfo::exists(arquivo("escritorio.json")));
    EXPECT_FALSE(QFileInfo::exists(arquivo("logo.png")));
}

// The logo alone is a change: choosing one, or "Sem logotipo" over a stored
// one, and then leaving asks first; discarded, the stored logo stays.
TEST_F(JanelaDoEscritorio, soOLogotipoTrocadoAindaPerguntaAoFechar)
{
    Escritorio e;
    e.empresa = "Agrimensura Serra";
    e.logo = copiarLogo(imagem(QStringLiteral("guardada.png")));
    ASSERT_FALSE(e.logo.isEmpty());
    ASSERT_TRUE(gravarEscritorio(e));
    const QByteArray antes = lerBytes(arquivo("escritorio.json"));
    const QString outra = imagem(QStringLiteral("nova.png"), Qt::red);
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return outra; };
    const struct
    {
        const char* acao;
        // Takes the dialog as an argument because the table is built before any window is open.
        std::function<void(QDialog*)> fazer;
    } acoes[] = {
        {"Logotipo...", [](QDialog* j) { clicar(j, QStringLiteral("Logotipo...")); }},
        {"Sem logotipo", [](QDialog* j) { clicar(j, QStringLiteral("Sem logotipo")); }},
    };
    // Both actions end in a discard, so the second pass starts from the same stored profile and
    // logo as the first.
    for (const auto& a : acoes) {
        ASSERT_NE(abrir(), nullptr);
        a.fazer(janela);
        int perguntas = 0;
        // Registered again in each pass, since it points to that pass's own counter.
        responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
        clicar(janela, QStringLiteral("Fechar"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(perguntas, 1) << a.acao;
        EXPECT_EQ(janelaAberta(QStringLiteral("zelEscritorioDialog")), nullptr) << a.acao;
        EXPECT_EQ(lerBytes(arquivo("escritorio.json")), antes) << a.acao;
        EXPECT_EQ(escritorio().logo, e.logo) << a.acao;
    }
}

TEST_F(JanelaDoEscritorio, retratoNosDoisTemas)
{
    // The responsible person is left empty so that the save below has something missing to report.
    Escritorio e;
    e.empresa = "Agrimensura Serra";
    e.documento = "12.345.678/0001-90";
    e.cidadeUf = "Lages/SC";
    e.telefone = "(49) 3222-0000";
    e.email = "contato@serra.com.br";
    e.prefixo = "AS";
    e.proximoNumero = 42;
    e.logo = imagem(QStringLiteral("marca.png"));
    ASSERT_TRUE(gravarEscritorio(e));
    for (bool escuro : {true, false}) {
        // Set before the window opens, so that the window is built under the theme, and kept until
        // the end of the pass.
        TemaDoHost tema(host, escuro);
        ASSERT_NE(abrir(), nullptr);
        // The smallest allowed size is where texts and fields have the least room.
        janela->resize(janela->minimumSize());
        salvar(); // the status line with what is missing
        fotografar(janela, QStringLiteral("escritorio-%1").arg(escuro ? "escuro" : "claro"));
        janela->close();
        // Clears the closed window away before the next pass opens another with the same object
        // name.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
