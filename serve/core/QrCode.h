// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// A QR code as its square of modules, from libqrencode; the window draws it.
struct QrCode {
    int size = 0;           // modules across, and down
    std::vector<bool> dark; // row by row

    bool isDark(int x, int y) const { return dark[std::size_t(y * size + x)]; }

    // The text as a QR code with medium error correction; none when it does not fit one.
    static std::optional<QrCode> encode(const QByteArray& text);
};
