#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "link/Dispatcher.h"
#include "link/FrameCodec.h"
#include "link/Link.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <QTest>

using Bytes = std::vector<quint8>;
using Units = std::vector<int>;

namespace {

class FakeSelector final : public Selector {
public:
    int items = 0;
    std::optional<int> code;
    int count() const override { return items; }
    std::optional<int> selectedCode() const override { return code; }
};

// KX-R at 0 and 5, a KX60 at 3 with both units, WZLA-m at 7, unrecognised at 9; plus entries no
// scan writes (a KX-R code at 20, a WZLA-m code at 22) to show the groups' index ranges.
ModuleRegistry sampleRegistry()
{
    ModuleRegistry r;
    r.kxType.fill(KxCode::None);
    r.kxType[0] = KxCode::KXR;
    r.kxType[5] = KxCode::KXR;
    r.kxType[3] = KxCode::KX60;
    r.kxType[19] = KxCode::KX60;
    r.kxType[7] = KxCode::WZLAm;
    r.kxType[9] = KxCode::Unrecognised;
    r.kxType[20] = KxCode::KXR;
    r.kxType[22] = KxCode::WZLAm;
    return r;
}

struct Rig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    Link link{port, clock, boxes};
    ModuleRegistry registry = sampleRegistry();
    Dispatcher dispatcher{link, boxes, registry};
    FakeSelector kx;
    FakeSelector gx;

    Rig()
    {
        dispatcher.setSelectors(&kx, &gx);
        port.openable << QStringLiteral("p");
        port.setPortName(QStringLiteral("p"));
        port.open();
        // Every frame answered with an empty reply unless a test says otherwise.
        port.responder = [this](FakeSerialPort& p, const QByteArray&) {
            if (int(p.writes.size()) != silentFrame)
                p.deliver(FrameCodec::encode(0x08, {}), std::chrono::milliseconds(2));
        };
    }
    int silentFrame = -1; // 1-based index of the frame that gets no reply

    // Data values of every frame written, in order.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const QByteArray& w : port.writes) {
            Bytes values;
            for (int i = 1; i + 1 < w.size(); ++i)
                values.push_back(quint8(w[i]) & 0x7F);
            out.push_back(values);
        }
        return out;
    }
};

} // namespace

class tst_Dispatcher : public QObject {
    Q_OBJECT
private slots:
    void dataBytes_data();
    void dataBytes();
    void units_data();
    void units();
    void sequences_data();
    void sequences();
    void portClosedSendsNothing();
};

void tst_Dispatcher::dataBytes_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("data");
    QTest::newRow("track Set to unit 19") << 32 << 19 << 3 << 8 << 15 << 9 << Bytes{0, 35, 24, 15, 9};
    QTest::newRow("track Get to unit 19") << 32 << 19 << 2 << 8 << 15 << 9 << Bytes{0, 35, 24, 15};
    QTest::newRow("track Set to unit 5") << 32 << 5 << 3 << 8 << 15 << 9 << Bytes{0, 37, 8, 15, 9};
    QTest::newRow("track unit 31") << 32 << 31 << 2 << 8 << 64 << 0 << Bytes{0, 47, 24, 64};
    QTest::newRow("peripheral erase") << 64 << 6 << 1 << 64 << 0 << 0 << Bytes{0, 70, 64};
    QTest::newRow("peripheral device time") << 64 << 2 << 3 << 96 << 5 << 12 << Bytes{0, 66, 96, 5, 12};
    QTest::newRow("controller count 4") << 128 << 0 << 4 << 6 << 3 << 0 << Bytes{1, 6, 3, 0};
    QTest::newRow("controller count 3") << 128 << 0 << 3 << 5 << 66 << 0 << Bytes{1, 5, 66};
}

void tst_Dispatcher::dataBytes()
{
    QFETCH(int, family);
    QFETCH(int, unit);
    QFETCH(int, count);
    QFETCH(int, operation);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Bytes, data);
    QCOMPARE(Dispatcher::dataBytes(quint8(family), unit, quint8(count), quint8(operation),
                                   quint8(parameter), quint8(value)),
             data);
}

