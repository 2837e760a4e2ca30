/*
 * Drives the registry window by its buttons, tabs and fields, then checks three places after an
 * action: the status text, the widgets and the registry file on disk. One fixture writes a small
 * registry before each test, and a second one derived from it adds a document bank with files
 * inside and outside the data folder. A test adds its own records with guardar before abrir, or
 * after it when the point is a file that changed behind the open window. Questions and file
 * pickers are answered by callbacks on the simulated host, so a callback has to be in place before
 * the click that needs it.
 */
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QProgressDialog>
#include <QTimer>

#include "ApoioCadastro.h"
#include "ApoioGestos.h"
#include "formats/OdsWriter.h"
#include "recebidos/GuardaDasCopias.h"
#include "recebidos/Impressao.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Reads the registry again at each call and keeps the stored order, so comparing with a list also
// checks that records were appended or removed in place.
QStringList nomesNoArquivo()
{
    QStringList nomes;
    for (const PessoaCad& p : cadastro().pessoas)
        nomes << p.nome();
    return nomes;
}

// Tests address these records by id and by row: row 0 is Ana ("a"), row 1 Bruno ("b"), row 2 Davi
// ("d"). Davi has no CPF and no spouse, which leaves him free for the spouse and same-name cases.
class AcoesDoCadastro : public JanelaDoCadastro
{
protected:
    void SetUp() override
    {
        Cadastro c;
        c.pessoas = {pessoaCad("a", "Ana Souza", "111.444.777-35"), pessoaCad("b", "Bruno Souza", "529.982.247-25"),
                     pessoaCad("d", "Davi Rocha")};
        // Marriage is stored on both records. Both sides are set here so that the tests for
        // changing a spouse or deleting one start from a matched pair.
        c.pessoas[0].conjuge = "b";
        c.pessoas[1].conjuge = "a";
        // Both spouses hold the property, so deleting one person must leave the other as a holder.
        c.imoveis = {imovelCad("i", "12.345", {"a", "b"})};
        guardar(c);
    }

    // The questions the host was asked, as "title: question".
    QStringList perguntas()
    {
        // Goes through the host's log of yes/no calls, so a test with several questions looks at
        // the size or at last() to find the newest.
        QStringList p;
        for (const HostSimulado::Chamada& c : host.chamadasDe("perguntarSimNao"))
            p << c.argumentos.join(": ");
        return p;
    }
};

TEST_F(AcoesDoCadastro, salvarRecusaSemNomeOuSemNumero)
{
    ASSERT_TRUE(abrir());
    // The raw bytes are compared, not the parsed records, so even a rewrite with equal content but
    // another layout would be noticed.
    const QByteArray antes = lerBytes(arquivo("cadastro/cadastro.json"));
    // The tabs are 0 people, 1 properties, 2 duplicates. A name of blanks counts as no name, a
    // valid CPF alone on the duplicates tab is still refused for the missing name, and "s/n" fails
    // because the number must have digits.
    const struct
    {
        int aba;
        const char* campo;
        const char* valor;
        const char* recusa;
    } casos[] = {
        {0, "nome", "   ", "Nome: informe o nome."},
        {2, "cpf", "111.444.777-35", "Nome: informe o nome."},
        {1, "numero", "s/n", "Número (matrícula/transcrição): escreva só algarismos (\"s/n\" não é um número)."},
    };
    // The form refused is let go at the next tab.
    host.conduzirPorNome["zelSalvarAlteracoes"] = [](QDialog* d) {
        // Discarding lets the tab change go through; otherwise the refused text would stay in the
        // form and spoil the next case.
        Gestos::clicarNoBotao<QPushButton>(d, "zelSalvarAlteracoesDescartar");
        return 0;
    };
    for (const auto& k : casos) {
        abas()->setCurrentIndex(k.aba);
        campo(k.campo)->setText(k.valor);
        clicar("zelCadSalvar");
        EXPECT_EQ(estado(), k.recusa) << k.aba;
        EXPECT_TRUE(estadoEmErro());
        EXPECT_EQ(lerBytes(arquivo("cadastro/cadastro.json")), antes) << k.aba;
    }
}

