/*
 * Appends a backup's bank entries to a list in memory, scans raw JSON for an oversized list and
 * words an import's result for the user. The three functions share no state and do not call one
 * another. The merge changes only the caller's vector, so writing the index is left to the caller,
 * and the scan works on bytes, so it can run before any parser builds the list.
 */
#include "storage/Backup.h"

#include "storage/BackupInterno.h"
#include "storage/Cadastro.h"

#include <QJsonArray>
#include <QSet>

// What an import merges besides the registry, how large a list it takes,
// and what it says when done.
namespace Zelvar {

namespace {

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

} // namespace

// Entries already in local win over the backup's, and the return counts only those appended. A
// "documentos" that is absent or not an array reads as empty and gives 0.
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
        // The stored path belongs to the folder the backup was made in, so only its file name is
        // kept, under raiz. Without a usable name the entry still comes in, with no file.
        if (!e.arquivo.isEmpty()) {
            const QString copia = nomeDaCopia(e.arquivo);
            e.arquivo = copia.isEmpty() ? QString() : raiz + QStringLiteral("/banco/arquivos/") + copia;
        }
        // An id repeated inside the backup enters once, its first entry winning.
        ids.insert(e.id);
        local.push_back(std::move(e));
        ++adicionadas;
    }
    return adicionadas;
}

// True as soon as one list, at whatever tracked depth, passes maximo values. With maximo 2,
// "[7,8,9]" counts 1 at the 7, 2 at the first comma and 3 at the second, where it stops. It does
// not check that the JSON is well formed.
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
            // Brackets and commas inside a string must not count; a backslash skips the next byte,
            // so an escaped quote does not end it.
            for (++i; i < texto.size() && texto[i] != '"'; ++i)
                i += texto[i] == '\\' ? 1 : 0;
            break;
        case '[':
        case '{':
            // Counted before the level opens, so a nested list is a value of its parent.
            if (valor())
                return true;
            // Past kNiveis only nivel grows, which bounds the memory; naLista is then false and
            // nothing is counted.
            if (++nivel <= kNiveis)
                abertos.push_back(c == '[' ? 0 : kObjeto);
            break;
        case ']':
        case '}':
            // Compares the level before the decrement: closing level 1025 with 1024 tracked pops
            // nothing, closing 1024 pops.
            if (nivel > 0 && nivel-- == abertos.size())
                abertos.pop_back();
            break;
        case ',':
            if (naLista() && ++abertos.back() > maximo)
                return true;
            break;
        default:
            // Runs for each byte of a number or literal, harmlessly, since only a count of 0 moves
            // to 1.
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
        // Taken off so that "e" joins the last name: three names read "a, b e c".
        const QString ultimo = trazidos.takeLast();
        texto += QStringLiteral(" Vieram do backup, onde esta pasta não tinha: %1.")
                     .arg(trazidos.isEmpty() ? ultimo
                                             : trazidos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo);
    }
    if (resumo.pessoasAoLadoDeHomonimas > 0)
        texto += QStringLiteral(" %1 pessoa(s) nova(s) têm o nome de alguém do cadastro e nada mais em comum: ficaram "
                                "à parte; confira na aba \"Duplicados\".")
                     .arg(resumo.pessoasAoLadoDeHomonimas);
    return texto + textoDasExcluidas(resumo.pessoasExcluidas);
}

} // namespace Zelvar
