// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimOptions.h"

#include "sim/RequestFaults.h"
#include "sim/ScenarioFormat.h"

#include <QRegularExpression>
#include <algorithm>

namespace SimOptions {

namespace {

// A parsed module reference: kind is the lowercase prefix, and index has already been checked
// against that kind's limit.
struct ModuleRef {
    QString kind; // "kx", "gx" or "yq"
    int index = -1;
};

std::optional<ModuleRef> parseModule(const QString& text, QString* error)
{
    // The text is trimmed and lowercased before matching, so " KX5 " parses as kx 5. One or two
    // digits are allowed, so "kx05" is index 5. The range check follows below.
    static const QRegularExpression re(QStringLiteral("^(kx|gx|yq)(\\d{1,2})$"));
    const auto m = re.match(text.trimmed().toLower());
    // The limit is 32 for kx, 8 for gx and 16 for yq. When there is no match the limit is 0, so
    // the test below fails either way.
    const int limit = m.hasMatch() ? (m.captured(1) == QLatin1String("kx")       ? 32
                                          : m.captured(1) == QLatin1String("gx") ? 8
                                                                                 : 16)
                                   : 0;
    if (!m.hasMatch() || m.captured(2).toInt() >= limit) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a module: use kx0..kx31, gx0..gx7 or yq0..yq15").arg(text);
        return std::nullopt;
    }
    return ModuleRef{m.captured(1), m.captured(2).toInt()};
}

// Splits at the first separator only, so "a=b=c" gives "a" and "b=c". A separator that is missing
// (indexOf gives -1), first or last is refused, so neither side is ever empty.
bool splitPair(const QString& value, QChar sep, QString& left, QString& right, QString* error)
{
    const auto at = value.indexOf(sep);
    if (at <= 0 || at == value.size() - 1) {
        if (error)
            *error = QStringLiteral("\"%1\" should have the form A%2B").arg(value, sep);
        return false;
    }
    left = value.left(at);
    right = value.mid(at + 1);
    return true;
}

// The name is trimmed and lowercased before lookup. The error message lists every injectable name.
std::optional<Fault> parseFault(const QString& text, QString* error)
{
    const auto f = FaultNames::parse(text.trimmed().toLower());
    if (!f && error)
        *error = QStringLiteral("unknown fault \"%1\"; known: %2").arg(text, faultNames());
    return f;
}

} // namespace

QString faultNames()
{
    return FaultNames::injectable().join(QStringLiteral(", "));
}

bool applyFault(Scenario& scenario, const QString& value, QString* error)
{
    QString kind = value;
    QString frame;
    // The split is tried only when '@' is present. "no-reply" alone sets the fault for every
    // frame, while "no-reply@7" gives frame 7 only.
    if (value.contains(QLatin1Char('@')) && !splitPair(value, QLatin1Char('@'), kind, frame, error))
        return false;
    const auto fault = parseFault(kind, error);
    if (!fault)
        return false;
    if (frame.isEmpty()) {
        scenario.faults.everyFrame = *fault;
        return true;
    }
    bool ok = false;
    const int index = frame.toInt(&ok);
    // Frame 0 is accepted. A non-numeric or negative frame is rejected before anything in the
    // scenario changes.
    if (!ok || index < 0) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a frame index").arg(frame);
        return false;
    }
    scenario.faults.atFrame.insert(index, *fault);
    return true;
}

