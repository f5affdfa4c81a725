#pragma once

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "app/sections/CategoriesSection.h"
#include "app/sections/CategoryButton.h"
#include "app/sections/GridSettingsSection.h"
#include "app/sections/ImageStationSection.h"
#include "app/sections/SelectionAreaSection.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "base/LanguageProvider.h"
#include "base/WorkflowProvider.h"
#include "base/WorkflowTypes.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/SelectField.h"
#include "base/widgets/TextField.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridDimensions.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "host/HostWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace duvuved::test {

// The whole program window as the user starts it, with file dialogs answered from a script,
// and helpers that act on it with real mouse and key events. Positions on the canvas are given
// in surface units (photo pixels at zoom 1) and mapped to the widget as the canvas maps them.
class E2eSession
{
public:
    // Recovery copies go to `recoveryFolder`, or to a folder of the session's own.
    explicit E2eSession(const QString &language = QStringLiteral("en"),
                        const QString &recoveryFolder = {})
    {
        // The window starts in the language asked, as it would after the user chose it: what
        // it shows while starting (a recovery offer, its notices) is in that language too.
        QSettings().setValue(QStringLiteral("language"), language);
        auto dialogs = std::make_unique<FileDialogsScripted>();
        m_dialogs = dialogs.get();
        m_window = std::make_unique<HostWindow>(std::move(dialogs));
        m_window->setRecoveryFolder(recoveryFolder.isEmpty() ? m_recoveryDir.path()
                                                             : recoveryFolder);
        m_window->resize(1600, 1000);
        m_window->show();
        QSignalSpy started(m_window.get(), &HostWindow::started);
        if (!m_window->state() && !started.wait(5000))
            return;
        QApplication::setActiveWindow(m_window.get());
        if (state().language().currentLocale() != language) {
            QSignalSpy finished(&state().language(), &LanguageProvider::changeFinished);
            state().language().changeLanguage(language);
            finished.wait(5000);
        }
        QTest::qWait(20);
    }

    bool isRunning() const { return m_window && m_window->state(); }
    HostWindow &window() { return *m_window; }
    AppState &state() { return *m_window->state(); }
    MainWindow &main() { return *m_window->mainWindow(); }
    AnalysisCanvas &canvas() { return *main().canvas(); }
    FileDialogsScripted &dialogs() { return *m_dialogs; }
    WorkflowStep step() { return state().workflow().workflowStep(); }

    template <typename T> T *find() { return main().findChild<T *>(); }
    // The one of several widgets of a class that bears `name`, e.g. a kind's species section.
    template <typename T> T *find(const QString &name) { return main().findChild<T *>(name); }

    // Loads `path` the way the user does: the Image & Station section's button, whose file
    // dialog answers `path`.
    bool loadPhoto(const QString &path)
    {
        auto *section = find<ImageStationSection>();
        if (!section)
            return false;
        section->setImageFileChooser([path] { return path; });
        QTest::mouseClick(section->uploadButton(), Qt::LeftButton);
        return QTest::qWaitFor([this] { return state().image().hasImage(); }, 10000);
    }

    QPoint toWidget(QPointF surfacePoint)
    {
        return canvas().mapping().mapFromSurface(surfacePoint).toPoint();
    }
    void press(QPointF at)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, toWidget(at));
    }
    // A move with the left button held, as the platform sends it during a drag.
    void moveHeld(QPointF at)
    {
        const QPoint local = toWidget(at);
        QMouseEvent move(QEvent::MouseMove, local, canvas().mapToGlobal(local), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &move);
    }
    void release(QPointF at)
    {
        QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, toWidget(at));
    }
    void drag(QPointF from, QPointF to, int steps = 6)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            moveHeld(from + (to - from) * (double(i) / steps));
        release(to);
    }
    void click(QPointF at)
    {
        press(at);
        release(at);
    }

    // Some unsaved work over the loaded photo: a quadrat, the station "S7" and one cell
    // categorised, enough to be saved and not yet saved.
    void makeUnsavedWork()
    {
        state().selection().setSelection(SelectionArea{10, 10, 200, 150});
        state().categories().setStation(QStringLiteral("S7"));
        CellCategories cells;
        cells.insert(1, state().categories().categories().first());
        state().categories().setCellCategories(cells);
    }

    // Centre of the cell in `column`, `row` (from 0) of the grid over the current selection.
    QPointF cellCentre(int column, int row)
    {
        const SelectionArea area = *state().selection().selection();
        const GridDimensions grid = state().grid().grid();
        return {area.x + (column + 0.5) * area.width / grid.cols,
                area.y + (row + 0.5) * area.height / grid.rows};
    }

    // Draws the quadrat from `from` to `to`, locks it and confirms the grid as the fields show.
    bool selectLockAndConfirm(QPointF from, QPointF to)
    {
        drag(from, to);
        auto *selection = find<SelectionAreaSection>();
        if (!selection || !state().selection().selection())
            return false;
        QTest::mouseClick(selection->lockButton(), Qt::LeftButton);
        auto *grid = find<GridSettingsSection>();
        if (!grid || !state().selection().isLocked())
            return false;
        QTest::mouseClick(grid->confirmButton(), Qt::LeftButton);
        return step() == WorkflowStep::GridConfigured;
    }

    // The Categories section's button for the category of `id`.
    CategoryButton *categoryButton(const QString &id)
    {
        if (auto *section = find<CategoriesSection>())
            for (CategoryButton *button : section->buttons())
                if (button->category().id == id)
                    return button;
        return nullptr;
    }

private:
    QTemporaryDir m_recoveryDir;
    FileDialogsScripted *m_dialogs = nullptr;
    std::unique_ptr<HostWindow> m_window;
};

// A photo with a smooth pattern, so every region of it differs from the others.
inline QImage patternPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, 120));
    return image;
}

// Opens a drop-down with the mouse and clicks the entry showing `text` in its list.
inline bool chooseFromDropDown(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 3000))
        return false;
    // The list ignores a release that comes too soon after it opened, as from the press that
    // opened it; the pointer moving over an entry makes it the current one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = combo->model()->index(index, combo->modelColumn());
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    return QTest::qWaitFor([combo, index] { return combo->currentIndex() == index; }, 3000);
}

inline bool chooseFromDropDown(SelectField *field, const QString &text)
{
    return chooseFromDropDown(field->comboBox(), text);
}

// The lines of a text file, or one line saying it cannot be opened.
inline QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(path)};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

inline bool near(double a, double b, double tolerance)
{
    return qAbs(a - b) <= tolerance;
}

// Layout requests travel through the event loop, one level of the window at a time.
inline void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace duvuved::test
