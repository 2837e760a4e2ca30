#include "records/assistente/LeituraDoDocumento.h"
#include "records/Textos.h"

#include <QJsonArray>
#include <QJsonValue>

// The service's reply taken apart once, where it arrives: every rule of the
// wizard asks this value, never the reply's keys.
namespace Zelvar {

namespace {

QString textoDaLeitura(const QJsonValue& v)
{
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

QStringList textosDaLeitura(const QJsonValue& v)
{
    QStringList lista;
    for (const QJsonValue& item : v.toArray()) {
        const QString t = item.toString().trimmed();
        if (!t.isEmpty())
            lista.append(t);
    }
    return lista;
}

PessoaLida pessoaDe(const QJsonObject& o)
{
    QString documento = textoDaLeitura(o.value(QStringLiteral("cpf")));
    if (documento.isEmpty())
        documento = textoDaLeitura(o.value(QStringLiteral("cnpj")));
    return {textoDaLeitura(o.value(QStringLiteral("nome"))), documento,
            textoDaLeitura(o.value(QStringLiteral("conjugeNome")))};
}

// The person of the fields, a deed's holders, a certificate's couple: each
// name once, in that order.
std::vector<PessoaLida> pessoasDe(const QJsonObject& resultado, const QJsonObject& campos)
{
    std::vector<PessoaLida> pessoas;
    const auto juntar = [&](const QJsonObject& o) {
        const PessoaLida p = pessoaDe(o);
        if (p.nome.isEmpty())
            return;
        for (const PessoaLida& q : pessoas)
            if (q.nome == p.nome)
                return;
        pessoas.push_back(p);
    };
    juntar(campos);
    for (const QJsonValue& t : resultado.value(QStringLiteral("titulares")).toArray())
        juntar(t.toObject());
    for (const QJsonValue& c : campos.value(QStringLiteral("conjuges")).toArray())
        juntar(c.toObject());
    return pessoas;
}

QString matriculaDe(const QJsonObject& resultado, const QJsonObject& campos)
{
    for (const QJsonValue& v : {campos.value(QStringLiteral("imovelNumero")), campos.value(QStringLiteral("matricula")),
                                resultado.value(QStringLiteral("matricula"))}) {
        const QString numero = soDigitos(textoDaLeitura(v));
        if (!numero.isEmpty())
            return numero;
    }
    return QString();
}

} // namespace

QStringList LeituraDoDocumento::nomes() const
{
    QStringList lista;
    for (const PessoaLida& p : pessoas)
        for (const QString& nome : {p.nome, p.conjuge})
            if (!nome.isEmpty() && !lista.contains(nome))
                lista.append(nome);
    return lista;
}

LeituraDoDocumento leituraDoDocumento(const QJsonObject& resultado)
{
    LeituraDoDocumento l;
    l.json = resultado;
    const QJsonObject campos = resultado.value(QStringLiteral("campos")).toObject();
    l.tipoLido = textoDaLeitura(resultado.value(QStringLiteral("tipo"))).toLower();
    l.tipo = l.tipoLido.isEmpty() ? TipoDeDocumento::Auto : tipoDaLeitura(l.tipoLido);
    l.pessoas = pessoasDe(resultado, campos);
    l.matricula = matriculaDe(resultado, campos);
    l.data = QDate::fromString(resultado.value(QStringLiteral("data")).toString(), Qt::ISODate);
    for (auto it = campos.constBegin(); it != campos.constEnd(); ++it) {
        if (!it.value().isString())
            continue;
        const QString valor = it.value().toString().trimmed();
        if (!valor.isEmpty())
            l.campos.insert(it.key(), valor);
    }
    l.duvidosos = textosDaLeitura(resultado.value(QStringLiteral("duvidosos")));
    l.alertas = textosDaLeitura(resultado.value(QStringLiteral("alertas")));
    return l;
}

} // namespace Zelvar
