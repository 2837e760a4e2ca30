#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

#include "shell/ZelvarCatalogo.h"
#include "shell/ZelvarIcones.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The icon drawn as the host draws it: the 40-unit design box scaled to the size.
QImage desenhar(const PintorDeIcone& pintor, int tamanho, const QColor& contorno, const QColor& fundo = Qt::transparent)
{
    QImage imagem(tamanho, tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(fundo);
    QPainter p(&imagem);
    p.scale(tamanho / 40.0, tamanho / 40.0);
    pintor(p, contorno);
    p.end();
    return imagem;
}

bool laranja(const QColor& c)
{
    return c.alpha() > 200 && std::abs(c.red() - 235) < 12 && std::abs(c.green() - 104) < 12
           && std::abs(c.blue() - 52) < 12;
}

// Pixels whose colour is near the accent, whatever their coverage.
int pixelsDaCor(const QImage& imagem, const QColor& cor)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (c.alpha() > 128 && std::abs(c.red() - cor.red()) < 30 && std::abs(c.green() - cor.green()) < 30
                && std::abs(c.blue() - cor.blue()) < 30)
                ++n;
        }
    return n;
}

PintorDeIcone pintor(const QString& chave)
{
    for (const auto& [k, p] : iconesZelvar())
        if (k == chave)
            return p;
    return {};
}

TEST(Icones, dezenoveChavesUnicasUmaPorFerramentaMaisConfiguracoesESobre)
{
    QStringList chaves;
    for (const auto& par : iconesZelvar()) {
        chaves << par.first;
        EXPECT_TRUE(par.first.startsWith("zel"));
        EXPECT_TRUE(par.second);
    }
    EXPECT_EQ(chaves.join(' ').toStdString(),
              "zelorcamento zelorcamentos zelperfis zelrealprevisto zelbanco zelcadastro zelimpprop zelimpconf "
              "zeldocprop zeldocconf zelparede zelreconst zelexplicar zeldevolutiva zelexigencias zelconferir "
              "zelpendentes zelconfig zelsobre");
    QSet<QString> dasFerramentas;
    for (const Ferramenta& f : catalogo())
        dasFerramentas << f.icone;
    EXPECT_EQ(QSet<QString>(chaves.begin(), chaves.begin() + 17), dasFerramentas);
}

TEST(Icones, pintorDevolveOEstadoDoPintorComoOEncontrou)
{
    QImage imagem(64, 64, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    const QPen caneta(QBrush(Qt::magenta), 3.5, Qt::DashDotLine, Qt::FlatCap, Qt::MiterJoin);
    const QBrush pincel(Qt::cyan, Qt::Dense4Pattern);
    QFont fonte = p.font();
    fonte.setPixelSize(7);
    fonte.setItalic(true);
    QTransform transformacao;
    transformacao.translate(3, 5).scale(1.6, 1.6);
    p.setPen(caneta);
    p.setBrush(pincel);
    p.setFont(fonte);
    p.setTransform(transformacao);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    p.setOpacity(0.8);
    p.setClipRect(QRect(0, 0, 30, 30));

    for (const auto& [chave, desenho] : iconesZelvar()) {
        desenho(p, QColor(20, 20, 20));
        EXPECT_EQ(p.pen(), caneta) << chave.toStdString();
        EXPECT_EQ(p.brush(), pincel) << chave.toStdString();
        EXPECT_EQ(p.font(), fonte) << chave.toStdString();
        EXPECT_EQ(p.transform(), transformacao) << chave.toStdString();
        EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing)) << chave.toStdString();
        EXPECT_EQ(p.opacity(), 0.8) << chave.toStdString();
        EXPECT_EQ(p.clipBoundingRect(), QRectF(0, 0, 30, 30)) << chave.toStdString();
    }
}

// The spark is centred at (34, 6) of the design box.
TEST(Icones, seloLaranjaDaIaSoNasFerramentasQueUsamIa)
{
    QSet<QString> comIa;
    for (const Ferramenta& f : catalogo())
        if (f.usaIa)
            comIa << f.icone;
    ASSERT_EQ(comIa.size(), 7);
    for (const QColor& contorno : {QColor(Qt::black), QColor(Qt::white), QColor(Qt::transparent)})
        for (const auto& [chave, desenho] : iconesZelvar()) {
            const QImage imagem = desenhar(desenho, 40, contorno);
            EXPECT_EQ(laranja(imagem.pixelColor(34, 6)), comIa.contains(chave)) << chave.toStdString();
        }
}

TEST(Icones, comContornoTransparenteAsCoresDeDestaqueAindaAparecem)
{
    const QColor semCor(255, 0, 0, 0);
    const QColor verde(46, 140, 80), azul(42, 120, 214);
    EXPECT_GT(pixelsDaCor(desenhar(pintor("zelorcamento"), 40, semCor), verde), 10);
    EXPECT_GT(pixelsDaCor(desenhar(pintor("zelsobre"), 40, semCor), verde), 10);
    EXPECT_GT(pixelsDaCor(desenhar(pintor("zelexplicar"), 40, semCor), azul), 10);

    // The planned bars take the host colour at alpha 90, whatever its own alpha.
    const QImage barras = desenhar(pintor("zelrealprevisto"), 40, semCor);
    const QColor previsto = barras.pixelColor(10, 25);
    EXPECT_EQ(previsto.alpha(), 90);
    EXPECT_GT(previsto.red(), 240);
    EXPECT_LT(previsto.green(), 10);
    EXPECT_EQ(barras.pixelColor(17, 25), verde); // the actual bar beside it
}

