#pragma once

#include <QWidget>

class QLabel;

namespace duvuved {

class ElidedLabel;
class ImageProvider;
class Messages;

// The name of the photograph under analysis, after the caption "File:". A long name is cut
// with an ellipsis at 200 px, or sooner when the toolbar has less room.
class ToolbarFileGroup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxNameWidth = 200;

    ToolbarFileGroup(const Messages &messages, const ImageProvider &image,
                     QWidget *parent = nullptr);

    ElidedLabel *nameLabel() const { return m_name; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    const ImageProvider &m_image;
    QLabel *m_caption;
    ElidedLabel *m_name;
};

} // namespace duvuved
