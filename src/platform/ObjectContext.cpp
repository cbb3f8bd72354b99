/*
 * Keeps the records of a SQLite store as objects in memory and writes their changes back in one
 * transaction. open() migrates the tables, then reads the rows before it resolves the links
 * between records. After that, look-ups are answered from memory, while edits update both ends of
 * a link, fill m_changed and stamp the slots they touch, which stillHolds() compares with a
 * reader's generation. save() inserts, updates, then deletes, and gives out row ids only after the
 * commit; rollback() returns to the committed values. Records that leave the lists move to
 * m_retired instead of being destroyed on the spot.
 */
#include "platform/ObjectContext.h"

#include "platform/DateReference.h"
#include "platform/ErreurSysteme.h"
#include "platform/TexteUnicode.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Holds schema_version and store_uuid; its absence marks a new or an early store.
constexpr auto kMetaTable = "tavronik_meta";

QString quoted(const QString& identifier)
{
    // Identifiers come from the object model only, never from user input.
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// Text, Uuid and Date columns may be NULL, for an absent value; numbers and booleans start at 0.
// The DEFAULT also lets migrate() add such a column to an existing table, since SQLite refuses ADD
// COLUMN with NOT NULL and no default.
QString columnDeclaration(AttributeType type)
{
    switch (type) {
    case AttributeType::Text:
    case AttributeType::Uuid:
        return QStringLiteral("TEXT");
    case AttributeType::Date:
        return QStringLiteral("REAL");
    case AttributeType::Int16:
    case AttributeType::Bool:
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case AttributeType::Double:
        return QStringLiteral("REAL NOT NULL DEFAULT 0");
    }
    return QStringLiteral("TEXT");
}

// Gives a value the form its column stores. loadAll() does the reverse, so a change to the stored
// form of a type has to be made in both places.
QVariant toColumn(AttributeType type, const QVariant& v)
{
    // The INSERT names every column, so the table's DEFAULT never fills in for a missing value:
    // NOT NULL columns need an explicit 0 here, the others a typed NULL.
    if (!v.isValid()) {
        switch (type) {
        case AttributeType::Date:
            return QVariant(QMetaType::fromType<double>());
        case AttributeType::Int16:
        case AttributeType::Bool:
            return QVariant(0);
        case AttributeType::Double:
            return QVariant(0.0);
        default:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    switch (type) {
    case AttributeType::Text:
        return texteunicode::texteValide(v.toString());
    case AttributeType::Uuid:
        return v.toUuid().toString(QUuid::WithoutBraces).toUpper();
    case AttributeType::Date:
        return datereference::secondesDepuisMsUnix(v.toLongLong());
    case AttributeType::Int16:
        return v.toInt();
    case AttributeType::Bool:
        return v.toBool() ? 1 : 0;
    case AttributeType::Double:
        return v.toDouble();
    }
    return v;
}

// SQLite keeps whatever another program wrote: a REAL of 1e300 in an integer
// column must clamp, never convert out of range.
qint64 integerFromColumn(const QVariant& v)
{
    if (v.typeId() != QMetaType::Double)
        return v.toLongLong();
    const double d = v.toDouble();
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined in C++,
    // so it stops here.
    if (!std::isfinite(d))
        return 0;
    constexpr double kLimit = 9.2e18; // inside qint64 either side
    // The fraction is dropped towards zero before the limit applies: 3.9 gives 3, -3.9 gives -3
    // and 1e300 gives 9200000000000000000.
    return qint64(std::clamp(std::trunc(d), -kLimit, kLimit));
}

bool exec(QSqlQuery& q, const QString& sql, QString* errorText)
{
    if (q.exec(sql))
        return true;
    if (errorText)
        *errorText = erreursysteme::sqlite(q);
    return false;
}

// The connection under Qt's SQLite driver, read at load without Qt's value
// cache: the same library, the same connection.
sqlite3* connexionSqlite(const QSqlDatabase& db)
{
    // Qt hands out the native handle as a QVariant whose type depends on the driver, so the type
    // name is checked before the cast. Null tells loadAll() to report an error.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so constData() is the address of that pointer. Qt's
    // driver still owns the connection: it must not be closed from here.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Call it before anything else uses the connection: SQLite keeps the error of its most recent call
// only.
QString erreurSqlite(sqlite3* db)
{
    return erreursysteme::sqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                                 sqlite3_system_errno(db));
}

// A statement finalized whatever way the read ends.
struct Instruction
{
    sqlite3_stmt* stmt = nullptr;
    Instruction() = default;
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;
    // sqlite3_finalize() does nothing on null, so a statement whose prepare failed needs no
    // special case. Copies are deleted because two owners would finalize the same statement twice.
    ~Instruction() { sqlite3_finalize(stmt); }
};

// A TEXT value as stored, UTF-8.
std::string_view octetsColonne(sqlite3_stmt* stmt, int column)
{
    // The text is asked for before its length, because SQLite may convert the value and the byte
    // count has to describe the converted form. The view points into SQLite's own buffer and ends
    // with the next step or finalize, so callers copy what they keep.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string_view(utf8 ? utf8 : "", size_t(sqlite3_column_bytes(stmt, column)));
}

// An empty text is an empty text, not an absent one.
QString texteUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return QString(u""_s);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString texteColonne(sqlite3_stmt* stmt, int column)
{
    return texteUtf8(octetsColonne(stmt, column));
}

// A value as Qt's SQLite driver gives it, for the storage classes read
// through it: integer, double (its default precision), blob or text.
QVariant valeurCommeQt(sqlite3_stmt* stmt, int column, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(texteColonne(stmt, column));
    }
}

qint64 entierColonne(sqlite3_stmt* stmt, int column, int storage)
{
    // Integers skip the QVariant. Other classes go through integerFromColumn(): a REAL 12.7 gives
    // 12, a TEXT 12 gives 12 and a text that is no number gives 0.
    if (storage == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt, column);
    if (storage == SQLITE_NULL)
        return 0;
    return integerFromColumn(valeurCommeQt(stmt, column, storage));
}

} // namespace

// An insert or a delete in the entity counts whatever the keys are. For updates, an empty key list
// accepts any change; otherwise one changed key in common is enough.
bool SaveNotification::affects(const QString& entityName, const QStringList& keys) const
{
    auto same = [&](const SavedObject& o) { return o.entityName == entityName; };
    if (std::any_of(inserted.cbegin(), inserted.cend(), same) || std::any_of(deleted.cbegin(), deleted.cend(), same))
        return true;
    return std::any_of(updated.cbegin(), updated.cend(), [&](const SavedObject& o) {
        return same(o) && (keys.isEmpty() || std::any_of(keys.cbegin(), keys.cend(),
                                                         [&](const QString& k) { return o.changedKeys.contains(k); }));
    });
}

// Works on its own copy of the model, since it writes indexes, slots and inverse slots into the
// entities. Records keep pointers to these entities, so the list must not grow or be reordered
// once a record exists.
ObjectContext::ObjectContext(const ObjectModel& model, const QString& path, const QString& connection)
    : m_model(model), m_path(path), m_connection(connection)
{
    for (size_t i = 0; i < m_model.entities.size(); ++i) {
        m_model.entities[i].index = int(i);
        m_model.entities[i].layOutValues();
    }
    m_objects.resize(m_model.entities.size());
    m_byRow.resize(m_model.entities.size());
    m_emptyInverse.resize(m_model.entities.size());
    m_inverseSlot.resize(m_model.entities.size());
    // Gives each entity a consecutive range of slots, the units of change tracking. With slot
    // counts of 5 and 3, the first entity has slots 0 to 4 and the second 5 to 7; m_slotEntity
    // then maps slot 6 back to entity 1.
    quint32 slots = 0;
    for (EntityDescription& e : m_model.entities) {
        e.slotBase = slots;
        slots += e.slotCount();
        m_slotEntity.insert(m_slotEntity.end(), e.slotCount(), quint32(e.index));
    }
    m_stamps.assign(slots, 0);
    // Gives each to-one link a list on its destination. m_emptyInverse holds the empty lists a new
    // record starts with, and m_inverseSlot the position of a link's list among them. If two
    // entities each have one link to a third, the first gets position 0 and the second position 1.
    for (const EntityDescription& source : m_model.entities) {
        for (size_t r = 0; r < source.toOne.size(); ++r) {
            const RelationshipDescription& link = source.toOne[r];
            auto& inverse = m_emptyInverse[size_t(link.destinationEntity)];
            m_inverseSlot[size_t(source.index)].push_back(inverse.size());
            inverse.emplace_back(link.inverseName, QList<ManagedObject*>());
            m_model.entities[size_t(link.destinationEntity)].inverseSlots.push_back(source.linkSlot(int(r)));
        }
    }
}

ObjectContext::~ObjectContext()
{
    m_objects.clear();
    m_retired.clear();
    if (m_db.isValid()) {
        m_db.close();
        // removeDatabase() expects no QSqlDatabase to refer to the connection any more, so m_db is
        // emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

std::unique_ptr<ObjectContext> ObjectContext::open(const QString& path, const ObjectModel& model, QString* errorText)
{
    // Qt registers connections by name, and adding a name again replaces the earlier connection.
    // The counter gives each opened store its own: tavronik-store-1, then tavronik-store-2.
    static int counter = 0;
    const QString connection = QStringLiteral("tavronik-store-%1").arg(++counter);
    std::unique_ptr<ObjectContext> ctx(new ObjectContext(model, path, connection));
    ctx->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!ctx->m_db.isValid()) {
        if (errorText)
            *errorText = QStringLiteral("Le pilote SQLite de Qt est introuvable.");
        return nullptr;
    }
    ctx->m_db.setDatabaseName(path);
    if (!ctx->m_db.open()) {
        if (errorText)
            *errorText = erreursysteme::sqlite(ctx->m_db);
        return nullptr;
    }
    // Migration comes first, because loadAll() counts on every table and column of the model being
    // there. On failure the destructor of ctx closes the connection and removes its name.
    if (!ctx->migrate(errorText) || !ctx->loadAll(errorText))
        return nullptr;
    return ctx;
}

// Only reads: it decides whether migrate() may write at all, so a refused file keeps its content.
bool ObjectContext::checkStoreBeforeWriting(const QSet<QString>& tables, QString* errorText)
{
    auto refuse = [&](const QString& why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    const bool hasMeta = tables.contains(QLatin1String(kMetaTable));
    if (!hasMeta) {
        // An empty file becomes a new store and an early store (our tables
        // without metadata) is migrated; a database with tables of its own
        // belongs to another program.
        for (const QString& table : tables) {
            const bool ours = std::any_of(m_model.entities.begin(), m_model.entities.end(),
                                          [&](const EntityDescription& e) { return e.name == table; });
            // Names that begin with sqlite_ are reserved for SQLite's own tables, such as
            // sqlite_sequence, which AUTOINCREMENT brings in. They do not tell whose file it is.
            if (!ours && !table.startsWith(QLatin1String("sqlite_")))
                return refuse(QStringLiteral("Ce fichier n'est pas une base de données Tavronik : "
                                             "il a été laissé tel quel."));
        }
        return true;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(quoted(kMetaTable)));
    q.addBindValue(QStringLiteral("schema_version"));
    if (!q.exec())
        return refuse(erreursysteme::sqlite(q));
    // A missing entry, or one that is not a number, counts as version 0 and so as an older store.
    const int storedVersion = q.next() ? q.value(0).toString().toInt() : 0;
    q.finish();
    // Migrating a newer store would take away what a later version added.
    if (storedVersion > m_model.version)
        return refuse(QStringLiteral("Cette base de données a été créée par une version plus récente de "
                                     "Tavronik : mettez Tavronik à jour pour l'ouvrir. Elle a été laissée "
                                     "telle quelle."));
    return true;
}

// Creates missing tables, columns and indexes and leaves existing columns as they are, even those
// the model does not know. Each step looks at what is there, so this can run at every opening. One
// transaction covers the steps: a failure halfway leaves the tables as they were.
bool ObjectContext::migrate(QString* errorText)
{
    QSqlQuery q(m_db);
    // Read before anything is written: a file that is not a store (damaged,
    // or something else) fails here and stays untouched.
    if (!exec(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), errorText))
        return false;
    QSet<QString> tables;
    while (q.next())
        tables.insert(q.value(0).toString());
    q.finish();
    if (!checkStoreBeforeWriting(tables, errorText))
        return false;

    // A rollback journal, deleted after each transaction: no write-ahead log
    // files beside a store that may live on a network volume.
    if (!exec(q, QStringLiteral("PRAGMA journal_mode = DELETE"), errorText))
        return false;
    q.finish();
    if (!m_db.transaction()) {
        if (errorText)
            *errorText = erreursysteme::sqlite(m_db);
        return false;
    }
    auto fail = [&](const QSqlQuery& failed) {
        if (errorText)
            *errorText = erreursysteme::sqlite(failed);
        m_db.rollback();
        return false;
    };

    if (!tables.contains(QLatin1String(kMetaTable))) {
        if (!q.exec(QStringLiteral("CREATE TABLE %1 (key TEXT PRIMARY KEY, value TEXT)").arg(quoted(kMetaTable))))
            return fail(q);
    }
    // Read after the table is created, so a new store gives an empty map: no uuid, and version 0
    // further down.
    QHash<QString, QString> meta;
    if (!q.exec(QStringLiteral("SELECT key, value FROM %1").arg(quoted(kMetaTable))))
        return fail(q);
    while (q.next())
        meta.insert(q.value(0).toString(), q.value(1).toString());
    q.finish();

    // Reports its own error but leaves the transaction open: the caller has to roll back when it
    // returns false.
    auto writeMeta = [&](const QString& key, const QString& value) {
        QSqlQuery w(m_db);
        w.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?, ?)").arg(quoted(kMetaTable)));
        w.addBindValue(key);
        w.addBindValue(value);
        if (!w.exec()) {
            if (errorText)
                *errorText = erreursysteme::sqlite(w);
            return false;
        }
        return true;
    };

    // Object ids carry this uuid, and objectWithID() looks up a row only when it matches. It is
    // therefore created once and read back afterwards; a missing or malformed value parses as null
    // and is replaced.
    m_storeUUID = QUuid(meta.value(QStringLiteral("store_uuid")));
    if (m_storeUUID.isNull()) {
        m_storeUUID = QUuid::createUuid();
        if (!writeMeta(QStringLiteral("store_uuid"), m_storeUUID.toString(QUuid::WithoutBraces).toUpper())) {
            m_db.rollback();
            return false;
        }
    }

    for (const EntityDescription& e : m_model.entities) {
        if (!tables.contains(e.name)) {
            // AUTOINCREMENT keeps SQLite from giving a deleted row's id to a later row, so an old
            // object id cannot come to name another record. Ids start at 1, which leaves 0 free to
            // mean no link.
            QStringList columns{QStringLiteral("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT")};
            for (const AttributeDescription& a : e.attributes)
                columns.append(quoted(a.name) + QLatin1Char(' ') + columnDeclaration(a.type));
            for (const RelationshipDescription& r : e.toOne)
                columns.append(quoted(r.name) + QStringLiteral(" INTEGER"));
            if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(e.name), columns.join(QStringLiteral(", ")))))
                return fail(q);
        } else {
            if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(e.name))))
                return fail(q);
            QSet<QString> existing;
            // Column 1 of table_info is the column's name. The whole answer is read before the
            // first ALTER TABLE changes the table it describes.
            while (q.next())
                existing.insert(q.value(1).toString());
            q.finish();
            for (const AttributeDescription& a : e.attributes) {
                if (existing.contains(a.name))
                    continue;
                if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                .arg(quoted(e.name), quoted(a.name), columnDeclaration(a.type))))
                    return fail(q);
            }
            for (const RelationshipDescription& r : e.toOne) {
                if (existing.contains(r.name))
                    continue;
                if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(quoted(e.name), quoted(r.name))))
                    return fail(q);
            }
        }
        // Index names are shared by the whole database, hence the table name in front. This runs
        // for existing tables too, once their link columns are sure to exist.
        for (const RelationshipDescription& r : e.toOne) {
            if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                            .arg(quoted(e.name + QLatin1Char('_') + r.name), quoted(e.name), quoted(r.name))))
                return fail(q);
        }
    }

    // The version only goes up, and it is written in the same transaction as the tables, so the
    // number and the shape of the tables change together.
    const int storedVersion = meta.value(QStringLiteral("schema_version")).toInt();
    if (storedVersion < m_model.version &&
        !writeMeta(QStringLiteral("schema_version"), QString::number(m_model.version))) {
        m_db.rollback();
        return false;
    }
    return commitOrRollBack(errorText);
}

