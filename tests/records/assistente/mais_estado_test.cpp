#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

QJsonObject objeto(const QByteArray& json)
{
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(json, &erro).object();
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << json.toStdString();
    return o;
}

std::vector<Cartao> donos(int linhas)
{
    QJsonArray rows;
    for (int i = 0; i < linhas; ++i)
        rows.append(QJsonObject{{"titular", QJsonObject{{"nome", QStringLiteral("Dono %1").arg(i)}}}});
    return {cartaoDosProprietarios(rows)};
}

QStringList arquivosDe(const std::vector<DocTriagem>& docs)
{
    QStringList nomes;
    for (const DocTriagem& d : docs)
        nomes << QFileInfo(d.arquivo).fileName();
    return nomes;
}

TEST(BlocoComEstado, cadaJanelaGravaSoAsSuasChaves)
{
    const QJsonObject antes = objeto(R"({"confrontantes": {"m0-1": {"quantidade": 1}},
        "docsConfrontantes": [{"arquivo": "/v/x.pdf"}], "leiturasConfrontantes": [{"cartao": "m0-1"}],
        "outraCoisa": 7})");
    std::vector<DocTriagem> docs(2);
    docs[0].arquivo = "/d/rg.jpg";
    docs[0].destino = Destino::vaga("prop:0:id");
    docs[1].arquivo = "/d/trecho final.pdf";
    docs[1].tipo = TipoDeDocumento::MatriculaFinal;
    docs[1].destino = Marca::Confrontantes;
    docs[1].manual = true;
    docs[1].situacao = SituacaoDoDoc::Lida;
    const QJsonArray daOutra{QJsonObject{{"arquivo", "/d/casamento.pdf"}, {"para", "proprietarios"}}};
    DocLido lido;
    lido.cartao = "prop";
    lido.campos = {{"nome", "Ana"}};

    const QJsonObject bloco = blocoComEstado(antes, donos(1), docs, daOutra, {lido}, true);
    for (const char* chave : {"confrontantes", "docsConfrontantes", "leiturasConfrontantes", "outraCoisa"})
        EXPECT_EQ(bloco.value(QLatin1String(chave)), antes.value(QLatin1String(chave))) << chave;
    EXPECT_EQ(bloco.value("proprietarios").toObject().keys(), QStringList{"prop"});
    EXPECT_EQ(bloco.value("docsProprietarios").toArray(), QJsonArray{docs[0].paraJson()});
    QJsonObject entregue = docs[1].paraJson();
    entregue.insert("para", "confrontantes");
    entregue.insert("destino", "");
    entregue.insert("manual", false);
    EXPECT_EQ(bloco.value("pendentes").toArray(), (QJsonArray{daOutra[0], entregue}));
    EXPECT_EQ(bloco.value("leiturasProprietarios").toArray(), QJsonArray{lido.paraJson()});

    // Saved again: the hand-over is rebuilt, never doubled.
    const QJsonObject deNovo = blocoComEstado(bloco, donos(1), docs, daOutra, {lido}, true);
    EXPECT_EQ(deNovo.value("pendentes").toArray().size(), 2);
    EXPECT_EQ(deNovo.value("docsConfrontantes"), antes.value("docsConfrontantes"));
}

