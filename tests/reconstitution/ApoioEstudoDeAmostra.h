#pragma once

// A study as the window fills it: a square farm of 1 km a side surveyed in
// the field, its deed in magnetic bearings half a degree east, in braças and
// metres, with one course the deed gives without measure; names with "&"
// and "<" where every writer must escape them.

#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "ApoioPdf.h"
#include "budget/Orcamento.h"
#include "reconstitution/ReconstituicaoEstudo.h"

inline std::vector<QPointF> quadrado(double lado)
{
    return {QPointF(0, 0), QPointF(0, lado), QPointF(lado, lado), QPointF(lado, 0)};
}

inline Zelvar::Lance lance(const QString& rumo, double distancia, const QString& unidade, const QString& confrontante)
{
    Zelvar::Lance l;
    l.rumo = rumo;
    l.distancia = distancia;
    l.unidade = unidade;
    l.confrontante = confrontante;
    return l;
}

inline Zelvar::EstudoReconstituicao estudoDeAmostra()
{
    using namespace Zelvar;
    EstudoReconstituicao e;
    e.imovel = QStringLiteral("Sítio Três Irmãos");
    e.matricula = QStringLiteral("23.456");
    e.municipio = QStringLiteral("Silvânia/GO");
    e.data = QStringLiteral("14/03/2025");
    Lance semMedida = lance(QString(), 0, QStringLiteral("metros"), QStringLiteral("Estrada Velha"));
    semMedida.semMedida = true;
    e.lances = {lance(QStringLiteral("N 00°30' E"), 1000 / 2.2, QStringLiteral("braças"),
                      QStringLiteral("Córrego Fundo & Filhos")),
                lance(QStringLiteral("S 89°30' E"), 1000, QStringLiteral("metros"), QStringLiteral("Maria <Ltda>")),
                semMedida,
                lance(QStringLiteral("S 00°30' W"), 1000, QStringLiteral("metros"), QStringLiteral("Maria <Ltda>")),
                lance(QStringLiteral("N 89°30' W"), 1000, QStringLiteral("metros"), QStringLiteral(" Maria <Ltda> "))};
    e.parametros.declinacao = -0.5;
    e.parametros.encaixe = 2;
    e.parametros.areaMatriculaHa = 98.5;
    e.levantamento = quadrado(1000);
    e.resultado = reconstituir(e.lances, e.parametros, e.levantamento, QPointF(0, 0));
    e.confrontantes = {QStringLiteral("Córrego Fundo & Filhos"), QStringLiteral("Maria Souza")};
    e.alertas = {QStringLiteral("Ponto inicial na matrícula: marco da porteira"),
                 QStringLiteral("O 3º lance não traz medida.")};
    return e;
}

inline Zelvar::Escritorio escritorioDoEstudo()
{
    Zelvar::Escritorio e;
    e.empresa = QStringLiteral("Terra Firme & Agrimensura");
    e.responsavel = QStringLiteral("Ana Paula Ribeiro");
    e.crea = QStringLiteral("123456/D-GO");
    e.cor = QStringLiteral("#1F4E3D");
    return e;
}

// A study of as many courses as a deed gives, every text of words of its
// own: a neighbour of two to twenty-four words to each course, read in the
// table and again in the list of neighbours; notes of the reading of a
// few lines each; a conclusion of most of a page.
struct EstudoLongo
{
    Zelvar::EstudoReconstituicao estudo;
    QString vizinhos;
    QString demais;
};

inline EstudoLongo estudoLongo(int lances)
{
    using namespace Zelvar;
    using ApoioPdf::palavrasProprias;
    EstudoLongo longo{estudoDeAmostra(), QString(), QString()};
    EstudoReconstituicao& e = longo.estudo;
    e.lances.clear();
    QStringList vizinhos;
    for (int i = 1; i <= lances; ++i) {
        vizinhos << palavrasProprias(QStringLiteral("c%1x").arg(i), 2 + i * 7 % 23);
        e.lances.push_back(
            lance(QStringLiteral("N %1°30' E").arg(i % 90), 100 + i, QStringLiteral("metros"), vizinhos.last()));
    }
    e.resultado = reconstituir(e.lances, e.parametros, e.levantamento, QPointF(0, 0));
    e.confrontantes.clear();
    e.alertas.clear();
    for (int i = 1; i <= 8; ++i)
        e.alertas << palavrasProprias(QStringLiteral("a%1x").arg(i), 60);
    e.conclusao = palavrasProprias(QStringLiteral("f"), 600);
    longo.vizinhos = vizinhos.join(QLatin1Char(' '));
    longo.demais = e.alertas.join(QLatin1Char(' ')) + QLatin1Char(' ') + e.conclusao;
    return longo;
}

// A conclusion of palavras words of its own in paragraphs of porParagrafo
// words (the last one what is left), "p1x1 p1x2 … p2x1 …".
inline QString conclusaoDePalavras(int palavras, int porParagrafo)
{
    QStringList paragrafos;
    for (int k = 1; palavras > 0; ++k, palavras -= porParagrafo)
        paragrafos << ApoioPdf::palavrasProprias(QStringLiteral("p%1x").arg(k), std::min(palavras, porParagrafo));
    return paragrafos.join(QLatin1Char('\n'));
}

// Where the pages of a signed study, read with their lines as they stand
// (pdftotext -layout), fail to keep the signature with the end of the
// conclusion it signs: the signature line, the name and the registration
// stand on one page, one under the other, right under the conclusion's
// last words, with the conclusion's last paragraph whole or at least two
// of its lines. Empty when they keep it.
inline QString fimSemAAssinatura(const QStringList& paginas, const QString& conclusao)
{
    const QStringList comOTraco = paginas.filter(QStringLiteral("______"));
    if (comOTraco.size() != 1)
        return QStringLiteral("o traço da assinatura em %1 páginas").arg(comOTraco.size());
    const QStringList linhas = ApoioPdf::linhasDaPagina(comOTraco[0]);
    const qsizetype traco = linhas.indexOf(QRegularExpression(QStringLiteral("^_+$")));
    const QString pagina = QStringLiteral("página %1: ").arg(paginas.indexOf(comOTraco[0]) + 1);
    if (traco < 0 || linhas.mid(traco + 1, 2) != QStringList{"Ana Paula Ribeiro", "CREA 123456/D-GO"})
        return pagina + QStringLiteral("assinatura partida: ") + linhas.mid(traco).join(QStringLiteral(" | "));
    const QStringList ultimo = conclusao.split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
    if (traco == 0 || !linhas[traco - 1].endsWith(ultimo.last()))
        return pagina + QStringLiteral("assinatura sem o fim da conclusão");
    // The lines over the signature made only of the last paragraph's words.
    int levadas = 0;
    for (qsizetype i = traco - 1; i >= 0; --i, ++levadas) {
        const QStringList palavras = linhas[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!std::all_of(palavras.begin(), palavras.end(), [&ultimo](const QString& p) { return ultimo.contains(p); }))
            break;
    }
    const bool inteiro = comOTraco[0].split(QRegularExpression(QStringLiteral("\\s+"))).contains(ultimo.first());
    if (!inteiro && levadas < 2)
        return pagina + QStringLiteral("só %1 linha do último parágrafo com a assinatura").arg(levadas);
    return QString();
}
