/*
 * Builds the card where the owner chooses between no annex, a text written in place and an
 * imported PDF. Clicks and edits go to m_descriptif, which does the work and emits changed();
 * afficher() then brings segments, blocks, failure line and editor in line with it. The block for
 * no annex exists from the start, and the three others are built when first needed. Showing the
 * card reloads the files, and hiding it writes what is still waiting.
 */
#include "accommodations/cards/EtatDescriptifCard.h"

#include "accommodations/cards/TextesCarte.h"
#include "model/Settings.h"
#include "ui/Fonts.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using etatdescriptiffichiers::Mode;

namespace {

const QString kTitre = QStringLiteral("État descriptif — ");

// Only the opening depends on the country: France gets the statement of the obligation, other
// countries a general recommendation. The closing sentences are common to both.
QString texteIntroduction(PaysHébergement pays)
{
    const QString debut =
        pays == PaysHébergement::france
            ? QStringLiteral("En France, un état descriptif doit être remis au client avant la signature et annexé "
                             "au contrat de location saisonnière.")
            : QStringLiteral("Un état descriptif du logement, remis au client avant la réservation et annexé au "
                             "contrat, précise ce qui est loué et évite les litiges. Vérifiez les obligations propres "
                             "à votre pays ou à votre région.");
    // The leading space separates this sentence from either opening, as both end with a full stop.
    return debut + QStringLiteral(" Il est ajouté en annexe à chaque contrat, et peut être envoyé seul depuis le menu "
                                  "d'une réservation.");
}

// Wraps a layout in a widget so that a whole block can be shown or hidden in one step. The widget
// takes ownership of the layout, and the zero margins keep the block aligned with the rest of the
// column.
QWidget* bloc(QWidget* parent, QBoxLayout* layout)
{
    auto* w = new QWidget(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QPushButton* bouton(const QString& texte, QWidget* parent)
{
    auto* b = new QPushButton(texte, parent);
    b->setFont(textstyle::font(12));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A symbol and its text side by side, the text wrapping.
QHBoxLayout* symboleEtTexte(const QString& symbole, double taille, const QColor& couleur, QLabel* texte,
                            QWidget* parent)
{
    // Created without a parent: the caller must add the row to a layout, which then owns it.
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(6);
    auto* icone = new QLabel(parent);
    // Drawn at the parent's pixel ratio, so the symbol stays sharp on high-density screens.
    icone->setPixmap(symbols::image(symbole, taille, couleur, parent->devicePixelRatioF()));
    // Aligned to the top so that the symbol stays beside the first line when the text wraps over
    // several.
    ligne->addWidget(icone, 0, Qt::AlignTop);
    ligne->addWidget(texte, 1);
    return ligne;
}

} // namespace

EtatDescriptifCard::EtatDescriptifCard(Settings& gite, PaysHébergement pays, QWidget* parent)
    : CarteWidget(parent), m_gite(gite), m_descriptif(gite)
{
    m_titre = stylecarte::entete(colonne(), QStringLiteral("list.bullet.clipboard"),
                                 textescarte::titreCarte(kTitre, gite), this);
    colonne()->addWidget(stylecarte::texteSecondaire(texteIntroduction(pays), 11, this));

    auto* choix = new QHBoxLayout();
    choix->setSpacing(0);
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    QHBoxLayout* segments = stylecarte::segments(choix, this);
    // Matched to tousLesModes() by position: label i is given to mode i. A mode added or moved
    // there needs the same change here, or a segment would select a mode other than the one it
    // names. The list must also be at least as long, as libelles.at(i) is read for each mode.
    const QStringList libelles{QStringLiteral("Aucun"), QStringLiteral("Rédigé dans Tavronik"),
                               QStringLiteral("PDF joint")};
    const QList<Mode> modes = etatdescriptiffichiers::tousLesModes();
    for (qsizetype i = 0; i < modes.size(); ++i) {
        QPushButton* segment = stylecarte::ajouterSegment(libelles.at(i), groupe, segments);
        m_segments.append(segment);
        // Connected to clicked, which setChecked() does not emit, so afficher() can check segments
        // without calling changerMode() in return. The mode is captured by value because the loop
        // moves on.
        connect(segment, &QPushButton::clicked, this, [this, mode = modes.at(i)] { m_descriptif.changerMode(mode); });
    }
    choix->addStretch(1);
    colonne()->addLayout(choix);

    construireBlocs();

    m_echec = textstyle::label(QString(), 12, QFont::Medium, textstyle::rouge(), this);
    // The message carries a reason coming from the failed write; plain text keeps any markup-like
    // characters in it from being interpreted.
    m_echec->setTextFormat(Qt::PlainText);
    m_echec->setWordWrap(true);
    m_echec->hide();
    colonne()->addWidget(m_echec);

    QLabel* note = stylecarte::texteSecondaire(
        QStringLiteral("Les contrats déjà émis gardent le descriptif en vigueur au moment de leur émission. Pour "
                       "appliquer un nouveau descriptif à une réservation dont le contrat n'est pas encore signé : "
                       "menu « … » de la réservation › « Régénérer avec les conditions et le descriptif actuels »."),
        11, this);
    colonne()->addLayout(symboleEtTexte(QStringLiteral("info.circle"), 11, textstyle::secondaire(), note, this));

    // Connected before the load, whose changed() signal triggers the first afficher(). The
    // segments, the first block and m_echec must all exist by then, because afficher() uses them
    // without checking for null.
    connect(&m_descriptif, &DescriptifHebergement::changed, this, &EtatDescriptifCard::afficher);
    m_descriptif.charger();
}

void EtatDescriptifCard::construireBlocs()
{
    // No annex.
    QLabel* avertissement = textstyle::label(
        QStringLiteral("Aucun état descriptif : les contrats de cet hébergement n'en auront pas en annexe."), 12,
        QFont::Normal, QColor(255, 149, 0), this);
    avertissement->setWordWrap(true);
    auto* aucun = new QVBoxLayout();
    aucun->addLayout(
        symboleEtTexte(QStringLiteral("exclamationmark.triangle.fill"), 12, QColor(255, 149, 0), avertissement, this));
    // This block is also the anchor of the others: when none of them exists yet, a new one is
    // inserted right below it.
    m_blocAucun = bloc(this, aucun);
    colonne()->addWidget(m_blocAucun);
    // The other blocks are made the first time they are shown: most
    // accommodations never show them.
}

void EtatDescriptifCard::construireBlocTexte()
{
    // Does nothing once the block exists, so afficher() can call it on each refresh without
    // creating a second editor.
    if (m_blocTexte)
        return;
    // Written in the card.
    auto* texte = new QVBoxLayout();
    texte->setSpacing(10);
    m_blocTexte = bloc(this, texte);
    texte->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Complétez le modèle. Les lignes EN MAJUSCULES deviennent des titres. L'adresse, la capacité, "
                       "le classement, le n° d'enregistrement et le loueur sont repris de cette fiche."),
        11, m_blocTexte));
    auto* cadre = new QFrame(m_blocTexte);
    cadre->setObjectName(QStringLiteral("cadreDescriptif"));
    cadre->setFixedHeight(360);
    // The rule is tied to the object name, so that the border and background apply to this frame
    // and are not inherited by the editor inside it.
    cadre->setStyleSheet(QStringLiteral("#cadreDescriptif { background: white; border: 1px solid rgba(128, 128, 128, "
                                        "77); border-radius: 6px; }"));
    auto* dansCadre = new QVBoxLayout(cadre);
    dansCadre->setContentsMargins(4, 4, 4, 4);
    m_editeur = new ScrollFriendlyTextEditor(fonts::systeme(12), cadre);
    m_editeur->setFrameShape(QFrame::NoFrame);
    dansCadre->addWidget(m_editeur);
    texte->addWidget(cadre);
    connect(m_editeur, &ScrollFriendlyTextEditor::textEdited, this,
            [this](const QString& t) { m_descriptif.modifierTexte(t); });
    auto* actionsTexte = new QHBoxLayout();
    actionsTexte->setSpacing(10);
    QPushButton* apercu = bouton(QStringLiteral("Aperçu PDF"), m_blocTexte);
    connect(apercu, &QPushButton::clicked, this, [this] { m_descriptif.apercu(); });
    QPushButton* modele = bouton(QStringLiteral("Remettre le modèle…"), m_blocTexte);
    connect(modele, &QPushButton::clicked, this, [this] { m_descriptif.demanderRemettreModele(); });
    actionsTexte->addWidget(apercu);
    actionsTexte->addWidget(modele);
    actionsTexte->addStretch(1);
    texte->addLayout(actionsTexte);
    m_editeur->updateText(m_descriptif.texte());
    // Placed directly under the block for no annex, and therefore above the PDF blocks even if
    // those were built earlier.
    placer(m_blocTexte, m_blocAucun);
}

