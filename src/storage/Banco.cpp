#include "storage/Banco.h"

#include "formats/Falha.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "records/Textos.h"
#include "storage/BancoIndice.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace Zelvar {

namespace {

const QString kDocumentos = QStringLiteral("documentos");

QString arquivoIndice()
{
    return sub(QStringLiteral("banco")) + QStringLiteral("/indice.json");
}

QString pastaDasCopias()
{
    return sub(QStringLiteral("banco/arquivos"));
}

QString dataParaJson(const QDate& data)
{
    return data.isValid() ? data.toString(Qt::ISODate) : QString();
}

// A valid date first, the later first; a null date after every valid one.
bool maisRecente(const QDate& a, const QDate& b)
{
    if (a.isValid() != b.isValid())
        return a.isValid();
    return a > b;
}

// One comparison per field (UTF-16 order, as operator<), not an equality
// test and then an order: the bank sorts thousands of entries at each load.
bool ordemDoBanco(const EntradaBanco& a, const EntradaBanco& b)
{
    for (const QString EntradaBanco::*campo :
         {&EntradaBanco::uf, &EntradaBanco::comarca, &EntradaBanco::cns, &EntradaBanco::numero}) {
        if (const int c = QString::compare(a.*campo, b.*campo, Qt::CaseSensitive))
            return c < 0;
    }
    return maisRecente(a.data, b.data);
}

// Whether the path is a file name right inside the folder of copies, as
// the bank stores its own copies: the repair below could only give the
// same path back, so the file system need not be asked (a stat per entry
// of thousands, at every load).
bool jaNasCopias(const QString& arquivo, const QString& copias)
{
    if (arquivo.size() <= copias.size() + 1 || !arquivo.startsWith(copias)
        || arquivo[copias.size()] != QLatin1Char('/'))
        return false;
    const QStringView nome = QStringView(arquivo).mid(copias.size() + 1);
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\'));
}

// A stored path that no longer leads anywhere, while the folder of copies
// holds a file of its name: the data folder was moved or restored elsewhere.
void repararCaminho(EntradaBanco& e, const QString& copias)
{
    if (e.arquivo.isEmpty() || jaNasCopias(e.arquivo, copias) || QFileInfo::exists(e.arquivo))
        return;
    const QString nome = QFileInfo(e.arquivo).fileName();
    if (nome.isEmpty() || nome == QLatin1String("..") || nome == QLatin1String("."))
        return;
    const QString candidato = copias + QLatin1Char('/') + nome;
    if (QFileInfo(candidato).isFile())
        e.arquivo = candidato;
}

// The given CNS, when not empty, must have the entry's digits.
bool cnsConfere(const QString& cnsDado, const QString& digitosDados, const QString& cnsDaEntrada)
{
    return cnsDado.isEmpty() || soDigitos(cnsDaEntrada) == digitosDados;
}

// An index that holds a JSON object whose "documentos" is not an array
// loads as an empty bank; rewriting it would lose it unseen. (A file that
// is not a JSON object at all is kept aside by gravarJson itself.)
bool indiceIlegivel(const QString& caminho)
{
    const QJsonObject objeto = lerJson(caminho);
    return objeto.contains(kDocumentos) && !objeto.value(kDocumentos).isArray();
}

// Where the copy lies once links and ".." are resolved, when that is inside
// the bank's folder of copies (copias, itself resolved); the empty text
// otherwise. The folder is resolved, not the file: a link placed among the
// copies is itself the copy.
QString copiaDoBanco(const QString& arquivo, const QString& copias)
{
    if (arquivo.isEmpty() || copias.isEmpty())
        return {};
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return {};
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta == copias ? pasta + QLatin1Char('/') + nome : QString();
}

// Whether an entry still names the copy (the bank admits a repeated id).
bool copiaEmUso(const std::vector<EntradaBanco>& entradas, const QString& copia, const QString& copias)
{
    const QString nome = QFileInfo(copia).fileName();
    return std::any_of(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) {
        return QFileInfo(e.arquivo).fileName() == nome && copiaDoBanco(e.arquivo, copias) == copia;
    });
}

// The index's entries that aceita lets through, each with its path
// repaired. The index is read straight into entries when it is as the bank
// writes it; anything else goes through the JSON parser and deJson.
template <class Filtro> std::vector<EntradaBanco> carregar(const Filtro& aceita)
{
    const QByteArray texto = lerTextoJson(arquivoIndice());
    std::vector<EntradaBanco> entradas;
    if (!lerIndiceDoBanco(texto, &entradas)) {
        const QJsonArray lista = QJsonDocument::fromJson(texto).object().value(kDocumentos).toArray();
        entradas.clear();
        entradas.reserve(size_t(lista.size()));
        for (const QJsonValue& valor : lista)
            entradas.push_back(EntradaBanco::deJson(valor.toObject()));
    }
    entradas.erase(std::remove_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) { return !aceita(e); }),
                   entradas.end());
    const QString copias = pastaDasCopias();
    for (EntradaBanco& e : entradas)
        repararCaminho(e, copias);
    return entradas;
}

} // namespace

