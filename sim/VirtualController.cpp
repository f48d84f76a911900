#include "sim/VirtualController.h"

QByteArray VirtualController::Reply::bytes() const { return writes.join(); }
VirtualController::VirtualController(const Scenario& scenario) : m_state(scenario) {}
QByteArray VirtualController::respond(const QByteArray& f) { return respondDetailed(f).bytes(); }
VirtualController::Reply VirtualController::respondDetailed(const QByteArray&) { return {}; }
quint8 VirtualController::trackValue(int, int, bool) const { return 0; }
const Scenario::GxSettings& VirtualController::gxSettings(int unit, bool) const { return m_state.gx[std::size_t(unit)].active; }
quint8 VirtualController::configuration(bool) const { return 0; }
std::array<quint8, 2> VirtualController::encodeVersion(int) { return {}; }
