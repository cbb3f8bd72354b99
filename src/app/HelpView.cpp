/*
 * Builds one scrolling page: a header, one card for each entry of the help contents, then the card
 * with the contact link and version. The free functions turn the content data into widgets; the
 * constructor assembles them in a column inside a scroll area. The header is created first because
 * it sets m_libelle, which actualiserEntete writes to without a null check. After construction
 * only the accommodation label changes, whenever the selection or the context signals a change.
 */
#include "app/HelpView.h"

#include "app/ContenuAide.h"
#include "app/EmailRolloverLink.h"
#include "app/HelpSectionCard.h"
#include "app/InfosBuild.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Palette.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/FormattedLabel.h"
#include "ui/Symbols.h"
#include "ui/TavronikLogo.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kMargeColonne = 28;
constexpr int kEspaceColonne = 24;
// Added to the column spacing to form the bottom margin: 24 + 40 = 64 pixels below the last card.
constexpr int kEspaceFinColonne = 40;
constexpr int kEspaceContenu = 14;
constexpr double kInterligneDetails = 3;

// The opacity is scaled, not replaced, so a primary colour that is already translucent stays in
// proportion: 1.0 gives 0.88, 0.5 gives 0.44.
QColor primaireAttenuee()
{
    QColor c = textstyle::primaire();
    c.setAlphaF(float(c.alphaF() * 0.88));
    return c;
}

// The column of the page. It draws the cards' shadows, which fall outside
// the cards themselves.
class ColonneAide : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // A parent paints before its children, so each card then covers the middle of its own shadow
    // and only the part outside it stays visible. Cards must be direct children of the column:
    // deeper ones are not searched, and geometry() is in the coordinates of the direct parent,
    // which are those of this painter.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (const CadreCarteAide* carte : findChildren<CadreCarteAide*>(Qt::FindDirectChildrenOnly))
            CadreCarteAide::peindreOmbre(painter, QRectF(carte->geometry()));
    }
};

// Shared by the sub-section details and the calendar texts, so both get the same font and dimmed
// colour. The list gives the ranges to set in bold; an empty list leaves the whole text regular.
FormattedLabel* paragraphe(const QString& texte, const QList<FormattedLabel::Plage>& gras, QWidget* parent)
{
    auto* label = new FormattedLabel(parent);
    label->setFont(fonts::systeme(12.5));
    textstyle::colorer(label, primaireAttenuee());
    label->setText(texte, gras);
    return label;
}

// One sub-section as a single widget, title above details, so that the spacing of 4 inside it
// stays independent of the wider spacing of the card's column.
QWidget* sousSection(const HelpSubSection& section, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("sous-section"));
    auto* colonne = new QVBoxLayout(widget);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    QLabel* titre = textstyle::label(section.title, 13, QFont::DemiBold, textstyle::primaire(), widget);
    titre->setObjectName(QStringLiteral("titre-sous-section"));
    // Without wrapping, a long title would impose its full width on the column, and the page has
    // no horizontal scroll bar to reach the rest.
    titre->setWordWrap(true);
    colonne->addWidget(titre);
    FormattedLabel* details = paragraphe(section.details, {}, widget);
    details->setObjectName(QStringLiteral("details-sous-section"));
    details->setInterligne(kInterligneDetails);
    colonne->addWidget(details);
    return widget;
}

// The sub-sections, a divider between two of them.
void ajouterSousSections(QVBoxLayout* colonne, const QList<HelpSubSection>& sections, QWidget* parent)
{
    for (qsizetype i = 0; i < sections.size(); ++i) {
        // No divider before the first one: three sub-sections get two dividers, and an empty list
        // adds nothing.
        if (i > 0)
            colonne->addWidget(new SeparateurAide(parent));
        colonne->addWidget(sousSection(sections.at(i), parent));
    }
}

// Returns the widget and hands its layout back through the reference parameter, for the caller to
// fill. The layout belongs to the widget, but the widget has no parent yet: whoever receives it
// must place it under one.
QWidget* nouveauContenu(QVBoxLayout*& colonne)
{
    auto* contenu = new QWidget;
    colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(kEspaceContenu);
    return contenu;
}

QWidget* contenuCarte(const CarteAide& carte)
{
    QVBoxLayout* colonne = nullptr;
    QWidget* contenu = nouveauContenu(colonne);
    ajouterSousSections(colonne, carte.sousSections, contenu);
    return contenu;
}

