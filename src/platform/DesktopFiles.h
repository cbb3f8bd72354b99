#pragma once

#include <QString>

// What the desktop does with one of our files: open it with its default
// application, show it in the file manager, move it to the trash. Behind an
// interface so that the logic that asks is tested without a desktop: the
// application uses the system one; tests install a recording one (see
// tests/support/RecordingDesktopFiles.h).
struct TrashResult
{
    bool moved = false;
    // Where the file now is, inside the trash (when moved).
    QString pathInTrash;
    // Why it could not be moved (when not moved), one readable line.
    QString errorText;

    explicit operator bool() const { return moved; }
};

class DesktopFiles
{
public:
    virtual ~DesktopFiles() = default;
    // Opens the file with the desktop's default application for its type;
    // false when no application could be asked to.
    virtual bool openFile(const QString& path) = 0;
    // Shows the file's folder in the file manager with the file selected.
    virtual void revealFile(const QString& path) = 0;
    // Moves the file (or folder) to the desktop trash. Never deletes it:
    // when the trash cannot take it, the caller decides what to do (ask the
    // owner whether to delete it for good, or keep it).
    virtual TrashResult moveToTrash(const QString& path) = 0;
};

namespace desktopfiles {

// The implementation in use: the system one unless another was installed.
DesktopFiles& current();
// Installs an implementation (tests); null restores the system one.
void setCurrent(DesktopFiles* implementation);
// The real desktop: xdg-open through QDesktopServices, the file manager over
// D-Bus (org.freedesktop.FileManager1 ShowItems, else the folder opened), the
// freedesktop.org trash (QFile::moveToTrash).
DesktopFiles& system();

inline bool openFile(const QString& path)
{
    return current().openFile(path);
}
inline void revealFile(const QString& path)
{
    current().revealFile(path);
}
inline TrashResult moveToTrash(const QString& path)
{
    return current().moveToTrash(path);
}

} // namespace desktopfiles
