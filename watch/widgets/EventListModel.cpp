// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/widgets/EventListModel.h"

#include "common/Language.h"
#include "status/core/StatusTexts.h"
#include "watch/core/EventStore.h"
#include "watch/core/WatchReport.h"
#include "watch/picture/WatchColours.h"

#include <algorithm>

EventListModel::EventListModel(const EventStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store)
{
    reload();
}

// With no filter every event is shown; otherwise only those whose module compares equal to the
// chosen one.
bool EventListModel::shows(const WatchEvent& event) const
{
    return !m_filter || event.module == *m_filter;
}

void EventListModel::setFilter(std::optional<WatchModule> module)
{
    m_filter = module;
    reload();
}

// Each store index i becomes a number counted since the store began by adding dropped(): with
// dropped() at 40, index 0 becomes 40, so numbers stay valid after older events are let go. The
// loop runs oldest to newest, which keeps m_shown ascending for rowOf()'s binary search.
void EventListModel::reload()
{
    beginResetModel();
    m_shown.clear();
    for (qsizetype i = 0; i < m_store.size(); ++i) {
        if (shows(m_store.at(i)))
            m_shown.push_back(m_store.dropped() + quint64(i));
    }
    endResetModel();
}

void EventListModel::eventAdded(const WatchEvent& event)
{
    // Events the store has let go leave the bottom of the list.
    while (!m_shown.empty() && m_shown.front() < m_store.dropped()) {
        // Rows run newest first, so the oldest shown event is the bottom row.
        const int last = int(m_shown.size()) - 1;
        beginRemoveRows({}, last, last);
        m_shown.pop_front();
        endRemoveRows();
    }
    if (!shows(event))
        return;
    beginInsertRows({}, 0, 0);
    // The new event is the newest, so it goes to the back of m_shown but appears as row 0; its
    // number is total() - 1 because the store has already taken it.
    m_shown.push_back(m_store.total() - 1);
    endInsertRows();
}

const WatchEvent& EventListModel::eventAt(int row) const
{
    // Row 0 is the back of m_shown: with three shown, row 0 reads m_shown[2]. Subtracting
    // dropped() turns the number back into the store's current index.
    const quint64 number = m_shown[m_shown.size() - 1 - std::size_t(row)];
    return m_store.at(qsizetype(number - m_store.dropped()));
}

int EventListModel::rowOf(quint64 number) const
{
    // The binary search needs m_shown ascending. With m_shown {5, 8, 9} and number 8, it lands at
    // position 1, and end - it is 2, so the row is 1.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), number);
    if (it == m_shown.end() || *it != number)
        return -1;
    return int(m_shown.end() - it) - 1;
}

int EventListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EventListModel::data(const QModelIndex& index, int role) const
{
    // An index left over from before a reset can point past the rows now shown; it gets nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const WatchEvent& e = eventAt(index.row());
    // Only the Now cell of an event that changes status gets a colour swatch, taken from the state
    // its new status classifies as.
    if (role == Qt::DecorationRole && index.column() == Now && e.changesStatus())
        return WatchColours::of(WatchTimeline::classify(e.now));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return Language::isEnglish() ? WatchReport::timeText(e.time) : Language::dateTimeText(e.time);
    case Module:
        return e.module.label();
    case Event:
        return WatchEvent::shownKindName(e.kind);
    case Was:
        return StatusTexts::shown(e.was);
    case Now:
        return StatusTexts::shown(e.now);
    default:
        return {};
    }
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QStringList captions{tr("Time"), tr("Module"), tr("Event"), tr("Was"), tr("Now")};
    // value() gives an empty string for a section outside the five captions.
    return captions.value(section);
}
