#pragma once

#include <QString>
#include <QStringList>

class Client;
class ObjectContext;

// The state and operations of the sheet that creates or edits a guest.
// Nothing reaches the record before enregistrerClient(); the guest's payment
// date and stays are never touched.
class ClientForm
{
public:
    static inline const QString kModeParDefaut = QStringLiteral("Carte bancaire");

    // For a new guest when client is null.
    explicit ClientForm(Client* client = nullptr);

    Client* client() const { return m_client; }
    QString titre() const;

    // "Carte bancaire", "Virement", "Chèque", "Espèces", "Autre".
    static const QStringList& paymentOptions();
    // The options, then the current payment method when it is none of them:
    // a guest keeps a method stored some other way until the owner picks one.
    QStringList optionsAffichees() const;

    // Fills the fields from the guest (absent values give empty texts, an
    // absent payment method gives "Carte bancaire").
    void chargerClient();

    // The first name, else the last name, has a character once trimmed.
    bool formulaireValide() const;

    // Writes the fields (names, phone and e-mail trimmed, the others as they
    // are) into the guest, inserted now when new, and saves. A failed save
    // rolls the context back and shows kTitreEnregistrementImpossible; the
    // fields keep what was typed. True once saved.
    bool enregistrerClient(ObjectContext& context);

    QString firstName;
    QString lastName;
    QString phone;
    QString email;
    QString address;
    QString notes;
    QString paymentMethod = kModeParDefaut;

private:
    Client* m_client = nullptr;
};
