#include "registry_rules/BancoColetivo.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

#include "records/Textos.h"

namespace Zelvar {

namespace {

// The key each requirement of the note goes under: the one it was decided
// on under, else its own.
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

// The answer a requirement has to share: none until it is resolved. What
// goes and what a decision is held against both read it here, so that a
// draft answer neither goes nor puts a declined requirement again.
QString respostaParaOBanco(const Exigencia& e)
{
    return e.resolvida ? e.solucao : QString();
}

// What a decision on the requirement is held against: its category, its
// text, its answer to share and the note's office, as a digest.
QString formaNoBanco(const Exigencia& e, const CartorioParaOBanco& cartorio)
{
    QByteArray partes = QByteArray::number(int(e.categoria));
    for (const QString& parte : {e.texto, respostaParaOBanco(e), cartorio.uf, cartorio.comarca, cartorio.cns})
        partes += '\x1f' + parte.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(partes, QCryptographicHash::Sha256).toHex());
}

// The element of lista under that key, or null.
const ExigenciaParaOBanco* daChave(const std::vector<ExigenciaParaOBanco>& lista, const QString& chave)
{
    const auto achada =
        std::find_if(lista.begin(), lista.end(), [&chave](const ExigenciaParaOBanco& e) { return e.chave == chave; });
    return achada == lista.end() ? nullptr : &*achada;
}

} // namespace

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b)
{
    return a.categoria == b.categoria && a.texto == b.texto && a.solucao == b.solucao && a.vai == b.vai
           && a.resolvida == b.resolvida && a.chave == b.chave && a.indice == b.indice && a.forma == b.forma
           && a.antes == b.antes && a.duvidosos == b.duvidosos;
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
    const CartorioParaOBanco cartorio = cartorioParaOBanco(nota);
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    std::vector<ExigenciaParaOBanco> lista;
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        const Exigencia& e = nota.exigencias[i];
        const ExigenciaNoBanco& registro = e.noBanco;
        ExigenciaParaOBanco p;
        p.categoria = e.categoria;
        p.resolvida = e.resolvida;
        p.chave = chaves[i];
        p.indice = int(i);
        p.forma = formaNoBanco(e, cartorio);
        if (registro.decidida == p.forma) // decided on as it stands
            continue;
        const TextoAnonimizado solucao = anonimizarComDuvidas(respostaParaOBanco(e), conhecidos);
        p.solucao = solucao.texto;
        p.duvidosos = solucao.duvidosos;
        if (registro.texto.isEmpty()) { // nothing of it went
            const TextoAnonimizado texto = anonimizarComDuvidas(e.texto, conhecidos);
            p.texto = texto.texto;
            p.duvidosos = texto.duvidosos + p.duvidosos;
            p.antes = registro.decidida.isEmpty() ? AntesNoBanco::Nada : AntesNoBanco::Recusada;
            lista.push_back(p);
            continue;
        }
        // Gone: again, with the text it went with and the answer it has, to
        // take the place of what went, when its answer came after it or the
        // office it went with was corrected.
        const bool respostaNova = registro.solucao.trimmed().isEmpty() && !p.solucao.trimmed().isEmpty();
        if (!respostaNova && registro.cartorio == cartorio)
            continue;
        p.texto = registro.texto;
        p.antes = respostaNova ? AntesNoBanco::SemAtendimento : AntesNoBanco::OutroCartorio;
        lista.push_back(p);
    }
    return lista;
}

std::vector<size_t> duvidosasDaPrevia(const std::vector<ExigenciaParaOBanco>& lista)
{
    std::vector<size_t> duvidosas;
    for (size_t i = 0; i < lista.size(); ++i) {
        if (!lista[i].duvidosos.isEmpty())
            duvidosas.push_back(i);
    }
    return duvidosas;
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

void recusarNoBanco(NotaDevolutiva& nota, const std::vector<ExigenciaParaOBanco>& postas,
                    const std::vector<ExigenciaParaOBanco>& vao, const QString& sal)
{
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        const ExigenciaParaOBanco* posta = daChave(postas, chaves[i]);
        if (!posta || daChave(vao, chaves[i]))
            continue;
        ExigenciaNoBanco& registro = nota.exigencias[i].noBanco;
        registro.chave = posta->chave;
        registro.decidida = posta->forma;
    }
}

bool registrarNoBanco(NotaDevolutiva& nota, const CartorioParaOBanco& cartorio,
                      const std::vector<ExigenciaParaOBanco>& aceitas, const QString& sal)
{
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    bool mudou = false;
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        const ExigenciaParaOBanco* foi = daChave(aceitas, chaves[i]);
        if (!foi)
            continue;
        const ExigenciaNoBanco registro{foi->chave, foi->texto, foi->solucao, false, cartorio, foi->forma};
        mudou = mudou || nota.exigencias[i].noBanco != registro;
        nota.exigencias[i].noBanco = registro;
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
    const bool primeiraVez = !algumaNoBanco(nota);
    const CartorioParaOBanco cartorio = cartorioParaOBanco(nota);
    const std::vector<QString> chaves = chavesDaNota(nota, sal);
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        ExigenciaNoBanco& registro = nota.exigencias[i].noBanco;
        if (!primeiraVez && (!registro.decidida.isEmpty() || !registro.encerrada))
            continue;
        registro.chave = chaves[i];
        registro.decidida = formaNoBanco(nota.exigencias[i], cartorio);
    }
}

} // namespace Zelvar
