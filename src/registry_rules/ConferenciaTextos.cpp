/*
 * Compares the identification block with the deed as read, reports pending SIGEF pieces, and
 * recalls what registry offices asked for before. conferirTextosDasPecas first reports empty block
 * fields and then compares only fields filled on both sides, so a gap is not reported a second
 * time as a mismatch. conferirExigencias works apart from it, from the stored notes, and its lines
 * are Info, so they leave the score alone. Both append to the caller's list through adicionar and
 * keep nothing.
 */
#include "registry_rules/ConferenciaInterno.h"

#include <QJsonObject>

#include "records/Documentos.h"
#include "records/Textos.h"

namespace Zelvar {

namespace {

const QString kGrupoTextos = QStringLiteral("Textos das peças");
const QString kGrupoExigencias = QStringLiteral("Exigências do cartório");

// The most earlier requirements the check shows; the "Exigências por
// Cartório" tool lists them all.
constexpr int kMaximoDeExigencias = 4;
// An example longer than this is cut to one less and an ellipsis.
constexpr int kTamanhoDoExemplo = 90;

// The property data of the identification block, trimmed.
struct DadosDoBloco
{
    QString imovel;
    QString matricula;
    // Taken from "municipioComarca", so it may hold more than the municipality's name.
    QString municipio;
    QString cns;
};

DadosDoBloco dadosDoBloco(const QJsonObject& bloco)
{
    // A value that is not a JSON string becomes empty: a deed stored as the number 123 counts as
    // missing.
    auto texto = [&](const char* chave) { return bloco.value(QLatin1String(chave)).toString().trimmed(); };
    return {texto("imovel"), texto("matricula"), texto("municipioComarca"), texto("cns")};
}

void linhaDoBloco(LinhasConferencia& linhas, EstadoDaConferencia estado, const QString& texto, const QString& detalhe)
{
    adicionar(linhas, kGrupoTextos, estado, texto, detalhe, QStringLiteral("Bloco..."), kBloco);
}

// '"block" no bloco × "deed" na matrícula', both as written.
QString blocoContraMatricula(const QString& doBloco, const QString& daMatricula)
{
    return QStringLiteral("\"%1\" no bloco × \"%2\" na matrícula").arg(doBloco, daMatricula);
}

// The CNS is not demanded, and a complete block adds no line.
void blocoCompleto(LinhasConferencia& linhas, const DadosDoBloco& b)
{
    QStringList faltam;
    if (b.imovel.isEmpty())
        faltam.append(QStringLiteral("imóvel"));
    if (b.matricula.isEmpty())
        faltam.append(QStringLiteral("matrícula"));
    if (b.municipio.isEmpty())
        faltam.append(QStringLiteral("município/comarca"));
    if (!faltam.isEmpty())
        linhaDoBloco(linhas, EstadoDaConferencia::Falta, QStringLiteral("Bloco de Identificação completo"),
                     QStringLiteral("falta: ") + faltam.join(QStringLiteral(", ")));
}

// The deed's facts, once the wizard has read them, against the block.
void blocoContraCartao(LinhasConferencia& linhas, const DadosDoBloco& b, const Cartao& c)
{
    // Both sides must be filled: an empty one means there is nothing to compare, not that they
    // differ. Normalised forms decide, but the detail shows the texts as written, so the user can
    // find them.
    if (!c.denominacao.isEmpty() && !b.imovel.isEmpty()) {
        const bool igual = normalizarTexto(c.denominacao) == normalizarTexto(b.imovel);
        linhaDoBloco(linhas, igual ? EstadoDaConferencia::Ok : EstadoDaConferencia::Alerta,
                     QStringLiteral("Denominação igual à da matrícula"),
                     igual ? b.imovel : blocoContraMatricula(b.imovel, c.denominacao));
    }
    // Digits alone are compared, so "12.345" and "12345" agree. Agreement adds no line, unlike the
    // name above.
    if (!c.matricula.isEmpty() && !b.matricula.isEmpty() && soDigitos(c.matricula) != soDigitos(b.matricula))
        linhaDoBloco(linhas, EstadoDaConferencia::Falta, QStringLiteral("Nº da matrícula igual em todas as peças"),
                     QStringLiteral("bloco %1 × matrícula lida %2").arg(b.matricula, c.matricula));
    if (!c.cns.isEmpty() && !b.cns.isEmpty() && soDigitos(c.cns) != soDigitos(b.cns))
        linhaDoBloco(linhas, EstadoDaConferencia::Alerta, QStringLiteral("CNS do cartório"),
                     QStringLiteral("bloco %1 × matrícula %2").arg(b.cns, c.cns));
    // "Município/UF" or "Município - Comarca" in the block holds the municipality.
    if (!c.municipio.isEmpty() && !b.municipio.isEmpty()
        && !normalizarTexto(b.municipio).contains(normalizarTexto(c.municipio)))
        linhaDoBloco(linhas, EstadoDaConferencia::Alerta, QStringLiteral("Município igual ao da matrícula"),
                     blocoContraMatricula(b.municipio, c.municipio));
}

// Only a piece still pending (state 0) is reported.
void pecasSigef(LinhasConferencia& linhas, const QJsonArray& checklist)
{
    const QString pecas[] = {QStringLiteral("Requerimento"), QStringLiteral("Mapa SIGEF"),
                             QStringLiteral("Memorial SIGEF"), QStringLiteral("ART/TRT")};
    for (const QString& peca : pecas) {
        // State -1, a piece absent from the checklist, stays silent here, whereas
        // documentoDoChecklist reports such a document as Falta.
        if (estadoNoChecklist(checklist, {peca}) == 0)
            adicionar(linhas, kGrupoTextos, EstadoDaConferencia::Alerta, peca, QStringLiteral("pendente no Checklist"),
                      QStringLiteral("Checklist..."), kCheck);
    }
}

QString ondeFoiPedido(const QString& onde)
{
    if (onde == QLatin1String("comarca"))
        return QStringLiteral("na comarca");
    if (onde == QLatin1String("estado"))
        return QStringLiteral("no estado");
    // Any value other than the two above lands here, an empty one included.
    return QStringLiteral("por este cartório");
}

QString exemploCurto(const ExigenciaRecorrente& e)
{
    // front() on an empty list is undefined, hence the test. simplified() turns line breaks and
    // runs of blanks into single blanks before the length is measured.
    const QString exemplo = e.exemplos.isEmpty() ? QString() : e.exemplos.front().simplified();
    if (exemplo.size() <= kTamanhoDoExemplo)
        return exemplo;
    // 90 characters stay whole; 91 become 89 plus the ellipsis, so the result never exceeds 90.
    return exemplo.left(kTamanhoDoExemplo - 1) + QStringLiteral("…");
}

} // namespace

void conferirTextosDasPecas(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const DadosDoBloco b = dadosDoBloco(contexto.entrada.bloco);
    blocoCompleto(linhas, b);
    blocoContraCartao(linhas, b, contexto.cartao);
    pecasSigef(linhas, contexto.entrada.checklist);
}

void conferirExigencias(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const QJsonObject& bloco = contexto.entrada.bloco;
    const std::vector<ExigenciaRecorrente> recorrentes =
        exigenciasRecorrentes(contexto.entrada.notas, bloco.value(QLatin1String("cns")).toString(),
                              comarcaDoBloco(bloco), bloco.value(QLatin1String("estado")).toString());
    // Counts the lines added, not the entries visited: with vezes of 5, 0, 3, 2, 1, 1 the zero
    // takes no place and the lines show 5, 3, 2 and 1.
    int mostradas = 0;
    for (const ExigenciaRecorrente& e : recorrentes) {
        if (mostradas == kMaximoDeExigencias)
            break;
        if (e.vezes <= 0)
            continue;
        adicionar(linhas, kGrupoExigencias, EstadoDaConferencia::Info,
                  QStringLiteral("Já pedido %1: %2 (%3×)")
                      .arg(ondeFoiPedido(e.onde), nomeCategoria(e.categoria), QString::number(e.vezes)),
                  exemploCurto(e), QStringLiteral("Exigências..."), kNotas);
        ++mostradas;
    }
}

} // namespace Zelvar
