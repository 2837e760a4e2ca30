"""Python's zipfile as a second opinion on ZIP archives.

  zips_do_python.py conferir ARQUIVO
      tests the archive (every CRC) and prints, as JSON, one object per
      entry: name, UTF-8 flag, method, date and time.
  zips_do_python.py fazer PASTA DESTINO
      writes the files under PASTA into DESTINO as four archives:
      armazenado.zip, deflacionado.zip, em_fluxo.zip (written to a stream
      that cannot seek back, so every entry has a data descriptor) and
      mapa.kmz (doc.kml first, then the other files).
  zips_do_python.py muitas DESTINO N
      writes DESTINO with N small stored entries; past 65,535 zipfile
      adds the ZIP64 end records, as Info-ZIP does.
"""
import io
import json
import os
import sys
import zipfile


def conferir(caminho):
    with zipfile.ZipFile(caminho) as z:
        ruim = z.testzip()
        if ruim is not None:
            sys.exit("CRC errado em " + ruim)
        print(json.dumps([
            {"nome": i.filename, "utf8": bool(i.flag_bits & 0x800), "metodo": i.compress_type,
             "data": list(i.date_time)}
            for i in z.infolist()]))


class SemVolta(io.RawIOBase):
    """A file that can only be appended to."""

    def __init__(self, destino):
        self.destino = destino

    def writable(self):
        return True

    def write(self, b):
        self.destino.write(b)
        return len(b)


def arquivos(pasta):
    for raiz, _, nomes in sorted(os.walk(pasta)):
        for nome in sorted(nomes):
            caminho = os.path.join(raiz, nome)
            yield caminho, os.path.relpath(caminho, pasta).replace(os.sep, "/")


def fazer(pasta, destino):
    for nome, metodo in (("armazenado.zip", zipfile.ZIP_STORED), ("deflacionado.zip", zipfile.ZIP_DEFLATED)):
        with zipfile.ZipFile(os.path.join(destino, nome), "w", metodo) as z:
            for caminho, nome_entrada in arquivos(pasta):
                z.write(caminho, nome_entrada)
            z.writestr("pasta-vazia/", b"")
    with open(os.path.join(destino, "em_fluxo.zip"), "wb") as f:
        with zipfile.ZipFile(SemVolta(f), "w", zipfile.ZIP_DEFLATED) as z:
            for caminho, nome_entrada in arquivos(pasta):
                with open(caminho, "rb") as origem, z.open(nome_entrada, "w") as entrada:
                    entrada.write(origem.read())
    with zipfile.ZipFile(os.path.join(destino, "mapa.kmz"), "w", zipfile.ZIP_DEFLATED) as z:
        z.write(os.path.join(pasta, "doc.kml"), "doc.kml")
        for caminho, nome_entrada in arquivos(pasta):
            if nome_entrada != "doc.kml":
                z.write(caminho, "files/" + nome_entrada)


def muitas(destino, n):
    with zipfile.ZipFile(destino, "w", zipfile.ZIP_STORED) as z:
        for i in range(n):
            z.writestr("e%05d.txt" % i, b"%d" % i)


if __name__ == "__main__":
    if sys.argv[1] == "conferir":
        conferir(sys.argv[2])
    elif sys.argv[1] == "muitas":
        muitas(sys.argv[2], int(sys.argv[3]))
    else:
        fazer(sys.argv[2], sys.argv[3])
