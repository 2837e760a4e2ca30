#pragma once

// A registry person as the registry's tests write one: its identifier, its
// values and, where the test needs them, its check date and spouse link.

#include "storage/Cadastro.h"

namespace Zelvar::ApoioCadastro {

inline PessoaCad pessoa(const QString& id, const QMap<QString, QString>& dados, const QDate& conferido = QDate(),
                        const QString& conjuge = QString())
{
    PessoaCad p;
    p.id = id;
    p.dados = dados;
    p.conferido = conferido;
    p.conjuge = conjuge;
    return p;
}

} // namespace Zelvar::ApoioCadastro
