#include "app/Pages.h"

#include "accommodations/HebergementsView.h"

// Each page's own issue replaces its "return {};" with its factory, e.g.
//     case SidebarItem::factures:
//         return [](const EnvironnementPage& e) { return new FacturesView(e.context, e.giteSelection); };

namespace pages {

FabriquePage fabriquePage(SidebarItem item)
{
    switch (item) {
    case SidebarItem::dashboard:
        return {};

    case SidebarItem::reservations:
        return {};

    case SidebarItem::clients:
        return {};

    case SidebarItem::hebergements:
        return [](const EnvironnementPage& e) { return new HebergementsView(e.context, e.giteSelection, e.defaults); };

    case SidebarItem::revenus:
        return {};

    case SidebarItem::taxeSejour:
        return {};

    case SidebarItem::factures:
        return {};

    case SidebarItem::documents:
        return {};

    case SidebarItem::settings:
        return {};

    case SidebarItem::help:
        return {};
    }
    return {};
}

FabriquePage fabriqueContenuParametres()
{
    return {};
}

FabriquePage fabriqueContenuAide()
{
    return {};
}

FabriquePage fabriqueFeuilleRappels()
{
    return {};
}

} // namespace pages
