// The wizard's rules that keep a reading where it belongs, each on its own:
// a deed held against the card's own number, and a box a read document is
// on taking no unread file the wizard placed.

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Sebastião's segment on deed 12.345, Dora Prado's with no number typed.
std::vector<Cartao> vizinhos()
{
    return cartoesDosConfrontantes(QJsonDocument::fromJson(R"([
        {"indice": 0, "imovelNumero": "12.345", "nome": "Sebastião Pereira de Almeida"},
        {"indice": 1, "imovelNumero": "", "nome": "Dora Prado"}
    ])")
                                       .array());
}

} // namespace

// Where the card knows its number and the deed was read with one, the
// number decides: holders whose names fit do not make another deed the
// card's. Only without either number do the names decide.
TEST(CaixasLidas, matriculaComNumeroVaiPeloNumeroEAsOutrasPelosNomes)
{
    const std::vector<Cartao> cartoes = vizinhos();
    const Cartao& sebastiao = cartoes.at(0);
    const Cartao& dora = cartoes.at(1);
    const QStringList doSebastiao{"SEBASTIAO PEREIRA DE ALMEIDA"};
    const QStringList deOutro{"Fulano de Tal"};
    const struct
    {
        const char* caso;
        const Cartao& cartao;
        const char* numero;
        QStringList titulares;
        bool doCartao;
    } casos[] = {
        {"outro número com os titulares do cartão", sebastiao, "8.910", doSebastiao, false},
        {"o número do cartão com outros titulares", sebastiao, "12345", deOutro, true},
        {"lida sem número: os titulares do cartão", sebastiao, "", doSebastiao, true},
        {"lida sem número: outros titulares", sebastiao, "", deOutro, false},
        {"cartão sem número: os seus titulares", dora, "4.444", {"Dora Prado"}, true},
        {"cartão sem número: outros titulares", dora, "4.444", deOutro, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(matriculaPodeSerDoCartao(c.cartao, QString::fromUtf8(c.numero), c.titulares), c.doCartao);
    }
}

// A document read on Bruno's box holds it: an unread file the wizard had
// put there, naming no one (no page of that document), leaves it; one the
// user put there stays.
TEST(CaixasLidas, caixaDeUmDocumentoLidoNaoTomaOutroPeloNome)
{
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "posto pelo usuário" : "posto pelo assistente");
        std::vector<Cartao> cartoes{cartaoDosProprietarios(QJsonArray{
            QJsonObject{{"titular", QJsonObject{{"nome", "Ana Souza"}}}},
            QJsonObject{{"titular", QJsonObject{{"nome", "Bruno Lima"}}}},
        })};
        DocTriagem lido = documento("/d/IMG_0007.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"));
        lido.situacao = SituacaoDoDoc::Lida;
        lido.leitura = leituraDoDocumento({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Bruno Lima"}}}});
        std::vector<DocTriagem> docs{
            lido, documento("/d/scan.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), manual)};
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
        EXPECT_EQ(docs[0].destino, Destino::vaga("prop:1:id"));
        EXPECT_EQ(docs[1].destino == Destino::vaga("prop:1:id"), manual) << docs[1].destino.texto().toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
