#include "storage/CadastroIndice.h"

#include "records/Textos.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    static const QString vazio;
    std::array<const QString*, N> valores;
    valores.fill(&vazio);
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
    usadas_ = 0;
    proximos_.assign(registros, kNenhum);
    chaves_.assign(registros, QString());
}

uint32_t GruposPorChave::achar(const QString& chave, uint64_t hash, uint32_t* onde) const
{
    if (onde)
        *onde = kNenhum;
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
        if (c.primeiro == kNenhum) {
            if (onde && *onde == kNenhum)
                *onde = uint32_t(i);
        } else if (c.hash == hash && chaves_[c.primeiro] == chave) {
            return uint32_t(i);
        }
    }
}

void GruposPorChave::crescer()
{
    std::vector<Casa> antigas = std::move(casas_);
    casas_.assign(antigas.size() * 2, Casa());
    usadas_ = 0;
    const size_t mascara = casas_.size() - 1;
    for (const Casa& c : antigas) {
        if (!c.usada || c.primeiro == kNenhum) // an emptied group goes
            continue;
        size_t i = size_t(c.hash) & mascara;
        while (casas_[i].usada)
            i = (i + 1) & mascara;
        casas_[i] = c;
        ++usadas_;
    }
}

void GruposPorChave::inserir(uint32_t k, const QString& chave)
{
    if (casas_.empty())
        limpar(0);
    if ((usadas_ + 1) * 2 > casas_.size())
        crescer();
    if (proximos_.size() <= k) {
        const size_t n = std::max(size_t(k) + 1, proximos_.size() * 2);
        proximos_.resize(n, kNenhum);
        chaves_.resize(n);
    }
    chaves_[k] = chave;
    const uint64_t hash = hashDoTexto(chave);
    uint32_t onde = kNenhum;
    uint32_t i = achar(chave, hash, &onde);
    if (i == kNenhum) {
        i = onde;
        Casa& nova = casas_[i];
        if (!nova.usada)
            ++usadas_;
        nova = Casa();
        nova.usada = true;
        nova.hash = hash;
    }
    Casa& c = casas_[i];
    ++c.tamanho;
    if (c.primeiro == kNenhum) {
        c.primeiro = c.ultimo = k;
        proximos_[k] = kNenhum;
    } else if (k > c.ultimo) {
        proximos_[c.ultimo] = k;
        proximos_[k] = kNenhum;
        c.ultimo = k;
    } else if (k < c.primeiro) {
        proximos_[k] = c.primeiro;
        c.primeiro = k;
    } else {
        uint32_t antes = c.primeiro;
        while (proximos_[antes] < k)
            antes = proximos_[antes];
        proximos_[k] = proximos_[antes];
        proximos_[antes] = k;
    }
}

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
        atual = proximos_[atual];
    }
    if (atual == kNenhum)
        return;
    const uint32_t depois = proximos_[k];
    if (antes == kNenhum)
        c.primeiro = depois;
    else
        proximos_[antes] = depois;
    if (c.ultimo == k)
        c.ultimo = antes;
    proximos_[k] = kNenhum;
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

ColunaDeFormas::Agulha ColunaDeFormas::agulha(QStringView texto)
{
    Agulha a;
    a.texto = texto;
    a.bytes = bytesDe(texto);
    a.soAscii = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; });
    return a;
}

