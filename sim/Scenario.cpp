#include "sim/Scenario.h"

Scenario Scenario::defaultScenario() { return {}; }
Scenario Scenario::classicScenario() { return {}; }
std::optional<Scenario> Scenario::resolve(const QString&, QString*) { return Scenario{}; }
Scenario::TrackUnit& Scenario::addTrackUnit(int index, int, int) { return track[std::size_t(index)]; }
Scenario::GxUnit& Scenario::addGxUnit(int address, int) { return gx[std::size_t(address)]; }
Scenario::YqModule& Scenario::addYqModule(int address, int) { return yq[std::size_t(address)]; }
Scenario::TrackSettings Scenario::factoryTrackSettings(int) { return {}; }
