#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioGravacaoAoLado.h"
#include "formats/OdsWriter.h"
#include "storage/Backup.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A data folder with a scan larger than what the disk lets a file reach,
// and the backup written beside it, where the user chose.
class BackupGravacao : public DadosNovos
{
protected:
    void SetUp() override
    {
        escreverBytes(arquivo("banco/arquivos/matricula.pdf"), QByteArray("%PDF-1.4\n").repeated(1000));
    }
};

} // namespace

// The export goes through the writer every chosen file takes: last week's
// backup stays byte for byte when the disk fills, and is replaced whole
// when it does not; a new one (the registry's CPFs and addresses) takes
// what the umask leaves, one replaced keeps its own mode.
TEST_F(BackupGravacao, exportacaoPassaPeloGravadorDeArquivoEscolhido)
{
    const GravadorDeArquivo backup{
        "backup", "Quarvel-Zelvar.zip", [](const QString& c, QString* erro) { return exportarZelvar(c, erro); },
        [](const QString& c) {
            return OdsWriter::zipEntryNames(lerBytes(c)).contains("banco/arquivos/matricula.pdf");
        }};
    conferirGravacaoQueFalha(backup);
    conferirGravacaoRecusadaNoFim(backup);
    conferirGravacaoQueSubstitui(backup);
    conferirModosDoArquivo(backup);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
