// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>
#include <vector>

// Decoder-function requests of the test panel: one request per function group.
namespace TestPanel {

constexpr int kGroups = 5;
constexpr int kBlockMax = 127;
constexpr int kDecoderMax = 16383; // two 7-bit parts

inline const QString SelectPort = QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Please select com-port"));
inline const QString BlockOutOfRange =
    QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Block must lie between 0 and 127"));
inline const QString DecoderOutOfRange =
    QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Decoder must lie between 0 and 16383"));

// Box k ticked: bit k of the function pattern.
quint8 pattern(const std::array<bool, 8>& boxes);

// Data bytes for function group `group` (0..4); block and decoder must lie in their ranges.
std::vector<quint8> dataBytes(int group, int block, int decoder, quint8 pattern);

struct Request {
    std::vector<quint8> data; // empty when refused
    QString refusal;          // what to tell the user instead
};

// Reads the block and decoder fields (leading number, halves to even) and forms the request,
// or refuses a number that does not fit its data bytes.
Request build(int group, const QString& blockText, const QString& decoderText, quint8 pattern);

} // namespace TestPanel
