// Files that hold no document, brought to the wizard's doors (a slot box,
// the general zone): refused where they are dropped, each named with why,
// never listed, sent nor paid.

#include <sys/stat.h>
#include <unistd.h>

#include "ApoioAssistente.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisRegras.h"
#include "shell/tema/PluginTema.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class SemDocumento : public AssistenteComServico
{
protected:
    void SetUp() override
    {
        AssistenteComServico::SetUp();
        j = donos();
        assentar();
    }

    QString estado() { return achar<QLabel>(j.get(), "zelMaisEstado")->text(); }

    // The warning that names the files and why, in the window's alert colour.
    static QString aviso(const QStringList& motivos)
    {
        return QStringLiteral("<span style='color:%1'>%2.</span>")
            .arg(PluginTema::alerta(), motivos.join(QStringLiteral("; ")).toHtmlEscaped());
    }

    const Vaga* vaga(const QString& chave) { return cartaoDaVaga(j->vista().cartoes, chave).second; }

    std::unique_ptr<ZelvarMaisJanela> j;
};

} // namespace

// Dropped on José Antônio's identity box or on the marriage certificate's,
// a file that holds no document is not put there: the box stays empty and
// unread, nothing is listed, and the reading sends nothing.
TEST_F(SemDocumento, caixaRecusaOArquivoSemDocumentoENadaELido)
{
    for (const char* caixa : {"prop:0:id", "prop:0:cas"}) {
        for (const PastaDeDocumentos::SemDocumento& s : pasta.recusados()) {
            SCOPED_TRACE(QStringLiteral("%1 em %2").arg(QFileInfo(s.caminho).fileName(), caixa).toStdString());
            auto* zona = achar<ZonaDocumento>(j.get(), QStringLiteral("zelMaisZona_") + caixa);
            // A link to a device is no file: the box does not take the drag.
            if (!QFileInfo(s.caminho).isFile()) {
                EXPECT_FALSE(arrastarPara(zona, {s.caminho}));
                continue;
            }
            ASSERT_TRUE(arrastarPara(zona, {s.caminho}));
            esperarVerificacao(j);
            assentar();
            EXPECT_EQ(estado(), aviso({s.motivo}));
            ASSERT_NE(vaga(caixa), nullptr);
            EXPECT_TRUE(vaga(caixa)->arquivos.isEmpty());
            EXPECT_FALSE(vaga(caixa)->lida);
            EXPECT_TRUE(j->vista().docs.empty());
        }
    }
    j->lerTudo();
    assentar();
    EXPECT_TRUE(servico.pedidos().empty());
}

// With a document, a file that holds none refuses the whole drop: the box
// is one document's, and the engineer sees which file to leave out.
TEST_F(SemDocumento, caixaRecusaAQuedaInteiraNomeandoSoOArquivoVazio)
{
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    const QString vazio = pasta.semDocumento().front().caminho;
    ASSERT_TRUE(arrastarPara(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:0:id"), {rg, vazio}));
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(estado(), aviso({"vazio.pdf: arquivo vazio"}));
    EXPECT_TRUE(vaga("prop:0:id")->arquivos.isEmpty());
}

// Dropped on the general zone, the files that hold no document are named
// with why and left out of the list; the document among them is listed.
TEST_F(SemDocumento, zonaGeralNomeiaCadaArquivoSemDocumentoENaoOLista)
{
    QStringList soltos;
    QStringList motivos;
    for (const PastaDeDocumentos::SemDocumento& s : pasta.semDocumento()) {
        soltos << s.caminho;
        motivos << s.motivo;
    }
    const QString rg = pasta.png("rg jose antonio ribeiro.png");
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), soltos + QStringList{rg}));
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(estado(), "1 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. "
                            + aviso(motivos));
    ASSERT_EQ(j->vista().docs.size(), 1u);
    EXPECT_EQ(j->vista().docs[0].arquivo, rg);
    EXPECT_EQ(achar<QTableWidget>(j.get(), "zelMaisDocs")->rowCount(), 1);
}

