// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ModuleTypes.h"

#include <QtGlobal>
#include <array>

// Which modules the last status scan found; the only record every module command relies on.
struct ModuleRegistry {
    // Indices 0..15 primary units at bus address a, 16..31 second units of KX60 modules, 32 unused.
    std::array<qint16, 33> kxType{};
    // Indices 0..7 peripheral units (-1 not found, 1 answered), 8 unused.
    std::array<qint16, 9> gxPresent{};
    // The types came through the classic view, which calls a KX60 a "KX-R".
    bool classicView = false;
};
