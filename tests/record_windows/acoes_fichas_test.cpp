/*
 * Works the record cards' window as a user does, choosing a card, a row and a button, and checks
 * both what the window then shows and what the drawing stores. The tests open the window through
 * abrirNoCartao, which leaves it in janela for the reading helpers and the clicks that follow. An
 * answer to a question is set up before the click that asks it, because that click does not return
 * until the question is answered. Where an action must change nothing, the count of writes under
 * "zelvarDocumentos" is taken before the click and compared after it.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "ApoioFichas.h"
#include "ApoioGestos.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The helpers that read the window use janela instead of taking a window, so abrirNoCartao has to
// run before them.
class Acoes : public JanelaDeFichas
{
protected:
    // The row counts differently for each role: an owner's row is one past his place in
    // proprietarios (row 1 is proprietarios[0]), while a neighbour's row is his place in
    // confrontantes. The check on the window is an EXPECT because an ASSERT can only return from a
    // void function.
    QDialog* abrirNoCartao(Papel papel, int linha)
    {
        janela = abrir(papel);
        EXPECT_NE(janela, nullptr);
        selecionarCartao(janela, linha);
        return janela;
    }

    // Reads column 1 of the datum's row. A datum with no row gives an empty string, the same as
    // one shown empty.
    QString valorMostrado(const QString& chave)
    {
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int r = linhaDoDado(dados, chave);
        return r >= 0 ? dados->item(r, 1)->text() : QString();
    }
    // The same lookup for column 2, the text that says where the value stands, such as "confere:
    // CNH".
    QString situacao(const QString& chave)
    {
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int r = linhaDoDado(dados, chave);
        return r >= 0 ? dados->item(r, 2)->text() : QString();
    }

    // Stores documents on the first owner's card.
    void documentosDoPrimeiroDono(const std::vector<Documento>& documentos)
    {
        // Replaces the first owner's whole document list and writes the set of cards back with the
        // others as they were. The tests call it before they open the window, so that the window
        // is built from these documents.
        FichasDoDesenho f = fichasAtualizadas(desenho());
        f.proprietarios[0].documentos = documentos;
        gravarFichas(desenho(), f);
    }

    // A QPointer turns null by itself when the dialog is destroyed, so it never dangles.
    QPointer<QDialog> janela;
};

// The three refusals come first and the one case that writes comes last, so the checks after the
// loop read that case's window and the card it stored.
TEST_F(Acoes, conferidoGuardaOValorMostradoOuDizPorQueNao)
{
    const struct
    {
        int cartao;
        const char* dado; // empty: no datum selected
        const char* estado;
        bool grava;
    } casos[] = {
        {-1, "", "Selecione o dado conferido.", false},
        {1, "", "Selecione o dado conferido.", false},
        {1, "nascimento", "Esse dado está vazio: use Digitar valor.", false},
        {1, "cpf", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado);
        abrirNoCartao(Papel::Detentor, c.cartao);
        if (*c.dado)
            selecionarDado(janela, QString::fromUtf8(c.dado));
        // Counted once the window is open and the row selected, so that only the click's own
        // writes make the difference.
        const int antes = desenho()->gravacoesDe("zelvarDocumentos");
        clicar(janela, "zelDocConfirmar");
        EXPECT_EQ(estado(janela), QString::fromUtf8(c.estado));
        EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), antes + (c.grava ? 1 : 0));
    }
    const Ficha jose = guardadas().proprietarios.at(0);
    EXPECT_EQ(jose.confirmados.value("cpf"), "418.237.650-17");
    // The whole set is compared, not just the presence of "cpf": the refused "nascimento" must
    // have left no acceptance behind.
    EXPECT_EQ(jose.aceitos, QSet<QString>{"cpf"});
    EXPECT_EQ(situacao("cpf"), "conferido pelo engenheiro");
    EXPECT_EQ(em<QTableWidget>(janela, "zelDocDados")
                  ->item(linhaDoDado(em<QTableWidget>(janela, "zelDocDados"), "cpf"), 1)
                  ->background()
                  .color(),
              corFundo(Cor::Verde));
}

// Sebastião borders segments 2 and 3: the host keeps a row and the window a
// card for each, each row saying its segment, but what is confirmed on one
// card holds on the other, and the footer counts him once and says so.
TEST_F(Acoes, oMesmoVizinhoEmDoisTrechosConfereUmaVezEContaUmaVez)
{
    abrirNoCartao(Papel::Confrontante, 1);
    auto* lista = em<QListWidget>(janela, "zelDocFichas");
    // Two rows of one name, each telling its segment.
    EXPECT_EQ(lista->item(1)->text(), "● Sebastião Pereira de Almeida · trecho 2");
    EXPECT_EQ(lista->item(2)->text(), "● Sebastião Pereira de Almeida · trecho 3");
    EXPECT_TRUE(em<QLabel>(janela, "zelDocResumo")
                    ->text()
                    .endsWith(" · 6 linhas para 5 confrontantes (Sebastião Pereira de Almeida nos trechos 2 e 3)"))
        << em<QLabel>(janela, "zelDocResumo")->text().toStdString();
    // Adds up the cards counted under each colour in the footer. The words "ficha(s)" are optional
    // in the pattern, so a text like "1 ficha(s) verde(s), 4 vermelha(s)" gives 1 + 4 = 5.
    const auto fichasNoRodape = [&] {
        int total = 0;
        auto it = QRegularExpression(QStringLiteral("(\\d+) (ficha\\(s\\) )?(verde|amarela|vermelha)\\(s\\)"))
                      .globalMatch(em<QLabel>(janela, "zelDocResumo")->text());
        while (it.hasNext())
            total += it.next().captured(1).toInt();
        return total;
    };
    EXPECT_EQ(fichasNoRodape(), 5)
        << em<QLabel>(janela, "zelDocResumo")->text().toStdString(); // six cards, five people

    selecionarDado(janela, "cpf");
    clicar(janela, "zelDocConfirmar");
    const FichasDoDesenho fichas = guardadas();
    // Only the card in row 1 was confirmed, yet both stored rows must accept the CPF. Each still
    // carries its own indiceGeo, so sharing the confirmation did not merge the two rows.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const Ficha& f = fichas.confrontantes.at(size_t(i));
        EXPECT_EQ(f.indiceGeo, i);
        EXPECT_TRUE(f.aceitos.contains("cpf"));
    }
    // The next neighbour is another person: the confirmation must spread by person and not to the
    // whole list.
    EXPECT_FALSE(fichas.confrontantes.at(3).aceitos.contains("cpf"));
    // The second card is read in the same window, without opening it again, so the shared
    // confirmation has to reach the screen as well as the store.
    selecionarCartao(janela, 2);
    EXPECT_EQ(situacao("cpf"), "conferido pelo engenheiro");
}

// Typing a value stores it trimmed and accepts it in one step; typing nothing takes away both the
// value and the acceptance. The text the question opened with is what vista->texto holds, here the
// card's "produtor rural".
TEST_F(Acoes, digitarAbreComOValorMostradoEsvaziarTiraOsDois)
{
    abrirNoCartao(Papel::Detentor, 1);
    selecionarDado(janela, "profissao");
    auto vista = responderTexto("  agrônomo ");
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    EXPECT_EQ(vista->titulo, "Digitar valor");
    EXPECT_EQ(vista->rotulo, "Profissão:");
    EXPECT_EQ(vista->texto, "produtor rural");
    EXPECT_EQ(guardadas().proprietarios.at(0).confirmados.value("profissao"), "agrônomo");
    EXPECT_TRUE(guardadas().proprietarios.at(0).aceitos.contains("profissao"));

    selecionarDado(janela, "profissao");
    vista = responderTexto("");
    // The signal is emitted by hand in place of a real double click, which must ask the same
    // question as the button. The datum expected to be emptied is the selected one, "profissao".
    emit em<QTableWidget>(janela, "zelDocDados")->cellDoubleClicked(0, 0);
    ASSERT_TRUE(vista->respondida);
    EXPECT_FALSE(guardadas().proprietarios.at(0).confirmados.contains("profissao"));
    EXPECT_FALSE(guardadas().proprietarios.at(0).aceitos.contains("profissao"));

    // Cancelling is not the same as answering with an empty text: it must write nothing at all.
    const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");
    selecionarDado(janela, "rg");
    vista = cancelarEntrada();
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
}

// José's share typed with three decimals and confirmed: the host's row takes
// it as typed and the card, read back from the row, still holds it, green,
// with the card's and the window's counts as they were.
TEST_F(Acoes, participacaoConferidaVoltaDoQuarvelComoFoiDigitada)
{
    // The share goes from the text "33,333" to the number 33.333 in the host's row and back to
    // text. Rounding to two decimals on the way would bring back 33,33, which is no longer the
    // value confirmed.
    abrirNoCartao(Papel::Detentor, 1);
    selecionarDado(janela, "percentual");
    auto vista = responderTexto("33,333");
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    selecionarDado(janela, "percentual");
    clicar(janela, "zelDocConfirmar");
    ASSERT_EQ(situacao("percentual"), "conferido pelo engenheiro");
    // Kept before sending, so that a datum that lost its green on the way back would show as a
    // changed count.
    const QString cabecalho = em<QLabel>(janela, "zelDocCabecalho")->text();
    const QString resumo = em<QLabel>(janela, "zelDocResumo")->text();

    clicar(janela, "zelDocEnviar");
    EXPECT_TRUE(estado(janela).startsWith("Enviado para o Quarvel (só os dados verdes): 3 proprietário(s)"));
    EXPECT_EQ(desenho()->lerProprietarios().at(0).toObject().value("percentual"), QJsonValue(33.333));
    EXPECT_EQ(valorMostrado("percentual"), "33,333");
    EXPECT_EQ(situacao("percentual"), "conferido pelo engenheiro");
    auto* dados = em<QTableWidget>(janela, "zelDocDados");
    EXPECT_EQ(dados->item(linhaDoDado(dados, "percentual"), 1)->background().color(), corFundo(Cor::Verde));
    EXPECT_EQ(em<QLabel>(janela, "zelDocCabecalho")->text(), cabecalho);
    EXPECT_EQ(em<QLabel>(janela, "zelDocResumo")->text(), resumo);
    EXPECT_TRUE(guardadas().proprietarios.at(0).aceitos.contains("percentual"));
}

// An address shows whole in the question, not only its end; a value wider
// than the window makes the question only as wide as the window.
// A value that fails its check, typed: the question stays open on it with
// the reason in place of its label, and nothing is written until a value
// passes or the question is cancelled.
TEST_F(Acoes, digitarValorQueNaoConfereFicaNaPerguntaComOQueFoiDigitado)
{
    abrirNoCartao(Papel::Detentor, 1);
    const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");
    // The first pass cancels after the refusal and the second corrects the value. One count taken
    // before the loop serves both, since the first pass writes nothing: the expected totals are
    // gravacoes + 0 and then gravacoes + 1.
    for (const bool corrige : {false, true}) {
        SCOPED_TRACE(corrige);
        selecionarDado(janela, "cpf");
        QString rotulo;
        bool aberta = false;
        auto vista = responderEntrada([&](QInputDialog* d) {
            // Only the last digit is wrong. For 418.237.650 the weighted sums are 219 and 257,
            // which leave 10 and 4 when divided by 11; 11 minus each gives the check digits 1 and
            // 7, so the number must end in 17.
            d->setTextValue("418.237.650-18");
            d->accept();
            // Visibility and label are taken here, inside the question, because by the time the
            // click returns it has been closed.
            aberta = d->isVisible();
            rotulo = d->labelText();
            EXPECT_EQ(d->textValue(), "418.237.650-18");
            EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
            if (!corrige) {
                d->reject();
                return;
            }
            d->setTextValue("390.533.447-05");
            d->accept();
        });
        clicar(janela, "zelDocDigitar");
        ASSERT_TRUE(vista->respondida);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(rotulo, "CPF: os dígitos verificadores do CPF não conferem.");
        EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes + (corrige ? 1 : 0));
    }
    EXPECT_EQ(guardadas().proprietarios.at(0).confirmados.value("cpf"), "390.533.447-05");
}

// "Digitar valor..." on a birth date the CNH gave: a date after today is
// refused like a day that does not exist, the question kept open on it; a
// date accepted over the CNH's is green with the CNH's date kept in sight.
TEST_F(Acoes, digitarDataDepoisDeHojeRecusadaEODocumentoFicaNoMotivo)
{
    Documento cnh;
    cnh.id = "cnh-1";
    cnh.tipo = TipoDoc::Cnh;
    cnh.origem = "leitura";
    cnh.arquivo = arquivos.pdf("cnh.pdf", 1);
    cnh.campos = {{"nome", "José"}, {"nascimento", "03/02/1990"}};
    documentosDoPrimeiroDono({cnh});
    // Tomorrow is the nearest date that must be refused, so it tests the limit itself, which the
    // year 2090 would not.
    const QString amanha = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    // The order matters, since all cases act on one card. The three refusals come first and must
    // leave the CNH's date unaccepted; after an accepted date the acceptance would already be
    // there. The last case types the CNH's own date over 03/02/1991, and the note about what the
    // document says must go away.
    const struct
    {
        QString digitado;
        QString recusa; // the question's label after "OK"; empty when accepted
        const char* guardado;
        const char* situacao;
    } casos[] = {
        {"03/02/2090", "Nascimento: 03/02/2090 é depois de hoje (", "03/02/1990", "confere: CNH"},
        {amanha, "Nascimento: " + amanha + " é depois de hoje (", "03/02/1990", "confere: CNH"},
        {"31/02/1990", "Nascimento: a data \"31/02/1990\" não existe", "03/02/1990", "confere: CNH"},
        {"03/02/1991", "", "03/02/1991", "conferido pelo engenheiro; o documento diz 03/02/1990 (CNH)"},
        {"03/02/1990", "", "03/02/1990", "conferido pelo engenheiro"},
    };
    abrirNoCartao(Papel::Detentor, 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        selecionarDado(janela, "nascimento");
        QString rotulo;
        // An accepted date closes the question with its label still "Nascimento:", while a refused
        // one leaves it open with the reason. It is then rejected here, or the click would never
        // return.
        auto vista = responderEntrada([&](QInputDialog* d) {
            d->setTextValue(c.digitado);
            d->accept();
            rotulo = d->labelText();
            if (d->isVisible())
                d->reject();
        });
        clicar(janela, "zelDocDigitar");
        ASSERT_TRUE(vista->respondida);
        EXPECT_TRUE(c.recusa.isEmpty() ? rotulo == "Nascimento:" : rotulo.startsWith(c.recusa)) << rotulo.toStdString();
        EXPECT_EQ(valorMostrado("nascimento"), QString::fromUtf8(c.guardado));
        EXPECT_EQ(situacao("nascimento"), QString::fromUtf8(c.situacao));
        const Ficha jose = guardadas().proprietarios.at(0);
        EXPECT_EQ(jose.aceitos.contains("nascimento"), c.recusa.isEmpty());
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(jose.confirmados.value("nascimento"), QString::fromUtf8(c.guardado));
        }
    }
}

// A value read that fails its check is never confirmed as checked.
TEST_F(Acoes, conferirValorLidoQueNaoConfereERecusado)
{
    Documento rg;
    rg.id = "rg-1";
    rg.tipo = TipoDoc::Rg;
    rg.origem = "leitura";
    rg.campos = {{"nome", "José"}, {"nascimento", "31/02/1960"}};
    documentosDoPrimeiroDono({rg});
    abrirNoCartao(Papel::Detentor, 1);
    // The impossible date is shown as it was read. This has to hold first, or the click could be
    // refused for an empty value instead of a failed check.
    ASSERT_EQ(valorMostrado("nascimento"), "31/02/1960");
    selecionarDado(janela, "nascimento");
    const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");
    clicar(janela, "zelDocConfirmar");
    // The status is rich text, so it is reduced to plain text and the comparison does not depend
    // on markup or on how the quotes are escaped.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(estado(janela)).toPlainText(),
              "Nascimento: a data \"31/02/1960\" não existe; escreva dd/mm/aaaa. Corrija com Digitar valor.");
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
    EXPECT_FALSE(guardadas().proprietarios.at(0).aceitos.contains("nascimento"));
}

// Both rounds type longo, so the second one opens on what the first stored. The values to expect
// are listed before the loop starts, so the card's original address is read before it is
// overwritten.
TEST_F(Acoes, digitarMostraOValorInteiroSemPassarDaJanela)
{
    abrirNoCartao(Papel::Detentor, 1);
    const QString longo =
        QStringList(4, QStringLiteral("Rodovia GO-010, km 38, Fazenda Santa Luzia, zona rural")).join(", ");
    for (const QString& valor : {valorMostrado("endereco"), longo}) {
        SCOPED_TRACE(valor.toStdString());
        selecionarDado(janela, "endereco");
        int larguraDoCampo = 0;
        int larguraDoTexto = 0;
        int larguraDaPergunta = 0;
        auto vista = responderEntrada([&](QInputDialog* d) {
            // Measured before the new text is set, so the widths belong to the value the question
            // opened with.
            const QLineEdit* campo = d->findChild<QLineEdit*>();
            larguraDoCampo = campo->width();
            larguraDoTexto = campo->fontMetrics().horizontalAdvance(campo->text());
            larguraDaPergunta = d->width();
            d->setTextValue(longo);
            d->accept();
        });
        clicar(janela, "zelDocDigitar");
        ASSERT_TRUE(vista->respondida);
        EXPECT_EQ(vista->titulo, "Digitar valor");
        EXPECT_EQ(vista->rotulo, "Endereço:");
        EXPECT_EQ(vista->texto, valor);
        EXPECT_LE(larguraDaPergunta, janela->width());
        // A short address must fit in its field with more than 8 pixels to spare. The long one
        // cannot fit, so the question must take the window's width, give or take 2 pixels below it
        // and never above.
        if (valor != longo)
            EXPECT_GT(larguraDoCampo, larguraDoTexto + 8);
        else
            EXPECT_GE(larguraDaPergunta, janela->width() - 2);
    }
}

// Row 2 is the second owner, proprietarios[1]. The new name must reach the list and the header
// while the same row stays selected.
TEST_F(Acoes, digitarONomeRenomeiaEEsvaziarNaoDesfaz)
{
    abrirNoCartao(Papel::Detentor, 2);
    selecionarDado(janela, "nome");
    auto vista = responderTexto("Ana Beatriz Costa");
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    EXPECT_EQ(itens(em<QListWidget>(janela, "zelDocFichas")).at(2), "● Ana Beatriz Costa");
    EXPECT_TRUE(em<QLabel>(janela, "zelDocCabecalho")->text().contains("<b>Ana Beatriz Costa</b>"));
    EXPECT_EQ(em<QListWidget>(janela, "zelDocFichas")->currentRow(), 2);

    // An empty answer drops the confirmed name but not the card's title, so the card does not go
    // back to its earlier name or end up with none.
    selecionarDado(janela, "nome");
    vista = responderTexto("");
    clicar(janela, "zelDocDigitar");
    ASSERT_TRUE(vista->respondida);
    EXPECT_EQ(itens(em<QListWidget>(janela, "zelDocFichas")).at(2), "● Ana Beatriz Costa");
    EXPECT_FALSE(guardadas().proprietarios.at(1).confirmados.contains("nome"));
}

TEST_F(Acoes, digitarSemDadoSelecionadoNadaPergunta)
{
    abrirNoCartao(Papel::Detentor, 1);
    // Set up although no question is expected: if one did open, it would be cancelled and recorded
    // in respondida instead of holding the test.
    auto vista = cancelarEntrada();
    clicar(janela, "zelDocDigitar");
    // A question asked at the click would hold it until answered; one posted
    // runs here.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_FALSE(vista->respondida);
    EXPECT_EQ(estado(janela), "");
}

// A new card goes to the end of its list and is selected there. It belongs to no row of the
// drawing, hence indiceGeo -1 and the ending "novo" or "sem trecho". Its name is stored as
// confirmed, yet aceitos stays empty until the engineer checks it.
TEST_F(Acoes, novaFichaSelecionadaComONomeConfirmadoSemAceite)
{
    const struct
    {
        Papel papel;
        const char* item;
    } casos[] = {{Papel::Detentor, "● Dona Rosa · novo"}, {Papel::Confrontante, "● Dona Rosa · sem trecho"}};
    for (const auto& c : casos) {
        abrirNoCartao(c.papel, 0);
        auto vista = responderTexto("  Dona Rosa ");
        clicar(janela, "zelDocNova");
        ASSERT_TRUE(vista->respondida);
        EXPECT_EQ(vista->titulo, "Nova ficha");
        EXPECT_EQ(vista->rotulo, "Nome:");
        EXPECT_EQ(vista->texto, "");
        auto* lista = em<QListWidget>(janela, "zelDocFichas");
        EXPECT_EQ(lista->currentRow(), lista->count() - 1);
        EXPECT_EQ(lista->currentItem()->text(), c.item);
    }
    const FichasDoDesenho f = guardadas();
    for (const Ficha& nova : {f.proprietarios.back(), f.confrontantes.back()}) {
        EXPECT_EQ(nova.titulo, "Dona Rosa");
        EXPECT_EQ(nova.indiceGeo, -1);
        EXPECT_EQ(nova.confirmados, (QMap<QString, QString>{{"nome", "Dona Rosa"}}));
        EXPECT_TRUE(nova.aceitos.isEmpty());
    }
    EXPECT_EQ(f.proprietarios.back().papel, Papel::Detentor);
    EXPECT_EQ(f.confrontantes.back().papel, Papel::Confrontante);

    // A name of spaces only is trimmed to nothing and counts as no name, so it writes as little as
    // a cancelled question.
    const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");
    auto branco = responderTexto("   ");
    clicar(janela, "zelDocNova");
    auto cancelado = cancelarEntrada();
    clicar(janela, "zelDocNova");
    EXPECT_TRUE(branco->respondida && cancelado->respondida);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
}

// Removal takes only the record off the card: the PDF must still be on disk afterwards, and the
// host must not have been asked a yes or no question.
TEST_F(Acoes, removerSemPerguntarEArquivoFica)
{
    const QString pdf = arquivos.pdf("rg.pdf", 1);
    Documento rg;
    rg.id = "rg-1";
    rg.tipo = TipoDoc::Rg;
    rg.arquivo = pdf;
    Documento cpf;
    cpf.id = "cpf-1";
    cpf.tipo = TipoDoc::Cpf;
    documentosDoPrimeiroDono({rg, cpf});

    abrirNoCartao(Papel::Detentor, 1);
    // With two documents on the card, a click that fell back on the first or last row would show
    // as a size of 1.
    clicar(janela, "zelDocRemover"); // nothing selected
    EXPECT_EQ(guardadas().proprietarios.at(0).documentos.size(), 2u);
    em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
    clicar(janela, "zelDocRemover");
    const Ficha jose = guardadas().proprietarios.at(0);
    ASSERT_EQ(jose.documentos.size(), 1u);
    EXPECT_EQ(jose.documentos[0].id, "cpf-1");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(host.chamadasDe("perguntarSimNao").isEmpty());
    EXPECT_EQ(em<QTableWidget>(janela, "zelDocLista")->rowCount(), 1);
}

TEST_F(Acoes, abrirArquivoSoParaDocumentoQueExiste)
{
    const QString pdf = arquivos.pdf("matricula.pdf", 2);
    // The capitals in the extension and the space in the name must not keep an image from opening.
    const QString jpg = arquivos.imagem("RG FRENTE.JPG", "JPG");
    const QString script = arquivos.gravar("instalar.sh", "#!/bin/sh\necho oi\n");
    // A folder with a document's name: it exists and ends in .pdf, so only a check that it is a
    // regular file turns it away.
    QDir().mkpath(arquivos.caminho("pasta.pdf"));
    const QString recusa =
        erroHtml(QStringLiteral("Arquivo não aberto: só PDF ou imagem que exista neste computador."));
    // A document with no file is a case of its own: it neither reaches the host nor shows the
    // refusal.
    const struct
    {
        QString arquivo;
        QString aoHost; // empty: nothing reaches the host
        QString estado;
    } casos[] = {
        {pdf, QFileInfo(pdf).canonicalFilePath(), ""},
        {jpg, QFileInfo(jpg).canonicalFilePath(), ""},
        {script, "", recusa},
        {arquivos.caminho("pasta.pdf"), "", recusa},
        {arquivos.caminho("sumiu.pdf"), "", recusa},
        {"", "", ""},
    };
    // The documents are stored in the order of the cases, so case i is row i of the window's list.
    std::vector<Documento> documentos;
    for (const auto& c : casos) {
        Documento d;
        d.id = QStringLiteral("d%1").arg(documentos.size());
        d.arquivo = c.arquivo;
        documentos.push_back(d);
    }
    documentosDoPrimeiroDono(documentos);
    abrirNoCartao(Papel::Detentor, 1);
    Gestos::clicarNoTexto<QPushButton>(janela, "Abrir arquivo"); // nothing selected
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].arquivo.toStdString());
        // The status would otherwise keep the refusal of the case before, and the last case, which
        // expects no message, could not be told from it.
        em<QLabel>(janela, "zelDocEstado")->clear();
        const int antes = host.chamadasDe("abrirArquivo").size();
        em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(int(i), 0);
        Gestos::clicarNoTexto<QPushButton>(janela, "Abrir arquivo");
        const auto chamadas = host.chamadasDe("abrirArquivo");
        if (casos[i].aoHost.isEmpty()) {
            EXPECT_EQ(chamadas.size(), antes);
        } else {
            ASSERT_EQ(chamadas.size(), antes + 1);
            // The host gets the canonical path, with links and relative parts resolved, not the
            // text stored on the card.
            EXPECT_EQ(chamadas.last().argumentos, QStringList{casos[i].aoHost});
        }
        EXPECT_EQ(estado(janela), casos[i].estado);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
