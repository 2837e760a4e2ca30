#pragma once

// The reception of files and their judgement, waited for: a test or a
// benchmark asks about a file and looks at the answer at once. The product
// never waits for the judge: its doors receive with receberArquivos
// (recebidos/DocumentoNoArquivo.h) and are told later from the event loop.

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"
#include "service/IaProtocolo.h"

namespace Zelvar {

// The answer of pedir (receberArquivos, julgarArquivos) on caminhos, waited
// for in a local event loop that takes no user input (a click or a key
// waits until it returns). The call's context is dono, which then holds the
// copies received as a window does, else the loop: an answer that came too
// late for it reaches no one, and the copies go with it.
template <typename Resposta>
QList<Resposta> esperarOJuiz(void (*pedir)(const QStringList&, QObject*, std::function<void(const QList<Resposta>&)>),
                             const QStringList& caminhos, QObject* dono = nullptr)
{
    QEventLoop laco;
    QList<Resposta> r;
    pedir(caminhos, dono ? dono : &laco, [&](const QList<Resposta>& resposta) {
        r = resposta;
        laco.quit();
    });
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    return r;
}

// Each file judged, in the order given (julgarArquivos), waited for.
inline QList<Julgamento> julgarArquivos(const QStringList& caminhos)
{
    return esperarOJuiz<Julgamento>(julgarArquivos, caminhos);
}

// Each file received, in order (receberArquivos), waited for; dono, when
// given, holds their copies.
inline QList<ArquivoRecebido> receberArquivos(const QStringList& caminhos, QObject* dono = nullptr)
{
    return esperarOJuiz<ArquivoRecebido>(receberArquivos, caminhos, dono);
}

// The refusal of each file received ("vazio.pdf: arquivo vazio",
// "documento.pdf: arquivo incompleto ou danificado"); empty when it holds a
// document.
inline QStringList semDocumentos(const QStringList& caminhos)
{
    QStringList r;
    for (const ArquivoRecebido& a : receberArquivos(caminhos))
        r.append(a.recusa);
    return r;
}

inline QString semDocumento(const QString& caminho)
{
    return semDocumentos(QStringList{caminho}).constFirst();
}

// The fingerprint of a file as the doors take it: the one its reception
// took; empty when it was refused (by its metadata, without reading a byte).
// A file not received yet is received by asking.
inline QString impressaoRecebida(const QString& caminho)
{
    const ArquivoRecebido a = receberArquivos(QStringList{caminho}).constFirst();
    return a.recusa.isEmpty() ? a.impressao : QString();
}

// Pages of a PDF as the judge read them when it was received; 1 for a file
// whose suffix is not PDF (nothing received); 0 when the PDF is refused or
// holds no page.
inline int paginasDoPdf(const QString& caminho)
{
    if (mimeDoArquivo(caminho) != QLatin1String("application/pdf"))
        return 1;
    const Julgamento j = receberArquivos(QStringList{caminho}).constFirst().julgamento;
    return j.veredito == Veredito::Documento ? j.paginas : 0;
}

// estimarQuarvelTokens with each PDF's pages as its reception judged them.
inline int estimarQuarvelTokens(const QString& tipo, const QStringList& arquivos)
{
    return estimarQuarvelTokens(tipo, arquivos, paginasDoPdf);
}

} // namespace Zelvar
