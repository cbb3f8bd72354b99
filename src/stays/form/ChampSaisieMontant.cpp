/*
 * Passes what happens in an amount field on to the form, which keeps the text being typed, then
 * shows the form's text again on rafraichir. Typing, focus and keys each call a form method with
 * the field's own identifier, so one class serves several amounts.
 */
#include "stays/form/ChampSaisieMontant.h"

#include "stays/form/AffichageSejour.h"
#include "stays/form/ElementsFormulaire.h"
#include "ui/ChampTexte.h"
#include "ui/Fonts.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Focus that goes to a menu (the field's own context menu) or to another
// window (an alert) comes back: the amount is still being typed.
bool focusPassager(Qt::FocusReason raison)
{
    return raison == Qt::PopupFocusReason || raison == Qt::ActiveWindowFocusReason;
}

} // namespace

ChampSaisieMontant::ChampSaisieMontant(NewReservationForm& form, NewReservationForm::ChampMontant champ,
                                       QWidget* parent)
    : QLineEdit(parent), m_form(form), m_champ(champ)
{
    setPlaceholderText(QStringLiteral("0,00"));
    setFont(fonts::systeme(13));
    // textEdited fires for the user's edits but not for setText, so a text written by the form
    // does not come back as typing.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& texte) { m_form.modifierTexteSaisi(m_champ, texte); });
}

void ChampSaisieMontant::rafraichir()
{
    const QString texte = m_form.texteChamp(m_champ);
    const QSignalBlocker bloque(this);
    champtexte::montrerTexte(this, texte);
    elementsformulaire::definirActif(
        this,
        affichagesejour::champActif(m_champ, m_form.tarif(), m_form.estSejourOffert(), m_form.versementPlateforme()));
}

void ChampSaisieMontant::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!focusPassager(event->reason()))
        m_form.commencerSaisie(m_champ);
}

void ChampSaisieMontant::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Uses the same test as focusInEvent: a passing loss commits nothing, and the return from it
    // does not begin a second entry.
    if (!focusPassager(event->reason()))
        m_form.terminerSaisie(m_champ);
}

void ChampSaisieMontant::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QLineEdit's handler is skipped, so returnPressed and editingFinished are not emitted for
        // this key, and accepting the event keeps it from the parent widgets.
        m_form.validerSaisie(m_champ);
        event->accept();
        return;
    case Qt::Key_Escape:
        // With nothing to drop, Escape closes the form as everywhere else.
        if (m_form.saisies().texteEnAttente(m_champ)) {
            m_form.annulerSaisie(m_champ);
            event->accept();
            return;
        }
        event->ignore();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
