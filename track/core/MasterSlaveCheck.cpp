#include "track/core/MasterSlaveCheck.h"

#include "common/Clock.h"
#include "common/ModuleRegistry.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "track/core/TrackParameters.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
constexpr quint8 kModeCode = 11;
constexpr int kUnits = 32;
} // namespace

MasterSlaveCheck::MasterSlaveCheck(Link& link, const ModuleRegistry& registry, const Clock& clock)
    : m_link(link), m_registry(registry), m_clock(clock)
{
}

bool MasterSlaveCheck::isAnswerFor(const std::array<quint8, 10>& reply, int address)
{
    const int lo = address % 16;
    const int hi = address / 16;
    // The low three bits of the operation byte vary with the module's answer; only the unit counts.
    return (reply[0] & 15) == 13 && reply[1] == 0 && reply[2] == 32 + lo
        && (reply[3] & ~7) == 16 * hi + 8 && reply[4] == kModeCode;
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
    case 1:
        return name + QStringLiteral(" is master") + kLineBreak;
    case 2:
        return name + QStringLiteral(" is slave") + kLineBreak;
    default:
        return name + QStringLiteral(" returns error: ") + QString::number(mode) + kLineBreak;
    }
}

QString MasterSlaveCheck::verdict(int masters)
{
    if (masters == 0)
        return QStringLiteral("Your system has no master!");
    if (masters == 1)
        return QStringLiteral("Your master/slave settings are OK");
    return QStringLiteral("Your system has multiple masters!");
}

BoxIcon MasterSlaveCheck::verdictIcon(int masters)
{
    return masters == 1 ? BoxIcon::None : BoxIcon::Critical;
}

MasterSlaveCheck::Result MasterSlaveCheck::run()
{
    Result result;
    if (!m_link.port().isOpen()) {
        result.outcome = Outcome::PortClosed;
        return result;
    }
    if (!m_link.exchange(0))
        return result;

    for (int i = 0; i < kUnits; ++i) {
        const int type = m_registry.kxType[i];
        if (type != KxCode::KXR && type != KxCode::KX60)
            continue;
        if (!m_link.exchange(4, 0, quint8(32 + i % 16),
                             quint8(16 * (i / 16) + TrackParameters::kOperation), kModeCode))
            return result;
        const Clock::time_point start = m_clock.now();
        bool answered = false;
        // The answer may come in the request's own reply or in that of a later empty frame.
        // Every reply is examined, the one that arrives at the deadline included.
        for (;;) {
            const auto& reply = m_link.lastFrame();
            if (isAnswerFor(reply, i)) {
                const int mode = reply[5];
                result.report += reportLine(i, type, mode);
                if (mode == 1)
                    ++result.masters;
                answered = true;
                break;
            }
            if (m_clock.now() - start > kAnswerTimeout)
                break;
            if (!m_link.exchange(0))
                return result;
        }
        if (!answered) {
            result.outcome = Outcome::Silent;
            result.silentAddress = i;
            return result;
        }
    }
    if (!m_link.exchange(0))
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
        boxes.show(QStringLiteral("No answer from module ") + QString::number(result.silentAddress),
                   BoxIcon::None);
        break;
    case Outcome::Finished:
        boxes.show(result.report + kLineBreak + verdict(result.masters),
                   verdictIcon(result.masters));
        break;
    }
}
