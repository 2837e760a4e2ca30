// A document read for one person is never taken by a namesake's box that
// holds nothing to contradict it: the evidence is held against everyone of
// the drawing (owners, spouses, neighbours of every card), and the document
// goes to the box of the person it proves, or to the other window, its
// values into no one else's card.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kCpf = QStringLiteral("529.982.247-25");
const QString kOutroCpf = QStringLiteral("418.237.650-17");
const QString kRg = QStringLiteral("1.111.111 SSP/GO");

// Three possessions of one name: the first man with his CPF, the second
// with another, the third known by the name alone (he may be either, so
// a card of his own).
std::vector<Cartao> tresJosesVizinhos()
{
    return cartoesDosConfrontantes(QJsonDocument::fromJson(QStringLiteral(R"([
        {"indice": 0, "imovelTipo": 2, "nome": "José Souza", "cpf": "%1"},
        {"indice": 1, "imovelTipo": 2, "nome": "José Souza", "cpf": "%2"},
        {"indice": 2, "imovelTipo": 2, "nome": "José Souza"}
    ])")
                                                               .arg(kCpf, kOutroCpf)
                                                               .toUtf8())
                                       .array());
}

// The identity box of the first holder of the card of that letter.
QString caixaDe(const std::vector<Cartao>& cartoes, QChar letra)
{
    for (const Cartao& c : cartoes)
        if (c.letra == letra)
            for (const Vaga& v : c.vagas)
                if (v.titular == 0 && !v.conjuge && v.tipo == TipoVaga::Identidade)
                    return v.chave;
    ADD_FAILURE() << "sem caixa no cartão " << QString(letra).toStdString();
    return QString();
}

DocTriagem rgLidoNaCaixa(const QString& chave, const QJsonObject& campos)
{
    DocTriagem d = documento(QStringLiteral("/d/rg jose.png"), TipoDeDocumento::Identidade, Destino::vaga(chave), true);
    d.situacao = SituacaoDoDoc::Lida;
    d.leitura = leituraDoDocumento({{"tipo", "rg"}, {"campos", campos}});
    return d;
}

struct Desenho
{
    bool proprietarios;
    std::vector<Cartao> cartoes;
    OutraJanela outra;
    QString caixaSolta; // where the engineer dropped the RG
    QJsonObject lido;   // what was read of it
    Destino esperado;   // where it ends up
};

} // namespace

