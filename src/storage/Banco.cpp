#include "storage/Banco.h"

#include "records/Textos.h"
#include "storage/Armazem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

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

void definir(QString* saida, const QString& texto)
{
    if (saida)
        *saida = texto;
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

bool ordemDoBanco(const EntradaBanco& a, const EntradaBanco& b)
{
    if (a.uf != b.uf)
        return a.uf < b.uf;
    if (a.comarca != b.comarca)
        return a.comarca < b.comarca;
    if (a.cns != b.cns)
        return a.cns < b.cns;
    if (a.numero != b.numero)
        return a.numero < b.numero;
    return maisRecente(a.data, b.data);
}

// A stored path that no longer leads anywhere, while the folder of copies
// holds a file of its name: the data folder was moved or restored elsewhere.
void repararCaminho(EntradaBanco& e, const QString& copias)
{
    if (e.arquivo.isEmpty() || QFileInfo::exists(e.arquivo))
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

// The index's entries that aceita lets through, judged on the stored
// object (the same texts deJson reads), each read whole and its path
// repaired: a search reads and checks only the entries it keeps.
template <class Filtro> std::vector<EntradaBanco> carregar(const Filtro& aceita)
{
    const QJsonArray lista = lerArray(arquivoIndice(), kDocumentos);
    const QString copias = pastaDasCopias();
    std::vector<EntradaBanco> entradas;
    entradas.reserve(size_t(lista.size()));
    for (const QJsonValue& valor : lista) {
        const QJsonObject objeto = valor.toObject();
        if (!aceita(objeto))
            continue;
        entradas.push_back(EntradaBanco::deJson(objeto));
        repararCaminho(entradas.back(), copias);
    }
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

// One pass over the object's keys rather than a lookup per field: the bank
// reads every entry each time it loads, thousands of them.
EntradaBanco EntradaBanco::deJson(const QJsonObject& o)
{
    EntradaBanco e;
    e.tipo = TipoDoc::Outro; // what an entry without a usable kind reads as
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QString chave = it.key();
        const QJsonValue valor = it.value();
        if (chave == QLatin1String("id"))
            e.id = valor.toString();
        else if (chave == QLatin1String("tipo"))
            e.tipo = tipoDocDeChave(valor.toString());
        else if (chave == QLatin1String("uf"))
            e.uf = valor.toString();
        else if (chave == QLatin1String("comarca"))
            e.comarca = valor.toString();
        else if (chave == QLatin1String("cartorio"))
            e.cartorio = valor.toString();
        else if (chave == QLatin1String("cns"))
            e.cns = valor.toString();
        else if (chave == QLatin1String("numero"))
            e.numero = valor.toString();
        else if (chave == QLatin1String("descricao"))
            e.descricao = valor.toString();
        else if (chave == QLatin1String("data"))
            e.data = dataIsoDe(valor);
        else if (chave == QLatin1String("arquivo"))
            e.arquivo = valor.toString();
        else if (chave == QLatin1String("campos"))
            e.campos = valor.toObject();
        else if (chave == QLatin1String("projetos"))
            for (const QJsonValue& p : valor.toArray())
                e.projetos.append(p.toString());
        else if (chave == QLatin1String("adicionado"))
            e.adicionado = dataIsoDe(valor);
    }
    return e;
}

std::vector<EntradaBanco> banco()
{
    std::vector<EntradaBanco> entradas = carregar([](const QJsonObject&) { return true; });
    std::sort(entradas.begin(), entradas.end(), ordemDoBanco);
    return entradas;
}

std::vector<EntradaBanco> versoes(const QString& cns, const QString& numero, TipoDoc tipo)
{
    const QString digitos = soDigitos(numero);
    const QString digitosDoCns = soDigitos(cns);
    std::vector<EntradaBanco> achadas = carregar([&](const QJsonObject& o) {
        return tipoDocDeChave(o.value(QLatin1String("tipo")).toString()) == tipo
               && soDigitos(o.value(QLatin1String("numero")).toString()) == digitos
               && cnsConfere(cns, digitosDoCns, o.value(QLatin1String("cns")).toString());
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
    std::vector<EntradaBanco> achadas = carregar([&](const QJsonObject& o) {
        return soDigitos(o.value(QLatin1String("numero")).toString()) == digitos
               && cnsConfere(cns, digitosDoCns, o.value(QLatin1String("cns")).toString());
    });
    std::sort(achadas.begin(), achadas.end(), ordemDoBanco);
    return achadas;
}

bool gravarBanco(const std::vector<EntradaBanco>& entradas, QString* erro)
{
    definir(erro, QString());
    const QString caminho = arquivoIndice();
    QString guardado;
    if (indiceIlegivel(caminho)) {
        guardado = guardarAParte(caminho);
        if (guardado.isEmpty()) {
            definir(erro, QStringLiteral("O índice do banco de documentos %1 não pôde ser lido nem guardado à parte; "
                                         "nada foi gravado para não perdê-lo.")
                              .arg(QDir::toNativeSeparators(caminho)));
            return false;
        }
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
        definir(erro, QStringLiteral("O índice do banco de documentos %1 não pôde ser lido; "
                                     "o conteúdo antigo foi guardado em %2.")
                          .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(guardado)));
    return true;
}

QString adicionarAoBanco(EntradaBanco entrada, const QString& origem, QString* erro)
{
    if (entrada.id.isEmpty())
        entrada.id = novoId();
    if (entrada.adicionado.isNull())
        entrada.adicionado = QDate::currentDate();
    if (!origem.isEmpty() && QFileInfo::exists(origem)) {
        const QString destino = pastaDasCopias() + QLatin1Char('/') + nomeSeguro(entrada.id) + QLatin1Char('.')
                                + QFileInfo(origem).suffix().toLower();
        if (copiarInteiro(origem, destino))
            entrada.arquivo = destino;
    }
    std::vector<EntradaBanco> entradas = banco();
    entradas.push_back(entrada);
    return gravarBanco(entradas, erro) ? entrada.id : QString();
}

bool atualizarNoBanco(const EntradaBanco& entrada, QString* erro)
{
    std::vector<EntradaBanco> entradas = banco();
    const auto achada =
        std::find_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) { return e.id == entrada.id; });
    if (achada == entradas.end()) {
        definir(erro, QStringLiteral("O documento não está no banco."));
        return false;
    }
    *achada = entrada;
    return gravarBanco(entradas, erro);
}

bool removerDoBanco(const QString& id, QString* erro)
{
    std::vector<EntradaBanco> entradas = banco();
    const auto achada =
        std::find_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) { return e.id == id; });
    if (achada == entradas.end()) {
        definir(erro, QStringLiteral("O documento não está no banco."));
        return false;
    }
    const QString copias = QFileInfo(pastaDasCopias()).canonicalFilePath();
    const QString copia = copiaDoBanco(achada->arquivo, copias);
    entradas.erase(achada);
    // The index first: when it cannot be written the entry stays, and so
    // does its file.
    if (!gravarBanco(entradas, erro))
        return false;
    if (!copia.isEmpty() && !copiaEmUso(entradas, copia, copias))
        QFile::remove(copia);
    return true;
}

} // namespace Zelvar
