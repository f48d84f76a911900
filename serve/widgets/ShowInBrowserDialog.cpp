// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/widgets/ShowInBrowserDialog.h"

#include "common/MessageBoxes.h"
#include "common/widgets/Controls.h"
#include "serve/widgets/QrCodeView.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The dialog owns its WatchServing, so closing the dialog for good stops the serving through that
// object's destructor.
ShowInBrowserDialog::ShowInBrowserDialog(SystemWatch& watch, const QString& where, MessageBoxes& boxes,
                                         QWidget* parent)
    : QDialog(parent), m_boxes(boxes), m_serving(watch, where)
{
    setObjectName(QStringLiteral("dlgShowInBrowser"));
    setWindowTitle(tr("KorvelConfig - Show in Browser"));

    auto* lblWho = Controls::label(QStringLiteral("lblServeWho"), tr("Who may open the page"), this);
    m_optLocal = new QRadioButton(tr("This computer only"), this);
    m_optLocal->setObjectName(QStringLiteral("optServeLocal"));
    // This computer only is the default choice.
    m_optLocal->setChecked(true);
    m_optNetwork = new QRadioButton(tr("The local network (with a key)"), this);
    m_optNetwork->setObjectName(QStringLiteral("optServeNetwork"));
    auto* lblPort = Controls::label(QStringLiteral("lblServePort"), tr("Port"), this);
    m_spnPort = new QSpinBox(this);
    m_spnPort->setObjectName(QStringLiteral("spnServePort"));
    // The range starts at 1, so the "any free port" that ServeAddress takes as 0 cannot be chosen
    // here.
    m_spnPort->setRange(1, 65535);
    m_spnPort->setValue(kDefaultPort);
    m_spnPort->setToolTip(tr("The network port the page listens on"));
    lblPort->setBuddy(m_spnPort);

    m_cmdStart = Controls::button(QStringLiteral("cmdServeStart"), tr("Start Serving"), this);
    m_cmdStop = Controls::button(QStringLiteral("cmdServeStop"), tr("Stop Serving"), this);
    m_cmdCopy = Controls::button(QStringLiteral("cmdServeCopy"), tr("Copy Address"), this);
    m_lblAddress = Controls::label(QStringLiteral("lblServeAddress"), QString(), this);
    m_lblAddress->setTextFormat(Qt::RichText);
    m_lblAddress->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The addresses are shown as links that open in the system's browser.
    m_lblAddress->setOpenExternalLinks(true);
    m_lblAddress->setWordWrap(true);
    m_lblNote = Controls::label(QStringLiteral("lblServeNote"), QString(), this);
    m_lblNote->setWordWrap(true);
    m_qrCode = new QrCodeView(this);
    m_qrCode->setObjectName(QStringLiteral("qrServeAddress"));

    auto* form = new QGridLayout;
    form->addWidget(lblWho, 0, 0);
    form->addWidget(m_optLocal, 0, 1);
    form->addWidget(m_optNetwork, 1, 1);
    form->addWidget(lblPort, 2, 0);
    form->addWidget(m_spnPort, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdStart);
    buttons->addWidget(m_cmdStop);
    buttons->addWidget(m_cmdCopy);
    buttons->addStretch(1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_lblAddress);
    layout->addWidget(m_qrCode, 1, Qt::AlignHCenter);
    layout->addWidget(m_lblNote);
    layout->addWidget(close);

    connect(m_cmdStart, &QPushButton::clicked, this, &ShowInBrowserDialog::onStartClicked);
    connect(m_cmdStop, &QPushButton::clicked, this, &ShowInBrowserDialog::onStopClicked);
    connect(m_cmdCopy, &QPushButton::clicked, this, &ShowInBrowserDialog::onCopyClicked);
    // Only one button of the pair is connected, since a change of choice toggles both. The note
    // follows the choice even before serving starts.
    connect(m_optLocal, &QRadioButton::toggled, this, &ShowInBrowserDialog::showServing);
    // This sets the buttons and texts for the state of not serving.
    showServing();
    resize(460, 520);
}

void ShowInBrowserDialog::onStartClicked()
{
    const auto port = quint16(m_spnPort->value());
    // The local network means the IPv4 wildcard, so the page is listed at each IPv4 address the
    // machine has.
    const ServeAddress address =
        m_optNetwork->isChecked() ? ServeAddress::everyInterface(port) : ServeAddress::loopback(port);
    QString error;
    // Whether the start fails or succeeds, showServing then shows what is actually being served.
    if (!m_serving.start(address, &error))
        m_boxes.show(tr("The watch cannot be shown in a browser."), BoxIcon::Warning, BoxButtons::Ok, error);
    showServing();
}

void ShowInBrowserDialog::onStopClicked()
{
    m_serving.stop();
    showServing();
}

void ShowInBrowserDialog::onCopyClicked()
{
    // This copies the first address. value(0) gives an empty text when there is none, though the
    // button is then disabled.
    QGuiApplication::clipboard()->setText(m_serving.urls().value(0));
}

void ShowInBrowserDialog::showServing()
{
    const bool serving = m_serving.isServing();
    // While serving, the kind comes from the address actually being served rather than from the
    // radio buttons, which are disabled by then.
    const bool network = serving ? !m_serving.address().isLoopback() : m_optNetwork->isChecked();
    m_optLocal->setEnabled(!serving);
    m_optNetwork->setEnabled(!serving);
    m_spnPort->setEnabled(!serving);
    m_cmdStart->setEnabled(!serving);
    m_cmdStop->setEnabled(serving);
    const QStringList urls = m_serving.urls();
    m_cmdCopy->setEnabled(!urls.isEmpty());
    if (!serving) {
        m_lblAddress->setText(tr("Not serving."));
    } else if (urls.isEmpty()) {
        m_lblAddress->setText(tr("Serving, but this computer has no network address to open it at."));
    } else {
        QStringList links;
        for (const QString& url : urls)
            links << QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped());
        m_lblAddress->setText(tr("Open the page at:") + QStringLiteral("<br>")
                              + links.join(QStringLiteral("<br>")));
    }
    // A phone on the layout's network reads the address from the code; this computer needs none.
    m_qrCode->setText(serving && network ? urls.value(0) : QString());
    m_qrCode->setVisible(serving && network);
    // Before serving starts this follows the radio choice, and while serving it follows the
    // address actually served.
    m_lblNote->setText(network ? tr("Phones and tablets on the same network as this computer open the page "
                                    "with the address above or the code. The key in the address keeps out "
                                    "everyone who was not given it. The page only shows the watch: nothing "
                                    "on it can change the system.")
                               : tr("Only a browser on this computer can open the page. It only shows the "
                                    "watch: nothing on it can change the system."));
}
