// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>
#include <chrono>

// Reply times in a fixed number of bins, eight to a doubling from 50 us up to 6 s (three times
// the reply limit), so the median of a million replies takes as little memory as that of ten.
// The median is good to 5 %; the worst is exact.
class ReplyTimes {
public:
    static constexpr int kBins = 136;
    static constexpr std::chrono::microseconds kFirstBin{50};

    void add(std::chrono::nanoseconds time);
    void add(const ReplyTimes& other);
    quint64 count() const { return m_count; }
    // Zero when nothing was added.
    std::chrono::nanoseconds median() const;
    std::chrono::nanoseconds worst() const { return m_worst; }

    // The bin a time falls into, and the time a bin stands for (the middle of its range).
    static int binOf(std::chrono::nanoseconds time);
    static std::chrono::nanoseconds middleOf(int bin);

private:
    std::array<quint32, kBins> m_bins{};
    quint64 m_count = 0;
    std::chrono::nanoseconds m_worst{0};
};
