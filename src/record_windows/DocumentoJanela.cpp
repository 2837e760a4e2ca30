#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/GuardaDasCopias.h"
#include "record_windows/DocumentosJanelasInterno.h"
#include "records/FichasDesenho.h"
#include "records/Textos.h"
#include "records/ValoresDigitados.h"
#include "records/assistente/MaisEstado.h"
#include "service/Aplicadores.h"
#include "service/IaCliente.h"
#include "service/LeituraDaFicha.h"
#include "service/PedidosPagos.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/BancoDasFichas.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

DocumentoJanela::DocumentoJanela(QuarvelHost* host, QWidget* pai, const Documento& documento, Papel papel,
                                 const QString& titulo)
    : QDialog(pai),
      host(host),
      doc(documento),
      aberto(documento),
      papel(papel),
      titulo(titulo),
      pedidos(new PedidosPagos(this, host->janelaPrincipal()))
{
    setObjectName(QStringLiteral("zelDocNovoDialog"));
    setWindowTitle(QStringLiteral("Documento — Quarvel Zelvar"));
    setMinimumSize(620, 520);

    tipo = new QComboBox;
    tipo->setObjectName(QStringLiteral("zelDocTipo"));
    for (TipoDoc t : tiposDoPapel(papel))
        tipo->addItem(nomeTipoDoc(t), int(t));
    tipo->setCurrentIndex(std::max(0, tipo->findData(int(doc.tipo))));
    conjuge = new QCheckBox(QStringLiteral("Documento do cônjuge"));
    conjuge->setObjectName(QStringLiteral("zelDocConjuge"));
    conjuge->setChecked(doc.conjuge);
    conjuge->setVisible(papel != Papel::Imovel);
    arquivo = new QLineEdit(doc.arquivo);
    arquivo->setObjectName(QStringLiteral("zelDocArquivo"));
    arquivo->setPlaceholderText(QStringLiteral("PDF ou foto (opcional para digitar)"));
    escolher = botao(QStringLiteral("Escolher..."), QStringLiteral("zelDocEscolher"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(arquivo, 1);
    linhaArquivo->addWidget(escolher);
    // Never today by default: an identity card or a certificate saved
    // without its date would pass for one issued today.
    data = campo("zelDocData", QStringLiteral("dd/mm/aaaa"));
    data->setText(dataDiaMesAno(doc.data));

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Tipo:"), tipo);
    formulario->addRow(QString(), conjuge);
    formulario->addRow(QStringLiteral("Arquivo:"), linhaArquivo);
    formulario->addRow(QStringLiteral("Data (emissão / certidão):"), data);

    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelDocCampos"));
    prepararTabela(tabela, {QStringLiteral("Dado"), QStringLiteral("Valor (digite ou leia com IA)")});

    lerComIa = botao(QStringLiteral("Ler com IA"), QStringLiteral("zelDocNovoLerIa"));
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelDocNovoEstado"));
    estado->setTextFormat(Qt::RichText);
    estado->setWordWrap(true);
    auto* linhaLeitura = new QHBoxLayout;
    linhaLeitura->addWidget(lerComIa);
    linhaLeitura->addWidget(estado, 1);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botaoGravar = botoes->button(QDialogButtonBox::Ok);
    botaoGravar->setText(QStringLiteral("Gravar"));
    botaoGravar->setObjectName(QStringLiteral("zelDocGravar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    semAutoDefault(botoes);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(tabela, 1);
    layout->addLayout(linhaLeitura);
    layout->addWidget(botoes);

    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        coletar();
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto refazer = [this] {
        coletar();
        encher();
    };
    connect(tipo, qOverload<int>(&QComboBox::currentIndexChanged), this, refazer);
    connect(conjuge, &QCheckBox::toggled, this, refazer);
    connect(escolher, &QPushButton::clicked, this, &DocumentoJanela::escolherArquivo);
    connect(lerComIa, &QPushButton::clicked, this, [this] { lerIa(lerComIa); });
    connect(tipo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { estadoDaLeitura(); });
    if (!doc.impressao.isEmpty())
        impressoes.insert(doc.arquivo, doc.impressao);
    estadoDaLeitura();
    encher();
    coletar();
    mostrado = semImpressao(doc);
    dataMostrada = data->text();
}

DocumentoJanela::~DocumentoJanela()
{
    pedidos->soltar();
}

void DocumentoJanela::reject()
{
    if (podeDeixar())
        QDialog::reject();
}

bool DocumentoJanela::temAlteracoes()
{
    coletar();
    return semImpressao(doc) != mostrado || data->text() != dataMostrada;
}

QJsonObject DocumentoJanela::semImpressao(const Documento& documento)
{
    // The fingerprint and identity of the file already named, learnt by
    // receiving it, are no change of the engineer's.
    QJsonObject o = documento.paraJson();
    o.remove(QStringLiteral("impressao"));
    o.remove(QStringLiteral("arquivoComo"));
    return o;
}

bool DocumentoJanela::podeDeixar()
{
    if (lendo && !podeDeixarPedidoACaminho(host, this, QStringLiteral("a leitura paga com IA"), true))
        return false;
    if (!temAlteracoes())
        return true;
    const QString oQue =
        titulo.isEmpty() ? nomeTipoDoc(doc.tipo) : QStringLiteral("%1 de %2").arg(nomeTipoDoc(doc.tipo), titulo);
    return podeDeixarAlteracoes(host, this, oQue, [this] {
        accept();
        return false;
    });
}

void DocumentoJanela::accept()
{
    // A file still being checked at its door: its answer comes later, and
    // a check "Gravar" started saves once it is answered.
    if (verificando)
        return;
    coletar();
    const QString recusa = recusaDaDataDoDocumento(doc.tipo, QStringLiteral("Data (emissão / certidão)"), data->text(),
                                                   QDate::currentDate());
    if (!recusa.isEmpty()) {
        estado->setText(erroHtml(recusa));
        data->setFocus();
        return;
    }
    if (receberAntesDeGravar())
        return;
    const QString outro = recusaDoArquivo();
    if (!outro.isEmpty()) {
        estado->setText(erroHtml(outro));
        tipo->setFocus();
        return;
    }
    if (const QString repetido = recusaDaGravacao(outros, doc, !lidoSemNada.isEmpty() && doc.arquivo == lidoSemNada);
        !repetido.isEmpty()) {
        estado->setText(erroHtml(repetido));
        arquivo->setFocus();
        return;
    }
    QDialog::accept();
}

CofreDasPagas DocumentoJanela::cofre() const
{
    return cofreDasLeituras(host, DesenhoDaJanela(desenho ? desenho() : nullptr));
}

bool DocumentoJanela::receberAntesDeGravar()
{
    // Only where a paid reading may refuse it, for a file named by hand
    // whose fingerprint is not known yet: a file no longer regular is
    // looked up by none, as before.
    if (!lidoComIa(doc.tipo) || !desenho || !desenho() || doc.arquivo.isEmpty() || impressoes.contains(doc.arquivo)
        || !QFileInfo(doc.arquivo).isFile())
        return false;
    const QString caminho = doc.arquivo;
    verificar(true);
    estado->setText(textoDaVerificacao({caminho}).toHtmlEscaped());
    receberArquivos({caminho}, this, [this, caminho](const QList<ArquivoRecebido>& recebidos) {
        verificar(false);
        estado->clear();
        // A file refused at its door has no reading to refuse it by: it is
        // kept as typed, as before any door looked at it.
        impressoes.insert(caminho, recebidos.constFirst().impressao);
        accept();
    });
    return true;
}

LeituraDoDocumento DocumentoJanela::leituraPaga() const
{
    // By the fingerprint its door took: the path, whatever it holds now, is not read.
    if (!desenho || !desenho() || doc.impressao.isEmpty())
        return {};
    const RespostaPaga paga = cofre().paga(doc.impressao);
    return leituraDoDocumento(paga.resultado, paga.gasto);
}

QString DocumentoJanela::recusaDoArquivo() const
{
    if (!lidoComIa(doc.tipo))
        return QString();
    const LeituraDoDocumento paga = leituraPaga();
    return paga.vazia() ? QString() : recusaDaLeitura(dono, doc.tipo, doc.conjuge, paga);
}

QStringList DocumentoJanela::campos() const
{
    return camposDoDialogo(TipoDoc(tipo->currentData().toInt()), conjuge->isChecked(), papel);
}

void DocumentoJanela::encher()
{
    tabela->setRowCount(0);
    for (const QString& chave : campos()) {
        const int r = tabela->rowCount();
        tabela->insertRow(r);
        QTableWidgetItem* rotulo = fixo(nomeDado(chave));
        rotulo->setData(Qt::UserRole, chave);
        tabela->setItem(r, 0, rotulo);
        auto* valor = new QTableWidgetItem(doc.campos.value(chave));
        if (doc.duvidosos.contains(chave)) {
            valor->setBackground(corFundo(Cor::Amarelo));
            valor->setToolTip(QStringLiteral("leitura duvidosa — confira no documento"));
        }
        tabela->setItem(r, 1, valor);
    }
    tabela->resizeColumnToContents(0);
}

void DocumentoJanela::coletar()
{
    doc.tipo = TipoDoc(tipo->currentData().toInt());
    doc.conjuge = conjuge->isChecked();
    doc.arquivo = arquivo->text().trimmed();
    doc.impressao = impressoes.value(doc.arquivo);
    doc.arquivoComo = identidadeDoArquivoLido(doc, aberto);
    doc.data = dataDigitada(data->text());
    QList<QPair<QString, QString>> linhas;
    for (int r = 0; r < tabela->rowCount(); ++r) {
        const QTableWidgetItem* rotulo = tabela->item(r, 0);
        const QTableWidgetItem* valor = tabela->item(r, 1);
        if (rotulo)
            linhas.append({rotulo->data(Qt::UserRole).toString(), valor ? valor->text() : QString()});
    }
    coletarCampos(doc, linhas);
}

void DocumentoJanela::estadoDaLeitura()
{
    const TipoDoc t = TipoDoc(tipo->currentData().toInt());
    lerComIa->setEnabled(!lendo && !verificando && lidoComIa(t));
    lerComIa->setToolTip(dicaDaLeitura(t));
}

void DocumentoJanela::verificar(bool sim)
{
    verificando = sim;
    escolher->setEnabled(!sim);
    botaoGravar->setEnabled(!sim);
    estadoDaLeitura();
}

void DocumentoJanela::escolherArquivo()
{
    // A file that holds no document is never taken, so never sent nor paid.
    // While it is checked the dialog takes input, but reads nothing.
    verificar(true);
    escolherDocumento(host, this, QStringLiteral("Arquivo do documento"), estado,
                      [this](const std::optional<ArquivoRecebido>& recebido) {
                          verificar(false);
                          if (!recebido)
                              return;
                          impressoes.insert(recebido->caminho, recebido->impressao);
                          arquivo->setText(recebido->caminho);
                      });
}

void DocumentoJanela::lerIa(QPushButton* botao)
{
    coletar();
    if (!QFileInfo(doc.arquivo).isFile()) {
        estado->setText(QStringLiteral("<span style='color:%1'>Escolha o arquivo do documento para ler.</span>")
                            .arg(PluginTema::alerta()));
        return;
    }
    // A path typed by hand is held to the rule a chosen file is, and a
    // chosen one changed since is received again (one unchanged is not read
    // again): what is sent and paid is what its door judged.
    verificar(true);
    receberDocumento(this, doc.arquivo, estado,
                     [this, botao = QPointer<QPushButton>(botao)](const std::optional<ArquivoRecebido>& recebido) {
                         verificar(false);
                         if (recebido)
                             lerRecebido(*recebido, botao);
                     });
}

void DocumentoJanela::lerRecebido(const ArquivoRecebido& recebido, const QPointer<QPushButton>& botao)
{
    impressoes.insert(recebido.caminho, recebido.impressao);
    coletar();                           // what was typed while it was checked stays
    if (doc.arquivo != recebido.caminho) // another file was named meanwhile: it is read at its own click
        return;
    if (botao)
        botao->setEnabled(false);
    estado->setText(QStringLiteral("Lendo no servidor do Zelvar..."));
    if (!lidoComIa(doc.tipo)) {
        estado->setText(QStringLiteral("Este documento é digitado: só RG, CPF, CNH e matrícula são lidos com IA."));
        return;
    }
    // A file this drawing already read, in the wizard or here, is not paid
    // for twice unless the engineer reads it again at its price.
    const QString lido = doc.arquivo;
    bool usada = false;
    const LeituraDoDocumento jaPaga = leituraPaga();
    const bool enviar = enviarOuUsarPaga(host, this, QStringLiteral("este arquivo"), {jaPaga.json, jaPaga.gasto},
                                         [&](const RespostaPaga& paga) {
                                             usada = true;
                                             const LeituraDoDocumento leitura = leituraDoDocumento(paga.resultado);
                                             if (usarLeitura(leitura, lido))
                                                 estado->setText(linhaDaLeituraPaga(doc, leitura));
                                         });
    if (!enviar) {
        estadoDaLeitura();
        if (!usada)
            estado->clear();
        return;
    }
    lendo = true;
    const QString projeto = imovel ? imovel() : QString();
    // Kept first, in the drawing it was asked for: the reading is paid even
    // when the dialog has gone meanwhile.
    pedidos->pedirEGuardar(host, Acao::Ler, projeto,
                           dadosDaLeituraDaFicha(papel, titulo, doc.tipo, doc.conjuge, campos()), {recebido}, cofre(),
                           {recebido.impressao},
                           [janela = QPointer<DocumentoJanela>(this), lido, botao](const Resposta& r, const QString&) {
                               if (janela)
                                   janela->receber(r, lido, botao);
                           });
}

void DocumentoJanela::receber(const Resposta& resposta, const QString& lido, const QPointer<QPushButton>& botao)
{
    lendo = false;
    if (botao)
        estadoDaLeitura();
    if (!resposta.ok) {
        estado->setText(erroHtml(resposta.erro));
        return;
    }
    const LeituraDoDocumento leitura = leituraDoDocumento(resposta.resultado);
    coletar(); // what was typed while the service read stays
    if (usarLeitura(leitura, lido))
        estado->setText(linhaDaLeitura(doc, resposta, textoCreditos()));
}

bool DocumentoJanela::usarLeitura(const LeituraDoDocumento& leitura, const QString& lido)
{
    const QString recusa = recusaDaLeitura(dono, doc.tipo, doc.conjuge, leitura);
    if (!recusa.isEmpty()) {
        estado->setText(erroHtml(recusa));
        return false;
    }
    // Nothing read is nothing to take: the document stays as typed, and
    // "Gravar" keeps it only once it holds a value.
    lidoSemNada = leitura.nadaLido() ? lido : QString();
    if (leitura.nadaLido())
        return true;
    aplicarLeitura(leitura, doc, papel);
    if (doc.data.isValid())
        data->setText(dataDiaMesAno(doc.data));
    encher();
    return true;
}

// ------------------------------------------------- the card window's side

void FichasJanela::editarDocumento(int indice)
{
    const Ficha* ficha = atual();
    if (!ficha || !desenhoDaJanela())
        return;
    const IdentidadeDaFicha identidade = identidadeDe(*ficha);
    const bool novo = indice < 0 || indice >= int(ficha->documentos.size());
    const Documento documento = novo ? documentoNovo(ficha->papel, novoId()) : ficha->documentos[size_t(indice)];

    // Built on the heap and watched: the host may destroy this window, and
    // the dialog with it, while the dialog runs.
    const QPointer<FichasJanela> janela(this);
    const QPointer<DocumentoJanela> dialogo =
        new DocumentoJanela(host, this, documento, identidade.papel, identidade.titulo);
    dialogo->imovel = [janela] { return janela ? janela->imovelDaJanela() : QString(); };
    dialogo->desenho = [janela] { return janela ? janela->desenhoDaJanela(false) : nullptr; };
    dialogo->dono = donoDaFicha(fichas, *ficha);
    dialogo->outros = ficha->documentos;
    if (!novo)
        dialogo->outros.erase(dialogo->outros.begin() + indice);
    const int resultado = host->executarDialogo(dialogo);
    if (!janela || !dialogo)
        return;
    const Documento lido = dialogo->documento();
    // The copy its door read, held past the dialog until the bank has it.
    const std::shared_ptr<const void> seguro = seguroDaCopia(arquivoParaGuardar(lido.arquivo));
    delete dialogo.data(); // a reading still under way is kept in the drawing when it comes
    if (resultado == 1)
        guardarDocumento(identidade, lido, novo);
}

void FichasJanela::guardarDocumento(const IdentidadeDaFicha& identidade, Documento documento, bool novo)
{
    QuarvelDesenho* desenho = desenhoDaJanela();
    if (!desenho)
        return;
    FichasDoDesenho novas;
    Ficha* ficha = relerFicha(desenho, novas, identidade);
    if (!ficha)
        return;
    const bool aoBanco = novo && vaiParaOBanco(documento.tipo);
    const EntradaBanco entrada =
        aoBanco ? entradaDaFicha(documento, ficha->papel, ficha->titulo, imovelDaJanela()) : EntradaBanco{};
    mudarComAsIrmas(novas, *ficha, [&documento](Ficha& f) { guardarNaFicha(f, documento); });
    const IdentidadeDaFicha gravada = identidadeDe(*ficha);
    gravarEMostrar(desenho, novas, gravada);
    if (aoBanco)
        guardarNoBanco(gravada, entrada, documento);
    else
        mostrarEstado(textoDoGravado(documento));
}

QString FichasJanela::textoDoGravado(const Documento& documento)
{
    return QStringLiteral("%1 gravado na ficha.").arg(nomeTipoDoc(documento.tipo));
}

void FichasJanela::guardarNoBanco(const IdentidadeDaFicha& identidade, const EntradaBanco& entrada,
                                  const Documento& documento)
{
    const QString arquivo = arquivoParaGuardar(documento.arquivo);
    mostrarEstado(arquivo.isEmpty()
                      ? textoDoGravado(documento)
                      : QStringLiteral("Copiando %1 para o banco...").arg(QDir::toNativeSeparators(documento.arquivo)));
    // The card already holds the document with the file read, so a window or
    // drawing closed during the copy loses nothing; the copy then points it
    // at the bank's own file. Told through the host's main window, which
    // outlives this one.
    adicionarAoBanco(entrada, OrigemNoBanco(arquivo, documento.arquivo), host->janelaPrincipal(),
                     [janela = QPointer<FichasJanela>(this), host = host, desenho = origem, identidade, documento,
                      seguro = seguroDaCopia(arquivo)](const QString& id, const QString& erro) mutable {
                         QString aviso = erro; // a damaged index kept aside is worth saying too
                         if (id.isEmpty() && aviso.isEmpty())
                             aviso = QStringLiteral("O documento não entrou no banco de documentos.");
                         if (!id.isEmpty())
                             apontarParaOBanco(host, desenho, identidade, documento.id, copiaDoBanco(id));
                         if (!janela)
                             return;
                         janela->recarregar();
                         const QString gravado = textoDoGravado(documento).toHtmlEscaped();
                         janela->estado->setText(aviso.isEmpty() ? gravado
                                                                 : gravado + QLatin1Char(' ') + erroHtml(aviso));
                     });
}

QString FichasJanela::copiaDoBanco(const QString& id)
{
    for (const EntradaBanco& e : banco())
        if (e.id == id)
            return e.arquivo;
    return QString();
}

void FichasJanela::apontarParaOBanco(QuarvelHost* host, DesenhoDaJanela& desenhoDaFicha,
                                     const IdentidadeDaFicha& identidade, const QString& documento,
                                     const QString& copia)
{
    QuarvelDesenho* desenho = host->desenhoAtual();
    if (copia.isEmpty() || !desenhoDaFicha.aindaAberto(desenho))
        return;
    FichasDoDesenho fichas = fichasAtualizadas(desenho);
    Ficha* ficha = acharFicha(fichas, identidade);
    if (!ficha)
        return;
    mudarComAsIrmas(fichas, *ficha, [&](Ficha& f) {
        for (Documento& d : f.documentos)
            if (d.id == documento) {
                d.arquivo = copia;
                // The bank's copy as the bank left it, as the wizard's cards
                // keep it: only that copy removed or replaced since is marked.
                d.arquivoComo = identidadeDe(copia);
            }
    });
    gravarFichas(desenho, fichas);
}

} // namespace Zelvar
