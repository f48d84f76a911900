// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "status/widgets/ClassicStatusDialog.h"
#include "status/widgets/ExtendedStatusDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <memory>

namespace {

// Any view name other than "classic" gives the extended dialog. The caller owns the result through
// the base StatusDialog pointer, with no parent widget.
std::unique_ptr<StatusDialog> makeDialog(const QString& view)
{
    if (view == u"classic")
        return std::make_unique<ClassicStatusDialog>();
    return std::make_unique<ExtendedStatusDialog>();
}

// Returns the fields of a freshly built model: the names and texts a dialog must show before any
// scan has rendered into it.
std::vector<StatusField> initialFields(const QString& view)
{
    return view == u"classic" ? ClassicStatusModel().fields() : ExtendedStatusModel().fields();
}

} // namespace

// Checks the two status dialogs against their fixed layout: window size, field positions, captions
// and initial texts, and that nothing overlaps or is clipped.
class tst_StatusDialogs : public QObject {
    Q_OBJECT
private slots:
    void window_data();
    void window();
    void fieldGeometry_data();
    void fieldGeometry();
    // These reuse window_data so the check runs once per view. The extra objectName and size
    // columns are fetched by no one here, and QTest allows that.
    void everyFieldIsThereWithItsDesignText_data() { window_data(); }
    void everyFieldIsThereWithItsDesignText();
    void nothingOverlapsOrIsCut_data() { window_data(); }
    void nothingOverlapsOrIsCut();
    void captions_data();
    void captions();
    void separatorLines();
    void renderWritesByName();
};

// Both views share a height of 432; the extended one is wider (799 against 421) to fit its extra
// columns.
void tst_StatusDialogs::window_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("size");
    QTest::newRow("classic") << "classic"
                             << "dlgKorvelStatus" << QSize(421, 432);
    QTest::newRow("extended") << "extended"
                              << "dlgKorvelStatus60" << QSize(799, 432);
    // clang-format on
}

void tst_StatusDialogs::window()
{
    QFETCH(QString, view);
    const auto dialog = makeDialog(view);
    QTEST(dialog->objectName(), "objectName");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("KorvelConfig - Korvel Status"));
    QTEST(dialog->size(), "size");
    // Both dialogs must be modeless so they can stay open beside the main window.
    QVERIFY(!dialog->isModal());
}

// Rows take the first and last of each field array to pin the grid step. Module rows are 24 pixels
// apart, so 40 + 15 * 24 = 400 for KXtype(15), and 232 + 7 * 24 = 400 for GXstatus(7). DIP fields
// are 32 apart, so 80 + 3 * 32 = 176. In the extended view, modules 16..31 form a second block 136
// pixels to the right: 344 + 136 = 480 for KXstatus(16), and 408 + 136 = 544 for KXversion(31).
void tst_StatusDialogs::fieldGeometry_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // Twips / 15: left, top, 855 x 285 (57 x 19) for module fields, 1455 (97) for system fields.
    QTest::newRow("classic txtSystem") << "classic"
                                       << "txtSystem" << QRect(104, 16, 97, 19);
    QTest::newRow("classic txtProtVer") << "classic"
                                        << "txtProtVer" << QRect(104, 40, 97, 19);
    QTest::newRow("classic txtSysVer") << "classic"
                                       << "txtSysVer" << QRect(104, 64, 97, 19);
    QTest::newRow("classic txtDIP(0)") << "classic"
                                       << "txtDIP(0)" << QRect(80, 152, 25, 19);
    QTest::newRow("classic txtDIP(3)") << "classic"
                                       << "txtDIP(3)" << QRect(176, 152, 25, 19);
    QTest::newRow("classic txtKXstatus(0)") << "classic"
                                            << "txtKXstatus(0)" << QRect(272, 40, 57, 19);
    QTest::newRow("classic txtKXtype(15)") << "classic"
                                           << "txtKXtype(15)" << QRect(344, 400, 57, 19);
    QTest::newRow("classic txtGXstatus(0)") << "classic"
                                            << "txtGXstatus(0)" << QRect(64, 232, 57, 19);
    QTest::newRow("classic txtGXstatus(7)") << "classic"
                                            << "txtGXstatus(7)" << QRect(64, 400, 57, 19);

    QTest::newRow("extended txtSysVer") << "extended"
                                        << "txtSysVer" << QRect(104, 64, 97, 19);
    QTest::newRow("extended txtKXtype(0)") << "extended"
                                           << "txtKXtype(0)" << QRect(272, 40, 57, 19);
    QTest::newRow("extended txtKXstatus(0)") << "extended"
                                             << "txtKXstatus(0)" << QRect(344, 40, 57, 19);
    QTest::newRow("extended txtKXversion(0)") << "extended"
                                              << "txtKXversion(0)" << QRect(408, 40, 57, 19);
    QTest::newRow("extended txtKXstatus(16)") << "extended"
                                              << "txtKXstatus(16)" << QRect(480, 40, 57, 19);
    QTest::newRow("extended txtKXversion(31)") << "extended"
                                               << "txtKXversion(31)" << QRect(544, 400, 57, 19);
    QTest::newRow("extended txtKXstatus(15)") << "extended"
                                              << "txtKXstatus(15)" << QRect(344, 400, 57, 19);
    QTest::newRow("extended txtGXstatus(0)") << "extended"
                                             << "txtGXstatus(0)" << QRect(64, 232, 57, 19);
    QTest::newRow("extended txtGXver(7)") << "extended"
                                          << "txtGXver(7)" << QRect(128, 400, 57, 19);
    QTest::newRow("extended txtYQstatus(0)") << "extended"
                                             << "txtYQstatus(0)" << QRect(664, 40, 57, 19);
    QTest::newRow("extended txtYQver(15)") << "extended"
                                           << "txtYQver(15)" << QRect(728, 400, 57, 19);
    // clang-format on
}

