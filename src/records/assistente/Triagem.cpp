#include "records/assistente/Triagem.h"
#include "records/Textos.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/ProvasDaPessoa.h"
#include "storage/pasta/ValoresJson.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace Zelvar {

const QStringList kPalavrasTipo = {"MATRICULA",  "MAT",        "TRANSCRICAO",  "FINAL",        "TRECHO",
                                   "ULTIMA",     "ULTIMAS",    "PAGINA",       "PAGINAS",      "PAG",
                                   "INTEIRA",    "CERTIDAO",   "CASAMENTO",    "RG",           "CPF",
                                   "CNH",        "IDENTIDADE", "HABILITACAO",  "DOC",          "DOCUMENTO",
                                   "DOCS",       "FRENTE",     "VERSO",        "COMPROVANTE",  "ENDERECO",
                                   "RESIDENCIA", "CONTA",      "LUZ",          "ENERGIA",      "AGUA",
                                   "CCIR",       "ITR",        "DITR",         "CAFIR",        "CAR",
                                   "RECIBO",     "SCAN",       "SCANNER",      "DIGITALIZADO", "DIGITALIZACAO",
                                   "IMG",        "IMAGEM",     "FOTO",         "WHATSAPP",     "IMAGE",
                                   "PDF",        "DE",         "DA",           "DO",           "DOS",
                                   "DAS",        "E",          "CONFRONTANTE", "VIZINHO",      "PROPRIETARIO",
                                   "CONJUGE",    "ESPOSA",     "MARIDO",       "NOVA",         "NOVO",
                                   "ATUALIZADA", "COPIA",      "CNPJ",         "DSC",          "DSCN",
                                   "DCIM",       "PXL",        "SCREENSHOT",   "CAPTURA"};

