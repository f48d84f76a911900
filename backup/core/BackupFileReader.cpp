// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFileReader.h"

#include "backup/core/BackupFileWriter.h"
#include "backup/core/BoundedJson.h"
#include "backup/core/ModuleNames.h"
#include "common/ModuleRegistry.h"
#include "protocol/Addressing.h"
#include "protocol/ControllerProtocol.h"
#include "protocol/ModuleTypes.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kVersionMax = 15857; // the most two 7-bit version fields can carry
constexpr int kControllerTypeMax = ControllerProtocol::kTypeMax;
constexpr int kDataValueMax = Addressing::kDataValueMax;
// Version 1 kept every reportable parameter for every module that reports some, and knew neither
// the scan's view nor values out of range.
constexpr int kFirstVersionByType = 2;

// Builds the dotted path used in error messages: an empty place gives the bare key, so at("",
// "created") is "created" and at("controller", "type") is "controller.type".
QString at(const QString& where, const char* key)
{
    return where.isEmpty() ? QLatin1String(key) : where + QLatin1Char('.') + QLatin1String(key);
}

// Appends a list index to a path, so item("modules.track", 2) gives "modules.track[2]".
QString item(const QString& where, qsizetype i)
{
    return QStringLiteral("%1[%2]").arg(where).arg(i);
}

} // namespace

// Checks run in file order and stop at the first failure: blank text, JSON syntax, the root
// object, the header, the controller, the scan (only from version 2), the modules, and last the
// cross-checks on second units and unknown places. The && chain short-circuits and fail keeps only
// the first message, so the error names the earliest problem.
std::optional<SystemSnapshot> BackupFileReader::read(const QByteArray& json, QString* error)
{
    BackupFileReader r;
    SystemSnapshot s;
    QString parseError;
    std::optional<QJsonValue> doc;
    // Without a copy: the text may be megabytes.
    if (std::all_of(json.begin(), json.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        r.fail(QString(), QStringLiteral("the file is empty"));
    else if (doc = BoundedJson::parse(json, &parseError); !doc)
        r.fail(QString(), parseError);
    else if (!doc->isObject())
        r.fail(QString(), QStringLiteral("not a KorvelConfig backup: the file holds no JSON object"));
    else if (const QJsonObject root = doc->toObject(); r.header(root, s))
        r.controller(root.value(QLatin1String("controller")), s.controller)
            && (r.m_version < kFirstVersionByType || r.scan(root.value(QLatin1String("scan")), s))
            && r.modules(root.value(QLatin1String("modules")), s) && r.trackUnits(s) && r.placesNotKnown(s);
    // The stored error text, not the chain's discarded result, decides the outcome; a half-filled
    // s is dropped whenever any message was set.
    if (!r.m_error.isEmpty()) {
        if (error)
            *error = r.m_error;
        return std::nullopt;
    }
    return s;
}

// Only the first failure is kept, and every call returns false so a check can end with return
// fail(...). With where "controller.type" and what "unknown model" the message is
// "controller.type: unknown model"; an empty where gives the bare text.
bool BackupFileReader::fail(const QString& where, const QString& what)
{
    if (m_error.isEmpty())
        m_error = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
    return false;
}

// Required keys are checked in the listed order, so the first missing one is reported; then any
// key outside required plus optional is refused, so nothing in the file is passed over unread.
bool BackupFileReader::keys(const QJsonObject& o, const QString& where,
                            std::initializer_list<const char*> required,
                            std::initializer_list<const char*> optional)
{
    QSet<QString> known;
    for (const char* k : required) {
        known.insert(QLatin1String(k));
        if (!o.contains(QLatin1String(k)))
            return fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(k)));
    }
    for (const char* k : optional)
        known.insert(QLatin1String(k));
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            return fail(where, QStringLiteral("unknown key %1").arg(BackupFileWriter::quoted(it.key())));
    }
    return true;
}

