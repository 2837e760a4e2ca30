// A folder of 20 scanned PDFs (two pages, about 600 kB each) and 20 phone
// photos (JPEG, about 2 MB each) dropped on the wizard: received as the
// doors receive it (each file's metadata, its fingerprint off the host's
// thread, the judges kept ready), against the in-process reading (Qt's PDF
// module opening each PDF, the image reader decoding each photo, in turn)
// and against the judge program itself fed the same paths, in the same
// run; and the same folder dropped again, which reads no byte, against
// reading the folder's bytes once. Aims: the folder within 3 times the
// in-process reading, its second drop within the time of reading its bytes.
// And the largest pictures judged as the judge judges them, their pixels
// looked at for a region of text by the page-layout analysis, against
// decoding them alone: the look within twice the decoding's time again
// (measured on a busy machine, optimised: 2,3 times the decoding in all).

#include "juiz/leitura/LeituraNoJuiz.h"
#include "juiz/leitura/TextoNaImagem.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "ApoioRecepcaoEsperada.h"
#include "DocumentosDeBench.h"
#include "Relator.h"

namespace {

const int kArquivos = medida(20, 3);
const qint64 kTamanhoDoScan = medida<qint64>(600 * 1000, 20 * 1000);
const qint64 kTamanhoDaFoto = medida<qint64>(2000 * 1000, 20 * 1000);

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// The folder written anew, its bytes never received: the seed moves on at
// each call.
QStringList pastaNova()
{
    static quint64 semente = 0;
    QStringList caminhos;
    for (int i = 0; i < kArquivos; ++i) {
        const QString scan = pasta().filePath(QStringLiteral("digitalizado %1.pdf").arg(i));
        if (gravarDocumento(scan, pdfDeBench(kTamanhoDoScan, 2, ++semente)))
            caminhos << scan;
        const QString foto = pasta().filePath(QStringLiteral("foto %1.jpg").arg(i));
        if (gravarDocumento(foto, fotoDeBench(kTamanhoDaFoto, ++semente, "jpg")))
            caminhos << foto;
    }
    return caminhos;
}

bool todosRecebidos(const QList<Zelvar::ArquivoRecebido>& recebidos)
{
    for (const Zelvar::ArquivoRecebido& a : recebidos)
        if (!a.recusa.isEmpty() || a.julgamento.paginas != (a.tipo == QLatin1String("pdf") ? 2 : 1))
            return false;
    return recebidos.size() == 2 * kArquivos;
}

void recebida(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        const QStringList caminhos = pastaNova();
        estado.ResumeTiming();
        if (!todosRecebidos(Zelvar::receberArquivos(caminhos))) {
            estado.SkipWithError("a pasta não foi recebida inteira");
            break;
        }
    }
}

// Dropped again while the window that listed it holds its copies.
void recebidaDeNovo(benchmark::State& estado)
{
    const QStringList caminhos = pastaNova();
    QObject janela;
    Zelvar::receberArquivos(caminhos, &janela);
    for (auto _ : estado) {
        if (!todosRecebidos(Zelvar::receberArquivos(caminhos, &janela))) {
            estado.SkipWithError("a pasta não foi recebida inteira");
            break;
        }
    }
}

void noProcesso(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        const QStringList caminhos = pastaNova();
        estado.ResumeTiming();
        for (const QString& c : caminhos) {
            if (c.endsWith(QLatin1String(".pdf"))) {
                QPdfDocument pdf;
                pdf.load(c);
                if (pdf.pageCount() != 2) {
                    estado.SkipWithError("o leitor não contou as páginas");
                    return;
                }
            } else if (QImageReader(c).read().isNull()) {
                estado.SkipWithError("o leitor não abriu a foto");
                return;
            }
        }
    }
}

// One judge program, started here, given every path as the host gives them.
void programa(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        const QStringList caminhos = pastaNova();
        estado.ResumeTiming();
        QProcess juiz;
        juiz.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        juiz.start(Zelvar::programaDoJuiz(), {});
        for (const QString& c : caminhos)
            juiz.write(QFile::encodeName(c) + '\0');
        juiz.closeWriteChannel();
        if (!juiz.waitForFinished(-1) || juiz.readAllStandardOutput().count('\n') != caminhos.size() + 1) {
            estado.SkipWithError("o juiz não respondeu por todos");
            break;
        }
    }
}

