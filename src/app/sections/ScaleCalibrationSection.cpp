/*
 * Builds the scale calibration panel once and keeps it in step with the specimen store, the image
 * provider and the selection provider. Each of their change signals runs refresh, which recomputes
 * every visibility, colour and state-dependent text from the store's calibration, drawing flag and
 * line length. Buttons never touch the widgets themselves: they call the store and rely on its
 * change signals to bring refresh back. retranslate sets the fixed texts and then refreshes, both
 * at construction and on each language change. Lengths the store keeps in surface pixels are
 * multiplied by photoScale so they read in the photo's own pixels.
 */
#include "ScaleCalibrationSection.h"

#include "ScaleLengthField.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SymbolLabel.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "canvas/ImageProvider.h"
#include "canvas/SurfaceFit.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/FrameArea.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// The style sheet uses an ID selector on the object name, so the background and rounded corners
// apply to this box only and not to the labels inside it; the name must be set before the sheet.
QFrame *tintedBox(const QString &name, const QString &background, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 4px; }").arg(name, background));
    return box;
}

// Fixed-point text with exactly the given number of decimals, e.g. fixed(12.34, 1) gives "12.3"
// and fixed(5, 2) gives "5.00".
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// The initializer list makes only the widgets with no setup of their own; the build helpers create
// the rest and must run before their results are added to the column.
ScaleCalibrationSection::ScaleCalibrationSection(const Messages &messages,
                                                 SpecimenProvider &specimens,
                                                 const ImageProvider &image,
                                                 const SelectionProvider &selection,
                                                 QWidget *parent)
    : SectionBody(parent), m_messages(messages), m_specimens(specimens), m_image(image),
      m_selection(selection), m_intro(new Notice(Severity::Info, Notice::Variant::Standard, this)),
      m_lengthTitle(makeLabel(Theme::TextRole::SecondaryTitle, this)),
      m_length(new ScaleLengthField(this)),
      m_drawingTitle(makeLabel(Theme::TextRole::SecondaryTitle, this)),
      m_drawingNotice(new Notice(Severity::Warning, Notice::Variant::Standard, this))
{
    // Widgets are added in on-screen order, top to bottom; refresh later hides the ones that do
    // not apply.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_intro);
    column->addWidget(m_lengthTitle);
    column->addWidget(m_length);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    column->addWidget(divider);
    column->addWidget(m_drawingTitle);
    buildLineBox();
    column->addWidget(m_lineBox);
    column->addWidget(m_drawingNotice);
    buildButtons();
    column->addWidget(m_lineButtons);
    column->addWidget(m_start);
    column->addWidget(m_complete);
    // The frame button sits under the line controls, with a caption that refresh shows only while
    // no locked frame is available.
    m_useFrame = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                                  QStringLiteral("crop_free"), this);
    m_useFrame->setObjectName(QStringLiteral("useQuadratFrame"));
    m_useFrame->setFullWidth(true);
    m_useFrameHint = makeLabel(Theme::TextRole::Caption, this);
    m_useFrameHint->setWordWrap(true);
    column->addWidget(m_useFrame);
    column->addWidget(m_useFrameHint);
    buildCalibratedBox();
    column->addWidget(m_calibratedBox);
    m_tipsBox =
        tintedBox(QStringLiteral("scaleTips"), QStringLiteral("rgba(2,136,209,0.08)"), this);
    // The tips label is made before the title because the title copies its font, made bold, and
    // its palette, so both share one text colour.
    m_tips = makeLabel(Theme::TextRole::Secondary, m_tipsBox);
    // The title starts with a pictograph, drawn from the icon font.
    m_tipsTitle = new SymbolLabel(m_tipsBox);
    m_tipsTitle->setWordWrap(true);
    QFont bold = m_tips->font();
    bold.setBold(true);
    m_tipsTitle->setFont(bold);
    m_tipsTitle->setPalette(m_tips->palette());
    auto *tips = new QVBoxLayout(m_tipsBox);
    tips->setContentsMargins(16, 16, 16, 16);
    tips->setSpacing(0);
    tips->addWidget(m_tipsTitle);
    tips->addWidget(m_tips);
    column->addWidget(m_tipsBox);

    // Copies the whole stored calibration and changes only referenceLength, so the other fields
    // are kept. The field's text comes back through scaleCalibrationChanged, refresh and
    // showLength, which leaves text that already reads as the new length untouched.
    connect(m_length, &ScaleLengthField::lengthEdited, this, [this](double length) {
        ScaleCalibration calibration = m_specimens.scaleCalibration();
        calibration.referenceLength = length;
        m_specimens.setScaleCalibration(calibration);
    });
    // Every source that refresh reads has its change signal connected here, so any change redraws
    // the whole panel.
    connect(&m_specimens, &SpecimenProvider::scaleCalibrationChanged, this,
            &ScaleCalibrationSection::refresh);
    connect(&m_specimens, &SpecimenProvider::isDrawingScaleChanged, this,
            &ScaleCalibrationSection::refresh);
    connect(&m_specimens, &SpecimenProvider::scaleLineLengthChanged, this,
            &ScaleCalibrationSection::refresh);
    connect(&m_image, &ImageProvider::imageInfoChanged, this, &ScaleCalibrationSection::refresh);
    connect(&m_selection, &SelectionProvider::frameChanged, this,
            &ScaleCalibrationSection::refresh);
    connect(&m_selection, &SelectionProvider::isLockedChanged, this,
            &ScaleCalibrationSection::refresh);
    // Areas through the frame's plane, from the frame the quadrat is fitted to.
    connect(m_useFrame, &ActionButton::clicked, this, [this] {
        // Repeats the condition refresh uses to enable the button, so a click arriving in any
        // other state changes nothing.
        const std::optional<QuadratFrame> &frame = m_selection.frame();
        if (!frame || !m_selection.isLocked())
            return;
        // When frameCalibration yields no calibration nothing changes. On success, drawing mode is
        // switched off before the new calibration is stored.
        if (const std::optional<ScaleCalibration> calibration =
                frameCalibration(m_specimens.scaleCalibration(), frame->corners, frame->sizeCm)) {
            m_specimens.setIsDrawingScale(false);
            m_specimens.setScaleCalibration(*calibration);
        }
    });
    // Sets every text and runs the first refresh, so the panel matches the store before any signal
    // arrives.
    retranslate();
}

