// Backups an unlucky office or an attacker may hand to the import: what it
// refuses changes nothing, a registry of empty records is counted, names
// travel both ways or are named.

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBackupMemoria.h"
#include "ApoioFormatos.h"
#include "formats/OdsWriter.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioFormatos;

const QByteArray kManifesto = "quarvel-zelvar.json";

class BackupHostil : public DadosNovos
{
protected:
    QString zip(const QString& nome) const { return raiz.filePath(nome); }

    // An archive with the manifest first and then the entries.
    QString backupCom(std::vector<EntradaZip> entradas, const QString& nome = "hostil.zip")
    {
        entradas.insert(entradas.begin(), EntradaZip(kManifesto, "{}"));
        escreverBytes(zip(nome), montarZip(entradas));
        return zip(nome);
    }
};

// A registry of n people "{}" and one real person, deflated: a few
// kilobytes.
EntradaZip registroDeVazios(int n)
{
    QByteArray texto = "{\"pessoas\": [";
    texto.reserve(3 * n + 200);
    for (int i = 0; i < n; ++i)
        texto += "{},";
    texto += R"({"id": "p-ana", "dados": {"nome": "Ana Souza"}}], "imoveis": [{}, {"dados": {"cns": "1"}}]})";
    return EntradaZip("cadastro/cadastro.json", texto, 8);
}

// People and properties with nothing to merge by are left out and counted;
// the registry written holds the one real person, not a hundred thousand
// empty ones.
TEST_F(BackupHostil, registrosVaziosFicamDeForaEContadosNoResumo)
{
    const QString arquivoZip = backupCom({registroDeVazios(100000)});
    ASSERT_LT(QFileInfo(arquivoZip).size(), 8 * 1024);
    ResumoImportacao r;
    QString nota;
    ASSERT_TRUE(importarZelvar(arquivoZip, &nota, &r)) << nota.toStdString();
    EXPECT_EQ(r.pessoasNovas, 1);
    EXPECT_EQ(r.imoveis, 0);
    EXPECT_EQ(r.registrosVazios, 100002);
    EXPECT_EQ(nota, "100002 registros vazios ignorados.");
    EXPECT_EQ(cadastro().pessoas.size(), 1u);
    EXPECT_EQ(cadastro().pessoas[0].nome(), "Ana Souza");
    EXPECT_LT(QFileInfo(arquivoDoCadastro()).size(), 4096);
}

const QString kCadastroAlemDoLimite = "O cadastro do backup passa de 1.000.000 de pessoas, de imóveis ou de itens "
                                      "numa lista, mais do que uma importação junta; nada foi alterado.";

