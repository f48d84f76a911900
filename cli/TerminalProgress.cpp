// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include "cli/Interruption.h"

#include <chrono>

namespace {
// A job reports after every exchange; a terminal needs far fewer redraws than that.
constexpr std::chrono::milliseconds kRedrawInterval{100};
// Longer lines would wrap on a narrow terminal, and a wrapped line cannot be redrawn in place.
constexpr int kMaxWidth = 78;
// Carriage return, then erase to the end of the line.
constexpr const char* kWipe = "\r\033[K";
} // namespace

QString TerminalProgress::line(const JobProgress& progress)
{
    QString text = progress.shownStep();
    if (progress.total > 0)
        text += QStringLiteral("  %1/%2").arg(progress.done).arg(progress.total);
    if (const QString left = progress.leftText(); !left.isEmpty())
        text += QStringLiteral("  ") + left;
    if (text.size() > kMaxWidth)
        text = text.left(kMaxWidth - 3) + QStringLiteral("...");
    return text;
}

void TerminalProgress::show(const JobProgress& progress)
{
    if (!m_enabled)
        return;
    if (m_shown && m_lastDrawn.isValid() && m_lastDrawn.elapsed() < kRedrawInterval.count())
        return;
    const QByteArray bytes = kWipe + line(progress).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_stream);
    std::fflush(m_stream);
    m_shown = true;
    m_lastDrawn.start();
}

void TerminalProgress::clear()
{
    if (!m_shown)
        return;
    std::fputs(kWipe, m_stream);
    std::fflush(m_stream);
    m_shown = false;
}

void TerminalProgress::begin(const QString& title)
{
    Q_UNUSED(title);
    Interruption::install();
}

bool TerminalProgress::cancelRequested()
{
    return Interruption::raised();
}
