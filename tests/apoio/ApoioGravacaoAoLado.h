#pragma once

// The check every writer of a file the user chose passes: a save over an
// earlier file that the disk cuts short leaves that file byte for byte as
// it was and nothing beside it; a save that succeeds replaces it whole.

#include "ApoioArquivosTeste.h"
#include "formats/GravacaoAoLado.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

// One writer of a file the user chose: its name for the failure messages,
// the file name it is given, how it writes the file (erro receives its
// message) and whether a file it wrote opens as what it is.
struct GravadorDeArquivo
{
    const char* nome;
    QString arquivo;
    std::function<bool(const QString& caminho, QString* erro)> gravar;
    std::function<bool(const QString& caminho)> abre;
};

// Every file in the folder, hidden ones too.
inline QStringList arquivosDaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Last week's file, larger than what the disk lets the new one reach.
inline QByteArray arquivoAnterior()
{
    return QByteArray("versão da semana passada\n").repeated(800);
}

// Files may grow to 1 KiB: every writer's file is larger, the earlier one too.
inline constexpr rlim_t kLimiteDaGravacao = 1024;

// A save over the earlier file with the disk taking no more than
// kLimiteDaGravacao bytes a file: a failure with a message, the earlier file
// byte for byte as it was and nothing left beside it.
inline void conferirGravacaoQueFalha(const GravadorDeArquivo& g)
{
    SCOPED_TRACE(g.nome);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(g.arquivo);
    escreverBytes(caminho, arquivoAnterior());
    QString erro;
    bool gravou = true;
    {
        LimiteDeArquivo disco(kLimiteDaGravacao);
        gravou = g.gravar(caminho, &erro);
    }
    EXPECT_FALSE(gravou);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(lerBytes(caminho) == arquivoAnterior()) << lerBytes(caminho).size() << " bytes";
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{g.arquivo});
}

// A save over the earlier file that succeeds: the new file, larger than the
// limit above (so that the failing case cuts it short), in its place and
// opening as what it is, with nothing beside it.
inline void conferirGravacaoQueSubstitui(const GravadorDeArquivo& g)
{
    SCOPED_TRACE(g.nome);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(g.arquivo);
    escreverBytes(caminho, arquivoAnterior());
    QString erro;
    ASSERT_TRUE(g.gravar(caminho, &erro)) << erro.toStdString();
    EXPECT_GT(QFileInfo(caminho).size(), qint64(kLimiteDaGravacao));
    EXPECT_TRUE(g.abre(caminho));
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{g.arquivo});
}

// The mode a writer's file ends with: a new one what the process's umask
// leaves, as any file the user makes (under 077 a backup's CPFs and
// addresses are for its owner alone); a file replaced its own mode, whatever
// the umask.
struct ModoDoArquivo
{
    const char* caso;
    mode_t mascara;
    int anterior; // the earlier file's mode; -1: no earlier file
    int final;
};
inline const ModoDoArquivo kModosDoArquivo[] = {
    {"novo sob umask 077", 077, -1, 0600},
    {"novo sob umask 027", 027, -1, 0640},
    {"substituído de 0640 sob umask 077", 077, 0640, 0640},
    {"substituído de 0600 sob umask 022", 022, 0600, 0600},
};

// A save by g in each case above ends with the mode the case says: at
// ondeGrava, for a writer whose file has its place (a store), else in a
// fresh folder.
inline void conferirModosDoArquivo(const GravadorDeArquivo& g, const QString& ondeGrava = QString())
{
    for (const ModoDoArquivo& m : kModosDoArquivo) {
        SCOPED_TRACE(std::string(g.nome) + ", " + m.caso);
        QTemporaryDir pasta;
        const QString caminho = ondeGrava.isEmpty() ? pasta.filePath(g.arquivo) : ondeGrava;
        QFile::remove(caminho);
        if (m.anterior >= 0) {
            escreverBytes(caminho, arquivoAnterior());
            ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), mode_t(m.anterior)), 0);
        }
        QString erro;
        bool gravou = false;
        {
            MascaraDeCriacao mascara(m.mascara);
            gravou = g.gravar(caminho, &erro);
        }
        ASSERT_TRUE(gravou) << erro.toStdString();
        EXPECT_EQ(modoDe(caminho), m.final) << std::oct << "0" << modoDe(caminho);
    }
}

// While this lives, every save fails at the step etapa with the system's
// error numero; at the sync or the close, after the disk took every byte.
class FalhaNaGravacao
{
public:
    FalhaNaGravacao(Zelvar::EtapaDaGravacao etapa, int numero) { Zelvar::simularFalhaNaGravacao(etapa, numero); }
    ~FalhaNaGravacao() { Zelvar::simularFalhaNaGravacao(Zelvar::EtapaDaGravacao::Nenhuma, 0); }
    FalhaNaGravacao(const FalhaNaGravacao&) = delete;
    FalhaNaGravacao& operator=(const FalhaNaGravacao&) = delete;
};