namespace {

const char* const kSituacoes[] = {"", "lido", "grande", "mudou"}; // by SituacaoDoDoc

const Marca kMarcas[] = {Marca::Proprietarios, Marca::Confrontantes, Marca::Fora};

// The word the drawing keeps for a marker.
QString textoDaMarca(Marca marca)
{
    switch (marca) {
    case Marca::Proprietarios:
        return QStringLiteral("@proprietarios");
    case Marca::Confrontantes:
        return QStringLiteral("@confrontantes");
    case Marca::Fora:
        break;
    }
    return QStringLiteral("@fora");
}

// The kinds of a listed document in the wizard's order, with the words
// the drawing keeps and the requests send, their labels and whether the
// online service reads them.
struct TipoTriagem
{
    TipoDeDocumento tipo;
    const char* chave;
    const char* rotulo;
    bool comIa;
};

const TipoTriagem kTipos[] = {{TipoDeDocumento::Matricula, "matricula", "Matrícula inteira", true},
                              {TipoDeDocumento::MatriculaFinal, "matricula_final", "Matrícula (trecho final)", true},
                              {TipoDeDocumento::Identidade, "identidade", "RG, CPF ou CNH", true},
                              {TipoDeDocumento::Casamento, "casamento", "Certidão de casamento", true},
                              {TipoDeDocumento::Comprovante, "comprovante", "Comprovante de endereço", false},
                              {TipoDeDocumento::Ccir, "ccir", "CCIR", false},
                              {TipoDeDocumento::Itr, "itr", "ITR", false},
                              {TipoDeDocumento::Car, "car", "CAR", false},
                              {TipoDeDocumento::Auto, "auto", "A IA identifica", true}};

const TipoTriagem* tipoTriagem(TipoDeDocumento tipo)
{
    for (const TipoTriagem& t : kTipos) {
        if (t.tipo == tipo)
            return &t;
    }
    return nullptr;
}

// The file name's words: without folder and last suffix, in normal form,
// split at everything that is no letter or digit and between letters and
// digits. "matrícula_123-final.pdf" gives MATRICULA, 123, FINAL.
QStringList palavras(const QString& caminho)
{
    static const QRegularExpression separador(QStringLiteral("[^A-Z0-9]+"));
    static const QRegularExpression letraDigito(QStringLiteral("([A-Z])([0-9])"));
    static const QRegularExpression digitoLetra(QStringLiteral("([0-9])([A-Z])"));
    QString texto = normalizarTexto(QFileInfo(caminho).completeBaseName());
    texto.replace(separador, QStringLiteral(" "));
    texto.replace(letraDigito, QStringLiteral("\\1 \\2"));
    texto.replace(digitoLetra, QStringLiteral("\\1 \\2"));
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool algumaDe(const QStringList& w, const QStringList& procuradas)
{
    return std::any_of(procuradas.cbegin(), procuradas.cend(), [&](const QString& p) { return w.contains(p); });
}

bool algumaComeca(const QStringList& w, const QLatin1String& inicio)
{
    return std::any_of(w.cbegin(), w.cend(), [&](const QString& p) { return p.startsWith(inicio); });
}

TipoDeDocumento tipoDaMatricula(const QStringList& w, int paginas)
{
    const bool trecho = algumaDe(w, {"FINAL", "TRECHO", "ULTIMA", "ULTIMAS"});
    const bool poucasPaginas = paginas >= 1 && paginas <= 3 && !w.contains(QLatin1String("INTEIRA"));
    return trecho || poucasPaginas ? TipoDeDocumento::MatriculaFinal : TipoDeDocumento::Matricula;
}

// The deed slot of a card: it belongs to no holder.
bool daMatricula(const Vaga& v)
{
    return v.titular < 0;
}

// A slot that no reading filled and no other document was promised.
bool aberta(const Vaga& v, const QStringList& ocupadas)
{
    return !v.lida && !ocupadas.contains(v.chave);
}

bool abertaVazia(const Vaga& v, const QStringList& ocupadas)
{
    return aberta(v, ocupadas) && v.arquivos.isEmpty();
}

// The key of the first slot of the cards, in card and slot order, that passes.
template <typename Teste> QString primeiraVaga(const std::vector<Cartao>& cartoes, Teste teste)
{
    for (const Cartao& c : cartoes) {
        for (const Vaga& v : c.vagas) {
            if (teste(c, v))
                return v.chave;
        }
    }
    return QString();
}

// The deed slot of the card whose deed it may be (matriculaPodeSerDoCartao)
// that passes the test: the card of its very number first, else the first.
template <typename Teste>
QString vagaDaMatriculaDoDocumento(const DocTriagem& doc, const std::vector<Cartao>& cartoes, Teste teste)
{
    const QString numero = numeroDoDocumento(doc);
    const QStringList titulares = doc.leitura.nomes();
    if (!numero.isEmpty())
        for (const Cartao& c : cartoes)
            if (!c.publico && soDigitos(c.matricula) == numero) {
                const auto vaga = std::find_if(c.vagas.cbegin(), c.vagas.cend(), daMatricula);
                if (vaga != c.vagas.cend())
                    return vaga->chave;
            }
    return primeiraVaga(cartoes, [&](const Cartao& c, const Vaga& v) {
        return daMatricula(v) && matriculaPodeSerDoCartao(c, numero, titulares) && teste(v);
    });
}

// A deed of the other window's table goes there, and so does one that
// looks like the other window's (pareceDaOutra) unless its number is of a
// card here; one whose number no card of either window has, on cards that
// know their own, waits for the user.
Destino destinoDaMatricula(const DocTriagem& doc, const std::vector<Cartao>& cartoes, const OutraJanela& outra,
                           Marca marcaDaOutra, const QStringList& ocupadas, bool proprietarios, bool pareceDaOutra)
{
    const QString numero = numeroDoDocumento(doc);
    const bool daqui = !numero.isEmpty() && std::any_of(cartoes.cbegin(), cartoes.cend(), [&](const Cartao& c) {
        return soDigitos(c.matricula) == numero;
    });
    if (!daqui && (pareceDaOutra || (!numero.isEmpty() && outra.matriculas.contains(numero))))
        return marcaDaOutra;
    // The owners' deed may come in several files; a neighbour's excerpt takes one box.
    return Destino::vaga(vagaDaMatriculaDoDocumento(
        doc, cartoes, [&](const Vaga& v) { return proprietarios || abertaVazia(v, ocupadas); }));
}

// Words of a name that tell people apart: those longer than 2 characters,
// in normal form.
QStringList palavrasDoNome(const QString& nome)
{
    QStringList longas;
    for (const QString& p : normalizarTexto(nome).split(QLatin1Char(' ')))
        if (p.size() > 2)
            longas.append(p);
    return longas;
}

// How well the name fits the person, when it may be theirs (podeSerAPessoa):
// words of the name found in the person's name, the person's first name
// weighing 3, any other word 1; 0 when it cannot be the person.
int pontos(const QString& nome, const QString& pessoa)
{
    if (!podeSerAPessoa(nome, pessoa))
        return 0;
    const QStringList daPessoa = normalizarTexto(pessoa).split(QLatin1Char(' '));
    int total = 0;
    for (const QString& p : palavrasDoNome(nome))
        if (daPessoa.contains(p))
            total += p == daPessoa.constFirst() ? 3 : 1;
    return total;
}

// The people whose documents the slot takes: its holder (or spouse), and
// both of the couple for a marriage certificate.
QStringList pessoasDaVaga(const Cartao& cartao, const Vaga& vaga)
{
    QStringList pessoas{pessoaDaVaga(cartao, vaga)};
    if (vaga.tipo == TipoVaga::Casamento && vaga.titular >= 0 && vaga.titular < int(cartao.titulares.size()))
        pessoas.append(nomeDoConjuge(cartao.titulares[size_t(vaga.titular)]));
    return pessoas;
}

int maisPontos(const QString& nome, const QStringList& pessoas)
{
    int melhor = 0;
    for (const QString& p : pessoas)
        melhor = std::max(melhor, pontos(nome, p));
    return melhor;
}

// One person a document of a person may be: the person of a slot here, or
// one of the other window's people (vaga null); how well the name fits
// (pontos) and what the evidence read says of them.
struct Candidata
{
    const Vaga* vaga = nullptr;
    int pontos = 0;
    Evidencia prova = Evidencia::SoONome;
};

// The people the name may be, here and in the other window, with what an
// identity document's reading says of each (a document not read yet, or of
// another kind, says nothing but its name).
std::vector<Candidata> candidatas(const DocTriagem& doc, const QString& nome, const std::vector<Cartao>& cartoes,
                                  const OutraJanela& daOutra)
{
    const bool comProvas = doc.tipo == TipoDeDocumento::Identidade && !doc.leitura.vazia();
    const Pessoa lida = pessoaDaLeitura(doc.leitura);
    const auto prova = [&](const Pessoa& p) { return comProvas ? evidencia(lida, p) : Evidencia::SoONome; };
    std::vector<Candidata> todas;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (vagaAceita(v, doc.tipo))
                if (const int p = maisPontos(nome, pessoasDaVaga(c, v)); p > 0)
                    todas.push_back(
                        {&v, p,
                         v.tipo == TipoVaga::Identidade ? prova(pessoaDaVagaPorProvas(c, v)) : Evidencia::SoONome});
    const std::vector<Pessoa> provas = provasDosCartoes(daOutra.cartoes);
    for (int i = 0; i < daOutra.pessoas.size(); ++i)
        if (const int p = pontos(nome, daOutra.pessoas[i]); p > 0)
            todas.push_back({nullptr, p, i < int(provas.size()) ? prova(provas[size_t(i)]) : Evidencia::SoONome});
    return todas;
}

// The people a document's name may be that fit it best, once the evidence
// read has left out those it tells apart (when that leaves anyone) and,
// where it proves one, kept only those it proves: their slots here, and whether one of the other
// window's people is among them.
struct MaisProvaveis
{
    std::vector<const Vaga*> aqui;
    bool ali = false;
    bool provadas = false; // by evidence, not the name alone
};
MaisProvaveis maisProvaveis(const DocTriagem& doc, const QString& nome, const std::vector<Cartao>& cartoes,
                            const OutraJanela& daOutra)
{
    std::vector<Candidata> todas = candidatas(doc, nome, cartoes, daOutra);
    const auto tirar = [&todas](auto teste) {
        todas.erase(std::remove_if(todas.begin(), todas.end(), teste), todas.end());
    };
    // Those the evidence tells apart leave while someone is left: with no
    // namesake at all, the read value is offered against a mistyped one.
    if (std::any_of(todas.cbegin(), todas.cend(), [](const Candidata& c) { return c.prova != Evidencia::Contraria; }))
        tirar([](const Candidata& c) { return c.prova == Evidencia::Contraria; });
    MaisProvaveis m;
    m.provadas =
        std::any_of(todas.cbegin(), todas.cend(), [](const Candidata& c) { return c.prova == Evidencia::Certa; });
    if (m.provadas)
        tirar([](const Candidata& c) { return c.prova != Evidencia::Certa; });
    int melhor = 0;
    for (const Candidata& c : todas)
        melhor = std::max(melhor, c.pontos);
    for (const Candidata& c : todas)
        if (c.pontos == melhor) {
            if (c.vaga)
                m.aqui.push_back(c.vaga);
            else
                m.ali = true;
        }
    return m;
}

// On the name alone, namesakes fit it equally: two here, or one here and
// one in the other window.
bool empate(const MaisProvaveis& m)
{
    return !m.provadas && (m.aqui.size() > 1 || (m.ali && !m.aqui.empty()));
}

// The name a document of a person gives: the one read, else its file's.
QString nomeDoDocumento(const DocTriagem& doc, const QString& nomeLido)
{
    return nomeLido.trimmed().isEmpty() ? pessoaPeloNome(doc.arquivo) : nomeLido;
}

// A document that names a person goes to the open slot of the person it is
// (maisProvaveis): the name decides only when one person fits it best, so
// that namesakes the evidence does not tell apart leave the document
// without a box for the engineer to choose and nothing is written into the
// namesake's row. Proved, the person is the first slot it fits (one person
// may hold a holder's and a spouse's slot). It goes to the other window when
// only a person there fits, and nowhere when its person is here without an
// open slot. A name that may be nobody's here, or only people the evidence
// tells apart, only takes the slot of a person still without a name; a
// document naming nobody (a phone's picture not read yet) takes the first
// empty slot.
Destino destinoDaPessoa(const DocTriagem& doc, const std::vector<Cartao>& cartoes, const QStringList& ocupadas,
                        const QString& nomeLido, const OutraJanela& daOutra, Marca outra)
{
    const QString nome = nomeDoDocumento(doc, nomeLido);
    if (nome.trimmed().isEmpty())
        return Destino::vaga(primeiraVaga(cartoes, [&](const Cartao&, const Vaga& v) {
            return vagaAceita(v, doc.tipo) && abertaVazia(v, ocupadas);
        }));
    const MaisProvaveis m = maisProvaveis(doc, nome, cartoes, daOutra);
    if (m.aqui.empty() && !m.ali)
        return Destino::vaga(primeiraVaga(cartoes, [&](const Cartao& c, const Vaga& v) {
            return vagaAceita(v, doc.tipo) && abertaVazia(v, ocupadas) && pessoaDaVaga(c, v).isEmpty();
        }));
    if (m.aqui.empty())
        return outra;
    if (empate(m))
        return Destino();
    return aberta(*m.aqui.front(), ocupadas) ? Destino::vaga(m.aqui.front()->chave) : Destino();
}

// Lists one folder in the file system's order, going into a subfolder as it
// comes. Returns false once the list is full.
bool listarDocumentosDaPasta(const QString& pasta, int nivel, int limite, QStringList& arquivos,
                             const AoAbrirPasta& aoAbrir, QStringList* outros, int* alem)
{
    // Files of the folder itself are at depth 1; those of a sub-subfolder
    // (nivel 2) at depth 3, the deepest listed.
    constexpr int kNivelMaisFundo = 2;
    if (aoAbrir)
        aoAbrir(pasta);
    // Pipes, devices, dangling links and unreadable files are listed too, by
    // name only: the door that receives them refuses each, saying why.
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            const bool ligacao = info.isSymLink() || info.isJunction();
            if (!ligacao && nivel < kNivelMaisFundo
                && !listarDocumentosDaPasta(info.filePath(), nivel + 1, limite, arquivos, aoAbrir, outros, alem))
                return false;
            continue;
        }
        if (!extensaoAceita(info.fileName())) {
            if (outros && outros->size() < limite)
                outros->append(info.filePath());
            continue;
        }
        if (arquivos.size() < limite)
            arquivos.append(info.filePath());
        else if (alem)
            ++*alem; // counted, not kept
        else
            return false;
    }
    return true;
}

} // namespace

