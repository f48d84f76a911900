// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The key a page served beyond loopback asks of every request: random, made when serving starts,
// and compared in a time that does not tell how much of a guess was right.
namespace AccessKey {
constexpr int kBytes = 16;
// kBytes random bytes from the system's generator, as hexadecimal.
QByteArray make();
bool matches(QByteArrayView given, QByteArrayView key);
} // namespace AccessKey
