// The backup's import on any archive, into a throw-away data folder that
// holds a registry, a bank entry with its copy, settings, a budget and a link
// to a folder outside. The input is, by its first byte, either the archive's
// raw bytes or a list of entries written as a real ZIP (names drawn from the
// ones the import treats apart, or any; stored or deflated; a lying CRC or
// size). Properties:
//   - nothing is written outside the data folder;
//   - a refused import changes nothing in it;
//   - a second import of the same archive adds nothing new;
//   - the folder an import left, exported and imported into an empty
//     folder, gives the same registry and bank;
//   - readZip and LeitorZip read every archive both accept alike.
//
// Input: byte 0 "modo": bit 7 set, the rest is the archive; else the rest is
// entries, the manifest first unless bit 0 is set. Each entry: a byte
// "tipo" (bits 0-3: a name of kNomes, 15: a name of its own follows as a
// length byte and the bytes; bit 4 deflated; bit 5 a wrong CRC; bit 6 a
// declared size one too large), two bytes of length (little-endian, mod
// 4096) and that many bytes of content.
// Two shapes the import must refuse whole, each with bytes of its own read
// right after modo, before the entries:
//   - bit 1, an entry in a store's place: a byte "loja" (bits 0-3: a name of
//     kLugaresDeLoja, a file where a store's folder goes, a path through a
//     store's file; bit 4 the entry comes first, after the manifest, else
//     last; bit 5 deflated);
//   - bit 2, entries over the same bytes: three bytes "alvo" (the entry
//     whose bytes are shared, modulo their number), "quantas" (bits 0-2:
//     one to eight), "jeito" (bits 0-1: copies of the entry's central header
//     under other names, 0; its compressed size grown by quantas into what
//     follows, the next entry or the central directory, 1; the next entry's
//     local offset moved onto it, 2; bits 2-3 for copies, their names: the
//     same, all in capitals, one letter's case flipped per copy, a name of
//     kNomes).

#include "ApoioFormatos.h"
#include "Fuzz.h"
#include "LeitoresDeZip.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

#include <cctype>
#include <cstdlib>

using namespace Zelvar;

