#pragma once

#include <QList>
#include <QString>

// The pages of the main window, in this order.
enum class SidebarItem
{
    dashboard,
    reservations,
    clients,
    hebergements,
    revenus,
    taxeSejour,
    factures,
    documents,
    settings,
    help
};

// One fixed entry of the sidebar.
struct NavEntry
{
    SidebarItem item;
    QString title;
    QString outline; // the symbol the sidebar draws
    QString filled;  // its filled variant (drawn nowhere)
};

struct NavGroup
{
    QString title;
    QList<NavEntry> entries;
};

namespace navigation {

// The four groups in display order ("TAVROAGE", "GESTION", "ARCHIVAGE",
// "CONFIGURATION"), each with its entries in display order.
const QList<NavGroup>& groupes();

// Every item, in the order of SidebarItem.
const QList<SidebarItem>& items();

const NavEntry& entree(SidebarItem item);

// A stable name of the item ("dashboard", "taxeSejour"…): object names of the
// sidebar entries and pages.
QString identifiant(SidebarItem item);

// Whether the empty-filter banner may stand above that page.
bool banniereAutorisee(SidebarItem item);

} // namespace navigation
