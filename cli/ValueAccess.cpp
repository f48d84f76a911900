// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ValueAccess.h"

#include "backup/core/ValueRequests.h"
#include "cli/FixedSelector.h"
#include "common/MessageBoxes.h"
#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "peripheral/core/GxAddress.h"
#include "peripheral/core/GxReport.h"
#include "peripheral/core/GxSettings.h"
#include "protocol/ModuleTypes.h"
#include "track/core/TrackAddress.h"
#include "track/core/TrackGroups.h"
#include "track/core/TrackParameters.h"

#include <QCoreApplication>

namespace {

QString typeName(int code)
{
    return code == KxCode::Unrecognised || code == KxCode::None
        ? QCoreApplication::translate("ValueAccess", "of an unknown type")
        : ModuleTypes::displayName(code);
}

// The GX20 value a setting names, as a backup names it.
ValueRef gxRef(int unit, const Setting& s, bool permanent)
{
    const SettingsSet set = permanent ? SettingsSet::Permanent : SettingsSet::Active;
    switch (s.kind) {
    case Setting::Kind::DeviceTiming:
        return ValueRef::gx20(ModuleKey::gx20(unit), set, GxField::Timing, s.device);
    case Setting::Kind::DevicePower:
        return ValueRef::gx20(ModuleKey::gx20(unit), set, GxField::Power, s.device);
    default:
        return ValueRef::gx20(ModuleKey::gx20(unit), set, GxField::DefaultTiming);
    }
}

} // namespace

QString ValueAccess::absence(const ModuleId& module, const ModuleRegistry& registry, StatusView view)
{
    if (module.family == ModuleId::Family::Gx20) {
        if (registry.gxPresent[std::size_t(module.unit)] != 1)
            return QCoreApplication::translate("ValueAccess", "The status scan found no GX20 unit %1.")
                .arg(module.name());
        return QString();
    }
    const QString notFound =
        QCoreApplication::translate("ValueAccess", "The status scan found no track module %1")
            .arg(module.name());
    // A classic scan leaves the second units' entries as an earlier scan left them.
    if (view == StatusView::Classic && module.unit >= TrackAddress::kUnits / 2)
        return notFound
            + QCoreApplication::translate("ValueAccess", ": the classic view cannot see second units.");
    if (registry.kxType[std::size_t(module.unit)] < 0)
        return notFound + QLatin1Char('.');
    return QString();
}

QString ValueAccess::refusal(const ModuleId& module, const Setting& setting, bool reading,
                             const ModuleRegistry& registry)
{
    if (module.family == ModuleId::Family::Gx20)
        return QString();
    const QString name = module.name();
    const int type = registry.kxType[std::size_t(module.unit)];
    const ModuleTypes::Capabilities caps = ModuleTypes::track(type);
    const QString what = QStringLiteral("%1 (%2)").arg(name, typeName(type));
    if (reading && !caps.readsAnything())
        return QCoreApplication::translate("ValueAccess",
                                           "The settings of %1 cannot be read; only a KX-R or KX60 answers.")
            .arg(what);
    if (reading ? !caps.canRead(setting.code()) : !caps.canWrite(setting.code()))
        return (reading ? QCoreApplication::translate("ValueAccess", "%1 cannot report %2.")
                        : QCoreApplication::translate("ValueAccess", "%1 cannot take %2."))
            .arg(what, setting.name());
    return QString();
}

std::optional<int> ValueAccess::match(const Reply& reply, const ModuleId& module, const Setting& setting,
                                      bool permanent)
{
    if (module.family == ModuleId::Family::Track) {
        if (!TrackAddress::isParameterReport(reply)
            || reply.value(1) != TrackAddress::addressByte(module.unit)
            || reply.value(2) != TrackAddress::operationByte(module.unit, TrackParameters::kReportOperation)
            || reply.value(3) != TrackParameters::parameterByte(setting.param, permanent, setting.choices))
            return std::nullopt;
        return reply.value(4);
    }
    switch (setting.kind) {
    case Setting::Kind::DefaultTiming:
        if (const auto t = GxReport::matchDefaultTiming(reply, module.unit, permanent))
            return *t;
        return std::nullopt;
    case Setting::Kind::DeviceTiming:
        if (const auto t = GxReport::matchDeviceTiming(reply, module.unit, permanent);
            t && t->device == setting.device)
            return t->value;
        return std::nullopt;
    case Setting::Kind::DevicePower:
        if (const auto p = GxReport::matchDevicePower(reply, module.unit, permanent);
            p && p->device == setting.device)
            return p->value;
        return std::nullopt;
    case Setting::Kind::Track:
        break;
    }
    return std::nullopt;
}

