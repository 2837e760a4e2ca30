#include "registry_windows/SigefCartorioJanelasInterno.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "registry_rules/Acompanhamento.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"

namespace Zelvar {

namespace {

// The columns of "zelDevExig".
enum ColunaDaExigencia : int {
    kTexto = 0,
    kCategoria = 1,
    kResponsavel = 2,
    kOQueFazer = 3,
    kIrPara = 4,
    kPeca = 5, // hidden: the piece stays with the requirement without taking room
    kSolucao = 6,
    kResolvida = 7,
};

const QStringList& cabecalhos()
{
    static const QStringList nomes = {"Exigência", "Categoria",     "Quem resolve", "O que fazer",
                                      "Ir para",   "Onde corrigir", "Atendimento",  "Resolvida"};
    return nomes;
}

// The widest the "Atendimento" column grows for a resolution typed in it.
constexpr int kAtendimentoMaximo = 130;

// Made inside the table it will live in: a combo box that later moves under
// the table's style sheet builds its whole pop-up at once, which for a few
// dozen rows costs more than the rest of the fill.
QComboBox* escolha(QTableWidget* tabela, const QStringList& nomes, int atual)
{
    auto* combo = new QComboBox(tabela->viewport());
    combo->addItems(nomes);
    combo->setCurrentIndex(atual);
    return combo;
}

QStringList nomesDasCategorias()
{
    QStringList nomes;
    for (int c = 0; c <= int(CategoriaExig::Outra); ++c)
        nomes << nomeCategoria(CategoriaExig(c));
    return nomes;
}

QStringList nomesDosResponsaveis()
{
    QStringList nomes;
    for (int r = 0; r <= int(Responsavel::Cartorio); ++r)
        nomes << nomeResponsavel(Responsavel(r));
    return nomes;
}

// The first cell of a row in the state colours of its requirement.
void pintar(QTableWidgetItem* item, bool resolvida)
{
    const Cor cor = resolvida ? Cor::Verde : Cor::Vermelho;
    item->setBackground(corFundo(cor));
    item->setForeground(corTexto(cor));
}

int indiceDe(const QTableWidget* tabela, int linha, int coluna, int padrao)
{
    const auto* combo = qobject_cast<const QComboBox*>(tabela->cellWidget(linha, coluna));
    return combo ? combo->currentIndex() : padrao;
}

// The vertices the requirements cite that the open drawing has, read in
// one pass over its points, and only when some requirement cites one.
QSet<QString> verticesCitadosNoDesenho(QuarvelHost* host, const std::vector<Exigencia>& exigencias)
{
    QStringList citados;
    for (const Exigencia& e : exigencias)
        citados += verticesCitados(e.texto);
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (citados.isEmpty() || !desenho)
        return {};
    return verticesNoDesenho(citados, desenho->lerPontos());
}

} // namespace

QWidget* DevolutivasJanela::montarAbaExigencias()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    exig = new QTableWidget;
    exig->setObjectName(QStringLiteral("zelDevExig"));
    prepararTabela(exig, cabecalhos());
    v->addWidget(exig, 1);
    porResponsavel = new QLabel;
    porResponsavel->setObjectName(QStringLiteral("zelDevPorResponsavel"));
    porResponsavel->setWordWrap(true);
    v->addWidget(porResponsavel);
    auto* botoes = new QHBoxLayout;
    auto* adicionar = botao(QStringLiteral("Adicionar exigência"));
    auto* remover = botao(QStringLiteral("Remover"));
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    v->addLayout(botoes);

    connect(exig, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { aoMarcar(item); });
    connect(adicionar, &QPushButton::clicked, this, [this] { adicionarExigencia(); });
    connect(remover, &QPushButton::clicked, this, [this] { removerExigencia(); });
    return aba;
}

void DevolutivasJanela::exigenciasDoFormulario(NotaDevolutiva& destino) const
{
    for (int i = 0; i < exig->rowCount() && i < int(destino.exigencias.size()); ++i) {
        Exigencia& e = destino.exigencias[size_t(i)];
        e.texto = textoDaCelula(exig, i, kTexto);
        e.categoria = CategoriaExig(indiceDe(exig, i, kCategoria, int(e.categoria)));
        e.responsavel = Responsavel(indiceDe(exig, i, kResponsavel, int(e.responsavel)));
        // The advice shown (the local suggestion when none was stored) is
        // what the note keeps.
        e.oQueFazer = textoDaCelula(exig, i, kOQueFazer);
        e.peca = textoDaCelula(exig, i, kPeca);
        e.solucao = textoDaCelula(exig, i, kSolucao);
        const QTableWidgetItem* marca = exig->item(i, kResolvida);
        e.resolvida = marca && marca->checkState() == Qt::Checked;
    }
}

