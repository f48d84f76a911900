// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/JsonKeyCheck.h"

#include "backup/core/BackupFileWriter.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Walks the parser's events and keeps, per open object, the keys seen so far; the first key
// seen twice in the same object stops the parse.
class RepeatedKeyFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    QString found;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }

    bool start_object(std::size_t) override
    {
        open(false);
        return true;
    }
    bool key(string_t& k) override
    {
        Container& c = m_open.back();
        if (!c.keys.insert(k).second) {
            found =
                QStringLiteral("%1 appears twice").arg(BackupFileWriter::quoted(QString::fromStdString(k)));
            if (!c.place.isEmpty())
                found.prepend(c.place + QStringLiteral(": "));
            return false;
        }
        c.key = QString::fromStdString(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        open(true);
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    struct Container {
        QString place;
        bool isArray = false;
        std::unordered_set<std::string> keys; // objects: every key so far
        QString key;                          // objects: the key of the value that comes next
        int items = 0;                        // arrays: values so far
    };

    void open(bool isArray)
    {
        Container c;
        c.place = placeOfNextValue();
        c.isArray = isArray;
        m_open.push_back(std::move(c));
    }
    bool scalar()
    {
        placeOfNextValue();
        return true;
    }
    bool close()
    {
        m_open.pop_back();
        return true;
    }

    // Where the value that starts now sits, named as the reader names it: keys joined by ".",
    // list items as "[i]"; counts the value in its list.
    QString placeOfNextValue()
    {
        if (m_open.empty())
            return QString();
        Container& parent = m_open.back();
        if (parent.isArray)
            return QStringLiteral("%1[%2]").arg(parent.place).arg(parent.items++);
        return parent.place.isEmpty() ? parent.key : parent.place + QLatin1Char('.') + parent.key;
    }

    std::vector<Container> m_open;
};

} // namespace

QString JsonKeyCheck::firstRepeatedKey(const QByteArray& json)
{
    RepeatedKeyFinder finder;
    try {
        nlohmann::json::sax_parse(json.constBegin(), json.constEnd(), &finder);
    } catch (const nlohmann::json::exception&) {
        // Whatever the parser cannot take, the reader reports in its own words.
    }
    return finder.found;
}