bool BackupFileReader::object(const QJsonValue& v, const QString& where, QJsonObject& out)
{
    if (!v.isObject())
        return fail(where, QStringLiteral("expected an object"));
    out = v.toObject();
    return true;
}

bool BackupFileReader::list(const QJsonValue& v, const QString& where, QJsonArray& out)
{
    if (!v.isArray())
        return fail(where, QStringLiteral("expected a list"));
    out = v.toArray();
    return true;
}

// Accepts only finite JSON numbers with no fraction inside lo..hi, both ends included: 3.0 passes
// as 3, 3.5 fails as not whole, and with range 0..1 a 2 fails as out of range. The range test
// comes before the int conversion, so out is only set from a value within lo..hi.
bool BackupFileReader::integer(const QJsonValue& v, const QString& where, int lo, int hi, int& out)
{
    if (!v.isDouble())
        return fail(where, QStringLiteral("expected a whole number"));
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return fail(where, QStringLiteral("%1 is not a whole number").arg(QString::number(d)));
    if (d < lo || d > hi)
        return fail(where,
                    QStringLiteral("%1 is out of range %2..%3").arg(QString::number(d)).arg(lo).arg(hi));
    out = int(d);
    return true;
}

// JSON null clears out and succeeds; any other non-number gets a message naming null as allowed,
// before integer applies its whole-number and range checks.
bool BackupFileReader::optionalInteger(const QJsonValue& v, const QString& where, int lo, int hi,
                                       std::optional<int>& out)
{
    if (v.isNull()) {
        out.reset();
        return true;
    }
    int n = 0;
    if (!v.isDouble())
        return fail(where, QStringLiteral("expected a whole number or null"));
    if (!integer(v, where, lo, hi, n))
        return false;
    out = n;
    return true;
}

// Null stores an absent value for ref. A number must be whole, within 0..kDataValueMax and
// accepted by the parameter's own rule; the message says "out of range" when the range text holds
// "..", otherwise "not one of", for a list of allowed values.
bool BackupFileReader::value(const QJsonValue& v, const QString& where, const ValueRef& ref,
                             SystemSnapshot& s)
{
    if (v.isNull()) {
        s.setValue(ref, std::nullopt);
        return true;
    }
    if (!v.isDouble())
        return fail(where, QStringLiteral("expected a whole number or null"));
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return fail(where, QStringLiteral("%1 is not a whole number").arg(QString::number(d)));
    if (d < 0 || d > kDataValueMax || !BackupParameters::accepts(ref, int(d))) {
        const QString range = BackupParameters::rangeText(ref);
        const QString what = range.contains(QLatin1String("..")) ? QStringLiteral("%1 is out of range %2")
                                                                 : QStringLiteral("%1 is not one of %2");
        return fail(where, what.arg(QString::number(d), range));
    }
    s.setValue(ref, int(d));
    return true;
}

