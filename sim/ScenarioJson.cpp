// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RequestFaults.h"
#include "sim/Scenario.h"
#include "sim/ScenarioFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Reads one scenario file, stopping at the first problem and saying where it is.
class Reader {
public:
    // A failure is recorded as a non-empty message, and fail always builds one from the location
    // and a colon, so any call to fail makes this return true.
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Keeps only the first message; later calls leave it as it is, so the reported error points at
    // where reading first went wrong. It always returns false, so callers can write "return
    // fail(...)" and let the false travel up the chain of && and || checks.
    bool fail(const QString& where, const QString& what)
    {
        if (m_error.isEmpty())
            m_error = where + QStringLiteral(": ") + what;
        return false;
    }

    // Unknown keys are refused so that a misspelt name does not pass silently.
    bool onlyKeys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> keys)
    {
        // The allowed set is rebuilt from the list on every call. The loop stops at the first key
        // not in the list, in the order the object iterates its keys, and reports only that key.
        QSet<QString> allowed;
        for (const char* k : keys)
            allowed.insert(QString::fromLatin1(k));
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!allowed.contains(it.key()))
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        return true;
    }

    // An absent key succeeds and leaves out untouched, so callers set out to a default first;
    // several set it to -1 to detect a missing required key. A present value must be a JSON number
    // that is whole and within min..max, and the error names the location and key, e.g.
    // "controller.dip".
    template <typename T>
    bool integer(const QJsonObject& o, const char* key, const QString& where, int min, int max, T& out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        const double d = v.toDouble(-1e18);
        if (!v.isDouble() || d != double(qint64(d)) || d < min || d > max)
            return fail(where + QLatin1Char('.') + QLatin1String(key),
                        QStringLiteral("expected a whole number %1..%2").arg(min).arg(max));
        out = T(qint64(d));
        return true;
    }

    // Only JSON true or false is accepted, so 0 or 1 is refused. An absent key leaves out
    // unchanged.
    bool boolean(const QJsonObject& o, const char* key, const QString& where, bool& out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(where + QLatin1Char('.') + QLatin1String(key),
                        QStringLiteral("expected true or false"));
        out = v.toBool();
        return true;
    }

    bool version(const QJsonObject& o, const char* key, const QString& where, int& out)
    {
        // Working on a copy keeps out unchanged when any check fails. Starting from out's current
        // value means an absent key still runs that preset value through versionEncodable.
        int v = out;
        if (!integer(o, key, where, 0, ScenarioFormat::kMaxVersion, v))
            return false;
        if (!ScenarioFormat::versionEncodable(v))
            return fail(
                where + QLatin1Char('.') + QLatin1String(key),
                QStringLiteral(
                    "%1 cannot be sent: the units digit must be 0..7 and the rest must fit two 7-bit fields")
                    .arg(v));
        out = v;
        return true;
    }

    bool fault(const QJsonObject& o, const char* key, const QString& where, Fault& out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        // The name goes through FaultNames::parse. The isString test below refuses a non-string
        // whatever parse returned.
        const auto f = FaultNames::parse(v.toString());
        if (!v.isString() || !f)
            return fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("unknown fault"));
        out = *f;
        return true;
    }

    bool object(const QJsonValue& v, const QString& where, QJsonObject& out)
    {
        if (!v.isObject())
            return fail(where, QStringLiteral("expected an object"));
        out = v.toObject();
        return true;
    }

    // An absent value leaves s unchanged. Otherwise each key must be one of the names in
    // kTrackParameters, and its value goes into s at that name's position in the list. For
    // example, the name at position 5 fills s[5].
    bool trackSettings(const QJsonValue& v, const QString& where, Scenario::TrackSettings& s)
    {
        QJsonObject o;
        if (v.isUndefined())
            return true;
        if (!object(v, where, o))
            return false;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const auto& names = ScenarioFormat::kTrackParameters;
            // The search starts at position 1, so the name at position 0 is never accepted and
            // s[0] is never set from a file. The writer's trackDiff also starts at code 1.
            const auto found = std::find_if(names.begin() + 1, names.end(),
                                            [&](const char* n) { return it.key() == QLatin1String(n); });
            if (found == names.end())
                return fail(where, QStringLiteral("unknown parameter \"%1\"").arg(it.key()));
            // Values are limited to 0..127. The value is read again through the found name, which
            // equals the key.
            if (!integer(o, *found, where, 0, 127, s[std::size_t(found - names.begin())]))
                return false;
        }
        return true;
    }

    bool trackUnit(const QJsonObject& o, const QString& where, int index, Scenario::TrackUnit& u, bool second)
    {
        // A second unit takes neither "address" nor "second", because it sits inside its first
        // unit's entry and shares that unit's address.
        if (second ? !onlyKeys(o, where,
                               {"type", "version", "idle", "fault", "answerDelay", "silent", "inject",
                                "factory", "active", "permanent", "unansweredReads"})
                   : !onlyKeys(o, where,
                               {"address", "type", "version", "idle", "fault", "answerDelay", "silent",
                                "inject", "factory", "active", "permanent", "second", "unansweredReads"}))
            return false;
        u.present = true;
        // The default type field differs between a first and a second unit. An absent "type" keeps
        // this default.
        u.typeField = second ? Scenario::kTypeKx60 : Scenario::kTypeKxR;
        const QJsonValue type = o.value(QLatin1String("type"));
        // A string type must be one of the names in kTrackTypes and becomes its position in that
        // list. Anything else present must be a number from 0 to 7.
        if (type.isString()) {
            const auto& names = ScenarioFormat::kTrackTypes;
            const auto found = std::find_if(names.begin(), names.end(), [&](const char* n) {
                return type.toString() == QLatin1String(n);
            });
            if (found == names.end())
                return fail(where + QStringLiteral(".type"),
                            QStringLiteral("expected KX-R, KX60, WZLA-m or 0..7"));
            u.typeField = int(found - names.begin());
        } else if (!integer(o, "type", where, 0, 7, u.typeField)) {
            return false;
        }
        // The factory set starts from the built-in set for this address. The file's "factory"
        // object then overrides only the parameters it names, which matches the writer diffing
        // against the same base.
        u.factory = Scenario::factoryTrackSettings(index % 16);
        if (!version(o, "version", where, u.version) || !boolean(o, "idle", where, u.idle)
            || !boolean(o, "fault", where, u.fault)
            || !integer(o, "answerDelay", where, 0, 1000, u.answerDelay)
            || !boolean(o, "silent", where, u.silent) || !fault(o, "inject", where, u.inject)
            || !trackSettings(o.value(QLatin1String("factory")), where + QStringLiteral(".factory"),
                              u.factory))
            return false;
        // This comes after the factory overrides and before active and permanent are read. That
        // way their objects only list what differs from the unit's own factory set, the same base
        // the writer uses. Moving this line would change what those objects mean.
        u.active = u.permanent = u.factory;
        // unansweredReads is not reset here; it starts from whatever the unit already held.
        if (!trackSettings(o.value(QLatin1String("unansweredReads")),
                           where + QStringLiteral(".unansweredReads"), u.unansweredReads))
            return false;
        return trackSettings(o.value(QLatin1String("active")), where + QStringLiteral(".active"), u.active)
            && trackSettings(o.value(QLatin1String("permanent")), where + QStringLiteral(".permanent"),
                             u.permanent);
    }

    // An absent value leaves s unchanged. "devices" is read as an array of entries. Each entry
    // must name a device index below kGxDevices and may set its timing and power, each 0..127.
    bool gxSettings(const QJsonValue& v, const QString& where, Scenario::GxSettings& s)
    {
        QJsonObject o;
        if (v.isUndefined())
            return true;
        if (!object(v, where, o) || !onlyKeys(o, where, {"defaultTiming", "devices"})
            || !integer(o, "defaultTiming", where, 0, 127, s.defaultTiming))
            return false;
        const QJsonArray devices = o.value(QLatin1String("devices")).toArray();
        for (int i = 0; i < devices.size(); ++i) {
            const QString at = where + QStringLiteral(".devices[%1]").arg(i);
            QJsonObject d;
            // The -1 sentinel survives only when "device" is absent, because integer leaves out
            // unchanged for a missing key.
            int device = -1;
            if (!object(devices[i], at, d) || !onlyKeys(d, at, {"device", "timing", "power"})
                || !integer(d, "device", at, 0, Scenario::kGxDevices - 1, device))
                return false;
            if (device < 0)
                return fail(at, QStringLiteral("\"device\" is missing"));
            // A missing timing or power keeps that device's current value. Duplicate device
            // entries are not refused; a later entry writes over the values of an earlier one.
            if (!integer(d, "timing", at, 0, 127, s.timing[std::size_t(device)])
                || !integer(d, "power", at, 0, 127, s.power[std::size_t(device)]))
                return false;
        }
        return true;
    }

    // Each entry in the list must be an object with an "address" from 0 to count-1 that no earlier
    // entry used. The callback f then reads the rest of the entry, and the first false from any
    // step stops the whole list. An absent list is accepted as having no modules.
    template <typename F> bool eachModule(const QJsonObject& root, const char* key, int count, F&& f)
    {
        const QJsonValue list = root.value(QLatin1String(key));
        if (list.isUndefined())
            return true;
        if (!list.isArray())
            return fail(QLatin1String(key), QStringLiteral("expected a list"));
        QSet<int> seen;
        const QJsonArray a = list.toArray();
        for (int i = 0; i < a.size(); ++i) {
            const QString where = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i);
            QJsonObject o;
            // The sentinel -1 stays only when "address" is absent, which the check below turns
            // into a "missing" error.
            int address = -1;
            if (!object(a[i], where, o) || !integer(o, "address", where, 0, count - 1, address))
                return false;
            if (address < 0)
                return fail(where, QStringLiteral("\"address\" is missing"));
            // Addresses must be unique because each one selects a single slot in the scenario's
            // fixed arrays, which f fills in.
            if (seen.contains(address))
                return fail(where, QStringLiteral("address %1 is listed twice").arg(address));
            seen.insert(address);
            if (!f(o, where, address))
                return false;
        }
        return true;
    }

