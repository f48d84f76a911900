// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/TrackProtocol.h"

#include <QtGlobal>

// Another value a track parameter takes than the one given: the next option, or the next number
// in its range, wrapping round. Tests change a whole system with it.
inline quint8 otherTrackValue(int code, int value)
{
    const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(code);
    if (!p->options.empty()) {
        for (std::size_t i = 0; i < p->options.size(); ++i) {
            if (p->options[i].value == value)
                return quint8(p->options[(i + 1) % p->options.size()].value);
        }
        return quint8(p->options.front().value);
    }
    return quint8(value >= p->hi ? p->lo : value + 1);
}
