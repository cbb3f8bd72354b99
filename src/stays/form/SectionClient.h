#pragma once

#include "platform/ObjectContext.h"
#include "stays/form/MenuSobre.h"

#include <QList>
#include <QWidget>

class Client;
class NewReservationForm;
class QLineEdit;

// The content of the card "Client": the directory picker, then the guest's
// name, phone, e-mail and address, in one row of proportional columns.
class SectionClient : public QWidget
{
    Q_OBJECT
public:
    SectionClient(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    MenuSobre* repertoire() const { return m_repertoire; }
    QLineEdit* nom() const { return m_nom; }
    QLineEdit* telephone() const { return m_telephone; }
    QLineEdit* email() const { return m_email; }
    QLineEdit* adresse() const { return m_adresse; }

private:
    NewReservationForm& m_form;
    MenuSobre* m_repertoire = nullptr;
    QLineEdit* m_nom = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_adresse = nullptr;
    // The guests of the picker's entries, in their order.
    QList<Client*> m_clients;
};
