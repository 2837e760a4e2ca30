#include "storage/pasta/Armazem.h"

#include "formats/Falha.h"
#include "formats/GravacaoAoLado.h"
#include "formats/MotivoDoSistema.h"
#include "storage/pasta/ValoresJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Zelvar {

namespace {

// Editors on Windows like to start UTF-8 files with a byte-order mark; the
// JSON parser takes it for garbage, and it is no damage. Dropped in place:
// the bytes of a file of tens of megabytes are not copied for three.
QByteArray semMarcaDeOrdem(QByteArray bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        bytes.remove(0, bom.size());
    return bytes;
}

// Whether the file at caminho holds something that lerJson would throw away:
// it exists, is not empty, and is not a JSON object (or cannot be read at all).
bool danificado(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile())
        return false;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = semMarcaDeOrdem(arquivo.readAll());
    if (bytes.trimmed().isEmpty())
        return false;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    return erro.error != QJsonParseError::NoError || !doc.isObject();
}

QString arquivoConfig()
{
    return pastaBase() + QStringLiteral("/config.json");
}

// The toolkit's save files, which older versions wrote: the file's name,
// "." and six letters or digits.
constexpr int kLetrasDoToolkit = 6;

// Whether the file holds one whole JSON object, as a store or a copy of one
// does; a text cut by a killed write does not. Only a file that starts like
// one is read whole.
bool objetoJsonInteiro(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || !semMarcaDeOrdem(arquivo.peek(64)).trimmed().startsWith('{'))
        return false;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(semMarcaDeOrdem(arquivo.readAll()), &erro);
    return erro.error == QJsonParseError::NoError && doc.isObject();
}

} // namespace

bool arquivoDeGravacao(const QString& nomeDoArquivo)
{
    return nomeDoArquivo.endsWith(QLatin1String(".trava")) || nomeDoArquivo.endsWith(QLatin1String(".trava.rmlock"))
           || nomeDeGravacaoAoLado(nomeDoArquivo);
}

bool sobraDeGravacaoAntiga(const QString& caminho)
{
    static const QRegularExpression forma(QStringLiteral("^.+\\.[^.]+\\.[A-Za-z0-9]{6}$"));
    const QFileInfo info(caminho);
    if (!forma.match(info.fileName()).hasMatch())
        return false;
    const IdentidadeDeArquivo sobra = identidadeDe(caminho);
    const IdentidadeDeArquivo loja = identidadeDe(caminho.chopped(kLetrasDoToolkit + 1));
    return sobra.existe && loja.existe && sobra.modificado < loja.modificado && sobra.alterado <= sobra.modificado
           && !objetoJsonInteiro(caminho);
}

QString pastaBase()
{
    QString pasta = qEnvironmentVariable("QUARVEL_ZELVAR_DIR");
    if (pasta.isEmpty())
        pasta =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quarvel/Zelvar");
    QDir().mkpath(pasta);
    return pasta;
}

QString sub(const QString& nome)
{
    const QString pasta = pastaBase() + QLatin1Char('/') + nome;
    QDir().mkpath(pasta);
    return pasta;
}

QString arquivoDaPasta(const QString& nome)
{
    return pastaBase() + QLatin1Char('/') + nome;
}

QString novoId()
{
    const quint32 n = QRandomGenerator::global()->bounded(0x1000u, 0xFFFFu);
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-')
           + QString::number(n, 16);
}

QString nomeSeguro(const QString& id)
{
    static const QRegularExpression proibido(QStringLiteral("[^A-Za-z0-9_-]"));
    return QString(id).replace(proibido, QStringLiteral("_"));
}

QString nomeArquivo(const QString& nome)
{
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    QString limpo = nome;
    for (QChar& c : limpo) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || proibidos.contains(c))
            c = QLatin1Char('-');
    }
    limpo = limpo.trimmed();
    while (limpo.endsWith(QLatin1Char('.')))
        limpo = limpo.chopped(1).trimmed();
    return limpo;
}

QJsonObject lerJson(const QString& caminho)
{
    return QJsonDocument::fromJson(lerTextoJson(caminho)).object();
}

