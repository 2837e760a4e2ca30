// Rules of the wizard's reading and cards: wizard/leitura/MotorDeLeitura.cpp,
// wizard/leitura/SimulacaoDoMotor.cpp and wizard/ZelvarMaisCartoes.cpp. They
// live here, apart from the widgets, so that they are tested without a screen.

#include <QJsonArray>

#include <algorithm>
#include <functional>

#include "recebidos/Impressao.h"
#include "records/assistente/MaisLeitura.h"

namespace Zelvar {

namespace {

// The "papel" of a request from the wizard of that side.
QString papelDoPedido(bool proprietarios)
{
    return proprietarios ? QStringLiteral("proprietario") : QStringLiteral("confrontante");
}

} // namespace

const QString kTipoDaIdentificacao = QStringLiteral("auto");

bool vaiSerLida(const Vaga& vaga, const Impressao& impressao)
{
    return !vaga.arquivos.isEmpty()
           && (!vaga.lida || podeLer(vaga, impressao(vaga.arquivos)) == LeituraDaVaga::Permitida);
}

std::vector<QPair<QString, QString>> filaDeLeitura(const std::vector<Cartao>& cartoes, const Impressao& impressao)
{
    // Slots never read go first: a changed reading may spend the slot's one exchange.
    std::vector<QPair<QString, QString>> fila;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (!v.arquivos.isEmpty() && !v.lida)
                fila.push_back({c.chave, v.chave});
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (v.lida && vaiSerLida(v, impressao))
                fila.push_back({c.chave, v.chave});
    return fila;
}

QStringList documentosAIdentificar(const std::vector<DocTriagem>& docs)
{
    QStringList arquivos;
    for (const DocTriagem& d : docs)
        if (d.tipo == TipoDeDocumento::Auto && d.situacao == SituacaoDoDoc::Nova)
            arquivos << d.arquivo;
    return arquivos;
}

std::optional<PassoDaLeitura> passoDaVaga(const Cartao& cartao, const Vaga& vaga, const Impressao& impressao,
                                          const std::vector<PassoDaLeitura>& enviados)
{
    if (!vaiSerLida(vaga, impressao))
        return std::nullopt;
    // Files whose content is not known now (changed or gone since their
    // doors read them) are no copy of another's: the slot is sent, and its
    // door reads them again or names why not.
    const QString feita = impressao(vaga.arquivos);
    for (const PassoDaLeitura& e : enviados)
        if (mesmoConteudo(e.impressao, feita) || (e.vaga == vaga.chave && e.arquivos == vaga.arquivos))
            return std::nullopt;
    const bool troca = vaga.lida && !vaga.doCadastro && !vaga.deOutro();
    return PassoDaLeitura{cartao.chave, vaga.chave, vaga.arquivos, feita, troca};
}

namespace {

// The steps of the slots of filaDeLeitura that passoDaVaga gives and
// entra admits; a step planned counts as sent for the ones after it, so the
// same files are read once per run.
std::vector<PassoDaLeitura> passosDaFila(const std::vector<Cartao>& cartoes, const Impressao& impressao,
                                         const std::vector<PassoDaLeitura>& enviados,
                                         const std::function<bool(const QString& vaga)>& entra)
{
    std::vector<PassoDaLeitura> vistos = enviados;
    std::vector<PassoDaLeitura> passos;
    for (const auto& item : filaDeLeitura(cartoes, impressao)) {
        const QString& chaveVaga = item.second;
        const auto cartao =
            std::find_if(cartoes.begin(), cartoes.end(), [&](const Cartao& c) { return c.chave == item.first; });
        const Vaga* vaga = vagaPorChave(cartoes, chaveVaga);
        if (!entra(chaveVaga) || cartao == cartoes.end() || !vaga)
            continue;
        if (const auto passo = passoDaVaga(*cartao, *vaga, impressao, vistos)) {
            passos.push_back(*passo);
            vistos.push_back(*passo);
        }
    }
    return passos;
}

} // namespace

PlanoDaRodada planoDaRodada(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                            const Impressao& impressao)
{
    return {passosDaFila(cartoes, impressao, {}, [](const QString&) { return true; }), documentosAIdentificar(docs)};
}

std::vector<PassoDaLeitura> vagasDeNovoNaRodada(const std::vector<Cartao>& cartoes, const Impressao& impressao,
                                                const std::vector<PassoDaLeitura>& enviados)
{
    return passosDaFila(cartoes, impressao, enviados, [&](const QString& vaga) {
        return std::any_of(enviados.begin(), enviados.end(), [&](const PassoDaLeitura& e) { return e.vaga == vaga; });
    });
}

QString chaveDaIdentificacao(const QString& arquivo)
{
    return kTipoDaIdentificacao + QLatin1Char(':') + arquivo;
}

QJsonObject dadosDaLeitura(const Cartao& cartao, const Vaga& vaga, bool proprietarios)
{
    return {
        {"tipo", chaveTipoVaga(vaga.tipo)},     {"vaga", vaga.chave},      {"papel", papelDoPedido(proprietarios)},
        {"pessoa", pessoaDaVaga(cartao, vaga)}, {"conjuge", vaga.conjuge}, {"paginasMax", paginasMaximas(vaga.tipo)}};
}

QString textoDoFimDaLeitura(const QString& gastoEscrito, int comDados, int semNada, bool proprietarios)
{
    const QString inserir = proprietarios ? QStringLiteral("Inserir na tabela") : QStringLiteral("Inserir nos trechos");
    if (semNada == 0)
        return QStringLiteral("Leitura pronta (gastou %1 QuarvelTokens). Confira e clique em %2.")
            .arg(gastoEscrito, inserir);
    const QString contagem =
        QStringLiteral("%1 leitura(s) com dados e %2 em que a IA não leu nada").arg(comDados).arg(semNada);
    if (comDados == 0)
        return QStringLiteral("Nada lido (gastou %1 QuarvelTokens): %2. Solte nas caixas em vermelho uma cópia "
                              "legível.")
            .arg(gastoEscrito, contagem);
    return QStringLiteral("Leitura pronta (gastou %1 QuarvelTokens): %2. Confira e clique em %3.")
        .arg(gastoEscrito, contagem, inserir);
}

bool simulacaoVale(const QStringList& arquivos, const QStringList& precificados)
{
    QStringList a = arquivos;
    QStringList b = precificados;
    a.sort();
    b.sort();
    return !a.isEmpty() && a == b;
}

int custoDaLeitura(const std::vector<Cartao>& cartoes, const Simulacao& simulacao, const QString& tipo,
                   const QStringList& arquivos, const EstimativaDaLeitura& estimativa)
{
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (chaveTipoVaga(v.tipo) == tipo && simulacao.tokens.contains(v.chave)
                && simulacaoVale(v.arquivos, arquivos) && simulacaoVale(arquivos, simulacao.arquivos.value(v.chave)))
                return simulacao.tokens.value(v.chave);
    if (tipo == kTipoDaIdentificacao && arquivos.size() == 1) {
        const QString chave = chaveDaIdentificacao(arquivos.constFirst());
        if (simulacao.tokens.contains(chave) && simulacaoVale(arquivos, simulacao.arquivos.value(chave)))
            return simulacao.tokens.value(chave);
    }
    return estimativa(tipo, arquivos);
}

QJsonObject dadosDaSimulacao(const QString& tipo, bool proprietarios)
{
    return {{"tipo", tipo}, {"papel", papelDoPedido(proprietarios)}};
}

QJsonObject dadosDaIdentificacao(bool proprietarios)
{
    return {{"tipo", kTipoDaIdentificacao}, {"papel", papelDoPedido(proprietarios)}, {"paginasMax", 4}};
}

TipoDeDocumento tipoIdentificado(const QString& tipoLido, bool proprietarios, int paginas)
{
    const TipoDeDocumento tipo = tipoDaLeitura(tipoLido);
    // A kind the service made up stays unidentified; the document counts as read all the same.
    if (tipo == TipoDeDocumento::Outro)
        return TipoDeDocumento::Auto;
    return formaNaJanela(tipo, proprietarios, paginas);
}

TipoDeDocumento formaNaJanela(TipoDeDocumento tipo, bool proprietarios, int paginas)
{
    // A neighbour's deed is usually its last pages only.
    if (!proprietarios && tipo == TipoDeDocumento::Matricula && paginas <= paginasMaximas(TipoVaga::MatriculaFinal))
        return TipoDeDocumento::MatriculaFinal;
    return tipo;
}

namespace {

// A document the service read takes the kind the reading says, so that it
// goes where documents of that kind go; a deed keeps the form its slot or
// its pages gave it.
void marcarLido(DocTriagem& d, const LeituraDoDocumento& leitura, bool proprietarios)
{
    d.situacao = SituacaoDoDoc::Lida;
    d.leitura = leitura;
    if (leitura.tipo != TipoDeDocumento::Auto && !(tipoDeMatricula(d.tipo) && tipoDeMatricula(leitura.tipo)))
        d.tipo = tipoIdentificado(leitura.tipoLido, proprietarios, d.paginas);
}

// The documents the slot was read with, which a drop of other files had
// left without slot: back on it, when their files are exactly those read
// (all such documents together, or one alone).
void devolverDocumentosLidos(const Cartao& cartao, const Vaga& vaga, std::vector<DocTriagem>& docs,
                             const Impressao& impressao)
{
    std::vector<DocTriagem*> soltos;
    for (DocTriagem& d : docs)
        if (d.destino.vazio() && d.situacao == SituacaoDoDoc::Lida && int(soltos.size()) < kArquivosPorVaga
            && leituraCabeNaVaga(cartao, vaga, d.leitura))
            soltos.push_back(&d);
    const auto arquivosDe = [](const std::vector<DocTriagem*>& lista) {
        QStringList arquivos;
        for (const DocTriagem* d : lista)
            arquivos << d->arquivo;
        return arquivos;
    };
    std::vector<DocTriagem*> devolvidos;
    if (!soltos.empty() && impressao(arquivosDe(soltos)) == vaga.impressao)
        devolvidos = soltos;
    for (DocTriagem* d : soltos)
        if (devolvidos.empty() && impressao({d->arquivo}) == vaga.impressao)
            devolvidos = {d};
    for (DocTriagem* d : devolvidos) {
        d->destino = Destino::vaga(vaga.chave);
        d->manual = false;
    }
}

} // namespace

std::optional<DocLido> aplicarLeituraDaVaga(Cartao& cartao, Vaga& vaga, std::vector<DocTriagem>& docs,
                                            const QStringList& arquivos, const QString& impressaoEnviada,
                                            const LeituraDoDocumento& leitura, const Impressao& impressao)
{
    // The slot as it was asked for: rebuilding the card's slots moves it.
    const Vaga pedida = vaga;
    const bool comOSeu = vaga.lida && !vaga.doCadastro && !vaga.deOutro();
    const auto dosArquivos = [&](const DocTriagem& d) {
        return d.destino == Destino::vaga(pedida.chave) && arquivos.contains(d.arquivo);
    };
    if (comOSeu && (leitura.nadaLido() || !leituraCabeNaVaga(cartao, vaga, leitura))) {
        // Another file dropped on a slot read with its own document turned
        // out not to be the slot's, or nothing was read in it: the slot
        // keeps its document, reading and exchange, and the file read goes
        // where its reading says; one that says nothing waits for the user.
        for (DocTriagem& d : docs)
            if (dosArquivos(d)) {
                marcarLido(d, leitura, cartao.dosProprietarios);
                d.destino = Destino();
                d.manual = leitura.nadaLido();
            }
        devolverDocumentosLidos(cartao, pedida, docs, impressao);
        return std::nullopt;
    }
    registrarLeitura(vaga, impressaoEnviada, leitura.alertas);
    const bool daVaga = aplicarLeituraNaVaga(cartao, vaga, leitura);
    montarVagas(cartao);
    for (DocTriagem& d : docs)
        if (dosArquivos(d))
            marcarLido(d, leitura, cartao.dosProprietarios);
    if (!daVaga)
        return std::nullopt;
    return docLidoDaVaga(cartao.chave, pedida.titular, pedida.conjuge, pedida.tipo, leitura, arquivos);
}

void aplicarIdentificacao(DocTriagem& doc, const LeituraDoDocumento& leitura, int paginas, bool proprietarios)
{
    doc.leitura = leitura;
    doc.situacao = SituacaoDoDoc::Lida;
    if (leitura.nadaLido())
        return;
    doc.tipo = tipoIdentificado(leitura.tipoLido, proprietarios, paginas);
    doc.destino = Destino();
    doc.manual = false;
}

DocLido docLidoDaVaga(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga,
                      const LeituraDoDocumento& leitura, const QStringList& arquivos)
{
    DocLido d = docLidoDaLeitura(cartao, titular, conjuge, tipoVaga, leitura, arquivos);
    if (titular >= 0 || leitura.titulares.empty())
        return d;
    QStringList nomes;
    for (const PessoaLida& t : leitura.titulares)
        nomes << t.nome();
    d.campos.insert(QStringLiteral("proprietarios"), nomes.join(QStringLiteral("; ")));
    return d;
}

} // namespace Zelvar
