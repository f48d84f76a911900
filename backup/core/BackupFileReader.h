// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <initializer_list>
#include <optional>

// Reads the text of a backup file and checks all of it: its form, the format and version, every
// key, every range, every address and duplicates. The first problem stops it, with a message
// that names the place, e.g. "modules.track[3].permanent.ocdMode: 9 is out of range 0..2".
class BackupFileReader {
public:
    static std::optional<SystemSnapshot> read(const QByteArray& json, QString* error);

private:
    bool fail(const QString& where, const QString& what);
    bool keys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> required,
              std::initializer_list<const char*> optional = {});
    bool object(const QJsonValue& v, const QString& where, QJsonObject& out);
    bool list(const QJsonValue& v, const QString& where, QJsonArray& out);
    bool integer(const QJsonValue& v, const QString& where, int lo, int hi, int& out);
    bool optionalInteger(const QJsonValue& v, const QString& where, int lo, int hi, std::optional<int>& out);
    bool value(const QJsonValue& v, const QString& where, const ValueRef& ref, SystemSnapshot& s);

    bool header(const QJsonObject& root, SystemSnapshot& s);
    bool controller(const QJsonValue& v, SystemSnapshot::Controller& c);
    bool scan(const QJsonValue& v, SystemSnapshot& s);
    bool outOfRange(const QJsonObject& module, const QString& where, const ModuleKey& key, SystemSnapshot& s);
    bool modules(const QJsonValue& v, SystemSnapshot& s);
    bool trackModule(const QJsonValue& v, const QString& where, SystemSnapshot& s);
    bool trackUnits(const SystemSnapshot& s);
    bool placesNotKnown(const SystemSnapshot& s);
    bool gx20Module(const QJsonValue& v, const QString& where, SystemSnapshot& s);
    bool gxSet(const QJsonValue& v, const QString& where, const ModuleKey& key, SettingsSet set,
               SystemSnapshot& s);
    bool yqModule(const QJsonValue& v, const QString& where, SystemSnapshot& s);
    bool firstListing(const ModuleKey& key, const QString& where);

    QString m_error;
    int m_version = 0;
    // Where each module was listed, for the message about a second listing.
    QMap<ModuleKey, QString> m_listedAt;
};
