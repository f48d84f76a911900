// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"

#include <QString>
#include <optional>
#include <vector>

// The account of a restore, write by write: what was written and confirmed, what reads back
// different, what may or may not have arrived, and what was not written and why. A restore that
// stops part way still says exactly which values went out.
class RestoreReport {
public:
    enum class Outcome {
        NotWritten,         // not sent (see why)
        Written,            // the controller took the write; not confirmed by a read (see why)
        Confirmed,          // written, and reads back the value written
        ReadsBackDifferent, // written, but reads back another value
        Uncertain,          // the write went out but the line failed: it may or may not have arrived
    };

    struct Entry {
        RestorePlan::Write write;
        Outcome outcome = Outcome::NotWritten;
        std::optional<int> readBack;
        QString why;
    };

    RestoreReport(std::vector<RestorePlan::Write> writes, std::vector<RestorePlan::Skipped> skipped = {},
                  std::vector<RestorePlan::NotWritten> refused = {});

    // The job's account, write by write (i indexes the writes of the plan).
    void written(std::size_t i);
    void writeFailed(std::size_t i);
    // The value read back after a write; empty when no answer came.
    void readBack(std::size_t i, std::optional<int> value);
    // Ends the restore: writes not yet sent are not written because of why; written ones that
    // were not read back say so.
    void stop(const QString& why);

    const std::vector<Entry>& entries() const { return m_entries; }
    const std::vector<RestorePlan::Skipped>& skipped() const { return m_skipped; }
    // Values of the file that their target does not take, left out of the plan's writes.
    const std::vector<RestorePlan::NotWritten>& refused() const { return m_refused; }
    int count(Outcome outcome) const;
    // Whether a master/slave mode may have changed, so the user should see the MS summary.
    bool msModeWritten() const;

    // "12 written and confirmed, 1 reads back different, 3 not written."
    QString summary() const;
    // The summary, then the values grouped by outcome, one line each.
    QString text() const;

private:
    std::vector<Entry> m_entries;
    std::vector<RestorePlan::Skipped> m_skipped;
    std::vector<RestorePlan::NotWritten> m_refused;
};
