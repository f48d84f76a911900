// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/SystemWatch.h"

#include <QDialog>

class EventListModel;
class FileDialogs;
class Link;
class MessageBoxes;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class ShowInBrowserDialog;
class TimelineView;

// The System Watch window: the system as the watch last saw it, the events newest first, the
// line's health and the timeline, with Start, Stop, the interval, Clear, Save... and Copy. The
// watch goes on while the window is closed; Stop ends it.
class SystemWatchDialog : public QDialog {
    Q_OBJECT
public:
    SystemWatchDialog(Link& link, MessageBoxes& boxes, FileDialogs& files, SystemWatch::TimeSource now = {},
                      QWidget* parent = nullptr);
    ~SystemWatchDialog() override;

    SystemWatch& watch() { return m_watch; }
    TimelineView& timeline() { return *m_timeline; }
    EventListModel& events() { return *m_events; }

    void onStartClicked();
    void onStopClicked();
    void onClearClicked();
    void onSaveClicked();
    void onCopyClicked();
    void onSavePictureClicked();
    void onShowInBrowserClicked();
    // The dialog that serves the watch to browsers; none before it was first opened.
    ShowInBrowserDialog* showInBrowser() const { return m_showInBrowser; }
    // Selects these events (numbered as EventStore::dropped() counts) in the event list, showing
    // all modules' events when the chosen module's do not hold them.
    void selectEvents(const QList<quint64>& numbers);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildTables();
    QWidget* buildTimeline();
    void refresh();
    void refreshState();
    void refreshHealth();
    void refreshFilter();
    void showRunning();
    // The events the list shows, oldest first, as Save writes them.
    QStringList shownEvents(bool json) const;

    Link& m_link;
    MessageBoxes& m_boxes;
    FileDialogs& m_files;
    SystemWatch m_watch;
    EventListModel* m_events = nullptr;
    TimelineView* m_timeline = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QSpinBox* m_spnInterval = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdSavePicture = nullptr;
    QPushButton* m_cmdShowInBrowser = nullptr;
    ShowInBrowserDialog* m_showInBrowser = nullptr;
    QLabel* m_lblState = nullptr;
    QTableWidget* m_tblState = nullptr;
    QComboBox* m_cboModule = nullptr;
    QTableView* m_tblEvents = nullptr;
    QTableWidget* m_tblHealth = nullptr;
};
