#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "registry_rules/Cartorio.h"

// What a saved return note gives the collective bank of requirements. The
// engineer sees it before anything goes: each requirement as it would be
// sent, with what anonimizar masked shown as its tags; a text the engineer
// edits there goes through anonimizar again, and a requirement left out
// does not go. Pure functions; the window that shows it is
// registry_windows/EnvioAoBancoJanela.cpp.
namespace Zelvar {

// One requirement as it would go to the bank.
struct ExigenciaParaOBanco
{
    CategoriaExig categoria = CategoriaExig::Outra;
    QString texto;          // as anonimizar leaves it
    QString solucao;        // the answer as anonimizar leaves it; empty while the requirement is not resolved
    bool vai = true;        // false once the engineer leaves it out
    bool resolvida = false; // whether it has an answer to share at all
};

bool operator==(const ExigenciaParaOBanco& a, const ExigenciaParaOBanco& b);

// The office as it goes with the requirements, each field as the note
// holds it: its state, its comarca and its national code (CNS). Nothing
// else of the note travels: no office name, property, registration or
// prenotation number, date or file.
struct CartorioParaOBanco
{
    QString uf;
    QString comarca;
    QString cns;
};
CartorioParaOBanco cartorioParaOBanco(const NotaDevolutiva& nota);

// The names anonimizar masks in what goes: those given (the property's
// people, known from the drawing and the registry, and its name) and the
// property's name as the note holds it.
QStringList conhecidosDaNota(const NotaDevolutiva& nota, const QStringList& nomes);

// Every requirement of the note, in its order, as it would go: its
// category, its text through anonimizar and, when resolved, its answer
// through anonimizar (an answer still being worked out is no answer to
// share), the names of conhecidosDaNota masked however the note writes
// them.
std::vector<ExigenciaParaOBanco> exigenciasParaOBanco(const NotaDevolutiva& nota, const QStringList& nomes);

// A text the engineer typed over a shown one, as it then goes: trimmed and
// through anonimizar again, so that an edit cannot put back what was masked.
QString editadoParaOBanco(const QString& digitado, const QStringList& nomes);

// What "Enviar" sends of the reviewed list: the requirements not left out
// whose text is not empty, in order, each as it stands.
std::vector<ExigenciaParaOBanco> oQueVaiAoBanco(const std::vector<ExigenciaParaOBanco>& revistas);

} // namespace Zelvar
