#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "ApoioEsperar.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisEstado.h"
#include "service/IaProtocolo.h"
#include "service/PedidosPagos.h"

// What a paid request is by its content, and the answers a drawing keeps.
namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class PedidosPagosTeste : public ::testing::Test
{
protected:
    // The file written, and received as its door would have read it.
    ArquivoRecebido arquivo(const QString& nome, const QByteArray& bytes)
    {
        ArquivoRecebido recebido;
        recebido.caminho = pasta.filePath(nome);
        QDir().mkpath(QFileInfo(recebido.caminho).path());
        QFile f(recebido.caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        const ConteudoDoArquivo conteudo = conteudoDosBytes(bytes);
        recebido.impressao = conteudo.impressao;
        recebido.resumo = conteudo.resumo;
        return recebido;
    }

    static Resposta respondida(const QJsonObject& resultado, int gasto)
    {
        Resposta r;
        r.ok = true;
        r.resultado = resultado;
        r.gasto = gasto;
        return r;
    }

    QTemporaryDir pasta;
};

// The same action, data and bytes are the same request under any file name
// or folder; any of the three changed is another.
TEST_F(PedidosPagosTeste, oPedidoEDoSeuConteudo)
{
    const QByteArray pdf = "%PDF-1.4\nmatrícula\n%%EOF\n";
    const ArquivoRecebido a = arquivo("a/matricula.pdf", pdf);
    const ArquivoRecebido b = arquivo("b/scan001.pdf", pdf);
    const ArquivoRecebido c = arquivo("c/matricula.pdf", pdf + "\n");
    const QJsonObject texto{{"texto", "Erro 7"}};
    const QString base = impressaoDoPedido(Acao::LancesMatricula, texto, {a});
    EXPECT_EQ(base.size(), 64);
    EXPECT_EQ(impressaoDoPedido(Acao::LancesMatricula, texto, {b}), base);
    const struct
    {
        const char* caso;
        QString impressao;
    } outros[] = {
        {"outra ação", impressaoDoPedido(Acao::ExplicarSigef, texto, {a})},
        {"outro texto", impressaoDoPedido(Acao::LancesMatricula, {{"texto", "Erro 8"}}, {a})},
        {"outros bytes", impressaoDoPedido(Acao::LancesMatricula, texto, {c})},
        {"sem o arquivo", impressaoDoPedido(Acao::LancesMatricula, texto, {})},
        {"o arquivo duas vezes", impressaoDoPedido(Acao::LancesMatricula, texto, {a, b})},
    };
    for (const auto& o : outros)
        EXPECT_NE(o.impressao, base) << o.caso;
}

// The answers kept in drawings and in the data folder are found under the
// key they were kept with: an action other than a document reading is its
// action, its whole data as sent and its files, each framed by its length,
// under a SHA-256.
TEST_F(PedidosPagosTeste, aChaveDasRespostasGuardadasNaoMuda)
{
    const auto emPartes = [](const QList<QByteArray>& partes) {
        QByteArray texto;
        for (const QByteArray& parte : partes)
            texto += QByteArray::number(parte.size()) + ':' + parte;
        return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex());
    };
    const ArquivoRecebido matricula = arquivo("matricula.pdf", "%PDF-1.4\nmatrícula\n%%EOF\n");
    const ArquivoRecebido croqui = arquivo("croqui.jpg", "\xFF\xD8\xFF\xE0 croqui");
    ArquivoRecebido recusado; // its door read nothing: it was gone
    recusado.caminho = pasta.filePath("sumiu.pdf");
    const QJsonObject texto{{"contexto", "SIGEF"}, {"texto", "Erro 7"}};
    const QByteArray json = R"({"contexto":"SIGEF","texto":"Erro 7"})";
    EXPECT_EQ(impressaoDoPedido(Acao::ExplicarSigef, texto, {}), emPartes({"explicar_sigef", json, ""}));
    // The files by what their doors read are the files as the path form
    // reads them, one or several, a file not read among them.
    const std::vector<QList<ArquivoRecebido>> listas{{matricula}, {matricula, croqui}, {croqui, recusado}};
    for (const QList<ArquivoRecebido>& lista : listas) {
        QStringList caminhos;
        for (const ArquivoRecebido& a : lista)
            caminhos << a.caminho;
        EXPECT_EQ(impressaoDoPedido(Acao::LancesMatricula, texto, lista),
                  emPartes({"lances_matricula", json, impressaoDosArquivos(caminhos).toLatin1()}))
            << caminhos.join(' ').toStdString();
    }
}

