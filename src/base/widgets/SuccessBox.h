#pragma once

#include <QLabel>

namespace duvuved {

// A plain message on the light success colour with rounded corners and 16 px of padding, in
// the success colour's contrast text (white).
class SuccessBox : public QLabel
{
    Q_OBJECT
public:
    explicit SuccessBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace duvuved