// entity must be an element of m_model.entities, as the record keeps its address. State, order and
// ownership are left to loadAll() and insertObject().
std::unique_ptr<ManagedObject> ObjectContext::makeObject(const EntityDescription& entity)
{
    std::unique_ptr<ManagedObject> o = entity.make();
    o->m_entity = &entity;
    o->m_context = this;
    o->allocateValues();
    o->m_inverse = m_emptyInverse[size_t(entity.index)];
    return o;
}

// Works in two stages: rows become records with their link targets noted as row ids, then those
// ids become pointers. A failure can leave some lists filled, so the context must then be dropped,
// as open() does.
bool ObjectContext::loadAll(QString* errorText)
{
    struct PendingLink
    {
        // Stays valid when the record moves into m_objects: moving a unique_ptr changes the owner,
        // not the address.
        ManagedObject* source;
        size_t relationship;
        qint64 row;
    };
    std::vector<PendingLink> pendingLinks;
    // Short texts repeat from row to row (accommodation ids, statuses, a
    // guest's details on each of their stays): one shared copy of each. A
    // column of few values finds its copy among the last it read, with no
    // look-up in the whole pool; a column whose texts hardly ever repeat
    // (a directory's names) stops looking them up.
    // Looked up by the stored UTF-8 bytes: a text met before costs no copy.
    struct Hachage
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    // The transparent hash and equal_to<> let find() take a string_view without building a
    // std::string. The pool serves all entities, while the counts in ColumnTexts start again with
    // each one.
    std::unordered_map<std::string, SharedText, Hachage, std::equal_to<>> pool;
    struct ColumnTexts
    {
        std::array<SharedText, 8> recent;
        std::array<std::string, 8> recentBytes;
        size_t recentCount = 0;
        bool varied = false; // more values than recent keeps
        bool unshared = false;
        // Counts only texts that reached the pool, not those answered by the recent entries.
        int lookups = 0;
        int found = 0;
    };
    std::vector<ColumnTexts> columnTexts;
    auto share = [&pool](std::string_view utf8, ColumnTexts& column) -> SharedText {
        // Texts above 48 bytes get a copy of their own, with no hashing and no look-up.
        if (column.unshared || utf8.size() > 48)
            return SharedText(texteUtf8(utf8));
        if (!column.varied) {
            for (size_t k = 0; k < column.recentCount; ++k) {
                if (column.recentBytes[k] == utf8)
                    return column.recent[k];
            }
        }
        ++column.lookups;
        SharedText shared;
        const auto it = pool.find(utf8);
        if (it != pool.end()) {
            shared = it->second;
            ++column.found;
        } else {
            shared = SharedText(texteUtf8(utf8));
            pool.emplace(std::string(utf8), shared);
        }
        if (!column.varied) {
            if (column.recentCount < column.recent.size()) {
                column.recentBytes[column.recentCount] = std::string(utf8);
                column.recent[column.recentCount++] = shared;
            } else {
                // The ninth distinct value finds the eight entries full: the column is marked
                // varied, and from then on its texts go straight to the pool.
                column.varied = true;
            }
        }
        constexpr int kTrial = 512;
        // Decided once, at the 512th look-up: with 63 hits the column stops sharing, with 64 it
        // goes on to the end of the table.
        if (column.lookups == kTrial && column.found < kTrial / 8)
            column.unshared = true;
        return shared;
    };
    // One read per column, kept in the record's own form; SQL NULL leaves
    // the default the record starts with (absent, 0 or false). The common
    // storage classes are read straight from the statement; the rare ones
    // (a text in a number column, a blob) convert as Qt's driver gives them.
    auto load = [&share, &columnTexts](ManagedObject& o, int attribute, AttributeType type, sqlite3_stmt* stmt,
                                       int column) {
        const int storage = sqlite3_column_type(stmt, column);
        if (storage == SQLITE_NULL)
            return;
        const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
        switch (type) {
        case AttributeType::Text: {
            ColumnTexts& texts = columnTexts[size_t(attribute)];
            SharedText& stored = o.stored<AttributeType::Text>(o.m_values, attribute);
            if (storage == SQLITE_TEXT) {
                stored = share(octetsColonne(stmt, column), texts);
            } else {
                // An INTEGER 12 in a text column becomes the text 12. The byte array is a named
                // local because the view passed to share() points into it.
                const QByteArray utf8 = valeurCommeQt(stmt, column, storage).toString().toUtf8();
                stored = share(std::string_view(utf8.constData(), size_t(utf8.size())), texts);
            }
            break;
        }
        case AttributeType::Uuid:
            o.stored<AttributeType::Uuid>(o.m_values, attribute) = QUuid(
                storage == SQLITE_TEXT ? texteColonne(stmt, column) : valeurCommeQt(stmt, column, storage).toString());
            break;
        case AttributeType::Date:
            // Stored seconds become Unix milliseconds; when the conversion yields no value,
            // kNoStoredInstant is kept instead.
            o.stored<AttributeType::Date>(o.m_values, attribute) =
                datereference::msUnixDepuisSecondes(number ? sqlite3_column_double(stmt, column)
                                                           : valeurCommeQt(stmt, column, storage).toDouble())
                    .value_or(kNoStoredInstant);
            break;
        case AttributeType::Int16:
            // Clamped, not wrapped: 40000 gives 32767. A REAL of 1e300 is limited by
            // integerFromColumn() first and ends at 32767 too.
            o.stored<AttributeType::Int16>(o.m_values, attribute) =
                qint32(std::clamp<qint64>(entierColonne(stmt, column, storage), -32768, 32767));
            break;
        case AttributeType::Bool:
            o.stored<AttributeType::Bool>(o.m_values, attribute) = entierColonne(stmt, column, storage) != 0;
            break;
        case AttributeType::Double:
            o.stored<AttributeType::Double>(o.m_values, attribute) =
                number ? sqlite3_column_double(stmt, column) : valeurCommeQt(stmt, column, storage).toDouble();
            break;
        }
    };
    sqlite3* db = connexionSqlite(m_db);
    if (!db) {
        if (errorText)
            *errorText = QStringLiteral("Le pilote SQLite de Qt ne donne pas accès à sa connexion.");
        return false;
    }
    for (const EntityDescription& e : m_model.entities) {
        // This order fixes the column numbers used below: the id, the attributes, then the links.
        // With 4 attributes, they are columns 1 to 4 and the first link is column 5.
        QStringList columns{QStringLiteral("\"id\"")};
        for (const AttributeDescription& a : e.attributes)
            columns.append(quoted(a.name));
        for (const RelationshipDescription& r : e.toOne)
            columns.append(quoted(r.name));
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY \"id\"")
                                   .arg(columns.join(QStringLiteral(", ")), quoted(e.name))
                                   .toUtf8();
        Instruction q;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &q.stmt, nullptr) != SQLITE_OK) {
            if (errorText)
                *errorText = erreurSqlite(db);
            return false;
        }
        auto& list = m_objects[size_t(e.index)];
        const int attributeCount = int(e.attributes.size());
        columnTexts.assign(e.attributes.size(), ColumnTexts());
        int pas = SQLITE_ROW;
        while ((pas = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            std::unique_ptr<ManagedObject> o = makeObject(e);
            o->m_row = sqlite3_column_int64(q.stmt, 0);
            // The row id doubles as the sort order, so inverse lists follow ascending ids like the
            // query itself.
            o->m_order = o->m_row;
            o->m_state = ManagedObject::State::Stored;
            for (int i = 0; i < attributeCount; ++i)
                load(*o, i, e.attributes[size_t(i)].type, q.stmt, i + 1);
            for (size_t r = 0; r < e.toOne.size(); ++r) {
                const int column = attributeCount + 1 + int(r);
                const qint64 row =
                    entierColonne(q.stmt, column, sqlite3_column_type(q.stmt, column)); // NULL reads as 0
                // The target may belong to an entity that is not read yet, so only its row id is
                // noted for now.
                if (row != 0)
                    pendingLinks.push_back({o.get(), r, row});
            }
            list.push_back(std::move(o));
        }
        // Only SQLITE_DONE means that every row was read. Any other end, such as a read error,
        // must fail the opening, or a partial list would pass for the whole store.
        if (pas != SQLITE_DONE) {
            if (errorText)
                *errorText = erreurSqlite(db);
            return false;
        }
        RowIndex& byRow = m_byRow[size_t(e.index)];
        // Rows come in ascending order, so each insert below is a plain append in RowIndex.
        byRow.reserve(list.size());
        for (const auto& o : list)
            byRow.insert(o->m_row, o.get());
    }
    // Links are resolved once every entity is read; a row id that names no
    // record (a destination deleted behind our back) reads as no link. The
    // links come in store order: each inverse list is filled in order.
    for (const PendingLink& link : pendingLinks) {
        ManagedObject* source = link.source;
        const int dest = source->m_entity->toOne[link.relationship].destinationEntity;
        ManagedObject* destination = m_byRow[size_t(dest)].find(link.row);
        source->links(source->m_values)[link.relationship] = destination;
        if (destination)
            destination->m_inverse[m_inverseSlot[size_t(source->m_entity->index)][link.relationship]].second.append(
                source);
    }
    return true;
}