// A drawing saved by the wizard before: read in each window and saved again,
// its block keeps every word, the slots filled from the registry ("hash":
// "cadastro") and the destinations of the listed documents among them, and
// gains the persons of the cards' holders.
TEST(BlocoComEstado, blocoGravadoAntesVoltaComAsMesmasPalavras)
{
    QFile f(QStringLiteral(ZELVAR_DADOS_TESTE "/records/blocoGravado.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject desenho = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonObject gravado = desenho.value("zelvarMais").toObject();
    ASSERT_FALSE(gravado.isEmpty());
    QJsonObject bloco = gravado;
    for (const bool proprietarios : {true, false}) {
        SCOPED_TRACE(proprietarios);
        std::vector<Cartao> cartoes =
            proprietarios ? std::vector<Cartao>{cartaoDosProprietarios(desenho.value("linhas").toArray())}
                          : cartoesDosConfrontantes(desenho.value("trechos").toArray());
        restaurarCartoes(cartoes, bloco, proprietarios);
        std::vector<DocTriagem> docs;
        for (const QJsonValue& v : bloco.value(chaveDosDocumentos(proprietarios)).toArray())
            docs.push_back(DocTriagem::deJson(v.toObject()));
        if (proprietarios) {
            const Vaga* matricula = vagaPorChave(cartoes, "prop:mat");
            const Vaga* lida = vagaPorChave(cartoes, "prop:0:id");
            const Vaga* segundo = vagaPorChave(cartoes, "prop:1:id");
            ASSERT_TRUE(matricula && lida && segundo);
            EXPECT_TRUE(matricula->lida && matricula->doCadastro && matricula->impressao.isEmpty());
            EXPECT_TRUE(segundo->lida && segundo->doCadastro && segundo->impressao.isEmpty());
            EXPECT_EQ(podeLer(*segundo, "0123456789abcdef0123456789abcdef"), LeituraDaVaga::Permitida);
            EXPECT_TRUE(lida->lida && !lida->doCadastro);
            EXPECT_EQ(podeLer(*lida, "0123456789abcdef0123456789abcdef"), LeituraDaVaga::ArquivosJaLidos);
            ASSERT_EQ(docs.size(), 3u);
            EXPECT_EQ(docs[0].destino, Destino::vaga("prop:0:id"));
            EXPECT_EQ(docs[1].destino, Destino(Marca::Fora));
            EXPECT_EQ(docs[2].destino, Destino());
        } else {
            ASSERT_EQ(docs.size(), 2u);
            EXPECT_EQ(docs[0].destino, Destino());
            EXPECT_EQ(docs[1].destino, Destino(Marca::Fora));
        }
        bloco = blocoComEstado(bloco, cartoes, docs, bloco.value("pendentes").toArray(),
                               leiturasGuardadas(bloco, proprietarios), proprietarios);
    }
    // The only word added: each card names its holders' persons, as the
    // rows gave them.
    const QJsonObject prop = bloco.value("proprietarios").toObject().value("prop").toObject();
    const QJsonArray pessoas = prop.value("pessoas").toArray();
    ASSERT_EQ(pessoas.size(), prop.value("lidos").toArray().size());
    EXPECT_EQ(pessoas.at(0).toObject().value("nome").toString(), "Ana Souza");
    for (const QString janela : {"proprietarios", "confrontantes"}) {
        QJsonObject estado = bloco.value(janela).toObject();
        for (const QString& cartao : estado.keys()) {
            QJsonObject c = estado.value(cartao).toObject();
            EXPECT_TRUE(c.contains("pessoas")) << cartao.toStdString();
            c.remove("pessoas");
            estado.insert(cartao, c);
        }
        bloco.insert(janela, estado);
    }
    EXPECT_EQ(QJsonDocument(bloco).toJson(), QJsonDocument(gravado).toJson());
}

TEST(BlocoComEstado, janelaDosProprietariosNaoCriaAsChavesDosConfrontantes)
{
    QJsonObject bloco = blocoComEstado({}, donos(2), {}, {}, {}, true);
    bloco = blocoComEstado(bloco, donos(2), {}, {}, {}, true);
    EXPECT_EQ(bloco.keys(), (QStringList{"docsProprietarios", "leiturasProprietarios", "pendentes", "proprietarios"}));
}

// A file handed over before and listed again in the window that handed it
// over goes over once, as it is listed now.
TEST(BlocoComEstado, documentoEntregueDeNovoVaiUmaVez)
{
    std::vector<DocTriagem> docs(1);
    docs[0].arquivo = "/d/rg-sebastiao.png";
    docs[0].destino = Marca::Confrontantes;
    docs[0].situacao = SituacaoDoDoc::Lida;
    const QJsonArray daOutra{
        QJsonObject{{"arquivo", "/d/rg-sebastiao.png"}, {"para", "confrontantes"}},
        QJsonObject{{"arquivo", "/d/matricula-8.910.pdf"}, {"para", "confrontantes"}},
    };
    QStringList arquivos;
    for (const QJsonValue& e : blocoComEstado({}, donos(1), docs, daOutra, {}, true).value("pendentes").toArray())
        arquivos << e.toObject().value("arquivo").toString() + " " + e.toObject().value("situacao").toString();
    EXPECT_EQ(arquivos, (QStringList{"/d/matricula-8.910.pdf ", "/d/rg-sebastiao.png lido"}));
}

// A reply of these files as the keeper of paid requests keeps it in the
// drawing: under each fingerprint impressoesDaLeitura names.
void guardada(LeiturasPagas& pagas, const QStringList& arquivos, const LeituraDoDocumento& leitura,
              const Impressao& impressao)
{
    for (const QString& h : impressoesDaLeitura(arquivos, impressao))
        pagas.insert(h, leitura);
}

// What a reading paid for is found again by the file's content, whatever
// the copy is called, in either window and in a later opening.
class LeiturasPagasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rg = pasta.png("rg-ana.png");
        copia = pasta.copia(rg, "IMG_0001.png");
        outro = pasta.png("DSC0002.png");
        guardada(pagas, {rg}, leitura, impressao);
    }

    DocTriagem doc(const QString& arquivo, TipoDeDocumento tipo = TipoDeDocumento::Auto) const
    {
        DocTriagem d;
        d.arquivo = arquivo;
        d.tipo = tipo;
        d.destino = Destino::vaga("prop:0:id");
        return d;
    }

    // The files listed as they are now.
    std::vector<DocTriagem> listados(const QStringList& arquivos) const
    {
        std::vector<DocTriagem> docs;
        for (const QString& a : arquivos) {
            docs.push_back(doc(a));
            docs.back().listadoComo = identidadeDe(a);
        }
        return docs;
    }

    PastaDeDocumentos pasta;
    QString rg, copia, outro;
    const Impressao impressao = [](const QStringList& a) { return impressaoDosArquivos(a); };
    const LeituraDoDocumento leitura = leituraDoDocumento({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Ana"}}}});
    LeiturasPagas pagas;
};

TEST_F(LeiturasPagasTeste, documentoNaoLidoTomaALeituraDoMesmoConteudo)
{
    DocTriagem manual = doc(copia, TipoDeDocumento::Casamento);
    manual.manual = true;
    DocTriagem lido = doc(copia);
    lido.situacao = SituacaoDoDoc::Lida;
    lido.leitura = leituraDoDocumento({{"tipo", "cnh"}});
    const struct
    {
        const char* caso;
        DocTriagem antes;
        bool toma;
        TipoDeDocumento tipo;
        Destino destino;
    } casos[] = {
        {"cópia renomeada", doc(copia), true, TipoDeDocumento::Identidade, Destino()},
        {"o mesmo arquivo, tipo dado pelo nome", doc(rg, TipoDeDocumento::Identidade), true,
         TipoDeDocumento::Identidade, Destino()},
        {"posto à mão: fica onde e como o usuário pôs", manual, true, TipoDeDocumento::Casamento,
         Destino::vaga("prop:0:id")},
        {"já lido: fica com a sua leitura", lido, false, TipoDeDocumento::Auto, Destino::vaga("prop:0:id")},
        {"outro conteúdo", doc(outro), false, TipoDeDocumento::Auto, Destino::vaga("prop:0:id")},
        {"tipo que a IA não lê", doc(copia, TipoDeDocumento::Ccir), false, TipoDeDocumento::Ccir,
         Destino::vaga("prop:0:id")},
        {"arquivo que não existe", doc(pasta.caminho("sumiu.png")), false, TipoDeDocumento::Auto,
         Destino::vaga("prop:0:id")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<DocTriagem> docs{c.antes};
        EXPECT_EQ(usarLeiturasPagas(docs, pagas, impressao, true), c.toma ? 1 : 0);
        EXPECT_EQ(docs[0].tipo, c.tipo);
        EXPECT_EQ(docs[0].destino, c.destino);
        EXPECT_EQ(docs[0].leitura.json == leitura.json, c.toma);
        EXPECT_EQ(docs[0].situacao == SituacaoDoDoc::Nova, c.antes.situacao == SituacaoDoDoc::Nova && !c.toma);
    }
}

TEST_F(LeiturasPagasTeste, oBlocoGuardaAsDeCadaJanelaEDescartaOQueNaoEhImpressao)
{
    LeiturasPagas daOutra;
    const QJsonObject cnh{{"tipo", "cnh"}, {"campos", QJsonObject{{"nome", "ANA SOUZA"}}}};
    guardada(daOutra, {outro}, leituraDoDocumento(cnh), impressao);
    QJsonObject bloco = blocoComLeiturasPagas({}, daOutra);
    bloco = blocoComLeiturasPagas(bloco, pagas);
    QJsonObject guardadas = bloco.value("leiturasPagas").toObject();
    guardadas.insert("../../etc/passwd", leitura.json);
    guardadas.insert(QString(32, 'f'), 7);
    bloco.insert("leiturasPagas", guardadas);

    const LeiturasPagas lidas = leiturasPagas(bloco);
    EXPECT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas.value(impressaoDosArquivos({copia})).json, leitura.json);
    EXPECT_EQ(lidas.value(impressaoDosArquivos({outro})).json, cnh);
    // One looked up alone is the same, by the same rule.
    EXPECT_EQ(leituraPagaDoBloco(bloco, impressaoDosArquivos({outro})).json, cnh);
    EXPECT_TRUE(leituraPagaDoBloco(bloco, "../../etc/passwd").vazia());
    EXPECT_TRUE(leituraPagaDoBloco(bloco, QString(32, 'f')).vazia());
    // Nothing read, nothing written.
    EXPECT_FALSE(blocoComLeiturasPagas({}, {}).contains("leiturasPagas"));
}

// A drawing saved before, with a slot read from two files under the
// fingerprint of that time: opened now, the slot stays read with those files
// and their reading paid for is found under today's fingerprint; a slot
// whose files changed since, or of one file, keeps what it had.
TEST_F(LeiturasPagasTeste, impressaoDeVariosArquivosGuardadaAntesContinuaLida)
{
    const Impressao antes = [](const QStringList& a) { return impressaoDosArquivosDeAntes(a); };
    const struct
    {
        const char* caso;
        QStringList arquivos;
        QString impressao;
        QString esperado;
    } casos[] = {
        {"dois arquivos lidos antes", {rg, outro}, antes({rg, outro}), impressao({rg, outro})},
        {"arquivos trocados depois", {rg, outro}, antes({rg, copia}), antes({rg, copia})},
        {"um arquivo", {rg}, impressao({rg}), impressao({rg})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes{cartaoDosProprietarios({QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}}})};
        Vaga& v = *vagaPorChave(cartoes, "prop:0:id");
        v.arquivos = c.arquivos;
        registrarLeitura(v, c.impressao, {});
        LeiturasPagas guardadas{{c.impressao, leitura}};
        impressoesDeAntes(cartoes, guardadas, listados(c.arquivos), antes, impressao);
        EXPECT_EQ(v.impressao, c.esperado);
        EXPECT_EQ(podeLer(v, impressao(v.arquivos)), c.impressao == c.esperado && c.arquivos.size() > 1
                                                         ? LeituraDaVaga::Permitida
                                                         : LeituraDaVaga::ArquivosJaLidos);
        EXPECT_EQ(guardadas.value(c.esperado).json, leitura.json);
    }
}

// A reading of several files is kept under the list and under each file,
// the copy's content among them; a file that is gone gives no fingerprint,
// nor does the list it was in.
TEST_F(LeiturasPagasTeste, leituraDeVariosArquivosValePelaListaEPorCadaUm)
{
    EXPECT_EQ(
        impressoesDaLeitura({rg, outro}, impressao),
        (QStringList{impressaoDosArquivos({copia}), impressaoDosArquivos({outro}), impressaoDosArquivos({rg, outro})}));
    EXPECT_EQ(impressoesDaLeitura({rg, pasta.caminho("sumiu.png")}, impressao),
              QStringList{impressaoDosArquivos({rg})});
}

// A reply kept as paid for (under impressoesDaLeitura of its files) is
// applied however it came, a slot's reading or an identification, in
// either window: a copy of the file listed in the other window takes that
// reading instead of being sent again.
TEST_F(LeiturasPagasTeste, respostaFicaPagaParaAsDuasJanelas)
{
    const QJsonArray donoAna{QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}}};
    const QJsonArray trechoDaAna{QJsonObject{{"indice", 0}, {"nome", "Ana"}}};
    for (const bool proprietarios : {true, false})
        for (const bool daVaga : {true, false}) {
            SCOPED_TRACE(std::string(proprietarios ? "proprietários" : "confrontantes")
                         + (daVaga ? ", leitura da caixa" : ", identificação"));
            LeiturasPagas novas;
            guardada(novas, {rg}, leitura, impressao);
            if (daVaga) {
                std::vector<Cartao> cartoes = proprietarios ? std::vector<Cartao>{cartaoDosProprietarios(donoAna)}
                                                            : cartoesDosConfrontantes(trechoDaAna);
                Cartao& ana = cartoes.at(0);
                const auto v = std::find_if(ana.vagas.begin(), ana.vagas.end(), [](const Vaga& candidata) {
                    return candidata.tipo == TipoVaga::Identidade && candidata.titular == 0 && !candidata.conjuge;
                });
                ASSERT_NE(v, ana.vagas.end());
                v->arquivos = {rg};
                std::vector<DocTriagem> docs{doc(rg, TipoDeDocumento::Identidade)};
                docs[0].destino = Destino::vaga(v->chave);
                const std::optional<DocLido> lido =
                    aplicarLeituraDaVaga(ana, *v, docs, {rg}, impressao({rg}), leitura, impressao);
                ASSERT_TRUE(lido.has_value());
                EXPECT_EQ(lido->campos.value("nome"), "Ana");
                EXPECT_EQ(docs[0].situacao, SituacaoDoDoc::Lida);
                EXPECT_EQ(docs[0].leitura.json, leitura.json);
            } else {
                DocTriagem d = doc(rg);
                aplicarIdentificacao(d, leitura, 1, proprietarios);
                EXPECT_EQ(d.situacao, SituacaoDoDoc::Lida);
                EXPECT_EQ(d.tipo, TipoDeDocumento::Identidade);
                EXPECT_TRUE(d.destino.vazio());
            }
            std::vector<DocTriagem> naOutra{doc(copia)};
            EXPECT_EQ(usarLeiturasPagas(naOutra, novas, impressao, !proprietarios), 1);
            EXPECT_EQ(naOutra[0].leitura.json, leitura.json);
        }
}