void ColunaDeFormas::montar(std::vector<QString> formas)
{
    formas_ = std::move(formas);
    size_t total = 1;
    for (const QString& f : formas_)
        total += size_t(f.size()) + 1;
    bytes_.assign(total, ' ');
    inicios_.resize(formas_.size() + 1);
    size_t pos = 0;
    for (size_t k = 0; k < formas_.size(); ++k) {
        ++pos; // the blank before the form
        inicios_[k] = pos;
        for (const QChar c : formas_[k]) {
            const char16_t u = c.unicode();
            bytes_[pos++] = char(u < 0x80 ? u : (0x80 | (u & 0x7F)));
        }
    }
    inicios_[formas_.size()] = pos + 1; // past the blank at the end
}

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
        const char* b = bytes_.data();
        const __m128i primeiro = _mm_set1_epi8(agulha.front());
        const __m128i ultimo = _mm_set1_epi8(agulha.back());
        for (; i + 16 + n - 1 <= ate; i += 16) {
            const __m128i inicios = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            const __m128i fins = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + n - 1));
            const int candidatos =
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(inicios, primeiro), _mm_cmpeq_epi8(fins, ultimo)));
            if (candidatos == 0)
                continue;
            for (size_t j = 0; j < 16; ++j)
                if ((candidatos >> j & 1) && std::memcmp(b + i + j + 1, agulha.data() + 1, n - 2) == 0)
                    return b + i + j;
        }
    }
#endif
    if (n > ate - i)
        return nullptr;
    return static_cast<const char*>(memmem(bytes_.data() + i, ate - i, agulha.data(), n));
}

bool ColunaDeFormas::comeca(size_t k, const Agulha& agulha) const
{
    return tamanhoDaForma(k) >= agulha.bytes.size()
           && std::memcmp(bytes_.data() + inicios_[k], agulha.bytes.data(), agulha.bytes.size()) == 0
           && confirmado(k, inicios_[k], agulha);
}

bool ColunaDeFormas::contem(size_t k, const Agulha& agulha) const
{
    const size_t fim = inicios_[k + 1] - 1;
    for (size_t de = inicios_[k]; const char* achado = buscar(de, fim, agulha.bytes);) {
        const size_t posicao = size_t(achado - bytes_.data());
        if (confirmado(k, posicao, agulha))
            return true;
        de = posicao + 1;
    }
    return false;
}

// ------------------------------------------------------------------ records

namespace {

int tipoDe(const PessoaCad&)
{
    return 0;
}

int tipoDe(const ImovelCad& i)
{
    return i.tipo;
}

} // namespace

template <class Registro> IndiceDoCadastro::Marca IndiceDoCadastro::marcaDe(const Registro& r)
{
    Marca m;
    m.dados = r.dados;
    m.id = r.id.constData();
    m.tamanho = r.id.size();
    m.tipo = tipoDe(r);
    return m;
}

template <class Registro> bool IndiceDoCadastro::mesmo(const Marca& m, const Registro& r)
{
    return m.dados.isSharedWith(r.dados) && m.id == r.id.constData() && m.tamanho == r.id.size() && m.tipo == tipoDe(r);
}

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

QString IndiceDoCadastro::chaveDoNumero(int tipo, const QString& digitos)
{
    return QString::number(tipo) + QLatin1Char('|') + digitos;
}

void IndiceDoCadastro::guardarChavesDaPessoa(size_t k) const
{
    const Pessoa& p = pessoas_[k];
    const auto n = uint32_t(k);
    if (!p.cpf.isEmpty())
        pessoasPorCpf_.inserir(n, p.cpf);
    if (!p.nome.isEmpty()) {
        pessoasPorNome_.inserir(n, p.nome);
        if (p.cpf.isEmpty())
            semCpfPorNome_.inserir(n, p.nome);
    }
}

void IndiceDoCadastro::guardarPessoa(size_t k)
{
    if (idsDasPessoasFeitos_)
        pessoasPorId_.inserir(uint32_t(k), pessoas_[k].id);
    if (chavesDasPessoasFeitas_)
        guardarChavesDaPessoa(k);
}

void IndiceDoCadastro::esquecerPessoa(size_t k)
{
    const Pessoa& p = pessoas_[k];
    const auto n = uint32_t(k);
    if (idsDasPessoasFeitos_)
        pessoasPorId_.retirar(n, p.id);
    if (!chavesDasPessoasFeitas_)
        return;
    if (!p.cpf.isEmpty())
        pessoasPorCpf_.retirar(n, p.cpf);
    if (!p.nome.isEmpty()) {
        pessoasPorNome_.retirar(n, p.nome);
        if (p.cpf.isEmpty())
            semCpfPorNome_.retirar(n, p.nome);
    }
}

