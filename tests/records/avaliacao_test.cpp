/*
 * Pins what avaliar concludes about a card: the colour, reason and value of each datum, then the
 * colour of the whole card, its totals and the documents still to be asked for. Cards are built in
 * memory from a role, the values typed in Quarvel, documents and the keys the engineer accepted,
 * and are evaluated against a fixed day. Tables of Caso go through conferirCaso, while other tests
 * compare rows, labels and lists for each kind of holder. The last tests use the ComValidade
 * fixture, the stored settings and the real date to check that verdes sends what the evaluation
 * shows as green.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "ApoioDocumentos.h"
#include "records/DocumentosInterno.h"
#include "records/RegrasDasFichas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A fixed day keeps the expected texts stable: a deed 30 days old is dated 31/05/2024 and one of
// 31 days 30/05/2024, the date that appears in the expired reason.
const QDate kHoje(2024, 6, 30);

// confirmados holds the values typed in Quarvel and aceitos the keys the engineer accepted; in the
// rows below an accepted key has its value in confirmados too. The containers are taken by value
// and moved in, which lets a table row build them in place.
Ficha ficha(Papel papel, QMap<QString, QString> confirmados, std::vector<Documento> docs, QSet<QString> aceitos = {})
{
    Ficha f;
    f.papel = papel;
    f.confirmados = std::move(confirmados);
    f.documentos = std::move(docs);
    f.aceitos = std::move(aceitos);
    return f;
}

// The card as juntar leaves it when the host changed a value the engineer
// had accepted: the host's value, and the engineer's kept.
Ficha alteradaNoQuarvel(Ficha f, const QString& chave, const QString& aceitoAntes)
{
    // Only the value accepted earlier is recorded. The current one stays in confirmados, and when
    // the key is absent there the card reads as a value erased in Quarvel, which is why some rows
    // pass an empty map.
    f.alteradosNoQuarvel.insert(chave, aceitoAntes);
    return f;
}

// diasAtras counts back from kHoje, so 30 and 31 fall on either side of the usual limit. The card
// has to be evaluated with kHoje too, or its age is no longer the number given here.
Documento matriculaDe(int diasAtras, std::initializer_list<std::pair<QString, QString>> campos)
{
    Documento d = doc(TipoDoc::Matricula, campos);
    d.data = kHoje.addDays(-diasAtras);
    return d;
}

// The pointer leads into a.dados, so the Avaliacao must outlive its use. Null means the card has
// no such row, as for a spouse's field on a single person's card.
const AvaliacaoDado* dado(const Avaliacao& a, const QString& chave)
{
    for (const AvaliacaoDado& d : a.dados) {
        if (d.chave == chave)
            return &d;
    }
    return nullptr;
}

// Keeps the order of the rows, so comparing the result with a list checks both which rows a card
// has and the sequence they come in.
QStringList chaves(const Avaliacao& a)
{
    QStringList l;
    for (const AvaliacaoDado& d : a.dados)
        l << d.chave;
    return l;
}

// One row of a table: a card, the datum to look at and what must be said of it. The rows are
// aggregates filled by position, so a new field goes at the end with a default, or the rows below
// would no longer mean the same.
struct Caso
{
    // Says what the row protects; conferirCaso puts it in the trace of a failure.
    const char* protege;
    Ficha ficha;
    const char* chave;
    Cor cor;
    const char* motivo;
    const char* valor = nullptr; // not checked when null
    // Days a dated deed stays valid, handed to Regras. One row sets 60 to show that the limit is
    // not fixed in the evaluation.
    int validade = 30;
};

// The case's card evaluated: its datum's colour, reason and, when given,
// value; then what tambem checks of that datum.
void conferirCaso(const Caso& c, const std::function<void(const AvaliacaoDado&)>& tambem = {})
{
    SCOPED_TRACE(c.protege);
    // The whole card is evaluated though one datum is checked, since a datum can depend on others:
    // the spouse's name needs a marital status, and a proof of address is compared with the
    // person's name.
    const Avaliacao a = avaliar(c.ficha, Regras{c.validade}, kHoje);
    const AvaliacaoDado* d = dado(a, c.chave);
    // The fatal check ends only this helper when the datum is missing; the caller's loop goes on
    // with the next row, and the dereferences below stay valid.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cor, c.cor);
    EXPECT_EQ(d->motivo, QString::fromUtf8(c.motivo));
    // An empty string is a real expectation, that the datum has no value; only a null pointer
    // skips the check.
    if (c.valor) {
        EXPECT_EQ(d->valor, QString::fromUtf8(c.valor));
    }
    if (tambem)
        tambem(*d);
}

// The role decides the rows and what they demand: an empty neighbour card has donoOuPosseiro and
// no percentual, and profissao is required on a D card but does not count on a C card.
const Papel D = Papel::Detentor;
const Papel C = Papel::Confrontante;

// Every reason the engineer can see, with the case that must produce it.
TEST(Avaliacao, cadaMotivoComSuaCor)
{
    // The rows together fix which rule wins. Failing check digits are red even for an accepted
    // value. Acceptance comes next and is green even against a document. A value changed in
    // Quarvel after it was accepted cannot be green until it is accepted again, and the earlier
    // value is put before the usual reason, joined by "; ". An erased value stays empty and is not
    // filled from a document. Otherwise a disagreement is yellow and a required datum without a
    // value is red.
    const Caso casos[] = {
        {"o valor aceito pelo engenheiro fica verde mesmo contra um documento",
         ficha(D, {{"nome", "Ana Souza"}}, {doc(TipoDoc::Rg, {{"nome", "Outra Pessoa"}})}, {"nome"}), "nome",
         Cor::Verde, "conferido pelo engenheiro; o documento diz Outra Pessoa (RG)", "Ana Souza"},
        {"documentos que concordam deixam verde, cada fonte uma vez",
         ficha(D, {},
               {doc(TipoDoc::Rg, {{"nome", "Ana Souza"}}), doc(TipoDoc::Cpf, {{"nome", "ANA  SOUZA"}}),
                doc(TipoDoc::Rg, {{"nome", "Ana Souza"}})}),
         "nome", Cor::Verde, "confere: RG, CPF", "Ana Souza"},
        {"campo opcional sem valor é verde opcional", ficha(D, {}, {}), "nacionalidade", Cor::Verde, "opcional", ""},
        {"confrontante citado na matrícula é dono registral",
         ficha(C, {{"nome", "João Lima"}}, {doc(TipoDoc::Matricula, {{"proprietarios", "Maria e JOÃO LIMA"}})}),
         "donoOuPosseiro", Cor::Verde, "o nome consta da matrícula", "Dono registral"},
        {"valor do Quarvel sem documento fica amarelo e diz qual documento o traria",
         ficha(D, {{"cpf", "529.982.247-25"}}, {}), "cpf", Cor::Amarelo, "digitado, sem documento → CPF, CNH ou RG",
         "529.982.247-25"},
        {"cada divergência entra na lista, separadas por ×",
         ficha(D, {{"nome", "Ana Souza"}},
               {doc(TipoDoc::Rg, {{"nome", "Ana Sousa"}}), doc(TipoDoc::Cnh, {{"nome", "Ana Souza"}}),
                doc(TipoDoc::Cpf, {{"nome", "Ana S."}})}),
         "nome", Cor::Amarelo,
         "diverge: Ana Souza (Quarvel) × Ana Sousa (RG) × Ana S. (CPF) → digite o certo no Quarvel"},
        {"documento que contradiz o valor do Quarvel",
         ficha(D, {{"cpf", "529.982.247-25"}}, {doc(TipoDoc::Cpf, {{"cpf", "111.444.777-35"}})}), "cpf", Cor::Amarelo,
         "diverge: 529.982.247-25 (Quarvel) × 111.444.777-35 (CPF) → corrija o Quarvel"},
        {"viúvo contra a matrícula: a certidão de óbito do cônjuge resolve",
         ficha(C, {{"estadoCivil", "viúvo"}}, {doc(TipoDoc::Matricula, {{"estadoCivil", "casado"}})}), "estadoCivil",
         Cor::Amarelo, "diverge: viúvo (Quarvel) × casado (Matrícula) → certidão de óbito do cônjuge"},
        {"a viuvez lida na matrícula pede o mesmo documento",
         ficha(D, {{"estadoCivil", "casada"}}, {doc(TipoDoc::Matricula, {{"estadoCivil", "Viúva"}})}), "estadoCivil",
         Cor::Amarelo, "diverge: casada (Quarvel) × Viúva (Matrícula) → certidão de óbito do cônjuge"},
        {"outro estado civil divergente: a certidão de casamento atualizada",
         ficha(D, {{"estadoCivil", "divorciada"}}, {doc(TipoDoc::Casamento, {{"estadoCivil", "casada"}})}),
         "estadoCivil", Cor::Amarelo,
         "diverge: divorciada (Quarvel) × casada (Certidão de casamento) → certidão de casamento atualizada"},
        {"sem valor confirmado vale o documento principal, mesmo listado depois",
         ficha(D, {},
               {doc(TipoDoc::Matricula, {{"nome", "Ana Souza Lima"}}), doc(TipoDoc::Rg, {{"nome", "Ana Souza"}})}),
         "nome", Cor::Amarelo, "diverge: Ana Souza (RG) × Ana Souza Lima (Matrícula) → vale o RG", "Ana Souza"},
        {"valor do Quarvel que só a matrícula contradiz pede o documento principal",
         ficha(D, {{"nome", "Ana Souza"}}, {doc(TipoDoc::Matricula, {{"nome", "Ana Souza Lima"}})}), "nome",
         Cor::Amarelo, "diverge: Ana Souza (Quarvel) × Ana Souza Lima (Matrícula) → peça RG, CNH ou CPF"},
        {"sem fonte principal, a pessoa resolve",
         ficha(D, {{"profissao", "pecuarista"}}, {doc(TipoDoc::Matricula, {{"profissao", "agricultor"}})}), "profissao",
         Cor::Amarelo, "diverge: pecuarista (Quarvel) × agricultor (Matrícula) → confirme com a pessoa"},
        {"leitura marcada como duvidosa", ficha(D, {}, {[] {
                                                    // A doubtful reading is yellow by itself: this RG is
                                                    // the only document and nothing disagrees with it,
                                                    // yet the flagged field does not confirm the value.
                                                    Documento d = doc(TipoDoc::Rg, {{"rg", "12.345.678-9"}});
                                                    d.duvidosos = {"rg"};
                                                    return d;
                                                }()}),
         "rg", Cor::Amarelo, "leitura duvidosa (RG)"},
        {"a dúvida do RG do cônjuge vale para o nome do cônjuge",
         ficha(D, {{"estadoCivil", "casado"}}, {[] {
                   // The third argument marks the RG as the spouse's, so its "nome" feeds
                   // conjugeNome and the doubt goes with it. estadoCivil is set because without a
                   // marriage the card has no conjugeNome row to look up.
                   Documento d = doc(TipoDoc::Rg, {{"nome", "Rita Lima"}}, true);
                   d.duvidosos = {"nome"};
                   return d;
               }()}),
         "conjugeNome", Cor::Amarelo, "leitura duvidosa (RG do cônjuge)"},
        {"nome só na matrícula pode estar desatualizado",
         ficha(D, {}, {doc(TipoDoc::Matricula, {{"nome", "Ana Souza"}})}), "nome", Cor::Amarelo,
         "da Matrícula (pode estar desatualizado) → RG, CNH ou CPF", "Ana Souza"},
        {"campo sem fonte principal não aponta outra",
         ficha(D, {}, {doc(TipoDoc::Matricula, {{"profissao", "agricultora"}})}), "profissao", Cor::Amarelo,
         "da Matrícula (pode estar desatualizado)"},
        {"certidão com exatamente a validade ainda vale",
         ficha(D, {}, {doc(TipoDoc::Rg, {{"nome", "Ana Souza"}}), matriculaDe(30, {{"nome", "Ana Souza"}})}), "nome",
         Cor::Verde, "confere: RG, Matrícula"},
        {"certidão um dia além da validade fica amarela mesmo com outro documento",
         ficha(D, {}, {doc(TipoDoc::Rg, {{"nome", "Ana Souza"}}), matriculaDe(31, {{"nome", "Ana Souza"}})}), "nome",
         Cor::Amarelo, "certidão de 30/05/2024 vencida (31 dias)"},
        {"a validade vem das regras", ficha(D, {}, {matriculaDe(31, {{"percentual", "50"}})}), "percentual", Cor::Verde,
         "confere: Matrícula", "50", 60},
        {"certidão sem data nunca vence", ficha(D, {}, {doc(TipoDoc::Matricula, {{"percentual", "50"}})}), "percentual",
         Cor::Verde, "confere: Matrícula"},
        {"comprovante em nome de outra pessoa",
         ficha(D, {{"nome", "Ana Souza"}},
               {doc(TipoDoc::Comprovante, {{"nome", "Carlos Dias"}, {"endereco", "Rua A, 1"}})}),
         "endereco", Cor::Amarelo, "comprovante em nome de Carlos Dias", "Rua A, 1"},
        {"o último comprovante em outro nome dá o motivo, o do cônjuge também",
         ficha(D, {{"nome", "Ana Souza"}},
               {doc(TipoDoc::Comprovante, {{"nome", "Carlos Dias"}, {"endereco", "Rua A, 1"}}),
                doc(TipoDoc::Comprovante, {{"nome", "Ana Souza"}, {"endereco", "Rua A, 1"}}),
                doc(TipoDoc::Comprovante, {{"nome", " Rita Lima "}}, true)}),
         "endereco", Cor::Amarelo, "comprovante em nome de Rita Lima"},
        {"comprovante em nome da própria pessoa, achada no RG",
         ficha(D, {},
               {doc(TipoDoc::Rg, {{"nome", "Ana Souza"}}),
                doc(TipoDoc::Comprovante, {{"nome", "ANA SOUZA"}, {"endereco", "Rua A, 1"}})}),
         "endereco", Cor::Verde, "confere: Comprovante de endereço"},
        {"confrontante fora da matrícula pode ser posseiro",
         ficha(C, {{"nome", "João Lima"}}, {doc(TipoDoc::Matricula, {{"proprietarios", "Pedro Alves"}})}),
         "donoOuPosseiro", Cor::Amarelo, "o nome não consta da matrícula — conferir quem assina a anuência",
         "Posseiro?"},
        {"o engenheiro decide dono ou posseiro sem a regra", ficha(C, {{"donoOuPosseiro", "Dono registral"}}, {}),
         "donoOuPosseiro", Cor::Amarelo, "digitado, sem documento → Matrícula", "Dono registral"},
        {"campo obrigatório sem valor pede seus documentos", ficha(D, {}, {}), "nome", Cor::Vermelho,
         "falta → RG, CNH ou CPF", ""},
        {"campo só de fontes secundárias pede essas", ficha(D, {}, {}), "profissao", Cor::Vermelho,
         "falta → Matrícula ou Certidão de casamento"},
        {"dono ou posseiro sem matrícula", ficha(C, {{"nome", "João Lima"}}, {}), "donoOuPosseiro", Cor::Vermelho,
         "falta → Matrícula"},
        {"CPF com dígito errado", ficha(D, {{"cpf", "529.982.247-24"}}, {}), "cpf", Cor::Vermelho,
         "CPF inválido (dígito verificador)", "529.982.247-24"},
        {"CPF aceito pelo engenheiro com dígito errado continua vermelho",
         ficha(D, {{"cpf", "529.982.247-24"}}, {}, {"cpf"}), "cpf", Cor::Vermelho, "CPF inválido (dígito verificador)"},
        {"CPF lido de documento com dígito errado", ficha(D, {}, {doc(TipoDoc::Cpf, {{"cpf", "123.456.789-00"}})}),
         "cpf", Cor::Vermelho, "CPF inválido (dígito verificador)"},
        {"14 dígitos são conferidos como CNPJ", ficha(D, {{"cpf", "11.222.333/0001-82"}}, {}), "cpf", Cor::Vermelho,
         "CNPJ inválido (dígito verificador)"},
        {"CNPJ certo não é vermelho, e empresa não tem RG nem CNH", ficha(D, {{"cpf", "11.222.333/0001-81"}}, {}),
         "cpf", Cor::Amarelo, "digitado, sem documento → CPF"},
        {"trecho com dois detentores de CPF válido não é vermelho",
         ficha(C, {{"cpf", "529.982.247-25; 111.444.777-35"}}, {}), "cpf", Cor::Amarelo,
         "digitado, sem documento → CPF, CNH ou RG"},
        {"trecho com CPF e CNPJ válidos não é vermelho", ficha(C, {{"cpf", "529.982.247-25; 11.222.333/0001-81"}}, {}),
         "cpf", Cor::Amarelo, "digitado, sem documento → CPF, CNH ou RG"},
        {"lista de detentores sem nenhum CPF é vermelha", ficha(C, {{"cpf", "; "}}, {}), "cpf", Cor::Vermelho,
         "CPF inválido (dígito verificador)"},
        {"trecho com um dos CPFs errado é vermelho", ficha(C, {{"cpf", "529.982.247-25; 111.444.777-36"}}, {}), "cpf",
         Cor::Vermelho, "CPF inválido (dígito verificador)"},
        {"trecho com um dos CNPJs errado é vermelho", ficha(C, {{"cpf", "529.982.247-25;11.222.333/0001-82"}}, {}),
         "cpf", Cor::Vermelho, "CNPJ inválido (dígito verificador)"},
        {"CPF do cônjuge com dígito errado",
         ficha(D, {{"estadoCivil", "casada"}, {"conjugeCpf", "111.444.777-34"}}, {}), "conjugeCpf", Cor::Vermelho,
         "CPF inválido (dígito verificador)"},
        {"RG do cônjuge alimenta o nome do cônjuge",
         ficha(D, {{"estadoCivil", "Casado"}}, {doc(TipoDoc::Rg, {{"nome", "Rita Lima"}}, true)}), "conjugeNome",
         Cor::Verde, "confere: RG do cônjuge", "Rita Lima"},
        {"valor mudado no Quarvel depois do aceite fica amarelo e diz o que foi conferido",
         alteradaNoQuarvel(ficha(D, {{"percentual", "40,00"}}, {}), "percentual", "33,333"), "percentual", Cor::Amarelo,
         "alterado no Quarvel (conferido antes: 33,333); digitado, sem documento → Matrícula", "40,00"},
        {"valor mudado no Quarvel não fica verde nem com o documento que concorda",
         alteradaNoQuarvel(ficha(D, {{"percentual", "40,00"}}, {doc(TipoDoc::Matricula, {{"percentual", "40"}})}),
                           "percentual", "33,333"),
         "percentual", Cor::Amarelo, "alterado no Quarvel (conferido antes: 33,333); confere: Matrícula", "40,00"},
        {"valor mudado no Quarvel e conferido de novo fica verde",
         alteradaNoQuarvel(ficha(D, {{"percentual", "40,00"}}, {}, {"percentual"}), "percentual", "33,333"),
         "percentual", Cor::Verde, "conferido pelo engenheiro", "40,00"},
        {"CPF mudado no Quarvel com dígito errado continua vermelho",
         alteradaNoQuarvel(ficha(D, {{"cpf", "529.982.247-24"}}, {}), "cpf", "529.982.247-25"), "cpf", Cor::Vermelho,
         "alterado no Quarvel (conferido antes: 529.982.247-25); CPF inválido (dígito verificador)"},
        {"valor apagado no Quarvel fica vazio, não o do documento, e não verde",
         alteradaNoQuarvel(ficha(D, {}, {doc(TipoDoc::Cnh, {{"profissao", "agricultora"}})}), "profissao",
                           "agricultora"),
         "profissao", Cor::Vermelho,
         "apagado no Quarvel (conferido antes: agricultora); falta → Matrícula ou Certidão de casamento", ""},
        {"endereço aceito e apagado no Quarvel não vem do comprovante",
         alteradaNoQuarvel(ficha(D, {}, {doc(TipoDoc::Comprovante, {{"endereco", "Rua A, 1"}})}), "endereco",
                           "Rua A, 1"),
         "endereco", Cor::Vermelho, "apagado no Quarvel (conferido antes: Rua A, 1); falta → Comprovante de endereço",
         ""},
        {"valor apagado no Quarvel e digitado de novo segue o engenheiro",
         alteradaNoQuarvel(ficha(D, {{"profissao", "pedreira"}}, {}, {"profissao"}), "profissao", "agricultora"),
         "profissao", Cor::Verde, "conferido pelo engenheiro", "pedreira"},
        {"RG do cônjuge não dá o nome da pessoa",
         ficha(D, {{"estadoCivil", "Casado"}}, {doc(TipoDoc::Rg, {{"nome", "Rita Lima"}}, true)}), "nome",
         Cor::Vermelho, "falta → RG, CNH ou CPF", ""},
    };
    // Two limits in these rows are easy to break. Validity is inclusive: with 30 days allowed, a
    // deed of 30 days confirms and one of 31 is yellow, while a limit of 60 makes the same 31 days
    // green. And a cpf value may hold several numbers split by ";": one wrong number makes the
    // datum red although the other is valid, and a list with no number in it is red too.
    for (const Caso& c : casos) {
        conferirCaso(c, [&c](const AvaliacaoDado& d) {
            // A company's number is labelled as what it is.
            const bool cnpj = c.chave == QLatin1String("cpf") && soDigitos(d.valor.section(';', 0, 0)).size() == 14;
            // The first entry decides the label: a value that starts with an 11-digit number keeps
            // the usual name even when a CNPJ follows it, and one that starts with 14 digits is
            // called CNPJ whether or not it passes its check.
            EXPECT_EQ(d.rotulo, cnpj ? QStringLiteral("CNPJ") : nomeDado(c.chave));
        });
    }
}

// A read CPF or CNPJ that fails its check digits is named as such and never
// sent for: the value that passes them holds, whether typed or read from
// another document; a read one that passes still asks for the correction.
TEST(Avaliacao, divergenciaNuncaMandaParaUmNumeroQueFalhaNoVerificador)
{
    // The pair of numbers that recurs here differs in the ninth digit, 5 in one and 8 in the
    // other. The CPF rule weighs the first nine digits by 10 down to 2: with 5 the sum is 238, 238
    // mod 11 is 7, and 11 - 7 gives the check digit 4 that the number carries. With 8 the sum is
    // 244, the remainder 2, and the digit would have to be 9. So only the number with 5 passes,
    // and the advice has to favour it, be it typed or read.
    const Caso casos[] = {
        {"a CNH lida com dígito errado: vale o digitado",
         ficha(D, {{"cpf", "639.402.715-43"}}, {doc(TipoDoc::Cnh, {{"cpf", "639.402.718-43"}})}), "cpf", Cor::Amarelo,
         "diverge: 639.402.715-43 (Quarvel) × 639.402.718-43 (CNH, dígito verificador inválido) → vale o Quarvel",
         "639.402.715-43"},
        {"um documento confere e outro tem dígito errado: vale o digitado",
         ficha(D, {{"cpf", "639.402.715-43"}},
               {doc(TipoDoc::Rg, {{"cpf", "639.402.715-43"}}), doc(TipoDoc::Cnh, {{"cpf", "639.402.718-43"}})}),
         "cpf", Cor::Amarelo,
         "diverge: 639.402.715-43 (Quarvel) × 639.402.718-43 (CNH, dígito verificador inválido) → vale o Quarvel"},
        {"sem digitado, o número certo de um documento vale contra o errado de outro",
         ficha(D, {}, {doc(TipoDoc::Rg, {{"cpf", "639.402.715-43"}}), doc(TipoDoc::Cnh, {{"cpf", "639.402.718-43"}})}),
         "cpf", Cor::Amarelo,
         "diverge: 639.402.715-43 (RG) × 639.402.718-43 (CNH, dígito verificador inválido) → vale o RG",
         "639.402.715-43"},
        {"um lido com dígito errado, outro válido que diverge: corrija pelo válido",
         ficha(D, {{"cpf", "529.982.247-25"}},
               {doc(TipoDoc::Cnh, {{"cpf", "529.982.247-26"}}), doc(TipoDoc::Cpf, {{"cpf", "111.444.777-35"}})}),
         "cpf", Cor::Amarelo,
         "diverge: 529.982.247-25 (Quarvel) × 529.982.247-26 (CNH, dígito verificador inválido) × 111.444.777-35 "
         "(CPF) → corrija o Quarvel"},
        {"CNPJ lido com dígito errado contra o digitado que passa",
         ficha(D, {{"cpf", "11.222.333/0001-81"}}, {doc(TipoDoc::Cpf, {{"cpf", "11.222.333/0001-82"}})}), "cpf",
         Cor::Amarelo,
         "diverge: 11.222.333/0001-81 (Quarvel) × 11.222.333/0001-82 (CPF, dígito verificador inválido) → vale o "
         "Quarvel"},
        {"CPF do cônjuge lido com dígito errado",
         ficha(D, {{"estadoCivil", "casada"}, {"conjugeCpf", "639.402.715-43"}},
               {doc(TipoDoc::Cpf, {{"cpf", "639.402.718-43"}}, true)}),
         "conjugeCpf", Cor::Amarelo,
         "diverge: 639.402.715-43 (Quarvel) × 639.402.718-43 (CPF do cônjuge, dígito verificador inválido) → vale "
         "o Quarvel"},
        {"o digitado com dígito errado contra o lido certo é vermelho",
         ficha(D, {{"cpf", "639.402.718-43"}}, {doc(TipoDoc::Cnh, {{"cpf", "639.402.715-43"}})}), "cpf", Cor::Vermelho,
         "CPF inválido (dígito verificador)"},
        {"os dois com dígito errado: vermelho",
         ficha(D, {{"cpf", "529.982.247-26"}}, {doc(TipoDoc::Cnh, {{"cpf", "639.402.718-43"}})}), "cpf", Cor::Vermelho,
         "CPF inválido (dígito verificador)"},
    };
    // The last two rows end in red without a "diverge" text: a typed value that fails its own
    // digits is judged before it is compared, so the documents are not listed, even when one holds
    // a valid number.
    for (const Caso& c : casos)
        conferirCaso(c);
}

// A bank entry brought to a card without a file was typed: it shows its
// value and disagrees where it differs, but never makes a value green as a
// document on paper does. Nor does the engineer's word hide what the
// documents said.
TEST(Avaliacao, entradaDigitadaNoBancoNaoConfirmaEODigitadoGuardaODocumento)
{
    // Builds a deed entry as brought from the bank. Without arquivo it counts as typed; with a
    // path, as in the second row, it confirms as a certificate on paper does.
    const auto doBanco = [](std::initializer_list<std::pair<QString, QString>> campos, const char* arquivo = "") {
        Documento d = doc(TipoDoc::Matricula, campos);
        d.origem = QStringLiteral("banco");
        d.arquivo = QString::fromUtf8(arquivo);
        // Dated on the day of the evaluation, so expiry does not enter and what changes the colour
        // is whether there is a file.
        d.data = kHoje;
        return d;
    };
    // Shared by several rows and by the check after the loop, which looks at the whole card
    // instead of one datum.
    const Documento digitada = doBanco({{"imovelNumero", "12.345"}});
    // In two of the three acceptance rows the typed date differs from this one: the value stays
    // the engineer's and the document's date is kept in the reason. In the third they match, and
    // the reason adds nothing.
    const Documento cnh = doc(TipoDoc::Cnh, {{"nascimento", "03/02/1990"}});
    // imovelNumero is compared without its dots, so "12.345" and "12345" agree. Being listed first
    // does not make a typed entry win: with 12.345 from the bank ahead of 23.456 from a
    // certificate, the value is 23.456 and the other shows in the divergence as the bank's. For
    // donoOuPosseiro, too, a certificate that names the owners wins over the entry.
    const Caso casos[] = {
        {"o número do Quarvel e a entrada digitada iguais: continua sem documento",
         ficha(C, {{"nome", "Sebastião Prado"}, {"imovelNumero", "12.345"}}, {digitada}), "imovelNumero", Cor::Amarelo,
         "digitado, sem documento → Matrícula", "12.345"},
        {"a mesma entrada com o arquivo da certidão confere",
         ficha(C, {{"imovelNumero", "12.345"}}, {doBanco({{"imovelNumero", "12.345"}}, "/banco/m.pdf")}),
         "imovelNumero", Cor::Verde, "confere: Matrícula"},
        {"só a entrada digitada dá o valor, amarelo", ficha(C, {}, {digitada}), "imovelNumero", Cor::Amarelo,
         "digitado, sem documento → Matrícula", "12.345"},
        {"entrada digitada que difere do Quarvel diverge e pede a matrícula",
         ficha(C, {{"imovelNumero", "12.346"}}, {digitada}), "imovelNumero", Cor::Amarelo,
         "diverge: 12.346 (Quarvel) × 12.345 (Matrícula do banco, sem arquivo) → peça Matrícula"},
        {"com uma certidão que concorda, só ela é a fonte",
         ficha(C, {{"imovelNumero", "12.345"}}, {digitada, doc(TipoDoc::Matricula, {{"imovelNumero", "12345"}})}),
         "imovelNumero", Cor::Verde, "confere: Matrícula"},
        {"sem valor no Quarvel vale a certidão, não a entrada digitada antes dela",
         ficha(C, {}, {doBanco({{"imovelNumero", "12.345"}}), doc(TipoDoc::Matricula, {{"imovelNumero", "23.456"}})}),
         "imovelNumero", Cor::Amarelo,
         "diverge: 23.456 (Matrícula) × 12.345 (Matrícula do banco, sem arquivo) → vale o Matrícula", "23.456"},
        {"o documento digitado na própria ficha ainda conta como documento",
         ficha(C, {{"imovelNumero", "12.345"}}, {doc(TipoDoc::Matricula, {{"imovelNumero", "12.345"}})}),
         "imovelNumero", Cor::Verde, "confere: Matrícula"},
        {"proprietários só numa entrada digitada: dono registral, mas amarelo",
         ficha(C, {{"nome", "Sebastião Prado"}}, {doBanco({{"proprietarios", "SEBASTIÃO PRADO"}})}), "donoOuPosseiro",
         Cor::Amarelo, "o nome consta da matrícula do banco, sem arquivo → Matrícula", "Dono registral"},
        {"entrada digitada sem proprietários: falta a matrícula", ficha(C, {{"nome", "Sebastião Prado"}}, {digitada}),
         "donoOuPosseiro", Cor::Vermelho, "falta → Matrícula"},
        {"uma certidão com os nomes vale sobre a entrada digitada",
         ficha(C, {{"nome", "Sebastião Prado"}},
               {doBanco({{"proprietarios", "Outro Dono"}}),
                doc(TipoDoc::Matricula, {{"proprietarios", "Sebastião Prado"}})}),
         "donoOuPosseiro", Cor::Verde, "o nome consta da matrícula", "Dono registral"},
        {"o digitado sobre a CNH guarda a data da CNH", ficha(D, {{"nascimento", "03/02/1991"}}, {cnh}, {"nascimento"}),
         "nascimento", Cor::Verde, "conferido pelo engenheiro; o documento diz 03/02/1990 (CNH)", "03/02/1991"},
        {"dois documentos que diferem do digitado",
         ficha(D, {{"nascimento", "03/02/1991"}}, {cnh, doc(TipoDoc::Rg, {{"nascimento", "04/02/1990"}})},
               {"nascimento"}),
         "nascimento", Cor::Verde, "conferido pelo engenheiro; os documentos dizem 03/02/1990 (CNH) × 04/02/1990 (RG)"},
        {"o conferido igual ao documento não diz mais nada",
         ficha(D, {{"nascimento", "03/02/1990"}}, {cnh}, {"nascimento"}), "nascimento", Cor::Verde,
         "conferido pelo engenheiro"},
    };
    for (const Caso& c : casos)
        conferirCaso(c);
    // The card of the report: the number yellow and the deed asked for in
    // the header, which no longer contradict each other.
    const Avaliacao a =
        avaliar(ficha(C, {{"nome", "Sebastião Prado"}, {"imovelNumero", "12.345"}}, {digitada}), Regras{30}, kHoje);
    // Looks for an element equal to "Matrícula", not for the word inside a longer choice. The deed
    // has to be asked for although the card already holds an entry of that kind, because that
    // entry has no file.
    EXPECT_TRUE(a.faltam.contains(QStringLiteral("Matrícula"))) << a.faltam.join(" · ").toStdString();
    EXPECT_NE(a.cor, Cor::Verde);
}

TEST(Avaliacao, camposDoConjugeSoParaQuemEhCasadoOuViveEmUniaoEstavel)
{
    // On a holder's card these six appear or vanish together; a neighbour's card, checked after
    // the loop, has a smaller set.
    const QStringList soCasado = {"regimeBens", "conjugeNome",          "conjugeCpf",
                                  "conjugeRg",  "conjugeNacionalidade", "conjugeProfissao"};
    // The marital status is the confirmed one if there is any, otherwise that of the person's own
    // documents; the spouse's document is ignored. "União Estável" and "convivente" count like a
    // marriage, and the case of the letters does not matter.
    const struct
    {
        const char* protege;
        Ficha ficha;
        bool comConjuge;
    } casos[] = {
        {"solteiro", ficha(D, {{"estadoCivil", "Solteiro"}}, {}), false},
        {"sem estado civil", ficha(D, {}, {}), false},
        {"casada confirmada", ficha(D, {{"estadoCivil", "casada"}}, {}), true},
        {"união estável na certidão", ficha(D, {}, {doc(TipoDoc::Casamento, {{"estadoCivil", "União Estável"}})}),
         true},
        {"convivente na matrícula", ficha(D, {}, {doc(TipoDoc::Matricula, {{"estadoCivil", "convivente"}})}), true},
        {"o estado civil do documento do cônjuge não conta",
         ficha(D, {}, {doc(TipoDoc::Casamento, {{"estadoCivil", "Casado"}}, true)}), false},
        {"o confirmado vale antes dos documentos",
         ficha(D, {{"estadoCivil", "Divorciado"}}, {doc(TipoDoc::Casamento, {{"estadoCivil", "Casado"}})}), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const QStringList presentes = chaves(avaliar(c.ficha, Regras{}, kHoje));
        for (const QString& k : soCasado)
            EXPECT_EQ(presentes.contains(k), c.comConjuge) << k.toStdString();
        // Guards the rows that expect no spouse's fields: an evaluation that came back empty would
        // satisfy them too.
        EXPECT_TRUE(presentes.contains("nome"));
    }
    // A married neighbour gets only the spouse's name and the property regime.
    const QStringList vizinho = chaves(avaliar(ficha(C, {{"estadoCivil", "casado"}}, {}), Regras{}, kHoje));
    EXPECT_TRUE(vizinho.contains("conjugeNome"));
    EXPECT_TRUE(vizinho.contains("regimeBens"));
    EXPECT_FALSE(vizinho.contains("conjugeCpf"));
}

TEST(Avaliacao, fichaVaziaContaOsObrigatoriosEListaOsDocumentosQueFaltam)
{
    const Avaliacao a = avaliar(ficha(C, {}, {}), Regras{}, kHoje);
    EXPECT_EQ(chaves(a), QStringList({"nome", "cpf", "rg", "nacionalidade", "profissao", "estadoCivil", "endereco",
                                      "imovelNumero", "cns", "donoOuPosseiro"}));
    EXPECT_EQ(a.cor, Cor::Vermelho);
    EXPECT_EQ(a.verdes, 0); // the two optional fields are green but do not count
    EXPECT_EQ(a.amarelos, 0);
    // Ten rows less the two optional ones leave eight, each required and without a value.
    EXPECT_EQ(a.vermelhos, 8);
    // conta is false for profissao here, though the same datum is required on a D card. A row that
    // does not count stays out of the three totals and so cannot change the colour of the card.
    EXPECT_FALSE(dado(a, "profissao")->conta);
    EXPECT_TRUE(dado(a, "cpf")->conta);
    // Sorted by code unit: "CPF" before "Certidão".
    // Sorted by code unit; the RG asked for the identity also brings the name
    // and the CPF, so "RG, CNH ou CPF" and "CPF, CNH ou RG" are not asked again.
    EXPECT_EQ(a.faltam, QStringList({"Certidão de casamento", "Comprovante de endereço", "Matrícula", "RG"}));
}

// Each kind is named once in "Faltam": a choice of kinds that holds one asked
// for alone is met by it.
TEST(Avaliacao, faltamCadaTipoUmaVez)
{
    // A value that is present removes the request for the kind that brings it: with matricula, cns
    // and codigoIncra typed, nirf and car are open, hence ITR and CAR. The data that any of the
    // four kinds would settle ask for nothing more, since one of those is already requested. When
    // all five are typed, no kind is asked for alone and the choice stays as a single entry.
    const struct
    {
        const char* protege;
        Ficha ficha;
        QStringList faltam;
    } casos[] = {
        {"imóvel com matrícula e CCIR digitados: CAR e ITR, sem repetir a escolha da descrição",
         ficha(Papel::Imovel, {{"matricula", "23.456"}, {"cns", "025478"}, {"codigoIncra", "950.041"}}, {}),
         {"CAR", "ITR"}},
        {"imóvel vazio: cada um dos quatro uma vez", ficha(Papel::Imovel, {}, {}), {"CAR", "CCIR", "ITR", "Matrícula"}},
        {"só a escolha, sem tipo pedido sozinho, fica inteira",
         ficha(Papel::Imovel, {{"matricula", "1"}, {"cns", "2"}, {"codigoIncra", "3"}, {"nirf", "4"}, {"car", "5"}},
               {}),
         {"Matrícula, CCIR, ITR ou CAR"}},
    };
    // The comparison includes the order, so the list must come out sorted as well as free of
    // repeats.
    for (const auto& c : casos)
        EXPECT_EQ(avaliar(c.ficha, Regras{}, kHoje).faltam, c.faltam) << c.protege;
}

// A neighbour card asks only what its kind of holder can have.
TEST(Avaliacao, cadaConfrontantePedeSoOQueSeuTipoPodeTer)
{
    // fichaDoConfrontante turns these numbers into the kind of holder: divisaTipo 2 is a public
    // way, and imovelTipo 2 in the next object is a possession.
    const QJsonObject estrada{{"indice", 0}, {"divisaTipo", 2}, {"nome", "Estrada Municipal SLV-040"}};
    const QJsonObject posse{
        {"indice", 3}, {"imovelTipo", 2}, {"nome", "Raimundo Nonato Ferreira"}, {"cpf", "932.640.518-42"}};
    const QJsonObject empresa{{"indice", 5},
                              {"nome", "Agropecuária Vale do Corumbá Ltda."},
                              {"cpf", "34.567.890/0001-30"},
                              {"imovelNumero", "15.872"}};
    // This card holds nothing but a number read from a deed: its 14 digits are enough to give it a
    // company's rows before any name is known.
    Ficha empresaLida = ficha(C, {}, {doc(TipoDoc::Matricula, {{"cpf", "34.567.890/0001-30"}})});
    const struct
    {
        const char* protege;
        Ficha ficha;
        QStringList chaves;
        QStringList rotulos; // of the first rows, when given
    } casos[] = {
        {"via pública: só o nome, sem documentos pessoais", fichaDoConfrontante(estrada), {"nome"}, {"Nome"}},
        {"posse: sem matrícula nem CNS",
         fichaDoConfrontante(posse),
         {"nome", "cpf", "rg", "nacionalidade", "profissao", "estadoCivil", "endereco", "donoOuPosseiro"},
         {}},
        {"empresa: CNPJ e representante, sem RG nem estado civil",
         fichaDoConfrontante(empresa),
         {"nome", "cpf", "representante", "endereco", "imovelNumero", "cns", "donoOuPosseiro"},
         {"Nome", "CNPJ", "Representante legal"}},
        {"empresa conhecida só pelo número lido",
         empresaLida,
         {"nome", "cpf", "representante", "endereco", "imovelNumero", "cns", "donoOuPosseiro"},
         {}},
        {"pessoa física: as linhas de sempre",
         ficha(C, {{"cpf", "529.982.247-25"}}, {}),
         {"nome", "cpf", "rg", "nacionalidade", "profissao", "estadoCivil", "endereco", "imovelNumero", "cns",
          "donoOuPosseiro"},
         {"Nome", "CPF"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const Avaliacao a = avaliar(c.ficha, Regras{}, kHoje);
        EXPECT_EQ(chaves(a), c.chaves);
        // rotulos is a prefix: the loop stops at its own length, and an empty list checks no
        // label. The labels need a check of their own because the key does not change with them:
        // under "cpf" a company shows CNPJ and a person CPF.
        for (int i = 0; i < c.rotulos.size(); ++i)
            EXPECT_EQ(a.dados.at(size_t(i)).rotulo, c.rotulos[i]);
    }
    // The road's name needs no document: nothing on its card is left to do.
    const Avaliacao via = avaliar(fichaDoConfrontante(estrada), Regras{}, kHoje);
    // Green with neither acceptance nor document. The name is the only row, so its colour is also
    // the card's.
    EXPECT_EQ(via.cor, Cor::Verde);
    EXPECT_EQ(via.dados.at(0).motivo, "via pública: o nome não pede documento");
    EXPECT_TRUE(via.faltam.isEmpty());
}

// Whose consent the deed asks for: a company's card is not green until the
// engineer names who signs for it, and yellow rather than red, since no
// document of the card names that person.
TEST(Avaliacao, empresaSoFicaVerdeComORepresentanteLegal)
{
    Ficha empresa = fichaDoConfrontante(QJsonObject{{"indice", 5},
                                                    {"nome", "Agropecuária Vale do Corumbá Ltda."},
                                                    {"cpf", "34.567.890/0001-30"},
                                                    {"endereco", "Rodovia GO-010, km 12, zona rural, Silvânia/GO"},
                                                    {"imovelNumero", "15.872"},
                                                    {"cns", "025478"}});
    // The typed values are repeated in this deed and proprietarios settles donoOuPosseiro, so
    // representante is the one row left open and the colour of the card hangs on it alone.
    empresa.documentos = {doc(TipoDoc::Matricula, {{"imovelNumero", "15.872"},
                                                   {"cns", "025478"},
                                                   {"nome", "Agropecuária Vale do Corumbá Ltda."},
                                                   {"cpf", "34.567.890/0001-30"},
                                                   {"endereco", "Rodovia GO-010, km 12, zona rural, Silvânia/GO"},
                                                   {"proprietarios", "Agropecuária Vale do Corumbá Ltda."}})};
    const struct
    {
        const char* protege;
        const char* representante; // typed in the card; null: none
        Cor dado;
        const char* motivo;
        Cor ficha;
    } casos[] = {
        {"sem representante a ficha não fica verde e diz o que o traz", nullptr, Cor::Amarelo,
         "falta o representante legal → contrato social ou identidade do representante", Cor::Amarelo},
        {"o representante digitado a deixa verde", "Marcos Vinícius Prado", Cor::Verde, "conferido pelo engenheiro",
         Cor::Verde},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        // A copy for each case: digitarDado changes the card, and a name typed in one case must
        // not reach another.
        Ficha f = empresa;
        // Typing through digitarDado also counts as acceptance: the expected reason is "conferido
        // pelo engenheiro", not the one for a value typed in Quarvel without a document.
        if (c.representante)
            digitarDado(f, "representante", c.representante);
        const Avaliacao a = avaliar(f, Regras{}, kHoje);
        const AvaliacaoDado* r = dado(a, "representante");
        ASSERT_NE(r, nullptr);
        // Because the row counts, its yellow becomes the card's; a row that did not count would
        // leave the card green with nobody named to sign.
        EXPECT_TRUE(r->conta);
        EXPECT_EQ(r->rotulo, "Representante legal");
        EXPECT_EQ(r->cor, c.dado);
        EXPECT_EQ(r->motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(a.cor, c.ficha);
        // The reason names a company contract or the representative's identity, but neither goes
        // into faltam, not even while the representative is missing.
        EXPECT_TRUE(a.faltam.isEmpty());
    }
}

// A typed value no document backs is yellow only while some document could
// back it, and its reason names that document; where none can exist for the
// holder (a public way, a possession's deed, a single person's marriage
// certificate, a company's identity), it is green and the reason says why.
TEST(Avaliacao, semDocumentoPossivelNaoFicaAmareloPorFaltaDele)
{
    // A possession with values typed and no document at all, so the colours of its rows depend on
    // whether some document could exist for each datum.
    const QJsonObject posse{{"indice", 3},
                            {"imovelTipo", 2},
                            {"nome", "Raimundo Nonato Ferreira"},
                            {"cpf", "932.640.518-42"},
                            {"estadoCivil", "solteiro"},
                            {"profissao", "lavrador"},
                            {"endereco", "Sítio Pé de Serra, zona rural, Silvânia/GO"}};
    // Copied and changed in a single field, so the green for "solteiro" and the yellow for
    // "casado" can only come from the marital status.
    QJsonObject posseCasado = posse;
    posseCasado["estadoCivil"] = "casado";
    const QJsonObject estrada{{"indice", 0}, {"divisaTipo", 2}, {"nome", "Estrada Municipal SLV-040"}};
    Ficha posseComMatricula = fichaDoConfrontante(posse);
    // A deed on the card shows that one can exist for this holding, so the exemption for
    // possessions no longer applies and the deed is asked for again. It carries a number and no
    // owners, and therefore does not settle donoOuPosseiro itself.
    posseComMatricula.documentos = {doc(TipoDoc::Matricula, {{"imovelNumero", "99"}})};
    // Exemptions add up: for a single possessor estadoCivil can have neither a marriage
    // certificate nor a deed, and the reason joins both. Take one away and the remaining source is
    // asked for: the certificate when the possessor is married, the deed when a single person's
    // card is not a possession.
    const struct
    {
        const char* protege;
        Ficha ficha;
        const char* chave;
        Cor cor;
        const char* motivo;
    } casos[] = {
        {"nome de via pública", fichaDoConfrontante(estrada), "nome", Cor::Verde,
         "via pública: o nome não pede documento"},
        {"posseiro: posse não tem matrícula", fichaDoConfrontante(posse), "donoOuPosseiro", Cor::Verde,
         "não há documento a pedir (posse, sem matrícula)"},
        {"posseiro solteiro: nem certidão de casamento nem matrícula", fichaDoConfrontante(posse), "estadoCivil",
         Cor::Verde, "não há documento a pedir (solteiro, sem certidão de casamento; posse, sem matrícula)"},
        {"posseiro casado: a certidão de casamento pode vir", fichaDoConfrontante(posseCasado), "estadoCivil",
         Cor::Amarelo, "digitado, sem documento → Certidão de casamento"},
        {"solteiro com matrícula possível: a matrícula", ficha(C, {{"estadoCivil", "Solteira"}}, {}), "estadoCivil",
         Cor::Amarelo, "digitado, sem documento → Matrícula"},
        {"endereço do posseiro: o comprovante", fichaDoConfrontante(posse), "endereco", Cor::Amarelo,
         "digitado, sem documento → Comprovante de endereço"},
        {"posse sem nome não pede matrícula", ficha(C, {{"donoOuPosseiro", "Posseiro"}}, {}), "nome", Cor::Vermelho,
         "falta → RG, CNH ou CPF"},
        {"matrícula posta na ficha da posse ainda é pedida", posseComMatricula, "donoOuPosseiro", Cor::Amarelo,
         "digitado, sem documento → Matrícula"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const Avaliacao a = avaliar(c.ficha, Regras{}, kHoje);
        const AvaliacaoDado* d = dado(a, c.chave);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cor, c.cor);
        EXPECT_EQ(d->motivo, QString::fromUtf8(c.motivo));
    }
    // A possession's card read whole, its address still typed: yellow for
    // the one thing to bring, not for its deed.
    Ficha lida = fichaDoConfrontante(posse);
    lida.documentos = {doc(
        TipoDoc::Rg, {{"nome", "Raimundo Nonato Ferreira"}, {"cpf", "932.640.518-42"}, {"rg", "4.321.098 SSP/GO"}})};
    // The same text as in the RG, so this row is confirmed and does not add a second yellow.
    lida.confirmados.insert("rg", "4.321.098 SSP/GO");
    const Avaliacao a = avaliar(lida, Regras{}, kHoje);
    // Pairing the total with the row below shows that the address is the one yellow that counts:
    // neither the deed nor the marriage certificate adds another.
    EXPECT_EQ(a.amarelos, 1);
    EXPECT_EQ(dado(a, "endereco")->cor, Cor::Amarelo);
}

// A couple on one segment shares each value, "; " between them: each reading
// is compared with the entry of the person its document names.
TEST(Avaliacao, casalComparadoPessoaAPessoa)
{
    // Position links the entries: the first name goes with the first cpf and the first rg.
    // imovelNumero and cns hold a single value, since they belong to the property and not to a
    // person.
    Ficha casal =
        fichaDoConfrontante(QJsonObject{{"indice", 4},
                                        {"nome", "Antônio Carlos Mendes; Lúcia Helena Mendes"},
                                        {"cpf", "701.583.629-77; 356.902.184-05"},
                                        {"rg", "2.109.876 SSP/GO; 2.210.987 SSP/GO"},
                                        {"estadoCivil", "casado; casada"},
                                        {"regimeBens", "comunhão universal de bens; comunhão universal de bens"},
                                        {"nacionalidade", "brasileiro; brasileira"},
                                        {"imovelNumero", "8.910"},
                                        {"cns", "025478"}});
    // The deed describes the first person and names the second only in conjugeNome, and each RG
    // belongs to one of the two. The readings therefore match one half of a typed value, and
    // comparing them with the whole string would report divergences that do not exist. The RGs
    // also lack the "SSP/GO" of the typed values, which must not count as a difference.
    casal.documentos = {
        doc(TipoDoc::Matricula, {{"imovelNumero", "8.910"},
                                 {"cns", "025478"},
                                 {"nome", "Antônio Carlos Mendes"},
                                 {"cpf", "701.583.629-77"},
                                 {"rg", "2.109.876 SSP/GO"},
                                 {"nacionalidade", "brasileiro"},
                                 {"estadoCivil", "casado"},
                                 {"regimeBens", "comunhão universal de bens"},
                                 {"conjugeNome", "Lúcia Helena Mendes"}}),
        doc(TipoDoc::Rg, {{"nome", "Antônio Carlos Mendes"}, {"cpf", "701.583.629-77"}, {"rg", "2.109.876"}}),
        doc(TipoDoc::Rg, {{"nome", "Lúcia Helena Mendes"}, {"cpf", "356.902.184-05"}, {"rg", "2.210.987"}}),
    };
    const Avaliacao a = avaliar(casal, Regras{}, kHoje);
    // Goes through all the rows, not just those checked below, so a datum still compared as one
    // string is caught and named in the message.
    for (const AvaliacaoDado& d : a.dados)
        EXPECT_FALSE(d.motivo.startsWith("diverge")) << d.chave.toStdString() << ": " << d.motivo.toStdString();
    // The absence of a divergence is not yet a confirmation: a value without a document would pass
    // the loop above, so these three must also be green.
    EXPECT_EQ(dado(a, "nome")->cor, Cor::Verde);
    EXPECT_EQ(dado(a, "cpf")->cor, Cor::Verde);
    EXPECT_EQ(dado(a, "rg")->cor, Cor::Verde);
    EXPECT_EQ(dado(a, "donoOuPosseiro")->valor, "Dono registral"); // both are named in the deed

    // A reading of one person that disagrees with that person's entry still
    // diverges, even when it equals the other's.
    casal.documentos.back().campos.insert("cpf", "701.583.629-77");
    // The temporary Avaliacao lives until the end of the full expression, so the pointer from dado
    // is still valid here; kept in a variable, it would dangle.
    EXPECT_TRUE(dado(avaliar(casal, Regras{}, kHoje), "cpf")->motivo.startsWith("diverge"));
}

TEST(Avaliacao, corDaFichaEhAPiorDosCamposQueContam)
{
    Ficha imovel = ficha(Papel::Imovel, {}, {});
    // One day old, far from the 30-day limit, so expiry cannot turn its data yellow.
    Documento mat = matriculaDe(1, {{"denominacao", "Fazenda Boa Vista"},
                                    {"matricula", "1.234"},
                                    {"cns", "12.345-6"},
                                    {"municipio", "Itu"},
                                    {"area", "12,5"}});
    // Its area of 12,52 stands against 12,5 in the deed and the card must still be green: so small
    // a difference between the two is no divergence.
    Documento ccir = doc(TipoDoc::Ccir, {{"codigoIncra", "950.076.001.236-0"}, {"area", "12,52"}});
    Documento itr = doc(TipoDoc::Itr, {{"nirf", "1.234.567-8"}});
    Documento car = doc(TipoDoc::Car, {{"car", "SP-3524006-ABCD"}});
    imovel.documentos = {mat, ccir, itr, car};
    Avaliacao a = avaliar(imovel, Regras{}, kHoje);
    EXPECT_EQ(a.cor, Cor::Verde);
    // Five values of the deed (denominacao, matricula, cns, municipio and area) plus codigoIncra,
    // nirf and car make eight. uf has no value and is optional, so it is left out of the total.
    EXPECT_EQ(a.verdes, 8);
    EXPECT_EQ(dado(a, "uf")->motivo, "opcional");
    EXPECT_TRUE(a.faltam.isEmpty());

    // The typed municipality now disagrees with the deed, which moves one datum from green to
    // yellow, from 8 and 0 to 7 and 1, and takes the whole card with it.
    imovel.confirmados.insert("municipio", "Sorocaba");
    a = avaliar(imovel, Regras{}, kHoje);
    EXPECT_EQ(a.cor, Cor::Amarelo);
    EXPECT_EQ(a.amarelos, 1);
    EXPECT_EQ(a.verdes, 7);

    // A set without cards is green. With cards in it the worst colour wins, here the red of the
    // empty holder's card over the yellow of the property.
    EXPECT_EQ(corDoConjunto({}, Regras{}, kHoje), Cor::Verde);
    EXPECT_EQ(corDoConjunto({imovel, ficha(D, {}, {})}, Regras{}, kHoje), Cor::Vermelho);
}

// The values sent to the host follow the same rules as the colours on screen.
using Verdes = ComValidade;

TEST_F(Verdes, regrasVemDasConfiguracoes)
{
    // Relies on no validity being stored when the test starts: a value left by another test would
    // show up here instead of the default 30.
    EXPECT_EQ(regras().validadeMatriculaDias, 30);
    // The next call to regras() has to see the new setting; rules remembered from the first call
    // would still say 30.
    validade(45);
    EXPECT_EQ(regras().validadeMatriculaDias, 45);
}

TEST_F(Verdes, soOQueApareceVerdeEhEnviado)
{
    // Three values with two outcomes: nome agrees with the RG and is green, while cpf has no
    // document and rg differs in one digit, 678 against 679, so both are yellow and must not be
    // sent.
    Ficha f = ficha(D, {{"nome", "Ana Souza"}, {"cpf", "529.982.247-25"}, {"rg", "12.345.678-9"}},
                    {doc(TipoDoc::Rg, {{"nome", "Ana Souza"}, {"rg", "12.345.679-9"}})});
    Documento mat = doc(TipoDoc::Matricula, {{"percentual", "50"}});
    // Counted from the real current date, because verdes is called with that date here and not
    // with kHoje. 31 days is just past the default limit and within the 60 set later.
    mat.data = QDate::currentDate().addDays(-31);
    f.documentos.push_back(mat);

    // Under the default 30 days the deed is expired: its share is yellow and stays home.
    QMap<QString, QString> enviados = verdes(f, regras(), QDate::currentDate());
    // The whole map is compared, so a yellow value that slipped in fails the test just as a
    // missing green one does.
    EXPECT_EQ(enviados, (QMap<QString, QString>{{"nome", "Ana Souza"}}));

    // Only the setting changes: the deed's 31 days now fit the limit, and percentual, its one
    // value, can be sent.
    validade(60);
    enviados = verdes(f, regras(), QDate::currentDate());
    EXPECT_EQ(enviados.value("percentual"), "50");
    const Avaliacao naTela = avaliar(f, regras(), QDate::currentDate());
    for (const AvaliacaoDado& d : naTela.dados) {
        // Green is not enough, since an optional datum without a value is green too and has
        // nothing to send. The three conditions are worked out here from the evaluation itself, so
        // a difference between what verdes sends and what avaliar shows comes to light.
        const bool enviavel = d.cor == Cor::Verde && !d.valor.trimmed().isEmpty() && d.motivo != "opcional";
        // Checked both ways: a value that may go has to be in the map, and one that may not has to
        // be absent.
        EXPECT_EQ(enviados.contains(d.chave), enviavel) << d.chave.toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
