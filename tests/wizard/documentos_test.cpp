/*
 * Tests the document list of the wizard window, from files dropped or added until they are placed,
 * changed or removed. Each file is checked asynchronously, gets a kind and a destination suggested
 * from its name, and becomes a table row whose combos can correct both. The tests wait with
 * esperarVerificacao() for the check and with assentar() for the rebuilt rows before they look.
 * They compare the table with the records in vista(), since a change in a row must also reach the
 * slots of the cards.
 */
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>

#include "ApoioAssistente.h"
#include "shell/tema/PluginTema.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Opens the sample owners' window and keeps its table, status label and general drop area, which
// stay the same while rows come and go.
class Documentos : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        j = donos();
        tabela = achar<QTableWidget>(j.get(), "zelMaisDocs");
        estado = achar<QLabel>(j.get(), "zelMaisEstado");
        zona = achar<ZonaGeral>(j.get(), "zelMaisZonaGeral");
    }

    // Row widgets are named by kind and row, as in "zelMaisDocTipo_0". They are recreated with the
    // table, so a test asks for them again after each change.
    QComboBox* combo(const char* nome, int linha)
    {
        return achar<QComboBox>(j.get(), QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(linha));
    }

    // Gives each entry as "text=data", so one comparison covers what the user sees and the value
    // behind it. An entry without data ends in "=".
    static QStringList itens(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i) + "=" + c->itemData(i).toString();
        return l;
    }

    std::unique_ptr<ZelvarMaisJanela> j;
    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
    ZonaGeral* zona = nullptr;
};

TEST_F(Documentos, soltarNaAreaDeCimaListaCadaArquivoUmaVez)
{
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    const QString mat = pasta.pdf("matricula inteira.pdf", 7);
    ASSERT_TRUE(arrastarPara(zona, {rg, mat}));
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), "2 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA.");
    assentar();
    EXPECT_EQ(tabela->rowCount(), 2);

    // The same file under another form of its path, and a copy of its bytes.
    const QString outraForma = QFileInfo(rg).absolutePath() + "/./" + QFileInfo(rg).fileName();
    // Both are duplicates, but in different ways: the first is the same path once tidied up, the
    // second has another name and the same content. Only the copy is named in the message, as the
    // user could not tell it from its name.
    ASSERT_TRUE(arrastarPara(zona, {outraForma, pasta.copia(mat, "copia.pdf")}));
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), "Esses documentos já estão na lista. copia.pdf ficou de fora: é o mesmo arquivo que "
                              "matricula inteira.pdf.");
    assentar();
    EXPECT_EQ(j->vista().docs.size(), 2u);
}

// Only the neighbours' deeds dropped on the owners' window: they go to the
// other window, and the status line does not ask for a reading the disabled
// button cannot start.
TEST_F(Documentos, soMatriculasDosVizinhosNaoPedemLeituraAqui)
{
    // The final stretch of a deed is asked of neighbours, not owners, so the name alone sends both
    // files to the other window.
    ASSERT_TRUE(arrastarPara(
        zona, {pasta.pdf("matricula-12.345-trecho-final.pdf", 1), pasta.pdf("matricula-15.872-trecho-final.pdf", 2)}));
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), "2 documento(s) vão para a aba Confrontantes, onde são lidos. Nada a ler aqui.");
    assentar();
    EXPECT_EQ(coluna(tabela, 3), (QStringList{"→ aba Confrontantes", "→ aba Confrontantes"}));
    // With nothing to read in this window the button stays disabled, in agreement with the status
    // text.
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
}

TEST_F(Documentos, scanGrandeNumaPastaApareceNaLinhaDeEstado)
{
    // 15 MB is above the limit of 12 MB per file, while the two images next to it are small.
    pasta.esparso("lote/scan escritura.pdf", 15 * 1024 * 1024);
    pasta.png("lote/rg ana.png");
    pasta.jpg("lote/cnh ana.jpg");
    // Dropping a folder takes the files inside it. The oversized one is left out and reported
    // without holding back the other two.
    ASSERT_TRUE(arrastarPara(zona, {pasta.caminho("lote")}));
    esperarVerificacao(j);
    EXPECT_EQ(j->vista().docs.size(), 2u);
    EXPECT_EQ(estado->text(),
              QStringLiteral("2 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em "
                             "Ler com IA. <span style='color:%1'>scan escritura.pdf passa de 12 "
                             "MB.</span>")
                  .arg(PluginTema::alerta()));
}

