/*
 * Drives the document dialog of the cards window through Google Test cases: a window is opened for
 * a role, a card row is selected, and a click on add or edit brings up the dialog, which a
 * prepared callback fills in and then saves or leaves. The outcome is checked in the cards stored
 * in the drawing, in the dialog's status text and in the requests that reached the simulated
 * service. The cases share fixture state such as the current window, the host, the service and the
 * counters of dialogs and questions. Callbacks, answers to questions and service scripts have to
 * be set before the click that sets them off.
 */
#include "ApoioDocumentos.h"
#include "ApoioGestos.h"
#include "recebidos/Impressao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using namespace ApoioDocumentos;

using T = TipoDoc;

// Opens the add dialog on a property, an owner and a neighbour card and checks what the role
// decides: the kinds offered, the fields of each kind and whether the spouse box shows. Nothing is
// saved, so the write count has to end at zero.
TEST_F(Documentos, tiposCamposEConjugePorPapel)
{
    // Compared as a list, so the order in the combo counts too. "Outro" has to stay last, because
    // the checks after the loop over the kinds rely on it being the one still selected.
    const QStringList pessoas = {"RG",  "CPF", "CNH",  "Matrícula", "Certidão de casamento", "Comprovante de endereço",
                                 "CAR", "ITR", "CCIR", "Outro"};
    const struct
    {
        // The role the window is opened with, which can differ from the role of the card: the
        // property has no window of its own here and sits at row 0 of the Detentor window, hence
        // janela Detentor with papel Imovel.
        Papel janela;
        int linha;
        Papel papel;
        QStringList tipos;
        bool conjugeVisivel;
    } casos[] = {
        {Papel::Detentor, 0, Papel::Imovel, {"Matrícula", "CCIR", "ITR", "CAR", "Devolução do CRI", "Outro"}, false},
        {Papel::Detentor, 1, Papel::Detentor, pessoas, true},
        {Papel::Confrontante, 1, Papel::Confrontante, pessoas, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.papel));
        editar(c.janela, c.linha, "zelDocAdicionar", [&](QDialog* d) {
            EXPECT_EQ(d->objectName(), "zelDocNovoDialog");
            EXPECT_EQ(d->windowTitle(), "Documento — Quarvel Zelvar");
            EXPECT_EQ(d->minimumSize(), QSize(620, 520));
            EXPECT_EQ(textosDoCombo(d), c.tipos);
            auto* conjuge = em<QCheckBox>(d, "zelDocConjuge");
            EXPECT_EQ(conjuge->text(), "Documento do cônjuge");
            EXPECT_EQ(!conjuge->isHidden(), c.conjugeVisivel);
            EXPECT_EQ(em<QLineEdit>(d, "zelDocArquivo")->placeholderText(), "PDF ou foto (opcional para digitar)");
            EXPECT_EQ(em<QLineEdit>(d, "zelDocData")->placeholderText(), "dd/mm/aaaa");
            EXPECT_TRUE(em<QLineEdit>(d, "zelDocData")->text().isEmpty()); // never today by default
            EXPECT_EQ(em<QPushButton>(d, "zelDocGravar")->text(), "Gravar");
            EXPECT_NE(Gestos::botaoComTexto<QPushButton>(d, "Cancelar"), nullptr);
            auto* ler = em<QPushButton>(d, "zelDocNovoLerIa");
            // Walks the kinds in one open dialog, so each choice also has to replace the fields
            // left by the previous one. The test int(t) <= 3 leans on the enum's order: the kinds
            // that can be read with AI hold the values up to 3, and a new kind placed among them
            // would shift this limit.
            for (T t : tiposDoPapel(c.papel)) {
                escolherTipo(d, t);
                EXPECT_EQ(chavesDoDialogo(d), camposDoDialogo(t, false, c.papel)) << int(t);
                EXPECT_EQ(ler->isEnabled(), int(t) <= 3) << int(t);
                EXPECT_EQ(ler->toolTip(), dicaDaLeitura(t));
            }
            EXPECT_EQ(chavesDoDialogo(d), QStringList({"descricao"})); // Outro, the last kind
            EXPECT_EQ(ler->toolTip(), "Este documento é digitado: só RG, CPF, CNH e matrícula são lidos com IA");
            // The kind is still "Outro" here, yet ticking the box swaps its single descricao for
            // five identity fields: for a spouse, the box decides the fields and not just the
            // kind.
            if (c.conjugeVisivel) {
                conjuge->setChecked(true);
                EXPECT_EQ(chavesDoDialogo(d), QStringList({"nome", "cpf", "rg", "nascimento", "filiacao"}));
            }
            return 0;
        });
    }
    // The checks above live inside the callback, so they would be skipped without a failure if no
    // dialog opened. Counting three dialogs proves that they ran for the three cases.
    EXPECT_EQ(dialogosVistos, 3);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
}

// An owner's combo does not offer Devolucao, so a stored document of that kind opens on the first
// entry, RG. Saving then changes its kind to RG but keeps the id dev-1 and the count at one: the
// document is edited in place, not added again.
TEST_F(Documentos, tipoNaoOferecidoAbreNoPrimeiroEGravaComEle)
{
    // A working copy of the cards. The drawing does not see the change until gravarFichas, which
    // has to come before abrir so that the window opens with the document already on the card.
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Documento devolucao;
    devolucao.id = "dev-1";
    devolucao.tipo = T::Devolucao;
    f.proprietarios[0].documentos.push_back(devolucao);
    gravarFichas(desenho(), f);

    janela = abrir(Papel::Detentor);
    // Row 0 of this window is the property, so row 1 is the first owner, proprietarios[0].
    selecionarCartao(janela, 1);
    em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
    QString atual;
    // This sets what will be done with the dialog; the dialog itself opens with the click on
    // zelDocEditar below. That is why atual is declared outside the callback and checked after the
    // click.
    conduzir([&](QDialog* d) {
        atual = em<QComboBox>(d, "zelDocTipo")->currentText();
        return gravar(d);
    });
    clicar(janela, "zelDocEditar");
    EXPECT_EQ(atual, "RG");
    const Ficha dono = guardadas().proprietarios.at(0);
    ASSERT_EQ(dono.documentos.size(), 1u);
    EXPECT_EQ(dono.documentos[0].id, "dev-1");
    EXPECT_EQ(dono.documentos[0].tipo, T::Rg);
    EXPECT_EQ(estado(janela), "RG gravado na ficha.");
}

