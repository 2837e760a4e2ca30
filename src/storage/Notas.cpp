/*
 * Keeps the return notes through one PastaDeRegistros, which holds the folder and the mark and
 * does the file work.
 */
#include "storage/Notas.h"

#include "storage/PastaDeRegistros.h"

namespace Zelvar {

namespace {

const PastaDeRegistros<NotaDevolutiva> kNotas{QStringLiteral("devolutivas"), kFormatoDevolutiva};

} // namespace

std::vector<NotaDevolutiva> notas()
{
    return kNotas.listar();
}

int exigenciasAbertas()
{
    int total = 0;
    // pendentesDoJson must count as pendentes() does, or this total would disagree with the listed
    // notes.
    for (const QJsonObject& objeto : objetosDaPasta(kNotas.pasta, kNotas.formato))
        total += NotaDevolutiva::pendentesDoJson(objeto);
    return total;
}

bool gravarNota(NotaDevolutiva& nota, QString* erro)
{
    return kNotas.gravar(nota, erro);
}

bool apagarNota(const QString& id, QString* erro)
{
    return kNotas.apagar(id, erro);
}

} // namespace Zelvar
