#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

// The application's preferences: a typed key-value store kept in one JSON file
// of the user's configuration folder. Each value keeps its type (boolean,
// integer, double, text, data, date, array, dictionary) and an absent key is
// told apart from a present one, across restarts. A change is seen at once by
// every read and announced at once by changed(); the changes of one
// event-loop turn are written together, atomically, at the end of the turn
// (and at quit, at exit, when the store is destroyed, or when another store
// opens the same file). A value whose encoding is large (an invoice list, a
// calendar event map) lives in a file of its own beside the main one, written
// only when that value changes, so that a small change never rewrites it. A
// large array or dictionary is encoded in slices over the following turns,
// none longer than tranchetravail::kBudgetMs, before the write.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    // Encoded size above which a value is kept in its own file.
    static constexpr qsizetype kSeparateFileThreshold = 16 * 1024;
    // What the store wrote since it was made (tests, benchmarks).
    struct WriteStats
    {
        int files = 0;
        qint64 bytes = 0;
    };

    // The process-wide store, in $XDG_CONFIG_HOME/Tavronik/preferences.json.
    static UserDefaults& standard();

    // A store on its own file (tests, or a second store sharing a data folder).
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);
    ~UserDefaults() override;

    QString filePath() const { return m_path; }
    // The unreadable file this store found at its opening and set aside
    // (renamed beside it), when it did; when only some of its members could
    // not be read, the copy of the whole file kept beside it (the readable
    // members stay in use).
    std::optional<QString> fichierMisDeCote() const { return m_misDeCote; }
    // The keys whose stored value could not be read at the opening, member
    // by member (a mistyped member, a number out of range, a value file that
    // no longer reads): they are absent now. Empty when the whole file was
    // set aside (every key then starts again from its default).
    QStringList clesRemisesAZero() const { return m_clesRemises; }
    // The value of one key read out of such a file, as far as that member
    // can still be read; no value otherwise.
    static std::optional<QVariant> valeurMiseDeCote(const QString& filePath, const QString& key);

    bool contains(const QString& key) const;
    // The stored value with its type (QMetaType Bool, LongLong, Double, QString,
    // QByteArray, QDateTime, QVariantList, QVariantMap); invalid when absent.
    QVariant value(const QString& key) const;
    QStringList keys() const;

    // Typed reads. Numbers convert between integer and double; a missing or
    // mistyped key gives false, 0, 0.0 or no value.
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QDateTime> date(const QString& key) const;
    std::optional<QVariantList> array(const QString& key) const;
    std::optional<QVariantMap> dictionary(const QString& key) const;

    // Writes. An unsupported QVariant type is refused (returns false).
    bool setValue(const QString& key, const QVariant& value);
    void setBoolean(const QString& key, bool v) { setValue(key, QVariant(v)); }
    void setInteger(const QString& key, qint64 v) { setValue(key, QVariant(v)); }
    void setDouble(const QString& key, double v) { setValue(key, QVariant(v)); }
    void setString(const QString& key, const QString& v) { setValue(key, QVariant(v)); }
    void setData(const QString& key, const QByteArray& v) { setValue(key, QVariant(v)); }
    void setDate(const QString& key, const QDateTime& v) { setValue(key, QVariant(v)); }
    void remove(const QString& key);

    // Several changes written once, with one changed() signal (the shared
    // settings import writes many keys at a time).
    void setValues(const QVariantMap& values, const QStringList& removedKeys = {});

    // Whether a value can be stored (its type and, recursively, its members).
    static bool isStorable(const QVariant& value);

    // Writes the pending changes now rather than at the end of the turn.
    // False when the file could not be written (the changes stay pending and
    // are tried again with the next change, or at exit), with the reason, in
    // French, in `raison`. True when nothing was pending.
    bool flush(QString* raison = nullptr);
    // While held (the start-up holds them until the main window's first
    // frame), changes wait to be written; they read at once. Every hold is
    // released once. flush(), quitting and the store's end still write.
    void holdWrites();
    void releaseWrites();
    bool hasPendingWrite() const { return !m_dirty.isEmpty() || m_mainDirty; }
    WriteStats writeStats() const { return m_stats; }
    // Goes up with every change of a value (set to another value, or
    // removed): what was computed from the defaults at one count still holds
    // while it is the same.
    quint64 changeCount() const { return m_changeCount; }

Q_SIGNALS:
    // Emitted after every write, on the thread of the store (the main thread).
    void changed();

private:
    void load();
    std::optional<QVariant> loadSeparate(const QString& key, const QString& fileName, bool raw);
    void setAsideSeparateFiles(const QString& suffix);
    void changeKey(const QString& key);
    void scheduleWrite();
    // The timer's write: encodes the changed arrays and dictionaries for a
    // slice of time, then writes once every encoding is done.
    void writeInSlices();
    bool writeFile(const QString& path, const QByteArray& content);
    QString separateFileName(const QString& key, bool raw) const;

    QString m_path;
    QVariantMap m_values;
    // Keys changed since the last write (set or removed).
    QSet<QString> m_dirty;
    bool m_mainDirty = false;
    // Keys kept in a file of their own, and that file's name in the folder.
    QHash<QString, QString> m_separate;
    QTimer m_writeTimer;
    // The value of each key at its last change (the change count then), and
    // the encodings made across turns of the values changed since the last
    // write.
    QHash<QString, quint64> m_keyChanges;
    struct Encoding;
    QHash<QString, std::shared_ptr<Encoding>> m_encodings;
    int m_holds = 0;
    bool m_followsQuit = false;
    bool m_quitting = false;
    WriteStats m_stats;
    quint64 m_changeCount = 0;
    std::optional<QString> m_misDeCote;
    QStringList m_clesRemises;
    QString m_derniereErreur;
};
