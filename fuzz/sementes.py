"""Writes the seed corpora of the fuzz targets into PASTA/<target>: raw
DEFLATE streams of every kind zlib makes, small ZIP archives (stored,
deflated, with a comment, with data descriptors, empty), and for the
readers' targets the project's fixtures, samples and records of every key
their writers write; and PASTA/chaves.dict, the module's JSON keys.
"""
import io
import os
import sys
import zipfile
import zlib

pasta = sys.argv[1]
os.makedirs(os.path.join(pasta, "fuzz_inflate"), exist_ok=True)
os.makedirs(os.path.join(pasta, "fuzz_zip"), exist_ok=True)

textos = [
    b"",
    b"a",
    "Fazenda São João, matrícula 12.345, confrontante a leste: córrego.\n".encode() * 20,
    b"<Placemark><coordinates>-47.123456789,-15.987654321,0</coordinates></Placemark>\n" * 30,
    bytes((i * 7919) % 251 for i in range(1500)),
    b"\x00" * 3000,
]


def grava(subpasta, nome, dados):
    with open(os.path.join(pasta, subpasta, nome), "wb") as f:
        f.write(dados)


n = 0
for texto in textos:
    for nivel in (0, 1, 6, 9):
        for estrategia in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE, zlib.Z_FIXED):
            c = zlib.compressobj(nivel, zlib.DEFLATED, -15, 8, estrategia)
            metade = len(texto) // 2
            dados = c.compress(texto[:metade]) + c.flush(zlib.Z_SYNC_FLUSH) + c.compress(texto[metade:]) + c.flush()
            grava("fuzz_inflate", "s%03d" % n, dados)
            n += 1


class SemVolta(io.RawIOBase):
    def __init__(self):
        self.dados = b""

    def writable(self):
        return True

    def write(self, b):
        self.dados += bytes(b)
        return len(b)


for i, metodo in enumerate((zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED)):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", metodo) as z:
        z.writestr("doc.kml", textos[3])
        z.writestr("pasta/", b"")
        z.writestr("ação.txt", textos[2][:300])
        z.writestr("vazio", b"")
        if i:
            z.comment = b"comentario"
    grava("fuzz_zip", "z%d" % i, b.getvalue())
s = SemVolta()
with zipfile.ZipFile(s, "w", zipfile.ZIP_DEFLATED) as z:
    with z.open("fluxo.txt", "w") as e:
        e.write(textos[2])
grava("fuzz_zip", "z2", s.dados)
grava("fuzz_zip", "z3", b"PK\x05\x06" + b"\x00" * 18)

# ---------------------------------------------------------------- readers
# The readers' targets take their reader from the first byte (see each
# fuzz_*.cpp) and the rest as its input. Their seeds: the project's own
# fixtures and samples, and for each stored record an object of the keys its
# writer writes, found in the writer's source (every value a text, a number
# and a list in turn, which each reader must take).
import glob
import json
import re

raiz = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def le(caminho):
    with open(os.path.join(raiz, caminho), "rb") as f:
        return f.read()


def semente(alvo, leitor, nome, dados):
    os.makedirs(os.path.join(pasta, alvo), exist_ok=True)
    grava(alvo, nome, bytes([leitor]) + dados)


def chaves_do_gravador(fonte, tipo):
    """The keys written by tipo::paraJson in fonte."""
    texto = le(fonte).decode()
    achado = re.search(r"(?<![A-Za-z])" + tipo + r"::paraJson\(\) const", texto)
    if not achado:
        return []
    inicio = achado.start()
    fim = texto.find("\n}\n", inicio)
    return sorted(set(re.findall(r'"([A-Za-z_][A-Za-z0-9_]*)"', texto[inicio:fim])))


def sementes_do_registro(alvo, leitor, fonte, tipo):
    chaves = chaves_do_gravador(fonte, tipo)
    for i, valor in enumerate(("texto \ufeffÁ", 12.5, ["a", 1, {}], {"a": "b"}, True)):
        semente(alvo, leitor, "%s%d" % (tipo, i), json.dumps({c: valor for c in chaves}, ensure_ascii=False).encode())


