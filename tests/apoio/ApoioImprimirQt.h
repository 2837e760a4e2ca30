#pragma once

// How every test failure prints Qt values and the module's records: as
// readable text, never as a dump of bytes or an address. Forced into every
// test file by tests/CMakeLists.txt, so that each file's gtest templates
// see the same printers.

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(" | ").toStdString() << ']';
}

inline void PrintTo(const QJsonObject& o, std::ostream* os)
{
    *os << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonArray& a, std::ostream* os)
{
    *os << QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
}

// A value as it would stand inside a JSON array: strings quoted, null and
// undefined by name.
inline void PrintTo(const QJsonValue& v, std::ostream* os)
{
    if (v.isUndefined()) {
        *os << "(indefinido)";
        return;
    }
    const QByteArray json = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    *os << json.mid(1, json.size() - 2).toStdString();
}

inline void PrintTo(const QJsonValueRef& v, std::ostream* os)
{
    PrintTo(QJsonValue(v), os);
}

inline void PrintTo(const QJsonValueConstRef& v, std::ostream* os)
{
    PrintTo(QJsonValue(v), os);
}

// Text as text; bytes that are no text (a digest, a compressed stream) in
// hexadecimal, with their count.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    const QString texto = QString::fromUtf8(b);
    const bool legivel = texto.toUtf8() == b && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
                             return c.isPrint() || c == u'\n' || c == u'\r' || c == u'\t';
                         });
    if (legivel)
        *os << '"' << b.toStdString() << '"';
    else
        *os << b.size() << " bytes: " << b.toHex(' ').toStdString();
}

inline void PrintTo(QChar c, std::ostream* os)
{
    *os << '\'' << QString(c).toStdString() << "' (U+" << QString::number(c.unicode(), 16).toUpper().toStdString()
        << ')';
}

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(data inválida)"));
}

inline void PrintTo(const QTime& t, std::ostream* os)
{
    *os << (t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("(hora inválida)"));
}

inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODateWithMs).toStdString() : std::string("(data e hora inválidas)"));
}

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << (c.isValid() ? c.name(QColor::HexArgb).toStdString() : std::string("(cor inválida)"));
}

inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << " × " << s.height();
}

inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << r.width() << " × " << r.height() << " em (" << r.x() << ", " << r.y() << ')';
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << ' ' << v.toString().toStdString();
}

// gtest prints a C string compared with any type but std::string as its
// address: a QString, a QByteArray or a JSON value compared with a literal
// prints the literal as its text instead.
#define ZELVAR_IMPRIMIR_LITERAL_CONTRA(Outro)                                                                          \
    template <> class FormatForComparison<char*, Outro>                                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        static std::string Format(const char* literal) { return '"' + std::string(literal) + '"'; }                    \
    };                                                                                                                 \
    template <> class FormatForComparison<const char*, Outro>                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        static std::string Format(const char* literal) { return '"' + std::string(literal) + '"'; }                    \
    };
namespace testing::internal {
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QString)
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QByteArray)
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QJsonValue)
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QJsonValueRef)
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QJsonValueConstRef)
ZELVAR_IMPRIMIR_LITERAL_CONTRA(QVariant)
} // namespace testing::internal
#undef ZELVAR_IMPRIMIR_LITERAL_CONTRA

// The enumerations of the module and of the stand-in host without a
// printer of their own (those of ApoioImprimirZelvar.h print by name) print
// their number.
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0> std::ostream& operator<<(std::ostream& os, E valor)
{
    return os << "valor " << static_cast<long long>(valor);
}

namespace Zelvar {

using ::operator<<;

// A record that writes itself as JSON prints as that JSON.
template <typename T,
          std::enable_if_t<std::is_same_v<decltype(std::declval<const T&>().paraJson()), QJsonObject>, int> = 0>
std::ostream& operator<<(std::ostream& os, const T& registro)
{
    return os << QJsonDocument(registro.paraJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace Zelvar
