#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cstdio>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const CoresDoAssistente kCoresDaVaga{"#nota", "#alerta", "#erro", "#ok"};

// The owners card of two known holders, the first one married: slots
// prop:mat, prop:0:id, prop:0:conj, prop:0:cas, prop:1:id.
std::vector<Cartao> donosConhecidos()
{
    QJsonArray linhas{QJsonObject{{"titular", QJsonObject{{"nome", "Ana Souza"}}}, {"estadoCivil", "casada"}},
                      QJsonObject{{"titular", QJsonObject{{"nome", "Bruno Lima"}}}}};
    return {cartaoDosProprietarios(linhas)};
}

const Vaga& vagaDe(const std::vector<Cartao>& cartoes, const char* chave)
{
    const Vaga* v = vagaPorChave(cartoes, QString::fromLatin1(chave));
    EXPECT_NE(v, nullptr) << chave;
    static const Vaga vazia;
    return v ? *v : vazia;
}

struct Distribuicao
{
    std::vector<DocTriagem> docs;
    std::vector<Cartao> cartoes;
    std::vector<DocLido> leituras = {};
    bool proprietarios = true;
    OutraJanela daOutraJanela = {};

    void distribuir()
    {
        distribuirDocumentos(docs, cartoes, proprietarios, daOutraJanela, leituras, impressaoPeloTexto);
    }
    std::vector<Destino> destinos() const
    {
        std::vector<Destino> d;
        for (const DocTriagem& doc : docs)
            d.push_back(doc.destino);
        return d;
    }
};

TEST(DistribuirDocumentos, documentosDaMesmaPessoaVaoParaAMesmaCaixa)
{
    Distribuicao d{{documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade),
                    documento("/d/carla dias rg.jpg", TipoDeDocumento::Identidade),
                    documento("/d/cpf ana souza.jpg", TipoDeDocumento::Identidade),
                    documento("/d/bruno lima cnh.jpg", TipoDeDocumento::Identidade)},
                   donosConhecidos()};
    d.distribuir();
    // The second document of Ana follows the first; Carla's is not put on
    // Ana's slot, whose key is taken already.
    EXPECT_EQ(d.docs[0].destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(d.docs[2].destino, Destino::vaga("prop:0:id"));
    EXPECT_NE(d.docs[1].destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(d.docs[3].destino, Destino::vaga("prop:1:id"));
    EXPECT_EQ(vagaDe(d.cartoes, "prop:0:id").arquivos, (QStringList{"/d/rg ana souza.jpg", "/d/cpf ana souza.jpg"}));
}

TEST(DistribuirDocumentos, caixaEscolhidaAMaoNaoEhSugeridaDeNovo)
{
    Distribuicao d{{documento("/d/scan.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true),
                    documento("/d/bruno lima.jpg", TipoDeDocumento::Identidade)},
                   donosConhecidos()};
    d.distribuir();
    EXPECT_EQ(d.docs[0].destino, Destino::vaga("prop:1:id"));
    // Bruno's own slot is taken: his document waits for the user rather
    // than land on Ana's or her spouse's slot.
    EXPECT_EQ(d.docs[1].destino, Destino());
}

TEST(DistribuirDocumentos, escolhasFeitasAMaoFicam)
{
    const struct
    {
        const char* caso;
        DocTriagem doc;
        Destino depois;
    } casos[] = {
        {"sem caixa", documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Destino(), true), Destino()},
        {"deixado de fora", documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Marca::Fora, true),
         Marca::Fora},
        {"outra janela", documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Marca::Confrontantes),
         Marca::Confrontantes},
        {"caixa escolhida",
         documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true),
         Destino::vaga("prop:1:id")},
        {"caixa que sumiu",
         documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:7:id"), true),
         Destino::vaga("prop:0:id")},
        {"destino sem sentido", documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade, Destino::vaga("xyz")),
         Destino::vaga("prop:0:id")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Distribuicao d{{c.doc}, donosConhecidos()};
        d.distribuir();
        EXPECT_EQ(d.docs[0].destino, c.depois);
        d.distribuir();
        EXPECT_EQ(d.docs[0].destino, c.depois);
    }
}