// The calendar card opens on the two ways of finding the stays in a
// calendar, before the sub-section of each.
QWidget* contenuCalendrier(const CarteAide& carte)
{
    QVBoxLayout* colonne = nullptr;
    QWidget* contenu = nouveauContenu(colonne);
    QLabel* phrase =
        textstyle::label(contenuaide::phraseCalendrier(), 13, QFont::DemiBold, textstyle::primaire(), contenu);
    phrase->setObjectName(QStringLiteral("phrase-calendrier"));
    phrase->setWordWrap(true);
    colonne->addWidget(phrase);

    // A nested layout keeps the introductory texts 10 apart, closer than the 14 between the other
    // blocks of the card.
    auto* textes = new QVBoxLayout;
    textes->setSpacing(10);
    for (const TexteIntroduit& t : contenuaide::textesCalendrier()) {
        QList<FormattedLabel::Plage> gras;
        // The bold lead and its continuation form one text, so they wrap together as a paragraph.
        // The range covers the lead only: a lead of 5 characters gives {0, 5}, whatever follows.
        // An empty lead adds no range.
        if (!t.gras.isEmpty())
            gras.append({0, int(t.gras.size())});
        FormattedLabel* label = paragraphe(t.gras + t.suite, gras, contenu);
        label->setObjectName(QStringLiteral("texte-calendrier"));
        textes->addWidget(label);
    }
    colonne->addLayout(textes);

    // Here a divider precedes the first sub-section too, since the introductory texts stand above
    // it; this is why ajouterSousSections is not used.
    for (const HelpSubSection& section : carte.sousSections) {
        colonne->addWidget(new SeparateurAide(contenu));
        colonne->addWidget(sousSection(section, contenu));
    }
    return contenu;
}
} // namespace

// The context and the selection are kept by reference, so both must outlive the view.
HelpView::HelpView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_context(context), m_giteSelection(giteSelection), m_bgColor(colors::pageBackground()),
      m_coralColor(colors::toQColor(Palette::coral()))
{
    colors::peindreFond(*this, m_bgColor);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    auto* defilement = new QScrollArea(this);
    m_defilement = defilement;
    defilement->setObjectName(QStringLiteral("defilement-aide"));
    defilement->setFrameShape(QFrame::NoFrame);
    // The column follows the width of the viewport, so texts wrap again when the window is resized
    // and the page scrolls vertically only.
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    colors::peindreFond(*defilement->viewport(), m_bgColor);
    page->addWidget(defilement);

    // Created without a parent: the scroll area takes ownership in setWidget.
    auto* colonneWidget = new ColonneAide;
    colors::peindreFond(*colonneWidget, m_bgColor);
    auto* colonne = new QVBoxLayout(colonneWidget);
    // The closing space is a margin: a stretch takes no spacing before it.
    colonne->setContentsMargins(kMargeColonne, 0, kMargeColonne, kEspaceColonne + kEspaceFinColonne);
    colonne->setSpacing(kEspaceColonne);
    // Set while empty: the scroll area sizes its widget when it takes it, and
    // the cards are measured once, at the page's own width, when it shows.
    defilement->setWidget(colonneWidget);

    colonne->addWidget(creerEntete());
    for (const CarteAide& carte : contenuaide::cartes()) {
        // The calendar card is recognised by its title alone. If the title in the contents and
        // titreCarteCalendrier() ever differ, the card silently gets the ordinary contents,
        // without its sentence and introductory texts.
        const bool calendrier = carte.title == contenuaide::titreCarteCalendrier();
        auto* vue = new HelpSectionCard(carte.icon, m_coralColor, carte.title, carte.description,
                                        calendrier ? contenuCalendrier(carte) : contenuCarte(carte), colonneWidget);
        m_cartes.append(vue);
        colonne->addWidget(vue);
    }
    m_aPropos = creerAPropos();
    m_aPropos->setParent(colonneWidget);
    colonne->addWidget(m_aPropos);
    // Takes the height left over when the window is taller than the contents, so the cards are not
    // stretched to fill it.
    colonne->addStretch(1);

    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, &HelpView::actualiserEntete);
    connect(&m_context, &ObjectContext::changed, this, &HelpView::actualiserEntete);
    // The signals report later changes only, so the label is filled once here.
    actualiserEntete();
}

