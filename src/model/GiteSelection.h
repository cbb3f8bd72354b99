#pragma once

#include <QObject>
#include <QString>

class UserDefaults;

// The active accommodation that filters the pages: a giteID, or "__all__".
// One per process, on the main thread. Every assignment, also of the same
// value, is announced and saved under "selectedGiteID".
class GiteSelection : public QObject
{
    Q_OBJECT
public:
    static inline const QString kTous = QStringLiteral("__all__");
    static inline const QString kCleDefaults = QStringLiteral("selectedGiteID");

    // The selection saved under "selectedGiteID", else "__all__".
    static GiteSelection* fromDefaults(UserDefaults& defaults, QObject* parent = nullptr);

    GiteSelection(UserDefaults& defaults, const QString& initial, QObject* parent = nullptr);

    QString selectedID() const { return m_selectedID; }
    void setSelectedID(const QString& id);
    bool isAll() const { return m_selectedID == kTous; }

Q_SIGNALS:
    void selectedIDChanged(const QString& id);

private:
    UserDefaults& m_defaults;
    QString m_selectedID;
};
