/*
 * Reads and shows a positive length in a line edit, with a unit label drawn inside the edit's
 * right end. Each keystroke is announced at once through lengthEdited. m_shown holds the last
 * length passed to showLength, and when editing finishes, text that does not read as m_shown is
 * replaced by it. The unit label is a child of the edit, kept in place by an event filter on the
 * edit's resizes.
 */
#include "ScaleLengthField.h"

#include "base/widgets/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace duvuved {

namespace {

QString lengthText(double length)
{
    // Up to 10 significant digits with no trailing zeros, so 31.62 shows as "31.62".
    return QString::number(length, 'g', 10);
}

// The positive length a text reads as, or none.
std::optional<double> readLength(const QString &text)
{
    QString number = text.trimmed();
    // "0,5" reads as 0.5.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok && std::isfinite(value) && value > 0)
        return value;
    return std::nullopt;
}

} // namespace

ScaleLengthField::ScaleLengthField(QWidget *parent)
    : TextField(parent), m_unit(new QLabel(lineEdit()))
{
    QLineEdit *edit = lineEdit();
    edit->setObjectName(QStringLiteral("scaleReferenceLength"));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_unit->setStyleSheet(QStringLiteral("color: rgba(0,0,0,0.6);"));
    m_unit->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit->installEventFilter(this);
    edit->setText(lengthText(m_shown));
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT lengthEdited(lengthFromText(text)); });
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        // Unreadable text gives no value, which never equals m_shown, so it is always rewritten.
        if (readLength(lineEdit()->text()) != m_shown)
            lineEdit()->setText(lengthText(m_shown));
    });
}

double ScaleLengthField::lengthFromText(const QString &text)
{
    return readLength(text).value_or(kDefaultLength);
}

void ScaleLengthField::showLength(double length)
{
    m_shown = length;
    // A text that already stands for the length stays as typed: the user may be typing it.
    if (lengthFromText(lineEdit()->text()) == length)
        return;
    lineEdit()->setText(lengthText(length));
}

void ScaleLengthField::setUnit(const QString &unit)
{
    m_unit->setText(unit);
    m_unit->adjustSize();
    // The right text margin reserves room for the unit, so typed text never runs under it.
    lineEdit()->setTextMargins(0, 0, m_unit->width() + Theme::spacing, 0);
    placeUnit();
}

bool ScaleLengthField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::Resize)
        placeUnit();
    return TextField::eventFilter(watched, event);
}

void ScaleLengthField::placeUnit()
{
    const QLineEdit *edit = lineEdit();
    m_unit->move(edit->width() - m_unit->width() - Theme::spacing,
                 (edit->height() - m_unit->height()) / 2);
}

} // namespace duvuved
