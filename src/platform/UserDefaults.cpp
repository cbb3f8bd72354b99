#include "platform/UserDefaults.h"

#include "platform/DateReference.h"

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/TexteUnicode.h"
#include "platform/TrancheTravail.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Each value is written as an object with one member naming its type, so that
// a boolean, an integer and a double read back as what was stored.
QJsonValue encode(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QJsonObject{{"bool", v.toBool()}};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QJsonObject{{"int", QString::number(v.toLongLong())}};
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonObject{{"double", v.toDouble()}};
    case QMetaType::QString:
        return QJsonObject{{"string", texteunicode::texteValide(v.toString())}};
    case QMetaType::QByteArray:
        return QJsonObject{{"data", QString::fromLatin1(v.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        return QJsonObject{{"date", datereference::secondesDepuisReference(v.toDateTime())}};
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray a;
        for (const QVariant& item : v.toList())
            a.append(encode(item));
        return QJsonObject{{"array", a}};
    }
    case QMetaType::QVariantMap: {
        QJsonObject o;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o.insert(texteunicode::texteValide(it.key()), encode(it.value()));
        return QJsonObject{{"dict", o}};
    }
    default:
        return QJsonValue();
    }
}

std::optional<QVariant> decode(const QJsonValue& j)
{
    if (!j.isObject())
        return std::nullopt;
    const QJsonObject o = j.toObject();
    if (o.size() != 1)
        return std::nullopt;
    const QString tag = o.begin().key();
    const QJsonValue v = o.begin().value();
    if (tag == QLatin1String("bool") && v.isBool())
        return QVariant(v.toBool());
    if (tag == QLatin1String("int") && v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(n);
    }
    if (tag == QLatin1String("double") && v.isDouble())
        return QVariant(v.toDouble());
    if (tag == QLatin1String("string") && v.isString())
        return QVariant(v.toString());
    if (tag == QLatin1String("data") && v.isString())
        return QVariant(QByteArray::fromBase64(v.toString().toLatin1()));
    if (tag == QLatin1String("date") && v.isDouble()) {
        const auto date = datereference::dateDepuisSecondes(v.toDouble());
        return date ? QVariant(*date) : QVariant();
    }
    if (tag == QLatin1String("array") && v.isArray()) {
        QVariantList list;
        for (const QJsonValue& item : v.toArray()) {
            auto d = decode(item);
            if (!d)
                return std::nullopt;
            list.append(*d);
        }
        return QVariant(list);
    }
    if (tag == QLatin1String("dict") && v.isObject()) {
        QVariantMap map;
        const QJsonObject inner = v.toObject();
        for (auto it = inner.begin(); it != inner.end(); ++it) {
            auto d = decode(it.value());
            if (!d)
                return std::nullopt;
            map.insert(it.key(), *d);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

bool hasLoneSurrogate(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (!c.isHighSurrogate() || i + 1 == n || !text.at(i + 1).isLowSurrogate())
            return true;
        ++i;
    }
    return false;
}

// What a value asks of the store, found in one walk over its members: a
// large event map is walked once, not once per question.
struct Examen
{
    // The types encode() writes, members included.
    bool storable = true;
    // Whether normalised() would give another value: most values, a large
    // event map included, are stored as they come, without a copy.
    bool needsNormalising = false;

    void add(const Examen& member)
    {
        storable = storable && member.storable;
        needsNormalising = needsNormalising || member.needsNormalising;
    }
};

Examen examine(const QVariant& v)
{
    Examen e;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::QStringList:
        e.needsNormalising = true;
        break;
    case QMetaType::QString:
        e.needsNormalising = hasLoneSurrogate(*static_cast<const QString*>(v.constData()));
        break;
    case QMetaType::QVariantList:
        for (const QVariant& item : *static_cast<const QVariantList*>(v.constData())) {
            e.add(examine(item));
            if (!e.storable)
                break;
        }
        break;
    case QMetaType::QVariantMap:
        for (const QVariant& member : *static_cast<const QVariantMap*>(v.constData())) {
            e.add(examine(member));
            if (!e.storable)
                break;
        }
        break;
    default:
        e.storable = false;
        break;
    }
    return e;
}

// The value as it is stored: integers as 64 bits, floats as doubles, text
// lists as lists, lone surrogates replaced. Only called on a value whose
// examination says it needs it; its members are examined again one by one.
QVariant normalised(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(v.toLongLong());
    case QMetaType::Float:
        return QVariant(v.toDouble());
    case QMetaType::QString:
        return QVariant(texteunicode::texteValide(v.toString()));
    case QMetaType::QStringList:
        return QVariant(v.toList());
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& item : *static_cast<const QVariantList*>(v.constData()))
            out.append(examine(item).needsNormalising ? normalised(item) : item);
        return QVariant(out);
    }
    case QMetaType::QVariantMap: {
        QVariantMap out;
        const auto& m = *static_cast<const QVariantMap*>(v.constData());
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            out.insert(it.key(), examine(it.value()).needsNormalising ? normalised(it.value()) : it.value());
        return QVariant(out);
    }
    default:
        return v;
    }
}

