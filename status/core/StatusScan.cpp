#include "status/core/StatusScan.h"

#include "common/MessageBoxes.h"
#include "common/ModuleRegistry.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "status/core/ControllerDisplay.h"
#include "status/core/FormatVersion.h"
#include "status/core/ScanListener.h"
#include "status/core/SelectorFills.h"

#include <algorithm>
#include <span>

namespace {

constexpr int kAddresses = 16;
constexpr int kSecondUnit = 16;
constexpr int kPeripherals = 8;
constexpr int kYqModules = 16;

// Data values of the requests.
constexpr quint8 kStatusGroup = 1;
constexpr quint8 kProtocolVersion = 2;
constexpr quint8 kSystemParameter = 3;
constexpr quint8 kControllerType = 10;
constexpr quint8 kModuleStatus = 11;

// Parameters of request 1, 3, p (classic view).
constexpr quint8 kAllParameters = 127;
constexpr quint8 kDipSwitches = 0;
constexpr quint8 kTrackPresence = 2;
constexpr quint8 kTrackFaults = 3;
constexpr quint8 kTrackTypes = 4;
constexpr quint8 kPeripheralPresence = 6;

// Address bases of request 1, 11, X (extended view); second units of KX60s use X = a.
constexpr quint8 kTrackBase = 32;
constexpr quint8 kPeripheralBase = 64;
constexpr quint8 kYqBase = 96;

} // namespace

StatusScan::StatusScan(Session& session, ScanListener& listener)
    : m_session(session), m_listener(listener)
{
}

bool StatusScan::isClassicRequest(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return button == Qt::LeftButton && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

bool StatusScan::send(std::initializer_list<quint8> data)
{
    // A line lost during the scan closes the port; asking again would only repeat the warning.
    if (!m_session.link.port().isOpen() || m_silence.silent())
        return false;
    return m_silence.record(m_session.link.Transact(std::span<const quint8>(data.begin(), data.size())));
}

bool StatusScan::replyIs(int count, std::initializer_list<quint8> values) const
{
    const auto& reply = m_session.link.ReplyFrame();
    if ((reply[0] & 7) != count)
        return false;
    int i = 1;
    for (quint8 v : values) {
        if (reply[i++] != v)
            return false;
    }
    return true;
}

bool StatusScan::bitmapReplyIs(int count, int parameter) const
{
    return replyIs(count, {kStatusGroup, kSystemParameter})
        && (m_session.link.ReplyFrame()[3] >> 4) == parameter;
}

bool StatusScan::unitBit(int unit) const
{
    return (m_session.link.ReplyFrame()[3 + unit / 4] >> (unit % 4)) & 1;
}

std::optional<StatusScan::ModuleReply> StatusScan::pollModule(quint8 address)
{
    if (!send({kStatusGroup, kModuleStatus, address}) || !replyIs(6, {kStatusGroup, kModuleStatus, address}))
        return std::nullopt;
    const auto& reply = m_session.link.ReplyFrame();
    return ModuleReply{reply[4], Version::fromBytes(reply[5], reply[6])};
}

bool StatusScan::askSystem(System& system)
{
    if (!send({kStatusGroup, kProtocolVersion}))
        return false;
    const auto& reply = m_session.link.ReplyFrame();
    system.header = reply[0];

    bool found = replyIs(4, {kStatusGroup, kProtocolVersion});
    // The first reply may carry a late module answer; the version reply then follows an empty frame.
    // Only a complete, valid reply counts: a broken frame must not pass for a version.
    for (int waited = 0; !found && waited < kVersionWaitFrames && !m_silence.silent(); ++waited)
        found = send({}) && replyIs(4, {kStatusGroup, kProtocolVersion});
    if (found)
        system.protocolVersion = Version::fromBytes(reply[3], reply[4]);

    if (send({kStatusGroup, kControllerType}) && replyIs(5, {kStatusGroup, kControllerType})) {
        system.controllerType = reply[3];
        system.systemVersion = Version::fromBytes(reply[4], reply[5]);
    }
    return true;
}

std::optional<StatusView> StatusScan::run(bool classicRequest, ClassicStatusModel& classic,
                                          ExtendedStatusModel& extended)
{
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return std::nullopt;
    }
    m_silence = {};
    System system;
    if (!askSystem(system))
        return std::nullopt;

    if (classicRequest || system.protocolVersion <= kLastClassicProtocol) {
        scanClassic(classic, system);
        return StatusView::Classic;
    }
    scanExtended(extended, system);
    return StatusView::Extended;
}