QJsonObject EntradaBanco::paraJson() const
{
    QJsonArray listaProjetos;
    for (const QString& p : projetos)
        listaProjetos.append(p);
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("tipo"), chaveTipoDoc(tipo)},
        {QStringLiteral("uf"), uf},
        {QStringLiteral("comarca"), comarca},
        {QStringLiteral("cartorio"), cartorio},
        {QStringLiteral("cns"), cns},
        {QStringLiteral("numero"), numero},
        {QStringLiteral("descricao"), descricao},
        {QStringLiteral("data"), dataParaJson(data)},
        {QStringLiteral("arquivo"), arquivo},
        {QStringLiteral("campos"), campos},
        {QStringLiteral("projetos"), listaProjetos},
        {QStringLiteral("adicionado"), dataParaJson(adicionado)},
    };
}

// A lookup per field with a Latin-1 key, which compares in place, rather
// than a walk over the keys, which makes a QString of each: the bank reads
// every entry each time it loads, thousands of them. The parser keeps one
// value per key (the last one), so both read the same.
EntradaBanco EntradaBanco::deJson(const QJsonObject& o)
{
    const auto valor = [&o](const char* chave) { return o.value(QLatin1String(chave)); };
    const auto texto = [&valor](const char* chave) { return valor(chave).toString(); };
    EntradaBanco e;
    const QJsonValue tipo = valor("tipo");
    // An entry without a usable kind reads as Outro.
    e.tipo = tipo.isUndefined() ? TipoDoc::Outro : tipoDocDeChave(tipo.toString());
    e.id = texto("id");
    e.uf = texto("uf");
    e.comarca = texto("comarca");
    e.cartorio = texto("cartorio");
    e.cns = texto("cns");
    e.numero = texto("numero");
    e.descricao = texto("descricao");
    e.data = dataIsoDe(valor("data"));
    e.arquivo = texto("arquivo");
    e.campos = valor("campos").toObject();
    for (const QJsonValue& p : valor("projetos").toArray())
        e.projetos.append(p.toString());
    e.adicionado = dataIsoDe(valor("adicionado"));
    return e;
}

std::vector<EntradaBanco> banco()
{
    std::vector<EntradaBanco> entradas = carregar([](const EntradaBanco&) { return true; });
    std::sort(entradas.begin(), entradas.end(), ordemDoBanco);
    return entradas;
}

QString arquivoDoBanco()
{
    return arquivoIndice();
}

std::vector<EntradaBanco> versoes(const QString& cns, const QString& numero, TipoDoc tipo)
{
    const QString digitos = soDigitos(numero);
    const QString digitosDoCns = soDigitos(cns);
    std::vector<EntradaBanco> achadas = carregar([&](const EntradaBanco& e) {
        return e.tipo == tipo && soDigitos(e.numero) == digitos && cnsConfere(cns, digitosDoCns, e.cns);
    });
    std::sort(achadas.begin(), achadas.end(),
              [](const EntradaBanco& a, const EntradaBanco& b) { return maisRecente(a.data, b.data); });
    return achadas;
}

std::vector<EntradaBanco> procurarNoBanco(const QString& numero, const QString& cns)
{
    const QString digitos = soDigitos(numero);
    if (digitos.isEmpty())
        return {};
    const QString digitosDoCns = soDigitos(cns);
    std::vector<EntradaBanco> achadas = carregar(
        [&](const EntradaBanco& e) { return soDigitos(e.numero) == digitos && cnsConfere(cns, digitosDoCns, e.cns); });
    std::sort(achadas.begin(), achadas.end(), ordemDoBanco);
    return achadas;
}

bool gravarBanco(const std::vector<EntradaBanco>& entradas, QString* erro)
{
    definirMensagem(erro, QString());
    const QString caminho = arquivoIndice();
    QString guardado;
    if (indiceIlegivel(caminho)) {
        guardado = guardarAParte(caminho);
        if (guardado.isEmpty())
            return falhar(erro, QStringLiteral("O índice do banco de documentos %1 não pôde ser lido nem guardado à "
                                               "parte; nada foi gravado para não perdê-lo.")
                                    .arg(QDir::toNativeSeparators(caminho)));
    }
    QJsonArray lista;
    for (const EntradaBanco& e : entradas)
        lista.append(e.paraJson());
    if (!gravarArray(caminho, kDocumentos, lista, erro)) {
        if (!guardado.isEmpty())
            QFile::remove(guardado); // the unreadable index is still in its place
        return false;
    }
    if (!guardado.isEmpty())
        definirMensagem(erro, QStringLiteral("O índice do banco de documentos %1 não pôde ser lido; "
                                             "o conteúdo antigo foi guardado em %2.")
                                  .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(guardado)));
    return true;
}

