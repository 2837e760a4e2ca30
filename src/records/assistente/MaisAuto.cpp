// Rules of the automatic face of the import wizard: wizard/ZelvarMaisAuto.cpp
// and wizard/leitura/FaceAutomaticaDoMotor.cpp. They live here, apart from the widgets,
// so that they are tested without a screen.

#include "records/assistente/MaisAuto.h"

#include <QFileInfo>
#include <QJsonObject>
#include <algorithm>

#include "records/Textos.h"

namespace Zelvar {

namespace {

// Keeps only the last part of the path, for display: two files of the same name in different
// folders look alike here, so this never serves to tell documents apart.
QString nomeDoArquivo(const DocTriagem& doc)
{
    return QFileInfo(doc.arquivo).fileName();
}

// The text for a slot of the owners' card. The tests go from the slot that needs no holder to the
// ones that index titulares, and each falls back on nomeLido while the card has no name to show.
QString pessoaNoCartaoDosDonos(const Cartao& cartao, const Vaga& vaga, const QString& nomeLido)
{
    if (vaga.titular < 0)
        return QStringLiteral("imóvel · %1 titular(es)").arg(cartao.quantidade);
    if (vaga.titular >= int(cartao.titulares.size()))
        return nomeLido;
    // The two returns above bound the index: with two holders only 0 and 1 get here. A titular of
    // -1 cast to size_t would become a huge index.
    const Titular& t = cartao.titulares[size_t(vaga.titular)];
    const QString conjuge = nomeDoConjuge(t);
    // Among namesakes, the name says which of them: "… (RG 1.234.567)".
    const QString quem = quemNoCartao(cartao, vaga.titular);
    // Tested before the conjuge flag, since a marriage slot names both people: "Ana × Bruno", or
    // the holder alone while the spouse has no name.
    if (vaga.tipo == TipoVaga::Casamento)
        return conjuge.isEmpty() ? quem : quem + QStringLiteral(" × ") + conjuge;
    if (vaga.conjuge)
        return conjuge.isEmpty() ? nomeLido : conjuge;
    return t.nome().isEmpty() ? nomeLido : quem;
}

bool temVagaLida(const Cartao& cartao)
{
    return std::any_of(cartao.vagas.begin(), cartao.vagas.end(), [](const Vaga& v) { return v.lida; });
}

// The texts come back unescaped. Both callers escape them while building their notes, so escaping
// here as well would show the entities on screen.
QStringList alertasDaAnalise(const Cartao& cartao, const QDate& hoje)
{
    QStringList textos;
    for (const ItemAnalise& item : analiseDoCartao(cartao, hoje))
        if (item.nivel == NivelDaAnalise::Alerta)
            textos << item.texto;
    return textos;
}

// Fills two lists with different ends: partes is joined into the closing sentence of the summary,
// and only when nothing has to be checked first; notas goes to the list to check in either case
// and is already rich text.
void resumoDosDonos(const Cartao& cartao, bool quantidadePelasIdentidades, const QDate& hoje, QStringList& partes,
                    QStringList& notas)
{
    partes << QStringLiteral("%1 proprietário(s)").arg(cartao.quantidade);
    // The loops below index titulares up to this count, not up to quantidade, which the line above
    // prints. It must not exceed the size of titulares.
    const int n = titularesConsiderados(cartao);
    int conjuges = 0;
    for (int i = 0; i < n; ++i)
        conjuges += cartao.titulares[size_t(i)].temConjuge() ? 1 : 0;
    if (conjuges >= 1)
        partes << QStringLiteral("%1 cônjuge(s)").arg(conjuges);
    if (cartao.matriculaLida() && !cartao.matricula.isEmpty())
        partes << QStringLiteral("matrícula %1").arg(cartao.matricula);

    for (const QString& texto : alertasDaAnalise(cartao, hoje))
        notas << texto.toHtmlEscaped();
    for (int i = 0; i < n; ++i) {
        const Titular& t = cartao.titulares[size_t(i)];
        // The mark "data" says that the regime was derived from the wedding date and not read. It
        // is the same mark that origemDoRegime turns into its warning, so the two must keep the
        // same spelling.
        if (t.temConjuge() && t.lidos.value(QStringLiteral("regimeOrigem")) == QLatin1String("data"))
            notas << QStringLiteral("%1: certidão sem regime de bens — usado %2 (pela data do casamento).")
                         .arg(t.nome().toHtmlEscaped(), t.lidos.value(QStringLiteral("regimeBens")).toHtmlEscaped());
    }
    // contarDonosPelasIdentidades derives such a quantity by counting people. Identities say who
    // the people are, not what share each one owns, hence the request to check both.
    if (quantidadePelasIdentidades)
        notas << QStringLiteral("Sem matrícula entre os documentos: um proprietário para cada pessoa lida no RG/CNH — "
                                "confira a quantidade e os percentuais.");
}

// The neighbours' counterpart of resumoDosDonos, over every card. The two counts are independent:
// with five cards, three with a read slot and one public, it says 3 and 1, and the fifth is not
// mentioned.
void resumoDosVizinhos(const std::vector<Cartao>& cartoes, const QDate& hoje, QStringList& partes, QStringList& notas)
{
    const auto lidos = std::count_if(cartoes.begin(), cartoes.end(), temVagaLida);
    const auto publicos = std::count_if(cartoes.begin(), cartoes.end(), [](const Cartao& c) { return c.publico; });
    partes << QStringLiteral("%1 confrontante(s) com nome, CPF, matrícula e CNS").arg(lidos);
    if (publicos >= 1)
        partes << QStringLiteral("%1 público(s) (estrada, rio) sem documento").arg(publicos);
    // The letter in front tells which card an alert belongs to, as several cards can raise the
    // same text. Escaping the finished string covers letter and text at once.
    for (const Cartao& c : cartoes)
        for (const QString& texto : alertasDaAnalise(c, hoje))
            notas << QStringLiteral("%1: %2").arg(c.letra, texto).toHtmlEscaped();
}

// The boxes whose reading was not theirs: another person's document or
// another property's deed, or nothing read at all.
int caixasDeOutraPessoa(const std::vector<Cartao>& cartoes)
{
    // Boxes with nadaLido are left out of this count. resumoAutomatico counts the files without
    // any reading through documentosSemNada, in a phrase of their own.
    int n = 0;
    for (const Cartao& c : cartoes)
        n += int(
            std::count_if(c.vagas.begin(), c.vagas.end(), [](const Vaga& v) { return v.deOutro() && !v.nadaLido; }));
    return n;
}

// The files listed for this window in which the service read nothing.
std::vector<const DocTriagem*> documentosSemNada(const std::vector<DocTriagem>& docs, bool proprietarios)
{
    // The pointers lead into docs, so the result holds only while the caller's vector is neither
    // changed nor destroyed.
    std::vector<const DocTriagem*> semNada;
    // A file left out or kept for the other window is no concern of this summary. One with no
    // destination yet does count, because nobody has dealt with it.
    for (const DocTriagem& d : docs)
        if (nadaLidoNoDocumento(d) && d.destino != Marca::Fora && d.destino != marcaDaOutraJanela(proprietarios))
            semNada.push_back(&d);
    return semNada;
}

// One note per slot that read another person's document or another
// property's deed, or nothing, naming the card (in the neighbours window),
// the slot, what was read and what belongs there; one per file in which
// nothing was read that is on no slot.
QStringList notasDeOutraPessoa(const std::vector<Cartao>& cartoes, const std::vector<const DocTriagem*>& semNada,
                               bool proprietarios)
{
    QStringList notas;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas) {
            // Only deOutro() is asked here, without the nadaLido test of caixasDeOutraPessoa, so
            // there can be more notes than that function counts boxes.
            if (!v.deOutro())
                continue;
            // The owners window leaves the card's letter out; among neighbours the slot's label
            // alone would not say which card is meant.
            const QString onde = proprietarios ? v.rotulo : c.letra + QStringLiteral(" · ") + v.rotulo;
            const QString troca = v.titular < 0 ? QStringLiteral("troque pela matrícula deste imóvel")
                                                : QStringLiteral("troque pelo documento dele(a)");
            QString texto = textoDeOutro(c, v);
            // The text follows "label: " in the middle of a sentence, hence the small initial.
            // Position 0 is written, so textoDeOutro has to return at least one character.
            texto[0] = texto[0].toLower();
            notas << QStringLiteral("%1: %2 — %3.").arg(onde, texto, troca).toHtmlEscaped();
        }
    // A file whose slot exists in the cards is left to the loop above, which can name the slot.
    // Only the others are named here by their file.
    for (const DocTriagem* d : semNada)
        if (!vagaPorChave(cartoes, d->destino.chaveDaVaga()))
            notas << QStringLiteral("%1: a IA não leu nada.").arg(nomeDoArquivo(*d)).toHtmlEscaped();
    return notas;
}

} // namespace