// A document reading is what it reads: the wizard's box and a record card's
// dialog asking one file as one kind are one request, whatever box, role,
// person, fields or spouse flag each sends; another kind or other bytes are
// another.
TEST_F(PedidosPagosTeste, aLeituraEDoTipoEDosArquivos)
{
    const QByteArray foto = "\xFF\xD8\xFF\xE0 rg de José";
    const ArquivoRecebido rg = arquivo("assistente/rg.jpg", foto);
    const ArquivoRecebido copia = arquivo("ficha/rg jose.jpg", foto);
    const ArquivoRecebido outro = arquivo("ficha/rg ana.jpg", foto + "!");
    const QJsonObject daCaixa{{"tipo", "identidade"},    {"vaga", "prop:0:id"},
                              {"papel", "proprietario"}, {"pessoa", "José Antônio Ribeiro"},
                              {"conjuge", false},        {"paginasMax", 2}};
    const QJsonObject daFicha{{"tipo", "identidade"},
                              {"tipoDocumento", "rg"},
                              {"vaga", "ficha:proprietario:JOSE ANTONIO RIBEIRO:identidade"},
                              {"papel", "proprietario"},
                              {"pessoa", "José Antônio Ribeiro"},
                              {"conjuge", true},
                              {"campos", QJsonArray{"nome", "rg"}}};
    const QString base = impressaoDoPedido(Acao::Ler, daCaixa, {rg});
    EXPECT_EQ(impressaoDoPedido(Acao::Ler, daFicha, {copia}), base);
    QJsonObject matricula = daFicha;
    matricula["tipo"] = "matricula";
    const struct
    {
        const char* caso;
        QString impressao;
    } outras[] = {
        {"outro tipo de leitura", impressaoDoPedido(Acao::Ler, matricula, {rg})},
        {"identificação", impressaoDoPedido(Acao::Ler, {{"tipo", "auto"}, {"paginasMax", 4}}, {rg})},
        {"outros bytes", impressaoDoPedido(Acao::Ler, daFicha, {outro})},
        {"frente e verso", impressaoDoPedido(Acao::Ler, daFicha, {rg, outro})},
    };
    for (const auto& o : outras)
        EXPECT_NE(o.impressao, base) << o.caso;
}

// An answer is kept with what it cost, beside what the block holds; an
// empty answer or fingerprint keeps nothing, and what is not an answer reads
// as none.
TEST_F(PedidosPagosTeste, oBlocoGuardaARespostaEOGasto)
{
    const QString h(64, 'a');
    const QJsonObject bloco{{"leiturasPagas", QJsonObject{{"x", 1}}}};
    const QJsonObject resultado{{"texto", "Explicação"}};
    const QJsonObject com = blocoComRespostaPaga(bloco, h, {resultado, 3});
    EXPECT_EQ(com.value("leiturasPagas"), bloco.value("leiturasPagas"));
    const RespostaPaga paga = respostaPagaDoBloco(com, h);
    EXPECT_EQ(paga.resultado, resultado);
    EXPECT_EQ(paga.gasto, 3);
    EXPECT_TRUE(respostaPagaDoBloco(com, QString(64, 'b')).vazia());

    EXPECT_EQ(blocoComRespostaPaga(bloco, h, {{}, 3}), bloco);
    EXPECT_EQ(blocoComRespostaPaga(bloco, QString(), {resultado, 3}), bloco);
    EXPECT_EQ(respostaPagaDoBloco(blocoComRespostaPaga(bloco, h, {resultado, -1}), h).gasto, -1);
    EXPECT_TRUE(respostaPagaDoBloco({{"respostasPagas", QJsonObject{{h, "texto"}}}}, h).vazia());
}

