#pragma once

#include "storage/Cadastro.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The digit and normal forms of a registry's searchable fields, computed
// once per record and kept with the registry copy they describe (never
// between reads of the file: a copy read again starts without one). The
// searches, the matching rules and the likely duplicates of Cadastro.h read
// them instead of normalising every record at every call.
//
// The index remembers each record it read by the storage of its values and
// identifier, which the index shares: any change to a record (through any
// code) gives that record storage of its own, so acompanhar() finds it with
// a comparison of addresses and reads only the records that changed. A loop
// that changes one record at a time over a large registry (the merge at an
// import) tells the index itself, with pessoaMudou() and imovelMudou(), and
// so never compares the whole registry.
namespace Zelvar {

// One form per record, laid end to end in a byte image for a fast substring
// search: each UTF-16 unit becomes one byte (ASCII as itself, any other unit
// as 0x80 | its low seven bits), each form preceded by a blank, and a blank
// at the end. A needle without blanks is then found only inside one form,
// and every byte match is confirmed on the form itself.
class ColunaDeFormas
{
public:
    // A text sought in the column, in the column's bytes too: made once per
    // search, while the text it views lives.
    struct Agulha
    {
        QStringView texto;
        std::string bytes;
        // A needle of ASCII alone matches the bytes of ASCII units alone (any
        // other unit's byte is above 0x7F): a byte match is a match.
        bool soAscii = true;
    };
    static Agulha agulha(QStringView texto);

    // Replaces the column with the forms given, in record order.
    void montar(std::vector<QString> formas);

    size_t tamanho() const { return formasDosRegistros.size(); }
    const QString& forma(size_t k) const { return formasDosRegistros[k]; }

    // Calls encontrado(k) once for each record k, in order, whose form holds
    // agulha (non-empty, without blanks); with noInicio, only where the form
    // begins with it. encontrado returns whether to go on.
    template <class F> void comAgulha(const Agulha& agulha, bool noInicio, F&& encontrado) const;

    // Whether record k's form begins with, equals or holds agulha: read in
    // the byte image, which the search has just gone through, rather than in
    // the form's own storage, one more place in memory for every hit.
    bool comeca(size_t k, const Agulha& agulha) const;
    bool igual(size_t k, const Agulha& agulha) const
    {
        return tamanhoDaForma(k) == agulha.bytes.size() && comeca(k, agulha);
    }
    bool contem(size_t k, const Agulha& agulha) const;

private:
    // The record whose form holds the byte at posicao, searching forward from k.
    size_t registroEm(size_t posicao, size_t k) const
    {
        while (iniciosDasFormas[k + 1] <= posicao)
            ++k;
        return k;
    }
    size_t tamanhoDaForma(size_t k) const { return iniciosDasFormas[k + 1] - 1 - iniciosDasFormas[k]; }
    // Whether the byte match of agulha at posicao, inside record k's form,
    // is a match of the form's text.
    bool confirmado(size_t k, size_t posicao, const Agulha& agulha) const
    {
        return agulha.soAscii
               || QStringView(formasDosRegistros[k]).mid(qsizetype(posicao - iniciosDasFormas[k]), agulha.texto.size())
                      == agulha.texto;
    }
    static std::string bytesDe(QStringView texto);
    const char* buscar(size_t de, size_t ate, const std::string& agulha) const;

    std::vector<QString> formasDosRegistros;
    std::string imagem;
    std::vector<size_t> iniciosDasFormas; // of each form in imagem, then one past the last blank
};

// Records grouped by a text key (an identifier, digits, a normal form): each
// group's records in ascending order, linked one to the next, its head in an
// open-addressing table by a hash of the key. No allocation per record or
// per group, unlike a hash of lists.
class GruposPorChave
{
public:
    static constexpr uint32_t kNenhum = UINT32_MAX;

    void limpar(size_t registros);
    // Puts record k in the group of chave, in ascending order.
    void inserir(uint32_t k, const QString& chave);
    // Takes record k out of the group of chave.
    void retirar(uint32_t k, const QString& chave);