// Points of the 40-unit design box where a drawing must show a given colour:
// the accent dots and bars at their centres, and a few host-coloured
// outlines. Drawn at twice the design size in a host colour that no accent
// shares, so a dot moved, recoloured or left out is caught.
TEST(Icones, cadaDesenhoTemSuasCoresNosPontosDoProjeto)
{
    const QColor host(255, 0, 255);
    const QColor verde(46, 140, 80), azul(42, 120, 214), vermelho(210, 60, 50), ambar(226, 170, 30),
        azulSeta(30, 136, 229), laranjaIa(235, 104, 52);
    const struct
    {
        const char* chave;
        QPointF ponto;
        QColor cor;
    } casos[] = {
        {"zelorcamento", {8, 20}, host},   // the page's left edge
        {"zelorcamentos", {12, 20}, host}, // the back page shows through the front one
        {"zelorcamentos", {23, 28}, host}, // and so does its bottom edge
        {"zelperfis", {9, 20}, verde},
        {"zelperfis", {31, 20}, azul},
        {"zelperfis", {14, 20}, host}, // a fold
        {"zelrealprevisto", {17.5, 26}, verde},
        {"zelrealprevisto", {33, 21}, verde},
        {"zelbanco", {30, 10}, azul},
        {"zelbanco", {20, 20}, host}, // the divider
        {"zelcadastro", {33, 8}, verde},
        {"zelimpprop", {9, 10}, azulSeta},
        {"zelimpprop", {9, 34}, host}, // the tray
        {"zelimpconf", {10, 10}, azulSeta},
        {"zelimpconf", {22, 8}, laranjaIa}, // the dashed divider starts with a dash
        {"zeldocprop", {10, 36}, verde},
        {"zeldocconf", {20, 6}, laranjaIa},
        {"zelparede", {17, 14}, verde},
        {"zelparede", {27, 23}, verde},
        {"zelparede", {6, 32}, ambar},
        {"zelreconst", {22, 9}, verde},    // the surveyed outline
        {"zelexplicar", {13.5, 28}, host}, // the balloon's bottom edge runs under the tail
        {"zelexplicar", {9, 32}, host},    // the tail
        {"zeldevolutiva", {27, 15}, vermelho},
        {"zeldevolutiva", {27, 20}, ambar},
        {"zeldevolutiva", {27, 25}, verde},
        {"zelexigencias", {20, 11}, ambar},
        {"zelexigencias", {9, 23}, host}, // a column
        {"zelconferir", {15, 24}, ambar},
        {"zelconferir", {15, 31}, vermelho},
        {"zelconferir", {14, 18}, verde}, // the check mark's corner
        {"zelpendentes", {9, 10}, vermelho},
        {"zelpendentes", {9, 20}, ambar},
        {"zelpendentes", {9, 30}, ambar},
        {"zelpendentes", {25, 20}, host},
        {"zelconfig", {20, 8.5}, host},           // the first spoke points up
        {"zelconfig", {20, 20}, Qt::transparent}, // the hub is a ring
        {"zelsobre", {20, 5}, host},
    };
    for (const auto& c : casos) {
        const QImage imagem = desenhar(pintor(c.chave), 80, host);
        const QColor lido = imagem.pixelColor((c.ponto * 2).toPoint());
        const bool igual = c.cor.alpha() == 0 ? lido.alpha() == 0
                                              : lido.alpha() > 230 && std::abs(lido.red() - c.cor.red()) < 12
                                                    && std::abs(lido.green() - c.cor.green()) < 12
                                                    && std::abs(lido.blue() - c.cor.blue()) < 12;
        EXPECT_TRUE(igual) << c.chave << " em (" << c.ponto.x() << ", " << c.ponto.y()
                           << "): " << lido.name(QColor::HexArgb).toStdString() << " em vez de "
                           << c.cor.name(QColor::HexArgb).toStdString();
    }
}

// One sheet with every icon at 16, 24 and 48 px, dark outlines on a light
// host and light outlines on a dark one, for a person to look at. Written to
// ZELVAR_SAIDA_TESTE, or beside the test program (never into the source tree).
TEST(Icones, folhaDeContatoParaConferirAOlho)
{
    const int tamanhos[] = {16, 24, 48};
    const struct
    {
        QColor fundo, contorno;
    } temas[] = {{QColor(246, 246, 246), QColor(40, 40, 40)}, {QColor(37, 40, 44), QColor(228, 228, 228)}};
    const auto icones = iconesZelvar();
    const int linha = 56, rotulo = 130, coluna = 60;
    QImage folha(rotulo + 2 * 3 * coluna + 10, int(icones.size()) * linha + 10, QImage::Format_RGB32);
    folha.fill(Qt::white);
    QPainter p(&folha);
    for (int t = 0; t < 2; ++t)
        p.fillRect(rotulo + t * 3 * coluna, 0, 3 * coluna, folha.height(), temas[t].fundo);
    for (size_t i = 0; i < icones.size(); ++i) {
        const int y = int(i) * linha + 5;
        p.setPen(Qt::black);
        p.drawText(QRect(6, y, rotulo - 8, 48), Qt::AlignVCenter, icones[i].first);
        for (int t = 0; t < 2; ++t)
            for (int s = 0; s < 3; ++s) {
                const QImage icone = desenhar(icones[i].second, tamanhos[s], temas[t].contorno);
                const int x = rotulo + (t * 3 + s) * coluna + (coluna - tamanhos[s]) / 2;
                p.drawImage(x, y + (48 - tamanhos[s]) / 2, icone);
            }
    }
    p.end();
    QString pasta = qEnvironmentVariable("ZELVAR_SAIDA_TESTE");
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    const QString caminho = QDir(pasta).filePath("icones_zelvar.png");
    ASSERT_TRUE(folha.save(caminho)) << caminho.toStdString();
    std::cout << "folha de contato: " << caminho.toStdString() << std::endl;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
