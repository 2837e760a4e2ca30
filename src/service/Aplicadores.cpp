#include "service/Aplicadores.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

// ---------------------------------------------------------- document readings

// A spouse's document feeds only the spouse's identity, whatever its kind.
const QStringList& camposDoConjuge()
{
    static const QStringList campos{"nome", "cpf", "rg", "nascimento", "filiacao"};
    return campos;
}

// ------------------------------------------------------- return-note readings

// One requirement of the reading: the local classification of its text,
// corrected by what the service says of it.
Exigencia exigenciaLida(const QJsonObject& o)
{
    Exigencia e = classificar(o.value("texto").toString());
    e.categoria = categoriaDe(o.value("categoria"), e.categoria);
    e.responsavel = responsavelDe(o.value("responsavel"), e.responsavel);
    const QString peca = o.value("peca").toString().trimmed();
    if (!peca.isEmpty())
        e.peca = peca;
    const QString sugestao = o.value("sugestao").toString().trimmed();
    if (!sugestao.isEmpty())
        e.oQueFazer = sugestao;
    return e;
}

// ------------------------------------------------------------- text answers

// A whole number without a decimal part; others in their shortest form.
QString textoDoNumero(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) // 2^53: every whole double below is exact
        return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString textoDoValor(const QJsonValue& valor)
{
    switch (valor.type()) {
    case QJsonValue::String:
        return valor.toString();
    case QJsonValue::Double:
        return textoDoNumero(valor.toDouble());
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString(); // null, arrays and objects say nothing on one line
    }
}

// "• " and a text, or the non-empty values of an object in key order.
QString linhaDoElemento(const QJsonValue& elemento)
{
    const QString marcador = QStringLiteral("• ");
    if (elemento.isString())
        return marcador + elemento.toString();
    QStringList partes;
    const QJsonObject o = elemento.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString parte = textoDoValor(it.value()).trimmed();
        if (!parte.isEmpty())
            partes.append(parte);
    }
    return marcador + partes.join(QStringLiteral(" — "));
}

} // namespace

void aplicarLeitura(const LeituraDoDocumento& leitura, Documento& documento, Papel papel)
{
    const QStringList permitidos = documento.conjuge ? camposDoConjuge() : camposDoTipo(documento.tipo, papel);
    for (auto it = leitura.campos.cbegin(); it != leitura.campos.cend(); ++it)
        if (permitidos.contains(it.key()))
            documento.campos.insert(it.key(), it.value());
    for (const QString& chave : leitura.duvidosos)
        if (permitidos.contains(chave))
            documento.duvidosos.insert(chave);
    if (leitura.data.isValid())
        documento.data = leitura.data;
    documento.origem = QStringLiteral("leitura");
}

QStringList alertasDaLeitura(const QJsonObject& resultado)
{
    return leituraDoDocumento(resultado).alertas;
}

void aplicarDevolutiva(const QJsonObject& resultado, NotaDevolutiva& nota)
{
    const std::pair<const char*, QString*> textos[] = {{"cartorio", &nota.cartorio},
                                                       {"comarca", &nota.comarca},
                                                       {"cns", &nota.cns},
                                                       {"prenotacao", &nota.prenotacao},
                                                       {"matricula", &nota.matricula}};
    for (const auto& [chave, campo] : textos) {
        const QString valor = resultado.value(QLatin1String(chave)).toString().trimmed();
        if (!valor.isEmpty())
            *campo = valor;
    }
    // The note keeps a state's two-letter code; a reading that names the
    // state in full gives its code, and one that names none changes nothing.
    const QString uf = siglaDaUf(resultado.value(QLatin1String("uf")).toString());
    if (!uf.isEmpty())
        nota.uf = uf;
    const QDate data = dataIsoDe(resultado.value("data"));
    if (data.isValid())
        nota.dataNota = data;
    const QDate vencimento = dataIsoDe(resultado.value("vencimento"));
    if (vencimento.isValid())
        nota.vencimento = vencimento;

    const QJsonArray lidas = resultado.value("exigencias").toArray();
    if (lidas.isEmpty())
        return; // a reading without requirements keeps the note's
    nota.exigencias.clear();
    for (const QJsonValue& lida : lidas) {
        const Exigencia e = exigenciaLida(lida.toObject());
        if (!e.texto.isEmpty())
            nota.exigencias.push_back(e);
    }
}

int exigenciasLidas(const QJsonObject& resultado)
{
    int n = 0;
    for (const QJsonValue& lida : resultado.value("exigencias").toArray())
        n += !exigenciaLida(lida.toObject()).texto.isEmpty();
    return n;
}

QString textoDoResultado(const QJsonObject& resultado)
{
    const QJsonValue texto = resultado.value("texto");
    if (texto.isString())
        return texto.toString();
    QStringList linhas;
    for (const char* chave : {"explicacao", "divergencias", "confrontantes"}) {
        const QJsonArray lista = resultado.value(QLatin1String(chave)).toArray();
        if (lista.isEmpty())
            continue;
        for (const QJsonValue& elemento : lista)
            linhas.append(linhaDoElemento(elemento));
        linhas.append(QString()); // an empty line between two lists
    }
    if (!linhas.isEmpty())
        return linhas.join(QLatin1Char('\n')).trimmed();
    return QString::fromUtf8(QJsonDocument(resultado).toJson(QJsonDocument::Indented));
}

} // namespace Zelvar
