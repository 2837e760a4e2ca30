#include "formats/Inflate.h"

#include "ApoioFormatos.h"
#include "ApoioInflateReferencia.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace ApoioFormatos;

namespace {

// Writes DEFLATE bits by hand, for streams zlib would never make.
class Bits
{
public:
    // n bits of valor, least significant first (headers, extra bits).
    Bits& poe(unsigned valor, int n)
    {
        for (int i = 0; i < n; ++i) {
            if (usados % 8 == 0)
                bytes_ += '\0';
            if ((valor >> i) & 1)
                bytes_[bytes_.size() - 1] = char(bytes_.back() | (1 << (usados % 8)));
            ++usados;
        }
        return *this;
    }

    // A Huffman code of n bits, most significant first.
    Bits& codigo(unsigned c, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            poe((c >> i) & 1, 1);
        return *this;
    }

    // Symbols of the fixed code (RFC 1951, 3.2.6).
    Bits& fixo(int s)
    {
        if (s < 144)
            return codigo(0x30 + unsigned(s), 8);
        if (s < 256)
            return codigo(0x190 + unsigned(s - 144), 9);
        if (s < 280)
            return codigo(unsigned(s - 256), 7);
        return codigo(0xC0 + unsigned(s - 280), 8);
    }

    // A match in a fixed block; distance symbols may be given raw (30, 31).
    Bits& copiaFixa(int comprimento, int distancia)
    {
        int i = 28;
        while (InflateReferencia::kBase[i] > comprimento)
            --i;
        fixo(257 + i).poe(unsigned(comprimento - InflateReferencia::kBase[i]), InflateReferencia::kExtra[i]);
        int d = 29;
        while (InflateReferencia::kDistBase[d] > distancia)
            --d;
        return codigo(unsigned(d), 5)
            .poe(unsigned(distancia - InflateReferencia::kDistBase[d]), InflateReferencia::kDistExtra[d]);
    }

    // A stored block: its three header bits, the rest of the byte, LEN,
    // NLEN and the bytes.
    Bits& armazenado(bool final, const QByteArray& dados)
    {
        poe(final ? 1 : 0, 1).poe(0, 2).poe(0, (8 - usados % 8) % 8);
        const unsigned n = unsigned(dados.size());
        poe(n, 16).poe(~n & 0xFFFF, 16);
        bytes_ += dados;
        usados += 8 * int(dados.size());
        return *this;
    }

    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    int usados = 0;
};

// Canonical codes of a set of lengths, as the decoder assigns them; a
// symbol whose code does not fit its length (over-subscribed sets) has none.
std::vector<std::pair<unsigned, int>> codigosCanonicos(const std::vector<int>& comprimentos)
{
    unsigned contagem[16] = {}, proximo[16] = {};
    for (int c : comprimentos)
        if (c > 0)
            ++contagem[c];
    unsigned codigo = 0;
    for (int b = 1; b <= 15; ++b)
        proximo[b] = codigo = (codigo + contagem[b - 1]) << 1;
    std::vector<std::pair<unsigned, int>> codigos(comprimentos.size(), {0u, 0});
    for (size_t s = 0; s < comprimentos.size(); ++s) {
        const int c = comprimentos[s];
        if (c > 0 && proximo[c] < (1u << c))
            codigos[s] = {proximo[c], c};
        if (c > 0)
            ++proximo[c];
    }
    return codigos;
}

// The header of a dynamic block whose code-length code gives all 19
// symbols 5 bits (so symbol s is sent as s in 5 bits), followed by the
// code-length symbols given as (symbol, extra bits value).
Bits& cabecalhoDinamico(Bits& b, bool final, int hlit, int hdist, const std::vector<std::pair<int, int>>& sequencia)
{
    b.poe(final ? 1 : 0, 1).poe(2, 2).poe(unsigned(hlit - 257), 5).poe(unsigned(hdist - 1), 5).poe(15, 4);
    for (int i = 0; i < 19; ++i)
        b.poe(5, 3);
    for (const auto& [simbolo, extra] : sequencia) {
        b.codigo(unsigned(simbolo), 5);
        if (simbolo >= 16)
            b.poe(unsigned(extra), simbolo == 16 ? 2 : simbolo == 17 ? 3 : 7);
    }
    return b;
}

QByteArray emFluxo(const QByteArray& comprimido, long long maximo, bool* ok, std::vector<long long>* pedacos = nullptr)
{
    QByteArray junto;
    *ok = Inflate::rawDeflateToSink(
        comprimido,
        [&](const char* p, long long n) {
            junto.append(p, qsizetype(n));
            if (pedacos)
                pedacos->push_back(n);
            return true;
        },
        maximo);
    return junto;
}

// What the reference decoder says of a stream: the bytes, or nothing.
std::optional<QByteArray> referencia(const QByteArray& comprimido, long long maximo)
{
    const auto r = InflateReferencia::inflar(reinterpret_cast<const uint8_t*>(comprimido.constData()),
                                             size_t(comprimido.size()), maximo);
    if (!r)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(r->data()), qsizetype(r->size()));
}

