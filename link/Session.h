// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Clock;
class Dispatcher;
class Link;
class MessageBoxes;
struct ModuleRegistry;

// What every tab works with; all of it is owned by the main window for the whole run.
struct Session {
    Link& link;
    Dispatcher& dispatcher;
    MessageBoxes& boxes;
    const Clock& clock;
    ModuleRegistry& registry;
};
