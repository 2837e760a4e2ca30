#include "storage/Cadastro.h"

#include "formats/Sha256.h"
#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

#include <QRandomGenerator>

#include <algorithm>

// The people erased under the LGPD. What identified a record is kept only as
// a salted digest: enough to know the person again when a backup, a reading
// or a form brings the same CPF or name, never enough to show who it was.
namespace Zelvar {

namespace {

// The digits of a CPF (11) or CNPJ (14), the numbers the registry matches
// people by; empty for any other count.
QString cpfDeVerdade(const QString& cpf)
{
    const QString digitos = soDigitos(cpf);
    return digitos.size() == 11 || digitos.size() == 14 ? digitos : QString();
}

// The salted digest of one identifying value; each kind apart, so that a
// name made of digits never meets a CPF.
QString resumo(const QString& sal, const char* tipo, const QString& valor)
{
    const QByteArray bytes = sal.toLatin1() + ':' + tipo + ':' + valor.toUtf8();
    Sha256 sha;
    sha.adicionar(bytes.constData(), bytes.size());
    return QString::fromLatin1(sha.resultado().toHex());
}

QString salNovo()
{
    quint32 partes[4];
    QRandomGenerator::system()->fillRange(partes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(partes), sizeof partes).toHex());
}

} // namespace

ExclusaoLgpd ExclusaoLgpd::de(const PessoaCad& pessoa, const QDate& data)
{
    ExclusaoLgpd e;
    e.sal = salNovo();
    e.data = data;
    const QString cpf = cpfDeVerdade(pessoa.cpf());
    const QString nome = normalizarTexto(pessoa.nome());
    if (!cpf.isEmpty())
        e.cpf = resumo(e.sal, "cpf", cpf);
    if (!nome.isEmpty())
        e.nome = resumo(e.sal, "nome", nome);
    return e;
}

bool ExclusaoLgpd::descreve(const QString& cpf, const QString& nome) const
{
    // Two numbers decide alone, as the registry's matching does: a namesake
    // with another CPF is someone else.
    const QString digitos = cpfDeVerdade(cpf);
    if (!this->cpf.isEmpty() && !digitos.isEmpty())
        return this->cpf == resumo(sal, "cpf", digitos);
    const QString normal = normalizarTexto(nome);
    return !this->nome.isEmpty() && !normal.isEmpty() && this->nome == resumo(sal, "nome", normal);
}

QJsonObject ExclusaoLgpd::paraJson() const
{
    return QJsonObject{{QStringLiteral("sal"), sal},
                       {QStringLiteral("cpf"), cpf},
                       {QStringLiteral("nome"), nome},
                       {QStringLiteral("data"), data.isValid() ? data.toString(Qt::ISODate) : QString()}};
}

ExclusaoLgpd ExclusaoLgpd::deJson(const QJsonObject& o)
{
    ExclusaoLgpd e;
    e.sal = o.value(QLatin1String("sal")).toString();
    e.cpf = o.value(QLatin1String("cpf")).toString();
    e.nome = o.value(QLatin1String("nome")).toString();
    e.data = dataIsoDe(o.value(QLatin1String("data")));
    return e;
}

bool ExclusaoLgpd::operator==(const ExclusaoLgpd& o) const
{
    return sal == o.sal && cpf == o.cpf && nome == o.nome && data == o.data;
}

QString textoDasExcluidas(int quantas)
{
    if (quantas == 1)
        return QStringLiteral(" 1 pessoa excluída pela LGPD não foi trazida de volta.");
    if (quantas > 1)
        return QStringLiteral(" %1 pessoas excluídas pela LGPD não foram trazidas de volta.").arg(quantas);
    return {};
}

const ExclusaoLgpd* Cadastro::exclusaoDe(const QString& cpf, const QString& nome) const
{
    const auto it =
        std::find_if(excluidas.begin(), excluidas.end(), [&](const ExclusaoLgpd& e) { return e.descreve(cpf, nome); });
    return it == excluidas.end() ? nullptr : &*it;
}

bool Cadastro::excluidaDepoisDe(const QString& cpf, const QString& nome, const QDate& dia) const
{
    return std::any_of(excluidas.begin(), excluidas.end(), [&](const ExclusaoLgpd& e) {
        return (!dia.isValid() || !e.data.isValid() || e.data >= dia) && e.descreve(cpf, nome);
    });
}

} // namespace Zelvar
