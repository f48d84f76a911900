// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/ControllerDisplay.h"

#include "status/core/VersionNumber.h"

namespace {
constexpr int kZBK = 1;
constexpr int kZBE = 2;
constexpr int kZBN = 3;
constexpr int kWZLA = 10;
// Newer firmware offers more option bits; these are the last versions without them.
constexpr int kLastZbVersionWithoutNewBits = 1010;
constexpr int kLastWzlaVersionWithoutNewBits = 1020;
} // namespace

ControllerDisplay ControllerDisplay::forController(int type, int systemVersion)
{
    switch (type) {
    case kZBK:
        return {QStringLiteral("ZB-K"), QStringLiteral("ZB-K"), false, false, false};
    case kZBE:
    case kZBN: {
        const QString name = type == kZBE ? QStringLiteral("ZB-E") : QStringLiteral("ZB-N");
        return {name, name + QLatin1Char(' '), true, true, systemVersion > kLastZbVersionWithoutNewBits};
    }
    case kWZLA:
        return {QStringLiteral("WZLA"), QStringLiteral("WZLA "), true, false,
                systemVersion > kLastWzlaVersionWithoutNewBits};
    default:
        return {}; // unknown or missing: offer every setting
    }
}

QString ControllerDisplay::systemVersionText(int systemVersion) const
{
    return systemVersion >= 0 ? modelText + VersionNumber::text(systemVersion) : modelText;
}
