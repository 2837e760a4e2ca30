/*
 * Checks which data the cards of a drawing leave pending, which demands of registry notes are
 * still open, and the count that adds the two. The first tests build cards and notes in memory,
 * hand them over with a fixed day, and flatten each result into strings so that one comparison
 * covers both content and order. The fixture tests go through storage instead: cards are written
 * to the simulated host's drawing, notes and settings are saved, and only then is the count asked
 * for. Both halves lean on the same list of owner fields, so a changed rule for owners shows in
 * each.
 */
#include <QDate>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioArquivosTeste.h"
#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "service/Pendentes.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Passed as "today", so the age of a certificate does not depend on the day of the run: 60 days
// before it is 11/03/2024.
const QDate kHoje(2024, 5, 10);

// The pairs go in as confirmed values with no document behind them. Documents, accepted keys and
// foraDaTabela keep their defaults; a test that needs them sets them on the returned card.
Ficha ficha(Papel papel, const QString& titulo, std::initializer_list<std::pair<QString, QString>> confirmados = {})
{
    Ficha f;
    f.papel = papel;
    f.titulo = titulo;
    for (const auto& [chave, valor] : confirmados)
        f.confirmados.insert(chave, valor);
    return f;
}

// "onde|chave|cor" of every pending datum, in order.
QStringList leitura(const std::vector<DadoPendente>& lista)
{
    QStringList linhas;
    // The colour is written as its enum number, 1 for yellow and 2 for red in the lists below, so
    // reordering that enum breaks these expectations even when the rules still hold.
    for (const DadoPendente& p : lista)
        linhas << QString("%1|%2|%3").arg(p.onde, p.dado.chave).arg(int(p.dado.cor));
    return linhas;
}

// Builds expected lines in the format of leitura: the place "Imóvel" with "cpf|2" gives
// "Imóvel|cpf|2".
QStringList comOnde(const QString& onde, const QStringList& chavesECores)
{
    QStringList linhas;
    for (const QString& c : chavesECores)
        linhas << onde + "|" + c;
    return linhas;
}

// An owner known only by the name typed in the host's table: the name is
// yellow (typed, no document), every counted field without a value is red,
// the optional ones (nationality, condition) are green and stay out.
const QStringList kDonoSoComNome = {"nome|1",      "cpf|2",         "rg|2",       "nascimento|2", "filiacao|2",
                                    "profissao|2", "estadoCivil|2", "endereco|2", "percentual|2"};

// A property card with neither a document nor a confirmed value yields nothing. Either one is
// enough to bring in all eight counted fields, red where they have no value.
TEST(PendentesDasFichas, fichaDoImovelSoEntraComDocumentoOuValorConfirmado)
{
    struct Caso
    {
        const char* nome;
        Ficha imovel;
        QStringList esperado;
    };
    Ficha comDocumento = ficha(Papel::Imovel, "Imóvel");
    // Nothing is filled in on this document: its presence alone brings the card in, whatever it
    // says.
    comDocumento.documentos.push_back(Documento{});
    // "uf" is optional: confirmed without a document it is yellow but does
    // not count, so it is never pending.
    const QStringList vermelhosDoImovel = {"denominacao|2", "matricula|2",   "cns|2",  "municipio|2",
                                           "area|2",        "codigoIncra|2", "nirf|2", "car|2"};
    const Caso casos[] = {
        {"sem documento nem valor confirmado", ficha(Papel::Imovel, "Imóvel"), {}},
        {"um valor confirmado basta", ficha(Papel::Imovel, "Imóvel", {{"uf", "GO"}}),
         comOnde("Imóvel", vermelhosDoImovel)},
        {"um documento basta", comDocumento, comOnde("Imóvel", vermelhosDoImovel)},
    };
    for (const Caso& c : casos) {
        FichasDoDesenho fichas;
        // Owners and neighbours stay empty, so a line in the result can only come from the
        // property.
        fichas.imovel = c.imovel;
        EXPECT_EQ(leitura(pendentesDasFichas(fichas, Regras{}, kHoje)), c.esperado) << c.nome;
    }
}