// Three doubtful fields, three outcomes: nome gets a new value and loses its mark, rg is blanked
// and keeps it, cpf is left alone and keeps it. The marks have to survive two rebuilds of the
// table as well as the save.
TEST_F(Documentos, duvidaMarcadaSaiQuandoOValorMudaEFicaQuandoEsvaziado)
{
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Documento rg;
    rg.id = "rg-1";
    rg.tipo = T::Rg;
    rg.campos = {{"nome", "JOSE ANTONIO"}, {"rg", "2.345"}, {"cpf", "418.237.650-17"}};
    rg.duvidosos = {"nome", "rg", "cpf"};
    f.proprietarios[0].documentos.push_back(rg);
    gravarFichas(desenho(), f);

    janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    conduzir([&](QDialog* d) {
        auto* tabela = em<QTableWidget>(d, "zelDocCampos");
        auto* nome = tabela->item(linhaDoDado(tabela, "nome"), 1);
        EXPECT_EQ(nome->background().color(), corFundo(Cor::Amarelo));
        EXPECT_EQ(nome->toolTip(), "leitura duvidosa — confira no documento");
        EXPECT_EQ(tabela->item(linhaDoDado(tabela, "nascimento"), 1)->toolTip(), "");
        digitarNoDialogo(d, "nome", "José Antônio Ribeiro");
        digitarNoDialogo(d, "rg", "  ");
        // The rows are looked up again after the switch, since the fields of a CNH need not sit
        // where those of an RG did. The item pointer taken earlier is not used past this point, as
        // a rebuild may have replaced the item.
        escolherTipo(d, T::Cnh); // a rebuild collects first
        const int linhaNome = linhaDoDado(tabela, "nome");
        EXPECT_EQ(tabela->item(linhaNome, 1)->text(), "José Antônio Ribeiro");
        EXPECT_EQ(tabela->item(linhaNome, 1)->toolTip(), "");
        EXPECT_EQ(tabela->item(linhaDoDado(tabela, "cpf"), 1)->toolTip(), "leitura duvidosa — confira no documento");
        escolherTipo(d, T::Rg);
        return gravar(d);
    });
    // Emits the table's signal directly, so the double-click path to the edit dialog is tested
    // without the geometry of a real click. The slot runs the dialog before emit returns, which
    // lets the next line count it.
    emit em<QTableWidget>(janela, "zelDocLista")->cellDoubleClicked(0, 2);
    ASSERT_EQ(dialogosVistos, 1);
    const Documento salvo = guardadas().proprietarios.at(0).documentos.at(0);
    // The blanked rg, typed as two spaces, is absent from the stored fields instead of being kept
    // as an empty value, while the set of doubtful keys below still names it. The two containers
    // therefore need not have the same keys.
    EXPECT_EQ(salvo.campos, (QMap<QString, QString>{{"nome", "José Antônio Ribeiro"}, {"cpf", "418.237.650-17"}}));
    EXPECT_EQ(salvo.duvidosos, (QSet<QString>{"rg", "cpf"}));
}

TEST_F(Documentos, arquivoEscolhidoPeloHostESemDataDigitadaSemData)
{
    const QString foto = arquivos.imagem("rg ana.png", "PNG");
    QStringList pedido;
    // Takes the place of the file chooser: it records the title and filter it was asked with, for
    // the check after the dialog, and hands back the photo as the chosen path.
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& filtro) {
        pedido = {titulo, filtro};
        return foto;
    };
    // Row 2 is the second owner, read back below as proprietarios.at(1), because the property
    // takes row 0.
    editar(Papel::Detentor, 2, "zelDocAdicionar", [&](QDialog* d) {
        escolherEEsperar(d);
        digitarNoDialogo(d, "nome", "Ana Beatriz Ribeiro Costa");
        return gravar(d);
    });
    EXPECT_EQ(pedido, QStringList({"Arquivo do documento", "PDF ou imagem (*.pdf *.jpg *.jpeg *.png *.webp)"}));
    const Documento salvo = guardadas().proprietarios.at(1).documentos.at(0);
    EXPECT_EQ(salvo.arquivo, foto);
    EXPECT_FALSE(salvo.data.isValid()); // not today: the date was never given
    EXPECT_EQ(salvo.tipo, T::Rg);
    EXPECT_EQ(salvo.origem, "digitado");
    EXPECT_FALSE(salvo.id.isEmpty());
}

