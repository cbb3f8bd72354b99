#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class GiteSelection;
class ObjectContext;
class Settings;
class UserDefaults;

// The state and operations of the accommodations page: which accommodation
// it shows (its own choice, remembered in "hebergementsDernierGiteID", apart
// from the main window's selection), the stays of each one, the save rule
// every card goes through, and the creation and deletion of accommodations.
// Widget-free; the view shows what it says.
class PageHebergements : public QObject
{
    Q_OBJECT
public:
    static inline const QString kCleDernierGite = QStringLiteral("hebergementsDernierGiteID");
    static inline const QString kMessageEchecEnregistrement =
        QStringLiteral("Les modifications n'ont pas pu être enregistrées : ");

    // The per-accommodation keys are those of the standard user defaults,
    // where every reader looks for them; `defaults` holds the page's own key.
    PageHebergements(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                     QObject* parent = nullptr);

    ObjectContext& context() const { return m_context; }

    // Every accommodation, by sortOrder.
    QList<Settings*> settingsList() const;

    QString selectedGiteID() const;
    void setSelectedGiteID(const QString& giteID);
    // The accommodation whose giteID is present and equals selectedGiteID,
    // else the first one, else none.
    Settings* giteAffiche() const;
    // Whether the chip of that accommodation is the shown one (two absent
    // identifiers are equal).
    bool estAffiche(const Settings& gite) const;
    // A chip chosen: its giteID, or "" without one, becomes the choice.
    void choisir(const Settings& gite);
    // When the page comes on screen: a remembered identifier that names no
    // accommodation is replaced by the first one's.
    void verifierHebergementAffiche();

    // The stays of each accommodation, whatever their status, counted in one
    // pass over all stays.
    class ComptesSejours
    {
    public:
        int pour(const Settings& gite) const;

    private:
        friend class PageHebergements;
        QHash<QString, int> m_parID;
        int m_sansID = 0;
    };
    ComptesSejours comptesSejours() const;
    int reservationsDuGite(const Settings& gite) const;

    // The save rule of every card: saves only when something changed. A
    // failure keeps the edits in the context and on screen, logs it and sets
    // the page message. Returns false on a failure only.
    bool enregistrer();

    // The page message, shown in the alert "Hébergement" while set.
    std::optional<QString> message() const { return m_message; }
    void effacerMessage();

    // Deletion. demanderSuppression either sets the message (refused) or the
    // accommodation awaiting confirmation.
    std::optional<QString> refusSuppression(const Settings& gite) const;
    void demanderSuppression(Settings* gite);
    Settings* giteASupprimer() const { return m_giteASupprimer; }
    void annulerSuppression() { m_giteASupprimer = nullptr; }
    // The question's text; `factures` counts the invoices that refer to it.
    static QString texteConfirmationSuppression(const Settings& gite, qsizetype factures);
    // Deletes and saves; on success removes what the accommodation owned
    // outside the store, in order, and shows the next accommodation. A failed
    // save rolls back and sets the message. Returns whether it was deleted.
    bool supprimerHebergement(Settings* gite);

    // Creation: the names the sheet must not take again, and the new record.
    QStringList nomsExistants() const;
    Settings* ajouterHebergement(const QString& nom, const QString& colorKey);

    // Raised after each change of an accommodation's country: the cards are
    // built again.
    int paysVersion() const { return m_paysVersion; }
    void signalerChangementPays();

Q_SIGNALS:
    void messageChanged();
    // The shown accommodation or the list of chips may have changed.
    void affichageChanged();
    void paysChanged();

private:
    void definirMessage(const QString& texte);

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    UserDefaults& m_defaults;
    std::optional<QString> m_message;
    Settings* m_giteASupprimer = nullptr;
    int m_paysVersion = 0;
};
