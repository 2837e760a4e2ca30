#pragma once

#include <QString>

// The module's side of the online service: the action names every request
// carries, the service address and the QuarvelTokens line shown in the menu
// and the windows.
namespace Zelvar {

// The service's action names; one shared instance each, built when the
// library is loaded.
namespace Acao {
extern const QString Ler;                  // "ler": AI reading of a document
extern const QString Devolutiva;           // "devolutiva": reading of a return note
extern const QString ExplicarSigef;        // "explicar_sigef"
extern const QString LancesMatricula;      // "lances_matricula"
extern const QString EstudoReconstituicao; // "estudo_reconstituicao"
extern const QString TextoProposta;        // "texto_proposta": no operation sends it
extern const QString VizinhosCitados;      // "vizinhos_citados": no operation sends it
extern const QString Contribuir;           // "contribuir": to the collective bank
extern const QString Exigencias;           // "exigencias": collective bank by office
extern const QString Simular;              // "simular": cost simulation, spends nothing
extern const QString Creditos;             // "creditos": credit balance
} // namespace Acao

// The service address: QUARVEL_ZELVAR_SERVIDOR when set and not empty (as
// is), else the address of the settings.
QString servidor();

// A token amount as Brazilian integer text: 2500 gives "2.500".
QString textoQuarvelTokens(int n);

// "QuarvelTokens: —" while no balance is stored, else the stored balance and
// how many small areas it reads (one per 230 tokens). Reads the settings
// each time; never asks the service.
QString textoCreditos();

} // namespace Zelvar
