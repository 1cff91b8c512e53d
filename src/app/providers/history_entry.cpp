/*
 * Reads and writes the stored focus history, a JSON object of date-keyed entries, with a small
 * cursor-based JSON reader and a hand-built writer that keep member order. readEntry pulls one
 * entry's four known members and tells syntax errors (which stop parsing) apart from type errors
 * (reported by member). OrderedHistory holds keys, entries and a key-to-index map side by side,
 * with insertion order kept. It also caches its last written text with the end offset of each
 * member. insertOrReplace lowers the count of unchanged leading members, and toJson copies that
 * cached prefix and writes only the members after it.
 */
#include "providers/history_entry.h"

#include <QHash>

#include <algorithm>

// A hand-written reader: the stored history keeps its member order, which
// QJsonObject does not, and QJsonDocument takes several times our load budget
// on ten years of entries.
namespace {
// Each level of array or object in a skipped value counts as one level.
const int kMaxDepth = 256; // deeper nesting is refused, not recursed into

class JsonReader {
public:
    explicit JsonReader(QStringView text) : s(text) {}

    QString error;

    // Only the first failure is kept, with the character position at which it happened. Later
    // calls still return false.
    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1 at character %2").arg(why).arg(i);
        return false;
    }
    void skipSpace()
    {
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
            ++i;
    }
    bool peek(char16_t c)
    {
        skipSpace();
        return i < s.size() && s[i] == c;
    }
    bool take(char16_t c)
    {
        if (!peek(c))
            return false;
        ++i;
        return true;
    }
    bool peekNumber()
    {
        skipSpace();
        return i < s.size() && (s[i] == u'-' || (s[i] >= u'0' && s[i] <= u'9'));
    }
    bool need(char16_t c) { return take(c) || fail(QStringLiteral("expected '%1'").arg(QChar(c))); }
    bool atEnd()
    {
        skipSpace();
        return i == s.size();
    }
    qsizetype position() const { return i; }

    std::optional<QString> string();
    // A text as a view into the source when it holds no escape (the usual
    // case), else decoded into buffer. Saves an allocation per member name.
    bool text(QStringView *view, QString *buffer);
    // A number; integer is set when it has no fraction or exponent and fits 64 bits.
    bool number(std::optional<qint64> *integer);
    bool skipValue(int depth = 0);

private:
    bool literal(QStringView word)
    {
        if (s.mid(i).startsWith(word)) {
            i += word.size();
            return true;
        }
        return fail(QStringLiteral("unexpected character"));
    }

    QStringView s;
    qsizetype i = 0;
};

bool JsonReader::text(QStringView *view, QString *buffer)
{
    if (!peek(u'"'))
        return fail(QStringLiteral("expected a text"));
    // The fast path scans for the closing quote. A backslash or control character stops the scan,
    // and the cursor is still on the opening quote. string() then decodes from there, and it also
    // reports an unterminated text.
    for (qsizetype k = i + 1; k < s.size(); ++k) {
        const char16_t c = s[k].unicode();
        if (c == u'"') {
            *view = s.mid(i + 1, k - i - 1);
            i = k + 1;
            return true;
        }
        if (c == u'\\' || c < 0x20)
            break;
    }
    std::optional<QString> decoded = string();
    if (!decoded)
        return false;
    *buffer = std::move(*decoded);
    *view = *buffer;
    return true;
}