TEST(DistribuirDocumentos, paginasDemaisParaACaixaDeixamSemDestino)
{
    DocTriagem rg = documento("/d/rg ana souza.pdf", TipoDeDocumento::Identidade);
    rg.paginas = 3; // an identity slot takes 2
    Distribuicao donos{{rg}, donosConhecidos()};
    donos.distribuir();
    EXPECT_EQ(donos.docs[0].destino, Destino());

    // A neighbour's excerpt follows its sibling's slot, unless it is too long for it.
    QJsonArray trechos{QJsonObject{{"indice", 0}, {"imovelNumero", "123"}, {"nome", "José Lima"}}};
    DocTriagem longo = documento("/d/trecho final jose lima.pdf", TipoDeDocumento::MatriculaFinal);
    longo.paginas = 5;
    DocTriagem curto =
        documento("/d/jose lima.pdf", TipoDeDocumento::MatriculaFinal, Destino::vaga("conf:m0-123:mat"), true);
    Distribuicao vizinhos{{curto, longo}, cartoesDosConfrontantes(trechos)};
    vizinhos.proprietarios = false;
    vizinhos.distribuir();
    EXPECT_EQ(vizinhos.destinos(), (std::vector<Destino>{Destino::vaga("conf:m0-123:mat"), Destino()}));
}

TEST(DistribuirDocumentos, umaCaixaGuardaQuatroArquivos)
{
    Distribuicao d{{}, donosConhecidos()};
    for (int i = 0; i < 6; ++i)
        d.docs.push_back(documento(QStringLiteral("/d/m%1.pdf").arg(i), TipoDeDocumento::Matricula,
                                   Destino::vaga("prop:mat"), true));
    d.distribuir();
    EXPECT_EQ(vagaDe(d.cartoes, "prop:mat").arquivos,
              (QStringList{"/d/m0.pdf", "/d/m1.pdf", "/d/m2.pdf", "/d/m3.pdf"}));
    EXPECT_EQ(d.destinos(), std::vector<Destino>(6, Destino::vaga("prop:mat")));
}

