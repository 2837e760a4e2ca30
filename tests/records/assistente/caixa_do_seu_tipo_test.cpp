// A box takes only a document of its own kind, of its own person and of its
// own property: the one rule every path asks (a reading arrived, a reading
// paid for before, the placing), and what a reading that is not the box's
// leaves behind: the box never green, the card untouched, the document of
// the kind read and free to go to its own box.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// José Antônio, married to Maria Aparecida, and Ana, on deed 23.456.
std::vector<Cartao> donos()
{
    Cartao c = cartaoDosProprietarios(QJsonArray{
        QJsonObject{{"titular", QJsonObject{{"nome", "José Antônio Ribeiro"}}},
                    {"estadoCivil", "casado"},
                    {"conjuge", QJsonObject{{"nome", "Maria Aparecida Ribeiro"}}}},
        QJsonObject{{"titular", QJsonObject{{"nome", "Ana Beatriz Ribeiro Costa"}}}},
    });
    c.matricula = QStringLiteral("23.456");
    montarVagas(c);
    return {c};
}

const LeituraDoDocumento kRg = leituraDoDocumento(
    {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "José Antônio Ribeiro"}, {"cpf", "418.237.650-17"}}}});
const LeituraDoDocumento kCnhDaAna = leituraDoDocumento(
    {{"tipo", "cnh"}, {"campos", QJsonObject{{"nome", "Ana Beatriz Ribeiro Costa"}, {"cpf", "639.402.715-43"}}}});
const LeituraDoDocumento kCertidao = leituraDoDocumento(
    {{"tipo", "casamento"},
     {"campos", QJsonObject{{"nome", "José Antônio Ribeiro"},
                            {"conjugeNome", "Maria Aparecida Ribeiro"},
                            {"dataCasamento", "1986-06-21"},
                            {"conjuges", QJsonArray{QJsonObject{{"nome", "José Antônio Ribeiro"}},
                                                    QJsonObject{{"nome", "Maria Aparecida Ribeiro"}}}}}},
     {"data", "2024-05-06"}});
// What the service answers when it read nothing in a file: alerts only.
const LeituraDoDocumento kSoAlerta = leituraDoDocumento(
    {{"campos", QJsonObject()}, {"duvidosos", QJsonArray()}, {"alertas", QJsonArray{"Imagem ilegível"}}});
const LeituraDoDocumento kMatricula =
    leituraDoDocumento({{"tipo", "matricula"},
                        {"campos", QJsonObject{{"matricula", "23.456"}}},
                        {"titulares", QJsonArray{QJsonObject{{"nome", "José Antônio Ribeiro"}}}},
                        {"data", "2010-05-20"}});

// The card's read values, every holder's, as one text.
QString lidosDoCartao(const Cartao& c)
{
    QStringList todos;
    for (const Titular& t : c.titulares)
        for (auto it = t.lidos.cbegin(); it != t.lidos.cend(); ++it)
            todos << it.key() + '=' + it.value();
    return todos.join('|') + '|' + c.dataCertidao;
}

} // namespace

