/*
 * Checks DesenhoSimulado, a drawing that keeps its state in memory and can be saved to a JSON file
 * and loaded again. The tests put state in place with the definir calls, change it with the gravar
 * calls and read it back with the ler calls. Some gravar calls merge keys into a row or block that
 * must already exist and return false otherwise, while gravarDados replaces a named block and is
 * counted. Loading gives a pointer that tests false on failure, with the reason in an error
 * string. No test shares a drawing or a folder with another.
 */
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DesenhoSimulado.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

TEST(DesenhoSimulado, tudoQueOModuloGravouSobreviveAFecharEReabrir)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("desenho.json");
    {
        // The inner scope destroys this drawing before the file is opened again, so whatever the
        // second drawing shows can only have come from disk.
        DesenhoSimulado d;
        d.definirNome("Sítio Teste");
        d.definirFuso(23);
        d.definirPontos({{"ABCD-M-0001", 190000.5, 8250000.25, 900.0, "VERTICES"}});
        d.gravarDados("zelvarProjeto", QJsonObject{{"imovelId", "20240101-120000-1a2b"}});
        d.gravarDados("zelvarDocumentos", QJsonObject{{"fichas", QJsonArray{1, 2}}});
        d.definirProprietarios(QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "Fulano"}}}}});
        d.definirConfrontantes(QJsonArray{QJsonObject{{"nome", "Beltrano"}}});
        d.definirBloco(QJsonObject{{"imovel", "Sítio Teste"}});
        d.definirChecklist(QJsonArray{QJsonObject{{"grupo", "G"}, {"nome", "RG"}, {"estado", 1}}});
        d.definirTextosDosCarimbos({"ÁREA: 1,5 ha"});
        // The alpha of 128 matters: QColor equality compares it, so a file that kept only red,
        // green and blue would bring back an opaque colour and fail the check after loading.
        d.garantirCamada("ZEL_RECONST", QColor(235, 104, 52, 128));
        QuarvelLinha linha;
        linha.pontos = {{1, 2}, {3, 4}};
        linha.camada = "ZEL_RECONST";
        linha.cor = QColor(235, 104, 52);
        linha.traco = 2;
        d.adicionarLinhas({linha});
        QuarvelTexto texto;
        texto.texto = "V1";
        texto.posicao = {5, 6};
        texto.camada = "ZEL_RECONST";
        texto.negrito = true;
        d.adicionarTextos({texto});
        // One call stores two kinds of outline: the first list becomes closed geometries on
        // "POLIGONOS" and the second open ones on "LINHAS". The checks after loading rely on that
        // order, index 0 closed and index 1 open.
        d.adicionarGeometrias({{{0, 0}, {1, 0}, {1, 1}}}, "POLIGONOS", {{{2, 2}, {3, 3}}}, "LINHAS");
        d.destacar({{{0, 0}, {1, 1}}}, Qt::red, true);
        QString erro;
        ASSERT_TRUE(d.salvar(caminho, &erro)) << erro.toStdString();
    }

    QString erro;
    auto d = DesenhoSimulado::carregar(caminho, &erro);
    // An ASSERT is needed here because the lines below dereference the pointer; the sizes checked
    // with ASSERT further down guard the indexing in the same way.
    ASSERT_TRUE(d) << erro.toStdString();
    EXPECT_EQ(d->nome(), "Sítio Teste");
    EXPECT_EQ(d->fuso(), 23);
    ASSERT_EQ(d->lerPontos().size(), 1u);
    EXPECT_EQ(d->lerPontos()[0].nome, "ABCD-M-0001");
    EXPECT_DOUBLE_EQ(d->lerPontos()[0].y, 8250000.25);
    EXPECT_EQ(d->lerDados("zelvarProjeto").value("imovelId").toString(), "20240101-120000-1a2b");
    EXPECT_EQ(d->lerDados("zelvarDocumentos").value("fichas").toArray().size(), 2);
    EXPECT_EQ(d->lerProprietarios().size(), 1);
    EXPECT_EQ(d->lerConfrontantes().at(0).toObject().value("nome").toString(), "Beltrano");
    EXPECT_TRUE(d->temBloco());
    EXPECT_EQ(d->lerChecklist().size(), 1);
    EXPECT_EQ(d->lerTextosDosCarimbos(), QStringList{"ÁREA: 1,5 ha"});
    EXPECT_EQ(d->camadas().value("ZEL_RECONST"), QColor(235, 104, 52, 128));
    ASSERT_EQ(d->linhas().size(), 1u);
    EXPECT_EQ(d->linhas()[0].traco, 2);
    EXPECT_EQ(d->linhas()[0].pontos[1], QPointF(3, 4));
    ASSERT_EQ(d->textos().size(), 1u);
    EXPECT_TRUE(d->textos()[0].negrito);
    ASSERT_EQ(d->geometrias().size(), 2u);
    EXPECT_TRUE(d->geometrias()[0].fechada);
    EXPECT_FALSE(d->geometrias()[1].fechada);
    // The highlight is temporary, and a reopened drawing counts no writes.
    EXPECT_TRUE(d->destaque().contornos.empty());
    // The first drawing received one gravarDados for this block, so a counter saved with the data
    // would show 1 here.
    EXPECT_EQ(d->gravacoesDe("zelvarProjeto"), 0);
    // New geometries do not reuse the handles of the stored ones.
    const std::vector<int> ids = d->adicionarGeometrias({{{0, 0}}}, "P", {}, "L");
    // If the stored handles were 1 and 2, the new one would have to be at least 3. Numbering that
    // restarted after loading would give two geometries the same handle.
    EXPECT_GT(ids.at(0), std::max(d->geometrias()[0].id, d->geometrias()[1].id));
}

