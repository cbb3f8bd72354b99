#pragma once

#include "platform/DesktopFiles.h"

#include <QStringList>

// The desktop for tests: records the files opened, revealed and trashed,
// answers as told (openSucceeds; trashFailure non-empty makes every move to
// the trash fail with that text, else the file is reported moved and left
// where it is), and installs itself for its lifetime.
class RecordingDesktopFiles : public DesktopFiles
{
public:
    RecordingDesktopFiles() { desktopfiles::setCurrent(this); }
    ~RecordingDesktopFiles() override { desktopfiles::setCurrent(nullptr); }

    bool openFile(const QString& path) override
    {
        opened.append(path);
        return openSucceeds;
    }
    void revealFile(const QString& path) override { revealed.append(path); }
    TrashResult moveToTrash(const QString& path) override
    {
        trashed.append(path);
        TrashResult r;
        r.moved = trashFailure.isEmpty();
        r.errorText = trashFailure;
        return r;
    }

    QStringList opened;
    QStringList revealed;
    QStringList trashed;
    bool openSucceeds = true;
    QString trashFailure;
};
