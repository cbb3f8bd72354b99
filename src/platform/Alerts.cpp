/*
 * Routes alerts and prompts to one replaceable presenter, and works out which button Return and
 * Escape choose. Until setPresenter is called, a console presenter prints the alert and answers
 * with the Return button.
 */
#include "platform/Alerts.h"

#include "platform/Console.h"

namespace {

// Used when nothing was installed: alerts go to the console, prompts are cancelled.
class ConsolePresenter : public AlertPresenter
{
public:
    int showAlert(const AlertRequest& request) override
    {
        console::print(request.title + QStringLiteral(" — ") + request.text);
        // As if Return had been pressed.
        return alerts::indexBoutonParDefaut(request);
    }
    std::optional<QString> prompt(const PromptRequest&) override { return std::nullopt; }
};

int premierBouton(const AlertRequest& request, AlertRequest::Role role)
{
    for (int i = 0; i < request.buttons.size(); ++i) {
        if (request.buttons[i].role == role)
            return i;
    }
    return -1;
}

// Returns a reference to the pointer itself, so that setPresenter can assign through it.
AlertPresenter*& current()
{
    static ConsolePresenter fallback;
    static AlertPresenter* p = &fallback;
    return p;
}

} // namespace

namespace alerts {

AlertPresenter& presenter()
{
    return *current();
}

// The presenter is not owned and must outlive its use here. Null goes back to the console.
void setPresenter(AlertPresenter* p)
{
    static ConsolePresenter fallback;
    current() = p ? p : &fallback;
}

int indexBoutonParDefaut(const AlertRequest& request)
{
    // The role order decides before the button order: for a Normal button followed by a Cancel
    // one, the result is 1. Destructive is absent from the list, so a lone destructive button
    // gives -1.
    for (const AlertRequest::Role role :
         {AlertRequest::Role::Default, AlertRequest::Role::Cancel, AlertRequest::Role::Normal}) {
        if (const int i = premierBouton(request, role); i >= 0)
            return i;
    }
    return -1;
}

int indexBoutonEchap(const AlertRequest& request)
{
    return premierBouton(request, AlertRequest::Role::Cancel);
}

void inform(const QString& title, const QString& text, AlertRequest::Style style)
{
    AlertRequest r;
    r.style = style;
    r.title = title;
    r.text = text;
    r.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Default}};
    presenter().showAlert(r);
}

} // namespace alerts
