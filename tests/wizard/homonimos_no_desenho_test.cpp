// People of one name anywhere in the drawing: father and son, an owner and
// another owner's spouse, two possessors along the boundary, a neighbour
// and an owner, two holders of one deed. Each document read goes to the box
// of the person it proves and its values into that person's row alone; a
// box never shows as read another's document; where nothing tells
// namesakes apart the document's row asks whose it is, and the engineer's
// choice, by mouse or keyboard, stays with the person chosen when the
// host's rows move.

#include "ApoioHomonimos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioHomonimos;

namespace {

const QString kJoao = QStringLiteral("João Prado");
const QString kMaria = QStringLiteral("Maria Souza");
const QString kCpf1 = QStringLiteral("529.982.247-25");
const QString kCpf2 = QStringLiteral("418.237.650-17");
const QString kRg1 = QStringLiteral("1.111.111 SSP/GO");
const QString kRg2 = QStringLiteral("2.222.222 SSP/GO");

QJsonObject dono(const QJsonObject& titular, const QJsonObject& conjuge = {})
{
    QJsonObject linha{{"titular", titular},
                      {"estadoCivil", conjuge.isEmpty() ? "solteiro" : "casado"},
                      {"percentual", 50},
                      {"condicao", 0},
                      {"tipo", 0}};
    if (!conjuge.isEmpty())
        linha.insert("conjuge", conjuge);
    return linha;
}

QJsonObject rgDe(const QString& nome, const QString& cpf, const QString& rg)
{
    return {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", nome}, {"cpf", cpf}, {"rg", rg}}}};
}

// Two owners' people of one name, each with his own CPF: the two RGs
// dropped together, in either order.
struct DoisDeUmNome
{
    const char* nome;
    QJsonArray linhas;
    QJsonObject primeiro; // the first person's RG read
    QJsonObject segundo;  // the second's
    QString caixaDoPrimeiro;
    QString caixaDoSegundo;
    bool invertida; // the second's file dropped first
};

void PrintTo(const DoisDeUmNome& c, std::ostream* os)
{
    *os << c.nome;
}

DoisDeUmNome paiEFilho(bool invertida)
{
    return {invertida ? "paiEFilhoInvertidos" : "paiEFilho",
            {dono({{"nome", kJoao}, {"cpf", kCpf1}}), dono({{"nome", kJoao}, {"cpf", kCpf2}})},
            rgDe(kJoao, kCpf1, kRg1),
            rgDe(kJoao, kCpf2, kRg2),
            "prop:0:id",
            "prop:1:id",
            invertida};
}

DoisDeUmNome donaEConjugeDeOutro(bool invertida)
{
    return {invertida ? "donaEConjugeDeOutroInvertidas" : "donaEConjugeDeOutro",
            {dono({{"nome", kMaria}, {"cpf", kCpf1}}),
             dono({{"nome", "Carlos Souza"}, {"cpf", "111.444.777-35"}}, {{"nome", kMaria}, {"cpf", kCpf2}})},
            rgDe(kMaria, kCpf1, kRg1),
            rgDe(kMaria, kCpf2, kRg2),
            "prop:0:id",
            "prop:1:conj",
            invertida};
}

class DoisDeUmNomeNosDonos : public Homonimos, public ::testing::WithParamInterface<DoisDeUmNome>
{
};

} // namespace

TEST_P(DoisDeUmNomeNosDonos, cadaRgNaCaixaDaSuaPessoa)
{
    const DoisDeUmNome c = GetParam();
    host.desenho()->gravarProprietarios(c.linhas);
    const QString primeiro = pasta.png("rg-1.png");
    const QString segundo = pasta.png("rg-2.png");
    leituraDe(primeiro, c.primeiro);
    leituraDe(segundo, c.segundo);
    auto j = abrir(true, false);
    soltarELer(j.get(), false, c.invertida ? QStringList{segundo, primeiro} : QStringList{primeiro, segundo});

    EXPECT_EQ(j->documentoListado(primeiro)->destino, Destino::vaga(c.caixaDoPrimeiro));
    EXPECT_EQ(j->documentoListado(segundo)->destino, Destino::vaga(c.caixaDoSegundo));
    for (const QString& arquivo : {primeiro, segundo})
        EXPECT_EQ(situacaoNaLista(j.get(), arquivo), "✓ lido") << arquivo.toStdString();

    const QJsonArray linhas = inserir(j.get(), false);
    ASSERT_EQ(linhas.size(), 2);
    const bool conjuge = c.caixaDoSegundo.endsWith(":conj");
    EXPECT_EQ(titularDaLinha(linhas, 0).value("rg").toString(), kRg1);
    EXPECT_EQ(titularDaLinha(linhas, 0).value("cpf").toString(), kCpf1);
    const QJsonObject doSegundo =
        conjuge ? linhas[1].toObject().value("conjuge").toObject() : titularDaLinha(linhas, 1);
    EXPECT_EQ(doSegundo.value("rg").toString(), kRg2);
    EXPECT_EQ(doSegundo.value("cpf").toString(), kCpf2);
    if (conjuge) {
        EXPECT_FALSE(titularDaLinha(linhas, 1).contains("rg")) << "nada da cônjuge no dono";
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, DoisDeUmNomeNosDonos,
                         ::testing::Values(paiEFilho(false), paiEFilho(true), donaEConjugeDeOutro(false),
                                           donaEConjugeDeOutro(true)),
                         [](const ::testing::TestParamInfo<DoisDeUmNome>& info) { return info.param.nome; });

// Two possessors of one name along the boundary, each with his own CPF:
// two cards, each RG on its own, each segment written with its own.
TEST_F(Homonimos, doisPosseirosDeUmNomeDoisCartoes)
{
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    for (const auto& [indice, cpf] : {std::pair{3, kCpf1}, std::pair{5, kCpf2}}) {
        QJsonObject t = trechos[indice].toObject();
        t["nome"] = kJoao;
        t["cpf"] = cpf;
        t["rg"] = "";
        t["imovelTipo"] = 2;
        t["imovelNumero"] = "";
        trechos[indice] = t;
    }
    host.desenho()->definirConfrontantes(trechos);
    const QString primeiro = pasta.png("rg-joao-1.png");
    const QString segundo = pasta.png("rg-joao-2.png");
    leituraDe(primeiro, rgDe(kJoao, kCpf1, kRg1));
    leituraDe(segundo, rgDe(kJoao, kCpf2, kRg2));
    auto j = abrir(false, false);
    std::vector<const Cartao*> joaos;
    for (const Cartao& c : j->vista().cartoes)
        if (!c.titulares.empty() && c.titulares[0].nome() == kJoao)
            joaos.push_back(&c);
    ASSERT_EQ(joaos.size(), 2u) << "um cartão por pessoa";
    soltarELer(j.get(), false, {segundo, primeiro});

    for (const auto& [arquivo, trecho] : {std::pair{primeiro, 3}, std::pair{segundo, 5}}) {
        const Destino destino = j->documentoListado(arquivo)->destino;
        ASSERT_TRUE(destino.ehVaga()) << arquivo.toStdString() << " " << destino.texto().toStdString();
        EXPECT_EQ(cartaoDaVaga(j->vista().cartoes, destino.chaveDaVaga()).first->trechos, QList<int>{trecho});
        EXPECT_EQ(situacaoNaLista(j.get(), arquivo), "✓ lido");
    }
    host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) {
        ADD_FAILURE() << "nenhum dado lido difere do digitado da sua pessoa";
        return 0;
    };
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
    assentar();
    const QJsonArray depois = confrontantesAposResposta(trechos, j->vista().resultado);
    EXPECT_EQ(depois[3].toObject().value("rg").toString(), kRg1);
    EXPECT_EQ(depois[5].toObject().value("rg").toString(), kRg2);
}

// A neighbour's RG dropped by hand on the box of an owner of his name, whose
// row holds nothing to contradict it: it is not shown read there, nothing
// of it reaches the owner, and it goes to the neighbours' window.
TEST_F(Homonimos, rgDoVizinhoNaCaixaDoDonoDeUmNome)
{
    host.desenho()->gravarProprietarios({dono({{"nome", kJoao}})});
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    QJsonObject vizinho = trechos[3].toObject();
    vizinho["nome"] = kJoao;
    vizinho["cpf"] = kCpf1;
    vizinho["rg"] = "";
    trechos[3] = vizinho;
    host.desenho()->definirConfrontantes(trechos);
    const QString arquivo = pasta.png("rg-joao.png");
    leituraDe(arquivo, rgDe(kJoao, kCpf1, kRg1));
    auto j = abrir(true, false);
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:0:id"), {arquivo}));
    esperarVerificacao(j);
    assentar();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();

    const Vaga* caixa = vagaPorChave(j->vista().cartoes, "prop:0:id");
    EXPECT_NE(aparenciaDaVaga(*caixa), AparenciaDaCaixa::Lida);
    EXPECT_TRUE(titular(j.get(), 0).lidos.isEmpty());
    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino(Marca::Confrontantes));
    EXPECT_NE(situacaoNaLista(j.get(), arquivo), "✓ lido");
    EXPECT_TRUE(j->vista().leituras.empty());
    const QJsonArray linhas = inserir(j.get(), false);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FALSE(titularDaLinha(linhas, 0).contains("rg"));
    EXPECT_FALSE(titularDaLinha(linhas, 0).contains("cpf"));
}

