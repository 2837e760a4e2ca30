/*
 * Turns the window's state into JSON and back, picks the deed file from a chain of sources and
 * gathers the data of the study. The functions keep nothing between calls; what links them is the
 * state passed in. Its lancesLidos, restored by deJson, is compared with the current courses by
 * observacoesDaLeitura, and that decides which notes estudoDaJanela puts into the study.
 */
#include "reconstitution/EstadoReconstituicao.h"

#include <QFileInfo>
#include <cmath>

#include "budget/TextosBr.h"
#include "recebidos/FormatosLidos.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

// The window's state in the drawing, the deed file it finds when it opens
// and the study it fills for the writers.

namespace Zelvar {

namespace {

QJsonArray ponto(const QPointF& p)
{
    return QJsonArray{p.x(), p.y()};
}

// A point only from an array of exactly two values; a value that is no
// number reads 0.
bool pontoDe(const QJsonValue& v, QPointF* p)
{
    // On failure the target is left untouched, so a caller keeps the value it had.
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2)
        return false;
    *p = QPointF(a.at(0).toDouble(0), a.at(1).toDouble(0));
    return true;
}

// The default also stands in for a value that is present but not a boolean.
bool flagDe(const QJsonObject& o, const char* chave, bool padrao)
{
    return o.value(QLatin1String(chave)).toBool(padrao);
}

QJsonArray lancesEmJson(const std::vector<Lance>& lances)
{
    QJsonArray a;
    for (const Lance& l : lances)
        a.append(l.paraJson());
    return a;
}

std::vector<Lance> lancesDeJson(const QJsonValue& v)
{
    std::vector<Lance> lances;
    // An entry that is no object is not skipped, so the courses after it keep their numbers.
    for (const QJsonValue& l : v.toArray())
        lances.push_back(Lance::deJson(l.toObject()));
    return lances;
}

} // namespace

// ---- The state kept in the drawing ----

QJsonObject EstadoReconstituicao::paraJson() const
{
    QJsonArray anel;
    for (const QPointF& p : levantamento)
        anel.append(ponto(p));
    QJsonObject o;
    o.insert(QStringLiteral("lances"), lancesEmJson(lances));
    o.insert(QStringLiteral("parametros"), parametros.paraJson());
    o.insert(QStringLiteral("levantamento"), anel);
    // The flag temPartida has no key of its own: the empty array carries it, since pontoDe refuses
    // anything but two values.
    o.insert(QStringLiteral("partida"), temPartida ? ponto(partida) : QJsonArray());
    o.insert(QStringLiteral("texto"), texto);
    o.insert(QStringLiteral("conclusao"), conclusao);
    o.insert(QStringLiteral("conclusaoAutomatica"), conclusaoAutomatica);
    o.insert(QStringLiteral("alertas"), QJsonArray::fromStringList(alertas));
    o.insert(QStringLiteral("pontoInicial"), pontoInicial);
    o.insert(QStringLiteral("arquivo"), arquivo);
    o.insert(QStringLiteral("estudoGerado"), estudoGerado);
    o.insert(QStringLiteral("lancesLidos"), lancesEmJson(lancesLidos));
    return o;
}

EstadoReconstituicao EstadoReconstituicao::deJson(const QJsonObject& json)
{
    EstadoReconstituicao e;
    e.lances = lancesDeJson(json.value(QStringLiteral("lances")));
    e.parametros = ParametrosReconstituicao::deJson(json.value(QStringLiteral("parametros")).toObject());
    for (const QJsonValue& v : json.value(QStringLiteral("levantamento")).toArray()) {
        QPointF p;
        if (pontoDe(v, &p))
            e.levantamento.push_back(p);
    }
    e.temPartida = pontoDe(json.value(QStringLiteral("partida")), &e.partida);
    e.texto = textoDe(json, "texto");
    e.conclusao = textoDe(json, "conclusao");
    // A block without this key counts as holding the model's conclusion, which a later run may
    // replace.
    e.conclusaoAutomatica = flagDe(json, "conclusaoAutomatica", true);
    for (const QJsonValue& v : json.value(QStringLiteral("alertas")).toArray())
        if (v.isString())
            e.alertas.append(v.toString());
    e.pontoInicial = textoDe(json, "pontoInicial");
    e.arquivo = textoDe(json, "arquivo");
    e.estudoGerado = flagDe(json, "estudoGerado", false);
    const QJsonValue lidos = json.value(QStringLiteral("lancesLidos"));
    // Only a missing key falls back to the courses; a stored empty list stays empty. The fallback
    // needs e.lances already read, so this has to come after it.
    e.lancesLidos = lidos.isUndefined() ? e.lances : lancesDeJson(lidos);
    return e;
}

