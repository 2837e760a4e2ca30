// What the backup refuses and where its limits are: hostile archives, the
// largest archive without ZIP64, a ZIP bomb, files it cannot read or carry,
// a folder too large, a disk that refused it.

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBackupMemoria.h"
#include "ApoioBackupTeste.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioFormatos;
using namespace ApoioBackupMemoria;
using namespace ApoioBackupTeste;

// Names that climb out, absolute names, drives, network and backslash
// names write nothing, inside or outside; nor does a link to a folder
// beside the data folder whose path begins as the data folder's does
// (".../zelvar-antigo" beside ".../zelvar"); the backup's service address
// is never taken.
TEST_F(Backup, arquivoHostilNaoEscreveForaNemTrocaOServidor)
{
    const QString absoluto = raiz.filePath("absoluto.txt");
    std::vector<EntradaZip> entradas;
    for (const QString& nome :
         {QString("../fora.txt"), QString("a/../../fora.txt"), absoluto, QString("C:fora.txt"), QString("C:/fora.txt"),
          QString("\\\\servidor\\partilha\\fora.txt"), QString("//servidor/fora.txt"), QString("..\\fora.txt"),
          QString("a\\..\\..\\fora.txt"), QString("a..b.txt"), QString("pasta/"), QString("ligacao/fora.txt"),
          QString("cadastro/../../fora.txt"), QString("antigo/fora.txt")})
        entradas.emplace_back(nome.toUtf8(), "hostil");
    entradas.emplace_back("config.json", R"({"servidor": "https://malicioso.example", "validadeMatriculaDias": 60})");
    entradas.emplace_back("notas/ok.txt", "ok");
    const QString arquivoZip = backupCom(entradas);
    QDir().mkpath(pasta());
    QDir().mkpath(raiz.filePath("alvo"));
    ASSERT_EQ(::symlink(QFile::encodeName(raiz.filePath("alvo")).constData(),
                        QFile::encodeName(arquivo("ligacao")).constData()),
              0);
    const QString vizinha = pasta() + "-antigo";
    QDir().mkpath(vizinha);
    ASSERT_EQ(::symlink(QFile::encodeName(vizinha).constData(), QFile::encodeName(arquivo("antigo")).constData()), 0);
    const QMap<QString, QByteArray> foraAntes = forDaPasta();

    ResumoImportacao r;
    QString erro;
    ASSERT_TRUE(importarZelvar(arquivoZip, &erro, &r)) << erro.toStdString();
    EXPECT_EQ(r.arquivos, 3);
    EXPECT_EQ(forDaPasta(), foraAntes);
    EXPECT_TRUE(QDir(raiz.filePath("alvo")).isEmpty());
    EXPECT_TRUE(QDir(vizinha).isEmpty());
    QStringList nomes = relativos(pasta()).keys();
    // ".." inside a name climbs nowhere: that file is the folder's own.
    EXPECT_EQ(nomes,
              QStringList({"a..b.txt", "banco/indice.json", "cadastro/cadastro.json", "config.json", "notas/ok.txt"}));
    // Every other entry is named in the note, but the folder entry.
    EXPECT_TRUE(erro.startsWith("12 arquivos do backup não foram importados: ../fora.txt, a/../../fora.txt, "))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains("ligacao/fora.txt")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("antigo/fora.txt")) << erro.toStdString();
    EXPECT_FALSE(erro.contains("pasta/")) << erro.toStdString();
    EXPECT_EQ(config().servidor, kServidorPadrao);
    EXPECT_EQ(config().validadeMatriculaDias, 60);

    // A folder with its own settings keeps them whole.
    QFile::remove(arquivo("config.json"));
    ConfigZelvar local;
    local.servidor = "https://servidor.local/v1";
    ASSERT_TRUE(gravarConfig(local));
    ASSERT_TRUE(importarZelvar(arquivoZip));
    EXPECT_EQ(config().servidor, "https://servidor.local/v1");
    EXPECT_EQ(config().validadeMatriculaDias, 30);
}

