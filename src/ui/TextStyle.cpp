#include "ui/TextStyle.h"

#include "ui/Colors.h"
#include "ui/FeuillePartagee.h"

#include "ui/Fonts.h"
#include "ui/HauteursParLargeur.h"
#include "ui/TexteDispose.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

// What shapes a plain-text label's sizes: two labels alike measure alike.
struct FormeLibelle
{
    QString texte;
    QFont police;
    bool retour = false;
    int marge = 0;
    int retrait = 0;
    int cadre = 0;
    Qt::Alignment alignement;
    Qt::TextInteractionFlags interaction;
    Qt::LayoutDirection sens = Qt::LeftToRight;
    QMargins marges;
    QSize minimum;
    int largeurMaximum = 0;

    bool operator==(const FormeLibelle& autre) const
    {
        return texte == autre.texte && police == autre.police && retour == autre.retour && marge == autre.marge &&
               retrait == autre.retrait && cadre == autre.cadre && alignement == autre.alignement &&
               interaction == autre.interaction && sens == autre.sens && marges == autre.marges &&
               minimum == autre.minimum && largeurMaximum == autre.largeurMaximum;
    }
};

size_t qHash(const FormeLibelle& f, size_t graine = 0)
{
    return qHashMulti(graine, f.texte, f.police, f.retour, f.marge, f.retrait, f.alignement.toInt(), f.largeurMaximum);
}

struct MesuresLibelle
{
    QSize indication;
    QSize minimum;
    // The last heights asked for, by width.
    HauteursParLargeur<8> hauteurs;
};

// A page is built anew at each visit, with the same texts: its labels find the
// sizes measured the last time instead of shaping every text again, several
// times (the preferred and the minimum size, the height at each width the
// layouts try).
QHash<FormeLibelle, MesuresLibelle>& mesuresConnues()
{
    static QHash<FormeLibelle, MesuresLibelle> mesures;
    return mesures;
}
constexpr qsizetype kMesuresRetenues = 4096;

class LibelleTexte : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override
    {
        const MesuresLibelle* m = mesures();
        return m ? m->indication : QLabel::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        const MesuresLibelle* m = mesures();
        return m ? m->minimum : QLabel::minimumSizeHint();
    }

    int heightForWidth(int largeur) const override
    {
        MesuresLibelle* m = mesures();
        if (!m)
            return QLabel::heightForWidth(largeur);
        if (const int* h = m->hauteurs.hauteur(largeur))
            return *h;
        // The label's own heights are those of every label alike.
        QHash<FormeLibelle, MesuresLibelle>& connues = mesuresConnues();
        auto commune = connues.find(m_forme);
        if (commune == connues.end())
            commune = connues.insert(m_forme, *m);
        const int* connue = commune->hauteurs.hauteur(largeur);
        const int hauteur = connue ? *connue : QLabel::heightForWidth(largeur);
        if (!connue)
            commune->hauteurs.retenir(largeur, hauteur);
        m->hauteurs.retenir(largeur, hauteur);
        return hauteur;
    }

    // The sheet whose background it is drawn on (see feuillepartagee).
    void setHote(const QWidget* hote) { m_hote = hote; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (m_hote)
            feuillepartagee::peindreFond(*this, *m_hote);
        QPainter peintre;
        if (!peindreDisposition(peintre))
            QLabel::paintEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        // Other fonts installed: every text measures and shapes anew.
        if (event->type() == QEvent::ApplicationFontChange) {
            mesuresConnues().clear();
            textedispose::oublier();
            m_connue = false;
        }
        QLabel::changeEvent(event);
    }

