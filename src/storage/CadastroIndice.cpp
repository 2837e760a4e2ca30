/*
 * Keeps an in-memory index over a registry's people and properties, so that they can be looked up
 * by id, number or name, searched as text and paired as duplicates. Cadastro::indice compares each
 * record with a mark taken at its last reading, reads again what differs and hands the index out.
 * The records' normalised forms sit in vectors at the registry's own positions, and hash groups
 * chain those positions by key. Groups and text columns are built at their first use, behind flags
 * which the updating methods clear or respect. Look-ups answer for the registry as last followed,
 * so the index must be brought up to date first.
 */
#include "storage/CadastroIndice.h"

#include "records/MesmaPessoa.h"
#include "records/Textos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace Zelvar {

namespace {

// A deletion near the start moves every record after it: beyond this share
// of changed records the groups are made again whole rather than one by one.
constexpr size_t kFracaoParaRefazer = 8;

// The values of the keys given, in one pass over dados (an empty text for a
// key absent): a look-up by key would compare whole texts at every level of
// the tree, once per key, where the pass compares lengths.
template <size_t N>
std::array<const QString*, N> valoresDe(const QMap<QString, QString>& dados, const QLatin1StringView (&chaves)[N])
{
    // One object for all calls: its address marks a key not yet found, and a pointer to it stays
    // good after the return. The other pointers lead into dados and last only as long as that map
    // is left alone.
    static const QString vazio;
    std::array<const QString*, N> valores;
    valores.fill(&vazio);
    // Lets the pass stop as soon as the last key wanted is found.
    size_t faltam = N;
    for (auto it = dados.cbegin(); it != dados.cend() && faltam > 0; ++it)
        for (size_t i = 0; i < N; ++i)
            if (valores[i] == &vazio && it.key().size() == chaves[i].size() && it.key() == chaves[i]) {
                valores[i] = &it.value();
                --faltam;
                break;
            }
    return valores;
}

// Hashes the text's UTF-16 bytes. Five characters make 10 bytes: one round of 8, then a tail of 2
// padded with zeros. The length goes into the seed, so that the padding does not make a text and
// the same text with trailing null characters alike.
uint64_t hashDoTexto(const QString& chave)
{
    // Four UTF-16 units at a time, multiplied and folded (as wyhash does).
    const auto* u = reinterpret_cast<const unsigned char*>(chave.constData());
    size_t n = size_t(chave.size()) * 2;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        uint64_t v;
        std::memcpy(&v, u, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        u += 8;
        n -= 8;
    }
    uint64_t v = 0;
    std::memcpy(&v, u, n);
    h = (h ^ v) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// A number stored as digits alone is its own digit form: shared, not copied.
QString digitosDe(const QString& texto)
{
    // An empty text passes this test too and is returned as it is.
    const bool soDeDigitos =
        std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return soDeDigitos ? texto : soDigitos(texto);
}

} // namespace

// ------------------------------------------------------------------ groups

void GruposPorChave::limpar(size_t registros)
{
    size_t n = 16;
    while (n < registros * 2)
        n *= 2;
    casas_.assign(n, Casa());
    usadas = 0;
    proximos.assign(registros, kNenhum);
    chaves.assign(registros, QString());
}

// Probes linearly from the hash's place until the key's group or a never used place turns up. When
// the key is absent, onde receives the first place where a new group can go, an emptied one being
// taken before a free one. The loop ends only because inserir keeps at least half of the places
// never used.
uint32_t GruposPorChave::achar(const QString& chave, uint64_t hash, uint32_t* onde) const
{
    if (onde)
        *onde = kNenhum;
    // Before the first limpar or inserir there are no places, and the mask below would be
    // meaningless.
    if (casas_.empty())
        return kNenhum;
    const size_t mascara = casas_.size() - 1;
    for (size_t i = size_t(hash) & mascara;; i = (i + 1) & mascara) {
        const Casa& c = casas_[i];
        if (!c.usada) {
            if (onde && *onde == kNenhum)
                *onde = uint32_t(i);
            return kNenhum;
        }
        // An emptied group is passed over, not taken as the end: groups that collided with it may
        // lie further on and would be lost.
        if (c.primeiro == kNenhum) {
            // The text itself is not kept in the place: the key is read from the group's first
            // record, once the hashes agree.
            if (onde && *onde == kNenhum)
                *onde = uint32_t(i);
        } else if (c.hash == hash && chaves[c.primeiro] == chave) {
            return uint32_t(i);
        }
    }
}

// Doubles the places and puts the living groups in again by their stored hashes, without reading a
// key. The chains in proximos are by record, not by place, so they stand unchanged; place numbers
// got earlier from achar do not.
void GruposPorChave::crescer()
{
    std::vector<Casa> antigas = std::move(casas_);
    casas_.assign(antigas.size() * 2, Casa());
    usadas = 0;
    const size_t mascara = casas_.size() - 1;
    for (const Casa& c : antigas) {
        if (!c.usada || c.primeiro == kNenhum) // an emptied group goes
            continue;
        size_t i = size_t(c.hash) & mascara;
        while (casas_[i].usada)
            i = (i + 1) & mascara;
        casas_[i] = c;
        ++usadas;
    }
}

// Puts record k in the group of chave, keeping each chain in rising order of position. The record
// must not be in a group of this table already: linking it twice would break the chain, so a
// changed record goes through retirar first.
void GruposPorChave::inserir(uint32_t k, const QString& chave)
{
    if (casas_.empty())
        limpar(0);
    // With 16 places, the ninth group makes the table grow to 32. Emptied groups count in usadas
    // until then, because they lengthen the probes just as living ones do. Growing must come
    // before achar, whose answer is a place in the present table.
    if ((usadas + 1) * 2 > casas_.size())
        crescer();
    // Grows by at least double, so that records added one at a time do not each cause a copy.
    if (proximos.size() <= k) {
        const size_t n = std::max(size_t(k) + 1, proximos.size() * 2);
        proximos.resize(n, kNenhum);
        chaves.resize(n);
    }
    chaves[k] = chave;
    const uint64_t hash = hashDoTexto(chave);
    uint32_t onde = kNenhum;
    uint32_t i = achar(chave, hash, &onde);
    if (i == kNenhum) {
        i = onde;
        Casa& nova = casas_[i];
        // A place taken over from an emptied group is already counted.
        if (!nova.usada)
            ++usadas;
        nova = Casa();
        nova.usada = true;
        nova.hash = hash;
    }
    Casa& c = casas_[i];
    ++c.tamanho;
    if (c.primeiro == kNenhum) {
        c.primeiro = c.ultimo = k;
        proximos[k] = kNenhum;
    } else if (k > c.ultimo) {
        proximos[c.ultimo] = k;
        proximos[k] = kNenhum;
        c.ultimo = k;
    } else if (k < c.primeiro) {
        proximos[k] = c.primeiro;
        c.primeiro = k;
    } else {
        // Here k lies strictly between the first and the last, so the walk stops at the latest
        // just before the last. In a chain 2, 5, 9, record 7 stops at 5 and is linked between 5
        // and 9.
        uint32_t antes = c.primeiro;
        while (proximos[antes] < k)
            antes = proximos[antes];
        proximos[k] = proximos[antes];
        proximos[antes] = k;
    }
}

// Unlinks record k from the group of chave, which must be the key it was entered under. A key
// without a group, or a group without k, changes nothing. The place stays in use even when its
// group is left empty, so that probes still pass through it.
void GruposPorChave::retirar(uint32_t k, const QString& chave)
{
    const uint32_t i = achar(chave, hashDoTexto(chave));
    if (i == kNenhum)
        return;
    Casa& c = casas_[i];
    uint32_t antes = kNenhum;
    uint32_t atual = c.primeiro;
    while (atual != kNenhum && atual != k) {
        antes = atual;
        atual = proximos[atual];
    }
    if (atual == kNenhum)
        return;
    const uint32_t depois = proximos[k];
    if (antes == kNenhum)
        c.primeiro = depois;
    else
        proximos[antes] = depois;
    // When k was the only record, antes is kNenhum and the group ends with neither first nor last.
    if (c.ultimo == k)
        c.ultimo = antes;
    proximos[k] = kNenhum;
    --c.tamanho;
    // The record's key stays until it is put in a group again: the group's
    // next first record has a key of its own.
}

uint32_t GruposPorChave::casaDe(const QString& chave) const
{
    return achar(chave, hashDoTexto(chave));
}

uint32_t GruposPorChave::primeiro(const QString& chave) const
{
    const uint32_t casa = casaDe(chave);
    return casa == kNenhum ? kNenhum : casas_[casa].primeiro;
}

uint32_t GruposPorChave::tamanho(const QString& chave) const
{
    const uint32_t casa = casaDe(chave);
    return casa == kNenhum ? 0 : casas_[casa].tamanho;
}

// ------------------------------------------------------------------ column

std::string ColunaDeFormas::bytesDe(QStringView texto)
{
    std::string bytes(size_t(texto.size()), '\0');
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        bytes[size_t(i)] = char(u < 0x80 ? u : (0x80 | (u & 0x7F)));
    }
    return bytes;
}

