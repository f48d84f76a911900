// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"
#include "OtherValue.h"

#include "backup/core/BackupFile.h"
#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>

// korvelctl with the largest system: a whole round trip of backup, change, compare, restore and
// compare that would notice any address, unit, set or GX20 device left out; and the refusals
// that keep a good backup from being replaced by accident.
class tst_ctl_roundtrip : public QObject {
    Q_OBJECT
private slots:
    void wholeSystemRoundTrip();
    void existingFileNeedsForce();
    void notARegularFileIsNeverReplaced();
    void backupToStandardOutput();
    void dryRunSaysWhetherARestoreWouldWrite();

private:
    // Every test of the class shares m_dir, so each one uses its own file name.
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

namespace {

using namespace TrackProtocol;

QString id(const QString& module, const QString& set, const QString& key)
{
    // Module, set and key joined with spaces; the comparison rows are turned into the same form
    // below, so the two sets can be compared directly.
    return module + QLatin1Char(' ') + set + QLatin1Char(' ') + key;
}

QByteArray fileText(const QString& path)
{
    QFile f(path);
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tst_ctl_roundtrip::wholeSystemRoundTrip()
{
    // The lambda passed to model below changes the virtual controller's scenario and returns the
    // ids of everything it changed.
    CtlHost h(Scenario::largestScenario());
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + path("largest.json"));
    QVERIFY2(backup.exitCode == 0, backup.describe());

    // Every value a module takes changes, in both sets, on every unit and every GX20 device; each
    // change is noted as the comparison will name it.
    QSet<QString> changed = h.model([](VirtualController& vc) {
        QSet<QString> out;
        Scenario& s = vc.scenario();
        for (int unit = 0; unit < Scenario::kTrackUnits; ++unit) {
            auto& u = s.track[std::size_t(unit)];
            // Absent units hold nothing and are skipped.
            if (!u.present)
                continue;
            const ModuleTypes::Capabilities caps =
                ModuleTypes::track(ModuleTypes::fromStatusTypeField(u.typeField));
            // Units 0-15 are named kx0 to kx15, later ones kxN.1 with N = unit - 16; unit 17, for
            // example, is kx1.1.
            const QString module =
                unit < 16 ? QStringLiteral("kx%1").arg(unit) : QStringLiteral("kx%1.1").arg(unit - 16);
            for (int code = kFirstCode; code <= kLastReportableCode; ++code) {
                // Codes that cannot be both read and written are left as they are and are not
                // counted.
                if (!caps.canWrite(code) || !caps.canRead(code))
                    continue;
                // otherTrackValue is used so that each counted id is a value that really differs
                // from the backup.
                u.active[std::size_t(code)] = otherTrackValue(code, u.active[std::size_t(code)]);
                u.permanent[std::size_t(code)] = otherTrackValue(code, u.permanent[std::size_t(code)]);
                out << id(module, QStringLiteral("active"), QLatin1String(parameter(code)->key))
                    << id(module, QStringLiteral("permanent"), QLatin1String(parameter(code)->key));
            }
        }
        for (int g = 0; g < Scenario::kGxUnits; ++g) {
            auto& unit = s.gx[std::size_t(g)];
            const QString module = QStringLiteral("gx%1").arg(g);
            for (auto [set, name] : {std::pair{&unit.active, QStringLiteral("active")},
                                     std::pair{&unit.permanent, QStringLiteral("permanent")}}) {
                // Adding 1 modulo 128 always changes a timing, wrapping 127 to 0; power wraps
                // modulo 4, so 3 becomes 0.
                set->defaultTiming = quint8((set->defaultTiming + 1) % 128);
                out << id(module, name, QStringLiteral("defaultTiming"));
                // A GX20 set holds defaultTiming plus a timing and a power per device, 1 + 2 × 64
                // = 129 values, so the GX20 units give 8 × 2 × 129 = 2064 ids and the KX60 units
                // 16 × 2 × 2 × 8 = 512, 2576 in all.
                for (int d = 0; d < Scenario::kGxDevices; ++d) {
                    set->timing[std::size_t(d)] = quint8((set->timing[std::size_t(d)] + 1) % 128);
                    set->power[std::size_t(d)] = quint8((set->power[std::size_t(d)] + 1) % 4);
                    out << id(module, name, QStringLiteral("devices[%1].timing").arg(d))
                        << id(module, name, QStringLiteral("devices[%1].power").arg(d));
                }
            }
        }
        return out;
    });
    // 16 KX60 modules, two units each, eight values each take per set; eight GX20 units.
    QCOMPARE(changed.size(), 16 * 2 * 2 * 8 + 8 * 2 * 129);

    const CtlRun before = h.ctl(QStringLiteral("compare --json ") + path("largest.json"));
    // Exit code 1 means the controller now differs from the backup.
    QVERIFY2(before.exitCode == 1, before.describe());
    QSet<QString> differences;
    for (const QJsonValue& row : before.json()[QStringLiteral("differences")].toArray()) {
        // Every difference must be a changed value, never a module present on one side only.
        QCOMPARE(row[QStringLiteral("kind")].toString(), QStringLiteral("value"));
        differences << id(row[QStringLiteral("id")].toString(), row[QStringLiteral("set")].toString(),
                          row[QStringLiteral("key")].toString());
    }
    // Equal sets show that the backup held every changed value and that compare names nothing
    // else.
    QCOMPARE(differences, changed);

    // Both sets are restored, and --yes answers the confirmation.
    const CtlRun restore =
        h.ctl(QStringLiteral("restore --yes --sets permanent,active ") + path("largest.json"));
    QVERIFY2(restore.exitCode == 0, restore.describe());
    // The count written and confirmed must be exactly the 2576 changes.
    QVERIFY2(restore.out.contains(QStringLiteral("\n%1 written and confirmed.\n").arg(changed.size())),
             restore.describe());

    const CtlRun after = h.ctl(QStringLiteral("compare ") + path("largest.json"));
    // Exit code 0 after the restore shows nothing is left to differ.
    QVERIFY2(after.exitCode == 0, after.describe());
}

void tst_ctl_roundtrip::existingFileNeedsForce()
{
    CtlHost h;
    const QString name = path("keep.json");
    QCOMPARE(h.ctl(QStringLiteral("backup ") + name).exitCode, 0);
    const QByteArray good = fileText(name);
    // With GX20 2 silent, any new backup lacks that unit's values.
    h.host.inspect([](VirtualController& vc) { vc.scenario().gx[2].silent = true; });

    // The frame count is noted so the refusal can be shown not to have talked to the controller at
    // all.
    const qint64 frames = h.frames();
    const CtlRun refused = h.ctl(QStringLiteral("backup ") + name);
    QVERIFY2(refused.exitCode == 4, refused.describe());
    QCOMPARE(refused.err,
             QStringLiteral("korvelctl: %1 exists already and is left as it is.\n  --force replaces it.\n")
                 .arg(name));
    QCOMPARE(fileText(name), good);
    QCOMPARE(h.frames(), frames);

    // Replacing it with a worse backup says what is lost, and the status says the backup lacks values.
    const CtlRun forced = h.ctl(QStringLiteral("backup --force ") + name);
    // Exit code 3: the backup was written, but it lacks values.
    QVERIFY2(forced.exitCode == 3, forced.describe());
    // 258 is the 2 × 129 values of the one silent GX20 unit.
    QVERIFY2(
        forced.err.contains(QStringLiteral("The file it replaced held 258 values that this backup lacks.")),
        forced.describe());
    // The file on disk is now the worse backup, missing those same 258 values.
    QCOMPARE(BackupFile::load(name, nullptr)->missingCount(), 258);
}

void tst_ctl_roundtrip::notARegularFileIsNeverReplaced()
{
    CtlHost h;
    const QString fifo = path("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO and a directory are both refused, even with --force.
    for (const QString& target : {fifo, m_dir.path()}) {
        const CtlRun r = h.ctl(QStringLiteral("backup --force ") + target);
        QVERIFY2(r.exitCode == 4, r.describe());
        QVERIFY2(r.err.contains(QStringLiteral("is not a regular file")), r.describe());
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    // The FIFO is still a FIFO afterwards and has not been replaced by a regular file.
    QVERIFY(S_ISFIFO(st.st_mode));
    // No frame was sent, so the target is checked before the controller is asked anything.
    QCOMPARE(h.frames(), 0);
}

void tst_ctl_roundtrip::backupToStandardOutput()
{
    CtlHost h;
    // "-" names standard output, so the JSON arrives in out and no file named "-" appears in the
    // working directory.
    const CtlRun r = h.ctl(QStringLiteral("backup -"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QString error;
    const auto snapshot = BackupFile::fromJson(r.out.toUtf8(), &error);
    // error carries the reason shown when the output does not parse as a backup.
    QVERIFY2(snapshot, qPrintable(error));
    QCOMPARE(int(snapshot->valueRefs().size()), 576);
    QVERIFY(!QFile::exists(QStringLiteral("-")));
}

void tst_ctl_roundtrip::dryRunSaysWhetherARestoreWouldWrite()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("dry.json")).exitCode, 0);
    const CtlRun same = h.ctl(QStringLiteral("restore --dry-run ") + path("dry.json"));
    QVERIFY2(same.exitCode == 0, same.describe());
    // A dry run against an unchanged controller reports nothing to write and exits with 0.
    QVERIFY(same.out.startsWith(QStringLiteral("Nothing to write.\n")));

    // The backup holds 8 for this value, the first number in the row below, while the controller
    // now holds 3.
    h.host.inspect([](VirtualController& vc) { vc.scenario().track[0].permanent[1] = 3; });
    const CtlRun differ = h.ctl(QStringLiteral("restore --dry-run ") + path("dry.json"));
    // Exit code 1 tells a script that a restore would write something.
    QVERIFY2(differ.exitCode == 1, differ.describe());
    QVERIFY(
        differ.out.contains(QRegularExpression(QStringLiteral("\nKX-R 0 +Permanent +HFI level +8 +3\n"))));
    // Nothing was written, nor asked.
    QVERIFY(differ.err.isEmpty());
    // The controller still holds 3, so the dry run wrote nothing.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, true)); }), 3);
}

QTEST_GUILESS_MAIN(tst_ctl_roundtrip)
#include "tst_ctl_roundtrip.moc"