// Owners come out in the order of the vector, Maria before João, not by name, and each line
// carries the role and the title of its card. The expected list has 8 + 9 + 9 + 8 = 34 lines.
TEST(PendentesDasFichas, imovelDonosEConfrontantesNessaOrdemComOLugarDeCada)
{
    FichasDoDesenho fichas;
    fichas.imovel = ficha(Papel::Imovel, "Imóvel", {{"denominacao", "Fazenda Boa Esperança"}});
    fichas.proprietarios = {ficha(Papel::Detentor, "Maria", {{"nome", "Maria"}}),
                            ficha(Papel::Detentor, "João", {{"nome", "João"}})};
    fichas.confrontantes = {ficha(Papel::Confrontante, "M-01–M-02")};

    const QStringList lista = leitura(pendentesDasFichas(fichas, Regras{}, kHoje));
    QStringList esperado = comOnde("Imóvel", {"denominacao|1", "matricula|2", "cns|2", "municipio|2", "area|2",
                                              "codigoIncra|2", "nirf|2", "car|2"});
    esperado << comOnde("Proprietário · Maria", kDonoSoComNome) << comOnde("Proprietário · João", kDonoSoComNome);
    // A neighbour card without any document is evaluated too; its
    // nationality and profession are optional.
    esperado << comOnde("Confrontante · M-01–M-02", {"nome|2", "cpf|2", "rg|2", "estadoCivil|2", "endereco|2",
                                                     "imovelNumero|2", "cns|2", "donoOuPosseiro|2"});
    // Compared as one text with a datum per line, so that gtest can show a failure as a line by
    // line difference instead of two long lists.
    EXPECT_EQ(lista.join('\n').toStdString(), esperado.join('\n').toStdString());
}

// A card whose person left the host's table is nobody of this property:
// nothing of it is pending, owner or neighbour.
TEST(PendentesDasFichas, fichaForaDaTabelaNaoTemPendencia)
{
    FichasDoDesenho fichas;
    Ficha saiu = ficha(Papel::Detentor, "Ana", {{"nome", "Ana"}});
    saiu.foraDaTabela = true;
    Ficha vizinhoQueSaiu = ficha(Papel::Confrontante, "Rui");
    vizinhoQueSaiu.foraDaTabela = true;
    // Ana comes before Maria, which shows that a card out of the table is passed over and the
    // cards after it are still evaluated.
    fichas.proprietarios = {saiu, ficha(Papel::Detentor, "Maria", {{"nome", "Maria"}})};
    fichas.confrontantes = {vizinhoQueSaiu};
    EXPECT_EQ(leitura(pendentesDasFichas(fichas, Regras{}, kHoje)), comOnde("Proprietário · Maria", kDonoSoComNome));
}

TEST(PendentesDasFichas, valorAceitoPeloEngenheiroNaoEstaPendente)
{
    FichasDoDesenho fichas;
    Ficha dona = ficha(Papel::Detentor, "Maria", {{"nome", "Maria"}});
    // Acceptance goes by field key. The name is still typed without a document, which would make
    // it yellow and pending, but its key in aceitos takes it off the list.
    dona.aceitos.insert("nome");
    fichas.proprietarios = {dona};
    const QStringList lista = leitura(pendentesDasFichas(fichas, Regras{}, kHoje));
    // Drops the first entry, "nome|1", and leaves the eight red fields. It relies on the name
    // staying first in kDonoSoComNome.
    EXPECT_EQ(lista, comOnde("Proprietário · Maria", kDonoSoComNome.mid(1)));
}

