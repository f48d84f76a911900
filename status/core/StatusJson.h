// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"

#include <QJsonObject>
#include <QString>

// A status scan as programs read it: every address of the view, its words as the status views
// hold them. `korvelctl status --json` prints it, the watch's page serves it.
namespace StatusJson {
// controller: the model as the scan named it ("ZB-E", "Unknown").
QJsonObject of(const ExtendedStatusModel& model, const QString& controller);
QJsonObject of(const ClassicStatusModel& model, const QString& controller);
} // namespace StatusJson