// The box shown while a line exists: an icon, the line's length (stretch 1 takes the spare width
// and pushes the chip to the right end), the drawing chip, and under them the scale caption.
void ScaleCalibrationSection::buildLineBox()
{
    m_lineBox = tintedBox(QStringLiteral("scaleCurrentLine"), QStringLiteral("#f5f5f5"), this);
    auto *box = new QVBoxLayout(m_lineBox);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(Theme::spacing);
    auto *icon = new QLabel(m_lineBox);
    icon->setPixmap(Icons::icon(QStringLiteral("timeline"), Theme::primary).pixmap(20, 20));
    row->addWidget(icon);
    m_lineText = makeLabel(Theme::TextRole::Body, m_lineBox);
    row->addWidget(m_lineText, 1);
    m_drawingChip = new Chip(m_lineBox);
    m_drawingChip->setColor(Theme::warning);
    m_drawingChip->setChipHeight(24);
    row->addWidget(m_drawingChip);
    box->addLayout(row);
    m_lineScale = makeLabel(Theme::TextRole::Caption, m_lineBox);
    box->addWidget(m_lineScale);
}

// Stop and continue share one row, and refresh shows only one of them at a time, so their equal
// stretch gives the visible one all the width beside the clear button. Start and complete are
// parented to the section because the constructor adds them to the column separately.
void ScaleCalibrationSection::buildButtons()
{
    m_lineButtons = new QWidget(this);
    auto *row = new QHBoxLayout(m_lineButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::spacing);
    m_stop = new ActionButton(ActionButton::Variant::Filled, Theme::warning, QStringLiteral("stop"),
                              m_lineButtons);
    m_continue = new ActionButton(ActionButton::Variant::Outlined, Theme::primary,
                                  QStringLiteral("play_arrow"), m_lineButtons);
    m_clear = new ActionButton(ActionButton::Variant::Outlined, Theme::error,
                               QStringLiteral("close"), m_lineButtons);
    m_stop->setFullWidth(true);
    m_continue->setFullWidth(true);
    row->addWidget(m_stop, 1);
    row->addWidget(m_continue, 1);
    row->addWidget(m_clear);
    m_start = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                               QStringLiteral("play_arrow"), this);
    m_start->setFullWidth(true);
    m_complete = new ActionButton(ActionButton::Variant::Filled, Theme::success,
                                  QStringLiteral("check"), this);
    m_complete->setFullWidth(true);
    m_complete->setButtonSize(ActionButton::Size::Large);

    connect(m_stop, &ActionButton::clicked, this, [this] { m_specimens.setIsDrawingScale(false); });
    connect(m_continue, &ActionButton::clicked, this,
            [this] { m_specimens.setIsDrawingScale(true); });
    connect(m_clear, &ActionButton::clicked, this, [this] { m_specimens.clearScaleLine(); });
    // One button for both: it starts drawing, and while drawing it stops it.
    connect(m_start, &ActionButton::clicked, this,
            [this] { m_specimens.setIsDrawingScale(!m_specimens.isDrawingScale()); });
    // The store performs the completion; this panel only changes through the signals that follow.
    connect(m_complete, &ActionButton::clicked, this,
            [this] { m_specimens.completeScaleCalibration(); });
}

