#pragma once

#include <QFile>
#include <QString>

// The one way the module writes a file in place of another: every file the
// user chose (proposal, report, study, backup, spreadsheet, field list) and
// every store of the data folder. A write that stops half-way (a full disk,
// a file-size limit, a removed memory stick) would otherwise leave the
// earlier file emptied before a byte of the new one existed: the proposal a
// client already holds, gone. Code in GravacaoAoLado.cpp.
namespace Zelvar {

// A file written whole beside its destination and put in its place by one
// rename: the earlier file stays byte for byte until the whole new one, on
// the disk, takes its place, and a write that fails leaves nothing behind.
// The save file is hidden, under a name no person or other program makes:
// ".", the file's name, ".zelvar-" and six letters or digits; beside the
// file, so that the rename stays in one file system and is atomic.
//
// Not QSaveFile: its save file ("proposta.pdf.a1B2c3") is neither hidden
// nor named as only the module names, so the leftovers of a killed save
// could not be told from a person's file and cleared; and a device is
// written in place here.
//
// A link is followed to the file it names, which takes the new bytes: a
// link an office keeps to a shared folder stays a link. A destination that
// is not a file (a device, a pipe) cannot be replaced and is written in
// place, and one the user may not write is refused, as when it is opened.
class GravacaoAoLado
{
public:
    GravacaoAoLado() = default;
    // A save file not concluded is removed.
    ~GravacaoAoLado();
    GravacaoAoLado(const GravacaoAoLado&) = delete;
    GravacaoAoLado& operator=(const GravacaoAoLado&) = delete;

    // Creates the save file of destino under a free name, with the mode
    // the earlier file had; a new file's is what the process's umask
    // leaves, as for any file the user makes (0600 under umask 077).
    // Unbuffered, so that a short write is seen at the write. On failure
    // motivo receives why, as a lower-case clause ("arquivo ou pasta
    // inexistente (No such file or directory)"), and nothing is created.
    bool abrir(const QString& destino, QString* motivo = nullptr);

    // The open save file, for a writer that also seeks in what it wrote.
    QFile& arquivo() { return arquivo_; }
    bool gravar(const char* bytes, qint64 n) { return arquivo_.write(bytes, n) == n; }

    // The bytes on the disk, then the name, then the name on the disk. A
    // disk that took the bytes but refuses them at the sync or the close (a
    // network folder, a quota, a removed stick) fails the save, as a short
    // write does: motivo receives why, the earlier file is as it was and the
    // save file is removed. A folder that cannot be synced after the rename
    // does not: the whole new file is in its place by then.
    bool concluir(QString* motivo = nullptr);

private:
    QString alvo; // destino, its links followed
    QFile arquivo_;
    bool noLugar = false; // a device or a pipe, written in place
    bool concluida = false;
};

// For the tests: the step of a save that fails as a folder, a network
// folder, a quota or a removed stick makes it fail: the copy of the replaced
// file's mode onto the save file (a folder where only the owner may change
// modes), or, after the disk took every byte, the sync or the close.
enum class EtapaDaGravacao { Nenhuma, CopiarModo, Sincronizar, Fechar };

// For the tests: until called again with EtapaDaGravacao::Nenhuma, the step
// etapa of every save reports the system's error numero instead of its own
// result.
void simularFalhaNaGravacao(EtapaDaGravacao etapa, int numero);

// Writes bytes to caminho through a GravacaoAoLado: the earlier file, if
// any, stays until the whole new one takes its place, and a short write (a
// full disk) is a failure. On failure motivo receives why, as a lower-case
// clause, and nothing is changed.
bool gravarInteiro(const QString& caminho, const QByteArray& bytes, QString* motivo = nullptr);

// Whether nome is the name of a save file of the file named arquivo (of any
// file when arquivo is empty).
bool nomeDeGravacaoAoLado(const QString& nome, const QString& arquivo = QString());

// Removes the save files that a process killed in the middle of a write
// left beside caminho. Only the module's own names go: a person's copy
// beside it ("cadastro.json.backup") stays. Only for a file whose writers
// are known to be done (a store under its lock): another process's save
// file in the middle of its write would go too.
void removerGravacoesAbandonadas(const QString& caminho);

} // namespace Zelvar
