// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Dispatcher.h"

#include "common/MessageBoxes.h"
#include "common/Selector.h"
#include "link/Link.h"
#include "link/SerialPort.h"

#include <algorithm>

// Only references are kept, so the link and the message boxes must outlive the dispatcher.
Dispatcher::Dispatcher(Link& link, MessageBoxes& boxes) : m_link(link), m_boxes(boxes)
{}

void Dispatcher::setRoute(quint8 family, const Selector* selector, ModuleRoute route)
{
    // A later call for the same family replaces the earlier selector and route.
    m_targets[family] = Target{selector, std::move(route)};
}

std::vector<quint8> Dispatcher::moduleBytes(std::array<quint8, 2> address, quint8 count, quint8 parameter,
                                            quint8 value)
{
    // count counts the values after the address value: count 1 keeps marker, address and operation
    // (3 values), count 3 keeps all five, and larger counts still give five.
    std::vector<quint8> data{Addressing::kModuleFrame, address[0], address[1], parameter, value};
    data.resize(std::min<std::size_t>(count + 2u, data.size()));
    return data;
}

std::vector<quint8> Dispatcher::controllerBytes(quint8 count, quint8 operation, quint8 parameter,
                                                quint8 value)
{
    // count includes the marker: 2 gives marker and operation, and 0 gives an empty vector.
    std::vector<quint8> data{Addressing::kControllerFrame, operation, parameter, value};
    data.resize(std::min<std::size_t>(count, data.size()));
    return data;
}

void Dispatcher::sendToSelected(quint8 family, quint8 count, quint8 operation, quint8 parameter, quint8 value)
{
    // With the port closed, nothing is sent, not even the bracketing empty frames.
    if (!m_link.port().isOpen()) {
        m_boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return;
    }
    // An empty exchange opens the sequence; if it fails, no command frame is sent.
    if (!m_link.exchange({}))
        return;

    if (family == Family::Controller) {
        if (!m_link.exchange(controllerBytes(count, operation, parameter, value)))
            return;
    } else {
        const auto target = m_targets.find(family);
        const Selector* selector = target != m_targets.end() ? target->second.selector : nullptr;
        // No selector or an empty list means no modules are known yet; a selector with nothing
        // chosen sends nothing. Either way the closing empty frame still goes out.
        if (!selector || selector->count() == 0) {
            m_boxes.show(Msg::RequestStatusFirst, BoxIcon::Warning);
        } else if (const auto code = selector->selectedCode()) {
            const ModuleRoute& route = target->second.route;
            // The first failed exchange stops the loop, skipping the remaining units and the
            // closing frame.
            for (int unit : route.unitsFor(*code)) {
                if (!m_link.exchange(moduleBytes(route.address(unit, operation), count, parameter, value)))
                    return;
            }
        }
    }
    // The closing empty frame's result is not checked.
    m_link.exchange({});
}
