// A document put by hand on the wrong box and read, then the right one put
// there, in the same opening or a later one on the saved drawing, dropped on
// the box or with the whole sample folder: every box ends with its own
// document, no file shows another's reading as read, each file keeps its
// own reading in the drawing, "×" takes a file and its reading out of the
// drawing, and every document is paid once.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioRespostasDaLeitura.h"
#include "ApoioServicoSimulado.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kPasta = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/");
const QString kLeituras = QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/");

// Who or which deed the stand-in's reading of that sample file names: its
// deed number, else its holder's name.
QString donoDaLeitura(const QJsonObject& leitura)
{
    const QJsonObject campos = leitura.value("campos").toObject();
    const QString numero = campos.value("imovelNumero").toString();
    return numero.isEmpty() ? campos.value("nome").toString() : numero;
}

QString donoDoArquivo(const QString& nome)
{
    QString base = nome.left(nome.lastIndexOf('.'));
    base.replace('.', '_');
    QFile f(kLeituras + "ler." + base + ".json");
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return donoDaLeitura(QJsonDocument::fromJson(f.readAll()).object());
}

class TrocaNaCaixa : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(servico.ligar());
    }

    std::unique_ptr<ZelvarMaisJanela> abrir(bool proprietarios) { return proprietarios ? donos() : vizinhos(); }

    static void ler(ZelvarMaisJanela* j)
    {
        QPushButton* ler = achar<QPushButton>(j, "zelMaisLer");
        ASSERT_TRUE(ler->isEnabled());
        QTest::mouseClick(ler, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
    }

    static void soltarNaCaixa(ZelvarMaisJanela* j, const QString& caixa, const QString& arquivo)
    {
        ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j, "zelMaisZona_" + caixa), {kPasta + arquivo}));
        esperarVerificacao(j);
        assentar();
    }

    // How many requests sent each file's content (by its name in the sample folder).
    QMap<QString, int> envios() const
    {
        QMap<QString, QString> nomePeloConteudo;
        for (const QFileInfo& f : QDir(kPasta).entryInfoList(QDir::Files)) {
            QFile a(f.filePath());
            EXPECT_TRUE(a.open(QIODevice::ReadOnly));
            nomePeloConteudo.insert(QCryptographicHash::hash(a.readAll(), QCryptographicHash::Sha256).toHex(),
                                    f.fileName());
        }
        QMap<QString, int> n;
        for (const auto& p : servico.pedidos())
            for (const QJsonValue& a : p.json.value("arquivos").toArray()) {
                const QByteArray bytes = QByteArray::fromBase64(a.toObject().value("base64").toString().toLatin1());
                n[nomePeloConteudo.value(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())]++;
            }
        return n;
    }

    // The row of the documents table that lists that file.
    static int linhaDe(ZelvarMaisJanela* j, const QString& arquivo)
    {
        const QStringList nomes = coluna(achar<QTableWidget>(j, "zelMaisDocs"), 0);
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes[i].startsWith(arquivo))
                return i;
        return -1;
    }

    ServicoLigado servico;
};

// Every read file in the window, and every file the drawing keeps, holds
// its own reading; every file on a box with a reading is that box's own.
void cadaArquivoComASuaLeitura(const ZelvarMaisJanela* j, const QJsonObject& bloco, bool proprietarios)
{
    for (const DocTriagem& d : j->vista().docs) {
        const QString nome = QFileInfo(d.arquivo).fileName();
        SCOPED_TRACE(nome.toStdString());
        if (d.leitura.vazia())
            continue;
        EXPECT_EQ(donoDaLeitura(d.leitura.json), donoDoArquivo(nome));
        const auto [cartao, vaga] = cartaoDaVaga(j->vista().cartoes, d.destino.chaveDaVaga());
        if (vaga)
            EXPECT_TRUE(leituraCabeNaVaga(*cartao, *vaga, d.leitura)) << d.destino.texto().toStdString();
    }
    for (const QJsonValue& e : bloco.value(chaveDosDocumentos(proprietarios)).toArray()) {
        const QJsonObject doc = e.toObject();
        const QString nome = QFileInfo(doc.value("arquivo").toString()).fileName();
        if (doc.contains("resultado") && !doc.value("resultado").toObject().isEmpty())
            EXPECT_EQ(donoDaLeitura(doc.value("resultado").toObject()), donoDoArquivo(nome)) << nome.toStdString();
    }
    for (const Cartao& c : j->vista().cartoes)
        for (const Vaga& v : c.vagas)
            EXPECT_FALSE(v.lida && v.deOutro()) << v.chave.toStdString();
}

