/*
 * Tracks the ids of the specimens it has seen. On each change it finds the ids that are new. It
 * toasts a warning only when exactly one arrived, that one is flora, it was never announced
 * before, and its outline crosses itself.
 */
#include "CrossingNotice.h"

#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

CrossingNotice::CrossingNotice(const Messages &messages, SpecimenProvider &specimens,
                               ToastProvider &toasts, QObject *parent)
    : QObject(parent), m_messages(messages), m_specimens(specimens), m_toasts(toasts)
{
    // Seeding with the specimens already present keeps them from counting as arrivals at the first
    // change.
    for (const Specimen &specimen : specimens.specimens())
        m_known.insert(specimen.id);
    connect(&specimens, &SpecimenProvider::specimensChanged, this,
            &CrossingNotice::specimensChanged);
}

void CrossingNotice::specimensChanged()
{
    const QList<Specimen> &specimens = m_specimens.specimens();
    QSet<QString> known;
    const Specimen *made = nullptr;
    int arrived = 0;
    for (const Specimen &specimen : specimens) {
        known.insert(specimen.id);
        if (!m_known.contains(specimen.id)) {
            ++arrived;
            // If several arrive, this ends on the last one; it is only read when exactly one
            // arrived.
            made = &specimen;
        }
    }
    m_known = known;
    m_crossings.keepOnly(specimens);
    // Since arrived != 1 is tested first, made is dereferenced only when it was set. m_announced
    // is never cleared, so a specimen removed and later brought back alone is not warned about
    // again.
    if (arrived != 1 || made->type != SpecimenType::Flora || m_announced.contains(made->id) ||
        !m_crossings.crossingOf(*made))
        return;
    m_announced.insert(made->id);
    m_toasts.toast(m_messages.text(QStringLiteral("section.floraSpecimens.crossing")),
                   Severity::Warning);
}

} // namespace duvuved