QByteArray textoJson(const QJsonObject& objeto)
{
    // In UTF-8 these three bytes are U+FEFF and nothing else, and JSON
    // holds text only inside strings: each one is a character of a key or
    // a value.
    return QJsonDocument(objeto).toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

QByteArray lerTextoJson(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return semMarcaDeOrdem(arquivo.readAll());
}

bool gravarJson(const QString& caminho, const QJsonObject& objeto, QString* mensagem)
{
    return gravarTextoJson(caminho, textoJson(objeto), mensagem);
}

bool gravarTextoJson(const QString& caminho, const QByteArray& texto, QString* mensagem,
                     const IdentidadeDeArquivo* lidoInteiro)
{
    definirMensagem(mensagem, QString());
    const QString nome = QDir::toNativeSeparators(caminho);
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        return falhar(mensagem, QStringLiteral("Não foi possível gravar %1: a pasta %2 não pôde ser criada.")
                                    .arg(nome, QDir::toNativeSeparators(pasta)));

    // A store whose lock is held is cleaned by the holder, which alone
    // knows that no save file beside it is still being written.
    if (!QFileInfo::exists(arquivoDaTrava(caminho)))
        removerGravacoesAbandonadas(caminho);
    QString copia;
    const bool lidoAgora = lidoInteiro && identidadeDe(caminho) == *lidoInteiro;
    if (!lidoAgora && danificado(caminho)) {
        copia = guardarAParte(caminho);
        if (copia.isEmpty()) {
            definirMensagem(mensagem, QStringLiteral("O arquivo %1 está danificado e não pôde ser guardado à parte; "
                                                     "nada foi gravado para não perdê-lo.")
                                          .arg(nome));
            return false;
        }
    }

    QString motivo;
    if (!gravarInteiro(caminho, texto, &motivo)) {
        // The damaged file is still in its place, so the copy is not needed.
        if (!copia.isEmpty())
            QFile::remove(copia);
        return falhar(mensagem, QStringLiteral("Não foi possível gravar %1: %2.").arg(nome, motivo));
    }
    if (!copia.isEmpty())
        definirMensagem(mensagem,
                        QStringLiteral("O arquivo %1 estava danificado; o conteúdo antigo foi guardado em %2.")
                            .arg(nome, QDir::toNativeSeparators(copia)));
    return true;
}

namespace {

// Why a file could not be copied, its size said by the largest the module
// takes.
QString motivoDaCopia(FalhaNaPorta falha)
{
    return falha == FalhaNaPorta::Grande ? textoDoTamanhoMaximo() : motivoNaPorta(falha);
}

} // namespace

bool copiarInteiro(const QString& origem, const QString& destino, QString* motivo)
{
    QFile fonte;
    if (const FalhaNaPorta falha = abrirNaPorta(fonte, origem, kTamanhoMaximoRecebido); falha != FalhaNaPorta::Nenhuma)
        return falhar(motivo, motivoDaCopia(falha));
    GravacaoAoLado copia;
    if (!copia.abrir(destino, motivo))
        return false;
    bool gravou = true;
    const FalhaNaPorta falha = lerAteOLimite(
        fonte, kTamanhoMaximoRecebido, [&](const char* bytes, qint64 n) { return gravou = copia.gravar(bytes, n); });
    if (!gravou)
        return falhar(motivo, QStringLiteral("a leitura ou a gravação parou no meio (disco cheio?)"));
    if (falha != FalhaNaPorta::Nenhuma)
        return falhar(motivo, motivoDaCopia(falha));
    return copia.concluir(motivo);
}

QString guardarAParte(const QString& caminho)
{
    const QString base = caminho + QStringLiteral(".danificado-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino = base;
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = base + QLatin1Char('-') + QString::number(n);
    return QFile::copy(caminho, destino) ? destino : QString();
}

namespace {

int esperaPelaTravaMs = kEsperaPelaTravaPadraoMs;
int travaVelhaMs = kTravaVelhaPadraoMs;

// A lock that names no process (empty, garbage, unreadable): nothing tells
// whether its writer is gone, so the toolkit takes it over only once it is
// older than travaVelhaMs.
bool travaDanificada(const QLockFile& trava)
{
    qint64 processo = 0;
    QString maquina, programa;
    return !trava.getLockInfo(&processo, &maquina, &programa) && QFileInfo::exists(trava.fileName());
}

} // namespace

QString arquivoDaTrava(const QString& caminho)
{
    return caminho + QStringLiteral(".trava");
}

bool comTrava(const QString& caminho, const std::function<bool()>& alterar, QString* erro)
{
    definirMensagem(erro, QString());
    const QString nome = QDir::toNativeSeparators(caminho);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QLockFile trava(arquivoDaTrava(caminho));
    trava.setStaleLockTime(travaVelhaMs);
    if (!trava.tryLock(esperaPelaTravaMs)) {
        if (trava.error() == QLockFile::LockFailedError && travaDanificada(trava))
            definirMensagem(erro,
                            QStringLiteral("A trava %1 está danificada (vazia ou ilegível) e impede a gravação de %2; "
                                           "nada foi gravado. Ela será assumida às %3: tente de novo a partir desse "
                                           "horário.")
                                .arg(QDir::toNativeSeparators(trava.fileName()), nome,
                                     QFileInfo(trava.fileName())
                                         .lastModified()
                                         .addMSecs(travaVelhaMs)
                                         .toString(QStringLiteral("HH:mm"))));
        else if (trava.error() == QLockFile::LockFailedError)
            definirMensagem(erro,
                            QStringLiteral("O arquivo %1 está sendo gravado por outra janela ou outro programa do "
                                           "Zelvar; nada foi gravado. Tente de novo em instantes.")
                                .arg(nome));
        else
            definirMensagem(erro, QStringLiteral("Não foi possível gravar %1: a trava %2 não pôde ser criada.")
                                      .arg(nome, QDir::toNativeSeparators(trava.fileName())));
        return false;
    }
    removerGravacoesAbandonadas(caminho);
    return alterar();
}

void definirTemposDaTrava(int esperaMs, int velhaMs)
{
    esperaPelaTravaMs = esperaMs;
    travaVelhaMs = velhaMs;
}

QJsonArray lerArray(const QString& caminho, const QString& nome)
{
    return lerJson(caminho).value(nome).toArray();
}

bool gravarArray(const QString& caminho, const QString& nome, const QJsonArray& lista, QString* mensagem)
{
    return gravarJson(caminho, QJsonObject{{nome, lista}}, mensagem);
}

ConfigZelvar ConfigZelvar::deJson(const QJsonObject& json)
{
    ConfigZelvar cfg;
    const QJsonValue servidor = json.value(QStringLiteral("servidor"));
    if (servidor.isString())
        cfg.servidor = servidor.toString();
    cfg.bancoColetivo = json.value(QStringLiteral("bancoColetivo")).toBool(false);
    cfg.validadeMatriculaDias =
        inteiroDe(json.value(QStringLiteral("validadeMatriculaDias")), cfg.validadeMatriculaDias);
    cfg.creditosRestantes = inteiroDe(json.value(QStringLiteral("creditosRestantes")), cfg.creditosRestantes);
    cfg.creditosPlano = inteiroDe(json.value(QStringLiteral("creditosPlano")), cfg.creditosPlano);
    return cfg;
}

QJsonObject ConfigZelvar::paraJson() const
{
    return QJsonObject{
        {QStringLiteral("servidor"), servidor},
        {QStringLiteral("bancoColetivo"), bancoColetivo},
        {QStringLiteral("validadeMatriculaDias"), validadeMatriculaDias},
        {QStringLiteral("creditosRestantes"), creditosRestantes},
        {QStringLiteral("creditosPlano"), creditosPlano},
    };
}

ConfigZelvar config()
{
    return ConfigZelvar::deJson(lerJson(arquivoConfig()));
}

bool gravarConfig(const ConfigZelvar& cfg, QString* mensagem)
{
    return gravarJson(arquivoConfig(), cfg.paraJson(), mensagem);
}

bool alterarConfig(const std::function<bool(ConfigZelvar&)>& mudar, QString* mensagem)
{
    const QString caminho = arquivoConfig();
    return comTrava(
        caminho,
        [&] {
            ConfigZelvar cfg = config();
            return mudar(cfg) && gravarConfig(cfg, mensagem);
        },
        mensagem);
}

} // namespace Zelvar