namespace {

struct Pastas
{
    explicit Pastas(const QString& molde) : base(molde) {}
    QTemporaryDir base;
    QString dados, vazia, fora, arquivo, volta;
    QMap<QString, QByteArray> modelo; // the data folder's files at the start of every run
    QStringList nomes;                // the names an entry's tipo picks
};

QMap<QString, QByteArray> arquivosDe(const QString& pasta)
{
    QMap<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        arquivos.insert(QDir(pasta).relativeFilePath(caminho), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return arquivos;
}

// Every entry below pasta, folders and links too, with what it holds.
QMap<QString, QByteArray> retrato(const QString& pasta)
{
    QMap<QString, QByteArray> tudo;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray conteudo;
        if (info.isSymLink()) {
            conteudo = "-> " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            conteudo = "<pasta>";
        } else {
            QFile f(caminho);
            conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : "?";
        }
        tudo.insert(QDir(pasta).relativeFilePath(caminho), conteudo);
    }
    return tudo;
}

void usarPasta(const QString& pasta)
{
    qputenv("QUARVEL_ZELVAR_DIR", pasta.toUtf8());
}

// The data folder as every run finds it, made once by the stores.
void montarModelo(Pastas& p)
{
    usarPasta(p.dados);
    Cadastro c;
    PessoaCad ana;
    ana.id = QStringLiteral("p-ana");
    ana.dados.insert(QStringLiteral("nome"), QStringLiteral("Ana Souza"));
    ana.dados.insert(QStringLiteral("cpf"), QStringLiteral("529.982.247-25"));
    ana.conferido = QDate(2024, 3, 1);
    ana.documentos = QStringList{QStringLiteral("doc-1")};
    ImovelCad fazenda;
    fazenda.id = QStringLiteral("i-1");
    fazenda.dados.insert(QStringLiteral("numero"), QStringLiteral("1.234"));
    fazenda.titulares = QStringList{QStringLiteral("p-ana")};
    c.pessoas = {ana};
    c.imoveis = {fazenda};
    fuzz::exigir(gravarCadastro(c), "cadastro do modelo não gravado");
    QDir().mkpath(p.fora);
    const QString origem = p.fora + QStringLiteral("/certidao.pdf");
    fuzz::exigir(fuzz::gravar(origem, "%PDF matrícula 1234"), "certidão não gravada");
    EntradaBanco e;
    e.id = QStringLiteral("doc-1");
    e.numero = QStringLiteral("1.234");
    fuzz::exigir(adicionarAoBanco(e, origem) == e.id, "banco do modelo não gravado");
    ConfigZelvar cfg;
    cfg.validadeMatriculaDias = 45;
    fuzz::exigir(gravarConfig(cfg), "configurações do modelo não gravadas");
    QDir().mkpath(p.dados + QStringLiteral("/orcamentos"));
    fuzz::gravar(p.dados + QStringLiteral("/orcamentos/um.json"), R"({"formato": "QuarvelZelvarOrcamento"})");
    p.modelo = arquivosDe(p.dados);
}

// On a memory file system when there is one (each import ends in a sync of
// the folder's file system); removed with all it holds when the run ends.
QString moldeDaBase()
{
    const QString molde = QStringLiteral("/fuzz_backup-XXXXXX");
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") + molde : QDir::tempPath() + molde;
}

Pastas& pastas()
{
    static Pastas p(moldeDaBase());
    static const bool pronto = [] {
        const QString b = p.base.path();
        p.dados = b + QStringLiteral("/dados");
        p.vazia = b + QStringLiteral("/vazia");
        p.fora = b + QStringLiteral("/fora");
        p.arquivo = b + QStringLiteral("/entrada.zip");
        p.volta = b + QStringLiteral("/volta.zip");
        montarModelo(p);
        p.nomes = {QStringLiteral("quarvel-zelvar.json"),
                   QStringLiteral("cadastro/cadastro.json"),
                   QStringLiteral("banco/indice.json"),
                   QStringLiteral("config.json"),
                   QStringLiteral("orcamentos/um.json"),
                   QStringLiteral("orcamentos/novo.json"),
                   QStringLiteral("banco/arquivos/doc-1.pdf"),
                   QStringLiteral("banco/arquivos/doc-2.pdf"),
                   QStringLiteral("link/por-fora.txt"),
                   QStringLiteral("../fora/subiu.txt"),
                   p.fora + QStringLiteral("/absoluto.txt"),
                   QStringLiteral("orcamentos/um.json/dentro.txt"),
                   QStringLiteral("cadastro/cadastro.json.trava"),
                   QStringLiteral("CONFIG.JSON"),
                   QStringLiteral("pasta/")};
        return true;
    }();
    Q_UNUSED(pronto);
    return p;
}

// The entries of tudo below the data folder ("dados/...") or the others.
QMap<QString, QByteArray> parte(const QMap<QString, QByteArray>& tudo, bool dentro)
{
    QMap<QString, QByteArray> escolhidas;
    for (auto it = tudo.cbegin(); it != tudo.cend(); ++it)
        if (it.key().startsWith(QLatin1String("dados/")) == dentro)
            escolhidas.insert(it.key(), it.value());
    return escolhidas;
}

// The data folder back to the model, with its link to the folder outside.
void restaurar(Pastas& p)
{
    QDir(p.dados).removeRecursively();
    QDir(p.vazia).removeRecursively();
    for (auto it = p.modelo.cbegin(); it != p.modelo.cend(); ++it) {
        const QString caminho = p.dados + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(caminho).path());
        fuzz::gravar(caminho, it.value());
    }
    QFile::link(p.fora, p.dados + QStringLiteral("/link"));
    QFile::remove(p.volta);
}