bool pedeEscolha(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios, bool pronto)
{
    // Not read yet too: a document whose name fits nobody is never sent by
    // itself, and this list is the only way to place it.
    const bool lidoOuNao = doc.situacao != SituacaoDoDoc::Grande;
    // While runs are still going a document may yet find its slot, so nothing is asked before
    // pronto. An Auto document has no settled kind to list slots for. Once a slot or "deixar de
    // fora" is stored in doc.destino, one of the last tests fails and the row stops asking.
    return pronto && lidoOuNao && doc.tipo != TipoDeDocumento::Auto && tipoComIa(doc.tipo)
           && !vagaPorChave(cartoes, doc.destino.chaveDaVaga()) && doc.destino != Marca::Fora
           && doc.destino != marcaDaOutraJanela(proprietarios);
}

std::vector<QPair<QString, Destino>> itensDaEscolha(TipoDeDocumento tipo, const std::vector<Cartao>& cartoes)
{
    // The first item carries an empty destination, so leaving it selected decides nothing. With
    // three slots for the kind the list has five items; with none it still has two, and the
    // document can always be left out.
    std::vector<QPair<QString, Destino>> itens{{QStringLiteral("escolher..."), Destino()}};
    for (const auto& [chave, rotulo] : vagasParaTipo(tipo, cartoes))
        itens.emplace_back(rotulo, Destino::vaga(chave));
    itens.emplace_back(QStringLiteral("deixar de fora"), Marca::Fora);
    return itens;
}

