#pragma once

#include <QJsonObject>

#include <vector>

#include "registry_rules/BancoColetivo.h"
#include "registry_rules/Cartorio.h"

// The data ("dados") of the two requests made for a return note: its
// reading by the service and its anonymous contribution to the collective
// bank of requirements.
namespace Zelvar {

// "devolutiva": the note's text as typed (untrimmed; empty when a file goes
// instead), its "uf" and its "comarca".
QJsonObject dadosDaLeituraDaNota(const NotaDevolutiva& nota);

// "contribuir": the office ("uf", "comarca", "cns") and "exigencias", one
// object per requirement given, in their order, with its "chave" (under
// which the bank keeps it, one entry per key), "categoria" (the number),
// "texto" and "solucao" as they stand (exigenciasParaOBanco makes them, the
// engineer may edit them, oQueVaiAoBanco picks them). Nothing else of the
// note travels: no property, no registration or prenotation number, no
// file.
QJsonObject dadosDaContribuicao(const NotaDevolutiva& nota, const std::vector<ExigenciaParaOBanco>& exigencias);

} // namespace Zelvar