// The date starts empty and is stored as typed: an identity card saved
// without touching it goes undated, never as issued today; a deed
// certificate, whose validity counts from its date, is refused without
// one, as the document bank refuses it; a day that does not exist or comes
// after today keeps the dialog open with the field named and the card
// untouched.
TEST_F(Documentos, dataDoDocumentoComecaVaziaEComoDigitada)
{
    // Read once, so that the cases for today and tomorrow, and the text of the refusal that quotes
    // both, are built from the same day.
    const QDate hoje = QDate::currentDate();
    const QString rotulo = QStringLiteral("Data (emissão / certidão): ");
    const struct
    {
        const char* oQue;
        int linha; // 0: the property's card, whose first kind is Matrícula; 1: José's
        QString data;
        QDate gravada; // invalid: stored undated, or not stored when aviso is given
        QString aviso;
    } casos[] = {
        {"RG sem data fica sem data", 1, QString(), QDate(), QString()},
        {"RG com a data digitada", 1, QStringLiteral("7/1/1999"), QDate(1999, 1, 7), QString()},
        {"RG de hoje", 1, hoje.toString("dd/MM/yyyy"), hoje, QString()},
        {"matrícula sem data recusada", 0, QStringLiteral("  "), QDate(),
         rotulo + QStringLiteral("informe a data da certidão; a validade conta dela.")},
        {"matrícula com a data", 0, QStringLiteral("15/01/2025"), QDate(2025, 1, 15), QString()},
        {"dia que não existe", 1, QStringLiteral("31/02/2025"), QDate(),
         rotulo + QStringLiteral("a data \"31/02/2025\" não existe; escreva dd/mm/aaaa.")},
        {"amanhã", 1, hoje.addDays(1).toString("dd/MM/yyyy"), QDate(),
         rotulo
             + QStringLiteral("%1 é depois de hoje (%2); confira o ano.")
                   .arg(hoje.addDays(1).toString("dd/MM/yyyy"), hoje.toString("dd/MM/yyyy"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        // Reads the stored cards afresh at each call, so calling it before and after the dialog
        // shows what that dialog stored.
        const auto documentos = [this, &c] { // nothing stored until the first document is
            const FichasDoDesenho f = guardadas();
            if (c.linha == 0)
                return f.imovel.documentos;
            return f.proprietarios.empty() ? std::vector<Documento>{} : f.proprietarios[0].documentos;
        };
        // The cases share one drawing and their documents pile up, so the count is taken relative
        // to this one. The three dated or undated RGs take the owner from 0 to 3, and the two
        // refused ones later have to leave it at 3.
        const size_t antes = documentos().size();
        QString aviso;
        bool aberto = false;
        bool vazia = false;
        editar(Papel::Detentor, c.linha, "zelDocAdicionar", [&](QDialog* d) {
            vazia = em<QLineEdit>(d, "zelDocData")->text().isEmpty();
            if (c.linha == 1)
                digitarNoDialogo(d, "nome", "José Antônio Ribeiro");
            em<QLineEdit>(d, "zelDocData")->setText(c.data);
            // Saving has to come before the visibility check: a dialog that took the document has
            // closed by then, while a refused one still shows and holds the message.
            const int r = gravar(d);
            aberto = d->isVisible();
            // The status is HTML. Turning it into plain text lets the expected message be written
            // as the user reads it, quotes around the date included, whatever the colour tags and
            // escapes are.
            aviso = QTextDocumentFragment::fromHtml(estadoDoDialogo(d)).toPlainText();
            // After a refusal the cursor has to be back in the date field. The dialog is then
            // closed by hand, or it would still be showing when the callback returns.
            if (aberto) {
                EXPECT_EQ(d->focusWidget(), em<QLineEdit>(d, "zelDocData"));
                d->done(0);
            }
            return r;
        });
        EXPECT_TRUE(vazia);
        EXPECT_EQ(aviso, c.aviso);
        EXPECT_EQ(aberto, !c.aviso.isEmpty());
        const std::vector<Documento> depois = documentos();
        // An accepted case adds exactly one document and a refused one adds none. It is an ASSERT
        // because back() below needs a non-empty list.
        ASSERT_EQ(depois.size(), antes + (c.aviso.isEmpty() ? 1 : 0));
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(depois.back().data, c.gravada);
        }
        janela->close();
    }
}

TEST_F(Documentos, cancelarNaoTocaEmNada)
{
    // Taken before the window opens, so the comparison at the end also fails if opening the window
    // or selecting a card writes something by itself.
    const QJsonObject antes = blocoDasFichas();
    // Set before the dialog opens, since the question comes up during the click on "Cancelar",
    // within the callback. A typed name is enough to make the dialog ask.
    responderAPergunta("zelSalvarAlteracoesDescartar");
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        digitarNoDialogo(d, "nome", "Outro Nome");
        Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
        return d->result();
    });
    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(blocoDasFichas(), antes);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), 0);
    EXPECT_EQ(estado(janela), "");
}

// A reading paid for, then the dialog left by "Cancelar", the close box or
// Escape: asked first, and each answer does what it says. Left untouched,
// no question.
TEST_F(Documentos, leituraPagaNaoSaiSemPergunta)
{
    // The three ways out of the dialog. Each is used twice per pass: first on an untouched dialog,
    // then after a reading.
    const std::function<void(QDialog*)> saidas[] = {
        [](QDialog* d) { Gestos::clicarNoTexto<QPushButton>(d, "Cancelar"); },
        [](QDialog* d) { d->close(); },
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
    };
    // The first owner's documents; none before the window makes the cards.
    const auto doDono = [this] {
        const FichasDoDesenho f = guardadas();
        return f.proprietarios.empty() ? size_t(0) : f.proprietarios[0].documentos.size();
    };
    // A running count of what the first owner should hold. It grows with the answer that saves, so
    // over the three exits it rises by three while the other six passes leave it alone.
    size_t guardados = doDono();
    // Numbers the nine passes, three exits by three answers, which gives the RGs 4.321.1 to
    // 4.321.9 and a photo of its own to each pass.
    int passada = 0;
    for (size_t saida = 0; saida < std::size(saidas); ++saida) {
        for (const char* resposta :
             {"zelSalvarAlteracoesCancelar", "zelSalvarAlteracoesDescartar", "zelSalvarAlteracoesSalvar"}) {
            SCOPED_TRACE(std::to_string(saida) + " / " + resposta);
            // The three button names share the prefix zelSalvarAlteracoes, which itself contains
            // "Salvar". The tests below therefore look at the end of the name; a search anywhere
            // in it would match all three.
            const QString botao = QString::fromLatin1(resposta);
            // Each pass its own RG: the card takes none twice.
            const QString rg = QStringLiteral("4.321.%1 SSP/GO").arg(++passada);
            amostra("identidade", QJsonObject{{"campos", QJsonObject{{"nome", "JOSÉ ANTÔNIO LIDO"}, {"rg", rg}}}});
            const QString foto = arquivos.imagem(QStringLiteral("rg %1.png").arg(rg), "PNG");
            // Starts the count again for this pass, so that the 0 and the 1 expected inside the
            // callback speak of this dialog alone.
            perguntas = 0;
            responderAPergunta(resposta);
            editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
                saidas[saida](d); // nothing typed nor read yet
                EXPECT_EQ(perguntas, 0);
                EXPECT_FALSE(d->isVisible());
                // The first exit closed the dialog, so it is shown again and the same one is used
                // for the reading.
                d->show();
                em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
                EXPECT_TRUE(lerEEsperar(d));
                saidas[saida](d);
                EXPECT_EQ(perguntas, 1);
                // Only the answer "Cancelar" keeps the dialog open. In the other two cases it is
                // closed, but the object is still there until the callback returns, so its table
                // can be checked for the name that was read.
                EXPECT_EQ(d->isVisible(), botao.endsWith("Cancelar"));
                auto* tabela = em<QTableWidget>(d, "zelDocCampos");
                EXPECT_EQ(tabela->item(linhaDoDado(tabela, "nome"), 1)->text(), "JOSÉ ANTÔNIO LIDO");
                return d->result();
            });
            if (botao.endsWith("Salvar"))
                ++guardados;
            ASSERT_EQ(doDono(), guardados);
            if (botao.endsWith("Salvar")) {
                EXPECT_EQ(guardadas().proprietarios[0].documentos.back().campos.value("nome"), "JOSÉ ANTÔNIO LIDO");
            }
            // Deletes the window instead of just closing it, so that nothing of this pass is left
            // when the next one opens its own.
            delete janela.data();
        }
    }
}