// Prepares a needle for many searches. The needle keeps only a view of the text, which must
// outlive it. With soAscii a match of bytes is already a match of text, because no unit outside
// ASCII gives a byte below 0x80.
ColunaDeFormas::Agulha ColunaDeFormas::agulha(QStringView texto)
{
    Agulha a;
    a.texto = texto;
    a.bytes = bytesDe(texto);
    a.soAscii = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; });
    return a;
}

// Lays the forms out in one run of bytes with a blank between them and one at each end. "ana" and
// "rui" give " ana rui ": 9 bytes, starts 1 and 5, and a closing entry 9. The closing entry lets
// the end of any form be read as the next start less one, the last form included.
void ColunaDeFormas::montar(std::vector<QString> formas)
{
    formasDosRegistros = std::move(formas);
    size_t total = 1;
    for (const QString& f : formasDosRegistros)
        total += size_t(f.size()) + 1;
    imagem.assign(total, ' ');
    iniciosDasFormas.resize(formasDosRegistros.size() + 1);
    size_t pos = 0;
    for (size_t k = 0; k < formasDosRegistros.size(); ++k) {
        ++pos; // the blank before the form
        iniciosDasFormas[k] = pos;
        for (const QChar c : formasDosRegistros[k]) {
            const char16_t u = c.unicode();
            imagem[pos++] = char(u < 0x80 ? u : (0x80 | (u & 0x7F)));
        }
    }
    iniciosDasFormas[formasDosRegistros.size()] = pos + 1; // past the blank at the end
}

