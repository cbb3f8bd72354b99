/*
 * Shows the lines held by m_etat as a list of row widgets, or an all-clear line when there are
 * none. Each lignesChangees signal runs reconstruire, which takes back the rows whose line is
 * unchanged, builds the others through construireJusqua, and lets the removed ones fold up. Long
 * lists are built in part: scrolling adds rows, and reserverHauteur keeps room for those still to
 * come. The buttons call back into m_etat, which may emit lignesChangees during the click, so a
 * row can be taken out while its own button is still sending its signal.
 */
#include "calendar/FenetreRappelsView.h"

#include "model/Palette.h"
#include "model/Reservation.h"
#include "ui/BoutonPied.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/OuvertureSejour.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bounds of the card's height, its one-pixel margins included. Beyond the upper one the list
// scrolls instead of making the window higher.
constexpr int kHauteurMinimumListe = 120;
constexpr int kHauteurMaximumListe = 380;
// Rows built at once: many more than the list shows, far fewer than the
// stays of a store of years may be.
constexpr qsizetype kLot = 20;

QColor corail()
{
    return colors::toQColor(Palette::coral());
}

QColor grisFonce()
{
    return colors::toQColor(Palette::darkGray());
}

// One line of text cut with an ellipsis when its place is too narrow: a
// guest's name or an accommodation's never widens the window.
class LigneTexte : public QWidget
{
public:
    LigneTexte(const QString& texte, const QFont& police, const QColor& couleur, QWidget* parent)
        : QWidget(parent), m_texte(texte), m_couleur(couleur)
    {
        setFont(police);
        setAccessibleName(texte);
        // The whole text when the line is cut (an arrival date at the end).
        setToolTip(texte);
        // Ignored makes the layout disregard the width of sizeHint, so a long text takes the width
        // left over instead of asking for more. The height stays fixed at one line of the font.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString texte() const { return m_texte; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(m_texte), fm.height());
    }
    QSize minimumSizeHint() const override { return QSize(0, QFontMetrics(font()).height()); }

protected:
    // The text is cut at each paint for the current width, so m_texte stays whole and nothing has
    // to be recomputed on a resize.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(m_couleur);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(m_texte, Qt::ElideRight, width()));
    }

private:
    QString m_texte;
    QColor m_couleur;
};

QLabel* symbole(const QString& nom, double taille, const QColor& couleur, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // The image is asked for at the parent's pixel ratio so that it stays sharp on a dense screen,
    // while the label keeps its size in logical pixels. Without a parent the ratio is 1.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    l->setPixmap(symbols::image(nom, taille, couleur, ratio));
    l->setFixedSize(int(taille), int(taille));
    return l;
}

QWidget* separateur(QWidget* parent)
{
    auto* ligne = new QWidget(parent);
    ligne->setFixedHeight(1);
    // Black at 26 out of 255, about 10 % opacity.
    colors::peindreFond(*ligne, QColor(0, 0, 0, 26));
    return ligne;
}

} // namespace

