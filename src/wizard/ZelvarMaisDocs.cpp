#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/GuardaDasCopias.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"

// The document list: the files the user brings in, one row each with its
// kind, its destination and what will happen to it. Rows are rebuilt with
// the window; their handlers find the entry again by its path.
namespace Zelvar {

namespace {

enum class ColunaDoc { Arquivo = 0, Tipo, Destino, Situacao, Remover };

// The property of a row's widgets that names its entry's file.
const char kCaminhoDaLinha[] = "zelCaminho";

using Itens = std::vector<std::pair<QString, QString>>; // label, data

Itens destinosDoTipo(const DocTriagem& d, const std::vector<Cartao>& cartoes, bool proprietarios)
{
    if (!tipoComIa(d.tipo))
        return {{QStringLiteral("—"), QString()}};
    if (d.tipo == TipoDeDocumento::Auto)
        return {{QStringLiteral("a IA diz de quem é"), QString()}};
    Itens itens;
    for (const auto& [chave, rotulo] : vagasParaTipo(d.tipo, cartoes))
        itens.emplace_back(rotulo, chave);
    if (proprietarios)
        itens.emplace_back(QStringLiteral("Janela dos confrontantes"), Destino(Marca::Confrontantes).texto());
    else
        itens.emplace_back(QStringLiteral("Janela dos proprietários"), Destino(Marca::Proprietarios).texto());
    itens.emplace_back(QStringLiteral("— sem caixa —"), QString());
    return itens;
}

// The combo box holds exactly these items afterwards; untouched when it already does.
void encherDestinos(QComboBox* combo, const Itens& itens)
{
    bool iguais = combo->count() == int(itens.size());
    for (int i = 0; iguais && i < combo->count(); ++i)
        iguais =
            combo->itemText(i) == itens[size_t(i)].first && combo->itemData(i).toString() == itens[size_t(i)].second;
    if (iguais)
        return;
    combo->clear();
    for (const auto& [rotulo, dado] : itens)
        combo->addItem(rotulo, dado);
}

int itemComDado(const QComboBox* combo, const QString& dado)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == dado)
            return i;
    return 0;
}

} // namespace

DocTriagem* ZelvarMaisJanela::doc(const QString& caminho)
{
    return const_cast<DocTriagem*>(documentoListado(caminho));
}

const DocTriagem* ZelvarMaisJanela::documentoListado(const QString& caminho) const
{
    const int i = indiceDoDocumento(assistente.docs, caminho);
    return i < 0 ? nullptr : &assistente.docs[size_t(i)];
}

void ZelvarMaisJanela::receber(const QStringList& caminhos, std::function<void(const QList<ArquivoRecebido>&)> depois)
{
    verificando += caminhos;
    receberArquivos(caminhos, this,
                    [this, caminhos, depois = std::move(depois)](const QList<ArquivoRecebido>& recebidos) {
                        for (const QString& c : caminhos)
                            verificando.removeOne(c);
                        mostrarVerificacao();
                        depois(recebidos);
                    });
    mostrarVerificacao();
}

void ZelvarMaisJanela::mostrarVerificacao()
{
    verificacao->setText(verificando.isEmpty() ? QString() : textoDaVerificacao(verificando));
    verificacao->setVisible(!verificando.isEmpty());
    // Nothing is inserted while a document dropped is still on its way to its
    // box or row: the line above names what it waits for.
    if (auto* inserir = findChild<QPushButton*>(QStringLiteral("zelMaisInserir")))
        inserir->setEnabled(verificando.isEmpty() && !inserindo);
    // The automatic face waits for its drop before it is ready again.
    if (importar)
        pedirMontagem();
}

void ZelvarMaisJanela::adicionarDocs(const QStringList& caminhos, std::function<void(const ResumoDaAdicao&)> depois,
                                     int deixadosDaPasta)
{
    // A file dropped again while its first check runs is that one document.
    QStringList aReceber;
    for (const QString& c : caminhos)
        if (!verificando.contains(c))
            aReceber.append(c);
    const int jaVerificando = int(caminhos.size() - aReceber.size());
    receber(aReceber, [this, jaVerificando, deixadosDaPasta,
                       depois = std::move(depois)](const QList<ArquivoRecebido>& recebidos) {
        listarRecebidos(recebidos, jaVerificando, deixadosDaPasta, depois);
    });
}

