// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/ReplyTimes.h"

#include <cmath>

namespace {
constexpr double kBinsPerDoubling = 8.0;
} // namespace

int ReplyTimes::binOf(std::chrono::nanoseconds time)
{
    const double ratio = double(time.count()) / double(std::chrono::nanoseconds(kFirstBin).count());
    if (ratio <= 1.0)
        return 0;
    const int bin = 1 + int(std::floor(std::log2(ratio) * kBinsPerDoubling));
    return bin < kBins ? bin : kBins - 1;
}

std::chrono::nanoseconds ReplyTimes::middleOf(int bin)
{
    const double first = double(std::chrono::nanoseconds(kFirstBin).count());
    if (bin <= 0)
        return std::chrono::nanoseconds(qint64(first / 2));
    // Bin b holds first * 2^((b-1)/8) up to first * 2^(b/8); its middle on a log scale.
    return std::chrono::nanoseconds(qint64(first * std::exp2((double(bin) - 0.5) / kBinsPerDoubling)));
}

void ReplyTimes::add(std::chrono::nanoseconds time)
{
    ++m_bins[std::size_t(binOf(time))];
    ++m_count;
    if (time > m_worst)
        m_worst = time;
}

void ReplyTimes::add(const ReplyTimes& other)
{
    for (int i = 0; i < kBins; ++i)
        m_bins[std::size_t(i)] += other.m_bins[std::size_t(i)];
    m_count += other.m_count;
    if (other.m_worst > m_worst)
        m_worst = other.m_worst;
}

std::chrono::nanoseconds ReplyTimes::median() const
{
    if (m_count == 0)
        return {};
    // The lower median: the reply in the middle, or the earlier of the two middle ones.
    const quint64 rank = (m_count + 1) / 2;
    quint64 seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += m_bins[std::size_t(i)];
        if (seen >= rank)
            return std::min(middleOf(i), m_worst);
    }
    return m_worst;
}
