#include "registry_rules/BancoColetivo.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

#include "records/Textos.h"

namespace Zelvar {

namespace {

// The key each requirement of the note goes under: the one it was put
// under, else its own.
std::vector<QString> chavesDaNota(const NotaDevolutiva& nota, const QString& sal)
{
    std::vector<QString> chaves;
    QHash<QString, int> vistas; // texts met so far, in their comparison form
    for (const Exigencia& e : nota.exigencias) {
        const int ordem = vistas[normalizarTexto(e.texto)]++;
        chaves.push_back(e.noBanco.chave.isEmpty() ? chaveNoBanco(sal, nota.id, e.texto, ordem) : e.noBanco.chave);
    }
    return chaves;
}

} // namespace

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b)
{
    return a.categoria == b.categoria && a.texto == b.texto && a.solucao == b.solucao && a.vai == b.vai
           && a.resolvida == b.resolvida && a.chave == b.chave && a.indice == b.indice;
}

CartorioParaOBanco cartorioParaOBanco(const NotaDevolutiva& nota)
{
    return {nota.uf, nota.comarca, nota.cns};
}

QStringList conhecidosDaNota(const NotaDevolutiva& nota, const QStringList& nomes)
{
    QStringList conhecidos = nomes;
    if (!nota.imovel.trimmed().isEmpty() && !conhecidos.contains(nota.imovel.trimmed()))
        conhecidos << nota.imovel.trimmed();
    return conhecidos;
}

QString chaveNoBanco(const QString& sal, const QString& idNota, const QString& texto, int ordem)
{
    // Unit separators between the parts: no id and text can be read as
    // another id and text.
    const QByteArray mensagem =
        idNota.toUtf8() + '\x1f' + normalizarTexto(texto).toUtf8() + '\x1f' + QByteArray::number(ordem);
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(mensagem, sal.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::vector<ExigenciaParaOBanco> exigenciasParaOBanco(const NotaDevolutiva& nota, const QStringList& nomes,
                                                      const QString& sal)
{
    const QStringList conhecidos = conhecidosDaNota(nota, nomes);
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    std::vector<ExigenciaParaOBanco> lista;
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        const Exigencia& e = nota.exigencias[i];
        ExigenciaParaOBanco p;
        p.categoria = e.categoria;
        p.resolvida = e.resolvida;
        p.chave = chaves[i];
        p.indice = int(i);
        if (e.resolvida)
            p.solucao = anonimizar(e.solucao, conhecidos);
        if (e.noBanco.chave.isEmpty()) {
            p.texto = anonimizar(e.texto, conhecidos);
            lista.push_back(p);
            continue;
        }
        if (e.noBanco.texto.isEmpty()) // left out
            continue;
        // Gone: again, with the text it went with and the answer it has, to
        // take the place of what went, when its answer came after it or the
        // office it went with was corrected.
        const bool respostaNova = !e.noBanco.encerrada && !p.solucao.trimmed().isEmpty();
        const bool outroCartorio = e.noBanco.cartorio != cartorioParaOBanco(nota);
        if (!respostaNova && !outroCartorio)
            continue;
        p.texto = e.noBanco.texto;
        lista.push_back(p);
    }
    return lista;
}

QString editadoParaOBanco(const QString& digitado, const QStringList& nomes)
{
    return anonimizar(digitado.trimmed(), nomes);
}

std::vector<ExigenciaParaOBanco> oQueVaiAoBanco(const std::vector<ExigenciaParaOBanco>& revistas)
{
    std::vector<ExigenciaParaOBanco> vao;
    for (const ExigenciaParaOBanco& e : revistas)
        if (e.vai && !e.texto.trimmed().isEmpty())
            vao.push_back(e);
    return vao;
}

std::vector<TrocaNoBanco> registrarNoBanco(NotaDevolutiva& nota, const std::vector<ExigenciaParaOBanco>& postas,
                                           const std::vector<ExigenciaParaOBanco>& vao)
{
    std::vector<TrocaNoBanco> foram;
    for (const ExigenciaParaOBanco& p : postas) {
        if (p.indice < 0 || p.indice >= int(nota.exigencias.size()))
            continue;
        ExigenciaNoBanco& registro = nota.exigencias[size_t(p.indice)].noBanco;
        const auto foi =
            std::find_if(vao.begin(), vao.end(), [&p](const ExigenciaParaOBanco& v) { return v.indice == p.indice; });
        if (foi == vao.end()) {
            // Left out: what went of it before, if anything, stays as it went.
            registro.chave = p.chave;
            registro.encerrada = true;
            registro.cartorio = cartorioParaOBanco(nota);
            continue;
        }
        const ExigenciaNoBanco antes = registro;
        registro = {p.chave, foi->texto, foi->solucao, !p.solucao.trimmed().isEmpty(), cartorioParaOBanco(nota)};
        foram.push_back({antes, registro});
    }
    return foram;
}

bool desfazerNoBanco(NotaDevolutiva& nota, const std::vector<TrocaNoBanco>& trocas)
{
    bool mudou = false;
    for (Exigencia& e : nota.exigencias) {
        const auto troca =
            std::find_if(trocas.begin(), trocas.end(), [&e](const TrocaNoBanco& t) { return t.depois == e.noBanco; });
        if (troca == trocas.end())
            continue;
        e.noBanco = troca->antes;
        mudou = true;
    }
    return mudou;
}

bool algumaNoBanco(const NotaDevolutiva& nota)
{
    return std::any_of(nota.exigencias.begin(), nota.exigencias.end(),
                       [](const Exigencia& e) { return !e.noBanco.chave.isEmpty(); });
}

void encerrarNoBanco(NotaDevolutiva& nota, const QString& sal)
{
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        ExigenciaNoBanco& registro = nota.exigencias[i].noBanco;
        if (registro.chave.isEmpty())
            registro = {chaves[i], QString(), QString(), true, {}};
    }
}

} // namespace Zelvar