// A card still under its generated title takes the name from the RG added to it. A title that
// merely looks like one, "trecho 2" in lower case, counts as a name already given and stays,
// though the document is stored on that card too.
TEST_F(Documentos, trechoTomaONomeDoRgMasTrechoMinusculoNao)
{
    // One segment with indice 0, from 1 to 2, is listed as "Trecho 1 (V1 a V2)": the index counts
    // from zero and the title from one. The card pushed below has no segment behind it, hence "sem
    // trecho".
    desenho()->definirConfrontantes(jsonArray(R"([{"indice": 0, "de": 1, "ate": 2}])"));
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Ficha minusculo;
    minusculo.papel = Papel::Confrontante;
    minusculo.titulo = "trecho 2";
    f.confrontantes.push_back(minusculo);
    gravarFichas(desenho(), f);

    janela = abrir(Papel::Confrontante);
    EXPECT_EQ(itens(em<QListWidget>(janela, "zelDocFichas")),
              QStringList({"● Trecho 1 (V1 a V2)", "● trecho 2 · sem trecho"}));
    // Set once and used by both clicks in the loop below, so the two cards get the same typed name
    // and differ only in their titles.
    conduzir([&](QDialog* d) {
        digitarNoDialogo(d, "nome", "Rosa Prado");
        return gravar(d);
    });
    for (int linha : {0, 1}) {
        selecionarCartao(janela, linha);
        clicar(janela, "zelDocAdicionar");
    }
    EXPECT_EQ(dialogosVistos, 2);
    EXPECT_EQ(itens(em<QListWidget>(janela, "zelDocFichas")), QStringList({"● Rosa Prado", "● trecho 2 · sem trecho"}));
    const FichasDoDesenho depois = guardadas();
    EXPECT_EQ(depois.confrontantes.at(0).titulo, "Rosa Prado");
    EXPECT_EQ(depois.confrontantes.at(1).titulo, "trecho 2");
    EXPECT_EQ(depois.confrontantes.at(1).documentos.size(), 1u);
}

// The sample's Sebastião borders the property along two segments, on one
// deed: a document added on either of his cards is on both, under one id,
// and on no other neighbour's card. The second is added on the first card
// once both are stored, where no reading of the cards could fill it in.
TEST_F(Documentos, documentoNumaFichaDoVizinhoEmDoisTrechosVaiTambemAOutra)
{
    janela = abrir(Papel::Confrontante);
    ASSERT_NE(janela, nullptr);
    const QStringList fichasNaLista = itens(em<QListWidget>(janela, "zelDocFichas"));
    // These checks guard the rest of the test: they stop it if the sample no longer lists
    // Sebastião at rows 1 and 2, before those rows are used as indexes.
    ASSERT_GE(fichasNaLista.size(), 4);
    ASSERT_TRUE(fichasNaLista[1].endsWith("Sebastião Pereira de Almeida · trecho 2"));
    ASSERT_TRUE(fichasNaLista[2].endsWith("Sebastião Pereira de Almeida · trecho 3"));
    const struct
    {
        int linha;
        T tipo;
        const char* chave;
        const char* valor;
    } adicionados[] = {{2, T::Rg, "rg", "1.987.654 SSP/GO"}, {1, T::Comprovante, "endereco", "Fazenda Santa Luzia"}};
    for (const auto& a : adicionados) {
        SCOPED_TRACE(a.linha);
        // Set again on each turn, because the callback types the kind, field and value of this
        // turn's entry.
        conduzir([&](QDialog* d) {
            escolherTipo(d, a.tipo);
            digitarNoDialogo(d, a.chave, a.valor);
            return gravar(d);
        });
        selecionarCartao(janela, a.linha);
        clicar(janela, "zelDocAdicionar");
    }
    ASSERT_EQ(dialogosVistos, 2);

    const FichasDoDesenho f = guardadas();
    ASSERT_GE(f.confrontantes.size(), 4u);
    // The ids in stored order. Comparing these lists shows that both cards hold the same documents
    // in the same order, which a copy stored under a new id would break.
    const auto ids = [](const Ficha& ficha) {
        QStringList t;
        for (const Documento& d : ficha.documentos)
            t << d.id;
        return t;
    };
    // Each of the two cards received one document through the dialog, so finding two here means
    // the RG typed on row 2 came across. In the neighbours' window row and index are the same,
    // with no property card before them.
    ASSERT_EQ(f.confrontantes[1].documentos.size(), 2u);
    EXPECT_EQ(f.confrontantes[1].documentos[0].campos.value("rg"), "1.987.654 SSP/GO");
    EXPECT_EQ(f.confrontantes[1].documentos[1].campos.value("endereco"), "Fazenda Santa Luzia");
    EXPECT_EQ(ids(f.confrontantes[2]), ids(f.confrontantes[1]));
    for (size_t i = 0; i < f.confrontantes.size(); ++i)
        EXPECT_TRUE(i == 1 || i == 2 || f.confrontantes[i].documentos.empty())
            << f.confrontantes[i].titulo.toStdString();
}

