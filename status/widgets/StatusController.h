#pragma once

#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;
class ScanListener;
class dlgKorvelStatus;
class dlgKorvelStatus60;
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

    // The dialogs if they exist (created by the first scan of their view).
    dlgKorvelStatus* classicDialog() const;
    dlgKorvelStatus60* extendedDialog() const;

private:
    void showClassic();
    void showExtended();

    Session& m_session;
    ScanListener& m_listener;
    QWidget* m_mainWindow;
    ClassicStatusModel m_classic;
    ExtendedStatusModel m_extended;
    QPointer<dlgKorvelStatus> m_dlgClassic;
    QPointer<dlgKorvelStatus60> m_dlgExtended;
};
