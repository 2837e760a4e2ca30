/*
 * Tests the cards of the wizard window through its real widgets, found by object name, and through
 * the records that vista() returns. The tests open a window with chosen data, act on a widget (set
 * a count, drop files, type a search, click a hit), let pending work finish and then compare
 * captions with records. Dropped files are checked asynchronously, so esperarVerificacao() comes
 * before the status line is read, and assentar() before a rebuilt card is looked at. The two
 * fixtures add a window with one owner, and a saved registry of people and one property.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "ApoioAssistente.h"
#include "ApoioRecepcaoEsperada.h"
#include "records/Documentos.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Builds the object name from a slot key, so "prop:0:id" is looked up as "zelMaisZona_prop:0:id".
// Calling it again after a rebuild gives the box that exists now.
ZonaDocumento* caixa(QWidget* janela, const QString& chave)
{
    return achar<ZonaDocumento>(janela, "zelMaisZona_" + chave);
}

TEST_F(Assistente, cartaoDosProprietariosConhecidos)
{
    // The sample has three owners, which is where the count of 3 and the slots of indices 0 to 2
    // come from.
    auto j = donos();
    QGroupBox* quadro = achar<QGroupBox>(j.get(), "zelMaisCartao_prop");
    EXPECT_EQ(quadro->title(), "Proprietários do imóvel");
    QLineEdit* busca = achar<QLineEdit>(quadro, "zelMaisBusca_prop");
    EXPECT_EQ(busca->placeholderText(), "Buscar no cadastro: nome, CPF ou matrícula (não gasta QuarvelTokens)");
    EXPECT_TRUE(achar<QListWidget>(quadro, "zelMaisBuscaLista_prop")->isHidden());
    // The owners' card has no check box at all, unlike a neighbour's card, which can be marked
    // public.
    EXPECT_EQ(quadro->findChild<QCheckBox*>(), nullptr);
    QSpinBox* quantos = achar<QSpinBox>(quadro, "zelMaisQtd_prop");
    EXPECT_EQ(quantos->minimum(), 0);
    EXPECT_EQ(quantos->maximum(), 20);
    EXPECT_EQ(quantos->value(), 3);
    EXPECT_EQ(quadro->findChild<QWidget*>("zelMaisZona_prop:travado"), nullptr);
    // One box per slot, in slot order, empty ones open to drops.
    QStringList caixas;
    // The prefix "zelMaisZona_" is 12 characters long, so mid(12) leaves the bare key:
    // "zelMaisZona_prop:0:id" becomes "prop:0:id". Other frames inside the card fail the prefix
    // test and are left out.
    for (QFrame* z : quadro->findChildren<QFrame*>())
        if (z->objectName().startsWith("zelMaisZona_"))
            caixas << z->objectName().mid(12);
    QStringList vagas;
    for (const Vaga& v : j->vista().cartoes[0].vagas)
        vagas << v.chave;
    // Comparing the two lists in order catches a missing, extra or misplaced box at once.
    // findChildren() walks the children in their order in the parent, so this also depends on the
    // boxes being created in slot order.
    EXPECT_EQ(caixas, vagas);
    ZonaDocumento* rg = caixa(j.get(), "prop:0:id");
    EXPECT_EQ(rg->legenda->text(), QStringLiteral("<b>RG, RG+CPF ou CNH de José Antônio Ribeiro</b><br><span "
                                                  "style='color:%1'>solte aqui o PDF ou as fotos (ou clique)</span>")
                                       .arg(PluginTema::nota()));
    EXPECT_TRUE(rg->acceptDrops());

    // Raising the count from 3 to 4 must add the slots of one more person. Indices start at zero,
    // so the fourth person is "prop:3:id". The checks that follow start again from the window
    // instead of reusing the widget pointers taken above.
    quantos->setValue(4);
    assentar();
    EXPECT_EQ(j->vista().cartoes[0].quantidade, 4);
    EXPECT_NE(vagaPorChave(j->vista().cartoes, "prop:3:id"), nullptr);
    EXPECT_NE(j->findChild<QWidget*>("zelMaisZona_prop:3:id"), nullptr);
    EXPECT_EQ(achar<QTabWidget>(j.get(), "zelMaisAbas")->tabText(0), "Proprietários  4");
}

TEST_F(Assistente, cartaoSemMatriculaFicaTravado)
{
    // No owners and no deed data are given, so the card cannot know how many people to ask for. It
    // shows one locked box that takes no drops, and the count stays at 0 in both the widget and
    // the record.
    auto j = janela(true, {});
    ZonaDocumento* travado = caixa(j.get(), "prop:travado");
    EXPECT_EQ(travado->legenda->text(), "🔒 As identidades abrem depois da matrícula (ela diz quantos são os donos)");
    EXPECT_FALSE(travado->acceptDrops());
    EXPECT_EQ(achar<QSpinBox>(j.get(), "zelMaisQtd_prop")->value(), 0);
    EXPECT_EQ(j->vista().cartoes[0].quantidade, 0);
}

TEST_F(Assistente, cartoesDosVizinhos)
{
    // One stretch for each kind of neighbour card: the first ends up public, the second a
    // possession, the third has a deed number but no name, and the fourth has both a name and a
    // deed number. The cards come out in the same order as the stretches.
    QJsonArray trechos{
        QJsonObject{{"indice", 0}, {"deCodigo", "V1"}, {"ateCodigo", "V2"}, {"divisaTipo", 2}, {"viaNome", "Estrada"}},
        QJsonObject{{"indice", 1}, {"deCodigo", "V2"}, {"ateCodigo", "V3"}, {"imovelTipo", 2}},
        QJsonObject{{"indice", 2}, {"deCodigo", "V3"}, {"ateCodigo", "V4"}, {"imovelNumero", "555"}},
        QJsonObject{
            {"indice", 3}, {"deCodigo", "V4"}, {"ateCodigo", "V5"}, {"nome", "Rita Alves"}, {"imovelNumero", "9"}},
    };
    auto j = janela(false, {{"trechos", trechos}});
    // This has to be fatal, because the next lines index four cards without any further check.
    ASSERT_EQ(j->vista().cartoes.size(), 4u);
    const Cartao& via = j->vista().cartoes[0];
    const Cartao& posse = j->vista().cartoes[1];
    const Cartao& semNome = j->vista().cartoes[2];
    const Cartao& rita = j->vista().cartoes[3];

    QGroupBox* quadroVia = achar<QGroupBox>(j.get(), "zelMaisCartao_" + via.chave);
    EXPECT_EQ(quadroVia->title(), "A · V1–V2 · Estrada — público");
    EXPECT_EQ(caixa(j.get(), via.chave + ":pub")->legenda->text(),
              "Estrada, via ou órgão público: sem documentos pessoais");
    EXPECT_FALSE(caixa(j.get(), via.chave + ":pub")->acceptDrops());
    // A public stretch has nobody to identify, so its card offers neither a registry search nor a
    // people count.
    EXPECT_EQ(quadroVia->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(quadroVia->findChild<QSpinBox*>(), nullptr);

    // A possession asks for its holders at once, never fewer than one.
    QGroupBox* quadroPosse = achar<QGroupBox>(j.get(), "zelMaisCartao_" + posse.chave);
    EXPECT_EQ(quadroPosse->title(), "B · V2–V3 · posse — falta");
    QSpinBox* posseiros = achar<QSpinBox>(quadroPosse, "zelMaisQtd_" + posse.chave);
    // Neighbour cards have their own limits: 1 to 10 people for a possession, against 0 to 20 on
    // the owners' card.
    EXPECT_EQ(posseiros->minimum(), 1);
    EXPECT_EQ(posseiros->maximum(), 10);
    EXPECT_EQ(posseiros->value(), 1);
    EXPECT_EQ(posse.quantidade, 1);
    // A person's slot on a neighbour card puts "conf:" before the card key and ":0:id" after it,
    // while the locked and public boxes are named from the card key alone.
    EXPECT_NE(j->findChild<QWidget*>("zelMaisZona_conf:" + posse.chave + ":0:id"), nullptr);
    EXPECT_EQ(j->findChild<QWidget*>("zelMaisZona_" + posse.chave + ":travado"), nullptr);
    EXPECT_TRUE(quadroPosse->findChildren<QLabel*>().size() > 0);

    // A deed without known holders waits for it; no holder row.
    EXPECT_EQ(j->findChild<QWidget*>("zelMaisQtd_" + semNome.chave), nullptr);
    EXPECT_NE(j->findChild<QWidget*>("zelMaisZona_" + semNome.chave + ":travado"), nullptr);
    EXPECT_EQ(semNome.quantidade, 0);

    // This local name hides the donos() helper for the rest of the test.
    QSpinBox* donos = achar<QSpinBox>(j.get(), "zelMaisQtd_" + rita.chave);
    EXPECT_EQ(donos->maximum(), 10);

    // Marked public: no documents and no way back in this opening.
    achar<QCheckBox>(j.get(), "zelMaisPublico_" + rita.chave)->setChecked(true);
    // The change of the check box rebuilds the card, so the records and widgets below are looked
    // up only after the pending work is done.
    assentar();
    EXPECT_TRUE(j->vista().cartoes[3].publico);
    EXPECT_TRUE(j->vista().cartoes[3].vagas.empty());
    EXPECT_NE(j->findChild<QWidget*>("zelMaisZona_" + rita.chave + ":pub"), nullptr);
    // The check box itself is gone after the rebuild, which is why the mark cannot be taken off
    // from here.
    EXPECT_EQ(j->findChild<QWidget*>("zelMaisPublico_" + rita.chave), nullptr);
}

// A window with a single owner and an empty identity slot, "prop:0:id", on which files are
// dropped.
class SoltarNaCaixa : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        // The angle brackets in the name show whether rich text escapes it: captions and status
        // lines must contain "&lt;Beta&gt;", or the label would treat that part as a tag.
        QJsonArray linhas{QJsonObject{{"titular", QJsonObject{{"nome", "Ana <Beta>"}}}}};
        j = janela(true, {{"detentores", linhas}});
        // The status label is fetched once and read again after cards are rebuilt, so the window
        // has to keep this same label for its whole life.
        estado = achar<QLabel>(j.get(), "zelMaisEstado");
    }

    // Searches the current records on each call, so a test sees the slot as it is after a change.
    // The slot must exist, since the result is dereferenced directly.
    const Vaga& rg() { return *vagaPorChave(j->vista().cartoes, "prop:0:id"); }
    // The slot's records given a reading of these files.
    void lerNaCaixa(const QString& impressao, const QStringList& alertas)
    {
        // Changes the records only. Callers follow it with montar() so that the widgets show the
        // reading.
        mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
            registrarLeitura(*vagaPorChave(r.cartoes, "prop:0:id"), impressao, alertas);
        });
    }

    std::unique_ptr<ZelvarMaisJanela> j;
    QLabel* estado = nullptr;
};

TEST_F(SoltarNaCaixa, arquivosAceitosEntramNaCaixaENaLista)
{
    const QString frente = pasta.jpg("frente.jpg");
    const QString verso = pasta.pdf("verso.pdf", 1);
    ASSERT_TRUE(arrastarPara(caixa(j.get(), "prop:0:id"), {frente, verso}));
    // The status text and the document list are final only once the check of the dropped files has
    // ended.
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), "2 arquivo(s) em “RG, RG+CPF ou CNH de Ana &lt;Beta&gt;”. Clique em Ler com IA.");
    EXPECT_EQ(rg().arquivos, (QStringList{frente, verso}));
    ASSERT_EQ(j->vista().docs.size(), 2u);
    // The page count comes from the file itself: verso.pdf was made with one page.
    EXPECT_EQ(j->vista().docs[1].paginas, 1);
    // Dropping on a box settles everything about a document: it takes the kind and the destination
    // of that slot, whatever its file name says, and counts as placed by hand.
    for (const DocTriagem& d : j->vista().docs) {
        EXPECT_EQ(d.tipo, TipoDeDocumento::Identidade);
        EXPECT_EQ(d.destino, Destino::vaga("prop:0:id"));
        EXPECT_TRUE(d.manual);
    }
    assentar();
    // The box is looked up after assentar(), because accepting the files rebuilds the card and its
    // caption.
    ZonaDocumento* z = caixa(j.get(), "prop:0:id");
    // The expected cost comes from the same estimate function, so the test checks that the caption
    // uses these two files and does not fix a price.
    EXPECT_EQ(z->legenda->text(),
              QStringLiteral("<b>RG, RG+CPF ou CNH de Ana &lt;Beta&gt;</b><br>frente.jpg, verso.pdf — falta ler (~%1 "
                             "QuarvelTokens)")
                  .arg(textoQuarvelTokens(estimarQuarvelTokens("identidade", {frente, verso}))));

    // A simulated cost takes the estimate's place.
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.simulado.insert("prop:0:id", 1234);
        // The files are listed here in the opposite order to the slot's own list, and the
        // simulated cost must still be recognised as belonging to them.
        r.arquivosSimulados.insert("prop:0:id", {verso, frente});
    });
    j->montar();
    // Thousands are grouped with a dot, so 1234 is shown as "1.234".
    EXPECT_TRUE(caixa(j.get(), "prop:0:id")->legenda->text().endsWith("falta ler · simulado: 1.234 QuarvelTokens"));
}

TEST_F(SoltarNaCaixa, paginasDemaisOuArquivoJaLidoNaoMudamNada)
{
    const QString tres = pasta.pdf("rg tres paginas.pdf", 3);
    const QString foto = pasta.png("rg.png");
    // The photo alone would fit. Dropped together with a three-page PDF it is refused too, because
    // a drop is taken whole or not at all: the limit of 2 pages leaves both the slot and the list
    // empty.
    ASSERT_TRUE(arrastarPara(caixa(j.get(), "prop:0:id"), {foto, tres}));
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), QStringLiteral("<span style='color:%1'>rg tres paginas.pdf tem 3 páginas — aqui vão até "
                                             "2. Separe as páginas do documento.</span>")
                                  .arg(PluginTema::alerta()));
    EXPECT_TRUE(rg().arquivos.isEmpty());
    EXPECT_TRUE(j->vista().docs.empty());

    // Records a reading under the fingerprint of this very photo. The next drop of the same file
    // is then recognised by that fingerprint and not listed for a second paid reading.
    lerNaCaixa(impressaoDosArquivos({foto}), {});
    j->montar();
    ASSERT_TRUE(arrastarPara(caixa(j.get(), "prop:0:id"), {foto}));
    esperarVerificacao(j);
    EXPECT_EQ(estado->text(), "Esse arquivo já foi lido nesta caixa (não gasta de novo).");
    EXPECT_TRUE(j->vista().docs.empty());
}

TEST_F(SoltarNaCaixa, soltarEmCimaDeOutroDocumentoDeixaOAntigoSemCaixa)
{
    const QString antigo = pasta.png("rg ana beta.png");
    // Added through the general list, the file finds its box by its name, which holds the kind and
    // the owner's name.
    j->adicionarDocs({antigo});
    esperarVerificacao(j);
    assentar();
    ASSERT_EQ(j->documentoListado(antigo)->destino, Destino::vaga("prop:0:id"));
    const QString novo = pasta.png("cnh.png");
    ASSERT_TRUE(arrastarPara(caixa(j.get(), "prop:0:id"), {novo}));
    esperarVerificacao(j);
    assentar();
    // A drop on an occupied box replaces its files; it does not add to them.
    EXPECT_EQ(rg().arquivos, QStringList{novo});
    EXPECT_EQ(j->documentoListado(antigo)->destino, Destino());
    // Placing again does not put it back.
    j->adicionarDocs({pasta.png("outro.png")});
    // Adding an unrelated document makes the window place its list again. The displaced one must
    // stay without a box, or it would push out the file that was chosen by hand.
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(j->documentoListado(antigo)->destino, Destino());
    EXPECT_EQ(rg().arquivos, QStringList{novo});
}

TEST_F(SoltarNaCaixa, caixaLidaMostraOQueFoiLido)
{
    // What was read is kept per person, apart from the name on the card. The read name has no
    // brackets, so the caption shows two different forms: the card's name in bold and the read one
    // below.
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos.insert("nome", "Ana Beta");
        r.cartoes[0].titulares[0].lidos.insert("cpf", "529.982.247-25");
    });
    // The fingerprint is arbitrary, as this test compares no files. The warning must appear on its
    // own line of the caption.
    lerNaCaixa("h", {"foto escura"});
    j->montar();
    ZonaDocumento* z = caixa(j.get(), "prop:0:id");
    EXPECT_EQ(z->legenda->text(),
              QStringLiteral("✔ <b>RG, RG+CPF ou CNH de Ana &lt;Beta&gt;</b><br>Ana Beta · 529.982.247-25 <span "
                             "style='color:%1'>✓</span> <span style='color:%2'>(solte outro arquivo para "
                             "trocar)</span><br><span style='color:%3'>⚠ foto escura</span>")
                  .arg(corTexto(Cor::Verde).name(), PluginTema::nota(), PluginTema::alerta()));
    // The background is compared with its alpha channel, since name(QColor::HexArgb) writes
    // "#AARRGGBB".
    EXPECT_EQ(z->styleSheet(), ".QFrame{border:1.5px solid #2ea35a;border-radius:5px;background:"
                                   + corFundo(Cor::Verde).name(QColor::HexArgb) + ";}");
}

} // namespace

namespace {

// Saves a registry before a test opens its window, so that the search on the cards has something
// to find.
class CadastroNoCartao : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        Cadastro cad;
        const UsoCadastro uso;
        idPessoa = registrarPessoa(cad, {{"nome", "Helena Prado <Filha>"}, {"cpf", "529.982.247-25"}}, "manual",
                                   QDate(2024, 1, 2), uso);
        // This second person is kept only as the holder of the property registered next, linking
        // the two entries.
        const QString titular = registrarPessoa(cad, {{"nome", "Otávio Prado"}}, "manual", QDate(2024, 1, 2), uso);
        idImovel = registrarImovel(cad, 0, {{"numero", "7.788"}, {"cns", "02.547-8"}}, {titular}, QDate(), "manual",
                                   QDate(2024, 1, 2), uso);
        // These six share a surname with the two people above, so a search for it has at least
        // eight people to show.
        for (int i = 0; i < 6; ++i)
            registrarPessoa(cad, {{"nome", QStringLiteral("Prado Número %1").arg(i)}}, "manual", QDate(), uso);
        // A fatal failure inside SetUp() makes GoogleTest skip the test body, so no search runs
        // against a registry that was not saved.
        ASSERT_TRUE(gravarCadastro(cad));
    }

    QString idPessoa;
    QString idImovel;
};

// Finds the first entry whose text begins with the given words.
QListWidgetItem* itemCom(QListWidget* lista, const QString& inicio)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().startsWith(inicio))
            return lista->item(i);
    // ADD_FAILURE() records the failure but does not stop the test, so a caller that dereferences
    // the result still needs its own ASSERT_NE.
    ADD_FAILURE() << "sem o item " << inicio.toStdString();
    return nullptr;
}

TEST_F(CadastroNoCartao, buscaMostraPessoasEImoveis)
{
    auto j = janela(true, {});
    QLineEdit* busca = achar<QLineEdit>(j.get(), "zelMaisBusca_prop");
    QListWidget* lista = achar<QListWidget>(j.get(), "zelMaisBuscaLista_prop");
    // The search runs within setText(), as the list is checked straight after it without waiting.
    busca->setText("Helena");
    ASSERT_GE(lista->count(), 1);
    EXPECT_FALSE(lista->isHidden());
    // List entries are plain text, so the brackets appear as they are, unlike in the status line.
    QListWidgetItem* helena = itemCom(lista, "Pessoa · Helena Prado <Filha>");
    ASSERT_NE(helena, nullptr);
    EXPECT_EQ(helena->toolTip(), "Clique para usar");
    EXPECT_EQ(helena->data(Qt::UserRole).toString(), idPessoa);
    // Each hit carries its registry id under Qt::UserRole and, one role further, whether it is a
    // property. The click needs both to know what to look up.
    EXPECT_FALSE(helena->data(Qt::UserRole + 1).toBool());
    // The height follows the number of hits up to five rows: two hits give 2 * umaLinha + 6, while
    // eight give 5 * umaLinha + 6 and the rest is reached by scrolling.
    const int umaLinha = lista->sizeHintForRow(0) + 2;
    EXPECT_EQ(lista->height(), std::min(lista->count(), 5) * umaLinha + 6);

    // Eight hits at most, five rows high.
    busca->setText("Prado");
    EXPECT_EQ(lista->count(), 8);
    // Equal minimum and maximum heights keep the layout from stretching or squeezing the list.
    EXPECT_EQ(lista->maximumHeight(), 5 * umaLinha + 6);
    EXPECT_EQ(lista->minimumHeight(), 5 * umaLinha + 6);

    busca->setText("7.788");
    QListWidgetItem* imovel = itemCom(lista, "Imóvel · ");
    ASSERT_NE(imovel, nullptr);
    EXPECT_TRUE(imovel->data(Qt::UserRole + 1).toBool());

    // Text with nothing to search for, including bare punctuation, must clear the hits of the
    // previous search and hide the list, not match every entry.
    for (const char* vazio : {"", "   ", " .;: "}) {
        busca->setText(vazio);
        EXPECT_EQ(lista->count(), 0) << vazio;
        EXPECT_TRUE(lista->isHidden()) << vazio;
    }
}

TEST_F(CadastroNoCartao, usarUmaPessoaNaoGastaNada)
{
    auto j = janela(true, {});
    achar<QLineEdit>(j.get(), "zelMaisBusca_prop")->setText("Helena");
    QListWidget* lista = achar<QListWidget>(j.get(), "zelMaisBuscaLista_prop");
    // Emits the signal that a mouse click would cause, so the test does not depend on where the
    // row is on screen.
    emit lista->itemClicked(itemCom(lista, "Pessoa · Helena"));
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisEstado")->text(),
              "Do cadastro: Helena Prado &lt;Filha&gt; (0 QuarvelTokens). Confira e clique em Inserir na tabela.");
    assentar();
    // Fatal, because the next line indexes the first person.
    ASSERT_GE(j->vista().cartoes[0].titulares.size(), 1u);
    // The record keeps the name unescaped. Escaping belongs to the rich text of the status line
    // only.
    EXPECT_EQ(j->vista().cartoes[0].titulares[0].lidos.value("nome"), "Helena Prado <Filha>");
    // The list closes with the rebuild.
    EXPECT_TRUE(achar<QListWidget>(j.get(), "zelMaisBuscaLista_prop")->isHidden());
}

TEST_F(CadastroNoCartao, usarUmImovelMarcaAMatriculaComoDoCadastro)
{
    auto j = janela(
        false,
        {{"trechos",
          QJsonArray{QJsonObject{{"indice", 0}, {"deCodigo", "V1"}, {"ateCodigo", "V2"}, {"nome", "Otávio Prado"}}}}});
    // The key of a neighbour's card is read from the window, since its widget names are built from
    // it.
    const QString chave = j->vista().cartoes[0].chave;
    achar<QLineEdit>(j.get(), "zelMaisBusca_" + chave)->setText("7.788");
    QListWidget* lista = achar<QListWidget>(j.get(), "zelMaisBuscaLista_" + chave);
    emit lista->itemClicked(itemCom(lista, "Imóvel · "));
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisEstado")->text(),
              "Do cadastro: matrícula 7.788 (0 QuarvelTokens). Confira e clique em Inserir nos trechos.");
    assentar();
    EXPECT_EQ(j->vista().cartoes[0].matricula, "7.788");
    const Vaga* mat = nullptr;
    // The deed slot belongs to no single person and is told apart by a negative titular.
    for (const Vaga& v : j->vista().cartoes[0].vagas)
        if (v.titular < 0)
            mat = &v;
    ASSERT_NE(mat, nullptr);
    // Filling from the registry counts as a reading, and doCadastro keeps apart where the data
    // came from, so the caption can offer to read a real file instead.
    EXPECT_TRUE(mat->lida);
    EXPECT_TRUE(mat->doCadastro);
    EXPECT_TRUE(achar<ZonaDocumento>(j.get(), "zelMaisZona_" + mat->chave)
                    ->legenda->text()
                    .contains("· do cadastro, 0 QuarvelTokens (solte um arquivo para ler de novo)"));

    // A registry-filled slot given a file is waiting for a reading again.
    const QString trecho = pasta.pdf("trecho.pdf", 2);
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_" + mat->chave), {trecho}));
    esperarVerificacao(j);
    assentar();
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisCabecalho")->text().contains(" · 1 esperando leitura"));
}

TEST_F(CadastroNoCartao, cartaoCheioNaoRecebe)
{
    QJsonArray vinte;
    // Twenty owners is the upper limit of the owners' card, so there is no free place for one
    // more.
    for (int i = 0; i < 20; ++i)
        vinte.append(QJsonObject{{"titular", QJsonObject{{"nome", QStringLiteral("Dono %1").arg(i)}}}});
    auto j = janela(true, {{"detentores", vinte}});
    achar<QLineEdit>(j.get(), "zelMaisBusca_prop")->setText("Helena");
    QListWidget* lista = achar<QListWidget>(j.get(), "zelMaisBuscaLista_prop");
    emit lista->itemClicked(itemCom(lista, "Pessoa · Helena"));
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisEstado")->text(), "Não coube neste cartão (limite de pessoas).");
    assentar();
    // The refusal must leave the people already on the card as they were, with nobody replaced.
    EXPECT_EQ(j->vista().cartoes[0].titulares.size(), 20u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