// A disk that takes the bytes and refuses them at the end: a network folder
// at the sync, a quota at the close; and what the writers must say of it.
struct RecusaNoFim
{
    const char* caso;
    Zelvar::EtapaDaGravacao etapa;
    int numero;
    const char* motivo;
};
inline const RecusaNoFim kRecusasNoFim[] = {
    {"recusada na sincronização", Zelvar::EtapaDaGravacao::Sincronizar, EIO,
     "erro de leitura ou gravação no disco (Input/output error)"},
    {"recusada no fechamento", Zelvar::EtapaDaGravacao::Fechar, EDQUOT, "a cota de disco acabou (Disk quota exceeded)"},
};

// A save over the earlier file that the disk refuses as r says: a failure
// whose message carries the disk's reason, the earlier file byte for byte as
// it was and nothing left beside it.
inline void conferirGravacaoRecusada(const GravadorDeArquivo& g, const RecusaNoFim& r)
{
    SCOPED_TRACE(std::string(g.nome) + ", " + r.caso);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(g.arquivo);
    escreverBytes(caminho, arquivoAnterior());
    QString erro;
    bool gravou = true;
    {
        FalhaNaGravacao disco(r.etapa, r.numero);
        gravou = g.gravar(caminho, &erro);
    }
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(erro.contains(QString::fromUtf8(r.motivo))) << erro.toStdString();
    EXPECT_TRUE(lerBytes(caminho) == arquivoAnterior()) << lerBytes(caminho).size() << " bytes";
    EXPECT_EQ(arquivosDaPasta(pasta.path()), QStringList{g.arquivo});
}

// The save refused at its end, each way above.
inline void conferirGravacaoRecusadaNoFim(const GravadorDeArquivo& g)
{
    for (const RecusaNoFim& r : kRecusasNoFim)
        conferirGravacaoRecusada(g, r);
}

// The save refused where the earlier file's mode is given to the save file
// (a folder where only the owner may change modes): the file would
// otherwise take a mode the user never gave.
inline void conferirModoQueNaoSeCopia(const GravadorDeArquivo& g)
{
    conferirGravacaoRecusada(g, {"modo que não se copia", Zelvar::EtapaDaGravacao::CopiarModo, EPERM,
                                 "operação não permitida (Operation not permitted)"});
}

// The failures every writer of a file the user chose must explain, each
// message carrying the reason the disk gave.
enum class FalhaDoDisco { PastaInexistente, DiscoCheio, CotaNoFechamento };

// The message of a save by g that fails as falha says, in a fresh folder.
inline QString mensagemDaFalha(const GravadorDeArquivo& g, FalhaDoDisco falha)
{
    QTemporaryDir pasta;
    QString erro;
    bool gravou = true;
    switch (falha) {
    case FalhaDoDisco::PastaInexistente:
        gravou = g.gravar(pasta.filePath(QStringLiteral("nao/existe/") + g.arquivo), &erro);
        break;
    case FalhaDoDisco::DiscoCheio: {
        LimiteDeArquivo disco(16); // less than any file's first line
        gravou = g.gravar(pasta.filePath(g.arquivo), &erro);
        break;
    }
    case FalhaDoDisco::CotaNoFechamento: {
        FalhaNaGravacao disco(Zelvar::EtapaDaGravacao::Fechar, EDQUOT);
        gravou = g.gravar(pasta.filePath(g.arquivo), &erro);
        break;
    }
    }
    EXPECT_FALSE(gravou);
    return erro;
}

// Every failure above told by g's message, written as molde with the disk's
// reason in place of "%1" and shown as comoMostra gives it (a window's
// status line dresses it).
inline void conferirMotivoNasMensagens(const GravadorDeArquivo& g, const char* molde,
                                       const std::function<QString(const QString&)>& comoMostra = {})
{
    const std::pair<FalhaDoDisco, const char*> motivos[] = {
        {FalhaDoDisco::PastaInexistente, "arquivo ou pasta inexistente (No such file or directory)"},
        {FalhaDoDisco::DiscoCheio, "o disco não aceitou todos os dados (disco cheio?)"},
        {FalhaDoDisco::CotaNoFechamento, "a cota de disco acabou (Disk quota exceeded)"},
    };
    for (const auto& [falha, motivo] : motivos) {
        const QString esperada = QString::fromUtf8(molde).arg(QString::fromUtf8(motivo));
        EXPECT_EQ(mensagemDaFalha(g, falha), comoMostra ? comoMostra(esperada) : esperada);
    }
}
