#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QDropEvent;
class QWidget;

namespace duvuved {

class AppState;
class DropHighlight;
class ImageStationSection;
class SaveLoadController;

// Opens a file dropped anywhere on `window` as the program's own buttons open a chosen one: a
// photo as the image button does (asking first about unsaved work), an analysis file through
// the Load flow with its checks and questions, a category set or a species catalog through
// the flow of its Load button (a catalog into the catalog of its own kind). Anything else is
// refused with a notice naming what can be dropped, and so are several files at once: which
// one was meant would be a guess. The window is highlighted while files are dragged over it.
// Drops are taken as copies, and not while a dialog waits for an answer.
class FileDrop : public QObject
{
    Q_OBJECT
public:
    FileDrop(QWidget &window, AppState &state, ImageStationSection &image,
             SaveLoadController &saveLoad);

    DropHighlight *highlight() const { return m_highlight; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Takes the drop as a copy: a drag source told the files were moved might delete them.
    static bool acceptAsCopy(QDropEvent *event);
    void open(const QList<QUrl> &urls);
    void refuse(const QString &messageId, const QString &fileName = {});

    QWidget &m_window;
    AppState &m_state;
    ImageStationSection &m_image;
    SaveLoadController &m_saveLoad;
    DropHighlight *m_highlight;
};

} // namespace duvuved
