/*
 * Builds the widgets shared by the windows that edit a list, and words their status line after a
 * save. The layout function hands the pieces back for the editor to connect; only "Fechar" is
 * connected here.
 */
#include "budget_windows/EditorDeListaInterno.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

PecasDaLista montarJanelaDeLista(QDialog* janela, const NomesDaLista& nomes, QVBoxLayout* formulario)
{
    PecasDaLista p;
    auto* corpo = new QHBoxLayout(janela);

    auto* esquerda = new QVBoxLayout;
    p.nomes = new QListWidget;
    p.nomes->setObjectName(QString::fromLatin1(nomes.lista));
    p.nomes->setMaximumWidth(nomes.larguraDaLista);
    esquerda->addWidget(p.nomes, 1);
    p.novo = botao(QStringLiteral("Novo"), nomes.novo);
    p.duplicar = botao(QStringLiteral("Duplicar"));
    p.excluir = botao(QStringLiteral("Excluir"));
    p.extra = botao(nomes.textoExtra, nomes.extra);
    for (QPushButton* b : {p.novo, p.duplicar, p.excluir, p.extra})
        esquerda->addWidget(b);
    corpo->addLayout(esquerda);

    auto* rodape = new QHBoxLayout;
    p.estado = new QLabel;
    p.estado->setObjectName(QString::fromLatin1(nomes.estado));
    p.estado->setWordWrap(true);
    p.estado->setTextFormat(Qt::RichText);
    p.salvar = botao(QStringLiteral("Salvar"), nomes.salvar);
    QPushButton* fechar = botao(QStringLiteral("Fechar"));
    rodape->addWidget(p.estado, 1);
    rodape->addWidget(p.salvar);
    rodape->addWidget(fechar);
    formulario->addLayout(rodape);
    // The form takes the width the list leaves, since the list is capped at larguraDaLista. It
    // joins the layout with the footer already appended to it.
    corpo->addLayout(formulario, 1);

    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::close);
    return p;
}

QString textoDoSalvar(bool gravou, const QString& erro)
{
    if (!gravou)
        return erroHtml(erro);
    // The status label shows rich text, so the store's message is escaped before it is joined to
    // "Salvo. ".
    return erro.isEmpty() ? QStringLiteral("Salvo.") : QStringLiteral("Salvo. ") + erro.toHtmlEscaped();
}

} // namespace Zelvar
