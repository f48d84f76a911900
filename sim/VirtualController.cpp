// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/VirtualController.h"

#include "link/FrameCodec.h"
#include "sim/ScenarioFormat.h"

#include <algorithm>

namespace {

// A request header has bit 3 set, bit 4 and bit 7 clear.
bool wellFormed(const QByteArray& frame)
{
    // Takes the data count from the header's low three bits. A frame is the header, the data and
    // one checksum byte, so header 0x0A needs exactly 4 bytes.
    if (frame.size() < 2)
        return false;
    const auto header = static_cast<quint8>(frame[0]);
    if ((header & 0x98) != 0x08 || frame.size() != (header & 7) + 2)
        return false;
    // Every byte after the header, the checksum included, must have bit 7 set. The checksum itself
    // is checked last.
    for (qsizetype i = 1; i < frame.size(); ++i) {
        if ((static_cast<quint8>(frame[i]) & 0x80) == 0)
            return false;
    }
    return FrameCodec::checksumValid(frame);
}

QByteArray valuesOf(std::initializer_list<int> values)
{
    // Keeps only the low seven bits of each value, so 130 is sent as 2.
    QByteArray out;
    for (int v : values)
        out.append(char(v & 127));
    return out;
}

// Drops from the front: Qt 6 lists keep free room there, so this stays cheap per request.
template <typename T> void trimToLimit(QList<T>& list, qsizetype limit)
{
    // A limit of 0 empties the list.
    if (list.size() > limit)
        list.remove(0, list.size() - limit);
}

} // namespace

QByteArray VirtualController::Reply::bytes() const
{
    // All writes joined, which is what the observer is shown even when the reply goes out in
    // parts.
    return writes.join();
}

