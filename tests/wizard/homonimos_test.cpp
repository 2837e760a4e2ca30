// People of one name in the wizard: a document read goes to the box of the
// person its CPF, RG, parents or birth date say, never to the first box of
// that name; where nothing tells namesakes apart it waits for the engineer,
// and nothing of it reaches a namesake's row. On both faces, and across the
// owners' and the neighbours' tables.

#include "ApoioHomonimos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioHomonimos;

namespace {

class HomonimosNasDuasFaces : public Homonimos, public ::testing::WithParamInterface<bool>
{
};

// Ana's CNH, whose CPF, RG and parents are row 4's, is read into row 4's box
// and her RG reaches her row; the namesake of row 2 keeps what she had.
TEST_P(HomonimosNasDuasFaces, aCnhVaiParaQuemOCpfDiz)
{
    const bool automatica = GetParam();
    duasAnas();
    const QString arquivo = pasta.png("cnh-ana-beatriz-ribeiro-costa.png");
    leituraDe(arquivo, cnhDaAna());
    auto j = abrir(true, automatica);
    soltarELer(j.get(), automatica, {arquivo});

    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino::vaga("prop:3:id"));
    EXPECT_EQ(titular(j.get(), 3).lidos.value("rg"), kRgDaAna);
    EXPECT_TRUE(titular(j.get(), 1).lidos.isEmpty());
    EXPECT_FALSE(vagaPorChave(j->vista().cartoes, "prop:1:id")->lida);

    const QJsonArray linhas = inserir(j.get(), automatica);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(titularDaLinha(linhas, 1).value("cpf").toString(), kCpfDaOutra);
    EXPECT_EQ(titularDaLinha(linhas, 1).value("rg").toString(), kRgDaOutra);
    EXPECT_EQ(titularDaLinha(linhas, 3).value("cpf").toString(), kCpfDaAna);
    EXPECT_EQ(titularDaLinha(linhas, 3).value("rg").toString(), kRgDaAna);
}

// The same CNH put by hand on the namesake's box is read as another
// person's: nothing of it reaches the namesake, and the file goes to her
// own box, read once.
TEST_F(Homonimos, naCaixaDaHomonimaNaoEntra)
{
    duasAnas();
    const QString arquivo = pasta.png("cnh-ana-beatriz-ribeiro-costa.png");
    leituraDe(arquivo, cnhDaAna());
    auto j = abrir(true, false);
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:1:id"), {arquivo}));
    esperarVerificacao(j);
    assentar();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();

    const Vaga* daOutra = vagaPorChave(j->vista().cartoes, "prop:1:id");
    EXPECT_TRUE(!daOutra->lida || daOutra->deOutro()) << daOutra->outraPessoa.toStdString();
    EXPECT_TRUE(daOutra->arquivos.isEmpty()) << daOutra->arquivos.join(", ").toStdString();
    EXPECT_TRUE(titular(j.get(), 1).lidos.isEmpty());
    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino::vaga("prop:3:id"));
    EXPECT_EQ(titular(j.get(), 3).lidos.value("cpf"), kCpfDaAna);
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// Two Anas known by their name only and a CNH that names her only: nothing
// tells them apart, so the CNH waits for the engineer's choice and neither
// row gets anything of it; chosen, it goes to the one chosen only.
TEST_P(HomonimosNasDuasFaces, semProvaOEngenheiroEscolhe)
{
    const bool automatica = GetParam();
    duasAnasSoPeloNome();
    const QString arquivo = pasta.png("cnh-ana-beatriz-ribeiro-costa.png");
    leituraDe(arquivo, cnh({{"nome", kAna}, {"cpf", kCpfDaAna}}));
    auto j = abrir(true, automatica);
    soltarELer(j.get(), automatica, {arquivo});

    const DocTriagem* cnhLida = j->documentoListado(arquivo);
    EXPECT_TRUE(cnhLida->destino.vazio()) << cnhLida->destino.texto().toStdString();
    EXPECT_EQ(cnhLida->situacao, SituacaoDoDoc::Lida);
    for (int i : {1, 3}) {
        EXPECT_TRUE(titular(j.get(), i).lidos.isEmpty()) << i;
        EXPECT_FALSE(vagaPorChave(j->vista().cartoes, QStringLiteral("prop:%1:id").arg(i))->lida) << i;
    }
    EXPECT_EQ(servico.pedidos().size(), 1u);

    if (automatica) {
        j->escolherNaFaceAutomatica(arquivo, "prop:3:id");
    } else {
        const int linha = int(std::find_if(j->vista().docs.cbegin(), j->vista().docs.cend(),
                                           [&](const DocTriagem& d) { return d.arquivo == arquivo; })
                              - j->vista().docs.cbegin());
        auto* destino = qobject_cast<QComboBox*>(achar<QTableWidget>(j.get(), "zelMaisDocs")->cellWidget(linha, 2));
        ASSERT_NE(destino, nullptr);
        destino->setCurrentIndex(destino->findData("prop:3:id"));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            assentar();
            return !j->vista().lendo && vagaPorChave(j->vista().cartoes, "prop:3:id")->lida;
        },
        30000));
    EXPECT_EQ(titular(j.get(), 3).lidos.value("cpf"), kCpfDaAna);
    EXPECT_TRUE(titular(j.get(), 1).lidos.isEmpty());
    const QJsonArray linhas = inserir(j.get(), automatica);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_FALSE(titularDaLinha(linhas, 1).contains("cpf"));
    EXPECT_EQ(titularDaLinha(linhas, 3).value("cpf").toString(), kCpfDaAna);
    EXPECT_EQ(servico.pedidos().size(), 1u) << "the choice reads nothing again";
}

