/*
 * Carries out what the registry window offers: starting, saving, deleting and merging records,
 * bringing people from the open drawing, and exporting or importing everything as a ZIP. Record
 * changes pass through alterar, whose callback edits the registry it is handed and returns false
 * to decline, leaving the reason in a captured variable for the caller to show. Questions to the
 * user are asked against copia, the window's own reading, so the callbacks for saving and merging
 * decide again on the registry they receive. The id in atual ties the form to its record and is
 * empty for a new one. Export and import run through comProgresso instead, which reports progress
 * and tells a cancellation from a failure.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <optional>

#include <algorithm>

#include "QuarvelHost.h"
#include "record_windows/CadastroJanelaInterno.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/LeiturasDosDocumentos.h"
#include "storage/pasta/Armazem.h"

// The registry window's buttons. Each reads the registry file again right
// before its change and changes that fresh registry by id, so nothing the
// wizard or another window wrote since the window last read it is lost.
namespace Zelvar {

namespace {

// The files done of all while an export or import runs, in a dialog over the
// window ("zelCadProgresso"). Everything runs on the host's thread, so the
// host's events are processed between two files: it repaints, and
// "Cancelar" stops the work while files are read or written. Once they all
// are, there is nothing left to cancel and the button goes.
class ProgressoNaJanela
{
public:
    ProgressoNaJanela(QWidget* janela, const QString& acao, const QString& depois)
        : dialogo(QString(), QStringLiteral("Cancelar"), 0, 1, janela), acao(acao), depois(depois)
    {
        dialogo.setObjectName(QStringLiteral("zelCadProgresso"));
        dialogo.setWindowTitle(QStringLiteral("Cadastro de Pessoas e Imóveis"));
        dialogo.setWindowModality(Qt::WindowModal);
        dialogo.setMinimumDuration(500);
        // Reaching the maximum would otherwise reset and hide the dialog, yet the closing step
        // named by depois still runs after the last file.
        dialogo.setAutoReset(false);
        dialogo.setAutoClose(false);
    }

    // The returned callback holds this object's address, so the object must outlive the work that
    // calls it. Its result is the order to go on: false asks the work to stop.
    ProgressoBackup funcao()
    {
        return [this](int feitos, int total) {
            // A maximum of 0 over a minimum of 0 would turn the bar into a busy indicator. With no
            // files at all, 0 of 0 gives a maximum of 1 and goes straight to the closing text.
            dialogo.setMaximum(std::max(total, 1));
            dialogo.setValue(feitos);
            if (feitos >= total) {
                dialogo.setCancelButton(nullptr);
                dialogo.setLabelText(depois);
            } else {
                // With acao "Exportando", 3 files done of 10 reads "Exportando: 3 de 10
                // arquivo(s)...".
                dialogo.setLabelText(QStringLiteral("%1: %2 de %3 arquivo(s)...").arg(acao).arg(feitos).arg(total));
            }
            // Events are processed before the cancel state is read, so a click made during the
            // last file counts in this very call.
            QCoreApplication::processEvents();
            cancelado_ = dialogo.wasCanceled();
            return !cancelado_;
        };
    }

    bool cancelado() const { return cancelado_; }

private:
    QProgressDialog dialogo;
    QString acao;
    QString depois;
    bool cancelado_ = false;
};

} // namespace

QMap<QString, QString> CadastroJanela::valoresDoFormulario() const
{
    QMap<QString, QString> valores;
    for (auto it = editores.cbegin(); it != editores.cend(); ++it)
        valores.insert(it.key(), it.value()->text().trimmed());
    return valores;
}

// Empty stands both for a form without the spouse box and for a box whose current item carries no
// id; salvar tests caixaDoConjuge itself to keep the two apart.
QString CadastroJanela::conjugeDoFormulario() const
{
    return caixaDoConjuge ? caixaDoConjuge->currentData().toString() : QString();
}

// Returns true only when the change was written. False covers both a change declined by mudar,
// where the window's text is left for the caller to set, and a failed write, already reported
// here. The text in feito is read after mudar has run, so a callback may still fill it.
bool CadastroJanela::alterar(const std::function<bool(Cadastro&)>& mudar, const QString& feito)
{
    QString mensagem;
    bool mudou = false;
    // Keeps the registry as mudar left it, so that after a successful write the window takes up
    // exactly that content without another read.
    std::optional<Cadastro> gravado;
    const bool gravou = alterarCadastro(
        [&](Cadastro& cadastro) {
            mudou = mudar(cadastro);
            if (mudou)
                gravado = cadastro;
            return mudou;
        },
        &mensagem);
    if (!mudou && mensagem.isEmpty()) // declined: mudar has said why
        return false;
    // After a failure the registry is read again, so the window does not go on showing a change
    // that was not stored.
    usar(gravou ? std::move(*gravado) : Zelvar::cadastro());
    if (!gravou) {
        QString texto = QStringLiteral("Não foi possível gravar o cadastro.");
        if (!mensagem.isEmpty())
            texto += QLatin1Char(' ') + mensagem;
        falhar(texto);
        return false;
    }
    // A damaged file kept aside is said after the success.
    informar(mensagem.isEmpty() ? feito : feito + QLatin1Char(' ') + mensagem);
    // What the user typed and did not save stays in the form.
    atualizarLista(!temAlteracoes());
    return true;
}

void CadastroJanela::novo()
{
    if (!podeDeixar())
        return;
    atual.clear();
    if (aba() == AbaDuplicados) {
        // The tab is switched with its signals blocked, so nothing connected to the change runs;
        // abaMostrada and the list are therefore brought up to date by hand.
        const QSignalBlocker quieto(abas);
        abas->setCurrentIndex(AbaPessoas);
        abaMostrada = AbaPessoas;
        atualizarLista(false);
    }
    marcarAtual();
    atualizarDetalhes();
    informar(QStringLiteral("Preencha e clique em Salvar."));
}

// Checks run from cheap to final: the form's own rules, then the questions about a new person,
// then the registry as read for the change. The true result means the record is stored.
bool CadastroJanela::salvar()
{
    const QMap<QString, QString> valores = valoresDoFormulario();
    const Recusa recusa = recusaDoFormulario(*camposDoFormulario, valores);
    if (!recusa.vazia()) {
        falhar(recusa.motivo);
        // A refusal may name no field of this form; the lookup then gives null and the focus stays
        // where it was.
        if (QLineEdit* editor = editores.value(recusa.campo))
            editor->setFocus();
        return false;
    }
    const QDate hoje = QDate::currentDate();
    const bool imovel = camposDoFormulario == &kCamposImovelTela;
    AceiteDoNovo aceite;
    // A person whose id is no longer in copia is treated like a new one, so the questions about
    // the same CPF, the same name or an earlier deletion are asked again.
    if (!imovel && (atual.isEmpty() || !copia.pessoa(atual)) && !confirmarNovo(valores, aceite))
        return false;
    // Left without a value when the form has no spouse box, which differs from a box set to an
    // empty id: only the latter hands salvarPessoa a choice.
    std::optional<QString> conjuge;
    if (!imovel && caixaDoConjuge)
        conjuge = conjugeDoFormulario();
    Recusa recusado; // what the registry as just read refuses (someone holds the CPF)
    const bool salvo = alterar(
        [&](Cadastro& cadastro) {
            const CadastroSalvo feito = imovel ? salvarImovel(cadastro, atual, valores, hoje)
                                               : salvarPessoa(cadastro, atual, valores, conjuge, hoje, aceite);
            recusado = feito.recusa;
            if (!feito.id.isEmpty())
                atual = feito.id; // the form then shows the record saved
            return !feito.id.isEmpty();
        },
        QStringLiteral("Salvo."));
    if (salvo)
        atualizarDetalhes();
    else if (!recusado.vazia())
        falhar(recusado.motivo);
    return salvo;
}

// Returns false when the user chose to open an existing person, which ends the save. Otherwise
// aceite carries the answers on to salvarPessoa: homonimo once the same name was seen and
// declined, excluida only if an earlier deletion was found and the user said yes.
bool CadastroJanela::confirmarNovo(const QMap<QString, QString>& valores, AceiteDoNovo& aceite)
{
    const EncontroDoNovo encontro = encontroDoNovo(copia, valores);
    const QString titulo = QStringLiteral("Novo cadastro");
    const PessoaCad* dono = encontro.mesmoCpf.isEmpty() ? nullptr : copia.pessoa(encontro.mesmoCpf);
    // No: Salvar goes on and is refused, saying whose the CPF is.
    if (dono && host->perguntarSimNao(this, titulo, perguntaDoMesmoCpf(*dono))) {
        abrirPessoa(*dono);
        return false;
    }
    const PessoaCad* homonimo = encontro.mesmoNome.isEmpty() ? nullptr : copia.pessoa(encontro.mesmoNome);
    if (homonimo) {
        if (host->perguntarSimNao(this, titulo, perguntaDoMesmoNome(*homonimo))) {
            abrirPessoa(*homonimo);
            return false;
        }
        aceite.homonimo = true;
    }
    aceite.excluida = encontro.excluida && host->perguntarSimNao(this, titulo, perguntaDaExclusao(encontro.excluidaEm));
    return true;
}

void CadastroJanela::abrirPessoa(const PessoaCad& pessoa)
{
    // Taken first because pessoa refers into copia, and the message comes after the list and form
    // have been refreshed.
    const QString nome = pessoa.nome();
    atual = pessoa.id;
    marcarAtual();
    atualizarDetalhes();
    informar(QStringLiteral("Este é o cadastro de %1; nada foi alterado.").arg(nome));
}

void CadastroJanela::excluir()
{
    if (atual.isEmpty()) {
        informar(QStringLiteral("Escolha na lista."));
        return;
    }
    // A copy, because atual is cleared before the change while the callbacks still need the id.
    const QString id = atual;
    if (aba() == AbaPessoas) {
        const PessoaCad* pessoa = copia.pessoa(id);
        if (!pessoa
            || !host->perguntarSimNao(this, QStringLiteral("Excluir (LGPD)"),
                                      QStringLiteral("Excluir %1 do cadastro e os documentos dela do Banco de "
                                                     "Documentos? Não dá para desfazer.")
                                          .arg(pessoa->nome())))
            return;
        QStringList documentos;
        // Copied before alterar, which replaces the registry the window holds; pessoa points into
        // the old one and must not be used after that.
        const QString cpf = pessoa->cpf();
        atual.clear();
        // The bank only once the registry no longer names them; the paid
        // readings and received copies of their documents while the bank
        // still holds them (their contents are known by its copies).
        if (alterar(
                [&](Cadastro& cadastro) {
                    documentos = excluirPessoa(cadastro, id);
                    return true;
                },
                QStringLiteral("Excluído."))) {
            atualizarDetalhes(); // what was typed for the person deleted goes with it
            if (QString erro; !apagarRecebidosDaPessoa(documentos, cpf, &erro))
                falhar(QStringLiteral("Excluído do cadastro, mas leituras pagas ou cópias de documentos dela "
                                      "continuam na pasta de dados: %1")
                           .arg(erro));
            removerDoBancoDeDocumentos(documentos);
        }
        return;
    }
    // On the duplicates tab this stays null, so nothing is asked or deleted there.
    const ImovelCad* imovel = aba() == AbaImoveis ? copia.imovel(id) : nullptr;
    if (!imovel
        || !host->perguntarSimNao(this, QStringLiteral("Excluir"),
                                  QStringLiteral("Excluir o imóvel %1 do cadastro?").arg(imovel->numero())))
        return;
    atual.clear();
    if (alterar(
            [&](Cadastro& cadastro) {
                excluirImovel(cadastro, id);
                return true;
            },
            QStringLiteral("Excluído.")))
        atualizarDetalhes();
}

// Goes on after a failure so that one stuck document does not keep the others. The message gives
// the number of failures and the last reason: with three documents and the first two failing, it
// says 2 and quotes the second. With no failure the earlier text stays.
void CadastroJanela::removerDoBancoDeDocumentos(const QStringList& documentos)
{
    QSet<QString> noBanco;
    for (const EntradaBanco& e : banco())
        noBanco.insert(e.id);
    int falhas = 0;
    QString motivo;
    for (const QString& id : documentos) {
        if (id.isEmpty() || !noBanco.contains(id)) // removed before: nothing left to remove
            continue;
        QString erro;
        if (!removerDoBanco(id, &erro)) {
            ++falhas;
            motivo = erro;
        }
    }
    if (falhas > 0)
        falhar(QStringLiteral("Excluído do cadastro, mas %1 documento(s) dela continuam no Banco de Documentos: %2")
                   .arg(falhas)
                   .arg(motivo));
}

void CadastroJanela::juntar()
{
    if (aba() != AbaDuplicados || lista->rowCount() == 0)
        return;
    // With no current row the index gives -1, which becomes 0: the first pair of the list is
    // taken.
    const int linha = std::max(0, tabela->currentIndex().row());
    const QString primeira = idDaLinha(linha);
    const QString segunda = idDaLinha(linha, Qt::UserRole + 1);
    const PessoaCad* a = copia.pessoa(primeira);
    const PessoaCad* b = copia.pessoa(segunda);
    if (primeira.isEmpty() || !a || !b || primeira == segunda)
        return;
    if (const QString recusa = recusaDaJuncao(*a, *b); !recusa.isEmpty()) {
        falhar(recusa);
        return;
    }
    // The two as asked about: a merge goes ahead only on what the engineer saw.
    const PessoaCad vistaA = *a;
    // Copies rather than pointers, since they are compared with the fresh registry after the
    // question, inside the callback.
    const PessoaCad vistaB = *b;
    if (!host->perguntarSimNao(this, QStringLiteral("Juntar duplicados"), perguntaDaJuncao(vistaA, vistaB))) {
        informar(QStringLiteral("Nada foi juntado."));
        return;
    }
    bool mudouAntes = false;
    alterar(
        [&](Cadastro& cadastro) {
            const PessoaCad* agoraA = cadastro.pessoa(primeira);
            const PessoaCad* agoraB = cadastro.pessoa(segunda);
            // A person gone or differing in anything the comparison covers stops the merge, and
            // alterar then returns without writing or saying anything.
            mudouAntes = !agoraA || !agoraB || !(*agoraA == vistaA) || !(*agoraB == vistaB);
            if (mudouAntes)
                return false;
            const QString manter = pessoaMantida(*agoraA, *agoraB);
            // The last argument is whichever id was not kept: if pessoaMantida picks segunda,
            // primeira is the one merged into it.
            juntarPessoas(cadastro, manter, manter == primeira ? segunda : primeira);
            return true;
        },
        QStringLiteral("Juntado."));
    if (mudouAntes) {
        // The file as read for the change, not the copy asked about.
        lerDoArquivo();
        atualizarLista();
        informar(QStringLiteral("Nada foi juntado: um dos dois cadastros mudou desde a pergunta. Confira de novo."));
    }
}

void CadastroJanela::trazerDoDesenhoAberto()
{
    bool semDesenho = false;
    QString feito; // read by alterar once the change is made
    alterar(
        [&](Cadastro& cadastro) {
            int excluidas = 0;
            const int pessoas = trazerDoDesenho(host, cadastro, &excluidas);
            // A negative count means no drawing is open and declines the change; zero people is
            // still a valid result and goes on to be written.
            semDesenho = pessoas < 0;
            feito = QStringLiteral("%1 pessoa(s) do desenho aberto gravadas ou atualizadas.").arg(pessoas)
                    + textoDasExcluidas(excluidas);
            return !semDesenho;
        },
        feito);
    if (semDesenho)
        informar(QStringLiteral("Abra um desenho primeiro."));
}

// The caller must pass as erro the same string that trabalho fills: it is a reference, read only
// after the work has ended. The placeholder in falha receives that text.
bool CadastroJanela::comProgresso(const QString& acao, const QString& depois, const QString& falha, const QString& erro,
                                  const std::function<bool(const ProgressoBackup&)>& trabalho)
{
    ProgressoNaJanela progresso(this, acao, depois);
    // Marks the time in which the progress callback processes events, when other actions of the
    // window could be triggered in the middle of the work.
    emBackup = true;
    const bool feito = trabalho(progresso.funcao());
    emBackup = false;
    if (feito)
        return true;
    // A cancellation is the user's own choice, so its text is shown as plain information and
    // without the failure wording.
    if (progresso.cancelado())
        informar(erro);
    else
        falhar(falha.arg(erro));
    return false;
}

void CadastroJanela::exportar()
{
    const QString caminho = host->escolherArquivoParaSalvar(
        this, QStringLiteral("Exportar o Zelvar"),
        QStringLiteral("Quarvel-Zelvar-%1.zip").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("Arquivo ZIP (*.zip)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    int arquivos = 0;
    if (!comProgresso(QStringLiteral("Exportando"), QStringLiteral("Concluindo o arquivo ZIP..."),
                      QStringLiteral("Não foi possível exportar: %1"), erro, [&](const ProgressoBackup& progresso) {
                          return exportarZelvar(caminho, &erro, &arquivos, progresso);
                      }))
        return;
    // On success erro names the files the archive could not carry.
    informar(QStringLiteral("Exportado: %1 arquivo(s) (cadastro, banco de documentos, orçamentos e configurações). "
                            "Guarde fora deste computador.%2")
                 .arg(arquivos)
                 .arg(erro.isEmpty() ? QString() : QLatin1Char(' ') + erro));
}

void CadastroJanela::importar()
{
    const QString caminho = host->escolherArquivoParaAbrir(this, QStringLiteral("Importar o Zelvar"),
                                                           QStringLiteral("Arquivo ZIP (*.zip)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    ResumoImportacao resumo;
    if (!comProgresso(QStringLiteral("Importando"), QStringLiteral("Juntando o cadastro e o banco de documentos..."),
                      QStringLiteral("Não foi possível importar: %1"), erro, [&](const ProgressoBackup& progresso) {
                          return importarZelvar(caminho, &erro, &resumo, progresso);
                      }))
        return;
    // The import does not pass through alterar, so the window must take up the merged registry
    // itself before the list is rebuilt.
    usar(Zelvar::cadastro());
    QString texto = textoDaImportacao(resumo);
    if (!erro.isEmpty()) // a damaged file kept aside
        texto += QLatin1Char(' ') + erro;
    informar(texto);
    // Unsaved text in the form survives the import, as it does a change made through alterar.
    atualizarLista(!temAlteracoes());
}

} // namespace Zelvar
