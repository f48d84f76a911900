// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Ctrl+C as a person at a terminal gives it: at restore's question it means no, at once, and a
// second one ends a command that is still waiting on the line.
class tst_ctl_interrupt : public QObject {
    Q_OBJECT
private slots:
    void ctrlCAtThePromptMeansNo_data();
    void ctrlCAtThePromptMeansNo();
    void secondInterruptEndsAtOnce();
};

namespace {

// korvelctl on a pseudo-terminal of its own, as when run from a shell.
class PtyRun {
public:
    ~PtyRun()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            ::close(m_master);
    }

    bool start(const QStringList& arguments)
    {
        std::vector<QByteArray> words{QByteArray(KORVELCTL_PROGRAM)};
        for (const QString& a : arguments)
            words.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return m_pid > 0;
    }

    pid_t pid() const { return m_pid; }
    const QByteArray& seen() const { return m_seen; }
    void type(const QByteArray& keys)
    {
        QCOMPARE(::write(m_master, keys.constData(), size_t(keys.size())), keys.size());
    }

    // Reads what the program shows until `text` appears; false when it did not within the time.
    bool waitFor(const QByteArray& text, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_seen.contains(text)) {
            if (!readSome(deadline))
                return m_seen.contains(text);
        }
        return true;
    }

    // Reads to the end and reaps the program: its exit status, 128 + the signal that killed it,
    // or -1 when it did not end within the time.
    int finish(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (readSome(deadline)) {
        }
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (deadline.hasExpired())
                return -1;
            ::usleep(10'000);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    // False at the end of the output (the program closed the terminal) or when time ran out.
    bool readSome(const QDeadlineTimer& deadline)
    {
        pollfd p{m_master, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_seen.append(buffer, n);
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    QByteArray m_seen;
};

} // namespace

void tst_ctl_interrupt::ctrlCAtThePromptMeansNo_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("Ctrl+C typed at the terminal") << true;
    QTest::newRow("SIGINT sent to the program") << false;
}

void tst_ctl_interrupt::ctrlCAtThePromptMeansNo()
{
    QFETCH(bool, typed);
    CtlHost h;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layout.json"));
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + file);
    QVERIFY2(backup.exitCode == 0, backup.describe());
    // One value differs from the file, so the restore has something to ask about.
    h.model([](VirtualController& vc) {
        quint8& hfi = vc.scenario().track[0].permanent[1];
        hfi = quint8((hfi + 1) % 16);
        return 0;
    });
    const Scenario before = h.model([](VirtualController& vc) { return vc.scenario(); });

    PtyRun run;
    QVERIFY(run.start({QStringLiteral("restore"), file, QStringLiteral("--port"), h.host.devicePath()}));
    QVERIFY2(run.waitFor("settings. [y/N] ", 60000), run.seen().constData());
    const qint64 framesAtPrompt = h.frames();
    if (typed)
        run.type("\x03");
    else
        ::kill(run.pid(), SIGINT);

    // It answers at once, without waiting for a key.
    QCOMPARE(run.finish(5000), 0);
    const QByteArray after = run.seen().mid(run.seen().indexOf("[y/N] ") + 6);
    QVERIFY2(after.startsWith(typed ? "^C\r\n" : "\r\n"), after.constData());
    QVERIFY2(after.contains("korvelctl: Operation Cancelled"), after.constData());
    QCOMPARE(h.frames(), framesAtPrompt);
    QVERIFY(h.model([](VirtualController& vc) { return vc.scenario(); }) == before);
}

void tst_ctl_interrupt::secondInterruptEndsAtOnce()
{
    // The controller answers five frames and then no more: the sixth exchange waits its two
    // seconds for a reply, and the first Ctrl+C can only be seen after it.
    QTemporaryDir dir;
    Scenario fading = Scenario::defaultScenario();
    fading.faults.silentAfter = 5;
    QFile file(dir.filePath(QStringLiteral("fading.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fading.toJson());
    file.close();

    QProcess monitor;
    monitor.start(
        QStringLiteral(KORVELCTL_PROGRAM),
        {QStringLiteral("monitor"), QStringLiteral("--json"), QStringLiteral("--scenario"), file.fileName()});
    QVERIFY(monitor.waitForStarted());
    QByteArray out;
    while (out.count('\n') < 5) {
        QVERIFY2(monitor.waitForReadyRead(10000), out.constData());
        out += monitor.readAllStandardOutput();
    }
    QTest::qWait(150); // the sixth exchange is under way
    ::kill(pid_t(monitor.processId()), SIGINT);
    QVERIFY2(!monitor.waitForFinished(300), "the first Ctrl+C waits for the exchange under way");
    ::kill(pid_t(monitor.processId()), SIGINT);
    QVERIFY2(monitor.waitForFinished(1000), "a second Ctrl+C ends the program at once");
    QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(monitor.exitCode(), 130);
}

QTEST_GUILESS_MAIN(tst_ctl_interrupt)
#include "tst_ctl_interrupt.moc"
