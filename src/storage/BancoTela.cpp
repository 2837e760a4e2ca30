// Rules of the document-bank window: record_windows/BancoDocumentosJanela.cpp.
// They live here, apart from the widgets, so that they are tested without a
// screen.

#include "storage/BancoTela.h"

#include "records/Textos.h"

#include <QFileInfo>
#include <QStringBuilder>

namespace Zelvar {

namespace {

// "dd/MM/yyyy" by hand for the years of four digits: Qt's format parser
// costs microseconds a date, and the bank window dates thousands of
// versions at every keystroke of its filter.
QString dataDoBanco(const QDate& data)
{
    if (!data.isValid())
        return {};
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t texto[] = {
        char16_t(u'0' + dia / 10),   char16_t(u'0' + dia % 10),       u'/',
        char16_t(u'0' + mes / 10),   char16_t(u'0' + mes % 10),       u'/',
        char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10), char16_t(u'0' + ano / 10 % 10),
        char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

QString ouPadrao(const QString& texto, const QString& padrao)
{
    return texto.isEmpty() ? padrao : texto;
}

QString rotuloDoCartorio(const EntradaBanco& e)
{
    if (e.cns.isEmpty())
        return ouPadrao(e.cartorio, QStringLiteral("(sem cartório)"));
    if (e.cartorio.isEmpty())
        return QStringLiteral("CNS ") % e.cns;
    return QStringLiteral("CNS ") % e.cns % QStringLiteral(" \u2014 ") % e.cartorio;
}

} // namespace

std::array<GrupoDoBanco, 4> gruposDaEntrada(const EntradaBanco& e)
{
    // Built in one allocation each: the bank window groups thousands of
    // versions at every keystroke of its filter.
    const QChar separador = QLatin1Char('|');
    const QString uf = ouPadrao(e.uf, QStringLiteral("(sem UF)"));
    const QString comarca = ouPadrao(e.comarca, QStringLiteral("(sem comarca)"));
    const QString cartorio = rotuloDoCartorio(e);
    const QString chaveDaComarca = uf % separador % comarca;
    const QString chaveDoCartorio = chaveDaComarca % separador % cartorio;
    return {{{uf, uf},
             {comarca, chaveDaComarca},
             {cartorio, chaveDoCartorio},
             {nomeTipoDoc(e.tipo) % QLatin1Char(' ') % e.numero,
              chaveDoCartorio % separador % chaveTipoDoc(e.tipo) % soDigitos(e.numero)}}};
}

QStringList colunasDaVersao(const EntradaBanco& e)
{
    return {QStringLiteral("versão"), dataDoBanco(e.data), e.descricao};
}

QString filtroDoBanco(const QString& digitado)
{
    return normalizarTexto(digitado);
}

bool passaNoFiltro(const EntradaBanco& e, const QString& filtro)
{
    if (filtro.isEmpty())
        return true;
    const QString texto =
        QStringList{
            normalizarTexto(e.numero),  normalizarTexto(e.descricao),
            normalizarTexto(e.comarca), normalizarTexto(e.cartorio),
            normalizarTexto(e.cns),     normalizarTexto(e.campos.value(QLatin1String("proprietarios")).toString())}
            .join(QLatin1Char(' '));
    return texto.contains(filtro);
}

bool certidaoVencida(const EntradaBanco& e, const QDate& hoje, int validadeDias)
{
    return e.tipo == TipoDoc::Matricula && e.data.isValid() && e.data.daysTo(hoje) > validadeDias;
}

std::vector<std::pair<QString, QString>> detalhesDaEntrada(const EntradaBanco& e)
{
    std::vector<std::pair<QString, QString>> linhas;
    const auto se = [&](const QString& rotulo, const QString& valor) {
        if (!valor.isEmpty())
            linhas.emplace_back(rotulo, valor);
    };
    se(QStringLiteral("Tipo"), nomeTipoDoc(e.tipo));
    se(QStringLiteral("Número"), e.numero);
    se(QStringLiteral("Cartório"), e.cartorio);
    se(QStringLiteral("CNS"), e.cns);
    se(QStringLiteral("Comarca"), e.comarca);
    se(QStringLiteral("UF"), e.uf);
    se(QStringLiteral("Data"), dataDoBanco(e.data));
    for (auto it = e.campos.begin(); it != e.campos.end(); ++it)
        se(nomeDado(it.key()), it.value().toString());
    linhas.emplace_back(QStringLiteral("Usado em"), QStringLiteral("%1 projeto(s)").arg(e.projetos.size()));
    se(QStringLiteral("Arquivo"), QFileInfo(e.arquivo).fileName());
    return linhas;
}

std::vector<TipoDoc> tiposDoBanco()
{
    return {TipoDoc::Matricula, TipoDoc::Ccir, TipoDoc::Itr, TipoDoc::Car};
}

bool entradaDoFormulario(const FormularioDoBanco& f, EntradaBanco* entrada, QString* recusa)
{
    const QString numero = f.numero.trimmed();
    if (numero.isEmpty()) {
        if (recusa)
            *recusa = QStringLiteral("Informe o número.");
        return false;
    }
    EntradaBanco e;
    e.tipo = f.tipo;
    e.numero = numero;
    e.uf = f.uf.trimmed().toUpper();
    e.comarca = f.comarca.trimmed();
    e.cartorio = f.cartorio.trimmed();
    e.cns = f.cns.trimmed();
    e.data = f.data;
    e.descricao = f.descricao.trimmed();
    const QString proprietarios = f.proprietarios.trimmed();
    if (!proprietarios.isEmpty())
        e.campos.insert(QStringLiteral("proprietarios"), proprietarios);
    *entrada = e;
    return true;
}

QString textoDoAdicionado(const std::vector<EntradaBanco>& anteriores)
{
    if (anteriores.empty())
        return QStringLiteral("Adicionado.");
    return QStringLiteral("Adicionado como nova versão (já havia %1, a mais recente de %2).")
        .arg(anteriores.size())
        .arg(dataDoBanco(anteriores.front().data));
}

} // namespace Zelvar
