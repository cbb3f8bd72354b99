#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Settings;
class UserDefaults;

// The common general conditions being edited, shared by every settings page
// open at once (the settings window and the page of the main window), so that
// what one shows is what the other writes when it closes. The text starts from
// conditionsParDefaut and each change is written at once, as typed, to the
// user default "customConditions". Main thread only.
class ConditionsCommunes : public QObject
{
    Q_OBJECT
public:
    static inline const QString kCle = QStringLiteral("customConditions");

    // The instance of the pages open on those defaults, made on first use and
    // gone with the last page: a page built later starts again from what is
    // stored.
    static std::shared_ptr<ConditionsCommunes> partagees(UserDefaults& defaults);

    explicit ConditionsCommunes(UserDefaults& defaults);

    QString texte() const { return m_texte; }
    // A change typed by the owner: kept and written as typed.
    void saveCustomConditions(const QString& texte);
    // Writes the current text again (a page closes), unless it is the one stored.
    void enregistrer();

Q_SIGNALS:
    void texteChange(const QString& texte);

private:
    UserDefaults& m_defaults;
    QString m_texte;
};

namespace conditionscommunes {

// The names of the accommodations whose own general conditions replace the
// common ones ("Hébergement sans nom" without a name), sorted on their
// Unicode values.
QStringList gitesWithOwnConditions(const QList<Settings*>& gites);

// The note under the editor; empty without such an accommodation.
QString note(const QStringList& noms);

} // namespace conditionscommunes
