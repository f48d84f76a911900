// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusScan.h"

#include "common/MessageBoxes.h"
#include "common/ModuleRegistry.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "protocol/Addressing.h"
#include "protocol/StatusProtocol.h"
#include "status/core/ControllerDisplay.h"
#include "status/core/ScanListener.h"
#include "status/core/SelectorFills.h"
#include "status/core/VersionNumber.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

using namespace StatusProtocol;

constexpr int kAddresses = Addressing::kTrackAddresses;
constexpr int kSecondUnit = Addressing::kTrackAddresses; // registry index of a second unit: 16 + a
constexpr int kPeripherals = Addressing::kGx20Units;
constexpr int kYqModules = Addressing::kYqModules;

// First byte of every request, and the first value a reply must echo for replyIs to accept it.
constexpr quint8 kStatusGroup = Addressing::kControllerFrame;

// Status addresses of the extended view; second units of KX60s use the module's address alone.
constexpr quint8 kTrackBase = Addressing::kTrackBase;
constexpr quint8 kPeripheralBase = Addressing::kGx20Base;
constexpr quint8 kYqBase = Addressing::kYqBase;

// Asks of a request whose reply may be lost or unrecognised: the first, and once more.
constexpr int kAttempts = 2;

// Marked for lupdate only; askSystem translates it when it shows the box.
const char* const kNoVersion = QT_TRANSLATE_NOOP(
    "StatusScan",
    "The controller did not tell its protocol version, so the status was not read. Press Status again.");

// The idle bit wins over the fault bit, so an idle unit with the fault bit set counts as Idle.
UnitState trackState(quint8 status)
{
    if (status & kIdleBit)
        return UnitState::Idle;
    return (status & kFaultOrHoldBit) ? UnitState::Fault : UnitState::Active;
}

// Same bits as a track module, but the second bit means Hold here.
UnitState peripheralState(quint8 status)
{
    if (status & kIdleBit)
        return UnitState::Idle;
    return (status & kFaultOrHoldBit) ? UnitState::Hold : UnitState::Active;
}

UnitState yqState(quint8 status)
{
    return (status & kIdleBit) ? UnitState::Idle : UnitState::Active;
}

// Fit test for requests whose reply is not read: any arriving reply passes, so only a lost one is
// asked again.
bool anyReply(const std::optional<Reply>& reply)
{
    return reply.has_value();
}

} // namespace

StatusScan::StatusScan(Session& session, ScanListener& listener) : m_session(session), m_listener(listener)
{}