// A property card whose deed certificate, read 60 days ago, confirms the
// typed deed number.
Ficha imovelComCertidaoDe60Dias()
{
    Ficha imovel = ficha(Papel::Imovel, "Imóvel", {{"matricula", "1234"}});
    Documento certidao;
    // Three things make the deed number green: a document of this type, a date within the
    // validity, and a field equal to the typed "1234". The tests that use this card vary only the
    // age or the validity.
    certidao.tipo = TipoDoc::Matricula;
    certidao.data = kHoje.addDays(-60);
    certidao.campos.insert("matricula", "1234");
    imovel.documentos.push_back(certidao);
    return imovel;
}

// The motivo of the pending "matricula", or "verde" when it is not pending.
QString situacaoDaMatricula(const std::vector<DadoPendente>& lista)
{
    for (const DadoPendente& p : lista)
        if (p.dado.chave == "matricula")
            return p.dado.motivo;
    // Green fields never enter the list, so absence is read as green.
    return "verde";
}

// The same certificate, 60 days old, is judged under two validities: within 90 days the number is
// green, past 30 it is pending. The motivo then gives the certificate's date and its age,
// "certidão de 11/03/2024 vencida (60 dias)".
TEST(PendentesDasFichas, certidaoVencidaSegundoAValidadeDasRegras)
{
    FichasDoDesenho fichas;
    fichas.imovel = imovelComCertidaoDe60Dias();
    EXPECT_EQ(situacaoDaMatricula(pendentesDasFichas(fichas, Regras{90}, kHoje)), "verde");
    EXPECT_EQ(situacaoDaMatricula(pendentesDasFichas(fichas, Regras{30}, kHoje)),
              "certidão de " + kHoje.addDays(-60).toString("dd/MM/yyyy") + " vencida (60 dias)");
}

// The demand is built by classificar from its text, as a whole; only the resolved flag is set by
// hand.
Exigencia exigencia(const QString& texto, bool resolvida)
{
    Exigencia e = classificar(texto);
    e.resolvida = resolvida;
    return e;
}

NotaDevolutiva nota(const QString& prenotacao, const QString& cartorio, std::vector<Exigencia> exigencias)
{
    NotaDevolutiva n;
    n.prenotacao = prenotacao;
    n.cartorio = cartorio;
    n.exigencias = std::move(exigencias);
    return n;
}

// A note is named by its prenotação when it has one, even if the office is known too, and by the
// office when that number is empty. The notes with everything resolved or with no demands add no
// line, and the open demands keep their order within the note.
TEST(ExigenciasPendentes, soAsAbertasComANotaPelaPrenotacaoOuPeloCartorio)
{
    const std::vector<NotaDevolutiva> notas = {
        nota("12.345", "CRI de Silvânia",
             {exigencia("Apresentar a anuência do confrontante.", false),
              exigencia("Retificar a área do memorial.", true), exigencia("Juntar o CCIR quitado.", false)}),
        nota("", "Cartório de Registro de Imóveis de Luziânia", {exigencia("Apresentar a ART.", false)}),
        nota("777", "CRI de Goiás", {exigencia("Reconhecer firma.", true)}),
        nota("888", "CRI de Anápolis", {}),
    };
    QStringList lidas;
    for (const ExigenciaPendente& p : exigenciasPendentes(notas))
        lidas << p.onde + " | " + p.exigencia.texto;
    EXPECT_EQ(lidas, (QStringList{
                         "Nota devolutiva · prenotação 12.345 | Apresentar a anuência do confrontante.",
                         "Nota devolutiva · prenotação 12.345 | Juntar o CCIR quitado.",
                         "Nota devolutiva · Cartório de Registro de Imóveis de Luziânia | Apresentar a ART.",
                     }));
}

// --- The count, through the stand-in host ------------------------------------

class ContarPendentes : public DadosNovos
{
protected:
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // its count then fails as well.
    void guardarNota(NotaDevolutiva n) { ASSERT_TRUE(gravarNota(n)); }

