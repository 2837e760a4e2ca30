/*
 * Loads and saves the office profile as JSON and derives the manager's file from it. escritorio
 * reads the profile, or builds one from the manager's file while no profile exists;
 * gravarEscritorio writes both. proximoNumeroProposta goes through the same steps around a counter
 * held in the profile: read, advance, write, and only then hand out the number. An Escritorio
 * loaded before a reservation must therefore be loaded again before it is saved, or the older
 * counter returns to disk.
 */
#include "storage/Escritorio.h"

#include "formats/Falha.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Zelvar {

namespace {

QString arquivoEscritorio()
{
    return arquivoDaPasta("escritorio.json");
}

// The messages of two writes, in order, the empty ones left out.
QString juntar(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QLatin1Char(' ') + b;
}

// The reverse of the copy in escritorio, with responsavel becoming nome. A field added to one
// belongs in the other as well.
Profissional profissionalDo(const Escritorio& e)
{
    Profissional p;
    p.nome = e.responsavel;
    p.crea = e.crea;
    p.credenciamento = e.credenciamento;
    p.telefone = e.telefone;
    p.email = e.email;
    p.empresa = e.empresa;
    return p;
}

// destino is replaced only by a complete copy of origem.
bool copiarPorCima(const QString& origem, const QString& destino, QString* erro)
{
    QString motivo;
    if (copiarInteiro(origem, destino, &motivo))
        return true;
    return falhar(erro, QStringLiteral("Não foi possível copiar o logotipo para %1: %2.")
                            .arg(QDir::toNativeSeparators(destino), motivo));
}

bool mesmoArquivo(const QFileInfo& a, const QFileInfo& b)
{
    // canonicalFilePath is empty for a missing file, so without the exists tests two missing files
    // would count as the same one.
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

} // namespace

Profissional Profissional::deJson(const QJsonObject& o)
{
    Profissional p;
    textoSeHouver(o, "nome", &p.nome);
    textoSeHouver(o, "crea", &p.crea);
    textoSeHouver(o, "credenciamento", &p.credenciamento);
    textoSeHouver(o, "telefone", &p.telefone);
    textoSeHouver(o, "email", &p.email);
    textoSeHouver(o, "empresa", &p.empresa);
    return p;
}

QJsonObject Profissional::paraJson() const
{
    return QJsonObject{
        {QStringLiteral("nome"), nome},
        {QStringLiteral("crea"), crea},
        {QStringLiteral("credenciamento"), credenciamento},
        {QStringLiteral("telefone"), telefone},
        {QStringLiteral("email"), email},
        {QStringLiteral("empresa"), empresa},
    };
}

Profissional profissional()
{
    return Profissional::deJson(lerJson(arquivoDaPasta("profissional.json")));
}

Profissional responsavelTecnico()
{
    return profissionalDo(escritorio());
}

bool gravarProfissional(const Profissional& p, QString* erro)
{
    return gravarJson(arquivoDaPasta("profissional.json"), p.paraJson(), erro);
}

Escritorio escritorio()
{
    if (QFileInfo::exists(arquivoEscritorio()))
        return Escritorio::deJson(lerJson(arquivoEscritorio()));
    // No profile is stored yet. The fields not filled below, the proposal counter among them, keep
    // the defaults of Escritorio.
    const Profissional p = profissional();
    Escritorio e;
    e.empresa = p.empresa;
    e.telefone = p.telefone;
    e.email = p.email;
    e.responsavel = p.nome;
    e.crea = p.crea;
    e.credenciamento = p.credenciamento;
    return e;
}

bool gravarEscritorio(const Escritorio& e, QString* erro)
{
    QString mensagemPerfil, mensagemProfissional;
    // Both results are stored before they are combined: a direct && would skip the second write
    // when the first fails.
    const bool perfil = gravarJson(arquivoEscritorio(), e.paraJson(), &mensagemPerfil);
    const bool gerente = gravarProfissional(profissionalDo(e), &mensagemProfissional);
    definirMensagem(erro, juntar(mensagemPerfil, mensagemProfissional));
    return perfil && gerente;
}

QString proximoNumeroProposta(bool reservar, QString* erro)
{
    definirMensagem(erro, QString());
    Escritorio e = escritorio();
    // Made from the counter before it advances: at 7 the number uses 7 and 8 is stored. Without
    // reservar nothing is written, so the next call starts from 7 again.
    const QString numero = numeroProposta(e, QDate::currentDate().year(), e.proximoNumero);
    if (!reservar)
        return numero;
    // Tested before the increment, since going past the largest int is undefined behaviour in C++.
    if (e.proximoNumero == std::numeric_limits<int>::max()) {
        definirMensagem(erro, QStringLiteral("O contador de propostas chegou ao limite (%1); "
                                             "ajuste o próximo número no escritório.")
                                  .arg(numero));
        return QString();
    }
    ++e.proximoNumero;
    // The number is the caller's only once the advanced counter is on disk;
    // the manager's file is a copy and its failure is only reported.
    QString mensagemPerfil, mensagemProfissional;
    if (!gravarJson(arquivoEscritorio(), e.paraJson(), &mensagemPerfil)) {
        definirMensagem(erro, mensagemPerfil);
        return QString();
    }
    gravarProfissional(profissionalDo(e), &mensagemProfissional);
    definirMensagem(erro, juntar(mensagemPerfil, mensagemProfissional));
    return numero;
}

QString copiarLogo(const QString& origem, QString* erro)
{
    definirMensagem(erro, QString());
    const QFileInfo fonte(origem);
    if (origem.isEmpty())
        return QString();
    if (!fonte.isFile()) {
        definirMensagem(erro, QStringLiteral("A imagem %1 não foi encontrada.").arg(QDir::toNativeSeparators(origem)));
        return QString();
    }
    // Foto.PNG becomes logo.png, so a later image with the same suffix takes the place of the
    // first.
    const QString destino = pastaBase() + QStringLiteral("/logo.") + fonte.suffix().toLower();
    // Keeps a file from being copied onto itself; canonical paths recognise it through a link or
    // another spelling too.
    if (mesmoArquivo(fonte, QFileInfo(destino)))
        return destino;
    return copiarPorCima(origem, destino, erro) ? destino : QString();
}

bool primeiroUsoOrcamento()
{
    return !QFileInfo::exists(arquivoEscritorio()) && !QFileInfo::exists(arquivoDaPasta("perfis.json"));
}

} // namespace Zelvar
