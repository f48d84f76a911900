// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// The stable names of the serial adapters plugged in: udev links them under /dev/serial/by-id by
// maker, model and serial number, so a name stays with its adapter whichever socket it is in.
namespace SerialById {

struct Name {
    QString path;   // /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
    QString device; // what it points at now: /dev/ttyUSB0
};

// Sorted by name; empty when the folder does not exist (no adapter, or not Linux).
std::vector<Name> list(const QString& folder = QStringLiteral("/dev/serial/by-id"));

} // namespace SerialById