bool ValueAccess::dispatch(const ModuleId& module, quint8 family, quint8 count, quint8 operation,
                           quint8 parameter, quint8 value)
{
    bool failed = false;
    const QMetaObject::Connection watch =
        QObject::connect(&m_session.link, &Link::exchanged, [&failed](const ExchangeRecord& record) {
            if (!record.answered)
                failed = true;
        });
    FixedSelector selector(module.unit);
    m_session.dispatcher.setRoute(family, &selector,
                                  family == Family::Track ? TrackGroups::route(m_session.registry)
                                                          : GxAddress::route());
    m_session.dispatcher.sendToSelected(family, count, operation, parameter, value);
    // The selector lives only as long as this call.
    m_session.dispatcher.setRoute(family, nullptr, {});
    QObject::disconnect(watch);
    return !failed && m_session.link.port().isOpen();
}

ValueAccess::Result ValueAccess::read(const ModuleId& module, const Setting& setting, bool permanent)
{
    Link& link = m_session.link;
    if (!link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return {};
    }
    std::optional<int> value;
    const auto look = [&](const Reply& reply) {
        if (!value)
            value = match(reply, module, setting, permanent);
    };
    const Clock::time_point start = m_session.clock.now();
    if (module.family == ModuleId::Family::Track) {
        // The tab's Get: its answer comes in the reply to a later empty frame.
        const QMetaObject::Connection watch = QObject::connect(&link, &Link::unsolicitedReply, look);
        const bool sent =
            dispatch(module, Family::Track, 2, TrackParameters::kOperation,
                     TrackParameters::parameterByte(setting.param, permanent, setting.choices), 0);
        QObject::disconnect(watch);
        if (!sent)
            return {};
    } else {
        // The reads of the GX20 report: the answer may already ride on the request's own reply.
        if (!link.exchange({}))
            return {};
        const std::optional<Reply> reply =
            link.exchange(ValueRequests::read(gxRef(module.unit, setting, permanent)));
        if (!reply)
            return {};
        look(*reply);
    }
    while (!value) {
        const Clock::duration waited = m_session.clock.now() - start;
        if (waited < Clock::duration::zero() || waited > kAnswerTimeout)
            return {Outcome::Silent, 0};
        const std::optional<Reply> reply = link.exchange({});
        if (!reply)
            return {};
        look(*reply);
    }
    return {Outcome::Done, *value};
}

ValueAccess::Outcome ValueAccess::write(const ModuleId& module, const Setting& setting, bool permanent,
                                        int value)
{
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return Outcome::LineFault;
    }
    bool sent = false;
    if (module.family == ModuleId::Family::Track) {
        sent = dispatch(module, Family::Track, 3, TrackParameters::kOperation,
                        TrackParameters::parameterByte(setting.param, permanent, setting.choices),
                        quint8(value));
    } else {
        GxSettings::Command command;
        switch (setting.kind) {
        case Setting::Kind::DeviceTiming:
            command = GxSettings::deviceTime(permanent, setting.device, value);
            break;
        case Setting::Kind::DevicePower:
            command = GxSettings::devicePower(permanent, setting.device, value);
            break;
        default:
            command = GxSettings::defaultTime(permanent, value);
            break;
        }
        sent = dispatch(module, Family::Peripheral, command.count, command.operation, command.parameter,
                        command.value);
    }
    return sent ? Outcome::Done : Outcome::LineFault;
}
