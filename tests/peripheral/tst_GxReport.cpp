// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxReport.h"

#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "GxUnitResponder.h"
#include "RecordingMessageBoxes.h"
#include "link/Link.h"

#include <QtTest>

using namespace std::chrono_literals;
using Values = GxUnitResponder::Values;

namespace {

// A link to a controller with one GX20 unit at address 3 whose settings differ per device.
struct Rig {
    // The clock is declared first because members are built in declaration order: the port takes
    // the clock, and the link takes the port, clock and boxes by reference.
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    Link link{port, clock, boxes};
    GxUnitResponder unit;
    // Collects every chunk the report passes to its output callback, in order and with its CR LF
    // line ends.
    QString text;

    Rig()
    {
        // Lists "gx" as openable and opens it, so run() meets an open port unless a test closes it
        // again.
        port.openable << QStringLiteral("gx");
        port.setPortName(QStringLiteral("gx"));
        port.open();
        // From here the unit answers the report's writes; the tests read each frame it received
        // from unit.frames and its time from unit.times.
        unit.attach(port, clock);
        // Active default 12 prints as 12 * 100 / 6 = 200 ms, and permanent 0 prints as "Default",
        // so the two sets give different second lines.
        unit.active.defaultTiming = 12;
        unit.permanent.defaultTiming = 0;
        for (int d = 0; d < 64; ++d) {
            // Because 7 and 128 share no factor, (d * 7) % 128 differs on every device and stays
            // within seven bits, so a line printed for the wrong device shows up; device 9 gets
            // 63, which is 1050 ms.
            unit.active.timing[d] = quint8((d * 7) % 128);
            // Powers cycle through 0 to 3 in both sets, shifted by one in the permanent set, so
            // every name appears and the two sets differ on each device.
            unit.active.power[d] = quint8(d % 4);
            unit.permanent.timing[d] = quint8(127 - d);
            unit.permanent.power[d] = quint8((d + 1) % 4);
        }
        // A power of 4 lies past the four names and must print as "Invalid setting".
        unit.active.power[9] = 4;
    }

    // Builds a fresh GxReport on the rig's link for each call; text is never cleared, so a second
    // run on the same rig appends to it.
    GxReport::Result run(bool permanent = false)
    {
        return GxReport(link).run(unit.address, permanent, [this](const QString& s) { text += s; });
    }

    // The text ends with CR LF, so the split leaves an empty last entry, which matches the empty
    // string that expectedLines appends.
    QStringList lines() const { return text.split(QStringLiteral("\r\n")); }
    // Counts the empty frames at the end of the recording, which are the polls sent after the last
    // request; it stops at the first non-empty frame from the back.
    int trailingEmptyFrames() const
    {
        int n = 0;
        for (auto it = unit.frames.rbegin(); it != unit.frames.rend() && it->empty(); ++it)
            ++n;
        return n;
    }
};

// A device line worked out independently of the report code.
QString deviceLine(int d, int t, int w)
{
    static const QStringList names{QStringLiteral("Normal"), QStringLiteral("Low"), QStringLiteral("High"),
                                   QStringLiteral("Unlimited")};
    // Integer arithmetic: 12 gives 1200 / 6 = 200 ms, 5 gives 500 / 6 = 83 ms, and 0 prints as
    // "Default".
    const QString timing = t == 0 ? QStringLiteral("Default") : QStringLiteral("%1ms").arg(t * 100 / 6);
    const QString power = w < 4 ? names[w] : QStringLiteral("Invalid setting");
    // The device is right-aligned in six columns and the timing in eight, followed by two spaces:
    // device 0 with timing 0 gives "     0 Default  Normal".
    return QStringLiteral("%1%2  %3").arg(d, 6).arg(timing, 8).arg(power);
}

QStringList expectedLines(const GxUnitResponder::Settings& s, bool permanent, bool withDefault)
{
    QStringList out{permanent ? QStringLiteral("GX20#3 Permanent settings:")
                              : QStringLiteral("GX20#3 Active settings:")};
    // When the default timing never arrives, its line is left out entirely. With a width of 6, the
    // value 200 gives "Default Timing =   200ms".
    if (withDefault)
        out << (s.defaultTiming == 0
                    ? QStringLiteral("Default Timing = Default")
                    : QStringLiteral("Default Timing =%1ms").arg(s.defaultTiming * 100 / 6, 6));
    out << QStringLiteral("Device  Timing  Power");
    for (int d = 0; d < 64; ++d)
        out << deviceLine(d, s.timing[d], s.power[d]);
    out << QString(); // the last line ends with CR LF too
    return out;
}

} // namespace

