/*
 * Builds owner rows, neighbour stretches and document readings as plain values, and scripts the
 * answer to the conflicts dialog. A test installs its answer on the host with responderConflitos
 * or semDialogo before the action that may open the dialog, since both write the same handler
 * entry and the later call wins. When the handler runs, it records what the dialog showed in
 * vista, which the test reads afterwards. Records and their document counts are read back from the
 * host's drawing.
 */
#pragma once

// The wizard's insertion tests' fixture: the owners' and neighbours' rows
// and readings they start from, and the conflicts dialog answered.

#include <QComboBox>
#include <QHeaderView>
#include <QTest>

#include "ApoioAssistente.h"
#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisFichas.h"

namespace ApoioInsercao {

using namespace Zelvar;

using Escolhas = QMap<QString, QMap<QString, bool>>;

inline const QString kCpfAna = QStringLiteral("529.982.247-25");
inline const QString kCpfLido = QStringLiteral("418.237.650-17");

// An empty CPF leaves the key out of the holder altogether, so the row differs from one whose CPF
// is an empty string.
inline QJsonObject dono(const QString& nome, const QString& cpf = QString())
{
    QJsonObject titular{{"nome", nome}};
    if (!cpf.isEmpty())
        titular.insert("cpf", cpf);
    return {{"titular", titular}, {"condicao", 0}, {"tipo", 0}};
}

inline QJsonObject trecho(int indice, const QJsonObject& resto)
{
    QJsonObject t = resto;
    // Inserted after the copy, so this index replaces one already in resto.
    t.insert("indice", indice);
    // The key is present in every row: a missing or non-numeric type becomes 0, a given 2 stays 2.
    t.insert("divisaTipo", t.value("divisaTipo").toInt(0));
    return t;
}

inline DocLido lida(const QString& cartao, TipoVaga tipo, int titular, const QStringList& arquivos = {},
                    const QMap<QString, QString>& campos = {}, const QDate& data = {})
{
    DocLido d;
    d.cartao = cartao;
    d.tipoVaga = tipo;
    d.titular = titular;
    // An identity slot takes several kinds of document, so the reading is fixed as an RG; other
    // slots use their own key.
    d.tipo = tipo == TipoVaga::Identidade ? QStringLiteral("rg") : chaveTipoVaga(tipo);
    d.arquivos = arquivos;
    d.campos = campos;
    d.data = data;
    return d;
}

// What the conflicts dialog showed, and the choice the test made in it.
struct VistaDosConflitos
{
    // Adds up over the dialogs, while the other fields hold only the last one shown.
    int vezes = 0;
    QString titulo;
    QSize minimo;
    QStringList colunas;
    QStringList linhas; // "Pessoa | Dado | Digitado | Lido | first item, second item, current"
};

class Insercao : public Assistente
{
protected:
    // The next conflicts dialogs: seen, then every row whose "Lido" is in
    // usarLido switched to "Usar o lido", then "Continuar" (or "Voltar").
    void responderConflitos(const QStringList& usarLido, bool continuar = true)
    {
        // The lists are captured by value because the handler runs after this call has returned.
        host.conduzirPorNome["zelMaisConflitos"] = [this, usarLido, continuar](QDialog* d) {
            ++vista.vezes;
            vista.titulo = d->windowTitle();
            vista.minimo = d->minimumSize();
            auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
            EXPECT_NE(tabela, nullptr);
            if (!tabela)
                return 0;
            vista.colunas.clear();
            for (int c = 0; c < tabela->columnCount(); ++c)
                vista.colunas << tabela->horizontalHeaderItem(c)->text();
            vista.linhas.clear();
            for (int r = 0; r < tabela->rowCount(); ++r) {
                auto* combo = qobject_cast<QComboBox*>(tabela->cellWidget(r, 4));
                EXPECT_NE(combo, nullptr);
                if (!combo)
                    continue;
                // Recorded before the choice below changes the combo, so the last item is the
                // dialog's own preselection.
                vista.linhas << QStringList{tabela->item(r, 0)->text(), tabela->item(r, 1)->text(),
                                            tabela->item(r, 2)->text(), tabela->item(r, 3)->text(),
                                            combo->itemText(0) + ", " + combo->itemText(1) + ", "
                                                + combo->currentText()}
                                    .join(" | ");
                // Matched by the text read, so two rows with the same "Lido" both switch.
                if (usarLido.contains(tabela->item(r, 3)->text()))
                    combo->setCurrentIndex(1);
            }
            QPushButton* botao = continuar ? d->findChild<QPushButton*>("zelMaisConflitosOk") : nullptr;
            // "Voltar" is found by its text, and this loop changes nothing when continuing.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (!continuar && b->text() == "Voltar")
                    botao = b;
            EXPECT_NE(botao, nullptr);
            if (botao)
                QTest::mouseClick(botao, Qt::LeftButton);
            return d->result();
        };
    }
    void semDialogo()
    {
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) {
            ADD_FAILURE() << "o diálogo de conflitos não deveria abrir";
            return 0;
        };
    }

    // The module's data folder (the fixture's pasta holds the documents).
    QString pastaDeDados() const { return DadosNovos::pasta(); }
    FichasDoDesenho fichas() const { return lerFichas(host.desenho()); }
    static QStringList titulos(const std::vector<Ficha>& lista)
    {
        QStringList t;
        // A record titled "Ana" with two documents gives "Ana: 2".
        for (const Ficha& f : lista)
            t << f.titulo + ": " + QString::number(int(f.documentos.size()));
        return t;
    }

    VistaDosConflitos vista;
};

} // namespace ApoioInsercao
