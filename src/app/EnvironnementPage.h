#pragma once

#include <QWidget>

#include <functional>

class GiteSelection;
class ObjectContext;
class UserDefaults;

// What every page of every window shares: the one object context of the
// store, the active-accommodation selection and the user defaults.
struct EnvironnementPage
{
    ObjectContext& context;
    GiteSelection& giteSelection;
    UserDefaults& defaults;
};

// Builds one page (or window content) anew; the caller takes ownership.
using FabriquePage = std::function<QWidget*(const EnvironnementPage&)>;
