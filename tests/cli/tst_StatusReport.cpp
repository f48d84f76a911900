// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatusReport.h"

#include <QJsonArray>
#include <QTest>

// The status views as tables and JSON: which rows show, both KX60 units on one row, every address in JSON.
class tst_StatusReport : public QObject {
    Q_OBJECT
private slots:
    void extendedText();
    void extendedJson();
    void classicText();
    void classicJson();
    void nothingFound();
};

namespace {

ExtendedStatusModel extendedModel()
{
    // reset() runs first, and the fills below then mark every slot not found. This way only the
    // modules set here can appear in the text.
    ExtendedStatusModel m;
    m.reset();
    m.txtSystem = QStringLiteral("OK");
    m.txtProtVer = QStringLiteral("3.10 A");
    m.txtSysVer = QStringLiteral("ZB-E 1.01 A");
    m.txtKXstatus.fill(StatusTexts::NotFound);
    m.txtKXtype[0] = StatusTexts::KXR;
    m.txtKXstatus[0] = StatusTexts::Active;
    m.txtKXversion[0] = QStringLiteral("1.02");
    // Address 1 holds a KX60. Its second unit's status and version sit at index 17, and the
    // expected output shows that slot on kx1's row and as unit kx1.1.
    m.txtKXtype[1] = StatusTexts::KX60;
    m.txtKXstatus[1] = StatusTexts::Idle;
    m.txtKXversion[1] = QStringLiteral("1.03 A");
    m.txtKXstatus[17] = StatusTexts::Fault;
    m.txtKXversion[17] = QStringLiteral("1.03 B");
    // A dash status, meaning no answer, still gets a row, because a module may be hiding there.
    // Its type, status and version all print as "-".
    m.txtKXstatus[4] = StatusTexts::Dash; // no answer: may hide a module
    m.txtGXstatus.fill(StatusTexts::NotFound);
    m.txtGXstatus[2] = StatusTexts::Hold;
    m.txtGXver[2] = QStringLiteral("1.00 F");
    m.txtYQstatus.fill(StatusTexts::NotFound);
    return m;
}

} // namespace

void tst_StatusReport::extendedText()
{
    // Not-found slots get no row. Each column is padded to its header's width, and a row ends
    // after its last filled column with no trailing spaces, as the kx0 and gx2 rows show.
    QCOMPARE(StatusReport::text(extendedModel(), QStringLiteral("ZB-E")),
             QStringLiteral("System Status     OK\n"
                            "Protocol Version  3.10 A\n"
                            "System Version    ZB-E 1.01 A\n"
                            "Controller        ZB-E\n"
                            "\n"
                            "Module  Type  Status  Version  Second unit  Version\n"
                            "kx0     KX-R  Active  1.02\n"
                            "kx1     KX60  Idle    1.03 A   Fault        1.03 B\n"
                            "kx4     -     -       -\n"
                            "gx2     GX20  Hold    1.00 F\n"));
}

void tst_StatusReport::extendedJson()
{
    const QJsonObject o = StatusReport::json(extendedModel(), QStringLiteral("ZB-E"));
    QCOMPARE(o[QStringLiteral("view")].toString(), QStringLiteral("extended"));
    QCOMPARE(o[QStringLiteral("controller")].toString(), QStringLiteral("ZB-E"));
    QCOMPARE(o[QStringLiteral("systemStatus")].toString(), QStringLiteral("OK"));
    QCOMPARE(o[QStringLiteral("protocolVersion")].toString(), QStringLiteral("3.10 A"));
    QCOMPARE(o[QStringLiteral("systemVersion")].toString(), QStringLiteral("ZB-E 1.01 A"));
    const QJsonArray track = o[QStringLiteral("trackModules")].toArray();
    // JSON lists every address whatever its status: 16 track modules, 8 GX20 units and 16 YQ
    // modules.
    QCOMPARE(track.size(), 16);
    QCOMPARE(o[QStringLiteral("gx20")].toArray().size(), 8);
    QCOMPARE(o[QStringLiteral("yq")].toArray().size(), 16);

    const QJsonObject kx1 = track[1].toObject();
    QCOMPARE(kx1[QStringLiteral("module")].toString(), QStringLiteral("kx1"));
    // Each track entry carries its address as a number as well as the module id.
    QCOMPARE(kx1[QStringLiteral("address")].toInt(), 1);
    QCOMPARE(kx1[QStringLiteral("type")].toString(), QStringLiteral("KX60"));
    QCOMPARE(kx1[QStringLiteral("status")].toString(), QStringLiteral("Idle"));
    const QJsonObject second = kx1[QStringLiteral("secondUnit")].toObject();
    QCOMPARE(second[QStringLiteral("module")].toString(), QStringLiteral("kx1.1"));
    QCOMPARE(second[QStringLiteral("status")].toString(), QStringLiteral("Fault"));
    QCOMPARE(second[QStringLiteral("version")].toString(), QStringLiteral("1.03 B"));
    // Only a KX60 has a second unit.
    QVERIFY(!track[0].toObject().contains(QStringLiteral("secondUnit")));
    // Not-found modules stay in the JSON with the not-found status text.
    QCOMPARE(track[5].toObject()[QStringLiteral("status")].toString(), StatusTexts::NotFound);
    QCOMPARE(o[QStringLiteral("gx20")].toArray()[2].toObject()[QStringLiteral("version")].toString(),
             QStringLiteral("1.00 F"));
}

