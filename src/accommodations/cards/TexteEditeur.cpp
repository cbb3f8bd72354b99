/*
 * Binds a multi-line editor to an edit state: keystrokes go into the state, the end of editing
 * commits it, and the state's text is written back to the editor. terminerSaisie() closes this
 * path for good, after which signals and refreshes are ignored.
 */
#include "accommodations/cards/TexteEditeur.h"

#include "ui/Fonts.h"
#include "ui/ScrollFriendlyTextEditor.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TexteEditeur::TexteEditeur(Settings& gite, AttributTexte attribut, int hauteur, std::function<void()> onCommit,
                           QWidget* parent)
    : QWidget(parent), m_etat(gite, attribut, std::move(onCommit))
{
    setFixedHeight(hauteur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    // Leaves room for the outline drawn by paintEvent().
    layout->setContentsMargins(1, 1, 1, 1);
    m_editeur = new ScrollFriendlyTextEditor(fonts::systeme(13), this);
    layout->addWidget(m_editeur);
    connect(m_editeur, &ScrollFriendlyTextEditor::textEdited, this, [this](const QString& texte) {
        if (!m_termine)
            m_etat.modifierTexte(texte);
    });
    connect(m_editeur, &ScrollFriendlyTextEditor::editingEnded, this, [this] {
        if (m_termine)
            return;
        // The state may have altered the text, for example by trimming it, so it is shown again.
        m_etat.terminerEdition();
        afficher();
    });
    afficher();
}

void TexteEditeur::afficher()
{
    m_editeur->updateText(m_etat.texte());
}

void TexteEditeur::actualiser()
{
    if (m_termine)
        return;
    m_etat.valeurStockeeChangee();
    afficher();
}

void TexteEditeur::terminerSaisie()
{
    if (m_termine)
        return;
    m_etat.disparaitre();
    // From here on, a late signal from the editor no longer reaches the state.
    m_termine = true;
}

void TexteEditeur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(QPen(QColor(128, 128, 128, 51), 1));
    p.drawPath(forme);
}
