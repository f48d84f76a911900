#include "sim/SimulatorHost.h"

SimulatorHost::SimulatorHost(const Scenario& scenario) : m_model(scenario) {}
SimulatorHost::~SimulatorHost() { stop(); }
void SimulatorHost::setWireTiming(bool emulate, int baud) { m_emulateWire = emulate; m_baud = baud; }
void SimulatorHost::setFrameObserver(std::function<void(const QByteArray&, const QByteArray&)> f) { m_observer = std::move(f); }
bool SimulatorHost::start(QString*) { return false; }
void SimulatorHost::stop() {}
void SimulatorHost::inspect(const std::function<void(VirtualController&)>& f) { std::lock_guard g(m_lock); f(m_model); }
std::chrono::nanoseconds SimulatorHost::wireTime(int) const { return {}; }