void tst_Dispatcher::units_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("code");
    QTest::addColumn<Units>("units");
    QTest::newRow("All_KX60: both units in order") << 32 << -4 << Units{3, 19};
    QTest::newRow("All_WZLA: 0..15 only") << 32 << -3 << Units{7};
    QTest::newRow("All_KX-R: 0..15 only") << 32 << -2 << Units{0, 5};
    QTest::newRow("All_KXxx: KX-R and KX60, no WZLA-m") << 32 << -1 << Units{0, 3, 5, 19, 20};
    QTest::newRow("single unrecognised") << 32 << 9 << Units{9};
    QTest::newRow("single unregistered") << 32 << 12 << Units{12};
    QTest::newRow("second unit") << 32 << 19 << Units{19};
    QTest::newRow("GX All: every address") << 64 << -1 << Units{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("GX single") << 64 << 6 << Units{6};
}

void tst_Dispatcher::units()
{
    QFETCH(int, family);
    QFETCH(int, code);
    QFETCH(Units, units);
    QCOMPARE(Dispatcher::unitsFor(quint8(family), code, sampleRegistry()), units);
}

void tst_Dispatcher::sequences_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("silentFrame");
    QTest::addColumn<std::vector<Bytes>>("frames");
    QTest::addColumn<QStringList>("boxes");

    const QString noAnswer = QStringLiteral("Geen antwoord van Korvel");
    QTest::newRow("group, bracketed by empty frames")
        << 32 << 3 << -4 << -1 << std::vector<Bytes>{{}, {0, 35, 8, 15, 9}, {0, 35, 24, 15, 9}, {}}
        << QStringList{};
    QTest::newRow("opening frame unanswered") << 32 << 3 << -4 << 1 << std::vector<Bytes>{{}}
                                              << QStringList{noAnswer};
    QTest::newRow("second unit unanswered: no third, no closing frame")
        << 32 << 3 << -1 << 3 << std::vector<Bytes>{{}, {0, 32, 8, 15, 9}, {0, 35, 8, 15, 9}}
        << QStringList{noAnswer};
    QTest::newRow("empty selector")
        << 32 << 0 << 0 << -1 << std::vector<Bytes>{{}, {}}
        << QStringList{QStringLiteral("Please request Status first to register modules")};
    QTest::newRow("empty peripheral selector")
        << 64 << 0 << 0 << -1 << std::vector<Bytes>{{}, {}}
        << QStringList{QStringLiteral("Please request Status first to register modules")};
    QTest::newRow("group without members")
        << 32 << 1 << -3 << -1 << std::vector<Bytes>{{}, {}} << QStringList{};
    QTest::newRow("controller before any scan")
        << 128 << 0 << 0 << -1 << std::vector<Bytes>{{}, {1, 8, 15, 9}, {}} << QStringList{};
    QTest::newRow("controller unanswered: no closing frame")
        << 128 << 0 << 0 << 2 << std::vector<Bytes>{{}, {1, 8, 15, 9}} << QStringList{noAnswer};
}

void tst_Dispatcher::sequences()
{
    QFETCH(int, family);
    QFETCH(int, items);
    QFETCH(int, code);
    QFETCH(int, silentFrame);
    QFETCH(std::vector<Bytes>, frames);
    QFETCH(QStringList, boxes);

    Rig rig;
    rig.silentFrame = silentFrame;
    // No WZLA-m within the group's range: "All_WZLA" has no member.
    rig.registry.kxType[20] = KxCode::None;
    rig.registry.kxType[7] = KxCode::None;
    FakeSelector& selector = family == 64 ? rig.gx : rig.kx;
    selector.items = items;
    selector.code = items ? std::optional<int>(code) : std::nullopt;
    const quint8 count = family == 128 ? 4 : 3;
    rig.dispatcher.sendToSelected(quint8(family), count, 8, 15, 9);
    QCOMPARE(rig.sent(), frames);
    QCOMPARE(rig.boxes.texts(), boxes);
    for (const auto& b : rig.boxes.boxes)
        QCOMPARE(b.icon, BoxIcon::Warning);
}

void tst_Dispatcher::portClosedSendsNothing()
{
    Rig rig;
    rig.port.close();
    rig.kx.items = 3;
    rig.kx.code = -1;
    rig.dispatcher.sendToSelected(32, 3, 8, 15, 9);
    rig.dispatcher.sendToSelected(128, 4, 6, 3, 0);
    QVERIFY(rig.port.writes.empty());
    QCOMPARE(rig.boxes.texts(), (QStringList{QStringLiteral("Selecteer communicatie poort"),
                                             QStringLiteral("Selecteer communicatie poort")}));
}

QTEST_GUILESS_MAIN(tst_Dispatcher)
#include "tst_Dispatcher.moc"