TEST_F(Documentos, cadaLinhaMostraArquivoTipoDestinoESituacao)
{
    const QString mat = pasta.pdf("matricula inteira.pdf", 7);
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    const QString ccir = pasta.pdf("ccir 2024.pdf", 1);
    const QString scan = pasta.jpg("digitalizado.jpg");
    // Three names tell their kind (whole deed, identity, CCIR) and the last tells nothing, so each
    // row shows a different state.
    j->adicionarDocs({mat, rg, ccir, scan});
    esperarVerificacao(j);
    assentar();
    ASSERT_EQ(tabela->rowCount(), 4);
    // The page count is shown for PDFs only; images have just their name.
    EXPECT_EQ(coluna(tabela, 0), (QStringList{"matricula inteira.pdf (7 pág.)", "rg jose antonio ribeiro.png",
                                              "ccir 2024.pdf (1 pág.)", "digitalizado.jpg"}));
    EXPECT_EQ(tabela->item(0, 0)->toolTip(), QDir::toNativeSeparators(mat));

    QComboBox* tipo = combo("zelMaisDocTipo", 0);
    // The order matters beyond looks, because other tests pick a kind by its position: 3 is the
    // marriage certificate and 5 the CCIR.
    EXPECT_EQ(itens(tipo), (QStringList{"Matrícula inteira=matricula", "Matrícula (trecho final)=matricula_final",
                                        "RG, CPF ou CNH=identidade", "Certidão de casamento=casamento",
                                        "Comprovante de endereço=comprovante", "CCIR=ccir", "ITR=itr", "CAR=car",
                                        "A IA identifica=auto"}));
    EXPECT_EQ(tipo->currentData().toString(), "matricula");

    QComboBox* destino = combo("zelMaisDocDestino", 1);
    EXPECT_TRUE(destino->isEnabled());
    const QStringList destinos = itens(destino);
    // The box suggested from the file name comes first, and the two choices that are not boxes of
    // this window close the list.
    EXPECT_TRUE(destinos.first().endsWith("=prop:0:id")) << destinos.join('\n').toStdString();
    EXPECT_EQ(destinos.mid(destinos.size() - 2),
              (QStringList{"Janela dos confrontantes=@confrontantes", "— sem caixa —="}));
    EXPECT_EQ(destino->currentData().toString(), "prop:0:id");
    // A CCIR belongs to no person, so there is nothing to choose. The combo keeps a single entry
    // and is disabled, as it is for a file whose kind is still to be identified.
    EXPECT_EQ(itens(combo("zelMaisDocDestino", 2)), QStringList{"—="});
    EXPECT_FALSE(combo("zelMaisDocDestino", 2)->isEnabled());
    EXPECT_EQ(itens(combo("zelMaisDocDestino", 3)), QStringList{"a IA diz de quem é="});
    EXPECT_FALSE(combo("zelMaisDocDestino", 3)->isEnabled());

    // Only the start is compared, since the estimated cost follows.
    EXPECT_TRUE(coluna(tabela, 3)[0].startsWith("na fila (~"));
    EXPECT_EQ(coluna(tabela, 3)[2], "sem IA (digitado)");
    // A row that needs no reading is drawn in the quiet note colour; one still waiting stands out
    // in the alert colour.
    EXPECT_EQ(tabela->item(2, 3)->foreground().color(), QColor(PluginTema::nota()));
    EXPECT_EQ(tabela->item(0, 3)->foreground().color(), QColor(PluginTema::alerta()));
    EXPECT_TRUE(coluna(tabela, 3)[3].startsWith("a IA identifica (~"));
    QPushButton* remover = achar<QPushButton>(j.get(), "zelMaisDocRemover_0");
    EXPECT_EQ(remover->text(), "×");
    EXPECT_EQ(remover->toolTip(), "Tirar da lista");

    QHeaderView* h = tabela->horizontalHeader();
    EXPECT_LE(h->sectionSize(0), 165);
    // The kind's drop-down whole where the table has room; its cap of 150
    // holds at the window's smallest size (tamanho_minimo_test).
    EXPECT_GE(h->sectionSize(1), 150);
    EXPECT_GE(h->sectionSize(2), 120);
    EXPECT_LE(h->sectionSize(2), 190);
    EXPECT_EQ(h->sectionSize(4), 30);
}

TEST_F(Documentos, trocarOTipoDeUmLidoMantemALeituraEEscolheOutroDestino)
{
    const QString rg = pasta.png("rg ana beatriz ribeiro costa.png");
    j->adicionarDocs({rg});
    esperarVerificacao(j);
    assentar();
    // Puts the document straight into the state wanted here, already read and sent to the
    // neighbours, without running a reading. It must be in the list, as its index is used
    // directly.
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        DocTriagem& d = r.docs[size_t(indiceDoDocumento(r.docs, rg))];
        d.situacao = SituacaoDoDoc::Lida;
        d.destino = Marca::Confrontantes;
    });
    j->montar();
    combo("zelMaisDocTipo", 0)->setCurrentIndex(3); // casamento
    assentar();
    const DocTriagem* d = j->documentoListado(rg);
    EXPECT_EQ(d->tipo, TipoDeDocumento::Casamento);
    // Correcting the kind must not throw away a reading that was already paid for.
    EXPECT_EQ(d->situacao, SituacaoDoDoc::Lida);
    // Changing the kind is not the same as placing by hand, so the window remains free to choose a
    // new destination to suit it.
    EXPECT_FALSE(d->manual);
    EXPECT_NE(d->destino, Destino(Marca::Confrontantes));
    EXPECT_EQ(combo("zelMaisDocTipo", 0)->currentData().toString(), "casamento");
}

