/*
 * Copies an SQLite store into a new file, and classifies a store file without writing to it. Both
 * copy functions end in copier, whose order matters: fill a temporary file beside the destination,
 * flush it to disk, check it, and only then rename it. Files given by path are read through a
 * short-lived read-only connection. Failures return a readable text, through errorText when the
 * caller passes one or in the probe.
 */
#include "platform/StoreFiles.h"

#include "platform/ErreurSysteme.h"
#include "platform/ObjectContext.h"
#include "platform/ObjectModel.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace storefiles {
namespace {

constexpr auto kMetaTable = "tavronik_meta";

void dire(QString* errorText, const QString& texte)
{
    if (errorText)
        *errorText = texte;
}

// A connection of its own, removed with this object.
class Connexion
{
public:
    Connexion(const QString& path, bool lectureSeule)
    {
        // Qt registers connections by name, and adding one under a name in use replaces the
        // earlier one; the counter keeps names distinct.
        static int compteur = 0;
        m_nom = QStringLiteral("tavronik-storefiles-%1").arg(++compteur);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nom);
        if (lectureSeule)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_db.setDatabaseName(path);
    }
    ~Connexion()
    {
        m_db.close();
        // removeDatabase expects no handle left on the connection, so the member is emptied first.
        // Queries on it must be gone too: callers declare them after the Connexion, so they are
        // destroyed before it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nom);
    }
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    QSqlDatabase& db() { return m_db; }

private:
    QString m_nom;
    QSqlDatabase m_db;
};

// "ok" from PRAGMA integrity_check on the file, read-only.
bool copieIntacte(const QString& path, QString* errorText)
{
    Connexion c(path, true);
    if (!c.db().open()) {
        dire(errorText, erreursysteme::sqlite(c.db()));
        return false;
    }
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        dire(errorText, erreursysteme::sqlite(q));
        return false;
    }
    QStringList problemes;
    while (q.next())
        problemes.append(q.value(0).toString());
    // A sound file gives the single row "ok". Several rows, another text or no row at all count as
    // damage.
    if (problemes == QStringList{QStringLiteral("ok")})
        return true;
    dire(errorText, QStringLiteral("La copie est endommagée : ") + problemes.join(QStringLiteral("; ")));
    return false;
}

// SQLite leaves the file of VACUUM INTO to the system's cache: the copy is
// only trusted once on disk.
bool versLeDisque(const QString& path, QString* errorText)
{
    QFile f(path);
    // Cleared so that a code left by an earlier call is not taken for this failure's.
    errno = 0;
    // ReadWrite keeps the content, whereas WriteOnly alone would truncate the copy.
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) {
        dire(errorText, erreursysteme::fichier(f));
        return false;
    }
    return true;
}

bool copier(QSqlDatabase& source, const QString& destination, QString* errorText)
{
    const QFileInfo cible(destination);
    // exists() follows links, so a link whose target is missing needs the second test.
    if (cible.exists() || cible.isSymLink()) {
        dire(errorText, QStringLiteral("Un fichier « %1 » existe déjà à cet endroit.").arg(cible.fileName()));
        return false;
    }
    // An empty file of our own beside the destination: VACUUM INTO accepts
    // it, and the rename into place stays on one file system.
    QTemporaryFile temporaire(cible.absolutePath() + QStringLiteral("/.") + cible.fileName() +
                              QStringLiteral(".copie-XXXXXX"));
    errno = 0;
    if (!temporaire.open()) {
        dire(errorText, QStringLiteral("Impossible d'écrire dans le dossier « %1 » : %2")
                            .arg(cible.absolutePath(), erreursysteme::fichier(temporaire)));
        return false;
    }
    // Closing leaves the file in place. Until the rename succeeds, auto-removal deletes it on each
    // early return.
    temporaire.close();
    const QString chemin = temporaire.fileName();
    {
        // The inner scope destroys the query before the copy is flushed and opened again for
        // checking.
        QSqlQuery q(source);
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        // Bound as a value, so a quote in the path needs no escaping.
        q.addBindValue(chemin);
        if (!q.exec()) {
            dire(errorText, erreursysteme::sqlite(q));
            return false;
        }
    }
    if (!versLeDisque(chemin, errorText) || !copieIntacte(chemin, errorText))
        return false;
    // QFile::rename never replaces: a file that appeared meanwhile stays.
    if (!QFile::rename(chemin, destination)) {
        dire(errorText, QStringLiteral("Impossible de nommer la copie « %1 ».").arg(cible.fileName()));
        return false;
    }
    // The file now bears its final name; the object must no longer try to delete the temporary
    // one.
    temporaire.setAutoRemove(false);
    return true;
}

} // namespace

