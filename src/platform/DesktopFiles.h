#pragma once

#include <QString>

// Shows a file to the owner in the desktop's file manager.
namespace revelation {

// Asks the file manager to show the file's folder with the file selected
// (org.freedesktop.FileManager1 ShowItems on the session bus, without
// waiting for the answer); when no file manager takes the call, opens the
// folder itself with the desktop's default application.
void revelerFichier(const QString& path);

} // namespace revelation