// ---- The deed file ----

bool arquivoDeMatriculaAceito(const QString& caminho)
{
    // The disk is asked last, once the path is non-empty and its suffix accepted. A folder does
    // not pass, even with a fitting name.
    return !caminho.isEmpty() && extensaoAceita(caminho) && QFileInfo(caminho).isFile();
}

// The first accepted file wins and ends the search. A deed whose file has since been moved or
// deleted is passed over, and the next candidate is tried.
ArquivoDaMatricula arquivoDaMatricula(const QString& guardado, const std::vector<Documento>& documentosDoImovel,
                                      const std::function<std::vector<DocumentoCandidato>()>& banco)
{
    if (arquivoDeMatriculaAceito(guardado))
        return {guardado, QString()};
    for (const Documento& d : documentosDoImovel)
        if (d.tipo == TipoDoc::Matricula && arquivoDeMatriculaAceito(d.arquivo))
            return {d.arquivo, d.campos.value(QStringLiteral("area"))};
    // An empty std::function throws when called, hence the test. The bank is queried at most once,
    // as the loop runs over the one list returned.
    if (banco)
        for (const DocumentoCandidato& d : banco())
            if (d.tipo == TipoDoc::Matricula && arquivoDeMatriculaAceito(d.arquivo))
                return {d.arquivo, QString()};
    return {};
}

// ---- The study ----

bool mesmosLances(const std::vector<Lance>& a, const std::vector<Lance>& b)
{
    // Compared through the JSON form, so what Lance::paraJson writes is what counts: a field added
    // to Lance makes a difference here only once it is written there.
    return lancesEmJson(a) == lancesEmJson(b);
}

QStringList observacoesDaLeitura(const EstadoReconstituicao& estado)
{
    QStringList notas;
    if (!estado.pontoInicial.isEmpty())
        notas.append(QStringLiteral("Ponto inicial na matrícula: ") + estado.pontoInicial);
    // Without alerts there is nothing to withhold, so edited courses add no note in that case.
    if (estado.alertas.isEmpty() || mesmosLances(estado.lances, estado.lancesLidos)) {
        notas += estado.alertas;
        return notas;
    }
    // The number given is that of the courses read, which may differ from the count now in the
    // table: 8 read and 2 removed still says 8.
    notas.append(QStringLiteral("Lances alterados à mão depois da leitura da matrícula: as observações da leitura, "
                                "feitas sobre os %1 lance(s) lidos, não constam deste estudo.")
                     .arg(estado.lancesLidos.size()));
    for (size_t i = 0; i < estado.lances.size(); ++i) {
        const Lance& l = estado.lances[i];
        if (!l.semMedida)
            continue;
        const QString texto = l.texto.trimmed();
        // Numbered by the present position, so the third course is L3 even if it was read as the
        // fifth. Both values go in with one arg call, so a "%1" inside the deed's text is not
        // taken for a placeholder.
        notas.append(
            QStringLiteral("O lance L%1 fica sem medida: a descrição não lhe dá rumo e distância%2.")
                .arg(QString::number(i + 1), texto.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(texto)));
    }
    return notas;
}

EstudoReconstituicao estudoDaJanela(const EstadoReconstituicao& estado, const ResultadoReconstituicao& resultado,
                                    const QJsonObject& identificacao, const QJsonArray& confrontantes,
                                    const QDate& hoje)
{
    EstudoReconstituicao e;
    e.lances = estado.lances;
    e.parametros = estado.parametros;
    e.resultado = resultado;
    e.levantamento = estado.levantamento;
    e.alertas = observacoesDaLeitura(estado);
    e.conclusao = estado.conclusao;
    // Day and month take two digits, as in 05/03/2024 for 5 March; an invalid date gives an empty
    // text.
    e.data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    e.imovel = textoDe(identificacao, "imovel");
    e.matricula = textoDe(identificacao, "matricula");
    e.municipio = textoDe(identificacao, "municipioComarca");
    for (const QJsonValue& v : confrontantes) {
        // A segment that is no object, or has no text as its name, comes out empty here and is
        // skipped.
        const QString nome = v.toObject().value(QStringLiteral("nome")).toString().trimmed();
        if (!nome.isEmpty())
            e.confrontantes.append(nome);
    }
    return e;
}

QString nomeDoEstudo(const EstudoReconstituicao& estudo, bool docx)
{
    // The extension is already part of the name when nomeArquivo receives it.
    return nomeArquivo(QStringLiteral("Reconstituição da matrícula %1.%2")
                           .arg(estudo.matricula.isEmpty() ? estudo.imovel : estudo.matricula,
                                docx ? QStringLiteral("docx") : QStringLiteral("pdf")));
}

} // namespace Zelvar
