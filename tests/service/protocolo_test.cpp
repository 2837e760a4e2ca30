/*
 * Fixes the texts shown for the token balance and the JSON exchanged with the service, without any
 * network. The tests of balance and address save a setting first and then call the function that
 * reads it back, so the order of those steps matters. Replies are checked by giving raw bytes and
 * an HTTP status to lerResposta, including cut and scrambled ones, and comparing what was parsed.
 * Requests are checked by building them with montarPedido and comparing the exact set of keys, the
 * values and the encoded files.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Reads the whole configuration, changes the balance and writes it back, so the other settings
// keep their values.
void guardarSaldo(int restantes)
{
    ConfigZelvar cfg = config();
    cfg.creditosRestantes = restantes;
    ASSERT_TRUE(gravarConfig(cfg));
}

TEST(LinhaDeCreditos, segueOSaldoGuardado)
{
    // A negative balance means unknown and shows a dash, unlike 0, which is a real balance. A
    // small area is reckoned at 230 tokens, rounded down: 459 gives 1, 460 gives 2, and 2500 gives
    // 10. The singular is used for exactly one area, and only the token amount gets the thousands
    // dots, not the area count (5367).
    const struct
    {
        int saldo;
        QString texto;
    } casos[] = {
        {-1, "QuarvelTokens: —"},
        {-7, "QuarvelTokens: —"},
        {0, "QuarvelTokens: 0 disponíveis (≈ 0 áreas pequenas)"},
        {229, "QuarvelTokens: 229 disponíveis (≈ 0 áreas pequenas)"},
        {230, "QuarvelTokens: 230 disponíveis (≈ 1 área pequena)"},
        {459, "QuarvelTokens: 459 disponíveis (≈ 1 área pequena)"},
        {460, "QuarvelTokens: 460 disponíveis (≈ 2 áreas pequenas)"},
        {2500, "QuarvelTokens: 2.500 disponíveis (≈ 10 áreas pequenas)"},
        {1234567, "QuarvelTokens: 1.234.567 disponíveis (≈ 5367 áreas pequenas)"},
    };
    for (const auto& c : casos) {
        guardarSaldo(c.saldo);
        EXPECT_EQ(textoCreditos(), c.texto) << c.saldo;
    }
}

TEST(LinhaDeCreditos, semArquivoDeConfiguracoesNaoHaSaldo)
{
    // Without the file the balance must read as unknown; a default of 0 would tell the user that
    // the tokens had run out.
    QFile::remove(pastaBase() + "/config.json");
    EXPECT_EQ(textoCreditos(), "QuarvelTokens: —");
}

// These strings travel in the "acao" key of each request, so changing one breaks the agreement
// with the service even though the client still compiles.
TEST(AcoesDoServico, nomesQueOServicoEspera)
{
    EXPECT_EQ((QStringList{Acao::Ler, Acao::Devolutiva, Acao::ExplicarSigef, Acao::LancesMatricula,
                           Acao::EstudoReconstituicao, Acao::TextoProposta, Acao::VizinhosCitados, Acao::Contribuir,
                           Acao::Exigencias, Acao::Simular, Acao::Creditos}),
              (QStringList{"ler", "devolutiva", "explicar_sigef", "lances_matricula", "estudo_reconstituicao",
                           "texto_proposta", "vizinhos_citados", "contribuir", "exigencias", "simular", "creditos"}));
}

// The sign takes no part in the grouping, so -1500000 has its dots where 1500000 would. Here -1 is
// an ordinary number; turning an unknown balance into a dash is left to textoCreditos.
TEST(QuantiaDeTokens, inteiroComPontoEntreMilhares)
{
    EXPECT_EQ(textoQuarvelTokens(0), "0");
    EXPECT_EQ(textoQuarvelTokens(-1), "-1");
    EXPECT_EQ(textoQuarvelTokens(2500), "2.500");
    EXPECT_EQ(textoQuarvelTokens(-1500000), "-1.500.000");
}

// The environment variable wins over the stored address, but an empty one counts as not set. Its
// value comes back exactly as given, spaces and final slash included, so servidor() itself does no
// trimming.
TEST(EnderecoDoServico, variavelSoValeQuandoNaoVazia)
{
    ConfigZelvar cfg = config();
    cfg.servidor = "https://configurado.exemplo/zelvar";
    ASSERT_TRUE(gravarConfig(cfg));

    qputenv("QUARVEL_ZELVAR_SERVIDOR", "");
    EXPECT_EQ(servidor(), "https://configurado.exemplo/zelvar");
    qputenv("QUARVEL_ZELVAR_SERVIDOR", " http://127.0.0.1:8765/ ");
    EXPECT_EQ(servidor(), " http://127.0.0.1:8765/ ");
    // Also keeps the override from reaching later tests in the same process.
    qunsetenv("QUARVEL_ZELVAR_SERVIDOR");
    EXPECT_EQ(servidor(), "https://configurado.exemplo/zelvar");
}

// --- The reply -----------------------------------------------------------------

TEST(LeituraDaResposta, statusCorpoEBlocoDeCreditos)
{
    // The error text is chosen in steps. A body that is not a JSON object gives "resposta
    // inválida", or "sem conexão" when the status is 0. Otherwise a non-empty string in "erro" is
    // used, then the fixed text for 402, then the general refusal with the status. So status 400
    // with "ok":true and "erro":"não" fails with "não", while an "erro" of 42 is ignored.
    const struct
    {
        int status;
        const char* corpo;
        bool ok;
        QString erro;
        bool temCreditos;
        // In these columns -1 means that the reply did not tell the number, which keeps it apart
        // from a real 0.
        int plano, usados, restantes, gasto;
    } casos[] = {
        // Success only for the JSON value true under status 400, also without a status.
        {200, R"({"ok":true})", true, "", false, -1, -1, -1, -1},
        {0, R"({"ok":true})", true, "", false, -1, -1, -1, -1},
        {399, R"({"ok":true})", true, "", false, -1, -1, -1, -1},
        {200, R"({"ok":"true"})", false, "o servidor recusou o pedido (HTTP 200)", false, -1, -1, -1, -1},
        {200, R"({"ok":1})", false, "o servidor recusou o pedido (HTTP 200)", false, -1, -1, -1, -1},
        {500, R"({"ok":true})", false, "o servidor recusou o pedido (HTTP 500)", false, -1, -1, -1, -1},
        {400, R"({"ok":true,"erro":"não"})", false, "não", false, -1, -1, -1, -1},
        // The service's own text, else one by status.
        {200, R"({"ok":false})", false, "o servidor recusou o pedido (HTTP 200)", false, -1, -1, -1, -1},
        {402, R"({"ok":false})", false, "QuarvelTokens insuficientes", false, -1, -1, -1, -1},
        {402, R"({"ok":false,"erro":"Acabaram os tokens do mês"})", false, "Acabaram os tokens do mês", false, -1, -1,
         -1, -1},
        {402, R"({"ok":false,"erro":""})", false, "QuarvelTokens insuficientes", false, -1, -1, -1, -1},
        {200, R"({"ok":false,"erro":42})", false, "o servidor recusou o pedido (HTTP 200)", false, -1, -1, -1, -1},
        {0, R"({"ok":false})", false, "o servidor recusou o pedido (HTTP 0)", false, -1, -1, -1, -1},
        // Not a JSON object.
        {500, "<html><body>Internal Server Error</body></html>", false, "resposta inválida do servidor (HTTP 500)",
         false, -1, -1, -1, -1},
        {200, "[1,2]", false, "resposta inválida do servidor (HTTP 200)", false, -1, -1, -1, -1},
        {200, "\"ok\"", false, "resposta inválida do servidor (HTTP 200)", false, -1, -1, -1, -1},
        {200, R"({"ok":true)", false, "resposta inválida do servidor (HTTP 200)", false, -1, -1, -1, -1},
        {0, "", false, "sem conexão com o servidor do Zelvar", false, -1, -1, -1, -1},
        {0, "<html></html>", false, "sem conexão com o servidor do Zelvar", false, -1, -1, -1, -1},
        // The credit block, on success and failure alike.
        {200, R"({"ok":true,"creditos":{}})", true, "", false, -1, -1, -1, -1},
        {200, R"({"ok":true,"creditos":[1]})", true, "", false, -1, -1, -1, -1},
        {200, R"({"ok":true,"creditos":{"plano":1000,"usados":200,"restantes":800,"gasto":7}})", true, "", true, 1000,
         200, 800, 7},
        {200, R"({"ok":true,"creditos":{"disponivel":50}})", true, "", true, -1, -1, 50, -1},
        {200, R"({"ok":true,"creditos":{"plano":900,"restantes":10,"disponivel":40,"franquiaMes":500}})", true, "",
         true, 500, -1, 40, -1},
        {200, R"({"ok":true,"creditos":{"plano":900,"restantes":10,"disponivel":40}})", true, "", true, 900, -1, 40,
         -1},
        {200, R"({"ok":true,"creditos":{"restantes":10,"disponivel":"muitos"}})", true, "", true, -1, -1, 0, -1},
        {200, R"({"ok":true,"creditos":{"restantes":10,"disponivel":1e12}})", true, "", true, -1, -1, 0, -1},
        {200, R"({"ok":true,"creditos":{"restantes":"800","plano":900.5,"gasto":12.5}})", true, "", true, -1, -1, -1,
         -1},
        {402, R"({"ok":false,"creditos":{"restantes":0}})", false, "QuarvelTokens insuficientes", true, -1, -1, 0, -1},
        {500, R"({"creditos":{"restantes":3}})", false, "o servidor recusou o pedido (HTTP 500)", true, -1, -1, 3, -1},
    };
    for (const auto& c : casos) {
        const Resposta r = lerResposta(QByteArray(c.corpo), c.status);
        const std::string caso = std::to_string(c.status) + " " + c.corpo;
        EXPECT_EQ(r.ok, c.ok) << caso;
        EXPECT_EQ(r.erro, c.erro) << caso;
        // True for a credit object with something in it, whether the request succeeded or not. An
        // empty object or an array counts as no credit block.
        EXPECT_EQ(r.temCreditos, c.temCreditos) << caso;
        // "franquiaMes" takes precedence over "plano": 500 and 900 together give 500. A fraction
        // such as 900.5 is not accepted and leaves -1.
        EXPECT_EQ(r.plano, c.plano) << caso;
        EXPECT_EQ(r.usados, c.usados) << caso;
        // "disponivel" takes precedence over "restantes": 40 and 10 give 40. Once present it
        // decides alone, so a text or 1e12 in it gives 0 and not the 10 of "restantes". Without
        // it, a "restantes" that is a string leaves the balance at -1.
        EXPECT_EQ(r.restantes, c.restantes) << caso;
        EXPECT_EQ(r.gasto, c.gasto) << caso;
    }
}

// A result that is an array or a string becomes an empty object, and so does a good one in a
// failed reply, so callers can read keys from it without checking its type.
TEST(LeituraDaResposta, resultadoSoDeUmObjetoNoSucesso)
{
    EXPECT_EQ(lerResposta(R"({"ok":true,"resultado":{"texto":"pronto"}})", 200).resultado,
              (QJsonObject{{"texto", "pronto"}}));
    EXPECT_EQ(lerResposta(R"({"ok":true,"resultado":[1,2]})", 200).resultado, QJsonObject());
    EXPECT_EQ(lerResposta(R"({"ok":true,"resultado":"texto"})", 200).resultado, QJsonObject());
    EXPECT_EQ(lerResposta(R"({"ok":false,"resultado":{"texto":"pronto"}})", 200).resultado, QJsonObject());
}

TEST(LeituraDaResposta, contadoresQueSoSeGuardam)
{
    const Resposta cheia =
        lerResposta(R"({"ok":true,"creditos":{"sobra":120,"pacotes":2,"sobraAte":"2025-02-28","gasto":0}})", 200);
    EXPECT_EQ(cheia.sobra, 120);
    EXPECT_EQ(cheia.pacotes, 2);
    EXPECT_EQ(cheia.sobraAte, "2025-02-28");
    // Zero is a call that cost nothing; a reply that does not tell the cost gives -1, as the empty
    // one below does.
    EXPECT_EQ(cheia.gasto, 0);

    // Each malformed counter falls back by itself to 0 or to an empty text: the "x", the fraction
    // 1.5 and the number 7 do not spoil the rest of the block.
    const Resposta torta =
        lerResposta(R"({"ok":true,"creditos":{"sobra":"x","pacotes":1.5,"sobraAte":7,"plano":100}})", 200);
    EXPECT_TRUE(torta.temCreditos);
    EXPECT_EQ(torta.sobra, 0);
    EXPECT_EQ(torta.pacotes, 0);
    EXPECT_EQ(torta.sobraAte, "");

    // sobra and pacotes start at 0, not at the -1 that gasto uses for untold.
    const Resposta nenhum = lerResposta("", 0);
    EXPECT_EQ(nenhum.sobra, 0);
    EXPECT_EQ(nenhum.pacotes, 0);
    EXPECT_EQ(nenhum.gasto, -1);
    EXPECT_EQ(nenhum.resultado, QJsonObject());
}

// Every prefix of a full reply, and the reply with bytes changed at random:
// never a crash, and always either a success or a text to show.
TEST(LeituraDaResposta, respostaTruncadaOuEmbaralhadaNaoDerruba)
{
    // The three literals join into one body. It carries an "erro" beside "ok":true on purpose of
    // the check below: when the whole reply is read as a success, that text must not come through.
    const QByteArray cheia =
        R"({"ok":true,"resultado":{"campos":{"nome":"Ana","area":12.5},"alertas":["x"]},)"
        R"("creditos":{"plano":900,"usados":1,"restantes":10,"disponivel":40,"franquiaMes":500,"sobra":2,)"
        R"("pacotes":1,"gasto":3,"sobraAte":"2025-01-31"},"erro":"não"})";
    // A reply is either a success with no error text or a failure with one; both or neither is
    // wrong. On a failure the body is printed up to its first zero byte.
    auto conferir = [](const QByteArray& corpo, int status) {
        const Resposta r = lerResposta(corpo, status);
        EXPECT_EQ(r.ok, r.erro.isEmpty()) << corpo.constData();
    };
    // Runs up to and including the full length, so the uncut reply is tried too. Status 0 takes
    // the branch for a missing connection when the cut body does not parse.
    for (int n = 0; n <= cheia.size(); ++n) {
        conferir(cheia.left(n), 200);
        conferir(cheia.left(n), 0);
    }
    // The fixed seed gives the same 3000 bodies in each run, so a failure can be repeated.
    std::mt19937 gerador(7);
    for (int i = 0; i < 3000; ++i) {
        QByteArray corpo = cheia;
        // One to four positions get a random byte. The same position may come up twice, and the
        // new byte may equal the old one, so some bodies change less than the number of swaps.
        for (int trocas = 1 + int(gerador() % 4); trocas > 0; --trocas)
            corpo[int(gerador() % corpo.size())] = char(gerador() % 256);
        // The status is random as well, from 0 to 599, so the damaged bodies meet both sides of
        // the limit at 400.
        conferir(corpo, int(gerador() % 600));
    }
}

// --- The request -----------------------------------------------------------------

std::vector<ArquivoEnvio> arquivosDeExemplo()
{
    // The length 12 is given explicitly because the content has a zero byte, where a plain C
    // string would end. The sizes 12, 1, 2 and 0 cover Base64 with no padding, with two signs,
    // with one, and with no text at all.
    return {{"matricula.pdf", "application/pdf", QByteArray("%PDF-1.4\n\x00\xff\x10", 12)},
            {"um.jpg", "image/jpeg", QByteArray("a")},
            {"dois.png", "image/png", QByteArray("ab")},
            {"vazio.txt", "text/plain", QByteArray()}};
}

TEST(MontagemDoPedido, chavesIdentidadeEArquivosNaOrdem)
{
    // "outro" must not be sent: only id and computador are taken from the identity.
    const QJsonObject identidade{{"id", "inst-1"}, {"computador", "pc-7"}, {"outro", "não vai"}};
    const QJsonObject dados{{"tipo", "matricula"}, {"conjuge", false}};
    const QJsonObject pedido = montarPedido(Acao::Ler, identidade, "IMV-42", dados, arquivosDeExemplo());

    const QStringList chaves = pedido.keys();
    // Compared as a set, so a missing key and an extra one both fail while their order does not
    // matter.
    EXPECT_EQ(QSet<QString>(chaves.begin(), chaves.end()),
              (QSet<QString>{"acao", "id", "computador", "imovel", "versao", "dados", "arquivos"}));
    EXPECT_EQ(pedido["acao"], QJsonValue("ler"));
    EXPECT_EQ(pedido["id"], QJsonValue("inst-1"));
    EXPECT_EQ(pedido["computador"], QJsonValue("pc-7"));
    EXPECT_EQ(pedido["imovel"], QJsonValue("IMV-42"));
    EXPECT_EQ(pedido["versao"], QJsonValue("1.0"));
    EXPECT_EQ(pedido["dados"].toObject(), dados);

    const QJsonArray arquivos = pedido["arquivos"].toArray();
    const auto esperados = arquivosDeExemplo();
    // Has to stop the test on a mismatch, since the loop uses the same index in both lists.
    ASSERT_EQ(arquivos.size(), int(esperados.size()));
    for (int i = 0; i < arquivos.size(); ++i) {
        const QJsonObject a = arquivos[i].toObject();
        const QStringList chavesDoArquivo = a.keys();
        EXPECT_EQ(QSet<QString>(chavesDoArquivo.begin(), chavesDoArquivo.end()),
                  (QSet<QString>{"nome", "mime", "base64"}));
        EXPECT_EQ(a["nome"].toString(), esperados[i].nome);
        EXPECT_EQ(a["mime"].toString(), esperados[i].mime);
        const QByteArray base64 = a["base64"].toString().toLatin1();
        // Padded Base64 comes in groups of four characters, so another remainder means that the
        // padding was left out.
        EXPECT_EQ(base64.size() % 4, 0) << "Base64 com preenchimento";
        // By default Qt skips characters outside the alphabet; with this option they make the
        // decoding fail, so stray characters are caught.
        const auto volta = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(volta.decodingStatus == QByteArray::Base64DecodingStatus::Ok);
        EXPECT_EQ(volta.decoded, esperados[i].conteudo) << esperados[i].nome.toStdString();
    }
    // Standard alphabet, not the URL one.
    EXPECT_EQ(arquivos[0].toObject()["base64"].toString(), "JVBERi0xLjQKAP8Q");
    // The single byte "a", 0x61, splits into 24 and 16, which are Y and Q, and two signs fill the
    // group of four.
    EXPECT_EQ(arquivos[1].toObject()["base64"].toString(), "YQ==");
}

// Missing, null and wrongly typed identity values all become empty strings. The number 123 is not
// converted to text, and both keys stay in the request, as do the empty "dados" and "arquivos".
TEST(MontagemDoPedido, identidadeAusenteOuTortaDaTextosVazios)
{
    const struct
    {
        QJsonObject identidade;
    } casos[] = {{{}}, {{{"id", 123}, {"computador", QJsonValue::Null}}}, {{{"computador", QJsonArray{"pc"}}}}};
    for (const auto& c : casos) {
        const QJsonObject pedido = montarPedido(Acao::Creditos, c.identidade, "", {}, {});
        const std::string caso = QJsonDocument(c.identidade).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(pedido["id"], QJsonValue("")) << caso;
        EXPECT_EQ(pedido["computador"], QJsonValue("")) << caso;
        EXPECT_EQ(pedido["arquivos"], QJsonValue(QJsonArray())) << caso;
        EXPECT_EQ(pedido["dados"], QJsonValue(QJsonObject())) << caso;
        EXPECT_EQ(pedido["versao"], QJsonValue("1.0"));
    }
}

// The collective bank's two actions, the anonymous contribution and the
// free query by office, name no installation and no computer; every other
// action still does.
TEST(MontagemDoPedido, soOBancoColetivoVaiSemIdentidade)
{
    const QJsonObject identidade{{"id", "inst-1"}, {"computador", "pc-7"}};
    const QJsonObject dados{{"uf", "GO"}, {"exigencias", QJsonArray()}};
    const struct
    {
        // Lists the same eleven actions as the test of names above. A new action has to be added
        // here by hand to be covered.
        const QString& acao;
        bool identificada;
    } casos[] = {
        {Acao::Contribuir, false},
        {Acao::Exigencias, false},
        {Acao::Ler, true},
        {Acao::Devolutiva, true},
        {Acao::ExplicarSigef, true},
        {Acao::LancesMatricula, true},
        {Acao::EstudoReconstituicao, true},
        {Acao::TextoProposta, true},
        {Acao::VizinhosCitados, true},
        {Acao::Simular, true},
        {Acao::Creditos, true},
    };
    for (const auto& c : casos) {
        const QJsonObject pedido = montarPedido(c.acao, identidade, "", dados, {});
        const QStringList chaves = pedido.keys();
        // For the two anonymous actions the identity keys must be absent altogether, not present
        // with empty text as when the identity is missing.
        QSet<QString> esperadas{"acao", "imovel", "versao", "dados", "arquivos"};
        if (c.identificada)
            esperadas += QSet<QString>{"id", "computador"};
        EXPECT_EQ(QSet<QString>(chaves.begin(), chaves.end()), esperadas) << c.acao.toStdString();
        // Ties the predicate to what montarPedido really sends, so the two cannot drift apart for
        // these actions.
        EXPECT_EQ(levaIdentidade(c.acao), c.identificada) << c.acao.toStdString();
        EXPECT_EQ(pedido["acao"], QJsonValue(c.acao));
        EXPECT_EQ(pedido["dados"].toObject(), dados);
        if (c.identificada) {
            EXPECT_EQ(pedido["id"], QJsonValue("inst-1")) << c.acao.toStdString();
            EXPECT_EQ(pedido["computador"], QJsonValue("pc-7")) << c.acao.toStdString();
        }
    }
}

// Only what follows the last dot of the file name counts, in any case: "nota.pdf.txt" is text and
// "nota.txt.pdf" is a PDF. A dot in a folder name does not count, and an unknown or missing suffix
// gives the generic binary type.
TEST(TiposDeArquivo, peloUltimoSufixoSemCaixa)
{
    const struct
    {
        const char* caminho;
        const char* mime;
    } casos[] = {
        {"/docs/matricula.pdf", "application/pdf"},
        {"MATRICULA.PDF", "application/pdf"},
        {"rg.jpg", "image/jpeg"},
        {"rg.JPEG", "image/jpeg"},
        {"cnh.png", "image/png"},
        {"foto.webp", "image/webp"},
        {"anim.gif", "image/gif"},
        {"nota.txt", "text/plain"},
        {"nota.pdf.txt", "text/plain"},
        {"nota.txt.pdf", "application/pdf"},
        {"planilha.ods", "application/octet-stream"},
        {"sem-sufixo", "application/octet-stream"},
        {"/pasta.pdf/arquivo", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mimeDoArquivo(c.caminho), c.mime) << c.caminho;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
