// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QStringList>
#include <vector>

// A snapshot as records for a spreadsheet: one per value the backup holds (the controller's type
// and versions, each module's version, every setting of each set) and one per place not known,
// each with the raw value as the backup file writes it and the text a person reads. The header,
// keys, values and states are the same in every language; only the texts are translated.
namespace SystemRecords {

QStringList header();
std::vector<QStringList> rows(const SystemSnapshot& snapshot);

// The states of a record.
inline const QString kKnown = QStringLiteral("known");
inline const QString kMissing = QStringLiteral("missing");       // a value that did not arrive
inline const QString kOutOfRange = QStringLiteral("outOfRange"); // reported, but not a value to keep
inline const QString kNotKnown = QStringLiteral("notKnown");     // whether a module is there

} // namespace SystemRecords