VirtualController::VirtualController(const Scenario& scenario) : m_state(scenario), m_script(scenario.script)
{
    // A stable sort, so steps with equal times keep their given order.
    std::stable_sort(m_script.begin(), m_script.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
}

void VirtualController::advanceTo(std::chrono::milliseconds elapsed)
{
    // m_nextStep only moves forward, so each step is applied once. An earlier time than before
    // applies nothing.
    while (m_nextStep < m_script.size() && m_script[m_nextStep].at <= elapsed)
        m_script[m_nextStep++].apply(m_state);
}

QByteArray VirtualController::respond(const QByteArray& requestFrame)
{
    return respondDetailed(requestFrame).bytes();
}

VirtualController::Reply VirtualController::respondDetailed(const QByteArray& requestFrame)
{
    // A garbled request gets no reply at all, as on a real line; the tool then times out.
    if (!wellFormed(requestFrame)) {
        // Rejected frames are neither recorded nor counted, so they do not move frame-indexed
        // faults or answer delays.
        ++m_rejected;
        return {};
    }
    // The frame is recorded and counted before the silence checks, so requests to a silenced
    // controller still show up in the record.
    m_received.append(requestFrame);
    trimToLimit(m_received, m_recordLimit);
    ++m_frameIndex;

    const Scenario::Faults& faults = m_state.faults;
    // A negative silentAfter turns this off. Returning here, before handle(), means a silenced
    // controller takes no settings and queues no answers.
    if ((faults.silentAfter >= 0 && m_frameIndex >= faults.silentAfter) || m_state.controller.silent)
        return {};
    const Fault atFrame = faults.atFrame.value(int(m_frameIndex), Fault::None);
    // A reply with no bytes and the vanish flag set, which the host turns into closing the port.
    if (atFrame == Fault::Vanish)
        return {{}, true};

    // The data bytes between header and checksum, with the top bit stripped. Faults and handlers
    // all work on these.
    QByteArray values;
    for (qsizetype i = 1; i + 1 < requestFrame.size(); ++i)
        values.append(char(requestFrame[i] & 127));
    const Fault byRequest = m_requestFaults.next(faults.byRequest, values);
    Fault moduleFault = Fault::None;
    // The request is handled before any fault is chosen, so settings change and answers queue even
    // when the reply is then lost or replaced.
    const std::optional<QByteArray> direct = handle(values, moduleFault);

    // Precedence runs from the fault at this frame, to a request fault, to the module's fault, to
    // the every-frame fault. For example, a module no-reply beats an every-frame bad checksum.
    Fault fault = atFrame != Fault::None ? atFrame : byRequest;
    if (fault == Fault::None)
        fault = moduleFault != Fault::None ? moduleFault : faults.everyFrame;
    if (fault == Fault::Vanish)
        return {{}, true};
    // The request has been acted on; only its reply is lost, and queued answers stay queued.
    if (fault == Fault::NoReply)
        return {};

    QByteArray payload;
    // The reply to another request takes the place of this one's; queued answers stay queued.
    if (fault == Fault::ForeignReply)
        payload = foreignReply(values);
    else if (direct)
        payload = *direct;
    else if (auto answer = takeReadyAnswer())
        payload = *answer;
    const auto* p = reinterpret_cast<const quint8*>(payload.constData());
    const QByteArray frame = FrameCodec::encode(replyHeader(int(payload.size())),
                                                std::span<const quint8>(p, std::size_t(payload.size())));
    return shape(frame, fault);
}

QByteArray VirtualController::foreignReply(const QByteArray& request) const
{
    // The controller's model and system version, or for that request itself the protocol version:
    // a reply the tool knows, so only its content tells that it belongs to another request.
    const Scenario::Controller& c = m_state.controller;
    if (request == valuesOf({1, 10})) {
        const auto v = encodeVersion(c.protocolVersion);
        return valuesOf({1, 2, v[0], v[1]});
    }
    const auto v = encodeVersion(c.systemVersion);
    return valuesOf({1, 10, c.type, v[0], v[1]});
}

quint8 VirtualController::replyHeader(int count) const
{
    const Scenario::Controller& c = m_state.controller;
    // Adding 8 sets bit 3, the reply marker. For example, 5 data bytes with neither flag give 13,
    // and the scenario's hold and fault bits are added on top.
    return quint8(count + 8 + (c.hold ? Scenario::kHoldBit : 0) + (c.fault ? Scenario::kFaultBit : 0));
}

VirtualController::Reply VirtualController::shape(const QByteArray& frame, Fault fault) const
{
    Reply reply;
    switch (fault) {
    case Fault::BadChecksum: {
        QByteArray bad = frame;
        const auto last = static_cast<quint8>(bad.back());
        // Bumps the checksum within seven bits and keeps bit 7 set, so the byte still looks valid
        // but the sum fails. For example, 0xFF becomes 0x80.
        bad.back() = char(0x80 | ((last + 1) & 0x7F));
        reply.writes = {bad};
        break;
    }
    case Fault::StrayBytes:
        reply.writes = {QByteArray("\x85\xAA\xFF", 3) + frame};
        break;
    case Fault::SplitReply: {
        // The header alone, then the data bytes, then the checksum.
        reply.writes = {frame.left(1)};
        // A frame with no data bytes has nothing between header and checksum, so it goes out in
        // two writes. A 5-byte frame goes out as 1, 3 and 1 bytes.
        if (frame.size() > 2)
            reply.writes.append(frame.mid(1, frame.size() - 2));
        reply.writes.append(frame.right(1));
        break;
    }
    case Fault::SecondHeader:
        // A header announcing five data bytes, cut short by the real reply's header.
        reply.writes = {QByteArray("\x0D\x80\xA1", 3) + frame};
        break;
    default:
        reply.writes = {frame};
        break;
    }
    return reply;
}

void VirtualController::queueAnswer(int delay, QByteArray values)
{
    // Ready at the current frame index plus the delay, with a negative delay taken as 0. With
    // delay 0 the answer can go out in the reply to this same request. The order counter breaks
    // ties.
    m_queue.push_back({m_frameIndex + std::max(delay, 0), m_answerOrder++, std::move(values)});
}

std::optional<QByteArray> VirtualController::takeReadyAnswer()
{
    // Answers leave in the order they reached the controller: the earliest ready one first.
    auto best = m_queue.end();
    // For example, answer A queued at frame 3 with delay 2 is ready at 5, and B queued at frame 4
    // with delay 0 is ready at 4. At frame 5, B goes first and A waits for the next request. Each
    // reply carries at most one queued answer.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->readyAt > m_frameIndex)
            continue;
        if (best == m_queue.end() || it->readyAt < best->readyAt
            || (it->readyAt == best->readyAt && it->order < best->order))
            best = it;
    }
    if (best == m_queue.end())
        return std::nullopt;
    QByteArray values = std::move(best->values);
    m_queue.erase(best);
    return values;
}

