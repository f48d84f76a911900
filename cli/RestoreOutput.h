// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"
#include "backup/core/RestoreReport.h"

#include <QJsonObject>
#include <QString>

// A restore's plan (before anything is sent) and its report (after), for a terminal and a program.
class RestoreOutput {
public:
    // The writes as a table, then the modules left out, the values the file lacks and how many
    // already match.
    static QString planText(const RestorePlan::Result& plan, const SystemSnapshot& file);
    static QJsonObject planJson(const RestorePlan::Result& plan, const SystemSnapshot& file);
    static QJsonObject reportJson(const RestoreReport& report);
    // "confirmed", "readsBackDifferent", ...
    static QString outcomeName(RestoreReport::Outcome outcome);
};