// An A3 page scanned at 600 dpi saved as PNG (70 megapixels), a
// 108-megapixel phone photo and a photo of one colour as large as the judge
// decodes (16000 x 16000), both JPEG; at a small size in CI. Each white
// picture but the last holds a line of words every 64 rows.
QStringList fotosGrandes()
{
    const auto escrever = [](const QString& nome, QImage imagem, bool comPalavras, const char* formato, int qualidade) {
        if (comPalavras) {
            QPainter pintor(&imagem);
            QFont fonte(QStringLiteral("DejaVu Sans"));
            fonte.setPixelSize(30);
            pintor.setFont(fonte);
            pintor.setPen(QColor(30, 30, 40));
            const QString linha = QStringLiteral("Imóvel rural denominado Sítio Recanto, matrícula 12.345. ")
                                      .repeated(imagem.width() / 800 + 1);
            for (int y = 32; y < imagem.height(); y += 64)
                pintor.drawText(40, y, linha);
        }
        const QString caminho = pasta().filePath(nome);
        QImageWriter escritor(caminho, formato);
        escritor.setQuality(qualidade);
        return escritor.write(imagem) ? caminho : QString();
    };
    const auto branca = [](int largura, int altura, QImage::Format formato) {
        QImage imagem(largura, altura, formato);
        imagem.fill(Qt::white);
        return imagem;
    };
    static const QStringList caminhos = {
        escrever(QStringLiteral("A3 600 dpi.png"), branca(medida(7016, 1400), medida(9921, 2000), QImage::Format_RGB32),
                 true, "png", 80),
        escrever(QStringLiteral("108 MP.jpg"), branca(medida(12000, 2400), medida(9000, 1800), QImage::Format_RGB888),
                 true, "jpg", 50),
        escrever(QStringLiteral("uma cor.jpg"),
                 branca(medida(16000, 3200), medida(16000, 3200), QImage::Format_Grayscale8), false, "jpg", 50)};
    return caminhos;
}

void fotosJulgadas(benchmark::State& estado)
{
    const QStringList caminhos = fotosGrandes();
    const Zelvar::Veredito esperados[] = {Zelvar::Veredito::Documento, Zelvar::Veredito::Documento,
                                          Zelvar::Veredito::Lisa};
    for (auto _ : estado)
        for (qsizetype i = 0; i < caminhos.size(); ++i)
            if (Zelvar::julgarConteudo(caminhos.at(i)).veredito != esperados[i]) {
                estado.SkipWithError("o juiz não leu as fotos grandes como devia");
                return;
            }
}

// Decoded as the judge decodes them (within its allocation limit, a JPEG at
// the largest of its scales within what the judge analyses), and nothing
// more.
void fotosDecodificadas(benchmark::State& estado)
{
    const QStringList caminhos = fotosGrandes();
    QImageReader::setAllocationLimit(Zelvar::kMegabytesDaFotoDecodificada);
    for (auto _ : estado)
        for (const QString& c : caminhos) {
            QImageReader leitor(c);
            const QSize tamanho = leitor.size();
            int divisor = 1;
            while (leitor.format() == "jpeg" && divisor < 8
                   && qint64(tamanho.width() / divisor) * (tamanho.height() / divisor) > Zelvar::kPixelsDaAnalise)
                divisor *= 2;
            if (divisor > 1)
                leitor.setScaledSize(tamanho / divisor);
            if (leitor.read().isNull()) {
                estado.SkipWithError("o leitor não abriu as fotos grandes");
                return;
            }
        }
}

void lerOsBytes(benchmark::State& estado)
{
    const QStringList caminhos = pastaNova();
    for (auto _ : estado)
        for (const QString& c : caminhos) {
            QFile f(c);
            if (f.open(QIODevice::ReadOnly))
                benchmark::DoNotOptimize(f.readAll().constData());
        }
}

} // namespace

int main(int argc, char** argv)
{
    // The words of the large pictures are drawn with the toolkit's fonts,
    // which need its graphical side, on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!pasta().isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta dos documentos\n");
        return 1;
    }
    registrarEmMs("recebida/pasta", recebida);
    registrarEmMs("recebida/pasta de novo", recebidaDeNovo);
    registrarEmMs("no processo/pasta", noProcesso);
    registrarEmMs("programa/pasta", programa);
    registrarEmMs("bytes/pasta", lerOsBytes);
    registrarEmMs("juiz/fotos grandes", fotosJulgadas);
    registrarEmMs("decodificadas/fotos grandes", fotosDecodificadas);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        const std::string pasta =
            "pasta de " + std::to_string(kArquivos) + " PDFs e " + std::to_string(kArquivos) + " fotos";
        relator.vereditoDaRazao(pasta, "recebida/pasta", "no processo/pasta", 3);
        relator.vereditoDaRazao(pasta, "recebida/pasta", "programa/pasta", 3);
        relator.vereditoDaRazao(pasta + " de novo", "recebida/pasta de novo", "bytes/pasta", 1);
        relator.vereditoDaRazao("fotos grandes", "juiz/fotos grandes", "decodificadas/fotos grandes", 3);
    });
}
