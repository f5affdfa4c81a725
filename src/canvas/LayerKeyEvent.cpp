/*
 * Turns a Qt key press into the key names layers compare against. The four modifier flags are
 * copied first, a fixed set of special keys get word names, and any other key is named by its
 * typed text or its code.
 */
#include "LayerKeyEvent.h"

#include <QKeyEvent>

namespace duvuved {

LayerKeyEvent LayerKeyEvent::fromQt(const QKeyEvent &event)
{
    LayerKeyEvent out;
    const Qt::KeyboardModifiers mods = event.modifiers();
    out.ctrlKey = mods.testFlag(Qt::ControlModifier);
    out.shiftKey = mods.testFlag(Qt::ShiftModifier);
    out.altKey = mods.testFlag(Qt::AltModifier);
    out.metaKey = mods.testFlag(Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Escape:
        out.key = QStringLiteral("Escape");
        break;
    case Qt::Key_Return:
    // The main Return key and the keypad Enter share one name, so layers test only "Enter".
    case Qt::Key_Enter:
        out.key = QStringLiteral("Enter");
        break;
    case Qt::Key_Space:
        out.key = QStringLiteral(" ");
        break;
    case Qt::Key_Backspace:
        out.key = QStringLiteral("Backspace");
        break;
    case Qt::Key_Delete:
        out.key = QStringLiteral("Delete");
        break;
    case Qt::Key_Tab:
        out.key = QStringLiteral("Tab");
        break;
    case Qt::Key_Left:
        out.key = QStringLiteral("ArrowLeft");
        break;
    case Qt::Key_Right:
        out.key = QStringLiteral("ArrowRight");
        break;
    case Qt::Key_Up:
        out.key = QStringLiteral("ArrowUp");
        break;
    case Qt::Key_Down:
        out.key = QStringLiteral("ArrowDown");
        break;
    // For keys without a word name, printable text is used as typed, so Shift+A gives "A".
    // Otherwise a code from space to tilde becomes its lowercased character: Ctrl+A types 0x01 but
    // has code 0x41, giving "a".
    default: {
        const QString text = event.text();
        // With Ctrl held the text is a control character; the key code still names the key.
        if (!text.isEmpty() && text.at(0).isPrint())
            out.key = text;
        else if (event.key() >= Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde)
            out.key = QChar(event.key()).toLower();
        // A key with no printable text and a code outside that range, such as a function key,
        // leaves key empty.
        break;
    }
    }
    return out;
}

} // namespace duvuved
