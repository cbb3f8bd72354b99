/*
 * Builds the sheet's widgets once, then lets signals drive it: each edit of the name is copied
 * into m_form, and rafraichir() derives the warning and the button state from there. A click on
 * the create button runs creerHebergement(), which takes the name and colour from the form, passes
 * them to the callback and accepts the dialog.
 */
#include "accommodations/NewGiteSheet.h"

#include "model/Palette.h"
#include "ui/ColorPickerRow.h"
#include "ui/Colors.h"
#include "ui/SheetLayout.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewGiteSheet::NewGiteSheet(QStringList nomsExistants, std::function<void(const QString&, const QString&)> onCreate,
                           QWidget* parent)
    : QDialog(parent), m_form(std::move(nomsExistants)), m_onCreate(std::move(onCreate))
{
    QVBoxLayout* colonne = sheetlayout::preparer(this, QStringLiteral("Nouvel hébergement"), 440, 18);
    QWidget* contenu = colonne->parentWidget();

    auto* nom = new QVBoxLayout();
    nom->setSpacing(6);
    nom->addWidget(
        textstyle::label(QStringLiteral("Nom de l'hébergement"), 12, QFont::Medium, textstyle::secondaire(), contenu));
    m_nom = new QLineEdit(contenu);
    m_nom->setPlaceholderText(QStringLiteral("Ex : Studio du lac"));
    nom->addWidget(m_nom);
    m_nomPris = textstyle::label(QStringLiteral("Un hébergement porte déjà ce nom."), 11, QFont::Normal,
                                 textstyle::rouge(), contenu);
    nom->addWidget(m_nomPris);
    colonne->addLayout(nom);

    auto* couleur = new QVBoxLayout();
    couleur->setSpacing(8);
    couleur->addWidget(
        textstyle::label(QStringLiteral("Couleur"), 12, QFont::Medium, textstyle::secondaire(), contenu));
    m_couleurs = new ColorPickerRow(m_form.colorKey, 16, 0.45, 6, contenu);
    couleur->addWidget(m_couleurs);
    colonne->addLayout(couleur);

    QLabel* suite =
        textstyle::label(QStringLiteral("Vous renseignerez ensuite l'adresse, le propriétaire et les tarifs dans "
                                        "l'interface."),
                         11, QFont::Normal, textstyle::secondaire(), contenu);
    suite->setWordWrap(true);
    colonne->addWidget(suite);

    // Return in the name field presses the default button, "Créer", which is
    // disabled while the name cannot be taken.
    const sheetlayout::Boutons boutons = sheetlayout::ajouterBoutons(this, colonne, QStringLiteral("Créer"));
    m_annuler = boutons.annuler;
    m_creer = boutons.valider;
    const QColor corail = colors::toQColor(Palette::coral());
    // HexArgb writes the alpha into the disabled colour; plain name() gives #RRGGBB and would lose
    // it.
    m_creer->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; "
                                          "border-radius: 5px; padding: 4px 14px; }"
                                          "QPushButton:disabled { background-color: %2; }")
                               .arg(corail.name(), colors::toQColor(Palette::coral(), 0.4).name(QColor::HexArgb)));

    connect(m_nom, &QLineEdit::textChanged, this, [this](const QString& texte) {
        m_form.name = texte;
        rafraichir();
    });
    // No rafraichir() here: the colour plays no part in either check.
    connect(m_couleurs, &ColorPickerRow::colorKeyChanged, this, [this](const QString& cle) { m_form.colorKey = cle; });
    connect(m_creer, &QPushButton::clicked, this, &NewGiteSheet::creerHebergement);

    m_nom->setFocus();
    // No textChanged has fired yet, so this call sets the warning and the button for the empty
    // name.
    rafraichir();
}

void NewGiteSheet::rafraichir()
{
    m_nomPris->setVisible(m_form.nomDejaPris());
    // peutCreer() also refuses a blank name, so the button can be disabled with no warning shown.
    m_creer->setEnabled(m_form.peutCreer());
}

void NewGiteSheet::creerHebergement()
{
    // One sheet creates one accommodation, however the button is pressed.
    if (m_cree)
        return;
    // A refusal leaves m_cree false and the sheet open, so a corrected name can still be created.
    const auto creation = m_form.creer();
    if (!creation)
        return;
    // Set before the callback runs: a second call arriving meanwhile, for instance from a nested
    // event loop, returns at once.
    m_cree = true;
    if (m_onCreate)
        m_onCreate(creation->first, creation->second);
    accept();
}
