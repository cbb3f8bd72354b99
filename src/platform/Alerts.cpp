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
        for (int i = 0; i < request.buttons.size(); ++i) {
            if (request.buttons[i].role == AlertRequest::Role::Default)
                return i;
        }
        return request.buttons.isEmpty() ? -1 : 0;
    }
    std::optional<QString> prompt(const PromptRequest&) override { return std::nullopt; }
};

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

void setPresenter(AlertPresenter* p)
{
    static ConsolePresenter fallback;
    current() = p ? p : &fallback;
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