private:
    // An empty string means no error so far.
    QString m_error;
};

// An absent "controller" leaves c at its defaults. The && chain stops at the first failing field,
// and that field has already recorded the error in r. The JSON "configuration" key fills
// configActive.
bool readController(Reader& r, const QJsonObject& root, Scenario::Controller& c)
{
    const QJsonValue v = root.value(QLatin1String("controller"));
    QJsonObject o;
    if (v.isUndefined())
        return true;
    const QString w = QStringLiteral("controller");
    return r.object(v, w, o)
        && r.onlyKeys(o, w,
                      {"type", "protocolVersion", "systemVersion", "dip", "hold", "fault", "configuration",
                       "configurationPermanent", "options", "versionDelay", "silent"})
        && r.integer(o, "type", w, 0, 127, c.type) && r.version(o, "protocolVersion", w, c.protocolVersion)
        && r.version(o, "systemVersion", w, c.systemVersion) && r.integer(o, "dip", w, 0, 15, c.dip)
        && r.boolean(o, "hold", w, c.hold) && r.boolean(o, "fault", w, c.fault)
        && r.integer(o, "configuration", w, 0, 255, c.configActive)
        && r.integer(o, "configurationPermanent", w, 0, 255, c.configPermanent)
        && r.integer(o, "options", w, 0, 127, c.options)
        && r.integer(o, "versionDelay", w, 0, 1000, c.versionDelay) && r.boolean(o, "silent", w, c.silent);
}