struct Documento
{
    const char* caso;
    bool proprietarios;
    const char* caixa;
    const char* errado;
    const char* certo;
    const char* caixaDoErrado; // where the wrong document's reading sends it
    size_t pedidosDaPasta;     // what the whole folder costs in that window, each document once
};

const Documento kDocumentos[] = {
    {"identidade de uma dona", true, "prop:1:id", "rg-carlos-eduardo-ribeiro.pdf", "cnh-ana-beatriz-ribeiro-costa.png",
     "prop:2:id", 6},
    {"matrícula de um vizinho", false, "conf:m0-12345:mat", "matricula-8.910-trecho-final.pdf",
     "matricula-12.345-trecho-final.pdf", "conf:m0-8910:mat", 7},
    {"documento de uma cônjuge", true, "prop:0:conj", "rg-jose-antonio-ribeiro.png",
     "rg-cpf-maria-aparecida-ribeiro.pdf", "prop:0:id", 6},
    // A document of another kind, on a box of its own person or property.
    {"RG na caixa da certidão de casamento", true, "prop:0:cas", "rg-cpf-maria-aparecida-ribeiro.pdf",
     "certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "prop:0:conj", 6},
    {"certidão de casamento na caixa de identidade", true, "prop:0:id",
     "certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "rg-jose-antonio-ribeiro.png", "prop:0:cas", 6},
    {"RG na caixa da matrícula", false, "conf:m0-12345:mat", "rg-sebastiao-pereira-de-almeida.png",
     "matricula-12.345-trecho-final.pdf", "conf:m0-12345:0:id", 7},
    {"matrícula na caixa de identidade", false, "conf:nRAIMUNDO NONATO FERREIRA:0:id",
     "matricula-15.872-trecho-final.pdf", "rg-raimundo-nonato-ferreira.png", "conf:m0-15872:mat", 7},
};

} // namespace

TEST_F(TrocaNaCaixa, cadaCaixaComOSeuDocumentoCadaLeituraPagaUmaVez)
{
    for (const Documento& doc : kDocumentos)
        for (const bool reaberta : {false, true})
            for (const bool comAPasta : {false, true}) {
                SCOPED_TRACE(std::string(doc.caso) + (reaberta ? ", noutra abertura" : ", na mesma abertura")
                             + (comAPasta ? ", com a pasta" : ", na caixa"));
                host.definirDesenho(DesenhoSimulado::amostra());
                servico.limparPedidos();
                // Each case on a computer that never paid for these contents.
                ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively());
                const QString errado = QString::fromUtf8(doc.errado);
                const QString certo = QString::fromUtf8(doc.certo);

                auto j = abrir(doc.proprietarios);
                soltarNaCaixa(j.get(), doc.caixa, errado);
                ler(j.get());
                // Read as another's: it goes to its own box, the box it was put on is empty again.
                EXPECT_EQ(j->documentoListado(kPasta + errado)->destino,
                          Destino::vaga(QString::fromUtf8(doc.caixaDoErrado)));
                EXPECT_FALSE(vagaPorChave(j->vista().cartoes, doc.caixa)->lida);
                if (reaberta)
                    j = abrir(doc.proprietarios);

                if (comAPasta) {
                    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {kPasta}));
                    esperarVerificacao(j);
                    assentar();
                } else {
                    soltarNaCaixa(j.get(), doc.caixa, certo);
                }
                ler(j.get());

                const Vaga* caixa = vagaPorChave(j->vista().cartoes, doc.caixa);
                ASSERT_NE(caixa, nullptr);
                EXPECT_TRUE(caixa->lida);
                EXPECT_FALSE(caixa->deOutro());
                EXPECT_EQ(aparenciaDaVaga(*caixa), AparenciaDaCaixa::Lida);
                EXPECT_EQ(caixa->trocas, 0);
                ASSERT_EQ(caixa->arquivos.size(), 1);
                EXPECT_EQ(QFileInfo(caixa->arquivos[0]).fileName(), certo);
                const Vaga* doErrado = vagaPorChave(j->vista().cartoes, doc.caixaDoErrado);
                EXPECT_EQ(aparenciaDaVaga(*doErrado), AparenciaDaCaixa::Lida);
                cadaArquivoComASuaLeitura(j.get(), bloco(), doc.proprietarios);

                // Each document paid once: the wrong one and the right one,
                // or the folder's documents, the wrong one among them.
                const QMap<QString, int> enviados = envios();
                for (auto it = enviados.cbegin(); it != enviados.cend(); ++it)
                    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
                EXPECT_EQ(servico.pedidos().size(), comAPasta ? doc.pedidosDaPasta : 2u);

                // "×" on the wrong document: it and its reading leave the
                // box it went to and the drawing; the right one stays read.
                const int linha = linhaDe(j.get(), errado);
                ASSERT_GE(linha, 0);
                QTest::mouseClick(achar<QPushButton>(j.get(), QStringLiteral("zelMaisDocRemover_%1").arg(linha)),
                                  Qt::LeftButton);
                assentar();
                const QByteArray guardado = QJsonDocument(bloco()).toJson();
                const QJsonObject cartoes = bloco().value(chaveDosCartoes(doc.proprietarios)).toObject();
                EXPECT_FALSE(QJsonDocument(cartoes).toJson().contains(errado.toUtf8()));
                EXPECT_FALSE(QJsonDocument(bloco().value(chaveDosDocumentos(doc.proprietarios)).toArray())
                                 .toJson()
                                 .contains(errado.toUtf8()));
                EXPECT_FALSE(vagaPorChave(j->vista().cartoes, doc.caixaDoErrado)->lida);
                EXPECT_TRUE(vagaPorChave(j->vista().cartoes, doc.caixa)->lida);
                EXPECT_TRUE(guardado.contains(certo.toUtf8()));
            }
}

