#include "formats/DocxSimples.h"
#include "formats/GravacaoAoLado.h"
#include "formats/OdsWriter.h"
#include "formats/Zip.h"

#include "ApoioFerramentas.h"
#include "ApoioGravacaoAoLado.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

bool temEntrada(const QString& caminho, const QString& nome)
{
    return OdsWriter::zipEntryNames(lerBytes(caminho)).contains(nome);
}

// The archive a backup writes: an entry whose bytes come from a source in
// pieces, larger than one piece of the writer.
bool gravarZipEmPedacos(const QString& caminho, QString* erro)
{
    Zip::EscritorZip zip;
    qint64 falta = 3 << 20;
    return zip.abrir(caminho, erro)
           && zip.adicionarDe(
               "banco/scan.pdf",
               [&](char* pedaco, qint64 maximo) {
                   const qint64 n = std::min(falta, maximo);
                   std::memset(pedaco, 's', size_t(n));
                   falta -= n;
                   return n;
               },
               erro)
           && zip.concluir(erro);
}

// The writers of the formats library that write where the user chose.
std::vector<GravadorDeArquivo> gravadores()
{
    const auto docx = [](const QString& c) { return temEntrada(c, "word/document.xml"); };
    return {
        {"relatório em Word", "Conferência antes do protocolo.docx",
         [](const QString& c, QString* erro) {
             return DocxSimples::escrever(
                 c, DocxSimples::par("Matrícula 12.345: confira a certidão.", "left", false, 22, 160), false, erro);
         },
         docx},
        {"pacote de Word", "Resposta.docx",
         [](const QString& c, QString* erro) {
             DocxSimples::Documento d;
             d.corpo = DocxSimples::par("Em resposta à nota devolutiva...", "both", false, 22, 160);
             d.estilos = DocxSimples::estilos({}, {});
             d.rodape = DocxSimples::rodape(QStringLiteral("Terra Firme Agrimensura"), {}, {}, 9000);
             return DocxSimples::escreverPacote(c, d, erro);
         },
         docx},
        {"planilha", "vertices.ods",
         [](const QString& c, QString* erro) {
             return OdsWriter::writeSpreadsheet(c, {{"Vértices", {{"M-01", "E 123", "N 456"}}}}, erro);
         },
         [](const QString& c) { return temEntrada(c, "content.xml"); }},
        {"zip em memória", "dados.zip",
         [](const QString& c, QString* erro) {
             return OdsWriter::writeZip(c, {{"a.txt", QByteArray(4096, 'a')}}, erro);
         },
         [](const QString& c) { return OdsWriter::readZip(lerBytes(c)).size() == 1; }},
        {"zip em pedaços", "backup.zip", gravarZipEmPedacos,
         [](const QString& c) { return temEntrada(c, "banco/scan.pdf"); }},
        {"bytes inteiros", "lista.csv",
         [](const QString& c, QString* erro) {
             return gravarInteiro(c, QByteArray("Vértice;Confrontante\n").repeated(200), erro);
         },
         [](const QString& c) { return lerBytes(c).startsWith("Vértice;"); }},
    };
}

// Root passes every permission check: while this lives a process whose
// effective user is root takes the unprivileged "nobody"'s identity (the
// real user stays root, which lets it come back).
class ComoUsuarioComum
{
public:
    ComoUsuarioComum() : trocou(::geteuid() == 0 && ::seteuid(65534) == 0) {}
    ~ComoUsuarioComum()
    {
        if (trocou)
            (void)::seteuid(0);
    }
    ComoUsuarioComum(const ComoUsuarioComum&) = delete;
    ComoUsuarioComum& operator=(const ComoUsuarioComum&) = delete;

private:
    bool trocou;
};

} // namespace

// A save that the disk cuts short (a full disk, a file-size limit) leaves the
// file the user already had as it was: a DOCX or an archive used to be
// emptied before a byte of the new one existed, then left cut at the limit.
TEST(GravacaoAoLado, gravacaoQueFalhaDeixaOArquivoAnteriorIntacto)
{
    for (const GravadorDeArquivo& g : gravadores())
        conferirGravacaoQueFalha(g);
}

// A disk that takes every byte and refuses them only at the sync or the
// close (a network folder, a quota, a removed stick): the save file, whole
// to the eye but not on the disk, used to be renamed over the earlier file.
TEST(GravacaoAoLado, discoQueRecusaNoFimDeixaOArquivoAnteriorIntacto)
{
    for (const GravadorDeArquivo& g : gravadores())
        conferirGravacaoRecusadaNoFim(g);
}

TEST(GravacaoAoLado, modoQueNaoSeCopiaFalhaEDeixaOArquivoAnteriorIntacto)
{
    for (const GravadorDeArquivo& g : gravadores())
        conferirModoQueNaoSeCopia(g);
}

TEST(GravacaoAoLado, gravacaoQueDaCertoSubstituiOArquivoAnterior)
{
    for (const GravadorDeArquivo& g : gravadores())
        conferirGravacaoQueSubstitui(g);
}

