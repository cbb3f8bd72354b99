/*
 * Builds the guest sheet as a scrolling column of cards above a fixed row of buttons, and keeps
 * its widgets and a ClientForm in step. The constructor loads the form, copies it into the
 * widgets, then connects the signals, in that order. From then on each edit goes straight into the
 * matching form field, and changes to the line edits also recompute whether saving is possible.
 * Saving is left to the form, whose result decides whether the dialog closes.
 */
#include "stays/ClientFormView.h"

#include "model/Palette.h"
#include "ui/BarreDefilementFine.h"
#include "ui/CadreCarte.h"
#include "ui/ChampTexte.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/TextStyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kLargeurLibelle = 90;

QColor coral()
{
    return colors::toQColor(Palette::coral());
}

// A white card with a thin outline, whose first line is its coral title.
class Carte : public CadreCarte
{
public:
    // espacement is the gap between the title and the first item, and between items added later.
    // Content goes in through colonne(), which places it under the title.
    Carte(const QString& titre, int espacement, QWidget* parent)
        : CadreCarte(ApparenceCarte::pleine(10).avecContour(cadrecarte::contourPrimaire(0.28)).avecRetrait(0.375),
                     parent)
    {
        m_colonne = new QVBoxLayout(this);
        m_colonne->setContentsMargins(14, 14, 14, 14);
        m_colonne->setSpacing(espacement);
        m_colonne->addWidget(textstyle::label(titre, 13, QFont::Bold, coral(), this));
    }
    QVBoxLayout* colonne() const { return m_colonne; }

private:
    QVBoxLayout* m_colonne = nullptr;
};

// The fixed width makes the fields of the different cards start at the same x, whatever the length
// of their labels.
QLabel* libelle(const QString& texte, QWidget* parent)
{
    QLabel* l = textstyle::label(texte, 13, QFont::Normal, textstyle::primaire(), parent);
    l->setFixedWidth(kLargeurLibelle);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Appends one label and field line to the column and returns the field, which belongs to parent.
// The stretch of 1 gives the field all the width the label leaves.
QLineEdit* rangee(QVBoxLayout* pile, const QString& texte, QWidget* parent)
{
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(8);
    ligne->addWidget(libelle(texte, parent), 0, Qt::AlignVCenter);
    auto* champ = new QLineEdit(parent);
    champ->setPlaceholderText(texte);
    champ->setFont(fonts::systeme(13));
    ligne->addWidget(champ, 1, Qt::AlignVCenter);
    pile->addLayout(ligne);
    return champ;
}

// A nested column gives the rows their own spacing of 10, independent of the gap the card keeps
// under its title.
QVBoxLayout* pile(Carte* carte)
{
    auto* p = new QVBoxLayout();
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(10);
    carte->colonne()->addLayout(p);
    return p;
}

// Derives the pressed and disabled colours from the coral, so a palette change carries over to all
// three states. The disabled background needs the HexArgb form because a plain name() drops the
// alpha: 0.4 becomes the prefix 66 in "#66rrggbb".
QString feuilleBoutonPrincipal()
{
    const QColor c = coral();
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none; border-radius: 6px;"
                          " padding: 5px 14px; }"
                          "QPushButton:pressed { background-color: %2; }"
                          "QPushButton:disabled { background-color: %3; color: rgba(255, 255, 255, 180); }")
        .arg(c.name(), c.darker(115).name(),
             QColor::fromRgbF(c.redF(), c.greenF(), c.blueF(), 0.4f).name(QColor::HexArgb));
}

} // namespace

