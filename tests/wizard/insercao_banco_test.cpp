// The end of the wizard when the document bank or the registry fails or is
// held: what the insertion says, and what it writes or keeps.

#include <sys/stat.h>

#include "ApoioInsercao.h"
#include "ApoioProcessoFilho.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/GuardaDasCopias.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioInsercao;

TEST_F(Insercao, falhaNoBancoOuNoCadastroAvisaEAsLinhasVoltam)
{
    struct Caso
    {
        const char* nome;
        const char* bloqueado; // a file where the store's folder should be
    };
    for (const Caso& caso : {Caso{"banco", "banco"}, Caso{"cadastro", "cadastro"}}) {
        SCOPED_TRACE(caso.nome);
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(pastaDeDados()).removeRecursively();
        escreverBytes(arquivo(caso.bloqueado), "não é uma pasta");
        const QString mat = pasta.pdf("matricula.pdf", 2);
        host.desenho()->definirProprietarios({dono("Ana")});
        auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        mudarRegistros(j.get(),
                       [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
        const size_t avisosAntes = host.chamadasDe("avisar").size();
        j->inserir(false);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
        const auto avisos = host.chamadasDe("avisar");
        ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
        EXPECT_EQ(avisos.back().argumentos.value(0), j->windowTitle());
        EXPECT_TRUE(avisos.back().argumentos.value(1).contains(caso.bloqueado));
        EXPECT_EQ(avisos.back().pai, j.get());
        // The record cards are written all the same.
        const FichasDoDesenho f = fichas();
        ASSERT_EQ(f.proprietarios.size(), 1u);
        if (QString(caso.bloqueado) == "banco") {
            // No empty id for the registry; the document keeps the file read.
            EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
            EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, mat);
        } else {
            EXPECT_EQ(j->vista().docsNoBanco.value("prop").size(), 1);
        }
    }
}

// No room for the deed's copy: the insertion says why the bank did not take
// it, the bank holds nothing, and the card keeps the file read.
TEST_F(Insercao, copiaDaMatriculaQueFalhaAvisaENadaEntraNoBanco)
{
    const QString mat = pasta.caminho("matricula grande.pdf");
    DiscoSemEspacoParaDocumentos::escreverDocumento(mat);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(),
                   [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    {
        DiscoSemEspacoParaDocumentos disco;
        j->inserir(false);
        esperarInsercao(j.get());
    }
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains("Não foi possível copiar"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
    EXPECT_EQ(fichas().proprietarios.at(0).documentos.at(0).arquivo, mat);
}

// The deed read, then replaced by a named pipe of its name before
// "Inserir": the bank's copy refuses it by name and why, never opening it
// (its open would hold the host for good); the bank holds nothing.
TEST_F(Insercao, matriculaTrocadaPorPipeNaoEntraNoBancoENaoTrava)
{
    const QString mat = pasta.caminho("matricula.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(mat).constData(), 0600), 0);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(),
                   [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    j->inserir(false);
    esperarInsercao(j.get());
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains(
        "matricula.pdf para o banco de documentos: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
}

// The bank's index held by another process while "Inserir" copies the
// deed: the click returns at once with the window saying what it copies,
// and meanwhile a second click and a close change nothing. Once the bank
// is free the one insertion ends: one version, the card on its copy, the
// window accepted.
TEST_F(Insercao, insercaoEsperaACopiaSemPrenderOHost)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(60000, 600000);
    const QString mat = pasta.pdf("matricula.pdf", 2);
    host.desenho()->definirProprietarios({dono("Ana")});
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {{"matricula", "23.456"}})};
    });
    assentar();
    semDialogo();
    const QString trava = arquivoDaTrava(arquivoDoBanco());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(trava).path()));
    escreverBytes(trava, "4242\nquarvel\noutro-computador\n");

    auto* inserir = achar<QPushButton>(j.get(), "zelMaisInserir");
    QTest::mouseClick(inserir, Qt::LeftButton);
    assentar();
    EXPECT_TRUE(j->vista().inserindo);
    EXPECT_EQ(j->result(), 0);
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")->text().contains("Copiando " + mat + " para o banco..."))
        << achar<QLabel>(j.get(), "zelMaisEstado")->text().toStdString();
    EXPECT_FALSE(inserir->isEnabled());
    j->inserir(false);
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    assentar();
    EXPECT_TRUE(j->vista().inserindo);
    EXPECT_EQ(j->result(), 0);
    EXPECT_TRUE(achar<QLabel>(j.get(), "zelMaisEstado")->text().contains("a janela fecha quando a inserção terminar"));
    EXPECT_TRUE(fichas().proprietarios.empty());
    // Kept in the drawing until the cards hold them.
    EXPECT_EQ(bloco().value("leiturasProprietarios").toArray().size(), 1);

    ASSERT_TRUE(QFile::remove(trava));
    esperarInsercao(j.get());
    EXPECT_EQ(j->result(), QDialog::Accepted);
    const std::vector<EntradaBanco> b = banco();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(mat));
    EXPECT_EQ(j->vista().docsNoBanco, (QMap<QString, QStringList>{{"prop", {b[0].id}}}));
    const FichasDoDesenho f = fichas();
    ASSERT_EQ(titulos(f.proprietarios), QStringList{"Ana: 1"});
    EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, b[0].arquivo);
    EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
}