TEST_F(AcoesDoCadastro, salvarAPessoaMostradaGuardaOQueOAssistenteGravouNoMeioTempo)
{
    ASSERT_TRUE(abrir());
    selecionar(2);
    // The blanks around the word are deliberate: the stored value is expected without them.
    campo("profissao")->setText("  lavrador ");

    // The wizard records someone while the window is open.
    Cadastro outro = cadastro();
    // Eva reaches the file after the window loaded its three people. Saving Davi must start from
    // the file as it is now; writing back the window's older list would drop her.
    outro.pessoas.push_back(pessoaCad("e", "Eva Lima", "390.533.447-05"));
    guardar(outro);

    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    const Cadastro depois = cadastro();
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Ana Souza", "Bruno Souza", "Davi Rocha", "Eva Lima"}));
    EXPECT_EQ(depois.pessoa("d")->dados.value("profissao"), "lavrador");
    // Saving by hand also marks the person as checked today.
    EXPECT_EQ(depois.pessoa("d")->conferido, QDate::currentDate());
    // The count goes from 3 to 4 although only Davi was edited, which shows that the window
    // reloads the file after saving.
    EXPECT_EQ(abas()->tabText(0), "Pessoas (4)");
    EXPECT_EQ(campo("nome")->text(), "Davi Rocha") << "a entrada salva continua no formulário";
    EXPECT_EQ(linhaAtual(), 2);
}

TEST_F(AcoesDoCadastro, conjugeTrocadoSoltaOAntigoEPrendeONovo)
{
    ASSERT_TRUE(abrir());
    selecionar(0);
    // The combo is searched by the person's id, kept as item data, because the visible names need
    // not be unique.
    conjuge()->setCurrentIndex(conjuge()->findData("d"));
    clicar("zelCadSalvar");
    Cadastro c = cadastro();
    EXPECT_EQ(c.pessoa("a")->conjuge, "d");
    EXPECT_EQ(c.pessoa("d")->conjuge, "a");
    // Bruno still pointed to Ana before this save. Without clearing his side he would be married
    // to someone whose record names Davi.
    EXPECT_EQ(c.pessoa("b")->conjuge, "");
    // Rows are Ana, Bruno, Davi. The dash in the middle is Bruno, now without a spouse.
    EXPECT_EQ(coluna(3), (QStringList{"Davi Rocha", "\u2014", "Ana Souza"}));

    // Entry 0 of the combo stands for no spouse. Ana is still in the form after the first save, so
    // no row is picked again, and clearing her side must clear Davi's too.
    conjuge()->setCurrentIndex(0);
    clicar("zelCadSalvar");
    c = cadastro();
    EXPECT_EQ(c.pessoa("a")->conjuge, "");
    EXPECT_EQ(c.pessoa("d")->conjuge, "");
}

