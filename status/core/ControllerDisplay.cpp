// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/ControllerDisplay.h"

#include "protocol/ControllerProtocol.h"
#include "status/core/VersionNumber.h"

using namespace ControllerProtocol;

// For ZB-K the model text has no trailing space and all three panels are hidden; ZB-E, ZB-N and
// WZLA get a space so the version follows it, and show the new bits only above their last version
// without them, so a missing version (-1) hides them. WZLA also hides the base bits.
ControllerDisplay ControllerDisplay::forController(int type, int systemVersion)
{
    switch (type) {
    case kZBK:
        return {modelName(kZBK), modelName(kZBK), false, false, false};
    case kZBE:
    case kZBN: {
        const QString name = modelName(type);
        return {name, name + QLatin1Char(' '), true, true, systemVersion > kLastZbVersionWithoutNewBits};
    }
    case kWZLA:
        return {modelName(kWZLA), modelName(kWZLA) + QLatin1Char(' '), true, false,
                systemVersion > kLastWzlaVersionWithoutNewBits};
    default:
        return {}; // unknown or missing: offer every setting
    }
}

QString ControllerDisplay::systemVersionText(int systemVersion) const
{
    // A missing version (-1) gives the model text alone, for an unknown controller just "Unknown".
    return systemVersion >= 0 ? modelText + VersionNumber::text(systemVersion) : modelText;
}
