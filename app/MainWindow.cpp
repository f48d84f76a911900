// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/PortsDialog.h"
#include "backup/widgets/BackupCommands.h"
#include "common/MessageBoxes.h"
#include "common/widgets/MouseDownButton.h"
#include "common/widgets/QtFileDialogs.h"
#include "common/widgets/QtProgressFeedback.h"
#include "controller/widgets/ControllerTab.h"
#include "korvel/Version.h"
#include "link/SerialPort.h"
#include "log/widgets/MessageLogDialog.h"
#include "peripheral/core/GxAddress.h"
#include "peripheral/widgets/PeripheralTab.h"
#include "protocol/Addressing.h"
#include "protocol/ControllerProtocol.h"
#include "status/widgets/StatusController.h"
#include "track/core/TrackGroups.h"
#include "track/widgets/TrackTab.h"
#include "watch/widgets/SystemWatchDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The height that TallTabBar forces on every tab.
constexpr int kTabHeight = 35;
// The client area below the menu bar; every control keeps its place in it.
constexpr QSize kClientSize{513, 546};

// Tabs as tall as the window's layout has them, whatever height the style would pick.
class TallTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        // The width still comes from the style; only the height is overridden.
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(kTabHeight);
        return size;
    }
};

class TabControl : public QTabWidget {
public:
    // The tall bar is set in the constructor, before any tab is added.
    explicit TabControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new TallTabBar(this)); }
};

} // namespace

// Members are built in declaration order: the registry, then the link, the dispatcher, the session
// and the port selection. Each of these uses only those before it. The supplied PortTable is moved
// into m_ports. m_fileDialogs points at the window's own dialogs until setFileDialogs() replaces
// them.
MainWindow::MainWindow(SerialPort& port, const Clock& clock, MessageBoxes& boxes, PortTable ports,
                       QWidget* parent)
    : QMainWindow(parent),
      m_port(port),
      m_boxes(boxes),
      m_link(port, clock, boxes),
      m_dispatcher(m_link, boxes),
      m_session{m_link, m_dispatcher, boxes, clock, m_registry},
      m_ports(port, m_link, boxes, std::move(ports)),
      m_ownFileDialogs(std::make_unique<QtFileDialogs>(this)),
      m_fileDialogs(m_ownFileDialogs.get())
{
    setObjectName(QStringLiteral("frmKorvelConfig"));
    setWindowTitle(QStringLiteral("KorvelConfig ") + QLatin1String(Korvel::kVersion));
    // Both icon sizes share one QIcon, so each place that shows the icon can pick the size that
    // fits.
    QIcon icon(QStringLiteral(":/korvelconfig-32.png"));
    icon.addFile(QStringLiteral(":/korvelconfig-48.png"));
    setWindowIcon(icon);
    m_client = new QWidget(this);
    setCentralWidget(m_client);

    buildTopRow();

    m_tabs = new TabControl(m_client);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(16, 48, 483, 484);
    m_tabs->tabBar()->setExpanding(true);
    m_trackTab = new TrackTab(m_session);
    m_peripheralTab = new PeripheralTab(m_session);
    m_controllerTab = new ControllerTab(m_session);
    m_tabs->addTab(m_trackTab, QStringLiteral("KXxx / WZLA-m"));
    m_tabs->addTab(m_peripheralTab, QStringLiteral("GX20"));
    m_tabs->addTab(m_controllerTab, QStringLiteral("ZB-E / WZLA"));
    // Index 2 is the controller tab, which is shown first.
    m_tabs->setCurrentIndex(2);

    // Each family's route is given the selector on its tab. The track route is built from
    // m_registry.
    m_dispatcher.setRoute(Family::Track, &m_trackTab->kxSelector(), TrackGroups::route(m_registry));
    m_dispatcher.setRoute(Family::Peripheral, &m_peripheralTab->gxSelector(), GxAddress::route());
    // These need the tabs and the session to exist. buildMenus() comes after m_backup because the
    // File actions are connected to it.
    m_status = std::make_unique<StatusController>(m_session, *this, this);
    m_progress = std::make_unique<QtProgressFeedback>(this);
    m_backup = new BackupCommands(m_session, *this, *m_ownFileDialogs, *m_progress, this);
    buildMenus();
    // The menu bar adds to the window; the client area keeps its size.
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    resize(kClientSize.width(), kClientSize.height() + menuHeight);

    // The link asks for the Stop box's state each time it needs it, rather than holding a copy.
    // The box already exists because buildTopRow() ran earlier.
    m_link.setStopFlagSource([this] { return m_checkStop->isChecked(); });
    m_link.setLogSink([this](const QString& text) { appendLog(text); });
    connect(&m_link, &Link::exchanged, this, &MainWindow::logExchange);
    connect(&m_link, &Link::unsolicitedReply, m_trackTab, &TrackTab::showParameterReport);

    // The port list starts from a probe, and both selectors start empty.
    fillPortList(m_ports.probe());
    fillTrackSelector({});
    fillPeripheralSelector({});
}

