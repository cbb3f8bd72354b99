#pragma once

#include "platform/Alerts.h"

class QWidget;

// Alerts as QMessageBox and prompts as a small dialog with one text field,
// window-modal over the active window when there is one.
class QtAlertPresenter : public AlertPresenter
{
public:
    int showAlert(const AlertRequest& request) override;
    std::optional<QString> prompt(const PromptRequest& request) override;
};
