// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusJson.h"

#include "status/core/StatusTexts.h"

#include <QJsonArray>

namespace {

// Model indices from here up hold the second unit of a KX60: index kSecondUnit + a belongs to
// address a.
constexpr int kSecondUnit = ExtendedStatusModel::kAddresses;

// With 16 addresses, index 5 is named kx5 and index 21 is named kx5.1.
QString trackName(int unit)
{
    return unit >= kSecondUnit ? QStringLiteral("kx%1.1").arg(unit - kSecondUnit)
                               : QStringLiteral("kx%1").arg(unit);
}

// Keys both views share; the texts go in exactly as the model holds them.
template <class Model> void addSystem(QJsonObject& out, const Model& model, const QString& controller)
{
    out[QStringLiteral("controller")] = controller;
    out[QStringLiteral("systemStatus")] = model.txtSystem;
    out[QStringLiteral("protocolVersion")] = model.txtProtVer;
    out[QStringLiteral("systemVersion")] = model.txtSysVer;
}

} // namespace

namespace StatusJson {

// Every address gets a row whether or not a module answered, so a reader finds all of them and
// learns absence from the status text.
QJsonObject of(const ExtendedStatusModel& m, const QString& controller)
{
    QJsonObject out{{QStringLiteral("view"), QStringLiteral("extended")}};
    addSystem(out, m, controller);
    QJsonArray track;
    // "address" is the index itself, not the bus address the scan polled.
    for (int a = 0; a < ExtendedStatusModel::kAddresses; ++a) {
        QJsonObject row{{QStringLiteral("module"), trackName(a)},
                        {QStringLiteral("address"), a},
                        {QStringLiteral("type"), m.txtKXtype[a]},
                        {QStringLiteral("status"), m.txtKXstatus[a]},
                        {QStringLiteral("version"), m.txtKXversion[a]}};
        // Compared by text: a row carries the nested secondUnit object only when its type text
        // equals StatusTexts::KX60; otherwise the second unit's entries are not exported.
        if (m.txtKXtype[a] == StatusTexts::KX60) {
            row[QStringLiteral("secondUnit")] =
                QJsonObject{{QStringLiteral("module"), trackName(a + kSecondUnit)},
                            {QStringLiteral("status"), m.txtKXstatus[a + kSecondUnit]},
                            {QStringLiteral("version"), m.txtKXversion[a + kSecondUnit]}};
        }
        track.append(row);
    }
    QJsonArray gx;
    for (int g = 0; g < ExtendedStatusModel::kPeripherals; ++g) {
        gx.append(QJsonObject{{QStringLiteral("module"), QStringLiteral("gx%1").arg(g)},
                              {QStringLiteral("address"), g},
                              {QStringLiteral("status"), m.txtGXstatus[g]},
                              {QStringLiteral("version"), m.txtGXver[g]}});
    }
    // YQ modules appear only in the extended object; the classic one has no "yq" key.
    QJsonArray yq;
    for (int y = 0; y < ExtendedStatusModel::kYqModules; ++y) {
        yq.append(QJsonObject{{QStringLiteral("module"), QStringLiteral("yq%1").arg(y)},
                              {QStringLiteral("address"), y},
                              {QStringLiteral("status"), m.txtYQstatus[y]},
                              {QStringLiteral("version"), m.txtYQver[y]}});
    }
    out[QStringLiteral("trackModules")] = track;
    out[QStringLiteral("gx20")] = gx;
    out[QStringLiteral("yq")] = yq;
    return out;
}

// The classic object carries no module versions and no YQ list, but adds the DIP switches.
QJsonObject of(const ClassicStatusModel& m, const QString& controller)
{
    QJsonObject out{{QStringLiteral("view"), QStringLiteral("classic")}};
    addSystem(out, m, controller);
    QJsonArray dip;
    // DIP switch texts keep the model's order, switch 0 first.
    for (const QString& d : m.txtDIP)
        dip.append(d);
    out[QStringLiteral("dipSwitches")] = dip;
    QJsonArray track;
    for (int a = 0; a < ClassicStatusModel::kTrackUnits; ++a) {
        track.append(QJsonObject{{QStringLiteral("module"), trackName(a)},
                                 {QStringLiteral("address"), a},
                                 {QStringLiteral("type"), m.txtKXtype[a]},
                                 {QStringLiteral("status"), m.txtKXstatus[a]}});
    }
    QJsonArray gx;
    for (int g = 0; g < ClassicStatusModel::kPeripherals; ++g) {
        gx.append(QJsonObject{{QStringLiteral("module"), QStringLiteral("gx%1").arg(g)},
                              {QStringLiteral("address"), g},
                              {QStringLiteral("status"), m.txtGXstatus[g]}});
    }
    out[QStringLiteral("trackModules")] = track;
    out[QStringLiteral("gx20")] = gx;
    return out;
}

} // namespace StatusJson
