// Rules of the wizard's stored state: wizard/ZelvarMaisEstado.cpp and
// wizard/ZelvarMaisJanela.cpp. They live here, apart from the widgets, so that
// they are tested without a screen.

#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>

// The wizard's part of the drawing block "zelvarMais". Each window writes
// its own keys and the shared hand-over list and carries the other window's
// keys over as they were. A drawing can come from anyone: what it names as
// files is taken only when the wizard may send it (caminhoDeDocumento).
namespace Zelvar {

namespace {

// Documents left out by the user; they keep that choice across openings.

QString nomeDaJanela(bool proprietarios)
{
    return proprietarios ? QStringLiteral("proprietarios") : QStringLiteral("confrontantes");
}

QStringList soDocumentos(const QStringList& arquivos)
{
    QStringList bons;
    for (const QString& a : arquivos)
        if (caminhoDeDocumento(a))
            bons.append(a);
    return bons;
}

// A stored entry of the window's own list, taken back into docs when its
// file may still be a document: one placed on a slot that still exists stays
// as it was; one whose slot is gone stays, if its file is there, with its
// destination chosen again unless the user chose it. Whether it was taken.
bool entradaGuardada(DocTriagem d, const std::vector<Cartao>& cartoes, std::vector<DocTriagem>& docs)
{
    // A file listed as a regular one stays whatever it is now, gone or a
    // pipe: its row says so (marcarArquivosMudados), nothing reads it.
    const bool eraArquivo = d.listadoComo.existe && d.listadoComo.regular && extensaoAceita(d.arquivo);
    if (!caminhoDeDocumento(d.arquivo) && !eraArquivo)
        return false;
    if (vagaPorChave(cartoes, d.destino.chaveDaVaga())) {
        docs.push_back(std::move(d));
        return true;
    }
    if (!QFileInfo::exists(d.arquivo) && !eraArquivo)
        return false;
    // A destination the user chose without a slot stays; any other one is
    // chosen again. A reading already paid for stays with its document.
    const bool escolhaFeita = d.destino == Marca::Fora || (d.manual && d.destino.vazio());
    if (!escolhaFeita) {
        d.destino = Destino();
        d.manual = false;
    }
    docs.push_back(std::move(d));
    return true;
}

// The same file already listed here, not read yet, and handed over read by
// the other window: the reading paid for there comes along, so the file is
// not identified or read again. A destination the user chose stays; any
// other is chosen again by what was read. Whether it came.
bool leituraQueFaltava(DocTriagem& meu, const DocTriagem& entregue)
{
    if (meu.situacao != SituacaoDoDoc::Nova || entregue.situacao != SituacaoDoDoc::Lida || entregue.leitura.vazia())
        return false;
    meu.tipo = entregue.tipo;
    meu.situacao = entregue.situacao;
    meu.leitura = entregue.leitura;
    if (!meu.manual)
        meu.destino = Destino();
    return true;
}

// The block's key of the readings paid for, and the form of a fingerprint
// there (impressaoDosArquivos): anything else a drawing holds there is left out.
const QString kLeiturasPagas = QStringLiteral("leiturasPagas");
// The key beside a paid reading's own of what it cost, when known.
const QString kGastoDaLeitura = QStringLiteral("gasto");

bool impressaoValida(const QString& impressao)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9a-f]{%1}$").arg(kDigitosDaImpressao));
    return forma.match(impressao).hasMatch();
}

// A file's own fingerprint, or empty when it is no document file (the
// fingerprint of nothing would make every missing file one).
QString impressaoDoArquivo(const QString& arquivo, const Impressao& impressao)
{
    return caminhoDeDocumento(arquivo) && QFileInfo(arquivo).isFile() ? impressao({arquivo}) : QString();
}

// What was read of a listed file leaves the slots that hold it or that it
// was sent to, and the readings waiting for the record cards: by the path as
// listed (a file gone is the same file to no one, mesmoArquivo) and by the
// slot, since a path that is no file now has left both already
// (restaurarCartoes, leiturasGuardadas).
void esquecerOArquivo(std::vector<Cartao>& cartoes, std::vector<DocLido>& leituras, const DocTriagem& doc)
{
    const auto tirarLeituras = [&leituras](const std::function<bool(const DocLido&)>& desta) {
        leituras.erase(std::remove_if(leituras.begin(), leituras.end(), desta), leituras.end());
    };
    for (Cartao& c : cartoes)
        for (Vaga& v : c.vagas) {
            const bool tinha = v.arquivos.removeAll(doc.arquivo) > 0;
            if ((!tinha && Destino::vaga(v.chave) != doc.destino) || !v.lida || v.doCadastro)
                continue;
            esquecerLeitura(v);
            tirarLeituras([&](const DocLido& l) {
                return l.cartao == c.chave && l.titular == v.titular && l.conjuge == v.conjuge && l.tipoVaga == v.tipo;
            });
        }
    tirarLeituras([&](const DocLido& l) { return l.arquivos.contains(doc.arquivo); });
}

} // namespace

