/*
 * Asks the user, in a modal dialog, for the points that answer a pick in the simulated drawing.
 * perguntarEscolha shows the named points as rows to tick above a free text field, and
 * lerCoordenadasDigitadas turns that text into points, with numero checking each number. A typing
 * mistake brings the same dialog back with its contents kept, and typed coordinates win over
 * ticks.
 */
#include "EscolhaDialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString tituloDaEscolha(DesenhoSimulado::Escolha tipo)
{
    switch (tipo) {
    case DesenhoSimulado::Escolha::Ponto:
        return "Escolher pontos";
    case DesenhoSimulado::Escolha::Poligono:
        return "Escolher polígono";
    case DesenhoSimulado::Escolha::Polilinha:
        return "Escolher polilinha";
    case DesenhoSimulado::Escolha::Desenho:
        return "Desenhar polilinha";
    case DesenhoSimulado::Escolha::Quadro:
        return "Posição do quadro";
    case DesenhoSimulado::Escolha::Nenhuma:
        break;
    }
    return "Escolher no desenho";
}

bool numero(QString texto, double* valor)
{
    bool ok = false;
    *valor = texto.replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(*valor);
}

} // namespace

bool lerCoordenadasDigitadas(const QString& texto, std::vector<QPointF>* pontos, QString* erro)
{
    // The comma is left out because it may be the decimal mark: "412345,67;8123456,78" gives two
    // parts.
    static const QRegularExpression separador("[\\s;]+");
    // Collected apart, so that *pontos keeps its old content when a line fails.
    std::vector<QPointF> lidos;
    const QStringList linhas = texto.split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList partes = linhas[i].trimmed().split(separador, Qt::SkipEmptyParts);
        if (partes.isEmpty())
            continue;
        double x = 0.0, y = 0.0;
        if (partes.size() != 2 || !numero(partes[0], &x) || !numero(partes[1], &y)) {
            if (erro)
                *erro = QString("Linha %1: escreva leste e norte, por exemplo 412345,67 8123456,78.").arg(i + 1);
            return false;
        }
        lidos.emplace_back(x, y);
    }
    *pontos = std::move(lidos);
    return true;
}

std::optional<std::vector<QPointF>> perguntarEscolha(QWidget* pai, const std::vector<QuarvelPonto>& pontos,
                                                     DesenhoSimulado::Escolha tipo, const QString& instrucao)
{
    QDialog dialogo(pai);
    dialogo.setWindowTitle(tituloDaEscolha(tipo));
    auto* layout = new QVBoxLayout(&dialogo);
    QString texto = instrucao.isEmpty() ? QString() : instrucao + "\n";
    texto += "Marque os pontos (na ordem do desenho) ou digite coordenadas (uma linha \"leste norte\" por ponto).";
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);

    auto* lista = new QListWidget;
    for (const QuarvelPonto& p : pontos) {
        auto* item = new QListWidgetItem(QString("%1  (%2; %3)").arg(p.nome).arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        lista->addItem(item);
    }
    layout->addWidget(lista);
    auto* todos = new QPushButton("Marcar todos");
    QObject::connect(todos, &QPushButton::clicked, lista, [lista] {
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(Qt::Checked);
    });
    layout->addWidget(todos);
    auto* digitadas = new QPlainTextEdit;
    digitadas->setPlaceholderText("412345,67 8123456,78");
    digitadas->setMaximumHeight(90);
    layout->addWidget(digitadas);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);

    while (dialogo.exec() == QDialog::Accepted) {
        std::vector<QPointF> escolhidos;
        QString erro;
        if (!lerCoordenadasDigitadas(digitadas->toPlainText(), &escolhidos, &erro)) {
            QMessageBox::warning(&dialogo, dialogo.windowTitle(), erro);
            continue;
        }
        // An empty list here means nothing was typed, since a bad line has already gone back to
        // the dialog. Row i of the list is pontos[i], because the rows were added in that order
        // and are not sorted.
        if (escolhidos.empty())
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->checkState() == Qt::Checked)
                    escolhidos.emplace_back(pontos[i].x, pontos[i].y);
        // Empty when OK was pressed with nothing ticked or typed; that still counts as an answer,
        // unlike the nullopt of a cancel.
        return escolhidos;
    }
    return std::nullopt;
}
