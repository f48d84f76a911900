// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/widgets/ControllerTab.h"

#include "SessionRig.h"
#include "link/FrameCodec.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Values = std::vector<quint8>;
using Frames = std::vector<Values>;

namespace {

// The tab on a scripted line to a controller that answers every frame without data.
struct Rig : SessionRig {
    // Built from the session that the SessionRig base sets up first, so the tab sends every frame
    // over the scripted port.
    ControllerTab tab{session};
    // Compared against the port's write list, which already holds the frame being answered. With
    // 0, even the first frame gets no reply, as testPanelUnanswered expects; with 2, the first two
    // frames are answered and later ones are not.
    int answered = -1; // frames the controller answers; -1 all

    Rig() : SessionRig(QStringLiteral("zb"))
    {
        // Runs for each frame the tab writes and, unless the answer limit is reached, queues a
        // reply 3 ms later. Header 8 carries bit 3 and a count of zero, which FrameDecoder reads
        // as an empty reply.
        port.responder = [this](FakeSerialPort& p, const QByteArray&) {
            if (answered < 0 || int(p.writes.size()) <= answered)
                p.deliver(FrameCodec::encode(8, {}), std::chrono::milliseconds(3));
        };
        // Shown once here. Tests then check visibility either relative to the tab with
        // isVisibleTo, or by a widget's own flag with isHidden.
        tab.resize(479, 445);
        tab.show();
    }

    // Looks a control up by object name among all of the tab's descendants. A missing name stops
    // the whole run with qFatal instead of returning null, so a renamed control fails at once.
    template <class T> T* find(const QString& name) const
    {
        T* w = tab.findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The three box rows carry their index in parentheses, 0 to 7, so config(3) looks for
    // "chkZBEconfig(3)".
    QCheckBox* config(int k) const { return find<QCheckBox>(QStringLiteral("chkZBEconfig(%1)").arg(k)); }
    QCheckBox* option(int k) const { return find<QCheckBox>(QStringLiteral("chkZBEoptions(%1)").arg(k)); }
    QCheckBox* pattern(int k) const { return find<QCheckBox>(QStringLiteral("Check_Pattern(%1)").arg(k)); }
    // Sends a left click to the named button through QTest, so the tab's own click handling runs.
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    // Boxes whose own visibility flag is set, as a string of indices ("0346").
    QString offered(bool configBoxes) const
    {
        QString out;
        // Reads isHidden, the box's own flag, rather than isVisible, so a box counts as offered
        // even while its group box is hidden. A ZB-K scan keeps "34" this way with both frames
        // hidden.
        for (int k = 0; k < 8; ++k)
            if (!(configBoxes ? config(k) : option(k))->isHidden())
                out += QString::number(k);
        return out;
    }
    // Ticks each box whose index is a digit of indices, through a pointer to config, option or
    // pattern. It never unticks, so callers rely on every box starting clear, as initialState
    // checks.
    void tick(QCheckBox* (Rig::*box)(int) const, const QString& indices)
    {
        for (QChar c : indices)
            (this->*box)(c.digitValue())->setChecked(true);
    }
    // Turns each written frame back into its values. The header's low three bits give the data
    // count, and bit 7 of each data byte is masked off. Header 0x2C yields four values; 0x28
    // yields none, so an empty frame shows as {}. The checksum after the data is never read.
    Frames frames() const
    {
        Frames out;
        for (const QByteArray& w : port.writes) {
            Values v;
            for (int i = 1; i <= (quint8(w.at(0)) & 7); ++i)
                v.push_back(quint8(w.at(i)) & 127);
            out.push_back(v);
        }
        return out;
    }
};

} // namespace

class tst_ControllerTab : public QObject {
    Q_OBJECT
private slots:
    void initialState()
    {
        Rig rig;
        // Captions are listed in box order, so entry k of each list belongs to box k.
        const QStringList configCaptions{"S1 38k4", "S0 38k4", "S0 DC",  "HV20 NA",
                                         "HV20 RT", "GX64",    "DCC FA", "NU"};
        const QStringList tooltips{"Set channel 1 to 38k4 (standard = 19k2)",
                                   "Set channel 0 to 38k4 (standard = 19k2)",
                                   "Use Channel 0 Downstream",
                                   "Set HV20 Native Addressing",
                                   "Use HV20 Reliable Transmission",
                                   "Enable 64 devices per GX20",
                                   "Fix all DCC locomotive addresses to 3",
                                   ""};
        const QStringList optionCaptions{"NU",       "Ret.Report", "NU",      "NU",
                                         "Transp.M", "Boot.KX",    "Debug.M", "NU"};
        const QStringList patternCaptions{"F+0", "F+1", "F+2", "F+3", "F+4(L)", "F+5", "F+6", "F+7"};
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(rig.config(k)->text(), configCaptions[k]);
            QCOMPARE(rig.config(k)->toolTip(), tooltips[k]);
            QCOMPARE(rig.option(k)->text(), optionCaptions[k]);
            // Option boxes carry no tooltip at all; config boxes explain themselves, except box 7,
            // whose tooltip is empty.
            QCOMPARE(rig.option(k)->toolTip(), QString());
            QCOMPARE(rig.pattern(k)->text(), patternCaptions[k]);
            for (QCheckBox* box : {rig.config(k), rig.option(k), rig.pattern(k)}) {
                QVERIFY(!box->isChecked());
                // Every box takes its accessible name from its own caption.
                QCOMPARE(box->accessibleName(), box->text());
            }
        }
        // Before any scan: everything but the boxes no controller offers.
        QCOMPARE(rig.offered(true), QStringLiteral("03456"));
        QCOMPARE(rig.offered(false), QStringLiteral("1456"));
        // Both group boxes start visible, matching the "Unknown" row of panelsPerController, where
        // all three flags are set.
        QVERIFY(rig.find<QGroupBox>("frmConfig")->isVisibleTo(&rig.tab));
        QVERIFY(rig.find<QGroupBox>("frmOPT")->isVisibleTo(&rig.tab));
        QCOMPARE(rig.find<QFrame>("Line1")->frameShape(), QFrame::HLine);
        QVERIFY(rig.find<QFrame>("Line1")->isVisibleTo(&rig.tab));