QJsonObject DocTriagem::paraJson() const
{
    QJsonObject o{{"arquivo", arquivo},
                  {"tipo", chaveDoTipo(tipo)},
                  {"paginas", paginas},
                  {"destino", destino.texto()},
                  {"situacao", QLatin1String(kSituacoes[int(situacao)])},
                  {"manual", manual},
                  {"resultado", leitura.json}};
    if (listadoComo.existe)
        o.insert("arquivoComo", identidadeParaJson(listadoComo));
    if (listadoComo.existe && conteudo.valido()) {
        o.insert("impressao", conteudo.impressao);
        o.insert("resumo", conteudo.resumo);
    }
    return o;
}

DocTriagem DocTriagem::deJson(const QJsonObject& o)
{
    DocTriagem d;
    d.arquivo = o.value("arquivo").toString();
    d.tipo = tipoDeDocumentoDaChave(o.value("tipo").toString());
    d.paginas = inteiroDe(o.value("paginas"), 0);
    d.destino = Destino::doTexto(o.value("destino").toString());
    const QString situacao = o.value("situacao").toString();
    for (int i = 0; i < int(std::size(kSituacoes)); ++i)
        if (situacao == QLatin1String(kSituacoes[i]))
            d.situacao = SituacaoDoDoc(i);
    d.manual = o.value("manual").toBool(false);
    d.leitura = leituraDoDocumento(o.value("resultado").toObject());
    d.listadoComo = identidadeDeJson(o.value("arquivoComo").toObject());
    d.conteudo = {o.value("impressao").toString(), o.value("resumo").toString()};
    if (!d.listadoComo.existe || !d.conteudo.valido())
        d.conteudo = {};
    return d;
}

