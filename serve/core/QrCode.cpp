// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/QrCode.h"

#include <qrencode.h>

std::optional<QrCode> QrCode::encode(const QByteArray& text)
{
    QRcode* code = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return std::nullopt;
    QrCode out;
    out.size = code->width;
    out.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    // Bit 0 of each byte says whether the module is dark; the others are the encoder's own.
    for (std::size_t i = 0; i < out.dark.size(); ++i)
        out.dark[i] = code->data[i] & 1;
    QRcode_free(code);
    return out;
}