// Each step names a time and a module and one or more changes; it becomes one ScriptStep per change.
bool readScript(Reader& r, const QJsonObject& root, Scenario& s)
{
    const QJsonValue list = root.value(QLatin1String("script"));
    if (list.isUndefined())
        return true;
    if (!list.isArray())
        return r.fail(QStringLiteral("script"), QStringLiteral("expected a list"));
    const QJsonArray steps = list.toArray();
    for (int i = 0; i < steps.size(); ++i) {
        const QString where = QStringLiteral("script[%1]").arg(i);
        QJsonObject o;
        if (!r.object(steps[i], where, o))
            return false;
        const QJsonValue at = o.value(QLatin1String("at"));
        const QJsonValue module = o.value(QLatin1String("module"));
        // "at" is given in seconds and may be fractional, but never negative.
        if (!at.isDouble() || at.toDouble() < 0)
            return r.fail(where + QStringLiteral(".at"),
                          QStringLiteral("expected seconds from the start, 0 or more"));
        if (!module.isString())
            return r.fail(where + QStringLiteral(".module"), QStringLiteral("expected a module name"));
        // Both "at" and "module" are known to be present at this point, so fewer than three keys
        // means the step names nothing to change.
        if (o.size() < 3)
            return r.fail(where, QStringLiteral("names no change"));
        // Every key other than "at" and "module" becomes its own ScriptStep. All of these steps
        // share the same time and module and are appended in the order the object iterates its
        // keys.
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == QLatin1String("at") || it.key() == QLatin1String("module"))
                continue;
            ScriptStep step;
            // Seconds become milliseconds, rounded: 2.5 gives 2500 ms.
            step.at = std::chrono::milliseconds(qRound64(at.toDouble() * 1000));
            step.module = module.toString();
            step.property = it.key();
            const QJsonValue v = it.value();
            // isFlag treats any property other than version, type and systemVersion as a flag,
            // including unknown names. An unknown property given a number is therefore refused
            // here as "expected true or false" before check could name the property. A numeric
            // value must be whole: 3.5 does not equal its toInt result and is refused.
            if (step.isFlag() ? !v.isBool() : !(v.isDouble() && v.toDouble() == double(v.toInt())))
                return r.fail(where + QLatin1Char('.') + it.key(),
                              step.isFlag() ? QStringLiteral("expected true or false")
                                            : QStringLiteral("expected a whole number"));
            step.value = step.isFlag() ? int(v.toBool()) : v.toInt();
            QString why;
            // check applies the module, property and range rules shared with ScriptStep::parse,
            // and its message is reported under this step's location.
            if (!step.check(&why))
                return r.fail(where, why);
            s.script.append(step);
        }
    }
    return true;
}