// Shown only once calibrated; its recalibrate button makes the same clearScaleLine call as the
// clear button.
void ScaleCalibrationSection::buildCalibratedBox()
{
    m_calibratedBox =
        tintedBox(QStringLiteral("scaleCalibrated"), QStringLiteral("rgba(46,125,50,0.08)"), this);
    auto *box = new QVBoxLayout(m_calibratedBox);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(4);
    m_calibratedTitle = makeLabel(Theme::TextRole::Title, m_calibratedBox);
    m_calibratedLine = makeLabel(Theme::TextRole::Secondary, m_calibratedBox);
    m_calibratedFactor = makeLabel(Theme::TextRole::Secondary, m_calibratedBox);
    // Only the two texts whose length depends on the values wrap.
    for (QLabel *label : {m_calibratedLine, m_calibratedFactor})
        label->setWordWrap(true);
    m_recalibrate = new ActionButton(ActionButton::Variant::Outlined, Theme::error,
                                     QStringLiteral("close"), m_calibratedBox);
    m_recalibrate->setButtonSize(ActionButton::Size::Small);
    box->addWidget(m_calibratedTitle);
    box->addWidget(m_calibratedLine);
    box->addWidget(m_calibratedFactor);
    box->addSpacing(4);
    box->addWidget(m_recalibrate, 0, Qt::AlignLeft);
    connect(m_recalibrate, &ActionButton::clicked, this, [this] { m_specimens.clearScaleLine(); });
}

// Returns 0 when uncalibrated or when either length is 0, which avoids a division by zero and lets
// refresh hide the scale caption. Otherwise e.g. pixelLength 200 with photoScale 2 and
// referenceLength 31.62 gives 400 / 31.62, about 12.65.
double ScaleCalibrationSection::scaleFactor() const
{
    const ScaleCalibration &calibration = m_specimens.scaleCalibration();
    if (!calibration.isCalibrated || calibration.pixelLength == 0 ||
        calibration.referenceLength == 0)
        return 0;
    return calibration.pixelLength * photoScale() / calibration.referenceLength;
}