// Returns the first place in [de, ate) where the needle lies whole, or null. An empty range gives
// null even for an empty needle. The match is of bytes only, so contem still confirms the text.
const char* ColunaDeFormas::buscar(size_t de, size_t ate, const std::string& agulha) const
{
    if (de >= ate || agulha.size() > ate - de)
        return nullptr;
    const size_t n = agulha.size();
    size_t i = de;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen starts at a time: those where the needle's first and last bytes
    // both are (rare, even for two common letters) are then compared whole.
    // The library's search goes about a byte at a time over the megabytes of
    // a large registry's names, where one keystroke reads them all.
    if (n >= 2) {
        const char* b = imagem.data();
        const __m128i primeiro = _mm_set1_epi8(agulha.front());
        const __m128i ultimo = _mm_set1_epi8(agulha.back());
        // The second load reads up to i + 16 + n - 1, which must not pass ate. With 40 bytes and a
        // needle of 3, blocks start at 0 and 16, and the last 8 bytes are left to the search
        // below.
        for (; i + 16 + n - 1 <= ate; i += 16) {
            const __m128i inicios = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            const __m128i fins = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + n - 1));
            const int candidatos =
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(inicios, primeiro), _mm_cmpeq_epi8(fins, ultimo)));
            if (candidatos == 0)
                continue;
            // Candidates are tried from the lowest bit up, which makes the result the earliest
            // match. The first and last bytes are known to agree, so n - 2 are left to compare.
            for (size_t j = 0; j < 16; ++j)
                if ((candidatos >> j & 1) && std::memcmp(b + i + j + 1, agulha.data() + 1, n - 2) == 0)
                    return b + i + j;
        }
    }
#endif
    // i now stands at the first start not yet tried; what remains may be shorter than the needle.
    if (n > ate - i)
        return nullptr;
    return static_cast<const char*>(memmem(imagem.data() + i, ate - i, agulha.data(), n));
}

// The length is tested first: without it, a needle longer than the form could run on into the next
// form's bytes.
bool ColunaDeFormas::comeca(size_t k, const Agulha& agulha) const
{
    return tamanhoDaForma(k) >= agulha.bytes.size()
           && std::memcmp(imagem.data() + iniciosDasFormas[k], agulha.bytes.data(), agulha.bytes.size()) == 0
           && confirmado(k, iniciosDasFormas[k], agulha);
}

// Searches the form of record k alone, its end being the blank before the next one. A match of
// bytes that the text does not confirm is no answer yet, and the search goes on.
bool ColunaDeFormas::contem(size_t k, const Agulha& agulha) const
{
    const size_t fim = iniciosDasFormas[k + 1] - 1;
    for (size_t de = iniciosDasFormas[k]; const char* achado = buscar(de, fim, agulha.bytes);) {
        const size_t posicao = size_t(achado - imagem.data());
        if (confirmado(k, posicao, agulha))
            return true;
        // Moves on by one byte, not by the needle's length, since the true match may overlap the
        // false one.
        de = posicao + 1;
    }
    return false;
}

// ------------------------------------------------------------------ records

namespace {

// People have no type; a constant lets both kinds of record share one kind of mark.
int tipoDe(const PessoaCad&)
{
    return 0;
}

int tipoDe(const ImovelCad& i)
{
    return i.tipo;
}

} // namespace

// Takes what is needed to tell later whether a record changed, without copying its text. The mark
// holds a share of the map, so a write to the record's map detaches it and the two cease to be
// shared.
template <class Registro> IndiceDoCadastro::Marca IndiceDoCadastro::marcaDe(const Registro& r)
{
    Marca m;
    m.dados = r.dados;
    m.id = r.id.constData();
    m.tamanho = r.id.size();
    m.tipo = tipoDe(r);
    return m;
}

// Compares by identity, not by content, so the cost does not grow with the record's text. A map
// rebuilt with equal values counts as changed, which costs only another reading. The id's address
// can be relied on because the record read keeps a share of that id.
template <class Registro> bool IndiceDoCadastro::mesmo(const Marca& m, const Registro& r)
{
    return m.dados.isSharedWith(r.dados) && m.id == r.id.constData() && m.tamanho == r.id.size() && m.tipo == tipoDe(r);
}

// Normalises a name and hashes the result. When formas is given, a text met before is answered
// from it, which pays in a large reading where the same names and towns recur.
IndiceDoCadastro::FormaDoNome IndiceDoCadastro::formaDe(const QString& texto, FormasDosNomes* formas)
{
    const auto fazer = [&] {
        FormaDoNome f;
        f.nome = normalizarTexto(texto);
        f.hash = hashDoTexto(f.nome);
        return f;
    };
    if (!formas)
        return fazer();
    auto forma = formas->constFind(texto);
    if (forma == formas->cend())
        forma = formas->insert(texto, fazer());
    return *forma;
}

