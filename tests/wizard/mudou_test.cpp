// A listed file changed on disk between two openings of the wizard: known by
// the metadata kept with it, never by reading it, and its old reading is
// neither shown, applied nor priced until the file is dropped again.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTableWidget>

#include <sys/stat.h>

#include "ApoioLeitura.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "service/PedidosPagos.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Mudou : public Leitura
{
protected:
    // The sample holder's RG as the service reads it.
    static ServicoSimulado::Roteiro rgLido()
    {
        return ServicoSimulado::Roteiro::json(
            200, lido(5, {{"tipo", "rg"},
                          {"campos", QJsonObject{{"nome", "José Antônio Ribeiro"}, {"rg", "1.234.567 SSP/GO"}}}}));
    }

    // The holder's identity read from rg, then the window closed with "Cancelar".
    void lerOrgEFechar(const QString& rg)
    {
        j->soltar("prop", "prop:0:id", {rg});
        esperarVerificacao(j);
        assentar();
        servico.roteirizar(rgLido());
        lerEsperando();
        ASSERT_EQ(aparenciaDaVaga(*vaga("prop:0:id")), AparenciaDaCaixa::Lida);
        ASSERT_EQ(j->vista().leituras.size(), 1u);
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
        j.reset();
    }

    // The file rewritten in place with the bytes of another person's
    // picture, made under that name; those bytes.
    QByteArray reescreverComOutra(const QString& arquivo, const QString& outra)
    {
        const QByteArray bytes = lerBytes(pasta.imagem(outra));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return bytes;
    }

    QString situacaoNaLista(const QString& arquivo) { return j->situacaoDoc(*j->documentoListado(arquivo)).texto; }

    // The window opened again; "Ler com IA" clicked if it may be.
    void reabrirELer()
    {
        j = donos();
        assentar();
        j->lerTudo();
        assentar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 20000));
    }
};

// The RG rewritten in place with another person's picture: on opening, its
// row says so, its box is read no more, nothing of it waits for the record
// cards, and "Ler com IA" neither prices nor sends it. Dropped again, it
// comes through the door and is read anew.
TEST_F(Mudou, arquivoReescritoPerdeALeituraAteSerSoltoDeNovo)
{
    const QString rg = pasta.imagem("rg ana.png");
    lerOrgEFechar(rg);
    const QByteArray outra = reescreverComOutra(rg, "rg de outra pessoa.png");
    reabrirELer();
    EXPECT_EQ(situacaoNaLista(rg), "mudou desde a leitura: solte de novo");
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Mudou);
    EXPECT_FALSE(vaga("prop:0:id")->lida);
    EXPECT_NE(aparenciaDaVaga(*vaga("prop:0:id")), AparenciaDaCaixa::Lida);
    EXPECT_TRUE(j->vista().leituras.empty());
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    EXPECT_EQ(servico.pedidos().size(), 1u);
    // Another kind chosen on its row: it stays changed, nothing to read.
    auto* tipo = qobject_cast<QComboBox*>(achar<QTableWidget>(j.get(), "zelMaisDocs")->cellWidget(0, 1));
    ASSERT_NE(tipo, nullptr);
    tipo->setCurrentIndex((tipo->currentIndex() + 1) % tipo->count());
    assentar();
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Mudou);
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    // Closed and opened again: it still says so, no reading came back.
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    reabrirELer();
    EXPECT_EQ(situacaoNaLista(rg), "mudou desde a leitura: solte de novo");
    EXPECT_EQ(servico.pedidos().size(), 1u);

    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {rg}));
    esperarVerificacao(j);
    assentar();
    ASSERT_EQ(j->vista().docs.size(), 1u);
    EXPECT_NE(j->documentoListado(rg)->situacao, SituacaoDoDoc::Mudou);
    servico.roteirizar(rgLido());
    lerEsperando();
    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[1].bytesDosArquivos().value(0), outra);
}