// What the import refuses, it refuses before anything is staged: the folder
// stays byte for byte as it was (not even the files before the fault in the
// archive come in), the summary is not touched, and the registry can still
// be changed afterwards.
TEST_F(BackupHostil, backupRecusadoNaoMudaNada)
{
    const QString arquivo = "O backup traz o arquivo %1 no lugar de uma pasta; nada foi alterado.";
    const QString pasta = "O backup traz uma pasta no lugar do arquivo %1 do Zelvar; nada foi alterado.";
    const auto comAntes = [](const std::vector<QByteArray>& nomes) {
        std::vector<EntradaZip> entradas{EntradaZip(kManifesto, "{}"), EntradaZip("notas/antes.txt", "antes")};
        for (const QByteArray& nome : nomes)
            entradas.emplace_back(nome, "x");
        return montarZip(entradas);
    };
    EntradaZip crc("notas/a.txt", "conteúdo");
    crc.crc = 1;
    std::vector<EntradaZip> muitas{EntradaZip(kManifesto, "{}")};
    for (int i = 0; i < 70000; ++i)
        muitas.emplace_back("arquivo" + QByteArray::number(i), "x");
    // A backup another computer exported (a registry of 300 people, a bank
    // entry with its copy, the files given), then one byte of the file
    // danificado changed in the archive, its CRC left as it was.
    const auto exportadoEDanificado = [this](const QMap<QString, QByteArray>& arquivos, const QString& danificado) {
        const QString origem = raiz.filePath("origem/Zelvar");
        QDir(origem).removeRecursively();
        PastaDoModulo outroComputador(origem.toUtf8());
        Cadastro c;
        for (int i = 0; i < 300; ++i) {
            PessoaCad p;
            p.id = QString("p-%1").arg(i);
            p.dados.insert("nome", QString("Pessoa %1 Conceição").arg(i));
            c.pessoas.push_back(p);
        }
        EXPECT_TRUE(gravarCadastro(c));
        escreverBytes(raiz.filePath("certidão.pdf"), "cópia do banco");
        EntradaBanco e;
        e.id = "doc-9";
        e.numero = "9";
        EXPECT_EQ(adicionarAoBanco(e, raiz.filePath("certidão.pdf")), "doc-9");
        for (auto it = arquivos.begin(); it != arquivos.end(); ++it)
            escreverBytes(origem + "/" + it.key(), it.value());
        const QString exportado = raiz.filePath("exportado.zip");
        EXPECT_TRUE(exportarZelvar(exportado));
        QByteArray bytes = lerBytes(exportado);
        const qsizetype onde = bytes.lastIndexOf(arquivos.value(danificado));
        EXPECT_GE(onde, 0) << danificado.toStdString();
        if (onde >= 0)
            bytes[onde] = char(bytes[onde] ^ 1);
        return bytes;
    };
    // Many files of up to 20 kB and one of 3 MiB, the damaged one last.
    QMap<QString, QByteArray> grandes{{"anexos/grande.bin", aleatorio(3 * 1024 * 1024)},
                                      {"zz/ultimo.txt", "o último arquivo do backup"}};
    for (int i = 0; i < 400; ++i)
        grandes.insert(QString("devolutivas/sub pasta/arquivo %1 ção.json").arg(i), aleatorio(i * 50, unsigned(i)));
    const QByteArray danificadoNoFim = exportadoEDanificado(grandes, "zz/ultimo.txt");
    ASSERT_GT(danificadoNoFim.lastIndexOf(" último arquivo do backup"), danificadoNoFim.size() / 2);
    const struct
    {
        const char* nome;
        std::optional<QByteArray> bytes; // none: no file at that path
        QString erro;
        rlim_t disco = 0;            // files may grow to this many bytes only, as on a full disk; 0: no limit
        bool somenteLeitura = false; // the folder and its stores cannot be written
        bool pipe = false;           // a named pipe at that path, which no reader may open
    } casos[] = {
        {"não existe", std::nullopt, "não foi possível abrir o arquivo: o arquivo não existe mais"},
        // Opened, it would hold the host until someone writes to it.
        {"pipe com nome de zip", std::nullopt,
         "não foi possível abrir o arquivo: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)", 0, false,
         true},
        {"texto", QByteArray("isto não é um zip"),
         "arquivo ZIP cortado ou inválido (sem o diretório central, que fica no fim do arquivo)"},
        // A copy or a download stopped midway: the engineer's backup is named
        // as the ZIP it is.
        {"backup cortado na cópia", danificadoNoFim.left(danificadoNoFim.size() / 2),
         "arquivo ZIP cortado ou inválido (sem o diretório central, que fica no fim do arquivo)"},
        {"sem manifesto", montarZip({{"config.json", R"({"servidor": "x"})"}}),
         "não é uma exportação do Quarvel Zelvar"},
        {"CRC", montarZip({{kManifesto, "{}"}, crc}), "CRC-32 não confere na entrada do zip: notas/a.txt"},
        {"cadastro além do limite",
         montarZip({EntradaZip(kManifesto, "{}"), EntradaZip("notas/a.txt", "a"),
                    registroDeVazios(int(kMaxRegistrosDoBackup))}),
         kCadastroAlemDoLimite},
        // A file where a store's folder goes, or a folder where a store's
        // file goes (or another entry's file).
        {"cadastro", comAntes({"cadastro"}), arquivo.arg("cadastro")},
        {"banco", comAntes({"banco"}), arquivo.arg("banco")},
        {"banco/arquivos", comAntes({"banco/arquivos"}), arquivo.arg("banco/arquivos")},
        {"Cadastro", comAntes({"Cadastro"}), arquivo.arg("Cadastro")},
        {"orcamentos", comAntes({"orcamentos"}), arquivo.arg("orcamentos")},
        {"config.json/", comAntes({"config.json/x.txt"}), pasta.arg("config.json")},
        {"cadastro.json/", comAntes({"cadastro/cadastro.json/x.txt"}), pasta.arg("cadastro/cadastro.json")},
        {"notas e notas/", comAntes({"notas", "notas/a.txt"}), arquivo.arg("notas")},
        {"NOTAS", comAntes({"notas/a.txt", "NOTAS"}), arquivo.arg("NOTAS")},
        // Through a file the folder holds, a bank copy: the import would
        // stop midway, the files before it in place and the stores not merged.
        {"através da cópia do banco", comAntes({"banco/arquivos/doc-1.pdf/x.txt"}),
         "O backup traz o arquivo banco/arquivos/doc-1.pdf/x.txt dentro de banco/arquivos/doc-1.pdf, que na pasta "
         "de dados é um arquivo; nada foi alterado."},
        // Fifty names over one 64 KiB stored entry would write it fifty times.
        {"ZIP64 de 70.000 entradas", comoZip64(montarZip(muitas), quint64(muitas.size())),
         "arquivo ZIP64 não é suportado"},
        // Found before anything changes, the registry and the bank of the
        // archive included.
        {"entrada danificada no fim de um backup grande", danificadoNoFim,
         "CRC-32 não confere na entrada do zip: zz/ultimo.txt"},
        // An entry over a file the folder holds is not copied, but it is
        // read and checked all the same.
        {"entrada danificada sobre um arquivo da pasta",
         exportadoEDanificado({{"banco/arquivos/doc-1.pdf", "%PDF"}, {"notas/nova.txt", "nova"}},
                              "banco/arquivos/doc-1.pdf"),
         "CRC-32 não confere na entrada do zip: banco/arquivos/doc-1.pdf"},
        // The files go through a staging folder, and none takes its place
        // before all are whole.
        {"arquivo que o disco não toma",
         montarZip({EntradaZip(kManifesto, "{}"), EntradaZip("notas/b.txt", "b"),
                    EntradaZip("notas/grande.bin", QByteArray(64 * 1024, 'g'))}),
         QString("Não foi possível gravar %1: o disco não aceitou todos os dados (disco cheio?).")
             .arg(this->arquivo("notas/grande.bin")),
         16 * 1024},
        {"pasta somente leitura", montarZip({EntradaZip(kManifesto, "{}"), EntradaZip("notas/a.txt", "a")}),
         QString("Não foi possível criar a pasta temporária da importação em %1 (%2).")
             .arg(this->pasta(), qt_error_string(EACCES)),
         0, true},
        {"entradas que dividem bytes",
         comCentralRepetido(montarZip({EntradaZip(kManifesto, "{}"), EntradaZip("a00.bin", aleatorio(64 * 1024))}), 50),
         "arquivo zip inválido: as entradas a00.bin e a01.bin ocupam os mesmos bytes"},
    };
    escreverBytes(this->arquivo("config.json"), "{}");
    escreverBytes(this->arquivo("banco/arquivos/doc-1.pdf"), "%PDF");
    ASSERT_TRUE(gravarCadastro(Cadastro()));
    // Readable by the unprivileged user the read-only folder switches to.
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    const QMap<QString, QByteArray> antes = conteudo(this->pasta());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivoZip = zip(QString("caso %1.zip").arg(c.nome));
        if (c.bytes)
            escreverBytes(arquivoZip, *c.bytes);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(arquivoZip).constData(), 0600), 0);
        }
        ResumoImportacao r{91, 92, 93, 94, 95, 96};
        QString erro;
        {
            std::optional<LimiteDeArquivo> cheio;
            if (c.disco > 0)
                cheio.emplace(c.disco);
            std::optional<SomenteLeitura> trava;
            if (c.somenteLeitura) {
                trava.emplace(QStringList{this->pasta(), this->arquivo("banco"), this->arquivo("cadastro")});
                ASSERT_TRUE(trava->valendo());
            }
            EXPECT_FALSE(importarZelvar(arquivoZip, &erro, &r));
        }
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(std::vector<int>(
                      {r.pessoasNovas, r.pessoasAtualizadas, r.imoveis, r.documentos, r.arquivos, r.registrosVazios}),
                  std::vector<int>({91, 92, 93, 94, 95, 96}));
        EXPECT_EQ(conteudo(this->pasta()), antes);
        // No staging folder stays behind.
        EXPECT_EQ(QDir(this->pasta()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"banco", "cadastro", "config.json"}));
    }
    QString erro;
    EXPECT_TRUE(alterarCadastro(
        [](Cadastro& c) {
            PessoaCad p;
            p.id = "p-1";
            p.dados.insert("nome", "Ana");
            c.pessoas.push_back(p);
            return true;
        },
        &erro))
        << erro.toStdString();
}