// {an identity document, a marriage certificate, a deed} read on each kind
// of box of its own person or property: only the box of its kind takes it;
// any other stays red with what the document is and takes nothing in.
TEST(CaixaDoSeuTipo, soACaixaDoTipoLidoTomaALeitura)
{
    const struct
    {
        const char* caso;
        const LeituraDoDocumento& leitura;
        const char* caixa;
        const char* outro; // textoDeOutro; empty when the box takes it
    } casos[] = {
        {"RG na caixa de identidade", kRg, "prop:0:id", ""},
        {"RG na caixa da certidão", kRg, "prop:0:cas", "É um RG, não uma certidão de casamento"},
        {"RG na caixa da matrícula", kRg, "prop:mat", "É um RG, não uma matrícula"},
        {"CNH na caixa da matrícula", kCnhDaAna, "prop:mat", "É uma CNH, não uma matrícula"},
        {"certidão na caixa de identidade", kCertidao, "prop:0:id",
         "É uma certidão de casamento, não um RG, CPF ou CNH"},
        {"certidão na caixa da cônjuge", kCertidao, "prop:0:conj",
         "É uma certidão de casamento, não um RG, CPF ou CNH"},
        {"certidão na sua caixa", kCertidao, "prop:0:cas", ""},
        {"certidão na caixa da matrícula", kCertidao, "prop:mat", "É uma certidão de casamento, não uma matrícula"},
        {"matrícula na sua caixa", kMatricula, "prop:mat", ""},
        {"matrícula na caixa de identidade", kMatricula, "prop:0:id", "É uma matrícula, não um RG, CPF ou CNH"},
        {"matrícula na caixa da certidão", kMatricula, "prop:0:cas", "É uma matrícula, não uma certidão de casamento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes = donos();
        Vaga* vaga = vagaPorChave(cartoes, c.caixa);
        ASSERT_NE(vaga, nullptr);
        const QString antes = lidosDoCartao(cartoes[0]);
        const LeituraDoDocumento& leitura = c.leitura;
        const bool cabe = QString::fromUtf8(c.outro).isEmpty();
        EXPECT_EQ(leituraCabeNaVaga(cartoes[0], *vaga, leitura), cabe);
        registrarLeitura(*vaga, "H(x)", {});
        EXPECT_EQ(aplicarLeituraNaVaga(cartoes[0], *vaga, leitura), cabe);
        EXPECT_EQ(textoDeOutro(cartoes[0], *vaga), QString::fromUtf8(c.outro));
        EXPECT_EQ(aparenciaDaVaga(*vaga) == AparenciaDaCaixa::Lida, cabe);
        if (!cabe) {
            EXPECT_EQ(lidosDoCartao(cartoes[0]), antes);
        }
        // What the box remembers of it comes back from the drawing.
        EXPECT_EQ(Vaga::deJson(vaga->paraJson()).deOutro(), !cabe);
    }
}

// The reading of a document put by hand on a box of another kind: paid
// for, the document read as what it is, the box's exchange untouched, no
// reading for the record cards; the placing then sends it to its own box,
// which takes the reading without a request, and the box it left is empty.
TEST(CaixaDoSeuTipo, documentoDeOutroTipoVaiParaASuaCaixa)
{
    std::vector<Cartao> cartoes = donos();
    std::vector<DocTriagem> docs{
        documento("/d/certidao.pdf", TipoDeDocumento::Casamento, Destino::vaga("prop:0:cas"), true)};
    Vaga* cas = vagaPorChave(cartoes, "prop:0:cas");
    cas->arquivos = {"/d/certidao.pdf"};
    const std::optional<DocLido> lido = aplicarLeituraDaVaga(cartoes[0], *cas, docs, {"/d/certidao.pdf"},
                                                             "H(/d/certidao.pdf)", kRg, impressaoPeloTexto);
    EXPECT_FALSE(lido.has_value());
    EXPECT_EQ(docs[0].situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(docs[0].tipo, TipoDeDocumento::Identidade);
    EXPECT_EQ(vagaPorChave(cartoes, "prop:0:cas")->trocas, 0);

    std::vector<DocLido> leituras;
    distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
    EXPECT_EQ(docs[0].destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(aparenciaDaVaga(*vagaPorChave(cartoes, "prop:0:id")), AparenciaDaCaixa::Lida);
    EXPECT_EQ(aparenciaDaVaga(*vagaPorChave(cartoes, "prop:0:cas")), AparenciaDaCaixa::Vazia);
    ASSERT_EQ(leituras.size(), 1u);
    EXPECT_EQ(leituras[0].tipo, "rg");
    EXPECT_EQ(leituras[0].tipoVaga, TipoVaga::Identidade);
}

// A box read with its own document, then given a file of someone else or
// of another kind: the box keeps its document, its reading and its one
// exchange; the file read leaves it, read as what it is.
TEST(CaixaDoSeuTipo, caixaLidaGuardaOSeuDocumento)
{
    const struct
    {
        const char* caso;
        const LeituraDoDocumento& leitura;
        const char* tipoDoOutro;
    } casos[] = {
        {"de outra pessoa", kCnhDaAna, "identidade"},
        {"de outro tipo", kCertidao, "casamento"},
        {"em que nada foi lido", kSoAlerta, "identidade"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes = donos();
        std::vector<DocTriagem> docs{
            documento("/d/rg jose.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
        aplicarLeituraDaVaga(cartoes[0], *vagaPorChave(cartoes, "prop:0:id"), docs, {"/d/rg jose.png"},
                             "H(/d/rg jose.png)", kRg, impressaoPeloTexto);
        // The other file dropped on the box, as a drop does it.
        Vaga* id = vagaPorChave(cartoes, "prop:0:id");
        colocarNaVaga(docs, *id, {"/d/outro.png"}, [](const QString&) { return 0; });
        id->arquivos = {"/d/outro.png"};
        aplicarLeituraDaVaga(cartoes[0], *id, docs, {"/d/outro.png"}, "H(/d/outro.png)", c.leitura, impressaoPeloTexto);
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);

        const Vaga* caixa = vagaPorChave(cartoes, "prop:0:id");
        EXPECT_EQ(aparenciaDaVaga(*caixa), AparenciaDaCaixa::Lida);
        EXPECT_EQ(caixa->trocas, 0);
        EXPECT_EQ(caixa->impressao, "H(/d/rg jose.png)");
        EXPECT_EQ(caixa->arquivos, QStringList{"/d/rg jose.png"});
        EXPECT_EQ(docs[0].destino, Destino::vaga("prop:0:id"));
        ASSERT_EQ(docs.size(), 2u);
        EXPECT_NE(docs[1].destino, Destino::vaga("prop:0:id"));
        EXPECT_EQ(chaveDoTipo(docs[1].tipo), c.tipoDoOutro);
        EXPECT_EQ(docs[1].situacao, SituacaoDoDoc::Lida);
        EXPECT_EQ(cartoes[0].titulares[0].lidos.value("cpf"), "418.237.650-17");
    }
}

// What a reply brings, as the one reader of it says: nothing when it has no
// kind, no field, no person, no deed number and no date.
TEST(LeituraSemNada, soAlertasOuNadaNaoTrazemNada)
{
    const struct
    {
        const char* caso;
        QJsonObject resposta;
        bool nada;
    } casos[] = {
        {"só alertas", kSoAlerta.json, true},
        {"vazia", {}, true},
        {"tipo em branco, campos em branco", {{"tipo", " "}, {"campos", QJsonObject{{"nome", " "}}}}, true},
        {"um tipo", {{"tipo", "rg"}}, false},
        {"um campo", {{"campos", QJsonObject{{"cpf", "418.237.650-17"}}}}, false},
        {"um titular", {{"titulares", QJsonArray{QJsonObject{{"nome", "Ana"}}}}}, false},
        {"um número de matrícula", {{"matricula", "23.456"}}, false},
        {"uma data", {{"data", "2024-05-06"}}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(leituraDoDocumento(c.resposta).nadaLido(), c.nada) << c.caso;
}

// A reading that brought nothing, on each kind of box: paid for and kept so,
// yet the box is not green, not counted among the boxes read, gives the
// record cards nothing and says that nothing was read in its file; the
// same file is not read again, and another file takes its place without
// spending the box's one exchange.
TEST(LeituraSemNada, caixaNaoFicaVerdeEOutroArquivoNaoGastaATroca)
{
    const struct
    {
        const char* caixa;
        const char* arquivo;
        const LeituraDoDocumento& propria;
    } casos[] = {
        {"prop:mat", "/d/matricula.pdf", kMatricula},
        {"prop:0:id", "/d/rg.png", kRg},
        {"prop:0:cas", "/d/certidao.pdf", kCertidao},
    };
    const CoresDoAssistente cores{"#nota", "#alerta", "#erro", "#ok"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        std::vector<Cartao> cartoes = donos();
        const TipoDeDocumento tipo = tipoDaVaga(*vagaPorChave(cartoes, c.caixa));
        std::vector<DocTriagem> docs{documento(c.arquivo, tipo, Destino::vaga(c.caixa), true)};
        Vaga* vaga = vagaPorChave(cartoes, c.caixa);
        vaga->arquivos = {c.arquivo};
        const QString h = impressaoPeloTexto({c.arquivo});
        EXPECT_FALSE(
            aplicarLeituraDaVaga(cartoes[0], *vaga, docs, {c.arquivo}, h, kSoAlerta, impressaoPeloTexto).has_value());
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
        EXPECT_TRUE(leituras.empty());
        vaga = vagaPorChave(cartoes, c.caixa);
        EXPECT_NE(aparenciaDaVaga(*vaga), AparenciaDaCaixa::Lida);
        EXPECT_EQ(vagasLidas(cartoes), 0);
        EXPECT_EQ(estadoDoCartao(cartoes[0]), "falta");
        EXPECT_TRUE(textoDaVaga(cartoes[0], *vaga, cores, {})
                        .contains(QStringLiteral("A IA não leu nada em %1").arg(QFileInfo(c.arquivo).fileName())));
        EXPECT_EQ(docs[0].destino, Destino::vaga(c.caixa));
        EXPECT_TRUE(Vaga::deJson(vaga->paraJson()).nadaLido);
        EXPECT_EQ(podeLer(*vaga, h), LeituraDaVaga::ArquivosJaLidos);

        // The box's own document in its place: green, counted, its exchange whole.
        const QString outro = QStringLiteral("/d/outro-") + QFileInfo(c.arquivo).fileName();
        colocarNaVaga(docs, *vaga, {outro}, [](const QString&) { return 1; });
        vaga->arquivos = {outro};
        EXPECT_EQ(podeLer(*vaga, impressaoPeloTexto({outro})), LeituraDaVaga::Permitida);
        EXPECT_TRUE(aplicarLeituraDaVaga(cartoes[0], *vaga, docs, {outro}, impressaoPeloTexto({outro}), c.propria,
                                         impressaoPeloTexto)
                        .has_value());
        vaga = vagaPorChave(cartoes, c.caixa);
        EXPECT_EQ(aparenciaDaVaga(*vaga), AparenciaDaCaixa::Lida);
        EXPECT_EQ(vaga->trocas, 0);
        EXPECT_EQ(vagasLidas(cartoes), 1);
    }
}

// A file in which nothing was read on a box that had read nothing yet, as
// the run leaves it: read, on its box, which is red.
struct NadaLidoNaCaixa
{
    std::vector<Cartao> cartoes = donos();
    std::vector<DocTriagem> docs{
        documento("/d/scan.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
    std::vector<DocLido> leituras;

    NadaLidoNaCaixa()
    {
        vagaPorChave(cartoes, "prop:0:id")->arquivos = {"/d/scan.png"};
        aplicarLeituraDaVaga(cartoes[0], *vagaPorChave(cartoes, "prop:0:id"), docs, {"/d/scan.png"}, "H(/d/scan.png)",
                             kSoAlerta, impressaoPeloTexto);
        distribuir();
    }
    void distribuir() { distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto); }
    // The engineer drops another file on the box, as a drop does it.
    void outroArquivoNaCaixa()
    {
        Vaga* id = vagaPorChave(cartoes, "prop:0:id");
        colocarNaVaga(docs, *id, {"/d/rg jose.png"}, [](const QString&) { return 0; });
        id->arquivos = {"/d/rg jose.png"};
        distribuir();
    }
    // The box read with its own document, then the file dropped on it and
    // read: the box keeps its document and the file leaves it.
    void lidoNaCaixaJaLida()
    {
        cartoes = donos();
        docs = {documento("/d/rg jose.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
        Vaga* id = vagaPorChave(cartoes, "prop:0:id");
        id->arquivos = {"/d/rg jose.png"};
        aplicarLeituraDaVaga(cartoes[0], *id, docs, {"/d/rg jose.png"}, "H(/d/rg jose.png)", kRg, impressaoPeloTexto);
        id = vagaPorChave(cartoes, "prop:0:id");
        colocarNaVaga(docs, *id, {"/d/scan.png"}, [](const QString&) { return 0; });
        id->arquivos = {"/d/scan.png"};
        aplicarLeituraDaVaga(cartoes[0], *id, docs, {"/d/scan.png"}, "H(/d/scan.png)", kSoAlerta, impressaoPeloTexto);
        distribuir();
    }
    const DocTriagem& scan() const { return docs[size_t(indiceDoDocumento(docs, "/d/scan.png"))]; }
    // The boxes whose reading brought nothing.
    QStringList caixasSemNada() const
    {
        QStringList chaves;
        for (const Vaga& v : cartoes[0].vagas)
            if (v.nadaLido)
                chaves << v.chave;
        return chaves;
    }
};

// Nothing read says nothing of what a document is: the file keeps the kind
// and the place the engineer gave it, on a box read for the first time and
// when it was the file to identify.
TEST(LeituraSemNada, guardaOTipoEOLugarQueOEngenheiroDeu)
{
    NadaLidoNaCaixa n;
    EXPECT_EQ(n.scan().tipo, TipoDeDocumento::Identidade);
    EXPECT_EQ(n.scan().destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(n.caixasSemNada(), QStringList{"prop:0:id"});

    DocTriagem deixado = documento("/d/foto.png", TipoDeDocumento::Auto, Marca::Fora, true);
    aplicarIdentificacao(deixado, kSoAlerta, 1, true);
    EXPECT_EQ(deixado.situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(deixado.destino, Destino(Marca::Fora));
    EXPECT_TRUE(deixado.manual);
}

// A file in which nothing was read, once off its box (another file dropped
// there, or the box read with its own document), is not placed again by
// its empty reading: it waits without a box, and no other box is made red
// by it.
TEST(LeituraSemNada, naoEhColocadoDeNovoPelaLeituraVazia)
{
    const struct
    {
        const char* caso;
        std::function<void(NadaLidoNaCaixa&)> tirar;
    } casos[] = {
        {"outro arquivo na sua caixa", [](NadaLidoNaCaixa& n) { n.outroArquivoNaCaixa(); }},
        {"lido na caixa já lida", [](NadaLidoNaCaixa& n) { n.lidoNaCaixaJaLida(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        NadaLidoNaCaixa n;
        c.tirar(n);
        n.distribuir();
        EXPECT_EQ(n.scan().situacao, SituacaoDoDoc::Lida);
        EXPECT_TRUE(n.scan().destino.vazio());
        EXPECT_EQ(n.scan().tipo, TipoDeDocumento::Identidade);
        EXPECT_TRUE(n.caixasSemNada().isEmpty());
        EXPECT_TRUE(n.leituras.empty());
    }
}

// A reading that brought nothing is no paid reading (the keeper of paid
// requests keeps none): one an earlier version kept in the drawing's block
// reads as none; the file listed anew (in the other window, or after it was
// taken out) is read again.
TEST(LeituraSemNada, naoFicaComoLeituraPaga)
{
    PastaDeDocumentos pasta;
    const QString scan = pasta.png("scan.png");
    const QJsonObject deAntes{{"leiturasPagas", QJsonObject{{impressaoDosArquivos({scan}), kSoAlerta.json}}}};
    EXPECT_TRUE(leiturasPagas(deAntes).isEmpty());
    std::vector<DocTriagem> docs{documento(scan, TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"))};
    EXPECT_EQ(usarLeiturasPagas(docs, leiturasPagas(deAntes), impressaoDosArquivos, true), 0);
    EXPECT_EQ(docs[0].situacao, SituacaoDoDoc::Nova);
}

// The list says "a IA não leu nada" of such a file wherever it is: on its
// red box, off it, and when it was the file to identify; never "lido · sem
// caixa", as if something read were waiting for a box.
TEST(LeituraSemNada, listaMantemAIaNaoLeuNada)
{
    const struct
    {
        const char* caso;
        std::function<void(NadaLidoNaCaixa&)> depois;
    } casos[] = {
        {"na sua caixa", [](NadaLidoNaCaixa&) {}},
        {"outro arquivo na sua caixa", [](NadaLidoNaCaixa& n) { n.outroArquivoNaCaixa(); }},
        {"lido na caixa já lida", [](NadaLidoNaCaixa& n) { n.lidoNaCaixaJaLida(); }},
        {"identificado",
         [](NadaLidoNaCaixa& n) {
             n.docs = {documento("/d/scan.png", TipoDeDocumento::Auto)};
             aplicarIdentificacao(n.docs[0], kSoAlerta, 1, true);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        NadaLidoNaCaixa n;
        c.depois(n);
        const SituacaoNaLista s = situacaoDoDocumento(n.scan(), n.cartoes, true, impressaoPeloTexto, {});
        EXPECT_EQ(s, (SituacaoNaLista{NivelDaSituacao::Erro, QStringLiteral("a IA não leu nada")}));
    }
}

// "Leituras: N de M" counts the boxes green with their own document (or
// filled from the registry), not one whose reading was another's.
TEST(CaixasContadas, soAsVerdesComOSeuDocumento)
{
    const struct
    {
        const char* caso;
        std::vector<std::pair<const char*, const LeituraDoDocumento*>> leituras;
        int lidas;
    } casos[] = {
        {"RG do José na sua caixa e uma cópia na da certidão", {{"prop:0:id", &kRg}, {"prop:0:cas", &kRg}}, 1},
        {"RG de outra pessoa só", {{"prop:1:id", &kRg}}, 0},
        {"nada lido", {{"prop:0:id", &kSoAlerta}}, 0},
        {"matrícula e RG, cada um na sua", {{"prop:mat", &kMatricula}, {"prop:0:id", &kRg}}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes = donos();
        for (const auto& [chave, leitura] : c.leituras) {
            Vaga* v = vagaPorChave(cartoes, chave);
            ASSERT_NE(v, nullptr);
            registrarLeitura(*v, QStringLiteral("H(%1)").arg(chave), {});
            aplicarLeituraNaVaga(cartoes[0], *v, *leitura);
        }
        EXPECT_EQ(vagasLidas(cartoes), c.lidas);
        int verdes = 0;
        for (const Vaga& v : cartoes[0].vagas)
            verdes += aparenciaDaVaga(v) == AparenciaDaCaixa::Lida ? 1 : 0;
        EXPECT_EQ(verdes, c.lidas);
    }
    std::vector<Cartao> cartoes = donos();
    preencherDoCadastro(*vagaPorChave(cartoes, "prop:0:id"));
    EXPECT_EQ(vagasLidas(cartoes), 1);
}

// A box filled from the registry, another person's document dropped on it:
// it holds no document of its own, so the reading is the box's, which says
// whose it was (red, nothing in the card, no reading for the record cards);
// the document stays on it and no exchange is spent.
TEST(CaixaDoSeuTipo, caixaDoCadastroComDocumentoDeOutraPessoaDizDeQuemEra)
{
    std::vector<Cartao> cartoes = donos();
    Vaga* id = vagaPorChave(cartoes, "prop:0:id");
    preencherDoCadastro(*id);
    std::vector<DocTriagem> docs;
    colocarNaVaga(docs, *id, {"/d/cnh.png"}, [](const QString&) { return 1; });
    id->arquivos = {"/d/cnh.png"};
    EXPECT_FALSE(
        aplicarLeituraDaVaga(cartoes[0], *id, docs, {"/d/cnh.png"}, "H(/d/cnh.png)", kCnhDaAna, impressaoPeloTexto)
            .has_value());
    const Vaga* caixa = vagaPorChave(cartoes, "prop:0:id");
    EXPECT_EQ(textoDeOutro(cartoes[0], *caixa),
              "O documento lido é de Ana Beatriz Ribeiro Costa, não de José Antônio Ribeiro");
    EXPECT_NE(aparenciaDaVaga(*caixa), AparenciaDaCaixa::Lida);
    EXPECT_FALSE(caixa->doCadastro);
    EXPECT_EQ(caixa->impressao, "H(/d/cnh.png)");
    EXPECT_EQ(caixa->trocas, 0);
    EXPECT_EQ(docs[0].destino, Destino::vaga("prop:0:id"));
    EXPECT_EQ(docs[0].situacao, SituacaoDoDoc::Lida);
}

// Each rule that keeps a box and its documents in step, alone.
TEST(CaixaDoSeuTipo, caixaEDocumentosAndamJuntos)
{
    // A box's reading marks read only the documents whose files were sent.
    {
        std::vector<Cartao> cartoes = donos();
        std::vector<DocTriagem> docs{
            documento("/d/frente.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true),
            documento("/d/verso.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
        aplicarLeituraDaVaga(cartoes[0], *vagaPorChave(cartoes, "prop:0:id"), docs, {"/d/frente.png"},
                             "H(/d/frente.png)", kRg, impressaoPeloTexto);
        EXPECT_EQ(docs[0].situacao, SituacaoDoDoc::Lida);
        EXPECT_EQ(docs[1].situacao, SituacaoDoDoc::Nova);
        EXPECT_TRUE(docs[1].leitura.vazia());
    }
    // "×" takes the file, its box's reading and the record cards' reading of it.
    {
        std::vector<Cartao> cartoes = donos();
        std::vector<DocTriagem> docs{
            documento("/d/rg.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
        vagaPorChave(cartoes, "prop:0:id")->arquivos = {"/d/rg.png"};
        std::vector<DocLido> leituras{*aplicarLeituraDaVaga(cartoes[0], *vagaPorChave(cartoes, "prop:0:id"), docs,
                                                            {"/d/rg.png"}, "H(/d/rg.png)", kRg, impressaoPeloTexto)};
        tirarDocumento(docs, cartoes, leituras, "/d/rg.png");
        EXPECT_TRUE(docs.empty());
        EXPECT_TRUE(leituras.empty());
        EXPECT_FALSE(vagaPorChave(cartoes, "prop:0:id")->lida);
        EXPECT_TRUE(vagaPorChave(cartoes, "prop:0:id")->arquivos.isEmpty());
    }
    // A box read with another's document forgets that reading once the file leaves it.
    {
        std::vector<Cartao> cartoes = donos();
        std::vector<DocTriagem> docs{
            documento("/d/x.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:cas"), true)};
        Vaga* cas = vagaPorChave(cartoes, "prop:0:cas");
        cas->arquivos = {"/d/x.png"};
        aplicarLeituraDaVaga(cartoes[0], *cas, docs, {"/d/x.png"}, "H(/d/x.png)", kRg, impressaoPeloTexto);
        docs[0].destino = Destino();
        docs[0].manual = true;
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
        const Vaga* depois = vagaPorChave(cartoes, "prop:0:cas");
        EXPECT_FALSE(depois->lida);
        EXPECT_FALSE(depois->deOutro());
        EXPECT_TRUE(depois->arquivos.isEmpty());
    }
    // A read box whose documents change holds exactly the files placed on it:
    // a file taken off it by hand leaves it, a file put on it is the one to read.
    {
        std::vector<Cartao> cartoes = donos();
        std::vector<DocTriagem> docs{
            documento("/d/a.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true),
            documento("/d/b.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true)};
        Vaga* id = vagaPorChave(cartoes, "prop:0:id");
        id->arquivos = {"/d/a.png", "/d/b.png"};
        aplicarLeituraDaVaga(cartoes[0], *id, docs, {"/d/a.png", "/d/b.png"}, "H(/d/a.png,/d/b.png)", kRg,
                             impressaoPeloTexto);
        docs[1].destino = Destino();
        std::vector<DocLido> leituras;
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
        EXPECT_EQ(vagaPorChave(cartoes, "prop:0:id")->arquivos, QStringList{"/d/a.png"});

        docs.push_back(documento("/d/novo.png", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), true));
        distribuirDocumentos(docs, cartoes, true, OutraJanela{}, leituras, impressaoPeloTexto);
        EXPECT_EQ(vagaPorChave(cartoes, "prop:0:id")->arquivos, QStringList{"/d/novo.png"});
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
