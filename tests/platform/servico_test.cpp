/*
 * Checks a simulated online service by sending it real HTTP requests and reading its JSON answers.
 * The fixture starts a service over an empty folder of samples; a test writes samples, sets a
 * balance or queues a script, and then sends requests through pedir or postar, which wait for the
 * reply. What the service remembers, such as balance, contributions and received requests, builds
 * up within one test, so the order of the requests matters there. Scripts that hold or close a
 * connection have to be queued before the request they are meant for.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "ServicoSimulado.h"

namespace {
namespace ZELVAR_ARQUIVO {

// The stand-in online service on its own, spoken to with plain HTTP.
namespace {

// What is left of a reply once it has been read. Without an HTTP status it keeps 0, and a body
// that is not a JSON object becomes an empty one.
struct Resposta
{
    int status = 0;
    QJsonObject corpo;

    // A missing or differently typed part turns into an empty object, so reading a failed answer
    // gives empty texts and zeros.
    QJsonObject resultado() const { return corpo.value("resultado").toObject(); }
    QJsonObject creditos() const { return corpo.value("creditos").toObject(); }
};

class Servico : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a service
        // that did not start.
        ASSERT_TRUE(amostras.isValid());
        servico.definirPastaDeAmostras(amostras.path());
        ASSERT_TRUE(servico.iniciar());
    }

    void amostra(const QString& nome, const QByteArray& conteudo) { escreverBytes(amostras.filePath(nome), conteudo); }

    Resposta postar(const QByteArray& corpo, const QByteArray& metodo = "POST")
    {
        // The verb is a parameter, so that refused methods take the same path as ordinary posts.
        QNetworkRequest pedido{QUrl(servico.endereco())};
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* r = rede.sendCustomRequest(pedido, metodo, corpo);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(esperarAte([r] { return r->isFinished(); }));
        Resposta resposta{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          QJsonDocument::fromJson(r->readAll()).object()};
        r->deleteLater();
        return resposta;
    }

    Resposta pedir(const QString& acao, const QJsonObject& dados = {}, const QStringList& arquivos = {})
    {
        QJsonArray lista;
        // Each file carries the same content, so in tests that use pedir only the names tell files
        // apart. Tests about content build their own request.
        for (const QString& nome : arquivos)
            lista.append(QJsonObject{{"nome", nome}, {"mime", "image/jpeg"}, {"base64", "Zm90bw=="}});
        const QJsonObject corpo{{"acao", acao}, {"dados", dados}, {"arquivos", lista}};
        return postar(QJsonDocument(corpo).toJson(QJsonDocument::Compact));
    }

    // Destroyed in reverse order: the client goes first, then the service, and last the folder the
    // service was pointed at.
    QTemporaryDir amostras;
    ServicoSimulado servico;
    QNetworkAccessManager rede;
};

TEST_F(Servico, amostraDaMaisEspecificaParaAMaisGeral)
{
    // Each sample for "ler" names itself in "de", so the answer tells which file was picked.
    amostra("ler.json", R"({"de": "ler"})");
    amostra("ler.matricula.json", R"({"de": "ler.matricula"})");
    amostra("ler.matricula.deed-7.json", R"({"de": "ler.matricula.deed-7"})");
    amostra("ler.rg-maria.json", R"({"de": "ler.rg-maria"})");
    amostra("ler.Matr_cula_Jo_o.json", R"({"de": "ler.Matr_cula_Jo_o"})");
    // The slash makes this a path, b.json inside a folder ler.a. A type of "a/b" must not lead
    // there and falls back to ler.json.
    amostra("ler.a/b.json", R"({"de": "fora do nome"})");
    amostra("devolutiva.json", R"({"textoNota": "da amostra"})");
    amostra("explicar_sigef.json", "[1, 2]");
    // Type plus file name comes first, then either one alone, then the bare action. For
    // "identidade" with rg-maria.jpg there is no sample of that type, so ler.rg-maria answers.
    // "Matrícula João" has its í, space and ã each replaced by an underscore, which gives
    // Matr_cula_Jo_o.
    const struct
    {
        QString acao, tipo;
        QStringList arquivos;
        QString de;
    } casos[] = {
        {"ler", "matricula", {"deed-7.pdf"}, "ler.matricula.deed-7"},
        {"ler", "matricula", {"outra.pdf"}, "ler.matricula"},
        {"ler", "matricula", {}, "ler.matricula"},
        {"ler", "identidade", {"rg-maria.jpg", "deed-7.pdf"}, "ler.rg-maria"},
        {"ler", "identidade", {"cnh.jpg"}, "ler"},
        {"ler", "casamento", {"Matrícula João.pdf"}, "ler.Matr_cula_Jo_o"},
        {"ler", "a/b", {}, "ler"},
    };
    for (const auto& c : casos) {
        const Resposta r = pedir(c.acao, {{"tipo", c.tipo}}, c.arquivos);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.resultado()["de"].toString(), c.de) << c.tipo.toStdString();
    }
    EXPECT_EQ(pedir("devolutiva", {{"texto", "colado"}}).resultado()["textoNota"], "da amostra");

    // Valid JSON but an array, not an object. The service has to answer 500 and name the sample
    // file instead of falling back to its default answer.
    const Resposta torta = pedir("explicar_sigef");
    EXPECT_EQ(torta.status, 500);
    EXPECT_EQ(torta.corpo["erro"].toString(), "amostra inválida: explicar_sigef.json");
}

// A file is read as the sample document its bytes are, whatever it is
// called; its own name only picks a sample when its bytes are no sample
// document's, or that document has no sample.
TEST_F(Servico, amostraPeloConteudoDoArquivoEPeloNomeSoNaFalta)
{
    // The real documents of the project, because recognition by content needs their exact bytes.
    // Only the samples come from the temporary folder.
    const QDir documentos(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos"));
    const auto conteudo = [&](const QString& documento) { return lerBytes(documentos.filePath(documento)); };
    amostra("ler.json", R"({"de": "ler"})");
    amostra("ler.rg-jose-antonio-ribeiro.json", R"({"de": "RG de José Antônio"})");
    // The dot of "8.910" becomes an underscore in the sample's name, where dots separate action,
    // type and document.
    amostra("ler.matricula.matricula-8_910-trecho-final.json", R"({"de": "matrícula 8.910"})");
    // The same level by the name: the content has it first.
    amostra("ler.matricula.rg-jose-antonio-ribeiro.json", R"({"de": "matrícula pelo nome"})");
    // In the third row the name points to one sample and the bytes to another, both under
    // ler.matricula, and the bytes win. The fourth sends bytes of no known document and the fifth
    // a known document that has no sample here; both fall back to the name. The last has neither
    // and ends at ler.json.
    const struct
    {
        const char* caso;
        QString tipo, nome;
        QByteArray bytes;
        QString de;
    } casos[] = {
        {"foto renomeada pelo celular", "auto", "IMG_0001.jpg", conteudo("rg-jose-antonio-ribeiro.png"),
         "RG de José Antônio"},
        {"matrícula nomeada à mão", "matricula", "Matricula 8910.pdf", conteudo("matricula-8.910-trecho-final.pdf"),
         "matrícula 8.910"},
        {"nome de outro documento", "matricula", "rg-jose-antonio-ribeiro.png",
         conteudo("matricula-8.910-trecho-final.pdf"), "matrícula 8.910"},
        {"conteúdo desconhecido: vale o nome", "auto", "rg-jose-antonio-ribeiro.png", "foto", "RG de José Antônio"},
        {"documento sem amostra: vale o nome", "auto", "rg-jose-antonio-ribeiro.png",
         conteudo("cnh-ana-beatriz-ribeiro-costa.png"), "RG de José Antônio"},
        {"nem conteúdo nem nome", "auto", "DSC0001.jpg", "foto", "ler"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QJsonArray arquivos{
            QJsonObject{{"nome", c.nome}, {"mime", "image/jpeg"}, {"base64", QString::fromLatin1(c.bytes.toBase64())}}};
        const QJsonObject corpo{{"acao", "ler"}, {"dados", QJsonObject{{"tipo", c.tipo}}}, {"arquivos", arquivos}};
        const Resposta r = postar(QJsonDocument(corpo).toJson(QJsonDocument::Compact));
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.resultado()["de"].toString(), c.de);
    }
}

// With the project's own samples, every sample document renamed as a
// phone names its photos is identified as under its own name.
TEST(ServicoComAsAmostras, documentoRenomeadoEhLidoComoOOriginal)
{
    // Set up by hand because the fixture would point the service at its own empty folder, and this
    // test needs the samples the service uses by itself.
    ServicoSimulado servico;
    ASSERT_TRUE(servico.iniciar());
    QNetworkAccessManager rede;
    // Returns only the "resultado" part, so credits spent, which may differ between two calls,
    // stay out of the comparison.
    const auto identificar = [&](const QString& nome, const QByteArray& bytes) {
        const QJsonArray arquivos{
            QJsonObject{{"nome", nome}, {"mime", "image/jpeg"}, {"base64", QString::fromLatin1(bytes.toBase64())}}};
        const QJsonObject corpo{{"acao", "ler"}, {"dados", QJsonObject{{"tipo", "auto"}}}, {"arquivos", arquivos}};
        QNetworkRequest pedido{QUrl(servico.endereco())};
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* r = rede.post(pedido, QJsonDocument(corpo).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(esperarAte([r] { return r->isFinished(); }));
        const QJsonObject resultado = QJsonDocument::fromJson(r->readAll()).object().value("resultado").toObject();
        r->deleteLater();
        return resultado;
    };
    const QDir documentos(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos"));
    const QStringList nomes = documentos.entryList(QDir::Files, QDir::Name);
    // A missing or empty folder would make the loop pass without checking anything. Adding or
    // removing a document means changing this number.
    ASSERT_EQ(nomes.size(), 12);
    for (int i = 0; i < nomes.size(); ++i) {
        SCOPED_TRACE(nomes[i].toStdString());
        const QByteArray bytes = lerBytes(documentos.filePath(nomes[i]));
        const QJsonObject original = identificar(nomes[i], bytes);
        EXPECT_NE(original.value("tipo").toString(), "outro");
        // Padding to four digits gives names from IMG_0001.jpg to IMG_0012.jpg, which say nothing
        // about the document. The whole result has to equal the one under the original name.
        EXPECT_EQ(identificar(QStringLiteral("IMG_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')), bytes), original);
    }
}

TEST_F(Servico, semAmostraRespondeUmPadraoDeCadaAcao)
{
    // The text is cut at line breaks; the blank line is dropped and the outer spaces of the last
    // one removed, so three lines give two requirements. The state is sent back as received.
    const Resposta nota = pedir("devolutiva", {{"texto", "Apresentar CCIR.\n\n  Retificar a área.  "}, {"uf", "MG"}});
    EXPECT_EQ(nota.corpo["ok"], QJsonValue(true));
    EXPECT_EQ(nota.resultado()["exigencias"].toArray(),
              (QJsonArray{QJsonObject{{"texto", "Apresentar CCIR."}}, QJsonObject{{"texto", "Retificar a área."}}}));
    EXPECT_EQ(nota.resultado()["uf"].toString(), "MG");
    // With no sample to go by, an automatic reading answers "outro".
    EXPECT_EQ(pedir("ler", {{"tipo", "auto"}}, {"x.pdf"}).resultado()["tipo"].toString(), "outro");
    EXPECT_TRUE(pedir("ler", {{"tipo", "matricula"}}).resultado()["campos"].isObject());
    EXPECT_FALSE(pedir("estudo_reconstituicao").resultado()["texto"].toString().isEmpty());
    EXPECT_TRUE(pedir("lances_matricula").resultado()["lances"].isArray());
}

TEST_F(Servico, saldoDesceComAsLeiturasESimularNaoGasta)
{
    // 20 credits left of a plan of 100. A simulated casamento picture costs 2,5 + 1,6 + 15 = 19,1,
    // rounded up to 20. The identity picture costs 10,1, so 11, and leaves 9, too few for the
    // casamento reading that follows.
    servico.definirSaldo(20, 100);
    const Resposta simulada = pedir("simular", {{"tipo", "casamento"}}, {"certidao.jpg"});
    const int custo = simulada.resultado()["quarvelTokens"].toInt();
    EXPECT_GT(custo, 0);
    EXPECT_EQ(simulada.creditos()["gasto"].toInt(), 0);
    EXPECT_EQ(servico.saldo(), 20);

    const Resposta lida = pedir("ler", {{"tipo", "identidade"}}, {"rg.jpg"});
    // Costs are taken from the answers, so a change of prices does not by itself break the test.
    const int gasto = lida.creditos()["gasto"].toInt();
    EXPECT_GT(gasto, 0);
    EXPECT_EQ(lida.creditos()["restantes"].toInt(), 20 - gasto);
    EXPECT_EQ(lida.creditos()["plano"].toInt(), 100);
    EXPECT_EQ(servico.saldo(), 20 - gasto);

    // The casamento reading costs more than what is left.
    ASSERT_GT(custo, servico.saldo());
    const Resposta recusada = pedir("ler", {{"tipo", "casamento"}}, {"certidao.jpg"});
    EXPECT_EQ(recusada.status, 402);
    EXPECT_EQ(recusada.corpo["ok"], QJsonValue(false));
    EXPECT_EQ(recusada.creditos()["restantes"].toInt(), 20 - gasto);
    EXPECT_EQ(servico.saldo(), 20 - gasto);

    // Asking for the credits is free and reports the balance the refusal left untouched.
    const Resposta consulta = pedir("creditos");
    EXPECT_EQ(consulta.corpo["ok"], QJsonValue(true));
    EXPECT_EQ(consulta.creditos()["restantes"].toInt(), 20 - gasto);
}

// What a simulation announces is what the reading of the same files then
// charges, by the table the module's estimate follows: 2,5 fixed, 4,6 a PDF
// page (one under 300 kB, else one per 150 kB), 1,6 a picture, of the first
// four files; 6 for a deed or an identity, 15 for another kind; rounded up.
TEST_F(Servico, simularDizOQueALeituraDosMesmosArquivosCobra)
{
    // Content of an exact size, since the size sets the number of PDF pages. The type is the same
    // for each file, which leaves the extension to tell a PDF from a picture, in capitals too.
    const auto arquivo = [](const QString& nome, int bytes) {
        return QJsonObject{{"nome", nome},
                           {"mime", "application/octet-stream"},
                           {"base64", QString::fromLatin1(QByteArray(bytes, 'x').toBase64())}};
    };
    // Worked through: 299997 bytes are under 300 kB, so one page: 2,5 + 4,6 + 15 = 22,1, charged
    // as 23. 450000 bytes make three pages: 2,5 + 13,8 + 6 = 22,3, also 23. Four pictures give 2,5
    // + 6,4 + 6 = 14,9, so 15; counting the fifth file would give 20.
    const struct
    {
        const char* caso;
        const char* tipo;
        QJsonArray arquivos;
        int custo;
    } casos[] = {
        {"foto de um RG", "identidade", {arquivo("rg.png", 3000)}, 11},
        {"RG em PDF de uma página", "identidade", {arquivo("rg.pdf", 50000)}, 14},
        {"certidão de casamento em PDF", "casamento", {arquivo("certidao.PDF", 299997)}, 23},
        {"matrícula de 450 kB: três páginas", "matricula", {arquivo("m.pdf", 450000)}, 23},
        {"foto que o serviço identifica", "auto", {arquivo("IMG_0001.jpg", 3000)}, 20},
        {"cinco fotos: contam as quatro primeiras",
         "identidade",
         {arquivo("a.jpg", 1), arquivo("b.jpg", 1), arquivo("c.jpg", 1), arquivo("d.jpg", 1), arquivo("e.pdf", 1)},
         15},
    };
    // Ample for the table, whose readings add up to 106, so no row is refused for lack of credits.
    servico.definirSaldo(1000, 1000);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto corpo = [&](const char* acao) {
            return QJsonDocument(
                       QJsonObject{{"acao", acao}, {"dados", QJsonObject{{"tipo", c.tipo}}}, {"arquivos", c.arquivos}})
                .toJson(QJsonDocument::Compact);
        };
        // Read anew in each row because the readings add up. The difference at the end covers both
        // requests, so a simulation that charged would show there.
        const int antes = servico.saldo();
        const Resposta simulada = postar(corpo("simular"));
        EXPECT_EQ(simulada.resultado()["quarvelTokens"].toInt(), c.custo);
        const Resposta lida = postar(corpo("ler"));
        EXPECT_EQ(lida.creditos()["gasto"].toInt(), c.custo);
        EXPECT_EQ(servico.saldo(), antes - c.custo);
    }
}

TEST_F(Servico, bancoColetivoPorCartorioComarcaEEstado)
{
    auto contribuir = [&](const QString& uf, const QString& comarca, const QString& cns, int categoria,
                          const QString& texto) {
        const QJsonArray exigencias{QJsonObject{{"categoria", categoria}, {"texto", texto}, {"solucao", ""}}};
        return pedir("contribuir", {{"uf", uf}, {"comarca", comarca}, {"cns", cns}, {"exigencias", exigencias}});
    };
    EXPECT_EQ(contribuir("MG", "Unaí", "123", 2, "Apresentar CCIR.").resultado()["recebidas"].toInt(), 1);
    contribuir("MG", "Unaí", "123", 2, "CCIR quitado.");
    contribuir("MG", "Paracatu", "456", 2, "CCIR do ano.");
    contribuir("MG", "Unaí", "789", 5, "Anuência do confrontante.");
    contribuir("GO", "Formosa", "999", 2, "CCIR.");
    // A text of spaces alone is not kept: category 1 is absent from the list below.
    contribuir("MG", "Unaí", "123", 1, " ");

    // Asked for one office, the answer groups by category and by the nearest level that matches.
    // The two entries of cns 123 count as cartório, with the first text as the example; cns 789
    // shares only the comarca, and Paracatu only the state. Formosa lies in another state and is
    // left out.
    const Resposta r = pedir("exigencias", {{"uf", "MG"}, {"comarca", "Unaí"}, {"cns", "123"}});
    const QJsonArray lista = r.resultado()["exigencias"].toArray();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].toObject(),
              (QJsonObject{{"categoria", 2}, {"vezes", 2}, {"nivel", "cartório"}, {"exemplo", "Apresentar CCIR."}}));
    // Category 2 appears twice, once per level, and its state entry precedes the comarca entry of
    // category 5: level alone does not set the order.
    EXPECT_EQ(lista[1].toObject(),
              (QJsonObject{{"categoria", 2}, {"vezes", 1}, {"nivel", "estado"}, {"exemplo", "CCIR do ano."}}));
    EXPECT_EQ(
        lista[2].toObject(),
        (QJsonObject{{"categoria", 5}, {"vezes", 1}, {"nivel", "comarca"}, {"exemplo", "Anuência do confrontante."}}));
    EXPECT_TRUE(pedir("exigencias", {{"uf", "SP"}}).resultado()["exigencias"].toArray().isEmpty());
}

// One entry per key: a requirement sent again, with its answer, takes the
// place of what went; one sent without a key is one more entry.
TEST_F(Servico, bancoColetivoGuardaUmaExigenciaPorChave)
{
    auto contribuir = [&](const QString& chave, int categoria, const QString& texto) {
        QJsonObject e{{"categoria", categoria}, {"texto", texto}, {"solucao", ""}};
        // The key is left out altogether when empty, so the service sees a requirement without
        // one.
        if (!chave.isEmpty())
            e.insert("chave", chave);
        return pedir("contribuir",
                     {{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "025478"}, {"exigencias", QJsonArray{e}}});
    };
    // Adds the counts of a category over its levels. A category not seen yet starts at 0 in the
    // map, and one without entries does not appear.
    const auto vezes = [&] {
        QMap<int, int> porCategoria;
        const QJsonArray lista = pedir("exigencias", {{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "025478"}})
                                     .resultado()["exigencias"]
                                     .toArray();
        for (const QJsonValue& v : lista)
            porCategoria[v["categoria"].toInt()] += v["vezes"].toInt();
        return porCategoria;
    };
    EXPECT_EQ(contribuir("k1", 5, "Apresentar o CCIR.").resultado()["recebidas"].toInt(), 1);
    contribuir("k2", 4, "Juntar a anuência.");
    EXPECT_EQ(vezes(), (QMap<int, int>{{4, 1}, {5, 1}}));
    // k1 keeps its category and changes only its text; k2 moves from category 4 to 1. Category 4
    // has to vanish from the count, which shows that the old entry was replaced and not merely
    // joined by a new one.
    contribuir("k1", 5, "Apresentar o CCIR quitado.");
    contribuir("k2", 1, "Juntar a anuência do vizinho.");
    EXPECT_EQ(vezes(), (QMap<int, int>{{1, 1}, {5, 1}}));
    EXPECT_EQ(pedir("exigencias", {{"cns", "025478"}}).resultado()["exigencias"].toArray().at(0)["exemplo"],
              "Apresentar o CCIR quitado.");
    // The same text twice without a key counts twice, so category 5 goes from 1 to 3.
    contribuir("", 5, "Apresentar o CCIR.");
    contribuir("", 5, "Apresentar o CCIR.");
    EXPECT_EQ(vezes(), (QMap<int, int>{{1, 1}, {5, 3}}));
}

// A note saved as "02.547-8" and a drawing that writes "025478" name the
// same office.
TEST_F(Servico, bancoColetivoReconheceOCartorioPelosDigitosDoCns)
{
    // Without its punctuation "02.547-8" gives 025478, the same digits the query sends between
    // spaces. "02.547-9" is another office of the same comarca and must come back at that level.
    // The query also writes the state in lower case.
    const QJsonArray exigencias{QJsonObject{{"categoria", 4}, {"texto", "Anuência."}}};
    pedir("contribuir", {{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "02.547-8"}, {"exigencias", exigencias}});
    pedir("contribuir", {{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "02.547-9"}, {"exigencias", exigencias}});
    const QJsonArray lista = pedir("exigencias", {{"uf", "go"}, {"comarca", "Silvânia"}, {"cns", " 025478 "}})
                                 .resultado()["exigencias"]
                                 .toArray();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].toObject()["nivel"], "cartório");
    EXPECT_EQ(lista[1].toObject()["nivel"], "comarca");
    // A cns of "-" has no digits and must not match an office. No comarca is sent either, which
    // leaves the state as the level.
    EXPECT_EQ(pedir("exigencias", {{"uf", "GO"}, {"cns", "-"}}).resultado()["exigencias"].toArray().at(0)["nivel"],
              "estado");
}

TEST_F(Servico, pedidosQueOServicoRecusa)
{
    // Four reasons to refuse: a method other than POST, a body that is not JSON, JSON that is not
    // an object, and an unknown action. Each answer still carries a JSON body with "ok" false and
    // a message.
    const struct
    {
        QByteArray metodo, corpo;
        int status;
    } casos[] = {
        {"GET", "", 405},
        {"POST", "não é JSON", 400},
        {"POST", "[1]", 400},
        {"POST", R"({"acao":"adivinhar"})", 400},
    };
    for (const auto& c : casos) {
        const Resposta r = postar(c.corpo, c.metodo);
        EXPECT_EQ(r.status, c.status) << c.corpo.constData();
        EXPECT_EQ(r.corpo["ok"], QJsonValue(false));
        EXPECT_FALSE(r.corpo["erro"].toString().isEmpty());
    }
    // Refused requests are recorded too, in order of arrival and with the body as it was sent. The
    // size is asserted first because the next lines index the list.
    ASSERT_EQ(servico.pedidos().size(), 4u);
    EXPECT_EQ(servico.pedidos()[0].metodo, "GET");
    EXPECT_EQ(servico.pedidos()[1].corpo, "não é JSON");
}

// A held request is in flight (its connection open) until it is answered
// and the connection closed.
TEST_F(Servico, retidoSoRespondeQuandoLiberado)
{
    EXPECT_EQ(servico.conexoesAbertas(), 0);
    // Applies to the next request only; the second one below is answered normally.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QNetworkRequest pedido{QUrl(servico.endereco())};
    QNetworkReply* r = rede.post(pedido, R"({"acao":"creditos"})");
    // The request has to reach the service before another is sent, or the script could fall on the
    // wrong one.
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    // A request sent after it and answered: an answer to the held one would
    // have gone out before, when it arrived, and been read by the same client.
    EXPECT_EQ(postar(R"({"acao":"creditos"})").status, 200);
    EXPECT_FALSE(r->isFinished());
    // Waited for rather than read once, because the answered request's connection may close a
    // little after its reply has been read.
    EXPECT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 1; }));
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([r] { return r->isFinished(); }));
    // The answer withheld until now is an ordinary successful one; holding only delays it.
    EXPECT_EQ(QJsonDocument::fromJson(r->readAll())["ok"], QJsonValue(true));
    EXPECT_EQ(servico.retidos(), 0);
    EXPECT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; }));
    delete r;
}

// Requests waiting for their answer when each one arrived: a held request
// counts until it is answered, a refused one never lingers.
TEST_F(Servico, contaOsPedidosEmVooNaChegadaDeCada)
{
    // The held request counts itself, 1. The next two arrive while it still waits, so each sees 2,
    // and the 400 of "nada" adds nothing for the one after it.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QNetworkRequest pedido{QUrl(servico.endereco())};
    QNetworkReply* primeiro = rede.post(pedido, R"({"acao":"creditos"})");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_EQ(pedir("creditos").status, 200);
    EXPECT_EQ(pedir("nada").status, 400);
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([primeiro] { return primeiro->isFinished(); }));
    delete primeiro;
    // The next two requests get their connection closed instead of an answer. Each pedir waits for
    // its reply to finish, so the two never overlap.
    servico.roteirizar(ServicoSimulado::Roteiro::fecharConexao(2));
    pedir("creditos");
    pedir("creditos");
    std::vector<int> emVoo;
    for (const auto& p : servico.pedidos())
        emVoo.push_back(p.emVoo);
    // The client may send a closed request again: however often, one at a time.
    ASSERT_GE(emVoo.size(), 5u);
    // The first three counts belong to the phase with the held request. From the fourth on each
    // must be 1, however many times the client repeated a request.
    EXPECT_EQ(std::vector<int>(emVoo.begin(), emVoo.begin() + 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(std::vector<int>(emVoo.begin() + 3, emVoo.end()), std::vector<int>(emVoo.size() - 3, 1));
}

// The three senders of "ler" are told apart by their data, and each is
// answered; any other shape is answered too, without a name.
TEST_F(Servico, tresFormasDeLer)
{
    // A name needs the exact set of keys and the right kinds of values. The fifth row is the
    // "auto" shape with one key too many, and the last has the keys of "vaga" but a number as
    // "pessoa"; both stay nameless.
    const struct
    {
        const char* forma;
        QJsonObject dados;
    } casos[] = {
        {"vaga",
         {{"tipo", "identidade"},
          {"vaga", "prop:0:id"},
          {"papel", "proprietario"},
          {"pessoa", "ANA"},
          {"conjuge", false},
          {"paginasMax", 2}}},
        {"auto", {{"tipo", "auto"}, {"papel", "confrontante"}, {"paginasMax", 4}}},
        {"ficha",
         {{"tipo", "identidade"},
          {"tipoDocumento", "rg"},
          {"vaga", "ficha:proprietario:ANA:identidade"},
          {"papel", "proprietario"},
          {"pessoa", "Ana"},
          {"conjuge", true},
          {"campos", QJsonArray{"nome", "cpf"}}}},
        {"", {{"tipo", "matricula"}}},
        {"", {{"tipo", "auto"}, {"papel", "proprietario"}, {"paginasMax", 4}, {"vaga", "prop:mat"}}},
        {"",
         {{"tipo", "identidade"}, {"vaga", "v"}, {"papel", "p"}, {"pessoa", 1}, {"conjuge", false}, {"paginasMax", 2}}},
    };
    for (const auto& c : casos) {
        const Resposta r = pedir("ler", c.dados, {"doc.jpg"});
        EXPECT_EQ(r.status, 200) << c.forma;
        EXPECT_TRUE(r.corpo["ok"].toBool()) << c.forma;
        // The last record belongs to the request just answered, as pedir returns only after its
        // reply.
        EXPECT_EQ(servico.pedidos().back().formaDaLeitura(), c.forma);
    }
    // The same data under another action gets no name, because the shapes are told apart for "ler"
    // alone.
    pedir("simular", casos[0].dados, {"doc.jpg"});
    EXPECT_EQ(servico.pedidos().back().formaDaLeitura(), "");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
