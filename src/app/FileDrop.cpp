#include "FileDrop.h"

#include "AppState.h"
#include "DroppedFile.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/DropHighlight.h"
#include "files/CatalogFileSection.h"
#include "files/CategorySetSection.h"
#include "files/SaveLoadController.h"
#include "sections/ImageStationSection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace duvuved {

namespace {

bool carriesLocalFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

} // namespace

FileDrop::FileDrop(QWidget &window, AppState &state, ImageStationSection &image,
                   SaveLoadController &saveLoad)
    : QObject(&window), m_window(window), m_state(state), m_image(image), m_saveLoad(saveLoad),
      m_highlight(new DropHighlight(&window))
{
    window.setAcceptDrops(true);
    // Drags go to the widget under the pointer that takes drops, which may be a text field
    // inside the window rather than the window itself: files are the window's wherever they
    // are dropped.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FileDrop::acceptAsCopy(QDropEvent *event)
{
    // While a dialog waits for an answer, the window takes nothing.
    if (QApplication::activeModalWidget() || !carriesLocalFiles(event->mimeData()) ||
        !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
        type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || (widget != &m_window && !m_window.isAncestorOf(widget)))
        return false;
    // A drag of text, not files, is the widget's own: a text field takes it as it always does.
    if (type != QEvent::DragLeave &&
        !carriesLocalFiles(static_cast<QDropEvent *>(event)->mimeData())) {
        m_highlight->setHighlighted(false);
        return false;
    }
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        m_highlight->setHighlighted(acceptAsCopy(static_cast<QDropEvent *>(event)));
        return true;
    case QEvent::DragLeave:
        // Seen by the widget too, should it be a text field that took a drag of text.
        m_highlight->setHighlighted(false);
        return false;
    case QEvent::Drop: {
        m_highlight->setHighlighted(false);
        auto *drop = static_cast<QDropEvent *>(event);
        if (acceptAsCopy(drop)) {
            // Opened once the drop is over, so the program the files came from is not held up
            // by a question or a long load.
            QTimer::singleShot(0, this, [this, urls = drop->mimeData()->urls()] { open(urls); });
        }
        return true;
    }
    default:
        return false;
    }
}

void FileDrop::open(const QList<QUrl> &urls)
{
    if (urls.size() != 1) {
        refuse(DUVUVED_MESSAGE_ID("drop.oneAtATime"));
        return;
    }
    const QString path = urls.first().toLocalFile();
    Messages &messages = m_state.messages();
    ToastProvider &toasts = m_state.toasts();
    const DroppedFile kind = droppedFileKind(path);
    switch (kind) {
    case DroppedFile::Photo:
        m_image.openChosenImage(path);
        return;
    case DroppedFile::Analysis:
        m_saveLoad.loadFile(path);
        return;
    case DroppedFile::CategorySet:
        CategorySetSection::loadFile(path, *this, messages, m_state.categories(), toasts);
        return;
    case DroppedFile::FaunaCatalog:
    case DroppedFile::FloraCatalog:
        CatalogFileSection::loadFile(
            path, kind == DroppedFile::FaunaCatalog ? SpeciesType::Fauna : SpeciesType::Flora,
            *this, messages, m_state.species(), m_state.specimens(), toasts);
        return;
    case DroppedFile::Other:
        break;
    }
    refuse(DUVUVED_MESSAGE_ID("drop.refused"), urls.first().fileName());
}

void FileDrop::refuse(const QString &messageId, const QString &fileName)
{
    m_state.toasts().toast(m_state.messages().text(messageId, {{QStringLiteral("name"), fileName}}),
                           Severity::Warning);
}

} // namespace duvuved
