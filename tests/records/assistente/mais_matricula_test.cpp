// A deed read in the wizard, whatever put it where it is (a file named by
// hand, one the service identified, a slot's own reading), is held against
// the card's deed number, or, where a number is missing, against the names
// the card knows: another property's deed never adds a holder or a value,
// is never green, is not offered to the host and is not kept for the record
// cards; it goes to the card whose deed it is, to the other window, or
// waits for the user.

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const CoresDoAssistente kCores{"#nota", "#alerta", "#erro", "#ok"};

// The neighbours of the sample farm, cut down: Sebastião on deed 12.345,
// Antônio Carlos Mendes on 8.910, Dora Prado with no number typed.
std::vector<Cartao> vizinhos()
{
    return cartoesDosConfrontantes(QJsonDocument::fromJson(R"([
        {"indice": 0, "imovelNumero": "12.345", "nome": "Sebastião Pereira de Almeida"},
        {"indice": 1, "imovelNumero": "8.910", "nome": "Antônio Carlos Mendes"},
        {"indice": 2, "imovelNumero": "", "nome": "Dora Prado"}
    ])")
                                       .array());
}

// The owners card of the farm, its deed 23.456 from the drawing's block.
std::vector<Cartao> donos()
{
    std::vector<Cartao> cs{
        cartaoDosProprietarios(QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "José Antônio Ribeiro"}}}}})};
    matriculaDoDesenho(cs, "23.456");
    return cs;
}

QJsonObject matricula(const char* numero, const char* titular, const char* cpf)
{
    return QJsonObject{{"tipo", "matricula"},
                       {"campos", QJsonObject{{"imovelNumero", numero}, {"nome", titular}}},
                       {"titulares", QJsonArray{QJsonObject{{"nome", titular}, {"cpf", cpf}}}}};
}

// What the host would be given: each card's holders as its rows name them.
QStringList oferecido(const std::vector<Cartao>& cartoes, bool proprietarios)
{
    QStringList nomes;
    for (const Cartao& c : cartoes) {
        const QJsonArray linhas = proprietarios ? detentoresDoCartao(c, {}, {}) : trechosDoCartao(c, {});
        for (const QJsonValue& l : linhas) {
            const QJsonObject o = l.toObject();
            const QString nome =
                proprietarios ? o.value("titular").toObject().value("nome").toString() : o.value("nome").toString();
            nomes << nome;
        }
    }
    return nomes;
}

QStringList cartoesDasLeituras(const std::vector<DocLido>& leituras)
{
    QStringList c;
    for (const DocLido& l : leituras)
        c << l.cartao;
    return c;
}

struct Caso
{
    const char* caso;
    bool proprietarios;
    QJsonObject leitura;
    const char* lidaEm; // the slot that read it first (the old first-free placing), or none
    Destino destino;
    const char* verde; // the deed slot green afterwards, or none
    QStringList oferecido;
    QStringList guardadas; // the cards whose record cards take a reading
};

} // namespace

