// The end of the wizard: the readings kept in the record cards, each on the
// card of the person it was read for.

#include "ApoioInsercao.h"
#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioInsercao;

// ------------------------------------------- record cards and bank

TEST_F(Insercao, leiturasNasFichasENoBanco)
{
    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QString mat2 = pasta.pdf("matricula nova.pdf", 2);
    const QString rg = pasta.png("rg.png");
    const QString rg2 = pasta.png("rg2.png");
    struct Caso
    {
        const char* nome;
        QJsonArray donos;
        std::function<void(RegistrosDoAssistente&)> preparar; // the records before the insertion
        QStringList fichas;                                   // "title: documents", in order
        int versoesNoBanco;                                   // bank entries
        std::function<void(const FichasDoDesenho&, ZelvarMaisJanela&)> conferir;
    };
    const std::vector<Caso> casos{
        {"matrícula só para os primeiros da quantidade",
         {dono("Ana"), dono("Bia"), dono("Caio")},
         [&](RegistrosDoAssistente& r) {
             r.cartoes[0].quantidade = 2;
             r.cartoes[0].matricula = QStringLiteral("23.456");
             r.cartoes[0].cns = QStringLiteral("025478");
             r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {{"matricula", "23.456"}}, QDate(2025, 3, 1))};
         },
         {"Ana: 1", "Bia: 1", "Caio: 0"},
         1,
         [&](const FichasDoDesenho& f, ZelvarMaisJanela& j) {
             const std::vector<EntradaBanco> b = banco();
             ASSERT_EQ(b.size(), 1u);
             EXPECT_EQ(b[0].tipo, TipoDoc::Matricula);
             EXPECT_EQ(b[0].descricao, "Imóvel · Zelvar +");
             EXPECT_EQ(b[0].numero, "23.456");
             EXPECT_EQ(b[0].cns, "025478");
             EXPECT_EQ(b[0].data, QDate(2025, 3, 1));
             EXPECT_EQ(b[0].campos, (QJsonObject{{"matricula", "23.456"}}));
             EXPECT_EQ(b[0].projetos, QStringList{imovelDoDesenho(host.desenho())});
             EXPECT_TRUE(b[0].arquivo.startsWith(arquivo("banco/arquivos/")));
             EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(mat));
             const Documento& d = f.proprietarios[0].documentos[0];
             EXPECT_EQ(d.tipo, TipoDoc::Matricula);
             EXPECT_EQ(d.origem, "leitura");
             EXPECT_EQ(d.arquivo, b[0].arquivo);
             EXPECT_EQ(f.proprietarios[1].documentos[0].id, d.id);
             EXPECT_EQ(j.vista().docsNoBanco, (QMap<QString, QStringList>{{"prop", {b[0].id}}}));
             EXPECT_EQ(j.vista().datasMatricula, (QMap<QString, QDate>{{"prop", QDate(2025, 3, 1)}}));
         }},
        {"nomes iguais nos acentos: duas linhas, duas pessoas, cada leitura na sua",
         {dono("José Antônio"), dono("jose antonio.")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Identidade, 0, {rg}), lida("prop", TipoVaga::Identidade, 1, {rg2})};
         },
         {"José Antônio: 1", "jose antonio.: 1"},
         0,
         nullptr},
        {"nome confirmado de uma ficha que já existe",
         {dono("Ana Lima")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Identidade, 0, {rg})};
             host.desenho()->definirProprietarios({}); // not in the host's table yet
             FichasDoDesenho f;
             Ficha antiga;
             antiga.titulo = QStringLiteral("Proprietário 1");
             antiga.confirmados.insert("nome", "ANA LIMA");
             f.proprietarios.push_back(antiga);
             gravarFichas(host.desenho(), f);
         },
         {"Proprietário 1: 1"},
         0,
         nullptr},
        {"documento do cônjuge na ficha do titular",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             DocLido l = lida("prop", TipoVaga::Identidade, 0, {rg}, {{"nome", "Rui"}});
             l.conjuge = true;
             r.leituras = {l};
         },
         {"Ana: 1"},
         0,
         [](const FichasDoDesenho& f, ZelvarMaisJanela&) {
             EXPECT_TRUE(f.proprietarios[0].documentos[0].conjuge);
             EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo.isEmpty(), false);
         }},
        {"troca da matrícula: dois documentos e duas versões",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {}, QDate(2024, 1, 1)),
                           lida("prop", TipoVaga::Matricula, -1, {mat2}, {}, QDate(2025, 1, 1))};
         },
         {"Ana: 2"},
         2,
         [](const FichasDoDesenho&, ZelvarMaisJanela& j) {
             EXPECT_EQ(j.vista().docsNoBanco.value("prop").size(), 2);
             EXPECT_EQ(j.vista().datasMatricula.value("prop"), QDate(2025, 1, 1));
         }},
        {"leitura de um cartão que não existe e titular fora do cartão",
         {dono("Ana")},
         [&](RegistrosDoAssistente& r) {
             r.leituras = {lida("m0-1", TipoVaga::Identidade, 0, {rg}), lida("prop", TipoVaga::Casamento, 4, {rg})};
         },
         {"Ana: 0"},
         0,
         nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        host.desenho()->definirProprietarios(caso.donos); // the host's table the wizard opened on
        host.desenho()->definirConfrontantes({});
        QDir(pastaDeDados()).removeRecursively();
        auto j = janela(true, {{"detentores", caso.donos}});
        mudarRegistros(j.get(), caso.preparar);
        semDialogo();
        j->inserir(false);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_TRUE(j->vista().leituras.empty());
        const FichasDoDesenho f = fichas();
        EXPECT_EQ(titulos(f.proprietarios), caso.fichas);
        EXPECT_TRUE(f.confrontantes.empty());
        EXPECT_EQ(int(banco().size()), caso.versoesNoBanco);
        for (const Ficha& ficha : f.proprietarios)
            for (const Documento& d : ficha.documentos)
                EXPECT_EQ(d.origem, "leitura");
        if (caso.conferir && !f.proprietarios.empty())
            caso.conferir(f, *j);
        // Saved without the readings: the next opening does not write them again.
        EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
    }
}

