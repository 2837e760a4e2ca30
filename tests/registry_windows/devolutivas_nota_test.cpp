/*
 * Follows a returned note through the window: stored notes are loaded into the widgets, edited,
 * collected back into the edited note, and switched or deleted from the list. Most cases store
 * their notes first and then open the window, which shows the newest one, or starts a note from
 * the drawing when nothing is stored. The edited note does not follow the widgets by itself, so a
 * case calls coletar before it reads fields back. The rest covers what the window works out along
 * the way: deadlines, pending items, the warning about an office's past demands, and the reply
 * letter.
 */
#include "ApoioDevolutivas.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

using DevolutivasNota = Devolutivas;

// Builds a note with different values in its fields, so that two fields swapped on loading or
// collecting would show. One requirement is resolved and the other is not, which the list later
// counts as one pending.
NotaDevolutiva notaCompleta()
{
    NotaDevolutiva n;
    n.uf = "GO";
    n.comarca = "Silvânia";
    n.cartorio = "Cartório de Registro de Imóveis de Silvânia";
    n.cns = "025478";
    n.prenotacao = "45.871";
    n.imovel = "Fazenda Boa Esperança";
    n.matricula = "23.456";
    n.dataNota = QDate(2025, 3, 4);
    n.vencimento = QDate(2025, 4, 3);
    // Spaces in front and line breaks at the end are deliberate: the note's text must come back
    // exactly, without trimming.
    n.texto = "  NOTA DEVOLUTIVA\n1) Apresentar o CCIR.\n\n";
    n.arquivo = "/notas/nota.pdf";
    n.desenho = "20250101-000000-abcd";
    n.minuta = "Ao Oficial\n\nResposta.\n";
    Exigencia a = exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel, Responsavel::Proprietario, true);
    a.peca = "CCIR";
    a.solucao = "CCIR 2024 quitado, anexo.";
    a.oQueFazer = "Emitir no site do INCRA.";
    Exigencia b = exigencia("Juntar anuência.", CategoriaExig::Anuencia, Responsavel::Confrontante);
    b.oQueFazer = "Colher a assinatura.";
    n.exigencias = {a, b};
    return n;
}

