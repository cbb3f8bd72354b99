/*
 * Shows the user's payment modes as rows rebuilt from m_liste, which holds both the modes and the
 * text being typed. Adding and removing go through m_liste first, then afficherLignes() redraws
 * every row from it. Reloading happens on demand or when the page is shown.
 */
#include "settings/ModesReglementSection.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ModesReglementSection::ModesReglementSection(UserDefaults& defaults, QWidget* parent)
    : SettingsSection(QStringLiteral("Modes de règlement"), QStringLiteral("creditcard"), parent), m_liste(defaults)
{
    setObjectName(QStringLiteral("section-modes-reglement"));
    contenu()->setSpacing(10);
    contenu()->addWidget(settingssection::texteGris(ListeModesReglement::introduction(), 11, corps()));

    auto* lignes = new QWidget(corps());
    m_lignes = new QVBoxLayout(lignes);
    m_lignes->setContentsMargins(0, 0, 0, 0);
    m_lignes->setSpacing(4);
    contenu()->addWidget(lignes);
    // Built here, once: the rows come before the field in the Tab order, as
    // on screen, and they are laid out with the page for its first frame.
    afficherLignes();

    auto* ajout = new QHBoxLayout();
    ajout->setSpacing(8);
    m_nouveau = new QLineEdit(corps());
    m_nouveau->setObjectName(QStringLiteral("nouveau-mode"));
    m_nouveau->setPlaceholderText(QStringLiteral("Nouveau mode (ex. Chèques-vacances)"));
    m_nouveau->setMaximumWidth(300);
    m_nouveau->setFont(fonts::systeme(13));
    ajout->addWidget(m_nouveau, 1);
    m_ajouter = new QPushButton(QStringLiteral("Ajouter"), corps());
    m_ajouter->setObjectName(QStringLiteral("ajouter-mode"));
    m_ajouter->setEnabled(false);
    ajout->addWidget(m_ajouter);
    ajout->addStretch(1);
    contenu()->addLayout(ajout);

    // textEdited follows the user's typing only and is silent when the code changes the field,
    // which is why effacerSaisie() resets the list's text and the button itself.
    connect(m_nouveau, &QLineEdit::textEdited, this, [this](const QString& texte) {
        m_liste.nouveau = texte;
        m_ajouter->setEnabled(m_liste.peutAjouter());
    });
    connect(m_nouveau, &QLineEdit::returnPressed, this, &ModesReglementSection::ajouter);
    connect(m_ajouter, &QPushButton::clicked, this, &ModesReglementSection::ajouter);
}

QList<QPushButton*> ModesReglementSection::boutonsRetirer() const
{
    // Finds the buttons by their object name under the rows' container, so the name given in
    // afficherLignes() must stay the same as this one.
    return m_lignes->parentWidget()->findChildren<QPushButton*>(QStringLiteral("retirer-mode"));
}

void ModesReglementSection::recharger()
{
    m_liste.recharger();
    afficherLignes();
}

void ModesReglementSection::showEvent(QShowEvent* event)
{
    SettingsSection::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns; only a
    // show made by the application reloads the list.
    if (event->spontaneous())
        return;
    // The rows were just built from the list: built again only if it changed.
    const QStringList affiches = m_liste.personnalises;
    m_liste.recharger();
    if (m_liste.personnalises != affiches)
        afficherLignes();
}

void ModesReglementSection::effacerSaisie()
{
    m_liste.nouveau.clear();
    m_nouveau->clear();
    m_ajouter->setEnabled(false);
}

void ModesReglementSection::ajouter()
{
    // Must precede effacerSaisie(), which empties the text that the list is to add.
    m_liste.ajouter();
    effacerSaisie();
    afficherLignes();
}

void ModesReglementSection::afficherLignes()
{
    settingssection::viderLignes(m_lignes);
    QWidget* parent = m_lignes->parentWidget();
    for (const QString& mode : std::as_const(m_liste.personnalises)) {
        auto* ligne = new QWidget(parent);
        auto* rangee = new QHBoxLayout(ligne);
        rangee->setContentsMargins(0, 2, 0, 2);
        rangee->addWidget(textstyle::label(mode, 13, QFont::Normal, textstyle::primaire(), ligne), 0, Qt::AlignVCenter);
        rangee->addStretch(1);
        auto* retirer = new QPushButton(ligne);
        retirer->setObjectName(QStringLiteral("retirer-mode"));
        retirer->setFlat(true);
        retirer->setCursor(Qt::PointingHandCursor);
        retirer->setIcon(symbols::icone(QStringLiteral("trash"), textstyle::secondaire(), 14));
        retirer->setToolTip(QStringLiteral("Retirer ce mode de la liste"));
        // mode is captured by value: the reference belongs to the loop, and retirer() changes the
        // list it points into.
        connect(retirer, &QPushButton::clicked, this, [this, mode] {
            m_liste.retirer(mode);
            afficherLignes();
        });
        rangee->addWidget(retirer, 0, Qt::AlignVCenter);
        m_lignes->addWidget(ligne);
        m_lignes->addWidget(settingssection::separateur(parent));
    }
    // With no mode the container is hidden, since a visible empty one would still take its share
    // of the layout's spacing.
    m_lignes->parentWidget()->setVisible(!m_liste.personnalises.isEmpty());
}