// Follows one reading from the file to the stored card: the request sent, the values shown in the
// dialog, the cost in the status line and the document saved.
TEST_F(Documentos, leituraDaMatriculaDoImovelPeloServico)
{
    // Four fields come back but the status counts three, because nome is not a field of the
    // property's certificate and is dropped. Of the two alerts the blank one is left out, and the
    // other is escaped for HTML. The number 217.8471 is shown with a decimal comma, and the ISO
    // date as 15/01/2025.
    amostra("matricula", QJsonObject{{"campos", QJsonObject{{"matricula", "23.456"},
                                                            {"cns", "025478"},
                                                            {"area", 217.8471},
                                                            {"nome", "fora do imóvel"}}},
                                     {"duvidosos", QJsonArray{"cns"}},
                                     {"alertas", QJsonArray{"Certidão <antiga>", " "}},
                                     {"data", "2025-01-15"}});
    const QString pdf = arquivos.pdf("matricula 23456.pdf", 3);
    // Taken before the reading, so that the cost in the status line can be checked against what
    // the service really deducted.
    const int saldoAntes = servico.saldo();
    QString linha;
    editar(Papel::Detentor, 0, "zelDocAdicionar", [&](QDialog* d) {
        em<QLineEdit>(d, "zelDocArquivo")->setText(pdf);
        EXPECT_TRUE(lerEEsperar(d));
        linha = estadoDoDialogo(d);
        EXPECT_TRUE(em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled());
        auto* tabela = em<QTableWidget>(d, "zelDocCampos");
        EXPECT_EQ(tabela->item(linhaDoDado(tabela, "area"), 1)->text(), "217,8471");
        EXPECT_EQ(tabela->item(linhaDoDado(tabela, "cns"), 1)->toolTip(), "leitura duvidosa — confira no documento");
        EXPECT_EQ(em<QLineEdit>(d, "zelDocData")->text(), "15/01/2025");
        return gravar(d);
    });
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const ServicoSimulado::Pedido& p = servico.pedidos().front();
    EXPECT_EQ(p.acao(), "ler");
    EXPECT_EQ(p.formaDaLeitura(), "ficha");
    // The whole object is compared, so a missing or an extra key fails as well. The vaga joins the
    // card's role, its name and the kind of document; for the property the name is the fixed
    // IMOVEL.
    EXPECT_EQ(p.dados(),
              (QJsonObject{{"tipo", "matricula"},
                           {"tipoDocumento", "matricula"},
                           {"vaga", "ficha:imovel:IMOVEL:matricula"},
                           {"papel", "imovel"},
                           {"pessoa", "Imóvel"},
                           {"conjuge", false},
                           {"campos", QJsonArray::fromStringList(camposDoTipo(T::Matricula, Papel::Imovel))}}));
    EXPECT_EQ(p.json.value("imovel").toString(), imovelGuardado(desenho()));
    // Without this check the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(imovelGuardado(desenho()).isEmpty());
    EXPECT_EQ(p.json.value("arquivos").toArray().size(), 1);
    EXPECT_EQ(p.json.value("arquivos").toArray()[0].toObject().value("nome"), "matricula 23456.pdf");

    const int gasto = saldoAntes - servico.saldo();
    EXPECT_EQ(linha, QStringLiteral("Lido: 3 dado(s) — ⚠ Certidão &lt;antiga&gt;. Gastou %1 QuarvelTokens. %2")
                         .arg(textoQuarvelTokens(gasto), textoCreditos()));
    const Documento salvo = guardadas().imovel.documentos.at(0);
    EXPECT_EQ(salvo.origem, "leitura");
    EXPECT_EQ(salvo.campos.value("matricula"), "23.456");
    EXPECT_FALSE(salvo.campos.contains("nome"));
    EXPECT_EQ(salvo.duvidosos, QSet<QString>{"cns"});
    EXPECT_EQ(salvo.data, QDate(2025, 1, 15));
    EXPECT_EQ(linhaDoDocumento(salvo).at(2), "lido com IA");
}

// José's RG, and Sebastião's deed (whose card keeps the document bank's
// copy), added a second time with the same file: named, not added; the
// bank holds the deed once.
TEST_F(Documentos, documentoQueAFichaJaTemNaoEntraDeNovo)
{
    const QString rg = arquivos.jpg("rg jose.jpg");
    const QString matricula = arquivos.pdf("matricula 12.345.pdf", 2);
    const struct
    {
        Papel janela;
        T tipo;
        const char* chave;
        QString arquivo;
        // The documents expected in the bank once the case is over: the owner's RG does not go
        // there, while the neighbour's deed does, and its refused second copy must not raise the
        // number to 2.
        int noBanco;
    } casos[] = {{Papel::Detentor, T::Rg, "rg", rg, 0},
                 {Papel::Confrontante, T::Matricula, "imovelNumero", matricula, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.janela));
        QStringList recusas;
        // Used for both attempts. The first is taken and closes the dialog; the second leaves it
        // open with the refusal, which is collected here before the dialog is closed. One entry in
        // recusas therefore means that exactly one attempt was turned down.
        const auto adicionar = [&](QDialog* d) {
            escolherTipo(d, c.tipo);
            em<QLineEdit>(d, "zelDocArquivo")->setText(c.arquivo);
            // The deed needs a date to be accepted at all. Using the same date for the RG lets one
            // expected message serve both cases.
            em<QLineEdit>(d, "zelDocData")->setText("10/01/2024");
            digitarNoDialogo(d, QLatin1String(c.chave), QStringLiteral("12.345"));
            const int r = gravar(d);
            if (d->isVisible()) {
                recusas << QTextDocumentFragment::fromHtml(estadoDoDialogo(d)).toPlainText();
                d->done(0);
            }
            return r;
        };
        editar(c.janela, 1, "zelDocAdicionar", adicionar);
        // The second attempt is made in the window that editar left open, with the same card still
        // selected, so just the callback and the click are needed.
        conduzir(adicionar);
        clicar(janela, "zelDocAdicionar");
        const FichasDoDesenho f = guardadas();
        // Row 1 means different indexes in the two windows: proprietarios[0] for owners, since the
        // property takes row 0, but confrontantes[1] for neighbours.
        const Ficha& ficha = c.janela == Papel::Detentor ? f.proprietarios.at(0) : f.confrontantes.at(1);
        ASSERT_EQ(ficha.documentos.size(), 1u);
        ASSERT_EQ(recusas.size(), 1);
        // Only the start of the message is compared, with the kind, the date and the origin. What
        // follows the last separator is left unchecked.
        EXPECT_TRUE(recusas[0].startsWith(
            QStringLiteral("A ficha já tem este documento (%1 · 10/01/2024 · digitado · ").arg(nomeTipoDoc(c.tipo))))
            << recusas[0].toStdString();
        EXPECT_EQ(int(banco().size()), c.noBanco);
        janela->close();
    }
}

