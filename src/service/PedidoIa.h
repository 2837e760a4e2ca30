#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "service/IaProtocolo.h"

// A tool that only sends a pasted text and some files to the online service
// for one AI action, and shows the answer as text, describes itself in a
// PedidoIa and opens the shared AI request window with it (abrirPedidoIa,
// service/ui/ZelvarUi.h). The texts that window shows are made here.
namespace Zelvar {

struct PedidoIa
{
    QString titulo;       // window title before " — Quarvel Zelvar"; the Word file's suggested name
    QString nomeObjeto;   // the window's object name
    QString acao;         // one of the Acao names
    QString explicacao;   // note at the top; none when empty
    QString rotuloTexto;  // label of the text box; "Texto (opcional):" when empty
    QString contexto;     // sent as "contexto" and shown read-only; none when empty
    QJsonObject dados;    // base of the request's data; "texto" and "contexto" are set over it
    QStringList arquivos; // already in the file list when the window opens
};

// The data of one request: dados with "texto" (as typed, not trimmed) and
// "contexto" always set over keys of the same name.
QJsonObject dadosDoPedido(const PedidoIa& pedido, const QString& texto);

// Whether there is anything to send: a file, a text with more than blanks,
// or a context.
bool temOQueEnviar(const PedidoIa& pedido, const QString& texto, const QStringList& arquivos);

// The status line after a successful answer: "Pronto." followed by
// " Gastou N QuarvelTokens." when the answer said what it spent, then a
// blank and the credits line when it carried a credit block.
QString textoDePronto(const Resposta& resposta);

// The result as the body of a Word document: one left-aligned 11 pt
// paragraph per line, empty lines kept, so an empty result is one empty
// paragraph.
QString corpoWordDoTexto(const QString& texto);

} // namespace Zelvar
