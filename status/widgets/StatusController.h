// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "status/core/StatusScan.h"

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;
class ScanListener;
class ClassicStatusDialog;
class ExtendedStatusDialog;
struct Session;

// The Status button's scan and the two status dialogs it fills.
class StatusController : public QObject {
    Q_OBJECT
public:
    StatusController(Session& session, ScanListener& listener, QWidget* mainWindow);
    ~StatusController() override;

    // Scans and shows the result. Classic asks for the classic view; Extended gives the extended
    // view when the controller knows it, else the classic one.
    void scan(StatusView requested);
    // Any mouse button on Status starts a scan; the left button with Shift alone asks for the classic view.
    void onStatusPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Closes both status dialogs if they are open (the main window is closing).
    void closeDialogs();

    // The dialogs if they exist (created by the first scan of their view).
    ClassicStatusDialog* classicDialog() const;
    ExtendedStatusDialog* extendedDialog() const;

private:
    void showClassic();
    void showExtended();

    Session& m_session;
    ScanListener& m_listener;
    QWidget* m_mainWindow;
    ClassicStatusModel m_classic;
    ExtendedStatusModel m_extended;
    QPointer<ClassicStatusDialog> m_dlgClassic;
    QPointer<ExtendedStatusDialog> m_dlgExtended;
};
