#include "storage/Backup.h"

#include "formats/Falha.h"
#include "formats/MotivoDoSistema.h"
#include "formats/Zip.h"
#include "storage/BackupInterno.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

// The import: the archive checked and read into a staging folder, the new
// files moved into place, then the stores merged under their locks.
namespace Zelvar {

namespace {

const QString kRegistro = QStringLiteral("cadastro/cadastro.json");
const QString kConfig = QStringLiteral("config.json");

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

// Whether caminho, resolved, is raiz (resolved) or lies below it.
bool dentroDe(const QString& raizReal, const QString& caminhoReal)
{
    if (raizReal.isEmpty() || caminhoReal.isEmpty())
        return false;
    const QString prefixo = raizReal.endsWith(QLatin1Char('/')) ? raizReal : raizReal + QLatin1Char('/');
    return caminhoReal == raizReal || caminhoReal.startsWith(prefixo);
}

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
