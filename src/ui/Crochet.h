#pragma once

#include <QtGlobal>

#include <functional>
#include <type_traits>
#include <utility>

// A service that one part of the application calls and another provides.
//
// The rule: a library calls a service of a library it links directly (the
// libraries below it: ui, rules, model, platform). A feature never links
// another feature, so that the features can grow side by side; when one
// feature (or a page) needs what another feature or the application
// provides — open a stay in its form, draw a stay's contract, count an
// accommodation's invoices — the caller declares a Crochet in its own
// library, the provider installs a function into it at start (the
// application does, in MainWindow, since only it links every feature), and
// the tests install their own. Until one is installed, a call does nothing
// and answers the empty value of its type (false, 0, none); the caller may
// ask installe() to offer an action only while its service exists.
//
//     // caller's header
//     Crochet<qsizetype(const QString& giteID)>& compteFactures();
//     // provider, at start
//     facturesgite::compteFactures().installer([&store](const QString& id) { return store.nombre(id); });
//     // caller
//     const qsizetype n = facturesgite::compteFactures().appeler(giteID);
template <typename Signature> class Crochet;

template <typename R, typename... Args> class Crochet<R(Args...)>
{
public:
    using Fonction = std::function<R(Args...)>;

    // Replaces the installed function; an empty one removes it.
    void installer(Fonction fonction)
    {
        m_fonction = std::move(fonction);
        ++m_version;
    }
    void retirer() { installer(nullptr); }
    bool installe() const { return bool(m_fonction); }
    // Goes up at every installation or removal: an answer kept from one
    // version still holds while the version is the same.
    quint64 version() const { return m_version; }

    // The installed function (empty when none), to keep for later.
    const Fonction& fonction() const { return m_fonction; }

    // Calls the installed function; without one returns R's empty value.
    template <typename... A> R appeler(A&&... args) const
    {
        // A copy: the function may install another one while it runs.
        const Fonction f = m_fonction;
        if (!f) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return f(std::forward<A>(args)...);
    }

private:
    Fonction m_fonction;
    quint64 m_version = 0;
};