void EtatDescriptifCard::construireBlocPdfJoint()
{
    if (m_blocPdfJoint)
        return;
    // An imported PDF.
    auto* joint = new QHBoxLayout();
    joint->setSpacing(10);
    m_blocPdfJoint = bloc(this, joint);
    auto* icone = new QLabel(m_blocPdfJoint);
    icone->setPixmap(symbols::image(QStringLiteral("doc.richtext"), 13, textstyle::primaire(), devicePixelRatioF()));
    joint->addWidget(icone);
    joint->addWidget(textstyle::label(QStringLiteral("Descriptif PDF joint"), 13, QFont::Normal, textstyle::primaire(),
                                      m_blocPdfJoint));
    joint->addStretch(1);
    QPushButton* ouvrir = bouton(QStringLiteral("Ouvrir"), m_blocPdfJoint);
    // Uses the same path as the text preview: the annex is written to the preview file, and that
    // copy is opened.
    connect(ouvrir, &QPushButton::clicked, this, [this] { m_descriptif.apercu(); });
    QPushButton* remplacer = bouton(QStringLiteral("Remplacer…"), m_blocPdfJoint);
    connect(remplacer, &QPushButton::clicked, this, [this] { m_descriptif.choisirPDF(this); });
    QPushButton* retirer = bouton(QStringLiteral("Retirer"), m_blocPdfJoint);
    // Destructive: in red, like the page's other removals.
    retirer->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(textstyle::rouge().name()));
    connect(retirer, &QPushButton::clicked, this, [this] { m_descriptif.retirerPDF(); });
    joint->addWidget(ouvrir);
    joint->addWidget(remplacer);
    joint->addWidget(retirer);
    // Goes under the text block if there is one, otherwise under the block for no annex.
    placer(m_blocPdfJoint, m_blocTexte ? m_blocTexte : m_blocAucun);
}

