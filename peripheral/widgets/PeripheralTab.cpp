// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/widgets/PeripheralTab.h"

#include "common/MessageBoxes.h"
#include "common/NumberField.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/ComboSelector.h"
#include "common/widgets/Controls.h"
#include "common/widgets/FixedFont.h"
#include "common/widgets/UpDown.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "peripheral/core/GxReport.h"
#include "peripheral/core/GxSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <optional>

PeripheralTab::PeripheralTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    buildSelection();
    buildSettings();
}

PeripheralTab::~PeripheralTab() = default;

void PeripheralTab::buildSelection()
{
    m_lblGX = Controls::label(QStringLiteral("lblGX"), tr("Module"), this);
    m_lblGX->setGeometry(16, 18, 45, 17);

    m_cboGX = new QComboBox(this);
    m_cboGX->setObjectName(QStringLiteral("cboGX"));
    m_cboGX->setAccessibleName(m_lblGX->text());
    m_cboGX->setGeometry(64, 14, 81, 21);
    m_lblGX->setBuddy(m_cboGX);
    // The selector reads the chosen code from this combo box, and setGxItems fills it.
    m_gxSelector = std::make_unique<ComboSelector>(*m_cboGX);
    // activated fires only when the user makes a choice, not when the items are filled in from
    // code.
    connect(m_cboGX, &QComboBox::activated, this, &PeripheralTab::updatePeripheralSelection);

    m_chkGXperm = new QCheckBox(tr("Permanent"), this);
    m_chkGXperm->setObjectName(QStringLiteral("chkGXperm"));
    m_chkGXperm->setAccessibleName(m_chkGXperm->text());
    m_chkGXperm->setGeometry(160, 16, 89, 17);

    m_cmdGetGXConfig = Controls::button(QStringLiteral("cmdGetGXConfig"), tr("Get Configuration"), this);
    m_cmdGetGXConfig->setGeometry(256, 12, 113, 25);
    // The report controls stay hidden until a single unit is chosen.
    m_cmdGetGXConfig->hide();
    connect(m_cmdGetGXConfig, &QPushButton::clicked, this, &PeripheralTab::onGetConfigurationClicked);

    m_cmdHideGXConfig = Controls::button(QStringLiteral("cmdHideGXConfig"), tr("Hide Result"), this);
    m_cmdHideGXConfig->setGeometry(376, 12, 89, 25);
    m_cmdHideGXConfig->hide();
    connect(m_cmdHideGXConfig, &QPushButton::clicked, this, &PeripheralTab::onHideResultClicked);

    m_textGXReport = new QPlainTextEdit(this);
    m_textGXReport->setObjectName(QStringLiteral("textGXReport"));
    m_textGXReport->setAccessibleName(tr("Configuration report"));
    m_textGXReport->setGeometry(16, 48, 449, 232);
    m_textGXReport->setFont(FixedFont::logFont(9));
    // Read-only, so the report is changed only through appendReport.
    m_textGXReport->setReadOnly(true);
    m_textGXReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_textGXReport->hide();
}

