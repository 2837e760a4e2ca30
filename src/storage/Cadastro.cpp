#include "storage/Cadastro.h"

#include "records/Vagas.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"
#include "storage/pasta/ValoresJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Zelvar {

namespace {

QString caminhoCadastro()
{
    return sub(QStringLiteral("cadastro")) + QStringLiteral("/cadastro.json");
}

// Blank values are not kept: a key written blank is simply absent after the
// next load. The value itself is stored as typed, blanks around it included.
QJsonObject mapa(const QMap<QString, QString>& valores)
{
    QJsonObject o;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!it.value().trimmed().isEmpty())
            o.insert(it.key(), it.value());
    return o;
}

QMap<QString, QString> mapa(const QJsonObject& o)
{
    QMap<QString, QString> valores;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        valores.insert(chaveDoCadastro(it.key()), it.value().toString());
    return valores;
}

QStringList textosDaLista(const QJsonArray& a)
{
    QStringList textos;
    textos.reserve(a.size());
    for (const QJsonValue& v : a)
        textos.append(v.toString());
    return textos;
}

QString texto(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

QString dataIso(const QDate& data)
{
    return data.isValid() ? data.toString(Qt::ISODate) : QString();
}

QDate data(const QJsonObject& o, const char* chave)
{
    return dataIsoDe(o.value(QLatin1String(chave)));
}

QJsonArray usosJson(const std::vector<UsoCadastro>& usos)
{
    QJsonArray a;
    for (const UsoCadastro& u : usos)
        a.append(u.paraJson());
    return a;
}

// Each element read as an object; a non-object gives a record of defaults.
template <class Registro> std::vector<Registro> registros(const QJsonValue& valor)
{
    std::vector<Registro> lidos;
    const QJsonArray a = valor.toArray();
    lidos.reserve(size_t(a.size()));
    for (const QJsonValue& v : a)
        lidos.push_back(Registro::deJson(v.toObject()));
    return lidos;
}

template <class Registro> Registro* primeiro(std::vector<Registro>& v, const QString& id)
{
    const auto it = std::find_if(v.begin(), v.end(), [&](const Registro& r) { return r.id == id; });
    return it == v.end() ? nullptr : &*it;
}

// The key itself, or the one shared copy of its text when it is a known
// field: tens of thousands of records then hold one "nome" between them,
// and a search that looks the key up in each of them finds it at hand.
const QStringList& chavesConhecidas()
{
    static const QStringList conhecidas =
        kCamposPessoa
        + QStringList{"numero", "cns", "cartorio", "denominacao", "municipio", "uf", "area", "ccir", "nirf", "car"};
    return conhecidas;
}

// Compared with ==, which looks at the lengths first: most keys of a
// registry just read are told apart by them.
template <class Texto> QString chaveConhecida(const Texto& chave)
{
    for (const QString& conhecida : chavesConhecidas())
        if (conhecida == chave)
            return conhecida;
    return QString(chave);
}

#ifdef Q_OS_LINUX
// The file's bytes read into anonymous memory of this process alone:
// nothing another program does to the file reaches the copy. A buffer of
// tens of megabytes filled by read() is touched page by page for the first
// time, which costs more than the reading itself where page faults are dear
// (a virtual machine: several times the parse): its pages are asked for at
// once before the reading. Not in huge pages: in a process that holds a
// large registry already, getting them cost more than they saved. Null when
// the memory cannot be had so, or the reading fails: the caller reads.
std::shared_ptr<const void> copiaNaMemoria(const QString& caminho, QByteArray* texto)
{
    const int origem = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return {};
    struct stat estado;
    const size_t tamanho = fstat(origem, &estado) == 0 && estado.st_size > 0 ? size_t(estado.st_size) : 0;
    void* mapa =
        tamanho > 0 ? mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    size_t lidos = 0;
    bool falhou = mapa == MAP_FAILED;
    if (!falhou)
        madvise(mapa, tamanho, MADV_POPULATE_WRITE);
    // A file that changed size meanwhile is read as far as it goes: its
    // identity then tells the reading to start over.
    while (!falhou && lidos < tamanho) {
        const ssize_t n = ::read(origem, static_cast<char*>(mapa) + lidos, tamanho - lidos);
        if (n > 0)
            lidos += size_t(n);
        else if (n == 0)
            break;
        else
            falhou = errno != EINTR;
    }
    ::close(origem);
    if (falhou) {
        if (mapa != MAP_FAILED)
            munmap(mapa, tamanho);
        return {};
    }
    *texto = QByteArray::fromRawData(static_cast<const char*>(mapa), qsizetype(lidos));
    return std::shared_ptr<const void>(mapa, [tamanho](const void* p) { munmap(const_cast<void*>(p), tamanho); });
}
#endif

// The file's bytes in memory of the process's own, without a byte-order
// mark; texto owns them, or memoria, which must outlive it.
QByteArray textoNaMemoria(const QString& caminho, std::shared_ptr<const void>* memoria)
{
#ifdef Q_OS_LINUX
    QByteArray texto;
    *memoria = copiaNaMemoria(caminho, &texto);
    if (*memoria) {
        const qsizetype marca = texto.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        return QByteArray::fromRawData(texto.constData() + marca, texto.size() - marca);
    }
#endif
    memoria->reset();
    return lerTextoJson(caminho);
}

// Read again while the file changes under the reading; past this, the
// reading gives up (a sync client that keeps rewriting it).
constexpr int kLeituras = 3;

// Why a change was not written: the file changed under its reading.
bool recusarRegravado(const QString& caminho, QString* mensagem)
{
    if (mensagem)
        *mensagem = QStringLiteral("O arquivo %1 mudou enquanto era lido (outro programa o regravava); nada foi "
                                   "alterado. Tente de novo.")
                        .arg(QDir::toNativeSeparators(caminho));
    return false;
}

} // namespace

