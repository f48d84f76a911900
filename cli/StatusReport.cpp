// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatusReport.h"

#include "common/TextTable.h"
#include "status/core/StatusJson.h"
#include "status/core/StatusTexts.h"

#include <QCoreApplication>

namespace {

// Unit indexes at or above the number of addresses stand for the second unit of a KX60 at index
// minus that number.
constexpr int kSecondUnit = ExtendedStatusModel::kAddresses;

QString trackName(int unit)
{
    // The second unit at kSecondUnit + 3 is named "kx3.1", the first unit at 3 just "kx3".
    return unit >= kSecondUnit ? QStringLiteral("kx%1.1").arg(unit - kSecondUnit)
                               : QStringLiteral("kx%1").arg(unit);
}

// The captions of the status views beside their values; the first row stands in for a header.
template <class Model>
QString systemBlock(const Model& model, const QString& controller, const QString& dipSwitches = QString())
{
    // The first caption and value take the place of a table header, so the block renders as plain
    // rows of two columns.
    TextTable table(
        {QCoreApplication::translate("StatusReport", "System Status"), StatusTexts::shown(model.txtSystem)});
    table.addRow({QCoreApplication::translate("StatusReport", "Protocol Version"),
                  StatusTexts::shown(model.txtProtVer)});
    table.addRow(
        {QCoreApplication::translate("StatusReport", "System Version"), StatusTexts::shown(model.txtSysVer)});
    table.addRow({QCoreApplication::translate("StatusReport", "Controller"), controller});
    // Only the classic view passes DIP switches, so the extended block has no such row.
    if (!dipSwitches.isEmpty())
        table.addRow({QCoreApplication::translate("StatusReport", "DIP Switches"), dipSwitches});
    return table.render();
}

// A row is worth a line unless the address holds no module; a missing answer ("-" or
// "Unknown") stays, since it may hide one.
bool shown(const QString& status)
{
    // Only the two not-found texts drop a row; any other text, an empty answer included, keeps it.
    return status != StatusTexts::NotFound && status != StatusTexts::NotFoundClassic;
}

} // namespace

QString StatusReport::text(const ExtendedStatusModel& m, const QString& controller)
{
    TextTable table({QCoreApplication::translate("StatusReport", "Module"),
                     QCoreApplication::translate("StatusReport", "Type"),
                     QCoreApplication::translate("StatusReport", "Status"),
                     QCoreApplication::translate("StatusReport", "Version"),
                     QCoreApplication::translate("StatusReport", "Second unit"),
                     QCoreApplication::translate("StatusReport", "Version")});
    // The loop covers first units only; a KX60 row also reads its second unit at a + kSecondUnit,
    // while every other row stays four cells wide.
    for (int a = 0; a < ExtendedStatusModel::kAddresses; ++a) {
        if (!shown(m.txtKXstatus[a]))
            continue;
        QStringList row{trackName(a), StatusTexts::shown(m.txtKXtype[a]),
                        StatusTexts::shown(m.txtKXstatus[a]), StatusTexts::shown(m.txtKXversion[a])};
        if (m.txtKXtype[a] == StatusTexts::KX60)
            row << StatusTexts::shown(m.txtKXstatus[a + kSecondUnit])
                << StatusTexts::shown(m.txtKXversion[a + kSecondUnit]);
        table.addRow(row);
    }
    // GX20 peripherals and then YQ modules follow the track modules, each only if something
    // answered at its address.
    for (int g = 0; g < ExtendedStatusModel::kPeripherals; ++g) {
        if (shown(m.txtGXstatus[g]))
            table.addRow({QStringLiteral("gx%1").arg(g), QStringLiteral("GX20"),
                          StatusTexts::shown(m.txtGXstatus[g]), StatusTexts::shown(m.txtGXver[g])});
    }
    for (int y = 0; y < ExtendedStatusModel::kYqModules; ++y) {
        if (shown(m.txtYQstatus[y]))
            table.addRow({QStringLiteral("yq%1").arg(y), QStringLiteral("YQ"),
                          StatusTexts::shown(m.txtYQstatus[y]), StatusTexts::shown(m.txtYQver[y])});
    }
    // The system block, a blank line, then the module table or "No modules found." when no row was
    // added.
    QString out = systemBlock(m, controller) + QLatin1Char('\n');
    return out
        + (table.isEmpty() ? QCoreApplication::translate("StatusReport", "No modules found.\n")
                           : table.render());
}

QString StatusReport::text(const ClassicStatusModel& m, const QString& controller)
{
    // "1 Off  2 On  3 Off  4 On"; blank switches when the controller did not say.
    QStringList dip;
    // Switches are numbered from 1, and an empty answer shows the dash so every switch keeps its
    // place in the line.
    for (int i = 0; i < ClassicStatusModel::kDipSwitches; ++i)
        dip.append(QStringLiteral("%1 %2").arg(i + 1).arg(
            m.txtDIP[i].isEmpty() ? StatusTexts::Dash : StatusTexts::shown(m.txtDIP[i])));

    TextTable table({QCoreApplication::translate("StatusReport", "Module"),
                     QCoreApplication::translate("StatusReport", "Type"),
                     QCoreApplication::translate("StatusReport", "Status")});
    // The classic table has no version columns and no YQ modules; the track rows are filtered the
    // same way as in the extended view.
    for (int a = 0; a < ClassicStatusModel::kTrackUnits; ++a) {
        if (shown(m.txtKXstatus[a]))
            table.addRow(
                {trackName(a), StatusTexts::shown(m.txtKXtype[a]), StatusTexts::shown(m.txtKXstatus[a])});
    }
    for (int g = 0; g < ClassicStatusModel::kPeripherals; ++g) {
        if (shown(m.txtGXstatus[g]))
            table.addRow({QStringLiteral("gx%1").arg(g), QStringLiteral("GX20"),
                          StatusTexts::shown(m.txtGXstatus[g])});
    }
    // The switches go on one line, two spaces apart, as the DIP row of the system block.
    QString out = systemBlock(m, controller, dip.join(QStringLiteral("  "))) + QLatin1Char('\n');
    return out
        + (table.isEmpty() ? QCoreApplication::translate("StatusReport", "No modules found.\n")
                           : table.render());
}

QJsonObject StatusReport::json(const ExtendedStatusModel& m, const QString& controller)
{
    // JSON comes whole from StatusJson, while the text is built here; the two views do not share a
    // layout.
    return StatusJson::of(m, controller);
}

QJsonObject StatusReport::json(const ClassicStatusModel& m, const QString& controller)
{
    return StatusJson::of(m, controller);
}