std::optional<QByteArray> VirtualController::handle(const QByteArray& values, Fault& moduleFault)
{
    if (values.isEmpty())
        return std::nullopt;
    // A first value of 1 addresses the controller, and only that path can return a direct reply.
    // 40 and 44 are recorded without a reply. 0 with an address reaches a module, whose answers go
    // through the queue. Anything else is ignored.
    const int first = quint8(values[0]);
    if (first == 1)
        return handleController(values, moduleFault);
    if (first == 40 || first == 44) {
        recordDecoderCommand(values);
        return std::nullopt;
    }
    if (first != 0 || values.size() < 3)
        return std::nullopt;
    const int address = quint8(values[1]);
    if (address >= 32 && address < 48)
        handleTrack(values, moduleFault);
    else if (address >= 64 && address < 64 + Scenario::kGxUnits)
        handleGx(values, moduleFault);
    return std::nullopt;
}

std::optional<QByteArray> VirtualController::handleController(const QByteArray& values, Fault& moduleFault)
{
    Scenario::Controller& c = m_state.controller;
    const auto n = values.size();
    // Both op and arg are -1 when absent. Each operation demands an exact length, so a request of
    // the wrong length does nothing and gets no payload.
    const int op = n > 1 ? quint8(values[1]) : -1;
    const int arg = n > 2 ? quint8(values[2]) : -1;
    if (op == 0 && n == 2) {
        c.fault = false;
    } else if (op == 2 && n == 2) {
        // The version comes back through the answer queue, so it can arrive late.
        const auto v = encodeVersion(c.protocolVersion);
        // Uses versionDelay, so this answer can come back several requests later.
        queueAnswer(c.versionDelay, valuesOf({1, 2, v[0], v[1]}));
    } else if (op == 10 && n == 2) {
        const auto v = encodeVersion(c.systemVersion);
        return valuesOf({1, 10, c.type, v[0], v[1]});
    } else if (op == 3 && n == 3) {
        // Splits the 16-bit map into nibbles, low first, and puts the kind into bits 4 and up of
        // the first. For example, 0x1234 with kind 2 gives 1, 3, 36, 3, 2, 1. With only 2 bytes,
        // kind 6 carries just the low 8 bits.
        const auto nibbles = [&](quint16 bits, int kind, int bytes) {
            QByteArray out = valuesOf({1, 3});
            for (int i = 0; i < bytes; ++i)
                out.append(char(((bits >> (4 * i)) & 15) | (i == 0 ? kind << 4 : 0)));
            return out;
        };
        switch (arg) {
        case 0:
            return valuesOf({1, 3, c.dip & 15});
        case 2:
            return nibbles(bitmap(m_state.classicPresence, 2), 2, 4);
        case 3:
            return nibbles(bitmap(m_state.classicFault, 3), 3, 4);
        case 4:
            return nibbles(bitmap(m_state.classicType, 4), 4, 4);
        case 6:
            return nibbles(bitmap(m_state.classicPeripheral, 6), 6, 2);
        default:
            break;
        }
    } else if (op == 11 && n == 3) {
        return statusReply(arg, moduleFault);
    } else if ((op == 6 || op == 7) && n == 4) {
        // arg gives the low nibble and the fourth value the high nibble. For example, 5 and 10
        // give 0xA5. Op 7 stores it as permanent, op 6 as active.
        const auto byte = quint8((arg & 15) | ((quint8(values[3]) & 15) << 4));
        (op == 7 ? c.configPermanent : c.configActive) = byte;
    } else if (op == 5 && n == 3) {
        c.options = quint8(arg);
    }
    return std::nullopt;
}

quint16 VirtualController::bitmap(const std::optional<quint16>& preset, int kind) const
{
    // A preset map from the scenario wins outright. Otherwise bit u stands for track unit u,
    // 0..15.
    if (preset)
        return *preset;
    quint16 bits = 0;
    for (int u = 0; u < 16; ++u) {
        const Scenario::TrackUnit& t = m_state.track[std::size_t(u)];
        // Kind 2 is presence, 3 is present and faulty, and 4 is present with the WzlaM type. Any
        // other kind uses gx presence, for units below kGxUnits only.
        const bool set = kind == 2 ? t.present
            : kind == 3            ? t.present && t.fault
            : kind == 4            ? t.present && t.typeField == Scenario::kTypeWzlaM
                                   : u < Scenario::kGxUnits && m_state.gx[std::size_t(u)].present;
        if (set)
            bits |= quint16(1u << u);
    }
    return bits;
}