// Fills created and tool and records the file's version in m_version, which later steps use to
// choose which keys the scan and each module may carry.
bool BackupFileReader::header(const QJsonObject& root, SystemSnapshot& s)
{
    // Format and version first: a newer file must say so rather than trip over a new key.
    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.isUndefined())
        return fail(QString(), QStringLiteral("not a KorvelConfig backup: \"format\" is missing"));
    if (format.toString() != QLatin1String(BackupFileWriter::kFormatName))
        return fail(QStringLiteral("format"),
                    QStringLiteral("not a KorvelConfig backup (expected \"%1\")")
                        .arg(QLatin1String(BackupFileWriter::kFormatName)));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (version.isUndefined())
        return fail(QString(), QStringLiteral("\"version\" is missing"));
    const double v = version.toDouble(0);
    if (!version.isDouble() || v != std::floor(v) || v < 1)
        return fail(QStringLiteral("version"),
                    QStringLiteral("expected a format version, a whole number from 1"));
    if (v > BackupFileWriter::kFormatVersion)
        return fail(QStringLiteral("version"),
                    QStringLiteral("the file has format version %1, newer than this KorvelConfig reads (%2)")
                        .arg(QString::number(v))
                        .arg(BackupFileWriter::kFormatVersion));
    m_version = int(v);
    // Version 1 files have no "scan" key and from version 2 it is required; no optional keys are
    // given, so neither version allows anything beyond its list.
    if (m_version < kFirstVersionByType
            ? !keys(root, QString(), {"format", "version", "created", "tool", "controller", "modules"})
            : !keys(root, QString(),
                    {"format", "version", "created", "tool", "controller", "scan", "modules"}))
        return false;
    const QJsonValue created = root.value(QLatin1String("created"));
    // A non-string gives an empty text and so an invalid time, which makes both failures produce
    // the same message.
    s.created = QDateTime::fromString(created.toString(), Qt::ISODate);
    if (!created.isString() || !s.created.isValid())
        return fail(QStringLiteral("created"),
                    QStringLiteral("expected a date and time such as \"2025-03-14T09:30:00Z\""));
    // Kept in UTC so a time written with any offset reads back as the same instant.
    s.created = s.created.toUTC();
    const QJsonValue tool = root.value(QLatin1String("tool"));
    if (!tool.isString())
        return fail(QStringLiteral("tool"), QStringLiteral("expected a text"));
    s.tool = tool.toString();
    return true;
}

// All three keys are required but each may be null. type is either a model name looked up through
// ModuleNames or a plain number up to the protocol's maximum; a name with no matching model fails,
// and the message lists the accepted names.
bool BackupFileReader::controller(const QJsonValue& v, SystemSnapshot::Controller& c)
{
    const QString where = QStringLiteral("controller");
    QJsonObject o;
    if (!object(v, where, o) || !keys(o, where, {"type", "protocolVersion", "systemVersion"}))
        return false;
    const QJsonValue type = o.value(QLatin1String("type"));
    if (type.isString()) {
        c.type = ModuleNames::controllerType(type.toString());
        if (!c.type)
            return fail(at(where, "type"),
                        QStringLiteral("unknown model %1 (expected ZB-K, ZB-E, ZB-N, WZLA or a number)")
                            .arg(BackupFileWriter::quoted(type.toString())));
    } else if (!optionalInteger(type, at(where, "type"), 0, kControllerTypeMax, c.type)) {
        return false;
    }
    return optionalInteger(o.value(QLatin1String("protocolVersion")), at(where, "protocolVersion"), 0,
                           kVersionMax, c.protocolVersion)
        && optionalInteger(o.value(QLatin1String("systemVersion")), at(where, "systemVersion"), 0,
                           kVersionMax, c.systemVersion);
}

