#include "service/Pendentes.h"

#include "QuarvelHost.h"
#include "records/FichasDesenho.h"
#include "storage/Notas.h"

namespace Zelvar {

namespace {

void juntarPendentes(const Ficha& ficha, const QString& onde, const Regras& regras, const QDate& hoje,
                     std::vector<DadoPendente>* lista)
{
    const Avaliacao avaliacao = avaliar(ficha, regras, hoje);
    for (const AvaliacaoDado& dado : avaliacao.dados)
        if (dado.cor != Cor::Verde && dado.conta)
            lista->push_back({onde, dado});
}

QString ondeDaNota(const NotaDevolutiva& nota)
{
    const QString qual = nota.prenotacao.isEmpty() ? nota.cartorio : QStringLiteral("prenotação ") + nota.prenotacao;
    return QStringLiteral("Nota devolutiva · ") + qual;
}

} // namespace

std::vector<DadoPendente> pendentesDasFichas(const FichasDoDesenho& fichas, const Regras& regras, const QDate& hoje)
{
    std::vector<DadoPendente> lista;
    // An untouched property card would list every field as missing before
    // the engineer has started on it.
    if (!fichas.imovel.documentos.empty() || !fichas.imovel.confirmados.isEmpty())
        juntarPendentes(fichas.imovel, QStringLiteral("Imóvel"), regras, hoje, &lista);
    // A card whose person left the host's table is nobody of this property:
    // nothing of it is pending.
    for (const Ficha& ficha : fichas.proprietarios)
        if (!ficha.foraDaTabela)
            juntarPendentes(ficha, QStringLiteral("Proprietário · ") + ficha.titulo, regras, hoje, &lista);
    for (const Ficha& ficha : fichas.confrontantes)
        if (!ficha.foraDaTabela)
            juntarPendentes(ficha, QStringLiteral("Confrontante · ") + ficha.titulo, regras, hoje, &lista);
    return lista;
}

std::vector<DadoPendente> pendentesDoDesenho(QuarvelHost* host)
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return {};
    // The settings are read once per call: every card of one count is
    // judged by the same validity.
    return pendentesDasFichas(fichasAtualizadas(desenho), regras(), QDate::currentDate());
}

std::vector<ExigenciaPendente> exigenciasPendentes(const std::vector<NotaDevolutiva>& notas)
{
    std::vector<ExigenciaPendente> lista;
    for (const NotaDevolutiva& nota : notas)
        for (const Exigencia& exigencia : nota.exigencias)
            if (!exigencia.resolvida)
                lista.push_back({ondeDaNota(nota), exigencia});
    return lista;
}

int contarPendentes(QuarvelHost* host)
{
    return int(pendentesDoDesenho(host).size()) + exigenciasAbertas();
}

} // namespace Zelvar
