// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/WatchServing.h"

#include <QDialog>

class MessageBoxes;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QrCodeView;
class SystemWatch;

// "Show in Browser...": serves the system watch as a read-only page, to this computer only or to
// the local network, and shows the address to open, as a QR code too where a phone will read it.
// Serving goes on while the dialog is closed; Stop Serving ends it.
class ShowInBrowserDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8080;

    // where: the port the watch watches, as the page names it.
    ShowInBrowserDialog(SystemWatch& watch, const QString& where, MessageBoxes& boxes,
                        QWidget* parent = nullptr);

    WatchServing& serving() { return m_serving; }

    void onStartClicked();
    void onStopClicked();
    void onCopyClicked();

private:
    void showServing();

    MessageBoxes& m_boxes;
    WatchServing m_serving;
    QRadioButton* m_optLocal = nullptr;
    QRadioButton* m_optNetwork = nullptr;
    QSpinBox* m_spnPort = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QLabel* m_lblAddress = nullptr;
    QLabel* m_lblNote = nullptr;
    QrCodeView* m_qrCode = nullptr;
};
