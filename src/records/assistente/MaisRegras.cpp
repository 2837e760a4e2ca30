// Rules of the "Zelvar +" wizard: wizard/ZelvarMaisJanela.cpp and its step
// files wizard/ZelvarMais*.cpp. They live here, apart from the widgets, so that
// they are tested without a screen.

#include "records/assistente/MaisRegras.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "records/Textos.h"
#include "records/assistente/MaisAplicar.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/ProvasDaPessoa.h"
#include "storage/pasta/ValoresJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>

#include <algorithm>

namespace Zelvar {

namespace {

// Inserts texto as markup without escaping it, so callers pass user or document text through
// toHtmlEscaped first. The two-argument arg fills both places in one pass, so a "%1" inside texto
// stays as it is.
QString emCor(const QString& cor, const QString& texto)
{
    return QStringLiteral("<span style='color:%1'>%2</span>").arg(cor, texto);
}

// The person fields a slot shows: the holder's, or the spouse's on the spouse's slot.
QString lido(const Titular& t, bool conjuge, const QString& chave)
{
    if (!conjuge)
        return t.lidos.value(chave);
    // The spouse's fields sit in the same map under prefixed keys: "cpf" becomes "conjugeCpf" and
    // "nome" becomes "conjugeNome". The first letter is read directly, so chave must not be empty.
    return t.lidos.value(QStringLiteral("conjuge") + chave.at(0).toUpper() + chave.mid(1));
}

QString marcaDoCpf(const QString& cpf, const CoresDoAssistente& cores)
{
    // Only a number with all 11 digits is judged. A missing or partial CPF such as "123.456" gets
    // no mark at all, rather than being called invalid.
    if (soDigitos(cpf).size() != 11)
        return QString();
    if (cpfValido(cpf))
        return QLatin1Char(' ') + emCor(cores.ok, QStringLiteral("✓"));
    return QLatin1Char(' ') + emCor(cores.erro, QStringLiteral("✖ CPF inválido"));
}

QString resumoDaVaga(const Cartao& cartao, const Vaga& vaga, const CoresDoAssistente& cores)
{
    // A negative titular marks the deed slot, which belongs to the whole card and not to one
    // holder. It is tested before titular is used as an index.
    if (vaga.titular < 0) {
        const QString mat =
            cartao.matricula.isEmpty() ? QString() : QStringLiteral(" · mat. ") + cartao.matricula.toHtmlEscaped();
        return QStringLiteral("%1 titular(es)%2").arg(cartao.quantidade).arg(mat);
    }
    // A slot may point past the holders known so far. It then has an empty summary, and the index
    // below stays in range.
    if (vaga.titular >= int(cartao.titulares.size()))
        return QString();
    const Titular& t = cartao.titulares[size_t(vaga.titular)];
    if (vaga.tipo == TipoVaga::Casamento) {
        const QString guardada = t.lidos.value(QStringLiteral("dataCasamento"));
        // The wedding date is kept as ISO text, so "2001-05-20" is shown as "20/05/2001". Text
        // that does not parse is shown just as it was kept.
        const QDate data = QDate::fromString(guardada, Qt::ISODate);
        const QString dia = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : guardada;
        return (QStringLiteral("casamento ") + dia + QStringLiteral(" · ")
                + t.lidos.value(QStringLiteral("regimeBens")))
            .toHtmlEscaped();
    }
    const QString cpf = lido(t, vaga.conjuge, QStringLiteral("cpf"));
    const QString filiacao = lido(t, vaga.conjuge, QStringLiteral("filiacao"));
    // The fields are escaped before marcaDoCpf is appended, because that mark is already markup
    // and escaping it would show its tags as text.
    QString texto = (lido(t, vaga.conjuge, QStringLiteral("nome")) + QStringLiteral(" · ") + cpf).toHtmlEscaped();
    texto += marcaDoCpf(cpf, cores);
    if (!filiacao.isEmpty())
        texto += QStringLiteral("<br>") + emCor(cores.nota, QStringLiteral("Filiação:")) + QLatin1Char(' ')
                 + filiacao.toHtmlEscaped();
    return texto;
}

QString notaDaOrigem(const Vaga& vaga, const CoresDoAssistente& cores)
{
    // The register note comes first whatever trocas holds. After it, the swap hint shows only
    // while no swap was used; once trocas is 1 the box says nothing about its origin.
    if (vaga.doCadastro)
        return QLatin1Char(' ')
               + emCor(cores.nota,
                       QStringLiteral("· do cadastro, 0 QuarvelTokens (solte um arquivo para ler de novo)"));
    if (vaga.trocas <= 0)
        return QLatin1Char(' ') + emCor(cores.nota, QStringLiteral("(solte outro arquivo para trocar)"));
    return QString();
}

bool contem(const QStringList& arquivos, const QString& arquivo)
{
    // Compares through mesmoArquivo, so a file reached by another spelling of its path, or through
    // a link, still counts as being in the list.
    return std::any_of(arquivos.cbegin(), arquivos.cend(), [&](const QString& a) { return mesmoArquivo(a, arquivo); });
}

// Rule 13: an identity or a marriage certificate waits while some card that
// will have a deed has not released its identity slots yet.
bool esperaAMatricula(const DocTriagem& doc, const std::vector<Cartao>& cartoes)
{
    if (doc.tipo != TipoDeDocumento::Identidade && doc.tipo != TipoDeDocumento::Casamento)
        return false;
    // Public cards and possessions (imovelTipo 2) never hold a document back. With no cards at all
    // nothing matches, so nothing waits.
    return std::any_of(cartoes.cbegin(), cartoes.cend(),
                       [](const Cartao& c) { return !c.publico && c.imovelTipo != 2 && !c.identidadesLiberadas(); });
}

} // namespace

DocLido docLidoDaLeitura(const QString& cartao, int titular, bool conjuge, TipoVaga tipoVaga,
                         const LeituraDoDocumento& leitura, const QStringList& arquivos)
{
    DocLido d;
    d.cartao = cartao;
    d.titular = titular;
    d.conjuge = conjuge;
    d.tipoVaga = tipoVaga;
    d.tipo = leitura.tipoLido;
    d.arquivos = arquivos;
    d.campos = leitura.campos;
    d.data = leitura.data;
    return d;
}

QString outroTipoDaLeitura(const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    // A reading whose kind is Auto raises no objection here and is left to the number and person
    // checks. The kinds are compared as enum values, but the result is the service's own word,
    // which documentoDoTipoLido later turns into a phrase.
    if (leitura.tipo == TipoDeDocumento::Auto || vagaAceita(vaga, leitura.tipo))
        return QString();
    return leitura.tipoLido;
}

QString outraMatriculaDaLeitura(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    // Numbers are compared only on the deed slot and only when both sides have one; a card number
    // without digits counts as unknown. No holder names are passed here, while
    // outraPessoaDaLeitura makes the same call with them.
    if (vaga.titular >= 0 || leitura.matricula.isEmpty() || soDigitos(cartao.matricula).isEmpty()
        || matriculaPodeSerDoCartao(cartao, leitura.matricula, {}))
        return QString();
    return matriculaEscrita(leitura.matricula);
}

QString outraPessoaDaLeitura(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    // On the deed slot the deed is judged by number and holders together. A deed that names nobody
    // gives an empty join, which callers read as no objection.
    if (vaga.titular < 0) {
        const QStringList titulares = leitura.nomes();
        if (matriculaPodeSerDoCartao(cartao, leitura.matricula, titulares))
            return QString();
        return titulares.join(QStringLiteral(" e "));
    }
    const QString pessoa = pessoaDaVaga(cartao, vaga);
    // A certificate is of either of the couple; an identity document of its one bearer.
    QStringList nomes;
    if (vaga.tipo == TipoVaga::Casamento) {
        for (const PessoaLida& p : leitura.pessoas)
            nomes << p.nome();
    } else {
        nomes << leitura.nome();
    }
    // Names that were not read are dropped, so they neither match the slot's person nor leave a
    // stray " e " in the joined text.
    nomes.removeAll(QString());
    const bool daPessoa =
        std::any_of(nomes.cbegin(), nomes.cend(), [&](const QString& n) { return podeSerAPessoa(n, pessoa); });
    // Without a name on either side there is nothing to compare, so the reading is not refused.
    // This has to come before daPessoa is used, since that test has no meaning with an empty
    // person.
    if (pessoa.isEmpty() || nomes.isEmpty())
        return QString();
    // A namesake's document: the name fits, the CPF, RG or birth date tell
    // another person.
    if (daPessoa)
        return leituraDeOutraPessoa(cartao, vaga, leitura) ? pessoaLidaComDocumento(leitura) : QString();
    return nomes.join(QStringLiteral(" e "));
}

bool leituraCabeNaVaga(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura)
{
    // Empty means no objection in all three checks. aplicarLeituraNaVaga runs the same checks in
    // the same order, so a new reason for refusal has to be added in both places.
    return outroTipoDaLeitura(vaga, leitura).isEmpty() && outraMatriculaDaLeitura(cartao, vaga, leitura).isEmpty()
           && outraPessoaDaLeitura(cartao, vaga, leitura).isEmpty();
}

QString documentoDoTipoLido(const QString& tipoLido)
{
    static const std::pair<const char*, const char*> nomes[] = {
        {"rg", "um RG"},
        {"cpf", "um CPF"},
        {"rg_cpf", "um RG com CPF"},
        {"cnh", "uma CNH"},
        {"casamento", "uma certidão de casamento"},
        {"matricula", "uma matrícula"},
        {"matricula_final", "um trecho final de matrícula"},
        {"comprovante", "um comprovante de endereço"},
        {"ccir", "um CCIR"},
        {"itr", "um ITR"},
        {"car", "um CAR"},
    };
    for (const auto& [chave, nome] : nomes)
        if (tipoLido == QLatin1String(chave))
            return QString::fromUtf8(nome);
    // Words outside the table are reduced to a document kind first. An identity kind gets a
    // general phrase, since the word did not say which card it was.
    const TipoDeDocumento tipo = tipoDaLeitura(tipoLido);
    if (tipo == TipoDeDocumento::Identidade)
        return QStringLiteral("um documento de identidade");
    // Calls itself with the kind's own key, so that a synonym gets the phrase of its kind. The
    // recursion ends at the table, so each kind that reaches this line needs its chaveDoTipo key
    // there.
    if (tipo != TipoDeDocumento::Outro)
        return documentoDoTipoLido(chaveDoTipo(tipo));
    return QStringLiteral("outro documento (%1)").arg(tipoLido);
}

namespace {

// What a slot takes, as a sentence names it.
QString documentoDaVaga(const Vaga& vaga)
{
    // There is no default, so a compiler that checks enum coverage can point out a new slot type.
    // Both deed slots leave by the break and share the last phrase.
    switch (vaga.tipo) {
    case TipoVaga::Identidade:
        return QStringLiteral("um RG, CPF ou CNH");
    case TipoVaga::Casamento:
        return QStringLiteral("uma certidão de casamento");
    case TipoVaga::Matricula:
    case TipoVaga::MatriculaFinal:
        break;
    }
    return QStringLiteral("uma matrícula");
}

} // namespace

QString textoDeOutro(const Cartao& cartao, const Vaga& vaga)
{
    // The reasons are tried in the order in which aplicarLeituraNaVaga sets them, and the first
    // one found makes the sentence. An empty reading wins over the others because there is no
    // content to argue about.
    if (vaga.nadaLido) {
        QStringList nomes;
        for (const QString& a : vaga.arquivos)
            nomes << QFileInfo(a).fileName();
        return nomes.isEmpty() ? QStringLiteral("A IA não leu nada no arquivo")
                               : QStringLiteral("A IA não leu nada em %1").arg(nomes.join(QStringLiteral(", ")));
    }
    if (!vaga.outroTipo.isEmpty()) {
        return QStringLiteral("É %1, não %2").arg(documentoDoTipoLido(vaga.outroTipo), documentoDaVaga(vaga));
    }
    if (!vaga.outraMatricula.isEmpty())
        return QStringLiteral("A matrícula lida é a %1, não a %2")
            .arg(vaga.outraMatricula, matriculaEscrita(cartao.matricula));
    if (vaga.outraPessoa.isEmpty())
        return QString();
    // The card is wrapped in a one-element list to reuse pessoasDosCartoes, so the sentence sets
    // the deed's holders against the people of this card alone.
    if (vaga.titular < 0)
        return QStringLiteral("A matrícula lida é de %1, não de %2")
            .arg(vaga.outraPessoa, pessoasDosCartoes({cartao}).join(QStringLiteral(" e ")));
    return QStringLiteral("O documento lido é de %1, não de %2").arg(vaga.outraPessoa, pessoaDaVaga(cartao, vaga));
}

bool aplicarLeituraNaVaga(Cartao& cartao, Vaga& vaga, const LeituraDoDocumento& leitura)
{
    // A reading that brought nothing is no document of anyone's.
    vaga.nadaLido = leitura.nadaLido();
    // The kind first: a document of another kind says nothing of this slot's person or deed.
    vaga.outroTipo = outroTipoDaLeitura(vaga, leitura);
    // All three fields are rewritten on each call, so an old refusal does not outlive a fitting
    // reading, and at most one is filled. A deed numbered 8.910 on card 12.345 sets outraMatricula
    // and leaves outraPessoa empty.
    vaga.outraMatricula = vaga.outroTipo.isEmpty() ? outraMatriculaDaLeitura(cartao, vaga, leitura) : QString();
    vaga.outraPessoa = vaga.outroTipo.isEmpty() && vaga.outraMatricula.isEmpty()
                           ? outraPessoaDaLeitura(cartao, vaga, leitura)
                           : QString();
    // Returns before any applier runs, so a refused reading changes the slot's own flags and
    // leaves the card's values and holders as they were.
    if (vaga.deOutro())
        return false;
    // vaga is a reference into cartao.vagas, and the caller goes on using it after this call. An
    // applier that rebuilt the slots would leave that reference dangling.
    if (vaga.titular < 0)
        aplicarMatricula(cartao, leitura);
    else if (vaga.tipo == TipoVaga::Casamento)
        aplicarCasamento(cartao, vaga.titular, leitura);
    else
        aplicarIdentidade(cartao, vaga.titular, vaga.conjuge, leitura);
    return true;
}

// ------------------------------------------------------------------- files

QString identidadeDoArquivo(const QString& caminho)
{
    const QFileInfo info(caminho);
    // The canonical path resolves links and ".." parts but is empty for a file that does not
    // exist. The cleaned absolute path then stands in, so two spellings of one missing path still
    // compare equal.
    const QString canonico = info.canonicalFilePath();
    return canonico.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonico;
}

bool mesmoArquivo(const QString& a, const QString& b)
{
    // Equal strings settle the matter without asking the file system, which identidadeDoArquivo
    // has to do for both paths.
    return a == b || identidadeDoArquivo(a) == identidadeDoArquivo(b);
}

int indiceDoDocumento(const std::vector<DocTriagem>& docs, const QString& caminho)
{
    // The exact spelling is searched through the whole list first. It therefore wins over an
    // earlier entry that is the same file under another path, and the usual case needs no disk
    // access.
    for (size_t i = 0; i < docs.size(); ++i)
        if (docs[i].arquivo == caminho)
            return int(i);
    const QString procurado = identidadeDoArquivo(caminho);
    for (size_t i = 0; i < docs.size(); ++i)
        if (identidadeDoArquivo(docs[i].arquivo) == procurado)
            return int(i);
    return -1;
}

bool caminhoDeDocumento(const QString& caminho)
{
    if (caminho.isEmpty() || !extensaoAceita(caminho))
        return false;
    const QFileInfo info(caminho);
    return !info.exists() || info.isFile();
}

QString MemoriaDeArquivos::marca(const QStringList& arquivos)
{
    // Builds the memory's key from each path and its five identity numbers. Control characters
    // separate the numbers and close each file, so neighbouring parts cannot run together. A
    // missing file has size -1, which tells it from an empty one with size 0. Order counts: the
    // same files listed the other way round give another key.
    QString m;
    for (const QString& a : arquivos) {
        const IdentidadeDeArquivo id = identidadeDe(a);
        m += a;
        for (const qint64 parte :
             {id.existe ? id.tamanho : -1, id.modificado, id.alterado, qint64(id.dispositivo), qint64(id.inode)})
            m += QLatin1Char('\x1f') + QString::number(parte);
        m += QLatin1Char('\x1e');
    }
    return m;
}

QString MemoriaDeArquivos::impressao(const QStringList& arquivos)
{
    // Tested before the memory is searched, so even a known fingerprint is withheld while a file
    // is awaited. Paths are compared as written, so aguardar must receive them spelled as they are
    // in the lists.
    if (std::any_of(arquivos.begin(), arquivos.end(), [this](const QString& a) { return aguardados.contains(a); }))
        return {};
    // The key is taken before the files are read. If a file changes during the reading, the result
    // stays under the old key, and the next call finds a new key and computes again.
    const QString m = marca(arquivos);
    const auto it = impressoes.constFind(m);
    if (it != impressoes.constEnd())
        return it.value();
    // Counts each call to calcular, including one that returns empty. An empty result is not kept,
    // so asking again for the same files raises the count again.
    ++calculadas_;
    const QString h = calcular(arquivos);
    if (!h.isEmpty())
        impressoes.insert(m, h);
    return h;
}

int MemoriaDeArquivos::valor(const QString& nome, const QStringList& arquivos,
                             const std::function<int(const QStringList&)>& calcular)
{
    // nome is part of the key, so different values of the same files are kept apart. The calcular
    // used below is the parameter, which hides the member of that name. Unlike impressao, this
    // keeps whatever result comes back, zero included, and does not look at aguardados.
    const QString m = nome + QLatin1Char('\x1d') + marca(arquivos);
    const auto it = valores.constFind(m);
    if (it != valores.constEnd())
        return it.value();
    const int v = calcular(arquivos);
    valores.insert(m, v);
    return v;
}

// ---------------------------------------------------------- cards and slots

Marca marcaDaOutraJanela(bool proprietarios)
{
    return proprietarios ? Marca::Confrontantes : Marca::Proprietarios;
}

std::pair<const Cartao*, const Vaga*> cartaoDaVaga(const std::vector<Cartao>& cartoes, const QString& chave)
{
    // An empty key matches nothing, even if a slot has an empty key itself. The pointers returned
    // lead into the caller's vectors and are good only until the cards or their slots are rebuilt.
    if (!chave.isEmpty())
        for (const Cartao& c : cartoes)
            for (const Vaga& v : c.vagas)
                if (v.chave == chave)
                    return {&c, &v};
    return {nullptr, nullptr};
}

const Vaga* vagaPorChave(const std::vector<Cartao>& cartoes, const QString& chave)
{
    return cartaoDaVaga(cartoes, chave).second;
}

Vaga* vagaPorChave(std::vector<Cartao>& cartoes, const QString& chave)
{
    // The static_cast picks the const overload; without it this function would call itself.
    // Dropping const afterwards is allowed because the vector passed in is not const.
    return const_cast<Vaga*>(vagaPorChave(static_cast<const std::vector<Cartao>&>(cartoes), chave));
}

QString estadoDoCartao(const Cartao& cartao)
{
    if (cartao.publico)
        return QStringLiteral("público");
    // all_of is true for an empty list, so the card must also have a slot before it can count as
    // read. A slot that was read but refused keeps the whole card at "falta".
    const bool todas = !cartao.vagas.empty()
                       && std::all_of(cartao.vagas.cbegin(), cartao.vagas.cend(),
                                      [](const Vaga& v) { return v.lida && !v.deOutro(); });
    return todas ? QStringLiteral("lido") : QStringLiteral("falta");
}

QString tituloDoCartao(const Cartao& cartao, bool proprietarios)
{
    if (proprietarios)
        return cartao.titulo;
    // Only a card that is not public is called a possession. A possession with letter A and one
    // slot still unread gives "A · title · posse — falta".
    const QString posse = cartao.imovelTipo == 2 && !cartao.publico ? QStringLiteral(" · posse") : QString();
    return QStringLiteral("%1 · %2%3 — %4").arg(cartao.letra, cartao.titulo, posse, estadoDoCartao(cartao));
}

bool mostraQuantidade(const Cartao& cartao)
{
    return cartao.dosProprietarios || cartao.imovelTipo == 2 || cartao.identidadesLiberadas();
}

int minimoDeTitulares(const Cartao& cartao)
{
    return cartao.dosProprietarios ? 0 : 1;
}

bool completarTitulares(Cartao& cartao)
{
    // Only raises the count, never lowers it. A neighbour's card that shows the question with 0
    // holders goes to 1, while an owners card with 0 stays. After a true result the slots were
    // rebuilt, so pointers to them must be looked up again.
    if (!mostraQuantidade(cartao) || cartao.quantidade >= minimoDeTitulares(cartao))
        return false;
    cartao.quantidade = minimoDeTitulares(cartao);
    montarVagas(cartao);
    return true;
}

QString perguntaDaQuantidade(const Cartao& cartao)
{
    if (cartao.dosProprietarios)
        return QStringLiteral("Quantos proprietários?");
    return cartao.imovelTipo == 2 ? QStringLiteral("Quantos posseiros?") : QStringLiteral("Quantos donos?");
}

bool identidadesTravadas(const Cartao& cartao)
{
    // The same condition as in esperaAMatricula, seen from the card: the locked boxes and the
    // "espera a matrícula" status agree only while the two tests match.
    return !cartao.publico && cartao.imovelTipo != 2 && !cartao.identidadesLiberadas();
}

AparenciaDaCaixa aparenciaDaVaga(const Vaga& vaga)
{
    // A refused slot also has lida set, so deOutro has to be asked too. Such a slot falls to the
    // next line and looks pending if it still holds files, empty if not.
    if (vaga.lida && !vaga.deOutro())
        return AparenciaDaCaixa::Lida;
    return vaga.arquivos.isEmpty() ? AparenciaDaCaixa::Vazia : AparenciaDaCaixa::Pendente;
}

QString textoDaVaga(const Cartao& cartao, const Vaga& vaga, const CoresDoAssistente& cores, const QString& custo)
{
    const QString rotulo = vaga.rotulo.toHtmlEscaped();
    // Comes before the plain lida case, because a refused reading has lida set as well and would
    // otherwise be shown with a green tick.
    if (vaga.lida && vaga.deOutro()) {
        const QString pedido = vaga.titular < 0 ? QStringLiteral(": solte aqui a matrícula deste imóvel.")
                                                : QStringLiteral(": solte aqui o documento dele(a).");
        return QStringLiteral("<b>%1</b><br>").arg(rotulo)
               + emCor(cores.erro, (QStringLiteral("✖ ") + textoDeOutro(cartao, vaga) + pedido).toHtmlEscaped());
    }
    if (vaga.lida) {
        QString alerta;
        if (!vaga.alertas.isEmpty())
            alerta =
                QStringLiteral("<br>")
                + emCor(cores.alerta, QStringLiteral("⚠ ") + vaga.alertas.join(QStringLiteral("; ")).toHtmlEscaped());
        // The four parts go in by one arg call, so a "%3" inside a name or an alert is not taken
        // for a place to fill. Each part is already markup or escaped by now.
        return QStringLiteral("✔ <b>%1</b><br>%2%3%4")
            .arg(rotulo, resumoDaVaga(cartao, vaga, cores), notaDaOrigem(vaga, cores), alerta);
    }
    if (vaga.arquivos.isEmpty())
        return QStringLiteral("<b>%1</b><br>").arg(rotulo)
               + emCor(cores.nota, QStringLiteral("solte aqui o PDF ou as fotos (ou clique)"));
    QStringList nomes;
    for (const QString& a : vaga.arquivos)
        nomes.append(QFileInfo(a).fileName());
    // custo goes in as it is, without escaping, so whoever calls this hands over text that is
    // ready to be shown as rich text.
    return QStringLiteral("<b>%1</b><br>%2 — falta ler%3")
        .arg(rotulo, nomes.join(QStringLiteral(", ")).toHtmlEscaped(), custo);
}

// ------------------------------------------------------------ the document list

SituacaoNaLista situacaoDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool proprietarios,
                                    const Impressao& impressao, const EstimativaDoArquivo& estimativa)
{
    // Its old reading was dropped on opening: nothing of it is shown as read.
    if (doc.situacao == SituacaoDoDoc::Mudou) {
        // Compares the file's identity when it was listed with the one it has now to say what
        // changed. If no difference can be named, the general text is used, so the row still asks
        // for the file again.
        const QString mudanca = mudancaDoArquivo(doc.listadoComo, identidadeDe(doc.arquivo));
        return {NivelDaSituacao::Erro,
                mudanca.isEmpty() ? QStringLiteral("mudou desde a leitura: solte de novo") : mudanca};
    }
    // May be null when the document's destination is no slot of these cards, which is why the
    // tests below check it first.
    const Vaga* vaga = vagaPorChave(cartoes, doc.destino.chaveDaVaga());
    const bool lidoAqui = doc.situacao == SituacaoDoDoc::Lida;
    // Nothing read in the file: said wherever it is, on its box or off it,
    // until the file is dropped again to be read.
    if (nadaLidoNoDocumento(doc) || (vaga && vaga->nadaLido && contem(vaga->arquivos, doc.arquivo)))
        return {NivelDaSituacao::Erro, QStringLiteral("a IA não leu nada")};
    // A refusal is shown only on files the slot holds. Another document sent to the same slot has
    // not been judged, so it goes on to the swap tests.
    if (vaga && !vaga->outroTipo.isEmpty() && contem(vaga->arquivos, doc.arquivo))
        return {NivelDaSituacao::Erro, QStringLiteral("é %1").arg(documentoDoTipoLido(vaga->outroTipo))};
    if (vaga && !vaga->outraMatricula.isEmpty() && contem(vaga->arquivos, doc.arquivo))
        return {NivelDaSituacao::Erro, QStringLiteral("é a matrícula %1").arg(vaga->outraMatricula)};
    if (vaga && !vaga->outraPessoa.isEmpty() && contem(vaga->arquivos, doc.arquivo))
        return {NivelDaSituacao::Erro, QStringLiteral("é de %1").arg(vaga->outraPessoa)};
    if (vaga) {
        if (lidoAqui)
            return {NivelDaSituacao::Ok, QStringLiteral("✓ lido")};
        // For a slot already read, the document counts as read only if it is among the slot's
        // files and their fingerprint is still the one kept at the reading. Otherwise it is a
        // replacement: with trocas at 0 it is queued with its cost, with 1 it is refused.
        if (vaga->lida) {
            if (contem(vaga->arquivos, doc.arquivo) && impressao(vaga->arquivos) == vaga->impressao)
                return {NivelDaSituacao::Ok, QStringLiteral("✓ lido")};
            if (vaga->trocas <= 0)
                return {NivelDaSituacao::Alerta, QStringLiteral("troca na fila (~%1 QT)")
                                                     .arg(estimativa(chaveTipoVaga(vaga->tipo), vaga->arquivos))};
            return {NivelDaSituacao::Erro, QStringLiteral("caixa já trocada")};
        }
    }
    if (doc.situacao == SituacaoDoDoc::Grande)
        return {NivelDaSituacao::Erro, QStringLiteral("escolha o tipo")};
    if (doc.destino == marcaDaOutraJanela(proprietarios))
        return {NivelDaSituacao::Nota,
                proprietarios ? QStringLiteral("→ aba Confrontantes") : QStringLiteral("→ aba Proprietários")};
    // From here on an unread slot does not decide yet: a kind that is not read by the service says
    // so even when the document has a slot.
    if (!tipoComIa(doc.tipo))
        return {NivelDaSituacao::Nota, QStringLiteral("sem IA (digitado)")};
    // Identification is priced for this one file, while a document in a slot is priced with all
    // the files of that slot.
    if (doc.tipo == TipoDeDocumento::Auto && doc.situacao == SituacaoDoDoc::Nova)
        return {NivelDaSituacao::Alerta,
                QStringLiteral("a IA identifica (~%1 QT)").arg(estimativa(kTipoDaIdentificacao, {doc.arquivo}))};
    if (lidoAqui && doc.tipo == TipoDeDocumento::Auto)
        return {NivelDaSituacao::Erro, QStringLiteral("não é documento lido aqui")};
    // Read, and no box takes it: a person's document (namesakes nothing
    // read tells apart, a box that refused it) asks whose it is, and the
    // row's list names each person by what tells namesakes apart.
    if (lidoAqui)
        return {NivelDaSituacao::Alerta,
                doc.tipo == TipoDeDocumento::Identidade || doc.tipo == TipoDeDocumento::Casamento
                    ? QStringLiteral("lido · de quem é? escolha a pessoa")
                    : QStringLiteral("lido · sem caixa")};
    // Only an unread slot gets this far, since each branch for a read one returned above. Two
    // photos of one document in the same slot both show the price of the single reading that sends
    // them together.
    if (vaga)
        return {NivelDaSituacao::Alerta,
                QStringLiteral("na fila (~%1 QT)").arg(estimativa(chaveTipoVaga(vaga->tipo), vaga->arquivos))};
    if (esperaAMatricula(doc, cartoes))
        return {NivelDaSituacao::Nota, QStringLiteral("espera a matrícula")};
    if (doc.tipo == TipoDeDocumento::Casamento && proprietarios)
        return {NivelDaSituacao::Nota, QStringLiteral("ninguém casado ainda")};
    // The limit tested comes from paginasMaximas, but the text writes 3 by hand, so the two have
    // to be changed together.
    if (doc.tipo == TipoDeDocumento::MatriculaFinal && doc.paginas > paginasMaximas(TipoVaga::MatriculaFinal))
        return {NivelDaSituacao::Erro, QStringLiteral("%1 pág. — máx. 3").arg(doc.paginas)};
    return {NivelDaSituacao::Alerta, QStringLiteral("escolha a pessoa")};
}

