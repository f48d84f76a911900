#pragma once

#include <QObject>
#include <Qt>

class QWidget;
class ScanListener;
struct Session;

// The Status button's scan and the two status dialogs it fills.
class StatusController : public QObject {
    Q_OBJECT
public:
    StatusController(Session& session, ScanListener& listener, QWidget* mainWindow);
    ~StatusController() override;

    // Any mouse button on Status starts a scan; the left button with Shift alone asks for the classic view.
    void cmdStatus_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Closes both status dialogs if they are open (the main window is closing).
    void closeDialogs();

private:
    Session& m_session;
    ScanListener& m_listener;
    QWidget* m_mainWindow;
};