std::optional<QString> JsonReader::string()
{
    if (!peek(u'"')) {
        fail(QStringLiteral("expected a text"));
        return std::nullopt;
    }
    QString out;
    // start marks the beginning of the current run of plain characters. Runs are copied whole
    // rather than one character at a time.
    qsizetype start = ++i;
    while (i < s.size()) {
        const char16_t c = s[i].unicode();
        if (c == u'"') {
            out += s.mid(start, i - start);
            ++i;
            return out;
        }
        if (c < 0x20) {
            fail(QStringLiteral("a control character in a text"));
            return std::nullopt;
        }
        if (c != u'\\') {
            ++i;
            continue;
        }
        out += s.mid(start, i - start);
        if (++i >= s.size())
            break;
        switch (s[i].unicode()) {
        case u'"': out += u'"'; break;
        case u'\\': out += u'\\'; break;
        case u'/': out += u'/'; break;
        case u'b': out += u'\b'; break;
        case u'f': out += u'\f'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'u': {
            char16_t code = 0;
            for (int k = 1; k <= 4; ++k) {
                const char16_t h = i + k < s.size() ? s[i + k].unicode() : 0;
                const int v = (h >= u'0' && h <= u'9') ? h - u'0'
                              : (h >= u'a' && h <= u'f') ? h - u'a' + 10
                              : (h >= u'A' && h <= u'F') ? h - u'A' + 10
                                                         : -1;
                if (v < 0) {
                    fail(QStringLiteral("a bad \\u escape"));
                    return std::nullopt;
                }
                code = char16_t(code * 16 + v);
            }
            out += QChar(code);
            // Moves onto the last hex digit. The start = ++i below then steps past it.
            i += 4;
            break;
        }
        default:
            fail(QStringLiteral("a bad escape"));
            return std::nullopt;
        }
        start = ++i;
    }
    fail(QStringLiteral("an unterminated text"));
    return std::nullopt;
}

bool JsonReader::number(std::optional<qint64> *integer)
{
    skipSpace();
    auto digit = [this] { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; };
    const bool negative = i < s.size() && s[i] == u'-';
    if (negative)
        ++i;
    if (!digit())
        return fail(QStringLiteral("unexpected character"));
    // Magnitude up to 2^63, so the most negative value still fits.
    quint64 magnitude = 0;
    bool fits = true;
    // A leading zero takes no further digits, as JSON requires. In "01", the '1' is left for the
    // caller, which then fails on it.
    if (s[i] == u'0') {
        ++i;
    } else {
        while (digit()) {
            const quint64 d = s[i++].unicode() - u'0';
            // The limit is 2^63 for a negative number and 2^63−1 otherwise. "-9223372036854775808"
            // fits, while "9223372036854775808" still parses as a number but gives no integer.
            // Digits keep being consumed after the limit is passed.
            if (magnitude > (quint64(1) << 63) / 10 || magnitude * 10 + d > (quint64(1) << 63) - (negative ? 0 : 1))
                fits = false;
            else
                magnitude = magnitude * 10 + d;
        }
    }
    bool whole = true;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        whole = false;
        if (!digit())
            return fail(QStringLiteral("a bad number"));
        while (digit())
            ++i;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        whole = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (!digit())
            return fail(QStringLiteral("a bad number"));
        while (digit())
            ++i;
    }
    if (integer) {
        if (whole && fits)
            *integer = negative ? qint64(0 - magnitude) : qint64(magnitude);
        else
            integer->reset();
    }
    return true;
}

bool JsonReader::skipValue(int depth)
{
    if (depth > kMaxDepth)
        return fail(QStringLiteral("nested too deeply"));
    skipSpace();
    if (i >= s.size())
        return fail(QStringLiteral("unexpected end"));
    switch (s[i].unicode()) {
    case u'{':
        ++i;
        if (take(u'}'))
            return true;
        do {
            QStringView name;
            QString buffer;
            if (!text(&name, &buffer) || !need(u':') || !skipValue(depth + 1))
                return false;
        } while (take(u','));
        return need(u'}');
    case u'[':
        ++i;
        if (take(u']'))
            return true;
        do {
            if (!skipValue(depth + 1))
                return false;
        } while (take(u','));
        return need(u']');
    case u'"':
        return string().has_value();
    case u't':
        return literal(u"true");
    case u'f':
        return literal(u"false");
    case u'n':
        return literal(u"null");
    default:
        // Anything not starting a known value lands here, and number reports it as an unexpected
        // character.
        return number(nullptr);
    }
}

// Where a member of an entry stands: absent, of the wrong type, or read.
enum class Field { Absent, Wrong, Read };

