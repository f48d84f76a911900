// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Scenario.h"

#include <QFile>

namespace {

// Reads a scenario compiled into the resources and stops the program through qFatal if it cannot
// be opened or parsed. The dereference at the end therefore only runs with a value.
Scenario builtIn(const QString& resource)
{
    QFile file(resource);
    QString error;
    std::optional<Scenario> s;
    // When open fails, s stays empty and error stays empty, so the fatal message carries only the
    // resource path.
    if (file.open(QIODevice::ReadOnly))
        s = Scenario::fromJson(file.readAll(), &error);
    // The files are compiled in and tested; a failure here is a build fault, not a user error.
    if (!s)
        qFatal("%s: %s", qPrintable(resource), qPrintable(error));
    return *s;
}

} // namespace

// Static libraries do not register their resources by themselves.
static void initScenarioResources()
{
    // A function-local static is initialised once, even across threads, so Q_INIT_RESOURCE runs at
    // most once however often a built-in scenario is asked for.
    static const bool registered = [] {
        Q_INIT_RESOURCE(scenarios);
        return true;
    }();
    Q_UNUSED(registered);
}

Scenario Scenario::defaultScenario()
{
    initScenarioResources();
    return builtIn(QStringLiteral(":/sim/scenarios/default.json"));
}

Scenario Scenario::classicScenario()
{
    initScenarioResources();
    return builtIn(QStringLiteral(":/sim/scenarios/classic.json"));
}

Scenario Scenario::largestScenario()
{
    initScenarioResources();
    return builtIn(QStringLiteral(":/sim/scenarios/largest.json"));
}

// A failure to open or to parse is reported as "path: reason"; a null `error` just skips the
// message.
std::optional<Scenario> Scenario::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString why;
    auto s = fromJson(file.readAll(), &why);
    if (!s && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return s;
}

std::optional<Scenario> Scenario::resolve(const QString& nameOrPath, QString* error)
{
    // A file in the working directory named "default", "classic" or "largest" takes precedence
    // over the built-in scenario of that name.
    if (nameOrPath == QLatin1String("default") && !QFile::exists(nameOrPath))
        return defaultScenario();
    if (nameOrPath == QLatin1String("classic") && !QFile::exists(nameOrPath))
        return classicScenario();
    if (nameOrPath == QLatin1String("largest") && !QFile::exists(nameOrPath))
        return largestScenario();
    return load(nameOrPath, error);
}

// Parameter code 15 holds the module address masked to 0..15, so address 17 would store 1. Entry 0
// stays zero from the value-initialisation.
Scenario::TrackSettings Scenario::factoryTrackSettings(int address)
{
    TrackSettings s{};
    s[1] = 8;                      // HFI level
    s[2] = 10;                     // alarm off-delay
    s[3] = 10;                     // alarm on-delay
    s[4] = s[5] = s[6] = s[7] = 2; // switch delays
    s[8] = 0;                      // DC shift
    s[9] = 8;                      // PWM multiplier
    s[10] = 1;                     // OCD mode: moderate
    s[11] = 0;                     // MS mode: auto
    s[12] = 0;                     // power control: single
    s[13] = s[14] = 40;            // loop currents
    s[15] = quint8(address & 15);
    return s;
}

Scenario::TrackUnit& Scenario::addTrackUnit(int index, int typeField, int version)
{
    // at() throws std::out_of_range for an index outside 0..31. The unit is reset to defaults
    // first, so nothing from an earlier unit at this index survives.
    TrackUnit& u = track.at(std::size_t(index));
    u = TrackUnit{};
    u.present = true;
    u.typeField = typeField;
    u.version = version;
    // index % 16 gives a KX60's second unit at 16 + a the same address a as its primary: index 20
    // gets address 4.
    u.factory = u.active = u.permanent = factoryTrackSettings(index % 16);
    return u;
}

Scenario::GxUnit& Scenario::addGxUnit(int address, int version)
{
    // at() throws for an address outside 0..7 here, and outside 0..15 in addYqModule.
    GxUnit& g = gx.at(std::size_t(address));
    g = GxUnit{};
    g.present = true;
    g.version = version;
    return g;
}

Scenario::YqModule& Scenario::addYqModule(int address, int version)
{
    YqModule& y = yq.at(std::size_t(address));
    y = YqModule{};
    y.present = true;
    y.version = version;
    return y;
}
