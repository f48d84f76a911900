// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/widgets/ClassicStatusDialog.h"
#include "status/widgets/ExtendedStatusDialog.h"
#include "status/widgets/StatusController.h"

#include "../ScanRig.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using V = ScriptedController;

namespace {

QString text(const StatusDialog* dialog, const QString& name)
{
    return dialog && dialog->field(name) ? dialog->field(name)->text() : QStringLiteral("<none>");
}

// A scripted system behind a stand-in main window, with the controller under test.
struct Rig : ScanRig {
    // The main window is held in a unique_ptr so that dialogsGoWithTheMainWindow can destroy it in
    // the middle of a test with reset().
    std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
    // Members are built in declaration order, so the main window already exists when the
    // controller receives it. The controller's dialogs are expected to have this window as their
    // parent widget.
    StatusController status{session, listener, mainWindow.get()};

    // The scripted system reports 3101 and 1011, which show as "3.10 A" and "1.01 A". One present
    // module at address 32 + 0 has status 0x08 (type 0, "Active") and version 1011. The window is
    // shown so that the dialogs it parents can become visible.
    Rig()
    {
        controller.setSystem(3101, 2, 1011);
        controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 0x0001);
        module(32 + 0, 0x08, 1011);
        mainWindow->show();
    }
    // A plain left press asks for the extended view and Shift+left asks for the classic one. These
    // two helpers drive each test through exactly those presses.
    void extendedScan() { status.onStatusPressed(Qt::LeftButton, Qt::NoModifier); }
    void classicScan() { status.onStatusPressed(Qt::LeftButton, Qt::ShiftModifier); }
};

} // namespace

class tst_StatusController : public QObject {
    Q_OBJECT
private slots:
    void viewByButton_data();
    void viewByButton();
    void dialogIsModelessAndBelongsToTheMainWindow();
    void bothViewsCanBeOpenAtOnce();
    void rescanRefreshesTheSameDialog();
    void closedDialogIsShownAgain();
    void destroyedDialogIsCreatedAgain();
    void closeDialogsClosesBothExtendedFirst();
    void noDialogWhenTheScanStops();
    void dialogsGoWithTheMainWindow();
};

// Only the left button with Shift and nothing else selects the classic view. Another button, or an
// extra modifier such as Ctrl, falls back to the extended view.
void tst_StatusController::viewByButton_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("classic");

    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("left with Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("right with Shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("left with Shift and Ctrl")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << false;
    // clang-format on
}

void tst_StatusController::viewByButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, classic);
    Rig rig;

    // One press runs a whole scan synchronously against the scripted system and leaves exactly one
    // of the two dialogs created.
    rig.status.onStatusPressed(button, modifiers);

    QCOMPARE(rig.status.classicDialog() != nullptr, classic);
    QCOMPARE(rig.status.extendedDialog() != nullptr, !classic);
    // A scan shows a busy cursor while it runs. If any path forgot to restore it, the override
    // would stay on the stack after the press.
    QVERIFY(QApplication::overrideCursor() == nullptr); // the busy cursor is gone again
    if (classic) {
        // The same module (status 0x08, type 0) reads as type "Unknown" in the classic view but
        // "KX-R" in the extended one. The check therefore shows that each view fills its own
        // fields.
        QCOMPARE(text(rig.status.classicDialog(), "txtProtVer"), QStringLiteral("3.10 A"));
        QCOMPARE(text(rig.status.classicDialog(), "txtKXstatus(0)"), QStringLiteral("Active"));
        QCOMPARE(text(rig.status.classicDialog(), "txtKXtype(0)"), QStringLiteral("Unknown"));
    } else {
        QCOMPARE(text(rig.status.extendedDialog(), "txtSysVer"), QStringLiteral("ZB-E 1.01 A"));
        QCOMPARE(text(rig.status.extendedDialog(), "txtKXtype(0)"), QStringLiteral("KX-R"));
        QCOMPARE(text(rig.status.extendedDialog(), "txtKXversion(0)"), QStringLiteral("1.01 A"));
        QCOMPARE(text(rig.status.extendedDialog(), "txtKXstatus(16)"), QStringLiteral("-"));
    }
}

void tst_StatusController::dialogIsModelessAndBelongsToTheMainWindow()
{
    Rig rig;
    rig.extendedScan();
    ExtendedStatusDialog* dialog = rig.status.extendedDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->parentWidget(), rig.mainWindow.get());
    // A modal dialog would block the main window. With none active, the status view stays usable
    // beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The controller keeps one pointer per view. A classic scan must neither close nor overwrite the
// extended dialog that is already open.
void tst_StatusController::bothViewsCanBeOpenAtOnce()
{
    Rig rig;
    rig.extendedScan();
    rig.classicScan();
    QVERIFY(rig.status.extendedDialog() && rig.status.extendedDialog()->isVisible());
    QVERIFY(rig.status.classicDialog() && rig.status.classicDialog()->isVisible());
    // Each keeps the result of its own last scan.
    QCOMPARE(text(rig.status.extendedDialog(), "txtKXstatus(0)"), QStringLiteral("Active"));
    QCOMPARE(text(rig.status.classicDialog(), "txtKXstatus(0)"), QStringLiteral("Active"));
    QCOMPARE(text(rig.status.extendedDialog(), "txtKXtype(0)"), QStringLiteral("KX-R"));
}