void EtatDescriptifCard::construireBlocSansPdf()
{
    if (m_blocSansPdf)
        return;
    auto* sansPdf = new QHBoxLayout();
    sansPdf->setSpacing(10);
    m_blocSansPdf = bloc(this, sansPdf);
    QPushButton* choisir = bouton(QStringLiteral("Choisir un PDF…"), m_blocSansPdf);
    connect(choisir, &QPushButton::clicked, this, [this] { m_descriptif.choisirPDF(this); });
    sansPdf->addWidget(choisir);
    sansPdf->addWidget(stylecarte::texteSecondaire(
                           QStringLiteral("Le fichier est copié ; l'original n'est pas déplacé."), 11, m_blocSansPdf),
                       1);
    // The anchor is the nearest block above that has been built. If the card first opens in PDF
    // mode without a file, that is m_blocAucun; a text block built later is inserted between the
    // two. The column thus keeps the order none, text, attached PDF, no PDF, whatever the order of
    // creation.
    placer(m_blocSansPdf, m_blocPdfJoint ? m_blocPdfJoint : (m_blocTexte ? m_blocTexte : m_blocAucun));
}

void EtatDescriptifCard::placer(QWidget* bloc, QWidget* auDessus)
{
    // The widget above must already be in the column: for an unknown one indexOf() gives -1, and
    // the block would land at the top of the card.
    colonne()->insertWidget(colonne()->indexOf(auDessus) + 1, bloc);
    // Its controls go back after the segments and the blocks above it.
    QList<QWidget*> controles;
    // Listed from top to bottom, the order in which Tab should go through them. The new block's
    // member must already be set when placer() is called, or its controls would be left out.
    for (QWidget* b : {m_blocTexte, m_blocPdfJoint, m_blocSansPdf}) {
        if (b)
            controles.append(stylecarte::controlesTab(b));
    }
    // Qt puts widgets in the Tab chain in order of creation, so controls built late would
    // otherwise come after everything made before them. The last segment is the starting point,
    // which requires the segments to exist first.
    stylecarte::remettreDansLOrdre(m_segments.last(), controles);
}