void PeripheralTab::buildSettings()
{
    m_lblGXtime = Controls::label(QStringLiteral("lblGXtime"), tr("Time (1/60s)"), this);
    m_lblGXtime->setGeometry(16, 300, 81, 17);
    m_txtGXtime = new QLineEdit(QStringLiteral("12"), this);
    m_txtGXtime->setObjectName(QStringLiteral("txtGXtime"));
    m_txtGXtime->setAccessibleName(m_lblGXtime->text());
    m_txtGXtime->setGeometry(104, 298, 41, 21);
    m_lblGXtime->setBuddy(m_txtGXtime);
    // The up-down control is given the range 0 to kTimeMax; the value sent is clamped again by
    // correctField in any case.
    m_updownGXtime = new UpDown(*m_txtGXtime, 0, GxSettings::kTimeMax, this);
    m_updownGXtime->setObjectName(QStringLiteral("updownGXtime"));
    m_updownGXtime->setAccessibleName(m_lblGXtime->text());
    m_updownGXtime->setGeometry(145, 298, 16, 21);

    m_lblGXdevice = Controls::label(QStringLiteral("lblGXdevice"), tr("Device"), this);
    m_lblGXdevice->setGeometry(16, 336, 81, 17);
    m_txtGXdevice = new QLineEdit(QStringLiteral("0"), this);
    m_txtGXdevice->setObjectName(QStringLiteral("txtGXdevice"));
    m_txtGXdevice->setAccessibleName(m_lblGXdevice->text());
    m_txtGXdevice->setGeometry(104, 334, 41, 21);
    m_lblGXdevice->setBuddy(m_txtGXdevice);
    m_updownGXdevice = new UpDown(*m_txtGXdevice, 0, GxSettings::kDeviceMax, this);
    m_updownGXdevice->setObjectName(QStringLiteral("updownGXdevice"));
    m_updownGXdevice->setAccessibleName(m_lblGXdevice->text());
    m_updownGXdevice->setGeometry(145, 334, 16, 21);

    m_cmdTIME = Controls::button(QStringLiteral("cmdTIME"), tr("Set Default Time"), this);
    m_cmdTIME->setGeometry(176, 296, 113, 25);
    connect(m_cmdTIME, &QPushButton::clicked, this, &PeripheralTab::onSetDefaultTimeClicked);
    m_cmdDeviceTime = Controls::button(QStringLiteral("cmdDeviceTime"), tr("Set Device Time"), this);
    m_cmdDeviceTime->setGeometry(176, 332, 113, 25);
    connect(m_cmdDeviceTime, &QPushButton::clicked, this, &PeripheralTab::onSetDeviceTimeClicked);
    m_cmdDevicePower = Controls::button(QStringLiteral("cmdDevicePower"), tr("Set Device Pwr"), this);
    m_cmdDevicePower->setGeometry(296, 332, 113, 25);
    connect(m_cmdDevicePower, &QPushButton::clicked, this, &PeripheralTab::onSetDevicePowerClicked);

    m_powerGroup = new QButtonGroup(this);
    // One x position per power level; the buttons' ids, 0 to kPowerMax, are the power values that
    // get sent.
    const std::array<int, GxProtocol::kPowerMax + 1> left{16, 104, 176, 248};
    for (int w = 0; w <= GxProtocol::kPowerMax; ++w) {
        auto* opt = new QRadioButton(GxProtocol::shownPowerName(w), this);
        opt->setObjectName(QStringLiteral("optGXpower(%1)").arg(w));
        opt->setAccessibleName(opt->text());
        // The last option is made wider than the others.
        opt->setGeometry(left[std::size_t(w)], 372, w == GxProtocol::kPowerMax ? 89 : 73, 17);
        m_powerGroup->addButton(opt, w);
        m_optGXpower[std::size_t(w)] = opt;
    }
    // Level 0 starts checked, so the group normally has a checked id.
    m_optGXpower[0]->setChecked(true);

    m_cmdGXerase = Controls::button(QStringLiteral("cmdGXerase"), tr("Erase All"), this);
    m_cmdGXerase->setGeometry(376, 404, 89, 25);
    connect(m_cmdGXerase, &QPushButton::clicked, this, &PeripheralTab::onEraseClicked);
}

const Selector& PeripheralTab::gxSelector() const
{
    return *m_gxSelector;
}

void PeripheralTab::setGxItems(const SelectorFill& fill)
{
    ComboSelector::fill(*m_cboGX, fill);
}

void PeripheralTab::updatePeripheralSelection()
{
    // An empty selector offers no unit either.
    const std::optional<int> code = m_gxSelector->selectedCode();
    // Only a single unit offers Get Configuration, and any change of choice also hides a previous
    // report.
    showReportButtons(code.has_value() && *code != GxItem::All);
}

void PeripheralTab::showReportButtons(bool show)
{
    m_cmdGetGXConfig->setVisible(show);
    m_cmdHideGXConfig->hide();
    m_textGXReport->hide();
}