QString corDoNivel(NivelDaSituacao nivel, const CoresDoAssistente& cores)
{
    switch (nivel) {
    case NivelDaSituacao::Ok:
        return cores.ok;
    case NivelDaSituacao::Alerta:
        return cores.alerta;
    case NivelDaSituacao::Erro:
        return cores.erro;
    case NivelDaSituacao::Nota:
        break;
    }
    return cores.nota;
}

QString identificacaoDoDocumento(const DocTriagem& doc)
{
    // Auto means that no kind is settled. A new document is still waiting for its answer; in any
    // other situation the attempt is over and gave no kind.
    if (doc.tipo == TipoDeDocumento::Auto)
        return doc.situacao == SituacaoDoDoc::Nova ? QStringLiteral("identificando...")
                                                   : QStringLiteral("não reconhecido");
    const LeituraDoDocumento& leitura = doc.leitura;
    if (doc.tipo == TipoDeDocumento::Identidade) {
        // Unread (handed over by the other window), the file name says which
        // card it is, as the reading would.
        const QString t = leitura.vazia() ? identidadePeloNome(doc.arquivo) : leitura.tipoLido;
        if (t.isEmpty())
            return rotuloTipoTriagem(doc.tipo);
        if (t == QLatin1String("cnh"))
            return QStringLiteral("CNH");
        // The exact word is tested before the search for "cpf" inside it. So "cpf" gives "CPF",
        // "rg_cpf" gives "RG + CPF", and other words without "cpf" give "RG".
        if (t == QLatin1String("cpf"))
            return QStringLiteral("CPF");
        return t.contains(QLatin1String("cpf")) ? QStringLiteral("RG + CPF") : QStringLiteral("RG");
    }
    if (doc.tipo == TipoDeDocumento::Casamento)
        return QStringLiteral("Certidão de casamento");
    if (tipoDeMatricula(doc.tipo)) {
        const QString base = doc.tipo == TipoDeDocumento::MatriculaFinal ? QStringLiteral("Matrícula (trecho final)")
                                                                         : QStringLiteral("Matrícula");
        return leitura.matricula.isEmpty() ? base : base + QLatin1Char(' ') + matriculaEscrita(leitura.matricula);
    }
    return rotuloTipoTriagem(doc.tipo);
}

