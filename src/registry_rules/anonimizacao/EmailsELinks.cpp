#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <QUrl>

#include <algorithm>
#include <utility>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/Anonimizar.h"

namespace Zelvar::anonimizacao {

namespace {

// ---------------------------------------------------------------- e-mails

// A piece of an address between its dots, and what joins two pieces: a dot
// glued to both (a dot with a blank after it only ends a sentence), a dot
// with blanks on both sides, or the dot spelled out ("ponto", "dot", in
// brackets or not).
const QString kPedaco = QStringLiteral("[\\w+-]+");
const QString kPonto = QStringLiteral("(?:\\.(?=[\\w+-])|[ \\t]+\\.[ \\t]+|[ \\t]+(?:ponto|dot)[ \\t]+|[ \\t]*[(\\[{]"
                                      "[ \\t]*(?:ponto|dot)[ \\t]*[)\\]}][ \\t]*)");

// The at sign in each way it is written: the sign, with blanks or not; the
// word ("arroba", "at") in brackets; the word alone, which is as often a
// weight ("por arroba do boi") or English ("P1 at 12"), and so needs a dot
// in what follows it.
const QRegularExpression& arroba()
{
    static const QRegularExpression a(QStringLiteral("[ \\t]*@[ \\t]*|[ \\t]*[(\\[{][ \\t]*(?:arroba|at)[ \\t]*[)\\]}]"
                                                     "[ \\t]*|(?<solta>[ \\t]+(?:arroba|at)[ \\t]+)"),
                                      kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    return a;
}

// Where the user's part of an address that ends at fim begins: its pieces
// joined as kPonto joins them, or by a hyphen that wraps it at a line's end
// ("ermelinda.dos-⏎santos@…"), or fim when there is none.
qsizetype inicioDoUsuario(const QString& texto, qsizetype fim)
{
    static const QRegularExpression usuario(QStringLiteral("(?<![\\w+.-])(?:") + kPedaco
                                                + QStringLiteral("(?:(?<=-)[ \\t]*\\r?\\n[ \\t]*|") + kPonto
                                                + QStringLiteral("))*") + kPedaco + QStringLiteral("$"),
                                            kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype desde = std::max<qsizetype>(0, fim - 160);
    const QRegularExpressionMatch m = usuario.match(texto.left(fim), desde);
    return m.hasMatch() ? m.capturedStart() : fim;
}

// The domain's pieces right at inicio; after the at sign's word alone
// (solta), two pieces at least and a letter in the last ("P1 at 12 dot 3"
// is a survey's). Where it ends, or inicio when none.
qsizetype fimDoDominio(const QString& texto, qsizetype inicio, bool solta)
{
    static const QRegularExpression dominio(QStringLiteral("\\G(") + kPedaco + QStringLiteral(")(?:") + kPonto
                                                + QStringLiteral("(") + kPedaco + QStringLiteral("))*"),
                                            kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression letra(QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = dominio.match(texto, inicio);
    if (!m.hasMatch())
        return inicio;
    if (solta && (m.capturedLength(2) == 0 || !m.captured(2).contains(letra)))
        return inicio;
    return m.capturedEnd();
}

// Every e-mail address in the text, in any of the forms it is written:
// "joana.reis@uol.com.br", "joana ponto reis arroba gmail ponto com",
// "joana.reis [at] gmail", "marta . lins @ gmail . com", "jreis at uol dot
// com dot br". The user's part and the domain, the at sign between: one
// address, masked whole, for the user's part alone is the person's name as
// often.
std::vector<Trecho> emails(const QString& texto)
{
    std::vector<Trecho> achados;
    for (auto it = arroba().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch a = it.next();
        if (!achados.empty() && a.capturedStart() < achados.back().fim)
            continue;
        const qsizetype inicio = inicioDoUsuario(texto, a.capturedStart());
        const qsizetype fim = fimDoDominio(texto, a.capturedEnd(), a.capturedLength(QStringLiteral("solta")) > 0);
        if (inicio < a.capturedStart() && fim > a.capturedEnd())
            achados.push_back({inicio, fim});
    }
    return achados;
}

// ------------------------------------------------------------------ links

// A link: its scheme or "www.", or a host with a known ending right before
// its path ("wa.me/5562…"); up to a blank, a quote or an angle bracket.
const QRegularExpression& link()
{
    static const QRegularExpression l(
        QStringLiteral("(?<![\\w@./-])(?:https?://|www\\.|(?:[a-z0-9-]+\\.)+(?:br|com|me|net|org|io|ly)(?=[/?]))"
                       "[^\\s<>\"'`]*"),
        kSemCaixa);
    return l;
}

// The length of a link less the marks that end the sentence after it ("ver
// https://x.br/a." leaves its dot to the sentence); a closing parenthesis
// only when the link opened none.
qsizetype semPontuacaoFinal(const QString& link)
{
    qsizetype fim = link.size();
    while (fim > 0) {
        const QChar c = link.at(fim - 1);
        const bool fecha = c == u')' && link.left(fim).count(u'(') < link.left(fim).count(u')');
        if (!QStringLiteral(".,;:!?").contains(c) && !fecha)
            break;
        --fim;
    }
    return fim;
}

// The tag of a value by its key, where the key says whose it is
// ("nome=", "cpf=", "email="); empty for any other key.
QString etiquetaDaChave(const QString& chave)
{
    static const QList<std::pair<QStringList, QString>> chaves = {
        {{"NOME", "NAME", "NOME_COMPLETO", "FULL_NAME", "FIRST_NAME", "LAST_NAME", "SOBRENOME", "USUARIO", "USER",
          "RESPONSAVEL", "PROPRIETARIO", "TITULAR", "CLIENTE"},
         QStringLiteral("[nome]")},
        {{"EMAIL", "E-MAIL", "MAIL"}, QStringLiteral("[e-mail]")},
        {{"CPF"}, QStringLiteral("[CPF]")},
        {{"CNPJ"}, QStringLiteral("[CNPJ]")},
        {{"RG"}, QStringLiteral("[RG]")},
        {{"TEL", "TELEFONE", "FONE", "PHONE", "CELULAR", "CEL", "WHATSAPP", "WHATS", "WA"},
         QStringLiteral("[telefone]")},
        {{"CEP"}, QStringLiteral("[CEP]")},
        {{"ENDERECO", "ADDRESS", "RUA", "LOGRADOURO"}, QStringLiteral("[endereço]")},
        {{"NASCIMENTO", "DATA_NASCIMENTO", "DATANASCIMENTO", "DN", "BIRTH", "BIRTHDATE"}, QStringLiteral("[data]")},
    };
    const QString forma = normalizarTexto(chave).replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const auto& [nomes, etiqueta] : chaves) {
        if (nomes.contains(forma))
            return etiqueta;
    }
    return {};
}

// A part of a link (a path's segment, a query's value, the fragment) as it
// may leave: decoded ("Joana+Quevedo", "joana%40gmail.com"; a path's
// hyphens and underscores are its blanks, "joana-quevedo"), and masked by
// its key when the key says whose it is, else by the anonymiser itself; a
// number of ten to thirteen digits alone is a phone with its area code,
// and its country's too ("wa.me/5562991234567"). The raw part when nothing
// of it is a person's.
QString parteDoLink(const QString& crua, const QString& chave, bool consulta, const QStringList& nomes)
{
    static const QRegularExpression telefone(QStringLiteral("^\\+?\\d{10,13}$"));
    QString decodificada = crua;
    if (consulta)
        decodificada.replace(QLatin1Char('+'), QLatin1Char(' '));
    decodificada = QUrl::fromPercentEncoding(decodificada.toUtf8());
    if (!consulta)
        decodificada.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (decodificada.trimmed().isEmpty())
        return crua;
    const QString pelaChave = etiquetaDaChave(chave);
    if (!pelaChave.isEmpty())
        return pelaChave;
    if (telefone.match(crua).hasMatch())
        return QStringLiteral("[telefone]");
    const QString mascarada = anonimizar(decodificada, nomes);
    return mascarada == decodificada ? crua : mascarada;
}

// The link with every value of its path, its query and its fragment
// masked (parteDoLink); its scheme, host and keys kept, for they say which
// service the office points to and what it asks there. A user before the
// host ("joana@…") is a person's.
QString linkMascarado(const QString& link, const QStringList& nomes)
{
    static const QRegularExpression autoridade(QStringLiteral("^(?:[a-z][a-z0-9+.-]*://)?(?:([^/?#@]*)@)?[^/?#]*"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch a = autoridade.match(link);
    QString saida = link.left(a.capturedEnd());
    if (a.capturedLength(1) > 0)
        saida.replace(a.capturedStart(1), a.capturedLength(1), QStringLiteral("[nome]"));
    QString resto = link.mid(a.capturedEnd());
    QString fragmento;
    if (const qsizetype f = resto.indexOf(QLatin1Char('#')); f >= 0) {
        fragmento = parteDoLink(resto.mid(f + 1), {}, false, nomes);
        resto.truncate(f);
    }
    QString consulta;
    const qsizetype q = resto.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        QStringList pares;
        for (const QString& par : resto.mid(q + 1).split(QLatin1Char('&'))) {
            const qsizetype igual = par.indexOf(QLatin1Char('='));
            pares << (igual < 0 ? parteDoLink(par, {}, true, nomes)
                                : par.left(igual + 1) + parteDoLink(par.mid(igual + 1), par.left(igual), true, nomes));
        }
        consulta = QLatin1Char('?') + pares.join(QLatin1Char('&'));
        resto.truncate(q);
    }
    QStringList segmentos = resto.split(QLatin1Char('/'));
    for (QString& s : segmentos)
        s = parteDoLink(s, {}, false, nomes);
    saida += segmentos.join(QLatin1Char('/')) + consulta;
    return fragmento.isEmpty() && !link.contains(QLatin1Char('#')) ? saida : saida + QLatin1Char('#') + fragmento;
}

// Every link of the text, masked by linkMascarado.
QString links(const QString& texto, const QStringList& nomes)
{
    QString saida;
    qsizetype copiado = 0;
    for (auto it = link().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString inteiro = m.captured().left(semPontuacaoFinal(m.captured()));
        saida += QStringView(texto).mid(copiado, m.capturedStart() - copiado);
        saida += linkMascarado(inteiro, nomes);
        copiado = m.capturedStart() + inteiro.size();
    }
    return saida + texto.mid(copiado);
}

} // namespace

// Links first, read whole: an address or a name inside one is read by its
// place in it, and the host and the keys stay; then e-mails, in any of the
// forms they are written, before any rule reads the user's part as a name.
const std::vector<Regra>& emailsELinks()
{
    static const std::vector<Regra> tabela = {
        {"link",
         {links},
         QString(),
         "um link leva dados de alguém no caminho e na consulta; o endereço do serviço e as chaves ficam",
         "ver https://exemplo.br/form?nome=Joana+Reis&lang=pt",
         "ver https://exemplo.br/form?nome=[nome]&lang=pt"},
        {"e-mail",
         {emails},
         QStringLiteral("[e-mail]"),
         "um endereço de e-mail é de alguém, escrito como for: com a arroba, por extenso, espaçado, em inglês",
         "Contato: joana.silva@gmail.com ou joana ponto silva arroba hotmail ponto com",
         "Contato: [e-mail] ou [e-mail]"},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