// The one rule of what is kept as paid, for every kind of answer: a
// successful reply whose result brought something; a failed reply is never
// kept, whatever result it carries.
TEST_F(PedidosPagosTeste, soFicaComoPagaARespostaQueTrouxeAlgo)
{
    using T = TipoDaResposta;
    const QJsonObject rg{{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "ANA SOUZA"}}}};
    const QJsonObject nota{{"exigencias", QJsonArray{QJsonObject{{"texto", "Apresentar o CCIR."}}}}};
    const QJsonObject lances{{"lances", QJsonArray{QJsonObject{{"rumo", "N 10°00' E"}, {"distancia", 12.5}}}}};
    const struct
    {
        const char* caso;
        T tipo;
        bool ok;
        QJsonObject resultado;
        bool guarda;
    } casos[] = {
        {"documento com um valor", T::LeituraDeDocumento, true, rg, true},
        {"documento só com o tipo", T::LeituraDeDocumento, true, {{"tipo", "rg"}}, false},
        {"documento só com um alerta", T::LeituraDeDocumento, true, {{"alertas", QJsonArray{"ilegível"}}}, false},
        {"documento que falhou", T::LeituraDeDocumento, false, rg, false},
        {"nota com uma exigência", T::LeituraDeNota, true, nota, true},
        {"nota sem exigência", T::LeituraDeNota, true, {{"uf", "GO"}, {"exigencias", QJsonArray()}}, false},
        {"nota que falhou", T::LeituraDeNota, false, nota, false},
        {"matrícula com um lance", T::LancesDaMatricula, true, lances, true},
        {"matrícula sem lance", T::LancesDaMatricula, true, {{"lances", QJsonArray()}}, false},
        {"matrícula que falhou", T::LancesDaMatricula, false, lances, false},
        {"texto", T::Texto, true, {{"texto", "Explicação"}}, true},
        {"texto em branco", T::Texto, true, {{"texto", "  "}}, false},
        {"texto que falhou", T::Texto, false, {{"texto", "Explicação"}}, false},
        {"sem resultado", T::Texto, true, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Resposta r = respondida(c.resultado, 5);
        r.ok = c.ok;
        EXPECT_EQ(guardarComoPaga(c.tipo, r), c.guarda);
        EXPECT_EQ(trouxeAlgo(c.tipo, c.resultado), c.guarda || !c.ok);
    }
}

// A store keeps a reply under each fingerprint, and under what the reply
// brought (trazidas), only as the rule says; and a kept answer that brought
// nothing, as earlier versions kept some, is found as none.
TEST_F(PedidosPagosTeste, oCofreGuardaSoOQueARegraGuarda)
{
    QHash<QString, RespostaPaga> guardadas;
    CofreDasPagas cofre;
    cofre.tipo = TipoDaResposta::LeituraDeNota;
    cofre.ler = [&](const QString& h) { return guardadas.value(h); };
    cofre.gravar = [&](const QString& h, const RespostaPaga& paga) {
        guardadas.insert(h, paga);
        return QString();
    };
    cofre.trazidas = [](const QJsonObject& r) { return QStringList{r.value("textoNota").toString()}; };
    const QJsonObject nota{{"textoNota", "t"}, {"exigencias", QJsonArray{QJsonObject{{"texto", "CCIR"}}}}};
    Resposta falha = respondida(nota, 9);
    falha.ok = false;
    EXPECT_TRUE(cofre.guardar({"a"}, falha).isEmpty());
    EXPECT_TRUE(guardadas.isEmpty());
    EXPECT_TRUE(cofre.guardar({"a"}, respondida(nota, 9)).isEmpty());
    EXPECT_EQ(guardadas.keys().size(), 2);
    EXPECT_EQ(cofre.paga("a").gasto, 9);
    EXPECT_EQ(cofre.paga("t").resultado, nota);
    guardadas.insert("b", {{{"exigencias", QJsonArray()}}, 4});
    EXPECT_TRUE(cofre.paga("b").vazia());
    EXPECT_TRUE(cofre.paga("").vazia());
}

class PedidosComServico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(servico.ligar());
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
    }

    // A text request kept in the drawing open now, held by the service
    // until liberarRetidos; *respondeu set when its callback ran.
    void pedirRetido(PedidosPagos* pedidos, const QString& impressao, bool* respondeu)
    {
        servico.roteirizar(ServicoSimulado::Roteiro::reter()); // then the stand-in's text
        pedidos->pedirEGuardar(&host, Acao::ExplicarSigef, "IMV-1", {{"texto", "Erro 7"}}, {},
                               cofreDoDesenho(&host, DesenhoDaJanela(host.desenhoAtual()), TipoDaResposta::Texto),
                               {impressao}, [respondeu](const Resposta&, const QString&) { *respondeu = true; });
        ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    }

    ServicoLigado servico;
    HostSimulado host;
};