template <class Model>
void StatusScan::showSystem(Model& model, const System& system)
{
    model.txtSystem = StatusTexts::systemStatus(system.header);
    if (system.protocolVersion >= 0)
        model.txtProtVer = FormatVersion(system.protocolVersion);

    const ControllerDisplay display = ControllerDisplay::forController(system.controllerType, system.systemVersion);
    m_listener.showZbType(display.caption);
    model.txtSysVer = display.systemVersionText(system.systemVersion);
    m_listener.ShowZbPanels(display.showConfig, display.showBaseBits, display.showNewBits);
}

void StatusScan::applyKxFill(const SelectorFill& fill)
{
    m_listener.fillKxSelector(fill);
    if (fill.selected >= 0)
        m_listener.UpdateKxSelection();
}

void StatusScan::applyGxFill()
{
    const SelectorFill fill = SelectorFills::fillGx(m_session.registry);
    m_listener.fillGxSelector(fill);
    if (fill.selected >= 0)
        m_listener.UpdateGxSelection();
}

void StatusScan::scanClassic(ClassicStatusModel& model, const System& system)
{
    ModuleRegistry& registry = m_session.registry;
    const auto& reply = m_session.link.ReplyFrame();

    model.reset();
    std::fill(registry.KxType.begin(), registry.KxType.begin() + kAddresses, KxCode::None);
    std::fill(registry.GxPresent.begin(), registry.GxPresent.begin() + kPeripherals, qint16(-1));
    showSystem(model, system);

    send({kStatusGroup, kSystemParameter, kAllParameters});

    if (send({kStatusGroup, kSystemParameter, kDipSwitches}) && replyIs(3, {kStatusGroup, kSystemParameter})
        && reply[3] < 16) {
        for (int i = 0; i < ClassicStatusModel::kDipSwitches; ++i)
            model.txtDIP[i] = (reply[3] >> i) & 1 ? StatusTexts::Off : StatusTexts::On;
    }

    if (send({kStatusGroup, kSystemParameter, kTrackPresence}) && bitmapReplyIs(6, kTrackPresence)) {
        for (int u = 0; u < kAddresses; ++u)
            model.txtKXstatus[u] = unitBit(u) ? StatusTexts::Active : StatusTexts::NotFoundClassic;
    }

    if (send({kStatusGroup, kSystemParameter, kTrackTypes}) && bitmapReplyIs(6, kTrackTypes)) {
        for (int u = 0; u < kAddresses; ++u) {
            if (model.txtKXstatus[u] != StatusTexts::Active) {
                model.txtKXtype[u] = StatusTexts::NotApplicable;
                registry.KxType[u] = KxCode::None;
            } else if (unitBit(u)) {
                model.txtKXtype[u] = StatusTexts::KXQP;
                registry.KxType[u] = KxCode::WZLAm;
            } else {
                model.txtKXtype[u] = StatusTexts::KXR;
                registry.KxType[u] = KxCode::KXR;
            }
        }
    }

    if (send({kStatusGroup, kSystemParameter, kTrackFaults}) && bitmapReplyIs(6, kTrackFaults)) {
        for (int u = 0; u < kAddresses; ++u) {
            if (model.txtKXstatus[u] == StatusTexts::Active)
                model.txtKXstatus[u] = unitBit(u) ? StatusTexts::Fault : StatusTexts::OK;
        }
    }

    applyKxFill(SelectorFills::fillKxClassic(registry));

    if (send({kStatusGroup, kSystemParameter, kPeripheralPresence}) && bitmapReplyIs(4, kPeripheralPresence)) {
        for (int g = 0; g < kPeripherals; ++g) {
            if (unitBit(g)) {
                model.txtGXstatus[g] = StatusTexts::OK;
                registry.GxPresent[g] = 1;
            } else {
                model.txtGXstatus[g] = StatusTexts::NotFoundClassic;
            }
        }
    }

    applyGxFill();
    send({});
}

