#include "platform/preference_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace {
// Each value is stored as [type, value]. Integers travel as text because a
// JSON number cannot hold every 64-bit value; non-finite doubles likewise.
constexpr char kBool[] = "b";
constexpr char kInt[] = "i";
constexpr char kDouble[] = "d";
constexpr char kString[] = "s";
constexpr char kList[] = "l";

// The JSON form of each ASCII character, padded to 8 bytes so that it is
// copied with one store and no branch: JSON-like text such as the history
// has a quote every few characters, and a branch per character mispredicts.
struct AsciiForm {
    char bytes[7];
    char size;
};
constexpr std::array<AsciiForm, 128> kAsciiForms = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<AsciiForm, 128> forms{};
    for (int c = 0; c < 128; ++c) {
        AsciiForm &f = forms[c];
        const char shortForm = c == '"' ? '"' : c == '\\' ? '\\' : c == '\b' ? 'b' : c == '\f' ? 'f'
                             : c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : 0;
        if (shortForm) {
            f = {{'\\', shortForm}, 2};
        } else if (c < 0x20) {
            f = {{'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]}, 6};
        } else {
            f = {{char(c)}, 1};
        }
    }
    return forms;
}();

// Appends s as a JSON string in UTF-8. Escapes what JSON requires plus U+2028
// and U+2029 (legal JSON, but line breaks to JavaScript). A lone surrogate has
// no UTF-8 form and would make the whole file unreadable: it becomes U+FFFD.
void appendJsonString(QByteArray &out, QStringView s)
{
    const qsizetype start = out.size();
    // The most one UTF-16 unit can take is 6 bytes (\u00XX); the 8-byte copy of
    // the last one may run 2 bytes past that.
    out.resize(start + 2 + s.size() * 6 + 2);
    char *p = out.data() + start;
    *p++ = '"';
    const char16_t *it = s.utf16();
    const char16_t *const end = it + s.size();
    while (it != end) {
        const char16_t c = *it++;
        if (c < 0x80) {
            const AsciiForm &f = kAsciiForms[c];
            std::memcpy(p, &f, sizeof f);
            p += f.size;
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && it != end && QChar::isLowSurrogate(*it)) {
            const char32_t u = QChar::surrogateToUcs4(c, *it++);
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            *p++ = char(0xef); // U+FFFD
            *p++ = char(0xbf);
            *p++ = char(0xbd);
        } else if (c == 0x2028 || c == 0x2029) {
            const char *esc = c == 0x2028 ? "\\u2028" : "\\u2029";
            p = std::copy(esc, esc + 6, p);
        } else {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

void appendDouble(QByteArray &out, double d)
{
    if (!std::isfinite(d)) {
        out += std::isnan(d) ? "\"nan\"" : d > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> decodeDouble(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        const QString s = v.toString();
        if (s == QLatin1String("nan"))
            return std::nan("");
        if (s == QLatin1String("inf"))
            return INFINITY;
        if (s == QLatin1String("-inf"))
            return -INFINITY;
    }
    return std::nullopt;
}

// The member's value as compact JSON, to keep it when it cannot be read.
QString jsonText(const QJsonValue &v)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
}

// One stored [type, value] pair; nullopt with the reason when it cannot be read.
std::optional<PreferenceValue> decodePair(const QJsonValue &member, QString *why)
{
    const auto refuse = [why](const char *reason) {
        *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (!member.isArray() || member.toArray().size() != 2)
        return refuse("not a [type, value] pair");
    const QJsonArray pair = member.toArray();
    const QString type = pair.at(0).toString();
    const QJsonValue v = pair.at(1);
    if (type == QLatin1String(kBool)) {
        if (!v.isBool())
            return refuse("not a boolean");
        return PreferenceValue(v.toBool());
    }
    if (type == QLatin1String(kInt)) {
        bool ok = false;
        const qint64 n = v.isString() ? v.toString().toLongLong(&ok) : 0;
        if (!ok)
            return refuse("not an integer");
        return PreferenceValue(n);
    }
    if (type == QLatin1String(kDouble)) {
        const std::optional<double> d = decodeDouble(v);
        if (!d)
            return refuse("not a number");
        return PreferenceValue(*d);
    }
    if (type == QLatin1String(kString)) {
        if (!v.isString())
            return refuse("not a text");
        return PreferenceValue(v.toString());
    }
    if (type == QLatin1String(kList)) {
        if (!v.isArray())
            return refuse("not a list");
        QStringList list;
        for (const QJsonValue &item : v.toArray()) {
            // An item of another type has no text to stand for it: the whole
            // list is refused rather than read with blanks in its place.
            if (!item.isString())
                return refuse("a list with an item that is not a text");
            list.append(item.toString());
        }
        return PreferenceValue(std::move(list));
    }
    return refuse("unknown type");
}
} // namespace

QByteArray serializePreferences(const PreferenceValues &values, qsizetype sizeHint)
{
    // Written by hand rather than through QJsonDocument: the history keeps years
    // of entries in one string, and building and escaping a whole QJsonObject on
    // every save was most of the save's time. The reader is still QJsonDocument.
    QStringList keys = values.keys();
    std::sort(keys.begin(), keys.end());
    QByteArray out;
    out.reserve(sizeHint + 256);
    out += "{\"values\":{";
    // Opens the [type,value] pair after a key.
    auto tag = [&out](const char *type) {
        out += ":[\"";
        out += type;
        out += "\",";
    };
    bool first = true;
    for (const QString &key : std::as_const(keys)) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, key);
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    tag(kBool);
                    out += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, qint64>) {
                    tag(kInt);
                    out += '"';
                    out += QByteArray::number(v);
                    out += '"';
                } else if constexpr (std::is_same_v<T, double>) {
                    tag(kDouble);
                    appendDouble(out, v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    tag(kString);
                    appendJsonString(out, v);
                } else {
                    tag(kList);
                    out += '[';
                    for (qsizetype i = 0; i < v.size(); ++i) {
                        if (i > 0)
                            out += ',';
                        appendJsonString(out, v.at(i));
                    }
                    out += ']';
                }
            },
            *values.constFind(key));
        out += ']';
    }
    out += "},\"version\":1}";
    return out;
}

ParsedPreferences parsePreferences(const QByteArray &bytes)
{
    ParsedPreferences parsed;
    if (bytes.trimmed().isEmpty()) {
        parsed.empty = true;
        return parsed;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        parsed.error = parseError.errorString();
        return parsed;
    }
    const QJsonValue values = doc.object().value(QStringLiteral("values"));
    if (!doc.isObject() || !values.isObject()) {
        parsed.error = QStringLiteral("not a preference document");
        return parsed;
    }
    const QJsonObject members = values.toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        QString why;
        if (std::optional<PreferenceValue> value = decodePair(it.value(), &why))
            parsed.values.insert(it.key(), std::move(*value));
        else
            parsed.unreadable.append({it.key(), why, jsonText(it.value())});
    }
    return parsed;
}