void tst_StatusDialogs::fieldGeometry()
{
    QFETCH(QString, view);
    QFETCH(QString, name);
    const auto dialog = makeDialog(view);
    // The edit is found by object name, and its geometry is relative to the dialog, which is the
    // frame the expected rectangles use.
    QLineEdit* edit = dialog->findChild<QLineEdit*>(name);
    QVERIFY(edit);
    QTEST(edit->geometry(), "geometry");
}

// Comparing the counts first means the dialog has no line edit beyond the model's fields. Each
// field must then be found by name, be the same widget that field() returns, hold the model's
// initial text, carry an accessible name and be read-only.
void tst_StatusDialogs::everyFieldIsThereWithItsDesignText()
{
    QFETCH(QString, view);
    const auto dialog = makeDialog(view);
    const std::vector<StatusField> fields = initialFields(view);
    QCOMPARE(dialog->findChildren<QLineEdit*>().size(), qsizetype(fields.size()));
    for (const StatusField& f : fields) {
        QLineEdit* edit = dialog->findChild<QLineEdit*>(f.name);
        QVERIFY2(edit, qPrintable(f.name));
        QCOMPARE(dialog->field(f.name), edit);
        QCOMPARE(edit->text(), f.text);
        QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(f.name));
        QVERIFY(edit->isReadOnly());
    }
}

// The client rectangle starts at 0,0, the same coordinates as child geometry. Each edit is checked
// against every other edit (skipping itself) and against every label. The width picks the kind of
// field: above 60 is a system field (97 wide), below 30 a DIP field (25 wide), and anything else a
// module field (57 wide). For example, with a 1-pixel frame a module field leaves 57 - 2 - 4 = 51
// pixels for "Not Found". Label text is trimmed because "DIP status  " ends in spaces.
void tst_StatusDialogs::nothingOverlapsOrIsCut()
{
    QFETCH(QString, view);
    const auto dialog = makeDialog(view);
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    const QRect client = dialog->rect();
    for (QLineEdit* e : edits) {
        QVERIFY2(client.contains(e->geometry()), qPrintable(e->objectName()));
        for (QLineEdit* other : edits)
            QVERIFY2(e == other || !e->geometry().intersects(other->geometry()),
                     qPrintable(e->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
        for (QLabel* l : labels)
            QVERIFY2(!e->geometry().intersects(l->geometry()),
                     qPrintable(l->text() + QStringLiteral(" overlaps ") + e->objectName()));
    }
    // The widest texts a scan writes must show whole: the frame and a 2-pixel margin each side.
    for (QLineEdit* e : edits) {
        const bool system = e->width() > 60;
        const bool dip = e->width() < 30;
        const QString widest = system ? QStringLiteral("Unknown1.01 A")
            : dip                     ? QStringLiteral("Off")
                                      : QStringLiteral("Not Found");
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        QVERIFY2(e->fontMetrics().horizontalAdvance(widest) <= e->width() - 2 * frame - 4,
                 qPrintable(e->objectName()));
    }
    for (QLabel* l : labels) {
        QVERIFY2(client.contains(l->geometry()), qPrintable(l->text()));
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text().trimmed()),
                 qPrintable(l->text()));
    }
}