// Reads a person into the forms the index compares. The result starts without its comoPessoa, so
// replacing a record read also drops the matcher's view made from the old values.
IndiceDoCadastro::Pessoa IndiceDoCadastro::lerPessoa(const PessoaCad& p, FormasDosNomes* formas)
{
    static const QLatin1StringView kChaves[] = {QLatin1StringView("nome"), QLatin1StringView("cpf")};
    const auto [nome, cpf] = valoresDe(p.dados, kChaves);
    Pessoa lida;
    lida.id = p.id;
    const FormaDoNome f = formaDe(*nome, formas);
    lida.nome = f.nome;
    lida.hashDoNome = f.hash;
    lida.cpf = digitosDe(*cpf);
    lida.hashDoCpf = hashDoTexto(lida.cpf);
    return lida;
}

IndiceDoCadastro::Imovel IndiceDoCadastro::lerImovel(const ImovelCad& i, FormasDosNomes* formas)
{
    static const QLatin1StringView kChaves[] = {QLatin1StringView("numero"), QLatin1StringView("cns"),
                                                QLatin1StringView("denominacao"), QLatin1StringView("municipio")};
    const auto [numero, cns, denominacao, municipio] = valoresDe(i.dados, kChaves);
    Imovel lido;
    lido.id = i.id;
    lido.tipo = i.tipo;
    lido.numero = soDigitos(*numero);
    lido.cns = soDigitos(*cns);
    lido.denominacao = formaDe(*denominacao, formas).nome;
    lido.municipio = formaDe(*municipio, formas).nome;
    return lido;
}

// Joins type and digits into one key: type 1 with "23" gives "1|23", type 12 with "3" gives
// "12|3". Without the bar both would be "123".
QString IndiceDoCadastro::chaveDoNumero(int tipo, const QString& digitos)
{
    return QString::number(tipo) + QLatin1Char('|') + digitos;
}

// Empty keys stay out: otherwise everyone without a number, or without a name, would form one
// group.
void IndiceDoCadastro::guardarChavesDaPessoa(size_t k) const
{
    const Pessoa& p = pessoasLidas[k];
    const auto n = uint32_t(k);
    if (!p.cpf.isEmpty())
        pessoasPorCpf.inserir(n, p.cpf);
    if (!p.nome.isEmpty())
        pessoasPorNome.inserir(n, p.nome);
}

// Enters the person only in tables already built; one not built yet will read this record with the
// rest at its first use.
void IndiceDoCadastro::guardarPessoa(size_t k)
{
    if (idsDasPessoasFeitos)
        pessoasPorId.inserir(uint32_t(k), pessoasLidas[k].id);
    if (chavesDasPessoasFeitas)
        guardarChavesDaPessoa(k);
}

// Takes the person out of the built tables by the keys in pessoasLidas[k]. It must therefore run
// before that entry is overwritten or dropped, or the old keys could no longer be found.
void IndiceDoCadastro::esquecerPessoa(size_t k)
{
    const Pessoa& p = pessoasLidas[k];
    const auto n = uint32_t(k);
    if (idsDasPessoasFeitos)
        pessoasPorId.retirar(n, p.id);
    if (!chavesDasPessoasFeitas)
        return;
    if (!p.cpf.isEmpty())
        pessoasPorCpf.retirar(n, p.cpf);
    if (!p.nome.isEmpty())
        pessoasPorNome.retirar(n, p.nome);
}

void IndiceDoCadastro::guardarImovel(size_t k) const
{
    if (!gruposDosImoveisFeitos)
        return;
    const Imovel& i = imoveisLidos[k];
    const auto n = uint32_t(k);
    imoveisPorId.inserir(n, i.id);
    if (!i.numero.isEmpty())
        imoveisPorNumero.inserir(n, chaveDoNumero(i.tipo, i.numero));
}

// As with people, this needs the old entry still in place: both the number and the type are part
// of the key to remove.
void IndiceDoCadastro::esquecerImovel(size_t k)
{
    if (!gruposDosImoveisFeitos)
        return;
    const Imovel& i = imoveisLidos[k];
    const auto n = uint32_t(k);
    imoveisPorId.retirar(n, i.id);
    if (!i.numero.isEmpty())
        imoveisPorNumero.retirar(n, chaveDoNumero(i.tipo, i.numero));
}

// Kept apart from the number and name groups, so that a look-up by id does not pay for filling
// those.
void IndiceDoCadastro::idsDasPessoasEmDia() const
{
    if (idsDasPessoasFeitos)
        return;
    pessoasPorId.limpar(pessoasLidas.size());
    for (size_t k = 0; k < pessoasLidas.size(); ++k)
        pessoasPorId.inserir(uint32_t(k), pessoasLidas[k].id);
    idsDasPessoasFeitos = true;
}

void IndiceDoCadastro::chavesDasPessoasEmDia() const
{
    if (chavesDasPessoasFeitas)
        return;
    for (GruposPorChave* g : {&pessoasPorCpf, &pessoasPorNome})
        g->limpar(pessoasLidas.size());
    for (size_t k = 0; k < pessoasLidas.size(); ++k)
        guardarChavesDaPessoa(k);
    chavesDasPessoasFeitas = true;
}

