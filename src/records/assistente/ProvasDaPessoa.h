#pragma once

// Who the wizard's boxes and the documents read are, by evidence rather than
// by name or position: records/assistente/ProvasDaPessoa.cpp. Rural
// families share names, so among people of one name a document goes where
// its CPF, RG, parents or birth date say (evidencia), or waits for the
// engineer.

#include <QString>
#include <vector>

#include "records/MesmaPessoa.h"
#include "records/Vagas.h"
#include "records/assistente/LeituraDoDocumento.h"
#include "records/assistente/Triagem.h"

namespace Zelvar {

// What a holder of a wizard card is known by, given and read alike, or
// (conjuge) what its spouse is known by, under the spouse keys.
Pessoa pessoaDoTitular(const Titular& titular, bool conjuge);
// The person a slot stands for (pessoaDoTitular of its holder, or of the
// spouse); nobody for a deed slot or a holder the card does not have.
Pessoa pessoaDaVagaPorProvas(const Cartao& cartao, const Vaga& vaga);
// The one person an identity document was read of.
Pessoa pessoaDaLeitura(const LeituraDoDocumento& leitura);
// Each person pessoasDosCartoes names, in the same order: a holder, then
// its spouse when named.
std::vector<Pessoa> provasDosCartoes(const std::vector<Cartao>& cartoes);

// Every person of the cards but those of cartoes[i], in the order of
// provasDosCartoes, and before them the other window's (its cards' people,
// or its names alone when it gives no cards): what Cartao::outrasPessoas of
// the cards of one window holds.
std::vector<std::vector<Pessoa>> outrasPessoasDosCartoes(const std::vector<Cartao>& cartoes, const OutraJanela& outra);

// The document read is someone else's, by evidence: an identity document
// or the spouse's that does not prove the slot's person and proves another
// person of the card or of the drawing (Cartao::outrasPessoas); or whose
// CPF, RG, parents or birth date tell another person than the slot's
// (Evidencia::Contraria) while another of the drawing it may be is not told
// apart from it.
bool leituraDeOutraPessoa(const Cartao& cartao, const Vaga& vaga, const LeituraDoDocumento& leitura);
// The reading's person as a box names it when a namesake's box holds it:
// the name and what tells them apart, "Ana Costa (CPF 529.982.247-25)" or
// "(RG …)"; the name alone when the reading holds neither.
QString pessoaLidaComDocumento(const LeituraDoDocumento& leitura);

} // namespace Zelvar
