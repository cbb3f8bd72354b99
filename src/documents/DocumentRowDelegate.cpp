/*
 * Lays out and paints the rows of the documents list, and turns mouse events on them into signals.
 * The action rectangles are computed from the row's rectangle by rectSupprimer, rectOuvrir and
 * rectMenu, each placed to the left of the one before; painting, clicks and tooltips share them,
 * so what is drawn is what reacts. The accommodations given to setHebergements decide whether rows
 * have a menu, and so how much width the name gets. A row is either the band, which is only
 * painted, or a document.
 */
#include "documents/DocumentRowDelegate.h"

#include "documents/DocumentsListModel.h"
#include "documents/LigneDocument.h"
#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/EnteteSection.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kMargeH = 20;
constexpr int kMargeV = 8;
constexpr int kEcart = 12;
constexpr int kIcone = 20;
constexpr int kSlotIcone = 28;
constexpr int kSlotBadge = 50;
// A 13 pixel symbol with 6 pixels around it: 25 in all.
constexpr int kBouton = 13 + 2 * 6;
constexpr int kEcartActions = 6;
constexpr int kLargeurMenu = 210;

// Null when the index belongs to another kind of model, a proxy for instance; callers test for it.
const DocumentsListModel* modele(const QModelIndex& index)
{
    return qobject_cast<const DocumentsListModel*>(index.model());
}

QRectF carreCentre(const QPointF& centre, double cote)
{
    return QRectF(centre.x() - cote / 2, centre.y() - cote / 2, cote, cote);
}

int largeurVue(const QStyleOptionViewItem& option)
{
    // The view's own width is set at once; its viewport's follows at its next
    // resize event, which a hidden view receives only when shown.
    if (const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget))
        return vue->contentsRect().width();
    // Outside an item view the row's own width is used, and 600 when it has none yet.
    return option.rect.width() > 0 ? option.rect.width() : 600;
}

// The background is the symbol's own colour at 15 % opacity.
void peindreBouton(QPainter& p, const QRect& r, const QString& symbole, const QColor& couleur)
{
    QColor fond = couleur;
    fond.setAlphaF(0.15f);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(r), 6, 6);
    p.fillPath(forme, fond);
    symbols::dessinerEnCache(p, symbole, carreCentre(QRectF(r).center(), 13), couleur);
}

} // namespace

// The tallest of the symbol slot, the two lines of text and the button, between two margins of 8:
// never under 8 + 28 + 8 = 44. The date line is counted even for a document without a date, so
// document rows share one height.
int DocumentRowDelegate::hauteurLigne()
{
    const int textes =
        QFontMetrics(fonts::systeme(13, QFont::Medium)).height() + 2 + QFontMetrics(fonts::systeme(11)).height();
    return kMargeV + qMax(kSlotIcone, qMax(textes, kBouton)) + kMargeV;
}

QRect DocumentRowDelegate::rectSupprimer(const QRect& ligne)
{
    // QRect::right() is the last pixel inside, hence the + 1. In a row 600 wide starting at 0,
    // this button begins at 600 - 20 - 25 = 555 and the open button 31 further left, at 524.
    return QRect(ligne.right() + 1 - kMargeH - kBouton, ligne.center().y() - kBouton / 2, kBouton, kBouton);
}

QRect DocumentRowDelegate::rectOuvrir(const QRect& ligne)
{
    return rectSupprimer(ligne).translated(-(kBouton + kEcartActions), 0);
}

QRect DocumentRowDelegate::rectMenu(const QRect& ligne) const
{
    // With no accommodation to offer there is no menu; callers test isEmpty() and give its room to
    // the text.
    if (m_gites.isEmpty())
        return {};
    const QRect ouvrir = rectOuvrir(ligne);
    // In the same 600 wide row the menu begins at 524 - 6 - 210 = 308.
    return QRect(ouvrir.left() - kEcartActions - kLargeurMenu, ligne.center().y() - kBouton / 2, kLargeurMenu, kBouton);
}

QSize DocumentRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const DocumentsListModel* m = modele(index);
    const int largeur = largeurVue(option);
    // The band's height depends on the width. It is asked for with the subtitle and style that
    // paint uses, and must stay so for the text to fit.
    if (m && m->estEntete(index.row()))
        return QSize(largeur, EnteteSection::hauteur(largeur, DocumentsListModel::sousTitreEntete(), QString(),
                                                     StyleEnteteSection::bandeau()));
    return QSize(largeur, hauteurLigne());
}

void DocumentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const DocumentsListModel* m = modele(index);
    if (!m)
        return;
    QPainter& p = *painter;
    // From here on, each way out has to restore the painter, which the view goes on using for
    // other rows.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect ligne = option.rect;
    if (m->estEntete(index.row())) {
        EnteteSection::peindreAvecSousTitre(p, ligne, m->titreEntete(), DocumentsListModel::sousTitreEntete(),
                                            QString(), QColor(), StyleEnteteSection::bandeau());
        p.restore();
        return;
    }
    const PageDocuments::Ligne* doc = m->ligne(index.row());
    if (!doc) {
        p.restore();
        return;
    }
    const bool survole = option.state & QStyle::State_MouseOver;
    if (survole)
        p.fillRect(ligne, colors::systeme(CouleurSysteme::bleu, 0.04));
    const QString& nom = doc->document.nom;
    const int centreY = ligne.center().y();

    // Type symbol.
    const QRectF slot(ligne.left() + kMargeH, ligne.top(), kSlotIcone, ligne.height());
    symbols::dessinerEnCache(p, lignedocument::icôneFichier(nom),
                             carreCentre(QPointF(slot.center().x(), centreY), kIcone),
                             colors::toQColor(lignedocument::couleurFichier(nom)));

    // Actions, dimmed until the pointer is over the row.
    const QRect menu = rectMenu(ligne);
    // Left edge of the actions, from which the badge and then the name are placed: 308 with a menu
    // and 524 without, in a row 600 wide.
    const int debutActions = menu.isEmpty() ? rectOuvrir(ligne).left() : menu.left();
    // The opacity holds for the menu and both buttons. The inner save keeps the clip to the menu
    // alone.
    p.save();
    p.setOpacity(survole ? 1.0 : 0.85);
    if (!menu.isEmpty()) {
        p.save();
        // The label's rectangle starts 16 pixels in but keeps the menu's full width, so it runs
        // past the right edge; the clip cuts a long label there, before the open button.
        p.setClipRect(menu);
        const QString libelle = lignedocument::libelleMenu(m_gites, doc->giteID);
        const QColor couleur = colors::toQColor(Palette::coral());
        symbols::dessinerEnCache(p, QStringLiteral("house"), carreCentre(QPointF(menu.left() + 6, centreY), 12),
                                 couleur);
        p.setFont(fonts::systeme(12, QFont::DemiBold));
        p.setPen(couleur);
        p.drawText(QRect(menu.left() + 16, menu.top(), menu.width(), menu.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, libelle);
        p.restore();
    }
    peindreBouton(p, rectOuvrir(ligne), QStringLiteral("eye"), colors::systeme(CouleurSysteme::bleu));
    peindreBouton(p, rectSupprimer(ligne), QStringLiteral("trash"), colors::systeme(CouleurSysteme::rouge));
    p.restore();

    // Extension badge, centred in its slot.
    const int finBadge = debutActions - kEcart;
    // The slot is reserved even without a badge, so that names end at the same place from row to
    // row.
    const QRect slotBadge(finBadge - kSlotBadge, ligne.top(), kSlotBadge, ligne.height());
    const QString badge = lignedocument::badge(nom);
    if (!badge.isEmpty()) {
        const QFont police = fonts::systeme(10, QFont::DemiBold);
        const QFontMetrics fm(police);
        // As wide as its text plus 12, up to the slot's 50. At that limit the text is shortened to
        // 46.
        const int l = qMin(kSlotBadge, fm.horizontalAdvance(badge) + 12);
        const QRectF cadre(slotBadge.center().x() - l / 2.0, centreY - (fm.height() + 4) / 2.0, l, fm.height() + 4);
        QPainterPath forme;
        forme.addRoundedRect(cadre, 4, 4);
        p.fillPath(forme, colors::systeme(CouleurSysteme::gris, 0.12));
        p.setFont(police);
        p.setPen(textstyle::secondaire());
        textedispose::dessiner(p, cadre, Qt::AlignCenter | Qt::TextSingleLine,
                               textedispose::elide(police, badge, Qt::ElideRight, l - 4));
    }

    // Name and creation date.
    const int x = int(slot.right()) + kEcart;
    // What is left between the symbol and the badge slot: in a row 600 wide, 462 - 12 - 60 = 390
    // without a menu and 246 - 12 - 60 = 174 with one. In a narrow view it stops at 0.
    const int largeur = qMax(0, slotBadge.left() - kEcart - x);
    const QFont policeNom = fonts::systeme(13, QFont::Medium);
    const QFont policeDate = fonts::systeme(11);
    const QFontMetrics fmNom(policeNom);
    const QFontMetrics fmDate(policeDate);
    const bool avecDate = doc->document.dateCréation.has_value();
    // Without a date the name alone is centred in the row.
    const int hauteur = fmNom.height() + (avecDate ? 2 + fmDate.height() : 0);
    const int y = centreY - hauteur / 2;
    p.setFont(policeNom);
    p.setPen(textstyle::primaire());
    // Shortened in the middle, so that the end of the name, with its extension, stays visible.
    textedispose::dessiner(p, QRect(x, y, largeur, fmNom.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           textedispose::elide(policeNom, nom, Qt::ElideMiddle, largeur));
    if (avecDate) {
        p.setFont(policeDate);
        p.setPen(textstyle::secondaire());
        textedispose::dessiner(p, QRect(x, y + fmNom.height() + 2, largeur, fmDate.height()),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                               lignedocument::texteDate(*doc->document.dateCréation));
    }

    // Divider, inset from the leading edge; the card's outline ends the last row.
    if (index.row() + 1 < m->rowCount())
        p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.1f), 1));
    else
        p.setPen(Qt::NoPen);
    // bottom() is the row's last line of pixels; the added half centres the stroke on it, which
    // keeps it sharp under antialiasing. With no pen, as on the last row, nothing is drawn.
    p.drawLine(QPointF(ligne.left() + 24, ligne.bottom() + 0.5), QPointF(ligne.right() + 1, ligne.bottom() + 0.5));
    p.restore();
}