    // The group's first record, or kNenhum; its size.
    uint32_t primeiro(const QString& chave) const;
    uint32_t tamanho(const QString& chave) const;
    // The next record of k's group, or kNenhum.
    uint32_t proximo(uint32_t k) const { return k < proximos.size() ? proximos[k] : kNenhum; }

    // The table entry of chave's group (for state kept per group by a
    // caller), or kNenhum; and the first record of an entry.
    uint32_t casaDe(const QString& chave) const;
    uint32_t primeiroDaCasa(uint32_t casa) const { return casas_[casa].primeiro; }
    size_t casas() const { return casas_.size(); }

private:
    struct Casa
    {
        uint64_t hash = 0;
        uint32_t primeiro = kNenhum; // kNenhum in a used entry: a group emptied
        uint32_t ultimo = kNenhum;
        uint32_t tamanho = 0;
        bool usada = false;
    };

    // The entry of chave's group, or kNenhum; with onde, where the group
    // would go when it has none (a free entry, or an emptied one).
    uint32_t achar(const QString& chave, uint64_t hash, uint32_t* onde = nullptr) const;
    void crescer();

    std::vector<Casa> casas_; // a power of two in size, at most half used
    size_t usadas = 0;
    std::vector<QString> chaves; // each record's key (shared)
    std::vector<uint32_t> proximos;
};

// For each record whose key (its member chave, hashed in its member hash) is
// not empty, the position of the next record with the same key, or
// GruposPorChave::kNenhum at the last. The keys are sorted by hash and
// position; a run of one hash is one key, unless two keys share it, when
// the run is sorted again by the keys themselves.
template <class Registro>
std::vector<uint32_t> seguintesDeMesmaChave(const std::vector<Registro>& registros, QString Registro::*chave,
                                            uint64_t Registro::*hash);

class IndiceDoCadastro
{
public:
    IndiceDoCadastro() = default;
    explicit IndiceDoCadastro(const Cadastro& cadastro) { acompanhar(cadastro); }

    // Brings the index in step with the registry: every record that changed,
    // was appended or removed since the index last read it is read again.
    void acompanhar(const Cadastro& cadastro);
    // The same for the people alone (the properties' forms and lookups are
    // then as of their last read, until the next acompanhar).
    void acompanharPessoas(const Cadastro& cadastro);

    // The person (property) at position k changed, or was appended at the
    // end (k being the last position): read again now. Records elsewhere
    // must not have moved since the index last read them.
    void pessoaMudou(const Cadastro& cadastro, size_t k);
    void imovelMudou(const Cadastro& cadastro, size_t k);

    // --- The forms, by position (as of the last read) ---
    const QString& nomeDaPessoa(size_t k) const { return pessoasLidas[k].nome; } // normal form
    const QString& cpfDaPessoa(size_t k) const { return pessoasLidas[k].cpf; }   // digits

    // The search columns: people's names and CPF/CNPJ digits; properties'
    // number digits, names and municipalities.
    struct Colunas
    {
        ColunaDeFormas nomes;
        ColunaDeFormas cpfs;
        ColunaDeFormas numeros;
        ColunaDeFormas denominacoes;
        ColunaDeFormas municipios;
    };
    const Colunas& colunas() const;

    // --- Lookups: positions, -1 when none ---

    // The first record of exactly that identifier.
    std::ptrdiff_t pessoaDeId(const QString& id) const;
    std::ptrdiff_t imovelDeId(const QString& id) const;

    // acharPessoa's rule: of the people who hold the values' CPF/CNPJ
    // digits or bear their name, the first the one matcher of people ties to
    // them (Evidencia::Certa), or -1. With homonimas, when none is tied, the
    // people only the name ties to them (Evidencia::SoONome), in registry
    // order: whom no rule takes by that name alone.
    std::ptrdiff_t pessoaAchada(const QMap<QString, QString>& valores, std::vector<size_t>* homonimas = nullptr) const;
    // acharImovel's rule: the first property of that kind whose number has
    // the same digits, and whose CNS has the same digits unless either side
    // has none.
    std::ptrdiff_t imovelAchado(int tipo, const QString& numero, const QString& cns) const;