// Every file a person put in the folder comes back from export and import,
// or is named in the export's message; what the import refuses of a
// hand-made archive is named in its note.
TEST_F(BackupHostil, nomesQueViajamOuSaoNomeados)
{
    const QMap<QString, QByteArray> viajam = {
        {"memorial...pdf", "%PDF memorial"},
        {"contrato v2..pdf", "%PDF contrato"},
        {"começo..txt", "começo"},
        {"foto.jpg.backup", "foto"},
        {"ata.2024.050123", "ata"},
        {"notas/ok.txt", "ok"},
        // A person's copies beside the registry: a whole registry, and the
        // store moved aside by hand, older than the store.
        {"cadastro/cadastro.json.backup", R"({"pessoas": []})"},
        {"cadastro/cadastro.json.antigo", "{\"pessoas\": ["},
        {"banco/indice.json.copia1", "copia"},
    };
    for (auto it = viajam.cbegin(); it != viajam.cend(); ++it)
        escreverBytes(arquivo(it.key()), it.value());
    for (const QString& nome : {QString("c:d.txt"), QString("linha\nnova.txt")})
        escreverBytes(arquivo(nome), "fica");
    const QByteArray latin1 = QFile::encodeName(pasta()) + "/latin1-\xe7\xe3o.txt";
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "fica", 4), 4);
    ::close(fd);
    // What an older version's killed save left: a cut text, written before
    // the store and never touched since.
    escreverBytes(arquivo("cadastro/cadastro.json.Ab12Cd"), "{\"pessoas\": [");
    mudarHora(arquivo("cadastro/cadastro.json.antigo"), -3600);
    escreverBytes(arquivo("cadastro/cadastro.json"), "{}");
    mudarHora(arquivo("cadastro/cadastro.json"), 60);

    QStringList deixados;
    QString mensagem;
    int total = 0;
    ASSERT_TRUE(exportarZelvar(zip("ida.zip"), &mensagem, &total, {}, &deixados)) << mensagem.toStdString();
    const QString ruim = QDir(pasta()).relativeFilePath(QFile::decodeName(latin1));
    QStringList esperados = {ruim, "c:d.txt", "linha\nnova.txt", "cadastro/cadastro.json.Ab12Cd"};
    std::sort(deixados.begin(), deixados.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(deixados, esperados);
    EXPECT_TRUE(mensagem.startsWith("4 arquivos não foram para o backup: ")) << mensagem.toStdString();
    for (const QString& nome : esperados)
        EXPECT_TRUE(mensagem.contains(nome)) << nome.toStdString();

    const QString outra = raiz.filePath("outro/Zelvar");
    PastaDoModulo outroComputador(outra.toUtf8());
    QString nota;
    ASSERT_TRUE(importarZelvar(zip("ida.zip"), &nota)) << nota.toStdString();
    EXPECT_TRUE(nota.isEmpty()) << nota.toStdString();
    for (auto it = viajam.cbegin(); it != viajam.cend(); ++it)
        EXPECT_EQ(lerBytes(outra + "/" + it.key()), it.value()) << it.key().toStdString();

    const QString hostil =
        backupCom({EntradaZip("c:d.txt", "x"), EntradaZip("linha\nnova.txt", "x"), EntradaZip("../fora.txt", "x"),
                   EntradaZip("pasta/", ""), EntradaZip("a/.b.txt.zelvar-Ab12Cd", "x"), EntradaZip("c.txt", "c")});
    ASSERT_TRUE(importarZelvar(hostil, &nota)) << nota.toStdString();
    EXPECT_EQ(nota, "4 arquivos do backup não foram importados: c:d.txt, linha\nnova.txt, ../fora.txt, "
                    "a/.b.txt.zelvar-Ab12Cd.");
    EXPECT_EQ(lerBytes(outra + "/c.txt"), "c");
}