// The pages the list shows and prices are the PDF reader's: a deed guarded
// only against editing is listed with its three pages and priced by them;
// the words of a page tree that claims 40, in a file no PDF reader opens,
// are neither listed nor priced, and the reading sends the deed alone.
TEST_F(SemDocumento, paginasDoLeitorDePdfNaListaENoPreco)
{
    const QString inteira = pasta.gravar("matricula inteira.pdf", pdfProtegido(3, "matricula inteira", ""));
    const QString quarenta = pasta.gravar("matricula quarenta.pdf", "%PDF-1.4\n<< /Type /Pages /Count 40 >>\n%%EOF\n");
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {inteira, quarenta}));
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(estado(), "1 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. "
                            + aviso({"matricula quarenta.pdf: arquivo incompleto ou danificado"}));
    const QTableWidget* tabela = achar<QTableWidget>(j.get(), "zelMaisDocs");
    EXPECT_EQ(coluna(tabela, 0), QStringList{"matricula inteira.pdf (3 pág.)"});
    EXPECT_EQ(coluna(tabela, 3), QStringList{"na fila (~23 QT)"});
    lerAteOFim(j.get());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].json["arquivos"][0]["nome"].toString(), "matricula inteira.pdf");
}

// A folder dropped on the general zone holding a scan, zz.pdf (a link to
// /dev/zero) and a sparse file of 3 GB: the two are refused by what the
// file system says, no byte of them read; the scan is listed and read, the
// one request. The same folder dropped again reads no byte at all.
TEST_F(SemDocumento, pastaComDispositivoEArquivoEnormeSoLeODocumento)
{
    const QString scan = pasta.pdf("lote/scan matricula.pdf", 2);
    pasta.recusadosSemLer("lote");
    const qint64 antes = bytesLidosPelasImpressoes();
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {pasta.caminho("lote")}));
    esperarVerificacao(j);
    assentar();
    EXPECT_TRUE(estado().contains("grande.pdf passa de 12 MB")) << estado().toStdString();
    EXPECT_TRUE(estado().contains("zz.pdf não pôde ser aberto")) << estado().toStdString();
    ASSERT_EQ(j->vista().docs.size(), 1u);
    EXPECT_EQ(j->vista().docs[0].arquivo, scan);
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, QFileInfo(scan).size());
    lerAteOFim(j.get());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].json["arquivos"][0]["nome"].toString(), "scan matricula.pdf");

    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {pasta.caminho("lote")}));
    esperarVerificacao(j);
    assentar();
    EXPECT_EQ(j->vista().docs.size(), 1u);
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, QFileInfo(scan).size());
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// What a door cannot open is named with why, never skipped: a pipe, a
// dangling link and a file the user may not read inside a dropped folder,
// and a pipe dropped alone on the general zone. None is opened (a pipe's
// open would wait for good); the scan beside them is listed.
TEST_F(SemDocumento, oQueNaoAbreNaPastaOuSozinhoTemNomeEMotivo)
{
    const QString scan = pasta.pdf("lote/scan matricula.pdf", 1);
    const QString fila = pasta.caminho("lote/fila.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pasta.caminho("lote/sumiu.pdf"), pasta.caminho("lote/perdido.pdf")));
    const QString fechado = pasta.gravar("lote/fechado.pdf", pdfDePaginas(1, "fechado"));
    ASSERT_TRUE(QFile::setPermissions(fechado, QFileDevice::WriteOwner));
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {pasta.caminho("lote")}));
    esperarVerificacao(j);
    assentar();
    const QString naoComum = "não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)";
    EXPECT_TRUE(estado().contains("fila.pdf não pôde ser aberto: " + naoComum)) << estado().toStdString();
    EXPECT_TRUE(estado().contains("perdido.pdf não pôde ser aberto: o arquivo não existe mais"))
        << estado().toStdString();
    if (::geteuid() != 0) { // root reads every file
        EXPECT_TRUE(estado().contains("fechado.pdf não pôde ser aberto: sem permissão de leitura"))
            << estado().toStdString();
    }
    ASSERT_FALSE(j->vista().docs.empty());
    EXPECT_TRUE(std::any_of(j->vista().docs.cbegin(), j->vista().docs.cend(),
                            [&](const DocTriagem& d) { return d.arquivo == scan; }));

    const QString sozinho = pasta.caminho("sozinho.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(sozinho).constData(), 0600), 0);
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {sozinho}));
    esperarVerificacao(j);
    assentar();
    EXPECT_TRUE(estado().contains("sozinho.pdf não pôde ser aberto: " + naoComum)) << estado().toStdString();
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
