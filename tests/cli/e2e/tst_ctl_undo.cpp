// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"
#include "SettingDifferences.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

// korvelctl restore keeps what it replaces and says how to put it back: restoring that file gives
// the largest system back value by value; a folder where it cannot be kept stops the restore
// before anything is sent, unless --no-undo-file says to go on without it.
class tst_ctl_undo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void undoPutsTheLargestSystemBack();
    void undoFileThatCannotBeKeptStopsTheRestore();

private:
    // Each test's own files and data folder.
    QString path(const char* name) const
    {
        return m_dir.filePath(QLatin1String(QTest::currentTestFunction()) + QLatin1Char('/')
                              + QLatin1String(name));
    }
    QString undoFolder() const { return path("data/korvelconfig/before-restore"); }
    QTemporaryDir m_dir;
    QByteArray m_dataHome;
};

void tst_ctl_undo::init()
{
    // korvelctl keeps its undo files under this test's folder, never the user's.
    m_dataHome = qgetenv("XDG_DATA_HOME");
    QVERIFY(QDir().mkpath(QFileInfo(path("data")).path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
}

void tst_ctl_undo::cleanup()
{
    qputenv("XDG_DATA_HOME", m_dataHome);
}

void tst_ctl_undo::undoPutsTheLargestSystemBack()
{
    CtlHost h(Scenario::largestScenario());
    const Scenario before = h.model([](VirtualController& vc) { return vc.scenario(); });
    // A backup of the system with every setting changed, then the system as it was again.
    h.host.inspect([](VirtualController& vc) { changeEverySetting(vc.scenario()); });
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + path("other.json"));
    QVERIFY2(backup.exitCode == 0, backup.describe());
    h.host.inspect([&](VirtualController& vc) { vc.scenario() = before; });

    const CtlRun restore =
        h.ctl(QStringLiteral("restore --yes --json --sets permanent,active ") + path("other.json"));
    QVERIFY2(restore.exitCode == 0, restore.describe());
    const Scenario restored = h.model([](VirtualController& vc) { return vc.scenario(); });
    QCOMPARE(settingDifferences(before, restored).size(), 16 * 2 * 2 * 8 + 8 * 2 * 129);

    // The plan named the file before the question; the report names it again, with the command.
    const QJsonObject json = restore.json();
    const QString planned = json[QStringLiteral("plan")][QStringLiteral("undoFile")].toString();
    const QString kept = json[QStringLiteral("report")][QStringLiteral("undoFile")].toString();
    const QString command = json[QStringLiteral("report")][QStringLiteral("undoCommand")].toString();
    QVERIFY2(planned.startsWith(undoFolder() + QLatin1Char('/')), restore.describe());
    QCOMPARE(kept, planned);
    QCOMPARE(command, QStringLiteral("korvelctl restore %1 --sets permanent,active").arg(kept));
    QCOMPARE(QDir(undoFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(kept).fileName()});

    // The command as the report gives it, answered yes.
    QStringList words = command.split(QLatin1Char(' '));
    QCOMPARE(words.takeFirst(), QStringLiteral("korvelctl"));
    const CtlRun undo = h.ctl(words.join(QLatin1Char(' ')) + QStringLiteral(" --yes"));
    QVERIFY2(undo.exitCode == 0, undo.describe());
    QVERIFY2(undo.out.contains(QStringLiteral("To undo this restore: korvelctl restore ")), undo.describe());
    const Scenario after = h.model([](VirtualController& vc) { return vc.scenario(); });
    QCOMPARE(settingDifferences(before, after), QStringList());
}

void tst_ctl_undo::undoFileThatCannotBeKeptStopsTheRestore()
{
    CtlHost h;
    h.host.inspect([](VirtualController& vc) { changeEverySetting(vc.scenario()); });
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("other.json")).exitCode, 0);
    h.host.inspect([](VirtualController& vc) { vc.scenario() = Scenario::defaultScenario(); });
    const Scenario before = h.model([](VirtualController& vc) { return vc.scenario(); });
    // The data folder is a file: no folder can be made in it.
    {
        QFile blocker(path("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    const CtlRun refused = h.ctl(QStringLiteral("restore --yes ") + path("other.json"));
    QVERIFY2(refused.exitCode == 4, refused.describe());
    QVERIFY2(refused.err.contains(QStringLiteral("The restore wrote nothing")), refused.describe());
    QVERIFY2(refused.out.contains(QStringLiteral("the values replaced are saved in ")), refused.describe());
    QCOMPARE(settingDifferences(before, h.model([](VirtualController& vc) { return vc.scenario(); })),
             QStringList());

    // On purpose without it: the restore writes, and names no undo file.
    const CtlRun written = h.ctl(QStringLiteral("restore --yes --no-undo-file ") + path("other.json"));
    QVERIFY2(written.exitCode == 0, written.describe());
    QVERIFY2(!written.out.contains(QStringLiteral("undo")), written.describe());
    QVERIFY(
        !settingDifferences(before, h.model([](VirtualController& vc) { return vc.scenario(); })).isEmpty());
}

QTEST_MAIN(tst_ctl_undo)
#include "tst_ctl_undo.moc"