TEST(DistribuirDocumentos, matriculaJaLidaAbreAsIdentidadesNaMesmaChamada)
{
    DocTriagem matricula = documento("/d/matricula.pdf", TipoDeDocumento::Matricula);
    matricula.situacao = SituacaoDoDoc::Lida;
    matricula.leitura = leituraDoDocumento(
        QJsonObject{{"tipo", "matricula"},
                    {"data", "2024-05-02"},
                    {"alertas", QJsonArray{" rasura ", ""}},
                    {"campos", QJsonObject{{"matricula", " 4.321 "}, {"area", 12.5}}},
                    {"titulares", QJsonArray{QJsonObject{{"nome", "Ana Souza"}, {"cpf", "529.982.247-25"}}}}});
    Distribuicao d{{documento("/d/rg ana souza.jpg", TipoDeDocumento::Identidade), matricula},
                   {cartaoDosProprietarios({})}};
    ASSERT_FALSE(d.cartoes[0].identidadesLiberadas());
    d.distribuir();

    const Vaga& mat = vagaDe(d.cartoes, "prop:mat");
    EXPECT_TRUE(mat.lida);
    EXPECT_EQ(mat.impressao, "H(/d/matricula.pdf)");
    EXPECT_EQ(mat.alertas, QStringList{"rasura"});
    EXPECT_EQ(mat.arquivos, QStringList{"/d/matricula.pdf"});
    ASSERT_EQ(d.cartoes[0].titulares.size(), 1u);
    EXPECT_EQ(d.cartoes[0].titulares[0].lidos.value("nome"), "Ana Souza");
    // The second pass placed the identity waiting for the deed.
    EXPECT_EQ(d.docs[0].destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(vagaDe(d.cartoes, "prop:0:id").arquivos, QStringList{"/d/rg ana souza.jpg"});

    ASSERT_EQ(d.leituras.size(), 1u);
    const DocLido& l = d.leituras[0];
    EXPECT_EQ(l.cartao, "prop");
    EXPECT_EQ(l.titular, -1);
    EXPECT_EQ(l.tipoVaga, TipoVaga::Matricula);
    EXPECT_EQ(l.tipo, "matricula");
    EXPECT_EQ(l.arquivos, QStringList{"/d/matricula.pdf"});
    // Texts trimmed, numbers as every reader writes them; no "proprietarios"
    // is made up from the holders.
    EXPECT_EQ(l.campos, (QMap<QString, QString>{{"matricula", "4.321"}, {"area", "12,5"}}));
    EXPECT_EQ(l.data, QDate(2024, 5, 2));

    // Nothing is applied twice.
    d.distribuir();
    EXPECT_EQ(d.leituras.size(), 1u);
}

TEST(DistribuirDocumentos, doisDocumentosLidosNaMesmaCaixaSoOPrimeiroEntra)
{
    auto lido = [](const char* arquivo, const char* nome) {
        DocTriagem d = documento(arquivo, TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true);
        d.situacao = SituacaoDoDoc::Lida;
        d.leitura = leituraDoDocumento({{"campos", QJsonObject{{"nome", nome}}}});
        return d;
    };
    Distribuicao d{{lido("/d/a.jpg", "Bruno Lima"), lido("/d/b.jpg", "Bruno de Lima")}, donosConhecidos()};
    d.distribuir();
    EXPECT_EQ(vagaDe(d.cartoes, "prop:1:id").arquivos, QStringList{"/d/a.jpg"});
    EXPECT_EQ(d.cartoes[0].titulares[1].lidos.value("nome"), "Bruno Lima");
    EXPECT_EQ(d.destinos(), (std::vector<Destino>(2, Destino::vaga("prop:1:id"))));
}

// Whose document a reading is, against the slot's person: Ana Souza
// (married, her spouse not named yet) and Bruno Lima.
TEST(LeituraDeOutraPessoa, quemALeituraNomeia)
{
    const std::vector<Cartao> cartoes = donosConhecidos();
    const auto identidade = [](const char* nome) {
        return QJsonObject{{"campos", QJsonObject{{"nome", QString::fromUtf8(nome)}}}};
    };
    const auto certidao = [](const QStringList& nomes) {
        QJsonArray conjuges;
        for (const QString& n : nomes)
            conjuges.append(QJsonObject{{"nome", n}});
        return QJsonObject{{"campos", QJsonObject{{"conjuges", conjuges}}}};
    };
    const struct
    {
        const char* caso;
        const char* vaga;
        QJsonObject leitura;
        const char* outraPessoa;
    } casos[] = {
        {"a própria pessoa", "prop:1:id", identidade("Bruno Lima"), ""},
        {"nome mais longo, mesmo primeiro nome", "prop:1:id", identidade("BRUNO DE LIMA FILHO"), ""},
        {"outra pessoa", "prop:1:id", identidade("Ana Beatriz Ribeiro Costa"), "Ana Beatriz Ribeiro Costa"},
        {"mesmo sobrenome não basta", "prop:1:id", identidade("Carla Lima"), "Carla Lima"},
        {"um nome a mais na frente, dois em comum", "prop:0:id", identidade("Maria Ana Souza"), ""},
        {"nenhum nome lido", "prop:1:id", identidade(""), ""},
        {"cônjuge ainda sem nome", "prop:0:conj", identidade("Carla Dias"), ""},
        // The card knows no deed number: the deed's holders against its people.
        {"matrícula de outros titulares", "prop:mat", identidade("Carla Dias"), "Carla Dias"},
        {"matrícula de um dos titulares", "prop:mat", identidade("Bruno Lima"), ""},
        {"certidão do casal", "prop:0:cas", certidao({"ANA SOUZA LIMA", "Pedro Lima"}), ""},
        {"certidão de outro casal", "prop:0:cas", certidao({"Maria Dias", "João Dias"}), "Maria Dias e João Dias"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(outraPessoaDaLeitura(cartoes[0], vagaDe(cartoes, c.vaga), leituraDoDocumento(c.leitura)),
                  c.outraPessoa);
    }
}

// A namesake's identity document on Bruno's slot, another Bruno Lima known
// by his name only on the card: the name fits, the CPF, RG or birth date
// tell another person than the slot's, named by what tells them apart.
// What is not known on one side tells nothing. Without a namesake on the
// card the read value is offered against the typed one (a mistyped CPF).
TEST(LeituraDeOutraPessoa, homonimoPelasProvas)
{
    const QString cpf = QStringLiteral("529.982.247-25");
    const QString outroCpf = QStringLiteral("418.237.650-17");
    const QJsonObject bruno{{"titular", QJsonObject{{"nome", "Bruno Lima"}, {"cpf", cpf}, {"rg", "1.111.111"}}}};
    Cartao cartao = cartaoDosProprietarios({bruno, QJsonObject{{"titular", QJsonObject{{"nome", "Bruno Lima"}}}}});
    cartao.titulares[0].lidos.insert("nascimento", "02/03/1980");
    const struct
    {
        const char* caso;
        QJsonObject campos;
        QString outraPessoa;
    } casos[] = {
        {"o mesmo CPF", {{"nome", "Bruno Lima"}, {"cpf", cpf}, {"rg", "9.999.999"}}, ""},
        {"outro CPF", {{"nome", "Bruno Lima"}, {"cpf", outroCpf}}, "Bruno Lima (CPF " + outroCpf + ")"},
        {"CPF ilegível, outro RG",
         {{"nome", "BRUNO LIMA"}, {"cpf", "111.111.111-12"}, {"rg", "2.222.222"}},
         "BRUNO LIMA (RG 2.222.222)"},
        {"CPF ilegível, o mesmo RG", {{"nome", "Bruno Lima"}, {"cpf", "111.111.111-12"}, {"rg", "1111111"}}, ""},
        {"outro nascimento", {{"nome", "Bruno Lima"}, {"nascimento", "1980-03-03"}}, "Bruno Lima"},
        {"o mesmo nascimento noutra forma", {{"nome", "Bruno Lima"}, {"nascimento", "1980-03-02"}}, ""},
        {"só o nome", {{"nome", "Bruno Lima"}}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(outraPessoaDaLeitura(cartao, cartao.vagas[1], leituraDoDocumento({{"campos", c.campos}})),
                  c.outraPessoa);
    }
    const Cartao soEle = cartaoDosProprietarios({bruno});
    EXPECT_EQ(
        outraPessoaDaLeitura(soEle, soEle.vagas[1],
                             leituraDoDocumento({{"campos", QJsonObject{{"nome", "Bruno Lima"}, {"cpf", outroCpf}}}})),
        "");
    // The namesake on the card is told apart from the document too (his
    // own RG): it is nobody's on the card, and its value is offered against
    // the slot's person's, as without a namesake.
    const Cartao comOutroRg = cartaoDosProprietarios(
        {bruno, QJsonObject{{"titular", QJsonObject{{"nome", "Bruno Lima"}, {"rg", "3.333.333"}}}}});
    EXPECT_EQ(outraPessoaDaLeitura(
                  comOutroRg, comOutroRg.vagas[1],
                  leituraDoDocumento(
                      {{"campos", QJsonObject{{"nome", "Bruno Lima"}, {"cpf", outroCpf}, {"rg", "4.444.444"}}}})),
              "");
}

// Another person's document on Bruno's slot, whatever put it there (here
// the user): the slot is paid for, but nothing of it reaches Bruno's data,
// the host's rows or the readings kept for the record cards; the slot, the
// document's row and the card say so, never green. (A document a holder of
// the card may be goes to that holder's slot instead.) His own document,
// read there, puts it right without spending the slot's one exchange.
TEST(LeituraDeOutraPessoa, nuncaVerdeNemOferecidaNemGuardada)
{
    auto lido = [](const char* arquivo, const char* nome, const char* cpf) {
        DocTriagem d = documento(arquivo, TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true);
        d.situacao = SituacaoDoDoc::Lida;
        d.leitura = leituraDoDocumento({{"campos", QJsonObject{{"nome", nome}, {"cpf", cpf}}}});
        return d;
    };
    Distribuicao d{{lido("/d/cnh carla dias.png", "Carla Dias Rocha", "639.402.718-43")}, donosConhecidos()};
    d.distribuir();

    const Cartao& c = d.cartoes[0];
    const Vaga& vaga = vagaDe(d.cartoes, "prop:1:id");
    EXPECT_TRUE(vaga.lida);
    EXPECT_EQ(vaga.outraPessoa, "Carla Dias Rocha");
    EXPECT_NE(aparenciaDaVaga(vaga), AparenciaDaCaixa::Lida);
    EXPECT_EQ(textoDaVaga(c, vaga, kCoresDaVaga, ""),
              "<b>RG, RG+CPF ou CNH de Bruno Lima</b><br><span style='color:#erro'>✖ O documento lido é de Carla Dias "
              "Rocha, não de Bruno Lima: solte aqui o documento dele(a).</span>");
    EXPECT_EQ(situacaoDoDocumento(d.docs[0], d.cartoes, true, impressaoPeloTexto, {}),
              (SituacaoNaLista{NivelDaSituacao::Erro, "é de Carla Dias Rocha"}));
    EXPECT_TRUE(c.titulares[1].lidos.isEmpty());
    EXPECT_TRUE(conflitos(c).empty());
    const QJsonArray linhas = detentoresDoCartao(c, {}, {});
    EXPECT_FALSE(QJsonDocument(linhas).toJson().contains("639.402.718-43"));
    EXPECT_TRUE(d.leituras.empty());
    // Kept with the slot across openings.
    EXPECT_EQ(Vaga::deJson(vaga.paraJson()).outraPessoa, "Carla Dias Rocha");

    // Bruno's own document, dropped on the slot and read (the reply's path).
    Vaga& certa = *vagaPorChave(d.cartoes, "prop:1:id");
    registrarLeitura(certa, "H(/d/rg bruno lima.png)", {});
    EXPECT_TRUE(aplicarLeituraNaVaga(
        d.cartoes[0], certa,
        leituraDoDocumento(QJsonObject{{"campos", QJsonObject{{"nome", "Bruno Lima"}, {"cpf", "111.444.777-35"}}}})));
    EXPECT_EQ(certa.outraPessoa, "");
    EXPECT_EQ(certa.trocas, 0);
    EXPECT_EQ(aparenciaDaVaga(certa), AparenciaDaCaixa::Lida);
    EXPECT_EQ(d.cartoes[0].titulares[1].lidos.value("cpf"), "111.444.777-35");
}

// A deed read is listed as what was read: the property's own deed whole, a
// neighbour's by its final excerpt, whatever box it was read on or name it
// came with; before a reading, or when the reading cannot tell whose deed it
// is, the kind guessed stays.
TEST(DistribuirDocumentos, matriculaListadaPeloQueFoiLido)
{
    const QJsonObject doVizinho{{"tipo", "matricula"},
                                {"campos", QJsonObject{{"imovelNumero", "12.345"}}},
                                {"titulares", QJsonArray{QJsonObject{{"nome", "Sebastião Pereira de Almeida"}}}}};
    const QJsonObject doImovel{{"tipo", "matricula"},
                               {"campos", QJsonObject{{"imovelNumero", "23.456"}}},
                               {"titulares", QJsonArray{QJsonObject{{"nome", "Joaquim Souza"}}}}};
    const QJsonObject semDono{{"tipo", "matricula"}};
    const struct
    {
        const char* caso;
        bool proprietarios;
        DocTriagem doc;
        QJsonObject leitura; // empty: not read
        TipoDeDocumento listado;
        const char* identificado;
        int paginas = 2;
    } casos[] = {
        {"trecho do vizinho lido na caixa da matrícula", true,
         documento("/d/trecho.pdf", TipoDeDocumento::Matricula, Destino::vaga("prop:mat"), true), doVizinho,
         TipoDeDocumento::MatriculaFinal, "Matrícula (trecho final) 12.345"},
        {"trecho do vizinho renomeado e identificado", true, documento("/d/DSC0044.pdf", TipoDeDocumento::Matricula),
         doVizinho, TipoDeDocumento::MatriculaFinal, "Matrícula (trecho final) 12.345"},
        {"matrícula inteira do imóvel de poucas páginas", true,
         documento("/d/matricula-23456.pdf", TipoDeDocumento::MatriculaFinal, Destino::vaga("prop:mat")), doImovel,
         TipoDeDocumento::Matricula, "Matrícula 23.456"},
        {"antes de ler fica o palpite",
         true,
         documento("/d/matricula-23456.pdf", TipoDeDocumento::MatriculaFinal, Destino::vaga("prop:mat")),
         {},
         TipoDeDocumento::MatriculaFinal,
         "Matrícula (trecho final)"},
        {"leitura que não diz de quem é", true, documento("/d/mat.pdf", TipoDeDocumento::Matricula), semDono,
         TipoDeDocumento::Matricula, "Matrícula"},
        {"matrícula do imóvel na janela dos vizinhos", false,
         documento("/d/matricula-23456.pdf", TipoDeDocumento::MatriculaFinal), doImovel, TipoDeDocumento::Matricula,
         "Matrícula 23.456"},
        {"trecho do vizinho na janela dos vizinhos", false, documento("/d/DSC0044.pdf", TipoDeDocumento::Matricula),
         doVizinho, TipoDeDocumento::MatriculaFinal, "Matrícula (trecho final) 12.345"},
        {"matrícula do vizinho de páginas demais para um trecho", true,
         documento("/d/DSC0045.pdf", TipoDeDocumento::Matricula), doVizinho, TipoDeDocumento::Matricula,
         "Matrícula 12.345", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> donos = donosConhecidos();
        donos[0].matricula = QStringLiteral("23.456");
        montarVagas(donos[0]);
        DocTriagem doc = c.doc;
        doc.paginas = c.paginas;
        if (!c.leitura.isEmpty()) {
            doc.situacao = SituacaoDoDoc::Lida;
            doc.leitura = leituraDoDocumento(c.leitura);
        }
        const QJsonArray trechos{
            QJsonObject{{"indice", 1}, {"nome", "Sebastião Pereira de Almeida"}, {"imovelNumero", "12.345"}}};
        Distribuicao d{{doc}, c.proprietarios ? donos : cartoesDosConfrontantes(trechos)};
        d.proprietarios = c.proprietarios;
        d.daOutraJanela = outraJanelaDosCartoes(c.proprietarios ? cartoesDosConfrontantes(trechos) : donos);
        d.distribuir();
        EXPECT_EQ(d.docs[0].tipo, c.listado);
        EXPECT_EQ(identificacaoDoDocumento(d.docs[0]), QString::fromUtf8(c.identificado));
    }
}

TEST(DistribuirDocumentos, listaVaziaNaoMexeNasCaixas)
{
    Distribuicao d{{}, donosConhecidos()};
    d.cartoes[0].vagas[1].arquivos = {"/solto/na/caixa.jpg"};
    d.distribuir();
    EXPECT_EQ(vagaDe(d.cartoes, "prop:0:id").arquivos, QStringList{"/solto/na/caixa.jpg"});
}

// A slot read with A, its document listed and placed there.
Distribuicao caixaLidaCom(const char* lido)
{
    Distribuicao d{{}, donosConhecidos()};
    DocTriagem a = documento(lido, TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true);
    a.situacao = SituacaoDoDoc::Lida;
    d.docs.push_back(a);
    Vaga& v = *vagaPorChave(d.cartoes, "prop:1:id");
    v.arquivos = {QString::fromUtf8(lido)};
    registrarLeitura(v, impressaoPeloTexto(v.arquivos), {});
    return d;
}

TEST(DistribuirDocumentos, documentoNovoNumaCaixaLidaTrocaOsArquivosEAoSairDevolve)
{
    Distribuicao d = caixaLidaCom("/d/a.jpg");
    d.docs.push_back(documento("/d/b.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), true));
    d.distribuir();
    EXPECT_EQ(vagaDe(d.cartoes, "prop:1:id").arquivos, QStringList{"/d/b.jpg"});
    EXPECT_TRUE(vagaDe(d.cartoes, "prop:1:id").lida);

    // Moving it away leaves the slot with what is still placed on it, never
    // the moved file: the next run would read it into this holder.
    d.docs[1].destino = Destino();
    d.distribuir();
    EXPECT_EQ(vagaDe(d.cartoes, "prop:1:id").arquivos, QStringList{"/d/a.jpg"});
    EXPECT_EQ(vagaDe(d.cartoes, "prop:1:id").impressao, "H(/d/a.jpg)");
}

TEST(ColocarNaVaga, osArquivosSoltosEntramAMaoEOsAntigosFicamSemCaixa)
{
    Distribuicao d = caixaLidaCom("/d/a.jpg");
    d.docs.push_back(documento("/d/c.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id")));
    DocTriagem jaListado = documento("/d/b.pdf", TipoDeDocumento::Casamento, Destino::vaga("prop:0:cas"));
    jaListado.situacao = SituacaoDoDoc::Lida;
    jaListado.leitura = leituraDoDocumento({{"tipo", "casamento"}});
    d.docs.push_back(jaListado);

    const Vaga vaga = vagaDe(d.cartoes, "prop:1:id");
    colocarNaVaga(d.docs, vaga, {"/d/b.pdf", "/d/novo.pdf"}, [](const QString&) { return 2; });
    ASSERT_EQ(d.docs.size(), 4u);
    // The one entry of a listed file moves and forgets its reading; a new file gets an entry.
    EXPECT_EQ(d.docs[2].tipo, TipoDeDocumento::Identidade);
    EXPECT_EQ(d.docs[2].destino, Destino::vaga("prop:1:id"));
    EXPECT_TRUE(d.docs[2].manual);
    EXPECT_EQ(d.docs[2].situacao, SituacaoDoDoc::Nova);
    EXPECT_TRUE(d.docs[2].leitura.vazia());
    EXPECT_EQ(d.docs[3].arquivo, "/d/novo.pdf");
    EXPECT_EQ(d.docs[3].paginas, 2);
    EXPECT_EQ(d.docs[3].destino, Destino::vaga("prop:1:id"));
    // The document the drop replaced stays listed without slot, and stays so.
    EXPECT_EQ(d.docs[0].destino, Destino());
    EXPECT_TRUE(d.docs[0].manual);
    EXPECT_EQ(d.docs[1].destino, Destino::vaga("prop:0:id"));
    d.distribuir();
    EXPECT_EQ(d.docs[0].destino, Destino());
}

TEST(RecusaDaVaga, paginasETrocas)
{
    const CoresDoAssistente cores{"#n", "#a", "#e", "#o"};
    Vaga final_;
    final_.tipo = TipoVaga::MatriculaFinal;
    Vaga rg;
    rg.tipo = TipoVaga::Identidade;
    Vaga lida = rg;
    lida.lida = true;
    lida.impressao = "h1";
    Vaga trocada = lida;
    trocada.trocas = 1;
    Vaga cadastro = trocada;
    preencherDoCadastro(cadastro);
    Vaga semNada = lida; // its reading brought nothing
    semNada.nadaLido = true;
    Vaga paga = lida; // its reading is kept: the drop asks whether to read it again
    paga.impressao = "h3";
    const LeiturasPagas pagas{{"h3", leituraDoDocumento(QJsonObject{{"campos", QJsonObject{{"rg", "4.321"}}}}, 8)}};
    const struct
    {
        const char* caso;
        Vaga vaga;
        QStringList arquivos;
        QList<int> paginas;
        const char* impressao;
        const char* recusa;
    } casos[] = {
        {"três páginas numa identidade",
         rg,
         {"/x/rg <1>.pdf"},
         {3},
         "h",
         "<span style='color:#a'>rg &lt;1&gt;.pdf tem 3 páginas — aqui vão até 2. Separe as páginas do "
         "documento.</span>"},
        {"quatro no trecho final",
         final_,
         {"/x/t.pdf"},
         {4},
         "h",
         "<span style='color:#a'>t.pdf tem 4 páginas — aqui vão até 3. Separe só as últimas páginas (o registro "
         "atual dos donos).</span>"},
        {"o segundo é longo demais",
         rg,
         {"/x/a.jpg", "/x/b.pdf"},
         {1, 9},
         "h",
         "<span style='color:#a'>b.pdf tem 9 páginas — aqui vão até 2. Separe as páginas do documento.</span>"},
        {"contagem que falhou passa", rg, {"/x/a.pdf"}, {0}, "h", ""},
        {"caixa vazia", rg, {"/x/a.jpg"}, {1}, "h", ""},
        {"os mesmos arquivos",
         lida,
         {"/x/a.jpg"},
         {1},
         "h1",
         "Esse arquivo já foi lido nesta caixa (não gasta de novo)."},
        {"outros arquivos, troca livre", lida, {"/x/a.jpg"}, {1}, "h2", ""},
        {"troca usada",
         trocada,
         {"/x/a.jpg"},
         {1},
         "h2",
         "<span style='color:#a'>Esta caixa já teve a sua troca. Fale com a Tarquim se precisar de outra.</span>"},
        {"do cadastro", cadastro, {"/x/a.jpg"}, {1}, "h2", ""},
        {"os mesmos arquivos, lidos sem nada", semNada, {"/x/a.jpg"}, {1}, "h1", ""},
        {"os mesmos arquivos, com a leitura paga", paga, {"/x/a.jpg"}, {1}, "h3", ""},
        {"páginas antes da troca",
         trocada,
         {"/x/a.pdf"},
         {3},
         "h2",
         "<span style='color:#a'>a.pdf tem 3 páginas — aqui vão até 2. Separe as páginas do documento.</span>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(recusaDaVaga(c.vaga, c.arquivos, c.paginas, c.impressao, pagas, cores), QString::fromUtf8(c.recusa));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
