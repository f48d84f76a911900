// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// The "ZB-E / WZLA" tab: controller configuration and option bits, and the hidden test panel.
class ControllerTab : public QWidget {
    Q_OBJECT
public:
    ControllerTab(Session& session, QWidget* parent = nullptr);

    // Offers the boxes that fit the controller the status scan found.
    void showControllerPanels(bool showConfig, bool showBaseBits, bool showNewBits);
    // Sets the controller-model label and shows it.
    void showControllerType(const QString& caption);
    // Reveals the test panel for the rest of the run.
    void showTestFrame();

    void onConfigClicked();
    void onOptionsClicked();
    void onFunctionGroupClicked(int index);

private:
    void buildConfig();
    void buildOptions();
    void buildTest();
    static std::array<bool, 8> ticked(const std::array<QCheckBox*, 8>& boxes);

    Session& m_session;
    QLabel* m_lblZBtype = nullptr;
    QCheckBox* m_chkZBperm = nullptr;
    QGroupBox* m_frmConfig = nullptr;
    std::array<QCheckBox*, 8> m_chkZBEconfig{};
    QPushButton* m_cmdConfig = nullptr;
    QFrame* m_line1 = nullptr;
    QGroupBox* m_frmOPT = nullptr;
    std::array<QCheckBox*, 8> m_chkZBEoptions{};
    QPushButton* m_cmdOptions = nullptr;

    QGroupBox* m_frameTest = nullptr;
    QLineEdit* m_textDecoder = nullptr;
    QLineEdit* m_textBlock = nullptr;
    std::array<QCheckBox*, 8> m_checkPattern{};
    std::array<QPushButton*, 5> m_command1{};
};
