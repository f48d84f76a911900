// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BackupSummary.h"

#include "tests/backup/SnapshotSamples.h"

#include <QJsonArray>
#include <QTest>

// What a backup holds, module by module, as a table and as JSON.
class tst_BackupSummary : public QObject {
    Q_OBJECT
private slots:
    void text();
    void json();
};

namespace {

// The sample system with three values that never came: two of the KX60's second unit, one of GX20 2.
SystemSnapshot withGaps()
{
    // Starts from the full sample and sets three values to nullopt, which the summary counts as
    // missing.
    SystemSnapshot s = SnapshotSamples::full();
    s.setValue(ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Active, 1), std::nullopt);
    s.setValue(ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Permanent, 9), std::nullopt);
    s.setValue(ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Active, GxField::Power, 63), std::nullopt);
    return s;
}

} // namespace

void tst_BackupSummary::text()
{
    // The footer sums the columns: 24 + 18 + 18 + 0 + 0 + 258 + 258 + 0 = 576 values and 2 + 1 = 3
    // missing. It names the file passed as the second argument.
    QCOMPARE(BackupSummary::text(withGaps(), QStringLiteral("layout.json")),
             QStringLiteral("Module  Type     Version  Values  Missing\n"
                            "kx3     KX-R     1.03 A       24        0\n"
                            "kx5     KX60     1.03 A       18        0\n"
                            "kx5.1   KX60     1.03 A       18        2\n"
                            "kx7     WZLA-m   1.01          0        0\n"
                            "kx9     unknown  Unknown       0        0\n"
                            "gx0     GX20     1.00 E      258        0\n"
                            "gx2     GX20     1.00 G      258        1\n"
                            "yq1     YQ       1.00 B        0        0\n"
                            "\n"
                            "layout.json: 8 modules, 576 values, 3 missing.\n"));
}

void tst_BackupSummary::json()
{
    const QJsonObject o = BackupSummary::json(withGaps(), QStringLiteral("layout.json"));
    QCOMPARE(o[QStringLiteral("file")].toString(), QStringLiteral("layout.json"));
    QCOMPARE(o[QStringLiteral("created")].toString(), QStringLiteral("2025-03-14T09:30:00Z"));
    QCOMPARE(o[QStringLiteral("values")].toInt(), 576);
    QCOMPARE(o[QStringLiteral("missing")].toInt(), 3);
    const QJsonArray modules = o[QStringLiteral("modules")].toArray();
    QCOMPARE(modules.size(), 8);
    // Index 2 is the third module, kx5.1, in the same order as the table rows.
    const QJsonObject second = modules[2].toObject();
    QCOMPARE(second[QStringLiteral("id")].toString(), QStringLiteral("kx5.1"));
    // module is a display name with a space, KX60 5.1, while id keeps the dotted form kx5.1.
    QCOMPARE(second[QStringLiteral("module")].toString(), QStringLiteral("KX60 5.1"));
    QCOMPARE(second[QStringLiteral("type")].toString(), QStringLiteral("KX60"));
    // The JSON keeps the raw version number 1031, which the table shows formatted.
    QCOMPARE(second[QStringLiteral("version")].toInt(), 1031);
    QCOMPARE(second[QStringLiteral("missing")].toInt(), 2);
    // A version the scan did not give is null, not 0.
    SystemSnapshot classic = SnapshotSamples::full();
    // track[0] is the first module, kx3; its version is cleared as if the scan had not reported
    // one.
    classic.track[0].version = std::nullopt;
    QVERIFY(BackupSummary::json(classic, QString())[QStringLiteral("modules")][0][QStringLiteral("version")]
                .isNull());
}

QTEST_GUILESS_MAIN(tst_BackupSummary)
#include "tst_BackupSummary.moc"