ClientFormView::ClientFormView(ObjectContext& context, Client* client, QWidget* parent)
    : QDialog(parent), m_context(context), m_form(client)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(m_form.titre());
    setMinimumSize(540, 520);
    colors::peindreFond(*this, colors::pageBackground());

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(16);

    m_titre = new QLabel(m_form.titre(), this);
    m_titre->setTextFormat(Qt::PlainText);
    m_titre->setFont(fonts::affichage(22));
    textstyle::colorer(m_titre, textstyle::primaire());
    m_titre->setContentsMargins(4, 0, 4, 0);
    colonne->addWidget(m_titre);

    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barredefilementfine::appliquer(*defilement);
    auto* contenu = new QWidget(defilement);
    colors::peindreFond(*contenu, colors::pageBackground());
    auto* cartes = new QVBoxLayout(contenu);
    cartes->setContentsMargins(0, 0, 0, 0);
    cartes->setSpacing(16);

    auto* identite = new Carte(QStringLiteral("Identité"), 10, contenu);
    QVBoxLayout* p = pile(identite);
    m_prenom = rangee(p, QStringLiteral("Prénom"), identite);
    m_nom = rangee(p, QStringLiteral("Nom"), identite);
    cartes->addWidget(identite);

    auto* contact = new Carte(QStringLiteral("Contact"), 10, contenu);
    p = pile(contact);
    m_telephone = rangee(p, QStringLiteral("Téléphone"), contact);
    m_email = rangee(p, QStringLiteral("Email"), contact);
    m_adresse = rangee(p, QStringLiteral("Adresse"), contact);
    cartes->addWidget(contact);

    auto* preferences = new Carte(QStringLiteral("Préférences"), 10, contenu);
    p = pile(preferences);
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(8);
    ligne->addWidget(libelle(QStringLiteral("Paiement"), preferences), 0, Qt::AlignVCenter);
    m_paiement = new QComboBox(preferences);
    m_paiement->setFont(fonts::systeme(13));
    m_paiement->setFixedWidth(180);
    QPalette teinte = m_paiement->palette();
    // The highlight colour is changed on a copy of the combo box's own palette, so its other
    // colours stay as they were.
    teinte.setColor(QPalette::Highlight, coral());
    m_paiement->setPalette(teinte);
    ligne->addWidget(m_paiement, 0, Qt::AlignVCenter);
    ligne->addStretch(1);
    p->addLayout(ligne);
    cartes->addWidget(preferences);

    auto* notes = new Carte(QStringLiteral("Notes"), 6, contenu);
    m_notes = new ScrollFriendlyTextEditor(fonts::systeme(13), notes);
    m_notes->setFixedHeight(80);
    m_notes->setFrameShape(QFrame::NoFrame);
    m_notes->setStyleSheet(QStringLiteral("QTextEdit { border: 1px solid rgba(128, 128, 128, 51); border-radius: 6px;"
                                          " background: white; }"));
    notes->colonne()->addWidget(m_notes);
    cartes->addWidget(notes);
    cartes->addStretch(1);

    defilement->setWidget(contenu);
    colonne->addWidget(defilement, 1);

    auto* boutons = new QHBoxLayout();
    boutons->setContentsMargins(0, 4, 0, 0);
    boutons->setSpacing(12);
    boutons->addStretch(1);
    m_annuler = new QPushButton(QStringLiteral("Annuler"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take over the Enter key. With this off for both, Enter in a field goes to "Enregistrer", and
    // does nothing while that button is disabled.
    m_annuler->setAutoDefault(false);
    boutons->addWidget(m_annuler);
    m_enregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);
    m_enregistrer->setAutoDefault(false);
    m_enregistrer->setDefault(true);
    m_enregistrer->setStyleSheet(feuilleBoutonPrincipal());
    boutons->addWidget(m_enregistrer);
    colonne->addLayout(boutons);

    // Tall enough to show every card when the screen allows it; the cards
    // scroll in a smaller sheet.
    const int hauteurContenu = 20 + m_titre->sizeHint().height() + 16 + contenu->sizeHint().height() + 16 + 4 +
                               m_enregistrer->sizeHint().height() + 20;
    // The dialog has not been shown yet, so the parent's screen is the better guide to where it
    // will open.
    const QScreen* ecran = parent ? parent->screen() : screen();
    const int hauteurMax = ecran ? ecran->availableGeometry().height() - 80 : hauteurContenu;
    // The inner qMax keeps the upper bound from falling below 520, which qBound requires. With 768
    // points available the limit is 688, so a content height of 750 gives 688; with 560 available
    // the limit would be 480 and is raised to 520.
    resize(540, qBound(520, hauteurContenu, qMax(520, hauteurMax)));

    // Loading and filling must come before the connections below. Refilling the combo box passes
    // through index -1 and then 0, and a connected handler would replace the guest's payment
    // method with the first option before the right one is selected.
    m_form.chargerClient();
    remplir();

    // Ties a line edit to a form field through a pointer to member. The inner lambda captures
    // membre by value because it outlives this call.
    const auto suivre = [this](QLineEdit* champ, QString ClientForm::*membre) {
        connect(champ, &QLineEdit::textChanged, this, [this, membre](const QString& texte) {
            m_form.*membre = texte;
            rafraichir();
        });
    };
    suivre(m_prenom, &ClientForm::firstName);
    suivre(m_nom, &ClientForm::lastName);
    suivre(m_telephone, &ClientForm::phone);
    suivre(m_email, &ClientForm::email);
    suivre(m_adresse, &ClientForm::address);
    // Notes, like the payment method, play no part in validity, so there is no need to refresh the
    // button here.
    connect(m_notes, &ScrollFriendlyTextEditor::textEdited, this,
            [this](const QString& texte) { m_form.notes = texte; });
    // Index -1 means no selection; ignoring it keeps the last method chosen.
    connect(m_paiement, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_form.paymentMethod = m_paiement->itemText(index);
    });
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_enregistrer, &QPushButton::clicked, this, &ClientFormView::enregistrer);

    // Sets the button's first state, since filling the fields earlier triggered no handler:
    // disabled for a new guest, whose names are both empty.
    rafraichir();
    m_prenom->setFocus();
}

void ClientFormView::remplir()
{
    champtexte::montrerTexte(m_prenom, m_form.firstName);
    champtexte::montrerTexte(m_nom, m_form.lastName);
    champtexte::montrerTexte(m_telephone, m_form.phone);
    champtexte::montrerTexte(m_email, m_form.email);
    champtexte::montrerTexte(m_adresse, m_form.address);
    m_notes->updateText(m_form.notes);
    m_paiement->clear();
    m_paiement->addItems(m_form.optionsAffichees());
    // The method is found in the list because optionsAffichees() appends it when it is not a
    // standard option.
    m_paiement->setCurrentIndex(int(m_form.optionsAffichees().indexOf(m_form.paymentMethod)));
}

void ClientFormView::rafraichir()
{
    m_enregistrer->setEnabled(m_form.formulaireValide());
}

// On failure the form has already told the user, so the dialog simply stays open with its fields
// intact.
void ClientFormView::enregistrer()
{
    if (m_form.enregistrerClient(m_context))
        accept();
}