bool nadaLidoNoDocumento(const DocTriagem& doc)
{
    return doc.situacao == SituacaoDoDoc::Lida && !doc.leitura.vazia() && doc.leitura.nadaLido();
}

Destino Destino::vaga(const QString& chave)
{
    Destino d;
    d.chave = chave;
    return d;
}

Destino Destino::doTexto(const QString& texto)
{
    for (const Marca marca : kMarcas)
        if (texto == textoDaMarca(marca))
            return marca;
    return vaga(texto);
}

QString Destino::texto() const
{
    return marca ? textoDaMarca(*marca) : chave;
}

std::vector<TipoDeDocumento> tiposTriagem()
{
    std::vector<TipoDeDocumento> tipos;
    for (const TipoTriagem& t : kTipos)
        tipos.push_back(t.tipo);
    return tipos;
}

QString chaveDoTipo(TipoDeDocumento tipo)
{
    const TipoTriagem* t = tipoTriagem(tipo);
    return t ? QString::fromLatin1(t->chave) : QStringLiteral("outro");
}

TipoDeDocumento tipoDeDocumentoDaChave(const QString& chave)
{
    for (const TipoTriagem& t : kTipos)
        if (chave == QLatin1String(t.chave))
            return t.tipo;
    return TipoDeDocumento::Auto;
}