// A box read with its own document, then given someone else's file: the
// file read goes to its own box, the box keeps its document, its reading
// and its one exchange, and the records the insertion uses say the same.
TEST_F(TrocaNaCaixa, caixaLidaGuardaOSeuDocumentoQuandoOutroArquivoEDeOutraPessoa)
{
    const struct
    {
        const char* caso;
        bool proprietarios;
        const char* caixa;
        const char* seu;
        const char* deOutro;
        const char* caixaDoOutro;
        const char* cpfDaCaixa; // what the box's person read from their own document
    } casos[] = {
        {"proprietários", true, "prop:1:id", "cnh-ana-beatriz-ribeiro-costa.png", "rg-carlos-eduardo-ribeiro.pdf",
         "prop:2:id", "639.402.718-43"},
        {"confrontantes", false, "conf:m0-12345:0:id", "rg-sebastiao-pereira-de-almeida.png",
         "rg-raimundo-nonato-ferreira.png", "conf:nRAIMUNDO NONATO FERREIRA:0:id", "815.263.704-17"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        servico.limparPedidos();
        auto j = abrir(c.proprietarios);
        soltarNaCaixa(j.get(), c.caixa, c.seu);
        ler(j.get());
        soltarNaCaixa(j.get(), c.caixa, c.deOutro);
        ler(j.get());

        const Vaga* caixa = vagaPorChave(j->vista().cartoes, c.caixa);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(aparenciaDaVaga(*caixa), AparenciaDaCaixa::Lida);
        EXPECT_EQ(caixa->trocas, 0);
        EXPECT_EQ(caixa->arquivos, QStringList{kPasta + c.seu});
        EXPECT_EQ(j->documentoListado(kPasta + c.seu)->destino, Destino::vaga(c.caixa));
        EXPECT_EQ(j->documentoListado(kPasta + c.deOutro)->destino, Destino::vaga(c.caixaDoOutro));
        EXPECT_EQ(aparenciaDaVaga(*vagaPorChave(j->vista().cartoes, c.caixaDoOutro)), AparenciaDaCaixa::Lida);
        // The window and the insertion agree: the card's person holds what
        // their own document says, and the record cards get each reading once.
        const auto [cartao, vaga] = cartaoDaVaga(j->vista().cartoes, c.caixa);
        EXPECT_EQ(cartao->titulares.at(size_t(vaga->titular)).lidos.value("cpf"), c.cpfDaCaixa);
        QStringList lidos;
        for (const DocLido& l : j->vista().leituras)
            lidos << QFileInfo(l.arquivos.value(0)).fileName();
        QStringList esperados{c.seu, c.deOutro};
        lidos.sort();
        esperados.sort();
        EXPECT_EQ(lidos, esperados);
        EXPECT_EQ(servico.pedidos().size(), 2u);
        cadaArquivoComASuaLeitura(j.get(), bloco(), c.proprietarios);
    }
}

// Two copies of one document dropped together on a box are one reading.
TEST_F(TrocaNaCaixa, duasCopiasSoltasNumaCaixaSaoLidasEPagasUmaVez)
{
    QTemporaryDir pastaDasCopias;
    ASSERT_TRUE(pastaDasCopias.isValid());
    const QString copia = pastaDasCopias.filePath("DSC0001.pdf");
    ASSERT_TRUE(QFile::copy(kPasta + "rg-carlos-eduardo-ribeiro.pdf", copia));
    auto j = abrir(true);
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:2:id"),
                             {copia, kPasta + "rg-carlos-eduardo-ribeiro.pdf"}));
    esperarVerificacao(j);
    assentar();
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")
                    ->text()
                    .contains("DSC0001.pdf ficou de fora: é o mesmo arquivo que rg-carlos-eduardo-ribeiro.pdf"));
    ler(j.get());
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(vagaPorChave(j->vista().cartoes, "prop:2:id")->arquivos,
              QStringList{kPasta + "rg-carlos-eduardo-ribeiro.pdf"});
}

