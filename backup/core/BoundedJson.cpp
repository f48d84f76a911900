// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BoundedJson.h"

#include "backup/core/BackupFileWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A parse error's own words can quote the whole token read, a text of megabytes for a string
// that never closes: the message keeps its start.
constexpr qsizetype kReasonLength = 120;

// "line 3, column 7" for an offset just past the offending character.
QString position(const QByteArray& json, std::size_t offset)
{
    const char* begin = json.constData();
    const char* end = begin + std::min<std::size_t>(offset > 0 ? offset - 1 : 0, std::size_t(json.size()));
    const int line = int(std::count(begin, end, '\n')) + 1;
    const char* lineStart = end;
    while (lineStart != begin && lineStart[-1] != '\n')
        --lineStart;
    return QStringLiteral("line %1, column %2").arg(line).arg(end - lineStart + 1);
}

// The parser says "[json.exception.parse_error.101] parse error at line 3, column 13: syntax error
// while parsing object separator - unexpected number literal; expected ':'"; the reader has always
// said "missing name separator" for that one, and the parser's own explanation for the rest.
QString reason(const std::string& what)
{
    // Only the start is kept; the last read token may be the whole file.
    QString text = QString::fromUtf8(what.data(), qsizetype(std::min<std::size_t>(what.size(), 1024)));
    static const QString kWhile = QStringLiteral("syntax error while parsing ");
    const qsizetype context = text.indexOf(kWhile);
    if (context >= 0) {
        text = text.mid(context + kWhile.size());
        if (text.startsWith(QLatin1String("object separator")))
            return QStringLiteral("missing name separator");
        if (const qsizetype dash = text.indexOf(QLatin1String(" - ")); dash >= 0)
            text = text.mid(dash + 3);
    } else if (const qsizetype colon = text.indexOf(QLatin1String(": ")); colon >= 0) {
        text = text.mid(colon + 2);
    }
    if (text.size() > kReasonLength)
        text = text.left(kReasonLength) + QStringLiteral("...");
    return text;
}

// Builds the document from the parser's events, one level at a time, and stops the parse at the
// first key given twice or the first level too deep.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(const QByteArray& json) : m_json(json) {}

    QJsonValue root;
    QString error;

    bool null() override { return add(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool b) override { return add(QJsonValue(b)); }
    bool number_integer(number_integer_t n) override { return add(QJsonValue(qint64(n))); }
    bool number_unsigned(number_unsigned_t n) override
    {
        if (n <= number_unsigned_t(std::numeric_limits<qint64>::max()))
            return add(QJsonValue(qint64(n)));
        return add(QJsonValue(double(n)));
    }
    bool number_float(number_float_t d, const string_t&) override { return add(QJsonValue(d)); }
    bool string(string_t& s) override { return add(QJsonValue(QString::fromStdString(s))); }
    bool binary(binary_t&) override { return add(QJsonValue()); } // JSON text carries none

    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool key(string_t& k) override
    {
        Level& level = m_open.back();
        QString name = QString::fromStdString(k);
        if (level.keys.contains(name)) {
            error = QStringLiteral("%1 appears twice").arg(BackupFileWriter::quoted(name));
            if (const QString place = path(m_open.size() - 1); !place.isEmpty())
                error.prepend(place + QStringLiteral(": "));
            return false;
        }
        level.keys.insert(name);
        level.key = std::move(name);
        return true;
    }
    bool end_object() override
    {
        Level& level = m_open.back();
        // Inserted in QJsonObject's own order, every member goes at the end: no object of many
        // keys costs the square of their number.
        std::sort(level.members.begin(), level.members.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QJsonObject object;
        for (const auto& [name, value] : level.members)
            object.insert(name, value);
        m_open.pop_back();
        return deliver(QJsonValue(object));
    }
    bool end_array() override
    {
        QJsonValue array(m_open.back().array);
        m_open.pop_back();
        return deliver(array);
    }
    bool parse_error(std::size_t offset, const std::string&, const nlohmann::detail::exception& e) override
    {
        error = position(m_json, offset) + QStringLiteral(": ") + reason(e.what())
            + QStringLiteral(" (not valid JSON)");
        return false;
    }

private:
    struct Level {
        bool isArray = false;
        QJsonArray array;                                    // arrays: the items so far
        std::vector<std::pair<QString, QJsonValue>> members; // objects: the members so far
        QSet<QString> keys;                                  // objects: every key so far
        QString key;                                         // objects: the key of the value that comes next
        qsizetype items = 0;                                 // arrays: values begun so far
    };

    // Where the value that starts in level `depth` sits: keys joined by ".", list items as "[i]".
    QString path(std::size_t depth) const
    {
        QString place;
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& level = m_open[i];
            if (level.isArray)
                place += QStringLiteral("[%1]").arg(level.items - 1);
            else
                place = place.isEmpty() ? level.key : place + QLatin1Char('.') + level.key;
        }
        return place;
    }

    void begin()
    {
        if (!m_open.empty() && m_open.back().isArray)
            ++m_open.back().items;
    }
    bool open(bool isArray)
    {
        begin();
        if (m_open.size() >= std::size_t(BoundedJson::kMaxDepth)) {
            error = QStringLiteral("%1: nested deeper than %2 levels")
                        .arg(path(m_open.size()))
                        .arg(BoundedJson::kMaxDepth);
            return false;
        }
        Level level;
        level.isArray = isArray;
        m_open.push_back(std::move(level));
        return true;
    }
    bool add(QJsonValue value)
    {
        begin();
        return deliver(std::move(value));
    }
    bool deliver(QJsonValue value)
    {
        if (m_open.empty())
            root = std::move(value);
        else if (m_open.back().isArray)
            m_open.back().array.append(std::move(value));
        else
            m_open.back().members.emplace_back(m_open.back().key, std::move(value));
        return true;
    }

    const QByteArray& m_json;
    std::vector<Level> m_open;
};

} // namespace

std::optional<QJsonValue> BoundedJson::parse(const QByteArray& json, QString* error)
{
    TreeBuilder builder(json);
    bool complete = false;
    try {
        complete = nlohmann::json::sax_parse(json.constBegin(), json.constEnd(), &builder);
    } catch (const nlohmann::json::exception& e) {
        builder.error = reason(e.what()) + QStringLiteral(" (not valid JSON)");
    }
    if (complete && builder.error.isEmpty())
        return builder.root;
    if (error)
        *error = builder.error.isEmpty() ? QStringLiteral("not valid JSON") : builder.error;
    return std::nullopt;
}