QByteArray VirtualController::statusReply(int x, Fault& moduleFault) const
{
    int status = 0;
    int version = 0;
    // Sets moduleFault even for an absent module. An absent module keeps status 0 and version 0,
    // and an address outside every range leaves moduleFault as it was.
    const auto present = [&](bool isPresent, Fault inject, int bits, int v) {
        moduleFault = inject;
        if (isPresent) {
            status = 8 | bits;
            version = v;
        }
    };
    // Addresses 32..47 reach track units 0..15, and 0..15 reach units 16..31. For example, unit 3
    // present, idle and of type 2 at address 35 reports status 8|16|2 = 26.
    if (x >= 32 && x < 48) {
        const Scenario::TrackUnit& t = m_state.track[std::size_t(x - 32)];
        present(t.present, t.inject, (t.idle ? 16 : 0) | (t.fault ? 32 : 0) | (t.typeField & 7), t.version);
    } else if (x < 16) {
        const Scenario::TrackUnit& t = m_state.track[std::size_t(x + 16)];
        present(t.present, t.inject, (t.idle ? 16 : 0) | (t.fault ? 32 : 0) | (t.typeField & 7), t.version);
    } else if (x >= 64 && x < 64 + Scenario::kGxUnits) {
        const Scenario::GxUnit& g = m_state.gx[std::size_t(x - 64)];
        present(g.present, g.inject, (g.idle ? 16 : 0) | (g.hold ? 32 : 0), g.version);
    } else if (x >= 96 && x < 96 + Scenario::kYqModules) {
        const Scenario::YqModule& y = m_state.yq[std::size_t(x - 96)];
        present(y.present, y.inject, y.idle ? 16 : 0, y.version);
    }
    const auto v = encodeVersion(version);
    return valuesOf({1, 11, x, status, v[0], v[1]});
}

void VirtualController::handleTrack(const QByteArray& values, Fault& moduleFault)
{
    const int lo = quint8(values[1]) - 32;
    const int op = quint8(values[2]);
    // Bit 16 of op selects the second unit, so address 35 with op 24 reaches unit 19.
    const int index = lo + (op & 16);
    Scenario::TrackUnit& u = m_state.track[std::size_t(index)];
    // The module fault is set before the checks below, so it applies even to absent units and
    // unknown operations.
    moduleFault = u.inject;
    if (!u.present || (op & ~16) != 8 || values.size() < 4)
        return;
    const int parameter = quint8(values[3]);
    // Bit 64 of the parameter selects the permanent bank, and the low six bits give the code.
    const bool permanent = parameter & 64;
    const int code = parameter & 63;
    Scenario::TrackSettings& set = permanent ? u.permanent : u.active;
    // A KX60 has no second switch bank, no power control, no loop currents and no address setting:
    // it neither answers nor takes those. It reports its master/slave mode but takes none.
    const bool kx60 = u.typeField == Scenario::kTypeKx60;
    const bool lacking = kx60 && (code == 5 || code == 7 || code >= 12);
    // A bare parameter 64 resets both banks to factory values.
    if (values.size() == 4 && parameter == 64) {
        u.active = u.permanent = u.factory;
    } else if (values.size() == 4 && code >= 1 && code <= 15 && !lacking) {
        // silent only suppresses this read branch: writes below still take effect. Because of the
        // short-circuit, unanswered-read counts do not advance while the unit is silent. For
        // example, reading code 5 on unit 19 answers 0, 35, 26, parameter, value.
        if (!u.silent && !leaveReadUnanswered(index, parameter))
            queueAnswer(u.answerDelay,
                        valuesOf({0, 32 + lo, (op & 16) + 10, parameter, set[std::size_t(code)]}));
    } else if (values.size() == 5 && code >= 1 && code <= 15 && !lacking && !(kx60 && code == 11)) {
        set[std::size_t(code)] = quint8(values[4]);
    }
}

bool VirtualController::leaveReadUnanswered(int unit, int parameter)
{
    // The limit comes from the code slot, shared by both banks.
    const int limit = m_state.track[std::size_t(unit)].unansweredReads[std::size_t(parameter & 63)];
    if (limit == 0)
        return false;
    // Counted per unit and full parameter byte, so active and permanent reads of one code count
    // apart. With a limit of 2, the third read is answered.
    int& done = m_readsUnanswered[unit * 128 + parameter];
    if (done >= limit)
        return false;
    ++done;
    return true;
}