// Read only for version 2 and later. view must be exactly "extended" or "classic" and sets
// classicView. Each notKnown entry names a family and address; unit must be 0 or 1 for track
// places and exactly 0 for the other families, and a place given twice is refused.
bool BackupFileReader::scan(const QJsonValue& v, SystemSnapshot& s)
{
    const QString where = QStringLiteral("scan");
    QJsonObject o;
    QJsonArray notKnown;
    if (!object(v, where, o) || !keys(o, where, {"view", "notKnown"})
        || !list(o.value(QLatin1String("notKnown")), at(where, "notKnown"), notKnown))
        return false;
    // A missing or non-text view reads as an empty string and fails the same test as a wrong word.
    const QString view = o.value(QLatin1String("view")).toString();
    if (view != QLatin1String("extended") && view != QLatin1String("classic"))
        return fail(at(where, "view"), QStringLiteral("expected \"extended\" or \"classic\""));
    s.classicView = view == QLatin1String("classic");
    for (qsizetype i = 0; i < notKnown.size(); ++i) {
        const QString w = item(at(where, "notKnown"), i);
        QJsonObject place;
        int unit = 0;
        if (!object(notKnown[i], w, place) || !keys(place, w, {"family", "address", "unit"}))
            return false;
        const QString family = place.value(QLatin1String("family")).toString();
        int address = 0;
        ModuleKey key;
        if (family == BackupFileWriter::familyKey(ModuleFamily::Track)) {
            if (!integer(place.value(QLatin1String("address")), at(w, "address"), 0,
                         ModuleKey::kTrackAddresses - 1, address))
                return false;
            if (!integer(place.value(QLatin1String("unit")), at(w, "unit"), 0, 1, unit))
                return false;
            key = ModuleKey::track(address, unit);
        } else if (family == BackupFileWriter::familyKey(ModuleFamily::Gx20)) {
            if (!integer(place.value(QLatin1String("address")), at(w, "address"), 0,
                         ModuleKey::kGx20Addresses - 1, address))
                return false;
            key = ModuleKey::gx20(address);
        } else if (family == BackupFileWriter::familyKey(ModuleFamily::Yq)) {
            if (!integer(place.value(QLatin1String("address")), at(w, "address"), 0,
                         ModuleKey::kYqAddresses - 1, address))
                return false;
            key = ModuleKey::yq(address);
        } else {
            return fail(at(w, "family"), QStringLiteral("expected \"track\", \"gx20\" or \"yq\""));
        }
        // Checked after the family branch: a non-track place must still carry unit 0, although its
        // key is built without it.
        if (key.family != ModuleFamily::Track
            && !integer(place.value(QLatin1String("unit")), at(w, "unit"), 0, 0, unit))
            return false;
        if (std::find(s.notKnown.begin(), s.notKnown.end(), key) != s.notKnown.end())
            return fail(w, QStringLiteral("this place is listed twice"));
        s.notKnown.push_back(key);
    }
    return true;
}

// Each entry names a set and parameter key among this module's value references, plus a reported
// number. The slot must still be empty and the number must fail the parameter's own accepts rule,
// so in-range values appear only in the ordinary value lists; the number is then stored as the
// slot's value.
bool BackupFileReader::outOfRange(const QJsonObject& module, const QString& where, const ModuleKey& key,
                                  SystemSnapshot& s)
{
    QJsonArray entries;
    if (!list(module.value(QLatin1String("outOfRange")), at(where, "outOfRange"), entries))
        return false;
    const std::vector<ValueRef> refs = s.valueRefs(key);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString w = item(at(where, "outOfRange"), i);
        QJsonObject o;
        int reported = 0;
        if (!object(entries[i], w, o) || !keys(o, w, {"set", "key", "reported"})
            || !integer(o.value(QLatin1String("reported")), at(w, "reported"), 0, kDataValueMax, reported))
            return false;
        const QString setName = o.value(QLatin1String("set")).toString();
        const QString keyName = o.value(QLatin1String("key")).toString();
        const auto ref = std::find_if(refs.begin(), refs.end(), [&](const ValueRef& r) {
            return BackupParameters::setKey(r.set) == setName && BackupParameters::key(r) == keyName;
        });
        if (ref == refs.end())
            return fail(w,
                        QStringLiteral("no value %1 in set %2")
                            .arg(BackupFileWriter::quoted(keyName), BackupFileWriter::quoted(setName)));
        // Called after the module's active and permanent sets were read, so a parameter with a
        // value there cannot also be reported out of range, while one written as null can carry
        // its report here.
        if (s.value(*ref) || s.reportedOutOfRange(*ref))
            return fail(w, QStringLiteral("%1.%2 has a value already").arg(setName, keyName));
        if (BackupParameters::accepts(*ref, reported))
            return fail(at(w, "reported"),
                        QStringLiteral("%1 is within range %2, so it is no out-of-range report")
                            .arg(reported)
                            .arg(BackupParameters::rangeText(*ref)));
        s.setValue(*ref, reported);
    }
    return true;
}

