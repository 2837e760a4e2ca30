/*
 * Checks what the two windows show when opened on the sample drawing: cards, colours, totals,
 * tables, buttons and the header of the selected card. Tests that need special cards store them
 * before opening the window. Some expectations are fixed texts from the sample; the colours and
 * the property's rows are computed by calling avaliar with the same rules and today's date, so
 * they follow the rules when these change. Several tests also count writes, because opening or
 * looking must store nothing.
 */
#include <QHeaderView>
#include <QSplitter>

#include "ApoioFichas.h"
#include "ApoioGestos.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Fichas = JanelaDeFichas;

// Green and yellow are fixed at zero, so this fits only samples whose cards are all red; %4 is
// their number.
const QString kResumoTodasVermelhas = QStringLiteral("%1 0 ficha(s) verde(s) · %2 0 amarela(s) · %3 %4 vermelha(s)");

// The three marks go in together and the number in a second call, since the arg overload that
// takes several values accepts only strings. For n = 4 the text ends in "4 vermelha(s)".
QString resumoVermelho(int n)
{
    return kResumoTodasVermelhas.arg(bolinha(Cor::Verde), bolinha(Cor::Amarelo), bolinha(Cor::Vermelho)).arg(n);
}

// Both entry points are called with no drawing, so two warnings are expected, each with just a
// title and a text among its arguments. No window may be created or shown.
TEST_F(Fichas, semDesenhoAvisaSemPaiENaoAbreJanela)
{
    host.definirDesenho(nullptr);
    abrirDocumentosProprietarios(&host);
    abrirDocumentosConfrontantes(&host);
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(avisos.size(), 2);
    for (const auto& a : avisos)
        EXPECT_EQ(a.argumentos, QStringList({"Quarvel Zelvar", "Abra o desenho do imóvel primeiro."}));
    EXPECT_TRUE(host.janelasMostradas().isEmpty());
    EXPECT_TRUE(host.chamadasDe("mostrarJanela").isEmpty());
}

// Opens the owners' window on an untouched sample. It must not block the host, must delete itself
// on closing, and must leave the drawing without a cards block or a project identifier.
TEST_F(Fichas, docpropMostraOImovelETresProprietariosSemGravarNada)
{
    abrirDocumentosProprietarios(&host);
    QDialog* janela = ultimaJanela();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), "Documentos dos Proprietários — Quarvel Zelvar");
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(janela->isModal());
    EXPECT_EQ(janela->minimumSize(), QSize(1000, 640));
    EXPECT_EQ(janela->size(), QSize(1100, 720));

    auto* lista = em<QListWidget>(janela, "zelDocFichas");
    EXPECT_EQ(itens(lista), QStringList({"● Imóvel", "● José Antônio Ribeiro", "● Ana Beatriz Ribeiro Costa",
                                         "● Carlos Eduardo Ribeiro"}));
    EXPECT_EQ(lista->currentRow(), 0);
    // Bringing the cards up to date in memory writes nothing either: this call comes before the
    // write counts below, which must still be zero.
    const FichasDoDesenho fichas = fichasAtualizadas(desenho());
    // Puts the cards in the order of the list, so row i is compared with sequencia[i]. The
    // elements are pointers, not copies, so fichas stays in a named variable while they are used.
    const std::vector<const Ficha*> sequencia = sequenciaDeFichas(fichas, Papel::Detentor);
    for (int i = 0; i < lista->count(); ++i) {
        const Cor cor = avaliar(*sequencia[size_t(i)], regras(), QDate::currentDate()).cor;
        EXPECT_EQ(lista->item(i)->foreground().color(), corTexto(cor)) << i;
        EXPECT_EQ(lista->item(i)->background().color(), corFundo(cor)) << i;
    }
    // Four red cards: the property and the three owners, none of them with a document yet.
    EXPECT_EQ(em<QLabel>(janela, "zelDocResumo")->text(), resumoVermelho(4));
    EXPECT_TRUE(em<QLabel>(janela, "zelDocCabecalho")->text().contains("<b>Imóvel</b>"));
    EXPECT_EQ(estado(janela), "");
    EXPECT_EQ(em<QPushButton>(janela, "zelDocNova")->text(), "Novo proprietário");

    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarProjeto"), 0);
    EXPECT_TRUE(desenho()->lerDados("zelvarProjeto").isEmpty());
}

// A neighbour with two stretches gets two cards, told apart by the stretch number; names that
// appear once carry no number. The list starts directly with a neighbour, so here row 0 is not the
// property.
TEST_F(Fichas, docconfListaUmaFichaPorTrechoSemAFichaDoImovel)
{
    abrirDocumentosConfrontantes(&host);
    QDialog* janela = ultimaJanela();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), "Documentos dos Confrontantes — Quarvel Zelvar");
    EXPECT_EQ(itens(em<QListWidget>(janela, "zelDocFichas")),
              QStringList({"● Estrada Municipal SLV-040", "● Sebastião Pereira de Almeida · trecho 2",
                           "● Sebastião Pereira de Almeida · trecho 3", "● Raimundo Nonato Ferreira",
                           "● Antônio Carlos Mendes; Lúcia Helena Mendes", "● Agropecuária Vale do Corumbá Ltda."}));
    EXPECT_EQ(em<QPushButton>(janela, "zelDocNova")->text(), "Novo confrontante");
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
}

