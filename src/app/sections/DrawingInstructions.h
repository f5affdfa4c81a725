#pragma once

#include <QFrame>

class QLabel;

namespace duvuved {

class Messages;
struct SpecimenKind;

// A success-tinted box telling how to draw, edit and remove outlines.
class DrawingInstructions : public QFrame
{
    Q_OBJECT
public:
    DrawingInstructions(const SpecimenKind &kind, const Messages &messages,
                        QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    void retranslate();

private:
    const SpecimenKind &m_kind;
    const Messages &m_messages;
    QLabel *m_text;
};

} // namespace duvuved