// An archive abandoned before its end (a cancelled backup, a source that
// failed) takes no place and leaves nothing.
TEST(GravacaoAoLado, zipNaoConcluidoNaoTomaOLugar)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("backup.zip");
    escreverBytes(caminho, arquivoAnterior());
    {
        Zip::EscritorZip zip;
        ASSERT_TRUE(zip.abrir(caminho));
        ASSERT_TRUE(zip.adicionar("a.txt", "a"));
        EXPECT_EQ(lerBytes(caminho), arquivoAnterior());
    }
    EXPECT_EQ(lerBytes(caminho), arquivoAnterior());
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{"backup.zip"});
}

// A new file takes what the process's umask leaves: it used to be 0644
// whatever the umask, a backup's CPFs readable by every user of the
// machine. A file replaced keeps its own mode.
TEST(GravacaoAoLado, arquivoNovoTomaAMascaraEOSubstituidoGuardaSeuModo)
{
    for (const GravadorDeArquivo& g : gravadores())
        conferirModosDoArquivo(g);
}

// A link the office keeps to a shared folder stays a link: the file it names
// takes the new bytes, and the save file goes beside that file.
TEST(GravacaoAoLado, ligacaoSimbolicaLevaAoArquivoQueElaNomeia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("servidor"));
    const QString alvo = pasta.filePath("servidor/proposta.docx"), ligacao = pasta.filePath("proposta.docx");
    escreverBytes(alvo, arquivoAnterior());
    ASSERT_TRUE(QFile::link(alvo, ligacao));
    QString erro;
    ASSERT_TRUE(DocxSimples::escrever(ligacao, DocxSimples::par("Nova", "left", false, 22, 0), false, &erro))
        << erro.toStdString();
    EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
    EXPECT_TRUE(temEntrada(alvo, "word/document.xml"));
    EXPECT_EQ(arquivosDaPasta(pasta.filePath("servidor")), QStringList{"proposta.docx"});
}

// A file the user made read-only is not replaced behind its back, though
// its folder would allow it; a missing folder fails with its reason. Neither
// leaves a file.
TEST(GravacaoAoLado, arquivoSomenteLeituraEPastaInexistenteFalham)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("proposta.pdf");
    escreverBytes(caminho, "assinada");
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0444), 0);
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7777)));
    QString motivo;
    bool gravou = true;
    {
        ComoUsuarioComum usuario;
        gravou = gravarInteiro(caminho, "por cima", &motivo);
    }
    EXPECT_FALSE(gravou);
    EXPECT_EQ(motivo, "sem permissão de acesso");
    EXPECT_EQ(lerBytes(caminho), "assinada");
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{"proposta.pdf"});

    EXPECT_FALSE(gravarInteiro(pasta.filePath("nao/existe/proposta.pdf"), "x", &motivo));
    EXPECT_TRUE(motivo.startsWith("arquivo ou pasta inexistente")) << motivo.toStdString();
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{"proposta.pdf"});
}

// A folder one may write and enter but not list (0333) cannot be opened to
// put its names on the disk after the rename. The whole new file is in its
// place by then: the save succeeds, a new file and one replaced alike.
TEST(GravacaoAoLado, pastaQueNaoSePodeListarRecebeOArquivo)
{
    QTemporaryDir pasta;
    const QByteArray nomeDaPasta = QFile::encodeName(pasta.path());
    const QString caminho = pasta.filePath("proposta.pdf");
    ASSERT_EQ(::chmod(nomeDaPasta.constData(), 0333), 0);
    QString motivo;
    bool listavel = true, novo = false, substituido = false;
    {
        ComoUsuarioComum usuario;
        const int aberta = ::open(nomeDaPasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        listavel = aberta >= 0;
        if (listavel)
            ::close(aberta);
        novo = gravarInteiro(caminho, "primeira", &motivo);
        substituido = novo && gravarInteiro(caminho, "segunda", &motivo);
    }
    ASSERT_EQ(::chmod(nomeDaPasta.constData(), 0700), 0);
    if (listavel)
        FALTA_NESTA_MAQUINA("um usuário sem privilégios", "a pasta 0333 pôde ser aberta para leitura");
    EXPECT_TRUE(novo) << motivo.toStdString();
    EXPECT_TRUE(substituido) << motivo.toStdString();
    EXPECT_EQ(lerBytes(caminho), "segunda");
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{"proposta.pdf"});
}

// A device cannot be replaced: it is written in place and stays a device.
TEST(GravacaoAoLado, dispositivoEGravadoNoLugar)
{
    if (!QFile::exists("/dev/full"))
        FALTA_FERRAMENTA("/dev/full ausente");
    QString motivo;
    EXPECT_FALSE(gravarInteiro("/dev/full", "x", &motivo));
    EXPECT_EQ(motivo, "o disco não aceitou todos os dados (disco cheio?)");
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    EXPECT_TRUE(gravarInteiro("/dev/null", "x", &motivo));
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