QString notaDaEscolha(const DocTriagem& doc, const QString& identificado, bool proprietarios)
{
    if (!proprietarios)
        return QStringLiteral("<b>%1</b> não aparece em nenhum trecho do desenho — escolha o trecho ou deixe de fora.")
            .arg(identificado.toHtmlEscaped());
    // The name read in the document says more than the file's name, which is used only when no
    // name was read.
    QString nome = nomeLidoDoDocumento(doc);
    if (nome.isEmpty())
        nome = nomeDoArquivo(doc);
    // Both values go into one arg call, which replaces them in a single pass: a file called "RG
    // %1.pdf" keeps its "%1". The note is rich text, escaped here, and goes into the list as it
    // is.
    return QStringLiteral("<b>%1</b> (%2): de quem é? Escolha na lista ou deixe de fora.")
        .arg(identificado.toHtmlEscaped(), nome.toHtmlEscaped());
}

// The two marks are answered first, because they stand for a decision and name no slot. Only then
// is the slot looked up, and a document without one shows just the name read in it.
QString pessoaDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios)
{
    if (doc.destino == Marca::Fora)
        return QStringLiteral("deixado de fora");
    // The mark is relative to the window: the owners window tests for the one that hands a
    // document to the neighbours, and the neighbours window for the reverse.
    if (doc.destino == marcaDaOutraJanela(proprietarios))
        return proprietarios ? QStringLiteral("→ fica para Importar Confrontantes")
                             : QStringLiteral("→ fica para Importar Proprietários");
    const QString nomeLido = nomeLidoDoDocumento(doc);
    const auto [cartao, vaga] = cartaoDaVaga(cartoes, doc.destino.chaveDaVaga());
    // Tested before cartao is used: both pointers come from the same lookup, and without a slot
    // there is no card to read from.
    if (!vaga)
        return nomeLido;
    if (!proprietarios)
        return QStringLiteral("%1 · %2").arg(cartao->letra, cartao->titulo);
    return pessoaNoCartaoDosDonos(*cartao, *vaga, nomeLido);
}

