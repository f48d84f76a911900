// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestoreReport.h"

#include "backup/core/BackupParameters.h"
#include "protocol/TrackProtocol.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

// The text is formatted for the target parameter, so a written value and its read-back use the
// same form.
QString valueText(const RestorePlan::Write& w, int value)
{
    return BackupParameters::valueText(w.target, value);
}

// "KX60 5.0, Permanent, HFI level"
QString place(const RestorePlan::Write& w)
{
    return QStringLiteral("%1, %2, %3")
        .arg(w.moduleName, BackupParameters::setLabel(w.target.set), BackupParameters::label(w.target));
}

} // namespace

// Skips for NoSettings are dropped. Each write becomes an entry in the plan's order, not yet
// written and with no reason, so the index the job passes to written, writeFailed and readBack is
// the position in the plan's writes.
RestoreReport::RestoreReport(std::vector<RestorePlan::Write> writes,
                             std::vector<RestorePlan::Skipped> skipped,
                             std::vector<RestorePlan::NotWritten> refused)
    : m_refused(std::move(refused))
{
    // Modules without settings were never meant to be written; the report is about the others.
    for (auto& s : skipped) {
        if (s.reason != RestorePlan::SkipReason::NoSettings)
            m_skipped.push_back(std::move(s));
    }
    for (auto& w : writes)
        m_entries.push_back({std::move(w), Outcome::NotWritten, std::nullopt, QString()});
}

void RestoreReport::written(std::size_t i)
{
    // An index past the end is ignored, as in writeFailed and readBack.
    if (i < m_entries.size())
        m_entries[i].outcome = Outcome::Written;
}

void RestoreReport::writeFailed(std::size_t i)
{
    if (i < m_entries.size())
        m_entries[i].outcome = Outcome::Uncertain;
}

void RestoreReport::readBack(std::size_t i, std::optional<int> value)
{
    // Only an entry in Written takes a read-back, so a read after a failed write, or a second read
    // after one that already settled, changes nothing. Example: wrote 7, reads 7 gives Confirmed;
    // reads 5 gives ReadsBackDifferent.
    if (i >= m_entries.size() || m_entries[i].outcome != Outcome::Written)
        return;
    Entry& e = m_entries[i];
    e.readBack = value;
    // With no answer the entry stays Written, with this reason.
    if (!value)
        e.why = QStringLiteral("no answer when read back");
    else
        e.outcome = *value == e.write.value ? Outcome::Confirmed : Outcome::ReadsBackDifferent;
}

void RestoreReport::stop(const QString& why)
{
    // Only an empty reason is filled, so a second stop, or a Written entry that already has its
    // no-answer reason, keeps what it had. Entries that are Confirmed, ReadsBackDifferent or
    // Uncertain are left as they are.
    for (Entry& e : m_entries) {
        if (e.outcome == Outcome::NotWritten && e.why.isEmpty())
            e.why = why;
        else if (e.outcome == Outcome::Written && !e.readBack && e.why.isEmpty())
            e.why = QStringLiteral("not read back: %1").arg(why);
    }
}

int RestoreReport::count(Outcome outcome) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.outcome == outcome; }));
}

bool RestoreReport::msModeWritten() const
{
    // An Uncertain write counts as well, since it may have reached the module.
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return e.outcome != Outcome::NotWritten && e.write.target.module.family == ModuleFamily::Track
            && e.write.target.code == TrackProtocol::MsMode;
    });
}

