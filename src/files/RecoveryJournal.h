#pragma once

#include "RecoveryClaim.h"
#include "RecoveryCopy.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

namespace duvuved {

// Keeps a recovery copy of unsaved work in a file of its own, in a folder that copies of other
// running programs may share: the copy is claimed before it is first written, for as long as
// the journal lives, so no other program takes it for left work. A change asks for
// a copy; it is written once changes have paused for a short while, and at the latest some
// seconds after the first change not yet written while changes keep coming. The interface
// thread only gathers the analysis (shared lists, no copying of specimens); the text is built
// and written atomically on a worker thread, one write after the other. A write that fails is
// reported once per run; the program goes on without the copy.
class RecoveryJournal : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuietMs = 2000;
    static constexpr int kLongestMs = 30000;
    // The copy as the holders are now; none when there is nothing unsaved to keep.
    using Source = std::function<std::optional<RecoveryCopy>()>;

    explicit RecoveryJournal(const QString &folder, QObject *parent = nullptr);
    // Waits for the write in progress.
    ~RecoveryJournal() override;

    // The program's data folder, where copies are kept unless another folder is given.
    static QString defaultFolder();

    const QString &folder() const { return m_folder; }
    // This journal's copy, whether written yet or not.
    const QString &filePath() const { return m_path; }
    void setSource(Source source) { m_source = std::move(source); }
    void setDelays(int quietMs, int longestMs);

    // The analysis changed: a copy is due.
    void changed();
    // Writes a copy of the analysis as it is now (or removes the copy when nothing is unsaved).
    void writeNow();
    // No copy is wanted any more: the one kept is removed and none is due.
    void discard();
    // Waits until the writes and removals asked for are done (tests, and the end of the run).
    void waitForWrites();
    bool isDue() const { return m_quiet.isActive(); }

    // Keeps the work from now on in the copy `claim` holds (a copy left by an ended program,
    // whose work is now in the window), in place of this journal's own, which is removed.
    void takeOver(RecoveryClaim claim);

Q_SIGNALS:
    void written();
    // The copy could not be written into `folder` (full disk, folder that cannot be written).
    // Sent for the first failure of the run only.
    void writeFailed(const QString &folder);

private:
    void onWriteDone(const QString &error);

    QString m_folder;
    QString m_path;
    RecoveryClaim m_claim; // used on the worker thread only, or once it is idle
    Source m_source;
    QTimer m_quiet;
    QTimer m_longest;
    QThreadPool m_worker;
    bool m_warned = false;
};

} // namespace duvuved
