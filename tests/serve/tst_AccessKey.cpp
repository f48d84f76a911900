// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/AccessKey.h"

#include <QSet>
#include <QTest>

// The key beyond loopback: random each time, and only the whole key opens the page.
class tst_AccessKey : public QObject {
    Q_OBJECT
private slots:
    void keysAreLongAndNeverTheSame();
    void matches_data();
    void matches();
};

// Makes 200 keys. fromHex().toHex() returns lowercase hex, so the round trip matches only a key
// made of lowercase hex digits of the expected length. The set must still hold 200 entries at the
// end, so no two keys are equal.
void tst_AccessKey::keysAreLongAndNeverTheSame()
{
    QSet<QByteArray> keys;
    for (int i = 0; i < 200; ++i) {
        const QByteArray key = AccessKey::make();
        QCOMPARE(key.size(), 2 * AccessKey::kBytes);
        QVERIFY2(QByteArray::fromHex(key).toHex() == key, key.constData());
        keys.insert(key);
    }
    QCOMPARE(keys.size(), 200);
}

void tst_AccessKey::matches_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("match");

    // Every row compares against this fixed key, changing one thing at a time.
    const QByteArray key = "0123456789abcdef0123456789abcdef";
    QTest::newRow("the key") << key << key << true;
    QTest::newRow("first byte differs") << QByteArray("1" + key.mid(1)) << key << false;
    QTest::newRow("last byte differs") << QByteArray(key.chopped(1) + "0") << key << false;
    QTest::newRow("one short") << key.chopped(1) << key << false;
    QTest::newRow("one more") << QByteArray(key + "0") << key << false;
    // The comparison is exact, so the same digits in upper case are refused.
    QTest::newRow("upper case") << key.toUpper() << key << false;
    QTest::newRow("none given") << QByteArray() << key << false;
    // A trailing zero byte makes the text one byte longer, and it is refused.
    QTest::newRow("the key followed by a zero byte") << QByteArray(key + '\0') << key << false;
    // No key made is no key that anything matches, the empty text included.
    QTest::newRow("no key at all") << QByteArray() << QByteArray() << false;
}

void tst_AccessKey::matches()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, key);
    QFETCH(bool, match);
    QCOMPARE(AccessKey::matches(given, key), match);
}

QTEST_GUILESS_MAIN(tst_AccessKey)
#include "tst_AccessKey.moc"
