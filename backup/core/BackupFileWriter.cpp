// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFileWriter.h"

#include "backup/core/ModuleNames.h"
#include "protocol/TrackProtocol.h"

#include <vector>

namespace {

// The two sets are written in this order, active before permanent, by both trackNode and gx20Node,
// so every module in a file lists its sets alike.
constexpr SettingsSet kSets[] = {SettingsSet::Active, SettingsSet::Permanent};
// Spaces per level of nesting: print() indents depth 1 by 2 spaces and depth 2 by 4.
constexpr int kIndent = 2;

// A JSON value whose members keep the order they were added in. Small objects may sit on one
// line, so that a list of 64 devices stays 64 lines.
struct Node {
    // Holds text that is already valid JSON; literal() stores it as given, so a string must pass
    // through quoted() first, which string() does.
    QString scalar;            // the literal of a number, string or null
    // keys and values are parallel: keys[i] names values[i], and add() pushes to both so they
    // never differ in length.
    std::vector<QString> keys; // object members, in order
    std::vector<Node> values;
    // Used only by arrays; objects keep their members in keys and values.
    std::vector<Node> items;
    enum class Kind { Scalar, Object, Array } kind = Kind::Scalar;
    // Read only when printing an object; arrays always put one item on each line.
    bool oneLine = false;

    static Node literal(const QString& text) { return {text, {}, {}, {}, Kind::Scalar, false}; }
    static Node number(int v) { return literal(QString::number(v)); }
    static Node value(const std::optional<int>& v)
    {
        // A missing value is written as null rather than left out, so every key is present in
        // every file.
        return v ? number(*v) : literal(QStringLiteral("null"));
    }
    static Node string(const QString& s) { return literal(BackupFileWriter::quoted(s)); }
    static Node object(bool oneLine = false) { return {{}, {}, {}, {}, Kind::Object, oneLine}; }
    static Node array() { return {{}, {}, {}, {}, Kind::Array, false}; }

    // Returns the stored child, so a caller can fill a nested object in place. Per std::vector,
    // that reference holds only until the next add() on the same parent. For that reason write()
    // fills "track" before it adds "gx20" to the same parent.
    Node& add(const char* key, Node value)
    {
        keys.emplace_back(QLatin1String(key));
        values.push_back(std::move(value));
        return values.back();
    }

    // depth sets both indents: at depth 1, children start 4 spaces in and the closing bracket 2
    // spaces in.
    void print(QString& out, int depth) const
    {
        const QString inner(kIndent * (depth + 1), QLatin1Char(' '));
        const QString outer(kIndent * depth, QLatin1Char(' '));
        switch (kind) {
        case Kind::Scalar:
            out += scalar;
            return;
        case Kind::Object:
            // An empty object prints as {} whether or not it is one-line.
            if (keys.empty()) {
                out += QStringLiteral("{}");
                return;
            }
            // A one-line object prints as { "device": 0, "timing": 12, "power": 3 }, with its
            // members separated by ", " and no indent.
            out += oneLine ? QStringLiteral("{ ") : QStringLiteral("{\n");
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (!oneLine)
                    out += inner;
                out += BackupFileWriter::quoted(keys[i]) + QStringLiteral(": ");
                values[i].print(out, depth + 1);
                if (i + 1 < keys.size())
                    out += oneLine ? QStringLiteral(", ") : QStringLiteral(",\n");
            }
            // A multi-line object closes on its own line at its parent's indent; a one-line object
            // closes after a space.
            out += oneLine ? QStringLiteral(" }") : QStringLiteral("\n") + outer + QLatin1Char('}');
            return;
        case Kind::Array:
            if (items.empty()) {
                out += QStringLiteral("[]");
                return;
            }
            // Each item starts at the inner indent. A one-line object item therefore takes exactly
            // one line, and 64 devices take 64 lines.
            out += QStringLiteral("[\n");
            for (std::size_t i = 0; i < items.size(); ++i) {
                out += inner;
                items[i].print(out, depth + 1);
                out += i + 1 < items.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
            }
            out += outer + QLatin1Char(']');
            return;
        }
    }
};

// "type" is a string when the model has a name and a number otherwise. When the type is absent,
// model stays empty and Node::value writes null.
Node controllerNode(const SystemSnapshot::Controller& c)
{
    Node o = Node::object();
    // Known models by name, so a reader sees "ZB-E"; any other type as its number.
    const QString model = c.type ? ModuleNames::controllerModel(*c.type) : QString();
    o.add("type", model.isEmpty() ? Node::value(c.type) : Node::string(model));
    o.add("protocolVersion", Node::value(c.protocolVersion));
    o.add("systemVersion", Node::value(c.systemVersion));
    return o;
}

// The values a module reported outside what the tool can write back, in the order of its values.
Node outOfRangeNode(const SystemSnapshot& s, const ModuleKey& key)
{
    // Picks this module's entries from the snapshot-wide list and keeps the snapshot's order. A
    // module with none still gets an empty array, so the key is always present.
    Node list = Node::array();
    for (const SystemSnapshot::OutOfRange& o : s.outOfRange) {
        if (o.ref.module != key)
            continue;
        Node entry = Node::object(true);
        entry.add("set", Node::string(BackupParameters::setKey(o.ref.set)));
        entry.add("key", Node::string(BackupParameters::key(o.ref)));
        entry.add("reported", Node::number(o.reported));
        list.items.push_back(std::move(entry));
    }
    return list;
}