// Keypad is masked out first, so Shift alone or Shift with Keypad counts; Shift+Ctrl or a right
// click does not.
bool StatusScan::isClassicRequest(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return button == Qt::LeftButton && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// A halted scan returns at once without touching the silence count; a closed port or a stop
// request sets the sticky m_interrupted flag. Every real exchange is recorded, so a lost reply
// after a lost reply makes the scan silent.
std::optional<Reply> StatusScan::send(std::initializer_list<quint8> data)
{
    // A line lost during the scan closes the port; asking again would only repeat the warning.
    if (m_interrupted || m_silence.silent())
        return std::nullopt;
    if (!m_session.link.port().isOpen() || (m_stop && m_stop())) {
        m_interrupted = true;
        return std::nullopt;
    }
    std::optional<Reply> reply = m_session.link.exchange(data);
    m_silence.record(reply.has_value());
    return reply;
}

bool StatusScan::halted() const
{
    return m_interrupted || m_silence.silent();
}

// Silence is checked first; otherwise a stop or closed port reads as Stopped and anything else as
// Complete.
ScanEnd StatusScan::ending() const
{
    if (m_silence.silent())
        return ScanEnd::Silent;
    return m_interrupted ? ScanEnd::Stopped : ScanEnd::Complete;
}

// The reply must have exactly `count` values; `values` only fixes a prefix, so {group, parameter}
// with count 6 accepts any last four values.
bool StatusScan::replyIs(const std::optional<Reply>& reply, int count, std::initializer_list<quint8> values)
{
    if (!reply || reply->count() != count)
        return false;
    int i = 0;
    for (quint8 v : values) {
        if (reply->value(i++) != v)
            return false;
    }
    return true;
}

// The high nibble of the third value must repeat the parameter asked for; the unit bits share that
// value's low nibble.
bool StatusScan::bitmapReplyIs(const std::optional<Reply>& reply, int count, int parameter)
{
    return replyIs(reply, count, {kStatusGroup, kSystemParameter}) && (reply->value(2) >> 4) == parameter;
}

// Four units per value, low nibble, from value 2 on: unit 5 is value(3) bit 1. So 16 units need
// values 2 to 5, a count of 6.
bool StatusScan::unitBit(const Reply& reply, int unit)
{
    return (reply.value(2 + unit / 4) >> (unit % 4)) & 1;
}

// Sends again while the reply does not fit and the scan is not halted, at most kAttempts sends. A
// reply that arrived but failed `fits` still clears the silence count; the result is empty unless
// the last reply fits.
std::optional<Reply> StatusScan::ask(std::initializer_list<quint8> data,
                                     const std::function<bool(const std::optional<Reply>&)>& fits)
{
    std::optional<Reply> reply = send(data);
    for (int attempt = 1; attempt < kAttempts && !fits(reply) && !halted(); ++attempt)
        reply = send(data);
    return fits(reply) ? reply : std::nullopt;
}

// A fitting reply has six values: the echoed group, command and address, then the status byte and
// two version bytes.
std::optional<StatusScan::ModuleReply> StatusScan::pollModule(quint8 address)
{
    const auto reply = ask({kStatusGroup, kModuleStatus, address}, [address](const std::optional<Reply>& r) {
        return replyIs(r, 6, {kStatusGroup, kModuleStatus, address});
    });
    if (!reply)
        return std::nullopt;
    return ModuleReply{reply->value(3), VersionNumber::fromBytes(reply->value(4), reply->value(5))};
}

// Each attempt sends the request, then reads up to kVersionWaitFrames empty frames until a version
// reply arrives. A lost reply ends that wait and the request is asked again; two lost in a row end
// the loop through halted().
bool StatusScan::askVersion(System& system)
{
    const auto isVersion = [](const std::optional<Reply>& r) {
        return replyIs(r, 4, {kStatusGroup, kProtocolVersion});
    };
    std::optional<Reply> reply;
    bool found = false;
    for (int attempt = 0; attempt < kAttempts && !found && !halted(); ++attempt) {
        reply = send({kStatusGroup, kProtocolVersion});
        if (!reply)
            continue;
        // answered and header come from the first reply of any content, so a controller that
        // replies without a valid version still counts as answering.
        if (!system.answered) {
            system.header = reply->header();
            system.answered = true;
        }
        found = isVersion(reply);
        // The first reply may carry a late module answer; the version reply then follows an empty
        // frame. A lost reply may have been the version's own, so the request is asked once more.
        // Only a complete, valid reply counts: a broken frame must not pass for a version.
        for (int waited = 0; !found && waited < kVersionWaitFrames; ++waited) {
            reply = send({});
            if (!reply)
                break;
            found = isVersion(reply);
        }
    }
    // reply still holds the version reply here, since both loops stop as soon as one fits.
    if (found)
        system.protocolVersion = VersionNumber::fromBytes(reply->value(2), reply->value(3));
    return found;
}

// No reply or a halt returns true only if the version was read; a missing version stops the scan
// only when versionNeeded; a missing controller-type reply leaves its fields at -1 and still
// returns true.
bool StatusScan::askSystem(System& system, bool versionNeeded)
{
    const bool versionKnown = askVersion(system);
    if (!system.answered || halted())
        return versionKnown && system.answered;
    // The view follows from a version that was received, never from one that was not.
    if (!versionKnown && versionNeeded) {
        m_session.boxes.show(QCoreApplication::translate("StatusScan", kNoVersion), BoxIcon::Warning);
        return false;
    }
    const auto reply = ask({kStatusGroup, kControllerType}, [](const std::optional<Reply>& r) {
        return replyIs(r, 5, {kStatusGroup, kControllerType});
    });
    if (reply) {
        system.controllerType = reply->value(2);
        system.systemVersion = VersionNumber::fromBytes(reply->value(3), reply->value(4));
    }
    return true;
}

// Silence, stop flag and numbers are cleared first, so nothing from an earlier run leaks into
// numbers().
std::optional<StatusView> StatusScan::run(StatusView requested, ClassicStatusModel& classic,
                                          ExtendedStatusModel& extended)
{
    m_silence = {};
    m_interrupted = false;
    m_numbers = {};
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return std::nullopt;
    }
    System system;
    if (!askSystem(system, requested != StatusView::Classic)) {
        // NoVersion when the controller answered and nothing halted, so only the version was
        // missing; otherwise the halt reason.
        m_numbers.end = system.answered && !halted() ? ScanEnd::NoVersion : ending();
        return std::nullopt;
    }
    m_numbers.controllerType = system.controllerType;
    m_numbers.protocolVersion = system.protocolVersion;
    m_numbers.systemVersion = system.systemVersion;
    // Only the hold and fault bits of the first reply's header are kept.
    m_numbers.systemStatus = system.header & (kHoldBit | kFaultBit);

    StatusView view = StatusView::Extended;
    // An extended request reaches here only with a version read, so only a known version can
    // choose extended.
    if (requested == StatusView::Classic || system.protocolVersion <= kLastClassicProtocol) {
        m_numbers.classic = true;
        scanClassic(classic, system);
        view = StatusView::Classic;
    } else {
        scanExtended(extended, system);
    }
    m_numbers.end = ending();
    return view;
}

