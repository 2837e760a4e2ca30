// The record cards' document dialog receives its file at the door without
// holding the host: the dialog goes on while the file is checked, an answer
// that finds the dialog gone is dropped, and what the door read (its
// fingerprint) is what "Gravar" and the paid readings go by afterwards,
// whatever the path holds by then.

#include <sys/stat.h>

#include "ApoioDocumentos.h"
#include "ApoioJuizRetido.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioDocumentos;

namespace {

// A file chosen is checked while the dialog goes on: the choice returns
// before the judge answers, the status line names the file, choosing,
// reading and "Gravar" wait for the answer, and a click elsewhere is taken
// at once. The answer fills the file, and "Gravar" keeps with the document
// the fingerprint of the bytes its door read.
TEST_F(Documentos, escolhaVoltaAntesDoJuizEAJanelaSegueTomandoCliques)
{
    JuizRetido juiz;
    const QString foto = arquivos.png(caminhoInedito("rg na porta.png"));
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return foto; };
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        clicar(d, "zelDocEscolher");
        EXPECT_EQ(estadoDoDialogo(d), "Verificando rg na porta.png...");
        for (const char* botao : {"zelDocEscolher", "zelDocNovoLerIa", "zelDocGravar"})
            EXPECT_FALSE(em<QPushButton>(d, botao)->isEnabled()) << botao;
        EXPECT_TRUE(em<QLineEdit>(d, "zelDocArquivo")->text().isEmpty());
        auto* conjuge = em<QCheckBox>(d, "zelDocConjuge");
        QTest::mouseClick(conjuge, Qt::LeftButton, {}, QPoint(4, conjuge->height() / 2)); // on its box
        EXPECT_TRUE(conjuge->isChecked());
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        EXPECT_EQ(estadoDoDialogo(d), "Verificando rg na porta.png...");
        juiz.soltar();
        EXPECT_TRUE(esperarAVerificacao(d));
        EXPECT_EQ(estadoDoDialogo(d), "");
        EXPECT_EQ(em<QLineEdit>(d, "zelDocArquivo")->text(), foto);
        for (const char* botao : {"zelDocEscolher", "zelDocNovoLerIa", "zelDocGravar"})
            EXPECT_TRUE(em<QPushButton>(d, botao)->isEnabled()) << botao;
        digitarNoDialogo(d, "nome", "Maria José");
        return gravar(d);
    });
    const std::vector<Documento> documentos = guardadas().proprietarios.at(0).documentos;
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].arquivo, foto);
    EXPECT_TRUE(documentos[0].conjuge);
    EXPECT_EQ(documentos[0].impressao, impressaoDoConteudo(foto));
    EXPECT_TRUE(servico.pedidos().empty());
}

// The dialog destroyed (as its host may destroy it) while its file is
// checked, chosen or typed and read: the answer finds no dialog, nothing
// breaks and nothing is sent, though the door did receive the file.
TEST_F(Documentos, dialogoDestruidoDuranteAVerificacaoNaoEnviaNada)
{
    const struct
    {
        const char* como;
        const char* nome;
        bool escolhido;
    } casos[] = {
        {"escolhido", "rg escolhido e fechado.png", true},
        {"digitado e lido", "rg digitado e fechado.png", false},
    };
    const QJsonObject antes = blocoDasFichas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        JuizRetido juiz;
        const QString foto = arquivos.png(caminhoInedito(QString::fromUtf8(c.nome)));
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return foto; };
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            if (c.escolhido) {
                clicar(d, "zelDocEscolher");
            } else {
                em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
                clicar(d, "zelDocNovoLerIa");
            }
            EXPECT_TRUE(estadoDoDialogo(d).startsWith("Verificando"));
            EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
            delete d;
            return 0;
        });
        juiz.soltarEEsperarARecepcao({foto});
        EXPECT_TRUE(servico.pedidos().empty());
        EXPECT_EQ(blocoDasFichas(), antes);
    }
}

// A file checked at its door and then replaced by a named pipe, as a sync
// tool replaces a file: "Ler com IA" sends nothing, and "Gravar" never
// opens it: the fingerprint the door took finds the card's document of the
// same bytes, and no byte is read for a fingerprint.
TEST_F(Documentos, arquivoTrocadoPorPipeDepoisDaVerificacaoNemLidoNemCobrado)
{
    const QString naFicha = arquivos.png("rg da ficha.png");
    const QString copia = arquivos.copia(naFicha, "rg copiado.png");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return naFicha; };
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        escolherEEsperar(d);
        digitarNoDialogo(d, "nome", "José Antônio");
        return gravar(d);
    });
    ASSERT_EQ(guardadas().proprietarios.at(0).documentos.size(), 1u);

    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return copia; };
    QString recusa;
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        escolherEEsperar(d);
        EXPECT_EQ(em<QLineEdit>(d, "zelDocArquivo")->text(), copia);
        digitarNoDialogo(d, "nome", "José A."); // values of its own: only the file tells
        EXPECT_TRUE(QFile::remove(copia));
        EXPECT_EQ(::mkfifo(QFile::encodeName(copia).constData(), 0600), 0);
        const qint64 lidos = bytesLidosPelasImpressoes();
        clicar(d, "zelDocNovoLerIa");
        EXPECT_TRUE(estadoDoDialogo(d).contains("Escolha o arquivo do documento para ler."));
        gravar(d);
        EXPECT_TRUE(d->isVisible());
        recusa = estadoDoDialogo(d);
        EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
        return 0;
    });
    EXPECT_TRUE(recusa.contains("A ficha já tem este documento")) << recusa.toStdString();
    EXPECT_EQ(guardadas().proprietarios.at(0).documentos.size(), 1u);
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