TEST_F(DevolutivasNota, carregarEColetarDevolvemCadaCampo)
{
    // The stored copy is what later comparisons use, as it also carries the id the note is kept
    // under.
    const NotaDevolutiva guardada = guardarNota(notaCompleta());
    abrir();
    EXPECT_EQ(campo("zelDevCartorio")->text(), guardada.cartorio);
    EXPECT_EQ(campo("zelDevUf")->text(), "GO");
    EXPECT_EQ(w<QDateEdit>("zelDevData")->date(), QDate(2025, 3, 4));
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(), guardada.texto);
    janela->coletar();
    // Loading and collecting with no edit between must give back an equal note, or merely opening
    // a note would alter it.
    EXPECT_TRUE(janela->notaEditada() == guardada);

    // Each widget into its field, trimmed where the form trims.
    campo("zelDevCartorio")->setText("  Outro cartório ");
    campo("zelDevComarca")->setText(" Itu ");
    // The box takes two characters, so " s" just fits; trimming and upper-casing then leave "S".
    campo("zelDevUf")->setText(" s");
    campo("zelDevCns")->setText(" 11.111-1 ");
    campo("zelDevPrenotacao")->setText(" 9 ");
    campo("zelDevMatricula")->setText(" 77 ");
    campo("zelDevImovel")->setText(" Sítio ");
    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 5, 6));
    // Set after the note's date, because a change there can fill this box by itself, as the next
    // case shows.
    w<QDateEdit>("zelDevVencimento")->setDate(QDate(2025, 6, 5));
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(" texto \n");
    w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText(" carta \n");
    QTableWidget* t = tabela();
    t->item(1, 0)->setText("  Juntar a anuência do vizinho. ");
    // Entries are chosen by index: 2 must come back as DivergenciaConfrontante, and 3 in the next
    // column as Cartorio.
    qobject_cast<QComboBox*>(t->cellWidget(1, 1))->setCurrentIndex(2);
    qobject_cast<QComboBox*>(t->cellWidget(1, 2))->setCurrentIndex(3);
    t->item(1, 3)->setText(" Pedir ao vizinho ");
    // Column 5 is hidden from the user, yet its text must still reach peca.
    t->item(1, 5)->setText(" Carta ");
    t->item(1, 6)->setText(" Enviada ");
    // The two ticks are turned opposite ways, so a row mix-up or a tick that works in one
    // direction alone would be noticed.
    t->item(1, 7)->setCheckState(Qt::Checked);
    t->item(0, 7)->setCheckState(Qt::Unchecked);
    janela->coletar();
    const NotaDevolutiva& n = janela->notaEditada();
    EXPECT_EQ(n.cartorio, "Outro cartório");
    EXPECT_EQ(n.comarca, "Itu");
    EXPECT_EQ(n.uf, "S");
    EXPECT_EQ(n.cns, "11.111-1");
    EXPECT_EQ(n.prenotacao, "9");
    EXPECT_EQ(n.matricula, "77");
    EXPECT_EQ(n.imovel, "Sítio");
    EXPECT_EQ(n.dataNota, QDate(2025, 5, 6));
    EXPECT_EQ(n.vencimento, QDate(2025, 6, 5));
    // Unlike the one-line fields, the note's text and the letter keep their outer spaces and line
    // breaks.
    EXPECT_EQ(n.texto, " texto \n");
    EXPECT_EQ(n.minuta, " carta \n");
    // The id, file and drawing are not edited here and must survive collecting; with another id
    // the note would no longer be the stored one.
    EXPECT_EQ(n.id, guardada.id);
    EXPECT_EQ(n.arquivo, guardada.arquivo);
    EXPECT_EQ(n.desenho, guardada.desenho);
    ASSERT_EQ(n.exigencias.size(), 2u);
    const Exigencia& e = n.exigencias[1];
    EXPECT_EQ(e.texto, "Juntar a anuência do vizinho.");
    EXPECT_EQ(e.categoria, CategoriaExig::DivergenciaConfrontante);
    EXPECT_EQ(e.responsavel, Responsavel::Cartorio);
    EXPECT_EQ(e.oQueFazer, "Pedir ao vizinho");
    EXPECT_EQ(e.peca, "Carta");
    EXPECT_EQ(e.solucao, "Enviada");
    EXPECT_TRUE(e.resolvida);
    EXPECT_FALSE(n.exigencias[0].resolvida);
}

TEST_F(DevolutivasNota, conselhoMostradoViraOQueFazerGuardadoEDatasInvalidasFicamSemData)
{
    NotaDevolutiva n;
    n.cartorio = "Registro de Imóveis de Tatuí";
    n.exigencias = {exigencia("Apresentar o CCIR atualizado.", CategoriaExig::CertidoesImovel)};
    guardarNota(n);
    abrir();
    const QString conselho = sugestaoLocal(n.exigencias[0]);
    // Without this check, an empty suggestion would match an empty cell and the comparisons below
    // would prove nothing.
    ASSERT_FALSE(conselho.isEmpty());
    EXPECT_EQ(tabela()->item(0, 3)->text(), conselho);
    EXPECT_EQ(w<QDateEdit>("zelDevData")->text(), "sem data");
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->text(), "sem data");
    janela->coletar();
    // The stored requirement had no oQueFazer of its own; collecting turns the advice on display
    // into the note's value.
    EXPECT_EQ(janela->notaEditada().exigencias[0].oQueFazer, conselho);
    // A QDateEdit holds some date even while it shows "sem data", so collecting has to turn that
    // state into an invalid QDate.
    EXPECT_FALSE(janela->notaEditada().dataNota.isValid());
    EXPECT_FALSE(janela->notaEditada().vencimento.isValid());

    // The empty box takes a date typed as a user types it, day first.
    auto* data = w<QDateEdit>("zelDevData");
    data->setFocus();
    // The digits fill day, month and year in turn without separators: 05, 03, 2025 is 5 March, not
    // 3 May.
    QTest::keyClicks(data, "05032025");
    EXPECT_EQ(data->date(), QDate(2025, 3, 5));
    // The empty due date is filled in thirty days after the note's date: 26 days to the end of
    // March and 4 more give 4 April.
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 4, 4));
}