LeituraDoCadastro lerArquivoDoCadastro(const QString& caminho, const std::function<void(int leitura)>& depoisDeLer)
{
    LeituraDoCadastro leitura;
    for (int i = 0; i < kLeituras && !leitura.estavel; ++i) {
        leitura.identidade = identidadeDe(caminho);
        leitura.texto = textoNaMemoria(caminho, &leitura.memoria);
        if (depoisDeLer)
            depoisDeLer(i);
        leitura.estavel = identidadeDe(caminho) == leitura.identidade;
    }
    return leitura;
}

QString chaveDoCadastro(const QString& chave)
{
    return chaveConhecida(chave);
}

QString chaveDoCadastro(QLatin1String chave)
{
    return chaveConhecida(chave);
}

// A kind kept from a hand-edited file: any number is brought into 0..2, a
// fraction cut towards zero; anything else is a Matrícula.
int tipoDoCadastro(double d)
{
    if (std::isnan(d))
        return 0;
    return int(std::clamp(d, 0.0, 2.0));
}

// ------------------------------------------------------------------ records

QJsonObject UsoCadastro::paraJson() const
{
    return QJsonObject{{QStringLiteral("projeto"), projeto},
                       {QStringLiteral("nome"), nome},
                       {QStringLiteral("papel"), papel},
                       {QStringLiteral("trecho"), trecho},
                       {QStringLiteral("data"), dataIso(data)}};
}

UsoCadastro UsoCadastro::deJson(const QJsonObject& o)
{
    UsoCadastro u;
    u.projeto = texto(o, "projeto");
    u.nome = texto(o, "nome");
    u.papel = texto(o, "papel");
    u.trecho = texto(o, "trecho");
    u.data = Zelvar::data(o, "data");
    return u;
}

bool UsoCadastro::operator==(const UsoCadastro& o) const
{
    return projeto == o.projeto && nome == o.nome && papel == o.papel && trecho == o.trecho && data == o.data;
}

QJsonObject PessoaCad::paraJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("dados"), mapa(dados)},
                       {QStringLiteral("conjuge"), conjuge},
                       {QStringLiteral("origem"), origem},
                       {QStringLiteral("conferido"), dataIso(conferido)},
                       {QStringLiteral("documentos"), QJsonArray::fromStringList(documentos)},
                       {QStringLiteral("usos"), usosJson(usos)}};
}

PessoaCad PessoaCad::deJson(const QJsonObject& o)
{
    PessoaCad p;
    p.id = texto(o, "id");
    p.dados = mapa(o.value(QStringLiteral("dados")).toObject());
    p.conjuge = texto(o, "conjuge");
    p.origem = texto(o, "origem");
    p.conferido = data(o, "conferido");
    p.documentos = textosDaLista(o.value(QStringLiteral("documentos")).toArray());
    p.usos = registros<UsoCadastro>(o.value(QStringLiteral("usos")));
    return p;
}

bool PessoaCad::operator==(const PessoaCad& o) const
{
    return id == o.id && dados == o.dados && conjuge == o.conjuge && origem == o.origem && conferido == o.conferido
           && documentos == o.documentos && usos == o.usos;
}