// m_rows is sorted by row id, and the first try assumes ids without gaps: in 5, 6, 7 row 7 is at 7
// - 5 = 2. In 5, 6, 9 the guess for row 9 is 4, beyond the end, and the binary search finds it at
// 2. An unknown row gives null.
ManagedObject* ObjectContext::RowIndex::find(qint64 row) const
{
    if (m_rows.empty())
        return nullptr;
    const qint64 guess = row - m_rows.front().first;
    if (guess >= 0 && guess < qint64(m_rows.size()) && m_rows[size_t(guess)].first == row)
        return m_rows[size_t(guess)].second;
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                     [](const auto& entry, qint64 r) { return entry.first < r; });
    return it != m_rows.end() && it->first == row ? it->second : nullptr;
}

// Keeps m_rows sorted with one entry per row, as find() needs. A new highest id is appended, a
// known id takes the new object, and any other goes in at its sorted place.
void ObjectContext::RowIndex::insert(qint64 row, ManagedObject* object)
{
    if (m_rows.empty() || row > m_rows.back().first) {
        m_rows.emplace_back(row, object);
        return;
    }
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                     [](const auto& entry, qint64 r) { return entry.first < r; });
    if (it != m_rows.end() && it->first == row)
        it->second = object;
    else
        m_rows.emplace(it, row, object);
}

