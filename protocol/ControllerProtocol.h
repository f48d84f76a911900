// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The requests to the controller itself (after Addressing::kControllerFrame), its models, and the
// decoder-function requests of the test panel.
namespace ControllerProtocol {

constexpr quint8 kResetFault = 0;
constexpr quint8 kWriteOptions = 5;
constexpr quint8 kWriteConfiguration = 6; // the active configuration; +1 for the stored one
constexpr quint8 kWriteConfigurationPermanent = 7;

// Controller models, as the controller-type status request reports them.
constexpr int kZBK = 1;
constexpr int kZBE = 2;
constexpr int kZBN = 3;
constexpr int kWZLA = 10;
constexpr int kTypeMax = 127;
// "ZB-K", "ZB-E", "ZB-N", "WZLA"; empty for another type.
QString modelName(int type);

// Newer firmware offers more option bits; these are the last versions without them.
constexpr int kLastZbVersionWithoutNewBits = 1010;
constexpr int kLastWzlaVersionWithoutNewBits = 1020;

// Decoder functions: the first data value of a request for a group of four or five functions, and
// of one for a group of eight, whose top bit rides in the group value.
constexpr quint8 kFunctionsShort = 40;
constexpr quint8 kFunctionsLong = 44;
// The group values (a DCC instruction without its top bit): F1..F4 with the light, F5..F8, F9..F12
// in the short form; F13..F20 and F21..F28 in the long form.
constexpr quint8 kGroupLight = 0;
constexpr quint8 kGroupF5 = 48;
constexpr quint8 kGroupF9 = 32;
constexpr quint8 kGroupF13 = 4;
constexpr quint8 kGroupF21 = 6;

} // namespace ControllerProtocol
