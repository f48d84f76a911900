// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ModuleTypes.h"

#include <QString>

// What a track unit takes and reports as the status scan saw it: the type it recorded, and whether it
// looked through the classic view, which calls a KX60 a "KX-R". Every job that writes asks here, so
// a module never receives a setting that the type it may really be does not take.
namespace WritableValues {

// What the unit takes and reports. Through the classic view a "KX-R" may as well be a KX60: it
// counts for what both types take.
ModuleTypes::Capabilities track(int type, bool classicView);

// Whether two recorded types may be the same module: equal, or a KX-R and a KX60 when either side
// was seen through the classic view.
bool mayBeSameType(int firstType, int secondType, bool classicView);

// Why the unit may not be given the parameter: "a KX60 has no power control", or for a classic-view
// "KX-R" the doubt itself; empty when it may.
QString whyNotWritable(int type, bool classicView, int parameterCode);
// Why the unit's value cannot be read; empty when it can.
QString whyNotReadable(int type, bool classicView, int parameterCode);

// The reason a classic-view "KX-R" is refused what a KX-R alone takes.
QString classicDoubt();

} // namespace WritableValues
