// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Scenario.h"

#include <QString>

// The command-line fault and timing options of the simulator, applied to a scenario.
namespace SimOptions {

// "KIND" for every frame, or "KIND@N" for the frame with index N (counted from 0).
bool applyFault(Scenario& scenario, const QString& value, QString* error);
// "MODULE=KIND": MODULE is kxA (track unit 0..31, 16..31 the second units of KX60s), gxA (0..7)
// or yqA (0..15); KIND is a fault name or "silent" (the module never answers).
bool applyModuleFault(Scenario& scenario, const QString& value, QString* error);
// "REQUEST=KIND[@N]": KIND on every request with those data values ("1,2", "empty"), or on the
// one at index N among them (counted from 0).
bool applyRequestFault(Scenario& scenario, const QString& value, QString* error);
// "MODULE=N": the module's answers come back N frames after the request (kx and gx modules).
bool applyDelay(Scenario& scenario, const QString& value, QString* error);

// "kxA:PARAMETER=N": the first N reads of the parameter (a scenario name such as pwmMultiplier), in
// each set, go unanswered; later reads are answered.
bool applyUnansweredReads(Scenario& scenario, const QString& value, QString* error);

// "AT:MODULE:PROPERTY=VALUE": a change the controller makes AT seconds after it starts serving,
// added to the scenario's script.
bool applyChange(Scenario& scenario, const QString& value, QString* error);

// The fault names, for help texts.
QString faultNames();

} // namespace SimOptions