// Each reading takes its own card's choices: the read name chosen on card B
// does not rename card A's holder.
TEST_F(Insercao, escolhasDeCadaCartaoSoNoSeuCartao)
{
    const QJsonArray trechos{trecho(1, {{"nome", "Antônio"}, {"imovelNumero", "10"}}),
                             trecho(2, {{"nome", "Bento"}, {"imovelNumero", "20"}})};
    host.desenho()->definirConfrontantes(trechos);
    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 2u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos = {{"nome", "Antonio Lido"}};
        r.cartoes[1].titulares[0].lidos = {{"nome", "Bento Lido"}};
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("a.png")}),
                      lida(r.cartoes[1].chave, TipoVaga::Identidade, 0, {pasta.png("b.png")})};
    });
    responderConflitos({"Bento Lido"});
    j->inserir(false);
    EXPECT_EQ(vista.linhas.size(), 2);
    EXPECT_TRUE(vista.linhas[0].startsWith("A · Antônio | Nome"));
    // Each reading on the card of its box's segment, whatever name it bears.
    EXPECT_EQ(titulos(fichas().confrontantes), (QStringList{"Antônio: 1", "Bento: 1"}));
    EXPECT_EQ(j->vista().resultado["trechos"][0]["nome"].toString(), "Antônio");
    EXPECT_EQ(j->vista().resultado["trechos"][1]["nome"].toString(), "Bento Lido");
    // Once the host holds the rows, segment 2's card bears the name chosen,
    // its reading still on it.
    for (const QJsonValue& t : j->vista().resultado["trechos"].toArray())
        host.desenho()->gravarConfrontante(t["indice"].toInt(), t.toObject());
    EXPECT_EQ(titulos(fichasAtualizadas(host.desenho()).confrontantes), (QStringList{"Antônio: 1", "Bento Lido: 1"}));
}

