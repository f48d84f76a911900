// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/core/SystemRecords.h"

#include "backup/core/ModuleNames.h"
#include "sheet/core/SettingsTables.h"
#include "sheet/core/SheetTexts.h"
#include "sheet/core/SystemSheet.h"

#include <QCoreApplication>

namespace SystemRecords {

namespace {

QString familyKey(ModuleFamily family)
{
    switch (family) {
    case ModuleFamily::Track:
        return QStringLiteral("track");
    case ModuleFamily::Gx20:
        return QStringLiteral("gx20");
    case ModuleFamily::Yq:
        return QStringLiteral("yq");
    }
    return {};
}

// A track module's type is looked up in the snapshot by key; GX20 and YQ have one fixed type key
// each.
QString typeKey(const SystemSnapshot& s, const ModuleKey& key)
{
    switch (key.family) {
    case ModuleFamily::Track:
        return ModuleNames::trackType(s.trackType(key));
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20");
    case ModuleFamily::Yq:
        return QStringLiteral("YQ");
    }
    return {};
}

QString number(std::optional<int> v)
{
    return v ? QString::number(*v) : QString();
}

// One record's twelve fields. fields() returns them in header() order, and a field left unset
// comes out as an empty string.
struct Record {
    QString family, address, unit, module, type, set, key, setting, value, reported, state, text;

    QStringList fields() const
    {
        return {family, address, unit, module, type, set, key, setting, value, reported, state, text};
    }
};

Record moduleRecord(const SystemSnapshot& s, const ModuleKey& key)
{
    Record r;
    r.family = familyKey(key.family);
    r.address = QString::number(key.address);
    r.unit = QString::number(key.unit);
    // A key the snapshot does not hold, such as a place not known, gets its place name and no
    // type.
    r.module = s.contains(key) ? s.moduleName(key) : SystemSheet::placeName(key);
    r.type = s.contains(key) ? typeKey(s, key) : QString();
    return r;
}

Record versionRecord(const QString& key, const QString& setting, std::optional<int> version)
{
    Record r;
    r.key = key;
    r.setting = setting;
    r.value = number(version);
    // Without a version, the value is blank and the state is missing, while the text reads "not
    // known".
    r.state = version ? kKnown : kMissing;
    r.text = SheetTexts::version(version);
    return r;
}

} // namespace

// Untranslated and fixed; its order must match Record::fields.
QStringList header()
{
    return {QStringLiteral("family"),   QStringLiteral("address"), QStringLiteral("unit"),
            QStringLiteral("module"),   QStringLiteral("type"),    QStringLiteral("set"),
            QStringLiteral("key"),      QStringLiteral("setting"), QStringLiteral("value"),
            QStringLiteral("reported"), QStringLiteral("state"),   QStringLiteral("text")};
}

std::vector<QStringList> rows(const SystemSnapshot& s)
{
    // Records come in a fixed order: the controller's type and two versions, then each module's
    // version and each of its settings, then one record for each place not known.
    std::vector<QStringList> out;
    const auto& c = s.controller;
    const QString model = c.type ? ModuleNames::controllerModel(*c.type) : QString();
    {
        // The type as the file writes it: a known model by name, any other by its number.
        Record type;
        type.key = QStringLiteral("type");
        type.setting = QCoreApplication::translate("SystemRecords", "Controller");
        // A known model goes in by name and any other type by number, so type 7 with no model
        // writes "7". With no type, the value is empty, the state is missing and the text is "not
        // known".
        type.value = model.isEmpty() ? number(c.type) : model;
        type.state = c.type ? kKnown : kMissing;
        type.text = c.type ? (model.isEmpty() ? type.value : model) : SheetTexts::notKnown();
        // Each record is taken by copy and gets the controller's identity; address, unit and set
        // stay blank.
        for (Record r : {type,
                         versionRecord(QStringLiteral("protocolVersion"),
                                       QCoreApplication::translate("SystemRecords", "Protocol version"),
                                       c.protocolVersion),
                         versionRecord(QStringLiteral("systemVersion"),
                                       QCoreApplication::translate("SystemRecords", "System version"),
                                       c.systemVersion)}) {
            r.family = QStringLiteral("controller");
            r.module = QCoreApplication::translate("SystemRecords", "Controller");
            r.type = model.isEmpty() ? number(c.type) : model;
            out.push_back(r.fields());
        }
    }
    for (const ModuleKey& key : s.modules()) {
        std::optional<int> version;
        // The version comes from whichever family's table holds the key. If none does, it stays
        // empty and the record reads missing.
        if (const auto* m = s.findTrack(key))
            version = m->version;
        else if (const auto* g = s.findGx20(key))
            version = g->version;
        else if (const auto* y = s.findYq(key))
            version = y->version;
        const Record module = moduleRecord(s, key);
        // Key and setting come from versionRecord; the identity fields are copied from the module
        // record below.
        Record v = versionRecord(QStringLiteral("version"),
                                 QCoreApplication::translate("SystemRecords", "Version"), version);
        v.family = module.family;
        v.address = module.address;
        v.unit = module.unit;
        v.module = module.module;
        v.type = module.type;
        out.push_back(v.fields());
        for (const ValueRef& ref : s.valueRefs(key)) {
            Record r = module;
            r.set = BackupParameters::setKey(ref.set);
            r.key = BackupParameters::key(ref);
            r.setting = SheetTexts::setting(ref);
            const auto value = s.value(ref);
            // An out-of-range number is looked up only when no value is kept, so a known record
            // never shows one. The state is known, else outOfRange, else missing.
            const auto reported = value ? std::nullopt : s.reportedOutOfRange(ref);
            r.value = number(value);
            r.reported = number(reported);
            r.state = value ? kKnown : reported ? kOutOfRange : kMissing;
            // The text is the one the settings tables show, so the records and the sheet agree.
            r.text = SettingsTables::cell(s, ref).text;
            out.push_back(r.fields());
        }
    }
    // Each place whose presence is not known gets one record keyed "present", with no value.
    for (const ModuleKey& key : s.notKnown) {
        Record r = moduleRecord(s, key);
        r.key = QStringLiteral("present");
        r.setting = QCoreApplication::translate("SystemRecords", "Present");
        r.state = kNotKnown;
        r.text = QCoreApplication::translate("SystemRecords", "not known whether a module is there");
        out.push_back(r.fields());
    }
    return out;
}

} // namespace SystemRecords