void tst_StatusReport::classicText()
{
    ClassicStatusModel m;
    m.reset();
    m.txtSystem = QStringLiteral("Fault+Hold");
    m.txtProtVer = QStringLiteral("3.10");
    m.txtSysVer = QStringLiteral("WZLA 1.02 A");
    // An empty DIP switch text prints as "-" in the text view.
    m.txtDIP = {StatusTexts::On, StatusTexts::Off, StatusTexts::On, QString()};
    // The classic view has its own not-found text, and the type slots are filled with the
    // not-applicable text. Only kx3 and gx7 then show.
    m.txtKXstatus.fill(StatusTexts::NotFoundClassic);
    m.txtKXtype.fill(StatusTexts::NotApplicable);
    m.txtKXstatus[3] = StatusTexts::Fault;
    m.txtKXtype[3] = StatusTexts::KXQP;
    m.txtGXstatus.fill(StatusTexts::NotFoundClassic);
    m.txtGXstatus[7] = StatusTexts::OK;
    // The classic text adds a DIP switch line and has neither version columns nor YQ rows.
    QCOMPARE(StatusReport::text(m, QStringLiteral("WZLA")),
             QStringLiteral("System Status     Fault+Hold\n"
                            "Protocol Version  3.10\n"
                            "System Version    WZLA 1.02 A\n"
                            "Controller        WZLA\n"
                            "DIP Switches      1 On  2 Off  3 On  4 -\n"
                            "\n"
                            "Module  Type  Status\n"
                            "kx3     KXQP  Fault\n"
                            "gx7     GX20  OK\n"));
}

void tst_StatusReport::classicJson()
{
    // Without reset() or fills, the default model still gives 16 track and 8 GX20 entries in JSON,
    // so the array sizes do not depend on the model being reset.
    ClassicStatusModel m;
    m.txtDIP = {StatusTexts::On, StatusTexts::Off, StatusTexts::On, StatusTexts::On};
    m.txtKXstatus[2] = StatusTexts::OK;
    m.txtKXtype[2] = StatusTexts::KXR;
    const QJsonObject o = StatusReport::json(m, QStringLiteral("ZB-K"));
    QCOMPARE(o[QStringLiteral("view")].toString(), QStringLiteral("classic"));
    QCOMPARE(o[QStringLiteral("controller")].toString(), QStringLiteral("ZB-K"));
    const QJsonArray dip = o[QStringLiteral("dipSwitches")].toArray();
    QCOMPARE(dip.size(), 4);
    QCOMPARE(dip[1].toString(), StatusTexts::Off);
    const QJsonArray track = o[QStringLiteral("trackModules")].toArray();
    QCOMPARE(track.size(), 16);
    QCOMPARE(track[2].toObject()[QStringLiteral("type")].toString(), StatusTexts::KXR);
    QCOMPARE(track[2].toObject()[QStringLiteral("status")].toString(), StatusTexts::OK);
    // The classic view knows no versions and no YQ modules.
    QVERIFY(!track[2].toObject().contains(QStringLiteral("version")));
    QVERIFY(!o.contains(QStringLiteral("yq")));
    QCOMPARE(o[QStringLiteral("gx20")].toArray().size(), 8);
}

void tst_StatusReport::nothingFound()
{
    ExtendedStatusModel m;
    // Every slot is not found, so the module table is replaced by a single "No modules found."
    // line after the blank line.
    m.txtKXstatus.fill(StatusTexts::NotFound);
    m.txtGXstatus.fill(StatusTexts::NotFound);
    m.txtYQstatus.fill(StatusTexts::NotFound);
    QVERIFY(StatusReport::text(m, QStringLiteral("ZB-E")).endsWith(QLatin1String("\n\nNo modules found.\n")));
}

QTEST_GUILESS_MAIN(tst_StatusReport)
#include "tst_StatusReport.moc"
