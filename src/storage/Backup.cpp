#include "storage/Backup.h"

#include "formats/Falha.h"
#include "formats/MotivoDoSistema.h"
#include "formats/Zip.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Zelvar {

namespace {

const QString kManifesto = QStringLiteral("quarvel-zelvar.json");
const QString kIndice = QStringLiteral("banco/indice.json");
const QString kRegistro = QStringLiteral("cadastro/cadastro.json");
const QString kConfig = QStringLiteral("config.json");
const QString kDocumentosDoBanco = QStringLiteral("documentos");
// The stores' files in the data folder.
const QStringList kArquivosDasLojas = {kRegistro,
                                       kIndice,
                                       kConfig,
                                       QStringLiteral("escritorio.json"),
                                       QStringLiteral("profissional.json"),
                                       QStringLiteral("perfis.json"),
                                       QStringLiteral("tipos.json"),
                                       QStringLiteral("confiaveis.json"),
                                       QStringLiteral("contribuicoes.json"),
                                       QStringLiteral("leiturasDasNotas.json")};

// What the engineer calls each store the import may bring, in the order said.
const std::pair<const char*, const char*> kNomesDasLojas[] = {
    {"config.json", "as configurações"},
    {"leiturasDasNotas.json", "as leituras já pagas das notas devolutivas"},
    {"escritorio.json", "os dados do escritório"},
    {"profissional.json", "o responsável técnico"},
    {"perfis.json", "os perfis regionais"},
    {"tipos.json", "os tipos de serviço"},
    {"confiaveis.json", "os profissionais de confiança"},
    {"contribuicoes.json", "as respostas ao banco coletivo"},
};

// A store's file named in another case ("banco/indice.Json"): on a disk that
// ignores case it is the store itself, and on one that does not, a second
// file that the next export carries beside the store, where an import that
// meets it first takes it for the store and refuses the store. The settings
// are the one store read in any case.
bool lojaEmOutraCaixa(const QString& relativo)
{
    for (const QString& loja : kArquivosDasLojas)
        if (loja != kConfig && relativo != loja && relativo.compare(loja, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What a ZIP without ZIP64 holds: entries, and bytes in all. Each entry
// costs its local and central header and its name twice besides its bytes.
constexpr qint64 kMaxEntradas = 65535;
constexpr qint64 kMaxBytes = 0xFFFFFFFFLL;
constexpr qint64 kTamFim = 22;
constexpr qint64 kTamCabecalhos = 30 + 46;

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QString raizAbsoluta()
{
    return QDir::cleanPath(QFileInfo(pastaBase()).absoluteFilePath());
}

// Whether caminho, resolved, is raiz (resolved) or lies below it.
bool dentroDe(const QString& raizReal, const QString& caminhoReal)
{
    if (raizReal.isEmpty() || caminhoReal.isEmpty())
        return false;
    const QString prefixo = raizReal.endsWith(QLatin1Char('/')) ? raizReal : raizReal + QLatin1Char('/');
    return caminhoReal == raizReal || caminhoReal.startsWith(prefixo);
}

qint64 custoNoZip(const QString& nome, qint64 tamanho)
{
    return kTamCabecalhos + 2 * qint64(nome.toUtf8().size()) + tamanho;
}

// The entry's path below the data folder, or the empty text when the entry
// is to be skipped: a name that the ZIP reader's check refuses (a ".."
// segment, a "/", a drive or network prefix, a ":" or a control character),
// folder entries, lock files and the module's save files. A ".." inside a
// segment ("memorial...pdf") climbs nowhere.
QString caminhoDaEntrada(const QString& nome)
{
    if (!Zip::nomeDeEntradaSeguro(nome) || nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\')))
        return {};
    const QString limpo = QDir::cleanPath(nome);
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo.startsWith(QLatin1Char('/'))
        || arquivoDeGravacao(QFileInfo(limpo).fileName()))
        return {};
    return limpo;
}

// ---------------------------------------------------------------- export

QByteArray manifesto()
{
    const QJsonObject m{
        {QStringLiteral("formato"), QStringLiteral("Quarvel Zelvar")},
        {QStringLiteral("versao"), 1},
        {QStringLiteral("exportado"), QDateTime::currentDateTime().toString(Qt::ISODate)},
    };
    return QJsonDocument(m).toJson(QJsonDocument::Indented);
}

struct ArquivoDaPasta
{
    QString nome;    // relative to the data folder, "/" between folders
    QString caminho; // absolute
};

// The file name a bank copy goes by in the folder's "banco/arquivos/": the
// last part of the stored path, or none when that part is empty, "." or
// "..", which name no file.
QString nomeDaCopia(const QString& arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    return nome == QLatin1String(".") || nome == QLatin1String("..") ? QString() : nome;
}

QString mensagemDeLeitura(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("Não foi possível ler %1 (%2); o backup não foi gravado.").arg(nativo(caminho), motivo);
}

// Whether a file of the data folder can go into the archive under its name:
// one the import takes, and not the manifest's. A file of the user's named
// as the manifest, at the top of the folder, would be a second entry of
// that name, which unzip asks about and an older import drops in silence:
// it stays out and is named, the folder keeping it.
bool nomeLevavel(const QString& nome)
{
    return nome != kManifesto && caminhoDaEntrada(nome) == nome;
}

// The names in pasta that are not UTF-8: the toolkit lists none of them (it
// has no name for them), so the folder is read here too, to name them
// instead of dropping them in silence. Hidden ones aside, as in the export.
// False when the folder cannot be read, motivo saying why: the toolkit would
// list it as empty.
bool nomesForaDoUtf8(const QString& pasta, QStringList& nomes, QString& motivo)
{
#ifdef Q_OS_UNIX
    DIR* lista = ::opendir(QFile::encodeName(pasta).constData());
    if (!lista) {
        const int numero = errno;
        motivo = motivoDoSistema(numero);
        if (motivo.isEmpty())
            motivo = QStringLiteral("erro %1 do sistema").arg(numero);
        return false;
    }
    while (const dirent* e = ::readdir(lista)) {
        const QByteArray nome(e->d_name);
        if (!nome.startsWith('.') && QFile::encodeName(QFile::decodeName(nome)) != nome)
            nomes << pasta + QLatin1Char('/') + QFile::decodeName(nome);
    }
    ::closedir(lista);
#else
    Q_UNUSED(pasta);
    Q_UNUSED(nomes);
    Q_UNUSED(motivo);
#endif
    return true;
}

// Whether an archive of the manifest and so many files, of so many bytes in
// all, fits a ZIP without ZIP64; else erro says so.
bool cabeNoZip(qint64 arquivos, qint64 bytes, const QString& raiz, QString* erro)
{
    if (arquivos + 1 > kMaxEntradas)
        return falhar(erro, QStringLiteral("A pasta de dados %1 tem mais de 65.534 arquivos, o limite de um "
                                           "arquivo ZIP; o backup não foi gravado.")
                                .arg(nativo(raiz)));
    if (bytes > kMaxBytes)
        return falhar(erro, QStringLiteral("A pasta de dados %1 passa de 4 GiB, o limite de um arquivo ZIP; "
                                           "o backup não foi gravado.")
                                .arg(nativo(raiz)));
    return true;
}

// The files of the data folder, hidden ones aside, checked against what the
// ZIP can hold as the walk goes: no file is read before the whole folder is
// known to fit. Links are followed, files and folders alike: an office may
// keep the bank's copies on its file server behind a link, and they belong
// in the backup. Each folder is walked once, by its path with links
// resolved, so a link back to a folder above ends the walk there; a folder
// reached again goes into the archive under the path it was first reached
// by (depth first, in name order). A folder that cannot be read fails the
// export, as a file does when it is read. The archive being written, when it
// lies in the folder, is left out, and so are lock files and the module's
// save files; a file the archive cannot carry goes to deixados: a name the
// import would refuse, an older version's save file left beside a store, a
// link that leads nowhere, what is no file (a pipe, a socket, a device) and
// a file named as the manifest (nomeLevavel).
bool listarArquivosDoBackup(const QString& raiz, const QString& destino, std::vector<ArquivoDaPasta>& arquivos,
                            QStringList& deixados, QString* erro)
{
    const QDir base(raiz);
    const QString destinoReal = QFileInfo(destino).canonicalFilePath();
    qint64 bytes = kTamFim + custoNoZip(kManifesto, 200);
    QSet<QString> vistas;
    QStringList pendentes{raiz};
    while (!pendentes.isEmpty()) {
        const QString pasta = pendentes.takeLast();
        const QString real = QFileInfo(pasta).canonicalFilePath();
        if (vistas.contains(real))
            continue;
        vistas.insert(real);
        QStringList foraDoUtf8;
        QString motivo;
        if (!nomesForaDoUtf8(pasta, foraDoUtf8, motivo))
            return falhar(erro, mensagemDeLeitura(pasta, motivo));
        for (const QString& nome : std::as_const(foraDoUtf8))
            deixados << base.relativeFilePath(nome);
        QStringList subpastas;
        const QFileInfoList itens =
            QDir(pasta).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& info : itens) {
            const QString nome = base.relativeFilePath(info.absoluteFilePath());
            if (info.isDir()) {
                subpastas.prepend(info.absoluteFilePath());
                continue;
            }
            if ((!destinoReal.isEmpty() && info.canonicalFilePath() == destinoReal)
                || arquivoDeGravacao(info.fileName()))
                continue;
            if (!info.isFile() || !nomeLevavel(nome) || sobraDeGravacaoAntiga(info.absoluteFilePath())) {
                deixados << nome;
                continue;
            }
            arquivos.push_back({nome, info.absoluteFilePath()});
            bytes += custoNoZip(nome, info.size());
            if (!cabeNoZip(qint64(arquivos.size()), bytes, raiz, erro))
                return false;
        }
        pendentes << subpastas;
    }
    return true;
}

// The files named in a message: the first twenty, then how many more.
QString listaDeArquivos(const QStringList& nomes)
{
    constexpr int kMostrados = 20;
    QStringList mostrados;
    for (const QString& nome : nomes.mid(0, kMostrados))
        mostrados << nativo(nome);
    QString texto = mostrados.join(QStringLiteral(", "));
    if (nomes.size() > kMostrados)
        texto += QStringLiteral(" e mais %1").arg(nomes.size() - kMostrados);
    return texto + QLatin1Char('.');
}

QString mensagemDosDeixados(const QStringList& nomes)
{
    if (nomes.size() == 1)
        return QStringLiteral("1 arquivo não foi para o backup: ") + listaDeArquivos(nomes);
    return QStringLiteral("%1 arquivos não foram para o backup: ").arg(nomes.size()) + listaDeArquivos(nomes);
}

// The bank index as the archive carries it: each copy named by its place
// in the data folder, "banco/arquivos/" and its file name, whatever folder
// this computer keeps it in.
QByteArray indiceParaBackup(const QString& caminho)
{
    QJsonObject indice = lerJson(caminho);
    if (indice.isEmpty())
        indice.insert(kDocumentosDoBanco, QJsonArray());
    QJsonArray documentos = indice.value(kDocumentosDoBanco).toArray();
    for (qsizetype i = 0; i < documentos.size(); ++i) {
        QJsonObject e = documentos.at(i).toObject();
        const QString arquivo = e.value(QStringLiteral("arquivo")).toString();
        if (!documentos.at(i).isObject() || arquivo.isEmpty())
            continue;
        const QString copia = nomeDaCopia(arquivo);
        e.insert(QStringLiteral("arquivo"), copia.isEmpty() ? QString() : QStringLiteral("banco/arquivos/") + copia);
        documentos.replace(i, e);
    }
    if (indice.value(kDocumentosDoBanco).isArray())
        indice.insert(kDocumentosDoBanco, documentos);
    return textoJson(indice);
}

// One file of the folder into the archive, read in pieces as it is written.
bool gravarArquivo(Zip::EscritorZip& zip, const ArquivoDaPasta& a, QString* erro)
{
    QFile arquivo(a.caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return falhar(erro, mensagemDeLeitura(a.caminho, Zelvar::motivoDoArquivo(arquivo)));
    if (a.nome == kIndice)
        return zip.adicionar(a.nome, indiceParaBackup(a.caminho), erro);
    if (zip.adicionarDe(
            a.nome, [&](char* pedaco, qint64 n) { return arquivo.read(pedaco, n); }, erro))
        return true;
    if (arquivo.error() != QFileDevice::NoError)
        return falhar(erro, mensagemDeLeitura(a.caminho, Zelvar::motivoDoArquivo(arquivo)));
    return false;
}

QString mensagemExportacaoCancelada()
{
    return QStringLiteral("Exportação cancelada; nenhum arquivo foi gravado.");
}

// The whole archive at caminho, or nothing; the file is closed when this
// returns.
bool gravarBackup(const QString& caminho, const std::vector<ArquivoDaPasta>& arquivos, QString* erro, int* total,
                  const ProgressoBackup& progresso)
{
    Zip::EscritorZip zip;
    if (!zip.abrir(caminho, erro) || !zip.adicionar(kManifesto, manifesto(), erro))
        return false;
    const int todos = int(arquivos.size());
    for (int i = 0; i < todos; ++i) {
        if (!gravarArquivo(zip, arquivos[size_t(i)], erro))
            return false;
        if (progresso && !progresso(i + 1, todos))
            return falhar(erro, mensagemExportacaoCancelada());
    }
    if (total)
        *total = todos + 1; // and the manifest
    return zip.concluir(erro);
}

// ---------------------------------------------------------------- import

// Where an import stands: what it added, what failed, what to tell.
struct Importacao
{
    QString raiz;     // absolute data folder
    QString raizReal; // the same, links resolved
    QString preparo;  // the staging folder, inside the data folder
    ResumoImportacao resumo;
    QStringList falhas;
    QStringList avisos;
    QByteArray registro;             // the backup's registry, as stored
    QByteArray indice;               // the backup's bank index, as stored
    std::vector<QByteArray> configs; // the backup's settings files, in archive order
    QStringList recusados;           // entries refused for their name or their place
    QStringList preparados;          // relative paths written to the staging folder
    QSet<QString> jaPreparados;      // the same, to find them
    QSet<QString> pastasProntas;     // folders of the data folder known to be safe and present

    void anotar(bool ok, const QString& mensagem)
    {
        if (!ok)
            falhas << mensagem;
        else if (!mensagem.isEmpty())
            avisos << mensagem;
    }
};

QJsonObject objetoDe(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Whether the folder, or its nearest ancestor that exists, lies in the data
// folder once links are resolved: creating it cannot reach outside.
bool pastaSegura(const Importacao& imp, const QString& pasta)
{
    QString existente = pasta;
    while (!QFileInfo::exists(existente) && QFileInfo(existente).path() != existente)
        existente = QFileInfo(existente).path();
    return dentroDe(imp.raizReal, QFileInfo(existente).canonicalFilePath());
}

// Whether the folder exists in the data folder, or was created there,
// without leading outside it; remembered for the next file of the folder.
bool pastaPronta(Importacao& imp, const QString& pasta)
{
    if (imp.pastasProntas.contains(pasta))
        return true;
    if (!pastaSegura(imp, pasta))
        return false;
    if (!QDir().mkpath(pasta)) {
        imp.falhas << QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta));
        return false;
    }
    imp.pastasProntas.insert(pasta);
    return true;
}

// Whether the entry brings a file the folder has none of yet; one whose
// folder lies outside the data folder (through a link) is refused.
bool arquivoNovo(Importacao& imp, const QString& relativo)
{
    if (relativo.isEmpty() || imp.jaPreparados.contains(relativo))
        return false;
    const QFileInfo info(imp.raiz + QLatin1Char('/') + relativo);
    if (info.exists() || info.isSymLink())
        return false;
    if (pastaSegura(imp, info.absolutePath()))
        return true;
    imp.recusados << relativo;
    return false;
}

bool entradaDePasta(const QString& nome)
{
    return nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\'));
}

// Asks the system to start writing the file out now, so that the one sync
// at the end finds most of the import on the disk already.
void comecarAGravarNoDisco(QFile& arquivo)
{
#ifdef Q_OS_LINUX
    ::sync_file_range(arquivo.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(arquivo);
#endif
}

// The entry into the staging folder under its relative path, its CRC-32
// checked on the way.
bool preparar(Zip::LeitorZip& zip, int indice, Importacao& imp, const QString& relativo, QString* erro)
{
    const QString destino = imp.preparo + QLatin1Char('/') + relativo;
    const QString final = nativo(imp.raiz + QLatin1Char('/') + relativo);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return falhar(erro, QStringLiteral("Não foi possível criar a pasta de %1.").arg(final));
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return falhar(erro,
                      QStringLiteral("Não foi possível gravar %1: %2.").arg(final, Zelvar::motivoDoArquivo(arquivo)));
    bool gravou = true;
    const bool lido = zip.ler(
        indice, [&](const char* pedaco, qint64 n) { return gravou = arquivo.write(pedaco, n) == n; }, erro);
    if (!gravou)
        return falhar(erro, QStringLiteral("Não foi possível gravar %1: o disco não aceitou todos os dados (disco "
                                           "cheio?).")
                                .arg(final));
    if (!lido)
        return false;
    comecarAGravarNoDisco(arquivo);
    imp.preparados << relativo;
    imp.jaPreparados.insert(relativo);
    return true;
}

// The registry, the bank index and the settings are merged, not copied:
// they are kept in memory (each no larger than what the reader takes in one
// deflated entry).
bool lerNaMemoria(Zip::LeitorZip& zip, int indice, QByteArray& bytes, QString* erro)
{
    constexpr qint64 kMaximo = 256LL * 1024 * 1024;
    bytes.clear();
    bool cabe = true;
    const bool lido = zip.ler(
        indice,
        [&](const char* pedaco, qint64 n) {
            cabe = bytes.size() + n <= kMaximo;
            if (cabe)
                bytes.append(pedaco, n);
            return cabe;
        },
        erro);
    if (!cabe)
        return falhar(erro, QStringLiteral("entrada do zip grande demais (mais de 256 MiB descomprimida): ")
                                + zip.nome(indice));
    return lido;
}

QString mensagemImportacaoCancelada()
{
    return QStringLiteral("Importação cancelada; nada foi alterado.");
}

// Every entry read and checked, the new files in the staging folder; false
// with erro at the first one that fails, or when the import is cancelled.
bool lerEntradas(Zip::LeitorZip& zip, Importacao& imp, QString* erro, const ProgressoBackup& progresso)
{
    const int todas = zip.quantidade();
    // One entry per place, compared as a disk that ignores case places them:
    // the first is read, the others are refused by name.
    QSet<QString> lugares;
    // The first entry named as the manifest is the manifest (an export
    // writes it first); a later one is a file of the folder an older export
    // carried, and goes where a file of that name goes.
    bool manifestoLido = false;
    for (int i = 0; i < todas; ++i) {
        const QString nome = zip.nome(i);
        const bool eOManifesto = nome == kManifesto && !manifestoLido;
        manifestoLido = manifestoLido || eOManifesto;
        const QString relativo = eOManifesto ? QString() : caminhoDaEntrada(nome);
        if (relativo.isEmpty() && !eOManifesto && !entradaDePasta(nome))
            imp.recusados << nome;
        const QString lugar = relativo.toCaseFolded();
        // A store's file in another case takes no place: the store may come after it.
        const bool outraCaixa = lojaEmOutraCaixa(relativo);
        const bool repetida = !lugar.isEmpty() && lugares.contains(lugar);
        if (!outraCaixa)
            lugares.insert(lugar);
        bool ok = true;
        if (repetida || outraCaixa) {
            imp.recusados << nome;
        } else if (relativo == kRegistro) {
            ok = lerNaMemoria(zip, i, imp.registro, erro);
        } else if (relativo == kIndice) {
            ok = lerNaMemoria(zip, i, imp.indice, erro);
        } else if (relativo.compare(kConfig, Qt::CaseInsensitive) == 0) {
            imp.configs.emplace_back();
            ok = lerNaMemoria(zip, i, imp.configs.back(), erro);
        } else if (arquivoNovo(imp, relativo)) {
            ok = preparar(zip, i, imp, relativo, erro);
        } else {
            ok = zip.ler(
                i, [](const char*, qint64) { return true; }, erro); // checked, not kept
        }
        if (!ok)
            return false;
        if (progresso && !progresso(i + 1, todas))
            return falhar(erro, mensagemImportacaoCancelada());
    }
    return true;
}

const QString kPrefixoPreparo = QStringLiteral(".importacao-");

// What an import killed midway left: its staging folder, hidden, which no
// import still uses a day later.
void limparPreparosAntigos(const QString& raiz)
{
    const QDateTime limite = QDateTime::currentDateTime().addDays(-1);
    const QFileInfoList pastas = QDir(raiz).entryInfoList(
        {kPrefixoPreparo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& pasta : pastas)
        if (pasta.lastModified() < limite)
            QDir(pasta.absoluteFilePath()).removeRecursively();
}

// Waits until what was written in the folder's file system is on the disk:
// one call for the whole import instead of one per file.
void sincronizar(const QString& pasta)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(pasta);
#endif
}

// The staged files to their places, each only where the folder still has
// none (a rename never replaces a file).
void colocarNoLugar(Importacao& imp)
{
    for (const QString& relativo : std::as_const(imp.preparados)) {
        const QString destino = imp.raiz + QLatin1Char('/') + relativo;
        const QFileInfo info(destino);
        if (info.exists() || info.isSymLink() || !pastaPronta(imp, info.absolutePath()))
            continue;
        if (!QFile::rename(imp.preparo + QLatin1Char('/') + relativo, destino)) {
            imp.falhas << QStringLiteral("Não foi possível gravar %1.").arg(nativo(destino));
            continue;
        }
        ++imp.resumo.arquivos;
        if (kArquivosDasLojas.contains(relativo))
            imp.resumo.lojasRestauradas << relativo;
    }
}

// The backup's settings where the folder has none, without its service
// address: a backup must not decide where the documents are sent.
void gravarConfigDoBackup(Importacao& imp, const QByteArray& bytes)
{
    const QString destino = imp.raiz + QLatin1Char('/') + kConfig;
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
        return;
    QJsonObject config = objetoDe(bytes);
    if (config.isEmpty())
        return;
    config.remove(QStringLiteral("servidor"));
    // Under the settings' lock, as every reply's balance is written.
    QString mensagem;
    bool gravou = false;
    const bool ok = comTrava(
        destino,
        [&] {
            if (QFileInfo::exists(destino))
                return true; // written meanwhile: the folder's own stays
            gravou = gravarJson(destino, config, &mensagem);
            return gravou;
        },
        &mensagem);
    imp.anotar(ok, mensagem);
    if (gravou) {
        ++imp.resumo.arquivos;
        imp.resumo.lojasRestauradas << kConfig;
    }
}

// Where the stores lie in the data folder: folders, and files.
const QStringList kPastasDasLojas = {QStringLiteral("cadastro"), QStringLiteral("banco"),
                                     QStringLiteral("banco/arquivos"), QStringLiteral("orcamentos"),
                                     QStringLiteral("devolutivas")};

// Whether every entry to be placed keeps the kind of its place, compared
// as the places are on a disk that ignores case: no file where a store's
// folder goes or where another entry's folder lies, no folder where a
// store's file goes. A file named "cadastro" would leave the registry's
// folder uncreatable, and every later change of the registry failing.
bool lugaresConferem(const Zip::LeitorZip& zip, QString* erro)
{
    QSet<QString> pastas;
    for (const QString& p : kPastasDasLojas)
        pastas.insert(p.toCaseFolded());
    QStringList entradas;
    for (int i = 0; i < zip.quantidade(); ++i) {
        const QString relativo = caminhoDaEntrada(zip.nome(i)).toCaseFolded();
        entradas << relativo;
        for (qsizetype barra = relativo.indexOf(QLatin1Char('/')); barra > 0;
             barra = relativo.indexOf(QLatin1Char('/'), barra + 1))
            pastas.insert(relativo.left(barra));
    }
    for (int i = 0; i < zip.quantidade(); ++i)
        if (!entradas[i].isEmpty() && pastas.contains(entradas[i]))
            return falhar(erro, QStringLiteral("O backup traz o arquivo %1 no lugar de uma pasta; nada foi alterado.")
                                    .arg(nativo(zip.nome(i))));
    for (const QString& arquivo : kArquivosDasLojas)
        if (pastas.contains(arquivo.toCaseFolded()))
            return falhar(erro, QStringLiteral("O backup traz uma pasta no lugar do arquivo %1 do Zelvar; nada foi "
                                               "alterado.")
                                    .arg(nativo(arquivo)));
    return true;
}

// Whether no entry runs through a file the data folder holds (a bank copy,
// a budget): its folder could not be made, and the import would stop
// midway, some files in place and the stores not merged.
bool caminhosSemArquivo(const Zip::LeitorZip& zip, const QString& raiz, QString* erro)
{
    QSet<QString> vistas;
    for (int i = 0; i < zip.quantidade(); ++i) {
        const QString relativo = caminhoDaEntrada(zip.nome(i));
        for (qsizetype barra = relativo.indexOf(QLatin1Char('/')); barra > 0;
             barra = relativo.indexOf(QLatin1Char('/'), barra + 1)) {
            const QString pasta = relativo.left(barra);
            if (vistas.contains(pasta))
                continue;
            vistas.insert(pasta);
            const QFileInfo info(raiz + QLatin1Char('/') + pasta);
            if (info.exists() && !info.isDir())
                return falhar(erro, QStringLiteral("O backup traz o arquivo %1 dentro de %2, que na pasta de dados é "
                                                   "um arquivo; nada foi alterado.")
                                        .arg(nativo(zip.nome(i)), nativo(pasta)));
        }
    }
    return true;
}

// What the note of a successful import says besides its warnings.
void anotarOQueFicouDeFora(Importacao& imp)
{
    const QStringList& nomes = imp.recusados;
    if (nomes.size() == 1)
        imp.avisos << QStringLiteral("1 arquivo do backup não foi importado: ") + listaDeArquivos(nomes);
    else if (nomes.size() > 1)
        imp.avisos << QStringLiteral("%1 arquivos do backup não foram importados: ").arg(nomes.size())
                          + listaDeArquivos(nomes);
    const int vazios = imp.resumo.registrosVazios;
    if (vazios == 1)
        imp.avisos << QStringLiteral("1 registro vazio ignorado.");
    else if (vazios > 1)
        imp.avisos << QStringLiteral("%1 registros vazios ignorados.").arg(vazios);
}

QString relatarFalhas(const QStringList& falhas)
{
    QString texto = QStringLiteral("O backup foi importado só em parte. ") + falhas.first();
    if (falhas.size() > 1)
        texto += QStringLiteral(" (e mais %1 falhas de gravação)").arg(falhas.size() - 1);
    return texto;
}

} // namespace

bool exportarZelvar(const QString& caminho, QString* erro, int* total, const ProgressoBackup& progresso,
                    QStringList* deixados)
{
    const QString raiz = raizAbsoluta();
    std::vector<ArquivoDaPasta> arquivos;
    QStringList foraDoBackup;
    if (!listarArquivosDoBackup(raiz, caminho, arquivos, foraDoBackup, erro))
        return false;
    // The archive is written beside the target and takes its place whole:
    // a failed export leaves an older backup of the same name as it was.
    if (!gravarBackup(caminho, arquivos, erro, total, progresso))
        return false;
    if (deixados)
        *deixados = foraDoBackup;
    if (erro)
        *erro = foraDoBackup.isEmpty() ? QString() : mensagemDosDeixados(foraDoBackup);
    return true;
}

int juntarBancoDoBackup(std::vector<EntradaBanco>& local, const QJsonObject& indice, const QString& raiz)
{
    QSet<QString> ids;
    for (const EntradaBanco& e : local)
        ids.insert(e.id);
    int adicionadas = 0;
    for (const QJsonValue& valor : indice.value(kDocumentosDoBanco).toArray()) {
        EntradaBanco e = EntradaBanco::deJson(valor.toObject());
        if (ids.contains(e.id))
            continue;
        if (!e.arquivo.isEmpty()) {
            const QString copia = nomeDaCopia(e.arquivo);
            e.arquivo = copia.isEmpty() ? QString() : raiz + QStringLiteral("/banco/arquivos/") + copia;
        }
        ids.insert(e.id);
        local.push_back(std::move(e));
        ++adicionadas;
    }
    return adicionadas;
}

bool listaAlemDoLimite(const QByteArray& texto, qsizetype maximo)
{
    // The toolkit's parser refuses a text nested deeper than this, before it
    // builds a list there.
    constexpr size_t kNiveis = 1024;
    constexpr qsizetype kObjeto = -1;
    std::vector<qsizetype> abertos; // per level open: a list's values so far, or kObjeto
    size_t nivel = 0;
    const auto naLista = [&] { return nivel > 0 && nivel == abertos.size() && abertos.back() != kObjeto; };
    // A value begins: the first of its list counts one, the others were
    // counted at their comma.
    const auto valor = [&] {
        if (naLista() && abertos.back() == 0)
            abertos.back() = 1;
        return naLista() && abertos.back() > maximo;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        switch (const char c = texto[i]) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        case '"':
            if (valor())
                return true;
            for (++i; i < texto.size() && texto[i] != '"'; ++i)
                i += texto[i] == '\\' ? 1 : 0;
            break;
        case '[':
        case '{':
            if (valor())
                return true;
            if (++nivel <= kNiveis)
                abertos.push_back(c == '[' ? 0 : kObjeto);
            break;
        case ']':
        case '}':
            if (nivel > 0 && nivel-- == abertos.size())
                abertos.pop_back();
            break;
        case ',':
            if (naLista() && ++abertos.back() > maximo)
                return true;
            break;
        default:
            if (valor())
                return true;
        }
    }
    return false;
}

QString textoDaImportacao(const ResumoImportacao& resumo)
{
    QString texto = QStringLiteral("Importado: %1 pessoa(s) nova(s), %2 atualizada(s), %3 imóvel(is), %4 documento(s) "
                                   "no banco. Nada do que já existia foi apagado.")
                        .arg(resumo.pessoasNovas)
                        .arg(resumo.pessoasAtualizadas)
                        .arg(resumo.imoveis)
                        .arg(resumo.documentos);
    QStringList trazidos;
    for (const auto& [arquivo, nome] : kNomesDasLojas)
        if (resumo.lojasRestauradas.contains(QLatin1String(arquivo)))
            trazidos << QString::fromUtf8(nome);
    if (!trazidos.isEmpty()) {
        const QString ultimo = trazidos.takeLast();
        texto += QStringLiteral(" Vieram do backup, onde esta pasta não tinha: %1.")
                     .arg(trazidos.isEmpty() ? ultimo
                                             : trazidos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo);
    }
    return texto + textoDasExcluidas(resumo.pessoasExcluidas);
}

bool importarZelvar(const QString& caminho, QString* erro, ResumoImportacao* resumo, const ProgressoBackup& progresso)
{
    Zip::LeitorZip zip;
    if (!zip.abrir(caminho, erro))
        return false;
    bool temManifesto = false;
    for (int i = 0; i < zip.quantidade() && !temManifesto; ++i)
        temManifesto = zip.nome(i) == kManifesto;
    if (!temManifesto)
        return falhar(erro, QStringLiteral("não é uma exportação do Quarvel Zelvar"));
    if (!lugaresConferem(zip, erro) || !caminhosSemArquivo(zip, raizAbsoluta(), erro))
        return false;

    Importacao imp;
    imp.raiz = raizAbsoluta();
    QDir().mkpath(imp.raiz);
    imp.raizReal = QFileInfo(imp.raiz).canonicalFilePath();
    // Hidden, so that an export running meanwhile leaves it out; removed
    // with what is left in it however the import ends (but a kill).
    limparPreparosAntigos(imp.raiz);
    const QTemporaryDir preparo(imp.raiz + QLatin1Char('/') + kPrefixoPreparo + QStringLiteral("XXXXXX"));
    if (!preparo.isValid())
        return falhar(erro, QStringLiteral("Não foi possível criar a pasta temporária da importação em %1 (%2).")
                                .arg(nativo(imp.raiz), preparo.errorString()));
    imp.preparo = preparo.path();
    if (!lerEntradas(zip, imp, erro, progresso))
        return false;
    // Every list counted over the bytes before the texts are read into
    // anything (the toolkit's parser, where the registry's own reader gives
    // way, and the bank index's reading build the whole tree first), and the
    // registry then read only up to the bound: millions of "{}" are never
    // held.
    if (listaAlemDoLimite(imp.indice, kMaxRegistrosDoBackup))
        return falhar(erro, QStringLiteral("O índice do banco do backup tem uma lista de mais de 1.000.000 de itens, "
                                           "mais do que uma importação junta; nada foi alterado."));
    const bool alem = listaAlemDoLimite(imp.registro, kMaxRegistrosDoBackup);
    const CadastroLimitado lido =
        alem ? CadastroLimitado() : cadastroDeTextoLimitado(imp.registro, kMaxRegistrosDoBackup);
    imp.registro = QByteArray();
    if (alem || lido.passou)
        return falhar(erro, QStringLiteral("O cadastro do backup passa de 1.000.000 de pessoas, de imóveis ou de itens "
                                           "numa lista, mais do que uma importação junta; nada foi alterado."));
    const Cadastro& doBackup = lido.cadastro;

    // The new files' bytes on the disk before any of them takes its name.
    sincronizar(imp.preparo);
    colocarNoLugar(imp);
    for (const QByteArray& bytes : imp.configs)
        gravarConfigDoBackup(imp, bytes);
    // Each merged under its store's lock, so that a window or the wizard
    // writing meanwhile keeps its records.
    QString mensagem;
    const QJsonObject indice = objetoDe(imp.indice);
    imp.anotar(alterarBanco(
                   [&](std::vector<EntradaBanco>& entradas) {
                       imp.resumo.documentos += juntarBancoDoBackup(entradas, indice, imp.raiz);
                       return true;
                   },
                   &mensagem),
               mensagem);
    mensagem.clear();
    imp.anotar(alterarCadastro(
                   [&](Cadastro& local) {
                       juntarCadastroDoBackup(local, doBackup, imp.resumo);
                       return true;
                   },
                   &mensagem),
               mensagem);
    sincronizar(imp.raiz);

    if (!imp.falhas.isEmpty())
        return falhar(erro, relatarFalhas(imp.falhas));
    anotarOQueFicouDeFora(imp);
    if (resumo)
        *resumo = imp.resumo;
    if (erro)
        *erro = imp.avisos.join(QLatin1Char('\n'));
    return true;
}

} // namespace Zelvar
