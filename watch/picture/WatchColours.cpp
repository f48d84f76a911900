// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/picture/WatchColours.h"

#include <QCoreApplication>

namespace WatchColours {

// Each state has its own fixed colour; NoAnswer breaks out of the switch, so it shares the colour
// returned after the switch with any value the switch does not list.
QColor of(WatchTimeline::State state)
{
    using State = WatchTimeline::State;
    switch (state) {
    case State::Good:
        return QColor(0x4c, 0xaf, 0x50);
    case State::Idle:
        return QColor(0x90, 0xca, 0xf9);
    case State::Hold:
        return QColor(0xff, 0xa7, 0x26);
    case State::Fault:
        return QColor(0xe5, 0x39, 0x35);
    case State::Absent:
        return QColor(0xe0, 0xe0, 0xe0);
    case State::NoAnswer:
        break;
    }
    return QColor(0x61, 0x61, 0x61);
}

// Takes the same cases as of(), NoAnswer included, so a state's colour and its legend text stay
// paired; each text goes through QCoreApplication::translate under the "WatchColours" context and
// so follows the installed translation.
QString legend(WatchTimeline::State state)
{
    using State = WatchTimeline::State;
    switch (state) {
    case State::Good:
        return QCoreApplication::translate("WatchColours", "Active / OK");
    case State::Idle:
        return QCoreApplication::translate("WatchColours", "Idle");
    case State::Hold:
        return QCoreApplication::translate("WatchColours", "Hold");
    case State::Fault:
        return QCoreApplication::translate("WatchColours", "Fault");
    case State::Absent:
        return QCoreApplication::translate("WatchColours", "Not Found");
    case State::NoAnswer:
        break;
    }
    return QCoreApplication::translate("WatchColours", "No answer");
}

} // namespace WatchColours