for nome in sorted(glob.glob(os.path.join(raiz, "tests/dados/budget/*.km[lz]"))):
    semente("fuzz_orcamento", 1 if nome.endswith(".kmz") else 0, os.path.basename(nome), le(nome)[:4000])
for i, texto in enumerate(["-24.1234, -48.5678", "-48,5678; -24,1234", "23°32'51\"S 46°38'10\"W",
                           "16° 40' 48,5'' S 49° 15' 36'' O", "91 181"]):
    semente("fuzz_orcamento", 2, "coord%d" % i, texto.encode())
for leitor, fonte, tipo in ((3, "src/budget/Registros.cpp", "Orcamento"), (4, "src/budget/Registros.cpp", "PerfilRegiao"),
                            (5, "src/budget/Registros.cpp", "TipoServico"), (6, "src/budget/Escritorio.cpp", "Escritorio")):
    sementes_do_registro("fuzz_orcamento", leitor, fonte, tipo)
for i, valor in enumerate((999999999999.995, 1234.5, -0.005, 1e15, 0.0)):
    import struct
    semente("fuzz_orcamento", 7, "texto%d" % i, struct.pack("<d", valor) + bytes([i]))
semente("fuzz_orcamento", 7, "figura", "1.234,50".encode())

# The KML reader against the plain one: the first byte is the size of the
# reader's blocks in a second read, so that a tag, a character or a tuple falls
# across their edges.
for nome in sorted(glob.glob(os.path.join(raiz, "tests/dados/budget/*.kml"))):
    for bloco in (0, 2, 7, 64):
        semente("fuzz_kml", bloco, "%s-%d" % (os.path.basename(nome), bloco), le(nome)[:4000])
