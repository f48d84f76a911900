// SPDX-License-Identifier: GPL-3.0-or-later
#include "../sim/SimFrames.h"
#include "backup/core/SystemSnapshot.h"
#include "backup/core/ValueRequests.h"
#include "common/ModuleRegistry.h"
#include "sim/VirtualController.h"

#include <QTest>

using Bytes = std::vector<quint8>;
using Answer = std::optional<ValueRequests::Answer>;
// Registers these types with Qt's meta-type system so QTest data columns and QFETCH can carry
// them.
Q_DECLARE_METATYPE(ValueRef)
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(Answer)

// The requests that read and write each value, and the recognition of answers by content.
class tst_ValueRequests : public QObject {
    Q_OBJECT

private slots:
    void readRequests_data();
    void readRequests();
    void writeRequests_data();
    void writeRequests();
    void answers_data();
    void answers();
    void everyValueOfTheVirtualControllerReadsBack();
    void writesChangeExactlyTheirValue();
};

namespace {

// Short names that keep each table row on one line.
constexpr auto P = SettingsSet::Permanent;
constexpr auto A = SettingsSet::Active;

// Builds a track ValueRef from a registry index. Indices 16 to 31 are second units, so kx(19, …)
// is KX60 3.1 and kx(31, …) is 15.1 in the rows below.
ValueRef kx(int index, SettingsSet set, int code)
{
    return ValueRef::track(ModuleKey::trackUnit(index), set, code);
}

// device defaults to 0 for DefaultTiming, which has no device.
ValueRef gx(int address, SettingsSet set, GxField field, int device = 0)
{
    return ValueRef::gx20(ModuleKey::gx20(address), set, field, device);
}

// Builds a Reply whose first byte is 8 plus the number of data bytes, with the data from index 1;
// reply({0, 32, 10, 1, 5}) has header 13.
Reply reply(std::initializer_list<int> data)
{
    Reply r;
    r.bytes[0] = quint8(8 + data.size());
    int i = 1;
    for (int v : data)
        r.bytes[std::size_t(i++)] = quint8(v);
    return r;
}

// Turns a frame parsed from the virtual controller into the same Reply shape: header at index 0
// and data from index 1.
Reply fromFrame(const SimFrames::Parsed& p)
{
    Reply r;
    r.bytes[0] = p.header;
    for (qsizetype i = 0; i < p.data.size(); ++i)
        r.bytes[std::size_t(i + 1)] = quint8(p.data[i]);
    return r;
}

// Wraps request bytes as a QByteArray for SimFrames::exchange.
QByteArray frameData(const Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

} // namespace

// The track rows follow one pattern. The second byte is 32 plus the module number, the third is 8
// for a first unit and 24 for a second, and the fourth is the code plus 64 when permanent. For
// example, kx(19, P, 3) gives 35, 24, 67. GX20 rows start with 64 plus the address.
void tst_ValueRequests::readRequests_data()
{
    // clang-format off: one row per line
    QTest::addColumn<ValueRef>("ref");
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("KX-R 5, active HFI level") << kx(5, A, 1) << Bytes{0, 37, 8, 1};
    // The Get of the alarm on-delay with "Permanent" ticked for the module at 19.
    QTest::newRow("KX60 3.1, permanent alarm on-delay") << kx(19, P, 3) << Bytes{0, 35, 24, 67};
    QTest::newRow("KX60 3.0, permanent switch on-delay bank 1") << kx(3, P, 7) << Bytes{0, 35, 8, 71};
    QTest::newRow("KX60 15.1, active power control") << kx(31, A, 12) << Bytes{0, 47, 24, 12};
    // Default timing and device timing share third byte 48 and differ by the device byte the
    // latter adds; permanent adds 64, giving 112.
    QTest::newRow("GX20 2, active default timing") << gx(2, A, GxField::DefaultTiming) << Bytes{0, 66, 48};
    QTest::newRow("GX20 2, permanent default timing")
        << gx(2, P, GxField::DefaultTiming) << Bytes{0, 66, 112};
    QTest::newRow("GX20 0, active timing of device 5") << gx(0, A, GxField::Timing, 5) << Bytes{0, 64, 48, 5};
    QTest::newRow("GX20 7, permanent power of device 63")
        << gx(7, P, GxField::Power, 63) << Bytes{0, 71, 120, 63};
    // clang-format on
}

void tst_ValueRequests::readRequests()
{
    QFETCH(ValueRef, ref);
    QFETCH(Bytes, bytes);
    QCOMPARE(ValueRequests::read(ref), bytes);
}

// A track write is its read request with the value appended. GX20 writes use their own third byte,
// plus 64 when permanent, as the pairs 32 and 96 or 40 and 104 show.
void tst_ValueRequests::writeRequests_data()
{
    // clang-format off: one row per line
    QTest::addColumn<ValueRef>("ref");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("KX-R 5, active HFI level") << kx(5, A, 1) << 9 << Bytes{0, 37, 8, 1, 9};
    QTest::newRow("KX60 3.1, permanent MS mode slave") << kx(19, P, 11) << 2 << Bytes{0, 35, 24, 75, 2};
    QTest::newRow("KX-R 0, active switch off-delay bank 1") << kx(0, A, 5) << 7 << Bytes{0, 32, 8, 5, 7};
    QTest::newRow("KX-R 0, permanent PWM multiplier") << kx(0, P, 9) << 32 << Bytes{0, 32, 8, 73, 32};
    QTest::newRow("GX20 4, active default timing")
        << gx(4, A, GxField::DefaultTiming) << 40 << Bytes{0, 68, 32, 40};
    // "Set Device Time" with "Permanent" on, device 5, time 12.
    QTest::newRow("GX20 0, permanent device timing")
        << gx(0, P, GxField::Timing, 5) << 12 << Bytes{0, 64, 96, 5, 12};
    QTest::newRow("GX20 1, active device power unlimited")
        << gx(1, A, GxField::Power, 7) << 3 << Bytes{0, 65, 40, 7, 3};
    QTest::newRow("GX20 1, permanent device power")
        << gx(1, P, GxField::Power, 0) << 1 << Bytes{0, 65, 104, 0, 1};
    // clang-format on
}

void tst_ValueRequests::writeRequests()
{
    QFETCH(ValueRef, ref);
    QFETCH(int, value);
    QFETCH(Bytes, bytes);
    QCOMPARE(ValueRequests::write(ref, value), bytes);
}

// match recognises an answer by its bytes alone. A track report carries 10 or 26 where the request
// has 8 or 24, and it has five data bytes. Rows failing any check yield no Answer.
void tst_ValueRequests::answers_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Reply>("in");
    QTest::addColumn<Answer>("answer");
    const auto is = [](ValueRef ref, int v) { return Answer(ValueRequests::Answer{ref, v}); };
    QTest::newRow("KX60 3.1, permanent alarm on-delay") << reply({0, 35, 26, 67, 44}) << is(kx(19, P, 3), 44);
    QTest::newRow("KX-R 0, active MS mode") << reply({0, 32, 10, 11, 1}) << is(kx(0, A, 11), 1);
    QTest::newRow("a value no panel writes is still an answer")
        << reply({0, 32, 10, 9, 6}) << is(kx(0, A, 9), 6);
    QTest::newRow("header of six data bytes") << [] {
        // Header 14 with five data bytes still matches, so match does not need the header to equal
        // 8 plus the data count.
        Reply r = reply({0, 32, 10, 1, 5});
        r.bytes[0] = 14;
        return r;
    }() << is(kx(0, A, 1), 5);
    QTest::newRow("track report cut short") << reply({0, 32, 10, 1}) << Answer();
    // Codes 15 and 64 + 13 are refused, while code 9, which no panel writes, is still accepted.
    QTest::newRow("address is not kept") << reply({0, 32, 10, 15, 3}) << Answer();
    QTest::newRow("loop current is not kept") << reply({0, 32, 10, 64 + 13, 40}) << Answer();
    QTest::newRow("second unit of KX60 15") << reply({0, 47, 26, 12, 1}) << is(kx(31, A, 12), 1);
    QTest::newRow("track address beyond module 15") << reply({0, 48, 10, 1, 5}) << Answer();
    QTest::newRow("unit operation beyond the second unit") << reply({0, 32, 42, 1, 5}) << Answer();
    QTest::newRow("a request, not a report") << reply({0, 32, 8, 1, 5}) << Answer();
    QTest::newRow("controller reply") << reply({1, 11, 32, 8, 8, 16}) << Answer();
    QTest::newRow("GX20 2, active default timing")
        << reply({0, 66, 49, 12}) << is(gx(2, A, GxField::DefaultTiming), 12);
    QTest::newRow("GX20 2, permanent default timing")
        << reply({0, 66, 113, 5}) << is(gx(2, P, GxField::DefaultTiming), 5);
    QTest::newRow("GX20 0, active timing of device 5")
        << reply({0, 64, 50, 5, 12}) << is(gx(0, A, GxField::Timing, 5), 12);
    QTest::newRow("GX20 7, permanent power of device 63")
        << reply({0, 71, 122, 63, 3}) << is(gx(7, P, GxField::Power, 63), 3);
    // GX20 devices run to 63 and addresses to 7, so device 64 and address byte 72 are refused.
    QTest::newRow("GX20 device 64") << reply({0, 64, 50, 64, 12}) << Answer();
    QTest::newRow("GX20 timing with the default timing's length") << reply({0, 64, 50, 5}) << Answer();
    QTest::newRow("GX20 address 8") << reply({0, 72, 49, 12}) << Answer();
    QTest::newRow("empty reply") << reply({}) << Answer();
    // clang-format on
}