// Creates the record in memory only; save() writes it. The context owns what the returned pointer
// designates. An unknown entity name stops a debug build at the assertion and gives null in a
// release build.
ManagedObject* ObjectContext::insertObject(const QString& entityName)
{
    const EntityDescription* e = m_model.entity(entityName);
    Q_ASSERT(e);
    if (!e)
        return nullptr;
    std::unique_ptr<ManagedObject> o = makeObject(*e);
    o->m_state = ManagedObject::State::Inserted;
    // Stands in for the row id until the record is saved. A save, a rollback or a deletion takes
    // the tag out of m_byTemporaryTag, and a temporary id then no longer resolves.
    o->m_temporaryTag = QUuid::createUuid();
    o->m_order = ++m_nextOrder;
    ManagedObject* raw = o.get();
    m_byTemporaryTag.insert(raw->m_temporaryTag, raw);
    m_objects[size_t(e->index)].push_back(std::move(o));
    m_changed.insert(raw);
    ++m_generation;
    stamp(e->recordsSlot());
    stamp(e->stateSlot());
    return raw;
}

// Gives the list itself, with the records marked Deleted that still wait for a save; objects()
// filters them out. Null for an unknown entity.
const std::vector<std::unique_ptr<ManagedObject>>* ObjectContext::records(const QString& entityName) const
{
    const EntityDescription* e = m_model.entity(entityName);
    if (!e)
        return nullptr;
    ReadTracker::note(this, e->recordsSlot());
    return &m_objects[size_t(e->index)];
}