// What the copy left when its window or its drawing went before it ended:
// the host taking the window away leaves the readings in the drawing for
// the next insertion, which finds the deed in the bank and copies it no
// more; a drawing closed meanwhile gets nothing of another's, and the window
// closes saying where the readings are.
TEST_F(Insercao, janelaOuDesenhoFechadoDuranteACopia)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(60000, 600000);
    for (const bool fecharODesenho : {false, true}) {
        SCOPED_TRACE(fecharODesenho ? "desenho fechado" : "janela destruída");
        host.definirDesenho(DesenhoSimulado::amostra());
        host.desenho()->definirProprietarios({dono("Ana")});
        QDir(pastaDeDados()).removeRecursively();
        const QString mat = pasta.pdf("matricula.pdf", 2);
        auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        mudarRegistros(j.get(),
                       [&](RegistrosDoAssistente& r) { r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat})}; });
        assentar();
        semDialogo();
        const QString trava = arquivoDaTrava(arquivoDoBanco());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(trava).path()));
        escreverBytes(trava, "4242\nquarvel\noutro-computador\n");
        j->inserir(false);
        ASSERT_TRUE(j->vista().inserindo);
        const QJsonObject blocoAntes = bloco();
        const size_t avisosAntes = host.chamadasDe("avisar").size();
        if (fecharODesenho)
            host.definirDesenho(DesenhoSimulado::amostra());
        else
            j.reset();
        ASSERT_TRUE(QFile::remove(trava));
        ASSERT_TRUE(QTest::qWaitFor([&] { return banco().size() == 1; }, 30000));
        if (j) {
            esperarInsercao(j.get());
            EXPECT_EQ(j->result(), QDialog::Rejected);
            const auto avisos = host.chamadasDe("avisar");
            ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
            EXPECT_TRUE(avisos.back().argumentos.value(1).contains("O desenho foi fechado ou trocado"));
        }
        assentar();
        // Neither the open drawing nor the one the insertion began on holds
        // a card; the readings wait in the latter's block.
        EXPECT_TRUE(fichas().proprietarios.empty());
        if (!fecharODesenho)
            EXPECT_EQ(bloco().value("leiturasProprietarios").toArray().size(), 1);
        else
            EXPECT_TRUE(bloco().value("leiturasProprietarios").toArray().isEmpty());
        EXPECT_EQ(blocoAntes.value("leiturasProprietarios").toArray().size(), 1);
        if (fecharODesenho)
            continue;
        // The next insertion finds the deed in the bank where the first put
        // it, and adds no second entry.
        auto outra = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        assentar();
        semDialogo();
        outra->inserir(false);
        esperarInsercao(outra.get());
        EXPECT_EQ(outra->result(), QDialog::Accepted);
        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        const FichasDoDesenho f = fichas();
        ASSERT_EQ(titulos(f.proprietarios), QStringList{"Ana: 1"});
        EXPECT_EQ(f.proprietarios[0].documentos[0].arquivo, b[0].arquivo);
    }
}

// The registry's lock held by another process (one on another computer
// sharing the folder): the insertion says so, writes nothing into the
// registry, and the rows still go to the table.
TEST_F(Insercao, cadastroTravadoPorOutroAvisaENadaGrava)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(200, 60000);
    const QString registro = arquivo("cadastro/cadastro.json");
    escreverBytes(arquivoDaTrava(registro), "4242\nquarvel\noutro-computador\n");
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    const size_t avisosAntes = host.chamadasDe("avisar").size();
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
    const auto avisos = host.chamadasDe("avisar");
    ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
    EXPECT_TRUE(avisos.back().argumentos.value(1).contains("está sendo gravado por outra janela"))
        << avisos.back().argumentos.value(1).toStdString();
    EXPECT_FALSE(QFile::exists(registro));
}