// "DIP status  " keeps its two trailing spaces and must match exactly. The loops add KX#0..15 and
// GX#0..7 to both views and YQ#0..15 only to the extended one. That gives 11 + 16 + 8 = 35 classic
// captions and 9 + 32 + 8 = 49 extended ones.
void tst_StatusDialogs::captions_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("captions");

    QStringList classic{"System Status",
                        "Protocol Version",
                        "System Version",
                        "DIP status  ",
                        "1",
                        "2",
                        "3",
                        "4",
                        "Module",
                        "Status",
                        "Type"};
    QStringList extended{
        "System Status", "Protocol Version",           "System Version",           "Module", "Type", "Status",
        "Version",       "Status - primary - Version", "Status - second - Version"};
    for (int i = 0; i < 16; ++i) {
        classic << QStringLiteral("KX#%1").arg(i);
        extended << QStringLiteral("KX#%1").arg(i) << QStringLiteral("YQ#%1").arg(i);
    }
    for (int g = 0; g < 8; ++g) {
        classic << QStringLiteral("GX#%1").arg(g);
        extended << QStringLiteral("GX#%1").arg(g);
    }
    QTest::newRow("classic") << "classic" << classic;
    QTest::newRow("extended") << "extended" << extended;
    // clang-format on
}

// This only requires each expected caption to appear somewhere among the labels. Extra labels, or
// the same caption twice, do not fail it.
void tst_StatusDialogs::captions()
{
    QFETCH(QString, view);
    QFETCH(QStringList, captions);
    const auto dialog = makeDialog(view);
    QStringList shown;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        shown << l->text();
    for (const QString& c : captions)
        QVERIFY2(shown.contains(c), qPrintable(c));
}

// Only the centre x is compared, so the line's own width may vary by style. bottom() + 1 is used
// because QRect::bottom() is top + height - 1; 40 + 376 - 1 + 1 = 416.
void tst_StatusDialogs::separatorLines()
{
    ExtendedStatusDialog dialog;
    // Left 5040 and 7080 twips, from top 600 to 6240: x 336 and 472, y 40 to 416.
    for (const auto& [name, x] : {std::pair{"Line1", 336}, std::pair{"Line2", 472}}) {
        auto* line = dialog.findChild<QFrame*>(QLatin1String(name));
        QVERIFY(line);
        QCOMPARE(line->frameShape(), QFrame::VLine);
        QCOMPARE(line->geometry().center().x(), x);
        QCOMPARE(line->geometry().top(), 40);
        QCOMPARE(line->geometry().bottom() + 1, 416);
    }
}

// Three fields of different kinds are changed and the whole field list is rendered. Every field
// must then show the model's text, found by name. KXstatus(8), left untouched, keeps the model's
// default "Unknown", which shows that render writes each field to its own edit only.
void tst_StatusDialogs::renderWritesByName()
{
    ClassicStatusDialog dialog;
    ClassicStatusModel model;
    model.txtKXstatus[7] = QStringLiteral("Fault");
    model.txtDIP[1] = QStringLiteral("On");
    model.txtSysVer = QStringLiteral("ZB-E 1.01 A");
    dialog.render(model.fields());
    for (const StatusField& f : model.fields())
        QCOMPARE(dialog.field(f.name)->text(), f.text);
    QCOMPARE(dialog.field(QStringLiteral("txtKXstatus(7)"))->text(), QStringLiteral("Fault"));
    QCOMPARE(dialog.field(QStringLiteral("txtKXstatus(8)"))->text(), QStringLiteral("Unknown"));
}

// These tests build widgets, so they need the full application that QTEST_MAIN creates rather than
// the GUI-less one.
QTEST_MAIN(tst_StatusDialogs)
#include "tst_StatusDialogs.moc"