// Builds the fixed parts once; afterwards only the rows, the heights and the choice between the
// card and the all-clear line change. The first reconstruire comes last because it uses the card,
// the row column, the all-clear line and the window's own layout, which must all exist by then.
FenetreRappelsView::FenetreRappelsView(ObjectContext& context, QWidget* parent) : QDialog(parent), m_etat(context)
{
    setObjectName(QStringLiteral("fenetre-rappels"));
    setWindowTitle(QStringLiteral("Règlements à vérifier"));
    setWindowModality(Qt::WindowModal);
    colors::peindreFond(*this, colors::pageBackground());

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(22, 22, 22, 22);
    colonne->setSpacing(14);

    auto* enTete = new QHBoxLayout;
    enTete->setSpacing(10);
    enTete->addWidget(symbole(QStringLiteral("exclamationmark.circle.fill"), 22, corail(), this), 0, Qt::AlignVCenter);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(textstyle::label(QStringLiteral("Règlements à vérifier"), 18, QFont::Bold, corail(), this));
    QLabel* explication = textstyle::label(
        QStringLiteral("Ces séjours arrivent bientôt ou sont passés, et aucun règlement complet n'est enregistré. "
                       "Cochez « Payé » si c'est réglé, sinon relancez le client."),
        12, QFont::Normal, grisFonce(), this);
    explication->setWordWrap(true);
    textes->addWidget(explication);
    enTete->addLayout(textes, 1);
    colonne->addLayout(enTete);

    // The rows on white in a rounded, outlined card; the scroll area lets it show.
    m_cadre = new CadreCarte(
        ApparenceCarte::pleine(10).avecContour(cadrecarte::contourPrimaire(0.20)).avecRetrait(0.375), this);
    m_cadre->setObjectName(QStringLiteral("cadre-rappels"));
    auto* dansCadre = new QVBoxLayout(m_cadre);
    dansCadre->setContentsMargins(1, 1, 1, 1);
    m_zone = new QScrollArea(m_cadre);
    m_zone->setFrameShape(QFrame::NoFrame);
    m_zone->setWidgetResizable(true);
    m_zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_zone->viewport()->setAutoFillBackground(false);
    m_contenu = new QWidget;
    m_contenu->setAutoFillBackground(false);
    m_colonneRangees = new QVBoxLayout(m_contenu);
    m_colonneRangees->setContentsMargins(0, 0, 0, 0);
    m_colonneRangees->setSpacing(0);
    // This stretch must stay the last item of the column: rows are inserted at count() - 1, just
    // before it. It also absorbs the spare height, so a short list stays at the top with its rows
    // at their natural height.
    m_colonneRangees->addStretch(1);
    m_zone->setWidget(m_contenu);
    // The rows further down are built as the list scrolls towards them,
    // before they are painted.
    connect(m_zone->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valeur) {
        // The height of a row is known once some lines have had to wait for their row; until then
        // there is nothing more to build. With rows of 50 pixels, a viewport of 378 and a scroll
        // value of 1000, 1378 / 50 gives 27, and 20 more makes 47 rows built, a whole lot ahead of
        // what is seen.
        if (m_hauteurRangee > 0)
            construireJusqua((valeur + m_zone->viewport()->height()) / m_hauteurRangee + kLot);
    });
    dansCadre->addWidget(m_zone);
    colonne->addWidget(m_cadre);

    m_aJour = new QWidget(this);
    m_aJour->setObjectName(QStringLiteral("rappels-a-jour"));
    auto* ligneAJour = new QHBoxLayout(m_aJour);
    ligneAJour->setContentsMargins(0, 20, 0, 20);
    ligneAJour->setSpacing(8);
    ligneAJour->addStretch(1);
    ligneAJour->addWidget(
        symbole(QStringLiteral("checkmark.circle.fill"), 16, colors::systeme(CouleurSysteme::vert), m_aJour), 0,
        Qt::AlignVCenter);
    ligneAJour->addWidget(textstyle::label(QStringLiteral("Tout est à jour : aucun règlement en attente."), 13,
                                           QFont::Normal, textstyle::primaire(), m_aJour),
                          0, Qt::AlignVCenter);
    ligneAJour->addStretch(1);
    colonne->addWidget(m_aJour);

    auto* pied = new QHBoxLayout;
    pied->addWidget(
        textstyle::label(QStringLiteral("Cette fenêtre revient demain s'il reste des règlements à vérifier."), 11,
                         QFont::Normal, grisFonce(), this),
        0, Qt::AlignVCenter);
    pied->addStretch(1);
    m_fermer = new BoutonPied(QStringLiteral("Fermer"), true, this);
    m_fermer->setObjectName(QStringLiteral("rappels-fermer"));
    // Return triggers this button. The row buttons give up autoDefault so that they don't take
    // that role when they have the focus.
    m_fermer->setDefault(true);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::accept);
    pied->addWidget(m_fermer);
    colonne->addLayout(pied);

    // Escape closes a dialog already; Ctrl+W as every secondary window.
    auto* fermeture = new QShortcut(QKeySequence(QKeySequence::Close), this);
    connect(fermeture, &QShortcut::activated, this, &QDialog::reject);

    connect(&m_etat, &FenetreRappels::lignesChangees, this, &FenetreRappelsView::reconstruire);
    reconstruire();
}