// Without image info the factor is 1, so surface lengths are shown unchanged; otherwise the
// natural size is passed first and the displayed size second.
double ScaleCalibrationSection::photoScale() const
{
    const std::optional<ImageInfo> &info = m_image.imageInfo();
    if (!info)
        return 1.0;
    return photoPixelsPerSurfacePixel(QSize(info->naturalWidth, info->naturalHeight),
                                      QSize(info->width, info->height));
}

// The icon colour is overridden only while incomplete; a completed heading keeps the default
// colour of SectionHeading.
SectionHeading ScaleCalibrationSection::heading() const
{
    SectionHeading heading;
    heading.title = m_messages.text(QStringLiteral("section.scale.title"));
    heading.glyph = QStringLiteral("straighten");
    heading.completed = m_specimens.scaleCalibration().isCalibrated;
    if (!heading.completed)
        heading.iconColor = Theme::textSecondary;
    return heading;
}

void ScaleCalibrationSection::refresh()
{
    const ScaleCalibration &calibration = m_specimens.scaleCalibration();
    const bool calibrated = calibration.isCalibrated;
    const bool drawing = m_specimens.isDrawingScale();
    const double lineLength = m_specimens.scaleLineLength();
    const bool hasLine = lineLength > 0;
    const double toPhoto = photoScale();
    const double factor = scaleFactor();
    const QVariant reference = calibration.referenceLength;

    m_intro->setVisible(!calibrated);
    m_length->showLength(calibration.referenceLength);
    m_length->setEnabled(!calibrated);

    m_lineBox->setVisible(hasLine);
    // The length is shown in photo pixels with one decimal: 150 surface pixels at photoScale 2
    // gives "300.0".
    m_lineText->setText(m_messages.text(QStringLiteral("section.scale.currentLine"),
                                        {{QStringLiteral("0"), fixed(lineLength * toPhoto, 1)}}));
    m_drawingChip->setVisible(drawing);
    m_lineScale->setText(m_messages.text(QStringLiteral("section.scale.lineScale"),
                                         {{QStringLiteral("0"), fixed(factor, 2)}}));
    // The factor is nonzero only when calibrated, so this caption stays hidden while a line is
    // still being drawn.
    m_lineScale->setVisible(factor > 0);
    m_drawingNotice->setVisible(drawing);

    m_lineButtons->setVisible(!calibrated && hasLine);
    m_stop->setVisible(drawing);
    m_continue->setVisible(!drawing);
    m_start->setVisible(!calibrated && !hasLine);
    // Start stays visible while drawing until the first line exists, so its colour, glyph and text
    // show whether the toggle will start or stop drawing.
    m_start->setColor(drawing ? Theme::warning : Theme::primary);
    m_start->setGlyph(drawing ? QStringLiteral("edit") : QStringLiteral("play_arrow"));
    m_start->setText(m_messages.text(drawing ? QStringLiteral("section.scale.drawingModeActive")
                                             : QStringLiteral("section.scale.start")));
    m_complete->setVisible(!calibrated && hasLine && calibration.referenceLength > 0 && !drawing);
    m_complete->setText(m_messages.text(QStringLiteral("section.scale.complete"),
                                        {{QStringLiteral("referenceLength"), reference}}));

    // The same condition as the click handler; while drawing, the button is shown but disabled.
    const bool frameOffered = m_selection.frame() && m_selection.isLocked();
    m_useFrame->setVisible(!calibrated);
    m_useFrame->setEnabled(frameOffered && !drawing);
    // The hint explains why the button is unavailable, so it shows only when the button is visible
    // but no locked frame exists.
    m_useFrameHint->setVisible(!calibrated && !frameOffered);

    // A calibration that carries frame corners is described by the frame's size in centimetres,
    // and the pixels-per-unit line is hidden because it describes a drawn line.
    const bool byFrame = calibrated && calibration.frameCorners.has_value();
    m_calibratedBox->setVisible(calibrated);
    m_calibratedLine->setText(
        byFrame
            ? m_messages.text(QStringLiteral("section.scale.calibratedFrame"),
                              {{QStringLiteral("width"), calibration.frameSizeCm.width()},
                               {QStringLiteral("height"), calibration.frameSizeCm.height()}})
            : m_messages.text(QStringLiteral("section.scale.calibratedLine"),
                              {{QStringLiteral("0"), fixed(calibration.pixelLength * toPhoto, 1)},
                               {QStringLiteral("referenceLength"), reference}}));
    m_calibratedFactor->setVisible(!byFrame);
    m_calibratedFactor->setText(m_messages.text(QStringLiteral("section.scale.calibratedFactor"),
                                                {{QStringLiteral("0"), fixed(factor, 2)}}));
    m_tipsBox->setVisible(!calibrated);

    // headingChanged fires only when the calibrated state differs from the last one shown.
    // m_shownCalibrated starts false, so a store that is already calibrated emits on the first
    // refresh.
    if (calibrated != m_shownCalibrated) {
        m_shownCalibrated = calibrated;
        Q_EMIT headingChanged();
    }
}