bool isNumber(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Bool;
}

// Same type and same content, members included: unlike QVariant's ==, an
// integer 1 and a double 1.0 differ, since they are stored apart. Members
// are compared in place: a large map is not copied, nor compared through
// the generic metatype equality, and one shared with the other is equal at
// once.
bool identical(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::QVariantList: {
        const auto& la = *static_cast<const QVariantList*>(a.constData());
        const auto& lb = *static_cast<const QVariantList*>(b.constData());
        return la.isSharedWith(lb) || std::equal(la.cbegin(), la.cend(), lb.cbegin(), lb.cend(), identical);
    }
    case QMetaType::QVariantMap: {
        const auto& ma = *static_cast<const QVariantMap*>(a.constData());
        const auto& mb = *static_cast<const QVariantMap*>(b.constData());
        if (ma.isSharedWith(mb))
            return true;
        if (ma.size() != mb.size())
            return false;
        for (auto ia = ma.cbegin(), ib = mb.cbegin(); ia != ma.cend(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !identical(ia.value(), ib.value()))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// Members of the main file that name a value's own file: its typed JSON
// encoding, or the bytes of a data value as they are.
const QLatin1String kFileTag("file");
const QLatin1String kDataFileTag("data-file");

// Every store alive, so that nothing pending is lost when the process ends
// through exit() (the standard store is never destroyed), and so that a store
// opening a file sees what another one has not written yet.
QList<UserDefaults*>& liveStores()
{
    static auto* stores = new QList<UserDefaults*>;
    return *stores;
}

void flushLiveStores()
{
    for (UserDefaults* store : liveStores())
        store->flush();
}

} // namespace

// A large array or dictionary as its own file holds it, encoded a chunk of
// members at a time: the same bytes as encode() in one go, since a JSON
// object orders its members as the dictionary does. Keys that the encoding
// would alter (a lone surrogate) make it encode the whole at its end instead.
struct UserDefaults::Encoding
{
    static constexpr qsizetype kChunk = 256;

    quint64 change = 0;
    QVariantMap map;
    QVariantList list;
    bool isMap = false;
    QVariantMap::const_iterator nextMember;
    qsizetype nextItem = 0;
    QByteArray bytes;
    bool empty = true;
    bool whole = false;
    bool done = false;

    Encoding(const QVariant& value, quint64 changeCount) : change(changeCount)
    {
        isMap = value.typeId() == QMetaType::QVariantMap;
        if (isMap) {
            map = value.toMap();
            nextMember = map.cbegin();
            bytes = "{\"dict\":{";
        } else {
            list = value.toList();
            bytes = "{\"array\":[";
        }
    }

    // Appends a chunk's members, without the brackets around them.
    void append(const QByteArray& chunk)
    {
        if (chunk.size() <= 2)
            return;
        if (!empty)
            bytes += ',';
        empty = false;
        bytes.append(chunk.constData() + 1, chunk.size() - 2);
    }

    void advance()
    {
        if (isMap) {
            QJsonObject chunk;
            for (qsizetype n = 0; n < kChunk && nextMember != map.cend(); ++n, ++nextMember) {
                const QString key = texteunicode::texteValide(nextMember.key());
                whole = whole || key != nextMember.key();
                chunk.insert(key, encode(nextMember.value()));
            }
            if (!whole)
                append(QJsonDocument(chunk).toJson(QJsonDocument::Compact));
            done = nextMember == map.cend();
        } else {
            QJsonArray chunk;
            for (qsizetype n = 0; n < kChunk && nextItem < list.size(); ++n)
                chunk.append(encode(list.at(nextItem++)));
            append(QJsonDocument(chunk).toJson(QJsonDocument::Compact));
            done = nextItem == list.size();
        }
        if (done && whole)
            bytes = QJsonDocument(encode(QVariant(map)).toObject()).toJson(QJsonDocument::Compact);
        else if (done)
            bytes += isMap ? "}}" : "]}";
    }
};

UserDefaults& UserDefaults::standard()
{
    static UserDefaults* instance = [] {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tavronik");
        return new UserDefaults(folder + QStringLiteral("/preferences.json"));
    }();
    return *instance;
}

UserDefaults::UserDefaults(const QString& filePath, QObject* parent) : QObject(parent), m_path(filePath)
{
    static const bool flushesAtExit = std::atexit(flushLiveStores) == 0;
    Q_UNUSED(flushesAtExit);
    const QString absolute = QFileInfo(m_path).absoluteFilePath();
    for (UserDefaults* other : liveStores()) {
        if (QFileInfo(other->m_path).absoluteFilePath() == absolute)
            other->flush();
    }
    liveStores().append(this);
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(0);
    connect(&m_writeTimer, &QTimer::timeout, this, &UserDefaults::writeInSlices);
    load();
}

UserDefaults::~UserDefaults()
{
    flush();
    liveStores().removeOne(this);
}

void UserDefaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    bool readable = file.open(QIODevice::ReadOnly);
    QVariantMap values;
    // Values kept in their own files, read once the main file is known good.
    QList<std::pair<QString, QJsonObject>> separate;
    // Members that cannot be read on their own: one of them must not cost
    // the owner every other preference.
    QStringList badKeys;
    if (readable) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        readable = error.error == QJsonParseError::NoError && doc.isObject();
        if (readable) {
            const QJsonObject root = doc.object();
            const QString ownPrefix = QFileInfo(m_path).completeBaseName() + QLatin1Char('.');
            for (auto it = root.begin(); it != root.end(); ++it) {
                const QJsonObject member = it.value().toObject();
                if (member.size() == 1 && (member.contains(kFileTag) || member.contains(kDataFileTag))) {
                    // Only a file of this store, in its folder.
                    const QString name = member.begin().value().toString();
                    if (name.startsWith(ownPrefix) && !name.contains(QLatin1Char('/')) &&
                        name != QFileInfo(m_path).fileName())
                        separate.append({it.key(), member});
                    else
                        badKeys.append(it.key());
                    continue;
                }
                if (auto v = decode(it.value()))
                    values.insert(it.key(), *v);
                else
                    badKeys.append(it.key());
            }
        }
        file.close();
    }
    if (readable && !badKeys.isEmpty()) {
        // The whole file as it was, raw texts of the unreadable members
        // included, is kept beside it before the readable ones are written
        // back without them.
        const QString copie = copyFileAside(m_path);
        if (copie.isEmpty()) {
            readable = false;
        } else {
            m_misDeCote = copie;
            m_clesRemises = badKeys;
            m_mainDirty = true;
            console::print(QStringLiteral("⚠️ Préférences illisibles en partie (") +
                           badKeys.join(QStringLiteral(", ")) + QStringLiteral("), fichier d'origine copié sous : ") +
                           copie);
        }
    }
    if (readable) {
        m_values = values;
        for (const auto& [key, member] : separate) {
            const bool raw = member.contains(kDataFileTag);
            const QString name = member.begin().value().toString();
            if (auto v = loadSeparate(key, name, raw)) {
                m_values.insert(key, *v);
                m_separate.insert(key, name);
            } else {
                // The main file still names it: written again without it.
                m_mainDirty = true;
                m_clesRemises.append(key);
            }
        }
        if (m_mainDirty)
            scheduleWrite();
        return;
    }
    // Never write over a file we could not read: keep it aside for the owner,
    // with the values' own files that it may name.
    const QString suffix = asideSuffix();
    const QString aside = m_path + suffix;
    if (QFile::rename(m_path, aside))
        m_misDeCote = aside;
    setAsideSeparateFiles(suffix);
    console::print(QStringLiteral("⚠️ Préférences illisibles, mises de côté sous : ") + aside);
}

