#pragma once

#include <QFrame>

#include <optional>

class QLabel;

namespace duvuved {

class Messages;
struct SpecimenKind;
struct SpecimenTemplate;

// A light grey box naming the group and species the next specimen is recorded as: the
// template the store made of the chosen group and species.
class CurrentSpecimenBox : public QFrame
{
    Q_OBJECT
public:
    CurrentSpecimenBox(const SpecimenKind &kind, const Messages &messages,
                       QWidget *parent = nullptr);

    // Shows the template's group and species, or hides the box without one.
    void showTemplate(const std::optional<SpecimenTemplate> &current);
    void retranslate();

    QLabel *groupLabel() const { return m_group; }
    QLabel *speciesLabel() const { return m_species; }

private:
    const SpecimenKind &m_kind;
    const Messages &m_messages;
    QLabel *m_title;
    QLabel *m_group;
    QLabel *m_species;
};

} // namespace duvuved