void IndiceDoCadastro::guardarImovel(size_t k) const
{
    if (!gruposDosImoveisFeitos_)
        return;
    const Imovel& i = imoveis_[k];
    const auto n = uint32_t(k);
    imoveisPorId_.inserir(n, i.id);
    if (!i.numero.isEmpty())
        imoveisPorNumero_.inserir(n, chaveDoNumero(i.tipo, i.numero));
}

void IndiceDoCadastro::esquecerImovel(size_t k)
{
    if (!gruposDosImoveisFeitos_)
        return;
    const Imovel& i = imoveis_[k];
    const auto n = uint32_t(k);
    imoveisPorId_.retirar(n, i.id);
    if (!i.numero.isEmpty())
        imoveisPorNumero_.retirar(n, chaveDoNumero(i.tipo, i.numero));
}

void IndiceDoCadastro::idsDasPessoasEmDia() const
{
    if (idsDasPessoasFeitos_)
        return;
    pessoasPorId_.limpar(pessoas_.size());
    for (size_t k = 0; k < pessoas_.size(); ++k)
        pessoasPorId_.inserir(uint32_t(k), pessoas_[k].id);
    idsDasPessoasFeitos_ = true;
}

void IndiceDoCadastro::chavesDasPessoasEmDia() const
{
    if (chavesDasPessoasFeitas_)
        return;
    for (GruposPorChave* g : {&pessoasPorCpf_, &pessoasPorNome_, &semCpfPorNome_})
        g->limpar(pessoas_.size());
    for (size_t k = 0; k < pessoas_.size(); ++k)
        guardarChavesDaPessoa(k);
    chavesDasPessoasFeitas_ = true;
}

void IndiceDoCadastro::gruposDosImoveisEmDia() const
{
    if (gruposDosImoveisFeitos_)
        return;
    for (GruposPorChave* g : {&imoveisPorId_, &imoveisPorNumero_})
        g->limpar(imoveis_.size());
    gruposDosImoveisFeitos_ = true;
    for (size_t k = 0; k < imoveis_.size(); ++k)
        guardarImovel(k);
}

void IndiceDoCadastro::pessoaMudou(const Cadastro& cadastro, size_t k)
{
    colunasEmDia_ = false;
    if (k < pessoas_.size()) {
        esquecerPessoa(k);
        pessoas_[k] = lerPessoa(cadastro.pessoas[k]);
        marcasDasPessoas_[k] = marcaDe(cadastro.pessoas[k]);
        guardarPessoa(k);
        return;
    }
    while (pessoas_.size() <= k) {
        const PessoaCad& p = cadastro.pessoas[pessoas_.size()];
        pessoas_.push_back(lerPessoa(p));
        marcasDasPessoas_.push_back(marcaDe(p));
        guardarPessoa(pessoas_.size() - 1);
    }
}

