#pragma once

// What the tables of the masking tests are made of.

namespace Zelvar {

// A line of a return note and what the collective bank receives of it.
struct LinhaAnonimizada
{
    const char* texto;
    const char* anonimo;
};

} // namespace Zelvar