    // duplicados' pairs of ids, in its order; and how many they are.
    std::vector<std::pair<QString, QString>> paresDuplicados() const;
    size_t quantosDuplicados() const;

private:
    // What tells a record read from one changed since: the storage of its
    // values, shared with the record (kept so, a change gives the record
    // storage of its own), and of its identifier (the index keeps that text
    // too: the same storage and length are the same text). The kind, which
    // is no text, is compared by value. Kept apart from the forms, so that
    // the comparison at every call reads little of the index.
    struct Marca
    {
        QMap<QString, QString> dados;
        const QChar* id = nullptr;
        qsizetype tamanho = 0;
        int tipo = 0; // a property's
    };
    struct Pessoa
    {
        QString id; // shared with the record read
        QString nome;
        QString cpf;
        // Hashed while the texts are at hand: the duplicates then sort
        // without reading every text again.
        uint64_t hashDoNome = 0;
        uint64_t hashDoCpf = 0;
        // As the matcher reads the record, made when first asked for: a
        // large import asks about many people, each many times.
        mutable std::shared_ptr<const Zelvar::Pessoa> comoPessoa;
    };
    struct Imovel
    {
        QString id;
        int tipo = 0;
        QString numero;
        QString cns;
        QString denominacao;
        QString municipio;
    };

    // Each person's next namesake, next holder of the same number and next
    // namesake without a number (GruposPorChave::kNenhum at the last).
    struct Duplicados
    {
        std::vector<uint32_t> mesmoNome;
        std::vector<uint32_t> mesmoCpf;
        std::vector<uint32_t> semCpfAFrente;
    };
    Duplicados duplicados() const;
    // The pairs the groups above offer (the same digits, or the same name
    // with no digits on one side), counted along the chains: at most as
    // many as duplicados lists, which the matcher then judges.
    size_t quantosCandidatos(const Duplicados& d) const;
    // Calls par(a, b) for each pair the matcher does not set apart
    // (evidenciaEntre is Certa or SoONome), in duplicados' order.
    template <class F> void cadaDuplicado(const Duplicados& d, F&& par) const;

    // The people who hold those CPF/CNPJ digits or bear that name (its
    // normal form), in registry order, each once: whom the matcher is asked
    // about when values come in (the rest share neither, and it would say
    // "Nenhuma" of them).
    std::vector<size_t> pessoasDoCpfOuDoNome(const QString& cpf, const QString& nome) const;
    const Zelvar::Pessoa& comoPessoa(size_t k) const;

    template <class Registro> static Marca marcaDe(const Registro& r);
    template <class Registro> static bool mesmo(const Marca& m, const Registro& r);
    // The positions whose record is not the one read, among those both have.
    template <class Registro>
    static std::vector<size_t> mudados(const std::vector<Marca>& marcas, const std::vector<Registro>& registros);
    void acompanharImoveis(const Cadastro& cadastro);
    // The normal form of each text as typed (a name, a property's name or
    // municipality), and its hash, met in one pass over many records.
    struct FormaDoNome
    {
        QString nome;
        uint64_t hash = 0;
    };
    using FormasDosNomes = QHash<QString, FormaDoNome>;
    // With formas, a text met before takes the form made then (and shares
    // its text).
    static FormaDoNome formaDe(const QString& texto, FormasDosNomes* formas);
    static Pessoa lerPessoa(const PessoaCad& p, FormasDosNomes* formas = nullptr);
    static Imovel lerImovel(const ImovelCad& i, FormasDosNomes* formas = nullptr);
    static QString chaveDoNumero(int tipo, const QString& digitos);

    void guardarChavesDaPessoa(size_t k) const;
    void guardarPessoa(size_t k);
    void esquecerPessoa(size_t k);
    void guardarImovel(size_t k) const;
    void esquecerImovel(size_t k);
    // Each family of groups is made at its first use (the duplicates of a
    // registry just read need no identifier's group, no property's), then
    // kept in step record by record; a family not made yet is left alone.
    void idsDasPessoasEmDia() const;
    void chavesDasPessoasEmDia() const;
    void gruposDosImoveisEmDia() const;