void IndiceDoCadastro::gruposDosImoveisEmDia() const
{
    if (gruposDosImoveisFeitos)
        return;
    for (GruposPorChave* g : {&imoveisPorId, &imoveisPorNumero})
        g->limpar(imoveisLidos.size());
    // Set before the loop, because guardarImovel does nothing while the flag is down.
    gruposDosImoveisFeitos = true;
    for (size_t k = 0; k < imoveisLidos.size(); ++k)
        guardarImovel(k);
}

// Brings one person up to date, k being a valid position in the registry. A known position is
// taken out of the groups, read again and put back, in that order. A position past the end adds
// every person up to k, so a single call for the last one takes in several new records.
void IndiceDoCadastro::pessoaMudou(const Cadastro& cadastro, size_t k)
{
    colunasEmDia = false;
    if (k < pessoasLidas.size()) {
        esquecerPessoa(k);
        pessoasLidas[k] = lerPessoa(cadastro.pessoas[k]);
        marcasDasPessoas[k] = marcaDe(cadastro.pessoas[k]);
        guardarPessoa(k);
        return;
    }
    while (pessoasLidas.size() <= k) {
        const PessoaCad& p = cadastro.pessoas[pessoasLidas.size()];
        pessoasLidas.push_back(lerPessoa(p));
        marcasDasPessoas.push_back(marcaDe(p));
        guardarPessoa(pessoasLidas.size() - 1);
    }
}

void IndiceDoCadastro::imovelMudou(const Cadastro& cadastro, size_t k)
{
    colunasEmDia = false;
    if (k < imoveisLidos.size()) {
        esquecerImovel(k);
        imoveisLidos[k] = lerImovel(cadastro.imoveis[k]);
        marcasDosImoveis[k] = marcaDe(cadastro.imoveis[k]);
        guardarImovel(k);
        return;
    }
    while (imoveisLidos.size() <= k) {
        const ImovelCad& i = cadastro.imoveis[imoveisLidos.size()];
        imoveisLidos.push_back(lerImovel(i));
        marcasDosImoveis.push_back(marcaDe(i));
        guardarImovel(imoveisLidos.size() - 1);
    }
}

template <class Registro>
std::vector<size_t> IndiceDoCadastro::mudados(const std::vector<Marca>& marcas, const std::vector<Registro>& registros)
{
    std::vector<size_t> k;
    const size_t n = std::min(marcas.size(), registros.size());
    for (size_t i = 0; i < n; ++i)
        if (!mesmo(marcas[i], registros[i]))
            k.push_back(i);
    return k;
}

void IndiceDoCadastro::acompanhar(const Cadastro& cadastro)
{
    acompanharPessoas(cadastro);
    acompanharImoveis(cadastro);
}

// Brings the people up to date, choosing between single changes and a new reading of what differs.
// With 100 people the limit is 12. Deleting the one at position 10 shifts 89 others, so the groups
// are dropped; changing 3 is done one by one. Below 8 people the limit is 0, and any changed or
// new one takes the first way.
void IndiceDoCadastro::acompanharPessoas(const Cadastro& cadastro)
{
    const std::vector<size_t> pessoas = mudados(marcasDasPessoas, cadastro.pessoas);
    const size_t nPessoas = cadastro.pessoas.size();
    if (!pessoas.empty() || pessoasLidas.size() != nPessoas)
        colunasEmDia = false;
    const size_t pessoasNovas = nPessoas > pessoasLidas.size() ? nPessoas - pessoasLidas.size() : 0;
    if (pessoas.size() + pessoasNovas > nPessoas / kFracaoParaRefazer) {
        // Made again whole: the forms of the records that did not change are kept.
        FormasDosNomes formas;
        pessoasLidas.resize(std::min(pessoasLidas.size(), nPessoas));
        marcasDasPessoas.resize(pessoasLidas.size());
        for (size_t k : pessoas) {
            pessoasLidas[k] = lerPessoa(cadastro.pessoas[k], &formas);
            marcasDasPessoas[k] = marcaDe(cadastro.pessoas[k]);
        }
        pessoasLidas.reserve(nPessoas);
        marcasDasPessoas.reserve(nPessoas);
        for (size_t k = pessoasLidas.size(); k < nPessoas; ++k) {
            pessoasLidas.push_back(lerPessoa(cadastro.pessoas[k], &formas));
            marcasDasPessoas.push_back(marcaDe(cadastro.pessoas[k]));
        }
        // Made again at their next use.
        idsDasPessoasFeitos = chavesDasPessoasFeitas = false;
    } else {
        // People cut from the end leave the groups first, while their entries still tell their
        // keys.
        while (pessoasLidas.size() > nPessoas) {
            esquecerPessoa(pessoasLidas.size() - 1);
            pessoasLidas.pop_back();
            marcasDasPessoas.pop_back();
        }
        for (size_t k : pessoas)
            pessoaMudou(cadastro, k);
        // One call for the last position adds all the new ones.
        if (nPessoas > pessoasLidas.size())
            pessoaMudou(cadastro, nPessoas - 1);
    }
}

