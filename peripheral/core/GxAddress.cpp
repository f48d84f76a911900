// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxAddress.h"

#include "common/Selector.h"
#include "protocol/Addressing.h"

quint8 GxAddress::addressByte(int unit)
{
    // The unit number is added to Addressing::kGx20Base and narrowed to a single byte.
    return quint8(Addressing::kGx20Base + unit);
}

std::vector<int> GxAddress::unitsFor(int code)
{
    std::vector<int> units;
    if (code == GxItem::All) {
        for (int g = 0; g < kUnits; ++g)
            units.push_back(g);
    } else if (code >= 0 && code < kUnits) {
        units.push_back(code);
    }
    return units;
}

ModuleRoute GxAddress::route()
{
    // Each unit's frame starts with its address byte, followed by the operation.
    return {&unitsFor, [](int unit, quint8 operation) {
                return std::array<quint8, 2>{addressByte(unit), operation};
            }};
}
