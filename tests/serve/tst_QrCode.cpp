// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/QrCode.h"

#include <QTest>

// The QR code's modules as the encoder made them: read the right bit, in rows, so that a camera
// finds the three finder squares and the timing lines where every reader looks for them.
class tst_QrCode : public QObject {
    Q_OBJECT
private slots:
    void finderPatternsAndTiming_data();
    void finderPatternsAndTiming();
    void tooLongForACode();
};

namespace {

// The 7x7 finder square whose top left is at (x0, y0): a dark ring, a light ring, a dark centre.
bool isFinder(const QrCode& code, int x0, int y0)
{
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int ring = std::min(std::min(x, y), std::min(6 - x, 6 - y));
            if (code.isDark(x0 + x, y0 + y) != (ring != 1))
                return false;
        }
    }
    return true;
}

} // namespace

void tst_QrCode::finderPatternsAndTiming_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("short") << QByteArray("http://127.0.0.1:8080/");
    QTest::newRow("with a key") << QByteArray(
        "http://192.168.178.20:8080/?key=0123456789abcdef0123456789abcdef");
}

void tst_QrCode::finderPatternsAndTiming()
{
    QFETCH(QByteArray, text);
    const std::optional<QrCode> code = QrCode::encode(text);
    QVERIFY(code);
    const int n = code->size;
    QVERIFY(n >= 21 && (n - 17) % 4 == 0);
    QCOMPARE(code->dark.size(), std::size_t(n * n));
    QVERIFY(isFinder(*code, 0, 0));
    QVERIFY(isFinder(*code, n - 7, 0));
    QVERIFY(isFinder(*code, 0, n - 7));
    // No fourth square: the picture is not mirrored or turned.
    QVERIFY(!isFinder(*code, n - 7, n - 7));
    for (int i = 8; i < n - 8; ++i) {
        QCOMPARE(code->isDark(i, 6), i % 2 == 0);
        QCOMPARE(code->isDark(6, i), i % 2 == 0);
    }
}

void tst_QrCode::tooLongForACode()
{
    QVERIFY(!QrCode::encode(QByteArray(4000, 'a')));
}

QTEST_GUILESS_MAIN(tst_QrCode)
#include "tst_QrCode.moc"