class Leitura
{
public:
    explicit Leitura(const QByteArray& b) : entrada(b) {}
    bool fim() const { return posicao >= entrada.size(); }
    quint8 byte() { return fim() ? 0 : quint8(entrada[posicao++]); }
    QByteArray bytes(qsizetype n)
    {
        const QByteArray parte = entrada.mid(posicao, n);
        posicao += parte.size();
        return parte;
    }

private:
    QByteArray entrada;
    qsizetype posicao = 0;
};

// Where the stores lie, taken by an entry of the wrong kind: a file where a
// store's folder goes, in any case; a path through a store's file or a bank
// copy; folder entries where a store's file or folder goes.
const QStringList kLugaresDeLoja = {QStringLiteral("cadastro"),
                                    QStringLiteral("banco"),
                                    QStringLiteral("banco/arquivos"),
                                    QStringLiteral("orcamentos"),
                                    QStringLiteral("devolutivas"),
                                    QStringLiteral("Cadastro"),
                                    QStringLiteral("BANCO/ARQUIVOS"),
                                    QStringLiteral("cadastro/cadastro.json/x.txt"),
                                    QStringLiteral("banco/indice.json/x.txt"),
                                    QStringLiteral("config.json/x.txt"),
                                    QStringLiteral("Escritorio.JSON/a/b.txt"),
                                    QStringLiteral("perfis.json/x"),
                                    QStringLiteral("contribuicoes.json/x"),
                                    QStringLiteral("banco/arquivos/doc-1.pdf/x.txt"),
                                    QStringLiteral("config.json/"),
                                    QStringLiteral("cadastro/")};

// The central directory of an archive of montarZip (no comment, no extra
// field): the bytes before it and its headers, each whole.
struct Central
{
    QByteArray antes;
    std::vector<QByteArray> cabecalhos;
};

// A central header's fields: the compressed size, the name's length, the
// local header's offset, the name.
constexpr int kComprimido = 20, kTamanhoDoNome = 28, kLocal = 42, kNome = 46;

quint32 campo(const QByteArray& cabecalho, int pos)
{
    return qFromLittleEndian<quint32>(cabecalho.constData() + pos);
}

void mudar(QByteArray& cabecalho, int pos, quint32 valor)
{
    qToLittleEndian<quint32>(valor, cabecalho.data() + pos);
}

Central central(const QByteArray& zip)
{
    const qsizetype fim = zip.size() - 22;
    const qsizetype inicio = campo(zip, int(fim) + 16);
    Central c{zip.left(inicio), {}};
    for (qsizetype pos = inicio; pos < fim;) {
        const qsizetype tamanho = kNome + qFromLittleEndian<quint16>(zip.constData() + pos + kTamanhoDoNome);
        c.cabecalhos.push_back(zip.mid(pos, tamanho));
        pos += tamanho;
    }
    return c;
}

QByteArray zipDe(const Central& c)
{
    QByteArray diretorio;
    for (const QByteArray& cabecalho : c.cabecalhos)
        diretorio += cabecalho;
    QByteArray zip = c.antes + diretorio + QByteArray("PK\x05\x06", 4);
    ApoioFormatos::poe(zip, 0, 4);
    ApoioFormatos::poe(zip, quint32(c.cabecalhos.size()), 2);
    ApoioFormatos::poe(zip, quint32(c.cabecalhos.size()), 2);
    ApoioFormatos::poe(zip, quint32(diretorio.size()), 4);
    ApoioFormatos::poe(zip, quint32(c.antes.size()), 4);
    ApoioFormatos::poe(zip, 0, 2);
    return zip;
}

