// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "cli/CommandLine.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Launch.h"
#include "cli/Output.h"
#include "cli/TerminalProgress.h"
#include "watch/core/WatchLog.h"

#include "FileFaultWalk.h"
#include "RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

// What a command's run must leave when a write of it fails.
enum class Target {
    Replaced, // a file written whole: the earlier one stays, or the new one is whole
    Appended, // a log: what it held stays, and every line is whole
    UndoFile, // the undo file of a restore: none, and nothing written, or a whole one
    Stream,   // standard output alone
};

// One run of korvelctl in this process: its exit status, the messages it gave and its output.
struct Run {
    int exit = -1;
    RecordingMessageBoxes boxes;
    QByteArray out;

    QString said() const
    {
        QStringList all;
        for (const auto& b : boxes.boxes)
            all << b.text + (b.detail.isEmpty() ? QString() : QStringLiteral(" / ") + b.detail);
        return all.join(QStringLiteral(" | "));
    }
};

// Points standard output of this process at a file while a command that writes there directly
// (backup -) runs.
class StandardOutputTo {
public:
    explicit StandardOutputTo(std::FILE* file) : m_saved(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        ::dup2(::fileno(file), STDOUT_FILENO);
    }
    ~StandardOutputTo()
    {
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved;
};

QByteArray readAll(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

void runCtl(const QStringList& words, Run& run)
{
    const CommandLine::Parsed parsed = CommandLine::parse(QStringList{QStringLiteral("korvelctl")} + words);
    if (!parsed.invocation) {
        run.boxes.show(parsed.error, BoxIcon::Critical, BoxButtons::Ok, {});
        return;
    }
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    {
        const StandardOutputTo redirect(out);
        CtlSession session(run.boxes);
        run.exit = session.prepare(*parsed.invocation);
        if (run.exit == 0) {
            Output output(out, parsed.invocation->json);
            TerminalProgress progress(err, false);
            run.exit = dispatch(*parsed.invocation, session, output, progress);
        }
    }
    run.out = readAll(out);
    std::fclose(out);
    std::fclose(err);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A system with one module: a watch of it writes a few lines.
const QByteArray kSmallSystem = R"({
  "description": "A ZB-E with one KX-R.",
  "controller": { "type": 2, "protocolVersion": 3101, "systemVersion": 1011 },
  "trackModules": [ { "address": 0, "type": "KX-R", "version": 1020 } ]
})";

} // namespace

Q_DECLARE_METATYPE(Target)

// Every command of korvelctl that writes a file, or standard output, with each of its writes,
// flushes, syncs and renames failing in turn: every run ends with the earlier file intact, no torn
// or temporary file, a message naming the file and the reason, and exit status 4.
class tst_ctl_write_faults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyWriteOfEveryCommand_data();
    void everyWriteOfEveryCommand();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Whether the file is what the command writes, whole.
    bool whole(const QString& file) const;

    QTemporaryDir m_dir;
    QByteArray m_config;
    QByteArray m_data;
    QByteArray m_earlierBackup;
};

void tst_ctl_write_faults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_config = qgetenv("XDG_CONFIG_HOME");
    m_data = qgetenv("XDG_DATA_HOME");
    put(path(QStringLiteral("small.json")), kSmallSystem);
    // A backup of the system, and one of it changed, for restore to write back.
    Run backup;
    runCtl({"backup", path(QStringLiteral("layout.json")), "--simulate"}, backup);
    QVERIFY2(backup.exit == 0, qPrintable(backup.said()));
    m_earlierBackup = contents(path(QStringLiteral("layout.json")));
    QString error;
    auto changed = BackupFile::load(path(QStringLiteral("layout.json")), &error);
    QVERIFY2(changed, qPrintable(error));
    const ValueRef hfi = ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 1);
    QVERIFY(changed->setValue(hfi, (*changed->value(hfi) + 1) % 16));
    QVERIFY(BackupFile::save(path(QStringLiteral("changed.json")), *changed, &error));
    // A night of the small system, for the pictures.
    Run watch;
    runCtl({"watch", "--json", "--seconds", "1", "--log", path(QStringLiteral("night.jsonl")), "--simulate",
            "--scenario", path(QStringLiteral("small.json"))},
           watch);
    QVERIFY2(watch.exit == 0, qPrintable(watch.said()));
}