// What an earlier opening of either window paid for is known to the next
// one, under today's fingerprint, and saved again with what that one paid.
TEST_F(LeiturasPagasTeste, aberturaSeguinteJuntaOQueAsAnterioresPagaram)
{
    const Impressao antes = [](const QStringList& a) { return impressaoDosArquivosDeAntes(a); };
    const LeituraDoDocumento cnh = leituraDoDocumento({{"tipo", "cnh"}, {"campos", QJsonObject{{"nome", "ANA"}}}});
    LeiturasPagas anteriores = pagas;
    anteriores.insert(antes({rg, outro}), cnh);
    const QJsonObject bloco = blocoComLeiturasPagas({}, anteriores);
    std::vector<Cartao> cartoes{cartaoDosProprietarios({QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}}})};
    Vaga& v = *vagaPorChave(cartoes, "prop:0:id");
    v.arquivos = {rg, outro};
    registrarLeitura(v, antes({rg, outro}), {});

    LeiturasPagas destaAbertura = leiturasPagasAoAbrir(bloco, cartoes, listados({rg, outro}), antes, impressao);
    EXPECT_EQ(destaAbertura.value(impressao({rg, outro})).json, cnh.json);
    std::vector<DocTriagem> docs{doc(copia)};
    EXPECT_EQ(usarLeiturasPagas(docs, destaAbertura, impressao, false), 1);
    const QString nova = pasta.png("DSC0003.png");
    guardada(destaAbertura, {nova}, cnh, impressao);
    const LeiturasPagas salvas = leiturasPagas(blocoComLeiturasPagas(bloco, destaAbertura));
    EXPECT_EQ(salvas.value(impressao({copia})).json, leitura.json);
    EXPECT_EQ(salvas.value(impressao({nova})).json, cnh.json);
}

