"""Writes the seed corpora of the fuzz targets into PASTA/fuzz_inflate and
PASTA/fuzz_zip: raw DEFLATE streams of every kind zlib makes, and small ZIP
archives (stored, deflated, with a comment, with data descriptors, empty).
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
