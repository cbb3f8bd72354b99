#include "app/PageSwitch.h"

#include "app/PagePlaceholder.h"
#include "app/Pages.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

PageSwitch::PageSwitch(const EnvironnementPage& environnement, QWidget* parent)
    : QWidget(parent), m_environnement(environnement)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void PageSwitch::afficher(std::optional<SidebarItem> item)
{
    m_item = item;
    QWidget* nouvelle = nullptr;
    if (!item) {
        auto* texte = new QLabel(QStringLiteral("Sélectionnez une section"));
        texte->setTextFormat(Qt::PlainText);
        texte->setAlignment(Qt::AlignCenter);
        texte->setFont(fonts::systeme(13));
        textstyle::colorer(texte, textstyle::secondaire());
        nouvelle = texte;
    } else if (const FabriquePage fabrique = pages::fabriquePage(*item)) {
        nouvelle = fabrique(m_environnement);
    } else {
        nouvelle = new PagePlaceholder(navigation::entree(*item).title);
    }
    nouvelle->setObjectName(QStringLiteral("page-") +
                            (item ? navigation::identifiant(*item) : QStringLiteral("aucune")));
    // Later, not at once: the old page may be the one that asked for the change.
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = nouvelle;
    layout()->addWidget(nouvelle);
    nouvelle->show();
}
