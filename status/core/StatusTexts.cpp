// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusTexts.h"

#include "protocol/StatusProtocol.h"
#include "status/core/VersionNumber.h"

using namespace StatusProtocol;

QString StatusTexts::systemStatus(quint8 header)
{
    const bool hold = header & kHoldBit;
    const bool fault = header & kFaultBit;
    if (fault && hold)
        return QStringLiteral("Fault+Hold");
    if (fault)
        return Fault;
    return hold ? Hold : OK;
}

bool StatusTexts::isPresent(quint8 status)
{
    return status & kPresentBit;
}

int StatusTexts::typeField(quint8 status)
{
    return status & kTypeMask;
}

QString StatusTexts::trackStatus(quint8 status)
{
    if (status & kIdleBit)
        return Idle;
    return (status & kFaultOrHoldBit) ? Fault : Active;
}

QString StatusTexts::peripheralStatus(quint8 status)
{
    if (status & kIdleBit)
        return Idle;
    return (status & kFaultOrHoldBit) ? Hold : Active;
}

QString StatusTexts::yqStatus(quint8 status)
{
    return (status & kIdleBit) ? Idle : Active;
}

QString StatusTexts::moduleVersion(int version)
{
    return version == 0 ? Unknown : VersionNumber::text(version);
}
