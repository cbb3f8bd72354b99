#include "accommodations/cards/ChampLigne.h"

#include "ui/CadreChamp.h"
#include "ui/ChampTexte.h"
#include "ui/Fonts.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// A menu or the field's own context menu takes the focus for a moment, and a
// window that goes to the back keeps its focused field: neither ends the
// owner's editing.
bool finDeSaisie(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

ChampLigne::ChampLigne(std::unique_ptr<EtatChampLigne> etat, QWidget* parent)
    : QLineEdit(parent), m_etat(std::move(etat))
{
    setFont(fonts::systeme(13));
    cadrechamp::copierDUneImage(this);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texte) {
        if (!m_termine)
            m_etat->modifierTexte(texte);
    });
    afficher();
}

void ChampLigne::afficher()
{
    // Only when it differs, so that the insertion point stays.
    champtexte::montrerTexte(this, m_etat->texte());
}

void ChampLigne::actualiser()
{
    if (m_termine)
        return;
    m_etat->valeurStockeeChangee();
    afficher();
}

void ChampLigne::terminerSaisie()
{
    if (m_termine)
        return;
    m_etat->disparaitre();
    m_termine = true;
}

void ChampLigne::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_termine || !finDeSaisie(event) || m_etat->enEdition())
        return;
    m_etat->prendreFocus();
    afficher();
}

void ChampLigne::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_termine || !finDeSaisie(event))
        return;
    m_etat->perdreFocus();
    afficher();
}

void ChampLigne::keyPressEvent(QKeyEvent* event)
{
    const bool retour = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_termine && retour) {
        m_etat->retour();
        afficher();
        event->accept();
        return;
    }
    if (!m_termine && event->key() == Qt::Key_Escape) {
        m_etat->echap();
        afficher();
        clearFocus();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