    std::vector<Pessoa> pessoasLidas;
    std::vector<Marca> marcasDasPessoas;
    std::vector<Imovel> imoveisLidos;
    std::vector<Marca> marcasDosImoveis;
    mutable GruposPorChave pessoasPorId;
    mutable GruposPorChave pessoasPorCpf;    // non-empty digits
    mutable GruposPorChave pessoasPorNome;   // non-empty normal forms
    mutable GruposPorChave imoveisPorId;     //
    mutable GruposPorChave imoveisPorNumero; // kind and non-empty number digits
    mutable bool idsDasPessoasFeitos = false;
    mutable bool chavesDasPessoasFeitas = false;
    mutable bool gruposDosImoveisFeitos = false;

    mutable Colunas colunas_;
    mutable bool colunasEmDia = false;
};

// One hit of buscarNoCadastro: a person's or a property's position.
struct AcertoNoCadastro
{
    bool imovel;
    size_t indice;
    int pontos;
};

// buscarNoCadastro's hits in its order, without their texts, over an index
// in step with its registry.
std::vector<AcertoNoCadastro> acertosNoCadastro(const IndiceDoCadastro& indice, const QString& texto, int limite);

// ------------------------------------------------------------------ inline

template <class F> void ColunaDeFormas::comAgulha(const Agulha& agulha, bool noInicio, F&& encontrado) const
{
    const std::string procurada = noInicio ? ' ' + agulha.bytes : agulha.bytes;
    const size_t desvio = noInicio ? 1 : 0; // from the match to the needle itself
    size_t k = 0;
    size_t de = 0;
    while (const char* achado = buscar(de, imagem.size(), procurada)) {
        const size_t posicao = size_t(achado - imagem.data()) + desvio;
        k = registroEm(posicao, k);
        // A name's own blanks may precede the needle too: the start is the form's.
        if ((!noInicio || posicao == iniciosDasFormas[k]) && confirmado(k, posicao, agulha)) {
            if (!encontrado(k))
                return;
            de = iniciosDasFormas[k + 1] - 1; // the blank before the next form
        } else {
            de = posicao - desvio + 1;
        }
    }
}

template <class Registro>
std::vector<uint32_t> seguintesDeMesmaChave(const std::vector<Registro>& registros, QString Registro::*chave,
                                            uint64_t Registro::*hash)
{
    const auto chaveDe = [&](size_t k) -> const QString& { return registros[k].*chave; };
    struct Entrada
    {
        uint64_t hash;
        uint32_t k;
    };
    std::vector<Entrada> entradas;
    entradas.reserve(registros.size());
    for (size_t k = 0; k < registros.size(); ++k)
        if (!chaveDe(k).isEmpty())
            entradas.push_back({registros[k].*hash, uint32_t(k)});
    std::sort(entradas.begin(), entradas.end(),
              [](const Entrada& x, const Entrada& y) { return x.hash != y.hash ? x.hash < y.hash : x.k < y.k; });
    std::vector<uint32_t> seguintes(registros.size(), GruposPorChave::kNenhum);
    for (auto inicio = entradas.begin(); inicio != entradas.end();) {
        auto fim = inicio + 1;
        bool umaChave = true;
        for (; fim != entradas.end() && fim->hash == inicio->hash; ++fim)
            umaChave = umaChave && chaveDe(fim->k) == chaveDe(inicio->k);
        if (!umaChave)
            std::stable_sort(inicio, fim, [&](const Entrada& x, const Entrada& y) {
                return QStringView(chaveDe(x.k)).compare(chaveDe(y.k)) < 0;
            });
        for (auto e = inicio; e + 1 != fim; ++e)
            if (chaveDe(e->k) == chaveDe((e + 1)->k))
                seguintes[e->k] = (e + 1)->k;
        inicio = fim;
    }
    return seguintes;
}

} // namespace Zelvar