void ZelvarMaisJanela::listarRecebidos(const QList<ArquivoRecebido>& recebidos, int jaVerificando, int deixadosDaPasta,
                                       const std::function<void(const ResumoDaAdicao&)>& depois)
{
    QHash<QString, ArquivoRecebido> porCaminho;
    for (const ArquivoRecebido& a : recebidos)
        porCaminho.insert(a.caminho, a);
    // Only a file received whole is looked for among the other window's:
    // a refused one is not read for its fingerprint.
    QStringList aceitos;
    for (const ArquivoRecebido& a : recebidos)
        if (a.recusa.isEmpty())
            aceitos.append(a.caminho);
    const QStringList naoEntregues = semOsJaEntregues(aceitos, pendentesDaOutra, impressao());
    QStringList novos;
    for (const ArquivoRecebido& a : recebidos)
        if (!a.recusa.isEmpty() || naoEntregues.contains(a.caminho))
            novos.append(a.caminho);
    // Pages and refusals as the door's judge found them: never asked again.
    ResumoDaAdicao resumo = adicionarDocumentos(
        assistente.docs, novos, impressao(), [&](const QString& c) { return porCaminho.value(c).julgamento.paginas; },
        kTamanhoMaximoDoArquivo, [&](const QString& c) { return porCaminho.value(c).recusa; });
    resumo.repetidos += int(recebidos.size() - novos.size()) + jaVerificando;
    resumo.deixadosDaPasta = deixadosDaPasta;
    motor->redistribuir();
    resumo.entregues = entreguesAOutra(assistente.docs, resumo.adicionados, proprietarios);
    resumo.nadaALer = esperando().leituras == 0;
    estado->setText(textoDaAdicao(resumo, cores(), proprietarios));
    pedirMontagem();
    if (depois)
        depois(resumo);
}

void ZelvarMaisJanela::montarDocs()
{
    tituloDocs->setText(QStringLiteral("<b>DOCUMENTOS RECONHECIDOS &nbsp;%1</b> &nbsp;<span style='color:%2'>confira o "
                                       "tipo e a pessoa antes de ler</span>")
                            .arg(int(assistente.docs.size()))
                            .arg(PluginTema::nota()));
    tabelaDocs->setRowCount(int(assistente.docs.size()));
    for (int linha = 0; linha < int(assistente.docs.size()); ++linha)
        montarLinha(linha);
    tabelaDocs->resizeColumnsToContents();
    QHeaderView* cabecalhoDaTabela = tabelaDocs->horizontalHeader();
    const int tipo = cabecalhoDaTabela->sectionSize(int(ColunaDoc::Tipo));
    const int destino = cabecalhoDaTabela->sectionSize(int(ColunaDoc::Destino));
    arquivoQueCede->limitar(int(ColunaDoc::Tipo), std::min(tipo, 150), tipo);
    arquivoQueCede->limitar(int(ColunaDoc::Destino), std::clamp(destino, 120, 190), std::max(destino, 120));
    cabecalhoDaTabela->resizeSection(int(ColunaDoc::Remover), 30);
    // The file name, on the row's two lines, keeps up to 165 pixels (enough
    // to tell the file) before a drop-down widens past its cap; narrower, it
    // is elided with its path in the tool tip.
    const int arquivo = cabecalhoDaTabela->sectionSize(int(ColunaDoc::Arquivo));
    arquivoQueCede->definirTeto(arquivo, std::min(arquivo, 165));
}

// ---------------------------------------------------------- ColunaQueCede

ColunaQueCede::ColunaQueCede(QTableView* tabela, int coluna) : QObject(tabela), tabela(tabela), coluna(coluna)
{
    tabela->viewport()->installEventFilter(this);
}

void ColunaQueCede::limitar(int outra, int largura, int conteudo)
{
    limitadas.erase(
        std::remove_if(limitadas.begin(), limitadas.end(), [outra](const Limitada& l) { return l.coluna == outra; }),
        limitadas.end());
    limitadas.push_back({outra, largura, std::max(largura, conteudo)});
}

void ColunaQueCede::definirTeto(int novoTeto, int novoMinimo)
{
    teto = novoTeto;
    minimo = std::min(novoMinimo, novoTeto);
    encaixar();
}

bool ColunaQueCede::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize)
        encaixar();
    return QObject::eventFilter(objeto, evento);
}

void ColunaQueCede::encaixar()
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (const Limitada& l : limitadas)
        cabecalho->resizeSection(l.coluna, l.largura);
    const int outras = cabecalho->length() - cabecalho->sectionSize(coluna);
    int livre = tabela->viewport()->width() - outras;
    // What is left past this column's least width widens the capped columns
    // to their contents, in order, before this column grows past it.
    for (const Limitada& l : limitadas) {
        const int mais = std::min(l.conteudo - l.largura, livre - minimo);
        if (mais <= 0)
            continue;
        cabecalho->resizeSection(l.coluna, l.largura + mais);
        livre -= mais;
    }
    cabecalho->resizeSection(coluna, std::max(cabecalho->minimumSectionSize(), std::min(teto, livre)));
}

