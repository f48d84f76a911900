// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Addressing.h"

#include <QtGlobal>
#include <array>
#include <functional>
#include <map>
#include <vector>

class Link;
class MessageBoxes;
class Selector;

// Module families, as a command names its target.
namespace Family {
constexpr quint8 Track = Addressing::kTrackBase;
constexpr quint8 Peripheral = Addressing::kGx20Base;
constexpr quint8 Controller = 128; // not a bus address: the controller is addressed by its own frames
} // namespace Family

// How dispatch reaches the units of one module family; the family's core knows both parts.
struct ModuleRoute {
    // Units a selector item code stands for, in the order they are addressed.
    std::function<std::vector<int>(int code)> unitsFor;
    // The address value and the operation value that open a frame for one unit.
    std::function<std::array<quint8, 2>(int unit, quint8 operation)> address;
};

// Turns one command into frames for the selected module, every module of a group, or the
// controller, bracketed by empty frames.
class Dispatcher {
public:
    Dispatcher(Link& link, MessageBoxes& boxes);

    // The selector of a module family (it lives in a tab, created after us) and its route.
    void setRoute(quint8 family, const Selector* selector, ModuleRoute route);

    void sendToSelected(quint8 family, quint8 count, quint8 operation, quint8 parameter, quint8 value);

    // Data values of a module frame: 0, the unit's address and operation values, then `count - 1`
    // of parameter and value.
    static std::vector<quint8> moduleBytes(std::array<quint8, 2> address, quint8 count, quint8 parameter,
                                           quint8 value);
    // Data values of a controller frame: 1, then `count - 1` of operation, parameter and value.
    static std::vector<quint8> controllerBytes(quint8 count, quint8 operation, quint8 parameter,
                                               quint8 value);

private:
    struct Target {
        const Selector* selector = nullptr;
        ModuleRoute route;
    };

    Link& m_link;
    MessageBoxes& m_boxes;
    std::map<quint8, Target> m_targets;
};