// All three family lists are required, though each may be empty, and they are read in the order
// track, gx20, yq, stopping at the first bad module.
bool BackupFileReader::modules(const QJsonValue& v, SystemSnapshot& s)
{
    const QString where = QStringLiteral("modules");
    QJsonObject o;
    QJsonArray track, gx20, yq;
    if (!object(v, where, o) || !keys(o, where, {"track", "gx20", "yq"})
        || !list(o.value(QLatin1String("track")), at(where, "track"), track)
        || !list(o.value(QLatin1String("gx20")), at(where, "gx20"), gx20)
        || !list(o.value(QLatin1String("yq")), at(where, "yq"), yq))
        return false;
    for (qsizetype i = 0; i < track.size(); ++i) {
        if (!trackModule(track[i], item(at(where, "track"), i), s))
            return false;
    }
    for (qsizetype i = 0; i < gx20.size(); ++i) {
        if (!gx20Module(gx20[i], item(at(where, "gx20"), i), s))
            return false;
    }
    for (qsizetype i = 0; i < yq.size(); ++i) {
        if (!yqModule(yq[i], item(at(where, "yq"), i), s))
            return false;
    }
    return true;
}

// m_listedAt maps each module key to the path of its first listing, so a duplicate's error names
// both places, such as "address 4, unit 1 is listed twice (also at modules.track[0])"; trackUnits
// uses the same map to point at a second unit's entry.
bool BackupFileReader::firstListing(const ModuleKey& key, const QString& where)
{
    if (m_listedAt.contains(key)) {
        const QString place = key.family == ModuleFamily::Track
            ? QStringLiteral("address %1, unit %2").arg(key.address).arg(key.unit)
            : QStringLiteral("address %1").arg(key.address);
        return fail(where,
                    QStringLiteral("%1 is listed twice (also at %2)").arg(place, m_listedAt.value(key)));
    }
    m_listedAt.insert(key, where);
    return true;
}