// Tells whether a result computed at that generation still stands: no slot it read may carry a
// later stamp. Reads noted as everything, or made in another context, are refused outright because
// they cannot be checked slot by slot here.
bool ObjectContext::stillHolds(const ReadSet& reads, quint64 generation) const
{
    if (reads.everything() || reads.context() != this || m_globalStamp > generation)
        return false;
    const std::vector<quint64>& words = reads.words();
    for (size_t w = 0; w < words.size(); ++w) {
        // Visits the set bits only: countr_zero finds the lowest one and bits & (bits - 1) clears
        // it. Bit 3 of word 1 stands for slot 1 * 64 + 3 = 67.
        for (quint64 bits = words[w]; bits; bits &= bits - 1) {
            const size_t slot = w * 64 + size_t(std::countr_zero(bits));
            if (slot >= m_stamps.size() || m_stamps[slot] > generation)
                return false;
            // A value read from a record depends on that record being there
            // (its list may have come from before the computation).
            if (m_stamps[m_model.entities[m_slotEntity[slot]].recordsSlot()] > generation)
                return false;
        }
    }
    return true;
}

QList<ManagedObject*> ObjectContext::objects(const QString& entityName) const
{
    QList<ManagedObject*> result;
    const auto* list = records(entityName);
    if (!list)
        return result;
    result.reserve(qsizetype(list->size()));
    for (const auto& o : *list) {
        if (o->m_state != ManagedObject::State::Deleted)
            result.append(o.get());
    }
    return result;
}