// Reads a spouse's RG for an owner with a long name. The request's vaga carries the name in
// capitals, without accents and cut to 40 characters, which ends it at "CAVA", plus ":conj" for
// the spouse; pessoa carries the name in full.
TEST_F(Documentos, leituraDoRgDoConjugeComNomeLongoCortadoNaVaga)
{
    const QString longo = QStringLiteral("José Antônio Ribeiro de Albuquerque Cavalcanti Neto");
    QJsonArray linhas = desenho()->lerProprietarios();
    // Qt's JSON values are copies, so the changed name has to be put back one level at a time:
    // titular into primeira, primeira into linhas, and linhas into the drawing. Leave out one step
    // and the owner keeps the old name.
    QJsonObject primeira = linhas[0].toObject();
    QJsonObject titular = primeira.value("titular").toObject();
    titular.insert("nome", longo);
    primeira.insert("titular", titular);
    linhas[0] = primeira;
    desenho()->definirProprietarios(linhas);
    // The profession is not among the five fields asked for a spouse, so it has to be dropped: the
    // stored document ends up with the name alone.
    amostra("identidade", QJsonObject{{"campos", QJsonObject{{"nome", "Maria Aparecida Ribeiro"},
                                                             {"profissao", "não é do cônjuge"}}}});
    const QString foto = arquivos.imagem("rg maria.jpg", "JPG");
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        em<QCheckBox>(d, "zelDocConjuge")->setChecked(true);
        em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
        EXPECT_TRUE(lerEEsperar(d));
        return gravar(d);
    });
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const QJsonObject dados = servico.pedidos().front().dados();
    EXPECT_EQ(dados.value("vaga"), "ficha:proprietario:JOSE ANTONIO RIBEIRO DE ALBUQUERQUE CAVA:identidade:conj");
    EXPECT_EQ(dados.value("pessoa").toString(), longo);
    EXPECT_EQ(dados.value("conjuge"), true);
    EXPECT_EQ(dados.value("tipoDocumento"), "rg");
    EXPECT_EQ(dados.value("campos").toArray(), QJsonArray({"nome", "cpf", "rg", "nascimento", "filiacao"}));
    const Ficha dono = guardadas().proprietarios.at(0);
    EXPECT_EQ(dono.titulo, longo); // a spouse's document never renames the card
    EXPECT_EQ(dono.documentos.at(0).campos, (QMap<QString, QString>{{"nome", "Maria Aparecida Ribeiro"}}));
    EXPECT_TRUE(dono.documentos.at(0).conjuge);
}

// Whatever the failure, the dialog has to stay usable: the message starts with the error colour,
// the read button is enabled again and the name typed before the reading is still in its row.
TEST_F(Documentos, falhasDoServicoEmVermelhoComOBotaoDeVolta)
{
    const QString foto = arquivos.imagem("rg.png", "PNG");
    const struct
    {
        const char* caso;
        std::function<void()> preparar;
        const char* trecho;
    } casos[] = {
        {"402", [&] { servico.definirSaldo(0, 5000); }, "QuarvelTokens insuficientes"},
        {"ok falso",
         [&] {
             // The reply arrives with HTTP status 200 but says ok false, so success is not judged
             // by the status alone. The service's own text goes into an HTML label and has to be
             // escaped, as <já> shows.
             servico.roteirizar(
                 ServicoSimulado::Roteiro::json(200, QJsonObject{{"ok", false}, {"erro", "recusado <já>"}}));
         },
         "recusado &lt;já&gt;"},
        {"conexão fechada", [&] { servico.roteirizar(ServicoSimulado::Roteiro::fecharConexao(5)); }, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Puts the service back to normal before the case prepares its own failure. In the other
        // order it would wipe the failure out, and without it the zero balance of the first case
        // would carry over into the next.
        servico.limparRoteiros();
        servico.definirSaldo(5000, 5000);
        c.preparar();
        QString linha;
        bool botaoDeVolta = false;
        QStringList chaves;
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
            digitarNoDialogo(d, "nome", "Digitado");
            EXPECT_TRUE(lerEEsperar(d));
            linha = estadoDoDialogo(d);
            botaoDeVolta = em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled();
            chaves = chavesDoDialogo(d);
            EXPECT_EQ(em<QTableWidget>(d, "zelDocCampos")->item(0, 1)->text(), "Digitado");
            return 0;
        });
        EXPECT_TRUE(linha.startsWith(QStringLiteral("<span style='color:%1'>").arg(PluginTema::erro())))
            << linha.toStdString();
        EXPECT_TRUE(linha.contains(QString::fromUtf8(c.trecho))) << linha.toStdString();
        EXPECT_TRUE(botaoDeVolta);
    }
}

