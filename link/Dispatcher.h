#pragma once

#include <QtGlobal>
#include <vector>

class Link;
class MessageBoxes;
class Selector;
struct ModuleRegistry;

// Module families: also the high bits of a module's address byte.
namespace Family {
constexpr quint8 Track = 32;
constexpr quint8 Peripheral = 64;
constexpr quint8 Controller = 128;
} // namespace Family

// Turns one command into frames for the selected module, every module of a group, or the
// controller, bracketed by empty frames.
class Dispatcher {
public:
    Dispatcher(Link& link, MessageBoxes& boxes, const ModuleRegistry& registry);

    // The track-module and peripheral selectors; they live in the tabs, created after us.
    void setSelectors(const Selector* kx, const Selector* gx);

    void sendToSelected(quint8 family, quint8 count, quint8 operation, quint8 parameter, quint8 value);

    // Units a selector item code stands for, in the order they are addressed.
    static std::vector<int> unitsFor(quint8 family, int code, const ModuleRegistry& registry);
    // Data values of the frame for one unit (ignored for the controller).
    static std::vector<quint8> dataBytes(quint8 family, int unit, quint8 count, quint8 operation,
                                         quint8 parameter, quint8 value);

private:
    Link& m_link;
    MessageBoxes& m_boxes;
    const ModuleRegistry& m_registry;
    const Selector* m_kx = nullptr;
    const Selector* m_gx = nullptr;
};