// Reads one entry at the reader's position. Returns false on a JSON syntax
// error (in r.error); a well-formed value of the wrong shape sets typeError.
bool readEntry(JsonReader &r, HistoryEntry &entry, QString &typeError)
{
    if (!r.peek(u'{')) {
        typeError = QStringLiteral("not an object");
        // A non-object entry is a type error, but it is still skipped as JSON so its syntax is
        // checked.
        return r.skipValue();
    }
    r.take(u'{');
    Field date = Field::Absent, focus = Field::Absent, pomodoros = Field::Absent, categories = Field::Absent;
    // A later duplicate member replaces an earlier one, as in any JSON object.
    auto readInteger = [&r](qint64 &into, Field &state) {
        // A value that is not a number is skipped and marked Wrong. A fraction, exponent or
        // out-of-range integer is also Wrong and stores 0.
        if (!r.peekNumber()) {
            state = Field::Wrong;
            return r.skipValue();
        }
        std::optional<qint64> n;
        if (!r.number(&n))
            return false;
        state = n ? Field::Read : Field::Wrong;
        into = n.value_or(0);
        return true;
    };
    auto readText = [&r](QString &into, Field &state) {
        if (!r.peek(u'"')) {
            state = Field::Wrong;
            return r.skipValue();
        }
        std::optional<QString> text = r.string();
        state = Field::Read;
        into = text.value_or(QString());
        return text.has_value();
    };
    // Each occurrence of "categories" starts from an empty list. Null counts as absent, and any
    // other non-list is Wrong. Non-text items are skipped and mark the list Wrong while the rest
    // are kept.
    auto readCategories = [&r, &entry, &readText](Field &state) {
        entry.categories.clear();
        if (r.peek(u'n') || !r.peek(u'[')) {
            state = r.peek(u'n') ? Field::Absent : Field::Wrong; // null reads as none
            return r.skipValue();
        }
        r.take(u'[');
        state = Field::Read;
        if (r.take(u']'))
            return true;
        do {
            QString category;
            Field item;
            if (!readText(category, item))
                return false;
            if (item == Field::Read)
                entry.categories.append(std::move(category));
            else
                state = Field::Wrong;
        } while (r.take(u','));
        return r.need(u']');
    };

    if (!r.take(u'}')) {
        do {
            QStringView name;
            QString buffer;
            if (!r.text(&name, &buffer) || !r.need(u':'))
                return false;
            bool ok;
            if (name == u"date")
                ok = readText(entry.date, date);
            else if (name == u"focusTimeMs")
                ok = readInteger(entry.focusTimeMs, focus);
            else if (name == u"pomodoros")
                ok = readInteger(entry.pomodoros, pomodoros);
            else if (name == u"categories")
                ok = readCategories(categories);
            else
                ok = r.skipValue();
            if (!ok)
                return false;
        } while (r.take(u','));
        if (!r.need(u'}'))
            return false;
    }
    // Only the first problem is reported, in this order. date, focusTimeMs and pomodoros must all
    // be present, while categories may be missing.
    if (date != Field::Read)
        typeError = QStringLiteral("\"date\" is not a text");
    else if (focus != Field::Read)
        typeError = QStringLiteral("\"focusTimeMs\" is not an integer");
    else if (pomodoros != Field::Read)
        typeError = QStringLiteral("\"pomodoros\" is not an integer");
    else if (categories == Field::Wrong)
        typeError = QStringLiteral("\"categories\" is not a list of texts");
    return true;
}

void appendJsonString(QString &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    auto escapeUnit = [&](char16_t u) {
        out += QLatin1String("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(hex[(u >> shift) & 0xf]);
    };
    out += u'"';
    // Most texts need no escaping, so they are copied whole after one scan.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'\\' || c.isSurrogate();
    });
    if (plain) {
        out += text;
        out += u'"';
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'\b': out += QLatin1String("\\b"); continue;
        case u'\f': out += QLatin1String("\\f"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (u < 0x20) {
            escapeUnit(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += text.at(i);
            out += text.at(++i);
        } else if (QChar::isSurrogate(u)) {
            escapeUnit(u); // a lone half cannot be written as UTF-8
        } else {
            out += QChar(u);
        }
    }
    out += u'"';
}

void appendEntry(QString &out, const HistoryEntry &e)
{
    // The member order and integer forms here are exactly what readEntry reads back.
    out += QLatin1String("{\"date\":");
    appendJsonString(out, e.date);
    out += QLatin1String(",\"focusTimeMs\":");
    out += QString::number(e.focusTimeMs);
    out += QLatin1String(",\"pomodoros\":");
    out += QString::number(e.pomodoros);
    out += QLatin1String(",\"categories\":[");
    for (qsizetype i = 0; i < e.categories.size(); ++i) {
        if (i > 0)
            out += u',';
        appendJsonString(out, e.categories.at(i));
    }
    out += QLatin1String("]}");
}
} // namespace

