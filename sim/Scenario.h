// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/ScriptStep.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Something going wrong on the line, injected on demand.
enum class Fault {
    None,
    NoReply,      // the request is taken in, but no reply goes out
    BadChecksum,  // the reply's checksum is off by one
    StrayBytes,   // bytes with bit 7 set precede the reply
    SplitReply,   // the reply goes out in several writes with pauses between them
    SecondHeader, // a partial frame, then a fresh header and the real reply
    Vanish,       // the port disappears (the pty is closed); nothing is sent
    ForeignReply, // a well-formed reply with a valid checksum, but to another request
};

// A fault on requests of one content: every one, or only the one at `occurrence` (counted from 0
// among the requests with these data values), wherever it falls in the run.
struct RequestFault {
    QByteArray request;  // the request's data values, bit 7 removed; empty for an empty frame
    int occurrence = -1; // -1: every such request
    Fault fault = Fault::NoReply;

    bool operator==(const RequestFault&) const = default;
};

// Everything the virtual controller knows: the controller, its modules and the faults to inject.
// It is both the starting point of a run and the live state the model changes as requests arrive.
struct Scenario {
    // Track-module parameter values indexed by parameter code 1..15; entry 0 is unused.
    using TrackSettings = std::array<quint8, 16>;

    static constexpr int kTrackUnits = 32; // 0..15 primary units, 16..31 second units of KX60s
    static constexpr int kGxUnits = 8;
    static constexpr int kGxDevices = 64;
    static constexpr int kYqModules = 16;

    // Type field of a track module's status byte (bits 0..2); 3..7 are not recognised by the tool.
    static constexpr int kTypeKxR = 0;
    static constexpr int kTypeKx60 = 1;
    static constexpr int kTypeWzlaM = 2;

    // Reply header bits that carry the system status.
    static constexpr quint8 kHoldBit = 16;
    static constexpr quint8 kFaultBit = 32;

    struct Controller {
        int type = 2;               // 1 ZB-K, 2 ZB-E, 3 ZB-N, 10 WZLA, anything else is unknown
        int protocolVersion = 3101; // decimal, hundreds and units digits 0..7 (3101 is "3.10 A")
        int systemVersion = 1011;
        quint8 dip = 0;             // DIP switches 1..4 in bits 0..3; a set bit is "Off"
        bool hold = false;          // system status, bit 4 of every reply header
        bool fault = false;         // system status, bit 5; "Reset Fault" (1, 0) clears it
        quint8 configActive = 0;    // written by 1, 6, low, high
        quint8 configPermanent = 0; // written by 1, 7, low, high
        quint8 options = 0;         // written by 1, 5, options
        int versionDelay = 0;       // frames before the version reply (1, 2) is handed back
        bool silent = false;        // answers nothing at all, as when switched off

        bool operator==(const Controller&) const = default;
    };

    // One track-module unit: a primary unit at index a, or the second unit of a KX60 at a + 16.
    struct TrackUnit {
        bool present = false;
        int typeField = kTypeKxR; // 0..7
        bool idle = false;        // status bit 4
        bool fault = false;       // status bit 5
        int version = 0;          // decimal like the controller's; 0 shows as "Unknown"
        // Frames between a request and the reply that carries the answer. 0 puts it in the reply
        // to the request itself, where the tool's panels never look; real modules need a frame.
        int answerDelay = 1;
        bool silent = false; // never answers parameter requests (status still comes from the controller)
        Fault inject = Fault::None; // applied to every frame that addresses this unit
        TrackSettings factory{};    // what Erase restores
        TrackSettings active{};
        TrackSettings permanent{};
        // By parameter code: how many reads of the value, in each set, go unanswered before the
        // module answers one, as a module that misses a request now and then.
        TrackSettings unansweredReads{};

        bool operator==(const TrackUnit&) const = default;
    };

    // The settings of a GX20 unit, one set each for active and permanent.
    struct GxSettings {
        quint8 defaultTiming = 12;               // sixtieths of a second
        std::array<quint8, kGxDevices> timing{}; // 0 = the unit's default timing
        std::array<quint8, kGxDevices> power{};  // 0 Normal, 1 Low, 2 High, 3 Unlimited

        bool operator==(const GxSettings&) const = default;
    };

    struct GxUnit {
        bool present = false;
        bool idle = false; // status bit 4
        bool hold = false; // status bit 5
        int version = 0;
        int answerDelay = 1;
        bool silent = false;
        Fault inject = Fault::None;
        GxSettings factory;
        GxSettings active;
        GxSettings permanent;

        bool operator==(const GxUnit&) const = default;
    };

    struct YqModule {
        bool present = false;
        bool idle = false;
        int version = 0;
        Fault inject = Fault::None; // applied to its status request

        bool operator==(const YqModule&) const = default;
    };

    // Faults that do not belong to one module.
    struct Faults {
        QMap<int, Fault> atFrame;       // by index of the received frame, counted from 0
        Fault everyFrame = Fault::None; // the whole system, every frame
        QList<RequestFault> byRequest;  // by the content of the request
        int silentAfter = -1;           // after this many frames the controller answers nothing more
        int splitPauseMs = 5;           // pause between the parts of a split reply

        bool operator==(const Faults&) const = default;
    };

    Controller controller;
    std::array<TrackUnit, kTrackUnits> track{};
    std::array<GxUnit, kGxUnits> gx{};
    std::array<YqModule, kYqModules> yq{};
    Faults faults;
    // Changes over time, in the order they happen; the model makes each when its time has come.
    QList<ScriptStep> script;

    // Classic-view bitmaps; when unset they follow from the modules (bit u is unit u).
    std::optional<quint16> classicPresence;  // 1, 3, 2
    std::optional<quint16> classicType;      // 1, 3, 4: a set bit is a WZLA-m ("KXQP")
    std::optional<quint16> classicFault;     // 1, 3, 3
    std::optional<quint8> classicPeripheral; // 1, 3, 6

    bool operator==(const Scenario&) const = default;

    // A ZB-E (protocol 3.10 A) with a KX-R, a KX60 with both units, a WZLA-m, two GX20s and a YQ.
    static Scenario defaultScenario();
    // The same modules behind a controller with protocol version 3100 (classic status view).
    static Scenario classicScenario();
    // The largest system: 16 KX60 modules with both units and 8 GX20 units, all settings varied.
    static Scenario largestScenario();
    static std::optional<Scenario> fromJson(const QByteArray& json, QString* error);
    static std::optional<Scenario> load(const QString& path, QString* error);
    // "default", "classic" or "largest" for the built-in ones, otherwise a file path.
    static std::optional<Scenario> resolve(const QString& nameOrPath, QString* error);
    QByteArray toJson() const;

    // Helpers for building scenarios in code; they fill factory, active and permanent alike.
    TrackUnit& addTrackUnit(int index, int typeField, int version);
    GxUnit& addGxUnit(int address, int version);
    YqModule& addYqModule(int address, int version);

    // The factory parameter set of a track unit at the given address (0..15).
    static TrackSettings factoryTrackSettings(int address);
};

// Texts used in scenario files and on the command line for the fault kinds.
namespace FaultNames {
QString name(Fault fault);
std::optional<Fault> parse(const QString& text);
// Every fault a frame can be given, "none" left out, in the order the help lists them.
QStringList injectable();
} // namespace FaultNames