// Walks the layout rather than m_rangees, because a hash has no order. The closing stretch has no
// widget and is skipped, as are the rows still folding up.
QList<QWidget*> FenetreRappelsView::rangees() const
{
    QList<QWidget*> resultat;
    for (int i = 0; i < m_colonneRangees->count(); ++i) {
        QWidget* w = m_colonneRangees->itemAt(i)->widget();
        if (w && std::find(m_sortantes.cbegin(), m_sortantes.cend(), w) == m_sortantes.cend())
            resultat.append(w);
    }
    return resultat;
}

// Brings the widgets in line with m_etat after a change. The previous rows are first sorted into
// those to take back and those to remove, then the column is filled again from the first line.
// Rows kept in m_reprises are reused when their texts are the same, which spares building them
// again.
void FenetreRappelsView::reconstruire()
{
    // Only the identifiers are read here, as idLigne doesn't make the texts of a line; those of
    // the lines without a row stay unmade.
    QSet<ObjectID> restantes;
    for (qsizetype k = 0; k < m_etat.nombreLignes(); ++k)
        restantes.insert(m_etat.idLigne(k));
    // A row that comes back (a failed save) replaces its leaving one at once.
    for (auto it = m_sortantes.begin(); it != m_sortantes.end();) {
        if (restantes.contains(it.key())) {
            retirer(it.value());
            it = m_sortantes.erase(it);
        } else {
            ++it;
        }
    }
    // The rows still listed wait to be taken back; the others leave.
    for (auto it = m_rangees.cbegin(); it != m_rangees.cend(); ++it) {
        if (restantes.contains(it.key())) {
            m_reprises.insert(it.key(), it.value());
            m_textesReprises.insert(it.key(), m_textesRangees.value(it.key()));
        } else if (isVisible()) {
            // The folding is worth running only on screen; in a hidden window the row is dropped
            // at once.
            faireSortir(it.key(), it.value());
        } else {
            retirer(it.value());
        }
    }
    m_rangees.clear();
    m_textesRangees.clear();
    // The rows on their way out keep their places among the new ones.
    for (QWidget* w : std::as_const(m_reprises))
        m_colonneRangees->removeWidget(w);
    QList<std::pair<int, QWidget*>> places;
    for (int i = 0; i < m_colonneRangees->count(); ++i) {
        if (QWidget* w = m_colonneRangees->itemAt(i)->widget())
            places.append({i, w});
    }
    for (const auto& [i, w] : places)
        m_colonneRangees->removeWidget(w);
    // As many rows as were built before the change, the first lot at least.
    const qsizetype voulues = std::min(m_etat.nombreLignes(), std::max(kLot, m_construites));
    // Must go back to zero first, or construireJusqua would take the lines as already built and
    // return without doing anything.
    m_construites = 0;
    construireJusqua(voulues);
    // Those not taken back.
    for (QWidget* w : std::as_const(m_reprises))
        retirer(w);
    // What is left here has just been scheduled for deletion. The hash must be emptied, since a
    // later call of construireJusqua from the scroll bar looks in it and could put a dying row
    // back in the list.
    m_reprises.clear();
    m_textesReprises.clear();
    for (const auto& [i, w] : places)
        m_colonneRangees->insertWidget(std::min(i, m_colonneRangees->count() - 1), w);
    ajusterHauteur();
    // Needed although construireJusqua does it too: with an empty list that method returns early,
    // and the height reserved before the change would remain.
    reserverHauteur();
}

// Extends the built rows from m_construites to fin, which is cut to the number of lines. Rows are
// built without gaps from the first line, so one counter is enough, and asking again for a range
// already built costs nothing.
void FenetreRappelsView::construireJusqua(qsizetype fin)
{
    fin = std::min(fin, m_etat.nombreLignes());
    if (fin <= m_construites)
        return;
    for (qsizetype k = m_construites; k < fin; ++k) {
        const LigneRappel& ligne = m_etat.ligne(k);
        QWidget* rangee = m_reprises.value(ligne.id);
        // The comparison covers every field of the line, the stay's pointer included, so a reused
        // row's buttons still act on the right stay. When a field differs, the old row stays in
        // m_reprises and reconstruire removes it.
        if (rangee && m_textesReprises.value(ligne.id) == ligne) {
            m_reprises.remove(ligne.id);
        } else {
            rangee = construireRangee(ligne, m_contenu);
        }
        m_rangees.insert(ligne.id, rangee);
        m_textesRangees.insert(ligne.id, ligne);
        // Before the stretch that ends the column (and the rows leaving it).
        m_colonneRangees->insertWidget(m_colonneRangees->count() - 1, rangee);
        // Children added to a window already shown stay hidden otherwise.
        rangee->show();
    }
    m_construites = fin;
    reserverHauteur();
}

