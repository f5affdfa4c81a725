#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace duvuved {

// A recovery copy held by this program. The lock beside the copy names the running program
// that holds it and is worth nothing once that program has ended, however it ended: while it
// is held, no other program offers, writes, removes or sets aside the copy. Letting go of the
// claim (or destroying it) leaves the copy for a later start.
class RecoveryClaim
{
public:
    RecoveryClaim();
    RecoveryClaim(RecoveryClaim &&other) noexcept;
    RecoveryClaim &operator=(RecoveryClaim &&other) noexcept;
    ~RecoveryClaim();

    // Claims the copy at `copyPath` (which need not exist yet); none while a running program
    // holds it, this one included, or when the lock cannot be made. A lock left by a program
    // that is no longer running is taken over.
    static std::optional<RecoveryClaim> claim(const QString &copyPath);
    // The lock that claims `copyPath`: beside it, ".lock" in place of ".json".
    static QString lockPath(const QString &copyPath);

    bool isHeld() const { return m_lock != nullptr; }
    const QString &copyPath() const { return m_copyPath; }

    // Removes the copy and lets go of it; false when the copy is still there.
    bool removeCopy();
    // Lets go of the copy, which stays where it is.
    void release();
    // Moves the copy (whatever is at its path: a file, a link, a folder) aside in its folder,
    // as `prefix` followed by the time, so that it is offered no more but nothing of it is
    // lost; lets go of it. Returns the name it now has, or empty when it could not be moved.
    QString setAside(const QString &prefix);

private:
    QString m_copyPath;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace duvuved