void tst_ctl_write_faults::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_config);
    qputenv("XDG_DATA_HOME", m_data);
}

bool tst_ctl_write_faults::whole(const QString& file) const
{
    if (file.endsWith(QLatin1String(".png")))
        return !QImage(file).isNull();
    if (file.endsWith(QLatin1String(".svg")))
        return contents(file).trimmed().endsWith("</svg>");
    if (file.endsWith(QLatin1String(".conf")))
        return contents(file).contains("5 = /dev/korvel-test-adapter") && contents(file).endsWith('\n');
    return BackupFile::load(file, nullptr).has_value();
}

void tst_ctl_write_faults::everyWriteOfEveryCommand_data()
{
    QTest::addColumn<QStringList>("words"); // NAME stands for the file written
    QTest::addColumn<QString>("file");      // relative to the run's folder; empty for standard output
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<Target>("target");
    const QByteArray earlierLog =
        R"({"time":"2025-03-14T20:00:00.000+01:00","module":"controller","event":"found","was":"","now":"OK"})"
        "\n";
    QTest::newRow("backup, a new file")
        << QStringList{"backup", "NAME", "--simulate"} << "new.json" << QByteArray() << Target::Replaced;
    QTest::newRow("backup --force over an earlier file")
        << QStringList{"backup", "NAME", "--force", "--simulate"} << "layout.json" << QByteArray("EARLIER")
        << Target::Replaced;
    QTest::newRow("backup to standard output")
        << QStringList{"backup", "-", "--simulate"} << QString() << QByteArray() << Target::Stream;
    QTest::newRow("restore's undo file")
        << QStringList{"restore", "CHANGED", "--yes", "--json", "--simulate"}
        << "data/korvelconfig/before-restore" << QByteArray() << Target::UndoFile;
    QTest::newRow("watch --log") << QStringList{"watch", "--json",     "--seconds",  "1",    "--log",
                                                "NAME",  "--simulate", "--scenario", "SMALL"}
                                 << "night.jsonl" << earlierLog << Target::Appended;
    QTest::newRow("timeline --output PNG") << QStringList{"timeline", "NIGHT", "--output", "NAME"}
                                           << "night.png" << QByteArray("EARLIER") << Target::Replaced;
    QTest::newRow("timeline --output SVG") << QStringList{"timeline", "NIGHT", "--output", "NAME", "--json"}
                                           << "night.svg" << QByteArray("EARLIER") << Target::Replaced;
    QTest::newRow("ports --assign") << QStringList{"ports", "--assign", "5=/dev/korvel-test-adapter",
                                                   "--json"}
                                    << "config/korvelconfig/ports.conf" << QByteArray("# mine\n3 = /dev/x\n")
                                    << Target::Replaced;
    QTest::newRow("ports --reset") << QStringList{"ports", "--reset", "3"} << "config/korvelconfig/ports.conf"
                                   << QByteArray("# mine\n3 = /dev/x\n5 = /dev/korvel-test-adapter\n")
                                   << Target::Replaced;
    QTest::newRow("status --json") << QStringList{"status", "--json", "--simulate"} << QString()
                                   << QByteArray() << Target::Stream;
}

