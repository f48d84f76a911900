// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/widgets/ControllerTab.h"

#include "common/MessageBoxes.h"
#include "common/widgets/Controls.h"
#include "controller/core/ControllerBits.h"
#include "controller/core/TestPanel.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Caption and tooltip of one configuration box. The tooltip is marked for translation in the
// ControllerTab context, and a null tooltip means the box gets none.
struct BoxText {
    const char* caption;
    const char* tooltip;
};

// Index k is configuration bit k, in the same order ControllerBits packs the bits and the decoder
// names them.
constexpr std::array<BoxText, 8> kConfigBoxes{{
    {"S1 38k4", QT_TRANSLATE_NOOP("ControllerTab", "Set channel 1 to 38k4 (standard = 19k2)")},
    {"S0 38k4", QT_TRANSLATE_NOOP("ControllerTab", "Set channel 0 to 38k4 (standard = 19k2)")},
    {"S0 DC", QT_TRANSLATE_NOOP("ControllerTab", "Use Channel 0 Downstream")},
    {"HV20 NA", QT_TRANSLATE_NOOP("ControllerTab", "Set HV20 Native Addressing")},
    {"HV20 RT", QT_TRANSLATE_NOOP("ControllerTab", "Use HV20 Reliable Transmission")},
    {"GX64", QT_TRANSLATE_NOOP("ControllerTab", "Enable 64 devices per GX20")},
    {"DCC FA", QT_TRANSLATE_NOOP("ControllerTab", "Fix all DCC locomotive addresses to 3")},
    {"NU", nullptr},
}};

// Index k is option bit k. The "NU" entries, bits 0, 2, 3 and 7, are exactly the ones
// kOptionNeverShown hides.
constexpr std::array<const char*, 8> kOptionBoxes{"NU",       "Ret.Report", "NU",      "NU",
                                                  "Transp.M", "Boot.KX",    "Debug.M", "NU"};

// Box k becomes bit k of the pattern that TestPanel::pattern builds.
constexpr std::array<const char*, 8> kPatternBoxes{"F+0", "F+1", "F+2", "F+3", "F+4(L)", "F+5", "F+6", "F+7"};

// Button i sends function group i, so this order must match the cases in TestPanel::dataBytes.
constexpr std::array<const char*, TestPanel::kGroups> kGroupButtons{"F1..F4+L", "F5..F8", "F9..F12",
                                                                    "F13..F20", "F21..F28"};

// Eight boxes in two rows of four, the way the test panel shows them.
QRect gridCell(int k, int top, int rowHeight)
{
    // Four columns with an 84-pixel pitch. For example, k = 5 with top 52 and rowHeight 24 lands
    // in column 1, row 1, at x = 92, y = 76.
    return {8 + (k % 4) * 84, top + (k / 4) * rowHeight, 80, 21};
}

// Row and column of each bit's box in its frame. Boxes that can be offered together sit together;
// those no controller offers share a cell, as they are never shown.
constexpr std::array<std::pair<int, int>, 8> kConfigCells{
    {{1, 0}, {0, 2}, {0, 2}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}}};
// Option bits 1 and 6, which are offered together with the base bits, share row 0. Bits 4 and 5,
// the new bits, share row 1. The never-shown bits 0, 2, 3 and 7 all sit in cell (0, 2).
constexpr std::array<std::pair<int, int>, 8> kOptionCells{
    {{0, 2}, {0, 0}, {0, 2}, {0, 2}, {1, 0}, {1, 1}, {0, 1}, {0, 2}}};

QRect bitCell(const std::pair<int, int>& cell)
{
    // A (row, column) pair maps to a 104-pixel column pitch and a 28-pixel row pitch, so (1, 2)
    // gives x = 216, y = 44.
    return {8 + cell.second * 104, 16 + cell.first * 28, 100, 21};
}

void applyVisibility(const std::array<std::optional<bool>, 8>& wanted, const std::array<QCheckBox*, 8>& boxes)
{
    // Only entries that hold a value change a box. Empty entries keep the box's current
    // visibility, including the hidden state set at construction for never-shown bits.
    for (std::size_t k = 0; k < boxes.size(); ++k)
        if (wanted[k])
            boxes[k]->setVisible(*wanted[k]);
}

} // namespace

