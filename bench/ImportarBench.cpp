// The automatic face of the import wizard ("Importar documentos..."): one
// rebuild of the face over 80 listed documents and 10 neighbour cards, as
// after every reply of a run and at its end. Budget: 100 ms.
//
// The documents are what a real drop leaves: each neighbour's final deed
// excerpt and identities placed and read, some identities nobody claims
// (a choice list each), typed kinds, and the runs over (summary, list to
// check and the insert button all computed).

#include "records/assistente/MaisAuto.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

#include "HostSimulado.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "DocumentosDeBench.h"
#include "EsperaDoAssistente.h"
#include "Relator.h"

namespace {

const int kVizinhos = medida(10, 2);
const int kDocumentos = medida(80, 10);

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// A small scan of its own: a PDF of two pages, or a photo in the name's format.
QString gravar(const QString& nome, int n)
{
    const QString c = pasta().filePath(nome);
    const QByteArray formato = QFileInfo(nome).suffix().toLatin1();
    const quint64 semente = quint64(qHash(nome)) + quint64(n);
    const QByteArray bytes =
        formato == "pdf" ? pdfDeBench(20000, 2, semente) : fotoDeBench(20000, semente, formato.constData());
    return gravarDocumento(c, bytes) ? c : QString();
}

// Ten neighbours of one segment each, married couples with a deed.
QJsonArray trechos()
{
    QJsonArray linhas;
    for (int i = 0; i < kVizinhos; ++i)
        linhas.append(QJsonObject{{"indice", i},
                                  {"de", QStringLiteral("V%1").arg(i)},
                                  {"ate", QStringLiteral("V%1").arg(i + 1)},
                                  {"nome", QStringLiteral("Vizinho Número %1; Cônjuge Número %1").arg(i)},
                                  {"estadoCivil", "casado; casada"},
                                  {"regimeBens", "comunhão parcial de bens; comunhão parcial de bens"},
                                  {"imovelNumero", QStringLiteral("%1.000").arg(10 + i)},
                                  {"cns", "025478"}});
    return linhas;
}

// Whatever the face needs read: every slot with files read with them, every
// document read with a name, and the runs over.
void lerTudoSemServico(Zelvar::ZelvarMaisJanela& j)
{
    Zelvar::RegistrosDoAssistente registros = j.registros();
    for (Zelvar::DocTriagem& d : registros.docs) {
        if (!Zelvar::tipoComIa(d.tipo))
            continue;
        d.situacao = Zelvar::SituacaoDoDoc::Lida;
        d.leitura = Zelvar::leituraDoDocumento(
            QJsonObject{{"tipo", d.tipo == Zelvar::TipoDeDocumento::Identidade ? "rg" : "matricula"},
                        {"campos", QJsonObject{{"nome", QFileInfo(d.arquivo).completeBaseName()}}}});
    }
    for (Zelvar::Cartao& c : registros.cartoes)
        for (Zelvar::Vaga& v : c.vagas)
            if (!v.arquivos.isEmpty())
                Zelvar::registrarLeitura(v, Zelvar::impressaoDosArquivos(v.arquivos), {});
    registros.pronto = true;
    j.trocarRegistros(std::move(registros));
}

void montarFace(benchmark::State& estado)
{
    HostSimulado host;
    Zelvar::ZelvarMaisJanela janela(&host, nullptr, {{"trechos", trechos()}}, false, true);
    QStringList arquivos;
    for (int i = 0; i < kVizinhos; ++i) {
        arquivos << gravar(QStringLiteral("matricula %1.000 final.pdf").arg(10 + i), i);
        arquivos << gravar(QStringLiteral("rg vizinho numero %1.png").arg(i), i);
        arquivos << gravar(QStringLiteral("rg conjuge numero %1.png").arg(i), i);
        arquivos << gravar(QStringLiteral("ccir vizinho %1.pdf").arg(i), i);
    }
    for (int n = int(arquivos.size()); n < kDocumentos; ++n)
        arquivos << gravar(QStringLiteral("cnh pessoa sem trecho %1.jpg").arg(n), n);
    janela.adicionarDocs(arquivos);
    esperarVerificacao(janela);
    QApplication::processEvents();
    lerTudoSemServico(janela);
    janela.show();
    janela.montar();
    QApplication::processEvents();
    if (janela.vista().docs.size() != size_t(kDocumentos) || janela.vista().cartoes.size() != size_t(kVizinhos)) {
        estado.SkipWithError("a janela não tem todos os documentos e cartões");
        return;
    }
    for (auto _ : estado) {
        janela.montar();
        estado.PauseTiming();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!pasta().isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta de teste\n");
        return 1;
    }
    registrarEmMs("importar/montar", montarFace);
    return rodarBenchmarks(argc, argv,
                           [](const Relator& relator) { relator.veredito("importar/montar", "importar/montar", 100); });
}
