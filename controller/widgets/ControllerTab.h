#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
struct Session;

// The "ZB-E / WZLA" tab: controller configuration and option bits, and the hidden test panel.
class ControllerTab : public QWidget {
    Q_OBJECT
public:
    ControllerTab(Session& session, QWidget* parent = nullptr);

    void ShowZbPanels(bool showConfig, bool showBaseBits, bool showNewBits);
    // Sets the controller-model label and shows it.
    void showZbType(const QString& caption);
    // Reveals the test panel for the rest of the run.
    void showTestFrame();

private:
    Session& m_session;
    QLabel* m_lblZBtype = nullptr;
    QGroupBox* m_frameTest = nullptr;
};
