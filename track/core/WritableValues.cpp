// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/WritableValues.h"

namespace WritableValues {

namespace {

// Answers what a track unit takes and reports. For a KX-R seen through the classic view, it keeps
// only what both KX-R and KX60 take by ANDing their readable and writable masks. mayBeSameType
// applies the same doubt when comparing two types, and the whyNot functions return an empty string
// when the action is allowed.
bool kxROrKx60(int type)
{
    return type == KxCode::KXR || type == KxCode::KX60;
}

} // namespace

ModuleTypes::Capabilities track(int type, bool classicView)
{
    ModuleTypes::Capabilities caps = ModuleTypes::track(type);
    if (classicView && type == KxCode::KXR) {
        const ModuleTypes::Capabilities kx60 = ModuleTypes::track(KxCode::KX60);
        caps.readable &= kx60.readable;
        caps.writable &= kx60.writable;
    }
    return caps;
}

bool mayBeSameType(int firstType, int secondType, bool classicView)
{
    return firstType == secondType || (classicView && kxROrKx60(firstType) && kxROrKx60(secondType));
}

QString classicDoubt()
{
    return QStringLiteral("the classic view cannot tell a KX-R from a KX60, and a KX60 does not take it");
}

QString whyNotWritable(int type, bool classicView, int parameterCode)
{
    if (track(type, classicView).canWrite(parameterCode))
        return {};
    const QString why = ModuleTypes::whyNotWritable(type, parameterCode);
    // An empty reason from ModuleTypes means the KX-R itself takes the parameter, so only the
    // classic-view narrowing refused it.
    return why.isEmpty() ? classicDoubt() : why;
}

QString whyNotReadable(int type, bool classicView, int parameterCode)
{
    if (track(type, classicView).canRead(parameterCode))
        return {};
    const QString why = ModuleTypes::whyNotReadable(type, parameterCode);
    return why.isEmpty() ? QStringLiteral("the classic view cannot tell a KX-R from a KX60, and a KX60 "
                                          "does not report it")
                         : why;
}

} // namespace WritableValues
