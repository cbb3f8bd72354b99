#include "ui/TextStyle.h"

#include "ui/Colors.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

// Layouts ask a wrapped text for its height at a width many times while a
// page is laid out (the minimum and the preferred height, each box above
// it), and each answer shapes the whole text again. The answers depend only
// on what shapes the text, so they are kept for the whole application: a
// page built again shows the same texts, whose sizes are known already.
class LibelleTexte : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int largeur) const override
    {
        Mesures* mesures = mesuresPartagees();
        if (!mesures)
            return QLabel::heightForWidth(largeur);
        for (const auto& [l, h] : mesures->hauteurs) {
            if (l == largeur)
                return h;
        }
        const int hauteur = QLabel::heightForWidth(largeur);
        std::rotate(mesures->hauteurs.rbegin(), mesures->hauteurs.rbegin() + 1, mesures->hauteurs.rend());
        mesures->hauteurs[0] = {largeur, hauteur};
        return hauteur;
    }

    QSize sizeHint() const override { return indications().first; }
    QSize minimumSizeHint() const override { return indications().second; }

private:
    // Everything QLabel reads to size a text that it draws itself.
    struct Forme
    {
        QString texte;
        QFont police;
        Qt::TextFormat format = Qt::AutoText;
        bool retour = false;
        int marge = 0;
        int retrait = 0;
        Qt::Alignment alignement;
        QMargins marges;
        qint64 image = 0;
        int cadre = 0;
        QSize minimum;
        int largeurMaximum = 0;
        Qt::LayoutDirection sens = Qt::LeftToRight;
        Qt::TextInteractionFlags interaction;
        int dpi = 0;

        bool operator==(const Forme& autre) const
        {
            return texte == autre.texte && police == autre.police && format == autre.format && retour == autre.retour &&
                   marge == autre.marge && retrait == autre.retrait && alignement == autre.alignement &&
                   marges == autre.marges && image == autre.image && cadre == autre.cadre && minimum == autre.minimum &&
                   largeurMaximum == autre.largeurMaximum && sens == autre.sens && interaction == autre.interaction &&
                   dpi == autre.dpi;
        }
        friend size_t qHash(const Forme& f, size_t seed = 0)
        {
            return qHashMulti(seed, f.texte, f.police, int(f.format), f.largeurMaximum, f.minimum.width(),
                              f.marges.left(), f.marges.right(), int(f.alignement));
        }
    };
    struct Mesures
    {
        bool indicationsConnues = false;
        QSize indication;
        QSize minimum;
        std::array<std::pair<int, int>, 6> hauteurs{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
    };

    // The sizes of this text as it stands, shared by every label that shows
    // it the same way; none for a label with a buddy, whose shortcut the
    // style may underline.
    Mesures* mesuresPartagees() const
    {
        if (buddy())
            return nullptr;
        Forme forme{text(),
                    font(),
                    textFormat(),
                    wordWrap(),
                    margin(),
                    indent(),
                    alignment(),
                    contentsMargins(),
                    pixmap().cacheKey(),
                    frameWidth(),
                    minimumSize(),
                    maximumWidth(),
                    layoutDirection(),
                    textInteractionFlags(),
                    logicalDpiY()};
        if (m_mesures && forme == m_forme)
            return m_mesures.get();
        static QHash<Forme, std::shared_ptr<Mesures>> partagees;
        // A bound for texts that change without end (counts, dates).
        if (partagees.size() > 2000)
            partagees.clear();
        m_forme = std::move(forme);
        std::shared_ptr<Mesures>& mesures = partagees[m_forme];
        if (!mesures)
            mesures = std::make_shared<Mesures>();
        m_mesures = mesures;
        return m_mesures.get();
    }

    // The preferred and the minimum size, which QLabel computes together.
    std::pair<QSize, QSize> indications() const
    {
        ensurePolished();
        Mesures* mesures = mesuresPartagees();
        if (!mesures)
            return {QLabel::sizeHint(), QLabel::minimumSizeHint()};
        if (!mesures->indicationsConnues) {
            mesures->minimum = QLabel::minimumSizeHint();
            mesures->indication = QLabel::sizeHint();
            mesures->indicationsConnues = true;
        }
        return {mesures->indication, mesures->minimum};
    }

    mutable Forme m_forme;
    mutable std::shared_ptr<Mesures> m_mesures;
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

} // namespace textstyle