linha = b"<kml><Placemark><name>L</name><LineString><coordinates>%s</coordinates></LineString></Placemark></kml>"
for i, (bloco, kml) in enumerate([
        (3, linha % b"1,2 3,<!-- meio -->4 5,6"),
        (4, linha % b"1,2<![CDATA[ 3,4 ]]>5,6&#32;7,8&amp;"),
        (2, linha % b"x1,2 3,4 5,6"),
        (6, b"<kml xmlns:k='k'><LineString><k:coordinates a='>1,2' b=\"/\">3,4 5,6</k:coordinates></LineString></kml>"),
        (5, b"<?xml version='1.0' encoding='ISO-8859-1'?><kml><Placemark><name>\xe9</name><LineString>"
            b"<coordinates>1,2 3,4</coordinates></LineString></Placemark></kml>"),
        (7, b'<!DOCTYPE kml [<!ENTITY p "3,4 5,6">]>' + linha % b"1,2 &p; 7,8"),
        (1, linha % "\ue0000\ue001 1,2 3,4".encode()),
        (2, linha % "1,2 \ue001 3,4".encode()),
        (9, b"\xef\xbb\xbf" + linha % b"1,2 3,4"),
        (8, "\ufeff".encode("utf-16-le") + (linha % b"1,2 3,4").decode().encode("utf-16-le")),
        (8, (linha % b"1,2 3,4").decode().encode("utf-16-be")),
        (3, b"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + linha % b"1,2 3,4"),
        (4, b"<kml><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing>"
            b"</outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>.1,.1 .2,.1 .2,.2</coordinates>"
            b"</LinearRing></innerBoundaryIs></Polygon><LinearRing><coordinates>5,5 6,5 6,6"),
        (1, linha % b"1,2 3,4" + linha % b"5,6 7,8"),
        (2, b"<kml><LineString><coordinates/><coordinates >1,2 3,4</coordinates ><?pi ?>1,2 3,4</LineString></kml>"),
        (3, b"<kml><LineString><coordinates>1e5,+2 -3.5E-2,4,0\r\n\t5,6,7,8</coordinates><coordinates>9,9 8"),
        (6, b"<kml><LineString><coordinates>1,2 3,4</coordinates><name>a</name></LineString><LineString>"),
        (0, linha % b"1,2 3,4\x00"),
        (2, linha % b"1,2 3,4 \xc2\xa0 5,6\xc2\x85 7,8"),
    ]):
    semente("fuzz_kml", bloco, "filtro%02d" % i, kml)

indice = {"documentos": [{"id": "1", "tipo": "matricula", "numero": "12.345", "campos": {"a": "b"},
                          "projetos": ["p"], "data": "2024-01-05", "arquivo": "/x/\ufeffa.pdf"}, {}]}
semente("fuzz_armazens", 0, "indice", json.dumps(indice, ensure_ascii=False, indent=1).encode())
semente("fuzz_armazens", 0, "indice-bom", b'{"documentos": [{"numero": "\xef\xbb\xbf1", "uf": "\\n\xef\xbb\xbf"}]}')
cadastro = {"pessoas": [{"id": "p1", "dados": {"nome": "Ana Silva", "cpf": "529.982.247-25"}, "conjuge": "p2",
                         "conferido": "2024-01-05", "documentos": ["d"],
                         "usos": [{"projeto": "x", "nome": "n", "papel": "p", "trecho": "t", "data": "2024-01-05"}]}],
            "imoveis": [{"id": "i1", "tipo": 1, "dados": {"numero": "12.345", "área": "1,5 ha"}, "titulares": ["p1"],
                         "certidao": "2024-02-29", "origem": "o"}]}
semente("fuzz_armazens", 1, "cadastro", json.dumps(cadastro, ensure_ascii=False, indent=1).encode())
semente("fuzz_armazens", 1, "cadastro-bom", b'{"\xef\xbb\xbfpessoas": [{"id": "\\n\xef\xbb\xbfAna", '
        b'"dados": {"\\u0061\xef\xbb\xbfb": "x"}}], "imoveis": [{"tipo": 12345678901234567890}]}')
for leitor, fonte, tipo in ((1, "src/storage/Cadastro.cpp", "Cadastro"), (1, "src/storage/Cadastro.cpp", "PessoaCad"),
                            (2, "src/registry_rules/NotasDevolutivas.cpp", "NotaDevolutiva"),
                            (3, "src/storage/pasta/Armazem.cpp", "ConfigZelvar"),
                            (4, "src/storage/Escritorio.cpp", "Profissional"), (5, "src/storage/Listas.cpp", "Confiavel"),
                            (6, "src/storage/Banco.cpp", "EntradaBanco")):
    sementes_do_registro("fuzz_armazens", leitor, fonte, tipo)
semente("fuzz_armazens", 7, "nota", le("platform/samples/nota-devolutiva.txt"))

for nome in sorted(glob.glob(os.path.join(raiz, "platform/samples/servico/*.json"))):
    leitura = le(nome)
    semente("fuzz_servico", 0, "resposta-" + os.path.basename(nome), b"\x32" + leitura)
    resultado = json.loads(leitura).get("resultado", {})
    semente("fuzz_servico", 1, "leitura-" + os.path.basename(nome), json.dumps(resultado, ensure_ascii=False).encode())
semente("fuzz_servico", 3, "zelvarMais", le("tests/dados/wizard/zelvarMais.json"))
semente("fuzz_servico", 4, "zelvarMais", le("tests/dados/wizard/zelvarMais.json"))
for leitor, fonte, tipo in ((2, "src/records/Documentos.cpp", "Ficha"),
                            (5, "src/reconstitution/EstadoReconstituicao.cpp", "EstadoReconstituicao")):
    sementes_do_registro("fuzz_servico", leitor, fonte, tipo)
for i, texto in enumerate(["N 45°30' E", "rumo nordeste 45 graus e 30 minutos", "45-30-15 NE", "norte",
                           "Az 123°45'10\""]):
    semente("fuzz_servico", 6, "rumo%d" % i, texto.encode())
for resposta in (b"documento 3", b"senha 0", b"sem-paginas 0", b"nao-imagem 0", b"danificado 0"):
    semente("fuzz_servico", 7, "juiz-" + resposta.decode().split()[0], resposta)
semente("fuzz_servico", 7, "foto", le("platform/samples/documentos/rg-jose-antonio-ribeiro.png")[:4000])

# The backup's import: an archive as an export writes it, raw (first byte
# 0x80) and as fuzz_backup's list of entries (see its header).
registro = {"versao": 1,
            "pessoas": [{"id": "p-bia", "dados": {"nome": "Bia Lima", "cpf": "111.444.777-35"},
                         "conferido": "2024-05-01", "documentos": ["doc-2"], "origem": "manual"},
                        {"id": "p-ana2", "dados": {"nome": "Ana Souza", "cpf": "529.982.247-25"},
                         "conferido": "2024-06-01", "conjuge": "p-bia"}],
            "imoveis": [{"id": "i-9", "dados": {"numero": "1.234"}, "titulares": ["p-bia"],
                         "certidao": "2024-02-01"}]}
entradas_backup = [
    (1, json.dumps(registro, ensure_ascii=False).encode()),
    (2, json.dumps({"documentos": [{"id": "doc-2", "numero": "9", "arquivo": "banco/arquivos/doc-2.pdf"},
                                   {"id": "doc-1", "arquivo": "/outra/doc-1.pdf"}]}).encode()),
    (3, json.dumps({"validadeMatriculaDias": 30, "servidor": "http://outro"}).encode()),
    (5, b'{"formato": "QuarvelZelvarOrcamento"}'),
    (7, b"%PDF matricula 9"),
    (4 | 16, b'{"formato": "QuarvelZelvarOrcamento", "outro": 1}'),
]
lista = b"".join(bytes([tipo]) + len(dados).to_bytes(2, "little") + dados for tipo, dados in entradas_backup)
semente("fuzz_backup", 0, "entradas", lista)
semente("fuzz_backup", 0, "nome-proprio", bytes([15, 7]) + b"a/b.txt" + (3).to_bytes(2, "little") + b"abc")
b = io.BytesIO()
nomes_backup = {1: "cadastro/cadastro.json", 2: "banco/indice.json", 3: "config.json", 4: "orcamentos/um.json",
                5: "orcamentos/novo.json", 7: "banco/arquivos/doc-2.pdf"}
with zipfile.ZipFile(b, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("quarvel-zelvar.json", b"{}")
    for tipo, dados in entradas_backup:
        z.writestr(nomes_backup[tipo & 15], dados)
semente("fuzz_backup", 0x80, "zip", b.getvalue())
# The shapes the import refuses whole: an entry in a store's place (modo bit
# 1 and its byte), entries over the same bytes (bit 2 and its three bytes).
for loja in range(16):
    semente("fuzz_backup", 2, "loja%02d" % loja, bytes([loja | (16 if loja % 2 else 0) | (32 if loja % 3 else 0)]) + lista)
for i, (alvo, quantas, jeito) in enumerate(((1, 0, 0), (2, 7, 4), (1, 3, 8), (3, 5, 12), (0, 1, 1), (6, 0, 1),
                                            (2, 0, 2), (6, 2, 8))):
    semente("fuzz_backup", 4, "sobreposta%d" % i, bytes([alvo, quantas, jeito]) + lista)

# A dictionary of every key the module writes or reads: JSON mutations
# reach the readers' branches far sooner with them.
chaves = set()
for fonte in glob.glob(os.path.join(raiz, "src/*/*.cpp")) + glob.glob(os.path.join(raiz, "src/storage/pasta/*.cpp")):
    if "/ui/" in fonte or "windows" in fonte or "/wizard/" in fonte or "/shell/" in fonte:
        continue
    chaves.update(re.findall(r'QStringLiteral\("([A-Za-z_][A-Za-z0-9_]{1,30})"\)', le(fonte).decode()))
with open(os.path.join(pasta, "chaves.dict"), "w") as f:
    for c in sorted(chaves):
        f.write('"\\"%s\\""\n' % c)