// One nameless file ("IMG_0001.pdf"), a deed, in each situation the
// wizard meets: where it goes, which box turns green, what "Inserir" offers
// and which cards keep the reading.
TEST(MatriculaLida, vaiParaOCartaoDoSeuNumero)
{
    const QStringList semMudanca = {"Sebastião Pereira de Almeida", "Sebastião Pereira de Almeida",
                                    "Antônio Carlos Mendes", "Dora Prado"};
    const Caso casos[] = {
        {"o número do próprio cartão",
         false,
         matricula("12.345", "Sebastião Pereira de Almeida", "815.263.704-17"),
         "",
         Destino::vaga("conf:m0-12345:mat"),
         "conf:m0-12345:mat",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {"m0-12345"}},
        {"a de outro trecho, lida na caixa de Sebastião",
         false,
         matricula("8.910", "Antônio Carlos Mendes", "701.583.629-77"),
         "conf:m0-12345:mat",
         Destino::vaga("conf:m0-8910:mat"),
         "conf:m0-8910:mat",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {"m0-8910"}},
        {"a do imóvel na janela dos vizinhos",
         false,
         matricula("23.456", "José Antônio Ribeiro", "123.456.789-09"),
         "",
         Marca::Proprietarios,
         "",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {}},
        {"a do imóvel, lida na caixa de Sebastião",
         false,
         matricula("23.456", "José Antônio Ribeiro", "123.456.789-09"),
         "conf:m0-12345:mat",
         Marca::Proprietarios,
         "",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {}},
        {"cartão sem número: os titulares lidos são os do cartão",
         false,
         matricula("4.444", "Dora Prado", "529.982.247-25"),
         "",
         Destino::vaga("conf:nDORA PRADO:mat"),
         "conf:nDORA PRADO:mat",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {"nDORA PRADO"}},
        {"cartão sem número: outros titulares esperam o usuário",
         false,
         matricula("4.444", "Fulano de Tal", "529.982.247-25"),
         "",
         Destino(),
         "",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {}},
        {"lida sem número: pelos titulares",
         false,
         matricula("", "Antônio Carlos Mendes", "701.583.629-77"),
         "",
         Destino::vaga("conf:m0-8910:mat"),
         "conf:m0-8910:mat",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {"m0-8910"}},
        {"lida sem número, de ninguém daqui",
         false,
         matricula("", "Fulano de Tal", "529.982.247-25"),
         "conf:m0-12345:mat",
         Destino(),
         "",
         {"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"},
         {}},
        {"a de um vizinho na janela dos donos",
         true,
         matricula("8.910", "Antônio Carlos Mendes", "701.583.629-77"),
         "",
         Marca::Confrontantes,
         "",
         {"José Antônio Ribeiro"},
         {}},
        {"a de um vizinho, lida na caixa dos donos",
         true,
         matricula("12.345", "Sebastião Pereira de Almeida", "815.263.704-17"),
         "prop:mat",
         Marca::Confrontantes,
         "",
         {"José Antônio Ribeiro"},
         {}},
        {"a do imóvel na janela dos donos",
         true,
         matricula("23.456", "José Antônio Ribeiro", "123.456.789-09"),
         "",
         Destino::vaga("prop:mat"),
         "prop:mat",
         {"José Antônio Ribeiro"},
         {"prop"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes = c.proprietarios ? donos() : vizinhos();
        const OutraJanela outra = outraJanelaDosCartoes(c.proprietarios ? vizinhos() : donos());
        DocTriagem doc;
        doc.arquivo = "/d/IMG_0001.pdf";
        doc.tipo = c.proprietarios ? TipoDeDocumento::Matricula : TipoDeDocumento::MatriculaFinal;
        doc.paginas = 2;
        doc.situacao = SituacaoDoDoc::Lida;
        doc.leitura = leituraDoDocumento(c.leitura);
        doc.destino = Destino::vaga(QString::fromUtf8(c.lidaEm));
        const QString lidaEm = QString::fromUtf8(c.lidaEm);
        int lidas = 0;
        for (Cartao& cartao : cartoes)
            for (Vaga& v : cartao.vagas) {
                if (v.chave != lidaEm)
                    continue;
                // The slot's own reading, as the reply applies it.
                ++lidas;
                v.arquivos = {doc.arquivo};
                registrarLeitura(v, impressaoPeloTexto(v.arquivos), {});
                EXPECT_FALSE(aplicarLeituraNaVaga(cartao, v, leituraDoDocumento(c.leitura)));
            }
        EXPECT_EQ(lidas, lidaEm.isEmpty() ? 0 : 1) << "a caixa que leu: " << c.lidaEm;
        std::vector<DocTriagem> docs{doc};
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, c.proprietarios, outra, leituras, impressaoPeloTexto);

        EXPECT_EQ(docs[0].destino, c.destino);
        QStringList verdes;
        for (const Cartao& cartao : cartoes)
            for (const Vaga& v : cartao.vagas)
                if (v.titular < 0 && aparenciaDaVaga(v) == AparenciaDaCaixa::Lida)
                    verdes << v.chave;
        EXPECT_EQ(verdes, QString::fromUtf8(c.verde).isEmpty() ? QStringList() : QStringList{c.verde});
        EXPECT_EQ(oferecido(cartoes, c.proprietarios), c.oferecido);
        EXPECT_EQ(cartoesDasLeituras(leituras), c.guardadas);
        // The file left the slot it was read on: nothing of that reading stays there.
        if (!lidaEm.isEmpty() && Destino::vaga(lidaEm) != c.destino) {
            const Vaga* v = vagaPorChave(cartoes, lidaEm);
            ASSERT_NE(v, nullptr) << c.lidaEm;
            EXPECT_FALSE(v->lida) << c.lidaEm;
            EXPECT_FALSE(v->deOutro()) << c.lidaEm;
        }
    }
}

// Two deed files with swapped names, each read in the box of the deed its
// name gives: both boxes read another deed. Each file then goes to the card
// of the deed it holds, and that box takes its reading, paid for already,
// whether or not the box had spent its exchange: both green with their own
// holders, each kept once for its own card's record card, no exchange spent.
TEST(MatriculaLida, nomesTrocadosCadaUmaNoCartaoDoSeuNumero)
{
    const struct
    {
        const char* caso;
        int trocas; // exchanges the boxes had spent before
    } casos[] = {{"caixas sem troca gasta", 0}, {"caixas com a troca gasta", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes = vizinhos();
        const QMap<QString, QJsonObject> lidas = {
            {"conf:m0-12345:mat", matricula("8.910", "Antônio Carlos Mendes", "701.583.629-77")},
            {"conf:m0-8910:mat", matricula("12.345", "Sebastião Pereira de Almeida", "815.263.704-17")},
        };
        std::vector<DocTriagem> docs;
        for (Cartao& cartao : cartoes)
            for (Vaga& v : cartao.vagas) {
                if (!lidas.contains(v.chave))
                    continue;
                DocTriagem d;
                d.arquivo = v.chave == "conf:m0-12345:mat" ? "/d/matricula-12.345.pdf" : "/d/matricula-8.910.pdf";
                d.tipo = TipoDeDocumento::MatriculaFinal;
                d.paginas = 1;
                d.situacao = SituacaoDoDoc::Lida;
                d.leitura = leituraDoDocumento(lidas[v.chave]);
                d.destino = Destino::vaga(v.chave);
                docs.push_back(d);
                v.arquivos = {d.arquivo};
                v.trocas = c.trocas;
                registrarLeitura(v, impressaoPeloTexto(v.arquivos), {});
                EXPECT_FALSE(aplicarLeituraNaVaga(cartao, v, d.leitura));
            }
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, false, outraJanelaDosCartoes(donos()), leituras, impressaoPeloTexto);

        EXPECT_EQ(docs[0].destino, Destino::vaga("conf:m0-8910:mat"));
        EXPECT_EQ(docs[1].destino, Destino::vaga("conf:m0-12345:mat"));
        for (const char* chave : {"conf:m0-12345:mat", "conf:m0-8910:mat"}) {
            const Vaga* v = vagaPorChave(cartoes, chave);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(aparenciaDaVaga(*v), AparenciaDaCaixa::Lida) << chave;
            EXPECT_EQ(v->trocas, c.trocas) << chave;
        }
        EXPECT_EQ(oferecido(cartoes, false),
                  (QStringList{"Sebastião Pereira de Almeida", "Antônio Carlos Mendes", "Dora Prado"}));
        QStringList guardadas = cartoesDasLeituras(leituras);
        guardadas.sort();
        EXPECT_EQ(guardadas, (QStringList{"m0-12345", "m0-8910"}));
    }
}

// The same two files, the reading run having read only the first: the file
// named for 12.345 read as 8.910 in 12.345's box, the one named for 8.910
// still unread on 8.910's box. The deed read goes to 8.910's box alone and
// turns it green; the unread file, whose name that reading belies, neither
// joins that box nor is read there as its exchange: it goes to the deed box
// still waiting for its deed, to be read there once.
TEST(MatriculaLida, arquivoNaoLidoComONomeDeUmaMatriculaJaLidaNaoEntraNaCaixaDela)
{
    std::vector<Cartao> cartoes = vizinhos();
    DocTriagem lida;
    lida.arquivo = "/d/matricula-12.345.pdf";
    lida.tipo = TipoDeDocumento::MatriculaFinal;
    lida.paginas = 1;
    lida.situacao = SituacaoDoDoc::Lida;
    lida.leitura = leituraDoDocumento(matricula("8.910", "Antônio Carlos Mendes", "701.583.629-77"));
    lida.destino = Destino::vaga("conf:m0-12345:mat");
    DocTriagem naoLida;
    naoLida.arquivo = "/d/matricula-8.910.pdf";
    naoLida.tipo = TipoDeDocumento::MatriculaFinal;
    naoLida.paginas = 1;
    naoLida.destino = Destino::vaga("conf:m0-8910:mat");
    Vaga* sebastiao = vagaPorChave(cartoes, "conf:m0-12345:mat");
    sebastiao->arquivos = {lida.arquivo};
    registrarLeitura(*sebastiao, impressaoPeloTexto(sebastiao->arquivos), {});
    EXPECT_FALSE(aplicarLeituraNaVaga(cartoes[0], *sebastiao, lida.leitura));
    vagaPorChave(cartoes, "conf:m0-8910:mat")->arquivos = {naoLida.arquivo};
    std::vector<DocTriagem> docs{lida, naoLida};
    std::vector<DocLido> leituras;
    distribuirDocumentos(docs, cartoes, false, outraJanelaDosCartoes(donos()), leituras, impressaoPeloTexto);

    EXPECT_EQ(docs[0].destino, Destino::vaga("conf:m0-8910:mat"));
    EXPECT_EQ(docs[1].destino, Destino::vaga("conf:m0-12345:mat"));
    const Vaga* mendes = vagaPorChave(cartoes, "conf:m0-8910:mat");
    EXPECT_EQ(mendes->arquivos, QStringList{lida.arquivo});
    EXPECT_EQ(aparenciaDaVaga(*mendes), AparenciaDaCaixa::Lida);
    EXPECT_EQ(cartoesDasLeituras(leituras), QStringList{"m0-8910"});
    EXPECT_EQ(vagaPorChave(cartoes, "conf:m0-12345:mat")->arquivos, QStringList{naoLida.arquivo});
    const std::vector<QPair<QString, QString>> fila = filaDeLeitura(cartoes, impressaoPeloTexto);
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0].second, "conf:m0-12345:mat");
}