// One entry per place, as a disk that ignores case places them: the first
// comes in, the others are named in the note.
TEST_F(BackupHostil, umaEntradaPorNomeSemDistinguirMaiusculas)
{
    const QString arquivoZip =
        backupCom({EntradaZip("notas/ata.txt", "primeira"), EntradaZip("Notas/ATA.txt", "segunda"),
                   EntradaZip("notas/ata.txt", "terceira")});
    ResumoImportacao r;
    QString nota;
    ASSERT_TRUE(importarZelvar(arquivoZip, &nota, &r)) << nota.toStdString();
    EXPECT_EQ(r.arquivos, 1);
    EXPECT_EQ(nota, "2 arquivos do backup não foram importados: Notas/ATA.txt, notas/ata.txt.");
    EXPECT_EQ(lerBytes(arquivo("notas/ata.txt")), "primeira");
    EXPECT_FALSE(QFileInfo::exists(arquivo("Notas")));
}

// The count of the lists over the bytes: every list at any depth, never
// less than the values the parser finds, nothing counted inside strings or
// between an object's members, and lists deeper than the parser reads left
// to the parser, which refuses them.
TEST_F(BackupHostil, contagemDasListasPelosBytes)
{
    const QByteArray fundo = QByteArray(1023, '[') + "[1,2,3]" + QByteArray(1023, ']');
    const QByteArray fundoDemais = QByteArray(1024, '[') + "[1,2,3]" + QByteArray(1024, ']');
    struct Caso
    {
        QByteArray texto;
        qsizetype maximo;
        bool alem;
    };
    const Caso casos[] = {
        {R"({"pessoas": [{}, {}]})", 2, false},
        {R"({"pessoas": [{}, {}]})", 1, true},
        {R"({"imoveis": [{"titulares": ["a", "b"]}], "pessoas": []})", 1, true},
        {R"({"pessoas": [{"usos": [{}, {}, {}]}]})", 2, true},
        {R"({"pessoas": [], "imoveis": [ ]})", 0, false},
        {"[\xEF\xBB\xBF{}]", 0, true},
        {R"({"a": 1, "b": 2, "c": {"d": 3, "e": 4}})", 0, false},
        {R"({"pessoas": ["x,y,z", "[1,2,3]"]})", 2, false},
        {R"({"pessoas": ["x\",\"y\\", "z"]})", 2, false},
        {R"({"pessoas": [1, 2, 3)", 2, true},
        {fundo, 2, true},
        {fundoDemais, 2, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(listaAlemDoLimite(c.texto, c.maximo), c.alem) << c.texto.left(80).constData() << " / " << c.maximo;
}