QString chaveDosCartoes(bool proprietarios)
{
    return nomeDaJanela(proprietarios);
}

QString chaveDosDocumentos(bool proprietarios)
{
    return proprietarios ? QStringLiteral("docsProprietarios") : QStringLiteral("docsConfrontantes");
}

QString chaveDasLeituras(bool proprietarios)
{
    return proprietarios ? QStringLiteral("leiturasProprietarios") : QStringLiteral("leiturasConfrontantes");
}

void restaurarCartoes(std::vector<Cartao>& cartoes, const QJsonObject& bloco, bool proprietarios)
{
    restaurarEstado(cartoes, bloco.value(chaveDosCartoes(proprietarios)).toObject());
    for (Cartao& c : cartoes)
        for (Vaga& v : c.vagas)
            v.arquivos = soDocumentos(v.arquivos);
}

std::vector<Cartao> cartoesDaOutraJanela(const QJsonArray& donos, const QJsonArray& trechos, const QJsonObject& bloco,
                                         bool proprietarios)
{
    std::vector<Cartao> outros =
        proprietarios ? cartoesDosConfrontantes(trechos) : std::vector<Cartao>{cartaoDosProprietarios(donos)};
    restaurarCartoes(outros, bloco, !proprietarios);
    return outros;
}

void matriculaDoDesenho(std::vector<Cartao>& cartoes, const QString& numero)
{
    for (Cartao& c : cartoes)
        if (c.dosProprietarios && c.matricula.trimmed().isEmpty() && !numero.trimmed().isEmpty()) {
            c.matricula = numero.trimmed();
            montarVagas(c);
        }
}

DocumentosGuardados documentosGuardados(const QJsonObject& bloco, const std::vector<Cartao>& cartoes,
                                        bool proprietarios)
{
    DocumentosGuardados g;
    for (const QJsonValue& v : bloco.value(chaveDosDocumentos(proprietarios)).toArray())
        entradaGuardada(DocTriagem::deJson(v.toObject()), cartoes, g.docs);
    const QString minha = nomeDaJanela(proprietarios);
    for (const QJsonValue& v : bloco.value(QStringLiteral("pendentes")).toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value("para").toString() != minha) {
            g.pendentesDaOutra.append(v);
            continue;
        }
        DocTriagem d = DocTriagem::deJson(e);
        if (d.arquivo.isEmpty() || !extensaoAceita(d.arquivo))
            continue;
        // Handed over as a document, by a drawing that kept no look of it,
        // its path no file now (a folder): listed as a file that changed, so
        // its row says what became of it, never passed over in silence.
        if (!caminhoDeDocumento(d.arquivo) && !d.listadoComo.existe) {
            d.listadoComo.existe = true;
            d.listadoComo.regular = true;
        }
        // The other window may list a neighbour's deed excerpt as a whole deed.
        d.tipo = formaNaJanela(d.tipo, proprietarios, d.paginas);
        const int meu = indiceDoDocumento(g.docs, d.arquivo);
        if (meu >= 0) {
            if (leituraQueFaltava(g.docs[size_t(meu)], d))
                ++g.recebidos;
            continue;
        }
        g.docs.push_back(std::move(d));
        ++g.recebidos;
    }
    return g;
}

QStringList marcarArquivosMudados(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes,
                                  std::vector<DocLido>& leituras)
{
    QStringList aReceber;
    for (DocTriagem& d : docs) {
        const IdentidadeDeArquivo agora = identidadeDe(d.arquivo);
        const bool sabido = d.listadoComo.existe;
        if (!sabido)
            d.listadoComo = agora;
        if (d.situacao == SituacaoDoDoc::Mudou)
            continue;
        if (!sabido || mudancaDoArquivo(d.listadoComo, agora).isEmpty()) {
            // Unchanged: its content is what was kept with it, as Git's index
            // knows a file by the stat data beside its hash.
            lembrarConteudo(agora, d.conteudo);
            if (agora.regular && !conteudoConhecido(agora).valido() && !aReceber.contains(d.arquivo))
                aReceber.append(d.arquivo);
            continue;
        }
        esquecerOArquivo(cartoes, leituras, d);
        d.situacao = SituacaoDoDoc::Mudou;
        d.leitura = LeituraDoDocumento();
        d.conteudo = {};
        // Unplaced by the user's hand, so nothing places it again by its old kind or name.
        d.destino = Destino();
        d.manual = true;
    }
    return aReceber;
}

