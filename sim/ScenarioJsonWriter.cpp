// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RequestFaults.h"
#include "sim/Scenario.h"
#include "sim/ScenarioFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Only the parameters that differ from the base set, so a file lists what is special.
QJsonObject trackDiff(const Scenario::TrackSettings& s, const Scenario::TrackSettings& base)
{
    // A parameter is included only when it differs from base, and code 0 is skipped just as the
    // reader refuses that name. If every parameter matches, the object is empty and insertUnless
    // omits it.
    QJsonObject o;
    for (std::size_t code = 1; code < s.size(); ++code) {
        if (s[code] != base[code])
            o.insert(QLatin1String(ScenarioFormat::kTrackParameters[code]), s[code]);
    }
    return o;
}

// A device is written with both its timing and its power whenever either differs from base. The
// output has the same shape as the "devices" list that gxSettings reads.
QJsonObject gxDiff(const Scenario::GxSettings& s, const Scenario::GxSettings& base)
{
    QJsonObject o;
    if (s.defaultTiming != base.defaultTiming)
        o.insert(QStringLiteral("defaultTiming"), s.defaultTiming);
    QJsonArray devices;
    for (int d = 0; d < Scenario::kGxDevices; ++d) {
        const auto i = std::size_t(d);
        if (s.timing[i] == base.timing[i] && s.power[i] == base.power[i])
            continue;
        devices.append(QJsonObject{{QStringLiteral("device"), d},
                                   {QStringLiteral("timing"), s.timing[i]},
                                   {QStringLiteral("power"), s.power[i]}});
    }
    if (!devices.isEmpty())
        o.insert(QStringLiteral("devices"), devices);
    return o;
}

// An empty object is left out. The reader treats a missing object and an empty one the same way,
// keeping the base it started from.
void insertUnless(QJsonObject& o, const char* key, const QJsonObject& value)
{
    if (!value.isEmpty())
        o.insert(QLatin1String(key), value);
}

QJsonObject trackUnit(const Scenario::TrackUnit& u, int address)
{
    QJsonObject o;
    // A type field with a name in kTrackTypes is written as that name. Any other value is written
    // as a plain number, which the reader also accepts.
    if (u.typeField >= 0 && u.typeField < int(ScenarioFormat::kTrackTypes.size()))
        o.insert(QStringLiteral("type"),
                 QLatin1String(ScenarioFormat::kTrackTypes[std::size_t(u.typeField)]));
    else
        o.insert(QStringLiteral("type"), u.typeField);
    // version and answerDelay are always written. The boolean fields below are written only when
    // true, since the reader leaves an absent flag at its default.
    o.insert(QStringLiteral("version"), u.version);
    if (u.idle)
        o.insert(QStringLiteral("idle"), true);
    if (u.fault)
        o.insert(QStringLiteral("fault"), true);
    o.insert(QStringLiteral("answerDelay"), u.answerDelay);
    if (u.silent)
        o.insert(QStringLiteral("silent"), true);
    if (u.inject != Fault::None)
        o.insert(QStringLiteral("inject"), FaultNames::name(u.inject));
    // Each set is diffed against the same base the reader starts it from. factory is compared with
    // the address's built-in set, and active and permanent with the unit's own factory set.
    insertUnless(o, "factory", trackDiff(u.factory, Scenario::factoryTrackSettings(address)));
    insertUnless(o, "active", trackDiff(u.active, u.factory));
    insertUnless(o, "permanent", trackDiff(u.permanent, u.factory));
    // The base for unansweredReads is a default-constructed TrackSettings.
    insertUnless(o, "unansweredReads", trackDiff(u.unansweredReads, Scenario::TrackSettings{}));
    return o;
}

// Only addresses 0..15 are visited, and each second unit is read from slot a + 16. A second unit
// is written only inside the entry of a present first unit, so a second unit whose first unit is
// absent does not appear.
QJsonArray trackModules(const Scenario& s)
{
    QJsonArray list;
    for (int a = 0; a < 16; ++a) {
        const Scenario::TrackUnit& u = s.track[std::size_t(a)];
        if (!u.present)
            continue;
        QJsonObject o = trackUnit(u, a);
        o.insert(QStringLiteral("address"), a);
        const Scenario::TrackUnit& second = s.track[std::size_t(a + 16)];
        if (second.present)
            o.insert(QStringLiteral("second"), trackUnit(second, a));
        list.append(o);
    }
    return list;
}

QJsonArray gxUnits(const Scenario& s)
{
    QJsonArray list;
    for (int a = 0; a < Scenario::kGxUnits; ++a) {
        const Scenario::GxUnit& g = s.gx[std::size_t(a)];
        if (!g.present)
            continue;
        QJsonObject o{{QStringLiteral("address"), a}, {QStringLiteral("version"), g.version}};
        if (g.idle)
            o.insert(QStringLiteral("idle"), true);
        if (g.hold)
            o.insert(QStringLiteral("hold"), true);
        o.insert(QStringLiteral("answerDelay"), g.answerDelay);
        if (g.silent)
            o.insert(QStringLiteral("silent"), true);
        if (g.inject != Fault::None)
            o.insert(QStringLiteral("inject"), FaultNames::name(g.inject));
        // The factory set is compared with a default-constructed GxSettings. active and permanent
        // are compared with this unit's factory set.
        insertUnless(o, "factory", gxDiff(g.factory, Scenario::GxSettings{}));
        insertUnless(o, "active", gxDiff(g.active, g.factory));
        insertUnless(o, "permanent", gxDiff(g.permanent, g.factory));
        list.append(o);
    }
    return list;
}

