#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include "QuarvelHost.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/FichasDesenho.h"
#include "records/RegrasDasFichas.h"
#include "storage/BancoDasFichas.h"
#include "storage/pasta/Armazem.h"

// The card actions of the record-card window that need no document dialog:
// confirm or type a datum, a new card, a document from the bank, remove or
// open a document. Each re-reads the cards and changes only its own card.
namespace Zelvar {

namespace {

// Widens the question so that its text field shows the whole text and the
// cursor after it, up to the given width.
void larguraDoTexto(QInputDialog* pergunta, const QString& texto, int maxima)
{
    const QSize dica = pergunta->sizeHint(); // lays the question out: its field exists from here on
    const QLineEdit* campo = pergunta->findChild<QLineEdit*>();
    if (!campo)
        return;
    // Around the text: the field's frame and inner margins (what it adds to
    // its own width hint beyond its text) and the question's margins.
    const QFontMetrics medida(campo->font());
    const int doCampo = campo->sizeHint().width() - medida.horizontalAdvance(QLatin1Char('x')) * 17;
    const QMargins margens = pergunta->layout() ? pergunta->layout()->contentsMargins() : QMargins();
    const int largura =
        medida.horizontalAdvance(texto) + medida.averageCharWidth() + doCampo + margens.left() + margens.right();
    pergunta->resize(std::max(dica.width(), std::min(largura, maxima)), dica.height());
}

// The question of "Digitar valor...": "OK" with a value that fails its
// check keeps it open on what was typed, the reason in place of its label.
class PerguntaDoValor : public QInputDialog
{
public:
    PerguntaDoValor(const QString& chave, QWidget* pai) : QInputDialog(pai), chave(chave) {}