std::optional<QVariant> UserDefaults::loadSeparate(const QString& key, const QString& fileName, bool raw)
{
    const QString path = QFileInfo(m_path).absoluteDir().filePath(fileName);
    if (!QFileInfo::exists(path)) {
        console::print(QStringLiteral("⚠️ Préférence « ") + key +
                       QStringLiteral(" » perdue, fichier absent : ") + path);
        return std::nullopt;
    }
    QByteArray content;
    std::optional<QVariant> value;
    if (readWholeFile(path, &content)) {
        if (raw) {
            value = QVariant(content);
        } else {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
            if (error.error == QJsonParseError::NoError && doc.isObject())
                value = decode(doc.object());
        }
    }
    if (!value) {
        const QString aside = path + asideSuffix();
        QFile::rename(path, aside);
        console::print(QStringLiteral("⚠️ Préférence « ") + key +
                       QStringLiteral(" » illisible, mise de côté sous : ") + aside);
    }
    return value;
}

void UserDefaults::setAsideSeparateFiles(const QString& suffix)
{
    const QFileInfo main(m_path);
    QDir folder = main.absoluteDir();
    const QString prefix = main.completeBaseName() + QLatin1Char('.');
    const QStringList names =
        folder.entryList({prefix + QStringLiteral("*.json"), prefix + QStringLiteral("*.data")}, QDir::Files);
    for (const QString& name : names) {
        if (name != main.fileName())
            folder.rename(name, name + suffix);
    }
}

