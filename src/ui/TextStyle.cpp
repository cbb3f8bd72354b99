#include "ui/TextStyle.h"

#include "ui/Colors.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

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
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(fonts::systeme(pixelSize, weight));
    colorer(l, colour);
    return l;
}

} // namespace textstyle