// QCOMPARE returns on a presence mismatch, so actual is dereferenced only when both hold a value.
void tst_ValueRequests::answers()
{
    QFETCH(Reply, in);
    QFETCH(Answer, answer);
    const Answer actual = ValueRequests::match(in);
    QCOMPARE(actual.has_value(), answer.has_value());
    if (answer) {
        QVERIFY(actual->ref == answer->ref);
        QCOMPARE(actual->value, answer->value);
    }
}

void tst_ValueRequests::everyValueOfTheVirtualControllerReadsBack()
{
    // Every read of the default system, request then empty frames, comes back recognised and
    // carries the value the model holds.
    VirtualController vc(Scenario::defaultScenario());
    SystemSnapshot s;
    s.addTrack(0, 0, KxCode::KXR);
    s.addTrack(1, 0, KxCode::KX60);
    s.addTrack(1, 1, KxCode::KX60);
    s.addGx20(0);
    s.addGx20(2);
    const std::vector<ValueRef> refs = s.valueRefs();
    // One KX-R, two KX60 units and two GX20s give 24 + 2 × 18 + 2 × 258 = 576 reads.
    QCOMPARE(int(refs.size()), 24 + 2 * 18 + 2 * 258);
    for (const ValueRef& ref : refs) {
        auto p = SimFrames::exchange(vc, frameData(ValueRequests::read(ref)));
        // When the reply to the request itself is not recognised, up to four empty exchanges poll
        // for the answer.
        for (int poll = 0; poll < 4 && !ValueRequests::match(fromFrame(p)); ++poll)
            p = SimFrames::exchange(vc, {});
        const Answer a = ValueRequests::match(fromFrame(p));
        // The label names the failing value in the test output.
        QVERIFY2(a && a->ref == ref, qPrintable(BackupParameters::label(ref)));
        const bool perm = ref.permanent();
        const Scenario::GxSettings* g =
            ref.module.family == ModuleFamily::Gx20 ? &vc.gxSettings(ref.module.address, perm) : nullptr;
        // Track values come from the model by registry index and code. GX20 values come from the
        // module's settings for the same set, by field and device.
        const int expected = !g                   ? vc.trackValue(ref.module.registryIndex(), ref.code, perm)
            : ref.field == GxField::DefaultTiming ? g->defaultTiming
            : ref.field == GxField::Timing        ? g->timing[std::size_t(ref.device)]
                                                  : g->power[std::size_t(ref.device)];
        QCOMPARE(a->value, expected);
        // Feeding each answer back fills the snapshot, so no value is left missing at the end.
        QVERIFY(s.setValue(ref, a->value));
    }
    QCOMPARE(s.missingCount(), 0);
}

// Three writes, one of each kind, must change exactly the three matching fields of the model;
// comparing the whole scenario catches any other change.
void tst_ValueRequests::writesChangeExactlyTheirValue()
{
    VirtualController vc(Scenario::defaultScenario());
    const Scenario before = vc.scenario();
    SimFrames::exchange(vc, frameData(ValueRequests::write(kx(17, P, 6), 5)));
    SimFrames::exchange(vc, frameData(ValueRequests::write(gx(2, A, GxField::Power, 9), 3)));
    SimFrames::exchange(vc, frameData(ValueRequests::write(gx(2, P, GxField::DefaultTiming), 99)));
    Scenario expected = before;
    // The model keeps track values by registry index, so kx(17, P, 6) lands in track[17].
    expected.track[17].permanent[6] = 5;
    expected.gx[2].active.power[9] = 3;
    expected.gx[2].permanent.defaultTiming = 99;
    QVERIFY(vc.scenario() == expected);
}

QTEST_GUILESS_MAIN(tst_ValueRequests)
#include "tst_ValueRequests.moc"
