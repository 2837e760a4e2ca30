#pragma once

#include <QString>

namespace Zelvar {

// Hands a message (empty: no failure) to the caller's erro, when the caller
// gave one (it may be null).
inline void definirMensagem(QString* erro, const QString& mensagem)
{
    if (erro)
        *erro = mensagem;
}

// How a function that can fail reports why: the message goes to erro when
// the caller gave one (it may be null), and the result is false, so a
// failing branch reads "return falhar(erro, ...);".
inline bool falhar(QString* erro, const QString& mensagem)
{
    definirMensagem(erro, mensagem);
    return false;
}

} // namespace Zelvar