// Follows the same course as acompanharPessoas, with one flag for both property tables.
void IndiceDoCadastro::acompanharImoveis(const Cadastro& cadastro)
{
    const std::vector<size_t> imoveis = mudados(marcasDosImoveis, cadastro.imoveis);
    const size_t nImoveis = cadastro.imoveis.size();
    if (!imoveis.empty() || imoveisLidos.size() != nImoveis)
        colunasEmDia = false;
    const size_t imoveisNovos = nImoveis > imoveisLidos.size() ? nImoveis - imoveisLidos.size() : 0;
    if (imoveis.size() + imoveisNovos > nImoveis / kFracaoParaRefazer) {
        FormasDosNomes formas;
        imoveisLidos.resize(std::min(imoveisLidos.size(), nImoveis));
        marcasDosImoveis.resize(imoveisLidos.size());
        for (size_t k : imoveis) {
            imoveisLidos[k] = lerImovel(cadastro.imoveis[k], &formas);
            marcasDosImoveis[k] = marcaDe(cadastro.imoveis[k]);
        }
        imoveisLidos.reserve(nImoveis);
        marcasDosImoveis.reserve(nImoveis);
        for (size_t k = imoveisLidos.size(); k < nImoveis; ++k) {
            imoveisLidos.push_back(lerImovel(cadastro.imoveis[k], &formas));
            marcasDosImoveis.push_back(marcaDe(cadastro.imoveis[k]));
        }
        gruposDosImoveisFeitos = false;
    } else {
        while (imoveisLidos.size() > nImoveis) {
            esquecerImovel(imoveisLidos.size() - 1);
            imoveisLidos.pop_back();
            marcasDosImoveis.pop_back();
        }
        for (size_t k : imoveis)
            imovelMudou(cadastro, k);
        if (nImoveis > imoveisLidos.size())
            imovelMudou(cadastro, nImoveis - 1);
    }
}

// ------------------------------------------------------------------ lookups

const IndiceDoCadastro::Colunas& IndiceDoCadastro::colunas() const
{
    if (colunasEmDia)
        return colunas_;
    std::vector<QString> nomes, cpfs, numeros, denominacoes, municipios;
    nomes.reserve(pessoasLidas.size());
    cpfs.reserve(pessoasLidas.size());
    for (const Pessoa& p : pessoasLidas) {
        nomes.push_back(p.nome);
        cpfs.push_back(p.cpf);
    }
    numeros.reserve(imoveisLidos.size());
    denominacoes.reserve(imoveisLidos.size());
    municipios.reserve(imoveisLidos.size());
    for (const Imovel& i : imoveisLidos) {
        numeros.push_back(i.numero);
        denominacoes.push_back(i.denominacao);
        municipios.push_back(i.municipio);
    }
    colunas_.nomes.montar(std::move(nomes));
    colunas_.cpfs.montar(std::move(cpfs));
    colunas_.numeros.montar(std::move(numeros));
    colunas_.denominacoes.montar(std::move(denominacoes));
    colunas_.municipios.montar(std::move(municipios));
    colunasEmDia = true;
    return colunas_;
}

namespace {

std::ptrdiff_t posicao(uint32_t k)
{
    return k == GruposPorChave::kNenhum ? -1 : std::ptrdiff_t(k);
}

} // namespace

// Gives the person's position, or -1. Should an id occur twice, the lowest position is returned,
// as chains run in rising order.
std::ptrdiff_t IndiceDoCadastro::pessoaDeId(const QString& id) const
{
    idsDasPessoasEmDia();
    return posicao(pessoasPorId.primeiro(id));
}

std::ptrdiff_t IndiceDoCadastro::imovelDeId(const QString& id) const
{
    gruposDosImoveisEmDia();
    return posicao(imoveisPorId.primeiro(id));
}

// Builds the matcher's view of person k at the first request and keeps it with the record read.
// The values come from the map held by the mark, so the registry itself is not needed here.
const Zelvar::Pessoa& IndiceDoCadastro::comoPessoa(size_t k) const
{
    const Pessoa& p = pessoasLidas[k];
    if (!p.comoPessoa)
        p.comoPessoa = std::make_shared<const Zelvar::Pessoa>(pessoaDosValores(marcasDasPessoas[k].dados));
    return *p.comoPessoa;
}

// Finds the person whom the values surely describe. The groups only narrow the choice; evidencia
// decides. The first certain match in registry order wins and clears homonimas, so that list is
// filled only when the result is -1.
std::ptrdiff_t IndiceDoCadastro::pessoaAchada(const QMap<QString, QString>& valores,
                                              std::vector<size_t>* homonimas) const
{
    if (homonimas)
        homonimas->clear();
    const std::vector<size_t> candidatas =
        pessoasDoCpfOuDoNome(valores.value(QStringLiteral("cpf")), valores.value(QStringLiteral("nome")));
    if (candidatas.empty())
        return -1;
    const Zelvar::Pessoa dosValores = pessoaDosValores(valores);
    for (size_t k : candidatas) {
        const Evidencia e = evidencia(comoPessoa(k), dosValores);
        if (e == Evidencia::Certa) {
            if (homonimas)
                homonimas->clear();
            return std::ptrdiff_t(k);
        }
        if (homonimas && e == Evidencia::SoONome)
            homonimas->push_back(k);
    }
    return -1;
}