void PeripheralTab::appendReport(const QString& text)
{
    QString part = text;
    // The report pieces end their lines with a carriage return and newline, while the text
    // document takes a plain newline as a line break.
    part.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A cursor of its own at the document's end appends text without moving the view's cursor.
    QTextCursor cursor(m_textGXReport->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(part);
}

void PeripheralTab::onGetConfigurationClicked()
{
    // The report area is cleared and shown before the port check, so with the port closed it stays
    // visible but empty next to the warning.
    m_textGXReport->clear();
    m_textGXReport->show();
    m_cmdHideGXConfig->show();

    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return;
    }
    // Only a single unit has a report; the button is not offered otherwise.
    const int address = m_gxSelector->selectedCode().value_or(GxItem::All);
    if (address < 0 || address > 7)
        return;
    // The busy cursor stays for the whole report, which may wait as long as the report's poll
    // limits.
    const BusyCursor busy;
    // Pieces appear in the view as run writes them, and any text written before the controller
    // falls silent stays there.
    GxReport(m_session.link).run(address, m_chkGXperm->isChecked(), [this](const QString& part) {
        appendReport(part);
    });
}

void PeripheralTab::onHideResultClicked()
{
    // The report text is dropped, not just hidden, so the next report starts empty.
    m_textGXReport->clear();
    m_textGXReport->hide();
    m_cmdHideGXConfig->hide();
}

int PeripheralTab::correctField(QLineEdit& field, int hi)
{
    // Clamps the field's text to 0..hi; the field is rewritten only when its text changes, so the
    // user sees the value that is actually sent.
    const NumberField::Clamped c = NumberField::clamp(field.text(), 0, hi);
    if (c.text != field.text())
        field.setText(c.text);
    return c.value;
}

void PeripheralTab::send(const GxSettings::Command& command)
{
    // Eight units in a row take a while; a single unit is over before a cursor could show.
    std::optional<BusyCursor> busy;
    // The cursor stays busy until send returns, when the optional goes out of scope.
    if (m_gxSelector->selectedCode() == GxItem::All)
        busy.emplace();
    // The dispatcher works out the units from the current selection, and the command supplies its
    // byte count and bytes.
    m_session.dispatcher.sendToSelected(Family::Peripheral, command.count, command.operation,
                                        command.parameter, command.value);
}

void PeripheralTab::onSetDefaultTimeClicked()
{
    const int time = correctField(*m_txtGXtime, GxSettings::kTimeMax);
    // The time field is corrected before use, so an out-of-range entry ends up showing the value
    // that was sent.
    send(GxSettings::defaultTime(m_chkGXperm->isChecked(), time));
}

void PeripheralTab::onSetDeviceTimeClicked()
{
    const int time = correctField(*m_txtGXtime, GxSettings::kTimeMax);
    // Both fields are corrected, time first, even when only one of them is out of range.
    const int device = correctField(*m_txtGXdevice, GxSettings::kDeviceMax);
    send(GxSettings::deviceTime(m_chkGXperm->isChecked(), device, time));
}

void PeripheralTab::onSetDevicePowerClicked()
{
    // checkedId is -1 when no option is checked, and that case sends level 0.
    const int power = std::max(0, m_powerGroup->checkedId());
    const int device = correctField(*m_txtGXdevice, GxSettings::kDeviceMax);
    send(GxSettings::devicePower(m_chkGXperm->isChecked(), device, power));
}

void PeripheralTab::onEraseClicked()
{
    const BoxAnswer answer =
        m_session.boxes.show(GxSettings::EraseWarning, BoxIcon::Warning, BoxButtons::OkCancel);
    // Any answer other than Ok cancels and says so, and nothing is sent.
    if (answer != BoxAnswer::Ok) {
        m_session.boxes.show(Msg::Cancelled, BoxIcon::None);
        return;
    }
    // The erase command goes to every selected unit and needs no time or device field.
    send(GxSettings::eraseAll());
}
