/*
 * Shows a single centred, untranslated "Loading..." label.
 */
#include "LoadingScreen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

LoadingScreen::LoadingScreen(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Loading..."), this);
    // The object name lets styling or tests find the label.
    label->setObjectName(QStringLiteral("loadingText"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignCenter);
}

} // namespace duvuved