// Three files that cannot be read, tried in one dialog: none given, a path that does not exist,
// and one that is too large. The first two get the same notice in the alert colour, the last an
// error; no request may reach the service.
TEST_F(Documentos, semArquivoOuGrandeDemaisNemChegaAoServico)
{
    // One byte over the limit, so the check is tested right at its edge.
    const QString grande = arquivos.esparso("rg enorme.pdf", kDozeMegabytes + 1);
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        clicar(d, "zelDocNovoLerIa");
        EXPECT_EQ(estadoDoDialogo(d),
                  QStringLiteral("<span style='color:%1'>Escolha o arquivo do documento para ler.</span>")
                      .arg(PluginTema::alerta()));
        EXPECT_TRUE(em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled());
        em<QLineEdit>(d, "zelDocArquivo")->setText(arquivos.caminho("sumiu.pdf"));
        clicar(d, "zelDocNovoLerIa");
        EXPECT_TRUE(estadoDoDialogo(d).contains("Escolha o arquivo do documento para ler."));
        em<QLineEdit>(d, "zelDocArquivo")->setText(grande);
        clicar(d, "zelDocNovoLerIa");
        // A file that exists is checked in the background under a status starting with
        // "Verificando", so the test waits for that to pass. The two clicks above are answered at
        // once and need no wait.
        EXPECT_TRUE(esperarAte([&] { return !estadoDoDialogo(d).startsWith("Verificando"); }));
        EXPECT_TRUE(estadoDoDialogo(d).startsWith(QStringLiteral("<span style='color:%1'>").arg(PluginTema::erro())))
            << estadoDoDialogo(d).toStdString();
        EXPECT_TRUE(em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled());
        // Nothing under way: a request sent would be the dialog's until its
        // reply came, and would go with the dialog before reaching the service.
        EXPECT_EQ(pedidosSemResposta(d), 0);
        return 0;
    });
    EXPECT_TRUE(servico.pedidos().empty());
}

// A chosen file that holds no document, or that its metadata refuses (a
// link to a device, a sparse file of 3 GB), is not taken: the dialog names
// it and says why, its file stays as it was, and reading it sends nothing.
TEST_F(Documentos, arquivoEscolhidoSemDocumentoNaoEntraNemEEnviado)
{
    // A running total, so only the difference counts. The bound at the end is 1 << 30 bytes, about
    // 1.07 GB, which reading the 3 GB file through would exceed.
    const qint64 lidos = bytesLidosPelasImpressoes();
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.recusados()) {
        SCOPED_TRACE(s.motivo.toStdString());
        // The refused path is first handed over by the chooser, where it must not get into the
        // field, and is later typed into the field itself, where the reading has to turn it down.
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            escolherEEsperar(d);
            EXPECT_EQ(estadoDoDialogo(d), erroHtml(s.motivo + "."));
            EXPECT_TRUE(em<QLineEdit>(d, "zelDocArquivo")->text().isEmpty());
            clicar(d, "zelDocNovoLerIa");
            EXPECT_TRUE(estadoDoDialogo(d).contains("Escolha o arquivo do documento para ler."));
            // Typed by hand instead of chosen: held to the same rule; a
            // path that names no file (the link to a device) is no file.
            em<QLineEdit>(d, "zelDocArquivo")->setText(s.caminho);
            clicar(d, "zelDocNovoLerIa");
            EXPECT_TRUE(esperarAte([&] { return !estadoDoDialogo(d).startsWith("Verificando"); }));
            if (QFileInfo(s.caminho).isFile())
                EXPECT_EQ(estadoDoDialogo(d), erroHtml(s.motivo + "."));
            else
                EXPECT_TRUE(estadoDoDialogo(d).contains("Escolha o arquivo do documento para ler."));
            return 0;
        });
    }
    // Neither the device nor the 3 GB file was read for its fingerprint.
    EXPECT_LT(bytesLidosPelasImpressoes() - lidos, qint64(1) << 30);
    EXPECT_TRUE(servico.pedidos().empty());
}

// A document already on its file, read again and left before the reply
// came, nothing typed: the reading under way alone asks, and not as a
// change to save.
TEST_F(Documentos, leituraEmCursoPerguntaMesmoSemNadaDigitado)
{
    FichasDoDesenho f = fichasAtualizadas(desenho());
    Documento rg;
    rg.id = "rg-1";
    rg.tipo = T::Rg;
    // The file is already on the stored document, so the reading can start without anything being
    // changed in the dialog. That leaves the reading under way as the sole reason to ask.
    rg.arquivo = arquivos.imagem("rg.png", "PNG");
    f.proprietarios[0].documentos.push_back(rg);
    gravarFichas(desenho(), f);
    const QJsonObject antes = blocoDasFichas();
    // Holds the reply back, which keeps the reading under way for as long as the test needs.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    // Prepared although it should go unused: if the save question did come up it would be answered
    // and counted, and the check for zero questions below would fail.
    responderAPergunta("zelSalvarAlteracoesDescartar");
    QStringList aCaminho;
    responderPedidoACaminho(host, "Sair", &aCaminho);

    janela = abrir(Papel::Detentor);
    selecionarCartao(janela, 1);
    em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
    conduzir([&](QDialog* d) {
        clicar(d, "zelDocNovoLerIa");
        // Waits until the request has reached the service. Otherwise "Cancelar" could be clicked
        // before there was a reading to ask about.
        EXPECT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
        Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
        return d->result();
    });
    clicar(janela, "zelDocEditar");
    EXPECT_EQ(dialogosVistos, 1);
    EXPECT_EQ(aCaminho, QStringList{"Ainda a caminho: a leitura paga com IA."});
    EXPECT_EQ(perguntas, 0);
    servico.liberarRetidos();
    EXPECT_EQ(blocoDasFichas(), antes);
}

// "Ler com IA" clicked again while its reading waits for the reply: one
// reading leaves (and is charged), and the button comes back after it.
TEST_F(Documentos, lerComIaUmPedidoPorClique)
{
    const QString foto = arquivos.imagem("rg.png", "PNG");
    // The chosen file leaves the dialog with something unsaved, so the click on "Cancelar" at the
    // end needs an answer ready.
    responderAPergunta("zelSalvarAlteracoesDescartar");
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
        EXPECT_TRUE(umPedidoPorClique(servico, d, "zelDocNovoLerIa"));
        Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
        return d->result();
    });
}

