/*
 * Exercises the rules behind the card lists, the document dialog, the reading request and the
 * keeping of documents on cards, by calling plain functions on card and document values with no
 * window open. Most tests walk a table of cases, each row pairing an input with the expected
 * answer. The tests on repeated documents write real files into a temporary folder. Two of them
 * also read a running byte counter before and after a call, so work done between the two readings
 * counts in the result. The later tests build neighbour cards from host-like rows and follow one
 * change through the cards of the same person.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioArquivosTeste.h"
#include "ApoioDocumentos.h"
#include "recebidos/Impressao.h"
#include "records/RegrasDasFichas.h"

#include <sys/stat.h>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using T = TipoDoc;
using P = Papel;

// A file of those bytes in the folder; its path.
QString gravarEm(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes)
{
    // The path is good only while the caller's QTemporaryDir lives, because its destructor removes
    // the folder with everything in it.
    const QString c = pasta.filePath(nome);
    escreverBytes(c, bytes);
    return c;
}

// Takes the document by value, so a temporary can be given an id inside an initializer list and a
// named document passed in keeps its own.
Documento comId(Documento d, const QString& id)
{
    d.id = id;
    return d;
}

// The suffix depends on both role and index: at -1 a holder gets "novo" and a neighbour "sem
// trecho", while the property gets none. An empty title becomes "(sem nome)" first, and the suffix
// is then added to that.
TEST(ListaDeFichas, nomesComOsSufixosDeCadaPapel)
{
    const struct
    {
        Papel papel;
        const char* titulo;
        // -1 stands for a card tied to no row of the host; an index from 0 up adds no suffix in
        // these cases.
        int indice;
        const char* nome;
    } casos[] = {
        {P::Imovel, "Imóvel", -1, "Imóvel"},
        {P::Detentor, "Ana", 0, "Ana"},
        {P::Detentor, "Ana", -1, "Ana · novo"},
        {P::Confrontante, "Trecho 3", 2, "Trecho 3"},
        {P::Confrontante, "Bruno", -1, "Bruno · sem trecho"},
        {P::Detentor, "", 1, "(sem nome)"},
        {P::Detentor, "", -1, "(sem nome) · novo"},
        {P::Confrontante, "", -1, "(sem nome) · sem trecho"},
    };
    // Titles and expected names go through fromUtf8 because the accents and the middle dot take
    // more than one byte in the literals; a Latin-1 conversion would turn each into two wrong
    // characters.
    for (const auto& c : casos)
        EXPECT_EQ(nomeNaLista(cartao(c.papel, QString::fromUtf8(c.titulo), c.indice)), QString::fromUtf8(c.nome))
            << c.titulo << " " << c.indice;
}

// The holders' sequence opens with the property's card and then keeps the stored order, so a
// holder sits one place further than in its own list. The neighbours' sequence has no such first
// entry, and asking for the property's role gives an empty sequence.
TEST(ListaDeFichas, sequenciaDeCadaJanela)
{
    FichasDoDesenho f;
    f.imovel = cartao(P::Imovel, "Imóvel", -1);
    f.proprietarios = {cartao(P::Detentor, "Ana", 0), cartao(P::Detentor, "Bia", -1)};
    f.confrontantes = {cartao(P::Confrontante, "Caio", 1)};
    // Generic because the sequence holds pointers to mutable or to const cards, depending on the
    // collection it was built from.
    auto titulos = [](const auto& lista) {
        QStringList t;
        for (const auto* ficha : lista)
            t << ficha->titulo;
        return t;
    };
    EXPECT_EQ(titulos(sequenciaDeFichas(f, P::Detentor)), QStringList({"Imóvel", "Ana", "Bia"}));
    EXPECT_EQ(titulos(sequenciaDeFichas(f, P::Confrontante)), QStringList({"Caio"}));
    EXPECT_TRUE(sequenciaDeFichas(f, P::Imovel).empty());
    const FichasDoDesenho& constante = f;
    // Compares addresses, not values: the entries point into the collection itself. Position 1 is
    // the first holder because the property takes position 0. A caller that adds or removes cards
    // must build the sequence again, since the old pointers may no longer hold.
    EXPECT_EQ(sequenciaDeFichas(constante, P::Detentor).at(1), &f.proprietarios[0]);
}

// A colour value outside the enum still counts, as red, so the three totals add up to the number
// of cards: five go in, and 2 + 1 + 2 come out, the second red being Cor(7).
TEST(ListaDeFichas, contagemDasCoresComValorForaDaTabelaComoVermelho)
{
    const ContagemDeCores c = contarCores({Cor::Verde, Cor::Amarelo, Cor::Vermelho, Cor(7), Cor::Verde});
    EXPECT_EQ(c.verdes, 2);
    EXPECT_EQ(c.amarelas, 1);
    EXPECT_EQ(c.vermelhas, 2);
}

TEST(ListaDeFichas, dadoOpcionalLevaOSufixo)
{
    AvaliacaoDado d;
    d.rotulo = QStringLiteral("UF");
    // The suffix follows the conta flag alone; the label itself is left as it was.
    d.conta = false;
    EXPECT_EQ(rotuloNaTabela(d), "UF (opcional)");
    d.conta = true;
    EXPECT_EQ(rotuloNaTabela(d), "UF");
}

// Each row has four cells: kind, date as day/month/year, origin and file name. A missing date
// leaves its cell empty, while a missing file shows a dash.
TEST(ListaDeFichas, linhasDaTabelaDeDocumentos)
{
    Documento rg = doc(T::Rg, {});
    rg.data = QDate(2024, 3, 9);
    rg.origem = QStringLiteral("leitura");
    rg.arquivo = QStringLiteral("/pasta/funda/rg ana.pdf");
    Documento banco = doc(T::Matricula, {});
    // An origin of "banco" is shown as "digitado"; among these cases only "leitura" gives "lido
    // com IA".
    banco.origem = QStringLiteral("banco");
    Documento conjuge = doc(T::Cnh, {}, true);
    conjuge.arquivo = QStringLiteral("cnh.jpg");
    // A kind outside the enum gives an empty kind cell, and the unknown origin below falls back to
    // "digitado", so a document with unexpected values still makes a full row.
    Documento estranho = doc(T(42), {});
    estranho.origem = QStringLiteral("qualquer");
    // A deed read in the wizard, its file now the document bank's copy.
    Documento copia = doc(T::Matricula, {});
    copia.origem = QStringLiteral("leitura");
    copia.data = QDate(2026, 12, 1);
    copia.arquivo = QStringLiteral("/dados/banco/arquivos/20261215-104937-56fd.pdf");
    // The original name wins over the last part of the path: the file ends in
    // 20261215-104937-56fd.pdf, yet the cell shows matricula-12.345-trecho-final.pdf. The JSON
    // round trip below has to carry this field, or the reloaded card would show the stored copy's
    // name.
    copia.nomeOriginal = QStringLiteral("matricula-12.345-trecho-final.pdf");
    // Kept by the card as it was saved and read again.
    const Documento guardada = Documento::deJson(copia.paraJson());

    const struct
    {
        Documento d;
        QStringList celulas;
    } casos[] = {
        {rg, {"RG", "09/03/2024", "lido com IA", "rg ana.pdf"}},
        {banco, {"Matrícula", "", "digitado", "—"}},
        {conjuge, {"CNH (cônjuge)", "", "digitado", "cnh.jpg"}},
        {estranho, {"", "", "digitado", "—"}},
        {copia, {"Matrícula", "01/12/2026", "lido com IA", "matricula-12.345-trecho-final.pdf"}},
        {guardada, {"Matrícula", "01/12/2026", "lido com IA", "matricula-12.345-trecho-final.pdf"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhaDoDocumento(c.d), c.celulas);
}

// What the engineer confirms or types for a card's datum is checked by its
// key, each of several values apart; free text is never refused.
TEST(DadoDaFicha, recusaOQueNaoConfereNomeandoODado)
{
    // The first two rows differ in the last check digit alone. Weighting the nine digits by 10
    // down to 2 gives 219, and 2190 mod 11 is 1; the second pass gives 257, and 2570 mod 11 is 7.
    // So the ending 17 is accepted and 18 refused. The "cpf" key also takes a company's number,
    // which the spouse's key refuses.
    const struct
    {
        const char* chave;
        const char* valor;
        const char* recusa; // its beginning; empty when accepted
    } casos[] = {
        {"cpf", "418.237.650-18", "CPF: "},
        {"cpf", "418.237.650-17", ""},
        {"cpf", "11.222.333/0001-81", ""},
        {"conjugeCpf", "11.222.333/0001-81", "CPF do cônjuge: "},
        {"rg", "4.321.098 SSP/GO; abc", "RG e órgão emissor: "},
        {"rg", "4.321.098 SSP/GO; 12.345.678-9", ""},
        {"nascimento", "31/02/1960", "Nascimento: "},
        {"nascimento", "03/02/2090", "Nascimento: 03/02/2090 é depois de hoje (16/12/2026)"},
        {"nascimento", "16/12/2026", ""},
        {"dataCasamento", "12/05/1980", ""},
        {"dataCasamento", "12/05/2080", "Data do casamento: "},
        {"uf", "ZZ", "UF: "},
        {"cns", "02x547", "CNS do cartório: "},
        {"matricula", "12a34", "Matrícula: "},
        {"imovelNumero", "23.456", ""},
        {"profissao", "123", ""},
        {"endereco", "", ""},
    };
    for (const auto& k : casos) {
        // The current day is passed in, so the date cases don't depend on the clock: with
        // 16/12/2026 as today, that same day is accepted as a birth date and 03/02/2090 is
        // refused.
        const QString r = recusaDoDado(QString::fromLatin1(k.chave), QString::fromUtf8(k.valor), QDate(2026, 12, 16));
        // Only the beginning of a refusal is compared, so the wording after the label may change
        // freely, except in the row that spells out the whole sentence with both dates. An empty
        // expectation demands an empty answer, because startsWith("") would be true for any text.
        EXPECT_TRUE(*k.recusa ? r.startsWith(QString::fromUtf8(k.recusa)) : r.isEmpty())
            << k.chave << " = " << k.valor << ": " << r.toStdString();
    }
}

// The order is part of the rule, since a new document starts with the first kind of its role's
// list. Holders and neighbours share one list; Devolucao is offered for the property alone.
TEST(DialogoDoDocumento, tiposOferecidosPorPapel)
{
    EXPECT_EQ(tiposDoPapel(P::Imovel), QList<TipoDoc>({T::Matricula, T::Ccir, T::Itr, T::Car, T::Devolucao, T::Outro}));
    const QList<TipoDoc> pessoas = {T::Rg,          T::Cpf, T::Cnh, T::Matricula, T::Casamento,
                                    T::Comprovante, T::Car, T::Itr, T::Ccir,      T::Outro};
    EXPECT_EQ(tiposDoPapel(P::Detentor), pessoas);
    EXPECT_EQ(tiposDoPapel(P::Confrontante), pessoas);
}

// The spouse flag is decided before the kind: a spouse's document asks for the five personal
// fields even when it is a deed or Outro. Without the flag, Outro asks for a description and the
// other kinds tried here use the field list of their kind and role.
TEST(DialogoDoDocumento, camposMostradosPorTipoConjugeEPapel)
{
    const QStringList pessoais = {"nome", "cpf", "rg", "nascimento", "filiacao"};
    const struct
    {
        TipoDoc tipo;
        bool conjuge;
        Papel papel;
        QStringList campos;
    } casos[] = {
        {T::Rg, true, P::Detentor, pessoais},
        {T::Matricula, true, P::Confrontante, pessoais},
        {T::Outro, true, P::Detentor, pessoais},
        {T::Outro, false, P::Detentor, {"descricao"}},
        {T::Outro, false, P::Imovel, {"descricao"}},
        {T::Cpf, false, P::Detentor, camposDoTipo(T::Cpf, P::Detentor)},
        {T::Matricula, false, P::Imovel, camposDoTipo(T::Matricula, P::Imovel)},
        {T::Matricula, false, P::Confrontante, camposDoTipo(T::Matricula, P::Confrontante)},
        {T::Ccir, false, P::Imovel, camposDoTipo(T::Ccir, P::Imovel)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(camposDoDialogo(c.tipo, c.conjuge, c.papel), c.campos) << int(c.tipo) << c.conjuge;
    // Checked against a literal because the rows above take their expectation from camposDoTipo
    // itself and would follow it through any reordering.
    EXPECT_EQ(camposDoDialogo(T::Matricula, false, P::Imovel).first(), "matricula");
}

// The caller supplies the id. Everything else starts empty apart from the kind, which follows the
// role, and the origin, which starts as typed.
TEST(DialogoDoDocumento, documentoNovoComecaPeloPrimeiroTipoDoPapel)
{
    const Documento pessoa = documentoNovo(P::Confrontante, QStringLiteral("id-1"));
    EXPECT_EQ(pessoa.id, "id-1");
    EXPECT_EQ(pessoa.tipo, T::Rg);
    EXPECT_FALSE(pessoa.conjuge);
    EXPECT_TRUE(pessoa.arquivo.isEmpty() && pessoa.campos.isEmpty() && pessoa.duvidosos.isEmpty());
    EXPECT_FALSE(pessoa.data.isValid());
    EXPECT_EQ(pessoa.origem, "digitado");
    EXPECT_EQ(documentoNovo(P::Imovel, "x").tipo, T::Matricula);
}

TEST(DialogoDoDocumento, soRgCpfCnhEMatriculaSaoLidosComIa)
{
    const QString lida = QStringLiteral("Lê com IA (vaga do imóvel)");
    const QString digitada = QStringLiteral("Este documento é digitado: só RG, CPF, CNH e matrícula são lidos com IA");
    // Runs past both ends of the enum so that values naming no kind are also tried. The bounds 0
    // to 3 rely on RG, CPF, CNH and deed being the first four enumerators; putting another kind
    // before them breaks this test.
    for (int t = -1; t <= 11; ++t) {
        const bool le = t >= 0 && t <= 3;
        EXPECT_EQ(lidoComIa(T(t)), le) << t;
        EXPECT_EQ(dicaDaLeitura(T(t)), le ? lida : digitada) << t;
    }
}

// Typed values are merged into the document, not swapped for it: a key absent from the typed map,
// such as "filiacao", keeps its value. Values are trimmed before they are compared and stored, and
// an emptied one is removed from the map.
TEST(DialogoDoDocumento, coletarGuardaOuTiraAMarcaDeDuvida)
{
    Documento d = doc(T::Rg, {{"nome", "ANA"}, {"rg", "123"}, {"cpf", "111"}, {"filiacao", "fora da tabela"}});
    // The last of these has no value in the document: a reading may doubt a field it could not
    // fill, and the mark must be able to stand without a value.
    d.duvidosos = {"nome", "rg", "cpf", "nascimento"};
    coletarCampos(d, {{"nome", "  ANA "},      // the same value, blanks around: the doubt stays
                      {"rg", "124"},           // corrected: the doubt goes
                      {"cpf", "   "},          // emptied: the value goes, the doubt stays
                      {"nascimento", "1/2/3"}, // a first value where the reading doubted: the doubt goes
                      {"novo", "x"}});
    EXPECT_EQ(
        d.campos,
        (QMap<QString, QString>{
            {"nome", "ANA"}, {"rg", "124"}, {"filiacao", "fora da tabela"}, {"nascimento", "1/2/3"}, {"novo", "x"}}));
    // Two marks remain: one for the value that is unchanged after trimming, and one for the field
    // that was emptied. The two fields given a different value lose theirs.
    EXPECT_EQ(d.duvidosos, (QSet<QString>{"nome", "cpf"}));
    // Collecting the fields does not touch the origin.
    EXPECT_EQ(d.origem, "digitado");
}

// The slot key joins the role, the title in capitals without accents, the kind of reading and, for
// a spouse, ":conj". RG, CPF and CNH all read as "identidade", so for one person they share a
// slot. A deed reads as "matricula_final" for a neighbour and as "matricula" for the property or a
// holder.
TEST(LeituraDaFicha, vagaEDadosDoPedido)
{
    // Long enough to be cut in the slot key, which keeps the first 40 characters of the title: the
    // expected key ends in the middle of the second-last surname, at "CAV".
    const QString longo = QStringLiteral("José da Silva Pereira de Albuquerque Cavalcanti Neto");
    const struct
    {
        Papel papel;
        QString titulo;
        TipoDoc tipo;
        bool conjuge;
        const char* tipoLido;
        const char* vaga;
    } casos[] = {
        {P::Imovel, "Imóvel", T::Matricula, false, "matricula", "ficha:imovel:IMOVEL:matricula"},
        {P::Detentor, "Ana Souza", T::Matricula, false, "matricula", "ficha:proprietario:ANA SOUZA:matricula"},
        {P::Confrontante, "Bruno", T::Matricula, false, "matricula_final", "ficha:confrontante:BRUNO:matricula_final"},
        {P::Detentor, "Ana Souza", T::Rg, true, "identidade", "ficha:proprietario:ANA SOUZA:identidade:conj"},
        {P::Confrontante, "Caio", T::Cnh, false, "identidade", "ficha:confrontante:CAIO:identidade"},
        {P::Detentor, longo, T::Cpf, false, "identidade",
         "ficha:proprietario:JOSE DA SILVA PEREIRA DE ALBUQUERQUE CAV:identidade"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(vagaDaFicha(c.papel, c.titulo, c.tipo, c.conjuge), c.vaga);
        const QJsonObject dados =
            dadosDaLeituraDaFicha(c.papel, c.titulo, c.tipo, c.conjuge, {QStringLiteral("nome"), "cpf"});
        EXPECT_EQ(dados.value("tipo").toString(), c.tipoLido);
        // The request carries both the kind of reading and the exact document kind, because
        // "identidade" alone would not tell an RG from a CPF or a CNH.
        EXPECT_EQ(dados.value("tipoDocumento").toString(), chaveTipoDoc(c.tipo));
        EXPECT_EQ(dados.value("vaga").toString(), c.vaga);
        EXPECT_EQ(dados.value("pessoa").toString(), c.titulo); // whole, as written
        EXPECT_EQ(dados.value("conjuge"), QJsonValue(c.conjuge));
        EXPECT_EQ(dados.value("campos").toArray(), QJsonArray({"nome", "cpf"}));
        // Six keys are read in this loop and "papel" after it. The count makes the test fail when
        // a key is added without a check of its own.
        EXPECT_EQ(dados.keys().size(), 7);
    }
    // The role words are the ones used inside the slot key; changing them in one place alone would
    // make the two disagree.
    EXPECT_EQ(dadosDaLeituraDaFicha(P::Imovel, "Imóvel", T::Matricula, false, {}).value("papel"), "imovel");
    EXPECT_EQ(dadosDaLeituraDaFicha(P::Detentor, "A", T::Rg, false, {}).value("papel"), "proprietario");
    EXPECT_EQ(dadosDaLeituraDaFicha(P::Confrontante, "A", T::Rg, false, {}).value("papel"), "confrontante");
}

// The field that holds a document's bank number depends on the role as well as the kind: a
// neighbour's deed uses "imovelNumero", while a holder's or the property's uses "matricula".
TEST(GuardarNaFicha, numeroDoBancoPorTipoEPapel)
{
    const struct
    {
        TipoDoc tipo;
        Papel papel;
        const char* campo;
    } casos[] = {
        {T::Matricula, P::Confrontante, "imovelNumero"},
        {T::Matricula, P::Detentor, "matricula"},
        {T::Matricula, P::Imovel, "matricula"},
        {T::Ccir, P::Imovel, "codigoIncra"},
        {T::Itr, P::Detentor, "nirf"},
        {T::Car, P::Confrontante, "car"},
        {T::Rg, P::Detentor, ""},
        {T::Devolucao, P::Imovel, ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(campoDoNumeroNoBanco(c.tipo, c.papel), c.campo) << int(c.tipo);
        // Ties the two functions together: a kind goes to the bank exactly when the table names a
        // number field for it. A new kind has to be added to both.
        EXPECT_EQ(vaiParaOBanco(c.tipo), *c.campo != '\0') << int(c.tipo);
    }
}

TEST(GuardarNaFicha, substituiPeloIdOuAcrescenta)
{
    Ficha f = cartao(P::Detentor, "Ana", 0);
    f.documentos = {comId(doc(T::Rg, {{"rg", "1"}}), "a"), comId(doc(T::Cpf, {{"cpf", "2"}}), "b")};
    // Same id, other kind: the whole document is replaced in its place, so the first entry turns
    // from RG into CNH and the list does not grow. The next call brings an unknown id and is
    // appended, which makes three.
    guardarNaFicha(f, comId(doc(T::Cnh, {{"rg", "9"}}), "a"));
    guardarNaFicha(f, comId(doc(T::Comprovante, {}), "c"));
    ASSERT_EQ(f.documentos.size(), 3u);
    EXPECT_EQ(f.documentos[0].tipo, T::Cnh);
    EXPECT_EQ(f.documentos[0].campos.value("rg"), "9");
    EXPECT_EQ(f.documentos[2].id, "c");

    // Without an id a document is known only by being the same in everything.
    Ficha semId = cartao(P::Detentor, "Bia", 1);
    semId.documentos = {doc(T::Rg, {{"rg", "1"}}), doc(T::Rg, {{"rg", "2"}})};
    // The first entry differs only in its number, so the search has to compare the values and not
    // stop at the kind.
    EXPECT_EQ(indiceDoDocumento(semId, doc(T::Rg, {{"rg", "2"}})), 1);
    EXPECT_EQ(indiceDoDocumento(semId, doc(T::Rg, {{"rg", "3"}})), -1);
    EXPECT_EQ(indiceDoDocumento(f, comId(doc(T::Rg, {}), "zz")), -1);
}

// The title gives way to the name read only when it is empty or is exactly "Trecho" with a number.
// "trecho 3" in small letters and "Trecho" alone count as names somebody gave and stay. A spouse's
// document never renames the card, nor does one that brings no name.
TEST(GuardarNaFicha, tituloTomaONomeLidoSoDeFichaSemNomeOuDeTrecho)
{
    const struct
    {
        const char* titulo;
        bool conjuge;
        const char* nome;
        const char* depois;
    } casos[] = {
        {"Trecho 3", false, "Bruno Lima", "Bruno Lima"},
        {"trecho 3", false, "Bruno Lima", "trecho 3"},
        {"", false, "Bruno Lima", "Bruno Lima"},
        {"Trecho 3", true, "Cônjuge", "Trecho 3"},
        {"Trecho 3", false, "", "Trecho 3"},
        {"Carla", false, "Bruno Lima", "Carla"},
        {"Trecho", false, "Bruno Lima", "Trecho"},
    };
    for (const auto& c : casos) {
        Ficha f = cartao(P::Confrontante, QString::fromUtf8(c.titulo), 2);
        Documento d = comId(doc(T::Rg, {}, c.conjuge), "x");
        // With no name in the case the key is left out altogether, so that row tries a missing
        // field and not an empty one.
        if (*c.nome)
            d.campos.insert("nome", QString::fromUtf8(c.nome));
        guardarNaFicha(f, d);
        EXPECT_EQ(f.titulo, QString::fromUtf8(c.depois)) << c.titulo << " " << c.nome;
    }
}

// "Gravar" keeps only what was read, once: a reading that brought nothing
// leaves nothing to keep until a value is typed; and a document the card
// holds already, by its file's bytes or by its date and values, is named
// instead of added again. One scan may serve two kinds or both spouses.
TEST(GuardarNaFicha, recusaLeituraSemNadaEDocumentoQueAFichaJaTem)
{
    QTemporaryDir pasta;
    const auto gravar = [&](const char* nome, const QByteArray& bytes) {
        const QString c = pasta.filePath(QString::fromUtf8(nome));
        // The file is closed when f goes out of scope at the return, so the bytes are written out
        // before the path is used by a check.
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return c;
    };
    const QString foto = gravar("rg jose.jpg", "rg de José");
    const QString copia = gravar("copia no banco.jpg", "rg de José"); // the same bytes elsewhere
    const QString outra = gravar("rg maria.jpg", "rg de Maria");
    // The default date equals that of the document on the card, so rows that leave it out share
    // the date and differ in kind, file, values or spouse alone.
    const auto com = [](TipoDoc tipo, const QString& arquivo, std::initializer_list<std::pair<QString, QString>> campos,
                        bool conjuge = false, const QDate& data = QDate(2024, 1, 10)) {
        Documento d = doc(tipo, campos, conjuge);
        d.arquivo = arquivo;
        d.data = data;
        return d;
    };
    // Has a file as well as a value, so it can be recognised either way: by the bytes of its file,
    // or by its date together with its values.
    Documento naFicha = com(T::Rg, foto, {{"rg", "1.234.567"}});
    naFicha.id = "rg-1";
    naFicha.origem = "leitura";
    const QString nada =
        QStringLiteral("Nada foi lido neste arquivo: digite os dados do documento ou escolha outro arquivo.");
    // The message describes the document already on the card, not the one being saved: the row
    // with the same bytes under another path still expects the first file's name.
    const QString repetido = QStringLiteral("A ficha já tem este documento (RG · 10/01/2024 · lido com IA · rg "
                                            "jose.jpg): abra-o para mudá-lo em vez de gravá-lo de novo.");
    const struct
    {
        const char* caso;
        Documento documento;
        // Says that a reading ran and brought nothing. It refuses the document only while no value
        // has been typed, as the first two rows show.
        bool lidoSemNada;
        QString recusa;
    } casos[] = {
        {"lido sem nada, sem valor", com(T::Rg, outra, {}), true, nada},
        {"lido sem nada, valor digitado depois", com(T::Rg, outra, {{"nome", "Maria"}}), true, ""},
        {"sem leitura e sem valor, como sempre", com(T::Rg, outra, {}), false, ""},
        {"o mesmo arquivo de novo", com(T::Rg, foto, {}), false, repetido},
        {"o mesmo conteúdo noutro caminho", com(T::Rg, copia, {{"nome", "José"}}), false, repetido},
        {"mesma data e valores, sem arquivo", com(T::Rg, "", {{"rg", "1.234.567"}}), false, repetido},
        {"mesmos valores, outra data", com(T::Rg, "", {{"rg", "1.234.567"}}, false, QDate(2024, 1, 11)), false, ""},
        {"sem valores nem arquivo não é o mesmo", com(T::Rg, "", {}), false, ""},
        {"outro arquivo, outros valores", com(T::Rg, outra, {{"rg", "9"}}), false, ""},
        {"o mesmo arquivo como CPF", com(T::Cpf, foto, {}), false, ""},
        {"o mesmo arquivo, do cônjuge", com(T::Rg, foto, {}, true), false, ""},
        {"arquivos que não se leem não são o mesmo", com(T::Rg, pasta.filePath("sumiu.jpg"), {}), false, ""},
    };
    // Goes first in the list on purpose. Its file does not exist, so the search must step over it
    // to reach the real match behind it, and it must not be taken for equal to a new document
    // whose file is also gone.
    const Documento semArquivo = com(T::Rg, pasta.filePath("tambem sumiu.jpg"), {{"rg", "7"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(recusaDaGravacao({semArquivo, naFicha}, c.documento, c.lidoSemNada), c.recusa);
    }
    // The document edited is not its own repetition.
    EXPECT_EQ(recusaDaGravacao({naFicha}, naFicha, false), "");
    // One without a date or a file is named by what it has, no empty part.
    const Documento semData = com(T::Rg, "", {{"rg", "7"}}, false, QDate());
    // semData has no id, so it can't be recognised as the document being edited and counts as a
    // repetition of itself, unlike the one above that carries an id. The missing date and file
    // drop out together with their separators.
    EXPECT_EQ(recusaDaGravacao({semData}, semData, false),
              "A ficha já tem este documento (RG · digitado): abra-o para mudá-lo em vez de gravá-lo de novo.");
}

// "Gravar" looks at the card's other files by the file system alone: one
// that became a pipe, or a sparse file of 3 GB, since it was kept is no
// copy of the document and is not read, nor is the document's own file when
// no other file has its size; a file of the same size is read to tell.
TEST(GuardarNaFicha, arquivosDosOutrosQueMudaramNaoSaoLidos)
{
    QTemporaryDir pasta;
    const auto com = [](const QString& arquivo) {
        Documento d = doc(T::Rg, {});
        d.arquivo = arquivo;
        return d;
    };
    const QString pipe = pasta.filePath("rg no pipe.jpg");
    // Opening a pipe for reading waits until something writes to it, so code that tried to read
    // this file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString grande = gravarEm(pasta, "rg enorme.jpg", "rg");
    // The cast comes before the shift because 3 << 30 is 3221225472, more than a 32-bit int holds.
    // Growing the file by resize writes no content, so the test need not produce 3 GB of data.
    ASSERT_TRUE(QFile(grande).resize(qint64(3) << 30));
    const Documento novo = com(gravarEm(pasta, "rg novo.jpg", "rg de José"));
    // The counter keeps adding up over the whole process, so only the difference between two
    // readings means something.
    const qint64 antes = bytesLidosPelasImpressoes();
    EXPECT_EQ(recusaDaGravacao({com(pipe), com(grande)}, novo, false), "");
    // Not even the new document's own file was read: neither of the others is a regular file of
    // its size, so there was nothing to compare its bytes with.
    EXPECT_EQ(bytesLidosPelasImpressoes(), antes);

    // Of one size, the bytes tell: another content is another document.
    EXPECT_EQ(recusaDaGravacao({com(gravarEm(pasta, "rg outro.jpg", "rg de Maria"))}, novo, false), "");
    // Both texts take 11 bytes in UTF-8, the accented letter in the first counting as two. Equal
    // sizes force a comparison, and each file is read once: 22 bytes in all.
    EXPECT_EQ(bytesLidosPelasImpressoes() - antes, 2 * QFileInfo(novo.arquivo).size());
}

// The fingerprints kept with two documents decide between them and no file
// is looked at: the document's file now a pipe, the other's gone or of
// other bytes. With only the document's known, the other's file alone is
// read, and only when it is of the document's file's size.
TEST(GuardarNaFicha, impressoesGuardadasDecidemSemLerArquivo)
{
    QTemporaryDir pasta;
    const auto com = [](const QString& arquivo, const QString& impressao) {
        Documento d = doc(T::Rg, {{"nome", arquivo}}); // values of their own: only the file may match
        d.arquivo = arquivo;
        d.impressao = impressao;
        return d;
    };
    const QString pipe = pasta.filePath("rg trocado por pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Fingerprints of the bytes, as a door takes them: no file read for them.
    const QString doJose = impressaoDosBytes("rg de José");
    const QString deMaria = impressaoDosBytes("rg de Maria");
    const QString igual = gravarEm(pasta, "rg igual.jpg", "rg de José");
    // Taken after the fingerprints and the files are made, so that the final check counts only
    // what the comparisons read.
    const qint64 antesDeTudo = bytesLidosPelasImpressoes();
    const struct
    {
        const char* caso;
        Documento outro;
        bool repetido;
        // Bytes this comparison may read. It is zero in each row: the first two are settled by the
        // fingerprints on both sides, and the third has no size to compare because the document's
        // own file is a pipe.
        qint64 lidos;
    } casos[] = {
        {"a mesma impressão, o arquivo do outro sumido", com(pasta.filePath("sumiu.jpg"), doJose), true, 0},
        {"outra impressão, o arquivo do outro com os mesmos bytes", com(igual, deMaria), false, 0},
        {"o outro sem impressão, e este um pipe, sem tamanho a comparar", com(igual, ""), false, 0},
    };
    const Documento novo = com(pipe, doJose);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 antes = bytesLidosPelasImpressoes();
        // A refusal text stands for a repeated document. No reading is reported as empty here, so
        // the other reason to refuse can't be the cause.
        EXPECT_EQ(!recusaDaGravacao({c.outro}, novo, false).isEmpty(), c.repetido);
        EXPECT_EQ(bytesLidosPelasImpressoes() - antes, c.lidos);
    }
    // Its own file a regular one of the other's size: the other's is read, once.
    const Documento deste = com(gravarEm(pasta, "rg deste.jpg", "rg de José"), doJose);
    EXPECT_FALSE(recusaDaGravacao({com(igual, "")}, deste, false).isEmpty());
    // Measured from before the loop: its cases added nothing, and this last check read the other
    // document's 11 bytes. The document's own file was not read, since its fingerprint was already
    // known.
    EXPECT_EQ(bytesLidosPelasImpressoes() - antesDeTudo, QFileInfo(igual).size());
}

// What the bank brings and what the wizard read enter a card through the
// same rule: a document the card holds (the same file read again, the
// bank's copy of its file, one bank version brought twice) is not appended;
// another version, another kind or the spouse's is, after the others.
TEST(GuardarNaFicha, acrescentaSoOQueAFichaAindaNaoTem)
{
    QTemporaryDir pasta;
    const auto gravar = [&](const char* nome) {
        const QString c = pasta.filePath(QString::fromUtf8(nome));
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Both files get the same bytes, so the copy can be recognised by content although its
        // path differs.
        f.write("rg de Ana");
        return c;
    };
    const QString rg = gravar("rg ana.png");
    const QString copia = gravar("copia no banco.png");
    const auto com = [](Documento d, const QString& id, const QString& arquivo, const QDate& data) {
        d.id = id;
        d.arquivo = arquivo;
        d.data = data;
        return d;
    };
    const Documento lido = com(doc(T::Rg, {{"rg", "1.234"}}), "lido", rg, QDate(2024, 1, 10));
    // Has no file, so only its date and values can show it to be the same: with the date kept it
    // is a repetition, and with a later date it is another version and enters.
    const Documento doBanco = com(doc(T::Matricula, {{"matricula", "12.345"}}), "banco", "", QDate(2025, 1, 9));
    Ficha ficha = cartao(P::Detentor, "Ana", 0);
    ficha.documentos = {lido, doBanco};
    const struct
    {
        const char* caso;
        Documento documento;
        // Whether the document is added. Rows that bring a repeated document give it a new id, so
        // an unknown id alone is not enough to get in.
        bool entra;
    } casos[] = {
        {"o mesmo arquivo lido de novo", com(lido, "novo", rg, lido.data), false},
        {"a cópia do arquivo no banco", com(doc(T::Rg, {}), "novo", copia, QDate()), false},
        {"a mesma versão do banco de novo", com(doBanco, "novo", "", doBanco.data), false},
        {"outra versão do banco", com(doBanco, "novo", "", QDate(2025, 6, 1)), true},
        {"o mesmo arquivo como CPF", com(doc(T::Cpf, {}), "novo", rg, QDate()), true},
        {"o mesmo arquivo, do cônjuge", com(doc(T::Rg, {}, true), "novo", rg, QDate()), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Works on a copy so that a document added by one case is not there for the next.
        Ficha f = ficha;
        EXPECT_EQ(acrescentarNaFicha(f, c.documento), c.entra);
        QStringList ids;
        for (const Documento& d : f.documentos)
            ids << d.id;
        // Checks the order as well as the content: a new document goes to the end and the earlier
        // ones keep their places.
        EXPECT_EQ(ids, c.entra ? QStringList({"lido", "banco", "novo"}) : QStringList({"lido", "banco"}));
    }
}

TEST(AcoesDaFicha, conferirDigitarEEsvaziar)
{
    Ficha f = cartao(P::Detentor, "Ana", 0);
    // Confirming does two things: it stores the value and marks the field as accepted. Emptying a
    // field later has to undo both.
    confirmarDado(f, "cpf", "529.982.247-25");
    EXPECT_EQ(f.confirmados.value("cpf"), "529.982.247-25");
    EXPECT_TRUE(f.aceitos.contains("cpf"));

    // The name is the one field here whose typing also changes the card's title.
    digitarDado(f, "nome", "Ana Maria");
    EXPECT_EQ(f.titulo, "Ana Maria");
    EXPECT_TRUE(f.aceitos.contains("nome"));

    digitarDado(f, "nome", "");
    EXPECT_EQ(f.titulo, "Ana Maria"); // emptying the name leaves the title
    EXPECT_FALSE(f.confirmados.contains("nome"));
    EXPECT_FALSE(f.aceitos.contains("nome"));

    digitarDado(f, "cpf", "");
    // Nothing is left in either collection, because the name was already removed above and this
    // was the last field.
    EXPECT_TRUE(f.confirmados.isEmpty());
    EXPECT_TRUE(f.aceitos.isEmpty());

    // A value the host changed under the engineer's is seen once the
    // engineer confirms, types or empties that field.
    const std::function<void(Ficha&)> acoes[] = {
        [](Ficha& g) { confirmarDado(g, "percentual", "40,00"); },
        [](Ficha& g) { digitarDado(g, "percentual", "45"); },
        [](Ficha& g) { digitarDado(g, "percentual", ""); },
    };
    for (const auto& acao : acoes) {
        // Set again in each round because the action removes an entry. The second field is there
        // to show that only the field acted on is cleared: "uf" must remain after a confirmation,
        // a typed value and an emptied one alike.
        f.alteradosNoQuarvel = {{"percentual", "33,333"}, {"uf", "go"}};
        acao(f);
        EXPECT_EQ(f.alteradosNoQuarvel.keys(), QStringList{"uf"});
    }
}

// The name given to a new card is stored as a value but not marked as accepted, so it still waits
// for the engineer to confirm it. The card starts with no document and no row in the host, hence
// the index -1.
TEST(AcoesDaFicha, fichaNovaTemONomeConfirmadoMasNaoAceito)
{
    for (Papel p : {P::Detentor, P::Confrontante}) {
        const Ficha f = fichaNova(p, QStringLiteral("Dona Rosa"));
        EXPECT_EQ(f.papel, p);
        EXPECT_EQ(f.titulo, "Dona Rosa");
        EXPECT_EQ(f.indiceGeo, -1);
        EXPECT_TRUE(f.documentos.empty());
        EXPECT_EQ(f.confirmados, (QMap<QString, QString>{{"nome", "Dona Rosa"}}));
        EXPECT_TRUE(f.aceitos.isEmpty());
    }
}

namespace {

// A neighbour's segment card as the host's row makes it: holders and deed confirmed.
Ficha vizinho(const QString& nome, const QString& matricula, int indice)
{
    // The neighbour's deed number travels under "imovelNumero", the key used for a neighbour's
    // deed elsewhere in these tests. The index counts from 0.
    QJsonObject trecho{{"indice", indice}, {"nome", nome}, {"imovelNumero", matricula}};
    return fichaDoConfrontante(trecho);
}

} // namespace

// One neighbour along two segments has one card per segment: the same
// holders on the same deed, however written, or without a deed with the
// same CPF; nothing else joins them, a shared name least of all.
TEST(UmVizinhoEmVariosTrechos, mesmaPessoaEMesmaMatricula)
{
    const Ficha sebastiao = vizinho("Sebastião Pereira de Almeida", "12.345", 1);
    Ficha estrada = vizinho("Estrada Municipal SLV-040", "", 0);
    estrada.publico = true;
    Ficha dono = sebastiao;
    // Differs from the first card in its role alone, so the refusal in the table can only come
    // from the role.
    dono.papel = Papel::Detentor;
    const struct
    {
        const char* caso;
        Ficha outra;
        bool mesma;
    } casos[] = {
        {"o outro trecho, o nome escrito de outro jeito", vizinho("SEBASTIAO  pereira de almeida", "12345", 2), true},
        {"o mesmo nome em outra matrícula", vizinho("Sebastião Pereira de Almeida", "12.346", 2), false},
        {"o mesmo nome sem matrícula", vizinho("Sebastião Pereira de Almeida", "", 2), false},
        {"outra pessoa na mesma matrícula", vizinho("Sebastiana Pereira de Almeida", "12.345", 2), false},
        {"o casal e só um deles", vizinho("Sebastião Pereira de Almeida; Rosa Maria de Almeida", "12.345", 2), false},
        {"o proprietário de mesmo nome", dono, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(mesmosTitularesEMatricula(sebastiao, c.outra), c.mesma);
        // Asked in both directions because the answer must not depend on which card comes first;
        // otherwise a change would reach the other cards from one segment but not from another.
        EXPECT_EQ(mesmosTitularesEMatricula(c.outra, sebastiao), c.mesma);
    }
    // A possession along two segments: one person only by the CPF, never by the name.
    Ficha raimundo = vizinho("Raimundo Nonato Ferreira", "", 3);
    Ficha homonimo = vizinho("Raimundo Nonato Ferreira", "", 6);
    EXPECT_FALSE(mesmosTitularesEMatricula(raimundo, homonimo));
    raimundo.confirmados.insert("cpf", "932.640.518-42");
    // A CPF on one side alone proves nothing; the two cards join only once both have it. The
    // second is written without points or dash, so the comparison must look at the digits.
    EXPECT_FALSE(mesmosTitularesEMatricula(raimundo, homonimo));
    homonimo.confirmados.insert("cpf", "93264051842");
    EXPECT_TRUE(mesmosTitularesEMatricula(raimundo, homonimo));
    // Two CPFs on one deed are two people.
    Ficha outroSebastiao = vizinho("Sebastião Pereira de Almeida", "12.345", 2);
    outroSebastiao.confirmados.insert("cpf", "815.263.704-17");
    Ficha comCpf = sebastiao;
    comCpf.confirmados.insert("cpf", "111.444.777-35");
    // Two different CPFs outweigh an equal name and deed. A CPF missing on one side does not: the
    // next line still joins the cards by name and deed.
    EXPECT_FALSE(mesmosTitularesEMatricula(comCpf, outroSebastiao));
    EXPECT_TRUE(mesmosTitularesEMatricula(sebastiao, outroSebastiao));
    // A public road is nobody's property, so it does not match even itself; without this rule
    // several road segments could be counted as one person.
    EXPECT_FALSE(mesmosTitularesEMatricula(estrada, estrada));
    // An equal deed does not join cards that have no holder's name.
    EXPECT_FALSE(mesmosTitularesEMatricula(vizinho("", "12.345", 1), vizinho("", "12.345", 2)));
}

// Confirming, typing, adding or removing a document on one of the
// neighbour's cards does the same on its other cards, and nowhere else; the
// footer counts the neighbour once, at the worse colour of its cards.
TEST(UmVizinhoEmVariosTrechos, oQueSeFazNumaFichaValeNasOutrasEContaUmaVez)
{
    FichasDoDesenho fichas;
    fichas.confrontantes = {vizinho("Sebastião Pereira de Almeida", "12.345", 1),
                            vizinho("Raimundo Nonato Ferreira", "", 3),
                            vizinho("Sebastião Pereira de Almeida", "12.345", 2)};
    Documento rg = doc(TipoDoc::Rg, {{"nome", "Sebastião Pereira de Almeida"}});
    rg.id = "rg1";
    // Starts from the last card to show that the change also travels backwards through the list,
    // not just to the cards that follow.
    mudarComAsIrmas(fichas, fichas.confrontantes[2], [&](Ficha& f) { guardarNaFicha(f, rg); });
    mudarComAsIrmas(fichas, fichas.confrontantes[0], [](Ficha& f) { confirmarDado(f, "cpf", "815.263.704-17"); });
    // The name is one of the things that tie the cards together, so the other cards have to be
    // found while the names still agree. Afterwards both carry the new name and the removal below
    // still reaches both.
    mudarComAsIrmas(fichas, fichas.confrontantes[0], [](Ficha& f) { digitarDado(f, "nome", "Sebastião P. Almeida"); });
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const Ficha& f = fichas.confrontantes[size_t(i)];
        ASSERT_EQ(f.documentos.size(), 1u);
        EXPECT_EQ(f.documentos[0].id, "rg1");
        EXPECT_TRUE(f.aceitos.contains("cpf"));
        EXPECT_EQ(f.titulo, "Sebastião P. Almeida");
    }
    EXPECT_EQ(fichas.confrontantes[0].indiceGeo, 1); // each card keeps its segment
    EXPECT_EQ(fichas.confrontantes[2].indiceGeo, 2);
    // The card between the two belongs to somebody else and must stay as it was.
    EXPECT_TRUE(fichas.confrontantes[1].documentos.empty());
    EXPECT_FALSE(fichas.confrontantes[1].aceitos.contains("cpf"));
    mudarComAsIrmas(fichas, fichas.confrontantes[2], [&](Ficha& f) {
        // The position is looked up in each card the change reaches, because the same document may
        // sit at different places. The test for -1 matters: erasing at begin() - 1 is undefined.
        const int i = indiceDoDocumento(f, rg);
        if (i >= 0)
            f.documentos.erase(f.documentos.begin() + i);
    });
    EXPECT_TRUE(fichas.confrontantes[0].documentos.empty());

    // as_const picks the overload that gives pointers to const cards, which is the type the
    // counting functions are handed here.
    const std::vector<const Ficha*> sequencia = sequenciaDeFichas(std::as_const(fichas), Papel::Confrontante);
    // Colours are matched to cards by position. The first and third cards are one person with
    // green and yellow, counted once as yellow; the second is green. The result is 1, 1 and 0.
    const ContagemDeCores c = contarCoresPorPessoa(sequencia, {Cor::Verde, Cor::Verde, Cor::Amarelo});
    EXPECT_EQ(c.verdes, 1);
    EXPECT_EQ(c.amarelas, 1);
    EXPECT_EQ(c.vermelhas, 0);
}

// The rows of one neighbour and deed each say their segment, and the
// footer, which counts that neighbour once, says how many rows it counted
// for whom; rows of one person each say nothing more.
TEST(UmVizinhoEmVariosTrechos, asLinhasDizemOTrechoEORodapeContaAsLinhas)
{
    FichasDoDesenho fichas;
    fichas.confrontantes = {vizinho("Estrada Municipal", "", 0),     vizinho("Sebastião Prado", "12.345", 1),
                            vizinho("Sebastião Prado", "12.345", 2), vizinho("Raimundo Ferreira", "23.456", 3),
                            vizinho("Sebastião Prado", "12.345", 5), vizinho("Lia Prado", "34.567", 6)};
    fichas.confrontantes[0].publico = true;
    const std::vector<const Ficha*> sequencia = sequenciaDeFichas(std::as_const(fichas), Papel::Confrontante);
    // The label shows the index plus one: the rows at 1, 2 and 5 read as segments 2, 3 and 6.
    // Neighbours with a single row get no segment.
    EXPECT_EQ(nomesNaLista(sequencia),
              QStringList({"Estrada Municipal", "Sebastião Prado · trecho 2", "Sebastião Prado · trecho 3",
                           "Raimundo Ferreira", "Sebastião Prado · trecho 6", "Lia Prado"}));
    EXPECT_EQ(linhasDeUmaPessoa(sequencia), " · 6 linhas para 4 confrontantes (Sebastião Prado nos trechos 2, 3 e 6)");
    const ContagemDeCores c =
        contarCoresPorPessoa(sequencia, {Cor::Verde, Cor::Amarelo, Cor::Verde, Cor::Vermelho, Cor::Verde, Cor::Verde});
    // The six rows give four people: the road, the neighbour with three rows and the two with one
    // each. That neighbour's yellow outweighs its two greens, so the totals are 2 green, 1 yellow
    // and 1 red.
    EXPECT_EQ(c.verdes + c.amarelas + c.vermelhas, 4);

    fichas.confrontantes.pop_back();
    // With the last card already gone, this removes positions 2 to 4 and leaves the road and one
    // row of the repeated neighbour. The earlier sequence points into this list, so a fresh one is
    // built below.
    fichas.confrontantes.erase(fichas.confrontantes.begin() + 2, fichas.confrontantes.begin() + 5);
    const std::vector<const Ficha*> sozinhos = sequenciaDeFichas(std::as_const(fichas), Papel::Confrontante);
    // The neighbour's row loses its segment as soon as no other row reads the same.
    EXPECT_EQ(nomesNaLista(sozinhos), QStringList({"Estrada Municipal", "Sebastião Prado"}));
    EXPECT_EQ(linhasDeUmaPessoa(sozinhos), "");
}

// Two neighbour rows that read alike each say their segment, even when
// nothing makes them one person (a segment whose deed was emptied, or two
// people of one name); a card whose person left the table is not counted.
TEST(UmVizinhoEmVariosTrechos, nomesIguaisSempreComOTrechoEQuemSaiuNaoConta)
{
    FichasDoDesenho fichas;
    fichas.confrontantes = {vizinho("Sebastião Prado", "12.345", 1), vizinho("Sebastião Prado", "", 2),
                            vizinho("Lia Prado", "34.567", 3), vizinho("Sebastião Prado", "12.345", 4)};
    // This card shares its name and deed with the first one, so a count that did not leave it out
    // would turn that neighbour red.
    fichas.confrontantes[3].indiceGeo = -1;
    fichas.confrontantes[3].foraDaTabela = true;
    const std::vector<const Ficha*> sequencia = sequenciaDeFichas(std::as_const(fichas), Papel::Confrontante);
    // The row of the person who left the table has no segment to show and says so instead, while
    // the other two rows of that name keep theirs.
    EXPECT_EQ(nomesNaLista(sequencia), QStringList({"Sebastião Prado · trecho 2", "Sebastião Prado · trecho 3",
                                                    "Lia Prado", "Sebastião Prado · fora da tabela do Quarvel"}));
    const ContagemDeCores c = contarCoresPorPessoa(sequencia, {Cor::Verde, Cor::Verde, Cor::Amarelo, Cor::Vermelho});
    // The first two cards share a name, but the second has no deed, so they count as two people,
    // both green. The red of the fourth card appears nowhere in the totals.
    EXPECT_EQ(c.verdes, 2);
    EXPECT_EQ(c.amarelas, 1);
    EXPECT_EQ(c.vermelhas, 0);
}

// Index and title together decide first. If they find nothing, the title alone is enough, provided
// a single card of that role has it; with two such cards the answer is none, so that an action
// can't land on the wrong one.
TEST(AcharFicha, pelaLinhaETituloOuSoPeloTituloQuandoUnico)
{
    FichasDoDesenho f;
    f.proprietarios = {cartao(P::Detentor, "Ana", 0), cartao(P::Detentor, "Bia", 1), cartao(P::Detentor, "Bia", -1),
                       cartao(P::Detentor, "Caio", 3)};
    f.confrontantes = {cartao(P::Confrontante, "Ana", 0)};
    const struct
    {
        IdentidadeDaFicha id;
        const Ficha* achada;
        // Row in the holders' list, where 0 is the property, so the first holder is at 1. It is -1
        // when the card is not in that list, as with the neighbour in the last row.
        int linhaDonos;
    } casos[] = {
        {{P::Imovel, -1, "qualquer"}, &f.imovel, 0},
        {{P::Detentor, 0, "Ana"}, &f.proprietarios[0], 1},
        {{P::Detentor, -1, "Bia"}, &f.proprietarios[2], 3},
        {{P::Detentor, 1, "Bia"}, &f.proprietarios[1], 2},
        {{P::Detentor, 2, "Caio"}, &f.proprietarios[3], 4}, // the host renumbered its rows
        {{P::Detentor, 5, "Bia"}, nullptr, -1},             // two cards by that title
        {{P::Detentor, 0, "Zé"}, nullptr, -1},
        {{P::Confrontante, 0, "Ana"}, &f.confrontantes[0], -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(acharFicha(f, c.id), c.achada) << c.id.titulo.toStdString() << c.id.indiceGeo;
        EXPECT_EQ(linhaDaFicha(f, P::Detentor, c.id), c.linhaDonos) << c.id.titulo.toStdString();
    }
    // The neighbours' list has no property row in front, so its first card is at 0 and not at 1.
    EXPECT_EQ(linhaDaFicha(f, P::Confrontante, {P::Confrontante, 0, "Ana"}), 0);
    EXPECT_EQ(identidadeDe(f.proprietarios[1]).titulo, "Bia");
    EXPECT_EQ(identidadeDe(f.proprietarios[1]).indiceGeo, 1);
}

TEST(AcharFicha, mesmasFichasCampoACampo)
{
    FichasDoDesenho a;
    a.proprietarios = {cartao(P::Detentor, "Ana", 0)};
    FichasDoDesenho b = a;
    EXPECT_TRUE(mesmasFichas(a, b));
    b.proprietarios[0].aceitos.insert("cpf");
    EXPECT_FALSE(mesmasFichas(a, b));
    // Starts again from the equal copy before each change, so every inequality comes from a single
    // difference: an accepted field, an extra card or an extra document.
    b = a;
    b.confrontantes.push_back(cartao(P::Confrontante, "X", 1));
    EXPECT_FALSE(mesmasFichas(a, b));
    b = a;
    b.imovel.documentos.push_back(doc(T::Car, {}));
    EXPECT_FALSE(mesmasFichas(a, b));
}

TEST(AbrirArquivo, soPdfOuImagemQueExistaComoArquivo)
{
    QTemporaryDir pasta;
    // The content is a single letter whatever the suffix, so these cases are decided by name and
    // kind of file, not by what is inside.
    auto criar = [&](const QString& nome) {
        const QString c = pasta.filePath(nome);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return c;
    };
    // The suffix is in capitals, which must be accepted as well.
    const QString pdf = criar("matrícula 12.345.PDF");
    const QString jpg = criar("rg.jpeg");
    const QString script = criar("abrir.sh");
    const QString semSufixo = criar("leia-me");
    // A folder with a document's suffix; the suffix alone must not be enough.
    QDir(pasta.path()).mkdir("pasta.pdf");
    // The link ends in .pdf but leads to a script: the suffix that counts is the target's. In the
    // same way the .png link below opens because it leads to a PDF.
    ASSERT_TRUE(QFile::link(script, pasta.filePath("disfarce.pdf")));
    ASSERT_TRUE(QFile::link(pdf, pasta.filePath("atalho.png")));

    // The answer is the canonical path, with links resolved, so the expectation is made the same
    // way; the temporary folder may itself be reached through a link.
    const QString pdfReal = QFileInfo(pdf).canonicalFilePath();
    const struct
    {
        QString caminho;
        // Path to open, or empty when the file is refused, which covers blank paths and files that
        // don't exist.
        QString abre;
    } casos[] = {
        {pdf, pdfReal},
        {jpg, QFileInfo(jpg).canonicalFilePath()},
        {pasta.filePath("atalho.png"), pdfReal}, // a link to a document opens the document
        {script, ""},
        {semSufixo, ""},
        {pasta.filePath("pasta.pdf"), ""},
        {pasta.filePath("disfarce.pdf"), ""},
        {pasta.filePath("sumiu.pdf"), ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(arquivoQueAbre(c.caminho), c.abre) << c.caminho.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
