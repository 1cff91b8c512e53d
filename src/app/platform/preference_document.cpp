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

namespace {
// Finds where JSON values begin and end without reading them, so that a
// document that does not parse as a whole can still be read value by value.
// Nesting is counted rather than recursed into: any depth is cheap.
class JsonScanner {
public:
    JsonScanner(const char *begin, const char *end) : m_p(begin), m_end(end) {}
    bool atEnd() const { return m_p == m_end; }
    char peek() const { return *m_p; }
    const char *here() const { return m_p; }
    void skip() { ++m_p; }
    void skipSpace()
    {
        while (m_p != m_end && isSpace(*m_p))
            ++m_p;
    }
    // From an opening quote to past the closing one, or to the end.
    void skipString()
    {
        ++m_p;
        while (m_p != m_end) {
            const char c = *m_p++;
            if (c == '\\' && m_p != m_end)
                ++m_p;
            else if (c == '"')
                return;
        }
    }
    // Past one value: a text, an object or array with all it holds, or a bare
    // word. Does not move at a character no value starts with.
    void skipValue()
    {
        if (atEnd())
            return;
        if (*m_p == '"') {
            skipString();
            return;
        }
        if (*m_p == '{' || *m_p == '[') {
            qsizetype depth = 0;
            while (m_p != m_end) {
                const char c = *m_p;
                if (c == '"') {
                    skipString();
                    continue;
                }
                ++m_p;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return;
            }
            return;
        }
        while (m_p != m_end && !isSpace(*m_p) && *m_p != ',' && *m_p != ':' && *m_p != '}' && *m_p != ']')
            ++m_p;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    const char *m_p;
    const char *const m_end;
};

struct ScannedMember {
    QByteArrayView key;   // the key's JSON text, quotes included; empty when there is none
    QByteArrayView value; // the value's JSON text
    QByteArrayView text;  // all that follows the key: the value and anything else up to the next member
    bool wellFormed = false; // a key, a colon and one value, then ',' or '}'
};

// The members of the object whose '{' the scanner has just passed, up to its
// '}' or the end of the text. Text that breaks the structure joins the member
// it follows.
QList<ScannedMember> scanMembers(JsonScanner &s)
{
    QList<ScannedMember> members;
    for (;;) {
        s.skipSpace();
        if (s.atEnd())
            return members;
        if (s.peek() == '}') {
            s.skip();
            return members;
        }
        if (s.peek() == ',') {
            s.skip();
            continue;
        }
        ScannedMember m;
        const char *textBegin = s.here();
        if (s.peek() == '"') {
            s.skipString();
            m.key = QByteArrayView(textBegin, s.here());
            textBegin = s.here();
            s.skipSpace();
            if (!s.atEnd() && s.peek() == ':') {
                s.skip();
                s.skipSpace();
                textBegin = s.here();
                s.skipValue();
                m.value = QByteArrayView(textBegin, s.here());
                m.wellFormed = !m.value.isEmpty();
                s.skipSpace();
            }
        }
        const char *textEnd = s.here();
        while (!s.atEnd() && s.peek() != ',' && s.peek() != '}') {
            m.wellFormed = false;
            const char *before = s.here();
            s.skipValue();
            if (s.here() == before)
                s.skip();
            textEnd = s.here();
            s.skipSpace();
        }
        m.text = QByteArrayView(textBegin, textEnd).trimmed();
        members.append(m);
    }
}

QJsonValue parseValue(QByteArrayView json, QJsonParseError *error)
{
    QByteArray wrapped;
    wrapped.reserve(json.size() + 2);
    wrapped += '[';
    wrapped += json;
    wrapped += ']';
    return QJsonDocument::fromJson(wrapped, error).array().at(0);
}

void decodeMembers(const QJsonObject &members, ParsedPreferences &parsed)
{
    for (auto it = members.begin(); it != members.end(); ++it) {
        QString why;
        if (std::optional<PreferenceValue> value = decodePair(it.value(), &why))
            parsed.values.insert(it.key(), std::move(*value));
        else
            parsed.unreadable.append({it.key(), why, jsonText(it.value())});
    }
}

// Each member on its own: one that cannot be read, or that breaks the
// document's structure, is kept as text.
void decodeScannedMembers(const QList<ScannedMember> &members, ParsedPreferences &parsed)
{
    const QString noKey = QStringLiteral("values");
    for (const ScannedMember &m : members) {
        const QString text = QString::fromUtf8(m.text);
        if (m.key.isEmpty()) {
            parsed.unreadable.append({noKey, QStringLiteral("text that belongs to no key"), text});
            continue;
        }
        QJsonParseError error{};
        const QJsonValue keyValue = parseValue(m.key, &error);
        // A key that is not valid JSON is still the best name for its value.
        QString key;
        if (error.error == QJsonParseError::NoError && keyValue.isString()) {
            key = keyValue.toString();
        } else {
            QByteArrayView raw = m.key.sliced(1);
            if (raw.endsWith('"'))
                raw.chop(1);
            key = QString::fromUtf8(raw);
        }
        if (!m.wellFormed) {
            parsed.unreadable.append({key, QStringLiteral("not a JSON value"), text});
            continue;
        }
        const QJsonValue value = parseValue(m.value, &error);
        if (error.error != QJsonParseError::NoError) {
            parsed.unreadable.append({key, error.errorString(), text});
            continue;
        }
        QString why;
        if (std::optional<PreferenceValue> decoded = decodePair(value, &why))
            parsed.values.insert(key, std::move(*decoded));
        else
            parsed.unreadable.append({key, why, jsonText(value)});
    }
}
} // namespace

ParsedPreferences parsePreferences(const QByteArray &bytes)
{
    ParsedPreferences parsed;
    if (bytes.trimmed().isEmpty()) {
        parsed.empty = true;
        return parsed;
    }
    // The top level is scanned in any case: a JSON reader keeps only the last
    // of two members with one name, and the first "values" is the one written.
    JsonScanner top(bytes.constBegin(), bytes.constEnd());
    top.skipSpace();
    QList<ScannedMember> valuesMembers;
    if (!top.atEnd() && top.peek() == '{') {
        top.skip();
        for (const ScannedMember &m : scanMembers(top))
            if (m.key == QByteArrayView("\"values\""))
                valuesMembers.append(m);
    }
    // The one read is the first that is an object; the others are kept as text.
    const auto first = std::find_if(valuesMembers.cbegin(), valuesMembers.cend(),
                                    [](const ScannedMember &m) { return m.value.startsWith('{'); });
    const auto keepOthers = [&] {
        for (auto it = valuesMembers.cbegin(); it != valuesMembers.cend(); ++it)
            if (it != first)
                parsed.unreadable.append({QStringLiteral("values"), QStringLiteral("a second \"values\" member"),
                                          QString::fromUtf8(it->text)});
    };

    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error == QJsonParseError::NoError) {
        const QJsonValue values = doc.object().value(QStringLiteral("values"));
        if (valuesMembers.size() > 1 && first != valuesMembers.cend()) {
            decodeMembers(QJsonDocument::fromJson(first->value.toByteArray()).object(), parsed);
            keepOthers();
        } else if (doc.isObject() && values.isObject()) {
            decodeMembers(values.toObject(), parsed);
        } else {
            parsed.error = QStringLiteral("not a preference document");
        }
        return parsed;
    }

    if (first != valuesMembers.cend()) {
        JsonScanner s(first->value.begin(), bytes.constEnd());
        s.skip(); // the '{'
        decodeScannedMembers(scanMembers(s), parsed);
    }
    if (parsed.values.isEmpty()) {
        // Not one value read: the file is better kept whole than in pieces.
        parsed = {};
        parsed.error = parseError.errorString();
        return parsed;
    }
    keepOthers();
    parsed.recoveredFrom = parseError.errorString();
    return parsed;
}