bool applyModuleFault(Scenario& scenario, const QString& value, QString* error)
{
    QString module, kind;
    if (!splitPair(value, QLatin1Char('='), module, kind, error))
        return false;
    const auto ref = parseModule(module, error);
    if (!ref)
        return false;
    // "silent" is not a fault name, so it skips parseFault. The fault then stays None and only
    // serves the kx and gx branches, where it is never written.
    const bool silent = kind.trimmed().toLower() == QLatin1String("silent");
    std::optional<Fault> fault = Fault::None;
    if (!silent && !(fault = parseFault(kind, error)))
        return false;
    const auto i = std::size_t(ref->index);
    if (ref->kind == QLatin1String("kx")) {
        // Silence is OR'ed in, so a later non-silent option for the same module keeps it silent. A
        // silent option leaves an earlier injected fault in place.
        scenario.track[i].silent |= silent;
        if (!silent)
            scenario.track[i].inject = *fault;
    } else if (ref->kind == QLatin1String("gx")) {
        scenario.gx[i].silent |= silent;
        if (!silent)
            scenario.gx[i].inject = *fault;
    } else if (silent) {
        if (error)
            *error = QStringLiteral("YQ modules only answer status requests; use a fault such as no-reply");
        return false;
    } else {
        scenario.yq[i].inject = *fault;
    }
    return true;
}

bool applyRequestFault(Scenario& scenario, const QString& value, QString* error)
{
    const std::optional<RequestFault> fault = RequestFaults::parse(value, error);
    if (!fault)
        return false;
    // Appended, so several request faults can pile up in option order.
    scenario.faults.byRequest.append(*fault);
    return true;
}

bool applyDelay(Scenario& scenario, const QString& value, QString* error)
{
    QString module, frames;
    if (!splitPair(value, QLatin1Char('='), module, frames, error))
        return false;
    const auto ref = parseModule(module, error);
    if (!ref)
        return false;
    bool ok = false;
    const int delay = frames.toInt(&ok);
    // The module is parsed first, so an unknown module gets the module error. A yq module or a
    // delay outside 0..1000 gets this one.
    if (!ok || delay < 0 || delay > 1000 || ref->kind == QLatin1String("yq")) {
        if (error)
            *error = QStringLiteral("\"%1\": a delay is 0..1000 frames, for kx or gx modules").arg(value);
        return false;
    }
    if (ref->kind == QLatin1String("kx"))
        scenario.track[std::size_t(ref->index)].answerDelay = delay;
    else
        scenario.gx[std::size_t(ref->index)].answerDelay = delay;
    return true;
}

bool applyUnansweredReads(Scenario& scenario, const QString& value, QString* error)
{
    QString place, count;
    QString module, parameter;
    // Splits at '=' first, then the left part at ':'. For example, "kx2:hfi=3" gives module "kx2",
    // parameter "hfi" and count "3".
    if (!splitPair(value, QLatin1Char('='), place, count, error)
        || !splitPair(place, QLatin1Char(':'), module, parameter, error))
        return false;
    const auto ref = parseModule(module, error);
    if (!ref)
        return false;
    // The search skips entry 0, so that name can never be chosen. A name's position in the list
    // becomes the slot in unansweredReads, and VirtualController reads that slot by parameter
    // code. The parameter is trimmed but matched with case intact.
    const auto& names = ScenarioFormat::kTrackParameters;
    const auto found = std::find_if(names.begin() + 1, names.end(),
                                    [&](const char* n) { return parameter.trimmed() == QLatin1String(n); });
    bool ok = false;
    const int n = count.toInt(&ok);
    // Only kx modules qualify. 0..127 fits the quint8 slot, and 0 leaves every read answered.
    if (ref->kind != QLatin1String("kx") || found == names.end() || !ok || n < 0 || n > 127) {
        if (error)
            *error = QStringLiteral("\"%1\": give kxA:PARAMETER=N, a track parameter such as hfi or "
                                    "pwmMultiplier and 0..127 reads")
                         .arg(value);
        return false;
    }
    scenario.track[std::size_t(ref->index)].unansweredReads[std::size_t(found - names.begin())] = quint8(n);
    return true;
}

bool applyChange(Scenario& scenario, const QString& value, QString* error)
{
    const std::optional<ScriptStep> step = ScriptStep::parse(value, error);
    if (!step)
        return false;
    // Steps are appended in option order. VirtualController sorts them stably by time, so steps
    // given the same time still run in this order.
    scenario.script.append(*step);
    return true;
}

} // namespace SimOptions