private:
    // Draws a label's text as QLabel and the Fusion style would through
    // QPainter::drawText, from the text laid out once. Only for what that path
    // covers exactly: one plain text, left to right, with nothing that turns it
    // into a mnemonic, tabs or variants, in an undecorated font, drawn by the
    // application's own Fusion style without a style sheet.
    bool peindreDisposition(QPainter& peintre)
    {
        const QLabel& l = *this;
        const QString texte = l.text();
        if (texte.isEmpty() || l.textFormat() != Qt::PlainText || !l.pixmap().isNull() || l.movie() || l.buddy() ||
            (l.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) ||
            l.focusPolicy() != Qt::NoFocus || texte.isRightToLeft())
            return false;
        QStyle* style = l.style();
        if (style != QApplication::style() || style->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
            return false;
        // Without a buddy a label shows its "&" as typed; QLabel may still
        // take it as a mnemonic once a buddy has gone.
        if (texte.contains(u'&'))
            return false;

        // As QLabel paints: the frame, then the text in its rectangle.
        peintre.begin(this);
        drawFrame(&peintre);
        QRect r = l.contentsRect();
        const int marge = l.margin();
        r.adjust(marge, marge, -marge, -marge);
        // QLabel's own flags: its alignment, its wrapping, tabs expanded.
        const int demande = int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0) | Qt::TextExpandTabs;
        const int alignement = QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(QFlag(demande)));
        int retrait = l.indent();
        if (retrait < 0 && l.frameWidth())
            retrait = l.fontMetrics().horizontalAdvance(u'x') / 2 - marge;
        if (retrait > 0) {
            if (alignement & Qt::AlignLeft)
                r.setLeft(r.left() + retrait);
            if (alignement & Qt::AlignRight)
                r.setRight(r.right() - retrait);
            if (alignement & Qt::AlignTop)
                r.setTop(r.top() + retrait);
            if (alignement & Qt::AlignBottom)
                r.setBottom(r.bottom() - retrait);
        }
        QStyleOption option;
        option.initFrom(this);
        peintre.setPen(QPen(option.palette.brush(l.foregroundRole()), peintre.pen().widthF()));

        textedispose::dessiner(peintre, QRectF(r), alignement | Qt::TextForceLeftToRight, texte);
        return true;
    }

    // The label's sizes, as QLabel measures them; none for what is not plain
    // text alone (markup, an image, a mnemonic).
    MesuresLibelle* mesures() const
    {
        ensurePolished();
        if (textFormat() != Qt::PlainText || !pixmap().isNull() || movie() || buddy())
            return nullptr;
        FormeLibelle forme{text(),
                           font(),
                           wordWrap(),
                           margin(),
                           indent(),
                           frameWidth(),
                           alignment(),
                           textInteractionFlags(),
                           layoutDirection(),
                           contentsMargins(),
                           minimumSize(),
                           maximumWidth()};
        if (m_connue && forme == m_forme)
            return &m_mesures;
        m_forme = std::move(forme);
        m_connue = true;
        QHash<FormeLibelle, MesuresLibelle>& connues = mesuresConnues();
        auto it = connues.constFind(m_forme);
        if (it != connues.constEnd()) {
            m_mesures = *it;
        } else {
            m_mesures = {};
            m_mesures.minimum = QLabel::minimumSizeHint();
            m_mesures.indication = QLabel::sizeHint();
            if (connues.size() >= kMesuresRetenues)
                connues.clear();
            connues.insert(m_forme, m_mesures);
        }
        return &m_mesures;
    }

    const QWidget* m_hote = nullptr;
    mutable FormeLibelle m_forme;
    mutable bool m_connue = false;
    mutable MesuresLibelle m_mesures;
};

} // namespace

namespace textstyle {

QFont font(int pixelSize, QFont::Weight weight)
{
    return fonts::systeme(pixelSize, weight);
}

QColor primaire()
{
    return QColor(0, 0, 0, 217);
}

QColor secondaire()
{
    return QColor(0, 0, 0, 128);
}

QColor rouge()
{
    return colors::systeme(CouleurSysteme::rouge);
}

void colorer(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

QLabel* label(const QString& text, double pixelSize, QFont::Weight weight, const QColor& colour, QWidget* parent)
{
    auto* l = new LibelleTexte(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(fonts::systeme(pixelSize, weight));
    colorer(l, colour);
    return l;
}

QLabel* labelSurFond(const QString& text, double pixelSize, QFont::Weight weight, const QColor& colour,
                     const QString& feuille, QWidget* parent)
{
    auto* l = static_cast<LibelleTexte*>(label(text, pixelSize, weight, colour, parent));
    l->setHote(feuillepartagee::hote("QLabel", feuille, [] { return static_cast<QWidget*>(new QLabel); }));
    return l;
}

} // namespace textstyle
