// Rules of the document-bank window: record_windows/BancoDocumentosJanela.cpp.
// They live here, apart from the widgets, so that they are tested without a
// screen.

#include "storage/BancoTela.h"

#include "recebidos/porta/ArquivoNaPorta.h"

#include "records/Documentos.h"
#include "records/Textos.h"
#include "records/ValoresDigitados.h"

#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <functional>
#include <utility>

namespace Zelvar {

namespace {

QString ouPadrao(const QString& texto, const QString& padrao)
{
    return texto.isEmpty() ? padrao : texto;
}

// The CNS is shown as it was written, not reduced to digits; gruposDaEntrada reduces it for the
// key only, so entries with different spellings still share a group.
QString rotuloDoCartorio(const EntradaBanco& e)
{
    if (e.cns.isEmpty())
        return ouPadrao(e.cartorio, QStringLiteral("(sem cartório)"));
    if (e.cartorio.isEmpty())
        return QStringLiteral("CNS ") % e.cns;
    return QStringLiteral("CNS ") % e.cns % QStringLiteral(" \u2014 ") % e.cartorio;
}

} // namespace

// The levels run from state to district, office and document. Each key begins with its parent's
// key, so districts of the same name in two states stay apart. With "SP", "Itu" and CNS
// "02.547-8", the office's key is "SP|Itu|CNS 025478", while its label keeps the CNS as written.
std::array<GrupoDoBanco, 4> gruposDaEntrada(const EntradaBanco& e)
{
    // Built in one allocation each: the bank window groups thousands of
    // versions when it opens and again whenever the index file changed.
    const QChar separador = QLatin1Char('|');
    const QString uf = ouPadrao(e.uf, QStringLiteral("(sem UF)"));
    const QString comarca = ouPadrao(e.comarca, QStringLiteral("(sem comarca)"));
    const QString cartorio = rotuloDoCartorio(e);
    const QString chaveDaComarca = uf % separador % comarca;
    // An office is its CNS, however written ("025478", "02.547-8").
    const QString cns = soDigitos(e.cns);
    // Without CNS digits the label itself becomes the key, so such offices are told apart by name
    // within their district.
    const QString chaveDoCartorio =
        chaveDaComarca % separador % (cns.isEmpty() ? cartorio : QStringLiteral("CNS ") % cns);
    return {{{uf, uf},
             {comarca, chaveDaComarca},
             {cartorio, chaveDoCartorio},
             {nomeTipoDoc(e.tipo) % QLatin1Char(' ') % e.numero,
              chaveDoCartorio % separador % chaveTipoDoc(e.tipo) % soDigitos(e.numero)}}};
}

// Two passes, because the entry that knows an office's place may come after the one that lacks it.
// The result has exactly one element per entry, in the same order, which acompanhar relies on to
// pair them by position. The map points into entradas, which does not change meanwhile.
std::vector<std::array<GrupoDoBanco, 4>> gruposDoBanco(const std::vector<EntradaBanco>& entradas)
{
    QHash<QString, const EntradaBanco*> lugares; // CNS digits: the first entry with UF and comarca
    for (const EntradaBanco& e : entradas) {
        const QString cns = soDigitos(e.cns);
        if (!cns.isEmpty() && !e.uf.isEmpty() && !e.comarca.isEmpty() && !lugares.contains(cns))
            lugares.insert(cns, &e);
    }
    std::vector<std::array<GrupoDoBanco, 4>> grupos;
    grupos.reserve(entradas.size());
    for (const EntradaBanco& e : entradas) {
        // Only an entry lacking state or district is looked up. One without CNS digits asks for
        // the empty key, which the first pass never inserts, and so gets null.
        const EntradaBanco* lugar =
            e.uf.isEmpty() || e.comarca.isEmpty() ? lugares.value(soDigitos(e.cns), nullptr) : nullptr;
        // A state the entry does have must agree with the office's: one marked "MG" is not moved
        // to an office known in "SP", even when its district is missing.
        if (!lugar || (!e.uf.isEmpty() && e.uf != lugar->uf)) {
            grupos.push_back(gruposDaEntrada(e));
            continue;
        }
        // The office's own CNS and name too, so that whichever entry comes
        // first, its group reads as the office does.
        EntradaBanco noLugar = e;
        // Nothing is lost here: the entry's state is either empty or equal to this one. A district
        // of its own is kept, even when it differs from the office's.
        noLugar.uf = lugar->uf;
        noLugar.comarca = ouPadrao(e.comarca, lugar->comarca);
        noLugar.cns = lugar->cns;
        noLugar.cartorio = ouPadrao(e.cartorio, lugar->cartorio);
        grupos.push_back(gruposDaEntrada(noLugar));
    }
    return grupos;
}

QStringList colunasDaVersao(const EntradaBanco& e)
{
    return {QStringLiteral("versão"), dataDiaMesAno(e.data), e.descricao};
}

// The typed text must go through the same normalization as textoDoFiltro, because passaNoFiltro
// compares the two with a plain contains.
QString filtroDoBanco(const QString& digitado)
{
    return normalizarTexto(digitado);
}

QString textoDoFiltro(const EntradaBanco& e)
{
    return QStringList{
        normalizarTexto(e.numero),  normalizarTexto(e.descricao),
        normalizarTexto(e.comarca), normalizarTexto(e.cartorio),
        normalizarTexto(e.cns),     normalizarTexto(e.campos.value(QLatin1String("proprietarios")).toString())}
        .join(QLatin1Char(' '));
}

bool passaNoFiltro(const EntradaBanco& e, const QString& filtro)
{
    return filtro.isEmpty() || textoDoFiltro(e).contains(filtro);
}

// Returns true when the items were read again. A tree mounted before then holds positions in the
// old itens and must be mounted anew.
bool BancoDaTela::acompanhar()
{
    // The identity before the read: a write that comes between is seen at
    // the next call.
    const IdentidadeDeArquivo agora = identidadeDe(arquivoDoBanco());
    // jaLido makes the first call read whatever the initial value of lido compares equal to.
    if (jaLido && agora == lido)
        return false;
    std::vector<EntradaBanco> entradas = banco();
    itens.clear();
    itens.reserve(entradas.size());
    textos.clear();
    // The texts lie end to end in one string, item k's from iniciosDosTextos[k] up to
    // iniciosDosTextos[k + 1], hence one start more than items. Texts of 12 and 8 characters give
    // 0, 12, 20.
    iniciosDosTextos.assign(1, 0);
    iniciosDosTextos.reserve(entradas.size() + 1);
    // Needs the entries whole, so it comes before the loop that moves them out one by one.
    std::vector<std::array<GrupoDoBanco, 4>> grupos = gruposDoBanco(entradas);
    for (size_t k = 0; k < entradas.size(); ++k) {
        EntradaBanco& e = entradas[k];
        textos += textoDoFiltro(e);
        iniciosDosTextos.push_back(textos.size());
        Item item;
        item.grupos = std::move(grupos[k]);
        item.colunas = colunasDaVersao(e);
        // Moved last: the filter text and the columns above are still read from e.
        item.entrada = std::move(e);
        itens.push_back(std::move(item));
    }
    numerarGrupos();
    lido = agora;
    jaLido = true;
    // The marks in passamNoFiltro belong to the old items; without this, filtering by the same
    // text again would return them unchanged.
    filtrado = false;
    return true;
}

// After "sil", typing "silva" tests only the items that passed, and going back to "si" tests only
// those that failed. The returned reference is to the member, so the next call changes what it
// shows.
const std::vector<char>& BancoDaTela::filtrar(const QString& filtro)
{
    // A filter that contains the last one passes only what that one passed;
    // one contained in it passes at least that.
    const bool estreita = filtrado && filtro.contains(ultimoFiltro);
    // Any text contains the empty one, so clearing the filter counts as widening.
    const bool alarga = filtrado && ultimoFiltro.contains(filtro);
    if (estreita && alarga)
        return passamNoFiltro;
    passamNoFiltro.resize(itens.size());
    // A skipped item keeps its earlier mark, which is already the answer: zero when narrowing,
    // nonzero when widening.
    for (size_t k = 0; k < itens.size(); ++k)
        if (!(estreita && !passamNoFiltro[k]) && !(alarga && passamNoFiltro[k]))
            passamNoFiltro[k] = passa(k, filtro);
    ultimoFiltro = filtro;
    filtrado = true;
    return passamNoFiltro;
}

// Gives each distinct group a small number, so that montar works with plain arrays instead of
// keys. One counter serves the four levels: a first entry gets 0, 1, 2, 3, and a second document
// of the same office gets 0, 1, 2, 4.
void BancoDaTela::numerarGrupos()
{
    // In bank order most entries fall in the groups of the one before: those
    // are taken again without hashing their long keys.
    std::array<QHash<QString, int>, 4> porChave;
    numerosDosGrupos.resize(itens.size());
    int grupos = 0;
    for (size_t k = 0; k < itens.size(); ++k) {
        for (size_t nivel = 0; nivel < 4; ++nivel) {
            const QString& chave = itens[k].grupos[nivel].chave;
            if (k > 0 && chave == itens[k - 1].grupos[nivel].chave) {
                numerosDosGrupos[k][nivel] = numerosDosGrupos[k - 1][nivel];
                continue;
            }
            const auto achado = porChave[nivel].constFind(chave);
            // The counter advances only on the branch that inserts a new key.
            numerosDosGrupos[k][nivel] =
                achado != porChave[nivel].cend() ? *achado : *porChave[nivel].insert(chave, grupos++);
        }
    }
    // Zero means in no tree yet: montar raises arvores before it compares, so the first tree is
    // number 1.
    noDoGrupo.assign(size_t(grupos), 0);
    arvoreDoGrupo.assign(size_t(grupos), 0);
    arvores = 0;
}

// Builds the tree of the items that pass, fully expanded, reusing the vectors arvore already has.
// Node 0 is the root and is not among the rows; levels 0 to 3 are groups and level 4 the versions.
void BancoDaTela::montar(const QString& filtro, ArvoreDoBanco* arvore)
{
    const std::vector<char>& passam = filtrar(filtro);
    // A new tree number outdates the node of every group at once, without clearing noDoGrupo.
    ++arvores;
    std::vector<ArvoreDoBanco::No>& nos = arvore->nos;
    // Counted first, children laid out after: one run over the entries and
    // no list per node.
    std::vector<int>& quantos = arvore->inicios;
    nos.assign(1, ArvoreDoBanco::No{});
    quantos.assign(1, 0);
    const auto novo = [&](int pai, int nivel, size_t k) {
        // The parent's count so far is the new node's place among its siblings. Both vectors grow
        // together, so a node's number indexes either.
        nos.push_back({pai, quantos[size_t(pai)]++, nivel, k});
        quantos.push_back(0);
        return int(nos.size()) - 1;
    };
    for (size_t k = 0; k < passam.size(); ++k) {
        if (!passam[k])
            continue;
        int pai = 0;
        for (size_t nivel = 0; nivel < 4; ++nivel) {
            const auto grupo = size_t(numerosDosGrupos[k][nivel]);
            // The first passing item of a group creates its node; later ones find it, even when
            // other groups came between them.
            if (arvoreDoGrupo[grupo] != arvores) {
                arvoreDoGrupo[grupo] = arvores;
                noDoGrupo[grupo] = novo(pai, int(nivel), k);
            }
            pai = noDoGrupo[grupo];
        }
        novo(pai, 4, k);
    }
    // The counts become where each node's children begin.
    int inicio = 0;
    // Each count is swapped for the sum of those before it: 2, 1, 0, 0 becomes 0, 2, 3, 3. The
    // total pushed next closes the last range, so each node's children end where the next node's
    // begin.
    for (int& n : quantos)
        inicio += std::exchange(n, inicio);
    quantos.push_back(inicio);
    arvore->filhos.resize(size_t(inicio));
    for (size_t n = 1; n < nos.size(); ++n)
        arvore->filhos[size_t(quantos[size_t(nos[n].pai)] + nos[n].linha)] = int(n);
    arvore->recolhidos.assign(nos.size(), 0);
    arvore->linhas = linhasAbaixo(*arvore, 0);
}

// Lists the visible rows under n in display order, without n itself: a collapsed child appears,
// but nothing below it.
std::vector<int> linhasAbaixo(const ArvoreDoBanco& arvore, int n)
{
    std::vector<int> linhas;
    const std::function<void(int)> descer = [&](int pai) {
        for (int i = 0; i < arvore.quantosFilhos(pai); ++i) {
            const int filho = arvore.filho(pai, i);
            linhas.push_back(filho);
            if (!arvore.recolhidos[size_t(filho)])
                descer(filho);
        }
    };
    descer(n);
    return linhas;
}

// linha is a position in arvore->linhas, not a node number, and must be within it. Returns how
// many rows were inserted or removed right after it; zero for a version or a group already in that
// state.
int recolher(ArvoreDoBanco* arvore, int linha, bool recolhido)
{
    const auto n = size_t(arvore->linhas[size_t(linha)]);
    if (arvore->nos[n].nivel == 4 || bool(arvore->recolhidos[n]) == recolhido)
        return 0;
    const auto abaixo = arvore->linhas.begin() + linha + 1;
    arvore->recolhidos[n] = recolhido;
    if (!recolhido) {
        // Groups inside keep their own marks, so one collapsed earlier comes back collapsed.
        const std::vector<int> linhas = linhasAbaixo(*arvore, int(n));
        arvore->linhas.insert(abaixo, linhas.begin(), linhas.end());
        return int(linhas.size());
    }
    // What it held follows it, deeper than it.
    const int nivel = arvore->nos[n].nivel;
    // The rows to hide end at the first one as shallow as this group. Below a row of level 1,
    // levels 2, 3, 4, 2, 1 lose the first four.
    const auto fim = std::find_if(abaixo, arvore->linhas.end(),
                                  [&](int outro) { return arvore->nos[size_t(outro)].nivel <= nivel; });
    const int quantas = int(fim - abaixo);
    arvore->linhas.erase(abaixo, fim);
    return quantas;
}

// The last day of validity still counts: with 30 days, a certificate of 1 March is good on 31
// March and expired on 1 April. Undated certificates and the other kinds never expire here.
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
    se(QStringLiteral("Data"), dataDiaMesAno(e.data));
    // A stored value that is not text reads as empty through toString and so gets no row.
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

namespace {

// What "Escolher..." offers: the only files the bank takes.
const QStringList kSufixosDoBanco = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png")};

// Why the file given cannot be stored: a folder, a file that is not there,
// one the chooser would not have offered. Empty for none or a good one.
QString recusaDoArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty())
        return {};
    // Asked before the door's look so that a folder gets its own message.
    if (info.isDir())
        return QStringLiteral("Arquivo: \"%1\" é uma pasta; escolha o arquivo do documento.").arg(arquivo);
    // A pipe or a device is said to be what it is, by the door's look.
    const FalhaNaPorta falha = olharNaPorta(arquivo, -1);
    if (falha == FalhaNaPorta::Sumiu)
        return QStringLiteral("Arquivo: \"%1\" não existe neste computador.").arg(arquivo);
    if (falha != FalhaNaPorta::Nenhuma)
        return QStringLiteral("Arquivo: \"%1\" não pode ser guardado: %2.").arg(arquivo, motivoNaPorta(falha));
    // Only the last suffix of the name counts, in any case: "A.PDF" passes.
    if (!kSufixosDoBanco.contains(info.suffix().toLower()))
        return QStringLiteral("Arquivo: o banco guarda só PDF ou imagem (%1); \"%2\" não é.")
            .arg(QStringLiteral(".") + kSufixosDoBanco.join(QStringLiteral(", .")), info.fileName());
    return {};
}

} // namespace