TEST_F(Documentos, respostaRetidaLiberadaDepoisDeGravarOuCancelarNaoMudaNada)
{
    amostra("identidade", QJsonObject{{"campos", QJsonObject{{"nome", "LIDO DEPOIS"}, {"rg", "999"}}}});
    // One pass saves with the reading still pending and the other cancels. The late reply has to
    // leave the cards alone in both.
    for (const bool gravando : {true, false}) {
        SCOPED_TRACE(gravando);
        // A photo of its own: the first one's reading is kept as paid for.
        const QString foto = arquivos.imagem(gravando ? "rg gravado.png" : "rg cancelado.png", "PNG");
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        // The service keeps its list of requests over the two passes, so the check below asks for
        // one more than this.
        const size_t pedidosAntes = servico.pedidos().size();
        responderAPergunta("zelSalvarAlteracoesDescartar");
        responderPedidoACaminho(host, "Sair");
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
            // Differs from the 999 that the service will answer, so a late reply that got into a
            // card would show in the stored RG.
            digitarNoDialogo(d, "rg", "123");
            clicar(d, "zelDocNovoLerIa");
            EXPECT_TRUE(esperarAVerificacao(d));
            EXPECT_EQ(estadoDoDialogo(d), "Lendo no servidor do Zelvar...");
            EXPECT_FALSE(em<QPushButton>(d, "zelDocNovoLerIa")->isEnabled());
            EXPECT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
            if (gravando)
                return gravar(d);
            Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
            return d->result();
        });
        // Taken after the dialog has closed and before the reply is released: in the first pass
        // the typed document is already in it, so a difference later can come only from the reply.
        const QJsonObject antes = blocoDasFichas();
        // The reply released now is handled without its dialog: unlike what
        // was typed, it reaches no card.
        servico.liberarRetidos();
        // Without this wait the comparison below could pass simply because the reply had not been
        // handled yet.
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(host.janelaPrincipal()); }));
        EXPECT_EQ(servico.retidos(), 0);
        EXPECT_EQ(servico.pedidos().size(), pedidosAntes + 1);
        EXPECT_EQ(blocoDasFichas(), antes);
    }
    const Ficha dono = guardadas().proprietarios.at(0);
    ASSERT_EQ(dono.documentos.size(), 1u); // only the one saved with "Gravar"
    EXPECT_EQ(dono.documentos[0].campos, (QMap<QString, QString>{{"rg", "123"}}));
    EXPECT_EQ(dono.documentos[0].origem, "digitado");
}

// Left by "Cancelar" while its reading is on its way: asked first about the
// reading ("Esperar" keeps the dialog), then about the file typed. Left by
// "Fechar agora" and "Descartar", the dialog goes at once, and the reading
// that comes later, taken into no
// document, is kept with the drawing's paid readings, so that the same file
// in a new dialog takes it for nothing: one request in all. A late reading
// that brought nothing is kept nowhere, and the same file is sent again.
TEST_F(Documentos, fechadoComALeituraACaminhoGuardaALeituraParaOProximo)
{
    const struct
    {
        const char* caso;
        QJsonObject leitura; // what the service reads in the photo
        size_t pedidos;      // in all, after the same photo read in the new dialog
        const char* lido;    // the new dialog's status, from its start
    } casos[] = {
        {"leu o RG",
         {{"campos", QJsonObject{{"nome", "José Antônio Ribeiro"}, {"rg", "999"}}}},
         1,
         "Lido: 2 dado(s). Já lido neste desenho: nada gasto."},
        {"não leu nada", {{"campos", QJsonObject()}}, 2, "Lido: 0 dado(s)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        amostra("identidade", c.leitura);
        // The request count checked at the end belongs to this case alone, so the list is emptied
        // first.
        servico.limparPedidos();
        const QString foto = arquivos.imagem(QStringLiteral("rg %1.png").arg(c.caso), "PNG");
        // Hides the fixture's counter of the same name: within this loop the questions are kept as
        // texts, because their order and wording are what is checked.
        QStringList perguntas;
        // The callback below captures this variable by reference, so pointing it at another button
        // between the two clicks on "Cancelar" changes the answer without setting the callback
        // again.
        const char* sobreALeitura = "zelPedidoACaminhoEsperar";
        host.conduzirPorNome["zelPedidoACaminho"] = [&](QDialog* d) {
            perguntas << qobject_cast<QMessageBox*>(d)->text();
            clicarEm(em<QPushButton>(d, sobreALeitura));
            return 0;
        };
        host.conduzirPorNome["zelSalvarAlteracoes"] = [&](QDialog* d) {
            perguntas << qobject_cast<QMessageBox*>(d)->text();
            clicarEm(em<QPushButton>(d, "zelSalvarAlteracoesDescartar"));
            return 0;
        };
        responderLeituraPaga(host, "Usar");
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
            clicar(d, "zelDocNovoLerIa");
            EXPECT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
            Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
            EXPECT_TRUE(d->isVisible());
            sobreALeitura = "zelPedidoACaminhoSair";
            Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
            return d->result();
        });
        // Two clicks give three questions. The first click stops at "Esperar" and asks nothing
        // more; the second is told to leave and goes on to the unsaved changes. That text names
        // the card's owner, since no name was typed in the dialog.
        EXPECT_EQ(perguntas,
                  (QStringList{"Ainda a caminho: a leitura paga com IA.", "Ainda a caminho: a leitura paga com IA.",
                               "Há alterações não salvas: RG de José Antônio Ribeiro."}));
        // Taken between the closing of the dialog and the release of the reply, so it isolates
        // what the late reading does: it may be kept for later, but it must not change the cards.
        const QJsonObject fichas = blocoDasFichas();
        servico.liberarRetidos();
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(host.janelaPrincipal()); }));
        EXPECT_EQ(blocoDasFichas(), fichas);

        QString lido;
        // The same photo in a new dialog. For the RG that was read, the request of the first
        // dialog remains the only one; for the empty reading a second is sent, and it is answered
        // without being held, as the script covered a single request.
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
            EXPECT_TRUE(lerEEsperar(d));
            lido = estadoDoDialogo(d);
            d->done(0);
            return 0;
        });
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_TRUE(lido.startsWith(QString::fromUtf8(c.lido))) << lido.toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