// The first test that holds decides, so their order is the rule. For four rows showing ✓, ⚠, → and
// …, three count as feito and one as pronto.
SimboloDaLinha simboloDaLinha(const DocTriagem& doc, NivelDaSituacao nivel, bool escolha, bool lendo,
                              bool proprietarios, const CoresDoAssistente& cores)
{
    // The only outcome that sets pronto. It comes first, so a document whose status is Ok keeps
    // its ✓ whatever its kind or destination.
    if (nivel == NivelDaSituacao::Ok)
        return {QStringLiteral("✓"), cores.ok, true, true};
    // No run will ever read a typed kind, so it counts as done at once; otherwise the bar could
    // never fill up.
    if (!tipoComIa(doc.tipo))
        return {QStringLiteral("—"), cores.nota, true, false};
    // Ahead of the error test: a document set aside or handed over shows no warning, even when its
    // level is Erro.
    if (doc.destino == marcaDaOutraJanela(proprietarios) || doc.destino == Marca::Fora)
        return {QStringLiteral("→"), cores.nota, true, false};
    // Done for the runs but not for the user: the bar moves on while the row still waits for a
    // choice or a correction.
    if (nivel == NivelDaSituacao::Erro || escolha)
        return {QStringLiteral("⚠"), cores.alerta, true, false};
    if (lendo)
        return {QStringLiteral("⟳"), cores.nota, false, false};
    return {QStringLiteral("…"), cores.nota, false, false};
}

// The two tests are independent, so a row may give no note, one or both. Names are escaped here
// because the notes are shown as rich text.
QStringList notasDaLinha(const DocTriagem& doc)
{
    QStringList notas;
    if (!tipoComIa(doc.tipo))
        notas << QStringLiteral("%1: %2 é digitado (sem leitura).")
                     .arg(nomeDoArquivo(doc).toHtmlEscaped(), rotuloTipoTriagem(doc.tipo).toHtmlEscaped());
    if (doc.situacao == SituacaoDoDoc::Grande)
        notas << QStringLiteral("%1: %2 páginas — separe as últimas páginas da matrícula do vizinho (até 3).")
                     .arg(nomeDoArquivo(doc).toHtmlEscaped())
                     .arg(doc.paginas);
    return notas;
}

// Each early return leaves the card untouched. Only the end of the function writes to it, and
// there the answer is true.
bool contarDonosPelasIdentidades(Cartao& cartao, const std::vector<DocTriagem>& docs)
{
    if (cartao.identidadesLiberadas())
        return false;
    // Any deed in the list stops the count, even one not read yet or left out, since its state and
    // destination are not looked at.
    const bool temMatricula =
        std::any_of(docs.begin(), docs.end(), [](const DocTriagem& d) { return tipoDeMatricula(d.tipo); });
    if (temMatricula)
        return false;
    // Each person is represented by the first document kept, and later ones are compared with
    // those. An RG of Ana, a CNH of Ana and an RG of Bruno make two entries when mesmoDocumento
    // matches the first two.
    std::vector<const DocTriagem*> pessoas; // one identity read per person (mesmoDocumento)
    for (const DocTriagem& d : docs) {
        if (d.tipo != TipoDeDocumento::Identidade || d.situacao != SituacaoDoDoc::Lida
            || d.destino == marcaDaOutraJanela(true) || d.destino == Marca::Fora
            || nomeLidoDoDocumento(d).trimmed().isEmpty())
            continue;
        if (std::none_of(pessoas.cbegin(), pessoas.cend(), [&](const DocTriagem* p) { return mesmoDocumento(*p, d); }))
            pessoas.push_back(&d);
    }
    if (pessoas.empty())
        return false;
    cartao.titularesConhecidos = true;
    // The count only raises the quantity, never lowers it, and the card's limit has the last word.
    // Quantity 1 with three people gives 3; quantity 4 with two people stays 4; quantity 0 with
    // two people gives 2; with a limit of 10, twelve people give 10.
    cartao.quantidade = std::min(std::max(cartao.quantidade <= 0 ? 1 : cartao.quantidade, int(pessoas.size())),
                                 limiteDeTitulares(cartao));
    return true;
}

int pendentesDaFaceAutomatica(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                              const Impressao& impressao)
{
    return leiturasEsperando(cartoes, docs, impressao, [](const QString&, const QStringList&) { return 0; }).leituras;
}

