// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchTimeline.h"

#include "status/core/StatusTexts.h"
#include "watch/core/EventStore.h"
#include "watch/core/SystemState.h"

#include <algorithm>
#include <array>
#include <optional>

namespace WatchTimeline {

State classify(const QString& status)
{
    // Presence decides first: absent, unanswered and unasked statuses never reach the text matches
    // below.
    switch (SystemState::presence(status)) {
    case Presence::Absent:
        return State::Absent;
    case Presence::NoAnswer:
    case Presence::NotAsked:
        return State::NoAnswer;
    case Presence::Present:
        break;
    }
    if (status == StatusTexts::Active || status == StatusTexts::OK)
        return State::Good;
    if (status == StatusTexts::Idle)
        return State::Idle;
    if (status == StatusTexts::Hold)
        return State::Hold;
    // The prefix match also catches combined texts that begin with the fault text, such as
    // "Fault+Hold".
    if (status == StatusTexts::Fault || status == StatusTexts::Error || status.startsWith(StatusTexts::Fault))
        return State::Fault;
    // The controller off the line ("port closed") and any text the views do not know.
    return State::NoAnswer;
}

namespace {

// One lane while it is being built.
struct Builder {
    // Whether the lane is kept in the output of build.
    bool used = false;
    QString status;   // the module's own status
    // This differs from status while the controller is silent: a module with a known status then
    // shows the dash.
    QString shown;    // what the lane shows now
    qint64 since = 0; // start of the current stretch
    Lane lane;

