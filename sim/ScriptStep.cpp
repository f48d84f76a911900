// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ScriptStep.h"

#include "sim/Scenario.h"
#include "sim/ScenarioFormat.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct Target {
    QString family; // "controller", "kx", "gx" or "yq"
    int index = 0;
};

std::optional<Target> targetOf(const QString& module)
{
    if (module == QLatin1String("controller"))
        return Target{module, 0};
    // Module names other than "controller" are a family (kx, gx or yq) followed by one or two
    // digits, matched case-sensitively. "kx07" gives index 7; "gx123" does not match.
    static const QRegularExpression re(QStringLiteral("^(kx|gx|yq)(\\d{1,2})$"));
    const auto m = re.match(module);
    if (!m.hasMatch())
        return std::nullopt;
    const QString family = m.captured(1);
    const int index = m.captured(2).toInt();
    // Each family has its own limit, and an index at or beyond it is refused.
    const int limit = family == QLatin1String("kx") ? Scenario::kTrackUnits
        : family == QLatin1String("gx")             ? Scenario::kGxUnits
                                                    : Scenario::kYqModules;
    if (index >= limit)
        return std::nullopt;
    return Target{family, index};
}

// What each family can be told to change.
QStringList propertiesOf(const QString& family)
{
    // Any family other than controller, kx or gx falls through to the yq list at the end.
    if (family == QLatin1String("controller"))
        return {QStringLiteral("hold"), QStringLiteral("fault"), QStringLiteral("silent"),
                QStringLiteral("systemVersion")};
    if (family == QLatin1String("kx"))
        return {QStringLiteral("present"), QStringLiteral("idle"), QStringLiteral("fault"),
                QStringLiteral("version"), QStringLiteral("type")};
    if (family == QLatin1String("gx"))
        return {QStringLiteral("present"), QStringLiteral("idle"), QStringLiteral("hold"),
                QStringLiteral("version")};
    return {QStringLiteral("present"), QStringLiteral("idle"), QStringLiteral("version")};
}

bool fail(QString* error, const QString& text)
{
    // The message is stored only when the caller passed somewhere to put it.
    if (error)
        *error = text;
    return false;
}

} // namespace

bool ScriptStep::isFlag() const
{
    // Everything else counts as a flag, including names that no family has, so value checks for an
    // unknown property expect a boolean.
    return property != QLatin1String("version") && property != QLatin1String("type")
        && property != QLatin1String("systemVersion");
}

bool ScriptStep::check(QString* error) const
{
    // The checks run in this order: module name, property for that family, time, then the value's
    // range. The first one that fails supplies the message.
    const std::optional<Target> target = targetOf(module);
    if (!target)
        return fail(error,
                    QStringLiteral("\"%1\" is not a module: use controller, kx0..kx31, gx0..gx7 or "
                                   "yq0..yq15")
                        .arg(module));
    const QStringList properties = propertiesOf(target->family);
    if (!properties.contains(property))
        return fail(error,
                    QStringLiteral("%1 has no \"%2\"; it has %3")
                        .arg(module, property, properties.join(QStringLiteral(", "))));
    if (at.count() < 0)
        return fail(error, QStringLiteral("a change cannot happen before the start"));
    if (isFlag() && value != 0 && value != 1)
        return fail(error, QStringLiteral("%1 is true or false").arg(property));
    if (property == QLatin1String("type") && (value < 0 || value > 7))
        return fail(error, QStringLiteral("a type field is 0..7"));
    // Matching the "ersion" ending covers both "version" and "systemVersion".
    if (property.endsWith(QLatin1String("ersion")) && !ScenarioFormat::versionEncodable(value))
        return fail(error, QStringLiteral("%1 cannot be sent as a version").arg(value));
    return true;
}

