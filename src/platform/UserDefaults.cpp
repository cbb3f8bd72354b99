#include "platform/UserDefaults.h"

#include "platform/DateReference.h"

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/TexteUnicode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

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
        return QJsonObject{{"string", unicode::texteValide(v.toString())}};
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
            o.insert(unicode::texteValide(it.key()), encode(it.value()));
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
        return QVariant(unicode::texteValide(v.toString()));
    case QMetaType::QStringList:
        return QVariant(v.toList());
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& item : v.toList())
            out.append(normalised(item));
        return QVariant(out);
    }
    case QMetaType::QVariantMap: {
        QVariantMap out;
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            out.insert(it.key(), normalised(it.value()));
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

} // namespace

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
    load();
}

void UserDefaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    bool readable = file.open(QIODevice::ReadOnly);
    QVariantMap values;
    if (readable) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        readable = error.error == QJsonParseError::NoError && doc.isObject();
        if (readable) {
            const QJsonObject root = doc.object();
            for (auto it = root.begin(); it != root.end() && readable; ++it) {
                auto v = decode(it.value());
                readable = v.has_value();
                if (v)
                    values.insert(it.key(), *v);
            }
        }
        file.close();
    }
    if (readable) {
        m_values = values;
        return;
    }
    // Never write over a file we could not read: keep it aside for the owner.
    const QString aside = m_path + QStringLiteral(".illisible-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(m_path, aside))
        m_misDeCote = aside;
    console::print(QStringLiteral("⚠️ Préférences illisibles, mises de côté sous : ") + aside);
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

void UserDefaults::persist()
{
    QJsonObject root;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        root.insert(unicode::texteValide(it.key()), encode(it.value()));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString error;
    if (!writeFileAtomically(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented), &error))
        console::print(QStringLiteral("❌ Préférences non enregistrées : ") + error);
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
    return !encode(normalised(value)).isNull() &&
           (value.typeId() != QMetaType::QVariantList ||
            std::all_of(value.toList().cbegin(), value.toList().cend(), isStorable)) &&
           (value.typeId() != QMetaType::QVariantMap ||
            std::all_of(value.toMap().cbegin(), value.toMap().cend(), isStorable));
}

bool UserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!isStorable(value))
        return false;
    m_values.insert(key, normalised(value));
    persist();
    Q_EMIT changed();
    return true;
}

void UserDefaults::remove(const QString& key)
{
    if (m_values.remove(key) == 0) {
        // Still a write as far as observers go: the platform announces it too.
        Q_EMIT changed();
        return;
    }
    persist();
    Q_EMIT changed();
}

void UserDefaults::setValues(const QVariantMap& values, const QStringList& removedKeys)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (isStorable(it.value()))
            m_values.insert(it.key(), normalised(it.value()));
    }
    for (const QString& key : removedKeys)
        m_values.remove(key);
    persist();
    Q_EMIT changed();
}