        // The type label stays hidden and reads "Unknown" until showControllerType fills it in
        // further down.
        QVERIFY(!rig.find<QLabel>("lblZBtype")->isVisibleTo(&rig.tab));
        QCOMPARE(rig.find<QLabel>("lblZBtype")->text(), QStringLiteral("Unknown"));
        QCOMPARE(rig.find<QCheckBox>("chkZBperm")->text(), QStringLiteral("Permanent"));
        QVERIFY(!rig.find<QCheckBox>("chkZBperm")->isChecked());
        QCOMPARE(rig.find<QPushButton>("cmdConfig")->text(), QStringLiteral("ZBE-Config"));
        QCOMPARE(rig.find<QPushButton>("cmdOptions")->text(), QStringLiteral("ZBE-Options"));

        // The test group box starts hidden; only showTestFrame reveals it.
        QGroupBox* test = rig.find<QGroupBox>("Frame_Test");
        QCOMPARE(test->title(), QStringLiteral("Test"));
        QVERIFY(!test->isVisibleTo(&rig.tab));
        // Defaults are decoder 1 and block 0, which testPanelUnanswered sends unchanged as {44, 0,
        // 4, 0, 1}.
        QCOMPARE(rig.find<QLineEdit>("Text_Decoder")->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>("Text_Block")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>("Label_Test(1)")->text(), QStringLiteral("Decoder"));
        QCOMPARE(rig.find<QLabel>("Label_Test(0)")->text(), QStringLiteral("Block"));
        QCOMPARE(rig.find<QLineEdit>("Text_Decoder")->accessibleName(), QStringLiteral("Decoder"));
        QCOMPARE(rig.find<QLineEdit>("Text_Block")->accessibleName(), QStringLiteral("Block"));
        // Buttons Command1(0) to Command1(4) follow the order of these function groups, the same
        // order testPanel's index column uses.
        const QStringList groups{"F1..F4+L", "F5..F8", "F9..F12", "F13..F20", "F21..F28"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rig.find<QPushButton>(QStringLiteral("Command1(%1)").arg(i))->text(), groups[i]);