// An owner and a neighbour of one name, each with her own CPF: each one's
// CNH goes to her own table's box, dropped in either window.
TEST_P(HomonimosNasDuasFaces, umaDonaEUmaVizinhaDeUmNome)
{
    const bool automatica = GetParam();
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    QJsonObject vizinha = trechos[3].toObject();
    vizinha["nome"] = kAna;
    vizinha["cpf"] = kCpfDaOutra;
    vizinha["rg"] = kRgDaOutra;
    trechos[3] = vizinha;
    host.desenho()->definirConfrontantes(trechos);
    const QString daDona = pasta.png("cnh ana beatriz ribeiro costa dona.png");
    leituraDe(daDona, cnhDaAna());
    const QString daVizinha = pasta.png("cnh ana beatriz ribeiro costa vizinha.png");
    leituraDe(daVizinha, cnh({{"nome", kAna}, {"cpf", kCpfDaOutra}, {"rg", kRgDaOutra}}));

    auto vizinhos = abrir(false, automatica);
    soltarELer(vizinhos.get(), automatica, {daDona, daVizinha});
    EXPECT_EQ(vizinhos->documentoListado(daDona)->destino, Destino(Marca::Proprietarios));
    const Destino caixaDaVizinha = vizinhos->documentoListado(daVizinha)->destino;
    ASSERT_TRUE(caixaDaVizinha.ehVaga());
    const auto [cartao, vaga] = cartaoDaVaga(vizinhos->vista().cartoes, caixaDaVizinha.chaveDaVaga());
    EXPECT_EQ(cartao->trechos, QList<int>{3});
    EXPECT_EQ(cartao->titulares[size_t(vaga->titular)].lidos.value("cpf"), kCpfDaOutra);
    vizinhos.reset();

    host.desenho()->gravarDados("zelvarMais", {});
    auto donos = abrir(true, automatica);
    soltarELer(donos.get(), automatica, {daVizinha, daDona});
    EXPECT_EQ(donos->documentoListado(daVizinha)->destino, Destino(Marca::Confrontantes));
    EXPECT_EQ(donos->documentoListado(daDona)->destino, Destino::vaga("prop:1:id"));
    EXPECT_EQ(titular(donos.get(), 1).lidos.value("cpf"), kCpfDaAna);
}

// Between two openings of the wizard a row is inserted above the owners,
// or one of them deleted; the drawing's block may be of before the holders'
// persons were kept. What was read of each person stays with that person:
// her box, her read values and the readings kept for her record card,
// nothing sent again.
struct Mudanca
{
    const char* nome;
    bool apagarJose;   // else a row inserted above everyone
    bool blocoDeAntes; // saved without the holders' persons
    bool automatica;
};

void PrintTo(const Mudanca& m, std::ostream* os)
{
    *os << m.nome;
}

class LeiturasGuardadas : public Homonimos, public ::testing::WithParamInterface<Mudanca>
{
};