// A row's widgets are made once and filled again at every rebuild: making
// some 240 combo boxes and buttons anew is most of a rebuild's time. Their
// handlers read the entry's path from the widget, never the row.
void ZelvarMaisJanela::montarLinha(int linha)
{
    const DocTriagem& d = assistente.docs[size_t(linha)];
    const QString caminho = d.arquivo;

    QString nome = QFileInfo(caminho).fileName();
    if (d.paginas > 0)
        nome += QStringLiteral(" (%1 pág.)").arg(d.paginas);
    QTableWidgetItem* arquivo = fixo(nome);
    arquivo->setToolTip(QDir::toNativeSeparators(caminho));
    tabelaDocs->setItem(linha, int(ColunaDoc::Arquivo), arquivo);

    auto* tipo = qobject_cast<QComboBox*>(tabelaDocs->cellWidget(linha, int(ColunaDoc::Tipo)));
    if (!tipo) {
        tipo = new QComboBox;
        tipo->setObjectName(QStringLiteral("zelMaisDocTipo_%1").arg(linha));
        for (const TipoDeDocumento t : tiposTriagem())
            tipo->addItem(rotuloTipoTriagem(t), chaveDoTipo(t));
        connect(tipo, &QComboBox::currentIndexChanged, this, [this, tipo](int i) {
            mudarTipo(tipo->property(kCaminhoDaLinha).toString(), tipoDeDocumentoDaChave(tipo->itemData(i).toString()));
        });
        tabelaDocs->setCellWidget(linha, int(ColunaDoc::Tipo), tipo);
    }
    {
        const QSignalBlocker quieto(tipo);
        tipo->setProperty(kCaminhoDaLinha, caminho);
        tipo->setCurrentIndex(itemComDado(tipo, chaveDoTipo(d.tipo)));
    }

    auto* destino = qobject_cast<QComboBox*>(tabelaDocs->cellWidget(linha, int(ColunaDoc::Destino)));
    if (!destino) {
        destino = new EscolhaEmDuasLinhas;
        destino->setObjectName(QStringLiteral("zelMaisDocDestino_%1").arg(linha));
        connect(destino, &QComboBox::currentIndexChanged, this, [this, destino](int i) {
            mudarDestino(destino->property(kCaminhoDaLinha).toString(), destino->itemData(i).toString());
        });
        tabelaDocs->setCellWidget(linha, int(ColunaDoc::Destino), destino);
    }
    {
        const QSignalBlocker quieto(destino);
        destino->setProperty(kCaminhoDaLinha, caminho);
        encherDestinos(destino, destinosDoTipo(d, assistente.cartoes, proprietarios));
        destino->setCurrentIndex(itemComDado(destino, d.destino.texto()));
        destino->setEnabled(destino->count() > 1);
    }

    const SituacaoNaLista estado = situacaoDoc(d);
    QTableWidgetItem* situacao = fixo(estado.texto);
    situacao->setForeground(QColor(corDoNivel(estado.nivel, cores())));
    tabelaDocs->setItem(linha, int(ColunaDoc::Situacao), situacao);

    auto* remover = qobject_cast<QPushButton*>(tabelaDocs->cellWidget(linha, int(ColunaDoc::Remover)));
    if (!remover) {
        remover = botao(QStringLiteral("×"), QStringLiteral("zelMaisDocRemover_%1").arg(linha),
                        QStringLiteral("Tirar da lista"));
        remover->setFixedWidth(26);
        connect(remover, &QPushButton::clicked, this,
                [this, remover] { removerDoc(remover->property(kCaminhoDaLinha).toString()); });
        tabelaDocs->setCellWidget(linha, int(ColunaDoc::Remover), remover);
    }
    remover->setProperty(kCaminhoDaLinha, caminho);
}

void ZelvarMaisJanela::mudarTipo(const QString& caminho, TipoDeDocumento tipo)
{
    if (DocTriagem* d = doc(caminho)) {
        d->tipo = tipo;
        d->destino = Destino();
        d->manual = false;
        // A file changed on disk stays so until dropped again, whatever its kind.
        if (d->situacao == SituacaoDoDoc::Grande)
            d->situacao = SituacaoDoDoc::Nova;
        motor->redistribuir();
    }
    pedirMontagem();
}

void ZelvarMaisJanela::mudarDestino(const QString& caminho, const QString& destino)
{
    if (DocTriagem* d = doc(caminho)) {
        d->destino = Destino::doTexto(destino);
        d->manual = true;
        motor->redistribuir();
    }
    pedirMontagem();
}

void ZelvarMaisJanela::removerDoc(const QString& caminho)
{
    // The reading queue or the simulation may be working on it.
    if (assistente.lendo)
        return;
    tirarDocumento(assistente.docs, assistente.cartoes, assistente.leituras, caminho);
    // Its copy let go with its row (and its readings): no other holds it here.
    const QString copia = arquivoParaGuardar(caminho);
    largarCopia(copia, this);
    largarCopia(copia, motor);
    motor->redistribuir();
    salvarEstado();
    pedirMontagem();
}

SituacaoNaLista ZelvarMaisJanela::situacaoDoc(const DocTriagem& entrada)
{
    return situacaoDoDocumento(
        entrada, assistente.cartoes, proprietarios, impressao(),
        [this](const QString& tipo, const QStringList& arquivos) { return textoQuarvelTokens(custo(tipo, arquivos)); });
}

QString ZelvarMaisJanela::identificado(const DocTriagem& entrada) const
{
    return identificacaoDoDocumento(entrada);
}

} // namespace Zelvar