// Collects the positions of people sharing the number or the name, whichever is given. The inputs
// go through the same normalising as the stored keys, without which the groups would not be found.
std::vector<size_t> IndiceDoCadastro::pessoasDoCpfOuDoNome(const QString& cpf, const QString& nome) const
{
    chavesDasPessoasEmDia();
    std::vector<size_t> pessoas;
    const QString digitos = soDigitos(cpf);
    if (!digitos.isEmpty())
        for (uint32_t k = pessoasPorCpf.primeiro(digitos); k != GruposPorChave::kNenhum; k = pessoasPorCpf.proximo(k))
            pessoas.push_back(k);
    const QString forma = normalizarTexto(nome);
    if (!forma.isEmpty())
        for (uint32_t k = pessoasPorNome.primeiro(forma); k != GruposPorChave::kNenhum; k = pessoasPorNome.proximo(k))
            pessoas.push_back(k);
    // Someone with both the number and the name is met twice: 2, 7 by number and 5, 7 by name
    // become 2, 5, 7.
    std::sort(pessoas.begin(), pessoas.end());
    pessoas.erase(std::unique(pessoas.begin(), pessoas.end()), pessoas.end());
    return pessoas;
}

// Finds a property by type and digits, or -1 when there are no digits. The cns rules a record out
// only when both sides have one and they differ, so the first record without a cns is accepted
// even if a later one has the very cns asked for.
std::ptrdiff_t IndiceDoCadastro::imovelAchado(int tipo, const QString& numero, const QString& cns) const
{
    gruposDosImoveisEmDia();
    const QString digitos = soDigitos(numero);
    if (digitos.isEmpty())
        return -1;
    const QString cnsDigitos = soDigitos(cns);
    for (uint32_t k = imoveisPorNumero.primeiro(chaveDoNumero(tipo, digitos)); k != GruposPorChave::kNenhum;
         k = imoveisPorNumero.proximo(k)) {
        const QString& outro = imoveisLidos[k].cns;
        if (cnsDigitos.isEmpty() || outro.isEmpty() || outro == cnsDigitos)
            return std::ptrdiff_t(k);
    }
    return -1;
}

namespace {

// How many records follow each one along its chain of seguintes (each
// link pointing further on), counted from the end.
std::vector<uint32_t> quantosAFrente(const std::vector<uint32_t>& seguintes)
{
    std::vector<uint32_t> quantos(seguintes.size(), 0);
    // Going backwards, a link's target is already counted. For the chain 0, 2, 5 the counts are 2,
    // 1 and 0.
    for (size_t k = seguintes.size(); k-- > 0;)
        if (seguintes[k] != GruposPorChave::kNenhum)
            quantos[k] = 1 + quantos[seguintes[k]];
    return quantos;
}

} // namespace

IndiceDoCadastro::Duplicados IndiceDoCadastro::duplicados() const
{
    // Made from sorted keys at each call rather than from the groups: one
    // sort of the names and one of the numbers cost less than filling the
    // tables, and a registry just read asks for nothing else.
    constexpr uint32_t kNenhum = GruposPorChave::kNenhum;
    const size_t n = pessoasLidas.size();
    Duplicados d;
    d.mesmoNome = seguintesDeMesmaChave(pessoasLidas, &Pessoa::nome, &Pessoa::hashDoNome);
    d.mesmoCpf = seguintesDeMesmaChave(pessoasLidas, &Pessoa::cpf, &Pessoa::hashDoCpf);
    // For each person, the next namesake without a number: each name's
    // people walked from the last, once in all.
    d.semCpfAFrente.assign(n, kNenhum);
    std::vector<char> feito(n, 0);
    std::vector<uint32_t> doNome;
    // Rising order meets each name at its first person; feito keeps the rest of that chain from
    // being walked again.
    for (size_t primeiro = 0; primeiro < n; ++primeiro) {
        if (feito[primeiro] || pessoasLidas[primeiro].nome.isEmpty())
            continue;
        doNome.clear();
        for (uint32_t k = uint32_t(primeiro); k != kNenhum; k = d.mesmoNome[k]) {
            doNome.push_back(k);
            feito[k] = 1;
        }
        uint32_t frente = kNenhum;
        // Each person gets the nearest one without a number met so far, before being offered as
        // that one. For namesakes 1, 4, 6, 9, with 4 and 9 lacking a number: 9 gets none, 6 and 4
        // get 9, and 1 gets 4.
        for (auto it = doNome.rbegin(); it != doNome.rend(); ++it) {
            d.semCpfAFrente[*it] = frente;
            if (pessoasLidas[*it].cpf.isEmpty())
                frente = *it;
        }
    }
    return d;
}