bool readModules(Reader& r, const QJsonObject& root, Scenario& s)
{
    // Module lists are read in a fixed order: track modules, then gx20, then yq. Each list is read
    // only if the one before it succeeded.
    const bool track =
        r.eachModule(root, "trackModules", 16, [&](const QJsonObject& o, const QString& w, int a) {
            // The address picks the first unit's slot. Its optional "second" unit is stored 16
            // slots further on, at a + 16, which is where the writer looks for it.
            Scenario::TrackUnit& u = s.track[std::size_t(a)];
            if (!r.trackUnit(o, w, a, u, false))
                return false;
            const QJsonValue second = o.value(QLatin1String("second"));
            QJsonObject so;
            if (second.isUndefined())
                return true;
            return r.object(second, w + QStringLiteral(".second"), so)
                && r.trackUnit(so, w + QStringLiteral(".second"), a, s.track[std::size_t(a + 16)], true);
        });
    const bool gx = track
        && r.eachModule(root, "gx20", Scenario::kGxUnits, [&](const QJsonObject& o, const QString& w, int a) {
               // The GX unit is marked present before its keys are checked, which does not matter
               // because a failure discards the whole scenario.
               Scenario::GxUnit& g = s.gx[std::size_t(a)];
               g.present = true;
               if (!r.onlyKeys(o, w,
                               {"address", "version", "idle", "hold", "answerDelay", "silent", "inject",
                                "factory", "active", "permanent"})
                   || !r.version(o, "version", w, g.version) || !r.boolean(o, "idle", w, g.idle)
                   || !r.boolean(o, "hold", w, g.hold)
                   || !r.integer(o, "answerDelay", w, 0, 1000, g.answerDelay)
                   || !r.boolean(o, "silent", w, g.silent) || !r.fault(o, "inject", w, g.inject)
                   || !r.gxSettings(o.value(QLatin1String("factory")), w + QStringLiteral(".factory"),
                                    g.factory))
                   return false;
               // As with track units, active and permanent start as copies of the factory set
               // after its overrides, so their objects only list the differences from it.
               g.active = g.permanent = g.factory;
               return r.gxSettings(o.value(QLatin1String("active")), w + QStringLiteral(".active"), g.active)
                   && r.gxSettings(o.value(QLatin1String("permanent")), w + QStringLiteral(".permanent"),
                                   g.permanent);
           });
    return gx
        && r.eachModule(root, "yq", Scenario::kYqModules, [&](const QJsonObject& o, const QString& w, int a) {
               Scenario::YqModule& y = s.yq[std::size_t(a)];
               y.present = true;
               return r.onlyKeys(o, w, {"address", "version", "idle", "inject"})
                   && r.version(o, "version", w, y.version) && r.boolean(o, "idle", w, y.idle)
                   && r.fault(o, "inject", w, y.inject);
           });
}

template <typename T>
bool readBitmap(Reader& r, const QJsonObject& o, const char* key, int max, std::optional<T>& out)
{
    // -1 marks an absent key. The optional is set only when a value was given, so an omitted
    // bitmap stays empty and the writer omits it again.
    int v = -1;
    if (!r.integer(o, key, QStringLiteral("classicBitmaps"), 0, max, v))
        return false;
    if (v >= 0)
        out = T(v);
    return true;
}

