#pragma once

#include "platform/Alerts.h"

#include <QList>

#include <optional>

// An alert presenter for tests: records every alert and prompt, answers with
// the queued choices (else the first button, or a cancelled prompt), and
// installs itself for its lifetime.
class RecordingAlertPresenter : public AlertPresenter
{
public:
    RecordingAlertPresenter() { alerts::setPresenter(this); }
    ~RecordingAlertPresenter() override { alerts::setPresenter(nullptr); }

    int showAlert(const AlertRequest& request) override
    {
        alertsShown.append(request);
        return choices.isEmpty() ? 0 : choices.takeFirst();
    }
    std::optional<QString> prompt(const PromptRequest& request) override
    {
        promptsShown.append(request);
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }

    QList<AlertRequest> alertsShown;
    QList<PromptRequest> promptsShown;
    QList<int> choices;
    QList<std::optional<QString>> answers;
};