class tst_GxReport : public QObject {
    Q_OBJECT
private slots:
    void unitAnsweringAtOnce_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<bool>("permanent");
        QTest::newRow("active") << false;
        QTest::newRow("permanent") << true;
        // clang-format on
    }
    void unitAnsweringAtOnce()
    {
        QFETCH(bool, permanent);
        Rig rig;
        QCOMPARE(rig.run(permanent), GxReport::Result::Complete);
        QCOMPARE(rig.lines(),
                 expectedLines(permanent ? rig.unit.permanent : rig.unit.active, permanent, true));
        QVERIFY(rig.boxes.boxes.empty());

        // Opening frame, default-timing request, two requests per device, one final poll.
        const quint8 p = permanent ? 64 : 0;
        const auto& f = rig.unit.frames;
        // 131 frames: the opening frame, the default-timing request, one timing request and one
        // power request for each of the 64 devices, and the final poll.
        QCOMPARE(f.size(), std::size_t(1 + 1 + 128 + 1));
        QCOMPARE(f[0], Values{});
        // The permanent set differs only by 64 added to the third byte, so 48 becomes 112 and 56
        // becomes 120.
        QCOMPARE(f[1], (Values{0, 67, quint8(48 + p)}));
        for (quint8 d = 0; d < 64; ++d) {
            // Device d's timing request sits at index 2 + 2d and its power request follows; device
            // 19's pair is at 40 and 41, which the rows of controllerFallsSilent rely on.
            QCOMPARE(f[2 + 2 * d], (Values{0, 67, quint8(48 + p), d}));
            QCOMPARE(f[3 + 2 * d], (Values{0, 67, quint8(56 + p), d}));
        }
        QCOMPARE(f.back(), Values{});
    }

    void spotLines()
    {
        Rig rig;
        // Device 5 becomes 200 ms and High; device 6 becomes 6 * 100 / 6 = 100 ms and keeps power
        // 6 % 4 = 2, which is also High.
        rig.unit.active.timing[5] = 12;
        rig.unit.active.power[5] = 2;
        rig.unit.active.timing[6] = 6;
        rig.run();
        const QStringList lines = rig.lines();
        QCOMPARE(lines[1], QStringLiteral("Default Timing =   200ms"));
        // Index 3 is device 0 because the title, the default timing and the column header come
        // first.
        QCOMPARE(lines[3], QStringLiteral("     0 Default  Normal"));
        QCOMPARE(lines[3 + 5], QStringLiteral("     5   200ms  High"));
        QCOMPARE(lines[3 + 6], QStringLiteral("     6   100ms  High"));
        // Device 9 has timing 63 and the out-of-range power 4.
        QCOMPARE(lines[3 + 9], QStringLiteral("     9  1050ms  Invalid setting"));

        Rig perm;
        perm.run(true);
        QCOMPARE(perm.lines()[1], QStringLiteral("Default Timing = Default"));
    }

    void defaultTimingNeverAnswered()
    {
        Rig rig;
        // The unit ignores the default-timing request; the report must still complete and simply
        // leave that line out.
        rig.unit.answerDefaultTiming = false;
        QCOMPARE(rig.run(), GxReport::Result::Complete);
        QCOMPARE(rig.lines(), expectedLines(rig.unit.active, false, false));

        // Empty frames for two seconds after the request, then the first device request.
        const auto& f = rig.unit.frames;
        // Index of device 0's timing request; more than 100 empty polls lie between it and the
        // default-timing request at index 1.
        const auto firstDevice = std::find(f.begin(), f.end(), Values{0, 67, 48, 0}) - f.begin();
        QVERIFY(firstDevice > 100);
        for (auto i = 2; i < firstDevice; ++i)
            QCOMPARE(f[std::size_t(i)], Values{});
        // The wait is measured from the default-timing request; it must be at least two seconds
        // and less than 20 ms beyond that.
        const auto waited = rig.unit.times[std::size_t(firstDevice)] - rig.unit.times[1];
        QVERIFY(waited >= 2s);
        QVERIFY(waited < 2s + 20ms);
        QVERIFY(rig.boxes.boxes.empty());
    }

    void lateAnswersArePolledFor()
    {
        Rig rig;
        // Each answer arrives five frames after its request, so the report must keep polling with
        // empty frames until it comes.
        rig.unit.delayFrames = 5;
        QCOMPARE(rig.run(), GxReport::Result::Complete);
        QCOMPARE(rig.lines(), expectedLines(rig.unit.active, false, true));
        // Five polls for the default timing, five at the end for the last power answer.
        QCOMPARE(std::count(rig.unit.frames.begin() + 2, rig.unit.frames.begin() + 7, Values{}), 5);
        QCOMPARE(rig.trailingEmptyFrames(), 5);
    }

    void foreignAnswersAreSkipped()
    {
        Rig rig;
        // The unit also sends answers for address 4 and for the permanent set; the report must
        // pass over them and list only address 3's active values.
        rig.unit.foreignAnswers = true;
        QCOMPARE(rig.run(), GxReport::Result::Complete);
        QCOMPARE(rig.lines(), expectedLines(rig.unit.active, false, true));
        // The answers for address 4 and for the permanent set did arrive and took their frames.
        QVERIFY(rig.trailingEmptyFrames() > 200);
    }

    void answersOutOfOrderAreListedAsTheyCome()
    {
        Rig rig;
        // The unit answers each pair of devices the wrong way round: 1 before 0, 3 before 2, and
        // so on.
        rig.unit.swapDevicePairs = true;
        QCOMPARE(rig.run(), GxReport::Result::Complete);
        const QStringList lines = rig.lines();
        QCOMPARE(lines.size(), 3 + 64 + 1);
        for (int d = 0; d < 64; ++d) {
            const int shown = d ^ 1;
            QCOMPARE(lines[3 + d],
                     deviceLine(shown, rig.unit.active.timing[shown], rig.unit.active.power[shown]));
        }
        // The last power answer is device 62's, so the final polling runs for its full ten seconds.
        const std::size_t lastRequest = rig.unit.frames.size() - std::size_t(rig.trailingEmptyFrames()) - 1;
        // lastRequest indexes the last non-empty frame; the polling time runs from that frame's
        // time to the time of the last poll.
        const auto polled = rig.unit.times.back() - rig.unit.times[lastRequest];
        QVERIFY(polled >= 10s);
        QVERIFY(polled < 10s + 20ms);
    }

    void controllerFallsSilent_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("answeredFrames");
        QTest::addColumn<int>("linesShown"); // complete lines before the report stops
        QTest::addColumn<bool>("openEnded"); // a device's timing part without its power part
        // Silent from the start: the opening frame goes unanswered and nothing is printed.
        QTest::newRow("opening frame") << 0 << 0 << false;
        // The title is already printed when the default-timing request goes unanswered.
        QTest::newRow("default-timing request") << 1 << 1 << false;
        // Frame 40 = 2 + 2 * 19 is device 19's timing request, so devices 0 to 18 are listed
        // complete.
        QTest::newRow("timing request of device 19") << 40 << 3 + 19 << false;
        // Frame 41 is device 19's power request, so its timing part stands without a power part or
        // a line end.
        QTest::newRow("power request of device 19") << 41 << 3 + 19 << true;
        // Frame 130 is the final poll; all 64 device lines are out, yet silence at that point
        // still yields NoAnswer.
        QTest::newRow("final poll") << 130 << 3 + 64 << false;
        // clang-format on
    }
    void controllerFallsSilent()
    {
        QFETCH(int, answeredFrames);
        QFETCH(int, linesShown);
        QFETCH(bool, openEnded);
        Rig rig;
        // The unit answers the first answeredFrames frames and nothing after them.
        rig.unit.silentAfterFrames = answeredFrames;
        QCOMPARE(rig.run(), GxReport::Result::NoAnswer);
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
        // Exactly one unanswered frame goes out before the report gives up.
        QCOMPARE(rig.unit.frames.size(), std::size_t(answeredFrames + 1));

        // Keeps the first linesShown expected lines; each complete line ends with CR LF, and with
        // zero lines the text is empty.
        QStringList expected = expectedLines(rig.unit.active, false, true).mid(0, linesShown);
        QString text =
            expected.join(QStringLiteral("\r\n")) + (linesShown ? QStringLiteral("\r\n") : QString());
        if (openEnded)
            text += QStringLiteral("    19    83ms"); // (19 x 7) mod 128 = 5 sixtieths
        QCOMPARE(rig.text, text);
    }

    void portClosedSendsNothing()
    {
        Rig rig;
        rig.port.close();
        // PortClosed comes back before anything is written or printed.
        QCOMPARE(rig.run(), GxReport::Result::PortClosed);
        QVERIFY(rig.port.writes.empty());
        QVERIFY(rig.text.isEmpty());
    }

    void matching_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<Values>("reply");
        QTest::addColumn<int>("kind"); // 0 none, 1 default, 2 device timing, 3 device power
        // Replies for address 3's active set: a first byte of 12 fits the default reply and 13
        // fits the device replies; 49, 50 and 58 in the fourth byte select default, device timing
        // and device power.
        QTest::newRow("default") << Values{12, 0, 67, 49, 9} << 1;
        // Adding 48 to the first byte still matches the default reply.
        QTest::newRow("default, status bits in header") << Values{12 + 48, 0, 67, 49, 9} << 1;
        QTest::newRow("device timing") << Values{13, 0, 67, 50, 4, 9} << 2;
        QTest::newRow("device power") << Values{13, 0, 67, 58, 4, 9} << 3;
        // 68 in the third byte is another address, so no matcher accepts the reply.
        QTest::newRow("other address") << Values{13, 0, 68, 58, 4, 9} << 0;
        // A fourth byte with 64 added belongs to the permanent set and is refused when the active
        // set is asked for.
        QTest::newRow("other settings set") << Values{13, 0, 67, 58 + 64, 4, 9} << 0;
        QTest::newRow("wrong length") << Values{12, 0, 67, 50, 4, 9} << 0;
        // A 1 in the second byte makes it a controller reply, which no matcher takes.
        QTest::newRow("controller reply") << Values{13, 1, 67, 50, 4, 9} << 0;
        // clang-format on
    }
    void matching()
    {
        QFETCH(Values, reply);
        QFETCH(int, kind);
        Reply r;
        // Only the listed bytes are copied; the rest of r.bytes stays as Reply was constructed.
        std::copy(reply.begin(), reply.end(), r.bytes.begin());
        // Each reply must satisfy at most one matcher, the one named by kind.
        QCOMPARE(GxReport::matchDefaultTiming(r, 3, false).has_value(), kind == 1);
        QCOMPARE(GxReport::matchDeviceTiming(r, 3, false).has_value(), kind == 2);
        QCOMPARE(GxReport::matchDevicePower(r, 3, false).has_value(), kind == 3);
        if (kind == 2 || kind == 3) {
            const auto v = kind == 2 ? GxReport::matchDeviceTiming(r, 3, false)
                                     : GxReport::matchDevicePower(r, 3, false);
            // The fifth and sixth bytes come back, in that order, as the DeviceValue.
            QCOMPARE(*v, (GxReport::DeviceValue{4, 9}));
        }
    }
};

// Runs under a QCoreApplication, since nothing here uses widgets.
QTEST_GUILESS_MAIN(tst_GxReport)
#include "tst_GxReport.moc"