void tst_ctl_write_faults::everyWriteOfEveryCommand()
{
    QFETCH(QStringList, words);
    QFETCH(QString, file);
    QFETCH(QByteArray, earlier);
    QFETCH(Target, target);
    int runs = 0;
    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        // Each run in a folder of its own, with the earlier file as the user left it.
        QTemporaryDir dir;
        const QString name = fault ? fault->name() : QStringLiteral("no fault");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        const QString written = file.isEmpty() ? QString() : dir.filePath(file);
        if (!earlier.isEmpty())
            put(written,
                earlier == "EARLIER" && target == Target::Replaced && file.endsWith(".json") ? m_earlierBackup
                                                                                             : earlier);
        const QByteArray before = written.isEmpty() ? QByteArray() : contents(written);
        const QStringList beforeEntries =
            written.isEmpty() ? QStringList() : entries(QFileInfo(written).path());
        QStringList line;
        for (const QString& w : words) {
            line << (w == QLatin1String("NAME")          ? written
                         : w == QLatin1String("CHANGED") ? path(QStringLiteral("changed.json"))
                         : w == QLatin1String("NIGHT")   ? path(QStringLiteral("night.jsonl"))
                         : w == QLatin1String("SMALL")   ? path(QStringLiteral("small.json"))
                                                         : w);
        }
        Run run;
        runCtl(line, run);
        ++runs;
        const bool hit = FileFaults::struck();
        const QByteArray describe =
            (name + QStringLiteral(": exit %1, said: %2").arg(run.exit).arg(run.said())).toLocal8Bit();

        if (!hit) {
            QVERIFY2(run.exit == ExitCode::Success, describe.constData());
            QVERIFY2(run.boxes.boxes.empty() || target == Target::UndoFile, describe.constData());
            return;
        }
        // An honest message: the reason, and the file or standard output.
        QVERIFY2(run.exit == ExitCode::BadFile, describe.constData());
        QVERIFY2(run.said().contains(FileFaults::reason(fault->kind)), describe.constData());
        const bool onStandardOutput = run.said().contains(QStringLiteral("standard output"));
        QVERIFY2(onStandardOutput
                     || (!written.isEmpty() && run.said().contains(QFileInfo(written).fileName()))
                     || (target == Target::UndoFile && run.said().contains(QStringLiteral("before-restore"))),
                 describe.constData());

        switch (target) {
        case Target::Replaced: {
            // The earlier file as it was, or the new file whole when only standard output failed;
            // nothing else in the folder.
            if (onStandardOutput)
                QVERIFY2(whole(written), describe.constData());
            else
                QVERIFY2(contents(written) == before, describe.constData());
            QStringList expected = beforeEntries;
            if (!expected.contains(QFileInfo(written).fileName()) && QFile::exists(written))
                expected << QFileInfo(written).fileName();
            expected.sort();
            QVERIFY2(entries(QFileInfo(written).path()) == expected, describe.constData());
            break;
        }
        case Target::Appended: {
            // What the log held stays, and it reads as a whole watch log, no line torn.
            const QByteArray now = contents(written);
            QVERIFY2(now.startsWith(before), describe.constData());
            QVERIFY2(now.endsWith('\n'), describe.constData());
            WatchLog::Record record;
            QString error;
            QVERIFY2(WatchLog::read(written, record, &error), qPrintable(error));
            QVERIFY2(record.tornLine == 0, describe.constData());
            QCOMPARE(entries(QFileInfo(written).path()), QStringList{QFileInfo(written).fileName()});
            break;
        }
        case Target::UndoFile: {
            // Nothing written and no file, or (standard output failed) a whole undo file.
            const QStringList kept = entries(written);
            if (onStandardOutput) {
                QVERIFY2(kept.size() == 1 && whole(QDir(written).filePath(kept.value(0))),
                         describe.constData());
            } else {
                QVERIFY2(kept.isEmpty(), qPrintable(kept.join(u',')));
                QVERIFY2(run.said().contains(QStringLiteral("The restore wrote nothing")),
                         describe.constData());
                QVERIFY2(!run.out.contains("\"report\""), describe.constData());
            }
            break;
        }
        case Target::Stream:
            QVERIFY2(onStandardOutput, describe.constData());
            break;
        }
    });
    // Every command wrote something that could fail.
    QVERIFY2(struck >= 4, qPrintable(QStringLiteral("%1 of %2 runs struck").arg(struck).arg(runs)));
}

// The pictures need fonts, and fonts a GUI application.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    tst_ctl_write_faults test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ctl_write_faults.moc"
