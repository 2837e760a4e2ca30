/*
 * Tests the widget that edits a regional profile: field work, teams, vehicle and expenses, price.
 * A profile goes in through definir(), is changed in the fields and tables as a user would, and
 * comes back through valor(); the tests compare what was shown and what returns. The members table
 * shows only the selected team, so much of the care lies in storing its edits whenever the
 * selection changes. Other tests pin what the fields do to values they cannot hold: rounding,
 * limits and times beyond the clock.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ApoioJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The editor as a caller embeds it, shown, so that clicks and row changes
// behave as on screen.
class EditorDePerfil : public ::testing::Test
{
protected:
    EditorDePerfil() { editor.show(); }

    QTableWidget* tabela(const char* nome) { return editor.findChild<QTableWidget*>(QString::fromLatin1(nome)); }
    // The time sits in a widget placed over the cell and not in the table's item, so it has to be
    // fetched with cellWidget(). The result is null for a row without such a widget.
    QTimeEdit* tempo(int linha) { return qobject_cast<QTimeEdit*>(tabela("zelPerfilTempos")->cellWidget(linha, 1)); }
    // The roles on screen at this moment, which are those of the selected team only. Comparing
    // them after a change of row shows whether the members table followed the selection.
    QStringList funcoes()
    {
        QStringList lista;
        for (int j = 0; j < tabela("zelPerfilMembros")->rowCount(); ++j)
            lista << txtItem(tabela("zelPerfilMembros"), j);
        return lista;
    }
    // Takes the names from a returned profile and not from the table, so it shows what a caller
    // would receive.
    QStringList nomesDasEquipes(const PerfilRegiao& p)
    {
        QStringList lista;
        for (const Composicao& c : p.composicoes)
            lista << c.nome;
        return lista;
    }

    PerfilEditor editor;
};

// A team with one member, quantity 1 at 100 a day and not provided by the owner. The role alone is
// enough to recognise the team once its member is on screen.
Composicao equipe(const QString& nome, const QString& funcao)
{
    return Composicao{nome, {MembroEquipe{funcao, 1, 100, false}}, 1.0};
}

// Looks at the editor before any profile is loaded. The ranges and decimals pinned here also
// decide what happens to a profile's values later on, since a field clamps and rounds whatever it
// is given.
TEST_F(EditorDePerfil, camposComNomesFaixasCasasESufixos)
{
    EXPECT_EQ(editor.objectName(), QStringLiteral("zelPerfilEditor"));
    ASSERT_EQ(editor.count(), 4);
    EXPECT_EQ(editor.tabText(0), QStringLiteral("Campo"));
    EXPECT_EQ(editor.tabText(1), QStringLiteral("Equipes"));
    EXPECT_EQ(editor.tabText(2), QStringLiteral("Veículo e despesas"));
    EXPECT_EQ(editor.tabText(3), QStringLiteral("Preço"));

    // casas is more than appearance: a field with no decimals, such as the speed, gives a whole
    // number back to the profile.
    const struct
    {
        const char* nome;
        double minimo, maximo;
        int casas;
        double inicial;
        const char* prefixo;
        const char* sufixo;
    } campos[] = {
        {"zelPerfilMarcosKm", 0, 100, 1, 4, "", " por km"},
        {"zelPerfilJornada", 1, 24, 1, 8, "", " h"},
        {"zelPerfilVelocidade", 5, 150, 0, 40, "", " km/h"},
        {"zelPerfilPernoite", 0, 5000, 0, 150, "", " km de ida"},
        {"zelPerfilConsumo", 1, 100, 1, 10, "", " km/L"},
        {"zelPerfilCombustivel", 0, 1e8, 2, 6.2, "R$ ", " /L"},
        {"zelPerfilDepreciacao", 0, 1e8, 2, 0.6, "R$ ", " /km"},
        {"zelPerfilValorMarco", 0, 1e8, 2, 45, "R$ ", " /marco"},
        {"zelPerfilHospedagem", 0, 1e8, 2, 120, "R$ ", " /pessoa·noite"},
        {"zelPerfilAlimentacao", 0, 1e8, 2, 60, "R$ ", " /pessoa·dia"},
        {"zelPerfilImpostos", 0, 60, 2, 6, "", " %"},
        {"zelPerfilLucro", 0, 80, 2, 20, "", " %"},
        {"zelPerfilMercado", 0.1, 10, 2, 1, "", ""},
    };
    for (const auto& c : campos) {
        auto* caixa = editor.findChild<QDoubleSpinBox*>(QString::fromLatin1(c.nome));
        ASSERT_NE(caixa, nullptr) << c.nome;
        EXPECT_DOUBLE_EQ(caixa->minimum(), c.minimo) << c.nome;
        EXPECT_DOUBLE_EQ(caixa->maximum(), c.maximo) << c.nome;
        EXPECT_EQ(caixa->decimals(), c.casas) << c.nome;
        EXPECT_DOUBLE_EQ(caixa->value(), c.inicial) << c.nome;
        EXPECT_EQ(caixa->prefix(), QString::fromUtf8(c.prefixo)) << c.nome;
        EXPECT_EQ(caixa->suffix(), QString::fromUtf8(c.sufixo)) << c.nome;
    }
    EXPECT_DOUBLE_EQ(editor.findChild<QDoubleSpinBox*>("zelPerfilMercado")->singleStep(), 0.05);
    // The minutes per landmark use a whole-number field, unlike the others, so a fraction in the
    // profile is rounded when it is shown.
    auto* minutos = editor.findChild<QSpinBox*>("zelPerfilMinMarco");
    ASSERT_NE(minutos, nullptr);
    EXPECT_EQ(minutos->minimum(), 0);
    EXPECT_EQ(minutos->maximum(), 600);
    EXPECT_EQ(minutos->value(), 12);
    EXPECT_EQ(minutos->suffix(), QStringLiteral(" min"));
    EXPECT_FALSE(editor.findChild<QCheckBox*>("zelPerfilAlimentaAjudante")->isChecked());

    QTableWidget* tempos = tabela("zelPerfilTempos");
    ASSERT_EQ(tempos->rowCount(), 5);
    const QStringList divisas{"Córrego", "Cerca", "Estrada", "Parede SIGEF", "Outro"};
    // The rows follow the order of horasPorKm, row 0 being the stream's entry. Moving a row
    // without moving its entry would put the hours on another kind of boundary.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tempos->item(i, 0)->text(), divisas[i]);
        EXPECT_FALSE(tempos->item(i, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(tempo(i)->displayFormat(), QStringLiteral("H:mm"));
        // One hour is the time field's own starting value and not the profile's: once a default
        // profile is loaded, the first row gives 1.5 hours.
        EXPECT_EQ(tempo(i)->time(), QTime(1, 0));
    }
    const struct
    {
        const char* nome;
        QStringList cabecalhos;
    } tabelas[] = {
        {"zelPerfilTempos", {"Divisa", "Tempo por km"}},
        {"zelPerfilComposicoes", {"Equipe", "Fator de tempo"}},
        {"zelPerfilMembros", {"Função", "Qtd", "Diária (R$)", "Do proprietário"}},
        {"zelPerfilEquipamentos", {"Equipamento", "R$ por dia", "Usar"}},
    };
    // The tests reach cells by column number, so the order of the headings is part of what they
    // depend on.
    for (const auto& t : tabelas) {
        QTableWidget* w = tabela(t.nome);
        ASSERT_NE(w, nullptr) << t.nome;
        QStringList cabecalhos;
        for (int c = 0; c < w->columnCount(); ++c)
            cabecalhos << w->horizontalHeaderItem(c)->text();
        EXPECT_EQ(cabecalhos, t.cabecalhos) << t.nome;
    }
}

// The amounts of the profile's tables read as the proposal prints them, and
// stay numbers to edit.
TEST_F(EditorDePerfil, valoresEmReaisComoNaProposta)
{
    PerfilRegiao p;
    ASSERT_FALSE(p.composicoes.empty());
    ASSERT_FALSE(p.composicoes[0].membros.empty());
    // This value and the 1234.5 below need a thousands point and two decimals, so a cell formatted
    // with neither, or with only one of them, would be noticed.
    p.composicoes[0].membros[0].diaria = 2500;
    p.equipamentos = {Equipamento{QStringLiteral("GNSS RTK"), 1234.5, true}};
    editor.definir(p);
    const struct
    {
        const char* tabela;
        int coluna;
        const char* texto;
        double valor;
    } casos[] = {{"zelPerfilMembros", 2, "2.500,00", 2500}, {"zelPerfilEquipamentos", 1, "1.234,50", 1234.5}};
    for (const auto& c : casos) {
        // Text and value are read separately: the cell has to show 1.234,50 while still holding
        // the number 1234.5, from which editing and valor() go on.
        EXPECT_EQ(tabela(c.tabela)->item(0, c.coluna)->text(), QString::fromUtf8(c.texto)) << c.tabela;
        EXPECT_DOUBLE_EQ(numItem(tabela(c.tabela), 0, c.coluna), c.valor) << c.tabela;
    }
}

// Whatever the machine's own locale, a number typed into a cell is read
// the Brazilian way: 1,15 is a factor of 1.15, 1.500 is fifteen hundred.
TEST_F(EditorDePerfil, numeroDigitadoNaCelulaLidoComoNoBrasil)
{
    // A default-constructed QLocale is a copy of the current default. It is put back right after
    // the second editor is built, so the changed default does not carry over into other tests.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PerfilEditor outro; // built under that default locale
    outro.show();
    QLocale::setDefault(antes);
    outro.definir(PerfilRegiao());
    // Each text reads differently in the two languages: under the English default, 1.500 would be
    // one and a half and not fifteen hundred. A field that followed the machine's locale would
    // fail here.
    const struct
    {
        const char* tabela;
        int linha, coluna;
        const char* digitado;
        double valor;
    } casos[] = {
        {"zelPerfilComposicoes", 1, 1, "1,15", 1.15},
        {"zelPerfilMembros", 0, 2, "1.500", 1500},
        {"zelPerfilMembros", 1, 1, "0,5", 0.5},
        {"zelPerfilEquipamentos", 0, 1, "1.234,56", 1234.56},
    };
    for (const auto& c : casos) {
        auto* t = outro.findChild<QTableWidget*>(QString::fromLatin1(c.tabela));
        // The tables live on different tabs, so the one that holds this table is brought forward
        // before the cell is edited, as it would be for a user.
        for (int i = 0; i < outro.count(); ++i)
            if (outro.widget(i)->isAncestorOf(t))
                outro.setCurrentIndex(i);
        t->setCurrentCell(c.linha, c.coluna);
        t->editItem(t->item(c.linha, c.coluna));
        // While a cell is being edited, its field is a child of the table's viewport. It must be
        // gone before the next case edits the same table, or this search could return the earlier
        // one; that is why the loop ends by sending the deferred deletions.
        auto* campo = t->viewport()->findChild<QDoubleSpinBox*>();
        ASSERT_NE(campo, nullptr) << c.digitado;
        campo->selectAll();
        QTest::keyClicks(campo, QString::fromUtf8(c.digitado));
        QTest::keyClick(campo, Qt::Key_Return);
        QApplication::processEvents();                                   // the cell takes the value on the next pass
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // and the field goes
        EXPECT_DOUBLE_EQ(numItem(t, c.linha, c.coluna), c.valor) << c.digitado;
    }
}

// What a profile shown and taken back without a touch turns into: only
// what the fields cannot hold changes.
TEST_F(EditorDePerfil, perfilDevolvidoComoOsCamposOGuardam)
{
    using Mudanca = std::function<void(PerfilRegiao&)>;
    // Both functions start from a default profile: entrada makes the one shown and esperado the
    // one that must come back. In the first time case 1.50013 hours is 5400.468 seconds, kept as
    // 5400, which is 1.5 hours. Zero and negative times both end at 0.01.
    const struct
    {
        const char* caso;
        Mudanca entrada;
        Mudanca esperado;
    } casos[] = {
        {"sem mudança", [](PerfilRegiao&) {}, [](PerfilRegiao&) {}},
        {"horas em segundos inteiros", [](PerfilRegiao& p) { p.horasPorKm[0] = 1.50013; },
         [](PerfilRegiao& p) { p.horasPorKm[0] = 1.5; }},
        {"0:00 é 0,01 h", [](PerfilRegiao& p) { p.horasPorKm[1] = 0; },
         [](PerfilRegiao& p) { p.horasPorKm[1] = 0.01; }},
        {"horas negativas não dão a volta", [](PerfilRegiao& p) { p.horasPorKm[2] = -1; },
         [](PerfilRegiao& p) { p.horasPorKm[2] = 0.01; }},
        {"25 h por km ficam como guardadas", [](PerfilRegiao& p) { p.horasPorKm[3] = 25; },
         [](PerfilRegiao& p) { p.horasPorKm[3] = 25; }},
        {"minutos do marco arredondados", [](PerfilRegiao& p) { p.minutosPorMarco = 12.6; },
         [](PerfilRegiao& p) { p.minutosPorMarco = 13; }},
        {"fora da faixa vai à borda",
         [](PerfilRegiao& p) {
             // Each value lies outside its field's range, some above and some below, so both
             // limits are covered.
             p.fatorMercado = 20;
             p.impostosPct = 70;
             p.lucroPct = -5;
             p.jornadaHoras = 0.5;
             p.minutosPorMarco = 900;
         },
         [](PerfilRegiao& p) {
             // The nearest limits of the fields: the market factor ends at 10, the taxes at 60 and
             // the minutes at 600, while the profit starts at 0 and the working day at 1 hour.
             p.fatorMercado = 10;
             p.impostosPct = 60;
             p.lucroPct = 0;
             p.jornadaHoras = 1;
             p.minutosPorMarco = 600;
         }},
        {"casas dos campos",
         [](PerfilRegiao& p) {
             // The speed field has no decimals, so 39.6 becomes 40; the fuel price has two, so
             // 6.204 becomes 6.20.
             p.velocidadeKmH = 39.6;
             p.combustivelL = 6.204;
         },
         [](PerfilRegiao& p) {
             p.velocidadeKmH = 40;
             p.combustivelL = 6.2;
         }},
        {"fator de equipe ao menos 0,1", [](PerfilRegiao& p) { p.composicoes[1].fatorTempo = 0; },
         [](PerfilRegiao& p) { p.composicoes[1].fatorTempo = 0.1; }},
        {"nomes sem espaços em volta",
         [](PerfilRegiao& p) {
             p.composicoes[0].nome = "  Equipe A ";
             p.composicoes[0].membros[0].funcao = " Topógrafo  ";
             p.equipamentos[0].nome = " RTK ";
         },
         [](PerfilRegiao& p) {
             // Only the spaces at both ends go. The name of the profile itself is the exception,
             // as a later case shows: it has no field here and comes back with its spaces.
             p.composicoes[0].nome = "Equipe A";
             p.composicoes[0].membros[0].funcao = "Topógrafo";
             p.equipamentos[0].nome = "RTK";
         }},
        {"sem nome some",
         [](PerfilRegiao& p) {
             // A role made up only of spaces counts as empty, since the name is trimmed before it
             // is judged.
             p.composicoes[0].membros[1].funcao = "   ";
             p.equipamentos[1].nome = "";
         },
         [](PerfilRegiao& p) {
             // The entries emptied above are at index 1, the last in the default profile, so
             // pop_back() removes exactly those. A nameless person or piece of equipment is
             // dropped, whereas the next case keeps a nameless team.
             p.composicoes[0].membros.pop_back();
             p.equipamentos.pop_back();
         }},
        {"equipe sem nome guarda o nome vazio", [](PerfilRegiao& p) { p.composicoes[2].nome = ""; },
         [](PerfilRegiao& p) { p.composicoes[2].nome = ""; }},
        {"o nome do perfil passa como está", [](PerfilRegiao& p) { p.nome = "  Serra  "; },
         [](PerfilRegiao& p) { p.nome = "  Serra  "; }},
    };
    for (const auto& c : casos) {
        PerfilRegiao entrada;
        c.entrada(entrada);
        PerfilRegiao esperado;
        c.esperado(esperado);
        // One editor serves all the cases, so definir() must also replace whatever the case before
        // left in the fields.
        editor.definir(entrada);
        // Comparing the JSON covers every value that paraJson() writes, so a change in a field the
        // case does not mention is noticed too.
        EXPECT_EQ(editor.valor().paraJson(), esperado.paraJson()) << c.caso;
        // Asked a second time because valor() also stores the edits of the team on screen; reading
        // must not alter what the next reading gives.
        EXPECT_EQ(editor.valor().paraJson(), esperado.paraJson()) << c.caso << " (de novo)";
    }
}

// A time field ends at 23:59, so a profile with 24 hours or more per km cannot be shown in it. The
// editor keeps such a value aside, tells it in the tooltip and returns it untouched until that
// very row is edited.
TEST_F(EditorDePerfil, horasQueORelogioNaoMostraFicamAteMudarALinha)
{
    PerfilRegiao p;
    // Two rows are beyond the clock, so that one can be edited while the other is left alone. 30.5
    // hours reads 30:30 in the tooltip.
    p.horasPorKm = {{25, 30.5, 1, 1, 1}};
    editor.definir(p);
    EXPECT_NE(tempo(0)->time(), QTime(1, 0)); // not 25 h round the clock
    EXPECT_TRUE(tempo(0)->toolTip().contains(QStringLiteral("25:00"))) << tempo(0)->toolTip().toStdString();
    EXPECT_TRUE(tempo(1)->toolTip().contains(QStringLiteral("30:30")));
    EXPECT_TRUE(tempo(2)->toolTip().isEmpty());

    tempo(2)->setTime(QTime(2, 0)); // another row edited
    // Editing the row gives up the 30.5 hours kept for it: 3:15 is now the value, that is 3.25
    // hours, and the tooltip goes.
    tempo(1)->setTime(QTime(3, 15));
    const PerfilRegiao r = editor.valor();
    EXPECT_DOUBLE_EQ(r.horasPorKm[0], 25);
    EXPECT_DOUBLE_EQ(r.horasPorKm[1], 3.25);
    EXPECT_DOUBLE_EQ(r.horasPorKm[2], 2);
    EXPECT_TRUE(tempo(1)->toolTip().isEmpty());

    editor.definir(PerfilRegiao()); // a profile in the clock's range: nothing kept from before
    EXPECT_DOUBLE_EQ(editor.valor().horasPorKm[0], 1.5);
    EXPECT_TRUE(tempo(0)->toolTip().isEmpty());
}

// Rounding is to the nearest minute, as 12.6 becomes 13 and not 12. The value returned is the one
// on screen and not the fraction that was loaded.
TEST_F(EditorDePerfil, minutosDoMarcoMostradosArredondados)
{
    PerfilRegiao p;
    p.minutosPorMarco = 12.6;
    editor.definir(p);
    EXPECT_EQ(editor.findChild<QSpinBox*>("zelPerfilMinMarco")->value(), 13);
    EXPECT_DOUBLE_EQ(editor.valor().minutosPorMarco, 13);
}

// One members table serves all the teams, so what was typed must be stored under the team being
// left before the members of the next one are loaded. The edits below are made on team 0 and
// looked for after going to team 1 and back.
TEST_F(EditorDePerfil, trocarDeEquipeGuardaOQueFoiDigitado)
{
    editor.definir(PerfilRegiao());
    QTableWidget* equipes = tabela("zelPerfilComposicoes");
    QTableWidget* membros = tabela("zelPerfilMembros");
    ASSERT_EQ(equipes->rowCount(), 3);
    EXPECT_EQ(equipes->currentRow(), 0);
    EXPECT_EQ(funcoes(), (QStringList{"Topógrafo", "Zelvar"}));

    membros->item(0, 0)->setText(QStringLiteral("Técnico"));
    // Given as a number under the edit role, as the cell holds it, and not as text that would have
    // to be parsed.
    membros->item(0, 2)->setData(Qt::EditRole, 420.0);
    membros->item(1, 0)->setText(QStringLiteral(" ")); // dropped at the next row change
    equipes->item(0, 0)->setText(QString());           // the name cleared: the old one stays
    equipes->item(1, 1)->setData(Qt::EditRole, 0.0);

    equipes->setCurrentCell(1, 0);
    EXPECT_EQ(funcoes(), (QStringList{"Engenheiro", "Zelvar"}));
    equipes->setCurrentCell(0, 0);
    EXPECT_EQ(funcoes(), QStringList{"Técnico"});
    EXPECT_DOUBLE_EQ(numItem(membros, 0, 2), 420);

    const PerfilRegiao r = editor.valor();
    // Clearing the name of an existing team does not take effect, and the stored name returns.
    // This differs from a profile loaded with an empty team name, which comes back empty.
    EXPECT_EQ(r.composicoes[0].nome, QStringLiteral("Topógrafo + zelvar"));
    ASSERT_EQ(r.composicoes[0].membros.size(), 1u);
    EXPECT_DOUBLE_EQ(r.composicoes[0].membros[0].diaria, 420);
    // A factor of 0 would make the team's work take no time, so the lowest value returned is 0.1.
    // This team was on screen in between, which must not undo the change.
    EXPECT_DOUBLE_EQ(r.composicoes[1].fatorTempo, 0.1);
    EXPECT_EQ(r.composicoes[1].membros.size(), 2u);
}

// Check boxes have three states, and only the full mark counts as yes. Code that merely asked
// whether the state differs from unchecked would take the half mark as yes, for the owner's helper
// and for equipment in use alike.
TEST_F(EditorDePerfil, celulaMeioMarcadaContaComoDesmarcada)
{
    editor.definir(PerfilRegiao());
    tabela("zelPerfilComposicoes")->setCurrentCell(2, 0); // the owner's field hand
    QTableWidget* membros = tabela("zelPerfilMembros");
    ASSERT_EQ(membros->item(1, 3)->checkState(), Qt::Checked);
    membros->item(1, 3)->setCheckState(Qt::PartiallyChecked);
    tabela("zelPerfilEquipamentos")->item(0, 2)->setCheckState(Qt::PartiallyChecked);
    const PerfilRegiao r = editor.valor();
    EXPECT_FALSE(r.composicoes[2].membros[1].proprietario);
    EXPECT_FALSE(r.equipamentos[0].ativo);
}

// Starts with no team at all, so no row is selected and there are no members to store. valor()
// must cope with that, and the first team added has to become the selected one.
TEST_F(EditorDePerfil, novaEquipeNumPerfilSemEquipes)
{
    PerfilRegiao p;
    p.composicoes.clear();
    editor.definir(p);
    EXPECT_EQ(tabela("zelPerfilComposicoes")->rowCount(), 0);
    EXPECT_EQ(tabela("zelPerfilMembros")->rowCount(), 0);
    EXPECT_TRUE(editor.valor().composicoes.empty());

    clicar(&editor, QStringLiteral("Nova equipe"));
    EXPECT_EQ(tabela("zelPerfilComposicoes")->rowCount(), 1);
    EXPECT_EQ(tabela("zelPerfilComposicoes")->currentRow(), 0);
    EXPECT_EQ(funcoes(), QStringList{"Zelvar"});
    const PerfilRegiao r = editor.valor();
    ASSERT_EQ(r.composicoes.size(), 1u);
    EXPECT_EQ(r.composicoes[0].nome, QStringLiteral("Nova equipe"));
    EXPECT_DOUBLE_EQ(r.composicoes[0].fatorTempo, 1);
    // A new team arrives with one member, quantity 1 at 150 a day, so its members table is not
    // empty when it comes up.
    ASSERT_EQ(r.composicoes[0].membros.size(), 1u);
    const MembroEquipe& m = r.composicoes[0].membros[0];
    EXPECT_EQ(m.funcao, QStringLiteral("Zelvar"));
    EXPECT_DOUBLE_EQ(m.quantidade, 1);
    EXPECT_DOUBLE_EQ(m.diaria, 150);
    EXPECT_FALSE(m.proprietario);
}

// Adding a team selects it, which is a change of row like any other: the edits made to the team
// shown until then must be stored before its members leave the table.
TEST_F(EditorDePerfil, novaEquipeGuardaAsEdicoesEMostraANova)
{
    editor.definir(PerfilRegiao());
    tabela("zelPerfilComposicoes")->item(0, 0)->setText(QStringLiteral("Equipe A"));
    tabela("zelPerfilMembros")->item(0, 0)->setText(QStringLiteral("Técnico"));
    clicar(&editor, QStringLiteral("Nova equipe"));
    // The default profile has three teams in rows 0 to 2, so the added one is row 3.
    EXPECT_EQ(tabela("zelPerfilComposicoes")->currentRow(), 3);
    EXPECT_EQ(funcoes(), QStringList{"Zelvar"});
    const PerfilRegiao r = editor.valor();
    EXPECT_EQ(nomesDasEquipes(r), (QStringList{"Equipe A", "Engenheiro + zelvar",
                                               "Só o engenheiro (ajudante do proprietário)", "Nova equipe"}));
    EXPECT_EQ(r.composicoes[0].membros[0].funcao, QStringLiteral("Técnico"));
}

// Covers both sides of the rule that at least one team stays: a single team is kept when its
// removal is asked for, while the middle one of three goes.
TEST_F(EditorDePerfil, removerEquipe)
{
    PerfilRegiao uma;
    uma.composicoes = {equipe("A", "Topógrafo")};
    editor.definir(uma);
    clicar(&editor, QStringLiteral("Remover equipe"));
    EXPECT_EQ(nomesDasEquipes(editor.valor()), QStringList{"A"}); // the only team stays, nothing said

    PerfilRegiao tres;
    tres.composicoes = {equipe("A", "Topógrafo"), equipe("B", "Engenheiro"), equipe("C", "Auxiliar")};
    editor.definir(tres);
    tabela("zelPerfilComposicoes")->setCurrentCell(1, 0);
    EXPECT_EQ(funcoes(), QStringList{"Engenheiro"});
    clicar(&editor, QStringLiteral("Remover equipe"));
    EXPECT_EQ(nomesDasEquipes(editor.valor()), (QStringList{"A", "C"}));
    // After the removal of row 1 the selection is on row 0, and the members table has to follow
    // it. If the removed team's member stayed on screen, the next reading would store it under
    // team A.
    EXPECT_EQ(tabela("zelPerfilComposicoes")->currentRow(), 0);
    EXPECT_EQ(funcoes(), QStringList{"Topógrafo"});
}

// A profile with one person and one piece of equipment gets a second of each, then loses the first
// of each. What remains must be the added entries with their starting values.
TEST_F(EditorDePerfil, pessoasEEquipamentosAcrescentadosERemovidos)
{
    PerfilRegiao p;
    p.composicoes = {equipe("A", "Topógrafo")};
    p.equipamentos = {Equipamento{QStringLiteral("RTK"), 250, true}};
    editor.definir(p);
    clicar(&editor, QStringLiteral("Adicionar pessoa"));
    clicar(&editor, QStringLiteral("Adicionar equipamento"));
    // Added rows show their amounts as the rows shown from the profile do.
    EXPECT_EQ(tabela("zelPerfilMembros")->item(1, 2)->text(), QStringLiteral("150,00"));
    EXPECT_EQ(tabela("zelPerfilEquipamentos")->item(1, 1)->text(), QStringLiteral("0,00"));
    PerfilRegiao r = editor.valor();
    ASSERT_EQ(r.composicoes[0].membros.size(), 2u);
    EXPECT_EQ(r.composicoes[0].membros[1].funcao, QStringLiteral("Zelvar"));
    EXPECT_DOUBLE_EQ(r.composicoes[0].membros[1].diaria, 150);
    ASSERT_EQ(r.equipamentos.size(), 2u);
    EXPECT_EQ(r.equipamentos[1].nome, QStringLiteral("Equipamento"));
    // New equipment costs 0 a day but is already marked for use, so it counts as soon as an amount
    // is typed.
    EXPECT_DOUBLE_EQ(r.equipamentos[1].valorDia, 0);
    EXPECT_TRUE(r.equipamentos[1].ativo);

    // The first row is selected on purpose: the original entry must go and the added one stay,
    // which a removal that took the last row would get the wrong way round.
    tabela("zelPerfilMembros")->setCurrentCell(0, 0);
    clicar(&editor, QStringLiteral("Remover pessoa"));
    tabela("zelPerfilEquipamentos")->setCurrentCell(0, 0);
    clicar(&editor, QStringLiteral("Remover"));
    r = editor.valor();
    ASSERT_EQ(r.composicoes[0].membros.size(), 1u);
    EXPECT_EQ(r.composicoes[0].membros[0].funcao, QStringLiteral("Zelvar"));
    ASSERT_EQ(r.equipamentos.size(), 1u);
    EXPECT_EQ(r.equipamentos[0].nome, QStringLiteral("Equipamento"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
