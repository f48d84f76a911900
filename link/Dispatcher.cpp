#include "link/Dispatcher.h"

#include "common/MessageBoxes.h"
#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "link/Link.h"
#include "link/SerialPort.h"

#include <algorithm>

Dispatcher::Dispatcher(Link& link, MessageBoxes& boxes, const ModuleRegistry& registry)
    : m_link(link), m_boxes(boxes), m_registry(registry)
{
}

void Dispatcher::setSelectors(const Selector* kx, const Selector* gx)
{
    m_kx = kx;
    m_gx = gx;
}

std::vector<int> Dispatcher::unitsFor(quint8 family, int code, const ModuleRegistry& registry)
{
    std::vector<int> units;
    const auto typeIs = [&](int a, std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), registry.kxType[a]) != codes.end();
    };
    if (family == Family::Peripheral) {
        if (code == GxItem::All) {
            for (int a = 0; a < 8; ++a)
                units.push_back(a);
        } else if (code >= 0 && code <= 7) {
            units.push_back(code);
        }
        return units;
    }
    switch (code) {
    case KxItem::AllKX60:
        for (int a = 0; a < 32; ++a)
            if (typeIs(a, {KxCode::KX60}))
                units.push_back(a);
        break;
    case KxItem::AllWZLA:
        for (int a = 0; a < 16; ++a)
            if (typeIs(a, {KxCode::WZLAm}))
                units.push_back(a);
        break;
    case KxItem::AllKXR:
        for (int a = 0; a < 16; ++a)
            if (typeIs(a, {KxCode::KXR}))
                units.push_back(a);
        break;
    case KxItem::AllKXxx:
        for (int a = 0; a < 32; ++a)
            if (typeIs(a, {KxCode::KX60, KxCode::KXR}))
                units.push_back(a);
        break;
    default:
        if (code >= 0 && code <= 31)
            units.push_back(code);
        break;
    }
    return units;
}

std::vector<quint8> Dispatcher::dataBytes(quint8 family, int unit, quint8 count, quint8 operation,
                                          quint8 parameter, quint8 value)
{
    std::vector<quint8> data;
    if (family == Family::Controller) {
        data = {1, operation, parameter, value};
        data.resize(std::min<std::size_t>(count, data.size()));
        return data;
    }
    if (family == Family::Track)
        data = {0, quint8(32 + unit % 16), quint8(16 * (unit / 16) + operation), parameter, value};
    else
        data = {0, quint8(64 + unit), operation, parameter, value};
    data.resize(std::min<std::size_t>(count + 2u, data.size()));
    return data;
}

void Dispatcher::sendToSelected(quint8 family, quint8 count, quint8 operation, quint8 parameter,
                                quint8 value)
{
    if (!m_link.port().isOpen()) {
        m_boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return;
    }
    if (!m_link.exchange(0))
        return;

    if (family == Family::Controller) {
        if (!m_link.exchange(dataBytes(family, 0, count, operation, parameter, value)))
            return;
    } else {
        const Selector* selector = family == Family::Track ? m_kx : m_gx;
        if (!selector || selector->count() == 0) {
            m_boxes.show(Msg::RequestStatusFirst, BoxIcon::Warning);
        } else if (const auto code = selector->selectedCode()) {
            for (int unit : unitsFor(family, *code, m_registry)) {
                if (!m_link.exchange(dataBytes(family, unit, count, operation, parameter, value)))
                    return;
            }
        }
    }
    m_link.exchange(0);
}