void IndiceDoCadastro::imovelMudou(const Cadastro& cadastro, size_t k)
{
    colunasEmDia_ = false;
    if (k < imoveis_.size()) {
        esquecerImovel(k);
        imoveis_[k] = lerImovel(cadastro.imoveis[k]);
        marcasDosImoveis_[k] = marcaDe(cadastro.imoveis[k]);
        guardarImovel(k);
        return;
    }
    while (imoveis_.size() <= k) {
        const ImovelCad& i = cadastro.imoveis[imoveis_.size()];
        imoveis_.push_back(lerImovel(i));
        marcasDosImoveis_.push_back(marcaDe(i));
        guardarImovel(imoveis_.size() - 1);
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

void IndiceDoCadastro::acompanharPessoas(const Cadastro& cadastro)
{
    const std::vector<size_t> pessoas = mudados(marcasDasPessoas_, cadastro.pessoas);
    const size_t nPessoas = cadastro.pessoas.size();
    if (!pessoas.empty() || pessoas_.size() != nPessoas)
        colunasEmDia_ = false;
    const size_t pessoasNovas = nPessoas > pessoas_.size() ? nPessoas - pessoas_.size() : 0;
    if (pessoas.size() + pessoasNovas > nPessoas / kFracaoParaRefazer) {
        // Made again whole: the forms of the records that did not change are kept.
        FormasDosNomes formas;
        pessoas_.resize(std::min(pessoas_.size(), nPessoas));
        marcasDasPessoas_.resize(pessoas_.size());
        for (size_t k : pessoas) {
            pessoas_[k] = lerPessoa(cadastro.pessoas[k], &formas);
            marcasDasPessoas_[k] = marcaDe(cadastro.pessoas[k]);
        }
        pessoas_.reserve(nPessoas);
        marcasDasPessoas_.reserve(nPessoas);
        for (size_t k = pessoas_.size(); k < nPessoas; ++k) {
            pessoas_.push_back(lerPessoa(cadastro.pessoas[k], &formas));
            marcasDasPessoas_.push_back(marcaDe(cadastro.pessoas[k]));
        }
        // Made again at their next use.
        idsDasPessoasFeitos_ = chavesDasPessoasFeitas_ = false;
    } else {
        while (pessoas_.size() > nPessoas) {
            esquecerPessoa(pessoas_.size() - 1);
            pessoas_.pop_back();
            marcasDasPessoas_.pop_back();
        }
        for (size_t k : pessoas)
            pessoaMudou(cadastro, k);
        if (nPessoas > pessoas_.size())
            pessoaMudou(cadastro, nPessoas - 1);
    }
}

void IndiceDoCadastro::acompanharImoveis(const Cadastro& cadastro)
{
    const std::vector<size_t> imoveis = mudados(marcasDosImoveis_, cadastro.imoveis);
    const size_t nImoveis = cadastro.imoveis.size();
    if (!imoveis.empty() || imoveis_.size() != nImoveis)
        colunasEmDia_ = false;
    const size_t imoveisNovos = nImoveis > imoveis_.size() ? nImoveis - imoveis_.size() : 0;
    if (imoveis.size() + imoveisNovos > nImoveis / kFracaoParaRefazer) {
        FormasDosNomes formas;
        imoveis_.resize(std::min(imoveis_.size(), nImoveis));
        marcasDosImoveis_.resize(imoveis_.size());
        for (size_t k : imoveis) {
            imoveis_[k] = lerImovel(cadastro.imoveis[k], &formas);
            marcasDosImoveis_[k] = marcaDe(cadastro.imoveis[k]);
        }
        imoveis_.reserve(nImoveis);
        marcasDosImoveis_.reserve(nImoveis);
        for (size_t k = imoveis_.size(); k < nImoveis; ++k) {
            imoveis_.push_back(lerImovel(cadastro.imoveis[k], &formas));
            marcasDosImoveis_.push_back(marcaDe(cadastro.imoveis[k]));
        }
        gruposDosImoveisFeitos_ = false;
    } else {
        while (imoveis_.size() > nImoveis) {
            esquecerImovel(imoveis_.size() - 1);
            imoveis_.pop_back();
            marcasDosImoveis_.pop_back();
        }
        for (size_t k : imoveis)
            imovelMudou(cadastro, k);
        if (nImoveis > imoveis_.size())
            imovelMudou(cadastro, nImoveis - 1);
    }
}

// ------------------------------------------------------------------ lookups

const IndiceDoCadastro::Colunas& IndiceDoCadastro::colunas() const
{
    if (colunasEmDia_)
        return colunas_;
    std::vector<QString> nomes, cpfs, numeros, denominacoes, municipios;
    nomes.reserve(pessoas_.size());
    cpfs.reserve(pessoas_.size());
    for (const Pessoa& p : pessoas_) {
        nomes.push_back(p.nome);
        cpfs.push_back(p.cpf);
    }
    numeros.reserve(imoveis_.size());
    denominacoes.reserve(imoveis_.size());
    municipios.reserve(imoveis_.size());
    for (const Imovel& i : imoveis_) {
        numeros.push_back(i.numero);
        denominacoes.push_back(i.denominacao);
        municipios.push_back(i.municipio);
    }
    colunas_.nomes.montar(std::move(nomes));
    colunas_.cpfs.montar(std::move(cpfs));
    colunas_.numeros.montar(std::move(numeros));
    colunas_.denominacoes.montar(std::move(denominacoes));
    colunas_.municipios.montar(std::move(municipios));
    colunasEmDia_ = true;
    return colunas_;
}

namespace {

std::ptrdiff_t posicao(uint32_t k)
{
    return k == GruposPorChave::kNenhum ? -1 : std::ptrdiff_t(k);
}

} // namespace

std::ptrdiff_t IndiceDoCadastro::pessoaDeId(const QString& id) const
{
    idsDasPessoasEmDia();
    return posicao(pessoasPorId_.primeiro(id));
}

std::ptrdiff_t IndiceDoCadastro::imovelDeId(const QString& id) const
{
    gruposDosImoveisEmDia();
    return posicao(imoveisPorId_.primeiro(id));
}

std::ptrdiff_t IndiceDoCadastro::pessoaAchada(const QString& cpf, const QString& nome) const
{
    chavesDasPessoasEmDia();
    const QString digitos = soDigitos(cpf);
    if (digitos.size() == 11 || digitos.size() == 14)
        return posicao(pessoasPorCpf_.primeiro(digitos));
    const QString forma = normalizarTexto(nome);
    if (forma.isEmpty())
        return -1;
    const uint32_t semNumero = semCpfPorNome_.primeiro(forma);
    if (semNumero != GruposPorChave::kNenhum)
        return std::ptrdiff_t(semNumero);
    // Only namesakes with a number: one is taken only when it is the only
    // person of that name.
    return pessoasPorNome_.tamanho(forma) == 1 ? posicao(pessoasPorNome_.primeiro(forma)) : -1;
}

std::ptrdiff_t IndiceDoCadastro::imovelAchado(int tipo, const QString& numero, const QString& cns) const
{
    gruposDosImoveisEmDia();
    const QString digitos = soDigitos(numero);
    if (digitos.isEmpty())
        return -1;
    const QString cnsDigitos = soDigitos(cns);
    for (uint32_t k = imoveisPorNumero_.primeiro(chaveDoNumero(tipo, digitos)); k != GruposPorChave::kNenhum;
         k = imoveisPorNumero_.proximo(k)) {
        const QString& outro = imoveis_[k].cns;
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
    const size_t n = pessoas_.size();
    Duplicados d;
    d.mesmoNome = seguintesDeMesmaChave(pessoas_, &Pessoa::nome, &Pessoa::hashDoNome);
    d.mesmoCpf = seguintesDeMesmaChave(pessoas_, &Pessoa::cpf, &Pessoa::hashDoCpf);
    // For each person, the next namesake without a number: each name's
    // people walked from the last, once in all.
    d.semCpfAFrente.assign(n, kNenhum);
    std::vector<char> feito(n, 0);
    std::vector<uint32_t> doNome;
    for (size_t primeiro = 0; primeiro < n; ++primeiro) {
        if (feito[primeiro] || pessoas_[primeiro].nome.isEmpty())
            continue;
        doNome.clear();
        for (uint32_t k = uint32_t(primeiro); k != kNenhum; k = d.mesmoNome[k]) {
            doNome.push_back(k);
            feito[k] = 1;
        }
        uint32_t frente = kNenhum;
        for (auto it = doNome.rbegin(); it != doNome.rend(); ++it) {
            d.semCpfAFrente[*it] = frente;
            if (pessoas_[*it].cpf.isEmpty())
                frente = *it;
        }
    }
    return d;
}

size_t IndiceDoCadastro::quantosDuplicados(const Duplicados& d) const
{
    // Each person's pairs counted along the chains, never listed.
    const std::vector<uint32_t> nomes = quantosAFrente(d.mesmoNome);
    const std::vector<uint32_t> cpfs = quantosAFrente(d.mesmoCpf);
    const std::vector<uint32_t> semCpf = quantosAFrente(d.semCpfAFrente);
    size_t total = 0;
    for (size_t a = 0; a < pessoas_.size(); ++a) {
        if (pessoas_[a].cpf.isEmpty()) {
            total += nomes[a];
            continue;
        }
        total += cpfs[a];
        const uint32_t j = d.semCpfAFrente[a];
        if (j != GruposPorChave::kNenhum)
            total += 1 + semCpf[j];
    }
    return total;
}

size_t IndiceDoCadastro::quantosDuplicados() const
{
    return quantosDuplicados(duplicados());
}

std::vector<std::pair<QString, QString>> IndiceDoCadastro::paresDuplicados() const
{
    constexpr uint32_t kNenhum = GruposPorChave::kNenhum;
    const Duplicados d = duplicados();
    // Millions of pairs in a registry of common names: grown step by step,
    // the list would be copied and its fresh pages touched many times over.
    std::vector<std::pair<QString, QString>> pares;
    pares.reserve(quantosDuplicados(d));
    for (size_t a = 0; a < pessoas_.size(); ++a) {
        const Pessoa& p = pessoas_[a];
        if (p.cpf.isEmpty()) {
            // The same name, with a number or not (a name of blanks or
            // punctuation names nobody).
            for (uint32_t b = d.mesmoNome[a]; b != kNenhum; b = d.mesmoNome[b])
                pares.emplace_back(p.id, pessoas_[b].id);
            continue;
        }
        // With a number: the same number, merged in order with the same
        // name without one (the two lists have no one in common).
        uint32_t i = d.mesmoCpf[a];
        uint32_t j = d.semCpfAFrente[a];
        while (i != kNenhum || j != kNenhum) {
            if (j == kNenhum || (i != kNenhum && i < j)) {
                pares.emplace_back(p.id, pessoas_[i].id);
                i = d.mesmoCpf[i];
            } else {
                pares.emplace_back(p.id, pessoas_[j].id);
                j = d.semCpfAFrente[j];
            }
        }
    }
    return pares;
}

// ------------------------------------------------------------------ with the registry

MemoriaDoIndice::MemoriaDoIndice() noexcept = default;
MemoriaDoIndice::MemoriaDoIndice(const MemoriaDoIndice&) noexcept {}
MemoriaDoIndice::MemoriaDoIndice(MemoriaDoIndice&&) noexcept = default;
MemoriaDoIndice& MemoriaDoIndice::operator=(const MemoriaDoIndice& outra) noexcept
{
    if (this != &outra)
        indice.reset();
    return *this;
}
MemoriaDoIndice& MemoriaDoIndice::operator=(MemoriaDoIndice&&) noexcept = default;
MemoriaDoIndice::~MemoriaDoIndice() = default;

const IndiceDoCadastro& Cadastro::indice() const
{
    if (!memoria_.indice)
        memoria_.indice = std::make_unique<IndiceDoCadastro>();
    memoria_.indice->acompanhar(*this);
    return *memoria_.indice;
}

const IndiceDoCadastro& Cadastro::indiceDasPessoas() const
{
    if (!memoria_.indice)
        memoria_.indice = std::make_unique<IndiceDoCadastro>();
    memoria_.indice->acompanharPessoas(*this);
    return *memoria_.indice;
}

} // namespace Zelvar