QStringList itensGuardados(const QJsonArray& pendentesDaOutra, const std::vector<DocTriagem>& docs, bool proprietarios)
{
    QStringList itens;
    for (const QJsonValue& v : pendentesDaOutra) {
        // An entry that is not an object, or lacks a key, yields empty text and 0 pages instead of
        // failing, so a damaged entry still makes a row.
        const QJsonObject e = v.toObject();
        const TipoDeDocumento tipo = tipoDeDocumentoDaChave(e.value("tipo").toString());
        // The kind is asked for with !proprietarios because the list shows what the other window
        // will make of the document, which may differ from its form here.
        itens.append(QStringLiteral("%1 — %2 (de antes)")
                         .arg(rotuloTipoTriagem(formaNaJanela(tipo, !proprietarios, e.value("paginas").toInt())),
                              QFileInfo(e.value("arquivo").toString()).fileName()));
    }
    // Each as the other window will list it.
    const Marca marca = marcaDaOutraJanela(proprietarios);
    for (const DocTriagem& d : docs) {
        if (d.destino != marca)
            continue;
        itens.append(QStringLiteral("%1 — %2%3")
                         .arg(rotuloTipoTriagem(formaNaJanela(d.tipo, !proprietarios, d.paginas)),
                              QFileInfo(d.arquivo).fileName(),
                              d.situacao == SituacaoDoDoc::Lida ? QStringLiteral(" · já lido") : QString()));
    }
    return itens;
}

