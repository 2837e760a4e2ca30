/*
 * Checks the rules behind the bank window: how entries fall into a tree of four groups (state,
 * comarca, registry office, document number), how a version's columns and details read, what the
 * filter matches, when a certificate has expired, and how a typed form becomes an entry or a
 * refusal. gruposDaEntrada works from one entry alone, while gruposDoBanco sees the whole bank and
 * can complete an entry from another with the same CNS. Dates are judged against a fixed day
 * passed in by the test. Only the test of refused fields touches the disk, because the answer
 * there depends on what the path really is.
 */
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include "ApoioImprimirRecusa.h"
#include "storage/BancoTela.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Every entry gets the same id, "e", so tests that mix entries tell them apart by position, not by
// id.
EntradaBanco entrada(TipoDoc tipo, const char* numero, const char* uf = "", const char* comarca = "",
                     const char* cartorio = "", const char* cns = "")
{
    EntradaBanco e;
    e.id = "e";
    e.tipo = tipo;
    e.numero = numero;
    e.uf = uf;
    e.comarca = comarca;
    e.cartorio = cartorio;
    e.cns = cns;
    return e;
}

// The labels are what the user reads, from the state down to the number; they keep the punctuation
// as typed.
QStringList rotulos(const EntradaBanco& e)
{
    QStringList r;
    for (const GrupoDoBanco& g : gruposDaEntrada(e))
        r << g.rotulo;
    return r;
}

// The keys decide which entries share a group, so they are normalised where the labels are not.
QStringList chaves(const EntradaBanco& e)
{
    QStringList c;
    for (const GrupoDoBanco& g : gruposDaEntrada(e))
        c << g.chave;
    return c;
}