// The answer is kept in the drawing that asked: with another drawing open
// when it comes, it is kept in none, and the drawing open now finds nothing.
TEST_F(PedidosComServico, aRespostaFicaNoDesenhoQuePediu)
{
    const QString h(64, 'c');
    for (const bool trocar : {false, true}) {
        SCOPED_TRACE(trocar ? "outro desenho aberto" : "o mesmo desenho");
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        QObject janela;
        auto* pedidos = new PedidosPagos(&janela, nullptr);
        bool respondeu = false;
        pedirRetido(pedidos, h, &respondeu);
        if (trocar)
            host.definirDesenho(std::make_unique<DesenhoSimulado>());
        servico.liberarRetidos();
        ASSERT_TRUE(esperarAte([&] { return respondeu; }));
        const RespostaPaga achada = respostaPagaDoBloco(host.desenho()->lerDados(kBlocoDoAssistente), h);
        EXPECT_EQ(achada.vazia(), trocar);
    }
}

// The keeper of a window that went stays until the last reply of its
// requests, then goes; with nothing on its way it goes at once.
TEST_F(PedidosComServico, oGuardiaoVaiDepoisDaUltimaResposta)
{
    QObject dono;
    bool respondeu = false;
    {
        QPointer<PedidosPagos> pedidos;
        {
            QObject janela;
            pedidos = new PedidosPagos(&janela, &dono);
            pedirRetido(pedidos, QString(64, 'd'), &respondeu);
            pedidos->soltar();
        }
        ASSERT_FALSE(pedidos.isNull());
        EXPECT_EQ(pedidos->aCaminho(), 1);
        servico.liberarRetidos();
        EXPECT_TRUE(esperarAte([&] { return pedidos.isNull(); }));
        EXPECT_TRUE(respondeu);
    }
    QPointer<PedidosPagos> semPedidos = new PedidosPagos(nullptr, &dono);
    semPedidos->soltar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(semPedidos.isNull());
}

// A content whose request is on its way in the host is joined, from any
// window: one request, its one reply to every keeper that asked, each
// caller once; a keeper that went with the host hears nothing, one whose
// window went keeps it all the same. Once answered, the same content is a
// new request.
TEST_F(PedidosComServico, umConteudoACaminhoEUmPedidoSo)
{
    QObject anfitriao;
    QObject janelaA, janelaB, janelaC, janelaD;
    auto* a = new PedidosPagos(&janelaA, &anfitriao);
    auto* b = new PedidosPagos(&janelaB, &anfitriao);
    auto* c = new PedidosPagos(&janelaC, &anfitriao);
    QPointer<PedidosPagos> d = new PedidosPagos(&janelaD, &anfitriao);
    const QJsonObject erro7{{"texto", "Erro 7"}};
    std::map<char, std::vector<Resposta>> ouvidas;
    const auto pedir = [&](PedidosPagos* pedidos, char quem, const QJsonObject& dados) {
        pedidos->pedir(&host, Acao::ExplicarSigef, "IMV-1", dados, {},
                       [&ouvidas, quem](const Resposta& r) { ouvidas[quem].push_back(r); });
    };
    bool respondeu = false;
    pedirRetido(a, QString(64, 'e'), &respondeu);
    pedir(b, 'b', erro7);
    pedir(c, 'c', erro7);
    pedir(d, 'd', erro7);
    pedir(a, 'a', erro7); // the same window asking again
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(b->aCaminho(), 1);
    EXPECT_EQ(a->aCaminho(), 2);

    // Another content is another request.
    pedir(b, 'o', {{"texto", "Erro 8"}});
    ASSERT_TRUE(esperarAte([&] { return ouvidas['o'].size() == 1; }));
    EXPECT_EQ(servico.pedidos().size(), 2u);

    delete c;    // gone with the host
    d->soltar(); // its window went: kept on until the reply
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return respondeu && ouvidas['a'].size() == 1 && ouvidas['b'].size() == 1; }));
    EXPECT_TRUE(esperarAte([&] { return d.isNull(); }));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(ouvidas['b'].size(), 1u);
    EXPECT_EQ(ouvidas['c'].size(), 0u);
    ASSERT_EQ(ouvidas['d'].size(), 1u);
    ASSERT_TRUE(ouvidas['b'][0].ok);
    EXPECT_EQ(ouvidas['d'][0].resultado, ouvidas['b'][0].resultado);
    EXPECT_EQ(ouvidas['a'][0].resultado, ouvidas['b'][0].resultado);
    EXPECT_FALSE(respostaPagaDoBloco(host.desenho()->lerDados(kBlocoDoAssistente), QString(64, 'e')).vazia());
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(a->aCaminho() + b->aCaminho(), 0);

    pedir(b, 'n', erro7);
    ASSERT_TRUE(esperarAte([&] { return ouvidas['n'].size() == 1; }));
    EXPECT_EQ(servico.pedidos().size(), 3u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