ControllerTab::ControllerTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    // The type label stays hidden until showControllerType fills it in.
    m_lblZBtype = new QLabel(tr("Unknown"), this);
    m_lblZBtype->setObjectName(QStringLiteral("lblZBtype"));
    m_lblZBtype->setAccessibleName(tr("Controller type"));
    m_lblZBtype->setGeometry(16, 16, 89, 17);
    m_lblZBtype->hide();

    m_chkZBperm = Controls::checkBox(QStringLiteral("chkZBperm"), tr("Permanent"), this);
    m_chkZBperm->setGeometry(120, 16, 89, 17);

    // Widgets are placed at absolute pixel positions, so the frames stack at y 40, 127 (the
    // separator line), 138 and 236 in the order they are built here.
    buildConfig();
    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setFrameShadow(QFrame::Sunken);
    m_line1->setGeometry(16, 127, 449, 4);
    buildOptions();
    buildTest();
}

void ControllerTab::buildConfig()
{
    m_frmConfig = new QGroupBox(this);
    m_frmConfig->setObjectName(QStringLiteral("frmConfig"));
    m_frmConfig->setAccessibleName(tr("Configuration"));
    m_frmConfig->setGeometry(16, 40, 449, 80);
    // A box is created hidden when ControllerBits marks it never shown. panelVisibility never
    // assigns those indices, so such boxes stay hidden for the whole run.
    for (int k = 0; k < 8; ++k) {
        const BoxText& text = kConfigBoxes[std::size_t(k)];
        QCheckBox* box = Controls::checkBox(QStringLiteral("chkZBEconfig(%1)").arg(k),
                                            QString::fromLatin1(text.caption), m_frmConfig);
        // Only boxes with tooltip text get a tooltip, which leaves bit 7 without one.
        if (text.tooltip)
            box->setToolTip(tr(text.tooltip));
        box->setGeometry(bitCell(kConfigCells[std::size_t(k)]));
        box->setVisible(!ControllerBits::kConfigNeverShown[std::size_t(k)]);
        // Boxes are stored by bit index, so ticked() returns them in the bit order ControllerBits
        // expects.
        m_chkZBEconfig[std::size_t(k)] = box;
    }
    m_cmdConfig = Controls::button(QStringLiteral("cmdConfig"), tr("ZBE-Config"), m_frmConfig);
    m_cmdConfig->setGeometry(352, 28, 89, 25);
    // The button is a child of the frame, so it hides together with the frame when the scan hides
    // the frame.
    connect(m_cmdConfig, &QPushButton::clicked, this, &ControllerTab::onConfigClicked);
}

void ControllerTab::buildOptions()
{
    m_frmOPT = new QGroupBox(this);
    m_frmOPT->setObjectName(QStringLiteral("frmOPT"));
    m_frmOPT->setAccessibleName(tr("Options"));
    m_frmOPT->setGeometry(16, 138, 449, 80);
    for (int k = 0; k < 8; ++k) {
        // Option boxes take their captions straight from kOptionBoxes and get no tooltips.
        QCheckBox* box = Controls::checkBox(QStringLiteral("chkZBEoptions(%1)").arg(k),
                                            QString::fromLatin1(kOptionBoxes[std::size_t(k)]), m_frmOPT);
        box->setGeometry(bitCell(kOptionCells[std::size_t(k)]));
        box->setVisible(!ControllerBits::kOptionNeverShown[std::size_t(k)]);
        m_chkZBEoptions[std::size_t(k)] = box;
    }
    m_cmdOptions = Controls::button(QStringLiteral("cmdOptions"), tr("ZBE-Options"), m_frmOPT);
    m_cmdOptions->setGeometry(352, 28, 89, 25);
    connect(m_cmdOptions, &QPushButton::clicked, this, &ControllerTab::onOptionsClicked);
}