TEST_F(AcoesDoCadastro, novoNosDuplicadosVoltaParaPessoasEAcrescenta)
{
    Cadastro c = cadastro();
    // Same name and same CPF as "a", so the duplicates tab has a pair to select at row 0.
    c.pessoas.push_back(pessoaCad("a2", "Ana Souza", "111.444.777-35"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    selecionar(0);
    clicar("zelCadNovo");
    EXPECT_EQ(abas()->currentIndex(), 0);
    // Both the current row and the selection must go. A row left current would make the next save
    // look like an edit of that person.
    EXPECT_EQ(linhaAtual(), -1);
    EXPECT_FALSE(tabela()->selectionModel()->hasSelection());
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    EXPECT_EQ(estado(), "Preencha e clique em Salvar.");

    campo("nome")->setText("Fábio Nunes");
    conjuge()->setCurrentIndex(conjuge()->findData("d"));
    clicar("zelCadSalvar");
    c = cadastro();
    // Three from the fixture, the second Ana and the new Fábio: the save appends and does not
    // overwrite the pair that was selected.
    ASSERT_EQ(c.pessoas.size(), 5u);
    const PessoaCad& f = c.pessoas.back();
    EXPECT_EQ(f.nome(), "Fábio Nunes");
    EXPECT_EQ(f.origem, "manual");
    EXPECT_EQ(f.conjuge, "d");
    // The new person's id exists only once the record is made, so Davi's side of the marriage has
    // to be filled in the same save.
    EXPECT_EQ(c.pessoa("d")->conjuge, f.id);
    EXPECT_EQ(campo("nome")->text(), "Fábio Nunes");
}

TEST_F(AcoesDoCadastro, salvarNosDuplicadosSalvaAPessoaMostrada)
{
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("a2", "Ana Souza", "111.444.777-35"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    // Selecting a pair fills the form with one of its two people, here "a", and Salvar writes to
    // that one.
    selecionar(0);
    EXPECT_EQ(campo("nome")->text(), "Ana Souza");
    campo("rg")->setText("9.999 SSP/GO");
    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    EXPECT_EQ(cadastro().pessoa("a")->dados.value("rg"), "9.999 SSP/GO");
    // Still four people: saving from this tab neither adds a record nor merges the pair.
    EXPECT_EQ(cadastro().pessoas.size(), 4u);
}

TEST_F(AcoesDoCadastro, imovelNovoEMatriculaSemTitulares)
{
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(1);
    clicar("zelCadNovo");
    EXPECT_EQ(abas()->currentIndex(), 1);
    campo("numero")->setText("4.321");
    campo("denominacao")->setText("Sítio Ipê");
    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    const Cadastro c = cadastro();
    ASSERT_EQ(c.imoveis.size(), 2u);
    // Only number and name were typed. The rest takes its defaults: tipo 0, which the list shows
    // as "Matrícula", no holders and an invalid, meaning absent, certificate date.
    EXPECT_EQ(c.imoveis[1].tipo, 0);
    EXPECT_TRUE(c.imoveis[1].titulares.isEmpty());
    EXPECT_FALSE(c.imoveis[1].certidao.isValid());
    EXPECT_EQ(coluna(0).last(), "Matrícula 4.321 \u00B7 Sítio Ipê");
    EXPECT_EQ(abas()->tabText(1), "Imóveis (2)");
}

TEST_F(AcoesDoCadastro, excluirPerguntaAntes)
{
    ASSERT_TRUE(abrir());
    // Nothing is selected yet, so the click must stop at the status text and never reach the
    // question.
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Escolha na lista.");
    EXPECT_TRUE(perguntas().isEmpty());

    selecionar(0);
    host.responderSimNao = [](const QString&, const QString&) { return false; };
    clicar("zelCadExcluir");
    // The whole list is compared, so this also proves that the earlier click without a selection
    // asked nothing. The text must name the person and say that the documents go too.
    EXPECT_EQ(perguntas(), QStringList{"Excluir (LGPD): Excluir Ana Souza do cadastro e os documentos dela do Banco "
                                       "de Documentos? Não dá para desfazer."});
    EXPECT_EQ(cadastro().pessoas.size(), 3u);

    host.responderSimNao = [](const QString&, const QString&) { return true; };
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Excluído.");
    const Cadastro c = cadastro();
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Bruno Souza", "Davi Rocha"}));
    // References to the deleted id are removed with her: Bruno loses his spouse and the property's
    // holders go from {"a", "b"} to {"b"}.
    EXPECT_EQ(c.pessoa("b")->conjuge, "");
    EXPECT_EQ(c.imoveis[0].titulares, QStringList{"b"});
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    EXPECT_EQ(abas()->tabText(0), "Pessoas (2)");
}

TEST_F(AcoesDoCadastro, excluirImovelDeixaOsTitulares)
{
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(1);
    selecionar(0);
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    clicar("zelCadExcluir");
    EXPECT_EQ(perguntas(), QStringList{"Excluir: Excluir o imóvel 12.345 do cadastro?"});
    EXPECT_EQ(estado(), "Excluído.");
    EXPECT_TRUE(cadastro().imoveis.empty());
    // The property refers to people, not the reverse, so deleting it leaves the three of them in
    // place.
    EXPECT_EQ(cadastro().pessoas.size(), 3u);
    EXPECT_EQ(linhas(), 0);
}

TEST_F(AcoesDoCadastro, excluirOQueOutroJaApagouNaoPergunta)
{
    ASSERT_TRUE(abrir());
    // The person picked here must not carry over to the property tab, where the same button would
    // otherwise delete something that is no longer on screen.
    selecionar(2);
    abas()->setCurrentIndex(1); // the entry goes with the tab
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Escolha na lista.");
    EXPECT_TRUE(perguntas().isEmpty());
}

TEST_F(AcoesDoCadastro, juntarPerguntaMostrandoOsDoisEJuntaOPrimeiroPar)
{
    Cadastro c = cadastro();
    // Ties with "d" by name alone, whatever the letter case. Its date is tomorrow, so it counts as
    // checked later and is the one to survive.
    c.pessoas.push_back(pessoaCad("d2", "DAVI ROCHA", "", QDate::currentDate().addDays(1)));
    // The CPF has no punctuation and the name differs. The pair is found only if 529.982.247-25
    // and 52998224725 are compared by their digits.
    c.pessoas.push_back(pessoaCad("b2", "Bruno S.", "52998224725"));
    // The property points to the record that will disappear, so the merge has to rewrite this
    // holder to "b".
    c.imoveis[0].titulares = {"a", "b2"};
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    ASSERT_EQ(coluna(0), (QStringList{"Bruno Souza", "Davi Rocha"}));
    // The reason column separates a match backed by personal data from one that rests on the name
    // alone and needs a human look.
    EXPECT_EQ(coluna(3), (QStringList{"CPF, RG, filiação ou nascimento em comum", "só o nome: confira"}));

    // No: nothing merged.
    clicar("zelCadJuntar");
    // No answer was installed on the host, and its default counts as a no.
    EXPECT_EQ(estado(), "Nada foi juntado.");
    ASSERT_EQ(perguntas().size(), 1);
    EXPECT_TRUE(perguntas()[0].startsWith("Juntar duplicados: Juntar os dois cadastros num só?"));
    EXPECT_TRUE(perguntas()[0].contains("\nNome: Bruno Souza | Bruno S. \u2192 fica Bruno Souza"));
    EXPECT_NE(cadastro().pessoa("b2"), nullptr);

    host.responderSimNao = [](const QString&, const QString&) { return true; };
    // No row is selected, so the button takes the first pair, the two Brunos.
    clicar("zelCadJuntar");
    EXPECT_EQ(estado(), "Juntado.");
    c = cadastro();
    EXPECT_EQ(c.pessoa("b2"), nullptr);
    // "b2" became "b", so no property is left pointing to a person that is gone.
    EXPECT_EQ(c.imoveis[0].titulares, (QStringList{"a", "b"}));
    EXPECT_EQ(coluna(0), QStringList{"Davi Rocha"});

    // Neither has a CPF, only the name ties them: asked so; the one checked
    // later stays.
    clicar("zelCadJuntar");
    EXPECT_TRUE(perguntas().last().contains("Só o nome é igual")) << perguntas().last().toStdString();
    c = cadastro();
    // The survivor is "d2", the second of the pair: the later check date decides, not the position
    // in the file.
    EXPECT_EQ(c.pessoa("d"), nullptr);
    ASSERT_NE(c.pessoa("d2"), nullptr);
    EXPECT_EQ(abas()->tabText(2), "Duplicados (0)");
    EXPECT_FALSE(em<QPushButton>("zelCadJuntar")->isEnabled());
}

// What the engineer saw is what is merged: a record changed by another
// window while the question was on screen is not merged unseen.
TEST_F(AcoesDoCadastro, juntarNadaJuntaQuandoUmDosDoisMudouDuranteAPergunta)
{
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("d2", "Davi Rocha"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    // The callback runs while the question is open, so its write falls exactly between what was
    // shown and the merge that the yes would start.
    host.responderSimNao = [](const QString&, const QString&) {
        Cadastro outro = cadastro();
        outro.pessoa("d2")->dados.insert("rg", "22.222");
        EXPECT_TRUE(gravarCadastro(outro));
        return true;
    };
    clicar("zelCadJuntar");
    EXPECT_EQ(estado(), "Nada foi juntado: um dos dois cadastros mudou desde a pergunta. Confira de novo.");
    EXPECT_NE(cadastro().pessoa("d"), nullptr);
    EXPECT_NE(cadastro().pessoa("d2"), nullptr);
    // The list is refreshed after the refusal. An RG on one side only does not tell the two apart,
    // so the pair is still there.
    EXPECT_EQ(abas()->tabText(2), "Duplicados (1)") << "a lista mostra o cadastro como está";
}

// "Trazer do desenho aberto" with two men of one name, different RGs, one
// without a CPF: two people in the registry, no pair to merge.
TEST_F(AcoesDoCadastro, doisHomonimosDoDesenhoNaoSaoDuplicados)
{
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    // Builds one owner in the nested shape the drawing uses, with the person under "titular".
    const auto dono = [](const char* cpf, const char* rg, const char* filiacao) {
        return QJsonObject{
            {"titular",
             QJsonObject{{"nome", "Benedito Alves Prado"}, {"cpf", cpf}, {"rg", rg}, {"filiacao", filiacao}}}};
    };
    host.desenho()->definirProprietarios(
        {dono("529.982.247-25", "11.111 SSP/GO", ""), dono("", "22.222 SSP/GO", "Ana Prado")});
    ASSERT_TRUE(abrir());
    clicar("zelCadDoDesenho");
    EXPECT_EQ(estado(), "2 pessoa(s) do desenho aberto gravadas ou atualizadas.");
    abas()->setCurrentIndex(2);
    // The name is the same, but 11.111 and 22.222 are different RGs, and that outweighs the name.
    EXPECT_EQ(abas()->tabText(2), "Duplicados (0)");
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(em<QPushButton>("zelCadJuntar")->isEnabled());
    for (const PessoaCad& p : cadastro().pessoas) {
        if (p.nome() != "Benedito Alves Prado")
            continue;
        // The CPF tells which of the two records this is. Each must keep its own RG and parents,
        // so the second man's data did not leak into the first.
        const bool comCpf = !p.cpf().isEmpty();
        EXPECT_EQ(p.dados.value("rg"), comCpf ? "11.111 SSP/GO" : "22.222 SSP/GO");
        EXPECT_EQ(p.dados.value("filiacao"), comCpf ? "" : "Ana Prado");
    }
}

TEST_F(AcoesDoCadastro, trazerDoDesenhoContaEMostra)
{
    ASSERT_TRUE(abrir());
    clicar("zelCadDoDesenho");
    EXPECT_EQ(estado(), "Abra um desenho primeiro.");
    EXPECT_EQ(cadastro().pessoas.size(), 3u);

    host.definirDesenho(DesenhoSimulado::amostra());
    clicar("zelCadDoDesenho");
    EXPECT_EQ(estado(), "9 pessoa(s) do desenho aberto gravadas ou atualizadas.");
    // 3 + 9 = 12: none of the drawing's people matched one already in the registry, so all nine
    // were added.
    EXPECT_EQ(cadastro().pessoas.size(), 12u);
    EXPECT_EQ(abas()->tabText(0), "Pessoas (12)");
    EXPECT_TRUE(coluna(0).contains("Sebastião Pereira de Almeida"));
    EXPECT_TRUE(coluna(0).contains("José Antônio Ribeiro"));
}

// A full disk, or the registry's lock held by another process (here one on
// another computer sharing the folder): every action says it, writes nothing.
TEST_F(AcoesDoCadastro, discoQueNaoAceitaGravarOuCadastroTravadoMostraCadaFalha)
{
    // The lock times are global settings. A destructor puts the defaults back even when an ASSERT
    // leaves the test early, so later tests do not inherit the short wait.
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    // Wait only 200 ms for the lock, so the locked rounds fail fast, and treat a lock as abandoned
    // only after 60000 ms, so the one just written is still respected.
    definirTemposDaTrava(200, 60000);
    ASSERT_TRUE(abrir());
    host.definirDesenho(DesenhoSimulado::amostra());
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    // A linha of -1 means that the action needs no selected row. Row 2 is saved without any edit,
    // because Salvar tries to write even when the form did not change.
    const struct
    {
        const char* caso;
        int aba;
        int linha;
        const char* botao;
    } casos[] = {
        {"salvar", 0, 2, "zelCadSalvar"},
        {"excluir", 0, 2, "zelCadExcluir"},
        {"trazer", 0, -1, "zelCadDoDesenho"},
        {"juntar", 2, -1, "zelCadJuntar"},
    };
    // A second Davi gives the merge case a pair to work on. The file is changed after the window
    // opened, so ativar is needed for the window to see it.
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("d2", "Davi Rocha"));
    guardar(c);
    const QByteArray comPar = lerBytes(arquivo("cadastro/cadastro.json"));
    ativar();
    const QString trava = arquivoDaTrava(arquivo("cadastro/cadastro.json"));
    for (const bool travado : {false, true}) {
        for (const auto& k : casos) {
            SCOPED_TRACE(travado ? "travado" : "disco cheio");
            abas()->setCurrentIndex(k.aba);
            if (k.linha >= 0)
                selecionar(k.linha);
            if (travado) {
                // The lock is put there just before the click and removed right after, so that
                // only the action under test meets it.
                escreverBytes(trava, "4242\nquarvel\noutro-computador\n");
                clicar(k.botao);
                QFile::remove(trava);
            } else {
                // No byte can be written while this object lives. Its scope ends before the
                // checks, so reading back and reactivating run under normal conditions.
                LimiteDeArquivo disco(0);
                clicar(k.botao);
            }
            EXPECT_TRUE(estado().startsWith("Não foi possível gravar o cadastro.")) << k.caso << estado().toStdString();
            if (travado) {
                EXPECT_TRUE(estado().contains("está sendo gravado por outra janela")) << estado().toStdString();
            }
            EXPECT_TRUE(estadoEmErro()) << k.caso;
            // Every failed action is compared with the same bytes, so a partial write in one case
            // would also show in those that follow.
            EXPECT_EQ(lerBytes(arquivo("cadastro/cadastro.json")), comPar) << k.caso;
            ativar(); // the window shows the file again
        }
    }
}

// The bank: a copy inside the data folder, a file outside it, and an entry
// of someone else; Ana owns the first two and one already gone.
class AcoesDoCadastroComBanco : public AcoesDoCadastro
{
protected:
    void SetUp() override
    {
        // Must come first: the base writes the registry, and Ana's documents are added to it
        // below.
        AcoesDoCadastro::SetUp();
        escreverBytes(raiz.filePath("dentro.pdf"), "%PDF dentro");
        escreverBytes(raiz.filePath("fora.pdf"), "%PDF fora");
        EntradaBanco dentro;
        dentro.id = "doc-dentro";
        dentro.numero = "12.345";
        // Adding through the bank makes a copy inside the data folder, while the two entries below
        // are written straight into the index and get none.
        ASSERT_EQ(adicionarAoBanco(dentro, raiz.filePath("dentro.pdf")), "doc-dentro");
        copiaDentro = banco()[0].arquivo;
        ASSERT_TRUE(copiaDentro.startsWith(pasta()));
        std::vector<EntradaBanco> b = banco();
        EntradaBanco fora = dentro;
        fora.id = "doc-fora";
        // Points to the user's own file where it lies, outside the data folder. Deleting the entry
        // must not delete this file.
        fora.arquivo = raiz.filePath("fora.pdf");
        EntradaBanco outro = dentro;
        outro.id = "doc-outro";
        outro.arquivo.clear();
        b.push_back(fora);
        b.push_back(outro);
        ASSERT_TRUE(gravarBanco(b));
        Cadastro c = cadastro();
        // "doc-sumido" has no entry in the bank. Deleting Ana has to cope with an id that leads
        // nowhere.
        c.pessoa("a")->documentos = {"doc-dentro", "doc-fora", "doc-sumido"};
        guardar(c);
        host.responderSimNao = [](const QString&, const QString&) { return true; };
    }

    static QStringList idsDoBanco()
    {
        QStringList ids;
        for (const EntradaBanco& e : banco())
            ids << e.id;
        return ids;
    }

    // Path of the bank's copy, kept here because the index no longer tells it once the entry is
    // deleted.
    QString copiaDentro;
};

// Her documents go from the bank, and so does the private copy the data
// folder kept of her document as it was received; the engineer's own files
// stay.
TEST_F(AcoesDoCadastroComBanco, excluirPessoaLevaSeusDocumentosEApagaSoCopiasDaPasta)
{
    // Received copies are named by a fingerprint of their content, so a file with the same bytes
    // as the document gets the name that the deletion will look for.
    const QString recebida = pastaDasCopias() + "/" + impressaoDoConteudo(raiz.filePath("dentro.pdf")) + ".pdf";
    ASSERT_TRUE(QFile::copy(raiz.filePath("dentro.pdf"), recebida));
    ASSERT_TRUE(abrir());
    selecionar(0);
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Excluído.");
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Bruno Souza", "Davi Rocha"}));
    // Only the entries listed on Ana's record go; "doc-outro" has the same number but is not hers.
    EXPECT_EQ(idsDoBanco(), QStringList{"doc-outro"});
    EXPECT_FALSE(QFileInfo::exists(copiaDentro));
    EXPECT_FALSE(QFileInfo::exists(recebida));
    EXPECT_TRUE(QFileInfo::exists(raiz.filePath("fora.pdf"))) << "fora da pasta do Zelvar nada é apagado";
}

TEST_F(AcoesDoCadastroComBanco, excluirSemConseguirTirarDoBancoDiz)
{
    // An index far larger than the registry: the disk takes the registry and
    // refuses the index.
    std::vector<EntradaBanco> b = banco();
    // The long text goes on the last entry, "doc-outro", which is not Ana's. The index would stay
    // above the limit even after her entries are taken out, so its rewrite is sure to fail.
    b.back().descricao = QString(40000, QLatin1Char('x'));
    ASSERT_TRUE(gravarBanco(b));
    ASSERT_GT(QFileInfo(arquivo("banco/indice.json")).size(), 40000);
    ASSERT_LT(QFileInfo(arquivo("cadastro/cadastro.json")).size(), 10000);
    ASSERT_TRUE(abrir());
    selecionar(0);
    {
        // 20000 lies between the two sizes checked above: the registry, under 10000, can be
        // written, and the index, over 40000, cannot.
        LimiteDeArquivo disco(20000);
        clicar("zelCadExcluir");
    }
    // Ana lists three ids but the message counts 2, since "doc-sumido" was never in the bank.
    EXPECT_TRUE(estado().startsWith("Excluído do cadastro, mas 2 documento(s) dela continuam no Banco de "
                                    "Documentos: Não foi possível gravar"))
        << estado().toStdString();
    EXPECT_TRUE(estadoEmErro());
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Bruno Souza", "Davi Rocha"}));
    // The refused write leaves the old index whole, with its three entries, although Ana is
    // already out of the registry.
    EXPECT_EQ(idsDoBanco().size(), 3);
}

TEST_F(AcoesDoCadastroComBanco, exportarEImportarNumaPastaVazia)
{
    ASSERT_TRUE(abrir());
    const QString zip = raiz.filePath("copia/backup.zip");
    QDir().mkpath(raiz.filePath("copia"));
    QStringList pedido;
    host.responderArquivoParaSalvar = [&](const QString& titulo, const QString& nome, const QString& filtro) {
        pedido = {titulo, nome, filtro};
        return zip;
    };
    clicar("zelCadExportar");
    EXPECT_EQ(pedido, (QStringList{"Exportar o Zelvar",
                                   "Quarvel-Zelvar-" + QDate::currentDate().toString("yyyy-MM-dd") + ".zip",
                                   "Arquivo ZIP (*.zip)"}));
    // As many as the archive shows who opens it, the manifest among them.
    const QStringList entradas = OdsWriter::zipEntryNames(lerBytes(zip));
    ASSERT_EQ(entradas.size(), 4) << entradas.join(", ").toStdString();
    EXPECT_EQ(estado(), "Exportado: 4 arquivo(s) (cadastro, banco de documentos, orçamentos e configurações). "
                        "Guarde fora deste computador.");
    // The result reads whole: the width of the window is its, not a column
    // beside the buttons, and it has the lines it wraps to.
    auto* rotulo = janela->findChild<QLabel*>("zelCadEstado");
    ASSERT_NE(rotulo, nullptr);
    // Changing the label's text only schedules a new layout. Without running it now, the sizes
    // below could be those from before the message.
    janela->layout()->activate();
    EXPECT_GT(rotulo->width(), janela->width() * 3 / 4);
    EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));

    // Another computer: an empty data folder, the window still open on it.
    PastaDoModulo outro(raiz.filePath("outro/Zelvar").toUtf8());
    // The list still shows the people loaded from the first folder. Bruno is picked so that the
    // import's reload can be checked for keeping the entry on screen.
    selecionar(1);
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& filtro) {
        pedido = {titulo, filtro};
        return zip;
    };
    clicar("zelCadImportar");
    EXPECT_EQ(pedido, (QStringList{"Importar o Zelvar", "Arquivo ZIP (*.zip)"}));
    // The new folder is empty, so all three people count as new and none as updated.
    EXPECT_EQ(estado(), "Importado: 3 pessoa(s) nova(s), 0 atualizada(s), 1 imóvel(is), 3 documento(s) no banco. "
                        "Nada do que já existia foi apagado.");
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Ana Souza", "Bruno Souza", "Davi Rocha"}));
    EXPECT_EQ(idsDoBanco(), (QStringList{"doc-dentro", "doc-fora", "doc-outro"}));
    EXPECT_EQ(campo("nome")->text(), "Bruno Souza") << "a entrada mostrada fica";
    EXPECT_EQ(abas()->tabText(0), "Pessoas (3)");
}

