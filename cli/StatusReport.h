// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"

#include <QJsonObject>
#include <QString>

// The status views as a terminal and a program read them: a table of the modules found, or a
// JSON object with every address.
class StatusReport {
public:
    // controller: the model as the scan named it ("ZB-E", "Unknown").
    static QString text(const ExtendedStatusModel& model, const QString& controller);
    static QString text(const ClassicStatusModel& model, const QString& controller);
    static QJsonObject json(const ExtendedStatusModel& model, const QString& controller);
    static QJsonObject json(const ClassicStatusModel& model, const QString& controller);
};
