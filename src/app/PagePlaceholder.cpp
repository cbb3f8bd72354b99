#include "app/PagePlaceholder.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

PagePlaceholder::PagePlaceholder(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    colors::peindreFond(*this, colors::pageBackground());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("titre-page"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(fonts::systeme(26, QFont::Bold));
    colors::colorerTexte(*label, colors::primaryText());
    layout->addWidget(label);
    layout->addStretch(1);
}