// A drawing opened by the next process: a listed file unchanged is known by
// the content kept with it and finds its paid reading without a byte read;
// one rewritten with its size and modification time put back has changed:
// it loses its reading and is never read; one the drawing kept no content
// of (saved before) is left to its door, unread here until received there.
TEST_F(LeiturasPagasTeste, aberturaNumNovoProcessoNaoLeOsArquivosListados)
{
    const QString trocado = pasta.png("cnh-ana.png");
    const QString deAntes = pasta.png("cpf-ana.png");
    guardada(pagas, {trocado}, leitura, impressao);
    guardada(pagas, {deAntes}, leitura, impressao);
    std::vector<Cartao> cartoes{cartaoDosProprietarios({QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}}})};
    const QJsonObject bloco = semConteudoGuardado(
        blocoComEstado({}, cartoes, listados({rg, trocado, deAntes}), {}, {}, true), "docsProprietarios", 2);
    QByteArray outraFoto = lerBytes(trocado);
    outraFoto[outraFoto.size() / 2] = char(outraFoto[outraFoto.size() / 2] ^ 0x55);
    ASSERT_TRUE(trocarComAMesmaHora(trocado, outraFoto));

    esquecerImpressoes();
    std::vector<DocTriagem> docs = documentosGuardados(bloco, cartoes, true).docs;
    std::vector<DocLido> leituras;
    const qint64 bytes = bytesLidosPelasImpressoes();
    const qint64 abertos = arquivosLidosPeloCaminho();
    const QStringList aReceber = marcarArquivosMudados(docs, cartoes, leituras);
    EXPECT_EQ(aReceber, QStringList{deAntes});
    MemoriaDeArquivos memoria;
    memoria.aguardar(aReceber);
    const Impressao agora = [&memoria](const QStringList& a) { return memoria.impressao(a); };
    EXPECT_EQ(usarLeiturasPagas(docs, pagas, agora, true), 1);
    const SituacaoDoDoc esperadas[] = {SituacaoDoDoc::Lida, SituacaoDoDoc::Mudou, SituacaoDoDoc::Nova};
    for (size_t i = 0; i < docs.size(); ++i)
        EXPECT_EQ(docs[i].situacao, esperadas[i]) << docs[i].arquivo.toStdString();
    EXPECT_EQ(bytesLidosPelasImpressoes(), bytes);
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);

    // Received at its door, off the host's thread: its paid reading found.
    lembrarImpressao(identidadeDe(deAntes), impressaoDosBytes(lerBytes(deAntes)));
    memoria.aguardar({});
    EXPECT_EQ(usarLeiturasPagas(docs, pagas, agora, true), 1);
    EXPECT_EQ(docs[2].situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
    // Kept again, each unchanged file with its content, the changed one with none of its new bytes.
    const QJsonArray guardados =
        blocoComEstado({}, cartoes, docs, {}, leituras, true).value("docsProprietarios").toArray();
    EXPECT_EQ(guardados[0].toObject().value("impressao").toString(), impressaoDosArquivos({rg}));
    EXPECT_NE(guardados[1].toObject().value("impressao").toString(), impressaoDosBytes(outraFoto));
    EXPECT_EQ(guardados[2].toObject().value("impressao").toString(), impressaoDosArquivos({deAntes}));
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
}