// The box that read another property's deed says which deed it read and
// which it wants, the numbers written as the module writes deed numbers;
// the list to check says it too, and the state survives a reopening.
TEST(MatriculaLida, caixaDeOutraMatriculaDizQualLeu)
{
    std::vector<Cartao> cartoes = vizinhos();
    Cartao& sebastiao = cartoes[0];
    Vaga& vaga = sebastiao.vagas[0];
    ASSERT_EQ(vaga.chave, "conf:m0-12345:mat");
    vaga.arquivos = {"/d/IMG_0001.pdf"};
    registrarLeitura(vaga, "h", {});
    EXPECT_FALSE(aplicarLeituraNaVaga(
        sebastiao, vaga, leituraDoDocumento(matricula("8910", "Antônio Carlos Mendes", "701.583.629-77"))));
    EXPECT_EQ(vaga.outraMatricula, "8.910");
    EXPECT_EQ(estadoDoCartao(sebastiao), "falta");
    EXPECT_TRUE(textoDaVaga(sebastiao, vaga, kCores, "")
                    .endsWith("<span style='color:#erro'>✖ A matrícula lida é a 8.910, não a 12.345: solte aqui a "
                              "matrícula deste imóvel.</span>"));
    EXPECT_EQ(Vaga::deJson(vaga.paraJson()).outraMatricula, "8.910");
    DocTriagem doc;
    doc.arquivo = "/d/IMG_0001.pdf";
    doc.destino = Destino::vaga(vaga.chave);
    EXPECT_EQ(situacaoDoDocumento(doc, cartoes, false, impressaoPeloTexto, {}),
              (SituacaoNaLista{NivelDaSituacao::Erro, "é a matrícula 8.910"}));
    EXPECT_EQ(sebastiao.titulares.size(), 1u);
    EXPECT_EQ(sebastiao.quantidade, 1);
    EXPECT_TRUE(sebastiao.titulares[0].lidos.isEmpty());

    // With no number on the card, the holders tell.
    std::vector<Cartao> semNumero = vizinhos();
    Cartao& dora = semNumero[2];
    Vaga& daDora = dora.vagas[0];
    registrarLeitura(daDora, "h", {});
    EXPECT_FALSE(
        aplicarLeituraNaVaga(dora, daDora, leituraDoDocumento(matricula("", "Fulano de Tal", "529.982.247-25"))));
    EXPECT_EQ(textoDeOutro(dora, daDora), "A matrícula lida é de Fulano de Tal, não de Dora Prado");
}

} // namespace ZELVAR_ARQUIVO
} // namespace