// Reads one track module: address, unit, a type given by name and an optional version. The type
// must be known, and unit 1 is allowed only for a KX60. Values follow only when holdsValues is
// true; for other modules any active, permanent or outOfRange key is refused.
bool BackupFileReader::trackModule(const QJsonValue& v, const QString& where, SystemSnapshot& s)
{
    QJsonObject o;
    int address = 0;
    int unit = 0;
    std::optional<int> version;
    if (!object(v, where, o)
        || !keys(o, where, {"address", "unit", "type", "version"},
                 m_version < kFirstVersionByType
                     ? std::initializer_list<const char*>{"active", "permanent"}
                     : std::initializer_list<const char*>{"active", "permanent", "outOfRange"})
        || !integer(o.value(QLatin1String("address")), at(where, "address"), 0,
                    ModuleKey::kTrackAddresses - 1, address)
        || !integer(o.value(QLatin1String("unit")), at(where, "unit"), 0, 1, unit))
        return false;
    const std::optional<int> type = ModuleNames::trackTypeCode(o.value(QLatin1String("type")).toString());
    if (!type)
        return fail(at(where, "type"),
                    QStringLiteral("expected \"KX-R\", \"KX60\", \"WZLA-m\" or \"unknown\""));
    if (unit == 1 && *type != KxCode::KX60)
        return fail(at(where, "unit"), QStringLiteral("only a KX60 has a second unit"));
    if (!optionalInteger(o.value(QLatin1String("version")), at(where, "version"), 0, kVersionMax, version))
        return false;
    const ModuleKey key = ModuleKey::track(address, unit);
    if (!firstListing(key, where))
        return false;
    SystemSnapshot::TrackModule& m = s.addTrack(address, unit, *type, version);
    for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
        const QString setKey = BackupParameters::setKey(set);
        const QString setWhere = where + QLatin1Char('.') + setKey;
        const QJsonValue values = o.value(setKey);
        // holdsValues depends only on the module just added, so both sets take the same branch.
        if (!m.holdsValues()) {
            if (!values.isUndefined())
                return fail(setWhere,
                            QStringLiteral("a %1 keeps no values the tool can read")
                                .arg(ModuleNames::trackType(*type)));
            continue;
        }
        QJsonObject vo;
        if (values.isUndefined())
            return fail(where, QStringLiteral("\"%1\" is missing").arg(setKey));
        if (!object(values, setWhere, vo))
            return false;
        // In version 1 files every parameter up to kTrackParameters must be present whatever the
        // type; from version 2 only those the module's capabilities can read, and any other
        // present parameter is refused.
        const ModuleTypes::Capabilities caps = s.trackCapabilities(key);
        for (int code = TrackProtocol::kFirstCode; code <= BackupParameters::kTrackParameters; ++code) {
            const char* name = TrackProtocol::parameter(code)->key;
            const bool held = m_version < kFirstVersionByType || caps.canRead(code);
            if (!held && vo.contains(QLatin1String(name)))
                return fail(at(setWhere, name),
                            QStringLiteral("a %1 does not report it").arg(ModuleTypes::displayName(*type)));
            if (!held)
                continue;
            if (!vo.contains(QLatin1String(name)))
                return fail(setWhere, QStringLiteral("\"%1\" is missing").arg(QLatin1String(name)));
            if (!value(vo.value(QLatin1String(name)), at(setWhere, name), ValueRef::track(key, set, code), s))
                return false;
        }
        // A second pass refuses keys that are no parameter name or name a parameter past the
        // backed-up range; names already read above pass again here.
        for (auto it = vo.begin(); it != vo.end(); ++it) {
            const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(it.key());
            if (!p || p->code > BackupParameters::kTrackParameters)
                return fail(setWhere,
                            QStringLiteral("unknown key %1").arg(BackupFileWriter::quoted(it.key())));
        }
    }
    // From version 2 a module that holds values must carry the list, even if empty; version 1
    // files never reach this branch.
    if (m.holdsValues() && m_version >= kFirstVersionByType) {
        if (!o.contains(QLatin1String("outOfRange")))
            return fail(where, QStringLiteral("\"outOfRange\" is missing"));
        return outOfRange(o, where, key, s);
    }
    // Reached for types that keep no values, or for any version 1 module, where keys already
    // refused the key.
    if (o.contains(QLatin1String("outOfRange")))
        return fail(
            at(where, "outOfRange"),
            QStringLiteral("a %1 keeps no values the tool can read").arg(ModuleNames::trackType(*type)));
    return true;
}

// Runs after all modules are read, since the unit 0 entry may come later in the list than unit 1.
// If address 5 unit 1 is present, address 5 unit 0 must be listed as a KX60; otherwise the error
// points at the unit 1 entry's path.
bool BackupFileReader::trackUnits(const SystemSnapshot& s)
{
    // A scan asks for a second unit only after the first answered as a KX60.
    for (const auto& m : s.track) {
        if (m.unit != 1)
            continue;
        const ModuleKey first = ModuleKey::track(m.address, 0);
        if (s.trackType(first) != KxCode::KX60)
            return fail(m_listedAt.value(m.key()),
                        QStringLiteral("KX60 %1.1 is listed without a KX60 %1.0").arg(m.address));
    }
    return true;
}

// A place the scan lists as not known may not also hold a module; this runs last because it needs
// every module read, and errors name the entry as scan.notKnown[i].
bool BackupFileReader::placesNotKnown(const SystemSnapshot& s)
{
    for (std::size_t i = 0; i < s.notKnown.size(); ++i) {
        if (s.contains(s.notKnown[i]))
            return fail(item(QStringLiteral("scan.notKnown"), qsizetype(i)),
                        QStringLiteral("a module is listed at this place"));
    }
    return true;
}

