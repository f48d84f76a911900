// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortAssignments.h"

#include "common/FileWriter.h"
#include "link/PortTable.h"
#include "link/PortTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A file this large is no list of sixteen ports.
constexpr qint64 kMaxFileSize = 64 * 1024;

// Written only when saving a file that had no lines, as comment lines above the entries.
const char* const kHeader =
    "# KorvelConfig port assignments, read by korvelconfig and korvelctl.\n"
    "# One \"N = TARGET\" per line: N is a port number 1-16, TARGET a device path\n"
    "# (best a stable name from /dev/serial/by-id), tcp://HOST:PORT for a raw TCP\n"
    "# serial server or rfc2217://HOST:PORT for Telnet with RFC 2217 port control.\n"
    "# A number not listed uses its default device. Lines starting with # are comments.\n";

bool isComment(const QString& line)
{
    // Blank and whitespace-only lines count as comments, so they are kept but never parsed.
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(u'#');
}

} // namespace

QString PortAssignments::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/korvelconfig/") + QLatin1String(kFileName);
}

bool PortAssignments::parseEntry(const QString& text, Entry& entry, QString* error)
{
    // The number is the text before the first '='; with eq > 0, "=x" and text with no '=' both
    // fail as "not N = TARGET".
    const qsizetype eq = text.indexOf(u'=');
    bool ok = false;
    const int number = eq > 0 ? text.left(eq).trimmed().toInt(&ok) : 0;
    if (!ok) {
        if (error)
            *error = QStringLiteral("\"%1\" is not N = TARGET").arg(text.trimmed());
        return false;
    }
    // For example, "17 = /dev/ttyUSB0" parses as a number but is rejected here.
    if (number < PortTable::kFirst || number > PortTable::kLast) {
        if (error)
            *error = QStringLiteral("port number %1 is outside 1-16").arg(number);
        return false;
    }
    QString why;
    const std::optional<PortTarget> target = PortTarget::parse(text.mid(eq + 1), &why);
    if (!target) {
        if (error)
            *error = QStringLiteral("port %1: %2").arg(number).arg(why);
        return false;
    }
    // Stores the target as PortTarget::text() gives it, not as typed, so save's comparison uses
    // the same form.
    entry = {number, target->text()};
    return true;
}

bool PortAssignments::load(QString* error)
{
    m_targets.clear();
    m_lines.clear();
    m_broken = false;
    QFile file(m_path);
    // A missing file is a success with no assignments, and save may then create it.
    if (!file.exists())
        return true;
    // Any failure empties the targets and sets m_broken, which makes save refuse until a load
    // succeeds.
    const auto broken = [&](const QString& why) {
        m_targets.clear();
        m_broken = true;
        if (error)
            *error = why;
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return broken(QStringLiteral("%1: %2").arg(m_path, file.errorString()));
    if (file.size() > kMaxFileSize)
        return broken(QStringLiteral("%1 is too large to be a list of port assignments").arg(m_path));
    const QByteArray content = file.readAll();
    const QString text = QString::fromUtf8(content);
    // Invalid UTF-8 does not survive the round trip, so such a file is rejected rather than
    // rewritten garbled.
    if (text.toUtf8() != content)
        return broken(QStringLiteral("%1 is not a text file").arg(m_path));
    m_lines = text.split(u'\n');
    // A trailing newline would otherwise leave an empty last line, and save, which adds its own
    // final newline, would grow a blank line each time.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (isComment(m_lines[i]))
            continue;
        Entry entry;
        QString why;
        if (!parseEntry(m_lines[i], entry, &why))
            return broken(QStringLiteral("%1, line %2: %3").arg(m_path).arg(i + 1).arg(why));
        if (m_targets.contains(entry.number)) {
            return broken(QStringLiteral("%1, line %2: port %3 is assigned twice")
                              .arg(m_path)
                              .arg(i + 1)
                              .arg(entry.number));
        }
        m_targets.insert(entry.number, entry.target);
    }
    return true;
}

bool PortAssignments::assign(int number, const QString& target, QString* error)
{
    Entry entry;
    // Builds "N=TARGET" text so an assignment passes exactly the checks a file line does; an
    // existing number is replaced.
    if (!parseEntry(QString::number(number) + u'=' + target, entry, error))
        return false;
    m_targets.insert(entry.number, entry.target);
    return true;
}

bool PortAssignments::save(QString* error)
{
    if (m_broken) {
        if (error)
            *error = QStringLiteral("%1 could not be read; correct or delete it first").arg(m_path);
        return false;
    }
    // Nothing to keep and no file yet: no file is needed.
    if (m_lines.isEmpty() && m_targets.isEmpty() && !QFile::exists(m_path))
        return true;
    QStringList lines;
    // Holds the targets not yet written; each is removed once its line is emitted.
    QMap<int, QString> left = m_targets;
    if (m_lines.isEmpty())
        lines = QString::fromLatin1(kHeader).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : std::as_const(m_lines)) {
        Entry entry;
        // Comments and lines that do not parse are kept verbatim in place.
        if (isComment(line) || !parseEntry(line, entry)) {
            lines << line;
            continue;
        }
        // A number's line stays where the user put it, as it was written while its target is the same.
        if (left.contains(entry.number))
            lines << (left.value(entry.number) == entry.target
                          ? line
                          : QStringLiteral("%1 = %2").arg(entry.number).arg(left.value(entry.number)));
        left.remove(entry.number);
    }
    // New numbers are appended in ascending order, since QMap iterates by key.
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        lines << QStringLiteral("%1 = %2").arg(it.key()).arg(it.value());

    const QString dir = QFileInfo(m_path).absolutePath();
    // Preset to the folder message, so a failed mkpath reports that reason.
    FileWriter::Failure failure{m_path, QStringLiteral("the folder %1 cannot be made").arg(dir)};
    if (!QDir().mkpath(dir) || !FileWriter::replace(m_path, (lines.join(u'\n') + u'\n').toUtf8(), &failure)) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(m_path, failure.reason);
        return false;
    }
    // Keeps the written layout, so the next save preserves it again.
    m_lines = lines;
    return true;
}