        rig.tab.showTestFrame();
        QVERIFY(test->isVisibleTo(&rig.tab));
        rig.tab.showControllerType(QStringLiteral("ZB-N"));
        QVERIFY(rig.find<QLabel>("lblZBtype")->isVisibleTo(&rig.tab));
        QCOMPARE(rig.find<QLabel>("lblZBtype")->text(), QStringLiteral("ZB-N"));
    }

    // Flags as the status scan derives them from the controller type and system version.
    void panelsPerController_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<bool>("showConfig");
        // The first three columns are the flags passed to showControllerPanels. The rest are
        // expectations: whether each frame is visible, and which box indices are offered.
        QTest::addColumn<bool>("showBaseBits");
        QTest::addColumn<bool>("showNewBits");
        QTest::addColumn<bool>("configFrame");
        QTest::addColumn<bool>("optionFrame");
        QTest::addColumn<QString>("configBoxes");
        QTest::addColumn<QString>("optionBoxes");
        // Across the rows, config boxes 3 and 4 are always offered. showBaseBits adds config 0, 5
        // and 6 and options 1 and 6, and showNewBits adds options 4 and 5. The config frame
        // follows showConfig, and the option frame shows when either bit flag is set, so WZLA 1020
        // hides it.
        QTest::newRow("ZB-K") << false << false << false << false << false << "34"
                              << "";
        QTest::newRow("ZB-E 1010") << true << true << false << true << true << "03456"
                                   << "16";
        QTest::newRow("ZB-E 1011") << true << true << true << true << true << "03456"
                                   << "1456";
        QTest::newRow("ZB-N 1010") << true << true << false << true << true << "03456"
                                   << "16";
        QTest::newRow("ZB-N 1011") << true << true << true << true << true << "03456"
                                   << "1456";
        QTest::newRow("WZLA 1020") << true << false << false << true << false << "34"
                                   << "";
        QTest::newRow("WZLA 1021") << true << false << true << true << true << "34"
                                   << "45";
        QTest::newRow("Unknown") << true << true << true << true << true << "03456"
                                 << "1456";
        // clang-format on
    }
    void panelsPerController()
    {
        QFETCH(bool, showConfig);
        QFETCH(bool, showBaseBits);
        QFETCH(bool, showNewBits);
        QFETCH(bool, configFrame);
        QFETCH(bool, optionFrame);
        QFETCH(QString, configBoxes);
        QFETCH(QString, optionBoxes);
        Rig rig;
        // From the state before any scan, and again after a scan that hid everything it could.
        for (int round = 0; round < 2; ++round) {
            rig.tab.showControllerPanels(showConfig, showBaseBits, showNewBits);
            QCOMPARE(rig.find<QGroupBox>("frmConfig")->isVisibleTo(&rig.tab), configFrame);
            QCOMPARE(rig.find<QGroupBox>("frmOPT")->isVisibleTo(&rig.tab), optionFrame);
            QCOMPARE(rig.offered(true), configBoxes);
            QCOMPARE(rig.offered(false), optionBoxes);
            // Leaves the tab as a ZB-K scan would, ready for the next round.
            rig.tab.showControllerPanels(false, false, false);
        }
    }

    void scanKeepsTheTicks()
    {
        Rig rig;
        rig.tick(&Rig::config, "06");
        rig.tick(&Rig::option, "4");
        rig.tab.showControllerPanels(false, false, false); // ZB-K
        rig.tab.showControllerPanels(true, true, true);    // then a ZB-E
        QVERIFY(rig.find<QGroupBox>("frmConfig")->isVisibleTo(&rig.tab));
        QCOMPARE(rig.offered(true), QStringLiteral("03456"));
        // Hiding a box and showing it again leaves its tick alone, so the user's choice survives a
        // rescan.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(rig.config(k)->isChecked(), k == 0 || k == 6);
            QCOMPARE(rig.option(k)->isChecked(), k == 4);
        }
    }

    void controllerBytes_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("configTicks");
        QTest::addColumn<QString>("optionTicks");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<Values>("sent");
        // Config ticks "46" set bits 4 and 6, byte 0x50, sent as low half 0 and then high half 5.
        // Permanent turns command 6 into 7.
        QTest::newRow("HV20 RT and DCC FA, permanent") << "cmdConfig"
                                                       << "46"
                                                       << "" << true << Values{1, 7, 0, 5};
        // Bits 0 and 3 make 9, all within the low half, so the values are 9 then 0.
        QTest::newRow("S1 38k4 and HV20 NA") << "cmdConfig"
                                             << "03"
                                             << "" << false << Values{1, 6, 9, 0};
        // Ticked option boxes do not leak into a config request.
        QTest::newRow("nothing ticked, config") << "cmdConfig"
                                                << ""
                                                << "16" << false << Values{1, 6, 0, 0};
        QTest::newRow("nothing ticked, permanent config") << "cmdConfig"
                                                          << ""
                                                          << "" << true << Values{1, 7, 0, 0};
        // Options go out as a single value: bits 1 and 6 make 2 + 64 = 66, and config ticks are
        // ignored.
        QTest::newRow("Ret.Report and Debug.M") << "cmdOptions"
                                                << "46"
                                                << "16" << false << Values{1, 5, 66};
        // The Permanent box has no effect on options; the command stays 5.
        QTest::newRow("options ignore permanent") << "cmdOptions"
                                                  << ""
                                                  << "16" << true << Values{1, 5, 66};
        QTest::newRow("nothing ticked, options") << "cmdOptions"
                                                 << "03"
                                                 << "" << false << Values{1, 5, 0};
        // clang-format on
    }
    void controllerBytes()
    {
        QFETCH(QString, button);
        QFETCH(QString, configTicks);
        QFETCH(QString, optionTicks);
        QFETCH(bool, permanent);
        QFETCH(Values, sent);
        Rig rig;
        rig.tick(&Rig::config, configTicks);
        rig.tick(&Rig::option, optionTicks);
        rig.find<QCheckBox>("chkZBperm")->setChecked(permanent);
        rig.click(button);
        // Each press yields three frames: the command between two empty ones.
        QCOMPARE(rig.frames(), (Frames{{}, sent, {}}));
        // A successful send raises no message box.
        QVERIFY(rig.boxes.boxes.empty());
    }

    void hiddenBoxesStillCount()
    {
        Rig rig;
        rig.tick(&Rig::config, "06");
        rig.tick(&Rig::option, "15");
        rig.tab.showControllerPanels(true, false, true); // a newer WZLA hides all four
        QCOMPARE(rig.offered(true), QStringLiteral("34"));
        QCOMPARE(rig.offered(false), QStringLiteral("45"));
        // Hidden boxes still feed the bytes. Config 0 and 6 make 1 + 64 = 65, sent as 1 then 4;
        // options 1 and 5 make 2 + 32 = 34.
        rig.click("cmdConfig");
        rig.click("cmdOptions");
        QCOMPARE(rig.frames(), (Frames{{}, {1, 6, 1, 4}, {}, {}, {1, 5, 34}, {}}));
    }

    void controllerWithoutPort()
    {
        Rig rig;
        rig.port.close();
        // With the port closed, each press only raises its own message and writes nothing.
        rig.click("cmdConfig");
        rig.click("cmdOptions");
        QCOMPARE(rig.boxes.texts(),
                 (QStringList{"Selecteer communicatie poort", "Selecteer communicatie poort"}));
        QVERIFY(rig.port.writes.empty());
    }

    void testPanel_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<Values>("sent");
        // Pattern boxes 0 and 4 set bits 0 and 4, giving 1 + 16 = 17; the F1..F4+L group adds
        // nothing. Decoder 3 fits in one value, so the frame ends after it.
        QTest::newRow("F1..F4+L") << 0 << "2"
                                  << "3"
                                  << "04" << Values{40, 2, 17, 3};
        // Decoder 200 = 1·128 + 72 goes out as 72 then 1. The F5..F8 group adds 48 and box 2 adds
        // 4, giving 52.
        QTest::newRow("F5..F8, decoder 200") << 1 << "0"
                                             << "200"
                                             << "2" << Values{40, 0, 52, 72, 1};
        // Decoder 128 needs the second value even though its low part is 0. The F9..F12 group on
        // its own is 32.
        QTest::newRow("F9..F12, decoder 128") << 2 << "0"
                                              << "128"
                                              << "" << Values{40, 0, 32, 0, 1};
        // The longer form puts the group before a value holding boxes 0 to 6, here 1. Box 7 adds 1
        // to the group itself, so F13..F20 goes from 4 to 5.
        QTest::newRow("F13..F20") << 3 << "4"
                                  << "3"
                                  << "07" << Values{44, 4, 5, 1, 3};
        // F21..F28 starts from group 6, so with box 7 ticked it becomes 7.
        QTest::newRow("F21..F28") << 4 << "4"
                                  << "3"
                                  << "07" << Values{44, 4, 7, 1, 3};
        // The first group uses only boxes 0 to 4, so box 5 leaves the value at 0.
        QTest::newRow("F1..F4+L ignores box 5") << 0 << "0"
                                                << "3"
                                                << "5" << Values{40, 0, 0, 3};
        // A decoder field that is not a number is sent as decoder 0, without any message.
        QTest::newRow("decoder without number") << 0 << "0"
                                                << "x1"
                                                << "" << Values{40, 0, 0, 0};
        // clang-format on
    }
    void testPanel()
    {
        QFETCH(int, index);
        QFETCH(QString, block);
        QFETCH(QString, decoder);
        QFETCH(QString, ticks);
        QFETCH(Values, sent);
        Rig rig;
        rig.tab.showTestFrame();
        rig.find<QLineEdit>("Text_Block")->setText(block);
        rig.find<QLineEdit>("Text_Decoder")->setText(decoder);
        rig.tick(&Rig::pattern, ticks);
        rig.click(QStringLiteral("Command1(%1)").arg(index));
        // One request straight to the controller, with no empty frames around it.
        QCOMPARE(rig.frames(), Frames{sent});
        QVERIFY(rig.boxes.boxes.empty());
    }

    void testPanelRefuses_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("message");
        // Limits are 0..127 for a block and 0..16383, which is 128·128 − 1, for a decoder. Each
        // row breaks exactly one of them.
        QTest::newRow("block 128") << "128"
                                   << "3"
                                   << "Block must lie between 0 and 127";
        QTest::newRow("negative block") << "-2"
                                        << "3"
                                        << "Block must lie between 0 and 127";
        QTest::newRow("decoder 16384") << "0"
                                       << "16384"
                                       << "Decoder must lie between 0 and 16383";
        QTest::newRow("negative decoder") << "0"
                                          << "-1"
                                          << "Decoder must lie between 0 and 16383";
        // clang-format on
    }
    void testPanelRefuses()
    {
        QFETCH(QString, block);
        QFETCH(QString, decoder);
        QFETCH(QString, message);
        Rig rig;
        rig.tab.showTestFrame();
        rig.find<QLineEdit>("Text_Block")->setText(block);
        rig.find<QLineEdit>("Text_Decoder")->setText(decoder);
        // All five group buttons check the same two fields, so every press fails alike with a
        // warning.
        for (int i = 0; i < 5; ++i)
            rig.click(QStringLiteral("Command1(%1)").arg(i));
        QCOMPARE(rig.boxes.boxes.size(), std::size_t(5));
        for (const auto& box : rig.boxes.boxes) {
            QCOMPARE(box.text, message);
            QCOMPARE(box.icon, BoxIcon::Warning);
        }
        QVERIFY(rig.port.writes.empty());
        QCOMPARE(rig.find<QLineEdit>("Text_Block")->text(), block); // left for the user to fix
    }

    void testPanelWithoutPort()
    {
        Rig rig;
        rig.tab.showTestFrame();
        rig.port.close();
        rig.find<QLineEdit>("Text_Block")->setText("500"); // the port is checked first
        rig.click("Command1(0)");
        QCOMPARE(rig.boxes.texts(), QStringList{"Please select com-port"});
        // Unlike the range warnings, this message has no icon and a plain Ok button.
        QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::None);
        QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::Ok);
        QVERIFY(rig.port.writes.empty());
    }

    void testPanelUnanswered()
    {
        Rig rig;
        rig.tab.showTestFrame();
        // Leaves the very first frame unanswered. The tab sends nothing further and reports the
        // missing answer.
        rig.answered = 0;
        rig.click("Command1(3)");
        QCOMPARE(rig.frames(), (Frames{{44, 0, 4, 0, 1}}));
        QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    }
};

QTEST_MAIN(tst_ControllerTab)
#include "tst_ControllerTab.moc"