// The name of the k-th copy of an entry named nome, by bits 2-3 of jeito.
QByteArray nomeDaCopia(const Pastas& p, QByteArray nome, quint8 jeito, int k)
{
    switch (jeito >> 2 & 3) {
    case 0:
        return nome;
    case 1:
        return nome.toUpper();
    case 2: {
        std::vector<qsizetype> letras;
        for (qsizetype i = 0; i < nome.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(nome[i])))
                letras.push_back(i);
        if (!letras.empty())
            nome[letras[size_t(k) % letras.size()]] ^= 0x20;
        return nome;
    }
    default:
        return p.nomes[k % p.nomes.size()].toUtf8();
    }
}

// The archive with entries over the same bytes, as the three bytes of
// forma say (see the header).
QByteArray sobreporEntradas(const Pastas& p, const QByteArray& zip, const quint8 (&forma)[3])
{
    Central c = central(zip);
    const size_t alvo = forma[0] % c.cabecalhos.size();
    const int quantas = (forma[1] & 7) + 1;
    const QByteArray cabecalho = c.cabecalhos[alvo];
    switch (forma[2] & 3) {
    case 1:
        mudar(c.cabecalhos[alvo], kComprimido, campo(cabecalho, kComprimido) + quint32(quantas));
        break;
    case 2:
        mudar(c.cabecalhos[(alvo + 1) % c.cabecalhos.size()], kLocal, campo(cabecalho, kLocal));
        break;
    default:
        for (int k = 0; k < quantas; ++k) {
            const QByteArray nome = nomeDaCopia(p, cabecalho.mid(kNome), forma[2], k);
            QByteArray copia = cabecalho.left(kNome) + nome;
            qToLittleEndian<quint16>(quint16(nome.size()), copia.data() + kTamanhoDoNome);
            c.cabecalhos.push_back(copia);
        }
    }
    return zipDe(c);
}

QByteArray montarArquivo(const Pastas& p, quint8 modo, Leitura& leitura)
{
    const quint8 loja = modo & 2 ? leitura.byte() : 0;
    quint8 sobreposicao[3] = {};
    if (modo & 4)
        for (quint8& b : sobreposicao)
            b = leitura.byte();
    std::vector<ApoioFormatos::EntradaZip> entradas;
    if (!(modo & 1))
        entradas.emplace_back("quarvel-zelvar.json", "{}");
    while (!leitura.fim()) {
        const quint8 tipo = leitura.byte();
        const int qual = tipo & 15;
        const QByteArray nome = qual < p.nomes.size() ? p.nomes[qual].toUtf8() : leitura.bytes(leitura.byte());
        const int tamanho = (leitura.byte() | leitura.byte() << 8) % 4096;
        ApoioFormatos::EntradaZip e(nome, leitura.bytes(tamanho), tipo & 16 ? 8 : 0);
        if (tipo & 32)
            e.crc = ApoioFormatos::crcZlib(e.dados) ^ 1;
        if (tipo & 64)
            e.tamanho = quint32(e.dados.size() + 1);
        entradas.push_back(e);
    }
    if (modo & 2) {
        const auto onde = loja & 16 ? entradas.begin() + (modo & 1 ? 0 : 1) : entradas.end();
        entradas.insert(onde, ApoioFormatos::EntradaZip(kLugaresDeLoja[loja & 15].toUtf8(), "x", loja & 32 ? 8 : 0));
    }
    const QByteArray zip = ApoioFormatos::montarZip(entradas);
    return modo & 4 && !entradas.empty() ? sobreporEntradas(p, zip, sobreposicao) : zip;
}

bool importar(const QString& arquivo, ResumoImportacao* r, QString* erro)
{
    *r = {};
    erro->clear();
    return importarZelvar(arquivo, erro, r);
}

QByteArray resumo(const ResumoImportacao& r)
{
    return QByteArray::number(r.pessoasNovas) + ' ' + QByteArray::number(r.pessoasAtualizadas) + ' '
           + QByteArray::number(r.imoveis) + ' ' + QByteArray::number(r.documentos) + ' '
           + QByteArray::number(r.arquivos);
}