// A file the archive cannot carry is named where the engineer reads the
// export's result, never left out in silence.
TEST_F(AcoesDoCadastroComBanco, exportarNomeiaOArquivoQueNaoFoiParaOBackup)
{
    // The colon is what keeps this name out of the archive; it is not allowed in Windows file
    // names.
    escreverBytes(pastaBase() + "/orcamentos/c:d.json", "{}");
    ASSERT_TRUE(abrir());
    const QString zip = raiz.filePath("backup.zip");
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) { return zip; };
    clicar("zelCadExportar");
    // Still 4, as in an export without this file: what is left out is not counted as exported.
    EXPECT_TRUE(estado().startsWith("Exportado: 4 arquivo(s)")) << estado().toStdString();
    EXPECT_TRUE(estado().contains("1 arquivo não foi para o backup")) << estado().toStdString();
    EXPECT_TRUE(estado().contains("c:d.json")) << estado().toStdString();
    // The archive was written, so the notice about the file is part of a success and not shown as
    // an error.
    EXPECT_FALSE(estadoEmErro());
}

TEST_F(AcoesDoCadastroComBanco, importarOQueNaoEBackupOuCancelarNaoMudaNada)
{
    // Starts with the signature of a ZIP entry, so a check of the first bytes alone would accept
    // it.
    escreverBytes(raiz.filePath("qualquer.zip"), "PK\x03\x04 não é zip");
    ASSERT_TRUE(abrir());
    const QByteArray antes = lerBytes(arquivo("cadastro/cadastro.json"));
    // An empty path is how the file picker reports that the user cancelled.
    host.responderArquivoParaAbrir = [](const QString&, const QString&) { return QString(); };
    host.responderArquivoParaSalvar = [](const QString&, const QString&, const QString&) { return QString(); };
    clicar("zelCadImportar");
    clicar("zelCadExportar");
    // Cancelling a picker is no failure, so neither button leaves a message.
    EXPECT_EQ(estado(), "");

    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return raiz.filePath("qualquer.zip"); };
    clicar("zelCadImportar");
    EXPECT_TRUE(estado().startsWith("Não foi possível importar: ")) << estado().toStdString();
    EXPECT_TRUE(estadoEmErro());
    EXPECT_EQ(lerBytes(arquivo("cadastro/cadastro.json")), antes);
    EXPECT_EQ(abas()->tabText(0), "Pessoas (3)");
}

