// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageBoxes.h"
#include "link/Reply.h"

#include <QString>
#include <chrono>

class Clock;
class Link;
struct ModuleRegistry;

// Asks every registered KX-R and KX60 unit for its active master/slave mode and judges whether
// the system has exactly one master.
class MasterSlaveCheck {
public:
    // How long a module may take to answer, counted from its request.
    static constexpr std::chrono::seconds kAnswerTimeout{2};

    enum class Outcome {
        PortClosed, // nothing sent
        Stopped,    // an exchange went unanswered; the link has told the user
        Silent,     // a module never answered
        Finished,   // every unit answered
    };

    struct Result {
        Outcome outcome = Outcome::Stopped;
        QString report; // one line per unit that answered, each ending in CR LF
        int masters = 0;
        int silentAddress = -1; // the unit that never answered
    };

    MasterSlaveCheck(Link& link, const ModuleRegistry& registry, const Clock& clock);

    // Runs the exchanges; shows nothing itself but what the link shows.
    Result run();
    // Tells the user the outcome (the summary with its verdict, or which module was silent).
    static void present(const Result& result, MessageBoxes& boxes);

    // True when the reply is unit `address`'s answer to the mode request.
    static bool isAnswerFor(const Reply& reply, int address);
    // "KX-R 5" or "KX60  3.1".
    static QString moduleName(int address, int type);
    static QString reportLine(int address, int type, int mode);
    static QString verdict(int masters);
    static BoxIcon verdictIcon(int masters);

private:
    Link& m_link;
    const ModuleRegistry& m_registry;
    const Clock& m_clock;
};
