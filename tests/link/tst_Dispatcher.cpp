// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Selector.h"
#include "link/FrameCodec.h"

#include "SessionRig.h"

#include <map>

#include <QTest>

using Bytes = std::vector<quint8>;
using Units = std::vector<int>;

namespace {

// Stands in for a selection list: count() reports `items`, and selectedCode() reports `code`,
// which is empty when nothing is selected.
class FakeSelector final : public Selector {
public:
    int items = 0;
    std::optional<int> code;
    int count() const override { return items; }
    std::optional<int> selectedCode() const override { return code; }
};

// A route unlike any family's, so that only dispatch itself is under test: groups are fixed
// lists, and a unit's address value is its number.
ModuleRoute testRoute()
{
    // Maps a selected code to the units it covers: -4, -1 and -3 are fixed groups (-3 has no
    // members), and any other code is the single unit of that number, so code 6 gives {6}.
    return {[](int code) {
                static const std::map<int, Units> groups{{-4, {3, 19}}, {-1, {0, 3, 5, 19}}, {-3, {}}};
                const auto g = groups.find(code);
                return g != groups.end() ? g->second : Units{code};
            },
            [](int unit, quint8 operation) {
                return std::array<quint8, 2>{quint8(unit), operation};
            }};
}

struct Rig : SessionRig {
    FakeSelector kx;
    FakeSelector gx;

    Rig() : SessionRig(QStringLiteral("p"))
    {
        dispatcher.setRoute(Family::Track, &kx, testRoute());
        dispatcher.setRoute(Family::Peripheral, &gx, testRoute());
        // Every frame answered with an empty reply unless a test says otherwise.
        port.responder = [this](FakeSerialPort& p, const QByteArray&) {
            if (int(p.writes.size()) != silentFrame)
                p.deliver(FrameCodec::encode(0x08, {}), std::chrono::milliseconds(2));
        };
    }
    // -1 matches no index, so every frame is answered.
    int silentFrame = -1; // 1-based index of the frame that gets no reply

    // Data values of every frame written, in order.
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (const QByteArray& w : port.writes) {
            Bytes values;
            // Drops the first and last byte of each frame and keeps the low seven bits of the
            // rest. A frame of two bytes or fewer therefore gives an empty entry.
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
    void moduleBytes_data();
    void moduleBytes();
    void controllerBytes_data();
    void controllerBytes();
    void sequences_data();
    void sequences();
    void portClosedSendsNothing();
};

// The result is 0, then address and operation, then parameter and value, cut to count + 2 values
// but never more than five. Count 2 drops the value, count 1 keeps only the address pair, and
// count 7 still ends at the value.
void tst_Dispatcher::moduleBytes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("data");
    QTest::newRow("Set") << 35 << 24 << 3 << 15 << 9 << Bytes{0, 35, 24, 15, 9};
    QTest::newRow("Get") << 35 << 24 << 2 << 15 << 9 << Bytes{0, 35, 24, 15};
    QTest::newRow("operation alone") << 70 << 64 << 1 << 0 << 0 << Bytes{0, 70, 64};
    QTest::newRow("count beyond the values") << 66 << 96 << 7 << 5 << 12 << Bytes{0, 66, 96, 5, 12};
    // clang-format on
}

void tst_Dispatcher::moduleBytes()
{
    QFETCH(int, address);
    QFETCH(int, operation);
    QFETCH(int, count);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Bytes, data);
    QCOMPARE(Dispatcher::moduleBytes({quint8(address), quint8(operation)}, quint8(count), quint8(parameter),
                                     quint8(value)),
             data);
}

// The result is 1, then operation, parameter and value, cut to `count` values but never more than
// four. Count 3 drops the value, and count 6 adds nothing past it.
void tst_Dispatcher::controllerBytes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("data");
    QTest::newRow("count 4") << 4 << 6 << 3 << 0 << Bytes{1, 6, 3, 0};
    QTest::newRow("count 3") << 3 << 5 << 66 << 0 << Bytes{1, 5, 66};
    QTest::newRow("count beyond the values") << 6 << 5 << 66 << 2 << Bytes{1, 5, 66, 2};
    // clang-format on
}

void tst_Dispatcher::controllerBytes()
{
    QFETCH(int, count);
    QFETCH(int, operation);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Bytes, data);
    QCOMPARE(Dispatcher::controllerBytes(quint8(count), quint8(operation), quint8(parameter), quint8(value)),
             data);
}

