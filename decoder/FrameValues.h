// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/FrameCodec.h"

#include <QtGlobal>
#include <array>
#include <initializer_list>

// The header and the data values (bit 7 removed) of one well-formed frame.
struct FrameValues {
    quint8 header = 0;
    int count = 0;
    std::array<quint8, FrameCodec::kMaxData> values{};

    int operator[](int i) const { return values[std::size_t(i)]; }

    // True when the frame holds exactly `n` values and begins with `prefix`.
    bool is(int n, std::initializer_list<int> prefix) const
    {
        if (count != n || int(prefix.size()) > n)
            return false;
        int i = 0;
        for (int p : prefix) {
            if (values[std::size_t(i++)] != p)
                return false;
        }
        return true;
    }
};
