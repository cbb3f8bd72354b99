#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Modal alerts and prompts behind an interface, so that the logic that asks is
// tested without dialogs. The application installs the Qt presenter; tests
// install a recording one that answers as told.
struct AlertRequest
{
    enum class Style
    {
        Informational,
        Warning,
        Critical
    };
    enum class Role
    {
        Default,
        Cancel,
        Destructive,
        Normal
    };
    struct Button
    {
        QString title;
        Role role = Role::Normal;
    };

    Style style = Style::Warning;
    QString title;
    QString text;
    QList<Button> buttons; // in the order shown; see alerts::indexBoutonParDefaut for Return
};

struct PromptRequest
{
    QString title;
    QString text;
    QString placeholder;
    QString initialText;
    QString acceptTitle;
    QString cancelTitle;
};

class AlertPresenter
{
public:
    virtual ~AlertPresenter() = default;
    // Shows the alert and returns the index of the chosen button (-1 when
    // dismissed without a choice).
    virtual int showAlert(const AlertRequest& request) = 0;
    // Shows a prompt with one text field; no value when cancelled.
    virtual std::optional<QString> prompt(const PromptRequest& request) = 0;
};

namespace alerts {
// The presenter in use (the application installs the Qt one at start).
AlertPresenter& presenter();
void setPresenter(AlertPresenter* presenter);

// The button that takes Return: the first Default one; without one, the
// first Cancel one (Return must never confirm a deletion by chance), else the
// first Normal one. -1 when there is none of these (no button, or only
// destructive ones): then Return chooses nothing.
int indexBoutonParDefaut(const AlertRequest& request);
// The button that takes Escape: the first Cancel one; -1 without one.
int indexBoutonEchap(const AlertRequest& request);

// A simple alert with one "OK" button.
void inform(const QString& title, const QString& text, AlertRequest::Style style = AlertRequest::Style::Warning);
} // namespace alerts
