#include "storage/Backup.h"

#include "formats/Falha.h"
#include "formats/MotivoDoSistema.h"
#include "formats/Zip.h"
#include "storage/BackupInterno.h"
#include "storage/pasta/Armazem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

// The export: every file of the data folder into one ZIP, after the
// manifest, or no archive at all.
namespace Zelvar {

namespace {

// What a ZIP without ZIP64 holds: entries, and bytes in all. Each entry
// costs its local and central header and its name twice besides its bytes.
constexpr qint64 kMaxEntradas = 65535;
constexpr qint64 kMaxBytes = 0xFFFFFFFFLL;
constexpr qint64 kTamFim = 22;
constexpr qint64 kTamCabecalhos = 30 + 46;

qint64 custoNoZip(const QString& nome, qint64 tamanho)
{
    return kTamCabecalhos + 2 * qint64(nome.toUtf8().size()) + tamanho;
}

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
// a file named as the manifest (nomeLevavel). The private copies of
// received files (kPastaDosRecebidos) are a session's, not the office's
// data: they stay out, unsaid.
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
                if (nome != QLatin1String(kPastaDosRecebidos))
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

} // namespace Zelvar