TEST_F(DevolutivasNota, prazoComTextoECorPelaDistanciaAoVencimento)
{
    abrir();
    const struct
    {
        // Days from today to the due date, chosen on both sides of each change of colour: 0 still
        // counts as not overdue, 7 is the last yellow day and 8 the first green one. For -1 the
        // text gives the count without its sign.
        int dias;
        const char* texto;
        Cor cor;
    } casos[] = {
        {-1, "vencida há 1 dia(s)", Cor::Vermelho},
        {0, "faltam 0 dia(s)", Cor::Amarelo},
        {7, "faltam 7 dia(s)", Cor::Amarelo},
        {8, "faltam 8 dia(s)", Cor::Verde},
    };
    for (const auto& c : casos) {
        w<QDateEdit>("zelDevVencimento")->setDate(QDate::currentDate().addDays(c.dias));
        EXPECT_EQ(w<QLabel>("zelDevPrazo")->text(),
                  QString("<span style='color:%1'>%2</span>").arg(corTexto(c.cor).name(), QString::fromUtf8(c.texto)))
            << c.dias;
    }
}

TEST_F(DevolutivasNota, notaNovaTomaDoDesenhoAComarcaSemAUf)
{
    const struct
    {
        const char* municipio;
        const char* comarca;
    } casos[] = {{"Itu/SP", "Itu"}, {"Itu - SP", "Itu"}, {" São José dos Campos ", "São José dos Campos"}};
    // Nothing is saved between rounds, so each opening starts again from the block just set. The
    // state after a slash or a dash is dropped, and outer spaces are trimmed.
    for (const auto& c : casos) {
        host.desenho()->definirBloco(QJsonObject{{"imovel", "Sítio Três Marias"},
                                                 {"matricula", "4.512"},
                                                 {"cns", "12.345-6"},
                                                 {"municipioComarca", QString::fromUtf8(c.municipio)}});
        abrir(); // nothing stored: the window starts a note from the drawing
        EXPECT_EQ(campo("zelDevComarca")->text(), QString::fromUtf8(c.comarca)) << c.municipio;
        EXPECT_EQ(campo("zelDevImovel")->text(), "Sítio Três Marias");
        EXPECT_EQ(campo("zelDevMatricula")->text(), "4.512");
        EXPECT_EQ(campo("zelDevCns")->text(), "12.345-6");
        // The drawing's block names no registry office, so this field has nothing to start from.
        EXPECT_TRUE(campo("zelDevCartorio")->text().isEmpty());
    }

    guardarNota(notaCompleta());
    abrir();
    clicar("zelDevNova");
    // The drawing still holds the last block of the loop, so the new note takes its district and
    // not "Silvânia" from the stored note that was on display.
    EXPECT_EQ(campo("zelDevComarca")->text(), "São José dos Campos");
    EXPECT_TRUE(campo("zelDevPrenotacao")->text().isEmpty());
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_EQ(w<QDateEdit>("zelDevData")->text(), "sem data");
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->text(), "sem data");
    // No row stays selected, so the list does not present a stored note as the one being edited.
    EXPECT_EQ(w<QListWidget>("zelDevLista")->currentRow(), -1);
    EXPECT_EQ(estado(), "Nova nota — cole o texto ou leia o PDF.");

    // With no drawing the fields must be emptied, not left with what the previous new note had
    // taken.
    host.definirDesenho(nullptr);
    clicar("zelDevNova");
    EXPECT_TRUE(campo("zelDevComarca")->text().isEmpty());
    EXPECT_TRUE(campo("zelDevImovel")->text().isEmpty());
}

