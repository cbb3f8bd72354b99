#pragma once

#include "platform/Panels.h"

#include <QList>
#include <QPointer>

#include <optional>

// A panel presenter for tests: records every request and keeps its
// completion until the test answers it (answerSave / answerOpen), as the
// owner would, after the caller has returned. Installs itself for its
// lifetime.
class RecordingPanelPresenter : public PanelPresenter
{
public:
    RecordingPanelPresenter() { panels::setPresenter(this); }
    ~RecordingPanelPresenter() override { panels::setPresenter(nullptr); }

    void showSavePanel(const SavePanelRequest& request, QObject* context, SavePanelCompletion completion) override
    {
        saveRequests.append(request);
        m_save.append({QPointer<QObject>(context), context == nullptr, std::move(completion)});
    }
    void showOpenPanel(const OpenPanelRequest& request, QObject* context, OpenPanelCompletion completion) override
    {
        openRequests.append(request);
        m_open.append({QPointer<QObject>(context), context == nullptr, std::move(completion)});
    }

    // Answers the oldest save panel still open (no value: cancelled). False
    // when none is open or its caller is gone (then nothing runs).
    bool answerSave(const std::optional<QString>& path)
    {
        if (m_save.isEmpty())
            return false;
        const auto pending = m_save.takeFirst();
        if ((!pending.sansContexte && !pending.context) || !pending.completion)
            return false;
        pending.completion(path);
        return true;
    }
    bool answerOpen(const QStringList& paths)
    {
        if (m_open.isEmpty())
            return false;
        const auto pending = m_open.takeFirst();
        if ((!pending.sansContexte && !pending.context) || !pending.completion)
            return false;
        pending.completion(paths);
        return true;
    }
    qsizetype openSavePanels() const { return m_save.size(); }

    QList<SavePanelRequest> saveRequests;
    QList<OpenPanelRequest> openRequests;

private:
    template <class C> struct Pending
    {
        QPointer<QObject> context;
        bool sansContexte = false;
        C completion;
    };
    QList<Pending<SavePanelCompletion>> m_save;
    QList<Pending<OpenPanelCompletion>> m_open;
};
