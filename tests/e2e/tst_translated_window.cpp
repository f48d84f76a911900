// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "common/Language.h"
#include "decoder/DecodedText.h"
#include "watch/widgets/SystemWatchDialog.h"

#include "FakeFileDialogs.h"
#include "FaultRig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The window in Dutch and German on the largest system: every caption, label, field and column
// header that shows must fit its control, and the texts must really be the translated ones.
// With KORVEL_SCREENSHOTS set to a folder, the views are saved there as PNG files as well.
class tst_translated_window : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyTextFits_data();
    void everyTextFits();
};

namespace {

QString plain(QString text)
{
    // "&Save" shows as "Save"; "&&" as "&".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

// The widest line of a text in the widget's font.
int textWidth(const QWidget* w, const QString& text)
{
    int widest = 0;
    for (const QString& line : plain(text).split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// What a control needs for its text beside its own frame or indicator, and what it has.
struct Need {
    QString text;
    int need = 0;
    int have = 0;
};

std::optional<Need> needOf(QWidget* w)
{
    QStyle* style = w->style();
    // A button's text is drawn in the area its style leaves beside the frame or the indicator.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement area = qobject_cast<QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_PushButtonContents;
        return Need{button->text(), textWidth(w, button->text()), style->subElementRect(area, &option, w).width()};
    }
    if (auto* label = qobject_cast<QLabel*>(w);
        label && !label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText) {
        return Need{label->text(), textWidth(w, label->text()), label->contentsRect().width()};
    }
    if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
        return Need{group->title(), textWidth(w, group->title()) + 12, w->width()};
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly() && !edit->text().isEmpty()) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        return Need{edit->text(), textWidth(w, edit->text()) + 2 * frame + 4, w->width()};
    }
    return std::nullopt;
}

// "dlgPorts/cmdTest 'Testen' needs 64 px, has 60"; one line per text that is cut off.
QStringList cutTexts(QWidget* top)
{
    QStringList out;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        // A dialog is a child of the main window; it is walked as a window of its own.
        if (!w->isVisible() || w->width() <= 0 || w->window() != top)
            continue;
        const QString where =
            top->objectName() + u'/' + w->objectName() + u' ' + w->metaObject()->className();
        if (const auto need = needOf(w); need && need->need > need->have) {
            out << QStringLiteral("%1 '%2' needs %3 px, has %4")
                       .arg(where, need->text)
                       .arg(need->need)
                       .arg(need->have);
        }
        // Column headers: a column as narrow as its header's text would hide part of it.
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->orientation() == Qt::Horizontal) {
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
                const int need = header->fontMetrics().horizontalAdvance(caption)
                    + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const bool stretched = header->stretchLastSection() && i == header->count() - 1;
                if (need > header->sectionSize(i) && !stretched) {
                    out << QStringLiteral("%1 column %2 '%3' needs %4 px, has %5")
                               .arg(where)
                               .arg(i)
                               .arg(caption)
                               .arg(need)
                               .arg(header->sectionSize(i));
                }
            }
        }
    }
    return out;
}

void screenshot(QWidget* w, const QString& language, const QString& name)
{
    const QString dir = qEnvironmentVariable("KORVEL_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QPixmap picture = w->grab();
    QVERIFY2(!picture.isNull(), qPrintable(name));
    QVERIFY2(picture.save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name, language))), qPrintable(name));
}

struct Rig : FaultRig {
    FakeFileDialogs files;
    QTemporaryDir dir;

    Rig() : FaultRig(Scenario::largestScenario()) { window->backup().setFileDialogs(files); }
    void trigger(const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }
};

} // namespace

void tst_translated_window::init()
{
    // Tests start in English whatever the desktop says; each row asks for its language.
    QVERIFY(Language::install(QStringLiteral("en")));
}

void tst_translated_window::cleanup()
{
    Language::install(QStringLiteral("en"));
    DecodedText::setTranslated(false);
}

void tst_translated_window::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("refresh"); // the Refresh button's caption, to see the catalogue at work
    QTest::newRow("nl") << "nl"
                        << "Vernieuwen";
    QTest::newRow("de") << "de"
                        << "Neu suchen";
}

void tst_translated_window::everyTextFits()
{
    QFETCH(QString, language);
    QFETCH(QString, refresh);
    QVERIFY(Language::install(language));
    DecodedText::setTranslated(true);

    Rig rig;
    QCOMPARE(rig.window->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->text(), refresh);
    QStringList cut;

    // The tabs once a scan has found every kind of module, each shown in turn; the status view.
    rig.scan();
    rig.window->showDiagnostics();
    auto* tabs = rig.window->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        cut << cutTexts(rig.window.get());
        screenshot(rig.window.get(), language, QStringLiteral("main-tab%1").arg(i));
    }
    tabs->setCurrentIndex(0);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != rig.window.get()) {
            cut << cutTexts(top);
            screenshot(top, language, top->objectName());
        }
    }

    // The watch after its first scan of the system.
    rig.trigger("mnuSystemWatch");
    SystemWatchDialog* watch = rig.window->systemWatch();
    QVERIFY(watch);
    watch->resize(900, 640);
    QTest::mouseClick(watch->findChild<QPushButton*>(QStringLiteral("cmdWatchStart")), Qt::LeftButton);
    auto* events = watch->findChild<QTableView*>(QStringLiteral("tblWatchEvents"));
    QTRY_VERIFY_WITH_TIMEOUT(events->model()->rowCount() > 0, 20000);
    QTest::mouseClick(watch->findChild<QPushButton*>(QStringLiteral("cmdWatchStop")), Qt::LeftButton);
    QCoreApplication::processEvents();
    cut << cutTexts(watch);
    screenshot(watch, language, QStringLiteral("watch"));
    watch->close();

    // A restore plan: a backup, a few values changed on the line since, the plan for them.
    const QString backup = rig.dir.filePath(QStringLiteral("largest.json"));
    rig.files.saves = {backup};
    rig.trigger("mnuBackUp");
    rig.model([](VirtualController& vc) {
        for (int unit : {0, 3, 5})
            vc.scenario().track[std::size_t(unit)].permanent[1] ^= 1;
        return 0;
    });
    rig.files.opens = {backup};
    rig.trigger("mnuRestore");
    RestorePlanDialog* plan = rig.window->backup().restorePlanDialog();
    QVERIFY(plan);
    // The Write button's caption changes with the plan; its layout follows on the next events.
    QTest::qWait(50);
    cut << cutTexts(plan);
    screenshot(plan, language, QStringLiteral("restore-plan"));
    plan->close();
    rig.window->close();

    if (!cut.isEmpty())
        qWarning().noquote() << cut.join(u'\n');
    QCOMPARE(cut.size(), 0);
}

QTEST_MAIN(tst_translated_window)
#include "tst_translated_window.moc"