// No values are validated here, so callers rely on check having passed. A module that does not
// resolve does nothing, and a property the family lacks is ignored.
void ScriptStep::apply(Scenario& s) const
{
    const std::optional<Target> target = targetOf(module);
    if (!target)
        return;
    // Any non-zero value switches a flag on. The same value is stored as is for version and type.
    const bool on = value != 0;
    // The index is not used for the controller, whose target index is always 0.
    const auto i = std::size_t(target->index);
    if (target->family == QLatin1String("controller")) {
        Scenario::Controller& c = s.controller;
        if (property == QLatin1String("hold"))
            c.hold = on;
        else if (property == QLatin1String("fault"))
            c.fault = on;
        else if (property == QLatin1String("silent"))
            c.silent = on;
        else if (property == QLatin1String("systemVersion"))
            c.systemVersion = value;
    } else if (target->family == QLatin1String("kx")) {
        Scenario::TrackUnit& u = s.track[i];
        if (property == QLatin1String("present"))
            u.present = on;
        else if (property == QLatin1String("idle"))
            u.idle = on;
        else if (property == QLatin1String("fault"))
            u.fault = on;
        else if (property == QLatin1String("version"))
            u.version = value;
        else if (property == QLatin1String("type"))
            u.typeField = value;
    } else if (target->family == QLatin1String("gx")) {
        Scenario::GxUnit& g = s.gx[i];
        if (property == QLatin1String("present"))
            g.present = on;
        else if (property == QLatin1String("idle"))
            g.idle = on;
        else if (property == QLatin1String("hold"))
            g.hold = on;
        else if (property == QLatin1String("version"))
            g.version = value;
    } else {
        Scenario::YqModule& y = s.yq[i];
        if (property == QLatin1String("present"))
            y.present = on;
        else if (property == QLatin1String("idle"))
            y.idle = on;
        else if (property == QLatin1String("version"))
            y.version = value;
    }
}

std::optional<ScriptStep> ScriptStep::parse(const QString& text, QString* error)
{
    // The input must read AT:MODULE:PROPERTY=VALUE, with no spaces around the separators once the
    // text is trimmed.
    static const QRegularExpression re(QStringLiteral("^([0-9.]+):([a-zA-Z0-9]+):([a-zA-Z]+)=(\\S+)$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        fail(error,
             QStringLiteral("\"%1\" should read AT:MODULE:PROPERTY=VALUE, e.g. 5:kx3:present=false")
                 .arg(text));
        return std::nullopt;
    }
    bool ok = false;
    const double seconds = m.captured(1).toDouble(&ok); // QString::toDouble reads "." whatever the locale
    ScriptStep step;
    // Times are milliseconds, rounded: "5" gives 5000 ms and "1.5" gives 1500 ms.
    step.at = std::chrono::milliseconds(qRound64(seconds * 1000));
    // The module name is lowercased, so "KX3" is accepted. The property keeps its case, so
    // "Present" fails in check.
    step.module = m.captured(2).toLower();
    step.property = m.captured(3);
    const QString value = m.captured(4).toLower();
    if (!ok) {
        fail(error, QStringLiteral("\"%1\" is not a time in seconds").arg(m.captured(1)));
        return std::nullopt;
    }
    // The value is lowercased, so "TRUE" counts as true. A true or false value must go to a flag
    // property; any other value must be an integer and must go to a non-flag property. Tracing
    // "5:kx3:present=false": the value becomes 0, present is a flag, so it is accepted.
    if (value == QLatin1String("true") || value == QLatin1String("false")) {
        step.value = value == QLatin1String("true") ? 1 : 0;
        ok = step.isFlag();
    } else {
        step.value = value.toInt(&ok);
        ok = ok && !step.isFlag();
    }
    if (!ok) {
        fail(error,
             QStringLiteral("\"%1\" does not fit %2: a flag is true or false, a version or type a number")
                 .arg(m.captured(4), step.property));
        return std::nullopt;
    }
    // The final rules are the same ones applied to steps read from a scenario file.
    if (!step.check(error))
        return std::nullopt;
    return step;
}