// Once every line has its row, the rows give the content its height and the minimum returns to 0.
// Until then the minimum height stands in for the rows to come.
void FenetreRappelsView::reserverHauteur()
{
    const qsizetype total = m_etat.nombreLignes();
    if (m_construites >= total || m_rangees.isEmpty()) {
        m_contenu->setMinimumHeight(0);
        return;
    }
    // The rows are all of one height: two lines of text beside the buttons.
    if (m_hauteurRangee <= 0)
        m_hauteurRangee = std::max(1, m_rangees.cbegin().value()->sizeHint().height());
    // Rows folding up still take room, so they are counted: 200 lines of 50 pixels and one leaving
    // row reserve 10050. The product is made in 64 bits and capped at Qt's largest widget size, so
    // the conversion to int can't overflow.
    m_contenu->setMinimumHeight(
        int(std::min<qint64>(qint64(m_hauteurRangee) * (total + m_sortantes.size()), QWIDGETSIZE_MAX)));
}

// Also called for rows already out of the layout, for which removeWidget does nothing. Hiding the
// row keeps it from being drawn at its old place until it is deleted.
void FenetreRappelsView::retirer(QWidget* rangee)
{
    // A row may be the sender of the click that changed the list: it goes
    // once the click is over.
    m_colonneRangees->removeWidget(rangee);
    rangee->hide();
    rangee->deleteLater();
}

