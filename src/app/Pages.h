#pragma once

#include "app/EnvironnementPage.h"
#include "app/Navigation.h"

// Where the pages of the other subsystems plug into the windows: one factory
// per sidebar entry and per window content, all in Pages.cpp. An empty
// factory shows an empty page bearing the entry's title.
namespace pages {

FabriquePage fabriquePage(SidebarItem item);

// The content of the settings window ("settings-window").
FabriquePage fabriqueContenuParametres();
// The content of the help window ("help-window").
FabriquePage fabriqueContenuAide();

} // namespace pages
