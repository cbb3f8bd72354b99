#pragma once

#include <QWidget>

class MenuSobre;
class NewReservationForm;
class QCheckBox;
class QDateEdit;
class QLabel;

// The content of the card "Solde": what remains after the deposit with its
// "Payé" box and date while something remains, the message of a deposit
// still awaited, and the payment method.
class SectionSolde : public QWidget
{
    Q_OBJECT
public:
    SectionSolde(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    QLabel* solde() const { return m_solde; }
    QCheckBox* casePaye() const { return m_casePaye; }
    QDateEdit* date() const { return m_date; }
    QLabel* message() const { return m_message; }
    MenuSobre* modeReglement() const { return m_mode; }

private:
    NewReservationForm& m_form;
    QLabel* m_solde = nullptr;
    QCheckBox* m_casePaye = nullptr;
    QDateEdit* m_date = nullptr;
    QLabel* m_message = nullptr;
    MenuSobre* m_mode = nullptr;
};