// Only the boxes green with their own document count in "Leituras: N de
// M": José's RG on his box and a copy of it on the certificate's box, read
// in one run, count one; a deed the service read nothing in counts none, its box says so, and
// the deed analysis, with no deed of the property read, analyses nothing.
TEST_F(TrocaNaCaixa, soAsCaixasVerdesContamEANadaLidoNaoEhAnalisado)
{
    auto j = abrir(true);
    PastaDeDocumentos copias;
    soltarNaCaixa(j.get(), "prop:0:id", "rg-jose-antonio-ribeiro.png");
    const QString copia = copias.copia(kPasta + "rg-jose-antonio-ribeiro.png", "copia.png");
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:0:cas"), {copia}));
    esperarVerificacao(j);
    assentar();
    ler(j.get());
    ASSERT_TRUE(vagaPorChave(j->vista().cartoes, "prop:0:cas")->deOutro());
    const QString ilegivel = copias.pdf("ilegivel.pdf", 2);
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat"), {ilegivel}));
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(15, soUmAlerta())));
    ler(j.get());

    const int total = vagasTotais(j->vista().cartoes);
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisCabecalho")
                    ->text()
                    .startsWith(QStringLiteral("<b>Leituras: 1 de %1</b>").arg(total)));
    const QString caixa = achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat")->legenda->text();
    EXPECT_TRUE(caixa.contains("A IA não leu nada em ilegivel.pdf")) << caixa.toStdString();
    EXPECT_FALSE(caixa.contains("✔")) << caixa.toStdString();
    const QString analise = achar<QLabel>(j.get(), "zelMaisAnalise")->text();
    EXPECT_TRUE(analise.contains("Nenhuma matrícula analisada")) << analise.toStdString();
    EXPECT_FALSE(analise.contains("CPF de")) << analise.toStdString();
    EXPECT_TRUE(std::none_of(j->vista().leituras.cbegin(), j->vista().leituras.cend(),
                             [&](const DocLido& l) { return l.arquivos.contains(ilegivel); }));
}

