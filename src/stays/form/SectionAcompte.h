#pragma once

#include <QWidget>

class ChampSaisieMontant;
class NewReservationForm;
class QCheckBox;
class QDateEdit;
class QLabel;

// The content of the card "Acompte": the deposit with its "Payé" box and
// date, and the notice shown when the deposit was lowered to the stay's
// amount.
class SectionAcompte : public QWidget
{
    Q_OBJECT
public:
    SectionAcompte(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    QLabel* titre() const { return m_titre; }
    ChampSaisieMontant* montant() const { return m_montant; }
    QCheckBox* casePaye() const { return m_casePaye; }
    QDateEdit* date() const { return m_date; }
    QLabel* notice() const { return m_notice; }

private:
    NewReservationForm& m_form;
    QLabel* m_titre = nullptr;
    ChampSaisieMontant* m_montant = nullptr;
    QCheckBox* m_casePaye = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_notice = nullptr;
};
