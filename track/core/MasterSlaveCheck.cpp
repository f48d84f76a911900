// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/MasterSlaveCheck.h"

#include "common/Clock.h"
#include "common/ModuleRegistry.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "protocol/ModuleTypes.h"
#include "track/core/TrackAddress.h"
#include "track/core/TrackParameters.h"

#include <QCoreApplication>

namespace {
// Polls each track unit whose type can report its master/slave mode, one unit at a time, and turns
// the answers into a text report and a master count. run does the exchanges over the link and
// fills a Result; present shows that Result afterwards, so run must come first. The static helpers
// recognise an answer, name a unit, and word the report lines and verdict without touching the
// link. A Result starts as Stopped, so a failed exchange just returns it with the lines gathered
// so far.
const QString kLineBreak = QStringLiteral("\r\n");
constexpr quint8 kModeCode = TrackProtocol::MsMode;
} // namespace

MasterSlaveCheck::MasterSlaveCheck(Link& link, const ModuleRegistry& registry, const Clock& clock)
    : m_link(link), m_registry(registry), m_clock(clock)
{}

// Accepts only a five-value parameter report from the unit's address, with the request operation
// in its upper bits and the mode code as its parameter; value 4 then carries the mode.
bool MasterSlaveCheck::isAnswerFor(const Reply& reply, int address)
{
    // The low three bits of the operation value vary with the module's answer; only the unit counts.
    return TrackAddress::isParameterReport(reply) && reply.count() == 5
        && reply.value(1) == TrackAddress::addressByte(address)
        && (reply.value(2) & ~7) == TrackAddress::operationByte(address, TrackParameters::kOperation)
        && reply.value(3) == kModeCode;
}

QString MasterSlaveCheck::moduleName(int address, int type)
{
    if (type == KxCode::KX60)
        return QStringLiteral("KX60  %1.%2").arg(address % 16).arg(address / 16);
    return QStringLiteral("KX-R %1").arg(address);
}

QString MasterSlaveCheck::reportLine(int address, int type, int mode)
{
    const QString name = moduleName(address, type);
    switch (mode) {
    case TrackProtocol::MsMaster:
        return name + QCoreApplication::translate("MasterSlaveCheck", " is master") + kLineBreak;
    case TrackProtocol::MsSlave:
        return name + QCoreApplication::translate("MasterSlaveCheck", " is slave") + kLineBreak;
    // A mode other than master or slave is listed with its raw number and is not counted as a
    // master.
    default:
        return name + QCoreApplication::translate("MasterSlaveCheck", " returns error: ")
            + QString::number(mode) + kLineBreak;
    }
}

QString MasterSlaveCheck::verdict(int masters)
{
    if (masters == 0)
        return QCoreApplication::translate("MasterSlaveCheck", "Your system has no master!");
    if (masters == 1)
        return QCoreApplication::translate("MasterSlaveCheck", "Your master/slave settings are OK");
    return QCoreApplication::translate("MasterSlaveCheck", "Your system has multiple masters!");
}

BoxIcon MasterSlaveCheck::verdictIcon(int masters)
{
    // Only exactly one master gets the plain icon; none or several are shown as critical.
    return masters == 1 ? BoxIcon::None : BoxIcon::Critical;
}

MasterSlaveCheck::Result MasterSlaveCheck::run()
{
    Result result;
    if (!m_link.port().isOpen()) {
        result.outcome = Outcome::PortClosed;
        return result;
    }
    // An empty exchange goes out before any unit is asked; if it gets no reply, run returns as
    // Stopped.
    if (!m_link.exchange({}))
        return result;

    for (int i = 0; i < TrackAddress::kUnits; ++i) {
        const int type = m_registry.kxType[std::size_t(i)];
        // The units whose type reports its MS mode.
        if (!ModuleTypes::track(type).canRead(kModeCode))
            continue;
        std::optional<Reply> reply =
            m_link.exchange({0, TrackAddress::addressByte(i),
                             TrackAddress::operationByte(i, TrackParameters::kOperation), kModeCode});
        // A failed exchange ends the whole check, and units already asked keep their lines in the
        // report.
        if (!reply)
            return result;
        const Clock::time_point start = m_clock.now();
        bool answered = false;
        // The answer may come in the request's own reply or in that of a later empty frame.
        // Every reply is examined, the one that arrives at the deadline included.
        for (;;) {
            if (isAnswerFor(*reply, i)) {
                const int mode = reply->value(4);
                result.report += reportLine(i, type, mode);
                if (mode == TrackProtocol::MsMaster)
                    ++result.masters;
                answered = true;
                break;
            }
            if (m_clock.now() - start > kAnswerTimeout)
                break;
            reply = m_link.exchange({});
            if (!reply)
                return result;
        }
        // The first silent unit ends the check: later units are not asked, and the report holds
        // only the units before it.
        if (!answered) {
            result.outcome = Outcome::Silent;
            result.silentAddress = i;
            return result;
        }
    }
    // A closing empty exchange; the run counts as Finished only when it gets a reply.
    if (!m_link.exchange({}))
        return result;
    result.outcome = Outcome::Finished;
    return result;
}

void MasterSlaveCheck::present(const Result& result, MessageBoxes& boxes)
{
    switch (result.outcome) {
    case Outcome::PortClosed:
        boxes.show(Msg::SelectPort, BoxIcon::Warning);
        break;
    case Outcome::Stopped:
        break;
    case Outcome::Silent:
        boxes.show(QCoreApplication::translate("MasterSlaveCheck", "No answer from module ")
                       + QString::number(result.silentAddress),
                   BoxIcon::None);
        break;
    case Outcome::Finished:
        // Each report line already ends in CR LF, so the extra break leaves an empty line before
        // the verdict.
        boxes.show(result.report + kLineBreak + verdict(result.masters), verdictIcon(result.masters));
        break;
    }
}
