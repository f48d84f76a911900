// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"

#include <QWidget>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ComboSelector;
class UpDown;
struct Session;
namespace GxSettings {
struct Command;
}

// The "GX20" tab: peripheral-unit selection, configuration report and settings.
class PeripheralTab : public QWidget {
    Q_OBJECT
public:
    PeripheralTab(Session& session, QWidget* parent = nullptr);
    ~PeripheralTab() override;

    // The cboGX selector, read by dispatch.
    const Selector& gxSelector() const;
    // Refilled by the status scan.
    void setGxItems(const SelectorFill& fill);
    // Offers the report only for a single unit, and puts away a report on display.
    void updatePeripheralSelection();
    void showReportButtons(bool show);

    void onGetConfigurationClicked();
    void onHideResultClicked();
    void onSetDefaultTimeClicked();
    void onSetDeviceTimeClicked();
    void onSetDevicePowerClicked();
    void onEraseClicked();

private:
    void buildSelection();
    void buildSettings();
    void appendReport(const QString& text);
    // Corrects the field into 0..hi in place and returns the whole number to send.
    static int correctField(QLineEdit& field, int hi);
    void send(const GxSettings::Command& command);

    Session& m_session;
    QLabel* m_lblGX = nullptr;
    QComboBox* m_cboGX = nullptr;
    std::unique_ptr<ComboSelector> m_gxSelector;
    QCheckBox* m_chkGXperm = nullptr;
    QPushButton* m_cmdGetGXConfig = nullptr;
    QPushButton* m_cmdHideGXConfig = nullptr;
    QPlainTextEdit* m_textGXReport = nullptr;

    QLabel* m_lblGXtime = nullptr;
    QLineEdit* m_txtGXtime = nullptr;
    UpDown* m_updownGXtime = nullptr;
    QLabel* m_lblGXdevice = nullptr;
    QLineEdit* m_txtGXdevice = nullptr;
    UpDown* m_updownGXdevice = nullptr;
    std::array<QRadioButton*, 4> m_optGXpower{};
    QButtonGroup* m_powerGroup = nullptr;
    QPushButton* m_cmdTIME = nullptr;
    QPushButton* m_cmdDeviceTime = nullptr;
    QPushButton* m_cmdDevicePower = nullptr;
    QPushButton* m_cmdGXerase = nullptr;
};