ManagedObject* ObjectContext::objectWithID(const ObjectID& id) const
{
    if (!id.isValid())
        return nullptr;
    const EntityDescription* e = m_model.entity(id.entityName());
    if (!e)
        return nullptr;
    // Noted before the look-up, so that an answer of null also depends on the entity's records and
    // stops holding when one is added.
    ReadTracker::note(this, e->recordsSlot());
    ManagedObject* o = nullptr;
    if (id.isTemporary()) {
        o = m_byTemporaryTag.value(id.temporaryTag(), nullptr);
        if (o && o->m_entity != e)
            o = nullptr;
    } else if (id.storeUUID() == m_storeUUID) {
        o = m_byRow[size_t(e->index)].find(id.rowID());
    }
    if (o && o->m_state == ManagedObject::State::Deleted)
        return nullptr;
    return o;
}

// m_changed only says that a record was touched. Whether it still differs from its saved values is
// asked later, with hasChanges().
void ObjectContext::objectChanged(ManagedObject* object, quint32 slot)
{
    m_changed.insert(object);
    ++m_generation;
    stamp(slot);
    stamp(object->m_entity->stateSlot());
}

// Updates the destination's side of a link; the source's side is left to the caller. A null
// destination is accepted, so assignToOne() can pass the old and new values unchecked.
void ObjectContext::linkInverse(ManagedObject* source, int relationship, ManagedObject* destination, bool add)
{
    if (!destination)
        return;
    QList<ManagedObject*>& list =
        destination->m_inverse[m_inverseSlot[size_t(source->m_entity->index)][size_t(relationship)]].second;
    if (add) {
        // Inserting by m_order gives the same order as a full load: with sources of order 2 and 7
        // in the list, one of order 4 goes between them.
        auto pos =
            std::lower_bound(list.begin(), list.end(), source,
                             [](const ManagedObject* a, const ManagedObject* b) { return a->m_order < b->m_order; });
        list.insert(pos, source);
    } else {
        list.removeOne(source);
    }
}

// Sets both ends of a link. A destination of the wrong entity, of another context or marked
// Deleted is ignored without an error, and setting the current destination again does not even
// move the generation.
void ObjectContext::assignToOne(ManagedObject* source, int relationship, ManagedObject* destination)
{
    ManagedObject* const current = source->toOne(relationship);
    if (current == destination)
        return;
    if (destination) {
        const int expected = source->m_entity->toOne[size_t(relationship)].destinationEntity;
        if (destination->m_entity->index != expected || destination->context() != this ||
            destination->m_state == ManagedObject::State::Deleted)
            return;
    }
    // Comes before the link is overwritten: writeChanges() finds changed links by comparing with
    // the committed copy, which therefore has to hold the old one.
    source->keepCommitted();
    linkInverse(source, relationship, current, false);
    source->links(source->m_values)[relationship] = destination;
    linkInverse(source, relationship, destination, true);
    m_changed.insert(source);
    ++m_generation;
    stamp(source->m_entity->linkSlot(relationship));
    stamp(source->m_entity->stateSlot());
}

// Derives every inverse list from the to-one links. Clearing needs a pass of its own: done while
// filling, it would erase sources that an earlier entity had already added.
void ObjectContext::rebuildInverseLists()
{
    for (auto& list : m_objects) {
        for (auto& o : list) {
            for (auto& entry : o->m_inverse)
                entry.second.clear();
        }
    }
    for (auto& list : m_objects) {
        for (auto& o : list) {
            if (o->m_state == ManagedObject::State::Deleted)
                continue;
            for (size_t r = 0; r < o->m_entity->toOne.size(); ++r) {
                ManagedObject* dest = o->toOne(int(r));
                if (!dest)
                    continue;
                // Walking in store order keeps the lists ordered.
                dest->m_inverse[m_inverseSlot[size_t(o->m_entity->index)][r]].second.append(o.get());
            }
        }
    }
}

// Unlinks the record in both directions, then retires it at once if it was never saved, or marks
// it Deleted until save() removes its row. A null pointer, a record of another context or one
// already deleted is ignored.
void ObjectContext::deleteObject(ManagedObject* object)
{
    if (!object || object->context() != this || object->m_state == ManagedObject::State::Deleted)
        return;
    ++m_generation;
    stamp(object->m_entity->recordsSlot());
    stamp(object->m_entity->stateSlot());
    // Nullify the links that point at the record.
    for (auto& entry : object->m_inverse) {
        // A copy, because assignToOne() takes each source out of entry.second while this loop
        // runs.
        const QList<ManagedObject*> sources = entry.second;
        for (ManagedObject* source : sources) {
            // A source may point at the record through several links. The inverse name picks the
            // one this list belongs to; the others are cleared with their own lists.
            for (size_t i = 0; i < source->m_entity->toOne.size(); ++i) {
                if (source->toOne(int(i)) == object && source->m_entity->toOne[i].inverseName == entry.first)
                    assignToOne(source, int(i), nullptr);
            }
        }
    }
    // Drop the record from the lists of the records it points at.
    object->keepCommitted();
    // The links are cleared directly here, after the committed copy was taken, so that rollback()
    // can bring them back.
    for (size_t i = 0; i < object->m_entity->toOne.size(); ++i) {
        if (!object->toOne(int(i)))
            continue;
        linkInverse(object, int(i), object->toOne(int(i)), false);
        object->links(object->m_values)[i] = nullptr;
        stamp(object->m_entity->linkSlot(int(i)));
    }
    // An unsaved record has no row to delete, so it leaves the lists now. Moving it to m_retired
    // keeps pointers to it valid, and its Detached state shows that it left.
    if (object->m_state == ManagedObject::State::Inserted) {
        m_changed.remove(object);
        m_byTemporaryTag.remove(object->m_temporaryTag);
        auto& list = m_objects[size_t(object->m_entity->index)];
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
        if (it != list.end()) {
            object->m_state = ManagedObject::State::Detached;
            m_retired.push_back(std::move(*it));
            list.erase(it);
        }
        return;
    }
    object->m_state = ManagedObject::State::Deleted;
    m_changed.insert(object);
}