// Family 64 drives the gx selector and any other family the kx one; 128 is the controller. A run
// is an opening empty frame, one frame per routed unit, then a closing empty frame. A silent frame
// stops the run with a warning and no closing frame.
void tst_Dispatcher::sequences_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("silentFrame");
    QTest::addColumn<std::vector<Bytes>>("frames");
    QTest::addColumn<QStringList>("boxes");

    const QString noAnswer = QStringLiteral("Geen antwoord van Korvel");
    // Code -4 routes to units 3 and 19, in that order.
    QTest::newRow("group, bracketed by empty frames")
        << 32 << 3 << -4 << -1 << std::vector<Bytes>{{}, {0, 3, 8, 15, 9}, {0, 19, 8, 15, 9}, {}}
        << QStringList{};
    QTest::newRow("opening frame unanswered")
        << 32 << 3 << -4 << 1 << std::vector<Bytes>{{}} << QStringList{noAnswer};
    // Code -1 covers units 0, 3, 5 and 19. Frame 3 is unit 3's, since frame 1 is the opening one,
    // so units 5 and 19 are never sent.
    QTest::newRow("second unit unanswered: no third, no closing frame")
        << 32 << 3 << -1 << 3 << std::vector<Bytes>{{}, {0, 0, 8, 15, 9}, {0, 3, 8, 15, 9}}
        << QStringList{noAnswer};
    // With no items, only the two empty frames go out, and the user is asked to request Status.
    QTest::newRow("empty selector") << 32 << 0 << 0 << -1 << std::vector<Bytes>{{}, {}}
                                    << QStringList{
                                           QStringLiteral("Please request Status first to register modules")};
    QTest::newRow("empty peripheral selector")
        << 64 << 0 << 0 << -1 << std::vector<Bytes>{{}, {}}
        << QStringList{QStringLiteral("Please request Status first to register modules")};
    QTest::newRow("peripheral unit") << 64 << 2 << 6 << -1 << std::vector<Bytes>{{}, {0, 6, 8, 15, 9}, {}}
                                     << QStringList{};
    // A group with no members sends the bracketing frames and shows no box.
    QTest::newRow("group without members")
        << 32 << 1 << -3 << -1 << std::vector<Bytes>{{}, {}} << QStringList{};
    // The controller frame uses no selector, so it goes out even with no items; count 4 keeps the
    // operation, parameter and value.
    QTest::newRow("controller before any scan")
        << 128 << 0 << 0 << -1 << std::vector<Bytes>{{}, {1, 8, 15, 9}, {}} << QStringList{};
    QTest::newRow("controller unanswered: no closing frame")
        << 128 << 0 << 0 << 2 << std::vector<Bytes>{{}, {1, 8, 15, 9}} << QStringList{noAnswer};
    // clang-format on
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
    FakeSelector& selector = family == 64 ? rig.gx : rig.kx;
    selector.items = items;
    // Without items the selector reports no selection, as a list with no entries would.
    selector.code = items ? std::optional<int>(code) : std::nullopt;
    // Count 3 gives module frames all five values, and count 4 gives controller frames all four.
    const quint8 count = family == 128 ? 4 : 3;
    rig.dispatcher.sendToSelected(quint8(family), count, 8, 15, 9);
    QCOMPARE(rig.sent(), frames);
    QCOMPARE(rig.boxes.texts(), boxes);
    for (const auto& b : rig.boxes.boxes)
        QCOMPARE(b.icon, BoxIcon::Warning);
}

// With the port closed, neither a module nor a controller send writes anything, and each send
// shows the port prompt once.
void tst_Dispatcher::portClosedSendsNothing()
{
    Rig rig;
    rig.port.close();
    rig.kx.items = 3;
    rig.kx.code = -1;
    rig.dispatcher.sendToSelected(32, 3, 8, 15, 9);
    rig.dispatcher.sendToSelected(128, 4, 6, 3, 0);
    QVERIFY(rig.port.writes.empty());
    QCOMPARE(rig.boxes.texts(),
             (QStringList{QStringLiteral("Selecteer communicatie poort"),
                          QStringLiteral("Selecteer communicatie poort")}));
}

QTEST_GUILESS_MAIN(tst_Dispatcher)
#include "tst_Dispatcher.moc"
