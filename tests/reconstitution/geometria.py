"""Outside judges of the reconstitution's geometry.

Reads one JSON object from standard input and writes one to standard output.

{"aneis": [{"anel": [[x, y], ...], "pontos": [[x, y], ...], "proximos": [[x, y], ...]}]}
    -> {"aneis": [{"area": a, "distancias": [...], "proximosNoAnel": [...]}]}
    Shapely: the polygon's area, each point's distance to the ring, and how
    far each of our nearest points lies from the ring (it should lie on it).

{"passos": [{"origem": [[x, y], ...], "destino": [[x, y], ...], "pivo": [x, y] or null,
             "escala": bool}]}
    -> {"passos": [{"giro": radians, "escala": s, "deslocamento": [tx, ty]}]}
    NumPy: the least-squares map v -> s R(giro) v + t bringing origem onto
    destino. With a pivot the map turns about it (no scale); without, a
    similarity (with scale, solved as a linear least-squares problem) or a
    rigid motion (Kabsch, through the singular value decomposition).
"""

import json
import sys

import numpy as np
from shapely.geometry import LinearRing, Point, Polygon


def anel(caso):
    pontos = [tuple(p) for p in caso["anel"]]
    contorno = LinearRing(pontos)
    return {
        "area": Polygon(pontos).area,
        "distancias": [contorno.distance(Point(p)) for p in caso["pontos"]],
        "proximosNoAnel": [contorno.distance(Point(p)) for p in caso["proximos"]],
    }


def rotacao(theta):
    c, s = np.cos(theta), np.sin(theta)
    return np.array([[c, -s], [s, c]])


def kabsch(u, v):
    """The rotation angle that best turns the centred points u onto v."""
    h = u.T @ v
    a, _, bt = np.linalg.svd(h)
    d = np.sign(np.linalg.det(bt.T @ a.T))
    r = bt.T @ np.diag([1.0, d]) @ a.T
    return float(np.arctan2(r[1, 0], r[0, 0]))


def passo(caso):
    p = np.array(caso["origem"], dtype=float)
    q = np.array(caso["destino"], dtype=float)
    if caso.get("pivo") is not None:
        c = np.array(caso["pivo"], dtype=float)
        giro, escala = kabsch(p - c, q - c), 1.0
        t = c - rotacao(giro) @ c
    elif caso["escala"]:
        n = len(p)
        a = np.zeros((2 * n, 4))
        a[0::2] = np.column_stack([p[:, 0], -p[:, 1], np.ones(n), np.zeros(n)])
        a[1::2] = np.column_stack([p[:, 1], p[:, 0], np.zeros(n), np.ones(n)])
        (ca, sb, tx, ty), *_ = np.linalg.lstsq(a, q.reshape(-1), rcond=None)
        giro, escala, t = float(np.arctan2(sb, ca)), float(np.hypot(ca, sb)), np.array([tx, ty])
    else:
        cp, cq = p.mean(axis=0), q.mean(axis=0)
        giro, escala = kabsch(p - cp, q - cq), 1.0
        t = cq - rotacao(giro) @ cp
    return {"giro": giro, "escala": escala, "deslocamento": [float(t[0]), float(t[1])]}


def main():
    pedido = json.load(sys.stdin)
    resposta = {}
    if "aneis" in pedido:
        resposta["aneis"] = [anel(c) for c in pedido["aneis"]]
    if "passos" in pedido:
        resposta["passos"] = [passo(c) for c in pedido["passos"]]
    json.dump(resposta, sys.stdout)


if __name__ == "__main__":
    main()