void StatusScan::pollTrackModule(ExtendedStatusModel& model, int a)
{
    ModuleRegistry& registry = m_session.registry;
    const auto primary = pollModule(quint8(kTrackBase + a));
    if (!primary)
        return;
    if (!StatusTexts::isPresent(primary->status)) {
        model.txtKXstatus[a] = StatusTexts::NotFound;
        return;
    }
    model.txtKXstatus[a] = StatusTexts::trackStatus(primary->status);
    switch (StatusTexts::typeField(primary->status)) {
    case 0: registry.KxType[a] = KxCode::KXR; model.txtKXtype[a] = StatusTexts::KXR; break;
    case 1: registry.KxType[a] = KxCode::KX60; model.txtKXtype[a] = StatusTexts::KX60; break;
    case 2: registry.KxType[a] = KxCode::WZLAm; model.txtKXtype[a] = StatusTexts::WZLAm; break;
    default: registry.KxType[a] = KxCode::Unrecognised; model.txtKXtype[a] = StatusTexts::Unknown; break;
    }
    model.txtKXversion[a] = StatusTexts::moduleVersion(primary->version);

    if (model.txtKXtype[a] != StatusTexts::KX60)
        return;
    const int b = a + kSecondUnit;
    const auto second = pollModule(quint8(a));
    if (!second)
        return;
    if (!StatusTexts::isPresent(second->status)) {
        model.txtKXstatus[b] = StatusTexts::NotFound;
    } else if (StatusTexts::typeField(second->status) != 1) {
        model.txtKXstatus[b] = StatusTexts::Error;
    } else {
        registry.KxType[b] = KxCode::KX60;
        model.txtKXstatus[b] = StatusTexts::trackStatus(second->status);
        model.txtKXversion[b] = StatusTexts::moduleVersion(second->version);
    }
}

void StatusScan::scanExtended(ExtendedStatusModel& model, const System& system)
{
    ModuleRegistry& registry = m_session.registry;

    model.reset();
    std::fill(registry.KxType.begin(), registry.KxType.begin() + 2 * kAddresses, KxCode::None);
    std::fill(registry.GxPresent.begin(), registry.GxPresent.begin() + kPeripherals, qint16(-1));
    showSystem(model, system);

    for (int a = 0; a < kAddresses; ++a)
        pollTrackModule(model, a);
    applyKxFill(SelectorFills::fillKxExtended(registry));

    for (int g = 0; g < kPeripherals; ++g) {
        const auto unit = pollModule(quint8(kPeripheralBase + g));
        if (!unit)
            continue;
        if (!StatusTexts::isPresent(unit->status)) {
            model.txtGXstatus[g] = StatusTexts::NotFound;
            continue;
        }
        model.txtGXstatus[g] = StatusTexts::peripheralStatus(unit->status);
        registry.GxPresent[g] = 1;
        model.txtGXver[g] = StatusTexts::moduleVersion(unit->version);
    }
    applyGxFill();

    // YQ modules are shown only; no command addresses them.
    for (int y = 0; y < kYqModules; ++y) {
        const auto unit = pollModule(quint8(kYqBase + y));
        if (!unit)
            continue;
        if (!StatusTexts::isPresent(unit->status)) {
            model.txtYQstatus[y] = StatusTexts::NotFound;
            continue;
        }
        model.txtYQstatus[y] = StatusTexts::yqStatus(unit->status);
        model.txtYQver[y] = StatusTexts::moduleVersion(unit->version);
    }

    send({});
}
