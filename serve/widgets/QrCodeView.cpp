// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/widgets/QrCodeView.h"

#include <QPainter>

namespace {
// Four modules of white around the code, as readers expect.
constexpr int kQuietZone = 4;
} // namespace

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(160, 160);
}

void QrCodeView::setText(const QString& text)
{
    m_text = text;
    m_code = text.isEmpty() ? std::nullopt : QrCode::encode(text.toUtf8());
    update();
}

QSize QrCodeView::sizeHint() const
{
    return {220, 220};
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (!m_code)
        return;
    QPainter p(this);
    const int modules = m_code->size + 2 * kQuietZone;
    // Whole pixels per module keep the squares sharp for a camera.
    const int scale = std::max(1, std::min(width(), height()) / modules);
    const int side = modules * scale;
    const QPoint origin((width() - side) / 2, (height() - side) / 2);
    p.fillRect(QRect(origin, QSize(side, side)), Qt::white);
    for (int y = 0; y < m_code->size; ++y) {
        for (int x = 0; x < m_code->size; ++x) {
            if (m_code->isDark(x, y))
                p.fillRect(origin.x() + (x + kQuietZone) * scale, origin.y() + (y + kQuietZone) * scale,
                           scale, scale, Qt::black);
        }
    }
}
