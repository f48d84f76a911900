// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/GxProtocol.h"

namespace GxProtocol {

namespace {
constexpr const char* kPowerLevels[kPowerMax + 1] = {"Normal", "Low", "High", "Unlimited"};
} // namespace

QString powerName(int power)
{
    return power >= 0 && power <= kPowerMax ? QLatin1String(kPowerLevels[power]) : QString();
}

int powerValue(const QString& name)
{
    for (int p = 0; p <= kPowerMax; ++p) {
        if (name.compare(QLatin1String(kPowerLevels[p]), Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

} // namespace GxProtocol