QString rotuloTipoTriagem(TipoDeDocumento tipo)
{
    const TipoTriagem* t = tipoTriagem(tipo);
    return QString::fromUtf8(t ? t->rotulo : "A IA identifica");
}

bool tipoComIa(TipoDeDocumento tipo)
{
    const TipoTriagem* t = tipoTriagem(tipo);
    return t && t->comIa;
}

bool tipoDeMatricula(TipoDeDocumento tipo)
{
    return tipo == TipoDeDocumento::Matricula || tipo == TipoDeDocumento::MatriculaFinal;
}

bool vagaAceita(const Vaga& vaga, TipoDeDocumento tipo)
{
    // Either form of a deed goes on any deed slot: the pages decide where it fits.
    if (tipoDeMatricula(tipo))
        return vaga.titular < 0;
    return tipoDaVaga(vaga) == tipo;
}

TipoDeDocumento tipoDaVaga(const Vaga& vaga)
{
    switch (vaga.tipo) {
    case TipoVaga::Matricula:
        return TipoDeDocumento::Matricula;
    case TipoVaga::MatriculaFinal:
        return TipoDeDocumento::MatriculaFinal;
    case TipoVaga::Casamento:
        return TipoDeDocumento::Casamento;
    case TipoVaga::Identidade:
        break;
    }
    return TipoDeDocumento::Identidade;
}

TipoDeDocumento tipoPeloNome(const QString& caminho, int paginas)
{
    const QStringList w = palavras(caminho);
    const bool temMatricula = w.contains(QLatin1String("MATRICULA"));
    if (w.contains(QLatin1String("CASAMENTO")))
        return TipoDeDocumento::Casamento;
    if (w.contains(QLatin1String("CERTIDAO")) && algumaDe(w, {"CASAMENTO", "CAS"}))
        return TipoDeDocumento::Casamento;
    if (w.contains(QLatin1String("CCIR")))
        return TipoDeDocumento::Ccir;
    if (algumaDe(w, {"ITR", "DITR", "CAFIR"}))
        return TipoDeDocumento::Itr;
    if (w.contains(QLatin1String("CAR")) && !algumaDe(w, {"MATRICULA", "MAT"}))
        return TipoDeDocumento::Car;
    if (algumaDe(w, {"COMPROVANTE", "RESIDENCIA", "LUZ", "ENERGIA", "AGUA"})
        || (w.contains(QLatin1String("CONTA")) && !temMatricula) || w.contains(QLatin1String("ENDERECO")))
        return TipoDeDocumento::Comprovante;
    if (algumaDe(w, {"MATRICULA", "MAT", "TRANSCRICAO", "MATR"}) || algumaComeca(w, QLatin1String("MATRIC")))
        return tipoDaMatricula(w, paginas);
    if (algumaDe(w, {"RG", "CPF", "CNH", "IDENTIDADE", "HABILITACAO"}) || algumaComeca(w, QLatin1String("IDENTID")))
        return TipoDeDocumento::Identidade;
    return paginas > 4 ? TipoDeDocumento::Matricula : TipoDeDocumento::Auto;
}

