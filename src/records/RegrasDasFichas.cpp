/*
 * Decides how record cards are listed, named, counted, changed and found again, through functions
 * that keep no state between calls. The refusal functions only answer with a sentence, so
 * guardarNaFicha, confirmarDado and digitarDado store what they are given and a caller has to ask
 * for the refusal first; acrescentarNaFicha asks by itself. mesmosTitularesEMatricula is the
 * single test for two cards being one neighbour's, and the shared changes, the colour count and
 * the list names all build on it. Card pointers handed out lead into the caller's own vectors.
 */
#include "records/RegrasDasFichas.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <optional>

#include "recebidos/FormatosLidos.h"
#include "recebidos/Impressao.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "records/MesmaPessoa.h"
#include "records/Vagas.h"
#include "records/ValoresDigitados.h"

namespace Zelvar {

namespace {

// One body serves both overloads: F is Ficha or const Ficha, and FD is deduced with the matching
// constness. The pointers lead into fichas itself, so adding or removing cards in its lists may
// leave them dangling.
template <typename F, typename FD> std::vector<F*> sequencia(FD& fichas, Papel janela)
{
    std::vector<F*> lista;
    if (janela == Papel::Detentor) {
        lista.push_back(&fichas.imovel);
        for (auto& f : fichas.proprietarios)
            lista.push_back(&f);
    } else if (janela == Papel::Confrontante) {
        for (auto& f : fichas.confrontantes)
            lista.push_back(&f);
    }
    return lista;
}

const QStringList kCamposDoConjuge = {"nome", "cpf", "rg", "nascimento", "filiacao"};

// These words go into the slot key and the reading request, not onto the screen. Changing one
// changes the keys vagaDaFicha builds.
QString palavraDoPapel(Papel papel)
{
    switch (papel) {
    case Papel::Imovel:
        return QStringLiteral("imovel");
    case Papel::Detentor:
        return QStringLiteral("proprietario");
    default:
        return QStringLiteral("confrontante");
    }
}

// The reading kind the service knows: a neighbour's deed is read from its
// final excerpt, where the current holders are.
QString tipoDaLeituraDaFicha(Papel papel, TipoDoc tipo)
{
    if (tipo == TipoDoc::Matricula)
        return papel == Papel::Confrontante ? QStringLiteral("matricula_final") : QStringLiteral("matricula");
    return QStringLiteral("identidade");
}

// Null for the property role, which has a single card and no list; acharFicha answers for that
// card before it asks here.
std::vector<Ficha>* listaDoPapel(FichasDoDesenho& fichas, Papel papel)
{
    if (papel == Papel::Detentor)
        return &fichas.proprietarios;
    if (papel == Papel::Confrontante)
        return &fichas.confrontantes;
    return nullptr;
}

} // namespace

std::vector<Ficha*> sequenciaDeFichas(FichasDoDesenho& fichas, Papel janela)
{
    return sequencia<Ficha>(fichas, janela);
}

std::vector<const Ficha*> sequenciaDeFichas(const FichasDoDesenho& fichas, Papel janela)
{
    return sequencia<const Ficha>(fichas, janela);
}

QString nomeNaLista(const Ficha& ficha)
{
    QString nome = ficha.titulo.isEmpty() ? QStringLiteral("(sem nome)") : ficha.titulo;
    // Tested first so that it wins over a missing row: an owner card with foraDaTabela set and
    // indiceGeo -1 gets this suffix and not " · novo".
    if (ficha.foraDaTabela && ficha.papel != Papel::Imovel)
        nome += QStringLiteral(" · fora da tabela do Quarvel");
    else if (ficha.indiceGeo < 0 && ficha.papel == Papel::Detentor)
        nome += QStringLiteral(" · novo");
    else if (ficha.indiceGeo < 0 && ficha.papel == Papel::Confrontante)
        nome += QStringLiteral(" · sem trecho");
    return nome;
}

ContagemDeCores contarCores(const QList<Cor>& cores)
{
    ContagemDeCores c;
    for (Cor cor : cores) {
        if (cor == Cor::Verde)
            ++c.verdes;
        else if (cor == Cor::Amarelo)
            ++c.amarelas;
        else
            ++c.vermelhas;
    }
    return c;
}

QString rotuloNaTabela(const AvaliacaoDado& dado)
{
    return dado.conta ? dado.rotulo : dado.rotulo + QStringLiteral(" (opcional)");
}

QStringList linhaDoDocumento(const Documento& documento)
{
    // recusaDaGravacao drops the empty cells and the "—" from this row to build its sentence, so
    // the dash has to stay the same text in both places.
    return {
        nomeTipoDoc(documento.tipo) + (documento.conjuge ? QStringLiteral(" (cônjuge)") : QString()),
        documento.data.isValid() ? documento.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
        documento.origem == QLatin1String("leitura") ? QStringLiteral("lido com IA") : QStringLiteral("digitado"),
        documento.arquivo.isEmpty()        ? QStringLiteral("—")
        : documento.nomeOriginal.isEmpty() ? QFileInfo(documento.arquivo).fileName()
                                           : documento.nomeOriginal,
    };
}

QString mudancaDoDocumento(const Documento& documento)
{
    if (documento.arquivo.isEmpty() || !documento.arquivoComo.existe)
        return QString();
    return mudancaDoArquivo(documento.arquivoComo, identidadeDe(documento.arquivo));
}

IdentidadeDeArquivo identidadeDoArquivoLido(const Documento& documento, const Documento& aberto)
{
    if (documento.arquivo.isEmpty())
        return {};
    // The identity kept at opening goes before a fresh look at the path. If the file was replaced
    // in the meantime, a fresh identity would match the new file and mudancaDoDocumento would no
    // longer report the change.
    if (documento.arquivo == aberto.arquivo && aberto.arquivoComo.existe)
        return aberto.arquivoComo;
    const IdentidadeDeArquivo agora = identidadeDe(documento.arquivo);
    // A document without a fingerprint ends as unknown, since nothing then ties it to the bytes
    // now at the path.
    if (!documento.impressao.isEmpty() && conteudoConhecido(agora).impressao == documento.impressao)
        return agora;
    return {};
}

QList<TipoDoc> tiposDoPapel(Papel papel)
{
    using T = TipoDoc;
    if (papel == Papel::Imovel)
        return {T::Matricula, T::Ccir, T::Itr, T::Car, T::Devolucao, T::Outro};
    return {T::Rg, T::Cpf, T::Cnh, T::Matricula, T::Casamento, T::Comprovante, T::Car, T::Itr, T::Ccir, T::Outro};
}

QStringList camposDoDialogo(TipoDoc tipo, bool conjuge, Papel papel)
{
    if (conjuge)
        return kCamposDoConjuge;
    if (tipo == TipoDoc::Outro)
        return {QStringLiteral("descricao")};
    return camposDoTipo(tipo, papel);
}

Documento documentoNovo(Papel papel, const QString& id)
{
    Documento d;
    d.id = id;
    // first() relies on tiposDoPapel giving at least one kind for every role. It yields Matricula
    // on the property card and Rg on the others, so reordering those lists changes the default
    // kind.
    d.tipo = tiposDoPapel(papel).first();
    return d;
}

bool lidoComIa(TipoDoc tipo)
{
    // A range test on the order of the enum: it holds only while the kinds that are read fill
    // TipoDoc from 0 up to Matricula. A kind inserted before Matricula would count as read by the
    // service.
    return int(tipo) >= 0 && int(tipo) <= int(TipoDoc::Matricula);
}

QString dicaDaLeitura(TipoDoc tipo)
{
    return lidoComIa(tipo) ? QStringLiteral("Lê com IA (vaga do imóvel)")
                           : QStringLiteral("Este documento é digitado: só RG, CPF, CNH e matrícula são lidos com IA");
}

void coletarCampos(Documento& documento, const QList<QPair<QString, QString>>& linhas)
{
    for (const auto& [chave, digitado] : linhas) {
        const QString valor = digitado.trimmed();
        if (valor.isEmpty()) {
            documento.campos.remove(chave);
            continue;
        }
        // Has to run before the insert below overwrites the old value. valor is not empty here, so
        // a key that had no value differs as well and loses its mark.
        if (documento.campos.value(chave) != valor)
            documento.duvidosos.remove(chave);
        documento.campos.insert(chave, valor);
    }
}

QString vagaDaFicha(Papel papel, const QString& titulo, TipoDoc tipo, bool conjuge)
{
    // The key carries the reading kind and not the document kind, so an RG and a CPF under one
    // title share the slot ending in ":identidade", while the spouse's documents get their own
    // through ":conj". All four values go in with one arg() call, so a "%3" inside a title is not
    // taken for a placeholder.
    return QStringLiteral("ficha:%1:%2:%3%4")
        .arg(palavraDoPapel(papel), normalizarTexto(titulo).left(40), tipoDaLeituraDaFicha(papel, tipo),
             conjuge ? QStringLiteral(":conj") : QString());
}

QJsonObject dadosDaLeituraDaFicha(Papel papel, const QString& titulo, TipoDoc tipo, bool conjuge,
                                  const QStringList& campos)
{
    // "tipo" and "tipoDocumento" differ on purpose: an RG goes out with "identidade" as its
    // reading kind, and only chaveTipoDoc says which identity document it is.
    return {
        {"tipo", tipoDaLeituraDaFicha(papel, tipo)},
        {"tipoDocumento", chaveTipoDoc(tipo)},
        {"vaga", vagaDaFicha(papel, titulo, tipo, conjuge)},
        {"papel", palavraDoPapel(papel)},
        {"pessoa", titulo},
        {"conjuge", conjuge},
        {"campos", QJsonArray::fromStringList(campos)},
    };
}

bool vaiParaOBanco(TipoDoc tipo)
{
    return tipo == TipoDoc::Matricula || tipo == TipoDoc::Car || tipo == TipoDoc::Itr || tipo == TipoDoc::Ccir;
}

// The kinds with a case here are the same four that vaiParaOBanco accepts. A kind added there
// needs its case here too, or it would enter the bank without a field for its number.
QString campoDoNumeroNoBanco(TipoDoc tipo, Papel papel)
{
    switch (tipo) {
    case TipoDoc::Matricula:
        return papel == Papel::Confrontante ? QStringLiteral("imovelNumero") : QStringLiteral("matricula");
    case TipoDoc::Ccir:
        return QStringLiteral("codigoIncra");
    case TipoDoc::Itr:
        return QStringLiteral("nirf");
    case TipoDoc::Car:
        return QStringLiteral("car");
    default:
        return {};
    }
}

int indiceDoDocumento(const Ficha& ficha, const Documento& documento)
{
    const QJsonObject procurado = documento.paraJson();
    for (size_t i = 0; i < ficha.documentos.size(); ++i) {
        const Documento& d = ficha.documentos[i];
        // With an id only ids are compared, so a document whose values were edited still finds its
        // earlier version. Without one the whole JSON has to match, so any edit makes it a
        // different document and the search ends in -1.
        if (documento.id.isEmpty() ? d.paraJson() == procurado : d.id == documento.id)
            return int(i);
    }
    return -1;
}

namespace {

// Two regular files of one size may hold the same bytes; any other pair
// cannot. Told by the file system alone, so that another document's file
// that became a pipe or grew to gigabytes since it was kept is never read
// here, on the host's thread, to learn that it differs.
bool podeTerOsMesmosBytes(const IdentidadeDeArquivo& a, const IdentidadeDeArquivo& b)
{
    return a.existe && b.existe && a.regular && b.regular && a.tamanho == b.tamanho;
}

} // namespace

QString recusaDaGravacao(const std::vector<Documento>& outros, const Documento& documento, bool lidoSemNada)
{
    if (lidoSemNada && documento.campos.isEmpty())
        return QStringLiteral("Nada foi lido neste arquivo: digite os dados do documento ou escolha outro arquivo.");
    // The fingerprint kept with the document, else read once, and only when
    // another document may share the file.
    std::optional<QString> impressao;
    if (!documento.impressao.isEmpty())
        impressao = documento.impressao;
    for (const Documento& d : outros) {
        // An equal, non-empty id marks the earlier version of this same document, passed over so
        // that saving an edit is not refused as a duplicate of itself. Two documents without ids
        // are still compared with each other.
        if (d.tipo != documento.tipo || d.conjuge != documento.conjuge || (!d.id.isEmpty() && d.id == documento.id))
            continue;
        // The demand for at least one value matters: two blank documents have equal empty fields
        // and equal invalid dates, and would otherwise count as one.
        bool mesmo = !documento.campos.isEmpty() && d.campos == documento.campos && d.data == documento.data;
        // The tests go from cheap to costly: same path, then both kept fingerprints, then type and
        // size from the file system, and only then the bytes. Contents are read only when the
        // paths differ, a fingerprint is missing and the sizes agree.
        if (!mesmo && !documento.arquivo.isEmpty() && !d.arquivo.isEmpty()) {
            mesmo = d.arquivo == documento.arquivo;
            if (!mesmo && !documento.impressao.isEmpty() && !d.impressao.isEmpty())
                mesmo = d.impressao == documento.impressao; // both known: no file is looked at
            else if (!mesmo && podeTerOsMesmosBytes(identidadeDe(documento.arquivo), identidadeDe(d.arquivo))) {
                // The optional tells "not read yet" from "read, but empty", so this document's
                // file is read at most once however many others it is compared with.
                if (!impressao)
                    impressao = impressaoDoConteudo(documento.arquivo);
                const QString doOutro = d.impressao.isEmpty() ? impressaoDoConteudo(d.arquivo) : d.impressao;
                // An empty fingerprint matches nothing, not even another empty one.
                mesmo = !impressao->isEmpty() && doOutro == *impressao;
            }
        }
        if (!mesmo)
            continue;
        // Named by what it has: a table's empty cell (no date, "—" for no
        // file) says nothing in a sentence.
        QStringList partes = linhaDoDocumento(d);
        partes.removeAll(QString());
        partes.removeAll(QStringLiteral("—"));
        return QStringLiteral("A ficha já tem este documento (%1): abra-o para mudá-lo em vez de gravá-lo de novo.")
            .arg(partes.join(QStringLiteral(" · ")));
    }
    return QString();
}

bool acrescentarNaFicha(Ficha& ficha, const Documento& documento)
{
    // With false for lidoSemNada only the duplicate test is left, so a document without values is
    // not refused for being empty on this path.
    if (!recusaDaGravacao(ficha.documentos, documento, false).isEmpty())
        return false;
    ficha.documentos.push_back(documento);
    return true;
}

void guardarNaFicha(Ficha& ficha, const Documento& documento)
{
    const int i = indiceDoDocumento(ficha, documento);
    if (i >= 0)
        ficha.documentos[size_t(i)] = documento;
    else
        ficha.documentos.push_back(documento);
    const QString nome = documento.campos.value(QStringLiteral("nome"));
    // "Trecho 3" counts as unnamed and gives way to the name read; a title the card already had in
    // any other form stays. Only titulo changes below: the name is not put among the confirmed
    // values.
    const bool semNome = ficha.titulo.isEmpty() || ficha.titulo.startsWith(QLatin1String("Trecho "));
    if (semNome && !documento.conjuge && !nome.isEmpty())
        ficha.titulo = nome;
}

void confirmarDado(Ficha& ficha, const QString& chave, const QString& valor)
{
    ficha.confirmados.insert(chave, valor);
    ficha.aceitos.insert(chave);
    ficha.alteradosNoQuarvel.remove(chave); // the engineer has seen the host's value
}

void digitarDado(Ficha& ficha, const QString& chave, const QString& valor)
{
    // valor is compared as given, without trimming, so only a truly empty string clears the datum.
    // Clearing "nome" leaves titulo alone, and the card keeps its name in the list.
    if (valor.isEmpty()) {
        ficha.confirmados.remove(chave);
        ficha.aceitos.remove(chave);
        ficha.alteradosNoQuarvel.remove(chave);
        return;
    }
    confirmarDado(ficha, chave, valor);
    if (chave == QLatin1String("nome"))
        ficha.titulo = valor;
}

QString recusaDoDado(const QString& chave, const QString& valor, const QDate& hoje)
{
    using Conferir = std::function<QString(const QString&, const QString&)>;
    // Wraps recusaDaData to fit the two-argument form of the other checks. hoje is captured by
    // reference, which holds because the map does not outlive this call.
    const auto data = [&hoje](const QString& rotulo, const QString& v) { return recusaDaData(rotulo, v, hoje); };
    const QMap<QString, Conferir> conferencias = {
        {"cpf", recusaDoCpfOuCnpj},
        {"conjugeCpf", recusaDoCpf},
        {"rg", recusaDoRg},
        {"conjugeRg", recusaDoRg},
        {"nascimento", data},
        {"dataCasamento", data},
        {"uf", recusaDaUf},
        {"cns", recusaDoCns},
        {"matricula", recusaDoNumero},
        {"imovelNumero", recusaDoNumero},
        {"prenotacao", recusaDoNumero},
        {"codigoIncra", recusaDoNumero},
        {"nirf", recusaDoNumero},
    };
    // A key outside the map gives an empty std::function, which tests false below; this is how
    // free text passes unchecked.
    const Conferir conferir = conferencias.value(chave);
    if (!conferir)
        return {};
    // The first part refused decides the message. Parts are not trimmed, so in "111; 222" the
    // second check receives " 222"; an empty valor still yields one empty part, and the check runs
    // on it.
    for (const QString& parte : valor.split(QLatin1Char(';'))) {
        const QString motivo = conferir(nomeDado(chave), parte);
        if (!motivo.isEmpty())
            return motivo;
    }
    return {};
}

Ficha fichaNova(Papel papel, const QString& nome)
{
    Ficha f;
    f.papel = papel;
    f.titulo = nome;
    // No row yet: nomeNaLista turns this into " · novo" on an owner card or " · sem trecho" on a
    // neighbour card.
    f.indiceGeo = -1;
    f.confirmados.insert(QStringLiteral("nome"), nome);
    return f;
}

namespace {

// The card's holders in the comparison form, "; " between them; empty when
// any is blank.
QString titularesDaFicha(const Ficha& ficha)
{
    const QString nome = ficha.confirmados.value(QStringLiteral("nome")).trimmed();
    QStringList titulares;
    // The order of the holders is kept, so "A; B" and "B; A" give different results. A trailing
    // ";" leaves a blank last part, which empties the whole result and makes the card match no
    // other.
    for (const QString& t : (nome.isEmpty() ? ficha.titulo : nome).split(QLatin1Char(';'))) {
        const QString forma = normalizarTexto(t);
        if (forma.isEmpty())
            return {};
        titulares << forma;
    }
    return titulares.join(QStringLiteral("; "));
}

} // namespace

bool mesmosTitularesEMatricula(const Ficha& a, const Ficha& b)
{
    const auto vizinho = [](const Ficha& f) { return f.papel == Papel::Confrontante && !f.publico; };
    if (!vizinho(a) || !vizinho(b))
        return false;
    const QString titulares = titularesDaFicha(a);
    // Two cards without usable names would both give an empty string, so emptiness is refused
    // before the comparison.
    if (titulares.isEmpty() || titulares != titularesDaFicha(b))
        return false;
    const QString matricula = QStringLiteral("imovelNumero");
    const QString deA = soDigitos(a.confirmados.value(matricula));
    const QStringList documentoDeA = pessoaDaFicha(a).documentos;
    const QStringList documentoDeB = pessoaDaFicha(b).documentos;
    // Documents contradict each other only when both cards have some and share none. A card still
    // without a CPF or CNPJ contradicts nobody and can match by its deed number.
    const bool documentosContrarios =
        !documentoDeA.isEmpty() && !documentoDeB.isEmpty() && !algumEmComum(documentoDeA, documentoDeB);
    if (documentosContrarios || deA != soDigitos(b.confirmados.value(matricula)))
        return false;
    // The deed digits are known to be equal here, so a number on one is the same number on both
    // and settles it. With both empty, a shared document is required.
    return !deA.isEmpty() || algumEmComum(documentoDeA, documentoDeB);
}

std::vector<Ficha*> fichasIrmas(std::vector<Ficha>& lista, const Ficha& ficha)
{
    std::vector<Ficha*> irmas;
    // The card itself is told apart by address, not by content. Given a copy of a card, this would
    // return the original as one of its sisters.
    for (Ficha& f : lista)
        if (&f != &ficha && mesmosTitularesEMatricula(f, ficha))
            irmas.push_back(&f);
    return irmas;
}

void mudarComAsIrmas(FichasDoDesenho& fichas, Ficha& ficha, const std::function<void(Ficha&)>& mudanca)
{
    // The list holds pointers into fichas.confrontantes, so mudanca may alter a card but must not
    // add or remove cards there. An owner or property card has no sisters and is simply changed
    // alone.
    const std::vector<Ficha*> irmas = fichasIrmas(fichas.confrontantes, ficha);
    mudanca(ficha);
    for (Ficha* irma : irmas)
        mudanca(*irma);
}

ContagemDeCores contarCoresPorPessoa(const std::vector<const Ficha*>& fichas, const QList<Cor>& cores)
{
    QList<Cor> porPessoa;
    std::vector<const Ficha*> primeiras; // the first card of each person, beside porPessoa
    // fichas and cores are paired by position, and the loop stops at the shorter of the two.
    for (size_t i = 0; i < fichas.size() && i < size_t(cores.size()); ++i) {
        if (fichas[i]->foraDaTabela)
            continue; // nobody of this property any more
        // Only neighbour cards can match, so each owner card still in the table, and the property
        // card, counts on its own.
        const auto mesma = std::find_if(primeiras.begin(), primeiras.end(),
                                        [&](const Ficha* p) { return mesmosTitularesEMatricula(*p, *fichas[i]); });
        if (mesma == primeiras.end()) {
            primeiras.push_back(fichas[i]);
            porPessoa << cores[qsizetype(i)];
        } else {
            // primeiras and porPessoa grow together, so the position found in one is the index in
            // the other. Three cards of one neighbour coloured green, yellow and red end as a
            // single red.
            Cor& cor = porPessoa[qsizetype(mesma - primeiras.begin())];
            cor = pior(cor, cores[qsizetype(i)]);
        }
    }
    return contarCores(porPessoa);
}

namespace {

// The cards of the list grouped by neighbour and deed, each group in list
// order, the groups in the order of their first card.
std::vector<std::vector<size_t>> gruposPorPessoa(const std::vector<const Ficha*>& fichas)
{
    std::vector<std::vector<size_t>> grupos;
    for (size_t i = 0; i < fichas.size(); ++i) {
        // A card is compared with the first card of each group only. A card without a CPF or CNPJ
        // may match two cards whose documents contradict each other, so which group it joins
        // depends on the list order.
        const auto mesma = std::find_if(grupos.begin(), grupos.end(), [&](const std::vector<size_t>& g) {
            return mesmosTitularesEMatricula(*fichas[g.front()], *fichas[i]);
        });
        if (mesma == grupos.end())
            grupos.push_back({i});
        else
            mesma->push_back(i);
    }
    return grupos;
}

QString trechoDaFicha(const Ficha& ficha)
{
    // Rows count from 0 and the segments shown from 1: indiceGeo 1 is "trecho 2".
    return QString::number(ficha.indiceGeo + 1);
}

} // namespace

QStringList nomesNaLista(const std::vector<const Ficha*>& fichas)
{
    QStringList nomes;
    for (const Ficha* f : fichas)
        nomes << nomeNaLista(*f);
    // The marks are gathered before any name is changed. Adding a suffix during the search for
    // equal names would make the second of two equal names look unique, and it would lose its own
    // suffix.
    std::vector<bool> comTrecho(fichas.size(), false);
    for (const std::vector<size_t>& grupo : gruposPorPessoa(fichas)) {
        for (size_t i : grupo)
            comTrecho[i] = grupo.size() > 1 && fichas[i]->indiceGeo >= 0;
    }
    // Two rows that read alike say their segments too, whoever they are:
    // one neighbour whose deed a segment lost, or two of one name.
    for (size_t i = 0; i < fichas.size(); ++i) {
        if (fichas[i]->papel == Papel::Confrontante && fichas[i]->indiceGeo >= 0
            && nomes.count(nomes[qsizetype(i)]) > 1)
            comTrecho[i] = true;
    }
    for (size_t i = 0; i < fichas.size(); ++i) {
        if (comTrecho[i])
            nomes[qsizetype(i)] += QStringLiteral(" · trecho ") + trechoDaFicha(*fichas[i]);
    }
    return nomes;
}

QString linhasDeUmaPessoa(const std::vector<const Ficha*>& fichas)
{
    const std::vector<std::vector<size_t>> grupos = gruposPorPessoa(fichas);
    // As many groups as cards means that no neighbour repeats, so there is nothing to add.
    if (grupos.size() == fichas.size())
        return {};
    QStringList juntas;
    for (const std::vector<size_t>& grupo : grupos) {
        if (grupo.size() < 2)
            continue;
        QStringList trechos;
        for (size_t i : grupo)
            trechos << trechoDaFicha(*fichas[i]);
        // Groups of one were skipped, so at least one segment remains before the "e": rows 1, 2
        // and 4 read "2, 3 e 5".
        const QString ultimo = trechos.takeLast();
        juntas << QStringLiteral("%1 nos trechos %2 e %3")
                      .arg(fichas[grupo.front()]->titulo, trechos.join(QStringLiteral(", ")), ultimo);
    }
    // The names go in last because each arg() call scans the text built so far, and a "%2" inside
    // a title would otherwise be filled with a count.
    return QStringLiteral(" · %1 linhas para %2 confrontantes (%3)")
        .arg(fichas.size())
        .arg(grupos.size())
        .arg(juntas.join(QStringLiteral("; ")));
}

IdentidadeDaFicha identidadeDe(const Ficha& ficha)
{
    // guardarNaFicha and digitarDado may change titulo, so an identity taken before such a change
    // may no longer find the card.
    return {ficha.papel, ficha.indiceGeo, ficha.titulo};
}

Ficha* acharFicha(FichasDoDesenho& fichas, const IdentidadeDaFicha& identidade)
{
    if (identidade.papel == Papel::Imovel)
        return &fichas.imovel;
    std::vector<Ficha>* lista = listaDoPapel(fichas, identidade.papel);
    if (!lista)
        return nullptr;
    // Fallback for a changed row. Looking for title X on row 4, a lone X on row 5 is accepted, but
    // X on rows 5 and 6 gives null. An exact match returns at once, even after other cards of that
    // title were counted.
    Ficha* soPeloTitulo = nullptr;
    int comOTitulo = 0;
    for (Ficha& f : *lista) {
        if (f.titulo != identidade.titulo)
            continue;
        if (f.indiceGeo == identidade.indiceGeo)
            return &f;
        soPeloTitulo = &f;
        ++comOTitulo;
    }
    return comOTitulo == 1 ? soPeloTitulo : nullptr;
}

int linhaDaFicha(const FichasDoDesenho& fichas, Papel janela, const IdentidadeDaFicha& identidade)
{
    // acharFicha needs cards it may hand out as mutable, hence the copy. Both it and
    // sequenciaDeFichas must work on this same copy, because the rows are matched by address
    // below. In the owners' window the property card is row 0 and the first owner row 1.
    FichasDoDesenho copia = fichas;
    const Ficha* achada = acharFicha(copia, identidade);
    const std::vector<Ficha*> lista = sequenciaDeFichas(copia, janela);
    for (size_t i = 0; achada && i < lista.size(); ++i) {
        if (lista[i] == achada)
            return int(i);
    }
    return -1;
}

bool mesmasFichas(const FichasDoDesenho& a, const FichasDoDesenho& b)
{
    // JSON arrays are equal only in the same order, so the same cards in another order count as
    // different. Only what paraJson writes takes part in the comparison.
    auto json = [](const std::vector<Ficha>& fichas) {
        QJsonArray lista;
        for (const Ficha& f : fichas)
            lista.append(f.paraJson());
        return lista;
    };
    return a.imovel.paraJson() == b.imovel.paraJson() && json(a.proprietarios) == json(b.proprietarios)
           && json(a.confrontantes) == json(b.confrontantes);
}

QString arquivoQueAbre(const QString& caminho)
{
    if (caminho.trimmed().isEmpty() || !extensaoAceita(caminho))
        return {};
    const QFileInfo info(caminho);
    // canonicalFilePath() follows links and is empty for a missing file. A link "a.pdf" that leads
    // to "b.exe" passes the first suffix test and is stopped by the second. The resolved path is
    // what gets returned, so the name checked is the name opened.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile() || !extensaoAceita(real))
        return {};
    return real;
}

} // namespace Zelvar