// Another window saved a person while the wizard was open: the insertion
// reads the registry again and keeps that person.
TEST_F(Insercao, cadastroRelidoGuardaQuemOutraJanelaSalvou)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    {
        Cadastro outro = cadastro();
        registrarPessoa(outro, {{"nome", "Zeca Outro"}}, "manual", QDate::currentDate(), {});
        ASSERT_TRUE(gravarCadastro(outro));
    }
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        vagaPorChave(r.cartoes, "prop:0:id")->lida = true;
        vagaPorChave(r.cartoes, "prop:0:id")->impressao = QStringLiteral("abc");
    });
    j->inserir(false);
    const Cadastro c = cadastro();
    QStringList pessoas;
    for (const PessoaCad& p : c.pessoas)
        pessoas << p.nome() + " " + p.origem;
    EXPECT_EQ(pessoas, (QStringList{"Zeca Outro manual", "Ana ia"}));
    ASSERT_EQ(c.imoveis.size(), 1u);
    EXPECT_EQ(c.imoveis[0].dados.value("numero"), "23.456");
    EXPECT_EQ(c.imoveis[0].dados.value("denominacao"), "Fazenda Boa Esperança");
}

// The other host on the same data folder: its first clean-up of the
// private copies, on the folder it is told.
constexpr char kPastaDoOutroHost[] = "ZELVAR_TESTE_PASTA_DO_OUTRO_HOST";

TEST(OutroHost, DISABLED_limparAsCopias)
{
    qputenv("QUARVEL_ZELVAR_DIR", qgetenv(kPastaDoOutroHost));
    limparCopiasAntigas();
}

// Two hosts on one data folder, this one left open for days: the deed its
// wizard received is held by the window, its path holds another deed since,
// and every copy is older than the clean-up's days. The other host's
// clean-up runs as the engineer clicks "Inserir": the copy stays, and the
// bank gets the bytes read, never the path's. A copy removed all the same
// (by a version that knew no holds) is refused by name, and nothing enters
// the bank.
TEST_F(Insercao, limpezaDeOutroHostAntesDoInserirNaoTrocaOsBytesLidos)
{
    for (const bool apagadaMesmoAssim : {true, false}) {
        SCOPED_TRACE(apagadaMesmoAssim ? "cópia apagada mesmo assim" : "limpeza do outro host");
        host.definirDesenho(DesenhoSimulado::amostra());
        host.desenho()->definirProprietarios({dono("Ana")});
        const QString nome = apagadaMesmoAssim ? "matricula apagada.pdf" : "matricula lida.pdf";
        const QString mat = pasta.pdf(nome, 2);
        const QByteArray lidos = lerBytes(mat);
        auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
        ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {mat}));
        esperarVerificacao(j);
        const QString copia = arquivoParaGuardar(mat);
        ASSERT_TRUE(copiaSegura(copia));
        mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
            r.leituras = {lida("prop", TipoVaga::Matricula, -1, {mat}, {{"matricula", "23.456"}})};
        });
        pasta.gravar(nome, pdfDePaginas(3, "a matrícula de outro imóvel"));
        for (const QFileInfo& f : QDir(pastaDasCopias()).entryInfoList(QDir::Files))
            mudarHora(f.filePath(), -(kDiasDasCopias + 1) * 24 * 60 * 60);
        assentar();
        semDialogo();
        const size_t avisosAntes = host.chamadasDe("avisar").size();

        const TestesNoFilho outro =
            rodarTestesNoFilho("OutroHost.DISABLED_limparAsCopias", {{kPastaDoOutroHost, pastaDeDados()}});
        EXPECT_TRUE(outro.terminou && !outro.caiu && outro.codigo == 0) << outro.desfecho().toStdString();
        EXPECT_TRUE(QFileInfo::exists(copia));
        if (apagadaMesmoAssim)
            ASSERT_TRUE(QFile::remove(copia));
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
        esperarInsercao(j.get());

        EXPECT_EQ(j->result(), QDialog::Accepted);
        const std::vector<EntradaBanco> b = banco();
        const auto avisos = host.chamadasDe("avisar");
        if (apagadaMesmoAssim) {
            EXPECT_TRUE(b.empty());
            ASSERT_EQ(size_t(avisos.size()), avisosAntes + 1);
            EXPECT_TRUE(avisos.back().argumentos.value(1).contains(
                "Não foi possível copiar " + mat
                + " para o banco de documentos: a cópia lida dele não está mais na pasta de dados do Zelvar"))
                << avisos.back().argumentos.value(1).toStdString();
        } else {
            ASSERT_EQ(b.size(), 1u);
            EXPECT_EQ(lerBytes(b[0].arquivo), lidos);
            EXPECT_EQ(size_t(avisos.size()), avisosAntes);
        }
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
