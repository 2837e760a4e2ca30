/*
 * Drives the cards' windows by simulated clicks and checks what is left in the drawing's
 * "zelvarDocumentos" block. Windows opened in one test share one simulated drawing, and
 * guardadas() reads the stored cards back, so a test compares what a window shows with what was
 * written. Scripts for dialogs and text questions are set before the click that opens them,
 * because the dialog runs inside that click. Other tests swap the drawing, fill it with badly
 * typed data or delete the window midway, and expect a refusal, or a window that goes on working,
 * with nothing written by mistake.
 */
#include <QEvent>
#include <QFile>
#include <QJsonDocument>

#include "ApoioFichas.h"
#include "ApoioGestos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// One refusal for three situations: no drawing, another drawing in its place, or the same drawing
// under another project identifier. It is compared whole, markup included.
const QString kSemDesenho =
    erroHtml(QStringLiteral("O desenho desta janela foi fechado ou trocado: feche e abra a janela de novo."));

// The cards the documents windows keep in the drawing: nothing lost or
// written wrongly with two windows open, another writer, a drawing closed
// or changed under the window or bad data in it; only green data sent.
class FichasGravadasNoDesenho : public JanelaDeFichas
{
protected:
    // Settings are written to disk, outside the simulated drawing, so they would outlive the test
    // that saved them. Removing a file that does not exist only returns false, which suits the
    // tests that save none.
    void TearDown() override
    {
        QFile::remove(pastaBase() + "/config.json");
        JanelaDeFichas::TearDown();
    }

    // The card is chosen before the key, since the data table shows the selected card. The card is
    // a row of the window's list: with owners, row 0 is the property, so row 1 is
    // proprietarios[0].
    void confirmarEm(QDialog* janela, int cartao, const QString& chave)
    {
        selecionarCartao(janela, cartao);
        selecionarDado(janela, chave);
        clicar(janela, "zelDocConfirmar");
    }

    // Delivers the activation straight to the window, so the test does not depend on which window
    // the desktop has in front. sendEvent returns after the event is handled and takes no
    // ownership, so a local event is enough.
    static void ativar(QWidget* janela)
    {
        QEvent ativacao(QEvent::WindowActivate);
        QApplication::sendEvent(janela, &ativacao);
    }

    // A wizard's insertion as it writes: the stored cards read, one document
    // appended to a card, the whole block written back.
    void insercaoDoAssistente(int dono, const QString& idDoDocumento)
    {
        // This gives the drawing's owners even when no block is stored yet, so an insertion works
        // on a fresh sample. Here dono is a position in proprietarios, one less than the row in
        // the window, and must exist: it is not checked.
        FichasDoDesenho f = fichasAtualizadas(desenho());
        Documento d;
        d.id = idDoDocumento;
        d.tipo = TipoDoc::Rg;
        d.origem = "leitura";
        f.proprietarios[size_t(dono)].documentos.push_back(d);
        gravarFichas(desenho(), f);
    }

    static QStringList idsDosDocumentos(const Ficha& f)
    {
        QStringList ids;
        for (const Documento& d : f.documentos)
            ids << d.id;
        return ids;
    }
};