QJsonObject ImovelCad::paraJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("tipo"), tipo},
                       {QStringLiteral("dados"), mapa(dados)},
                       {QStringLiteral("titulares"), QJsonArray::fromStringList(titulares)},
                       {QStringLiteral("certidao"), dataIso(certidao)},
                       {QStringLiteral("origem"), origem},
                       {QStringLiteral("conferido"), dataIso(conferido)},
                       {QStringLiteral("documentos"), QJsonArray::fromStringList(documentos)},
                       {QStringLiteral("usos"), usosJson(usos)}};
}

ImovelCad ImovelCad::deJson(const QJsonObject& o)
{
    ImovelCad i;
    i.id = texto(o, "id");
    i.tipo = tipoDoCadastro(o.value(QStringLiteral("tipo")).toDouble(0));
    i.dados = mapa(o.value(QStringLiteral("dados")).toObject());
    i.titulares = textosDaLista(o.value(QStringLiteral("titulares")).toArray());
    i.certidao = data(o, "certidao");
    i.origem = texto(o, "origem");
    i.conferido = data(o, "conferido");
    i.documentos = textosDaLista(o.value(QStringLiteral("documentos")).toArray());
    i.usos = registros<UsoCadastro>(o.value(QStringLiteral("usos")));
    return i;
}

bool ImovelCad::operator==(const ImovelCad& o) const
{
    return id == o.id && tipo == o.tipo && dados == o.dados && titulares == o.titulares && certidao == o.certidao
           && origem == o.origem && conferido == o.conferido && documentos == o.documentos && usos == o.usos;
}

PessoaCad* Cadastro::pessoa(const QString& id)
{
    return primeiro(pessoas, id);
}

const PessoaCad* Cadastro::pessoa(const QString& id) const
{
    return const_cast<Cadastro*>(this)->pessoa(id);
}

ImovelCad* Cadastro::imovel(const QString& id)
{
    return primeiro(imoveis, id);
}

const ImovelCad* Cadastro::imovel(const QString& id) const
{
    return const_cast<Cadastro*>(this)->imovel(id);
}

QJsonObject Cadastro::paraJson() const
{
    QJsonArray p;
    for (const PessoaCad& pessoa : pessoas)
        p.append(pessoa.paraJson());
    QJsonArray i;
    for (const ImovelCad& imovel : imoveis)
        i.append(imovel.paraJson());
    QJsonObject o{{QStringLiteral("versao"), 1}, {QStringLiteral("pessoas"), p}, {QStringLiteral("imoveis"), i}};
    if (!excluidas.empty()) {
        QJsonArray e;
        for (const ExclusaoLgpd& exclusao : excluidas)
            e.append(exclusao.paraJson());
        o.insert(QStringLiteral("excluidas"), e);
    }
    return o;
}

Cadastro Cadastro::deJson(const QJsonObject& o)
{
    Cadastro c;
    c.pessoas = registros<PessoaCad>(o.value(QStringLiteral("pessoas")));
    c.imoveis = registros<ImovelCad>(o.value(QStringLiteral("imoveis")));
    c.excluidas = registros<ExclusaoLgpd>(o.value(QStringLiteral("excluidas")));
    return c;
}

// ------------------------------------------------------------------ file

Cadastro cadastro()
{
    const LeituraDoCadastro lida = lerArquivoDoCadastro(caminhoCadastro());
    return lida.estavel ? cadastroDeTexto(lida.texto) : Cadastro();
}

QString arquivoDoCadastro()
{
    return caminhoCadastro();
}

bool gravarCadastro(const Cadastro& cad, QString* mensagem)
{
    return gravarTextoJson(caminhoCadastro(), textoDoCadastro(cad), mensagem);
}

bool alterarCadastro(const std::function<bool(Cadastro&)>& mudar, QString* mensagem)
{
    return comTrava(
        caminhoCadastro(),
        [&] {
            const QString caminho = caminhoCadastro();
            const LeituraDoCadastro lida = lerArquivoDoCadastro(caminho);
            if (!lida.estavel)
                return recusarRegravado(caminho, mensagem);
            bool inteiro = false;
            Cadastro cad = cadastroDeTexto(lida.texto, &inteiro);
            if (!mudar(cad))
                return false;
            // A registry read damaged is written over a damaged file only,
            // which is then kept aside: over another file it would replace
            // a registry it never saw.
            if (!inteiro && identidadeDe(caminho) != lida.identidade)
                return recusarRegravado(caminho, mensagem);
            return gravarTextoJson(caminho, textoDoCadastro(cad), mensagem, inteiro ? &lida.identidade : nullptr);
        },
        mensagem);
}

bool precisaConferir(const QDate& conferido, const QDate& hoje, int dias)
{
    return !conferido.isValid() || conferido.daysTo(hoje) > dias;
}

} // namespace Zelvar
