/*
 * Builds a card with a check box and two groups of widgets, one holding the editor of the
 * accommodation's own text, the other a read-only display of the common text. The record decides
 * which group is seen: a click writes it, then tells the owner, then refreshes the card from what
 * is now stored. The card keeps a reference to the Settings, which must outlive it.
 */
#include "accommodations/cards/ConditionsGeneralesCard.h"

#include "accommodations/cards/ConditionsGenerales.h"
#include "accommodations/cards/TexteEditeur.h"
#include "accommodations/cards/TextesCarte.h"
#include "documents/ConditionsContrat.h"
#include "model/Settings.h"
#include "ui/Encadre.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kTitre = QStringLiteral("Conditions générales — ");

// Gives back the container, which is shown or hidden as a whole, and through colonne its layout,
// which receives the content.
QWidget* groupe(QWidget* parent, QVBoxLayout** colonne)
{
    auto* w = new QWidget(parent);
    *colonne = new QVBoxLayout(w);
    (*colonne)->setContentsMargins(0, 0, 0, 0);
    (*colonne)->setSpacing(10);
    return w;
}
} // namespace

ConditionsGeneralesCard::ConditionsGeneralesCard(Settings& gite, std::function<void()> onChange, QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    m_titre = stylecarte::entete(colonne(), QStringLiteral("doc.text"), textescarte::titreCarte(kTitre, gite), this);
    m_communes = new QCheckBox(QStringLiteral("Utiliser les conditions générales communes (Paramètres)"), this);
    m_communes->setFont(textstyle::font(13));
    // clicked is emitted for the user's action and not for setChecked(), so the refresh below can
    // set the tick without writing the record. With toggled, a mere refresh could replace the text
    // being kept.
    connect(m_communes, &QCheckBox::clicked, this, [this, onChange](bool communes) {
        conditionsgenerales::definirConditionsCommunes(m_gite, communes);
        if (onChange)
            onChange();
        actualiser();
    });
    colonne()->addWidget(m_communes);

    QVBoxLayout* propres = nullptr;
    m_propres = groupe(this, &propres);
    propres->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Ces conditions remplacent les conditions communes sur les contrats de cet hébergement. Une "
                       "ligne par condition."),
        12, m_propres));
    m_editeur =
        new TexteEditeur(gite, {&Settings::termsAndConditions, &Settings::setTermsAndConditions}, 150, onChange, this);
    propres->addWidget(m_editeur);
    colonne()->addWidget(m_propres);

    QVBoxLayout* partagees = nullptr;
    m_partagees = groupe(this, &partagees);
    partagees->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Texte appliqué sur les contrats de cet hébergement, modifiable dans Paramètres :"), 12,
        m_partagees));
    // The common text is read once, when the card is built.
    m_texteCommun = stylecarte::texteSecondaire(conditionscontrat::conditionsParDefaut(), 12, m_partagees);
    // Lets the text be selected and copied with the mouse, but not edited.
    m_texteCommun->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_texteCommun->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_texteCommun->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_texteCommun->setContentsMargins(8, 8, 8, 8);
    encadre::encadrerTexte(m_texteCommun, {QColor(128, 128, 128, 13), QColor(128, 128, 128, 51), 6});
    partagees->addWidget(m_texteCommun);
    colonne()->addWidget(m_partagees);

    // Comes last because the refresh uses the title, the check box and both groups.
    actualiserCarte();
}

void ConditionsGeneralesCard::actualiserCarte()
{
    m_titre->setText(textescarte::titreCarte(kTitre, m_gite));
    const bool communes = conditionsgenerales::utiliserConditionsCommunes(m_gite);
    m_communes->setChecked(communes);
    // The two conditions are opposites, so one group shows at a time: a blank text gives communes
    // = true, which hides the editor and shows the common text.
    stylecarte::montrer(m_propres, !communes);
    stylecarte::montrer(m_partagees, communes);
}