// The owners' whole deed names two holders of one name, each with his CPF
// and RG, and the rows hold their CPFs; read, then the host's rows swapped
// before "Inserir": each holder's CPF and RG reach his own row, none left
// out unsaid.
TEST_F(Homonimos, matriculaComDoisTitularesDeUmNomeLinhasTrocadas)
{
    const QJsonObject pai = dono({{"nome", kJoao}, {"cpf", kCpf1}});
    const QJsonObject filho = dono({{"nome", kJoao}, {"cpf", kCpf2}});
    host.desenho()->gravarProprietarios({pai, filho});
    const QString arquivo = pasta.png("matricula-23456.png");
    leituraDe(arquivo, {{"tipo", "matricula"},
                        {"campos", QJsonObject{{"imovelNumero", "23.456"}}},
                        {"titulares", QJsonArray{QJsonObject{{"nome", kJoao}, {"cpf", kCpf1}, {"rg", kRg1}},
                                                 QJsonObject{{"nome", kJoao}, {"cpf", kCpf2}, {"rg", kRg2}}}}});
    {
        auto j = abrir(true, false);
        ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat"), {arquivo}));
        esperarVerificacao(j);
        assentar();
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
        ASSERT_TRUE(vagaPorChave(j->vista().cartoes, "prop:mat")->lida);
        EXPECT_EQ(titular(j.get(), 0).lidos.value("rg"), kRg1);
        EXPECT_EQ(titular(j.get(), 1).lidos.value("rg"), kRg2);
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    }
    host.desenho()->gravarProprietarios({filho, pai});

    auto j = abrir(true, false);
    const QJsonArray linhas = inserir(j.get(), false);
    ASSERT_EQ(linhas.size(), 2);
    for (const auto& [linha, cpf, rg] : {std::tuple{0, kCpf2, kRg2}, std::tuple{1, kCpf1, kRg1}}) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(titularDaLinha(linhas, linha).value("cpf").toString(), cpf);
        EXPECT_EQ(titularDaLinha(linhas, linha).value("rg").toString(), rg);
    }
    EXPECT_EQ(servico.pedidos().size(), 1u) << "nothing read again";
}

