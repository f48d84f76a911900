// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchModule.h"

#include <QString>
#include <vector>

class EventStore;

// The timeline of a watch as data: one lane per module, each a row of stretches of time in one
// state, built from the events alone. The window paints it; tests read it.
namespace WatchTimeline {

// What a stretch is coloured by.
enum class State { Good, Idle, Hold, Fault, Absent, NoAnswer };

struct Segment {
    qint64 from = 0; // milliseconds since the epoch
    qint64 to = 0;
    State state = State::Good;
    QString status; // as the status views say it; modules show "-" while the controller is silent

    bool operator==(const Segment&) const = default;
};

struct Lane {
    WatchModule module;
    std::vector<Segment> segments; // in time order, none empty, no two alike side by side
    int changes = 0;               // events that changed its status in the record
};

// A stretch of time, milliseconds since the epoch.
struct Span {
    qint64 from = 0;
    qint64 to = 0;
    bool operator==(const Span&) const = default;
};

// "Active", "OK" are good; "Idle"; "Hold"; "Fault", "Fault+Hold", "Error" are faults; "Not Found"
// is absent; "-", "Unknown" and "port closed" are no answer.
State classify(const QString& status);

// The controller's lane, then one per module the record knows, from the record's start to `end`.
std::vector<Lane> build(const EventStore& store, qint64 end);

// The lanes of a record that several watches made (`watches` in time order, none overlapping):
// each watch starts knowing nothing of the modules, and nothing is drawn between two watches.
std::vector<Lane> build(const EventStore& store, const std::vector<Span>& watches);
// The stretches from `from` to `to` in which none of the watches ran.
std::vector<Span> gaps(const std::vector<Span>& watches, qint64 from, qint64 to);

// The controller's lane and those of the modules with an event other than "found" from `from` to
// `to`: the modules that changed then.
std::vector<Lane> onlyChanged(std::vector<Lane> lanes, const EventStore& store, qint64 from, qint64 to);

} // namespace WatchTimeline