TipoDeDocumento tipoDaLeitura(const QString& tipoLido)
{
    const QString t = normalizarTexto(tipoLido);
    if (t.contains(QLatin1String("CASAMENTO")))
        return TipoDeDocumento::Casamento;
    if (t.contains(QLatin1String("MATRICULA")) || t.contains(QLatin1String("TRANSCRICAO")))
        return TipoDeDocumento::Matricula;
    if (t == QLatin1String("RG") || t == QLatin1String("CPF") || t == QLatin1String("CNH")
        || t.contains(QLatin1String("RG CPF")) || t.contains(QLatin1String("RG_CPF"))
        || t.contains(QLatin1String("IDENTIDADE")))
        return TipoDeDocumento::Identidade;
    if (t.contains(QLatin1String("COMPROVANTE")))
        return TipoDeDocumento::Comprovante;
    if (t.contains(QLatin1String("CCIR")))
        return TipoDeDocumento::Ccir;
    if (t.contains(QLatin1String("ITR")))
        return TipoDeDocumento::Itr;
    if (t == QLatin1String("CAR"))
        return TipoDeDocumento::Car;
    return TipoDeDocumento::Outro;
}

QString numeroPeloNome(const QString& caminho)
{
    static const QRegularExpression numero(
        QStringLiteral("(?<![0-9])([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]{3,7})(?![0-9])"));
    const QRegularExpressionMatch m = numero.match(QFileInfo(caminho).completeBaseName());
    return m.hasMatch() ? soDigitos(m.captured(1)) : QString();
}

QString pessoaPeloNome(const QString& caminho)
{
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    QStringList nome;
    for (const QString& p : palavras(caminho)) {
        if (p.size() > 2 && !kPalavrasTipo.contains(p) && !p.contains(digito))
            nome.append(p);
    }
    return nome.join(QLatin1Char(' '));
}

namespace {

// How much a file name says: 2 for its kind, 1 more for whose it is (a
// number that starts with 0, a scanner's "scan001", is no deed's).
int quantoONomeDiz(const QString& caminho)
{
    const bool tipo = tipoPeloNome(caminho, 0) != TipoDeDocumento::Auto;
    const QString numero = numeroPeloNome(caminho);
    const bool deQuem = !pessoaPeloNome(caminho).isEmpty() || (!numero.isEmpty() && !numero.startsWith('0'));
    return (tipo ? 2 : 0) + (deQuem ? 1 : 0);
}

} // namespace

QString identidadePeloNome(const QString& caminho)
{
    const QStringList w = palavras(caminho);
    if (algumaDe(w, {"CNH", "HABILITACAO"}))
        return QStringLiteral("cnh");
    const bool rg = w.contains(QLatin1String("RG")) || algumaComeca(w, QLatin1String("IDENTID"));
    const bool cpf = w.contains(QLatin1String("CPF"));
    if (rg && cpf)
        return QStringLiteral("rg_cpf");
    if (cpf)
        return QStringLiteral("cpf");
    return rg ? QStringLiteral("rg") : QString();
}

bool nomeDizMais(const QString& caminho, const QString& outro)
{
    return quantoONomeDiz(caminho) > quantoONomeDiz(outro);
}