// A list of n values "{}" after a string that the registry's own reader
// takes (nota empty) or gives way on to the toolkit's parser (a raw U+FEFF,
// a lone escaped surrogate).
QByteArray listaDeVazios(const QByteArray& lista, qsizetype n, const QByteArray& nota)
{
    QByteArray texto = "{\"nota\": \"" + nota + "\", \"" + lista + "\": [" + QByteArray("{},").repeated(n);
    texto.chop(1);
    return texto + "]}";
}

// A list past the bound is refused on either reading of the registry, for
// people and properties alike, and in the bank index, before anything is
// built of it: the import's memory stays within a small multiple of the
// text, where the parser's tree of the list alone took several times more.
TEST_F(BackupHostil, listaAlemDoLimiteRecusadaAntesDeSerMontada)
{
    constexpr qsizetype kVazios = 8 * kMaxRegistrosDoBackup;
    const QString indiceAlem = "O índice do banco do backup tem uma lista de mais de 1.000.000 de itens, mais do que "
                               "uma importação junta; nada foi alterado.";
    struct Caso
    {
        const char* nome;
        QString entrada;
        QByteArray lista;
        QByteArray nota;
        QString mensagem;
    };
    const Caso casos[] = {
        {"pessoas, leitura própria", "cadastro/cadastro.json", "pessoas", "", kCadastroAlemDoLimite},
        {"imóveis, leitura própria", "cadastro/cadastro.json", "imoveis", "", kCadastroAlemDoLimite},
        {"pessoas, U+FEFF cru", "cadastro/cadastro.json", "pessoas", "\xEF\xBB\xBF", kCadastroAlemDoLimite},
        {"imóveis, U+FEFF cru", "cadastro/cadastro.json", "imoveis", "\xEF\xBB\xBF", kCadastroAlemDoLimite},
        {"pessoas, substituto sozinho", "cadastro/cadastro.json", "pessoas", "\\ud800", kCadastroAlemDoLimite},
        {"imóveis, substituto sozinho", "cadastro/cadastro.json", "imoveis", "\\ud800", kCadastroAlemDoLimite},
        {"índice do banco", "banco/indice.json", "documentos", "", indiceAlem},
    };
    QDir().mkpath(pasta());
    const QMap<QString, QByteArray> antes = conteudo(pasta());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        qsizetype tamanho = 0;
        QString arquivoZip;
        {
            const QByteArray texto = listaDeVazios(c.lista, kVazios, c.nota);
            tamanho = texto.size();
            arquivoZip = backupCom({EntradaZip("notas/a.txt", "a"), EntradaZip(c.entrada.toUtf8(), texto, 8)});
        }
        const long base = ApoioBackupMemoria::residenteMiB();
        const auto [codigo, picoMiB] = ApoioBackupMemoria::emFilho([&] {
            QString erro;
            return !importarZelvar(arquivoZip, &erro) && erro == c.mensagem ? 0 : 1;
        });
        EXPECT_EQ(codigo, 0);
        const long textoMiB = long(tamanho / (1024 * 1024));
        EXPECT_LT(picoMiB - base, 2 * textoMiB + 32) << "texto " << textoMiB << " MiB, base " << base << " MiB";
        EXPECT_EQ(conteudo(pasta()), antes);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
