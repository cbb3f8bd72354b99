/*
 * Shows alerts and one-line text prompts as modal Qt dialogs and hands the user's choice back as a
 * plain value. The helpers at the top turn a request's style and button roles into Qt's icons and
 * roles, and the alert path reads them while it fills its message box. Both entry points block in
 * exec() and keep their dialog on the stack, so the answer is read before the dialog and its child
 * widgets are destroyed. Nothing is kept between calls.
 */
#include "platform/widgets/QtAlertPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QMessageBox::ButtonRole roleOf(AlertRequest::Role role)
{
    switch (role) {
    case AlertRequest::Role::Cancel:
        return QMessageBox::RejectRole;
    case AlertRequest::Role::Destructive:
        return QMessageBox::DestructiveRole;
    case AlertRequest::Role::Default:
        return QMessageBox::AcceptRole;
    case AlertRequest::Role::Normal:
        return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

// In device-independent pixels, and put on a spacer that spans the whole grid, so the icon's
// column counts towards the 420.
constexpr int kLargeurTexteMinimum = 420;

// A choice between several buttons asks a question.
bool estQuestion(const AlertRequest& request)
{
    // Informational with two buttons gives a question, with one button plain information; a
    // warning with two buttons stays a warning.
    return request.style == AlertRequest::Style::Informational && request.buttons.size() > 1;
}

QMessageBox::Icon iconOf(const AlertRequest& request)
{
    switch (request.style) {
    case AlertRequest::Style::Informational:
        return estQuestion(request) ? QMessageBox::Question : QMessageBox::Information;
    case AlertRequest::Style::Warning:
        return QMessageBox::Warning;
    case AlertRequest::Style::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

QIcon themeIconOf(const AlertRequest& request)
{
    QString name;
    switch (request.style) {
    case AlertRequest::Style::Informational:
        name = estQuestion(request) ? QStringLiteral("dialog-question") : QStringLiteral("dialog-information");
        break;
    case AlertRequest::Style::Warning:
        name = QStringLiteral("dialog-warning");
        break;
    case AlertRequest::Style::Critical:
        name = QStringLiteral("dialog-error");
        break;
    }
    // The plain name wins over its symbolic variant: "dialog-error" is tried first, then
    // "dialog-error-symbolic". When the theme has neither, the null icon returned makes showAlert
    // keep the one set by setIcon.
    for (const QString& candidate : QStringList{name, name + QStringLiteral("-symbolic")}) {
        if (QIcon::hasThemeIcon(candidate))
            return QIcon::fromTheme(candidate);
    }
    return QIcon();
}
} // namespace

// Returns the position of the clicked button in request.buttons, or -1 when no button was recorded
// as clicked. A request without buttons gets a single OK, so 0 then stands for that OK.
int QtAlertPresenter::showAlert(const AlertRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    // Must come before setIconPixmap: called later, it would replace the theme's symbol.
    box.setIcon(iconOf(request));
    // The desktop's own symbols when its icon theme has them; Qt's bitmaps otherwise.
    if (const QIcon theme = themeIconOf(request); !theme.isNull())
        box.setIconPixmap(theme.pixmap(QSize(48, 48), box.devicePixelRatioF()));
    // Titles and texts may carry names typed by the owner: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(request.title);
    box.setText(request.title);
    box.setInformativeText(request.text);
    // The box's text format reaches only the labels it has when it is set:
    // the informative one, made by setInformativeText, would guess markup.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // Kept in the request's order, whatever order the platform's layout displays, so that one
    // index serves both the request and this list.
    QList<QPushButton*> buttons;
    for (const AlertRequest::Button& b : request.buttons)
        buttons.append(box.addButton(b.title, roleOf(b.role)));
    if (buttons.isEmpty()) {
        buttons.append(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        box.setDefaultButton(buttons.first());
    } else if (const int parDefaut = alerts::indexBoutonParDefaut(request); parDefaut >= 0) {
        box.setDefaultButton(buttons[parDefaut]);
    } else {
        // Left alone, Qt would make the first button the default: with only
        // destructive buttons, Return must not choose one.
        for (QPushButton* button : buttons)
            button->setAutoDefault(false);
    }
    // With a negative index Qt looks for an escape button itself, such as the only button or the
    // only one with the reject role; if it finds none, Escape does not close the box.
    if (const int echap = alerts::indexBoutonEchap(request); echap >= 0)
        box.setEscapeButton(buttons[echap]);
    // Left alone, a message box takes the width of its text's narrowest wrap:
    // two sentences would make six short lines.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kLargeurTexteMinimum, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    return int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

// Cancel, Escape and closing the window all give nullopt, whereas accepting an empty field gives
// an empty string: callers can tell the two apart. The text is returned as typed, untrimmed.
std::optional<QString> QtAlertPresenter::prompt(const PromptRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* title = new QLabel(request.title, &dialog);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    if (!request.text.isEmpty()) {
        auto* text = new QLabel(request.text, &dialog);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    auto* field = new QLineEdit(request.initialText, &dialog);
    field->setPlaceholderText(request.placeholder);
    field->setMinimumWidth(260);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* cancel = buttons->addButton(request.cancelTitle, QDialogButtonBox::RejectRole);
    QPushButton* accept = buttons->addButton(request.acceptTitle, QDialogButtonBox::AcceptRole);
    Q_UNUSED(cancel);
    // Return pressed in the field triggers this button.
    accept->setDefault(true);
    // The button box only emits signals; without these two connections a click would leave the
    // dialog open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    field->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}
