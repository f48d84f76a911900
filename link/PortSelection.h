// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortTable.h"

#include <vector>

class Link;
class MessageBoxes;
class SerialPort;

// Which ports work, and opening the one the user picks.
class PortSelection {
public:
    PortSelection(SerialPort& port, Link& link, MessageBoxes& boxes, PortTable table = {});

    // One port number as a probe found it.
    struct Probe {
        int number = 0;
        QString device;
        bool usable = false;
        QString error; // why it cannot serve as a port
    };

    // Probes 1..16 without opening any; the numbers whose device can serve as a port, ascending.
    std::vector<int> probe();
    // The same probe, with every number's device and what opening it said.
    std::vector<Probe> probeAll();
    // Closes the open port and opens port `number` instead; a port that will not open is explained.
    void open(int number);
    // The same for a device given by its path instead of a number.
    void openDevice(const QString& device);
    // Closes the open port and probes again.
    std::vector<int> refresh();

    // The selector text of a port number: a blank, then the number.
    static QString entryText(int number);

    const PortTable& table() const { return m_table; }
    PortTable& table() { return m_table; }

private:
    SerialPort& m_port;
    Link& m_link;
    MessageBoxes& m_boxes;
    PortTable m_table;
};
