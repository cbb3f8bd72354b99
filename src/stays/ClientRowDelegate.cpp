/*
 * Paints the directory rows and turns mouse events on them into requests. Each entry point first
 * asks the ClientsListModel whether the row is a header or a guest: headers are handed to
 * ClientSectionHeader, guests are drawn here. The buttons are not widgets, so painting, clicks and
 * tooltips all compute their place with rectEditer() and rectSupprimer(), which keeps the drawing
 * and the active areas together. A guest row is laid out from both ends: buttons and badge take
 * their place from the right, then name, phone and e-mail share what is left.
 */
#include "stays/ClientRowDelegate.h"

#include "model/Client.h"
#include "model/Palette.h"
#include "stays/ClientSectionHeader.h"
#include "stays/ClientsListModel.h"
#include "stays/IdentiteClient.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kMarge = 20;
constexpr int kEcart = 16;
constexpr int kAvatar = 28;
constexpr int kBouton = 26;
constexpr int kEcartBoutons = 8;

// Null when the index is invalid or comes from another kind of model, such as a proxy; callers
// then draw nothing or fall back to a default.
const ClientsListModel* modele(const QModelIndex& index)
{
    return qobject_cast<const ClientsListModel*>(index.model());
}

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// Takes a real-valued centre, so a symbol of odd size stays centred on half pixels.
QRectF carreCentre(const QPointF& centre, double cote)
{
    return QRectF(centre.x() - cote / 2, centre.y() - cote / 2, cote, cote);
}

// One contact item: its symbol and its text; returns the x after it.
double dessinerContact(QPainter& painter, const QString& symbole, const QString& texte, double x, double limite,
                       int centreY)
{
    // Without room for the symbol, nothing is drawn and limite is returned. The caller adds its
    // gap to that, which puts x past the limit and skips the next contact too.
    if (x + 11 >= limite)
        return limite;
    symbols::dessinerEnCache(painter, symbole, carreCentre(QPointF(x + 5.5, centreY), 11), textstyle::secondaire());
    x += 11 + 4;
    const QFont police = fonts::systeme(13);
    painter.setFont(police);
    painter.setPen(textstyle::secondaire());
    const QFontMetrics fm(police);
    const int largeur = int(limite - x);
    const QString affiche = textedispose::elide(police, texte, Qt::ElideRight, qMax(0, largeur));
    textedispose::dessiner(painter, QRectF(x, centreY - fm.height() / 2.0, largeur, fm.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, affiche);
    // Measures the text as shown, after eliding, so the next item follows what is visible.
    return x + textedispose::largeur(police, affiche);
}

} // namespace

// QRect::right() is the last column inside the row, hence the + 1. For a row at 0, 0 of 400 by 40,
// the button is at x = 400 - 20 - 26 = 354 and y = 19 - 13 + 1 = 7, which leaves 7 points above
// and below it.
QRect ClientRowDelegate::rectSupprimer(const QRect& ligne)
{
    return QRect(ligne.right() + 1 - kMarge - kBouton, ligne.center().y() - kBouton / 2 + 1, kBouton, kBouton);
}

// One button and one gap to the left of the delete button: x = 354 - 34 = 320 in the same
// 400-point row.
QRect ClientRowDelegate::rectEditer(const QRect& ligne)
{
    return rectSupprimer(ligne).translated(-(kBouton + kEcartBoutons), 0);
}

QPainterPath ClientRowDelegate::formeCarte(const QWidget* vue)
{
    QPainterPath forme;
    const auto* v = qobject_cast<const QAbstractItemView*>(vue);
    if (!v)
        return forme;
    // The view's rectangle starts at its own corner, the painting at the viewport's. With a
    // viewport at 1, 1 the shape starts at -1, -1. An empty path, returned when there is no view,
    // means no clipping to the callers.
    forme.addRoundedRect(QRectF(v->rect().translated(-v->viewport()->pos())), 12, 12);
    return forme;
}

QSize ClientRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ClientsListModel* m = modele(index);
    const int hauteur = m && m->estEntete(index.row()) ? ClientSectionHeader::hauteur() : kHauteurLigne;
    // The width falls back to 400 when the option carries no rectangle yet.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 400, hauteur);
}

void ClientRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ClientsListModel* m = modele(index);
    if (!m)
        return;
    const QPainterPath forme = formeCarte(option.widget);
    if (m->estEntete(index.row())) {
        ClientSectionHeader::peindre(*painter, option.rect, m->lettre(index.row()), forme.isEmpty() ? nullptr : &forme);
        return;
    }
    const Client* c = m->client(index.row());
    if (!c)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver) {
        QPainterPath fond;
        fond.addRect(QRectF(option.rect));
        // An empty shape must be skipped: intersecting with it would leave no highlight at all.
        if (!forme.isEmpty())
            fond = fond.intersected(forme);
        painter->fillPath(fond, coral(0.03));
    }
    peindreClient(*painter, option, *c);
    painter->restore();
}

