// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/FrameCodec.h"

#include <QtGlobal>
#include <array>

// One reply frame as received: header, data values (bit 7 removed), checksum value, zeros.
struct Reply {
    std::array<quint8, 10> bytes{}; // entry 9 always 0
    quint8 header() const { return bytes[0]; }
    int count() const { return bytes[0] & FrameCodec::kCountMask; }
    quint8 value(int i) const { return bytes[std::size_t(1 + i)]; } // i-th data value, 0-based
};