QString UserDefaults::separateFileName(const QString& key, bool raw) const
{
    // The key in the name, for an owner looking at the folder; any other
    // byte as %XX, and a digest when the name would be too long.
    QString encoded;
    for (const char c : key.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80)
            encoded += QLatin1Char(c);
        else if (c == '_' || c == '-')
            encoded += QLatin1Char(c);
        else
            encoded += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (encoded.size() > 120)
        encoded = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QFileInfo(m_path).completeBaseName() + QLatin1Char('.') + encoded +
           (raw ? QStringLiteral(".data") : QStringLiteral(".json"));
}

std::optional<QVariant> UserDefaults::valeurMiseDeCote(const QString& filePath, const QString& key)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(content);
    if (doc.isObject())
        return decode(doc.object().value(key));
    // Damaged JSON (cut short, edited by hand): the member alone, when its
    // typed object is still whole.
    const QRegularExpression membre(QLatin1Char('"') + QRegularExpression::escape(key) +
                                    QStringLiteral("\"\\s*:\\s*(\\{[^{}]*\\})"));
    const QRegularExpressionMatch m = membre.match(QString::fromUtf8(content));
    if (!m.hasMatch())
        return std::nullopt;
    return decode(QJsonDocument::fromJson(m.captured(1).toUtf8()).object());
}

bool UserDefaults::writeFile(const QString& path, const QByteArray& content)
{
    QString error;
    if (!writeFileAtomically(path, content, &error)) {
        console::print(QStringLiteral("❌ Préférences non enregistrées : ") + error);
        m_derniereErreur = error;
        return false;
    }
    ++m_stats.files;
    m_stats.bytes += content.size();
    return true;
}

void UserDefaults::scheduleWrite()
{
    // Without an event loop to end the turn (no application, or quitting),
    // the write happens now.
    QCoreApplication* app = QCoreApplication::instance();
    if (m_quitting || !app || QCoreApplication::closingDown()) {
        flush();
        return;
    }
    if (!m_followsQuit) {
        m_followsQuit = true;
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            m_quitting = true;
            flush();
        });
    }
    if (m_holds == 0 && !m_writeTimer.isActive())
        m_writeTimer.start();
}

void UserDefaults::holdWrites()
{
    ++m_holds;
    m_writeTimer.stop();
}

void UserDefaults::releaseWrites()
{
    Q_ASSERT(m_holds > 0);
    if (m_holds > 0 && --m_holds == 0 && hasPendingWrite())
        scheduleWrite();
}

void UserDefaults::changeKey(const QString& key)
{
    m_keyChanges.insert(key, ++m_changeCount);
    m_dirty.insert(key);
    scheduleWrite();
}

void UserDefaults::writeInSlices()
{
    QElapsedTimer slice;
    slice.start();
    for (const QString& key : std::as_const(m_dirty)) {
        const auto it = m_values.constFind(key);
        if (it == m_values.cend() ||
            (it->typeId() != QMetaType::QVariantMap && it->typeId() != QMetaType::QVariantList))
            continue;
        std::shared_ptr<Encoding>& encoding = m_encodings[key];
        const quint64 change = m_keyChanges.value(key);
        if (!encoding || encoding->change != change)
            encoding = std::make_shared<Encoding>(*it, change);
        while (!encoding->done) {
            if (slice.elapsed() >= tranchetravail::kBudgetMs) {
                // Goes on at the next turn, unless writes are held by then.
                m_writeTimer.start();
                return;
            }
            encoding->advance();
        }
    }
    // A turn spent encoding leaves the writing to the next one.
    if (slice.elapsed() >= tranchetravail::kBudgetMs / 2) {
        m_writeTimer.start();
        return;
    }
    flush();
}