// Protocol text is written only for a version that was read; otherwise the model keeps its reset
// text.
template <class Model> void StatusScan::showSystem(Model& model, const System& system)
{
    model.txtSystem = StatusTexts::systemStatus(system.header);
    if (system.protocolVersion >= 0)
        model.txtProtVer = VersionNumber::text(system.protocolVersion);

    const ControllerDisplay display =
        ControllerDisplay::forController(system.controllerType, system.systemVersion);
    m_listener.showControllerType(display.caption);
    model.txtSysVer = display.systemVersionText(system.systemVersion);
    m_listener.showControllerPanels(display.showConfig, display.showBaseBits, display.showNewBits);
}

// The selection update runs only when the fill selects an item; -1 means none.
void StatusScan::applyKxFill(const SelectorFill& fill)
{
    m_listener.fillTrackSelector(fill);
    if (fill.selected >= 0)
        m_listener.updateTrackSelection();
}

void StatusScan::applyGxFill()
{
    const SelectorFill fill = SelectorFills::fillGx(m_session.registry);
    m_listener.fillPeripheralSelector(fill);
    if (fill.selected >= 0)
        m_listener.updatePeripheralSelection();
}

// Model and registry are reset before any request, so a scan that halts midway leaves reset texts
// and None or -1 entries for all it did not read. Only the first kAddresses type entries are
// cleared.
void StatusScan::scanClassic(ClassicStatusModel& model, const System& system)
{
    ModuleRegistry& registry = m_session.registry;
    std::array<bool, kAddresses> present{};

    model.reset();
    registry.classicView = true;
    std::fill(registry.kxType.begin(), registry.kxType.begin() + kAddresses, KxCode::None);
    std::fill(registry.gxPresent.begin(), registry.gxPresent.begin() + kPeripherals, qint16(-1));
    showSystem(model, system);

    // Its reply is not read; anyReply only makes a lost one be asked again.
    ask({kStatusGroup, kSystemParameter, kAllParameters}, anyReply);

    // Three values with a third below 16; a set bit reads Off, so value 5 makes switches 0 and 2
    // Off, 1 and 3 On.
    const auto dip = ask({kStatusGroup, kSystemParameter, kDipSwitches}, [](const std::optional<Reply>& r) {
        return replyIs(r, 3, {kStatusGroup, kSystemParameter}) && r->value(2) < 16;
    });
    if (dip) {
        for (int i = 0; i < ClassicStatusModel::kDipSwitches; ++i)
            model.txtDIP[i] = (dip->value(2) >> i) & 1 ? StatusTexts::Off : StatusTexts::On;
    }

    const auto bitmap = [this](quint8 item, int count) {
        return ask({kStatusGroup, kSystemParameter, item},
                   [item, count](const std::optional<Reply>& r) { return bitmapReplyIs(r, count, item); });
    };
    // Without a presence reply every `present` entry stays false, so the type pass marks all units
    // N.A. and the fault pass skips them.
    const auto presence = bitmap(kTrackPresence, 6);
    if (presence) {
        for (int u = 0; u < kAddresses; ++u) {
            present[u] = unitBit(*presence, u);
            model.txtKXstatus[u] = present[u] ? StatusTexts::Active : StatusTexts::NotFoundClassic;
            m_numbers.trackState[std::size_t(u)] = present[u] ? UnitState::Active : UnitState::Absent;
        }
    }

    const auto types = bitmap(kTrackTypes, 6);
    if (types) {
        for (int u = 0; u < kAddresses; ++u) {
            // A unit counts as known only when both presence and type replies arrived.
            m_numbers.trackKnown[std::size_t(u)] = presence.has_value();
            if (!present[u]) {
                model.txtKXtype[u] = StatusTexts::NotApplicable;
                registry.kxType[u] = KxCode::None;
            } else if (unitBit(*types, u)) {
                model.txtKXtype[u] = StatusTexts::KXQP;
                registry.kxType[u] = KxCode::WZLAm;
            } else {
                model.txtKXtype[u] = StatusTexts::KXR;
                registry.kxType[u] = KxCode::KXR;
            }
        }
    }

    // Faults refine only present units' text: Active becomes OK or Fault.
    const auto faults = bitmap(kTrackFaults, 6);
    if (faults) {
        for (int u = 0; u < kAddresses; ++u) {
            if (!present[u])
                continue;
            const bool fault = unitBit(*faults, u);
            model.txtKXstatus[u] = fault ? StatusTexts::Fault : StatusTexts::OK;
            m_numbers.trackState[std::size_t(u)] = fault ? UnitState::Fault : UnitState::Active;
        }
    }

    // Refilled before peripherals are asked, so the selector shows the track result even if the
    // scan halts next.
    applyKxFill(SelectorFills::fillKxClassic(registry));

    // Count 4 gives values 2 and 3, room for eight unit bits.
    const auto peripherals = bitmap(kPeripheralPresence, 4);
    if (peripherals) {
        for (int g = 0; g < kPeripherals; ++g) {
            m_numbers.gxKnown[std::size_t(g)] = true;
            if (unitBit(*peripherals, g)) {
                model.txtGXstatus[g] = StatusTexts::OK;
                registry.gxPresent[g] = 1;
                m_numbers.gxState[std::size_t(g)] = UnitState::Active;
            } else {
                model.txtGXstatus[g] = StatusTexts::NotFoundClassic;
                m_numbers.gxState[std::size_t(g)] = UnitState::Absent;
            }
        }
    }

    applyGxFill();
    // One closing empty frame; its reply is not read, and a lost one is asked once more unless
    // halted.
    ask({}, anyReply);
}