// Fixes the layout that the other tests rely on, such as the column order and the object names of
// the buttons. Neither table may be edited in place: values change through the buttons.
TEST_F(Fichas, disposicaoColunasEBotoes)
{
    QDialog* janela = abrir(Papel::Detentor);
    ASSERT_NE(janela, nullptr);
    auto cabecalhos = [](QTableWidget* t) {
        QStringList c;
        for (int i = 0; i < t->columnCount(); ++i)
            c << t->horizontalHeaderItem(i)->text();
        return c;
    };
    auto* dados = em<QTableWidget>(janela, "zelDocDados");
    auto* documentos = em<QTableWidget>(janela, "zelDocLista");
    EXPECT_EQ(cabecalhos(dados), QStringList({"Dado", "Valor", "Situação"}));
    EXPECT_EQ(cabecalhos(documentos), QStringList({"Documento", "Data", "Origem", "Arquivo"}));
    EXPECT_EQ(dados->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(documentos->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QSplitter* divisor = janela->findChild<QSplitter*>();
    ASSERT_NE(divisor, nullptr);
    EXPECT_EQ(divisor->orientation(), Qt::Horizontal);
    // These buttons are found by object name, so their captions may change freely; the two after
    // the loop are found by caption.
    for (const char* nome : {"zelDocConfirmar", "zelDocDigitar", "zelDocAdicionar", "zelDocEditar", "zelDocDoBanco",
                             "zelDocRemover", "zelDocEnviar"})
        em<QPushButton>(janela, nome);
    EXPECT_NE(Gestos::botaoComTexto<QPushButton>(janela, "Abrir arquivo"), nullptr);
    EXPECT_NE(Gestos::botaoComTexto<QPushButton>(janela, "Fechar"), nullptr);
    EXPECT_TRUE(em<QLabel>(janela, "zelDocEstado")->wordWrap());
    EXPECT_TRUE(em<QLabel>(janela, "zelDocResumo")->wordWrap());

    // Closing deletes the window later, from the event loop, so the test waits for the QPointer to
    // turn null and must not use janela after the click.
    QPointer<QDialog> vivo(janela);
    Gestos::clicarNoTexto<QPushButton>(janela, "Fechar");
    EXPECT_TRUE(esperarAte([&] { return vivo.isNull(); }, 5000));
}

// Cards stored without a counterpart in the drawing still appear, after those of the drawing: an
// owner is marked "novo", a neighbour "sem trecho".
TEST_F(Fichas, fichasSemLinhaSemTrechoESemNome)
{
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Ficha semNome;
    semNome.papel = Papel::Detentor;
    f.proprietarios.push_back(semNome);
    Ficha rosa;
    rosa.papel = Papel::Confrontante;
    rosa.titulo = "Rosa";
    f.confrontantes.push_back(rosa);
    gravarFichas(desenho(), f);

    QDialog* donos = abrir(Papel::Detentor);
    ASSERT_NE(donos, nullptr);
    EXPECT_EQ(itens(em<QListWidget>(donos, "zelDocFichas")).last(), "● (sem nome) · novo");
    // Row 4 is the added card, after the property and three owners. The list puts "(sem nome)" in
    // place of the empty name, while the header leaves it empty.
    selecionarCartao(donos, 4);
    EXPECT_TRUE(em<QLabel>(donos, "zelDocCabecalho")->text().contains("<b></b>"));

    QDialog* vizinhos = abrir(Papel::Confrontante);
    ASSERT_NE(vizinhos, nullptr);
    EXPECT_EQ(itens(em<QListWidget>(vizinhos, "zelDocFichas")).last(), "● Rosa · sem trecho");
    EXPECT_EQ(itens(em<QListWidget>(vizinhos, "zelDocFichas")).first(), "● Estrada Municipal SLV-040");
}

// Compares each row of the property's card with its assessment: text, key and the colours of the
// three cells.
TEST_F(Fichas, dadosComSituacaoCoresOpcionalEFaltam)
{
    QDialog* janela = abrir(Papel::Detentor);
    ASSERT_NE(janela, nullptr);
    auto* dados = em<QTableWidget>(janela, "zelDocDados");
    const Avaliacao a = avaliar(fichasAtualizadas(desenho()).imovel, regras(), QDate::currentDate());
    // Stops the test if the sizes differ, because the loop uses the table's row to index a.dados.
    ASSERT_EQ(dados->rowCount(), int(a.dados.size()));
    for (int r = 0; r < dados->rowCount(); ++r) {
        const AvaliacaoDado& d = a.dados[size_t(r)];
        // A value that does not count towards the card gets a suffix in its label, as in "UF
        // (opcional)". The plain key is kept in the first cell's user data, so code need not parse
        // the label.
        EXPECT_EQ(celulas(dados)[size_t(r)],
                  QStringList({d.conta ? d.rotulo : d.rotulo + " (opcional)", d.valor, d.motivo}));
        EXPECT_EQ(dados->item(r, 0)->data(Qt::UserRole).toString(), d.chave);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(dados->item(r, c)->background().color(), corFundo(d.cor));
            EXPECT_EQ(dados->item(r, c)->foreground().color(), corTexto(d.cor));
        }
    }
    EXPECT_EQ(dados->item(linhaDoDado(dados, "uf"), 0)->text(), "UF (opcional)");
    // The missing items are joined first and then escaped, so a label containing "<" or "&"
    // appears as text inside the header's markup.
    EXPECT_EQ(em<QLabel>(janela, "zelDocCabecalho")->text(),
              QStringLiteral("%1 <b>Imóvel</b> — %2 verde(s), %3 amarelo(s), %4 vermelho(s)<br>Faltam: %5")
                  .arg(bolinha(a.cor))
                  .arg(a.verdes)
                  .arg(a.amarelos)
                  .arg(a.vermelhos)
                  .arg(a.faltam.join(" · ").toHtmlEscaped()));
}

// Three documents cover the variants of a row. Only the origin "leitura" is shown as read; "banco"
// and an origin left at its default both give "digitado". The file cell shows the name without its
// folder, or a dash when there is none, and a missing date leaves its cell empty.
TEST_F(Fichas, documentosComOrigemDataEArquivo)
{
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Documento lido;
    lido.tipo = TipoDoc::Rg;
    lido.origem = "leitura";
    lido.data = QDate(2023, 11, 2);
    lido.arquivo = "/documentos/jose/rg frente.jpg";
    Documento doBanco;
    doBanco.tipo = TipoDoc::Matricula;
    doBanco.origem = "banco";
    Documento doConjuge;
    doConjuge.tipo = TipoDoc::Cpf;
    doConjuge.conjuge = true;
    f.proprietarios[0].documentos = {lido, doBanco, doConjuge};
    gravarFichas(desenho(), f);

    QDialog* janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    EXPECT_EQ(celulas(em<QTableWidget>(janela, "zelDocLista")),
              (std::vector<QStringList>{{"RG", "02/11/2023", "lido com IA", "rg frente.jpg"},
                                        {"Matrícula", "", "digitado", "—"},
                                        {"CPF (cônjuge)", "", "digitado", "—"}}));
}

// Two ways to have no card selected: an empty list, whose header says how to create one, and a
// filled list with row -1, whose header is blank. In both the data table must be emptied.
TEST_F(Fichas, semConfrontantesCabecalhoDizComoCriarEContagensZero)
{
    desenho()->definirConfrontantes(QJsonArray());
    QDialog* janela = abrir(Papel::Confrontante);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(em<QListWidget>(janela, "zelDocFichas")->count(), 0);
    EXPECT_EQ(em<QLabel>(janela, "zelDocCabecalho")->text(),
              "Nenhum confrontante: crie os trechos no Inserir Confrontantes ou adicione um novo.");
    EXPECT_EQ(em<QTableWidget>(janela, "zelDocDados")->rowCount(), 0);
    EXPECT_EQ(em<QTableWidget>(janela, "zelDocLista")->rowCount(), 0);
    EXPECT_EQ(em<QLabel>(janela, "zelDocResumo")->text(), resumoVermelho(0));

    QDialog* donos = abrir(Papel::Detentor);
    selecionarCartao(donos, -1);
    EXPECT_EQ(em<QLabel>(donos, "zelDocCabecalho")->text(), "");
    EXPECT_EQ(em<QTableWidget>(donos, "zelDocDados")->rowCount(), 0);
}

// With no row selected, the edit button acts as the add button: a new document that starts as an
// RG with the owner's fields for that type. The script leaves without saving, so nothing is
// written.
TEST_F(Fichas, editarSemDocumentoSelecionadoAbreUmDocumentoNovo)
{
    QDialog* janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 2);
    QString tipo;
    QStringList chaves;
    conduzir([&](QDialog* d) {
        tipo = em<QComboBox>(d, "zelDocTipo")->currentText();
        chaves = chavesDoDialogo(d);
        return 0;
    });
    clicar(janela, "zelDocEditar");
    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_EQ(tipo, "RG");
    EXPECT_EQ(chaves, camposDoTipo(TipoDoc::Rg, Papel::Detentor));
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
}

// A confirmation stores the card and updates the window. If the selection fell back to the first
// row, the next click would act on another card.
TEST_F(Fichas, cadaAlteracaoMantemACartaSelecionada)
{
    QDialog* janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 2);
    selecionarDado(janela, "cpf");
    clicar(janela, "zelDocConfirmar");
    EXPECT_EQ(em<QListWidget>(janela, "zelDocFichas")->currentRow(), 2);
    EXPECT_TRUE(em<QLabel>(janela, "zelDocCabecalho")->text().contains("Ana Beatriz Ribeiro Costa"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
