// The sample farm's three neighbour deeds as a phone or a scanner names
// them (IMG_0001…), dropped on the card face of each window: the service
// identifies each one, and each goes by the number read to the card of its
// own deed, or to the other window; no card takes another property's
// holders, and nothing is read twice.

#include <QFile>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioServicoSimulado.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDocumentos = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/");

class MatriculasSemNome : public AssistenteComServico
{
protected:
    // Each deed copied under the name given; the service knows it by its bytes.
    QStringList copias(const QStringList& nomes)
    {
        const QStringList originais = {"matricula-8.910-trecho-final.pdf", "matricula-12.345-trecho-final.pdf",
                                       "matricula-15.872-trecho-final.pdf"};
        QStringList arquivos;
        for (int i = 0; i < originais.size(); ++i) {
            arquivos << pasta.caminho(nomes[i]);
            EXPECT_TRUE(QFile::copy(kDocumentos + originais[i], arquivos.back()));
        }
        return arquivos;
    }
    QStringList semNome() { return copias({"IMG_0001.pdf", "IMG_0002.pdf", "IMG_0003.pdf"}); }

    // Each file and the deed number of the card it went to, or the marker.
    static QMap<QString, QString> ondeFicou(const ZelvarMaisJanela* j)
    {
        QMap<QString, QString> onde;
        for (const DocTriagem& d : j->vista().docs) {
            const auto [cartao, vaga] = cartaoDaVaga(j->vista().cartoes, d.destino.chaveDaVaga());
            onde.insert(QFileInfo(d.arquivo).fileName(), cartao ? cartao->matricula : d.destino.texto());
        }
        return onde;
    }
};

} // namespace

TEST_F(MatriculasSemNome, cadaUmaNoCartaoDoSeuNumero)
{
    const QStringList arquivos = semNome();
    auto j = vizinhos();
    soltarELer(j.get(), arquivos);

    EXPECT_EQ(
        ondeFicou(j.get()),
        (QMap<QString, QString>{{"IMG_0001.pdf", "8.910"}, {"IMG_0002.pdf", "12.345"}, {"IMG_0003.pdf", "15.872"}}));
    // Identified once each; the identification's reading fills the box.
    EXPECT_EQ(servico.pedidos().size(), 3u);
    for (const Cartao& c : j->vista().cartoes) {
        SCOPED_TRACE(c.titulo.toStdString());
        for (const Vaga& v : c.vagas) {
            EXPECT_FALSE(v.deOutro()) << v.chave.toStdString();
            if (v.titular < 0)
                EXPECT_EQ(aparenciaDaVaga(v), AparenciaDaCaixa::Lida) << v.chave.toStdString();
        }
        // Each card keeps the people its own segments name.
        for (const Titular& t : c.titulares)
            EXPECT_TRUE(t.nome() != "Antônio Carlos Mendes" || c.matricula == "8.910") << c.matricula.toStdString();
    }
}

TEST_F(MatriculasSemNome, naJanelaDosDonosVaoParaOsConfrontantes)
{
    const QStringList arquivos = semNome();
    auto j = donos();
    const size_t titulares = j->vista().cartoes.front().titulares.size();
    soltarELer(j.get(), arquivos);

    EXPECT_EQ(ondeFicou(j.get()), (QMap<QString, QString>{{"IMG_0001.pdf", "@confrontantes"},
                                                          {"IMG_0002.pdf", "@confrontantes"},
                                                          {"IMG_0003.pdf", "@confrontantes"}}));
    EXPECT_EQ(j->vista().cartoes.front().titulares.size(), titulares);
    EXPECT_EQ(j->vista().cartoes.front().matricula, "23.456");
    EXPECT_FALSE(j->vista().cartoes.front().matriculaLida());
    EXPECT_TRUE(j->vista().leituras.empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
