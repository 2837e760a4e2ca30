#include "budget/Contorno.h"

#include "formats/Falha.h"
#include "formats/OdsWriter.h"

#include <algorithm>
#include <cmath>

namespace Zelvar {

namespace {

QString grandeDemais()
{
    return QStringLiteral("Arquivo grande demais para importar (até 64 MB e 5.000 linhas).");
}

// A KMZ carries its document as a ZIP entry, often beside pictures. The
// first ".kml" entry in archive order is the document. An archive the ZIP
// reader refuses is damaged, unless an entry would inflate past the reader's
// cap, far above what an import takes.
bool kmlDoKmz(const QByteArray& kmz, QByteArray* kml, QString* erro)
{
    QString motivo;
    const OdsWriter::Entradas entradas = OdsWriter::readZip(kmz, &motivo);
    if (motivo.contains(QLatin1String("grande demais")))
        return falhar(erro, grandeDemais());
    if (!motivo.isEmpty())
        return falhar(erro, QStringLiteral("O KMZ está danificado; o KML dentro dele não pôde ser lido."));
    for (const auto& [nome, dados] : entradas) {
        if (!nome.endsWith(QLatin1String(".kml"), Qt::CaseInsensitive))
            continue;
        if (dados.size() > kMaxBytesContorno)
            return falhar(erro, grandeDemais());
        if (dados.isEmpty())
            break;
        *kml = dados;
        return true;
    }
    return falhar(erro, QStringLiteral("O KMZ não tem um arquivo KML."));
}

// Converts the points in place; false, leaving them as they were, when a
// point is no place on the globe (a longitude beyond ±180°, a latitude
// beyond ±90°): no conversion makes sense of it. In place: an outline of
// millions of points is not copied once more.
bool converter(std::vector<QPointF>* pontos, const std::function<QPointF(QPointF)>& paraUtm)
{
    for (const QPointF& p : *pontos)
        if (!(std::abs(p.x()) <= 180 && std::abs(p.y()) <= 90))
            return false;
    for (QPointF& p : *pontos)
        p = paraUtm(p);
    return true;
}

// The content read, or nothing with erro set when an import takes nothing
// of it.
ConteudoKml conteudoOuErro(ConteudoKml conteudo, QString* erro)
{
    if (conteudo.linhas.size() > size_t(kMaxLinhasContorno)) {
        falhar(erro, grandeDemais());
        return {};
    }
    if (conteudo.poligonos.empty() && conteudo.linhas.empty())
        falhar(erro, QStringLiteral("Nenhum polígono ou linha no arquivo."));
    return conteudo;
}

} // namespace

ConteudoKml contornoDoArquivo(QIODevice* arquivo, const QString& caminho, QString* erro)
{
    // A KMZ is inflated whole, as is what a device that cannot tell its
    // size gives; a KML file is read as it streams by.
    if (caminho.endsWith(QLatin1String(".kmz"), Qt::CaseInsensitive) || arquivo->isSequential())
        return contornoDoArquivo(arquivo->read(kMaxBytesContorno + 1), caminho, erro);
    if (arquivo->size() - arquivo->pos() > kMaxBytesContorno) {
        falhar(erro, grandeDemais());
        return {};
    }
    return conteudoOuErro(lerKml(arquivo), erro);
}

ConteudoKml contornoDoArquivo(const QByteArray& bytes, const QString& caminho, QString* erro)
{
    if (bytes.size() > kMaxBytesContorno) {
        falhar(erro, grandeDemais());
        return {};
    }
    QByteArray kml = bytes;
    if (caminho.endsWith(QLatin1String(".kmz"), Qt::CaseInsensitive) && !kmlDoKmz(bytes, &kml, erro))
        return {};
    return conteudoOuErro(lerKml(kml), erro);
}

ImportacaoKml importacaoDoKml(ConteudoKml conteudo, const std::function<QPointF(QPointF)>& paraUtm)
{
    ImportacaoKml importacao;
    double melhor = -1;
    for (std::vector<QPointF>& anel : conteudo.poligonos) {
        if (!converter(&anel, paraUtm))
            continue;
        const double area = areaDe(anel);
        if (!anel.empty() && std::isfinite(area) && area > melhor) {
            melhor = area;
            importacao.anel = std::move(anel);
        }
    }
    for (size_t i = 0; i < conteudo.linhas.size(); ++i) {
        Trecho t;
        if (converter(&conteudo.linhas[i], paraUtm))
            t.geometria = std::move(conteudo.linhas[i]);
        t.comprimento = comprimentoDe(t.geometria);
        if (t.geometria.empty() || !std::isfinite(t.comprimento))
            continue;
        t.marcos = 0;
        t.nomeVizinho = i < size_t(conteudo.nomes.size()) ? conteudo.nomes.at(int(i)) : QString();
        t.origem = QStringLiteral("KML");
        importacao.trechos.push_back(std::move(t));
    }
    if (importacao.anel.empty() && importacao.trechos.empty()
        && (!conteudo.poligonos.empty() || !conteudo.linhas.empty()))
        importacao.erro = QStringLiteral("Nada importado: as coordenadas do arquivo estão fora do alcance "
                                         "(longitude entre -180° e 180°, latitude entre -90° e 90°).");
    return importacao;
}

int fusoDaLongitude(double longitude)
{
    if (!(std::abs(longitude) <= 180))
        return 0; // NaN too
    // 180° is the eastern edge of the last zone, not the start of a 61st.
    return std::min(int(std::floor((longitude + 180) / 6)) + 1, 60);
}

int fusoSugerido(const ConteudoKml& conteudo)
{
    if (!conteudo.poligonos.empty() && !conteudo.poligonos.front().empty())
        return fusoDaLongitude(conteudo.poligonos.front().front().x());
    if (!conteudo.linhas.empty() && !conteudo.linhas.front().empty())
        return fusoDaLongitude(conteudo.linhas.front().front().x());
    return 0;
}

} // namespace Zelvar
