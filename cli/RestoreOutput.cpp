// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreOutput.h"

#include "cli/ModuleId.h"
#include "common/TextTable.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

QJsonObject writeJson(const RestorePlan::Write& w)
{
    // "id" is the live target and "from" the module in the file it came from; "now" is null when
    // the write carries no current value.
    return QJsonObject{{QStringLiteral("id"), ModuleId::nameOf(w.target.module)},
                       {QStringLiteral("module"), w.moduleName},
                       {QStringLiteral("from"), ModuleId::nameOf(w.source)},
                       {QStringLiteral("set"), BackupParameters::setKey(w.target.set)},
                       {QStringLiteral("key"), BackupParameters::key(w.target)},
                       {QStringLiteral("value"), w.value},
                       {QStringLiteral("now"), w.now ? QJsonValue(*w.now) : QJsonValue()}};
}

} // namespace

QString RestoreOutput::outcomeName(RestoreReport::Outcome outcome)
{
    // Each enumerator maps to one fixed key; the empty string after the switch is reached only by
    // a value outside the enum.
    switch (outcome) {
    case RestoreReport::Outcome::NotWritten:
        return QStringLiteral("notWritten");
    case RestoreReport::Outcome::Written:
        return QStringLiteral("written");
    case RestoreReport::Outcome::Confirmed:
        return QStringLiteral("confirmed");
    case RestoreReport::Outcome::ReadsBackDifferent:
        return QStringLiteral("readsBackDifferent");
    case RestoreReport::Outcome::Uncertain:
        return QStringLiteral("uncertain");
    }
    return QString();
}

QString RestoreOutput::planText(const RestorePlan::Result& plan, const SystemSnapshot& file)
{
    QString out;
    // An empty plan still goes on to the notes below, so skipped modules and missing values are
    // reported even when nothing is written.
    if (plan.writes.empty()) {
        out += QCoreApplication::translate("RestoreOutput", "Nothing to write.\n");
    } else {
        TextTable table({QCoreApplication::translate("RestoreOutput", "Module"),
                         QCoreApplication::translate("RestoreOutput", "Set"),
                         QCoreApplication::translate("RestoreOutput", "Parameter"),
                         QCoreApplication::translate("RestoreOutput", "Write"),
                         QCoreApplication::translate("RestoreOutput", "Now")});
        for (const RestorePlan::Write& w : plan.writes)
            table.addRow(BackupParameters::shown(w.cells()));
        out += table.render();
    }
    // The refused values get their own table, set off from the writes by a blank line, with the
    // reason as the last column.
    if (!plan.notWritten.empty()) {
        TextTable refused({QCoreApplication::translate("RestoreOutput", "Module"),
                           QCoreApplication::translate("RestoreOutput", "Set"),
                           QCoreApplication::translate("RestoreOutput", "Parameter"),
                           QCoreApplication::translate("RestoreOutput", "In file"),
                           QCoreApplication::translate("RestoreOutput", "Not written because")});
        for (const RestorePlan::NotWritten& n : plan.notWritten)
            refused.addRow(BackupParameters::shown(n.cells()));
        out += QLatin1Char('\n') + refused.render();
    }
    QStringList notes;
    for (const RestorePlan::Skipped& s : plan.skipped) {
        // Modules skipped for having no settings are left out here and in planJson alike; every
        // other skip reason becomes a note.
        if (s.reason != RestorePlan::SkipReason::NoSettings)
            notes.append(QCoreApplication::translate("RestoreOutput", "Not restored: %1").arg(s.text));
    }
    if (!plan.missingInFile.empty()) {
        QStringList names;
        // Module names are deduplicated in first-seen order while the count stays per value: three
        // missing values spread over two modules read "3 value(s) of A, B".
        for (const ValueRef& ref : plan.missingInFile) {
            const QString name = file.moduleName(ref.module);
            if (!names.contains(name))
                names.append(name);
        }
        notes.append(QCoreApplication::translate("RestoreOutput",
                                                 "Missing in the file, so not written: %1 value(s) of %2")
                         .arg(plan.missingInFile.size())
                         .arg(names.join(QStringLiteral(", "))));
    }
    // The unchanged count is a note only when above zero, so a plan where nothing matches prints
    // no line for it.
    if (plan.unchanged > 0)
        notes.append(QCoreApplication::translate("RestoreOutput", "Already as in the file: %1 value(s)")
                         .arg(plan.unchanged));
    // The notes are one block after a blank line, ending in a newline; with no notes nothing is
    // added.
    if (!notes.isEmpty())
        out += QLatin1Char('\n') + notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}

QJsonObject RestoreOutput::planJson(const RestorePlan::Result& plan, const SystemSnapshot& file)
{
    // Unlike the text, every array and the unchanged count are always present, empty or zero, so a
    // program can read the same keys each time.
    QJsonArray writes;
    for (const RestorePlan::Write& w : plan.writes)
        writes.append(writeJson(w));
    QJsonArray skipped;
    for (const RestorePlan::Skipped& s : plan.skipped) {
        if (s.reason != RestorePlan::SkipReason::NoSettings)
            skipped.append(QJsonObject{{QStringLiteral("id"), ModuleId::nameOf(s.module)},
                                       {QStringLiteral("reason"), s.text}});
    }
    QJsonArray notWritten;
    for (const RestorePlan::NotWritten& n : plan.notWritten)
        notWritten.append(QJsonObject{{QStringLiteral("id"), ModuleId::nameOf(n.target)},
                                      {QStringLiteral("module"), n.moduleName},
                                      {QStringLiteral("from"), ModuleId::nameOf(n.source.module)},
                                      {QStringLiteral("set"), BackupParameters::setKey(n.source.set)},
                                      {QStringLiteral("key"), BackupParameters::key(n.source)},
                                      {QStringLiteral("value"), n.value},
                                      {QStringLiteral("why"), n.why}});
    QJsonArray missing;
    for (const ValueRef& ref : plan.missingInFile)
        missing.append(QJsonObject{{QStringLiteral("id"), ModuleId::nameOf(ref.module)},
                                   {QStringLiteral("module"), file.moduleName(ref.module)},
                                   {QStringLiteral("set"), BackupParameters::setKey(ref.set)},
                                   {QStringLiteral("key"), BackupParameters::key(ref)}});
    return QJsonObject{{QStringLiteral("writes"), writes},
                       {QStringLiteral("skipped"), skipped},
                       {QStringLiteral("notWritten"), notWritten},
                       {QStringLiteral("missingInFile"), missing},
                       {QStringLiteral("unchanged"), plan.unchanged}};
}

// Each entry reuses the plan's write object, drops "now", and adds the outcome key and the value
// read back, which is null when nothing was read.
QJsonObject RestoreOutput::reportJson(const RestoreReport& report)
{
    QJsonArray entries;
    for (const RestoreReport::Entry& e : report.entries()) {
        QJsonObject o = writeJson(e.write);
        o.remove(QStringLiteral("now"));
        o[QStringLiteral("outcome")] = outcomeName(e.outcome);
        o[QStringLiteral("readBack")] = e.readBack ? QJsonValue(*e.readBack) : QJsonValue();
        // A "why" key appears only when the entry gives a reason.
        if (!e.why.isEmpty())
            o[QStringLiteral("why")] = e.why;
        entries.append(o);
    }
    return QJsonObject{{QStringLiteral("summary"), report.summary()},
                       {QStringLiteral("entries"), entries},
                       {QStringLiteral("masterSlaveChanged"), report.msModeWritten()}};
}
