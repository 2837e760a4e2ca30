#include "storage/Backup.h"

#include "formats/Falha.h"
#include "formats/OdsWriter.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace Zelvar {

namespace {

const QString kManifesto = QStringLiteral("quarvel-zelvar.json");
const QString kIndice = QStringLiteral("banco/indice.json");
const QString kRegistro = QStringLiteral("cadastro/cadastro.json");
const QString kConfig = QStringLiteral("config.json");
const QString kDocumentos = QStringLiteral("documentos");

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

// The files of the data folder, hidden ones aside, checked against what the
// ZIP can hold as the walk goes: no file is read before the whole folder is
// known to fit. The archive being written, when it lies in the folder, is
// left out.
bool listarArquivosDoBackup(const QString& raiz, const QString& destino, std::vector<ArquivoDaPasta>& arquivos,
                            QString* erro)
{
    const QDir pasta(raiz);
    const QString destinoReal = QFileInfo(destino).canonicalFilePath();
    qint64 bytes = kTamFim + custoNoZip(kManifesto, 200);
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString nome = pasta.relativeFilePath(info.absoluteFilePath());
        if (nome.startsWith(QLatin1String("..")))
            continue;
        if (!destinoReal.isEmpty() && info.canonicalFilePath() == destinoReal)
            continue;
        arquivos.push_back({nome, info.absoluteFilePath()});
        if (qint64(arquivos.size()) + 1 > kMaxEntradas)
            return falhar(erro, QStringLiteral("A pasta de dados %1 tem mais de 65.534 arquivos, o limite de um "
                                               "arquivo ZIP; o backup não foi gravado.")
                                    .arg(nativo(raiz)));
        bytes += custoNoZip(nome, info.size());
        if (bytes > kMaxBytes)
            return falhar(erro, QStringLiteral("A pasta de dados %1 passa de 4 GiB, o limite de um arquivo ZIP; "
                                               "o backup não foi gravado.")
                                    .arg(nativo(raiz)));
    }
    return true;
}

bool lerArquivo(const QString& caminho, QByteArray& bytes, QString* erro)
{
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::ReadOnly)) {
        bytes = arquivo.readAll();
        if (arquivo.error() == QFileDevice::NoError)
            return true;
    }
    return falhar(erro, QStringLiteral("Não foi possível ler %1 (%2); o backup não foi gravado.")
                            .arg(nativo(caminho), arquivo.errorString()));
}

// The bank index as the archive carries it: each copy named by its place
// in the data folder, "banco/arquivos/" and its file name, whatever folder
// this computer keeps it in.
QByteArray indiceParaBackup(const QString& caminho)
{
    QJsonObject indice = lerJson(caminho);
    if (indice.isEmpty())
        indice.insert(kDocumentos, QJsonArray());
    QJsonArray documentos = indice.value(kDocumentos).toArray();
    for (qsizetype i = 0; i < documentos.size(); ++i) {
        QJsonObject e = documentos.at(i).toObject();
        const QString arquivo = e.value(QStringLiteral("arquivo")).toString();
        if (!documentos.at(i).isObject() || arquivo.isEmpty())
            continue;
        e.insert(QStringLiteral("arquivo"), QStringLiteral("banco/arquivos/") + QFileInfo(arquivo).fileName());
        documentos.replace(i, e);
    }
    if (indice.value(kDocumentos).isArray())
        indice.insert(kDocumentos, documentos);
    return QJsonDocument(indice).toJson(QJsonDocument::Indented);
}

// ---------------------------------------------------------------- import

// Where an import stands: what it added, what failed, what to tell.
struct Importacao
{
    QString raiz;     // absolute data folder
    QString raizReal; // the same, links resolved
    ResumoImportacao resumo;
    QStringList falhas;
    QStringList avisos;

    void anotar(bool ok, const QString& mensagem)
    {
        if (!ok)
            falhas << mensagem;
        else if (!mensagem.isEmpty())
            avisos << mensagem;
    }
};

// The entry's path below the data folder, or the empty text when the entry
// is to be skipped: a name with ".." anywhere, one that is not relative
// (a "/", a drive, a network prefix) or that the ZIP reader's check refuses,
// and folder entries.
QString caminhoDaEntrada(const QString& nome)
{
    if (nome.contains(QLatin1String("..")) || !OdsWriter::nomeDeEntradaSeguro(nome) || nome.endsWith(QLatin1Char('/'))
        || nome.endsWith(QLatin1Char('\\')))
        return {};
    const QString limpo = QDir::cleanPath(nome);
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo.startsWith(QLatin1Char('/')))
        return {};
    return limpo;
}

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