// Both public functions must agree with the reference on this stream.
void confereComReferencia(const QByteArray& comprimido, int maximo, const char* contexto)
{
    const std::optional<QByteArray> esperado = referencia(comprimido, maximo);
    const QByteArray obtido = Inflate::rawDeflate(comprimido, 0, maximo);
    bool ok = false;
    const QByteArray fluxo = emFluxo(comprimido, maximo, &ok);
    ASSERT_EQ(ok, esperado.has_value()) << contexto << " entrada " << comprimido.toHex().toStdString();
    ASSERT_EQ(obtido, esperado.value_or(QByteArray())) << contexto << " entrada " << comprimido.toHex().toStdString();
    if (ok) {
        ASSERT_EQ(fluxo, *esperado) << contexto;
    }
}

} // namespace

TEST(Inflate, todoNivelEEstrategiaDoZlibVoltaAosMesmosBytes)
{
    const std::vector<std::pair<const char*, QByteArray>> entradas = {
        {"texto", texto(96 * 1024)},  {"xml", xml(96 * 1024)}, {"aleatorio", aleatorio(48 * 1024)},
        {"um byte", QByteArray("x")}, {"vazio", QByteArray()},
    };
    const std::vector<std::pair<const char*, int>> estrategias = {
        {"padrao", Z_DEFAULT_STRATEGY},
        {"filtrada", Z_FILTERED},
        {"so Huffman", Z_HUFFMAN_ONLY},
        {"RLE", Z_RLE},
        {"fixa", Z_FIXED},
    };
    for (const auto& [nome, dados] : entradas)
        for (const auto& [nomeEstrategia, estrategia] : estrategias)
            for (int nivel = 0; nivel <= 9; ++nivel) {
                const QByteArray comprimido = deflateZlib(dados, nivel, estrategia);
                ASSERT_FALSE(comprimido.isEmpty());
                SCOPED_TRACE(std::string(nome) + ", " + nomeEstrategia + ", nível " + std::to_string(nivel));
                EXPECT_EQ(Inflate::rawDeflate(comprimido, int(dados.size()), INT_MAX), dados);
                bool ok = false;
                EXPECT_EQ(emFluxo(comprimido, LLONG_MAX, &ok), dados);
                EXPECT_TRUE(ok);
            }
}

// Sync and full flushes end in an empty stored block; changing the level
// mid-stream mixes stored, fixed and dynamic blocks; finishing with no input
// left makes an empty final block.
TEST(Inflate, blocosArmazenadosVaziosEMisturadosDoZlib)
{
    const QByteArray dados = texto(40000, 7) + aleatorio(70000, 8) + xml(40000, 9);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    const std::unique_ptr<z_stream, int (*)(z_stream*)> fim(&z, deflateEnd);
    QByteArray saida(400000, Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int niveis[] = {6, 0, 1, 9, 0, 4};
    const int descargas[] = {Z_SYNC_FLUSH, Z_FULL_FLUSH, Z_NO_FLUSH, Z_SYNC_FLUSH, Z_BLOCK, Z_SYNC_FLUSH};
    const qsizetype pedaco = dados.size() / 6;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(deflateParams(&z, niveis[i], Z_DEFAULT_STRATEGY), Z_OK);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()) + i * pedaco);
        z.avail_in = uInt(i == 5 ? dados.size() - 5 * pedaco : pedaco);
        ASSERT_EQ(deflate(&z, descargas[i]), Z_OK);
    }
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    saida.resize(qsizetype(z.total_out));

    EXPECT_EQ(Inflate::rawDeflate(saida, 0, INT_MAX), dados);
    bool ok = false;
    EXPECT_EQ(emFluxo(saida, LLONG_MAX, &ok), dados);
    EXPECT_TRUE(ok);
}