// An absent block and an empty one are different states. If the file turned absence into an empty
// block, temBloco would become true and the write below would be accepted.
TEST(DesenhoSimulado, semBlocoOReabertoContinuaSemBloco)
{
    QTemporaryDir pasta;
    DesenhoSimulado d;
    ASSERT_TRUE(d.salvar(pasta.filePath("d.json")));
    auto reaberto = DesenhoSimulado::carregar(pasta.filePath("d.json"));
    ASSERT_TRUE(reaberto);
    EXPECT_FALSE(reaberto->temBloco());
    EXPECT_FALSE(reaberto->gravarBlocoDeIdentificacao(QJsonObject{{"imovel", "X"}}));
}

TEST(DesenhoSimulado, arquivoQueNaoEDesenhoDaMensagemENaoAbre)
{
    QTemporaryDir pasta;
    // Returns the full path of the written file. The QFile closes when the lambda returns, so the
    // content is on disk before carregar reads it. EXPECT is used because ASSERT expands to a
    // plain return, which a lambda returning QString cannot contain.
    auto escrever = [&](const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    struct Caso
    {
        QString caminho;
        QString trecho;
    };
    // The three cases fail at successive stages: no file at all, text cut off in the middle of the
    // JSON, and valid JSON whose "formato" names something else.
    const Caso casos[] = {
        {pasta.filePath("nao-existe.json"), "não existe"},
        {escrever("quebrado.json", "{\"formato\": "), "não é um JSON válido"},
        {escrever("outro.json", "{\"formato\": \"planilha\"}"), "não é um desenho do Quarvel"},
    };
    for (const Caso& c : casos) {
        // Declared inside the loop so that a message left by the previous case cannot satisfy this
        // one.
        QString erro;
        EXPECT_FALSE(DesenhoSimulado::carregar(c.caminho, &erro)) << c.caminho.toStdString();
        EXPECT_TRUE(erro.contains(c.trecho)) << erro.toStdString();
    }
}

TEST(DesenhoSimulado, gravacaoImpossivelDaMensagemEmPortugues)
{
    QTemporaryDir pasta;
    QString erro;
    DesenhoSimulado d;
    // The folders "sem/pasta" were never created, and salvar has to report that instead of
    // creating them.
    EXPECT_FALSE(d.salvar(pasta.filePath("sem/pasta/d.json"), &erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível gravar o desenho")) << erro.toStdString();
}

TEST(DesenhoSimulado, blocosDeDadosVaziosQuandoAusentesEGravacoesContadas)
{
    DesenhoSimulado d;
    EXPECT_TRUE(d.lerDados("zelvarMais").isEmpty());
    // definirDados seeds a block without counting as a write, so a test can prepare data and then
    // count only what the code under test wrote. Here one seed and two writes give 2.
    d.definirDados("zelvarMais", QJsonObject{{"a", 1}});
    EXPECT_EQ(d.gravacoesDe("zelvarMais"), 0);
    d.gravarDados("zelvarMais", QJsonObject{{"b", 2}});
    d.gravarDados("zelvarMais", QJsonObject{{"c", 3}});
    EXPECT_EQ(d.gravacoesDe("zelvarMais"), 2);
    // A write replaces the whole block.
    EXPECT_EQ(d.lerDados("zelvarMais"), (QJsonObject{{"c", 3}}));
    // The count is kept for each block name, so writes to "zelvarMais" leave this one at zero.
    EXPECT_EQ(d.gravacoesDe("zelvarProjeto"), 0);
}

TEST(DesenhoSimulado, confrontanteMescladoPeloIndiceOuPelaPosicao)
{
    DesenhoSimulado d;
    // Rows with "indice" are found by it, whatever their position.
    d.definirConfrontantes(QJsonArray{QJsonObject{{"indice", 1}, {"nome", "A"}, {"de", 2}},
                                      QJsonObject{{"indice", 0}, {"nome", "B"}, {"de", 1}}});
    // Segment 1 is the row at position 0, because that row carries "indice" 1. A lookup by
    // position would have renamed "B" instead.
    EXPECT_TRUE(d.gravarConfrontante(1, QJsonObject{{"nome", "Novo"}, {"cpf", "123"}}));
    const QJsonObject primeira = d.lerConfrontantes().at(0).toObject();
    EXPECT_EQ(primeira.value("nome").toString(), "Novo");
    EXPECT_EQ(primeira.value("cpf").toString(), "123");
    EXPECT_EQ(primeira.value("de").toInt(), 2); // keys not sent stay
    EXPECT_EQ(d.lerConfrontantes().at(1).toObject().value("nome").toString(), "B");
    // Neither 2 nor -1 matches an "indice", and the write is refused instead of adding a row.
    EXPECT_FALSE(d.gravarConfrontante(2, QJsonObject{{"nome", "X"}}));
    EXPECT_FALSE(d.gravarConfrontante(-1, QJsonObject{{"nome", "X"}}));

    // Rows without "indice" are found by their position.
    d.definirConfrontantes(QJsonArray{QJsonObject{{"nome", "A"}}, QJsonObject{{"nome", "B"}}});
    EXPECT_TRUE(d.gravarConfrontante(1, QJsonObject{{"cns", "025478"}}));
    // Comparing the whole object also shows that the merge adds no "indice" to a row that had
    // none.
    EXPECT_EQ(d.lerConfrontantes().at(1).toObject(), (QJsonObject{{"nome", "B"}, {"cns", "025478"}}));
    EXPECT_FALSE(d.gravarConfrontante(2, QJsonObject{{"nome", "X"}}));

    // A position whose row carries another "indice" is not that segment.
    d.definirConfrontantes(QJsonArray{QJsonObject{{"indice", 5}}});
    EXPECT_FALSE(d.gravarConfrontante(0, QJsonObject{{"nome", "X"}}));
    EXPECT_EQ(d.lerConfrontantes().at(0).toObject(), (QJsonObject{{"indice", 5}}));
}

TEST(DesenhoSimulado, blocoDeIdentificacaoAusenteRecusaGravacao)
{
    DesenhoSimulado d;
    EXPECT_FALSE(d.gravarBlocoDeIdentificacao(QJsonObject{{"imovel", "X"}}));
    EXPECT_TRUE(d.lerBlocoDeIdentificacao().isEmpty());

    d.definirBloco(QJsonObject{{"imovel", "Fazenda"}, {"areaTotal", "10 ha"}});
    // The write merges by key: "imovel" is replaced, "matricula" is added and "areaTotal" stays.
    // QJsonObject equality ignores the order of the keys.
    EXPECT_TRUE(d.gravarBlocoDeIdentificacao(QJsonObject{{"matricula", "123"}, {"imovel", "Fazenda Nova"}}));
    EXPECT_EQ(d.lerBlocoDeIdentificacao(),
              (QJsonObject{{"imovel", "Fazenda Nova"}, {"matricula", "123"}, {"areaTotal", "10 ha"}}));

    d.removerBloco();
    // Once removed, the block is not created again by a write; definirBloco has to put it back
    // first.
    EXPECT_FALSE(d.gravarBlocoDeIdentificacao(QJsonObject{{"imovel", "X"}}));
    EXPECT_TRUE(d.lerBlocoDeIdentificacao().isEmpty());
}

TEST(DesenhoSimulado, limparCamadaRemoveSoAsEntidadesDaquelaCamada)
{
    DesenhoSimulado d;
    d.garantirCamada("A", Qt::red);
    QuarvelLinha a;
    a.camada = "A";
    QuarvelLinha b;
    b.camada = "B";
    // Only layer "A" was ensured, yet the line on "B" is stored too, so adding an entity does not
    // depend on its layer having been registered.
    d.adicionarLinhas({a, b});
    QuarvelTexto t;
    t.camada = "A";
    d.adicionarTextos({t});
    // A single call spreads geometries over both layers, so clearing has to go by the layer of
    // each geometry and not by the call that added it.
    d.adicionarGeometrias({{{0, 0}}}, "A", {{{1, 1}}}, "B");
    d.limparCamada("A");
    ASSERT_EQ(d.linhas().size(), 1u);
    EXPECT_EQ(d.linhas()[0].camada, "B");
    EXPECT_TRUE(d.textos().empty());
    ASSERT_EQ(d.geometrias().size(), 1u);
    EXPECT_EQ(d.geometrias()[0].camada, "B");
    EXPECT_TRUE(d.camadas().contains("A")); // the layer itself stays
}

// Pins down what the sample has to contain, so that code run against it meets the less common
// cases as well as the plain ones.
TEST(DesenhoSimulado, amostraEUmImovelCompleto)
{
    auto d = DesenhoSimulado::amostra();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lerBlocoDeIdentificacao().value("imovel").toString(), "Fazenda Boa Esperança");
    EXPECT_EQ(d->fuso(), 22);

    double soma = 0;
    bool casado = false;
    // The shares of all owners must add up to 100, and at least one owner must have "regimeBens"
    // filled in.
    for (const QJsonValue& v : d->lerProprietarios()) {
        soma += v.toObject().value("percentual").toDouble();
        casado = casado || !v.toObject().value("regimeBens").toString().isEmpty();
    }
    EXPECT_DOUBLE_EQ(soma, 100.0);
    EXPECT_TRUE(casado);

    const QJsonArray trechos = d->lerConfrontantes();
    ASSERT_GE(trechos.size(), 5);
    bool via = false, posse = false, doisTitulares = false;
    for (int i = 0; i < trechos.size(); ++i) {
        const QJsonObject t = trechos.at(i).toObject();
        // The default of -1 never equals a position, so a row without "indice" fails. With the
        // usual default of 0, the first row would pass without the key.
        EXPECT_EQ(t.value("indice").toInt(-1), i);
        // The flags accumulate over the rows, so different segments may satisfy them, but the type
        // and the road name must occur together in one row.
        via = via || (t.value("divisaTipo").toInt() == 2 && !t.value("viaNome").toString().isEmpty());
        posse = posse || t.value("imovelTipo").toInt() == 2;
        doisTitulares = doisTitulares || t.value("nome").toString().contains("; ");
    }
    EXPECT_TRUE(via && posse && doisTitulares);

    // Four capitals or digits, a dash, one of M, P or V, a dash and digits, as in "ABCD-M-0001".
    // Points with other names are allowed and simply not counted; six matches are enough.
    const QRegularExpression codigo("^[A-Z0-9]{4}-[MPV]-\\d+$");
    int vertices = 0;
    for (const QuarvelPonto& p : d->lerPontos())
        vertices += codigo.match(p.nome).hasMatch();
    EXPECT_GE(vertices, 6);
    EXPECT_FALSE(d->lerChecklist().isEmpty());
    EXPECT_FALSE(d->lerTextosDosCarimbos().isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
