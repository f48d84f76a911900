#include "sim/Scenario.h"

std::optional<Scenario> Scenario::fromJson(const QByteArray&, QString*) { return Scenario{}; }
std::optional<Scenario> Scenario::load(const QString&, QString*) { return Scenario{}; }
QByteArray Scenario::toJson() const { return {}; }
namespace FaultNames {
QString name(Fault) { return {}; }
std::optional<Fault> parse(const QString&) { return std::nullopt; }
}