TEST(Inflate, casosDeBordaDoFormato)
{
    const Bits fixoAb = Bits().poe(1, 1).poe(1, 2).fixo('a').fixo('b');
    struct Caso
    {
        const char* nome;
        QByteArray entrada;
        int maximo;
        std::optional<QByteArray> esperado;
    };
    const std::vector<Caso> casos = {
        {"NLEN que não é o complemento de LEN",
         QByteArray("\x01\x03\x00\x00\x00"
                    "abc",
                    8),
         100,
         {}},
        {"NLEN com um bit a menos",
         QByteArray("\x01\x03\x00\xFC\x7F"
                    "abc",
                    8),
         100,
         {}},
        {"bloco armazenado que passa do fim da entrada",
         QByteArray("\x01\x05\x00\xFA\xFF"
                    "ab",
                    7),
         100,
         {}},
        {"cabeçalho armazenado incompleto", QByteArray("\x01\x05\x00", 3), 100, {}},
        {"fluxo sem bloco final",
         QByteArray("\x00\x03\x00\xFC\xFF"
                    "abc",
                    8),
         100,
         {}},
        {"entrada vazia", QByteArray(), 100, {}},
        {"BTYPE 3", QByteArray("\x07", 1), 100, {}},
        {"bytes depois do bloco final são ignorados",
         QByteArray("\x01\x02\x00\xFD\xFF"
                    "okLIXO",
                    11),
         100, "ok"},
        {"distância igual à saída copia do primeiro byte", Bits(fixoAb).copiaFixa(4, 2).fixo(256).bytes(), 100,
         "ababab"},
        {"distância além da saída", Bits(fixoAb).copiaFixa(4, 3).fixo(256).bytes(), 100, {}},
        {"cópia sobreposta de distância 1", Bits(fixoAb).copiaFixa(258, 1).fixo(256).bytes(), 1000,
         "ab" + QByteArray(258, 'b')},
        {"símbolo de comprimento 286", Bits(fixoAb).fixo(286).bytes(), 100, {}},
        {"símbolo de distância 30", Bits(fixoAb).fixo(257).codigo(30, 5).fixo(256).bytes(), 100, {}},
        {"saída de exatamente o máximo", Bits().poe(1, 1).poe(1, 2).fixo('x').copiaFixa(9, 1).fixo(256).bytes(), 10,
         QByteArray(10, 'x')},
        {"saída um byte além do máximo",
         Bits().poe(1, 1).poe(1, 2).fixo('x').copiaFixa(10, 1).fixo(256).bytes(),
         10,
         {}},
        {"bloco armazenado do tamanho do máximo",
         QByteArray("\x01\x03\x00\xFC\xFF"
                    "abc",
                    8),
         3, "abc"},
        {"bloco armazenado além do máximo",
         QByteArray("\x01\x03\x00\xFC\xFF"
                    "abc",
                    8),
         2,
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Inflate::rawDeflate(c.entrada, 0, c.maximo), c.esperado.value_or(QByteArray()));
        bool ok = false;
        const QByteArray fluxo = emFluxo(c.entrada, c.maximo, &ok);
        EXPECT_EQ(ok, c.esperado.has_value());
        if (ok) {
            EXPECT_EQ(fluxo, *c.esperado);
        }
        EXPECT_EQ(referencia(c.entrada, c.maximo), c.esperado) << "o oráculo discorda do caso";
    }
}