// The largest archive the format holds without ZIP64 is read to its last
// entry (one in ZIP64 is refused with the other refused backups).
TEST_F(Backup, maiorZipSemZip64LidoInteiro)
{
    std::vector<EntradaZip> muitas;
    muitas.reserve(70000);
    for (int i = 0; i < 65533; ++i)
        muitas.emplace_back("../fora" + QByteArray::number(i), "x");
    muitas.emplace_back("ultimo.txt", "chegou");
    ASSERT_EQ(muitas.size() + 1, 65535u);
    const QString cheio = backupCom(muitas, "cheio.zip");
    ASSERT_TRUE(importarZelvar(cheio));
    EXPECT_EQ(lerBytes(arquivo("ultimo.txt")), "chegou");
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files), QStringList({"cheio.zip"}));
}

// Raw DEFLATE of n MiB of zeros, made piecewise: the bomb never exists
// unpacked in this process.
QByteArray zerosDeflacionados(int mebibytes)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray zeros(1024 * 1024, '\0');
    QByteArray saida;
    QByteArray pedaco(64 * 1024, Qt::Uninitialized);
    for (int i = 0; i < mebibytes; ++i) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(zeros.size());
        const int fluxo = i + 1 == mebibytes ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(pedaco.data());
            z.avail_out = uInt(pedaco.size());
            deflate(&z, fluxo);
            saida.append(pedaco.constData(), pedaco.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return saida;
}

// Half a megabyte that claims 2 GiB and inflates to 512 MiB: refused under a
// memory ceiling, with nothing written.
TEST_F(Backup, bombaDeZipRecusadaSemEstourarAMemoria)
{
    EntradaZip bomba("bomba.bin", QByteArray(), 8);
    bomba.comprimido = zerosDeflacionados(512);
    bomba.tamanho = 0x7FFFFFFFu;
    bomba.crc = 0;
    const QString arquivoZip = backupCom({bomba, EntradaZip("notas/depois.txt", "x")});
    ASSERT_LT(QFileInfo(arquivoZip).size(), 4 * 1024 * 1024);

    const long base = residenteMiB();
    const auto [codigo, picoMiB] = emFilho([&] {
        QString erro;
        const bool ok = importarZelvar(arquivoZip, &erro);
        return !ok && erro == "entrada do zip grande demais (mais de 256 MiB descomprimida): bomba.bin" ? 0 : 1;
    });
    EXPECT_EQ(codigo, 0);
    // One entry may inflate 256 MiB before the reader gives up; nothing else
    // of the bomb may stay in memory.
    EXPECT_LT(picoMiB, base + 512) << "base " << base << " MiB";
    RecordProperty("baseMiB", int(base));
    RecordProperty("picoMiB", int(picoMiB));
    EXPECT_FALSE(QFileInfo::exists(arquivo("notas/depois.txt")));
}

TEST_F(Backup, arquivoIlegivelFazOExportarFalharDizendoQual)
{
    escreverBytes(arquivo("orcamentos/um.json"), "{}");
    escreverBytes(arquivo("segredo.json"), "{}");
    escreverBytes(zip(), "backup anterior");
    ::chmod(QFile::encodeName(arquivo("segredo.json")).constData(), 0);
    // Readable by the unprivileged user the check switches to.
    for (const QString& p : {raiz.path(), pasta(), arquivo("orcamentos")})
        ::chmod(QFile::encodeName(p).constData(), 0777);
    ::chmod(QFile::encodeName(zip()).constData(), 0666);
    {
        SomenteLeitura comoOutro({});
        if (::faccessat(AT_FDCWD, QFile::encodeName(arquivo("segredo.json")).constData(), R_OK, AT_EACCESS) == 0)
            FALTA_NESTA_MAQUINA("a troca para um usuário sem privilégio",
                                "o arquivo continua legível para este processo");
        QString erro;
        int total = -1;
        EXPECT_FALSE(exportarZelvar(zip(), &erro, &total));
        EXPECT_TRUE(erro.contains(arquivo("segredo.json"))) << erro.toStdString();
        EXPECT_EQ(total, -1);
    }
    EXPECT_EQ(lerBytes(zip()), "backup anterior");
    EXPECT_FALSE(QFileInfo::exists(zip() + ".parcial"));
}

