/*
 * Lets the user lock the quadrat selection and fit it to a frame given in centimetres, all through
 * the selection provider. Control changes only write to the provider. Its frameChanged,
 * selectionChanged and isLockedChanged signals run refresh, which calls showFrame to align the
 * checkbox and size fields, then sets the lock button and the hint. retranslate sets the texts and
 * refreshes, at construction and on each language change.
 */
#include "SelectionAreaSection.h"

#include "ScaleLengthField.h"

#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"
#include "categories/FrameGeometry.h"
#include "categories/SelectionProvider.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace duvuved {

SelectionAreaSection::SelectionAreaSection(const Messages &messages, SelectionProvider &selection,
                                           QWidget *parent)
    : QWidget(parent), m_messages(messages), m_selection(selection)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Created with no glyph; refresh sets the glyph, colour and text from the lock state.
    m_lock = new ActionButton(ActionButton::Variant::Filled, Theme::primary, {}, this);
    m_lock->setObjectName(QStringLiteral("lockArea"));
    m_lock->setFullWidth(true);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    // The same 14-pixel font is reused for the checkbox below.
    QFont f = m_hint->font();
    f.setPixelSize(14);
    m_hint->setFont(f);
    QPalette p = m_hint->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary);
    m_hint->setPalette(p);
    m_fitCorners = new QCheckBox(this);
    m_fitCorners->setObjectName(QStringLiteral("fitFrameCorners"));
    m_fitCorners->setFont(f);
    m_sizeBox = new QWidget(this);
    auto *sizeColumn = new QVBoxLayout(m_sizeBox);
    sizeColumn->setContentsMargins(0, 0, 0, 0);
    sizeColumn->setSpacing(8);
    m_sizeTitle = new QLabel(m_sizeBox);
    QFont title = m_sizeTitle->font();
    title.setPixelSize(14);
    title.setBold(true);
    m_sizeTitle->setFont(title);
    auto *sides = new QHBoxLayout;
    sides->setSpacing(Theme::spacing);
    // Both sides use the reference-length field, so invalid text reads as the same default length.
    m_frameWidth = new ScaleLengthField(m_sizeBox);
    m_frameWidth->lineEdit()->setObjectName(QStringLiteral("frameWidth"));
    m_frameHeight = new ScaleLengthField(m_sizeBox);
    m_frameHeight->lineEdit()->setObjectName(QStringLiteral("frameHeight"));
    sides->addWidget(m_frameWidth);
    sides->addWidget(m_frameHeight);
    sizeColumn->addWidget(m_sizeTitle);
    sizeColumn->addLayout(sides);
    column->addWidget(m_fitCorners);
    column->addWidget(m_sizeBox);
    column->addWidget(m_lock);
    column->addWidget(m_hint);

    connect(m_lock, &ActionButton::clicked, this,
            [this] { m_selection.setIsLocked(!m_selection.isLocked()); });
    connect(m_fitCorners, &QCheckBox::toggled, this, &SelectionAreaSection::fitToCorners);
    connect(m_frameWidth, &ScaleLengthField::lengthEdited, this,
            [this](double length) { setFrameSide(Qt::Horizontal, length); });
    connect(m_frameHeight, &ScaleLengthField::lengthEdited, this,
            [this](double length) { setFrameSide(Qt::Vertical, length); });
    connect(&m_selection, &SelectionProvider::frameChanged, this, &SelectionAreaSection::refresh);
    connect(&m_selection, &SelectionProvider::selectionChanged, this,
            &SelectionAreaSection::refresh);
    connect(&m_selection, &SelectionProvider::isLockedChanged, this,
            &SelectionAreaSection::refresh);
    retranslate();
}