// The older form of a list is asked only of a read slot whose files are all
// listed and as they were listed, and whose current form is not the slot's:
// never of a file changed since or not listed.
TEST_F(LeiturasPagasTeste, formaDeAntesSoDosArquivosSemMudanca)
{
    const struct
    {
        const char* caso;
        bool trocar;
        bool listar;
        bool atual;
        int perguntas;
    } casos[] = {
        {"guardada antes", false, true, false, 1},
        {"um arquivo mudou", true, true, false, 0},
        {"um arquivo não listado", false, false, false, 0},
        {"já da forma de hoje", false, true, true, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList arquivos{pasta.png(QStringLiteral("frente %1.png").arg(n)),
                                   pasta.png(QStringLiteral("verso %1.png").arg(n))};
        ++n;
        int perguntas = 0;
        const Impressao antes = [&perguntas](const QStringList& a) {
            ++perguntas;
            return impressaoDosArquivosDeAntes(a);
        };
        std::vector<Cartao> cartoes{cartaoDosProprietarios({QJsonObject{{"titular", QJsonObject{{"nome", "Ana"}}}}})};
        Vaga& v = *vagaPorChave(cartoes, "prop:0:id");
        v.arquivos = arquivos;
        const QString guardadaComo = c.atual ? impressao(arquivos) : impressaoDosArquivosDeAntes(arquivos);
        registrarLeitura(v, guardadaComo, {});
        const std::vector<DocTriagem> docs = listados(c.listar ? arquivos : arquivos.mid(1));
        if (c.trocar) {
            QByteArray bytes = lerBytes(arquivos[1]);
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
            ASSERT_TRUE(trocarComAMesmaHora(arquivos[1], bytes));
        }
        LeiturasPagas guardadas{{guardadaComo, leitura}};
        impressoesDeAntes(cartoes, guardadas, docs, antes, impressao);
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(v.impressao, c.perguntas > 0 ? impressao(arquivos) : guardadaComo);
        EXPECT_EQ(guardadas.contains(impressao(arquivos)), c.perguntas > 0 || c.atual);
    }
}

// The files handed over to the other window, in the next process: an
// unchanged one is known by the content kept with its entry, so a copy of
// it dropped here stays out without the handed-over file read; one changed
// since is no longer that document and is not read; one kept without its
// content (saved before) is left to its door.
TEST_F(LeiturasPagasTeste, entreguesAOutraJanelaNumNovoProcessoNaoSaoLidos)
{
    const QString trocado = pasta.png("rg-bia.png");
    const QString deAntes = pasta.png("rg-caio.png");
    std::vector<DocTriagem> docs = listados({rg, trocado, deAntes});
    for (DocTriagem& d : docs) {
        d.destino = Marca::Confrontantes;
        impressao({d.arquivo});
    }
    QJsonObject bloco = blocoComEstado({}, donos(1), docs, {}, {}, true);
    QJsonArray entregues = bloco.value("pendentes").toArray();
    ASSERT_EQ(entregues.size(), 3);
    QJsonObject semConteudo = entregues[2].toObject();
    semConteudo.remove("impressao");
    semConteudo.remove("resumo");
    entregues[2] = semConteudo;
    const QByteArray antigo = lerBytes(trocado);
    QByteArray outraFoto = antigo;
    outraFoto[outraFoto.size() / 2] = char(outraFoto[outraFoto.size() / 2] ^ 0x55);
    ASSERT_TRUE(trocarComAMesmaHora(trocado, outraFoto));
    const QString copiaDoAntigo = pasta.caminho("bia de novo.png");
    escreverBytes(copiaDoAntigo, antigo);

    esquecerImpressoes();
    // The files dropped now, received at their door.
    for (const QString& solto : {copia, copiaDoAntigo, outro})
        lembrarImpressao(identidadeDe(solto), impressaoDosBytes(lerBytes(solto)));
    const qint64 abertos = arquivosLidosPeloCaminho();
    const QStringList aReceber = entreguesAReceber(entregues);
    EXPECT_EQ(aReceber, QStringList{deAntes});
    MemoriaDeArquivos memoria;
    memoria.aguardar(aReceber);
    const Impressao agora = [&memoria](const QStringList& a) { return memoria.impressao(a); };
    EXPECT_EQ(semOsJaEntregues({copia, copiaDoAntigo, outro}, entregues, agora), (QStringList{copiaDoAntigo, outro}));
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
}

TEST_F(LeiturasPagasTeste, arquivoJaEntregueAOutraJanelaNaoEntraDeNovo)
{
    const QJsonArray entregues{QJsonObject{{"arquivo", rg}, {"para", "confrontantes"}},
                               QJsonObject{{"arquivo", pasta.caminho("sumiu.png")}, {"para", "confrontantes"}}};
    const QString sumido = pasta.caminho("sumiu2.png");
    EXPECT_EQ(semOsJaEntregues({rg, copia, outro, sumido}, entregues, impressao), (QStringList{outro, sumido}));
    EXPECT_EQ(semOsJaEntregues({rg, outro}, {}, impressao), (QStringList{rg, outro}));
}

TEST(RestaurarCartoes, quantidadeEDadosDaMatricula)
{
    const struct
    {
        const char* caso;
        bool proprietarios;
        int guardada;
        int esperada;
    } casos[] = {
        {"mais do que a tabela", true, 5, 5},
        {"passa do limite dos proprietários", true, 25, 20},
        {"menos do que a tabela", true, 2, 3},
        {"passa do limite de um vizinho", false, 25, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes;
        QString chave;
        if (c.proprietarios) {
            cartoes = donos(3);
            chave = "prop";
        } else {
            cartoes = cartoesDosConfrontantes(
                QJsonArray{QJsonObject{{"indice", 0}, {"nome", "Ana; Bia; Caio"}, {"imovelNumero", "77"}}});
            chave = cartoes[0].chave;
        }
        const QJsonObject bloco{
            {chaveDosCartoes(c.proprietarios), QJsonObject{{chave, QJsonObject{{"quantidade", c.guardada}}}}}};
        restaurarCartoes(cartoes, bloco, c.proprietarios);
        EXPECT_EQ(cartoes[0].quantidade, c.esperada);
    }

    // The deed data the host's table gave stays; the rest comes from the reading kept.
    std::vector<Cartao> vizinho =
        cartoesDosConfrontantes(QJsonArray{QJsonObject{{"indice", 0}, {"imovelNumero", "77"}}});
    restaurarCartoes(
        vizinho,
        QJsonObject{{"confrontantes",
                     QJsonObject{{vizinho[0].chave,
                                  QJsonObject{{"matricula", "99"}, {"cns", "12.345-6"}, {"areaMatricula", "10 ha"}}}}}},
        false);
    EXPECT_EQ(vizinho[0].matricula, "77");
    EXPECT_EQ(vizinho[0].cns, "12.345-6");
    EXPECT_EQ(vizinho[0].areaMatricula, "10 ha");
}

TEST(RestaurarCartoes, caixaLidaVoltaLidaEArquivosQueNaoSaoDocumentoFicamDeFora)
{
    PastaDeDocumentos pasta;
    const QString mat = pasta.pdf("matricula.pdf", 5);
    QDir().mkpath(pasta.caminho("pasta.pdf"));
    const QJsonObject bloco = objeto(QStringLiteral(R"({"proprietarios": {"prop": {"matricula": "4.321",
        "vagas": [{"chave": "prop:mat", "tipo": 0, "lida": true, "hash": "abc", "alertas": ["rasura"],
                   "arquivos": ["%1", "/etc/passwd", "%2", "/sumiu/scan.jpg"]}]}}})")
                                         .arg(mat, pasta.caminho("pasta.pdf"))
                                         .toUtf8());
    std::vector<Cartao> cartoes = donos(0);
    restaurarCartoes(cartoes, bloco, true);
    const Vaga* v = vagaPorChave(cartoes, "prop:mat");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->lida);
    EXPECT_EQ(v->alertas, QStringList{"rasura"});
    EXPECT_EQ(v->arquivos, (QStringList{mat, "/sumiu/scan.jpg"}));
    EXPECT_EQ(cartoes[0].matricula, "4.321");
    EXPECT_TRUE(cartoes[0].identidadesLiberadas());
}

