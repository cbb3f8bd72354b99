/*
 * Holds the fixed tables that describe the pages: their sidebar groups, their enumeration order,
 * their stable names and whether the banner may stand above them. The tables are built on first
 * use and never change afterwards, so the references handed out stay valid. Nothing ties them
 * together automatically: a new SidebarItem needs an entry in groupes and in items, and a case in
 * both switches.
 */
#include "app/Navigation.h"

namespace navigation {

const QList<NavGroup>& groupes()
{
    // This order is the one displayed and differs from the enumeration: hebergements comes second
    // here but fourth in SidebarItem.
    static const QList<NavGroup> groupes = {
        {QStringLiteral("TAVROAGE"),
         {
             {SidebarItem::dashboard, QStringLiteral("Tableau de bord"), QStringLiteral("square.grid.2x2"),
              QStringLiteral("rectangle.grid.2x2.fill")},
             {SidebarItem::hebergements, QStringLiteral("Hébergements"), QStringLiteral("house"),
              QStringLiteral("house.fill")},
             {SidebarItem::reservations, QStringLiteral("Réservations"), QStringLiteral("list.bullet.rectangle"),
              QStringLiteral("list.bullet.rectangle.fill")},
             {SidebarItem::clients, QStringLiteral("Clients"), QStringLiteral("person.2"),
              QStringLiteral("person.2.fill")},
         }},
        {QStringLiteral("GESTION"),
         {
             {SidebarItem::revenus, QStringLiteral("Revenus"), QStringLiteral("eurosign.circle"),
              QStringLiteral("eurosign.circle.fill")},
             {SidebarItem::taxeSejour, QStringLiteral("Taxe de séjour"), QStringLiteral("building.columns"),
              QStringLiteral("building.columns.fill")},
             {SidebarItem::factures, QStringLiteral("Factures"), QStringLiteral("doc.text"),
              QStringLiteral("doc.text.fill")},
         }},
        {QStringLiteral("ARCHIVAGE"),
         {
             {SidebarItem::documents, QStringLiteral("Documents"), QStringLiteral("folder"),
              QStringLiteral("folder.fill")},
         }},
        {QStringLiteral("CONFIGURATION"),
         {
             {SidebarItem::settings, QStringLiteral("Paramètres"), QStringLiteral("gearshape"),
              QStringLiteral("gearshape.fill")},
             {SidebarItem::help, QStringLiteral("Aide"), QStringLiteral("questionmark.circle"),
              QStringLiteral("questionmark.circle.fill")},
         }},
    };
    return groupes;
}

// Written out by hand, so the compiler does not notice an item left out.
const QList<SidebarItem>& items()
{
    static const QList<SidebarItem> items = {
        SidebarItem::dashboard, SidebarItem::reservations, SidebarItem::clients,  SidebarItem::hebergements,
        SidebarItem::revenus,   SidebarItem::taxeSejour,   SidebarItem::factures, SidebarItem::documents,
        SidebarItem::settings,  SidebarItem::help,
    };
    return items;
}

// Searches the groups in turn: for revenus it passes the four entries of the first group and stops
// at the first of the second. The reference points into the static table.
const NavEntry& entree(SidebarItem item)
{
    for (const NavGroup& g : groupes()) {
        for (const NavEntry& e : g.entries) {
            if (e.item == item)
                return e;
        }
    }
    // Reached only by an item that no group lists, which is undefined behaviour: every SidebarItem
    // must have an entry.
    Q_UNREACHABLE();
}

QString identifiant(SidebarItem item)
{
    // Without a default case, compilers can warn when an enumerator is missing.
    switch (item) {
    case SidebarItem::dashboard:
        return QStringLiteral("dashboard");
    case SidebarItem::reservations:
        return QStringLiteral("reservations");
    case SidebarItem::clients:
        return QStringLiteral("clients");
    case SidebarItem::hebergements:
        return QStringLiteral("hebergements");
    case SidebarItem::revenus:
        return QStringLiteral("revenus");
    case SidebarItem::taxeSejour:
        return QStringLiteral("taxeSejour");
    case SidebarItem::factures:
        return QStringLiteral("factures");
    case SidebarItem::documents:
        return QStringLiteral("documents");
    case SidebarItem::settings:
        return QStringLiteral("settings");
    case SidebarItem::help:
        return QStringLiteral("help");
    }
    Q_UNREACHABLE();
}

// These names do not depend on the displayed titles, so a title can be reworded without affecting
// the decision here.
bool banniereAutorisee(SidebarItem item)
{
    switch (item) {
    case SidebarItem::dashboard:
    case SidebarItem::reservations:
    case SidebarItem::clients:
    case SidebarItem::revenus:
    case SidebarItem::taxeSejour:
        return true;
    case SidebarItem::hebergements:
    case SidebarItem::factures:
    case SidebarItem::documents:
    case SidebarItem::settings:
    case SidebarItem::help:
        return false;
    }
    // Unlike the functions above, a value outside the enumeration has a defined answer: no banner.
    return false;
}

} // namespace navigation