void SelectionAreaSection::fitToCorners(bool fit)
{
    // Nothing happens when the checkbox already agrees with the provider. Unchecking removes the
    // frame.
    if (fit == m_selection.frame().has_value())
        return;
    if (!fit) {
        m_selection.setFrame(std::nullopt);
        return;
    }
    const std::optional<SelectionArea> &area = m_selection.selection();
    // With no selection, or while locked, no frame is made; showFrame puts the checkbox back to
    // match the provider.
    if (!area || m_selection.isLocked()) {
        showFrame();
        return;
    }
    // The corners start on the rectangle's; the size is the one the fields show.
    QuadratFrame frame;
    // The corners start at the selection rectangle's. The size comes from the fields' text, so
    // unreadable text gives the default length, 31.62 by 31.62.
    frame.corners = cornersOf(*area);
    frame.sizeCm = QSizeF(ScaleLengthField::lengthFromText(m_frameWidth->lineEdit()->text()),
                          ScaleLengthField::lengthFromText(m_frameHeight->lineEdit()->text()));
    m_selection.setFrame(frame);
}

void SelectionAreaSection::setFrameSide(Qt::Orientation side, double centimetres)
{
    // Size edits are ignored while there is no frame. Otherwise the frame is copied, one side
    // changed and the frame written back.
    std::optional<QuadratFrame> frame = m_selection.frame();
    if (!frame)
        return;
    if (side == Qt::Horizontal)
        frame->sizeCm.setWidth(centimetres);
    else
        frame->sizeCm.setHeight(centimetres);
    m_selection.setFrame(frame);
}

void SelectionAreaSection::showFrame()
{
    const std::optional<QuadratFrame> &frame = m_selection.frame();
    const bool locked = m_selection.isLocked();
    {
        // Blocks toggled so that setting the box here does not call fitToCorners.
        const QSignalBlocker blocker(m_fitCorners);
        m_fitCorners->setChecked(frame.has_value());
    }
    // Once locked, both the choice and the frame size are frozen.
    m_fitCorners->setEnabled(m_selection.selection().has_value() && !locked);
    m_sizeBox->setVisible(frame.has_value());
    m_sizeBox->setEnabled(!locked);
    if (frame) {
        // showLength keeps text the user is still typing if it already reads as this size.
        m_frameWidth->showLength(frame->sizeCm.width());
        m_frameHeight->showLength(frame->sizeCm.height());
    }
}

void SelectionAreaSection::retranslate()
{
    m_fitCorners->setText(m_messages.text(QStringLiteral("section.selection.fitCorners")));
    m_sizeTitle->setText(m_messages.text(QStringLiteral("section.selection.frameSize")));
    m_frameWidth->setLabel(m_messages.text(QStringLiteral("section.selection.frameWidth")));
    m_frameHeight->setLabel(m_messages.text(QStringLiteral("section.selection.frameHeight")));
    // Both fields share the unit text of the scale section.
    m_frameWidth->setUnit(m_messages.text(QStringLiteral("section.scale.length.unit")));
    m_frameHeight->setUnit(m_messages.text(QStringLiteral("section.scale.length.unit")));
    refresh();
}

void SelectionAreaSection::refresh()
{
    showFrame();

    const bool hasSelection = m_selection.selection().has_value();
    const bool locked = m_selection.isLocked();
    m_lock->setEnabled(hasSelection);
    if (locked) {
        m_lock->setText(m_messages.text(QStringLiteral("section.selection.unlock")));
        m_lock->setColor(Theme::secondary);
        m_lock->setGlyph(QStringLiteral("lock_open"));
    } else {
        m_lock->setText(m_messages.text(QStringLiteral("section.selection.lock")));
        m_lock->setColor(Theme::primary);
        m_lock->setGlyph(QStringLiteral("lock"));
    }
    // The hint follows the next step: draw a selection, then fit the corners if a frame exists,
    // then lock, then the locked hint.
    if (!hasSelection)
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.draw")));
    else if (!locked && m_selection.frame())
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.corners")));
    else if (!locked)
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.lock")));
    else
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.locked")));
}

void SelectionAreaSection::changeEvent(QEvent *event)
{
    // Texts are rebuilt first, then the event goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
