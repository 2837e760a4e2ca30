/*
 * Checks how a card's owner is worked out, when a document reading is refused on that card and
 * what line sums a reading up. fazenda() supplies the cards; donoDaFicha turns one into the
 * person, spouse, deed and holders that recusaDaLeitura compares with a reading loaded by
 * lidaDaAmostra. The last test leaves the cards aside and gives linhaDaLeitura and
 * linhaDaLeituraPaga replies built in place.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "service/LeituraDaFicha.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The stand-in service's reading of a sample document.
LeituraDoDocumento lidaDaAmostra(const char* nome)
{
    // ZELVAR_RAIZ has to be a string literal, since it is joined to the path at compile time;
    // "rg-jose-antonio-ribeiro" opens ler.rg-jose-antonio-ribeiro.json.
    QFile arquivo(QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/ler.%1.json").arg(QLatin1String(nome)));
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value. A sample
    // that does not open fails here by name, and the caller still gets a reading made from an
    // empty object.
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
    return leituraDoDocumento(QJsonDocument::fromJson(arquivo.readAll()).object());
}

Ficha ficha(Papel papel, const QString& titulo, const QMap<QString, QString>& confirmados)
{
    Ficha f;
    f.papel = papel;
    f.titulo = titulo;
    f.confirmados = confirmados;
    return f;
}

// The sample farm's cards: the property on deed 23.456, José Antônio married
// to Maria Aparecida, Sebastião on his own deed 12.345 and a segment nobody
// was named for yet.
FichasDoDesenho fazenda()
{
    FichasDoDesenho f;
    // The only card holding 23.456, so an owner's deed can come from nowhere else.
    f.imovel = ficha(Papel::Imovel, "Imóvel", {{"matricula", "23.456"}});
    // Ana has a title but no confirmed name, so her place among the holders rests on the title
    // alone.
    f.proprietarios = {ficha(Papel::Detentor, "José Antônio Ribeiro",
                             {{"nome", "José Antônio Ribeiro"}, {"conjugeNome", "Maria Aparecida Ribeiro"}}),
                       ficha(Papel::Detentor, "Ana Beatriz Ribeiro Costa", {})};
    // A neighbour's deed is under "imovelNumero", not "matricula" as on the property.
    f.confrontantes = {ficha(Papel::Confrontante, "Sebastião Pereira de Almeida",
                             {{"nome", "Sebastião Pereira de Almeida"}, {"imovelNumero", "12.345"}}),
                       ficha(Papel::Confrontante, "Trecho 4 (V5 a V6)", {})};
    return f;
}

TEST(DonoDaFicha, pessoaMatriculaETitularesDeCadaFicha)
{
    const FichasDoDesenho f = fazenda();
    const DonoDaFicha imovel = donoDaFicha(f, f.imovel);
    EXPECT_EQ(imovel.pessoa, "");
    EXPECT_EQ(imovel.matricula, "23.456");
    // Holders follow the order of proprietarios.
    EXPECT_EQ(imovel.titulares, QStringList({"José Antônio Ribeiro", "Ana Beatriz Ribeiro Costa"}));
    const DonoDaFicha jose = donoDaFicha(f, f.proprietarios[0]);
    EXPECT_EQ(jose.pessoa, "José Antônio Ribeiro");
    EXPECT_EQ(jose.conjuge, "Maria Aparecida Ribeiro");
    EXPECT_EQ(jose.matricula, "23.456"); // an owner's deed is the property's
    const DonoDaFicha sebastiao = donoDaFicha(f, f.confrontantes[0]);
    EXPECT_EQ(sebastiao.matricula, "12.345");
    // A neighbour's holders are himself, not the owners of the property.
    EXPECT_EQ(sebastiao.titulares, QStringList{"Sebastião Pereira de Almeida"});
    const DonoDaFicha trecho = donoDaFicha(f, f.confrontantes[1]);
    EXPECT_EQ(trecho.pessoa, ""); // a segment's placeholder names nobody
    EXPECT_TRUE(trecho.titulares.isEmpty());
}

// A reading held against the kind chosen on a card, its person and its
// deed, as the wizard holds one against a box.
TEST(RecusaDaLeitura, soOTipoEscolhidoDaPessoaEDaMatriculaDaFicha)
{
    const FichasDoDesenho f = fazenda();
    const DonoDaFicha imovel = donoDaFicha(f, f.imovel);
    const DonoDaFicha jose = donoDaFicha(f, f.proprietarios[0]);
    const DonoDaFicha sebastiao = donoDaFicha(f, f.confrontantes[0]);
    const DonoDaFicha trecho = donoDaFicha(f, f.confrontantes[1]);
    // It carries José's name but no "tipo", so there is no kind to hold against the chosen one.
    const LeituraDoDocumento semTipo = leituraDoDocumento({{"campos", QJsonObject{{"nome", "José Antônio Ribeiro"}}}});
    // A refusal is for the kind, the person or the deed. One for the kind offers the kind that was
    // read, except on a card that does not take it: an RG on the property leaves only another
    // file. An RG with CPF is taken as a CPF but not as a CNH, and a card with no person yet takes
    // anybody's RG.
    const struct
    {
        const char* caso;
        // A reference, so the owners above must outlive the table; Ana's, made inside the braces,
        // has its life extended to that of casos.
        const DonoDaFicha& dono;
        TipoDoc tipo;
        // True holds the reading against the spouse: José's own RG is then refused because Maria
        // Aparecida was expected.
        bool conjuge;
        LeituraDoDocumento leitura;
        const char* recusa; // empty: taken
    } casos[] = {
        {"o trecho da matrícula do Sebastião como RG", sebastiao, TipoDoc::Rg, false,
         lidaDaAmostra("matricula-12_345-trecho-final"),
         "O serviço leu uma matrícula, não um RG: escolha Matrícula ou outro arquivo."},
        {"o RG do José como matrícula", jose, TipoDoc::Matricula, false, lidaDaAmostra("rg-jose-antonio-ribeiro"),
         "O serviço leu um RG, não uma matrícula: escolha RG ou outro arquivo."},
        {"um RG no imóvel, que não leva RG", imovel, TipoDoc::Matricula, false,
         lidaDaAmostra("rg-jose-antonio-ribeiro"), "O serviço leu um RG, não uma matrícula: escolha outro arquivo."},
        {"a CNH da Ana como RG", donoDaFicha(f, f.proprietarios[1]), TipoDoc::Rg, false,
         lidaDaAmostra("cnh-ana-beatriz-ribeiro-costa"),
         "O serviço leu uma CNH, não um RG: escolha CNH ou outro arquivo."},
        {"RG com CPF como CPF", jose, TipoDoc::Cpf, true, lidaDaAmostra("rg-cpf-maria-aparecida-ribeiro"), ""},
        {"RG com CPF como CNH", jose, TipoDoc::Cnh, true, lidaDaAmostra("rg-cpf-maria-aparecida-ribeiro"),
         "O serviço leu um RG com CPF, não uma CNH: escolha RG ou outro arquivo."},
        {"o RG do Sebastião na ficha dele", sebastiao, TipoDoc::Rg, false,
         lidaDaAmostra("rg-sebastiao-pereira-de-almeida"), ""},
        {"a matrícula do Sebastião na ficha dele", sebastiao, TipoDoc::Matricula, false,
         lidaDaAmostra("matricula-12_345-trecho-final"), ""},
        {"o RG de outra pessoa", sebastiao, TipoDoc::Rg, false, lidaDaAmostra("IMG_20240611_093512"),
         "O documento lido é de Antônio Carlos Mendes, não de Sebastião Pereira de Almeida: escolha outro arquivo."},
        {"a matrícula de outro imóvel", sebastiao, TipoDoc::Matricula, false,
         lidaDaAmostra("matricula-8_910-trecho-final"),
         "A matrícula lida é a 8.910, não a 12.345: escolha outro arquivo."},
        {"a matrícula de outro imóvel no imóvel", imovel, TipoDoc::Matricula, false,
         lidaDaAmostra("matricula-12_345-trecho-final"),
         "A matrícula lida é a 12.345, não a 23.456: escolha outro arquivo."},
        {"o RG do próprio José como o do cônjuge", jose, TipoDoc::Rg, true, lidaDaAmostra("rg-jose-antonio-ribeiro"),
         "O documento lido é de José Antônio Ribeiro, não de Maria Aparecida Ribeiro: escolha outro arquivo."},
        {"o RG de quem ainda não tem nome", trecho, TipoDoc::Rg, false, lidaDaAmostra("IMG_20240611_093512"), ""},
        {"uma leitura que não diz o tipo", jose, TipoDoc::Matricula, false, semTipo, ""},
        {"um tipo digitado não é lido", jose, TipoDoc::Comprovante, false, lidaDaAmostra("rg-jose-antonio-ribeiro"),
         ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(recusaDaLeitura(c.dono, c.tipo, c.conjuge, c.leitura), QString::fromUtf8(c.recusa)) << c.caso;
    }
}

TEST(LinhaDaLeitura, dadosAlertasGastoECreditos)
{
    // Three fields, hence the "3 dado(s)" in the lines below.
    Documento lido;
    lido.campos = {{"nome", "Ana"}, {"cpf", "1"}, {"rg", "2"}};
    Resposta r;
    r.ok = true;
    const struct
    {
        // Entries are trimmed, and blanks and non-strings dropped: the four in the 12500 case
        // leave two, joined by "; ". What remains is escaped for HTML.
        QJsonArray alertas;
        // -1 means no cost is known and leaves the sentence out, while 0 is still shown as spent.
        int gasto;
        const char* linha;
    } casos[] = {
        {{}, 7, "Lido: 3 dado(s). Gastou 7 QuarvelTokens. QuarvelTokens: —"},
        {{}, 0, "Lido: 3 dado(s). Gastou 0 QuarvelTokens. QuarvelTokens: —"},
        {{}, -1, "Lido: 3 dado(s). QuarvelTokens: —"},
        {{" RG antigo ", "", 3, "CPF <ilegível> & borrado"},
         12500,
         "Lido: 3 dado(s) — ⚠ RG antigo; CPF &lt;ilegível&gt; &amp; borrado. Gastou 12.500 QuarvelTokens. "
         "QuarvelTokens: —"},
        // An alert that closes its own sentence closes the line's.
        {{"Leitura simulada: não há amostra para \"identidade\"."},
         14,
         "Lido: 3 dado(s) — ⚠ Leitura simulada: não há amostra para &quot;identidade&quot;. Gastou 14 QuarvelTokens. "
         "QuarvelTokens: —"},
        {{"Confira a foto!"}, -1, "Lido: 3 dado(s) — ⚠ Confira a foto! QuarvelTokens: —"},
    };
    for (const auto& c : casos) {
        // One reply serves all the cases, so both values are set on each turn and nothing carries
        // over.
        r.resultado = QJsonObject{{"alertas", c.alertas}};
        r.gasto = c.gasto;
        EXPECT_EQ(linhaDaLeitura(lido, r, QStringLiteral("QuarvelTokens: —")), QString::fromUtf8(c.linha));
    }
    // Alerts that are not a list count as none.
    r.resultado = QJsonObject{{"alertas", "não é lista"}};
    r.gasto = -1;
    // The credits text goes in as it stands: a "%1" in it is not taken for a place to fill.
    EXPECT_EQ(linhaDaLeitura(Documento(), r, "%1"), "Lido: 0 dado(s). %1");
    // The count comes from lido, not from the reading, which has only an alert here.
    EXPECT_EQ(linhaDaLeituraPaga(lido, leituraDoDocumento({{"alertas", QJsonArray{"Foto <escura>"}}})),
              QStringLiteral("Lido: 3 dado(s) — ⚠ Foto &lt;escura&gt;. Já lido neste desenho: nada gasto."));
    // The alert's own full stop is not doubled.
    EXPECT_EQ(linhaDaLeituraPaga(lido, leituraDoDocumento({{"alertas", QJsonArray{"Foto escura."}}})),
              QStringLiteral("Lido: 3 dado(s) — ⚠ Foto escura. Já lido neste desenho: nada gasto."));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