bool alterarBanco(const std::function<bool(std::vector<EntradaBanco>&)>& mudar, QString* erro)
{
    return comTrava(
        arquivoIndice(),
        [&] {
            std::vector<EntradaBanco> entradas = banco();
            return mudar(entradas) && gravarBanco(entradas, erro);
        },
        erro);
}

QString adicionarAoBanco(EntradaBanco entrada, const OrigemNoBanco& origem, QString* erro)
{
    definirMensagem(erro, QString());
    if (entrada.id.isEmpty())
        entrada.id = novoId();
    if (entrada.adicionado.isNull())
        entrada.adicionado = QDate::currentDate();
    if (!origem.arquivo.isEmpty() || !origem.recusa.isEmpty()) {
        const QString destino = pastaDasCopias() + QLatin1Char('/') + nomeSeguro(entrada.id) + QLatin1Char('.')
                                + QFileInfo(origem.nomeDito()).suffix().toLower();
        // An entry pointing at the caller's file outside the bank would look
        // stored and be lost with that file: a failed copy adds nothing.
        QString motivo = origem.recusa;
        if (!motivo.isEmpty() || !copiarInteiro(origem.arquivo, destino, &motivo)) {
            // A received file's copy gone from the data folder: the
            // engineer's file, whatever it holds now, is not what was read.
            if (origem.recusa.isEmpty() && !origem.nome.isEmpty() && !QFileInfo::exists(origem.arquivo))
                motivo = motivoDaCopiaPerdida();
            definirMensagem(erro, QStringLiteral("Não foi possível copiar %1 para o banco de documentos: %2; "
                                                 "nada foi adicionado.")
                                      .arg(QDir::toNativeSeparators(origem.nomeDito()), motivo));
            return QString();
        }
        entrada.arquivo = destino;
    }
    const bool ok = alterarBanco(
        [&](std::vector<EntradaBanco>& entradas) {
            entradas.push_back(entrada);
            return true;
        },
        erro);
    return ok ? entrada.id : QString();
}

void adicionarAoBanco(EntradaBanco entrada, const OrigemNoBanco& origem, QObject* contexto,
                      std::function<void(const QString& id, const QString& erro)> aoTerminar)
{
    QThreadPool::globalInstance()->start([entrada = std::move(entrada), origem, alvo = QPointer<QObject>(contexto),
                                          aoTerminar = std::move(aoTerminar)]() mutable {
        QString erro;
        const QString id = adicionarAoBanco(std::move(entrada), origem, &erro);
        // Told through the application, which outlives the pool's
        // work, so that the window is looked at on its own thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alvo, id, erro, aoTerminar = std::move(aoTerminar)] {
                if (alvo)
                    aoTerminar(id, erro);
            },
            Qt::QueuedConnection);
    });
}

namespace {

// The change of the first entry with the id, under the bank's lock; false
// with "not in the bank" when there is none.
bool alterarEntrada(const QString& id,
                    const std::function<void(std::vector<EntradaBanco>&, std::vector<EntradaBanco>::iterator)>& mudar,
                    QString* erro)
{
    QString motivo;
    const bool ok = alterarBanco(
        [&](std::vector<EntradaBanco>& entradas) {
            const auto achada =
                std::find_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) { return e.id == id; });
            if (achada == entradas.end())
                return false;
            mudar(entradas, achada);
            return true;
        },
        &motivo);
    if (!ok && motivo.isEmpty())
        motivo = QStringLiteral("O documento não está no banco.");
    definirMensagem(erro, motivo);
    return ok;
}

} // namespace

bool atualizarNoBanco(const EntradaBanco& entrada, QString* erro)
{
    return alterarEntrada(
        entrada.id, [&](std::vector<EntradaBanco>&, std::vector<EntradaBanco>::iterator achada) { *achada = entrada; },
        erro);
}

bool removerDoBanco(const QString& id, QString* erro)
{
    const QString copias = QFileInfo(pastaDasCopias()).canonicalFilePath();
    QString copia;
    // The index first: when it cannot be written the entry stays, and so
    // does its file.
    const bool ok = alterarEntrada(
        id,
        [&](std::vector<EntradaBanco>& entradas, std::vector<EntradaBanco>::iterator achada) {
            copia = copiaDoBanco(achada->arquivo, copias);
            entradas.erase(achada);
            if (copiaEmUso(entradas, copia, copias))
                copia.clear();
        },
        erro);
    if (ok && !copia.isEmpty())
        QFile::remove(copia);
    return ok;
}

} // namespace Zelvar