void ClientRowDelegate::peindreClient(QPainter& painter, const QStyleOptionViewItem& option, const Client& c) const
{
    const QRect ligne = option.rect;
    // QRect::center() rounds down for an even height, so 19 becomes 20, the true middle of a
    // 40-point row and the centre of the buttons.
    const int centreY = ligne.center().y() + 1;
    const bool survole = option.state & QStyle::State_MouseOver;

    // Avatar.
    const QRectF avatar = carreCentre(QPointF(ligne.left() + kMarge + kAvatar / 2.0, centreY), kAvatar);
    painter.setPen(Qt::NoPen);
    painter.setBrush(coral(0.85));
    painter.drawEllipse(avatar);
    painter.setFont(fonts::systeme(12, QFont::Bold));
    painter.setPen(Qt::white);
    textedispose::dessiner(painter, avatar, Qt::AlignCenter | Qt::TextSingleLine, identiteclient::initialeClient(c));

    // Buttons, at 80 % until the pointer is over the row.
    const QRect editer = rectEditer(ligne);
    const QRect supprimer = rectSupprimer(ligne);
    // The opacity applies to both buttons and their symbols; restoring the painter keeps it off
    // the badge and the texts.
    painter.save();
    painter.setOpacity(survole ? 1.0 : 0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(coral(0.22));
    painter.drawEllipse(QRectF(editer));
    symbols::dessinerEnCache(painter, QStringLiteral("pencil"), carreCentre(QRectF(editer).center(), 11), coral());
    QColor rouge = textstyle::rouge();
    rouge.setAlphaF(0.22f);
    painter.setBrush(rouge);
    painter.drawEllipse(QRectF(supprimer));
    symbols::dessinerEnCache(painter, QStringLiteral("trash"), carreCentre(QRectF(supprimer).center(), 11),
                             textstyle::rouge());
    painter.restore();

    // Stays badge.
    double limite = editer.left() - kEcart;
    const int n = identiteclient::nombreReservations(c);
    if (n >= 1) {
        const QFont police = fonts::systeme(11, QFont::Medium);
        const QFontMetrics fm(police);
        const QString texte = identiteclient::texteBadge(n);
        const int avance = textedispose::largeur(police, texte);
        // Padding, symbol, gap, text, padding. A text 20 wide gives a badge of 50, from 254 to
        // 304, and limite then drops to 238.
        const int largeur = 8 + 10 + 4 + avance + 8;
        const int hauteur = 2 + qMax(fm.height(), 10) + 2;
        const QRectF badge(limite - largeur, centreY - hauteur / 2.0, largeur, hauteur);
        QPainterPath fond;
        fond.addRoundedRect(badge, 6, 6);
        painter.fillPath(fond, coral(0.10));
        symbols::dessinerEnCache(painter, QStringLiteral("calendar"),
                                 carreCentre(QPointF(badge.left() + 8 + 5, centreY), 10), coral());
        painter.setFont(police);
        painter.setPen(textstyle::primaire());
        textedispose::dessiner(painter, QRectF(badge.left() + 8 + 10 + 4, badge.top(), avance + 1, badge.height()),
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
        limite = badge.left() - kEcart;
    }

    // Identity: the name, then the phone and the e-mail as stored.
    double x = avatar.right() + kEcart;
    const QFont policeNom = fonts::systeme(13, QFont::DemiBold);
    const QFontMetrics fmNom(policeNom);
    painter.setFont(policeNom);
    painter.setPen(textstyle::primaire());
    const QString nom =
        textedispose::elide(policeNom, identiteclient::nomAffiche(c), Qt::ElideRight, qMax(0, int(limite - x)));
    textedispose::dessiner(painter, QRectF(x, centreY - fmNom.height() / 2.0, qMax(0.0, limite - x), fmNom.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, nom);
    x += textedispose::largeur(policeNom, nom) + kEcart;
    if (!c.phone().isEmpty() && x < limite)
        x = dessinerContact(painter, QStringLiteral("phone"), c.phone(), x, limite, centreY) + kEcart;
    if (!c.email().isEmpty() && x < limite)
        dessinerContact(painter, QStringLiteral("envelope"), c.email(), x, limite, centreY);
}

// Returning true tells the view the event has been dealt with. Headers, presses and buttons other
// than the left one return false and keep the view's usual handling, selection included.
bool ClientRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    const ClientsListModel* m = modele(index);
    Client* c = m ? m->client(index.row()) : nullptr;
    if (!c)
        return false;
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* souris = static_cast<QMouseEvent*>(event);
    if (souris->button() != Qt::LeftButton)
        return false;
    const QPoint p = souris->position().toPoint();
    const bool surEditer = rectEditer(option.rect).contains(p);
    const bool surSupprimer = rectSupprimer(option.rect).contains(p);
    if (event->type() == QEvent::MouseButtonRelease) {
        // c is not used once a signal has been emitted, since a receiver may delete the guest; the
        // result comes from values computed before.
        if (surEditer)
            Q_EMIT editer(c);
        else if (surSupprimer)
            Q_EMIT supprimer(c);
        return surEditer || surSupprimer;
    }
    // A double click on a button is two clicks of that button.
    if (!surEditer && !surSupprimer)
        Q_EMIT editer(c);
    // Over a button this event emits nothing, because the two releases of the double click have
    // each asked for the action. Elsewhere on the row it asks for the edit once, and the release
    // that follows is ignored.
    return true;
}

bool ClientRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const ClientsListModel* m = modele(index);
    if (event->type() == QEvent::ToolTip && m && m->client(index.row())) {
        QString texte;
        if (rectEditer(option.rect).contains(event->pos()))
            texte = QStringLiteral("Modifier ce client");
        else if (rectSupprimer(option.rect).contains(event->pos()))
            texte = QStringLiteral("Supprimer ce client");
        if (!texte.isEmpty()) {
            QToolTip::showText(event->globalPos(), texte, view);
            return true;
        }
        // On a guest row away from the buttons, a tooltip left from a button is removed and the
        // event is consumed. Headers go to the base class.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
