// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The port numbers the user has pointed at a device or a network address for good, kept in a small
// text file of the user's configuration folder that may also be edited by hand:
//
//   # comment
//   5 = /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0
//   9 = rfc2217://layout-pi:2217
//
// A broken file is ignored as a whole and named in the message, never half used.
class PortAssignments {
public:
    static constexpr auto kFileName = "ports.conf";

    // $XDG_CONFIG_HOME/korvelconfig/ports.conf (~/.config/... by default); both programs share it.
    static QString defaultPath();

    explicit PortAssignments(QString path = defaultPath()) : m_path(std::move(path)) {}

    // Reads the file; a missing file holds no assignment. False when the file is broken (then
    // nothing of it counts) or unreadable, with a message that names the file and the line.
    bool load(QString* error = nullptr);
    // Writes the file, keeping its comments and the lines of numbers it does not change. Refused
    // for a file that was broken when it was read, so that nothing the user wrote is lost.
    bool save(QString* error = nullptr);

    const QMap<int, QString>& targets() const { return m_targets; }
    QString target(int number) const { return m_targets.value(number); }
    // False with the reason when the number is outside 1..16 or the target names nothing.
    bool assign(int number, const QString& target, QString* error = nullptr);
    void reset(int number) { m_targets.remove(number); }

    QString path() const { return m_path; }

    // One "N = TARGET" (or "N=TARGET"), as the file and the command line write it.
    struct Entry {
        int number = 0;
        QString target;
    };
    static bool parseEntry(const QString& text, Entry& entry, QString* error = nullptr);

private:
    QString m_path;
    QMap<int, QString> m_targets;
    QStringList m_lines; // the file as read, so that saving keeps what the user wrote
    bool m_broken = false;
};
