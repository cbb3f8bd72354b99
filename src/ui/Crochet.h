#pragma once

#include <QtGlobal>

#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

// A service that one part of the application calls and another provides.
//
// The rule: a library links only the libraries of the levels below its own,
// in the order of tavronik_libraries() (CMakeLists.txt, docs/architecture.md),
// and calls them directly. When it must call up — open a stay in its form
// from the reminders window, open the reminders window over the main window —
// the caller declares a Crochet in its own library (or in ui, when several
// libraries call it), the application installs a function into it at start
// (MainWindow, which links every library), and the tests install their own.
// Every caller of one action goes through the same route. A call while
// nothing is installed is a fault: a critical message, and the empty value
// of its type (false, 0, none); the caller may ask installe() to offer an
// action only while its service exists.
//
//     // caller's header
//     Crochet<void(Reservation& sejour, QWidget* parent)>& ouvreur();
//     // the application, at start
//     ouverturesejour::ouvreur().installer([](Reservation& s, QWidget* parent) { ouvrirFormulaire(s, parent); });
//     // caller
//     ouverturesejour::ouvreur().appeler(sejour, this);
template <typename Signature> class Crochet;

template <typename R, typename... Args> class Crochet<R(Args...)>
{
public:
    using Fonction = std::function<R(Args...)>;

    // Named after the function that defines it (its accessor), for the
    // message of a call while nothing is installed.
    explicit Crochet(std::source_location lieu = std::source_location::current()) : m_nom(lieu.function_name()) {}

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

    // Calls the installed function. Without one it is a fault of the
    // start-up (or of a test that forgot its recorder): a critical message
    // in the category "tavronik.crochet", which fails a test, and R's empty
    // value.
    template <typename... A> R appeler(A&&... args) const
    {
        // A copy: the function may install another one while it runs.
        const Fonction f = m_fonction;
        if (!f) {
            QMessageLogger(nullptr, 0, nullptr, "tavronik.crochet")
                .critical("hook called while nothing is installed: %s", m_nom);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return f(std::forward<A>(args)...);
    }

private:
    const char* m_nom;
    Fonction m_fonction;
    quint64 m_version = 0;
};
