// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ControllerProtocol.h"

// Maps a controller-type code to its model name; any code other than 1, 2, 3 or 10 falls to the
// default and gives an empty string.
QString ControllerProtocol::modelName(int type)
{
    switch (type) {
    case kZBK:
        return QStringLiteral("ZB-K");
    case kZBE:
        return QStringLiteral("ZB-E");
    case kZBN:
        return QStringLiteral("ZB-N");
    case kWZLA:
        return QStringLiteral("WZLA");
    default:
        return {};
    }
}
