// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchModule.h"

#include <QAbstractTableModel>
#include <deque>
#include <optional>

class EventStore;
struct WatchEvent;

// The watch's events as a table, newest first, optionally those of one module only. It reads
// the store itself and keeps only the places of the events it shows, so a week of events costs
// the view nothing more.
class EventListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Module, Event, Was, Now, ColumnCount };

    explicit EventListModel(const EventStore& store, QObject* parent = nullptr);

    // Only this module's events; none for all.
    void setFilter(std::optional<WatchModule> module);
    std::optional<WatchModule> filter() const { return m_filter; }
    // After the store took `event` (and perhaps let its oldest go).
    void eventAdded(const WatchEvent& event);
    // After the store was cleared.
    void reload();

    // The event shown in a row.
    const WatchEvent& eventAt(int row) const;
    // The row that shows the event of this number (counted since the store began); -1 when none does.
    int rowOf(quint64 number) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool shows(const WatchEvent& event) const;

    const EventStore& m_store;
    std::optional<WatchModule> m_filter;
    std::deque<quint64> m_shown; // numbers of the events shown (counted since the store began), oldest first
};