QJsonArray yqModules(const Scenario& s)
{
    QJsonArray list;
    for (int a = 0; a < Scenario::kYqModules; ++a) {
        const Scenario::YqModule& y = s.yq[std::size_t(a)];
        if (!y.present)
            continue;
        QJsonObject o{{QStringLiteral("address"), a}, {QStringLiteral("version"), y.version}};
        if (y.idle)
            o.insert(QStringLiteral("idle"), true);
        if (y.inject != Fault::None)
            o.insert(QStringLiteral("inject"), FaultNames::name(y.inject));
        list.append(o);
    }
    return list;
}

QJsonObject controllerObject(const Scenario::Controller& c)
{
    // Every controller field is written, false flags included. silent is the exception and appears
    // only when true.
    QJsonObject o{{QStringLiteral("type"), c.type},
                  {QStringLiteral("protocolVersion"), c.protocolVersion},
                  {QStringLiteral("systemVersion"), c.systemVersion},
                  {QStringLiteral("dip"), c.dip},
                  {QStringLiteral("hold"), c.hold},
                  {QStringLiteral("fault"), c.fault},
                  {QStringLiteral("configuration"), c.configActive},
                  {QStringLiteral("configurationPermanent"), c.configPermanent},
                  {QStringLiteral("options"), c.options},
                  {QStringLiteral("versionDelay"), c.versionDelay}};
    if (c.silent)
        o.insert(QStringLiteral("silent"), true);
    return o;
}

QJsonArray scriptSteps(const QList<ScriptStep>& script)
{
    QJsonArray list;
    // Each step becomes its own entry with a single property. The reader turns every changed
    // property of an entry into a separate step, so reading the file back gives the same list of
    // steps.
    for (const ScriptStep& step : script) {
        // Milliseconds go back to seconds: 2500 ms is written as 2.5.
        QJsonObject o{{QStringLiteral("at"), double(step.at.count()) / 1000.0},
                      {QStringLiteral("module"), step.module}};
        // Flags are written as JSON booleans and other properties as numbers, which matches the
        // type check in readScript.
        if (step.isFlag())
            o.insert(step.property, step.value != 0);
        else
            o.insert(step.property, step.value);
        list.append(o);
    }
    return list;
}

QJsonArray requestFaults(const QList<RequestFault>& faults)
{
    QJsonArray list;
    for (const RequestFault& f : faults)
        list.append(RequestFaults::text(f));
    return list;
}

QJsonObject faultsObject(const Scenario::Faults& f)
{
    QJsonObject at;
    for (auto it = f.atFrame.begin(); it != f.atFrame.end(); ++it)
        at.insert(QString::number(it.key()), FaultNames::name(it.value()));
    // atFrame, everyFrame, silentAfter and splitPauseMs are always written. byRequest is added
    // only when it has entries, each as the text that RequestFaults::parse reads back.
    QJsonObject out{{QStringLiteral("atFrame"), at},
                    {QStringLiteral("everyFrame"), FaultNames::name(f.everyFrame)},
                    {QStringLiteral("silentAfter"), f.silentAfter},
                    {QStringLiteral("splitPauseMs"), f.splitPauseMs}};
    if (!f.byRequest.isEmpty())
        out.insert(QStringLiteral("byRequest"), requestFaults(f.byRequest));
    return out;
}

} // namespace

QByteArray Scenario::toJson() const
{
    QJsonObject root{{QStringLiteral("controller"), controllerObject(controller)},
                     {QStringLiteral("trackModules"), trackModules(*this)},
                     {QStringLiteral("gx20"), gxUnits(*this)},
                     {QStringLiteral("yq"), yqModules(*this)},
                     {QStringLiteral("faults"), faultsObject(faults)}};
    QJsonObject bitmaps;
    // Only bitmaps that hold a value are written. If none does, the empty object is left out, so
    // the reader leaves every optional empty.
    if (classicPresence)
        bitmaps.insert(QStringLiteral("presence"), *classicPresence);
    if (classicType)
        bitmaps.insert(QStringLiteral("type"), *classicType);
    if (classicFault)
        bitmaps.insert(QStringLiteral("fault"), *classicFault);
    if (classicPeripheral)
        bitmaps.insert(QStringLiteral("peripheral"), *classicPeripheral);
    insertUnless(root, "classicBitmaps", bitmaps);
    // A script with no steps is left out. The top-level "description" is never written.
    if (!script.isEmpty())
        root.insert(QStringLiteral("script"), scriptSteps(script));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