namespace {

// What tells a slot's person from a namesake's on another card: the CPF,
// else the RG, that the row gives, else the card's segments.
QString distinguePeloCartao(const Cartao& c, const Vaga& v)
{
    if (v.titular >= 0 && v.titular < int(c.titulares.size())) {
        const QMap<QString, QString>& dados = c.titulares[size_t(v.titular)].informados;
        const QString cpf = dados.value(v.conjuge ? QStringLiteral("conjugeCpf") : QStringLiteral("cpf")).trimmed();
        if (!cpf.isEmpty())
            return QStringLiteral("CPF ") + cpf;
        const QString rg = dados.value(v.conjuge ? QStringLiteral("conjugeRg") : QStringLiteral("rg")).trimmed();
        if (!rg.isEmpty())
            return QStringLiteral("RG ") + rg;
    }
    return c.titulo;
}

} // namespace

std::vector<QPair<QString, QString>> vagasParaTipo(TipoDeDocumento tipo, const std::vector<Cartao>& cartoes)
{
    std::vector<std::pair<const Cartao*, const Vaga*>> aceitas;
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (vagaAceita(v, tipo))
                aceitas.emplace_back(&c, &v);
    std::vector<QPair<QString, QString>> escolhas;
    for (const auto& [c, v] : aceitas) {
        QString rotulo = v->rotulo;
        // Namesakes on two neighbour cards: each item says which he is.
        const bool homonimo = std::any_of(aceitas.cbegin(), aceitas.cend(), [c = c, v = v](const auto& outra) {
            return outra.first != c && v->titular >= 0 && outra.second->rotulo == v->rotulo;
        });
        if (homonimo)
            rotulo += QStringLiteral(" (%1)").arg(distinguePeloCartao(*c, *v));
        escolhas.emplace_back(v->chave, c->dosProprietarios ? rotulo : c->letra + QStringLiteral(" · ") + rotulo);
    }
    return escolhas;
}

bool podeSerAPessoa(const QString& nome, const QString& pessoa)
{
    const QStringList a = palavrasDoNome(nome);
    const QStringList b = palavrasDoNome(pessoa);
    if (a.isEmpty() || b.isEmpty())
        return false;
    const auto comuns = std::count_if(a.cbegin(), a.cend(), [&](const QString& p) { return b.contains(p); });
    return a.constFirst() == b.constFirst() || comuns >= 2;
}

QString nomeLidoDoDocumento(const DocTriagem& doc)
{
    return doc.leitura.nome();
}

QString pessoaNomeadaNoDocumento(const DocTriagem& doc)
{
    const QString lido = nomeLidoDoDocumento(doc).trimmed();
    return lido.isEmpty() ? pessoaPeloNome(doc.arquivo) : lido;
}

bool mesmoDocumento(const DocTriagem& a, const DocTriagem& b)
{
    if (a.tipo != b.tipo || !mesmoNome(pessoaNomeadaNoDocumento(a), pessoaNomeadaNoDocumento(b)))
        return false;
    // Father and son of one name: what was read of each sets them apart.
    if (!a.leitura.vazia() && !b.leitura.vazia()
        && evidencia(pessoaDaLeitura(a.leitura), pessoaDaLeitura(b.leitura)) == Evidencia::Contraria)
        return false;
    return !tipoDeMatricula(a.tipo) || numeroDoDocumento(a) == numeroDoDocumento(b);
}

QString numeroDoDocumento(const DocTriagem& doc)
{
    const QString numero = doc.leitura.vazia() ? numeroPeloNome(doc.arquivo) : doc.leitura.matricula;
    return numero.startsWith(QLatin1Char('0')) ? QString() : numero;
}

namespace {

// Whether a deed of that number and those holders is the one of those deed
// numbers (digits only) and people: the number decides when both are known,
// else the holders against the people; none when nothing tells.
std::optional<bool> daMatriculaConhecida(const QStringList& numeros, const QStringList& pessoas, const QString& numero,
                                         const QStringList& titulares)
{
    if (!numeros.isEmpty() && !numero.isEmpty())
        return numeros.contains(soDigitos(numero));
    if (pessoas.isEmpty() || titulares.isEmpty())
        return std::nullopt;
    return std::any_of(titulares.cbegin(), titulares.cend(), [&](const QString& t) {
        return std::any_of(pessoas.cbegin(), pessoas.cend(), [&](const QString& p) { return podeSerAPessoa(t, p); });
    });
}

} // namespace

bool matriculaPodeSerDoCartao(const Cartao& cartao, const QString& numero, const QStringList& titulares)
{
    const QString doCartao = soDigitos(cartao.matricula);
    const QStringList numeros = doCartao.isEmpty() ? QStringList() : QStringList{doCartao};
    return daMatriculaConhecida(numeros, pessoasDosCartoes({cartao}), numero, titulares).value_or(true);
}