bool copyStore(const ObjectContext& context, const QString& destination, QString* errorText)
{
    // The false argument keeps Qt from opening a closed connection, which is reported as an error
    // instead.
    QSqlDatabase db = QSqlDatabase::database(context.connectionName(), false);
    if (!db.isOpen()) {
        dire(errorText, QStringLiteral("La base de données n'est pas ouverte."));
        return false;
    }
    return copier(db, destination, errorText);
}

bool copyStoreFile(const QString& source, const QString& destination, QString* errorText)
{
    if (!QFileInfo(source).isFile()) {
        dire(errorText, QStringLiteral("Le fichier « %1 » est introuvable.").arg(QFileInfo(source).fileName()));
        return false;
    }
    // Must outlive the copy, since copier runs its query on this connection.
    Connexion c(source, true);
    if (!c.db().open()) {
        dire(errorText, erreursysteme::sqlite(c.db()));
        return false;
    }
    return copier(c.db(), destination, errorText);
}

// Goes from the outermost test to the deepest, stopping at the first that settles the state: file
// system, size, table list, then metadata. Fields filled before that point are returned with it,
// so a Foreign file also lists the model's tables it lacks.
StoreProbe probeStore(const QString& path, const ObjectModel& model)
{
    StoreProbe probe;
    const QFileInfo info(path);
    if (!info.exists()) {
        probe.state = StoreProbe::State::Missing;
        return probe;
    }
    auto illisible = [&](const QString& texte) {
        probe.state = StoreProbe::State::Unreadable;
        probe.errorText = texte;
        return probe;
    };
    if (!info.isFile())
        return illisible(QStringLiteral("« %1 » n'est pas un fichier.").arg(info.fileName()));
    if (!info.isReadable())
        return illisible(QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(info.fileName()));
    // Settled without opening SQLite; every table of the model is then missing.
    if (info.size() == 0) {
        probe.state = StoreProbe::State::Empty;
        probe.missingTables.reserve(qsizetype(model.entities.size()));
        for (const EntityDescription& e : model.entities)
            probe.missingTables.append(e.name);
        return probe;
    }

    Connexion c(path, true);
    if (!c.db().open())
        return illisible(erreursysteme::sqlite(c.db()));
    QSqlQuery q(c.db());
    // Also where a file that is not a database fails.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return illisible(erreursysteme::sqlite(q));
    QSet<QString> tables;
    while (q.next())
        tables.insert(q.value(0).toString());
    // Ends the first statement before q is used for another.
    q.finish();
    for (const EntityDescription& e : model.entities) {
        if (!tables.contains(e.name))
            probe.missingTables.append(e.name);
    }
    // Reached by a valid database without tables, even though its size is not 0.
    if (tables.isEmpty()) {
        probe.state = StoreProbe::State::Empty;
        return probe;
    }
    if (!tables.contains(QLatin1String(kMetaTable))) {
        probe.state = StoreProbe::State::Foreign;
        return probe;
    }
    if (!q.exec(QStringLiteral("SELECT key, value FROM \"%1\"").arg(QLatin1String(kMetaTable))))
        return illisible(erreursysteme::sqlite(q));
    while (q.next()) {
        const QString cle = q.value(0).toString();
        // A missing key or a value that is not a number leaves the version at 0.
        if (cle == QLatin1String("schema_version"))
            probe.schemaVersion = q.value(1).toString().toInt();
        else if (cle == QLatin1String("store_uuid"))
            probe.storeUUID = q.value(1).toString();
    }
    // With a model at version 5, a store at 6 is Newer, while 5, 4 or 0 gives Store.
    probe.state = probe.schemaVersion > model.version ? StoreProbe::State::Newer : StoreProbe::State::Store;
    return probe;
}

} // namespace storefiles