// A lost reply leaves the row unknown with its reset texts.
void StatusScan::pollTrackModule(ExtendedStatusModel& model, int a)
{
    ModuleRegistry& registry = m_session.registry;
    const auto primary = pollModule(quint8(kTrackBase + a));
    if (!primary)
        return;
    m_numbers.trackKnown[std::size_t(a)] = true;
    if (!StatusTexts::isPresent(primary->status)) {
        model.txtKXstatus[a] = StatusTexts::NotFound;
        m_numbers.trackState[std::size_t(a)] = UnitState::Absent;
        return;
    }
    model.txtKXstatus[a] = StatusTexts::trackStatus(primary->status);
    m_numbers.trackState[std::size_t(a)] = trackState(primary->status);
    // The status byte's type field becomes the registry code and, through it, the shown type name.
    const qint16 type = ModuleTypes::fromStatusTypeField(StatusTexts::typeField(primary->status));
    registry.kxType[a] = type;
    model.txtKXtype[a] = ModuleTypes::displayName(type);
    model.txtKXversion[a] = StatusTexts::moduleVersion(primary->version);
    m_numbers.trackVersion[a] = primary->version;

    // The second unit is polled at the bare address a, not kTrackBase + a, and stored at a +
    // kSecondUnit: for a = 3, polls go to kTrackBase + 3 and 3, the second result to index 19.
    if (registry.kxType[a] != KxCode::KX60)
        return;
    const int b = a + kSecondUnit;
    const auto second = pollModule(quint8(a));
    if (!second)
        return;
    m_numbers.trackKnown[std::size_t(b)] = true;
    UnitState& state = m_numbers.trackState[std::size_t(b)];
    if (!StatusTexts::isPresent(second->status)) {
        model.txtKXstatus[b] = StatusTexts::NotFound;
        state = UnitState::Absent;
    } else if (StatusTexts::typeField(second->status) != ModuleTypes::kSecondUnitTypeField) {
        model.txtKXstatus[b] = StatusTexts::Error;
        state = UnitState::Error;
    } else {
        registry.kxType[b] = KxCode::KX60;
        model.txtKXstatus[b] = StatusTexts::trackStatus(second->status);
        state = trackState(second->status);
        model.txtKXversion[b] = StatusTexts::moduleVersion(second->version);
        m_numbers.trackVersion[b] = second->version;
    }
}

