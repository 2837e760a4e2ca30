#include "service/LeituraDaFicha.h"

#include "records/RegrasDasFichas.h"
#include "records/assistente/MaisRegras.h"
#include "service/Aplicadores.h"
#include "service/PedidosPagos.h"

namespace Zelvar {

namespace {

// A card's name that is no person's: none yet, or the segment's placeholder
// (guardarNaFicha replaces both by the name read).
bool tituloProvisorio(const QString& titulo)
{
    return titulo.trimmed().isEmpty() || titulo.startsWith(QLatin1String("Trecho "));
}

QString pessoaDaFicha(const Ficha& ficha)
{
    const QString confirmado = ficha.confirmados.value(QStringLiteral("nome")).trimmed();
    if (!confirmado.isEmpty() || ficha.papel == Papel::Imovel || tituloProvisorio(ficha.titulo))
        return confirmado;
    return ficha.titulo.trimmed();
}

// The record card as one of the wizard's cards, with the box of that kind:
// its holders hold the names the card knows, so that the wizard's rule
// judges the reading as it judges a box's.
std::pair<Cartao, Vaga> caixaDaFicha(const DonoDaFicha& dono, TipoDoc tipo, bool conjuge)
{
    Cartao cartao;
    cartao.dosProprietarios = dono.papel != Papel::Confrontante;
    cartao.matricula = dono.matricula;
    for (const QString& nome : dono.titulares) {
        Titular t;
        t.informados.insert(QStringLiteral("nome"), nome);
        if (nome == dono.pessoa && !dono.conjuge.isEmpty())
            t.informados.insert(QStringLiteral("conjugeNome"), dono.conjuge);
        cartao.titulares.push_back(t);
    }
    Vaga vaga;
    if (tipo == TipoDoc::Matricula) {
        vaga.tipo = dono.papel == Papel::Confrontante ? TipoVaga::MatriculaFinal : TipoVaga::Matricula;
        vaga.titular = -1;
    } else {
        vaga.tipo = TipoVaga::Identidade;
        vaga.titular = 0;
        vaga.conjuge = conjuge;
    }
    return {cartao, vaga};
}

// The kind of the dialog the service's word names; Outro when none.
TipoDoc tipoDocLido(const LeituraDoDocumento& leitura)
{
    switch (leitura.tipo) {
    case TipoDeDocumento::Matricula:
    case TipoDeDocumento::MatriculaFinal:
        return TipoDoc::Matricula;
    case TipoDeDocumento::Identidade: {
        const TipoDoc t = tipoDocDeChave(leitura.tipoLido);
        return t == TipoDoc::Cpf || t == TipoDoc::Cnh ? t : TipoDoc::Rg;
    }
    case TipoDeDocumento::Casamento:
        return TipoDoc::Casamento;
    case TipoDeDocumento::Comprovante:
        return TipoDoc::Comprovante;
    case TipoDeDocumento::Ccir:
        return TipoDoc::Ccir;
    case TipoDeDocumento::Itr:
        return TipoDoc::Itr;
    case TipoDeDocumento::Car:
        return TipoDoc::Car;
    case TipoDeDocumento::Auto:
    case TipoDeDocumento::Outro:
        break;
    }
    return TipoDoc::Outro;
}

// An identity document read as one of RG, CPF and CNH is that one; a card
// with RG and CPF is either of the first two; a word that does not say
// which is any of them.
bool identidadeDoTipo(TipoDoc tipo, const QString& tipoLido)
{
    if (tipoLido == QLatin1String("rg_cpf"))
        return tipo == TipoDoc::Rg || tipo == TipoDoc::Cpf;
    const TipoDoc lido = tipoDocDeChave(tipoLido);
    if (lido != TipoDoc::Rg && lido != TipoDoc::Cpf && lido != TipoDoc::Cnh)
        return true;
    return lido == tipo;
}

QString textoDosAlertas(const QStringList& alertas)
{
    return alertas.isEmpty() ? QString() : QStringLiteral(" — ⚠ ") + alertas.join(QStringLiteral("; ")).toHtmlEscaped();
}

// "Lido: N dado(s)" and the alerts, closed by one period: an alert may
// close the sentence itself ("não há amostra para "identidade".").
QString fraseDoLido(const Documento& lido, const QStringList& alertas)
{
    const QString frase = QStringLiteral("Lido: %1 dado(s)%2").arg(lido.campos.size()).arg(textoDosAlertas(alertas));
    static const QString fins = QStringLiteral(".!?…");
    return fins.contains(frase.back()) ? frase : frase + QLatin1Char('.');
}

} // namespace

DonoDaFicha donoDaFicha(const FichasDoDesenho& fichas, const Ficha& ficha)
{
    DonoDaFicha dono;
    dono.papel = ficha.papel;
    dono.pessoa = pessoaDaFicha(ficha);
    dono.conjuge = ficha.confirmados.value(QStringLiteral("conjugeNome")).trimmed();
    dono.matricula = ficha.papel == Papel::Confrontante ? ficha.confirmados.value(QStringLiteral("imovelNumero"))
                                                        : fichas.imovel.confirmados.value(QStringLiteral("matricula"));
    if (ficha.papel != Papel::Imovel) {
        if (!dono.pessoa.isEmpty())
            dono.titulares << dono.pessoa;
        return dono;
    }
    for (const Ficha& f : fichas.proprietarios) {
        const QString nome = pessoaDaFicha(f);
        if (!nome.isEmpty())
            dono.titulares << nome;
    }
    return dono;
}

QString recusaDaLeitura(const DonoDaFicha& dono, TipoDoc tipo, bool conjuge, const LeituraDoDocumento& leitura)
{
    if (!lidoComIa(tipo))
        return QString();
    const auto [cartao, vaga] = caixaDaFicha(dono, tipo, conjuge);
    const QString aqui = documentoDoTipoLido(chaveTipoDoc(tipo));
    if (!outroTipoDaLeitura(vaga, leitura).isEmpty()
        || (tipo != TipoDoc::Matricula && !identidadeDoTipo(tipo, leitura.tipoLido))) {
        const TipoDoc lido = tipoDocLido(leitura);
        const QString escolha = tiposDoPapel(dono.papel).contains(lido) && lido != TipoDoc::Outro
                                    ? nomeTipoDoc(lido) + QStringLiteral(" ou outro arquivo")
                                    : QStringLiteral("outro arquivo");
        return QStringLiteral("O serviço leu %1, não %2: escolha %3.")
            .arg(documentoDoTipoLido(leitura.tipoLido), aqui, escolha);
    }
    Vaga julgada = vaga;
    julgada.outraMatricula = outraMatriculaDaLeitura(cartao, vaga, leitura);
    if (julgada.outraMatricula.isEmpty())
        julgada.outraPessoa = outraPessoaDaLeitura(cartao, vaga, leitura);
    if (!julgada.deOutro())
        return QString();
    return textoDeOutro(cartao, julgada) + QStringLiteral(": escolha outro arquivo.");
}

QString linhaDaLeitura(const Documento& lido, const Resposta& resposta, const QString& creditos)
{
    const QString gasto = resposta.gasto >= 0
                              ? QStringLiteral(" Gastou %1 QuarvelTokens.").arg(textoQuarvelTokens(resposta.gasto))
                              : QString();
    return QStringLiteral("%1%2 %3").arg(fraseDoLido(lido, alertasDaLeitura(resposta.resultado)), gasto, creditos);
}

QString linhaDaLeituraPaga(const Documento& lido, const LeituraDoDocumento& leitura)
{
    return fraseDoLido(lido, leitura.alertas) + QLatin1Char(' ') + QString::fromUtf8(kJaLidoNesteDesenho);
}

} // namespace Zelvar
