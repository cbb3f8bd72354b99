#pragma once

#include <QString>
#include <QStringList>

class ObjectContext;
struct ObjectModel;

// Store files seen from outside an open context: a consistent copy of a live
// store, and a look at a store file that writes nothing to it (choosing or
// moving the data folder needs both).
namespace storefiles {

// Copies the store of an open context into a new file at destination, in
// one consistent state even while the context works (VACUUM INTO, never a
// file copy: the rollback journal must stay with its store), then checks the
// copy (PRAGMA integrity_check). The copy is built beside the destination
// and renamed into place only once checked; an existing destination is never
// replaced. False with a readable reason otherwise (nothing left behind).
bool copyStore(const ObjectContext& context, const QString& destination, QString* errorText = nullptr);
// The same from a store file that no context has open (read-only).
bool copyStoreFile(const QString& source, const QString& destination, QString* errorText = nullptr);

struct StoreProbe
{
    enum class State
    {
        Missing,    // no file there
        Unreadable, // cannot be opened or read as SQLite (rights, damage, not a database)
        Empty,      // no table at all (a 0-byte file): a new store may be made there
        Foreign,    // an SQLite file with tables of its own, without our metadata
        Newer,      // our store, of a newer schema version than this application's
        Store       // our store, of this version or an older one (opening brings it up to date)
    };
    State state = State::Missing;
    // The schema version recorded in the store (0 when none).
    int schemaVersion = 0;
    // The store's UUID (ours only).
    QString storeUUID;
    // The model's tables the file lacks (an older store gains them at opening).
    QStringList missingTables;
    QString errorText;
};

// Looks at the file read-only (SQLite opened with QSQLITE_OPEN_READONLY):
// its bytes, its time and its folder stay as they were.
StoreProbe probeStore(const QString& path, const ObjectModel& model);

} // namespace storefiles
