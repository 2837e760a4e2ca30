/*
 * Tests the office profile, the proposal counter stored in it and the copying of its logo, on the
 * data folder of the DadosNovos fixture. The profile lives in escritorio.json; saving it also
 * writes profissional.json, which in turn fills in the profile when escritorio.json is absent.
 * What a reading returns therefore depends on which of the two files a test has put on disk before
 * it. The logo tests look at the folder itself, through file names, bytes and inodes.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

#include "ApoioArquivosTeste.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Proposal numbers begin with the current year, so the expected text is built at run time; a fixed
// year would stop matching.
QString ano()
{
    return QString::number(QDate::currentDate().year());
}

// Tells a file left alone from one replaced by another with the same bytes, which a comparison of
// contents cannot do. It gives 0 when stat fails, so a caller must rule out 0 before comparing two
// results.
ino_t inode(const QString& caminho)
{
    struct stat s
    {
    };
    return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? s.st_ino : 0;
}

using PerfilDoEscritorio = DadosNovos;

TEST_F(PerfilDoEscritorio, pastaVaziaDaOPrimeiroNumeroSemGravarEDepoisReserva)
{
    const Escritorio e = escritorio();
    EXPECT_EQ(e.proximoNumero, 1);
    EXPECT_EQ(e.cor, "#1F4E3D");
    EXPECT_TRUE(e.rodapeQuarvel && e.mostrarDivisas && e.mostrarAceite && e.valorExtenso);

    // Starts with text so that the checks below prove a success clears the message, not merely
    // that it leaves an empty one alone.
    QString erro = "x";
    // With false the number is only previewed: the folder stays empty and this still counts as the
    // first use.
    EXPECT_EQ(proximoNumeroProposta(false, &erro), ano() + "/001");
    EXPECT_EQ(erro, QString());
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(primeiroUsoOrcamento());

    // With true the number returned is taken and the following one stored: 001 comes back and 2 is
    // written, then 002 comes back and the last preview shows 003.
    EXPECT_EQ(proximoNumeroProposta(true, &erro), ano() + "/001");
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(lerJson(arquivo("escritorio.json")).value("proximoNumero").toInt(), 2);
    EXPECT_TRUE(QFileInfo::exists(arquivo("profissional.json")));
    EXPECT_FALSE(primeiroUsoOrcamento());
    EXPECT_EQ(proximoNumeroProposta(true), ano() + "/002");
    EXPECT_EQ(proximoNumeroProposta(false), ano() + "/003");
}

TEST_F(PerfilDoEscritorio, prefixoEmMaiusculasENumeroSemCorte)
{
    // The prefix is trimmed, put in upper case and joined by a dash, and a blank one leaves no
    // dash. The number is padded to three digits but never cut: 12 gives 012, 1234 stays whole.
    const struct
    {
        QString prefixo;
        int numero;
        QString esperado;
    } casos[] = {
        {" geo ", 12, "GEO-" + ano() + "/012"},
        {"", 1234, ano() + "/1234"},
        {"   ", 7, ano() + "/007"},
    };
    for (const auto& c : casos) {
        Escritorio e;
        e.prefixo = c.prefixo;
        e.proximoNumero = c.numero;
        ASSERT_TRUE(gravarEscritorio(e));
        EXPECT_EQ(proximoNumeroProposta(false), c.esperado) << c.prefixo.toStdString();
    }
}

TEST_F(PerfilDoEscritorio, contadorNoLimiteNaoReservaNemTransborda)
{
    Escritorio e;
    // Reserving this number would mean storing the next one, which an int cannot hold. The call
    // must fail before it writes, hence the comparison of the file's bytes before and after.
    e.proximoNumero = std::numeric_limits<int>::max();
    ASSERT_TRUE(gravarEscritorio(e));
    const QByteArray antes = lerBytes(arquivo("escritorio.json"));
    QString erro;
    EXPECT_TRUE(proximoNumeroProposta(true, &erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(lerBytes(arquivo("escritorio.json")), antes);
}

TEST_F(PerfilDoEscritorio, soOProfissionalPreencheUmEscritorioNovoSemGravar)
{
    escreverBytes(arquivo("profissional.json"), R"({"nome": "Eng. Carla Mendes", "crea": "SP-123456",
        "credenciamento": "ABCD", "telefone": "(11) 4000-0000", "email": "carla@exemplo.com.br",
        "empresa": "Mendes Agrimensura"})");
    const Escritorio e = escritorio();
    // The key "nome" becomes responsavel; the other five keys keep their names in the profile.
    EXPECT_EQ(e.responsavel, "Eng. Carla Mendes");
    EXPECT_EQ(e.crea, "SP-123456");
    EXPECT_EQ(e.credenciamento, "ABCD");
    EXPECT_EQ(e.telefone, "(11) 4000-0000");
    EXPECT_EQ(e.email, "carla@exemplo.com.br");
    EXPECT_EQ(e.empresa, "Mendes Agrimensura");
    for (const QString& vazio : {e.documento, e.endereco, e.cidadeUf, e.site, e.logo, e.prefixo, e.titulo})
        EXPECT_TRUE(vazio.isEmpty());
    EXPECT_EQ(e.proximoNumero, 1);
    EXPECT_FALSE(QFileInfo::exists(arquivo("escritorio.json")));
    // Neither the professional's file on disk nor the reading just done ends the first use.
    EXPECT_TRUE(primeiroUsoOrcamento());
}

// What the office sends out is signed by the manager its settings name: a
// profile written by hand or by an older version, without the manager's
// file beside it, still signs with its name, CREA and INCRA code.
TEST_F(PerfilDoEscritorio, responsavelTecnicoEOQueOPerfilDoEscritorioNomeia)
{
    const char* perfil = R"({"empresa": "Terra Firme", "responsavel": "Maria Souza", "crea": "1012345678",
        "credenciamento": "ABCD"})";
    const char* gerente = R"({"nome": "Eng. Carla Mendes", "crea": "SP-123456", "credenciamento": "WXYZ"})";
    const struct
    {
        const char* caso;
        const char* escritorio; // null: no file
        const char* profissional;
        QStringList esperado; // name, CREA, INCRA code
    } casos[] = {
        {"só o perfil", perfil, nullptr, {"Maria Souza", "1012345678", "ABCD"}},
        {"só o arquivo do responsável", nullptr, gerente, {"Eng. Carla Mendes", "SP-123456", "WXYZ"}},
        {"os dois, diferentes: o perfil", perfil, gerente, {"Maria Souza", "1012345678", "ABCD"}},
        {"nenhum", nullptr, nullptr, {"", "", ""}},
    };
    for (const auto& c : casos) {
        // The cases share one data folder, so a file left by the previous case would change who
        // signs in the next.
        QFile::remove(arquivo("escritorio.json"));
        QFile::remove(arquivo("profissional.json"));
        if (c.escritorio)
            escreverBytes(arquivo("escritorio.json"), c.escritorio);
        if (c.profissional)
            escreverBytes(arquivo("profissional.json"), c.profissional);
        const Profissional p = responsavelTecnico();
        EXPECT_EQ((QStringList{p.nome, p.crea, p.credenciamento}), c.esperado) << c.caso;
    }
}

TEST_F(PerfilDoEscritorio, escritorioDanificadoDaOsPadroesSemConsultarOProfissional)
{
    escreverBytes(arquivo("profissional.json"), R"({"nome": "Eng. Carla Mendes"})");
    // Damaged is not the same as absent: only an absent escritorio.json falls back on the
    // professional, so Carla's name must not show up here.
    escreverBytes(arquivo("escritorio.json"), R"({"empresa": )");
    const Escritorio e = escritorio();
    EXPECT_TRUE(e.responsavel.isEmpty());
    EXPECT_EQ(e.paraJson(), Escritorio().paraJson());
}

TEST_F(PerfilDoEscritorio, gravarReescreveOProfissionalComAsSeisChaves)
{
    Escritorio e;
    e.empresa = "Mendes Agrimensura";
    e.telefone = "(11) 4000-0000";
    e.email = "carla@exemplo.com.br";
    e.crea = "SP-123456";
    e.credenciamento = "ABCD";
    e.site = "exemplo.com.br";
    QString erro = "x";
    ASSERT_TRUE(gravarEscritorio(e, &erro));
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(lerJson(arquivo("escritorio.json")), e.paraJson());
    // The whole object is compared, so an extra key fails too: site stays out, while "nome" is
    // written even though responsavel is empty.
    EXPECT_EQ(lerJson(arquivo("profissional.json")), (QJsonObject{{"nome", ""},
                                                                  {"crea", "SP-123456"},
                                                                  {"credenciamento", "ABCD"},
                                                                  {"telefone", "(11) 4000-0000"},
                                                                  {"email", "carla@exemplo.com.br"},
                                                                  {"empresa", "Mendes Agrimensura"}}));
    EXPECT_EQ(escritorio().paraJson(), e.paraJson());
}

TEST_F(PerfilDoEscritorio, profissionalToleraChavesAusentesOuDeOutroTipo)
{
    // A number or a list where text is expected reads as empty, without costing the valid e-mail
    // beside it. A root that is not an object, as below, gives the defaults.
    escreverBytes(arquivo("profissional.json"), R"({"nome": 3, "crea": ["SP"], "email": "a@b.c"})");
    const Profissional p = profissional();
    EXPECT_TRUE(p.nome.isEmpty() && p.crea.isEmpty() && p.credenciamento.isEmpty());
    EXPECT_EQ(p.email, "a@b.c");
    escreverBytes(arquivo("profissional.json"), "[]");
    EXPECT_EQ(profissional().paraJson(), Profissional().paraJson());
}

TEST_F(PerfilDoEscritorio, primeiroUsoAcabaComOsPerfisTambem)
{
    EXPECT_TRUE(primeiroUsoOrcamento());
    // An empty list is enough, since the save itself ends the first use; no office profile is
    // needed.
    ASSERT_TRUE(gravarPerfis({}));
    EXPECT_FALSE(primeiroUsoOrcamento());
}

// Source images are written under raiz/imagens and the listing is of pasta(), so the listing shows
// what copiarLogo left there.
class Logo : public DadosNovos
{
protected:
    QString imagem(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = raiz.filePath("imagens/" + nome);
        escreverBytes(caminho, bytes);
        return caminho;
    }
    // Hidden files are listed too, so that a leftover temporary file with a dotted name would be
    // noticed.
    QStringList arquivosDaPasta() const { return QDir(pasta()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(Logo, copiaComOSufixoEmMinusculasEGuardaAsDeOutroSufixo)
{
    QString erro = "x";
    EXPECT_EQ(copiarLogo(imagem("Marca.PNG", "png 1"), &erro), arquivo("logo.png"));
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(lerBytes(arquivo("logo.png")), "png 1");

    EXPECT_EQ(copiarLogo(imagem("marca.jpg", "jpg 1")), arquivo("logo.jpg"));
    EXPECT_EQ(lerBytes(arquivo("logo.jpg")), "jpg 1");
    EXPECT_EQ(lerBytes(arquivo("logo.png")), "png 1");

    // The same suffix replaces the earlier copy, while another suffix, as with the jpg above,
    // leaves it in place.
    EXPECT_EQ(copiarLogo(imagem("nova.png", "png 2")), arquivo("logo.png"));
    EXPECT_EQ(lerBytes(arquivo("logo.png")), "png 2");

    // A source without a suffix still gets the dot, which gives the name "logo.".
    EXPECT_EQ(copiarLogo(imagem("semponto", "x")), arquivo("logo."));
    EXPECT_EQ(arquivosDaPasta(), (QStringList{"logo.", "logo.jpg", "logo.png"}));
}

TEST_F(Logo, escolherAPropriaCopiaNaoCopiaNada)
{
    ASSERT_EQ(copiarLogo(imagem("marca.png", "png 1")), arquivo("logo.png"));
    const ino_t antes = inode(arquivo("logo.png"));
    ASSERT_NE(antes, 0u);
    // The second spelling names the same file through "/./", so comparing the paths as plain text
    // would miss it. The unchanged inode shows that the file was not replaced.
    for (const QString& escolha : {arquivo("logo.png"), pasta() + "/./logo.png"}) {
        EXPECT_EQ(copiarLogo(escolha), arquivo("logo.png")) << escolha.toStdString();
        EXPECT_EQ(inode(arquivo("logo.png")), antes);
    }
    EXPECT_EQ(lerBytes(arquivo("logo.png")), "png 1");
}

TEST_F(Logo, caminhoVazioOuInexistenteDaTextoVazio)
{
    QString erro = "x";
    // An empty path gives an empty result with no message, unlike a missing file, which must say
    // why.
    EXPECT_TRUE(copiarLogo("", &erro).isEmpty());
    EXPECT_EQ(erro, QString());
    EXPECT_TRUE(copiarLogo(raiz.filePath("imagens/nao-existe.png"), &erro).isEmpty());
    EXPECT_TRUE(erro.contains("não foi encontrada")) << erro.toStdString();
    // This path exists and has an image's suffix, but it is a folder, so existence alone is not
    // enough to accept a choice.
    QDir().mkpath(raiz.filePath("imagens/pasta.png"));
    EXPECT_TRUE(copiarLogo(raiz.filePath("imagens/pasta.png")).isEmpty());
    EXPECT_TRUE(arquivosDaPasta().isEmpty());
}

TEST_F(Logo, copiaQueFalhaDeixaOLogoAntigoIntacto)
{
    ASSERT_EQ(copiarLogo(imagem("antiga.png", "o logo de antes")), arquivo("logo.png"));
    const QString grande = imagem("grande.png", QByteArray(256 * 1024, 'x'));
    QString erro;
    QString copia = "x";
    {
        // The 256 KiB source is written before the limit starts, since it would not fit either.
        // The copy then passes 4096 bytes and fails, and the limit ends with the block, before the
        // checks.
        LimiteDeArquivo disco(4096);
        copia = copiarLogo(grande, &erro);
    }
    EXPECT_TRUE(copia.isEmpty());
    EXPECT_TRUE(erro.startsWith("Não foi possível copiar o logotipo")) << erro.toStdString();
    EXPECT_EQ(lerBytes(arquivo("logo.png")), "o logo de antes");
    // The old logo must be the only file, with no partial copy beside it.
    EXPECT_EQ(arquivosDaPasta(), QStringList{"logo.png"});
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