TEST(LeituraDeOutroNoDesenho, soACaixaDaPessoaProvadaTomaODocumento)
{
    const QJsonArray soONome{QJsonObject{{"titular", QJsonObject{{"nome", "José Souza"}}}}};
    const std::vector<Cartao> vizinhos = tresJosesVizinhos();
    const QJsonObject doPrimeiro{{"nome", "José Souza"}, {"cpf", kCpf}, {"rg", kRg}};
    const struct
    {
        const char* protege;
        Desenho d;
    } casos[] = {
        {"o RG de um vizinho na caixa do dono do mesmo nome vai para a janela dos confrontantes",
         {true,
          {cartaoDosProprietarios(soONome)},
          outraJanelaDosCartoes(vizinhos),
          "prop:0:id",
          doPrimeiro,
          Marca::Confrontantes}},
        {"o RG de um vizinho no cartão do homônimo vai para o cartão dele",
         {false, vizinhos, {}, caixaDe(vizinhos, 'C'), doPrimeiro, Destino::vaga(caixaDe(vizinhos, 'A'))}},
        {"o RG que só diz o nome fica onde o engenheiro o pôs",
         {false,
          vizinhos,
          {},
          caixaDe(vizinhos, 'C'),
          {{"nome", "José Souza"}, {"rg", kRg}},
          Destino::vaga(caixaDe(vizinhos, 'C'))}},
        {"o RG do próprio dono fica, o vizinho homônimo sem número",
         {true,
          {cartaoDosProprietarios(soONome)},
          outraJanelaDosCartoes(cartoesDosConfrontantes(
              QJsonArray{QJsonObject{{"indice", 0}, {"imovelTipo", 2}, {"nome", "José Souza"}}})),
          "prop:0:id",
          doPrimeiro,
          Destino::vaga("prop:0:id")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        std::vector<Cartao> cartoes = c.d.cartoes;
        std::vector<DocTriagem> docs{rgLidoNaCaixa(c.d.caixaSolta, c.d.lido)};
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, c.d.proprietarios, c.d.outra, leituras, impressaoPeloTexto);

        EXPECT_EQ(docs[0].destino.texto(), c.d.esperado.texto());
        const SituacaoNaLista situacao = situacaoDoDocumento(docs[0], cartoes, c.d.proprietarios, impressaoPeloTexto,
                                                             [](const QString&, const QStringList&) { return "1"; });
        EXPECT_EQ(situacao.texto == "✓ lido", c.d.esperado.ehVaga()) << situacao.texto.toStdString();
        // The RG's values are in the card of the box it ends on, and in no other.
        for (const Cartao& cartao : cartoes)
            for (const Vaga& v : cartao.vagas) {
                if (v.tipo != TipoVaga::Identidade)
                    continue;
                const bool dela = Destino::vaga(v.chave) == c.d.esperado;
                EXPECT_EQ(aparenciaDaVaga(v) == AparenciaDaCaixa::Lida, dela) << v.chave.toStdString();
                EXPECT_EQ(cartao.titulares[size_t(v.titular)].lidos.value("rg"), dela ? kRg : QString())
                    << v.chave.toStdString();
            }
        ASSERT_EQ(leituras.size(), c.d.esperado.ehVaga() ? 1u : 0u);
        if (!leituras.empty()) {
            EXPECT_EQ(leituras[0].cartao, cartaoDaVaga(cartoes, c.d.esperado.chaveDaVaga()).first->chave);
        }
    }
}

// Two owners of one name nothing tells apart: the engineer puts the RG on
// one, then on the other, then on none. Each time only the box it is on
// holds its values and its reading for the record cards; the one it left
// gives them back, so nothing of it is written into the other's row.
TEST(LeituraDeOutroNoDesenho, escolhaCorrigidaLevaOsValoresConsigo)
{
    const QJsonObject benedito{{"titular", QJsonObject{{"nome", "Benedito Alves Prado"}}}};
    QJsonObject cedro = benedito;
    cedro["endereco"] = "Rua do Cedro, 14";
    std::vector<Cartao> cartoes{cartaoDosProprietarios({cedro, benedito})};
    std::vector<DocTriagem> docs{rgLidoNaCaixa("prop:1:id", {{"nome", "Benedito Alves Prado"}, {"rg", kRg}})};
    std::vector<DocLido> leituras;
    for (const QString& escolha : {"prop:1:id", "prop:0:id", ""}) {
        SCOPED_TRACE(escolha.toStdString());
        docs[0].destino = Destino::vaga(escolha);
        docs[0].manual = true;
        distribuirDocumentos(docs, cartoes, true, {}, leituras, impressaoPeloTexto);
        EXPECT_EQ(docs[0].destino.texto(), escolha);
        for (int i : {0, 1}) {
            const bool dele = escolha == QStringLiteral("prop:%1:id").arg(i);
            EXPECT_EQ(cartoes[0].titulares[size_t(i)].lidos.value("rg"), dele ? kRg : QString()) << i;
            EXPECT_EQ(vagaPorChave(cartoes, QStringLiteral("prop:%1:id").arg(i))->lida, dele) << i;
        }
        ASSERT_EQ(leituras.size(), escolha.isEmpty() ? 0u : 1u);
        if (!leituras.empty()) {
            EXPECT_EQ(QStringLiteral("prop:%1:id").arg(leituras[0].titular), escolha);
        }
    }
    EXPECT_EQ(situacaoDoDocumento(docs[0], cartoes, true, impressaoPeloTexto, {}).texto,
              "lido · de quem é? escolha a pessoa");
}

} // namespace ZELVAR_ARQUIVO
} // namespace