TEST(RestaurarCartoes, blocoDeTiposErradosNaoRestauraNada)
{
    for (const char* json : {R"({"proprietarios": 5})", R"({"proprietarios": {"prop": []}})",
                             R"({"proprietarios": {"prop": {"vagas": {"x": 1}, "quantidade": "muitos"}}})"}) {
        SCOPED_TRACE(json);
        std::vector<Cartao> cartoes = donos(2);
        const std::vector<Vaga> antes = cartoes[0].vagas;
        restaurarCartoes(cartoes, objeto(json), true);
        EXPECT_EQ(cartoes[0].quantidade, 2);
        EXPECT_EQ(cartoes[0].vagas.size(), antes.size());
    }
}

class DocumentosGuardadosTeste : public ::testing::Test
{
protected:
    DocumentosGuardados carregar(const QJsonArray& lista, const QJsonArray& pendentes = {}, bool proprietarios = true)
    {
        QJsonObject bloco{{chaveDosDocumentos(proprietarios), lista}, {"pendentes", pendentes}};
        return documentosGuardados(bloco, cartoes, proprietarios);
    }

    PastaDeDocumentos pasta;
    std::vector<Cartao> cartoes = donos(1);
};

TEST_F(DocumentosGuardadosTeste, quemVoltaParaALista)
{
    const QString existe = pasta.png("rg.png");
    const QString lido = pasta.pdf("lido.pdf", 2);
    const QString fora = pasta.png("fora.png");
    const QString semCaixa = pasta.png("sem caixa.png");
    const QString velha = pasta.png("caixa velha.png");
    QDir().mkpath(pasta.caminho("pasta.pdf"));
    const QJsonObject resultado{{"tipo", "RG"}, {"campos", QJsonObject{{"nome", "Ana"}}}};
    const QJsonArray lista{
        // on a slot: as stored, whether the file exists or not
        QJsonObject{
            {"arquivo", "/sumiu/na caixa.jpg"}, {"tipo", "identidade"}, {"destino", "prop:0:id"}, {"manual", true}},
        // without destination and the file gone: dropped
        QJsonObject{{"arquivo", "/sumiu/solto.jpg"}, {"tipo", "identidade"}},
        // without destination: placed again
        QJsonObject{{"arquivo", existe}, {"tipo", "identidade"}, {"destino", "@confrontantes"}, {"manual", true}},
        // identified and paid for: the reading stays
        QJsonObject{{"arquivo", lido}, {"tipo", "identidade"}, {"situacao", "lido"}, {"resultado", resultado}},
        // the user's choices without slot stay
        QJsonObject{{"arquivo", fora}, {"destino", "@fora"}, {"manual", true}},
        QJsonObject{{"arquivo", semCaixa}, {"tipo", "identidade"}, {"destino", ""}, {"manual", true}},
        // a slot no card has any more
        QJsonObject{{"arquivo", velha}, {"tipo", "identidade"}, {"destino", "prop:9:id"}, {"manual", true}},
        // what the wizard may not send, even on a slot
        QJsonObject{{"arquivo", "/etc/passwd"}, {"destino", "prop:mat"}},
        QJsonObject{{"arquivo", pasta.caminho("pasta.pdf")}, {"destino", "prop:mat"}},
        QJsonObject{{"arquivo", 12}, {"destino", "prop:mat"}},
        QJsonValue("não é objeto"),
    };
    const DocumentosGuardados g = carregar(lista);
    EXPECT_EQ(arquivosDe(g.docs),
              (QStringList{"na caixa.jpg", "rg.png", "lido.pdf", "fora.png", "sem caixa.png", "caixa velha.png"}));
    ASSERT_EQ(g.docs.size(), 6u);
    EXPECT_EQ(g.docs[0].destino, Destino::vaga("prop:0:id"));
    EXPECT_TRUE(g.docs[0].manual);
    EXPECT_EQ(g.docs[1].destino, Destino());
    EXPECT_FALSE(g.docs[1].manual);
    EXPECT_EQ(g.docs[2].situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(g.docs[2].leitura.json, resultado);
    EXPECT_EQ(g.docs[3].destino, Destino(Marca::Fora));
    EXPECT_EQ(g.docs[4].destino, Destino());
    EXPECT_TRUE(g.docs[4].manual);
    EXPECT_EQ(g.docs[5].destino, Destino());
    EXPECT_FALSE(g.docs[5].manual);
    EXPECT_EQ(g.recebidos, 0);
}

TEST_F(DocumentosGuardadosTeste, entregaEntreAsJanelas)
{
    const QString casamento = pasta.pdf("casamento.pdf", 2);
    const QString jaNaLista = pasta.png("rg.png");
    const QJsonObject paraMim{{"arquivo", casamento}, {"tipo", "casamento"}, {"para", "proprietarios"}};
    const QJsonObject repetido{{"arquivo", jaNaLista}, {"para", "proprietarios"}};
    const QJsonObject paraAOutra{{"arquivo", "/v/trecho.pdf"}, {"tipo", "matricula_final"}, {"para", "confrontantes"}};
    const QJsonObject sumido{{"arquivo", "/sumiu/rg.jpg"}, {"para", "proprietarios"}};
    const QJsonObject perigoso{{"arquivo", "/etc/shadow"}, {"para", "proprietarios"}};
    const DocumentosGuardados g = carregar(QJsonArray{QJsonObject{{"arquivo", jaNaLista}}},
                                           QJsonArray{paraMim, repetido, paraAOutra, sumido, perigoso});
    // Taken whether the file exists or not, each once; the other window's entry kept as it was.
    EXPECT_EQ(arquivosDe(g.docs), (QStringList{"rg.png", "casamento.pdf", "rg.jpg"}));
    EXPECT_EQ(g.recebidos, 2);
    EXPECT_EQ(g.pendentesDaOutra, QJsonArray{paraAOutra});

    // The neighbours window takes what the owners window set aside.
    const DocumentosGuardados v = carregar({}, QJsonArray{paraMim, paraAOutra}, false);
    EXPECT_EQ(arquivosDe(v.docs), QStringList{"trecho.pdf"});
    EXPECT_EQ(v.recebidos, 1);
    EXPECT_EQ(v.pendentesDaOutra, QJsonArray{paraMim});
}

// A deed handed over by the owners window, which lists a neighbour's
// excerpt it identified, or read on its own deed box, as a whole deed: the
// neighbours window lists one of at most 3 pages as the final excerpt, in
// a new entry or one it had listed; the owners window takes a deed as it
// came.
TEST_F(DocumentosGuardadosTeste, trechoEntreguePelaOutraJanelaEhTrechoFinal)
{
    const struct
    {
        const char* caso;
        bool proprietarios;
        const char* tipo;
        int paginas;
        TipoDeDocumento esperado;
    } casos[] = {
        {"matrícula de 1 página nos vizinhos", false, "matricula", 1, TipoDeDocumento::MatriculaFinal},
        {"matrícula de 3 páginas nos vizinhos", false, "matricula", 3, TipoDeDocumento::MatriculaFinal},
        {"matrícula de 5 páginas nos vizinhos", false, "matricula", 5, TipoDeDocumento::Matricula},
        {"identidade nos vizinhos", false, "identidade", 1, TipoDeDocumento::Identidade},
        {"matrícula de 1 página nos donos", true, "matricula", 1, TipoDeDocumento::Matricula},
        {"trecho final nos donos", true, "matricula_final", 1, TipoDeDocumento::MatriculaFinal},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString novo = pasta.pdf(QStringLiteral("novo %1.pdf").arg(c.caso), c.paginas);
        const QString listado = pasta.pdf(QStringLiteral("listado %1.pdf").arg(c.caso), c.paginas);
        const auto entregue = [&](const QString& arquivo) {
            return QJsonObject{{"arquivo", arquivo},
                               {"tipo", c.tipo},
                               {"paginas", c.paginas},
                               {"situacao", "lido"},
                               {"resultado", QJsonObject{{"tipo", "matricula"}}},
                               {"para", c.proprietarios ? "proprietarios" : "confrontantes"}};
        };
        const DocumentosGuardados g =
            carregar(QJsonArray{QJsonObject{{"arquivo", listado}, {"tipo", "auto"}, {"paginas", c.paginas}}},
                     QJsonArray{entregue(novo), entregue(listado)}, c.proprietarios);
        ASSERT_EQ(g.docs.size(), 2u);
        EXPECT_EQ(g.docs[0].tipo, c.esperado);
        EXPECT_EQ(g.docs[1].tipo, c.esperado);
    }
}

// A file listed here and not read yet, handed over read by the other
// window: its reading comes along (nothing paid for is paid again); a file
// read here keeps its own reading.
TEST_F(DocumentosGuardadosTeste, leituraEntregueNaoEhPagaDeNovo)
{
    const QString foto = pasta.png("IMG_0001.png");
    const QString lidoAqui = pasta.png("rg.png");
    const QJsonObject resultado{{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Ana"}}}};
    const QJsonObject meu{{"arquivo", lidoAqui},
                          {"tipo", "identidade"},
                          {"situacao", "lido"},
                          {"resultado", QJsonObject{{"campos", QJsonObject{{"nome", "Bia"}}}}}};
    const auto entregue = [&](const QString& arquivo) {
        return QJsonObject{{"arquivo", arquivo},
                           {"tipo", "identidade"},
                           {"situacao", "lido"},
                           {"resultado", resultado},
                           {"para", "proprietarios"}};
    };
    const DocumentosGuardados g =
        carregar(QJsonArray{QJsonObject{{"arquivo", foto}, {"tipo", "auto"}, {"destino", "prop:0:id"}}, meu},
                 QJsonArray{entregue(foto), entregue(lidoAqui)});
    ASSERT_EQ(g.docs.size(), 2u);
    EXPECT_EQ(g.docs[0].tipo, TipoDeDocumento::Identidade);
    EXPECT_EQ(g.docs[0].situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(g.docs[0].leitura.json, resultado);
    EXPECT_EQ(g.docs[0].destino, Destino()); // placed again by the name read
    EXPECT_EQ(g.docs[1].leitura.json, meu.value("resultado").toObject());
    EXPECT_EQ(g.recebidos, 1);
    EXPECT_EQ(documentosAIdentificar(g.docs), QStringList());
}

TEST_F(DocumentosGuardadosTeste, tiposErradosDaoListaVazia)
{
    const QJsonObject bloco = objeto(R"({"docsProprietarios": "texto", "pendentes": 5})");
    const DocumentosGuardados g = documentosGuardados(bloco, cartoes, true);
    EXPECT_TRUE(g.docs.empty());
    EXPECT_TRUE(g.pendentesDaOutra.isEmpty());
    EXPECT_EQ(g.recebidos, 0);
}

TEST(LeiturasGuardadas, voltamComoForamGravadasSemCaminhosPerigosos)
{
    DocLido l;
    l.cartao = "nJOSE";
    l.titular = 1;
    l.conjuge = true;
    l.tipoVaga = TipoVaga::Identidade;
    l.tipo = "rg";
    l.arquivos = {"/d/rg.jpg", "/etc/passwd"};
    l.campos = {{"nome", "José"}, {"cpf", "1"}};
    l.data = QDate(2020, 1, 31);
    const QJsonObject bloco{{"leiturasConfrontantes", QJsonArray{l.paraJson(), 3, QJsonObject{{"tipoVaga", 9}}}}};
    const std::vector<DocLido> lidas = leiturasGuardadas(bloco, false);
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].cartao, "nJOSE");
    EXPECT_EQ(lidas[0].titular, 1);
    EXPECT_TRUE(lidas[0].conjuge);
    EXPECT_EQ(lidas[0].tipoVaga, TipoVaga::Identidade);
    EXPECT_EQ(lidas[0].tipo, "rg");
    EXPECT_EQ(lidas[0].arquivos, QStringList{"/d/rg.jpg"});
    EXPECT_EQ(lidas[0].campos, l.campos);
    EXPECT_EQ(lidas[0].data, l.data);
    EXPECT_EQ(lidas[1].tipoVaga, TipoVaga::Casamento);
    EXPECT_EQ(lidas[1].titular, -1);
    EXPECT_TRUE(leiturasGuardadas(bloco, true).empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
