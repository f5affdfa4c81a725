#pragma once

#include "specimens/OutlineCrossings.h"

#include <QObject>
#include <QSet>

namespace duvuved {

class Messages;
class SpecimenProvider;
class ToastProvider;

// Warns once, when a flora outline is made, that it crosses itself: such an outline's area
// counts the crossed parts against each other. Specimens that arrive together (a loaded
// analysis, an undo) are not announced.
class CrossingNotice : public QObject
{
    Q_OBJECT
public:
    CrossingNotice(const Messages &messages, SpecimenProvider &specimens, ToastProvider &toasts,
                   QObject *parent = nullptr);

private:
    void specimensChanged();

    const Messages &m_messages;
    SpecimenProvider &m_specimens;
    ToastProvider &m_toasts;
    OutlineCrossings m_crossings;
    QSet<QString> m_known;
    QSet<QString> m_announced;
};

} // namespace duvuved