// Writes from a, b and a third writer alternate, each made without the window having shown the
// previous one. Were a window to write back the copy it opened with, at least one of the changes
// checked at the end would vanish.
TEST_F(FichasGravadasNoDesenho, duasJanelasEUmaEscritaAlheiaNaoPerdemNada)
{
    QPointer<QDialog> a = abrir(Papel::Detentor);
    QPointer<QDialog> b = abrir(Papel::Detentor);
    ASSERT_TRUE(a && b && a != b);

    confirmarEm(a, 1, "cpf");
    confirmarEm(b, 2, "rg"); // b's copy still lacks a's change
    insercaoDoAssistente(1, "do-assistente");
    selecionarCartao(a, 1);
    selecionarDado(a, "profissao");
    auto vista = responderTexto("pecuarista");
    clicar(a, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    // Sets the script for the document dialog that b opens below. The document goes to the card on
    // which a has just accepted two values, so both kinds of change must survive on it.
    conduzir([](QDialog* d) {
        digitarNoDialogo(d, "nome", "José Antônio Ribeiro");
        return gravar(d);
    });
    selecionarCartao(b, 1);
    clicar(b, "zelDocAdicionar");

    const FichasDoDesenho f = guardadas();
    const Ficha& jose = f.proprietarios.at(0);
    EXPECT_EQ(jose.aceitos, (QSet<QString>{"cpf", "profissao"}));
    EXPECT_EQ(jose.confirmados.value("profissao"), "pecuarista");
    EXPECT_EQ(jose.documentos.size(), 1u);
    // Window row 2 and stored index 1 are the same card, so b's confirmation and the inserted
    // document meet here, and neither may erase the other.
    EXPECT_EQ(f.proprietarios.at(1).aceitos, QSet<QString>{"rg"});
    EXPECT_EQ(idsDosDocumentos(f.proprietarios.at(1)), QStringList{"do-assistente"});

    // A window shows what the other wrote once it acts or is activated.
    selecionarCartao(a, 1);
    EXPECT_EQ(em<QTableWidget>(a, "zelDocLista")->rowCount(), 0);
    ativar(a);
    EXPECT_EQ(em<QListWidget>(a, "zelDocFichas")->currentRow(), 1);
    EXPECT_EQ(celulas(em<QTableWidget>(a, "zelDocLista")),
              (std::vector<QStringList>{{"RG", QString(), "digitado", "—"}})); // typed without its date
}

// Both windows open with rg-1 and rg-2. After a removes rg-1, rg-2 is still row 1 in b but index 0
// in the drawing. Saving by position would miss it, so the edit has to find its document by id.
TEST_F(FichasGravadasNoDesenho, documentoEditadoNumaJanelaRemovidoNaOutraPeloId)
{
    insercaoDoAssistente(0, "rg-1");
    insercaoDoAssistente(0, "rg-2");
    QPointer<QDialog> a = abrir(Papel::Detentor);
    QPointer<QDialog> b = abrir(Papel::Detentor);
    selecionarCartao(a, 1);
    em<QTableWidget>(a, "zelDocLista")->setCurrentCell(0, 0);
    clicar(a, "zelDocRemover");
    selecionarCartao(b, 1);
    em<QTableWidget>(b, "zelDocLista")->setCurrentCell(1, 0); // rg-2, now the first in the drawing
    conduzir([](QDialog* d) {
        digitarNoDialogo(d, "rg", "77");
        return gravar(d);
    });
    clicar(b, "zelDocEditar");
    const Ficha jose = guardadas().proprietarios.at(0);
    EXPECT_EQ(idsDosDocumentos(jose), QStringList{"rg-2"});
    EXPECT_EQ(jose.documentos.at(0).campos.value("rg"), "77");
}

// A card renamed elsewhere is refused once and accepted once: the refusal writes nothing but
// refreshes the list, so the same gesture repeated then acts on a card the user has seen under its
// present name.
TEST_F(FichasGravadasNoDesenho, fichaRenomeadaNaOutraJanelaNaoEhAlteradaPorEngano)
{
    QPointer<QDialog> a = abrir(Papel::Detentor);
    QPointer<QDialog> b = abrir(Papel::Detentor);
    selecionarCartao(b, 3);
    selecionarDado(b, "nome");
    auto vista = responderTexto("Carlos E. Ribeiro");
    clicar(b, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    // Taken after b's rename, so the comparison below covers only what a's refused confirmation
    // might have written.
    const QJsonObject antes = blocoDasFichas();

    confirmarEm(a, 3, "cpf"); // a still knows the card by its old name
    EXPECT_EQ(estado(a), erroHtml(QStringLiteral("Esta ficha mudou em outra janela ou no Quarvel: a lista foi "
                                                 "atualizada; confira e faça de novo.")));
    EXPECT_EQ(blocoDasFichas(), antes);
    EXPECT_EQ(itens(em<QListWidget>(a, "zelDocFichas")).at(3), "● Carlos E. Ribeiro");
    confirmarEm(a, 3, "cpf");
    EXPECT_TRUE(guardadas().proprietarios.at(2).aceitos.contains("cpf"));
}

// Tries the window's actions after its drawing has gone or changed identity. Each must give the
// refusal, open no dialog or file, and leave whatever drawing is now there untouched.
TEST_F(FichasGravadasNoDesenho, desenhoFechadoOuTrocadoRecusaSemGravar)
{
    const QString pdf = arquivos.pdf("rg.pdf", 1);
    insercaoDoAssistente(0, "rg-1");
    FichasDoDesenho f = lerFichas(desenho());
    // The document gets a real file, so that "Abrir arquivo" has something it could open and the
    // absence of a call to the host means something.
    f.proprietarios[0].documentos[0].arquivo = pdf;
    gravarFichas(desenho(), f);

    // The second swap brings a drawing with the same sample content, so equal content is not
    // enough to pass. The third keeps the object and changes only its identifier.
    const std::function<void()> trocas[] = {
        [&] { host.definirDesenho(nullptr); },
        [&] { host.definirDesenho(DesenhoSimulado::amostra()); },
        [&] {
            desenho()->definirDados("zelvarProjeto", QJsonObject{{"imovel", "outro-projeto"}});
        },
    };
    for (size_t i = 0; i < std::size(trocas); ++i) {
        SCOPED_TRACE(i);
        // Each turn starts over, because the previous one left the host without its drawing or
        // with a changed one. The identifier is set before the window opens, so the window belongs
        // to "projeto-da-janela".
        host.definirDesenho(DesenhoSimulado::amostra());
        desenho()->definirDados("zelvarProjeto", QJsonObject{{"imovel", "projeto-da-janela"}});
        gravarFichas(desenho(), f);
        QPointer<QDialog> janela = abrir(Papel::Detentor);
        selecionarCartao(janela, 1);
        trocas[i]();
        // Counted after the swap, because desenho() now gives the new drawing, if there is one;
        // the actions must not raise this count.
        const int gravacoes = desenho() ? desenho()->gravacoesDe("zelvarDocumentos") : 0;
        const auto acoes = {"zelDocConfirmar", "zelDocDigitar", "zelDocNova",
                            "zelDocAdicionar", "zelDocRemover", "zelDocEnviar"};
        // An answer stands ready in case typing a value or creating a card should ask for text. It
        // must remain unused, as checked after the loop.
        auto vista = cancelarEntrada();
        for (const char* acao : acoes) {
            SCOPED_TRACE(acao);
            // Without clearing the line, the refusal left by the first action would satisfy the
            // check for the following ones.
            em<QLabel>(janela, "zelDocEstado")->clear();
            selecionarDado(janela, "cpf");
            em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
            clicar(janela, acao);
            EXPECT_EQ(estado(janela), kSemDesenho);
        }
        em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
        Gestos::clicarNoTexto<QPushButton>(janela, "Abrir arquivo");
        EXPECT_EQ(estado(janela), kSemDesenho);
        EXPECT_FALSE(vista->respondida);
        EXPECT_TRUE(host.chamadasDe("executarDialogo").isEmpty());
        EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
        if (desenho()) {
            EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
            EXPECT_EQ(desenho()->lerProprietarios(), DesenhoSimulado::amostra()->lerProprietarios());
        }
        ativar(janela); // nothing is read from a drawing that is not the window's
        EXPECT_EQ(em<QListWidget>(janela, "zelDocFichas")->count(), 4);
    }
}

// Neither stored data of the wrong types nor a cut-off service answer may bring the window down:
// the cards still open, a confirmation is still stored, and the dialog becomes usable again.
TEST_F(FichasGravadasNoDesenho, blocoDeTiposErradosERespostaTruncadaNaoDerrubam)
{
    desenho()->definirDados("zelvarDocumentos", QJsonDocument::fromJson(R"({"imovel": [1, 2], "proprietarios": {"x": 1},
                                "confrontantes": [7, {"titulo": 3, "indiceGeo": "dois", "documentos": "não",
                                "confirmados": [1], "aceitos": {"a": 1}}]})")
                                                    .object());
    QPointer<QDialog> vizinhos = abrir(Papel::Confrontante);
    ASSERT_TRUE(vizinhos);
    // The sample alone gives six cards. The lower bound leaves open whether the malformed entries
    // add cards of their own.
    EXPECT_GE(em<QListWidget>(vizinhos, "zelDocFichas")->count(), 6);
    QPointer<QDialog> donos = abrir(Papel::Detentor);
    EXPECT_EQ(itens(em<QListWidget>(donos, "zelDocFichas")).first(), "● Imóvel");
    confirmarEm(donos, 1, "cpf");
    EXPECT_TRUE(guardadas().proprietarios.at(0).aceitos.contains("cpf"));

    // Status 200 with JSON that stops in the middle of a value: the request succeeds, and only
    // parsing the body can reveal the failure.
    servico.roteirizar(ServicoSimulado::Roteiro::bruto(200, "{\"ok\": tru", "application/json"));
    const QString foto = arquivos.imagem("rg.png", "PNG");
    QString linha;
    conduzir([&](QDialog* d) {
        em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
        clicar(d, "zelDocNovoLerIa");
        // Reading is asynchronous; the button enabled again marks its end, and only then is the
        // status line worth reading.
        EXPECT_TRUE(esperarAte([&] { return em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled(); }, 15000));
        linha = em<QLabel>(d, "zelDocNovoEstado")->text();
        return 0;
    });
    selecionarCartao(donos, 1);
    clicar(donos, "zelDocAdicionar");
    EXPECT_TRUE(linha.startsWith(QStringLiteral("<span style='color:"))) << linha.toStdString();
}

// The window opens on a drawing without an identifier, and one is given afterwards. Going from
// none to one is still the same drawing, unlike one identifier replaced by another, which is
// refused.
TEST_F(FichasGravadasNoDesenho, identificadorDadoDepoisDaAberturaEhDoProprioDesenho)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    const QString id = imovelDoDesenho(desenho()); // as a wizard's insertion may do
    confirmarEm(janela, 1, "cpf");
    EXPECT_EQ(estado(janela), "");
    EXPECT_TRUE(guardadas().proprietarios.at(0).aceitos.contains("cpf"));
    EXPECT_EQ(imovelGuardado(desenho()), id);
}