// The RG replaced by a named pipe, a sparse file of 3 GB, or removed: its
// row stays and says why, no byte of it is read, nothing is sent. An
// unchanged file keeps its reading.
// The RG rewritten in place after its drop, before it was read: "Ler com
// IA" takes its fingerprint from no read of its path on the host's thread;
// its door reads it again, and what that door read is what is sent and
// what the paid reading is kept under.
TEST_F(Mudou, arquivoReescritoAntesDaLeituraVaiComoAPortaOLeu)
{
    const QString rg = pasta.imagem("rg reescrito.png");
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    assentar();
    const QByteArray outra = reescreverComOutra(rg, "rg de quem reescreveu.png");
    const qint64 abertos = arquivosLidosPeloCaminho();
    servico.roteirizar(rgLido());
    lerEsperando();
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const QList<QByteArray> enviados = servico.pedidos().back().bytesDosArquivos();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0], outra);
    EXPECT_EQ(situacaoNaLista(rg), "✓ lido");
    EXPECT_TRUE(leiturasPagasDoDesenho(&host, DesenhoDaJanela(host.desenho())).contains(impressaoDosBytes(outra)));
}

TEST_F(Mudou, arquivoQueVirouOutraCoisaFicaNaListaSemSerLido)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString&)> trocar;
        QString situacao;
        bool lida;
    };
    const std::vector<Caso> casos = {
        {"pipe",
         [](const QString& c) {
             QFile::remove(c);
             ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0);
         },
         "virou pasta, pipe ou dispositivo: não é lido", false},
        {"esparso",
         [&](const QString& c) {
             QFile::remove(c);
             pasta.esparso(QFileInfo(c).fileName(), qint64(3) << 30);
         },
         "mudou desde a leitura: solte de novo", false},
        {"apagado", [](const QString& c) { QFile::remove(c); }, "sumiu do disco desde a leitura", false},
        {"intacto", [](const QString&) {}, "✓ lido", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        j = donos();
        const QString rg = pasta.imagem(QStringLiteral("rg %1.png").arg(caso.nome));
        const size_t pedidos = servico.pedidos().size();
        lerOrgEFechar(rg);
        caso.trocar(rg);
        const qint64 lidos = bytesLidosPelasImpressoes();
        reabrirELer();
        EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
        ASSERT_EQ(j->vista().docs.size(), 1u);
        EXPECT_EQ(situacaoNaLista(rg), caso.situacao);
        EXPECT_EQ(aparenciaDaVaga(*vaga("prop:0:id")) == AparenciaDaCaixa::Lida, caso.lida);
        EXPECT_EQ(j->vista().leituras.size(), caso.lida ? 1u : 0u);
        EXPECT_EQ(servico.pedidos().size(), pedidos + 1);
        j.reset();
    }
}

// A drawing saved before the files' metadata was kept: its reading stands
// as it did, and the metadata is kept from then on.
TEST_F(Mudou, blocoSemOsDadosDoArquivoLeComoAntes)
{
    const QString rg = pasta.imagem("rg antigo.png");
    lerOrgEFechar(rg);
    ASSERT_EQ(bloco().value("docsProprietarios").toArray().size(), 1);
    host.desenho()->gravarDados("zelvarMais", semChavesGuardadas(bloco(), "docsProprietarios", 0, {"arquivoComo"}));

    reabrirELer();
    EXPECT_EQ(situacaoNaLista(rg), "✓ lido");
    EXPECT_TRUE(vaga("prop:0:id")->lida);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    EXPECT_TRUE(bloco().value("docsProprietarios").toArray()[0].toObject().contains("arquivoComo"));
}