void VirtualController::handleGx(const QByteArray& values, Fault& moduleFault)
{
    const int a = quint8(values[1]) - 64;
    Scenario::GxUnit& g = m_state.gx[std::size_t(a)];
    // As on track units, the fault applies even when the unit is absent.
    moduleFault = g.inject;
    const int command = quint8(values[2]);
    if (!g.present)
        return;
    const auto n = values.size();
    if (command == 64) {
        if (n == 3)
            g.active = g.permanent = g.factory;
        return;
    }
    // Bit 64 selects the permanent bank and is added to the echoed command. For example, command
    // 112 with 3 values answers 0, 64+a, 113, defaultTiming.
    const int perm = command & 64;
    Scenario::GxSettings& set = perm ? g.permanent : g.active;
    // A default-timing write carries the time where the other commands carry the device.
    const bool defaultTimingWrite = (command & 63) == 32 && n == 4;
    const int device = n > 3 && !defaultTimingWrite ? quint8(values[3]) : 0;
    // A device number past the table is ignored, and nothing is queued.
    if (device >= Scenario::kGxDevices)
        return;
    const auto d = std::size_t(device);
    // silent suppresses answers only: timing and power writes still land.
    const auto answer = [&](QByteArray v) {
        if (!g.silent)
            queueAnswer(g.answerDelay, std::move(v));
    };
    switch (command & 63) {
    case 32:
        if (n == 4)
            set.defaultTiming = quint8(values[3]);
        else if (n == 5)
            set.timing[d] = quint8(values[4]);
        break;
    case 40:
        if (n == 5)
            set.power[d] = quint8(values[4]);
        break;
    case 48:
        if (n == 3)
            answer(valuesOf({0, 64 + a, 49 + perm, set.defaultTiming}));
        else if (n == 4)
            answer(valuesOf({0, 64 + a, 50 + perm, device, set.timing[d]}));
        break;
    case 56:
        if (n == 4)
            answer(valuesOf({0, 64 + a, 58 + perm, device, set.power[d]}));
        break;
    default:
        break;
    }
}

void VirtualController::recordDecoderCommand(const QByteArray& values)
{
    DecoderCommand cmd;
    cmd.values = values;
    cmd.group = -1; // a form the tool never sends; kept so nothing received goes unrecorded
    const auto n = values.size();
    const auto at = [&](int i) { return int(quint8(values[i])); };
    if (at(0) == 40 && (n == 4 || n == 5)) {
        const int x = at(2);
        // Below 32 the value itself is the pattern in group 0. 32..47 gives group 2 and 48..63
        // gives group 1, each with the low nibble as pattern. For example, 40, b, 35, 10, 2 gives
        // group 2, pattern 3, decoder 266.
        cmd.group = x < 32 ? 0 : x < 48 ? 2 : x < 64 ? 1 : -1;
        cmd.pattern = x < 32 ? x : x & 15;
        cmd.decoder = at(3) + (n == 5 ? 128 * at(4) : 0);
    } else if (at(0) == 44 && (n == 5 || n == 6) && (at(2) & ~1) >= 4 && (at(2) & ~1) <= 6) {
        cmd.group = (at(2) & ~1) == 4 ? 3 : 4;
        cmd.pattern = (at(2) & 1) * 128 + at(3);
        cmd.decoder = at(4) + (n == 6 ? 128 * at(5) : 0);
    }
    if (n > 1)
        cmd.block = at(1);
    // Appended whether or not its form was recognised, and trimmed to the oldest-dropping limit.
    m_decoderCommands.append(cmd);
    trimToLimit(m_decoderCommands, m_recordLimit);
}

void VirtualController::setRecordLimit(qsizetype frames)
{
    // A negative limit counts as 0, and both records are trimmed at once.
    m_recordLimit = std::max<qsizetype>(frames, 0);
    trimToLimit(m_received, m_recordLimit);
    trimToLimit(m_decoderCommands, m_recordLimit);
}

quint8 VirtualController::trackValue(int unit, int code, bool permanent) const
{
    // An out-of-range unit or code gives 0 instead of indexing past the tables.
    if (unit < 0 || unit >= Scenario::kTrackUnits || code < 0 || code > 15)
        return 0;
    const Scenario::TrackUnit& u = m_state.track[std::size_t(unit)];
    return (permanent ? u.permanent : u.active)[std::size_t(code)];
}

const Scenario::GxSettings& VirtualController::gxSettings(int unit, bool permanent) const
{
    const Scenario::GxUnit& g = m_state.gx.at(std::size_t(unit));
    return permanent ? g.permanent : g.active;
}

quint8 VirtualController::configuration(bool permanent) const
{
    return permanent ? m_state.controller.configPermanent : m_state.controller.configActive;
}

std::array<quint8, 2> VirtualController::encodeVersion(int version)
{
    const auto b = ScenarioFormat::versionBytes(version);
    // A negative first byte from versionBytes marks a version it cannot encode, and that version
    // is sent as 0, 0.
    if (b[0] < 0)
        return {0, 0};
    return {quint8(b[0]), quint8(b[1])};
}