    void done(int resultado) override
    {
        const QString motivo =
            resultado == Accepted ? recusaDoDado(chave, textValue().trimmed(), QDate::currentDate()) : QString();
        if (!motivo.isEmpty()) {
            setLabelText(motivo);
            return;
        }
        QInputDialog::done(resultado);
    }

private:
    QString chave;
};

} // namespace

void FichasJanela::confirmar()
{
    const Ficha* ficha = atual();
    QString valor;
    const QString chave = dadoSelecionado(&valor);
    if (!ficha || chave.isEmpty()) {
        mostrarEstado(QStringLiteral("Selecione o dado conferido."));
        return;
    }
    valor = valor.trimmed();
    if (valor.isEmpty()) {
        mostrarEstado(QStringLiteral("Esse dado está vazio: use Digitar valor."));
        return;
    }
    // What fails its check is never marked as checked.
    if (const QString motivo = recusaDoDado(chave, valor, QDate::currentDate()); !motivo.isEmpty()) {
        avisarErro(motivo + QStringLiteral(" Corrija com Digitar valor."));
        return;
    }
    alterar(identidadeDe(*ficha), [&](Ficha& f) { confirmarDado(f, chave, valor); });
}

void FichasJanela::digitar()
{
    const Ficha* ficha = atual();
    QString valor;
    const QString chave = dadoSelecionado(&valor);
    if (!ficha || chave.isEmpty() || !desenhoDaJanela())
        return;
    const IdentidadeDaFicha identidade = identidadeDe(*ficha);
    const QPointer<FichasJanela> janela(this);
    // Made here rather than by getText, to be as wide as the value (an
    // address shows whole, not only its end), never wider than this window.
    // It is the window's child: closing the window during the question takes
    // it along.
    const QPointer<QInputDialog> pergunta = new PerguntaDoValor(chave, this);
    pergunta->setWindowTitle(QStringLiteral("Digitar valor"));
    pergunta->setLabelText(nomeDado(chave) + QStringLiteral(":"));
    pergunta->setTextEchoMode(QLineEdit::Normal);
    pergunta->setTextValue(valor);
    larguraDoTexto(pergunta, valor, width());
    pergunta->setObjectName(QStringLiteral("zelDigitarValor"));
    if (auto* campo = pergunta->findChild<QLineEdit*>())
        campo->setObjectName(QStringLiteral("zelDigitarValorCampo")); // to be found by name, as every field
    const bool ok = pergunta->exec() == QDialog::Accepted;
    if (!janela || !pergunta)
        return;
    const QString digitado = pergunta->textValue();
    delete pergunta.data();
    if (!ok)
        return;
    alterar(identidade, [&](Ficha& f) { digitarDado(f, chave, digitado.trimmed()); });
}

void FichasJanela::novaFicha()
{
    if (!desenhoDaJanela())
        return;
    const QPointer<FichasJanela> janela(this);
    bool ok = false;
    const QString nome = QInputDialog::getText(this, QStringLiteral("Nova ficha"), QStringLiteral("Nome:"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    if (!janela || !ok || nome.isEmpty())
        return;
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    FichasDoDesenho novas = fichasAtualizadas(desenho);
    const Ficha nova = fichaNova(papel == Papel::Confrontante ? Papel::Confrontante : Papel::Detentor, nome);
    (papel == Papel::Confrontante ? novas.confrontantes : novas.proprietarios).push_back(nova);
    gravarFichas(desenho, novas);
    fichas = novas;
    encherLista(int(sequenciaDeFichas(fichas, papel).size()) - 1);
}

void FichasJanela::doBanco()
{
    const Ficha* ficha = atual();
    if (!ficha || !desenhoDaJanela())
        return;
    const IdentidadeDaFicha identidade = identidadeDe(*ficha);
    const std::vector<EntradaBanco> entradas = banco();
    if (entradas.empty()) {
        mostrarEstado(QStringLiteral("O banco de documentos está vazio."));
        return;
    }
    QStringList escolhas;
    for (const EntradaBanco& e : entradas)
        escolhas << escolhaDoBanco(e);
    const QPointer<FichasJanela> janela(this);
    bool ok = false;
    const QString escolhida = QInputDialog::getItem(this, QStringLiteral("Do banco de documentos"),
                                                    QStringLiteral("Documento:"), escolhas, 0, false, &ok);
    const int i = int(escolhas.indexOf(escolhida)); // the first of equal texts, in the bank's order
    if (!janela || !ok || i < 0)
        return;
    const EntradaBanco& entrada = entradas[size_t(i)];
    const Documento documento = documentoDoBanco(entrada, identidade.papel, novoId());
    // The card as the window has it now: the question let the window read the cards again.
    if (const Ficha* naJanela = acharFicha(fichas, identidade)) {
        if (const QString recusa = recusaDaGravacao(naJanela->documentos, documento, false); !recusa.isEmpty()) {
            avisarErro(recusa);
            return;
        }
    }
    if (alterar(identidade, [&](Ficha& f) { acrescentarNaFicha(f, documento); }))
        mostrarEstado(QStringLiteral("%1 %2 trazido(a) do banco, sem comprar de novo.")
                          .arg(nomeTipoDoc(entrada.tipo), entrada.numero));
}

void FichasJanela::remover()
{
    const Ficha* ficha = atual();
    const Documento* documento = documentoSelecionado();
    if (!ficha || !documento)
        return;
    const Documento alvo = *documento;
    alterar(identidadeDe(*ficha), [&](Ficha& f) {
        const int i = indiceDoDocumento(f, alvo);
        if (i >= 0)
            f.documentos.erase(f.documentos.begin() + i);
    });
}

void FichasJanela::abrirArquivo()
{
    const Documento* documento = documentoSelecionado();
    if (!documento || documento->arquivo.isEmpty() || !desenhoDaJanela())
        return;
    const QString caminho = arquivoQueAbre(documento->arquivo);
    if (caminho.isEmpty()) {
        avisarErro(QStringLiteral("Arquivo não aberto: só PDF ou imagem que exista neste computador."));
        return;
    }
    host->abrirArquivo(caminho);
}

} // namespace Zelvar
