// A card's document keeps the engineer's path: when that path holds
// another file than the one its door read (another person's RG renamed
// over it, the file rewritten, gone, or a folder now), the card's
// documents say so in the words of the wizard's rows, in this window and in
// any opened later on the drawing; a card written before it kept the file's
// identity says nothing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "ApoioDocumentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioDocumentos;

namespace {

class ArquivoMudadoNaFicha : public Documentos
{
protected:
    // A new RG of the first owner's card with that file, chosen, and that
    // name, recorded.
    void gravarRg(const QString& foto, const QString& nome)
    {
        host.responderArquivoParaAbrir = [foto](const QString&, const QString&) { return foto; };
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            escolherTipo(d, TipoDoc::Rg);
            escolherEEsperar(d);
            digitarNoDialogo(d, "nome", nome);
            return gravar(d);
        });
    }

    // The file cell of the card's last document, in a window opened anew.
    QString arquivoNaFicha(Papel papel = Papel::Detentor)
    {
        delete janela.data();
        janela = abrir(papel);
        if (!janela)
            return QString();
        selecionarCartao(janela, 1);
        auto* lista = em<QTableWidget>(janela, "zelDocLista");
        const QTableWidgetItem* item = lista->rowCount() > 0 ? lista->item(lista->rowCount() - 1, 3) : nullptr;
        return item ? item->text() : QString();
    }
};

TEST_F(ArquivoMudadoNaFicha, aFichaDizQueOArquivoMudouComoAsLinhasDoAssistente)
{
    const struct
    {
        const char* caso;
        std::function<void(PastaDeDocumentos&, const QString&)> mudar;
        const char* aviso; // after the file's name; empty: the name alone
    } casos[] = {
        {"intocado", [](PastaDeDocumentos&, const QString&) {}, ""},
        {"o rg de outra pessoa renomeado por cima",
         [](PastaDeDocumentos& p, const QString& foto) {
             const QString outro = p.png("rg de outra pessoa.png");
             ASSERT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(foto).constData()), 0);
         },
         " — mudou desde a leitura: solte de novo"},
        {"reescrito no lugar",
         [](PastaDeDocumentos& p, const QString& foto) { p.gravar(QFileInfo(foto).fileName(), "outros bytes"); },
         " — mudou desde a leitura: solte de novo"},
        {"apagado", [](PastaDeDocumentos&, const QString& foto) { ASSERT_TRUE(QFile::remove(foto)); },
         " — sumiu do disco desde a leitura"},
        {"virou pasta",
         [](PastaDeDocumentos&, const QString& foto) {
             ASSERT_TRUE(QFile::remove(foto));
             ASSERT_TRUE(QDir().mkpath(foto));
         },
         " — virou pasta, pipe ou dispositivo: não é lido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString foto = arquivos.png(QStringLiteral("rg %1.png").arg(QString::fromUtf8(c.caso)));
        gravarRg(foto, QString::fromUtf8(c.caso));
        const Documento gravado = guardadas().proprietarios.at(0).documentos.back();
        ASSERT_EQ(gravado.arquivo, foto);
        EXPECT_EQ(gravado.arquivoComo, identidadeDe(foto));
        c.mudar(arquivos, foto);
        EXPECT_EQ(arquivoNaFicha(), QFileInfo(foto).fileName() + QString::fromUtf8(c.aviso));
    }
}

// The card as a version that keeps no identity writes it back: the file
// renamed over says nothing, as before, and the card reads.
TEST_F(ArquivoMudadoNaFicha, fichaSemAIdentidadeDoArquivoNaoDizNada)
{
    const QString foto = arquivos.png("rg sem identidade.png");
    gravarRg(foto, "Maria José");
    const QString antes = QString::fromUtf8(QJsonDocument(blocoDasFichas()).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(antes.contains("\"arquivoComo\""));
    const QString sem = QString(antes).remove(QRegularExpression(R"("arquivoComo":\{[^}]*\},?)"));
    desenho()->gravarDados(QStringLiteral("zelvarDocumentos"), QJsonDocument::fromJson(sem.toUtf8()).object());
    ASSERT_FALSE(QJsonDocument(blocoDasFichas()).toJson().contains("arquivoComo"));
    arquivos.gravar("rg sem identidade.png", "outros bytes");
    EXPECT_EQ(arquivoNaFicha(), "rg sem identidade.png");
    EXPECT_EQ(guardadas().proprietarios.at(0).documentos.back().arquivo, foto);
}

// Sebastião's deed, whose card keeps the document bank's copy once it is
// made: the engineer's path renamed over since marks nothing (the card does
// not hold it), the bank's copy removed does.
TEST_F(ArquivoMudadoNaFicha, matriculaNoBancoMarcaSoAMudancaDaCopiaDoBanco)
{
    const QString matricula = arquivos.pdf("matricula 12.345.pdf", 2);
    editar(Papel::Confrontante, 1, "zelDocAdicionar", [&](QDialog* d) {
        escolherTipo(d, TipoDoc::Matricula);
        em<QLineEdit>(d, "zelDocArquivo")->setText(matricula);
        em<QLineEdit>(d, "zelDocData")->setText("10/01/2024");
        digitarNoDialogo(d, "imovelNumero", "12.345");
        return gravar(d);
    });
    const auto gravado = [this] {
        const FichasDoDesenho f = guardadas();
        return f.confrontantes.size() > 1 && !f.confrontantes[1].documentos.empty()
                   ? f.confrontantes[1].documentos.back()
                   : Documento();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gravado().arquivo.isEmpty() && gravado().arquivo != matricula; }, 30000))
        << gravado().arquivo.toStdString();
    const QString copia = gravado().arquivo;
    EXPECT_EQ(gravado().arquivoComo, identidadeDe(copia));
    const QString outra = arquivos.pdf("outra matricula.pdf", 3);
    ASSERT_EQ(std::rename(QFile::encodeName(outra).constData(), QFile::encodeName(matricula).constData()), 0);
    EXPECT_EQ(arquivoNaFicha(Papel::Confrontante), QFileInfo(copia).fileName());
    ASSERT_TRUE(QFile::remove(copia));
    EXPECT_EQ(arquivoNaFicha(Papel::Confrontante), QFileInfo(copia).fileName() + " — sumiu do disco desde a leitura");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