// An office keeps the bank's copies on its file server, behind a link: the
// export carries them under the link's path, walks a link back to a folder
// above only once, and names what it cannot carry (a link that leads
// nowhere, a pipe), as it names a name the import would refuse; the private
// copies of received files stay out unsaid.
TEST_F(Backup, pastaPorLinkVaiNoBackupEOQueNaoVaiENomeado)
{
    const QString servidor = raiz.filePath("servidor/digitalizacoes");
    escreverBytes(servidor + "/matricula-1.pdf", "%PDF 1");
    escreverBytes(servidor + "/sub/matricula-2.pdf", "%PDF 2");
    escreverBytes(arquivo("notas/a.txt"), "a");
    QDir().mkpath(arquivo("banco"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(servidor).constData(), QFile::encodeName(arquivo("banco/arquivos")).constData()),
        0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(servidor + "/sub/laco").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(pasta()).constData(), QFile::encodeName(servidor + "/volta").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(raiz.filePath("sumiu.pdf")).constData(),
                        QFile::encodeName(arquivo("notas/perdido.pdf")).constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(arquivo("notas/fila")).constData(), 0600), 0);
    // A session's private copies of received files: not the office's data,
    // neither carried nor named.
    escreverBytes(arquivo(QString(kPastaDosRecebidos) + "/0123abcd/rg de Ana.pdf"), "%PDF rg");

    QString nota;
    QStringList deixados;
    int total = 0;
    ASSERT_TRUE(exportarZelvar(zip(), &nota, &total, {}, &deixados)) << nota.toStdString();
    QMap<QString, QByteArray> levados;
    for (const auto& [nome, bytes] : lidasDoZip(zip()))
        levados.insert(nome, bytes);
    EXPECT_EQ(levados.keys(), QStringList({"banco/arquivos/matricula-1.pdf", "banco/arquivos/sub/matricula-2.pdf",
                                           "notas/a.txt", QString(kManifesto)}));
    EXPECT_EQ(levados.value("banco/arquivos/matricula-1.pdf"), "%PDF 1");
    EXPECT_EQ(levados.value("banco/arquivos/sub/matricula-2.pdf"), "%PDF 2");
    EXPECT_EQ(total, 4); // the manifest is one of them
    EXPECT_EQ(deixados, QStringList({"notas/fila", "notas/perdido.pdf"}));
    EXPECT_EQ(nota, "2 arquivos não foram para o backup: notas/fila, notas/perdido.pdf.");

    // Restored on a computer with no file server, the copies are files.
    PastaDoModulo outroComputador(raiz.filePath("outro computador/Zelvar").toUtf8());
    ASSERT_TRUE(importarZelvar(zip(), &nota)) << nota.toStdString();
    EXPECT_EQ(lerBytes(raiz.filePath("outro computador/Zelvar/banco/arquivos/sub/matricula-2.pdf")), "%PDF 2");
}

// A file or a folder behind the link that this user cannot read fails the
// export, naming it by its place in the data folder; the older backup stays.
TEST_F(Backup, oQueNaoSeLeAtrasDoLinkFazOExportarFalharDizendoQual)
{
    const QString servidor = raiz.filePath("servidor");
    escreverBytes(servidor + "/matricula-1.pdf", "%PDF 1");
    escreverBytes(servidor + "/sub/matricula-2.pdf", "%PDF 2");
    QDir().mkpath(arquivo("banco"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(servidor).constData(), QFile::encodeName(arquivo("banco/arquivos")).constData()),
        0);
    escreverBytes(zip(), "backup anterior");
    ::chmod(QFile::encodeName(zip()).constData(), 0666);
    // Readable by the unprivileged user the check switches to.
    for (const QString& p : {raiz.path(), pasta(), arquivo("banco"), servidor, servidor + "/sub"})
        ::chmod(QFile::encodeName(p).constData(), 0777);
    for (const QString& ilegivel : {servidor + "/matricula-1.pdf", servidor + "/sub"}) {
        SCOPED_TRACE(ilegivel.toStdString());
        ::chmod(QFile::encodeName(ilegivel).constData(), 0);
        {
            SomenteLeitura comoOutro({});
            if (::faccessat(AT_FDCWD, QFile::encodeName(ilegivel).constData(), R_OK, AT_EACCESS) == 0)
                FALTA_NESTA_MAQUINA("a troca para um usuário sem privilégio",
                                    "o arquivo continua legível para este processo");
            QString erro;
            EXPECT_FALSE(exportarZelvar(zip(), &erro));
            const QString comoNaPasta = arquivo("banco/arquivos/" + QFileInfo(ilegivel).fileName());
            EXPECT_TRUE(erro.startsWith("Não foi possível ler " + comoNaPasta + " (")) << erro.toStdString();
        }
        ::chmod(QFile::encodeName(ilegivel).constData(), 0777);
        EXPECT_EQ(lerBytes(zip()), "backup anterior");
        EXPECT_FALSE(QFileInfo::exists(zip() + ".parcial"));
    }
}