// Made from the same list recusaDoArquivo checks, so the chooser and the refusal cannot disagree:
// "PDF ou imagem (*.pdf *.jpg *.jpeg *.png)".
QString filtroDoArquivoDoBanco()
{
    return QStringLiteral("PDF ou imagem (*.") + kSufixosDoBanco.join(QStringLiteral(" *.")) + QLatin1Char(')');
}

// Gives either a refusal naming the field, with a blank entry, or the entry with an empty refusal.
// The file's path is only checked, not stored in the entry, so the caller still has to hand it to
// the bank.
EntradaDigitada entradaDoFormulario(const FormularioDoBanco& f, const QDate& hoje)
{
    const QString numero = f.numero.trimmed();
    const QString arquivo = f.arquivo.trimmed();
    // The whole list is built before primeiraRecusa receives it, so every check runs, including
    // the look at the file, even when the number is already refused.
    const Recusa recusa = primeiraRecusa({
        {QStringLiteral("numero"), -1,
         numero.isEmpty() ? QStringLiteral("Informe o número.") : recusaDoNumero(QStringLiteral("Número"), numero)},
        {QStringLiteral("uf"), -1, recusaDaUf(QStringLiteral("UF"), f.uf)},
        {QStringLiteral("cns"), -1, recusaDoCns(QStringLiteral("CNS"), f.cns)},
        {QStringLiteral("data"), -1, recusaDaDataDoDocumento(f.tipo, QStringLiteral("Data da certidão"), f.data, hoje)},
        {QStringLiteral("arquivo"), -1, recusaDoArquivo(arquivo)},
    });
    if (!recusa.vazia())
        return {EntradaBanco(), recusa};
    EntradaBanco e;
    e.tipo = f.tipo;
    e.numero = numero;
    e.uf = siglaDaUf(f.uf);
    e.comarca = f.comarca.trimmed();
    e.cartorio = f.cartorio.trimmed();
    e.cns = f.cns.trimmed();
    e.data = dataDigitada(f.data); // none when not given
    e.descricao = f.descricao.trimmed();
    const QString proprietarios = f.proprietarios.trimmed();
    if (!proprietarios.isEmpty())
        e.campos.insert(QStringLiteral("proprietarios"), proprietarios);
    return {e, {}};
}

// Expects the versions that existed before the addition, newest first as versoes returns them,
// since front() is announced as the most recent.
QString textoDoAdicionado(const std::vector<EntradaBanco>& anteriores)
{
    if (anteriores.empty())
        return QStringLiteral("Adicionado.");
    return QStringLiteral("Adicionado como nova versão (já havia %1, a mais recente de %2).")
        .arg(anteriores.size())
        .arg(dataDiaMesAno(anteriores.front().data));
}

} // namespace Zelvar
