#pragma once

#include "stays/ClientForm.h"

#include <QDialog>

class Client;
class ObjectContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollFriendlyTextEditor;

// The sheet that creates a guest (client null) or edits one: identity,
// contact, preferred payment method and notes. Only "Enregistrer" writes to
// the store; a failed save keeps the sheet open with what was typed.
class ClientFormView : public QDialog
{
    Q_OBJECT
public:
    ClientFormView(ObjectContext& context, Client* client, QWidget* parent = nullptr);

    const ClientForm& form() const { return m_form; }
    QLabel* titre() const { return m_titre; }
    QLineEdit* champPrenom() const { return m_prenom; }
    QLineEdit* champNom() const { return m_nom; }
    QLineEdit* champTelephone() const { return m_telephone; }
    QLineEdit* champEmail() const { return m_email; }
    QLineEdit* champAdresse() const { return m_adresse; }
    QComboBox* menuPaiement() const { return m_paiement; }
    ScrollFriendlyTextEditor* editeurNotes() const { return m_notes; }
    QPushButton* boutonAnnuler() const { return m_annuler; }
    QPushButton* boutonEnregistrer() const { return m_enregistrer; }

    // "Enregistrer": writes and saves, then closes the sheet.
    void enregistrer();

private:
    void remplir();
    void rafraichir();

    ObjectContext& m_context;
    ClientForm m_form;
    QLabel* m_titre = nullptr;
    QLineEdit* m_prenom = nullptr;
    QLineEdit* m_nom = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_adresse = nullptr;
    QComboBox* m_paiement = nullptr;
    ScrollFriendlyTextEditor* m_notes = nullptr;
    QPushButton* m_annuler = nullptr;
    QPushButton* m_enregistrer = nullptr;
};