// "Cancelar" of the progress while the files are read or written: no archive
// is left, and the import changes nothing.
TEST_F(AcoesDoCadastroComBanco, cancelarExportarOuImportarNaoGravaNada)
{
    ASSERT_TRUE(abrir());
    const QString zip = raiz.filePath("backup.zip");
    // Made directly, without the window, so the import below has a good archive that does not
    // depend on the export being cancelled.
    ASSERT_TRUE(exportarZelvar(zip));
    // Runs inside the first pause for events, with the progress up.
    auto cancelarNoMeio = [this] {
        // Queued before the click, because clicar returns only when the action is over. The zero
        // timer fires as soon as the running action lets events through.
        QTimer::singleShot(0, janela, [this] {
            auto* progresso = janela->findChild<QProgressDialog*>(QStringLiteral("zelCadProgresso"));
            ASSERT_NE(progresso, nullptr);
            progresso->cancel();
        });
    };
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) {
        return raiz.filePath("novo.zip");
    };
    cancelarNoMeio();
    clicar("zelCadExportar");
    EXPECT_EQ(estado(), "Exportação cancelada; nenhum arquivo foi gravado.");
    EXPECT_FALSE(estadoEmErro());
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath("novo.zip")));
    // The archive is written under a temporary name first; cancelling has to remove that file as
    // well.
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath("novo.zip.parcial")));

    PastaDoModulo outro(raiz.filePath("outro/Zelvar").toUtf8());
    QDir().mkpath(raiz.filePath("outro/Zelvar"));
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return zip; };
    cancelarNoMeio();
    clicar("zelCadImportar");
    EXPECT_EQ(estado(), "Importação cancelada; nada foi alterado.");
    // Hidden entries are counted too, so a leftover lock or temporary file would fail the check as
    // much as a registry would.
    EXPECT_TRUE(QDir(raiz.filePath("outro/Zelvar")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The folder now in use is empty, yet the window keeps the three people loaded before: a
    // cancelled import does not reload the list.
    EXPECT_EQ(abas()->tabText(0), "Pessoas (3)");
}

TEST_F(AcoesDoCadastroComBanco, discoQueNaoAceitaGravarFazExportarEImportarFalharem)
{
    ASSERT_TRUE(abrir());
    const QString zip = raiz.filePath("backup.zip");
    // Exported before any limit is set, so the import below can only fail for the disk and not for
    // a bad archive.
    ASSERT_TRUE(exportarZelvar(zip));
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) {
        return raiz.filePath("outro.zip");
    };
    {
        LimiteDeArquivo disco(0);
        clicar("zelCadExportar");
    }
    EXPECT_TRUE(estado().startsWith("Não foi possível exportar: ")) << estado().toStdString();

    PastaDoModulo outro(raiz.filePath("outro/Zelvar").toUtf8());
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return zip; };
    {
        // The limit covers the import's writes; the archive itself can still be read.
        LimiteDeArquivo disco(0);
        clicar("zelCadImportar");
    }
    EXPECT_TRUE(estado().startsWith("Não foi possível importar: ")) << estado().toStdString();
    EXPECT_TRUE(estadoEmErro());
    EXPECT_EQ(abas()->tabText(0), "Pessoas (3)") << "a janela fica com o cadastro de antes";
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