QByteArray registroEBanco(const QString& raiz)
{
    QJsonArray entradas;
    for (const EntradaBanco& e : banco())
        entradas.append(e.paraJson());
    const QByteArray texto = textoJson(
        QJsonObject{{QStringLiteral("cadastro"), cadastro().paraJson()}, {QStringLiteral("banco"), entradas}});
    return QByteArray(texto).replace(raiz.toUtf8(), "RAIZ");
}

// What a second import of an archive the first took must leave: no count,
// the same registry and bank, the same files.
void segundaImportacaoNadaAcrescenta(const Pastas& p)
{
    const QByteArray antes = registroEBanco(p.dados);
    QMap<QString, QByteArray> arquivos = retrato(p.dados);
    ResumoImportacao r;
    QString erro;
    const bool ok = importar(p.arquivo, &r, &erro);
    fuzz::exigir(ok, "a segunda importação do mesmo arquivo falhou", erro.toUtf8());
    fuzz::exigir(resumo(r) == "0 0 0 0 0", "a segunda importação acrescentou", resumo(r));
    fuzz::exigir(registroEBanco(p.dados) == antes, "a segunda importação mudou o cadastro ou o banco",
                 antes + "\n---\n" + registroEBanco(p.dados));
    QMap<QString, QByteArray> depois = retrato(p.dados);
    for (auto* m : {&arquivos, &depois}) {
        m->remove(QStringLiteral("cadastro/cadastro.json"));
        m->remove(QStringLiteral("banco/indice.json"));
    }
    fuzz::exigir(depois == arquivos, "a segunda importação mudou os arquivos",
                 QStringList(depois.keys()).join('\n').toUtf8());
}

// The folder exported and imported into an empty one: the same registry and bank.
void idaEVoltaNumaPastaVazia(const Pastas& p)
{
    const QByteArray origem = registroEBanco(p.dados);
    QString erro;
    fuzz::exigir(exportarZelvar(p.volta, &erro), "a pasta importada não se exporta", erro.toUtf8());
    usarPasta(p.vazia);
    ResumoImportacao r;
    const bool ok = importar(p.volta, &r, &erro);
    const QByteArray destino = registroEBanco(p.vazia);
    usarPasta(p.dados);
    fuzz::exigir(ok, "a exportação não se importa numa pasta vazia", erro.toUtf8());
    fuzz::exigir(destino == origem, "exportar e importar numa pasta vazia mudou o cadastro ou o banco",
                 origem + "\n---\n" + destino);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    Pastas& p = pastas();
    Leitura leitura(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    const quint8 modo = leitura.byte();
    const QByteArray zip = modo & 128 ? leitura.bytes(tamanho) : montarArquivo(p, modo, leitura);
    restaurar(p);
    usarPasta(p.dados);
    fuzz::exigir(fuzz::gravar(p.arquivo, zip), "arquivo de entrada não gravado");
    fuzz::mesmasEntradasNosDoisLeitores(zip, p.arquivo);

    const QMap<QString, QByteArray> antes = retrato(p.base.path());
    ResumoImportacao r;
    QString erro;
    const bool ok = importar(p.arquivo, &r, &erro);
    const QMap<QString, QByteArray> depois = retrato(p.base.path());
    fuzz::exigir(parte(depois, false) == parte(antes, false), "a importação escreveu fora da pasta de dados",
                 QStringList(parte(depois, false).keys()).join('\n').toUtf8());
    const bool emParte = erro.startsWith(QStringLiteral("O backup foi importado só em parte"));
    if (!ok && !emParte) {
        fuzz::exigir(parte(depois, true) == parte(antes, true), "importação recusada mudou a pasta de dados",
                     erro.toUtf8());
        fuzz::exigir(resumo(r) == "0 0 0 0 0", "importação recusada contou o que não trouxe", resumo(r));
    }
    if (ok) {
        segundaImportacaoNadaAcrescenta(p);
        idaEVoltaNumaPastaVazia(p);
    }
    return 0;
}