// From version 2 outOfRange is among the required keys, so it must be present; in version 1 files
// the key check refuses it.
bool BackupFileReader::gx20Module(const QJsonValue& v, const QString& where, SystemSnapshot& s)
{
    QJsonObject o;
    int address = 0;
    std::optional<int> version;
    if (!object(v, where, o)
        || !(m_version < kFirstVersionByType
                 ? keys(o, where, {"address", "version", "active", "permanent"})
                 : keys(o, where, {"address", "version", "active", "permanent", "outOfRange"}))
        || !integer(o.value(QLatin1String("address")), at(where, "address"), 0, ModuleKey::kGx20Addresses - 1,
                    address)
        || !optionalInteger(o.value(QLatin1String("version")), at(where, "version"), 0, kVersionMax, version))
        return false;
    const ModuleKey key = ModuleKey::gx20(address);
    if (!firstListing(key, where))
        return false;
    s.addGx20(address, version);
    return gxSet(o.value(QLatin1String("active")), at(where, "active"), key, SettingsSet::Active, s)
        && gxSet(o.value(QLatin1String("permanent")), at(where, "permanent"), key, SettingsSet::Permanent, s)
        && (m_version < kFirstVersionByType || outOfRange(o, where, key, s));
}

// Reads one settings set of a GX20: a default timing, then a devices list that must hold each
// device number from 0 to kGxDevices - 1 exactly once, in any order. A duplicate is refused where
// it appears; the first missing number is reported after the whole list is read.
bool BackupFileReader::gxSet(const QJsonValue& v, const QString& where, const ModuleKey& key, SettingsSet set,
                             SystemSnapshot& s)
{
    QJsonObject o;
    QJsonArray devices;
    if (!object(v, where, o) || !keys(o, where, {"defaultTiming", "devices"})
        || !value(o.value(QLatin1String("defaultTiming")), at(where, "defaultTiming"),
                  ValueRef::gx20(key, set, GxField::DefaultTiming), s)
        || !list(o.value(QLatin1String("devices")), at(where, "devices"), devices))
        return false;
    QSet<int> seen;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const QString w = item(at(where, "devices"), i);
        QJsonObject d;
        int device = 0;
        if (!object(devices[i], w, d) || !keys(d, w, {"device", "timing", "power"})
            || !integer(d.value(QLatin1String("device")), at(w, "device"), 0,
                        BackupParameters::kGxDevices - 1, device))
            return false;
        if (seen.contains(device))
            return fail(at(w, "device"), QStringLiteral("device %1 is listed twice").arg(device));
        seen.insert(device);
        const ValueRef timing = ValueRef::gx20(key, set, GxField::Timing, device);
        const ValueRef power = ValueRef::gx20(key, set, GxField::Power, device);
        if (!value(d.value(QLatin1String("timing")), at(w, "timing"), timing, s)
            || !value(d.value(QLatin1String("power")), at(w, "power"), power, s))
            return false;
    }
    for (int device = 0; device < BackupParameters::kGxDevices; ++device) {
        if (!seen.contains(device))
            return fail(at(where, "devices"), QStringLiteral("device %1 is missing").arg(device));
    }
    return true;
}

// A YQ module carries only an address and an optional version; no settings are read for it, but a
// duplicate address is still refused.
bool BackupFileReader::yqModule(const QJsonValue& v, const QString& where, SystemSnapshot& s)
{
    QJsonObject o;
    int address = 0;
    std::optional<int> version;
    if (!object(v, where, o) || !keys(o, where, {"address", "version"})
        || !integer(o.value(QLatin1String("address")), at(where, "address"), 0, ModuleKey::kYqAddresses - 1,
                    address)
        || !optionalInteger(o.value(QLatin1String("version")), at(where, "version"), 0, kVersionMax, version))
        return false;
    if (!firstListing(ModuleKey::yq(address), where))
        return false;
    s.addYq(address, version);
    return true;
}