    void show(const QString& text, qint64 time)
    {
        // Showing the same text again does nothing, so repeated events do not split a stretch.
        if (text == shown)
            return;
        close(time);
        shown = text;
        since = time;
    }
    void close(qint64 time)
    {
        // An empty shown text, or a stretch of no length, leaves no segment. This keeps every
        // segment non-empty.
        if (shown.isEmpty() || time <= since)
            return;
        const State state = classify(shown);
        auto& segments = lane.segments;
        // A stretch that adjoins the last one with the same text extends it. For example, Active
        // 0–10 followed by Active 10–20 becomes one Active 0–20.
        if (!segments.empty() && segments.back().status == shown && segments.back().to == since)
            segments.back().to = time;
        else
            segments.push_back({since, time, state, shown});
    }
};

} // namespace

std::vector<Lane> build(const EventStore& store, qint64 end)
{
    std::array<Builder, WatchModule::kSlots> lanes;
    const qint64 start = store.startTime();
    const auto controllerSilent = [&lanes] {
        // An empty controller status does not count as silence, so lanes are not greyed before
        // anything is known of the controller.
        return classify(lanes[0].status) == State::NoAnswer && !lanes[0].status.isEmpty();
    };
    const auto shownFor = [&](int slot) {
        // While the controller is silent, modules with a known status show the dash. Modules with
        // no status stay empty and draw nothing.
        if (slot != 0 && controllerSilent() && !lanes[std::size_t(slot)].status.isEmpty())
            return StatusTexts::Dash;
        return lanes[std::size_t(slot)].status;
    };

    for (int slot = 0; slot < WatchModule::kSlots; ++slot) {
        Builder& b = lanes[std::size_t(slot)];
        b.lane.module = WatchModule::fromSlot(slot);
        b.status = store.startStatus(b.lane.module);
        // At the start, the controller's lane is always kept, and a module's lane only if it is
        // present. Any other lane is kept once an event changes it.
        b.used = slot == 0 || SystemState::presence(b.status) == Presence::Present;
        b.since = start;
    }
    // This runs only after every status is set, because shownFor reads the controller's status.
    for (int slot = 0; slot < WatchModule::kSlots; ++slot)
        lanes[std::size_t(slot)].shown = shownFor(slot);

    for (qsizetype i = 0; i < store.size(); ++i) {
        const auto& event = store.at(i);
        // Events that do not change a status leave the lanes as they are.
        if (!event.changesStatus())
            continue;
        const int slot = event.module.slot();
        Builder& b = lanes[std::size_t(slot)];
        // Taken before the status is replaced, so a change in the controller's silence can be
        // detected.
        const bool wasSilent = controllerSilent();
        b.used = true;
        b.status = event.now;
        ++b.lane.changes;
        // When the controller falls silent or answers again, every lane is re-shown at the event's
        // time. For example, the controller goes silent at t = 100: kx3's Active stretch closes at
        // 100, and its dash stretch starts there.
        if (slot == 0 && controllerSilent() != wasSilent) {
            // The controller's silence greys out every module while it lasts.
            for (int s = 0; s < WatchModule::kSlots; ++s)
                lanes[std::size_t(s)].show(shownFor(s), event.time);
        } else {
            b.show(shownFor(slot), event.time);
        }
    }

    std::vector<Lane> out;
    for (Builder& b : lanes) {
        if (!b.used)
            continue;
        // The open stretch of each kept lane is closed at end.
        b.close(end);
        out.push_back(std::move(b.lane));
    }
    return out;
}

std::vector<Lane> build(const EventStore& store, const std::vector<Span>& watches)
{
    // With no watch, the end is the store's start, so the stretches have no length. With one
    // watch, the lanes run to that watch's end.
    if (watches.size() <= 1)
        return build(store, watches.empty() ? store.startTime() : watches.front().to);
    // Each watch on its own, as if its log were alone; its lanes follow those of the one before.
    std::array<std::optional<Lane>, WatchModule::kSlots> lanes;
    qsizetype next = 0;
    for (const Span& watch : watches) {
        qsizetype end = next;
        // This watch's events are those up to its end, taken from where the previous watch
        // stopped. It relies on the store being in time order.
        while (end < store.size() && store.at(end).time <= watch.to)
            ++end;
        // A fresh store, started at the watch's start, holds only this watch's events, with a
        // capacity of at least 1. Its lanes therefore begin with no earlier module status.
        EventStore one(std::max<qsizetype>(1, end - next));
        one.begin(watch.from);
        for (; next < end; ++next)
            one.add(store.at(next));
        for (Lane& lane : build(one, watch.to)) {
            std::optional<Lane>& merged = lanes[std::size_t(lane.module.slot())];
            if (!merged) {
                merged = std::move(lane);
                continue;
            }
            // Segments are appended, so a merged lane stays in time order. Each watch closes its
            // lanes at its own end, so nothing spans the time between watches.
            merged->changes += lane.changes;
            merged->segments.insert(merged->segments.end(), lane.segments.begin(), lane.segments.end());
        }
    }
    std::vector<Lane> out;
    for (std::optional<Lane>& lane : lanes) {
        if (lane)
            out.push_back(std::move(*lane));
    }
    return out;
}

std::vector<Span> gaps(const std::vector<Span>& watches, qint64 from, qint64 to)
{
    std::vector<Span> out;
    for (std::size_t i = 1; i < watches.size(); ++i) {
        // Each gap is clamped to from..to, and empty or inverted ones are skipped. For example,
        // watches 0–10 and 15–30 with from = 12 give the gap 12–15.
        const qint64 start = std::max(from, watches[i - 1].to);
        const qint64 end = std::min(to, watches[i].from);
        if (start < end)
            out.push_back({start, end});
    }
    return out;
}

std::vector<Lane> onlyChanged(std::vector<Lane> lanes, const EventStore& store, qint64 from, qint64 to)
{
    std::array<bool, WatchModule::kSlots> changed{};
    // The controller's lane is always kept.
    changed[0] = true;
    for (qsizetype i = 0; i < store.size(); ++i) {
        const WatchEvent& event = store.at(i);
        // Events at from and at to both count, and "found" events never do.
        if (event.kind != WatchEvent::Kind::Found && event.time >= from && event.time <= to)
            changed[std::size_t(event.module.slot())] = true;
    }
    std::erase_if(lanes, [&changed](const Lane& lane) { return !changed[std::size_t(lane.module.slot())]; });
    return lanes;
}

} // namespace WatchTimeline
