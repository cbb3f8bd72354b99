#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class MigrationDonnees;
class ObjectContext;
class UserDefaults;

// The storage card's operations on the location of the data folder: migrate
// (copy the data folder in use into another root and record that root), link
// (record a root that already holds a store of ours), and back to the local
// default. They only change the storage bookmark that the next start reads:
// the store in use stays open and the data root stays the same for the life
// of the process; the alerts ask the owner to start Tavronik again.
class EmplacementStockage : public QObject
{
    Q_OBJECT
public:
    EmplacementStockage(ObjectContext& context, UserDefaults& defaults, QObject* parent = nullptr);
    ~EmplacementStockage() override;

    // The root of the store in use when it is not the local default, else
    // the empty text.
    QString dossierPersonnalise() const { return m_dossierPersonnalise; }
    void rafraichir();

    // The folder panels; their answer runs the operation.
    void chooseMigrationFolder(QObject* contexte);
    void chooseExistingFolder(QObject* contexte);

    void migrerDonnees(const QString& destination);
    void lierDossierExistant(const QString& dossier);
    // Asks first, then goes back to the local folder.
    void demanderRetourLocal();
    void revenirAuDossierLocal();

    bool migrationEnCours() const { return m_migration != nullptr; }
    // Removes what a migration that never ended left in its destination
    // (the application killed during the copy); nothing while one runs.
    void retirerCopieInterrompue();
    MigrationDonnees* migration() const { return m_migration; }

    static QString texteExplication();
    static QString texteDossierLocal();

Q_SIGNALS:
    void dossierChange();
    void migrationCommencee();
    void progression(qint64 fait, qint64 total);
    // Before the alert of the result.
    void migrationTerminee();

private:
    void choisirDossier(const QString& titre, QObject* contexte,
                        void (EmplacementStockage::*operation)(const QString&));
    void finMigration();
    // Sets and removes keys of the preferences, then writes them at once;
    // false, with the keys put back and kTitreEnregistrementImpossible shown,
    // when the preferences file could not be written.
    bool enregistrerEmplacement(const QVariantMap& valeurs, const QStringList& retirees);

    ObjectContext& m_context;
    UserDefaults& m_defaults;
    QString m_dossierPersonnalise;
    // The migration running, a child of this object.
    MigrationDonnees* m_migration = nullptr;
};
