// Rules of the wizard's document list and slots: wizard/ZelvarMaisDocs.cpp and
// wizard/ZelvarMaisVagas.cpp. They live here, apart from the widgets, so that
// they are tested without a screen.

#include "records/assistente/MaisDistribuir.h"

#include "recebidos/Impressao.h"
#include "recebidos/porta/Limites.h"
#include "records/assistente/MaisAplicar.h"
#include "records/assistente/ProvasDaPessoa.h"

#include <QFileInfo>
#include <QJsonValue>

#include <algorithm>

// Where the wizard's documents go: the list they enter, the slots they are
// placed on, and the readings they bring along.
namespace Zelvar {

namespace {

// The first document of each file, by the file's identity: the placing asks
// it for every file of every slot, and the identity of a path costs a visit
// to the file system.
class IndiceDeDocumentos
{
public:
    explicit IndiceDeDocumentos(const std::vector<DocTriagem>& docs)
    {
        // Backwards, so that each key ends up naming its first document.
        for (size_t i = docs.size(); i-- > 0;) {
            porTextoDoArquivo.insert(docs[i].arquivo, int(i));
            porIdentidade.insert(identidadeDoArquivo(docs[i].arquivo), int(i));
        }
    }

    int primeiro(const QString& caminho) const
    {
        const int porTexto = porTextoDoArquivo.value(caminho, -1);
        const int porId = porIdentidade.value(identidadeDoArquivo(caminho), -1);
        if (porTexto < 0)
            return porId;
        return porId < 0 ? porTexto : std::min(porTexto, porId);
    }

private:
    QHash<QString, int> porTextoDoArquivo;
    QHash<QString, int> porIdentidade;
};

bool existeVaga(const std::vector<Cartao>& cartoes, const QString& chave)
{
    return vagaPorChave(cartoes, chave) != nullptr;
}

// The slots some document already points to: no other document is sent there.
QStringList chavesTomadas(const std::vector<DocTriagem>& docs, const std::vector<Cartao>& cartoes)
{
    QStringList tomadas;
    for (const DocTriagem& d : docs)
        if (existeVaga(cartoes, d.destino.chaveDaVaga()))
            tomadas.append(d.destino.chaveDaVaga());
    return tomadas;
}

// The document may be on that slot: it has no more pages than the slot
// takes, and what it was read as, if it was, is neither another person's
// document nor another deed.
bool leituraCabe(const DocTriagem& d, const std::vector<Cartao>& cartoes, const QString& chave)
{
    const auto [cartao, vaga] = cartaoDaVaga(cartoes, chave);
    return !vaga || d.leitura.vazia() || leituraCabeNaVaga(*cartao, *vaga, d.leitura);
}

bool cabeNaVaga(const DocTriagem& d, const std::vector<Cartao>& cartoes, const QString& chave)
{
    const Vaga* vaga = vagaPorChave(cartoes, chave);
    return (!vaga || d.paginas <= paginasMaximas(vaga->tipo)) && leituraCabe(d, cartoes, chave);
}

// A document placed by the wizard stays where it is while its reading fits
// the slot; one placed by the user stays too, unless what was read there is
// another person's document or another deed: a reading belongs to its file,
// and the file goes where its reading says, when it has somewhere to go.
bool destinoFica(const DocTriagem& d, const std::vector<Cartao>& cartoes, Marca marca)
{
    if (d.manual && (d.destino.vazio() || d.destino.ehMarca()))
        return true;
    if (d.destino == marca)
        return true;
    const QString& chave = d.destino.chaveDaVaga();
    return existeVaga(cartoes, chave) && (d.manual ? leituraCabe(d, cartoes, chave) : cabeNaVaga(d, cartoes, chave));
}

// A destination the other window's table names, or a slot whose person or
// deed number is known: a reading belied on the user's slot goes only where
// it is known to belong, never to a slot that would take anyone.
bool conhecidaDoDestino(const std::vector<Cartao>& cartoes, const Destino& destino)
{
    if (destino.ehMarca())
        return true;
    const auto [cartao, vaga] = cartaoDaVaga(cartoes, destino.chaveDaVaga());
    if (!vaga)
        return false;
    return vaga->titular < 0 ? !cartao->matricula.isEmpty() : !pessoaDaVaga(*cartao, *vaga).isEmpty();
}

// The slot of another page of the same document (mesmoDocumento).
Destino destinoDoIrmao(const std::vector<DocTriagem>& docs, size_t i)
{
    for (size_t j = 0; j < docs.size(); ++j) {
        const DocTriagem& outro = docs[j];
        if (j != i && outro.destino.ehVaga() && mesmoDocumento(outro, docs[i]))
            return outro.destino;
    }
    return Destino();
}

// The slots a read document is on, when its reading fits there.
QStringList chavesLidas(const std::vector<DocTriagem>& docs, const std::vector<Cartao>& cartoes)
{
    QStringList lidas;
    for (const DocTriagem& d : docs)
        if (!d.leitura.vazia() && existeVaga(cartoes, d.destino.chaveDaVaga())
            && cabeNaVaga(d, cartoes, d.destino.chaveDaVaga()))
            lidas.append(d.destino.chaveDaVaga());
    return lidas;
}

// Another document read on that slot, not a page of the same document: what
// was read by content outweighs a file's name, so an unread document the
// wizard placed neither joins that slot nor is read there; it waits for the
// user.
bool slotLidoPorOutro(const std::vector<DocTriagem>& docs, size_t i, const QStringList& lidas, const QString& chave)
{
    if (!lidas.contains(chave))
        return false;
    return std::none_of(docs.cbegin(), docs.cend(), [&](const DocTriagem& outro) {
        return &outro != &docs[i] && outro.destino == Destino::vaga(chave) && mesmoDocumento(outro, docs[i]);
    });
}

// The first deed slot still waiting for its own deed that no document is
// sent to: an unread deed file whose name a reading belied is read there
// instead, once, and its reading then goes where it belongs.
QString matriculaAEspera(const std::vector<Cartao>& cartoes, const QStringList& lidas, const QStringList& tomadas)
{
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (!c.publico && v.titular < 0 && (!v.lida || v.deOutro()) && !lidas.contains(v.chave)
                && !tomadas.contains(v.chave))
                return v.chave;
    return QString();
}

// A destination for every document that has none that holds: the slot of
// another page of the same document, else the suggested free slot; none
// when it cannot be on that slot (cabeNaVaga). The documents read are
// placed first, by what was read; an unread one the wizard placed by its
// name never takes a slot they are on (slotLidoPorOutro): a deed goes to a
// deed slot still waiting (matriculaAEspera), anything else waits for the
// user. An unread document whose name namesakes share (nomeDeHomonimos) is
// left to the service to identify: what it reads says whose it is.
void escolherDestinos(std::vector<DocTriagem>& docs, const std::vector<Cartao>& cartoes, bool proprietarios,
                      const OutraJanela& outra)
{
    const Marca marca = marcaDaOutraJanela(proprietarios);
    QStringList tomadas = chavesTomadas(docs, cartoes);
    QStringList lidas;
    for (const bool lidos : {true, false}) {
        for (size_t i = 0; i < docs.size(); ++i) {
            DocTriagem& d = docs[i];
            if (d.leitura.vazia() == lidos)
                continue;
            const bool pelaLeitura = d.manual || lidos;
            if (destinoFica(d, cartoes, marca)
                && (pelaLeitura || !slotLidoPorOutro(docs, i, lidas, d.destino.chaveDaVaga())))
                continue;
            Destino candidato = destinoDoIrmao(docs, i);
            if (candidato.vazio())
                candidato = destinoSugerido(d, cartoes, proprietarios, tomadas, nomeLidoDoDocumento(d), outra);
            if (!pelaLeitura && slotLidoPorOutro(docs, i, lidas, candidato.chaveDaVaga()))
                candidato =
                    tipoDeMatricula(d.tipo) ? Destino::vaga(matriculaAEspera(cartoes, lidas, tomadas)) : Destino();
            if (!cabeNaVaga(d, cartoes, candidato.chaveDaVaga()))
                candidato = Destino();
            // Namesakes its file's name cannot tell apart: the service
            // identifies it, and what it reads says whose it is.
            if (candidato.vazio() && !lidos && !d.manual && d.situacao == SituacaoDoDoc::Nova
                && nomeDeHomonimos(d, cartoes, QString(), outra))
                d.tipo = TipoDeDocumento::Auto;
            // The user's slot was belied by the reading: the file goes where
            // its reading says and is placed by it from now on; with nowhere
            // to go it stays, its slot showing whose it is, until the user
            // drops the right one there or takes it out.
            if (d.manual && !conhecidaDoDestino(cartoes, candidato))
                continue;
            d.manual = false;
            d.destino = candidato;
            if (candidato.ehVaga())
                tomadas.append(candidato.chaveDaVaga());
        }
        lidas = chavesLidas(docs, cartoes);
        tomadas = chavesTomadas(docs, cartoes);
    }
}

// The files the slot holds now: those it held that no listed document sends
// elsewhere, then the documents sent to it, up to kArquivosPorVaga.
QStringList arquivosDaVaga(const Vaga& vaga, const std::vector<DocTriagem>& docs, const IndiceDeDocumentos& indice)
{
    // A file changed since it was listed reaches no slot: it is read again
    // only once dropped again.
    const auto vaiParaAVaga = [&vaga](const DocTriagem& d) {
        return d.destino == Destino::vaga(vaga.chave) && d.situacao != SituacaoDoDoc::Mudou;
    };
    QStringList novos;
    for (const QString& a : vaga.arquivos) {
        const int i = indice.primeiro(a);
        if (i < 0 || vaiParaAVaga(docs[size_t(i)]))
            novos.append(a);
    }
    for (const DocTriagem& d : docs) {
        if (novos.size() >= kArquivosPorVaga)
            break;
        if (vaiParaAVaga(d) && !novos.contains(d.arquivo))
            novos.append(d.arquivo);
    }
    return novos;
}

// A slot without a reading of its own takes the reading of the first
// document sent to it that was read already (in the document list), when
// that reading may be applied to it; no request is made. Whether one was
// applied.
bool aplicarLeituraPronta(Cartao& cartao, size_t v, const std::vector<DocTriagem>& docs, std::vector<DocLido>& leituras,
                          const Impressao& impressao)
{
    Vaga& vaga = cartao.vagas[v];
    for (const DocTriagem& d : docs) {
        if (d.destino != Destino::vaga(vaga.chave) || d.situacao != SituacaoDoDoc::Lida || d.leitura.vazia())
            continue;
        const QStringList arquivos{d.arquivo};
        const QString h = impressao(arquivos);
        if (podeLer(vaga, h) != LeituraDaVaga::Permitida)
            continue;
        const LeituraDoDocumento& leitura = d.leitura;
        registrarLeitura(vaga, h, leitura.alertas);
        vaga.arquivos = arquivos;
        // The appliers change the card, never its slots: vaga stays valid.
        if (aplicarLeituraNaVaga(cartao, vaga, leitura))
            leituras.push_back(
                docLidoDaLeitura(cartao.chave, vaga.titular, vaga.conjuge, vaga.tipo, leitura, arquivos));
        return true;
    }
    return false;
}

// A read slot whose documents changed: new files not read yet replace its
// files, to be read; otherwise it keeps those of its files still sent to it
// (the new ones when none is).
void trocarArquivosLidos(Vaga& vaga, const QStringList& novos, const std::vector<DocTriagem>& docs,
                         const IndiceDeDocumentos& indice)
{
    if (novos == vaga.arquivos)
        return;
    QStringList naoLidos;
    for (const QString& a : novos) {
        const int i = indice.primeiro(a);
        if (i >= 0 && docs[size_t(i)].situacao == SituacaoDoDoc::Nova)
            naoLidos.append(a);
    }
    if (!naoLidos.isEmpty()) {
        vaga.arquivos = naoLidos;
        return;
    }
    QStringList ficam;
    for (const QString& a : vaga.arquivos)
        if (novos.contains(a))
            ficam.append(a);
    if (ficam.size() == vaga.arquivos.size())
        return;
    // A file of the slot was moved away: the slot keeps what is still placed
    // on it, so the moved document is never read into this holder.
    vaga.arquivos = ficam.isEmpty() ? novos : ficam;
}

// A read identity box left without files because the documents read there
// went elsewhere (the engineer chose another person, or their reading
// proved another): what they gave the box's person leaves with them, and
// so do the readings kept for the record cards, so that a choice corrected
// writes nothing of one person into another's row; the box may read again.
void largarLeituraQueSaiu(Cartao& cartao, Vaga& vaga, const QStringList& antes, const std::vector<DocTriagem>& docs,
                          std::vector<DocLido>& leituras)
{
    if (vaga.doCadastro || vaga.tipo != TipoVaga::Identidade || !vaga.arquivos.isEmpty())
        return;
    bool saiu = false;
    for (const DocTriagem& d : docs)
        if (antes.contains(d.arquivo) && d.situacao == SituacaoDoDoc::Lida && !d.leitura.vazia()
            && d.destino != Destino::vaga(vaga.chave)) {
            retirarIdentidade(cartao, vaga.titular, vaga.conjuge, d.leitura);
            saiu = true;
        }
    if (!saiu)
        return;
    leituras.erase(std::remove_if(leituras.begin(), leituras.end(),
                                  [&](const DocLido& l) {
                                      return l.cartao == cartao.chave && l.titular == vaga.titular
                                             && l.conjuge == vaga.conjuge
                                             && std::any_of(l.arquivos.cbegin(), l.arquivos.cend(),
                                                            [&](const QString& a) { return antes.contains(a); });
                                  }),
                   leituras.end());
    esquecerLeitura(vaga);
}

// A deed read is listed as what its reading says it is
// (formaDaMatriculaLida), whatever box it was read on or name it came with.
// What the owners' table knows is this window's card in the owners window,
// the other window's in the neighbours window.
void formaDasMatriculasLidas(std::vector<DocTriagem>& docs, const std::vector<Cartao>& cartoes, bool proprietarios,
                             const OutraJanela& outra)
{
    const OutraJanela donos = proprietarios ? outraJanelaDosCartoes(cartoes) : outra;
    for (DocTriagem& d : docs)
        if (d.situacao == SituacaoDoDoc::Lida && tipoDeMatricula(d.tipo))
            if (const std::optional<TipoDeDocumento> forma = formaDaMatriculaLida(d.leitura, donos, d.paginas))
                d.tipo = *forma;
}

bool umaPassada(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, bool proprietarios,
                const OutraJanela& outra, std::vector<DocLido>& leituras, const Impressao& impressao)
{
    formaDasMatriculasLidas(docs, cartoes, proprietarios, outra);
    escolherDestinos(docs, cartoes, proprietarios, outra);
    const IndiceDeDocumentos indice(docs);
    // The read boxes first: what their documents gave a person leaves with
    // them before any other box holds a reading against the people.
    for (Cartao& c : cartoes)
        for (Vaga& vaga : c.vagas)
            if (vaga.lida && !vaga.deOutro()) {
                const QStringList antes = vaga.arquivos;
                trocarArquivosLidos(vaga, arquivosDaVaga(vaga, docs, indice), docs, indice);
                largarLeituraQueSaiu(c, vaga, antes, docs, leituras);
            }
    bool aplicou = false;
    for (Cartao& c : cartoes) {
        for (size_t v = 0; v < c.vagas.size(); ++v) {
            if (c.vagas[v].lida && !c.vagas[v].deOutro())
                continue;
            const QStringList novos = arquivosDaVaga(c.vagas[v], docs, indice);
            // A slot's state comes from its own files: once the file read
            // as another's has left it, nothing of that reading stays.
            if (c.vagas[v].lida && c.vagas[v].deOutro()
                && (novos.isEmpty() || impressao(novos) != c.vagas[v].impressao))
                esquecerLeitura(c.vagas[v]);
            c.vagas[v].arquivos = novos;
            if (aplicarLeituraPronta(c, v, docs, leituras, impressao))
                aplicou = true;
        }
    }
    return aplicou;
}

// A new entry for the file: its pages (PDFs only) and the kind its name suggests.
DocTriagem novoDocumento(const QString& caminho, const std::function<int(const QString&)>& paginas)
{
    DocTriagem d;
    d.arquivo = caminho;
    d.paginas =
        QFileInfo(caminho).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ? paginas(caminho) : 0;
    d.tipo = tipoPeloNome(caminho, d.paginas);
    d.listadoComo = identidadeDe(caminho);
    return d;
}

// A fingerprint listed: the file that has it and its entry when this call
// added it (-1 for one listed before, or a file refused for its size).
struct Conhecida
{
    QString impressao;
    QString arquivo;
    int indice = -1;
};

// caminho is a copy of the known file under another name: an entry this call
// added takes the copy instead when the copy's name says more of the
// document; r tells which copy stays out, and why.
void trocarPelaCopia(std::vector<DocTriagem>& docs, Conhecida& conhecida, const QString& caminho,
                     const std::function<int(const QString&)>& paginas, ResumoDaAdicao& r)
{
    const QString nome = QFileInfo(caminho).fileName();
    const QString outro = QFileInfo(conhecida.arquivo).fileName();
    if (conhecida.indice < 0 || !nomeDizMais(caminho, conhecida.arquivo)) {
        r.copias.push_back({nome, outro, false});
        return;
    }
    r.copias.push_back({outro, nome, true});
    docs[size_t(conhecida.indice)] = novoDocumento(caminho, paginas);
    conhecida.arquivo = caminho;
}

} // namespace

void distribuirDocumentos(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, bool proprietarios,
                          const OutraJanela& outra, std::vector<DocLido>& leituras, const Impressao& impressao)
{
    // Before any reading is held against a box: a namesake's document is
    // told by everyone of the drawing, not the box's card alone.
    const std::vector<std::vector<Pessoa>> outras = outrasPessoasDosCartoes(cartoes, outra);
    for (size_t i = 0; i < cartoes.size(); ++i)
        cartoes[i].outrasPessoas = std::make_shared<const std::vector<Pessoa>>(outras[i]);
    for (int passada = 0; passada < 2; ++passada) {
        if (!umaPassada(docs, cartoes, proprietarios, outra, leituras, impressao))
            return;
        // A reading changes the cards: a read deed opens the holders' identity slots.
        for (Cartao& c : cartoes)
            montarVagas(c);
    }
}

// ----------------------------------------------------------------- adding

ResumoDaAdicao adicionarDocumentos(std::vector<DocTriagem>& docs, const QStringList& caminhos,
                                   const Impressao& impressao, const std::function<int(const QString&)>& paginas,
                                   qint64 tamanhoMaximo, const std::function<QString(const QString&)>& semDocumento)
{
    ResumoDaAdicao r;
    std::vector<Conhecida> conhecidas;
    // A file changed since it was listed is never fingerprinted by its path
    // (it may be a pipe or gigabytes now); dropped again, it comes in anew.
    for (const DocTriagem& d : docs)
        if (d.situacao != SituacaoDoDoc::Mudou)
            conhecidas.push_back({impressao({d.arquivo}), d.arquivo, -1});
    for (const QString& caminho : caminhos) {
        if (const int listado = indiceDoDocumento(docs, caminho); listado >= 0) {
            if (docs[size_t(listado)].situacao != SituacaoDoDoc::Mudou) {
                ++r.repetidos;
                continue;
            }
            docs.erase(docs.begin() + listado);
        }
        if (!extensaoAceita(caminho)) {
            r.recusados.append(QFileInfo(caminho).fileName());
            continue;
        }
        if (int(docs.size()) >= kMaximoDeDocumentos) {
            ++r.foraDoLimite;
            continue;
        }
        // Its size and its verdict first: a file they refuse is never read
        // for its fingerprint (a device, a sparse file of gigabytes).
        const QFileInfo info(caminho);
        if (info.size() > tamanhoMaximo) {
            r.grandes.append(info.fileName());
            continue;
        }
        if (const QString recusa = semDocumento(caminho); !recusa.isEmpty()) {
            r.semDocumento.append(recusa);
            continue;
        }
        const QString h = impressao({caminho});
        const auto igual = std::find_if(conhecidas.begin(), conhecidas.end(),
                                        [&h](const Conhecida& c) { return mesmoConteudo(c.impressao, h); });
        if (igual != conhecidas.end()) {
            ++r.repetidos;
            trocarPelaCopia(docs, *igual, caminho, paginas, r);
            continue;
        }
        conhecidas.push_back({h, caminho, int(docs.size())});
        docs.push_back(novoDocumento(caminho, paginas));
        ++r.adicionados;
    }
    return r;
}

SemCopias semCopias(const QStringList& arquivos, const Impressao& impressao)
{
    SemCopias r;
    QStringList impressoes;
    for (const QString& a : arquivos) {
        const QString h = impressao({a});
        const auto mesmo = std::find_if(impressoes.cbegin(), impressoes.cend(),
                                        [&h](const QString& outra) { return mesmoConteudo(outra, h); });
        const int igual = mesmo == impressoes.cend() ? -1 : int(mesmo - impressoes.cbegin());
        if (igual < 0) {
            r.arquivos << a;
            impressoes << h;
            continue;
        }
        const QString& mantido = r.arquivos.at(igual);
        const bool peloNome = nomeDizMais(a, mantido);
        r.copias.push_back(
            {QFileInfo(peloNome ? mantido : a).fileName(), QFileInfo(peloNome ? a : mantido).fileName(), peloNome});
        if (peloNome)
            r.arquivos[igual] = a;
    }
    return r;
}

QStringList textosDasCopias(const std::vector<CopiaDeixada>& copias)
{
    QStringList partes;
    for (const CopiaDeixada& c : copias)
        partes.append((c.peloNome ? QStringLiteral("%1 ficou de fora: é o mesmo arquivo que %2, cujo nome diz o que "
                                                   "ele é.")
                                  : QStringLiteral("%1 ficou de fora: é o mesmo arquivo que %2."))
                          .arg(c.deixada.toHtmlEscaped(), c.mantida.toHtmlEscaped()));
    return partes;
}

int entreguesAOutra(const std::vector<DocTriagem>& docs, int adicionados, bool proprietarios)
{
    const Marca marca = marcaDaOutraJanela(proprietarios);
    const auto desde = docs.end() - std::min<std::ptrdiff_t>(adicionados, std::ptrdiff_t(docs.size()));
    return int(std::count_if(desde, docs.end(), [marca](const DocTriagem& d) { return d.destino == marca; }));
}

QStringList textosDoQueFicouDeFora(const ResumoDaAdicao& r, const CoresDoAssistente& cores)
{
    QStringList partes = textosDasCopias(r.copias);
    if (!r.recusados.isEmpty())
        partes.append(QStringLiteral("<span style='color:%1'>%2 %3: o Zelvar lê %4; de um ZIP, extraia os documentos "
                                     "e solte-os aqui.</span>")
                          .arg(cores.alerta, r.recusados.join(QStringLiteral(", ")).toHtmlEscaped(),
                               r.recusados.size() == 1 ? QStringLiteral("não entra") : QStringLiteral("não entram"),
                               QString::fromUtf8(kFormatosLidos)));
    QStringList grandes;
    for (const QString& nome : r.grandes)
        grandes.append(passaDoLimiteDoPedido(nome));
    if (!grandes.isEmpty())
        partes.append(QStringLiteral("<span style='color:%1'>%2.</span>")
                          .arg(cores.alerta, grandes.join(QStringLiteral("; ")).toHtmlEscaped()));
    if (!r.semDocumento.isEmpty())
        partes.append(textoSemDocumento(r.semDocumento, cores));
    if (r.foraDoLimite > 0)
        partes.append(QStringLiteral("<span style='color:%1'>%2 arquivo(s) ficaram de fora: a lista vai até %3 "
                                     "documentos.</span>")
                          .arg(cores.alerta)
                          .arg(r.foraDoLimite)
                          .arg(kMaximoDeDocumentos));
    if (r.deixadosDaPasta > 0)
        partes.append(QStringLiteral("<span style='color:%1'>%2 documento(s) da pasta ficaram de fora: uma pasta "
                                     "entra com até %3; solte os outros numa segunda vez.</span>")
                          .arg(cores.alerta)
                          .arg(r.deixadosDaPasta)
                          .arg(kArquivosPorPasta));
    return partes;
}

QString textoDaAdicao(const ResumoDaAdicao& r, const CoresDoAssistente& cores, bool proprietarios)
{
    QStringList partes;
    const QString outraAba = proprietarios ? QStringLiteral("Confrontantes") : QStringLiteral("Proprietários");
    const int ficam = r.adicionados - r.entregues;
    if (ficam > 0)
        partes.append((r.nadaALer ? QStringLiteral("%1 documento(s) na lista. Todos já foram lidos: confira o tipo e a "
                                                   "pessoa de cada um.")
                                  : QStringLiteral("%1 documento(s) na lista. Confira o tipo e a pessoa de cada um e "
                                                   "clique em Ler com IA."))
                          .arg(ficam));
    if (r.entregues > 0)
        partes.append(QStringLiteral("%1 documento(s) vão para a aba %2, onde são lidos.%3")
                          .arg(r.entregues)
                          .arg(outraAba, ficam > 0 ? QString() : QStringLiteral(" Nada a ler aqui.")));
    if (r.adicionados == 0 && r.repetidos > int(r.copias.size()))
        partes.append(QStringLiteral("Esses documentos já estão na lista."));
    partes.append(textosDoQueFicouDeFora(r, cores));
    if (partes.isEmpty())
        partes.append(QStringLiteral("Nenhum documento novo: o Zelvar lê %1.").arg(QString::fromUtf8(kFormatosLidos)));
    return partes.join(QLatin1Char(' '));
}

QString textoSemDocumento(const QStringList& recusas, const CoresDoAssistente& cores)
{
    if (recusas.isEmpty())
        return QString();
    return QStringLiteral("<span style='color:%1'>%2.</span>")
        .arg(cores.alerta, recusas.join(QStringLiteral("; ")).toHtmlEscaped());
}

// ------------------------------------------------------------ slot drops

QString recusaDaVaga(const Vaga& vaga, const QStringList& arquivos, const QList<int>& paginas, const QString& impressao,
                     const LeiturasPagas& pagas, const CoresDoAssistente& cores)
{
    const int limite = paginasMaximas(vaga.tipo);
    for (int i = 0; i < arquivos.size() && i < paginas.size(); ++i) {
        if (paginas[i] <= limite)
            continue;
        const QString dica = vaga.tipo == TipoVaga::MatriculaFinal
                                 ? QStringLiteral("Separe só as últimas páginas (o registro atual dos donos).")
                                 : QStringLiteral("Separe as páginas do documento.");
        return QStringLiteral("<span style='color:%1'>%2 tem %3 páginas — aqui vão até %4. %5</span>")
            .arg(cores.alerta, QFileInfo(arquivos[i]).fileName().toHtmlEscaped(), QString::number(paginas[i]),
                 QString::number(limite), dica);
    }
    // A box in which nothing was read waits for its document: the same file
    // dropped again is read again.
    switch (vaga.nadaLido ? LeituraDaVaga::Permitida : podeLer(vaga, impressao)) {
    case LeituraDaVaga::ArquivosJaLidos:
        // Its reading kept: the drop asks whether to read it again.
        if (!leituraPagaDaQueda(vaga, impressao, pagas).vazia())
            break;
        return QStringLiteral("Esse arquivo já foi lido nesta caixa (não gasta de novo).");
    case LeituraDaVaga::TrocaGasta:
        return QStringLiteral("<span style='color:%1'>Esta caixa já teve a sua troca. Fale com a Tarquim se precisar "
                              "de outra.</span>")
            .arg(cores.alerta);
    case LeituraDaVaga::Permitida:
        break;
    }
    return QString();
}

LeituraDoDocumento leituraPagaDaQueda(const Vaga& vaga, const QString& impressao, const LeiturasPagas& pagas)
{
    if (vaga.nadaLido || podeLer(vaga, impressao) != LeituraDaVaga::ArquivosJaLidos)
        return {};
    return pagas.value(impressao);
}

void tirarDocumento(std::vector<DocTriagem>& docs, std::vector<Cartao>& cartoes, std::vector<DocLido>& leituras,
                    const QString& caminho)
{
    docs.erase(
        std::remove_if(docs.begin(), docs.end(), [&](const DocTriagem& d) { return mesmoArquivo(d.arquivo, caminho); }),
        docs.end());
    const auto comOArquivo = [&](const QStringList& arquivos) {
        return std::any_of(arquivos.cbegin(), arquivos.cend(),
                           [&](const QString& a) { return mesmoArquivo(a, caminho); });
    };
    for (Cartao& c : cartoes) {
        for (Vaga& v : c.vagas) {
            if (!comOArquivo(v.arquivos))
                continue;
            v.arquivos.erase(std::remove_if(v.arquivos.begin(), v.arquivos.end(),
                                            [&](const QString& a) { return mesmoArquivo(a, caminho); }),
                             v.arquivos.end());
            if (v.lida && !v.doCadastro)
                esquecerLeitura(v);
        }
    }
    leituras.erase(
        std::remove_if(leituras.begin(), leituras.end(), [&](const DocLido& l) { return comOArquivo(l.arquivos); }),
        leituras.end());
}

void colocarNaVaga(std::vector<DocTriagem>& docs, const Vaga& vaga, const QStringList& arquivos,
                   const std::function<int(const QString&)>& paginas)
{
    QList<int> colocados;
    for (const QString& a : arquivos) {
        int i = indiceDoDocumento(docs, a);
        if (i < 0) {
            DocTriagem novo;
            novo.arquivo = a;
            novo.paginas =
                QFileInfo(a).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ? paginas(a) : 0;
            novo.listadoComo = identidadeDe(a);
            docs.push_back(std::move(novo));
            i = int(docs.size()) - 1;
        }
        DocTriagem& d = docs[size_t(i)];
        d.tipo = tipoDaVaga(vaga);
        d.destino = Destino::vaga(vaga.chave);
        d.manual = true;
        d.situacao = SituacaoDoDoc::Nova;
        d.leitura = LeituraDoDocumento();
        colocados.append(i);
    }
    // The drop replaced the slot's files: a document that pointed here and
    // was not dropped again stays listed without slot, as if "— sem caixa —"
    // had been chosen, and is not placed back by itself; one whose reading
    // was another's (the slot red) goes where that reading says; one in
    // which nothing was read has nowhere to go.
    const bool lidaComoDeOutro = vaga.deOutro() && !vaga.nadaLido;
    for (size_t i = 0; i < docs.size(); ++i) {
        if (docs[i].destino != Destino::vaga(vaga.chave) || colocados.contains(int(i)))
            continue;
        docs[i].destino = Destino();
        docs[i].manual = !(lidaComoDeOutro && docs[i].situacao == SituacaoDoDoc::Lida);
    }
}

} // namespace Zelvar
