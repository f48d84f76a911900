// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <span>

// The parameters of a track module as the bus knows them: the code of each, the values it takes,
// the names of its options, and the operation values of requests and reports. A new parameter is
// one row of the table behind parameters().
namespace TrackProtocol {

constexpr quint8 kRequestOperation = 8; // Set (with a value) and Get (without)
constexpr quint8 kReportOperation = 10; // a module's answer
constexpr quint8 kPermanentFlag = 64;   // added to the parameter code for the stored set
constexpr quint8 kEraseParameter = 64;  // code 0 on the stored set: erase all settings
constexpr int kCodeMask = 63;

// Parameter codes, 1..15.
enum Code : int {
    HfiLevel = 1,
    AlarmOffDelay = 2,
    AlarmOnDelay = 3,
    SwitchOffDelayBank0 = 4,
    SwitchOffDelayBank1 = 5,
    SwitchOnDelayBank0 = 6,
    SwitchOnDelayBank1 = 7,
    DcShift = 8,
    PwmMultiplier = 9,
    OcdMode = 10,
    MsMode = 11,
    PowerControl = 12,
    LoopCurrentA = 13,
    LoopCurrentB = 14,
    Address = 15,
};
// The values of the MS mode.
enum MsModeValue : int { MsAuto = 0, MsMaster = 1, MsSlave = 2 };

constexpr int kFirstCode = HfiLevel;
constexpr int kLastCode = Address;
// Codes 1..12 are the ones a module can report; loop currents and the address are only given.
constexpr int kLastReportableCode = PowerControl;

// A named value of a parameter that takes a fixed set.
struct Option {
    int value;
    const char* name;  // as the tab's option button reads it; empty when the number says it
    const char* token; // as a command line takes it: "moderate"; empty when only the number is taken
};

struct ParameterInfo {
    int code = 0;
    const char* key = "";     // its name in a backup file and on the command line: "hfiLevel"
    const char* label = "";   // for people: "HFI level"
    const char* logName = ""; // in the message log's meaning: "HFI level", "alarm off-delay"
    int lo = 0;               // the range a field clamps to; for option parameters the lowest option
    int hi = 0;
    std::span<const Option> options; // empty: any whole number lo..hi
};

// Every parameter, in code order.
std::span<const ParameterInfo> parameters();
// nullptr for a code or key the protocol does not have.
const ParameterInfo* parameter(int code);
const ParameterInfo* parameter(QStringView key);

// Whether the parameter takes the value: within its range, or one of its options.
bool accepts(int code, int value);
// The option's name, or empty when the value is none of the parameter's options.
QString optionName(int code, int value);
// The same as a person reads it on the tab, in the program's language.
QString optionCaption(int code, int value);
// A parameter's label or an option's name as a person reads it: the names above are facts of the
// protocol and stay as they are in files and on the command line; views translate them here.
QString shown(const QString& text);
// The value of an option named as the command line or the tab names it (case-insensitive).
std::optional<int> optionValue(int code, QStringView name);
// The accepted values for a message: "0..15", or "2, 4, 8, 16, 32".
QString rangeText(int code);

// The parameter value of a request or report: the code, plus the flag for the stored set.
constexpr quint8 parameterValue(int code, bool permanent)
{
    return quint8(code + (permanent ? kPermanentFlag : 0));
}

} // namespace TrackProtocol