TEST_F(Documentos, escolherODestinoAMaoOuSemCaixa)
{
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    j->adicionarDocs({rg});
    esperarVerificacao(j);
    assentar();
    QComboBox* destino = combo("zelMaisDocDestino", 0);
    // The entry without a box is the last one in the list.
    destino->setCurrentIndex(destino->count() - 1); // "— sem caixa —"
    assentar();
    EXPECT_EQ(j->documentoListado(rg)->destino, Destino());
    // An empty destination together with manual set means that the user chose to have no box, so
    // the automatic placing must respect it.
    EXPECT_TRUE(j->documentoListado(rg)->manual);
    EXPECT_EQ(coluna(tabela, 3)[0], "escolha a pessoa");
    // The file must have left the slot it was first placed in, and not have moved to another one.
    for (const Cartao& c : j->vista().cartoes)
        for (const Vaga& v : c.vagas)
            EXPECT_FALSE(v.arquivos.contains(rg)) << v.chave.toStdString();

    // The earlier combo belonged to the row before the rebuild, so it is fetched again. findData()
    // picks the slot by its key and not by its caption.
    destino = combo("zelMaisDocDestino", 0);
    destino->setCurrentIndex(destino->findData("prop:1:id"));
    assentar();
    EXPECT_EQ(j->documentoListado(rg)->destino, Destino::vaga("prop:1:id"));
    EXPECT_EQ(vagaPorChave(j->vista().cartoes, "prop:1:id")->arquivos, QStringList{rg});
}

TEST_F(Documentos, tirarDaListaSoForaDeUmaLeitura)
{
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    j->adicionarDocs({rg});
    esperarVerificacao(j);
    assentar();
    ASSERT_EQ(vagaPorChave(j->vista().cartoes, "prop:0:id")->arquivos, QStringList{rg});
    // A reading under way: its request held by the service.
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    // The simulated service holds back its answer, which keeps the reading under way for as long
    // as the test needs.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    // Waits, with events still being processed, until the request has really arrived. Clicking
    // sooner might try the removal before the reading had begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    ASSERT_TRUE(j->vista().lendo);
    // A removal during a reading is ignored, as the answer still has to find its document in the
    // list.
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();
    EXPECT_EQ(j->vista().docs.size(), 1u);
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    assentar();
    // The same click works once the reading has ended, and clears both the list and the slot.
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();
    EXPECT_TRUE(j->vista().docs.empty());
    EXPECT_TRUE(vagaPorChave(j->vista().cartoes, "prop:0:id")->arquivos.isEmpty());
    EXPECT_EQ(tabela->rowCount(), 0);
}

TEST_F(Documentos, depoisDeTirarUmaLinhaCadaComboFalaDoSeuDocumento)
{
    const QString a = pasta.png("a.png");
    const QString b = pasta.png("b.png");
    j->adicionarDocs({a, b});
    esperarVerificacao(j);
    assentar();
    // Removing the first row moves b.png from row 1 to row 0. Its widgets must then act on b.png
    // and not on the position it had before.
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();
    ASSERT_EQ(tabela->rowCount(), 1);
    EXPECT_EQ(coluna(tabela, 0), QStringList{"b.png"});
    combo("zelMaisDocTipo", 0)->setCurrentIndex(5); // ccir
    assentar();
    ASSERT_EQ(j->vista().docs.size(), 1u);
    EXPECT_EQ(j->documentoListado(b)->tipo, TipoDeDocumento::Ccir);
    EXPECT_EQ(itens(combo("zelMaisDocDestino", 0)), QStringList{"—="});
    // The remove button has to follow the document in the same way as the combo.
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();
    EXPECT_TRUE(j->vista().docs.empty());
}

// "×" on the document a box read: the file and its reading leave the box,
// in the window and in the drawing.
TEST_F(Documentos, remocaoTiraOArquivoEALeituraDaCaixa)
{
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    j->adicionarDocs({rg});
    esperarVerificacao(j);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        // Uses the fingerprint of the listed file itself, so the window can tell that the slot's
        // reading came from this document.
        registrarLeitura(*vagaPorChave(r.cartoes, "prop:0:id"), impressaoDosArquivos({rg}), {});
    });
    j->montar();
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();
    EXPECT_TRUE(j->vista().docs.empty());
    const Vaga* v = vagaPorChave(j->vista().cartoes, "prop:0:id");
    EXPECT_FALSE(v->lida);
    EXPECT_TRUE(v->arquivos.isEmpty());
    // The saved block is searched as text, so the file name is found wherever it might have been
    // left behind.
    EXPECT_FALSE(QJsonDocument(bloco()).toJson().contains("rg jose antonio ribeiro.png"));
}

TEST_F(Documentos, tituloDaLista)
{
    j->adicionarDocs({pasta.png("a.png"), pasta.png("b.png")});
    esperarVerificacao(j);
    assentar();
    // The title shows the current number of documents, here 2, so it must be refreshed along with
    // the rows.
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisDocsTitulo")->text(),
              QStringLiteral("<b>DOCUMENTOS RECONHECIDOS &nbsp;2</b> &nbsp;<span style='color:%1'>confira o tipo e a "
                             "pessoa antes de ler</span>")
                  .arg(PluginTema::nota()));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