bool UserDefaults::flush(QString* raison)
{
    m_writeTimer.stop();
    if (!hasPendingWrite())
        return true;
    const QDir folder = QFileInfo(m_path).absoluteDir();
    QDir().mkpath(folder.absolutePath());

    // The values' own files first: the main file then names complete files.
    QStringList obsolete;
    QHash<QString, QJsonValue> encodedNow;
    QSet<QString> retry;
    for (const QString& key : std::as_const(m_dirty)) {
        const auto it = m_values.constFind(key);
        const QString previous = m_separate.value(key);
        if (!previous.isEmpty())
            m_separate.remove(key);
        if (it == m_values.cend()) {
            if (!previous.isEmpty())
                obsolete << previous;
            continue;
        }
        const bool raw = it->typeId() == QMetaType::QByteArray;
        QByteArray content;
        const std::shared_ptr<Encoding> made = m_encodings.value(key);
        if (raw) {
            content = it->toByteArray();
        } else if (made && made->done && made->change == m_keyChanges.value(key)) {
            content = made->bytes;
            // Small enough for the main file, which holds it as a member.
            if (content.size() <= kSeparateFileThreshold)
                encodedNow.insert(key, encode(*it));
        } else {
            const QJsonValue encoded = encode(*it);
            encodedNow.insert(key, encoded);
            content = QJsonDocument(encoded.toObject()).toJson(QJsonDocument::Compact);
        }
        if (content.size() <= kSeparateFileThreshold) {
            if (!previous.isEmpty())
                obsolete << previous;
            continue;
        }
        const QString name = separateFileName(key, raw);
        if (writeFile(folder.filePath(name), content)) {
            m_separate.insert(key, name);
            if (!previous.isEmpty() && previous != name)
                obsolete << previous;
        } else {
            // Kept in the main file rather than lost; its own file is tried
            // again at the next write.
            retry.insert(key);
            if (!previous.isEmpty())
                obsolete << previous;
        }
    }

    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (const auto s = m_separate.constFind(it.key()); s != m_separate.cend())
            root.insert(texteunicode::texteValide(it.key()),
                        QJsonObject{{s->endsWith(QLatin1String(".data")) ? kDataFileTag : kFileTag, *s}});
        else if (const auto e = encodedNow.constFind(it.key()); e != encodedNow.cend())
            root.insert(texteunicode::texteValide(it.key()), *e);
        else
            root.insert(texteunicode::texteValide(it.key()), encode(it.value()));
    }
    m_dirty = retry;
    m_encodings.clear();
    m_mainDirty = false;
    if (!writeFile(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented))) {
        // Tried again with the next change, or at exit. The files the main
        // file on disk still names are kept.
        m_mainDirty = true;
        if (raison)
            *raison = m_derniereErreur;
        return false;
    }
    for (const QString& name : std::as_const(obsolete)) {
        if (std::find(m_separate.cbegin(), m_separate.cend(), name) == m_separate.cend())
            QFile::remove(folder.filePath(name));
    }
    return true;
}

bool UserDefaults::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant UserDefaults::value(const QString& key) const
{
    return m_values.value(key);
}

QStringList UserDefaults::keys() const
{
    return m_values.keys();
}

bool UserDefaults::boolean(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s.toDouble() != 0.0;
    }
    return false;
}

qint64 UserDefaults::integer(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return 0;
        // A double beyond the integer range (a hand-edited or shared file)
        // clamps: converting it would be undefined.
        constexpr double kLimit = 9.2e18;
        return qint64(std::clamp(d, -kLimit, kLimit));
    }
    if (isNumber(v))
        return v.toLongLong();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return 0;
}

double UserDefaults::doubleValue(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant v = m_values.value(key);
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble());
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QDateTime> UserDefaults::date(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return v.toDateTime();
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v.toList();
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

bool UserDefaults::isStorable(const QVariant& value)
{
    return examine(value).storable;
}

bool UserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!isStorable(value))
        return false;
    setValues({{key, value}});
    return true;
}

void UserDefaults::remove(const QString& key)
{
    // Still a write as far as observers go, even of an absent key: the
    // platform announces it too.
    setValues({}, {key});
}

void UserDefaults::setValues(const QVariantMap& values, const QStringList& removedKeys)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Examen examen = examine(it.value());
        if (!examen.storable)
            continue;
        const QVariant v = examen.needsNormalising ? normalised(it.value()) : it.value();
        const auto old = m_values.constFind(it.key());
        const bool same = old != m_values.cend() && identical(*old, v);
        // Always the new value, so that reads give exactly what was set.
        m_values.insert(it.key(), v);
        if (!same)
            changeKey(it.key());
    }
    for (const QString& key : removedKeys) {
        if (m_values.remove(key) != 0)
            changeKey(key);
    }
    Q_EMIT changed();
}