// A deed box the service read nothing in waits for its document: the same
// file dropped again, on the red box or after "×" took it out of the list,
// is sent and paid again, never taken from a reading that brought nothing,
// and no such reading is kept in the drawing.
TEST_F(TrocaNaCaixa, caixaSemNadaLidoLeOMesmoArquivoDeNovo)
{
    auto j = abrir(true);
    PastaDeDocumentos copias;
    const QString ilegivel = copias.pdf("ilegivel.pdf", 2);
    const auto soltarELer = [&] {
        ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat"), {ilegivel}));
        esperarVerificacao(j);
        assentar();
        EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")->text().startsWith("1 arquivo(s) em"))
            << achar<QLabel>(j.get(), "zelMaisEstado")->text().toStdString();
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(15, soUmAlerta())));
        ler(j.get());
    };
    soltarELer();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const QString caixa = achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat")->legenda->text();
    EXPECT_TRUE(caixa.contains("A IA não leu nada em ilegivel.pdf")) << caixa.toStdString();

    soltarELer(); // on the red box
    EXPECT_EQ(servico.pedidos().size(), 2u);

    const int linha = linhaDe(j.get(), "ilegivel.pdf");
    ASSERT_GE(linha, 0);
    QTest::mouseClick(achar<QPushButton>(j.get(), QStringLiteral("zelMaisDocRemover_%1").arg(linha)), Qt::LeftButton);
    assentar();
    soltarELer();
    EXPECT_EQ(servico.pedidos().size(), 3u);
    EXPECT_FALSE(bloco().value("leiturasPagas").toObject().contains(impressaoDosArquivos({ilegivel})));
}

// The same file dropped again on a box that read it, its reading paid for,
// asks the one question at the price the reading cost: "Cancelar" and "Usar
// a leitura paga" send nothing and keep the box as read, "Ler de novo"
// sends it once; the drawing keeps each reading's price.
TEST_F(TrocaNaCaixa, mesmoArquivoNaCaixaLidaPerguntaAntesDeLerDeNovo)
{
    auto j = abrir(true);
    PastaDeDocumentos copias;
    const QString matricula = copias.pdf("matricula.pdf", 2);
    const auto soltar = [&] {
        ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:mat"), {matricula}));
        esperarVerificacao(j);
        assentar();
    };
    const auto gastoGuardado = [&] {
        return bloco()
            .value("leiturasPagas")
            .toObject()
            .value(impressaoDosArquivos({matricula}))
            .toObject()
            .value("gasto");
    };
    soltar();
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(15, matriculaDeAnaECaio())));
    ler(j.get());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(gastoGuardado(), QJsonValue(15));

    QStringList perguntas;
    for (const char* resposta : {"Cancelar", "Usar"}) {
        SCOPED_TRACE(resposta);
        responderLeituraPaga(host, resposta, &perguntas);
        soltar();
        EXPECT_EQ(servico.pedidos().size(), 1u);
        EXPECT_TRUE(vagaPorChave(j->vista().cartoes, "prop:mat")->lida);
    }
    EXPECT_EQ(achar<QLabel>(j.get(), "zelMaisEstado")->text(),
              QStringLiteral("“%1” fica com a leitura paga (não gastou nada).")
                  .arg(vagaPorChave(j->vista().cartoes, "prop:mat")->rotulo.toHtmlEscaped()));

    responderLeituraPaga(host, "LerDeNovo", &perguntas);
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(7, matriculaDeAnaECaio())));
    soltar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(gastoGuardado(), QJsonValue(7));
    const QString pergunta =
        QStringLiteral("Já há uma leitura paga para este arquivo. | Ler de novo (~15 QuarvelTokens)");
    EXPECT_EQ(perguntas, QStringList({pergunta, pergunta, pergunta}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