QWidget* EtatDescriptifCard::blocTexte()
{
    // Builds the block whatever the mode, then lets afficher() set its visibility: requested while
    // the mode is none, it is returned hidden.
    construireBlocTexte();
    afficher();
    return m_blocTexte;
}

QWidget* EtatDescriptifCard::blocPdfJoint()
{
    construireBlocPdfJoint();
    afficher();
    return m_blocPdfJoint;
}

QWidget* EtatDescriptifCard::blocSansPdf()
{
    construireBlocSansPdf();
    afficher();
    return m_blocSansPdf;
}

ScrollFriendlyTextEditor* EtatDescriptifCard::editeur()
{
    // Goes through blocTexte() because m_editeur stays null until that block is built.
    blocTexte();
    return m_editeur;
}

void EtatDescriptifCard::afficher()
{
    const Mode mode = m_descriptif.mode();
    const QList<Mode> modes = etatdescriptiffichiers::tousLesModes();
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setChecked(modes.at(i) == mode);
    const bool texte = mode == Mode::texte;
    // The conditions exclude one another, so at most one block is visible. In PDF mode with no
    // file present, pdfJoint is false and sansPdf true, and only the button to choose a file
    // appears.
    const bool pdfJoint = mode == Mode::pdf && m_descriptif.pdfPresent();
    const bool sansPdf = mode == Mode::pdf && !m_descriptif.pdfPresent();
    // Missing blocks are built before the visibility calls below, which skip those still null.
    // Blocks built for an earlier mode are kept and merely hidden.
    if (texte)
        construireBlocTexte();
    if (pdfJoint)
        construireBlocPdfJoint();
    if (sansPdf)
        construireBlocSansPdf();
    stylecarte::montrer(m_blocAucun, mode == Mode::aucun);
    if (m_blocTexte)
        stylecarte::montrer(m_blocTexte, texte);
    if (m_blocPdfJoint)
        stylecarte::montrer(m_blocPdfJoint, pdfJoint);
    if (m_blocSansPdf)
        stylecarte::montrer(m_blocSansPdf, sansPdf);
    // The line follows the current failure on each refresh and disappears when the reason becomes
    // empty, that is, once text and mode are both stored.
    const QString echec = m_descriptif.echecEnregistrement();
    m_echec->setText(echec.isEmpty() ? QString() : QStringLiteral("Enregistrement impossible : ") + echec);
    m_echec->setVisible(!echec.isEmpty());
    // Only a text put in place here replaces what the editor shows.
    if (m_editeur)
        m_editeur->updateText(m_descriptif.texte());
}

void EtatDescriptifCard::actualiserCarte()
{
    // Only the title is refreshed here; the state of the descriptif reaches the card through
    // changed().
    m_titre->setText(textescarte::titreCarte(kTitre, m_gite));
}

void EtatDescriptifCard::terminerCarte()
{
    // May run as well as hideEvent(): with nothing pending and nothing unsaved, the second call
    // writes nothing.
    m_descriptif.terminerEnregistrementDiffere();
}

void EtatDescriptifCard::showEvent(QShowEvent* event)
{
    // Events sent by the window system, such as restoring a minimized window, are spontaneous and
    // do not cause a reload. When a reload does happen, charger() first writes any pending text,
    // so typed words are not replaced by the file's older ones.
    CarteWidget::showEvent(event);
    // Shown again (the page chosen anew), it reads the files again: they
    // may have changed meanwhile, in a data folder shared with another
    // computer.
    if (!event->spontaneous())
        m_descriptif.charger();
}

void EtatDescriptifCard::hideEvent(QHideEvent* event)
{
    CarteWidget::hideEvent(event);
    // Done for spontaneous events too, unlike the reload above: minimizing the window also writes
    // the text without waiting for the delay.
    m_descriptif.terminerEnregistrementDiffere();
}