// Creates m_libelle but leaves it empty; actualiserEntete supplies the text. The side margins add
// to those of the column, so the title starts 28 + 28 = 56 pixels from the page edge.
QWidget* HelpView::creerEntete()
{
    auto* entete = new QWidget;
    entete->setObjectName(QStringLiteral("entete-aide"));
    auto* rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(kMargeColonne, 32, kMargeColonne, 16);
    rangee->setSpacing(8);

    QLabel* titre = new QLabel(entete);
    titre->setTextFormat(Qt::PlainText);
    titre->setText(QStringLiteral("AIDE & DOCUMENTATION"));
    titre->setFont(fonts::affichage(21, QFont::Bold));
    textstyle::colorer(titre, textstyle::primaire());
    titre->setObjectName(QStringLiteral("titre-aide"));
    QLabel* tiret = textstyle::label(QStringLiteral("—"), 18.5, QFont::Normal, primaireAttenuee(), entete);
    tiret->setObjectName(QStringLiteral("tiret-aide"));
    m_libelle = new QLabel(entete);
    // The accommodation label comes from data: as plain text, a name containing markup characters
    // is shown as typed instead of being interpreted.
    m_libelle->setTextFormat(Qt::PlainText);
    m_libelle->setFont(fonts::affichage(21, QFont::Bold));
    m_libelle->setWordWrap(true);
    textstyle::colorer(m_libelle, m_coralColor);
    m_libelle->setObjectName(QStringLiteral("libelle-hebergement"));

    // The three texts stand on one baseline: each is pushed down by what its
    // font rises less than the tallest.
    const QList<QLabel*> textes{titre, tiret, m_libelle};
    int ascentMax = 0;
    for (const QLabel* t : textes)
        ascentMax = qMax(ascentMax, QFontMetrics(t->font()).ascent());
    for (QLabel* t : textes) {
        // The offsets hold only if each text starts at the top of its label and each label at the
        // top of the row. With ascents of 20, 17 and 20, the margins are 0, 3 and 0. When the
        // accommodation label wraps, its first line stays on the baseline.
        t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        t->setContentsMargins(0, ascentMax - QFontMetrics(t->font()).ascent(), 0, 0);
        rangee->addWidget(t, 0, Qt::AlignTop);
    }
    // The accommodation label takes the remaining width and wraps within it, while the title and
    // the dash keep their natural width.
    rangee->setStretchFactor(m_libelle, 1);
    return entete;
}

// Sets m_lien as well as returning the card. The card has no parent here; the constructor puts it
// directly under the column, where its shadow is drawn.
CadreCarteAide* HelpView::creerAPropos()
{
    auto* carte = new CadreCarteAide;
    carte->setObjectName(QStringLiteral("carte-a-propos"));
    auto* colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(16);

    auto* premier = new QVBoxLayout;
    premier->setSpacing(6);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(8);
    auto* symbole = new QLabel(carte);
    symbole->setPixmap(symbols::image(QStringLiteral("info.circle"), 20, m_coralColor, devicePixelRatioF()));
    QLabel* titre = textstyle::label(contenuaide::kTitreAPropos, 16, QFont::Bold, textstyle::primaire(), carte);
    titre->setObjectName(QStringLiteral("titre-a-propos"));
    // Equal stretches on both sides centre the symbol and the title as a pair.
    rangee->addStretch(1);
    rangee->addWidget(symbole, 0, Qt::AlignVCenter);
    rangee->addWidget(titre, 0, Qt::AlignVCenter);
    rangee->addStretch(1);
    premier->addLayout(rangee);
    m_lien = new EmailRolloverLink(infosbuild::adresseSupport(), m_coralColor, carte);
    m_lien->setObjectName(QStringLiteral("lien-contact"));
    premier->addWidget(m_lien, 0, Qt::AlignHCenter);
    colonne->addLayout(premier);

    auto* second = new QVBoxLayout;
    second->setSpacing(12);
    // Adds to the 16 between the two blocks, which puts the logo 20 pixels below the link.
    second->addSpacing(4);
    second->addWidget(new TavronikLogo(120, carte), 0, Qt::AlignHCenter);
    QLabel* sousTitre =
        textstyle::label(contenuaide::kSousTitreAPropos, 14.5, QFont::Normal, primaireAttenuee(), carte);
    sousTitre->setObjectName(QStringLiteral("sous-titre-a-propos"));
    second->addWidget(sousTitre, 0, Qt::AlignHCenter);
    QLabel* version = textstyle::label(infosbuild::ligneVersion(infosbuild::versionApp(), infosbuild::numeroBuild()),
                                       12.5, QFont::Medium, textstyle::primaire(), carte);
    version->setObjectName(QStringLiteral("version-a-propos"));
    second->addWidget(version, 0, Qt::AlignHCenter);
    colonne->addLayout(second);
    return carte;
}

// Fetches the list again at each call, so the same slot serves a change of selection and a change
// of the data, such as a renamed accommodation.
void HelpView::actualiserEntete()
{
    const QList<Settings*> settings = m_context.fetch<Settings>();
    m_libelle->setText(libellehebergementactif::libelleHebergementActif(settings, m_giteSelection.selectedID()));
}

// PageSwitch calls this on a kept page just before showing it again, so the previous scroll
// position is not seen.
void HelpView::nouvelleVisite()
{
    m_defilement->verticalScrollBar()->setValue(0);
}

// The accommodation part only, without the fixed title and dash.
QString HelpView::headerLabel() const
{
    return m_libelle->text();
}

// Fixed sizes, not taken from the layout: the contents scroll, so their full height says nothing
// about the height the view needs.
QSize HelpView::sizeHint() const
{
    return QSize(780, 860);
}

QSize HelpView::minimumSizeHint() const
{
    return QSize(480, 360);
}
