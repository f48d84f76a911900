// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchModule.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// A change the watch saw between two scans: when, which module, what it was and what it is now.
struct WatchEvent {
    enum class Kind {
        Found,        // what the watch's first answered scan found: the controller and each module
        Appeared,     // a module or second unit that was not there answers present
        Disappeared,  // one that was there is reported "Not Found"
        Status,       // Active, Idle, Fault, Hold, OK, "-" for no answer ...
        Version,      // a module's version, or the controller's model and system version
        Type,         // another kind of module answers at the same place
        SystemStatus, // the controller's OK, Hold, Fault, Fault+Hold
        Silent,       // the controller stopped answering (or the port closed)
        Answering,    // the controller answers again
        NotKnown,     // the scan got no answer from a place, even when asked again: no module gone
    };
    // The last of the kinds, for code that goes through them all.
    static constexpr Kind kLastKind = Kind::NotKnown;

    qint64 time = 0; // milliseconds since the epoch; shown in local time
    WatchModule module;
    Kind kind = Kind::Status;
    QString was;
    QString now;

    // "found", "appeared", "disappeared", "status", "version", "type", "system status", "silent",
    // "answering", "not known".
    static QString kindName(Kind kind);
    // The kind a kindName() names; none for any other text.
    static std::optional<Kind> kindOf(const QString& name);
    // The name as the window shows it, in the program's language; files keep kindName().
    static QString shownKindName(Kind kind);
    // Whether the event changes what the module's lane shows.
    bool changesStatus() const { return kind != Kind::Version && kind != Kind::Type; }

    bool operator==(const WatchEvent&) const = default;
};