std::vector<DocLido> leiturasGuardadas(const QJsonObject& bloco, bool proprietarios)
{
    std::vector<DocLido> leituras;
    for (const QJsonValue& v : bloco.value(chaveDasLeituras(proprietarios)).toArray()) {
        if (!v.isObject())
            continue;
        DocLido d = DocLido::deJson(v.toObject());
        d.arquivos = soDocumentos(d.arquivos);
        leituras.push_back(std::move(d));
    }
    return leituras;
}

QJsonObject blocoComEstado(QJsonObject bloco, const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                           const QJsonArray& pendentesDaOutra, const std::vector<DocLido>& leituras, bool proprietarios)
{
    const Marca marca = marcaDaOutraJanela(proprietarios);
    // A file handed over before and listed here again goes over once, as it is now.
    QStringList entregues;
    for (const DocTriagem& d : docs)
        if (d.destino == marca)
            entregues.append(identidadeDoArquivo(d.arquivo));
    QJsonArray pendentes;
    for (const QJsonValue& e : pendentesDaOutra)
        if (!entregues.contains(identidadeDoArquivo(e.toObject().value("arquivo").toString())))
            pendentes.append(e);
    QJsonArray lista;
    for (const DocTriagem& listado : docs) {
        // One listed without its metadata (placed by a click on its slot) is kept as it is now.
        DocTriagem d = listado;
        if (!d.listadoComo.existe)
            d.listadoComo = identidadeDe(d.arquivo);
        d.conteudo = conteudoConhecido(d.listadoComo);
        if (d.destino != marca) {
            lista.append(d.paraJson());
            continue;
        }
        QJsonObject e = d.paraJson();
        e.insert("para", nomeDaJanela(!proprietarios));
        e.insert("destino", QString());
        e.insert("manual", false);
        pendentes.append(e);
    }
    QJsonArray lidas;
    for (const DocLido& l : leituras)
        lidas.append(l.paraJson());
    bloco.insert(chaveDosCartoes(proprietarios), estadoComAsPessoas(cartoes));
    bloco.insert(chaveDosDocumentos(proprietarios), lista);
    bloco.insert(QStringLiteral("pendentes"), pendentes);
    bloco.insert(chaveDasLeituras(proprietarios), lidas);
    return bloco;
}

namespace {

LeituraDoDocumento leituraGuardada(const QString& impressao, const QJsonValue& valor)
{
    if (!impressaoValida(impressao) || !valor.isObject())
        return {};
    // Its price beside it; blocks saved before keep none.
    QJsonObject guardada = valor.toObject();
    const int gasto = guardada.take(kGastoDaLeitura).toInt(-1);
    // A reading that brought nothing, which earlier versions kept, stands
    // for none: the file is read again.
    LeituraDoDocumento leitura = leituraDoDocumento(guardada, gasto);
    return leitura.trouxeValor() ? leitura : LeituraDoDocumento();
}

} // namespace

LeiturasPagas leiturasPagas(const QJsonObject& bloco)
{
    LeiturasPagas pagas;
    const QJsonObject guardadas = bloco.value(kLeiturasPagas).toObject();
    for (auto it = guardadas.constBegin(); it != guardadas.constEnd(); ++it)
        if (LeituraDoDocumento leitura = leituraGuardada(it.key(), it.value()); !leitura.vazia())
            pagas.insert(it.key(), std::move(leitura));
    return pagas;
}

LeituraDoDocumento leituraPagaDoBloco(const QJsonObject& bloco, const QString& impressao)
{
    return leituraGuardada(impressao, bloco.value(kLeiturasPagas).toObject().value(impressao));
}

QJsonObject blocoComLeiturasPagas(QJsonObject bloco, const LeiturasPagas& pagas)
{
    const auto comOGasto = [](const LeituraDoDocumento& leitura) {
        QJsonObject guardada = leitura.json;
        if (leitura.gasto >= 0)
            guardada.insert(kGastoDaLeitura, leitura.gasto);
        return guardada;
    };
    QJsonObject guardadas;
    for (auto it = pagas.constBegin(); it != pagas.constEnd(); ++it)
        guardadas.insert(it.key(), comOGasto(it.value()));
    // Those another opening kept and this one does not know stay.
    const LeiturasPagas antes = leiturasPagas(bloco);
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
        if (!guardadas.contains(it.key()))
            guardadas.insert(it.key(), comOGasto(it.value()));
    if (!guardadas.isEmpty())
        bloco.insert(kLeiturasPagas, guardadas);
    return bloco;
}

