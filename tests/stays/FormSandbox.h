#pragma once

#include "RecordingAlertPresenter.h"
#include "SourcesSandbox.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationForm.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

// What the reservation form tests share: a store, the booking sources and a
// clock fixed at 2 March 2026 09:00, alerts recorded (and answered as
// queued), and the form's deferred steps held until the test runs them.
class FormSandbox
{
public:
    FormSandbox() { testsupport::clearStandardDefaults(); }
    ~FormSandbox() { testsupport::clearStandardDefaults(); }

    ObjectContext& context() { return store.context(); }

    // An accommodation of the given country with a middle-season grid, a
    // cleaning fee and a tourist tax of 1.50 per adult and night.
    Settings* addGite(const QString& name, int sortOrder = 0, const QString& pays = QStringLiteral("france"))
    {
        Settings* g = store.addGite(name, sortOrder);
        g->setMidSeasonPrice(80);
        g->setCleaningFee(40);
        g->setTaxeSejourMode(QStringLiteral("forfait"));
        g->setTaxeSejourTarif(1.5);
        if (pays != QLatin1String("france"))
            UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), pays);
        return g;
    }

    // Liable to the sales taxes (Québec: TPS and TVQ).
    static void setAssujetti(const Settings* g, bool assujetti = true)
    {
        UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_") + g->giteID(), assujetti);
    }

    static void selectGite(const QString& id)
    {
        UserDefaults::standard().setString(QStringLiteral("selectedGiteID"), id);
    }

    // A form whose deferred steps wait in `pending` until runPending().
    std::unique_ptr<NewReservationForm> makeForm(Reservation* reservation = nullptr)
    {
        auto form = std::make_unique<NewReservationForm>(context(), reservation);
        form->utiliserPlanificateur([this](int delayMs, std::function<void()> work) {
            pending.append({delayMs, std::move(work)});
        });
        return form;
    }
    std::unique_ptr<NewReservationForm> openForm(Reservation* reservation = nullptr)
    {
        auto form = makeForm(reservation);
        form->apparition();
        return form;
    }

    void runPending()
    {
        while (!pending.isEmpty())
            pending.takeFirst().second();
    }

    QStringList alertTitles() const
    {
        QStringList titles;
        for (const AlertRequest& a : alerts.alertsShown)
            titles.append(a.title);
        return titles;
    }

    static QDateTime day(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

    SourcesSandbox sources;
    TestStore store;
    RecordingAlertPresenter alerts;
    QList<std::pair<int, std::function<void()>>> pending;
};