TEST_F(DevolutivasNota, pendenciasPorResponsavelEMarcaDeResolvida)
{
    NotaDevolutiva n;
    n.exigencias = {exigencia("Um.", CategoriaExig::Outra, Responsavel::Proprietario),
                    exigencia("Dois.", CategoriaExig::Outra, Responsavel::Cartorio),
                    exigencia("Três.", CategoriaExig::Outra, Responsavel::Proprietario)};
    guardarNota(n);
    abrir();
    auto* resumo = w<QLabel>("zelDevPorResponsavel");
    // Item numbers are table rows counted from 1, and someone with nothing pending is left out.
    EXPECT_EQ(resumo->text(), "Providências pendentes — Proprietário: itens 1, 3 · Cartório: itens 2");

    qobject_cast<QComboBox*>(tabela()->cellWidget(0, 2))->setCurrentIndex(0);
    // Groups keep the order of the combo box, not of the rows: item 3 of Proprietário comes before
    // item 2 of Cartório. The summary follows the combo box at once, with no collecting.
    EXPECT_EQ(resumo->text(),
              "Providências pendentes — Responsável técnico: itens 1 · Proprietário: itens 3 · Cartório: itens 2");

    // The pointer is used again after the tick, so a tick has to recolour this same item;
    // refilling the table would delete it.
    QTableWidgetItem* primeira = tabela()->item(1, 0);
    EXPECT_EQ(primeira->background().color(), corFundo(Cor::Vermelho));
    EXPECT_EQ(primeira->foreground().color(), corTexto(Cor::Vermelho));
    tabela()->item(1, 7)->setCheckState(Qt::Checked); // as the user's tick does
    EXPECT_EQ(primeira->background().color(), corFundo(Cor::Verde));
    EXPECT_EQ(primeira->foreground().color(), corTexto(Cor::Verde));
    // Item 2 was the last one pending for Cartório, so the whole group goes.
    EXPECT_EQ(resumo->text(), "Providências pendentes — Responsável técnico: itens 1 · Proprietário: itens 3");
    tabela()->item(0, 7)->setCheckState(Qt::Checked);
    tabela()->item(2, 7)->setCheckState(Qt::Checked);
    EXPECT_EQ(resumo->text(), "Todas as exigências atendidas.");
    tabela()->item(2, 7)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(tabela()->item(2, 0)->background().color(), corFundo(Cor::Vermelho));

    // An edit of another column recolours nothing.
    tabela()->item(2, 6)->setText("Feito");
    EXPECT_EQ(tabela()->item(2, 0)->background().color(), corFundo(Cor::Vermelho));

    // The ticks and the edit above are unsaved, so the answer has to be ready before a new note is
    // asked for.
    responderAlteracoes(host, "Descartar");
    clicar("zelDevNova");
    // A note with no requirements gives an empty summary, not the message that all are met.
    EXPECT_TRUE(resumo->text().isEmpty());
}

TEST_F(DevolutivasNota, avisoDoQueOCartorioJaPediuAparecePeloEscritorio)
{
    // Two notes from the same office make the same demand, which gives the warning a past request
    // to report.
    for (int i = 0; i < 2; ++i) {
        NotaDevolutiva antiga;
        antiga.cns = "02.547-8";
        antiga.uf = "GO";
        antiga.comarca = "Silvânia";
        antiga.exigencias = {exigencia("Apresentar o CCIR do imóvel.", CategoriaExig::CertidoesImovel)};
        guardarNota(antiga);
    }
    abrir(); // shows the newest stored note, itself from that office
    auto* aviso = w<QLabel>("zelDevRecorrentes");
    EXPECT_FALSE(aviso->isHidden());
    // The beginning and the end are compared apart, which leaves the details between them free.
    EXPECT_TRUE(aviso->text().startsWith("<b>Este cartório já pediu antes</b> — CCIR, ITR e certidões"))
        << aviso->text().toStdString();
    EXPECT_TRUE(aviso->text().endsWith(". <span style='color:#7a6a20'>Conferir antes do próximo protocolo.</span>"));
    EXPECT_EQ(aviso->textFormat(), Qt::RichText);

    clicar("zelDevNova");
    const struct
    {
        const char* nome;
        const char* texto;
    } outroEscritorio[] = {{"zelDevCns", "x"}, {"zelDevComarca", "x"}, {"zelDevUf", "MT"}};
    for (const auto& c : outroEscritorio) {
        campo(c.nome)->setText(c.texto);
        // setText does not emit editingFinished, which a line edit sends on Enter or on losing
        // focus, so the signal is sent by hand to make the warning look again.
        emit campo(c.nome)->editingFinished();
    }
    EXPECT_TRUE(aviso->isHidden());
    // The CNS alone brings the warning back, though district and state still name another place.
    // Punctuation does not count: "025478" matches the stored "02.547-8".
    campo("zelDevCns")->setText("025478");
    emit campo("zelDevCns")->editingFinished();
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_TRUE(janela->notaEditada().cns.isEmpty()); // the banner asks with a copy
}