// Counts the pairs cadaDuplicado will submit to the matcher, which is an upper limit for those it
// reports. For namesakes 1, 4, 6, 9, with 4 and 9 lacking a number and the others' numbers unique,
// the sum is 2 + 2 + 1 + 0 = 5. The pair 1 and 6 is left out, as both have numbers and these
// differ.
size_t IndiceDoCadastro::quantosCandidatos(const Duplicados& d) const
{
    // Each person's pairs counted along the chains, never listed.
    const std::vector<uint32_t> nomes = quantosAFrente(d.mesmoNome);
    const std::vector<uint32_t> cpfs = quantosAFrente(d.mesmoCpf);
    const std::vector<uint32_t> semCpf = quantosAFrente(d.semCpfAFrente);
    size_t total = 0;
    for (size_t a = 0; a < pessoasLidas.size(); ++a) {
        if (pessoasLidas[a].cpf.isEmpty()) {
            total += nomes[a];
            continue;
        }
        total += cpfs[a];
        const uint32_t j = d.semCpfAFrente[a];
        // The first one without a number, plus those that follow it on the same chain.
        if (j != GruposPorChave::kNenhum)
            total += 1 + semCpf[j];
    }
    return total;
}

// Calls par(a, b) once for each pair the matcher finds certain or alike by name alone. Links point
// forward, so a is always below b, and pairs come in order of a and then b.
template <class F> void IndiceDoCadastro::cadaDuplicado(const Duplicados& d, F&& par) const
{
    constexpr uint32_t kNenhum = GruposPorChave::kNenhum;
    // Each person as the matcher reads it, made when first asked for: most
    // of a large registry meets the matcher, each person many times. Kept
    // for this call only: kept with the records, they would all stay.
    std::vector<std::optional<Zelvar::Pessoa>> lidas(pessoasLidas.size());
    // The vector is never resized during the call, so the reference to one person survives making
    // the next.
    const auto lida = [&](uint32_t k) -> const Zelvar::Pessoa& {
        if (!lidas[k])
            lidas[k] = pessoaDosValores(marcasDasPessoas[k].dados);
        return *lidas[k];
    };
    const auto julgar = [&](size_t a, uint32_t b) {
        const Evidencia e = evidencia(lida(uint32_t(a)), lida(b));
        if (e == Evidencia::Certa || e == Evidencia::SoONome)
            par(a, b);
    };
    for (size_t a = 0; a < pessoasLidas.size(); ++a) {
        if (pessoasLidas[a].cpf.isEmpty()) {
            // The same name, with a number or not (a name of blanks or
            // punctuation names nobody).
            for (uint32_t b = d.mesmoNome[a]; b != kNenhum; b = d.mesmoNome[b])
                julgar(a, b);
            continue;
        }
        // With a number: the same number, merged in order with the same
        // name without one (the two lists have no one in common).
        uint32_t i = d.mesmoCpf[a];
        uint32_t j = d.semCpfAFrente[a];
        while (i != kNenhum || j != kNenhum) {
            // Takes the lower of the two heads; a list that has run out gives way to the other.
            if (j == kNenhum || (i != kNenhum && i < j)) {
                julgar(a, i);
                i = d.mesmoCpf[i];
            } else {
                julgar(a, j);
                j = d.semCpfAFrente[j];
            }
        }
    }
}

size_t IndiceDoCadastro::quantosDuplicados() const
{
    size_t total = 0;
    cadaDuplicado(duplicados(), [&](size_t, uint32_t) { ++total; });
    return total;
}

std::vector<std::pair<QString, QString>> IndiceDoCadastro::paresDuplicados() const
{
    const Duplicados d = duplicados();
    // Millions of pairs in a registry of common names: grown step by step,
    // the list would be copied and its fresh pages touched many times over.
    std::vector<std::pair<QString, QString>> pares;
    pares.reserve(quantosCandidatos(d));
    cadaDuplicado(d, [&](size_t a, uint32_t b) { pares.emplace_back(pessoasLidas[a].id, pessoasLidas[b].id); });
    return pares;
}

// ------------------------------------------------------------------ with the registry

MemoriaDoIndice::MemoriaDoIndice() noexcept = default;
// A copy starts without an index, and the copied registry builds its own at first use.
MemoriaDoIndice::MemoriaDoIndice(const MemoriaDoIndice&) noexcept {}
MemoriaDoIndice::MemoriaDoIndice(MemoriaDoIndice&&) noexcept = default;
MemoriaDoIndice& MemoriaDoIndice::operator=(const MemoriaDoIndice& outra) noexcept
{
    // Assigning a registry over this one drops the index held here; assigning to itself keeps it.
    if (this != &outra)
        indice.reset();
    return *this;
}
MemoriaDoIndice& MemoriaDoIndice::operator=(MemoriaDoIndice&&) noexcept = default;
MemoriaDoIndice::~MemoriaDoIndice() = default;

// Creates the index at first need and follows the registry before handing it out. Although const,
// it writes to memoria: a later call updates the same index that earlier references show, so
// positions should be used before the registry changes.
const IndiceDoCadastro& Cadastro::indice() const
{
    if (!memoria.indice)
        memoria.indice = std::make_unique<IndiceDoCadastro>();
    memoria.indice->acompanhar(*this);
    return *memoria.indice;
}

// Follows the people only, sparing the comparison of the properties. Property look-ups and columns
// on this result may lag behind the registry; they need indice().
const IndiceDoCadastro& Cadastro::indiceDasPessoas() const
{
    if (!memoria.indice)
        memoria.indice = std::make_unique<IndiceDoCadastro>();
    memoria.indice->acompanharPessoas(*this);
    return *memoria.indice;
}

} // namespace Zelvar