QString HistoryEntry::toJson() const
{
    QString out;
    // An estimate for one allocation. It covers the fixed member names and numbers plus about 12
    // characters per category.
    out.reserve(64 + date.size() + categories.size() * 12);
    appendEntry(out, *this);
    return out;
}

std::optional<HistoryEntry> HistoryEntry::fromJson(QStringView json, QString *error)
{
    JsonReader r(json);
    HistoryEntry entry;
    QString typeError;
    QString why;
    // A syntax error wins over trailing text, and trailing text wins over a type error. The entry
    // is returned only when none applies.
    if (!readEntry(r, entry, typeError))
        why = r.error;
    else if (!r.atEnd())
        why = QStringLiteral("text after the entry");
    else
        why = typeError;
    if (why.isEmpty())
        return entry;
    if (error)
        *error = why;
    return std::nullopt;
}

const HistoryEntry *OrderedHistory::find(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_entries.at(*it);
}

void OrderedHistory::insertOrReplace(const QString &key, HistoryEntry entry)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        // A replaced key keeps its position. m_unchanged drops to its index, so the next toJson
        // rewrites from this member on. A new key is appended at the end and leaves m_unchanged as
        // it is.
        m_entries[*it] = std::move(entry);
        m_unchanged = std::min(m_unchanged, *it);
        return;
    }
    m_index.insert(key, m_keys.size());
    m_keys.append(key);
    m_entries.append(std::move(entry));
}

std::optional<OrderedHistory> OrderedHistory::fromJson(QStringView json, QString *error)
{
    JsonReader r(json);
    auto fail = [&](const QString &why) -> std::optional<OrderedHistory> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!r.peek(u'{'))
        return fail(r.skipValue() && r.atEnd() ? QStringLiteral("not a JSON object") : r.error);
    r.take(u'{');
    OrderedHistory out;
    // About 100 characters per stored day: one allocation instead of many.
    const qsizetype expected = json.size() / 100 + 1;
    out.m_keys.reserve(expected);
    out.m_entries.reserve(expected);
    out.m_index.reserve(expected);
    if (!r.take(u'}')) {
        do {
            std::optional<QString> key = r.string();
            if (!key || !r.need(u':'))
                return fail(r.error);
            HistoryEntry entry;
            QString typeError;
            if (!readEntry(r, entry, typeError))
                return fail(r.error);
            if (!typeError.isEmpty())
                return fail(QStringLiteral("the entry \"%1\": %2").arg(*key, typeError));
            // A later duplicate key replaces the earlier entry but keeps the earlier position.
            out.insertOrReplace(*key, std::move(entry));
        } while (r.take(u','));
        if (!r.need(u'}'))
            return fail(r.error);
    }
    if (!r.atEnd())
        return fail(QStringLiteral("text after the object"));
    return out;
}

QString OrderedHistory::toJson() const
{
    // For example, with three members cached and index 1 replaced, keep is 1. The prefix up to the
    // end of member 0 ("{" included) is copied, and members 1 and 2 are written after it.
    const qsizetype keep = std::min(m_unchanged, m_keys.size());
    QString out;
    out.reserve(std::max(m_json.size(), m_entries.size() * 110) + 256);
    if (keep > 0)
        out += QStringView(m_json).left(m_memberEnds.at(keep - 1));
    else
        out += u'{';
    // Offsets past the kept prefix are dropped and then re-added as each member is written. Each
    // offset is the position right after its member, before any comma.
    m_memberEnds.resize(keep);
    for (qsizetype i = keep; i < m_keys.size(); ++i) {
        if (i > 0)
            out += u',';
        appendJsonString(out, m_keys.at(i));
        out += u':';
        appendEntry(out, m_entries.at(i));
        m_memberEnds.append(out.size());
    }
    out += u'}';
    // The new text and the full unchanged count are stored through this const method, so the next
    // call can reuse everything until another replacement.
    m_json = out;
    m_unchanged = m_keys.size();
    return out;
}