QString RestoreReport::summary() const
{
    QStringList parts;
    // Each outcome with a count of zero is left out. The order here is the order of the sentence,
    // for example "12 written and confirmed, 3 not written, 1 value not written, as the module
    // does not take it."
    const auto part = [&](Outcome o, const char* text) {
        if (const int n = count(o))
            parts.append(QStringLiteral("%1 %2").arg(n).arg(QLatin1String(text)));
    };
    part(Outcome::Confirmed, "written and confirmed");
    part(Outcome::ReadsBackDifferent, "written but reads back different");
    part(Outcome::Written, "written but not confirmed");
    part(Outcome::Uncertain, "perhaps written (the line failed)");
    part(Outcome::NotWritten, "not written");
    if (!m_refused.empty())
        parts.append(QStringLiteral("%1 %2 not written, as the module does not take %3")
                         .arg(m_refused.size())
                         .arg(QLatin1String(m_refused.size() == 1 ? "value" : "values"),
                              QLatin1String(m_refused.size() == 1 ? "it" : "them")));
    if (!m_skipped.empty())
        parts.append(QStringLiteral("%1 %2 not restored")
                         .arg(m_skipped.size())
                         .arg(QLatin1String(m_skipped.size() == 1 ? "module" : "modules")));
    // Only when no entries, refusals or skipped modules exist at all.
    if (parts.isEmpty())
        return QStringLiteral("Nothing to write.");
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString RestoreReport::text() const
{
    QString out = summary() + QLatin1Char('\n');
    // Lists the entries that have one outcome, in write order, each indented by two spaces, under
    // a title with a blank line before it. An empty group adds nothing.
    const auto group = [&](Outcome o, const QString& title, auto line) {
        QStringList lines;
        for (const Entry& e : m_entries) {
            if (e.outcome == o)
                lines.append(QStringLiteral("  ") + line(e));
        }
        if (!lines.isEmpty())
            out += QLatin1Char('\n') + title + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))
                + QLatin1Char('\n');
    };
    group(Outcome::Confirmed, QCoreApplication::translate("RestoreReport", "Written and confirmed:"),
          [](const Entry& e) {
              return place(e.write) + QStringLiteral(": ") + valueText(e.write, e.write.value);
          });
    group(Outcome::ReadsBackDifferent,
          QCoreApplication::translate("RestoreReport", "Written, but reads back different:"),
          [](const Entry& e) {
              // readBack() sets ReadsBackDifferent only after storing a value, so dereferencing
              // readBack is sound here.
              const QString wrote = valueText(e.write, e.write.value);
              return place(e.write)
                  + QCoreApplication::translate("RestoreReport", ": wrote %1, reads %2")
                        .arg(wrote, valueText(e.write, *e.readBack));
          });
    group(Outcome::Written, QCoreApplication::translate("RestoreReport", "Written, not confirmed:"),
          [](const Entry& e) {
              return place(e.write)
                  + QStringLiteral(": %1 (%2)").arg(valueText(e.write, e.write.value), e.why);
          });
    group(Outcome::Uncertain,
          QCoreApplication::translate("RestoreReport", "Perhaps written (no reply from the controller):"),
          [](const Entry& e) {
              return place(e.write) + QStringLiteral(": ") + valueText(e.write, e.write.value);
          });
    group(Outcome::NotWritten, QCoreApplication::translate("RestoreReport", "Not written:"),
          [](const Entry& e) {
              // A reason is shown in brackets only when stop() gave one.
              const QString why = e.why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.why);
              return place(e.write) + QStringLiteral(": ") + valueText(e.write, e.write.value) + why;
          });
    if (!m_refused.empty()) {
        // Refused values and skipped modules follow the outcome groups, and each is printed only
        // when it has entries.
        out += QCoreApplication::translate("RestoreReport", "\nNot written, the module does not take it:\n");
        for (const auto& r : m_refused)
            out += QStringLiteral("  %1, %2, %3: %4 (%5)\n")
                       .arg(r.moduleName, BackupParameters::setLabel(r.source.set),
                            BackupParameters::label(r.source), BackupParameters::valueText(r.source, r.value),
                            r.why);
    }
    if (!m_skipped.empty()) {
        out += QCoreApplication::translate("RestoreReport", "\nModules not restored:\n");
        for (const auto& s : m_skipped)
            out += QStringLiteral("  ") + s.text + QLatin1Char('\n');
    }
    return out;
}
