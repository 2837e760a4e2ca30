#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>

#include "QuarvelHost.h"
#include "record_windows/CadastroJanelaInterno.h"
#include "storage/Armazem.h"

// The registry window's buttons. Each reads the registry file again right
// before its change and changes that fresh registry by id, so nothing the
// wizard or another window wrote since the window last read it is lost.
namespace Zelvar {

QMap<QString, QString> CadastroJanela::valoresDoFormulario() const
{
    QMap<QString, QString> valores;
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        valores.insert(it.key(), it.value()->text().trimmed());
    return valores;
}

bool CadastroJanela::gravar(Cadastro cadastro, const QString& feito)
{
    QString mensagem;
    const bool gravou = gravarCadastro(cadastro, &mensagem);
    usar(std::move(cadastro));
    if (!gravou) {
        QString texto = QStringLiteral("Não foi possível gravar o cadastro.");
        if (!mensagem.isEmpty())
            texto += QLatin1Char(' ') + mensagem;
        falhar(texto);
        return false;
    }
    // A damaged file kept aside is said after the success.
    informar(mensagem.isEmpty() ? feito : feito + QLatin1Char(' ') + mensagem);
    atualizarLista();
    return true;
}

void CadastroJanela::novo()
{
    if (aba() == AbaDuplicados)
        abas_->setCurrentIndex(AbaPessoas);
    atual_.clear();
    {
        const QSignalBlocker quieto(tabela_);
        tabela_->clearSelection();
        tabela_->setCurrentCell(-1, -1);
    }
    atualizarDetalhes();
    informar(QStringLiteral("Preencha e clique em Salvar."));
}

void CadastroJanela::salvar()
{
    const QMap<QString, QString> valores = valoresDoFormulario();
    const QDate hoje = QDate::currentDate();
    Cadastro cadastro = Zelvar::cadastro();
    QString recusa;
    QString id;
    if (aba() == AbaImoveis) {
        id = salvarImovel(cadastro, atual_, valores, hoje, &recusa);
    } else {
        std::optional<QString> conjuge;
        if (conjuge_)
            conjuge = conjuge_->currentData().toString();
        id = salvarPessoa(cadastro, atual_, valores, conjuge, hoje, &recusa);
    }
    if (id.isEmpty()) {
        informar(recusa);
        return;
    }
    atual_ = id;
    gravar(std::move(cadastro), QStringLiteral("Salvo."));
}

void CadastroJanela::excluir()
{
    if (atual_.isEmpty()) {
        informar(QStringLiteral("Escolha na lista."));
        return;
    }
    const QString id = atual_;
    if (aba() == AbaPessoas) {
        const PessoaCad* pessoa = cadastro_.pessoa(id);
        if (!pessoa
            || !host_->perguntarSimNao(this, QStringLiteral("Excluir (LGPD)"),
                                       QStringLiteral("Excluir %1 do cadastro e os documentos dela do Banco de "
                                                      "Documentos? Não dá para desfazer.")
                                           .arg(pessoa->nome())))
            return;
        Cadastro cadastro = Zelvar::cadastro();
        excluirPessoa(cadastro, id);
        atual_.clear();
        gravar(std::move(cadastro), QStringLiteral("Excluído."));
        return;
    }
    const ImovelCad* imovel = aba() == AbaImoveis ? cadastro_.imovel(id) : nullptr;
    if (!imovel
        || !host_->perguntarSimNao(this, QStringLiteral("Excluir"),
                                   QStringLiteral("Excluir o imóvel %1 do cadastro?").arg(imovel->numero())))
        return;
    Cadastro cadastro = Zelvar::cadastro();
    excluirImovel(cadastro, id);
    atual_.clear();
    gravar(std::move(cadastro), QStringLiteral("Excluído."));
}

void CadastroJanela::juntar()
{
    if (aba() != AbaDuplicados || tabela_->rowCount() == 0)
        return;
    const int linha = std::max(0, tabela_->currentRow());
    const QTableWidgetItem* item = tabela_->item(linha, 0);
    if (!item)
        return;
    const QString primeira = item->data(Qt::UserRole).toString();
    const QString segunda = item->data(Qt::UserRole + 1).toString();
    Cadastro cadastro = Zelvar::cadastro();
    const PessoaCad* a = cadastro.pessoa(primeira);
    const PessoaCad* b = cadastro.pessoa(segunda);
    if (!a || !b || primeira == segunda)
        return;
    const QString manter = pessoaMantida(*a, *b);
    juntarPessoas(cadastro, manter, manter == primeira ? segunda : primeira);
    gravar(std::move(cadastro), QStringLiteral("Juntado."));
}

void CadastroJanela::trazerDoDesenhoAberto()
{
    Cadastro cadastro = Zelvar::cadastro();
    const int pessoas = trazerDoDesenho(host_, cadastro);
    if (pessoas < 0) {
        informar(QStringLiteral("Abra um desenho primeiro."));
        return;
    }
    gravar(std::move(cadastro), QStringLiteral("%1 pessoa(s) do desenho aberto gravadas ou atualizadas.").arg(pessoas));
}

} // namespace Zelvar