// A touched record may have been set back to its saved values, so each one is asked. The answer
// can depend on any record, hence the note that everything was read.
bool ObjectContext::hasChanges() const
{
    ReadTracker::noteEverything();
    return std::any_of(m_changed.cbegin(), m_changed.cend(), [](const ManagedObject* o) { return o->hasChanges(); });
}

// Sorted by entity, then by order within it, so the result does not depend on how m_changed is
// arranged. writeChanges() relies on this to insert entities in model order.
QList<ManagedObject*> ObjectContext::changedObjects(const std::function<bool(const ManagedObject&)>& keep) const
{
    ReadTracker::noteEverything();
    QList<ManagedObject*> result;
    for (ManagedObject* o : m_changed) {
        if (keep(*o))
            result.append(o);
    }
    std::sort(result.begin(), result.end(), [](const ManagedObject* a, const ManagedObject* b) {
        return std::pair(a->m_entity->index, a->m_order) < std::pair(b->m_entity->index, b->m_order);
    });
    return result;
}

QList<ManagedObject*> ObjectContext::insertedObjects() const
{
    return changedObjects([](const ManagedObject& o) { return o.m_state == ManagedObject::State::Inserted; });
}

QList<ManagedObject*> ObjectContext::updatedObjects() const
{
    // A touched record whose values are back to the saved ones is left out, so it is neither
    // written nor announced.
    return changedObjects(
        [](const ManagedObject& o) { return o.m_state == ManagedObject::State::Stored && o.hasChanges(); });
}

QList<ManagedObject*> ObjectContext::deletedObjects() const
{
    return changedObjects([](const ManagedObject& o) { return o.m_state == ManagedObject::State::Deleted; });
}

// Runs inside the transaction opened by save() and changes no record: new row ids are only
// collected in newRows, which the caller can drop if a later step fails.
bool ObjectContext::writeChanges(QHash<ManagedObject*, qint64>& newRows, QString* errorText)
{
    // The value for a link column. A record inserted earlier in this save has no m_row yet, so its
    // id comes from newRows; no destination gives a typed NULL.
    auto rowOf = [&](ManagedObject* o) -> QVariant {
        if (!o)
            return QVariant(QMetaType::fromType<qint64>());
        if (o->m_row > 0)
            return QVariant(o->m_row);
        return QVariant(newRows.value(o));
    };
    auto run = [&](QSqlQuery& q) {
        if (q.exec())
            return true;
        if (errorText)
            *errorText = erreursysteme::sqlite(q);
        return false;
    };

    // Entities are ordered so that a link's destination is inserted first.
    // One prepared statement per entity serves all of its new rows.
    std::vector<std::unique_ptr<QSqlQuery>> inserts(m_model.entities.size());
    for (ManagedObject* o : insertedObjects()) {
        const EntityDescription& e = *o->m_entity;
        std::unique_ptr<QSqlQuery>& q = inserts[size_t(e.index)];
        if (!q) {
            QStringList columns, marks;
            for (const AttributeDescription& a : e.attributes) {
                columns.append(quoted(a.name));
                marks.append(QStringLiteral("?"));
            }
            for (const RelationshipDescription& r : e.toOne) {
                columns.append(quoted(r.name));
                marks.append(QStringLiteral("?"));
            }
            q = std::make_unique<QSqlQuery>(m_db);
            if (!q->prepare(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoted(e.name), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
                if (errorText)
                    *errorText = erreursysteme::sqlite(*q);
                return false;
            }
        }
        int position = 0;
        for (size_t i = 0; i < e.attributes.size(); ++i)
            q->bindValue(position++, toColumn(e.attributes[i].type, o->storedValue(o->m_values, int(i))));
        for (size_t r = 0; r < e.toOne.size(); ++r)
            q->bindValue(position++, rowOf(o->toOne(int(r))));
        if (!run(*q))
            return false;
        newRows.insert(o, q->lastInsertId().toLongLong());
    }

    std::map<QString, std::unique_ptr<QSqlQuery>> updates;
    for (ManagedObject* o : updatedObjects()) {
        const EntityDescription& e = *o->m_entity;
        QStringList assignments;
        QVariantList values;
        for (size_t i = 0; i < e.attributes.size(); ++i) {
            // Only columns that differ from the committed copy are written; without such a copy
            // the record adds no assignment and is skipped below.
            if (!o->m_hasCommittedCopy || o->sameValue(o->m_values, o->m_committed, int(i)))
                continue;
            assignments.append(quoted(e.attributes[i].name) + QStringLiteral(" = ?"));
            values.append(toColumn(e.attributes[i].type, o->storedValue(o->m_values, int(i))));
        }
        for (size_t r = 0; r < e.toOne.size(); ++r) {
            if (!o->m_hasCommittedCopy || o->toOne(int(r)) == o->links(o->m_committed)[r])
                continue;
            assignments.append(quoted(e.toOne[r].name) + QStringLiteral(" = ?"));
            values.append(rowOf(o->toOne(int(r))));
        }
        if (assignments.isEmpty())
            continue;
        // One prepared statement per set of changed columns.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
                                .arg(quoted(e.name), assignments.join(QStringLiteral(", ")));
        // The SQL text is the key: two records of one entity with the same changed columns share a
        // statement and differ only in the bound values.
        std::unique_ptr<QSqlQuery>& q = updates[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(m_db);
            if (!q->prepare(sql)) {
                if (errorText)
                    *errorText = erreursysteme::sqlite(*q);
                return false;
            }
        }
        int position = 0;
        for (const QVariant& v : values)
            q->bindValue(position++, v);
        q->bindValue(position, o->m_row);
        if (!run(*q))
            return false;
    }

    // Deletes come last, after the updates have written the links that deleteObject() set to null.
    for (ManagedObject* o : deletedObjects()) {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(quoted(o->m_entity->name)));
        q.addBindValue(o->m_row);
        if (!run(q))
            return false;
    }
    return true;
}

