// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ModuleKey.h"

#include <QString>
#include <QStringView>
#include <optional>

// A module as korvelctl's command line names it: kx0..kx15 for track modules, kx16..kx31 or
// kxA.1 for the second unit of the KX60 at address A, gx0..gx7 for GX20 units.
struct ModuleId {
    enum class Family { Track, Gx20 };

    Family family = Family::Track;
    int unit = 0; // track modules: registry index 0..31; GX20: address 0..7

    static std::optional<ModuleId> parse(QStringView text);
    // Whether a name that parses names one unit ("kx3.0", "kx3.1", "kx19") rather than a whole
    // module ("kx3", "gx2"), as --map tells them apart.
    static bool namesOneUnit(QStringView text);
    // "kx5", "kx3.1" for a second unit, "gx2".
    QString name() const;
    // Where the module sits, as a backup keys it.
    ModuleKey key() const;
    // A backup's module by the command line's name: "kx3.1", "gx2", "yq0".
    static QString nameOf(const ModuleKey& key);

    bool operator==(const ModuleId&) const = default;
};