TEST_F(DevolutivasNota, separarAdicionarRemoverEMinuta)
{
    abrir();
    clicar("zelDevSeparar");
    EXPECT_EQ(estado(), "Cole o texto da nota primeiro.");
    EXPECT_EQ(tabela()->rowCount(), 0);

    w<QPlainTextEdit>("zelDevTexto")
        ->setPlainText("NOTA DEVOLUTIVA\n1) Apresentar o CCIR quitado.\n2) Juntar a anuência do confrontante.");
    clicar("zelDevSeparar");
    // Three lines give two requirements: the heading has no item number and is not taken as one.
    ASSERT_EQ(tabela()->rowCount(), 2);
    // Expected values come from classificar itself, so a change to its keywords does not break
    // this case; what is checked is that the window uses its result.
    EXPECT_EQ(tabela()->item(0, 0)->text(), classificar("Apresentar o CCIR quitado.").texto);
    EXPECT_EQ(qobject_cast<QComboBox*>(tabela()->cellWidget(1, 1))->currentIndex(),
              int(classificar("Juntar a anuência do confrontante.").categoria));
    EXPECT_EQ(abas()->currentIndex(), 1);
    EXPECT_EQ(estado(), "2 exigência(s) separada(s) e classificada(s) por palavras-chave — confira a categoria e "
                        "quem resolve.");

    // Nothing selected: nothing removed.
    tabela()->setCurrentCell(-1, -1);
    clicarEm("Remover");
    EXPECT_EQ(tabela()->rowCount(), 2);

    tabela()->item(1, 6)->setText("Anuência colhida");
    clicarEm("Adicionar exigência");
    ASSERT_EQ(tabela()->rowCount(), 3);
    // An added row starts with the values of an empty Exigencia: category "Outra", the first
    // person in the list, and the advice given for such a requirement.
    EXPECT_EQ(qobject_cast<QComboBox*>(tabela()->cellWidget(2, 1))->currentText(), "Outra");
    EXPECT_EQ(qobject_cast<QComboBox*>(tabela()->cellWidget(2, 2))->currentIndex(), 0);
    EXPECT_EQ(tabela()->item(2, 3)->text(), sugestaoLocal(Exigencia()));
    EXPECT_EQ(tabela()->item(1, 6)->text(), "Anuência colhida"); // collected before the refill

    tabela()->setCurrentCell(0, 0);
    clicarEm("Remover");
    ASSERT_EQ(tabela()->rowCount(), 2);
    // The old row 1 moved up with its typed text, so the selected row was removed and the edits
    // outlived the refill.
    EXPECT_EQ(tabela()->item(0, 6)->text(), "Anuência colhida");

    Profissional p;
    p.nome = "Ana Paula Ribeiro";
    p.crea = "GO-12345/D";
    p.credenciamento = "ABCD";
    // Saved after the window was opened, yet the letter below must carry the name, so details read
    // once at opening would not be enough.
    ASSERT_TRUE(gravarProfissional(p));
    campo("zelDevPrenotacao")->setText("45.871");
    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 3, 4));
    clicar("zelDevMinuta");
    // Collected before comparing, so that the expected letter is built from the same registration
    // number and date as the one in the box.
    janela->coletar();
    EXPECT_EQ(w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText(),
              minutaResposta(janela->notaEditada(), {p.nome, p.crea, p.credenciamento}));
    // The comparison above would also hold if both letters left the signer out, so the name is
    // looked for separately.
    EXPECT_TRUE(w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText().contains("Ana Paula Ribeiro"));
    EXPECT_EQ(abas()->currentIndex(), 2);
}

