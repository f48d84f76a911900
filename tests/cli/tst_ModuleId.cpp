// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleId.h"

#include <QTest>

// Module names of the command line: what they stand for, what is refused, and the name given back.
class tst_ModuleId : public QObject {
    Q_OBJECT
private slots:
    // parse_data lists accepted names with the family, unit index and name they must give back;
    // refused_data lists inputs that must fail.
    void parse_data();
    void parse();
    void refused_data();
    void refused();
};

void tst_ModuleId::parse_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    // true means Family::Gx20, false the kx family.
    QTest::addColumn<bool>("gx");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");

    QTest::newRow("kx0") << "kx0" << false << 0 << "kx0";
    QTest::newRow("kx15") << "kx15" << false << 15 << "kx15";
    // kx indices 16 to 31 are second units: index 19 is 3 + 16 and is given back as "kx3.1".
    QTest::newRow("second unit by index") << "kx19" << false << 19 << "kx3.1";
    QTest::newRow("second unit by address") << "kx3.1" << false << 19 << "kx3.1";
    // ".0" names the first unit, and the name given back drops the suffix.
    QTest::newRow("first unit by address") << "kx3.0" << false << 3 << "kx3";
    QTest::newRow("last second unit") << "kx15.1" << false << 31 << "kx15.1";
    QTest::newRow("kx31") << "kx31" << false << 31 << "kx15.1";
    // Upper case is accepted, but the name given back is always lower case in these rows.
    QTest::newRow("upper case") << "KX5" << false << 5 << "kx5";
    QTest::newRow("gx0") << "gx0" << true << 0 << "gx0";
    QTest::newRow("gx7") << "GX7" << true << 7 << "gx7";
    // clang-format on
}

void tst_ModuleId::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, gx);
    QFETCH(int, unit);
    QFETCH(QString, name);
    const std::optional<ModuleId> id = ModuleId::parse(text);
    QVERIFY(id);
    QCOMPARE(id->family == ModuleId::Family::Gx20, gx);
    QCOMPARE(id->unit, unit);
    QCOMPARE(id->name(), name);
    // Parsing the name given back must yield the same id, so name() and parse() round-trip.
    QCOMPARE(ModuleId::parse(name), id);
}

void tst_ModuleId::refused_data()
{
    QTest::addColumn<QString>("text");
    // Refused: unit 32 and above, a second unit past 15, a suffix other than .0 or .1, empty
    // parts, signs, blanks, trailing letters, gx above 7 or with a suffix, an unknown family, a
    // bare number and leading zeros.
    for (const char* t : {"", "kx", "kx32", "kx16.1", "kx3.2", "kx3.", "kx.1", "kx-1", "kx+3", "kx 3", "kx3x",
                          "gx8", "gx", "gx1.1", "yq0", "3", "kx003"})
        QTest::newRow(*t ? t : "empty") << QString::fromLatin1(t);
}

void tst_ModuleId::refused()
{
    QFETCH(QString, text);
    // Every refused input yields std::nullopt rather than a partial id.
    QCOMPARE(ModuleId::parse(text), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_ModuleId)
#include "tst_ModuleId.moc"