// Writes a file the folder does not have yet, whole or not at all.
void gravarNovo(Importacao& imp, const QString& relativo, const QByteArray& bytes)
{
    const QString destino = imp.raiz + QLatin1Char('/') + relativo;
    const QFileInfo info(destino);
    if (info.exists() || info.isSymLink())
        return;
    const QString pasta = info.absolutePath();
    if (!pastaSegura(imp, pasta))
        return;
    if (!QDir().mkpath(pasta)) {
        imp.falhas << QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta));
        return;
    }
    QString motivo;
    if (!gravarInteiro(destino, bytes, &motivo)) {
        imp.falhas << QStringLiteral("Não foi possível gravar %1: %2.").arg(nativo(destino), motivo);
        return;
    }
    ++imp.resumo.arquivos;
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
    QString mensagem;
    const bool ok = gravarJson(destino, config, &mensagem);
    imp.anotar(ok, mensagem);
    if (ok)
        ++imp.resumo.arquivos;
}

void juntarBanco(Importacao& imp, const QJsonObject& indice)
{
    std::vector<EntradaBanco> entradas = banco();
    QSet<QString> ids;
    for (const EntradaBanco& e : entradas)
        ids.insert(e.id);
    for (const QJsonValue& valor : indice.value(kDocumentos).toArray()) {
        EntradaBanco e = EntradaBanco::deJson(valor.toObject());
        if (ids.contains(e.id))
            continue;
        if (!e.arquivo.isEmpty())
            e.arquivo = imp.raiz + QStringLiteral("/banco/arquivos/") + QFileInfo(e.arquivo).fileName();
        ids.insert(e.id);
        entradas.push_back(e);
        ++imp.resumo.documentos;
    }
    QString mensagem;
    const bool ok = gravarBanco(entradas, &mensagem);
    imp.anotar(ok, mensagem);
}

// A null date is earlier than every date.
bool anterior(const QDate& a, const QDate& b)
{
    return b.isValid() && (!a.isValid() || a < b);
}

QDate maisTarde(const QDate& a, const QDate& b)
{
    return anterior(a, b) ? b : a;
}

// The backup's values: all that are not empty over the local ones, or only
// where the local one is empty or absent.
void juntarDados(QMap<QString, QString>& local, const QMap<QString, QString>& doBackup, bool substituir)
{
    for (auto it = doBackup.cbegin(); it != doBackup.cend(); ++it)
        if (!it.value().isEmpty() && (substituir || local.value(it.key()).isEmpty()))
            local.insert(it.key(), it.value());
}

template <class Registro> void juntarDocumentosEUsos(Registro& local, const Registro& doBackup)
{
    juntarLista(local.documentos, doBackup.documentos);
    for (const UsoCadastro& uso : doBackup.usos)
        if (!uso.projeto.isEmpty())
            juntarUso(local.usos, uso);
}

void juntarPessoa(Importacao& imp, Cadastro& local, const PessoaCad& p, QHash<QString, QString>& mapa)
{
    if (PessoaCad* achada = acharPessoa(local, p.cpf(), p.nome())) {
        mapa.insert(p.id, achada->id);
        const bool maisNova = anterior(achada->conferido, p.conferido);
        juntarDados(achada->dados, p.dados, maisNova);
        if (maisNova) {
            achada->conferido = p.conferido;
            ++imp.resumo.pessoasAtualizadas;
        }
        juntarDocumentosEUsos(*achada, p);
        return;
    }
    PessoaCad copia = p;
    if (local.pessoa(copia.id))
        copia.id = novoId() + QStringLiteral("-p") + QString::number(local.pessoas.size());
    copia.conjuge.clear();
    mapa.insert(p.id, copia.id);
    local.pessoas.push_back(std::move(copia));
    ++imp.resumo.pessoasNovas;
}

// A spouse link of the backup where the local person has none yet.
void ligarConjuge(Cadastro& local, const PessoaCad& p, const QHash<QString, QString>& mapa)
{
    if (p.conjuge.isEmpty())
        return;
    PessoaCad* alvo = local.pessoa(mapa.value(p.id));
    if (alvo && alvo->conjuge.isEmpty())
        alvo->conjuge = mapa.value(p.conjuge);
}

void juntarImovel(Importacao& imp, Cadastro& local, const ImovelCad& i, const QHash<QString, QString>& mapa)
{
    QStringList titulares;
    for (const QString& t : i.titulares)
        if (!mapa.value(t).isEmpty())
            titulares << mapa.value(t);
    if (ImovelCad* achado = acharImovel(local, i.tipo, i.numero(), i.dados.value(QStringLiteral("cns")))) {
        if (anterior(achado->conferido, i.conferido)) {
            juntarDados(achado->dados, i.dados, true);
            if (!titulares.isEmpty())
                achado->titulares = titulares;
            achado->conferido = i.conferido;
        }
        achado->certidao = maisTarde(achado->certidao, i.certidao);
        juntarDocumentosEUsos(*achado, i);
        return;
    }
    ImovelCad copia = i;
    copia.titulares = titulares;
    if (local.imovel(copia.id))
        copia.id = novoId() + QStringLiteral("-i") + QString::number(local.imoveis.size());
    local.imoveis.push_back(std::move(copia));
    ++imp.resumo.imoveis;
}