std::optional<TipoDeDocumento> formaDaMatriculaLida(const LeituraDoDocumento& leitura, const OutraJanela& donos,
                                                    int paginas)
{
    if (!tipoDeMatricula(leitura.tipo))
        return std::nullopt;
    const std::optional<bool> doImovel =
        daMatriculaConhecida(donos.matriculas, donos.pessoas, leitura.matricula, leitura.nomes());
    if (!doImovel)
        return std::nullopt;
    const bool trecho = !*doImovel && paginas <= paginasMaximas(TipoVaga::MatriculaFinal);
    return trecho ? TipoDeDocumento::MatriculaFinal : TipoDeDocumento::Matricula;
}

OutraJanela outraJanelaDosCartoes(const std::vector<Cartao>& cartoes)
{
    OutraJanela outra{pessoasDosCartoes(cartoes), {}, cartoes};
    for (const Cartao& c : cartoes) {
        const QString numero = soDigitos(c.matricula);
        if (!numero.isEmpty() && !outra.matriculas.contains(numero))
            outra.matriculas.append(numero);
    }
    return outra;
}

QStringList pessoasDosCartoes(const std::vector<Cartao>& cartoes)
{
    QStringList pessoas;
    for (const Cartao& c : cartoes)
        for (const Titular& t : c.titulares)
            for (const QString& nome : {t.nome(), nomeDoConjuge(t)})
                if (!nome.isEmpty())
                    pessoas.append(nome);
    return pessoas;
}

Destino destinoSugerido(const DocTriagem& doc, const std::vector<Cartao>& cartoes, bool janelaProprietarios,
                        const QStringList& ocupadas, const QString& nomeLido, const OutraJanela& outra)
{
    const TipoDeDocumento tipo = doc.tipo;
    if (!tipoComIa(tipo) || tipo == TipoDeDocumento::Auto)
        return Destino();
    const Marca marcaDaOutra = janelaProprietarios ? Marca::Confrontantes : Marca::Proprietarios;
    const bool matricula = tipoDeMatricula(tipo);
    const bool trechoFinal = tipo == TipoDeDocumento::MatriculaFinal;
    if (!janelaProprietarios && matricula && doc.paginas > paginasMaximas(TipoVaga::MatriculaFinal))
        return Marca::Proprietarios; // a whole deed is the owners'
    if (matricula) {
        // An excerpt named as such belongs to a neighbour.
        static const QRegularExpression doVizinho(QStringLiteral("(?i)final|trecho|ultima|última"));
        const bool trechoDeVizinho =
            janelaProprietarios && trechoFinal && QFileInfo(doc.arquivo).completeBaseName().contains(doVizinho);
        return destinoDaMatricula(doc, cartoes, outra, marcaDaOutra, ocupadas, janelaProprietarios, trechoDeVizinho);
    }
    if (tipo == TipoDeDocumento::Casamento && !janelaProprietarios)
        return Marca::Proprietarios; // only owners are asked for it
    return destinoDaPessoa(doc, cartoes, ocupadas, nomeLido, outra, marcaDaOutra);
}

bool nomeDeHomonimos(const DocTriagem& doc, const std::vector<Cartao>& cartoes, const QString& nomeLido,
                     const OutraJanela& outra)
{
    if (tipoDeMatricula(doc.tipo) || !tipoComIa(doc.tipo) || doc.tipo == TipoDeDocumento::Auto)
        return false;
    const QString nome = nomeDoDocumento(doc, nomeLido);
    return !nome.trimmed().isEmpty() && empate(maisProvaveis(doc, nome, cartoes, outra));
}

QStringList arquivosDaPasta(const QString& pasta, int limite, const AoAbrirPasta& aoAbrir, QStringList* outros,
                            int* alemDoLimite)
{
    QStringList arquivos;
    if (alemDoLimite)
        *alemDoLimite = 0;
    if (limite > 0)
        listarDocumentosDaPasta(pasta, 0, limite, arquivos, aoAbrir, outros, alemDoLimite);
    arquivos.sort(Qt::CaseInsensitive);
    if (outros)
        outros->sort(Qt::CaseInsensitive);
    return arquivos;
}

QStringList tudoDaPasta(const QString& pasta, int* deixados)
{
    QStringList outros;
    const QStringList documentos = arquivosDaPasta(pasta, kArquivosPorPasta, nullptr, &outros, deixados);
    return documentos + outros;
}

} // namespace Zelvar
