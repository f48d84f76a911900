// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/AccessKey.h"

#include <QRandomGenerator>

namespace AccessKey {

QByteArray make()
{
    QByteArray bytes(kBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), kBytes / 4);
    return bytes.toHex();
}

bool matches(QByteArrayView given, QByteArrayView key)
{
    if (key.isEmpty())
        return false;
    // Every byte of the key is looked at whatever the guess, and the length difference counts too.
    unsigned difference = unsigned(given.size() != key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char g = i < given.size() ? given[i] : char(0);
        difference |= unsigned(quint8(g) ^ quint8(key[i]));
    }
    return difference == 0;
}

} // namespace AccessKey