// Overlapping copies of every short distance and of the first distances a
// word apart, at lengths around a word's multiples, each followed by a
// literal that breaks the pattern, with the output exactly at its maximum.
TEST(Inflate, copiasSobrepostasDeDistanciaCurtaComoAReferencia)
{
    const int comprimentos[] = {3, 4, 5, 7, 8, 9, 14, 15, 16, 17, 23, 31, 32, 33, 100, 257, 258};
    for (int distancia = 1; distancia <= 17; ++distancia) {
        SCOPED_TRACE("distância " + std::to_string(distancia));
        Bits bits = Bits().poe(1, 1).poe(1, 2);
        for (int i = 0; i < distancia; ++i)
            bits.fixo('a' + i);
        for (int volta = 0; volta < 2; ++volta)
            for (const int comprimento : comprimentos)
                bits.copiaFixa(comprimento, distancia).fixo('0' + comprimento % 10);
        const QByteArray entrada = bits.fixo(256).bytes();
        const std::optional<QByteArray> esperado = referencia(entrada, INT_MAX);
        ASSERT_TRUE(esperado.has_value());
        const int tamanho = int(esperado->size());
        EXPECT_EQ(Inflate::rawDeflate(entrada, tamanho, tamanho), *esperado);
        bool ok = false;
        EXPECT_EQ(emFluxo(entrada, tamanho, &ok), *esperado);
        EXPECT_TRUE(ok);
    }
}

TEST(Inflate, blocoFinalArmazenadoVazioDaSaidaVaziaSemPedacos)
{
    const QByteArray vazio("\x01\x00\x00\xFF\xFF", 5);
    EXPECT_TRUE(Inflate::rawDeflate(vazio, 0, 100).isEmpty());
    std::vector<long long> pedacos;
    bool ok = false;
    emFluxo(vazio, 100, &ok, &pedacos);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(pedacos.empty());
}

// lit 0 and the end code get one bit each; four distance lengths of 1 are an
// over-subscribed set, which is taken as it is.
TEST(Inflate, repeticaoDoComprimentoAnteriorSoDepoisDeUmComprimento)
{
    // 1, then 138 + 117 zeros, then 1 for the end code, then "the previous
    // length four times" for the four distance lengths.
    const std::vector<std::pair<int, int>> valida = {{1, 0}, {18, 127}, {18, 106}, {1, 0}, {16, 1}};
    Bits boa;
    cabecalhoDinamico(boa, true, 257, 4, valida).codigo(0, 1).codigo(0, 1).codigo(1, 1);
    EXPECT_EQ(Inflate::rawDeflate(boa.bytes(), 0, 100), QByteArray(2, '\0'));

    std::vector<std::pair<int, int>> comecaCom16 = valida;
    comecaCom16.insert(comecaCom16.begin(), {16, 1});
    Bits ruim;
    cabecalhoDinamico(ruim, true, 257, 4, comecaCom16).codigo(0, 1).codigo(1, 1);
    EXPECT_TRUE(Inflate::rawDeflate(ruim.bytes(), 0, 100).isEmpty());
    EXPECT_FALSE(referencia(ruim.bytes(), 100).has_value());
}

// Literals with codes of 3 and 4 bits, which the decoder takes two at a time
// where both fit in one table look-up: a pair may end past the output's
// maximum, and near the end of the input only one literal at a time is
// taken. Every prefix and the maximums around the size agree with the plain
// decoder.
TEST(Inflate, paresDeLiteraisNasBordasDaSaidaEDaEntrada)
{
    std::vector<int> lit(257, 0);
    for (int s = 'a'; s <= 'g'; ++s)
        lit[size_t(s)] = 3;
    lit['z'] = lit[256] = 4;
    std::vector<std::pair<int, int>> sequencia;
    for (int c : lit)
        sequencia.push_back({c, 0});
    sequencia.push_back({1, 0});
    Bits b;
    cabecalhoDinamico(b, true, 257, 1, sequencia);
    const auto codigos = codigosCanonicos(lit);
    std::mt19937 gerador(5);
    const char simbolos[] = "abcdefgz";
    for (int i = 0; i < 300; ++i) {
        const auto [codigo, bits] = codigos[size_t(simbolos[gerador() % 8])];
        b.codigo(codigo, bits);
    }
    b.codigo(codigos[256].first, codigos[256].second);
    const QByteArray comprimido = b.bytes();
    for (int maximo : {298, 299, 300, 301})
        confereComReferencia(comprimido, maximo, "máximo perto do tamanho");
    for (qsizetype n = 0; n < comprimido.size(); ++n)
        confereComReferencia(comprimido.left(n), 300, "prefixo");
}