void ControllerTab::buildTest()
{
    m_frameTest = new QGroupBox(tr("Test"), this);
    m_frameTest->setObjectName(QStringLiteral("Frame_Test"));
    m_frameTest->setAccessibleName(m_frameTest->title());
    m_frameTest->setGeometry(16, 236, 449, 148);

    auto* lblDecoder = new QLabel(tr("Decoder"), m_frameTest);
    lblDecoder->setObjectName(QStringLiteral("Label_Test(1)"));
    lblDecoder->setAccessibleName(lblDecoder->text());
    lblDecoder->setGeometry(8, 24, 60, 17);
    // The decoder field starts at "1" and the block field at "0". Both accept any text, and they
    // are read only when a group button is pressed.
    m_textDecoder = new QLineEdit(QStringLiteral("1"), m_frameTest);
    m_textDecoder->setObjectName(QStringLiteral("Text_Decoder"));
    m_textDecoder->setAccessibleName(lblDecoder->text());
    m_textDecoder->setGeometry(72, 22, 57, 21);
    lblDecoder->setBuddy(m_textDecoder);

    auto* lblBlock = new QLabel(tr("Block"), m_frameTest);
    lblBlock->setObjectName(QStringLiteral("Label_Test(0)"));
    lblBlock->setAccessibleName(lblBlock->text());
    lblBlock->setGeometry(144, 24, 41, 17);
    m_textBlock = new QLineEdit(QStringLiteral("0"), m_frameTest);
    m_textBlock->setObjectName(QStringLiteral("Text_Block"));
    m_textBlock->setAccessibleName(lblBlock->text());
    m_textBlock->setGeometry(192, 22, 41, 21);
    lblBlock->setBuddy(m_textBlock);

    for (int k = 0; k < 8; ++k) {
        QCheckBox* box = Controls::checkBox(QStringLiteral("Check_Pattern(%1)").arg(k),
                                            QString::fromLatin1(kPatternBoxes[std::size_t(k)]), m_frameTest);
        box->setGeometry(gridCell(k, 52, 24));
        m_checkPattern[std::size_t(k)] = box;
    }
    for (int i = 0; i < TestPanel::kGroups; ++i) {
        QPushButton* b = Controls::button(QStringLiteral("Command1(%1)").arg(i),
                                          QString::fromLatin1(kGroupButtons[std::size_t(i)]), m_frameTest);
        b->setGeometry(8 + i * 88, 108, 84, 25);
        // Capturing i by value gives each button its own group index.
        connect(b, &QPushButton::clicked, this, [this, i] { onFunctionGroupClicked(i); });
        m_command1[std::size_t(i)] = b;
    }
    // The test frame starts hidden. Only showTestFrame reveals it, and nothing in this class hides
    // it again.
    m_frameTest->hide();
}

void ControllerTab::showControllerPanels(bool showConfig, bool showBaseBits, bool showNewBits)
{
    const ControllerBits::PanelVisibility v =
        ControllerBits::panelVisibility(showConfig, showBaseBits, showNewBits);
    // Frames follow the scan result directly, while individual boxes change only where their entry
    // holds a value.
    m_frmConfig->setVisible(v.configFrame);
    m_frmOPT->setVisible(v.optionFrame);
    applyVisibility(v.configBoxes, m_chkZBEconfig);
    applyVisibility(v.optionBoxes, m_chkZBEoptions);
}

void ControllerTab::showControllerType(const QString& caption)
{
    m_lblZBtype->setText(caption);
    m_lblZBtype->show();
}

void ControllerTab::showTestFrame()
{
    m_frameTest->show();
}

std::array<bool, 8> ControllerTab::ticked(const std::array<QCheckBox*, 8>& boxes)
{
    // A box hidden after the user ticked it still counts.
    std::array<bool, 8> out{};
    // Reads isChecked without regard to visibility, so every box, shown or not, contributes its
    // bit.
    for (std::size_t k = 0; k < boxes.size(); ++k)
        out[k] = boxes[k]->isChecked();
    return out;
}

void ControllerTab::onConfigClicked()
{
    // The Permanent box selects the permanent configuration command. The bytes go to whichever
    // module the dispatcher has selected.
    const auto c = ControllerBits::configCommand(ticked(m_chkZBEconfig), m_chkZBperm->isChecked());
    m_session.dispatcher.sendToSelected(Family::Controller, c.count, c.operation, c.parameter, c.value);
}

void ControllerTab::onOptionsClicked()
{
    const auto c = ControllerBits::optionsCommand(ticked(m_chkZBEoptions));
    // Options have no permanent variant, so the Permanent box plays no part here.
    m_session.dispatcher.sendToSelected(Family::Controller, c.count, c.operation, c.parameter, c.value);
}

void ControllerTab::onFunctionGroupClicked(int index)
{
    // The port is checked first, so while no port is open, no field is parsed and no number
    // warning appears.
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(TestPanel::SelectPort, BoxIcon::None);
        return;
    }
    const TestPanel::Request request = TestPanel::build(index, m_textBlock->text(), m_textDecoder->text(),
                                                        TestPanel::pattern(ticked(m_checkPattern)));
    // A refusal is shown with a warning icon, and nothing is sent.
    if (!request.refusal.isEmpty()) {
        m_session.boxes.show(request.refusal, BoxIcon::Warning);
        return;
    }
    // Data is empty only for a group index outside 0..4, and then nothing is sent.
    if (!request.data.empty())
        m_session.link.exchange(request.data);
}
