/*
 * Builds a page from a title alone, on the page background.
 */
#include "app/PagePlaceholder.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

PagePlaceholder::PagePlaceholder(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    colors::peindreFond(*this, colors::pageBackground());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    QLabel* label = textstyle::label(title, 26, QFont::Bold, textstyle::primaire(), this);
    label->setObjectName(QStringLiteral("titre-page"));
    layout->addWidget(label);
    // Takes all the remaining height, so the title stays at the top instead of being centred
    // vertically.
    layout->addStretch(1);
}
