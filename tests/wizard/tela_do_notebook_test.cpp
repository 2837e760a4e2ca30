// The automatic face and the conflicts dialog on the common laptop's screen
// (in a child process of this program), where the screen has room for what
// they show: every file's name whole, and every value typed and read beside
// its choice, with nothing behind a horizontal scroll bar.

#include <QDialog>
#include <QScrollBar>

#include "ApoioAssistente.h"
#include "ApoioNomesCortados.h"
#include "ApoioSemAperto.h"
#include "ApoioTela.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using NoNotebook = Assistente;

DocTriagem lido(const QString& arquivo, TipoDeDocumento tipo, const Destino& destino)
{
    DocTriagem d;
    d.arquivo = arquivo;
    d.tipo = tipo;
    d.destino = destino;
    d.situacao = SituacaoDoDoc::Lida;
    return d;
}

// The neighbours' files as the face lists them once read: three deed
// excerpts told apart by their numbers, on segments whose vertices make a
// long label, a marriage certificate for the owners' window, a phone's
// picture that names nobody, whose row asks for the segment in a list, and
// the identities, more rows than the table shows under the summary.
TEST_F(NoNotebook, DISABLED_faceAutomaticaMostraOsNomesInteirosOndeATelaTemEspaco)
{
    if (!naTelaDoNotebook())
        GTEST_SKIP() << "só no processo filho, na tela do notebook";
    auto j = janela(false, tabelaDosVizinhos(), true);
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    ASSERT_EQ(j->width(), 860);
    const auto vagas = vagasParaTipo(TipoDeDocumento::MatriculaFinal, j->vista().cartoes);
    ASSERT_GE(vagas.size(), 3u);
    RegistrosDoAssistente registros = j->registros();
    registros.docs = {lido(pasta.pdf("matricula-12.345-trecho-final.pdf", 1), TipoDeDocumento::MatriculaFinal,
                           Destino::vaga(vagas[0].first)),
                      lido(pasta.pdf("matricula-15.872-trecho-final.pdf", 1), TipoDeDocumento::MatriculaFinal,
                           Destino::vaga(vagas[1].first)),
                      lido(pasta.pdf("matricula-8.910-trecho-final.pdf", 1), TipoDeDocumento::MatriculaFinal,
                           Destino::vaga(vagas[2].first)),
                      lido(pasta.pdf("certidao-casamento-jose-antonio-e-maria-aparecida.pdf", 2),
                           TipoDeDocumento::Casamento, Marca::Proprietarios),
                      lido(pasta.png("IMG_20240611_093512.png"), TipoDeDocumento::Identidade, Destino())};
    const auto identidades = vagasParaTipo(TipoDeDocumento::Identidade, j->vista().cartoes);
    ASSERT_FALSE(identidades.empty());
    for (size_t i = 0; i < 12; ++i)
        registros.docs.push_back(lido(pasta.png(QString("rg-confrontante-%1.png").arg(i)), TipoDeDocumento::Identidade,
                                      Destino::vaga(identidades[i % identidades.size()].first)));
    registros.pronto = true;
    j->trocarRegistros(registros);
    j->montar();
    assentar();
    QTest::qWait(50);

    auto* tabela = achar<QTableWidget>(j.get(), "zelImportarTabela");
    EXPECT_NE(tabela->cellWidget(4, 2), nullptr); // the picture's row asks
    EXPECT_TRUE(tabela->verticalScrollBar()->isVisible());
    EXPECT_EQ(nomesDeArquivoCortados(j.get()), QStringList());
    EXPECT_EQ(colunasApertadas(tabela), QStringList());
    EXPECT_EQ(apertosDaJanela(j.get()), QStringList());
}

// Several values typed and read for one owner, long ones among them.
TEST_F(NoNotebook, DISABLED_conflitosMostramLidoEUsarSemRolarDeLado)
{
    if (!naTelaDoNotebook())
        GTEST_SKIP() << "só no processo filho, na tela do notebook";
    auto j = janela(
        true, {{"detentores",
                QJsonArray{QJsonObject{
                    {"titular", QJsonObject{{"nome", "Ana Beatriz Ribeiro Costa"}}}, {"condicao", 0}, {"tipo", 0}}}}});
    RegistrosDoAssistente registros = j->registros();
    Titular& ana = registros.cartoes[0].titulares[0];
    ana.informados = {{"nome", "Ana Beatriz Ribeiro Costa"},
                      {"cpf", "639.402.715-43"},
                      {"rg", "4.512.337 SSP/GO"},
                      {"profissao", "produtora rural"},
                      {"endereco", "Rua 7, Quadra 12, Lote 4, Setor Central, Silvânia/GO"},
                      {"filiacao", "Antônio Ribeiro Neto e Maria José Ribeiro"}};
    ana.lidos = {{"nome", "Ana Beatriz Ribeiro da Costa Mendonça"},
                 {"cpf", "639.402.718-43"},
                 {"rg", "4.512.337-2 SSP/GO (2ª via)"},
                 {"profissao", "agropecuarista e engenheira agrônoma"},
                 {"endereco", "Rodovia GO-330, Km 14, Fazenda Boa Vista, Zona Rural, Silvânia - GO, CEP 75180-000"},
                 {"filiacao", "Antônio Ribeiro Neto e Maria José Moreira Ribeiro"}};
    QStringList apertos;
    int linhas = 0;
    host.conduzirPorNome["zelMaisConflitos"] = [&](QDialog* d) {
        QTest::qWait(50);
        auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
        linhas = tabela ? tabela->rowCount() : 0;
        apertos = apertosDaJanela(d);
        if (tabela)
            apertos << colunasApertadas(tabela);
        return 0;
    };
    j->trocarRegistros(registros);
    j->inserir(false);
    EXPECT_EQ(linhas, 6);
    EXPECT_EQ(apertos, QStringList());
}

TEST(NaTelaDoNotebook, faceAutomaticaEConflitosSemNadaCortado)
{
    if (naTelaDoNotebook())
        GTEST_SKIP();
    QString saida;
    EXPECT_TRUE(rodarNaTelaDoNotebook("NoNotebook.DISABLED_*", 2, &saida)) << saida.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