// Between the scans, module 0 changes to 0x18 ("Idle") and a module with status 0x0A (type 2)
// appears at address 32 + 6. The second scan must write into the dialog that already exists; the
// QPointer would be null if it had been deleted and rebuilt.
void tst_StatusController::rescanRefreshesTheSameDialog()
{
    Rig rig;
    rig.extendedScan();
    QPointer<ExtendedStatusDialog> first = rig.status.extendedDialog();
    rig.module(32 + 0, 0x18, 1011);
    rig.module(32 + 6, 0x0A, 1020);

    rig.extendedScan();

    QCOMPARE(rig.status.extendedDialog(), first.data());
    QCOMPARE(text(first, "txtKXstatus(0)"), QStringLiteral("Idle"));
    QCOMPARE(text(first, "txtKXtype(6)"), QStringLiteral("WZLA-m"));
}

// close() only hides the dialog. The controller keeps the same object and shows it again on the
// next scan, instead of building a new one.
void tst_StatusController::closedDialogIsShownAgain()
{
    Rig rig;
    rig.classicScan();
    QPointer<ClassicStatusDialog> dialog = rig.status.classicDialog();
    dialog->close();
    QVERIFY(!dialog->isVisible());

    rig.classicScan();

    QCOMPARE(rig.status.classicDialog(), dialog.data());
    QVERIFY(dialog->isVisible());
}

// After an outside delete the controller reports null rather than a dangling pointer. The next
// scan must then build a fresh dialog and fill it.
void tst_StatusController::destroyedDialogIsCreatedAgain()
{
    Rig rig;
    rig.extendedScan();
    delete rig.status.extendedDialog();
    QVERIFY(rig.status.extendedDialog() == nullptr);

    rig.extendedScan();

    QVERIFY(rig.status.extendedDialog());
    QVERIFY(rig.status.extendedDialog()->isVisible());
    QCOMPARE(text(rig.status.extendedDialog(), "txtKXtype(0)"), QStringLiteral("KX-R"));
}

// The first call, with no dialog yet, must do nothing rather than dereference a null pointer. The
// filter below logs the object name of each widget that gets a Close event; returning false lets
// the close go ahead. "dlgKorvelStatus60" is the extended dialog and "dlgKorvelStatus" the classic
// one.
void tst_StatusController::closeDialogsClosesBothExtendedFirst()
{
    Rig rig;
    rig.status.closeDialogs(); // nothing to close yet
    rig.extendedScan();
    rig.classicScan();
    // The extended view goes first, then the classic one.
    struct CloseOrder : QObject {
        QStringList names;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                names << watched->objectName();
            return false;
        }
    } order;
    rig.status.extendedDialog()->installEventFilter(&order);
    rig.status.classicDialog()->installEventFilter(&order);

    rig.status.closeDialogs();

    // Either outcome is accepted: the dialog may be deleted on close or only hidden.
    QVERIFY(!rig.status.extendedDialog() || !rig.status.extendedDialog()->isVisible());
    QVERIFY(!rig.status.classicDialog() || !rig.status.classicDialog()->isVisible());
    QCOMPARE(order.names,
             (QStringList{QStringLiteral("dlgKorvelStatus60"), QStringLiteral("dlgKorvelStatus")}));
}

// There are two failing presses. The first comes with the port closed. The second comes with the
// port open but request {1, 2} left unanswered. Neither may leave a dialog or the busy cursor
// behind. The message boxes are collected by the rig, so the expected texts can be compared in
// order.
void tst_StatusController::noDialogWhenTheScanStops()
{
    Rig rig;
    rig.port.close();
    rig.extendedScan();
    rig.controller.unanswered << V::v({1, 2});
    rig.port.open();
    rig.classicScan();

    // The version request is asked once more before the scan stops.
    QCOMPARE(rig.boxes.texts(),
             (QStringList{"Selecteer communicatie poort", "Geen antwoord van Korvel",
                          "Geen antwoord van Korvel"}));
    QVERIFY(rig.status.extendedDialog() == nullptr);
    QVERIFY(rig.status.classicDialog() == nullptr);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The dialogs are children of the main window, so destroying it deletes them. The QPointers then
// turn null.
void tst_StatusController::dialogsGoWithTheMainWindow()
{
    Rig rig;
    rig.extendedScan();
    rig.classicScan();
    QPointer<QWidget> extended = rig.status.extendedDialog();
    QPointer<QWidget> classic = rig.status.classicDialog();

    rig.mainWindow.reset();

    QVERIFY(extended.isNull());
    QVERIFY(classic.isNull());
}

// QTEST_MAIN builds a full QApplication, which the dialogs, the cursor and the event filters need.
QTEST_MAIN(tst_StatusController)
#include "tst_StatusController.moc"