void DevolutivasJanela::encherExig()
{
    const QSet<QString> vertices = verticesCitadosNoDesenho(host, nota.exigencias);
    const auto temVertice = [&](const QString& codigo) { return vertices.contains(formaDoVertice(codigo)); };
    const QStringList categorias = nomesDasCategorias();
    const QStringList responsaveis = nomesDosResponsaveis();
    {
        const QSignalBlocker bloqueio(exig);
        exig->setRowCount(0);
        exig->setRowCount(int(nota.exigencias.size()));
        for (int i = 0; i < exig->rowCount(); ++i) {
            const Exigencia& e = nota.exigencias[size_t(i)];
            auto* primeira = new QTableWidgetItem(e.texto);
            pintar(primeira, e.resolvida);
            exig->setItem(i, kTexto, primeira);
            exig->setCellWidget(i, kCategoria, escolha(exig, categorias, int(e.categoria)));
            QComboBox* quem = escolha(exig, responsaveis, int(e.responsavel));
            connect(quem, &QComboBox::currentIndexChanged, this, [this] {
                coletar();
                resumoResp();
            });
            exig->setCellWidget(i, kResponsavel, quem);
            exig->setItem(i, kOQueFazer,
                          new QTableWidgetItem(e.oQueFazer.trimmed().isEmpty() ? sugestaoLocal(e) : e.oQueFazer));
            exig->setCellWidget(i, kIrPara, botoesIrPara(e, temVertice));
            exig->setItem(i, kPeca, new QTableWidgetItem(e.peca));
            exig->setItem(i, kSolucao, new QTableWidgetItem(e.solucao));
            auto* marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            marca->setCheckState(e.resolvida ? Qt::Checked : Qt::Unchecked);
            exig->setItem(i, kResolvida, marca);
        }
    }
    ajustarColunasDasExigencias();
    resumoResp();
}

void DevolutivasJanela::ajustarColunasDasExigencias()
{
    // Every column as wide as what it shows: a category's and a responsible's
    // box as wide as its longest choice, a shortcut's label whole. The
    // requirement and the advice share what is left, wrapped; a resolution
    // typed, wrapped too, takes no more than kAtendimentoMaximo, and an empty
    // one only its title.
    colunasAoConteudo(exig, {kTexto, kOQueFazer});
    exig->setColumnWidth(kSolucao, std::min(exig->columnWidth(kSolucao), kAtendimentoMaximo));
    exig->setColumnHidden(kPeca, true);
    exig->setWordWrap(true);
    // Rows as tall as their wrapped texts at whatever width the window gives.
    exig->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QWidget* DevolutivasJanela::botoesIrPara(const Exigencia& exigencia,
                                         const std::function<bool(const QString&)>& temVertice)
{
    auto* celula = new QWidget;
    auto* v = new QVBoxLayout(celula);
    v->setContentsMargins(3, 3, 3, 3);
    v->setSpacing(3);
    const auto temMenu = [this](const QString& caminho) { return existeMenuDoQuarvel(host, caminho); };
    for (const IrPara& atalho : atalhosDisponiveis(exigencia, temMenu, temVertice)) {
        auto* b = botao(atalho.rotulo, QStringLiteral("zelDevIrPara"),
                        atalho.caminho.isEmpty() ? QStringLiteral("Destaca o vértice no desenho") : atalho.caminho);
        connect(b, &QPushButton::clicked, this, [this, atalho] {
            if (atalho.caminho.isEmpty())
                mostrarVertice(host, atalho.vertice);
            else
                abrirMenuDoQuarvel(host, atalho.caminho);
        });
        v->addWidget(b);
    }
    v->addStretch();
    return celula;
}

void DevolutivasJanela::resumoResp()
{
    porResponsavel->setText(providenciasPendentes(nota));
}

void DevolutivasJanela::aoMarcar(QTableWidgetItem* item)
{
    if (!item || item->column() != kResolvida)
        return;
    QTableWidgetItem* primeira = exig->item(item->row(), kTexto);
    if (!primeira)
        return;
    coletar();
    {
        const QSignalBlocker bloqueio(exig);
        pintar(primeira, item->checkState() == Qt::Checked);
    }
    resumoResp();
}

void DevolutivasJanela::separarLocal()
{
    coletar();
    const QStringList partes = separarExigencias(nota.texto);
    if (partes.isEmpty()) {
        estado->setText(QStringLiteral("Cole o texto da nota primeiro."));
        return;
    }
    nota.exigencias.clear();
    for (const QString& parte : partes)
        nota.exigencias.push_back(classificar(parte));
    encherExig();
    abas->setCurrentIndex(1);
    estado->setText(QStringLiteral("%1 exigência(s) separada(s) e classificada(s) por palavras-chave — confira a "
                                   "categoria e quem resolve.")
                        .arg(partes.size()));
}

void DevolutivasJanela::adicionarExigencia()
{
    coletar();
    nota.exigencias.push_back(Exigencia()); // "Outra", for the technical manager, open
    encherExig();
}

void DevolutivasJanela::removerExigencia()
{
    const int linha = exig->currentRow();
    coletar();
    if (linha < 0 || linha >= int(nota.exigencias.size()))
        return;
    nota.exigencias.erase(nota.exigencias.begin() + linha);
    encherExig();
}

void DevolutivasJanela::gerarMinuta()
{
    coletar();
    if (const Recusa recusa = recusaDaResposta(nota); !recusa.vazia()) {
        mostrarRecusa(recusa);
        return;
    }
    minuta->setPlainText(minutaResposta(nota, signatarioDaResposta()));
    abas->setCurrentIndex(2);
}

} // namespace Zelvar