void juntarCadastro(Importacao& imp, const QJsonObject& json)
{
    Cadastro local = cadastro();
    const Cadastro doBackup = Cadastro::deJson(json);
    QHash<QString, QString> mapa; // backup person id -> local person id
    for (const PessoaCad& p : doBackup.pessoas)
        juntarPessoa(imp, local, p, mapa);
    for (const PessoaCad& p : doBackup.pessoas)
        ligarConjuge(local, p, mapa);
    for (const ImovelCad& i : doBackup.imoveis)
        juntarImovel(imp, local, i, mapa);
    QString mensagem;
    const bool ok = gravarCadastro(local, &mensagem);
    imp.anotar(ok, mensagem);
}

// The archive's entries, or false with the message (nothing changed yet).
bool lerBackup(const QString& caminho, OdsWriter::Entradas& entradas, QString* erro)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falhar(erro, QStringLiteral("não foi possível abrir o arquivo"));
    QString erroZip;
    entradas = OdsWriter::readZip(arquivo.readAll(), &erroZip);
    const bool temManifesto =
        std::any_of(entradas.begin(), entradas.end(), [](const auto& entrada) { return entrada.first == kManifesto; });
    if (!temManifesto)
        return falhar(erro, erroZip.isEmpty() ? QStringLiteral("não é uma exportação do Quarvel Zelvar") : erroZip);
    return true;
}

QString relatarFalhas(const QStringList& falhas)
{
    QString texto = QStringLiteral("O backup foi importado só em parte. ") + falhas.first();
    if (falhas.size() > 1)
        texto += QStringLiteral(" (e mais %1 falhas de gravação)").arg(falhas.size() - 1);
    return texto;
}

} // namespace

bool exportarZelvar(const QString& caminho, QString* erro, int* total)
{
    const QString raiz = raizAbsoluta();
    std::vector<ArquivoDaPasta> arquivos;
    if (!listarArquivosDoBackup(raiz, caminho, arquivos, erro))
        return false;
    OdsWriter::Entradas entradas;
    entradas.reserve(arquivos.size() + 1);
    entradas.emplace_back(kManifesto, manifesto());
    for (const ArquivoDaPasta& a : arquivos) {
        QByteArray bytes;
        if (!lerArquivo(a.caminho, bytes, erro))
            return false;
        if (a.nome == kIndice)
            bytes = indiceParaBackup(a.caminho);
        entradas.emplace_back(a.nome, std::move(bytes));
    }
    if (total)
        *total = int(entradas.size()) - 1;
    // Beside the target first: a failed export must not take the place of
    // an older backup of the same name.
    const QString parcial = caminho + QStringLiteral(".parcial");
    if (!OdsWriter::writeZip(parcial, entradas, erro)) {
        QFile::remove(parcial);
        return false;
    }
    entradas.clear();
    if (QFileInfo::exists(caminho))
        QFile::remove(caminho);
    if (!QFile::rename(parcial, caminho))
        return falhar(erro, QStringLiteral("O backup foi gravado em %1, mas não pôde tomar o nome %2.")
                                .arg(nativo(parcial), nativo(caminho)));
    return true;
}

bool importarZelvar(const QString& caminho, QString* erro, ResumoImportacao* resumo)
{
    OdsWriter::Entradas entradas;
    if (!lerBackup(caminho, entradas, erro))
        return false;

    Importacao imp;
    imp.raiz = raizAbsoluta();
    imp.raizReal = QFileInfo(imp.raiz).canonicalFilePath();
    QJsonObject registro;
    QJsonObject indice;
    for (auto& [nome, bytes] : entradas) {
        if (nome == kManifesto)
            continue;
        const QString relativo = caminhoDaEntrada(nome);
        if (relativo == kRegistro)
            registro = objetoDe(bytes);
        else if (relativo == kIndice)
            indice = objetoDe(bytes);
        else if (relativo.compare(kConfig, Qt::CaseInsensitive) == 0)
            gravarConfigDoBackup(imp, bytes);
        else if (!relativo.isEmpty())
            gravarNovo(imp, relativo, bytes);
        bytes = QByteArray(); // what is written is not kept
    }
    juntarBanco(imp, indice);
    juntarCadastro(imp, registro);

    if (!imp.falhas.isEmpty())
        return falhar(erro, relatarFalhas(imp.falhas));
    if (resumo)
        *resumo = imp.resumo;
    if (erro)
        *erro = imp.avisos.join(QLatin1Char('\n'));
    return true;
}

} // namespace Zelvar
