/*
 * Connects the image button and the station field to the image, workflow and category providers.
 * The button runs chooseImage, which asks the chooser for a path and passes it through
 * openChosenImage, where the discard check may delay or stop openImage. Station text flows both
 * ways: user edits go to the category provider, and its stationChanged writes back only text that
 * differs. Each workflow step change runs retranslate again, since the button label, the help text
 * and the field's enabled state depend on the step.
 */
#include "ImageStationSection.h"

#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/TextField.h"
#include "base/widgets/Theme.h"
#include "base/widgets/WindowKeys.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

ImageStationSection::ImageStationSection(const Messages &messages, ImageProvider &image,
                                         const WorkflowProvider &workflow,
                                         CategoryProvider &categories, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_image(image), m_workflow(workflow),
      m_categories(categories)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_upload = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                                QStringLiteral("photo_camera"), this);
    m_upload->setObjectName(QStringLiteral("uploadImage"));
    m_upload->setFullWidth(true);
    m_station = new TextField(this);
    m_station->setObjectName(QStringLiteral("station"));
    // The field's length limit is kMaxNameLength, so a longer station cannot be typed.
    m_station->lineEdit()->setMaxLength(int(kMaxNameLength));
    column->addWidget(m_upload);
    column->addWidget(m_station);

    // The default chooser opens the system dialog; setImageFileChooser can replace it.
    m_chooser = dialogImageFileChooser(this, messages);
    connect(m_upload, &ActionButton::clicked, this, &ImageStationSection::chooseImage);
    // textEdited carries only user edits, so setText in showStation does not send the station
    // back.
    connect(m_station->lineEdit(), &QLineEdit::textEdited, &m_categories,
            &CategoryProvider::setStation);
    connect(&m_categories, &CategoryProvider::stationChanged, this,
            &ImageStationSection::showStation);
    connect(&m_workflow, &WorkflowProvider::workflowStepChanged, this,
            &ImageStationSection::retranslate);
    // Starts with the stored station and the current step's texts.
    showStation(m_categories.station());
    retranslate();
}

void ImageStationSection::setImageFileChooser(ImageFileChooser chooser)
{
    m_chooser = std::move(chooser);
}

void ImageStationSection::chooseImage()
{
    // Without a chooser the button does nothing.
    if (!m_chooser)
        return;
    const QString path = m_chooser();
    // Cancelling the chooser leaves everything as it was.
    if (!path.isEmpty())
        openChosenImage(path);
}

void ImageStationSection::openChosenImage(const QString &path)
{
    // The check runs only when a photograph is already loaded; it receives the load as a
    // continuation holding its own copy of the path, which it may run later or never.
    if (m_discardCheck && m_image.hasImage())
        m_discardCheck([this, path] { openImage(path); });
    else
        openImage(path);
}

void ImageStationSection::openImage(const QString &path)
{
    m_image.loadImage(path);
}

void ImageStationSection::showStation(const QString &station)
{
    // The user's own edit is already shown; only a change from elsewhere is written back.
    if (m_station->lineEdit()->text() != station)
        m_station->lineEdit()->setText(station);
}

void ImageStationSection::retranslate()
{
    // In the Initial step the button offers upload and the field is disabled; in every later step
    // it offers replace and the field is enabled.
    const bool initial = m_workflow.workflowStep() == WorkflowStep::Initial;
    m_upload->setText(initial ? m_messages.text(QStringLiteral("section.image.upload"))
                              : m_messages.text(QStringLiteral("section.image.replace")));
    // The tooltip names the window's Open shortcut key.
    m_upload->setToolTip(
        m_messages.text(QStringLiteral("section.image.upload.tooltip"),
                        {{QStringLiteral("key"), windowKeyText(WindowCommand::Open)}}));
    m_station->setLabel(m_messages.text(QStringLiteral("section.image.station.label")));
    m_station->setPlaceholder(m_messages.text(QStringLiteral("section.image.station.placeholder")));
    m_station->setHelpText(
        initial ? m_messages.text(QStringLiteral("section.image.station.helpNoImage"))
                : m_messages.text(QStringLiteral("section.image.station.helpRequired")));
    m_station->setEnabled(!initial);
}

void ImageStationSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
