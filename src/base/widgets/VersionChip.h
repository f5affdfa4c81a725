#pragma once

#include "Chip.h"

namespace duvuved {

class Messages;

// The program version as a small outlined chip ("v2.3.2") whose tooltip names the version in
// the active language.
class VersionChip : public Chip
{
    Q_OBJECT
public:
    explicit VersionChip(const Messages &messages, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
};

} // namespace duvuved