// Two owners of one name known by nothing but their address and share,
// and an RG that names only him: read off any box, its row asks whose it
// is, its list naming each man by what tells them apart; the engineer's
// pick of the second man, by mouse or keyboard (walking past the other
// items without choosing them), takes it to him, and it stays with him
// when the host's rows are swapped.
class EscolhaNaLinha : public Homonimos, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EscolhaNaLinha, aLinhaPerguntaEAEscolhaSegueAPessoa)
{
    const bool teclado = GetParam();
    const QString benedito = QStringLiteral("Benedito Alves Prado");
    QJsonObject cedro = dono({{"nome", benedito}});
    cedro["endereco"] = "Rua do Cedro, 14";
    cedro["percentual"] = 60;
    QJsonObject goias = dono({{"nome", benedito}});
    goias["endereco"] = "Avenida Goiás, 230";
    goias["percentual"] = 40;
    host.desenho()->gravarProprietarios({cedro, goias});
    const QString arquivo = pasta.png("rg-benedito.png");
    leituraDe(arquivo, {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", benedito}, {"rg", kRg1}}}});
    {
        auto j = abrir(true, false);
        soltarELer(j.get(), false, {arquivo});
        ASSERT_TRUE(j->documentoListado(arquivo)->destino.vazio());
        EXPECT_EQ(situacaoNaLista(j.get(), arquivo), "lido · de quem é? escolha a pessoa");
        auto* tabela = achar<QTableWidget>(j.get(), "zelMaisDocs");
        auto* lista = qobject_cast<QComboBox*>(tabela->cellWidget(0, 2));
        ASSERT_NE(lista, nullptr);
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        for (const char* quem : {"(60,00 %)", "(40,00 %)"})
            EXPECT_TRUE(itens.contains(QStringLiteral("RG, RG+CPF ou CNH de %1 %2").arg(benedito, quem)))
                << itens.join(" | ").toStdString();
        if (teclado)
            Gestos::escolherPeloTeclado(lista, "prop:1:id");
        else
            Gestos::escolherPeloMouse(lista, "prop:1:id");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                assentar();
                return !j->vista().lendo && vagaPorChave(j->vista().cartoes, "prop:1:id")->lida;
            },
            30000));
        EXPECT_EQ(titular(j.get(), 1).lidos.value("rg"), kRg1);
        EXPECT_TRUE(titular(j.get(), 0).lidos.isEmpty());
        EXPECT_EQ(situacaoNaLista(j.get(), arquivo), "✓ lido");
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    }
    host.desenho()->gravarProprietarios({goias, cedro});

    auto j = abrir(true, false);
    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino::vaga("prop:0:id"));
    const QJsonArray linhas = inserir(j.get(), false);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(titularDaLinha(linhas, 0).value("rg").toString(), kRg1);
    EXPECT_EQ(linhas[0].toObject().value("endereco").toString(), "Avenida Goiás, 230");
    EXPECT_FALSE(titularDaLinha(linhas, 1).contains("rg")) << "nada do RG na linha do outro";
    EXPECT_EQ(servico.pedidos().size(), 1u) << "the choice reads nothing again";
}

INSTANTIATE_TEST_SUITE_P(Gestos, EscolhaNaLinha, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "teclado" : "mouse"; });

} // namespace ZELVAR_ARQUIVO
} // namespace