// The drawing is there when the click begins and is lost while the dialog or the question is open.
// A check made only before opening would miss this, so the window must check again before writing.
TEST_F(FichasGravadasNoDesenho, desenhoFechadoDuranteODialogoOuAPerguntaNadaGrava)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 0);
    conduzir([&](QDialog* d) {
        escolherTipo(d, TipoDoc::Car);
        digitarNoDialogo(d, "car", "GO-5208");
        host.definirDesenho(nullptr);
        return gravar(d);
    });
    clicar(janela, "zelDocAdicionar");
    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_EQ(estado(janela), kSemDesenho);
    // The document must not reach the bank either, although the dialog itself was completed.
    EXPECT_TRUE(banco().empty());

    // The first window belongs to the closed drawing, so the second case needs a new drawing and a
    // new window.
    host.definirDesenho(DesenhoSimulado::amostra());
    janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    selecionarDado(janela, "rg");
    auto vista = responderEntrada([&](QInputDialog* d) {
        host.definirDesenho(DesenhoSimulado::amostra());
        d->setTextValue("9.999");
        d->accept();
    });
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    EXPECT_EQ(estado(janela), kSemDesenho);
    // This counts writes in the replacement drawing, which would have received the answer meant
    // for the other.
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
}

TEST_F(FichasGravadasNoDesenho, janelaDestruidaDuranteODialogoNaoQuebra)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    conduzir([&](QDialog* d) {
        digitarNoDialogo(d, "nome", "José Antônio Ribeiro");
        clicar(d, "zelDocGravar");
        delete janela.data(); // the dialog goes with it
        return 1;
    });
    // The signal is emitted directly, so the window is deleted inside the slot and nothing here
    // touches the button afterwards. janela is a QPointer and turns null when the window dies.
    emit em<QPushButton>(janela, "zelDocAdicionar")->clicked();
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
}