Node trackNode(const SystemSnapshot& s, const SystemSnapshot::TrackModule& m)
{
    Node o = Node::object();
    o.add("address", Node::number(m.address));
    o.add("unit", Node::number(m.unit));
    o.add("type", Node::string(ModuleNames::trackType(m.type)));
    o.add("version", Node::value(m.version));
    // A module that holds no values is written with address, unit, type and version only: no sets
    // and no "outOfRange".
    if (!m.holdsValues())
        return o;
    // Exactly what a module of its type can report, in parameter order.
    for (SettingsSet set : kSets) {
        // Parameter codes count from 1 and the stored values from 0, so code 1 reads index 0 and
        // code 12 reads index 11.
        Node& values = o.add(set == SettingsSet::Permanent ? "permanent" : "active", Node::object());
        for (const ValueRef& ref : s.valueRefs(m.key())) {
            if (ref.set == set)
                values.add(TrackProtocol::parameter(ref.code)->key,
                           Node::value(m.values(set)[std::size_t(ref.code - 1)]));
        }
    }
    o.add("outOfRange", outOfRangeNode(s, m.key()));
    return o;
}

// Always writes both sets and all kGxDevices devices, each device on one line, with null where a
// value is missing.
Node gx20Node(const SystemSnapshot& s, const SystemSnapshot::Gx20Module& m)
{
    Node o = Node::object();
    o.add("address", Node::number(m.address));
    o.add("version", Node::value(m.version));
    for (SettingsSet set : kSets) {
        const SystemSnapshot::GxValues& v = m.values(set);
        Node& values = o.add(set == SettingsSet::Permanent ? "permanent" : "active", Node::object());
        values.add("defaultTiming", Node::value(v.defaultTiming));
        Node& devices = values.add("devices", Node::array());
        for (int d = 0; d < BackupParameters::kGxDevices; ++d) {
            Node device = Node::object(true);
            device.add("device", Node::number(d));
            device.add("timing", Node::value(v.timing[std::size_t(d)]));
            device.add("power", Node::value(v.power[std::size_t(d)]));
            devices.items.push_back(std::move(device));
        }
    }
    o.add("outOfRange", outOfRangeNode(s, m.key()));
    return o;
}

// "view" is "classic" or "extended". Each place the scan got no answer from is written as its
// family key, address and unit, one line each.
Node scanNode(const SystemSnapshot& s)
{
    Node o = Node::object();
    o.add("view", Node::string(s.classicView ? QStringLiteral("classic") : QStringLiteral("extended")));
    Node& notKnown = o.add("notKnown", Node::array());
    for (const ModuleKey& key : s.notKnown) {
        Node place = Node::object(true);
        place.add("family", Node::string(BackupFileWriter::familyKey(key.family)));
        place.add("address", Node::number(key.address));
        place.add("unit", Node::number(key.unit));
        notKnown.items.push_back(std::move(place));
    }
    return o;
}

} // namespace

QString BackupFileWriter::quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// The names a file uses for the three families; any other value gives an empty string.
QString BackupFileWriter::familyKey(ModuleFamily family)
{
    switch (family) {
    case ModuleFamily::Track:
        return QStringLiteral("track");
    case ModuleFamily::Gx20:
        return QStringLiteral("gx20");
    case ModuleFamily::Yq:
        return QStringLiteral("yq");
    }
    return {};
}

// The top-level keys come in a fixed order: format, version, created, tool, controller, scan,
// modules. Within modules the order is track, gx20, yq, each a list even when empty.
QByteArray BackupFileWriter::write(const SystemSnapshot& snapshot)
{
    Node root = Node::object();
    root.add("format", Node::string(QLatin1String(kFormatName)));
    root.add("version", Node::number(kFormatVersion));
    // Written in UTC in ISO form, so the text does not depend on the machine's time zone.
    root.add("created", Node::string(snapshot.created.toUTC().toString(Qt::ISODate)));
    root.add("tool", Node::string(snapshot.tool));
    root.add("controller", controllerNode(snapshot.controller));
    root.add("scan", scanNode(snapshot));
    Node& modules = root.add("modules", Node::object());
    Node& track = modules.add("track", Node::array());
    for (const auto& m : snapshot.track)
        track.items.push_back(trackNode(snapshot, m));
    Node& gx20 = modules.add("gx20", Node::array());
    for (const auto& m : snapshot.gx20)
        gx20.items.push_back(gx20Node(snapshot, m));
    Node& yq = modules.add("yq", Node::array());
    // A YQ module carries only its address and version, on one line.
    for (const auto& m : snapshot.yq) {
        Node o = Node::object(true);
        o.add("address", Node::number(m.address));
        o.add("version", Node::value(m.version));
        yq.items.push_back(std::move(o));
    }
    QString text;
    root.print(text, 0);
    // The file ends with a newline after the closing brace.
    text += QLatin1Char('\n');
    return text.toUtf8();
}
