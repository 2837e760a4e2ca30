// The sample farm's three neighbour deeds as a phone or a scanner names
// them (IMG_0001…), dropped on the card face of each window: the service
// identifies each one, and each goes by the number read to the card of its
// own deed, or to the other window; no card takes another property's
// holders, and nothing is read twice.

#include <QDir>
#include <QFile>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioServicoSimulado.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDocumentos = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/");
const QString kLeituras = QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/");

class MatriculasSemNome : public AssistenteComAmostras
{
protected:
    // Each deed copied under a name that tells nothing, the service's sample
    // reading of it kept under that name too.
    QStringList copias()
    {
        const struct
        {
            const char* original;
            const char* leitura;
        } deeds[] = {{"matricula-8.910-trecho-final.pdf", "ler.matricula-8_910-trecho-final.json"},
                     {"matricula-12.345-trecho-final.pdf", "ler.matricula-12_345-trecho-final.json"},
                     {"matricula-15.872-trecho-final.pdf", "ler.matricula-15_872-trecho-final.json"}};
        QStringList arquivos;
        int n = 0;
        for (const auto& d : deeds) {
            const QString nome = QStringLiteral("IMG_%1").arg(++n, 4, 10, QLatin1Char('0'));
            const QString copia = pasta.caminho(nome + ".pdf");
            EXPECT_TRUE(QFile::copy(kDocumentos + d.original, copia));
            EXPECT_TRUE(QFile::copy(kLeituras + d.leitura, QDir(amostras.path()).filePath("ler." + nome + ".json")));
            arquivos << copia;
        }
        return arquivos;
    }

    void soltarELer(ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j, "zelMaisZonaGeral"), arquivos));
        assentar();
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->lendo; }, 30000));
        assentar();
    }

    // Each file and the deed number of the card it went to, or the marker.
    static QMap<QString, QString> ondeFicou(const ZelvarMaisJanela* j)
    {
        QMap<QString, QString> onde;
        for (const DocTriagem& d : j->docs) {
            const auto [cartao, vaga] = cartaoDaVaga(j->cartoes, d.destino);
            onde.insert(QFileInfo(d.arquivo).fileName(), cartao ? cartao->matricula : d.destino);
        }
        return onde;
    }
};

} // namespace

TEST_F(MatriculasSemNome, cadaUmaNoCartaoDoSeuNumero)
{
    const QStringList arquivos = copias();
    auto j = vizinhos();
    soltarELer(j.get(), arquivos);

    EXPECT_EQ(
        ondeFicou(j.get()),
        (QMap<QString, QString>{{"IMG_0001.pdf", "8.910"}, {"IMG_0002.pdf", "12.345"}, {"IMG_0003.pdf", "15.872"}}));
    // Identified once each; the identification's reading fills the box.
    EXPECT_EQ(servico.pedidos().size(), 3u);
    for (const Cartao& c : j->cartoes) {
        SCOPED_TRACE(c.titulo.toStdString());
        for (const Vaga& v : c.vagas) {
            EXPECT_FALSE(v.deOutro()) << v.chave.toStdString();
            if (v.titular < 0)
                EXPECT_EQ(aparenciaDaVaga(v), 2) << v.chave.toStdString();
        }
        // Each card keeps the people its own segments name.
        for (const Titular& t : c.titulares)
            EXPECT_TRUE(t.nome() != "Antônio Carlos Mendes" || c.matricula == "8.910") << c.matricula.toStdString();
    }
}

TEST_F(MatriculasSemNome, naJanelaDosDonosVaoParaOsConfrontantes)
{
    const QStringList arquivos = copias();
    auto j = donos();
    const size_t titulares = j->cartoes.front().titulares.size();
    soltarELer(j.get(), arquivos);

    EXPECT_EQ(ondeFicou(j.get()), (QMap<QString, QString>{{"IMG_0001.pdf", "@confrontantes"},
                                                          {"IMG_0002.pdf", "@confrontantes"},
                                                          {"IMG_0003.pdf", "@confrontantes"}}));
    EXPECT_EQ(j->cartoes.front().titulares.size(), titulares);
    EXPECT_EQ(j->cartoes.front().matricula, "23.456");
    EXPECT_FALSE(j->cartoes.front().matriculaLida());
    EXPECT_TRUE(j->leituras.empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
