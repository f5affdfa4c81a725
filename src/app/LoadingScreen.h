#pragma once

#include <QWidget>

namespace duvuved {

// Shown alone while the default message catalog loads; its text is not translated.
class LoadingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingScreen(QWidget *parent = nullptr);
};

} // namespace duvuved