// "byRequest": ["1,2=no-reply@0", ...], in the form the option takes.
bool readRequestFaults(Reader& r, const QJsonObject& faults, Scenario& s)
{
    // An absent list adds nothing. Each entry must be a text that RequestFaults::parse accepts,
    // and entries are appended in list order.
    const QJsonValue list = faults.value(QLatin1String("byRequest"));
    if (list.isUndefined())
        return true;
    if (!list.isArray())
        return r.fail(QStringLiteral("faults.byRequest"), QStringLiteral("expected a list"));
    for (const QJsonValue& item : list.toArray()) {
        QString error;
        const auto fault = RequestFaults::parse(item.toString(), &error);
        // A message from parse is passed on as it is. When parse gave no message, as for a
        // non-string entry, the generic "expected texts" is used.
        if (!item.isString() || !fault)
            return r.fail(QStringLiteral("faults.byRequest"),
                          error.isEmpty() ? QStringLiteral("expected texts") : error);
        s.faults.byRequest.append(*fault);
    }
    return true;
}

bool readRest(Reader& r, const QJsonObject& root, Scenario& s)
{
    QJsonObject b;
    const QJsonValue bitmaps = root.value(QLatin1String("classicBitmaps"));
    // presence, type and fault are limited to 16-bit values (0..0xFFFF) and peripheral to 8-bit
    // (0..0xFF).
    if (!bitmaps.isUndefined()) {
        const QString w = QStringLiteral("classicBitmaps");
        if (!r.object(bitmaps, w, b) || !r.onlyKeys(b, w, {"presence", "type", "fault", "peripheral"})
            || !readBitmap(r, b, "presence", 0xFFFF, s.classicPresence)
            || !readBitmap(r, b, "type", 0xFFFF, s.classicType)
            || !readBitmap(r, b, "fault", 0xFFFF, s.classicFault)
            || !readBitmap(r, b, "peripheral", 0xFF, s.classicPeripheral))
            return false;
    }
    QJsonObject f;
    const QJsonValue faults = root.value(QLatin1String("faults"));
    // The bitmaps are read before this early return, so a scenario without "faults" still gets
    // them.
    if (faults.isUndefined())
        return true;
    const QString w = QStringLiteral("faults");
    // silentAfter accepts -1 up to 1 << 30, that is 1073741824. splitPauseMs accepts 0 to 1000.
    if (!r.object(faults, w, f)
        || !r.onlyKeys(f, w, {"atFrame", "byRequest", "everyFrame", "silentAfter", "splitPauseMs"})
        || !r.fault(f, "everyFrame", w, s.faults.everyFrame)
        || !r.integer(f, "silentAfter", w, -1, 1 << 30, s.faults.silentAfter)
        || !r.integer(f, "splitPauseMs", w, 0, 1000, s.faults.splitPauseMs))
        return false;
    // Each key is a frame index written as a decimal string, and each value is a fault name, e.g.
    // "12": a name FaultNames::parse accepts. The writer produces keys in the same form.
    const QJsonObject at = f.value(QLatin1String("atFrame")).toObject();
    for (auto it = at.begin(); it != at.end(); ++it) {
        bool ok = false;
        const int frame = it.key().toInt(&ok);
        const auto kind = FaultNames::parse(it.value().toString());
        // A key that is not a number, or that is negative such as "-1", is refused before its
        // fault name is looked at.
        if (!ok || frame < 0)
            return r.fail(QStringLiteral("faults.atFrame"),
                          QStringLiteral("\"%1\" is not a frame index").arg(it.key()));
        if (!kind)
            return r.fail(QStringLiteral("faults.atFrame.") + it.key(), QStringLiteral("unknown fault"));
        s.faults.atFrame.insert(frame, *kind);
    }
    // byRequest is read last, from the same "faults" object.
    return readRequestFaults(r, f, s);
}

} // namespace

std::optional<Scenario> Scenario::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    // A parse error is reported by its byte offset in the input. A document that parses but is not
    // a JSON object is refused as well.
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    Reader r;
    if (doc.isNull())
        r.fail(QStringLiteral("offset %1").arg(parseError.offset), parseError.errorString());
    else if (!doc.isObject())
        r.fail(QStringLiteral("top level"), QStringLiteral("expected an object"));
    // s starts from Scenario's defaults, so anything the file omits keeps its default value.
    Scenario s;
    if (!r.failed()) {
        const QJsonObject root = doc.object();
        // "description" is allowed at the top level but never read. The sections are read in order
        // (controller, modules, classicBitmaps and faults, then script), and the chain stops at
        // the first failure. The chain's result is discarded because r.failed() already records
        // the outcome.
        r.onlyKeys(
            root, QStringLiteral("top level"),
            {"description", "controller", "trackModules", "gx20", "yq", "classicBitmaps", "faults", "script"})
            && readController(r, root, s.controller) && readModules(r, root, s) && readRest(r, root, s)
            && readScript(r, root, s);
    }
    // On failure, error is written only when a pointer was given. On success it is left untouched.
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return s;
}
