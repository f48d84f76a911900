// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ModuleKey.h"

#include <QString>
#include <QStringView>
#include <optional>

// How a backup names modules, module types and controllers, in its file and for people.
class ModuleNames {
public:
    // Track-module types by registry code: "KX-R", "KX60", "WZLA-m", "unknown" (a type the tool
    // does not recognise); empty for codes no scan records.
    static QString trackType(int code);
    static std::optional<int> trackTypeCode(QStringView name);

    // "KX-R 5", "KX60 3.1", "WZLA-m 2", "Module 6 (unknown type)", "GX20 0", "YQ 0"; a track
    // place without a module (type -1) is "Track module 6".
    static QString module(const ModuleKey& key, int trackType);

    // Controller models by type: "ZB-K", "ZB-E", "ZB-N", "WZLA"; empty for other types.
    static QString controllerModel(int type);
    static std::optional<int> controllerType(QStringView model);

    // A module or controller version as the status views show it ("1.03 A", "Unknown" for 0);
    // "not read" when none was recorded.
    static QString version(std::optional<int> version);
};
