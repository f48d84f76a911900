// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Language.h"

#include <QTest>

// Which language the programs speak: --language first, then the desktop's list; English for any
// language we do not have, so that those users keep the texts as they always were.
class tst_Language : public QObject {
    Q_OBJECT
private slots:
    void requested_data();
    void requested();
    void choose_data();
    void choose();
    void englishLocaleKeepsFixedFormats();
};

void tst_Language::requested_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << QStringList{"korvelctl", "status"} << QString();
    QTest::newRow("separate value") << QStringList{"korvelctl", "--language", "de", "status"} << "de";
    QTest::newRow("joined value") << QStringList{"korvelctl", "status", "--language=nl"} << "nl";
    QTest::newRow("single dash") << QStringList{"korvelconfig", "-language", "en"} << "en";
    QTest::newRow("value missing") << QStringList{"korvelctl", "--language"} << QString();
    QTest::newRow("after --") << QStringList{"korvelctl", "--", "--language", "de"} << QString();
    QTest::newRow("program name alone") << QStringList{"--language"} << QString();
}

void tst_Language::requested()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QCOMPARE(Language::requested(arguments), language);
}

void tst_Language::choose_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("language");
    QTest::newRow("asked wins over the desktop") << "en" << QStringList{"de-DE"} << "en";
    QTest::newRow("asked German") << "de" << QStringList{"nl-NL"} << "de";
    QTest::newRow("Dutch desktop") << "" << QStringList{"nl-NL", "nl"} << "nl";
    QTest::newRow("Flemish desktop") << "" << QStringList{"nl-BE"} << "nl";
    QTest::newRow("Austrian desktop, underscore") << "" << QStringList{"de_AT"} << "de";
    QTest::newRow("English desktop") << "" << QStringList{"en-GB", "de"} << "en";
    QTest::newRow("French first means English") << "" << QStringList{"fr-FR", "de-DE"} << "en";
    QTest::newRow("C says nothing") << "" << QStringList{"C", "de"} << "de";
    QTest::newRow("nothing at all") << "" << QStringList{} << "en";
    QTest::newRow("unknown asked falls to the desktop") << "fr" << QStringList{"nl"} << "nl";
    QTest::newRow("upper case") << "" << QStringList{"DE-CH"} << "de";
}

void tst_Language::choose()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, desktop);
    QFETCH(QString, language);
    QCOMPARE(Language::choose(asked, desktop), language);
}

void tst_Language::englishLocaleKeepsFixedFormats()
{
    // Without a catalogue the program is English, and numbers a person reads stay as they were.
    QVERIFY(Language::install(QStringLiteral("en")));
    QVERIFY(Language::isEnglish());
    QCOMPARE(Language::displayLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    // This test program carries no catalogue: asking for one fails and leaves English in place.
    QVERIFY(!Language::install(QStringLiteral("de")));
    QVERIFY(Language::isEnglish());
    QVERIFY(!Language::install(QStringLiteral("fr")));
    QCOMPARE(Language::current(), QStringLiteral("en"));
}

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_Language.moc"