bool DocumentRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    const DocumentsListModel* m = modele(index);
    const PageDocuments::Ligne* doc = m ? m->ligne(index.row()) : nullptr;
    // The band has no document and so takes no clicks.
    if (!doc)
        return false;
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* souris = static_cast<QMouseEvent*>(event);
    if (souris->button() != Qt::LeftButton)
        return false;
    const QPoint pos = souris->position().toPoint();
    const QRect menu = rectMenu(option.rect);
    const bool surMenu = !menu.isEmpty() && menu.contains(pos);
    const bool surOuvrir = rectOuvrir(option.rect).contains(pos);
    const bool surSupprimer = rectSupprimer(option.rect).contains(pos);
    // The actions run on release. Once a signal is sent only the local flags are read, since a
    // connected slot may change the list. A release elsewhere returns false and stays with the
    // view.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (surMenu)
            Q_EMIT menuDemande(index.row(), menu);
        else if (surOuvrir)
            Q_EMIT ouvrir(doc->document.chemin);
        else if (surSupprimer)
            Q_EMIT supprimer(doc->document.chemin);
        return surMenu || surOuvrir || surSupprimer;
    }
    // A double click opens the document unless it falls on an action, which the release before it
    // has already run.
    if (!surMenu && !surOuvrir && !surSupprimer)
        Q_EMIT ouvrir(doc->document.chemin);
    return true;
}

bool DocumentRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    const DocumentsListModel* m = modele(index);
    // Other help events, and rows without a document, keep the standard behaviour.
    if (event->type() != QEvent::ToolTip || !m || !m->ligne(index.row()))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString texte;
    const QRect menu = rectMenu(option.rect);
    if (!menu.isEmpty() && menu.contains(event->pos()))
        texte = lignedocument::kInfoBulleMenu;
    else if (rectOuvrir(option.rect).contains(event->pos()))
        texte = QStringLiteral("Ouvrir");
    else if (rectSupprimer(option.rect).contains(event->pos()))
        texte = QStringLiteral("Supprimer");
    // Away from the actions, a tooltip still showing is hidden, and the event counts as handled.
    if (texte.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), texte, view);
    return true;
}
