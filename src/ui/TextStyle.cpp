#include "ui/TextStyle.h"

#include "ui/Colors.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// Layouts ask a wrapped text for its height at a width many times while a
// page is laid out (the minimum and the preferred height, each box above
// it), and each answer shapes the whole text again: the last widths are
// kept while nothing that shapes it has changed.
class LibelleTexte : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int largeur) const override
    {
        Forme forme{text(),   font(),      textFormat(),      wordWrap(),         margin(),
                    indent(), alignment(), contentsMargins(), pixmap().cacheKey()};
        if (!m_connue || !(forme == m_forme)) {
            m_connue = true;
            m_forme = std::move(forme);
            m_hauteurs.fill({-1, 0});
        }
        for (const auto& [l, h] : m_hauteurs) {
            if (l == largeur)
                return h;
        }
        const int hauteur = QLabel::heightForWidth(largeur);
        std::rotate(m_hauteurs.rbegin(), m_hauteurs.rbegin() + 1, m_hauteurs.rend());
        m_hauteurs[0] = {largeur, hauteur};
        return hauteur;
    }

private:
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

        bool operator==(const Forme& autre) const
        {
            return texte == autre.texte && police == autre.police && format == autre.format && retour == autre.retour &&
                   marge == autre.marge && retrait == autre.retrait && alignement == autre.alignement &&
                   marges == autre.marges && image == autre.image;
        }
    };
    mutable Forme m_forme;
    mutable bool m_connue = false;
    mutable std::array<std::pair<int, int>, 4> m_hauteurs{};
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
