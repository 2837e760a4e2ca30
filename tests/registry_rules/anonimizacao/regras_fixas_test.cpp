/*
 * Runs fixed sentences through the complete anonymiser and compares the entire output, so a change
 * in how the rules act together shows here as well as a change in one of them. The table of rows
 * and the names gathered from the anonymiser's own lists are checked against each other in both
 * directions: one test goes from each row to the lists and to the output, the other from each
 * listed name back to the rows. A name added, dropped or respelled on one side alone therefore
 * fails. The same known names accompany every row, whichever rule the row is labelled with.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "registry_rules/anonimizacao/Anonimizar.h"
#include "registry_rules/anonimizacao/AnonimizarInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace Zelvar::anonimizacao;

// One line of our own for each rule, each reader of names and each name that
// stays, written here and not read from the tables: the tests that walk the
// list of rules cannot see a rule, or a whole table, left out of it. Here
// its name is missing and, where no later rule would catch the same, its
// line goes through unmasked.
struct LinhaDaRegra
{
    // The key that ties a row to the anonymiser's lists, so it has to match the listed name letter
    // for letter, hyphens included. It need not be unique: "data-que-sobrou" labels several rows,
    // some where a date is masked and others where the dates stay.
    const char* regra;
    // Given to the anonymiser exactly as written, as UTF-8. A \n here is a real line break and
    // part of what is tested: "Ju-\nvenal Tobias" has to be read as one name across the break,
    // while "as-\nsinou" in the same row keeps its break. The input may also already hold a label,
    // as "[endereço], n.º 12" does, and the number then has to be absorbed into it.
    const char* texto;
    // The entire expected result, not just the masked piece. When it equals texto the row asserts
    // that nothing is masked, as with "prazo de 01/07/2025 a 31/07/2025". A row can hold both
    // demands at once: "nascido em 01/01/1960, título apresentado em 03/03/2024" must lose the
    // first date and keep the second.
    const char* anonimo;
};

// The lines through the whole anonymiser, with the names the drawing knows
// in them (conhecidos); each rule's line is one only it masks, save where
// the rule stands behind a broader one (an e-mail, a known name), and the
// name alone holds it.
const LinhaDaRegra kLinhas[] = {
    {"data-de-evento-civil", "casou-se em 12/12/1980, certidão vencida", "casou-se em [data], certidão vencida"},
    {"data-de-evento-entre-parenteses", "divórcio (ago./2003) averbado à margem",
     "divórcio ([data]) averbado à margem"},
    {"data-de-nascimento-de-alguem", "Data de nascimento do vendedor (Sr. Gervásio Reis): 07/07/1955, prazo vencido.",
     "Data de nascimento do vendedor (Sr. [nome]): [data], prazo vencido."},
    {"data-que-sobrou", "documento firmado em 14/06/1993 pelo vendedor", "documento firmado em [data] pelo vendedor"},
    {"data-que-sobrou", "Cumpra-se.\nTrindade-GO, 05/05/2025.", "Cumpra-se.\nTrindade-GO, 05/05/2025."},
    {"data-que-sobrou", "escritura outorgada aos dois dias de maio de 2021 (2021-05-02)",
     "escritura outorgada aos dois dias de maio de 2021 (2021-05-02)"},
    {"data-que-sobrou", "prazo de 01/07/2025 a 31/07/2025", "prazo de 01/07/2025 a 31/07/2025"},
    {"data-de-evento-civil", "nascido em 01/01/1960, título apresentado em 03/03/2024",
     "nascido em [data], título apresentado em 03/03/2024"},
    {"numero-que-sobrou", "conforme o comprovante 87341 anexo", "conforme o comprovante [nº] anexo"},
    // A date or a number is a person's only where the text says so: a day
    // and a month, a resolution, a year after a grant or a register stay.
    {"numero-que-sobrou", "Reapresentar até 22/09 a planta digitalizada em 600 dpi, recibo 87341.",
     "Reapresentar até 22/09 a planta digitalizada em 600 dpi, recibo [nº]."},
    {"numero-que-sobrou", "Origem na sesmaria de 1795 e no Registro Paroquial de 1856.",
     "Origem na sesmaria de 1795 e no Registro Paroquial de 1856."},
    {"data-que-sobrou", "Carimbo de 17.10.22 no verso; recibo de 14/06/1993.",
     "Carimbo de 17.10.22 no verso; recibo de [data]."},
    {"data-que-sobrou", "Transcrição nº 4.512, de 12/03/1968, do 1º Ofício.",
     "Transcrição [nº], de 12/03/1968, do 1º Ofício."},
    {"data-que-sobrou", "Escritura de 10/05/2001; vendedor nascido em 03/04/1950 (1950-04-03).",
     "Escritura de 10/05/2001; vendedor nascido em [data] ([data])."},
    {"data-do-casamento-de-nome", "Casamento de Lúcia Prado celebrado em 03/05/1975, certidão fora da validade.",
     "Casamento de [nome] celebrado em [data], certidão fora da validade."},
    {"data-do-rg", "RG 4.567.890 SSP/GO expedido em 11/09/2001, fora da validade",
     "[RG] expedido em [data], fora da validade"},
    {"registro-profissional", "Responsável: Eng. Civil, CREA-MG 45678/D.", "Responsável: Eng. Civil, CREA-MG [nº]."},
    {"credencial-incra", "profissional credenciado INCRA QX7B", "profissional credenciado INCRA [credencial]"},
    {"credencial-codigo-incra", "código INCRA do técnico zq9k", "código INCRA do técnico [credencial]"},
    {"credencial-depois-de-codigo", "o técnico de código QX7B assinou", "o técnico de código [credencial] assinou"},
    {"credencial-do-vertice", "marco QX7B-V-0101 destruído", "marco [credencial]-V-0101 destruído"},
    {"e-mail", "e-mail: gervasio_reis+cartorio@uol.com.br", "e-mail: [e-mail]"},
    {"e-mail", "contato lucia arroba hotmail ponto com", "contato [e-mail]"},
    {"e-mail", "contato: lprado at bol dot com dot br", "contato: [e-mail]"},
    {"e-mail", "e-mail ermelinda.dos-\nsantos@gmail.com desde ontem", "e-mail [e-mail] desde ontem"},
    {"e-mail", "escreva a lucia ponto prado [at] bol", "escreva a [e-mail]"},
    {"link", "formulário em http://cadastro.exemplo.com.br/v?titular=Lucia%20Prado&fone=64987654321&via=2",
     "formulário em http://cadastro.exemplo.com.br/v?titular=[nome]&fone=[telefone]&via=2"},
    {"numero-do-imovel", "Certidão da transcrição nº 8.765 do 1º Ofício.",
     "Certidão da transcrição [nº] do 1º Ofício."},
    {"registro-do-ato", "averbado na AV-5/9.876", "averbado na AV-5/[nº]"},
    {"titulo-pis-cnh", "CNH 04567891234 vencida", "CNH [nº] vencida"},
    {"ctps-passaporte", "passaporte FZ654321 válido", "passaporte [nº] válido"},
    {"cartao-sus", "CNS 700 1234 5678 9012", "CNS [nº]"},
    {"conta-bancaria", "ag. 0123 c/c 456.789-X", "ag. [nº] c/c [nº]"},
    {"chave-aleatoria", "chave PIX c0ffee12-3456-4abc-9def-0123456789ab", "chave PIX [nº]"},
    {"chave-aleatoria", "parcela c0ffee12-3456-4abc-9def-0123456789ab-1", "parcela [nº]"},
    {"cnpj", "sociedade inscrita sob 98765432000110", "sociedade inscrita sob [CNPJ]"},
    {"cpf", "CPF 98765432100", "CPF [CPF]"},
    {"cnpj-depois-da-palavra", "CNPJ 98.765.432/0001,10", "CNPJ [CNPJ]"},
    {"cpf-depois-da-palavra", "CPF 987.654.321,00", "CPF [CPF]"},
    {"cpf-por-extenso", "CPF nove oito sete, seis cinco quatro, três dois um - zero zero", "CPF [CPF]"},
    {"cnpj-em-qualquer-pontuacao", "sob 98;765;432/0001;10", "sob [CNPJ]"},
    {"cpf-em-qualquer-pontuacao", "portadora do 987;654;321/00", "portadora do [CPF]"},
    {"cpf-trocado-pelo-scanner", "portadora do CPF 98l.654.321-O0", "portadora do CPF [CPF]"},
    {"rg", "RG 7.654.321 SSP/MT", "[RG]"},
    {"rg-pelo-emissor", "portadora do 45.678.901-3 SSP/MT", "portadora do [RG]"},
    {"rg-pela-forma", "portadora do 23.456.789-0", "portadora do [RG]"},
    {"telefone-por-extenso", "ligar nove sete seis cinco, quatro três dois um", "ligar [telefone]"},
    {"celular-com-nove-por-extenso", "(64) nove 8765 4321", "[telefone]"},
    {"telefone-em-grupos-por-extenso", "Na gravação: é nove nove, sete três dois, oitenta e sete, zero seis.",
     "Na gravação: é [telefone]."},
    {"telefone", "(64) 3456-7890", "[telefone]"},
    {"telefone-depois-da-palavra", "fone: 6543-2109", "fone: [telefone]"},
    {"celular-sem-ddd", "falar com a filha, 97654-3210", "falar com a filha, [telefone]"},
    {"fixo-sem-ddd", "ou no fixo 3345-6789", "ou no fixo [telefone]"},
    {"coordenada-utm", "marco em E 712.345,67 N 8.123.456,78", "marco em [coordenada] [coordenada]"},
    {"coordenada-geografica", "longitude 48°12'33\" W", "[coordenada]"},
    {"coordenada-segunda-do-par", "sede em 16°05'10\"S 48°30'20\"O", "sede em [coordenada] [coordenada]"},
    {"coordenada-decimal", "casa em -15.812345, -47.912345", "casa em [coordenada]"},
    {"endereco-rua", "Av. Goiás, 1.234, apto 501, Centro", "[endereço]"},
    {"endereco-rua-de-codigo", "mora na Rua C-139, Jardim América", "mora na [endereço]"},
    {"endereco-em-minusculas", "av. das palmeiras, 300, casa 2", "[endereço]"},
    {"endereco-brasilia", "QNL 14 Conjunto C Casa 8", "[endereço]"},
    {"endereco-rural", "chácara Bela Vista, linha 4, lote 21", "[endereço]"},
    {"onde-mora", "residente na Quinze de Novembro, 456", "residente na [endereço]"},
    {"onde-mora", "residente na Quinze de Novembro, nº 5.061", "residente na [endereço]"},
    {"numero-depois-do-endereco", "Endereço: Rua 7, Qd. 12, Lt. 5, nº 5.061.", "Endereço: [endereço]."},
    {"numero-depois-do-endereco", "[endereço], n.º 12", "[endereço]"},
    {"moradia-no-campo", "casa 3 do Sítio Pedra Branca", "[endereço] do [imóvel]"},
    {"moradia-depois-do-campo", "na Linha 9, casa 4", "na Linha 9, [endereço]"},
    {"bairro-em-minusculas", "Rua Tupi, 40, vila operária", "[endereço]"},
    {"caixa-postal", "Caixa Postal 456, Anápolis", "[endereço], Anápolis"},
    {"cep", "CEP 75.123-456", "[CEP]"},
    {"imovel-sem-nome-conhecido", "divisa com a Fazenda Água Limpa", "divisa com a [imóvel]"},
    {"corridas", "Vizinho Aderbal Tomé Bragança notificado.", "Vizinho [nome] notificado."},
    {"corridas", "o Sr. Pedro Leopoldo assinou e Tereza (TEREZA) Macedo também",
     "o Sr. [nome] assinou e [nome] também"},
    // A run of capitalised words is a person's name only with evidence: a
    // person's act beside it, a role, a first name; a word no list knows,
    // an abbreviation opening a line, a method's author are none.
    {"corridas", "Kenji Watanabe assinou a projeção cônica de Lambert sobre o elipsoide de Bessel.",
     "[nome] assinou a projeção cônica de Lambert sobre o elipsoide de Bessel."},
    {"corridas", "Pontos processados no Trimble Business Center, relatório assinado por Yuri Kovalenko.",
     "Pontos processados no Trimble Business Center, relatório assinado por [nome]."},
    {"corridas", "Especif. do imóvel incompleta; notificar Wolfgang Schmidt.",
     "Especif. do imóvel incompleta; notificar [nome]."},
    {"corridas", "Comarca de Sto. Antônio da Patrulha; divisa com a Ilha Comprida e a Serra Negra.",
     "Comarca de Sto. Antônio da Patrulha; divisa com a Ilha Comprida e a Serra Negra."},
    {"corridas", "M-01 | M-02 | Rua Teodoro Sampaio | 120,5 m", "M-01 | M-02 | Rua Teodoro Sampaio | 120,5 m"},
    {"nomes", "PORTANTO, A DOAÇÃO INTER VIVOS EXIGE ANUÊNCIA DO CÔNJUGE.",
     "PORTANTO, A DOAÇÃO INTER VIVOS EXIGE ANUÊNCIA DO CÔNJUGE."},
    {"minusculas", "Notificar o sr. gervásio tomé bragança.", "Notificar o sr. [nome]."},
    {"minusculas", "Falta anuência do ex-cônjuge e dos co-herdeiros.",
     "Falta anuência do ex-cônjuge e dos co-herdeiros."},
    {"prenomes-soltos", "o recibo ficou com zezinho", "o recibo ficou com [nome]"},
    {"iniciais", "Recebido por g. t. de moraes.", "Recebido por [nome]."},
    {"empresas", "NOTA DA ROSA TINTAS LTDA.", "NOTA DA [nome] LTDA."},
    {"sobrenome-de-lugar", "Anuência do lindeiro Monte.", "Anuência do lindeiro [nome]."},
    {"nome-partido-na-linha", "O pagamento foi recebido de Luciano Fer-\nreira Dias.",
     "O pagamento foi recebido de [nome]."},
    {"nome-partido-na-linha", "Intimar Ju-\nvenal Tobias; o vendedor as-\nsinou.",
     "Intimar [nome]; o vendedor as-\nsinou."},
    {"nome-partido-na-linha", "Notificar a confrontante ERMELIN-\nDA DOS SANTOS.", "Notificar a confrontante [nome]."},
    {"nome-em-arquivo", "ver CPF_osmar_reis.jpg", "ver CPF_[nome].jpg"},
    {"nome-em-arquivo", "ver ESCRITURA_TOBIAS_MACEDO.p7s e levantamento_v3_fr.pdf",
     "ver ESCRITURA_[nome].p7s e levantamento_v3_fr.pdf"},
    {"sobrenome-primeiro", "Outorgante: TOMÉ BRAGANÇA, Gervásio", "Outorgante: [nome]"},
    // A town in capitals before a comma and a given name is no surname.
    {"sobrenome-primeiro", "ANÁPOLIS, Joana pediu prazo; QUEVEDO, Marta assinou.",
     "ANÁPOLIS, [nome] pediu prazo; [nome] assinou."},
    {"scanner", "Recebido de 0SMAR T4VARES.", "Recebido de [nome]."},
    {"etiquetas", "Herdeiros de [nome] tavares de lima.", "Herdeiros de [nome]."},
    {"repeticoes", "o arrendatário adauto reclamou; notificar adauto",
     "o arrendatário [nome] reclamou; notificar [nome]"},
    {"nomes", "Notificar GERVÁSIO TOMÉ BRAGANÇA.", "Notificar [nome]."},
    {"nomes", "Notificar PARK Ji-hoon (박지훈) e Ivan Petrov (Иван Петров), confrontantes.",
     "Notificar [nome] e [nome], confrontantes."},
    {"nomes", "Exigência:\nA COMPRA FOI AD CORPUS, LOGO NÃO SE EXIGE NOVA PLANTA.",
     "Exigência:\nA COMPRA FOI AD CORPUS, LOGO NÃO SE EXIGE NOVA PLANTA."},
    {"nome-conhecido", "Assinou LIMA, Osmar Tavares de.", "Assinou [nome]."},
    {"imovel-conhecido", "Divisa com o imóvel recanto verde ao sul.", "Divisa com o [imóvel] ao sul."},
    {"nome-parecido", "ontem benedito canpo belo assinou", "ontem [nome] assinou"},
    {"prenome-conhecido", "O recibo do Amado está anexo.", "O recibo do [nome] está anexo."},
    {"leis-e-areas-com-nome", "Limite com a Floresta Nacional Mário Xavier.",
     "Limite com a Floresta Nacional Mário Xavier."},
    {"acordos-com-lugar", "Convenção de Roma sobre contratos.", "Convenção de Roma sobre contratos."},
    {"marcos-com-nome", "Acesso pelo Hospital Municipal Dr. Otávio Lage.",
     "Acesso pelo Hospital Municipal Dr. Otávio Lage."},
    {"marcos-com-nome", "Acesso pelo Igarapé Santa Cecília e pelo hospital dr. aristeu lobo.",
     "Acesso pelo Igarapé Santa Cecília e pelo hospital dr. aristeu lobo."},
    {"obras-terras-e-metodos",
     "Confronta com a PCH Ernestina Alves, o Assentamento Oziel Alves, o povo Xerente e o Instituto de Terras "
     "\"Padre Josimo Tavares\".",
     "Confronta com a PCH Ernestina Alves, o Assentamento Oziel Alves, o povo Xerente e o Instituto de Terras "
     "\"Padre Josimo Tavares\"."},
    {"lugares-e-paises", "Faz divisa com a República do Paraguai ao sul.",
     "Faz divisa com a República do Paraguai ao sul."},
    {"dominios", "Assinar pelo gov.br e validar em verificador.iti.br hoje.",
     "Assinar pelo gov.br e validar em verificador.iti.br hoje."},
};

// These names go along with every row, not only with those labelled as known names, so adding or
// changing one can alter the result of unrelated rows. The row with "Padre Josimo Tavares" must
// stay untouched even though Tavares is also part of a known name here.
QStringList conhecidos()
{
    // The rows use these names in altered forms on purpose. "LIMA, Osmar Tavares de" turns the
    // first one round, "recanto verde" drops the leading Sítio and the capitals, "benedito canpo
    // belo" differs by one letter, and "Amado" is the given name alone. Changing an entry means
    // going through the rows that lean on it.
    return {QStringLiteral("Osmar Tavares de Lima"), QStringLiteral("Sítio Recanto Verde"),
            QStringLiteral("Benedito Campo Belo"), QStringLiteral("Amado Pires Neto")};
}

// The names of every rule anonimizar runs, every reader of names and every
// name that stays.
QStringList nomesNaLista()
{
    // A plain list is enough, since both tests only ask whether a name is present. It would not
    // reveal a name used twice; nomesUnicosEMotivos in regras_test.cpp holds the names unique
    // across the same three sources.
    QStringList nomes;
    // Each name is decoded from UTF-8, as the row labels are, so that the two sides compare as
    // equal QStrings.
    for (const Regra& regra : regras())
        nomes << QString::fromUtf8(regra.nome);
    // Readers are of another type than the rules and do their work through the rule of names, as
    // regras_test.cpp shows by applying nomes().front() to their examples. The names taken from
    // regras() alone would not tell that a reader had gone, hence a loop of their own.
    for (const LeitorDeNomes& leitor : leitoresDeNomes())
        nomes << QString::fromUtf8(leitor.nome);
    // These share the readers' type but have the opposite effect: what they find is kept. Losing
    // one shows as too much masked, not too little, which is why rows such as "Limite com a
    // Floresta Nacional Mário Xavier." expect their text back unchanged.
    for (const LeitorDeNomes& leitor : nomesQueFicam())
        nomes << QString::fromUtf8(leitor.nome);
    // Built anew on each call, so a caller that needs it repeatedly should hold on to the result.
    return nomes;
}

// Goes from the table to the lists. Both checks are needed: the output alone may still come out
// right when a broader rule covers for a missing one, and the name alone says nothing about what
// the rule does.
TEST(AnonimizarRegrasFixas, cadaRegraEstaNaListaEFazOQueSuaLinhaDiz)
{
    // Gathered once, before the loop, because the same names serve every row.
    const QStringList naLista = nomesNaLista();
    for (const LinhaDaRegra& linha : kLinhas) {
        // The label is attached to any failure in this pass of the loop; the message about the
        // list below does not carry it. Rows that share a label are told apart by the texts that
        // the comparison prints.
        SCOPED_TRACE(linha.regra);
        // Does not stop the test, so the comparison below still runs and shows whether the text
        // was masked without the listed name. A rule renamed only in its own table fails here
        // under the old name and in the next test under the new one.
        EXPECT_TRUE(naLista.contains(QString::fromUtf8(linha.regra))) << "regra fora da lista";
        // All the rules act on the line, so a mismatch may come from another rule than the label
        // names: the "data-do-rg" row also needs "RG 4.567.890 SSP/GO" to become "[RG]". Equality
        // covers spacing and punctuation too: "CREA-MG 45678/D." must give "CREA-MG [nº].", with
        // "/D" absorbed and the full stop kept.
        EXPECT_EQ(anonimizar(QString::fromUtf8(linha.texto), conhecidos()), QString::fromUtf8(linha.anonimo));
    }
}

// A new rule gets its line here, so that it too is missed when it leaves.
TEST(AnonimizarRegrasFixas, cadaRegraDaListaTemSuaLinha)
{
    // Goes the other way, from the lists to the table, and covers the names that stay as well as
    // the rules and the readers. The temporary list lives until the loop ends, so the references
    // into it remain valid.
    for (const QString& nome : nomesNaLista()) {
        // One row with the label is enough, and only the label is looked at; whether that row's
        // text is handled as expected is left to the test above. On failure the name printed is
        // the one still without a row.
        EXPECT_TRUE(std::any_of(std::begin(kLinhas), std::end(kLinhas), [&](const LinhaDaRegra& l) {
            return nome == QString::fromUtf8(l.regra);
        })) << nome.toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