TEST(ArvoreDoBanco, rotulosDosQuatroGrupos)
{
    // Each level has a placeholder or a shorter form when data is missing: the office reads as CNS
    // and name, as either one alone, or as "(sem cartório)".
    const struct
    {
        const char* caso;
        EntradaBanco e;
        QStringList rotulos;
    } casos[] = {
        {"completa",
         entrada(TipoDoc::Matricula, "12.345", "SP", "Itu", "1º Oficial", "12.345-6"),
         {"SP", "Itu", "CNS 12.345-6 \u2014 1º Oficial", "Matrícula 12.345"}},
        {"da ficha: sem UF nem nome do cartório",
         entrada(TipoDoc::Ccir, "950.041", "", "Itu", "", "123456"),
         {"(sem UF)", "Itu", "CNS 123456", "CCIR 950.041"}},
        {"só o nome do cartório",
         entrada(TipoDoc::Itr, "1", "GO", "", "CRI de Silvânia", ""),
         {"GO", "(sem comarca)", "CRI de Silvânia", "ITR 1"}},
        {"nada",
         entrada(TipoDoc::Car, "GO-52", "", "", "", ""),
         {"(sem UF)", "(sem comarca)", "(sem cartório)", "CAR GO-52"}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(rotulos(k.e), k.rotulos) << k.caso;
    // Each key starts with its parent's, so equal names under different parents stay apart. The
    // punctuation goes: "12.345-6" becomes "123456", and number "12.345" ends up as
    // "matricula12345".
    EXPECT_EQ(chaves(casos[0].e),
              (QStringList{"SP", "SP|Itu", "SP|Itu|CNS 123456", "SP|Itu|CNS 123456|matricula12345"}));
    // Without a CNS the office's name serves as its key, and a missing comarca puts its
    // placeholder into the path.
    EXPECT_EQ(chaves(casos[2].e)[2], "GO|(sem comarca)|CRI de Silvânia");
}

TEST(ArvoreDoBanco, umCartorioPeloCnsDeQualquerJeitoQueSeEscreva)
{
    const EntradaBanco daLeitura = entrada(TipoDoc::Matricula, "12.345", "GO", "Silvânia", "", "025478");
    const EntradaBanco doEscritorio =
        entrada(TipoDoc::Matricula, "23.456", "GO", "Silvânia", "Cartório de Registro de Imóveis", "02.547-8");
    // Differs from the office above by the last digit of the CNS alone, which is enough to make it
    // another office.
    const EntradaBanco outroCartorio = entrada(TipoDoc::Matricula, "23.456", "GO", "Silvânia", "", "02.547-9");
    EXPECT_EQ(gruposDaEntrada(daLeitura)[2].chave, gruposDaEntrada(doEscritorio)[2].chave);
    EXPECT_NE(gruposDaEntrada(doEscritorio)[2].chave, gruposDaEntrada(outroCartorio)[2].chave);
}

// A certificate filed without its state or comarca joins the office its
// CNS names; one of another state, or an unknown CNS, stays where it was.
TEST(ArvoreDoBanco, entradaSemUfOuComarcaVaiParaOCartorioDoSeuCns)
{
    // The one complete entry: its state, comarca and office name are what the incomplete ones can
    // borrow.
    const EntradaBanco escritorio =
        entrada(TipoDoc::Matricula, "23.456", "GO", "Silvânia", "Cartório de Registro de Imóveis", "02.547-8");
    const struct
    {
        const char* caso;
        EntradaBanco e;
        QString cartorio; // the key of its office group
    } casos[] = {
        {"sem UF", entrada(TipoDoc::Matricula, "8.910", "", "Silvânia", "", "025478"), "GO|Silvânia|CNS 025478"},
        {"sem UF nem comarca", entrada(TipoDoc::Matricula, "8.910", "", "", "", "025478"), "GO|Silvânia|CNS 025478"},
        {"sem comarca", entrada(TipoDoc::Ccir, "1", "GO", "", "", "02.547-8"), "GO|Silvânia|CNS 025478"},
        {"outra UF", entrada(TipoDoc::Matricula, "8.910", "SP", "", "", "025478"), "SP|(sem comarca)|CNS 025478"},
        {"CNS desconhecido", entrada(TipoDoc::Matricula, "8.910", "", "", "", "999999"),
         "(sem UF)|(sem comarca)|CNS 999999"},
        {"sem CNS", entrada(TipoDoc::Matricula, "8.910", "", "Silvânia"), "(sem UF)|Silvânia|(sem cartório)"},
    };
    for (const auto& c : casos) {
        // The office may come before or after the entry in the bank.
        for (const bool antes : {true, false}) {
            // The groups come back in the order of the entries, so the office's entry is at 0 when
            // it goes first and at 1 otherwise. Index 2 within an entry's groups is the office
            // level.
            const auto grupos = antes ? gruposDoBanco({escritorio, c.e}) : gruposDoBanco({c.e, escritorio});
            EXPECT_EQ(grupos[antes ? 1 : 0][2].chave, c.cartorio) << c.caso;
            // The office's own key must not change either, whatever the incomplete entry beside it
            // lacks.
            EXPECT_EQ(grupos[antes ? 0 : 1][2].chave, "GO|Silvânia|CNS 025478") << c.caso;
            if (c.cartorio.startsWith("GO|")) { // joined: its office reads as the office's own entry
                EXPECT_EQ(grupos[antes ? 1 : 0][2].rotulo, "CNS 02.547-8 \u2014 Cartório de Registro de Imóveis")
                    << c.caso;
            }
        }
    }
}

TEST(ArvoreDoBanco, numeroComESemPontosNumSoGrupoMasItuEITUSeparados)
{
    // Only the number is normalised here: "12.345" and "12345" meet, but "Itu" and "ITU" stay two
    // comarcas. The type is part of the number's key, so a CCIR 12345 never joins a Matrícula
    // 12345.
    const EntradaBanco comPontos = entrada(TipoDoc::Matricula, "12.345", "SP", "Itu");
    const EntradaBanco semPontos = entrada(TipoDoc::Matricula, "12345", "SP", "Itu");
    const EntradaBanco maiusculas = entrada(TipoDoc::Matricula, "12345", "SP", "ITU");
    const EntradaBanco outroTipo = entrada(TipoDoc::Ccir, "12345", "SP", "Itu");
    EXPECT_EQ(gruposDaEntrada(comPontos)[3].chave, gruposDaEntrada(semPontos)[3].chave);
    EXPECT_NE(gruposDaEntrada(semPontos)[1].chave, gruposDaEntrada(maiusculas)[1].chave);
    EXPECT_NE(gruposDaEntrada(semPontos)[3].chave, gruposDaEntrada(outroTipo)[3].chave);
}

// The date as Qt writes "dd/MM/yyyy", at the edges of the hand-made form.
TEST(ArvoreDoBanco, colunasDaVersaoComADataComoOQt)
{
    EntradaBanco e = entrada(TipoDoc::Matricula, "1");
    e.descricao = "inteiro teor";
    EXPECT_EQ(colunasDaVersao(e), (QStringList{"versão", "", "inteiro teor"}));
    // The years 999, 10000 and -44 don't fill exactly four digits, and year 1 needs padding; these
    // are where a hand-written format could part from Qt's. The expected text is therefore asked
    // of Qt itself.
    for (const QDate& data : {QDate(2024, 1, 5), QDate(1999, 12, 31), QDate(1, 1, 1), QDate(9999, 12, 31),
                              QDate(999, 7, 8), QDate(10000, 1, 1), QDate(-44, 3, 15)}) {
        e.data = data;
        EXPECT_EQ(colunasDaVersao(e)[1], data.toString("dd/MM/yyyy")) << data.toString(Qt::ISODate).toStdString();
    }
    // A literal as well, so the day and month order is pinned without relying on Qt for both
    // sides.
    e.data = QDate(2024, 1, 5);
    EXPECT_EQ(colunasDaVersao(e)[1], "05/01/2024");
}

TEST(FiltroDoBanco, normalizadoDosDoisLados)
{
    EntradaBanco e = entrada(TipoDoc::Matricula, "12.345", "GO", "Silvânia", "Cartório Único", "02.547-8");
    e.descricao = "certidão de inteiro teor";
    e.campos.insert("proprietarios", "José Antônio Ribeiro");
    // Copied before the description changes below. With the number stored both ways, each filter
    // is tried against "12.345" and "12345", so punctuation must not matter on either side.
    EntradaBanco semPontos = e;
    semPontos.numero = "12345";
    const struct
    {
        const char* filtro;
        bool passa;
    } casos[] = {
        {"", true},         {"12.345", true},       {"12345", true},   {"silvania", true}, {"CARTORIO UNICO", true},
        {"02.547-8", true}, {"jose antonio", true}, {"INTEIRO", true}, {"go", false},      {"matricula", false},
        {"Goiânia", false},
    };
    // Accents and case are ignored, and the owners' field is searched too ("jose antonio"). "go"
    // fails although the state is GO, so the state is not searched, and neither is the type's
    // name.
    for (const auto& k : casos) {
        EXPECT_EQ(passaNoFiltro(e, filtroDoBanco(k.filtro)), k.passa) << k.filtro;
        EXPECT_EQ(passaNoFiltro(semPontos, filtroDoBanco(k.filtro)), k.passa) << k.filtro << " sem pontos";
    }
    e.descricao = "matrícula atualizada";
    EXPECT_TRUE(passaNoFiltro(e, filtroDoBanco("matricula"))) << "pela descrição, não pelo tipo";
}

TEST(ValidadeNoBanco, soCertidaoDeMatriculaDepoisDaValidade)
{
    // A fixed day keeps the result independent of the clock. With 30 days of validity, a
    // certificate of 11/05/2025 still holds on 10/06/2025 and one of 10/05/2025 has expired.
    const QDate hoje(2025, 6, 10);
    const struct
    {
        const char* caso;
        TipoDoc tipo;
        QDate data;
        bool vencida;
    } casos[] = {
        {"matrícula com exatamente 30 dias", TipoDoc::Matricula, hoje.addDays(-30), false},
        {"matrícula com 31 dias", TipoDoc::Matricula, hoje.addDays(-31), true},
        {"matrícula sem data", TipoDoc::Matricula, QDate(), false},
        {"CCIR antigo", TipoDoc::Ccir, hoje.addYears(-3), false},
        {"ITR antigo", TipoDoc::Itr, hoje.addYears(-3), false},
        {"CAR antigo", TipoDoc::Car, hoje.addYears(-3), false},
    };
    for (const auto& k : casos) {
        EntradaBanco e = entrada(k.tipo, "1");
        e.data = k.data;
        EXPECT_EQ(certidaoVencida(e, hoje, 30), k.vencida) << k.caso;
    }
}

TEST(DetalhesNoBanco, soOQueTemValorEUsadoEmSempre)
{
    EntradaBanco e = entrada(TipoDoc::Matricula, "12.345", "GO", "Silvânia", "", "025478");
    e.data = QDate(2025, 1, 31);
    // areaTotal is empty and numero holds a JSON number; neither gets a row below.
    e.campos = {{"proprietarios", "Ana; Bruno"}, {"areaTotal", ""}, {"denominacao", "Fazenda"}, {"numero", 7}};
    e.arquivo = "/dados/banco/arquivos/e.pdf";
    // The order is part of the contract: the entry's own data, then its fields, then use and file.
    // The empty office has no row, "0 projeto(s)" is still shown, and the path is cut down to the
    // file name. nomeDado supplies the field labels, so rewording one does not break this test.
    EXPECT_EQ(detalhesDaEntrada(e), (std::vector<std::pair<QString, QString>>{
                                        {"Tipo", "Matrícula"},
                                        {"Número", "12.345"},
                                        {"CNS", "025478"},
                                        {"Comarca", "Silvânia"},
                                        {"UF", "GO"},
                                        {"Data", "31/01/2025"},
                                        {nomeDado("denominacao"), "Fazenda"},
                                        {nomeDado("proprietarios"), "Ana; Bruno"},
                                        {"Usado em", "0 projeto(s)"},
                                        {"Arquivo", "e.pdf"},
                                    }));
    e.projetos = {"p1", "p2"};
    // With no file its row disappears, which leaves the project count as the last one.
    e.arquivo.clear();
    EXPECT_EQ(detalhesDaEntrada(e).back(), (std::pair<QString, QString>{"Usado em", "2 projeto(s)"}));
}

// Stands for today in the form tests: a certificate dated 16/12/2026 is accepted and one dated the
// day after is refused.
const QDate kHojeDoBanco(2026, 12, 16);

TEST(NovoNoBanco, entradaDoFormulario)
{
    FormularioDoBanco f;
    f.tipo = TipoDoc::Ccir;
    // The values are padded with spaces to show the trimming. The state is also raised to
    // capitals, while the comarca keeps its case, and "1/5/2025" is read day first, as 1 May.
    f.numero = "  950.041  ";
    f.uf = " sp ";
    f.comarca = " itu ";
    f.cartorio = " 1º Oficial ";
    f.cns = " 12.345-6 ";
    f.data = " 1/5/2025 ";
    f.proprietarios = "  ";
    f.descricao = " 2025 ";
    EntradaDigitada digitada = entradaDoFormulario(f, kHojeDoBanco);
    ASSERT_EQ(digitada.recusa, Recusa());
    // A reference into digitada, not a copy: each later assignment to digitada replaces the entry
    // it refers to, so the checks on e below see the newest result.
    const EntradaBanco& e = digitada.entrada;
    EXPECT_EQ(e.tipo, TipoDoc::Ccir);
    EXPECT_EQ(QStringList({e.numero, e.uf, e.comarca, e.cartorio, e.cns, e.descricao}),
              QStringList({"950.041", "SP", "itu", "1º Oficial", "12.345-6", "2025"}));
    EXPECT_EQ(e.data, QDate(2025, 5, 1));
    // Owners made of blanks alone add no field, rather than an empty one.
    EXPECT_TRUE(e.campos.isEmpty());
    EXPECT_TRUE(e.id.isEmpty());
    EXPECT_TRUE(e.arquivo.isEmpty());
    EXPECT_TRUE(e.projetos.isEmpty());
    EXPECT_FALSE(e.adicionado.isValid());

    f.proprietarios = " Ana Souza ";
    digitada = entradaDoFormulario(f, kHojeDoBanco);
    ASSERT_EQ(digitada.recusa, Recusa());
    EXPECT_EQ(e.campos, (QJsonObject{{"proprietarios", "Ana Souza"}}));

    // Blanks trim to nothing, so the number counts as missing. The form still holds a state and a
    // CNS, but the refused result carries neither.
    f.numero = "   ";
    digitada = entradaDoFormulario(f, kHojeDoBanco);
    EXPECT_EQ(digitada.recusa, (Recusa{"numero", -1, "Informe o número."}));
    EXPECT_TRUE(e.uf.isEmpty() && e.cns.isEmpty()) << "nada a acrescentar de um formulário recusado";

    // The number must be put back first, or its refusal would hide what happens to the state.
    f.numero = "950.041";
    f.uf = "Goiás";
    digitada = entradaDoFormulario(f, kHojeDoBanco);
    ASSERT_EQ(digitada.recusa, Recusa());
    EXPECT_EQ(e.uf, "GO") << "a UF escrita por extenso fica pela sigla";

    // This form is a CCIR; the next test leaves the type at its default, and there an empty date
    // is refused.
    f.data.clear();
    digitada = entradaDoFormulario(f, kHojeDoBanco);
    ASSERT_EQ(digitada.recusa, Recusa()) << "um CCIR pode ficar sem data";
    EXPECT_FALSE(e.data.isValid()) << "sem data dada, nenhuma: nunca a de hoje";
}

// Each field that fails its check: the entry is refused, the reason names
// the field, and the field is given so the dialog puts the cursor there.
TEST(NovoNoBanco, entradaRecusaCadaCampoQueNaoConfere)
{
    QTemporaryDir pasta;
    const QString existe = pasta.filePath("m.pdf");
    // The files are created but left empty, so acceptance rests on the path and the name, not on
    // the content. The capitals in "FOTO.PNG" check that the extension's case is ignored.
    for (const char* nome : {"m.pdf", "nota.txt", "FOTO.PNG"}) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    // These arrays own the bytes that the table below points into through constData, so they must
    // live until the loop ends.
    const QByteArray txt = pasta.filePath("nota.txt").toUtf8();
    const QByteArray png = pasta.filePath("FOTO.PNG").toUtf8();
    const QByteArray dir = pasta.path().toUtf8();
    const QByteArray pipe = pasta.filePath("pipe.pdf").toUtf8();
    // A named pipe whose name ends in .pdf passes a check of the extension alone. Opening one for
    // reading can wait forever for a writer, so the form must refuse it without trying to read it.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QByteArray recusaDoPipe =
        "Arquivo: \"" + pipe
        + "\" não pode ser guardado: não é um arquivo comum (é uma pasta, um pipe ou um dispositivo).";
    const struct
    {
        const char* campo;
        const char* valor;
        const char* recusa; // its beginning; empty when accepted
    } casos[] = {
        {"numero", "", "Informe o número."},
        {"numero", "12a34", "Número: "},
        {"numero", "12.345", ""},
        {"uf", "ZZ", "UF: "},
        {"uf", "go", ""},
        {"cns", "02x547", "CNS: "},
        {"cns", "02547", "CNS: "},
        {"cns", "02.547-7", ""},
        {"data", "", "Data da certidão: informe a data da certidão; a validade conta dela."},
        {"data", "31/02/2025", "Data da certidão: a data \"31/02/2025\" não existe"},
        {"data", "17/12/2026", "Data da certidão: 17/12/2026 é depois de hoje (16/12/2026)"},
        {"data", "16/12/2026", ""},
        {"arquivo", "/nao/existe/m.pdf", "Arquivo: \"/nao/existe/m.pdf\" não existe neste computador."},
        {"arquivo", dir.constData(), "Arquivo: \""},
        {"arquivo", pipe.constData(), recusaDoPipe.constData()},
        {"arquivo", txt.constData(),
         "Arquivo: o banco guarda só PDF ou imagem (.pdf, .jpg, .jpeg, .png); \"nota.txt\" não é."},
        {"arquivo", png.constData(), ""},
        {"arquivo", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " = " + k.valor);
        // Each case starts from a form that would be accepted and replaces one field, so a refusal
        // can only come from that field.
        FormularioDoBanco f;
        f.numero = "12.345";
        f.data = "01/05/2025";
        f.arquivo = existe;
        // Maps the case's field name to the member of this round's form, so it has to be rebuilt
        // with the form. at() throws on a name missing from the map, where operator[] would hand
        // back a null pointer to write through.
        const std::map<std::string, QString*> campos = {
            {"numero", &f.numero}, {"uf", &f.uf}, {"cns", &f.cns}, {"data", &f.data}, {"arquivo", &f.arquivo}};
        *campos.at(k.campo) = QString::fromUtf8(k.valor);
        const Recusa recusa = entradaDoFormulario(f, kHojeDoBanco).recusa;
        // An empty expected text means the value must be accepted; the remaining checks apply to
        // refusals.
        EXPECT_EQ(recusa.vazia(), *k.recusa == '\0');
        if (recusa.vazia())
            continue;
        // Only the beginning is compared, as some messages go on after it; the folder's is checked
        // whole after the loop.
        EXPECT_TRUE(recusa.motivo.startsWith(QString::fromUtf8(k.recusa))) << recusa.motivo.toStdString();
        EXPECT_EQ(recusa.campo, k.campo);
        EXPECT_EQ(recusa.linha, -1);
    }
    // A folder is said to be one, not to be missing.
    FormularioDoBanco f;
    // Number and date are valid again, so the folder given as the file is the one thing left to
    // refuse.
    f.numero = "12.345";
    f.data = "01/05/2025";
    f.arquivo = pasta.path();
    EXPECT_EQ(
        entradaDoFormulario(f, kHojeDoBanco).recusa,
        (Recusa{"arquivo", -1,
                QStringLiteral("Arquivo: \"%1\" é uma pasta; escolha o arquivo do documento.").arg(pasta.path())}));
    // The file dialog offers the same four extensions that the refusal of "nota.txt" lists; the
    // two must change together.
    EXPECT_EQ(filtroDoArquivoDoBanco(), "PDF ou imagem (*.pdf *.jpg *.jpeg *.png)");
}

TEST(NovoNoBanco, textoDoAdicionado)
{
    // The list holds the versions that were there before the new one; empty means it is the first,
    // and the short text is enough.
    EXPECT_EQ(textoDoAdicionado({}), "Adicionado.");
    EntradaBanco nova = entrada(TipoDoc::Matricula, "1");
    nova.data = QDate(2025, 4, 2);
    EntradaBanco velha = nova;
    velha.data = QDate(2024, 1, 1);
    // The count is the size of the list, 2, and the date is that of the newer version, 02/04/2025,
    // not 01/01/2024.
    EXPECT_EQ(textoDoAdicionado({nova, velha}),
              "Adicionado como nova versão (já havia 2, a mais recente de 02/04/2025).");
    // The order is checked too, not just which types the bank takes.
    EXPECT_EQ(tiposDoBanco(), (std::vector<TipoDoc>{TipoDoc::Matricula, TipoDoc::Ccir, TipoDoc::Itr, TipoDoc::Car}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