// Writes to the file first, then brings the records in line with it and tells the observers. After
// false the changes are still pending, so a later call can try them again.
bool ObjectContext::save(QString* errorText)
{
    if (!hasChanges()) {
        // Values changed and set back: nothing to write, no copy to keep.
        for (ManagedObject* o : std::as_const(m_changed))
            o->dropCommitted();
        m_changed.clear();
        return true;
    }
    if (!m_db.transaction()) {
        if (errorText)
            *errorText = erreursysteme::sqlite(m_db);
        return false;
    }
    // Row ids of new records are only given to them once the transaction is
    // committed: a failed save leaves every record exactly as it was.
    QHash<ManagedObject*, qint64> newRows;
    if (!writeChanges(newRows, errorText)) {
        m_db.rollback();
        return false;
    }
    if (!commitOrRollBack(errorText))
        return false;

    SaveNotification note;
    // All three lists are taken before any state changes, because each selects by state: a new
    // record turned Stored would no longer be found as inserted.
    const QList<ManagedObject*> inserted = insertedObjects();
    const QList<ManagedObject*> updated = updatedObjects();
    const QList<ManagedObject*> deleted = deletedObjects();

    for (ManagedObject* o : inserted) {
        m_byTemporaryTag.remove(o->m_temporaryTag);
        // Row and state are set before objectID() is asked for the note. From here on the record
        // is found through the row index instead of its tag.
        o->m_row = newRows.value(o);
        o->m_state = ManagedObject::State::Stored;
        m_byRow[size_t(o->m_entity->index)].insert(o->m_row, o);
        o->dropCommitted();
        note.inserted.append(SavedObject{o->entityName(), o->objectID(), o, {}});
    }
    for (ManagedObject* o : updated) {
        note.updated.append(SavedObject{o->entityName(), o->objectID(), o, o->changedKeys()});
        o->dropCommitted();
    }
    // Marks the entities that lost records, so that each row index is swept once however many
    // went. The sweep goes by the Detached state, which has to be set before it.
    std::vector<bool> lostRows(m_model.entities.size(), false);
    for (ManagedObject* o : deleted) {
        note.deleted.append(SavedObject{o->entityName(), o->objectID(), o, {}});
        lostRows[size_t(o->m_entity->index)] = true;
        o->m_state = ManagedObject::State::Detached;
    }
    if (!deleted.isEmpty()) {
        for (size_t e = 0; e < lostRows.size(); ++e) {
            if (lostRows[e])
                m_byRow[e].removeIf([](const ManagedObject& o) { return o.m_state == ManagedObject::State::Detached; });
        }
        retireDetached();
    }
    ++m_generation;
    // Ids and states changed where records came or went; saved values
    // (committedValue, hasChanges) wherever a record was written.
    for (const ManagedObject* o : std::as_const(m_changed)) {
        stamp(o->m_entity->stateSlot());
        if (o->m_state != ManagedObject::State::Stored)
            stamp(o->m_entity->recordsSlot());
    }
    // New records are Stored by now, so the loop above did not stamp the records slot for them.
    for (const ManagedObject* o : inserted)
        stamp(o->m_entity->recordsSlot());
    // Emptied before the signals: an edit made by an observer then counts as a new change for the
    // next save.
    m_changed.clear();

    if (!note.isEmpty())
        Q_EMIT didSave(note);
    // Restored after: a save made from an observer of another one.
    const SaveNotification* outer = std::exchange(m_currentSave, &note);
    // note is a local, so m_currentSave may point to it only while the signal runs; the previous
    // value is back in place before this function returns.
    Q_EMIT changed();
    m_currentSave = outer;
    return true;
}

// New records are retired; changed and deleted ones get their committed values back. A deleted
// record can return because it stays in m_objects and in the row index until a save succeeds.
void ObjectContext::rollback()
{
    for (ManagedObject* o : std::as_const(m_changed)) {
        switch (o->m_state) {
        case ManagedObject::State::Inserted:
            m_byTemporaryTag.remove(o->m_temporaryTag);
            o->m_state = ManagedObject::State::Detached;
            break;
        case ManagedObject::State::Deleted:
        case ManagedObject::State::Stored:
            o->m_state = ManagedObject::State::Stored;
            o->restoreCommitted();
            break;
        case ManagedObject::State::Detached:
            break;
        }
    }
    // Has to come before the rebuild, which skips Deleted records but not Detached ones and would
    // otherwise link from those just undone.
    retireDetached();
    m_changed.clear();
    rebuildInverseLists();
    ++m_generation;
    // Stands in for stamping single slots: stillHolds() now refuses every result computed at an
    // earlier generation.
    m_globalStamp = m_generation;
    // Anything may have changed: no save to go by, even inside another's.
    const SaveNotification* outer = std::exchange(m_currentSave, nullptr);
    Q_EMIT changed();
    m_currentSave = outer;
}

// Moves Detached records to m_retired and leaves lists without any alone. The partition is stable
// because rebuildInverseLists() takes the order of these lists as store order.
void ObjectContext::retireDetached()
{
    for (auto& list : m_objects) {
        auto first = std::find_if(list.begin(), list.end(),
                                  [](const auto& p) { return p->m_state == ManagedObject::State::Detached; });
        if (first == list.end())
            continue;
        auto keep = std::stable_partition(first, list.end(),
                                          [](const auto& p) { return p->m_state != ManagedObject::State::Detached; });
        std::move(keep, list.end(), std::back_inserter(m_retired));
        list.erase(keep, list.end());
    }
}

// The error is read before the rollback, which could replace it on the connection. Callers need no
// rollback of their own after false.
bool ObjectContext::commitOrRollBack(QString* errorText)
{
    if (m_db.commit())
        return true;
    if (errorText)
        *errorText = erreursysteme::sqlite(m_db);
    m_db.rollback();
    return false;
}
