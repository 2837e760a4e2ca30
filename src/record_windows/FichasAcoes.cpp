#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include "QuarvelHost.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/FichasDesenho.h"
#include "service/ui/ZelvarUi.h"
#include "storage/BancoDasFichas.h"
#include "storage/pasta/Armazem.h"

// The card actions of the record-card window that need no document dialog:
// confirm or type a datum, a new card, a document from the bank, remove or
// open a document. Each re-reads the cards and changes only its own card.
namespace Zelvar {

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
    bool ok = false;
    const QString digitado = QInputDialog::getText(
        this, QStringLiteral("Digitar valor"), nomeDado(chave) + QStringLiteral(":"), QLineEdit::Normal, valor, &ok);
    if (!janela || !ok)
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
    FichasDoDesenho novas = fichasRelidas(desenho);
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
    if (alterar(identidade, [&](Ficha& f) { f.documentos.push_back(documento); }))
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