// A file of the user's named as the manifest: at the top of the folder it
// would be a second manifest, so it stays out, named, and the folder keeps
// it; in a sub-folder it travels. One that an older export carried as a
// second entry of the name comes back as a file.
TEST_F(Backup, arquivoComONomeDoManifestoENomeadoOuViaja)
{
    escreverBytes(arquivo("quarvel-zelvar.json"), "do usuário");
    escreverBytes(arquivo("notas/quarvel-zelvar.json"), "das notas");
    QString nota;
    QStringList deixados;
    ASSERT_TRUE(exportarZelvar(zip(), &nota, nullptr, {}, &deixados)) << nota.toStdString();
    EXPECT_EQ(nomesDoZip(zip()), QStringList({QString(kManifesto), "notas/quarvel-zelvar.json"}));
    EXPECT_EQ(deixados, QStringList{"quarvel-zelvar.json"});
    EXPECT_EQ(nota, "1 arquivo não foi para o backup: quarvel-zelvar.json.");
    EXPECT_EQ(lerBytes(arquivo("quarvel-zelvar.json")), "do usuário");

    const QString outraPasta = raiz.filePath("outro/Zelvar");
    PastaDoModulo outro(outraPasta.toUtf8());
    const QString antigo =
        backupCom({EntradaZip(kManifesto, "do usuário"), EntradaZip("notas/a.txt", "a")}, "antigo.zip");
    ResumoImportacao r;
    ASSERT_TRUE(importarZelvar(antigo, &nota, &r)) << nota.toStdString();
    EXPECT_TRUE(nota.isEmpty()) << nota.toStdString();
    EXPECT_EQ(r.arquivos, 2);
    EXPECT_EQ(lerBytes(outraPasta + "/quarvel-zelvar.json"), "do usuário");
}

// Beyond what a ZIP holds the export stops while walking the folder, before
// a byte is read: a sparse file of 4 GiB costs no disk and no time.
TEST_F(Backup, pastaGrandeDemaisFalhaAntesDeLer)
{
    QFile esparso(arquivo("banco/arquivos/enorme.bin"));
    QDir().mkpath(arquivo("banco/arquivos"));
    ASSERT_TRUE(esparso.open(QIODevice::WriteOnly));
    ASSERT_TRUE(esparso.resize(qint64(4) * 1024 * 1024 * 1024));
    esparso.close();
    QString erro;
    EXPECT_FALSE(exportarZelvar(zip(), &erro));
    EXPECT_TRUE(erro.contains("4 GiB")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(zip()));
    QFile::remove(esparso.fileName());

    for (int i = 0; i < 65535; ++i) {
        QFile f(arquivo("muitos/" + QString::number(i % 100) + "/" + QString::number(i)));
        if (i < 100)
            QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(exportarZelvar(zip(), &erro));
    EXPECT_TRUE(erro.contains("65.534")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(zip()));
}

// A backup the disk did not take (refused with the other refused backups)
// completes the folder once the disk takes it: the refusal left nothing in
// the way.
TEST_F(Backup, backupQueODiscoNaoTomouEntraDepois)
{
    const QByteArray grande(64 * 1024, 'g');
    const QString arquivoZip = backupCom({EntradaZip("notas/b.txt", "b"), EntradaZip("notas/grande.bin", grande)});
    {
        LimiteDeArquivo disco(16 * 1024);
        ASSERT_FALSE(importarZelvar(arquivoZip));
    }
    ResumoImportacao r;
    ASSERT_TRUE(importarZelvar(arquivoZip, nullptr, &r));
    EXPECT_EQ(r.arquivos, 2);
    EXPECT_EQ(lerBytes(arquivo("notas/grande.bin")), grande);
    EXPECT_EQ(lerBytes(arquivo("notas/b.txt")), "b");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