TEST_P(LeiturasGuardadas, seguemASuaPessoa)
{
    const Mudanca m = GetParam();
    const QString doJose = pasta.png("rg-jose.png");
    leituraDe(doJose, {{"tipo", "rg"},
                       {"campos", QJsonObject{{"nome", "José Antônio Ribeiro"},
                                              {"cpf", "418.237.650-17"},
                                              {"rg", "2.345.678 SSP/GO"},
                                              {"nascimento", "10/05/1960"}}}});
    const QString daAna = pasta.png("cnh-ana.png");
    leituraDe(daAna, cnhDaAna());
    {
        auto j = abrir(true, m.automatica);
        soltarELer(j.get(), m.automatica, {doJose, daAna});
        ASSERT_EQ(j->documentoListado(daAna)->destino, Destino::vaga("prop:1:id"));
        QTest::mouseClick(achar<QPushButton>(j.get(), m.automatica ? "zelImportarFechar" : "zelMaisCancelar"),
                          Qt::LeftButton);
    }
    ASSERT_EQ(servico.pedidos().size(), 2u);
    if (m.blocoDeAntes) {
        QJsonObject deAntes = bloco();
        QJsonObject estado = deAntes.value("proprietarios").toObject();
        ASSERT_TRUE(estado.value("prop").toObject().contains("pessoas"));
        estado["prop"] = semChave(estado.value("prop").toObject(), "pessoas");
        deAntes["proprietarios"] = estado;
        host.desenho()->gravarDados("zelvarMais", deAntes);
    }
    QJsonArray donos = host.desenho()->lerProprietarios();
    if (m.apagarJose)
        donos.removeAt(0);
    else
        donos.insert(0, QJsonObject{{"titular", QJsonObject{{"nome", "Pedro Alves"}, {"cpf", "111.444.777-35"}}}});
    host.desenho()->gravarProprietarios(donos);
    const int ana = m.apagarJose ? 0 : 2;

    auto j = abrir(true, m.automatica);
    if (m.automatica) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                assentar();
                return j->vista().pronto && !j->vista().lendo;
            },
            30000));
    }
    const QString caixaDaAna = QStringLiteral("prop:%1:id").arg(ana);
    EXPECT_EQ(j->documentoListado(daAna)->destino, Destino::vaga(caixaDaAna));
    EXPECT_TRUE(vagaPorChave(j->vista().cartoes, caixaDaAna)->lida);
    EXPECT_EQ(titular(j.get(), ana).lidos.value("cpf"), kCpfDaAna);
    // Each birth date read is only on its own person.
    const auto& titulares = j->vista().cartoes[0].titulares;
    for (int i = 0; i < int(titulares.size()); ++i) {
        const QString nome = titulares[size_t(i)].nome();
        SCOPED_TRACE(nome.toStdString());
        const QString nascimento = titulares[size_t(i)].lidos.value("nascimento");
        if (i == ana) {
            EXPECT_EQ(nascimento, "03/02/1990");
        } else if (nome != "José Antônio Ribeiro") {
            EXPECT_TRUE(nascimento.isEmpty()) << nascimento.toStdString();
        }
    }
    if (!m.apagarJose) {
        EXPECT_EQ(j->documentoListado(doJose)->destino, Destino::vaga("prop:1:id"));
        EXPECT_EQ(titular(j.get(), 1).lidos.value("nascimento"), "10/05/1960");
    }
    for (const DocLido& l : j->vista().leituras) {
        SCOPED_TRACE(l.campos.value("nome").toStdString());
        const QString nome = titular(j.get(), l.titular).nome();
        EXPECT_TRUE(mesmoNome(nome, l.campos.value("nome"))) << nome.toStdString();
    }
    EXPECT_EQ(servico.pedidos().size(), 2u) << "nothing read again";
}

INSTANTIATE_TEST_SUITE_P(Mudancas, LeiturasGuardadas,
                         ::testing::Values(Mudanca{"linhaInseridaDosCartoes", false, false, false},
                                           Mudanca{"linhaInseridaAutomatica", false, false, true},
                                           Mudanca{"linhaApagadaDosCartoes", true, false, false},
                                           Mudanca{"linhaApagadaAutomatica", true, false, true},
                                           Mudanca{"blocoDeAntesLinhaInserida", false, true, false},
                                           Mudanca{"blocoDeAntesLinhaApagada", true, true, true}),
                         [](const ::testing::TestParamInfo<Mudanca>& info) { return info.param.nome; });