ResumoAutomatico resumoAutomatico(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                                  bool proprietarios, bool quantidadePelasIdentidades, const QDate& hoje,
                                  const CoresDoAssistente& cores)
{
    QStringList partes;
    ResumoAutomatico r;
    // front() needs a card, so an owners window without cards adds nothing. The second test keeps
    // that case from falling into the neighbours' summary.
    if (proprietarios && !cartoes.empty())
        resumoDosDonos(cartoes.front(), quantidadePelasIdentidades, hoje, partes, r.notas);
    else if (!proprietarios)
        resumoDosVizinhos(cartoes, hoje, partes, r.notas);
    // Adds up the differing values of all cards, not the cards that have some: one in the first
    // and two in the second make 3.
    size_t diferentes = 0;
    for (const Cartao& c : cartoes)
        diferentes += conflitos(c).size();
    if (diferentes >= 1)
        // Where the read value is kept: the host's table may have no column for the datum.
        r.notas << QStringLiteral("%1 dado(s) diferente(s) do que já estava digitado — ficou o digitado; o lido fica "
                                  "na ficha de cada pessoa (confira em %2).")
                       .arg(diferentes)
                       .arg(proprietarios ? QStringLiteral("Documentos dos Proprietários, DOCPROP")
                                          : QStringLiteral("Documentos dos Confrontantes, DOCCONF"));
    const QString ferramenta =
        proprietarios ? QStringLiteral("Inserir Proprietários") : QStringLiteral("Inserir Confrontantes");
    const std::vector<const DocTriagem*> semNada = documentosSemNada(docs, proprietarios);
    const int deOutraPessoa = caixasDeOutraPessoa(cartoes);
    // One of the two is enough to replace the ready text. What partes holds is then dropped, while
    // the notes gathered above stay in the result.
    if (deOutraPessoa > 0 || !semNada.empty()) {
        // Nothing of those documents reaches the table: the summary must not say it is all there.
        r.notas << notasDeOutraPessoa(cartoes, semNada, proprietarios);
        // Only the causes that occurred are named, joined by " e ": with one box and two files,
        // both phrases appear; with no box, only the second.
        QStringList conferir;
        if (deOutraPessoa > 0)
            conferir << QStringLiteral("%1 documento(s) de outra pessoa numa caixa").arg(deOutraPessoa);
        if (!semNada.empty())
            conferir << QStringLiteral("%1 documento(s) em que a IA não leu nada").arg(int(semNada.size()));
        r.texto = QStringLiteral("<b style='color:%1'>Confira antes do %2:</b> %3.")
                      .arg(cores.alerta, ferramenta, conferir.join(QStringLiteral(" e ")));
        return r;
    }
    // A typical result for the owners is "2 proprietário(s), 1 cônjuge(s), matrícula 1234", in the
    // order the parts were added.
    r.texto = QStringLiteral("<b style='color:%1'>Pronto para o %2:</b> %3.")
                  .arg(cores.ok, ferramenta, partes.join(QStringLiteral(", ")));
    return r;
}

// Texts are compared exactly, and the first of equal ones keeps its place. Two notes that differ
// by one character both stay.
QStringList listaParaConferir(const QStringList& notas, const QStringList& alertasTotais)
{
    QStringList lista = notas + alertasTotais;
    lista.removeDuplicates();
    return lista;
}

// The entries are inserted as they are, so each must arrive as escaped rich text. The list goes in
// last: a "%1" inside a note is then not taken for a place to fill. An empty list would announce 0
// items, so the caller has to test for that.
QString textoParaConferir(const QStringList& lista, const QString& corAlerta)
{
    return QStringLiteral("<b style='color:%1'>⚠ %2 item(ns) para conferir:</b><br>%3")
        .arg(corAlerta)
        .arg(lista.size())
        .arg(lista.join(QStringLiteral("<br>")));
}

// gastoTotal only decides whether the spending appears; the figure shown is gastoEscrito, so both
// must come from the same total. With 0 the line holds the credits alone.
QString textoDoGasto(int gastoTotal, const QString& gastoEscrito, const QString& creditos, const QString& corNota)
{
    const QString gasto = gastoTotal > 0 ? QStringLiteral("Gasto: %1 QuarvelTokens · ").arg(gastoEscrito) : QString();
    return QStringLiteral("<span style='color:%1'>%2%3</span>").arg(corNota, gasto, creditos.toHtmlEscaped());
}

// pronto wins over esperando when both are set.
QString textoDoProgresso(int documentos, int feitos, bool pronto, bool esperando)
{
    if (pronto)
        return QStringLiteral("<b>%1 documento(s) — pronto</b>").arg(documentos);
    // The first arg fills both places marked %1, so five documents with two done read "5
    // documento(s)" and "2 de 5".
    if (esperando)
        return QStringLiteral("<b>%1 documento(s)</b> %2 de %1").arg(documentos).arg(feitos);
    return QStringLiteral("<b>Lendo %1 documento(s)...</b> %2 de %1").arg(documentos).arg(feitos);
}

} // namespace Zelvar