void ScaleCalibrationSection::retranslate()
{
    // Both message texts are HTML-escaped before the bold markup is added, so markup characters in
    // a translation show as plain text.
    m_intro->setRichText(
        m_messages.text(QStringLiteral("section.scale.intro")).toHtmlEscaped() +
        QStringLiteral("<b>%1</b>")
            .arg(m_messages.text(QStringLiteral("section.scale.introRequired")).toHtmlEscaped()));
    m_lengthTitle->setText(m_messages.text(QStringLiteral("section.scale.length.title")));
    m_length->setLabel(m_messages.text(QStringLiteral("section.scale.length.label")));
    m_length->setUnit(m_messages.text(QStringLiteral("section.scale.length.unit")));
    m_length->setHelpText(m_messages.text(QStringLiteral("section.scale.length.default")));
    m_drawingTitle->setText(m_messages.text(QStringLiteral("section.scale.drawing.title")));
    m_drawingChip->setText(m_messages.text(QStringLiteral("section.scale.drawingChip")));
    m_drawingNotice->setText(m_messages.text(QStringLiteral("section.scale.drawingActive")));
    m_drawingNotice->setDetail(m_messages.text(QStringLiteral("section.scale.drawingHint")));
    m_stop->setText(m_messages.text(QStringLiteral("section.scale.stop")));
    m_continue->setText(m_messages.text(QStringLiteral("section.scale.continue")));
    m_clear->setText(m_messages.text(QStringLiteral("section.scale.clear")));
    m_calibratedTitle->setText(m_messages.text(QStringLiteral("section.scale.calibrated")));
    m_recalibrate->setText(m_messages.text(QStringLiteral("section.scale.recalibrate")));
    m_useFrame->setText(m_messages.text(QStringLiteral("section.scale.useFrame")));
    m_useFrameHint->setText(m_messages.text(QStringLiteral("section.scale.useFrameHint")));
    m_tipsTitle->setMessage(m_messages.text(QStringLiteral("section.scale.tips.title")));
    QStringList tips;
    // Tips are read from the keys tips.1 to tips.5 and shown one per line.
    for (int i = 1; i <= 5; ++i)
        tips << m_messages.text(QStringLiteral("section.scale.tips.%1").arg(i));
    m_tips->setText(tips.join(QLatin1Char('\n')));
    // refresh is run again because it also builds translated texts; headingChanged is always
    // emitted because the heading's title is translated.
    refresh();
    Q_EMIT headingChanged();
}

void ScaleCalibrationSection::changeEvent(QEvent *event)
{
    // Texts are rebuilt first, then the event goes on to the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    SectionBody::changeEvent(event);
}

} // namespace duvuved
