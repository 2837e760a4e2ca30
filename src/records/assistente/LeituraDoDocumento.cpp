#include "records/assistente/LeituraDoDocumento.h"
#include "records/Numeros.h"
#include "records/Textos.h"
#include "records/assistente/Triagem.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonValue>

// The service's reply taken apart once, where it arrives: every rule of the
// wizard asks this value, never the reply's keys.
namespace Zelvar {

namespace {

// The texts of an array, trimmed, the empty ones and those of another type left out.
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

// The field keys of an array as the service wrote them: a key is a name,
// compared as it is, never trimmed into another one.
QStringList chavesDaLeitura(const QJsonValue& v)
{
    QStringList chaves;
    for (const QJsonValue& item : v.toArray())
        if (item.isString() && !item.toString().isEmpty())
            chaves.append(item.toString());
    return chaves;
}

// Every value of an object that valorLido takes, by its key.
QMap<QString, QString> valoresDe(const QJsonObject& o)
{
    QMap<QString, QString> valores;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QString valor = valorLido(it.value());
        if (!valor.isEmpty())
            valores.insert(it.key(), valor);
    }
    return valores;
}

PessoaLida pessoaDe(const QJsonObject& o)
{
    return PessoaLida{valoresDe(o)};
}

// The persons of an array with a name, in order; anything else left out.
std::vector<PessoaLida> pessoasComNome(const QJsonValue& v)
{
    std::vector<PessoaLida> pessoas;
    for (const QJsonValue& item : v.toArray()) {
        PessoaLida p = pessoaDe(item.toObject());
        if (!p.nome().isEmpty())
            pessoas.push_back(std::move(p));
    }
    return pessoas;
}

// The person of the fields, a deed's holders, a certificate's couple: each
// name once, in that order.
std::vector<PessoaLida> pessoasDe(const LeituraDoDocumento& l)
{
    std::vector<PessoaLida> pessoas;
    const auto juntar = [&](const PessoaLida& p) {
        if (p.nome().isEmpty())
            return;
        for (const PessoaLida& q : pessoas)
            if (q.nome() == p.nome())
                return;
        pessoas.push_back(p);
    };
    juntar(l.pessoa);
    for (const PessoaLida& p : l.titulares)
        juntar(p);
    for (const PessoaLida& p : l.conjuges)
        juntar(p);
    return pessoas;
}

std::vector<ItemAnalise> analiseDe(const QJsonValue& v)
{
    std::vector<ItemAnalise> itens;
    for (const QJsonValue& item : v.toArray()) {
        const QJsonObject o = item.toObject();
        itens.push_back({nivelDaAnaliseDaChave(o.value(QStringLiteral("nivel")).toString().trimmed().toLower()),
                         o.value(QStringLiteral("texto")).toString().trimmed()});
    }
    return itens;
}

QString matriculaDe(const QJsonObject& resultado, const QJsonObject& campos)
{
    for (const QJsonValue& v : {campos.value(QStringLiteral("imovelNumero")), campos.value(QStringLiteral("matricula")),
                                resultado.value(QStringLiteral("matricula"))}) {
        const QString numero = soDigitos(valorLido(v));
        if (!numero.isEmpty())
            return numero;
    }
    return QString();
}

} // namespace

QString valorLido(const QJsonValue& valor)
{
    const QString texto = valor.isString()   ? valor.toString().trimmed()
                          : valor.isDouble() ? textoDoNumeroLido(valor.toDouble())
                                             : QString();
    return texto == QLatin1String("null") ? QString() : texto;
}

QStringList LeituraDoDocumento::nomes() const
{
    QStringList lista;
    for (const PessoaLida& p : pessoas)
        for (const QString& nome : {p.nome(), p.conjuge()})
            if (!nome.isEmpty() && !lista.contains(nome))
                lista.append(nome);
    return lista;
}

LeituraDoDocumento leituraDoDocumento(const QJsonObject& resultado, int gasto)
{
    LeituraDoDocumento l;
    l.json = resultado;
    l.gasto = gasto;
    const QJsonObject campos = resultado.value(QStringLiteral("campos")).toObject();
    l.tipoLido = resultado.value(QStringLiteral("tipo")).toString().trimmed().toLower();
    l.tipo = l.tipoLido.isEmpty() ? TipoDeDocumento::Auto : tipoDaLeitura(l.tipoLido);
    l.pessoa = pessoaDe(campos);
    l.titulares = pessoasComNome(resultado.value(QStringLiteral("titulares")));
    l.conjuges = pessoasComNome(campos.value(QStringLiteral("conjuges")));
    l.pessoas = pessoasDe(l);
    l.analise = analiseDe(resultado.value(QStringLiteral("analise")));
    l.matricula = matriculaDe(resultado, campos);
    l.data = dataIsoDe(resultado.value(QStringLiteral("data")).toString().trimmed());
    l.campos = valoresDe(campos);
    l.duvidosos = chavesDaLeitura(resultado.value(QStringLiteral("duvidosos")));
    l.alertas = textosDaLeitura(resultado.value(QStringLiteral("alertas")));
    return l;
}

} // namespace Zelvar
