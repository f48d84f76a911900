// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/ModuleValue.h"

#include "backup/core/FixedSelector.h"
#include "backup/core/ValueRequests.h"
#include "track/core/WritableValues.h"
#include "common/MessageBoxes.h"
#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "peripheral/core/GxAddress.h"
#include "peripheral/core/GxSettings.h"
#include "protocol/TrackProtocol.h"
#include "track/core/TrackGroups.h"

// Only track places are checked, so GX20 and YQ refs get the empty Check. The tests run in order:
// first a read of a type that reports nothing, then what the type takes, then the doubt the view
// leaves.
ModuleValue::Check ModuleValue::check(const ValueRef& ref, bool reading, const ModuleRegistry& registry,
                                      StatusView view)
{
    if (ref.module.family != ModuleFamily::Track)
        return {};
    // The registry index is address + 16 × unit, so the second unit of the module at 5 is entry
    // 21.
    const int type = registry.kxType[std::size_t(ref.module.registryIndex())];
    const bool classic = view == StatusView::Classic;
    if (reading && !ModuleTypes::track(type).readsAnything())
        return {Refusal::ReadsNothing, ModuleTypes::whyNotReadable(type, ref.code)};
    const QString typeWhy =
        reading ? ModuleTypes::whyNotReadable(type, ref.code) : ModuleTypes::whyNotWritable(type, ref.code);
    if (!typeWhy.isEmpty())
        return {Refusal::NotTaken, typeWhy};
    // The classic flag lets WritableValues refuse values that a classic-view type cannot vouch
    // for.
    const QString doubt = reading ? WritableValues::whyNotReadable(type, classic, ref.code)
                                  : WritableValues::whyNotWritable(type, classic, ref.code);
    if (!doubt.isEmpty())
        return {Refusal::Doubtful, doubt};
    return {};
}

std::optional<int> ModuleValue::match(const Reply& reply, const ValueRef& ref)
{
    const auto answer = ValueRequests::match(reply);
    // A decoded answer for another reference is ignored, so one value's answer never fills
    // another.
    if (!answer || !(answer->ref == ref))
        return std::nullopt;
    return answer->value;
}

bool ModuleValue::dispatch(const ValueRef& ref, const std::vector<quint8>& request)
{
    // The request as dispatch takes it: 0, address, operation, then parameter and value. The route
    // puts a track unit's half into the operation value itself.
    const bool track = ref.module.family == ModuleFamily::Track;
    // Dispatch counts the bytes after the first two, so a five-byte request (0, address,
    // operation, parameter, value) gives 3; a shorter request sends 0 for the missing parameter or
    // value.
    const auto count = quint8(request.size() - 2);
    const quint8 operation = track ? TrackProtocol::kRequestOperation : request[2];
    const quint8 parameter = request.size() > 3 ? request[3] : 0;
    const quint8 value = request.size() > 4 ? request[4] : 0;
    const quint8 family = track ? Family::Track : Family::Peripheral;
    bool failed = false;
    // Any unanswered exchange during the send marks the dispatch failed; the connection is dropped
    // before returning because it holds a reference to the local flag.
    const QMetaObject::Connection watch =
        QObject::connect(&m_session.link, &Link::exchanged, [&failed](const ExchangeRecord& record) {
            if (!record.answered)
                failed = true;
        });
    FixedSelector selector(track ? ref.module.registryIndex() : ref.module.address);
    m_session.dispatcher.setRoute(family, &selector,
                                  track ? TrackGroups::route(m_session.registry) : GxAddress::route());
    m_session.dispatcher.sendToSelected(family, count, operation, parameter, value);
    // The selector lives only as long as this call.
    m_session.dispatcher.setRoute(family, nullptr, {});
    QObject::disconnect(watch);
    // The port is checked as well, so a port that closed during the send also counts as a failure.
    return !failed && m_session.link.port().isOpen();
}

ModuleValue::Result ModuleValue::read(const ValueRef& ref)
{
    Link& link = m_session.link;
    // With no open port, the user is told to select one and the default Result, a line fault, is
    // returned.
    if (!link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return {};
    }
    std::optional<int> value;
    // Keeps only the first matching value, so a later answer for the same reference cannot replace
    // it.
    const auto look = [&](const Reply& reply) {
        if (!value)
            value = match(reply, ref);
    };
    const std::vector<quint8> request = ValueRequests::read(ref);
    const Clock::time_point start = m_session.clock.now();
    if (ref.module.family == ModuleFamily::Track) {
        // The tab's Get: its answer comes in the reply to a later empty frame, never in that of the
        // opening frame, which went out before the request.
        bool requested = false;
        // Set once the request frame itself has gone through, so only unsolicited replies after it
        // are looked at.
        const QMetaObject::Connection sentWatch =
            QObject::connect(&link, &Link::exchanged, [&requested](const ExchangeRecord& record) {
                // A frame's first byte is its header; data follow it.
                if (record.request.size() > 2)
                    requested = true;
            });
        const QMetaObject::Connection watch =
            QObject::connect(&link, &Link::unsolicitedReply, [&](const Reply& reply) {
                if (requested)
                    look(reply);
            });
        const bool sent = dispatch(ref, request);
        QObject::disconnect(watch);
        QObject::disconnect(sentWatch);
        if (!sent)
            return {};
    } else {
        // The reads of the GX20 report: the answer may already ride on the request's own reply.
        if (!link.exchange({}))
            return {};
        const std::optional<Reply> reply = link.exchange(request);
        if (!reply)
            return {};
        look(*reply);
    }
    while (!value) {
        const Clock::duration waited = m_session.clock.now() - start;
        // The wait counts from before the request. Past kAnswerTimeout, or when the clock reads
        // earlier than the start, the module is taken as silent while the controller still
        // answers.
        if (waited < Clock::duration::zero() || waited > kAnswerTimeout)
            return {Outcome::Silent, 0};
        const std::optional<Reply> reply = link.exchange({});
        // An unanswered empty frame is a line fault, not silence.
        if (!reply)
            return {};
        look(*reply);
    }
    return {Outcome::Done, *value};
}

ModuleValue::Outcome ModuleValue::write(const ValueRef& ref, int value)
{
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return Outcome::LineFault;
    }
    // Writes go through dispatch for every family and carry no value back; any unanswered exchange
    // is a line fault.
    return dispatch(ref, ValueRequests::write(ref, value)) ? Outcome::Done : Outcome::LineFault;
}
