// A document the wizard writes into a record card keeps its file as its door
// read it: when the engineer's path holds another file since (another
// person's RG renamed over it), the card's file cell says so in the words of
// the wizard's rows, and still does once the drawing is saved and opened
// again; an untouched file says nothing. A deed copied into the bank points
// at the bank's copy: the engineer's path changed since is no change of it,
// its copy gone from the bank is.

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <cstdio>

#include "ApoioAssistente.h"
#include "recebidos/Impressao.h"
#include "record_windows/DocumentosJanelas.h"
#include "records/FichasDesenho.h"
#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class FichaDoArquivoLido : public AssistenteComServico
{
protected:
    void TearDown() override
    {
        AssistenteComServico::TearDown();
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    // A sample document copied into the test's folder under its own name:
    // the stand-in service reads it by its bytes, and the copy may be
    // renamed over.
    QString amostra(const QString& nome)
    {
        return pasta.copia(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/") + nome, nome);
    }

    // Another sample's bytes renamed over caminho, as a file manager's
    // "replace" does: another file at the same path.
    void renomearPorCima(const QString& outra, const QString& caminho)
    {
        const QString origem = pasta.copia(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/") + outra,
                                           QStringLiteral("outra-") + outra);
        ASSERT_EQ(std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(caminho).constData()), 0);
    }

    // The window of that table (its card face, or the automatic one) drops
    // the files, reads them with the stand-in service and inserts, the
    // conflicts taken as the dialog offers them.
    void lerEInserir(bool proprietarios, const QStringList& arquivos, bool automatica = false)
    {
        auto j = janela(proprietarios, proprietarios ? tabelaDosDonos() : tabelaDosVizinhos(), automatica);
        if (automatica)
            ASSERT_TRUE(lerNaFaceAutomatica(j.get(), arquivos));
        else
            soltarELer(j.get(), arquivos);
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("zelMaisConflitosOk"), Qt::LeftButton);
            return d->result();
        };
        QTest::mouseClick(achar<QPushButton>(j.get(), automatica ? "zelImportarAbrir" : "zelMaisInserir"),
                          Qt::LeftButton);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
    }

    // The drawing saved and opened again by a new process, which knows no
    // file's content.
    void salvarEReabrir()
    {
        const QString arquivo = pasta.caminho("desenho.json");
        QString erro;
        ASSERT_TRUE(host.desenho()->salvar(arquivo, &erro)) << erro.toStdString();
        std::unique_ptr<DesenhoSimulado> reaberto = DesenhoSimulado::carregar(arquivo, &erro);
        ASSERT_NE(reaberto, nullptr) << erro.toStdString();
        host.definirDesenho(std::move(reaberto));
        esquecerImpressoes();
    }

    // The file cell of the last document of the card whose title holds
    // pessoa, in the record cards' window of that role opened anew.
    QString arquivoNaFicha(Papel papel, const QString& pessoa)
    {
        abrirFichas(&host, papel);
        QDialog* fichas = nullptr;
        for (const QPointer<QWidget>& w : host.janelasMostradas())
            if (w && w->objectName() == QLatin1String("zelDocumentosDialog"))
                fichas = qobject_cast<QDialog*>(w.data());
        if (!fichas)
            return QStringLiteral("(sem janela)");
        auto* cartoes = achar<QListWidget>(fichas, "zelDocFichas");
        for (int i = 0; i < cartoes->count(); ++i)
            if (cartoes->item(i)->text().contains(pessoa))
                cartoes->setCurrentRow(i);
        auto* lista = achar<QTableWidget>(fichas, "zelDocLista");
        const QTableWidgetItem* item = lista->rowCount() > 0 ? lista->item(lista->rowCount() - 1, 3) : nullptr;
        const QString texto = item ? item->text() : QStringLiteral("(sem documento)");
        delete fichas;
        return texto;
    }
};

} // namespace

// José Antônio's RG read by the owners' window (either face) and inserted
// into his card; then his path left alone or another person's RG renamed
// over it, in the session that read it or after the drawing was saved and
// opened again.
TEST_F(FichaDoArquivoLido, fichaDizQueOArquivoMudouComoAsLinhasDoAssistente)
{
    const struct
    {
        const char* caso;
        bool automatica;
        bool renomeado;
        bool reaberto;
        const char* aviso; // after the file's name; empty: the name alone
    } casos[] = {
        {"intocado", false, false, false, ""},
        {"renomeado por cima", false, true, false, " — mudou desde a leitura: solte de novo"},
        {"intocado, desenho reaberto", false, false, true, ""},
        {"renomeado por cima, desenho reaberto", false, true, true, " — mudou desde a leitura: solte de novo"},
        {"face automática, intocado", true, false, false, ""},
        {"face automática, renomeado por cima", true, true, false, " — mudou desde a leitura: solte de novo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(DadosNovos::pasta()).removeRecursively();
        const QString rg = amostra("rg-jose-antonio-ribeiro.png");
        lerEInserir(true, {rg}, c.automatica);
        const Documento gravado = lerFichas(host.desenho()).proprietarios.at(0).documentos.back();
        ASSERT_EQ(gravado.arquivo, rg);
        EXPECT_EQ(gravado.arquivoComo, identidadeDe(rg));
        EXPECT_EQ(gravado.impressao, impressaoDoConteudo(rg));
        if (c.reaberto)
            salvarEReabrir();
        if (c.renomeado)
            renomearPorCima("rg-sebastiao-pereira-de-almeida.png", rg);
        EXPECT_EQ(arquivoNaFicha(Papel::Detentor, "José Antônio"),
                  "rg-jose-antonio-ribeiro.png" + QString::fromUtf8(c.aviso));
        ASSERT_TRUE(QFile::remove(rg));
    }
}

// Sebastião's deed excerpt read by the neighbours' window goes into the
// bank, and his card's document points at the bank's copy: the engineer's
// file renamed over is no change of what the card holds; the copy removed
// with its bank entry is.
TEST_F(FichaDoArquivoLido, matriculaNoBancoMarcaSoAMudancaDaCopiaDoBanco)
{
    const struct
    {
        const char* caso;
        std::function<void(const QString&)> mudar;
        const char* aviso;
    } casos[] = {
        {"intocada", [](const QString&) {}, ""},
        {"a do engenheiro renomeada por cima",
         [this](const QString& mat) { renomearPorCima("matricula-8.910-trecho-final.pdf", mat); }, ""},
        {"a cópia tirada do banco",
         [](const QString&) {
             ASSERT_EQ(banco().size(), 1u);
             ASSERT_TRUE(removerDoBanco(banco().front().id));
         },
         " — sumiu do disco desde a leitura"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(DadosNovos::pasta()).removeRecursively();
        const QString mat = amostra("matricula-12.345-trecho-final.pdf");
        lerEInserir(false, {mat});
        ASSERT_EQ(banco().size(), 1u);
        const QString copia = banco().front().arquivo;
        Documento gravado;
        for (const Ficha& f : lerFichas(host.desenho()).confrontantes)
            for (const Documento& d : f.documentos)
                if (d.tipo == TipoDoc::Matricula)
                    gravado = d;
        ASSERT_EQ(gravado.arquivo, copia);
        EXPECT_EQ(gravado.arquivoComo, identidadeDe(copia));
        c.mudar(mat);
        EXPECT_EQ(arquivoNaFicha(Papel::Confrontante, "Sebastião"),
                  "matricula-12.345-trecho-final.pdf" + QString::fromUtf8(c.aviso));
        QFile::remove(mat);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
