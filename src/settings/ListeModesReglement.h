#pragma once

#include <QString>
#include <QStringList>

class UserDefaults;

// The state of the payment-modes card: the owner's modes as last read and the
// new-mode field. The modes themselves live in the user defaults
// (model/ModesReglement); nothing is kept here beyond what the card shows.
class ListeModesReglement
{
public:
    explicit ListeModesReglement(UserDefaults& defaults);

    QStringList personnalises;
    QString nouveau;

    // "Proposés par défaut : Carte bancaire, …" and how to add and remove.
    static QString introduction();

    // "Ajouter" is offered once the field holds more than spaces and tabs.
    bool peutAjouter() const;
    // Adds the field's text (a blank text or a mode already offered adds
    // nothing), clears the field and reads the list again.
    void ajouter();
    void retirer(const QString& mode);
    void recharger();

private:
    UserDefaults& m_defaults;
};