namespace {

// The file is listed and as it was listed, by its metadata alone.
bool listadoSemMudanca(const std::vector<DocTriagem>& docs, const QString& arquivo)
{
    const int i = indiceDoDocumento(docs, arquivo);
    if (i < 0)
        return false;
    const DocTriagem& d = docs[size_t(i)];
    return d.situacao != SituacaoDoDoc::Mudou && d.listadoComo.existe
           && mudancaDoArquivo(d.listadoComo, identidadeDe(d.arquivo)).isEmpty();
}

// A read slot of several files, each listed unchanged, not of the current form.
bool talvezDeAntes(const Vaga& v, const std::vector<DocTriagem>& docs, const Impressao& agora)
{
    // One file's fingerprint has not changed.
    if (!v.lida || v.arquivos.size() < 2 || v.doCadastro)
        return false;
    const bool todosSemMudanca = std::all_of(v.arquivos.begin(), v.arquivos.end(),
                                             [&docs](const QString& a) { return listadoSemMudanca(docs, a); });
    return todosSemMudanca && agora(v.arquivos) != v.impressao;
}

} // namespace

std::vector<QStringList> listasDeAntes(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                                       const Impressao& agora)
{
    std::vector<QStringList> listas;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (talvezDeAntes(v, docs, agora))
                listas.push_back(v.arquivos);
    return listas;
}

void impressoesDeAntes(std::vector<Cartao>& cartoes, LeiturasPagas& pagas, const std::vector<DocTriagem>& docs,
                       const Impressao& antes, const Impressao& agora)
{
    for (Cartao& c : cartoes)
        for (Vaga& v : c.vagas) {
            if (!talvezDeAntes(v, docs, agora) || v.impressao != antes(v.arquivos))
                continue;
            const QString nova = agora(v.arquivos);
            if (const auto paga = pagas.constFind(v.impressao); paga != pagas.constEnd())
                pagas.insert(nova, paga.value());
            v.impressao = nova;
        }
}

LeiturasPagas leiturasPagasAoAbrir(const QJsonObject& bloco, std::vector<Cartao>& cartoes,
                                   const std::vector<DocTriagem>& docs, const Impressao& antes, const Impressao& agora)
{
    LeiturasPagas pagas = leiturasPagas(bloco);
    impressoesDeAntes(cartoes, pagas, docs, antes, agora);
    return pagas;
}

QStringList impressoesDaLeitura(const QStringList& arquivos, const Impressao& impressao)
{
    QStringList impressoes;
    for (const QString& a : arquivos)
        if (const QString h = impressaoDoArquivo(a, impressao); !h.isEmpty())
            impressoes << h;
    if (arquivos.size() > 1 && impressoes.size() == arquivos.size())
        impressoes << impressao(arquivos);
    return impressoes;
}

int usarLeiturasPagas(std::vector<DocTriagem>& docs, const LeiturasPagas& pagas, const Impressao& impressao,
                      bool proprietarios)
{
    if (pagas.isEmpty())
        return 0;
    int usadas = 0;
    for (DocTriagem& d : docs) {
        if (d.situacao != SituacaoDoDoc::Nova || !tipoComIa(d.tipo))
            continue;
        const auto paga = pagas.constFind(impressaoDoArquivo(d.arquivo, impressao));
        if (paga == pagas.constEnd())
            continue;
        const LeituraDoDocumento& leitura = paga.value();
        d.leitura = leitura;
        d.situacao = SituacaoDoDoc::Lida;
        // A reading that brought nothing says nothing of what the document is.
        if (!d.manual && !leitura.nadaLido()) {
            d.tipo = tipoIdentificado(leitura.tipoLido, proprietarios, d.paginas);
            d.destino = Destino();
        }
        ++usadas;
    }
    return usadas;
}

QStringList entreguesAReceber(const QJsonArray& pendentesDaOutra)
{
    std::vector<DocTriagem> entregues;
    for (const QJsonValue& e : pendentesDaOutra)
        if (const DocTriagem d = DocTriagem::deJson(e.toObject()); caminhoDeDocumento(d.arquivo))
            entregues.push_back(d);
    // Their slots and readings are the other window's: nothing here to forget.
    std::vector<Cartao> semCartoes;
    std::vector<DocLido> semLeituras;
    return marcarArquivosMudados(entregues, semCartoes, semLeituras);
}

QStringList semOsJaEntregues(const QStringList& caminhos, const QJsonArray& pendentesDaOutra,
                             const Impressao& impressao)
{
    QStringList entregues;
    for (const QJsonValue& e : pendentesDaOutra) {
        const DocTriagem d = DocTriagem::deJson(e.toObject());
        if (d.listadoComo.existe && !mudancaDoArquivo(d.listadoComo, identidadeDe(d.arquivo)).isEmpty())
            continue;
        const QString h = impressaoDoArquivo(d.arquivo, impressao);
        if (!h.isEmpty())
            entregues.append(h);
    }
    if (entregues.isEmpty())
        return caminhos;
    QStringList novos;
    for (const QString& c : caminhos)
        if (!entregues.contains(impressaoDoArquivo(c, impressao)))
            novos.append(c);
    return novos;
}

} // namespace Zelvar