// Sending must start from the stored cards, not from the sender's copy: b sends the profession
// typed in a. The property has nothing green, so the message leaves it out and the identification
// block stays as it was.
TEST_F(FichasGravadasNoDesenho, enviarLevaSoOsVerdesDasDuasJanelas)
{
    QPointer<QDialog> a = abrir(Papel::Detentor);
    QPointer<QDialog> b = abrir(Papel::Detentor);
    selecionarCartao(a, 2);
    selecionarDado(a, "profissao");
    auto vista = responderTexto("agrônoma");
    clicar(a, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    selecionarCartao(b, 3);
    clicar(b, "zelDocEnviar"); // b never saw a's change, but sends it
    EXPECT_EQ(estado(b), "Enviado para o Quarvel (só os dados verdes): 3 proprietário(s)");
    const QJsonArray linhas = desenho()->lerProprietarios();
    EXPECT_EQ(linhas[1].toObject().value("titular").toObject().value("profissao"), "agrônoma");
    EXPECT_EQ(linhas[2].toObject().value("titular").toObject().value("profissao"), "médico veterinário");
    EXPECT_EQ(em<QListWidget>(b, "zelDocFichas")->currentRow(), 3);
    EXPECT_TRUE(guardadas().proprietarios.at(1).aceitos.contains("profissao"));
    EXPECT_EQ(desenho()->lerBlocoDeIdentificacao(), DesenhoSimulado::amostra()->lerBlocoDeIdentificacao());
}

// A card created by hand has no stretch to receive its data, so it is named in the warning and not
// counted among the two sent.
TEST_F(FichasGravadasNoDesenho, enviarConfrontantesAvisaFichaSemTrecho)
{
    QPointer<QDialog> janela = abrir(Papel::Confrontante);
    auto vista = responderTexto("Dona Rosa");
    clicar(janela, "zelDocNova");
    ASSERT_TRUE(vista->respondida);
    clicar(janela, "zelDocEnviar");
    // The road's name and the possession's data need no document: they go
    // back green, as the host has them.
    EXPECT_EQ(estado(janela), "Enviado para o Quarvel (só os dados verdes): 2 confrontante(s). Atenção: Dona Rosa: "
                              "crie o trecho no Inserir Confrontantes");
    EXPECT_EQ(desenho()->lerConfrontantes(), DesenhoSimulado::amostra()->lerConfrontantes());
}

TEST_F(FichasGravadasNoDesenho, validadeDe60DiasCertidaoDe45DiasVerdeNaJanelaEEnviada)
{
    // The limit is saved before the window opens. With 60 days allowed, a certificate 45 days old
    // is still valid; its date is counted back from today, so the test gives the same result on
    // whatever day it runs.
    ConfigZelvar cfg = config();
    cfg.validadeMatriculaDias = 60;
    ASSERT_TRUE(gravarConfig(cfg));
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Documento certidao;
    certidao.id = "mat-1";
    certidao.tipo = TipoDoc::Matricula;
    certidao.data = QDate::currentDate().addDays(-45);
    certidao.campos = {{"matricula", "23.456"}};
    f.imovel.documentos.push_back(certidao);
    gravarFichas(desenho(), f);
    // The block holds the same number as the certificate, which is what lets the row say
    // "confere". With that value green, the message also counts the property, unlike a sending of
    // owners alone.
    desenho()->definirBloco(QJsonObject{{"matricula", "23.456"}});

    QPointer<QDialog> janela = abrir(Papel::Detentor);
    auto* dados = em<QTableWidget>(janela, "zelDocDados");
    EXPECT_EQ(dados->item(linhaDoDado(dados, "matricula"), 2)->text(), "confere: Matrícula");
    clicar(janela, "zelDocEnviar");
    EXPECT_EQ(estado(janela), "Enviado para o Quarvel (só os dados verdes): 3 proprietário(s) e o imóvel no Bloco");
    EXPECT_EQ(desenho()->lerBlocoDeIdentificacao().value("matricula"), "23.456");
}

// Follows a photo from reading to storage to colours. The birth date is confirmed by hand before
// the colours are checked, and its situation then names the engineer, not the document.
TEST_F(FichasGravadasNoDesenho, rgLidoGravadoEConferidoFicaVerde)
{
    // The sample reading the stand-in service gives for this file name.
    const QString foto = arquivos.imagem("rg-jose-antonio-ribeiro.jpg", "JPG");
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    conduzir([&](QDialog* d) {
        em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
        clicar(d, "zelDocNovoLerIa");
        EXPECT_TRUE(esperarAte(
            [d] { return em<QLabel>(d, "zelDocNovoEstado")->text().startsWith(QStringLiteral("Lido: 5 dado(s).")); },
            15000))
            << em<QLabel>(d, "zelDocNovoEstado")->text().toStdString();
        return gravar(d);
    });
    clicar(janela, "zelDocAdicionar");
    EXPECT_EQ(estado(janela), "RG gravado na ficha.");
    selecionarDado(janela, "nascimento");
    clicar(janela, "zelDocConfirmar");

    auto* dados = em<QTableWidget>(janela, "zelDocDados");
    for (const char* chave : {"nome", "cpf", "rg", "nascimento", "filiacao"}) {
        const int r = linhaDoDado(dados, chave);
        EXPECT_EQ(dados->item(r, 1)->background().color(), corFundo(Cor::Verde)) << chave;
    }
    EXPECT_EQ(dados->item(linhaDoDado(dados, "nascimento"), 2)->text(), "conferido pelo engenheiro");
    EXPECT_EQ(celulas(em<QTableWidget>(janela, "zelDocLista")).at(0).at(2), "lido com IA");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