// From here on the row belongs to m_sortantes, and stays there until the animation ends or its
// line comes back to the list.
void FenetreRappelsView::faireSortir(const ObjectID& id, QWidget* rangee)
{
    // The row paid folds up and fades from the list rather than vanish.
    m_sortantes.insert(id, rangee);
    // The row remains visible while it folds, so its buttons are disabled to keep a second click
    // from acting on the same stay.
    for (QPushButton* b : rangee->findChildren<QPushButton*>())
        b->setEnabled(false);
    // The animation is a child of the row and goes with it if the row is deleted first. Lowering
    // the maximum height shrinks the place the layout gives the row, and the window follows at
    // each step.
    auto* animation = new QPropertyAnimation(rangee, "maximumHeight", rangee);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->setStartValue(rangee->height());
    animation->setEndValue(0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this] { ajusterHauteur(); });
    connect(animation, &QAbstractAnimation::finished, this, [this, id, rangee = QPointer<QWidget>(rangee)] {
        // The row may have been replaced meanwhile by reconstruire, when its line came back. It is
        // then no longer the one in m_sortantes and has already been removed, so nothing is left
        // to do.
        if (!rangee || m_sortantes.value(id) != rangee)
            return;
        m_sortantes.remove(id);
        retirer(rangee);
        ajusterHauteur();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Switches between the card and the all-clear line, then fits the window. Rows on their way out
// count as content, so the all-clear line appears only after the last one has folded up.
void FenetreRappelsView::ajusterHauteur()
{
    const bool vide = m_rangees.isEmpty() && m_sortantes.isEmpty();
    m_cadre->setVisible(!vide);
    m_aJour->setVisible(vide);
    if (!vide) {
        // The row layout is brought up to date at once, since its size hint is read on the next
        // line, before Qt would process the pending layout request.
        m_contenu->layout()->activate();
        // The 2 pixels are the card's top and bottom margins. One row of 50 gives 52, raised to
        // 120; twenty such rows give 1002, brought down to 380.
        const int hauteur = m_contenu->sizeHint().height() + 2;
        m_cadre->setFixedHeight(std::clamp(hauteur, kHauteurMinimumListe, kHauteurMaximumListe));
    }
    // 760 points wide, as high as the content.
    QLayout* colonne = layout();
    colonne->invalidate();
    // The explanation wraps, so the height depends on the width and is asked for at the window's
    // fixed width; the plain size hint serves when no item depends on its width.
    const int hauteurFenetre =
        colonne->hasHeightForWidth() ? colonne->totalHeightForWidth(kLargeur) : colonne->totalSizeHint().height();
    setFixedSize(kLargeur, hauteurFenetre);
}

// Makes a row whose texts are fixed from then on: nothing updates them in place, and a line that
// changes gets a new row.
QWidget* FenetreRappelsView::construireRangee(const LigneRappel& ligne, QWidget* parent)
{
    // The row and the divider under it (the last row has one too).
    auto* rangee = new QWidget(parent);
    rangee->setObjectName(QStringLiteral("rangee-rappel"));
    auto* pile = new QVBoxLayout(rangee);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    auto* disposition = new QHBoxLayout;
    pile->addLayout(disposition);
    pile->addWidget(separateur(rangee));
    disposition->setContentsMargins(14, 10, 14, 10);
    disposition->setSpacing(12);

    auto* identite = new QVBoxLayout;
    identite->setSpacing(2);
    identite->addWidget(
        new LigneTexte(ligne.nomSalutation, fonts::systeme(13, QFont::DemiBold), textstyle::primaire(), rangee));
    const QColor couleurDetail = ligne.arriveeAvantAujourdhui ? colors::systeme(CouleurSysteme::orange) : grisFonce();
    auto* detail = new LigneTexte(ligne.detail, fonts::systeme(12), couleurDetail, rangee);
    detail->setObjectName(QStringLiteral("detail-rappel"));
    identite->addWidget(detail);
    disposition->addLayout(identite, 1);

    auto* du = new QWidget(rangee);
    // A fixed width keeps the amounts aligned on the right from row to row, whatever their length.
    du->setFixedWidth(120);
    auto* colonneDu = new QVBoxLayout(du);
    colonneDu->setContentsMargins(0, 0, 0, 0);
    colonneDu->setSpacing(1);
    QLabel* montant = textstyle::label(ligne.montant, 14, QFont::Bold, corail(), du);
    montant->setObjectName(QStringLiteral("montant-rappel"));
    colonneDu->addWidget(montant, 0, Qt::AlignRight);
    colonneDu->addWidget(textstyle::label(QStringLiteral("reste à percevoir"), 10, QFont::Normal, grisFonce(), du), 0,
                         Qt::AlignRight);
    disposition->addWidget(du, 0, Qt::AlignVCenter);

    auto* boutons = new QHBoxLayout;
    boutons->setSpacing(6);
    auto bouton = [&](const QString& texte, const QString& nom) {
        auto* b = new BoutonPied(texte, false, rangee);
        b->setObjectName(nom);
        // Return is "Fermer"'s, wherever the focus is.
        b->setAutoDefault(false);
        boutons->addWidget(b);
        return b;
    };
    BoutonPied* payer = bouton(QStringLiteral("Marquer payé"), QStringLiteral("rappel-marquer-paye"));
    BoutonPied* ouvrir = bouton(QStringLiteral("Ouvrir"), QStringLiteral("rappel-ouvrir"));
    BoutonPied* relancer = bouton(QStringLiteral("Relancer"), QStringLiteral("rappel-relancer"));
    relancer->setEnabled(!ligne.adresseEmail.isEmpty());
    relancer->setToolTip(ligne.aideRelancer);
    disposition->addLayout(boutons);

    Reservation* sejour = ligne.sejour;
    // The stay is captured by pointer and may leave its context while the row is still shown. Each
    // button therefore checks that it still has one, and the click does nothing otherwise.
    connect(payer, &QPushButton::clicked, this, [this, sejour] {
        if (sejour->context())
            m_etat.marquerPaye(*sejour);
    });
    connect(ouvrir, &QPushButton::clicked, this, [this, sejour] {
        if (sejour->context())
            ouverturesejour::ouvreur().appeler(*sejour, this);
    });
    connect(relancer, &QPushButton::clicked, this, [this, sejour] {
        if (sejour->context())
            m_etat.relancer(*sejour);
    });
    return rangee;
}
