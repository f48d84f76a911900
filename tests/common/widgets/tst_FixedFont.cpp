// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FixedFont.h"

#include <QFontInfo>
#include <QTest>

// The log and the GX20 report need a font whose columns line up, whatever fonts the machine has;
// a font that only calls itself fixed-pitch, or a proportional fallback, must not slip through.
class tst_FixedFont : public QObject {
    Q_OBJECT
private slots:
    void chosenFontAlignsColumns()
    {
        const QFont font = FixedFont::logFont(9);
        QVERIFY2(FixedFont::columnsAlign(font), qPrintable(QFontInfo(font).family()));
        QCOMPARE(font.pointSize(), 9);
    }

    void proportionalFontIsRefused()
    {
        const QFont proportional(QStringLiteral("DejaVu Sans"), 9);
        if (QFontInfo(proportional).family() != QStringLiteral("DejaVu Sans"))
            QSKIP("DejaVu Sans is not installed here");
        QVERIFY(!FixedFont::columnsAlign(proportional));
    }
};

QTEST_MAIN(tst_FixedFont)
#include "tst_FixedFont.moc"
