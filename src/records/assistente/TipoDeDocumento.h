#pragma once

// The kinds of document the import wizard lists, apart from the list itself,
// so that the one typed value of a reading (records/assistente/LeituraDoDocumento.h)
// names them too.
namespace Zelvar {

// What a listed document is: guessed from its file name, chosen by the
// user, or read by the online service. Kept in the drawing and sent as its
// word (chaveDoTipo): "matricula", "matricula_final", "identidade",
// "casamento", "comprovante", "ccir", "itr", "car", "auto". Outro is a kind
// the service named that is none of these: a reading's, never a listed
// document's.
enum class TipoDeDocumento {
    Auto, // not identified yet: the service identifies it
    Matricula,
    MatriculaFinal,
    Identidade,
    Casamento,
    Comprovante,
    Ccir,
    Itr,
    Car,
    Outro,
};

} // namespace Zelvar