// Every prefix of a stream is refused: running out of input anywhere, in a
// header, in a code or in extra bits, fails, also within the last bytes
// where the decoder peeks past the end.
TEST(Inflate, fluxoCortadoEmQualquerPontoFalha)
{
    for (const QByteArray& dados : {texto(3000, 4), xml(2000, 5)}) {
        for (int estrategia : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
            const QByteArray comprimido = deflateZlib(dados, 9, estrategia);
            ASSERT_EQ(Inflate::rawDeflate(comprimido, 0, INT_MAX), dados);
            for (qsizetype n = 0; n < comprimido.size(); ++n) {
                ASSERT_TRUE(Inflate::rawDeflate(comprimido.left(n), 0, INT_MAX).isEmpty()) << "prefixo de " << n;
                bool ok = true;
                emFluxo(comprimido.left(n), LLONG_MAX, &ok);
                ASSERT_FALSE(ok) << "prefixo de " << n;
            }
        }
    }
}

// Damaged streams and odd code sets (over-subscribed, incomplete, codes up
// to 15 bits, repeats past the declared lengths) against the plain decoder.
TEST(Inflate, fluxosDanificadosDecodificamComoAReferencia)
{
    std::mt19937 gerador(20240611);
    const std::vector<QByteArray> bases = {
        deflateZlib(texto(1500, 11), 9),
        deflateZlib(xml(1200, 12), 6, Z_FIXED),
        deflateZlib(aleatorio(300, 13) + texto(600, 14), 1),
        deflateZlib(texto(400, 15), 0),
    };
    for (const QByteArray& base : bases) {
        for (int i = 0; i < 600; ++i) {
            QByteArray danificado = base;
            const int trocas = 1 + int(gerador() % 3);
            for (int k = 0; k < trocas; ++k) {
                const qsizetype pos = qsizetype(gerador() % quint32(danificado.size()));
                danificado[pos] = char(danificado[pos] ^ (1 << (gerador() % 8)));
            }
            confereComReferencia(danificado, 1 << 16, "fluxo danificado");
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    for (int i = 0; i < 400; ++i) {
        // Random lengths: some sets complete, most not; long codes reach
        // the sub-tables.
        const int hlit = 257 + int(gerador() % 32), hdist = 1 + int(gerador() % 32);
        std::vector<int> lit(static_cast<size_t>(hlit)), dist(static_cast<size_t>(hdist));
        const int teto = 1 + int(gerador() % 15);
        for (int& c : lit)
            c = gerador() % 3 == 0 ? 0 : 1 + int(gerador() % quint32(teto));
        for (int& c : dist)
            c = gerador() % 4 == 0 ? 0 : 1 + int(gerador() % 15);
        std::vector<std::pair<int, int>> sequencia;
        for (int c : lit)
            sequencia.push_back({c, 0});
        for (int c : dist)
            sequencia.push_back({c, 0});
        if (i % 5 == 0)
            sequencia.push_back({18, int(gerador() % 128)}); // runs past the announced total
        Bits b;
        cabecalhoDinamico(b, true, hlit, hdist, sequencia);
        // Mostly symbols that have a code, ending with the end code when
        // it has one; every fourth stream ends in random bits instead.
        const auto codigosLit = codigosCanonicos(lit);
        const auto codigosDist = codigosCanonicos(dist);
        if (i % 4 == 3) {
            for (int k = 0; k < 40; ++k)
                b.poe(gerador(), 16);
        } else {
            for (int k = 0; k < 200; ++k) {
                const size_t s = gerador() % size_t(hlit);
                if (s == 256 || codigosLit[s].second == 0)
                    continue;
                b.codigo(codigosLit[s].first, codigosLit[s].second);
                if (s > 256) {
                    b.poe(gerador(), 5);
                    const size_t d = gerador() % size_t(hdist);
                    b.codigo(codigosDist[d].first, codigosDist[d].second).poe(gerador(), 13);
                }
            }
            if (codigosLit[256].second)
                b.codigo(codigosLit[256].first, codigosLit[256].second);
        }
        confereComReferencia(b.bytes(), 1 << 16, "conjunto de códigos construído");
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Megabytes of input, made quickly: a generated block repeated.
QByteArray grande(const QByteArray& bloco, qsizetype tamanho)
{
    return bloco.repeated(tamanho / bloco.size() + 1).left(tamanho);
}

// A literal-only stream of 5,000,000 bytes: the window first passes
// 4 MiB + 32 KiB after 4,227,072 bytes and hands all but its last 32 KiB.
TEST(Inflate, fluxoEntregaPedacosDe4MiBEORestoNoFim)
{
    const QByteArray dados = grande(texto(100000, 21), 5000000);
    const QByteArray comprimido = deflateZlib(dados, 6, Z_HUFFMAN_ONLY);
    std::vector<long long> pedacos;
    bool ok = false;
    const QByteArray junto = emFluxo(comprimido, LLONG_MAX, &ok, &pedacos);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pedacos, (std::vector<long long>{4194304, 805696}));
    EXPECT_TRUE(junto == dados);

    // With matches and stored blocks the chunks still join up.
    const QByteArray outro = grande(xml(100000, 22), 9000000);
    for (int nivel : {0, 1}) {
        const QByteArray z = deflateZlib(outro, nivel);
        EXPECT_TRUE(emFluxo(z, LLONG_MAX, &ok) == outro) << "nível " << nivel;
        EXPECT_TRUE(ok);
    }
}

TEST(Inflate, fluxoParaQuandoODestinoRecusaOuPassaDoMaximo)
{
    const QByteArray comprimido = deflateZlib(grande(texto(100000, 23), 9000000), 1);
    int chamadas = 0;
    EXPECT_FALSE(Inflate::rawDeflateToSink(
        comprimido,
        [&](const char*, long long) {
            ++chamadas;
            return false;
        },
        LLONG_MAX));
    EXPECT_EQ(chamadas, 1);

    // Past the maximum: what was flushed before stays handed, no more.
    std::vector<long long> pedacos;
    bool ok = true;
    emFluxo(comprimido, 5000000, &ok, &pedacos);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pedacos, (std::vector<long long>{4194304}));
}

// The expected size comes from ZIP headers anyone can write.
TEST(Inflate, tamanhoEsperadoMentirosoNaoPrendeMemoria)
{
    const QByteArray comprimido = deflateZlib("dez bytes!");
    const QByteArray saida = Inflate::rawDeflate(comprimido, 200 * 1024 * 1024, INT_MAX);
    EXPECT_EQ(saida, QByteArray("dez bytes!"));
    EXPECT_LT(saida.capacity(), 64 * 1024);
}

// Stored blocks of every awkward size (empty, one byte, a word, the
// largest) after fixed blocks that leave bits in the reader; the running
// total lands one byte before, on and one byte past the streaming window's
// threshold (4 MiB + 32 KiB), and the stream ends in a run of empty and
// one-byte blocks whose headers lie in the input's last eight bytes. Both
// decoders give the bytes written, at a maximum of exactly their size, and
// fail at one byte less.
TEST(Inflate, muitosBlocosArmazenadosNasBordasDosBuffers)
{
    constexpr long long kLimiar = 4 * 1024 * 1024 + 32768;
    const QByteArray fonte = aleatorio(65535, 31);
    for (long long desvio : {-1, 0, 1}) {
        SCOPED_TRACE("desvio " + std::to_string(desvio));
        Bits b;
        QByteArray esperado;
        const auto armazenar = [&](long long n, bool final = false) {
            b.armazenado(final, fonte.left(qsizetype(n)));
            esperado += fonte.left(qsizetype(n));
        };
        const long long tamanhos[] = {0, 1, 7, 8, 65535, 3, 65535, 4096};
        for (int i = 0; esperado.size() + 65535 < kLimiar + desvio; ++i) {
            armazenar(tamanhos[i % 8]);
            if (i % 3 == 0) {
                b.poe(0, 1).poe(1, 2).fixo('z').fixo(256);
                esperado += 'z';
            }
        }
        armazenar(kLimiar + desvio - esperado.size());
        ASSERT_EQ(esperado.size(), kLimiar + desvio);
        for (long long n : {65535, 1, 0, 1, 0})
            armazenar(n);
        armazenar(1, true);
        const QByteArray comprimido = b.bytes();
        const int total = int(esperado.size());

        EXPECT_TRUE(Inflate::rawDeflate(comprimido, total, total) == esperado);
        EXPECT_TRUE(Inflate::rawDeflate(comprimido, 0, total) == esperado);
        EXPECT_TRUE(Inflate::rawDeflate(comprimido, total, total - 1).isEmpty());
        bool ok = false;
        EXPECT_TRUE(emFluxo(comprimido, total, &ok) == esperado);
        EXPECT_TRUE(ok);
        emFluxo(comprimido, total - 1, &ok);
        EXPECT_FALSE(ok);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
