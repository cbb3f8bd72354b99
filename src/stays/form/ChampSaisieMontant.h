#pragma once

#include "stays/form/NewReservationForm.h"

#include <QLineEdit>

// An amount field of the reservation form. It holds no value of its own: it
// tells the form when it gains the focus, each text typed, Return (which
// commits the amount and stays in the field), Escape (which drops a text not
// yet committed) and the loss of the focus (which commits), and shows the
// form's text for it. A focus that only leaves for a menu or another window
// is not a loss: the typing goes on when it comes back.
class ChampSaisieMontant : public QLineEdit
{
    Q_OBJECT
public:
    ChampSaisieMontant(NewReservationForm& form, NewReservationForm::ChampMontant champ, QWidget* parent = nullptr);

    NewReservationForm::ChampMontant champ() const { return m_champ; }
    // Shows the form's text and enabled state for this field.
    void rafraichir();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NewReservationForm& m_form;
    NewReservationForm::ChampMontant m_champ;
};
