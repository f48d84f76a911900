// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/ModuleNames.h"

#include "common/ModuleRegistry.h"
#include "protocol/ControllerProtocol.h"
#include "status/core/StatusTexts.h"

QString ModuleNames::trackType(int code)
{
    return ModuleTypes::fileName(code);
}

std::optional<int> ModuleNames::trackTypeCode(QStringView name)
{
    return ModuleTypes::fromFileName(name);
}

// GX20 and YQ names carry only the address; a track place is named by its type code, so key
// track(3, 1) with the KX60 code gives "KX60 3.1", and a code matched by none of the tests below
// falls through to the place name.
QString ModuleNames::module(const ModuleKey& key, int trackType)
{
    switch (key.family) {
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20 %1").arg(key.address);
    case ModuleFamily::Yq:
        return QStringLiteral("YQ %1").arg(key.address);
    case ModuleFamily::Track:
        break;
    }
    // The unit numbers follow the module selector: the KX60 at 3 is "3.0" and "3.1".
    if (trackType == KxCode::KX60)
        return QStringLiteral("KX60 %1.%2").arg(key.address).arg(key.unit);
    // The other known types take their file name and the address alone, as in "KX-R 5".
    if (trackType == KxCode::KXR || trackType == KxCode::WZLAm)
        return QStringLiteral("%1 %2").arg(ModuleNames::trackType(trackType)).arg(key.address);
    if (trackType == KxCode::Unrecognised)
        return QStringLiteral("Module %1 (unknown type)").arg(key.address);
    // A place where no module was found.
    return key.unit ? QStringLiteral("Track module %1.%2").arg(key.address).arg(key.unit)
                    : QStringLiteral("Track module %1").arg(key.address);
}

QString ModuleNames::controllerModel(int type)
{
    return ControllerProtocol::modelName(type);
}

std::optional<int> ModuleNames::controllerType(QStringView model)
{
    // An empty model is refused before the loop, because the types without a model have an empty
    // name and would otherwise match it.
    if (model.isEmpty())
        return std::nullopt;
    // Tries every type from 0 to kTypeMax and returns the first whose model name equals the text.
    for (int type = 0; type <= ControllerProtocol::kTypeMax; ++type) {
        if (controllerModel(type) == model)
            return type;
    }
    return std::nullopt;
}

QString ModuleNames::version(std::optional<int> version)
{
    return version ? StatusTexts::moduleVersion(*version) : QStringLiteral("not read");
}
