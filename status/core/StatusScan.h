// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/StatusProtocol.h"

#include "common/Selector.h"
#include "link/Reply.h"
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "status/core/ScanNumbers.h"
#include "status/core/SilenceWatch.h"

#include <Qt>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <optional>

class ScanListener;
struct Session;

enum class StatusView { Classic, Extended };

// The Status button's work: asks the controller and every module address, records in the
// registry what answered, refills the module selectors through the listener and writes the
// texts of one status view. The only writer of the registry. Every request follows one rule: a
// lost or unrecognised reply is asked once more; two lost in a row mean the controller has gone
// silent, and the scan asks nothing more: what it read stays, the rest keeps its reset text.
class StatusScan {
public:
    static constexpr int kVersionWaitFrames = 40;
    // Controllers up to this protocol version only know the classic requests.
    static constexpr int kLastClassicProtocol = StatusProtocol::kLastClassicProtocol;

    StatusScan(Session& session, ScanListener& listener);

    // The classic view is asked for by the left button with Shift alone.
    static bool isClassicRequest(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // Runs one whole scan and returns the view it wrote: the classic one when asked for or when the
    // controller's version says it knows no other. Empty when it stopped before changing anything:
    // no port open, no answer to the first request, or no version to choose the view by.
    std::optional<StatusView> run(StatusView requested, ClassicStatusModel& classic,
                                  ExtendedStatusModel& extended);

    // Asked before every request: true skips the rest of the scan's requests, as a lost line
    // does, so that a long job's Cancel or line fault ends the scan at once.
    void setStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }
    // What the last run found, as numbers, and how it ended (numbers().end).
    const ScanNumbers& numbers() const { return m_numbers; }

private:
    struct System {
        quint8 header = 0;
        bool answered = false; // a valid reply to the version request came
        int protocolVersion = -1;
        int controllerType = -1;
        int systemVersion = -1;
    };
    struct ModuleReply {
        quint8 status = 0;
        int version = 0;
    };

    std::optional<Reply> send(std::initializer_list<quint8> data);
    // The scan asks nothing more: the controller fell silent, the port closed or the job stopped it.
    bool halted() const;
    ScanEnd ending() const;
    // The reply came and carries `count` data values that start with `values`.
    static bool replyIs(const std::optional<Reply>& reply, int count, std::initializer_list<quint8> values);
    static bool bitmapReplyIs(const std::optional<Reply>& reply, int count, int parameter);
    static bool unitBit(const Reply& reply, int unit);
    std::optional<ModuleReply> pollModule(quint8 address);
    // A request whose reply must pass `fits`, asked once more when it does not.
    std::optional<Reply> ask(std::initializer_list<quint8> data,
                             const std::function<bool(const std::optional<Reply>&)>& fits);
    // Waits for the version reply; false when none came after the request was asked twice.
    bool askVersion(System& system);
    // False when the scan must stop before changing anything.
    bool askSystem(System& system, bool versionNeeded);

    template <class Model> void showSystem(Model& model, const System& system);
    void applyKxFill(const SelectorFill& fill);
    void applyGxFill();
    void scanClassic(ClassicStatusModel& model, const System& system);
    void scanExtended(ExtendedStatusModel& model, const System& system);
    void pollTrackModule(ExtendedStatusModel& model, int address);

    Session& m_session;
    ScanListener& m_listener;
    SilenceWatch m_silence;
    std::function<bool()> m_stop;
    bool m_interrupted = false;
    ScanNumbers m_numbers;
};