QString tituloDosCartoes(const std::vector<Cartao>& cartoes, bool proprietarios)
{
    // The owners window counts the holders of its first card, the neighbours window counts cards.
    // One owners card with three holders gives 3; three neighbours' cards give 3 whatever their
    // holders.
    if (proprietarios)
        return QStringLiteral("Proprietários  %1").arg(cartoes.empty() ? 0 : cartoes.front().quantidade);
    return QStringLiteral("Confrontantes  %1").arg(int(cartoes.size()));
}

QString tituloDosGuardados(int guardados, bool proprietarios)
{
    const QString base = proprietarios ? QStringLiteral("Confrontantes") : QStringLiteral("Proprietários");
    return guardados == 0 ? base : base + QStringLiteral("  · %1 guardado(s)").arg(guardados);
}

// ------------------------------------------------------------------- header

Espera leiturasEsperando(const std::vector<Cartao>& cartoes, const std::vector<DocTriagem>& docs,
                         const Impressao& impressao, const EstimativaDaLeitura& estimativa)
{
    Espera e;
    const PlanoDaRodada plano = planoDaRodada(cartoes, docs, impressao);
    for (const PassoDaLeitura& p : plano.vagas) {
        ++e.leituras;
        // The slot found is used without a null test, so each p.vaga must be the key of a slot in
        // cartoes, the same list the plan was made from.
        e.tokens += estimativa(chaveTipoVaga(vagaPorChave(cartoes, p.vaga)->tipo), p.arquivos);
    }
    // Each file to identify is a reading of its own, while a slot's files go together. Two slots
    // with two photos each and three unidentified files make five readings.
    for (const QString& arquivo : plano.identificar) {
        ++e.leituras;
        e.tokens += estimativa(kTipoDaIdentificacao, {arquivo});
    }
    return e;
}

QString textoDoCabecalho(int lidas, int total, int esperando, const QString& tokens, const QString& creditos)
{
    const QString fila = esperando == 0
                             ? QString()
                             : QStringLiteral(" · %1 esperando leitura (~%2 QuarvelTokens)").arg(esperando).arg(tokens);
    // The two numbers go in first, then the texts by one arg call, so a "%" in the credits cannot
    // be taken for a place to fill. fila is markup made here, so only creditos is escaped.
    return QStringLiteral("<b>Leituras: %1 de %2</b>%3 &nbsp;·&nbsp; %4")
        .arg(lidas)
        .arg(total)
        .arg(fila, creditos.toHtmlEscaped());
}

} // namespace Zelvar
