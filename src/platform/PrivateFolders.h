#pragma once

#include <QDateTime>
#include <QString>

// Folders of this user only (mode 0700) for the files the application makes
// for the desktop to pick up (an export offered to a save panel, an
// attachment handed to the mail application).
namespace privatefolders {

// The folder of this process in the temporary directory, created at first
// use and removed when the process ends; empty when it cannot be created.
QString temporaryFolder();

// The folder kept across quits in this user's cache ($XDG_CACHE_HOME/
// Tavronik/private), for files that must outlive the process (a mail
// application may read an attachment long after the draft was handed to
// it). Its files older than a week are removed at the first use of each
// run. Empty when it cannot be created.
QString lastingFolder();

// Removes the files of folder (and below) last modified before limit, then
// the old subfolders left empty. Returns how many files were removed.
int removeFilesOlderThan(const QString& folder, const QDateTime& limit);

} // namespace privatefolders