// The neighbours' segments: Sebastião's RG, read on his card's box, goes
// into the segments that are his, never into a namesake's or over a name
// the engineer typed on another segment of his deed, nor into a segment of
// his name that nothing shows to be his.
struct Trechos
{
    const char* nome;
    const char* caixa;                              // the card the RG lands on
    std::vector<int> recebem;                       // segments the RG is written into
    std::vector<std::pair<int, QJsonObject>> antes; // segment rows changed before the wizard opens
};

void PrintTo(const Trechos& t, std::ostream* os)
{
    *os << t.nome;
}

class TrechosDaPessoa : public Homonimos, public ::testing::WithParamInterface<std::tuple<Trechos, bool>>
{
};

TEST_P(TrechosDaPessoa, soNosTrechosDaPessoa)
{
    const auto& [caso, automatica] = GetParam();
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    for (int i : {1, 2})
        trechos[i] = semChave(trechos[i].toObject(), "rg");
    for (const auto& [indice, mudancas] : caso.antes) {
        QJsonObject t = trechos[indice].toObject();
        for (auto it = mudancas.constBegin(); it != mudancas.constEnd(); ++it)
            t.insert(it.key(), it.value());
        trechos[indice] = t;
    }
    host.desenho()->definirConfrontantes(trechos);
    const QString rg = pasta.png("rg-sebastiao-pereira-de-almeida.png");
    leituraDe(rg, {{"tipo", "rg"},
                   {"campos", QJsonObject{{"nome", "Sebastião Pereira de Almeida"},
                                          {"cpf", "815.263.704-17"},
                                          {"rg", "1.987.654 SSP/GO"}}}});
    auto j = abrir(false, automatica);
    soltarELer(j.get(), automatica, {rg});
    const Destino destino = j->documentoListado(rg)->destino;
    ASSERT_TRUE(destino.ehVaga()) << destino.texto().toStdString();
    EXPECT_EQ(cartaoDaVaga(j->vista().cartoes, destino.chaveDaVaga()).first->chave, caso.caixa);

    host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) { return 0; };
    QTest::mouseClick(achar<QPushButton>(j.get(), automatica ? "zelImportarAbrir" : "zelMaisInserir"), Qt::LeftButton);
    assentar();
    const QJsonArray depois = confrontantesAposResposta(trechos, j->vista().resultado);
    for (int i = 0; i < trechos.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = depois[i].toObject();
        const bool recebe = std::find(caso.recebem.cbegin(), caso.recebem.cend(), i) != caso.recebem.cend();
        if (recebe) {
            EXPECT_EQ(t.value("rg").toString(), "1.987.654 SSP/GO");
            EXPECT_EQ(t.value("nome").toString(), "Sebastião Pereira de Almeida");
        } else {
            for (const char* coluna : {"nome", "cpf", "rg"})
                EXPECT_EQ(t.value(coluna), trechos[i].toObject().value(coluna)) << coluna;
        }
    }
}

const Trechos kTrechos[] = {
    {"doisTrechosDaMatriculaEUmHomonimoNoTerceiro",
     "m0-12345",
     {1, 2},
     {{3,
       QJsonObject{{"nome", "Sebastião Pereira de Almeida"}, {"cpf", "529.982.247-25"}, {"rg", "8.765.432 SSP/GO"}}}}},
    {"umHomonimoNoOutroTrechoDaMatricula",
     "m0-12345",
     {1},
     {{2, QJsonObject{{"cpf", "529.982.247-25"}, {"rg", "8.765.432 SSP/GO"}}}}},
    {"umNomeDigitadoNoOutroTrechoDaMatricula",
     "m0-12345",
     {1},
     {{2, QJsonObject{{"nome", "Maria das Dores Pereira"}, {"cpf", ""}}}}},
    {"doisTrechosDeUmNomeSemMatriculaSoUmComProva",
     "nSEBASTIAO PEREIRA DE ALMEIDA",
     {1},
     {{1, QJsonObject{{"imovelNumero", ""}, {"imovelTipo", 2}}},
      {2, QJsonObject{{"imovelNumero", ""}, {"imovelTipo", 2}, {"cpf", ""}}}}},
};

INSTANTIATE_TEST_SUITE_P(Casos, TrechosDaPessoa, ::testing::Combine(::testing::ValuesIn(kTrechos), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Trechos, bool>>& info) {
                             return std::string(std::get<0>(info.param).nome)
                                    + (std::get<1>(info.param) ? "_automatica" : "_dosCartoes");
                         });

INSTANTIATE_TEST_SUITE_P(Faces, HomonimosNasDuasFaces, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "automatica" : "dosCartoes";
                         });

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