// The office settings hold the technical manager; a profile stored without
// the manager's file beside it (written by hand, or by an older version)
// still signs the letter with the name, CREA and INCRA code.
TEST_F(DevolutivasNota, minutaAssinadaPeloResponsavelDoEscritorio)
{
    Escritorio e;
    e.empresa = "Terra Firme Agrimensura";
    e.responsavel = "Maria Souza";
    e.crea = "1012345678";
    e.credenciamento = "ABCD";
    ASSERT_TRUE(gravarJson(pastaBase() + "/escritorio.json", e.paraJson()));
    // This note already has a letter of its own, ending in "Resposta."; the click has to put the
    // generated one in its place.
    guardarNota(notaCompleta());
    abrir();
    clicar("zelDevMinuta");
    const QString minuta = w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText();
    // Matching the end fixes the order of the signature: name, CREA, INCRA code, then one line
    // break.
    EXPECT_TRUE(minuta.endsWith("Maria Souza\nCREA 1012345678\nCredenciado INCRA ABCD\n")) << minuta.toStdString();
    EXPECT_FALSE(minuta.contains("Responsável técnico")) << minuta.toStdString();
}

TEST_F(DevolutivasNota, listaDasNotasGuardadasTrocaApagaEDescartaOQueNaoFoiSalvo)
{
    NotaDevolutiva antiga;
    // Fixed ids make the order certain: this one begins with 2024 and the other with 2025, and the
    // newer note takes row 0.
    antiga.id = "20240101-000000-1000";
    antiga.cartorio = "Registro de Imóveis de Tatuí";
    antiga.prenotacao = "90.311";
    antiga.exigencias = {exigencia("Um.", CategoriaExig::Outra, Responsavel::Proprietario, true)};
    guardarNota(antiga);
    NotaDevolutiva nova = notaCompleta();
    nova.id = "20250101-000000-1000";
    guardarNota(nova);

    abrir();
    auto* lista = w<QListWidget>("zelDevLista");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->currentRow(), 0);
    // The title is the date and the property when the note has them; the other note has neither
    // and falls back to its registry office. Just unresolved requirements are counted, one of two
    // here and none of one below, and the colour follows that count.
    EXPECT_EQ(lista->item(0)->text(), "04/03/2025 · Fazenda Boa Esperança\nprenotação 45.871 — 1 pendente(s)");
    EXPECT_EQ(lista->item(1)->text(), "Registro de Imóveis de Tatuí\nprenotação 90.311 — 0 pendente(s)");
    EXPECT_EQ(lista->item(0)->foreground().color(), corTexto(Cor::Vermelho));
    EXPECT_EQ(lista->item(1)->foreground().color(), corTexto(Cor::Verde));
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "45.871");

    int perguntas = 0;
    responderAlteracoes(host, "Descartar", &perguntas);
    campo("zelDevPrenotacao")->setText("editada");
    lista->setCurrentRow(1);
    EXPECT_EQ(perguntas, 1); // and let go, as answered
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "90.311");
    // Going back shows the stored number, not "editada", so the discarded edit was not kept
    // anywhere.
    lista->setCurrentRow(0);
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "45.871");

    bool resposta = false;
    // The lambda holds resposta by reference, so changing the variable later changes the answer
    // without a new handler.
    host.responderSimNao = [&](const QString& titulo, const QString& pergunta) {
        EXPECT_EQ(titulo, "Apagar nota");
        EXPECT_EQ(pergunta, "Apagar esta nota devolutiva?");
        return resposta;
    };
    clicarEm("Apagar");
    // Answering no leaves both notes stored; the yes below deletes one, and the window moves on to
    // the note that remains.
    EXPECT_EQ(notas().size(), 2u);
    resposta = true;
    clicarEm("Apagar");
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "90.311");
    // One question for the refusal and one for the deletion; the count must still be two after the
    // last click.
    EXPECT_EQ(host.chamadasDe("perguntarSimNao").size(), 2);

    clicar("zelDevNova"); // no id yet: nothing to ask
    clicarEm("Apagar");
    EXPECT_EQ(host.chamadasDe("perguntarSimNao").size(), 2);
    EXPECT_EQ(notas().size(), 1u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