MainWindow::~MainWindow()
{
    // The log and watch windows have no parent, so they are closed and deleted here too.
    closeSecondaryWindows();
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Each File command is added to m_commandActions, so that busyChanged can enable or disable
    // them all together.
    const auto command = [&](const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = file->addAction(text, m_backup, slot);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        m_commandActions << action;
        return action;
    };
    command("mnuBackUp", tr("&Back Up System..."), QKeySequence(Qt::CTRL | Qt::Key_B),
            &BackupCommands::backUp);
    command("mnuCompare", tr("&Compare With Backup..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
            &BackupCommands::compareWithBackup);
    command("mnuCompareTwo", tr("Compare &Two Backups..."), QKeySequence(),
            &BackupCommands::compareTwoBackups);
    command("mnuRestore", tr("&Restore From Backup..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
            &BackupCommands::restoreFromBackup);
    command("mnuUndoRestore", tr("&Undo an Earlier Restore..."), QKeySequence(),
            &BackupCommands::undoEarlierRestore);
    file->addSeparator();
    QAction* ports = file->addAction(tr("&Ports..."), this, &MainWindow::showPorts);
    ports->setObjectName(QStringLiteral("mnuPorts"));
    // Ports... is disabled during a job as well. Quit is left enabled, and closeEvent refuses it
    // while a job runs.
    m_commandActions << ports;
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("mnuQuit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* watch = tools->addAction(tr("System &Watch..."), this, &MainWindow::showSystemWatch);
    watch->setObjectName(QStringLiteral("mnuSystemWatch"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* about = help->addAction(tr("&About KorvelConfig"), this, &MainWindow::showAbout);
    about->setObjectName(QStringLiteral("mnuAbout"));
    about->setMenuRole(QAction::AboutRole);

    // All collected actions are disabled while a job runs and enabled again when it ends.
    connect(m_backup, &BackupCommands::busyChanged, this, [this](bool busy) {
        for (QAction* a : std::as_const(m_commandActions))
            a->setEnabled(!busy);
    });
}

void MainWindow::showAbout()
{
    m_boxes.show(QStringLiteral("KorvelConfig %1").arg(QLatin1String(Korvel::kVersion)), BoxIcon::Information,
                 BoxButtons::Ok,
                 tr("Configures and diagnoses a Korvel digital model-railway system through one serial "
                    "line to its central controller, and backs up, compares and restores the settings "
                    "of all its modules.\n\nLicensed under the GNU General Public License, version 3 "
                    "or later."));
}

void MainWindow::showPorts()
{
    // The dialog tries targets on this window's port, so the line is given up as Refresh does.
    if (m_port.isOpen())
        m_port.close();
    m_link.heartbeat().stop();
    fillPortList(m_ports.probe());
    // WA_DeleteOnClose deletes the dialog once it is closed. open() shows it window-modal and does
    // not block.
    auto* dialog = new PortsDialog(m_port, m_link.clock(), m_boxes, m_ports.table(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Only on Save are the dialog's assignments copied into the live table, after which the
        // combo box is refilled.
        m_ports.table().assign(dialog->assignments());
        fillPortList(m_ports.refresh());
    });
    dialog->open();
}

void MainWindow::buildTopRow()
{
    m_lblCom = new QLabel(tr("CommPort"), m_client);
    m_lblCom->setObjectName(QStringLiteral("lblCom"));
    // A wide system font gets a smaller size to fit the label's place in the layout.
    m_lblCom->setGeometry(16, 16, 49, 17);
    QFont labelFont = m_lblCom->font();
    while (QFontMetrics(labelFont).horizontalAdvance(m_lblCom->text()) > m_lblCom->width()
           && labelFont.pointSizeF() > 6)
        labelFont.setPointSizeF(labelFont.pointSizeF() - 0.5);
    m_lblCom->setFont(labelFont);
    // The filter turns a double-click on this label into showDiagnostics().
    m_lblCom->installEventFilter(this);

    m_cboPort = new QComboBox(m_client);
    m_cboPort->setObjectName(QStringLiteral("cboPort"));
    m_cboPort->setGeometry(72, 13, 49, 21);
    m_cboPort->setAccessibleName(tr("CommPort"));
    // activated fires only on the user's choice, not on setCurrentIndex(), so refilling the list
    // never opens a port.
    connect(m_cboPort, &QComboBox::activated, this, &MainWindow::onPortActivated);

    m_cmdRefresh = new QPushButton(tr("Refresh"), m_client);
    m_cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    m_cmdRefresh->setGeometry(136, 12, 89, 25);
    connect(m_cmdRefresh, &QPushButton::clicked, this, &MainWindow::refreshPorts);

    m_checkStop = new QCheckBox(tr("Stop"), m_client);
    m_checkStop->setObjectName(QStringLiteral("Check_Stop"));
    m_checkStop->setGeometry(248, 16, 57, 17);
    // The box starts checked, and the link reads it through the stop-flag source.
    m_checkStop->setChecked(true);

    m_cmdReset = new QPushButton(tr("Reset Fault"), m_client);
    m_cmdReset->setObjectName(QStringLiteral("cmdReset"));
    m_cmdReset->setGeometry(320, 12, 81, 25);
    connect(m_cmdReset, &QPushButton::clicked, this, &MainWindow::resetFault);

    m_cmdStatus = new MouseDownButton(tr("Status"), m_client);
    m_cmdStatus->setObjectName(QStringLiteral("cmdStatus"));
    m_cmdStatus->setGeometry(408, 12, 89, 25);
    m_cmdStatus->setToolTip(tr("Shift+Click for Classic View"));
    // The press is handled when the mouse goes down, and the button and modifiers are passed on,
    // so the status controller can react to Shift+Click.
    connect(m_cmdStatus, &MouseDownButton::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { m_status->onStatusPressed(b, m); });

    // The accessible names copy the visible texts. The combo box was given its own name above.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_lblCom, m_cmdRefresh, m_checkStop, m_cmdReset, m_cmdStatus}) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setAccessibleName(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setAccessibleName(l->text());
    }
}

void MainWindow::closeSecondaryWindows()
{
    // The status controller may be absent if this runs before the constructor created it.
    if (m_status)
        m_status->closeDialogs();
    if (m_log) {
        m_log->close();
        // The delete is immediate, so neither window outlives the main window. Each QPointer
        // becomes null once its object is gone, and that also guards against a window the user
        // already closed.
        delete m_log.data();
    }
    if (m_watch) {
        m_watch->close();
        delete m_watch.data();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A long job is still using the window's line and state: it ends first (Cancel).
    if (m_backup && m_backup->isBusy()) {
        event->ignore();
        return;
    }
    closeSecondaryWindows();
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblCom && event->type() == QEvent::MouseButtonDblClick) {
        showDiagnostics();
        // Returning true consumes the double-click, so the label does nothing else with it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fillPortList(const std::vector<int>& ports)
{
    // Each entry holds the port number as data and the number's current path as a tooltip.
    m_cboPort->clear();
    for (int n : ports) {
        m_cboPort->addItem(PortSelection::entryText(n), n);
        m_cboPort->setItemData(m_cboPort->count() - 1, m_ports.table().path(n), Qt::ToolTipRole);
    }
    // No entry is selected afterwards, so the user must choose one, which triggers activated.
    m_cboPort->setCurrentIndex(-1);
}

void MainWindow::onPortActivated(int index)
{
    // An index below 0 means no entry, so there is no number to open.
    if (index < 0)
        return;
    m_ports.open(m_cboPort->itemData(index).toInt());
}

void MainWindow::refreshPorts()
{
    fillPortList(m_ports.refresh());
}

void MainWindow::resetFault()
{
    // The reset frame is sent only over an open port; otherwise the user is asked to select a
    // port.
    if (m_port.isOpen())
        m_link.exchange({Addressing::kControllerFrame, ControllerProtocol::kResetFault});
    else
        m_boxes.show(Msg::SelectPort, BoxIcon::Warning);
}

MessageLogDialog& MainWindow::ensureLog()
{
    // The log is created on first use, without a parent and without being shown. Log text can
    // therefore collect before the user opens it.
    if (!m_log) {
        m_log = new MessageLogDialog(m_boxes, *m_fileDialogs);
        m_log->setPortSource([this] { return portDescription(); });
    }
    return *m_log;
}

void MainWindow::logExchange(const ExchangeRecord& record)
{
    // The link has just appended the exchange's text, which created the log if it had any.
    if (m_log && !record.logText.isEmpty())
        m_log->addExchange({record.request, record.reply, record.logText});
}

QString MainWindow::portDescription() const
{
    if (!m_port.isOpen())
        return tr("none open");
    // Numbers are scanned from kFirst to kLast, and the first one whose path equals the open
    // port's name wins. If no number maps to that path, the bare name is returned.
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n) {
        if (m_ports.table().path(n) == m_port.portName())
            return QString::number(n) + QStringLiteral(" (") + m_port.portName() + u')';
    }
    return m_port.portName();
}

void MainWindow::appendLog(const QString& text)
{
    ensureLog().append(text);
}

void MainWindow::showDiagnostics()
{
    MessageLogDialog& log = ensureLog();
    log.show();
    log.raise();
    // Besides raising the log, this reveals the controller tab's test panel.
    m_controllerTab->showTestFrame();
}

void MainWindow::fillTrackSelector(const SelectorFill& fill)
{
    // The ScanListener calls only forward to the tab that owns the selector or panels.
    m_trackTab->setKxItems(fill);
}

void MainWindow::updateTrackSelection()
{
    m_trackTab->updateTrackSelection();
}

void MainWindow::fillPeripheralSelector(const SelectorFill& fill)
{
    m_peripheralTab->setGxItems(fill);
}

void MainWindow::updatePeripheralSelection()
{
    m_peripheralTab->updatePeripheralSelection();
}

void MainWindow::showControllerPanels(bool showConfig, bool showBaseBits, bool showNewBits)
{
    m_controllerTab->showControllerPanels(showConfig, showBaseBits, showNewBits);
}

void MainWindow::showControllerType(const QString& caption)
{
    m_controllerTab->showControllerType(caption);
}

MessageLogDialog* MainWindow::messageLog() const
{
    return m_log.data();
}

void MainWindow::showSystemWatch()
{
    // The watch scans into a registry of its own: the tabs' module lists stay as Status left them.
    if (!m_watch)
        m_watch = new SystemWatchDialog(m_link, m_boxes, *m_fileDialogs);
    m_watch->show();
    m_watch->raise();
    m_watch->activateWindow();
}

SystemWatchDialog* MainWindow::systemWatch() const
{
    return m_watch.data();
}
