// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// One line of korvel-sim --record: the frame received, the reply sent, and what they mean.
namespace RecordLine {

// Where the meaning starts: after the longest request and reply in hexadecimal and two blanks.
constexpr int kMeaningColumn = 60;

// "2A 81 80 D5  ->  08 F8", blanks up to the meaning column, the meaning, a line break. A request
// with a bad checksum is ignored by the controller and says so; so does one that got no reply.
QString text(const QByteArray& request, const QByteArray& reply);

} // namespace RecordLine