    // The drawing has to be in the host first, because the cards are written into the one that
    // host.desenho() returns. The host takes ownership of it.
    void abrirDesenho(const FichasDoDesenho& fichas)
    {
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        gravarFichas(host.desenho(), fichas);
    }

    HostSimulado host;
};

TEST_F(ContarPendentes, semDesenhoESemNotasEZero)
{
    EXPECT_EQ(contarPendentes(&host), 0);
    EXPECT_TRUE(pendentesDoDesenho(&host).empty());
    // A null host is accepted and counts as nothing pending.
    EXPECT_EQ(contarPendentes(nullptr), 0);
}

// Open demands do not need a drawing: 1 from the first note, 2 from the second and none from the
// resolved one make 3.
TEST_F(ContarPendentes, semDesenhoContaSoAsExigenciasAbertas)
{
    guardarNota(nota("1", "CRI", {exigencia("Apresentar a ART.", false), exigencia("Juntar o CCIR.", true)}));
    guardarNota(nota("", "CRI de Goiás", {exigencia("Reconhecer firma.", false), exigencia("Juntar o ITR.", false)}));
    guardarNota(nota("2", "CRI", {exigencia("Reconhecer firma.", true)}));
    EXPECT_EQ(contarPendentes(&host), 3);
}

TEST_F(ContarPendentes, dadosDoDesenhoMaisExigenciasAbertasSempreDeNovo)
{
    FichasDoDesenho fichas;
    fichas.proprietarios = {ficha(Papel::Detentor, "Maria", {{"nome", "Maria"}})};
    abrirDesenho(fichas);
    guardarNota(nota("1", "CRI", {exigencia("Apresentar a ART.", false)}));

    // Nine fields for an owner known only by name; the one open demand brings the total to 10.
    const int doDesenho = int(kDonoSoComNome.size());
    EXPECT_EQ(int(pendentesDoDesenho(&host).size()), doDesenho);
    EXPECT_EQ(contarPendentes(&host), doDesenho + 1);

    // Nothing is kept between calls: a new note and an accepted name show at once.
    guardarNota(nota("2", "CRI", {exigencia("Juntar o CCIR.", false)}));
    fichas.proprietarios[0].aceitos.insert("nome");
    // The acceptance above changed only the local copy, so the cards must be written to the
    // drawing again before the count can see it.
    gravarFichas(host.desenho(), fichas);
    EXPECT_EQ(contarPendentes(&host), doDesenho - 1 + 2);

    // With the drawing gone its data leave the count, and the two open demands remain.
    host.definirDesenho(nullptr);
    EXPECT_EQ(contarPendentes(&host), 2);
}

// The count judges the cards by the validity stored in the settings at the
// moment it runs.
TEST_F(ContarPendentes, validadeDasConfiguracoesNaHoraDaContagem)
{
    FichasDoDesenho fichas;
    fichas.imovel = imovelComCertidaoDe60Dias();
    // The count takes no date from the caller, so the certificate is dated back from the real
    // current day instead of kHoje. This must come before abrirDesenho, which writes the cards.
    fichas.imovel.documentos[0].data = QDate::currentDate().addDays(-60);
    abrirDesenho(fichas);

    ConfigZelvar cfg = config();
    cfg.validadeMatriculaDias = 90;
    ASSERT_TRUE(gravarConfig(cfg));
    // Kept as the baseline because the card's other empty fields are pending under both
    // validities. Only the deed number changes between the two counts, hence the difference of
    // one.
    const int comNoventa = contarPendentes(&host);
    EXPECT_EQ(situacaoDaMatricula(pendentesDoDesenho(&host)), "verde");
    cfg.validadeMatriculaDias = 30;
    ASSERT_TRUE(gravarConfig(cfg));
    EXPECT_EQ(contarPendentes(&host), comNoventa + 1);
    // Only the word is checked, as the date in the message changes with the day of the run.
    EXPECT_TRUE(situacaoDaMatricula(pendentesDoDesenho(&host)).contains("vencida"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