// Clears both halves of the type table; once halted, each poll returns empty at once, so later
// rows keep reset texts.
void StatusScan::scanExtended(ExtendedStatusModel& model, const System& system)
{
    ModuleRegistry& registry = m_session.registry;

    model.reset();
    registry.classicView = false;
    std::fill(registry.kxType.begin(), registry.kxType.begin() + 2 * kAddresses, KxCode::None);
    std::fill(registry.gxPresent.begin(), registry.gxPresent.begin() + kPeripherals, qint16(-1));
    showSystem(model, system);

    for (int a = 0; a < kAddresses; ++a)
        pollTrackModule(model, a);
    applyKxFill(SelectorFills::fillKxExtended(registry));

    for (int g = 0; g < kPeripherals; ++g) {
        const auto unit = pollModule(quint8(kPeripheralBase + g));
        if (!unit)
            continue;
        m_numbers.gxKnown[std::size_t(g)] = true;
        if (!StatusTexts::isPresent(unit->status)) {
            model.txtGXstatus[g] = StatusTexts::NotFound;
            m_numbers.gxState[std::size_t(g)] = UnitState::Absent;
            continue;
        }
        model.txtGXstatus[g] = StatusTexts::peripheralStatus(unit->status);
        m_numbers.gxState[std::size_t(g)] = peripheralState(unit->status);
        registry.gxPresent[g] = 1;
        model.txtGXver[g] = StatusTexts::moduleVersion(unit->version);
        m_numbers.gxVersion[g] = unit->version;
    }
    applyGxFill();

    // YQ modules are shown only; no command addresses them.
    for (int y = 0; y < kYqModules; ++y) {
        const auto unit = pollModule(quint8(kYqBase + y));
        if (!unit)
            continue;
        m_numbers.yqKnown[std::size_t(y)] = true;
        if (!StatusTexts::isPresent(unit->status)) {
            model.txtYQstatus[y] = StatusTexts::NotFound;
            m_numbers.yqState[std::size_t(y)] = UnitState::Absent;
            continue;
        }
        model.txtYQstatus[y] = StatusTexts::yqStatus(unit->status);
        m_numbers.yqState[std::size_t(y)] = yqState(unit->status);
        model.txtYQver[y] = StatusTexts::moduleVersion(unit->version);
        m_numbers.yqVersion[y] = unit->version;
    }

    ask({}, anyReply);
}