// The drawing opened again by the next process (nothing of this one's
// readings or copies known): an unchanged RG is known by what the drawing
// kept beside its metadata and stays read without a byte of it read; one
// the drawing kept no content of (saved before) is read once at its door,
// off the host's thread, never by its path, and still finds its paid
// reading; one rewritten with its size and modification time put back is
// changed, not trusted. None is sent to the service again.
TEST_F(Mudou, reabertoPeloProximoProcessoNaoLeOArquivoPeloCaminho)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString&)> mudar;
        QString situacao;
        bool lidoNaPorta;
    };
    const std::vector<Caso> casos = {
        {"intacto", [](const QString&) {}, "✓ lido", false},
        {"desenho de antes",
         [&](const QString&) {
             host.desenho()->gravarDados("zelvarMais", semConteudoGuardado(bloco(), "docsProprietarios", 0));
         },
         "✓ lido", true},
        {"trocado com a mesma hora",
         [](const QString& c) {
             QByteArray bytes = lerBytes(c);
             bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
             ASSERT_TRUE(trocarComAMesmaHora(c, bytes));
         },
         "mudou desde a leitura: solte de novo", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        j = donos();
        const QString rg = pasta.imagem(QStringLiteral("rg %1.png").arg(caso.nome));
        lerOrgEFechar(rg);
        const size_t pedidos = servico.pedidos().size();
        caso.mudar(rg);
        // The next process knows no fingerprint and keeps no copy.
        esquecerImpressoes();
        ASSERT_TRUE(QDir(sub(QString::fromLatin1(kPastaDosRecebidos))).removeRecursively());
        const qint64 bytes = bytesLidosPelasImpressoes();
        const qint64 abertos = arquivosLidosPeloCaminho();

        j = donos();
        esperarAAbertura();
        EXPECT_EQ(situacaoNaLista(rg), caso.situacao);
        EXPECT_EQ(aparenciaDaVaga(*vaga("prop:0:id")) == AparenciaDaCaixa::Lida, caso.situacao == "✓ lido");
        EXPECT_FALSE(j->lerTudo());
        EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
        EXPECT_EQ(bytesLidosPelasImpressoes() - bytes, caso.lidoNaPorta ? QFileInfo(rg).size() : 0);
        EXPECT_EQ(servico.pedidos().size(), pedidos);
        // Kept again with its content: the opening after reads nothing.
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
        if (caso.lidoNaPorta)
            EXPECT_TRUE(bloco().value("docsProprietarios").toArray()[0].toObject().contains("impressao"));
        j.reset();
    }
}

// A wizard cancelled with a deed read lets its copy go at once, not when the
// host ends. Opened again, its "Inserir" puts in the bank the bytes read,
// taken again at the file's door while it still holds them; a file that
// holds others since is refused by name, and nothing enters the bank.
TEST_F(Mudou, canceladaLargaACopiaEReabertaGuardaNoBancoSoOQueFoiLido)
{
    for (const bool reescrita : {false, true}) {
        SCOPED_TRACE(reescrita ? "reescrita depois de reaberta" : "intacta");
        host.definirDesenho(DesenhoSimulado::amostra());
        j = donos();
        const QString nome = reescrita ? "matricula reescrita.pdf" : "matricula intacta.pdf";
        const QString mat = pasta.pdf(nome, 2);
        const QByteArray lidos = lerBytes(mat);
        j->soltar("prop", "prop:mat", {mat});
        esperarVerificacao(j);
        assentar();
        const QString copia = arquivoParaGuardar(mat);
        ASSERT_TRUE(QFileInfo::exists(copia));
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
        lerEsperando();
        ASSERT_TRUE(vaga("prop:mat")->lida);
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
        j.reset();
        EXPECT_FALSE(QFileInfo::exists(copia));

        j = donos();
        assentar();
        ASSERT_EQ(j->vista().leituras.size(), 1u);
        if (reescrita)
            pasta.gravar(nome, pdfDePaginas(3, "a matrícula de outro imóvel"));
        const size_t noBanco = banco().size();
        const size_t avisos = host.chamadasDe("avisar").size();
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
        esperarInsercao(j.get());
        const std::vector<EntradaBanco> b = banco();
        if (reescrita) {
            EXPECT_EQ(b.size(), noBanco);
            ASSERT_EQ(size_t(host.chamadasDe("avisar").size()), avisos + 1);
            EXPECT_TRUE(host.chamadasDe("avisar").back().argumentos.value(1).contains(
                "a cópia lida dele não está mais na pasta de dados do Zelvar"));
        } else {
            ASSERT_EQ(b.size(), noBanco + 1);
            EXPECT_EQ(lerBytes(b.back().arquivo), lidos);
            EXPECT_EQ(size_t(host.chamadasDe("avisar").size()), avisos);
        }
        j.reset();
    }
}

} // namespace
} // namespace ZELVAR_ARQUIVO
} // namespace