// A neighbour along two segments, on one deed, has one card per segment once
// the record-card window stored them: the document read for him is on both
// cards, under one id, and on no other neighbour's card.
// The cards the insertion writes are those the record-card window shows:
// met with the host's rows as they are now. An owner renamed in the host's
// table since the cards were kept, and one who left it, are found by whom
// they are: the reading lands on the renamed owner's own card, and no card
// is made twice for her, which would send her row twice.
TEST_F(Insercao, leituraNaFichaDaPessoaComoOQuarvelAsTemAgora)
{
    host.desenho()->definirProprietarios(
        {dono("Ana Lima", "529.982.247-25"), dono("Bia Reis", "111.444.777-35"), dono("Caio Dias")});
    FichasDoDesenho antes = fichasAtualizadas(host.desenho());
    antes.proprietarios[1].documentos.push_back(documentoDaLeitura(lida("prop", TipoVaga::Identidade, 1), "bia", {}));
    gravarFichas(host.desenho(), antes);
    const QJsonArray agora{dono("Caio Dias"), dono("Ana Lima Prado", "529.982.247-25")};
    host.desenho()->definirProprietarios(agora);

    auto j = janela(true, {{"detentores", agora}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida("prop", TipoVaga::Identidade, 1, {pasta.png("rg ana.png")}, {{"rg", "1.234.567 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichasAtualizadas(host.desenho());
    EXPECT_EQ(titulos(f.proprietarios), (QStringList{"Caio Dias: 0", "Ana Lima Prado: 1", "Bia Reis: 1"}));
    EXPECT_TRUE(f.proprietarios[2].foraDaTabela);
    EXPECT_EQ(f.proprietarios[1].documentos.at(0).campos.value("rg"), "1.234.567 SSP/GO");
    // Stored as met: each card at its person's row.
    QStringList guardadas;
    for (const Ficha& c : fichas().proprietarios)
        guardadas << c.titulo + "@" + QString::number(c.indiceGeo);
    EXPECT_EQ(guardadas, (QStringList{"Caio Dias@0", "Ana Lima Prado@1", "Bia Reis@-1"}));
}

TEST_F(Insercao, leituraDoVizinhoEmDoisTrechosVaiAsDuasFichas)
{
    const QJsonObject caio{{"nome", "Caio Prado"}, {"imovelNumero", "812"}, {"cns", "026"}};
    const QJsonArray trechos{trecho(0, caio), trecho(1, {{"nome", "Bento"}, {"imovelNumero", "20"}}), trecho(2, caio)};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    ASSERT_EQ(titulos(fichas().confrontantes), (QStringList{"Caio Prado: 0", "Bento: 0", "Caio Prado: 0"}));

    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 2u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("rg caio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Caio Prado: 1", "Bento: 0", "Caio Prado: 1"}));
    EXPECT_EQ(f.confrontantes[0].documentos.at(0).campos.value("rg"), "5.432.109 SSP/GO");
    EXPECT_EQ(f.confrontantes[2].documentos.at(0).id, f.confrontantes[0].documentos.at(0).id);
}

// Two holders of one name, on the owners' face and on the neighbours': the
// reading of a box lands on the card of the row or segment that box stands
// for, never on the other's card because it bears the same name.
TEST_F(Insercao, leituraNaFichaDaCaixaLidaComDoisDoMesmoNome)
{
    const QJsonArray donos{dono("Ana Lima", kCpfAna), dono("Ana Lima")};
    host.desenho()->definirProprietarios(donos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    auto j = janela(true, {{"detentores", donos}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {
            lida("prop", TipoVaga::Identidade, 1, {pasta.png("rg da segunda.png")}, {{"rg", "7.777.777 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.proprietarios), (QStringList{"Ana Lima: 0", "Ana Lima: 1"}));
    EXPECT_EQ(f.proprietarios[1].indiceGeo, 1);
    EXPECT_EQ(f.proprietarios[1].documentos.at(0).campos.value("rg"), "7.777.777 SSP/GO");

    const QJsonObject caio{{"nome", "Caio Prado"}, {"cns", "026"}};
    QJsonObject doOutro = caio;
    doOutro.insert("imovelNumero", "999");
    QJsonObject deCaio = caio;
    deCaio.insert("imovelNumero", "812");
    const QJsonArray trechos{trecho(0, deCaio), trecho(1, doOutro)};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));
    auto v = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(v->vista().cartoes.size(), 2u);
    mudarRegistros(v.get(), [&](RegistrosDoAssistente& r) {
        const auto daMatricula = std::find_if(r.cartoes.begin(), r.cartoes.end(),
                                              [](const Cartao& c) { return c.matricula == QLatin1String("999"); });
        ASSERT_NE(daMatricula, r.cartoes.end());
        r.leituras = {lida(daMatricula->chave, TipoVaga::Identidade, 0, {pasta.png("rg do outro caio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    v->inserir(false);
    EXPECT_EQ(v->result(), QDialog::Accepted);
    f = fichas();
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Caio Prado: 0", "Caio Prado: 1"}));
    EXPECT_EQ(f.confrontantes[1].indiceGeo, 1);
    EXPECT_EQ(f.confrontantes[1].documentos.at(0).campos.value("rg"), "5.432.109 SSP/GO");
}

// A couple's segment has one card, titled with both: a reading of either
// lands on it, and no card of one of them alone is left without a segment.
TEST_F(Insercao, leituraDoCasalNaFichaDoSeuTrecho)
{
    const QJsonArray trechos{trecho(0, {{"nome", "Antônio Mendes; Lúcia Mendes"}, {"imovelNumero", "30"}})};
    host.desenho()->definirConfrontantes(trechos);
    gravarFichas(host.desenho(), fichasAtualizadas(host.desenho()));

    auto j = janela(false, {{"trechos", trechos}});
    ASSERT_EQ(j->vista().cartoes.size(), 1u);
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida(r.cartoes[0].chave, TipoVaga::Identidade, 0, {pasta.png("rg antonio.png")},
                           {{"rg", "5.432.109 SSP/GO"}})};
    });
    semDialogo();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const FichasDoDesenho f = fichasAtualizadas(host.desenho());
    ASSERT_EQ(titulos(f.confrontantes), (QStringList{"Antônio Mendes; Lúcia Mendes: 1"}));
    EXPECT_EQ(f.confrontantes[0].indiceGeo, 0);
}

// The wizard's insertion with the stand-in service reading the sample's
// documents.
class InsercaoDaAmostra : public AssistenteComServico
{
protected:
    // Opens the owners' window, takes the first listed document out of its
    // list when asked, drops the file, reads it and clicks "Inserir na
    // tabela", keeping what was typed in the conflicts dialog.
    void lerEInserir(const QString& arquivo, bool tirarOPrimeiro)
    {
        auto j = donos();
        if (tirarOPrimeiro) {
            achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
            assentar();
        }
        soltarELer(j.get(), {arquivo});
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("zelMaisConflitosOk"), Qt::LeftButton);
            return d->result();
        };
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
        EXPECT_EQ(j->result(), QDialog::Accepted);
    }

    // The owner card titled with that name, in the drawing's cards.
    static Ficha* fichaDe(FichasDoDesenho& fichas, const QString& titulo)
    {
        for (Ficha& f : fichas.proprietarios)
            if (f.titulo == titulo)
                return &f;
        return nullptr;
    }

    // The documents of the drawing's owner card titled with that name.
    std::vector<QJsonObject> documentosDe(const QString& titulo) const
    {
        FichasDoDesenho fichas = lerFichas(host.desenho());
        const Ficha* ficha = fichaDe(fichas, titulo);
        EXPECT_NE(ficha, nullptr) << titulo.toStdString();
        std::vector<QJsonObject> documentos;
        for (const Documento& d : ficha ? ficha->documentos : std::vector<Documento>())
            documentos.push_back(d.paraJson());
        return documentos;
    }
};

// A document the card holds already does not enter it a second time from
// the wizard: neither one kept by the record cards' window with the same
// file, nor one an earlier run inserted, read again (free) after the
// engineer took it out of the list and dropped it back.
TEST_F(InsercaoDaAmostra, documentoQueAFichaJaTemNaoEntraDeNovo)
{
    const QString rg = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png");
    const QString jose = QStringLiteral("José Antônio Ribeiro");
    const struct
    {
        const char* caso;
        std::function<void()> antes;
        bool tirarDaLista;
    } casos[] = {
        {"guardado pela janela das fichas",
         [&] {
             FichasDoDesenho fichas = fichasAtualizadas(host.desenho());
             Ficha* ficha = fichaDe(fichas, jose);
             ASSERT_NE(ficha, nullptr);
             Documento rgNaFicha;
             rgNaFicha.id = QStringLiteral("das-fichas");
             rgNaFicha.tipo = TipoDoc::Rg;
             rgNaFicha.arquivo = rg;
             rgNaFicha.campos = {{"rg", "2.345.678"}};
             ficha->documentos = {rgNaFicha};
             gravarFichas(host.desenho(), fichas);
         },
         false},
        {"inserido numa rodada anterior", [&] { lerEInserir(rg, false); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(DadosNovos::pasta()).removeRecursively();
        c.antes();
        const std::vector<QJsonObject> antes = documentosDe(jose);
        ASSERT_EQ(antes.size(), 1u);
        const size_t pedidos = servico.pedidos().size();

        lerEInserir(rg, c.tirarDaLista);
        EXPECT_EQ(servico.pedidos().size(), pedidos + (c.tirarDaLista ? 0 : 1)); // read again free
        EXPECT_EQ(documentosDe(jose), antes);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
