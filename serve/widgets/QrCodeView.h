// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/QrCode.h"

#include <QWidget>
#include <optional>

// A QR code drawn square by square, black on white with its quiet zone, as large as fits.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget* parent = nullptr);

    // Shows the text as a QR code; an empty text, or one too long for a code, shows nothing.
    void setText(const QString& text);
    QString text() const { return m_text; }
    const std::optional<QrCode>& code() const { return m_code; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QrCode> m_code;
};
